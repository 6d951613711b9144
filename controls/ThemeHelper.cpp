/*
 * Calls the visual-styles functions through pointers looked up at run time, so the program also
 * starts where the library is absent. Each method asks Resolve for its entry point, which comes
 * from the cache, the library or a local fallback, and calls the result at once. Module and
 * pointers sit in one process-wide ThemeLibrary without a lock, while the theme handle belongs to
 * the single helper.
 */
#include "controls/ThemeHelper.h"

namespace {

using PfnOpenThemeData = HANDLE(WINAPI*)(HWND, LPCWSTR);
using PfnCloseThemeData = HRESULT(WINAPI*)(HANDLE);
using PfnDrawThemeBackground = HRESULT(WINAPI*)(HANDLE, HDC, int, int, const RECT*, const RECT*);
using PfnGetThemeBackgroundContentRect = HRESULT(WINAPI*)(HANDLE, HDC, int, int, const RECT*, RECT*);
using PfnIsAppThemed = BOOL(WINAPI*)();

// The null handle makes OpenThemeData return FALSE and leaves CloseThemeData nothing to do. The
// drawing fallbacks return E_FAIL, which tells the caller that nothing was drawn or measured.
HANDLE WINAPI FallbackOpenThemeData(HWND, LPCWSTR) { return nullptr; }
HRESULT WINAPI FallbackCloseThemeData(HANDLE) { return E_FAIL; }
HRESULT WINAPI FallbackDrawThemeBackground(HANDLE, HDC, int, int, const RECT*, const RECT*) { return E_FAIL; }
HRESULT WINAPI FallbackGetThemeBackgroundContentRect(HANDLE, HDC, int, int, const RECT*, RECT*) { return E_FAIL; }
BOOL WINAPI FallbackIsAppThemed() { return FALSE; }

HMODULE WINAPI DefaultLoader(LPCSTR name) { return ::LoadLibraryA(name); }

// The library and its entry points, shared by every helper for the process.
struct ThemeLibrary {
    CThemeHelper::Loader load = &DefaultLoader;
    HMODULE module = nullptr;
    bool attempted = false;
    PfnOpenThemeData open = nullptr;
    PfnCloseThemeData close = nullptr;
    PfnDrawThemeBackground draw = nullptr;
    PfnGetThemeBackgroundContentRect contentRect = nullptr;
    PfnIsAppThemed isAppThemed = nullptr;
};

ThemeLibrary& Library()
{
    static ThemeLibrary library;
    return library;
}

// The cached entry point, else the one in the library (loaded at most once),
// else the fallback.
template <typename Pfn>
Pfn Resolve(Pfn& cached, const char* name, Pfn fallback)
{
    // A fallback is cached like a real entry point, so a function missing from the library is
    // searched for only once.
    if (cached)
        return cached;
    ThemeLibrary& lib = Library();
    if (!lib.module && !lib.attempted) {
        // Set before the load, so a failed load is not repeated on later calls; only SetLoader
        // clears it.
        lib.attempted = true;
        lib.module = lib.load("UxTheme.dll");
    }
    FARPROC proc = lib.module ? ::GetProcAddress(lib.module, name) : nullptr;
    cached = proc ? reinterpret_cast<Pfn>(proc) : fallback;
    return cached;
}

}  // namespace

void CThemeHelper::SetLoader(Loader pfnLoad)
{
    // The fresh struct carries DefaultLoader, so a null argument brings back LoadLibraryA. A theme
    // handle still open now would later be closed through whatever the new loader supplies.
    Library() = ThemeLibrary{};
    if (pfnLoad)
        Library().load = pfnLoad;
}

CThemeHelper::~CThemeHelper() { CloseThemeData(); }

BOOL CThemeHelper::OpenThemeData(HWND hWnd, LPCWSTR pszClassList)
{
    // The helper holds one handle at a time, so reopening would otherwise leak the previous one.
    CloseThemeData();
    m_hTheme = Resolve(Library().open, "OpenThemeData", &FallbackOpenThemeData)(hWnd, pszClassList);
    return m_hTheme != nullptr;
}

void CThemeHelper::CloseThemeData()
{
    if (!m_hTheme)
        return;
    Resolve(Library().close, "CloseThemeData", &FallbackCloseThemeData)(m_hTheme);
    m_hTheme = nullptr;
}

HRESULT CThemeHelper::DrawThemeBackground(HDC hDC, int iPartId, int iStateId, const RECT* pRect, const RECT* pClipRect)
{
    return Resolve(Library().draw, "DrawThemeBackground", &FallbackDrawThemeBackground)(m_hTheme, hDC, iPartId,
                                                                                        iStateId, pRect, pClipRect);
}

HRESULT CThemeHelper::GetThemeBackgroundContentRect(HDC hDC, int iPartId, int iStateId, const RECT* pBoundingRect,
                                                    RECT* pContentRect)
{
    return Resolve(Library().contentRect, "GetThemeBackgroundContentRect", &FallbackGetThemeBackgroundContentRect)(
        m_hTheme, hDC, iPartId, iStateId, pBoundingRect, pContentRect);
}

BOOL CThemeHelper::IsAppThemed() { return Resolve(Library().isAppThemed, "IsAppThemed", &FallbackIsAppThemed)(); }
