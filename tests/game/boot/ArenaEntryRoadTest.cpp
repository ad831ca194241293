// The arena's first entry and the first team registration, played from the
// title on the service stand-in run in-process, over the demo content, with
// scripted keys and one driven clock: a player whose game is past the
// secretary's contract (the arena open) and who has registered no team
// sees no friend entry on the title; continued into the base, the player
// opens the field list from the main menu, where the arena stands first,
// and enters it: the guide's two talks tell of team names, and the team
// registration opens. The name row opens the text-entry panel, a nickname
// is typed, the register row asks and "はい" starts the worker, which
// registers the team on the stand-in; the screen closes, and the arena's
// entry then opens the arena itself. The system menu's friend entry opens
// the friend list under the nickname, and back at the title the friend
// entry is listed. While a worker waits for the stand-in no form updates
// and time stands still, so the screens come in the same order on every
// run.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/skybase/ServiceProfile.h"
#include "framework/io/net/Http.h"
#include "framework/platform/panel/FepPanel.h"
#include "framework/runtime/util/ClockTime.h"
#include "game/base/GameForm.h"
#include "game/boot/TitleForm.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/core/MyConfig.h"
#include "game/core/Util.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormThread.h"
#include "game/online/ConnectForm.h"
#include "game/online/FriendForm.h"
#include "game/online/MyFriend.h"
#include "game/online/OrvelService.h"
#include "tests/game/boot/BaseMenus.h"
#include "tests/game/boot/KeptRoad.h"
#include "tests/support/game/ServiceProfileKit.h"
#include "tools/standin/Profile.h"
#include "tools/standin/Scripts.h"
#include "tools/standin/Server.h"

namespace gametest {
namespace {

using game::AppData;
using game::FriendForm;
using game::MyFriend;
using game::SubForm;
using game::TitleForm;
using orvel::Canvas;
using orvel::String;

// The nickname the player types for the team, and as the panel gives it
// back: with the mark that ends a player's text.
constexpr const char16_t* kNickname = u"つばさ隊";
constexpr const char16_t* kTypedNickname = u"つばさ隊\b";
// The shared generator's seed and the clock as the player continues the
// game from the title: the login and the new game before took as many
// frames as the stand-in's answers came in.
constexpr int64_t kRoadSeed = 4127;
constexpr int64_t kRoadClock = 6'000'000;

// A menu screen's entry under its cursor, or -1.
int32_t EntryUnderCursor(const SubForm& menu) {
  const int32_t at = menu.select_;
  return at >= 0 && at < menu.menus_.Length() && !menu.menus_[at].IsNull() ? menu.menus_[at][0] : -1;
}

class ArenaEntryRoad : public KeptRoad {
 public:
  void SetUp() override {
    KeptRoad::SetUp();
    orvel::Http::ResetForTest();
    standin::Settings settings;
    settings.profileFolder = temp_.Path() / "standin";
    settings.log = [](const std::string&) {};
    server_ = std::make_unique<standin::Server>(std::move(settings), standin::ServiceScripts());
    const auto profile =
        app::ReadServiceProfile(server_->GetProfile().caFile.parent_path() / standin::kProfileFile);
    ASSERT_TRUE(profile.has_value()) << "the stand-in's profile reads";
    game::MyConfig::UseServiceProfile(*profile);
    MyFriend::ResetForTest();
    FriendForm::ResetForTest();
    // The wait window the service screens draw is made once and keeps the
    // game's data of the world it was made in.
    game::ConnectForm::ResetForTest();
    onStep_ = [this] { Repaint(); };
  }
  // The friend pages, the wait window and the forms the road holds go
  // before the world does: one let go after it would make the game's data
  // again, for a screen of another size, which the next world would keep.
  void TearDown() override {
    orvel::panel::FepPanel::ResetForTest();
    game::ConnectForm::ResetForTest();
    FriendForm::ResetForTest();
    MyFriend::ResetForTest();
    top_.reset();
    title_.reset();
    trace_ = BattleTrace();
    KeptRoad::TearDown();
    server_.reset();
  }
  // The screens that came on top, in their order: a menu screen by its
  // type and the first page of its text, a friend page by its type.
  void Observe() override {
    const auto top = Forms().GetTopForm();
    if (top == top_) return;
    top_ = top;
    if (const auto sub = std::dynamic_pointer_cast<SubForm>(top)) {
      screens_.push_back(sub->type_);
    } else if (const auto page = std::dynamic_pointer_cast<FriendForm>(top)) {
      trace_.Line(frame_, "friend page " + std::to_string(page->GetType()));
    } else if (top == App().frmGame_) {
      trace_.Line(frame_, "base screen");
    }
    trace_.Observe(frame_, -1, top);
  }
  bool OnStack(const std::shared_ptr<orvel::FormBase>& form) { return Forms().GetFormIndex(form) >= 0; }
  // While a worker waits for the stand-in, the UI thread serves only the
  // work the worker hands it, and no form updates: time, the road's frame
  // count and every screen stay where they are until the worker has ended,
  // however long the answer took, and the outcome is taken in the next
  // frame of the road.
  bool WaitForTheService(const std::function<bool()>& done) {
    return testsupport::SpinUntil(done, [this] { app_.ExecuteUIMethods(); });
  }
  // Turns the pages of the talk window on top until it has closed.
  void ReadTheTalk() {
    const auto talk = TopMenuScreen();
    ASSERT_TRUE(talk && talk->type_ == SubForm::TYPE_TALK) << TopScreenText();
    for (int32_t i = 0; i < 20 && OnStack(talk); ++i) Press(Canvas::KEY_SELECT);
    ASSERT_FALSE(OnStack(talk)) << "the talk closes on its last page";
  }
  // From the base on top: the menu's soft key, the main menu's cursor on
  // `entry` and the select key.
  void OpenFromTheMainMenu(int32_t entry) {
    ASSERT_EQ(Forms().GetTopForm(), App().frmGame_) << TopScreenText();
    ASSERT_NO_FATAL_FAILURE(PressSoftLabel(*this, game::GameForm::SOFT_MENU));
    ASSERT_TRUE(MenuComes(*this, SubForm::TYPE_MAIN_MENU)) << TopScreenText();
    const auto menu = TopMenuScreen();
    for (int32_t i = 0; i < menu->menus_.Length() && EntryUnderCursor(*menu) != entry; ++i) Press(Canvas::KEY_DOWN);
    ASSERT_EQ(EntryUnderCursor(*menu), entry) << "down reaches the entry " << entry;
    Press(Canvas::KEY_SELECT);
  }
  // Back to the title the road's own way: the game saved, the title made
  // current again; it lets go of the game in play.
  void BackToTheTitle() {
    App().OnSaveGame();
    App().frmTitle_ = title_;
    Forms().ChangeCurrentForm(App().frmTitle_, false);
    ASSERT_TRUE(FramesUntil([this] { return Forms().GetTopForm() == App().frmTitle_ && !App().save_; }));
    Frame();
  }

  void Road() {
    // The boot logs in on the stand-in on its way to the title.
    ASSERT_NO_FATAL_FAILURE(BootToTitle());
    game::OrvelService& service = game::OrvelService::GetInstance();
    ASSERT_TRUE(service.IsLogin()) << "the boot logged in";
    const std::string friendId = service.GetFriendId().ToUtf8();
    // The login set the game's clock to the service's: game time is the
    // road's again, so the days the game counts are the same on every run.
    orvel::ClockTime::ResetForTest();

    // A game past the secretary's contract, with the leader in an
    // aircraft, saved: the contract's event opens the arena.
    ASSERT_NO_FATAL_FAILURE(CreateLeader());
    ASSERT_NO_FATAL_FAILURE(IntoTheBase());
    const auto base = std::dynamic_pointer_cast<game::GameForm>(App().frmGame_);
    ASSERT_TRUE(FramesUntil([&] { return base->state_ == game::GameForm::STATE_PUB && Forms().GetTopForm() == base; }));
    App().ExecEvent(game::AppData2::EVENT_YARROW_CONTRACT_OK);
    ASSERT_TRUE(App().Check(AppData::FLAG_YARROW));
    ASSERT_TRUE(App().Check(AppData::FLAG_ARENA)) << "the contract opens the arena";
    ASSERT_NO_FATAL_FAILURE(BoardTheLeader());

    // The title over that save: no team, so no friend entry.
    ASSERT_NO_FATAL_FAILURE(BackToTheTitle());
    EXPECT_EQ(Title()->GetMenus(), (std::vector<int32_t>{TitleForm::MENU_START, TitleForm::MENU_DATA}));
    clock_->Set(kRoadClock);
    game::Util::Randomize(kRoadSeed);
    Forms().loopCounter_ = 0;
    trace_.Line(frame_, "continue");
    Tap(Canvas::KEY_SELECT);
    ASSERT_NO_FATAL_FAILURE(IntoTheBase());
    const auto continued = std::dynamic_pointer_cast<game::GameForm>(App().frmGame_);
    // The day's notices of a continued game are read and closed.
    for (int32_t i = 0; i < 40 && !(continued->state_ == game::GameForm::STATE_PUB && Forms().GetTopForm() == continued);
         ++i) {
      if (TopMenuScreen()) {
        Press(Canvas::KEY_SELECT);
      } else {
        Step();
      }
    }
    ASSERT_TRUE(continued->state_ == game::GameForm::STATE_PUB && Forms().GetTopForm() == continued)
        << "state " << continued->state_ << ", on top: " << TopScreenText();
    ASSERT_TRUE(App().Check(AppData::FLAG_ARENA)) << "the continued game has the arena open";
    trace_.Line(frame_, "continued");

    // 探検 on the main menu: the field list has the arena first.
    ASSERT_NO_FATAL_FAILURE(OpenFromTheMainMenu(SubForm::MENU_ADVENTURE));
    ASSERT_TRUE(MenuComes(*this, SubForm::TYPE_FIELD_SELECT)) << TopScreenText();
    const auto fields = TopMenuScreen();
    ASSERT_FALSE(fields->qlist1_.empty());
    const game::IntArray page = fields->qlist1_[0];
    ASSERT_GT(page.Length(), 1);
    ASSERT_EQ(page[0], -1) << "the arena stands first on the field list";
    for (int32_t i = 0; i < page.Length() && fields->select_ != 0; ++i) Press(Canvas::KEY_UP);
    ASSERT_EQ(fields->select_, 0);

    // The first entry: the guide's two talks, then the team registration.
    ASSERT_FALSE(App().CheckAlreadyEvent(game::AppData2::EVENT_ARENA_FIRST));
    Press(Canvas::KEY_SELECT);
    ASSERT_TRUE(MenuComes(*this, SubForm::TYPE_TALK)) << TopScreenText();
    const auto first = TopMenuScreen();
    ASSERT_GE(first->textAry_.Length(), 1);
    EXPECT_NE(first->textAry_[0].ToUtf8().find("アリーナ"), std::string::npos) << first->textAry_[0].ToUtf8();
    ASSERT_NO_FATAL_FAILURE(ReadTheTalk());
    ASSERT_TRUE(MenuComes(*this, SubForm::TYPE_TALK)) << TopScreenText();
    const auto second = TopMenuScreen();
    ASSERT_GE(second->textAry_.Length(), 1);
    EXPECT_NE(second->textAry_[0].ToUtf8().find("チーム名"), std::string::npos) << second->textAry_[0].ToUtf8();
    ASSERT_NO_FATAL_FAILURE(ReadTheTalk());
    ASSERT_TRUE(MenuComes(*this, SubForm::TYPE_TEAM_REGIST)) << TopScreenText();
    const auto regist = TopMenuScreen();
    EXPECT_TRUE(App().CheckAlreadyEvent(game::AppData2::EVENT_ARENA_FIRST));

    // The name row opens the text-entry panel; the nickname typed and OK.
    ASSERT_EQ(regist->select_, SubForm::TEAMREGIST_NAME);
    Press(Canvas::KEY_SELECT);
    ASSERT_NO_FATAL_FAILURE(TypeName(kNickname));
    Step();
    EXPECT_EQ(regist->text_, String(kTypedNickname));

    // Up from the name row is the register row; it asks, and "はい" (where
    // the cursor stands) starts the worker.
    Press(Canvas::KEY_UP);
    ASSERT_EQ(regist->select_, SubForm::TEAMREGIST_ENTRY);
    Press(Canvas::KEY_SELECT);
    const auto question = TopMenuScreen();
    ASSERT_NE(question, regist);
    EXPECT_EQ(question->GetText(), String(u"この内容で宜しいですか？\n※他の人へ公開されます"));
    EXPECT_NE(App().save_->strs[AppData::SAVES_NAME], String(kTypedNickname)) << "nothing is stored before";
    Press(Canvas::KEY_SELECT);
    ASSERT_EQ(regist->thMode_, SubForm::THMODE_TEAM_REGIST);
    const auto worker = regist->threadFrame_.Get();
    ASSERT_TRUE(WaitForTheService([&] { return !worker || worker->Done(); })) << TopScreenText();
    ASSERT_TRUE(StepsUntil([&] { return !OnStack(regist); })) << TopScreenText();
    trace_.Line(frame_, "registered");

    // The stand-in holds the team under the player's friend id; the game
    // keeps the nickname as the team's and the friend service's name.
    const auto card = server_->GetService().GetUsers().Card(std::stoi(friendId));
    ASSERT_TRUE(card.has_value());
    std::string sent = App().GetTeamName(kTypedNickname).ToUtf8();
    sent.erase(std::remove(sent.begin(), sent.end(), '\b'), sent.end());
    EXPECT_EQ(card->name, sent);
    EXPECT_NE(card->name.find(String(kNickname).ToUtf8()), std::string::npos) << card->name;
    EXPECT_EQ(App().save_->strs[AppData::SAVES_NAME], String(kTypedNickname));
    EXPECT_EQ(MyFriend::GetInstance().GetFriendName(), String(kTypedNickname));
    EXPECT_EQ(App().eventNum_[212], 1) << "the registration's event ran";
    ASSERT_TRUE(MenuComes(*this, SubForm::TYPE_FIELD_SELECT)) << "back on the field list: " << TopScreenText();

    // The arena's entry now opens the arena itself.
    screens_.clear();
    Press(Canvas::KEY_SELECT);
    ASSERT_FALSE(screens_.empty());
    EXPECT_EQ(screens_.front(), SubForm::TYPE_ARENA) << "the arena opens, no first-entry event";
    EXPECT_EQ(App().eventNum_[game::AppData2::EVENT_ARENA_FIRST], 1);
    const auto arena = TopMenuScreen();
    if (arena && arena->type_ == SubForm::TYPE_ARENA) {
      const auto search = arena->threadFrame_.Get();
      ASSERT_TRUE(WaitForTheService([&] { return !search || search->Done(); })) << TopScreenText();
    }
    // Whatever the search found, 戻る and the select key lead back to the
    // field list, and 戻る from there to the base.
    for (int32_t i = 0; i < 20 && Forms().GetTopForm() != fields; ++i) {
      if (SoftKeyShowing(AppData::SOFT_MODORU) != 0) {
        Press(SoftKeyShowing(AppData::SOFT_MODORU));
      } else {
        Press(Canvas::KEY_SELECT);
      }
    }
    ASSERT_EQ(Forms().GetTopForm(), fields) << TopScreenText();
    ASSERT_NO_FATAL_FAILURE(PressSoftLabel(*this, AppData::SOFT_MODORU));
    ASSERT_TRUE(StepsUntil([&] { return Forms().GetTopForm() == App().frmGame_; })) << TopScreenText();

    // The system menu's friend entry is open and opens the friend list.
    ASSERT_NO_FATAL_FAILURE(OpenFromTheMainMenu(SubForm::MENU_SYSTEM));
    ASSERT_TRUE(MenuComes(*this, SubForm::TYPE_SYSTEM_MENU)) << TopScreenText();
    const auto system = TopMenuScreen();
    for (int32_t i = 0; i < system->menus_.Length() && EntryUnderCursor(*system) != SubForm::MENU_FRIEND; ++i) {
      Press(Canvas::KEY_DOWN);
    }
    ASSERT_EQ(EntryUnderCursor(*system), SubForm::MENU_FRIEND);
    EXPECT_EQ(system->menus_[system->select_][1], 1) << "the friend entry is open with a team";
    Press(Canvas::KEY_SELECT);
    std::shared_ptr<FriendForm> list;
    for (int32_t i = 0; i < Forms().GetFormsNum() && !list; ++i) {
      list = std::dynamic_pointer_cast<FriendForm>(Forms().GetForm(i));
    }
    ASSERT_NE(list, nullptr) << "a friend page opened; on top: " << TopScreenText();
    EXPECT_EQ(list->GetType(), FriendForm::TYPE_FRIEND_LIST);
    // The first visit explains the friends over the list; the list's fetch
    // ends meanwhile, and the explanation is read and closed.
    ASSERT_TRUE(StepsUntil([&] {
      const auto top = std::dynamic_pointer_cast<FriendForm>(Forms().GetTopForm());
      return top && top != list;
    })) << TopScreenText();
    ASSERT_TRUE(WaitForTheService([&] { return list->IsWorkDone(); }));
    for (int32_t i = 0; i < 10 && Forms().GetTopForm() != list; ++i) Press(Canvas::KEY_SELECT);
    ASSERT_EQ(Forms().GetTopForm(), list) << TopScreenText();
    Step();
    ASSERT_FALSE(list->IsWorking());
    EXPECT_TRUE(MyFriend::GetInstance().GetFriendList().empty()) << "nobody else plays on this stand-in";
    // The list's title is the friend service's name: the nickname.
    EXPECT_EQ(MyFriend::GetInstance().GetFriendName(), String(kTypedNickname));
    ASSERT_NO_FATAL_FAILURE(PressSoftLabel(*this, AppData::SOFT_MODORU));
    ASSERT_TRUE(StepsUntil([&] { return !OnStack(list); })) << TopScreenText();
    ASSERT_TRUE(StepsUntil([&] { return Forms().GetTopForm() == App().frmGame_; })) << TopScreenText();

    // The title again: the friend entry is listed now.
    ASSERT_NO_FATAL_FAILURE(BackToTheTitle());
    EXPECT_EQ(Title()->GetMenus(),
              (std::vector<int32_t>{TitleForm::MENU_START, TitleForm::MENU_FRIEND, TitleForm::MENU_DATA}));
  }

  std::vector<int32_t> screens_;
  std::shared_ptr<orvel::FormBase> top_;
  ServiceProfileSettings profileSettings_;
  std::unique_ptr<standin::Server> server_;
};

TEST(ArenaEntryRoadTest, AFirstArenaEntryRegistersTheTeamOnTheStandinAndOpensTheFriendEntry) {
  ArenaEntryRoad road;
  RunRoad(road, [&road] { std::cout << road.trace_.Text(); });
}

}  // namespace
}  // namespace gametest
