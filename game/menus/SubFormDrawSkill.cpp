// The drawing of the skill and job screens: the skill of one equip slot,
// the learnable skills in their two tabs, the skill to use now, one learning
// attempt with its scene and the job change with its status marks.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "framework/app/Canvas.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/math/Graph.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/core/ResourceBanks.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/data/JobData.h"
#include "game/data/SkillData.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormSkill.h"
#include "game/model/Fighter.h"
#include "game/battle/field/FieldUnit.h"

namespace game {

namespace {

using orvel::Graphics;

float SkF(int32_t v) { return static_cast<float>(v); }

// Turns the bare numbers the screens show (rates, uses left, status changes) into text; callers
// add signs and units such as "%" or "+" themselves.
String SkNum(int32_t v) { return orvel::JInteger::ToString(v); }

constexpr int32_t kSkLeftTop = Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP;
constexpr int32_t kSkRightTop = Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP;
constexpr int32_t kSkCentreTop = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP;
constexpr int32_t kSkCentreMiddle = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE;
constexpr int32_t kSkCentreX = 120;
// The distance between rows in the four lists here. Row positions and touch areas both come from
// it, so they move together.
constexpr int32_t kSkRowStep = 20;
// Frames of the attempt are counted from its start. At this one the body changes to the success or
// miss pose and the result text takes the place of the progress bar.
constexpr int32_t kSkRevealFrame = 120;
// The attempt's result counts as read this many frames after its reveal.
constexpr int32_t kSkResultShown = 20;
// The frame at which the progress bar is full. It lies 40 frames before the reveal, so the bar has
// filled well before the result appears.
constexpr int32_t kSkBarFull = 80;
// The job change: the first frame of the cheer, of the rolling values.
constexpr int32_t kJobCheerFrame = 70;
// Passed to the easing of the new status values as their time origin. It must stay in step with
// the test in drawJobChange that first shows them at frame 58.
constexpr int32_t kJobRollFrame = 57;

// An id outside the character's table gives 0, the same answer as a skill not yet learned, so
// callers need no range check of their own.
int32_t SkillLevelOf(const Character& chara, int32_t id) {
  return id >= 0 && id < chara.skillLevel_.Length() ? chara.skillLevel_[id] : 0;
}

int32_t SkillLevelMaxOf(const Character& chara, int32_t id) {
  return id >= 0 && id < chara.skillLevelMax_.Length() ? chara.skillLevelMax_[id] : 0;
}

// Read from the save at each call, so price colours follow the points as soon as they are spent.
int32_t SkPoints() { return AppData::GetInstance().save_->ints[AppData::SAVEI_POINT]; }

// Zero counts as one digit, as the loop starts from 1: 7 gives 1, 10 gives 2, 345 gives 3.
// Negative values also give 1. drawAttempt uses it to reserve width for the level.
int32_t SkDigits(int32_t v) {
  int32_t n = 1;
  for (int32_t x = v; x >= 10; x /= 10) ++n;
  return n;
}

// The rate's colour on an unselected row: red for none, blue for sure.
int32_t SkRateColor(int32_t q, int32_t normal) {
  // The bounds are exclusive on the inside: 0 is red and 100 is blue, while 1 and 99 still get the
  // normal colour.
  if (q < 1) return Graphics::GetColorOfRGB(255, 30, 30);
  if (q > 99) return Graphics::GetColorOfRGB(30, 30, 255);
  return normal;
}

}  // namespace

// Entry point for each frame. It first updates the attempt's state in the form s, then hands over
// to the method for the form's type; a type not listed draws nothing here.
void SubForm::Skills::draw(Graphics& g) {
  // The mode test matters because frame_ also drives the idle figure while medals are being
  // chosen. With the reveal at 120 and a wait of 20, the flags are set from frame 140 on. As this
  // runs before drawAttempt, the closing command appears in the same frame.
  if (s.type_ == TYPE_ACQUIRE_SKILL_TRY && s.mode_ != 0 && s.frame_ - kSkRevealFrame >= kSkResultShown) {
    s.value2_ = 1;
    s.switch1_ = true;
  }
  // The screens are pictures of the common set: without it (a bench with
  // no packs) only the state above is kept.
  if (!AppData::GetInstance().resCom_) return;
  switch (s.type_) {
    case TYPE_EQUIP_SKILL: drawEquip(g); break;
    case TYPE_ACQUIRE_SKILL: drawAcquire(g); break;
    case TYPE_SKILL_SELECT: drawSkillUse(g); break;
    case TYPE_ACQUIRE_SKILL_TRY: drawAttempt(g); break;
    case TYPE_JOB_SELECT: drawJobChange(g); break;
    default: break;
  }
}

// Shared by the three skill lists. The ruled line is drawn even without a chosen skill, so the box
// keeps its shape when nothing is selected; only the explanation is left out.
void SubForm::Skills::drawSkillFooter(Graphics& g, const WindowLayout& wnd, const std::shared_ptr<SkillData>& skill,
                                      int32_t level) {
  const int32_t L = wnd[WNDRET_BOX_LEFT], R = wnd[WNDRET_BOX_RIGHT], B = wnd[WNDRET_BOX_BOTTOM];
  g.DrawLine(SkF(L + 2), SkF(B - 22), SkF(R - 2), SkF(B - 22), 1, AppData::COLOR_RULED_LINE);
  if (!skill || !s.chara_) return;
  // The text describes the next level, not the present one, and stops at the character's maximum:
  // level 2 of 5 explains 3, level 5 of 5 explains 5 again.
  const int32_t top = std::min(level + 1, SkillLevelMaxOf(*s.chara_, skill->id_));
  g.SetColor(AppData::COLOR_FONT_BLACK);
  g.DrawString2(skill->GetExplain(top, nullptr), SkF(kSkCentreX), SkF(B - 18), kSkCentreTop);
}

// --- the skill of one equip slot ---

void SubForm::Skills::drawEquip(Graphics& g) {
  AppData& app = AppData::GetInstance();
  const auto wnd = s.DrawWindow(g, 218, 209, GameText::LT(u"スキルの装備"), 8, 24, 21, WNDFLAG_BOX);
  const int32_t L = wnd[WNDRET_BOX_LEFT], T = wnd[WNDRET_BOX_TOP], R = wnd[WNDRET_BOX_RIGHT];
  const int32_t HY = GetBoxHeaderY(T), FY = GetBoxFooterY(wnd[WNDRET_BOX_BOTTOM]);
  if (s.chara_) {
    app.DrawHuman(g, L + 8, HY + 13, AppData::RESBODY_BUSTUP, 0, *s.chara_, 0, 0, -1);
    g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
    g.DrawText(s.chara_->name_, SkF(L + 20), SkF(HY), 72, 0);
  }
  // A null list counts as empty, which lets the scroll bar, the loop and the empty message share
  // one test.
  const int32_t count = s.list1_.IsNull() ? 0 : s.list1_.Length();
  s.DrawScroll(g, wnd, count, SHOW_EQUIP_SKILL_H, 0, GameView::VALUE_SELECT);
  if (count == 0) {
    g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
    g.DrawString(GameText::LT(u"装備可能なスキルがありません"), SkF(kSkCentreX), SkF(T + 10), kSkCentreTop);
    // With no rows there is nothing to select, so a touch is registered without a rectangle and
    // carries the second soft key instead of a choice.
    auto option = orvel::TouchOption::Create();
    option->Keys(orvel::Canvas::KEY_SOFT2);
    GameView::AddTouch(GameView::ID_DLGCMD, 0, option);
  }
  // Filled in by the loop when it meets the selected row. It stays null if that row is scrolled
  // out of view or holds no skill, and the footer then shows its line alone.
  std::shared_ptr<SkillData> chosen;
  int32_t chosenLevel = 0;
  // Only the rows in the scroll window are visited. The lower bound keeps a negative scroll value
  // from indexing before the list, while positions are taken from the raw value: at scroll 3,
  // entry 3 sits at T + 16 and entry 4 at T + 36.
  for (int32_t i = std::max(s.scrollValue_, 0); i < count && i < s.scrollValue_ + SHOW_EQUIP_SKILL_H; ++i) {
    const int32_t r = T + 16 + kSkRowStep * (i - s.scrollValue_);
    const std::shared_ptr<SkillData> skill = skillOf(s.list1_[i]);
    const bool selected = i == s.select_;
    // Marks the skill held in skill_. This band is 16 high and the selection bar 14, so when both
    // fall on one row the green still shows as a thin edge; the bar must be painted second.
    if (skill && s.skill_ && skill->id_ == s.skill_->id_) {
      g.SetColor(100, 255, 200);
      g.FillRect(SkF(L + 9), SkF(r - 8), SkF((R - L) - 17), 16);
    }
    if (selected) {
      g.SetColor(AppData::COLOR_SELECT_BG);
      g.FillRect(SkF(L + 9), SkF(r - 7), SkF((R - L) - 18), 14);
    }
    // The touch carries the index in the list, not the position on screen, so the handler need not
    // know the scroll value. The index shares one integer with the select flag.
    GameView::AddTouch(g, GameView::ID_SLIST, L + 9, r - 7, (R - L) - 18, 14, GameView::VALUE_SELECT | i);
    const int32_t c = selected ? AppData::COLOR_SELECT_TEXT : AppData::COLOR_FONT_BLACK;
    if (skill) {
      const int32_t level = s.chara_ ? SkillLevelOf(*s.chara_, skill->id_) : 0;
      if (selected) {
        chosen = skill;
        chosenLevel = level;
      }
      DrawBankSeb(g, app.resCom_, SkF(L + 10), SkF(r - 7), AppData::RESCOM_ICON_SKILL, skill->icon_);
      g.SetColor(c);
      g.DrawString(skill->name_, SkF(L + 30), SkF(r - 6));
      DrawBankSeb(g, app.resCom_, SkF(L + 115), SkF(r - 3), RESCOM_LEVEL, 0);
      app.DrawSkillLevel(g, SkF(L + 136), SkF(r - 6), skill->id_, level, Graphics::ANCHOR_CENTER);
      // Entry 0 decides whether the skill uses fuel at all, and the number shown comes from
      // GetFuel for the character's level. The null and length tests must come first, as a skill
      // may have no table.
      if (!skill->fuels_.IsNull() && skill->fuels_.Length() > 0 && skill->fuels_[0] > 0) {
        g.SetColor(selected ? c : AppData::COLOR_FONT_LIGHTBLUE);
        g.DrawString(GameText::LT(AirplaneData::SPECKNAMES[AirplaneData::SPECK_FUEL]), SkF(R - 28), SkF(r - 6),
                     kSkRightTop);
        app.DrawNumImage(g, RESCOM_NUM17, skill->GetFuel(level), SkF(R - 10), SkF(r - 5), 0, kSkRightTop);
      }
      if (!skill->countsMax_.IsNull() && skill->countsMax_.Length() > 0 && skill->countsMax_[0] > 0) {
        g.SetColor(c);
        g.DrawString(GameText::LT(u"<0>回", skill->GetCountMax(level)), SkF(R - 10), SkF(r - 6), kSkRightTop);
      }
    } else {
      // An entry that skillOf does not resolve is the row for taking the skill off. It leaves
      // chosen null, so no explanation is shown for it.
      g.SetColor(c);
      g.DrawString(GameText::LT(u"[スキルを外す]"), SkF(kSkCentreX), SkF(r - 6), kSkCentreTop);
    }
    // The finger appears only while this form is on top, so a form covered by another does not
    // seem to take input.
    if (selected && AppData::IsTopForm(&s)) DrawBankSeb(g, app.resCom_, SkF(L), SkF(r), AppData::RESCOM_FINGER_R, 0);
  }
  drawSkillFooter(g, wnd, chosen, chosenLevel);
  g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
  g.DrawString(GameText::LT(u"タッチで装備します"), SkF(kSkCentreX), SkF(FY), kSkCentreTop);
}

// --- the learnable skills ---

void SubForm::Skills::drawAcquire(Graphics& g) {
  AppData& app = AppData::GetInstance();
  // Labels outside Japanese need more room, so the heading and the columns for level, rate and
  // price markers shift with this flag.
  const bool jp = GameText::Jp();
  const auto wnd = s.DrawWindow(g, 222, 196, GameText::LT(u"習得するスキルを選びます"), 8, 24, 21, WNDFLAG_BOX);
  const int32_t L = wnd[WNDRET_BOX_LEFT], T = wnd[WNDRET_BOX_TOP], R = wnd[WNDRET_BOX_RIGHT];
  const int32_t HY = GetBoxHeaderY(T), FY = GetBoxFooterY(wnd[WNDRET_BOX_BOTTOM]);

  // Each inner list of qlist1_ is one tab and holds skill ids. The tab count follows the data, not
  // the labels.
  const auto tabs = static_cast<int32_t>(s.qlist1_.size());
  for (int32_t k = 0; k < tabs; ++k) {
    // Tabs are 60 wide but placed 59 apart, so neighbours share one column of border: tab 0 starts
    // at L, tab 1 at L + 59.
    const int32_t c = L + 59 * k;
    const bool current = k == s.page_;
    g.SetColor(141, 142, 77);
    g.FillRect(SkF(c), SkF(HY - 2), 60, 19);
    if (current) {
      AppData::FillGradientRect(g, c + 1, HY - 1, 58, 17, 251, 213, 104, 248, 246, 223, 0);
    } else {
      // The three fills lie inside one another and must go from the outermost in; the uncovered
      // rims give the inactive tab its sunken edge.
      g.SetColor(33, 38, 37);
      g.FillRect(SkF(c + 1), SkF(HY - 1), 58, 17);
      g.SetColor(73, 69, 61);
      g.FillRect(SkF(c + 2), SkF(HY), 57, 16);
      g.SetColor(48, 54, 54);
      g.FillRect(SkF(c + 3), SkF(HY + 1), 55, 15);
    }
    GameView::AddTouch(g, GameView::ID_TAB, c, HY - 2, 60, 19, GameView::VALUE_PAGE | k,
                       orvel::TouchOption::Create(orvel::TouchOption::FLAG_MAX_PRIORITY));
    // Labels exist for the first two tabs. A further list would still get a working tab, with an
    // empty label.
    const String label = k == 0 ? GameText::LT(u"ｱﾋﾞﾘﾃｨ") : k == 1 ? GameText::LT(u"ﾉｰﾏﾙｽｷﾙ") : String(u"");
    if (current) {
      g.SetColor(0, 0, 0);
    } else {
      g.SetColor(150, 150, 150);
    }
    g.DrawString(label, SkF(c + 30), SkF(HY + 8), kSkCentreMiddle);
    // The tab carries the mark if at least one of its skills is new, so new skills can be noticed
    // on the tab that is not open.
    bool anyNew = false;
    for (const int32_t id : s.qlist1_[static_cast<size_t>(k)]) {
      const auto skill = skillOf(id);
      anyNew = anyNew || (skill && skill->new_);
    }
    if (anyNew) app.DrawNew(g, c + 2, HY - 3, 0, 0.67f);
  }
  if (AppData::IsTopForm(&s) && tabs > 0) {
    const int32_t c = L + 59 * s.page_;
    // Runs through 0, 1, 2, 3, each for five draws, then jumps back: draw_ 17 gives 3. The left
    // arrow subtracts it and the right one adds it, so the two move apart together.
    const int32_t swing = (s.draw_ % 20) / 5;
    DrawBankSeb(g, app.resCom_, SkF(c - swing + 7), SkF(HY + 7), RESCOM_SCROLL_ARROW, 0);
    DrawBankSeb(g, app.resCom_, SkF(c + swing + 53), SkF(HY + 7), RESCOM_SCROLL_ARROW, 1);
  }

  g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
  if (jp) {
    g.DrawString(s.LF(u",+30"), GameText::LT(u"成功率"), SkF(R - 45), SkF(HY), Graphics::ANCHOR_RIGHT);
  } else {
    g.DrawText(GameText::LT(u"成功率"), SkF(R - 82), SkF(HY + 12), 50,
               Graphics::ANCHOR_CENTER | Graphics::ANCHOR_BOTTOM);
  }
  // At 99 or less the skill points asked are reduced, and the heading gets a point icon with a
  // marker. At 100 or more it stays plain.
  if (app.GetReviseSkillPointRatio() <= 99) {
    const int32_t x = jp ? R - 25 : R - 14;
    DrawBankSebAnchor(g, app.resCom_, SkF(x), SkF(HY - 1), AppData::RESCOM_POINT, 0, kSkCentreMiddle);
    DrawBankSebAnchor(g, app.resCom_, SkF(x), SkF(HY + 8), RESCOM_UP_DOWN, 3, kSkCentreMiddle);
  }

  // A page outside the tabs gives an empty list, so the code below runs with no rows instead of
  // indexing past qlist1_.
  const IntArray list =
      s.page_ >= 0 && s.page_ < tabs ? s.qlist1_[static_cast<size_t>(s.page_)] : IntArray(0);
  const int32_t count = list.IsNull() ? 0 : list.Length();
  s.DrawScroll(g, wnd, count, SHOW_ACQUIRE_SKILL_H, 0, GameView::VALUE_SELECT);
  const int32_t X = jp ? R - 76 : R - 66;
  std::shared_ptr<SkillData> chosen;
  int32_t chosenLevel = 0;
  bool chosenOpen = false;
  // The same window rule as in drawEquip, on the list of the open tab.
  for (int32_t i = std::max(s.scrollValue_, 0); i < count && i < s.scrollValue_ + SHOW_ACQUIRE_SKILL_H; ++i) {
    const int32_t r = T + 18 + kSkRowStep * (i - s.scrollValue_);
    const std::shared_ptr<SkillData> skill = skillOf(list[i]);
    const bool selected = i == s.select_;
    if (selected) {
      g.SetColor(AppData::COLOR_SELECT_BG);
      g.FillRect(SkF(L + 9), SkF(r - 7), SkF((R - L) - 15), 14);
    }
    GameView::AddTouch(g, GameView::ID_SLIST, L + 9, r - 7, (R - L) - 18, 14, GameView::VALUE_SELECT | i);
    // The bar and touch area are already in place, so such a row can still be selected. The jump
    // skips the rest of it, the finger included.
    if (!skill || !s.chara_) continue;
    const int32_t c = selected ? AppData::COLOR_SELECT_TEXT : AppData::COLOR_FONT_BLACK;
    const int32_t v = SkillLevelOf(*s.chara_, skill->id_);
    const int32_t m = SkillLevelMaxOf(*s.chara_, skill->id_);
    if (selected) {
      chosen = skill;
      chosenLevel = v;
      // Remembers whether the selected skill can still rise; the line at the foot of the window
      // uses it to choose between the invitation to learn and the notice about the limit.
      chosenOpen = v < m;
    }
    DrawBankSeb(g, app.resCom_, SkF(L + 9), SkF(r - 7), AppData::RESCOM_ICON_SKILL, skill->icon_);
    g.SetColor(c);
    g.DrawString(skill->name_, SkF(L + 27), SkF(r - 6));
    // Three cases share the column. With a maximum of 3, levels 1 and 2 show their number, level 3
    // shows the MAX picture and level 0 shows the sign for a first learning.
    if (v > 0 && v < m) {
      DrawBankSeb(g, app.resCom_, SkF(X - 30), SkF(r - 3), RESCOM_LEVEL, 0);
      app.DrawSkillLevel(g, SkF(X - 16), SkF(r - 6), skill->id_, v, kSkLeftTop);
    } else if (v > 0) {
      DrawBankSebAnchor(g, app.resCom_, SkF(X - 6), SkF(r - 4), RESCOM_MAX, 0, kSkRightTop);
    } else {
      g.SetColor(c);
      g.DrawString(GameText::LT(u"初"), SkF(X - 13), SkF(r - 6), kSkRightTop);
    }
    if (v < m) {
      // The second argument is the number of medals staked. It is 0 here, so the list shows the
      // base rate; drawAttempt passes the chosen number.
      const int32_t q = s.chara_->GetAcquireSkillRatio(skill->id_, 0)[0];
      g.SetColor(selected ? c : SkRateColor(q, c));
      g.DrawString(SkNum(q) + u"%", SkF(jp ? R - 50 : R - 45), SkF(r - 6), kSkRightTop);
      DrawBankSebAnchor(g, app.resCom_, SkF(R - 27), SkF(r - 5), AppData::RESCOM_POINT, 0, kSkRightTop);
      // The price is that of the level to be gained: a skill at level 2 asks for the points of
      // level 3. Having exactly the price counts as enough, and the other digit set is used when
      // the points fall short.
      const int32_t price = skill->GetAcquirePoint(v + 1);
      app.DrawNumImage(g, SkPoints() < price ? AppData::RESCOM_NUM30 : AppData::RESCOM_NUM22, price, SkF(R - 7),
                       SkF(r - 6), 0, kSkRightTop);
    }
    if (skill->new_) {
      app.DrawNew(g, L + 4, r - 8, 0, 0.67f);
      // The pointer aims at the skill's read_ field but shares ownership of the whole skill, so
      // the field cannot vanish while MarkRead's receiver holds it. Being inside the loop, this
      // touches only rows that are on display.
      s.MarkRead(std::shared_ptr<bool>(skill, &skill->read_));
    }
    if (selected && AppData::IsTopForm(&s)) DrawBankSeb(g, app.resCom_, SkF(L), SkF(r), AppData::RESCOM_FINGER_R, 0);
  }
  drawSkillFooter(g, wnd, chosen, chosenLevel);
  g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
  g.DrawString(chosen && chosenOpen ? GameText::LT(u"タッチで習得します") : GameText::LT(u"レベルが上限に達しています"),
               SkF(kSkCentreX), SkF(FY), kSkCentreTop);
}

// --- the skill to use now ---

void SubForm::Skills::drawSkillUse(Graphics& g) {
  AppData& app = AppData::GetInstance();
  const auto wnd = s.DrawWindow(g, 218, 173, GameText::LT(u"どれを使いますか？"), 8, 24, 21, WNDFLAG_BOX);
  const int32_t L = wnd[WNDRET_BOX_LEFT], T = wnd[WNDRET_BOX_TOP], R = wnd[WNDRET_BOX_RIGHT];
  const int32_t HY = GetBoxHeaderY(T), FY = GetBoxFooterY(wnd[WNDRET_BOX_BOTTOM]);
  // Decides both which rows are usable and which message stands at the foot, so the two agree on
  // where the player is.
  const bool field = fieldScene();
  if (s.chara_) {
    app.DrawHuman(g, L + 10, HY + 13, AppData::RESBODY_BUSTUP, 2, *s.chara_, 0, 0, -1);
    g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
    g.DrawText(s.chara_->name_, SkF(L + 30), SkF(HY), 72, 0);
  }
  g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
  g.DrawString(GameText::LT(u"消費FP"), SkF(R + 2), SkF(HY), kSkRightTop);

  const Fighter* fighter = s.fighter_.get();
  // The fighter holds its unit weakly, so the lock can fail. Without a unit the uses left are
  // shown as 0; with one, this pointer keeps it alive until the drawing ends.
  const std::shared_ptr<FieldUnit> unit = fighter ? fighter->unit_.lock() : nullptr;
  const int32_t count = s.list1_.IsNull() ? 0 : s.list1_.Length();
  std::shared_ptr<SkillData> chosen;
  int32_t chosenLevel = 0;
  // This list has no scroll: each entry is drawn, and r lies near the bottom of its row, the bar
  // running from r - 15 to r + 1.
  for (int32_t j = 0; j < count; ++j) {
    const int32_t r = T + 23 + kSkRowStep * j;
    const std::shared_ptr<SkillData> skill = skillOf(s.list1_[j]);
    const bool selected = j == s.select_;
    // Without a fighter no row is usable. The result greys both the text and the icon, but the row
    // still takes touches, so its explanation can be read.
    const bool usable =
        skill && fighter && fighter->CheckUsableSkill(skill.get(), field, s.card_.get(), nullptr);
    int32_t c = selected ? AppData::COLOR_SELECT_TEXT : AppData::COLOR_FONT_BLACK;
    // Set after the selection colour on purpose: an unusable skill stays grey even when selected.
    if (!usable) c = Graphics::GetColorOfRGB(128, 128, 128);
    if (selected) {
      g.SetColor(AppData::COLOR_SELECT_BG);
      g.FillRect(SkF(L + 29), SkF(r - 15), SkF((R - L) - 38), 16);
    }
    GameView::AddTouch(g, GameView::ID_LIST, L + 29, r - 15, (R - L) - 38, 16, GameView::VALUE_SELECT | j);
    if (skill) {
      const int32_t level = s.chara_ ? SkillLevelOf(*s.chara_, skill->id_) : 0;
      if (selected) {
        chosen = skill;
        chosenLevel = level;
      }
      app.DrawIcon(g, L + 10, r - 14, skill, level, usable);
      g.SetColor(c);
      g.DrawString(skill->name_, SkF(L + 30), SkF(r - 13));
      // A skill with a single level shows no number, as there is nothing to tell apart.
      if (skill->GetLevelMax() > 1) {
        DrawBankSeb(g, app.resCom_, SkF(L + 115), SkF(r - 10), RESCOM_LEVEL, 0);
        app.DrawSkillLevel(g, SkF(L + 145), SkF(r - 13), skill->id_, level, Graphics::ANCHOR_CENTER);
      }
      const bool fuel = !skill->fuels_.IsNull() && skill->fuels_.Length() > 0 && skill->fuels_[0] > 0;
      const bool counted = !skill->countsMax_.IsNull() && skill->countsMax_.Length() > 0 && skill->countsMax_[0] > 0;
      // Fuel takes precedence over a use count, as both stand at the right edge. The cost is asked
      // of the fighter and not of the skill alone, and the digit set changes when the fighter's
      // fuel is below it; equal fuel is enough.
      if (fuel && fighter) {
        const int32_t f = fighter->GetFuelConsumeSkill(*skill);
        const int32_t font = fighter->status_[Fighter::STATUS_FUEL] < f ? RESCOM_NUM11 : RESCOM_NUM17;
        app.DrawNumImage(g, font, f, SkF(R - 10), SkF(r - 12), 0, kSkRightTop);
      } else if (counted) {
        // The part with the maximum is drawn first against the right edge. Its width then places
        // the uses left just before it, which allows that number to have its own colour.
        const String t = GameText::LT(u"/<0> 回", skill->GetCountMax(level));
        g.SetColor(c);
        g.DrawString(t, SkF(R - 10), SkF(r - 13), kSkRightTop);
        // The conditional yields a temporary, and binding it to a const reference keeps it alive
        // to the end of the block. A missing unit thus becomes an empty array, and the next line
        // reads 0.
        const auto& uses = unit ? unit->skillUseNum_ : sys::Array<int32_t>();
        const int32_t left = !uses.IsNull() && skill->id_ < uses.Length() ? uses[skill->id_] : 0;
        if (left < 1) g.SetColor(255, 0, 0);
        g.DrawString(SkNum(left), SkF(R - g.StringWidth(t) - 10), SkF(r - 13), kSkRightTop);
      }
      if (s.card_ && skill->IsUseAura() && s.chara_ && s.chara_->auraLevel_ != -1) {
        // Each aura level owns two neighbouring pictures that alternate every two loop counts:
        // level 1 uses 2 and 3, and at loop count 6 it shows 3. Level -1 means no aura and is
        // excluded above, as it would give a negative picture.
        const int32_t frame = 2 * s.chara_->auraLevel_ + (s.loopCounter_ / 2) % 2;
        DrawBankSeb(g, app.resField_, SkF(R - 1), SkF(r), RESFIELD_SB_AURA, frame);
      }
    }
    if (selected && AppData::IsTopForm(&s)) DrawBankSeb(g, app.resCom_, SkF(L), SkF(r - 7), AppData::RESCOM_FINGER_R, 0);
  }
  drawSkillFooter(g, wnd, chosen, chosenLevel);
  // From here on the line at the foot depends on the selected skill.
  if (!chosen) return;
  const SkillData& skill = *chosen;
  const auto plain = [&g, FY](const String& text, int32_t color) {
    g.SetColor(color);
    g.DrawString(text, SkF(kSkCentreX), SkF(FY), kSkCentreTop);
  };
  const int32_t grey = Graphics::GetColorOfRGB(100, 100, 100);
  // The first matching case wins, so the order is a ranking: reasons why the skill cannot be used
  // here come before its duration, its aura bonus and the plain invitation. An enchantment with a
  // duration therefore never reaches the aura text.
  if (!skill.IsSing()) {
    plain(GameText::LT(u"このスキルは常に有効です"), grey);
  } else if (field && !skill.IsField()) {
    plain(GameText::LT(u"フィールドでは使えません"), grey);
  } else if (!field && !skill.IsBattle()) {
    plain(GameText::LT(u"戦闘中は使えません"), grey);
  } else if (skill.IsEnchant() && !skill.enchantTurn_.IsNull() && skill.enchantTurn_[0] != -1) {
    g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
    g.DrawString(GameText::LT(u"効果時間"), SkF(L), SkF(FY));
    g.SetColor(AppData::COLOR_FONT_BLACK);
    // A single entry gives the exact number of turns. With several, the duration varies, so the
    // first is shown as a lower end: a first entry of 3 reads "3〜".
    const String turns = skill.enchantTurn_.Length() == 1 ? GameText::LT(u"<0>ﾀｰﾝ", skill.GetEnchantTurn(true))
                                                          : SkNum(skill.enchantTurn_[0]) + u"〜";
    g.DrawString(turns, SkF(L + 54), SkF(FY));
  } else if (s.card_ && skill.IsUseAura() && s.chara_ && s.chara_->auraLevel_ != -1) {
    String text;
    switch (skill.auraRevType_) {
      case SkillData::AURAREVTYPE_VALUE: text = GameText::LT(u"オーラを使って効果アップ!!"); break;
      case SkillData::AURAREVTYPE_TIME: text = GameText::LT(u"オーラを使って効果時間アップ!!"); break;
      case SkillData::AURAREVTYPE_SHOTS: {
        // The factor comes in hundredths and is cut to one decimal: 150 gives 1 and 5, shown as
        // 1.5, and 125 gives 1.2. The tab separates the values for the two places in the text.
        const int32_t v = skill.GetAuraRevShot(s.chara_->auraLevel_);
        text = GameText::LT(u"オーラを使って発射数 <0>.<1>倍!!", SkNum(v / 100) + u"\t" + SkNum((v % 100) / 10));
        break;
      }
      default: break;
    }
    // An aura type without a text leaves this null, and the foot of the window stays empty.
    if (!text.IsNull()) {
      g.SetColor(255, 255, 255);
      g.DrawStringBold(text, SkF(kSkCentreX), SkF(FY), Graphics::GetColorOfRGB(60, 100, 200), Graphics::ANCHOR_CENTER);
    }
  } else {
    plain(GameText::LT(u"タッチで使用します"), AppData::COLOR_FONT_LIGHTBLUE);
  }
}

// --- one learning attempt ---

int32_t SubForm::Skills::attemptLevel() const {
  // Gives the level the character had before the attempt. The heading shows one above it, and the
  // result text uses 0 to tell a first learning from an improvement.
  if (!s.chara_ || !s.skill_) return 0;
  // A recorded level takes precedence during the attempt; -1 means none was recorded, and the
  // level is then worked out from the character.
  if (s.mode_ != 0 && s.shownSkillLevel_ != -1) return s.shownSkillLevel_;
  // After a success this already includes the gain, so a first learning reads 1 here. Without the
  // step back below it would be announced as an improvement and the heading would be one too high.
  const int32_t now = SkillLevelOf(*s.chara_, s.skill_->id_);
  // Once revealed, a success stands one level above the attempt's start.
  if (s.mode_ != 0 && s.value1_ == 1) return std::max(now - 1, 0);
  return now;
}

// Two screens in one window. In mode 0 the player stakes medals and sees the rate; in any other
// mode a scene runs on frame_ alone, with the outcome already given by value1_.
void SubForm::Skills::drawAttempt(Graphics& g) {
  AppData& app = AppData::GetInstance();
  const String title = s.chara_ ? s.chara_->name_ : String(u"");
  const auto wnd = s.DrawWindow(g, 190, 186, title, 8, 24, 21, WNDFLAG_BOX);
  const int32_t L = wnd[WNDRET_BOX_LEFT], T = wnd[WNDRET_BOX_TOP], R = wnd[WNDRET_BOX_RIGHT];
  const int32_t B = wnd[WNDRET_BOX_BOTTOM];
  const int32_t HY = GetBoxHeaderY(T), FY = GetBoxFooterY(B);
  if (!s.chara_ || !s.skill_) return;
  Character& chara = *s.chara_;
  const SkillData& skill = *s.skill_;
  const int32_t v = attemptLevel();

  const int32_t w1 = g.StringWidth(skill.name_);
  // Room for the level sign and its digits, or none for a skill not yet learned: level 5 gives 8 *
  // 2 + 18 = 34.
  const int32_t w2 = v < 1 ? 0 : 8 * (SkDigits(v) + 1) + 18;
  // Centres icon, name and level as one group, 17 being the icon's share. With a name 60 wide and
  // 34 for the level this is -55: the icon starts at 65 and the name at 137 - 55 = 82.
  const int32_t o = -(w1 + w2 + 17) / 2;
  app.DrawIcon(g, kSkCentreX + o, HY - 1, s.skill_, 0, true);
  g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
  g.DrawString(skill.name_, SkF(137 + o), SkF(HY));
  if (w2 > 0) {
    const int32_t X = 137 + o + w1;
    DrawBankSeb(g, app.resCom_, SkF(X + 2), SkF(HY + 4), RESCOM_LEVEL, 0);
    // The number is the level being tried for, one above the present one.
    app.DrawSkillLevel(g, SkF(X + 16), SkF(HY), skill.id_, v + 1, kSkLeftTop);
  }
  const int32_t w = (R - L) - 16;
  // The backdrop's floor line, T + 63, is also the y of the figure, so both must change together.
  s.DrawHanger(g, L + 8, T + 8, w, 60, T + 63, 1.0f, true);
  const int32_t px = L + 8 + w / 2;

  if (s.mode_ == 0) {
    app.DrawHuman(g, px, T + 63, AppData::RESBODY_LEARNING_IDLE,
                  app.GetBodyFrame(AppData::RESBODY_LEARNING_IDLE, s.frame_), chara, 0, 0, -1);
    const bool jp = GameText::Jp();
    app.DrawFukidashiWindow(g, SkF(px), SkF(T + 28), jp ? 75 : 90);
    // Asked anew each frame with the medals entered so far, so the rate in the bubble follows the
    // input at once.
    const int32_t q = chara.GetAcquireSkillRatio(skill.id_, s.value3_)[0];
    g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
    if (jp) {
      g.DrawString(GameText::LT(u"成功率"), 125, SkF(T + 13), kSkRightTop);
    } else {
      g.DrawString(s.LF(u"10,-3,+1"), GameText::LT(u"成功率"), 125, SkF(T + 13), kSkRightTop);
    }
    g.SetColor(q < 1 ? Graphics::GetColorOfRGB(255, 0, 0)
                     : q > 99 ? Graphics::GetColorOfRGB(0, 0, 255) : AppData::COLOR_FONT_BLACK);
    if (jp) {
      g.DrawString(SkNum(q) + u"%", 155, SkF(T + 13), kSkRightTop);
    } else {
      g.DrawString(s.LF(u"10,+5,+1"), SkNum(q) + u"%", 155, SkF(T + 13), kSkRightTop);
    }
    g.SetColor(247, 221, 177);
    g.DrawRect2(90, SkF(B - 46), 60, 23);
    DrawBankSeb(g, app.resCom_, 94, SkF(B - 44), AppData::RESCOM_MEDAL, 0);
    s.DrawInputValue(g, 145, B - 40, s.value3_, false, false, 3);
    // The picture set is needed as a reference for the touch areas, so without it no arrows are
    // added. The two arrows send the left and right keys, with their side margins mirrored.
    if (const orvel::Seb* arrows = FindBank(app.resCom_, RESCOM_BARW)) {
      auto leftKey = orvel::TouchOption::Create();
      leftKey->Margin(30, 15, 25, 25);
      GameView::AddTouch(g, GameView::ID_ARROWPRESS, 77, B - 35, *arrows, 3, orvel::Canvas::KEYID_LEFT, leftKey);
      auto rightKey = orvel::TouchOption::Create();
      rightKey->Margin(15, 30, 25, 25);
      GameView::AddTouch(g, GameView::ID_ARROWPRESS, 160, B - 35, *arrows, 1, orvel::Canvas::KEYID_RIGHT, rightKey);
    }
    g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
    g.DrawString(GameText::LT(u"メダルで成功率アップ!!"), SkF(kSkCentreX), SkF(B - 20), kSkCentreTop);
    // The command returns the rectangle it occupied, and the next line makes exactly that the
    // touch area.
    const auto rect = s.DrawCommand(g, GameText::LT(u"習得に挑戦する"), kSkCentreX, FY, Graphics::ANCHOR_CENTER, true,
                                    10, true, AppData::COLOR_FONT_BLACK);
    GameView::AddTouch(g, GameView::ID_DLGCMD, rect[0], rect[1], rect[2], rect[3]);
    // Ends the input screen; everything below belongs to the running attempt.
    return;
  }

  const int32_t f = s.frame_;
  int32_t body = AppData::RESBODY_LEARNING;
  // Frames 100 to 119 match neither branch below, so the figure holds picture 0 of the learning
  // pose just before the reveal. The result pose counts from the reveal and so starts at its own
  // beginning.
  int32_t frame = 0;
  if (f >= kSkRevealFrame) {
    body = s.value1_ == 1 ? AppData::RESBODY_LEARNING_OK : AppData::RESBODY_LEARNING_MISS;
    frame = app.GetBodyFrame(body, f - kSkRevealFrame);
  } else if (f >= 0 && f <= 99) {
    frame = app.GetBodyFrame(body, f);
  }
  app.DrawHuman(g, px, T + 63, body, frame, chara, 0, 0, -1);
  if (f >= 10 && f <= 39) app.DrawFukidashi(g, SkF(px), SkF(T + 28), AppData::FUKIDASHI_HUMUHUMU, f);
  if (f >= 60 && f <= 89) app.DrawFukidashi(g, SkF(px), SkF(T + 28), AppData::FUKIDASHI_DOT3, f);
  if (f >= kSkRevealFrame && s.value1_ == 1) {
    if (orvel::Seb* pow = FindBank(app.resEffect_, AppData::RESEFFECT_POWUP)) {
      // Each picture lasts two frames, so frame 126 shows picture 3. The length test lets the
      // effect play once and then disappear instead of reading past its end.
      const int32_t e = (f - kSkRevealFrame) / 2;
      if (e < pow->Length()) DrawBankSeb(g, app.resEffect_, SkF(px), SkF(T + 41), AppData::RESEFFECT_POWUP, e);
    }
    // For these 18 frames the skill's icon floats above the figure; the eased distance is
    // subtracted from y, so a growing value lifts it.
    if (f >= 132 && f <= 149) {
      const int32_t d = orvel::Graph::Easing(0, 20, 8, f - 132, 80);
      app.DrawIcon(g, px - 7, T + 31 - d, s.skill_, 0, true);
    }
  }
  if (f < kSkRevealFrame) {
    g.SetColor(AppData::COLOR_FONT_BLACK);
    g.DrawString(GameText::LT(u"習得中…"), SkF(kSkCentreX), SkF(B - 36), kSkCentreTop);
    DrawBankSeb(g, app.resCom_, 80, SkF(B - 18), RESCOM_BAR, 0);
    // The fill is in thousandths: frame 40 gives 500 and frame 80 gives 1000. Negative frames
    // count as 0.
    const int32_t fill = std::max(f, 0) * 1000 / kSkBarFull;
    if (orvel::Seb* bar = FindBank(app.resCom_, RESCOM_BAR)) app.DrawSeb(&g, 80, B - 18, *bar, app.resCom_->img, 1, fill, 1000);
  } else {
    const int32_t gf = f - kSkRevealFrame;
    // The clip opens downwards by two units a frame, so the text is uncovered from its top and
    // fully visible 14 frames after the reveal, at frame 134. It must be popped after the text, or
    // it would cut off the command below.
    g.PushClip(0, SkF(B - 44), SkF(GameView::GetInstance().GetGameWidth()), SkF(std::min(std::max(2 * gf, 0), 28)));
    String text;
    int32_t color = 0;
    if (s.value1_ == 0) {
      text = v == 0 ? u"『<co=60,100,200><0></co>』の\n習得に失敗しました…" : u"『<co=60,100,200><0></co>』の\n強化に失敗しました…";
      color = Graphics::GetColorOfRGB(255, 55, 55);
    } else if (s.value1_ == 1) {
      text = v == 0 ? u"『<co=60,100,200><0></co>』を\n習得しました!!" : u"『<co=60,100,200><0></co>』を\n強化しました!!";
      color = Graphics::GetColorOfRGB(55, 55, 55);
    }
    // A value1_ other than 0 or 1 has no message, so the text is still null and is skipped.
    if (!text.IsNull()) {
      orvel::TextLayout::Draw(g, GameText::LT(text, skill.name_), SkF(L), SkF(B - 44), SkF(wnd[WNDRET_BOX_WIDTH]), 28,
                              color, 4, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE, false);
    }
    g.PopClip();
  }
  // Set by draw once the result has stood for 20 frames; until then the command is not shown.
  if (s.switch1_) {
    s.DrawCommand(g, GameText::LT(u"了解"), kSkCentreX, FY, Graphics::ANCHOR_CENTER, true, 10, false,
                  Graphics::GetColorOfRGB(0, 0, 0));
  }
  // Registered throughout the scene and without a rectangle, so a touch can arrive before the
  // result is out; value2_ and switch1_ tell whether it has been shown long enough.
  GameView::AddTouch(GameView::ID_DLGCMD);
}

// --- the job change ---

void SubForm::Skills::drawJobChange(Graphics& g) {
  // Mode 0 is the choice of a job, mode 1 the change in progress and mode 2 its completion. The
  // status block at the bottom is drawn in all of them, but with different contents.
  AppData& app = AppData::GetInstance();
  const String name = s.chara_ ? s.chara_->name_ : String(u"");
  const auto wnd = s.DrawWindow(g, 208, 194, GameText::LT(u"<0> 転職", name), 8, 26, 37, WNDFLAG_BOX);
  const int32_t L = wnd[WNDRET_BOX_LEFT], T = wnd[WNDRET_BOX_TOP], R = wnd[WNDRET_BOX_RIGHT];
  const int32_t B = wnd[WNDRET_BOX_BOTTOM], Bo = wnd[WNDRET_BOTTOM], Ro = wnd[WNDRET_RIGHT];
  const int32_t HY = GetBoxHeaderY(T);
  if (!s.chara_) return;
  Character& chara = *s.chara_;
  const auto& jobs = app.jobData_;
  // Null stands for a missing table as well as an id outside it, so callers have one case to test.
  const auto jobAt = [&jobs](int32_t id) -> std::shared_ptr<JobData> {
    return !jobs.IsNull() && id >= 0 && id < jobs.Length() ? jobs[id] : nullptr;
  };
  const int32_t count = s.list1_.IsNull() ? 0 : s.list1_.Length();
  // Worked out before the modes part, as the heading, the explanation and the status preview all
  // need it.
  const std::shared_ptr<JobData> chosen = s.select_ >= 0 && s.select_ < count ? jobAt(s.list1_[s.select_]) : nullptr;
  const int32_t f = s.frame_;

  // While choosing, the heading names the present job as the starting point; during the change it
  // names the selected one as the goal.
  if (const std::shared_ptr<JobData> shown = s.mode_ != 0 ? chosen : chara.GetJob()) {
    DrawBankSeb(g, app.resCom_, SkF(L + 10), SkF(HY - 3), RESCOM_ICON_JOB, shown->icon_);
    g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
    g.DrawString(GameText::LT(s.mode_ != 0 ? u"<0> へ" : u"<0> から", shown->name_), SkF(L + 30), SkF(HY));
  }

  s.DrawHanger(g, R - 50, T + 10, 40, (B - T) - 20, B - 15, 1.0f, true);
  int32_t body = AppData::RESBODY_STAND_D;
  int32_t frame = 0;
  if (s.mode_ == 2 && f >= kJobCheerFrame) {
    body = AppData::RESBODY_HAPPY_D;
    // The remainder limits the cheer to two pictures and swaps them: 0 becomes 1 and 1 becomes 0.
    frame = (app.GetBodyFrame(body, f - 74) + 1) % 2;
  }
  app.DrawHuman(g, R - 30, B - 15, body, frame, chara, 0, 0, -1);
  if (s.mode_ == 2 && f >= 4) {
    if (orvel::Seb* pow = FindBank(app.resEffect_, AppData::RESEFFECT_POWUP)) {
      const int32_t e = (f - 4) / 2;
      if (e < pow->Length()) DrawBankSeb(g, app.resEffect_, SkF(R - 31), SkF(B - 28), AppData::RESEFFECT_POWUP, e);
    }
  }
  if (s.mode_ == 1) {
    if (orvel::Seb* pow = FindBank(app.resGame_, RESGAME_POWUP_EFFECT); pow && pow->Length() > 0) {
      // Each picture lasts three frames, so twelve times the length is four full rounds: 5
      // pictures play for 60 frames. The test for a length above 0 also protects the remainder
      // from division by zero.
      if (f < 12 * pow->Length()) {
        DrawBankSeb(g, app.resGame_, SkF(R - 30), SkF(B - 15), RESGAME_POWUP_EFFECT, (f / 3) % pow->Length());
      }
    }
  }
  if (s.mode_ == 2 && f > 69) app.DrawFukidashi(g, SkF(R - 30), SkF(B - 51), AppData::FUKIDASHI_YATTA, f);

  if (s.mode_ != 0) {
    // The middle of the space left of the figure's panel, between L + 10 and R - 60.
    const int32_t cx = (L + 10) + ((R - 60) - (L + 10)) / 2;
    g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
    g.DrawString(GameText::LT(u"転職中"), SkF(cx), SkF(T + 29), kSkCentreTop);
    if (s.mode_ == 1 && f <= 59) app.DrawGauge(g, cx - 50, T + 59, 100, f, 50, 1);
    if (s.mode_ == 2 || f > 62) {
      g.PushClip(0, SkF(T + 59), SkF(GameView::GetInstance().GetGameWidth()), 12);
      // The text rises into a clip 12 high. Up to frame 66 it lies below the clip and is hidden;
      // at 67 it is at T + 70, and from 78 on it rests at T + 59, where mode 2 keeps it without a
      // jump.
      const int32_t y = s.mode_ == 2 ? T + 59 : T + 71 - std::min(f - 66, 12);
      g.SetColor(0, 0, 255);
      g.DrawString(GameText::LT(u"完了!!"), SkF(cx), SkF(y), kSkCentreTop);
      g.PopClip();
    }
    GameView::AddTouch(GameView::ID_DLGCMD);
  } else {
    for (int32_t k = 0; k < count; ++k) {
      const std::shared_ptr<JobData> job = jobAt(s.list1_[k]);
      const int32_t o = T + 9 + kSkRowStep * k;
      const bool selected = k == s.select_;
      if (selected) {
        g.SetColor(AppData::COLOR_SELECT_BG);
        g.FillRect(SkF(L + 29), SkF(o + 2), SkF((R - 88) - L), 14);
      }
      GameView::AddTouch(g, GameView::ID_LIST, L + 29, o + 2, (R - 88) - L, 14, GameView::VALUE_SELECT | k);
      // A row whose job cannot be found keeps its bar and touch area but shows nothing else.
      if (!job) continue;
      DrawBankSeb(g, app.resCom_, SkF(L + 10), SkF(o), RESCOM_ICON_JOB, job->icon_);
      g.SetColor(selected ? AppData::COLOR_SELECT_TEXT : AppData::COLOR_FONT_BLACK);
      g.DrawString(job->name_, SkF(L + 30), SkF(o + 3));
      DrawBankSebAnchor(g, app.resCom_, SkF(R - 86), SkF(o + 3), AppData::RESCOM_POINT, 0, kSkRightTop);
      // A cost equal to the points held is affordable; the other digit set is used only when the
      // points are fewer.
      app.DrawNumImage(g, SkPoints() < job->cost_ ? AppData::RESCOM_NUM30 : AppData::RESCOM_NUM22, job->cost_,
                       SkF(R - 60), SkF(o + 3), 0, kSkRightTop);
      if (selected && AppData::IsTopForm(&s)) DrawBankSeb(g, app.resCom_, SkF(L), SkF(o + 9), AppData::RESCOM_FINGER_R, 0);
    }
    if (chosen) {
      orvel::TextLayout::Draw(g, chosen->explain_, SkF(L), SkF(B - 22), SkF((R - 50) - L), 12,
                              AppData::COLOR_FONT_LIGHTBLUE, 0, Graphics::ANCHOR_CENTER, false);
    }
  }

  const auto& mains = Character::MAIN_STATUS;
  for (size_t k = 0; k < mains.size(); ++k) {
    const int32_t id = mains[k];
    // The statuses fill a grid of three columns, row by row: k = 4 falls in the second row and
    // second column, at y = Bo - 17.
    const int32_t y = Bo - 33 + 16 * static_cast<int32_t>(k / 3);
    const auto area = AppData::GetEvenlyDivisionArea(L + 2, R, 5, static_cast<int32_t>(k % 3), 3);
    const int32_t a = area[0], b = area[1];
    g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
    g.DrawString(GameText::LT(Character::STATUSNAME[static_cast<size_t>(id)]), SkF(a), SkF(y));
    // Mode 1 matches neither branch, so the names stand without values while the change runs.
    if (s.mode_ == 0) {
      app.DrawNumImage(g, RESCOM_NUM7, chara.GetStatus(id), SkF(b - 10), SkF(y + 1), 0, kSkRightTop);
      // The job's changes are indexed by the position k in MAIN_STATUS, while the character's
      // values and the rows of qlist1_ are indexed by the status id. Mixing the two would show
      // another status's change.
      const int32_t change = chosen && !chosen->status_.IsNull() && static_cast<int32_t>(k) < chosen->status_.Length()
                                 ? chosen->status_[static_cast<int32_t>(k)]
                                 : 0;
      if (change > 0) DrawBankSeb(g, app.resCom_, SkF(b - 8), SkF(y), AppData::RESCOM_NUM18, 11);
      if (change < 0) DrawBankSeb(g, app.resCom_, SkF(b - 8), SkF(y), RESCOM_NUM19, 11);
    } else if (s.mode_ == 2) {
      // The values start 13 frames into mode 2. Here qlist1_ holds one row per status id, with the
      // value to show at 1 and the difference at 2; a missing or short row leaves the name alone.
      const int32_t e = f - 13;
      if (e < 0 || static_cast<size_t>(id) >= s.qlist1_.size()) continue;
      const IntArray& row = s.qlist1_[static_cast<size_t>(id)];
      if (row.IsNull() || row.Length() < 3) continue;
      const int32_t d = row[2];
      // The difference shows in frames 13 to 22 and again in 34 to 52, so it flashes once before
      // the new value replaces it.
      if (e < 10 || (f >= 34 && f <= 52)) {
        if (d < 0) {
          g.SetColor(255, 0, 0);
          g.DrawString(SkNum(d), SkF(b - 10), SkF(y), kSkRightTop);
        } else if (d > 0) {
          g.SetColor(0, 0, 255);
          g.DrawString(u"+" + SkNum(d), SkF(b - 10), SkF(y), kSkRightTop);
        }
      }
      // A changed value appears from frame 58, an unchanged one already from 53. The drop shrinks
      // from 12 to 0 inside a clip 12 high, so the number slides up into place.
      if (d != 0 && e >= 45) {
        g.PushClip(0, SkF(y), SkF(GameView::GetInstance().GetGameWidth()), 12);
        g.SetColor(AppData::COLOR_FONT_BLACK);
        const int32_t drop = orvel::Graph::Easing(12, 0, 12, f - kJobRollFrame, 0);
        app.DrawNumImage(g, d > 0 ? AppData::RESCOM_NUM18 : RESCOM_NUM19, row[1], SkF(b - 10), SkF(y + 1 + drop), 0,
                         kSkRightTop);
        g.PopClip();
      } else if (d == 0 && e >= 40) {
        app.DrawNumImage(g, RESCOM_NUM7, row[1], SkF(b - 10), SkF(y + 1), 0, kSkRightTop);
      }
    }
  }
  // The marker blinks in steps of 12 frames counted from 56: it is off at first, on from 80 to 91
  // and off again from 92 to 103.
  if (s.mode_ == 2 && f >= kJobCheerFrame && ((f - 56) / 12) % 2 == 0) {
    DrawBankSeb(g, app.resCom_, SkF(Ro - 12), SkF(Bo - 8), RESCOM_BARW, 2);
  }
}

}  // namespace game
