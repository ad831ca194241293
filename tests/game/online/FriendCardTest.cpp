// The title screen's card of the friend service's random player.

#include <gtest/gtest.h>

#include <memory>

#include "game/online/FriendForm.h"
#include "game/online/MyFriend.h"
#include "tests/game/core/SceneKit.h"
#include "tests/game/online/OnlineKit.h"

namespace gametest {
namespace {

using game::FriendForm;
using game::MyFriend;

class FriendCard : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    online_ = std::make_unique<onlinekit::OnlineScope>();
    FriendForm::ResetForTest();
    for (int32_t bank = 0; bank <= FriendForm::RESFRIEND_SEB_RANDOM_BG; ++bank) SetBank(bank, FontBank(3, 4, 4));
  }
  void TearDown() override {
    FriendForm::ResetForTest();
    online_.reset();
    SceneWorld::TearDown();
  }
  void MeetRandomPlayer() {
    MyFriend::GetInstance().SetFriendName(u"Ace");
    onlinekit::Answer("friend/friend_random.php", "OK\n8|Rin|1|0|0");
    ASSERT_TRUE(MyFriend::GetInstance().UpdateRandomFriend());
  }
  std::unique_ptr<onlinekit::OnlineScope> online_;
};

TEST_F(FriendCard, TheCardDrawsItsPartsAndAnswersItsArea) {
  MeetRandomPlayer();
  FriendForm::SetResource(pack);
  const auto area = FriendForm::DrawRandomFriend(g, 120, 15);
  ASSERT_TRUE(area.has_value());
  EXPECT_EQ(*area, (std::array<int32_t, 4>{45, 15, 150, 53}));
  EXPECT_EQ(FrameAt(46, 16), 0);   // the background
  EXPECT_EQ(FrameAt(50, 66), 2);   // the decorations
  EXPECT_EQ(FrameAt(175, 66), 1);
  EXPECT_EQ(FrameAt(88, 5), 0);
}

TEST_F(FriendCard, NoCardWithoutAPlayerOrPictures) {
  FriendForm::SetResource(pack);
  EXPECT_FALSE(FriendForm::DrawRandomFriend(g, 120, 15).has_value());
  MeetRandomPlayer();
  FriendForm::SetResource(nullptr);  // and no "friend.dat" is packaged
  EXPECT_FALSE(FriendForm::DrawRandomFriend(g, 120, 15).has_value());
  EXPECT_EQ(FrameAt(46, 16), -1);
}

}  // namespace
}  // namespace gametest
