#include "engine/host/Png.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/image/ImageCodec.h"
#include "engine/sys/Exception.h"

namespace engine {

void WritePng(const std::string& path, const FrameView& frame) {
  if (!frame.IsValid()) throw sys::ArgumentException(sys::String("Invalid frame."));
  const std::vector<uint8_t> bytes =
      EncodePng(ImageView{frame.pixels, frame.width, frame.height, frame.stride,
                          frame.bottomUp ? RowOrder::BottomFirst : RowOrder::TopFirst});
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (file) file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (file) file.close();
  if (!file) throw sys::IOException(sys::String("Cannot write " + path));
}

FrameImage ReadPng(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw sys::IOException(sys::String("Cannot read PNG " + path));
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  try {
    const DecodedImage decoded = DecodeImage(bytes, FrameImage::MAX_SIDE);
    FrameImage image(decoded.width, decoded.height);
    std::memcpy(image.Pixels().data(), decoded.rgba.data(), decoded.rgba.size());
    return image;
  } catch (const sys::ArgumentException& e) {
    throw sys::IOException(sys::String("Cannot read PNG " + path + ": ") + e.Message());
  }
}

}  // namespace engine
