// The gallery's scenes of the lottery's selection and stage, the town window, the item analysis and the team's
// information.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/base/HangarFloor.h"
#include "game/base/LaboTask.h"
#include "game/data/ItemData.h"
#include "game/data/LotData.h"
#include "game/data/TownData.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "tests/game/menus/GalleryBench.h"
#include "tests/support/TestSupport.h"
#include "tests/game/menus/WorkshopKit.h"

namespace gametest {

namespace {

using game::HangarFloor;
using game::LaboTask;

// What a scene changes of an item's record and stack.
struct ItemRecordBackup {
  int32_t item, num, ratio, cost, potent;
  int64_t stock;
};

}  // namespace

std::vector<GalleryBench::SceneRow> GalleryBench::TownScenes() {
  // Stack `index` of the player's items made analysable, yielding two of
  // stack `found`, with what the scene changed of its record put back once
  // the case closes.
  const auto analysable = [](GalleryBench& b, size_t index, size_t found) {
    const auto item = b.App().items_[index];
    const auto record = item->GetData();
    const ItemRecordBackup saved{record->analyzeItem_, record->analyzeItemNum_,    record->analyzeRatio_,
                                 record->analyzeCost_, record->analyzePotentType_, item->GetStock()};
    b.Undo([item, record, saved] {
      record->analyzeItem_ = saved.item;
      record->analyzeItemNum_ = saved.num;
      record->analyzeRatio_ = saved.ratio;
      record->analyzeCost_ = saved.cost;
      record->analyzePotentType_ = saved.potent;
      item->AddStock(saved.stock - item->GetStock());
    });
    WorkshopKit::Analysable(index, 60, static_cast<int32_t>(found), 3);
  };
  return {
      // The selection as the base's lottery banner opens it.
      {SubForm::TYPE_LOTTERY_SELECT,
       [](GalleryBench& b) {
         auto form = std::make_shared<SubForm>(SubForm::TYPE_LOTTERY_SELECT);
         form->arg1_ = 1;
         return b.Open(form);
       }},
      // The item lot chosen: its samples in and showing on the panel.
      {SubForm::TYPE_LOTTERY,
       [](GalleryBench& b) {
         auto form = std::make_shared<SubForm>(SubForm::TYPE_LOTTERY);
         form->lot_ = b.App().lotData_[game::LotData::ID_ITEM];
         b.Open(form);
         // The sample draw left to finish before any frame runs, so that the
         // frames the loading takes (and what the screens after this one
         // see of the shared sprites' animation) do not hang on how the
         // worker is scheduled.
         EXPECT_TRUE(testsupport::SpinUntil([&] { return form->thState_.load() != SubForm::THSTATE_RUN; }))
             << "the sample draw never finished";
         for (int32_t i = 0; i < 400 && form->mode_ == 0; ++i) b.Frame();
         b.Frames(20);
         return form;
       }},
      // A town the squadron stops at, its development shown by the goods.
      {SubForm::TYPE_TOWN,
       [](GalleryBench& b) {
         const auto town = b.App().townData_[0];
         const int32_t state = town->state_;
         const int32_t growth = town->growth_;
         b.Undo([town, state, growth] {
           town->state_ = state;
           town->growth_ = growth;
         });
         town->growth_ = 1250;
         return b.Open(b.MakeType(SubForm::TYPE_TOWN));
       }},
      // The laboratory's bench with an item laid on its first slot.
      {SubForm::TYPE_ANALYZE,
       [analysable](GalleryBench& b) {
         const auto stacks = b.KeptStacks(2);
         analysable(b, stacks[0], stacks[1]);
         auto form = std::make_shared<SubForm>(SubForm::TYPE_ANALYZE);
         form->floor_ = WorkshopKit::Idle(HangarFloor::MODEL_LABORATORY);
         b.Open(form);
         form->list1_[0] = static_cast<int32_t>(stacks[0]);
         return form;
       }},
      // The item choice for a slot, the analysable stack under the cursor.
      {SubForm::TYPE_ANALYZE_ITEM,
       [analysable](GalleryBench& b) {
         const auto stacks = b.KeptStacks(2);
         analysable(b, stacks[0], stacks[1]);
         auto form = std::make_shared<SubForm>(SubForm::TYPE_ANALYZE_ITEM);
         form->list2_ = game::IntArray({-1, -1, -1, -1, -1});
         form->value1_ = 0;
         return b.Open(form);
       }},
      // The report of two items analysed, one found something, one failed,
      // both results in.
      {SubForm::TYPE_ANALYZE_FINISH,
       [](GalleryBench& b) {
         const auto stacks = b.KeptStacks(2);
         const auto floor = WorkshopKit::Idle(HangarFloor::MODEL_LABORATORY);
         floor->laboTask_.Init(LaboTask::TYPE_ANALYZE, game::DataPack());
         const int32_t first = b.App().items_[stacks[0]]->itemId_;
         const int32_t second = b.App().items_[stacks[1]]->itemId_;
         floor->laboTask_.analyzeResult_ = {{first, 0, 1, second, 1, 2}, {second, 0, 0, -1, 0, 0}};
         b.Undo([floor] { floor->laboTask_.Stop(); });
         auto form = std::make_shared<SubForm>(SubForm::TYPE_ANALYZE_FINISH);
         form->floor_ = floor;
         b.Open(form);
         b.Frames(40);
         return form;
       }},
      // The team's page as the main menu's information opens it.
      {SubForm::TYPE_TEAM_INFO,
       [](GalleryBench& b) { return b.Open(std::make_shared<SubForm>(SubForm::TYPE_TEAM_INFO)); }},
  };
}

TEST_F(GalleryBench, TownScenesOpenAsAPlayerReachesThem) {
  std::filesystem::create_directories(TestOutput("gallery-preview"));
  const engine::FrameImage base = Picture(-1);
  for (const SceneRow& row : TownScenes()) {
    SCOPED_TRACE("type " + std::to_string(row.type));
    const SubFormPtr opened = row.open(*this);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->type_, row.type);
    EXPECT_EQ(Top(), opened) << "the scene's screen is the one on top";
    CloseToBase();
    const engine::FrameImage picture = Picture(row.type);
    EXPECT_FALSE(Compare(picture, base).Passes()) << "the scene's picture is the bare base's";
    WritePreview(row.type, picture);
  }
}

}  // namespace gametest
