#pragma once
// One run-time texture atlas: a large texture into which small images are
// copied so that they draw from one texture and batch well. Placement tries
// a hint position first, then a freed space that fits almost exactly (waste
// = width excess x height excess x 1001 below 5000), then the skyline (one
// candidate corner per pixel column, nearest the top, then the left, first),
// and falls back to the best freed space. A coarse grid of 32 x 32-pixel
// cells lists the regions and spaces near each candidate, so a test looks
// only at its neighbours; placed images keep MARGIN free pixels between
// them. A placed image's own texture is released: it draws from the atlas.
//
// Everything here runs on the UI thread (ImageAtlasManager hands work to
// it) and takes no lock. Images are referred to by plain pointers: an image
// leaves its atlas when it is disposed or destroyed. An image held by
// shared pointers may lose its last holder on a worker: its region then
// goes to a queue of removals that the UI thread applies (a task handed to
// it, and the start of the atlas work that reads images: compaction, the
// hint, handing textures back, disposal and destruction), so no removal is
// lost when the application's queue is not served at shutdown and none
// reaches an atlas that has gone. Atlas work reads such an image only
// through a hold on it (ImageAtlasRegion::HoldImage), so the image cannot
// end while it is read, and an image that has ended is never read.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Rectangle.h"
#include "framework/runtime/lang/Base.h"

namespace orvel {

class ImageAtlas;

// A rectangle of an atlas: an image's place (placed when Valid), a hint
// position, or a free space left by a removed image (Atlas null).
struct ImageAtlasRegion : public sys::Object {
  ImageAtlas* Atlas = nullptr;
  orvel::Image* Image = nullptr;
  int32_t X = 0;
  int32_t Y = 0;  // from the top of the atlas
  int32_t Width = 0;
  int32_t Height = 0;
  // The image's pixels while they are being copied (engine order).
  Array<engine::Color> Pixels;
  bool Valid = false;
  bool Hint = false;
  int32_t AlphaType = -1;

  bool IsValid() const { return Valid; }
  // Detaches the region from its image and atlas.
  void Dispose();
  // The image, held while the caller reads it; null when there is none or
  // when the image held by shared pointers has lost its last holder. An
  // image not held by shared pointers is handed out without a hold.
  std::shared_ptr<orvel::Image> HoldImage() const;

 private:
  friend class ImageAtlas;
  void attach(orvel::Image& image);
  // The image was held by shared pointers and has lost its last holder.
  bool ended() const { return shared_ && owner_.expired(); }

  std::weak_ptr<orvel::Image> owner_;
  bool shared_ = false;  // the image was held by shared pointers when attached
};

class ImageAtlas : public sys::Object {
 public:
  static constexpr int32_t BSP_WIDTH = 32;
  static constexpr int32_t BSP_HEIGHT = 32;
  static constexpr int32_t MARGIN = 1;
  enum class Types : int32_t { Create = 0, Load = 1 };

  using AtlasRegion = ImageAtlasRegion;
  using RegionPtr = std::shared_ptr<AtlasRegion>;

  struct HeightPoint {
    int32_t X = 0;
    int32_t Y = 0;
    void Set(int32_t x, int32_t y) {
      X = x;
      Y = y;
    }
    void Set(int32_t y) { Y = y; }
  };

  // Sizes round up to powers of two; format -1: ARGB32, filter -1: Point.
  // The texture is made (cleared to transparent black) unless the manager is
  // loading a pre-built atlas.
  static std::shared_ptr<ImageAtlas> CreateImageAtlas(int32_t id, int32_t width, int32_t height,
                                                      Image::Format format, Image::Filter filterMode);
  ~ImageAtlas() override;

  const std::shared_ptr<orvel::Image>& GetImage() const { return imgAtlas_; }
  int32_t GetId() const { return id_; }
  Types GetType() const { return type_; }
  int32_t GetWidth() const;
  int32_t GetHeight() const;
  bool IsChanged() const { return change_; }
  bool IsReservedApply() const { return reservedApply_; }

  // The image's region here (placed or not); packed when it has none yet.
  // A placed image uploads the atlas unless the manager holds uploads back.
  RegionPtr ImageToAtlas(orvel::Image& image);
  // width or height 0: the image's own. The pixels argument is not used.
  RegionPtr Pack(orvel::Image& image, int32_t width, int32_t height, const Array<engine::Color>& pixels);
  void Pack(const RegionPtr& region);
  // Leaves a free space where the image was (cleared to transparent) and
  // sets the image's atlas id to -1.
  void RemoveAtlas(orvel::Image& image);
  // Gives the image its own texture back from the atlas, then removes it.
  void AtlasToImage(orvel::Image& image);
  void AtlasToImages();
  // Hands the removal of a region whose image ended off the UI thread to
  // the UI thread, without waiting (any thread).
  static void RemoveLater(std::shared_ptr<AtlasRegion> region);
  // Applies the removals handed over so far (UI thread).
  static void RemovePending();
  // Repacks every region (largest first) when the layout changed.
  void Compaction();
  // Flattens the skyline at its lowest row: a new band below everything.
  void RaiseHeightMap();
  // Taller first, then wider; images without atlas id last (stable).
  static Array<std::shared_ptr<orvel::Image>> SortForAtlas(const Array<std::shared_ptr<orvel::Image>>& images);
  void Apply();
  void Reset();
  void Dispose();

  // Grid of cells.
  void RegistBSP(const RegionPtr& region);
  void UnregistBSP(const RegionPtr& region);
  // The cells a pixel rectangle touches, margin included.
  Rectangle GetBspRect(int32_t x, int32_t y, int32_t width, int32_t height) const;
  static bool CheckHitRect(int32_t x1, int32_t y1, int32_t w1, int32_t h1, int32_t x2, int32_t y2, int32_t w2,
                           int32_t h2);

  // Hints and pre-built atlases.
  String GetHint();
  void SetHint(const String& data) { SetHint(data, StringArray()); }
  // Malformed hints are logged and forgotten.
  void SetHint(const String& data, const StringArray& excludeFiles);
  void Load(const std::shared_ptr<orvel::Image>& image, const String& hint, const StringArray& excludeFiles);
  // An image wrapping this pre-built atlas at the hinted place of `file`
  // (its header size must match the hint); null when there is none.
  std::shared_ptr<orvel::Image> LoadImageFromAtlas(const String& file, const ByteArray& data);
  struct AtlasInfo {
    int64_t totalPixels = 0;
    int64_t usedPixels = 0;
    int64_t fragmentPixels = 0;
    int32_t totalImages = 0;
    int32_t atlasImages = 0;
  };
  AtlasInfo GetAtlasInfo() const;
  ByteArray GetPng() { return GetPng(false); }
  // trim: only up to the right and bottom edges of the placed regions.
  ByteArray GetPng(bool trim);

  // Inspection.
  const std::vector<RegionPtr>& GetSpaces() const { return spaces_; }
  const std::vector<HeightPoint>& GetHeightMap() const { return heightMap_; }
  std::vector<RegionPtr> GetRegions() const;
  int32_t GetBspColumns() const { return bspColumns_; }
  int32_t GetBspRows() const { return bspRows_; }
  const std::map<String, RegionPtr>& GetHintRegions() const { return hintRegions_; }

  ImageAtlas(int32_t id, Types type);

 private:
  friend class ImageAtlasManager;

  void clearAtlas();
  // A placed region's place becomes a free space, cleared to transparent.
  void freeSpace(const RegionPtr& region);
  // Takes the region out without touching its image.
  void removeRegion(const RegionPtr& region);
  // Holds on the images of the regions for the caller's work; the regions
  // of ended images are taken out first.
  std::vector<std::shared_ptr<orvel::Image>> holdImages();
  void copyPixels(AtlasRegion& region);
  void finish(const RegionPtr& region, bool regist);
  bool conflicts(int32_t px, int32_t py, int32_t width, int32_t height);
  void resetLayout();
  void giveOwnTexture(orvel::Image& image, const Array<engine::Color>& pixels, int32_t width, int32_t height);
  std::vector<RegionPtr>& cell(int32_t col, int32_t row) {
    return bspMap_[static_cast<std::size_t>(row * bspColumns_ + col)];
  }

  int32_t id_ = 0;
  // In the order images were handed over (the region map's order).
  std::vector<std::pair<orvel::Image*, RegionPtr>> regions_;
  std::vector<RegionPtr> spaces_;
  std::shared_ptr<orvel::Image> imgAtlas_;
  std::vector<HeightPoint> heightMap_;
  bool change_ = false;
  bool reservedApply_ = false;
  Types type_ = Types::Create;
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t bspColumns_ = 0;
  int32_t bspRows_ = 0;
  std::vector<std::vector<RegionPtr>> bspMap_;
  std::vector<RegionPtr> bspList_;
  std::map<String, RegionPtr> hintRegions_;
  std::vector<HeightPoint> hintHeightMap_;
};

using ImageAtlasPtr = std::shared_ptr<ImageAtlas>;

}  // namespace orvel
