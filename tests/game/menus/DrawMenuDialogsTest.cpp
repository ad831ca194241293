// The medal dialog, the command menus, the test window and the time advance
// drawn over the base on the menu bench: the medal dialog's captions and
// areas with enough medals, one short and with one button, its medal line;
// the menus' layouts; and the time advance's date, arrows and command, shown
// only in debug builds.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/TouchOption.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/menus/SubForm.h"
#include "tests/game/menus/DrawBookKit.h"
#include "tests/support/ConfigSnapshot.h"

namespace gametest::drawbookkit {
namespace {

using game::AppData;
using game::GameView;
using game::IntArray;
using game::String;
using game::SubForm;
using drawskillkit::Shown;

// Each test opens a form over the base, draws it once or more, and checks what comes back against
// numbers worked out in the test. Two records are read: the touch areas that Draw returns, and the
// texts, fills and images that a Shown declared before the draw has taken in. Areas are compared
// after InView has put the expected rect through the view's own widening, so the tests need not
// know its margins. Tests that loop over cases pop the form and run a frame before the next one
// opens. The time advance tests also depend on the static debug switch, which they set before
// opening the screen.
class MenuDialogDraw : public ReferenceBench {
 protected:
  // Whether the area reaches every edge of the game view.
  static bool CoversView(const RefArea& a) {
    GameView& view = GameView::GetInstance();
    // The comparisons are inequalities because the view widens areas by its margins, so a covering
    // area may reach past the edges.
    return a.x <= 0 && a.y <= 0 && a.x + a.w >= view.GetGameWidth() && a.y + a.h >= view.GetGameHeight();
  }
  static std::vector<RefArea> Buttons(const std::vector<RefArea>& areas) {
    std::vector<RefArea> out;
    // The medal line shares ID_DLGCMD with the buttons but carries the value 0, so the id alone
    // would count it as a button.
    for (const RefArea& a : Of(areas, GameView::ID_DLGCMD)) {
      if (a.value >= GameView::VALUE_SELECT) out.push_back(a);
    }
    return out;
  }
};

// --- the medal dialog ---

TEST_F(MenuDialogDraw, TheMedalDialogsCaptionsAndAreasFollowTheMedalsHeld) {
  const RefBox b = RefBoxOf(206, 130, 8, 30, 25);
  // The cases are built from the medals held, so they sit on both sides of the limit whatever the
  // bench starts with: with 10 held, needing 10 is enough and needing 11 is one short.
  const int32_t held = App().GetMedal();
  struct Case {
    const char* what;
    bool twoButtons;
    int32_t needed;
    int32_t yesRgb;
    std::vector<int32_t> values;  // the buttons with an area
    bool whole;                   // their areas cover the view
    bool shortage;                // the shortage line shows
  } cases[] = {
      {"enough medals", true, held, RefRgb(37, 35, 54), {0, 1}, false, false},
      {"one medal short", true, held + 1, RefRgb(128, 128, 128), {1}, true, true},
      {"one button, enough medals", false, held, RefRgb(37, 35, 54), {0}, true, false},
  };
  // The comment bar's pictures told apart by their height.
  SheetBanks({{212, 30, 7}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto form = Over(c.twoButtons ? SubForm::MakeMedalDialogYesNo(String(u"買いますか？"), c.needed, -1)
                                  : SubForm::MakeMedalDialogInfo(String(u"買えます"), c.needed, -1));
    Shown shown;
    const auto buttons = Buttons(Draw(form));
    // When medals are short, button 0 gets no area, yet its caption is still drawn in grey. Areas
    // and captions are therefore checked separately.
    std::vector<int32_t> values;
    for (const RefArea& a : buttons) {
      values.push_back(a.value - GameView::VALUE_SELECT);
      EXPECT_EQ(CoversView(a), c.whole) << a.value;
    }
    EXPECT_EQ(values, c.values);
    const auto yes = shown.Texts(c.twoButtons ? "はい" : "了解");
    // Stops the test here if the caption is missing or doubled, since the lines below index the
    // first entry.
    ASSERT_EQ(yes.size(), 1u);
    EXPECT_EQ(yes[0].rgb, c.yesRgb);
    EXPECT_EQ(yes[0].args[1], b.FY + 1);
    if (c.twoButtons) {
      const auto no = shown.Texts("いいえ");
      ASSERT_EQ(no.size(), 1u);
      EXPECT_EQ(no[0].rgb, RefRgb(37, 35, 54));
      EXPECT_GT(no[0].args[0], yes[0].args[0]) << "the second button right of the first";
    }
    const auto shortage = shown.Texts("必要枚数が不足しています");
    ASSERT_EQ(shortage.size(), c.shortage ? 1u : 0u);
    std::vector<std::array<float, 2>> bar;
    for (const auto& i : shown.items) {
      // Item 3 of a DrawImage's arguments is compared with 7, the last number handed to SheetBanks
      // above. The matches keep their drawing order, so bar[0] is the piece drawn first.
      if (i.name == "DrawImage" && i.args[3] == 7) bar.push_back({i.args[0], i.args[1]});
    }
    EXPECT_EQ(bar.empty(), !c.shortage) << "the comment bar under the shortage";
    if (c.shortage) {
      ASSERT_FALSE(bar.empty());
      EXPECT_EQ(bar[0], (std::array<float, 2>{17, float(b.BOTTOM - 3)})) << "its left cap";
      EXPECT_EQ(shortage[0].rgb, RefRgb(255, 0, 0));
      EXPECT_EQ(shortage[0].args[0], 35);
      EXPECT_EQ(shortage[0].args[1], b.BOTTOM);
    }
    // The form is popped and a frame run so that the next case does not open over this one.
    form->Pop(-1);
    Frame();
  }
}

TEST_F(MenuDialogDraw, TheMedalLineIsABandThatTheUserKeyPresses) {
  const RefBox b = RefBoxOf(206, 130, 8, 30, 25);
  // Needing 0 medals keeps the shortage out of this test, whatever number is held.
  auto form = Over(SubForm::MakeMedalDialogYesNo(String(u"買いますか？"), 0, -1));
  Shown shown;
  Draw(form);
  const std::string line = "ルミナメダルをｹﾞｯﾄする";
  const auto text = shown.Texts(line);
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(text[0].args[0], 120);
  EXPECT_EQ(text[0].args[1], b.HY - 3);
  const auto band = shown.Fills(RefRgb(100, 200, 255));
  ASSERT_EQ(band.size(), 1u);
  EXPECT_EQ(band[0].args[1], b.HY - 6);
  EXPECT_EQ(band[0].args[3], 18);
  int32_t keyed = 0;
  // The expected place takes its x and width from the band as drawn, so the touch area is held to
  // the picture and not to a second set of constants.
  const RefArea place{GameView::ID_DLGCMD, 0, static_cast<int32_t>(band[0].args[0]), b.HY - 6,
                      static_cast<int32_t>(band[0].args[2]), 18, 0};
  const auto want = InView(*form, {place});
  ASSERT_EQ(want.size(), 1u);
  // Drawn again after InView, so that the components read below come from the dialog itself.
  Draw(form);
  // The components are read directly because the key binding is in their option.
  for (const auto& c : GameView::GetInstance().GetComponents()) {
    if (c->id != GameView::ID_DLGCMD || c->value != 0) continue;
    ++keyed;
    ASSERT_TRUE(c->option);
    ASSERT_FALSE(c->option->keys.IsNull());
    ASSERT_EQ(c->option->keys.Length(), 1);
    EXPECT_EQ(c->option->keys[0], orvel::Canvas::KEY_USER1);
    EXPECT_EQ((std::array<int32_t, 4>{c->x, c->y, c->width, c->height}),
              (std::array<int32_t, 4>{want[0].x, want[0].y, want[0].w, want[0].h}))
        << "the band's own place";
  }
  // Without this count the loop would pass when no component matched at all.
  EXPECT_EQ(keyed, 1);
}

// --- the command menus and the test window ---

TEST_F(MenuDialogDraw, ThePilotAndLostAircraftMenusTakeTheMainLayoutAndTheSortMenuTheNarrowOne) {
  struct Case {
    int32_t type;
    int32_t width;
  } cases[] = {{SubForm::TYPE_CHARA_COMMAND_MENU, 82},
               {SubForm::TYPE_LOST_COMMAND_MENU, 82},
               {SubForm::TYPE_PLANE_SORT_MENU, 42}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    auto form = std::make_shared<SubForm>(c.type);
    // Set before Over, so the character is already there when the form opens.
    form->chara_ = App().characters_[AppData::CHARA_LEADER];
    Over(form);
    ASSERT_FALSE(form->menus_.IsNull());
    ASSERT_GE(form->menus_.Length(), 1);
    const auto rows = Of(Draw(form), GameView::ID_SUBMENU);
    // One area for each menu entry: a row without an area, or with two, fails here.
    ASSERT_EQ(static_cast<int32_t>(rows.size()), form->menus_.Length());
    // A row of the layout's width, as the view widens it.
    const auto row = InView(*form, {{GameView::ID_SUBMENU, GameView::VALUE_SELECT, 0, 0, c.width, 25, 0}});
    ASSERT_EQ(row.size(), 1u);
    // Only widths are compared, since the expected row is placed at 0, 0 and not where the menu
    // stands.
    for (const RefArea& a : rows) EXPECT_EQ(a.w, row[0].w);
    form->Pop(-1);
    Frame();
  }
}

TEST_F(MenuDialogDraw, TheTestWindowIsTitledTestAndHoldsNothingElse) {
  auto form = Over(SubForm::TYPE_METHODLOAD);
  Shown shown;
  const auto areas = Draw(form);
  EXPECT_EQ(shown.Texts("test").size(), 1u);
  int32_t texts = 0;
  // Adds 1 for each item that carries text and 0 for the rest. A total of 1, together with the
  // title found above, leaves no room for another text.
  for (const auto& i : shown.items) texts += !i.text.empty();
  EXPECT_EQ(texts, 1);
  EXPECT_TRUE(Of(areas, GameView::ID_DLGCMD).empty());
}

// --- the time advance ---

class TimeAdvanceDraw : public MenuDialogDraw {
 protected:
  // The screen opened, with the hours added and the time played {.., ..,
  // minutes, hours, days}.
  std::shared_ptr<SubForm> Opened(int32_t added, int32_t hour, int32_t day) {
    auto form = Over(SubForm::TYPE_DEBUG_TIMEADVANCE);
    Frames(SubForm::TIMEADVANCE_OPEN_FRAMES);
    EXPECT_EQ(form->mode_, 1);
    // Written after the opening frames, so that nothing done while opening can replace these
    // values.
    form->value1_ = added;
    form->list1_ = IntArray{0, 0, 0, hour, day};
    return form;
  }
  // The tests below write the static Config::DEBUG, which outlives a single test, so each one
  // holds a snapshot of the configuration.
  testsupport::ConfigSnapshot config_;
};

TEST_F(TimeAdvanceDraw, ThirtyHoursAfterHourTwentyOfDayFiveIsHourTwoOfDaySeven) {
  orvel::Config::DEBUG = true;
  const RefBox b = RefBoxOf(158, 168, 8, 8, 21);
  auto form = Opened(30, 20, 5);
  Shown shown;
  const auto areas = Draw(form);
  // 20 + 30 = 50 hours, which is two days of 24 and 2 hours over: day 5 + 2 = 7, hour 2. The match
  // is exact, so the padding blanks and the colour tags count too.
  const auto when = shown.Texts("  7日 <co=160,160,160>と</co>  2時間");
  ASSERT_EQ(when.size(), 1u);
  EXPECT_EQ(when[0].name, "DrawString2");
  EXPECT_EQ(when[0].args[0], 120);
  EXPECT_EQ(when[0].args[1], b.T + 52);
  const auto amount = shown.Texts("+30");
  ASSERT_EQ(amount.size(), 1u);
  EXPECT_EQ(amount[0].rgb, RefRgb(30, 30, 30)) << "the plain amount takes the time's colour, not the window's";
  const auto caption = shown.Texts("経過時間");
  ASSERT_EQ(caption.size(), 1u);
  EXPECT_EQ(caption[0].rgb, RefRgb(60, 100, 200));
  std::vector<int32_t> arrows;
  for (const RefArea& a : Of(areas, GameView::ID_ARROWPRESS)) arrows.push_back(a.value);
  // The vectors must be equal in order as well, so the left arrow has to be registered before the
  // right one.
  EXPECT_EQ(arrows, (std::vector<int32_t>{orvel::Canvas::KEYID_LEFT, orvel::Canvas::KEYID_RIGHT}));
  EXPECT_EQ(Of(areas, GameView::ID_DLGCMD).size(), 1u) << "the start command";
  EXPECT_EQ(shown.Texts("開始する").size(), 1u);
}

TEST_F(TimeAdvanceDraw, NoHoursAddedLeaveOnlyTheRightArrow) {
  orvel::Config::DEBUG = true;
  auto form = Opened(0, 3, 1);
  const auto areas = Draw(form);
  std::vector<int32_t> arrows;
  for (const RefArea& a : Of(areas, GameView::ID_ARROWPRESS)) arrows.push_back(a.value);
  // Comparing the whole list rules out a left arrow and also a second right one.
  EXPECT_EQ(arrows, (std::vector<int32_t>{orvel::Canvas::KEYID_RIGHT}));
}

TEST_F(TimeAdvanceDraw, WithoutTheDebugSwitchNothingIsShown) {
  orvel::Config::DEBUG = false;
  // The same values as in the test with the switch on, so only the switch can account for the
  // missing texts and areas. Opened still expects mode 1, so the screen does open and just draws
  // none of them.
  auto form = Opened(30, 20, 5);
  Shown shown;
  const auto areas = Draw(form);
  EXPECT_TRUE(shown.Texts("デバッグ用 時間調整").empty());
  EXPECT_TRUE(shown.Texts("経過時間").empty());
  EXPECT_TRUE(Of(areas, GameView::ID_ARROWPRESS).empty());
  EXPECT_TRUE(Of(areas, GameView::ID_DLGCMD).empty());
}

}  // namespace
}  // namespace gametest::drawbookkit
