// The menu engine: the captions and the tree, which menus the tree connects
// and which touch guide leads where, the cursor and the choice of each
// frame, backing out, side menus, sub-menus and the rows' height.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/menus/SubForm.h"
#include "tests/game/menus/MenuWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::SubForm;

// Checks captions in two ways: chosen ids against their exact text, then the whole table for gaps.
// The first catches a caption moved to another id, the second one lost anywhere or one given to id
// 46.
TEST(MenuTree, EveryMenuIdHasItsCaptionAndTheUnusedOneNone) {
  // An ASSERT, because the loops below index up to 47 and a shorter table must end the test here.
  ASSERT_EQ(SubForm::MENU_STR.Length(), 48);
  const struct {
    int32_t id;
    const char* caption;
  } cases[] = {
      {SubForm::MENU_SYSTEM, "ｼｽﾃﾑ"},         {SubForm::MENU_CONTINUE, "続きから"},
      {SubForm::MENU_TITLE, "ﾀｲﾄﾙへ"},        {SubForm::MENU_ADVENTURE, "探検"},
      {SubForm::MENU_HANGAR, "飛行機"},       {SubForm::MENU_ACTION, "行動"},
      {SubForm::MENU_ANALYZE, "ｱｲﾃﾑ解析"},    {SubForm::MENU_CHARA_LAYOFF, "解雇する"},
      {SubForm::MENU_SORT_AP, "ＡＰ"},        {SubForm::MENU_SORT_LEVEL, "ﾚﾍﾞﾙ"},
      {SubForm::MENU_SP, "SP送信"},           {SubForm::MENU_CREATURE_BOOK, "アルバム"},
      {SubForm::MENU_COMMAND_PURCHASE, "格納庫"}, {SubForm::MENU_COMMAND_TRUNK, "預かり所"},
  };
  for (const auto& c : cases) EXPECT_EQ(SubForm::MENU_STR[c.id].ToUtf8(), c.caption) << "menu " << c.id;
  for (int32_t id = 0; id < 48; ++id) {
    // Comparing two booleans checks both directions at once: id 46 must be null, and a null at
    // another id fails as well.
    EXPECT_EQ(SubForm::MENU_STR[id].IsNull(), id == 46) << "menu " << id;
  }
}

// A menu also connects with itself (5 and 5). The relation does not pass through a common
// neighbour: 41 and 42 each connect with 40 but not with each other.
TEST(MenuTree, TheTreeConnectsAParentWithEachOfItsChildrenBothWays) {
  const struct {
    int32_t a, b;
    bool connected;
  } cases[] = {
      {16, 22, true}, {22, 16, true}, {22, 23, false}, {5, 5, true},   {40, 42, true},
      {42, 40, true}, {0, 9, true},   {41, 42, false}, {17, 22, false}, {0, 16, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SubForm::CheckConnectMenu(c.a, c.b), c.connected) << c.a << " and " << c.b;
  }
}

// The lookup gives -1 for a menu that no row lists as a child. That covers the roots 0 and 16 and
// also id 46, which has no caption.
TEST(MenuTree, TheParentIsTheFirstRowListingTheMenuAsAChild) {
  const struct {
    int32_t menu, parent;
  } cases[] = {{9, 0}, {0, -1}, {22, 16}, {43, 17}, {41, 40}, {16, -1}, {46, -1}};
  for (const auto& c : cases) EXPECT_EQ(SubForm::GetParentMenu(c.menu), c.parent) << "menu " << c.menu;
}

class MenuEngine : public MenuWorld {};

TEST_F(MenuEngine, AShowingTouchGuideMarksTheMenusThatLeadToItsTarget) {
  // Guide 12 leads to the analysis, guide 0 to the sortie, 19 nowhere.
  EXPECT_EQ(SubForm::GetGuideId(SubForm::MENU_ANALYZE), 12);
  EXPECT_EQ(SubForm::GetGuideId(SubForm::MENU_ADVENTURE), 0);
  // No guide targets this menu, so the lookup gives -1; guide 0 is a real guide, so a result must
  // be tested against -1 and not against zero.
  EXPECT_EQ(SubForm::GetGuideId(SubForm::MENU_CONTINUE), -1);
  auto& guides = App().touchGuide_;
  // Element 0 of a guide's row is its showing flag. Clearing them all leaves only the guides set
  // below able to mark a menu.
  for (int32_t i = 0; i < guides.Length(); ++i) guides[i][0] = 0;
  EXPECT_FALSE(SubForm::CheckConnectMenuGuide(SubForm::MENU_ACTION));
  guides[19][0] = 1;
  // Guide 19 shows but has no target. Menu -1 must not count as equal to that missing target.
  EXPECT_FALSE(SubForm::CheckConnectMenuGuide(-1)) << "a guide without a target marks nothing";
  guides[12][0] = 1;
  // The action menu is marked as the parent on the way to the analysis, the analysis menu as the
  // target itself; the team menu is connected with neither.
  EXPECT_TRUE(SubForm::CheckConnectMenuGuide(SubForm::MENU_ACTION));
  EXPECT_TRUE(SubForm::CheckConnectMenuGuide(SubForm::MENU_ANALYZE));
  EXPECT_FALSE(SubForm::CheckConnectMenuGuide(SubForm::MENU_TEAM));
}

// The third case crosses both ends in one run: up takes the cursor from 0 to 4, and down takes it
// from 4 back to 0.
TEST_F(MenuEngine, UpAndDownWrapOverTheEntries) {
  // Without game flags the main menu has five entries.
  const struct {
    const char* what;
    std::vector<int32_t> keys;
    int32_t cursor;
  } cases[] = {
      {"up on the first is the last", {Canvas::KEY_UP}, 4},
      {"down twice", {Canvas::KEY_DOWN, Canvas::KEY_DOWN}, 2},
      {"down on the last is the first", {Canvas::KEY_UP, Canvas::KEY_DOWN}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto menu = Open(SubForm::TYPE_MAIN_MENU);
    // The expected cursor 4 holds only for five entries, so another count ends the test before a
    // misleading mismatch.
    ASSERT_EQ(menu->menus_.Length(), 5);
    for (const int32_t key : c.keys) Step(key);
    EXPECT_EQ(menu->select_, c.cursor);
    Forms().Pop(menu);
    Forms().ExecuteInitAndFinish();
  }
}

// Five updates, two more than the limit, show that the count stays at 3 and neither runs on nor
// starts again.
TEST_F(MenuEngine, TheOpeningCountStopsAtThree) {
  const auto menu = Open(SubForm::TYPE_MAIN_MENU);
  std::vector<int32_t> frames;
  for (int32_t i = 0; i < 5; ++i) {
    Step();
    frames.push_back(menu->frame_);
  }
  EXPECT_EQ(frames, (std::vector<int32_t>{1, 2, 3, 3, 3}));
}

TEST_F(MenuEngine, LeftAndRightActOnlyOnSideMenus) {
  const struct {
    const char* what;
    bool overMain;
    int32_t key;
    std::vector<int32_t> stack;  // the screens left over the base
  } cases[] = {
      {"left closes a sub-menu of the main menu", true, Canvas::KEY_LEFT, {SubForm::TYPE_MAIN_MENU}},
      {"right confirms in it: the save screen", true, Canvas::KEY_RIGHT, {SubForm::TYPE_SAVE}},
      {"left on a menu over the base does nothing", false, Canvas::KEY_LEFT, {SubForm::TYPE_SYSTEM_MENU}},
      {"nor does right", false, Canvas::KEY_RIGHT, {SubForm::TYPE_SYSTEM_MENU}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.overMain) Open(SubForm::TYPE_MAIN_MENU);
    // Opened by type alone, without MakeSubMenu, so no submenuParent_ is set here. What makes it a
    // side menu in the first two cases is the main menu lying under it on the stack.
    Open(SubForm::TYPE_SYSTEM_MENU);  // its first entry is the save
    Step(c.key);
    EXPECT_EQ(Stack(), c.stack);
    // This takes the base out too, so it has to be pushed again before the next case.
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    Forms().Push(base_);
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(MenuEngine, TheBackKeyClosesWithoutResultAndChoosingClearsTheGuide) {
  auto menu = Open(SubForm::TYPE_MAIN_MENU);
  EXPECT_EQ(menu->GetRightSoftLabel().ToUtf8(), AppData::softLabels_[SubForm::SOFTLABEL_BACK].ToUtf8());
  Soft(1);
  EXPECT_EQ(Stack(), std::vector<int32_t>{});
  EXPECT_EQ(menu->result_, -1);

  // Without aircraft the sortie entry runs this event instead of opening a screen, so the event
  // needs a record before the entry is chosen.
  AddEvents({game::AppData2::EVENT_ADVNG_NOT_PLANE});
  App().touchGuide_[0][0] = 1;  // the guide to the sortie
  App().touchGuide_[1][0] = 1;  // the guide to the hangar
  menu = Open(SubForm::TYPE_MAIN_MENU);
  Choose(SubForm::MENU_ADVENTURE);
  EXPECT_EQ(App().touchGuide_[0][0], 0);
  // Choosing clears only the guide that leads to the chosen menu; one leading to another entry
  // goes on showing.
  EXPECT_EQ(App().touchGuide_[1][0], 1);
}

// Select, left and the right soft key must all pass without effect on an empty entry list.
TEST_F(MenuEngine, TheReservedPlaneCommandMenuIsAMenuWithoutEntriesThatStaysUntilRemoved) {
  const auto reserved = Open(SubForm::TYPE_PLANE_COMMAND_MENU);
  EXPECT_TRUE(reserved->IsMenu());
  EXPECT_EQ(reserved->menus_.Length(), 0);
  Step(Canvas::KEY_SELECT);
  Step(Canvas::KEY_LEFT);
  Soft(1);
  EXPECT_EQ(Stack(), std::vector<int32_t>{SubForm::TYPE_PLANE_COMMAND_MENU});
  App().RemoveAllMenuForms();
  Forms().ExecuteInitAndFinish();
  // Stack() lists SubForm screens only, so an empty result says that the menus are gone but
  // nothing about the base.
  EXPECT_EQ(Stack(), std::vector<int32_t>{});
}

TEST_F(MenuEngine, WithoutAGameTheBaseMenusListNothingAndTheSaveMenuItsTwoEntries) {
  App().save_.reset();
  for (const int32_t type : {SubForm::TYPE_MAIN_MENU, SubForm::TYPE_ACTION_MENU, SubForm::TYPE_TEAM_MENU}) {
    const auto menu = Open(type);
    EXPECT_EQ(menu->menus_.Length(), 0) << "type " << type;
    // With no entry under the cursor, selecting must neither open a screen nor close the menu.
    Step(Canvas::KEY_SELECT);
    EXPECT_EQ(Top(), menu) << "type " << type;
    Forms().Pop(menu);
    Forms().ExecuteInitAndFinish();
  }
  EXPECT_EQ(Open(SubForm::TYPE_SAVE_MENU)->menus_.Length(), 2);
}

TEST_F(MenuEngine, ASubMenuKnowsItsParentAndEntry) {
  const auto main = Open(SubForm::TYPE_MAIN_MENU);
  // The sub-menu is made but not pushed: place, parent and entry index have to be set before the
  // form stack sets it up.
  const auto sub = main->MakeSubMenu(SubForm::TYPE_TEAM_MENU, 86, 89, 2);
  EXPECT_EQ(sub->type_, SubForm::TYPE_TEAM_MENU);
  EXPECT_EQ(sub->x_, 86);
  EXPECT_EQ(sub->y_, 89);
  EXPECT_EQ(sub->submenuParent_, main);
  EXPECT_EQ(sub->submenuIndex_, 2);
}

TEST_F(MenuEngine, RowsShrinkWhenTheMenuWouldNotFitAboveThePad) {
  // The main menu has five entries at y 39: 39 + 5 x 26 = 169; its
  // sub-menu of entry 3 measures the parent with rows of 25: 164.
  const struct {
    const char* what;
    int32_t viewHeight;
    bool overlap;
    bool sub;
    int32_t height;
    int32_t y;  // the sub-menu's place
  } cases[] = {
      {"a menu that fits", 169, false, false, SubForm::MENUHEIGHT_L, 39},
      {"one point short", 168, false, false, SubForm::MENUHEIGHT_M, 39},
      {"the overlapping pad takes its height", 200, true, false, SubForm::MENUHEIGHT_M, 39},
      {"a sub-menu measured by its parent", 164, false, true, SubForm::MENUHEIGHT_L, 39 + 3 * 25},
      {"a sub-menu one point short", 163, false, true, SubForm::MENUHEIGHT_M, 39 + 3 * 23},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto& view = game::GameView::GetInstance();
    view.SetHeight(c.viewHeight);
    view.SetScaleRatio(100);
    auto& pad = game::GamePad::GetInstance();
    pad.SetMode(c.overlap ? game::GamePad::MODE_OVERLAP : 0);
    pad.SetScaleRatio(100);
    auto main = std::make_shared<SubForm>(SubForm::TYPE_MAIN_MENU, 5, 39);
    Open(main);
    ASSERT_EQ(main->menus_.Length(), 5);
    SubFormPtr menu = main;
    if (c.sub) {
      // The y given here is 0, so the expected place can come only from the layout: entry 3 of a
      // parent at y 39 gives 39 + 3 x 25 = 114 with large rows and 39 + 3 x 23 = 108 with medium
      // ones.
      menu = main->MakeSubMenu(SubForm::TYPE_TEAM_MENU, 86, 0, 3);
      Open(menu);
    }
    menu->UpdateMenuLayout();
    EXPECT_EQ(menu->menuHeight_, c.height);
    EXPECT_EQ(menu->y_, c.y);
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    Forms().Push(base_);
    Forms().ExecuteInitAndFinish();
  }
}

}  // namespace
}  // namespace gametest
