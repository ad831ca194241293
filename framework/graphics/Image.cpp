#include "framework/graphics/Image.h"

#include <algorithm>

#include "engine/render/Texture.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/JarInflater.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/io/store/Storage.h"
#include "framework/runtime/util/Log.h"

namespace orvel {

namespace {

int32_t Be16(const ByteArray& d, int32_t p) { return (d[p] << 8) | d[p + 1]; }
int32_t Be32(const ByteArray& d, int32_t p) {
  return static_cast<int32_t>((static_cast<uint32_t>(d[p]) << 24) | (static_cast<uint32_t>(d[p + 1]) << 16) |
                              (static_cast<uint32_t>(d[p + 2]) << 8) | static_cast<uint32_t>(d[p + 3]));
}

}  // namespace

Image::Image() = default;

Image::Image(const ByteArray& src, Format format, Filter filterMode)
    : src_(src), requestFormat_(static_cast<int32_t>(format)), requestFilter_(static_cast<int32_t>(filterMode)) {
  const auto size = GetAreaSize(src);
  width_ = size[0];
  height_ = size[1];
}

Image::Image(const String& file, const String& paletteFile, Format format, Filter filterMode)
    : file_(file),
      paletteFile_(paletteFile),
      requestFormat_(static_cast<int32_t>(format)),
      requestFilter_(static_cast<int32_t>(filterMode)),
      width_(UNLOADED_SIZE),
      height_(UNLOADED_SIZE) {}

Image::Image(int32_t rsId, int32_t rcId, const String& file, const String& paletteFile, Format format,
             Filter filterMode)
    : Image(file, paletteFile, format, filterMode) {
  rsId_ = rsId;
  rcId_ = rcId;
}

Image::~Image() = default;

String Image::ToString() const { return String(u"[") + name_ + u"] orvel.graph.Image"; }

String Image::GetFileFormat(const ByteArray& data) {
  if (data.IsNull()) return {};
  const int32_t n = data.Length();
  if (n > 2 && data[0] == 'G' && data[1] == 'I' && data[2] == 'F') return u"gif";
  if (n > 7 && data[0] == 0x89) {
    static constexpr uint8_t kSig[] = {0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    for (int32_t i = 0; i < 7; ++i) {
      if (data[i + 1] != kSig[i]) return {};
    }
    return u"png";
  }
  if (n >= 2 && data[0] == 0xFF && data[1] == 0xD8) return u"jpg";
  return {};
}

std::array<int32_t, 2> Image::GetAreaSize(const ByteArray& data) {
  const String format = GetFileFormat(data);
  if (format.IsNull()) return {0, 0};
  const int32_t n = data.Length();
  if (format == u"gif") {
    if (n < 10) return {0, 0};
    return {data[6] | (data[7] << 8), data[8] | (data[9] << 8)};
  }
  if (format == u"png") {
    if (n < 24) return {0, 0};
    return {Be32(data, 16), Be32(data, 20)};
  }
  // JPEG: walk the segments up to the baseline start-of-frame marker; the
  // walk stops at the end of the data.
  int32_t pos = 2;
  while (pos + 3 < n) {
    if (data[pos] == 0xFF && data[pos + 1] == 0xC0) {
      if (pos + 8 >= n) break;
      return {Be16(data, pos + 7), Be16(data, pos + 5)};
    }
    pos += 2 + Be16(data, pos + 2);
  }
  return {0, 0};
}

std::optional<std::array<int32_t, 2>> Image::GetPaletteInfo(const ByteArray& data) {
  if (data.IsNull()) return std::nullopt;
  const String format = GetFileFormat(data);
  if (format == u"png") {
    if (Config::DEBUG.load()) Log::DebugLog(String(u"getPaletteInfo:PNGは対応していません"));
    return std::nullopt;
  }
  if (format != u"gif") return std::nullopt;
  const int32_t packed = data[10];  // ten bytes or fewer raise the index error
  if ((packed & 0x80) != 0) return std::array<int32_t, 2>{13, 1 << ((packed & 7) + 1)};
  const int32_t n = data.Length();
  int32_t pos = 13;
  while (pos < n && data[pos] == 0x21) {
    if (pos + 2 >= n) return std::nullopt;
    pos += 3 + data[pos + 2];
    if (pos < n && data[pos] == 0) ++pos;
  }
  if (pos >= n || data[pos] != 0x2C || pos + 9 >= n) return std::nullopt;
  const int32_t local = data[pos + 9];
  if ((local & 0x80) == 0) return std::nullopt;
  return std::array<int32_t, 2>{pos + 10, 1 << ((local & 7) + 1)};
}

ByteArray Image::OverwritePaletteData(const ByteArray& image, const ByteArray& palette) {
  if (image.IsNull() || palette.IsNull()) return image;
  const auto info = GetPaletteInfo(image);
  if (!info) return image;
  int32_t colors = std::min(palette.Length() / 3, (*info)[1]);
  // A table declared past the end of the bytes is written only where it lies.
  colors = std::min(colors, std::max(0, (image.Length() - (*info)[0]) / 3));
  std::copy_n(palette.Data(), colors * 3, image.Data() + (*info)[0]);
  return image;
}

String Image::GetOptionFile(const String& file) {
  if (file.IsNull()) return file;
  const int32_t comma = file.IndexOf(u',');
  const String name = comma >= 0 ? file.Substring(0, comma) : file;
  const int32_t dot = name.LastIndexOf(u'.');
  if (dot < 0) throw sys::ArgumentException(u"GetOptionFile: the name has no extension");
  return name.Substring(0, dot) + u".opt";
}

std::shared_ptr<engine::Texture2D> Image::DecodeByteArray(const ByteArray& data, Format format, Filter filter) {
  if (format == Format::Default) format = DEFAULT_FORMAT;
  if (filter == Filter::Default) filter = DEFAULT_FILTER;
  auto tex = std::make_shared<engine::Texture2D>(1, 1, static_cast<engine::TextureFormat>(format), false);
  tex->SetFilterMode(static_cast<engine::FilterMode>(filter));
  tex->SetWrapMode(engine::TextureWrapMode::Clamp);
  tex->LoadImage(std::span<const uint8_t>(data.Data(), static_cast<std::size_t>(data.Length())));
  return tex;
}

std::shared_ptr<Image> Image::Load(const ByteArray& data, Format format, Filter filterMode) {
  if (data.IsNull()) throw sys::ArgumentNullException(u"data");
  auto image = std::make_shared<Image>();
  IApplication::RunOnUiThread(
      [&] {
        image->image_ = DecodeByteArray(data, format, filterMode);
        image->width_ = image->image_->GetWidth();
        image->height_ = image->image_->GetHeight();
      },
      true);
  return image;
}

std::shared_ptr<Image> Image::Load(const InputStreamPtr& stream, Format format, Filter filterMode) {
  return Load(StreamUtil::Read(stream), format, filterMode);
}

ByteArray Image::_sourceBytes() const {
  if (!src_.IsNull()) return src_;
  if (file_.IsNull()) return {};
  ByteArray bytes, palette;
  if (rsId_ != -1) {
    const JarInflaterPtr jar = ResourceManager::OpenJarCache(rsId_, rcId_);
    bytes = jar->GetData(file_);
    if (!paletteFile_.IsNull()) palette = jar->GetData(paletteFile_);
  } else {
    bytes = Storage::Read(Storage::MEDIA_RESOURCE, false, file_);
    if (!paletteFile_.IsNull()) palette = Storage::Read(Storage::MEDIA_RESOURCE, false, paletteFile_);
  }
  return OverwritePaletteData(bytes, palette);
}

void Image::Use() {
  if (isDisposed_ || image_) return;
  IApplication::RunOnUiThread(
      [&] {
        if (image_) return;
        const ByteArray bytes = _sourceBytes();
        if (bytes.IsNull()) return;
        image_ = DecodeByteArray(bytes, static_cast<Format>(requestFormat_), static_cast<Filter>(requestFilter_));
        width_ = image_->GetWidth();
        height_ = image_->GetHeight();
      },
      true);
}

int32_t Image::GetARGBPixel(int32_t x, int32_t y) const {
  if (!image_) return static_cast<int32_t>(0xFFFFFFFFu);
  // The engine stores rows bottom first.
  return Graphics::ColorToArgb(image_->GetPixel(x, image_->GetHeight() - 1 - y));
}

void Image::Unuse() {
  if (!image_ || (src_.IsNull() && file_.IsNull())) return;
  IApplication::RunOnUiThread([&] { image_.reset(); }, true);
}

void Image::Dispose() {
  if (image_) IApplication::RunOnUiThread([&] { image_.reset(); }, true);
  src_ = ByteArray();
  optSrc_ = ByteArray();
  file_ = String();
  paletteFile_ = String();
  width_ = 0;
  height_ = 0;
  isDisposed_ = true;
}

}  // namespace orvel
