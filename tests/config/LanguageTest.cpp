// The settings dialog in the user's language: which language it speaks for
// which user, its texts and its messages in each, and English untouched.
#include <windows.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "config/DialogLanguage.h"
#include "framework/Unicode.h"
#include "res/resource.h"

namespace {

// Tests the translation first on its own, from a user's language to the spoken one and from an
// English text to its translation, and then in the running dialog. The dialog tests set the
// language before the script runs, read each window's text as UTF-8 and leave through Escape. The
// table of expected texts holds a sample per language; a sweep over the dialog's child windows
// covers the rest by translating what they show once more.
constexpr LANGID kGerman = 0x0407, kFrench = 0x040C, kSpanish = 0x0C0A, kItalian = 0x0410, kBrazilian = 0x0416,
                 kJapanese = 0x0411, kChinese = 0x0804, kEnglish = 0x0409;

// A window's text as the system holds it (and draws it), in UTF-8: read
// past the window's procedure, which may speak narrow text.
std::string WideTextOf(HWND hWnd)
{
    // A window without text leaves the buffer empty, and the result is an empty string.
    wchar_t text[512] = L"";
    ::InternalGetWindowText(hWnd, text, 512);
    return Utf8FromWide(text);
}

// A LANGID holds the primary language in its low ten bits and the region above them: 0x0807 is
// primary 0x07, as 0x0407 is, so both find German. Chinese is the case where the primary language
// is not enough: 0x0804 and 0x1004 are spoken, while 0x0404 and 0x0C04 fall back to English.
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
        {0x0409, kEnglish},  {0x0809, kEnglish},   {0x0419, kEnglish},   {0x0000, kEnglish},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.spoken, CDialogLanguage(c.user).GetLanguage()) << std::hex << c.user;
}

// A missing entry would come back as the English text itself, so comparing each result with its
// source finds the gaps. The inputs cover the caption, a button, check boxes, a message and a text
// with dots at its end.
TEST(DialogLanguage, EveryEnglishTextHasATranslationInEveryLanguage)
{
    const char* const texts[] = {"Zanthic Settings",
                                 "Cancel",
                                 "Rotating text always displays left to right",
                                 "Date in my language",
                                 "Please enter an integer between %1 and %2.",
                                 "More Colors..."};
    for (LANGID lang : {kGerman, kFrench, kSpanish, kItalian, kBrazilian, kJapanese, kChinese}) {
        const CDialogLanguage language(lang);
        for (const char* text : texts) {
            const std::string translated = language.TranslateUtf8(text);
            EXPECT_FALSE(translated.empty());
            EXPECT_NE(text, translated) << std::hex << lang << " " << text;
        }
        // The bounds of the range message survive translation.
        const std::string range = language.TranslateUtf8("Please enter an integer between %1 and %2.");
        // Only the presence of the markers is checked, since word order differs between languages.
        EXPECT_NE(std::string::npos, range.find("%1")) << std::hex << lang;
        EXPECT_NE(std::string::npos, range.find("%2")) << std::hex << lang;
    }
    // A text the dialog does not know stays as it is.
    EXPECT_EQ("saver@brindlewick.example", CDialogLanguage(kGerman).TranslateUtf8("saver@brindlewick.example"));
    // English goes through the same call and gives back its input.
    EXPECT_EQ("Cancel", CDialogLanguage(kEnglish).TranslateUtf8("Cancel"));
}

// Per language: the caption, then ids with their texts.
struct Shown {
    LANGID lang;
    // Goes into the file name, as in settings-dialog-de.bmp.
    const char* tag;  // of its picture
    const char* caption;
    std::vector<std::pair<int, const char*>> items;
};

// English is not in here: the sweep for leftover English texts would have nothing to tell apart,
// and a test of its own covers it.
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
};

TEST_F(DialogTest, TheDialogShowsItsTextsInTheLanguageItSpeaks)
{
    for (const Shown& shown : kShown) {
        SCOPED_TRACE(shown.caption);
        // A second translator beside the dialog's, used to work out what the controls should read.
        const CDialogLanguage language(shown.lang);
        ObservedSettingsDlg dlg;
        // Set before the script runs, so the dialog already opens in this language.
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
                if (!text.empty()) {
                    // Translating a shown text again must change nothing. In German a forgotten
                    // "Cancel" would turn into "Abbrechen" and fail, while "Abbrechen" is not a
                    // known English text and stays. "OK" passes where its translation is the same.
                    EXPECT_EQ(language.TranslateUtf8(text.c_str()), text) << "still English: " << text;
                }
            }
            // The labels built at run time speak it too.
            const std::string version = WideTextOf(dlg.Item(IDC_VERSION));
            // Position 0 means the label begins with the translated word; a missing word gives
            // npos and fails.
            EXPECT_EQ(0u, version.find(language.TranslateUtf8("version"))) << version;
            const std::string font = WideTextOf(dlg.Item(IDC_FONT_LABEL));
            const std::string points = " " + language.TranslateUtf8("pt.");
            // The label must end in the translated unit. For "Arial, 12 pt." the length is 13 and
            // " pt." takes 4, so its last occurrence has to be at 9.
            EXPECT_EQ(font.size() - points.size(), font.rfind(points)) << font;
            Photograph({dlg.m_hWnd}, (std::string("settings-dialog-") + shown.tag + ".bmp").c_str());
            // Escape closes the dialog as Cancel does, so each language ends without accepting
            // anything.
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
