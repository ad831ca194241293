#pragma once
// The names of the platform's text and array types as the game spells them.

#include <cstdint>

#include "framework/runtime/lang/Base.h"

namespace game {

using orvel::String;
using sys::Array;
using ByteArray = sys::Array<uint8_t>;
using IntArray = sys::Array<int32_t>;
using LongArray = sys::Array<int64_t>;
using StringArray = sys::Array<String>;
using IntTable = sys::Array<sys::Array<int32_t>>;
using LongTable = sys::Array<sys::Array<int64_t>>;

}  // namespace game
