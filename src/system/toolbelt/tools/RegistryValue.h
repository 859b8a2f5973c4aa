#pragma once
// One value in the registry (root key, key path, value name, value type) that reads and saves
// itself. The base class moves raw bytes; subclasses give them a meaning through four hooks.
#include <string>

#include "platform/base/Registry.h"
#include "platform/base/WinTypes.h"

class CRegistryValue {
public:
    explicit CRegistryValue(const char* keyName = nullptr, const char* valueName = nullptr,
                            HKEY rootKey = HKEY_CURRENT_USER, DWORD valueType = REG_BINARY);
    // Copies name, root and type; when the source has its key open, this value opens (or
    // creates) the key too.
    CRegistryValue(const CRegistryValue& other);
    CRegistryValue& operator=(const CRegistryValue& other);
    virtual ~CRegistryValue();

    CRegistryValue& SetKeyName(const char* keyName);
    CRegistryValue& SetValueName(const char* valueName);
    CRegistryValue& SetRootKey(HKEY rootKey);
    // Takes over an open key handle in place of the one this value has open.
    CRegistryValue& SetLocalKey(HKEY key);

    const std::string& GetKeyName() const { return m_keyName; }
    const std::string& GetValueName() const { return m_valueName; }
    HKEY GetRootKey() const { return m_rootKey; }
    // The type used when saving; after a successful query, the type that is stored.
    DWORD GetValueType() const { return m_valueType; }
    bool IsKeyOpen() const { return m_openKey != nullptr; }

    // Opens or creates the key and writes the bytes getData gives; FALSE when there are none
    // or the write fails. releaseData is called after every write attempt.
    BOOL Save();
    // Reads the stored value and hands it to onReadData; FALSE, without calling it, when the key
    // or value is missing or cannot be read into the size onAllocRead asks for. Never creates
    // the key.
    BOOL Read();

protected:
    // TRUE at once when a key is open; otherwise opens the key with full access and, unless
    // `openOnly`, creates it when it is missing.
    BOOL openLocalKey(BOOL openOnly);

    // The bytes to save and their count; null when there is nothing to save.
    virtual const BYTE* getData(DWORD& count);
    // Called after every write attempt.
    virtual void releaseData();
    // How many bytes to read of a value of `storedSize` bytes.
    virtual DWORD onAllocRead(DWORD storedSize);
    // The bytes read. Non-zero when the subclass keeps the buffer (and releases it with free).
    virtual BOOL onReadData(BYTE* data, DWORD count);

private:
    void CloseKey();

    HKEY m_rootKey;
    std::string m_keyName;
    std::string m_valueName;
    DWORD m_valueType;
    HKEY m_openKey = nullptr;
};

// A registry value that holds one 32-bit number (the colour settings of the trace displays).
class CRegistryDword : public CRegistryValue {
public:
    explicit CRegistryDword(const char* keyName = nullptr, const char* valueName = nullptr,
                            HKEY rootKey = HKEY_CURRENT_USER, DWORD valueType = REG_BINARY);

    DWORD* GetValuePtr() { return &m_value; }
    const DWORD* GetValuePtr() const { return &m_value; }
    void SetValue(const DWORD& value) { m_value = value; }

protected:
    // The number's four bytes, least significant first.
    const BYTE* getData(DWORD& count) override;
    // Takes the first four bytes read (a shorter value fills the low bytes of a zero number).
    BOOL onReadData(BYTE* data, DWORD count) override;

private:
    DWORD m_value = 0;
    BYTE m_bytes[4] = {};
};
