// The floor information: which floor and list it sets up with, the lab
// operations a laboratory and a workshop offer and which of them can start,
// and the back key that closes it.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/host/Engine.h"
#include "framework/app/Canvas.h"
#include "framework/lang/Language.h"
#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/data/Character.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/Parts.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::HangarFloor;
using game::SubForm;
using orvel::Canvas;
using FloorPtr = std::shared_ptr<HangarFloor>;

FloorPtr Floor(int32_t model) {
  auto floor = std::make_shared<HangarFloor>();
  floor->modelId_ = model;
  return floor;
}

class FloorInfo : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    engine::Engine::ResetForTest();
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    App().InitSystemSaveData();
    App().save_ = AppData::NewGameSave();
  }
  void TearDown() override {
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    engine::Engine::ResetForTest();
    GameWorld::TearDown();
  }
  static game::FormManager& Forms() { return game::FormManager::GetInstance(); }
  std::shared_ptr<SubForm> Open(FloorPtr floor, std::vector<FloorPtr> list = {}) {
    auto info = std::make_shared<SubForm>(SubForm::TYPE_FLOOR_INFO);
    info->floor_ = std::move(floor);
    for (const FloorPtr& f : list) info->ary1_.push_back(std::make_shared<game::DataPack>(f));
    Forms().Push(info);
    Forms().ExecuteInitAndFinish();
    return info;
  }
  static void Press(const std::shared_ptr<SubForm>& form, int32_t key) {
    Canvas& canvas = Canvas::GetInstance();
    canvas.KeyClick(key);
    canvas.DecideKeyState();
    form->Update();
    canvas.DecideKeyState();
    Forms().ExecuteInitAndFinish();
  }
  // The rows as {id, enabled} pairs.
  static std::vector<std::array<int32_t, 2>> Rows(const SubForm& info) {
    std::vector<std::array<int32_t, 2>> rows;
    for (const auto& row : info.qlist1_) rows.push_back({row[0], row[1]});
    return rows;
  }
  // An owned aircraft with its part slots and weapon slots.
  std::shared_ptr<game::Airplane> Plane() {
    auto plane = std::make_shared<game::Airplane>();
    plane->parts_ = sys::Array<sys::Array<game::PartsPtr>>(game::Airplane::PARTS_ROWS);
    for (int32_t r = 0; r < game::Airplane::PARTS_ROWS; ++r) {
      plane->parts_[r] = sys::Array<game::PartsPtr>(game::Airplane::PARTS_MAX);
    }
    App().airplanes_.push_back(plane);
    return plane;
  }
};

TEST_F(FloorInfo, ItSetsUpWithTheGivenFloorOrTheFirstOfTheList) {
  const auto a = Floor(HangarFloor::MODEL_WORKSHOP), b = Floor(HangarFloor::MODEL_LABORATORY);
  const struct {
    const char* what;
    FloorPtr floor;
    std::vector<FloorPtr> list;
    FloorPtr shown;
    std::vector<FloorPtr> paged;
    int32_t page;
  } cases[] = {
      {"a floor alone pages over itself", b, {}, b, {b}, 0},
      {"a list without a floor shows its first", nullptr, {a, b}, a, {a, b}, 0},
      {"a floor of the list shows at its place", b, {a, b}, b, {a, b}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto info = Open(c.floor, c.list);
    EXPECT_EQ(info->floor_, c.shown);
    std::vector<FloorPtr> paged;
    for (const auto& pack : info->ary1_) paged.push_back(pack ? pack->GetFloor() : nullptr);
    EXPECT_EQ(paged, c.paged);
    EXPECT_EQ(info->page_, c.page);
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(FloorInfo, TheLabOperationsFollowTheFloorAndWhatThePlayerOwns) {
  using RowList = std::vector<std::array<int32_t, 2>>;
  const struct {
    const char* what;
    int32_t model;
    int32_t parts;  // 0 none, 1 a spare part, 2 one in a part slot, 3 one in a weapon slot only
    bool plane;
    RowList rows;
  } cases[] = {
      {"a laboratory without analysable items", HangarFloor::MODEL_LABORATORY, 0, false,
       {{SubForm::LABOMENU_ANALYZE, 0}, {SubForm::LABOMENU_TECHNOLOGY, 1}}},
      {"a workshop with nothing", HangarFloor::MODEL_WORKSHOP, 0, false,
       {{SubForm::LABOMENU_IMPROVE, 0}, {SubForm::LABOMENU_REINFORCE, 0}}},
      {"a workshop with an empty aircraft", HangarFloor::MODEL_WORKSHOP, 0, true,
       {{SubForm::LABOMENU_IMPROVE, 1}, {SubForm::LABOMENU_REINFORCE, 0}}},
      {"a spare part", HangarFloor::MODEL_WORKSHOP, 1, false,
       {{SubForm::LABOMENU_IMPROVE, 0}, {SubForm::LABOMENU_REINFORCE, 1}}},
      {"a part in a part slot", HangarFloor::MODEL_WORKSHOP, 2, true,
       {{SubForm::LABOMENU_IMPROVE, 1}, {SubForm::LABOMENU_REINFORCE, 1}}},
      {"a weapon alone", HangarFloor::MODEL_WORKSHOP, 3, true,
       {{SubForm::LABOMENU_IMPROVE, 1}, {SubForm::LABOMENU_REINFORCE, 0}}},
      {"the storage floor", 4, 1, true, {}},
      {"a hangar floor", HangarFloor::MODEL_PARKING, 1, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    App().airplanes_.clear();
    App().parts_.clear();
    if (c.plane) {
      const auto plane = Plane();
      if (c.parts == 2) plane->parts_[0][3] = std::make_shared<game::Parts>();
      if (c.parts == 3) plane->parts_[game::Airplane::PARTS_ARMS][0] = std::make_shared<game::Parts>();
    }
    if (c.parts == 1) App().parts_.push_back(std::make_shared<game::Parts>());
    const auto info = Open(Floor(c.model));
    EXPECT_EQ(Rows(*info), c.rows);
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(FloorInfo, ThePupilRowsOpenAsThePupilListAllows) {
  auto info = std::make_shared<SubForm>(SubForm::TYPE_FLOOR_INFO);
  info->qlist1_ = {sys::Array<int32_t>{SubForm::LABOMENU_PUPIL_SELECT, 0},
                   sys::Array<int32_t>{SubForm::LABOMENU_PUPIL_DELETE, 1}};
  info->UpdateLaboMenu();
  EXPECT_EQ(Rows(*info), (std::vector<std::array<int32_t, 2>>{{SubForm::LABOMENU_PUPIL_SELECT, 1},
                                                              {SubForm::LABOMENU_PUPIL_DELETE, 0}}));
  App().pupilList_.push_back(std::make_shared<game::Character>(20));
  info->UpdateLaboMenu();
  EXPECT_EQ(info->qlist1_[1][1], 1);
}

TEST_F(FloorInfo, OnlyTheBackKeyClosesIt) {
  const auto info = Open(Floor(4));
  Press(info, Canvas::KEY_SELECT);
  Press(info, Canvas::KEY_LEFT);
  EXPECT_GE(Forms().GetFormIndex(info), 0);
  EXPECT_EQ(info->GetRightSoftLabel().ToUtf8(), AppData::softLabels_[SubForm::SOFTLABEL_BACK].ToUtf8());
  Canvas::GetInstance().SetSoftLabel(1, AppData::softLabels_[SubForm::SOFTLABEL_BACK]);
  Press(info, Canvas::KEY_SOFT2);
  EXPECT_LT(Forms().GetFormIndex(info), 0);
  EXPECT_EQ(info->result_, -1);
}

}  // namespace
}  // namespace gametest
