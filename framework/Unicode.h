#pragma once
#include "base/PlainTypes.h"

#include <string>
#include <string_view>

// Text in the NT line's own form (UTF-16) and in UTF-8, the form a narrow
// string member holds it in. Ill-formed input becomes U+FFFD, never a failure.
std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);
// Text in the ANSI code page, as the narrow system functions give it.
std::wstring WideFromAnsi(std::string_view text);

// True on the NT line, where text travels as UTF-16 through the system's W
// functions; the 9x line keeps its narrow code page throughout.
bool IsUnicodePlatform();
