#include "engine/host/Png.h"

#include <cstring>
#include <filesystem>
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
  // Written beside the target and renamed into place, so that a reader
  // waiting for the file (a screenshot request polls for it) never sees a
  // partly written picture, and a failed write leaves no damaged file.
  const std::string temporary = path + ".part";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (file) file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (file) file.close();
    if (!file) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      throw sys::IOException(sys::String("Cannot write " + path));
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    throw sys::IOException(sys::String("Cannot write " + path));
  }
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
