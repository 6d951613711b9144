#pragma once
#include <windows.h>

#include <string>

// What a window we draw ourselves tells a screen reader, beyond what the
// system's own object for its client area knows. Child 0 is the window itself,
// children 1..GetAccChildCount() are parts drawn inside it. An answer of false
// (or -1) leaves the question to the system's object; a child the system
// knows nothing of then has no such property.
class CAccessibleSource {
public:
    virtual ~CAccessibleSource() = default;

    virtual int GetAccChildCount() { return 0; }
    virtual bool GetAccName(int /*nChild*/, std::wstring* /*pName*/) { return false; }
    virtual bool GetAccValue(int /*nChild*/, std::wstring* /*pValue*/) { return false; }
    virtual bool GetAccRole(int /*nChild*/, long* /*pRole*/) { return false; }
    // The system's state for the window (0 for a child), adjusted.
    virtual long GetAccState(int /*nChild*/, long lSystemState) { return lSystemState; }
    virtual bool GetAccLocation(int /*nChild*/, RECT* /*pScreen*/) { return false; }
    virtual bool GetAccDefaultAction(int /*nChild*/, std::wstring* /*pAction*/) { return false; }
    virtual bool DoAccDefaultAction(int /*nChild*/) { return false; }
    // The focused or selected child, 0 for the window itself, -1 to ask the system.
    virtual int GetAccFocus() { return -1; }
    virtual int GetAccSelection() { return -1; }
};

// The source of one of our windows; null for a foreign window or one whose
// object is no source. The window map defines it (WndMap.cpp).
CAccessibleSource* AccessibleSourceOf(HWND hWnd);
