// The panel's three layers and the first-effect help.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>

#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/lang/Language.h"
#include "framework/runtime/math/Graph.h"
#include "game/battle/command/StatusBox.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/ResourceBanks.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/SkillData.h"
#include "game/model/Airplane.h"
#include "game/model/Effect.h"
#include "game/model/Fighter.h"

namespace game {

namespace {

using orvel::Graph;
using orvel::Graphics;

// Event numbers for the help on a first good or bad effect. Update takes either one having
// happened as enough to silence both.
constexpr int32_t kHelpFirstGood = 469;
constexpr int32_t kHelpFirstBad = 470;

// A fighter that is falling, down, gone or fled (states 2 to 5).
bool IsOut(const Fighter& f) { return f.state_ >= Fighter::STATE_CRASH && f.state_ <= Fighter::STATE_ESCAPE; }

// The panel's box filled in colour at strength s, added over what is there.
void Flash(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, const std::array<int32_t, 3>& c, int32_t s) {
  g.PushRenderMode(Graphics::OP_ADD, s, 255 - s);
  g.SetColor(c[0], c[1], c[2]);
  g.FillRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
  g.PopRenderMode();
}

}  // namespace

// The three layers carry the panel's clocks between them: layer 0 advances draw_ and the shake,
// layer 1 steps the shown values and layer 2 advances the effect frame. They are meant to be drawn
// once per frame in the order 0, 1, 2; drawing one of them twice doubles the speed of its clock.
void StatusBox::Draw(Graphics& g, int32_t x, int32_t y, int32_t layer, bool focus, int32_t targetFrame,
                     bool touchEffect) {
  (void)targetFrame;
  (void)touchEffect;
  x += x_;
  if (layer == 0) {
    ++draw_;
    // -1 means no shake. The count goes up before the test, so a small shake (scale 0) shows
    // frames up to 5 and a larger one up to 10.
    if (shockFrame_ != -1 && ++shockFrame_ > (shockScale_ == 0 ? 5 : 10)) shockFrame_ = -1;
  }
  if (shockFrame_ != -1) {
    const float strength = Graph::Easing(5.0f, 0.0f, 10.0f, static_cast<float>(shockFrame_), 0.0f);
    const double angle = shockFrame_ * 90.0 * 3.14159265358979323846 / 180.0;
    // A quarter turn per frame gives a sine of 1, 0, -1, 0 for frames 1 to 4, so the panel jumps
    // to a smaller y, returns, goes the other way and returns, by less as the strength fades.
    // Truncation drops the tiny remainders that the sine leaves at half turns. Scale 0 halves the
    // swing.
    y -= static_cast<int32_t>(std::trunc(std::sin(angle) * strength * (shockScale_ == 0 ? 0.5 : 1.0)));
  }
  switch (layer) {
    case 0: drawBase(g, x, y, focus); break;
    case 1: drawContents(g, x, y, focus); break;
    case 2: drawOverlays(g, x, y); break;
    default: break;
  }
}

void StatusBox::drawBase(Graphics& g, int32_t x, int32_t y, bool focus) {
  AppData& app = AppData::GetInstance();
  DrawFoundBank(g, app.resField_, AppData::RESFIELD_STATUSWINDOW, focus ? 1 : 0, x, y);
  if (effType_ >= 0 && effType_ < EFFTYPE_END) {
    const auto& colour = EFFTYPECOLOR[static_cast<size_t>(effType_)];
    // The lunch bands wait for frame 31: at effFrame_ 30 t is -1 and nothing is drawn, at 31 it is
    // 0.
    const int32_t t = effType_ == EFFTYPE_LUNCH ? effFrame_ - 31 : effFrame_;
    if (t >= 0) {
      const int32_t m = t <= 9 ? 255 : Graph::Easing(255, 0, 3, t - 10, 0);
      if (effType_ == EFFTYPE_DAMAGE) {
        Flash(g, x, y, WIDTH, HEIGHT, colour, m * 128 / 255);
      } else if (effType_ == EFFTYPE_SKILL) {
        Flash(g, x, y, WIDTH, HEIGHT, colour, t > 26 ? Graph::Easing(255, 0, 3, t - 27, 0) * 128 / 255 : 128);
      } else {
        // Bright bands run down the panel.
        for (int32_t i = 0; i < HEIGHT; ++i) {
          // The phase is t * 6 + i modulo 30, so the pattern repeats every 30 rows and every 5
          // frames; row 0 has phase 0 at t 0 and phase 6 at t 1. m scales the result, which fades
          // all bands together once t passes 9.
          const int32_t o = Util::Easing2(96, 255, 30, sys::Mod(t * 6 + i, 30), -80);
          Flash(g, x, y + i, WIDTH, 1, colour, m * o / 255);
        }
      }
    }
  }
  const auto& fighter = unit_ ? unit_->fighter_ : nullptr;
  if (!fighter || IsOut(*fighter)) {
    g.PushRenderMode(Graphics::OP_ADD, 128, 128);
    g.SetColor(0, 0, 0);
    g.FillRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(WIDTH), static_cast<float>(HEIGHT));
    g.PopRenderMode();
  }
}

// Moves the shown values in status_ towards the fighter's real ones by a fifth of the gap, but at
// least 1, so a change starts fast, settles slowly and does not overshoot. A gap of 23 closes in
// steps of 4, 3, 3, 2 and so on. The caller must have checked unit_ and its fighter.
void StatusBox::runValues() {
  const Fighter& f = *unit_->fighter_;
  const int32_t durability = f.airplane_ ? f.airplane_->durability_ : 0;
  for (size_t i = 0; i < STATUS_DURABILITY; ++i) {
    size_t index = i;
    int32_t d = f.GetStatus(STATUSTABLE[i]) - status_[i];
    int32_t divisor = 5;
    // The HP line must have settled before the durability moves, so a hit that empties HP and also
    // costs durability is shown as two runs, one after the other.
    if (i == STATUS_HP && d == 0) {
      if (status_[STATUS_HP] > 0) continue;
      // With no HP left the first line follows the durability.
      index = STATUS_DURABILITY;
      d = durability - status_[STATUS_DURABILITY];
      // With the real durability at 0 the gap is halved at each step instead: 40 goes to 20, 10,
      // 5, 3.
      divisor = durability < 1 ? 2 : 5;
    }
    if (d == 0) continue;
    const int32_t step = d >= 1 ? std::max(d / divisor, 1) : std::min(-(std::abs(d) / divisor), -1);
    status_[index] += step;
    if (index == STATUS_HP && status_[STATUS_HP] < 1) Shock();
  }
}

// Without a pilot nothing is drawn and the values are not stepped. Otherwise they are stepped
// first, so the lines below show this frame's numbers.
void StatusBox::drawContents(Graphics& g, int32_t x, int32_t y, bool focus) {
  if (!unit_ || !unit_->fighter_ || !unit_->fighter_->pilot_) return;
  AppData& app = AppData::GetInstance();
  Fighter& f = *unit_->fighter_;
  Character& pilot = *f.pilot_;
  runValues();

  // The portrait, or the icon of a harmful effect.
  int32_t w = 0;
  int32_t h = 0;
  if (orvel::Seb* box = FindBank(app.resField_, AppData::RESFIELD_BOX)) {
    const auto r = box->GetBoundingRect(0);
    w = r[2];
    h = r[3];
  }
  DrawFoundBank(g, app.resField_, AppData::RESFIELD_BOX, 0, x + 3, y + 3);
  // The clip is set after the box is drawn, so it cuts the portrait or icon to the box but not the
  // box itself.
  g.SetClip(static_cast<float>(x + 3), static_cast<float>(y + 3), static_cast<float>(w), static_cast<float>(h));
  const int32_t bad = IsOut(f) ? -1 : f.GetBadEnchant();
  const auto& skills = app.skillData_;
  if (bad >= 0 && !skills.IsNull() && bad < skills.Length() && skills[bad]) {
    DrawFoundBank(g, app.resCom_, AppData::RESCOM_ICON_SKILL, skills[bad]->icon_, x + 4, y + 4);
  } else {
    const int32_t px = x + w / 2 + 3;
    const int32_t py = y + 3 + h;
    if (unit_->IsEscort()) {
      app.DrawResident(g, px, py, 1, 3, pilot);
    } else if (f.IsShootDown()) {
      app.DrawHuman(g, px, py + 4, 4, 1, pilot, 0, 0, -1);
    } else {
      app.DrawHuman(g, px, py, 1, 2, pilot, 0, 0, -1);
    }
  }
  g.ClearClip();

  g.SetColor(focus ? static_cast<int32_t>(0xFF406480u) : static_cast<int32_t>(0xFFFFFFFFu));
  if (!pilot.omit_.IsNull()) g.DrawText(pilot.omit_, static_cast<float>(x + w + (57 - w) / 2 - 13),
                                        static_cast<float>(y + 5), 32.0f, Graphics::ANCHOR_CENTER);

  if (f.state_ == Fighter::STATE_LEAVE) return;
  if (f.state_ == Fighter::STATE_ESCAPE) {
    g.SetColor(100, 200, 255);
    g.DrawString(orvel::Language::TranslateText(u"退却", false), static_cast<float>(x + 30),
                 static_cast<float>(y + 32), Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
    return;
  }

  // The value lines.
  const bool textLabels = orvel::Language::GetLanguageCode() == String(u"zh-CN");
  static const std::array<const char16_t*, 3> kLabels = {u"体力", u"燃料", u"隠形"};
  int32_t a = y + 22;
  int32_t pitch = 10;
  for (int32_t j = 0; j < 3; ++j) {
    // Once the shown HP is 0 or less the first line becomes the durability gauge. status_ is
    // tested and not the fighter, so the switch waits until the number on the panel has run down.
    const size_t s = j == 0 && status_[STATUS_HP] <= 0 ? STATUS_DURABILITY : static_cast<size_t>(j);
    const auto& row = STATUSSEB[s];
    if (row[0] != -1) {
      if (textLabels) {
        g.PushFont(8);
        const sys::ScopeGuard popFont([&g] { g.PopFont(); });
        Graphics::SetOutlineWidth(0.5f);
        g.SetColor(82, 221, 224);
        g.DrawStringBold(orvel::Language::TranslateText(kLabels[s], false), static_cast<float>(x + 3),
                         static_cast<float>(a - 1), static_cast<int32_t>(0xFF0000FFu));
        Graphics::SetOutlineWidth(1.0f);
      } else {
        DrawFoundBank(g, app.resField_, row[0], 0, x + 3, a);
      }
    }
    if (s == STATUS_DURABILITY) {
      if (f.airplane_) {
        app.DrawDurabilityGauge(g, x + 49, a, 46, std::abs(status_[STATUS_DURABILITY]), *f.airplane_, true,
                                Graphics::ANCHOR_RIGHT);
      }
      // The gauge takes 14 pixels and the lines after it move closer: they stand at y + 22, 36 and
      // 44 instead of 22, 32 and 42. The continue skips the common advance at the end of the loop.
      a += 6 + 8;
      pitch = 8;
      continue;
    }
    const int32_t value = status_[s];
    String header(u"");
    int32_t font = row[1];
    if (s == STATUS_STEALTH) {
      if (value == 0) {
        a += pitch;
        continue;
      }
      if (value < 0) {
        header = String(u"<");
        font = row[2];
      }
    } else {
      const int32_t max = f.GetStatusLimit(STATUSTABLE[s])[1];
      DrawStatusBar(g, x + 16, a + 1, value, max, max, STATUSTABLE[s]);
      if (value <= 0) font = row[2];
    }
    if (FindBank(app.resCom_, font) != nullptr) {
      // The sign is dropped here: a stealth below 0 is told by the < header, the other values at 0
      // or less by their font. Widening to 64 bits before abs keeps the lowest 32-bit value from
      // overflowing.
      app.DrawNumImage(g, font, header, std::abs(static_cast<int64_t>(value)), String(u""), static_cast<float>(x + 49),
                       static_cast<float>(a), 0.0f, Graphics::ANCHOR_RIGHT);
    }
    a += pitch;
  }

  // The effect ticker: one row per kind of effect on the fighter.
  const int32_t kinds = static_cast<int32_t>(f.enchantTable_.size());
  g.PushRenderMode(Graphics::OP_ADD, 16, 239);
  g.SetColor(0, 0, 0);
  g.FillRect(static_cast<float>(x + 46), static_cast<float>(y + 18), 14.0f, static_cast<float>(7 * kinds));
  g.PopRenderMode();
  g.SetClip(static_cast<float>(x + 46), static_cast<float>(y + 18), 7.0f, 240.0f);
  for (int32_t k = 0; k < kinds; ++k) {
    const auto& lane = f.enchantTable_[static_cast<size_t>(k)];
    const int32_t n = static_cast<int32_t>(lane.size());
    const int32_t row = y + 18 + 8 * k;
    if (n == 1) {
      if (lane[0]) app.DrawEnchantMiniIcon(g, x + 46, row, *lane[0]);
    } else if (n > 1) {
      const int32_t offset = -sys::Mod(f.enchantTableFrame_ / 2, 7 * n);
      for (int32_t l = 0; l <= n; ++l) {
        const auto& e = lane[static_cast<size_t>(l % n)];
        if (e) app.DrawEnchantMiniIcon(g, x + 46 + offset + 12 * l, row, *e);
      }
    }
  }
  g.ClearClip();
  ++f.enchantTableFrame_;

  // The aura mark.
  if (!f.IsShootDown()) {
    // An aura in use takes precedence over the pilot's own level. A level owns two frames that
    // swap every second draw: level 1 shows frame 2 at draw_ 4 and 5, and frame 3 at 6 and 7.
    const int32_t level = pilot.useAuraType_ != -1 ? pilot.useAuraLevel_ : pilot.auraLevel_;
    if (level != -1) DrawFoundBank(g, app.resField_, AppData::RESFIELD_SB_AURA, level * 2 + (draw_ / 2) % 2, x + 19, y + 22);
  }
}

void StatusBox::drawOverlays(Graphics& g, int32_t x, int32_t y) {
  AppData& app = AppData::GetInstance();
  const auto& fighter = unit_ ? unit_->fighter_ : nullptr;
  const auto pilot = fighter ? fighter->pilot_ : nullptr;
  if (pilot && fighter->IsShootDown() && !app.battleArenaTeam_) {
    auto& forms = FormManager::GetInstance();
    const auto bottom = forms.GetFormsNum() > 0 ? forms.GetForm(0) : nullptr;
    const auto* battle = bottom && bottom->GetId() == AppData::FORMID_BATTLE
                             ? dynamic_cast<const BattleForm*>(bottom.get())
                             : nullptr;
    orvel::Seb* button = FindBank(app.resField_, AppData::RESFIELD_RECOVERY);
    if (battle != nullptr && button != nullptr) {
      const int32_t cost = app.GetRecoveryCost();
      g.PushMatrix(orvel::Matrix::Scale(0.5f, 0.5f, 0, 0));
      DrawFoundBank(g, app.resField_, AppData::RESFIELD_RECOVERY, 0, x + 30, y + 24);
      g.PopMatrix();
      const int32_t font = cost > app.GetMedal() ? AppData::RESCOM_NUM30 : AppData::RESCOM_NUM22;
      if (FindBank(app.resCom_, font) != nullptr) {
        app.DrawNumImage(g, font, cost, static_cast<float>(x + 19), static_cast<float>(y + 29), 0,
                         Graphics::ANCHOR_RIGHT);
      }
      const auto r = button->GetBoundingRect(0);
      auto option = orvel::TouchOption::Create(orvel::TouchOption::FLAG_TOUCH_LIGHT);
      option->Margin(5, 5, 5, 5);
      // The touch area halves the button's bounds to match its half-size drawing. Bounds of -20,
      // -10, 40, 20 give a corner at x + 20, y + 19 and a size of 20 by 10.
      GameView::AddTouch(g, GameView::ID_RECOVERY, x + 30 + r[0] / 2, y + 24 + r[1] / 2, r[2] / 2, r[3] / 2, no_,
                         option);
    }
  }
  if (pilot) {
    const int32_t px = x + 20;
    const int32_t py = y + 52;
    const auto standing = [&](int32_t residentFrame, int32_t seb, int32_t frame) {
      if (pilot->talk_ != -1) {
        app.DrawResident(g, px, py, 1, residentFrame, *pilot);
      } else {
        app.DrawHuman(g, px, py, seb, frame, *pilot, 0, 0, -1);
      }
    };
    // A speech balloon takes precedence over the effect drawings, but the effect frame still runs
    // on below, so an effect can end unseen behind it.
    if (unit_->fukidashiNo_ != -1 && unit_->fukidashiPosition_ == FieldUnit::FUKIPOS_STATUSBOX) {
      standing(3, 1, 2);
      app.DrawFukidashi(g, static_cast<float>(x + 20), static_cast<float>(y + 22), unit_->fukidashiNo_,
                        unit_->fukidashiTime_, true);
    } else if (effType_ == EFFTYPE_AURA) {
      standing(2, 18, 0);
      app.DrawFukidashi(g, static_cast<float>(x + 20), static_cast<float>(y + 22), AppData::FUKIDASHI_SB_AURA,
                        effFrame_, true);
    } else if (effType_ == EFFTYPE_LUNCH) {
      const int32_t f = effFrame_;
      const auto item = std::dynamic_pointer_cast<ItemData>(effArg_);
      // The icon shows for frames 0 to 22 and the success animation starts at frame 20, so the two
      // overlap for three frames. Without an item in effArg_ the animation still plays.
      if (f - 20 <= 2 && item) {
        const int32_t s = Graph::Easing(0, 255, 5, f, 0);
        g.PushRenderMode(Graphics::OP_ADD, s, 255 - s);
        DrawFoundBank(g, app.resCom_, AppData::RESCOM_ICON, item->icon_, x + 30, y + 27 + Graph::Easing(100, 0, 18, f, 80),
               Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
        g.PopRenderMode();
      }
      if (f - 20 >= 0 && f - 20 < BankFrames(app.resCom_, AppData::RESCOM_ITEM_USE_SUCCESS)) {
        DrawFoundBank(g, app.resCom_, AppData::RESCOM_ITEM_USE_SUCCESS, f - 20, x + 30, y + 27);
      }
    } else if (effType_ == EFFTYPE_SKILL) {
      const int32_t f = effFrame_;
      app.DrawHuman(g, px, py, 18, 0, *pilot, 0, 0, -1);
      if (const auto skill = std::dynamic_pointer_cast<SkillData>(effArg_)) {
        const String name = BattleForm::MasterName(skill->name_);
        const int32_t w = g.StringWidth(name);
        // Centred on x + 20 but kept between 10 and 230. With x 200 and w 80, left is 180 and the
        // end would be 260, so left becomes 150. The right limit is applied last and wins for a
        // wide name: w 225 gives left 5.
        int32_t left = std::max(x + 20 - w / 2, 10);
        if (left + w >= 231) left = 230 - w;
        // For the first 20 frames the window hops by one pixel every three frames: f 0 to 2 gives
        // 0, 3 to 5 gives -1, 6 to 8 gives 0 again.
        const int32_t top = y + 22 + (f < 20 ? f / 6 * 2 - f / 3 : 0);
        app.DrawFukidashiWindow2(g, left, top, w, true, x + 20, name, false);
      }
    }
  }
  // The frame advances after drawing, so the layers drawn before it in the same frame saw the same
  // effFrame_. Clearing the type here ends the flash of drawBase as well.
  if (effType_ != EFFTYPE_NONE && ++effFrame_ >= GetEffectLength()) effType_ = EFFTYPE_NONE;
  if (effect_ && !effect_->alive_) effect_.reset();
}

// Runs the help for the first effect found on this unit, at most one event per call. The kinds are
// searched in table order, and just the front effect of a kind is looked at.
void StatusBox::Update() {
  AppData& app = AppData::GetInstance();
  if (app.CheckAlreadyEvent(kHelpFirstGood) || app.CheckAlreadyEvent(kHelpFirstBad)) return;
  if (!unit_ || !unit_->fighter_) return;
  for (const auto& kind : unit_->fighter_->enchantTable_) {
    if (kind.empty() || !kind.front()) continue;
    const auto& first = *kind.front();
    // An effect without a skill counts as good. With a skill its buff flag decides, and an id that
    // the table does not hold counts as bad.
    bool good = first.skillId_ == -1;
    const auto& skills = app.skillData_;
    if (!good && !skills.IsNull() && first.skillId_ >= 0 && first.skillId_ < skills.Length() &&
        skills[first.skillId_]) {
      good = skills[first.skillId_]->Check(SkillData::FLAG_BUFF);
    }
    try {
      app.ExecEvent(good ? kHelpFirstGood : kHelpFirstBad, unit_->GetNameP() + String(u"\t") + first.GetName());
    } catch (const std::exception&) {
      // The help is a courtesy: a failing event leaves the battle as it is.
    }
    return;
  }
}

}  // namespace game
