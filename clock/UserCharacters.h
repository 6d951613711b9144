#pragma once
#include <string>
#include <string_view>
#include <vector>

// A text cut into the characters a reader sees, each kept in UTF-16: a base
// character with the marks that extend it (combining marks of the main
// scripts, variation selectors, emoji modifiers, tags), a surrogate pair, two
// regional indicators (a flag), and emoji joined by U+200D with what follows.
std::vector<std::wstring> SplitUserCharacters(std::wstring_view text);
