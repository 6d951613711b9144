// What a screen reader finds in the controls we draw ourselves, asked through
// the system's accessibility calls (AccessibleObjectFromWindow,
// AccessibleChildren, a win-event hook), and how they draw under a
// high-contrast scheme.
#include <windows.h>
#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "controls/LinkLabel.h"
#include "framework/AccessibleObject.h"
#include "support/Canvas.h"
#include "support/ChildProcess.h"
#include "support/Fakes.h"

namespace {

// An owned interface pointer of the tests.
template <class T>
class Ref {
public:
    Ref() = default;
    // Copying is ruled out because two copies would each release the one reference they share.
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    ~Ref()
    {
        // A failed query leaves p null, so a Ref that was never filled is destroyed without a
        // call.
        if (p)
            p->Release();
    }
    T* operator->() const { return p; }
    // The pointer already held is not released here, so hand out() only an empty Ref. The tests
    // declare a new one for each object they fetch, also inside loops.
    T** out() { return &p; }
    T* p = nullptr;
};

// Fills the caller's Ref with the client-area object of a window and returns the same Ref, so a
// test can write ASSERT_TRUE(AccessibleOf(h, acc).p) in one line. The result is checked with
// EXPECT because the ASSERT macros of gtest need a function that returns void; stopping on a null
// pointer is left to the caller.
Ref<IAccessible>& AccessibleOf(HWND hWnd, Ref<IAccessible>& acc)
{
    EXPECT_EQ(S_OK,
              ::AccessibleObjectFromWindow(hWnd, OBJID_CLIENT, kIidAccessible, reinterpret_cast<void**>(acc.out())));
    return acc;
}

// Accessibility calls name their target by a VARIANT holding a VT_I4: CHILDID_SELF (0) is the
// object itself, 1 and up are its simple children.
VARIANT Child(long id)
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

// Turns a returned BSTR into a wstring and frees it, so the caller must not use s afterwards. The
// length comes from the BSTR itself rather than from a terminator, and a null one gives an empty
// string.
std::wstring Take(BSTR s)
{
    std::wstring r = s ? std::wstring(s, ::SysStringLen(s)) : L"";
    ::SysFreeString(s);
    return r;
}

// The result code is dropped: a call that sets no string leaves s null, which reads as an empty
// name and fails the comparison in the test. Tests that care about the code call get_accName
// directly.
std::wstring NameOf(IAccessible* acc, long child = CHILDID_SELF)
{
    BSTR s = nullptr;
    acc->get_accName(Child(child), &s);
    return Take(s);
}

std::wstring ValueOf(IAccessible* acc, long child = CHILDID_SELF)
{
    BSTR s = nullptr;
    acc->get_accValue(Child(child), &s);
    return Take(s);
}

// An answer that is not a plain number becomes -1, which equals none of the ROLE_SYSTEM values the
// tests compare with.
long RoleOf(IAccessible* acc, long child = CHILDID_SELF)
{
    VARIANT v;
    ::VariantInit(&v);
    acc->get_accRole(Child(child), &v);
    return v.vt == VT_I4 ? v.lVal : -1;
}

// The state is a set of bits, so callers test single STATE_SYSTEM flags with & instead of
// comparing the whole number.
long StateOf(IAccessible* acc, long child = CHILDID_SELF)
{
    VARIANT v;
    ::VariantInit(&v);
    acc->get_accState(Child(child), &v);
    return v.vt == VT_I4 ? v.lVal : -1;
}

// The win events of this process, as a reader hooked out of context sees them.
struct Event {
    DWORD event;
    HWND hWnd;
    LONG object, child;
};
// Global because a win-event callback gets no user pointer through which it could reach its
// EventHook. It therefore outlives each hook and has to be emptied between measurements.
std::vector<Event> g_events;

// An out-of-context hook calls this on the thread that set it, while that thread handles messages.
// The list is filled and read on one thread and needs no lock.
void CALLBACK RecordEvent(HWINEVENTHOOK, DWORD event, HWND hWnd, LONG object, LONG child, DWORD, DWORD)
{
    g_events.push_back({event, hWnd, object, child});
}

class EventHook {
public:
    // Listens to the events from first to last, of this process alone. Being out of context, the
    // hook needs no module handle for the callback.
    EventHook(DWORD first, DWORD last)
        : m_hook(
              ::SetWinEventHook(first, last, nullptr, RecordEvent, ::GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT))
    {
        // Drops what an earlier hook recorded, so that the counts start from zero.
        g_events.clear();
    }
    // A hook has to be removed by the thread that set it, so an EventHook stays a local of the
    // test that made it.
    ~EventHook() { ::UnhookWinEvent(m_hook); }
    bool ok() const { return m_hook != nullptr; }
    // The events of kind on hWnd, after the queued ones have arrived.
    std::vector<LONG> ChildrenOf(DWORD event, HWND hWnd)
    {
        // Out-of-context events wait in the queue until this thread handles messages; without the
        // pump the list would still be empty right after the change under test.
        PumpMessages(100, DialogLoop{});
        std::vector<LONG> r;
        // Keeps the order of arrival and any repeats, so an event sent twice shows up as two
        // entries. The OBJID_CLIENT test leaves out events about other parts of the same window.
        // The recorded events stay in g_events: a second call returns them again unless the list
        // is cleared.
        for (const Event& e : g_events)
            if (e.event == event && e.hWnd == hWnd && e.object == OBJID_CLIENT)
                r.push_back(e.child);
        return r;
    }

private:
    HWINEVENTHOOK m_hook;
};

// The picker with the label a dialog puts before it.
struct LabelledPicker {
    // The order matters: members are destroyed in reverse, so the picker goes before the parent
    // that holds its window.
    RecordingParent parent;
    TestPicker picker;
    LabelledPicker()
    {
        ::CreateWindowExA(0, "STATIC", "Rotating &Text Color", WS_CHILD | WS_VISIBLE, 10, 10, 80, 20, parent.m_hWnd,
                          reinterpret_cast<HMENU>(-1), ::GetModuleHandleA(nullptr), nullptr);
        // Created after the label, so that the label comes directly before it among the siblings,
        // which is where the system looks for the name of a control. Its own text, "Date Color",
        // differs from the label's to show which of the two is read.
        HWND button = ::CreateWindowExA(0, "BUTTON", "Date Color", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                                        100, 10, 40, 22, parent.m_hWnd, reinterpret_cast<HMENU>(1018),
                                        ::GetModuleHandleA(nullptr), nullptr);
        picker.SubclassWindow(button);
    }
    // Destroying the parent takes the child windows with it while the picker object still exists,
    // so its last messages find a live object.
    ~LabelledPicker() { parent.DestroyWindow(); }
};

// The name comes from the label without its ampersand, "Rotating &Text Color" being read as
// "Rotating Text Color". The value follows the colour: a known one by its name, with the numbers
// added if asked for, an unknown one by the numbers alone, CLR_DEFAULT by the text of the default
// box.
TEST(PickerAccessibility, NamedByItsLabelValuedAsItWritesItsColourAButtonWithAPopup)
{
    LabelledPicker f;
    f.picker.SetDefaultText("Face Color");
    f.picker.SetDefaultColour(RGB(255, 0, 0));
    const struct {
        COLORREF colour;
        BOOL showName;
        const wchar_t* value;
    } cases[] = {
        {RGB(0, 0, 255), FALSE, L"Blue"},
        {RGB(0, 0, 255), TRUE, L"Blue (R:0 G:0 B:255)"},
        {RGB(1, 2, 3), FALSE, L"R:1 G:2 B:3"},
        {CLR_DEFAULT, FALSE, L"Face Color"},
    };
    for (const auto& c : cases) {
        f.picker.SetShowColourName(c.showName);
        f.picker.SetColour(c.colour);
        // Declared inside the loop, so each case asks for the object anew and releases it before
        // the next.
        Ref<IAccessible> acc;
        ASSERT_TRUE(AccessibleOf(f.picker.m_hWnd, acc).p);
        EXPECT_EQ(L"Rotating Text Color", NameOf(acc.p));
        EXPECT_EQ(c.value, ValueOf(acc.p));
        EXPECT_EQ(ROLE_SYSTEM_PUSHBUTTON, RoleOf(acc.p));
        EXPECT_TRUE(StateOf(acc.p) & STATE_SYSTEM_HASPOPUP);
    }
    // Without a default box the default colour is named for what it is.
    f.picker.SetDefaultText("");
    // The last case left the picker on CLR_DEFAULT. With the default text now empty, the value
    // falls back to the name of the default colour, set to RGB(255, 0, 0) above.
    Ref<IAccessible> acc;
    ASSERT_TRUE(AccessibleOf(f.picker.m_hWnd, acc).p);
    EXPECT_EQ(L"Red", ValueOf(acc.p));
}

TEST(PickerAccessibility, AChangedColourIsAnnouncedOnceAndAnUnchangedOneNot)
{
    LabelledPicker f;
    // Set before the hook exists, so this first change is not among the recorded events.
    f.picker.SetColour(RGB(0, 0, 255));
    EventHook hook(EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_VALUECHANGE);
    ASSERT_TRUE(hook.ok());
    f.picker.SetColour(RGB(255, 0, 0));
    // Comparing the whole vector checks the number as well as the child: a second announcement
    // would make it {0, 0}.
    EXPECT_EQ(std::vector<LONG>{CHILDID_SELF}, hook.ChildrenOf(EVENT_OBJECT_VALUECHANGE, f.picker.m_hWnd));
    // ChildrenOf leaves the first event in the list; without this the unchanged colour would seem
    // to be announced.
    g_events.clear();
    f.picker.SetColour(RGB(255, 0, 0));
    EXPECT_TRUE(hook.ChildrenOf(EVENT_OBJECT_VALUECHANGE, f.picker.m_hWnd).empty());
}

TEST(PickerAccessibility, AnObjectKeptAfterItsWindowIsGoneAnswersDisconnected)
{
    // Declared outside the inner block so that the reference outlives the picker and its window,
    // as with a reader that holds on to an object.
    Ref<IAccessible> acc;
    {
        LabelledPicker f;
        ASSERT_TRUE(AccessibleOf(f.picker.m_hWnd, acc).p);
    }
    // The calls must fail without touching the dead window, and the null string must stay null,
    // since a caller frees nothing after a failure.
    BSTR s = nullptr;
    EXPECT_EQ(RPC_E_DISCONNECTED, acc->get_accValue(Child(CHILDID_SELF), &s));
    EXPECT_EQ(nullptr, s);
    long n = -1;
    EXPECT_EQ(RPC_E_DISCONNECTED, acc->get_accChildCount(&n));
}

class PaletteAccessibility : public ::testing::Test {
protected:
    // Opens the palette of a picker on the given colour, with or without its
    // default and custom boxes.
    HWND Open(COLORREF colour, bool texts)
    {
        // Colour and texts are set before the click, because the palette is built from them when
        // it opens. An empty text leaves its box out.
        f.picker.SetColour(colour);
        f.picker.SetDefaultText(texts ? "Automatic" : "");
        f.picker.SetCustomText(texts ? "More Colors..." : "");
        ::SendMessageA(f.picker.m_hWnd, BM_CLICK, 0, 0);
        // Stops as soon as the popup is there. If it never comes, the function returns null and
        // the test's ASSERT_TRUE ends it.
        PumpMessages(100, DialogLoop{}, [] { return OpenPopup() != nullptr; });
        return OpenPopup();
    }
    PickerOnParent f;
};

TEST_F(PaletteAccessibility, ANamedListOfEveryBoxInDrawingOrderWithItsStatesAndPlace)
{
    HWND popup = Open(RGB(0, 0, 255), true);
    ASSERT_TRUE(popup);
    Ref<IAccessible> acc;
    ASSERT_TRUE(AccessibleOf(popup, acc).p);
    EXPECT_EQ(L"Colors", NameOf(acc.p));
    EXPECT_EQ(ROLE_SYSTEM_LIST, RoleOf(acc.p));

    long count = 0;
    ASSERT_EQ(S_OK, acc->get_accChildCount(&count));
    // The two extra children are the default box before the colours and the custom box after them.
    ASSERT_EQ(g_nColourCount + 2, count);
    std::vector<VARIANT> children(count);
    LONG got = 0;
    ASSERT_EQ(S_OK, ::AccessibleChildren(acc.p, 0, count, children.data(), &got));
    ASSERT_EQ(count, got);
    for (long i = 0; i < count; ++i) {
        ASSERT_EQ(VT_I4, children[i].vt) << i;  // simple children, no objects of their own
        const long id = children[i].lVal;
        EXPECT_EQ(i + 1, id);
        // Id 1 is the default box, so the colour at table index n has id n + 2: the first colour
        // is id 2 and blue, at index 13, is id 15. The last id is the custom box. Table names are
        // widened character by character, which suits plain ASCII names.
        const std::wstring expected =
            id == 1       ? L"Automatic"
            : id == count ? L"More Colors..."
                          : std::wstring(g_colourTable[id - 2].szName,
                                         g_colourTable[id - 2].szName + std::strlen(g_colourTable[id - 2].szName));
        EXPECT_EQ(expected, NameOf(acc.p, id)) << id;
        EXPECT_EQ(ROLE_SYSTEM_LISTITEM, RoleOf(acc.p, id));
        // The bounds come first because ids 1 and count have no table entry: id 1 would index -1.
        // Comparing for both outcomes also shows that no other box is reported as selected.
        const bool blue = id >= 2 && id < count && g_colourTable[id - 2].crColour == RGB(0, 0, 255);
        EXPECT_EQ(blue, (StateOf(acc.p, id) & STATE_SYSTEM_SELECTED) != 0) << id;
    }

    // The places are the boxes' own, in screen coordinates, and hit-test back.
    for (long id : {1L, 2L, 17L, count}) {
        long x = 0, y = 0, w = 0, h = 0;
        ASSERT_EQ(S_OK, acc->accLocation(&x, &y, &w, &h, Child(id)));
        EXPECT_GT(w, 0);
        EXPECT_GT(h, 0);
        VARIANT hit;
        ::VariantInit(&hit);
        // accLocation gives a corner and a size, so the middle is x + w / 2, y + h / 2. A point
        // there must lead back to the same id.
        ASSERT_EQ(S_OK, acc->accHitTest(x + w / 2, y + h / 2, &hit));
        EXPECT_EQ(VT_I4, hit.vt);
        EXPECT_EQ(id, hit.lVal);
    }
    BSTR s = nullptr;
    // One past the last box must be refused rather than answered with a neighbour's name.
    EXPECT_EQ(E_INVALIDARG, acc->get_accName(Child(count + 1), &s));
}

TEST_F(PaletteAccessibility, TheKeyboardHighlightIsTheFocusAndEachMoveIsAnnounced)
{
    HWND popup = Open(RGB(0, 0, 0), false);  // Black: the first colour, box 0
    ASSERT_TRUE(popup);
    Ref<IAccessible> acc;
    ASSERT_TRUE(AccessibleOf(popup, acc).p);
    long count = 0;
    acc->get_accChildCount(&count);
    // Without the two text boxes the ids move down by one: the colour at table index n is now
    // child n + 1.
    EXPECT_EQ(g_nColourCount, count);
    EXPECT_EQ(L"Black", NameOf(acc.p, 1));

    // Hooked after the palette has opened, so a focus event from the opening itself is not
    // counted.
    EventHook hook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS);
    ASSERT_TRUE(hook.ok());
    for (WPARAM key : {VK_RIGHT, VK_RIGHT, VK_DOWN}) {
        ::SendMessageA(popup, WM_KEYDOWN, key, 0);
    }
    // The first key lights the first box, the next moves right, then down a row of eight.
    const std::vector<LONG> expected{1, 2, 10};
    EXPECT_EQ(expected, hook.ChildrenOf(EVENT_OBJECT_FOCUS, popup));
    VARIANT focus;
    ::VariantInit(&focus);
    ASSERT_EQ(S_OK, acc->get_accFocus(&focus));
    EXPECT_EQ(VT_I4, focus.vt);
    EXPECT_EQ(10, focus.lVal);
    EXPECT_TRUE(StateOf(acc.p, 10) & STATE_SYSTEM_FOCUSED);
    EXPECT_FALSE(StateOf(acc.p, 2) & STATE_SYSTEM_FOCUSED);
    // Selection and focus are separate: the highlight has moved to box 10, while the picker's
    // colour, black, stays the selected one.
    EXPECT_TRUE(StateOf(acc.p, 1) & STATE_SYSTEM_SELECTED);
    ::SendMessageA(popup, WM_KEYDOWN, VK_ESCAPE, 0);
}

class LinkAccessibility : public ::testing::Test {
protected:
    // Takes the place of ShellExecuteA, so no mail program starts. It is static because the
    // platform table holds a plain function pointer.
    static HINSTANCE Record(HWND, LPCSTR, LPCSTR file, LPCSTR, LPCSTR, INT)
    {
        s_opened.push_back(file ? file : "");
        // ShellExecute reports success by a value above 32, so the link is told that the start
        // failed.
        return reinterpret_cast<HINSTANCE>(2);
    }
    void SetUp() override
    {
        s_opened.clear();
        Platform().ShellExecuteA = &Record;
        HWND label =
            ::CreateWindowExA(0, "STATIC", "saver@brindlewick.example", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 10, 10, 150,
                              20, parent.m_hWnd, reinterpret_cast<HMENU>(1016), ::GetModuleHandleA(nullptr), nullptr);
        ASSERT_TRUE(link.SubclassWindow(label));
        // The target has the "mailto:" prefix that the visible text lacks, so the test can tell
        // which of the two is passed on.
        link.SetTarget("mailto:saver@brindlewick.example");
    }
    // Ends the link's window while the link object, a member, is still alive.
    void TearDown() override { parent.DestroyWindow(); }
    // Static because Record has no fixture to write to. It lasts from test to test, hence the
    // clear in SetUp.
    static std::vector<std::string> s_opened;
    ScopedPlatform seam;
    RecordingParent parent;
    CLinkLabel link;
};
std::vector<std::string> LinkAccessibility::s_opened;

TEST_F(LinkAccessibility, ALinkNamedByItsAddressWhoseDefaultActionOpensIt)
{
    Ref<IAccessible> acc;
    ASSERT_TRUE(AccessibleOf(link.m_hWnd, acc).p);
    EXPECT_EQ(L"saver@brindlewick.example", NameOf(acc.p));
    EXPECT_EQ(ROLE_SYSTEM_LINK, RoleOf(acc.p));
    EXPECT_TRUE(StateOf(acc.p) & STATE_SYSTEM_LINKED);
    BSTR action = nullptr;
    ASSERT_EQ(S_OK, acc->get_accDefaultAction(Child(CHILDID_SELF), &action));
    EXPECT_EQ(L"open", Take(action));
    // Asking for the action's name must not carry it out; only accDoDefaultAction may open the
    // target, and just once.
    EXPECT_TRUE(s_opened.empty());
    ASSERT_EQ(S_OK, acc->accDoDefaultAction(Child(CHILDID_SELF)));
    EXPECT_EQ(std::vector<std::string>{"mailto:saver@brindlewick.example"}, s_opened);
}

// A high-contrast scheme, as the system sets its colours for one; the
// platform's own switch is replaced, since not every system can flip it.
class HighContrast : public ::testing::Test {
protected:
    static constexpr COLORREF kFace = RGB(0, 0, 0), kText = RGB(255, 255, 0), kWindowText = RGB(0, 255, 255),
                              kLink = RGB(0, 255, 0);
    static BOOL On() { return TRUE; }
    void SetUp() override
    {
        // Saved before SetSysColors, which changes the colours of the whole desktop and not only
        // of this process.
        for (int i = 0; i < 3; ++i)
            m_saved[i] = ::GetSysColor(kElements[i]);
        // Same order as kElements: yellow for button text, cyan for window text, green for links.
        // As the three differ, a pixel count tells which system colour the drawing used.
        const COLORREF scheme[] = {kText, kWindowText, kLink};
        ::SetSysColors(3, kElements, scheme);
        Platform().HighContrast = &On;
    }
    // Runs also after a failed ASSERT in the test body, so the desktop gets its colours back.
    void TearDown() override { ::SetSysColors(3, kElements, m_saved); }
    static constexpr int kElements[3] = {COLOR_BTNTEXT, COLOR_WINDOWTEXT, COLOR_HOTLIGHT};
    COLORREF m_saved[3] = {};
    ScopedPlatform seam;
};

TEST_F(HighContrast, ThePickerDrawsClassicInTheSchemesTextColourItsSwatchUnchanged)
{
    PickerOnParent f;
    f.picker.SetColour(RGB(10, 200, 30));
    // The third colour equals none of those counted below, so it cannot be mistaken for something
    // the picker drew.
    Canvas canvas(60, 22, RGB(99, 1, 99));
    // Filled in by hand as the system would for an owner-drawn button, so DrawItem paints into the
    // canvas and nothing depends on the window being visible.
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.hwndItem = f.picker.m_hWnd;
    dis.hDC = canvas.dc()->m_hDC;
    dis.rcItem = CRect(0, 0, 60, 22);
    f.picker.DrawItem(&dis);
    EXPECT_GT(canvas.Count(RGB(10, 200, 30)), 100);  // the swatch keeps its colour
    EXPECT_GT(canvas.Count(kText), 3);               // the triangle in the scheme's button text
    EXPECT_EQ(0, canvas.Count(RGB(0, 0, 0)));        // nothing in the fixed black of the normal look
    EXPECT_GT(canvas.Count(kWindowText), 20);        // the swatch's frame
}

TEST_F(HighContrast, ThePaletteFramesEachSwatchInTheSchemesTextColour)
{
    PickerOnParent f;
    f.picker.SetColour(RGB(0, 0, 255));
    ::SendMessageA(f.picker.m_hWnd, BM_CLICK, 0, 0);
    PumpMessages(100, DialogLoop{}, [] { return OpenPopup() != nullptr; });
    HWND popup = OpenPopup();
    ASSERT_TRUE(popup);
    ::RedrawWindow(popup, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // Taken after the forced repaint, so it holds a finished picture. The limit below is 40 * 4 *
    // 10 = 1600 pixels, that is, at least ten on each side of each frame; only a drawing with all
    // the frames gets there.
    Canvas canvas(popup);
    // 40 swatches, each framed by a rectangle of 1 pixel.
    EXPECT_GT(canvas.Count(kWindowText), 40 * 4 * 10);
    ::SendMessageA(popup, WM_KEYDOWN, VK_ESCAPE, 0);
}

TEST_F(HighContrast, TheLinkIsDrawnInTheSchemesLinkColour)
{
    RecordingParent parent;
    HWND label =
        ::CreateWindowExA(0, "STATIC", "saver@brindlewick.example", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 0, 0, 200, 20,
                          parent.m_hWnd, reinterpret_cast<HMENU>(1016), ::GetModuleHandleA(nullptr), nullptr);
    CLinkLabel link;
    ASSERT_TRUE(link.SubclassWindow(label));
    // An explicit text colour, which the scheme's link colour has to override: no pixel of this
    // blue may remain.
    link.SetTextColour(RGB(0, 0, 255));
    ::UpdateWindow(label);
    Canvas canvas(label);
    EXPECT_GT(canvas.Count(kLink), 20);
    EXPECT_EQ(0, canvas.Count(RGB(0, 0, 255)));
    parent.DestroyWindow();
}

}  // namespace

namespace {

// The presence of this variable decides the role: the reader test runs only with it, the parent
// test only without it.
const char* const kReaderWindows = "ZANTHIC_ACCESSIBLE_READER";

// Runs in a child process: what another program's reader finds in the windows
// whose handles the parent passes ("picker,palette,link" in hexadecimal).
TEST(AccessibleReader, InAnotherProcess)
{
    const char* windows = std::getenv(kReaderWindows);
    if (!windows)
        GTEST_SKIP() << "runs in the reader child";
    unsigned long long picker = 0, palette = 0, link = 0;
    ASSERT_EQ(3, std::sscanf(windows, "%llx,%llx,%llx", &picker, &palette, &link));
    ::CoInitialize(nullptr);
    {
        // The block releases the object before CoUninitialize, since an interface must not be
        // released once COM is shut down on the thread.
        Ref<IAccessible> acc;
        ASSERT_TRUE(AccessibleOf(reinterpret_cast<HWND>(picker), acc).p);
        EXPECT_EQ(L"Rotating Text Color", NameOf(acc.p));
        EXPECT_EQ(L"Blue", ValueOf(acc.p));
        EXPECT_EQ(ROLE_SYSTEM_PUSHBUTTON, RoleOf(acc.p));
        EXPECT_TRUE(StateOf(acc.p) & STATE_SYSTEM_HASPOPUP);
    }
    {
        Ref<IAccessible> acc;
        ASSERT_TRUE(AccessibleOf(reinterpret_cast<HWND>(palette), acc).p);
        EXPECT_EQ(L"Colors", NameOf(acc.p));
        EXPECT_EQ(ROLE_SYSTEM_LIST, RoleOf(acc.p));
        long count = 0;
        EXPECT_EQ(S_OK, acc->get_accChildCount(&count));
        EXPECT_EQ(g_nColourCount + 2, count);
        // The count is only checked with EXPECT, so the test goes on when it is wrong. One element
        // at least keeps data() a usable pointer for a count of 0.
        std::vector<VARIANT> children(count > 0 ? count : 1);
        LONG got = 0;
        EXPECT_EQ(S_OK, ::AccessibleChildren(acc.p, 0, count, children.data(), &got));
        EXPECT_EQ(count, got);
        EXPECT_EQ(L"Automatic", NameOf(acc.p, 1));
        EXPECT_EQ(L"Black", NameOf(acc.p, 2));
        EXPECT_EQ(L"More Colors...", NameOf(acc.p, count));
        EXPECT_TRUE(StateOf(acc.p, 15) & STATE_SYSTEM_SELECTED);  // Blue, the 14th colour
    }
    {
        Ref<IAccessible> acc;
        ASSERT_TRUE(AccessibleOf(reinterpret_cast<HWND>(link), acc).p);
        EXPECT_EQ(L"saver@brindlewick.example", NameOf(acc.p));
        EXPECT_EQ(ROLE_SYSTEM_LINK, RoleOf(acc.p));
        BSTR action = nullptr;
        acc->get_accDefaultAction(Child(CHILDID_SELF), &action);
        EXPECT_EQ(L"open", Take(action));
    }
    ::CoUninitialize();
}

TEST(AccessibleReader, AnotherProcessReadsThePickerThePaletteAndTheLink)
{
    // The child inherits the role through the variable; this keeps a reader from starting another
    // reader.
    if (std::getenv(kReaderWindows))
        GTEST_SKIP() << "the parent's part";
    LabelledPicker f;
    f.picker.SetColour(RGB(0, 0, 255));
    HWND label =
        ::CreateWindowExA(0, "STATIC", "saver@brindlewick.example", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 10, 40, 150, 20,
                          f.parent.m_hWnd, reinterpret_cast<HMENU>(1016), ::GetModuleHandleA(nullptr), nullptr);
    CLinkLabel link;
    ASSERT_TRUE(link.SubclassWindow(label));
    ::SendMessageA(f.picker.m_hWnd, BM_CLICK, 0, 0);
    PumpMessages(100, DialogLoop{}, [] { return OpenPopup() != nullptr; });
    HWND palette = OpenPopup();
    ASSERT_TRUE(palette);
    // Three handles of at most 16 hexadecimal digits, two commas and the terminator need 51
    // characters.
    char windows[80];
    std::snprintf(windows, sizeof windows, "%llx,%llx,%llx",
                  static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(f.picker.m_hWnd)),
                  static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(palette)),
                  static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(label)));
    ChildOptions options;
    // The child's questions are answered by the windows of this thread. If it waited without
    // handling messages, the child would wait for the answers and the parent for the child.
    options.pumpMessages = true;
    options.shareStdHandles = true;
    const ChildResult r =
        RunChild(ProgramDirectory() + "controls_tests.exe", {"--gtest_filter=AccessibleReader.InAnotherProcess"}, "",
                 {{kReaderWindows, windows}}, options);
    ASSERT_TRUE(r.exited);
    // gtest returns non-zero when an expectation fails, so the exit code brings the child's result
    // back.
    EXPECT_EQ(0u, r.exitCode);
    // Asked for again instead of using palette, because the popup may have closed while the child
    // ran.
    if (HWND open = OpenPopup())
        ::SendMessageA(open, WM_KEYDOWN, VK_ESCAPE, 0);
}

}  // namespace
