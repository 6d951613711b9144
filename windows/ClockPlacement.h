#pragma once
#include <windows.h>

#include "base/Types.h"

class CClockFace;
class CWnd;

// Where a clock of the full-screen window may go: a random resting place on
// a monitor, a small nudge, and back onto a monitor a display change left it off.
namespace ClockPlacement {

// A random point of the rectangle (client coordinates), kept from its edges by twice the radius.
POINT RandomPointIn(const CRect& rc, double dRadius);
// A random point of a random monitor, kept from its edges by twice the
// radius, in the owner's client coordinates.
POINT RandomPointOnAMonitor(const CWnd& owner, double dRadius);
// The face's target moved by up to 10 pixels on each axis.
void Nudge(CClockFace& face);
// The face moved with the virtual screen's corner, keeping its place on the
// screen; its ink before (empty when not yet drawn), moved the same.
CRect MoveWithCorner(CClockFace& face, int dx, int dy);
// Brings the clock whose ink (or target) leaves the monitor back inside it.
void KeepOn(CClockFace& face, CRect ink, const CRect& monitor);
// The same onto the monitor nearest its target (the owner's client coordinates).
void KeepOnNearestMonitor(CClockFace& face, CRect ink, const CWnd& owner);

}  // namespace ClockPlacement
