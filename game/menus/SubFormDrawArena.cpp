// The drawing of the arena's screens: the opponent on its stage and the
// answer to a challenge (TYPE_ARENA, TYPE_ARENA_REVANGE), the battle
// records and the ranking (TYPE_ARENA_LOG) and the rules (TYPE_ARENA_EXPLAIN).
// Team names come from the online service and are drawn as plain text.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/math/Graph.h"
#include "framework/graphics/Matrix.h"
#include "framework/service/OrvelBase.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/core/MyConfig.h"
#include "game/core/ResourceBanks.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/menus/SubFormArena.h"
#include "game/menus/SubFormConsort.h"
#include "game/model/Airplane.h"
#include "game/model/ArenaLog.h"
#include "game/model/ArenaTeam.h"
#include "game/model/Fighter.h"

namespace game {

namespace {

using orvel::Graphics;

float ArF(int32_t v) { return static_cast<float>(v); }
int32_t ArRgb(int32_t r, int32_t g, int32_t b) { return Graphics::GetColorOfRGB(r, g, b); }

// Anchors combine as bit flags, one for the horizontal and one for the vertical. Where no vertical
// flag is given, as with the plain ANCHOR_CENTER and ANCHOR_RIGHT calls below, just the horizontal
// side is set.
constexpr int32_t kArCentreMiddle = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE;
constexpr int32_t kArTopLeft = Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP;

// Common banks and image fonts.
constexpr int32_t kArNum18 = 35;
constexpr int32_t kArFieldBar = 141;
constexpr int32_t kArStaminaFont = 164;
constexpr int32_t kArStaminaShortFont = 165;
constexpr int32_t kArTeamRank = 183;
constexpr int32_t kArNumLevel = 88;
constexpr int32_t kArRulesTitle = 222;
constexpr int32_t kArScore = 223;
constexpr int32_t kArScoreFont = 224;
constexpr int32_t kArRankFont = 83;
// The game pack's guild rank mark and the guide with its arrow; the
// lobby pack's button.
constexpr int32_t kArGuildRank = 10;
constexpr int32_t kArGuide = 41;
constexpr int32_t kArLobbyButton = 3;
// The rules picture's frame.
constexpr int32_t kArRulesPicture = 11;
// The stage's height and the shutter's slide.
constexpr int32_t kArStageH = 135;
// The shutter's travel is eased over this many counts of frame_, so frame_ has to restart at 0 for
// the opening to be seen again.
constexpr int32_t kArShutterFrames = 6;
constexpr int32_t kArShutterEdging = 80;
// The visible rows of the ranking and of the records.
constexpr int32_t kArRankRows = 7;
// Both lists fill nearly the same height: 7 rows of 22 make 154 points, 4 records of 38 make 152.
// A change to a row count or a step has to keep the product within the box.
constexpr int32_t kArRankStep = 22;
constexpr int32_t kArLogRows = 4;
constexpr int32_t kArLogStep = 38;

String ArLT(const char16_t* text) { return GameText::LT(String(text)); }

// A bank of the set at its current frame, left out when the set lacks it.
void ArSeb(Graphics& g, const std::shared_ptr<orvel::ResourceManager>& set, int32_t x, int32_t y, int32_t bank) {
  // The bank is looked up before the set is dereferenced, so a set that lacks it leaves a gap in
  // the picture and the rest is still drawn.
  if (FindBank(set, bank)) set->DrawSeb(g, ArF(x), ArF(y), bank);
}

// The player's own friend id on the service (-1 without one).
int32_t OwnFriendId() { return orvel::OrvelBase::GetInstance().GetFriendIdInt(); }

// "<0>/<1> <2>:<3>" (or with the year first) of a time, month, day and
// minute zero-padded, the hour right-aligned in two characters.
String ArDate(const IntArray& c, bool withYear) {
  // Index 3 of the calendar array is skipped; year, month, day, hour and minute sit at 0, 1, 2, 4
  // and 5. March 7, 9:05 gives "03/07  9:05", with the hour padded by a blank so that the width
  // stays steady. The array is read without a check, so it must hold at least six entries.
  const String month = GameText::Format(c[1], 2, u'0');
  const String day = GameText::Format(c[2], 2, u'0');
  const String hour = GameText::Format(c[4], 2);
  const String minute = GameText::Format(c[5], 2, u'0');
  if (!withYear) return month + String(u"/") + day + String(u" ") + hour + String(u":") + minute;
  return orvel::JInteger::ToString(c[0]) + String(u"/") + month + String(u"/") + day + String(u" ") + hour + String(u":") +
         minute;
}

// The bubble over a person: its text twice, a light copy under a blue one.
void ArBubble(Graphics& g, AppData& app, int32_t x, int32_t y, const String& text) {
  g.BeginLocalCoordination(x, y);
  // The guard closes the local coordination on leaving the function, which keeps Begin and End
  // paired.
  const sys::ScopeGuard local([&g] { g.EndLocalCoordination(); });
  // The window hangs 32 points above the given foot point. With y = 200 it is anchored at 168, the
  // light text goes to 153 and the blue one to 152, so the light copy shows as an edge one point
  // below. Swapping the two DrawString calls would put the light copy on top.
  const int32_t by = y - 32;
  app.DrawFukidashiWindow(g, ArF(x), ArF(by), g.StringWidth(text), true);
  g.DrawString(text, ArF(x), ArF(by - 15), Graphics::ANCHOR_CENTER, ArRgb(208, 214, 192));
  g.DrawString(text, ArF(x), ArF(by - 16), Graphics::ANCHOR_CENTER, ArRgb(55, 75, 255));
}

// Frame `frame`, line 0 of the bank stretched over (x, y, w, h); nothing
// when the set lacks the bank or the frame.
void ArStretched(Graphics& g, const std::shared_ptr<orvel::ResourceManager>& set, int32_t bank, int32_t frame,
                 int32_t x, int32_t y, int32_t w, int32_t h) {
  orvel::Seb* seb = FindBank(set, bank);
  if (!seb) return;
  const IntArray sp = seb->GetSprite(frame, 0);
  // A sprite row shorter than SP_END would be read past its end by the SP_ indices below, so it
  // counts as no sprite.
  if (sp.IsNull() || sp.Length() < orvel::Seb::SP_END) return;
  const int32_t tex = sp[orvel::Seb::SP_TEX_ID];
  // The texture id comes from the sprite's data and is checked against the set's image table,
  // including an empty entry, before it is used as an index.
  if (tex < 0 || set->img.IsNull() || tex >= set->img.Length() || !set->img[tex]) return;
  g.DrawScaledImage(set->img[tex], ArF(x), ArF(y), ArF(w), ArF(h), sp[orvel::Seb::SP_U], sp[orvel::Seb::SP_V],
                    sp[orvel::Seb::SP_W], sp[orvel::Seb::SP_H]);
}

// {width, height} of frame `frame`, line 0 of the bank; zeros without it.
std::array<int32_t, 2> ArSpriteSize(const std::shared_ptr<orvel::ResourceManager>& set, int32_t bank, int32_t frame) {
  orvel::Seb* seb = FindBank(set, bank);
  if (!seb) return {0, 0};
  const IntArray sp = seb->GetSprite(frame, 0);
  if (sp.IsNull() || sp.Length() < orvel::Seb::SP_END) return {0, 0};
  // These are the sprite's own sizes, before scaling. drawRules takes a width of 0 as the sign
  // that there is no picture and must not divide by it.
  return {sp[orvel::Seb::SP_W], sp[orvel::Seb::SP_H]};
}

}  // namespace

void SubForm::Arena::draw(Graphics& g) {
  // The two opponent types share one drawing; drawOpponents tells a challenge apart by arenaLog_,
  // not by type_. A type outside these four draws nothing.
  switch (s.type_) {
    case TYPE_ARENA:
    case TYPE_ARENA_REVANGE: drawOpponents(g); break;
    case TYPE_ARENA_LOG: drawLog(g); break;
    case TYPE_ARENA_EXPLAIN: drawRules(g); break;
    default: break;
  }
}

// Null stands both for a page outside the list and for an empty entry in it. drawOpponents shows
// the two alike, as no opponent found, while a team whose exist_ is false gets a message of its
// own.
std::shared_ptr<ArenaTeam> SubForm::Arena::shownTeam() const {
  if (s.page_ < 0 || static_cast<size_t>(s.page_) >= s.arenaTeams_.size()) return nullptr;
  return s.arenaTeams_[static_cast<size_t>(s.page_)];
}

// Full size applies in just one case: mode 1 with no team or one whose data did not read, when a
// single resident stands on the stage. Otherwise, and in mode 0 too, the scale is a half.
float SubForm::Arena::StageScale(int32_t mode, const ArenaTeam* team) {
  return mode == 1 && (!team || !team->exist_) ? 1.0f : 0.5f;
}

// Gives the foot point of member n. Odd members stand 40 points higher, behind the even ones. With
// top = 50 a pair stands at (127, 165) and (113, 125), and a lone member at (127, 145). From three
// members on, the aircraft's rectangle r decides x.
std::array<int32_t, 2> SubForm::Arena::MemberPlace(int32_t n, int32_t count, int32_t stageX, int32_t stageW,
                                                   int32_t top, const std::array<int32_t, 4>& r) {
  int32_t y = top + 115 - (n % 2 == 1 ? 40 : 0);
  int32_t x = 0;
  if (count < 3) {
    x = n % 2 == 0 ? 127 : 113;
    if (count == 1) y -= 20;
  } else {
    // Members 0 and 1 share the first half of the stage, 2 and 3 the second. The odd one is set by
    // its left edge, so x + r[0] lands 5 past the column's start; the even one by its right edge,
    // so x + r[0] + r[2] lands 10 past the column's end. The second pair is raised 3 points.
    const auto area = AppData::GetEvenlyDivisionArea(stageX, stageX + stageW - 15, 0, n / 2, 2);
    x = n % 2 == 1 ? area[0] - r[0] + 5 : area[1] - r[0] - r[2] + 10;
    if (n >= 2) y -= 3;
  }
  return {x, y};
}

void SubForm::Arena::drawOpponents(Graphics& g) {
  AppData& app = AppData::GetInstance();
  const auto wnd = s.DrawWindow(g, 228, 226, ArLT(u"闘技場"), 4, 24, 21, WNDFLAG_BOX);
  const auto b = BoxOf(wnd);
  g.DrawString(s.arenaLog_ ? ArLT(u"対戦を申し込まれました") : ArLT(u"対戦相手を選びましょう!!"), 120, ArF(b.HY),
               Graphics::ANCHOR_CENTER, ArRgb(60, 100, 200));

  const auto team = shownTeam();
  // Two flags give the states used below: not shown (the shutter is closed), shown and usable, and
  // shown but not usable, which covers both a null team and one without exist_. Test usable before
  // dereferencing team.
  const bool shown = s.mode_ == 1;
  const bool usable = team && team->exist_;
  // The stage is centred on x = 120 and its frame lies one point outside it on each side. For b.W
  // = 211 the stage is 200 wide from x = 20, and the frame 202 wide from x = 19.
  const int32_t S = b.W - 11;
  const int32_t X = 120 - S / 2;
  const int32_t Y = b.T + 5;
  g.SetColor(68, 19, 21);
  g.DrawRect2(ArF(119 - S / 2), ArF(b.T + 4), ArF(b.W - 9), 137);
  {
    // The clip hides the part of the shutter that has slid above the stage. The guards unwind in
    // reverse order, so the render batch ends while the clip still holds.
    g.PushClip(ArF(X), ArF(Y), ArF(S), ArF(kArStageH));
    const sys::ScopeGuard clip([&g] { g.PopClip(); });
    g.BeginGLRender(true);
    const sys::ScopeGuard batch([&g] { g.EndGLRender(false); });
    const float scale = StageScale(s.mode_, team.get());
    s._drawHanger(g, X, Y, S, kArStageH, b.T + 65, scale, 0);
    if (shown && usable) drawMembers(g, *team, X, S, b.T, scale);
    if (shown && !usable) {
      // In this branch StageScale has returned 1.0, so the resident and the bubble keep their full
      // size.
      g.PushMatrix(orvel::Matrix::Scale(scale, scale, 0, 0));
      const sys::ScopeGuard pop([&g] { g.PopMatrix(); });
      if (!app.characters_.IsNull() && app.characters_.Length() > 0 && app.characters_[0]) {
        app.DrawResident(g, 120, b.T + 115, 2, app.GetResidentBodyFrame(2, s.loopCounter_), *app.characters_[0]);
      }
      // The bubble tells the two failures apart: a team that is there but unusable has faulty
      // data, a null one means that nobody was found.
      ArBubble(g, app, 120, b.T + 115,
               team ? ArLT(u"相手のデータに問題があります…") : ArLT(u"相手が見つかりませんでした…"));
    }
    if (shown && team) drawTeamBands(g, *team, X, S, b.T);
    // Until the team is shown e stays 0 and the shutter covers the stage. Then it eases towards
    // the full 135, where the shutter's foot reaches the stage's top and the clip removes it. It
    // is drawn after the members and bands because it has to cover them.
    const int32_t e = shown ? orvel::Graph::Easing(0, kArStageH, kArShutterFrames, s.frame_, kArShutterEdging) : 0;
    ArStretched(g, app.resHangar_, RESHANGAR_LABO_SHUTTER, 1, X, Y - e, S, kArStageH);
    // The connecting mark comes last in the batch so that it lies over the closed shutter.
    if (s.th_) app.DrawConnecting(g, 120, b.T + 72);
  }
  // The stage itself reacts to a touch or the user key when there is a usable team. The area
  // reaches a point beyond the drawn frame on the left and at the top.
  if (usable) {
    auto opt = orvel::TouchOption::Create(orvel::TouchOption::FLAG_TOUCH_RECT);
    opt->Keys(orvel::Canvas::KEY_USER1);
    GameView::AddTouch(g, GameView::ID_DLGCMD, 118 - S / 2, b.T + 3, b.W - 8, 138, GameView::VALUE_SELECT2, opt);
  }

  const int32_t fy = b.B - 18;
  g.DrawString(ArLT(u"ｽﾀﾐﾅ消費"), ArF(b.L + 10), ArF(fy), kArTopLeft, ArRgb(60, 100, 200));
  // A received challenge shows dashes in place of a stamina cost. With no usable team to work the
  // cost out from, the place stays empty.
  if (shown && s.arenaLog_) {
    g.DrawString(String(u"--"), 100, ArF(fy), Graphics::ANCHOR_RIGHT, ArRgb(30, 30, 30));
  } else if (shown && usable) {
    const int32_t cost = AppData::GetArenaCost(*team);
    // Having exactly the cost is enough: a cost of 10 with 10 points left uses the normal digits,
    // with 9 left the other font.
    const bool short_ = app.save_->ints[AppData::SAVEI_STAMINA] < cost;
    app.DrawNumImage(g, short_ ? kArStaminaShortFont : kArStaminaFont, cost, 100, ArF(b.B - 17), 0,
                     Graphics::ANCHOR_RIGHT);
  }
  g.DrawString(ArLT(u"勝利報酬"), 115, ArF(fy), kArTopLeft, ArRgb(60, 100, 200));
  if (shown && usable) {
    g.DrawString(GameText::YEN(app.GetArenaBonus(*team)), ArF(b.R - 10), ArF(fy), Graphics::ANCHOR_RIGHT,
                 ArRgb(30, 30, 30));
  }
  // While the shutter is closed there are no commands and no touch areas for them, so nothing can
  // be chosen before the team is on view.
  if (!shown) return;

  // A challenge has one answer, so this branch registers the plain VALUE_SELECT, which is the same
  // as index 0 in the loop below, and leaves.
  if (s.arenaLog_) {
    const auto r = s.DrawCommand(g, ArLT(u"受けて立つ"), 120, b.FY, Graphics::ANCHOR_CENTER, s.select_ == 0, 10,
                                 s.select_ == 0, AppData::COLOR_FONT_BLACK);
    GameView::AddTouch(g, GameView::ID_DLGCMD, r[0], r[1], r[2], r[3], GameView::VALUE_SELECT, nullptr);
    return;
  }
  for (int32_t i = 0; i < 2; ++i) {
    const auto area = AppData::GetEvenlyDivisionArea(b.L, b.R, 0, i, 2);
    // Grey is a matter of colour alone; the touch area of the first command is registered either
    // way. The second command stays black, since looking for another team needs no usable one.
    const bool grey = i == 0 && !usable;
    const auto r = s.DrawCommand(g, i == 0 ? ArLT(u"このチームと戦う") : ArLT(u"他を探す"), area[2], b.FY,
                                 Graphics::ANCHOR_CENTER, s.select_ == i, 5, s.select_ == i,
                                 grey ? ArRgb(128, 128, 128) : AppData::COLOR_FONT_BLACK);
    // The command's index travels in the low bits of the value, so the indices must not reach into
    // the bits of VALUE_SELECT.
    GameView::AddTouch(g, GameView::ID_DLGCMD, r[0], r[1], r[2], r[3], GameView::VALUE_SELECT | i, nullptr);
  }
}

void SubForm::Arena::drawMembers(Graphics& g, const ArenaTeam& team, int32_t X, int32_t S, int32_t T, float scale) {
  AppData& app = AppData::GetInstance();
  const auto count = static_cast<int32_t>(team.pilots_.size());
  // Members are drawn from the last to the first, so that the first one ends up in front and the
  // bubble, which only that one gets, is covered by nobody.
  for (int32_t n = count - 1; n >= 0; --n) {
    const auto& member = team.pilots_[static_cast<size_t>(n)];
    if (!member) continue;
    // Without an aircraft the rectangle stays all zeros, and MemberPlace then sets the pilot
    // directly by the column's edges.
    std::array<int32_t, 4> r{};
    if (member->plane_) {
      const auto pattern = member->plane_->GetShapePattern(0);
      r = Fighter::GetRenderRect(pattern.get(), 2, 0.75f, 0, true);
    }
    const auto [x, y] = MemberPlace(n, count, X, S, T, r);
    if (member->plane_) app.DrawAirplane(g, x, y, 0, 2, member->plane_, 0, nullptr, 3, 75, 1, 1, true);
    // The pilot stands 10 points in from the aircraft's left edge and 8 points below its foot
    // point.
    int32_t px = x + r[0] + 10;
    int32_t py = y + 8;
    // The scaling starts after the aircraft is drawn, so it affects the pilot and the bubble
    // alone. The guard pops it at the end of each round, also when the continue below leaves
    // early.
    g.PushMatrix(orvel::Matrix::Scale(scale, scale, 0, 0));
    const sys::ScopeGuard pop([&g] { g.PopMatrix(); });
    app.DrawHuman(g, px, py, 3, app.GetBodyFrame(3, s.loopCounter_), *member, 0, 0, -1);
    if (n != 0) continue;
    // The line spoken follows the arena rate: 0 gives the modest one, 2 the confident laugh, and
    // other values the plain challenge.
    const int32_t rate = app.GetArenaRate(team);
    ArBubble(g, app, px, py, rate == 0 ? ArLT(u"お手柔らかに") : rate == 2 ? ArLT(u"ふふふ…") : ArLT(u"勝負だ!!"));
  }
}

void SubForm::Arena::drawTeamBands(Graphics& g, const ArenaTeam& team, int32_t X, int32_t S, int32_t T) {
  AppData& app = AppData::GetInstance();
  g.SetColor(0, 0, 0, 64);
  // The top band covers the first 15 points of the stage, from the same T + 5 at which the stage
  // starts. It is drawn first, as the mark, level, face and name lie on it.
  g.FillRect(ArF(X), ArF(T + 5), ArF(S), 15);
  ArSeb(g, app.resCom_, 122 - S / 2, T + 9, kArTeamRank);
  app.DrawNumImage(g, kArNumLevel, team.teamRank_, ArF(143 - S / 2), ArF(T + 7), 0, 0);
  if (!team.pilots_.empty() && team.pilots_.front()) {
    app.DrawHuman(g, 187 - S / 2, T + 19, 1, 0, *team.pilots_.front(), 0, 0, -1);
  }
  // White over a black shadow; the band's fill leaves a translucent black set.
  g.SetColor(255, 255, 255);
  Util::DrawTextShadow(g, Consorts::PlainTeamName(team.teamName_), 197 - S / 2, T + 6, 60,
                       Graphics::GetColorOfRGB(0, 0, 0));
  // The points rows and the mark share one font size, pushed only for a
  // team whose data read.
  bool fontPushed = false;
  // The guard is set up before the font is pushed and looks at the flag when it runs, so a team
  // without exist_ pops nothing. It runs at the function's end, after the flush, and the small
  // font therefore holds for the debug mark too.
  const sys::ScopeGuard font([&g, &fontPushed] {
    if (fontPushed) g.PopFont();
  });
  if (team.exist_) {
    ArSeb(g, app.resCom_, X + S - 44, T + 6, kArScore);
    app.DrawNumImage(g, kArScoreFont, team.score_, ArF(X + S - 2), ArF(T + 8), 0, Graphics::ANCHOR_RIGHT);
    g.PushFont(10);
    fontPushed = true;
    g.SetColor(0, 0, 0, 64);
    g.FillRect(ArF(X), ArF(T + 125), ArF(S), 15);
    ArSeb(g, app.resCom_, 122 - S / 2, T + 126, kArScore);
    const int32_t count = app.save_->ints[AppData::SAVEI_ARENA_COUNT];
    const int32_t members = static_cast<int32_t>(team.pilots_.size());
    for (int32_t i = 0; i < 2; ++i) {
      // The lower band is split in two, win on the left and defeat on the right. Each label ends
      // at area[2] and its number starts 4 points after it.
      const auto area = AppData::GetEvenlyDivisionArea(150 - S / 2, X + S - 22, 0, i, 2);
      const bool win = i == 0;
      g.DrawString(win ? ArLT(u"勝利") : ArLT(u"敗北"), ArF(area[2]), ArF(T + 128), Graphics::ANCHOR_RIGHT,
                   win ? ArRgb(0, 64, 255) : ArRgb(255, 0, 64));
      // Both outcomes are worked out ahead of the battle from the player's score and battle count
      // and the opponent's score and team size, so the player sees what is at stake.
      const int32_t v = AppData::GetArenaResultScore(app.GetArenaScore(), count, team.score_, members, win);
      // The number is drawn without its sign, and the font is picked by the outcome, not by v.
      // Widening to 64 bits before abs keeps the lowest 32-bit value from overflowing.
      app.DrawNumImage(g, win ? kArNum18 : RESCOM_NUM19, String(u";"), std::abs(static_cast<int64_t>(v)), String(u""),
                       ArF(area[2] + 4), ArF(T + 128), 0, 0);
    }
  }
  // With DEBUG set, the mark shows that the opponent drawn carries the player's own friend id.
  if (orvel::Config::DEBUG && team.friendId_ == OwnFriendId()) {
    g.SetColor(255, 255, 255);
    g.DrawStringBold(String(u"【DEBUG】"), ArF(122 - S / 2), ArF(T + 21), ArRgb(255, 0, 0));
  }
  // The bands are flushed here, inside the caller's batch, before the shutter is drawn over them.
  g.FlushGLRender(false);
}

void SubForm::Arena::drawLog(Graphics& g) {
  AppData& app = AppData::GetInstance();
  const auto wnd = s.DrawWindow(g, 218, 223, ArLT(u"闘技場の情報"), 8, 24, 21, WNDFLAG_BOX);
  const auto b = BoxOf(wnd);
  const int32_t half = b.W / 2;
  // The thread's state is read once, so that both tabs and the arrows of this frame go by the same
  // answer even if the thread ends meanwhile.
  const bool idle = s.thState_.load() == THSTATE_NONE;
  const GameView& view = GameView::GetInstance();
  // While a record or the scroll button is held the tabs register no touch, so a drag that strays
  // over them cannot change the page.
  const bool touching = view.CheckTouch(GameView::ID_SLIST) || view.CheckTouch(GameView::ID_VSCROLLBTN);
  for (int32_t i = 0; i < 2; ++i) {
    // Each tab is one point wider than half, so neighbours share a border. With b.L = 11 and b.W =
    // 200 they start at 11 and 111 and are 101 wide.
    const int32_t x = b.L + i * half;
    g.SetColor(141, 142, 77);
    g.DrawRect2(ArF(x), ArF(b.HY - 2), ArF(half + 1), 19);
    const bool current = i == s.page_;
    if (current) {
      AppData::FillGradientRect(g, x + 1, b.HY - 1, half - 1, 17, 251, 213, 104, 248, 246, 223, 0);
    } else {
      // The tab in the back is built from three fills, each starting one point further right and
      // down, which leaves the earlier ones visible as a bevel.
      g.SetColor(33, 38, 37);
      g.FillRect(ArF(x + 1), ArF(b.HY - 1), ArF(half - 1), 17);
      g.SetColor(73, 69, 61);
      g.FillRect(ArF(x + 2), ArF(b.HY), ArF(half - 2), 16);
      g.SetColor(48, 54, 54);
      g.FillRect(ArF(x + 3), ArF(b.HY + 1), ArF(half - 4), 15);
    }
    g.DrawString(i == 0 ? ArLT(u"対戦記録") : ArLT(u"ランキング"), ArF(x + (half + 1) / 2), ArF(b.HY + 8),
                 kArCentreMiddle, current ? ArRgb(0, 0, 0) : ArRgb(150, 150, 150));
    if (idle && !touching) {
      GameView::AddTouch(g, GameView::ID_TAB, x, b.HY - 2, half + 1, 19, GameView::VALUE_PAGE | i,
                         orvel::TouchOption::Create(orvel::TouchOption::FLAG_MAX_PRIORITY));
    }
  }
  if (AppData::IsTopForm(&s) && idle) {
    // The swing runs 0, 1, 2, 3 in steps of five draws and starts over: draw_ = 37 gives 17 / 5 =
    // 3. The arrows move away from each other, to the left and right of the current tab.
    const int32_t swing = (s.draw_ % 20) / 5;
    DrawBankSeb(g, app.resCom_, ArF(b.L + half * s.page_ + 7 - swing), ArF(b.HY + 7), RESCOM_SCROLL_ARROW, 0);
    DrawBankSeb(g, app.resCom_, ArF(b.L + half * (s.page_ + 1) - 6 + swing), ArF(b.HY + 7), RESCOM_SCROLL_ARROW, 1);
  }
  if (s.page_ != 0) {
    drawRanking(g, wnd);
  } else {
    drawRecords(g, wnd);
  }
}

// List 0 holds the ranking's rows, and the first entry of list 1 is the player's own record.
// Without that record the check mode assumes the place after the last row, so 50 rows give 51 and
// an empty list gives 1. Otherwise -1 tells drawRanking to leave the line out.
int32_t SubForm::Arena::OwnRank(const std::vector<std::vector<std::shared_ptr<ArenaRankingRecord>>>& ranking,
                                bool ltCheck) {
  if (ranking.size() > 1 && !ranking[1].empty() && ranking[1].front()) return ranking[1].front()->rank_;
  if (ltCheck) return static_cast<int32_t>(ranking.empty() ? 0 : ranking.front().size()) + 1;
  return -1;
}

void SubForm::Arena::drawRanking(Graphics& g, const WindowLayout& wnd) {
  AppData& app = AppData::GetInstance();
  const auto b = BoxOf(wnd);
  // The empty list is a static object so that both sides of the choice below are lvalues and rows
  // binds to the list itself, not to a copy.
  static const std::vector<std::shared_ptr<ArenaRankingRecord>> kNone;
  const auto& rows = s.arenaRanking_.empty() ? kNone : s.arenaRanking_.front();
  const auto n = static_cast<int32_t>(rows.size());
  // Here scrollValue_ counts rows, and n and kArRankRows are given in rows as well. drawRules uses
  // the same call with points.
  s.DrawScroll(g, wnd, n, kArRankRows, 0, GameView::VALUE_SELECT);
  const int32_t own = OwnFriendId();
  for (int32_t k = 0; k < kArRankRows; ++k) {
    const int32_t oy = kArRankStep * k;
    // The line is drawn before the index is checked, so a short or empty ranking still shows all
    // seven ruled rows.
    g.DrawLine(ArF(b.L + 9), ArF(b.T + oy + 23), ArF(b.R - 10), ArF(b.T + oy + 23), 1, ArRgb(206, 187, 153));
    const int32_t index = s.scrollValue_ + k;
    if (index < 0 || index >= n || !rows[static_cast<size_t>(index)]) continue;
    const ArenaRankingRecord& row = *rows[static_cast<size_t>(index)];
    if (row.friendId_ == own) {
      g.SetColor(100, 255, 200);
      // The highlight of the top row starts 2 points lower and is 2 points shorter, keeping clear
      // of the box's edge. Both forms end at b.T + oy + 22, just above the row's line.
      if (k == 0) {
        g.FillRect(ArF(b.L + 9), ArF(b.T + 3), ArF(b.W - 20), 19);
      } else {
        g.FillRect(ArF(b.L + 9), ArF(b.T + oy + 1), ArF(b.W - 20), 21);
      }
    }
    // Teams with equal rank show it once, at the first of them. Ranks 1, 2, 2, 4 read 1, 2, blank,
    // 4. Scrolled down by two, the second 2 is the top row and k == 0 prints its rank, as the row
    // it would refer to is out of view.
    const auto* before = index > 0 ? rows[static_cast<size_t>(index - 1)].get() : nullptr;
    if (k == 0 || !before || before->rank_ != row.rank_) {
      g.DrawString(GameText::LT(String(u"<0>位"), static_cast<int64_t>(row.rank_)), ArF(b.L + 10),
                   ArF(b.T + oy + 10), kArTopLeft, ArRgb(60, 100, 200));
    }
    if (row.leader_) app.DrawHuman(g, b.L + 45, b.T + oy + 22, 1, 0, *row.leader_, 0, 0, -1);
    g.SetColor(30, 30, 30);
    // The name gets the room between the leader's picture and the score mark, less 2 points. For
    // b.L = 16 and b.R = 216 that is 161 - 71 - 2 = 88.
    g.DrawText(Consorts::PlainTeamName(row.teamName_), ArF(b.L + 55), ArF(b.T + oy + 10),
               ArF((b.R - 55) - (b.L + 55) - 2), kArTopLeft);
    ArSeb(g, app.resCom_, b.R - 55, b.T + oy + 9, kArScore);
    app.DrawNumImage(g, kArScoreFont, row.score_, ArF(b.R - 12), ArF(b.T + oy + 11), 0, Graphics::ANCHOR_RIGHT);
  }
  const int32_t rank = OwnRank(s.arenaRanking_, MyConfig::LTCHECK.load());
  if (rank >= 0) {
    g.DrawString2(GameText::LT(String(u"あなたのチームは <co=60,100,200><0>位</co>です"), static_cast<int64_t>(rank)),
                  120, ArF(b.FY), Graphics::ANCHOR_CENTER, ArRgb(0, 0, 0));
  }
  if (s.thState_.load() == THSTATE_RUN) app.DrawConnecting(g, b.L + b.W / 2, b.T + b.H / 2);
}

void SubForm::Arena::drawRecords(Graphics& g, const WindowLayout& wnd) {
  AppData& app = AppData::GetInstance();
  const auto b = BoxOf(wnd);
  const auto& logs = s.arenaLogEntries_;
  const auto count = static_cast<int32_t>(logs.size());
  s.DrawScroll(g, wnd, count, kArLogRows, 0, GameView::VALUE_SELECT);
  // The button's bank is fetched once for all rows. The lookup comes before indexing seb, and
  // without the bank DrawButton receives a null pointer.
  const auto lobbyButton = [&app]() -> std::shared_ptr<orvel::Seb> {
    if (!FindBank(app.resLobby_, kArLobbyButton)) return nullptr;
    return app.resLobby_->seb[kArLobbyButton];
  }();
  const GameView& view = GameView::GetInstance();
  // The row of the selection is noted here and the finger drawn after the loop, so that the plates
  // of later rows do not cover it. It stays -1 when the selected record is scrolled out of view.
  int32_t selectedY = -1;
  int32_t y = b.T + 24;
  // A null record is skipped, but the loop's step still moves y on and leaves its row blank. With
  // scrollValue_ = 3 and five records, rows 3 and 4 appear at b.T + 24 and b.T + 62.
  for (int32_t index = std::max(s.scrollValue_, 0); index < count && index < s.scrollValue_ + kArLogRows;
       ++index, y += kArLogStep) {
    const auto& log = logs[static_cast<size_t>(index)];
    if (!log) continue;
    DrawRowPlate(g, b.L + 6, y - 18, b.R - b.L - 12, 36,
                 log->type_ == ArenaLog::Offence ? ArRgb(180, 240, 180) : ArRgb(255, 200, 100));
    const bool selected = index == s.select_;
    const int32_t c = selected ? AppData::COLOR_SELECT_TEXT : AppData::COLOR_FONT_BLACK;
    if (selected) {
      g.SetColor(AppData::COLOR_SELECT_BG);
      g.FillRect(ArF(b.L + 31), ArF(y - 15), ArF(b.R - b.L - 40), 14);
      selectedY = y;
    }
    // The touch area is as high as kArLogStep, so neighbouring rows meet without a gap or an
    // overlap.
    GameView::AddTouch(g, GameView::ID_SLIST, b.L + 5, y - 19, b.R - b.L - 10, 38, GameView::VALUE_SELECT | index,
                       nullptr);
    const bool dated = log->decision_;
    // The calendar stays null for an undecided record. ArDate reads it unchecked, so each use in
    // this row has to stay behind dated.
    const IntArray cal = dated ? app.GetCalendar(log->timestamp_, true) : IntArray();
    // Mode 0 shows rank, team name and a short date, the other mode the full date and the
    // opponent's friend id. The footer gives the counterpart for the selected record: the full
    // date in mode 0, the name otherwise.
    if (s.mode_ == 0) {
      DrawBankSeb(g, app.resGame_, ArF(b.L + 32), ArF(y - 12), kArGuildRank, 1);
      app.DrawNumImage(g, kArRankFont, log->teamRank_, ArF(b.L + 54), ArF(y - 13), 0, 0);
      if (dated) {
        g.PushFont(10);
        const sys::ScopeGuard font([&g] { g.PopFont(); });
        g.DrawString(ArDate(cal, false), ArF(b.R - 51), ArF(y - 13), Graphics::ANCHOR_RIGHT,
                     selected ? c : ArRgb(60, 100, 200));
      }
      g.SetColor(30, 30, 30);
      g.DrawText(Consorts::PlainTeamName(log->teamName_), ArF(b.L + 32), ArF(y + 3), ArF(b.R - b.L - 100), kArTopLeft);
    } else {
      if (dated) {
        g.PushFont(10);
        const sys::ScopeGuard font([&g] { g.PopFont(); });
        g.DrawString(ArDate(cal, true), ArF(b.L + 32), ArF(y - 13), kArTopLeft, selected ? c : ArRgb(60, 100, 200));
      }
      g.DrawString(GameText::Comma(log->vsFriendid_), ArF(b.L + 32), ArF(y + 3), kArTopLeft, ArRgb(30, 30, 30));
    }
    if (!log->decision_) {
      // VALUE_SELECT2 and an id of its own keep the button apart from the row's selection. The
      // same value is used for the pressed look and for the touch area, so the two must stay
      // equal.
      const int32_t value = GameView::VALUE_SELECT2 | index;
      const bool pressed = view.CheckTouch(GameView::ID_DLGSEL, value);
      const auto r = DrawButton(g, ArLT(u"対戦する"), b.R - 11, y, lobbyButton, 2, 50, pressed ? 1 : 0,
                                Graphics::ANCHOR_RIGHT);
      {
        g.PushFont(10);
        const sys::ScopeGuard font([&g] { g.PopFont(); });
        g.DrawString(GameText::LT(String(u"あと <0>"), AppData::GetTimeText(log->GetRevangeRemainTime())),
                     ArF(b.R - 11), ArF(y - 13), Graphics::ANCHOR_RIGHT, c);
      }
      // The button lies within the row's own touch area, so it is given the highest priority;
      // otherwise a press on it would compete with selecting the row.
      auto opt = orvel::TouchOption::Create(orvel::TouchOption::FLAG_MAX_PRIORITY);
      opt->Keys(orvel::Canvas::KEY_USER1);
      GameView::AddTouch(g, GameView::ID_DLGSEL, r[0], r[1], r[2], r[3], value, opt);
    } else {
      g.PushFont(11);
      const sys::ScopeGuard font([&g] { g.PopFont(); });
      const bool won = log->result_ != 0;
      Util::DrawStringShadow(g, won ? ArLT(u"勝利") : ArLT(u"敗北"), b.R - 11, y - 14,
                             won ? ArRgb(64, 255, 255) : ArRgb(255, 64, 64), Graphics::ANCHOR_RIGHT);
      DrawBankSeb(g, app.resCom_, ArF(b.R - 58), ArF(y + 2), kArScore, 2);
      // A decided revenge shows its own score. Unlike in drawTeamBands the font follows the sign:
      // -12 is drawn as 12 in RESCOM_NUM19, and 0 counts as a gain.
      const int32_t v = log->isRevenge_ ? log->revengeScore_ : log->myScore_;
      app.DrawNumImage(g, v >= 0 ? kArNum18 : RESCOM_NUM19, String(u";"), std::abs(static_cast<int64_t>(v)),
                       String(u""), ArF(b.R - 11), ArF(y + 4), 0, Graphics::ANCHOR_RIGHT);
    }
    if (log->members_.Length() > 0 && log->members_[0]) {
      app.DrawHuman(g, b.L + 16, y + 16, 2, app.GetBodyFrame(2, s.loopCounter_), *log->members_[0], 0, 0, -1);
    }
    if (log->new_) {
      app.DrawNew(g, b.L + 4, y - 19, 0, 0.67f);
      // The pointer shares ownership of the whole record while pointing at its read_ flag, so the
      // record stays alive as long as the pointer is held. Only rows that are really drawn get
      // marked.
      s.MarkRead(std::shared_ptr<bool>(log, &log->read_));
    }
  }
  if (selectedY >= 0 && AppData::IsTopForm(&s)) {
    DrawBankSeb(g, app.resCom_, ArF(b.R - 4), ArF(selectedY - 9), AppData::RESCOM_FINGER_L, 0);
  }
  // The footer takes the record from the full list, so it is also shown while the selected row is
  // scrolled out of view.
  if (count == 0 || s.select_ < 0 || s.select_ >= count || !logs[static_cast<size_t>(s.select_)]) return;
  const ArenaLog& chosen = *logs[static_cast<size_t>(s.select_)];
  if (s.mode_ == 0) {
    g.DrawString(ArDate(app.GetCalendar(chosen.timestamp_, true), true) + String(u" "), ArF(b.L), ArF(b.FY), kArTopLeft,
                 ArRgb(60, 100, 200));
  } else {
    g.SetColor(30, 30, 30);
    g.DrawText(Consorts::PlainTeamName(chosen.teamName_), ArF(b.L), ArF(b.FY), ArF(b.W - 60), kArTopLeft);
  }
  g.DrawString(chosen.type_ == ArenaLog::Offence ? ArLT(u"自分から") : ArLT(u"相手から"), ArF(b.R), ArF(b.FY),
               Graphics::ANCHOR_RIGHT, ArRgb(30, 30, 30));
}

void SubForm::Arena::drawRules(Graphics& g) {
  AppData& app = AppData::GetInstance();
  const auto wnd = s.DrawWindow(g, 218, 225, ArLT(u"闘技場のルール"), 8, 8, 21, WNDFLAG_BOX);
  const auto b = BoxOf(wnd);
  // The text is laid out once and kept on the form. A later change of text_ shows only after
  // textLay_ has been reset.
  const bool first = !s.textLay_;
  if (first) {
    s.textLay_ = std::make_shared<orvel::TextLayout>(false, false);
    s.textLay_->SetSize(ArF(b.W - 20), 1000);
    s.textLay_->SetFontSize(10);
    s.textLay_->SetLineSpace(4);
    s.textLay_->SetColor(ArRgb(30, 30, 30));
    s.textLay_->SetText(s.text_);
    s.textLay_->Flush();
  }
  const int32_t pw = b.W - 21;
  const auto [sw, sh] = ArSpriteSize(app.resCom_, kArFieldBar, kArRulesPicture);
  // The picture keeps its proportions at the new width, rounded down: 160 by 60 at pw = 197 gives
  // 60 * 197 / 160 = 73. A missing picture gives height 0 and avoids the division by zero.
  const int32_t ph = sw == 0 ? 0 : sh * pw / sw;
  // The text begins 10 points below the picture, whose top lies 9 points below the box's top.
  const int32_t ty = b.T + ph + 19;
  if (first) {
    // Both scroll figures are in points: the visible height, equal to the clip's, and that of the
    // whole content. With ph = 73 and a text 300 high the content is 300 + 92 + 1 = 393. The
    // height is read after Flush, once the text is laid out.
    s.value2_ = b.H - 7;
    s.value1_ = s.textLay_->GetHeight() + ty - b.T + 1;
  }
  s.DrawScroll(g, wnd, s.value1_, s.value2_, 0, -1);
  {
    g.PushClip(0, ArF(b.T + 3), 240, ArF(b.H - 7));
    const sys::ScopeGuard clip([&g] { g.PopClip(); });
    // Picture, frame and text all subtract the same scrollValue_, so they move as one sheet under
    // the clip.
    const int32_t py = b.T + 9 - s.scrollValue_;
    ArStretched(g, app.resCom_, kArFieldBar, kArRulesPicture, b.L + 10, py, pw, ph);
    if (sw > 0) {
      // The title is drawn at half the picture's own scaling, so the two keep their relation when
      // the box's width changes. For pw = 197 and sw = 160 that is about 0.62.
      const float k = ArF(pw) * 0.5f / ArF(sw);
      g.PushMatrix(orvel::Matrix::Scale(k, k, 0, 0));
      const sys::ScopeGuard pop([&g] { g.PopMatrix(); });
      if (FindBank(app.resCom_, kArRulesTitle)) {
        app.resCom_->DrawSebAnchor(g, ArF(b.L + 10 + pw / 2), ArF(py + ph / 2), kArRulesTitle, kArCentreMiddle);
      }
    }
    g.SetColor(64, 16, 0);
    // The frame lies one point outside the picture: b.W - 19 is pw + 2.
    g.DrawRect2(ArF(b.L + 9), ArF(py - 1), ArF(b.W - 19), ArF(ph + 2));
    s.textLay_->Draw(g, ArF(b.L + 10), ArF(ty - s.scrollValue_));
  }
  const auto r = s.DrawCommand(g, ArLT(u"了解"), 120, b.FY, Graphics::ANCHOR_CENTER, true, 10, false);
  // The guide switches between its two frames every six counts.
  DrawBankSeb(g, app.resGame_, ArF(b.L + 15), ArF(b.FY + 14), kArGuide, (s.loopCounter_ / 6) % 2);
  GameView::AddTouch(g, GameView::ID_DLGCMD, r[0], r[1], r[2], r[3], 0, nullptr);
}

}  // namespace game
