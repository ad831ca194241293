/*
 * Keeps a picture as one flat byte buffer, four bytes a pixel, and turns it into PNG bytes on
 * request. Fill, Over and Label all write through put, which does the clipping, while Outline and
 * Gradient go through Fill. Later drawing replaces what lies beneath, except in Over, which
 * blends. The two free functions at the end build finished pictures from these calls.
 */
#include "tools/democontent/Picture.h"

#include <stdexcept>

#include "engine/font/FixedFont.h"
#include "engine/image/ImageCodec.h"

namespace democontent {

Picture::Picture(int32_t width, int32_t height) : width_(width), height_(height) {
  if (width < 1 || height < 1 || width > 8192 || height > 8192) {
    throw std::invalid_argument("picture size out of range");
  }
  // The canvas starts as transparent black, unlike a default Rgba, which is opaque. The size limit
  // also keeps width * 4 within int32_t for the stride in Png.
  rgba_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
}

Rgba Picture::At(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("pixel outside the picture");
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  return {rgba_[i], rgba_[i + 1], rgba_[i + 2], rgba_[i + 3]};
}

// Pixels outside are dropped silently here, whereas At throws, so a caller that reads must check
// its bounds first.
void Picture::put(int32_t x, int32_t y, Rgba colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  rgba_[i] = colour.r;
  rgba_[i + 1] = colour.g;
  rgba_[i + 2] = colour.b;
  rgba_[i + 3] = colour.a;
}

void Picture::Fill(int32_t x, int32_t y, int32_t w, int32_t h, Rgba colour) {
  for (int32_t j = 0; j < h; ++j) {
    for (int32_t i = 0; i < w; ++i) put(x + i, y + j, colour);
  }
}

void Picture::Outline(int32_t x, int32_t y, int32_t w, int32_t h, Rgba colour) {
  // Without this, a width of 0 would still draw the right edge, as a column at x - 1.
  if (w <= 0 || h <= 0) return;
  Fill(x, y, w, 1, colour);
  Fill(x, y + h - 1, w, 1, colour);
  Fill(x, y, 1, h, colour);
  Fill(x + w - 1, y, 1, h, colour);
}

void Picture::Over(int32_t x, int32_t y, int32_t w, int32_t h, const std::vector<uint8_t>& rgba) {
  if (w <= 0 || h <= 0 || rgba.size() < static_cast<size_t>(w) * static_cast<size_t>(h) * 4) {
    throw std::invalid_argument("a block smaller than its size");
  }
  for (int32_t j = 0; j < h; ++j) {
    for (int32_t i = 0; i < w; ++i) {
      const int32_t px = x + i, py = y + j;
      if (px < 0 || py < 0 || px >= width_ || py >= height_) continue;
      const size_t s = (static_cast<size_t>(j) * static_cast<size_t>(w) + static_cast<size_t>(i)) * 4;
      const uint32_t a = rgba[s + 3];
      if (a == 0) continue;
      const Rgba under = At(px, py);
      // Adding 127 rounds the division to nearest: 200 over 100 at alpha 128 gives 38427 / 255 =
      // 150. An opaque pixel beneath stays opaque, since a + (255 - a) is 255.
      auto mix = [a](uint32_t top, uint32_t bottom) { return static_cast<uint8_t>((top * a + bottom * (255 - a) + 127) / 255); };
      put(px, py, {mix(rgba[s], under.r), mix(rgba[s + 1], under.g), mix(rgba[s + 2], under.b),
                   static_cast<uint8_t>(a + under.a * (255 - a) / 255)});
    }
  }
}

void Picture::Gradient(Rgba top, Rgba bottom) {
  // A picture one row high would otherwise divide by zero; with a span of 1 its row gets the top
  // colour.
  const int32_t span = height_ > 1 ? height_ - 1 : 1;
  auto mix = [span](uint8_t a, uint8_t b, int32_t y) {
    return static_cast<uint8_t>((a * (span - y) + b * y) / span);
  };
  for (int32_t y = 0; y < height_; ++y) {
    const Rgba c{mix(top.r, bottom.r, y), mix(top.g, bottom.g, y), mix(top.b, bottom.b, y), mix(top.a, bottom.a, y)};
    Fill(0, y, width_, 1, c);
  }
}

void Picture::Label(int32_t x, int32_t y, const std::string& text, Rgba colour, int32_t scale) {
  engine::FixedFont font(scale);
  int32_t pen = x;
  for (const char ch : text) {
    // The cast keeps bytes from 0x80 up from turning negative where char is signed.
    const engine::Glyph& g = font.GetGlyph(static_cast<unsigned char>(ch));
    const int32_t left = pen + g.bearingX;
    const int32_t top = y + font.GetAscent() - g.bearingY;
    for (int32_t gy = 0; gy < g.height; ++gy) {
      for (int32_t gx = 0; gx < g.width; ++gx) {
        // Glyph coverage is cut at half, so letters have hard edges and no blending.
        if (g.AlphaAt(gx, gy) >= 128) put(left + gx, top + gy, colour);
      }
    }
    pen += g.advance;
  }
}

std::vector<uint8_t> Picture::Png() const {
  engine::ImageView view;
  view.rgba = rgba_.data();
  view.width = width_;
  view.height = height_;
  view.stride = width_ * 4;
  view.order = engine::RowOrder::TopFirst;
  return engine::EncodePng(view);
}

Picture Placeholder(const std::string& pack, int32_t index, int32_t width, int32_t height) {
  // A stable hue from the name and index, so neighbours differ at a glance.
  uint32_t h = 2166136261u;
  for (const char ch : pack) h = (h ^ static_cast<unsigned char>(ch)) * 16777619u;
  h = (h ^ static_cast<uint32_t>(index)) * 16777619u;
  // Each channel falls in 64 to 191, so both the white outline and the black label stand out.
  const Rgba base{static_cast<uint8_t>(64 + (h & 0x7F)), static_cast<uint8_t>(64 + ((h >> 8) & 0x7F)),
                  static_cast<uint8_t>(64 + ((h >> 16) & 0x7F)), 255};
  Picture p(width, height);
  p.Fill(0, 0, width, height, base);
  p.Outline(0, 0, width, height, {255, 255, 255, 255});
  const std::string label = pack + ":" + std::to_string(index);
  const int32_t textWidth = static_cast<int32_t>(label.size()) * engine::FixedFont::CELL_WIDTH;
  // A label wider than the picture gets a negative x and loses both ends to clipping.
  p.Label((width - textWidth) / 2, (height - engine::FixedFont::CELL_HEIGHT) / 2, label, {0, 0, 0, 255});
  return p;
}

Picture CoordinateSheet(int32_t width, int32_t height, uint8_t blue) {
  Picture sheet(width, height);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      // Column 81 gives red 253; column 82 reaches 256, which the cast wraps to 0.
      sheet.Fill(x, y, 1, 1, Rgba{static_cast<uint8_t>(10 + 3 * x), static_cast<uint8_t>(10 + 3 * y), blue, 255});
    }
  }
  return sheet;
}

}  // namespace democontent
