#include <gtest/gtest.h>

#include "framework/app/SteamInputManager.h"

namespace orvel {

using S = SteamInputManager;

TEST(SteamInputManagerTest, ButtonsCarryTheirNamesAndClearOnUpdate) {
  struct Case {
    S::Button& button;
    const char16_t* name;
  } const cases[] = {
      {S::Buttons::Up(), u"Up"},         {S::Buttons::SoftL(), u"L"},   {S::Buttons::SoftR(), u"R"},
      {S::Buttons::Select(), u"A"},      {S::Buttons::Back(), u"B"},    {S::Buttons::TriggerL(), u"TriggerL"},
      {S::Buttons::StickL(), u"StickL"}, {S::Buttons::Option(), u"Option"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(String(c.name).ToUtf8());
    EXPECT_EQ(c.button.Name, String(c.name));
    c.button.State = true;
    c.button.X = 3;
    c.button.SetPulse(true);
    EXPECT_TRUE(static_cast<bool>(c.button));
    EXPECT_FALSE(!c.button);
    c.button.Update();
    EXPECT_FALSE(static_cast<bool>(c.button));
    EXPECT_EQ(c.button.X, 0);
    EXPECT_FALSE(c.button.Pulse());
  }
  S::Button& b = S::Buttons::X();
  b.SetPulse(true);
  EXPECT_TRUE(b.Pulse());
  EXPECT_FALSE(b.Pulse()) << "reading the pulse clears it";
  EXPECT_EQ(b.GetImage(), nullptr);
  EXPECT_FALSE(S::Buttons::StickR().Check());
}

}  // namespace orvel
