// Pixel access, filling, transparency, image-wide alpha and scaling of Image.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>

#include "engine/render/Texture.h"
#include "engine/sys/IntMath.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/ImageAtlas.h"
#include "framework/runtime/lang/JThread.h"

namespace orvel {

namespace {

// Returned by the pixel getters when the image has no texture to read.
constexpr engine::Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);

std::size_t At(int32_t i) { return static_cast<std::size_t>(i); }

// Working state of the threaded scaler; one scale runs at a time.
struct Scaler {
  // Held by ThreadedScale from loading the state to clearing it, so two scales cannot mix their
  // buffers.
  std::mutex run;
  // Guards finishCount alone. The colour arrays need no lock while slices run: the source is only
  // read, and each slice writes its own rows.
  std::mutex mutex;
  std::vector<engine::Color> texColors;
  std::vector<engine::Color> newColors;
  int32_t w = 0;
  int32_t h = 0;
  int32_t w2 = 0;
  // Source pixels per result pixel, so a result column times ratioX gives the source column.
  float ratioX = 0;
  float ratioY = 0;
  int32_t finishCount = 0;
};

Scaler& S() {
  static Scaler s;
  return s;
}

// Taking the mutex also makes the rows written by a finished slice visible to the thread that
// reads the count.
int32_t FinishCount() {
  std::lock_guard lock(S().mutex);
  return S().finishCount;
}

// Rows [start, end) of the result.
void ScaleSlice(int32_t start, int32_t end, bool bilinear) {
  Scaler& s = S();
  auto src = [&s](int32_t y, int32_t x) -> const engine::Color& {
    // A source one pixel wide or high has no right or upper neighbour.
    y = std::min(y, s.h - 1);
    x = std::min(x, s.w - 1);
    return s.texColors[At(y * s.w + x)];
  };
  for (int32_t y = start; y < end; ++y) {
    if (bilinear) {
      const float yl = static_cast<float>(y) * s.ratioY;
      const auto y0 = static_cast<int32_t>(std::floor(yl));
      for (int32_t x = 0; x < s.w2; ++x) {
        const float xl = static_cast<float>(x) * s.ratioX;
        // The whole part picks the left source column and the fraction is the weight of its right
        // neighbour: 2.625 blends columns 2 and 3 with weight 0.625.
        const auto x0 = static_cast<int32_t>(std::floor(xl));
        const float fx = xl - static_cast<float>(x0);
        s.newColors[At(y * s.w2 + x)] = Image::ColorLerpUnclamped(
            Image::ColorLerpUnclamped(src(y0, x0), src(y0, x0 + 1), fx),
            Image::ColorLerpUnclamped(src(y0 + 1, x0), src(y0 + 1, x0 + 1), fx), yl - static_cast<float>(y0));
      }
    } else {
      // The row is made whole before it is multiplied by the width. Otherwise half a row of a
      // source 4 wide would shift the result 2 pixels sideways.
      const int32_t row = s.w * sys::ToInt(s.ratioY * static_cast<float>(y));
      for (int32_t x = 0; x < s.w2; ++x) {
        const int32_t index = sys::ToInt(static_cast<float>(row) + s.ratioX * static_cast<float>(x));
        // The clamp keeps float rounding from pointing past the last source pixel.
        s.newColors[At(y * s.w2 + x)] = s.texColors[At(std::clamp(index, 0, s.w * s.h - 1))];
      }
    }
  }
  // Counted only after the last row is written, since the waiting thread takes the count as proof
  // that the pixels are there.
  std::lock_guard lock(s.mutex);
  s.finishCount += 1;
}

}  // namespace

// Finds the image whose texture really holds the pixels and moves x and y into its coordinates. A
// pixel (3, 4) in a region at (100, 50) becomes (103, 54). The loop goes on in case the atlas
// picture itself lies in an atlas. Only readers use this; the setters write to the image's own
// texture.
const Image* Image::readTarget(int32_t& x, int32_t& y) const {
  const Image* target = this;
  while (target->atlasRegion_ && target->atlasRegion_->Valid && target->atlasRegion_->Atlas != nullptr) {
    const auto& region = *target->atlasRegion_;
    const Image* atlasImage = region.Atlas->GetImage().get();
    // Without the test for the image itself, a picture registered in its own atlas would loop
    // forever.
    if (atlasImage == nullptr || atlasImage == target) break;
    x += region.X;
    y += region.Y;
    target = atlasImage;
  }
  return target;
}

// Image rows count from the top, texture rows from the bottom. In a texture 256 high, a block at y
// 10 with height 20 starts at texture row 226, and the rows are then reversed so the top one comes
// first. The caller must have checked that image_ is set.
std::vector<engine::Color> Image::readBlock(int32_t x, int32_t y, int32_t width, int32_t height) const {
  const auto& tex = image_;
  const std::vector<engine::Color> native = tex->GetPixels(x, tex->GetHeight() - y - height, width, height);
  std::vector<engine::Color> rows(native.size());
  for (int32_t r = 0; r < height; ++r) {
    std::copy_n(native.begin() + (height - 1 - r) * width, width, rows.begin() + r * width);
  }
  return rows;
}

// The reverse of readBlock, with the same need for image_ to be set. It ends with Apply, so one
// call per block is much cheaper than many small ones.
void Image::writeBlock(int32_t x, int32_t y, int32_t width, int32_t height,
                       const std::vector<engine::Color>& rowsTopFirst) {
  std::vector<engine::Color> native(rowsTopFirst.size());
  for (int32_t r = 0; r < height; ++r) {
    std::copy_n(rowsTopFirst.begin() + r * width, width, native.begin() + (height - 1 - r) * width);
  }
  image_->SetPixels(x, image_->GetHeight() - y - height, width, height, native);
  image_->Apply();
}

engine::Color Image::GetPixel(int32_t x, int32_t y) const {
  const Image* target = readTarget(x, y);
  if (!target->image_) return kWhite;
  // Image row 0 is texture row height - 1.
  return target->image_->GetPixel(x, target->image_->GetHeight() - 1 - y);
}

engine::Color Image::GetPixelBilinear(float x, float y) const {
  // Starting from zero, readTarget yields just the region's offset, which is added to the
  // fractional position afterwards.
  int32_t ox = 0, oy = 0;
  const Image* target = readTarget(ox, oy);
  if (!target->image_) return kWhite;
  const auto tw = static_cast<float>(target->image_->GetWidth());
  const auto th = static_cast<float>(target->image_->GetHeight());
  // The texture takes positions as fractions of its size, so the offset has to be added in pixels
  // before dividing by the target's size, not this image's.
  return target->image_->GetPixelBilinear((x + static_cast<float>(ox)) / tw,
                                          (th - 1 - (y + static_cast<float>(oy))) / th);
}

int32_t Image::GetRGBPixel(int32_t x, int32_t y) const { return Graphics::ColorToRgb(GetPixel(x, y)); }
int32_t Image::GetARGBPixel(int32_t x, int32_t y) const { return Graphics::ColorToArgb(GetPixel(x, y)); }
int32_t Image::GetRGBPixelBilinear(float x, float y) const {
  return Graphics::ColorToRgb(GetPixelBilinear(x, y));
}
int32_t Image::GetARGBPixelBilinear(float x, float y) const {
  return Graphics::ColorToArgb(GetPixelBilinear(x, y));
}

// Applies after each pixel; for many pixels use SetPixels or Clear, which apply once.
void Image::SetPixel(int32_t x, int32_t y, const engine::Color& color) {
  if (!image_) return;
  image_->SetPixel(x, image_->GetHeight() - 1 - y, color);
  image_->Apply();
}

void Image::SetRGBPixel(int32_t x, int32_t y, int32_t color) { SetPixel(x, y, Graphics::RgbToColor(color)); }
void Image::SetARGBPixel(int32_t x, int32_t y, int32_t color) { SetPixel(x, y, Graphics::ArgbToColor(color)); }

// Fills the given array from index off, or makes one of off + width * height elements when it is
// null. Without a texture the argument comes back unchanged, so it may still be null.
Array<engine::Color> Image::GetPixels(int32_t x, int32_t y, int32_t width, int32_t height,
                                      Array<engine::Color> pixels, int32_t off) {
  IApplication::RunOnUiThread(
      [&] {
        // Copies, because readTarget changes its arguments and the block size must stay tied to
        // the caller's x and y.
        int32_t tx = x, ty = y;
        const Image* target = readTarget(tx, ty);
        if (!target->image_) return;
        const std::vector<engine::Color> rows = target->readBlock(tx, ty, width, height);
        if (pixels.IsNull()) pixels = Array<engine::Color>(off + width * height);
        for (int32_t i = 0; i < width * height; ++i) pixels[off + i] = rows[At(i)];
      },
      true);
  return pixels;
}

IntArray Image::GetARGBPixels(int32_t x, int32_t y, int32_t width, int32_t height, IntArray pixels, int32_t off) {
  const Array<engine::Color> colors = GetPixels(x, y, width, height, Array<engine::Color>(), 0);
  // A null array passed in and a null one returned means there was no texture, so the caller's
  // array is left alone.
  if (colors.IsNull()) return pixels;
  if (pixels.IsNull()) pixels = IntArray(off + width * height);
  for (int32_t i = 0; i < width * height; ++i) pixels[off + i] = Graphics::ColorToArgb(colors[i]);
  return pixels;
}

IntArray Image::GetRGBPixels(int32_t x, int32_t y, int32_t width, int32_t height, IntArray pixels, int32_t off) {
  const Array<engine::Color> colors = GetPixels(x, y, width, height, Array<engine::Color>(), 0);
  if (colors.IsNull()) return pixels;
  if (pixels.IsNull()) pixels = IntArray(off + width * height);
  for (int32_t i = 0; i < width * height; ++i) pixels[off + i] = Graphics::ColorToRgb(colors[i]);
  return pixels;
}

// Returns rows in texture order, bottom row first, without the reversal GetPixels does. Null means
// there was no texture. Pairs with SetNativePixels.
Array<engine::Color> Image::GetNativePixels(int32_t x, int32_t y, int32_t width, int32_t height) {
  Array<engine::Color> out;
  IApplication::RunOnUiThread(
      [&] {
        int32_t tx = x, ty = y;
        const Image* target = readTarget(tx, ty);
        if (!target->image_) return;
        const auto& tex = target->image_;
        out = Array<engine::Color>::From(tex->GetPixels(tx, tex->GetHeight() - ty - height, width, height));
      },
      true);
  return out;
}

void Image::SetPixels(int32_t x, int32_t y, int32_t width, int32_t height, const Array<engine::Color>& pixels,
                      int32_t off) {
  IApplication::RunOnUiThread(
      [&] {
        if (!image_) return;
        // The array must hold at least off + width * height elements; nothing here checks it.
        std::vector<engine::Color> rows(pixels.begin() + off, pixels.begin() + off + width * height);
        writeBlock(x, y, width, height, rows);
      },
      true);
}

void Image::SetARGBPixels(int32_t x, int32_t y, int32_t width, int32_t height, const IntArray& pixels,
                          int32_t off) {
  IApplication::RunOnUiThread(
      [&] {
        if (!image_) return;
        std::vector<engine::Color> rows(At(width * height));
        for (int32_t i = 0; i < width * height; ++i) rows[At(i)] = Graphics::ArgbToColor(pixels[off + i]);
        writeBlock(x, y, width, height, rows);
      },
      true);
}

void Image::SetRGBPixels(int32_t x, int32_t y, int32_t width, int32_t height, const IntArray& pixels, int32_t off) {
  IApplication::RunOnUiThread(
      [&] {
        if (!image_) return;
        std::vector<engine::Color> rows(At(width * height));
        for (int32_t i = 0; i < width * height; ++i) rows[At(i)] = Graphics::RgbToColor(pixels[off + i]);
        writeBlock(x, y, width, height, rows);
      },
      true);
}

// Expects the bottom row first and does not apply, so several blocks can be written before one
// call to Apply().
void Image::SetNativePixels(int32_t x, int32_t y, int32_t width, int32_t height,
                            const Array<engine::Color>& pixels) {
  IApplication::RunOnUiThread(
      [&] {
        if (!image_) return;
        image_->SetPixels(x, image_->GetHeight() - y - height, width, height, pixels.Span());
      },
      true);
}

void Image::Apply() {
  IApplication::RunOnUiThread(
      [&] {
        if (image_) image_->Apply();
      },
      true);
}

void Image::Clear(int32_t color) {
  if (!image_) return;
  Clear(0, 0, image_->GetWidth(), image_->GetHeight(), color);
}

// Sets the pixels one at a time but applies once at the end. The colour replaces what was there,
// alpha included; nothing is blended.
void Image::Clear(int32_t x, int32_t y, int32_t width, int32_t height, int32_t color) {
  if (!image_) return;
  const engine::Color c = Graphics::ArgbToColor(color);
  const int32_t th = image_->GetHeight();
  for (int32_t py = y; py < y + height; ++py) {
    for (int32_t px = x; px < x + width; ++px) image_->SetPixel(px, th - 1 - py, c);
  }
  image_->Apply();
}

void Image::EraseColor(int32_t color) {
  IApplication::RunOnUiThread(
      [&] {
        if (!image_) return;
        // One buffer for the whole texture. All pixels are equal, so the row order does not
        // matter.
        const std::vector<engine::Color> all(At(image_->GetWidth() * image_->GetHeight()),
                                             Graphics::ArgbToColor(color));
        image_->SetPixels(all);
        image_->Apply();
      },
      true);
}

void Image::EraseColor(int32_t r, int32_t g, int32_t b, int32_t a) {
  EraseColor(Graphics::GetColorOfRGB(r, g, b, a));
}

// Turns transparentColor_ into real transparency, or drops alpha altogether. Enabling on a texture
// without alpha first moves it to ARGB32; on one with alpha, the other pixels keep the alpha they
// had. Disabling ends in a texture without alpha and an opaque type.
void Image::SetTransparentEnabled(bool enabled) {
  if (!image_) return;
  const int32_t w = image_->GetWidth(), h = image_->GetHeight();
  // Has to be read before replace runs, since that swaps in a new texture which does not carry the
  // old pixels.
  IntArray argb = GetARGBPixels(0, 0, w, h, IntArray(), 0);
  const int32_t rgbOf = transparentColor_ & 0xFFFFFF;
  const auto replace = [&](engine::TextureFormat format) {
    auto tex = std::make_shared<engine::Texture2D>(w, h, format, false);
    // Filter and wrap mode belong to the texture object and would be lost in the swap.
    tex->SetFilterMode(image_->GetFilterMode());
    tex->SetWrapMode(image_->GetWrapMode());
    image_ = std::move(tex);
  };
  if (!IsAlphaFormat(static_cast<int32_t>(image_->GetFormat()))) {
    if (!enabled) {
      SetRGBPixels(0, 0, w, h, argb, 0);
      alphaType_ = ALPHATYPE_OPAQUE;
      return;
    }
    replace(engine::TextureFormat::ARGB32);
    for (int32_t& v : argb) {
      // The source had no alpha to keep, so all pixels but those of the transparent colour are
      // made fully opaque.
      if ((v & 0xFFFFFF) != rgbOf) v |= static_cast<int32_t>(0xFF000000u);
    }
  } else if (!enabled) {
    replace(engine::TextureFormat::RGB24);
    SetRGBPixels(0, 0, w, h, argb, 0);
    alphaType_ = ALPHATYPE_OPAQUE;
    return;
  }
  for (int32_t& v : argb) {
    // Clears only the alpha byte: with transparent colour 0x00FF00, 0xFF00FF00 becomes 0x0000FF00.
    if ((v & 0xFFFFFF) == rgbOf) v &= 0xFFFFFF;
  }
  SetARGBPixels(0, 0, w, h, argb, 0);
  // Only an opaque image changes type; one already marked as something else keeps its mark.
  if (alphaType_ == ALPHATYPE_OPAQUE) alphaType_ = ALPHATYPE_ALPHATEST;
}

// Writes one alpha value over all pixels, so alpha that varied per pixel is lost, and going back
// to 255 makes everything opaque instead of restoring it.
void Image::SetAlpha(int32_t alpha) {
  IApplication::RunOnUiThread(
      [&] {
        // Comparing with the stored value avoids reading and rewriting the whole texture for no
        // change.
        if (!image_ || alpha == alpha_) return;
        alpha_ = alpha;
        std::vector<engine::Color> all = image_->GetPixels();
        const float a = static_cast<float>(alpha) / 255.0f;
        for (auto& c : all) c.a = a;
        image_->SetPixels(all);
        image_->Apply();
        if (alpha < 255) {
          if (alphaType_ == ALPHATYPE_OPAQUE || alphaType_ == ALPHATYPE_ALPHATEST) alphaType_ = ALPHATYPE_TRANSPARENT;
        } else {
          alphaType_ = -1;
        }
      },
      true);
}

void Image::Resize(int32_t width, int32_t height, int32_t srcX, int32_t srcY, int32_t srcWidth, int32_t srcHeight) {
  // An image in an atlas does not own the pixels it shows, so it must leave the atlas before it
  // can be resized.
  if (atlasRegion_) throw sys::InvalidOperationException(u"アトラス化されています");
  IApplication::RunOnUiThread(
      [&] {
        if (!image_) return;
        const auto& src = image_;
        const int32_t tw = src->GetWidth(), th = src->GetHeight();
        std::vector<engine::Color> out(At(width * height));
        for (int32_t r = 0; r < height; ++r) {
          // Output row r counts from the bottom, while srcY counts from the top. For a source 100
          // high taken whole to height 50, r = 0 samples at 0 and r = 49 at (100 - 2) / 100 =
          // 0.98.
          const float v = static_cast<float>(th - srcY - sys::Div((height - r) * srcHeight, height)) /
                          static_cast<float>(th);
          for (int32_t c = 0; c < width; ++c) {
            const float u = static_cast<float>(srcX + sys::Div(c * srcWidth, width)) / static_cast<float>(tw);
            out[At(r * width + c)] = src->GetPixelBilinear(u, v);
          }
        }
        auto tex = std::make_shared<engine::Texture2D>(width, height, src->GetFormat(), false);
        tex->SetFilterMode(src->GetFilterMode());
        tex->SetPixels(out);
        tex->Apply();
        // The change in pixel count, negative when shrinking: 100 x 100 to 50 x 50 gives -7500.
        // The counters get the difference because the old size was to be replaced, not added to.
        const int32_t delta = width * height - tw * th;
        addSourcePixels(delta);
        if (Config::COUNT_ENABLE.load()) Config::createImageArea_ += delta;
        // src is a reference to image_, so from here on it would mean the new texture; all reading
        // from the old one must come before.
        image_ = std::move(tex);
        width_ = width;
        height_ = height;
      },
      true);
}

void Image::Resize(int32_t width, int32_t height) { Resize(width, height, 0, 0, width_, height_); }

// The ratio is in percent of the current size, so 50 halves both sides.
void Image::Resize(int32_t scaleRatio) {
  Resize(sys::ToInt(static_cast<float>(width_) * static_cast<float>(scaleRatio) / 100.0f),
         sys::ToInt(static_cast<float>(height_) * static_cast<float>(scaleRatio) / 100.0f), 0, 0, width_, height_);
}

// Scales the given texture in place and leaves this image's own fields alone. Any filter but Point
// is scaled bilinearly.
void Image::Resize(const std::shared_ptr<engine::Texture2D>& tex, int32_t newWidth, int32_t newHeight,
                   Filter filter) {
  ThreadedScale(tex, newWidth, newHeight, filter != Filter::Point);
}

// The texture is read and written on the calling thread only; the workers see plain colour arrays.
// A null texture or a size below 1 returns with nothing changed.
void Image::ThreadedScale(const std::shared_ptr<engine::Texture2D>& tex, int32_t newWidth, int32_t newHeight,
                          bool useBilinear) {
  if (!tex || newWidth < 1 || newHeight < 1) return;
  Scaler& s = S();
  std::lock_guard running(s.run);
  s.texColors = tex->GetPixels();
  s.newColors.assign(At(newWidth * newHeight), engine::Color());
  s.w = tex->GetWidth();
  s.h = tex->GetHeight();
  s.w2 = newWidth;
  if (useBilinear) {
    // Dividing by size - 1 keeps the right neighbour inside the source: 4 to 8 pixels gives 0.375,
    // and column 7 lands at 2.625. For a source one pixel wide the inner quotient is infinite and
    // the ratio becomes 0, so each column reads pixel 0.
    s.ratioX = 1.0f / (static_cast<float>(newWidth) / static_cast<float>(s.w - 1));
    s.ratioY = 1.0f / (static_cast<float>(newHeight) / static_cast<float>(s.h - 1));
  } else {
    s.ratioX = static_cast<float>(s.w) / static_cast<float>(newWidth);
    s.ratioY = static_cast<float>(s.h) / static_cast<float>(newHeight);
  }
  const int32_t slices =
      std::min(static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency())), newHeight);
  {
    std::lock_guard lock(s.mutex);
    // Must be reset before the first worker starts, or its count could be wiped and the wait below
    // would never end.
    s.finishCount = 0;
  }
  if (slices > 1) {
    const int32_t rows = newHeight / slices;
    std::vector<std::unique_ptr<JThread>> workers;
    for (int32_t i = 0; i < slices - 1; ++i) {
      // i is captured by value because the loop moves on while the worker is still running.
      workers.push_back(std::make_unique<JThread>(
          std::function<void()>([i, rows, useBilinear] { ScaleSlice(i * rows, (i + 1) * rows, useBilinear); })));
      workers.back()->Start();
    }
    // This thread takes the last slice with the leftover rows: 10 rows in 4 slices give the
    // workers 0-2, 2-4 and 4-6, and this call 6-10. It then polls until all slices have counted
    // themselves.
    ScaleSlice((slices - 1) * rows, newHeight, useBilinear);
    while (FinishCount() < slices) JThread::Sleep(1);
  } else {
    ScaleSlice(0, newHeight, useBilinear);
  }
  // The new size has to be set first, as newColors holds exactly newWidth * newHeight pixels.
  tex->Resize(newWidth, newHeight);
  tex->SetPixels(s.newColors);
  tex->Apply();
  // clear drops the pixels but keeps the vectors' memory for the next scale.
  s.texColors.clear();
  s.newColors.clear();
}

// The weight is not limited to 0..1, so values outside it run past the two colours. From 0.2 to
// 0.6 at weight 0.5 gives 0.4.
engine::Color Image::ColorLerpUnclamped(const engine::Color& c1, const engine::Color& c2, float value) {
  return {c1.r + (c2.r - c1.r) * value, c1.g + (c2.g - c1.g) * value, c1.b + (c2.b - c1.b) * value,
          c1.a + (c2.a - c1.a) * value};
}

}  // namespace orvel
