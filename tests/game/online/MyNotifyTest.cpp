// The game's notification manager: push only with a push key in the
// offer-wall SDK's settings, and the one instance the framework finds.

#include <gtest/gtest.h>

#include "game/online/MyNotify.h"
#include "tests/support/FakeTapjoySdk.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::MyNotify;
using orvel::String;

// MyNotify::GetInstance() makes one manager that outlives the test, so the fixture drops it at the
// end. The next test then builds its own from the push key it has set.
class Notify : public GameWorld {
 protected:
  void TearDown() override {
    MyNotify::ResetForTest();
    GameWorld::TearDown();
  }
};

TEST_F(Notify, PushNeedsAPushKeyThatIsNotBlank) {
  testsupport::ScopedTapjoySdk sdk;
  // A key of nothing but white space counts as blank, while blanks around a real key do no harm.
  const std::pair<String, bool> cases[] = {
      {String(), false}, {u"", false}, {u"  \t ", false}, {u"\n", false}, {u" k3y ", true}, {u"k", true}};
  for (const auto& [key, enabled] : cases) {
    sdk->androidPushKey = key;
    // A fresh object per case, since the key is read in the constructor; the shared instance would
    // repeat the first case's answer.
    EXPECT_EQ(MyNotify().IsPushEnable(), enabled) << (key.IsNull() ? "null" : "\"" + key.ToUtf8() + "\"");
  }
}

TEST_F(Notify, TheGameManagerIsTheFrameworksInstanceAndDecidesPushOnce) {
  testsupport::ScopedTapjoySdk sdk;
  sdk->androidPushKey = u"k3y";
  EXPECT_EQ(orvel::NotifyManager::GetInstance(), nullptr);
  MyNotify& notify = MyNotify::GetInstance();
  EXPECT_EQ(orvel::NotifyManager::GetInstance(), &notify);
  EXPECT_TRUE(notify.IsPushEnable());
  sdk->androidPushKey = String();
  EXPECT_EQ(&MyNotify::GetInstance(), &notify);
  EXPECT_TRUE(notify.IsPushEnable()) << "decided in the constructor";
}

// No ScopedTapjoySdk here, so the constructor meets the default SDK.
TEST_F(Notify, TheOffDeviceSdkHasNoPushKey) { EXPECT_FALSE(MyNotify::GetInstance().IsPushEnable()); }

}  // namespace
}  // namespace gametest
