#pragma once
#include <oaidl.h>

class COutlookNotifier;

// Receives Outlook's application events (advised on its connection point)
// and passes new mail and reminders to its notifier's window. Counted by
// COM; once detached from its notifier it ignores every event.
class COutlookEventSink final : public IDispatch {
public:
    explicit COutlookEventSink(COutlookNotifier* pOwner) : m_pOwner(pOwner) {}
    COutlookEventSink(const COutlookEventSink&) = delete;
    COutlookEventSink& operator=(const COutlookEventSink&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pctinfo) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid,
                                            DISPID* rgDispId) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                                     VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

    // From here on every event is ignored.
    void Detach() { m_pOwner = nullptr; }

private:
    ~COutlookEventSink() = default;  // only Release deletes
    void OnReminder(DISPPARAMS* pDispParams);

    LONG m_nRefs = 1;
    COutlookNotifier* m_pOwner;  // null: detached
};
