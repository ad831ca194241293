#pragma once
// UTF-8 and UTF-16 conversion with the platform's replacement rules.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace sys::utf {

// Decodes UTF-8; each maximal invalid subsequence becomes one U+FFFD.
std::u16string Utf8ToUtf16(std::span<const uint8_t> bytes);
std::u16string Utf8ToUtf16(std::string_view bytes);

// Encodes UTF-16; a lone surrogate becomes U+FFFD (EF BF BD).
std::string Utf16ToUtf8(std::u16string_view units);

// Number of bytes Utf16ToUtf8 would produce.
std::size_t Utf8Length(std::u16string_view units);

// Strict validation: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::span<const uint8_t> bytes);

}  // namespace sys::utf
