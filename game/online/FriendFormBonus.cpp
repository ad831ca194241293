// The friend screen's bonus pages (the new-friend banner, one new friend and
// its bonus, the invitation banner) and the friend match page's key.

#include <algorithm>
#include <array>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/resource/Seb.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/base/GameForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/MyConfig.h"
#include "game/data/Character.h"
#include "game/menus/SubForm.h"
#include "game/online/CoinManager.h"
#include "game/online/FriendForm.h"
#include "game/online/MyFriend.h"
#include "game/online/OrvelService.h"

namespace game {

namespace {

using orvel::Canvas;
using orvel::Graphics;

float F(int32_t v) { return static_cast<float>(v); }

// Steps a frame counter and wraps it to 0 one short of INT32_MAX, so the increment can't overflow
// a signed int however long a page stays open.
int32_t NextFrame(int32_t frame) { return frame == INT32_MAX - 1 ? 0 : frame + 1; }

// Builds the touch option that widens a touch area beyond its drawn box. The order is left, right,
// top, bottom, so Margins(20, 20, 10, 10) adds more sideways than up and down.
orvel::TouchOption::Ptr Margins(int32_t l, int32_t r, int32_t t, int32_t b) {
  auto option = orvel::TouchOption::Create();
  option->Margin(l, r, t, b);
  return option;
}

// The play area the banners cover: the game view below the top bar.
int32_t ViewH() { return GameView::GetInstance().GetGameHeight() - GameForm::VIEW_Y; }

// The bottom space of a window whose footer holds a line, as the friend
// list's.
constexpr int32_t FOOTER_SPACE = 21;

// A bank's frame-0 box {x, y, w, h} from its frame's origin.
std::array<int32_t, 4> Box(const orvel::Seb& bank) {
  const auto r = bank.GetBoundingRect(0);
  return {r[0], r[1], r[2], r[3]};
}

}  // namespace

// Sorts a friend's arena record into the three answers updateMatchKey acts on. The data test comes
// first: a missing record, or a character or plane code other than UPLOAD_CODE, gives NoData even
// when the defence time would also say Busy.
FriendForm::MatchCheck FriendForm::CheckMatch(const std::optional<FriendInfo>& info, int64_t now) {
  if (!info || !info->ArenaExist_ || info->ArenaCharaCode_ != Character::UPLOAD_CODE ||
      info->ArenaPlaneCode_ != Character::UPLOAD_CODE) {
    return MatchCheck::NoData;
  }
  // ArenaDefensed_ and now are on the same millisecond clock. A defence counts as running while it
  // is younger than ARENA_DEFENSE_MILLIS; at exactly that age the friend is Ready again. The
  // config switch turns this wait off altogether.
  if (!MyConfig::ARENA_DEFENSE_DISABLE.load() && info->ArenaDefensed_ > now - ARENA_DEFENSE_MILLIS) {
    return MatchCheck::Busy;
  }
  return MatchCheck::Ready;
}

// Without save data the count reads as the maximum, so every caller sees no bonus left: the banner
// offers one choice, and the report neither announces nor draws a payment.
int32_t FriendForm::bonusCount() const {
  const AppData& app = AppData::GetInstance();
  return app.save_ ? app.save_->ints[AppData::SAVEI_FRIEND_BONUS_COUNT] : NEWFRIEND_BONUS_MAX;
}

void FriendForm::updateMatchKey() {
  // select_ is a row on the current page and can lie outside the list's rows; only rows 0 to
  // FRIEND_LIST_MAX - 1 go on to a slot.
  if (select_ < 0 || select_ >= FRIEND_LIST_MAX) return;
  // This is a local copy, and chosen below refers into it, so it has to live until the id has been
  // parsed.
  const std::vector<Friend> friends = friendData_->GetFriendList();
  // A page advances the index by 5: row 2 on page 3 is slot 17. SlotAt then decides from the
  // friend count, the apply count and the limit what sits there, and slots that hold no friend
  // ignore the key without a dialog.
  const Slot slot = SlotAt(select_ + 5 * page_, static_cast<int32_t>(friends.size()),
                           static_cast<int32_t>(friendData_->GetApplyList().size()), friendData_->FRIEND_MAX);
  if (slot.kind != Slot::Kind::Friend) return;
  const Friend& chosen = friends[static_cast<size_t>(slot.index)];
  int32_t id = 0;
  try {
    // The friend id is kept as text. One that doesn't parse as a number gets the same dialog as a
    // friend without arena data.
    id = orvel::JInteger::ParseInt(chosen.GetFriendId());
  } catch (const std::exception&) {
    Push(SubForm::MakeDialog(OrvelText::LT(u"相手のデータが見つかりません")));
    return;
  }
  switch (CheckMatch(GetFriendInfo(id), orvel::ClockTime::GetTime())) {
    // Only a ready friend closes this form, passing the id to Pop; the other two answers push a
    // dialog and leave the form open.
    case MatchCheck::Ready: Pop(id); break;
    case MatchCheck::Busy: Push(SubForm::MakeDialog(OrvelText::LT(u"相手が他のチームと対戦中です"))); break;
    case MatchCheck::NoData: Push(SubForm::MakeDialog(OrvelText::LT(u"相手のデータが見つかりません"))); break;
  }
}

// Runs the banner: input is ignored until its opening has played, then left and right move the
// choice. Accepting pays nothing here, it only queues the pages on which updateBonusPage pays
// friend by friend.
void FriendForm::updateBonusBanner(bool back, bool select) {
  frame_ = NextFrame(frame_);
  FormManager::GetInstance().DrawAllForms();
  if (frame_ < PLAY_BONUS_END_FRAME) return;
  // Two choices, accept or later, while a bonus can still be earned; otherwise a single
  // acknowledgement. drawBanner picks its commands by the same test, so the two must change
  // together.
  const int32_t choices = bonusCount() < NEWFRIEND_BONUS_MAX ? 2 : 1;
  Canvas& canvas = *canvas_;
  // Adding choices before the modulo keeps the step left from going negative: from 0 with two
  // choices, (0 + 2 - 1) % 2 is 1. With one choice both keys stay on 0.
  if (canvas.CheckKeyRepeat(Canvas::KEY_LEFT)) select_ = (select_ + choices - 1) % choices;
  else if (canvas.CheckKeyRepeat(Canvas::KEY_RIGHT)) select_ = (select_ + 1) % choices;
  // An index beyond the present number of choices falls back to the first before it is acted on
  // below.
  if (select_ >= choices) select_ = 0;
  if (select && select_ == 0) {
    for (const char16_t* text :
         {u"おめでとうございます!<br>新しい<co=60,100,200>フレンド</co>が登録されボーナスが入りました!",
          u"一緒にプレイしていれば今後もボーナスが入っていきますよ!",
          u"ちなみに<co=255,0,0>アプリは削除しないで</co>下さいね。削除するとフレンドが全部消えて戻せなくなってしまいます。"}) {
      Push(SubForm::MakeTalkForm(0, LT(text), String()));
    }
    // One page for each new friend, even when fewer bonuses remain, since the page also takes its
    // friend off the new list.
    for (const Friend& f : friendData_->GetNewFriendList()) {
      Push(std::make_shared<FriendForm>(TYPE_NEW_FRIEND_BONUS2, f));
    }
    Pop(-1);
  } else if (select || back) {
    // Declining marks the new-friend bonus as checked and leaves the new friends in the list; the
    // accepting branch doesn't set this mark.
    friendData_->SetAlreadyCheckNewFriendBonus(true);
    Pop(-1);
  }
}

// Runs a single bonus page. Confirming it pays the bonus, updates the counters, saves and closes,
// in that order, so the save already holds the payment.
void FriendForm::updateBonusPage(bool back, bool select) {
  frame_ = NextFrame(frame_);
  FormManager::GetInstance().DrawAllForms();
  // Testing for equality plays the sound once, on the frame where drawBonusReport starts its burst
  // and changes the leader's pose.
  if (type_ == TYPE_NEW_FRIEND_BONUS2 && frame_ == 30) AppData::GetInstance().PlaySe(6);
  if (frame_ < PLAY_BONUS2_END_FRAME) {
    // A select during the animation only jumps to its end; closing takes another press. Back does
    // nothing until then.
    if (select) frame_ = PLAY_BONUS2_END_FRAME;
    return;
  }
  if (!select && !back) return;
  AppData& app = AppData::GetInstance();
  if (type_ == TYPE_NEW_FRIEND_BONUS2) {
    // The limit is tested again on every page because the banner queues one page per friend. With
    // two bonuses left and three new friends, the first two pages pay and the third only removes
    // its friend.
    if (app.save_ && app.save_->ints[AppData::SAVEI_FRIEND_BONUS_COUNT] <= NEWFRIEND_BONUS_MAX - 1) {
      friendData_->PlayBonus(friendData_->PLAY_NEW_FRIEND_BONUS);
      app.save_->ints[AppData::SAVEI_FRIEND_BONUS_COUNT] += 1;
    }
    // This happens whether or not a bonus was paid, so the friend isn't counted as new again.
    if (friend_) friendData_->RemoveNewFriend(friend_->GetFriendId());
  } else if (app.save_) {
    // The number of invited people is turned into medals in one sum, then set to zero so that the
    // same people aren't paid for twice.
    const int32_t invited = app.save_->ints[AppData::SAVEI_FRIEND_INVITE_BONUS_UP];
    app.AddMedal(invited * AppData::GetFriendInviteBonus(), MyCoin::LOGTYPE_NET, orvel::IntArray());
    app.save_->ints[AppData::SAVEI_FRIEND_INVITE_BONUS_UP] = 0;
  }
  // The medals are in; a failed save is logged and the page closes anyway,
  // also a system save's failure that comes on the frame after.
  const auto logged = [](const std::exception& e) { orvel::Log::Info(&e); };
  // The scope has to be in place before SaveAll runs, and logged is declared ahead of it so that
  // it outlives the scope.
  const orvel::SaveRecorder::ReactionScope later(app, logged);
  try {
    OrvelService::GetInstance().SaveAll();
  } catch (const std::exception& e) {
    logged(e);
  }
  Pop(-1);
}

// --- drawing -----------------------------------------------------------------------

void FriendForm::drawBanner(Graphics& g) {
  AppData& app = AppData::GetInstance();
  const int32_t viewW = GameForm::VIEW_W;
  if (app.save_ && app.save_->ints[AppData::SAVEI_QUALITY] != 0) {
    g.PushRenderMode(Graphics::OP_ADD, 48, 207);
    g.SetColor(0, 0, 0);
    // The current origin is subtracted so the dimming covers the play area at its fixed place,
    // whatever origin the form is drawn with.
    g.FillRect(F(GameForm::VIEW_X - g.GetOriginX()), F(GameForm::VIEW_Y - g.GetOriginY()), F(viewW), F(ViewH()));
    g.PopRenderMode();
  }
  const bool invitation = type_ == TYPE_INVITATION_BONUS;
  const int32_t newFriends = static_cast<int32_t>(friendData_->GetNewFriendList().size());
  const int32_t count = bonusCount();
  const int32_t m = (240 - static_cast<int32_t>(g.GetOriginY())) / 2;
  g.PushOrigin(0.0f, g.GetOriginY(), false);
  // The guard restores the origin on every way out, also when a drawing call throws.
  const sys::ScopeGuard origin([&g] { g.PopOrigin(); });
  // The band grows to its width and height.
  const int32_t bandW = std::min(viewW, frame_ * ((viewW - 60) / 4));
  // The height grows 13 a frame and is capped at 66, reached on frame 6 (5 * 13 = 65, then 78 cut
  // to 66).
  const int32_t bandH = std::min(13 * frame_, 66);
  {
    g.PushRenderMode(Graphics::OP_ADD, 192, 63);
    const sys::ScopeGuard mode([&g] { g.PopRenderMode(); });
    DrawBonusObi(g, (viewW - bandW) / 2, m - bandH / 2, bandW, bandH, 0xF1B232, 0xEAD70C, 0xF6DE0C);
  }
  if (frame_ >= 8) {
    // The title plate starts just off the left edge, at minus its own width, and glides to the
    // centre over frames 8 to 16. The inner min holds it there afterwards.
    const int32_t px = orvel::Graph::Easing(-153, (viewW - 153) / 2, 8, std::min(frame_ - 8, 8), 80);
    FillRect3(g, px, m - 39, 153, 19, 0xFFD219, 0xFFE048, 0xFFFAE2);
    g.SetColor(0, 0, 0);
    // Bonuses still open once the present new friends are paid. Were the maximum 10, a count of 7
    // with 5 new friends would show 0, not -2.
    const int32_t left = std::max(0, NEWFRIEND_BONUS_MAX - count - newFriends);
    g.DrawString(invitation ? LT(u"紹介ﾎﾞｰﾅｽ")
                            : LT(u"ﾌﾚﾝﾄﾞﾎﾞｰﾅｽ (<co=60,100,200>あと <0>回</co>)", orvel::JInteger::ToString(left)),
                 F(px + 76), F(m - 36), Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP);
  }
  if (frame_ >= 16) {
    // The main panel follows the title with the same glide, starting at frame 16 and at rest from
    // frame 24.
    const int32_t px = orvel::Graph::Easing(-204, (viewW - 204) / 2, 8, std::min(frame_ - 16, 8), 80);
    const int32_t py = m - 16;
    FillRect2(g, px, py, 204, 54, 0x07389E, 0xCED998);
    DrawGradation(g, px + 2, py + 2, 0, 0, 200, 50, 114, 142, 176, 80, 86, 155);
    const bool late = frame_ >= PLAY_BONUS_END_FRAME;
    // The clip matches the gradation inside the panel's 2-point border, so the figures can't be
    // drawn over the frame or outside the panel.
    g.PushClip(F(px + 2), F(py + 2), 200.0f, 50.0f);
    {
      const sys::ScopeGuard unclip([&g] { g.PopClip(); });
      // The leader at the panel's left, the assistant at its right.
      if (const auto leader = app.GetLeader()) {
        const int32_t body = late ? 5 : 2;
        drawPilot(g, *leader, px + 22, py + 46, body, loop_);
      }
      if (const auto res = GetResource()) {
        const int32_t bank = late ? RESFRIEND_SEB_CLAP_ASSIST00D : RESFRIEND_SEB_TALK_ASSIST00D;
        if (!res->seb.IsNull() && bank < res->seb.Length() && res->seb[bank]) {
          // One animation frame lasts 4 ticks of loop_. The max keeps the modulo from dividing by
          // zero if a bank reports no frames.
          res->DrawSeb(g, F(px + 182), F(py + 46), bank,
                       loop_ / 4 % std::max(1, res->seb[bank]->GetMaxFrame()));
        }
      }
    }
    g.SetColor(255, 255, 255);
    const int32_t invited = app.save_ ? app.save_->ints[AppData::SAVEI_FRIEND_INVITE_BONUS_UP] : 0;
    const String line = invitation ? LT(u"紹介した人が<co=254,233,1><0>人</co>起動しました!", orvel::JInteger::ToString(invited))
                                   : LT(u"フレンドが<co=254,233,1><0>人</co>増えました!", orvel::JInteger::ToString(newFriends));
    g.DrawString(line, F(px + 102), F(py + 4), Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP);
    // The new-friend sum is capped by the bonuses left, which agrees with what the queued pages
    // will pay in total. At the maximum it is 0 and the text below replaces the digits; an
    // invitation shows its amount even at 0.
    const int32_t amount = invitation ? invited * AppData::GetFriendInviteBonus()
                                      : std::min(NEWFRIEND_BONUS_MAX - count, newFriends) * friendData_->PLAY_NEW_FRIEND_BONUS;
    if (amount == 0 && !invitation) {
      g.SetColor(255, 233, 63);
      g.DrawString(LT(u"ﾎﾞｰﾅｽ最大"), F(px + 102), F(py + 20), Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP);
    } else {
      drawMedalAmount(g, px + 102, py + 20, amount);
    }
  }
  if (frame_ >= PLAY_BONUS_END_FRAME) {
    g.SetColor(255, 255, 255);
    const int32_t y = m + 21;
    if (count < NEWFRIEND_BONUS_MAX) {
      // DrawCommand returns the box it covered, and that box becomes the touch area. The touch
      // values 0 and 1 are the select_ values updateBonusBanner tests, so the order of the
      // commands matters.
      const auto a = DrawCommand(g, LT(u"受け取る"), viewW / 3 - 16, y, Graphics::ANCHOR_CENTER, true, 10,
                                     select_ == 0);
      GameView::AddTouch(g, GameView::ID_DLGSEL, a[0], a[1], a[2], a[3], Tv(GameView::VALUE_SELECT, 0),
                         Margins(20, 20, 10, 10));
      const auto b = DrawCommand(g, LT(u"また次回"), viewW * 2 / 3 + 16, y, Graphics::ANCHOR_CENTER, true, 10,
                                     select_ == 1);
      GameView::AddTouch(g, GameView::ID_DLGSEL, b[0], b[1], b[2], b[3], Tv(GameView::VALUE_SELECT, 1),
                         Margins(20, 20, 10, 10));
    } else {
      const auto a = DrawCommand(g, LT(u"了解"), 120, y, Graphics::ANCHOR_CENTER, true, 10, true);
      GameView::AddTouch(g, GameView::ID_DLGSEL, a[0], a[1], a[2], a[3], Tv(GameView::VALUE_SELECT, 0),
                         Margins(20, 20, 10, 10));
    }
  }
}

void FriendForm::drawMedalAmount(Graphics& g, int32_t x, int32_t y, int32_t amount) {
  // The medal icon, the amount in the medal digits and the GET mark side by
  // side, centred on x together and on the middle of the digits, whose top
  // is y. Each picture is placed by the box its frame covers, wherever its
  // frame's origin lies.
  AppData& app = AppData::GetInstance();
  const auto& com = app.resCom_;
  const String digits = orvel::JInteger::ToString(amount);
  // Both the medal and the digit bank must be present; if either is missing, the amount is drawn
  // as plain centred text.
  const bool pictures = com && !com->seb.IsNull() && RESCOM_NUM22 < com->seb.Length() && com->seb[RESCOM_NUM22] &&
                        RESCOM_MEDAL < com->seb.Length() && com->seb[RESCOM_MEDAL];
  if (!pictures) {
    g.DrawString(digits, F(x), F(y), Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP);
    return;
  }
  const auto res = GetResource();
  const bool get = res && !res->seb.IsNull() && RESFRIEND_SEB_GET < res->seb.Length() && res->seb[RESFRIEND_SEB_GET];
  const std::array<int32_t, 4> medal = Box(*com->seb[RESCOM_MEDAL]);
  const std::array<int32_t, 4> digit = Box(*com->seb[RESCOM_NUM22]);
  const std::array<int32_t, 4> mark = get ? Box(*res->seb[RESFRIEND_SEB_GET]) : std::array<int32_t, 4>{};
  constexpr int32_t kGap = 2;
  // Every digit is taken to be as wide as the digit bank's frame 0. With a medal of 16, digits of
  // 10 and a mark of 24, the amount 300 gives 16 + 2 + 30 + 2 + 24 = 74, so the row runs from x -
  // 37 to x + 37.
  const int32_t numberW = digit[2] * digits.Length();
  const int32_t width = medal[2] + kGap + numberW + (get ? kGap + mark[2] : 0);
  const int32_t middle = y + digit[3] / 2;
  int32_t left = x - width / 2;
  // Taking off the box's own offset puts its visible corner at left: a box that begins at -8 is
  // drawn with its origin at left + 8.
  com->DrawSeb(g, F(left - medal[0]), F(middle - medal[3] / 2 - medal[1]), RESCOM_MEDAL, 0);
  left += medal[2] + kGap;
  app.DrawNumImage(g, RESCOM_NUM22, int64_t{amount}, F(left - digit[0]), F(middle - digit[3] / 2 - digit[1]), 0,
                   Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
  left += numberW + kGap;
  if (get) res->DrawSeb(g, F(left - mark[0]), F(middle - mark[3] / 2 - mark[1]), RESFRIEND_SEB_GET, 0);
}

// Draws the approval notice and the new-friend report, which share the figure at the left and the
// text at the right. It only reads state; payment is left to updateBonusPage.
void FriendForm::drawBonusReport(Graphics& g) {
  const bool approval = type_ == TYPE_APPROVE2;
  // The approval's window keeps a footer for its note.
  const WindowLayout w = approval ? DrawWindow(g, 212, 132, LT(u"フレンドの承認"), 4, 4, FOOTER_SPACE, 0)
                                  : DrawWindow(g, 220, 118, LT(u"報告"), 4, 4, 4, 0);
  AppData& app = AppData::GetInstance();
  // The same limit that updateBonusPage tests before paying, so the page promises medals only when
  // confirming will add them.
  const bool paying = !approval && bonusCount() < NEWFRIEND_BONUS_MAX;
  const int32_t left = w[WNDRET_BOX_LEFT];
  const int32_t top = w[WNDRET_BOX_TOP];
  drawExclamations(g, w);
  // The foundation with the leader on it at the left; the jumping
  // assistant when there is no leader.
  const auto res = GetResource();
  const auto friendBank = [&res](int32_t id) {
    return res && !res->seb.IsNull() && id < res->seb.Length() && res->seb[id] != nullptr;
  };
  const int32_t fx = left + 32;
  const int32_t fy = top + 60;
  if (friendBank(RESFRIEND_SEB_FOUNDATION)) res->DrawSeb(g, F(fx), F(fy), RESFRIEND_SEB_FOUNDATION, 0);
  if (const auto leader = app.GetLeader()) {
    const int32_t body = frame_ >= 30 ? 5 : 2;
    // The second pose counts from frame 30, so it starts at its own first frame instead of partway
    // through.
    drawPilot(g, *leader, fx, fy, body, frame_ >= 30 ? frame_ - 30 : 0);
  } else if (friendBank(RESFRIEND_SEB_JUMP_ASSIST00)) {
    res->DrawSeb(g, F(fx), F(fy), RESFRIEND_SEB_JUMP_ASSIST00,
                 loop_ / 4 % std::max(1, res->seb[RESFRIEND_SEB_JUMP_ASSIST00]->GetMaxFrame()));
  }
  const int32_t textX = left + 64;
  const int32_t textW = w[WNDRET_BOX_RIGHT] - textX;
  g.SetColor(0, 128, 255);
  g.DrawString(LT(approval ? u"フレンド増加" : paying ? u"ﾌﾚﾝﾄﾞﾎﾞｰﾅｽGET" : u"ﾌﾚﾝﾄﾞGET"), F(textX + textW / 2), F(top + 4),
               Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP);
  // The text is uncovered one point per frame.
  const int32_t textTop = top + 22;
  // The cap stops the uncovering at y 199: with textTop at 110 the clip grows to 89 and stays
  // there. Should textTop lie below 199, the cap is negative and is raised to an empty clip.
  const int32_t clip = std::min(frame_, 199 - textTop);
  g.PushClip(F(textX), F(textTop), F(textW), F(std::max(0, clip)));
  {
    const sys::ScopeGuard unclip([&g] { g.PopClip(); });
    const String name = friend_ ? DisplayName(*friend_) : String(u"");
    const String text = approval ? LT(u"<co=0070FF><0>さん</co><br>を承認しました。", name)
                                 : LT(u"<co=0,128,255><0></co>さんが<br>ﾌﾚﾝﾄﾞになりました!", name);
    // The line breaks are turned into newlines only after the name has been filled in.
    orvel::TextLayout::Draw(g, orvel::StringUtil::Replace(text, u"<br>", u"\n"), F(textX), F(textTop), F(textW), 40.0f,
                            static_cast<int32_t>(0xFF000000), 0,
                            (Jp() ? Graphics::ANCHOR_LEFT : Graphics::ANCHOR_CENTER) | Graphics::ANCHOR_TOP, false);
  }
  if (paying) {
    g.SetColor(255, 255, 255);
    // This sits below the 40-point text area and outside its clip, so the amount is visible from
    // the first frame.
    drawMedalAmount(g, textX + textW / 2, textTop + 44, friendData_->PLAY_NEW_FRIEND_BONUS);
  }
  // The burst over frames 30 to 45, one effect frame per 4 page frames.
  if (frame_ >= 30 && frame_ <= 45 && friendBank(RESFRIEND_SEB_EFFECT00)) {
    // Frames 30 to 45 give effect frames 0 to 3, as (45 - 30) / 4 is 3; a shorter bank starts over
    // through the modulo.
    res->DrawSeb(g, F(fx), F(fy - 20), RESFRIEND_SEB_EFFECT00,
                 (frame_ - 30) / 4 % std::max(1, res->seb[RESFRIEND_SEB_EFFECT00]->GetMaxFrame()));
  }
  if (approval) {
    g.SetColor(181, 181, 186);
    g.DrawString(LT(u"ｹﾞｰﾑを進めるとﾎﾞｰﾅｽがあるかも"), 120.0f, F(GetBoxFooterY(w[WNDRET_BOX_BOTTOM])),
                 Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP);
  }
  // For the bonus report the mark appears at the frame from which updateBonusPage lets a press
  // close the page.
  if (frame_ >= (approval ? 24 : PLAY_BONUS2_END_FRAME)) drawPushMark(g, w);
  // Any tap is select.
  GameView::AddTouch(g, GameView::ID_DLGCMD, -1000, -1000, 3000, 3000, 0);
}

// Puts the same mark on both upper corners of the window, or nothing when the common bank isn't
// loaded.
void FriendForm::drawExclamations(Graphics& g, const WindowLayout& w) {
  const auto& com = AppData::GetInstance().resCom_;
  if (!com || com->seb.IsNull() || RESCOM_EXCLAMATION_MARK00 >= com->seb.Length() ||
      !com->seb[RESCOM_EXCLAMATION_MARK00]) {
    return;
  }
  com->DrawSeb(g, F(w[WNDRET_LEFT]), F(w[WNDRET_TOP]), RESCOM_EXCLAMATION_MARK00, 0);
  com->DrawSeb(g, F(w[WNDRET_RIGHT]), F(w[WNDRET_TOP]), RESCOM_EXCLAMATION_MARK00, 0);
}

void FriendForm::drawPushMark(Graphics& g, const WindowLayout& w) {
  const auto& com = AppData::GetInstance().resCom_;
  if (!com || com->seb.IsNull() || RESCOM_PUSH >= com->seb.Length() || !com->seb[RESCOM_PUSH]) return;
  orvel::Seb& mark = *com->seb[RESCOM_PUSH];
  // The animation position is held in the shared bank itself, so every call moves it on by one
  // step. Drawing the mark twice in a frame would run it at double speed.
  mark.Frame();
  com->DrawSeb(g, F(w[WNDRET_RIGHT] - 5), F(w[WNDRET_BOTTOM] - 5), RESCOM_PUSH, mark.GetCurFrame());
}

}  // namespace game
