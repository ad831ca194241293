// The drawing of the co-operative lobby (166) and of the friend invitation
// (199). The lobby fills the game view below the base's header: either the
// player's open request, with the partner team walking in once one joins,
// or the list of teams asking for help; it fades in and out through black.
// The invitation shows the people started through the player's invitation,
// the bonus of each step and the command that issues the address.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/IApplication.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/math/Graph.h"
#include "game/base/GameForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/core/ResourceBanks.h"
#include "game/data/Character.h"
#include "game/menus/SubFormConsort.h"
#include "game/menus/SubFormLobby.h"
#include "game/model/LobbyPlayer.h"

namespace game {

namespace {

using orvel::Graphics;
using orvel::Graph;

// Draws the co-operative lobby and the friend invitation, told apart by the form's type. For the
// lobby, draw first decides whether touches may register, then paints the backdrop and either the
// open request or the list of teams, as a saved value tells, and lays a black veil over it while
// the form opens or closes. The form's frame counter drives the veil, and a second counter,
// running since the partner joined, drives the partner's entrance. Both lobby views share one pair
// of buttons. The invitation takes its rows and marks from counters in the save data.
float LbF(int32_t v) { return static_cast<float>(v); }

constexpr int32_t kLbCentreTop = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP;
constexpr int32_t kLbCentreMiddle = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE;
constexpr int32_t kLbLeftMiddle = Graphics::ANCHOR_LEFT | Graphics::ANCHOR_MIDDLE;
constexpr int32_t kLbRightTop = Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP;
constexpr int32_t kLbLeftTop = Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP;

// The body banks of the player's team, of the partner's and of the leader
// on the alone button.
constexpr int32_t kLbOwnBody = 2;
constexpr int32_t kLbPartnerBody = 3;
constexpr int32_t kLbLeaderBody = 1;
constexpr int32_t kLbLeaderFrame = 2;
// The partner's entrance by its frames since joining: unseen, under a
// white flash, plain; the name band and the balloon.
constexpr int32_t kLbShowFrame = 2;
constexpr int32_t kLbPlainFrame = 5;
constexpr int32_t kLbBandFrame = 10;
constexpr int32_t kLbGreetFrame = 11;
// Frames of the veil: the darkening and the scene's appearing.
constexpr int32_t kLbVeilFrames = 5;
constexpr int32_t kLbSceneFrame = 10;
// Rows of the list and their step.
constexpr int32_t kLbRowStep = 26;
// The space the request panel leaves below it.
constexpr int32_t kLbPanelFoot = 75;
// The outlined texts' colours.
constexpr int32_t kLbBoldText[3] = {76, 125, 189};
constexpr int32_t kLbBoldEdge[3] = {247, 255, 255};
// The bonus rows of the invitation and their step.
constexpr int32_t kInRowStep = 16;
// Kept as a whole number and divided by 100.0F where it is used, which gives a scale of 0.67.
constexpr int32_t kInBalloonScaleTimes100 = 67;

// A missing bank gives four zeros, so the layout sums still work. Callers use element 2 as the
// width and 3 as the height.
std::array<int32_t, 4> LbBox(const std::shared_ptr<orvel::ResourceManager>& set, int32_t bank) {
  orvel::Seb* seb = FindBank(set, bank);
  return seb ? seb->GetBoundingRect() : std::array<int32_t, 4>{};
}

// Zero for a missing bank, so a caller has to test the result before taking a remainder by it.
int32_t LbFrames(const std::shared_ptr<orvel::ResourceManager>& set, int32_t bank) {
  orvel::Seb* seb = FindBank(set, bank);
  return seb ? seb->GetMaxFrame() : 0;
}

// Starts at v, so the header above the lobby keeps its brightness during a fade.
void Veil(Graphics& g, int32_t v, int32_t gw, int32_t gh, int32_t alpha) {
  g.SetColor(0, 0, 0, alpha);
  g.FillRect(0, LbF(v), LbF(gw), LbF(gh - v));
}

void Bold(Graphics& g, const String& text, int32_t x, int32_t y, int32_t anchor) {
  g.SetColor(kLbBoldText[0], kLbBoldText[1], kLbBoldText[2]);
  g.DrawStringBold(text, LbF(x), LbF(y), Graphics::GetColorOfRGB(kLbBoldEdge[0], kLbBoldEdge[1], kLbBoldEdge[2]),
                   anchor);
}

// Ties a touch area to a focus group: the team rows use 0 and the buttons 1. drawList compares
// s.focus_ with the same 0 before it highlights a row.
orvel::TouchOption::Ptr Focused(int32_t focus, int32_t flag) {
  auto option = orvel::TouchOption::Create(flag);
  option->ExtendValues(GameView::VALUE_FOCUS | focus);
  return option;
}

// The lobby's backdrop: its picture stretched over the view below the
// header, no more of its source than the view is high.
void DrawBackdrop(Graphics& g, int32_t v, int32_t gw, int32_t gh) {
  AppData& app = AppData::GetInstance();
  orvel::Seb* bg = FindBank(app.resLobby_, SubForm::RESLOBBY_BG);
  if (!bg) return;
  const IntArray sp = bg->GetSprite(0, 0);
  // Without a sprite record or a texture there is nothing to stretch, and the view is left as it
  // was.
  if (sp.IsNull() || sp[orvel::Seb::SP_TEX_ID] < 0) return;
  const auto image = bg->GetImage(app.resLobby_->img, sp[orvel::Seb::SP_TEX_ID]);
  if (!image) return;
  // With gh at 320, a sprite 400 high is cut to its first 320 rows, while one 200 high is used
  // whole and stretched.
  g.DrawScaledImage(image, 0, LbF(v), LbF(gw), LbF(gh), sp[orvel::Seb::SP_U], sp[orvel::Seb::SP_V],
                    sp[orvel::Seb::SP_W], AppData::ClampMax(gh, sp[orvel::Seb::SP_H]));
}

}  // namespace

void SubForm::Lobby::draw(Graphics& g) {
  if (s.type_ == TYPE_FRIEND_INVITE) return drawInvite(g);
  if (s.type_ != TYPE_LOBBY) return;
  AppData& app = AppData::GetInstance();
  GameView& view = GameView::GetInstance();
  const int32_t v = GameForm::VIEW_Y;
  const int32_t gw = view.GetGameWidth(), gh = view.GetGameHeight();
  // While the worker runs, and while the lobby fades in, nothing of it is
  // touchable and the cursor hides.
  const bool gated = s.thState_.load() != THSTATE_NONE || s.mode_ == LOBBY_MODE_OPEN;
  // Read before it is changed, since registration may already be off when this form is drawn;
  // restore puts back that value and not simply true.
  const bool registering = view.IsTouchRegistEnable();
  if (gated) view.SetTouchRegistEnable(false);
  const bool cursor = !gated && s.Active();
  // Not a scope guard: each way out below has to call it, or touches would stay off for whatever
  // is drawn next.
  const auto restore = [&] { view.SetTouchRegistEnable(registering); };
  // Up to frame 9 the opening paints only the veil, darkening what is already on the canvas. The
  // lobby itself first appears at frame 10.
  if (s.mode_ == LOBBY_MODE_OPEN && s.frame_ < kLbSceneFrame) {
    restore();
    return Veil(g, v, gw, gh, Graph::Easing(0, 255, kLbVeilFrames, s.frame_, 0));
  }
  // The closing mirrors the opening: the lobby is darkened up to frame 9, and from frame 10 the
  // form beneath is drawn instead of it.
  if (s.mode_ == LOBBY_MODE_CLOSE && s.frame_ >= kLbSceneFrame) {
    // The screen beneath comes back under the fading veil, so the hand-over
    // to it shows no blank frame; nothing of it is touchable yet.
    FormManager& forms = FormManager::GetInstance();
    const auto below = forms.GetForm(forms.GetFormIndex(&s) - 1);
    if (below && below->GetId() == AppData::FORMID_SUB) {
      // Needed here because the closing mode alone does not set gated, so registration may still
      // be on.
      view.SetTouchRegistEnable(false);
      below->Draw(g);
    }
    restore();
    return Veil(g, v, gw, gh, Graph::Easing(255, 0, kLbVeilFrames, s.frame_ - kLbSceneFrame, 0));
  }
  DrawBackdrop(g, v, gw, gh);
  // The saved value, not the form's mode, picks the view: nonzero means the player's own request
  // is open. Only the list is handed the cursor.
  if (app.save_->ints[AppData::SAVEI_CHALLENGE_WANTED] != 0) {
    drawRequest(g, v, gh);
  } else {
    drawList(g, v, gh, cursor);
  }
  restore();
  // The counter is taken from the scene's first frame, so frame 10 starts at full black and frame
  // 12 is step 2 of 5. Closing counts from 0 and runs the other way.
  if (s.mode_ == LOBBY_MODE_OPEN) {
    Veil(g, v, gw, gh, Graph::Easing(255, 0, kLbVeilFrames, s.frame_ - kLbSceneFrame, 0));
  } else if (s.mode_ == LOBBY_MODE_CLOSE) {
    Veil(g, v, gw, gh, Graph::Easing(0, 255, kLbVeilFrames, s.frame_, 0));
  }
}

void SubForm::Lobby::drawRequest(Graphics& g, int32_t v, int32_t gh) {
  AppData& app = AppData::GetInstance();
  const auto& res = app.resLobby_;
  const int32_t h12 = LbBox(res, RESLOBBY_COOP_BG)[3];
  // The panel sits right under the header unless the view is too short, and then moves up to keep
  // the foot free. With v 40, h12 200 and gh 300 the rest is -15, so p is 25 and q 225, which is
  // gh - 75. With gh 340 the rest is positive and p stays 40.
  const int32_t p = v + std::min(0, gh - v - h12 - kLbPanelFoot);
  const int32_t q = p + h12;
  const auto& partner = s.lobbyCoop_;
  // Asks for the running mode as well, so the waiting banner is absent while the lobby fades in or
  // out.
  const bool waiting = s.mode_ == LOBBY_MODE_RUN && !partner;
  const int32_t loop = s.loopCounter_;
  DrawBankSeb(g, res, 0, LbF(p), RESLOBBY_COOP_BG, 0);
  if (waiting) {
    const int32_t a = Graph::Easing(0, 255, kLbVeilFrames, s.frame_, 0);
    // The weights always add up to 255, so the banner blends in as the frames pass. The mode is
    // reset once the banner's last piece is drawn.
    g.SetRenderMode(Graphics::OP_ADD, a, 255 - a);
    DrawBankSebAnchor(g, res, 120, LbF(v), RESLOBBY_ELECTRIC_WAVE_BAR, 0, Graphics::ANCHOR_CENTER);
    const String text = GameText::LT(u"協力を要請中");
    // Measured without the dots, so the text keeps its place while they come and go. Counts 0 to 3
    // show none, 4 to 7 one, 12 to 15 three, and 16 starts again.
    const int32_t w = static_cast<int32_t>(g.StringWidth(text));
    Bold(g, text + String(std::u16string(static_cast<size_t>((loop / 4) % 4), u'.')), 133 - (w + 9) / 2, v + 16,
         kLbLeftTop);
    DrawBankSeb(g, res, 14, LbF(v + 12), RESLOBBY_ANTENNA, (loop / 10) % 2);
    const int32_t waves = LbFrames(res, RESLOBBY_ELECTRIC_WAVE);
    // The test keeps a missing bank from causing a remainder by zero.
    const int32_t wave = waves > 0 ? (loop / 2) % waves : 0;
    DrawBankSeb(g, res, 60, LbF(v + 9), RESLOBBY_ELECTRIC_WAVE, wave);
    DrawBankSeb(g, res, 210, LbF(v + 9), RESLOBBY_ELECTRIC_WAVE, wave);
    g.SetRenderMode();
  }
  for (int32_t k = 0; k < 2; ++k) {
    const auto& member = app.battleTeam_[static_cast<size_t>(k)];
    if (!member) continue;
    // The first member stands at 80 and the second at 60. The partner's team mirrors this at 160
    // and 180.
    app.DrawHuman(g, 80 - 20 * k, p + 161, kLbOwnBody, app.GetBodyFrame(kLbOwnBody, loop), *member, 0, 0, -1);
    // One balloon speaks for the team: a call for help until a partner has joined, a welcome
    // afterwards.
    if (k == 0) app.DrawFukidashi(g, 80, LbF(p + 131), partner ? AppData::FUKIDASHI_YOUKOSO : AppData::FUKIDASHI_HELP, loop);
  }
  const int32_t f = s.lobbyCoopFrame_;
  // The null test on the member array has to come before its length is read.
  if (partner && s.mode_ == LOBBY_MODE_RUN && f >= kLbShowFrame && !partner->members_.IsNull()) {
    const int32_t effect = LbFrames(app.resCom_, AppData::RESCOM_ITEM_USE_SUCCESS);
    // Two at most, however many members the array holds.
    for (int32_t k = 0; k < std::min(partner->members_.Length(), 2); ++k) {
      const auto& member = partner->members_[k];
      if (!member) continue;
      const int32_t x = 160 + 20 * k;
      const bool flash = f < kLbPlainFrame;
      // Covers frames 2, 3 and 4 as steps 0, 1 and 2 of 3, from full white downwards. The same
      // flag guards the pop, so the pair cannot come apart.
      if (flash) g.PushBlendMode(1, 255, 255, 255, Graph::Easing(255, 0, 3, f - kLbShowFrame, -80));
      app.DrawHuman(g, x, p + 161, kLbPartnerBody, app.GetBodyFrame(kLbPartnerBody, loop), *member, 0, 0, -1);
      if (flash) g.PopBlendMode();
      if (k == 0 && f >= kLbGreetFrame) app.DrawFukidashi(g, 160, LbF(p + 131), AppData::FUKIDASHI_YOROSIKU, loop);
      // The effect shares the partner's counter, so its frames 0 and 1 pass before the figures
      // show. It ends with the bank's last frame, and a missing bank gives a length of 0 and draws
      // nothing.
      if (f < effect) DrawBankSeb(g, app.resCom_, LbF(x), LbF(p + 148), AppData::RESCOM_ITEM_USE_SUCCESS, f);
    }
  }
  if (partner && f >= kLbBandFrame) {
    g.SetColor(0, 0, 0, 128);
    g.FillRect(1, LbF(q - 13), 238, 12);
    g.PushFont(10);
    g.SetColor(255, 255, 255);
    // The sentence is translated first and the name put in afterwards, so the translation is
    // looked up by a fixed text. The name goes between the colour tags and passes through
    // PlainTeamName before that.
    const String line = GameText::Replace(GameText::LT(u"<co=0,255,255><0></co>と共同作戦を取ります!!"), u"<0>",
                                          Consorts::PlainTeamName(partner->teamName_));
    orvel::TextLayout::Draw(g, line, 5, LbF(q - 12), 230, 10, g.GetColor(), 0, kLbCentreMiddle, false);
    g.PopFont();
  }
  const auto bar = LbBox(res, RESLOBBY_COOP_BAR);
  DrawBankSeb(g, res, LbF(120 - bar[2] / 2), LbF(q + 5), RESLOBBY_COOP_BAR, 0);
  if (partner) {
    // The row starts 3 pixels inside the left edge of the centred bar, the same inset drawList
    // uses for its rows.
    s.DrawLobbyPlayer(g, 123 - bar[2] / 2, q + 8, partner, false);
  } else if (waiting) {
    g.PushFont(10);
    Bold(g, GameText::LT(u"「戻る」で協力要請中のまま戻れます"), 120 - bar[2] / 2 + bar[2] / 2, q + 5 + bar[3] / 2,
         kLbCentreMiddle);
    g.PopFont();
  }
  drawButtons(g, gh, true);
  // The asynchronous partner update runs without the connecting notice; the worker's other modes
  // show it.
  if (s.thState_.load() == THSTATE_RUN && s.thMode_ != THMODE_LOBBY_UPDATE_COOP_ASYNC) {
    app.DrawConnecting(g, 120, v + 114);
  }
}

void SubForm::Lobby::drawList(Graphics& g, int32_t v, int32_t gh, bool cursor) {
  AppData& app = AppData::GetInstance();
  const auto& res = app.resLobby_;
  const orvel::IApplication* running = orvel::IApplication::GetCurrentApp();
  const int32_t vh = running ? running->GetViewport()[1] : gh;
  // Shifts the list by half the difference between the game view and the viewport. With gh 320 and
  // vh 300 it starts 10 below v; with no running application vh equals gh and it starts at v.
  const int32_t top = v + (gh - vh) / 2;
  const auto panel = LbBox(res, RESLOBBY_LOBBY_BG);
  DrawBankSeb(g, res, LbF(120 - panel[2] / 2), LbF(top + 28), RESLOBBY_LOBBY_BG, 0);
  DrawBankSeb(g, res, 120, LbF(top + 31), RESLOBBY_FUKIDASHI, 0);
  const int32_t count = static_cast<int32_t>(s.lobbyList_.size());
  g.SetColor(60, 100, 200);
  g.DrawString(count > 0 ? GameText::LT(u"<0>ﾁｰﾑがあなたの協力を求めています", count)
                         : GameText::LT(u"助けを求めているﾁｰﾑはありません"),
               120, LbF(top + 7), kLbCentreTop);
  const auto rowBox = LbBox(res, RESLOBBY_USER_BAR);
  const int32_t x = 123 - panel[2] / 2;
  // The start is held at 0, but the end and each row's place use scrollValue_ as it is. At -1 the
  // first team is therefore drawn one step of 26 pixels lower, and one row fewer fits.
  for (int32_t i = std::max(s.scrollValue_, 0); i < count && i < s.scrollValue_ + LOBBY_ROWS; ++i) {
    const int32_t y = top + 31 + kLbRowStep * (i - s.scrollValue_);
    const bool focus = i == s.select_ && s.mode_ == LOBBY_MODE_RUN && s.focus_ == 0;
    s.DrawLobbyPlayer(g, x, y, s.lobbyList_[static_cast<size_t>(i)], focus);
    // The value carries the index in the whole list, not the row on the screen, so it needs no
    // correction for scrolling.
    GameView::AddTouch(g, GameView::ID_SLIST, x, y, rowBox[2], rowBox[3], GameView::VALUE_SELECT | i,
                       Focused(0, orvel::TouchOption::FLAG_MARKER));
    // The finger asks for more than the highlight does: no worker running, an active form, and
    // that form on top. A row can thus stay highlighted without the finger.
    if (focus && cursor && AppData::IsTopForm(&s)) {
      DrawBankSeb(g, app.resCom_, LbF(x - 4), LbF(y + 7), AppData::RESCOM_FINGER_R, 0);
    }
  }
  drawButtons(g, gh, false);
  // Any running worker shows the notice here, unlike in drawRequest. It is centred on the panel's
  // height.
  if (s.thState_.load() == THSTATE_RUN) app.DrawConnecting(g, 120, top + 28 + panel[3] / 2);
}

// Draws the same two places for both views; request selects the pictures, the labels and the font
// size.
void SubForm::Lobby::drawButtons(Graphics& g, int32_t gh, bool request) {
  AppData& app = AppData::GetInstance();
  const auto& res = app.resLobby_;
  const auto button = LbBox(res, RESLOBBY_BUTTON);
  for (int32_t i = 0; i < 2; ++i) {
    const int32_t c = AppData::GetEvenlyDivisionArea(0, 240, 0, i, 2)[2];
    const int32_t left = c - button[2] / 2;
    const int32_t y = gh - 35;
    int32_t frame = 0;
    String label;
    if (request) {
      // Frame 0 is the unlit departure button and frame 1 the lit one, so the partner's presence
      // changes both the look and, further down, whether it can be touched. The airplane picture
      // takes the same frame.
      frame = i == 0 ? (s.lobbyCoop_ ? 1 : 0) : 3;
      DrawBankSeb(g, res, LbF(left), LbF(y), RESLOBBY_BUTTON, frame);
      if (i == 0) {
        DrawBankSebAnchor(g, res, LbF(left + 30), LbF(gh - 18), RESLOBBY_AIRPLANE, frame, kLbLeftMiddle);
      } else {
        DrawBankSebAnchor(g, res, LbF(left + 34), LbF(gh - 18), RESLOBBY_X, 2, kLbLeftMiddle);
      }
      label = GameText::LT(i == 0 ? u"出発" : u"中止");
    } else {
      frame = i + 1;
      DrawBankSeb(g, res, LbF(left), LbF(y), RESLOBBY_BUTTON, frame);
      if (i == 0) {
        DrawBankSebAnchor(g, res, LbF(left + 6), LbF(gh - 18), RESLOBBY_ANTENNA, (s.loopCounter_ / 10) % 2,
                          kLbLeftMiddle);
      } else if (const auto leader = app.GetLeader()) {
        // Without a leader the button keeps its label and touch area and only lacks the figure.
        app.DrawHuman(g, left + 17, gh - 11, kLbLeaderBody, kLbLeaderFrame, *leader, 0, 0, -1);
      }
      label = GameText::LT(i == 0 ? u"他ﾁｰﾑへ協力要請" : u"自ﾁｰﾑのみで出発");
    }
    // The request view pushes the size already in use, which changes nothing but keeps the push
    // and the pop paired on both paths.
    g.PushFont(request ? g.GetFontSize() : 10);
    g.SetColor(0, 0, 0);
    g.DrawString(label, LbF(c + 10), LbF(gh - (request ? 24 : 23)), kLbCentreTop);
    g.PopFont();
    // An unlit button is no button: the departure waits for a partner.
    if (frame != 0) {
      // Both views send the same values 0 and 1, so whoever handles the touch has to know which
      // view is showing: 0 is the departure in one and the call for help in the other.
      GameView::AddTouch(g, GameView::ID_DLGCMD, left, y, button[2], button[3], GameView::VALUE_SELECT2 | i,
                         Focused(1, 0));
    }
  }
}

// --- the friend invitation -----------------------------------------------

void SubForm::Lobby::drawInvite(Graphics& g) {
  AppData& app = AppData::GetInstance();
  GameView& view = GameView::GetInstance();
  const auto wnd = s.DrawWindow(g, 218, 186, GameText::LT(u"紹介ﾎﾞｰﾅｽｷｬﾝﾍﾟｰﾝ"), 8, 24, 21, WNDFLAG_BOX);
  const WindowBox b = BoxOf(wnd);
  // Asks about the same id and value that the area on the resident registers below. While pressed,
  // the resident is tinted white and the hint balloon is left out.
  const bool pressed = view.CheckTouch(GameView::ID_DLGSEL, GameView::VALUE_DUMMY);
  if (s.chara_) {
    if (pressed) g.PushBlendMode(1, 255, 255, 255, 128);
    app.DrawResident(g, b.L + 15, b.HY + 16, 1, 1, *s.chara_);
    if (pressed) g.PopBlendMode();
  }
  auto host = orvel::TouchOption::Create();
  // The margin of 15 on each side widens the 20 by 20 area to 50 by 50. It is registered even when
  // there is no resident to draw.
  host->Margin(15, 15, 15, 15).Keys(orvel::Canvas::KEY_USER1);
  GameView::AddTouch(g, GameView::ID_DLGSEL, b.L + 5, b.HY - 4, 20, 20, GameView::VALUE_DUMMY, host);
  const auto& ints = app.save_->ints;
  g.SetColor(60, 100, 200);
  g.DrawString(GameText::LT(u"起動された人数"), LbF(b.R - 50), LbF(b.HY + 2), kLbRightTop);
  g.SetColor(30, 30, 30);
  g.DrawString(GameText::LT(u"<0>人", ints[AppData::SAVEI_FRIEND_INVITE_TOTAL]), LbF(b.R - 10), LbF(b.HY + 2),
               kLbRightTop);
  if (!pressed) {
    const String hint = GameText::LT(u"私をタッチ");
    const int32_t w = static_cast<int32_t>(g.StringWidth(hint));
    const float scale = kInBalloonScaleTimes100 / 100.0F;
    const int32_t loop = s.loopCounter_;
    g.PushMatrix(orvel::Matrix::Scale(scale, scale, 0, 0));
    int32_t ox = b.L + 15;
    int32_t oy = b.HY + 2 * (loop / 20) - loop / 10;
    // Integer division makes the balloon bob by one pixel: counts 0 to 9 give 0, 10 to 19 give -1,
    // 20 to 29 give 2 - 2 = 0, and 30 to 39 give 2 - 3 = -1.
    g.BeginLocalCoordination(ox, oy);
    // Undoes the two in reverse order when this block ends, so the bonus table below is drawn
    // without the balloon's scale and origin.
    const sys::ScopeGuard restored([&] {
      g.EndLocalCoordination();
      g.PopMatrix();
    });
    app.DrawFukidashiWindow(g, 0, 0, w - 2, true);
    // The hint is drawn twice: the pale copy lies one pixel lower and has to come first, to serve
    // as the shadow of the blue one.
    g.SetColor(208, 214, 192);
    g.DrawString(hint, LbF(-w / 2), -14, kLbLeftTop);
    g.SetColor(55, 75, 255);
    g.DrawString(hint, LbF(-w / 2), -15, kLbLeftTop);
  }
  const int32_t rows = AppData::GetFriendInviteMax();
  const float half = 0.5F;
  // Runs up to and including rows, because row 0 is the bonus for the first address issued and the
  // others count the people started. A maximum of 5 gives 6 rows, the last at T + 85.
  for (int32_t k = 0; k <= rows; ++k) {
    const int32_t y = b.T + 5 + kInRowStep * k;
    g.SetColor(30, 30, 30);
    bool done = false;
    if (k == 0) {
      g.DrawString(GameText::LT(u"初の紹介ｱﾄﾞﾚｽ発行で…"), LbF(b.L + 10), LbF(y), kLbLeftTop);
      done = ints[AppData::SAVEI_FRIEND_INVITE_BONUS_MAIL] == 1;
    } else {
      g.DrawString(GameText::LT(u"<0>人目が起動すると…", k), LbF(b.L + 10), LbF(y), kLbLeftTop);
      // The saved total settles the rows up to its own number: at 2, rows 1 and 2 are done and row
      // 3 is open. Row 0 has a value of its own, which must be exactly 1.
      done = ints[AppData::SAVEI_FRIEND_INVITE_BONUS_TOTAL] >= k;
    }
    // The half scale is meant for the mark alone and is popped before the amount and the lines are
    // drawn.
    g.PushMatrix(orvel::Matrix::Scale(half, half, 0, 0));
    if (done) {
      DrawBankSeb(g, app.resGame_, LbF(b.R - 31), LbF(y - 1), RESGAME_SETTLED, 0);
    } else {
      DrawBankSeb(g, app.resCom_, LbF(b.R - 42), LbF(y), AppData::RESCOM_MEDAL, 1);
    }
    g.PopMatrix();
    // A settled row shows only its mark; the amount stands there while the bonus is still to come.
    if (!done) {
      app.DrawNumImage(g, AppData::RESCOM_NUM22, AppData::GetFriendInviteBonus(), LbF(b.R - 10), LbF(y), 0,
                       Graphics::ANCHOR_RIGHT);
    }
    g.DrawLine(LbF(b.L + 2), LbF(y + 15), LbF(b.R - 2), LbF(y + 15), 1, AppData::COLOR_RULED_LINE);
    // The column line is drawn once, with the last row, because only then does y give the table's
    // lower end.
    if (k == rows) g.DrawLine(LbF(b.R - 49), LbF(b.T + 2), LbF(b.R - 49), LbF(y + 15), 1, AppData::COLOR_RULED_LINE);
  }
  g.SetColor(60, 100, 200);
  g.DrawString(GameText::LT(u"このｷｬﾝﾍﾟｰﾝはあと<0>日で終了します", app.GetFriendInviteRemainDays()), 120,
               LbF(b.B - 20), kLbCentreTop);
  const auto cmd = s.DrawCommand(g, GameText::LT(u"紹介アドレスを発行する"), 120, b.FY, Graphics::ANCHOR_CENTER, true, 10,
                                 true);
  // Uses the rectangle DrawCommand returned, so the touch area follows the width of the translated
  // label.
  GameView::AddTouch(g, GameView::ID_DLGCMD, cmd[0], cmd[1], cmd[2], cmd[3], 0);
}

}  // namespace game
