#include "system/toolbelt/objects/ComDLL.h"

CComDLL::CComDLL(const char* name) : m_name(name != nullptr ? name : DefaultName) {}

BOOL CComDLL::InitInstance()
{
    return TRUE;
}

int CComDLL::ExitInstance()
{
    return 0;
}
