#include "config/FontLabel.h"

#include <oleauto.h>

#include <string>

#include "config/DialogLanguage.h"
#include "config/FontChoice.h"
#include "framework/DC.h"
#include "framework/Unicode.h"
#include "framework/Wnd.h"
#include "res/resource.h"

namespace {
// An integer as the system's variant conversion writes it.
std::string IntegerText(int n)
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = n;
    std::string text;
    if (SUCCEEDED(::VariantChangeType(&v, &v, 0, VT_BSTR)) && v.vt == VT_BSTR && v.bstrVal) {
        int len = ::WideCharToMultiByte(CP_ACP, 0, v.bstrVal, -1, nullptr, 0, nullptr, nullptr);
        if (len > 1) {
            text.resize(static_cast<size_t>(len));
            ::WideCharToMultiByte(CP_ACP, 0, v.bstrVal, -1, text.data(), len, nullptr, nullptr);
            text.resize(static_cast<size_t>(len - 1));
        }
    }
    ::VariantClear(&v);
    return text.empty() ? std::to_string(n) : text;
}
}  // namespace

CFontLabel::CFontLabel() { Reset(); }

void CFontLabel::Reset() { m_font.Attach(::GetStockObject(SYSTEM_FONT)); }

void CFontLabel::Release() { m_font.DeleteObject(); }

void CFontLabel::Show(CWnd* pDlg, const CDialogLanguage& language, const LOGFONTA& lfStored)
{
    LOGFONTA lf = lfStored;
    const int height = lf.lfHeight;
    const int dpi = CFontChoice::ScreenDpi(pDlg);
    lf.lfHeight = -::MulDiv(10, dpi, 72);
    // The old font goes only once the label holds the new one.
    CFont previous;
    CFont next;
    if (next.CreateFontIndirect(&lf)) {
        if (m_font.IsOwned())
            previous.AttachOwned(m_font.Detach());
        m_font.AttachOwned(next.Detach());
    }
    const std::wstring text = WideFromAnsi(lf.lfFaceName) + L", " +
                              WideFromAnsi(IntegerText(CFontChoice::StoredPoints(height))) + L" " +
                              language.Text(IDS_POINTS);
    if (CWnd* pLabel = pDlg->GetDlgItem(IDC_FONT_LABEL)) {
        CDialogLanguage::SetText(pLabel->m_hWnd, text);
        // The chosen font shows itself, unless it lacks the letters of the
        // dialog's language: then a font of that script at its height.
        auto font = static_cast<HFONT>(m_font.GetSafeHandle());
        LOGFONTW lfWide{};
        std::shared_ptr<CFontFallback> fallback;
        if (::GetObjectW(font, sizeof lfWide, &lfWide) == sizeof lfWide) {
            fallback = std::make_shared<CFontFallback>(language.GetLanguage(), lfWide);
            CClientDC dc(pLabel);
            if (HFONT linked = dc.m_hDC ? fallback->For(dc.m_hDC, font, text) : nullptr)
                font = linked;
        }
        pLabel->SetFont(font, TRUE);
        m_pFallback = fallback;
    }
}
