/*
 * Draws speech balloons: a nine-slice frame above an anchor point, a small tail, shadowed text,
 * and side spaces filled by icons or a callback. Draw sends a GUI context straight to
 * drawImmediate and queues a task on the render image for any other. drawImmediate picks the font
 * size, places the box within the borders, cuts it clear of the masks or gives up, and then draws
 * frame, shadow, text and side spaces in that order. MakeTemplate prerenders frames in several
 * widths, and templateFor picks one for drawImmediate to stretch in place of the slices.
 */
#include "framework/graphics/Balloon.h"

#include <algorithm>

#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Matrix.h"
#include "framework/graphics/TextLayout.h"
#include "framework/graphics/Offscreen.h"
#include "framework/io/resource/Orvellib.h"
#include "framework/io/resource/Seb.h"
#include "framework/io/resource/Sprite.h"
#include "framework/lang/Language.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/math/OrvelMath.h"

namespace orvel {
namespace {

String translate(const String& text) { return Language::LT(text.IsNull() ? String(u"") : text, String()); }

// The frame's bounding width and height; 0 without an animation.
std::array<int32_t, 2> frameSize(Seb* seb, int32_t frame) {
  if (seb == nullptr || frame >= seb->GetMaxFrame()) return {0, 0};
  const auto r = seb->GetBoundingRect(frame);
  return {r[2], r[3]};
}

// One tile of a slice: a shape in its colour, or the top-left w x h of its
// picture drawn unscaled through image drawing, mirrored as its record says.
void drawRecord(Graphics& g, const Seb& seb, const Sprite& s, float x, float y, float w, float h) {
  if (s.IsEmpty()) return;
  if (s.TexId() >= 0) {
    if (const auto image = seb.GetImage(s.TexId())) {
      const int32_t flip = (s.ReverseU() != 0 ? Graphics::FLIP_HORIZONTAL : 0) +
                           (s.ReverseV() != 0 ? Graphics::FLIP_VERTICAL : 0);
      if (flip != 0) g.SetFlipMode(flip);
      // The flip mode belongs to the graphics context and would mirror later images if it stayed
      // set.
      const auto resetFlip = sys::ScopeGuard([&g, flip] {
        if (flip != 0) g.SetFlipMode(Graphics::FLIP_NONE);
      });
      g.DrawImage(image, x + static_cast<float>(s.X()), y + static_cast<float>(s.Y()), s.U(), s.V(),
                  static_cast<int32_t>(w), static_cast<int32_t>(h));
    }
  } else if (s.TexId() == Seb::TEXID_FRECT) {
    g.FillRect(x + static_cast<float>(s.X()), y + static_cast<float>(s.Y()), w, h, s.Color());
  } else if (s.TexId() == Seb::TEXID_RECT) {
    g.DrawRect(x + static_cast<float>(s.X()), y + static_cast<float>(s.Y()), w - 1, h - 1, s.Color());
  }
}

// The nine slices of `seb` in the box, the tail (frame 9) at tailX when it
// fits between the corners' 4-pixel margins.
void drawSlices(Graphics& g, Seb& seb, float left, float top, int32_t width, int32_t height, float tailX, bool tail) {
  // Frames 0 to 8 form a 3 x 3 grid read row by row. The corner frames 0, 2 and 6 fix the edge
  // sizes: if 0 and 2 are 4 wide, a box 40 wide leaves fw = 32 for the middle column.
  const int32_t L = frameSize(&seb, 0)[0], R = frameSize(&seb, 2)[0];
  const int32_t T = frameSize(&seb, 0)[1], B = frameSize(&seb, 6)[1];
  const float right = left + static_cast<float>(width), bottom = top + static_cast<float>(height);
  const auto fw = static_cast<float>(width - L - R), fh = static_cast<float>(height - T - B);
  Balloon::DrawFrame(g, seb, 0, left, top);
  // -1 keeps the tile's own size on that axis, so an edge slice repeats in one direction only.
  Balloon::DrawRepeat(g, left + static_cast<float>(L), top, fw, -1, &seb, 1);
  Balloon::DrawFrame(g, seb, 2, right - static_cast<float>(R), top);
  Balloon::DrawRepeat(g, left, top + static_cast<float>(T), -1, fh, &seb, 3);
  Balloon::DrawRepeat(g, left + static_cast<float>(L), top + static_cast<float>(T), fw, fh, &seb, 4);
  Balloon::DrawRepeat(g, right - static_cast<float>(R), top + static_cast<float>(T), -1, fh, &seb, 5);
  Balloon::DrawFrame(g, seb, 6, left, bottom - static_cast<float>(B));
  Balloon::DrawRepeat(g, left + static_cast<float>(L), bottom - static_cast<float>(B), fw, -1, &seb, 7);
  Balloon::DrawFrame(g, seb, 8, right - static_cast<float>(R), bottom - static_cast<float>(B));
  if (!tail) return;
  const float ty = bottom - 4;
  const auto tailSize = frameSize(&seb, 9);
  if (!(tailX < left + 4 || tailX + static_cast<float>(tailSize[0]) > right - 4)) {
    Balloon::DrawFrame(g, seb, 9, tailX, ty);
  }
}

}  // namespace

Balloon::Balloon(const String& text, int32_t color) { Init(text, color); }

Balloon::Balloon(const Balloon& balloon) : sys::Object() { Init(balloon); }

void Balloon::Init(const String& text, int32_t color) {
  text_ = translate(text);
  TextColor = color;
  isShadow_ = true;
  shadowColor_ = COLOR_SHADOW;
  Scale = 1;
  scale2_ = 1;
  isTail_ = true;
  leftSpace_ = rightSpace_ = topSpace_ = bottomSpace_ = 0;
  leftSpaceSeb_ = rightSpaceSeb_ = nullptr;
  render_ = nullptr;
  render2_ = nullptr;
  isClip_ = false;
  Seb = Orvellib::GetSeb(Orvellib::BALLOON);
  FontSize = 9;
  Frame = 0;
  maskList_.clear();
}

void Balloon::Init(const Balloon& from) {
  text_ = from.text_;
  TextColor = from.TextColor;
  shadowColor_ = from.shadowColor_;
  isShadow_ = from.isShadow_;
  Scale = from.Scale;
  scale2_ = from.scale2_;
  isTail_ = from.isTail_;
  leftSpace_ = from.leftSpace_;
  rightSpace_ = from.rightSpace_;
  topSpace_ = from.topSpace_;
  bottomSpace_ = from.bottomSpace_;
  leftSpaceSeb_ = from.leftSpaceSeb_;
  rightSpaceSeb_ = from.rightSpaceSeb_;
  leftSpaceSebFrame_ = from.leftSpaceSebFrame_;
  rightSpaceSebFrame_ = from.rightSpaceSebFrame_;
  render_ = from.render_;
  render2_ = from.render2_;
  isClip_ = from.isClip_;
  clip_ = from.clip_;
  Seb = from.Seb;
  FontSize = from.FontSize;
  WidthMax = from.WidthMax;
  Frame = from.Frame;
  maskList_ = from.maskList_;
}

void Balloon::SetText(const String& text) { text_ = translate(text); }

// The other overloads build on this one. It clears the second callback and both icons, so they
// call it first and set their own members afterwards.
void Balloon::SetSpace(int32_t left, int32_t right, int32_t top, int32_t bottom, BalloonRender render) {
  leftSpace_ = left;
  rightSpace_ = right;
  topSpace_ = top;
  bottomSpace_ = bottom;
  render_ = std::move(render);
  render2_ = nullptr;
  leftSpaceSeb_ = rightSpaceSeb_ = nullptr;
}

void Balloon::SetSpace(int32_t left, int32_t right, int32_t top, int32_t bottom, BalloonRender2 render) {
  SetSpace(left, right, top, bottom, BalloonRender());
  render2_ = std::move(render);
}

void Balloon::SetSpace(std::shared_ptr<orvel::Seb> leftSeb, int32_t leftFrame, std::shared_ptr<orvel::Seb> rightSeb,
                       int32_t rightFrame, int32_t top, int32_t bottom, BalloonRender render) {
  // One unit is added as a gap between icon and text: an icon 12 wide reserves 13. The sizes are
  // read before the pointers are moved away below.
  const int32_t lw = leftSeb ? frameSize(leftSeb.get(), leftFrame)[0] + 1 : 0;
  const int32_t rw = rightSeb ? frameSize(rightSeb.get(), rightFrame)[0] + 1 : 0;
  SetSpace(lw, rw, top, bottom, std::move(render));
  leftSpaceSeb_ = std::move(leftSeb);
  rightSpaceSeb_ = std::move(rightSeb);
  leftSpaceSebFrame_ = leftFrame;
  rightSpaceSebFrame_ = rightFrame;
}

void Balloon::SetSpace(std::shared_ptr<orvel::Seb> leftSeb, int32_t leftFrame, std::shared_ptr<orvel::Seb> rightSeb,
                       int32_t rightFrame, int32_t top, int32_t bottom, BalloonRender2 render) {
  // The empty callback leaves render_ unset. render2_ has to be assigned after this call, which
  // clears it.
  SetSpace(std::move(leftSeb), leftFrame, std::move(rightSeb), rightFrame, top, bottom, BalloonRender());
  render2_ = std::move(render);
}

void Balloon::SetClip(float x, float y, float width, float height) {
  clip_.Set(x, y, x + width, y + height);
  isClip_ = true;
}

void Balloon::AddMask(int32_t x, int32_t y, int32_t width, int32_t height) {
  maskList_.emplace_back(x, y, x + width, y + height);
}

// A side given as NaN has no limit; drawImmediate tests each side on its own.
void Balloon::SetBorder(float left, float right, float top, float bottom) {
  borderLeft_ = left;
  borderRight_ = right;
  borderTop_ = top;
  borderBottom_ = bottom;
}

std::array<int32_t, 4> Balloon::frameSizes() const {
  orvel::Seb* seb = Seb.get();
  return {frameSize(seb, 0)[0], frameSize(seb, 2)[0], frameSize(seb, 0)[1], frameSize(seb, 6)[1]};
}

std::array<int32_t, 2> Balloon::GetSize(int32_t tw, int32_t fontSize) const {
  const auto [L, R, T, B] = frameSizes();
  // The middle part gets an even width 3 or 4 below that of the text, so the text reaches a little
  // into the side frames: 50 gives ((50 - 3) / 2) * 2 = 46 and 51 gives 48. Widths up to 4 give 0.
  const int32_t inner = tw < 2 ? 0 : ((tw - 3) / 2) * 2;
  // Fonts from size 10 up add their excess over 9 to the height: size 12 adds 3, size 9 nothing.
  return {inner + L + R + leftSpace_ + rightSpace_,
          topSpace_ + bottomSpace_ + T + B + (fontSize >= 10 ? fontSize - 9 : 0)};
}

void Balloon::Draw(Graphics& g, float x, float y) { Draw(g, x, y, engine::Matrix4x4::Identity()); }

void Balloon::Draw(Graphics& g, float x, float y, const engine::Matrix4x4& matrix) {
  // Stays false when the balloon is queued or a mask hides it; drawImmediate sets it once the box
  // is certain to be drawn.
  lastDrawn_ = false;
  if (g.IsGUI()) {
    drawImmediate(g, x, y, matrix);
    ++Frame;
    return;
  }
  // A batching context queues its balloons on its render target image,
  // whose drawing replays them; without a target nothing is drawn.
  const std::shared_ptr<Image>& target = g.GetRenderImage();
  if (!target) return;
  // A sample box of 60 x 20 is transformed to read the current scale, and the smaller ratio is
  // used: a result of 120 x 30 gives 2 and 1.5, so s is 1.5.
  RectangleF unit;
  g.GetTransRect(0, 0, 60, 20, unit);
  const float s = std::min(unit.Width() / 60, unit.Height() / 20);
  const auto d = static_cast<float>(g.GetOffscreenDensity());
  Image::BalloonRenderTask task(*this, x * d, y * d, g.GetOffscreen());
  task.Balloon->Scale *= s;
  std::array<int32_t, 4> clip = g.GetClip();
  // The image clip replaces the context's clip value by value; NaN marks a value it leaves alone.
  if (const auto imageClip = g.GetImageClip()) {
    for (size_t i = 0; i < clip.size(); ++i) {
      if (!std::isnan((*imageClip)[i])) clip[i] = static_cast<int32_t>((*imageClip)[i]);
    }
  }
  task.Balloon->SetClip(static_cast<float>(clip[0]), static_cast<float>(clip[1]), static_cast<float>(clip[2]),
                        static_cast<float>(clip[3]));
  target->AddBalloonRenderTask(task);
  ++Frame;
}

void Balloon::drawImmediate(Graphics& g, float x, float y, const engine::Matrix4x4& matrix) {
  text_ = translate(text_);
  const float scale = Scale * scale2_;
  g.PushMatrix(Matrix::ScaleTemporary(scale, scale, 0, 0));
  const bool local = g.CheckLocalMatrix();
  float x0 = x, y0 = y;
  g.BeginLocalCoordination(x0, y0);
  int32_t size = FontSize;
  // Tries each size from FontSize down to 6 and settles on 5 when none fits: from 9 that is 9, 8,
  // 7, 6, then 5. A FontSize below 6, or a WidthMax of 0 or less, skips the search.
  if (WidthMax > 0 && FontSize >= 6) {
    Font f;
    f.Copy(*g.GetFont());
    size = 5;
    for (int32_t s = FontSize; s >= 6; --s) {
      f.SetSize(s, true);
      if (static_cast<float>(f.StringWidth(text_)) <= scale * static_cast<float>(WidthMax)) {
        size = s;
        break;
      }
    }
  }
  g.PushFont(size);
  // Set once ClipRect has run. The mask test can return before that, and the guard must not pop a
  // clip this call did not push.
  bool clipped = false;
  const auto restore = sys::ScopeGuard([&] {
    if (clipped) g.PopClip();
    g.PopFont();
    if (local) g.EndLocalCoordination();
    g.PopMatrix();
  });
  lastFontSize_ = size;
  const int32_t tw = g.StringWidth(text_);
  const auto [L, R, T, B] = frameSizes();
  const auto [W, H] = GetSize(tw, size);
  // Has to stay the same formula as in GetSize: W was computed from it, and the text is centred
  // over it.
  const int32_t inner = tw < 2 ? 0 : ((tw - 3) / 2) * 2;
  // A border in the balloon's units.
  auto border = [&](float value, bool horizontal) {
    const engine::Vector3 p = matrix.MultiplyPoint({horizontal ? value : 0, horizontal ? 0 : value, 0});
    const float v = horizontal ? p.x : p.y;
    const float origin = horizontal ? x : y;
    return v / Scale / Scale - origin / Scale / Scale / scale2_;
  };
  float left = x0 - static_cast<float>(W / 2) - 1;
  if (!std::isnan(borderLeft_)) left = std::max(left, border(borderLeft_, true));
  // Applied after the left border, so the right one wins when the balloon is wider than the room:
  // limits of 0 and 50 with W = 60 give left = -10. In the same way the bottom border wins over
  // the top one.
  if (!std::isnan(borderRight_)) left = std::min(left, border(borderRight_, true) - static_cast<float>(W));
  float top = y0 - static_cast<float>(H) - 2;
  if (!std::isnan(borderTop_)) top = std::max(top, border(borderTop_, false));
  if (!std::isnan(borderBottom_)) top = std::min(top, border(borderBottom_, false) - static_cast<float>(H));
  float right = left + static_cast<float>(W);
  float bottom = top + static_cast<float>(H);
  RectangleF rect(left / Scale, top / Scale, right / Scale, (isTail_ ? bottom + 2 : bottom) / Scale);
  // Starts 200 beyond the box on each side, which leaves the balloon uncut until clip_ or a mask
  // narrows it.
  RectangleF clip(rect.left - 200, rect.top - 200, rect.right + 200, rect.bottom + 200);
  auto convert = [&](const RectangleF& r) {
    return RectangleF(border(r.left, true), border(r.top, false), border(r.right, true), border(r.bottom, false));
  };
  if (isClip_) {
    const RectangleF c = convert(clip_);
    clip.Set(std::max(clip.left, c.left), std::max(clip.top, c.top), std::min(clip.right, c.right),
             std::min(clip.bottom, c.bottom));
    // Masks are tested against the visible part alone, so the box is clamped into the clip first;
    // a box fully outside shrinks onto the clip's edge.
    rect.Set(Clamp(rect.left, clip.left, clip.right), Clamp(rect.top, clip.top, clip.bottom),
             Clamp(rect.right, clip.left, clip.right), Clamp(rect.bottom, clip.top, clip.bottom));
  }
  for (const Rectangle& maskRect : maskList_) {
    const RectangleF m = convert(RectangleF(maskRect));
    const bool overlap = OrvelMath::CheckHitRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                                                 m.left, m.top, m.right - m.left, m.bottom - m.top);
    if (overlap) {
      // Notes which edges of the box lie within the mask's span. Three of the four mean that the
      // mask covers one whole side, which can be cut off; with any other number a straight cut
      // does not help.
      const bool leftIn = rect.left >= m.left && rect.left <= m.right;
      const bool rightIn = rect.right >= m.left && rect.right <= m.right;
      const bool topIn = rect.top >= m.top && rect.top <= m.bottom;
      const bool bottomIn = rect.bottom >= m.top && rect.bottom <= m.bottom;
      const int32_t others = (leftIn ? 1 : 0) + (rightIn ? 1 : 0) + (topIn ? 1 : 0);
      if (!bottomIn && others == 3) {
        clip.top = m.bottom;
      } else if (bottomIn && others == 2) {
        if (!topIn) {
          clip.bottom = m.top;
          rect.bottom = m.top;
        } else if (!leftIn) {
          // For example, a box 0 to 60 by 0 to 20 and a mask 40 to 100 by -10 to 50: only the left
          // edge is outside, so the part from 40 on is cut away.
          clip.right = m.left;
          rect.right = m.left;
        } else {
          clip.left = m.right;
          rect.left = m.right;
        }
      } else {
        return;  // the balloon cannot be kept out of this mask by clipping
      }
    } else {
      const bool toLeft = m.right < rect.left, toRight = m.left > rect.right;
      const bool above = m.bottom < rect.top, below = m.top > rect.bottom;
      const int32_t directions = (toLeft ? 1 : 0) + (toRight ? 1 : 0) + (above ? 1 : 0) + (below ? 1 : 0);
      // A mask straight to one side limits the clip there, so that nothing drawn beyond the box
      // covers it. A mask lying diagonally, such as left and above, counts two directions and
      // changes nothing. The comparisons let the clip shrink but not grow.
      if (directions == 1) {
        if (toLeft && m.right > clip.left) clip.left = m.right;
        if (above && m.bottom > clip.top) clip.top = m.bottom;
        if (below && m.top < clip.bottom) clip.bottom = m.top;
        if (toRight && m.left < clip.right) clip.right = m.left;
      }
    }
  }
  g.ClipRect(clip.left * Scale, clip.top * Scale, (clip.right - clip.left) * Scale, (clip.bottom - clip.top) * Scale,
             true);
  clipped = true;
  lastRect_.Set(left - x0, top - y0, right - x0, bottom - y0);
  lastDrawn_ = true;
  const int32_t previous = g.GetColor();
  const auto colour = sys::ScopeGuard([&] { g.SetColor(previous); });
  if (Seb) {
    const Rect* stretched = templateFor(W, H);
    if (stretched != nullptr) {
      g.DrawScaledImage(balloonTemplateImage_, left, top, static_cast<float>(W), static_cast<float>(stretched->Height),
                        stretched->X, stretched->Y, stretched->Width, stretched->Height);
    } else {
      drawSlices(g, *Seb, left, top, W, H, x0 - 5, isTail_);
    }
  }
  float m = top + 4 + static_cast<float>(topSpace_);
  if (size < 10) m += static_cast<float>((9 - size) / 2);
  // Half of what the text exceeds the middle part by goes to the left: with tw = 50 and inner = 46
  // the text starts 2 further left.
  const float textLeft = left + static_cast<float>(L + leftSpace_) - static_cast<float>((tw - inner) / 2);
  const bool tagged = text_.IndexOf(u'<') >= 0;
  auto drawText = [&](const String& text, float ty) {
    if (tagged) {
      g.DrawString2(text, textLeft, ty);
    } else {
      g.DrawString(text, textLeft, ty);
    }
  };
  if (isShadow_) {
    // Pictographs are hidden and colour tags removed so that the shadow keeps to its one colour.
    // The guard ends with this block, so the real text is drawn with the earlier pictograph
    // setting.
    const bool pictographs = TextLayout::IsPictographVisible();
    const auto restorePictographs = sys::ScopeGuard([&] { TextLayout::SetPictographVisible(pictographs); });
    TextLayout::SetPictographVisible(false);
    const String plain = TextLayout::RemoveColorTag(text_);
    g.SetColor(shadowColor_);
    drawText(plain, m + 0.5f);
    // Devices that draw slowly get one shadow pass.
    if (!OrvelPlugin::IsWeakDrawDevice()) drawText(plain, m + 0.25f);
  }
  g.SetColor(TextColor);
  drawText(text_, m);
  // The left space begins where the text would begin without it, shifted by the same half excess;
  // the right space mirrors this from the right edge.
  const float ls = left + static_cast<float>(L) - static_cast<float>((tw - inner) / 2);
  const float rs = right - static_cast<float>(R + rightSpace_) + static_cast<float>((tw - inner) / 2);
  const int32_t used = g.GetFont()->GetHeight();
  if (leftSpaceSeb_) {
    const auto r = leftSpaceSeb_->GetBoundingRect(leftSpaceSebFrame_);
    // Subtracting the bounding rectangle's origin puts the icon's visible corner at ls. Half the
    // height difference centres it on the text: a font height of 12 and an icon height of 8 move
    // it down by 2.
    DrawFrame(g, *leftSpaceSeb_, leftSpaceSebFrame_, ls - static_cast<float>(r[0]),
              m - static_cast<float>(r[1]) + static_cast<float>((used - r[3]) / 2));
  }
  if (rightSpaceSeb_) {
    const auto r = rightSpaceSeb_->GetBoundingRect(rightSpaceSebFrame_);
    // The added 1 is the gap reserved in SetSpace, here on the side facing the text.
    DrawFrame(g, *rightSpaceSeb_, rightSpaceSebFrame_, rs - static_cast<float>(r[0]) + 1,
              m - static_cast<float>(r[1]) + static_cast<float>((used - r[3]) / 2));
  }
  if (render_ || render2_) {
    const float st = top + static_cast<float>(T) - 4, sb = bottom - static_cast<float>(B) + 5;
    leftSpaceRect_.Set(ls, st, ls + static_cast<float>(leftSpace_), sb);
    rightSpaceRect_.Set(rs, st, rs + static_cast<float>(rightSpace_), sb);
    if (render2_) {
      render2_(g, m, left, right, Frame);
    } else {
      render_(g, m, left, right);
    }
  }
}

void Balloon::DrawFrame(Graphics& g, orvel::Seb& seb, int32_t frame, float x, float y) {
  if (frame < 0 || frame >= seb.GetMaxFrame()) return;
  // The bank's own frame drawing: its blends and mirrored records included.
  seb.Draw(g, x, y, frame, -1);
}

void Balloon::DrawRepeat(Graphics& g, float x, float y, float width, float height, orvel::Seb* seb, int32_t frame) {
  if (seb == nullptr || frame < 0 || frame >= seb->GetMaxFrame()) return;
  const Array<Sprite>& sprites = seb->Get(frame);
  // Only the frame's first record serves as the tile, so a frame that starts with an empty record
  // draws nothing.
  if (sprites.Length() == 0 || sprites[0].IsEmpty()) return;
  const Sprite& tile = sprites[0];
  const auto tw = static_cast<float>(tile.W()), th = static_cast<float>(tile.H());
  // A tile without width or height would never advance the loops below.
  if (!(tw > 0) || !(th > 0)) return;
  if (width == -1) width = tw;
  if (height == -1) height = th;
  for (float ty = 0; ty < height; ty += th) {
    for (float tx = 0; tx < width; tx += tw) {
      // The last tile in each direction is cut to what remains: a width of 25 with tiles of 10
      // draws 10, 10 and 5.
      drawRecord(g, *seb, tile, x + tx, y + ty, std::min(tw, width - tx), std::min(th, height - ty));
    }
  }
}

// ---- Template ----

const Rect* Balloon::templateFor(int32_t width, int32_t height) const {
  // The templates were drawn with a tail, at one height and from one animation, so a balloon that
  // differs in any of these is left to the slices.
  if (!HasTemplate() || !isTail_ || Seb != balloonTemplateSeb_ || height != balloonTemplateHeight_) return nullptr;
  // A border can push the box off its anchor, while a template has its tail fixed in the middle.
  if (!std::isnan(borderLeft_) || !std::isnan(borderRight_) || !std::isnan(borderTop_) ||
      !std::isnan(borderBottom_)) {
    return nullptr;
  }
  // Narrow balloons stretch badly: below 25 only the exact width serves.
  for (const Rect& r : balloonTemplateList_) {
    // The list is sorted by width, so the first match is the narrowest that is wide enough: 47
    // takes the 50 template, and widths above 110 find none.
    if (width <= 24 ? r.Width == width : r.Width >= width) return &r;
  }
  return nullptr;
}

void Balloon::MakeTemplate() {
  if (balloonTemplateImage_) balloonTemplateImage_->Dispose();
  balloonTemplateImage_.reset();
  balloonTemplateList_.clear();
  balloonTemplateSeb_ = Orvellib::GetSeb(Orvellib::BALLOON);
  if (!balloonTemplateSeb_) return;
  orvel::Seb& seb = *balloonTemplateSeb_;
  const int32_t height = frameSize(&seb, 0)[1] + frameSize(&seb, 6)[1];
  balloonTemplateHeight_ = height;
  // Each row of the image pairs entry i with entry 11 - i, so the widths add up to 110, as 10 and
  // 100 do. A gap of 1 between them makes 111. A row's height + 3 covers the frame, 2 for the tail
  // below it and a gap of 1.
  constexpr std::array<int32_t, 12> kWidths{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110};
  auto image = Image::CreateImage(Image::GetPowerOf2Value(111), Image::GetPowerOf2Value(6 * (height + 3)),
                                  Image::Format::ARGB32, Image::Filter::Point);
  std::vector<Rect> list;
  Offscreen::Render(image, [&](Graphics& g, Offscreen&) {
    for (int32_t i = 0; i < 6; ++i) {
      const int32_t y = i * (height + 3);
      const int32_t first = kWidths[static_cast<size_t>(i)], second = kWidths[static_cast<size_t>(11 - i)];
      if (first != 0) {
        DrawTemplate(g, 0, static_cast<float>(y), static_cast<float>(first), static_cast<float>(height));
        list.emplace_back(0, y, first, height + 2);
      }
      const int32_t x = first != 0 ? first + 1 : 0;
      DrawTemplate(g, static_cast<float>(x), static_cast<float>(y), static_cast<float>(second),
                   static_cast<float>(height));
      list.emplace_back(x, y, second, height + 2);
    }
    return true;
  });
  // templateFor relies on this order. Unsorted, the first entry is 110 wide and would be taken for
  // every width from 25 to 110.
  std::sort(list.begin(), list.end(), [](const Rect& a, const Rect& b) { return a.Width < b.Width; });
  image->SetName(String(u"Balloon"));
  balloonTemplateImage_ = std::move(image);
  balloonTemplateList_ = std::move(list);
}

void Balloon::DrawTemplate(Graphics& g, float x, float y, float width, float height) {
  const std::shared_ptr<orvel::Seb> seb = balloonTemplateSeb_ ? balloonTemplateSeb_ : Orvellib::GetSeb(Orvellib::BALLOON);
  if (!seb) return;
  const int32_t w = sys::ToInt(width);
  // The tail starts 5 left of the middle, as in drawImmediate. At width 10 that is offset 0,
  // inside the 4-pixel margin, so that template gets no tail.
  drawSlices(g, *seb, x, y, w, sys::ToInt(height), x + static_cast<float>(w / 2) - 5, true);
}

bool Balloon::HasTemplate() { return !balloonTemplateList_.empty() && balloonTemplateImage_ != nullptr; }

void Balloon::ResetTemplateForTest() {
  if (balloonTemplateImage_) balloonTemplateImage_->Dispose();
  balloonTemplateImage_.reset();
  balloonTemplateList_.clear();
  balloonTemplateSeb_.reset();
  balloonTemplateHeight_ = 0;
}

}  // namespace orvel
