// Seb: drawing records, frames and layers through Graphics (plain, anchored,
// depth-sorted, tiled, stretched and as bars), depth groups and the
// automatic animation.

#include <algorithm>
#include <cmath>

#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/IApplication.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Matrix.h"
#include "framework/io/resource/DepthInfo.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/Log.h"

namespace orvel {

namespace {

// Frame numbers may carry a multiple of 10000 above the index proper; the code below wraps or
// strips only the part under it.
constexpr int32_t kFlip = 10000;

int32_t RecordColor(const IntArray& sp) {
  const auto c = static_cast<uint32_t>(sp[Seb::SP_COLOR]);
  return Graphics::GetColorOfRGB(static_cast<int32_t>((c >> 16) & 255), static_cast<int32_t>((c >> 8) & 255),
                                 static_cast<int32_t>(c & 255));
}

// The origin moves into an open local matrix for the length of a call.
struct LocalOrigin {
  Graphics& g;
  bool open;
  // x and y are the caller's own variables, taken by reference, so code after this declaration
  // must use them and not copies made earlier.
  LocalOrigin(Graphics& gr, float& x, float& y) : g(gr), open(gr.CheckLocalMatrix()) {
    if (open) g.BeginLocalCoordination(x, y);
  }
  ~LocalOrigin() {
    if (open) g.EndLocalCoordination();
  }
  // A copy would end the local coordination a second time from its own destructor.
  LocalOrigin(const LocalOrigin&) = delete;
  LocalOrigin& operator=(const LocalOrigin&) = delete;
};

}  // namespace

// ---- Images ----

std::shared_ptr<Image> Seb::GetImage(const ImageTable& imgs, int32_t texId) const {
  if (texId < 0 || imgs.IsNull()) return nullptr;
  if (texId < imgs.Length()) {
    const auto pack = Resource();
    // The pack's own table is read through the pack's GetImage rather than by index; other tables
    // are indexed directly.
    if (pack && ReferenceEquals(imgs, pack->img)) return pack->GetImage(texId);
    return imgs[texId];
  }
  // Only an index past the end is logged. A negative index or a null table returns nullptr
  // silently, since records without an image are normal.
  Log::Info(name_ + u" のテクスチャIDが画像配列の範囲外を指しています。" + JString::ValueOf(texId) + u"/" +
                JString::ValueOf(imgs.Length()),
            nullptr);
  return nullptr;
}

// ---- Plain drawing ----

void Seb::Draw(Graphics& g, float x, float y, const ImageTable& img, const CustomImageMap* customImages,
               const IntArray& sp) {
  if (sp.IsNull()) return;
  // offset_ is zero-based shift state on this object: DrawAnchor sets it before drawing and clears
  // it afterwards, and every record drawn in between moves by it.
  const float dx = offset_[0] + static_cast<float>(sp[SP_TRANS_X]);
  const float dy = offset_[1] + static_cast<float>(sp[SP_TRANS_Y]);
  const bool local = g.CheckLocalMatrix();
  // With a local matrix open the shift goes into a pushed matrix and x and y stay as given;
  // otherwise they are moved directly. Doing both would shift the record twice.
  if (local) {
    g.PushMatrix(Matrix::TranslateTemporary(dx, dy));
  } else {
    x += dx;
    y += dy;
  }
  // The guards in this method cover its early returns too and run in reverse order, so flip is
  // reset first, then the render mode is popped, then the matrix.
  const auto popMatrix = sys::ScopeGuard([&g, local] {
    if (local) g.PopMatrix();
  });
  bool pushed = false;
  if (const int32_t blend = sp[SP_BLEND]; blend != 0) {
    // The blend ratio is the top byte of the colour. The unsigned cast keeps the shift from
    // dragging the sign bit down, so 0x80 in that byte gives 128 and not a negative number.
    int32_t ratio = static_cast<int32_t>(static_cast<uint32_t>(sp[SP_COLOR]) >> 24);
    // A translucent mode already in force scales the record's ratio: 128 under a source ratio of
    // 128 gives 16384 / 255 = 64. The 65280 test matters for a source ratio of 256, where 256 *
    // 255 / 255 would give 256; it is held to 255.
    if (g.GetRenderModeOperator() == Graphics::OP_REPL && g.GetRenderModeSrcRatio() != 255) {
      const int32_t product = g.GetRenderModeSrcRatio() * ratio;
      ratio = product >= 65280 ? 255 : product / 255;
    }
    pushed = true;
    // Mode 1 weakens the destination by the ratio, while modes 2 and 3 add to or subtract from it
    // at full strength. Another value pushes nothing, so pushed goes back to false and the guard
    // leaves the mode stack alone.
    switch (blend) {
      case 1: g.PushRenderMode(Graphics::OP_ADD, ratio, 255 - ratio); break;
      case 2: g.PushRenderMode(Graphics::OP_ADD, ratio, 255); break;
      case 3: g.PushRenderMode(Graphics::OP_SUB, ratio, 255); break;
      default: pushed = false; break;
    }
  }
  const auto popMode = sys::ScopeGuard([&g, pushed] {
    if (pushed) g.PopRenderMode();
  });
  const int32_t tex = sp[SP_TEX_ID];
  const auto w = static_cast<float>(sp[SP_W]), h = static_cast<float>(sp[SP_H]);
  // Shapes need no image and are finished here. For a line, width and height are the distance to
  // its end point, so they may be negative.
  if (tex == TEXID_LINE || tex == TEXID_RECT || tex == TEXID_FRECT) {
    g.SetColor(RecordColor(sp));
    if (tex == TEXID_LINE) {
      g.DrawLine(x, y, x + w, y + h, 1);
    } else if (tex == TEXID_RECT) {
      g.DrawRect(x, y, w, h);
    } else {
      g.FillRect(x, y, w, h);
    }
    return;
  }
  // The remaining negative ids, such as the hidden depth markers, draw nothing.
  if (tex < 0) return;
  std::shared_ptr<Image> image;
  // A custom image replaces the table's image under the same id. An entry holding null counts as
  // absent and falls through to the table.
  if (customImages != nullptr) {
    if (const auto it = customImages->find(tex); it != customImages->end()) image = it->second;
  }
  if (!image) image = GetImage(img, tex);
  if (!image) return;
  // The two flags add up to 0 to 3: 1 for U, 2 for V, 3 for both. The mode is reset afterwards so
  // that the next record does not inherit it.
  const int32_t flip = (sp[SP_REVERS_U] != 0 ? 1 : 0) + (sp[SP_REVERS_V] != 0 ? 2 : 0);
  if (flip != 0) g.SetFlipMode(flip);
  const auto resetFlip = sys::ScopeGuard([&g, flip] {
    if (flip != 0) g.SetFlipMode(Graphics::FLIP_NONE);
  });
  g.DrawImage(image, x, y, sp[SP_U], sp[SP_V], sp[SP_W], sp[SP_H]);
}

// A lineNo of -1 draws the records of the frame in index order, so later ones cover earlier ones;
// another value picks a single record.
void Seb::_draw(Graphics& g, float x, float y, const ImageTable& img, const CustomImageMap* customImages,
                int32_t frame, int32_t lineNo) {
  if (lineNo != -1) {
    Draw(g, x, y, img, customImages, GetSpriteLocal(frame, lineNo));
    return;
  }
  // Drawing a record looks nothing up, so the buffers stay as they are.
  const Array<IntArray>& records = GetSpritesLocal(frame);
  for (int32_t i = 0; i < records.Length(); ++i) Draw(g, x, y, img, customImages, records[i]);
}

void Seb::drawLayerOrFrame(Graphics& g, float x, float y, int32_t frame, int32_t layer) {
  // The pack is held in a local because the map pointer passed on points into it.
  const auto pack = Resource();
  _draw(g, x, y, img(), pack ? &pack->CustomImages : nullptr, frame, layer);
}

void Seb::Draw(Graphics& g, float x, float y, int32_t frame, int32_t layer) {
  // Wraps the index but keeps the multiple of 10000: with 8 frames, 10019 has 19 / 8 = 2 whole
  // rounds, and 10019 - 16 gives 10003. With no frames the division is skipped.
  if (maxFrame_ > 0) frame -= maxFrame_ * ((frame % kFlip) / maxFrame_);
  drawLayerOrFrame(g, x, y, frame, layer);
}

void Seb::Draw(Graphics& g, float x, float y) {
  // This must come before currentFrame_ is read, because it may set the frame back to 0 after a
  // pause in drawing.
  PushThisFrameRender();
  drawLayerOrFrame(g, x, y, currentFrame_, -1);
}

// Draws the current frame with the caller's image table in place of the object's own, yet still
// applies the pack's custom images.
void Seb::Draw(Graphics& g, float x, float y, const ImageTable& img, int32_t lineNo) {
  PushThisFrameRender();
  const auto pack = Resource();
  _draw(g, x, y, img, pack ? &pack->CustomImages : nullptr, currentFrame_, lineNo);
}

// ---- Anchored drawing ----

std::array<float, 2> Seb::GetAnchorPosition(float x, float y, int32_t frame, int32_t anchor) const {
  // The frame's box need not begin at the drawing origin, so its X and Y are taken off first: a
  // box starting at -10 turns x 0 into 10, which puts its edge on 0. An axis without an anchor
  // flag keeps the plain origin.
  const Rect r = GetBRect(frame);
  if ((anchor & (Graphics::ANCHOR_LEFT | Graphics::ANCHOR_CENTER | Graphics::ANCHOR_RIGHT)) != 0) {
    x -= static_cast<float>(r.X);
  }
  if ((anchor & (Graphics::ANCHOR_TOP | Graphics::ANCHOR_MIDDLE | Graphics::ANCHOR_BOTTOM)) != 0) {
    y -= static_cast<float>(r.Y);
  }
  return Graphics::GetAnchorPositionF(x, y, static_cast<float>(r.Width), static_cast<float>(r.Height), anchor);
}

void Seb::DrawAnchor(Graphics& g, float x, float y, int32_t anchor) {
  // Registered first, since the call may reset currentFrame_, which the next line reads.
  PushThisFrameRender();
  DrawAnchor(g, x, y, currentFrame_, -1, anchor);
}

void Seb::DrawAnchor(Graphics& g, float x, float y, int32_t frame, int32_t layer, int32_t anchor) {
  const int32_t f = frame % kFlip;
  // Same wrapping as in Draw, needed here already because the box is looked up for this frame:
  // with 8 frames, 10019 becomes 10000 + 19 % 8 = 10003.
  frame = (frame / kFlip) * kFlip + (maxFrame_ > 0 ? f % maxFrame_ : f);
  // Asking for the position of (0, 0) yields the bare shift. It travels through offset_, which
  // Draw adds to each record, and the guard clears it so that later plain drawing is not
  // displaced.
  const auto at = GetAnchorPosition(0, 0, frame, anchor);
  SetOffset(at[0], at[1]);
  const auto clear = sys::ScopeGuard([this] { ClearOffset(); });
  drawLayerOrFrame(g, x, y, frame, layer);
}

// ---- Depth groups ----

Array<std::shared_ptr<DepthInfo>> Seb::GetDepthInfo(int32_t frame, int32_t scale) {
  // The largest int32_t stands for "not given" in both places: the default depth then comes from
  // defaultDepth_, and no ordinary marker depth matches the ignored one.
  return GetDepthInfo(frame, scale, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max());
}

Array<std::shared_ptr<DepthInfo>> Seb::GetDepthInfo(int32_t frame, int32_t scale, int32_t defaultDepth,
                                                    int32_t ignoreDepth) {
  if (defaultDepth == std::numeric_limits<int32_t>::max()) defaultDepth = defaultDepth_;
  frame %= kFlip;
  // Outside the frame range the result is a null array, which the render methods test before
  // looping.
  if (frame < 0 || frame >= maxFrame_) return nullptr;
  const int32_t def = defaultDepth * scale;
  if (depthInfoList_.size() < static_cast<size_t>(maxFrame_)) depthInfoList_.resize(static_cast<size_t>(maxFrame_));
  // The reference is taken after the resize, because growing the vector would move its entries and
  // leave it dangling.
  Array<std::shared_ptr<DepthInfo>>& kept = depthInfoList_[static_cast<size_t>(frame)];
  // Groups are built once per frame and rescaled in place afterwards. The DepthInfo objects are
  // shared, so an array handed out earlier takes on the new scale as well.
  if (!kept.IsNull()) {
    for (const auto& di : kept) {
      if (di->isDefaultDepth) {
        di->depth = def;
      } else if (di->scale != scale) {
        // Divides by the old scale before applying the new one: depth 30 at scale 3 becomes 10 * 2
        // = 20 at scale 2. An old scale of 0 would divide by zero, so it gives 0.
        di->depth = di->scale == 0 ? 0 : (di->depth / di->scale) * scale;
      }
      di->scale = scale;
    }
    return kept;
  }
  std::vector<std::shared_ptr<DepthInfo>> groups;
  const int32_t layers = GetLayersNum();
  std::vector<IntArray> records;
  // The records are copied so that the grouping below works on values that later lookups cannot
  // change. A null record stays as a null entry to keep indices equal to layer numbers.
  for (int32_t i = 0; i < layers; ++i) {
    const IntArray r = GetSprite(frame, i);
    IntArray copy;
    if (!r.IsNull()) {
      copy = IntArray(r.Length());
      std::copy(r.begin(), r.end(), copy.begin());
    }
    records.push_back(copy);
  }
  // A group has the default depth until a marker gives it another, so layers ahead of the first
  // marker are drawn at that depth.
  auto fresh = [&] {
    auto di = std::make_shared<DepthInfo>(this);
    di->depth = def;
    di->isDefaultDepth = true;
    di->scale = scale;
    return di;
  };
  std::shared_ptr<DepthInfo> current = fresh();
  int32_t start = 0;
  bool leading = true;
  // Ends the current group over the half-open range from start to end. An empty range, as between
  // two adjacent markers, adds no group.
  auto close = [&](int32_t end) {
    if (end - start < 1) return;
    current->start = start;
    current->length = end - start;
    bool any = false;
    int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int32_t i = start; i < end; ++i) {
      const IntArray& r = records[static_cast<size_t>(i)];
      if (r.IsNull()) continue;
      const int32_t t = r[SP_TEX_ID];
      // Only images and shapes widen the box. If the range holds none, the group is kept but its
      // bounding box is not set.
      if (!(t >= 0 || (t <= TEXID_FRECT && t >= TEXID_LINE))) continue;
      const int32_t rx = r[SP_TRANS_X], ry = r[SP_TRANS_Y];
      if (!any) {
        minX = rx, minY = ry, maxX = rx + r[SP_W], maxY = ry + r[SP_H];
        any = true;
      } else {
        minX = std::min(minX, rx), minY = std::min(minY, ry);
        maxX = std::max(maxX, rx + r[SP_W]), maxY = std::max(maxY, ry + r[SP_H]);
      }
    }
    // The far edges count as inside, so a line starting at 10 with width 20 gives a box 21 wide.
    if (any) current->SetBoundingRect(minX, minY, maxX - minX + 1, maxY - minY + 1);
    groups.push_back(current);
  };
  // The loop goes one step past the last layer: the null pointer there closes the final group,
  // which no marker follows.
  for (int32_t i = 0; i <= layers; ++i) {
    const IntArray* r = i < layers ? &records[static_cast<size_t>(i)] : nullptr;
    const int32_t t = r != nullptr && !r->IsNull() ? (*r)[SP_TEX_ID] : TEXID_NONE;
    const bool marker = r != nullptr && !r->IsNull() && (t == TEXID_HIDELINE || t == TEXID_HIDERECT);
    if (r == nullptr || marker) {
      // A marker ends the group before it and sets the depth of the layers after it. It belongs to
      // neither, which is why start moves to i + 1.
      close(i);
      if (r == nullptr) break;
      current = fresh();
      const IntArray& m = *r;
      if (t == TEXID_HIDERECT) {
        // A marker one unit high gives its depth by its Y position, a taller one by its height:
        // height 1 at Y 40 means 40, height 12 means 12, or 24 at scale 2.
        const int32_t d = m[SP_H] == 1 ? m[SP_TRANS_Y] : m[SP_H];
        if (d == ignoreDepth) {
          current->depth = def;
        } else {
          current->isDefaultDepth = false;
          current->depth = scale * d;
        }
        // The reference point is the middle of the marker's bottom edge: X 10 and width 20 give
        // 20, Y 5 and height 12 give 16. DepthMethod is asked about this point.
        current->x = m[SP_TRANS_X] + m[SP_W] / 2;
        current->y = m[SP_TRANS_Y] + m[SP_H] - 1;
      } else {
        // A line marker is handed over whole, and the group derives its depth data from the
        // record.
        current->CreateDepthLines(m, scale);
      }
      start = i + 1;
      leading = true;
      continue;
    }
    // Leading hidden layers (other than shapes) do not start a group.
    if (leading) {
      if (t < 0 && t != TEXID_FRECT && t != TEXID_RECT && t != TEXID_LINE) {
        start = i + 1;
        continue;
      }
      // From the first visible record on, hidden ones stay in the range. They draw nothing, and a
      // group can remain a single start and length.
      leading = false;
    }
  }
  Array<std::shared_ptr<DepthInfo>> result(static_cast<int32_t>(groups.size()));
  for (size_t i = 0; i < groups.size(); ++i) result[static_cast<int32_t>(i)] = groups[i];
  // The list is kept for the next call with this frame, which takes the short path above.
  kept = result;
  return kept;
}

// ---- Depth-sorted drawing ----

void Seb::RenderLayer(Graphics& g, const PointF& pos, float depth, int32_t frame, int32_t layer) {
  // The height H lifts the picture on screen but leaves the depth alone, which goes by the ground
  // position Y.
  const float sx = pos.X, sy = pos.Y - pos.H;
  // A single layer takes the given depth as it is, without looking at the groups.
  if (layer != -1) {
    g.SetDepth(depth);
    Draw(g, sx, sy, frame, layer);
    return;
  }
  // NaN means that no depth was given; the ground position Y then serves as the base.
  const bool given = !std::isnan(depth);
  const float base = given ? depth : pos.Y;
  // With DepthMethod the given depth becomes a correction to what the method says at pos. For
  // depth 50 and a method value of 40, d is 10, and a group whose point yields 43 is drawn at 53.
  const float d = given && DepthMethod ? base - DepthMethod(pos.X, pos.Y) : 0;
  const auto groups = GetDepthInfo(frame, 1);
  if (groups.IsNull()) return;
  for (const auto& di : groups) {
    g.SetDepth(DepthMethod ? d + DepthMethod(pos.X + static_cast<float>(di->x), pos.Y + static_cast<float>(di->y))
                           : base + static_cast<float>(di->depth));
    for (int32_t l = di->start; l < di->start + di->length; ++l) Draw(g, sx, sy, frame, l);
  }
}

// Draws a single group taken from GetDepthInfo, so a caller can place other objects between the
// groups of one frame. With DepthMethod set, the depth comes from the group's point alone and the
// depth argument is not used.
void Seb::Render(Graphics& g, const PointF& pos, float depth, int32_t frame, const DepthInfo& di) {
  g.SetDepth(DepthMethod ? DepthMethod(pos.X + static_cast<float>(di.x), pos.Y + static_cast<float>(di.y))
                         : static_cast<float>(di.depth) + depth);
  for (int32_t l = di.start; l < di.start + di.length; ++l) Draw(g, pos.X, pos.Y - pos.H, frame, l);
}

void Seb::RenderAnchor(Graphics& g, float x, float y, float depth, int32_t anchor) {
  // A position given as x and y lies on the ground, with H as 0.
  RenderAnchor(g, PointF(x, y, 0), depth, anchor);
}

void Seb::RenderAnchor(Graphics& g, const PointF& pos, float depth, int32_t anchor) {
  // Comes first because it may restart currentFrame_, which is passed on below.
  PushThisFrameRender();
  RenderAnchor(g, pos, depth, currentFrame_, -1, anchor);
}

void Seb::RenderAnchor(Graphics& g, const PointF& pos, float depth, int32_t frame, int32_t layer, int32_t anchor) {
  const float sx = pos.X, sy = pos.Y - pos.H;
  if (layer != -1) {
    g.SetDepth(depth);
    DrawAnchor(g, sx, sy, frame, layer, anchor);
    return;
  }
  // Works as in RenderLayer, except that NaN is not replaced here, so the caller has to pass a
  // real depth.
  const float d = DepthMethod ? depth - DepthMethod(pos.X, pos.Y) : 0;
  const auto groups = GetDepthInfo(frame, 1);
  if (groups.IsNull()) return;
  for (const auto& di : groups) {
    g.SetDepth(DepthMethod ? d + DepthMethod(pos.X + static_cast<float>(di->x), pos.Y + static_cast<float>(di->y))
                           : static_cast<float>(di->depth) + depth);
    // Each layer is anchored by the box of the whole frame and not its own, so the layers keep
    // their places relative to one another.
    for (int32_t l = di->start; l < di->start + di->length; ++l) DrawAnchor(g, sx, sy, frame, l, anchor);
  }
}

// ---- Tiling and stretching ----

void Seb::drawCell(Graphics& g, const IntArray& sp, float x, float y, float w, float h, float su, float sv, float sw,
                   float sh) {
  // The shared cell painter for tiling and stretching. It handles filled rectangles and images;
  // line and outline records and hidden ones draw nothing. Blend and flip fields are not read
  // here.
  const int32_t tex = sp[SP_TEX_ID];
  if (tex == TEXID_FRECT) {
    g.FillRect(x, y, w, h, RecordColor(sp));
  } else if (tex >= 0) {
    if (const auto image = GetImage(img(), tex)) {
      // The 0.001 keeps a source size that float arithmetic left just below a whole number from
      // losing a pixel on conversion.
      g.DrawScaledImage(image, x, y, w, h, sys::ToInt(su), sys::ToInt(sv), sys::ToInt(sw + 0.001f),
                        sys::ToInt(sh + 0.001f));
    }
  }
}

void Seb::DrawRepeatLayer(Graphics& g, float x, float y, int32_t width, int32_t height, int32_t frame, int32_t layer) {
  const LocalOrigin origin(g, x, y);
  const IntArray sp = GetSprite(frame, layer);
  if (sp.IsNull()) return;
  // A size of -1 stands for the record's own size, so a side piece can be repeated in one
  // direction only.
  if (width == -1) width = sp[SP_W];
  if (height == -1) height = sp[SP_H];
  const int32_t pw = sp[SP_W], ph = sp[SP_H];
  // A piece of no size would tile forever.
  if (pw <= 0 || ph <= 0) return;
  const auto rx = static_cast<float>(sp[SP_TRANS_X]), ry = static_cast<float>(sp[SP_TRANS_Y]);
  for (int32_t top = 0; top < height;) {
    // The last row and column are cut, not squeezed, because source and target have the same size:
    // width 25 with a piece of 10 gives columns of 10, 10 and 5. A target of zero or less draws
    // nothing.
    const int32_t rowH = std::min(ph, height - top);
    for (int32_t left = 0; left < width;) {
      const int32_t colW = std::min(pw, width - left);
      drawCell(g, sp, x + static_cast<float>(left) + rx, y + static_cast<float>(top) + ry, static_cast<float>(colW),
               static_cast<float>(rowH), static_cast<float>(sp[SP_U]), static_cast<float>(sp[SP_V]),
               static_cast<float>(colW), static_cast<float>(rowH));
      left += colW;
    }
    top += rowH;
  }
}

void Seb::DrawRectLayer(Graphics& g, float x, float y, float width, float height, int32_t frame, int32_t layer,
                        WrapModes horizontalWrap, WrapModes verticalWrap) {
  const LocalOrigin origin(g, x, y);
  const Rect r = GetBRect(frame, layer);
  // Ratio reads the size as a percentage of the layer's box: 150 on a box 40 wide gives 60.
  // Negative sizes are left out so that -1 still reaches the substitution below.
  if (width >= 0 && horizontalWrap == WrapModes::Ratio) width = static_cast<float>(r.Width) * width / 100;
  if (height >= 0 && verticalWrap == WrapModes::Ratio) height = static_cast<float>(r.Height) * height / 100;
  const IntArray sp = GetSprite(frame, layer);
  if (sp.IsNull()) return;
  if (width == -1) width = static_cast<float>(r.Width);
  if (height == -1) height = static_cast<float>(r.Height);
  const auto pw = static_cast<float>(sp[SP_W]), ph = static_cast<float>(sp[SP_H]);
  // A piece of no size would repeat forever.
  if (!(pw > 0) || !(ph > 0)) return;
  const bool clampX = horizontalWrap == WrapModes::Clamp, clampY = verticalWrap == WrapModes::Clamp;
  const auto u = static_cast<float>(sp[SP_U]), v = static_cast<float>(sp[SP_V]);
  const float ox = x + static_cast<float>(sp[SP_TRANS_X]), oy = y + static_cast<float>(sp[SP_TRANS_Y]);
  float top = 0;
  while (height - top > 0) {
    const float leftH = height - top;
    // Scale takes the whole piece even for a smaller target; the other modes take no more source
    // than there is room for.
    const float srcH = verticalWrap == WrapModes::Scale ? ph : std::min(ph, leftH);
    // Repeat and Clamp advance by one piece at a time. Scale and Ratio fill all the remaining
    // space at once, so their loop ends after one pass.
    const float rowH = verticalWrap == WrapModes::Repeat || clampY ? std::min(ph, leftH) : leftH;
    float left = 0;
    while (width - left > 0) {
      const float leftW = width - left;
      const float srcW = horizontalWrap == WrapModes::Scale ? pw : std::min(pw, leftW);
      const float colW = horizontalWrap == WrapModes::Repeat || clampX ? std::min(pw, leftW) : leftW;
      drawCell(g, sp, ox + left, oy + top, colW, rowH, u, v, srcW, srcH);
      if (clampX && left == 0 && width > colW) {
        // The strip to the right from the piece's last column.
        drawCell(g, sp, ox + colW, oy + top, width - colW, rowH, u + std::trunc(colW) - 1, v, 1, srcH);
      }
      if (clampY && rowH < height) {
        // The strip below from the piece's last row.
        drawCell(g, sp, ox + left, oy + top + rowH, colW, height - rowH, u, v + std::trunc(rowH) - 1, srcW, 1);
      }
      left += colW;
      // Clamp places the piece once per axis; the strips have already covered what lies beyond it.
      if (clampX) break;
    }
    top += rowH;
    if (clampY) break;
  }
  // Neither strip reaches the area right of and below the piece. For a 16 by 16 piece in 40 by 30,
  // the strips are 24 by 16 and 16 by 14, and this fills the last 24 by 14 from the corner pixel
  // at u + 15, v + 15.
  if (clampX && clampY && width > pw && height > ph) {
    drawCell(g, sp, ox + pw, oy + ph, width - pw, height - ph, u + pw - 1, v + ph - 1, 1, 1);
  }
}

void Seb::DrawRatio(Graphics& g, float x, float y, int32_t widthRatio, int32_t heightRatio, int32_t frame) {
  // Each layer is sized from its own record, and the layer offsets are not scaled.
  for (int32_t l = 0; l < GetLayersNum(); ++l) DrawRatioLayer(g, x, y, widthRatio, heightRatio, frame, l);
}

void Seb::DrawRatioLayer(Graphics& g, float x, float y, int32_t widthRatio, int32_t heightRatio, int32_t frame,
                         int32_t layer) {
  if (widthRatio <= 0 || heightRatio <= 0) return;
  const IntArray sp = GetSprite(frame, layer);
  if (sp.IsNull()) return;
  const int32_t pw = sp[SP_W], ph = sp[SP_H];
  if (pw <= 0 || ph <= 0) return;
  // The ratio changes the area covered, not the size of the pixels: a piece 20 wide at 150 percent
  // covers 30, drawn as one full tile and one of 10. Below 100 the piece is cut.
  const int32_t width = sys::ToInt(static_cast<float>(pw) * static_cast<float>(widthRatio) / 100);
  const int32_t height = sys::ToInt(static_cast<float>(ph) * static_cast<float>(heightRatio) / 100);
  const auto rx = static_cast<float>(sp[SP_TRANS_X]), ry = static_cast<float>(sp[SP_TRANS_Y]);
  const bool local = g.CheckLocalMatrix();
  // As in Draw, the offset goes either into the matrix or into x and y, never both.
  if (local) {
    g.PushMatrix(Matrix::TranslateTemporary(rx, ry));
  } else {
    x += rx;
    y += ry;
  }
  const auto pop = sys::ScopeGuard([&g, local] {
    if (local) g.PopMatrix();
  });
  for (int32_t top = 0; top < height;) {
    const int32_t rowH = std::min(ph, height - top);
    for (int32_t left = 0; left < width;) {
      const int32_t colW = std::min(pw, width - left);
      drawCell(g, sp, x + static_cast<float>(left), y + static_cast<float>(top), static_cast<float>(colW),
               static_cast<float>(rowH), static_cast<float>(sp[SP_U]), static_cast<float>(sp[SP_V]),
               static_cast<float>(colW), static_cast<float>(rowH));
      left += colW;
    }
    top += rowH;
  }
}

// ---- Bars ----

void Seb::DrawHorizontalLayer(Graphics& g, float x, float y, int32_t width, int32_t frame, int32_t headLayer) {
  const LocalOrigin origin(g, x, y);
  // Three consecutive layers form the bar: head, repeated middle and tail.
  const Rect a = GetBRect(frame, headLayer), b = GetBRect(frame, headLayer + 1), c = GetBRect(frame, headLayer + 2);
  const auto fx = [](int32_t v) { return static_cast<float>(v); };
  // A head that starts left of the origin lies outside the measured bar, so width is the length of
  // the middle alone. Otherwise width includes both ends.
  if (a.X < 0) {
    DrawRepeatLayer(g, x + fx(a.X + a.Width), y - fx(b.Y), width, b.Height, frame, headLayer + 1);
    Draw(g, x, y - fx(a.Y), frame, headLayer);
    Draw(g, x + fx(width - c.X), y - fx(c.Y), frame, headLayer + 2);
  } else {
    // The bar cannot be shorter than its ends: with ends of 10 each, width 15 is raised to 20 and
    // the middle drops out, while width 50 leaves 30 for it.
    width = std::max(width, a.Width + c.Width);
    const int32_t middle = width - a.Width - c.Width;
    // The layer's own offset is subtracted because DrawRepeatLayer adds it again. The middle is
    // drawn before the ends, so they cover its edges.
    if (middle > 0) DrawRepeatLayer(g, x + fx(a.Width - b.X), y - fx(b.Y), middle, b.Height, frame, headLayer + 1);
    Draw(g, x - fx(a.X), y - fx(a.Y), frame, headLayer);
    Draw(g, x + fx(width - c.X - c.Width), y - fx(c.Y), frame, headLayer + 2);
  }
}

void Seb::DrawHorizontal(Graphics& g, float x, float y, int32_t width, int32_t head) {
  const LocalOrigin origin(g, x, y);
  // Here the parts are three consecutive frames rather than layers of one frame.
  const Rect a = GetBRect(head), c = GetBRect(head + 2);
  const auto fx = [](int32_t v) { return static_cast<float>(v); };
  if (a.X < 0) {
    // Width is the distance between the origins of head and tail, and the middle fills the gap
    // between their facing edges. With a.X -8, a.Width 12, c.X -4 and width 100, it runs from 4 to
    // 96, a length of 92.
    const int32_t length = c.X + width - (a.X + a.Width);
    if (length > 0) DrawRepeatLayer(g, x + fx(a.X + a.Width), y, length, -1, head + 1, 0);
    Draw(g, x, y, head, -1);
    Draw(g, x + fx(width), y, head + 2, -1);
  } else {
    const int32_t length = width - a.Width - c.Width;
    // The ends are drawn in full even when width is too small for both; only the middle is left
    // out then.
    if (length > 0) DrawRepeatLayer(g, x + fx(a.Width), y, length, -1, head + 1, 0);
    Draw(g, x, y, head, -1);
    Draw(g, x + fx(width - c.Width), y, head + 2, -1);
  }
}

void Seb::DrawVertical(Graphics& g, float x, float y, int32_t height, int32_t head) {
  const LocalOrigin origin(g, x, y);
  const Rect a = GetBRect(head), c = GetBRect(head + 2);
  const auto fx = [](int32_t v) { return static_cast<float>(v); };
  if (a.Y < 0) {
    // The same gap as in DrawHorizontal, measured downwards from the bottom of the head to the top
    // of the tail.
    const int32_t length = c.Y + height - (a.Y + a.Height);
    if (length > 0) DrawRepeatLayer(g, x, y + fx(a.Y + a.Height), -1, length, head + 1, 0);
    Draw(g, x, y, head, -1);
    Draw(g, x, y + fx(height), head + 2, -1);
  } else {
    // A height below both ends together is raised to their sum: ends of 8 each turn 10 into 16,
    // with no middle.
    height = std::max(height, a.Height + c.Height);
    const int32_t length = height - a.Height - c.Height;
    if (length > 0) DrawRepeatLayer(g, x, y + fx(a.Height), -1, length, head + 1, 0);
    Draw(g, x, y, head, -1);
    Draw(g, x, y + fx(height - c.Height), head + 2, -1);
  }
}

void Seb::DrawVerticalLayer(Graphics& g, float x, float y, int32_t height, int32_t frame, int32_t headLayer) {
  const LocalOrigin origin(g, x, y);
  const Rect a = GetBRect(frame, headLayer), b = GetBRect(frame, headLayer + 1), c = GetBRect(frame, headLayer + 2);
  const auto fx = [](int32_t v) { return static_cast<float>(v); };
  // A head starting above the origin makes height the length of the middle alone, as width is in
  // DrawHorizontalLayer.
  if (a.Y < 0) {
    DrawRepeatLayer(g, x - fx(b.X), y + fx(a.Y + a.Height), b.Width, height, frame, headLayer + 1);
    Draw(g, x - fx(a.X), y, frame, headLayer);
    Draw(g, x - fx(c.X), y + fx(height - c.Y), frame, headLayer + 2);
  } else {
    height = std::max(height, a.Height + c.Height);
    const int32_t middle = height - a.Height - c.Height;
    if (middle > 0) DrawRepeatLayer(g, x, y + fx(a.Height - b.Y), b.Width, middle, frame, headLayer + 1);
    // Removing the part's own Y puts its top edge on y, whatever offset its record carries.
    Draw(g, x, y - fx(a.Y), frame, headLayer);
    Draw(g, x, y + fx(height - c.Y - c.Height), frame, headLayer + 2);
  }
}

void Seb::DrawRect(Graphics& g, float x, float y, int32_t width, int32_t height, int32_t head) {
  const LocalOrigin origin(g, x, y);
  // Nine consecutive frames form the box row by row: head to head + 2 the top, then left side,
  // centre and right side, then head + 6 to head + 8 the bottom.
  const Rect tl = GetBRect(head), tr = GetBRect(head + 2), bl = GetBRect(head + 6);
  const auto fx = [](int32_t v) { return static_cast<float>(v); };
  const IntArray centre = GetSprite(head + 4, 0);
  // A missing or empty centre leaves only the border, and what lies behind shows through.
  const bool hollow = centre.IsNull() || centre[SP_TEX_ID] == TEXID_NONE;
  if (tl.X < 0) {
    // Corners that reach outside make width and height the distances between corner origins. The
    // sides fill the gap: tl.Y -8, tl.Height 12, bl.Y -4 and height 100 give 92.
    const int32_t h2 = bl.Y + height - (tl.Y + tl.Height);
    if (h2 > 0) {
      DrawRepeatLayer(g, x, y + fx(tl.Y + tl.Height), -1, h2, head + 3, 0);
      if (!hollow) DrawRepeatLayer(g, x, y, width, height, head + 4, 0);
      DrawRepeatLayer(g, x + fx(width), y + fx(tr.Y + tr.Height), -1, h2, head + 5, 0);
    }
    // The top and bottom bars come last so that their corners cover the ends of the sides and the
    // centre.
    DrawHorizontal(g, x, y, width, head);
    DrawHorizontal(g, x, y + fx(height), width, head + 6);
    return;
  }
  // Raised to fit the corners, since smaller sizes would make the top and bottom bars overlap.
  width = std::max(width, tl.Width + tr.Width);
  height = std::max(height, bl.Height + tl.Height);
  const int32_t h3 = height - bl.Height - tl.Height;
  if (width > tl.Width + tr.Width && h3 > 0) {
    DrawRepeatLayer(g, x, y + fx(tl.Height), -1, h3, head + 3, 0);
    if (!hollow) DrawRepeatLayer(g, x + fx(tl.Width), y + fx(tl.Height), width - tl.Width - tr.Width, h3, head + 4, 0);
    DrawRepeatLayer(g, x + fx(width - tr.Width), y + fx(tr.Height), -1, h3, head + 5, 0);
  }
  DrawHorizontal(g, x, y, width, head);
  DrawHorizontal(g, x, y + fx(height - bl.Height), width, head + 6);
}

void Seb::DrawRectLayer(Graphics& g, float x, float y, int32_t width, int32_t height, int32_t frame,
                        int32_t headLayer) {
  const LocalOrigin origin(g, x, y);
  // The same nine parts as in DrawRect, taken from consecutive layers of one frame.
  const Rect tl = GetBRect(frame, headLayer), tr = GetBRect(frame, headLayer + 2);
  const Rect r = GetBRect(frame, headLayer + 5), bl = GetBRect(frame, headLayer + 6);
  const auto fx = [](int32_t v) { return static_cast<float>(v); };
  const IntArray centre = GetSprite(frame, headLayer + 4);
  const bool hollow = centre.IsNull() || centre[SP_TEX_ID] == TEXID_NONE;
  if (tl.X < 0) {
    if (height > 0) {
      DrawRepeatLayer(g, x, y + fx(tl.Y + tl.Height), -1, height, frame, headLayer + 3);
      if (!hollow) DrawRepeatLayer(g, x, y, width, height, frame, headLayer + 4);
      DrawRepeatLayer(g, x + fx(width - tr.X), y + fx(tr.Y + tr.Height), -1, height, frame, headLayer + 5);
    }
    DrawHorizontalLayer(g, x, y + fx(tl.Y), width, frame, headLayer);
    DrawHorizontalLayer(g, x, y + fx(height), width, frame, headLayer + 6);
    return;
  }
  width = std::max(width, tl.Width + tr.Width);
  height = std::max(height, bl.Height + tl.Height);
  const int32_t h = height - bl.Height - tl.Height;
  if (width > tl.Width + tr.Width && h > 0) {
    // The left side and the centre are drawn at the plain origin because their records' own
    // offsets already place them within the frame.
    DrawRepeatLayer(g, x, y, -1, h, frame, headLayer + 3);
    if (!hollow) DrawRepeatLayer(g, x, y, width - tl.Width - tr.Width, h, frame, headLayer + 4);
    // The right side has to follow the width, so its own X is cancelled first: width 100, r.X 54
    // and a corner of 10 shift it by 36, and it lands on 90.
    DrawRepeatLayer(g, x + fx(width - r.X - tr.Width), y, -1, h, frame, headLayer + 5);
  }
  DrawHorizontalLayer(g, x, y, width, frame, headLayer);
  DrawHorizontalLayer(g, x, y + fx(height - bl.Height), width, frame, headLayer + 6);
}

// ---- Automatic animation ----

bool Seb::PushThisFrameRender() {
  // Only the first draw in a frame registers the object, so it advances one step however often it
  // is drawn.
  if (!AutoAnimation.load() || isThisFrameRedner_) return false;
  const int32_t now = IApplication::TotalFrames();
  // A gap of more than one frame restarts the animation: last drawn at 10 and now 12 begins at 0,
  // while 11 and 12 carries on.
  if (now - lastRenderFrame_ > 1) currentFrame_ = 0;
  // The vector keeps its length between frames and the count marks the used part, so slots are
  // reused before it grows.
  if (thisFrameRenderSebCount_ < thisFrameRenderSebs_.size()) {
    thisFrameRenderSebs_[thisFrameRenderSebCount_] = this;
  } else {
    thisFrameRenderSebs_.push_back(this);
  }
  ++thisFrameRenderSebCount_;
  isThisFrameRedner_ = true;
  lastRenderFrame_ = now;
  return true;
}

// Has to run before ResetThisFrameRender, which empties the list this loop walks. An object
// without frames is skipped, as the modulo would divide by zero.
void Seb::ThisFrameRenderAnimation() {
  for (size_t i = 0; i < thisFrameRenderSebCount_; ++i) {
    Seb* s = thisFrameRenderSebs_[i];
    if (s != nullptr && s->maxFrame_ > 0) s->currentFrame_ = (s->currentFrame_ + 1) % s->maxFrame_;
  }
}

void Seb::ResetThisFrameRender() {
  for (size_t i = 0; i < thisFrameRenderSebCount_; ++i) {
    if (Seb* s = thisFrameRenderSebs_[i]) s->isThisFrameRedner_ = false;
    // The list does not own its objects, so no pointer is kept past the frame.
    thisFrameRenderSebs_[i] = nullptr;
  }
  thisFrameRenderSebCount_ = 0;
}

}  // namespace orvel
