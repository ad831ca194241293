// The friend screen's bonus pages (the new-friend banner, one new friend and
// its bonus, the invitation banner) and the friend match page's key.

#include <algorithm>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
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

int32_t NextFrame(int32_t frame) { return frame == INT32_MAX - 1 ? 0 : frame + 1; }

orvel::TouchOption::Ptr Margins(int32_t l, int32_t r, int32_t t, int32_t b) {
  auto option = orvel::TouchOption::Create();
  option->Margin(l, r, t, b);
  return option;
}

// The play area the banners cover: the game view below the top bar.
int32_t ViewW() { return 240; }
int32_t ViewH() { return GameView::GetInstance().GetGameHeight() - GameForm::VIEW_Y; }

}  // namespace

FriendForm::MatchCheck FriendForm::CheckMatch(const std::optional<FriendInfo>& info, int64_t now) {
  if (!info || !info->ArenaExist_ || info->ArenaCharaCode_ != Character::UPLOAD_CODE ||
      info->ArenaPlaneCode_ != Character::UPLOAD_CODE) {
    return MatchCheck::NoData;
  }
  if (!MyConfig::ARENA_DEFENSE_DISABLE.load() && info->ArenaDefensed_ > now - ARENA_DEFENSE_MILLIS) {
    return MatchCheck::Busy;
  }
  return MatchCheck::Ready;
}

int32_t FriendForm::bonusCount() const {
  const AppData& app = AppData::GetInstance();
  return app.save_ ? app.save_->ints[AppData::SAVEI_FRIEND_BONUS_COUNT] : NEWFRIEND_BONUS_MAX;
}

void FriendForm::updateMatchKey() {
  if (select_ < 0 || select_ >= FRIEND_LIST_MAX) return;
  const std::vector<Friend> friends = friendData_->GetFriendList();
  const Slot slot = SlotAt(select_ + 5 * page_, static_cast<int32_t>(friends.size()),
                           static_cast<int32_t>(friendData_->GetApplyList().size()), friendData_->FRIEND_MAX);
  if (slot.kind != Slot::Kind::Friend) return;
  const Friend& chosen = friends[static_cast<size_t>(slot.index)];
  int32_t id = 0;
  try {
    id = orvel::JInteger::ParseInt(chosen.GetFriendId());
  } catch (const std::exception&) {
    Push(SubForm::MakeDialog(OrvelText::LT(u"相手のデータが見つかりません")));
    return;
  }
  switch (CheckMatch(GetFriendInfo(id), orvel::ClockTime::GetTime())) {
    case MatchCheck::Ready: Pop(id); break;
    case MatchCheck::Busy: Push(SubForm::MakeDialog(OrvelText::LT(u"相手が他のチームと対戦中です"))); break;
    case MatchCheck::NoData: Push(SubForm::MakeDialog(OrvelText::LT(u"相手のデータが見つかりません"))); break;
  }
}

void FriendForm::updateBonusBanner(bool back, bool select) {
  frame_ = NextFrame(frame_);
  FormManager::GetInstance().DrawAllForms();
  if (frame_ < PLAY_BONUS_END_FRAME) return;
  const int32_t choices = bonusCount() < NEWFRIEND_BONUS_MAX ? 2 : 1;
  Canvas& canvas = *canvas_;
  if (canvas.CheckKeyRepeat(Canvas::KEY_LEFT)) select_ = (select_ + choices - 1) % choices;
  else if (canvas.CheckKeyRepeat(Canvas::KEY_RIGHT)) select_ = (select_ + 1) % choices;
  if (select_ >= choices) select_ = 0;
  if (select && select_ == 0) {
    for (const char16_t* text :
         {u"おめでとうございます!<br>新しい<co=60,100,200>フレンド</co>が登録されボーナスが入りました!",
          u"一緒にプレイしていれば今後もボーナスが入っていきますよ!",
          u"ちなみに<co=255,0,0>アプリは削除しないで</co>下さいね。削除するとフレンドが全部消えて戻せなくなってしまいます。"}) {
      Push(SubForm::MakeTalkForm(0, LT(text), String()));
    }
    for (const Friend& f : friendData_->GetNewFriendList()) {
      Push(std::make_shared<FriendForm>(TYPE_NEW_FRIEND_BONUS2, f));
    }
    Pop(-1);
  } else if (select || back) {
    friendData_->SetAlreadyCheckNewFriendBonus(true);
    Pop(-1);
  }
}

void FriendForm::updateBonusPage(bool back, bool select) {
  frame_ = NextFrame(frame_);
  FormManager::GetInstance().DrawAllForms();
  if (type_ == TYPE_NEW_FRIEND_BONUS2 && frame_ == 30) AppData::GetInstance().PlaySe(6);
  if (frame_ < PLAY_BONUS2_END_FRAME) {
    if (select) frame_ = PLAY_BONUS2_END_FRAME;
    return;
  }
  if (!select && !back) return;
  AppData& app = AppData::GetInstance();
  if (type_ == TYPE_NEW_FRIEND_BONUS2) {
    if (app.save_ && app.save_->ints[AppData::SAVEI_FRIEND_BONUS_COUNT] <= NEWFRIEND_BONUS_MAX - 1) {
      friendData_->PlayBonus(friendData_->PLAY_NEW_FRIEND_BONUS);
      app.save_->ints[AppData::SAVEI_FRIEND_BONUS_COUNT] += 1;
    }
    if (friend_) friendData_->RemoveNewFriend(friend_->GetFriendId());
  } else if (app.save_) {
    const int32_t invited = app.save_->ints[AppData::SAVEI_FRIEND_INVITE_BONUS_UP];
    app.AddMedal(invited * AppData::GetFriendInviteBonus(), MyCoin::LOGTYPE_NET, orvel::IntArray());
    app.save_->ints[AppData::SAVEI_FRIEND_INVITE_BONUS_UP] = 0;
  }
  // The medals are in; a failed save is logged and the page closes anyway.
  try {
    OrvelService::GetInstance().SaveAll();
  } catch (const std::exception& e) {
    orvel::Log::Info(&e);
  }
  Pop(-1);
}

// --- drawing -----------------------------------------------------------------------

void FriendForm::drawBanner(Graphics& g) {
  AppData& app = AppData::GetInstance();
  const int32_t viewW = ViewW();
  if (app.save_ && app.save_->ints[AppData::SAVEI_QUALITY] != 0) {
    g.SetColor(0, 0, 0, 207);
    g.FillRect(F(GameForm::VIEW_X - g.GetOriginX()), F(GameForm::VIEW_Y - g.GetOriginY()), F(viewW), F(ViewH()));
    g.SetColor(0, 0, 0);
  }
  const bool invitation = type_ == TYPE_INVITATION_BONUS;
  const int32_t newFriends = static_cast<int32_t>(friendData_->GetNewFriendList().size());
  const int32_t count = bonusCount();
  const int32_t m = (240 - static_cast<int32_t>(g.GetOriginY())) / 2;
  g.PushOrigin(0.0f, g.GetOriginY(), false);
  const sys::ScopeGuard origin([&g] { g.PopOrigin(); });
  // The band grows to its width and height.
  const int32_t bandW = std::min(viewW, frame_ * ((viewW - 60) / 4));
  const int32_t bandH = std::min(13 * frame_, 66);
  if (bandH > 5) {
    const int32_t bx = (viewW - bandW) / 2;
    const int32_t by = m - bandH / 2;
    g.SetColor(241, 178, 50, 192);
    g.FillRect(F(bx), F(by), F(bandW), 5.0f);
    g.FillRect(F(bx), F(by + bandH - 5), F(bandW), 5.0f);
    if (bandH > 6) {
      g.SetColor(234, 215, 12, 192);
      g.FillRect(F(bx), F(by + 5), F(bandW), 1.0f);
      g.FillRect(F(bx), F(by + bandH - 6), F(bandW), 1.0f);
    }
    if (bandH > 12) {
      g.SetColor(246, 222, 12, 192);
      g.FillRect(F(bx), F(by + 6), F(bandW), F(bandH - 12));
    }
  }
  if (frame_ >= 8) {
    const int32_t px = orvel::Graph::Easing(-153, (viewW - 153) / 2, 8, std::min(frame_ - 8, 8), 80);
    g.SetColor(255, 210, 25);
    g.DrawRect(F(px), F(m - 39), 152.0f, 18.0f);
    g.SetColor(255, 224, 72);
    g.DrawRect(F(px + 1), F(m - 38), 150.0f, 16.0f);
    g.SetColor(255, 250, 226);
    g.FillRect(F(px + 2), F(m - 37), 149.0f, 15.0f);
    g.SetColor(0, 0, 0);
    const int32_t left = std::max(0, NEWFRIEND_BONUS_MAX - count - newFriends);
    g.DrawString(invitation ? LT(u"紹介ﾎﾞｰﾅｽ")
                            : LT(u"ﾌﾚﾝﾄﾞﾎﾞｰﾅｽ (<co=60,100,200>あと <0>回</co>)", orvel::JInteger::ToString(left)),
                 F(px + 76), F(m - 35), Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP);
  }
  if (frame_ >= 16) {
    const int32_t px = orvel::Graph::Easing(-204, (viewW - 204) / 2, 8, std::min(frame_ - 16, 8), 80);
    const int32_t py = m - 16;
    g.SetColor(7, 56, 158);
    g.DrawRect(F(px), F(py), 203.0f, 53.0f);
    g.SetColor(206, 217, 152);
    g.FillRect(F(px + 1), F(py + 1), 202.0f, 52.0f);
    g.SetColor(80, 86, 155);
    g.FillRect(F(px + 2), F(py + 2), 200.0f, 50.0f);
    g.SetColor(255, 255, 255);
    const int32_t invited = app.save_ ? app.save_->ints[AppData::SAVEI_FRIEND_INVITE_BONUS_UP] : 0;
    const String line = invitation ? LT(u"紹介した人が<co=254,233,1><0>人</co>起動しました!", orvel::JInteger::ToString(invited))
                                   : LT(u"フレンドが<co=254,233,1><0>人</co>増えました!", orvel::JInteger::ToString(newFriends));
    g.DrawString(line, F(px + 102), F(py + 4), Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP);
    const int32_t amount = invitation ? invited * AppData::GetFriendInviteBonus()
                                      : std::min(NEWFRIEND_BONUS_MAX - count, newFriends) * friendData_->PLAY_NEW_FRIEND_BONUS;
    if (amount == 0 && !invitation) {
      g.SetColor(255, 233, 63);
      g.DrawString(LT(u"ﾎﾞｰﾅｽ最大"), F(px + 102), F(py + 20), Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP);
    } else {
      g.DrawString(orvel::JInteger::ToString(amount), F(px + 102), F(py + 20),
                   Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP);
    }
  }
  if (frame_ >= PLAY_BONUS_END_FRAME) {
    g.SetColor(255, 255, 255);
    const int32_t y = m + 21;
    if (count < NEWFRIEND_BONUS_MAX) {
      const auto a = app.DrawCommand(g, LT(u"受け取る"), viewW / 3 - 16, y, Graphics::ANCHOR_CENTER, true, 10,
                                     select_ == 0, this, loop_);
      GameView::AddTouch(g, GameView::ID_DLGSEL, a[0], a[1], a[2], a[3], Tv(GameView::VALUE_SELECT, 0),
                         Margins(20, 20, 10, 10));
      const auto b = app.DrawCommand(g, LT(u"また次回"), viewW * 2 / 3 + 16, y, Graphics::ANCHOR_CENTER, true, 10,
                                     select_ == 1, this, loop_);
      GameView::AddTouch(g, GameView::ID_DLGSEL, b[0], b[1], b[2], b[3], Tv(GameView::VALUE_SELECT, 1),
                         Margins(20, 20, 10, 10));
    } else {
      const auto a = app.DrawCommand(g, LT(u"了解"), 120, y, Graphics::ANCHOR_CENTER, true, 10, true, this, loop_);
      GameView::AddTouch(g, GameView::ID_DLGSEL, a[0], a[1], a[2], a[3], Tv(GameView::VALUE_SELECT, 0),
                         Margins(20, 20, 10, 10));
    }
  }
}

void FriendForm::drawBonusReport(Graphics& g) {
  const WindowLayout w = DrawWindow(g, 220, 118, LT(u"報告"), 4, 4, 4, 0);
  const bool paying = bonusCount() < NEWFRIEND_BONUS_MAX;
  g.SetColor(0, 128, 255);
  g.DrawString(LT(paying ? u"ﾌﾚﾝﾄﾞﾎﾞｰﾅｽGET" : u"ﾌﾚﾝﾄﾞGET"), F(w[WNDRET_LEFT] + w[WNDRET_WIDTH] / 2 + 30),
               F(w[WNDRET_TOP] + 6), Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP);
  // The text is uncovered one point per frame.
  const int32_t top = w[WNDRET_TOP] + 24;
  const int32_t clip = std::min(frame_, 199 - w[WNDRET_TOP]);
  g.PushClip(F(w[WNDRET_LEFT]), F(top), F(w[WNDRET_WIDTH]), F(std::max(0, clip)));
  {
    const sys::ScopeGuard unclip([&g] { g.PopClip(); });
    g.SetColor(0, 0, 0);
    const String name = friend_ ? AppData::GetInstance().RemoveDoubleWappenPhotoGraph(friend_->GetName()) : String(u"");
    const String text = LT(u"<co=0,128,255><0></co>さんが<br>ﾌﾚﾝﾄﾞになりました!", name);
    int32_t line = 0;
    for (const String& piece : orvel::StringUtil::Split(orvel::StringUtil::Replace(text, u"<br>", u"\n"), u"\n")) {
      g.DrawString(piece, F(w[WNDRET_LEFT] + w[WNDRET_WIDTH] / 2 + 30), F(top + 16 * line),
                   Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP);
      ++line;
    }
  }
  if (paying) {
    g.SetColor(60, 100, 200);
    g.DrawString(orvel::JInteger::ToString(friendData_->PLAY_NEW_FRIEND_BONUS), F(w[WNDRET_LEFT] + w[WNDRET_WIDTH] / 2 + 30),
                 F(top + 40), Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP);
  }
  // Any tap is select.
  GameView::AddTouch(g, GameView::ID_DLGCMD, -1000, -1000, 3000, 3000, 0);
}

}  // namespace game
