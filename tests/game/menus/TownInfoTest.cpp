// The town information: the found towns paged with their goods, the way to
// a town's stage, and the close with a departure's result.

#include <gtest/gtest.h>

#include <memory>

#include "game/core/AppData.h"
#include "game/data/AreaData.h"
#include "game/data/ItemData.h"
#include "game/data/StageData.h"
#include "game/data/TownData.h"
#include "game/menus/SubFormTown.h"
#include "tests/game/menus/ScreenTable.h"

namespace gametest {
namespace {

using game::BaseData;
using game::TownData;

class TownInfo : public ScreenTable {
 protected:
  void SetUp() override {
    ScreenTable::SetUp();
    auto& towns = App().townData_;
    ASSERT_GE(towns.Length(), 1) << "the content has a town";
    // Two found towns around one that is not found yet.
    first_ = std::make_shared<TownData>(*towns[0]);
    hidden_ = std::make_shared<TownData>(*towns[0]);
    second_ = std::make_shared<TownData>(*towns[0]);
    first_->ChangeState(BaseData::STATE_FINDED);
    second_->ChangeState(BaseData::STATE_FINDED);
    // Rows {item, infinity, growth from, number from, growth to, number to,
    // price, arrival}: one bought out, one unlimited and bought out, one
    // still buyable, one not on sale.
    int32_t item = -1;
    for (const auto& data : App().itemData_) {
      if (data && item == -1) item = game::AppData::PackElementsInfo({0, -1, -1, data->id_});
    }
    ASSERT_NE(item, -1) << "the content has an item";
    second_->items_ = game::IntTable{game::IntArray{item, 0, 0, 2, 0, 2, 100, 100},
                                     game::IntArray{item, 1, 0, 2, 0, 2, 100, 100},
                                     game::IntArray{item, 0, 0, 3, 0, 3, 100, 100},
                                     game::IntArray{item, 0, 0, 3, 0, 3, 100, 100}};
    second_->salesNum_ = game::IntArray{1, 1, 1, 0};
    second_->salesTotal_ = game::IntArray{2, 2, 3, 3};
    second_->buyItemNum_ = game::IntArray{2, 2, 1, 0};
    // The town stands on the second stage of its field, whose list puts
    // another stage first, so that the stage list opens on its second page.
    const auto area = second_->GetField();
    ASSERT_TRUE(area) << "the content's town lies on a field";
    ASSERT_GE(area->stages_.Length(), 1) << "the town's field has a stage";
    const int32_t own = area->stages_[0];
    int32_t other = -1;
    for (const auto& stage : App().stageData_) {
      if (stage && stage->id_ != own && other == -1) other = stage->id_;
    }
    ASSERT_NE(other, -1) << "the content has a second stage";
    auto field = std::make_shared<game::AreaData>(*area);
    field->stages_ = game::IntArray{other, own};
    savedAreas_ = App().areaData_;
    sys::Array<std::shared_ptr<game::AreaData>> areas(savedAreas_.Length());
    for (int32_t i = 0; i < areas.Length(); ++i) areas[i] = savedAreas_[i];
    areas[second_->field_] = field;
    App().areaData_ = areas;
    second_->stage_ = own;
    stagePage_ = 1;
    ASSERT_TRUE(second_->GetStage());
    ASSERT_EQ(second_->GetStage()->id_, own) << "stages are listed by their ids";
    saved_ = towns;
    towns = sys::Array<std::shared_ptr<TownData>>{first_, hidden_, second_};
  }
  void TearDown() override {
    App().townData_ = saved_;
    if (!savedAreas_.IsNull()) App().areaData_ = savedAreas_;
    ScreenTable::TearDown();
  }
  std::shared_ptr<SubForm> Info(const std::shared_ptr<TownData>& town) {
    auto form = std::make_shared<SubForm>(SubForm::TYPE_TOWN_INFO);
    form->town_ = town;
    return Open(form);
  }

  sys::Array<std::shared_ptr<TownData>> saved_;
  sys::Array<std::shared_ptr<game::AreaData>> savedAreas_;
  std::shared_ptr<TownData> first_, hidden_, second_;
  // The place of second_'s stage among its field's stages.
  int32_t stagePage_ = -1;
};

TEST_F(TownInfo, ListsTheFoundTownsFromTheOpenersTownWithBuyableGoodsFirst) {
  const auto form = Info(second_);
  ASSERT_EQ(form->list1_.Length(), 2);
  EXPECT_EQ(form->list1_[0], 0);
  EXPECT_EQ(form->list1_[1], 2) << "the town not found is left out";
  EXPECT_EQ(form->page_, 1) << "on the opener's town";
  ASSERT_EQ(form->aryList_.size(), 2u);
  // At growth 0 the refill changes nothing but the unlimited row's number:
  // the limited row bought out and the row not on sale stay out, the
  // unlimited one stays with nothing left, after the buyable one.
  const auto& goods = form->aryList_[1];
  ASSERT_EQ(goods.size(), 2u);
  EXPECT_EQ(goods[0]->opt_, (std::vector<int32_t>{2, 2}));
  EXPECT_EQ(goods[1]->opt_, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(second_->salesNum_[1], 2) << "the unlimited row is restocked";
}

TEST_F(TownInfo, PagesWrapAndTheScrollStaysInsideTheList) {
  // Eight goods still buyable on the second town: more than a page shows.
  constexpr int32_t kGoods = SubForm::SHOW_TOWNINFO_H + 3;
  const game::IntArray row = second_->items_[2];
  second_->items_ = game::IntTable(kGoods);
  for (int32_t i = 0; i < kGoods; ++i) second_->items_[i] = row;
  second_->salesNum_ = game::IntArray(kGoods);
  second_->salesTotal_ = game::IntArray(kGoods);
  second_->buyItemNum_ = game::IntArray(kGoods);
  for (int32_t i = 0; i < kGoods; ++i) {
    second_->salesNum_[i] = 1;
    second_->salesTotal_[i] = 3;
    second_->buyItemNum_[i] = 1;
  }
  const auto form = Info(nullptr);
  EXPECT_EQ(form->page_, 0) << "no town given: the first";
  Frame();
  Tap(Canvas::KEY_LEFT);
  EXPECT_EQ(form->page_, 1) << "left from the first wraps to the last";
  form->scrollValue_ = 0;
  Tap(Canvas::KEY_UP);
  EXPECT_EQ(form->scrollValue_, 0);
  ASSERT_EQ(form->aryList_[1].size(), static_cast<size_t>(kGoods));
  Tap(Canvas::KEY_DOWN);
  EXPECT_EQ(form->scrollValue_, 1) << "down scrolls by one line";
  Tap(Canvas::KEY_DOWN);
  Tap(Canvas::KEY_DOWN);
  EXPECT_EQ(form->scrollValue_, kGoods - SubForm::SHOW_TOWNINFO_H);
  Tap(Canvas::KEY_DOWN);
  EXPECT_EQ(form->scrollValue_, kGoods - SubForm::SHOW_TOWNINFO_H) << "the last page's lines stay shown";
  Tap(Canvas::KEY_UP);
  EXPECT_EQ(form->scrollValue_, kGoods - SubForm::SHOW_TOWNINFO_H - 1);
  form->scrollValue_ = 3;
  form->select_ = 2;
  Tap(Canvas::KEY_RIGHT);
  EXPECT_EQ(form->page_, 0);
  EXPECT_EQ(form->scrollValue_, 0) << "a page change scrolls back";
  EXPECT_EQ(form->select_, 0);
}

TEST_F(TownInfo, WithOneTownLeftAndRightKeepTheCursor) {
  App().townData_ = sys::Array<std::shared_ptr<TownData>>{second_};
  const auto form = Info(second_);
  ASSERT_EQ(form->list1_.Length(), 1);
  Frame();
  form->scrollValue_ = 1;
  form->select_ = 1;
  for (const int32_t key : {Canvas::KEY_LEFT, Canvas::KEY_RIGHT}) {
    Tap(key);
    EXPECT_EQ(form->page_, 0);
    EXPECT_EQ(form->scrollValue_, 1) << "no page change, no scroll back";
    EXPECT_EQ(form->select_, 1);
  }
}

TEST_F(TownInfo, SelectOpensTheTownsFieldOnItsStageAndADepartureClosesWithIt) {
  const auto form = Info(second_);
  const auto area = second_->GetField();
  ASSERT_TRUE(area) << "the content's town lies on a field";
  Frame();
  Tap(Canvas::KEY_SELECT);
  auto stages = std::dynamic_pointer_cast<SubForm>(Top());
  ASSERT_TRUE(stages);
  ASSERT_EQ(stages->type_, SubForm::TYPE_STAGE_SELECT);
  EXPECT_EQ(stages->area_, area);
  EXPECT_EQ(stages->arg1_, 1) << "the stage list keeps the page it is given";
  EXPECT_EQ(stages->page_, stagePage_) << "on the town's stage";
  // Left without a choice: the information stays.
  stages->Pop(-1);
  Frames(2);
  EXPECT_TRUE(Top() == form);
  Tap(Canvas::KEY_SELECT);
  stages = std::dynamic_pointer_cast<SubForm>(Top());
  ASSERT_TRUE(stages && stages != form);
  stages->Pop(1);
  Frames(2);
  EXPECT_FALSE(OnStack(form));
  EXPECT_EQ(form->result_, 1);
}

TEST_F(TownInfo, TheBackLabelClosesWithoutAChoice) {
  const auto form = Info(first_);
  Frame();
  EXPECT_TRUE(PressLabel("戻る"));
  Frames(2);
  EXPECT_FALSE(OnStack(form));
  EXPECT_EQ(form->result_, -1);
}

}  // namespace
}  // namespace gametest
