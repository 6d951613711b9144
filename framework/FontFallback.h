#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/GdiObject.h"

// The font a text is drawn in when the one it was given lacks some of its
// characters: the first of the faces its language's system shows dialogs
// in, in the order that system links them, that holds every character
// (Latin digits too), at the given font's height. When none holds them all,
// the one that lacks the fewest.
class CFontFallback {
public:
    CFontFallback(LANGID wLanguage, const LOGFONTW& base);

    // The font for the text, or null when the given font holds it already.
    // The fonts made stay alive as long as this object.
    HFONT For(HDC hDC, HFONT hBase, const std::wstring& text);

    // How many characters of the text the font has no glyph for.
    static int Missing(HDC hDC, HFONT hFont, const std::wstring& text);
    // The language whose system faces a text in one script needs (Hebrew,
    // Arabic, Cyrillic, kana, Hangul, the CJK ideographs); the given one for
    // any other text.
    static LANGID ScriptLanguage(const std::wstring& text, LANGID wOther);

private:
    HFONT Made(size_t i);

    LOGFONTW m_base;
    std::vector<std::pair<std::wstring, BYTE>> m_faces;  // face, character set
    std::vector<std::shared_ptr<CFont>> m_made;          // one per face, made when first asked
};
