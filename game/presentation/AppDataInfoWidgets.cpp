// Small information widgets: the display case of the awards, the small
// card of the card combos, the target frame, the new-item marker and the
// medal and point counters.

#include <algorithm>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/presentation/SpritePiece.h"

namespace game {

using orvel::Graphics;

namespace {

float F(int32_t v) { return static_cast<float>(v); }

// Frame f of bank seb of set at (x, y); a missing bank raises naming it.
void Frame(Graphics& g, orvel::ResourceManager& set, int32_t seb, int32_t f, int32_t x, int32_t y) {
  presentation::BankAt(set, seb);
  set.DrawSeb(g, F(x), F(y), seb, f);
}

// Bank seb of set in its own current frame.
void CurrentFrame(Graphics& g, orvel::ResourceManager& set, int32_t seb, int32_t x, int32_t y) {
  presentation::BankAt(set, seb);
  set.DrawSeb(g, F(x), F(y), seb);
}

// Like Frame, but (x, y) is the point named by anchor.
void Anchored(Graphics& g, orvel::ResourceManager& set, int32_t seb, int32_t f, int32_t x, int32_t y,
              int32_t anchor) {
  presentation::BankAt(set, seb);
  set.DrawSebAnchor(g, F(x), F(y), seb, f, anchor);
}

}  // namespace

// Meant to be called twice, with the contents drawn in between: first with front false for the top
// and back wall, then with front true for the lower end and the overlay that lie over the
// contents. Both calls need the same y and height, since the lower end starts 25 pixels above the
// bottom in each.
void AppDataDrawing::DrawDecoCase(Graphics& g, int32_t x, int32_t y, int32_t height, bool front) {
  orvel::ResourceManager& deco = presentation::SetAt(resDeco_);
  const int32_t end = y + height - 25;
  if (front) {
    Frame(g, deco, RESDECO_CASE, 2, x, end);
    g.SetRenderMode(Graphics::OP_ADD, 128, 255);
    // Resets the mode on the return below, so the additive overlay does not affect later drawing.
    const sys::ScopeGuard normal([&g] { g.SetRenderMode(); });
    Frame(g, deco, RESDECO_GRASS, 0, x, y);
    Frame(g, deco, RESDECO_GRASS, 1, x + 108, end);
    return;
  }
  Frame(g, deco, RESDECO_CASE, 0, x, y);
  orvel::Seb& bank = presentation::BankAt(deco, RESDECO_CASE);
  const auto& lines = bank.GetSprites(1);
  // The wall runs from 61 pixels below the top down to the lower end in pieces of up to 45 pixels.
  // A height of 200 leaves 114 pixels: pieces of 45, 45 and 24. A case too short for a wall skips
  // the loop.
  for (int32_t b = std::min(end, y + 61); b < end;) {
    const int32_t piece = std::min(45, end - b);
    for (int32_t i = 0; !lines.IsNull() && i < lines.Length(); ++i) {
      if (lines[i].IsNull()) continue;
      const presentation::Piece p(lines[i]);
      // Sprites whose texture is absent are passed over, and the rest of the wall is still drawn.
      if (p.tex < 0 || deco.img.IsNull() || p.tex >= deco.img.Length() || !deco.img[p.tex]) continue;
      const presentation::FlipScope flip(g, p);
      // The last, shorter piece is squeezed, not cut: the whole source height p.h goes into piece
      // pixels.
      g.DrawScaledImage(deco.img[p.tex], F(x + p.tx), F(b + p.ty), F(p.w), F(piece), p.u, p.v, p.w, p.h);
    }
    b += piece;
  }
}

// The anchor works on a card of 12 by 14 pixels. value counts from 1, so value 1 uses number frame
// 0; type is used directly as the card's frame.
void AppDataDrawing::DrawCardMini(Graphics& g, int32_t x, int32_t y, int32_t type, int32_t value, int32_t anchor) {
  orvel::ResourceManager& com = presentation::SetAt(resCom_);
  const auto [px, py] = Graphics::GetAnchorPosition(x, y, 12, 14, anchor);
  Frame(g, com, RESCOM_MINI_CARD, type, px, py);
  Frame(g, com, RESCOM_MINI_CARD_NUM, value - 1, px + 2, py + 3);
}

// Frames 0 to 3 are the corners and 4 to 7 the edge pieces; the focused set is the same order 10
// frames later. A positive spread moves the sides inwards, a negative one outwards.
void AppDataDrawing::DrawTargetFrame(Graphics& g, int32_t x, int32_t y, int32_t width, int32_t height, bool focus,
                              int32_t spread, bool midframe) {
  orvel::ResourceManager& field = presentation::SetAt(resField_);
  const int32_t f = focus ? 10 : 0;
  const int32_t top = y + spread;
  const int32_t bottom = y + height - spread;
  const int32_t left = x + spread;
  const int32_t right = x + width - spread;
  Frame(g, field, RESFIELD_SELECT_FRAME, f, left, top);
  Frame(g, field, RESFIELD_SELECT_FRAME, f + 1, right, top);
  Frame(g, field, RESFIELD_SELECT_FRAME, f + 2, left, bottom);
  Frame(g, field, RESFIELD_SELECT_FRAME, f + 3, right, bottom);
  if (!midframe) return;
  // 34 pixels of each side are kept for the corners and the rest is filled with pieces 20 pixels
  // apart, the remainder split between both ends. With width 100 that is 66: 3 pieces, 6 left
  // over, so they start at x + 23. Under 20 free pixels there are none.
  if (width - 34 >= 20) {
    const int32_t n = (width - 34) / 20;
    const int32_t x0 = x + (width - 34) % 20 / 2 + 20;
    for (int32_t i = 0; i < n; ++i) {
      // The position along the side comes from x and not from left, so spread moves these pieces
      // only up or down.
      Frame(g, field, RESFIELD_SELECT_FRAME, f + 4, x0 + 20 * i, top);
      Frame(g, field, RESFIELD_SELECT_FRAME, f + 5, x0 + 20 * i, bottom);
    }
  }
  // The same division for the left and right sides, counted from y.
  if (height - 34 >= 20) {
    const int32_t n = (height - 34) / 20;
    const int32_t y0 = y + (height - 34) % 20 / 2 + 20;
    for (int32_t i = 0; i < n; ++i) {
      Frame(g, field, RESFIELD_SELECT_FRAME, f + 6, left, y0 + 20 * i);
      Frame(g, field, RESFIELD_SELECT_FRAME, f + 7, right, y0 + 20 * i);
    }
  }
}

void AppDataDrawing::DrawNew(Graphics& g, int32_t x, int32_t y, int32_t anchor, float scale) {
  orvel::ResourceManager& com = presentation::SetAt(resCom_);
  presentation::BankAt(com, RESCOM_NEW);
  // Frames under a local matrix scale about the place they are drawn at, so
  // the mark shrinks where its row puts it: every caller gives the place
  // in the row's own points, none divided by the scale.
  g.PushMatrix(orvel::Matrix::Scale(scale, scale, 0, 0));
  const sys::ScopeGuard pop([&g] { g.PopMatrix(); });
  // Anchor 0 places the mark by its own origin, 3 pixels to the right of x.
  if (anchor != 0) {
    com.DrawSebAnchor(g, F(x), F(y), RESCOM_NEW, 0, anchor);
  } else {
    com.DrawSeb(g, F(x + 3), F(y), RESCOM_NEW, 0);
  }
}

void AppDataDrawing::DrawMedalPoint(Graphics& g, int32_t y, bool medal, bool point) {
  orvel::ResourceManager& com = presentation::SetAt(resCom_);
  GameView& view = GameView::GetInstance();
  // The counters are set against the right edge, 63 pixels for the medals and 53 for the points.
  // With a game width of 480 and both shown, medals start at 364 and points at 427; points alone
  // also start at 427.
  int32_t bx = medal ? view.GetGameWidth() - 63 : view.GetGameWidth();
  if (point) bx -= 53;
  if (medal) {
    CurrentFrame(g, com, RESCOM_MEDAL_BG, bx, y);
    Anchored(g, com, RESCOM_MEDAL, 0, bx + 27, y - 3, Graphics::ANCHOR_CENTER);
    DrawNumImage(g, RESCOM_NUM22, GetMedal(), F(bx + 60), F(y + 1), 0, Graphics::ANCHOR_RIGHT);
    // The medal shop opens only from a screen with nothing stacked above.
    FormManager& forms = FormManager::GetInstance();
    if (forms.GetCurrentForm() == forms.GetTopForm()) {
      presentation::BankAt(com, RESCOM_MEDAL_PLUS);
      com.DrawSebAnchor(g, F(bx + 6), F(y), RESCOM_MEDAL_PLUS, 0);
      // While the button is touched, frame 1 of the background is added on top as a highlight.
      if (view.CheckTouch(GameView::ID_MEDALGET)) {
        g.SetRenderMode(Graphics::OP_ADD, 128, 128);
        const sys::ScopeGuard normal([&g] { g.SetRenderMode(); });
        Frame(g, com, RESCOM_MEDAL_BG, 1, bx, y);
      }
      // The touch area is registered as part of drawing, so it exists only when the counter is
      // drawn on the top form. It starts 5 pixels outside the counter's corner, to be easier to
      // hit.
      GameView::AddTouch(g, GameView::ID_MEDALGET, bx - 5, y - 5, 80, 25, 0,
                         orvel::TouchOption::Create(orvel::TouchOption::FLAG_MAX_PRIORITY));
    }
    // Steps over the medal counter to the place of the points.
    bx += 63;
  }
  if (point) {
    CurrentFrame(g, com, RESCOM_POINT_BG, bx, y);
    Anchored(g, com, RESCOM_POINT, 0, bx + 18, y + 1, Graphics::ANCHOR_CENTER);
    DrawNumImage(g, RESCOM_NUM22, save_->ints[SAVEI_POINT], F(bx + 50), F(y + 1), 0, Graphics::ANCHOR_RIGHT);
  }
}

}  // namespace game
