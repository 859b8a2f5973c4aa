#pragma once
// Stand-ins for the parameter tools' accessory classes and for data objects of the object model.
#include <atomic>
#include <initializer_list>
#include <string>
#include <vector>

#include "inc/IStdEdit.h"
#include "inc/IStdExport.h"
#include "inc/IStdImport.h"
#include "inc/IStdPrint.h"
#include "platform/com/ComObject.h"

namespace makerhubtest {

// Remembers which class it was created as; offers all four accessory contracts.
class FakeAccessory final : public platform::ComObject<IStdEdit, IStdPrint, IStdImport, IStdExport> {
public:
    explicit FakeAccessory(const platform::Guid& createdAs) : createdAs_(createdAs) { ++live; }
    ~FakeAccessory() override { --live; }

    const platform::Guid& CreatedAs() const { return createdAs_; }
    static inline std::atomic<int> live = 0;

    HRESULT GetIDsOfNames(std::span<const std::string>, platform::DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(platform::DISPID, std::uint16_t, std::span<platform::Variant>, platform::Variant*) override
    {
        return E_NOTIMPL;
    }
    HRESULT put_HwndParent(std::uintptr_t) override { return E_NOTIMPL; }
    HRESULT get_HwndParent(std::uintptr_t*) override { return E_NOTIMPL; }
    HRESULT put_HwndParent(LONG) override { return E_NOTIMPL; }
    HRESULT get_HwndParent(LONG*) override { return E_NOTIMPL; }
    HRESULT put_ReadOnly(VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT get_ReadOnly(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT put_EditParams(std::string_view) override { return E_NOTIMPL; }
    HRESULT get_EditParams(std::string*) override { return E_NOTIMPL; }
    HRESULT get_LastErrorMsg(std::string*) override { return E_NOTIMPL; }
    HRESULT DoEdit(platform::IUnknown*, STDEDIT_RESULT*) override { return E_NOTIMPL; }
    HRESULT put_PrintDestination(std::string_view) override { return E_NOTIMPL; }
    HRESULT get_PrintDestination(std::string*) override { return E_NOTIMPL; }
    HRESULT put_EnableUI(VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT get_EnableUI(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT put_StatusSink(platform::IUnknown*) override { return E_NOTIMPL; }
    HRESULT get_StatusSink(platform::IUnknown**) override { return E_NOTIMPL; }
    HRESULT put_LandscapeMode(VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT get_LandscapeMode(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT put_ExtOptions(std::string_view) override { return E_NOTIMPL; }
    HRESULT get_ExtOptions(std::string*) override { return E_NOTIMPL; }
    HRESULT DoPrint(platform::IUnknown*, STDPRINT_RESULT*) override { return E_NOTIMPL; }
    HRESULT put_OutputFilename(std::string_view) override { return E_NOTIMPL; }
    HRESULT get_OutputFilename(std::string*) override { return E_NOTIMPL; }
    HRESULT DoImport(platform::IUnknown*, STDIMPORT_RESULT*) override { return E_NOTIMPL; }
    HRESULT put_ImportFormat(LONG) override { return E_NOTIMPL; }
    HRESULT get_ImportFormat(LONG*) override { return E_NOTIMPL; }
    HRESULT put_Project(LONG) override { return E_NOTIMPL; }
    HRESULT get_Project(LONG*) override { return E_NOTIMPL; }
    HRESULT DoExport(platform::IUnknown*, STDEXPORT_RESULT*) override { return E_NOTIMPL; }
    HRESULT put_ExportFormat(LONG) override { return E_NOTIMPL; }
    HRESULT get_ExportFormat(LONG*) override { return E_NOTIMPL; }

private:
    platform::Guid createdAs_;
};

// The class an accessory pointer was created as.
template <class Accessory>
platform::Guid CreatedAs(Accessory* accessory)
{
    auto* fake = dynamic_cast<FakeAccessory*>(accessory);
    return fake != nullptr ? fake->CreatedAs() : platform::Guid{};
}

// A data object that answers for the data interfaces it is given (and counts the questions).
class FakeDataObject final : public platform::ComObject<platform::IDispatch> {
public:
    explicit FakeDataObject(std::initializer_list<platform::Guid> interfaces) : interfaces_(interfaces) {}

    HRESULT GetIDsOfNames(std::span<const std::string>, platform::DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(platform::DISPID, std::uint16_t, std::span<platform::Variant>, platform::Variant*) override
    {
        return E_NOTIMPL;
    }

protected:
    HRESULT QueryOtherInterface(const platform::Guid& iid, void** object) override
    {
        for (const platform::Guid& offered : interfaces_) {
            if (offered == iid) {
                AddRef();
                *object = static_cast<platform::IDispatch*>(this);
                return S_OK;
            }
        }
        return E_NOINTERFACE;
    }

private:
    std::vector<platform::Guid> interfaces_;
};

} // namespace makerhubtest
