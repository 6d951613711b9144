/*
 * Calls the members of an automation object by name and turns the answers into the program's own
 * types. The property readers and the object getters all go through Invoke, which throws
 * CAutomationError when the call itself fails. A call that succeeds with an unsuitable value does
 * not throw: it gives an empty object, an empty text, an invalid date or false. Objects found in
 * results pass through FromVariant and Query, so each is asked for the wanted interface before it
 * is used.
 */
#include "notify/AutomationObject.h"

#include <windows.h>

#include <vector>

#include "framework/Variant.h"

namespace {
// Frees what a server put into an exception record.
HRESULT TakeException(EXCEPINFO& info)
{
    // A server may put off filling the record until asked; this has to happen before the strings
    // are freed and the code is read.
    if (info.pfnDeferredFillIn)
        info.pfnDeferredFillIn(&info);
    ::SysFreeString(info.bstrSource);
    ::SysFreeString(info.bstrDescription);
    ::SysFreeString(info.bstrHelpFile);
    return info.scode;
}

// Values convert the way automation converts them; false when they cannot.
bool ChangeType(const VARIANT& in, VARTYPE vt, CVariant& out)
{
    return SUCCEEDED(::VariantChangeType(out.Ptr(), const_cast<VARIANT*>(&in), 0, vt));
}
}  // namespace

// The answer is kept as an IDispatch pointer, so iid must name an interface derived from
// IDispatch.
CAutomationObject CAutomationObject::Query(IUnknown* pObject, const IID& iid)
{
    CComRef<IDispatch> p;
    if (!pObject || FAILED(pObject->QueryInterface(iid, p.OutVoid())))
        p.Reset();
    return p ? CAutomationObject(std::move(p), iid) : CAutomationObject();
}

CAutomationObject CAutomationObject::Share(IDispatch* p, const IID& iid)
{
    if (!p)
        return CAutomationObject();
    p->AddRef();
    return CAutomationObject(CComRef<IDispatch>(p), iid);
}

CAutomationObject CAutomationObject::FromVariant(const VARIANT& v, const IID& iid)
{
    // By-reference values hold a pointer to the interface pointer, which is checked before it is
    // followed. A reference to another VARIANT is unwrapped by calling this function again.
    switch (V_VT(&v)) {
        case VT_DISPATCH: return Query(V_DISPATCH(&v), iid);
        case VT_UNKNOWN: return Query(V_UNKNOWN(&v), iid);
        case VT_DISPATCH | VT_BYREF: return V_DISPATCHREF(&v) ? Query(*V_DISPATCHREF(&v), iid) : CAutomationObject();
        case VT_UNKNOWN | VT_BYREF: return V_UNKNOWNREF(&v) ? Query(*V_UNKNOWNREF(&v), iid) : CAutomationObject();
        case VT_VARIANT | VT_BYREF: return V_VARIANTREF(&v) ? FromVariant(*V_VARIANTREF(&v), iid) : CAutomationObject();
        default: return CAutomationObject();
    }
}

void CAutomationObject::Invoke(const wchar_t* pName, WORD wFlags, VARIANT* pArgs, UINT nArgs, VARIANT* pResult)
{
    if (!m_p)
        throw CAutomationError{E_POINTER, m_iid};
    DISPID dispid = DISPID_UNKNOWN;
    LPOLESTR name = const_cast<LPOLESTR>(pName);
    // The name is looked up anew on every call, so an unknown member fails here, before any
    // argument is passed.
    HRESULT hr = m_p->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &dispid);
    if (FAILED(hr))
        throw CAutomationError{hr, m_iid};

    // Automation takes the arguments last one first.
    std::vector<VARIANT> args(pArgs, pArgs + nArgs);
    // These are plain structure copies: (a, b) becomes (b, a), but strings and objects inside
    // still belong to the caller and are not freed here.
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{};
    params.rgvarg = reversed.empty() ? nullptr : reversed.data();
    params.cArgs = nArgs;
    // IDispatch requires the new value of a property to be passed as a named argument with this
    // special id.
    if (wFlags & DISPATCH_PROPERTYPUT) {
        params.rgdispidNamedArgs = &named;
        params.cNamedArgs = 1;
    }
    // The answer goes to a local value first, so *pResult keeps its old content when the call
    // fails.
    CVariant result;
    EXCEPINFO info{};
    UINT argError = 0;
    hr = m_p->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, wFlags, &params, result.Ptr(), &info, &argError);
    if (hr == DISP_E_EXCEPTION) {
        HRESULT scode = TakeException(info);
        // A server may raise an exception without a failing code of its own; DISP_E_EXCEPTION is
        // then reported, so the error always carries a failure.
        throw CAutomationError{FAILED(scode) ? scode : hr, m_iid};
    }
    if (FAILED(hr))
        throw CAutomationError{hr, m_iid};
    // Ownership moves to the caller: the old value is freed, the structure copied, and the local
    // one emptied so that both do not own the same string or object.
    if (pResult) {
        ::VariantClear(pResult);
        *pResult = result.Get();
        ::VariantInit(result.Ptr());
    }
}

CAutomationObject CAutomationObject::CallForObject(const wchar_t* pName, VARIANT* pArgs, UINT nArgs, const IID& iid)
{
    CVariant result;
    Invoke(pName, DISPATCH_METHOD, pArgs, nArgs, result.Ptr());
    return FromVariant(result.Get(), iid);
}

CAutomationObject CAutomationObject::GetObject(const wchar_t* pName, const IID& iid)
{
    CVariant result;
    Invoke(pName, DISPATCH_PROPERTYGET, nullptr, 0, result.Ptr());
    return FromVariant(result.Get(), iid);
}

std::string CAutomationObject::GetText(const wchar_t* pName)
{
    CVariant value;
    Invoke(pName, DISPATCH_PROPERTYGET, nullptr, 0, value.Ptr());
    if (V_VT(&value.Get()) == VT_EMPTY || V_VT(&value.Get()) == VT_NULL)
        return std::string();
    CVariant text;
    if (!ChangeType(value.Get(), VT_BSTR, text) || !V_BSTR(&text.Get()))
        return std::string();
    // The stored length is used, not a search for the terminator, so a text with embedded zeros is
    // not cut short.
    return Narrow(V_BSTR(&text.Get()), ::SysStringLen(V_BSTR(&text.Get())));
}

COleDateTime CAutomationObject::GetDate(const wchar_t* pName)
{
    CVariant value;
    Invoke(pName, DISPATCH_PROPERTYGET, nullptr, 0, value.Ptr());
    // Empty is sorted out before converting, because it would become date 0, a valid 30 December
    // 1899.
    CVariant date;
    // A value that is no date at all (or out of every calendar) stays invalid.
    if (V_VT(&value.Get()) == VT_EMPTY || V_VT(&value.Get()) == VT_NULL || !ChangeType(value.Get(), VT_DATE, date)) {
        COleDateTime none;
        none.SetStatus(COleDateTime::invalid);
        return none;
    }
    return COleDateTime(V_DATE(&date.Get()));
}

bool CAutomationObject::GetTrue(const wchar_t* pName)
{
    CVariant value;
    Invoke(pName, DISPATCH_PROPERTYGET, nullptr, 0, value.Ptr());
    CVariant flag;
    // Conversion turns any nonzero number into VARIANT_TRUE, so a property answering 1 also counts
    // as true; one that cannot be converted is false.
    return ChangeType(value.Get(), VT_BOOL, flag) && V_BOOL(&flag.Get()) == VARIANT_TRUE;
}

void CAutomationObject::PutBool(const wchar_t* pName, VARIANT_BOOL value)
{
    VARIANT arg;
    ::VariantInit(&arg);
    V_VT(&arg) = VT_BOOL;
    V_BOOL(&arg) = value;
    Invoke(pName, DISPATCH_PROPERTYPUT, &arg, 1, nullptr);
}

std::string CAutomationObject::Narrow(const wchar_t* pText, size_t nLength)
{
    // The conversion takes its lengths as int, so a longer text gives an empty string rather than
    // a wrapped length.
    if (!pText || nLength == 0 || nLength > INT_MAX)
        return std::string();
    int wide = static_cast<int>(nLength);
    // The first call only measures. As the length is given explicitly, no terminator is counted
    // and size is exactly the number of bytes of text.
    int size = ::WideCharToMultiByte(CP_ACP, 0, pText, wide, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return std::string();
    std::string text(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, pText, wide, text.data(), size, nullptr, nullptr);
    return text;
}
