#include <gtest/gtest.h>

#include "engine/sys/Exception.h"
#include "framework/app/Canvas.h"
#include "game/core/GamePad.h"

namespace gametest {
namespace {

using game::GamePad;
using orvel::String;

class GamePadLabels : public ::testing::Test {
 protected:
  void SetUp() override { GamePad::ResetForTest(); }
  void TearDown() override { GamePad::ResetForTest(); }
};

TEST_F(GamePadLabels, PartsGiveTheTextAndItsColours) {
  const struct {
    const char16_t* label;
    const char16_t* text;
    int32_t parts;
    uint32_t color, bgColor;
  } cases[] = {
      {u"slow|128,0,128|0,255,0,64", u"slow", 3, 0xFF800080u, 0x4000FF00u},
      {u"hittest", u"hittest", 1, 0, 0},
      {u"debug|200,0,0", u"debug", 2, 0xFFC80000u, 0},
      {u"skip||0,255,0,64", u"skip", 3, 0, 0x4000FF00u},
      {u"1 / 2|255,255,255|200,0,0,128", u"1 / 2", 3, 0xFFFFFFFFu, 0x80C80000u},
      {u"戻る,x|0,0,0", u"戻る", 2, 0xFF000000u, 0},
      {u"", u"", 1, 0, 0},
  };
  for (const auto& c : cases) {
    const auto label = GamePad::GetLabel(c.label);
    EXPECT_EQ(label->text, String(c.text)) << String(c.label).ToUtf8();
    EXPECT_EQ(label->parts.Length(), c.parts) << String(c.label).ToUtf8();
    EXPECT_EQ(static_cast<uint32_t>(label->color), c.color) << String(c.label).ToUtf8();
    EXPECT_EQ(static_cast<uint32_t>(label->bgColor), c.bgColor) << String(c.label).ToUtf8();
  }
}

TEST_F(GamePadLabels, EachStringIsParsedOnce) {
  const auto first = GamePad::GetLabel(u"layout");
  EXPECT_EQ(GamePad::GetLabel(String(u"lay") + u"out"), first);
  EXPECT_NE(GamePad::GetLabel(u"layout|0,0,0"), first);
}

TEST_F(GamePadLabels, BadColoursFailAndCacheNothing) {
  for (const char16_t* bad : {u"a|1,2", u"a|1,2,3,4,5", u"a|1,x,3", u"a||256,0,0", u"a|-1,0,0", u"a|1,,3"}) {
    EXPECT_THROW(GamePad::GetLabel(bad), sys::FormatException) << String(bad).ToUtf8();
    EXPECT_THROW(GamePad::GetLabel(bad), sys::FormatException) << String(bad).ToUtf8();
  }
}

TEST(GamePad, OptionPageLabelShowsPageOfPages) {
  EXPECT_EQ(GamePad::GetOptionPageLabel(0, 2), String(u"1 / 2|255,255,255|200,0,0,128"));
  EXPECT_EQ(GamePad::GetOptionPageLabel(1, 2), String(u"2 / 2|255,255,255|200,0,0,128"));
}

TEST(GamePad, WebLabelsIgnoreCase) {
  for (const char16_t* yes : {u"Site", u"SITE", u"site", u"Web", u"ｻｲﾄ"}) EXPECT_TRUE(GamePad::IsWebLabel(yes));
  for (const char16_t* no : {u"sites", u"", u"メニュー", u"we"}) EXPECT_FALSE(GamePad::IsWebLabel(no));
  EXPECT_FALSE(GamePad::IsWebLabel(String()));
}

TEST(GamePad, DivisionAreaSplitsEvenlyWithPadding) {
  const struct {
    float left, right, padding;
    int32_t index, max;
    std::array<float, 3> want;
  } cases[] = {
      {5, 235, 0, 0, 1, {5, 235, 120}},
      {5, 235, 0, 3, 1, {5, 235, 120}},
      {5, 235, 0, 1, 4, {62, 120, 91}},        // a = 57.5, o = 57.5
      {0, 100, 10, 1, 3, {36, 63, 49.5f}},     // a = 26.67, o = 36.67: edges truncate
      {0, 100, 10, 7, 3, {73, 100, 86.5f}},    // index beyond the parts: the last
      {3, 317, 0, 6, 7, {272, 317, 294.5f}},   // the developer row's last slot
  };
  for (const auto& c : cases) {
    const auto got = GamePad::GetDivisionArea(c.left, c.right, c.padding, c.index, c.max);
    for (int32_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(got[i], c.want[i]) << c.index << "/" << c.max << " #" << i;
  }
}

TEST(GamePad, DeveloperRowByPageAndSwitch) {
  using A = std::array<int32_t, GamePad::DEBUG_BUTTONS>;
  auto row = [](std::initializer_list<int32_t> head) {
    A a{};
    a.fill(-1);
    std::copy(head.begin(), head.end(), a.begin());
    return a;
  };
  EXPECT_EQ(GamePad::GetDebugButtons(0, false),
            row({GamePad::ID_OPTION, GamePad::ID_HITTEST, GamePad::ID_LAYOUT, GamePad::ID_DEBUG, GamePad::ID_SKIP,
                 GamePad::ID_SLOW, GamePad::ID_HIDE}));
  EXPECT_EQ(GamePad::GetDebugButtons(0, true), row({GamePad::ID_OPTION, -1, -1, -1, GamePad::ID_SKIP, GamePad::ID_SLOW}));
  EXPECT_EQ(GamePad::GetDebugButtons(1, false),
            row({GamePad::ID_OPTION, GamePad::ID_CAPTCHA, GamePad::ID_PAUSE, -1, GamePad::ID_SKIP,
                 GamePad::ID_TEXTRECT, GamePad::ID_PAD_ON}));
  EXPECT_EQ(GamePad::GetDebugButtons(1, true), row({GamePad::ID_OPTION, -1, GamePad::ID_PAUSE, -1, GamePad::ID_SKIP}));
  EXPECT_EQ(GamePad::GetDebugButtonValue(GamePad::ID_DEBUG), orvel::Canvas::KEY_0);
  EXPECT_EQ(GamePad::GetDebugButtonValue(GamePad::ID_SKIP), 16);
  EXPECT_EQ(GamePad::GetDebugButtonValue(GamePad::ID_SLOW), 1024);
  EXPECT_EQ(GamePad::GetDebugButtonValue(GamePad::ID_HITTEST), 0);
}

TEST(GamePad, KeyLooksPointAtTheirRegions) {
  // Every component's pressed look lies up-left of or on its normal look, so
  // the touch rectangle built from it covers the key.
  for (const auto& c : GamePad::COMPONENTS) {
    const auto& normal = GamePad::TEXTURES[static_cast<std::size_t>(c[GamePad::C_TEX])];
    const auto& pressed = GamePad::TEXTURES[static_cast<std::size_t>(c[GamePad::C_TEX_ON])];
    EXPECT_LE(pressed[GamePad::T_X], normal[GamePad::T_X]);
    EXPECT_GE(pressed[GamePad::T_W], normal[GamePad::T_W]);
  }
  EXPECT_EQ(GamePad::TEXTURES[GamePad::TEX_BUTTON][GamePad::T_W] / 2, 36);
}

}  // namespace
}  // namespace gametest
