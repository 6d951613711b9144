#pragma once
#include <oaidl.h>

#include <string>

#include "base/OleDateTime.h"
#include "framework/ComRef.h"

// A failing status of an automation call, with the interface it was made on.
struct CAutomationError {
    HRESULT m_hr;
    IID m_iid;
};

// One interface of an automation server, called by member name (late
// binding): a failing status raises CAutomationError. Holds one reference.
class CAutomationObject {
public:
    CAutomationObject() = default;
    CAutomationObject(CAutomationObject&&) = default;
    CAutomationObject& operator=(CAutomationObject&&) = default;

    // The object's answer to iid; empty when there is no object or it does
    // not support the interface (no error).
    static CAutomationObject Query(IUnknown* pObject, const IID& iid);
    // Another reference to an interface already obtained for iid.
    static CAutomationObject Share(IDispatch* p, const IID& iid);
    // The object a value holds, asked for iid; empty for any other value.
    static CAutomationObject FromVariant(const VARIANT& v, const IID& iid);

    explicit operator bool() const { return static_cast<bool>(m_p); }
    IDispatch* Get() const { return m_p.Get(); }

    // A method with the given arguments (in their written order) or a
    // property read; the result replaces *pResult when given.
    void Invoke(const wchar_t* pName, WORD wFlags, VARIANT* pArgs, UINT nArgs, VARIANT* pResult);
    void Call(const wchar_t* pName, VARIANT* pArgs, UINT nArgs, VARIANT* pResult = nullptr)
    {
        Invoke(pName, DISPATCH_METHOD, pArgs, nArgs, pResult);
    }
    // A method's or a property's result, asked for iid.
    CAutomationObject CallForObject(const wchar_t* pName, VARIANT* pArgs, UINT nArgs, const IID& iid);
    CAutomationObject GetObject(const wchar_t* pName, const IID& iid);
    // Property reads: a text in the program's narrow text ("" when absent),
    // a date (invalid when the value is none), a flag (true only for VARIANT_TRUE).
    std::string GetText(const wchar_t* pName);
    COleDateTime GetDate(const wchar_t* pName);
    bool GetTrue(const wchar_t* pName);
    void PutBool(const wchar_t* pName, VARIANT_BOOL value);

    // A wide automation text in the system's ANSI code page.
    static std::string Narrow(const wchar_t* pText, size_t nLength);

private:
    CAutomationObject(CComRef<IDispatch> p, const IID& iid) : m_p(std::move(p)), m_iid(iid) {}

    CComRef<IDispatch> m_p;
    IID m_iid{};
};
