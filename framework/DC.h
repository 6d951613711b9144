#pragma once
#include <windows.h>

#include <string>

#include "base/Object.h"
#include "base/Types.h"
#include "framework/GdiObject.h"

class CWnd;

// A device context. One made by CreateCompatibleDC is deleted with the
// object; an attached one is only borrowed.
class CDC : public CObject {
public:
    CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    ~CDC() override;

    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }

    BOOL Attach(HDC hDC);
    HDC Detach();
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL DeleteDC();

    BOOL IsPrinting() const { return m_bPrinting; }

    // Objects
    HGDIOBJ SelectObject(HGDIOBJ hObject);
    HGDIOBJ SelectObject(CGdiObject* pObject) { return SelectObject(pObject->GetSafeHandle()); }
    HGDIOBJ SelectStockObject(int nIndex) { return SelectObject(::GetStockObject(nIndex)); }

    // Attributes
    COLORREF GetTextColor() const { return ::GetTextColor(m_hAttribDC); }
    COLORREF SetTextColor(COLORREF cr);
    COLORREF GetBkColor() const { return ::GetBkColor(m_hAttribDC); }
    COLORREF SetBkColor(COLORREF cr);
    int GetBkMode() const { return ::GetBkMode(m_hAttribDC); }
    int SetBkMode(int nMode);

    // Mapping
    int GetMapMode() const { return ::GetMapMode(m_hAttribDC); }
    int SetMapMode(int nMode);
    CSize GetWindowExt() const;
    CSize SetWindowExt(CSize size);
    CSize GetViewportExt() const;
    CSize SetViewportExt(CSize size);
    CPoint SetWindowOrg(int x, int y);
    CPoint SetViewportOrg(int x, int y);
    void LPtoDP(LPRECT rc) const { ::LPtoDP(m_hAttribDC, reinterpret_cast<POINT*>(rc), 2); }
    void DPtoLP(LPRECT rc) const { ::DPtoLP(m_hAttribDC, reinterpret_cast<POINT*>(rc), 2); }
    int GetClipBox(LPRECT rc) const { return ::GetClipBox(m_hDC, rc); }
    int GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hAttribDC, nIndex); }

    // Drawing
    int DrawText(const char* text, int nCount, LPRECT rc, UINT nFormat);
    int DrawText(const std::string& text, LPRECT rc, UINT nFormat)
    {
        return DrawText(text.c_str(), static_cast<int>(text.size()), rc, nFormat);
    }
    int DrawText(const std::wstring& text, LPRECT rc, UINT nFormat);
    BOOL TextOut(int x, int y, const std::string& text);
    CSize GetTextExtent(const std::string& text) const;
    void FillSolidRect(LPCRECT rc, COLORREF cr);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF cr);
    BOOL FillRect(LPCRECT rc, HBRUSH hBrush) { return ::FillRect(m_hDC, rc, hBrush); }
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
    BOOL Rectangle(LPCRECT rc) { return ::Rectangle(m_hDC, rc->left, rc->top, rc->right, rc->bottom); }
    CPoint MoveTo(int x, int y);
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }
    BOOL DrawEdge(LPRECT rc, UINT nEdge, UINT nFlags) { return ::DrawEdge(m_hDC, rc, nEdge, nFlags); }
    BOOL DrawFocusRect(LPCRECT rc) { return ::DrawFocusRect(m_hDC, rc); }
    // A 1-pixel frame: top and left in one colour, bottom and right in the other.
    void Draw3dRect(LPCRECT rc, COLORREF crTopLeft, COLORREF crBottomRight);
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }

    HDC m_hDC = nullptr;        // output
    HDC m_hAttribDC = nullptr;  // attributes (the same handle outside printing)
    BOOL m_bPrinting = FALSE;

protected:
    bool m_bOwned = false;
};

// The paint context of one WM_PAINT: BeginPaint to EndPaint.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;
    PAINTSTRUCT m_ps{};

private:
    HWND m_hWnd;
};

// A window's client-area context: GetDC to ReleaseDC.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

private:
    HWND m_hWnd;
};
