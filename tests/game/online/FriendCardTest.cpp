// The title screen's card of the friend service's random player: its
// pieces, its area, nothing without a player or pictures, and the player's
// leader and rank once the details have a rank.

#include <gtest/gtest.h>

#include <memory>

#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/data/JobData.h"
#include "game/online/FriendForm.h"
#include "game/online/MyFriend.h"
#include "tests/support/game/OnlineKit.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::FriendForm;
using game::MyFriend;

class FriendCard : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    online_ = std::make_unique<gametest::OnlineScope>();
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
    gametest::Answer("friend/friend_random.php", "OK\n8|Rin|1|0|0");
    ASSERT_TRUE(MyFriend::GetInstance().UpdateRandomFriend());
  }
  std::unique_ptr<gametest::OnlineScope> online_;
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

TEST_F(FriendCard, ThePlayersLeaderAndRankShowOnceTheDetailsHaveARank) {
  MeetRandomPlayer();
  FriendForm::SetResource(pack);
  // The common set: the pilot's aura (its frame tells where the pilot is)
  // and the rank digits; the game set: the rank badge.
  auto com = MakeSet(game::AppData::RESCOM_AURA + 1, 0);
  PutBank(com, game::AppData::RESCOM_AURA, FontBank(60, 6, 6));
  PutBank(com, FriendForm::RESCOM_NUM32, FontBank(10, 6, 8));
  App().resCom_ = com;
  auto gamePack = MakeSet(FriendForm::RESGAME_GUILD_RANK + 1, 0);
  PutBank(gamePack, FriendForm::RESGAME_GUILD_RANK, FontBank(2, 16, 8));
  App().resGame_ = gamePack;
  App().jobData_ = sys::Array<std::shared_ptr<game::JobData>>(1);
  App().jobData_[0] = std::make_shared<game::JobData>();
  const auto draw = [this] {
    ClearScreen();
    ASSERT_TRUE(FriendForm::DrawRandomFriend(g, 120, 15).has_value());
  };
  draw();
  EXPECT_EQ(FrameAt(89, 50), -1) << "no details: no pilot";
  EXPECT_EQ(FrameAt(99, 40), -1) << "and no badge";
  gametest::AnswerTable(
      "gamedata.php", "t_gamedata_chal",
      "OK\n" + gametest::GameDataRow(8, {{"s_info", "T|a,0,3,0,1,-1&-1,-1&-1&-1&-1"}, {"rank", "6"}}));
  FriendForm::UpdateFriendInfo(MyFriend::GetInstance().GetRandomFriend());
  const auto info = FriendForm::GetFriendInfo(8);
  ASSERT_TRUE(info && info->Leader);
  info->Leader->auraLevel_ = 4;
  draw();
  EXPECT_EQ(FrameAt(89, 50), 8) << "the leader at (center - 32, top + 34)";
  EXPECT_EQ(FrameAt(99, 40), 1) << "the rank badge left of (center, top + 24)";
  EXPECT_EQ(FrameAt(121, 40), 6) << "the rank from there";
}

}  // namespace
}  // namespace gametest
