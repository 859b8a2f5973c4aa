#include "system/toolbelt/tools/RegistryValue.h"

#include <cstdlib>

#include "system/toolbelt/tools/OwnedPtr.h"

namespace {

std::string TextOrEmpty(const char* text)
{
    return text == nullptr ? std::string() : std::string(text);
}

bool Succeeded(LONG result)
{
    return result == static_cast<LONG>(ERROR_SUCCESS);
}

} // namespace

CRegistryValue::CRegistryValue(const char* keyName, const char* valueName, HKEY rootKey, DWORD valueType)
    : m_rootKey(rootKey), m_keyName(TextOrEmpty(keyName)), m_valueName(TextOrEmpty(valueName)), m_valueType(valueType)
{
}

CRegistryValue::CRegistryValue(const CRegistryValue& other)
    : m_rootKey(other.m_rootKey), m_keyName(other.m_keyName), m_valueName(other.m_valueName),
      m_valueType(other.m_valueType)
{
    if (other.m_openKey != nullptr) {
        openLocalKey(FALSE);
    }
}

CRegistryValue& CRegistryValue::operator=(const CRegistryValue& other)
{
    if (this == &other) {
        return *this;
    }
    m_rootKey = other.m_rootKey;
    m_keyName = other.m_keyName;
    m_valueType = other.m_valueType;
    m_valueName = other.m_valueName;
    CloseKey();
    if (other.m_openKey != nullptr) {
        openLocalKey(FALSE);
    }
    return *this;
}

CRegistryValue::~CRegistryValue()
{
    CloseKey();
}

CRegistryValue& CRegistryValue::SetKeyName(const char* keyName)
{
    m_keyName = TextOrEmpty(keyName);
    return *this;
}

CRegistryValue& CRegistryValue::SetValueName(const char* valueName)
{
    m_valueName = TextOrEmpty(valueName);
    return *this;
}

CRegistryValue& CRegistryValue::SetRootKey(HKEY rootKey)
{
    m_rootKey = rootKey;
    return *this;
}

CRegistryValue& CRegistryValue::SetLocalKey(HKEY key)
{
    if (key != m_openKey) {
        CloseKey();
        m_openKey = key;
    }
    return *this;
}

void CRegistryValue::CloseKey()
{
    if (m_openKey != nullptr) {
        RegCloseKey(m_openKey);
        m_openKey = nullptr;
    }
}

BOOL CRegistryValue::openLocalKey(BOOL openOnly)
{
    if (m_openKey != nullptr) {
        return TRUE;
    }
    if (m_rootKey == nullptr || m_keyName.empty()) {
        return FALSE;
    }
    HKEY key = nullptr;
    if (Succeeded(RegOpenKeyEx(m_rootKey, m_keyName.c_str(), 0, KEY_ALL_ACCESS, &key))) {
        m_openKey = key;
        return TRUE;
    }
    if (openOnly) {
        return FALSE;
    }
    DWORD disposition = 0;
    if (!Succeeded(RegCreateKeyEx(m_rootKey, m_keyName.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                  nullptr, &key, &disposition))) {
        return FALSE;
    }
    m_openKey = key;
    return TRUE;
}

BOOL CRegistryValue::Save()
{
    if (!openLocalKey(FALSE)) {
        return FALSE;
    }
    DWORD count = 0;
    const BYTE* data = getData(count);
    if (data == nullptr || count == 0) {
        return FALSE;
    }
    const LONG result = RegSetValueEx(m_openKey, m_valueName.c_str(), 0, m_valueType, data, count);
    releaseData();
    return Succeeded(result) ? TRUE : FALSE;
}

BOOL CRegistryValue::Read()
{
    if (!openLocalKey(TRUE)) {
        return FALSE;
    }
    DWORD storedType = 0;
    DWORD storedSize = 0;
    if (!Succeeded(RegQueryValueEx(m_openKey, m_valueName.c_str(), nullptr, &storedType, nullptr, &storedSize)) ||
        storedSize == 0) {
        return FALSE;
    }

    DWORD size = onAllocRead(storedSize);
    if (size == 0 || size > storedSize) {
        return FALSE;
    }
    TOwnedPtr<BYTE> buffer(static_cast<BYTE*>(std::malloc(size)), FALSE, TRUE);
    buffer.SetDeleteMode(FALSE);
    if (buffer.IsNull()) {
        return FALSE;
    }
    if (!Succeeded(RegQueryValueEx(m_openKey, m_valueName.c_str(), nullptr, nullptr, buffer.Get(), &size)) ||
        size == 0) {
        return FALSE;
    }
    m_valueType = storedType;
    if (onReadData(buffer.Get(), size)) {
        buffer.Release();
    }
    return TRUE;
}

const BYTE* CRegistryValue::getData(DWORD& count)
{
    count = 0;
    return nullptr;
}

void CRegistryValue::releaseData() {}

DWORD CRegistryValue::onAllocRead(DWORD storedSize)
{
    return storedSize;
}

BOOL CRegistryValue::onReadData(BYTE* /*data*/, DWORD /*count*/)
{
    return FALSE;
}

CRegistryDword::CRegistryDword(const char* keyName, const char* valueName, HKEY rootKey, DWORD valueType)
    : CRegistryValue(keyName, valueName, rootKey, valueType)
{
}

const BYTE* CRegistryDword::getData(DWORD& count)
{
    for (int i = 0; i < 4; ++i) {
        m_bytes[i] = static_cast<BYTE>(m_value >> (8 * i));
    }
    count = 4;
    return m_bytes;
}

BOOL CRegistryDword::onReadData(BYTE* data, DWORD count)
{
    DWORD value = 0;
    for (DWORD i = 0; i < count && i < 4; ++i) {
        value |= static_cast<DWORD>(data[i]) << (8 * i);
    }
    m_value = value;
    return FALSE;
}
