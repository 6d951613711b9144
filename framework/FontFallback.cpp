#include "framework/FontFallback.h"

#include "framework/ScopedSelect.h"

namespace {
struct Faces {
    WORD primary;
    BYTE charset;
    const wchar_t* faces[4];
};

// The dialog and caption faces of each script's Windows, in the order it
// links them (Tahoma, the shell's dialog face, before the older one); the shell's dialog font in the script's character
// set after them, which the system maps to a font of that script.
const Faces kFaces[] = {
    {LANG_JAPANESE, SHIFTJIS_CHARSET, {L"MS UI Gothic", L"Meiryo UI", L"Yu Gothic UI", L"MS PGothic"}},
    {LANG_CHINESE, GB2312_CHARSET, {L"SimSun", L"Microsoft YaHei UI", L"NSimSun", nullptr}},
    {LANG_KOREAN, HANGEUL_CHARSET, {L"Gulim", L"Malgun Gothic", L"Dotum", nullptr}},
    {LANG_ARABIC, ARABIC_CHARSET, {L"Tahoma", L"Microsoft Sans Serif", L"Arial", nullptr}},
    {LANG_HEBREW, HEBREW_CHARSET, {L"Tahoma", L"Microsoft Sans Serif", L"Arial", nullptr}},
    {LANG_RUSSIAN, RUSSIAN_CHARSET, {L"Tahoma", L"Microsoft Sans Serif", L"Arial", nullptr}},
};
}  // namespace

CFontFallback::CFontFallback(LANGID wLanguage, const LOGFONTW& base) : m_base(base)
{
    BYTE charset = DEFAULT_CHARSET;
    for (const Faces& f : kFaces)
        if (f.primary == PRIMARYLANGID(wLanguage))
            charset = f.charset;
    // First the given face in the script's character set, as that script's
    // system has it (the same metrics), then the script's own faces.
    if (charset != DEFAULT_CHARSET)
        m_faces.emplace_back(base.lfFaceName, charset);
    for (const Faces& f : kFaces) {
        if (f.primary != PRIMARYLANGID(wLanguage))
            continue;
        for (const wchar_t* face : f.faces)
            if (face)
                m_faces.emplace_back(face, charset);
    }
    m_faces.emplace_back(L"MS Shell Dlg", charset);
    m_faces.emplace_back(L"Tahoma", DEFAULT_CHARSET);
    m_made.resize(m_faces.size());
}

LANGID CFontFallback::ScriptLanguage(const std::wstring& text, LANGID wOther)
{
    bool ideographs = false;
    for (wchar_t c : text) {
        if (c >= 0x0590 && c <= 0x05FF)
            return MAKELANGID(LANG_HEBREW, SUBLANG_DEFAULT);
        if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F))
            return MAKELANGID(LANG_ARABIC, SUBLANG_DEFAULT);
        if (c >= 0x0400 && c <= 0x04FF)
            return MAKELANGID(LANG_RUSSIAN, SUBLANG_DEFAULT);
        if (c >= 0x3040 && c <= 0x30FF)
            return MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);
        if (c >= 0xAC00 && c <= 0xD7A3)
            return MAKELANGID(LANG_KOREAN, SUBLANG_DEFAULT);
        ideographs = ideographs || (c >= 0x4E00 && c <= 0x9FFF);
    }
    // Ideographs alone: the language given when it reads them, else Chinese.
    const WORD primary = PRIMARYLANGID(wOther);
    if (ideographs && primary != LANG_JAPANESE && primary != LANG_KOREAN && primary != LANG_CHINESE)
        return MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);
    return wOther;
}

int CFontFallback::Missing(HDC hDC, HFONT hFont, const std::wstring& text)
{
    std::wstring shown;
    for (wchar_t c : text)
        if (c >= 0x20 && c != 0x200E && c != 0x200F)  // controls and direction marks draw nothing
            shown += c;
    if (shown.empty())
        return 0;
    CScopedSelect font(hDC, hFont);
    // A raster font is trusted with the Western letters only: not every
    // system draws its other character sets' letters through their code page.
    TEXTMETRICW tm{};
    if (::GetTextMetricsW(hDC, &tm) && !(tm.tmPitchAndFamily & (TMPF_TRUETYPE | TMPF_VECTOR))) {
        int missing = 0;
        for (wchar_t c : shown) {
            BOOL lost = FALSE;
            char byte = 0;
            if (::WideCharToMultiByte(1252, WC_NO_BEST_FIT_CHARS, &c, 1, &byte, 1, nullptr, &lost) != 1 || lost)
                ++missing;
        }
        if (missing)
            return missing;
    }
    std::vector<WORD> glyphs(shown.size());
    if (::GetGlyphIndicesW(hDC, shown.c_str(), static_cast<int>(shown.size()), glyphs.data(),
                           GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR)
        return static_cast<int>(shown.size());
    int missing = 0;
    for (WORD g : glyphs)
        if (g == 0xFFFF)
            ++missing;
    return missing;
}

HFONT CFontFallback::Made(size_t i)
{
    if (!m_made[i]) {
        LOGFONTW lf = m_base;
        lf.lfWidth = 0;
        lf.lfCharSet = m_faces[i].second;
        lstrcpynW(lf.lfFaceName, m_faces[i].first.c_str(), LF_FACESIZE);
        auto font = std::make_shared<CFont>();
        if (!font->AttachOwned(::CreateFontIndirectW(&lf)))
            return nullptr;
        m_made[i] = font;
    }
    return static_cast<HFONT>(m_made[i]->GetSafeHandle());
}

HFONT CFontFallback::For(HDC hDC, HFONT hBase, const std::wstring& text)
{
    int fewest = hBase ? Missing(hDC, hBase, text) : static_cast<int>(text.size()) + 1;
    if (fewest == 0)
        return nullptr;
    HFONT best = nullptr;
    for (size_t i = 0; i < m_faces.size(); ++i) {
        HFONT font = Made(i);
        if (!font)
            continue;
        const int missing = Missing(hDC, font, text);
        if (missing < fewest) {
            fewest = missing;
            best = font;
        }
        if (missing == 0)
            break;
    }
    return best;
}
