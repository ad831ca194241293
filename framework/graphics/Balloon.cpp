#include "framework/graphics/Balloon.h"

#include <algorithm>

#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Matrix.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/resource/Seb.h"
#include "framework/io/resource/Sprite.h"
#include "framework/lang/Language.h"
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

// One record of a frame drawn at (x, y): the shape records as shapes.
// One slice record: a shape in its colour, or the top-left w x h of its
// picture drawn unscaled through image drawing.
void drawRecord(Graphics& g, const Seb& seb, const Sprite& s, float x, float y, float w, float h) {
  if (s.IsEmpty()) return;
  if (s.TexId() >= 0) {
    if (const auto image = seb.GetImage(s.TexId())) {
      g.DrawImage(image, x + static_cast<float>(s.X()), y + static_cast<float>(s.Y()), s.U(), s.V(),
                  static_cast<int32_t>(w), static_cast<int32_t>(h));
    }
  } else if (s.TexId() == Seb::TEXID_FRECT) {
    g.FillRect(x + static_cast<float>(s.X()), y + static_cast<float>(s.Y()), w, h, s.Color());
  } else if (s.TexId() == Seb::TEXID_RECT) {
    g.DrawRect(x + static_cast<float>(s.X()), y + static_cast<float>(s.Y()), w - 1, h - 1, s.Color());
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
  const int32_t inner = tw < 2 ? 0 : ((tw - 3) / 2) * 2;
  return {inner + L + R + leftSpace_ + rightSpace_,
          topSpace_ + bottomSpace_ + T + B + (fontSize >= 10 ? fontSize - 9 : 0)};
}

void Balloon::Draw(Graphics& g, float x, float y) { Draw(g, x, y, engine::Matrix4x4::Identity()); }

void Balloon::Draw(Graphics& g, float x, float y, const engine::Matrix4x4& matrix) {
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
  RectangleF unit;
  g.GetTransRect(0, 0, 60, 20, unit);
  const float s = std::min(unit.Width() / 60, unit.Height() / 20);
  const auto d = static_cast<float>(g.GetOffscreenDensity());
  Image::BalloonRenderTask task(*this, x * d, y * d, g.GetOffscreen());
  task.Balloon->Scale *= s;
  std::array<int32_t, 4> clip = g.GetClip();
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
  if (!std::isnan(borderRight_)) left = std::min(left, border(borderRight_, true) - static_cast<float>(W));
  float top = y0 - static_cast<float>(H) - 2;
  if (!std::isnan(borderTop_)) top = std::max(top, border(borderTop_, false));
  if (!std::isnan(borderBottom_)) top = std::min(top, border(borderBottom_, false) - static_cast<float>(H));
  float right = left + static_cast<float>(W);
  float bottom = top + static_cast<float>(H);
  RectangleF rect(left / Scale, top / Scale, right / Scale, (isTail_ ? bottom + 2 : bottom) / Scale);
  RectangleF clip(rect.left - 200, rect.top - 200, rect.right + 200, rect.bottom + 200);
  auto convert = [&](const RectangleF& r) {
    return RectangleF(border(r.left, true), border(r.top, false), border(r.right, true), border(r.bottom, false));
  };
  if (isClip_) {
    const RectangleF c = convert(clip_);
    clip.Set(std::max(clip.left, c.left), std::max(clip.top, c.top), std::min(clip.right, c.right),
             std::min(clip.bottom, c.bottom));
    rect.Set(Clamp(rect.left, clip.left, clip.right), Clamp(rect.top, clip.top, clip.bottom),
             Clamp(rect.right, clip.left, clip.right), Clamp(rect.bottom, clip.top, clip.bottom));
  }
  for (const Rectangle& maskRect : maskList_) {
    const RectangleF m = convert(RectangleF(maskRect));
    const bool overlap = OrvelMath::CheckHitRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                                                 m.left, m.top, m.right - m.left, m.bottom - m.top);
    if (overlap) {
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
  if (Seb) {
    orvel::Seb& seb = *Seb;
    const float l = left, t = top;
    const auto fw = static_cast<float>(W - L - R), fh = static_cast<float>(H - T - B);
    DrawFrame(g, seb, 0, l, t);
    DrawRepeat(g, l + static_cast<float>(L), t, fw, -1, &seb, 1);
    DrawFrame(g, seb, 2, right - static_cast<float>(R), t);
    DrawRepeat(g, l, t + static_cast<float>(T), -1, fh, &seb, 3);
    DrawRepeat(g, l + static_cast<float>(L), t + static_cast<float>(T), fw, fh, &seb, 4);
    DrawRepeat(g, right - static_cast<float>(R), t + static_cast<float>(T), -1, fh, &seb, 5);
    DrawFrame(g, seb, 6, l, bottom - static_cast<float>(B));
    DrawRepeat(g, l + static_cast<float>(L), bottom - static_cast<float>(B), fw, -1, &seb, 7);
    DrawFrame(g, seb, 8, right - static_cast<float>(R), bottom - static_cast<float>(B));
    if (isTail_) {
      const float tx = x0 - 5, ty = bottom - 4;
      const auto tail = frameSize(&seb, 9);
      if (!(tx < left + 4 || tx + static_cast<float>(tail[0]) > right - 4)) DrawFrame(g, seb, 9, tx, ty);
    }
  }
  float m = top + 4 + static_cast<float>(topSpace_);
  if (size < 10) m += static_cast<float>((9 - size) / 2);
  const float textLeft = left + static_cast<float>(L + leftSpace_) - static_cast<float>((tw - inner) / 2);
  const bool tagged = text_.IndexOf(u'<') >= 0;
  auto drawText = [&](const String& text, float ty) {
    if (tagged) {
      g.DrawString2(text, textLeft, ty);
    } else {
      g.DrawString(text, textLeft, ty);
    }
  };
  const int32_t previous = g.GetColor();
  const auto colour = sys::ScopeGuard([&] { g.SetColor(previous); });
  if (isShadow_) {
    const bool pictographs = TextLayout::IsPictographVisible();
    const auto restorePictographs = sys::ScopeGuard([&] { TextLayout::SetPictographVisible(pictographs); });
    TextLayout::SetPictographVisible(false);
    const String plain = TextLayout::RemoveColorTag(text_);
    g.SetColor(shadowColor_);
    drawText(plain, m + 0.5f);
    drawText(plain, m + 0.25f);
  }
  g.SetColor(TextColor);
  drawText(text_, m);
  const float ls = left + static_cast<float>(L) - static_cast<float>((tw - inner) / 2);
  const float rs = right - static_cast<float>(R + rightSpace_) + static_cast<float>((tw - inner) / 2);
  const int32_t used = g.GetFont()->GetHeight();
  if (leftSpaceSeb_) {
    const auto r = leftSpaceSeb_->GetBoundingRect(leftSpaceSebFrame_);
    DrawFrame(g, *leftSpaceSeb_, leftSpaceSebFrame_, ls - static_cast<float>(r[0]),
              m - static_cast<float>(r[1]) + static_cast<float>((used - r[3]) / 2));
  }
  if (rightSpaceSeb_) {
    const auto r = rightSpaceSeb_->GetBoundingRect(rightSpaceSebFrame_);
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
  const Array<Sprite>& sprites = seb.Get(frame);
  for (int32_t i = 0; i < sprites.Length(); ++i) {
    const Sprite& s = sprites[i];
    if (!s.IsEmpty()) drawRecord(g, seb, s, x, y, static_cast<float>(s.W()), static_cast<float>(s.H()));
  }
}

void Balloon::DrawRepeat(Graphics& g, float x, float y, float width, float height, orvel::Seb* seb, int32_t frame) {
  if (seb == nullptr || frame < 0 || frame >= seb->GetMaxFrame()) return;
  const Array<Sprite>& sprites = seb->Get(frame);
  if (sprites.Length() == 0 || sprites[0].IsEmpty()) return;
  const Sprite& tile = sprites[0];
  const auto tw = static_cast<float>(tile.W()), th = static_cast<float>(tile.H());
  if (!(tw > 0) || !(th > 0)) return;
  if (width == -1) width = tw;
  if (height == -1) height = th;
  for (float ty = 0; ty < height; ty += th) {
    for (float tx = 0; tx < width; tx += tw) {
      drawRecord(g, *seb, tile, x + tx, y + ty, std::min(tw, width - tx), std::min(th, height - ty));
    }
  }
}

}  // namespace orvel
