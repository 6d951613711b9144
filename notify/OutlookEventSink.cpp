/*
 * Takes events through IDispatch and sorts them by their id. New mail starts the blinking at once;
 * a reminder's item is first identified by the interface it supports, then read and handed to the
 * window as a notification. The sink lives by its reference count, while the pointer to its owner
 * is not counted and must be cleared with Detach before the owner goes.
 */
#include "notify/OutlookEventSink.h"

#include <memory>

#include "notify/AppointmentItem.h"
#include "notify/AutomationObject.h"
#include "notify/EmailItem.h"
#include "notify/NotificationSink.h"
#include "notify/OutlookIds.h"
#include "notify/OutlookNotifier.h"
#include "notify/TaskItem.h"

HRESULT STDMETHODCALLTYPE COutlookEventSink::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (IsEqualIID(riid, outlook::kIidDispatch) || IsEqualIID(riid, outlook::kIidUnknown)) {
        *ppv = static_cast<IDispatch*>(this);
        // This reference belongs to the caller, who has to release it.
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE COutlookEventSink::AddRef() { return static_cast<ULONG>(++m_nRefs); }

ULONG STDMETHODCALLTYPE COutlookEventSink::Release()
{
    // The count is kept in a local variable because the member no longer exists after the delete.
    // It starts at 1, so the creator holds the first reference.
    LONG refs = --m_nRefs;
    if (refs == 0)
        delete this;
    return static_cast<ULONG>(refs);
}

HRESULT STDMETHODCALLTYPE COutlookEventSink::GetTypeInfoCount(UINT* pctinfo)
{
    if (pctinfo)
        *pctinfo = 0;
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE COutlookEventSink::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE COutlookEventSink::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE COutlookEventSink::Invoke(DISPID dispIdMember, REFIID, LCID, WORD, DISPPARAMS* pDispParams,
                                                    VARIANT*, EXCEPINFO*, UINT*)
{
    // The window may end the notifier while an event is handled; the sink stays until then.
    AddRef();
    // Automation calls made while reading an item throw on failure, and a C++ exception must not
    // cross the COM boundary. Catching it here also makes sure that the Release below is reached.
    try {
        if (dispIdMember == outlook::kDispidNewMail) {
            if (m_pOwner)
                m_pOwner->Window()->StartMailBlink();
        } else if (dispIdMember == outlook::kDispidReminder) {
            OnReminder(pDispParams);
        }
    } catch (...) {
        // A reminder that cannot be read shows nothing; the next event is handled anew.
    }
    // This may delete the sink, so no member may be touched after it.
    Release();
    return S_OK;
}

void COutlookEventSink::OnReminder(DISPPARAMS* pDispParams)
{
    if (!pDispParams || pDispParams->cArgs == 0 || !pDispParams->rgvarg)
        return;
    // The item is the first argument (automation passes them last one first).
    const VARIANT& arg = pDispParams->rgvarg[pDispParams->cArgs - 1];
    CAutomationObject item = CAutomationObject::FromVariant(arg, outlook::kIidDispatch);
    if (!item)
        return;
    // Each query is a question about the item's kind: an unsupported interface gives an empty
    // object, not an error. An item that supports none of the three is passed over.
    CAutomationObject appointment = CAutomationObject::Query(item.Get(), outlook::kIidAppointmentItem);
    CAutomationObject task = CAutomationObject::Query(item.Get(), outlook::kIidTaskItem);
    CAutomationObject mail = CAutomationObject::Query(item.Get(), outlook::kIidMailItem);

    std::unique_ptr<CNotificationItem> pItem;
    if (appointment) {
        // If reading the subject or the date throws, no item is made and the window gets nothing.
        std::string subject = appointment.GetText(L"Subject");
        pItem = std::make_unique<CAppointmentItem>(subject, appointment.GetDate(L"Start"));
    } else if (task) {
        std::string subject = task.GetText(L"Subject");
        pItem = std::make_unique<CTaskItem>(subject, task.GetDate(L"DueDate"));
    } else if (mail) {
        std::string subject = mail.GetText(L"Subject");
        pItem = std::make_unique<CEmailItem>(subject, mail.GetDate(L"ReminderTime"));
    }
    // The owner is checked after the calls into the item, so a Detach during them is respected.
    // The window takes ownership; without an owner the item is freed here.
    if (pItem && m_pOwner)
        m_pOwner->Window()->AddNotification(std::move(pItem));
}
