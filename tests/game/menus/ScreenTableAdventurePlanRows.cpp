// The screen table's rows of sortie and arena preparation.

#include "game/data/Character.h"
#include "tests/game/menus/ScreenTable.h"

namespace gametest {

namespace {

// The party the plan showed is the one remembered for the next sortie.
void PlanPartyRecorded(ScreenTable&, const game::SubForm& plan) {
  const auto& app = game::AppData::GetInstance();
  for (size_t k = 0; k < plan.qlist1_.size(); ++k) {
    // A place without a pilot is null in sortiePilots_ and counts as -1, so the plan's row for
    // that place must hold -1 too. A pilot missing on one side alone fails the check.
    const auto& pilot = app.sortiePilots_[k];
    EXPECT_EQ(pilot ? pilot->id_ : -1, plan.qlist1_[k][0]) << "place " << k;
  }
}

}  // namespace

std::vector<ScreenTable::Row> ScreenTable::AdventurePlanRows() {
  return {
      {SubForm::TYPE_ADVENTURE_PLAN, "the sortie preparation looked over and left by its back label", nullptr,
       [](ScreenTable& b, SubForm& plan) {
         // The sortie's list has three places and the arena's four, filled or not, and
         // PlanPartyRecorded walks as many as the plan has.
         EXPECT_EQ(plan.qlist1_.size(), 3u);
         b.Tap(Canvas::KEY_UP);
         EXPECT_EQ(plan.selects_[1], SubForm::PLAN_SECTION_ITEM);
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1,
       [](ScreenTable& b, const SubForm& plan) {
         PlanPartyRecorded(b, plan);
         // The record's length is compared with the limit, not with the number of items taken
         // along.
         EXPECT_EQ(b.App().advInventoryRecord_.Length(), AppData::GetAdvInventoryMax());
       }},
      {SubForm::TYPE_ARENA_PLAN, "the arena preparation left by its back label", nullptr,
       [](ScreenTable& b, SubForm& plan) {
         EXPECT_EQ(plan.qlist1_.size(), 4u);
         EXPECT_TRUE(b.PressLabel("戻る"));
       },
       true, -1, PlanPartyRecorded},
  };
}

}  // namespace gametest
