#include "clock/UserCharacters.h"

#include <iterator>

namespace {

struct Range {
    char32_t first;
    char32_t last;
};

// Code points that belong to the character before them. Not the whole of the
// Unicode tables: the combining blocks and the marks of the scripts a
// custom text is likely to use, in ascending order.
constexpr Range kExtenders[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489},   {0x0591, 0x05BD},   {0x05BF, 0x05BF},   {0x05C1, 0x05C2}, {0x05C4, 0x05C5},
    {0x05C7, 0x05C7}, {0x0610, 0x061A},   {0x064B, 0x065F},   {0x0670, 0x0670},   {0x06D6, 0x06DC}, {0x06DF, 0x06E4},
    {0x06E7, 0x06E8}, {0x06EA, 0x06ED},   {0x0711, 0x0711},   {0x0730, 0x074A},   {0x07A6, 0x07B0}, {0x07EB, 0x07F3},
    {0x0816, 0x082D}, {0x0859, 0x085B},   {0x08D3, 0x08E1},   {0x08E3, 0x08FF},   {0x0E31, 0x0E31}, {0x0E34, 0x0E3A},
    {0x0E47, 0x0E4E}, {0x0EB1, 0x0EB1},   {0x0EB4, 0x0EBC},   {0x0EC8, 0x0ECD},   {0x0F18, 0x0F19}, {0x0F35, 0x0F35},
    {0x0F37, 0x0F37}, {0x0F39, 0x0F39},   {0x0F71, 0x0F84},   {0x0F86, 0x0F87},   {0x0F8D, 0x0FBC}, {0x102B, 0x103E},
    {0x1160, 0x11FF}, {0x135D, 0x135F},   {0x17B4, 0x17D3},   {0x180B, 0x180D},   {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},
    {0x200C, 0x200D}, {0x20D0, 0x20FF},   {0x2CEF, 0x2CF1},   {0x2DE0, 0x2DFF},   {0x302A, 0x302F}, {0x3099, 0x309A},
    {0xA66F, 0xA672}, {0xA674, 0xA67D},   {0xA69E, 0xA69F},   {0xFB1E, 0xFB1E},   {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F},
    {0xFF9E, 0xFF9F}, {0x1F3FB, 0x1F3FF}, {0xE0020, 0xE007F}, {0xE0100, 0xE01EF},
};

constexpr char32_t kJoiner = 0x200D;

bool InRanges(char32_t c)
{
    for (const Range& r : kExtenders) {
        if (c < r.first)
            return false;
        if (c <= r.last)
            return true;
    }
    return false;
}

// The Indic blocks from Devanagari to Malayalam share one layout: their
// vowel signs, viramas and nukta sit at the same offsets in every block.
bool IsIndicMark(char32_t c)
{
    if (c < 0x0900 || c > 0x0D7F)
        return false;
    unsigned offset = static_cast<unsigned>(c & 0x7F);
    return (offset >= 0x01 && offset <= 0x03) || offset == 0x3C || (offset >= 0x3E && offset <= 0x4D) ||
           (offset >= 0x51 && offset <= 0x57) || (offset >= 0x62 && offset <= 0x63);
}

bool Extends(char32_t c) { return InRanges(c) || IsIndicMark(c); }

bool IsRegionalIndicator(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }

// Pictographs that a joiner fuses with the one before (a family, a
// profession): the emoji blocks and the older symbols drawn as emoji.
bool IsPictographic(char32_t c)
{
    return c == 0x00A9 || c == 0x00AE || c == 0x203C || c == 0x2049 || c == 0x2122 || c == 0x2139 ||
           (c >= 0x2194 && c <= 0x21AA) || (c >= 0x231A && c <= 0x23FF) || (c >= 0x25AA && c <= 0x25FE) ||
           (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2934 && c <= 0x2935) || (c >= 0x2B05 && c <= 0x2B55) ||
           c == 0x3030 || c == 0x303D || c == 0x3297 || c == 0x3299 || (c >= 0x1F000 && c <= 0x1FAFF);
}

// The code point at i (a lone surrogate stands for itself) and its length in units.
char32_t CodePointAt(std::wstring_view text, size_t i, size_t& units)
{
    char32_t hi = static_cast<char16_t>(text[i]);
    if (hi >= 0xD800 && hi <= 0xDBFF && i + 1 < text.size()) {
        char32_t lo = static_cast<char16_t>(text[i + 1]);
        if (lo >= 0xDC00 && lo <= 0xDFFF) {
            units = 2;
            return 0x10000 + ((hi - 0xD800) << 10) + (lo - 0xDC00);
        }
    }
    units = 1;
    return hi;
}

}  // namespace

std::vector<std::wstring> SplitUserCharacters(std::wstring_view text)
{
    std::vector<std::wstring> characters;
    size_t i = 0;
    while (i < text.size()) {
        size_t start = i;
        size_t units = 0;
        char32_t c = CodePointAt(text, i, units);
        i += units;
        int regional = IsRegionalIndicator(c) ? 1 : 0;
        bool pictograph = IsPictographic(c);
        bool joined = false;  // the last code point was a joiner after a pictograph
        while (i < text.size()) {
            char32_t next = CodePointAt(text, i, units);
            bool pair = regional == 1 && IsRegionalIndicator(next);
            if (!(joined && IsPictographic(next)) && !Extends(next) && !pair)
                break;
            if (pair)
                regional = 2;
            joined = next == kJoiner && pictograph;
            if (IsPictographic(next))
                pictograph = true;
            i += units;
        }
        characters.emplace_back(text.substr(start, i - start));
    }
    return characters;
}
