#pragma once
// Pictures and a clean image state for the image tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "engine/render/Texture.h"
#include "framework/app/Config.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/ImageAtlasManager.h"

namespace graphicstest {

using namespace orvel;

// PNG bytes of width x height whose pixel (x, y) from the top-left is
// colour(x, y) (ARGB).
inline ByteArray PngOf(int32_t width, int32_t height, const std::function<uint32_t(int32_t, int32_t)>& colour) {
  engine::Texture2D tex(width, height, engine::TextureFormat::ARGB32);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const uint32_t c = colour(x, y);
      tex.SetPixel(x, height - 1 - y,
                   engine::Color(static_cast<float>((c >> 16) & 0xFF) / 255.0f,
                                 static_cast<float>((c >> 8) & 0xFF) / 255.0f, static_cast<float>(c & 0xFF) / 255.0f,
                                 static_cast<float>(c >> 24) / 255.0f));
    }
  }
  return ByteArray::From(tex.EncodeToPNG());
}

// A picture whose pixels all differ: red = x, green = y, blue = seed.
inline ByteArray Gradient(int32_t width, int32_t height, uint32_t seed = 7) {
  return PngOf(width, height, [seed](int32_t x, int32_t y) {
    return 0xFF000000u | (static_cast<uint32_t>(x & 0xFF) << 16) | (static_cast<uint32_t>(y & 0xFF) << 8) |
           (seed & 0xFF);
  });
}

// Restores the cache, the atlases and the frame counter around a test.
class ImageStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Image::ResetForTest();
    ImageAtlasManager::ResetForTest();
    frame_ = Config::checkCount_.load();
    print_ = Config::PRINT.load();
    unuseCheck_ = Config::USE_UNUSE_CHECK.load();
  }
  void TearDown() override {
    ImageAtlasManager::ResetForTest();
    Image::ResetForTest();
    Config::checkCount_ = frame_;
    Config::PRINT = print_;
    Config::USE_UNUSE_CHECK = unuseCheck_;
  }
  static void Frame(int32_t frame) { Config::checkCount_ = frame; }

 private:
  int32_t frame_ = 0;
  bool print_ = false;
  bool unuseCheck_ = false;
};

}  // namespace graphicstest

namespace orvel {

// Reaches the cache's list.
class ImageTestPeer {
 public:
  static int32_t SourceCount() { return Image::sourceImageCount(); }
  static int32_t SourcePixels() { return Image::sourceImagePixels(); }
  static bool Listed(const Image& image) { return image.inSourceList(); }
  static void SetAtlasId(Image& image, int32_t id) { image.imageAtlasId_ = id; }
  static void SetOptionSource(Image& image, const ByteArray& bytes) { image.optSrc_ = bytes; }
  static void SetAsyncImageTime(int64_t ms) { Image::asyncImageTime_.store(ms); }
  static bool CompactAccess(const Image& image) { return !image.optimizeAccess_.IsNull(); }
  static int32_t LocalFrames(const Image& image) { return image.localSourceImageValidateFrames_; }
};

}  // namespace orvel
