/*
 * Holds one Cairo image surface with its drawing context, and gives two ways to change it. Path
 * calls gather shapes that a later fill, stroke or clip consumes, while the pixel rules take a
 * straight-alpha copy through Rgba8, edit it and put it back through SetRgba8. The surface itself
 * stores premultiplied words, so both of those convert, and they bypass the transform and the
 * clip.
 */
#include "tools/democontent/art/Canvas.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <stdexcept>
#include <utility>

#include "engine/image/ImageCodec.h"

namespace democontent::art {

namespace {

// Every processor-specific implementation off, so only the plain C code
// (the general paths and the C fast paths, which fills of boxes need)
// composites: the same on every processor.
constexpr const char* PINNED = "mmx sse2 ssse3 avx2 arm-simd arm-neon arm-a64-neon mips-dspr2 vmx";

double Unit(uint8_t v) { return v / 255.0; }

void AddStops(cairo_pattern_t* p, const std::vector<Stop>& stops) {
  for (const Stop& s : stops) {
    cairo_pattern_add_color_stop_rgba(p, s.at, Unit(s.colour.r), Unit(s.colour.g), Unit(s.colour.b), Unit(s.colour.a));
  }
}

}  // namespace

const char* PinnedPaths() { return PINNED; }

// The comparison is exact: the same names in another order count as unset and are overwritten. The
// call that sets the variable returns false, and a later call in the same process returns true.
bool PinRasteriser() {
  const char* set = std::getenv("PIXMAN_DISABLE");
  if (set != nullptr && std::strcmp(set, PINNED) == 0) return true;
  setenv("PIXMAN_DISABLE", PINNED, 1);
  return false;
}

Canvas::Canvas(int32_t width, int32_t height) : width_(width), height_(height) {
  // Checked before any Cairo object exists, so this throw has nothing to release. At the upper
  // limit the pixels take 4096 * 4096 * 4 = 67108864 bytes.
  if (width < 1 || height < 1 || width > 4096 || height > 4096) {
    throw std::invalid_argument("canvas size out of range");
  }
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cr_ = cairo_create(surface_);
  // Cairo hands back an object in an error state rather than null, and a context made on a failed
  // surface carries that error, so one check covers both calls. Both are destroyed here because
  // the destructor does not run when a constructor throws.
  if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
    throw std::runtime_error("a canvas could not be made");
  }
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
  // Square ends and mitred corners keep stroked shapes blocky.
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_SQUARE);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
}

Canvas::~Canvas() {
  if (cr_ != nullptr) cairo_destroy(cr_);
  if (surface_ != nullptr) cairo_surface_destroy(surface_);
}

// The source keeps its size but loses its handles, so afterwards it may only be destroyed or
// assigned to.
Canvas::Canvas(Canvas&& o) noexcept
    : width_(o.width_), height_(o.height_), surface_(std::exchange(o.surface_, nullptr)), cr_(std::exchange(o.cr_, nullptr)) {}

// Swapping hands the old surface to `o`, whose destructor releases it.
Canvas& Canvas::operator=(Canvas&& o) noexcept {
  if (this != &o) {
    std::swap(width_, o.width_);
    std::swap(height_, o.height_);
    std::swap(surface_, o.surface_);
    std::swap(cr_, o.cr_);
  }
  return *this;
}

void Canvas::Antialias(bool on) { cairo_set_antialias(cr_, on ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE); }

void Canvas::MoveTo(double x, double y) { cairo_move_to(cr_, x, y); }
void Canvas::LineTo(double x, double y) { cairo_line_to(cr_, x, y); }
void Canvas::CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
  cairo_curve_to(cr_, x1, y1, x2, y2, x3, y3);
}
void Canvas::Close() { cairo_close_path(cr_); }
void Canvas::Rect(double x, double y, double w, double h) { cairo_rectangle(cr_, x, y, w, h); }

void Canvas::RoundRect(double x, double y, double w, double h, double r) {
  // The radius is held to half the shorter side so the corners cannot overlap: 16 by 4 with r = 7
  // gives r = 2.
  r = std::min({r, w / 2, h / 2});
  const double pi = std::numbers::pi;
  // Without a new sub-path the first arc would be joined by a line to the previous shape's end.
  // The arcs then run clockwise from the top right, and Cairo adds the straight sides between
  // them.
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, x + w - r, y + r, r, -pi / 2, 0);
  cairo_arc(cr_, x + w - r, y + h - r, r, 0, pi / 2);
  cairo_arc(cr_, x + r, y + h - r, r, pi / 2, pi);
  cairo_arc(cr_, x + r, y + r, r, pi, 3 * pi / 2);
  cairo_close_path(cr_);
}

void Canvas::Ellipse(double cx, double cy, double rx, double ry) {
  // A zero scale cannot be inverted and would leave the context in an error state.
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr_);
  cairo_translate(cr_, cx, cy);
  cairo_scale(cr_, rx, ry);
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, 0, 0, 1, 0, 2 * std::numbers::pi);
  cairo_close_path(cr_);
  // The path survives the restore, as it is not part of the saved state. Dropping the scale before
  // painting keeps a later stroke equally wide all round.
  cairo_restore(cr_);
}

// Adds a closed sub-path, so several polygons can share one fill. Under the winding rule,
// overlapping ones that turn the same way merge, while opposite turns cancel and leave a hole.
void Canvas::Polygon(const std::vector<Point>& points) {
  if (points.empty()) return;
  cairo_move_to(cr_, points[0].x, points[0].y);
  for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr_, points[i].x, points[i].y);
  cairo_close_path(cr_);
}

void Canvas::source(Rgba c) { cairo_set_source_rgba(cr_, Unit(c.r), Unit(c.g), Unit(c.b), Unit(c.a)); }

void Canvas::Fill(Rgba colour) {
  source(colour);
  cairo_fill(cr_);
}

void Canvas::Stroke(Rgba colour, double width) {
  source(colour);
  cairo_set_line_width(cr_, width);
  cairo_stroke(cr_);
}

void Canvas::FillLinear(double x0, double y0, double x1, double y1, const std::vector<Stop>& stops) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  AddStops(p, stops);
  cairo_set_source(cr_, p);
  cairo_fill(cr_);
  // Releases only this function's reference; the context keeps its own while the pattern is its
  // source.
  cairo_pattern_destroy(p);
}

void Canvas::FillRadial(double cx, double cy, double r, const std::vector<Stop>& stops) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  AddStops(p, stops);
  cairo_set_source(cr_, p);
  cairo_fill(cr_);
  cairo_pattern_destroy(p);
}

void Canvas::Box(int32_t x, int32_t y, int32_t w, int32_t h, Rgba colour) {
  if (w <= 0 || h <= 0) return;
  cairo_save(cr_);
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
  // Discards any path being built, and the restore below does not bring it back, so a box belongs
  // between shapes, not inside one.
  cairo_new_path(cr_);
  cairo_rectangle(cr_, x, y, w, h);
  source(colour);
  cairo_fill(cr_);
  cairo_restore(cr_);
}

// Calls must pair with Restore: one Restore too many puts the context in an error state, and later
// drawing has no effect.
void Canvas::Save() { cairo_save(cr_); }
void Canvas::Restore() { cairo_restore(cr_); }
void Canvas::Translate(double x, double y) { cairo_translate(cr_, x, y); }
void Canvas::Scale(double sx, double sy) { cairo_scale(cr_, sx, sy); }
void Canvas::Rotate(double radians) { cairo_rotate(cr_, radians); }
// Intersects with the clip already set, so the area can only shrink until Restore.
void Canvas::Clip() { cairo_clip(cr_); }

void Canvas::Draw(const Canvas& other, int32_t x, int32_t y) {
  cairo_surface_flush(other.surface_);
  cairo_save(cr_);
  // Makes x and y surface pixels whatever the current transform; the clip still applies.
  cairo_identity_matrix(cr_);
  cairo_set_source_surface(cr_, other.surface_, x, y);
  cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_NEAREST);
  cairo_rectangle(cr_, x, y, other.width_, other.height_);
  cairo_fill(cr_);
  cairo_restore(cr_);
}

std::vector<uint8_t> Canvas::Rgba8() const {
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  std::vector<uint8_t> out(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
  for (int32_t y = 0; y < height_; ++y) {
    // Rows are stepped by the stride in bytes, which need not equal width * 4. Reading whole words
    // keeps the shifts below right on either byte order.
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int32_t x = 0; x < width_; ++x) {
      const uint32_t p = row[x];
      const uint32_t a = p >> 24;
      uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      // Premultiplied on the surface; rounded back to straight colour.
      if (a != 0 && a != 255) {
        // Half of alpha is added to round to nearest: a stored 64 at alpha 128 gives (16320 + 64)
        // / 128 = 128. Alpha 0 is kept out because it would divide by zero.
        r = (r * 255 + a / 2) / a;
        g = (g * 255 + a / 2) / a;
        b = (b * 255 + a / 2) / a;
      }
      const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
      out[i] = static_cast<uint8_t>(std::min<uint32_t>(r, 255));
      out[i + 1] = static_cast<uint8_t>(std::min<uint32_t>(g, 255));
      out[i + 2] = static_cast<uint8_t>(std::min<uint32_t>(b, 255));
      out[i + 3] = static_cast<uint8_t>(a);
    }
  }
  return out;
}

void Canvas::SetRgba8(const std::vector<uint8_t>& rgba) {
  if (rgba.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4) {
    throw std::invalid_argument("pixels of another size");
  }
  cairo_surface_flush(surface_);
  unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  for (int32_t y = 0; y < height_; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int32_t x = 0; x < width_; ++x) {
      const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
      const uint32_t a = rgba[i + 3];
      // Rounds to nearest, so 128 at alpha 128 is stored as 64 and reads back as 128. Faint pixels
      // lose colour: 100 at alpha 1 is stored as 0.
      auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
      row[x] = (a << 24) | (pre(rgba[i]) << 16) | (pre(rgba[i + 1]) << 8) | pre(rgba[i + 2]);
    }
  }
  // Tells Cairo the pixels changed behind its back; it must follow the last direct write.
  cairo_surface_mark_dirty(surface_);
}

// Converts the whole canvas for one pixel, so a loop over many pixels should take Rgba8 once
// instead.
Rgba Canvas::At(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("pixel outside the canvas");
  const std::vector<uint8_t> px = Rgba8();
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  return {px[i], px[i + 1], px[i + 2], px[i + 3]};
}

void Canvas::Outline(Rgba colour) {
  std::vector<uint8_t> px = Rgba8();
  // Neighbours are judged on this untouched copy; otherwise each newly coloured pixel would count
  // as solid and the outline would spread right and down with the scan.
  const std::vector<uint8_t> before = px;
  auto solid = [&](int32_t x, int32_t y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    return before[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4 + 3] >= 128;
  };
  for (int32_t y = 0; y < height_; ++y) {
    for (int32_t x = 0; x < width_; ++x) {
      const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
      // Pixels of alpha 1 to 127 are neither recoloured nor cause an outline.
      if (before[i + 3] != 0) continue;
      if (solid(x - 1, y) || solid(x + 1, y) || solid(x, y - 1) || solid(x, y + 1)) {
        px[i] = colour.r;
        px[i + 1] = colour.g;
        px[i + 2] = colour.b;
        px[i + 3] = colour.a;
      }
    }
  }
  SetRgba8(px);
}

void Canvas::ShadeEdges(Rgba shade, Rgba outline, int32_t depth) {
  std::vector<uint8_t> px = Rgba8();
  const std::vector<uint8_t> before = px;
  auto at = [&](int32_t x, int32_t y) {
    return (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  };
  auto isOutline = [&](size_t i) {
    return before[i] == outline.r && before[i + 1] == outline.g && before[i + 2] == outline.b &&
           before[i + 3] == outline.a;
  };
  auto edge = [&](int32_t x, int32_t y) {
    // Only the far sides are tested because the search only adds to x and y. Beyond the canvas
    // counts as an edge, so a shape touching the right or bottom side is shaded there.
    if (x >= width_ || y >= height_) return true;
    const size_t j = at(x, y);
    return before[j + 3] < 128 || isOutline(j);
  };
  for (int32_t y = 0; y < height_; ++y) {
    for (int32_t x = 0; x < width_; ++x) {
      const size_t i = at(x, y);
      if (before[i + 3] < 128 || isOutline(i)) continue;
      bool near = false;
      // With depth 2, a solid row over x = 2 to 9 is shaded at 8 and 9 from the right. A depth of
      // 0 shades nothing.
      for (int32_t k = 1; k <= depth && !near; ++k) near = edge(x + k, y) || edge(x, y + k);
      if (near) {
        // Alpha is left as it was, so shading never changes the shape.
        px[i] = shade.r;
        px[i + 1] = shade.g;
        px[i + 2] = shade.b;
      }
    }
  }
  SetRgba8(px);
}

std::vector<uint8_t> Canvas::Png() const {
  const std::vector<uint8_t> px = Rgba8();
  engine::ImageView view;
  // The view only points into `px`, which has to outlive the encoding.
  view.rgba = px.data();
  view.width = width_;
  view.height = height_;
  view.stride = width_ * 4;
  view.order = engine::RowOrder::TopFirst;
  return engine::EncodePng(view);
}

}  // namespace democontent::art
