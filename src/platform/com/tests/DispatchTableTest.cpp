#include "platform/com/DispatchTable.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/com/ErrorInfo.h"

namespace platform {
namespace {

class IPlate : public IDispatch {
public:
    VAZ_INTERFACE(IPlate, IDispatch, "{2F8A0B11-6C3D-4E5F-8A9B-0C1D2E3F4A5B}")
};

// A plate with a name, a read-only well count, wells by index and a method with an optional
// argument.
class Plate final : public DispatchObject<Plate, IPlate> {
public:
    static const DispatchTableOf<Plate>& DispatchMembers()
    {
        static const auto table =
            DispatchTableOf<Plate>()
                .Property("Name", 1, &Plate::GetName, &Plate::PutName)
                .Property("WellCount", 2, &Plate::GetWellCount, nullptr)
                .IndexedProperty("Well", 3, 1, &Plate::GetWell, &Plate::PutWell)
                .Method("Describe", 4, 1, 1, &Plate::Describe)
                .Method("Fail", 5, 0, 0, [](Plate&, std::span<Variant>, Variant*) -> HRESULT {
                    throw std::runtime_error("the plate slipped");
                });
        return table;
    }

    HRESULT GetName(Variant* value)
    {
        *value = Variant(name_);
        return S_OK;
    }
    HRESULT PutName(const Variant& value) { return ArgumentAs(value, &name_); }
    HRESULT GetWellCount(Variant* value)
    {
        *value = Variant(static_cast<std::int32_t>(wells_.size()));
        return S_OK;
    }
    HRESULT GetWell(std::span<Variant> indexes, Variant* value)
    {
        std::int32_t index = 0;
        const HRESULT converted = ArgumentAs(indexes[0], &index);
        if (FAILED(converted)) {
            return converted;
        }
        if (index < 0 || index >= static_cast<std::int32_t>(wells_.size())) {
            return DISP_E_BADINDEX;
        }
        *value = Variant(wells_[static_cast<std::size_t>(index)]);
        return S_OK;
    }
    HRESULT PutWell(std::span<Variant> indexes, const Variant& value)
    {
        std::int32_t index = 0;
        const HRESULT converted = ArgumentAs(indexes[0], &index);
        if (FAILED(converted)) {
            return converted;
        }
        if (index < 0 || index >= static_cast<std::int32_t>(wells_.size())) {
            return DISP_E_BADINDEX;
        }
        return ArgumentAs(value, &wells_[static_cast<std::size_t>(index)]);
    }
    HRESULT Describe(std::span<Variant> arguments, Variant* result)
    {
        std::string prefix;
        HRESULT converted = ArgumentAs(arguments[0], &prefix);
        if (FAILED(converted)) {
            return converted;
        }
        std::int32_t well = 0;
        if (!arguments[1].IsMissing() && FAILED(converted = ArgumentAs(arguments[1], &well))) {
            return converted;
        }
        *result = Variant(prefix + name_ + "/" + wells_[static_cast<std::size_t>(well % 4)]);
        return S_OK;
    }

private:
    std::string name_ = "P1";
    std::vector<std::string> wells_ = {"A1", "A2", "B1", "B2"};
};

HRESULT Call(IUnknown* object, const char* name, std::uint16_t flags, std::vector<Variant> arguments,
             Variant* result = nullptr)
{
    return CallByName(object, name, flags, arguments, result);
}

TEST(DispatchTableTest, FindsMembersByNameWithoutRegardToCase)
{
    ComPtr<Plate> plate = MakeComObject<Plate>();
    const std::string names[] = {"wellcount", "NAME", "Nope"};
    DISPID ids[3] = {};
    EXPECT_EQ(plate->GetIDsOfNames(names, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], 2);
    EXPECT_EQ(ids[1], 1);
    EXPECT_EQ(ids[2], DISPID_UNKNOWN);

    Variant result;
    ASSERT_EQ(Call(plate->GetUnknown(), "wellCOUNT", DISPATCH_PROPERTYGET, {}, &result), S_OK);
    EXPECT_EQ(result.I4(), 4);
    EXPECT_EQ(Call(plate->GetUnknown(), "Colour", DISPATCH_PROPERTYGET, {}, &result), DISP_E_UNKNOWNNAME);
}

TEST(DispatchTableTest, CallsPropertiesAndMethodsWithConvertedArguments)
{
    ComPtr<Plate> plate = MakeComObject<Plate>();
    IUnknown* object = plate->GetUnknown();
    Variant result;
    ASSERT_EQ(Call(object, "Name", DISPATCH_PROPERTYPUT, {Variant(42)}), S_OK);
    ASSERT_EQ(Call(object, "Name", DISPATCH_METHOD | DISPATCH_PROPERTYGET, {}, &result), S_OK);
    EXPECT_EQ(result.Bstr(), "42");

    ASSERT_EQ(Call(object, "Well", DISPATCH_PROPERTYPUT, {Variant(std::string("1")), Variant(std::string("H12"))}), S_OK);
    ASSERT_EQ(Call(object, "Well", DISPATCH_PROPERTYGET, {Variant(1.4)}, &result), S_OK);
    EXPECT_EQ(result.Bstr(), "H12");

    // An omitted optional argument arrives as Missing.
    ASSERT_EQ(Call(object, "Describe", DISPATCH_METHOD, {Variant("plate ")}, &result), S_OK);
    EXPECT_EQ(result.Bstr(), "plate 42/A1");
    ASSERT_EQ(Call(object, "Describe", DISPATCH_METHOD, {Variant("plate "), Variant(std::string("&H1"))}, &result), S_OK);
    EXPECT_EQ(result.Bstr(), "plate 42/H12");
}

TEST(DispatchTableTest, ReportsTheDispatchErrors)
{
    ComPtr<Plate> plate = MakeComObject<Plate>();
    IUnknown* object = plate->GetUnknown();
    Variant result;
    // No such member id, and no such kind of access.
    EXPECT_EQ(plate->Invoke(99, DISPATCH_METHOD, {}, &result), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(Call(object, "WellCount", DISPATCH_PROPERTYPUT, {Variant(3)}), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(Call(object, "Describe", DISPATCH_PROPERTYGET, {Variant("x")}, &result), DISP_E_MEMBERNOTFOUND);
    // Wrong argument counts.
    EXPECT_EQ(Call(object, "Describe", DISPATCH_METHOD, {}, &result), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(Call(object, "Describe", DISPATCH_METHOD, {Variant("a"), Variant(1), Variant(2)}, &result),
              DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(Call(object, "WellCount", DISPATCH_PROPERTYGET, {Variant(1)}, &result), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(Call(object, "Name", DISPATCH_PROPERTYPUT, {}), DISP_E_BADPARAMCOUNT);
    // Arguments that do not convert.
    EXPECT_EQ(Call(object, "Well", DISPATCH_PROPERTYGET, {Variant("abc")}, &result), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(Call(object, "Well", DISPATCH_PROPERTYGET, {Variant::Null()}, &result), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(Call(object, "Describe", DISPATCH_METHOD, {Variant("a"), Variant(std::string("1e99"))}, &result),
              DISP_E_OVERFLOW);
    // A member that throws fails with its message posted, and the caller goes on.
    SetErrorInfo(nullptr);
    EXPECT_EQ(Call(object, "Fail", DISPATCH_METHOD, {}, &result), DISP_E_EXCEPTION);
    ComPtr<IErrorInfo> info;
    ASSERT_EQ(GetErrorInfo(info.ReleaseAndGetAddressOf()), S_OK);
    std::string description;
    info->GetDescription(&description);
    EXPECT_EQ(description, "the plate slipped");
    // Objects without IDispatch, and no object.
    ComPtr<ICreateErrorInfo> plain;
    CreateErrorInfo(plain.ReleaseAndGetAddressOf());
    EXPECT_EQ(Call(plain.Get(), "Name", DISPATCH_PROPERTYGET, {}, &result), E_NOINTERFACE);
    EXPECT_EQ(Call(nullptr, "Name", DISPATCH_PROPERTYGET, {}, &result), E_POINTER);
}

TEST(DispatchTableTest, DualInterfaceAnswersForIDispatch)
{
    ComPtr<Plate> plate = MakeComObject<Plate>();
    ComPtr<IDispatch> dispatch;
    ASSERT_EQ(plate.QueryInterface(dispatch), S_OK);
    ComPtr<IPlate> typed;
    ASSERT_EQ(dispatch.QueryInterface(typed), S_OK);
}

} // namespace
} // namespace platform
