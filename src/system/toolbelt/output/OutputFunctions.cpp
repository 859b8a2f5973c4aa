#include "system/toolbelt/output/OutputFunctions.h"

#include "system/toolbelt/output/OutputInfo.h"

void COutputFunctions::OnStartOutput(COutputInfo* info, BOOL& startOnNewPage)
{
    startOnNewPage = FALSE;
    if (info) {
        info->m_headerOn = TRUE;
        info->m_footerOn = TRUE;
        info->m_textStringCounter = 0;
    }
}

std::string COutputFunctions::GetDefaultTitle(BOOL& insert)
{
    insert = TRUE;
    return {};
}

BOOL COutputFunctions::OutputGraphics(COutputInfo* /*info*/)
{
    return TRUE;
}

BOOL COutputFunctions::IsTextOutputRequired(COutputInfo* /*info*/)
{
    return TRUE;
}

LONG COutputFunctions::GetNumberOfTextStrings()
{
    return 2147483647;
}

BOOL COutputFunctions::IsNewPageRequired(COutputInfo* info, int height)
{
    return info ? info->NeedNewPage(height) : FALSE;
}

BOOL COutputFunctions::IsNewPageRequired(COutputInfo* info)
{
    return IsNewPageRequired(info, 0);
}

BOOL COutputFunctions::IsOutputEnded(COutputInfo* info)
{
    if (!info) {
        return TRUE;
    }
    if (info->m_cancelFlag && *info->m_cancelFlag == 1) {
        return TRUE;
    }
    if (IsNewPageRequired(info) && !info->m_pageOpen && info->m_pageNumber >= info->GetToPage()) {
        return TRUE;
    }
    if (info->m_stop) {
        return TRUE;
    }
    return info->m_textStringCounter >= GetNumberOfTextStrings();
}
