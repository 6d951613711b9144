#pragma once
#include <vector>

#include "base/Types.h"
#include "framework/AccessibleSource.h"
#include "windows/ClockWnd.h"

// The dialog's live preview: the clock window, named for a screen reader.
// With a clock on every monitor or on the main one only, it shows the
// monitors as they are laid out, scaled into the preview and outlined, with
// a small clock on each monitor that gets one; across all monitors, the one
// clock over the whole area.
class CPreviewWnd : public CClockWnd, public CAccessibleSource {
public:
    bool GetAccName(int nChild, std::wstring* pName) override;
    bool GetAccRole(int nChild, long* pRole) override;

    void DrawClock(CDC* pDC) override;

    // The monitors' outlines.
    static constexpr COLORREF kOutlineColour = RGB(128, 128, 128);

    // The monitors (screen coordinates, the main one first) scaled to fit
    // the area and centred in it, keeping their proportions.
    static std::vector<CRect> FitMonitors(const std::vector<CRect>& monitors, const CRect& area);

protected:
    // Smaller by the smallest clock-showing monitor's share of the preview while it shows them.
    UINT GetDpiAt(CPoint ptClient) const override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;

private:
    bool ShowsMonitors() const;
    // The monitors, the main one first.
    static std::vector<CRect> EnumerateMonitors();
    // The monitors in client coordinates as FitMonitors places them, kept
    // while the size and the displays stay.
    const std::vector<CRect>& Screens() const;

    mutable std::vector<CRect> m_screens;
    mutable CRect m_rcLaidOut;        // the client area they were fitted to
    mutable CRect m_rcVirtualScreen;  // and the displays then: origin and size
    mutable int m_nMonitors = 0;
    mutable DWORD m_dwDisplaysSeen = 0;  // tick count of the last look at them
    mutable bool m_bLaidOut = false;
    bool m_bShowedMonitors = false;  // as last painted
};
