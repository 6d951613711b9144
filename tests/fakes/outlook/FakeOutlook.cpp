/*
 * Plays a running Outlook for a client that drives it by late-bound automation. Start maps the
 * ProgID and puts a CApplication in the running object table; from there a client walks
 * GetNamespace, GetDefaultFolder, Items, Restrict and GetNext, receiving new objects whose first
 * reference is the caller's. The objects refer back to their CFakeOutlook, where the log, the
 * calendar, the failure switches and the sinks live, so none may be used after it is destroyed.
 * Events run the other way: Advise stores a sink in the owner and Fire invokes the stored ones.
 */
#include "FakeOutlook.h"

#include <oleauto.h>
#include <olectl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <functional>
#include <map>
#include <memory>

namespace fake_outlook {

// {5A1E0C7B-3D2F-4A6B-9C1D-7E8F90A1B2C3}: the double's own class.
const CLSID CFakeOutlook::kClsid = {0x5A1E0C7B, 0x3D2F, 0x4A6B, {0x9C, 0x1D, 0x7E, 0x8F, 0x90, 0xA1, 0xB2, 0xC3}};

namespace {
// The ids differ in their first field alone: 0x00063001 gives
// {00063001-0000-0000-C000-000000000046}.
constexpr GUID Ol(unsigned long first) { return {first, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}}; }
const GUID kApplication = Ol(0x00063001), kNameSpace = Ol(0x00063002), kFolder = Ol(0x00063006),
           kItems = Ol(0x00063041), kAppointment = Ol(0x00063033), kMail = Ol(0x00063034), kTask = Ol(0x00063035),
           kContact = Ol(0x00063021), kEvents = Ol(0x0006304E);
const char kProgIdKey[] = "Outlook.Application";

// Shared by all CFakeOutlook instances in the process. This and the reference counts are plain
// integers, so the objects must be created, used and released on one thread.
int s_nLive = 0;

// Keeps the log ASCII: each wchar_t from 128 up becomes one question mark, so "Grün" is recorded
// as "Gr?n".
std::string Narrow(const std::wstring& w)
{
    std::string s;
    for (wchar_t c : w)
        s += c < 128 ? static_cast<char>(c) : '?';
    return s;
}

// A null result keeps a query out of the log, so asking for IUnknown or IDispatch leaves no QI
// line.
const char* IidName(REFIID iid)
{
    static const std::pair<GUID, const char*> names[] = {{kApplication, "_Application"},
                                                         {kNameSpace, "_NameSpace"},
                                                         {kFolder, "MAPIFolder"},
                                                         {kItems, "_Items"},
                                                         {kAppointment, "_AppointmentItem"},
                                                         {kMail, "_MailItem"},
                                                         {kTask, "_TaskItem"},
                                                         {kContact, "_ContactItem"},
                                                         {IID_IConnectionPointContainer, "IConnectionPointContainer"}};
    for (const auto& n : names)
        if (IsEqualIID(iid, n.first))
            return n.second;
    return nullptr;
}

// The variant owns the new BSTR. An old value in v is not freed, so v must come in empty.
void SetText(VARIANT* v, const std::wstring& text)
{
    V_VT(v) = VT_BSTR;
    V_BSTR(v) = ::SysAllocString(text.c_str());
}

// A null p is allowed and gives VT_DISPATCH without an object, which GetNext uses as its end mark.
void SetObject(VARIANT* v, IDispatch* p)  // takes over the reference
{
    V_VT(v) = VT_DISPATCH;
    V_DISPATCH(v) = p;
}

// The text of the only argument, or false.
bool TextArg(DISPPARAMS* p, std::wstring& text)
{
    if (!p || p->cArgs != 1 || V_VT(&p->rgvarg[0]) != VT_BSTR)
        return false;
    // A null BSTR counts as an empty string by convention, and a wstring must not be assigned a
    // null pointer.
    text = V_BSTR(&p->rgvarg[0]) ? V_BSTR(&p->rgvarg[0]) : L"";
    return true;
}

// Automation reports a member's own failure as DISP_E_EXCEPTION with the details in info, whose
// strings the caller must free. Without info the code alone comes back.
HRESULT Raise(EXCEPINFO* info, const wchar_t* what)
{
    if (info) {
        *info = EXCEPINFO{};
        info->bstrSource = ::SysAllocString(L"Fake Outlook");
        info->bstrDescription = ::SysAllocString(what);
        info->scode = E_FAIL;
    }
    return DISP_E_EXCEPTION;
}

// One automation object of the double: named members, the interfaces it
// answers, and a record of what it was asked.
class CObject : public IDispatch {
public:
    using Member = std::function<HRESULT(WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* info)>;

    CObject(CFakeOutlook& owner, std::vector<GUID> iids) : m_owner(owner), m_iids(std::move(iids)) { ++s_nLive; }
    virtual ~CObject() { --s_nLive; }

    // Hands out the same IDispatch pointer for any interface in m_iids, so a client holding an
    // _Items pointer must still go through GetIDsOfNames and Invoke.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        bool known = IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
                     std::any_of(m_iids.begin(), m_iids.end(), [&](const GUID& g) { return IsEqualIID(g, iid); });
        // Logged before a refusal is final: CApplication::QueryMore may still accept the interface
        // and then rewrites this entry.
        if (const char* name = IidName(iid))
            m_owner.m_log.push_back(std::string("QI ") + name + (known ? "" : " refused"));
        if (!known)
            return QueryMore(iid, ppv);
        *ppv = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++m_nRefs); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count is copied because m_nRefs no longer exists once the object has deleted itself.
        LONG n = --m_nRefs;
        if (n == 0)
            delete this;
        return static_cast<ULONG>(n);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override
    {
        if (n)
            *n = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    // Takes one name per call, ignoring case. The id is 100 plus the member's place in m_names:
    // the first Add gets 100, the second 101. Invoke subtracts the 100 again.
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override
    {
        if (m_bBroken || count != 1 || !names || !ids)
            return E_FAIL;
        for (size_t i = 0; i < m_names.size(); ++i)
            if (_wcsicmp(m_names[i].c_str(), names[0]) == 0) {
                ids[0] = static_cast<DISPID>(100 + i);
                return S_OK;
            }
        ids[0] = DISPID_UNKNOWN;
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* info, UINT*) override
    {
        size_t i = static_cast<size_t>(id - 100);
        if (m_bBroken || id < 100 || i >= m_names.size())
            return m_bBroken ? RPC_E_DISCONNECTED : DISP_E_MEMBERNOTFOUND;
        // Applies to whichever object has a member of that name. With "Subject" the name lookup
        // still succeeds, but the call logs "Subject failed" and raises.
        if (!m_owner.m_failing.empty() && _wcsicmp(m_owner.m_failing.c_str(), m_names[i].c_str()) == 0) {
            m_owner.m_log.push_back(Narrow(m_names[i]) + " failed");
            return Raise(info, L"failing on purpose");
        }
        // A member that writes no value thereby returns VT_EMPTY; an item without a subject and
        // GetDefaultFolder without a calendar rely on this.
        if (result)
            ::VariantInit(result);
        return m_members[i](flags, params, result, info);
    }

protected:
    // Lets a derived class answer an interface that needs a pointer other than the IDispatch one.
    // *ppv is already null here.
    virtual HRESULT QueryMore(REFIID, void**) { return E_NOINTERFACE; }
    // Keeps m_names and m_members parallel, as one index serves both. The constructors do the
    // adding, so an id once looked up stays valid for the object's life.
    void Add(const wchar_t* name, Member member)
    {
        m_names.push_back(name);
        m_members.push_back(std::move(member));
    }
    void Log(const std::string& line) { m_owner.m_log.push_back(line); }

    CFakeOutlook& m_owner;
    std::vector<GUID> m_iids;
    bool m_bBroken = false;
    // Starts at 1: new gives its caller the first reference, so SetObject can pass it on without
    // AddRef.
    LONG m_nRefs = 1;

private:
    std::vector<std::wstring> m_names;
    std::vector<Member> m_members;
};

// Works on its own copy of the entry. The kind decides which members exist: a Task has Subject and
// DueDate, an Appointment has Subject, Start and AllDayEvent.
class CItem : public CObject {
public:
    CItem(CFakeOutlook& owner, const Entry& e) : CObject(owner, {IidOf(e.kind)}), m_entry(e)
    {
        m_bBroken = e.breaks == Breaks::Everything;
        Add(L"Subject", [this](WORD flags, DISPPARAMS*, VARIANT* r, EXCEPINFO*) {
            if (!(flags & DISPATCH_PROPERTYGET))
                return DISP_E_MEMBERNOTFOUND;
            Log("Subject");
            if (m_entry.hasSubject)
                SetText(r, m_entry.subject);
            return S_OK;
        });
        // All three names are served from the entry's when; asking a Mail for Start ends in
        // DISP_E_UNKNOWNNAME.
        const wchar_t* date = m_entry.kind == Kind::Task   ? L"DueDate"
                              : m_entry.kind == Kind::Mail ? L"ReminderTime"
                                                           : L"Start";
        Add(date, [this, date](WORD flags, DISPPARAMS*, VARIANT* r, EXCEPINFO* info) {
            if (!(flags & DISPATCH_PROPERTYGET))
                return DISP_E_MEMBERNOTFOUND;
            Log(Narrow(date));
            // The read is logged before it fails, and Subject still works, so the client loses the
            // item halfway through.
            if (m_entry.breaks == Breaks::AtDate)
                return Raise(info, L"the item went away");
            V_VT(r) = VT_DATE;
            V_DATE(r) = m_entry.when;
            return S_OK;
        });
        if (m_entry.kind == Kind::Appointment)
            Add(L"AllDayEvent", [this](WORD flags, DISPPARAMS*, VARIANT* r, EXCEPINFO*) {
                if (!(flags & DISPATCH_PROPERTYGET))
                    return DISP_E_MEMBERNOTFOUND;
                Log("AllDayEvent");
                V_VT(r) = VT_BOOL;
                V_BOOL(r) = m_entry.allDay ? VARIANT_TRUE : VARIANT_FALSE;
                return S_OK;
            });
    }
    static GUID IidOf(Kind k)
    {
        switch (k) {
            case Kind::Appointment: return kAppointment;
            case Kind::Task: return kTask;
            case Kind::Mail: return kMail;
            case Kind::Contact: return kContact;
        }
        return kContact;
    }

private:
    Entry m_entry;
};

// A two-digit year as the user's calendar settings read it.
int FullYear(int yy)
{
    DWORD max = 0;
    // CAL_RETURN_NUMBER writes a number to max and requires the null buffer of size 0. A failure
    // or a value below 100 falls back to 2029.
    if (!::GetCalendarInfoW(LOCALE_USER_DEFAULT, CAL_GREGORIAN, CAL_ITWODIGITYEARMAX | CAL_RETURN_NUMBER, nullptr, 0,
                            &max) ||
        max < 100)
        max = 2029;
    // With max 2029 the century is 2000: 29 gives 2029, while 30 gives 2030, which is past max and
    // becomes 1930.
    int year = static_cast<int>(max) / 100 * 100 + yy;
    return year > static_cast<int>(max) ? year - 100 : year;
}

// Reads a date at p as Outlook reads the dates of a restriction: in the
// user's regional short-date format (numeric days, months and years, the
// separators and quoted texts as the pattern has them), then a blank and
// the time as hours and minutes.
bool ParseDateTime(const wchar_t*& p, double& when)
{
    wchar_t pattern[80] = L"";
    if (!::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, pattern, 80))
        return false;
    int day = -1, month = -1, year = -1;
    // f walks the pattern and p the text in step. With M/d/yyyy and "5/3/2024 0:00", M takes 5,
    // the slash must match, d takes 3, the slash matches again, yyyy takes 2024, and p stops at
    // the blank before the time.
    for (const wchar_t* f = pattern; *f;) {
        if (*f == L'\'') {
            for (++f; *f && *f != L'\''; ++f, ++p)
                if (*p != *f)
                    return false;
            if (*f)
                ++f;
            continue;
        }
        wchar_t c = *f;
        size_t n = 0;
        while (f[n] == c)
            ++n;
        f += n;
        if (c != L'd' && c != L'M' && c != L'y') {
            for (size_t i = 0; i < n; ++i, ++p)
                if (*p != c)
                    return false;
            continue;
        }
        if (n > 2 && c != L'y')
            return false;  // day and month names: not in this double's short dates
        int digits = 0, value = 0;
        // The run's length does not bind the text: d and dd both take one or two digits, and a
        // year takes up to four.
        for (int most = c == L'y' ? 4 : 2; digits < most && std::iswdigit(*p); ++digits, ++p)
            value = value * 10 + (*p - L'0');
        if (digits == 0)
            return false;
        (c == L'd' ? day : c == L'M' ? month : year) = c == L'y' && digits <= 2 ? FullYear(value) : value;
    }
    int hour = -1, minute = -1, used = 0;
    // %n is not counted in the result, so 2 means that hour and minute were both read. A pattern
    // without a day, month or year leaves that value at -1, which the range checks refuse.
    if (std::swscanf(p, L" %d:%2d%n", &hour, &minute, &used) != 2 || day < 1 || day > 31 || month < 1 || month > 12 ||
        year < 100 || hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return false;
    p += used;
    when = Date(year, month, day, hour, minute);
    // Date gives 0 when the conversion fails. Midnight of 30 December 1899 has the same value and
    // is refused too.
    return when != 0;
}

bool Skip(const wchar_t*& p, const wchar_t* text)
{
    size_t n = std::wcslen(text);
    if (std::wcsncmp(p, text, n) != 0)
        return false;
    p += n;
    return true;
}

// Parses "[Start] >= '<date> 0:00' and [Start] < '<date> 0:00'".
bool ParseFilter(const std::wstring& filter, double& from, double& to)
{
    const wchar_t* p = filter.c_str();
    // Each reader starts where the one before it stopped, and the first mismatch ends the chain.
    // from and to may then be unset, so the result must be checked before they are used. The last
    // test refuses trailing text.
    return Skip(p, L"[Start] >= '") && ParseDateTime(p, from) && Skip(p, L"' and [Start] < '") &&
           ParseDateTime(p, to) && Skip(p, L"'") && *p == L'\0';
}

// Sorting, the recurrence flag and the GetNext position belong to one collection. A client must
// set them on the same object it calls Restrict on; fetching Items again starts afresh.
class CItems : public CObject {
public:
    CItems(CFakeOutlook& owner, std::vector<Entry> entries) : CObject(owner, {kItems}), m_entries(std::move(entries))
    {
        Add(L"Sort", [this](WORD flags, DISPPARAMS* p, VARIANT*, EXCEPINFO* info) {
            std::wstring key;
            if (!(flags & DISPATCH_METHOD) || !TextArg(p, key))
                return DISP_E_BADPARAMCOUNT;
            Log("Sort(" + Narrow(key) + ")");
            if (key != L"[Start]")
                return Raise(info, L"unknown property");
            // Entries with equal times keep the order they had.
            std::stable_sort(m_entries.begin(), m_entries.end(),
                             [](const Entry& a, const Entry& b) { return a.when < b.when; });
            return S_OK;
        });
        Add(L"IncludeRecurrences", [this](WORD flags, DISPPARAMS* p, VARIANT* r, EXCEPINFO*) {
            if (flags & DISPATCH_PROPERTYPUT) {
                // A property put passes its value as an argument named DISPID_PROPERTYPUT; a call
                // without that name is refused.
                if (!p || p->cArgs != 1 || p->cNamedArgs != 1 || p->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT ||
                    V_VT(&p->rgvarg[0]) != VT_BOOL)
                    return DISP_E_TYPEMISMATCH;
                // VARIANT_TRUE is -1, so switching on logs "IncludeRecurrences=-1". A plain 1 is
                // logged as 1 and leaves the flag off.
                m_bRecurrences = V_BOOL(&p->rgvarg[0]) == VARIANT_TRUE;
                Log("IncludeRecurrences=" + std::to_string(V_BOOL(&p->rgvarg[0])));
                return S_OK;
            }
            V_VT(r) = VT_BOOL;
            V_BOOL(r) = m_bRecurrences ? VARIANT_TRUE : VARIANT_FALSE;
            return S_OK;
        });
        Add(L"Restrict", [this](WORD flags, DISPPARAMS* p, VARIANT* r, EXCEPINFO* info) {
            std::wstring filter;
            if (!(flags & DISPATCH_METHOD) || !TextArg(p, filter))
                return DISP_E_BADPARAMCOUNT;
            Log("Restrict(" + Narrow(filter) + ")");
            double from, to;
            if (!ParseFilter(filter, from, to))
                return Raise(info, L"cannot parse the condition");
            std::vector<Entry> found;
            for (const Entry& e : m_entries) {
                // The shifted date goes into a copy, so m_entries keeps the original for a later
                // Restrict.
                Entry hit = e;
                if (e.yearly && m_bRecurrences) {
                    // This year's occurrence of the date, at the same time of day.
                    SYSTEMTIME st{}, day{};
                    ::VariantTimeToSystemTime(e.when, &st);
                    ::VariantTimeToSystemTime(from, &day);
                    // The year comes from the filter's lower bound, not the clock: an entry of 3
                    // May 2010 with a bound of 1 May 2024 becomes 3 May 2024.
                    hit.when = Date(day.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute);
                }
                // Half open: an entry exactly at from is taken and one at to is not, so adjoining
                // ranges share no entry.
                if (hit.when >= from && hit.when < to)
                    found.push_back(hit);
            }
            // The matches keep the order of m_entries, so an earlier Sort carries over. No match
            // gives an empty collection, not an error.
            SetObject(r, new CItems(m_owner, std::move(found)));
            return S_OK;
        });
        Add(L"GetNext", [this](WORD flags, DISPPARAMS* p, VARIANT* r, EXCEPINFO*) {
            if (!(flags & DISPATCH_METHOD) || (p && p->cArgs != 0))
                return DISP_E_BADPARAMCOUNT;
            Log("GetNext");
            // The end is S_OK with a null object, and further calls repeat it.
            if (m_nNext < m_entries.size())
                SetObject(r, new CItem(m_owner, m_entries[m_nNext++]));
            else
                SetObject(r, nullptr);
            return S_OK;
        });
    }

private:
    std::vector<Entry> m_entries;
    bool m_bRecurrences = false;
    size_t m_nNext = 0;
};

class CFolder : public CObject {
public:
    explicit CFolder(CFakeOutlook& owner) : CObject(owner, {kFolder})
    {
        Add(L"Items", [this](WORD flags, DISPPARAMS*, VARIANT* r, EXCEPINFO*) {
            if (!(flags & DISPATCH_PROPERTYGET))
                return DISP_E_MEMBERNOTFOUND;
            Log("Items");
            // Copies the calendar at this moment; entries the test adds later appear in the next
            // Items, not in this one.
            SetObject(r, new CItems(m_owner, m_owner.m_calendar));
            return S_OK;
        });
    }
};

class CNameSpace : public CObject {
public:
    explicit CNameSpace(CFakeOutlook& owner) : CObject(owner, {kNameSpace})
    {
        Add(L"GetDefaultFolder", [this](WORD flags, DISPPARAMS* p, VARIANT* r, EXCEPINFO* info) {
            if (!(flags & DISPATCH_METHOD) || !p || p->cArgs != 1)
                return DISP_E_BADPARAMCOUNT;
            VARIANT n;
            ::VariantInit(&n);
            // Accepts the number in other variant types too, such as VT_I2. n ends up as a VT_I4
            // and needs no clearing.
            if (FAILED(::VariantChangeType(&n, &p->rgvarg[0], 0, VT_I4)))
                return DISP_E_TYPEMISMATCH;
            Log("GetDefaultFolder(" + std::to_string(V_I4(&n)) + ")");
            if (V_I4(&n) != 9)
                return Raise(info, L"not a calendar");
            // Without a calendar the call still succeeds and r stays VT_EMPTY, unlike the
            // exception for a wrong folder number.
            if (!m_owner.m_bNoCalendar)
                SetObject(r, new CFolder(m_owner));
            return S_OK;
        });
    }
};

// Holds no connection state: sinks and cookies live in the owner. FindConnectionPoint makes a new
// object per call, and a cookie from one can be given back through another.
class CConnectionPoint : public IConnectionPoint {
public:
    explicit CConnectionPoint(CFakeOutlook& owner) : m_owner(owner) { ++s_nLive; }
    virtual ~CConnectionPoint() { --s_nLive; }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IConnectionPoint)) {
            *ppv = static_cast<IConnectionPoint*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++m_nRefs); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        LONG n = --m_nRefs;
        if (n == 0)
            delete this;
        return static_cast<ULONG>(n);
    }
    HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override
    {
        *iid = kEvents;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override
    {
        // Logged first, so that refused attempts show as well.
        m_owner.m_log.push_back("Advise");
        if (!sink || !cookie)
            return E_POINTER;
        *cookie = 0;
        if (FAILED(m_owner.m_hrAdvise))
            return m_owner.m_hrAdvise;
        // m_sinks keeps the reference this query returns, until Unadvise or ReleaseSinks gives it
        // back. Cookies start at 1, so the 0 set above means no connection.
        IDispatch* events = nullptr;
        if (FAILED(sink->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&events))) || !events)
            return CONNECT_E_CANNOTCONNECT;
        *cookie = m_owner.m_nNextCookie++;
        m_owner.m_sinks.push_back(events);
        m_owner.m_cookies.push_back(*cookie);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override
    {
        m_owner.m_log.push_back("Unadvise(" + std::to_string(cookie) + ")");
        auto it = std::find(m_owner.m_cookies.begin(), m_owner.m_cookies.end(), cookie);
        if (it == m_owner.m_cookies.end())
            return CONNECT_E_NOCONNECTION;
        // Sink and cookie both stay, so events still arrive and a second Unadvise with the same
        // cookie succeeds too.
        if (m_owner.m_bKeepSinks)
            return S_OK;
        size_t i = static_cast<size_t>(it - m_owner.m_cookies.begin());
        // m_sinks and m_cookies are parallel, so both lose index i. Release comes last because it
        // may destroy the sink, which the lists must no longer hold by then.
        IDispatch* sink = m_owner.m_sinks[i];
        m_owner.m_sinks.erase(m_owner.m_sinks.begin() + static_cast<std::ptrdiff_t>(i));
        m_owner.m_cookies.erase(it);
        sink->Release();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }

private:
    CFakeOutlook& m_owner;
    LONG m_nRefs = 1;
};

// Both COM bases bring their own IUnknown methods. The overrides send them to CObject, so a client
// sees one reference count and one identity whichever pointer it holds.
class CApplication : public CObject, public IConnectionPointContainer {
public:
    explicit CApplication(CFakeOutlook& owner) : CObject(owner, {kApplication})
    {
        Add(L"GetNamespace", [this](WORD flags, DISPPARAMS* p, VARIANT* r, EXCEPINFO* info) {
            std::wstring type;
            if (!(flags & DISPATCH_METHOD) || !TextArg(p, type))
                return DISP_E_BADPARAMCOUNT;
            Log("GetNamespace(" + Narrow(type) + ")");
            if (type != L"MAPI")
                return Raise(info, L"unknown namespace");
            SetObject(r, new CNameSpace(m_owner));
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** ppv) override
    {
        return CObject::QueryInterface(iid, ppv);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return CObject::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return CObject::Release(); }
    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** pp) override
    {
        const char* name = IsEqualIID(iid, kEvents) ? "ApplicationEvents" : "other";
        Log(std::string("FindConnectionPoint(") + name + ")");
        if (!pp)
            return E_POINTER;
        *pp = nullptr;
        // Comes before the interface check, so the preset failure applies to any iid.
        if (FAILED(m_owner.m_hrFind))
            return m_owner.m_hrFind;
        if (!IsEqualIID(iid, kEvents))
            return CONNECT_E_NOCONNECTION;
        *pp = new CConnectionPoint(m_owner);
        return S_OK;
    }
    LONG Refs() const { return m_nRefs; }

protected:
    HRESULT QueryMore(REFIID iid, void** ppv) override
    {
        // This interface is kept out of m_iids because it needs the pointer of the second base,
        // not the IDispatch one.
        if (IsEqualIID(iid, IID_IConnectionPointContainer) && m_owner.m_bContainer) {
            *ppv = static_cast<IConnectionPointContainer*>(this);
            AddRef();
            // CObject::QueryInterface has just logged this query as refused, and nothing logs in
            // between, so back() is that line.
            m_owner.m_log.back() = "QI IConnectionPointContainer";
            return S_OK;
        }
        return E_NOINTERFACE;
    }
};
}  // namespace

// Counts days from 30 December 1899 with the time as a fraction: 1 January 1900 at 12:00 gives
// 2.5. A failed conversion gives 0.
double Date(int year, int month, int day, int hour, int minute)
{
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(year);
    st.wMonth = static_cast<WORD>(month);
    st.wDay = static_cast<WORD>(day);
    st.wHour = static_cast<WORD>(hour);
    st.wMinute = static_cast<WORD>(minute);
    double v = 0;
    ::SystemTimeToVariantTime(&st, &v);
    return v;
}

CFakeOutlook::CFakeOutlook() : m_pApp(new CApplication(*this)) {}

CFakeOutlook::~CFakeOutlook()
{
    Stop();
    ReleaseSinks();
    m_pApp->Release();
}

bool CFakeOutlook::Start()
{
    wchar_t wide[64];
    ::StringFromGUID2(kClsid, wide, 64);
    char clsid[64];
    std::snprintf(clsid, sizeof clsid, "%ls", wide);
    HKEY key = nullptr;
    // The default value of the CLSID subkey leads a client from the ProgID to kClsid, and with
    // that to the table entry.
    if (::RegCreateKeyExA(HKEY_CLASSES_ROOT, (std::string(kProgIdKey) + "\\CLSID").c_str(), 0, nullptr, 0, KEY_WRITE,
                          nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    ::RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(clsid),
                     static_cast<DWORD>(std::strlen(clsid) + 1));
    ::RegCloseKey(key);
    // Set before registering, so that Stop removes the key even when Start returns false.
    m_bMapped = true;
    // The table's service may still be starting in a fresh prefix.
    HRESULT hr = E_FAIL;
    // Up to 50 tries with pauses of 100 ms, about five seconds in all.
    for (int i = 0; i < 50 && FAILED(hr); ++i) {
        // ACTIVEOBJECT_STRONG makes the table hold its own reference until Stop revokes the entry.
        hr = ::RegisterActiveObject(m_pApp, kClsid, ACTIVEOBJECT_STRONG, &m_dwRegister);
        if (FAILED(hr))
            ::Sleep(100);
    }
    if (FAILED(hr))
        m_dwRegister = 0;
    // Measured, not assumed: with 3 references after registering, one is the double's and 2 are
    // the table's. A client already holding the application would be counted in, so Start must
    // come before clients.
    m_nTableRefs = static_cast<CApplication*>(m_pApp)->Refs() - 1;
    // Registering may itself query the object; clearing makes the log begin with the client's
    // calls.
    m_log.clear();
    return SUCCEEDED(hr);
}

// Undoes just what Start achieved and resets it, so a second call changes nothing. The sinks stay
// and can still be fired at.
void CFakeOutlook::Stop()
{
    if (m_dwRegister)
        ::RevokeActiveObject(m_dwRegister, nullptr);
    m_dwRegister = 0;
    m_nTableRefs = 0;
    if (m_bMapped)
        ::RegDeleteTreeA(HKEY_CLASSES_ROOT, kProgIdKey);
    m_bMapped = false;
}

std::vector<HRESULT> CFakeOutlook::Fire(DISPID id, DISPPARAMS* params)
{
    // The loop walks a copy because a handler may call Advise or Unadvise, which change m_sinks. A
    // sink added meanwhile gets the next event.
    std::vector<IDispatch*> sinks = m_sinks;
    std::vector<HRESULT> results;
    for (IDispatch* sink : sinks) {
        // Keeps the sink alive through its own Invoke, even if the handler unadvises itself.
        sink->AddRef();
        results.push_back(
            sink->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, params, nullptr, nullptr, nullptr));
        sink->Release();
    }
    return results;
}

std::vector<HRESULT> CFakeOutlook::FireNewMail()
{
    DISPPARAMS none{};
    return Fire(0xF003, &none);
}

std::vector<HRESULT> CFakeOutlook::FireReminder(const Entry& item)
{
    VARIANT arg;
    ::VariantInit(&arg);
    V_VT(&arg) = VT_DISPATCH;
    // The variant takes the item's first reference and VariantClear drops it after the last sink,
    // so a sink that keeps the item needs its own AddRef.
    V_DISPATCH(&arg) = new CItem(*this, item);
    DISPPARAMS params{&arg, nullptr, 1, 0};
    std::vector<HRESULT> results = Fire(0xF004, &params);
    ::VariantClear(&arg);
    return results;
}

std::vector<ULONG> CFakeOutlook::ReleaseSinks()
{
    std::vector<ULONG> counts;
    std::vector<IDispatch*> sinks;
    // Emptied before the releases, so that code run by a sink's Release finds no connections left.
    sinks.swap(m_sinks);
    m_cookies.clear();
    for (IDispatch* sink : sinks)
        counts.push_back(sink->Release());
    return counts;
}

int CFakeOutlook::LiveObjects() { return s_nLive; }

// With 4 references and an m_nTableRefs of 2, taking off the double's own leaves 1 held by a
// client.
long CFakeOutlook::ForeignAppRefs() const { return static_cast<CApplication*>(m_pApp)->Refs() - 1 - m_nTableRefs; }

}  // namespace fake_outlook
