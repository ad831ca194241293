#pragma once
// The decoders of each format and their shared checks. Private to
// engine/image: callers go through ImageCodec.h, which picks the decoder by
// the file's signature.

#include <cstdint>
#include <span>
#include <string>

#include "engine/image/ImageCodec.h"

namespace engine::detail {

// Raises sys::ArgumentException "Image decode failed: <why>.".
[[noreturn]] void failDecode(const std::string& why);

// Refuses a declared size outside 1..maxSide on either side. Every decoder
// calls it on the header's numbers before it allocates pixels or buffers.
void checkDeclaredSize(int64_t width, int64_t height, int32_t maxSide);

// Each gives the picture top row first, or raises through failDecode.
DecodedImage decodePng(std::span<const uint8_t> data, int32_t maxSide);
DecodedImage decodeJpeg(std::span<const uint8_t> data, int32_t maxSide);
DecodedImage decodeGif(std::span<const uint8_t> data, int32_t maxSide);

}  // namespace engine::detail
