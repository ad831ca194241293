/*
 * Packs small images into one atlas texture and keeps the records needed to take them out, repack
 * them or save the layout. An image enters through ImageToAtlas and Pack, which choose a place,
 * copy the pixels and release the image's own texture. The region list, the freed spaces, the
 * skyline and the grid describe one layout and have to change together; change_ tells Compaction
 * that a repack is due. ImageToAtlas uploads a placed image through Apply, or notes in
 * reservedApply_ that an upload is still owed. Regions of images that ended on another thread wait
 * in a shared queue, which is emptied before work that reads images.
 */
#include "framework/graphics/ImageAtlas.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <mutex>
#include <new>
#include <set>

#include "engine/render/Texture.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/graphics/ImageAtlasManager.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/Log.h"

namespace orvel {

namespace {

// Lines split at a single line feed, every piece kept.
std::vector<String> SplitAt(const String& text, char16_t sep) {
  // With n separators the result has n + 1 pieces: "a,,b" gives "a", "" and "b", and an empty text
  // gives one empty piece, so callers can index piece 0 without a check.
  std::vector<String> parts;
  int32_t from = 0;
  for (;;) {
    const int32_t at = text.IndexOf(sep, from);
    if (at < 0) {
      parts.push_back(text.Substring(from));
      return parts;
    }
    parts.push_back(text.Substring(from, at - from));
    from = at + 1;
  }
}

String Num(int64_t v) { return String::FromUtf8(std::to_string(v)); }

bool Terminating() {
  IApplication* app = IApplication::GetCurrentApp();
  return app != nullptr && app->IsTermination();
}

// Regions whose images ended off the UI thread, until the UI thread takes
// them out. Built on first use and never destroyed: atlases held by
// singletons apply the queue when they are destroyed at exit.
struct PendingRemovals {
  std::mutex mutex;
  std::vector<ImageAtlas::RegionPtr> regions;
};

PendingRemovals& Pending() {
  // Raw static storage has no destructor to run at exit. The initialiser of the static pointer
  // runs once even when two threads arrive together, so both see the same constructed queue.
  alignas(PendingRemovals) static unsigned char storage[sizeof(PendingRemovals)];
  static PendingRemovals* const pending = std::construct_at(reinterpret_cast<PendingRemovals*>(storage));
  return *pending;
}

}  // namespace

void ImageAtlasRegion::Dispose() {
  // The image lets go only if it still points at this very region; it may have been given another
  // since. The reset can drop a reference to this object, so callers keep a RegionPtr of their own
  // during the call.
  if (const auto image = HoldImage(); image && image->atlasRegion_.get() == this) image->atlasRegion_.reset();
  Pixels = Array<engine::Color>();
  Valid = false;
  Hint = false;
  Atlas = nullptr;
  Image = nullptr;
}

std::shared_ptr<orvel::Image> ImageAtlasRegion::HoldImage() const {
  if (Image == nullptr) return nullptr;
  if (shared_) return owner_.lock();
  // The aliasing constructor with an empty owner gives a pointer that tests non-null but owns
  // nothing, so callers treat both kinds of image alike. It does not keep a plainly held image
  // alive.
  return std::shared_ptr<orvel::Image>(std::shared_ptr<orvel::Image>(), Image);
}

void ImageAtlasRegion::attach(orvel::Image& image) {
  Image = &image;
  // weak_from_this is empty for an image that no shared_ptr owns, for example one on the stack.
  // Recording that now lets ended() tell "was never shared" from "has lost its last holder", which
  // look the same later.
  owner_ = image.weak_from_this();
  shared_ = !owner_.expired();
}

ImageAtlas::ImageAtlas(int32_t id, Types type) : id_(id), type_(type) {}

ImageAtlas::~ImageAtlas() {
  RemovePending();
  // Images outlive their atlas as ordinary images without a region.
  for (auto& [image, region] : regions_) region->Dispose();
}

void ImageAtlas::RemoveLater(std::shared_ptr<AtlasRegion> region) {
  if (!region) return;
  {
    // The lock ends with this block, before the task is handed over: RemovePending takes the same
    // non-recursive mutex and would deadlock if it ran on this thread with the lock still held.
    std::lock_guard lock(Pending().mutex);
    Pending().regions.push_back(std::move(region));
  }
  IApplication::RunOnUiThread([] { RemovePending(); }, false);
}

void ImageAtlas::RemovePending() {
  std::vector<RegionPtr> regions;
  {
    std::lock_guard lock(Pending().mutex);
    // Swapping the queue out keeps the lock short. The removals then run without it, so other
    // threads can queue more regions meanwhile; those wait for the next call.
    regions.swap(Pending().regions);
  }
  // A region whose atlas went first, or that atlas work took out already,
  // is detached (Atlas null).
  for (const RegionPtr& region : regions) {
    if (region->Atlas != nullptr) region->Atlas->removeRegion(region);
  }
}

std::vector<std::shared_ptr<orvel::Image>> ImageAtlas::holdImages() {
  std::vector<std::shared_ptr<orvel::Image>> held;
  // The loop walks a copy because removeRegion erases from regions_. The copy also keeps the
  // region alive while it is passed by reference.
  const auto copy = regions_;
  for (const auto& [image, region] : copy) {
    if (auto hold = region->HoldImage()) {
      held.push_back(std::move(hold));
    } else if (region->ended()) {
      removeRegion(region);  // its own removal, when it comes, finds it gone
    }
  }
  return held;
}

void ImageAtlas::freeSpace(const RegionPtr& region) {
  // A region that was not placed covers no pixels and leaves no space behind. Callers run this
  // before Dispose, which clears Valid and Atlas.
  if (region->Valid) {
    auto space = std::make_shared<AtlasRegion>();
    space->X = region->X;
    space->Y = region->Y;
    space->Width = region->Width;
    space->Height = region->Height;
    space->Valid = true;
    spaces_.push_back(space);
    // The space takes over the region's grid entries in place. It has the same rectangle, so
    // UnregistBSP(space) later computes the same cells and finds them.
    for (auto& c : bspMap_) std::replace(c.begin(), c.end(), region, space);
    if (imgAtlas_ && !Terminating()) imgAtlas_->Clear(region->X, region->Y, region->Width, region->Height, 0);
    change_ = true;
  }
}

void ImageAtlas::removeRegion(const RegionPtr& region) {
  freeSpace(region);
  // The image has ended: the region forgets it unread.
  region->Image = nullptr;
  // With Image already null, HoldImage returns null and Dispose skips the image. Otherwise an
  // image held by a plain pointer would be read after its end.
  region->Dispose();
  regions_.erase(std::remove_if(regions_.begin(), regions_.end(), [&](const auto& e) { return e.second == region; }),
                 regions_.end());
}

std::shared_ptr<ImageAtlas> ImageAtlas::CreateImageAtlas(int32_t id, int32_t width, int32_t height,
                                                         Image::Format format, Image::Filter filterMode) {
  // Zero and negative sizes become 1 before rounding, so the skyline has at least one column.
  width = Image::GetPowerOf2Value(std::max(1, width));
  height = Image::GetPowerOf2Value(std::max(1, height));
  if (format == Image::Format::Default) format = Image::Format::ARGB32;
  if (filterMode == Image::Filter::Default) filterMode = Image::DEFAULT_FILTER;
  auto atlas = std::make_shared<ImageAtlas>(id, Types::Create);
  atlas->width_ = width;
  atlas->height_ = height;
  if (!ImageAtlasManager::GetInstance()->IsAtlasLoading()) {
    // The task captures locals by reference, so it has to finish before this function goes on; the
    // last argument asks for that wait. While a pre-built atlas is loading, imgAtlas_ stays null
    // here and is set by Load.
    IApplication::RunOnUiThread(
        [&] {
          auto tex = std::make_shared<engine::Texture2D>(width, height, static_cast<engine::TextureFormat>(format),
                                                         false);
          tex->SetWrapMode(engine::TextureWrapMode::Clamp);
          tex->SetFilterMode(static_cast<engine::FilterMode>(filterMode));
          atlas->imgAtlas_ = std::make_shared<orvel::Image>(std::move(tex));
          atlas->imgAtlas_->SetName(String(u"ImageAtlas") + Num(id));
          atlas->imgAtlas_->Clear(0);
        },
        true);
  }
  // A grid of at least one cell, so that a small atlas still lists regions.
  atlas->bspColumns_ = std::max(1, width / BSP_WIDTH);
  atlas->bspRows_ = std::max(1, height / BSP_HEIGHT);
  // For 256 x 128 pixels the grid is 8 x 4, so 32 cells, and the skyline gets 256 points, one for
  // each pixel column, starting at row 0.
  atlas->bspMap_.assign(static_cast<std::size_t>(atlas->bspColumns_ * atlas->bspRows_), {});
  atlas->heightMap_.resize(static_cast<std::size_t>(width));
  for (int32_t i = 0; i < width; ++i) atlas->heightMap_[static_cast<std::size_t>(i)].Set(i, 0);
  return atlas;
}

int32_t ImageAtlas::GetWidth() const { return width_; }
int32_t ImageAtlas::GetHeight() const { return height_; }

std::vector<ImageAtlas::RegionPtr> ImageAtlas::GetRegions() const {
  std::vector<RegionPtr> out;
  out.reserve(regions_.size());
  for (const auto& [image, region] : regions_) out.push_back(region);
  return out;
}

ImageAtlas::RegionPtr ImageAtlas::ImageToAtlas(orvel::Image& image) {
  // A region that found no room is returned as it is, without a new attempt; Compaction is what
  // tries it again.
  if (image.atlasRegion_ && image.atlasRegion_->Atlas == this) return image.atlasRegion_;
  RegionPtr region = Pack(image, 0, 0, Array<engine::Color>());
  if (region->Valid) {
    if (ImageAtlasManager::GetInstance()->LockApply()) {
      reservedApply_ = true;
    } else {
      Apply();
    }
  }
  return region;
}

ImageAtlas::RegionPtr ImageAtlas::Pack(orvel::Image& image, int32_t width, int32_t height,
                                       const Array<engine::Color>& /*pixels*/) {
  if (width == 0) width = image.GetWidth();
  if (height == 0) height = image.GetHeight();
  // Read while the image still holds its own texture.
  image.GetAlphaType();
  auto region = std::make_shared<AtlasRegion>();
  region->Atlas = this;
  region->attach(image);
  region->Width = width;
  region->Height = height;
  // The region is listed and tied to the image before a place is sought. If none is found it stays
  // listed with Valid false, and Compaction can still reach it.
  regions_.emplace_back(&image, region);
  image.atlasRegion_ = region;
  Pack(region);
  return region;
}

Rectangle ImageAtlas::GetBspRect(int32_t x, int32_t y, int32_t width, int32_t height) const {
  // The cells are widened for the margin: at x = 32 the left cell is 31 / 32 = 0, since pixel 31
  // must stay free. The right and bottom cells are inclusive and may reach one cell too far, which
  // costs a few extra tests in conflicts but no wrong answer. The result depends on position and
  // size alone, so neither may change while a region is listed.
  const int32_t left = std::max(0, (x - 1) / BSP_WIDTH);
  const int32_t top = std::max(0, (y - 1) / BSP_HEIGHT);
  const int32_t right = std::min((x + width + BSP_WIDTH) / BSP_WIDTH, bspColumns_ - 1);
  const int32_t bottom = std::min((y + height + BSP_HEIGHT) / BSP_HEIGHT, bspRows_ - 1);
  return Rectangle(left, top, right, bottom);
}

void ImageAtlas::RegistBSP(const RegionPtr& region) {
  const Rectangle r = GetBspRect(region->X, region->Y, region->Width, region->Height);
  for (int32_t row = r.top; row <= r.bottom; ++row) {
    for (int32_t col = r.left; col <= r.right; ++col) cell(col, row).push_back(region);
  }
}

void ImageAtlas::UnregistBSP(const RegionPtr& region) {
  const Rectangle r = GetBspRect(region->X, region->Y, region->Width, region->Height);
  for (int32_t row = r.top; row <= r.bottom; ++row) {
    for (int32_t col = r.left; col <= r.right; ++col) {
      auto& c = cell(col, row);
      c.erase(std::remove(c.begin(), c.end(), region), c.end());
    }
  }
}

bool ImageAtlas::CheckHitRect(int32_t x1, int32_t y1, int32_t w1, int32_t h1, int32_t x2, int32_t y2, int32_t w2,
                              int32_t h2) {
  // Edges are inclusive and no margin is added: spans 0..9 and 10..19 do not hit, while conflicts
  // would reject that pair for touching.
  return x2 + w2 - 1 >= x1 && y2 + h2 - 1 >= y1 && x1 + w1 - 1 >= x2 && y1 + h1 - 1 >= y2;
}

bool ImageAtlas::conflicts(int32_t px, int32_t py, int32_t width, int32_t height) {
  // bspList_ is a scratch list kept between calls to reuse its memory. A region spans several
  // cells, so it is gathered once here before the exact test.
  bspList_.clear();
  const Rectangle r = GetBspRect(px, py, width, height);
  for (int32_t row = r.top; row <= r.bottom; ++row) {
    for (int32_t col = r.left; col <= r.right; ++col) {
      for (const RegionPtr& q : cell(col, row)) {
        if (std::find(bspList_.begin(), bspList_.end(), q) == bspList_.end()) bspList_.push_back(q);
      }
    }
  }
  for (const RegionPtr& q : bspList_) {
    // Freed spaces are Valid and therefore block the skyline; they are refilled through spaces_
    // instead. Hint entries block as well, which reserves their places for the images they name.
    if (!q->Valid && !q->Hint) continue;
    // The test is one pixel wider on each side. A region covering columns 0..9 rejects px = 10 (9
    // >= 9) but allows px = 11 (9 >= 10 is false), leaving column 10 free.
    if (q->X + q->Width - 1 >= px - 1 && q->Y + q->Height - 1 >= py - 1 && px + width >= q->X &&
        py + height >= q->Y) {
      return true;
    }
  }
  return false;
}

void ImageAtlas::copyPixels(AtlasRegion& region) {
  // Compaction fills Pixels beforehand, because by then the atlas has been cleared and a placed
  // image has no texture of its own. In a first packing they are read from the image.
  if (region.Pixels.IsNull() && region.Image != nullptr) {
    region.Pixels = region.Image->GetNativePixels(0, 0, region.Width, region.Height);
  }
  // An image without pixels of its own leaves its place blank.
  if (region.Pixels.IsNull() || !imgAtlas_) return;
  imgAtlas_->SetNativePixels(region.X, region.Y, region.Width, region.Height, region.Pixels);
}

void ImageAtlas::finish(const RegionPtr& region, bool regist) {
  // Runs after copyPixels: the saved pixels and the image's texture are dropped here, and from
  // then on the atlas holds the picture.
  region->Pixels = Array<engine::Color>();
  region->Valid = true;
  if (region->Image != nullptr) region->Image->Release();
  if (regist) RegistBSP(region);
  change_ = true;
}

void ImageAtlas::giveOwnTexture(orvel::Image& image, const Array<engine::Color>& pixels, int32_t width,
                                int32_t height) {
  auto tex = std::make_shared<engine::Texture2D>(width, height, engine::TextureFormat::ARGB32, false);
  tex->SetFilterMode(engine::FilterMode::Point);
  if (!pixels.IsNull()) tex->SetPixels(pixels.Span());
  tex->Apply();
  image.image_ = std::move(tex);
}

void ImageAtlas::Pack(const RegionPtr& region) {
  AtlasRegion& r = *region;
  const int32_t width = r.Width, height = r.Height;
  if (!hintRegions_.empty() && r.Image != nullptr) {
    // The key has the form SetHint stores, such as "icon.png,24,24". An image whose size differs
    // from the hint finds no entry and is placed like any other.
    const String key = r.Image->GetFullName() + u"," + Num(width) + u"," + Num(height);
    const auto it = hintRegions_.find(key);
    if (it != hintRegions_.end()) {
      r.X = it->second->X;
      r.Y = it->second->Y;
      r.Hint = true;
      // X = -1 records that the image had no place in the saved layout. It stays out of the atlas,
      // and no other place is tried.
      if (r.X == -1) {
        r.Valid = false;
        return;
      }
      copyPixels(r);
      // The hint entry already stands in the grid at this place, so the region is not listed a
      // second time.
      finish(region, false);
      return;
    }
  }

  r.Valid = false;
  int64_t leastWaste = INT32_MAX;
  RegionPtr space;
  for (const RegionPtr& s : spaces_) {
    if (s->Width < width || s->Height < height) continue;
    // The waste is a product, so a space that matches in one dimension scores 0 however much it
    // exceeds the other. One operand is widened to 64 bits so that large spaces do not overflow.
    const int64_t waste = static_cast<int64_t>(s->Width - width) * (s->Height - height) * 1001;
    if (waste < leastWaste) {
      leastWaste = waste;
      space = s;
    }
  }

  const auto useSpace = [&] {
    r.X = space->X;
    r.Y = space->Y;
    copyPixels(r);
    // The space leaves the grid before finish lists the region there. It is used up whole: a part
    // the image does not cover is not kept as a smaller space.
    UnregistBSP(space);
    spaces_.erase(std::remove(spaces_.begin(), spaces_.end(), space), spaces_.end());
    finish(region, true);
  };
  // An excess of 1 x 4 pixels gives 4004 and is taken at once; 1 x 5 gives 5005 and has to wait
  // until the skyline has been tried.
  if (space && leastWaste < 5000) {
    useSpace();
    return;
  }

  for (std::size_t i = 0; i < heightMap_.size(); ++i) {
    // A copy, not a reference: the update below changes this very point too, and p.Y must keep its
    // old value for the remaining columns.
    const HeightPoint p = heightMap_[i];
    if (p.X + width - 1 >= width_ || p.Y + height - 1 >= height_) continue;
    if (conflicts(p.X, p.Y, width, height)) continue;
    r.X = p.X;
    r.Y = p.Y;
    copyPixels(r);
    for (HeightPoint& q : heightMap_) {
      // The extra 1 keeps a blank row under the image. A 24 x 16 image at (0, 0) raises columns 0
      // to 23 to row 17, and row 16 stays empty.
      if (q.X >= p.X && q.X <= p.X + width - 1) q.Y = p.Y + height + 1;
    }
    // Nearest the top, then the left; the key Y x 100 + X orders them.
    std::stable_sort(heightMap_.begin(), heightMap_.end(), [](const HeightPoint& a, const HeightPoint& b) {
      // The scan takes the first point that fits, so this order decides the placement. Column
      // counts as well as row: point (250, 0) has key 250 and comes after (10, 2) with key 210.
      return (a.Y - b.Y) * 100 + (a.X - b.X) < 0;
    });
    finish(region, true);
    return;
  }
  // The skyline has no room left, so the best freed space is used despite its waste.
  if (space) {
    useSpace();
    return;
  }

  // No room: an image whose pixels were saved gets them back as its own.
  if (!r.Pixels.IsNull() && r.Image != nullptr && !r.Image->image_) {
    // This happens during Compaction: the atlas has been cleared, so the saved pixels are the last
    // copy of the picture. A newly offered image still has its own texture and needs nothing.
    giveOwnTexture(*r.Image, r.Pixels, width, height);
  }
  r.Pixels = Array<engine::Color>();
  change_ = true;
}

void ImageAtlas::RemoveAtlas(orvel::Image& image) {
  // Dispose resets the image's pointer to the region, so this copy keeps the region alive and
  // comparable in the erase below.
  const RegionPtr region = image.atlasRegion_;
  if (region && region->Atlas == this) {
    freeSpace(region);
    region->Dispose();
    image.imageAtlasId_ = -1;
  }
  // The region of an ended image that waits for its removal may carry the
  // same address: it stays for that removal.
  regions_.erase(std::remove_if(regions_.begin(), regions_.end(),
                                [&](const auto& e) {
                                  return e.first == &image && (e.second == region || !e.second->ended());
                                }),
                 regions_.end());
}

void ImageAtlas::AtlasToImage(orvel::Image& image) {
  const RegionPtr region = image.atlasRegion_;
  if (!image.IsDisposed() && region && region->Atlas == this && region->Valid && !image.image_ && imgAtlas_) {
    // The pixels are read before RemoveAtlas, which clears their place in the atlas. An image that
    // already has a texture keeps it.
    const Array<engine::Color> pixels = imgAtlas_->GetNativePixels(region->X, region->Y, region->Width, region->Height);
    giveOwnTexture(image, pixels, region->Width, region->Height);
  }
  RemoveAtlas(image);
}

void ImageAtlas::AtlasToImages() {
  RemovePending();
  const auto held = holdImages();
  // Copied after holdImages, which takes out regions of ended images, so the plain pointers in the
  // copy belong to images that held keeps alive. The copy is needed because AtlasToImage erases
  // from regions_.
  const auto copy = regions_;
  for (const auto& [image, region] : copy) AtlasToImage(*image);
}

void ImageAtlas::resetLayout() {
  for (std::size_t i = 0; i < heightMap_.size(); ++i) heightMap_[i].Set(static_cast<int32_t>(i), 0);
  spaces_.clear();
  for (auto& c : bspMap_) c.clear();
}

void ImageAtlas::Compaction() {
  if (!ImageAtlasManager::GetInstance()->IsEnable()) return;
  IApplication::RunOnUiThread(
      [&] {
        // Pending removals come before the test of change_, since freeing a placed region sets it.
        RemovePending();
        if (!change_) return;
        // Released only after the guard below has run over the regions.
        const auto held = holdImages();
        // Runs on any way out, also after a failed allocation: it drops the saved pixels, then
        // uploads what the atlas holds.
        const auto applying = sys::ScopeGuard([&] {
          for (auto& [image, region] : regions_) region->Pixels = Array<engine::Color>();
          if (imgAtlas_) imgAtlas_->Apply();
        });
        try {
          for (auto& [image, region] : regions_) {
            // The pixels of the whole layout are saved before the clear below, because new places
            // overlap old ones. Placed regions are read from the atlas, the others from their own
            // image.
            region->Pixels = region->Valid && imgAtlas_
                                 ? imgAtlas_->GetNativePixels(region->X, region->Y, region->Width, region->Height)
                                 : image->GetNativePixels(0, 0, region->Width, region->Height);
          }
          std::vector<RegionPtr> order = GetRegions();
          std::stable_sort(order.begin(), order.end(), [](const RegionPtr& a, const RegionPtr& b) {
            // Height dominates: a 32 x 64 region scores 6432 and goes before a 64 x 32 one with
            // 3264. Tall images first keep the skyline more even.
            return static_cast<float>(a->Width + a->Height * 100) > static_cast<float>(b->Width + b->Height * 100);
          });
          resetLayout();
          for (const RegionPtr& region : order) region->Valid = false;
          if (imgAtlas_) imgAtlas_->Clear(0);
          bool anyInvalid = false;
          for (const RegionPtr& region : order) {
            Pack(region);
            anyInvalid = anyInvalid || !region->Valid;
          }
          if (anyInvalid) {
            // Regions left over may fail only because uneven columns block them, so they get a
            // second attempt on a flat skyline. One that was given its own texture in the first
            // pass is read from it again.
            RaiseHeightMap();
            for (const RegionPtr& region : order) {
              if (!region->Valid) Pack(region);
            }
          }
          // Cleared last: if an allocation fails earlier, change_ stays set and the next call
          // packs again.
          change_ = false;
        } catch (const std::bad_alloc&) {
          if (Config::PRINT.load()) Log::Println(String(u"ImageAtlas.Compaction : OutOfMemory"));
        }
      },
      true);
}

void ImageAtlas::RaiseHeightMap() {
  int32_t top = 0;
  // Rows count downwards, so the largest Y is the lowest edge: heights 9, 25 and 17 all become 25.
  // Sorting by X then makes the scan start at the left.
  for (const HeightPoint& p : heightMap_) top = std::max(top, p.Y);
  for (HeightPoint& p : heightMap_) p.Y = top;
  std::sort(heightMap_.begin(), heightMap_.end(), [](const HeightPoint& a, const HeightPoint& b) { return a.X < b.X; });
}

Array<std::shared_ptr<orvel::Image>> ImageAtlas::SortForAtlas(const Array<std::shared_ptr<orvel::Image>>& images) {
  if (images.IsNull()) return images;
  const auto key = [](const std::shared_ptr<orvel::Image>& image) {
    // Null entries and images without an atlas id get key 0 and sink to the end. The sort works in
    // place, so the caller's array is reordered too.
    return image && image->ImageAtlasId() != -1 ? image->GetWidth() + image->GetHeight() * 100 : 0;
  };
  std::stable_sort(images.begin(), images.end(), [&](const auto& a, const auto& b) { return key(a) > key(b); });
  return images;
}

void ImageAtlas::Apply() {
  reservedApply_ = false;
  if (imgAtlas_) imgAtlas_->Apply();
}

void ImageAtlas::Reset() {
  RemovePending();
  for (auto& [image, region] : regions_) region->Dispose();
  regions_.clear();
  resetLayout();
  // resetLayout emptied the grid, so the hinted places are reserved again and the skyline resumes
  // from the saved one. Entries with X = -1 have no place to reserve.
  if (!hintRegions_.empty()) {
    for (auto& [key, hint] : hintRegions_) {
      if (hint->X != -1) RegistBSP(hint);
    }
    const std::size_t n = std::min(heightMap_.size(), hintHeightMap_.size());
    for (std::size_t i = 0; i < n; ++i) heightMap_[i].Set(hintHeightMap_[i].X, hintHeightMap_[i].Y);
  }
  change_ = false;
}

void ImageAtlas::Dispose() {
  // Dropped before Reset, which would otherwise restore the hinted layout.
  hintRegions_.clear();
  // Has to run before Reset detaches the regions and before the atlas image goes, since the pixels
  // come from there. Loaded atlases skip it.
  if (type_ == Types::Create && !Terminating()) AtlasToImages();
  Reset();
  if (imgAtlas_) imgAtlas_->Dispose();
  imgAtlas_.reset();
  type_ = Types::Create;
}

// ---- hints and pre-built atlases ----

String ImageAtlas::GetHint() {
  RemovePending();
  const auto held = holdImages();
  std::vector<String> lines;
  lines.push_back(Num(static_cast<int64_t>(heightMap_.size())));
  for (const HeightPoint& p : heightMap_) lines.push_back(Num(p.X) + u"," + Num(p.Y));
  std::vector<String> regionLines;
  for (const auto& [image, region] : regions_) {
    if (image == nullptr || String::IsNullOrEmpty(image->GetName())) {
      if (Config::PRINT.load()) Log::Println(String(u"GetHint : 名前が設定されてないイメージがあります"));
      continue;
    }
    // An unplaced region is written as -1,-1, which Pack and LoadImageFromAtlas read back as "no
    // place".
    const bool placed = region->Valid;
    regionLines.push_back(image->GetFullName() + u"," + Num(placed ? region->X : -1) + u"," +
                          Num(placed ? region->Y : -1) + u"," + Num(region->Width) + u"," + Num(region->Height) +
                          u"," + Num(image->GetAlphaType()));
  }
  // The count is written after the loop because unnamed images are left out. The text is the
  // skyline count, its "X,Y" lines, the region count, then lines of name, X, Y, width, height and
  // alpha type.
  lines.push_back(Num(static_cast<int64_t>(regionLines.size())));
  lines.insert(lines.end(), regionLines.begin(), regionLines.end());
  String text(u"");
  for (std::size_t i = 0; i < lines.size(); ++i) text = i == 0 ? lines[i] : text + u"\n" + lines[i];
  return text;
}

void ImageAtlas::SetHint(const String& data, const StringArray& excludeFiles) {
  hintRegions_.clear();
  // The old hints are cleared first, so Reset leaves a flat skyline and an empty grid for the new
  // ones.
  Reset();
  std::set<String> excluded;
  if (!excludeFiles.IsNull()) {
    for (const String& name : excludeFiles) {
      if (name.IsNull()) continue;
      excluded.insert(name);
      // A name without a dot also excludes its PNG form: "icon" covers "icon" and "icon.png".
      if (name.IndexOf(u'.') < 0) excluded.insert(name + u".png");
    }
  }
  try {
    if (data.IsNull()) throw sys::ArgumentNullException(u"data");
    const std::vector<String> lines = SplitAt(data, u'\n');
    const auto line = [&](std::size_t i) -> const String& {
      if (i >= lines.size()) throw sys::IndexOutOfRangeException();
      return lines[i];
    };
    const int32_t n = JInteger::ParseInt(line(0));
    // After the count line come n points and then the region count, so there must be more than n
    // lines. Checking first also stops a huge n from allocating.
    if (n < 0 || static_cast<std::size_t>(n) >= lines.size()) throw sys::FormatException();
    hintHeightMap_.assign(static_cast<std::size_t>(n), HeightPoint{});
    for (int32_t i = 0; i < n; ++i) {
      const std::vector<String> xy = SplitAt(line(static_cast<std::size_t>(1 + i)), u',');
      if (xy.size() < 2) throw sys::FormatException();
      hintHeightMap_[static_cast<std::size_t>(i)].Set(JInteger::ParseInt(xy[0]), JInteger::ParseInt(xy[1]));
    }
    const int32_t m = JInteger::ParseInt(line(static_cast<std::size_t>(n + 1)));
    for (int32_t i = 0; i < m; ++i) {
      const std::vector<String> f = SplitAt(line(static_cast<std::size_t>(n + 2 + i)), u',');
      if (f.size() < 5) throw sys::FormatException();
      const String& name = f[0];
      // Without a slash the position is -1 and the substring starts at 0, the whole name. So
      // "icon.png" excludes "ui/icon.png" as well as a bare "icon.png".
      const int32_t slash = std::max(name.LastIndexOf(u'/'), name.LastIndexOf(u'\\'));
      if (excluded.count(name) != 0 || excluded.count(name.Substring(slash + 1)) != 0) continue;
      auto hint = std::make_shared<AtlasRegion>();
      hint->Atlas = this;
      hint->X = JInteger::ParseInt(f[1]);
      hint->Y = JInteger::ParseInt(f[2]);
      hint->Width = JInteger::ParseInt(f[3]);
      hint->Height = JInteger::ParseInt(f[4]);
      if (f.size() > 5) hint->AlphaType = JInteger::ParseInt(f[5]);
      hint->Hint = true;
      // Width and height go into the key as the text read, so they must be written just as Num
      // writes them, without spaces or leading zeros, for a lookup to match.
      hintRegions_[name + u"," + f[3] + u"," + f[4]] = hint;
      if (hint->X != -1) RegistBSP(hint);
    }
    // The saved skyline may come from an atlas of another width, so only the points both have are
    // copied. This waits until the region lines have been read without error.
    const std::size_t k = std::min(heightMap_.size(), hintHeightMap_.size());
    for (std::size_t i = 0; i < k; ++i) heightMap_[i].Set(hintHeightMap_[i].X, hintHeightMap_[i].Y);
  } catch (const std::exception& e) {
    Log::Error(String(u"SetHint"), &e);
    hintRegions_.clear();
  }
}

void ImageAtlas::Load(const std::shared_ptr<orvel::Image>& image, const String& hint, const StringArray& excludeFiles) {
  // The previous atlas image is disposed unless the same one is loaded again, which must stay
  // usable.
  if (imgAtlas_ && imgAtlas_ != image) imgAtlas_->Dispose();
  imgAtlas_ = image;
  if (imgAtlas_) imgAtlas_->SetName(String(u"ImageAtlas") + Num(id_));
  type_ = Types::Load;
  SetHint(hint, excludeFiles);
  change_ = false;
  reservedApply_ = false;
}

std::shared_ptr<orvel::Image> ImageAtlas::LoadImageFromAtlas(const String& file, const ByteArray& data) {
  if (!imgAtlas_ || !imgAtlas_->image_) return nullptr;
  const auto size = orvel::Image::GetAreaSize(data);
  const auto it = hintRegions_.find(file + u"," + Num(size[0]) + u"," + Num(size[1]));
  if (it == hintRegions_.end() || it->second->X == -1) return nullptr;
  const RegionPtr& hint = it->second;
  // No pixels are copied: the new image shares the atlas texture, and its region says which part
  // to use. The size is set to the hinted one further down.
  auto image = std::make_shared<orvel::Image>(imgAtlas_->image_);
  image->SetName(file);
  image->alphaType_ = hint->AlphaType;
  auto region = std::make_shared<AtlasRegion>();
  region->Atlas = this;
  region->attach(*image);
  region->X = hint->X;
  region->Y = hint->Y;
  region->Width = hint->Width;
  region->Height = hint->Height;
  region->Valid = true;
  region->Hint = true;
  regions_.emplace_back(image.get(), region);
  RegistBSP(region);
  image->imageAtlasId_ = id_;
  image->atlasRegion_ = region;
  image->width_ = hint->Width;
  image->height_ = hint->Height;
  return image;
}

ImageAtlas::AtlasInfo ImageAtlas::GetAtlasInfo() const {
  AtlasInfo info;
  // Widened before multiplying: 65536 x 65536 is 4294967296, which does not fit in 32 bits.
  info.totalPixels = static_cast<int64_t>(width_) * height_;
  info.totalImages = static_cast<int32_t>(regions_.size());
  for (const RegionPtr& s : spaces_) info.fragmentPixels += static_cast<int64_t>(s->Width) * s->Height;
  for (const auto& [image, region] : regions_) {
    if (!region->Valid) continue;
    info.usedPixels += static_cast<int64_t>(region->Width) * region->Height;
    info.atlasImages += 1;
  }
  return info;
}

ByteArray ImageAtlas::GetPng(bool trim) {
  if (!imgAtlas_ || !imgAtlas_->image_) return {};
  const auto whole = [&] { return ByteArray::From(imgAtlas_->image_->EncodeToPNG()); };
  if (!trim) return whole();
  try {
    int32_t right = 0, bottom = 0;
    for (const auto& [image, region] : regions_) {
      if (!region->Valid) continue;
      // Regions at (0, 0) with 64 x 32 and at (0, 33) with 16 x 16 give a picture of 64 x 49. With
      // nothing placed both edges stay 0 and the whole atlas is encoded instead.
      right = std::max(right, region->X + region->Width);
      bottom = std::max(bottom, region->Y + region->Height);
    }
    if (right == 0 || bottom == 0) return whole();
    const auto part = orvel::Image::CreateImage(right, bottom, orvel::Image::Format::ARGB32, orvel::Image::Filter::Point);
    // The temporary image is disposed on return and on an exception alike; the returned bytes are
    // built before the guard runs.
    const auto disposing = sys::ScopeGuard([&] { part->Dispose(); });
    part->SetPixels(0, 0, right, bottom, imgAtlas_->GetPixels(0, 0, right, bottom, Array<engine::Color>(), 0), 0);
    return ByteArray::From(part->image_->EncodeToPNG());
  } catch (const std::exception& e) {
    Log::Error(String(u"GetPng"), &e);
    return whole();
  }
}

}  // namespace orvel
