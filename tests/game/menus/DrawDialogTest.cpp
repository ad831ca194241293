// The message dialog's layout on the software screen: the buttons' centres
// spaced by the widest caption, the highlight of the cursor's button and
// the touch areas (one per button, or the whole view for a single one);
// the save dialog's buttons only once the save has finished; the wait
// screens draw and register nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/menus/SubForm.h"
#include "tests/game/menus/DrawDialogKit.h"

namespace gametest {
namespace {

constexpr Rgb kHighlight{255, 157, 187};
constexpr Rgb kCaption{37, 35, 54};
constexpr Rgb kMessage{6, 6, 6};

class DrawDialog : public DrawBench {
 protected:
  void SetUp() override {
    DrawBench::SetUp();
    // The window's title bar and the box frame.
    ComBank(AppData::RESCOM_FUKIBOX, 6);
    ComBank(AppData::RESCOM_TITLEBAR, 2);
  }
  static SubFormPtr Dialog(int32_t type, const char16_t* buttons, int32_t select = 0) {
    auto form = SubForm::MakeDialog(type, String(u"Hello"), String(buttons));
    form->select_ = select;
    return form;
  }
  std::vector<Area> DrawDialogOf(SubForm& form) {
    return Draw([&](orvel::Graphics& gr) { form.drawDialog(gr); });
  }
  // The caption's lit columns of the button row.
  static std::array<int32_t, 2> CaptionSpan() { return Span(155, kCaption, 14); }
};

TEST_F(DrawDialog, ButtonsAreSpacedByTheWidestCaptionAndEachIsATouchArea) {
  struct Case {
    const char* what;
    const char16_t* buttons;
    int32_t widest;
    std::vector<int32_t> centres;
  } cases[] = {
      {"two captions, the widest 24 points", u"ABC\tA", 24, {88, 153}},
      {"three captions, the widest 64 points", u"ABCDEFGH\tABCDEFGH\tA", 64, {34, 120, 206}},
      {"two, the widest 64: spaced by the caption", u"A\tABCDEFGH", 64, {77, 163}},
  };
  ASSERT_EQ(g.StringWidth(String(u"ABC")), 24) << "the fixed face, 8 points a character";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto n = static_cast<int32_t>(c.centres.size());
    for (int32_t j = 0; j < n; ++j) {
      SCOPED_TRACE("cursor on button " + std::to_string(j));
      const auto form = Dialog(SubForm::TYPE_DIALOG, c.buttons, j);
      const auto areas = Of(DrawDialogOf(*form), GameView::ID_DLGCMD);
      ASSERT_EQ(areas.size(), c.centres.size());
      // The cursor's button is highlighted over (cx - 9 - (E + 2) / 2, 153,
      // E + 20, 16), and no other is.
      const int32_t left = c.centres[j] - 9 - (c.widest + 2) / 2;
      // (The screen is 240 wide.)
      const int32_t first = std::max(left, 0);
      EXPECT_EQ(Span(160, kHighlight), (std::array<int32_t, 2>{first, std::min(left + c.widest + 19, 239)}));
      EXPECT_TRUE(Is(first, 153, kHighlight));
      EXPECT_TRUE(Is(first, 168, kHighlight));
      EXPECT_FALSE(Is(first, 152, kHighlight));
      EXPECT_FALSE(Is(first, 169, kHighlight));
      // Button k's area holds its rectangle, with its value, and reaches no
      // other button's centre.
      for (int32_t k = 0; k < n; ++k) {
        const Area& a = areas[static_cast<size_t>(k)];
        const int32_t l = c.centres[k] - 9 - (c.widest + 2) / 2;
        EXPECT_EQ(a.value, GameView::VALUE_SELECT + k);
        EXPECT_LE(a.x, std::max(l, 0));
        EXPECT_GE(a.x + a.w, std::min(l + c.widest + 20, 240));
        EXPECT_LE(a.y, 153);
        EXPECT_GE(a.y + a.h, 169);
        for (int32_t o = 0; o < n; ++o) {
          if (o == k) continue;
          EXPECT_FALSE(a.x <= c.centres[o] && c.centres[o] < a.x + a.w) << k << " reaches " << o;
        }
      }
    }
  }
}

TEST_F(DrawDialog, ASingleButtonTakesATapAnywhereAndStillShowsItsCaption) {
  for (const int32_t select : {0, -1}) {
    SCOPED_TRACE("cursor " + std::to_string(select));
    const auto form = Dialog(SubForm::TYPE_DIALOG, u"OK", select);
    const auto areas = Of(DrawDialogOf(*form), GameView::ID_DLGCMD);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0].value, 0) << "no value: any tap presses the button";
    EXPECT_LE(areas[0].x, 0);
    EXPECT_LE(areas[0].y, 0);
    EXPECT_GE(areas[0].x + areas[0].w, 240);
    EXPECT_GE(areas[0].y + areas[0].h, 240);
    // The caption of 16 points is centred on 120.
    const auto caption = CaptionSpan();
    EXPECT_GE(caption[0], 112);
    EXPECT_LE(caption[1], 127);
    EXPECT_NE(caption[0], -1);
    EXPECT_EQ(Span(160, kHighlight)[0] != -1, select == 0) << "highlighted only under the cursor";
  }
}

TEST_F(DrawDialog, TheMessageDialogTypesShareTheLayoutAndTheWaitsDrawNothing) {
  struct Case {
    int32_t type;
    bool drawn;
  } cases[] = {{SubForm::TYPE_DIALOG, true},          {SubForm::TYPE_NO_MYMENU, true},
               {SubForm::TYPE_DIALOG_STAMINA, true},  {SubForm::TYPE_DIALOG_MONEY, true},
               {SubForm::TYPE_DIALOG_INSTALL, true},  {SubForm::TYPE_WAIT, false},
               {SubForm::TYPE_AUTO_SAVE, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type));
    const auto form = Dialog(c.type, u"ABCD\tAB");
    const auto areas = DrawDialogOf(*form);
    EXPECT_EQ(areas.size(), c.drawn ? 2u : 0u);
    EXPECT_EQ(Count(26, 90, 188, 59, kMessage) > 0, c.drawn) << "the message in its box";
    if (!c.drawn) {
      EXPECT_EQ(testsupport::ScreenLitBounds()[2], -1) << "nothing lit";
    }
  }
}

TEST_F(DrawDialog, TheSaveShowsItsButtonsOnlyOnceItHasFinished) {
  const auto form = Dialog(SubForm::TYPE_SAVE, u"ABCD\tAB");
  for (const int32_t state : {0, 1, 2}) {
    SCOPED_TRACE("save state " + std::to_string(state));
    form->saveState_ = state;
    const auto areas = DrawDialogOf(*form);
    EXPECT_GT(Count(26, 105, 187, 32, kMessage), 0) << "the message shows in every state";
    EXPECT_EQ(areas.size(), state == 2 ? 2u : 0u);
    EXPECT_EQ(CaptionSpan()[0] != -1, state == 2);
  }
}

}  // namespace
}  // namespace gametest
