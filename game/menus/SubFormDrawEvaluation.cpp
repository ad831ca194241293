// The drawing of three screens: the evaluation of a consort after a sortie
// (TYPE_CONSORT_RESULT: its card, its battle record with its place in the
// squadron, the friend counts of both teams, the three rating buttons and
// the friend request button), one page of the aircraft book's index
// (TYPE_AIRPLANE_BOOKLIST: the type's models with their compatibility,
// unfound ones hidden) and the choice of the card a skill overwrites
// (TYPE_CARD_REPAINT: the source card, the arrow and the offered faces).
//
// The consort and its team come from other players through the online
// service: their names are drawn as plain text.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/math/Graph.h"
#include "game/battle/command/Card.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/core/Util.h"
#include "game/core/OrvelText.h"
#include "game/core/ResourceBanks.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormConsort.h"

namespace game {

namespace {

using orvel::Graphics;
using orvel::TouchOption;

float EvF(int32_t v) { return static_cast<float>(v); }

constexpr int32_t kEvRightTop = Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP;
constexpr int32_t kEvCentreTop = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP;
constexpr int32_t kEvCentreMiddle = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE;
const int32_t kEvBlue = AppData::COLOR_FONT_LIGHTBLUE;
const int32_t kEvBlack = AppData::COLOR_FONT_BLACK;
const int32_t kEvGrey = Graphics::GetColorOfRGB(128, 128, 128);

// Banks of the common set.
constexpr int32_t RESCOM_LEVEL = 10;
constexpr int32_t RESCOM_SCROLL_ARROW = 44;
constexpr int32_t RESCOM_FINGER_D = 61;
constexpr int32_t RESCOM_ICON_AA_GA = 78;
constexpr int32_t RESCOM_COMPATI = 103;
constexpr int32_t RESCOM_AIRPLANE_ICON = 117;
constexpr int32_t RESCOM_ESTIMATE_STAR = 180;
// Banks of the friend service's pack.
constexpr int32_t RESFRIEND_SEB_STUDENT = 1;
constexpr int32_t RESFRIEND_SEB_RANDOM_BG = 19;
constexpr int32_t RESFRIEND_SEB_CAMPAIGN = 20;

// The evaluation's window and its growth while it opens.
constexpr int32_t kEvWidth = 212;
constexpr int32_t kEvHeight = 205;
// The opening phase of DrawEvaluation (mode_ 0) passes this to Graph::Easing as the length of the
// growth, with s.frame_ as the current position.
constexpr int32_t kEvOpenFrames = 10;
constexpr int32_t kEvOpenEdging = 80;
// Both the number of rating buttons and the number of stars drawn on each of them, so changing it
// changes the two together.
constexpr int32_t kEvRatings = 3;
// The consort's figure: the standing bank facing down.
constexpr int32_t kEvFigureBank = 2;
// The book index's rows shown at once.
constexpr int32_t kEvBookRows = 6;

// Gives null for a negative index, a table that is not loaded or an index past its end. The index
// screen treats a null model like one that has not been found, so callers must test the result
// before using it.
std::shared_ptr<AirplaneData> EvModel(int32_t index) {
  const auto& table = AppData::GetInstance().airplaneData_;
  return index >= 0 && !table.IsNull() && index < table.Length() ? table[index] : nullptr;
}

// A share in percent, "--" when there is nothing to share.
String EvRate(int64_t part, int64_t whole, bool known) {
  // The caller decides through known whether there is a share to show. The product is formed in 64
  // bits and the division is on integers, so 3 of 8 gives 300 / 8 and shows as 37%.
  if (!known) return String(u"--");
  return orvel::JInteger::ToString(static_cast<int32_t>(sys::Div(part * 100, whole))) + String(u"%");
}

// --- the evaluation ---

struct EvRecordRow {
  // Labels are kept as raw literals and go through GameText::LT when the row is drawn, while the
  // values are finished text by then.
  const char16_t* leftLabel;
  String leftValue;
  const char16_t* rightLabel;
  String rightValue;
  // Index into s.list1_ for the place shown at the end of the row. It names the same record as the
  // right-hand value, so the place belongs to that value and not to the rate on the left.
  int32_t rankRecord;
};

void DrawEvaluationRecord(SubForm& s, Graphics& g, const SubFormDrawing::WindowBox& b) {
  // Zero-filled first, so without a unit the rates show as "--" and the totals as 0. The copy
  // takes the whole of records_, which therefore must not hold more than RECORD_END entries.
  std::array<int64_t, FieldUnit::RECORD_END> r{};
  if (s.unit_) std::copy(s.unit_->records_.begin(), s.unit_->records_.end(), r.begin());
  // Shots are not stored but summed: 6 hits and 2 misses make 8 shots and a hit rate of 75%. The
  // critical rate below is a share of the hits, not of the shots.
  const int64_t hits = r[FieldUnit::RECORD_HIT], shots = hits + r[FieldUnit::RECORD_MISS];
  // Attacks received are the defended plus the evaded ones: 1 defended and 3 evaded give an
  // evasion rate of 75%.
  const int64_t attacked = r[FieldUnit::RECORD_DEFENSE] + r[FieldUnit::RECORD_EVADE];
  const EvRecordRow rows[] = {
      {u"命中率", EvRate(hits, shots, shots != 0), u"攻撃",
       orvel::JInteger::ToString(static_cast<int32_t>(r[FieldUnit::RECORD_DAMAGE])) + String(u"pt"),
       FieldUnit::RECORD_DAMAGE},
      {u"ｸﾘﾃｨｶﾙ", EvRate(r[FieldUnit::RECORD_CRITICAL], hits, shots != 0), u"行動",
       GameText::LT(u"<0>回", r[FieldUnit::RECORD_TURN]), FieldUnit::RECORD_TURN},
      {u"回避率", EvRate(r[FieldUnit::RECORD_EVADE], attacked, attacked != 0), u"撃墜",
       GameText::LT(u"<0>体", r[FieldUnit::RECORD_DEFEAT]), FieldUnit::RECORD_DEFEAT},
  };
  AppData::GetInstance().DrawBox(g, b.L, b.T + 43, b.L + b.W, b.B);
  for (int32_t k = 0; k < 3; ++k) {
    const EvRecordRow& row = rows[k];
    // The three rows land at b.T + 49, + 64 and + 79, which leaves them just above the dividing
    // line that DrawEvaluationFriends draws at b.T + 94. A fourth row would run into it.
    const float y = EvF(b.T + 49 + 15 * k);
    g.DrawString(GameText::LT(row.leftLabel), EvF(b.L + 10), y, 0, kEvBlue);
    g.DrawString(row.leftValue, 90, y, kEvRightTop, kEvBlack);
    g.DrawString(GameText::LT(row.rightLabel), 100, y, 0, kEvBlue);
    g.DrawString(row.rightValue, EvF(b.R - 40), y, kEvRightTop, kEvBlack);
    // On this screen list1_ is indexed by record and holds places. The book index and the card
    // overwrite use the same field for aircraft types and card types, so its meaning depends on
    // type_.
    const int32_t place = Util::EntryOf(s.list1_, row.rankRecord);
    g.DrawString(GameText::LT(u"<0>位", place), EvF(b.R - 10), y, kEvRightTop, kEvBlue);
  }
}

// The player's team fills the half left of x = 120 and the consort's team the right half, both on
// the line at b.T + 113. The teamless flag comes from DrawEvaluation, so the team name is greyed
// here by the same test as on the card above.
void DrawEvaluationFriends(SubForm& s, Graphics& g, const SubFormDrawing::WindowBox& b, bool teamless) {
  AppData& app = AppData::GetInstance();
  g.DrawLine(EvF(b.L + 1), EvF(b.T + 94), EvF(b.R - 2), EvF(b.T + 94), 1, AppData::COLOR_LINE);
  g.DrawString(GameText::LT(u"チームのフレンド数"), EvF(b.L + 10), EvF(b.T + 98), 0, kEvBlue);
  const float y = EvF(b.T + 113);
  // DrawText takes no colour argument, unlike the DrawString calls around it, so the colour has to
  // be set just before it. The same holds for the consort's team name below.
  g.SetColor(kEvBlue);
  g.DrawText(SubForm::Consorts::PlainTeamName(app.GetTeamName(String())), EvF(b.L + 10), y, 65, 0);
  // A count the service has not given (-1) shows as the consort's does.
  if (app.advMyFriendNum_ == -1) {
    g.DrawString(String(u"--"), 115, y, kEvRightTop, kEvGrey);
  } else {
    g.DrawString(GameText::LT(u"<0>件", app.advMyFriendNum_), 115, y, kEvRightTop, kEvBlack);
  }
  g.DrawLine(120, EvF(b.T + 113), 120, EvF(b.T + 124), 1, AppData::COLOR_LINE);
  g.SetColor(teamless ? kEvGrey : kEvBlue);
  const String team = s.chara_ ? s.chara_->GetBelongTeamName() : String(u"");
  g.DrawText(SubForm::Consorts::PlainTeamName(team), 125, y, 65, 0);
  if (app.advConsortFriendNum_ == -1) {
    g.DrawString(String(u"--"), EvF(b.R - 10), y, kEvRightTop, kEvGrey);
  } else {
    g.DrawString(GameText::LT(u"<0>件", app.advConsortFriendNum_), EvF(b.R - 10), y, kEvRightTop, kEvBlack);
  }
  g.DrawLine(EvF(b.L + 1), EvF(b.B - 42), EvF(b.R - 2), EvF(b.B - 42), 1, AppData::COLOR_LINE);
  g.DrawString(GameText::LT(u"今回の評価を送信しましょう"), EvF(b.L + 10), EvF(b.B - 38), 0, kEvBlue);
}

void DrawEvaluationRatings(SubForm& s, Graphics& g, const SubFormDrawing::WindowBox& b) {
  AppData& app = AppData::GetInstance();
  for (int32_t i = 1; i <= kEvRatings; ++i) {
    // Element 2 of the returned area is used as the button's centre. The button then starts 27 to
    // the left and is 55 wide, which puts the centre in its middle column.
    const int32_t cx = AppData::GetEvenlyDivisionArea(b.L + 3, b.R - 3, 0, i - 1, kEvRatings)[2];
    const int32_t bx = cx - 27;
    // The highlight needs select_ to be 0 as well as a matching select2_, so it disappears when
    // the selection moves off the ratings. select2_ counts from 0 while i counts from 1, hence the
    // + 1.
    if (s.select_ == 0 && s.select2_ + 1 == i) {
      g.SetColor(AppData::COLOR_SELECT_BG);
      g.FillRect(EvF(bx), EvF(b.B - 24), 55, 17);
    }
    GameView::AddTouch(g, GameView::ID_DLGSEL, bx, b.B - 24, 55, 17, GameView::VALUE_SELECT2 | (i - 1),
                       TouchOption::Create(TouchOption::FLAG_TOUCH_RECT));
    // Button i shows i stars in frame 1 and the rest in frame 0. For i = 2 the frames are 1, 1, 0,
    // at cx - 22, cx - 7 and cx + 8, and its touch value carries index 1.
    for (int32_t j = 0; j < kEvRatings; ++j) {
      SubFormDrawing::DrawBankSeb(g, app.resCom_, EvF(cx + 15 * j - 22), EvF(b.B - 22), RESCOM_ESTIMATE_STAR,
                                  j < i ? 1 : 0);
    }
  }
}

// The request button under the window, from the friend service's pictures.
void DrawFriendRequest(Graphics& g, int32_t wb, const std::shared_ptr<orvel::ResourceManager>& friends) {
  // The plate is optional: if its bank, sprite or image is not there, just the plate is left out
  // and the code goes on to the caption and the touch area.
  if (orvel::Seb* plate = FindBank(friends, RESFRIEND_SEB_RANDOM_BG)) {
    const IntArray sp = plate->GetSprite(0, 0);
    const auto image = sp.IsNull() ? nullptr : plate->GetImage(friends->img, sp[orvel::Seb::SP_TEX_ID]);
    if (image) {
      // Stretches the sprite's region of the texture to 130 by 25 at (55, wb + 10), the same
      // rectangle as the touch area below. Move or resize the two together.
      g.DrawScaledImage(image, 55, EvF(wb + 10), 130, 25, sp[orvel::Seb::SP_U], sp[orvel::Seb::SP_V],
                        sp[orvel::Seb::SP_W], sp[orvel::Seb::SP_H]);
    }
  }
  g.SetColor(85, 50, 16);
  g.DrawStringBold(OrvelText::LT(u"申請してみる"), 120, EvF(wb + 20), Graphics::GetColorOfRGB(255, 246, 222),
                   kEvCentreTop);
  SubFormDrawing::DrawBankSebAnchor(g, friends, 60, EvF(wb + 16), RESFRIEND_SEB_STUDENT, 2,
                                    Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
  SubFormDrawing::DrawBankSebAnchor(g, friends, 180, EvF(wb + 16), RESFRIEND_SEB_STUDENT, 1, kEvRightTop);
  // The button shares ID_DLGSEL with the ratings but carries VALUE_DUMMY instead of a rating
  // index; KEY_USER1 is what sets it apart from them.
  auto option = TouchOption::Create(TouchOption::FLAG_TOUCH_LIGHT);
  option->Margin(0, 0, 0, 0).Keys(orvel::Canvas::KEY_USER1);
  GameView::AddTouch(g, GameView::ID_DLGSEL, 55, wb + 10, 130, 25, GameView::VALUE_DUMMY, option);
  // Drawn last because it overlaps the top of the plate and has to lie over it.
  SubFormDrawing::DrawBankSebAnchor(g, friends, 120, EvF(wb + 5), RESFRIEND_SEB_CAMPAIGN, 0, kEvCentreMiddle);
}

void DrawEvaluation(SubForm& s, Graphics& g, const std::shared_ptr<orvel::ResourceManager>& friends) {
  AppData& app = AppData::GetInstance();
  const String title = OrvelText::LT(u"戦績評価");
  // While mode_ is 0 just the empty window is drawn, growing from 21 by 20 towards the full 212 by
  // 205. Returning here also means that no touch areas are added until it is open.
  if (s.mode_ == 0) {
    const int32_t w = orvel::Graph::Easing(21, kEvWidth, kEvOpenFrames, s.frame_, kEvOpenEdging);
    const int32_t h = orvel::Graph::Easing(20, kEvHeight, kEvOpenFrames, s.frame_, kEvOpenEdging);
    s.DrawWindow(g, w, h, title, 5, 10, 8, 0);
    return;
  }
  const auto wnd = s.DrawWindow(g, kEvWidth, kEvHeight, title, 5, 10, 8, 0);
  const auto b = SubFormDrawing::BoxOf(wnd);
  Character* chara = s.chara_.get();
  // True without a consort too. The offer test further down relies on this: it checks !teamless
  // before it reads chara->belongTeamId_, so that order must stay.
  const bool teamless = chara == nullptr || String::IsNullOrEmpty(chara->GetBelongTeamId());

  if (chara != nullptr) {
    app.DrawHuman(g, b.L + 23, b.T + 38, kEvFigureBank, app.GetBodyFrame(kEvFigureBank, s.loopCounter_), *chara, 0,
                  0, -1);
  }
  app.DrawBox(g, b.L + 50, b.T, b.R - 10, b.T + 40);
  if (chara != nullptr) {
    g.SetColor(kEvBlack);
    g.DrawText(SubForm::Consorts::PlainName(chara->name_), EvF(b.L + 60), EvF(b.T + 6), 72, 0);
    SubFormDrawing::DrawBankSebAnchor(g, app.resCom_, EvF(b.R - 50), EvF(b.T + 10), RESCOM_LEVEL, 0, kEvRightTop);
    // The level number has its own bank, which is looked up before DrawNumImage is called; without
    // it the rest of the card is still drawn.
    if (FindBank(app.resCom_, AppData::RESCOM_NUM_LEVEL)) {
      app.DrawNumImage(g, AppData::RESCOM_NUM_LEVEL, chara->level_, EvF(b.R - 20), EvF(b.T + 6), 0, kEvRightTop);
    }
    g.SetColor(teamless ? kEvGrey : kEvBlue);
    g.DrawText(SubForm::Consorts::PlainTeamName(chara->GetBelongTeamName()), EvF(b.L + 60), EvF(b.T + 22), 65, 0);
  }
  app.DrawFukidashi(g, EvF(b.L + 23), EvF(b.T + 3), AppData::FUKIDASHI_DOKIDOKI, s.loopCounter_);

  g.PushFont(10);
  {
    // Pops the font however the block is left, so that PushFont stays balanced. The block closes
    // before the friend request, which is therefore drawn with the font that was set before.
    const sys::ScopeGuard font([&g] { g.PopFont(); });
    DrawEvaluationRecord(s, g, b);
    DrawEvaluationFriends(s, g, b, teamless);
    DrawEvaluationRatings(s, g, b);
  }

  const int32_t freeMax = AppData::GetFriendFreeMax();
  // The request needs a consort with a team, value4_ still at 0, a team that CheckFriend does not
  // report, and both friend counts below the limit. When it fails, neither the button nor its
  // touch area is added.
  const bool offered = !teamless && s.value4_ == 0 && !app.CheckFriend(chara->belongTeamId_) &&
                       app.advMyFriendNum_ < freeMax && app.advConsortFriendNum_ < freeMax;
  if (offered) DrawFriendRequest(g, wnd[MyFormBase::WNDRET_BOTTOM], friends);
}

// --- the aircraft book's index ---

// The right edge of compatibility column k (air, then ground) of the index.
int32_t BookSpeckRight(const SubFormDrawing::WindowBox& b, int32_t k) {
  // Used for the icons in the header and for the marks in the rows, which keeps each mark under
  // its icon.
  return AppData::GetEvenlyDivisionArea(b.R - 42, b.R - 10, 5, k, 2)[1];
}

void DrawBookIndex(SubForm& s, Graphics& g) {
  AppData& app = AppData::GetInstance();
  const int32_t p = s.page_;
  // The page number selects the lines in qlist1_ and the type in list1_, so the two lists must run
  // in parallel. A page out of range or a null entry becomes an empty list: the window still
  // opens, with a count of 0 / 0 and no rows.
  const IntArray lines = p >= 0 && static_cast<size_t>(p) < s.qlist1_.size() && !s.qlist1_[static_cast<size_t>(p)].IsNull()
                             ? s.qlist1_[static_cast<size_t>(p)]
                             : IntArray(0);
  const int32_t n = lines.Length();
  const int32_t t = Util::EntryOf(s.list1_, p);
  const auto wnd = s.DrawWindow(g, 218, 186, SubForm::LT(u"機体図鑑 索引"), 8, 24, 21, MyFormBase::WNDFLAG_BOX, p,
                                Util::LengthOf(s.list1_));
  const auto b = SubFormDrawing::BoxOf(wnd);

  SubFormDrawing::DrawBankSeb(g, app.resCom_, EvF(b.L + 10), EvF(b.HY - 1), RESCOM_AIRPLANE_ICON, t);
  if (t >= 0 && t < static_cast<int32_t>(AirplaneData::TYPENAMES.size())) {
    g.DrawString(SubForm::LT(AirplaneData::TYPENAMES[static_cast<size_t>(t)]), EvF(b.L + 30), EvF(b.HY), 0, kEvBlue);
  }
  // Counted over the whole page and not over the visible rows, so the figure does not change while
  // scrolling.
  int32_t acquired = 0;
  for (int32_t i = 0; i < n; ++i) {
    const auto model = lines[i] == -1 ? nullptr : EvModel(lines[i]);
    if (model && model->isAcquire_) ++acquired;
  }
  String count = SubForm::LT(u"<0> / <1>種類");
  count = GameText::Replace(count, u"<0>", orvel::JInteger::ToString(acquired));
  count = GameText::Replace(count, u"<1>", orvel::JInteger::ToString(n));
  g.DrawString(count, EvF(b.R - 55), EvF(b.HY), kEvRightTop, kEvBlack);
  const auto& specks = AirplaneData::COMPATI_SPECKS;
  for (int32_t k = 0; k < static_cast<int32_t>(specks.size()); ++k) {
    const int32_t frame = specks[static_cast<size_t>(k)] == AirplaneData::SPECK_TO_AIR ? 0 : 1;
    SubFormDrawing::DrawBankSebAnchor(g, app.resCom_, EvF(BookSpeckRight(b, k) + 2), EvF(b.HY - 1),
                                      RESCOM_ICON_AA_GA, frame, kEvRightTop);
  }

  s.DrawScroll(g, wnd, n, kEvBookRows, 0, GameView::VALUE_SELECT);

  // The finger's position is kept during the loop and drawn after it, so that later rows cannot
  // cover it. It stays empty when the selected line is scrolled out of view.
  std::optional<std::array<int32_t, 2>> cursor;
  for (int32_t k = 0; k < kEvBookRows; ++k) {
    // With scrollValue_ at 4 the six rows show entries 4 to 9. The selection and the touch values
    // use this list index and not the row number, so they hold while the list scrolls.
    const int32_t i = s.scrollValue_ + k;
    if (i < 0 || i >= n) break;
    const int32_t y = b.T + 9 + 19 * k;
    const bool empty = lines[i] == -1;
    const auto model = empty ? nullptr : EvModel(lines[i]);
    // An empty line has no type icon, so its bar starts 20 further left. The width is worked out
    // from x0, which keeps the right edge at b.R - 81 in both cases, just before the special
    // effect at b.R - 79.
    const int32_t x0 = empty ? b.L + 10 : b.L + 30;
    const bool selected = i == s.select_;
    if (selected) {
      g.SetColor(AppData::COLOR_SELECT_BG);
      g.FillRect(EvF(x0 - 1), EvF(y - 1), EvF(b.R - x0 - 80), 14);
      cursor = std::array<int32_t, 2>{b.L + 4, y + 10};
    }
    // Added before the empty lines are skipped, so these can be touched and selected as well.
    GameView::AddTouch(g, GameView::ID_SLIST, x0 - 1, y - 1, b.R - x0 - 80, 14, GameView::VALUE_SELECT | i);
    if (empty) continue;
    const int32_t c = selected ? AppData::COLOR_SELECT_TEXT : kEvBlack;
    if (model && model->isAcquire_) {
      SubFormDrawing::DrawBankSeb(g, app.resCom_, EvF(b.L + 10), EvF(y - 1), RESCOM_AIRPLANE_ICON, model->type_);
      g.SetColor(c);
      g.DrawText(model->GetName(), EvF(b.L + 30), EvF(y), EvF(b.R - b.L - 112), 0);
      s.DrawSpecialEffect(g, b.R - 79, y - 1, model, 1, 1, 1, 0);
      for (int32_t k = 0; k < static_cast<int32_t>(specks.size()); ++k) {
        const int32_t frame = AirplaneData::GetCompatiFromValue(model->GetSpeck(specks[static_cast<size_t>(k)]));
        SubFormDrawing::DrawBankSebAnchor(g, app.resCom_, EvF(BookSpeckRight(b, k)), EvF(y - 1), RESCOM_COMPATI,
                                          frame, kEvRightTop);
      }
    } else {
      // An unfound model gets dashes in place of its name, and neither its type icon nor its
      // compatibility is shown, so the row gives away nothing but its place in the list.
      g.DrawString(String(u"------------"), EvF(b.L + 30), EvF(y), 0, selected ? c : kEvGrey);
    }
  }
  if (cursor && AppData::IsTopForm(&s)) {
    SubFormDrawing::DrawBankSeb(g, app.resCom_, EvF((*cursor)[0]), EvF((*cursor)[1]), AppData::RESCOM_FINGER_R, 0);
  }

  // Stays -1 for a selection outside the list as well as for an empty line; in both cases the
  // footer is left blank.
  const int32_t chosen = s.select_ >= 0 && s.select_ < n ? lines[s.select_] : -1;
  if (chosen == -1) return;
  const auto model = EvModel(chosen);
  if (model && model->isAcquire_) {
    g.DrawString(SubForm::LT(u"タッチで詳細を確認します"), 120, EvF(b.FY), kEvCentreTop, kEvBlack);
  } else {
    g.DrawString(SubForm::LT(u"この機体は未発見です"), 120, EvF(b.FY), kEvCentreTop, kEvBlue);
  }
}

// --- the card overwrite ---

void DrawCardOverwrite(SubForm& s, Graphics& g) {
  AppData& app = AppData::GetInstance();
  const auto wnd = s.DrawWindow(g, 212, 144, SubForm::LT(u"カードの上書き"), 8, 24, 21, 0);
  const auto b = SubFormDrawing::BoxOf(wnd);
  g.DrawString(SubForm::LT(u"どのカードへ上書きしますか？"), 120, EvF(b.HY), kEvCentreTop, kEvBlue);
  // The offered faces are drawn with the source card's value as well, so they differ from it in
  // type alone. 1 stands in when there is no source card.
  const int32_t value = s.card_ ? s.card_->value_ : 1;

  app.DrawBox(g, b.L, b.T + 8, b.L + 45, b.T + 70);
  if (s.card_) Card::DrawCard(g, b.L + 6, b.T + 14, s.card_->type_, value);
  // The arrow moves one pixel every four counts and starts over after three steps: counts 0 to 3
  // draw it at b.L + 47, 4 to 7 at + 48, 8 to 11 at + 49, and 12 is back at + 47.
  SubFormDrawing::DrawBankSeb(g, app.resCom_, EvF(b.L + 47 + sys::Mod(s.loopCounter_ / 4, 3)), EvF(b.T + 37),
                              RESCOM_SCROLL_ARROW, 1);

  app.DrawBox(g, b.L + 59, b.T + 8, b.R, b.T + 70);
  for (int32_t i = 0; i < Util::LengthOf(s.list1_); ++i) {
    const bool selected = i == s.select_;
    const int32_t x = b.L + 66 + 37 * i;
    // The selected card is raised by 4. The finger and the touch area are placed from the same y,
    // so they move up with it.
    const int32_t y = selected ? b.T + 10 : b.T + 14;
    Card::DrawCard(g, x + 1, y, s.list1_[i], value);
    if (selected) {
      if (orvel::Seb* finger = FindBank(app.resCom_, RESCOM_FINGER_D)) {
        // The frame count is raised to at least 1 so that the modulus is never 0.
        app.resCom_->DrawSeb(g, EvF(x + 18), EvF(y + 4), RESCOM_FINGER_D,
                             sys::Mod(s.loopCounter_, std::max(finger->GetMaxFrame(), 1)));
      }
    }
    // 35 wide at a step of 37, which leaves a gap of 2 between neighbouring cards so that their
    // touch areas do not overlap.
    GameView::AddTouch(g, GameView::ID_DLGSEL, x, y - 1, 35, 52, GameView::VALUE_SELECT | i,
                       TouchOption::Create(TouchOption::FLAG_MARKER));
  }
  g.DrawString(SubForm::LT(u"タッチで実行します"), 120, EvF(b.FY), kEvCentreTop, kEvBlue);
}

}  // namespace

void SubFormDrawing::drawEvaluationScreen(Graphics& g) {
  SubForm& s = self();
  switch (s.type_) {
    case SubForm::TYPE_CONSORT_RESULT: {
      // The friend pictures come through a callback that may not be set; DrawEvaluation then
      // receives a null pack, which it uses for the request button alone.
      const auto& pictures = SubForm::onlineScreens().friendPictures;
      DrawEvaluation(s, g, pictures ? pictures() : nullptr);
      break;
    }
    case SubForm::TYPE_AIRPLANE_BOOKLIST: DrawBookIndex(s, g); break;
    case SubForm::TYPE_CARD_REPAINT: DrawCardOverwrite(s, g); break;
    default: break;
  }
}

}  // namespace game
