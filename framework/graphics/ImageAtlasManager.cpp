/*
 * Keeps one shared manager, built on first request, and its list of texture atlases indexed by id,
 * where a slot may be null. Work on the atlases is handed to the UI thread with the caller
 * waiting, which is why the lambdas may capture locals by reference. CheckAtlas and
 * CreateImageAtlas prepare a slot; the batch ImageToAtlas and LoadImageAtlas call CheckAtlas first
 * and then fill the slot. Both raise lockApply_ meanwhile, and a scope guard lowers it before
 * applyReserved runs the applies that were put off. LoadImageAtlas also sets loadAtlas_, without
 * which LoadImageFromAtlas returns null at once.
 */
#include "framework/graphics/ImageAtlasManager.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/graphics/ImageAtlas.h"
#include "framework/io/store/FileIo.h"
#include "framework/io/store/Storage.h"
#include "framework/runtime/util/Log.h"

namespace orvel {

namespace {

// A function-local static is built on first use, so the order in which other files' statics start
// up does not matter. Access it only with InstanceMutex held.
std::shared_ptr<ImageAtlasManager>& Instance() {
  static std::shared_ptr<ImageAtlasManager> instance;
  return instance;
}

std::mutex& InstanceMutex() {
  static std::mutex m;
  return m;
}

}  // namespace

std::shared_ptr<ImageAtlasManager> ImageAtlasManager::GetInstance() {
  std::lock_guard lock(InstanceMutex());
  auto& instance = Instance();
  if (!instance) instance = std::make_shared<ImageAtlasManager>();
  return instance;
}

// The next GetInstance call builds the new manager; this one only empties the holder.
void ImageAtlasManager::ResetForTest() {
  std::shared_ptr<ImageAtlasManager> old;
  {
    std::lock_guard lock(InstanceMutex());
    // Moving from a shared_ptr leaves it null. Dispose is called after the lock is released
    // because it waits for the UI thread, which could itself be waiting in GetInstance for this
    // mutex.
    old = std::move(Instance());
  }
  if (old) old->Dispose();
}

ImageAtlasManager::~ImageAtlasManager() = default;

// The result can be null: an id inside the list may name an empty slot.
std::shared_ptr<ImageAtlas> ImageAtlasManager::GetAtlas(int32_t id) const {
  if (id < 0 || id >= GetAtlasCount()) throw sys::ArgumentOutOfRangeException(u"id");
  return imageAtlas_[static_cast<std::size_t>(id)];
}

// Does nothing for a negative id or while the manager is disabled, so callers must check the slot
// again afterwards.
void ImageAtlasManager::CreateImageAtlas(int32_t id, int32_t width, int32_t height, Image::Format format,
                                         Image::Filter filterMode) {
  if (!enable_ || id < 0) return;
  // The list only grows. With 2 slots and id 5 it becomes 6 long, and slots 2 to 4 stay null.
  if (GetAtlasCount() < id + 1) imageAtlas_.resize(static_cast<std::size_t>(id + 1));
  IApplication::RunOnUiThread(
      [&] {
        if (format == Image::Format::Default) format = Image::Format::ARGB32;
        if (filterMode == Image::Filter::Default) filterMode = Image::DEFAULT_FILTER;
        auto& slot = imageAtlas_[static_cast<std::size_t>(id)];
        if (slot) {
          // Images must leave before the atlas is disposed, since the old atlas is what they are
          // taken from. Only atlases of type Create hand images back; others are just disposed.
          if (slot->GetType() == ImageAtlas::Types::Create) slot->AtlasToImages();
          slot->Dispose();
        }
        slot = ImageAtlas::CreateImageAtlas(id, width, height, format, filterMode);
      },
      true);
}

void ImageAtlasManager::CheckAtlas(int32_t id, int32_t size) {
  // A missing slot, an empty slot or a different size all lead to a rebuild. A 512 x 512 atlas is
  // kept for size 0 or 512 but replaced for 1024.
  if (id >= 0 && id < GetAtlasCount()) {
    const auto& atlas = imageAtlas_[static_cast<std::size_t>(id)];
    if (atlas && (size < 1 || (atlas->GetWidth() == size && atlas->GetHeight() == size))) return;
  }
  if (size < 1) size = 512;
  CreateImageAtlas(id, size, size, Image::Format::ARGB32, Image::Filter::Default);
}

// Starts from Failure, so each early return and each caught std::exception reports Failure. Over
// is kept apart, since it means the atlas worked but had no room, and the batch retries on that
// value alone.
Image::Result ImageAtlasManager::ImageToAtlas(int32_t id, Image& image) {
  if (!enable_) return Image::Result::Failure;
  Image::Result result = Image::Result::Failure;
  IApplication::RunOnUiThread(
      [&] {
        try {
          // A missing atlas is made with the default 512 x 512 size. This nests a second
          // RunOnUiThread call inside the one already running.
          if (id >= GetAtlasCount() || !imageAtlas_[static_cast<std::size_t>(id)]) {
            CreateImageAtlas(id, 512, 512, Image::Format::ARGB32, Image::Filter::Default);
          }
          const auto& atlas = imageAtlas_[static_cast<std::size_t>(id)];
          if (!atlas) return;
          const auto region = atlas->ImageToAtlas(image);
          if (!region) return;
          result = region->Valid || region->Hint ? Image::Result::Success : Image::Result::Over;
        } catch (const std::exception& e) {
          if (Config::PRINT.load()) Log::Info(String(u"ImageToAtlas"), &e);
          result = Image::Result::Failure;
        }
      },
      true);
  return result;
}

// Must run with lockApply_ already lowered, as both scope guards do.
void ImageAtlasManager::applyReserved() {
  for (const auto& atlas : imageAtlas_) {
    if (atlas && atlas->IsReservedApply()) atlas->Apply();
  }
}

// First tries the images in sorted order on atlas id, then alternates between raising the skyline
// of the current atlas and moving on to the next one, keeping only the images that still report
// Over. With id 3 and max 2 the tries are: 3, 3 raised, 4, 4 raised, then stop.
void ImageAtlasManager::ImageToAtlas(int32_t id, int32_t max, int32_t size,
                                     const Array<std::shared_ptr<Image>>& images, const String& hint) {
  lockApply_ = true;
  // The guard also covers the early return for null images and exceptions, so the lock cannot stay
  // on and the delayed applies still run.
  const auto ending = sys::ScopeGuard([&] {
    lockApply_ = false;
    IApplication::RunOnUiThread([&] { applyReserved(); }, true);
  });
  CheckAtlas(id, size);
  // CheckAtlas may have created nothing, so the slot is tested again before the hint is set.
  if (!hint.IsNull() && id >= 0 && id < GetAtlasCount() && imageAtlas_[static_cast<std::size_t>(id)]) {
    imageAtlas_[static_cast<std::size_t>(id)]->SetHint(hint);
  }
  if (images.IsNull()) return;
  // The clone keeps the caller's array out of the sorting.
  const Array<std::shared_ptr<Image>> sorted = ImageAtlas::SortForAtlas(images.Clone());
  std::vector<std::shared_ptr<Image>> pending;
  for (const auto& image : sorted) {
    if (image && image->SetImageAtlasId(id) == Image::Result::Over) pending.push_back(image);
  }
  // True means the current atlas has been tried as it is and its skyline should be raised before
  // the next try; false means the atlas was just entered and gets a plain try first.
  bool raise = true;
  const int32_t last = id + max - 1;
  while (!pending.empty()) {
    if (raise) {
      const auto atlas = id < GetAtlasCount() ? imageAtlas_[static_cast<std::size_t>(id)] : nullptr;
      if (atlas) IApplication::RunOnUiThread([&] { atlas->RaiseHeightMap(); }, true);
    }
    std::vector<std::shared_ptr<Image>> next;
    for (const auto& image : pending) {
      if (image->SetImageAtlasId(id) == Image::Result::Over) next.push_back(image);
    }
    pending = std::move(next);
    if (pending.empty()) break;
    if (raise) {
      // Reached only when the raised skyline failed too, so nothing more is tried on this atlas.
      id += 1;
      // What fits nowhere keeps its own texture.
      if (id > last) break;
      CheckAtlas(id, size);
      raise = false;
    } else {
      raise = true;
    }
  }
}

void ImageAtlasManager::AtlasToImage(Image& image) {
  IApplication::RunOnUiThread(
      [&] {
        const auto region = image.GetAtlasRegion();
        if (!region || region->Atlas == nullptr) return;
        // An image that already has its own texture only gives up its region; otherwise the atlas
        // has to turn the region back into an image.
        if (image.GetImage()) {
          region->Atlas->RemoveAtlas(image);
        } else {
          region->Atlas->AtlasToImage(image);
        }
      },
      true);
}

void ImageAtlasManager::RemoveAtlas(Image& image) {
  IApplication::RunOnUiThread(
      [&] {
        const auto region = image.GetAtlasRegion();
        if (region && region->Atlas != nullptr) region->Atlas->RemoveAtlas(image);
      },
      true);
}

void ImageAtlasManager::Compaction(int32_t id) {
  if (!enable_) return;
  // Checked before the hop to the UI thread, so the exception starts on the calling thread. An id
  // below -1 raises as well.
  if (id != -1) GetAtlas(id);  // an id beyond the list raises here
  IApplication::RunOnUiThread(
      [&] {
        for (int32_t i = 0; i < GetAtlasCount(); ++i) {
          if (id != -1 && i != id) continue;
          if (const auto& atlas = imageAtlas_[static_cast<std::size_t>(i)]) atlas->Compaction();
        }
      },
      true);
}

// Empties the slots but keeps the list's length, so GetAtlasCount is unchanged and ids stay in
// range, with GetAtlas returning null for them.
void ImageAtlasManager::Dispose() {
  IApplication::RunOnUiThread(
      [&] {
        for (int32_t i = GetAtlasCount() - 1; i >= 0; --i) {
          auto& slot = imageAtlas_[static_cast<std::size_t>(i)];
          if (slot) slot->Dispose();
          slot.reset();
        }
      },
      true);
}

void ImageAtlasManager::Dispose(int32_t id) {
  if (id < 0 || id >= GetAtlasCount()) return;
  IApplication::RunOnUiThread(
      [&] {
        auto& slot = imageAtlas_[static_cast<std::size_t>(id)];
        if (!slot) return;
        slot->Dispose();
        slot.reset();
      },
      true);
}

// Fills slot id from a finished atlas picture and its hint text. The slot is first made a square
// whose side comes from the picture's longer side.
void ImageAtlasManager::LoadImageAtlas(int32_t id, const std::shared_ptr<Image>& image, const String& hint,
                                       const StringArray& excludeFiles) {
  if (!enable_ || !image) return;
  isAtlasLoading_ = true;
  lockApply_ = true;
  const auto ending = sys::ScopeGuard([&] {
    isAtlasLoading_ = false;
    lockApply_ = false;
    IApplication::RunOnUiThread([&] { applyReserved(); }, true);
  });
  CheckAtlas(id, Image::GetPowerOf2Value(std::max(image->GetWidth(), image->GetHeight())));
  IApplication::RunOnUiThread(
      [&] {
        if (id < 0 || id >= GetAtlasCount()) return;
        const auto& atlas = imageAtlas_[static_cast<std::size_t>(id)];
        if (!atlas) return;
        atlas->Load(image, hint, excludeFiles);
        // Set only after Load has returned, so an exception there does not open
        // LoadImageFromAtlas.
        loadAtlas_ = true;
      },
      true);
}

// Asks the atlases of type Load in id order, and the first one that yields an image wins. The flag
// test spares the wait for the UI thread when no atlas was ever loaded.
std::shared_ptr<Image> ImageAtlasManager::LoadImageFromAtlas(const String& file, const ByteArray& data) {
  if (!loadAtlas_) return nullptr;
  std::shared_ptr<Image> found;
  IApplication::RunOnUiThread(
      [&] {
        for (const auto& atlas : imageAtlas_) {
          if (!atlas || atlas->GetType() != ImageAtlas::Types::Load) continue;
          found = atlas->LoadImageFromAtlas(file, data);
          if (found) return;
        }
      },
      true);
  return found;
}

namespace {

void WriteText(const std::filesystem::path& path, const std::string& text) {
  FileIo::ReplaceFile(path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void WriteBytes(const std::filesystem::path& path, const ByteArray& bytes) {
  // Null bytes write no file, whereas WriteText with an empty string still writes an empty one.
  if (bytes.IsNull()) return;
  FileIo::ReplaceFile(path, std::span<const uint8_t>(bytes.Data(), static_cast<std::size_t>(bytes.Length())));
}

}  // namespace

void ImageAtlasManager::SavePng(int32_t id) {
  const String base = Storage::GetFolder(Storage::MEDIA_DATAFOLDER);
  if (base.IsNull()) return;
  const std::filesystem::path folder = std::filesystem::path(base.ToUtf8()) / "atlas";
  std::error_code ec;
  // The error code overload makes a failed removal go unnoticed, while create_directories below
  // throws on failure.
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder);
  for (const std::shared_ptr<ImageAtlas>& atlas : imageAtlas_) {
    // The filter compares the atlas's own id, and a negative id lets every atlas through.
    if (!atlas || (id >= 0 && atlas->GetId() != id)) continue;
    const std::vector<ImageAtlas::RegionPtr> regions = atlas->GetRegions();
    if (regions.empty()) continue;
    const std::string name = atlas->GetImage() ? atlas->GetImage()->GetName().ToUtf8() : std::to_string(atlas->GetId());
    const std::filesystem::path p = folder / name;
    WriteBytes(p.string() + ".png", atlas->GetPng(true));
    WriteBytes(p.string() + "_check.png", atlas->GetPng(false));
    const String hint = atlas->GetHint();
    WriteText(p.string() + ".txt", hint.IsNull() ? std::string() : hint.ToUtf8());
    std::string over;
    std::map<std::string, int32_t> seen;
    std::vector<std::string> order;
    for (const ImageAtlas::RegionPtr& r : regions) {
      // The picture may be gone while its region remains; such regions, and those whose image has
      // no name, are left out of both lists.
      const auto image = r ? r->HoldImage() : nullptr;
      if (image == nullptr) continue;
      const String fullName = image->GetFullName();
      if (String::IsNullOrEmpty(fullName)) continue;
      const std::string full = fullName.ToUtf8();
      if (!r->IsValid()) over += full + "\n";
      const std::string key = full + "," + std::to_string(r->Width) + "," + std::to_string(r->Height);
      // The old count is 0 at the first meeting and 1 at the second, so a name is listed once
      // however often it recurs. The size is part of the key: "a" at 8x8 and "a" at 16x16 are not
      // a repeat.
      if (seen[key]++ == 1) order.push_back(full + " (" + std::to_string(r->Width) + "x" + std::to_string(r->Height) + ")");
    }
    if (!over.empty()) WriteText(p.string() + "_over.txt", over);
    if (!order.empty()) {
      std::string twice;
      for (const std::string& line : order) twice += line + "\n";
      WriteText(p.string() + "_重複.txt", twice);
    }
  }
}

}  // namespace orvel
