#include "config/PreviewWnd.h"

#include <oleacc.h>

bool CPreviewWnd::GetAccName(int nChild, std::wstring* pName)
{
    if (nChild != 0)
        return false;
    *pName = L"Preview";
    return true;
}

bool CPreviewWnd::GetAccRole(int nChild, long* pRole)
{
    if (nChild != 0)
        return false;
    *pRole = ROLE_SYSTEM_ANIMATION;
    return true;
}
