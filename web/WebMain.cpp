// What the page calls: the settings by their stored names, and the clock.
#include <emscripten.h>

#include <memory>
#include <string>

#include "settings/ClockSettings.h"
#include "settings/SettingsTable.h"
#include "web/WebClock.h"
#include "web/WebSettings.h"

namespace {
CClockSettings& Settings()
{
    static CClockSettings settings;
    return settings;
}
std::unique_ptr<CWebClock> g_pClock;
std::string g_strValue;  // the last value handed out, alive until the next call

const SettingRow* Row(int i)
{
    const auto rows = SettingsTable();
    return i >= 0 && static_cast<size_t>(i) < rows.size() ? &rows[static_cast<size_t>(i)] : nullptr;
}
}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int zanthic_setting_count() { return static_cast<int>(SettingsTable().size()); }

EMSCRIPTEN_KEEPALIVE const char* zanthic_setting_name(int i) { return Row(i) ? Row(i)->name : ""; }

// The value now, or (bDefault) the one a new record starts with.
EMSCRIPTEN_KEEPALIVE const char* zanthic_setting_get(int i, int bDefault)
{
    const SettingRow* row = Row(i);
    if (!row)
        return "";
    if (bDefault) {
        CClockSettings fresh;
        g_strValue = GetWebSetting(fresh, *row);
    } else {
        g_strValue = GetWebSetting(Settings(), *row);
    }
    return g_strValue.c_str();
}

EMSCRIPTEN_KEEPALIVE int zanthic_setting_set(const char* name, const char* value)
{
    return SetWebSetting(Settings(), name, value) ? 1 : 0;
}

// Every value back to the one a new record starts with.
EMSCRIPTEN_KEEPALIVE void zanthic_settings_reset()
{
    CClockSettings fresh;
    Settings() = fresh;
}

// A clock of the settings as they are now, in place of any before.
EMSCRIPTEN_KEEPALIVE void zanthic_start(int cx, int cy, double dDpr)
{
    g_pClock.reset();
    g_pClock = std::make_unique<CWebClock>(Settings(), cx, cy, dDpr);
}

EMSCRIPTEN_KEEPALIVE void zanthic_resize(int cx, int cy, double dDpr)
{
    if (g_pClock)
        g_pClock->Resize(cx, cy, dDpr);
}

EMSCRIPTEN_KEEPALIVE void zanthic_pointer(int x, int y)
{
    if (g_pClock)
        g_pClock->PointerAt(CPoint(x, y));
}

EMSCRIPTEN_KEEPALIVE void zanthic_pointer_left()
{
    if (g_pClock)
        g_pClock->PointerLeft();
}

EMSCRIPTEN_KEEPALIVE int zanthic_frame() { return g_pClock ? g_pClock->Frame() : CWebClock::kFrameMs; }

EMSCRIPTEN_KEEPALIVE void zanthic_resume(double dHiddenMs)
{
    if (g_pClock && dHiddenMs >= 0)
        g_pClock->Resume(dHiddenMs > 4e9 ? 4000000000u : static_cast<DWORD>(dHiddenMs));
}

EMSCRIPTEN_KEEPALIVE int zanthic_paint_count() { return g_pClock ? static_cast<int>(g_pClock->GetPaintCount()) : 0; }

// Where the clock's pixels may lie, as left, top, right, bottom.
EMSCRIPTEN_KEEPALIVE void zanthic_ink_rect(int* pOut)
{
    RECT rc{};
    if (g_pClock)
        g_pClock->GetFace().GetInkRect(&rc);
    pOut[0] = rc.left;
    pOut[1] = rc.top;
    pOut[2] = rc.right;
    pOut[3] = rc.bottom;
}
}
