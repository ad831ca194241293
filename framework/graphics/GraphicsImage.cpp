// Graphics: the image operations (whole images, source rectangles, scaled
// source rectangles) and their shared culling, image clip and flip.

#include <cmath>
#include <exception>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Config.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Matrix.h"
#include "framework/runtime/util/Log.h"

namespace orvel {

namespace {

bool LogNullImage(const std::shared_ptr<Image>& image) {
  if (image) return false;
  if (Config::PRINT.load()) Log::Info(String(u"[drawImage] image=null"), nullptr);
  return true;
}

// Rectangles that overlap or touch.
bool Meets(const RectF& a, const RectF& b) {
  return a.X <= b.X + b.Width && b.X <= a.X + a.Width && a.Y <= b.Y + b.Height && b.Y <= a.Y + a.Height;
}

// Crops one axis of a draw to the clip [c, c + cw); false when nothing is
// left. `mirror` keeps a flipped source window mirrored inside the old one.
bool ClipAxis(float c, float cw, bool mirror, float& d, float& size, int32_t& s, float& ssize) {
  const float left = std::max(d, c);
  const float right = std::min(d + size, c + cw);
  const float fs = (left - d) / size * ssize + static_cast<float>(s);
  int32_t newS = static_cast<int32_t>(std::trunc(fs));
  const float newSSize = (right - d) / size * ssize + static_cast<float>(s) - fs;
  const float newSize = right - left;
  if (mirror) {
    newS = static_cast<int32_t>(std::trunc(static_cast<float>(s) + ssize + static_cast<float>(s) -
                                           (newSSize + static_cast<float>(newS))));
  }
  if (!(newSize > 0) || !(newSSize > 0)) return false;
  d = left;
  size = newSize;
  s = newS;
  ssize = newSSize;
  return true;
}

}  // namespace

void Graphics::ImageCheckUse(Image* image) {
  if (image != nullptr) image->CheckUse();
}

void Graphics::noteImageDrawn(Image& image, float area) {
  const int32_t frame = Config::checkCount_.load();
  if (Config::COUNT_ENABLE.load()) {
    ++Config::drawImageCount_;
    Config::drawImageArea_ += static_cast<int32_t>(area);
    if (image.GetCheckCount() != frame) Config::drawSourceImageArea_ += image.GetWidth() * image.GetHeight();
  }
  // The image cache releases images whose stamp falls too far behind.
  image.MarkUsed();
}

void Graphics::DrawImage(const std::shared_ptr<Image>& image, float x, float y) {
  if (LogNullImage(image)) return;
  ImageCheckUse(image.get());
  const auto sw = static_cast<float>(image->GetWidth()), sh = static_cast<float>(image->GetHeight());
  const int32_t stdW = image->GetStandardWidth(), stdH = image->GetStandardHeight();
  const float w = stdW < 1 ? sw : sw / (sw / static_cast<float>(stdW));
  const float h = stdH < 1 ? sh : sh / (sh / static_cast<float>(stdH));
  _drawImage(image, x, y, w, h, 0, 0, sw, sh);
}

void Graphics::DrawImage(const std::shared_ptr<Image>& image, float dx, float dy, int32_t sx, int32_t sy,
                         int32_t width, int32_t height) {
  if (LogNullImage(image)) return;
  _drawImage(image, dx, dy, static_cast<float>(width), static_cast<float>(height), sx, sy,
             static_cast<float>(width), static_cast<float>(height));
}

void Graphics::DrawScaledImage(const std::shared_ptr<Image>& image, float dx, float dy, float width, float height,
                               int32_t sx, int32_t sy, int32_t swidth, int32_t sheight) {
  if (LogNullImage(image)) return;
  _drawImage(image, dx, dy, width, height, sx, sy, static_cast<float>(swidth), static_cast<float>(sheight));
}

void Graphics::_drawImage(const std::shared_ptr<Image>& image, float dx, float dy, float width, float height,
                          int32_t sx, int32_t sy, float swidth, float sheight) {
  if (!image) return;
  if (!culling_.IsEmpty() && !CheckLocalMatrix() && !Meets(RectF(dx, dy, width, height), culling_)) return;
  ImageCheckUse(image.get());
  const bool clipX = !std::isnan(imageClip_[0]) && !std::isnan(imageClip_[2]);
  const bool clipY = !std::isnan(imageClip_[1]) && !std::isnan(imageClip_[3]);
  if (clipX && !ClipAxis(imageClip_[0], imageClip_[2], (flipmode_ & 1) != 0, dx, width, sx, swidth)) return;
  if (clipY && !ClipAxis(imageClip_[1], imageClip_[3], (flipmode_ & 2) != 0, dy, height, sy, sheight)) return;
  const bool flipped = flipmode_ != FLIP_NONE;
  if (flipped) {
    const float px = swidth / 2, py = sheight / 2;
    if (flipmode_ == FLIP_ROTATE_LEFT || flipmode_ == FLIP_ROTATE_RIGHT) {
      PushMatrix(Matrix::RotateTemporary(-90, px, py));
    } else {
      PushMatrix(Matrix::ScaleTemporary((flipmode_ & 1) != 0 ? -1.0f : 1.0f, (flipmode_ & 2) != 0 ? -1.0f : 1.0f,
                                        px, py));
    }
  }
  const auto popFlip = sys::ScopeGuard([this, flipped] {
    if (flipped) PopMatrix();
  });
  _drawBitmap(image, dx, dy, width, height, static_cast<float>(sx), static_cast<float>(sy), swidth, sheight);
}

}  // namespace orvel
