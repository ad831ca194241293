// The per-type configuration rows of the menu screens: known rows whole,
// which types are menus and which ask the base for its hangar's capacity
// strip, and the base's question over the form stack.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/sys/Exception.h"
#include "game/base/GameForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/menus/SubForm.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::SubForm;

std::vector<int32_t> RowOf(int32_t type) {
  const SubForm form(type);
  const auto& row = form.GetConfig();
  return std::vector<int32_t>(row.Data(), row.Data() + row.Length());
}

TEST(SubFormConfig, KnownRowsReadWhole) {
  struct Case {
    int32_t type;
    std::vector<int32_t> row;
  } cases[] = {
      {0, {0, 0, 17, 0, 0, 0}},            // a talk window
      {2, {7, 3, 3, 1, 0, 0}},             // the main menu
      {19, {0, 3, 17, 0, 1, 1}},           // aircraft information: the strip, a save
      {26, {52, 3, 13, 0, 0, 0}},          // the field selection
      {114, {0, 3, -6, 0, 0, 1}},          // the medal shop lifts its window
      {142, {3, 3, 13, 1, 0, 0}},          // the aircraft command menu
      {181, {42, 2, 11, 0, 0, 1}},         // the lost aircraft
      {194, {21, 22, 17, 0, 0, 1, 14}},    // the trunk lists carry a third label
      {195, {21, 22, 17, 0, 0, 1, 14}},
      {196, {0, 3, 17, 0, 0, 1}},
      {204, {57, 3, 12, 0, 1, 1}},         // the arena plan
      {213, {0, 3, 17, 0, 0, 1}},          // the last type
      {171, {0, 3, 17, 0, 0, 0}},          // the types no screen uses: a plain window
      {174, {0, 3, 17, 0, 0, 0}},
      {183, {0, 3, 17, 0, 0, 0}},
      {184, {0, 3, 17, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(RowOf(c.type), c.row) << "type " << c.type;
}

TEST(SubFormConfig, EveryTypeHasARowOfSixOrSeven) {
  ASSERT_EQ(SubForm::configData_.Length(), 214);
  for (int32_t t = 0; t < SubForm::configData_.Length(); ++t) {
    const int32_t want = t == 194 || t == 195 ? 7 : 6;
    EXPECT_EQ(SubForm::configData_[t].Length(), want) << "type " << t;
  }
}

// The screens the menu tree is made of, and those over which the base
// shows how many aircraft it holds against its room.
const std::set<int32_t> kMenus = {2, 3, 4, 5, 6, 142, 143, 144, 160, 182};
const std::set<int32_t> kTownWindows = {19,  20,  28,  69,  97,  141, 197, 198, 199, 200,
                                        201, 202, 203, 204, 207, 209, 210, 211, 212};

TEST(SubFormConfig, MenusAndTownWindowsFollowTheirColumns) {
  for (int32_t t = 0; t < 214; ++t) {
    const SubForm form(t);
    EXPECT_EQ(form.IsMenu(), kMenus.count(t) == 1) << "type " << t;
    EXPECT_EQ(form.IsTownWindow(), kTownWindows.count(t) == 1) << "type " << t;
  }
}

TEST(SubFormConfig, ATypeOutsideTheTableIsNeitherAndItsRowIsRefusedByNumber) {
  for (const int32_t t : {-1, 214, 1000}) {
    const SubForm form(t);
    EXPECT_FALSE(form.IsMenu()) << t;
    EXPECT_FALSE(form.IsTownWindow()) << t;
    try {
      form.GetConfig();
      ADD_FAILURE() << "type " << t << " has a row";
    } catch (const sys::ArgumentOutOfRangeException& e) {
      EXPECT_NE(e.Message().ToUtf8().find("screen type " + std::to_string(t) + " "), std::string::npos)
          << e.Message().ToUtf8();
    }
  }
}

// The base screen at the bottom of the game's form stack with screens
// pushed over it (pushed only: none of them runs).
class HangarInfo : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    App().save_ = game::AppData::NewGameSave();
    base_ = std::make_shared<game::GameForm>();
    Forms().Push(base_);
  }
  void TearDown() override {
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    GameWorld::TearDown();
  }
  static game::FormManager& Forms() { return game::FormManager::GetInstance(); }
  void Over(const std::vector<int32_t>& types) {
    for (const int32_t t : types) Forms().Push(std::make_shared<SubForm>(t));
  }
  std::shared_ptr<game::GameForm> base_;
};

TEST_F(HangarInfo, AnyScreenOnTheStackWhoseRowAsksForItCounts) {
  struct Case {
    const char* what;
    std::vector<int32_t> over;
    bool want;
  } cases[] = {
      {"the base alone", {}, false},
      {"the main menu", {SubForm::TYPE_MAIN_MENU}, false},
      {"the aircraft list", {28}, true},
      {"the aircraft list under a dialog", {28, SubForm::TYPE_DIALOG}, true},
      {"a dialog under the plane shop", {SubForm::TYPE_DIALOG, SubForm::TYPE_PLANE_SHOP}, true},
      {"menus and dialogs only", {SubForm::TYPE_MAIN_MENU, 142, SubForm::TYPE_DIALOG}, false},
  };
  for (const Case& c : cases) {
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    Forms().Push(base_);
    Over(c.over);
    EXPECT_EQ(base_->IsHangarInfo(), c.want) << c.what;
  }
}

}  // namespace
}  // namespace gametest
