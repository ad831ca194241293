/*
 * Saves a card as two ints and paints it in the stage its counters name. Draw reads open_ first
 * (back, then face turning in) and looks at removeFrame_ only once the card is fully open; it
 * advances neither counter, so other code has to step them. Sprites of the field pack go through
 * At, which skips a bank the pack lacks, and the open face is shared with lists through DrawCard.
 */
#include "game/battle/command/Card.h"

#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/math/Graph.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/serial/StreamUtil.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/ResourceBanks.h"
#include "game/data/Character.h"
#include "game/model/Fighter.h"

namespace game {

using orvel::StreamUtil;

void Card::Serialize(const orvel::OutputStreamPtr& os) const {
  StreamUtil::WriteInt(os, type_);
  StreamUtil::WriteInt(os, value_);
}

// Must read in the order Serialize writes: the two ints carry no tag, so a swap would exchange
// type and value unnoticed. The other fields keep what they held.
void Card::Deserialize(const orvel::InputStreamPtr& stream) {
  type_ = StreamUtil::ReadInt(stream);
  value_ = StreamUtil::ReadInt(stream);
}

namespace {

// A sprite of the set at (x, y); nothing when the set lacks the bank.
void At(orvel::Graphics& g, const std::shared_ptr<orvel::ResourceManager>& set, int32_t x, int32_t y, int32_t bank,
        int32_t frame) {
  if (FindBank(set, bank) != nullptr) set->DrawSeb(g, static_cast<float>(x), static_cast<float>(y), bank, frame);
}

// The sprite's width scaled by s about the line x = pivot of its own
// picture while draw runs (the matrix applies before the sprite is placed).
template <class F>
void ScaledX(orvel::Graphics& g, float s, int32_t pivot, F&& draw) {
  orvel::Matrix m;
  m.PostScale(s, 1.0f, static_cast<float>(pivot), 0.0f);
  g.PushMatrix(m);
  // Pops the matrix even if draw throws, so the scale cannot leak into later drawing.
  const sys::ScopeGuard pop([&g] { g.PopMatrix(); });
  draw();
}

// The card's centre line, and the digit's.
constexpr int32_t kCardPivot = 16;
constexpr int32_t kDigitPivot = 7;
constexpr int32_t kDigitX = 17;
constexpr int32_t kDigitY = 4;
// Steps of a discard in which the card shrinks and fades.
constexpr int32_t kDiscardSteps = 6;

}  // namespace

void Card::DrawCard(orvel::Graphics& g, int32_t x, int32_t y, int32_t type, int32_t number) {
  const auto& field = AppData::GetInstance().resField_;
  At(g, field, x, y, RESFIELD_CARD, type);
  // Digit frames start at 0, so number 1 is frame 0 and number 5 is frame 4.
  At(g, field, x + kDigitX, y + kDigitY, RESFIELD_CARDNUM, number - 1);
}

void Card::Draw(orvel::Graphics& g, int32_t ofsX, int32_t ofsY, const std::shared_ptr<FieldUnit>& unit) {
  paintX_ = ofsX + x_;
  paintY_ = ofsY + y_;
  if (!visible_) return;
  const AppData& app = AppData::GetInstance();
  const auto& field = app.resField_;
  const int32_t px = paintX_, py = paintY_;
  if (open_ <= 50) {
    const auto back = [&] { At(g, field, px, py, RESFIELD_CARDBACK, type_); };
    if (open_ == 0) {
      back();
    } else {
      ScaledX(g, static_cast<float>(orvel::Graph::Easing(100, 1, 50, open_, 0)) / 100.0f, kCardPivot, back);
    }
    return;
  }
  if (open_ < 100) {
    // The second half of the turn counts from 0 again: open_ 75 is step 25 of 50.
    const float s = static_cast<float>(orvel::Graph::Easing(1, 100, 50, open_ - 50, 0)) / 100.0f;
    ScaledX(g, s, kCardPivot, [&] { At(g, field, px, py, RESFIELD_CARD, type_); });
    // The digit has a matrix of its own because it narrows about its own centre line, not the
    // card's.
    ScaledX(g, s, kDigitPivot, [&] { At(g, field, px + kDigitX, py + kDigitY, RESFIELD_CARDNUM, value_ - 1); });
    return;
  }
  if (removeFrame_ == -1) {
    DrawCard(g, px, py, type_, value_);
    const auto pilot = type_ == TYPE_SKILL && unit && unit->fighter_ ? unit->fighter_->pilot_ : nullptr;
    if (pilot && pilot->auraLevel_ != -1) {
      const int32_t n = FormManager::GetInstance().loopCounter_;
      // Two frames per aura level, each held for two counts of the loop: level 1 shows frame 2 at
      // n = 4 and 5, then frame 3 at n = 6 and 7.
      At(g, field, px + 22, py + 45, RESFIELD_SB_AURA, pilot->auraLevel_ * 2 + (n / 2) % 2);
    }
    return;
  }
  const int32_t r = removeFrame_;
  const int32_t h = orvel::Graph::Easing(50, 0, kDiscardSteps, r, -50);
  const int32_t a = orvel::Graph::Easing(255, 0, kDiscardSteps, r, -50);
  if (h > 0) {
    // The clip is wider than the card, so only its height h cuts: the top h rows stay and the card
    // vanishes from the bottom up. Clip and render mode are both undone below, or later drawing
    // would inherit them.
    g.ClipRect(static_cast<float>(px), static_cast<float>(py), 240.0f, static_cast<float>(h), true);
    g.SetRenderMode(0, a, 0);
    DrawCard(g, px, py, type_, value_);
    g.SetRenderMode();
    g.PopClip();
  }
  const orvel::Seb* burst = FindBank(app.resEffect_, RESEFFECT_DISCARD);
  // The burst follows the cut edge, 5 above it, and runs for its own length, so it can go on after
  // the card is gone.
  if (burst != nullptr && r < burst->Length()) {
    app.resEffect_->DrawSeb(g, static_cast<float>(px + kDigitX), static_cast<float>(py + h - 5), RESEFFECT_DISCARD, r);
  }
}

}  // namespace game
