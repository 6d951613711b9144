#include "framework/WndMap.h"

#include <map>
#include <memory>

#include "framework/AccessibleSource.h"
#include "framework/Wnd.h"
#include "framework/WndProc.h"

namespace {
std::map<HWND, std::unique_ptr<CWnd>>& ForeignWrappers()
{
    static std::map<HWND, std::unique_ptr<CWnd>> map;
    return map;
}
}  // namespace

CWnd* CWndMap::FindPermanent(HWND hWnd) { return CWndProc::ObjectOf(hWnd); }

CWnd* CWndMap::Find(HWND hWnd)
{
    if (!hWnd)
        return nullptr;
    if (CWnd* p = FindPermanent(hWnd))
        return p;
    auto& map = ForeignWrappers();
    for (auto it = map.begin(); it != map.end();)
        it = ::IsWindow(it->first) ? std::next(it) : map.erase(it);
    auto& slot = map[hWnd];
    if (!slot) {
        slot = std::make_unique<CWnd>();
        slot->Attach(hWnd);  // borrowed: the wrapper never destroys it
    }
    return slot.get();
}

CAccessibleSource* AccessibleSourceOf(HWND hWnd)
{
    return dynamic_cast<CAccessibleSource*>(CWndMap::FindPermanent(hWnd));
}
