// The battle's lists: the sortie's units in one list shared by the skill
// user's choice, the retreat and the status list (each with its middle
// column and footer), and the arms panel that slides up under the battle
// with the acting unit's weapons, their ammunition pips and the selected
// weapon's attribute, power, shots and effects.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/math/Graph.h"
#include "game/battle/command/StatusBox.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/core/ResourceBanks.h"
#include "game/data/AttributeData.h"
#include "game/data/Character.h"
#include "game/data/JobData.h"
#include "game/data/PartsData.h"
#include "game/data/SkillData.h"
#include "game/data/SpecialEffectData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"

namespace game {

namespace {
namespace drawbattle {

using orvel::Graphics;

// Banks of the common set the lists draw.
constexpr int32_t RESCOM_LEVEL = 10;
constexpr int32_t RESCOM_ICON_JOB = 79;
constexpr int32_t RESCOM_UP = 208;

// The list window and its rows.
constexpr int32_t kListWidth = 218;
constexpr int32_t kListHeight = 186;
constexpr int32_t kRowStep = 28;
// The arms panel: its height over the bottom edge, its rows and the part
// of the width the rows leave to the weapon's information.
constexpr int32_t kPanelRise = 67;
// The effects at the right of the panel use this step too, so they advance by the same height as
// the weapon rows.
constexpr int32_t kArmsRowStep = 18;
constexpr int32_t kArmsInfoWidth = 100;

float F(int32_t v) { return static_cast<float>(v); }

String Num(int64_t v) { return orvel::JInteger::ToString(v); }

int32_t Rgb(int32_t r, int32_t g, int32_t b) { return Graphics::GetColorOfRGB(r, g, b); }

// The colour (r, g, b) at brightness k, each channel truncated.
int32_t Dimmed(int32_t r, int32_t g, int32_t b, float k) {
  // Truncation makes (55, 255, 128) at 0.5 into (27, 127, 64).
  return Rgb(static_cast<int32_t>(static_cast<float>(r) * k), static_cast<int32_t>(static_cast<float>(g) * k),
             static_cast<int32_t>(static_cast<float>(b) * k));
}

void DrawBank(Graphics& g, const std::shared_ptr<orvel::ResourceManager>& set, int32_t x, int32_t y, int32_t seb,
              int32_t frame, int32_t anchor = 0) {
  // A missing bank is skipped, so the lists still draw their texts when a set is not loaded.
  // Anchor 0 takes the plain call, which has no anchor argument.
  if (FindBank(set, seb) == nullptr) return;
  if (anchor == 0) {
    set->DrawSeb(g, F(x), F(y), seb, frame);
  } else {
    set->DrawSebAnchor(g, F(x), F(y), seb, frame, anchor);
  }
}

void Text(Graphics& g, const String& text, int32_t x, int32_t y, int32_t color, int32_t anchor = 0) {
  // The colour stays set after the call, so a DrawText that follows has to set its own first.
  g.SetColor(color);
  g.DrawString(text, F(x), F(y), anchor);
}

template <typename T>
std::shared_ptr<T> RowOf(const sys::Array<std::shared_ptr<T>>& table, int32_t id) {
  // Ids from the data may be negative or beyond the table; both give null, as does an empty entry,
  // and the callers skip the item.
  if (id < 0 || table.IsNull() || id >= table.Length()) return nullptr;
  return table[id];
}

int32_t SkillLevelOf(const Character& pilot, int32_t id) {
  return id >= 0 && !pilot.skillLevel_.IsNull() && id < pilot.skillLevel_.Length() ? pilot.skillLevel_[id] : 0;
}

// The weapon in slot of the unit's aircraft, or none.
PartsPtr WeaponAt(const Fighter* unit, int32_t slot) {
  // Callers pass -1 for a row without a slot, which ends here as no weapon. A valid slot can still
  // be empty, so the result has to be checked in any case.
  if (unit == nullptr || !unit->airplane_ || slot < 0) return nullptr;
  const auto& rows = unit->airplane_->parts_;
  if (rows.IsNull() || rows.Length() <= Airplane::PARTS_ARMS) return nullptr;
  const auto& arms = rows[Airplane::PARTS_ARMS];
  if (arms.IsNull() || slot >= arms.Length()) return nullptr;
  return arms[slot];
}

// The ammunition pips of a weapon: n of them in two columns of 3-point
// pips, or from 7 on three columns of 2-point pips, rising 4 points a row
// from the row's foot.
void DrawPips(Graphics& g, int32_t gw, int32_t y, const Parts& w, float k) {
  const int32_t n = w.GetSpeck(PartsData::SPECK_COUNT);
  if (n <= 0) return;
  const bool narrow = n >= 7;
  const int32_t columns = narrow ? 3 : 2;
  const int32_t width = narrow ? 2 : 3;
  const int32_t pitch = narrow ? 3 : 5;
  const int32_t useMax = w.GetUseMax();
  for (int32_t p = 0; p < n; ++p) {
    const int32_t px = gw - 88 + pitch * (p % columns);
    // The foot row depends on n / columns. With n = 8 there are three columns: pip 0 lies at y +
    // 5, pip 3 at y + 1, and pip 7, in the third row and second column, at y - 3.
    const int32_t py = y + 4 * (n / columns) - 4 * (p / columns) - 3;
    // Pips fall into three groups: up to useNum_ green, from there to the weapon's maximum pink,
    // the rest dark blue. With n = 6, useNum_ = 2 and a maximum of 4 that is two of each. The pink
    // ones ignore k and stay bright on a dimmed row.
    if (p < w.useNum_) {
      g.FillRect(F(px), F(py), F(width), 3, Dimmed(0, 87, 27, k));
      // The bright fill is one point smaller than the dark one under it, which leaves a shadow on
      // the right and at the bottom.
      g.FillRect(F(px), F(py), F(width - 1), 2, Dimmed(55, 255, 128, k));
    } else if (p < useMax) {
      g.FillRect(F(px), F(py), F(width), 3, Rgb(87, 30, 60));
      g.FillRect(F(px), F(py), F(width - 1), 2, Rgb(255, 142, 191));
    } else {
      g.FillRect(F(px), F(py), F(width), 3, Dimmed(3, 45, 85, k));
    }
  }
}

}  // namespace drawbattle
}  // namespace

void SubFormDrawing::drawUnitList(orvel::Graphics& g) {
  using namespace drawbattle;
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  // The type selects the texts here, the middle column of each row and the footer. A type other
  // than the two tested below is drawn with the status list's texts.
  const int32_t type = s.type_;
  const char16_t* title = u"機体の状態一覧";
  const char16_t* question = u"誰の状態を見ますか？";
  if (type == SubForm::TYPE_SKILL_CHARA) {
    title = u"スキルを使う";
    question = u"誰がスキルを使いますか？";
  } else if (type == SubForm::TYPE_ESCAPE_SELECT) {
    title = u"街へ退却";
    question = u"誰を退却させますか？";
  }
  const auto wnd = s.DrawWindow(g, kListWidth, kListHeight, GameText::LT(title), 8, 24, 21, MyFormBase::WNDFLAG_BOX);
  const int32_t L = wnd[MyFormBase::WNDRET_BOX_LEFT];
  const int32_t T = wnd[MyFormBase::WNDRET_BOX_TOP];
  const int32_t R = wnd[MyFormBase::WNDRET_BOX_RIGHT];
  const int32_t HY = MyFormBase::GetBoxHeaderY(T);
  const int32_t FY = MyFormBase::GetBoxFooterY(wnd[MyFormBase::WNDRET_BOX_BOTTOM]);
  Text(g, GameText::LT(question), 120, HY, Rgb(30, 100, 200), Graphics::ANCHOR_CENTER);

  const bool top = AppData::IsTopForm(&s);
  for (int32_t k = 0; k < static_cast<int32_t>(s.fighters_.size()); ++k) {
    const int32_t y = T + 14 + kRowStep * k;
    const Fighter* u = s.fighters_[static_cast<size_t>(k)].get();
    const bool selected = k == s.select_;
    const int32_t c = selected ? AppData::COLOR_SELECT_TEXT : AppData::COLOR_FONT_BLACK;
    if (selected) g.FillRect(F(L + 29), F(y - 5), F(R - L - 38), 22, AppData::COLOR_SELECT_BG);
    // Touch area and highlight share one rectangle and are set before the unit is checked, so an
    // empty entry keeps its row and k still matches the index in fighters_.
    GameView::AddTouch(g, GameView::ID_LIST, L + 29, y - 5, R - L - 38, 22, GameView::VALUE_SELECT | k);
    if (u != nullptr) {
      Character* pilot = u->pilot_.get();
      // The bust needs the people's pictures, which a bench may not load.
      if (pilot != nullptr && app.resBody_) {
        app.DrawHuman(g, L + 18, y + 12, AppData::RESBODY_BUSTUP, 2, *pilot, 0, 0, -1);
      }
      g.SetColor(c);
      // The retreat list has no middle column, so the full name gets 72 points; the other lists
      // show omit_ in 40 to leave room for the icons.
      if (type == SubForm::TYPE_ESCAPE_SELECT) {
        if (pilot != nullptr) g.DrawText(pilot->name_, F(L + 30), F(y), 72, 0);
      } else if (pilot != nullptr) {
        g.DrawText(pilot->omit_, F(L + 30), F(y), 40, 0);
      }
      if (type == SubForm::TYPE_SKILL_CHARA && pilot != nullptr) {
        // The last slot's skill comes leftmost.
        int32_t n = 0;
        for (int32_t slot = pilot->equipSkill_.Length() - 1; slot >= 0; --slot) {
          const auto skill = RowOf(app.skillData_, pilot->equipSkill_[slot]);
          if (!skill) continue;
          const bool usable = u->CheckUsableSkill(skill.get(), true, nullptr, nullptr);
          // n counts the icons drawn, not the slots, so an empty slot leaves no gap. With skills
          // in slots 0 and 2 and none in slot 1, slot 2 comes at R - 139 and slot 0 at R - 124.
          // The level is looked up by the skill's id, not by its slot.
          app.DrawIcon(g, R - 139 + 15 * n, y - 1, skill, SkillLevelOf(*pilot, pilot->equipSkill_[slot]), usable);
          ++n;
        }
      } else if (type == SubForm::TYPE_FIGHTER_STATUS_LIST) {
        // Three cells are drawn for every unit, with null for a missing effect. Further effects
        // are hinted at by two dots, which take the place of a fourth cell at R - 84.
        for (int32_t i = 0; i < 3; ++i) {
          const auto* effect = static_cast<size_t>(i) < u->enchants_.size() ? u->enchants_[static_cast<size_t>(i)].get()
                                                                              : nullptr;
          app.DrawEnchantIcon(g, R - 129 + 15 * i, y - 1, effect);
        }
        if (u->enchants_.size() > 3) Text(g, String(u".."), R - 84, y, c);
      }
      // The two status lines; a unit without points left in the first
      // shows its aircraft's durability there.
      int32_t line = y - 3;
      for (int32_t l = 0; l < 2; ++l) {
        const int32_t id = StatusBox::STATUSTABLE[static_cast<size_t>(l)];
        const int32_t value = u->GetStatus(id);
        if (id == 0 && value <= 0) {
          if (u->airplane_) app.DrawDurabilityGauge(g, R - 10, line - 1, 63, *u->airplane_, true, Graphics::ANCHOR_RIGHT);
          // The gauge takes 2 points more than a status bar, so the second line moves from y + 7
          // to y + 9. The line advances even when there is no aircraft to show.
          line += 2;
        } else {
          const int32_t limit = u->GetStatusLimit(id)[1];
          const auto& seb = StatusBox::STATUSSEB[static_cast<size_t>(l)];
          DrawBank(g, app.resField_, R - 67, line, seb[0], 0);
          StatusBox::DrawStatusBar(g, R - 50, line + 1, value, limit, limit, id);
          app.DrawNumImage(g, seb[1], value, F(R - 10), F(line), 0, Graphics::ANCHOR_RIGHT);
        }
        line += 10;
      }
    }
    // The finger shows only while this form is on top, so a form opened over it does not leave two
    // cursors on the screen.
    if (selected && top) DrawBank(g, app.resCom_, L, y + 6, AppData::RESCOM_FINGER_R, 0);
  }

  // The footer of the selected unit.
  const Fighter* u = s.select_ >= 0 && static_cast<size_t>(s.select_) < s.fighters_.size()
                         ? s.fighters_[static_cast<size_t>(s.select_)].get()
                         : nullptr;
  // Both pointers are null when the selection is out of range or the unit is empty. The footer's
  // labels are still drawn and just their values are left out.
  const Airplane* plane = u != nullptr ? u->airplane_.get() : nullptr;
  const Character* pilot = u != nullptr ? u->pilot_.get() : nullptr;
  const int32_t blue = AppData::COLOR_FONT_LIGHTBLUE;
  if (type == SubForm::TYPE_ESCAPE_SELECT) {
    Text(g, GameText::LT(u"搭乗機"), L, FY, blue);
    if (plane != nullptr) {
      g.SetColor(AppData::COLOR_FONT_BLACK);
      g.DrawText(s.LF(u",-15"), plane->GetName(), F(L + 46), F(FY), 80, 0);
    }
    Text(g, GameText::LT(u"耐久度"), R - 48, FY, blue, Graphics::ANCHOR_RIGHT);
    if (plane != nullptr) app.DrawDurabilityGauge(g, R, FY, 45, *plane, true, Graphics::ANCHOR_RIGHT);
    // The retreat footer is complete here; weapons, job and level belong to the other two lists.
    return;
  }
  Text(g, GameText::LT(u"兵器"), L, FY, blue);
  if (plane != nullptr && !plane->parts_.IsNull() && plane->parts_.Length() > Airplane::PARTS_ARMS &&
      !plane->parts_[Airplane::PARTS_ARMS].IsNull()) {
    const auto& arms = plane->parts_[Airplane::PARTS_ARMS];
    // Each slot keeps its place at a step of 23 points, and an empty one is handed on as a null
    // weapon.
    for (int32_t k = 0; k < arms.Length(); ++k) {
      app.DrawIconMagazine(g, L + 29 + 23 * k, FY - 2, arms[k], true, 1, 1, nullptr);
    }
  }
  if (pilot != nullptr) {
    if (const auto job = pilot->GetJob()) {
      DrawBank(g, app.resCom_, R - 100, FY - 3, RESCOM_ICON_JOB, job->icon_);
      Text(g, job->name_, R - 80, FY, blue);
    }
  }
  DrawBank(g, app.resCom_, R - 30, FY + 4, RESCOM_LEVEL, 0);
  if (pilot != nullptr) app.DrawNumImage(g, AppData::RESCOM_NUM_LEVEL, pilot->level_, F(R), F(FY), 0, Graphics::ANCHOR_RIGHT);
}

void SubFormDrawing::drawArmsPanel(orvel::Graphics& g) {
  using namespace drawbattle;
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  GameView& view = GameView::GetInstance();
  const int32_t gw = view.GetGameWidth();
  const int32_t gh = view.GetGameHeight();
  // The panel slides up from the bottom edge over 4 counts: with gh = 240 top goes from 240 to
  // 173. Rows, touch areas and the weapon's information are all placed from top and so move along
  // with it.
  const int32_t top = gh + orvel::Graph::Easing(0, -kPanelRise, 4, s.frame_, 80);

  // The background: one piece where it spans the view, else its two ends
  // with the middle repeated between them.
  if (orvel::Seb* panel = FindBank(app.resBattle_, RESBATTLE_ARMS_WINDOW)) {
    // Frame 0 is used when its width equals the view's exactly. Otherwise frames 1 and 3 are the
    // ends and frame 2 fills what is left: a view of 400 with ends of 60 each repeats it over 280.
    if (panel->GetBoundingRect(0)[2] == gw) {
      app.resBattle_->DrawSeb(g, 0, F(top), RESBATTLE_ARMS_WINDOW, 0);
    } else {
      const int32_t a = panel->GetBoundingRect(1)[2];
      const int32_t b = panel->GetBoundingRect(3)[2];
      app.resBattle_->DrawSebAnchor(g, 0, F(top), RESBATTLE_ARMS_WINDOW, 1, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
      app.DrawSebRepeat(g, *app.resBattle_, a, top, RESBATTLE_ARMS_WINDOW, 2, gw - a - b);
      app.resBattle_->DrawSebAnchor(g, F(gw), F(top), RESBATTLE_ARMS_WINDOW, 3,
                                    Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP);
    }
  }

  const Fighter* unit = s.fighter_.get();
  const int32_t rowWidth = gw - kArmsInfoWidth;
  // Each entry of qlist1_ holds the weapon's slot and, where there is a second number, 1 for a
  // weapon that may be used. The position in the list, not the slot, is what select_ and the touch
  // value refer to.
  for (int32_t k = 0; k < static_cast<int32_t>(s.qlist1_.size()); ++k) {
    const IntArray& row = s.qlist1_[static_cast<size_t>(k)];
    const int32_t y = top + 10 + kArmsRowStep * k;
    const bool selected = k == s.select_;
    if (selected) {
      g.FillRect(8, F(y - 1), F(rowWidth), 14, Rgb(0, 244, 30));
      // The marker changes between square and diamond every 8 counts.
      const bool odd = (s.loopCounter_ / 8) % 2 != 0;
      g.SetColor(146, 255, 217);
      if (GameText::Jp()) {
        g.DrawString(String(odd ? u"◆" : u"■"), 13, F(y));
      } else {
        // Outside Japanese the marker is drawn, not written: a 6 by 6 square, turned by 45 degrees
        // around (3, 3), half its side. Push and pop depend on the same odd, so they stay paired.
        if (odd) g.PushMatrix(orvel::Matrix::RotateTemporary(45, 3, 3));
        g.FillRect(15, F(y + 3), 6, 6);
        if (odd) g.PopMatrix();
      }
    }
    GameView::AddTouch(g, GameView::ID_LIST, 8, y - 1, rowWidth, 14, GameView::VALUE_SELECT | k);
    const int32_t slot = !row.IsNull() && row.Length() > 0 ? row[0] : -1;
    const PartsPtr w = WeaponAt(unit, slot);
    if (!w) continue;
    app.DrawIcon(g, 29, F(y - 2), w, false, true, 1, 1, nullptr);
    // A weapon needs ammunition left and the list's permission; failing either, its name and pips
    // are drawn at half brightness. Reading row is sound here, as w can only come from a row that
    // holds a slot.
    const bool usable = w->useNum_ > 0 && row.Length() > 1 && row[1] == 1;
    const float K = usable ? 1.0f : 0.5f;
    g.SetColor(selected ? Dimmed(3, 45, 85, K) : Dimmed(55, 255, 128, K));
    g.DrawString(w->GetName(), 49, F(y));
    // The aircraft can be dereferenced without a check, since WeaponAt finds no weapon without a
    // unit and its aircraft.
    if (unit->airplane_->IsArmsBonus(w)) DrawBank(g, app.resCom_, gw - 94, y, RESCOM_UP, 0, Graphics::ANCHOR_RIGHT);
    DrawPips(g, gw, y, *w, K);
  }

  // The selected weapon's attribute, power, shots and effects.
  if (s.select_ < 0 || static_cast<size_t>(s.select_) >= s.qlist1_.size()) return;
  const IntArray& row = s.qlist1_[static_cast<size_t>(s.select_)];
  const PartsPtr w = WeaponAt(unit, !row.IsNull() && row.Length() > 0 ? row[0] : -1);
  if (!w) return;
  const int32_t outline = Rgb(0, 87, 27);
  // The colour set here serves all the bold texts below; they pass just their outline.
  g.SetColor(55, 255, 128);
  if (const auto attribute = RowOf(app.attributeData_, w->attribute_)) {
    g.DrawStringBold(attribute->name_, F(gw - 68), F(top + 10), outline);
  }
  g.DrawStringBold(Num(w->GetSpeck(PartsData::SPECK_OFFENSE)), F(gw - 9), F(top + 10), outline, Graphics::ANCHOR_RIGHT);
  g.DrawStringBold(String(u"x ") + Num(w->GetSpeck(PartsData::SPECK_SHOT)), F(gw - 9), F(top + 28), outline,
                   Graphics::ANCHOR_RIGHT);
  int32_t y = top + 46;
  if (w->specialEffects_.IsNull()) return;
  for (int32_t i = 0; i < w->specialEffects_.Length(); ++i) {
    const IntArray& e = w->specialEffects_[i];
    // SE_ISMUL is the highest index read below, so a shorter entry is skipped whole.
    if (e.IsNull() || e.Length() <= Parts::SE_ISMUL) continue;
    const auto d = RowOf(app.specialEffectData_, e[Parts::SE_ID]);
    // An effect that names a value of the part or the aircraft is left out. It is skipped before y
    // advances, so the effects shown follow each other without a gap.
    if (!d || d->partsSpeck_ != -1 || d->airplaneSpeck_ != -1) continue;
    g.DrawTextBold(d->name_, F(gw - 68), F(y), 40, outline, 0);
    const int32_t v = e[Parts::SE_VALUE];
    if (d->Check(SpecialEffectData::FLAG_NUMBER) && v != 0) {
      // A positive value gets its plus sign here, while a negative one brings its own minus: 15
      // with SE_ISMUL at 1 reads "+15%", and -3 without it reads "-3". Zero, or an effect without
      // FLAG_NUMBER, shows the name alone.
      String text = v > 0 ? String(u"+") + Num(v) : Num(v);
      if (e[Parts::SE_ISMUL] == 1) text = text + String(u"%");
      g.DrawStringBold(text, F(gw - 9), F(y), outline, Graphics::ANCHOR_RIGHT);
    }
    y += kArmsRowStep;
  }
}

}  // namespace game
