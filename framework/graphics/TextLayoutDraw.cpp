// TextLayout: drawing a laid-out text block by block, the typewriter, and
// the static drawing through the layout cache.

#include <algorithm>
#include <limits>

#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/graphics/Rectangle.h"
#include "framework/graphics/TextFormat.h"
#include "framework/graphics/TextLayout.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Pictograph.h"
#include "framework/io/resource/Seb.h"
#include "framework/io/resource/Sprite.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/StringEx.h"
#include "framework/runtime/lang/JSystem.h"
#include "framework/runtime/util/Profiler.h"

namespace orvel {
namespace {

// Either bit set means the y passed in is not the top edge of the text. The static Draw tests this
// mask before it shifts y for a shrunken font, and before it turns the font scale offset off.
constexpr int32_t kVertical = Graphics::ANCHOR_MIDDLE | Graphics::ANCHOR_BOTTOM;

// Stops at the maximum, because signed overflow is undefined and a negative draw_ would give
// drawPictograph a negative frame index.
int32_t saturatingIncrement(int32_t v) { return v == std::numeric_limits<int32_t>::max() ? v : v + 1; }

// A copy of the font at that percentage of its used size.
Font scaledFont(const Font& font, int32_t percent) {
  Font f;
  f.Copy(font);
  // Integer division rounds down: a 24 high font gives 9 at 40 percent and 18 at 75 percent.
  f.SetSize(font.GetHeight() * percent / 100, false);
  return f;
}

}  // namespace

// ---- Typewriter ----

void TextLayout::Frame() {
  const int64_t now = JSystem::CurrentTimeMillis();
  // Zero means not started. Starting 50 ms in the past lets the first call show something at once:
  // at speed 1000 it reaches 1000, one whole step.
  if (beginTime_ == 0) beginTime_ = now - 50;
  const int64_t appFrame = IApplication::TotalFrames();
  // A further call within the same application frame counts as another 50 ms, so several updates
  // per frame type faster even though the clock has hardly moved.
  if (appFrame == lastAppFrame_) timeOffset_ += 50;
  lastAppFrame_ = appFrame;
  // Positions are thousandths of a step and speed_ is thousandths per 50 ms. At speed 1500, 200 ms
  // after the start give 1500 * 200 / 50 = 6000, six steps. The product is taken in 64 bits, since
  // a long wait would overflow an int.
  const int64_t shown = static_cast<int64_t>(speed_) * (now + timeOffset_ - beginTime_) / 50;
  // The lower bound covers a clock that was set back; the upper bound is the value at which IsEnd
  // turns true.
  pos_ = static_cast<int32_t>(std::clamp<int64_t>(shown, 0, static_cast<int64_t>(length_) * 1000));
  for (auto& b : textBlocks_) {
    // One blink cycle is twice blink_ updates, and drawBlock shows the block while the counter is
    // below blink_. With blink_ 3 the counts 0 to 2 show it and 3 to 5 hide it.
    if (b->blink_ > 0) b->blinkCnt_ = (b->blinkCnt_ + 1) % (2 * b->blink_);
  }
  if (IApplication::commonFramesUpdate.load()) frame_ = saturatingIncrement(frame_);
}

// Clears just the typewriter clock. Blocks, speed and blink counters stay as they are, so no new
// layout is needed.
void TextLayout::Reset() {
  pos_ = 0;
  beginTime_ = 0;
  lastAppFrame_ = 0;
  timeOffset_ = 0;
}

// speed_ keeps the enlarged value, 1000 becoming 1500, so passing GetSpeed() back in enlarges it
// again outside short-word languages.
void TextLayout::SetSpeed(int32_t speed) { speed_ = Language::IsShortWords() ? speed : speed * 3 / 2; }

void TextLayout::Flush() {
  pos_ = length_ * 1000;
  const int64_t now = JSystem::CurrentTimeMillis();
  // Moves the start back by the typing time of the whole text, or the next Frame would compute a
  // smaller position and hide text again. Ten steps at speed 1000 give 10000 / 20 = 500 ms, which
  // Frame turns into 1000 * 500 / 50 = 10000. Speed 0 is split off because it would divide by
  // zero.
  beginTime_ = speed_ == 0 ? 0 : now - (static_cast<int64_t>(length_) * 1000 * 1000 / speed_) / 20;
}

// A text of length 0 is at its end from the start, since 0 >= 0.
bool TextLayout::IsEnd() const { return pos_ == -1 || pos_ >= length_ * 1000; }

// Works from the clock and leaves pos_ alone, so it can be asked between two Frame calls. A
// typewriter not yet started is treated as Frame would start it, 50 ms ago.
int32_t TextLayout::GetNextHeight() const {
  const int64_t now = JSystem::CurrentTimeMillis();
  const int64_t start = beginTime_ == 0 ? now - 50 : beginTime_;
  int64_t k = std::min<int64_t>(static_cast<int64_t>(length_) * 1000, speed_ * (now - start) / 50) / 1000;
  int32_t result = 0;
  for (const auto& b : textBlocks_) {
    if (k <= 0) break;
    if (b->text_.IsEmpty()) continue;
    // Blocks of one line can differ in font size, so the lowest bottom wins, not the last one. The
    // fraction is cut off here, while GetHeight rounds up.
    result = std::max(result, static_cast<int32_t>(b->y_ + static_cast<float>(b->font_->GetHeight())));
    k -= b->text_.Length();
  }
  return result;
}

int32_t TextLayout::StringWidth() {
  // Below 1000 not even one step is complete.
  if (pos_ < 1000 || textBlocks_.empty()) return 0;
  int32_t n = pos_ / 1000;
  float last = 0;
  float contribution = 0;
  const float first = textBlocks_.front()->x_;
  for (const auto& b : textBlocks_) {
    if (n <= 0) break;
    // The result is the right edge of the last reached block measured from the first block's x.
    // With the first block at 10 and the last at 50 showing 24 units, it is 50 + 24 - 10 = 64.
    last = b->x_;
    if (b->isButton_) {
      contribution = 12;
      --n;
    } else if (b->isPictograph_) {
      contribution = b->width_;
      --n;
    } else {
      // A half-typed block counts with its typed characters alone.
      const int32_t take = std::min(n, b->text_.Length());
      Font f;
      f.Copy(*b->font_);
      contribution = static_cast<float>(f.StringWidth(b->text_.Substring(0, take)));
      n -= take;
    }
  }
  return static_cast<int32_t>(last + contribution - first);
}

void TextLayout::SetTextCheckSize(int32_t size) {
  // In other builds textCheckSize_ stays -1, which keeps the red outline in Draw off.
  if (Config::DEBUG.load()) textCheckSize_ = size;
}

// ---- Drawing ----

void TextLayout::Draw(Graphics& g, float dx, float dy, float scrollV) {
  bool pushedScale = false;
  if (g.CheckLocalMatrix() && font_->GetHeight() > 0) {
    RectangleF cell;
    // The transformed font cell shows how far the current matrix stretches text in each direction.
    // If it is wider than tall, x is narrowed to match: a width ratio of 2 and a height ratio of 1
    // push an x scale of 0.5. Text stretched more in height is left alone.
    g.GetTransRect(0, 0, font_->GetWidth(), static_cast<float>(font_->GetHeight()), cell);
    const float hr = (cell.bottom - cell.top) / static_cast<float>(font_->GetHeight());
    const float wr = (cell.right - cell.left) / font_->GetWidth();
    if (wr > 0 && hr / wr < 1) {
      g.PushMatrix(Matrix::ScaleTemporary(hr / wr, 1, 0, 0));
      pushedScale = true;
    }
  }
  // Read before the coordination begins, because the cleanup ends it just when this was true.
  const bool local = g.CheckLocalMatrix();
  g.BeginLocalCoordination(dx, dy);
  // The blocks are already laid out and their fonts already sized, so neither automatic layout nor
  // language scaling may act on the pieces again.
  Graphics::PushAutoTextLayout(false);
  Font::PushLocalizeSetting(false);
  bool clipped = false;
  // Captures by reference, so it sees a clip that is set further down. It also runs if the rebuild
  // throws, which keeps the stacks of g balanced.
  const auto cleanup = sys::ScopeGuard([&] {
    Font::PopLocalizeSetting();
    if (local) g.EndLocalCoordination();
    if (pushedScale) g.PopMatrix();
    Graphics::PopAutoTextLayout();
    if (clipped) g.PopClip();
    // Counted after drawing, so the first draw sees 0. This counter is the clock of animated
    // pictographs.
    draw_ = saturatingIncrement(draw_);
  });
  // Fonts are fitted to the graphics scale, so a new scale needs new blocks. The order matters:
  // the ruby positions are computed from the block positions and from scaleRatio_.
  if (g.GetScale() != scaleRatio_) {
    scaleRatio_ = g.GetScale();
    buildBlocks();
    makeTextRubies();
  }
  // Outside Japanese a bounded box is clipped two units lower than its height.
  const float slack = Language::Japanese() ? 0.0f : (height_ > 0 ? 2.0f : 0.0f);
  if (width_ != -1 && height_ != -1) {
    if (renderRectVisible_) g.DrawRect(dx - 2, dy - 2, width_ + 4, height_ + 4, Graphics::GREEN);
    if (textCheckSize_ != -1 && autoScale_ && !textBlocks_.empty()) {
      const int32_t check = textCheckSize_ == -1 ? font_->GetHeight() : textCheckSize_;
      const int32_t first = textBlocks_.front()->font_->GetHeight();
      // Red marks a text that was really shrunk. With a check size of 20, a font of 24 shrunk to
      // 18 is marked; a font of 18 that was asked for and kept is not.
      if (first < check && first != font_->GetHeight()) {
        g.DrawRect(dx - 2, dy - 2, width_ + 4, height_ + 4, Graphics::RED);
        g.DrawRect(dx - 3, dy - 3, width_ + 6, height_ + 6, Graphics::RED);
      }
    }
  }
  if (overArea_) {
    // Without a box height the clip bounds only the width.
    constexpr float kFar = 1e6f;
    if (height_ == -1) {
      g.ClipRect(dx, dy - kFar, width_, 2 * kFar, true);
    } else {
      // The clip stays at dy while the blocks are drawn at dy - scrollV, so the text scrolls
      // behind a fixed window.
      g.ClipRect(dx, dy, width_, height_ + slack, true);
    }
    clipped = true;
  }
  // Whole steps alone count: position 2500 shows two. Each block takes its share, and the loop
  // ends at the first block not yet reached.
  int32_t n = pos_ / 1000;
  for (auto& b : textBlocks_) {
    if (n <= 0) break;
    n -= drawBlock(g, *b, dx, dy - scrollV, dy, height_, n);
  }
}

// The steps returned depend on the text and n, not on whether anything was drawn. A block that is
// blinked off or scrolled out still uses up its steps, so the typing position of later blocks does
// not jump.
int32_t TextLayout::drawBlock(Graphics& g, TextBlock& block, float x, float y, float boxY, float boxH, int32_t n) {
  float a = block.x_;
  float b = block.y_;
  const bool translated = g.CheckLocalMatrix();
  // With a local matrix the block offset moves into the matrix and a and b become zero; otherwise
  // it is added to the coordinates. Code below that needs the real position must use block.x_ and
  // block.y_.
  if (translated) {
    g.PushMatrix(Matrix::TranslateTemporary(a, b));
    a = 0;
    b = 0;
  }
  // Both flags are process-wide, so the guard turns them on again on every way out, including the
  // early returns below.
  Language::SetInternalTranslateEnable(false);
  Language::SetUnicodeToChanakyaEnable(false);
  const auto restore = sys::ScopeGuard([&] {
    Language::SetInternalTranslateEnable(true);
    Language::SetUnicodeToChanakyaEnable(true);
    if (translated) g.PopMatrix();
  });
  if (block.isPictograph_ || block.isButton_) {
    // An item is one step, drawn or not.
    if (n <= 0) return 0;
    if (block.isPictograph_) drawPictograph(g, block, a + x, b + y, boxY, boxH);
    return 1;
  }
  const int32_t length = block.text_.Length();
  const int32_t consumed = std::min(n, length);
  const bool visible = n > 0 && (block.blink_ < 1 || block.blinkCnt_ < block.blink_);
  const float used = static_cast<float>(block.font_->GetHeight());
  // Skips a block that lies wholly above or below the box; a partly visible one is still drawn.
  // With a box from 0 to 100, a 24 high block at 90 is drawn and one at 101 is not.
  const bool inside = boxH == -1 || !(block.y_ + y > boxY + boxH || block.y_ + y + used < boxY);
  if (!visible || !inside || length == 0) return consumed;
  g.SetColor(block.color_);
  const String shownAll = consumed >= length ? block.text_ : block.text_.Substring(0, consumed);
  // Leading characters cost steps but are cut from the drawn text: a newline followed by "AB"
  // shows "A" after two steps. The minimum covers a block where fewer characters than leading_
  // have been reached.
  const int32_t skip = std::min(block.leading_, shownAll.Length());
  const String shown = shownAll.Substring(skip);
  const float px = a + x, py = b + y;
  auto font = std::make_shared<Font>();
  font->Copy(*block.font_);
  // The outline needs a fully opaque text colour; an alpha of 128 falls through to plain drawing.
  // The unsigned cast matters, as a signed shift of an opaque colour gives -1 instead of 255.
  if (block.isBold_ && (static_cast<uint32_t>(block.color_) >> 24) == 255) {
    g.PushFont(font);
    const auto pop = sys::ScopeGuard([&] { g.PopFont(); });
    g.DrawStringBold(shown, px, py, block.borderColor_);
  } else {
    font->Draw(g, shown, px, py);
  }
  const int32_t ls = lineSpace_;
  if (block.isEmphasis_ && Language::Japanese()) {
    auto dot = std::make_shared<Font>(scaledFont(*block.font_, GetEmphasisFontScale()));
    const int32_t s = dot->GetHeight();
    // A 24 high font has an 18 high dot. With line spacing 20 its top lies 18 above the text; with
    // spacing 0 it lies 17 above, one unit into the line.
    const float dotY = ls != 0 ? py - static_cast<float>(s) - static_cast<float>((ls - s) / 2 - 1)
                               : py - static_cast<float>(s) + 1;
    const int32_t dotWidth = dot->StringWidth(u"・");
    float left = px;
    for (int32_t i = 0; i < shown.Length(); ++i) {
      const int32_t w = font->StringWidth(shown.Substring(i, 1));
      // Centres the dot over its character: widths 24 and 18 give 12 - 9 = 3 units from the
      // character's left edge.
      dot->Draw(g, u"・", left + static_cast<float>(w / 2 - dotWidth / 2), dotY);
      left += static_cast<float>(w);
    }
  } else if (!block.textRubies_.empty()) {
    auto ruby = std::make_shared<Font>(scaledFont(*block.font_, GetRubyFontScale()));
    const int32_t s = ruby->GetHeight();
    // A 24 high font has 9 high ruby. Line spacing 20 gives 5.25, so the reading's top is 14.25
    // above the text; without spacing it is 8.75 above.
    const float f = ls != 0 ? static_cast<float>(ls - s) / 2 - 0.25f : -0.25f;
    const float shownRight = px + static_cast<float>(font->StringWidth(shown));
    for (const auto& r : block.textRubies_) {
      // r.x_ is a centre relative to the box. Going through block.x_ and px gives the right place
      // whether or not the block offset sits in the matrix.
      const float left = r.x_ - block.x_ + px - static_cast<float>(ruby->StringWidth(r.text_) / 2);
      // While the block is still being typed, a reading waits until the shown text has passed its
      // left edge.
      if (consumed < length && !(left < shownRight)) continue;
      ruby->Draw(g, r.text_, left, r.y_ - block.y_ + py - static_cast<float>(s) - f);
    }
  }
  return consumed;
}

void TextLayout::drawPictograph(Graphics& g, const TextBlock& block, float x, float y, float boxY, float boxH) {
  const StringArray& parts = block.pictographParam_;
  const auto entry = parts.Length() > 0 ? GetPictograph(parts[0]) : nullptr;
  // An unknown key or hidden pictographs draw nothing, but drawBlock still counts the step.
  if (!entry || !entry->Seb || !pictographVisible_) return;
  Seb& seb = *entry->Seb;
  const int32_t count = seb.GetMaxFrame();
  // Without frames the remainder below would divide by zero and the clamp range would be reversed.
  if (count <= 0) return;
  // The parts were checked when the text was laid out.
  auto part = [&](int32_t i, int32_t fallback) {
    // A part that is missing or empty takes the registered value, so "key,,8" sets the wait and
    // keeps the entry's frame.
    return parts.Length() > i && !parts[i].IsEmpty() ? JInteger::ParseInt(parts[i]) : fallback;
  };
  int32_t frame = parts.Length() > 1 && !parts[1].IsEmpty() ? (parts[1] == u"∞" ? -1 : JInteger::ParseInt(parts[1]))
                                                            : entry->Frame;
  // The wait is a divisor, so it must be at least 1.
  const int32_t wait = std::max(part(2, entry->Wait), 1);
  const int32_t xOffset = part(3, entry->X);
  const int32_t yOffset = part(4, entry->Y);
  // Frame -1 loops through the pictures: with wait 8 and 4 frames, draw 25 shows frame 3 and draw
  // 32 is back at 0. A fixed frame out of range is moved to the nearest one.
  frame = frame == -1 ? (draw_ / wait) % count : std::clamp(frame, 0, count - 1);
  // Sprites have their own size at font height 12 and grow with the font; a 24 high font doubles
  // sizes and offsets.
  const float l = static_cast<float>(block.font_->GetHeight()) / 12;
  const String code = StringEx::ToLowerCase(Language::GetLanguageCode());
  const bool asian = code.StartsWith(u"ja") || code.StartsWith(u"ko") || code.StartsWith(u"zh");
  const float top = y + l * static_cast<float>(asian ? yOffset : yOffset + 1);
  const auto rect = seb.GetBoundingRect(frame);
  if (boxH != -1 && (top + l * static_cast<float>(rect[1] + rect[3]) < boxY ||
                     top + l * static_cast<float>(rect[1]) > boxY + boxH)) {
    return;
  }
  const bool transform = !entry->Transform.IsIdentity();
  if (transform) g.PushMatrix(entry->Transform);
  const auto pop = sys::ScopeGuard([&] {
    if (transform) g.PopMatrix();
  });
  const Array<Sprite>& sprites = seb.Get(frame);
  for (int32_t i = 0; i < sprites.Length(); ++i) {
    const Sprite& s = sprites[i];
    if (s.IsEmpty() || s.TexId() < 0) continue;
    const auto image = seb.GetImage(s.TexId());
    if (!image) continue;
    // The small addition keeps a product such as 15.9999 from being cut to 15.
    int32_t h = static_cast<int32_t>(l * static_cast<float>(s.H()) + 0.01f);
    int32_t w = static_cast<int32_t>(l * static_cast<float>(s.W()) + 0.01f);
    if (entry->Scale != 100) {
      // The percentage applies to the size and not to the offsets, so a sprite shrinks towards its
      // own top-left corner.
      h = h * entry->Scale / 100;
      w = w * entry->Scale / 100;
    }
    // A record's blend sets the render mode from its colour's alpha; a
    // plain record of a colour-enabled pictograph takes the drawing colour.
    bool renderMode = false, blendMode = false;
    if (const int32_t blend = s.Blend(); blend != 0) {
      int32_t ratio = static_cast<int32_t>(static_cast<uint32_t>(s.Color()) >> 24);
      if (g.GetRenderModeOperator() == Graphics::OP_REPL && g.GetRenderModeSrcRatio() != 255) {
        // Combines the record's alpha with a partial ratio already in force, so the picture fades
        // along with its surroundings: 128 and 128 give 64.
        ratio = std::min(g.GetRenderModeSrcRatio() * ratio / 255, 255);
      }
      renderMode = true;
      switch (blend) {
        case 1: g.PushRenderMode(Graphics::OP_ADD, ratio, 255 - ratio); break;
        case 2: g.PushRenderMode(Graphics::OP_ADD, ratio, 255); break;
        case 3: g.PushRenderMode(Graphics::OP_SUB, ratio, 255); break;
        // Nothing was pushed for an unknown blend value, so the flag is taken back and the guard
        // pops nothing.
        default: renderMode = false; break;
      }
    } else if (entry->EnableColor) {
      g.PushBlendMode(Graphics::BLEND_LIGHT, g.GetColor());
      blendMode = true;
    }
    // Runs at the end of each pass, so one sprite's mode does not reach the next.
    const auto popModes = sys::ScopeGuard([&g, renderMode, blendMode] {
      if (renderMode) g.PopRenderMode();
      if (blendMode) g.PopBlendMode();
    });
    g.DrawScaledImage(image, x + l * static_cast<float>(xOffset) + l * static_cast<float>(s.X()),
                      top + l * static_cast<float>(s.Y()), static_cast<float>(w), static_cast<float>(h), s.U(), s.V(),
                      s.W(), s.H());
  }
}

// ---- Static drawing ----

RectF TextLayout::Draw(const TextFormat* lf, Graphics& g, const String& text, float x, float y, int32_t color,
                       int32_t anchor, bool ruby) {
  return Draw(lf, g, text, x, y, -1, -1, color, Graphics::GetLineSpacing(), anchor, ruby);
}

RectF TextLayout::Draw(const TextFormat* lf, Graphics& g, const String& source, float x, float y, float w, float h,
                       int32_t color, int32_t lineSpace, int32_t anchor, bool ruby) {
  Profiler::Controller sample(u"TextLayout");
  Font font;
  // The font is a copy, so the size changes below do not touch the font of g.
  font.Copy(*g.GetFont());
  if (anchor == 0) anchor = 17;
  if (lf != nullptr && !Language::Japanese()) {
    if (lf->GetFont() != -1) font.SetSize(lf->GetFont(), true);
    x = static_cast<float>(sys::ToInt(lf->GetX(x) + 0.01f));
    y = static_cast<float>(sys::ToInt(lf->GetY(y) + 0.01f));
    anchor = lf->GetAnchor(anchor);
  }
  bool locked = false;
  // A size given by the format takes the place of language scaling. Otherwise the scaled size is
  // set here and the setting stays locked until the drawing is done.
  if (!(lf != nullptr && lf->GetFont() != -1) && font.IsNeedLocalizeScale()) {
    const int32_t old = font.GetHeight();
    font.SetSize(font.GetLocalizeScale(), true);
    Font::LockLocalizeSetting();
    locked = true;
    // Top-anchored text moves down by half the lost height, so it stays centred in its old line:
    // 24 shrunk to 20 moves it by 2.
    if ((anchor & kVertical) == 0) y += static_cast<float>((old - font.GetHeight()) / 2);
  }
  const bool offset = g.IsFontScaleOffsetEnable();
  if ((anchor & kVertical) != 0) g.SetFontScaleOffsetEnable(false);
  const auto cleanup = sys::ScopeGuard([&] {
    if (locked) Font::UnlockLocalizeSetting();
    g.SetFontScaleOffsetEnable(offset);
  });
  // Words are filled in before hashing, so the cache key matches the text that is really laid out.
  const String text = Replace(source.IsNull() ? String(u"") : source, String());
  const auto hash = static_cast<int32_t>(text.Hash());
  // The graphics scale is part of the key. The reference belongs to the cache, so it is not kept
  // beyond this call.
  TextLayout& layout = cached(text, hash, w, h, color, lineSpace, anchor, font.GetSize(), g.GetScale(), ruby);
  if ((anchor & Graphics::ANCHOR_MIDDLE) != 0 && !layout.textBlocks_.empty()) {
    // A layout that chose a smaller font moves down by a quarter of the difference: 24 against 16
    // gives 2.
    y += static_cast<float>(font.GetHeight() - layout.textBlocks_.front()->font_->GetHeight()) * 0.25f;
  }
  layout.Draw(g, x, y, 0);
  if (layout.textBlocks_.empty()) {
    // Equals what the loop below would yield for no blocks, where the width overflows to minus
    // infinity. Callers have to expect this for an empty text.
    return RectF(std::numeric_limits<float>::max(), y, -std::numeric_limits<float>::infinity(), h);
  }
  float left = std::numeric_limits<float>::max();
  float right = -std::numeric_limits<float>::max();
  for (const auto& b : layout.textBlocks_) {
    left = std::min(left, b->x_);
    right = std::max(right, b->x_ + b->width_);
  }
  return RectF(left, y, right - left, h);
}

}  // namespace orvel
