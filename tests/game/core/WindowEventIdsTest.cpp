// The event ids that other classes name for their own rules start the same
// event records as the named ids of AppData2.

#include <gtest/gtest.h>

#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/data/CampaignData.h"
#include "game/data/Character.h"

namespace {

using game::AppData2;

// The same event number is declared in more than one class. If one side changed alone, its rule
// would start a different event without any compile error, and this comparison is what reports it.
TEST(WindowEventIds, OtherClassesNameTheSameEvents) {
  // The campaign failures form a range, so both of its ends are compared: the first id, and first
  // + count - 1 for the last. A changed count shows up in the second of these.
  struct Case {
    const char* name;
    int32_t own, named;
  } cases[] = {
      {"stamina heal", game::AppData::EVENT_STAMINA_HEAL, AppData2::EVENT_STAMINA_HEAL},
      {"lunch recipe", game::AppData::EVENT_RECIPE_LUNCH, AppData2::EVENT_RECIPE_LUNCH},
      {"guerrilla appears", game::AppData::EVENT_GUERRILLA_APPEAR, AppData2::EVENT_GUERRILLA_APPEAR},
      {"guerrilla hides", game::AppData::EVENT_GUERRILLA_HIDE, AppData2::EVENT_GUERRILLA_HIDE},
      {"aura", game::Character::EVENT_AURA_EXPLAIN, AppData2::EVENT_AURA_EXPLAIN},
      {"campaign result first", game::CampaignData::EVENT_RESULT_FIRST, AppData2::EVENT_DUSKEN_GREED_FIRST},
      {"campaign result", game::CampaignData::EVENT_RESULT, AppData2::EVENT_DUSKEN_GREED},
      {"campaign failure", game::CampaignData::EVENT_FAILURE_FIRST, AppData2::EVENT_DUSKEN_TALK1},
      {"campaign last failure",
       game::CampaignData::EVENT_FAILURE_FIRST + game::CampaignData::EVENT_FAILURE_COUNT - 1,
       AppData2::EVENT_DUSKEN_TALK5},
      {"promoted game refused", game::CampaignData::EVENT_PR_FAILURE, AppData2::EVENT_PR_GAME_NG},
      {"promoted game played", game::CampaignData::EVENT_PR_SUCCESS, AppData2::EVENT_PR_GAME_OK},
      {"promoted free game refused", game::CampaignData::EVENT_PR_FREE_FAILURE, AppData2::EVENT_PR_GAME_FREE_NG},
  };
  // EXPECT lets the loop go on, so one run names every pair that differs.
  for (const Case& c : cases) EXPECT_EQ(c.own, c.named) << c.name;
}

}  // namespace
