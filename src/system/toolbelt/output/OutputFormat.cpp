#include "system/toolbelt/output/OutputFormat.h"

const platform::RuntimeClass& COutputFormat::ClassInfo()
{
    static const platform::RuntimeClass info = platform::MakeRuntimeClass<COutputFormat>("COutputFormat");
    return info;
}

const platform::RuntimeClass& COutputFormat::GetRuntimeClass() const
{
    return ClassInfo();
}

COutputFormat* COutputFormat::CreateClone() const
{
    return new COutputFormat(*this);
}

LONG COutputFormat::Load(platform::Archive& archive)
{
    (void)archive;
    return 0;
}

LONG COutputFormat::Save(platform::Archive& archive)
{
    (void)archive;
    return 0;
}

COutputFormat& COutputFormat::SetDefaultValues()
{
    return *this;
}

BOOL COutputFormat::Validate(std::string& message, int& code, BOOL showError, BOOL offerChoice, CWnd* parent)
{
    (void)showError;
    (void)offerChoice;
    (void)parent;
    message.clear();
    code = 0;
    return TRUE;
}
