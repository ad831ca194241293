// The widgets the later links of the draw chain share: the got-item report
// window, the comment bar, the table grid, the check box and the text box,
// a data pack's icon, the shine particles of the lottery container, the
// sprite button and the caption fills.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/sys/Random.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/math/Graph.h"
#include "game/base/GameForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/OrvelText.h"
#include "game/core/ResourceBanks.h"
#include "game/model/DataPack.h"
#include "game/menus/SubForm.h"

namespace game {

namespace {

using orvel::Graphics;

// Draws reusable interface pieces straight onto the given Graphics, working in whole pixels that
// become floats only at the call. Pictures come from the banks held by AppData, and form state
// such as the frame counter is reached through self(). In the report window the layout returned by
// DrawWindow has to come first, as picture, title, text and marker are all placed from it. The
// shine effect draws nothing: it rolls a shared generator and appends particles to the form's
// ary2_. The button and caption fills keep their last rectangle in a member, which the next call
// of the same method overwrites.
float W2F(int32_t v) { return static_cast<float>(v); }

constexpr int32_t kRescomCursor = 2;
constexpr int32_t kRescomCommentBar = 212;
constexpr int32_t kRescomTitlePlate = 215;
constexpr int32_t kResFriendGetFigure = 5;
constexpr int32_t kResLotteryContainer = 2;
constexpr int32_t kShineKind = 2;
// Width reserved for each end piece of the comment bar; the repeated middle gets the bar's width
// less two of these.
constexpr int32_t kCapWidth = 12;
// Cells are drawn this high but stacked one pixel closer, so neighbouring rows share a border
// line.
constexpr int32_t kCellHeight = 18;

// A draw of the shine's generator below n; a bound of 0 or less gives 0,
// so that a lid too small for the particle's margin keeps it on its edge.
int32_t ShineDraw(int32_t n) {
  if (n <= 0) return 0;
  // The remainder is taken before abs, which keeps the result within 0 to n - 1 for negative draws
  // too: -37 with n = 10 leaves -7 and gives 7. It also keeps abs away from the lowest int32_t,
  // which has no positive counterpart.
  return std::abs(SubForm::ShineRandom().Next() % n);
}

}  // namespace

// Title and text are optional, and a null pointer leaves that part out. The returned layout lets
// the caller place more inside the same window.
MyFormBase::WindowLayout SubFormDrawing::DrawGetWindow(Graphics& g, const String& caption, const String* title,
                                                       const String* text, bool push) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  GameView& view = GameView::GetInstance();
  // The darkening behind the window is done at high quality alone, and a missing save counts as
  // not high.
  if (app.save_ && app.save_->ints[AppData::SAVEI_QUALITY] == AppData::QUALITY_HIGH) {
    g.SetRenderMode(Graphics::OP_ADD, 48, 207);
    g.SetColor(0, 0, 0);
    // The fill has to cover the view wherever the caller has moved the origin, so the origin is
    // set aside here and put back afterwards.
    const float ox = g.GetOriginFX();
    const float oy = g.GetOriginFY();
    g.SetOrigin(0, 0);
    const auto top = FormManager::GetInstance().GetTopForm();
    // The cast is tried only if the top form is the app's game form, whose area starts at VIEW_X,
    // VIEW_Y. In other cases base stays null and the fill covers the view from 0, 0.
    auto* base = top && top == app.frmGame_ ? dynamic_cast<GameForm*>(top.get()) : nullptr;
    if (base != nullptr) {
      g.FillRect(W2F(GameForm::VIEW_X), W2F(GameForm::VIEW_Y), W2F(base->GetGameWidth()), W2F(base->GetGameHeight()));
    } else {
      g.FillRect(0, 0, W2F(view.GetGameWidth()), W2F(view.GetGameHeight()));
    }
    g.SetOrigin(ox, oy);
    g.SetRenderMode(Graphics::OP_REPL, 255, 0);
  }
  const MyFormBase::WindowLayout w =
      s.DrawWindow(g, 214, 118, OrvelText::LT(caption), 6, 4, 7, MyFormBase::WNDFLAG_BOX);
  const int32_t boxLeft = w[MyFormBase::WNDRET_BOX_LEFT];
  const int32_t boxTop = w[MyFormBase::WNDRET_BOX_TOP];
  const auto& pictures = SubForm::onlineScreens().friendPictures;
  if (pictures) DrawBankSeb(g, pictures(), W2F(boxLeft + 4), W2F(boxTop + 6), kResFriendGetFigure, 0);
  if (title != nullptr) {
    DrawBankSeb(g, app.resCom_, W2F(boxLeft + 94), W2F(boxTop + 13), kRescomTitlePlate, 0);
    g.SetColor(0, 128, 255);
    g.DrawString(OrvelText::LT(*title), W2F(boxLeft + 120), W2F(boxTop + 19), Graphics::ANCHOR_LEFT);
  }
  if (text != nullptr) {
    const int32_t top = boxTop + 41;
    // The text is uncovered from the top by one pixel row per frame, and never past the view's
    // bottom edge. With top at 100 in a view 240 high, frame 30 shows 30 rows and frame 200 shows
    // 140; a negative result becomes an empty clip.
    const int32_t visible = std::max(0, std::min(s.frame_, view.GetGameHeight() - top));
    g.PushClip(0, W2F(top), W2F(view.GetGameWidth()), W2F(visible));
    orvel::TextLayout::Draw(g, OrvelText::LT(*text), W2F(boxLeft + 88), W2F(top), 120, 30,
                            Graphics::GetColorOfRGB(0, 0, 0), 4, Graphics::ANCHOR_CENTER, false);
    g.PopClip();
  }
  if (push) {
    if (orvel::Seb* marker = FindBank(app.resCom_, RESCOM_PUSH)) {
      // This advances the bank itself, so each call with push set moves the marker's animation on
      // by one step.
      marker->Frame();
      app.resCom_->DrawSeb(g, W2F(w[MyFormBase::WNDRET_RIGHT] - 17), W2F(w[MyFormBase::WNDRET_BOTTOM] - 14),
                           RESCOM_PUSH, marker->GetCurFrame());
    }
  }
  return w;
}

void SubFormDrawing::DrawCommentBar(Graphics& g, int32_t x, int32_t y, int32_t width) {
  AppData& app = AppData::GetInstance();
  DrawBankSeb(g, app.resCom_, W2F(x), W2F(y), kRescomCommentBar, 0);
  DrawBankSeb(g, app.resCom_, W2F(x + width - kCapWidth), W2F(y), kRescomCommentBar, 2);
  // A bar of 24 pixels or less has no middle. One of 100 repeats frame 1 over 76 pixels from x +
  // 12. The bank is checked first because the set is dereferenced in the call.
  if (width - 2 * kCapWidth > 0 && FindBank(app.resCom_, kRescomCommentBar)) {
    app.DrawSebRepeat(g, *app.resCom_, x + kCapWidth, y, kRescomCommentBar, 1, width - 2 * kCapWidth);
  }
}

void SubFormDrawing::DrawTable(Graphics& g, int32_t x, int32_t y, int32_t row, int32_t column, const IntArray& widths,
                               const IntArray& columnColors) {
  // The shortest of the three counts wins, so neither array is read past its end when column is
  // too large.
  const int32_t columns = std::min({column, widths.Length(), columnColors.Length()});
  for (int32_t r = 0; r < row; ++r) {
    const int32_t top = y + (kCellHeight - 1) * r;
    int32_t left = x;
    for (int32_t c = 0; c < columns; ++c) {
      g.SetColor(250, 220, 140);
      g.DrawRect2(W2F(left), W2F(top), W2F(widths[c]), W2F(kCellHeight));
      // A colour of -1 draws the border alone and leaves whatever lies behind the cell visible.
      if (columnColors[c] != -1) {
        g.SetColor(columnColors[c]);
        g.FillRect(W2F(left + 1), W2F(top + 1), W2F(widths[c] - 2), W2F(kCellHeight - 2));
      }
      // Columns overlap by their one-pixel border: widths of 30 and 40 start at x and x + 29 and
      // span 69 pixels in all.
      left += widths[c] - 1;
    }
  }
}

// The outline starts at x, y and takes 12 pixels, leaving a face of 10. The cursor of a selected
// box lies to the left of x, so the caller has to leave room there.
void SubFormDrawing::DrawCheckBox(Graphics& g, int32_t x, int32_t y, const String& text, bool check, bool select) {
  AppData& app = AppData::GetInstance();
  g.SetColor(0, 0, 0);
  g.DrawRect2(W2F(x), W2F(y), 12, 12);
  g.SetColor(250, 250, 250);
  g.FillRect(W2F(x + 1), W2F(y + 1), 10, 10);
  g.SetColor(30, 30, 30);
  g.DrawString(text, W2F(x + 14), W2F(y));
  if (check) DrawBankSeb(g, app.resCom_, W2F(x + 1), W2F(y), RESCOM_CHECK, 0);
  if (select) DrawBankSeb(g, app.resCom_, W2F(x - 12), W2F(y + 6), kRescomCursor, 0);
}

// Unlike the check box, x, y and width give the inner face, and the outline lies one pixel outside
// it on every side.
void SubFormDrawing::DrawTextBox(Graphics& g, int32_t x, int32_t y, int32_t width, const String& text, bool select) {
  AppData& app = AppData::GetInstance();
  g.SetColor(0, 0, 0);
  g.DrawRect2(W2F(x - 1), W2F(y - 1), W2F(width + 2), 14);
  g.SetColor(select ? AppData::COLOR_SELECT_BG : Graphics::GetColorOfRGB(250, 250, 250));
  g.FillRect(W2F(x), W2F(y), W2F(width), 12);
  g.SetColor(select ? AppData::COLOR_SELECT_TEXT : Graphics::GetColorOfRGB(30, 30, 30));
  g.DrawString(text, W2F(x + width / 2), W2F(y), Graphics::ANCHOR_CENTER);
  if (select) DrawBankSeb(g, app.resCom_, W2F(x - 12), W2F(y + 6), kRescomCursor, 0);
}

void SubFormDrawing::DrawIcon(Graphics& g, const DataPack& data, int32_t x, int32_t y, int32_t anchor, bool level,
                              bool quality) {
  // Other types are turned away before any size or position is worked out.
  if (data.type_ != DataPack::TYPE_PARTS && data.type_ != DataPack::TYPE_PLANE && data.type_ != DataPack::TYPE_ITEM) {
    return;
  }
  const int32_t size = data.type_ == DataPack::TYPE_ITEM ? 14 : 16;
  const auto corner = Graphics::GetAnchorPosition(x, y, size, size, anchor);
  int32_t px = corner[0];
  int32_t py = corner[1];
  const bool local = g.CheckLocalMatrix();
  // Under a local matrix the anchor's shift goes into a translation and the icon is drawn at x, y
  // itself. If the corner for (100, 50) is (92, 42), the matrix moves by (-8, -8).
  if (local) {
    g.PushMatrix(orvel::Matrix::Translate(W2F(px - x), W2F(py - y)));
    px = x;
    py = y;
  }
  AppData& app = AppData::GetInstance();
  switch (data.type_) {
    // A part passes its flags on as the aircraft and the item do: level to
    // the level plate, quality to the stars, always usable.
    case DataPack::TYPE_PARTS:
      app.DrawIcon(g, W2F(px), W2F(py), data.GetParts(), false, true, level ? 1 : 0, quality ? 1 : 0, nullptr);
      break;
    case DataPack::TYPE_PLANE: app.DrawIcon(g, px, py, data.GetPlane(), 1, level ? 1 : 0, quality ? 1 : 0, 16, 16); break;
    // The item's icon takes no level flag, so level has no effect here.
    case DataPack::TYPE_ITEM: app.DrawIcon(g, px, py, data.GetItem(), false, quality); break;
    default: break;
  }
  if (local) g.PopMatrix();
}

// One generator, made on first use, serves all forms, so their draws come from a single sequence.
sys::Random& SubFormDrawing::ShineRandom() {
  static sys::Random random;
  return random;
}

// May add one particle for each of the container's first two layers, at a place that follows how
// far the lids have moved; open runs up to 100.
void SubFormDrawing::AddShineContainerEffect(int32_t x, int32_t y, int32_t frame, int32_t open) {
  orvel::Seb* container = FindBank(AppData::GetInstance().resLottery_, kResLotteryContainer);
  if (container == nullptr || container->GetLayersNum() < 2) return;
  const auto& layers = container->GetSprites(frame);
  if (layers.Length() < 2 || layers[0].IsNull() || layers[1].IsNull()) return;
  const int32_t innerTop = layers[1][orvel::Seb::SP_TRANS_Y];
  for (int32_t i = 0; i < 2; ++i) {
    // Each layer has a chance of about one in ten per call.
    if (ShineDraw(10) != 0) continue;
    const IntArray& sp = layers[i];
    const int32_t w = sp[orvel::Seb::SP_W];
    const int32_t h = sp[orvel::Seb::SP_H];
    // The first layer travels from its own width to the left and the second from 0, each to its
    // place in the sprite.
    const int32_t lx = orvel::Graph::Easing(i == 0 ? -w : 0, sp[orvel::Seb::SP_TRANS_X], 100, open, 0);
    const int32_t a = ShineDraw(h - 15);
    int32_t c = 0;
    if (a + 5 < innerTop) {
      c = ShineDraw(w);
    } else {
      // From the second layer's top downwards the first layer skips its left third and the second
      // its right third. With w = 60 the columns are 20 to 59 and 0 to 39.
      c = ShineDraw(w - w / 3) + (i == 0 ? w / 3 : 0);
    }
    auto particle = std::make_shared<DataPack>();
    particle->SetOption({kShineKind, 0, x + lx + c, y + sp[orvel::Seb::SP_TRANS_Y] + a + 5, 0, 0, 0});
    self().ary2_.push_back(std::move(particle));
  }
}

// Returns a reference to DrawButton_Result, so a caller that needs the rectangle beyond the next
// button has to copy it. Without a sprite the size is 0 and the text is centred on the anchor
// point.
const std::array<int32_t, 4>& SubFormDrawing::DrawButton(Graphics& g, const String& text, int32_t x, int32_t y,
                                                         const std::shared_ptr<orvel::Seb>& seb, int32_t frame,
                                                         int32_t scale, int32_t focus, int32_t anchor) {
  const float s = static_cast<float>(scale) / 100.0f;
  const auto rect = seb ? seb->GetBoundingRect() : std::array<int32_t, 4>{};
  const float w = W2F(rect[2]);
  const float h = W2F(rect[3]);
  const auto [px, py] = Graphics::GetAnchorPositionF(W2F(x), W2F(y), s * w, s * h, anchor);
  // The structured bindings are captured as copies, since C++17 does not let a lambda capture them
  // directly.
  const auto drawSprite = [&, px = px, py = py] {
    if (!seb) return;
    g.PushMatrix(orvel::Matrix::Scale(s, s, 0, 0));
    seb->DrawFrame(g, px, py, seb->img(), frame, -1);
    g.PopMatrix();
  };
  drawSprite();
  g.PushFont(static_cast<int32_t>(20.0f * s + 0.1f));
  g.SetColor(frame == 0 ? Graphics::GetColorOfRGB(128, 128, 128) : Graphics::GetColorOfRGB(0, 0, 0));
  g.DrawString(text, px + s * w / 2, py + s * h / 2 - 0.5f, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
  g.PopFont();
  // Bit 0 of focus draws the sprite a second time in additive white, over the caption as well; the
  // other bits are not looked at.
  if ((focus & 1) != 0) {
    g.PushRenderMode(Graphics::OP_ADD, 128, 255);
    g.PushBlendMode(Graphics::BLEND_COLOR, 255, 255, 255, 255);
    drawSprite();
    g.PopBlendMode();
    g.PopRenderMode();
  }
  // The added 0.1 guards the cut to whole pixels against float rounding, so that 6.9999 becomes 7
  // and not 6.
  DrawButton_Result = {static_cast<int32_t>(px), static_cast<int32_t>(py), static_cast<int32_t>(s * w + 0.1f),
                       static_cast<int32_t>(s * h + 0.1f)};
  return DrawButton_Result;
}

// The rectangle goes back by value, so the caller's copy outlives the next call even though the
// member does not.
std::array<int32_t, 4> SubFormDrawing::FillCaption(orvel::Graphics& g, int32_t x, int32_t y, int32_t w,
                                                   int32_t h, int32_t color) {
  g.SetColor(color);
  g.FillRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
  FillCaption_result = {x, y, w, h};
  return FillCaption_result;
}

std::array<int32_t, 4> SubFormDrawing::FillCaption4(orvel::Graphics& g, int32_t x, int32_t y, int32_t w,
                                                    int32_t h, int32_t color1, int32_t color2, int32_t color3,
                                                    int32_t color4) {
  const int32_t outlines[3] = {color1, color2, color3};
  // The rings step inwards one pixel at a time and the face starts after the third. For 40 by 20
  // the outlines get 39 by 19, 37 by 17 and 35 by 15, and the face is 34 by 14.
  for (int32_t i = 0; i < 3; ++i) {
    g.SetColor(outlines[i]);
    g.DrawRect(static_cast<float>(x + i), static_cast<float>(y + i), static_cast<float>(w - 1 - 2 * i),
               static_cast<float>(h - 1 - 2 * i));
  }
  g.SetColor(color4);
  g.FillRect(static_cast<float>(x + 3), static_cast<float>(y + 3), static_cast<float>(w - 6),
             static_cast<float>(h - 6));
  FillCaption4_result = {x, y, w, h};
  return FillCaption4_result;
}

}  // namespace game
