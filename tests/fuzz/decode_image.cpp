// Feeds arbitrary bytes to the picture codec and to Image's header walkers,
// as a damaged picture of a resource pack would reach them. The decoders are
// the system's prebuilt libpng, libjpeg-turbo and giflib: the fuzzer sees
// coverage of the codec's own code only, and nothing inside those libraries
// (they are fuzzed by their own projects); the sanitizers still catch what
// the codec does with their answers.
//
// Properties: a refusal is an ArgumentException with a decode message; a
// picture is within the size limit, has the bytes of its size, flips exactly
// between the row orders, survives a PNG round trip unchanged, and agrees
// with the header walkers about format and (for PNG and GIF) size. The
// palette overwrite writes only inside the colour table it reports.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "engine/image/ImageCodec.h"
#include "engine/sys/Exception.h"
#include "framework/graphics/Image.h"

namespace {

// Below the product limit of 4096, so that the fuzzer spends its time on
// parsing rather than on clearing pictures of 64 MiB.
constexpr int32_t kMaxSide = 1024;

void require(bool ok) {
  if (!ok) std::abort();
}

void checkPicture(std::span<const uint8_t> data, const engine::DecodedImage& img, const sys::String& format) {
  require(img.width >= 1 && img.width <= kMaxSide && img.height >= 1 && img.height <= kMaxSide);
  const size_t row = static_cast<size_t>(img.width) * 4;
  require(img.rgba.size() == row * static_cast<size_t>(img.height));

  const engine::DecodedImage bottom = engine::DecodeImage(data, kMaxSide, engine::RowOrder::BottomFirst);
  require(bottom.width == img.width && bottom.height == img.height);
  for (int32_t y = 0; y < img.height; ++y) {
    require(std::memcmp(img.rgba.data() + static_cast<size_t>(y) * row,
                        bottom.rgba.data() + static_cast<size_t>(img.height - 1 - y) * row, row) == 0);
  }

  const std::vector<uint8_t> png = engine::EncodePng(
      engine::ImageView{img.rgba.data(), img.width, img.height, img.width * 4, engine::RowOrder::TopFirst});
  const engine::DecodedImage back = engine::DecodeImage(png, kMaxSide);
  require(back.width == img.width && back.height == img.height && back.rgba == img.rgba);

  // The codec accepts a subset of the signatures the walker names.
  require(!format.IsNull());
  if (format == u"png" || format == u"gif") {
    const auto size = orvel::Image::GetAreaSize(orvel::ByteArray::From(data));
    require(size[0] == img.width && size[1] == img.height);
  }
}

void checkPalette(std::span<const uint8_t> data) {
  const orvel::ByteArray bytes = orvel::ByteArray::From(data);
  std::optional<std::array<int32_t, 2>> info;
  try {
    info = orvel::Image::GetPaletteInfo(bytes);
  } catch (const sys::IndexOutOfRangeException&) {
    require(data.size() <= 10);
    return;
  }
  if (!info) return;
  const int32_t offset = (*info)[0], colors = (*info)[1];
  require(offset >= 13 && colors >= 2 && colors <= 256 && (colors & (colors - 1)) == 0);

  // The palette: the bytes read backwards, so that it differs from the table.
  std::vector<uint8_t> reversed(data.rbegin(), data.rend());
  const orvel::ByteArray palette = orvel::ByteArray::From(reversed);
  const orvel::ByteArray image = orvel::ByteArray::From(data);
  const orvel::ByteArray out = orvel::Image::OverwritePaletteData(image, palette);
  require(out.Length() == bytes.Length());
  // Whole colours only: as many as the palette, the table and the bytes after
  // the table's start all hold.
  const size_t room = data.size() > static_cast<size_t>(offset) ? (data.size() - offset) / 3 : 0;
  const size_t written = 3 * std::min({reversed.size() / 3, static_cast<size_t>(colors), room});
  for (size_t i = 0; i < data.size(); ++i) {
    const bool inTable = i >= static_cast<size_t>(offset) && i < static_cast<size_t>(offset) + written;
    require(out[static_cast<int32_t>(i)] == (inTable ? reversed[i - offset] : data[i]));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  const sys::String format = orvel::Image::GetFileFormat(orvel::ByteArray::From(bytes));
  require(format.IsNull() || format == u"gif" || format == u"png" || format == u"jpg");
  if (format.IsNull()) {
    const auto area = orvel::Image::GetAreaSize(orvel::ByteArray::From(bytes));
    require(area[0] == 0 && area[1] == 0);
  }
  checkPalette(bytes);

  engine::DecodedImage img;
  try {
    img = engine::DecodeImage(bytes, kMaxSide);
  } catch (const sys::ArgumentException& e) {
    require(e.Message().ToUtf8().starts_with("Image decode failed: "));
    return 0;
  }
  checkPicture(bytes, img, format);
  return 0;
}
