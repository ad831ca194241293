// The title's friend entry and the random player's card: the entry is
// listed once a nickname is registered and opens the friend screen, whose
// back key returns to the title; the "new" mark and the card with its
// touch follow the friend service.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/app/TouchComponent.h"
#include "framework/app/TouchEvent.h"
#include "framework/lang/Language.h"
#include "game/boot/TitleForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/online/FriendForm.h"
#include "game/online/MyFriend.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/OnlineKit.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::FriendForm;
using game::GameView;
using game::MyFriend;
using game::TitleForm;
using orvel::Canvas;

// A hub whose service has started `starts` times.
class StartedHub : public gametest::LoopbackHub {
 public:
  StartedHub(const std::string& host, int32_t starts) : LoopbackHub(host) { startCount_.store(starts); }
};

// Fixture for the title form on top of the scene world. Tests set up the nickname and the random
// player through MyFriend, open the title with OpenTitle, then drive it by key, touch or draw.
// Forms are singleton-held, so state left by one test would reach the next without the resets in
// SetUp and TearDown.
class TitleFriend : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    online_ = std::make_unique<gametest::OnlineScope>();
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    App().InitSystemSaveData();
    // OR-ing keeps the other system flags that InitSystemSaveData left, so this has to come after
    // that call.
    App().sysSave_->ints[AppData::SYSSAVEI_FLAG] |= AppData::SYSSAVE_FLAG_FRIEND_EXPLAIN;
    view().SetScaleRatio(100);
    view().SetSize(240, 280);
    view().SetTouchRegistEnable(true);
    FriendForm::ResetForTest();
    MyFriend::GetInstance().SetSaveInt(game::FriendData::FRISAVEI_FLAG, game::FriendData::FRISAVE_FLAG_ABOUT_FRIEND);
  }
  void TearDown() override {
    // title_ is still null when a test stops before OpenTitle. The forms are removed and the queue
    // is run while the online scope still exists; the scope goes before the base world.
    if (title_) title_->Finish();
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    FriendForm::ResetForTest();
    online_.reset();
    SceneWorld::TearDown();
  }
  static game::FormManager& Forms() { return game::FormManager::GetInstance(); }
  static GameView& view() { return GameView::GetInstance(); }
  // Push takes effect when ExecuteInitAndFinish runs. The wait then keeps running UI methods until
  // the music is done, so tests start from a settled title.
  void OpenTitle() {
    title_ = std::make_shared<TitleForm>();
    App().frmTitle_ = title_;
    Forms().Push(title_);
    Forms().ExecuteInitAndFinish();
    ASSERT_TRUE(testsupport::SpinUntil([&] { return title_->IsMusicDone(); }, [&] { app.ExecuteUIMethods(); }));
  }
  // The hub is set as the base instance, in the service and in the online scope, so all three
  // refer to the same start count. It can be called again on an open title to change the count.
  void UseHub(int32_t starts) {
    auto hub = std::make_shared<StartedHub>(gametest::Server().Url("/"), starts);
    orvel::OrvelBase::SetInstance(hub);
    game::OrvelService::InstallForTest(hub);
    online_->hub = hub;
  }
  void MeetRandomPlayer() {
    // The first field of the record, 8, is the friend id that the request page is later checked
    // against.
    gametest::Answer("friend/friend_random.php", "OK\n8|Rin|1|0|0");
    ASSERT_TRUE(MyFriend::GetInstance().UpdateRandomFriend());
  }
  // Updates the friend page on top until its worker has ended.
  void SettleTop() {
    const auto page = std::dynamic_pointer_cast<FriendForm>(Forms().GetTopForm());
    // With any other form on top there is no worker to wait for, and the helper returns quietly.
    if (!page) return;
    ASSERT_TRUE(testsupport::SpinUntil([&] { return !page->IsWorking(); }, [&] {
      app.ExecuteUIMethods();
      page->Update();
    }));
    Forms().ExecuteInitAndFinish();
  }
  static void Press(const std::shared_ptr<orvel::FormBase>& form, int32_t key) {
    Canvas& canvas = Canvas::GetInstance();
    canvas.KeyClick(key);
    // The click is decided before Update so that the form can read it, and the state is decided
    // again before queued form changes run.
    canvas.DecideKeyState();
    form->Update();
    canvas.DecideKeyState();
    Forms().ExecuteInitAndFinish();
  }
  orvel::TouchComponentPtr Card() {
    // Components from an earlier draw are dropped first, so a non-null result can only come from
    // this draw.
    view().ClearTouchComponent();
    title_->Draw(g);
    return view().GetComponent(GameView::ID_DLGCMD, TitleForm::TOUCH_RANDOM_FRIEND);
  }

  std::unique_ptr<gametest::OnlineScope> online_;
  std::shared_ptr<TitleForm> title_;
};

TEST_F(TitleFriend, TheEntryIsListedOnlyWithANickname) {
  OpenTitle();
  EXPECT_EQ(title_->GetMenus(), (std::vector<int32_t>{TitleForm::MENU_START, TitleForm::MENU_DATA}));
  Forms().RemoveAllForms();
  Forms().ExecuteInitAndFinish();
  MyFriend::GetInstance().SetFriendName(u"Ace");
  OpenTitle();
  EXPECT_EQ(title_->GetMenus(),
            (std::vector<int32_t>{TitleForm::MENU_START, TitleForm::MENU_FRIEND, TitleForm::MENU_DATA}));
}

TEST_F(TitleFriend, TheEntryOpensTheFriendListAndTheBackKeyReturnsToTheTitle) {
  MyFriend::GetInstance().SetFriendName(u"Ace");
  OpenTitle();
  // The value is an index into the menu list: with a nickname the list is start, friend, data, so
  // 1 picks the friend entry.
  title_->SetTouchValue(TitleForm::TOUCH_MENU_SELECT, 1);
  Press(title_, Canvas::KEY_SELECT);
  const auto page = std::dynamic_pointer_cast<FriendForm>(Forms().GetTopForm());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetType(), FriendForm::TYPE_FRIEND_LIST);
  SettleTop();
  ASSERT_EQ(Forms().GetTopForm(), page);
  Canvas::GetInstance().SetSoftLabel(1, AppData::softLabels_[AppData::SOFT_MODORU]);
  Press(page, Canvas::KEY_SOFT2);
  EXPECT_EQ(Forms().GetTopForm(), title_);
}

TEST_F(TitleFriend, TheCardShowsAfterTwoStartsAndItsTouchOpensTheRequestPage) {
  MyFriend::GetInstance().SetFriendName(u"Ace");
  MeetRandomPlayer();
  for (int32_t bank = 0; bank <= FriendForm::RESFRIEND_SEB_RANDOM_BG; ++bank) SetBank(bank, FontBank(3, 4, 4));
  FriendForm::SetResource(pack);
  OpenTitle();
  UseHub(1);
  EXPECT_EQ(Card(), nullptr) << "one start shows no card";
  UseHub(2);
  const auto card = Card();
  // Worked through, x is 45 - 31 = 14 and y is 15 - 18 = -3, which is cut to 0. The full height 53
  // + 18 = 71 loses those 3 and becomes 68, which is 53 + 15.
  ASSERT_NE(card, nullptr);
  // The card's rectangle {45, 15, 150, 53} with margins 31, 31, 18, 0,
  // cut at the view's top edge.
  EXPECT_EQ((std::array<int32_t, 4>{card->x, card->y, card->width, card->height}),
            (std::array<int32_t, 4>{45 - 31, 0, 150 + 62, 53 + 15}));
  orvel::TouchEvent e;
  e.type = orvel::TouchEvent::TYPE_CLICK;
  e.component = card;
  // False is the expected result for a touch the title has handled; the opened page below confirms
  // it.
  EXPECT_FALSE(title_->OnTouchEvent(e)) << "the title takes the touch";
  Forms().ExecuteInitAndFinish();
  const auto page = std::dynamic_pointer_cast<FriendForm>(Forms().GetTopForm());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetType(), FriendForm::TYPE_APPLY);
  EXPECT_EQ(page->GetTargetFriend()->GetFriendId().ToUtf8(), "8");
}

TEST_F(TitleFriend, NoCardWithoutANickname) {
  MyFriend::GetInstance().SetFriendName(u"Ace");
  MeetRandomPlayer();
  for (int32_t bank = 0; bank <= FriendForm::RESFRIEND_SEB_RANDOM_BG; ++bank) SetBank(bank, FontBank(3, 4, 4));
  FriendForm::SetResource(pack);
  // The name is cleared only after the player has been fetched. Player, images and two starts
  // match the test that does show the card, which leaves the empty name as the reason for the
  // null.
  MyFriend::GetInstance().SetFriendName(u"");
  OpenTitle();
  UseHub(2);
  EXPECT_EQ(Card(), nullptr);
}

}  // namespace
}  // namespace gametest
