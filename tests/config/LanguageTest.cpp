// The settings dialog in the user's language: which language it speaks for
// which user, its texts and its messages in each, and English untouched.
#include <windows.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "DialogLanguages.h"
#include "config/DialogLanguage.h"
#include "framework/ResourceLanguage.h"
#include "framework/Unicode.h"
#include "framework/WinApp.h"
#include "res/resource.h"

namespace {

constexpr LANGID kGerman = 0x0407, kFrench = 0x040C, kSpanish = 0x0C0A, kItalian = 0x0410, kBrazilian = 0x0416,
                 kJapanese = 0x0411, kChinese = 0x0804, kEnglish = 0x0409, kRussian = 0x0419, kKorean = 0x0412,
                 kArabic = 0x0401, kHebrew = 0x040D;

// A window's text as the system holds it (and draws it), in UTF-8: read
// past the window's procedure, which may speak narrow text.
std::string WideTextOf(HWND hWnd)
{
    // A window without text leaves the buffer empty, and the result is an empty string.
    wchar_t text[512] = L"";
    ::InternalGetWindowText(hWnd, text, 512);
    return Utf8FromWide(text);
}

TEST(DialogLanguage, EachUserLanguageFindsTheClosestTheDialogSpeaks)
{
    const struct {
        LANGID user, spoken;
    } cases[] = {
        {0x0407, kGerman},   {0x0807, kGerman},    {0x0C07, kGerman},     // Germany, Switzerland, Austria
        {0x040C, kFrench},   {0x0C0C, kFrench},                           // France, Canada
        {0x0C0A, kSpanish},  {0x080A, kSpanish},   {0x040A, kSpanish},    // Spain, Mexico, traditional sort
        {0x0410, kItalian},  {0x0416, kBrazilian}, {0x0816, kBrazilian},  // Portugal reads Brazil's
        {0x0411, kJapanese}, {0x0804, kChinese},   {0x1004, kChinese},    // Singapore writes simplified
        {0x0404, kEnglish},  {0x0C04, kEnglish},                          // traditional script: not spoken
        {0x0419, kRussian},  {0x0819, kRussian},                          // Russia, Moldova
        {0x0412, kKorean},   {0x040D, kHebrew},
        {0x0401, kArabic},   {0x0C01, kArabic},    {0x1401, kArabic},     // Saudi Arabia, Egypt, Algeria
        {0x0409, kEnglish},  {0x0809, kEnglish},   {0x0415, kEnglish},   {0x0000, kEnglish},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.spoken, CDialogLanguage(c.user).GetLanguage()) << std::hex << c.user;
    for (const DialogLanguageCase& c : kDialogLanguages)
        EXPECT_EQ(c.lang == kArabic || c.lang == kHebrew, CDialogLanguage(c.lang).IsRightToLeft()) << c.tag;
}

TEST(DialogLanguage, EveryTextHasItsOwnIdInEveryLanguage)
{
    // Every text the dialog shows or says, from the first id to the last.
    std::vector<UINT> ids;
    for (UINT id = IDS_SETTINGS_CAPTION; id <= IDS_MAIN_MONITOR_ONLY; ++id)
        if (!CDialogLanguage(kEnglish).Text(id).empty())
            ids.push_back(id);
    EXPECT_GE(ids.size(), 33u);
    for (const DialogLanguageCase& c : kDialogLanguages) {
        if (c.lang == kEnglish)
            continue;
        const CDialogLanguage language(c.lang);
        for (UINT id : ids) {
            // Under the same id in the language itself, not English by default.
            EXPECT_FALSE(LoadStringInLanguage(AfxGetResourceHandle(), id, c.lang).empty()) << c.tag << " " << id;
        }
        for (UINT id : {IDS_SETTINGS_CAPTION, IDS_CANCEL, IDS_LEFT_TO_RIGHT, IDS_DATE_IN_MY_LANGUAGE,
                        IDS_ENTER_INTEGER_BETWEEN, IDS_MORE_COLOURS})
            EXPECT_NE(CDialogLanguage(kEnglish).TextUtf8(id), language.TextUtf8(id)) << c.tag << " " << id;
        // The bounds of the range message survive translation.
        const std::string range = language.TextUtf8(IDS_ENTER_INTEGER_BETWEEN);
        EXPECT_NE(std::string::npos, range.find("%1")) << c.tag;
        EXPECT_NE(std::string::npos, range.find("%2")) << c.tag;
    }
    // The framework's messages and the template's texts are found by their English.
    EXPECT_EQ(static_cast<UINT>(IDS_ENTER_INTEGER), CDialogLanguage::IdOf("Please enter an integer."));
    EXPECT_EQ(static_cast<UINT>(IDS_CANCEL), CDialogLanguage::IdOf("Cancel"));
    EXPECT_EQ(0u, CDialogLanguage::IdOf("saver@brindlewick.example"));
    EXPECT_EQ(0u, CDialogLanguage::IdOf(""));
    EXPECT_EQ("Cancel", CDialogLanguage(kEnglish).TextUtf8(IDS_CANCEL));
}

// Per language: the caption, then ids with their texts.
struct Shown {
    LANGID lang;
    // Goes into the file name, as in settings-dialog-de.bmp.
    const char* tag;  // of its picture
    const char* caption;
    std::vector<std::pair<int, const char*>> items;
};

const Shown kShown[] = {
    {kGerman,
     "de",
     "Zanthic-Einstellungen",
     {{IDCANCEL, "Abbrechen"},
      {IDC_FACE_GROUP, "Zifferblatt"},
      {IDC_EXIT_ON_MOUSE, "Bei Mausbewegung beenden"},
      {IDC_MOUSE_MINUTES_UNIT, "Minuten"},
      {IDC_SHUT_DOWN, "Computer herunterfahren"},
      {IDC_DATE_IN_MY_LANGUAGE, "Datum in meiner Sprache"},
      {IDC_TRACKING_GROUP, "Geschwindigkeit der Mausverfolgung"}}},
    {kFrench,
     "fr",
     "Paramètres de Zanthic",
     {{IDCANCEL, "Annuler"},
      {IDC_FACE_GROUP, "Cadran"},
      {IDC_CHOOSE_FONT, "Police"},
      {IDC_SHUT_DOWN, "Arrêter l'ordinateur"},
      {IDC_DATE_IN_MY_LANGUAGE, "Date dans ma langue"}}},
    {kSpanish,
     "es",
     "Configuración de Zanthic",
     {{IDOK, "Aceptar"},
      {IDCANCEL, "Cancelar"},
      {IDC_SHUT_DOWN, "Apagar el equipo"},
      {IDC_DATE_IN_MY_LANGUAGE, "Fecha en mi idioma"}}},
    {kItalian,
     "it",
     "Impostazioni di Zanthic",
     {{IDCANCEL, "Annulla"},
      {IDC_SHUT_DOWN, "Spegni il computer"},
      {IDC_DATE_IN_MY_LANGUAGE, "Data nella mia lingua"}}},
    {kBrazilian,
     "pt-BR",
     "Configurações do Zanthic",
     {{IDCANCEL, "Cancelar"},
      {IDC_EXIT_ON_MOUSE, "Sair ao mover o mouse"},
      {IDC_DATE_IN_MY_LANGUAGE, "Data no meu idioma"}}},
    {kJapanese,
     "ja",
     "Zanthic の設定",
     {{IDCANCEL, "キャンセル"},
      {IDC_FACE_GROUP, "文字盤"},
      {IDC_MOUSE_MINUTES_UNIT, "分後"},
      {IDC_SHUT_DOWN_HOURS_UNIT, "時間後"},
      {IDC_DATE_IN_MY_LANGUAGE, "日付を自分の言語で表示する"}}},
    {kChinese,
     "zh-CN",
     "Zanthic 设置",
     {{IDOK, "确定"}, {IDCANCEL, "取消"}, {IDC_FACE_GROUP, "表盘"}, {IDC_DATE_IN_MY_LANGUAGE, "以我的语言显示日期"}}},
    {kRussian,
     "ru",
     "Параметры Zanthic",
     {{IDOK, "ОК"}, {IDCANCEL, "Отмена"}, {IDC_SHUT_DOWN, "Выключить компьютер"}}},
    {kKorean,
     "ko",
     "Zanthic 설정",
     {{IDOK, "확인"}, {IDCANCEL, "취소"}, {IDC_MOUSE_MINUTES_UNIT, "분 후"}, {IDC_DATE_IN_MY_LANGUAGE, "날짜를 내 언어로 표시"}}},
    {kArabic, "ar", "إعدادات Zanthic", {{IDOK, "موافق"}, {IDCANCEL, "إلغاء"}, {IDC_FACE_GROUP, "وجه الساعة"}}},
    {kHebrew, "he", "הגדרות Zanthic", {{IDOK, "אישור"}, {IDCANCEL, "ביטול"}, {IDC_SHUT_DOWN, "כיבוי המחשב"}}},
};

TEST_F(DialogTest, TheDialogShowsItsTextsInTheLanguageItSpeaks)
{
    for (const Shown& shown : kShown) {
        SCOPED_TRACE(shown.caption);
        const CDialogLanguage language(shown.lang);
        ObservedSettingsDlg dlg;
        dlg.SetLanguage(shown.lang);
        DialogScript script;
        WaitOpen(script, dlg);
        script.Do([&] {
            EXPECT_EQ(shown.caption, WideTextOf(dlg.m_hWnd));
            for (const auto& [id, text] : shown.items)
                EXPECT_EQ(text, WideTextOf(dlg.Item(id))) << id;
            // No control still reads as one of the dialog's English texts
            // (unless the language writes it alike, as "OK").
            for (HWND child = ::GetWindow(dlg.m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
                const std::string text = WideTextOf(child);
                if (const UINT id = CDialogLanguage::IdOf(text.c_str()))
                    EXPECT_EQ(language.TextUtf8(id), text) << "still English: " << text;
            }
            // The labels built at run time speak it too.
            const std::string version = WideTextOf(dlg.Item(IDC_VERSION));
            EXPECT_EQ(0u, version.find(language.TextUtf8(IDS_VERSION_WORD))) << version;
            const std::string font = WideTextOf(dlg.Item(IDC_FONT_LABEL));
            const std::string points = " " + language.TextUtf8(IDS_POINTS);
            EXPECT_EQ(font.size() - points.size(), font.rfind(points)) << font;
            // Mirrored where the language is written right to left, the
            // preview in it not.
            const bool mirrored = ::GetWindowLongW(dlg.m_hWnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL;
            EXPECT_EQ(language.IsRightToLeft(), mirrored);
            EXPECT_EQ(language.IsRightToLeft(), (::GetWindowLongW(dlg.Item(IDCANCEL), GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0);
            RECT ok{}, face{};
            ::GetWindowRect(dlg.Item(IDOK), &ok);
            ::GetWindowRect(dlg.Item(IDC_FACE_GROUP), &face);
            EXPECT_EQ(language.IsRightToLeft(), ok.left < face.left) << "OK on the side the language ends its lines";
            HWND preview = ::FindWindowExA(dlg.m_hWnd, nullptr, nullptr, "clockrect");
            EXPECT_TRUE(preview && !(::GetWindowLongW(preview, GWL_EXSTYLE) & WS_EX_LAYOUTRTL));
            Photograph({dlg.m_hWnd}, (std::string("settings-dialog-") + shown.tag + ".bmp").c_str());
            PostKey(dlg.Item(IDCANCEL), VK_ESCAPE);
        });
        EXPECT_EQ(IDCANCEL, Run(dlg, script));
    }
}

TEST_F(DialogTest, ARefusedNumberIsToldInTheDialogsLanguage)
{
    // The number refused below is in the minutes field, which belongs to this option.
    StoreInt("ExitOnMouse", 1);
    ObservedSettingsDlg dlg;
    dlg.SetLanguage(kGerman);
    DialogScript script;
    HWND box = nullptr;
    WaitOpen(script, dlg);
    script.Do([&] {
        ::SetWindowTextA(dlg.Item(IDC_MOUSE_MINUTES), "121");
        // 121 is one above the upper bound, so OK brings up the message instead of closing the
        // dialog.
        PostClick(dlg.Item(IDOK));
    });
    script.WaitFor("the message", [&] { return (box = FindOwnedDialog(dlg.m_hWnd)) != nullptr; });
    script.Pause(200).Do([&] {
        std::string text;
        // The message is found by a word in it, not by a control id. If no child contains the
        // word, text stays empty and the comparison fails.
        for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
            if (WideTextOf(child).find("Zahl") != std::string::npos)
                text = WideTextOf(child);
        // The bounds 0 and 120 have taken the places of %1 and %2 in the translated text.
        EXPECT_EQ("Geben Sie eine ganze Zahl zwischen 0 und 120 ein.", text);
        PostClick(::GetDlgItem(box, IDOK));
    });
    script.WaitFor("the message box gone", [&] { return !::IsWindow(box); });
    // The dialog is still open after the refusal and has to be closed here; the IDCANCEL from Run
    // shows that the earlier OK did not end it.
    script.Do([&] { PostKey(dlg.Item(IDCANCEL), VK_ESCAPE); });
    EXPECT_EQ(IDCANCEL, Run(dlg, script));
}

TEST_F(DialogTest, InEnglishTheTemplatesTextsStandAsTheyAre)
{
    ObservedSettingsDlg dlg;
    dlg.SetLanguage(kEnglish);
    DialogScript script;
    WaitOpen(script, dlg);
    script.Do([&] {
        EXPECT_EQ("Zanthic Settings", WideTextOf(dlg.m_hWnd));
        EXPECT_EQ("Cancel", WideTextOf(dlg.Item(IDCANCEL)));
        EXPECT_EQ("Date in my language", WideTextOf(dlg.Item(IDC_DATE_IN_MY_LANGUAGE)));
        // The trailing space makes sure that the whole word stands there, with the number
        // following it.
        EXPECT_EQ(0u, WideTextOf(dlg.Item(IDC_VERSION)).find("version "));
        PostKey(dlg.Item(IDCANCEL), VK_ESCAPE);
    });
    EXPECT_EQ(IDCANCEL, Run(dlg, script));
}

}  // namespace
