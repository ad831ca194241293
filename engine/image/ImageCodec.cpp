/*
 * Picks a decoder by the data's first bytes, not by a file name, and hands back its pixels in the
 * row order asked for. The helpers in detail are shared with the decoders, so refused input ends
 * in one kind of exception.
 */
#include "engine/image/ImageCodec.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/image/detail/Codecs.h"
#include "engine/sys/Exception.h"

namespace engine {

namespace detail {

void failDecode(const std::string& why) {
  throw sys::ArgumentException(sys::String("Image decode failed: " + why + "."));
}

// Meant to run before pixels are allocated, so a tiny file cannot claim a huge picture. Both
// limits are inclusive: with maxSide 4096, 4096 passes and 4097 fails.
void checkDeclaredSize(int64_t width, int64_t height, int32_t maxSide) {
  if (width < 1 || height < 1 || width > maxSide || height > maxSide) {
    failDecode("declared size " + std::to_string(width) + "x" + std::to_string(height) +
               " is outside 1.." + std::to_string(maxSide));
  }
}

}  // namespace detail

namespace {

enum class Kind { Png, Jpeg, Gif, Unknown };

bool startsWith(std::span<const uint8_t> data, std::span<const uint8_t> prefix) {
  // The size test comes first, as std::equal would read past the end of shorter data.
  return data.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), data.begin());
}

Kind kindOf(std::span<const uint8_t> data) {
  static constexpr uint8_t kPng[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  static constexpr uint8_t kJpeg[] = {0xFF, 0xD8, 0xFF};
  static constexpr uint8_t kGif87[] = {'G', 'I', 'F', '8', '7', 'a'};
  static constexpr uint8_t kGif89[] = {'G', 'I', 'F', '8', '9', 'a'};
  if (startsWith(data, kPng)) return Kind::Png;
  if (startsWith(data, kJpeg)) return Kind::Jpeg;
  if (startsWith(data, kGif87) || startsWith(data, kGif89)) return Kind::Gif;
  return Kind::Unknown;
}

// Reverses the order of the packed rows in place.
void flipRows(std::vector<uint8_t>& rgba, int32_t width, int32_t height) {
  const size_t row = static_cast<size_t>(width) * 4;
  // With three rows, 0 and 2 are swapped and the middle one stays; zero or one row needs no swap.
  for (int32_t top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(top * row),
                     rgba.begin() + static_cast<std::ptrdiff_t>((top + 1) * row),
                     rgba.begin() + static_cast<std::ptrdiff_t>(bottom * row));
  }
}

}  // namespace

DecodedImage DecodeImage(std::span<const uint8_t> data, int32_t maxSide, RowOrder order) {
  if (data.empty()) detail::failDecode("no data");
  DecodedImage out;
  switch (kindOf(data)) {
    case Kind::Png: out = detail::decodePng(data, maxSide); break;
    case Kind::Jpeg: out = detail::decodeJpeg(data, maxSide); break;
    case Kind::Gif: out = detail::decodeGif(data, maxSide); break;
    case Kind::Unknown: detail::failDecode("not a PNG, JPEG or GIF file");
  }
  // The flip relies on decoders delivering the top row first, as decodeGif does.
  if (order == RowOrder::BottomFirst) flipRows(out.rgba, out.width, out.height);
  return out;
}

}  // namespace engine
