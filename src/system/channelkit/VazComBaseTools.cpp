#include "system/channelkit/VazComBaseTools.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "inc/SystemProfile.h"
#include "platform/base/HResult.h"
#include "platform/base/ProfileFile.h"
#include "platform/com/SafeArray.h"

VazComBaseTools::VazComBaseTools() : dyeNames_{"D1", "D2", "D3", "D4"}
{
    const std::string path = FindProfile();
    if (!path.empty())
        ReadProfile(path);
}

std::string VazComBaseTools::FindProfile()
{
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    if (error)
        return {};
    // The file was written on a system that ignores case in file names.
    for (const char* name : {"VAZ.INI", "vaz.ini", "Vaz.ini"}) {
        const std::filesystem::path candidate = folder / name;
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate.string();
    }
    const std::string suiteProfile = SystemProfile::Path();
    if (std::filesystem::is_regular_file(suiteProfile, error))
        return suiteProfile;
    return {};
}

void VazComBaseTools::ReadProfile(const std::string& path)
{
    struct Setting {
        const char* section;
        const char* key;
        const char* fallback;
        std::string* target;
    };
    const Setting settings[] = {
        {"Preferences", "Dye1 Name", "D1", &dyeNames_[0]},
        {"Preferences", "Dye2 Name", "D2", &dyeNames_[1]},
        {"Preferences", "Dye3 Name", "D3", &dyeNames_[2]},
        {"Preferences", "Dye4 Name", "D4", &dyeNames_[3]},
        {"Preferences", "SystemName", "Default System", &systemName_},
        {"Preferences", "OperatorName", "Default Operator", &operatorName_},
        {"Preferences", "Project", "Default", &projectName_},
        {"DATABASE", "DBD_NAME", "VAZ", &databaseName_},
        {"DATABASE", "DBD_NAME", "VAZ", &dataDatabaseName_},
    };
    for (const Setting& setting : settings) {
        char buffer[63] = {};
        const DWORD length = GetPrivateProfileString(setting.section, setting.key, setting.fallback, buffer,
                                                     sizeof buffer, path.c_str());
        if (length != 0)
            setting.target->assign(buffer, length);
    }
}

const char* VazComBaseTools::GetDyeName(int index) const
{
    if (index < 0 || index >= static_cast<int>(dyeNames_.size()))
        return nullptr;
    return dyeNames_[static_cast<std::size_t>(index)].c_str();
}

int VazComBaseTools::SetDyeName(int index, const char* name)
{
    if (index < 0 || index >= static_cast<int>(dyeNames_.size()) || name == nullptr)
        return 0;
    dyeNames_[static_cast<std::size_t>(index)] = name;
    return 1;
}

int VazComBaseTools::GetDyeIndexFromName(const std::string& name) const
{
    for (std::size_t index = 0; index < dyeNames_.size(); ++index) {
        if (dyeNames_[index] == name)
            return static_cast<int>(index);
    }
    return 0;
}

LONG VazComBaseTools::BSTR_to_LPTSTR(char** out, std::string_view in)
{
    if (out == nullptr)
        return E_POINTER;
    char* buffer = AllocLPTSTR(static_cast<ULONG>(in.size() + 1));
    if (buffer == nullptr)
        return E_OUTOFMEMORY;
    if (!in.empty())
        std::memcpy(buffer, in.data(), in.size());
    buffer[in.size()] = '\0';
    *out = buffer;
    return in.empty() ? E_UNEXPECTED : S_OK;
}

LONG VazComBaseTools::LPTSTR_to_BSTR(std::string* out, const char* in)
{
    if (out == nullptr)
        return E_POINTER;
    if (in == nullptr || *in == '\0')
        return E_UNEXPECTED;
    try {
        out->assign(in);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

LONG VazComBaseTools::LPVOID_to_VARIANT(platform::Variant& v, const void* data, LONG length)
{
    if (data == nullptr || length == 0)
        return S_FALSE;
    if (length < 0)
        return E_INVALIDARG;
    std::optional<platform::SafeArray> array;
    if (platform::SafeArray::Create(platform::VT_UI1, 1, static_cast<ULONG>(length), &array) != S_OK)
        return E_OUTOFMEMORY;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    for (LONG index = 0; index < length; ++index)
        array->Put(index + 1, platform::Variant(bytes[index]));
    try {
        v = platform::Variant(std::move(*array));
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

LONG VazComBaseTools::VARIANT_to_LPVOID(void** out, LONG& upperBound, const platform::Variant& v)
{
    if (out == nullptr)
        return E_POINTER;
    if (*out != nullptr)
        return S_FALSE;
    const platform::SafeArray* array = v.Array();
    if (array == nullptr)
        return E_INVALIDARG;
    upperBound = array->UpperBound();
    const std::size_t size = upperBound > 0 ? static_cast<std::size_t>(upperBound) : 0;
    // One byte at least, so an empty array still hands out a buffer the caller can release.
    auto* buffer = static_cast<std::uint8_t*>(std::calloc(size == 0 ? 1 : size, 1));
    if (buffer == nullptr)
        return E_OUTOFMEMORY;
    // Bytes are taken from the array's start; an array with a lower bound above 1 has fewer
    // elements than its upper bound, and the rest of the buffer stays zero.
    const std::size_t available = std::min<std::size_t>(size, array->Count());
    for (std::size_t offset = 0; offset < available; ++offset) {
        platform::Variant element;
        if (array->Get(array->LowerBound() + static_cast<LONG>(offset), &element) == S_OK &&
            element.ChangeType(platform::VT_UI1) == S_OK)
            buffer[offset] = element.UI1();
    }
    *out = buffer;
    return S_OK;
}

void VazComBaseTools::Release(void* buffer)
{
    std::free(buffer);
}

void VazComBaseTools::Release(platform::Variant& v)
{
    platform::SafeArray* array = v.Array();
    if (array != nullptr)
        array->Redim(array->LowerBound(), 0);
}

char* VazComBaseTools::AllocLPTSTR(ULONG bytes)
{
    return static_cast<char*>(std::malloc(bytes == 0 ? 1 : bytes));
}

LONG VazComBaseTools::FreeLPTSTR(char* buffer)
{
    std::free(buffer);
    return S_OK;
}
