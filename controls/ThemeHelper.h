#pragma once
#include <windows.h>

// One visual-styles theme handle. The theme library is loaded on first need;
// without it (or without one of its functions) every call gives a harmless
// fallback, so callers draw their classic look.
class CThemeHelper {
public:
    CThemeHelper() = default;
    CThemeHelper(const CThemeHelper&) = delete;
    CThemeHelper& operator=(const CThemeHelper&) = delete;
    ~CThemeHelper();

    // Closes any handle held; TRUE when the window's theme for the class list opened.
    BOOL OpenThemeData(HWND hWnd, LPCWSTR pszClassList);
    void CloseThemeData();
    HRESULT DrawThemeBackground(HDC hDC, int iPartId, int iStateId, const RECT* pRect, const RECT* pClipRect);
    HRESULT GetThemeBackgroundContentRect(HDC hDC, int iPartId, int iStateId, const RECT* pBoundingRect,
                                          RECT* pContentRect);
    static BOOL IsAppThemed();

    HANDLE GetHandle() const { return m_hTheme; }

    // How the library is loaded (LoadLibraryA by default). Setting it forgets
    // the module and every entry point found so far; a test gives a loader
    // of its own to stand for a system without the library.
    using Loader = HMODULE(WINAPI*)(LPCSTR);
    static void SetLoader(Loader pfnLoad);

private:
    HANDLE m_hTheme = nullptr;
};
