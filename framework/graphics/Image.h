#pragma once
// The framework's texture image. An image either wraps a decoded engine
// texture or knows a source it can be made from again: its encoded bytes
// (PNG, JPEG or GIF), a packaged file, or an entry of a resource archive
// kept in a record. Sources load on Use and can be released by Unuse.
//
// The class holds what the resource packs need: construction from each
// source, decoding at once (Load), the header size, the option-file name,
// Use/Unuse/Dispose, reading one pixel and the fields the loader sets. It has
// no drawing, image cache, option data, palettes or atlases.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "framework/runtime/lang/Base.h"
#include "framework/runtime/lang/InputStream.h"

namespace engine {
class Texture2D;
}

namespace orvel {

class ResourceManager;

class Image : public sys::Object, public std::enable_shared_from_this<Image> {
 public:
  enum class Format : int32_t { Default = -1, ARGB4444 = 2, RGB24 = 3, ARGB32 = 5, RGB565 = 7 };
  enum class Filter : int32_t { Default = -1, Point = 0, Bilinear = 1, Trilinear = 2 };
  static constexpr Format DEFAULT_FORMAT = Format::ARGB32;
  static constexpr Filter DEFAULT_FILTER = Filter::Point;
  // The size a file or archive image reports until it is first loaded.
  static constexpr int32_t UNLOADED_SIZE = 240;

  Image();
  // Encoded bytes kept in src_; the size comes from their header.
  Image(const ByteArray& src, Format format, Filter filterMode);
  // A packaged file (with an optional palette file), loaded on use.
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

  int32_t GetWidth() const { return width_; }
  int32_t GetHeight() const { return height_; }
  void SetName(const String& name) { name_ = name; }
  const String& GetName() const { return name_; }
  void SetStandardResolution(int32_t width, int32_t height) {
    standardWidth_ = width;
    standardHeight_ = height;
  }
  std::shared_ptr<ResourceManager> Resource() const { return resource_.lock(); }
  void SetResource(const std::shared_ptr<ResourceManager>& pack) { resource_ = pack; }
  bool IsDisposed() const { return isDisposed_; }
  int32_t ImageAtlasId() const { return imageAtlasId_; }
  const std::shared_ptr<engine::Texture2D>& GetTexture2D() const { return image_; }

  String ToString() const override;

 private:
  // The resource loader sets the sources and options of the images it makes;
  // tests read them through a peer only they define.
  friend class ResourceManager;
  friend class ImageTestPeer;

  static std::shared_ptr<engine::Texture2D> DecodeByteArray(const ByteArray& data, Format format, Filter filter);
  ByteArray _sourceBytes() const;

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
  bool isDisposed_ = false;
  std::shared_ptr<engine::Texture2D> image_;
  std::weak_ptr<ResourceManager> resource_;
  int32_t width_ = 0;
  int32_t height_ = 0;
};

using ImagePtr = std::shared_ptr<Image>;

}  // namespace orvel
