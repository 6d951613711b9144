#pragma once
#include <windows.h>
#include <oleacc.h>

#include <string>

// The accessibility interface's identifier, spelled out: the toolchain's
// uuid library carries a wrong value for it.
extern const IID kIidAccessible;

class CAccessibleSource;

// The object a screen reader gets for the client area of a window whose
// object is a CAccessibleSource. It answers what the source knows and passes
// the rest to the system's own object for the window. It holds only the
// window handle and finds the source again at every call, so a reader that
// keeps it after the window is gone gets an error, never a dangling object.
// Reference counted; it deletes itself at the last Release.
class CAccessibleObject final : public IAccessible {
public:
    // The answer to WM_GETOBJECT for the window's client area (0 for any other
    // object, or when the accessibility library is missing: the caller then
    // passes the message on).
    static LRESULT Answer(HWND hWnd, WPARAM wParam, LPARAM lParam);
    // Tells accessibility clients of an event on the window or one of its
    // children; nothing on a system without the call.
    static void Notify(DWORD dwEvent, HWND hWnd, LONG idChild);

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    // IDispatch: no type information; readers use the interface itself.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pctinfo) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override;
    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** ppdispParent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* pcountChildren) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT varChild, BSTR* pszDescription) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT varChild, BSTR* pszHelp) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* pszHelpFile, VARIANT varChild, long* pidTopic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* pvarChild) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* pvarChildren) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flagsSelect, VARIANT varChild) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight,
                                          VARIANT varChild) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT varChild) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT varChild, BSTR szName) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT varChild, BSTR szValue) override;

private:
    CAccessibleObject(HWND hWnd, IAccessible* pSystem);
    ~CAccessibleObject();

    // The window's source, or null when the window or its object is gone.
    CAccessibleSource* Source() const;
    // The child a VARIANT names: 0 for the window, -1 when it names nothing.
    int ChildOf(const VARIANT& v) const;
    // The source and the child a call names, or the failure to answer with.
    struct Target {
        CAccessibleSource* source;
        int child;
        HRESULT hr;
    };
    Target Resolve(const VARIANT& varChild) const;
    HRESULT Text(bool (CAccessibleSource::*get)(int, std::wstring*), VARIANT varChild, BSTR* pOut,
                 HRESULT (STDMETHODCALLTYPE IAccessible::*system)(VARIANT, BSTR*));
    // The child the source marks (the focused or the selected one), or the
    // system's answer when it marks none.
    HRESULT MarkedChild(int (CAccessibleSource::*get)(), VARIANT* pOut,
                        HRESULT (STDMETHODCALLTYPE IAccessible::*system)(VARIANT*));
    // A text only the window has (its drawn parts have none): the system's answer.
    HRESULT WindowText(VARIANT varChild, BSTR* pOut, HRESULT (STDMETHODCALLTYPE IAccessible::*system)(VARIANT, BSTR*));

    LONG m_nRefs = 1;
    HWND m_hWnd;
    IAccessible* m_pSystem;  // owned reference to the system's object
};
