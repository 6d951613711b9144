#include "windows/NotificationOverlay.h"

#include "base/Numeric.h"
#include "base/OleDateTime.h"
#include "framework/DC.h"
#include "framework/WinApp.h"
#include "notify/NotifierFactory.h"
#include "res/resource.h"
#include "windows/DisplayMonitor.h"

HICON CNotificationOverlay::s_hLastBlink = nullptr;

namespace {

constexpr int kIconSize = 32;
constexpr UINT kBlinkPeriod = 1000;
constexpr COLORREF kPastColour = RGB(255, 0, 0);
constexpr COLORREF kFutureColour = RGB(255, 255, 255);

HICON LoadBlinkIcon(UINT nID)
{
    return static_cast<HICON>(
        ::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nID), IMAGE_ICON, kIconSize, kIconSize, LR_LOADTRANSPARENT));
}

}  // namespace

void CNotificationOverlay::Open(const NotifierFactory& factory)
{
    m_hBlinkA = LoadBlinkIcon(IDI_MAIL_BLINK_A);
    m_hBlinkB = LoadBlinkIcon(IDI_MAIL_BLINK_B);
    m_pNotifier = factory ? factory(this) : CreateNotifier(this);
    if (!m_pNotifier)
        return;
    if (m_wndIcon.Create("mail", WS_CHILD | WS_VISIBLE | SS_ICON | SS_CENTERIMAGE, IconRect(), &m_owner, kIconId))
        m_wndIcon.SetIcon(::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDI_MAIL_REST)));
    if (m_pNotifier->HasCalendar())
        m_pNotifier->AppendAllDayEvents(m_strCalendar);
}

void CNotificationOverlay::Close()
{
    m_items.clear();
    m_strLines.clear();
    m_strCalendar.clear();
    if (m_wndIcon.IsWindow())
        m_wndIcon.DestroyWindow();
    m_pNotifier.reset();
    // The remembered image goes with the images, so it never names a
    // destroyed handle.
    if (s_hLastBlink && (s_hLastBlink == m_hBlinkA || s_hLastBlink == m_hBlinkB))
        s_hLastBlink = nullptr;
    if (m_hBlinkA)
        ::DestroyIcon(m_hBlinkA);
    if (m_hBlinkB)
        ::DestroyIcon(m_hBlinkB);
    m_hBlinkA = m_hBlinkB = nullptr;
}

void CNotificationOverlay::StartMailBlink() { SetTimer(m_nBlinkTimerId, kBlinkPeriod, nullptr); }

void CNotificationOverlay::Blink()
{
    if (!s_hLastBlink)
        s_hLastBlink = m_hBlinkA;
    HICON next = s_hLastBlink == m_hBlinkA ? m_hBlinkB : m_hBlinkA;
    s_hLastBlink = next;
    if (m_wndIcon.IsWindow())
        m_wndIcon.SetIcon(next);
}

void CNotificationOverlay::AddNotification(std::unique_ptr<CNotificationItem> pItem)
{
    if (!pItem)
        return;
    m_items.push_back(std::move(pItem));
    m_strLines = CurrentLines();
    if (m_owner.IsWindow()) {
        CRect rc = PrimaryMonitor();
        m_owner.InvalidateRect(&rc, TRUE);
    }
}

void CNotificationOverlay::RepaintChangedLines()
{
    if (m_items.empty())
        return;
    std::string lines = CurrentLines();
    if (lines != m_strLines && m_owner.IsWindow()) {
        CRect rc = PrimaryMonitor();
        m_owner.InvalidateRect(&rc, TRUE);
    }
    m_strLines = std::move(lines);
}

void CNotificationOverlay::FollowDisplayChange()
{
    if (m_wndIcon.IsWindow()) {
        CRect icon = IconRect();
        m_wndIcon.MoveWindow(&icon);
    }
}

bool CNotificationOverlay::IsPast(const CNotificationItem& item, const COleDateTime& now)
{
    // An invalid time counts as not earlier.
    return item.m_dtWhen.GetStatus() == COleDateTime::valid && item.m_dtWhen < now;
}

std::string CNotificationOverlay::CurrentLines() const
{
    COleDateTime now = COleDateTime::GetCurrentTime();
    std::string lines, text;
    for (const auto& item : m_items) {
        item->GetText(text);
        lines += IsPast(*item, now) ? 'r' : 'w';
        lines += text;
        lines += '\0';
    }
    return lines;
}

void CNotificationOverlay::Draw(CDC* pDC) const
{
    // The monitor is looked up only when there is text to place: under Wine
    // each look-up costs calls to the server, and this runs every frame.
    if (m_items.empty() && m_strCalendar.empty())
        return;
    CRect primary = PrimaryMonitor();
    const int middle = primary.left + primary.Width() / 2;

    CRect left(primary.left, primary.top, middle, primary.bottom);
    COLORREF previous = pDC->SetTextColor(kPastColour);
    const COleDateTime now = COleDateTime::GetCurrentTime();
    std::string text;
    for (const auto& item : m_items) {
        pDC->SetTextColor(IsPast(*item, now) ? kPastColour : kFutureColour);
        item->GetText(text);
        int height = pDC->DrawText(text, &left, DT_WORDBREAK);
        left.top = SaturatingAdd(left.top, height);
    }

    if (!m_strCalendar.empty()) {
        CRect right(middle, primary.top, primary.right, primary.bottom);
        pDC->SetTextColor(kFutureColour);
        pDC->DrawText(m_strCalendar, &right, DT_RIGHT | DT_WORDBREAK);
    }
    pDC->SetTextColor(previous);
}

CRect CNotificationOverlay::PrimaryMonitor() const { return PrimaryMonitorClientRect(m_owner); }

CRect CNotificationOverlay::IconRect() const
{
    CRect rc = PrimaryMonitor();
    return CRect(rc.right - kIconSize, rc.bottom - kIconSize, rc.right, rc.bottom);
}
