#pragma once
#include <windows.h>

class CWnd;

// The clock's font as the user chooses it: the chooser opens on the stored
// font at its size in points on this screen, and its choice is stored as
// that many points at 96 DPI.
class CFontChoice {
public:
    // At the DPI the chooser turns sizes into points with: the screen's.
    explicit CFontChoice(int dpi) : m_nDpi(dpi) {}

    // The chooser over the parent; the font to store, false when cancelled.
    bool Choose(CWnd* pParent, const LOGFONTA& lfStored, LOGFONTA& lfToStore) const;

    // The font the chooser opens on.
    LOGFONTA Opening(const LOGFONTA& lfStored) const;
    // What is stored for the chooser's font and size (tenths of a point, 0
    // for none): the stored font itself, byte for byte, when accepted as it
    // opened.
    LOGFONTA ToStore(const LOGFONTA& lfStored, LOGFONTA lfChosen, int tenths) const;

    // The size of a stored font height, whatever the screen: points at 96 DPI.
    static int StoredPoints(int height);
    // What the chooser lets the user change, other than the size, is the
    // same: face, weight, slant and script (a stored default script reads as
    // the font's own).
    static bool SameChoice(const LOGFONTA& stored, const LOGFONTA& chosen);
    // The screen's DPI as the window's context gives it (96 when it gives none).
    static int ScreenDpi(CWnd* pWnd);

private:
    int m_nDpi;
};
