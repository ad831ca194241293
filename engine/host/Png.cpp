#include "engine/host/Png.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "engine/sys/Exception.h"

namespace engine {

namespace {
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* p = static_cast<const uint8_t*>(data);
  out->insert(out->end(), p, p + size);
}
}  // namespace

std::vector<uint8_t> EncodePng(const FrameView& frame) {
  if (!frame.IsValid()) throw sys::ArgumentException(sys::String("Invalid frame."));
  if (frame.bottomUp) return EncodePng(FrameImage::CopyOf(frame).View());
  std::vector<uint8_t> out;
  if (!stbi_write_png_to_func(AppendBytes, &out, frame.width, frame.height, 4, frame.pixels,
                              frame.stride)) {
    throw sys::IOException(sys::String("PNG encoding failed."));
  }
  return out;
}

void WritePng(const std::string& path, const FrameView& frame) {
  const std::vector<uint8_t> bytes = EncodePng(frame);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (file) file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (file) file.close();
  if (!file) throw sys::IOException(sys::String("Cannot write " + path));
}

FrameImage ReadPng(const std::string& path) {
  int w = 0, h = 0, n = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> data(stbi_load(path.c_str(), &w, &h, &n, 4),
                                                 stbi_image_free);
  if (!data) throw sys::IOException(sys::String("Cannot read PNG " + path));
  return FrameImage::CopyOf(FrameView{w, h, w * 4, data.get()});
}

}  // namespace engine
