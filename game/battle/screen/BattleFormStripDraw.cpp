// The turn-order strip's picture: one card per unit in turn order, made
// once per battle (the card frame with the unit inside, the frame laid over
// it again through its mask), faded in and out as entries arrive and leave,
// enemies marked with their level, and the focus step's shrinking outline
// round the first slot.
#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <memory>

#include "engine/render/RenderTypes.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Offscreen.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/util/Log.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/ResourceBanks.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/model/Fighter.h"

namespace game {

namespace {

using orvel::Graph;
using orvel::Graphics;

// Builds a picture for each unit's card and draws the turn-order strip from those pictures.
// GetUnitOrderImage keeps them by unit and calls MakeUnitOrderImage when it is allowed to create
// one; that draws the card contents off screen and then lays the frame over them through
// MaskUnitOrderImage. DrawTurnOrder asks without creating, so a card whose picture has not been
// made beforehand is skipped. The unit's own token is posed for the picture, and what was changed
// on it is put back afterwards.
float F(int32_t v) { return static_cast<float>(v); }

// The card picture's drawing: the card frame, then the pilot's portrait
// without aura, or the token itself (an aircraft kept inside the card, a
// creature by its face).
void DrawCardContents(Graphics& g, Fighter& token, int32_t kind, int32_t w, int32_t h) {
  AppData& app = AppData::GetInstance();
  DrawFoundBank(g, app.resBattle_, AppData::RESBATTLE_UNIT, kind, 0, 0);
  if (token.airplane_ && token.pilot_) {
    Character& pilot = *token.pilot_;
    // The aura is switched off on the pilot itself, so the guard puts the three values back on
    // every way out, an exception from DrawHuman included.
    const std::array<int32_t, 3> aura{pilot.auraLevel_, pilot.useAuraType_, pilot.useAuraLevel_};
    pilot.auraLevel_ = pilot.useAuraType_ = pilot.useAuraLevel_ = -1;
    const sys::ScopeGuard restore([&pilot, aura] {
      pilot.auraLevel_ = aura[0];
      pilot.useAuraType_ = aura[1];
      pilot.useAuraLevel_ = aura[2];
    });
    app.DrawHuman(g, w / 2, h + 12, 2, 0, pilot, 0, 0, -1);
    return;
  }
  token.SetPosition(F(w / 2), F(h / 2), 0.0f);
  if (token.airplane_) {
    const auto r = token.GetRenderRect();
    const float x = token.x_;
    // An aircraft not facing right keeps its left edge inside the card, one facing right its right
    // edge. With w 60, r[0] -40, r[2] 90 and x 30, the first moves to 40 (left edge at 0) and the
    // second to 10 (right edge at 60).
    token.x_ = token.dir_ != Fighter::DIR_RIGHT ? std::max(x, F(-r[0])) : std::min(x, F(w - r[0] - r[2]));
  } else if (token.creature_) {
    // The change is undone by the guard in MakeUnitOrderImage.
    token.coordType_ = Fighter::COORDTYPE_FACE;
  }
  // The list is shared through AppData: it is emptied before, so that nothing else gets into the
  // card, and after, so that the token does not turn up in a later drawing.
  app.ClearZSortObjects(AppData::ZLIST_NORMAL);
  token.Render(0, 0);
  app.Zsort(AppData::ZLIST_NORMAL);
  app.DrawZSortObjects(g, AppData::ZLIST_NORMAL, false);
  app.ClearZSortObjects(AppData::ZLIST_NORMAL);
}

}  // namespace

// The result is a frame number in the unit bank. It gives the card's size, its background and the
// texture laid over it, so all three must use the same kind.
int32_t BattleForm::GetUnitOrderCardKind(const FieldUnit& unit) {
  if (unit.type_ == FieldUnit::TYPE_ENEMY) return 1;
  if (unit.type_ == FieldUnit::TYPE_CONSORT) return 2;
  return 0;
}

// Where the mask is at least half opaque the card's pixel replaces the picture's, alpha included,
// with no blending. The unit therefore shows through where the mask is clear and lies behind the
// frame elsewhere. The pairs cu, cv and mu, mv are the top left corners inside the two textures.
void BattleForm::MaskUnitOrderImage(orvel::Image& picture, const orvel::Image& card, int32_t cu, int32_t cv,
                                    const orvel::Image& mask, int32_t mu, int32_t mv, int32_t mw, int32_t mh) {
  // The mask may be larger than the picture; what falls outside is not the
  // picture's.
  const int32_t w = std::min(mw, picture.GetWidth());
  // A mask of 64 by 40 on a picture of 60 by 48 works on 60 by 40; the rows below keep what was
  // drawn.
  const int32_t h = std::min(mh, picture.GetHeight());
  if (w <= 0 || h <= 0) return;
  auto pixels = picture.GetPixels(0, 0, w, h, sys::Array<engine::Color>(), 0);
  if (pixels.IsNull()) return;
  for (int32_t j = 0; j < h; ++j) {
    for (int32_t i = 0; i < w; ++i) {
      if (mask.GetPixel(mu + i, mv + j).a < 0.5f) continue;
      pixels[j * w + i] = card.GetPixelBilinear(F(cu + i), F(cv + j));
    }
  }
  picture.SetPixels(0, 0, w, h, pixels, 0);
}

// Returns null without a token. The picture is declared outside the try block, so a failure after
// its creation still returns it as far as it got, and an earlier one returns null.
std::shared_ptr<orvel::Image> BattleForm::MakeUnitOrderImage(const std::shared_ptr<FieldUnit>& unit) {
  if (!unit || !unit->token_) {
    orvel::Log::Println(u"MakeUnitOrderImage: no token");
    return nullptr;
  }
  Fighter& token = *unit->token_;
  // The token belongs to the unit, so each value changed for the picture, here or in
  // DrawCardContents, is saved first. A new change to the token needs a line here and one in the
  // guard.
  const int32_t scale = token.scale_;
  const bool shadow = token.shadow_;
  const int32_t frame = token.frame_;
  const bool silhouette = token.silhouette_;
  const int32_t alpha = token.alpha_;
  const int32_t coordType = token.coordType_;
  const float x = token.x_, y = token.y_, h = token.h_;
  // Declared before the try block, the guard runs after the handler as well.
  const sys::ScopeGuard restore([&] {
    token.scale_ = scale;
    token.shadow_ = shadow;
    token.frame_ = frame;
    token.silhouette_ = silhouette;
    token.alpha_ = alpha;
    token.coordType_ = coordType;
    token.SetPosition(x, y, h);
  });
  token.scale_ = 100;
  token.shadow_ = false;
  token.frame_ = 0;
  token.silhouette_ = false;
  token.alpha_ = 255;
  std::shared_ptr<orvel::Image> picture;
  try {
    AppData& app = AppData::GetInstance();
    orvel::Seb& bank = BankAt(app.resBattle_, AppData::RESBATTLE_UNIT);
    const int32_t kind = GetUnitOrderCardKind(*unit);
    const auto rect = Util::GetBoundingRect(bank, kind);
    const int32_t w = rect[2];
    const int32_t ph = rect[3];
    picture = orvel::Image::CreateImage(w, ph, orvel::Image::Format::ARGB32, orvel::Image::Filter::Default);
    orvel::Offscreen::Render(picture, [&token, kind, w, ph](Graphics& g, orvel::Offscreen&) {
      DrawCardContents(g, token, kind, w, ph);
      return true;
    });
    // The bank hands its records out in one array that the next look-up
    // overwrites: each is copied before the next.
    const auto record = [&bank](int32_t f) {
      const auto sp = bank.GetSprite(f, 0);
      std::array<int32_t, orvel::Seb::SP_END> copy{};
      // The copy stops at the shorter of the two lengths, and fields the record lacks stay 0.
      for (int32_t k = 0; k < orvel::Seb::SP_END && k < sp.Length(); ++k) copy[static_cast<size_t>(k)] = sp[k];
      return copy;
    };
    const auto s = record(kind);
    // One mask frame serves all kinds of card.
    const auto m = record(UNITORDER_MASK);
    // A frame of plain shapes has no texture to sample: no pass.
    const auto cardTex = bank.GetImage(app.resBattle_->img, s[orvel::Seb::SP_TEX_ID]);
    const auto maskTex = bank.GetImage(app.resBattle_->img, m[orvel::Seb::SP_TEX_ID]);
    if (cardTex && maskTex) {
      // A pack's texture loads on use; its pixels are read here.
      cardTex->CheckUse();
      maskTex->CheckUse();
      MaskUnitOrderImage(*picture, *cardTex, s[orvel::Seb::SP_U], s[orvel::Seb::SP_V], *maskTex, m[orvel::Seb::SP_U],
                         m[orvel::Seb::SP_V], m[orvel::Seb::SP_W], m[orvel::Seb::SP_H]);
    }
  } catch (const std::exception& e) {
    orvel::Log::Println(u"MakeUnitOrderImage: " + sys::String::FromUtf8(e.what()));
  }
  return picture;
}

// A picture that could not be made is stored as null and found again by the next call, so it is
// not tried a second time. Without create, an unknown unit gives null and no entry is added.
std::shared_ptr<orvel::Image> BattleForm::GetUnitOrderImage(const std::shared_ptr<FieldUnit>& unit, bool create) {
  for (const auto& entry : unitOrderImages_) {
    if (entry.unit == unit) return entry.image;
  }
  if (!create) return nullptr;
  auto image = MakeUnitOrderImage(unit);
  unitOrderImages_.push_back({unit, image});
  return image;
}

void BattleForm::DrawTurnOrder(Graphics& g) {
  AppData& app = AppData::GetInstance();
  const auto isEnemy = [](const FieldUnit& u) { return u.GetGroupType() == FieldGroup::TYPE_ENEMY; };
  for (const auto& entry : turnObjects_) {
    if (!entry.unit) continue;
    const auto& o = entry.obj;
    int32_t a = 255;
    // An arriving card's strength rises from 0 and a leaving one's falls from 255, both by the
    // entry's own frame counter; a settled card keeps 255 and skips the blend.
    if (o[TURNOBJ_STATE] == TURNOBJSTATE_INSERT) a = Graph::Easing(0, 255, 3, o[TURNOBJ_FRAME], 0);
    if (o[TURNOBJ_STATE] == TURNOBJSTATE_REMOVE) a = Graph::Easing(255, 0, 3, o[TURNOBJ_FRAME], 0);
    const bool faded = a != 255;
    // The two weights add up to 255: at a strength of 85 the card counts 85 and what lies beneath
    // it 170.
    if (faded) g.SetRenderMode(Graphics::OP_ADD, a, 255 - a);
    const auto picture = GetUnitOrderImage(entry.unit, false);
    if (picture) {
      g.DrawImage(picture, F(o[TURNOBJ_X]), F(o[TURNOBJ_Y]));
      const auto& fighter = entry.unit->fighter_;
      if (isEnemy(*entry.unit) && fighter) {
        app.DrawNumImage(g, AppData::RESCOM_NUM_MINI, fighter->GetLevel(), F(o[TURNOBJ_X] + 30),
                         F(o[TURNOBJ_Y] + picture->GetHeight()), 0, Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_BOTTOM);
      }
    }
    // The plain mode must come back before the next entry, or a settled card would be drawn faded.
    if (faded) g.SetRenderMode(Graphics::OP_REPL, 255, 0);
  }
  // The level marks, unfaded.
  const auto& images = app.resCom_ ? app.resCom_->img : sys::Array<std::shared_ptr<orvel::Image>>();
  const int32_t markImage = AppData::RESCOM_IMG_LEVEL_MINI;
  const auto mark = !images.IsNull() && markImage < images.Length() ? images[markImage] : nullptr;
  if (mark) {
    mark->CheckUse();
    // A second pass puts the marks over all the cards, so a neighbouring card cannot cover them.
    for (const auto& entry : turnObjects_) {
      if (!entry.unit || !isEnemy(*entry.unit)) continue;
      const auto picture = GetUnitOrderImage(entry.unit, false);
      if (!picture) continue;
      // Taking the width off sets the mark's right edge 12 past the card's left: for a card at 35
      // and a mark 10 wide it covers 37 to 47.
      DrawFoundBank(g, app.resCom_, AppData::RESCOM_LEVEL_MINI, 0, entry.obj[TURNOBJ_X] - mark->GetWidth() + 12,
                    entry.obj[TURNOBJ_Y] + picture->GetHeight(), Graphics::ANCHOR_LEFT | Graphics::ANCHOR_BOTTOM);
    }
  }
  // The focus step's outlines, the second three frames behind the first.
  if (GetFirstScriptId() != SCR_FOCUS) return;
  const auto& head = script_.front().items;
  // The length is tested first because item 5 is read next. Item 1 is the step count that drives
  // the outlines.
  if (head.size() <= 5 || head[5] != 0) return;
  const int32_t s = head[1];
  const auto p = GetTurnOrderPosition(0);
  g.SetColor(255, 255, 0);
  // The second outline is left out until the count reaches 3.
  for (const int32_t f : {s, s - 3}) {
    if (f < 0) continue;
    const int32_t e = Graph::Easing(10, 0, 5, f, 0);
    if (e < 1) continue;
    const int32_t hh = e / 2;
    // The shape is a slanted box that closes in on the slot as e falls. With e 10 the top runs
    // from p[0] - 8 to p[0] + 62 and the bottom from p[0] - 25 to p[0] + 45; with e 2 the top runs
    // from 4 to 42 and the bottom from -5 to 33.
    const std::array<std::array<int32_t, 2>, 4> corners{{{p[0] + hh - 2 * e + 7, p[1] - e},
                                                         {p[0] + 2 * e + hh + 37, p[1] - e},
                                                         {p[0] + 2 * e - hh + 30, p[1] + e + 16},
                                                         {p[0] - hh - 2 * e, p[1] + e + 16}}};
    for (size_t k = 0; k < corners.size(); ++k) {
      const auto& from = corners[k];
      // The remainder joins the last corner to the first.
      const auto& to = corners[(k + 1) % corners.size()];
      g.DrawLine(F(from[0]), F(from[1]), F(to[0]), F(to[1]), 1.0f);
    }
  }
}

}  // namespace game
