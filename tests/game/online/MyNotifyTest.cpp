// The game's notification manager: push only with a push key, and the one
// instance the framework finds.

#include <gtest/gtest.h>

#include "game/online/MyNotify.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::MyNotify;
using orvel::String;

class Notify : public GameWorld {
 protected:
  void TearDown() override {
    MyNotify::ResetForTest();
    GameWorld::TearDown();
  }
};

TEST_F(Notify, PushNeedsAKeyThatIsNotBlank) {
  const std::pair<String, bool> cases[] = {{String(), false}, {u"", false}, {u"  \t ", false}, {u" k3y ", true}};
  for (const auto& [key, enabled] : cases) EXPECT_EQ(MyNotify(key).IsPushEnable(), enabled) << key.IsNull();
}

TEST_F(Notify, TheGameManagerIsTheFrameworksInstance) {
  EXPECT_EQ(orvel::NotifyManager::GetInstance(), nullptr);
  MyNotify& notify = MyNotify::GetInstance();
  EXPECT_EQ(orvel::NotifyManager::GetInstance(), &notify);
  EXPECT_FALSE(notify.IsPushEnable());  // no offer-wall settings in this build
  EXPECT_EQ(&MyNotify::GetInstance(), &notify);
}

}  // namespace
}  // namespace gametest
