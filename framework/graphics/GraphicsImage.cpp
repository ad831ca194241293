// Graphics: the image operations (whole images, source rectangles, scaled
// source rectangles) and their shared culling, image clip and flip.

#include <cmath>
#include <exception>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Config.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/ImageAtlas.h"
#include "framework/graphics/Matrix.h"
#include "framework/platform/OrvelPlugin.h"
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
  // Destination and source shrink in the same proportion. With d 10, size 100, s 0, ssize 50 and a
  // clip of c 30, cw 40: left is 30, right 70, fs 20 / 100 * 50 = 10, newSSize 60 / 100 * 50 - 10
  // = 20 and newSize 40.
  const float left = std::max(d, c);
  const float right = std::min(d + size, c + cw);
  const float fs = (left - d) / size * ssize + static_cast<float>(s);
  int32_t newS = static_cast<int32_t>(std::trunc(fs));
  const float newSSize = (right - d) / size * ssize + static_cast<float>(s) - fs;
  const float newSize = right - left;
  if (mirror) {
    // What is cut at one end of the destination must come off the other end of a mirrored source.
    // In the numbers above newS becomes 0 + 50 + 0 - (20 + 10) = 20, so 20..40 replaces 10..30
    // within 0..50.
    newS = static_cast<int32_t>(std::trunc(static_cast<float>(s) + ssize + static_cast<float>(s) -
                                           (newSSize + static_cast<float>(newS))));
  }
  // The negated tests refuse NaN as well. The reference arguments change only past this point, so
  // a refused axis keeps its old values.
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
    // Must come before MarkUsed: an image whose check count already equals the current one adds no
    // source area, while the two counters above grow with each call.
    if (image.GetCheckCount() != frame) Config::drawSourceImageArea_ += image.GetWidth() * image.GetHeight();
  }
  // The image cache releases images whose stamp falls too far behind.
  image.MarkUsed();
}

void Graphics::DrawImage(const std::shared_ptr<Image>& image, float x, float y) {
  if (LogNullImage(image)) return;
  ImageCheckUse(image.get());
  if (image->HasOptimize()) {
    const int32_t bw = image->GetOptimizeBlockWidth(), bh = image->GetOptimizeBlockHeight();
    for (int32_t i = 0; i < image->GetOptimizeHeightNum(); ++i) {
      for (int32_t j = 0; j < image->GetOptimizeWidthNum(); ++j) {
        // Each block is a draw of its own, culled and clipped separately. With 64 x 64 blocks, i 1
        // and j 2 take the source at (128, 64) and place it at (x + 128, y + 64).
        _drawImage(image, x + static_cast<float>(j * bw), y + static_cast<float>(i * bh), static_cast<float>(bw),
                   static_cast<float>(bh), j * bw, i * bh, static_cast<float>(bw), static_cast<float>(bh));
      }
    }
    return;
  }
  // An atlas member's size is its region's; its standard size that of the
  // image the region holds.
  const Image* sized = image.get();
  auto sw = static_cast<float>(image->GetWidth()), sh = static_cast<float>(image->GetHeight());
  if (image->HasValidAtlasRegion()) {
    const ImageAtlasRegion& region = *image->GetAtlasRegion();
    sw = static_cast<float>(region.Width);
    sh = static_cast<float>(region.Height);
    if (region.Image != nullptr) sized = region.Image;
  }
  const int32_t stdW = sized->GetStandardWidth(), stdH = sized->GetStandardHeight();
  // A standard size of 1 or more becomes the drawn size while the source stays whole: sw 200 with
  // stdW 100 gives 200 / (200 / 100) = 100. Below 1 it counts as not set.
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

// The image operations above all end here. The report comes first and so includes draws that
// culling then drops; the flip is set up after the clip because its pivot uses the cropped source
// size.
void Graphics::_drawImage(const std::shared_ptr<Image>& image, float dx, float dy, float width, float height,
                          int32_t sx, int32_t sy, float swidth, float sheight) {
  if (!image) return;
  report("DrawImage", dx, dy, width, height, nullptr, image.get());
  // The test takes dx and dy as given, before any matrix, so it is left out while CheckLocalMatrix
  // holds: the picture could then land outside this rectangle.
  if (!culling_.IsEmpty() && !CheckLocalMatrix() && !Meets(RectF(dx, dy, width, height), culling_)) return;
  ImageCheckUse(image.get());
  // NaN marks an unset value. An axis is clipped only when both its start and its extent are set,
  // so one axis can be clipped alone.
  const bool clipX = !std::isnan(imageClip_[0]) && !std::isnan(imageClip_[2]);
  const bool clipY = !std::isnan(imageClip_[1]) && !std::isnan(imageClip_[3]);
  if ((clipX || clipY) && image->IsOptimizeSprite()) {
    // A sprite request must name a sprite exactly, so a cropped one could
    // not be found: the clip is ignored.
    if (!imageClipWarning_ && Config::PRINT.load()) {
      OrvelPlugin::ShowToast(String(u"sebを使って最適化した画像に ImageClip は使えません。"), 0);
      imageClipWarning_ = true;
    }
  } else if (clipX && !ClipAxis(imageClip_[0], imageClip_[2], (flipmode_ & 1) != 0, dx, width, sx, swidth)) return;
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
  // Pops on every way out, also by exception; a flip left on the matrix stack would carry over
  // into later draws.
  const auto popFlip = sys::ScopeGuard([this, flipped] {
    if (flipped) PopMatrix();
  });
  if (!image->HasOptimize()) {
    _drawBitmap(image, dx, dy, width, height, static_cast<float>(sx), static_cast<float>(sy), swidth, sheight);
  } else if (image->IsOptimizeSprite()) {
    drawOptimizeSprite(*image, dx, dy, width, height, sx, sy, swidth, sheight);
  } else {
    drawOptimizeBlock(*image, dx, dy, width, height, sx, sy, swidth, sheight);
  }
}

// Looks for the entry whose U, V, W and H equal the requested source rectangle; a request that
// matches none draws nothing. The first match ends the search once its passes are drawn in order.
void Graphics::drawOptimizeSprite(Image& image, float dx, float dy, float width, float height, int32_t sx,
                                  int32_t sy, float swidth, float sheight) {
  const int32_t count = image.GetOptimizeSebCount();
  for (int32_t i = 0; i < count; ++i) {
    const Image::OptimizeSebEntry e = image.GetOptimizeSeb(i);
    if (e[Image::OPTSEB_U] != sx || e[Image::OPTSEB_V] != sy || static_cast<float>(e[Image::OPTSEB_W]) != swidth ||
        static_cast<float>(e[Image::OPTSEB_H]) != sheight) {
      continue;
    }
    // Entry i's access codes sit where block (i, 0)'s would.
    for (int32_t p = 0; p < image.GetOptimizePass(); ++p) {
      const auto record = image.GetOptimize(i, 0, p);
      if (!record) continue;
      // The request starts at the sprite's own origin, so the piece's inset alone gives the
      // offset: an OPT_X of 12 is passed as -12 and becomes a blank strip on the left.
      drawOptimizePiece(image, *record, dx, dy, width, height, swidth, sheight,
                        static_cast<float>(-(*record)[Image::OPT_X]), static_cast<float>(-(*record)[Image::OPT_Y]));
    }
    return;
  }
}

void Graphics::drawOptimizeBlock(Image& image, float dx, float dy, float width, float height, int32_t sx,
                                 int32_t sy, float swidth, float sheight) {
  const int32_t bw = image.GetOptimizeBlockWidth(), bh = image.GetOptimizeBlockHeight();
  if (image.GetStandardWidth() >= 1) {
    // Converts standard units to block pixels: 4 blocks of 64 over a standard width of 128 give r
    // 2, so sx 40 and swidth 20 become 80 and 40. The destination width is untouched, so the size
    // on screen stays the same.
    const float r = static_cast<float>(bw * image.GetOptimizeWidthNum()) / static_cast<float>(image.GetStandardWidth());
    sx = static_cast<int32_t>(std::trunc(r * static_cast<float>(sx)));
    swidth = std::trunc(swidth * r);
  }
  if (image.GetStandardHeight() >= 1) {
    const float r =
        static_cast<float>(bh * image.GetOptimizeHeightNum()) / static_cast<float>(image.GetStandardHeight());
    sy = static_cast<int32_t>(std::trunc(r * static_cast<float>(sy)));
    sheight = std::trunc(sheight * r);
  }
  if (bw <= 0 || bh <= 0) return;
  // Only the block holding the top left corner is consulted. Division truncates toward zero: with
  // bw 64, an sx of -10 falls in block 0, while -64 gives -1 and is refused below.
  const int32_t by = sy / bh, bx = sx / bw;
  if (by < 0 || bx < 0 || by >= image.GetOptimizeHeightNum() || bx >= image.GetOptimizeWidthNum()) return;
  for (int32_t p = 0; p < image.GetOptimizePass(); ++p) {
    const auto record = image.GetOptimize(bx, by, p);
    if (!record) continue;
    // Where the request starts within the piece: sx 100 with bw 64 lies 36 into block 1, and an
    // OPT_X of 10 leaves 26.
    drawOptimizePiece(image, *record, dx, dy, width, height, swidth, sheight,
                      static_cast<float>(sx - bx * bw - (*record)[Image::OPT_X]),
                      static_cast<float>(sy - by * bh - (*record)[Image::OPT_Y]));
  }
}

void Graphics::drawOptimizePiece(Image& image, const std::array<int32_t, 7>& record, float dx, float dy, float width,
                                 float height, float swidth, float sheight, float ox, float oy) {
  std::shared_ptr<Image> holder;
  // -1 means the pixels are in the image itself, which a shared_ptr must own for shared_from_this
  // to work. Other values index GetOptimizeImages; a null array or an index past its end leaves
  // the piece undrawn.
  if (record[Image::OPT_REF] == -1) {
    holder = image.shared_from_this();
  } else {
    const auto& images = image.GetOptimizeImages();
    if (!images.IsNull() && record[Image::OPT_REF] < images.Length()) holder = images[record[Image::OPT_REF]];
    ImageCheckUse(holder.get());
  }
  if (!holder) return;
  const auto srcW = static_cast<float>(record[Image::OPT_SRCW]), srcH = static_cast<float>(record[Image::OPT_SRCH]);
  RectangleF rc(dx, dy, dx + width, dy + height);
  const float scaleX = width / swidth, scaleY = height / sheight;
  float w = swidth;
  // Crops the request to the piece and moves the destination edges to match. With swidth 32, width
  // 64, ox -4 and srcW 20: scaleX is 2, w becomes 28 and the left edge moves in by 8; then 28
  // exceeds 20, so the right edge moves in by 16 and w is 20. The result is 40 wide, still twice
  // the source.
  if (ox < 0) {
    w = swidth + ox;
    rc.left -= scaleX * ox;
    ox = 0;
  }
  if (w + ox > srcW) {
    rc.right -= scaleX * (w + ox - srcW);
    w = srcW - ox;
  }
  float h = sheight;
  if (oy < 0) {
    h = sheight + oy;
    rc.top -= scaleY * oy;
    oy = 0;
  }
  if (h + oy > srcH) {
    rc.bottom -= scaleY * (h + oy - srcH);
    h = srcH - oy;
  }
  // The piece's place in holder is added last, because the cropping above compares ox and oy with
  // the piece's own size.
  const float psx = ox + static_cast<float>(record[Image::OPT_SRCX]);
  const float psy = oy + static_cast<float>(record[Image::OPT_SRCY]);
  // Under a local matrix the position handed on stays dx, dy and the crop's shift goes in as a
  // translation, 8 to the right in the trace above. Otherwise the cropped corner is used directly.
  if (CheckLocalMatrix()) {
    PushMatrix(Matrix::TranslateTemporary(rc.left - dx, rc.top - dy));
    const auto pop = sys::ScopeGuard([this] { PopMatrix(); });
    _drawBitmap(holder, dx, dy, rc.Width(), rc.Height(), psx, psy, w, h);
  } else {
    _drawBitmap(holder, rc.left, rc.top, rc.Width(), rc.Height(), psx, psy, w, h);
  }
  // The piece is counted here as well as by the quad.
  noteImageDrawn(*holder, srcW * srcH);
}

}  // namespace orvel
