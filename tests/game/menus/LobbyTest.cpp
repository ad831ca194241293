// The lobby of a challenge stage: its opening and closing, the background
// partner polls while the player asks for help, the partner's announcement,
// joining, departing and asking from the list; and the friend invitation's
// mail and its one-time bonus.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/app/IApplication.h"
#include "framework/app/TouchComponent.h"
#include "framework/app/TouchEvent.h"
#include "framework/graphics/Graphics.h"
#include "game/core/GameView.h"
#include "framework/service/GameDataRecord.h"
#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/menus/SubFormLobby.h"
#include "game/model/DataPack.h"
#include "game/model/LobbyPlayer.h"
#include "tests/game/menus/WorkerWorld.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/RecordingAndroid.h"

namespace gametest {
namespace {

using game::AppData;
using game::SubForm;
using orvel::Canvas;
using orvel::String;
using FormPtr = std::shared_ptr<SubForm>;

// No operation has run on the screen.
constexpr int32_t kNoMode = -1;

// Drives the lobby and the friend invitation update by update with key presses and a clock the
// tests control, then checks modes, events, save values and the forms on show. Longer operations
// run in a worker frame: SetThreadBody swaps in a body that records or throws, thMode_ tells which
// operation was started and thState_ whether one is under way. Tests put a started frame in
// frames_ before they go on. The invitation tests build on the same fixture and add the records
// and events that screen needs.
class LobbyScreen : public WorkerOutcome {
 protected:
  // Returns a reference into the save, so tests both preset and check a slot through it.
  int32_t& Int(int32_t slot) { return App().save_->ints[slot]; }
  // A lobby past its opening, asking for help or browsing.
  FormPtr Running(bool asking) {
    // The request flag must be in the save before the form opens, as it decides which of its two
    // states the lobby runs in.
    Int(AppData::SAVEI_CHALLENGE_WANTED) = asking ? 1 : 0;
    const FormPtr form = Open(SubForm::TYPE_LOBBY);
    // The bound keeps a lobby that never finishes opening from looping forever; the check below
    // then reports it.
    for (int32_t i = 0; i < SubForm::LOBBY_FADE_FRAMES && form->mode_ != SubForm::LOBBY_MODE_RUN; ++i) Step(form);
    EXPECT_EQ(form->mode_, SubForm::LOBBY_MODE_RUN);
    return form;
  }
  static std::shared_ptr<game::LobbyPlayer> Player(int32_t friendId, const char16_t* team) {
    auto player = std::make_shared<game::LobbyPlayer>();
    player->friendId_ = friendId;
    player->teamName_ = String(team);
    return player;
  }
  // One update a tenth of a second on; a poll it starts is run to its end
  // and taken at once, in another update at the same time.
  void Tick(const FormPtr& form) {
    // The clock counts milliseconds, and steps of 100 divide all the poll intervals evenly, so
    // polls fall on exact times.
    clock_->Advance(100);
    Step(form);
    // Both conditions hold only when the update has just started an operation. In other updates
    // there is nothing to wait for.
    if (form->thState_.load() != SubForm::THSTATE_NONE && form->threadFrame_.Get()) {
      frames_.push_back(form->threadFrame_.Get());
      Await();
      // The clock stands still here, so taking the result does not shift the time from which the
      // next interval counts.
      Step(form);
    }
  }
};

TEST_F(LobbyScreen, TheLobbyOpensForFifteenFramesAndClosesForFifteenWithoutAnAnswer) {
  const FormPtr form = Open(SubForm::TYPE_LOBBY);
  for (int32_t i = 0; i < 14; ++i) Step(form);
  EXPECT_EQ(form->mode_, SubForm::LOBBY_MODE_OPEN);
  Step(form);
  EXPECT_EQ(form->mode_, SubForm::LOBBY_MODE_RUN);
  // The frame counter starts again when the lobby begins to run.
  EXPECT_EQ(form->frame_, 0);
  PressLabel(form, SubForm::SOFTLABEL_BACK);
  EXPECT_EQ(form->mode_, SubForm::LOBBY_MODE_CLOSE);
  for (int32_t i = 0; i < 14; ++i) Step(form);
  // After Back the form stays up for fourteen more updates while it closes and goes with the
  // fifteenth.
  EXPECT_TRUE(Shown(form));
  Step(form);
  EXPECT_FALSE(Shown(form));
  EXPECT_EQ(form->result_, -1);
}

// The polls fall 5, 10, 20, 30, 40, 60 and 80 seconds after the start.
TEST_F(LobbyScreen, PartnerPollsComeFiveFiveThenTenThreeTimesThenEveryTwentySeconds) {
  std::vector<int64_t> polls;
  // The body notes the time and returns without setting a partner, so the lobby has reason to go
  // on polling.
  SubForm::SetThreadBody(SubForm::THMODE_LOBBY_UPDATE_COOP_ASYNC,
                         [this, &polls](SubForm::ThreadFrame&) { polls.push_back(Now()); });
  const FormPtr form = Running(true);
  const int64_t start = Now();
  // One update before any time passes, so that the first interval is counted from start.
  Step(form);
  while (Now() - start < 100000) Tick(form);
  // At least seven, because the next poll is due at 100 seconds, right where the loop ends, and is
  // not part of this check.
  ASSERT_GE(polls.size(), 7u);
  std::vector<int64_t> gaps;
  // Beginning with start makes the first gap the wait before the first poll.
  int64_t last = start;
  for (size_t i = 0; i < 7; ++i) {
    gaps.push_back(polls[i] - last);
    last = polls[i];
  }
  EXPECT_EQ(gaps, (std::vector<int64_t>{5000, 5000, 10000, 10000, 10000, 20000, 20000}));
  EXPECT_EQ(form->lobbyCoopUpdateCount_, static_cast<int32_t>(polls.size()));
  EXPECT_TRUE(Shown(form));
}

TEST_F(LobbyScreen, AFailedBackgroundPollShowsNothingAndWaitsItsIntervalBeforeTheNext) {
  std::vector<int64_t> polls;
  SubForm::SetThreadBody(SubForm::THMODE_LOBBY_UPDATE_COOP_ASYNC, [this, &polls](SubForm::ThreadFrame&) {
    // The time is noted before the throw, so failed polls are counted too.
    polls.push_back(Now());
    throw sys::InvalidOperationException(u"offline");
  });
  const FormPtr form = Running(true);
  const int64_t start = Now();
  Step(form);
  while (Now() - start < 20000) Tick(form);
  // Polls are due at 5, 10 and 20 seconds, and the loop runs up to the last of these.
  ASSERT_EQ(polls.size(), 3u) << "not one poll per update after the first failure";
  EXPECT_EQ(polls[0] - start, 5000);
  EXPECT_EQ(polls[1] - polls[0], 5000);
  EXPECT_EQ(polls[2] - polls[1], 10000);
  // A failed poll counts like any other, which is why the third wait has already grown to 10
  // seconds.
  EXPECT_EQ(form->lobbyCoopUpdateCount_, 3);
  EXPECT_EQ(TopDialog(), nullptr) << "no error shows";
  EXPECT_EQ(Top(), form);
}

TEST_F(LobbyScreen, APartnerWhoAnswersIsAnnouncedOnceTenFramesLater) {
  AddEvent(SubForm::Lobby::EVENT_COOP_PARTNER, "");
  const FormPtr form = Running(true);
  // Marks a poll as just made, so that none is due while the updates below run.
  form->lobbyCoopUpdateTime_ = Now();
  // The partner is set by hand, as if a poll had found one, and the frame count of the
  // announcement starts at 0.
  form->lobbyCoop_ = Player(4321, u"Eagles");
  form->lobbyCoopFrame_ = 0;
  for (int32_t i = 0; i < 9; ++i) Step(form);
  EXPECT_EQ(Runs(SubForm::Lobby::EVENT_COOP_PARTNER), 0);
  Step(form);
  EXPECT_EQ(Runs(SubForm::Lobby::EVENT_COOP_PARTNER), 1);
  // Thirty further updates, three times the delay, would bring out a repeated announcement.
  for (int32_t i = 0; i < 30; ++i) Step(form);
  EXPECT_EQ(Runs(SubForm::Lobby::EVENT_COOP_PARTNER), 1);
  EXPECT_EQ(form->thState_.load(), SubForm::THSTATE_NONE) << "no poll while a partner is there";
}

// While a request is open, button 0 departs and button 1 cancels. Departing needs a partner:
// without one the press starts no operation.
TEST_F(LobbyScreen, WhileAskingSelectCancelsOrDepartsWithThePartner) {
  const struct {
    const char* what;
    int32_t button;
    bool partner;
    int32_t mode;
  } cases[] = {
      {"the request cancelled", 1, false, SubForm::THMODE_LOBBY_WANTED_CANCEL},
      {"off with the partner", 0, true, SubForm::THMODE_DEPARTURE},
      {"no partner to go with", 0, false, kNoMode},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const int32_t mode : {SubForm::THMODE_LOBBY_WANTED_CANCEL, SubForm::THMODE_DEPARTURE}) {
      // The bodies throw, so neither operation does its real work; the test only reads which one
      // was started and with what argument.
      SubForm::SetThreadBody(mode, [](SubForm::ThreadFrame&) { throw sys::InvalidOperationException(u"held"); });
    }
    const FormPtr form = Running(true);
    form->lobbyCoopUpdateTime_ = Now();
    // Cleared first, so that the mode read after the press can only come from that press.
    form->thMode_ = kNoMode;
    if (c.partner) form->lobbyCoop_ = Player(4321, u"Eagles");
    if (c.button == 1) Press(form, Canvas::KEY_RIGHT);
    EXPECT_EQ(form->select2_, c.button);
    Press(form, Canvas::KEY_SELECT);
    EXPECT_EQ(form->thMode_, c.mode);
    if (c.mode == SubForm::THMODE_DEPARTURE) {
      const auto arg = std::dynamic_pointer_cast<game::DepartureArgument>(form->thArgument_);
      ASSERT_NE(arg, nullptr);
      // Kind 0 goes with the partner who answered this player's own request, and the argument
      // holds the very object in lobbyCoop_.
      EXPECT_EQ(arg->kind, 0);
      EXPECT_EQ(arg->partner, form->lobbyCoop_);
    }
    // The frame is handed over before the form that started it is removed.
    if (form->threadFrame_.Get()) frames_.push_back(form->threadFrame_.Get());
    Forms().RemoveAllForms();
    // Removal is carried out by this call, so the next case opens its lobby on an empty stack.
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(LobbyScreen, BackingOutWhileAskingKeepsTheRequestOpen) {
  const FormPtr form = Running(true);
  form->lobbyCoopUpdateTime_ = Now();
  PressLabel(form, SubForm::SOFTLABEL_BACK);
  for (int32_t i = 0; i < SubForm::LOBBY_FADE_FRAMES; ++i) Step(form);
  EXPECT_FALSE(Shown(form));
  // Leaving is not cancelling: the flag in the save stays set, and a lobby opened later would
  // start out asking again.
  EXPECT_EQ(Int(AppData::SAVEI_CHALLENGE_WANTED), 1);
}

TEST_F(LobbyScreen, FromTheListSelectJoinsAListedTeamAndAnEmptyRowDoesNothing) {
  SubForm::SetThreadBody(SubForm::THMODE_DEPARTURE,
                         [](SubForm::ThreadFrame&) { throw sys::InvalidOperationException(u"held"); });
  const FormPtr form = Running(false);
  // The null in the middle stands for a row without a team. The cursor can rest on it, but Select
  // there has no partner to depart with.
  form->lobbyList_ = {Player(11, u"A"), nullptr, Player(33, u"C")};
  Press(form, Canvas::KEY_DOWN);
  ASSERT_EQ(form->select_, 1);
  Press(form, Canvas::KEY_SELECT);
  EXPECT_EQ(form->thState_.load(), SubForm::THSTATE_NONE) << "an empty row starts nothing";
  // On to row 2, the team with friend id 33.
  Press(form, Canvas::KEY_DOWN);
  Press(form, Canvas::KEY_SELECT);
  ASSERT_EQ(form->thMode_, SubForm::THMODE_DEPARTURE);
  frames_.push_back(form->threadFrame_.Get());
  const auto arg = std::dynamic_pointer_cast<game::DepartureArgument>(form->thArgument_);
  ASSERT_NE(arg, nullptr);
  EXPECT_EQ(arg->kind, 1) << "joining that team's request";
  EXPECT_EQ(arg->partner->friendId_, 33);
}

// Without an open request the buttons mean something else than while asking: 0 asks other teams
// for help and 1 departs alone. Both put a question first, and answer 0 is yes.
TEST_F(LobbyScreen, TheButtonsAskFirstThenDepartAloneOrAskForHelp) {
  const struct {
    const char* what;
    int32_t button;
    const char16_t* question;
    int32_t answer;
    int32_t mode;
  } cases[] = {
      {"alone, yes", 1, u"自分のチームだけで\n出発しますか？", 0, SubForm::THMODE_DEPARTURE},
      {"help, yes", 0, u"他のチームへ協力を求めます", 0, SubForm::THMODE_LOBBY_WANTED},
      {"alone, no", 1, u"自分のチームだけで\n出発しますか？", 1, kNoMode},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const int32_t mode : {SubForm::THMODE_LOBBY_WANTED, SubForm::THMODE_DEPARTURE}) {
      SubForm::SetThreadBody(mode, [](SubForm::ThreadFrame&) { throw sys::InvalidOperationException(u"held"); });
    }
    const FormPtr form = Running(false);
    form->thMode_ = kNoMode;
    // Focus 1 sends the keys to the buttons, focus 0 to the list.
    form->focus_ = 1;
    form->select2_ = 0;
    if (c.button == 1) Press(form, Canvas::KEY_LEFT);
    ASSERT_EQ(form->select2_, c.button);
    Press(form, Canvas::KEY_SELECT);
    const FormPtr question = TopDialog();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->GetText(), String(c.question));
    EXPECT_EQ(form->thState_.load(), SubForm::THSTATE_NONE) << "nothing starts before the answer";
    // Stands in for the player's choice. The dialog is then popped and finished, and the lobby
    // reads the result in its next update.
    question->result_ = c.answer;
    Forms().Pop(question);
    Forms().ExecuteInitAndFinish();
    Step(form);
    EXPECT_EQ(form->thMode_, c.mode);
    // The lobby lets go of the dialog after either answer.
    EXPECT_EQ(form->dialog_, nullptr);
    if (form->threadFrame_.Get()) frames_.push_back(form->threadFrame_.Get());
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(LobbyScreen, TheDrawingMakesEachRowAndButtonATouchThatAlsoMovesTheFocus) {
  game::GameView& view = game::GameView::GetInstance();
  view.SetScaleRatio(100);
  view.SetSize(240, 280);
  // The touch areas are registered while drawing, so this must be on before Draw.
  view.SetTouchRegistEnable(true);
  const FormPtr form = Running(false);
  // The rows draw the teams' emblems from the parts pack.
  App().resParts_ = FontBankSet(230, 80, 6, 6);
  for (int32_t i = 0; i < 9; ++i) form->lobbyList_.push_back(Player(100 + i, u"T"));
  // Seven rows fit, so with the first at 2 the window shows rows 2 to 8 of the nine teams.
  form->scrollValue_ = 2;
  // Drops areas registered earlier, so that those found below come from this one drawing.
  view.ClearTouchComponent();
  orvel::Graphics g;
  form->Draw(g);
  const auto tap = [&view](int32_t id, int32_t value) {
    // The value is VALUE_SELECT plus the row in the whole list, not the place in the window.
    const auto c = view.GetComponent(id, value);
    if (!c) return false;
    // A finger lifted on the area, as the game view hands it on.
    orvel::TouchEvent up(orvel::TouchEvent::TYPE_UP, c);
    view.OnTouchEvent(up);
    return true;
  };
  EXPECT_FALSE(view.GetComponent(game::GameView::ID_SLIST, game::GameView::VALUE_SELECT + 1)) << "above the window";
  EXPECT_FALSE(view.GetComponent(game::GameView::ID_SLIST, game::GameView::VALUE_SELECT + 9)) << "below the seven rows";
  // The focus starts on the buttons, so the tap on a row has a change to show.
  form->focus_ = 1;
  ASSERT_TRUE(tap(game::GameView::ID_SLIST, game::GameView::VALUE_SELECT + 8)) << "the window's last row";
  EXPECT_EQ(form->select_, 8);
  EXPECT_EQ(form->focus_, 0) << "a row takes the focus to the list";
  ASSERT_TRUE(tap(game::GameView::ID_DLGCMD, game::GameView::VALUE_SELECT2 + 1));
  EXPECT_EQ(form->select2_, 1);
  EXPECT_EQ(form->focus_, 1) << "a button takes it to the buttons";
}

// --- the friend invitation ----------------------------------------------------

class FriendInvite : public LobbyScreen {
 protected:
  // The base fixture is set up first, since the medal record and the three events are added to the
  // world it prepares.
  void SetUp() override {
    LobbyScreen::SetUp();
    AddItemRecord(game::ItemData::ID_MEDAL, game::ItemData::CATEGORY_MEDAL, 0);
    for (const int32_t id : {SubForm::Lobby::EVENT_INVITE_ASK, SubForm::Lobby::EVENT_INVITE_SENT,
                             SubForm::Lobby::EVENT_INVITE_EXPLAIN}) {
      AddEvent(id, "");
    }
    keeper_ = std::make_shared<game::Character>(0);
    // An arbitrary id that the tests find again in SAVEI_TALK_CHARA once an event has run.
    keeper_->id_ = 42;
  }
  // Builds the form by hand instead of with Open, because chara_ has to be set before the form is
  // initialised.
  FormPtr OpenInvite() {
    auto form = std::make_shared<SubForm>(SubForm::TYPE_FRIEND_INVITE);
    form->chara_ = keeper_;
    Forms().Push(form);
    Forms().ExecuteInitAndFinish();
    return form;
  }
  // Select, and the mail sent in the next update.
  void Send(const FormPtr& form) {
    Press(form, Canvas::KEY_SELECT);
    // value1_ is 1 while a mail waits to be sent; the next update sends it and sets the member
    // back to 0.
    EXPECT_EQ(form->value1_, 1);
    Step(form);
    EXPECT_EQ(form->value1_, 0);
  }
  std::shared_ptr<game::Character> keeper_;
};

TEST_F(FriendInvite, TheMailCarriesTheStoreLinkWithTheFriendIdAsReferrer) {
  // Created before the screen opens, so that the launchMailer call is among those recorded.
  testsupport::ScopedAndroid android;
  const FormPtr form = OpenInvite();
  Send(form);
  EXPECT_EQ(Runs(SubForm::Lobby::EVENT_INVITE_ASK), 1);
  EXPECT_EQ(Runs(SubForm::Lobby::EVENT_INVITE_SENT), 1);
  EXPECT_EQ(Int(AppData::SAVEI_TALK_CHARA), 42);
  const std::string link = SubForm::Lobby::InviteLink().ToUtf8();
  // Searching backwards from position 0 can match only at the start, so this tests the prefix of
  // the link.
  EXPECT_EQ(link.rfind("market://details?id=", 0), 0u) << link;
  // %3D is an encoded equals sign: it belongs to the referrer value and must not split it into
  // another parameter.
  EXPECT_NE(link.find("&referrer=friend_invitation%3D"), std::string::npos) << link;
  // Without this flag the test would pass when no mailer call was recorded, as the checks in the
  // loop would then never run.
  bool mailed = false;
  for (const auto& call : android->Calls()) {
    if (call.member != "launchMailer") continue;
    mailed = true;
    const std::string args = testsupport::ArgsText(call.args);
    EXPECT_NE(args.find("フレンド紹介 Skybase"), std::string::npos) << args;
    EXPECT_NE(args.find("for Androidをインストールしてね。"), std::string::npos) << args;
    EXPECT_NE(args.find(link), std::string::npos) << "the body ends with the link: " << args;
  }
  EXPECT_TRUE(mailed) << "the mail composer opened";
}

TEST_F(FriendInvite, TheBonusIsOfferedOnlyTheFirstTimeAnInvitationIsSent) {
  const FormPtr form = OpenInvite();
  // Read before sending, so the gain can be measured whatever the starting amount.
  const int64_t medals = App().GetMedal();
  Send(form);
  const FormPtr gift = Top();
  ASSERT_NE(gift, form);
  ASSERT_EQ(gift->type_, SubForm::TYPE_GIFT);
  EXPECT_EQ(gift->chara_, keeper_);
  ASSERT_NE(gift->data_, nullptr);
  ASSERT_NE(gift->data_->GetItem(), nullptr);
  EXPECT_EQ(gift->data_->GetItem()->GetItemId(), game::ItemData::ID_MEDAL);
  EXPECT_EQ(gift->data_->opt_[0], AppData::GetFriendInviteBonus());
  EXPECT_EQ(Int(AppData::SAVEI_FRIEND_INVITE_BONUS_MAIL), 0) << "not before the gift is taken";
  // Puts the gift screen far past its first frames, so that Select closes it.
  gift->frame_ = 1000;
  Press(gift, Canvas::KEY_SELECT);
  ASSERT_FALSE(Shown(gift));
  EXPECT_EQ(App().GetMedal(), medals + AppData::GetFriendInviteBonus());
  // The slot is set by the invitation screen's own update after the gift has closed, not by the
  // gift itself.
  Step(form);
  EXPECT_EQ(Int(AppData::SAVEI_FRIEND_INVITE_BONUS_MAIL), 1);
  // With the slot now at 1 the mail still goes out and its event runs a second time, but no gift
  // form is pushed.
  Send(form);
  EXPECT_EQ(Top(), form) << "a second invitation gives nothing";
  EXPECT_EQ(Runs(SubForm::Lobby::EVENT_INVITE_SENT), 2);
}

TEST_F(FriendInvite, TheExplanationRunsOnItsKeyAndBackCloses) {
  const FormPtr form = OpenInvite();
  Press(form, Canvas::KEY_USER1);
  EXPECT_EQ(Runs(SubForm::Lobby::EVENT_INVITE_EXPLAIN), 1);
  EXPECT_EQ(Int(AppData::SAVEI_TALK_CHARA), 42);
  PressLabel(form, SubForm::SOFTLABEL_BACK);
  EXPECT_FALSE(Shown(form));
  // Neither the explanation nor closing the screen counts as sending an invitation.
  EXPECT_EQ(Runs(SubForm::Lobby::EVENT_INVITE_SENT), 0);
}

}  // namespace
}  // namespace gametest
