// Numbers in image fonts drawn on the software screen: the glyph at each
// place is read back from its pixel.

#include <gtest/gtest.h>

#include "game/core/AppData.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using orvel::Graphics;
using Frames = std::vector<int32_t>;

// Every glyph is an exact number of pixels wide, so a pixel's frame number proves both which glyph
// was drawn and where it starts. A result of -1 means no glyph covers that pixel.
class NumberFonts : public SceneScreen {
 protected:
  void SetUp() override {
    SceneScreen::SetUp();
    for (int32_t id : {AppData::RESCOM_NUM_BLACK, AppData::RESCOM_NUM_RED, AppData::RESCOM_NUM_LEVEL}) {
      // Fifty frames are needed because the black font's minus sign is frame 45, well past the
      // digits.
      SetBank(id, FontBank(50, 6, 8));
    }
    SetBank(AppData::RESCOM_NUM33, FontBank(12, 5, 8));
    SetBank(AppData::RESCOM_NUM5, FontBank(12, 6, 8));
    SetBank(AppData::RESCOM_NUM24, FontBank(40, 6, 8));
    app_.resCom_ = pack;
  }
  void TearDown() override {
    // The pack is let go before the base fixture tears down, the reverse of the order in SetUp.
    app_.resCom_.reset();
    SceneScreen::TearDown();
  }
  // Draws at y 20 with no extra gap, so tests read row 21, or row 13 once a bottom anchor lifts
  // the 8 px glyphs.
  void Draw(int64_t value, const char16_t* footer, int32_t x, int32_t anchor) {
    app_.DrawNumImage(g, AppData::RESCOM_NUM_BLACK, u"", value, footer, static_cast<float>(x), 20, 0, anchor);
  }

  AppData app_;
};

TEST_F(NumberFonts, SignedNumbersWithFooterFollowTheAnchor) {
  Draw(-305, u":", 100, Graphics::ANCHOR_RIGHT);
  // total 30: the minus at x - 30, the ":" (frame 10) at x - 6.
  EXPECT_EQ(Row(71, 21, 6, 5), (Frames{45, 3, 0, 5, 10}));
  // Five 6 px glyphs fill x 70 to 99, so the pixels just outside on both sides stay empty.
  EXPECT_EQ(FrameAt(69, 21), -1);
  EXPECT_EQ(FrameAt(100, 21), -1);
}

TEST_F(NumberFonts, ZeroAndCentredAndBottomAnchors) {
  Draw(0, u"", 10, 0);
  EXPECT_EQ(Row(11, 21, 6, 2), (Frames{0, -1}));
  Draw(4711, u"", 120, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_BOTTOM);  // total 24
  // Centring puts the left edge at 120 - 24 / 2 = 108, and the first read is one pixel inside it.
  EXPECT_EQ(Row(109, 13, 6, 4), (Frames{4, 7, 1, 1}));
  EXPECT_EQ(FrameAt(107, 13), -1);
  EXPECT_EQ(FrameAt(109, 21), -1);  // lifted by the glyph height
}

TEST_F(NumberFonts, TextFormSkipsSpacesAndReturnsTheWidth) {
  const int32_t w = app_.DrawNumImage(g, AppData::RESCOM_NUM_BLACK, u"1 :2", 10, 40, 1.0f, 0);
  // Four places of 6 px plus three 1 px gaps make 27: the space keeps its place, and no gap
  // follows the last glyph.
  EXPECT_EQ(w, 27);
  EXPECT_EQ(Row(11, 41, 7, 4), (Frames{1, -1, 10, 2}));
}

// Hours appear only from one hour up, and only then are minutes padded to two digits. A negative
// time shows as 0:00.
TEST_F(NumberFonts, TimesShowHoursMinutesAndSeconds) {
  const struct {
    int64_t time;
    Frames want;  // glyphs 5 px apart from the left
  } cases[] = {{(3600 + 5 * 60 + 9) * 1000LL, {1, 10, 0, 5, 10, 0, 9}},
               {(5 * 60 + 9) * 1000LL, {5, 10, 0, 9, -1}},
               {12 * 60 * 1000LL, {1, 2, 10, 0, 0}},
               {-5, {0, 10, 0, 0, -1}}};
  int32_t y = 10;
  for (const auto& c : cases) {
    app_.DrawNumTime(g, 10, y, c.time);
    EXPECT_EQ(Row(11, y + 1, 5, static_cast<int32_t>(c.want.size())), c.want) << c.time;
    y += 20;
  }
  // Right-anchored, the box of 1:05:09 is 35 wide.
  app_.DrawNumTime(g, 200, 150, (3600 + 5 * 60 + 9) * 1000LL, Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP);
  // The box covers x 165 to 199, so 166 lies in the first glyph and 164 just outside.
  EXPECT_EQ(FrameAt(166, 151), 1);
  EXPECT_EQ(FrameAt(164, 151), -1);
}

TEST_F(NumberFonts, FontNumbersGroupThousandsAndTurnRedWhenNegative) {
  app_.DrawNumFont(g, 10, 10, -1234567);
  // width 60: minus, 1, comma, 2 3 4, comma, 5 6 7 (frames of the red font).
  EXPECT_EQ(Row(11, 11, 6, 11), (Frames{11, 1, 10, 2, 3, 4, 10, 5, 6, 7, -1}));
  app_.DrawNumFont(g, 10, 40, 999);
  EXPECT_EQ(Row(11, 41, 6, 4), (Frames{9, 9, 9, -1}));
}

TEST_F(NumberFonts, MoneyPlacesMarkDigitsAndSeparators) {
  const int32_t digitsX = app_.DrawMoney(g, 10, 10, 1234567, 0);
  EXPECT_EQ(digitsX, 21);
  EXPECT_EQ(FrameAt(10, 11), 11);  // the mark
  // Digits every 8 px from x + 11 (read on their last column).
  EXPECT_EQ(Row(26, 11, 8, 7), (Frames{1, 2, 3, 4, 5, 6, 7}));
  // A separator starts 2 px before its digit and can cover that digit's left columns, which is why
  // digits are read on their last column.
  EXPECT_EQ(FrameAt(21 + 8 - 2, 11), 10);      // before digit 2
  EXPECT_EQ(FrameAt(21 + 4 * 8 - 2, 11), 10);  // before digit 5
  // The width is 11 for the mark, 8 per digit step and 6 for the last digit: 11 + 6 * 8 + 6 = 65,
  // halved to 32. A single digit gives 17, halved to 8.
  EXPECT_EQ(app_.DrawMoney(g, 100, 40, 1234567, Graphics::ANCHOR_CENTER), 100 - 32 + 11);
  EXPECT_EQ(app_.DrawMoney(g, 100, 60, 5, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE), 100 - 8 + 11);
  EXPECT_EQ(FrameAt(92, 61), 11);  // centred only: y stays
  app_.DrawMoney(g, 10, 80, 0, 0);
  // Zero draws the mark alone; the place of the first digit, x 21, stays empty.
  EXPECT_EQ(Row(10, 81, 11, 2), (Frames{11, -1}));
}

TEST_F(NumberFonts, LongMoneyDrawsEveryDigitThenTheMark) {
  // The int64_t argument picks the overload that returns two positions. Its digits stand 7 px
  // apart without separators, and the mark follows them at 10 + 12 * 7 = 94.
  const auto r = app_.DrawMoney(g, 10, 10, int64_t{123456789012}, 0);
  EXPECT_EQ(r[0], 10);
  EXPECT_EQ(r[1], 10 + 12 * 7 + 9);
  EXPECT_EQ(Row(10, 11, 7, 13), (Frames{1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 10}));
}

TEST_F(NumberFonts, ShotCountsAndSkillLevels) {
  EXPECT_EQ(app_.DrawArmsShotNum(g, 10, 10, 12), 14);
  app_.DrawArmsShotNum(g, 40, 10, 7);
  app_.DrawSkillLevel(g, 80, 10, 3, 0, 0);
  app_.DrawSkillLevel(g, 100, 10, 3, 4, 0);
  EXPECT_EQ(FrameAt(10, 11), 10);
  EXPECT_EQ(FrameAt(16, 11), 22);
  // A one-digit count leaves the first place unused for its digit, which stands 6 px in and uses
  // the plain digit frame, unlike the 2 of 12, drawn as frame 22.
  EXPECT_EQ(FrameAt(46, 11), 7);
  EXPECT_EQ(FrameAt(81, 11), -1);
  EXPECT_EQ(FrameAt(101, 11), 4);
}

TEST(CommaSeparate, GroupsOfThree) {
  const struct {
    int64_t value;
    const char* want;
  } cases[] = {{0, "0"}, {999, "999"}, {-1000, "-1,000"}, {1234567, "1,234,567"},
               {INT64_MIN, "-9,223,372,036,854,775,808"}};
  // INT64_MIN has no positive counterpart in int64_t, so simply negating the value before grouping
  // would overflow; -1000 checks that the sign is not counted as a digit.
  for (const auto& c : cases) EXPECT_EQ(AppData::CommaSeparate(c.value).ToUtf8(), c.want) << c.value;
}

}  // namespace
}  // namespace gametest
