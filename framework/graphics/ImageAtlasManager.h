#pragma once
// The run-time texture atlases, numbered from 0 (slots may be empty). The
// manager creates and replaces atlases, puts images in one by one or as a
// batch that overflows into further atlases, takes them out again, holds
// back texture uploads while a batch runs (LockApply), and serves images
// from pre-built atlases described by a hint text:
//   N, then N lines "X,Y" (the skyline), then M, then M lines
//   "full name,X,Y,width,height,alpha type" (X and Y -1: not placed).
//
// Every operation that touches atlases or textures runs on the UI thread
// (callers wait); the flags are plain fields.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/graphics/Image.h"
#include "framework/runtime/lang/Base.h"

namespace orvel {

class ImageAtlas;

class ImageAtlasManager : public sys::Object {
 public:
  static std::shared_ptr<ImageAtlasManager> GetInstance();
  // Tests only: disposes the atlases and makes a fresh manager.
  static void ResetForTest();

  void SetEnable(bool enable) { enable_ = enable; }
  bool IsEnable() const { return enable_; }
  bool LockApply() const { return lockApply_; }
  void SetLockApply(bool lock) { lockApply_ = lock; }
  bool IsAtlasLoading() const { return isAtlasLoading_; }
  bool IsLoadAtlas() const { return loadAtlas_; }
  int32_t GetAtlasCount() const { return static_cast<int32_t>(imageAtlas_.size()); }
  // An id outside the list raises sys::ArgumentOutOfRangeException.
  std::shared_ptr<ImageAtlas> GetAtlas(int32_t id) const;

  // Replaces the atlas at id (its images get their own textures back).
  void CreateImageAtlas(int32_t id, int32_t width, int32_t height, Image::Format format, Image::Filter filterMode);
  // Keeps the atlas when size < 1 or matches; else makes it size x size
  // (512 x 512 for size < 1).
  void CheckAtlas(int32_t id, int32_t size);
  Image::Result ImageToAtlas(int32_t id, Image& image);
  void ImageToAtlas(int32_t id, int32_t size, const Array<std::shared_ptr<Image>>& images, const String& hint) {
    ImageToAtlas(id, 1, size, images, hint);
  }
  // The batch: atlases id .. id + max - 1, each tried on its skyline and on
  // its raised skyline; what fits nowhere keeps its own texture.
  void ImageToAtlas(int32_t id, int32_t max, int32_t size, const Array<std::shared_ptr<Image>>& images,
                    const String& hint);
  void AtlasToImage(Image& image);
  void RemoveAtlas(Image& image);
  // id -1: every atlas.
  void Compaction(int32_t id);
  void Dispose();
  void Dispose(int32_t id);
  // The debugging dump into the data folder's "atlas/" (made afresh): per
  // atlas with regions, its trimmed and whole pictures, its hint text, the
  // images left unplaced and the names met twice with one size. id -1:
  // every atlas.
  void SavePng() { SavePng(-1); }
  void SavePng(int32_t id);
  void LoadImageAtlas(int32_t id, const std::shared_ptr<Image>& image, const String& hint,
                      const StringArray& excludeFiles);
  std::shared_ptr<Image> LoadImageFromAtlas(const String& file, const ByteArray& data);

  ImageAtlasManager() = default;
  ~ImageAtlasManager() override;

 private:
  friend class ImageAtlas;
  void applyReserved();

  std::vector<std::shared_ptr<ImageAtlas>> imageAtlas_;
  bool enable_ = true;
  bool loadAtlas_ = false;
  bool isAtlasLoading_ = false;
  bool lockApply_ = false;
};

}  // namespace orvel
