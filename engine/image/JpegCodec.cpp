// JPEG through libjpeg-turbo's TurboJPEG interface, which keeps libjpeg's
// longjmp error handling inside the library and answers with a status.

#include <turbojpeg.h>

#include <memory>
#include <string>

#include "engine/image/detail/Codecs.h"

namespace engine::detail {

namespace {

struct TurboJpegCloser {
  void operator()(void* handle) const { tjDestroy(handle); }
};

std::string errorOf(tjhandle handle) {
  const char* text = tjGetErrorStr2(handle);
  return std::string("JPEG ") + (text ? text : "unknown error");
}

}  // namespace

DecodedImage decodeJpeg(std::span<const uint8_t> data, int32_t maxSide) {
  std::unique_ptr<void, TurboJpegCloser> handle(tjInitDecompress());
  if (!handle) failDecode("JPEG decoder unavailable");
  int width = 0, height = 0, subsampling = 0, colorspace = 0;
  const auto size = static_cast<unsigned long>(data.size());
  if (tjDecompressHeader3(handle.get(), data.data(), size, &width, &height, &subsampling, &colorspace) != 0) {
    failDecode(errorOf(handle.get()));
  }
  // A stream of tables only reads as a header of no size.
  if (width == 0 && height == 0) failDecode("JPEG has no frame header");
  checkDeclaredSize(width, height, maxSide);
  DecodedImage out;
  out.width = width;
  out.height = height;
  out.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  // Warnings (stray bytes between segments, data that ends early) keep the
  // picture as decoded; the missing part is grey, as libjpeg fills it.
  if (tjDecompress2(handle.get(), data.data(), size, out.rgba.data(), width, 0, height, TJPF_RGBA, 0) != 0 &&
      tjGetErrorCode(handle.get()) != TJERR_WARNING) {
    failDecode(errorOf(handle.get()));
  }
  return out;
}

}  // namespace engine::detail
