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
//
// Cache: images with a source (and images made by CreateImage) join the
// source-image list when loaded. A draw stamps the image with the current
// draw frame (Config::checkCount_) through MarkUsed(); image drawing and
// offscreen rendering call it for every image they use. UnuseExpirationImages,
// run once per painted repaint, unloads (or disposes, for created and
// force-expired images) every unlocked image not used for more than its
// expiry frames; the count and pixel limits unload the image with the
// greatest score (frames since use x 1000 - pixels / 100) when a load passes
// them. The list holds no ownership: a destroyed image leaves it.
//
// Pixels: (0, 0) is the top-left pixel; the engine stores rows bottom first,
// so blocks are flipped on the way (native blocks keep the engine's order).
// Reads of an image placed in an atlas come from its region of the atlas.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "framework/runtime/lang/Base.h"
#include "framework/runtime/lang/InputStream.h"

namespace engine {
class Texture;
class Texture2D;
}  // namespace engine

namespace orvel {

class Balloon;
class Font;
class Graphics;
class ImageAtlas;
class Offscreen;
class ResourceManager;
class SurfaceBase;
class TouchComponent;
struct ImageAtlasRegion;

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

  // ---- Cache and expiry ----
  // Loads the texture on the UI thread when it is not loaded (nothing for a
  // disposed image or one without source) and puts it under cache control.
  void Use();
  // Releases the texture when the image can load it again (or was made by
  // CreateImage) and takes it out of the cache; the size is kept.
  void Unuse();
  // Drawing's guarded load: nothing when the texture or an atlas region is
  // there; otherwise Use(), every failure logged ("imageCheckUse") and
  // swallowed, so the image draws as nothing.
  void CheckUse();
  // Stamps the image with the current draw frame: image drawing and
  // offscreen rendering call it for every image they use.
  void MarkUsed();
  int32_t GetCheckCount() const { return checkCount_; }
  // yes: under expiry after validateFrames frames without use (-1: the
  // global value); no: exempt. An image without source and not created is
  // put into (or taken out of) the cache and disposed when it expires.
  void SetExpiration(bool yes, int32_t validateFrames);
  bool IsExpiration() const { return !lockExpiration_; }
  // Limits of the source-image list (0 or less: unlimited) and the global
  // expiry in draw frames (0 or less: never).
  static void SetSourceImageMaxCount(int32_t max);
  static void SetSourceImageMaxPixels(int32_t max);
  static void SetSourceImageValidateFrames(int32_t frames);
  // The expiry pass, once per repaint that painted, after the paint bracket.
  static void UnuseExpirationImages();
  // Releases the image for good: texture and sources; size 0 x 0.
  void Dispose();
  bool IsLoaded() const { return image_ != nullptr; }
  // The image can be made again after an unload: it keeps its encoded bytes
  // or names a file or record entry.
  bool HasSource() const { return !src_.IsNull() || !file_.IsNull(); }

  // ---- Pixels (blocks: rows top first, packed at the block width) ----
  // Caller's thread (the UI thread); white without texture; through the atlas.
  engine::Color GetPixel(int32_t x, int32_t y) const;
  engine::Color GetPixelBilinear(float x, float y) const;
  int32_t GetRGBPixel(int32_t x, int32_t y) const;
  // The pixel at (x, y) as an ARGB word; outside the image the edge pixel.
  int32_t GetARGBPixel(int32_t x, int32_t y) const;
  int32_t GetRGBPixelBilinear(float x, float y) const;
  int32_t GetARGBPixelBilinear(float x, float y) const;
  void SetPixel(int32_t x, int32_t y, const engine::Color& color);
  void SetRGBPixel(int32_t x, int32_t y, int32_t color);
  void SetARGBPixel(int32_t x, int32_t y, int32_t color);
  // A null array gets a new one of off + width x height; without texture the
  // argument comes back as it is.
  Array<engine::Color> GetPixels(int32_t x, int32_t y, int32_t width, int32_t height, Array<engine::Color> pixels,
                                 int32_t off);
  IntArray GetARGBPixels(int32_t x, int32_t y, int32_t width, int32_t height, IntArray pixels, int32_t off);
  IntArray GetRGBPixels(int32_t x, int32_t y, int32_t width, int32_t height, IntArray pixels, int32_t off);
  // The block in the engine's order (bottom row first); null without texture.
  Array<engine::Color> GetNativePixels(int32_t x, int32_t y, int32_t width, int32_t height);
  void SetPixels(int32_t x, int32_t y, int32_t width, int32_t height, const Array<engine::Color>& pixels, int32_t off);
  void SetARGBPixels(int32_t x, int32_t y, int32_t width, int32_t height, const IntArray& pixels, int32_t off);
  void SetRGBPixels(int32_t x, int32_t y, int32_t width, int32_t height, const IntArray& pixels, int32_t off);
  // Writes without uploading.
  void SetNativePixels(int32_t x, int32_t y, int32_t width, int32_t height, const Array<engine::Color>& pixels);
  void Apply();
  // Pixel by pixel on the caller's thread, then uploads.
  void Clear(int32_t color);
  void Clear(int32_t x, int32_t y, int32_t width, int32_t height, int32_t color);
  // One whole-array write, then uploads.
  void EraseColor(int32_t color);
  void EraseColor(int32_t r, int32_t g, int32_t b, int32_t a);
  // Pixels of the transparent colour get alpha 0 (a texture without alpha is
  // replaced by an ARGB32 one); disabling makes the image opaque RGB24.
  void SetTransparentEnabled(bool enabled);
  // Every pixel's alpha becomes alpha / 255.
  void SetAlpha(int32_t alpha);
  // Scales the source rectangle (top-down) onto width x height by bilinear
  // samples into a new texture. An image with an atlas region raises
  // sys::InvalidOperationException "アトラス化されています".
  void Resize(int32_t width, int32_t height, int32_t srcX, int32_t srcY, int32_t srcWidth, int32_t srcHeight);
  void Resize(int32_t width, int32_t height);
  // Percent of the size, from the whole image.
  void Resize(int32_t scaleRatio);
  // Scales a texture in place, bilinear unless filter is Point.
  static void Resize(const std::shared_ptr<engine::Texture2D>& tex, int32_t newWidth, int32_t newHeight,
                     Filter filter);
  // Row slices over the processors; one scale at a time in the process.
  static void ThreadedScale(const std::shared_ptr<engine::Texture2D>& tex, int32_t newWidth, int32_t newHeight,
                            bool useBilinear);
  static engine::Color ColorLerpUnclamped(const engine::Color& c1, const engine::Color& c2, float value);

  // ---- Option data ----
  static constexpr int32_t OPT_REF = 0;
  static constexpr int32_t OPT_X = 1;
  static constexpr int32_t OPT_Y = 2;
  static constexpr int32_t OPT_SRCX = 3;
  static constexpr int32_t OPT_SRCY = 4;
  static constexpr int32_t OPT_SRCW = 5;
  static constexpr int32_t OPT_SRCH = 6;
  static constexpr int32_t OPT_END = 7;
  static constexpr int32_t OPTSEB_U = 0;
  static constexpr int32_t OPTSEB_V = 1;
  static constexpr int32_t OPTSEB_W = 2;
  static constexpr int32_t OPTSEB_H = 3;
  static constexpr int32_t OPTSEB_END = 4;
  using OptimizeRecord = std::array<int32_t, OPT_END>;
  using OptimizeSebEntry = std::array<int32_t, OPTSEB_END>;
  // Reads an option file (grid or sprite form); REF indexes `images`. Null
  // bytes do nothing; damaged bytes raise the stream's error, and a negative
  // count or a REF below -1 OverflowException, leaving the image as it was.
  void LoadOptimize(const ByteArray& data, const Array<std::shared_ptr<Image>>& images);
  void LoadOptimize(const InputStreamPtr& stream, const Array<std::shared_ptr<Image>>& images);
  bool HasOptimize() const { return optimizePass_ != 0; }
  // The record in slot passIndex of block (bx, by) (sprite form: entry bx,
  // by 0); none for an empty slot or without access table.
  std::optional<OptimizeRecord> GetOptimize(int32_t bx, int32_t by, int32_t passIndex) const;
  // Record `index` of the narrow (type 0) or wide (type 1) table.
  OptimizeRecord GetOptimize(int32_t type, int32_t index) const;
  // From a compact (byte) or full (16-bit) access code other than none.
  OptimizeRecord GetOptimize(uint8_t access) const;
  OptimizeRecord GetOptimize(uint16_t access) const;
  OptimizeSebEntry GetOptimizeSeb(int32_t index) const;
  // Sprite form: the number of sprite entries (0 in block form).
  bool IsOptimizeSprite() const { return optimizePass_ != 0 && !optimizeSeb_.IsNull(); }
  int32_t GetOptimizeSebCount() const { return optimizeSeb_.IsNull() ? 0 : optimizeSeb_.Length() / OPTSEB_END; }
  int32_t GetOptimizeWidthNum() const { return optimizeWidthNum_; }
  int32_t GetOptimizeHeightNum() const { return optimizeHeightNum_; }
  int32_t GetOptimizePass() const { return optimizePass_; }
  int32_t GetOptimizeBlockWidth() const { return optimizeBlockWidth_; }
  int32_t GetOptimizeBlockHeight() const { return optimizeBlockHeight_; }
  const Array<std::shared_ptr<Image>>& GetOptimizeImages() const { return images_; }
  // Copies `colors` colours from palette colour paletteOffset to image
  // colour imageOffset, never past either table; returns `image`.
  static ByteArray OverwritePaletteData(const ByteArray& image, const ByteArray& palette, int32_t imageOffset,
                                        int32_t paletteOffset, int32_t colors);

  // ---- Atlases ----
  // Moves the image into atlas id (-1: out of any atlas).
  Result SetImageAtlasId(int32_t id);
  // The image's region while it is handed to an atlas (placed or not).
  const std::shared_ptr<ImageAtlasRegion>& GetAtlasRegion() const { return atlasRegion_; }
  bool HasValidAtlasRegion() const;

  // ---- Asynchronous creation and render tasks ----
  using CreateAsyncMethod = std::function<std::shared_ptr<Image>()>;
  // An empty image at once, filled on the UI thread by `method` from a
  // worker, about 10 ms of UI time per frame for all such creations.
  static std::shared_ptr<Image> CreateAsyncImage(CreateAsyncMethod method);
  // UI-thread milliseconds spent on asynchronous creations this frame; the
  // application clears it at the start of every frame update.
  static int64_t GetAsyncImageTime() { return asyncImageTime_.load(); }
  static void ResetAsyncImageTime() { asyncImageTime_.store(0); }

  struct TextRenderTask {
    TextRenderTask() = default;
    TextRenderTask(const String& text, float x, float y, int32_t anchor, int32_t color,
                   std::shared_ptr<orvel::Font> font);
    String Text;
    float X = 0;
    float Y = 0;
    int32_t Anchor = 0;
    int32_t Color = 0;
    std::shared_ptr<orvel::Font> Font;
  };
  struct BalloonRenderTask {
    BalloonRenderTask() = default;
    // Keeps a copy of the balloon: later changes of the caller's balloon do
    // not reach the recorded one.
    BalloonRenderTask(const orvel::Balloon& balloon, float x, float y, orvel::Offscreen* offscreen);
    std::shared_ptr<orvel::Balloon> Balloon;
    float X = 0;
    float Y = 0;
    orvel::Offscreen* Offscreen = nullptr;  // not owned: the offscreen owns the image that holds the task
  };
  struct TouchTask {
    TouchTask() = default;
    // Scales the component's rectangle in place by the surface's ratio.
    TouchTask(SurfaceBase* surface, std::shared_ptr<TouchComponent> component);
    SurfaceBase* Surface = nullptr;  // not owned: surfaces live for the run
    std::shared_ptr<TouchComponent> Component;
  };
  // Append; a full array grows by exactly one.
  void AddTextRenderTask(const TextRenderTask& task);
  void AddBalloonRenderTask(const BalloonRenderTask& task);
  void AddTouchTask(SurfaceBase* surface, std::shared_ptr<TouchComponent> component);
  const Array<TextRenderTask>& GetTextRenderTasks() const { return textRenderTasks_; }
  int32_t GetTextRenderTasksNum() const { return textRenderTasksNum_; }
  const Array<BalloonRenderTask>& GetBalloonRenderTasks() const { return balloonRenderTasks_; }
  int32_t GetBalloonRenderTasksNum() const { return balloonRenderTasksNum_; }
  const Array<TouchTask>& GetTouchTasks() const { return touchTasks_; }
  int32_t GetTouchTasksNum() const { return touchTasksNum_; }
  // The offscreen target takes the tasks when it renders, and gives the
  // counts back when its render keeps the previous picture.
  void ClearRenderTasks();
  struct RenderTaskCounts {
    int32_t Text = 0;
    int32_t Balloon = 0;
    int32_t Touch = 0;
  };
  RenderTaskCounts GetRenderTaskCounts() const { return {textRenderTasksNum_, balloonRenderTasksNum_, touchTasksNum_}; }
  void SetRenderTaskCounts(const RenderTaskCounts& counts);
  bool IsRenderBalloon() const { return isRenderBalloon_; }
  void SetRenderBalloon(bool render) { isRenderBalloon_ = render; }

  // ---- Names and plain fields ----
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
  std::shared_ptr<ResourceManager> Resource() const { return resource_.lock(); }
  void SetResource(const std::shared_ptr<ResourceManager>& pack) { resource_ = pack; }
  bool IsDisposed() const { return isDisposed_.load(); }
  int32_t ImageAtlasId() const { return imageAtlasId_; }
  const std::shared_ptr<engine::Texture2D>& GetTexture2D() const { return image_; }

  // Tests only: empties the cache and restores its limits and the budget.
  static void ResetForTest();

  String ToString() const override;

 private:
  // The resource loader sets the sources and options of the images it makes;
  // tests read them through a peer only they define.
  friend class ResourceManager;
  friend class ImageAtlas;
  friend struct ImageAtlasRegion;
  friend class ImageAtlasManager;
  friend class ImageTestPeer;

  static std::shared_ptr<engine::Texture2D> DecodeByteArray(const ByteArray& data, Format format, Filter filter);
  static std::shared_ptr<engine::Texture2D> decodeWithRetry(const ByteArray& data, Format format, Filter filter);
  ByteArray _sourceBytes() const;
  ByteArray optionBytes() const;
  void _use();
  void limitPass();
  void joinSourceList(bool countPixels);
  void leaveSourceList(bool countPixels);
  bool inSourceList() const;
  static int32_t sourceImageCount();
  static int32_t sourceImagePixels();
  void addSourcePixels(int32_t delta);
  void letGo();
  void createAsyncImage(CreateAsyncMethod method);
  void copyFrom(const Image& other);
  // The texture (and offset) pixel reads go to: this one's, or the atlas's.
  const Image* readTarget(int32_t& x, int32_t& y) const;
  void writeBlock(int32_t x, int32_t y, int32_t width, int32_t height, const std::vector<engine::Color>& rowsTopFirst);
  std::vector<engine::Color> readBlock(int32_t x, int32_t y, int32_t width, int32_t height) const;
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
  int32_t localSourceImageValidateFrames_ = -1;
  int32_t standardWidth_ = 0;
  int32_t standardHeight_ = 0;
  // Option data (LoadOptimize).
  Array<int8_t> optimize_;
  Array<int16_t> optimizeEx_;
  Array<uint8_t> optimizeAccess_;
  Array<uint16_t> optimizeAccessL_;
  int32_t optimizeWidthNum_ = 0;
  int32_t optimizeHeightNum_ = 0;
  int32_t optimizePass_ = 0;
  Array<uint8_t> optimizeSeb_;
  Array<int16_t> optimizeSebEx_;
  Array<std::shared_ptr<Image>> images_;
  int16_t optimizeBlockWidth_ = 0;
  int16_t optimizeBlockHeight_ = 0;
  bool isForceExpiration_ = false;
  int32_t renderQueue_ = 0;
  int32_t imageAtlasId_ = -1;
  // Read by workers that hold the image: an atomic.
  std::atomic<bool> isDisposed_{false};
  bool isCreateImage_ = false;
  int32_t checkCount_ = 0;
  int32_t transparentColor_ = 0;
  int32_t alpha_ = 255;
  int32_t alphaType_ = -1;
  std::shared_ptr<ImageAtlasRegion> atlasRegion_;
  Array<TextRenderTask> textRenderTasks_{0};
  int32_t textRenderTasksNum_ = 0;
  Array<BalloonRenderTask> balloonRenderTasks_{0};
  int32_t balloonRenderTasksNum_ = 0;
  bool isRenderBalloon_ = true;
  Array<TouchTask> touchTasks_{0};
  int32_t touchTasksNum_ = 0;
  std::shared_ptr<engine::Texture2D> image_;
  std::weak_ptr<ResourceManager> resource_;

  static inline std::atomic<int64_t> asyncImageTime_{0};
  int32_t width_ = 0;
  int32_t height_ = 0;
};

using ImagePtr = std::shared_ptr<Image>;

}  // namespace orvel
