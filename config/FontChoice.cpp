#include "config/FontChoice.h"

#include <cstdlib>

#include "base/Numeric.h"
#include "framework/DC.h"
#include "framework/Dpi.h"
#include "framework/FontDialog.h"

namespace {
constexpr DWORD kFontFlags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_FORCEFONTEXIST | CF_NOVERTFONTS;
static_assert(kFontFlags == 0x01010041);
}  // namespace

bool CFontChoice::Choose(CWnd* pParent, const LOGFONTA& lfStored, LOGFONTA& lfToStore) const
{
    LOGFONTA lf = Opening(lfStored);
    CFontDialog dlg(&lf, kFontFlags, nullptr, pParent);
    if (dlg.DoModal() != IDOK)
        return false;
    LOGFONTA lfChosen{};
    dlg.GetCurrentFont(&lfChosen);
    lfToStore = ToStore(lfStored, lfChosen, dlg.GetSize());
    return true;
}

// The stored font is sized at 96 DPI and the chooser works in pixels of the
// screen, where a height need not be a whole number of points: it opens on
// the stored size in points (the label's).
LOGFONTA CFontChoice::Opening(const LOGFONTA& lfStored) const
{
    const int points = StoredPoints(lfStored.lfHeight);
    LOGFONTA lf = lfStored;
    if (points != 0)
        lf.lfHeight = -::MulDiv(points, m_nDpi, 72);
    lf.lfWidth = ScaleToDpi(lf.lfWidth, static_cast<UINT>(m_nDpi));
    return lf;
}

LOGFONTA CFontChoice::ToStore(const LOGFONTA& lfStored, LOGFONTA lfChosen, int tenths) const
{
    lfChosen.lfHeight = tenths > 0 ? -::MulDiv(tenths, static_cast<int>(kDefaultDpi), 720)
                                   : ::MulDiv(lfChosen.lfHeight, static_cast<int>(kDefaultDpi), m_nDpi);
    lfChosen.lfWidth = ::MulDiv(lfChosen.lfWidth, static_cast<int>(kDefaultDpi), m_nDpi);
    // The chooser fills in fields of its own (pitch, precision) and sizes in
    // whole pixels.
    if (tenths == StoredPoints(lfStored.lfHeight) * 10 && SameChoice(lfStored, lfChosen))
        return lfStored;
    return lfChosen;
}

int CFontChoice::StoredPoints(int height)
{
    return SaturateToInt(std::llabs(static_cast<long long>(::MulDiv(72, height, static_cast<int>(kDefaultDpi)))));
}

bool CFontChoice::SameChoice(const LOGFONTA& stored, const LOGFONTA& chosen)
{
    return ::lstrcmpiA(stored.lfFaceName, chosen.lfFaceName) == 0 && stored.lfWeight == chosen.lfWeight &&
           !stored.lfItalic == !chosen.lfItalic &&
           (stored.lfCharSet == chosen.lfCharSet || stored.lfCharSet == DEFAULT_CHARSET);
}

int CFontChoice::ScreenDpi(CWnd* pWnd)
{
    CClientDC dc(pWnd);
    int dpi = dc.GetDeviceCaps(LOGPIXELSY);
    return dpi > 0 ? dpi : static_cast<int>(kDefaultDpi);
}
