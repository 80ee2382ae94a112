// UTF-8 decoding and encoding for text layout. Bad input never stops decoding: each invalid sequence
// becomes one U+FFFD, so a damaged string still lays out with visible replacement marks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine
{
inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Decodes the next code point at text[offset] and moves offset past it (past one byte when it is invalid).
char32_t DecodeUtf8At(std::string_view text, size_t& offset);

std::u32string DecodeUtf8(std::string_view text);

// Appends the encoding of one code point; surrogates and values above U+10FFFF append U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);
} // namespace engine
