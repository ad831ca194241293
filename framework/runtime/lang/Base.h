#pragma once
// The platform's base types as the framework names them.

#include "engine/sys/Array.h"
#include "engine/sys/Exception.h"
#include "engine/sys/IntMath.h"
#include "engine/sys/Object.h"
#include "engine/sys/String.h"

namespace orvel {

using sys::Array;
using sys::BoolArray;
using sys::ByteArray;
using sys::CharArray;
using sys::FloatArray;
using sys::IntArray;
using sys::LongArray;
using sys::ShortArray;
using sys::String;
using sys::StringArray;

}  // namespace orvel
