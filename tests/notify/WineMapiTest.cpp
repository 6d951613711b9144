// Wine's own Simple MAPI library in a real full-screen window. A program of
// its own: Wine keeps its built-in library loaded after FreeLibrary, so no
// double could be loaded after it in the same process.
#include <gmock/gmock.h>

#include "notify/MapiNotifier.h"
#include "notify/NotifierFactory.h"
#include "notify/SourceAccess.h"
#include "notify/SourceFixture.h"

TEST_F(SourceTest, WinesOwnLibraryLogsOnAndNeverCountsMail)
{
    UseMapi(Mapi::Wine);
    auto w = CreateSaver(CreateNotifier);
    ASSERT_TRUE(w);
    auto* mapi = dynamic_cast<CMapiNotifier*>(w->Notifier());
    ASSERT_TRUE(mapi);
    EXPECT_EQ("", TakeRecord());  // not the double
    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(CMapiNotifier::TestAccess::Library(*mapi).m_hModule, path, sizeof path);
    EXPECT_STRCASEEQ("C:\\windows\\system32\\MAPI32.DLL", path);
    EXPECT_NE(0u, CMapiNotifier::TestAccess::Library(*mapi).m_hSession);
    EXPECT_EQ(0, CMapiNotifier::TestAccess::BaseUnread(*mapi));  // its MAPIFindNext answers "not supported"
    EXPECT_TRUE(::GetDlgItem(w->m_hWnd, 0xFFFF));
    w->TakeCalls();
    CMapiNotifier::MapiPollProc(w->m_hWnd, WM_TIMER, 6, 0);
    EXPECT_TRUE(w->TakeCalls().empty());
    w->DestroyWindow();
}
