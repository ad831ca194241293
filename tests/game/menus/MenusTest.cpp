// The command menus: the entries each builds from the game's state, and
// what each entry does: the screen it opens (closing the menus or not), the
// event or notice it gives instead, and the results the save and pilot
// command menus close with; the sort menu's exchange sort.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/Config.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/core/MyConfig.h"
#include "game/data/Character.h"
#include "game/data/JobData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "tests/game/menus/MenuWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::AppData2;
using game::HangarFloor;
using EntryList = std::vector<std::array<int32_t, 2>>;

// One hour in milliseconds, the unit of GetTimeMillis. The 64-bit type keeps products exact, where
// 32 bits would overflow from 597 hours on.
constexpr int64_t HOUR = 3600000;

// Many of these tests run a table of cases in one world. Reset renews only the form stack, so the
// save, the aircraft, the items and the event counts carry over, and a case has to set again
// whatever it depends on.
class Menus : public MenuWorld {
 protected:
  // LTCHECK is static and would reach into later tests. Setting it back here also covers a test
  // that a failed ASSERT has ended early.
  void TearDown() override {
    game::MyConfig::LTCHECK = false;
    MenuWorld::TearDown();
  }
  // Starts over with the base alone.
  void Reset() {
    // The removal is carried out before the push, since the same base object goes back onto the
    // stack.
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    Forms().Push(base_);
    Forms().ExecuteInitAndFinish();
  }
  // The new aircraft goes to the end of airplanes_, so its index there follows the order of the
  // calls; the sort test uses those indices as ids.
  std::shared_ptr<game::Airplane> OwnPlane(int32_t level = 1) {
    auto plane = std::make_shared<game::Airplane>();
    plane->level_ = level;
    App().airplanes_.push_back(plane);
    return plane;
  }
  // The text of the notice on top.
  std::string Notice() const {
    const auto top = Top();
    // A fixed text instead of a null access: when no notice is on top, the comparison fails with a
    // readable message.
    return top && top->type_ == SubForm::TYPE_DIALOG ? top->GetText().ToUtf8() : std::string("(no notice)");
  }
};

// An entry the game has not opened is left out rather than listed as unavailable, so each listed
// entry has state 1. Composing has its own flag, while any one of several flags is enough for the
// actions.
TEST_F(Menus, TheMainMenuListsWhatTheGameHasOpened) {
  constexpr int32_t ADV = SubForm::MENU_ADVENTURE, HANG = SubForm::MENU_HANGAR, COMP = SubForm::MENU_COMPOSE,
                    MEM = SubForm::MENU_MEMBER, ACT = SubForm::MENU_ACTION, TEAM = SubForm::MENU_TEAM,
                    SYS = SubForm::MENU_SYSTEM;
  const struct {
    const char* what;
    int64_t flags;
    std::vector<int32_t> ids;
  } cases[] = {
      {"a new game", 0, {ADV, HANG, MEM, TEAM, SYS}},
      {"composing", AppData::FLAG_COMPOSE, {ADV, HANG, COMP, MEM, TEAM, SYS}},
      {"recruiting opens the actions", AppData::FLAG_RECRUIT, {ADV, HANG, MEM, ACT, TEAM, SYS}},
      {"so does the laboratory", AppData::FLAG_LABORATORY, {ADV, HANG, MEM, ACT, TEAM, SYS}},
      {"so does using items", AppData::FLAG_USE_ITEM, {ADV, HANG, MEM, ACT, TEAM, SYS}},
      {"everything", AppData::FLAG_COMPOSE | AppData::FLAG_FACTORY, {ADV, HANG, COMP, MEM, ACT, TEAM, SYS}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new save per case, as the flags switched on by the case before would otherwise still be
    // set.
    App().save_ = AppData::NewGameSave();
    if (c.flags != 0) App().On(c.flags);
    const auto menu = Open(SubForm::TYPE_MAIN_MENU);
    std::vector<int32_t> ids;
    for (const auto& e : Entries(*menu)) {
      ids.push_back(e[0]);
      EXPECT_EQ(e[1], 1);
    }
    EXPECT_EQ(ids, c.ids);
    Reset();
  }
}

// Covers two things the menu does while it is being set up, before any update: checking the held
// box against the stock and building the guest list.
TEST_F(Menus, TheMainMenuForgetsABoxNoLongerHeldAndListsTheGuestsMetInTheirOrder) {
  auto& ints = App().save_->ints;
  AddItem(30, 1);
  AddItem(31, 0);
  const struct {
    int32_t box, kept;
  } boxes[] = {{30, 30}, {31, -1}, {-1, -1}};
  for (const auto& b : boxes) {
    ints[AppData::SAVEI_OPEN_BOX_ITEM] = b.box;
    // Item 30 has one piece and stays; item 31 has a record but no stock, so the save's entry
    // falls back to -1, the value for no box.
    Open(SubForm::TYPE_MAIN_MENU);
    EXPECT_EQ(ints[AppData::SAVEI_OPEN_BOX_ITEM], b.kept) << "box " << b.box;
    Reset();
  }
  // Rows 0 (place 5), 3 (place 2) and 5 (place 0) met.
  ints[AppData::SAVEI_REGIST_GUEST] = 1 << 0 | 1 << 3 | 1 << 5;
  const auto menu = Open(SubForm::TYPE_MAIN_MENU);
  std::vector<int32_t> guests;
  // Bit n of the save's value stands for row n of GUESTCHARAS, and the place decides the order:
  // bits 0, 3 and 5 come out as rows 5, 3 and 0.
  for (const auto& row : menu->qlist1_) guests.push_back(row[0]);
  EXPECT_EQ(guests, (std::vector<int32_t>{static_cast<int32_t>(AppData::GUESTCHARAS[5][0]),
                                          static_cast<int32_t>(AppData::GUESTCHARAS[3][0]),
                                          static_cast<int32_t>(AppData::GUESTCHARAS[0][0])}));
  EXPECT_TRUE(menu->harvestPanel_);
}

// A stack without the main menu means the entry closed it. The side menus leave it underneath, and
// an entry that can only run its event leaves it open as well.
TEST_F(Menus, TheMainMenuEntriesOpenTheirScreensOrTellWhyNot) {
  AddEvents({AppData2::EVENT_ADVNG_NOT_PLANE, AppData2::EVENT_PLANESHOP_INTRO});
  const struct {
    const char* what;
    int32_t menu;
    bool plane;
    int32_t gotPlane;  // SAVEI_GET_AIRPLANE
    std::vector<int32_t> stack;
    int32_t event;  // the event that ran, or -1
  } cases[] = {
      {"a sortie without aircraft", SubForm::MENU_ADVENTURE, false, 0, {SubForm::TYPE_MAIN_MENU},
       AppData2::EVENT_ADVNG_NOT_PLANE},
      {"a sortie", SubForm::MENU_ADVENTURE, true, 0, {SubForm::TYPE_FIELD_SELECT}, -1},
      {"the hangar without aircraft", SubForm::MENU_HANGAR, false, 0, {SubForm::TYPE_MAIN_MENU},
       AppData2::EVENT_PLANESHOP_INTRO},
      {"the hangar with one on its way", SubForm::MENU_HANGAR, false, 1, {SubForm::TYPE_AIRPLANE_LIST}, -1},
      {"the pilots", SubForm::MENU_MEMBER, false, 0, {SubForm::TYPE_CHARA_INFO}, -1},
      {"the system menu stays beside it", SubForm::MENU_SYSTEM, false, 0,
       {SubForm::TYPE_MAIN_MENU, SubForm::TYPE_SYSTEM_MENU}, -1},
      {"the team menu", SubForm::MENU_TEAM, false, 0, {SubForm::TYPE_MAIN_MENU, SubForm::TYPE_TEAM_MENU}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Aircraft from earlier cases would turn the cases without any into successes.
    App().airplanes_.clear();
    if (c.plane) OwnPlane();
    // A value of 1 lets the hangar open although airplanes_ is empty.
    App().save_->ints[AppData::SAVEI_GET_AIRPLANE] = c.gotPlane;
    // Event counts add up over the cases, so the check is on the increase and not on the total.
    const int32_t before = c.event == -1 ? 0 : Runs(c.event);
    Open(std::make_shared<SubForm>(SubForm::TYPE_MAIN_MENU, 5, 39));
    Choose(c.menu);
    EXPECT_EQ(Stack(), c.stack);
    if (c.event != -1) {
      EXPECT_EQ(Runs(c.event), before + 1);
    }
    Reset();
  }
}

// Results from 0 up keep the main menu open, and only -1, a child backed out of, takes it along.
// In each case the menu lets go of the child.
TEST_F(Menus, AChildClosedWithoutAnAnswerClosesTheMainMenu) {
  const struct {
    int32_t result;
    bool stays;
  } cases[] = {{-1, false}, {0, true}, {3, true}};
  for (const auto& c : cases) {
    const auto menu = Open(SubForm::TYPE_MAIN_MENU);
    auto child = std::make_shared<SubForm>(SubForm::TYPE_DIALOG);
    Open(child);
    // Set by hand, as if an entry of the menu had opened this child; the menu reads the result
    // through dialog_.
    menu->dialog_ = child;
    child->Pop(c.result);
    Forms().ExecuteInitAndFinish();
    // With the child gone the main menu is on top again, and this update is the one in which it
    // reads the result.
    Step();
    EXPECT_EQ(Forms().GetFormIndex(menu) >= 0, c.stays) << "result " << c.result;
    EXPECT_FALSE(menu->dialog_) << "result " << c.result;
    Reset();
  }
}

// The place follows from the parent's and the entry's index: x is 5 + 81 = 86, and y is 39 + 3 x
// 25 = 114.
TEST_F(Menus, ASubMenuOfTheMainMenuStandsBesideTheChosenEntry) {
  const auto main = Open(std::make_shared<SubForm>(SubForm::TYPE_MAIN_MENU, 5, 39));
  Choose(SubForm::MENU_TEAM);  // the fourth entry
  const auto sub = Top();
  ASSERT_EQ(sub->type_, SubForm::TYPE_TEAM_MENU);
  EXPECT_EQ(sub->x_, 5 + 81);
  EXPECT_EQ(sub->y_, 39 + 3 * 25);
  EXPECT_EQ(sub->submenuParent_, main);
  EXPECT_EQ(sub->submenuIndex_, 3);
}

// The limit itself counts as passed: at exactly 32 hours the absence ends, one second earlier it
// does not.
TEST_F(Menus, TheBellComesBack32HoursAfterLeavingAndTheSaveKeyOpensTheSave) {
  const struct {
    int64_t since;
    int32_t absence;
  } cases[] = {{32 * HOUR - 1000, 1}, {32 * HOUR, 0}};
  for (const auto& c : cases) {
    App().save_->ints[AppData::SAVEI_BELL_ABSENCE] = 1;
    // The clock runs on between this line and the update, which can only lengthen the absence. The
    // full second of margin keeps the first case below the limit all the same.
    App().save_->lngs[AppData::SAVEL_BELL_ABSENCE_TIME] = AppData::GetTimeMillis() - c.since;
    Open(SubForm::TYPE_MAIN_MENU);
    Step();
    EXPECT_EQ(App().save_->ints[AppData::SAVEI_BELL_ABSENCE], c.absence) << c.since;
    Reset();
  }
  const auto menu = Open(SubForm::TYPE_MAIN_MENU);
  EXPECT_EQ(menu->GetLeftSoftLabel().ToUtf8(), "セーブ");
  // Soft copies the menu's labels to the canvas before it presses the key, so this also depends on
  // the left label being offered.
  Soft(0);
  EXPECT_EQ(Stack(), std::vector<int32_t>{SubForm::TYPE_SAVE});
}

// The absence matters for the bell alone: another guest is taken although the absence flag is set.
TEST_F(Menus, ATappedGuestBecomesTheGuestButTheAbsentBellOnlyTellsSheIsAway) {
  AddEvents({AppData2::EVENT_GUEST_ABSENCE});
  const struct {
    const char* what;
    int32_t guest;
    int32_t absence;
    int32_t runs;   // of the absence's event
    int32_t guestNow;  // SAVEI_GUEST_CHARA after the tap
  } cases[] = {
      {"the absent bell", AppData::CHARA_BELL, 1, 1, -1},
      {"the bell at home", AppData::CHARA_BELL, 0, 0, AppData::CHARA_BELL},
      {"another guest", AppData::CHARA_INSTRUCTOR, 1, 0, AppData::CHARA_INSTRUCTOR},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Set back for each case, so that the expected runs can be compared as plain totals.
    App().eventNum_[AppData2::EVENT_GUEST_ABSENCE] = 0;
    auto& ints = App().save_->ints;
    ints[AppData::SAVEI_GUEST_CHARA] = -1;
    ints[AppData::SAVEI_BELL_ABSENCE] = c.absence;
    // The bell left just now. With a time 32 hours back the menu's update would end the absence,
    // and the first case would no longer test an absent bell.
    App().save_->lngs[AppData::SAVEL_BELL_ABSENCE_TIME] = AppData::GetTimeMillis();
    const auto menu = Open(SubForm::TYPE_MAIN_MENU);
    // A tap is played by putting the guest into select2_ and sending KEY_USER1, with no touch
    // position involved.
    menu->select2_ = c.guest;
    Step(Canvas::KEY_USER1);
    EXPECT_EQ(Runs(AppData2::EVENT_GUEST_ABSENCE), c.runs);
    EXPECT_EQ(ints[AppData::SAVEI_GUEST_CHARA], c.guestNow);
    // Only the bottom screen is looked at, so the check does not depend on what may lie over the
    // menu.
    EXPECT_EQ(Stack().front(), SubForm::TYPE_MAIN_MENU) << "the menu stays";
    Reset();
  }
}

// The second number of an entry is 1 when it can be used, 0 when its facility is busy and -1 when
// there is nothing to work on. Busy comes before nothing to do: with no item to analyse, the
// analysis is -1 in an idle laboratory but 0 in a busy one. Technology needs no material, so it is
// 1 or 0 here.
TEST_F(Menus, TheActionMenuRatesEachEntryByItsFacility) {
  constexpr int64_t ALL =
      AppData::FLAG_USE_ITEM | AppData::FLAG_RECRUIT | AppData::FLAG_FACTORY | AppData::FLAG_LABORATORY;
  const struct {
    const char* what;
    int64_t flags;
    bool busyWorkshop, busyLab;
    int32_t tools;  // pieces of the tool shop's item
    bool spare;     // a part to improve
    EntryList entries;
  } cases[] = {
      {"idle floors, nothing to work on", ALL, false, false, 0, false,
       {{SubForm::MENU_USE_ITEM, -1}, {SubForm::MENU_RECRUIT, 1}, {SubForm::MENU_REINFORCE_PARTS, -1},
        {SubForm::MENU_ANALYZE, -1}, {SubForm::MENU_TECHNOLOGY, 1}}},
      {"a tool and a spare part", ALL, false, false, 2, true,
       {{SubForm::MENU_USE_ITEM, 1}, {SubForm::MENU_RECRUIT, 1}, {SubForm::MENU_REINFORCE_PARTS, 1},
        {SubForm::MENU_ANALYZE, -1}, {SubForm::MENU_TECHNOLOGY, 1}}},
      {"busy floors", ALL, true, true, 0, true,
       {{SubForm::MENU_USE_ITEM, -1}, {SubForm::MENU_RECRUIT, 1}, {SubForm::MENU_REINFORCE_PARTS, 0},
        {SubForm::MENU_ANALYZE, 0}, {SubForm::MENU_TECHNOLOGY, 0}}},
      {"the laboratory alone", AppData::FLAG_LABORATORY, false, false, 0, false,
       {{SubForm::MENU_ANALYZE, -1}, {SubForm::MENU_TECHNOLOGY, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Flags decide which entries are listed, floors and stock only their state. The last case has
    // a workshop floor too but no factory flag, and so no entry for improving parts.
    App().save_ = AppData::NewGameSave();
    App().On(c.flags);
    App().parts_.clear();
    if (c.spare) App().parts_.push_back(std::make_shared<game::Parts>());
    // AddItem appends to items_ and takes the new index as the item's id. Emptying the three
    // tables together keeps the index table from pointing at an earlier case's item.
    App().itemData_ = sys::Array<std::shared_ptr<game::ItemData>>(0);
    App().itemIndexTable_ = game::IntTable(0);
    App().items_.clear();
    // The tool shop holds the same record that AddItem has put into the item table. With 0 pieces
    // the tool is known but not in stock, which gives -1.
    App().toolCafes_ = sys::Array<std::shared_ptr<game::ItemData>>{AddItem(40, c.tools)};
    PutHangar({Floor(HangarFloor::MODEL_WORKSHOP, c.busyWorkshop), Floor(HangarFloor::MODEL_LABORATORY, c.busyLab)});
    EXPECT_EQ(Entries(*Open(SubForm::TYPE_ACTION_MENU)), c.entries);
    Reset();
  }
}

// Each way out leaves a different stack: a notice lies over both menus, an event leaves both open,
// and the floor information replaces them. A case names the one it expects; an empty text or -1
// skips the other checks.
TEST_F(Menus, AnActionWithNothingToDoGivesANoticeAndOneWithItsFacilityBusyTheFloors) {
  AddEvents({AppData2::EVENT_LABO_EMPTY, AppData2::EVENT_WORKSHOP_EMPTY, AppData2::EVENT_LABO_CONSTRUCTION,
             AppData2::EVENT_WORKSHOP_CONSTRUCTION});
  App().On(AppData::FLAG_USE_ITEM | AppData::FLAG_FACTORY | AppData::FLAG_LABORATORY);
  App().toolCafes_ = sys::Array<std::shared_ptr<game::ItemData>>{AddItem(40, 0)};
  const struct {
    const char* what;
    std::vector<game::HangarFloorPtr> floors;
    int32_t menu;
    std::string notice;
    int32_t event;     // -1: none
    int32_t floorsShown;  // -1: no floor information
  } cases[] = {
      {"no tool to use", {Floor(HangarFloor::MODEL_WORKSHOP), Floor(HangarFloor::MODEL_LABORATORY)},
       SubForm::MENU_USE_ITEM, "使用可能なｱｲﾃﾑがありません", -1, -1},
      {"no part to improve", {Floor(HangarFloor::MODEL_WORKSHOP)}, SubForm::MENU_REINFORCE_PARTS,
       "改良可能なパーツがありません", -1, -1},
      {"no item to analyse", {Floor(HangarFloor::MODEL_LABORATORY)}, SubForm::MENU_ANALYZE,
       "解析可能なｱｲﾃﾑがありません", -1, -1},
      {"every workshop busy", {Floor(HangarFloor::MODEL_WORKSHOP, true, true, 2),
                               Floor(HangarFloor::MODEL_WORKSHOP, true, true, 1),
                               Floor(HangarFloor::MODEL_WORKSHOP, false, false, 0)},
       SubForm::MENU_REINFORCE_PARTS, "", -1, 2},
      {"the laboratory busy, technology", {Floor(HangarFloor::MODEL_LABORATORY, true)}, SubForm::MENU_TECHNOLOGY,
       "", -1, 1},
      {"no laboratory", {}, SubForm::MENU_ANALYZE, "", AppData2::EVENT_LABO_EMPTY, -1},
      {"no workshop", {}, SubForm::MENU_REINFORCE_PARTS, "", AppData2::EVENT_WORKSHOP_EMPTY, -1},
      {"a laboratory being built", {Floor(HangarFloor::MODEL_LABORATORY, false, false)}, SubForm::MENU_ANALYZE, "",
       AppData2::EVENT_LABO_CONSTRUCTION, -1},
      {"a workshop being built", {Floor(HangarFloor::MODEL_WORKSHOP, false, false)}, SubForm::MENU_REINFORCE_PARTS,
       "", AppData2::EVENT_WORKSHOP_CONSTRUCTION, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The list of floors alone makes the difference between a missing, an unfinished and a busy
    // facility. In the case with three workshops, numbers 2 and 1 are busy and 0 is still being
    // built, so the information shows two floors, 1 before 2.
    PutHangar(c.floors);
    Open(SubForm::TYPE_MAIN_MENU);
    Open(SubForm::TYPE_ACTION_MENU);
    // The table runs in one world, so the event's count from before the choice is the reference.
    const int32_t before = c.event == -1 ? 0 : Runs(c.event);
    Choose(c.menu);
    if (!c.notice.empty()) {
      EXPECT_EQ(Notice(), c.notice);
      EXPECT_EQ(Stack(), (std::vector<int32_t>{SubForm::TYPE_MAIN_MENU, SubForm::TYPE_ACTION_MENU,
                                               SubForm::TYPE_DIALOG}));
    }
    if (c.event != -1) {
      EXPECT_EQ(Runs(c.event), before + 1);
      EXPECT_EQ(Stack(), (std::vector<int32_t>{SubForm::TYPE_MAIN_MENU, SubForm::TYPE_ACTION_MENU}));
    }
    if (c.floorsShown != -1) {
      ASSERT_EQ(Stack(), std::vector<int32_t>{SubForm::TYPE_FLOOR_INFO});
      const auto info = Top();
      // An ASSERT, since the loop below indexes ary1_ up to the expected count.
      ASSERT_EQ(static_cast<int32_t>(info->ary1_.size()), c.floorsShown);
      // The finished floors by number.
      for (int32_t i = 0; i < c.floorsShown; ++i) {
        EXPECT_TRUE(info->ary1_[static_cast<size_t>(i)]->GetFloor()->laboTask_.type_ != game::LaboTask::TYPE_NONE);
        // The first floor has no neighbour to compare with. From the second on the numbers must
        // rise strictly, so a floor shown twice fails too.
        if (i > 0) {
          EXPECT_LT(info->ary1_[static_cast<size_t>(i - 1)]->GetFloor()->number_,
                    info->ary1_[static_cast<size_t>(i)]->GetFloor()->number_);
        }
      }
    }
    Reset();
  }
}

// The counterpart of the notices: with a tool in stock, a spare part and both floors finished and
// idle, each of these entries replaces both menus with its one screen.
TEST_F(Menus, TheActionsWithSomethingToDoOpenTheirScreens) {
  App().On(AppData::FLAG_USE_ITEM | AppData::FLAG_FACTORY | AppData::FLAG_LABORATORY);
  App().toolCafes_ = sys::Array<std::shared_ptr<game::ItemData>>{AddItem(40, 3)};
  App().parts_.push_back(std::make_shared<game::Parts>());
  PutHangar({Floor(HangarFloor::MODEL_WORKSHOP), Floor(HangarFloor::MODEL_LABORATORY)});
  const struct {
    int32_t menu, type;
  } cases[] = {{SubForm::MENU_USE_ITEM, SubForm::TYPE_USE_TOOL_SELECT},
               {SubForm::MENU_REINFORCE_PARTS, SubForm::TYPE_REINFORCE_PARTS_SELECT},
               {SubForm::MENU_TECHNOLOGY, SubForm::TYPE_LVUP_TECHNOLOGY_LIST}};
  for (const auto& c : cases) {
    Open(SubForm::TYPE_MAIN_MENU);
    Open(SubForm::TYPE_ACTION_MENU);
    Choose(c.menu);
    EXPECT_EQ(Stack(), std::vector<int32_t>{c.type}) << "menu " << c.menu;
    Reset();
  }
}

TEST_F(Menus, TheSystemMenuOpensItsScreensAndTheFriendsOnlyOnceRegistered) {
  // Plain functions to put into OnlineScreens. The two screens have different types, so the
  // resulting stack tells which function the menu called.
  struct Installed {
    static bool Registered() { return true; }
    static std::shared_ptr<orvel::FormBase> Screen() { return std::make_shared<SubForm>(SubForm::TYPE_NEWS); }
    static std::shared_ptr<orvel::FormBase> Support() { return std::make_shared<SubForm>(SubForm::TYPE_WAIT); }
  };
  const struct {
    const char* what;
    bool installed;
    int32_t menu;
    std::vector<int32_t> stack;
  } cases[] = {
      {"save", false, SubForm::MENU_SAVE, {SubForm::TYPE_SAVE}},
      {"settings", false, SubForm::MENU_CONFIG, {SubForm::TYPE_CONFIG}},
      {"the manual", false, SubForm::MENU_TUTORIAL, {SubForm::TYPE_MANUAL}},
      {"friends before registering", false, SubForm::MENU_FRIEND,
       {SubForm::TYPE_MAIN_MENU, SubForm::TYPE_SYSTEM_MENU, SubForm::TYPE_DIALOG}},
      {"friends", true, SubForm::MENU_FRIEND, {SubForm::TYPE_NEWS}},
      {"the support report keeps the menus", true, SubForm::MENU_SP,
       {SubForm::TYPE_MAIN_MENU, SubForm::TYPE_SYSTEM_MENU, SubForm::TYPE_WAIT}},
  };
  // With PTW on, the system menu also lists the support entry, which the last case has to find in
  // order to choose it. The list checked at the end, with PTW off, goes without it.
  orvel::Config::PTW = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SubForm::OnlineScreens screens;
    if (c.installed) {
      screens.friendRegistered = &Installed::Registered;
      screens.friendScreen = &Installed::Screen;
      screens.supportScreen = &Installed::Support;
    }
    // Done before the menu opens, because the friend entry's state is already checked right after
    // opening. A case without installed screens passes an empty set, which also removes those of
    // the case before.
    SubForm::SetOnlineScreens(screens);
    Open(SubForm::TYPE_MAIN_MENU);
    const auto menu = Open(SubForm::TYPE_SYSTEM_MENU);
    // State 0 does not block the entry: it can still be chosen and then answers with the notice
    // checked below.
    EXPECT_EQ(menu->menus_[3][1], c.installed ? 1 : 0) << "the friend entry";
    Choose(c.menu);
    EXPECT_EQ(Stack(), c.stack);
    if (c.menu == SubForm::MENU_FRIEND && !c.installed) {
      EXPECT_EQ(Notice(), "この機能はまだ使えません");
    }
    Reset();
  }
  orvel::Config::PTW = false;
  SubForm::SetOnlineScreens({});
  EXPECT_EQ(Entries(*Open(SubForm::TYPE_SYSTEM_MENU)),
            (EntryList{{SubForm::MENU_SAVE, 1}, {SubForm::MENU_CONFIG, 1}, {SubForm::MENU_TUTORIAL, 1},
                     {SubForm::MENU_FRIEND, 0}}));
}

// The site opens outside the game, so the menu must still be there afterwards.
TEST_F(Menus, TheSystemMenusSiteKeyOpensTheSite) {
  orvel::Config::URL_SITE = orvel::String(u"https://site.test/");
  const auto menu = Open(SubForm::TYPE_SYSTEM_MENU);
  EXPECT_EQ(menu->GetLeftSoftLabel().ToUtf8(), "ｻｲﾄ");
  // Clears the recorded addresses, so that the one expected below can come only from the key
  // press.
  engine::Engine::ResetForTest();
  Soft(0);
  const auto opened = engine::Engine::GetOpenedUrls();
  ASSERT_EQ(opened.size(), 1u);
  // A search backwards from position 0 finds the text only at the start, so this is a prefix
  // check; the menu may add something after the address.
  EXPECT_EQ(opened[0].rfind("https://site.test/", 0), 0u) << opened[0];
  EXPECT_EQ(Stack(), std::vector<int32_t>{SubForm::TYPE_SYSTEM_MENU});
}

// Either a photo or LTCHECK is enough to list the album as a fifth entry.
TEST_F(Menus, TheTeamMenuShowsTheAlbumOnceAPhotoIsTaken) {
  const struct {
    int32_t photos;
    bool check;
    bool album;
  } cases[] = {{0, false, false}, {1, false, true}, {0, true, true}};
  for (const auto& c : cases) {
    App().save_->ints[AppData::SAVEI_PHOTO_COUNT] = c.photos;
    game::MyConfig::LTCHECK = c.check;
    const auto menu = Open(SubForm::TYPE_TEAM_MENU);
    EXPECT_EQ(menu->menus_.Length(), c.album ? 5 : 4) << c.photos << " photos";
    Reset();
  }
  // With the check off again, the album entry chosen below depends on the photo alone.
  game::MyConfig::LTCHECK = false;
  App().save_->ints[AppData::SAVEI_PHOTO_COUNT] = 1;
  const struct {
    int32_t menu, type;
  } opens[] = {{SubForm::MENU_TEAM_INFO, SubForm::TYPE_TEAM_INFO},
               {SubForm::MENU_BELONGINGS, SubForm::TYPE_BELONGINGS},
               {SubForm::MENU_AIRPLANE_BOOK, SubForm::TYPE_AIRPLANE_BOOKLIST},
               {SubForm::MENU_SE_BOOK, SubForm::TYPE_SE_BOOK},
               {SubForm::MENU_CREATURE_BOOK, SubForm::TYPE_CREATURE_LIST}};
  for (const auto& o : opens) {
    Open(SubForm::TYPE_MAIN_MENU);
    Open(SubForm::TYPE_TEAM_MENU);
    Choose(o.menu);
    EXPECT_EQ(Stack(), std::vector<int32_t>{o.type}) << "menu " << o.menu;
    Reset();
  }
}

// The menu's result tells its opener what was chosen: 0 to continue, 2 to delete. Only a yes
// closes the menu; a no and the back key both return to it.
TEST_F(Menus, TheSaveMenuContinuesOrDeletesAfterAskingFromNo) {
  auto menu = Open(SubForm::TYPE_SAVE_MENU);
  Choose(SubForm::MENU_CONTINUE);
  EXPECT_EQ(Stack(), std::vector<int32_t>{});
  EXPECT_EQ(menu->result_, 0);

  const struct {
    const char* what;
    int32_t answer;  // the button chosen; -1 the back key
    bool closed;
  } cases[] = {{"yes", 0, true}, {"no", 1, false}, {"backed out", -1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    menu = Open(SubForm::TYPE_SAVE_MENU);
    Choose(SubForm::MENU_DELETE);
    const auto question = Top();
    ASSERT_EQ(question->type_, SubForm::TYPE_DIALOG);
    EXPECT_EQ(question->GetText().ToUtf8(), "今のセーブデータは\n消えてしまいます");
    // Button 0 is yes and 1 is no, so a select pressed too quickly does not delete the save.
    EXPECT_EQ(question->GetCursor(), 1) << "the cursor starts on いいえ";
    if (c.answer == -1) {
      Soft(1);
    } else {
      question->select_ = c.answer;
      Step(Canvas::KEY_SELECT);
    }
    // The step before closed only the question. The menu takes the answer in its own next update,
    // and without it neither the closing nor the released dialog_ could be seen.
    Step();  // the menu reads the answer
    EXPECT_EQ(Forms().GetFormIndex(menu) < 0, c.closed);
    if (c.closed) {
      EXPECT_EQ(menu->result_, 2);
    }
    EXPECT_FALSE(menu->dialog_);
    Reset();
  }
}

// A command that is allowed closes the menu with its own menu id as the result, 27 or 44; a
// refused one lays a notice over it. The type is decisive before the level: the mercenary is
// refused even at level 99. The pupil's limit is inclusive, as 5 is too low and 10 is enough.
TEST_F(Menus, ThePilotCommandsCloseWithTheirIdOrSayWhyNot) {
  const struct {
    const char* what;
    int32_t type;
    int32_t level;
    int32_t menu;
    int32_t result;  // -1: a notice
    std::string notice;
  } cases[] = {
      {"dismissing a pilot", game::Character::TYPE_NPC_PILOT, 1, SubForm::MENU_CHARA_LAYOFF, 27, ""},
      {"dismissing the leader", game::Character::TYPE_PC, 1, SubForm::MENU_CHARA_LAYOFF, -1,
       "ﾘｰﾀﾞｰは解雇出来ません"},
      {"a mercenary's job", game::Character::TYPE_NPC_PILOT, 99, SubForm::MENU_JOB_CHANGE, -1,
       "傭兵は転職出来ません"},
      {"the leader's job without its record", game::Character::TYPE_PC, 99, SubForm::MENU_JOB_CHANGE, -1,
       "これ以上転職出来ません"},
      {"a pupil below the next grade's level", game::Character::TYPE_PUPIL, 5, SubForm::MENU_JOB_CHANGE, -1,
       "レベル 10で\n転職可能です"},
      {"a pupil at it", game::Character::TYPE_PUPIL, 10, SubForm::MENU_JOB_CHANGE, 44, ""},
  };
  // Job 0 of grade 1: the next grade opens at level 10, for the leader
  // and pupils only.
  auto job = std::make_shared<game::JobData>();
  job->grade_ = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto chara = std::make_shared<game::Character>(0);
    chara->type_ = c.type;
    chara->job_ = 0;
    // Only the pupil gets a job record. The leader's slot is null, and the menu has to answer that
    // with the notice that there is no further job.
    App().jobData_ = sys::Array<std::shared_ptr<game::JobData>>{c.type == game::Character::TYPE_PUPIL ? job : nullptr};
    chara->level_ = c.level;
    auto menu = std::make_shared<SubForm>(SubForm::TYPE_CHARA_COMMAND_MENU);
    // The pilot is set before the menu is pushed, so that the menu already has it when it is set
    // up.
    menu->chara_ = chara;
    Open(menu);
    Choose(c.menu);
    if (c.result != -1) {
      EXPECT_LT(Forms().GetFormIndex(menu), 0);
      EXPECT_EQ(menu->result_, c.result);
    } else {
      EXPECT_EQ(Notice(), c.notice);
    }
    Reset();
  }
}

// The first choice of a key sorts downwards, the next one upwards, and so on in turn. Levels 1, 5,
// 2 behind the empty slot become 5, 2, 1 and then 1, 2, 5. Level 3 stays in front even of the 5,
// because no exchange goes over the empty slot.
TEST_F(Menus, SortingExchangesNeighboursWithAircraftOnly) {
  // Levels 3, empty, 1, 5, 2: the empty slot holds its place and nothing
  // crosses it.
  const auto a = OwnPlane(3), b = OwnPlane(1), c = OwnPlane(5), d = OwnPlane(2);
  // In list2_ a 1 marks a key whose next choice sorts upwards: slot 7 belongs to the level, slot 2
  // to the speed. Choosing the speed sets slot 2 and clears slot 7, so a key chosen after another
  // one starts downwards again.
  const struct {
    int32_t menu;
    std::vector<int32_t> ids;  // after the choice
    std::vector<int32_t> next;  // list2_'s first eight entries
  } steps[] = {
      {SubForm::MENU_SORT_LEVEL, {0, -1, 2, 3, 1}, {0, 0, 0, 0, 0, 0, 0, 1}},
      {SubForm::MENU_SORT_LEVEL, {0, -1, 1, 3, 2}, {0, 0, 0, 0, 0, 0, 0, 0}},
      {SubForm::MENU_SORT_LEVEL, {0, -1, 2, 3, 1}, {0, 0, 0, 0, 0, 0, 0, 1}},
      {SubForm::MENU_SORT_SPEED, {0, -1, 1, 3, 2}, {0, 0, 1, 0, 0, 0, 0, 0}},
  };
  // Speeds: a 10, b 40, c 20, d 30.
  const std::pair<std::shared_ptr<game::Airplane>, int32_t> speeds[] = {{a, 10}, {b, 40}, {c, 20}, {d, 30}};
  for (const auto& [plane, speed] : speeds) {
    // The sort reads the speed from element 2 of this list; the other elements stay 0.
    plane->overloadSpeck_ = std::vector<int32_t>(20, 0);
    plane->overloadSpeck_[2] = speed;
  }
  auto menu = std::make_shared<SubForm>(SubForm::TYPE_PLANE_SORT_MENU);
  const game::IntArray ids{0, -1, 1, 2, 3};
  // Both arrays refer to the same elements, so the exchanges show in ids, which stands for the
  // list held by the screen that opened the menu.
  menu->list1_ = ids;
  Open(menu);
  for (const auto& s : steps) {
    Choose(s.menu);
    EXPECT_EQ(std::vector<int32_t>(ids.begin(), ids.end()), s.ids) << "the opener's own list, menu " << s.menu;
    EXPECT_EQ(std::vector<int32_t>(menu->list2_.begin(), menu->list2_.begin() + 8), s.next);
  }
  // It has to stay open so that the direction of each key lasts from one choice to the next.
  EXPECT_GE(Forms().GetFormIndex(menu), 0) << "the menu stays open";
  // Each aircraft knows its place.
  EXPECT_EQ(std::vector<int32_t>({a->sort_, b->sort_, c->sort_, d->sort_}), (std::vector<int32_t>{0, 2, 4, 3}));
}

// The same menu sorts goods when ary1_ is filled instead of list1_. Levels 1, none, 1, 9, 1 become
// 1, none, 9, 1, 1.
TEST_F(Menus, SortingGoodsLeavesThoseWithoutAircraftAndEqualKeysInPlace) {
  auto menu = std::make_shared<SubForm>(SubForm::TYPE_PLANE_SORT_MENU);
  std::shared_ptr<game::Airplane> planes[4];
  const int32_t levels[4] = {1, 1, 9, 1};  // A, B, C, D
  for (int32_t i = 0; i < 4; ++i) {
    planes[i] = std::make_shared<game::Airplane>();
    planes[i]->level_ = levels[i];
  }
  const auto pack = [](const std::shared_ptr<game::Airplane>& plane) { return std::make_shared<game::DataPack>(plane); };
  const auto none = std::make_shared<game::DataPack>();
  menu->ary1_ = {pack(planes[0]), none, pack(planes[1]), pack(planes[2]), pack(planes[3])};
  Open(menu);
  // The menu is given no place here, and setting it up puts its top at the lower edge of the view.
  EXPECT_EQ(menu->y_, game::GameView::GetInstance().GetHeight());
  Choose(SubForm::MENU_SORT_LEVEL);
  // C rises over B; B and D, equal, keep their order; A cannot pass the
  // good without aircraft.
  std::vector<std::shared_ptr<game::Airplane>> order;
  for (const auto& good : menu->ary1_) order.push_back(good->GetPlane());
  EXPECT_EQ(order, (std::vector<std::shared_ptr<game::Airplane>>{planes[0], nullptr, planes[2], planes[1], planes[3]}));
  // Compares the object itself: the good without aircraft must be the same one, not just another
  // empty one in its slot.
  EXPECT_EQ(menu->ary1_[1], none);
}

// Here the sort menu lies directly over the base, where the system menu ignores both keys, so
// closing is this menu's own rule and needs no menu beneath it.
TEST_F(Menus, TheSortMenuClosesWithLeftOrRight) {
  for (const int32_t key : {Canvas::KEY_LEFT, Canvas::KEY_RIGHT}) {
    const auto menu = Open(SubForm::TYPE_PLANE_SORT_MENU);
    Step(key);
    EXPECT_LT(Forms().GetFormIndex(menu), 0) << key;
    Reset();
  }
}

// The trunk entry depends on its event having run once. Before that the menu has a single entry;
// afterwards the trunk comes first and the purchase after it.
TEST_F(Menus, TheLostAircraftCommandsOpenTheirScreenAndClose) {
  AddEvents({AppData2::EVENT_TRUNK_GREED});
  const auto menu = Open(SubForm::TYPE_LOST_COMMAND_MENU);
  EXPECT_EQ(Entries(*menu)[0][0], SubForm::MENU_COMMAND_PURCHASE) << "no trunk before its event";
  EXPECT_EQ(menu->menus_.Length(), 1);
  // The menu is opened anew after the event, because its entries are those found at opening.
  Reset();
  App().ExecEvent(AppData2::EVENT_TRUNK_GREED);
  const struct {
    int32_t menu, type;
  } cases[] = {{SubForm::MENU_COMMAND_TRUNK, SubForm::TYPE_TRUNK_ROOM},
               {SubForm::MENU_COMMAND_PURCHASE, SubForm::TYPE_SALE_PLANE_SELECT}};
  for (const auto& c : cases) {
    const auto lost = Open(SubForm::TYPE_LOST_COMMAND_MENU);
    EXPECT_EQ(Entries(*lost)[0], (std::array<int32_t, 2>{SubForm::MENU_COMMAND_TRUNK, 1}));
    Choose(c.menu);
    // The chosen screen stands alone, so the command menu has closed in both cases.
    EXPECT_EQ(Stack(), std::vector<int32_t>{c.type}) << "menu " << c.menu;
    Reset();
  }
}

}  // namespace
}  // namespace gametest
