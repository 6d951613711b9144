#include "framework/AccessibleObject.h"

#include <new>

#include "framework/AccessibleSource.h"

const IID kIidAccessible = {0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

namespace {
// The accessibility library is optional (older systems may lack it): looked up
// once, kept loaded for the objects it hands out.
struct Oleacc {
    HRESULT(WINAPI* createStd)(HWND, LONG, REFIID, void**) = nullptr;
    LRESULT(WINAPI* lresultFromObject)(REFIID, WPARAM, LPUNKNOWN) = nullptr;
    Oleacc()
    {
        if (HMODULE h = ::LoadLibraryA("oleacc.dll")) {
            createStd = reinterpret_cast<decltype(createStd)>(
                reinterpret_cast<void*>(::GetProcAddress(h, "CreateStdAccessibleObject")));
            lresultFromObject = reinterpret_cast<decltype(lresultFromObject)>(
                reinterpret_cast<void*>(::GetProcAddress(h, "LresultFromObject")));
        }
    }
};

const Oleacc& Library()
{
    static const Oleacc library;
    return library;
}

// Passing the length keeps any embedded nulls. The receiver of the BSTR frees it; a null result
// means that memory ran out, which Text reports.
BSTR Copy(const std::wstring& s) { return ::SysAllocStringLen(s.data(), static_cast<UINT>(s.size())); }

// Child numbers, roles and states all travel in this VT_I4 form, which needs no clearing.
VARIANT ChildVariant(int nChild)
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = nChild;
    return v;
}
}  // namespace

// Returns 0 whenever no object can be offered, so that the caller can fall back on the default
// handling. Every early exit leaves no reference behind.
LRESULT CAccessibleObject::Answer(HWND hWnd, WPARAM wParam, LPARAM lParam)
{
    // OBJID_CLIENT is -4. In a 64-bit process it may arrive as 0x00000000FFFFFFFC or
    // sign-extended; cutting it to 32 bits and reading that as signed gives -4 either way.
    if (static_cast<LONG>(static_cast<DWORD>(lParam)) != OBJID_CLIENT)
        return 0;
    const Oleacc& lib = Library();
    if (!lib.createStd || !lib.lresultFromObject)
        return 0;
    IAccessible* pSystem = nullptr;
    if (FAILED(lib.createStd(hWnd, OBJID_CLIENT, kIidAccessible, reinterpret_cast<void**>(&pSystem))) || !pSystem)
        return 0;
    // From here the new object owns pSystem and releases it in its destructor; if the allocation
    // fails, it must be released by hand.
    auto* pObject = new (std::nothrow) CAccessibleObject(hWnd, pSystem);
    if (!pObject) {
        pSystem->Release();
        return 0;
    }
    LRESULT r = lib.lresultFromObject(kIidAccessible, wParam, pObject);
    pObject->Release();  // the result holds its own reference
    // A failure comes back as a negative HRESULT, which must not reach the reader as if it were an
    // object.
    return r > 0 ? r : 0;
}

void CAccessibleObject::Notify(DWORD dwEvent, HWND hWnd, LONG idChild)
{
    using NotifyFn = void(WINAPI*)(DWORD, HWND, LONG, LONG);
    // Looked up once, on the first call; where user32 lacks the function, notifications are
    // silently dropped.
    static const NotifyFn notify = reinterpret_cast<NotifyFn>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("user32.dll"), "NotifyWinEvent")));
    if (notify && hWnd)
        notify(dwEvent, hWnd, OBJID_CLIENT, idChild);
}

CAccessibleObject::CAccessibleObject(HWND hWnd, IAccessible* pSystem) : m_hWnd(hWnd), m_pSystem(pSystem) {}

CAccessibleObject::~CAccessibleObject() { m_pSystem->Release(); }

CAccessibleSource* CAccessibleObject::Source() const
{
    if (!::IsWindow(m_hWnd))
        return nullptr;
    return AccessibleSourceOf(m_hWnd);
}

// Maps a reader's VARIANT to 0 for the control, 1 to the count for a part, or -1 for anything
// else. With 42 parts, 42 passes and 43 gives -1. The control is recognised before the source is
// looked up, so a 0 does not prove that the window still exists.
int CAccessibleObject::ChildOf(const VARIANT& v) const
{
    if (v.vt != VT_I4)
        return -1;
    if (v.lVal == CHILDID_SELF)
        return 0;
    CAccessibleSource* source = Source();
    if (!source || v.lVal < 1 || v.lVal > source->GetAccChildCount())
        return -1;
    return v.lVal;
}

HRESULT CAccessibleObject::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves all three
    // ids.
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, kIidAccessible)) {
        *ppv = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

ULONG CAccessibleObject::AddRef() { return static_cast<ULONG>(::InterlockedIncrement(&m_nRefs)); }

ULONG CAccessibleObject::Release()
{
    // The count is kept in a local because the member no longer exists after the delete.
    LONG n = ::InterlockedDecrement(&m_nRefs);
    if (n == 0)
        delete this;
    return static_cast<ULONG>(n);
}

HRESULT CAccessibleObject::GetTypeInfoCount(UINT* pctinfo)
{
    if (!pctinfo)
        return E_POINTER;
    *pctinfo = 0;
    // Zero means that no type information is offered, in line with the E_NOTIMPL of the other
    // IDispatch methods; clients have to call the IAccessible methods directly.
    return S_OK;
}

HRESULT CAccessibleObject::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo)
{
    if (ppTInfo)
        *ppTInfo = nullptr;
    return E_NOTIMPL;
}

HRESULT CAccessibleObject::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }

HRESULT CAccessibleObject::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
{
    return E_NOTIMPL;
}

HRESULT CAccessibleObject::get_accParent(IDispatch** ppdispParent)
{
    if (!Source())
        return RPC_E_DISCONNECTED;
    return m_pSystem->get_accParent(ppdispParent);
}

HRESULT CAccessibleObject::get_accChildCount(long* pcountChildren)
{
    if (!pcountChildren)
        return E_POINTER;
    CAccessibleSource* source = Source();
    if (!source)
        return RPC_E_DISCONNECTED;
    // A source with no parts reports 0, and the system object then does the counting.
    if (int n = source->GetAccChildCount(); n > 0) {
        *pcountChildren = n;
        return S_OK;
    }
    return m_pSystem->get_accChildCount(pcountChildren);
}

HRESULT CAccessibleObject::get_accChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (!ppdispChild)
        return E_POINTER;
    *ppdispChild = nullptr;
    CAccessibleSource* source = Source();
    if (!source)
        return RPC_E_DISCONNECTED;
    // S_FALSE with a null pointer tells the reader to keep using this object together with the
    // child number. The control itself is not its own child, so 0 is refused like a number out of
    // range.
    if (source->GetAccChildCount() > 0)
        return ChildOf(varChild) > 0 ? S_FALSE : E_INVALIDARG;  // simple children: no objects of their own
    return m_pSystem->get_accChild(varChild, ppdispChild);
}

// Does the checks shared by the methods that need both source and child. When hr is a success,
// source is not null and child is 0 or more, so callers test hr alone. A vanished window is
// checked first, so it is reported as disconnected and not as a bad argument.
CAccessibleObject::Target CAccessibleObject::Resolve(const VARIANT& varChild) const
{
    CAccessibleSource* source = Source();
    if (!source)
        return {nullptr, -1, RPC_E_DISCONNECTED};
    const int child = ChildOf(varChild);
    return {source, child, child < 0 ? E_INVALIDARG : S_OK};
}

// Common path of name, value and default action: the source is asked first, through a member
// pointer that still reaches the derived class's override. If it declines, a part yields S_FALSE
// and the control gets the system object's text.
HRESULT CAccessibleObject::Text(bool (CAccessibleSource::*get)(int, std::wstring*), VARIANT varChild, BSTR* pOut,
                                HRESULT (STDMETHODCALLTYPE IAccessible::*system)(VARIANT, BSTR*))
{
    if (!pOut)
        return E_POINTER;
    *pOut = nullptr;
    const auto [source, child, hr] = Resolve(varChild);
    if (FAILED(hr))
        return hr;
    std::wstring text;
    if ((source->*get)(child, &text)) {
        *pOut = Copy(text);
        return *pOut ? S_OK : E_OUTOFMEMORY;
    }
    if (child > 0)
        return S_FALSE;  // a drawn part without this property
    return (m_pSystem->*system)(varChild, pOut);
}

HRESULT CAccessibleObject::get_accName(VARIANT varChild, BSTR* pszName)
{
    return Text(&CAccessibleSource::GetAccName, varChild, pszName, &IAccessible::get_accName);
}

HRESULT CAccessibleObject::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    return Text(&CAccessibleSource::GetAccValue, varChild, pszValue, &IAccessible::get_accValue);
}

HRESULT CAccessibleObject::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    return Text(&CAccessibleSource::GetAccDefaultAction, varChild, pszDefaultAction,
                &IAccessible::get_accDefaultAction);
}

// For the texts that a source has no method for. The child number is still checked, because the
// system object knows nothing of the drawn parts and must only be asked about the control.
HRESULT CAccessibleObject::WindowText(VARIANT varChild, BSTR* pOut,
                                      HRESULT (STDMETHODCALLTYPE IAccessible::*system)(VARIANT, BSTR*))
{
    if (!pOut)
        return E_POINTER;
    *pOut = nullptr;
    const int child = ChildOf(varChild);
    if (child < 0)
        return Source() ? E_INVALIDARG : RPC_E_DISCONNECTED;
    return child > 0 ? S_FALSE : (m_pSystem->*system)(varChild, pOut);
}

HRESULT CAccessibleObject::get_accDescription(VARIANT varChild, BSTR* pszDescription)
{
    return WindowText(varChild, pszDescription, &IAccessible::get_accDescription);
}

HRESULT CAccessibleObject::get_accHelp(VARIANT varChild, BSTR* pszHelp)
{
    return WindowText(varChild, pszHelp, &IAccessible::get_accHelp);
}

HRESULT CAccessibleObject::get_accHelpTopic(BSTR* pszHelpFile, VARIANT varChild, long* pidTopic)
{
    if (pszHelpFile)
        *pszHelpFile = nullptr;
    if (ChildOf(varChild) != 0)
        return Source() ? S_FALSE : RPC_E_DISCONNECTED;
    return m_pSystem->get_accHelpTopic(pszHelpFile, varChild, pidTopic);
}

HRESULT CAccessibleObject::get_accKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut)
{
    return WindowText(varChild, pszKeyboardShortcut, &IAccessible::get_accKeyboardShortcut);
}

HRESULT CAccessibleObject::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (!pvarRole)
        return E_POINTER;
    ::VariantInit(pvarRole);
    const auto [source, child, hr] = Resolve(varChild);
    if (FAILED(hr))
        return hr;
    long role = 0;
    // The source's role wins; if it gives none, only the control can take the system's role.
    if (source->GetAccRole(child, &role)) {
        *pvarRole = ChildVariant(role);
        return S_OK;
    }
    return child > 0 ? S_FALSE : m_pSystem->get_accRole(varChild, pvarRole);
}

HRESULT CAccessibleObject::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (!pvarState)
        return E_POINTER;
    ::VariantInit(pvarState);
    const auto [source, child, hr] = Resolve(varChild);
    if (FAILED(hr))
        return hr;
    long state = 0;
    // For the control, the source receives the system's state bits and can add to them, as a link
    // does with STATE_SYSTEM_LINKED. For a part it starts from 0, and so it also does when the
    // system gives no VT_I4 state.
    if (child == 0) {
        VARIANT system;
        ::VariantInit(&system);
        if (SUCCEEDED(m_pSystem->get_accState(varChild, &system)) && system.vt == VT_I4)
            state = system.lVal;
        ::VariantClear(&system);
    }
    *pvarState = ChildVariant(source->GetAccState(child, state));
    return S_OK;
}

// Shared by focus and selection. A negative number from the source means that it has no answer and
// the system object decides; 0 names the control itself, a higher number one of its parts.
HRESULT CAccessibleObject::MarkedChild(int (CAccessibleSource::*get)(), VARIANT* pOut,
                                       HRESULT (STDMETHODCALLTYPE IAccessible::*system)(VARIANT*))
{
    if (!pOut)
        return E_POINTER;
    ::VariantInit(pOut);
    CAccessibleSource* source = Source();
    if (!source)
        return RPC_E_DISCONNECTED;
    int child = (source->*get)();
    if (child < 0)
        return (m_pSystem->*system)(pOut);
    *pOut = ChildVariant(child);
    return S_OK;
}

HRESULT CAccessibleObject::get_accFocus(VARIANT* pvarChild)
{
    return MarkedChild(&CAccessibleSource::GetAccFocus, pvarChild, &IAccessible::get_accFocus);
}

HRESULT CAccessibleObject::get_accSelection(VARIANT* pvarChildren)
{
    return MarkedChild(&CAccessibleSource::GetAccSelection, pvarChildren, &IAccessible::get_accSelection);
}

HRESULT CAccessibleObject::accSelect(long flagsSelect, VARIANT varChild)
{
    // Selecting or focusing through this interface works for the control as a whole; a part is
    // answered with DISP_E_MEMBERNOTFOUND.
    if (ChildOf(varChild) != 0)
        return Source() ? DISP_E_MEMBERNOTFOUND : RPC_E_DISCONNECTED;
    return m_pSystem->accSelect(flagsSelect, varChild);
}

HRESULT CAccessibleObject::accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild)
{
    if (!pxLeft || !pyTop || !pcxWidth || !pcyHeight)
        return E_POINTER;
    const auto [source, child, hr] = Resolve(varChild);
    if (FAILED(hr))
        return hr;
    RECT rc;
    // The source fills in screen edges, while the interface wants a corner and a size: edges 10,
    // 20, 110, 45 become left 10, top 20, width 100, height 25.
    if (source->GetAccLocation(child, &rc)) {
        *pxLeft = rc.left;
        *pyTop = rc.top;
        *pcxWidth = rc.right - rc.left;
        *pcyHeight = rc.bottom - rc.top;
        return S_OK;
    }
    if (child > 0)
        return S_FALSE;
    return m_pSystem->accLocation(pxLeft, pyTop, pcxWidth, pcyHeight, varChild);
}

HRESULT CAccessibleObject::accNavigate(long navDir, VARIANT varStart, VARIANT* pvarEndUpAt)
{
    if (!pvarEndUpAt)
        return E_POINTER;
    ::VariantInit(pvarEndUpAt);
    CAccessibleSource* source = Source();
    if (!source)
        return RPC_E_DISCONNECTED;
    const int count = source->GetAccChildCount();
    const int start = ChildOf(varStart);
    if (start < 0)
        return E_INVALIDARG;
    // Without parts every move is the system object's business. So are moves from the control to
    // its neighbours; only stepping down to its first or last child is answered here.
    if (count == 0 || (start == 0 && navDir != NAVDIR_FIRSTCHILD && navDir != NAVDIR_LASTCHILD))
        return m_pSystem->accNavigate(navDir, varStart, pvarEndUpAt);
    // 0 stands for no destination, since no move handled here ends on the control. With 42 parts,
    // the last child of the control is 42, NEXT from 41 gives 42, and NEXT from 42 or PREVIOUS
    // from 1 stays 0 and ends as S_FALSE. Parts have no children, so first and last child from a
    // part give 0 too.
    int to = 0;
    switch (navDir) {
        case NAVDIR_FIRSTCHILD: to = start == 0 ? 1 : 0; break;
        case NAVDIR_LASTCHILD: to = start == 0 ? count : 0; break;
        case NAVDIR_NEXT: to = start < count ? start + 1 : 0; break;
        case NAVDIR_PREVIOUS: to = start > 1 ? start - 1 : 0; break;
        default: return DISP_E_MEMBERNOTFOUND;  // the boxes' geometry is in their locations
    }
    if (to == 0)
        return S_FALSE;
    *pvarEndUpAt = ChildVariant(to);
    return S_OK;
}

HRESULT CAccessibleObject::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (!pvarChild)
        return E_POINTER;
    ::VariantInit(pvarChild);
    CAccessibleSource* source = Source();
    if (!source)
        return RPC_E_DISCONNECTED;
    const POINT pt{xLeft, yTop};
    // The first part in child order that contains the point wins. PtInRect leaves out the right
    // and bottom edges, so two boxes that share an edge do not both claim it. A part without a
    // location is passed over, and a point on no part goes to the system object.
    for (int child = 1, count = source->GetAccChildCount(); child <= count; ++child) {
        RECT rc;
        if (source->GetAccLocation(child, &rc) && ::PtInRect(&rc, pt)) {
            *pvarChild = ChildVariant(child);
            return S_OK;
        }
    }
    return m_pSystem->accHitTest(xLeft, yTop, pvarChild);
}

HRESULT CAccessibleObject::accDoDefaultAction(VARIANT varChild)
{
    const auto [source, child, hr] = Resolve(varChild);
    if (FAILED(hr))
        return hr;
    // The source may carry out the action for the control or for a part. If it declines, only the
    // control has the system's default action to fall back on.
    if (source->DoAccDefaultAction(child))
        return S_OK;
    return child > 0 ? DISP_E_MEMBERNOTFOUND : m_pSystem->accDoDefaultAction(varChild);
}

// Readers cannot change a name or value through this object.
HRESULT CAccessibleObject::put_accName(VARIANT, BSTR) { return E_NOTIMPL; }

HRESULT CAccessibleObject::put_accValue(VARIANT, BSTR) { return E_NOTIMPL; }
