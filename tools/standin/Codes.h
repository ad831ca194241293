#pragma once
// The codes the stand-in hands out for data transfers and support files:
// kCodeLength characters of kCodeAlphabet, 32 letters and digits without
// look-alikes (no 0, 1, I or O), so 60 random bits a code; valid for
// kCodeLifeMillis (the week the screens promise) and read without regard to
// case.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace standin {

inline constexpr std::string_view kCodeAlphabet = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
inline constexpr size_t kCodeLength = 12;
inline constexpr int64_t kCodeLifeMillis = int64_t{7} * 24 * 3600 * 1000;

// A code drawn from the stand-in's generator (Random.h).
std::string DrawCode();
// The code as stored (upper case), or none when text cannot be one.
std::optional<std::string> CodeOf(std::string_view text);

}  // namespace standin
