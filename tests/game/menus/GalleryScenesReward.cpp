// The gallery's scenes of the quest reward, the activity report, the
// technologies, belongings and sweep, the mercenaries, the team's
// registration and emblems.

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "framework/app/Canvas.h"
#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/QuestData.h"
#include "game/data/TechnologyData.h"
#include "game/menus/SubForm.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "game/model/Quest.h"
#include "tests/game/menus/GalleryBench.h"

namespace gametest {

namespace {

using game::AppData;
using game::SubForm;

// The content's items the scenes hand over and list: the materials of the
// lotteries, the pawn shop's curios, the technology book and the eggs; and
// a part the workshop sells.
constexpr int32_t kStone = 710, kFeather = 711, kGear = 745, kCharm = 746, kBook = 731, kSpark = 732, kKnack = 733;
constexpr int32_t kSparePart = 10;
// The pub's regular who posts the content's first quest.
constexpr int32_t kClient = 9;

}  // namespace

std::vector<GalleryBench::SceneRow> GalleryBench::RewardScenes() {
  // Sets the stock of quality 0 of the items and has the bench put it back.
  const auto stocks = [](GalleryBench& b, const std::vector<std::pair<int32_t, int64_t>>& wanted) {
    for (const auto& [id, stock] : wanted) {
      const auto& record = b.App().itemData_[id];
      const int64_t before = record->GetStock(0);
      record->AddStock(0, stock - before);
      b.Undo([record, before] { record->AddStock(0, before - record->GetStock(0)); });
    }
  };
  return {
      // A collection quest done: its client hands over the prize.
      {SubForm::TYPE_QUEST_PRIZE,
       [](GalleryBench& b) {
         AppData& app = b.App();
         auto quest = std::make_shared<game::Quest>();
         quest->Init(app.questData_[0]);
         quest->client_ = kClient;
         // The prize lands in the stock as the screen opens.
         std::vector<std::pair<int32_t, int64_t>> kept;
         for (const auto& record : app.itemData_) {
           if (record) kept.emplace_back(record->id_, record->GetStock(0));
         }
         b.Undo([&app, kept] {
           for (const auto& [id, stock] : kept) app.itemData_[id]->AddStock(0, stock - app.itemData_[id]->GetStock(0));
         });
         auto form = std::make_shared<SubForm>(SubForm::TYPE_QUEST_PRIZE);
         form->quest_ = quest;
         form = b.Open(form);
         // The thanks unroll on drawn frames: they are whole and the marker
         // asks to go on.
         for (int32_t i = 0; i < 16; ++i) {
           b.Frame();
           b.Shot();
         }
         return form;
       }},
      // Back from a break: the leader's pupil worked for money, medals and
      // a few materials meanwhile.
      {SubForm::TYPE_LOGIN,
       [](GalleryBench& b) {
         AppData& app = b.App();
         const auto info = app.pupilLoginInfo_;
         const auto items = app.pupilLoginItems_;
         const int32_t pupil = app.save_->ints[AppData::SAVEI_CURRENT_PUPIL];
         const auto chara = app.characters_[AppData::CHARA_LEADER];
         const auto rating = chara->estimation_;
         b.Undo([&app, info, items, pupil, chara, rating] {
           app.pupilLoginInfo_ = info;
           app.pupilLoginItems_ = items;
           app.save_->ints[AppData::SAVEI_CURRENT_PUPIL] = pupil;
           chara->estimation_ = rating;
         });
         chara->estimation_ = {1, 6, 4};
         app.save_->ints[AppData::SAVEI_CURRENT_PUPIL] = AppData::CHARA_LEADER;
         app.pupilLoginInfo_ = game::IntArray({
             app.save_->ints[AppData::SAVEI_PUPIL_MERCENARY] + 2,
             app.save_->ints[AppData::SAVEI_PUPIL_HELPER] + 1,
             1200,
             0,
             30,
         });
         app.pupilLoginItems_ = {{AppData::PackElementsInfo({0, -1, 0, kStone}), 2},
                                 {AppData::PackElementsInfo({0, -1, 0, kFeather}), 3}};
         return b.Open(std::make_shared<SubForm>(SubForm::TYPE_LOGIN));
       }},
      // The laboratory's technologies with a few eggs found.
      {SubForm::TYPE_LVUP_TECHNOLOGY_LIST,
       [stocks](GalleryBench& b) {
         AppData& app = b.App();
         stocks(b, {{kBook, 2}, {kSpark, 1}, {kKnack, 4}});
         const auto& engine = app.technologyData_[0];
         const int32_t level = engine->level_;
         b.Undo([engine, level] { engine->level_ = level; });
         engine->level_ = 1;
         return b.Open(std::make_shared<SubForm>(SubForm::TYPE_LVUP_TECHNOLOGY_LIST));
       }},
      // The belongings: curios for the pawn shop, idea eggs and a spare
      // part taken off an aircraft.
      {SubForm::TYPE_BELONGINGS,
       [stocks](GalleryBench& b) {
         AppData& app = b.App();
         stocks(b, {{kGear, 2}, {kCharm, 1}, {kBook, 3}, {kSpark, 1}});
         const auto spare = std::make_shared<game::Parts>(app.partsData_[kSparePart]);
         app.parts_.push_back(spare);
         b.Undo([&app, spare] { std::erase(app.parts_, spare); });
         return b.Open(std::make_shared<SubForm>(SubForm::TYPE_BELONGINGS));
       }},
      // A sortie's haul that did not fit into the store, two hours ago.
      {SubForm::TYPE_SWEEP_ITEM,
       [](GalleryBench& b) {
         AppData& app = b.App();
         const auto goods = app.overflowGoods_;
         const int64_t since = app.save_->lngs[AppData::SAVEL_SWEEP_TIME];
         b.Undo([&app, goods, since] {
           app.overflowGoods_ = goods;
           app.save_->lngs[AppData::SAVEL_SWEEP_TIME] = since;
         });
         for (const int32_t id : {kStone, kFeather}) {
           auto item = std::make_shared<game::Item>(app.itemData_[id], 0);
           item->id_ = -1;
           item->stock_ = 2;
           app.overflowGoods_.emplace_back(item);
         }
         app.save_->lngs[AppData::SAVEL_SWEEP_TIME] = AppData::GetTimeMillis() - 2 * 3600 * 1000;
         return b.Open(std::make_shared<SubForm>(SubForm::TYPE_SWEEP_ITEM));
       }},
      {SubForm::TYPE_MERCENARY_REQUIRE,
       [](GalleryBench& b) { return b.Open(std::make_shared<SubForm>(SubForm::TYPE_MERCENARY_REQUIRE)); }},
      {SubForm::TYPE_TEAM_REGIST,
       [](GalleryBench& b) { return b.Open(std::make_shared<SubForm>(SubForm::TYPE_TEAM_REGIST)); }},
      // The wing's emblem chosen from the registration: the second group's
      // emblems, the gold star under the cursor.
      {SubForm::TYPE_EMBLEM_SELECT,
       [](GalleryBench& b) {
         const auto regist = b.Open(std::make_shared<SubForm>(SubForm::TYPE_TEAM_REGIST));
         b.Frame();
         auto picker = std::make_shared<SubForm>(SubForm::TYPE_EMBLEM_SELECT);
         picker->airplane_ = regist->airplane_;
         picker->value1_ = 1;
         picker->list1_ = game::IntArray{0, -1};
         picker = b.Open(picker);
         b.Frame();
         picker->selects_ = {0, 1};
         b.Tap(orvel::Canvas::KEY_SELECT);
         picker->selects_ = {0, 1};
         return picker;
       }},
  };
}

TEST_F(GalleryBench, RewardScenesOpenAsAPlayerReachesThem) {
  const engine::FrameImage base = Picture(-1);
  for (const SceneRow& row : RewardScenes()) {
    SCOPED_TRACE(row.type);
    const SubFormPtr form = OpenScene(row.type);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->type_, row.type);
    CloseToBase();
    const engine::FrameImage picture = Picture(row.type);
    EXPECT_FALSE(Compare(picture, base).Passes()) << "the scene shows nothing over the base";
    WritePreview(row.type, picture);
  }
}

}  // namespace gametest
