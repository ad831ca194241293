#pragma once
// The framework's texture image. An image either wraps a decoded engine
// texture or knows a source it can be made from again: its encoded bytes
// (PNG, JPEG or GIF), a packaged file, or an entry of a resource archive
// kept in a record. Sources load on Use and can be released by Unuse.
//
// Alpha types say which passes draw an image: ALPHATYPE_OPAQUE (no
// transparent pixel), ALPHATYPE_ALPHATEST (only fully transparent and fully
// opaque pixels), ALPHATYPE_TRANSPARENT (translucent pixels and no opaque
// one), ALPHATYPE_OPATRANS (both); -1 while unknown. PNG pixels are examined
// on the first request; GIF bytes count as alpha-test, JPEG as opaque.
//
// Texture work runs on the UI thread (workers hand it over and wait). Every
// constructed image stays listed in All() until it is disposed or destroyed;
// the list is guarded, since workers construct images too.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "framework/runtime/lang/Base.h"
#include "framework/runtime/lang/InputStream.h"

namespace engine {
class Texture;
class Texture2D;
}  // namespace engine

namespace orvel {

class Graphics;
class ResourceManager;

class Image : public sys::Object, public std::enable_shared_from_this<Image> {
 public:
  enum class Format : int32_t { Default = -1, ARGB4444 = 2, RGB24 = 3, ARGB32 = 5, RGB565 = 7 };
  enum class Filter : int32_t { Default = -1, Point = 0, Bilinear = 1, Trilinear = 2 };
  enum class Result : int32_t { Success = 0, Failure = 1, Over = 2 };
  static constexpr int32_t ALPHATYPE_OPAQUE = 0;
  static constexpr int32_t ALPHATYPE_ALPHATEST = 1;
  static constexpr int32_t ALPHATYPE_TRANSPARENT = 2;
  static constexpr int32_t ALPHATYPE_OPATRANS = 3;
  static constexpr Format DEFAULT_FORMAT = Format::ARGB32;
  static constexpr Filter DEFAULT_FILTER = Filter::Point;
  // The size a file or archive image reports until it is first loaded.
  static constexpr int32_t UNLOADED_SIZE = 240;

  Image();
  // Wraps an existing texture (not reloadable: the cache never unloads it).
  explicit Image(std::shared_ptr<engine::Texture2D> texture);
  // A texture made by CreateImage, filled from RGB words (row after row from
  // the top); a missing or short array leaves the rest black.
  Image(std::span<const int32_t> rgb, int32_t width, int32_t height, Format format, Filter filterMode);
  // Encoded bytes kept in src_; the size comes from their header.
  Image(const ByteArray& src, Format format, Filter filterMode);
  // A packaged file (with an optional palette file), loaded on use.
  Image(const String& file, Format format, Filter filterMode) : Image(file, String(), format, filterMode) {}
  Image(const String& file, const String& paletteFile, Format format, Filter filterMode);
  // Entry `file` of the archive in record rcId of record store rsId, read
  // through ResourceManager::OpenJarCache.
  Image(int32_t rsId, int32_t rcId, const String& file, const String& paletteFile, Format format,
        Filter filterMode);
  ~Image() override;

  // Decodes at once on the UI thread into a new image without a source.
  // Bytes the decoder cannot read raise sys::ArgumentException.
  static std::shared_ptr<Image> Load(const ByteArray& data, Format format, Filter filterMode);
  static std::shared_ptr<Image> Load(const InputStreamPtr& stream, Format format, Filter filterMode);
  // A packaged-assets file; its bytes decoded as above.
  static std::shared_ptr<Image> Load(const String& path, Format format, Filter filterMode);
  // A new empty texture on the UI thread (format -1: RGB24, filter -1:
  // Point), without expiry, under cache control.
  static std::shared_ptr<Image> CreateImage(int32_t width, int32_t height, Format format, Filter filterMode);
  // Called before each retry of a decode that ran out of memory.
  static void CopeOutOfMemory(int32_t /*tryCount*/, const std::exception& /*error*/) {}
  // Decode attempts of Load after an out-of-memory failure before it gives up.
  static constexpr int32_t LOAD_RETRIES = 3;
  // ALPHATYPE_ALPHATEST for GIF bytes, ALPHATYPE_OPAQUE for JPEG, else -1.
  static int32_t GetAlphaType(const ByteArray& data);
  // The smallest power of two >= value; value itself when 1 or less.
  static int32_t GetPowerOf2Value(int32_t value);
  // False for RGB24 and RGB565.
  static bool IsAlphaFormat(int32_t format);
  // The render-texture format of an image format: 2 gives 5, 7 gives 4,
  // anything else 0 (32-bit ARGB).
  static int32_t GetRenderTextureFormat(int32_t format);
  // Every constructed image that is not disposed.
  static std::vector<Image*> All();

  // "gif", "png", "jpg" by the first bytes, or null.
  static String GetFileFormat(const ByteArray& data);
  // Width and height from the header without decoding; 0 and 0 when the
  // bytes are none of the three formats or the header is cut short.
  static std::array<int32_t, 2> GetAreaSize(const ByteArray& data);
  // Where the colour table of GIF bytes lies: byte offset and colour count;
  // none for null, non-GIF bytes or bytes without a table. Ten bytes or
  // fewer raise IndexOutOfRangeException.
  static std::optional<std::array<int32_t, 2>> GetPaletteInfo(const ByteArray& data);
  // Overwrites the colour table of GIF bytes in place with the RGB triples
  // of the palette (as many colours as both tables hold, never past the end
  // of the bytes); returns `image`. Nothing happens when either is null.
  static ByteArray OverwritePaletteData(const ByteArray& image, const ByteArray& palette);
  // The text before the first "," with its extension replaced by ".opt";
  // null for null. A name without "." raises sys::ArgumentException.
  static String GetOptionFile(const String& file);

  // Loads the texture on the UI thread when it is not loaded (nothing for a
  // disposed image or one without source).
  void Use();
  // Releases the texture when the image can load it again.
  void Unuse();
  // Releases the image for good: texture and sources; size 0 x 0.
  void Dispose();
  bool IsLoaded() const { return image_ != nullptr; }

  // The pixel at (x, y), (0, 0) the top-left one, as an ARGB word; white
  // (0xFFFFFFFF) while no texture is loaded. Outside the image the edge
  // pixel answers.
  int32_t GetARGBPixel(int32_t x, int32_t y) const;

  // The image-wide alpha 0..255 decides first (0: alpha test, below 255:
  // transparent); else the known type; else the pixels are examined once.
  int32_t GetAlphaType();
  void SetAlphaType(int32_t alphaType) { alphaType_ = alphaType; }
  int32_t GetAlpha() const { return alpha_; }
  int32_t GetTransparentColor() const { return transparentColor_; }
  void SetTransparentColor(int32_t color) { transparentColor_ = color; }
  int32_t GetRenderQueue() const { return renderQueue_; }
  // The owning pack's folder name, "/" and the name; the name alone when
  // there is no folder.
  String GetFullName() const;
  // A new context drawing into this image; null while it has no texture.
  std::unique_ptr<Graphics> GetGraphics();
  void SetFilterMode(Filter filterMode);
  void SetWrapMode(bool repeat);
  // Frees the texture (a texture shared with a pre-built atlas is only
  // forgotten).
  void Release();
  const std::shared_ptr<engine::Texture2D>& GetImage() const { return image_; }

  int32_t GetWidth() const { return width_; }
  int32_t GetHeight() const { return height_; }
  void SetName(const String& name) { name_ = name; }
  const String& GetName() const { return name_; }
  void SetStandardResolution(int32_t width, int32_t height) {
    standardWidth_ = width;
    standardHeight_ = height;
  }
  // The logical drawing size; 0 when the texture size is the drawing size.
  int32_t GetStandardWidth() const { return standardWidth_; }
  int32_t GetStandardHeight() const { return standardHeight_; }
  // The draw frame (Config::checkCount_) of the image's last use.
  int32_t GetCheckCount() const { return checkCount_; }
  void SetCheckCount(int32_t frame) { checkCount_ = frame; }
  std::shared_ptr<ResourceManager> Resource() const { return resource_.lock(); }
  void SetResource(const std::shared_ptr<ResourceManager>& pack) { resource_ = pack; }
  bool IsDisposed() const { return isDisposed_.load(); }
  int32_t ImageAtlasId() const { return imageAtlasId_; }
  const std::shared_ptr<engine::Texture2D>& GetTexture2D() const { return image_; }

  String ToString() const override;

 private:
  // The resource loader sets the sources and options of the images it makes;
  // tests read them through a peer only they define.
  friend class ResourceManager;
  friend class ImageTestPeer;

  static std::shared_ptr<engine::Texture2D> DecodeByteArray(const ByteArray& data, Format format, Filter filter);
  static std::shared_ptr<engine::Texture2D> decodeWithRetry(const ByteArray& data, Format format, Filter filter);
  ByteArray _sourceBytes() const;
  void registerImage();
  void unregisterImage();
  int32_t examineAlphaType() const;
  void countArea(int32_t sign) const;

  String name_{u""};
  ByteArray src_;
  ByteArray optSrc_;
  String file_;
  String paletteFile_;
  int32_t rsId_ = -1;
  int32_t rcId_ = -1;
  int32_t requestFormat_ = -1;
  int32_t requestFilter_ = 0;
  bool useBin_ = false;
  bool lockExpiration_ = false;
  int32_t standardWidth_ = 0;
  int32_t standardHeight_ = 0;
  int32_t renderQueue_ = 0;
  int32_t imageAtlasId_ = -1;
  // Read by workers that hold the image: an atomic.
  std::atomic<bool> isDisposed_{false};
  bool isCreateImage_ = false;
  int32_t checkCount_ = 0;
  int32_t transparentColor_ = 0;
  int32_t alpha_ = 255;
  int32_t alphaType_ = -1;
  std::shared_ptr<engine::Texture2D> image_;
  std::weak_ptr<ResourceManager> resource_;
  int32_t width_ = 0;
  int32_t height_ = 0;
};

using ImagePtr = std::shared_ptr<Image>;

}  // namespace orvel
