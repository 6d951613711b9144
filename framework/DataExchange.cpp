/*
 * Moves values between a dialog's controls and its members, one CDataExchange per pass, in the
 * direction m_bSaveAndValidate gives. The DDX functions find their control through PrepareCtrl or
 * PrepareEditCtrl, which also record it as the place a failure returns to. A value that can't be
 * read or is out of range brings a message box and then Fail, whose m_bFailed flag makes the
 * remaining DDX and DDV calls of the pass return at once. A range check names no control of its
 * own, so it must directly follow the DDX_Text call for the same value.
 */
#include "framework/DataExchange.h"

#include <cctype>
#include <climits>
#include <cstdio>

#include "framework/Dialog.h"
#include "framework/Unicode.h"
#include "framework/WinApp.h"
#include "framework/Wnd.h"

const char kDdxIntegerMessage[] = "Please enter an integer.";
const char kDdvIntegerRangeMessage[] = "Please enter an integer between %1 and %2.";

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The framework's text as the exchanging dialog says it.
std::string Localized(const CDataExchange* pDX, const char* lpszEnglish)
{
    const auto* dialog = dynamic_cast<const CDialog*>(pDX->m_pDlgWnd);
    return dialog ? dialog->LocalizeText(lpszEnglish) : lpszEnglish;
}

// A whole text as an int, the way the framework reads one: blanks, an
// optional sign, at least one digit, blanks. Too large a number saturates,
// so the range check refuses it.
bool ParseInt(const std::string& text, int& value)
{
    size_t i = 0, n = text.size();
    while (i < n && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    size_t digits = i;
    long long v = 0;
    while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) {
        // Digits stop counting once v passes 2147483648, so v stays far inside long long while
        // INT_MIN can still be read exactly: -99999999999 stops at 9999999999, is negated and then
        // clamped to INT_MIN.
        if (v <= static_cast<long long>(INT_MAX) + 1)
            v = v * 10 + (text[i] - '0');
        ++i;
    }
    // Blank text or a lone sign has no digit and is refused, with value left untouched.
    if (i == digits)
        return false;
    while (i < n && IsBlank(text[i]))
        ++i;
    if (i != n)
        return false;
    if (negative)
        v = -v;
    value = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
    return true;
}

std::string ControlText(HWND hWnd)
{
    int n = ::GetWindowTextLengthA(hWnd);
    // One more for the terminator, which the size passed to GetWindowTextA includes; the resize
    // below then cuts the string to what was really copied.
    std::string s(static_cast<size_t>(n > 0 ? n : 0) + 1, '\0');
    int got = ::GetWindowTextA(hWnd, s.data(), static_cast<int>(s.size()));
    s.resize(static_cast<size_t>(got > 0 ? got : 0));
    return s;
}
}  // namespace

std::string AfxFormatString(const char* lpszFormat, std::initializer_list<std::string> args)
{
    std::string out;
    for (const char* p = lpszFormat; *p; ++p) {
        // A mark with no matching argument stays as text, and an inserted argument isn't scanned
        // again. Only one digit counts: %10 is the first argument followed by a 0.
        if (p[0] == '%' && p[1] >= '1' && p[1] <= '9' && static_cast<size_t>(p[1] - '1') < args.size()) {
            out += *(args.begin() + (p[1] - '1'));
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

int AfxMessageBox(CWnd* pOwner, const std::string& text, UINT nType)
{
    CWinApp* app = AfxGetApp();
    HWND owner = pOwner ? pOwner->m_hWnd : nullptr;
    const char* title = app ? app->m_strAppName.c_str() : "";
    if (IsUnicodePlatform())
        return ::MessageBoxW(owner, WideFromUtf8(text).c_str(), WideFromAnsi(title).c_str(), nType);
    return ::MessageBoxA(owner, text.c_str(), title, nType);
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND hWnd = m_pDlgWnd ? ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC) : nullptr;
    m_hWndLastControl = hWnd;
    m_bEditLastControl = false;
    return hWnd;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hWnd = PrepareCtrl(nIDC);
    // Set after PrepareCtrl, which clears it.
    m_bEditLastControl = true;
    return hWnd;
}

void CDataExchange::Fail()
{
    m_bFailed = true;
    if (!m_bSaveAndValidate || !m_hWndLastControl)
        return;
    ::SetFocus(m_hWndLastControl);
    if (m_bEditLastControl)
        ::SendMessageA(m_hWndLastControl, EM_SETSEL, 0, -1);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    if (pDX->m_bFailed)
        return;
    HWND hWnd = pDX->PrepareEditCtrl(nIDC);
    if (!hWnd)
        return;
    if (pDX->m_bSaveAndValidate) {
        if (!ReadIntText(hWnd, value)) {
            // The box comes before Fail, so the focus and selection are set once it has closed.
            AfxMessageBox(pDX->m_pDlgWnd, Localized(pDX, kDdxIntegerMessage));
            pDX->Fail();
        }
        return;
    }
    // The same text again would only bring a needless change notification.
    std::string text = std::to_string(value);
    if (ControlText(hWnd) != text)
        ::SetWindowTextA(hWnd, text.c_str());
}

bool ReadIntText(HWND hWnd, int& value) { return hWnd && ParseInt(ControlText(hWnd), value); }

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    if (pDX->m_bFailed || !pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    AfxMessageBox(pDX->m_pDlgWnd, AfxFormatString(Localized(pDX, kDdvIntegerRangeMessage).c_str(),
                                                  {std::to_string(minVal), std::to_string(maxVal)}));
    pDX->Fail();
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    if (pDX->m_bFailed)
        return;
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (!hWnd)
        return;
    if (pDX->m_bSaveAndValidate) {
        value = static_cast<int>(::SendMessageA(hWnd, BM_GETCHECK, 0, 0));
        return;
    }
    // value is a reference, so the member itself goes back to 0 too, not just the box.
    if (value < 0 || value > 2)
        value = 0;
    ::SendMessageA(hWnd, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // UpdateData can run many passes over the same dialog; a control already attached is left
    // alone.
    if (pDX->m_bFailed || rControl.m_hWnd)
        return;
    if (HWND hWnd = pDX->PrepareCtrl(nIDC))
        rControl.SubclassWindow(hWnd);
}
