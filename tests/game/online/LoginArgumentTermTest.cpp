// The script condition on the start arguments that the service's login hands
// out.

#include <gtest/gtest.h>

#include "game/core/AppData.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/OnlineKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::IntArray;

// The save is created before the online scope opens, and the scope closes before the game world
// goes away, since it lives inside that world.
class LoginArgumentTerm : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    App().save_ = AppData::NewGameSave();
    scope_ = std::make_unique<gametest::OnlineScope>();
  }
  void TearDown() override {
    scope_.reset();
    GameWorld::TearDown();
  }
  std::unique_ptr<gametest::OnlineScope> scope_;
};

TEST_F(LoginArgumentTerm, HoldsWhenTheLoginsArgumentEqualsTheValue) {
  AppData& app = App();
  // Before a login no argument is known: every one reads 0.
  EXPECT_TRUE(app.CheckTermScript(IntArray{0, 24, 0, 0}));
  EXPECT_FALSE(app.CheckTermScript(IntArray{0, 24, 0, 17}));

  // The answer's last line holds the arguments. Index 0 reads 17, index 1 reads 31 from the
  // hexadecimal 0x1F, and index 2 reads 0 because word is no number. Index 3 is past the end and
  // reads 0 too.
  gametest::Answer("login.php", "OK\n300\n1700000000000\n4711\n815\n3\n0\n17,0x1F,word");
  ASSERT_TRUE(scope_->hub->ConnectLogin(true, false));
  struct Case {
    // The third number is the argument's index and the fourth the value compared with it. A
    // leading 1 turns the result round, so {1, 24, 0, 16} holds for 17.
    IntArray row;
    bool holds;
  } cases[] = {{IntArray{0, 24, 0, 17}, true},   {IntArray{0, 24, 0, 16}, false},
               {IntArray{0, 24, 1, 31}, true},   {IntArray{0, 24, 2, 0}, true},
               {IntArray{0, 24, 3, 0}, true},    {IntArray{1, 24, 0, 17}, false},
               {IntArray{1, 24, 0, 16}, true},   {IntArray{0, 24, 0, 17, 18}, false},
               {IntArray{0, 24, 0, 17, 17}, true}, {IntArray{0, 24, 0, 17, 10, 20}, true}};
  for (const Case& c : cases) {
    std::string text;
    for (int32_t v : c.row) text += std::to_string(v) + ",";
    EXPECT_EQ(app.CheckTermScript(c.row), c.holds) << text;
  }
}

}  // namespace
}  // namespace gametest
