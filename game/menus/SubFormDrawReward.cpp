// The drawing of the screens that hand over a reward or fill in a notice:
// a finished quest's reward on its little stage (43), the pupil's activity
// report (89), the mercenary recruiting notice with its choices (83), the
// team registration (84) and the emblem choice (85). The registration and
// the emblem choice paint the airplane with the emblems being chosen
// without storing them: the save keeps the stored emblems however the
// drawing ends.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JLong.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/core/MyFormBase.h"
#include "game/core/ResourceBanks.h"
#include "game/data/BaseData.h"
#include "game/data/Character.h"
#include "game/data/EmblemData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/QuestData.h"
#include "game/menus/SubForm.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Quest.h"

namespace game {

namespace {

using orvel::Graphics;

float RwF(int32_t v) { return static_cast<float>(v); }

constexpr int32_t kRwLeftTop = Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP;
constexpr int32_t kRwCentreTop = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP;
constexpr int32_t kRwRightTop = Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP;
constexpr int32_t kRwCentreMiddle = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE;
constexpr int32_t kRwCentreX = 120;

// Common banks: the hands pointing left and right, the continue marker,
// the rating stars.
constexpr int32_t kRwHandLeft = 1;
constexpr int32_t kRwHandRight = 2;
constexpr int32_t kRwPush = 42;
constexpr int32_t kRwStar = 180;
// The reward's stage: the backdrop, the prize's stand, the two figures.
constexpr int32_t kRwStage = 0;
constexpr int32_t kRwStand = 1;
constexpr int32_t kRwFigureLeft = 2;
constexpr int32_t kRwFigureRight = 3;
// The text unrolls 3 points a frame and is whole at 49 points, frame 17.
constexpr int32_t kRwRevealStep = 3;
constexpr int32_t kRwRevealMax = 49;
// Tied to the two values above: frame 16 reveals 48 points and frame 17 would reveal 51, cut to
// 49. Changing the step or the maximum means working this frame out again.
constexpr int32_t kRwPushFrame = 17;
// The clerks of the recruiting notice and of the registration.
constexpr int32_t kRwRecruitClerk = 5;
constexpr int32_t kRwTeamClerk = 18;
// The report shows three reward rows; four or more scroll.
constexpr int32_t kRwReportRows = 3;
// A cell of the emblem choice that stands for no emblem.
constexpr int32_t kRwNoEmblemCell = -99;

int32_t RwRgb(int32_t r, int32_t g, int32_t b) { return Graphics::GetColorOfRGB(r, g, b); }

void RwText(Graphics& g, const String& text, int32_t x, int32_t y, int32_t anchor) {
  g.DrawString(text, RwF(x), RwF(y), anchor);
}

// The light blue stays set afterwards, so callers choose a colour again before they write a plain
// value.
void RwHeading(Graphics& g, const String& text, int32_t x, int32_t y, int32_t anchor) {
  g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
  RwText(g, text, x, y, anchor);
}

// A sprite at its bank's own running frame; left out when the set lacks it.
void RwRunning(Graphics& g, const std::shared_ptr<orvel::ResourceManager>& set, int32_t x, int32_t y, int32_t bank) {
  if (FindBank(set, bank)) set->DrawSeb(g, RwF(x), RwF(y), bank);
}

// A sprite at frame counter modulo its bank's frames.
void RwCycling(Graphics& g, const std::shared_ptr<orvel::ResourceManager>& set, int32_t x, int32_t y, int32_t bank,
               int32_t counter) {
  // The bank is looked up first because its own length closes the loop; two figures with different
  // frame counts can share one counter and each still repeats cleanly.
  const orvel::Seb* seb = FindBank(set, bank);
  if (seb) set->DrawSeb(g, RwF(x), RwF(y), bank, sys::Mod(counter, seb->GetMaxFrame()));
}

orvel::TouchOption::Ptr RwRectOption() { return orvel::TouchOption::Create(orvel::TouchOption::FLAG_TOUCH_F_RECT); }

// --- the quest reward ---

// The first prize's name, with its icon drawn, when the quest names no
// prize text.
String DrawQuestPrizeIcon(Graphics& g, SubForm& s, const std::shared_ptr<orvel::ResourceManager>& pack) {
  // Draws the stand, the first prize's icon, the client and the balloon, and hands the prize's
  // name back for the text below the stage. The quest must be set, which DrawQuestReward checks
  // before the call.
  AppData& app = AppData::GetInstance();
  const Quest& quest = *s.quest_;
  // A quest with its own prize text, or one without prizes, returns here with an empty name before
  // the stand, the client or the balloon is drawn.
  if (quest.data_ && !String::IsNullOrEmpty(quest.data_->prizeText_)) return String(u"");
  const IntTable prizes = s.quest_->GetPrizeList();
  if (prizes.IsNull() || prizes.Length() == 0) return String(u"");
  RwRunning(g, pack, 120, 98, kRwStand);
  String name(u"");
  const IntArray& first = prizes[0];
  // The entry is read as a pack only when it has at least three fields and the pack type.
  // Otherwise the name stays empty, but the client and the balloon are still drawn.
  if (!first.IsNull() && first.Length() >= 3 && first[0] == Quest::PRIZETYPE_PACK) {
    if (const auto info = AppData::UnpackElementsInfo(first[Quest::PRIZELISTPACK_ID])) {
      const auto [kind, attribute, quality, id] = *info;
      const int32_t count = first[Quest::PRIZELISTPACK_NUM];
      if (kind == AppData::ELEMENT_PARTS) {
        if (const auto parts = RecordAt(app.partsData_, id)) {
          name = parts->GetName(quality, attribute);
          app.DrawIcon(g, 98, 107, parts, false, attribute, nullptr);
        }
      } else if (kind == AppData::ELEMENT_ITEM) {
        if (const auto item = RecordAt(app.itemData_, id)) {
          name = item->GetName(quality);
          // One piece shows the bare name; from two on the amount is added after a space. Parts do
          // not show their count.
          if (count >= 2) name = name + String(u" ") + item->GetNumText(count);
          SubForm::DrawBankSebAnchor(g, app.resCom_, 106, 109, AppData::RESCOM_ICON, item->icon_,
                                     Graphics::ANCHOR_CENTER);
        }
      }
    }
  }
  if (const auto client = RecordAt(app.characters_, quest.client_)) {
    // The client changes between two poses every 11 counts: 0 to 10 give pose 0, 11 to 21 give
    // pose 1.
    app.DrawResident(g, 128, 123, 0, (s.loopCounter_ / 11) % 2, *client);
  }
  app.DrawFukidashi(g, 128, 93, AppData::FUKIDASHI_DOUZO, s.loopCounter_);
  return name;
}

void DrawQuestReward(SubForm& s, Graphics& g) {
  if (!AppData::IsTopForm(&s)) return;
  AppData& app = AppData::GetInstance();
  // The titled window is the common pack's.
  if (app.resCom_) {
    app.DrawWindow(g, 200, 170, 0, GameText::LT(u"成功報酬"));
    app.DrawBox(g, 25, 54, 212, 199);
  }
  // The lookup has two steps, from the page to a slot number and from the slot to a loaded set. A
  // missing list or an index out of range ends in a null pack.
  const int32_t slot = !s.eventIds_.IsNull() && s.page_ >= 0 && s.page_ < s.eventIds_.Length() ? s.eventIds_[s.page_]
                                                                                                : -1;
  const auto pack = slot >= 0 && slot < static_cast<int32_t>(s.resEvents_.size())
                        ? s.resEvents_[static_cast<size_t>(slot)]
                        : nullptr;
  SubForm::DrawBankSeb(g, pack, 29, 58, kRwStage, 0);
  // The draw head counts frame_ once per update for a screen with event
  // pictures; the reveal follows it.
  const int32_t reveal = std::min(kRwRevealStep * s.frame_, kRwRevealMax);
  String name(u"");
  {
    // The clip keeps the prize, the client and the balloon inside the stage picture. It ends with
    // this block, before the two figures are drawn.
    g.PushClip(30, 59, 177, 78);
    const sys::ScopeGuard clip([&g] { g.PopClip(); });
    if (s.quest_) name = DrawQuestPrizeIcon(g, s, pack);
  }
  RwCycling(g, pack, 60, 136, kRwFigureLeft, s.loopCounter_);
  RwCycling(g, pack, 180, 136, kRwFigureRight, s.loopCounter_);
  {
    // The text is laid out in full on every draw and only the clip grows, so its lines do not
    // shift while they appear. The lower bound of 0 keeps the clip's height from going negative.
    g.PushClip(28, 146, 182, RwF(std::max(reveal, 0)));
    const sys::ScopeGuard clip([&g] { g.PopClip(); });
    orvel::TextLayout::Draw(g, GameText::LT(u"報酬\n<co=60,100,200><0></co> を\n受け取りました!!", name), 28, 146, 182,
                            44, RwRgb(37, 35, 54), 4, Graphics::ANCHOR_CENTER, false);
  }
  // The mark waits for the whole text, while the touch below is registered from the first frame.
  if (s.frame_ >= kRwPushFrame) RwRunning(g, app.resCom_, 203, 201, kRwPush);
  GameView::AddTouch(GameView::ID_DLGCMD);
}

// --- the activity report ---

// The current pupil, read without the repair of a stale pupil number that
// the game's own look-up writes into the save.
std::shared_ptr<Character> ShownPupil() {
  AppData& app = AppData::GetInstance();
  // The saved number may match no record, so both callers test the result: the report then leaves
  // the portrait out and takes the rating as 0.
  return RecordAt(app.characters_, app.save_->ints[AppData::SAVEI_CURRENT_PUPIL]);
}

void DrawReportCounts(Graphics& g, const SubForm::WindowBox& b) {
  AppData& app = AppData::GetInstance();
  const IntArray& info = app.pupilLoginInfo_;
  for (int32_t r = 0; r < 2; ++r) {
    const int32_t y = b.T + 10 + 18 * r;
    RwHeading(g, GameText::LT(r == 0 ? u"傭兵契約" : u"お手伝い"), b.L + 10, y, kRwLeftTop);
    // A missing or short login list counts as 0, so the row still shows a total.
    const int32_t total = !info.IsNull() && r < info.Length() ? info[r] : 0;
    g.SetColor(AppData::COLOR_FONT_BLACK);
    RwText(g, GameText::LT(u"<0>件", total), b.R - 10, y, kRwRightTop);
    const int32_t reported = app.save_->ints[r == 0 ? AppData::SAVEI_PUPIL_MERCENARY : AppData::SAVEI_PUPIL_HELPER];
    // The subtraction is done in 64 bits so that two far-apart values cannot overflow. A total of
    // 12 with 9 already reported shows +3; an equal or smaller total shows nothing.
    const int64_t fresh = static_cast<int64_t>(total) - reported;
    if (fresh >= 1) {
      g.SetColor(0, 0, 255);
      RwText(g, String(u"+") + orvel::JLong::ToString(fresh), b.R - 80, y, kRwLeftTop);
    }
  }
  const auto pupil = ShownPupil();
  const int32_t rating = pupil ? pupil->GetEstimateRating() : 0;
  const int32_t y = b.T + 10 + 18 * 2;
  RwHeading(g, GameText::LT(u"総合評価"), b.L + 10, y, kRwLeftTop);
  for (int32_t k = 0; k < 3; ++k) {
    const int32_t t = 100 * (k + 1);
    // The three stars stand for 100, 200 and 300. A star takes frame 1 once its value is reached,
    // frame 2 within the 50 points below it and frame 0 otherwise: a rating of 160 gives frames 1,
    // 2 and 0.
    const int32_t frame = rating >= t ? 1 : rating >= t - 50 ? 2 : 0;
    SubForm::DrawBankSeb(g, app.resCom_, RwF(b.R - 100 + 15 * k), RwF(y - 1), kRwStar, frame);
  }
  g.SetColor(AppData::COLOR_FONT_BLACK);
  RwText(g, SubForm::EstimateRatingText(rating), b.R - 10, y, kRwRightTop);
}

void DrawActivityReport(SubForm& s, Graphics& g) {
  AppData& app = AppData::GetInstance();
  auto wnd = s.DrawWindow(g, 188, 192, GameText::LT(u"活動報告"), 8, 26, 21, MyFormBase::WNDFLAG_BOX);
  const SubForm::WindowBox b = SubForm::BoxOf(wnd);
  if (const auto pupil = ShownPupil()) app.DrawHuman(g, b.L + 6, b.HY + 15, 1, 3, *pupil, 0, 0, -1);
  app.DrawSideFukidashi(g, b.L + 20, b.HY - 3, b.R - b.L - 20);
  g.SetColor(AppData::COLOR_FONT_BLACK);
  // The greeting depends on value1_: up to 39 it reports light work, from 40 to 79 a good effort,
  // and from 80 a big haul.
  const char16_t* greeting = s.value1_ < 40   ? u"軽く仕事してきました。"
                             : s.value1_ < 80 ? u"けっこう頑張りました。"
                                              : u"ガッツリ稼ぎました!!";
  RwText(g, GameText::LT(greeting), b.L + 30, b.HY, kRwLeftTop);
  DrawReportCounts(g, b);
  g.DrawLine(RwF(b.L + 5), RwF(b.T + 64), RwF(b.R - 5), RwF(b.T + 64), 1, AppData::COLOR_RULED_LINE);
  RwHeading(g, GameText::LT(u"報酬"), b.L + 10, b.T + 71, kRwLeftTop);
  // The scroll bar covers the reward rows only.
  wnd[MyFormBase::WNDRET_BOX_TOP] = b.T + 66;
  const auto count = static_cast<int32_t>(s.ary1_.size());
  if (count > kRwReportRows) s.DrawScroll(g, wnd, count, kRwReportRows, 0, -1);
  // Drawing starts at the scroll position and stops after three rows or at the end of the list:
  // five rewards scrolled to 3 show entries 3 and 4. A row without item data is skipped but keeps
  // its place, since k still moves on.
  for (int32_t index = std::max(s.scrollValue_, 0), k = 0; index < count && k < kRwReportRows; ++index, ++k) {
    const auto& row = s.ary1_[static_cast<size_t>(index)];
    const auto model = row ? row->GetItemData(true) : nullptr;
    if (!model) continue;
    // Where the row yields a real item, that item supplies the icon, category and name; otherwise
    // they come from the plain item data.
    const auto item = row->GetItem();
    const int32_t y = b.T + 71 + 18 * k;
    SubForm::DrawBankSeb(g, app.resCom_, RwF(b.L + 50), RwF(y - 1), AppData::RESCOM_ICON,
                         item ? item->GetIcon() : model->icon_);
    const int32_t category = item ? item->GetCategoryId() : model->category_;
    // Gold is labelled with the general word for money, whatever its record is called.
    RwHeading(g, category == ItemData::CATEGORY_GOLD ? GameText::LT(u"お金") : item ? item->GetName() : model->GetName(),
              b.L + 70, y, kRwLeftTop);
    g.SetColor(AppData::COLOR_FONT_BLACK);
    // The amount is the first option value, and a row without options shows 0.
    const int32_t amount = row->opt_.empty() ? 0 : row->opt_[0];
    RwText(g, model->GetNumText(amount), b.R - 10, y, kRwRightTop);
  }
  g.SetColor(AppData::COLOR_FONT_BLACK);
  const auto r = s.DrawCommand(g, GameText::LT(u"了解"), kRwCentreX, b.FY, Graphics::ANCHOR_CENTER, true, 10, false);
  // DrawCommand returns the rectangle it used, so the touch area follows the button when its text
  // or place changes.
  GameView::AddTouch(g, GameView::ID_DLGCMD, r[0], r[1], r[2], r[3], 0);
}

// --- the mercenary recruiting notice ---

void DrawRecruitNotice(SubForm& s, Graphics& g) {
  AppData& app = AppData::GetInstance();
  // The number of requirements sets the window's height and the number of rows, and it is also the
  // select_ value of the start button below the rows.
  constexpr int32_t lines = SubForm::MERCENARYREQUIRE_END;
  const auto wnd = s.DrawWindow(g, 218, 160 + 4 * lines, GameText::LT(u"傭兵募集"), 8, 24, 21, MyFormBase::WNDFLAG_BOX);
  const SubForm::WindowBox b = SubForm::BoxOf(wnd);
  if (const auto clerk = RecordAt(app.characters_, kRwRecruitClerk)) app.DrawResident(g, b.L + 10, b.HY + 16, 1, 1, *clerk);
  RwHeading(g, GameText::LT(u"募集要項を記入してください"), 130, b.HY, kRwCentreTop);
  g.SetColor(60, 200, 100);
  RwText(g, GameText::LT(u"『 傭兵募集 』"), kRwCentreX, b.T + 10, kRwCentreTop);
  const int32_t y0 = b.T + 31;
  RwHeading(g, GameText::LT(u"募集期間"), b.L + 10, y0, kRwLeftTop);
  g.SetColor(AppData::COLOR_FONT_BLACK);
  RwText(g, GameText::LT(u"<0>分", 30), 110, y0, kRwRightTop);
  RwHeading(g, GameText::LT(u"費用"), 130, y0, kRwLeftTop);
  const int32_t price = s.GetMercenaryRequireCost();
  // The total for the current choices turns red when the player's money does not cover it.
  g.SetColor(app.CheckMoney(price) ? AppData::COLOR_FONT_BLACK : RwRgb(255, 0, 0));
  RwText(g, GameText::YEN(price), b.R - 10, y0, kRwRightTop);
  // The hand's place is only noted in the loop and drawn after it, so that the background of a
  // later row cannot paint over it.
  std::optional<std::array<int32_t, 2>> cursor;
  for (int32_t i = 0; i < lines; ++i) {
    const int32_t y = b.T + 59 + 21 * i;
    g.SetColor(AppData::COLOR_FONT_BLACK);
    g.DrawRect2(RwF(b.L + 8), RwF(y - 8), RwF(b.R - b.L - 16), 20);
    g.FillRect(RwF(b.L + 69), RwF(y - 8), 1, 20);
    g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
    g.FillRect(RwF(b.L + 9), RwF(y - 7), 60, 18);
    g.SetColor(255, 255, 255);
    RwText(g, GameText::LT(SubForm::MERCENARYREQUIRENAMES[i][0]), b.L + 40, y - 4, kRwCentreTop);
    g.FillRect(RwF(b.L + 70), RwF(y - 7), RwF(b.R - b.L - 79), 18);
    int32_t text = AppData::COLOR_FONT_BLACK;
    if (i == s.select_) {
      g.SetColor(AppData::COLOR_SELECT_BG);
      g.FillRect(RwF(b.L + 71), RwF(y - 6), RwF(b.R - b.L - 81), 16);
      text = AppData::COLOR_SELECT_TEXT;
      cursor = std::array<int32_t, 2>{b.R - 3, y};
    }
    // The row number is packed into the touch value, so a tap reports which requirement was hit.
    // The area covers the value field, not the label on its left.
    GameView::AddTouch(g, GameView::ID_DLGSEL, b.L + 71, y - 6, b.R - b.L - 81, 16, GameView::VALUE_SELECT | i,
                       RwRectOption());
    const auto choices = static_cast<int32_t>(SubForm::MERCENARYREQUIRECOST[static_cast<size_t>(i)].size());
    // list1_ holds the chosen option for each row. A missing entry reads as -1, and a number
    // outside the row's choices leaves the field blank.
    const int32_t chosen = !s.list1_.IsNull() && i < s.list1_.Length() ? s.list1_[i] : -1;
    if (chosen >= 0 && chosen < choices) {
      g.SetColor(text);
      RwText(g, GameText::LT(SubForm::MERCENARYREQUIRETABLES[i][chosen]), b.L + 70 + (b.R - b.L - 80) / 2, y - 4,
             kRwCentreTop);
    }
  }
  if (cursor) SubForm::DrawBankSeb(g, app.resCom_, RwF((*cursor)[0]), RwF((*cursor)[1]), kRwHandLeft);
  g.SetColor(AppData::COLOR_FONT_BLACK);
  const bool onButton = s.select_ == lines;
  const auto r =
      s.DrawCommand(g, GameText::LT(u"募集を開始する"), kRwCentreX, b.FY, Graphics::ANCHOR_CENTER, onButton, 10, onButton,
                    AppData::COLOR_FONT_BLACK);
  // The button has another id than the rows, while its value carries the index after the last row,
  // the same number that select_ uses for it.
  GameView::AddTouch(g, GameView::ID_DLGCMD, r[0], r[1], r[2], r[3], GameView::VALUE_SELECT | lines);
}

void DrawRecruitChoices(SubForm& s, Graphics& g) {
  AppData& app = AppData::GetInstance();
  const int32_t c = s.select_;
  // This test must come before the table look-ups below. On the notice select_ may also stand on
  // the start button, whose index equals MERCENARYREQUIRE_END and has no choices.
  if (c < 0 || c >= SubForm::MERCENARYREQUIRE_END) return;
  const auto choices = static_cast<int32_t>(SubForm::MERCENARYREQUIRECOST[static_cast<size_t>(c)].size());
  // The window grows by 4 points for each choice: three choices give a height of 170.
  const auto wnd =
      s.DrawWindow(g, 206, 158 + 4 * choices, GameText::LT(u"傭兵募集"), 8, 24, 21, MyFormBase::WNDFLAG_BOX);
  const SubForm::WindowBox b = SubForm::BoxOf(wnd);
  RwHeading(g, GameText::LT(SubForm::MERCENARYREQUIRENAMES[c][0]), b.L + 10, b.HY, kRwLeftTop);
  RwHeading(g, GameText::LT(u"費用"), b.R - 10, b.HY, kRwRightTop);
  std::optional<std::array<int32_t, 2>> cursor;
  for (int32_t k = 0; k < choices; ++k) {
    const int32_t y = b.T + 9 + 21 * k;
    int32_t text = AppData::COLOR_FONT_BLACK;
    if (k == s.select2_) {
      g.SetColor(AppData::COLOR_SELECT_BG);
      g.FillRect(RwF(b.L + 9), RwF(y), RwF(b.R - b.L - 18), 14);
      text = AppData::COLOR_SELECT_TEXT;
      cursor = std::array<int32_t, 2>{b.L - 2, y + 7};
    }
    // The choice has its own id and its own kind of value, which keeps it apart from the
    // requirement rows of the notice.
    GameView::AddTouch(g, GameView::ID_LIST, b.L + 9, y, b.R - b.L - 18, 14, GameView::VALUE_SELECT2 | k);
    g.SetColor(text);
    RwText(g, GameText::LT(SubForm::MERCENARYREQUIRETABLES[c][k]), b.L + 10, y + 1, kRwLeftTop);
    // This is the price of this one option, not the total. Zero is left blank, and a negative
    // price, which lowers the total, is written in blue.
    const int32_t price = s.GetMercenaryRequireCost(c, k);
    if (price != 0) {
      g.SetColor(price < 0 ? RwRgb(0, 0, 255) : text);
      RwText(g, GameText::YEN(price), b.R - 10, y + 1, kRwRightTop);
    }
  }
  if (cursor) SubForm::DrawBankSeb(g, app.resCom_, RwF((*cursor)[0]), RwF((*cursor)[1]), kRwHandRight);
  // The second text of the requirement's name entry fills the foot of the window; the first is its
  // heading.
  RwHeading(g, GameText::LT(SubForm::MERCENARYREQUIRENAMES[c][1]), kRwCentreX, b.FY, kRwCentreTop);
}

// --- the team registration and the emblem choice ---

// The show airplane painted with emblems {body, wings}, drawn through the
// preview overload so that the save's emblem slots are never written.
void DrawEmblemPreview(SubForm& s, Graphics& g, int32_t x, int32_t y, const std::array<int32_t, 2>& emblems) {
  // The airplane is optional: without one the screen simply shows no preview.
  if (!s.airplane_) return;
  AppData& app = AppData::GetInstance();
  app.DrawAirplane(g, x, y, 0, 2, s.airplane_, 1, app.GetLeader(), s.loopCounter_ % 3, 100, 0, 0, false, emblems);
}

// Reads the pair being edited as body first, wings second. A missing list or entry gives -1, no
// emblem, so both screens get two usable values.
std::array<int32_t, 2> ChosenEmblems(const SubForm& s) {
  const auto at = [&s](int32_t k) { return !s.list1_.IsNull() && k < s.list1_.Length() ? s.list1_[k] : -1; };
  return {at(0), at(1)};
}

void DrawTeamRegist(SubForm& s, Graphics& g) {
  AppData& app = AppData::GetInstance();
  const auto wnd = s.DrawWindow(g, 218, 199, GameText::LT(u"チームの登録"), 8, 24, 21, MyFormBase::WNDFLAG_BOX);
  const SubForm::WindowBox b = SubForm::BoxOf(wnd);
  if (const auto clerk = RecordAt(app.characters_, kRwTeamClerk)) app.DrawResident(g, b.L + 10, b.HY + 16, 1, 1, *clerk);
  RwHeading(g, GameText::LT(u"チームについて教えて下さい"), 130, b.HY, kRwCentreTop);
  const std::array<int32_t, 2> emblems = ChosenEmblems(s);
  DrawEmblemPreview(s, g, b.L + 50, b.B - 30, emblems);
  const auto leader = app.GetLeader();
  s.DrawHanger(g, b.L + 10, b.T + 12, 26, 33, b.T + 59, 1.0f, true);
  if (leader) {
    // The leader's figure is cut to the same 26 by 33 frame that DrawHanger has just been given,
    // and the clip ends before the texts are drawn.
    g.PushClip(RwF(b.L + 10), RwF(b.T + 12), 26, 33);
    const sys::ScopeGuard clip([&g] { g.PopClip(); });
    app.DrawHuman(g, b.L + 23, b.T + 44, 2, 0, *leader, 0, 0, -1);
  }
  const int32_t nameY = b.T + 15;
  RwHeading(g, GameText::LT(u"チーム名"), b.R - 101, nameY, kRwRightTop);
  // An empty name is replaced by a grey placeholder on the screen only; s.text_ itself stays
  // empty.
  const bool unnamed = String::IsNullOrEmpty(s.text_);
  g.SetColor(unnamed ? AppData::COLOR_FONT_GRAY : AppData::COLOR_FONT_BLACK);
  const bool onName = s.select_ == 0;
  const auto name = s.DrawSelect(g, unnamed ? GameText::LT(u"(未設定)") : s.text_, b.R - 96, nameY, 86,
                                 Graphics::ANCHOR_CENTER, onName, onName);
  // The values on this screen match select_: 0 is the name, 1 the body emblem, 2 the wing emblem
  // and 3 the confirm button. The highlights and the touches must keep the same numbers.
  GameView::AddTouch(g, GameView::ID_DLGSEL, name[0], name[1], name[2], name[3], GameView::VALUE_SELECT | 0,
                     RwRectOption());
  const int32_t leaderY = b.T + 36;
  RwHeading(g, GameText::LT(u"リーダー"), b.R - 101, leaderY, kRwRightTop);
  g.SetColor(AppData::COLOR_FONT_BLACK);
  if (leader) g.DrawText(leader->name_, RwF(b.R - 96), RwF(leaderY), 86, Graphics::ANCHOR_CENTER);
  RwHeading(g, GameText::LT(u"ｴﾝﾌﾞﾚﾑ"), b.R - 47, b.B - 65, kRwCentreTop);
  for (int32_t k = 0; k < 2; ++k) {
    const int32_t y = b.B - 44 + 21 * k;
    RwHeading(g, GameText::LT(k == 0 ? u"機体" : u"主翼"), b.R - 74, y, kRwRightTop);
    const int32_t emblem = emblems[static_cast<size_t>(k)];
    g.SetColor(AppData::COLOR_FONT_BLACK);
    const bool on = s.select_ == k + 1;
    // The cell writes its text only for -1. With an emblem chosen it gets an empty string, and the
    // picture is drawn over it afterwards, so the selection colour cannot hide it.
    const auto cell = s.DrawSelect(g, emblem == -1 ? GameText::LT(u"無し") : String(u""), b.R - 69, y, 44,
                                   Graphics::ANCHOR_CENTER, on, on);
    GameView::AddTouch(g, GameView::ID_DLGSEL, cell[0], cell[1], cell[2], cell[3], GameView::VALUE_SELECT | (k + 1),
                       RwRectOption());
    if (emblem != -1) app.DrawEmblem(g, b.R - 47, y + 5, emblem, 0, kRwCentreMiddle);
  }
  g.SetColor(AppData::COLOR_FONT_BLACK);
  const bool onConfirm = s.select_ == 3;
  const auto r =
      s.DrawCommand(g, GameText::LT(u"確定する"), kRwCentreX, b.FY, Graphics::ANCHOR_CENTER, onConfirm, 10, onConfirm,
                    AppData::COLOR_FONT_BLACK);
  // The lowest priority lets another touch area win where it overlaps the button.
  GameView::AddTouch(g, GameView::ID_DLGSEL, r[0], r[1], r[2], r[3], GameView::VALUE_SELECT | 3,
                     orvel::TouchOption::Create(orvel::TouchOption::FLAG_MIN_PRIORITY));
}

// Rows may have different lengths or be null, so a cursor outside the table or past the end of its
// row reads as -1, the same as an empty cell.
int32_t GridCell(const std::vector<IntArray>& table, int32_t column, int32_t row) {
  if (row < 0 || row >= static_cast<int32_t>(table.size())) return -1;
  const IntArray& cells = table[static_cast<size_t>(row)];
  return !cells.IsNull() && column >= 0 && column < cells.Length() ? cells[column] : -1;
}

void DrawEmblemSelect(SubForm& s, Graphics& g) {
  AppData& app = AppData::GetInstance();
  const auto wnd = s.DrawWindow(g, 218, 170, GameText::LT(u"エンブレムの選択"), 8, 12, 8, 0);
  const SubForm::WindowBox b = SubForm::BoxOf(wnd);
  // Mode 0 shows the table of emblem groups, any other mode the table of single emblems. The
  // numbers in the cells mean different things in the two.
  const std::vector<IntArray>& table = s.mode_ == 0 ? s.qlist1_ : s.qlist2_;
  const int32_t cell = GridCell(table, s.selects_[0], s.selects_[1]);
  std::array<int32_t, 2> emblems = ChosenEmblems(s);
  // In mode 0 a cell holds a group number, which must not reach the airplane, so there only the
  // cell for no emblem changes the preview.
  if (s.mode_ != 0 || cell == kRwNoEmblemCell) {
    // value1_ tells which half is being chosen, 0 for the body and otherwise the wings. With {4,
    // 7} stored and value1_ 1, cell 12 previews {4, 12} and the cell for no emblem previews {4,
    // -1}.
    emblems[s.value1_ == 0 ? 0 : 1] = cell == kRwNoEmblemCell ? -1 : cell;
  }
  DrawEmblemPreview(s, g, 56, b.T + b.H / 2 + 20, emblems);
  app.DrawBox(g, b.L + 80, b.T, b.R, b.B);
  if (s.mode_ != 0 && s.embelm_) {
    const EmblemData& group = *s.embelm_;
    RwHeading(g, group.name_, 56, b.T + 10, kRwCentreTop);
    // The cell holds an image number, so its position in the group's list has to be searched for;
    // the name stands at the same position in imgNames_. That list may be shorter or hold empty
    // names, and then no name is shown.
    for (int32_t i = 0; !group.images_.IsNull() && i < group.images_.Length(); ++i) {
      if (group.images_[i] != cell) continue;
      if (!group.imgNames_.IsNull() && i < group.imgNames_.Length() && !String::IsNullOrEmpty(group.imgNames_[i])) {
        RwText(g, group.imgNames_[i], 56, b.T + 26, kRwCentreTop);
      }
      break;
    }
  }
  std::optional<std::array<int32_t, 2>> cursor;
  for (int32_t i = 0; i < static_cast<int32_t>(table.size()); ++i) {
    const IntArray& row = table[static_cast<size_t>(i)];
    const int32_t y = b.T + 10 + 20 * i;
    for (int32_t j = 0; !row.IsNull() && j < row.Length(); ++j) {
      // Gives the left and right edge of column j when the width is divided among five columns.
      const auto area = AppData::GetEvenlyDivisionArea(b.L + 90, b.R - 10, 5, j, 2);
      const int32_t left = area[0], right = area[1];
      const bool here = s.selects_[0] == j && s.selects_[1] == i;
      if (here) {
        g.SetColor(AppData::COLOR_SELECT_BG);
        g.FillRect(RwF(left - 1), RwF(y - 1), RwF(right - left + 2), 14);
        cursor = std::array<int32_t, 2>{left - 12, y + 6};
      }
      auto option = orvel::TouchOption::Create();
      option->Margin(2, 2, 3, 3);
      // Column and row share one value, with the row in the low 8 bits and the column above them:
      // column 2, row 3 gives 0x203. Whoever reads the touch must split it the same way.
      GameView::AddTouch(g, GameView::ID_DLGSEL, left - 1, y - 1, right - left + 2, 14,
                         GameView::VALUE_SELECTS | ((j << 8) | (i & 0xFF)), option);
      const int32_t v = row[j];
      // An empty cell draws no content, but its touch area and a possible highlight have already
      // been set by this point.
      if (v == -1) continue;
      g.SetColor(here ? AppData::COLOR_SELECT_TEXT : AppData::COLOR_FONT_BLACK);
      if (s.mode_ != 0) {
        app.DrawEmblem(g, left + (right - left) / 2, y + 5, v, 0, kRwCentreMiddle);
      } else if (const auto group = RecordAt(app.emblemData_, v)) {
        RwText(g, group->name_, left + (right - left) / 2, y, kRwCentreTop);
      }
    }
  }
  if (cursor) SubForm::DrawBankSeb(g, app.resCom_, RwF((*cursor)[0]), RwF((*cursor)[1]), kRwHandRight);
}

}  // namespace

String SubFormDrawing::EstimateRatingText(int32_t rating) {
  // The rating is kept in hundredths, and the padding zero keeps 205 from reading as 2.5: it
  // becomes (2.05), while 1234 becomes (12.34).
  const int32_t hundredths = std::abs(rating % 100);
  return String(u"(") + orvel::JInteger::ToString(rating / 100) + String(u".") +
         (hundredths < 10 ? String(u"0") : String(u"")) + orvel::JInteger::ToString(hundredths) + String(u")");
}

void SubFormDrawing::drawRewardScreen(Graphics& g) {
  SubForm& s = self();
  // The notice and the registration show nothing while their worker runs.
  const bool working = s.thState_.load() != SubForm::THSTATE_NONE;
  switch (s.type_) {
    case SubForm::TYPE_QUEST_PRIZE: DrawQuestReward(s, g); break;
    case SubForm::TYPE_LOGIN: DrawActivityReport(s, g); break;
    case SubForm::TYPE_MERCENARY_REQUIRE:
      if (working) break;
      // Mode 0 is the notice and mode 1 the options of the requirement that select_ points at;
      // other modes draw nothing.
      if (s.mode_ == 0) {
        DrawRecruitNotice(s, g);
      } else if (s.mode_ == 1) {
        DrawRecruitChoices(s, g);
      }
      break;
    case SubForm::TYPE_TEAM_REGIST:
      if (!working) DrawTeamRegist(s, g);
      break;
    case SubForm::TYPE_EMBLEM_SELECT: DrawEmblemSelect(s, g); break;
    default: break;
  }
}

}  // namespace game
