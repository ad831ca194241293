// The town menu (its greeting, the shop and the way out) and the count-up
// of a town's growth after a sortie (the gain in single precision, the
// ceiling, the goods put on sale and the close).

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/data/AreaData.h"
#include "game/data/EventData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/PotentValue.h"
#include "game/data/SkillData.h"
#include "game/data/StageData.h"
#include "game/data/TownData.h"
#include "game/menus/SubFormTown.h"
#include "game/model/DataPack.h"
#include "game/model/Fighter.h"
#include "tests/game/menus/ScreenTable.h"

namespace gametest {
namespace {

using game::AppData2;
using game::BaseData;
using game::TownData;

// Opens the town menu and the growth count-up with a hand-made town and stage, then plays them by
// keys and frames. SetUp makes town_ and stage_, Screen hands both to a new form, and opening the
// form already does its entry work. The growth screen reads the sortie from App().field_, so
// PutField has to come before Screen. Since the form shares town_ with the test, state and growth
// are read straight from it afterwards. The gain formula is also checked by itself, without a
// screen.
class TownScreens : public ScreenTable {
 protected:
  // An event the town's find script runs.
  static constexpr int32_t kFindEvent = 700;

  void SetUp() override {
    ScreenTable::SetUp();
    town_ = std::make_shared<TownData>();
    town_->name_ = orvel::String(u"港町");
    town_->chara_ = 12;
    // 100 is the neutral revise, so the gains expected below follow from the stage, the enemies
    // and the industry alone.
    town_->growthRevise_ = 100;
    stage_ = std::make_shared<game::StageData>();
    stage_->stageNo_ = 3;
  }
  void TearDown() override {
    // PutField hangs the field on App(), not on the fixture, so it must be dropped here or it
    // would still be there when the base tears down.
    App().field_.reset();
    ScreenTable::TearDown();
  }
  std::shared_ptr<SubForm> Screen(int32_t type) {
    auto form = std::make_shared<SubForm>(type);
    // The town and the stage must be set before Open, because the entry greets, or works out the
    // gain, while it opens.
    form->town_ = town_;
    form->stage_ = stage_;
    return Open(form);
  }
  // The field of the sortie: enemies defeated and the player's group, its
  // one standing unit of that industry.
  void PutField(int32_t defeated, int32_t industry) {
    auto field = std::make_shared<game::Field>();
    field->defeatEnemies_ = defeated;
    field->myGroup_ = std::make_shared<game::FieldGroup>();
    // The slots must exist before SetFrontUnit puts the unit in slot 0.
    field->myGroup_->units_.resize(game::FieldGroup::UNIT_NUM);
    auto fighter = std::make_shared<game::Fighter>();
    // The whole table is made first, since the next line reaches through one of its entries.
    fighter->enchantPotence_ = game::SkillData::CreatePotentValues();
    fighter->enchantPotence_[game::SkillData::CMDID_INDUSTRY]->SetNumber(industry);
    auto unit = std::make_shared<game::FieldUnit>();
    unit->Init(game::FieldUnit::TYPE_MEMBER, fighter);
    field->myGroup_->SetFrontUnit(unit, 0);
    App().field_ = field;
  }
  // Counters carry over between cases, so the tests compare the difference from a count read
  // earlier.
  int32_t Runs(int32_t event) { return App().eventNum_[event]; }
  // Updates until the count-up has ended (at most a bound).
  void CountToTheEnd(const SubForm& form) {
    // The bound of 400 keeps a count-up that never ends from hanging the test. The assertion after
    // the loop returns from this helper only; the calling test goes on.
    for (int32_t i = 0; i < 400 && form.mode_ == 0; ++i) Frame();
    ASSERT_NE(form.mode_, 0) << "the count-up ended";
  }

  std::shared_ptr<TownData> town_;
  std::shared_ptr<game::StageData> stage_;
};

// --- the town menu ---

TEST_F(TownScreens, EntryGreetsOrRunsTheFindScriptOnceAndTheTownIsFound) {
  // Here event names the one counter that must rise by one; the other two have to stay.
  struct Case {
    const char* what;
    bool script;
    int32_t state;
    bool visitedBefore;
    int32_t event;
  };
  const Case cases[] = {
      {"a first visit without a find script", false, BaseData::STATE_UNFINDED, false, AppData2::EVENT_TOWN_ENTER_FIRST},
      {"a new town after another was visited", false, BaseData::STATE_UNFINDED, true, AppData2::EVENT_TOWN_ENTER},
      {"a first visit with a find script", true, BaseData::STATE_UNFINDED, false, kFindEvent},
      {"a found town keeps its greeting", true, BaseData::STATE_FINDED, true, AppData2::EVENT_TOWN_ENTER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    town_->ChangeState(c.state);
    // A script row is a command followed by its argument, here the event to run. The table of
    // length 0 stands for a town without a script.
    town_->findsScript_ = c.script ? game::IntTable{game::IntArray{game::EventData::SCR_EVENT, kFindEvent}}
                                   : game::IntTable(0);
    // An earlier visit is told by the run count of the first greeting itself. It is set before the
    // counts below are read: in the second case first is 1 and stays 1, a difference of 0, while
    // the later greeting rises.
    App().eventNum_[AppData2::EVENT_TOWN_ENTER_FIRST] = c.visitedBefore ? 1 : 0;
    const int32_t first = Runs(AppData2::EVENT_TOWN_ENTER_FIRST);
    const int32_t later = Runs(AppData2::EVENT_TOWN_ENTER);
    const int32_t found = Runs(kFindEvent);
    // Cleared in each round, so that the 12 checked below comes from this entry and not from the
    // case before.
    App().save_->ints[AppData::SAVEI_TALK_CHARA] = -1;
    const auto form = Screen(SubForm::TYPE_TOWN);
    EXPECT_EQ(Runs(AppData2::EVENT_TOWN_ENTER_FIRST) - first, c.event == AppData2::EVENT_TOWN_ENTER_FIRST ? 1 : 0);
    EXPECT_EQ(Runs(AppData2::EVENT_TOWN_ENTER) - later, c.event == AppData2::EVENT_TOWN_ENTER ? 1 : 0);
    // A find script's event takes the place of the greeting, so in that case both greeting
    // counters stay. Once the town is found the script is passed over.
    EXPECT_EQ(Runs(kFindEvent) - found, c.event == kFindEvent ? 1 : 0);
    EXPECT_EQ(town_->state_, BaseData::STATE_FINDED);
    EXPECT_EQ(App().save_->ints[AppData::SAVEI_TALK_CHARA], 12) << "the town's speaker";
    ASSERT_EQ(form->list1_.Length(), 2);
    EXPECT_EQ(form->list1_[0], SubForm::CAMPMENU_BUY);
    EXPECT_EQ(form->list1_[1], SubForm::CAMPMENU_EXIT);
    // The form is taken off and finished before the next case opens its own, or the screens would
    // pile up.
    game::FormManager::GetInstance().Pop(form);
    game::FormManager::GetInstance().ExecuteInitAndFinish();
  }
}

TEST_F(TownScreens, BuyOpensTheTownsShopAndTheMenuStaysWhenItCloses) {
  // The form is built by hand because Screen sets no area, and the area must be there before Open.
  // Only its identity matters: the shop has to get the same object.
  auto area = std::make_shared<game::AreaData>();
  auto form = std::make_shared<SubForm>(SubForm::TYPE_TOWN);
  form->town_ = town_;
  form->stage_ = stage_;
  form->area_ = area;
  Open(form);
  Frame();
  // The cursor starts on the first entry, which is the purchase.
  Tap(Canvas::KEY_SELECT);
  const auto shop = std::dynamic_pointer_cast<SubForm>(Top());
  ASSERT_TRUE(shop);
  ASSERT_EQ(shop->type_, SubForm::TYPE_TOWN_SHOP);
  EXPECT_EQ(shop->town_, town_);
  EXPECT_EQ(shop->stage_, stage_);
  EXPECT_EQ(shop->area_, area);
  shop->Pop(-1);
  // The frames after the shop's Pop let the menu take the result and drop its dialog.
  Frames(2);
  EXPECT_TRUE(Top() == form);
  EXPECT_FALSE(form->dialog_) << "the closed shop is forgotten";
}

TEST_F(TownScreens, TheWayOutOrTheBackLabelSaysFarewellAndClosesWithout) {
  for (const bool back : {false, true}) {
    SCOPED_TRACE(back ? "the back label" : "the way out, reached upwards over the top");
    const auto form = Screen(SubForm::TYPE_TOWN);
    Frame();
    const int32_t farewells = Runs(AppData2::EVENT_TOWN_EXIT);
    // Opening the menu has already set the speaker to 12. Clearing it shows that the farewell sets
    // it again by itself.
    App().save_->ints[AppData::SAVEI_TALK_CHARA] = -1;
    if (back) {
      EXPECT_TRUE(PressLabel("戻る"));
    } else {
      // The menu has two entries, so up from entry 0 lands on entry 1, the way out.
      Tap(Canvas::KEY_UP);
      EXPECT_EQ(form->select_, 1) << "up from the first entry wraps to the last";
      Tap(Canvas::KEY_SELECT);
    }
    Frames(2);
    EXPECT_FALSE(OnStack(form));
    EXPECT_EQ(form->result_, -1);
    EXPECT_EQ(Runs(AppData2::EVENT_TOWN_EXIT), farewells + 1);
    EXPECT_EQ(App().save_->ints[AppData::SAVEI_TALK_CHARA], 12);
  }
}

// --- the growth after a sortie ---

TEST(TownGrowthGain, IsWorkedInSinglePrecisionInItsOrder) {
  // The revise and the industry act as percentages. Stage 1 with nobody defeated gives 500; with
  // revise 60 and industry 40 that is 500 * 0.6 * 1.4 = 420 on paper, yet 419 is expected. The
  // rounding of each step counts, so regrouping the factors can change a result.
  struct Case {
    int32_t stageNo, defeated, revise, industry, gain;
  };
  // The last three differ by one from the same sum worked in double
  // precision.
  const Case cases[] = {
      {3, 2, 100, 0, 1170}, {1, 0, 100, 0, 500}, {2, 0, 50, 0, 325}, {3, 2, 100, 50, 1754},
      {1, 0, 60, 40, 419},  {1, 1, 60, 0, 419},  {1, 0, 130, 30, 845},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stage " << c.stageNo << ", " << c.defeated << " defeated, revise " << c.revise
                                    << ", industry " << c.industry);
    game::StageData stage;
    stage.stageNo_ = c.stageNo;
    TownData town;
    town.growthRevise_ = c.revise;
    EXPECT_EQ(game::SubForm::Town::GrowthGain(&stage, town, c.defeated, c.industry), c.gain);
  }
}

TEST_F(TownScreens, TheCountUpAddsTheSortiesGrowthRowByRowAndAppliesItAtTheEnd) {
  // Two defeated and an industry of 50 on stage 3 are the fourth row of the gain table above,
  // hence the 1754.
  PutField(2, 50);
  town_->growth_ = 100;
  const auto form = Screen(SubForm::TYPE_TOWN_GROWTH);
  ASSERT_EQ(form->qlist1_.size(), 2u);
  EXPECT_EQ(form->qlist1_[0][SubForm::TOWNGROWTH_LEFT], 2) << "the enemies defeated";
  // The counter starts below zero, which makes the row's delay: ten updates show nothing, then
  // four more count both enemies.
  EXPECT_EQ(form->qlist1_[0][SubForm::TOWNGROWTH_COUNTER], -10);
  EXPECT_EQ(form->qlist1_[1][SubForm::TOWNGROWTH_SHOWN], 100);
  EXPECT_EQ(form->qlist1_[1][SubForm::TOWNGROWTH_LEFT], 1754) << "stage 3, 2 defeated, industry 50";
  // Half of 1754 is 877, so the limit of 100 holds. Seventeen steps add 1700 and the last adds the
  // 54 left, which ends exactly at 100 + 1754 = 1854.
  EXPECT_EQ(form->qlist1_[1][SubForm::TOWNGROWTH_STEP], 100) << "half the gain, at most 100";
  // The enemies' row waits, then counts by ones on every other update.
  Frames(10);
  EXPECT_EQ(form->qlist1_[0][SubForm::TOWNGROWTH_SHOWN], 0) << "the row's delay";
  Frames(4);
  EXPECT_EQ(form->qlist1_[0][SubForm::TOWNGROWTH_SHOWN], 2);
  EXPECT_EQ(form->select_, 1) << "the growth's row runs next";
  EXPECT_EQ(town_->growth_, 100) << "nothing applied while counting";
  CountToTheEnd(*form);
  EXPECT_EQ(form->qlist1_[1][SubForm::TOWNGROWTH_SHOWN], 1854);
  EXPECT_EQ(town_->growth_, 1854);
  EXPECT_EQ(form->mode_, 1);
}

TEST_F(TownScreens, WithoutDefeatedEnemiesTheBaseGainIsAddedAndGrowthStopsAtItsCeiling) {
  struct Case {
    const char* what;
    int32_t growth;
    int32_t after;
  };
  // Both cases gain 800. From 0 that gives 800; from 9500 it would give 10300, which is cut to
  // 10000, and the 300 over is dropped.
  const Case cases[] = {{"the base gain of stage 3", 0, 800}, {"the ceiling", 9500, 10000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PutField(0, 0);
    town_->growth_ = c.growth;
    const auto form = Screen(SubForm::TYPE_TOWN_GROWTH);
    EXPECT_EQ(form->qlist1_[0][SubForm::TOWNGROWTH_LEFT], 0);
    CountToTheEnd(*form);
    EXPECT_EQ(town_->growth_, c.after);
    EXPECT_EQ(form->qlist1_[1][SubForm::TOWNGROWTH_LEFT], 0) << "nothing left over the ceiling";
    game::FormManager::GetInstance().Pop(form);
    game::FormManager::GetInstance().ExecuteInitAndFinish();
  }
}

TEST_F(TownScreens, SelectCutsEachRowShortAndClosesOnlyOnceTheGoodsShow) {
  // With five enemies the first row is far from done after one frame, so the jump to 5 can come
  // only from the key.
  PutField(5, 0);
  const auto form = Screen(SubForm::TYPE_TOWN_GROWTH);
  Frame();
  Tap(Canvas::KEY_SELECT);
  EXPECT_EQ(form->qlist1_[0][SubForm::TOWNGROWTH_SHOWN], 5) << "all at once";
  EXPECT_EQ(form->select_, 1);
  // The second select cuts the growth's row short, which also applies the growth and starts the
  // pause, mode 1.
  Tap(Canvas::KEY_SELECT);
  EXPECT_EQ(form->mode_, 1);
  EXPECT_EQ(town_->growth_, SubForm::Town::GrowthGain(stage_.get(), *town_, 5, 0));
  Tap(Canvas::KEY_SELECT);
  EXPECT_TRUE(OnStack(form)) << "the pause takes no key";
  // Eight frames outlast the pause. In mode 2 the goods show, and only then does select close the
  // screen.
  Frames(8);
  ASSERT_EQ(form->mode_, 2);
  Tap(Canvas::KEY_SELECT);
  EXPECT_FALSE(OnStack(form));
  EXPECT_EQ(form->result_, -1);
}

TEST_F(TownScreens, TheGoodsANewGrowthPutsOnSaleListPartsFirst) {
  int32_t item = -1;
  int32_t part = -1;
  for (const auto& data : App().itemData_) {
    // Kind and id are packed into one number, the form in which a town's rows name their goods.
    // The first entry of the content that exists is taken.
    if (data && item == -1) item = AppData::PackElementsInfo({AppData::ELEMENT_ITEM, -1, -1, data->id_});
  }
  for (const auto& data : App().partsData_) {
    if (data && part == -1) part = AppData::PackElementsInfo({AppData::ELEMENT_PARTS, -1, -1, data->id_});
  }
  ASSERT_NE(item, -1);
  ASSERT_NE(part, -1);
  // Rows {goods, unlimited, level from, number from, level to, number to,
  // price, arrival}: an item first on sale at level 5; an unlimited item
  // already on sale whose number grows; a limited part already on sale
  // whose number grows; an item still not on sale at level 50.
  town_->items_ = game::IntTable{game::IntArray{item, 0, 5, 1, 20, 5, 100, 100},
                                 game::IntArray{item, 1, 0, 1, 20, 9, 100, 100},
                                 game::IntArray{part, 0, 0, 1, 20, 9, 100, 100},
                                 game::IntArray{item, 0, 50, 1, 60, 3, 100, 100}};
  PutField(0, 0);
  // 100 plus the 800 of stage 3 makes 900: enough for the first row's level 5, short of the last
  // row's 50.
  town_->growth_ = 100;
  const auto form = Screen(SubForm::TYPE_TOWN_GROWTH);
  CountToTheEnd(*form);
  ASSERT_EQ(town_->growth_, 900);
  // Two of the four rows are news: the item now on sale and the limited part with a larger number.
  // An unlimited item gains nothing from a larger number, and the last row is still not on sale.
  ASSERT_EQ(form->ary1_.size(), 2u);
  EXPECT_EQ(form->value1_, 2);
  EXPECT_EQ(form->ary1_[0]->type_, game::DataPack::TYPE_PARTS) << "the part ahead of the item";
  EXPECT_EQ(form->ary1_[1]->type_, game::DataPack::TYPE_ITEM);
}

TEST_F(TownScreens, TheTeamShownIsTheMembersWithAFaceTwoPerRow) {
  const auto& leader = App().characters_[AppData::CHARA_LEADER];
  // Copies, so that changing head_ leaves the leader itself as it is. A head_ of -1 means no face.
  auto faceless = std::make_shared<game::Character>(*leader);
  faceless->head_ = -1;
  auto second = std::make_shared<game::Character>(*leader);
  second->head_ = 2;
  App().battleTeam_ = {leader, faceless, second, nullptr};
  const auto form = Screen(SubForm::TYPE_TOWN_GROWTH);
  EXPECT_EQ(form->townGrowthTeam_[0][0], leader);
  // The member without a face leaves no gap: the third of the team moves up beside the leader, and
  // the second row stays empty.
  EXPECT_EQ(form->townGrowthTeam_[0][1], second);
  EXPECT_FALSE(form->townGrowthTeam_[1][0]);
}

}  // namespace
}  // namespace gametest
