#include "notify/NotifierFactory.h"

#include <objbase.h>
#include <oleauto.h>

#include "framework/ComRef.h"
#include "notify/MapiLibrary.h"
#include "notify/MapiNotifier.h"
#include "notify/OutlookNotifier.h"

namespace {
bool OutlookIsRunning()
{
    CLSID clsid{};
    if (FAILED(::CLSIDFromProgID(L"Outlook.Application", &clsid)))
        return false;
    CComRef<IUnknown> running;
    return SUCCEEDED(::GetActiveObject(clsid, nullptr, running.Out())) && running;
}
}  // namespace

std::unique_ptr<CNotifier> CreateNotifier(INotificationSink* pWnd)
{
    if (!pWnd)
        return nullptr;
    std::unique_ptr<CNotifier> source;
    // A running Outlook is the source even when it then refuses to connect:
    // the choice never falls back to Simple MAPI.
    if (OutlookIsRunning())
        source = std::make_unique<COutlookNotifier>(pWnd);
    else if (CMapiLibrary::IsAvailable())
        source = std::make_unique<CMapiNotifier>(pWnd);
    if (source && !source->Connect())
        source.reset();
    return source;
}
