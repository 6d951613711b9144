#include "framework/DC.h"
#include "framework/Wnd.h"
#include <gtest/gtest.h>

namespace {

class CountingWnd : public CWnd {
public:
    int creates = 0;
    int timers = 0;
    bool* deleted = nullptr;

protected:
    int OnCreate(LPCREATESTRUCTA cs) override
    {
        ++creates;
        return CWnd::OnCreate(cs);
    }
    void OnTimer(UINT_PTR id) override
    {
        if (id == 7)
            ++timers;
        CWnd::OnTimer(id);
    }
    void PostNcDestroy() override
    {
        if (deleted)
            *deleted = true;
        delete this;
    }
};

class ThrowingWnd : public CWnd {
protected:
    void OnTimer(UINT_PTR) override { throw 42; }
};

}  // namespace

TEST(Wnd, ObjectSeesItsOwnCreationAndDeletesItselfAfterDestroy)
{
    bool deleted = false;
    auto* w = new CountingWnd;
    w->deleted = &deleted;
    const char* cls = AfxRegisterWndClass(CS_OWNDC);
    ASSERT_TRUE(w->CreateEx(0, cls, "t", WS_POPUP, CRect(0, 0, 50, 40), nullptr, 0));
    EXPECT_EQ(1, w->creates);
    EXPECT_EQ(w, CWnd::FromHandlePermanent(w->m_hWnd));
    w->SendMessage(WM_TIMER, 7);
    EXPECT_EQ(1, w->timers);
    ::DestroyWindow(w->m_hWnd);
    EXPECT_TRUE(deleted);
}

TEST(Wnd, NoExceptionLeavesTheWindowProcedure)
{
    ThrowingWnd w;
    ASSERT_TRUE(w.CreateEx(0, AfxRegisterWndClass(0), "t", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    EXPECT_EQ(0, w.SendMessage(WM_TIMER, 1));
}
