// The hooks of a screen's offscreen picture: the size each type asks for
// (the mini map's from its map, the scenes' fixed, any other the game
// view's), the render that keeps the mini map's scale and keeps the old
// picture of a screen under another, the balloon counters that run only
// while rendered, the award's cast of seven, the flags' places and the
// stages' border. The picture is the application's own offscreen, whose
// render on the software device runs the hooks at once.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Offscreen.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/StageData.h"
#include "game/menus/SubForm.h"
#include "game/model/DataPack.h"
#include "tests/game/menus/DrawDialogKit.h"

namespace gametest {
namespace {

using game::IntArray;
using game::IntTable;
using game::StageData;

constexpr Rgb kBorder{68, 19, 21};

// A map of rows x columns of land.
IntTable Land(int32_t rows, int32_t columns) {
  IntTable map(rows);
  for (int32_t r = 0; r < rows; ++r) {
    map[r] = IntArray(columns);
    for (int32_t c = 0; c < columns; ++c) map[r][c] = -1;
  }
  return map;
}

std::shared_ptr<game::DataPack> Ints(std::vector<int32_t> ints) {
  auto pack = std::make_shared<game::DataPack>();
  pack->SetOption(std::move(ints));
  return pack;
}

class OffscreenHooks : public DrawBench {
 protected:
  void SetUp() override {
    DrawBench::SetUp();
    savedStages_ = App().stageData_;
    for (int32_t bank = 0; bank < GAME_BANKS; ++bank) GameBank(bank, 8);
    // The workshop's resident draws from the resident banks; its leader,
    // whom the body packs would draw, is left out.
    App().resResident_ = MakeSet(4, 1);
    for (int32_t bank = 0; bank < 4; ++bank) PutBank(App().resResident_, bank, FontBank(8, 4, 4));
    savedLeader_ = App().characters_[AppData::CHARA_LEADER];
    App().characters_[AppData::CHARA_LEADER] = nullptr;
    blank_ = orvel::Offscreen::CreateOffscreen(
        nullptr, nullptr, [](int32_t& w, int32_t& h, int32_t& f, int32_t& m) { w = h = 64, f = m = -1; }, 0, 1);
  }
  void TearDown() override {
    blank_->Dispose();
    blank_.reset();
    App().characters_[AppData::CHARA_LEADER] = savedLeader_;
    App().resResident_.reset();
    App().stageData_ = savedStages_;
    DrawBench::TearDown();
  }
  // A stage in the master data at id, a challenge stage or one of the
  // first field.
  std::shared_ptr<StageData> PutStage(int32_t id, bool challenge) {
    auto stage = std::make_shared<StageData>();
    stage->id_ = id;
    stage->area_ = challenge ? App().challengeArea_->id_ : App().areaData_[0]->id_;
    Put(App().stageData_, id, stage);
    return stage;
  }
  // A stage list of type showing the map of the stage at id.
  static SubFormPtr MapScreen(int32_t type, int32_t id, const IntTable& map) {
    auto form = std::make_shared<SubForm>(type);
    form->list1_ = IntArray{id};
    form->page_ = 0;
    form->miniMaps_ = {map};
    return form;
  }
  static std::array<int32_t, 4> Layout(SubForm& form) {
    std::array<int32_t, 4> out{};
    form.GetLayoutMethod(out[0], out[1], out[2], out[3]);
    return out;
  }
  // The hook's render drawn on the screen, with a picture that holds one.
  bool Rendered(SubForm& form) {
    bool drew = false;
    Draw([&](orvel::Graphics& gr) { drew = form.DynamicRender(gr, *blank_); });
    return drew;
  }

  sys::Array<std::shared_ptr<StageData>> savedStages_;
  std::shared_ptr<game::Character> savedLeader_;
  std::shared_ptr<orvel::Offscreen> blank_;
};

TEST_F(OffscreenHooks, EachTypeAsksForItsPicturesSize) {
  constexpr int32_t kStage = 900;
  PutStage(kStage, true);
  PutStage(kStage + 1, false);
  const GameView& view = GameView::GetInstance();
  struct Case {
    const char* what;
    SubFormPtr form;
    int32_t width, height;
  } cases[] = {
      {"the rating rise", std::make_shared<SubForm>(SubForm::TYPE_RATING_UP), 178, 153},
      {"the ending", std::make_shared<SubForm>(SubForm::TYPE_ENDING), 178, 153},
      {"the decoration award", std::make_shared<SubForm>(SubForm::TYPE_ACQUIRE_DECORATION), 178, 80},
      {"the technology workshop", std::make_shared<SubForm>(SubForm::TYPE_TECHNOLOGY_LVUP), 177, 75},
      {"another type", std::make_shared<SubForm>(SubForm::TYPE_DIALOG), view.GetWidth(), view.GetHeight()},
      // 65 %: 41 columns of 7 by 23 rows of 6, the margin 40 each way.
      {"a challenge map scaled down", MapScreen(SubForm::TYPE_CHALLENGE_AREA, kStage, Land(5, 40)), 327, 178},
      {"a regular stage's map", MapScreen(SubForm::TYPE_STAGE_SELECT, kStage + 1, Land(7, 30)), 229, 82},
      // 100 %: the map's 20 columns and 5 rows centred in 24 by 11 cells.
      {"a challenge map that fits", MapScreen(SubForm::TYPE_CHALLENGE_AREA, kStage, Land(5, 20)), 208, 106},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Layout(*c.form), (std::array<int32_t, 4>{c.width, c.height, 3, 0})) << "RGB24, point filter";
  }
}

TEST_F(OffscreenHooks, TheMiniMapKeepsItsScaleAndAScreenUnderAnotherKeepsItsPicture) {
  const auto list = std::make_shared<SubForm>(SubForm::TYPE_STAGE_SELECT);
  list->area_ = App().areaData_[0];
  Open(list);
  ASSERT_TRUE(list->offscreen_) << "the set-up made the picture";
  EXPECT_FALSE(list->offscreen_->IsEmpty()) << "and rendered it";
  EXPECT_EQ(list->minimapScale_, 100);
  // The shown stage becomes a challenge stage with a long map.
  ASSERT_GT(list->list1_.Length(), 0);
  const int32_t id = list->list1_[list->page_];
  auto stage = PutStage(id, true);
  list->miniMaps_[static_cast<size_t>(list->page_)] = Land(5, 40);
  list->offscreen_->Render();
  EXPECT_EQ(list->minimapScale_, 65);
  Open(SubForm::TYPE_DIALOG);
  list->miniMaps_[static_cast<size_t>(list->page_)] = Land(5, 20);
  EXPECT_FALSE(list->DynamicRender(g, *list->offscreen_)) << "under a dialog the old picture stays";
  EXPECT_EQ(list->minimapScale_, 65);
}

TEST_F(OffscreenHooks, TheBalloonsBobEveryThirtyRendersAndCountOnlyWhileRendered) {
  for (const int32_t type : {SubForm::TYPE_RATING_UP, SubForm::TYPE_ACQUIRE_DECORATION}) {
    SCOPED_TRACE(type);
    const auto form = std::make_shared<SubForm>(type);
    form->qlist2_ = {IntArray{1, 0, 29}, IntArray{0, 0, 0}};
    ASSERT_TRUE(Rendered(*form));
    EXPECT_EQ(form->qlist2_[0][2], 30);
    EXPECT_EQ(form->qlist2_[1][2], 1);
    Rendered(*form);
    EXPECT_EQ(form->qlist2_[0][2], 31);
    EXPECT_EQ(Layout(*form)[0], 178) << "asking the size counts nothing";
    EXPECT_EQ(form->qlist2_[0][2], 31);
  }
}

TEST_F(OffscreenHooks, TheAwardCastsItsFirstSevenRowsOnly) {
  const auto form = std::make_shared<SubForm>(SubForm::TYPE_ACQUIRE_DECORATION);
  form->resEvents_.assign(SubForm::EVENT_TECK + 1, nullptr);
  form->resEvents_[SubForm::EVENT_PRIZE] = MakeSet(12, 1);
  for (int32_t bank = 0; bank < 12; ++bank) PutBank(form->resEvents_[SubForm::EVENT_PRIZE], bank, FontBank(12, 4, 4));
  // Row 3 is the stage's third figure: pack animation 7 at (x + 89, y + 58).
  const auto row = [](int32_t x) { return IntArray{2, -1, x, 0, 0, 0, 0, 0, 0, 0, 0}; };
  form->qlist1_ = {row(-80), row(-70), row(-60), row(-50), row(-40), row(-30), row(-20)};
  Rendered(*form);
  EXPECT_EQ(FrameAt(89 - 50 + 1, 59), 0) << "the fourth row's figure";
  form->qlist1_.push_back(row(40));
  Rendered(*form);
  EXPECT_EQ(FrameAt(89 + 40 + 1, 59), -1) << "an eighth row stays out";
}

TEST_F(OffscreenHooks, TheFlagsStandWhereTheirSceneSaysAndTheStagesHaveABorder) {
  struct Case {
    const char* what;
    int32_t type;
    int32_t flagX;
    std::array<int32_t, 2> border;  // {width, height}, 0 for none
  } cases[] = {
      {"the ceremony stage", SubForm::TYPE_RATING_UP, 60, {178, 153}},
      {"the award stage", SubForm::TYPE_ACQUIRE_DECORATION, 60, {178, 80}},
      {"the workshop, 20 further left and without a border", SubForm::TYPE_TECHNOLOGY_LVUP, 40, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto form = std::make_shared<SubForm>(c.type);
    form->ary1_ = {Ints({60, 100, 2})};
    Rendered(*form);
    EXPECT_EQ(FrameAt(c.flagX + 1, 101), 2) << "the flag's frame at its place";
    if (c.border[0] > 0) {
      EXPECT_TRUE(Is(c.border[0] - 1, 40, kBorder)) << "the border's right edge";
      EXPECT_TRUE(Is(40, c.border[1] - 1, kBorder)) << "the border's bottom edge";
      EXPECT_FALSE(Is(c.border[0], 40, kBorder));
    } else {
      EXPECT_EQ(Count(0, 0, 240, 240, kBorder), 0);
    }
  }
}

}  // namespace
}  // namespace gametest
