/*
 * Turns encoded GIF, PNG and JPEG bytes, or blank sizes, into textures and keeps the images it can
 * let go on a source list with a pixel total. An image built from bytes or a file name holds no
 * texture at first: Use goes to _use on the UI thread, which fetches the bytes, decodes them,
 * joins the list and then runs limitPass to push others out. Unuse drops the texture but keeps the
 * source, so a later Use can decode again, while Dispose also clears the source and is final. The
 * age pass and the limit pass both judge by checkCount_, the frame stamp of the last use. Pixel
 * accounting reads width_ and height_, so sizes must be set before joining the list and cleared
 * after leaving it.
 */
#include "framework/graphics/Image.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <new>

#include "engine/render/Texture.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/app/TouchComponent.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageAtlas.h"
#include "framework/graphics/ImageAtlasManager.h"
#include "framework/io/resource/JarInflater.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/io/store/Storage.h"
#include "framework/runtime/util/Log.h"

namespace orvel {

namespace {

// Big-endian pair: bytes 0x01, 0x40 give 320. It does no bounds check of its own, so callers
// compare p with the length first.
int32_t Be16(const ByteArray& d, int32_t p) { return (d[p] << 8) | d[p + 1]; }
int32_t Be32(const ByteArray& d, int32_t p) {
  // Each byte is widened to unsigned before the shift, because a top byte of 0x80 or more moved up
  // by 24 would not fit a signed int. Bytes 00 00 02 80 give 640.
  return static_cast<int32_t>((static_cast<uint32_t>(d[p]) << 24) | (static_cast<uint32_t>(d[p + 1]) << 16) |
                              (static_cast<uint32_t>(d[p + 2]) << 8) | static_cast<uint32_t>(d[p + 3]));
}

// Built on first use and never destroyed: images held by other singletons
// (atlases, packs) may be destroyed at exit after this file's statics would
// be, and still leave the lists.
template <class T>
T& Lasting() {
  // Raw static storage has no destructor to run at exit, and the function-local static pointer
  // makes the construction happen once even when threads race for it.
  alignas(T) static unsigned char storage[sizeof(T)];
  static T* const object = std::construct_at(reinterpret_cast<T*>(storage));
  return *object;
}

std::mutex& AllMutex() { return Lasting<std::mutex>(); }

// Registry of live, undisposed images, whether or not they hold a texture. It takes AllMutex and
// is separate from the source list in Cache.
std::vector<Image*>& AllImages() { return Lasting<std::vector<Image*>>(); }

// The source-image list and its limits. The list is the UI thread's; the
// mutex only covers destruction of an image on another thread.
struct Cache {
  std::mutex mutex;
  std::vector<Image*> list;
  // Sum of width x height over the entries that joined with counting on; entries joined by
  // SetExpiration are not in it.
  int32_t pixels = 0;
  // For this limit and the next two, zero or less switches the check off.
  int32_t maxCount = 0;
  int32_t maxPixels = 0;
  int32_t validateFrames = 0;
};

Cache& C() { return Lasting<Cache>(); }

// The running frame counter that checkCount_ stamps are taken from; an image's age is this value
// minus its stamp.
int32_t CurrentFrame() { return Config::checkCount_.load(); }

bool AtlasesEnabled() { return ImageAtlasManager::GetInstance()->IsEnable(); }

}  // namespace

void Image::registerImage() {
  std::lock_guard lock(AllMutex());
  AllImages().push_back(this);
}

// Removing an image that is absent does nothing, so the destructor can run this again after
// Dispose.
void Image::unregisterImage() {
  std::lock_guard lock(AllMutex());
  auto& all = AllImages();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

// Hands out a copy taken under the lock, so the caller can iterate while images come and go. The
// pointers do not own: an image may be destroyed after the copy was made.
std::vector<Image*> Image::All() {
  std::lock_guard lock(AllMutex());
  return AllImages();
}

// Adds or subtracts the texture's area in the global statistic. It reads image_, so the -1 call
// has to come before Release; with no texture it does nothing, which lets Dispose call it again
// after Unuse.
void Image::countArea(int32_t sign) const {
  if (Config::COUNT_ENABLE.load() && image_) {
    Config::createImageArea_ += sign * image_->GetWidth() * image_->GetHeight();
  }
}

Image::Image() { registerImage(); }

// Wraps a texture that already exists. The image does not join the source list and has no source
// bytes, so the cache passes leave it alone unless SetExpiration enrols it.
Image::Image(std::shared_ptr<engine::Texture2D> texture) : image_(std::move(texture)) {
  if (image_) {
    width_ = image_->GetWidth();
    height_ = image_->GetHeight();
  }
  countArea(1);
  registerImage();
}

// Borrows CreateImage to build the texture, then moves it over from the temporary. The colours are
// written afterwards on the UI thread, with the top byte of each word ignored and alpha set to
// 255.
Image::Image(std::span<const int32_t> rgb, int32_t width, int32_t height, Format format, Filter filterMode)
    : Image() {
  const auto made = CreateImage(width, height, format, filterMode);
  image_ = made->image_;
  width_ = width;
  height_ = height;
  isCreateImage_ = true;
  lockExpiration_ = true;
  checkCount_ = made->checkCount_;
  // The temporary gives back its list entry and pixels while its size is still set. Its texture
  // reference goes before Dispose, so Dispose does not subtract the area that CreateImage counted
  // and that now belongs to this image.
  made->leaveSourceList(true);
  made->image_.reset();
  made->Dispose();
  joinSourceList(true);
  IApplication::RunOnUiThread(
      [&] {
        // Starts as opaque black, which is what remains wherever rgb is shorter than width x
        // height.
        std::vector<engine::Color32> texels(static_cast<size_t>(width) * static_cast<size_t>(height),
                                            engine::Color32(0, 0, 0, 255));
        for (int32_t y = 0; y < height; ++y) {
          for (int32_t x = 0; x < width; ++x) {
            const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
            if (at >= rgb.size()) continue;
            const auto v = static_cast<uint32_t>(rgb[at]);
            // Texture rows run bottom first.
            texels[static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                engine::Color32(static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                                static_cast<uint8_t>(v), 255);
          }
        }
        image_->SetPixels32(texels);
      },
      true);
}

// Reads just the size from the header; decoding waits for Use. Data of an unrecognised format
// gives 0 x 0 here.
Image::Image(const ByteArray& src, Format format, Filter filterMode)
    : src_(src), requestFormat_(static_cast<int32_t>(format)), requestFilter_(static_cast<int32_t>(filterMode)) {
  const auto size = GetAreaSize(src);
  width_ = size[0];
  height_ = size[1];
  registerImage();
}

// The size stays at UNLOADED_SIZE until _use has decoded the file.
Image::Image(const String& file, const String& paletteFile, Format format, Filter filterMode)
    : file_(file),
      paletteFile_(paletteFile),
      requestFormat_(static_cast<int32_t>(format)),
      requestFilter_(static_cast<int32_t>(filterMode)),
      width_(UNLOADED_SIZE),
      height_(UNLOADED_SIZE) {
  registerImage();
}

// An rsId_ other than -1 makes _sourceBytes and optionBytes read from that jar instead of from
// storage.
Image::Image(int32_t rsId, int32_t rcId, const String& file, const String& paletteFile, Format format,
             Filter filterMode)
    : Image(file, paletteFile, format, filterMode) {
  rsId_ = rsId;
  rcId_ = rcId;
}

Image::~Image() {
  if (atlasRegion_) {
    // Without a texture to hand back: the atlas only forgets the image. Off
    // the UI thread the region is handed over and nothing of the atlas is
    // read here.
    if (!IApplication::CheckUiThread()) {
      ImageAtlas::RemoveLater(std::move(atlasRegion_));
    } else if (atlasRegion_->Atlas != nullptr) {
      atlasRegion_->Atlas->RemoveAtlas(*this);
    }
  }
  leaveSourceList(false);
  unregisterImage();
}

String Image::ToString() const { return String(u"[") + name_ + u"] orvel.graph.Image"; }

// Goes by the leading bytes, not by a file name. Null, short or unknown data gives a null String,
// which callers test with IsNull.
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

// Finds width and height without decoding. GIF stores them little-endian at bytes 6 to 9, PNG
// big-endian at 16 and 20. Truncated or unknown data gives {0, 0}.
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
  // A segment is two marker bytes plus a length that counts itself: one at 2 with length 16 leads
  // to 2 + 2 + 16 = 20. Even a zero length moves on by two, so the walk ends.
  while (pos + 3 < n) {
    if (data[pos] == 0xFF && data[pos + 1] == 0xC0) {
      if (pos + 8 >= n) break;
      // The frame header holds height before width, hence the later offset comes first.
      return {Be16(data, pos + 7), Be16(data, pos + 5)};
    }
    pos += 2 + Be16(data, pos + 2);
  }
  return {0, 0};
}

// Returns the byte offset of the GIF colour table and its number of entries, or nullopt if there
// is none to find. The global table wins over a local one.
std::optional<std::array<int32_t, 2>> Image::GetPaletteInfo(const ByteArray& data) {
  if (data.IsNull()) return std::nullopt;
  const String format = GetFileFormat(data);
  if (format == u"png") {
    if (Config::DEBUG.load()) Log::DebugLog(String(u"getPaletteInfo:PNGは対応していません"));
    return std::nullopt;
  }
  if (format != u"gif") return std::nullopt;
  const int32_t packed = data[10];  // ten bytes or fewer raise the index error
  // The low three bits give the size: a packed byte of 0xF7 has 7 there, so 1 << 8 = 256 entries,
  // starting right after the 13 header bytes.
  if ((packed & 0x80) != 0) return std::array<int32_t, 2>{13, 1 << ((packed & 7) + 1)};
  const int32_t n = data.Length();
  int32_t pos = 13;
  while (pos < n && data[pos] == 0x21) {
    if (pos + 2 >= n) return std::nullopt;
    // Steps over the introducer, label and size byte plus the block itself, then over a zero
    // terminator. A block at 13 with size 4 leads to 20, and its terminator to 21.
    pos += 3 + data[pos + 2];
    if (pos < n && data[pos] == 0) ++pos;
  }
  if (pos >= n || data[pos] != 0x2C || pos + 9 >= n) return std::nullopt;
  const int32_t local = data[pos + 9];
  if ((local & 0x80) == 0) return std::nullopt;
  return std::array<int32_t, 2>{pos + 10, 1 << ((local & 7) + 1)};
}

// Cuts the name at the first comma, then swaps the extension: "img.gif,x" becomes "img.opt". A
// null name comes back null; one without a dot throws.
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
  // The 1 x 1 size is a placeholder; callers take the real size from the texture after LoadImage.
  auto tex = std::make_shared<engine::Texture2D>(1, 1, static_cast<engine::TextureFormat>(format), false);
  tex->SetFilterMode(static_cast<engine::FilterMode>(filter));
  tex->SetWrapMode(engine::TextureWrapMode::Clamp);
  tex->LoadImage(std::span<const uint8_t>(data.Data(), static_cast<std::size_t>(data.Length())));
  return tex;
}

// Retries on bad_alloc alone, calling CopeOutOfMemory between attempts; other exceptions pass
// straight through. The first try is not a retry, so a LOAD_RETRIES of 3 would allow four decodes.
std::shared_ptr<engine::Texture2D> Image::decodeWithRetry(const ByteArray& data, Format format, Filter filter) {
  for (int32_t attempt = 0;; ++attempt) {
    try {
      return DecodeByteArray(data, format, filter);
    } catch (const std::bad_alloc& e) {
      // The retries are bounded: a decode that keeps failing raises.
      if (attempt >= LOAD_RETRIES) throw;
      CopeOutOfMemory(attempt, e);
    }
  }
}

// Decodes at once and keeps no source bytes, so the image cannot be reloaded; Unuse therefore
// leaves its texture in place.
std::shared_ptr<Image> Image::Load(const ByteArray& data, Format format, Filter filterMode) {
  if (data.IsNull()) throw sys::ArgumentNullException(u"data");
  auto image = std::make_shared<Image>();
  // The lambda writes through references to locals, so it has to finish before the function goes
  // on to return the image.
  IApplication::RunOnUiThread(
      [&] {
        image->image_ = decodeWithRetry(data, format, filterMode);
        image->width_ = image->image_->GetWidth();
        image->height_ = image->image_->GetHeight();
        image->countArea(1);
      },
      true);
  const int32_t alphaType = GetAlphaType(data);
  // PNG gives -1 here, leaving the type open until GetAlphaType() examines the pixels.
  if (alphaType != -1) image->alphaType_ = alphaType;
  return image;
}

std::shared_ptr<Image> Image::Load(const String& path, Format format, Filter filterMode) {
  return Load(Storage::Read(Storage::MEDIA_RESOURCE, false, path), format, filterMode);
}

// Makes a texture without filling its pixels. With no source to reload from, the image is locked
// against the age pass, but it still joins the list and counts towards the limits.
std::shared_ptr<Image> Image::CreateImage(int32_t width, int32_t height, Format format, Filter filterMode) {
  if (format == Format::Default) format = Format::RGB24;
  if (filterMode == Filter::Default) filterMode = DEFAULT_FILTER;
  auto image = std::make_shared<Image>();
  IApplication::RunOnUiThread(
      [&] {
        auto tex = std::make_shared<engine::Texture2D>(width, height, static_cast<engine::TextureFormat>(format), false);
        tex->SetFilterMode(static_cast<engine::FilterMode>(filterMode));
        image->image_ = std::move(tex);
        image->width_ = width;
        image->height_ = height;
        image->countArea(1);
      },
      true);
  image->isCreateImage_ = true;
  image->lockExpiration_ = true;
  image->checkCount_ = CurrentFrame();
  image->joinSourceList(true);
  return image;
}

// Judges by format alone: a GIF counts as alpha-tested even if it has no transparent pixel. -1
// means the pixels must decide.
int32_t Image::GetAlphaType(const ByteArray& data) {
  const String format = GetFileFormat(data);
  if (format == u"gif") return ALPHATYPE_ALPHATEST;
  if (format == u"jpg") return ALPHATYPE_OPAQUE;
  return -1;
}

// Rounds up: 100 gives 128, and 128 stays 128. Values of 1 or less come back unchanged, and the
// result stops at 1 << 30 so the shift cannot overflow.
int32_t Image::GetPowerOf2Value(int32_t value) {
  if (value <= 1) return value;
  int32_t p = 1;
  while (p < value && p < (1 << 30)) p <<= 1;
  return p;
}

bool Image::IsAlphaFormat(int32_t format) {
  return format != static_cast<int32_t>(Format::RGB24) && format != static_cast<int32_t>(Format::RGB565);
}

int32_t Image::GetRenderTextureFormat(int32_t format) {
  if (format == 2) return 5;
  if (format == 7) return 4;
  return 0;
}

// The image-wide alpha_ is tested first and overrides the texture: 0 means alpha test, 1 to 254
// transparent. Otherwise the stored type answers, and the costly pixel scan runs just when none is
// stored.
int32_t Image::GetAlphaType() {
  if (alpha_ == 0) return ALPHATYPE_ALPHATEST;
  if (alpha_ > 0 && alpha_ < 255) return ALPHATYPE_TRANSPARENT;
  if (alphaType_ != -1) return alphaType_;
  alphaType_ = ALPHATYPE_OPAQUE;
  if (!image_) return alphaType_;
  int32_t found = ALPHATYPE_OPAQUE;
  IApplication::RunOnUiThread([&] { found = examineAlphaType(); }, true);
  alphaType_ = found;
  return alphaType_;
}

int32_t Image::examineAlphaType() const {
  const int32_t w = image_->GetWidth(), h = image_->GetHeight();
  int64_t transparent = 0, translucent = 0;
  // Tiles of 120 x 120, column of tiles by column of tiles.
  constexpr int32_t kTile = 120;
  for (int32_t tx = 0; tx < w; tx += kTile) {
    for (int32_t ty = 0; ty < h; ty += kTile) {
      // Edge tiles shrink to what is left: a width of 300 gives 120, 120 and 60. Tiling keeps each
      // GetPixels result to 14400 colours at most.
      const int32_t tw = std::min(kTile, w - tx), th = std::min(kTile, h - ty);
      for (const engine::Color& c : image_->GetPixels(tx, ty, tw, th)) {
        if (c.a < 0.01f) {
          ++transparent;
        } else if (c.a <= 0.999f) {
          ++translucent;
        }
      }
    }
  }
  if (translucent == 0) return transparent == 0 ? ALPHATYPE_OPAQUE : ALPHATYPE_ALPHATEST;
  // With translucent pixels present, the question is whether opaque ones exist too. For 100 x 100
  // with 400 transparent pixels, 9600 translucent leave 400, so none is opaque; 9000 leave 1000,
  // so 600 are and the type is OPATRANS.
  return static_cast<int64_t>(w) * h - translucent == transparent ? ALPHATYPE_TRANSPARENT : ALPHATYPE_OPATRANS;
}

String Image::GetFullName() const {
  const auto pack = Resource();
  if (pack && !String::IsNullOrEmpty(pack->GetFolderName())) return pack->GetFolderName() + u"/" + name_;
  return name_;
}

// Returns null when there is no texture. Otherwise shared_from_this requires that a shared_ptr
// already owns the image.
std::unique_ptr<Graphics> Image::GetGraphics() {
  std::unique_ptr<Graphics> g;
  IApplication::RunOnUiThread(
      [&] {
        if (image_) g = std::make_unique<Graphics>(shared_from_this(), nullptr);
      },
      true);
  return g;
}

void Image::SetFilterMode(Filter filterMode) {
  IApplication::RunOnUiThread(
      [&] {
        if (image_) image_->SetFilterMode(static_cast<engine::FilterMode>(filterMode));
      },
      true);
}

void Image::SetWrapMode(bool repeat) {
  IApplication::RunOnUiThread(
      [&] {
        if (image_) image_->SetWrapMode(repeat ? engine::TextureWrapMode::Repeat : engine::TextureWrapMode::Clamp);
      },
      true);
}

// Drops the reference and nothing else: area statistic, list entry and size are left to the
// caller.
void Image::Release() {
  if (!image_) return;
  // A pre-built atlas shares its texture: dropping the reference is all.
  IApplication::RunOnUiThread([&] { image_.reset(); }, true);
}

std::shared_ptr<Image> Image::Load(const InputStreamPtr& stream, Format format, Filter filterMode) {
  return Load(StreamUtil::Read(stream), format, filterMode);
}

// Bytes held in memory win over the file name; with neither, the result is null and _use gives up.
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

// ---- cache ----

void Image::joinSourceList(bool countPixels) {
  std::lock_guard lock(C().mutex);
  auto& list = C().list;
  // A second join is ignored, so an image's pixels are counted once.
  if (std::find(list.begin(), list.end(), this) != list.end()) return;
  list.push_back(this);
  if (countPixels) C().pixels += width_ * height_;
}

// Does nothing for an unlisted image. countPixels should match the value used on joining, and the
// size must not have changed in between, or the total drifts.
void Image::leaveSourceList(bool countPixels) {
  std::lock_guard lock(C().mutex);
  auto& list = C().list;
  const auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  if (countPixels) C().pixels -= width_ * height_;
}

bool Image::inSourceList() const {
  std::lock_guard lock(C().mutex);
  const auto& list = C().list;
  return std::find(list.begin(), list.end(), this) != list.end();
}

int32_t Image::sourceImageCount() {
  std::lock_guard lock(C().mutex);
  return static_cast<int32_t>(C().list.size());
}

int32_t Image::sourceImagePixels() {
  std::lock_guard lock(C().mutex);
  return C().pixels;
}

// Corrects the total when a listed image changes size; for an unlisted one there is nothing to
// correct.
void Image::addSourcePixels(int32_t delta) {
  std::lock_guard lock(C().mutex);
  const auto& list = C().list;
  if (std::find(list.begin(), list.end(), this) != list.end()) C().pixels += delta;
}

void Image::SetSourceImageMaxCount(int32_t max) { C().maxCount = max; }
void Image::SetSourceImageMaxPixels(int32_t max) { C().maxPixels = max; }
void Image::SetSourceImageValidateFrames(int32_t frames) { C().validateFrames = frames; }

void Image::MarkUsed() { checkCount_ = CurrentFrame(); }

bool Image::HasValidAtlasRegion() const { return atlasRegion_ && atlasRegion_->Valid; }

void Image::Use() {
  // An image drawn from its atlas needs no texture of its own.
  if (isDisposed_ || image_ || HasValidAtlasRegion() || (src_.IsNull() && file_.IsNull())) return;
  IApplication::RunOnUiThread([&] { _use(); }, true);
}

// Explicit option bytes come first. If optimize_ is already filled or there is no file, the result
// is null; otherwise the .opt file beside the image is used when it exists.
ByteArray Image::optionBytes() const {
  if (!optSrc_.IsNull()) return optSrc_;
  if (file_.IsNull() || !optimize_.IsNull()) return {};
  const String name = GetOptionFile(file_);
  if (rsId_ == -1) {
    if (Storage::Exists(Storage::MEDIA_RESOURCE, name)) return Storage::Read(Storage::MEDIA_RESOURCE, false, name);
    return {};
  }
  const JarInflaterPtr jar = ResourceManager::OpenJarCache(rsId_, rcId_);
  return jar->Exist(name) ? jar->GetData(name) : ByteArray();
}

// The checks of Use are repeated because the texture may have arrived, or the image been disposed,
// before this ran on the UI thread.
void Image::_use() {
  if (isDisposed_ || image_) return;
  const ByteArray bytes = _sourceBytes();
  if (bytes.IsNull()) {
    if (Config::PRINT.load()) {
      String line = String(u"Image.use() 失敗 [") + name_ + u"]";
      if (!file_.IsNull()) line = line + u" file=" + file_;
      Log::Println(line);
    }
    return;
  }
  // Fetched before the decode, so if GetOptionFile throws, image_ is still empty and the image is
  // not half loaded.
  const ByteArray options = optionBytes();
  image_ = decodeWithRetry(bytes, static_cast<Format>(requestFormat_), static_cast<Filter>(requestFilter_));
  if (!options.IsNull()) LoadOptimize(options, Array<std::shared_ptr<Image>>());
  if (alphaType_ == -1) alphaType_ = GetAlphaType(bytes);
  width_ = image_->GetWidth();
  height_ = image_->GetHeight();
  checkCount_ = CurrentFrame();
  // Needs the size set just above. Joining puts this image last in the list, the one position
  // limitPass does not consider, so a fresh load cannot evict itself.
  joinSourceList(true);
  countArea(1);
  limitPass();
  if (imageAtlasId_ != -1 && AtlasesEnabled()) {
    ImageAtlasManager::GetInstance()->ImageToAtlas(imageAtlasId_, *this);
  }
}

// Created and force-expired images have no source to decode again, so they are disposed for good;
// the rest can come back through Use.
void Image::letGo() {
  if (isCreateImage_ || isForceExpiration_) {
    Dispose();
  } else {
    Unuse();
  }
}

// Lets images go one by one until both limits hold or no candidate is left. It does not look at
// lockExpiration_, which governs just the age pass.
void Image::limitPass() {
  const int32_t maxCount = C().maxCount;
  const int32_t maxPixels = C().maxPixels;
  // Images that cannot leave (their own texture sits in an atlas) are passed
  // over, so the pass always ends.
  std::vector<Image*> stuck;
  for (;;) {
    Image* chosen = nullptr;
    {
      std::lock_guard lock(C().mutex);
      const auto& list = C().list;
      const auto count = static_cast<int32_t>(list.size());
      if (count < 2) return;
      const bool overCount = maxCount > 0 && count > maxCount;
      const bool overPixels = maxPixels > 0 && C().pixels > maxPixels;
      if (!overCount && !overPixels) return;
      const int32_t frame = CurrentFrame();
      int64_t best = 0;
      for (int32_t i = 0; i + 1 < count; ++i) {
        Image* image = list[static_cast<std::size_t>(i)];
        if (std::find(stuck.begin(), stuck.end(), image) != stuck.end()) continue;
        // Age dominates and area lowers the score: 5 frames old at 200 x 100 gives 5000 - 200 =
        // 4800, 3 frames old at 100 x 100 gives 2900, so the first goes. On a tie the earlier
        // entry stays chosen.
        const int64_t score = static_cast<int64_t>(frame - image->checkCount_) * 1000 -
                              static_cast<int64_t>(image->width_) * image->height_ / 100;
        if (chosen == nullptr || score > best) {
          chosen = image;
          best = score;
        }
      }
    }
    if (chosen == nullptr) return;
    if (Config::USE_UNUSE_CHECK.load() && CurrentFrame() - chosen->checkCount_ == 1) {
      Log::Println(String(u"[") + chosen->name_ + u"] use-unuse");
    }
    // Runs outside the locked block, because leaving the list takes the same non-recursive mutex.
    chosen->letGo();
    if (chosen->inSourceList()) stuck.push_back(chosen);
  }
}

void Image::UnuseExpirationImages() {
  std::vector<Image*> list;
  {
    std::lock_guard lock(C().mutex);
    // letGo changes the list, so the pass walks a copy, latest joined first.
    list = C().list;
  }
  const int32_t frame = CurrentFrame();
  const int32_t global = C().validateFrames;
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    Image* image = *it;
    // An earlier disposal in this pass may have destroyed a later entry.
    if (!image->inSourceList()) continue;
    const int32_t frames =
        image->localSourceImageValidateFrames_ == -1 ? global : image->localSourceImageValidateFrames_;
    // The comparison is strict: with 60 frames and a last use at 100, the image survives frame 160
    // and goes at 161.
    if (frames > 0 && !image->lockExpiration_ && frames < frame - image->checkCount_) image->letGo();
  }
}

// Loads the texture if needed and leaves the current atlas before joining the new one. An id of -1
// just leaves.
Image::Result Image::SetImageAtlasId(int32_t id) {
  const auto manager = ImageAtlasManager::GetInstance();
  if (!manager->IsEnable()) return Result::Failure;
  CheckUse();
  manager->AtlasToImage(*this);
  // Stored even when no texture could be loaded, so a later successful _use tries the atlas again.
  imageAtlasId_ = id;
  if (id == -1) return Result::Success;
  if (!image_) return Result::Failure;
  return manager->ImageToAtlas(id, *this);
}

// Swallows load errors, logging them if printing is on; the caller has to look at image_ to learn
// whether it worked.
void Image::CheckUse() {
  if (image_ || HasValidAtlasRegion()) return;
  try {
    Use();
  } catch (const std::exception& e) {
    if (Config::PRINT.load()) Log::Info(String(u"imageCheckUse"), &e);
  }
}

void Image::SetExpiration(bool yes, int32_t validateFrames) {
  // Images without a source and not made by CreateImage are outside the cache by default. They
  // join without counting pixels, matching the uncounted leave in Dispose, and isForceExpiration_
  // makes letGo dispose them.
  if (src_.IsNull() && file_.IsNull() && !isCreateImage_) {
    isForceExpiration_ = true;
    if (!yes) {
      leaveSourceList(false);
    } else if (image_ && !inSourceList()) {
      joinSourceList(false);
      // Age counts from now; an old stamp could expire the image at the next pass.
      checkCount_ = CurrentFrame();
    }
  }
  lockExpiration_ = !yes;
  localSourceImageValidateFrames_ = validateFrames;
}

// Does nothing for an image that has neither source nor created texture, since it could not be
// restored. width_ and height_ survive, so the size stays known while unloaded.
void Image::Unuse() {
  if (!image_ || (src_.IsNull() && file_.IsNull() && !isCreateImage_)) return;
  IApplication::RunOnUiThread(
      [&] {
        if (!image_) return;
        // Has to precede Release, which takes away the texture whose area is read.
        countArea(-1);
        Release();
        leaveSourceList(true);
        if (imageAtlasId_ != -1 && AtlasesEnabled()) ImageAtlasManager::GetInstance()->RemoveAtlas(*this);
      },
      true);
}

// Unuse handles images with a source; the steps after it cover textures that Unuse passes over and
// find nothing to do otherwise.
void Image::Dispose() {
  Unuse();
  countArea(-1);
  Release();
  if (imageAtlasId_ != -1 && AtlasesEnabled()) ImageAtlasManager::GetInstance()->RemoveAtlas(*this);
  if (atlasRegion_ && atlasRegion_->Atlas != nullptr) atlasRegion_->Atlas->RemoveAtlas(*this);
  // A force-expired image (and anything else still listed) leaves the cache.
  leaveSourceList(false);
  images_ = Array<std::shared_ptr<Image>>();
  optimize_ = Array<int8_t>();
  src_ = ByteArray();
  optSrc_ = ByteArray();
  file_ = String();
  paletteFile_ = String();
  for (int32_t i = 0; i < touchTasksNum_; ++i) {
    const auto& component = touchTasks_[i].Component;
    if (!component) continue;
    // Gives back this image's hold on each touch component and on its option. Zeroing
    // touchTasksNum_ afterwards keeps a second Dispose from giving them back twice.
    component->hasCount -= 1;
    if (component->option) component->option->hasCount -= 1;
  }
  touchTasksNum_ = 0;
  width_ = 0;
  height_ = 0;
  isDisposed_ = true;
  unregisterImage();
}

// Empties the source list and its limits without releasing any texture; the registry of all images
// is untouched.
void Image::ResetForTest() {
  {
    std::lock_guard lock(C().mutex);
    C().list.clear();
    C().pixels = 0;
    C().maxCount = 0;
    C().maxPixels = 0;
    C().validateFrames = 0;
  }
  asyncImageTime_.store(0);
}

}  // namespace orvel
