// The drawing of the contact with another player's team on the field map
// (167): the view of the meeting in its frame, the other team's members by
// team with their ranks, the actions, and the host's verdict on how the
// two sides' strengths compare.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/graphics/TextLayout.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/OtherTeam.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/data/Character.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormConsort.h"
#include "game/model/Fighter.h"

namespace game {

namespace {

using orvel::Graphics;

// Draws one contact window from top to bottom: drawContact takes its layout from DrawWindow, then
// draws the framed view, the other team's column, the action rows with their touch areas, and a
// spoken verdict. The other team comes from app.challengeContact_ and the own side from the
// field's myGroup_, and either may be absent. TeamStrength reduces each side's ranks to one
// number, and the verdict compares the two numbers. The small helpers draw single lines of the
// column, and the caller alone moves y on between them.
float CtF(int32_t v) { return static_cast<float>(v); }

constexpr int32_t kCtLeftTop = Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP;
constexpr int32_t kCtLeftMiddle = Graphics::ANCHOR_LEFT | Graphics::ANCHOR_MIDDLE;
constexpr int32_t RESCOM_LEVEL = 10;
constexpr int32_t RESCOM_NUM32 = 83;
constexpr int32_t RESCOM_FACILITY_BG = 188;
constexpr int32_t RESGAME_GUILD_RANK = 10;
// The frame of the view: corners, then left, right, top and bottom edges.
constexpr int32_t kCtCornerFrames[4] = {1, 2, 3, 4};
constexpr int32_t kCtEdgeLeft = 5, kCtEdgeRight = 6, kCtEdgeTop = 7, kCtEdgeBottom = 8;
// The team box's width and the view's height inside its frame.
constexpr int32_t kCtTeamBox = 97;
// With the 3-pixel edges this fixes the other offsets: the bottom edge starts at 3 + 84 = 87 and
// the frame ends at 90, which is also the team box's height.
constexpr int32_t kCtViewH = 84;
constexpr int32_t kCtActionStep = 20;
constexpr float kCtSmall = 0.67F;

// The rank line before a team's members: its name, the rank badge and
// the team's rank.
void RankLine(Graphics& g, const OtherTeam& team, int32_t nameIndex, int32_t R, int32_t y) {
  AppData& app = AppData::GetInstance();
  const auto& names = team.teamName_;
  // An index of -1 is allowed and leaves out only the name; the badge and the rank below are still
  // drawn.
  if (!names.IsNull() && nameIndex >= 0 && nameIndex < names.Length()) {
    g.SetColor(60, 100, 200);
    g.DrawText(SubForm::Consorts::PlainTeamName(names[nameIndex]), CtF(R - kCtTeamBox), CtF(y + 1), 60,
               Graphics::ANCHOR_CENTER);
  }
  g.PushMatrix(orvel::Matrix::Scale(kCtSmall, kCtSmall, 0, 0));
  SubFormDrawing::DrawBankSeb(g, app.resGame_, CtF(R - 30), CtF(y + 3), RESGAME_GUILD_RANK, 0);
  app.DrawNumImage(g, RESCOM_NUM32, team.teamRank_, CtF(R - 5), CtF(y + 2), 0, Graphics::ANCHOR_RIGHT);
  g.PopMatrix();
}

void MemberRow(Graphics& g, const std::shared_ptr<Character>& member, int32_t R, int32_t y) {
  AppData& app = AppData::GetInstance();
  // An empty slot gets a grey dashed line, so the row keeps its place while the caller steps y on
  // as usual.
  if (!member) {
    g.SetColor(128, 128, 128);
    g.DrawString(String(u"--------"), CtF(R - 79), CtF(y + 1), kCtLeftTop);
    return;
  }
  g.PushMatrix(orvel::Matrix::Scale(kCtSmall, kCtSmall, 0, 0));
  app.DrawHuman(g, R - 87, y + 10, 1, 2, *member, 0, 0, -1);
  SubFormDrawing::DrawBankSeb(g, app.resCom_, CtF(R - 31), CtF(y + 4), RESCOM_LEVEL, 0);
  app.DrawNumImage(g, AppData::RESCOM_NUM_LEVEL, member->level_, CtF(R - 8), CtF(y + 1), 0, Graphics::ANCHOR_RIGHT);
  g.PopMatrix();
  orvel::TextLayout::Draw(g, SubForm::Consorts::PlainName(member->name_), CtF(R - 79), CtF(y + 2), 48, 8,
                          Graphics::GetColorOfRGB(30, 30, 30), 0, kCtLeftMiddle, false);
}

}  // namespace

// Adds the ranks from strongest to weakest with halving weights, so extra weak members count for
// little. Ranks 10, 20 and 30 give 30*100/100 + 20*50/100 + 10*25/100 = 30 + 10 + 2 = 42, each
// term being truncated on its own. The weights run 100, 50, 25, 12, 6, 3, 1, 0, so an eighth
// member adds nothing. An empty list gives 0. The list is taken by value because it is sorted
// here.
int32_t SubFormDrawing::TeamStrength(std::vector<int32_t> ranks) {
  std::stable_sort(ranks.begin(), ranks.end(), [](int32_t a, int32_t b) { return a > b; });
  int64_t sum = 0;
  int64_t weight = 100;
  for (const int32_t rank : ranks) {
    sum += weight * rank / 100;
    weight /= 2;
  }
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

void SubFormDrawing::drawContact(Graphics& g) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const auto wnd = s.DrawWindow(g, 198, 209, GameText::LT(u"他のチームと接触しました"), 8, 8, 21, 0);
  const WindowBox b = BoxOf(wnd);
  const int32_t L = b.L, T = b.T, R = b.R, B = b.B;
  // The view spans L to R - 100, and its two 3-pixel edges come off: L + 3 plus inner lands on R -
  // 103, where the right edge starts.
  const int32_t inner = R - L - 106;
  // The view's frame.
  DrawBankSeb(g, app.resCom_, CtF(L), CtF(T), RESCOM_FACILITY_BG, kCtCornerFrames[0]);
  DrawBankSeb(g, app.resCom_, CtF(R - 103), CtF(T), RESCOM_FACILITY_BG, kCtCornerFrames[1]);
  DrawBankSeb(g, app.resCom_, CtF(L), CtF(T + 87), RESCOM_FACILITY_BG, kCtCornerFrames[2]);
  DrawBankSeb(g, app.resCom_, CtF(R - 103), CtF(T + 87), RESCOM_FACILITY_BG, kCtCornerFrames[3]);
  // DrawSebRepeat takes the pack by reference, so the pointer has to be checked before it is
  // dereferenced.
  if (app.resCom_) {
    orvel::ResourceManager& com = *app.resCom_;
    app.DrawSebRepeat(g, com, L, T + 3, RESCOM_FACILITY_BG, kCtEdgeLeft, 3, kCtViewH);
    app.DrawSebRepeat(g, com, R - 103, T + 3, RESCOM_FACILITY_BG, kCtEdgeRight, 3, kCtViewH);
    app.DrawSebRepeat(g, com, L + 3, T, RESCOM_FACILITY_BG, kCtEdgeTop, inner, 3);
    app.DrawSebRepeat(g, com, L + 3, T + 87, RESCOM_FACILITY_BG, kCtEdgeBottom, inner, 3);
  }
  // The other team.
  app.DrawBox(g, R - kCtTeamBox, T, R, T + 90);
  const auto& team = app.challengeContact_;
  if (team && !team->members_.IsNull()) {
    int32_t y = T + 7;
    g.PushFont(10);
    // The second rank line gets a name only when the team carries two of them; otherwise it is
    // passed -1 and shows just the rank.
    const bool two = !team->teamName_.IsNull() && team->teamName_.Length() >= 2;
    for (int32_t k = 0; k < team->members_.Length(); ++k) {
      // Members are grouped in pairs, with a rank line before the first and the third. Four
      // members fill the box closely: rank lines at T + 7 and T + 48, rows at T + 20, 34, 61 and
      // 75, ending at T + 89 of 90.
      if (k == 0 || k == 2) {
        RankLine(g, *team, k == 0 ? 0 : (two ? 1 : -1), R, y);
        y += 13;
      }
      g.PushFont(8);
      MemberRow(g, team->members_[k], R, y);
      g.PopFont();
      y += 14;
    }
    g.PopFont();
  }
  s.DrawViewport(g, L + 3, T + 3, inner, kCtViewH, true);
  app.DrawFukidashi(g, CtF(L + 3 + inner / 2), CtF(T + 30), AppData::FUKIDASHI_HELLO, s.loopCounter_);
  // The actions.
  app.DrawBox(g, L, T + 93, R, B);
  const int32_t actions = s.list1_.IsNull() ? 0 : s.list1_.Length();
  for (int32_t k = 0; k < actions; ++k) {
    const int32_t y = T + 102 + kCtActionStep * k;
    const int32_t action = s.list1_[k];
    const bool selected = k == s.select_;
    if (selected) {
      g.SetColor(AppData::COLOR_SELECT_BG);
      g.FillRect(CtF(L + 9), CtF(y), CtF(R - L - 18), 14);
    }
    g.SetColor(selected ? AppData::COLOR_SELECT_TEXT : AppData::COLOR_FONT_BLACK);
    // An action outside the text table gets no label, but its row still keeps the highlight and
    // the touch area.
    if (action >= 0 && action < static_cast<int32_t>(std::size(SubForm::CAMPMENUTEXT))) {
      g.DrawString(GameText::LT(SubForm::CAMPMENUTEXT[action]), CtF(L + 10), CtF(y + 1), kCtLeftTop);
    }
    // The touch covers the same rectangle as the highlight and carries the row's index in list1_,
    // not the action stored there.
    GameView::AddTouch(g, GameView::ID_DLGSEL, L + 9, y, R - L - 18, 14, GameView::VALUE_SELECT | k);
    if (selected) DrawBankSeb(g, app.resCom_, CtF(L + 2), CtF(y + 7), AppData::RESCOM_FINGER_R, 0);
  }
  // The verdict.
  std::vector<int32_t> mine, theirs;
  if (app.field_ && app.field_->myGroup_) {
    for (const auto& unit : app.field_->myGroup_->units_) {
      if (!unit || !unit->IsExistField() || !unit->fighter_ || !unit->fighter_->pilot_) continue;
      mine.push_back(unit->fighter_->pilot_->teamRank_);
    }
  }
  // Members have no rank of their own here: each one present counts with the whole team's rank,
  // and empty slots are left out.
  if (team && !team->members_.IsNull()) {
    for (int32_t k = 0; k < team->members_.Length(); ++k) {
      if (team->members_[k]) theirs.push_back(team->teamRank_);
    }
  }
  // The own side gets a tenth on top: a strength of 40 counts as 44, which is an even match
  // against 43 but not against 45. With both lists empty, 0 > 0 is false and the team is called
  // strong.
  const bool even = TeamStrength(std::move(mine)) * 1.1 > TeamStrength(std::move(theirs));
  if (!app.characters_.IsNull() && app.characters_.Length() > 0 && app.characters_[0]) {
    app.DrawResident(g, L + 8, b.FY + 16, 1, 1, *app.characters_[0]);
  }
  app.DrawSideFukidashi(g, L + 20, b.FY - 3, R - L - 20);
  g.SetColor(30, 30, 30);
  g.DrawString2(GameText::LT(even ? u"良い勝負が出来そうです" : u"強そうなチームですね"), CtF(L + 28), CtF(b.FY));
}

}  // namespace game
