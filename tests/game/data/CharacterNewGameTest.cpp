// A person's new-game state: the rolled first status values, the job chain
// below a hireable pilot's first job, the skills its level has learnt and
// the equipment of its level.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/JobData.h"
#include "game/data/SkillData.h"
#include "tests/support/game/DataKit.h"
#include "tests/support/game/StockWorld.h"

namespace gametest {
namespace {

using game::Character;
using game::IntArray;
using game::IntTable;
using game::JobData;
using game::SkillData;

class CharacterNewGame : public StockWorld {
 protected:
  void SetUp() override {
    StockWorld::SetUp();
    App().sysSave_ = game::AppData::NewSystemSave();
  }
  // Jobs at their ids: {grade, how the required jobs combine, required jobs}.
  void Jobs(std::vector<std::tuple<int32_t, int32_t, IntArray>> rows) {
    sys::Array<std::shared_ptr<JobData>> table(static_cast<int32_t>(rows.size()));
    for (int32_t i = 0; i < table.Length(); ++i) {
      auto job = std::make_shared<JobData>();
      job->id_ = i;
      std::tie(job->grade_, job->termJobType_, job->termJobs_) = rows[static_cast<size_t>(i)];
      table[i] = job;
    }
    App().jobData_ = table;
  }
  // Skills at their ids, levels 1 to 5, each level costing cost points.
  void Skills(std::vector<int32_t> types, int32_t cost) {
    sys::Array<std::shared_ptr<SkillData>> table(static_cast<int32_t>(types.size()));
    for (int32_t i = 0; i < table.Length(); ++i) {
      auto skill = std::make_shared<SkillData>();
      skill->id_ = i;
      skill->type_ = types[static_cast<size_t>(i)];
      skill->levels_ = IntArray{1, 5};
      skill->acquirePoints_ = IntArray{cost, cost};
      table[i] = skill;
    }
    App().skillData_ = table;
  }
  // Arms of the given values, category 16 of the item table by category.
  std::vector<std::shared_ptr<game::ItemData>> Arms(std::vector<int32_t> values) {
    std::vector<std::shared_ptr<game::ItemData>> records;
    sys::Array<std::shared_ptr<game::ItemData>> row(static_cast<int32_t>(values.size()));
    for (size_t i = 0; i < values.size(); ++i) {
      records.push_back(AddItemRecord(static_cast<int32_t>(i), Character::EQUIP_TO_CATEGORY[0], 0, 0, values[i]));
      row[static_cast<int32_t>(i)] = records.back();
    }
    sys::Array<sys::Array<std::shared_ptr<game::ItemData>>> table(20);
    for (int32_t c = 0; c < table.Length(); ++c) table[c] = sys::Array<std::shared_ptr<game::ItemData>>(0);
    table[Character::EQUIP_TO_CATEGORY[0]] = row;
    App().itemDataTable_ = table;
    return records;
  }
  static Character Pilot(int32_t id, RowKit row) {
    Character c(id, row.Line());
    return c;
  }
};

TEST_F(CharacterNewGame, RolledStatusesAreTheSameOnEveryNewGameOfTheRecord) {
  // 1300 rolls to more than 1000: a second new game must not roll it again.
  Character c = Pilot(5, CharacterRow().Set(14, "1002,7,1300,1,1,1,1,1").Set(13, "10"));
  c.NewGame();
  game::Util::Randomize(5);
  const int32_t first = std::max(1, (90 + game::Util::Random(21)) * 79 / 100 + 5 * 1002 - 5010);
  const int32_t third = std::max(1, (90 + game::Util::Random(21)) * 79 / 100 + 5 * 1300 - 5010);
  EXPECT_EQ(c.status_[0], first);
  EXPECT_EQ(c.status_[1], 7);
  EXPECT_EQ(c.status_[2], third);
  ASSERT_GE(third, 1000);
  const Character copy = c;
  c.NewGame();
  EXPECT_EQ(c.status_[0], first);
  EXPECT_EQ(c.status_[2], third);
  EXPECT_EQ(copy.firstStatus_[2], third);
  EXPECT_EQ(c.level_, 10);
  EXPECT_EQ(c.exp_, 0);
  EXPECT_EQ(c.energy_, c.GetEnergyMax());
}

TEST_F(CharacterNewGame, StateLockAndFirstSkillsComeFromTheRow) {
  Skills({SkillData::TYPE_PASSIVE, SkillData::TYPE_ACTIVE}, 100);
  Jobs({{1, JobData::TERMJOBTYPE_OR, IntArray(0)}});
  struct Case {
    const char* what;
    const char* flag;
    int32_t state;
    bool locked;
  } cases[] = {{"plain", "0", Character::STATE_UNFINDED, false},
               {"found from the start", "1", Character::STATE_FINDED, false},
               {"hiring locked", "4", Character::STATE_UNFINDED, true}};
  for (const Case& k : cases) {
    Character c = Pilot(3, CharacterRow().Set(29, k.flag).Set(11, "0").Set(12, "0,2&1,3").Set(13, "1"));
    c.state_ = Character::STATE_MEMBER;
    c.mercenaryLock_ = !k.locked;
    c.NewGame();
    EXPECT_EQ(c.state_, k.state) << k.what;
    EXPECT_EQ(c.mercenaryLock_, k.locked) << k.what;
    EXPECT_EQ(c.skillLevel_[0], 2) << k.what;
    EXPECT_EQ(c.skillLevel_[1], 3) << k.what;
    // Only the active skill is equipped.
    EXPECT_EQ(c.equipSkill_[0], 1) << k.what;
    EXPECT_EQ(c.equipSkill_[1], -1) << k.what;
  }
}

TEST_F(CharacterNewGame, HireablePilotsClimbTheirJobChainAndTheLeaderDoesNot) {
  // Job 3 (grade 3) asks for job 2 (grade 2), which asks for job 0 (grade 1).
  Jobs({{1, JobData::TERMJOBTYPE_OR, IntArray(0)},
        {1, JobData::TERMJOBTYPE_OR, IntArray(0)},
        {2, JobData::TERMJOBTYPE_AND, IntArray{0}},
        {3, JobData::TERMJOBTYPE_OR, IntArray{2}}});
  Character pilot = Pilot(3, CharacterRow().Set(11, "3").Set(13, "7"));
  ASSERT_EQ(pilot.type_, Character::TYPE_NPC_PILOT);
  pilot.NewGame();
  EXPECT_EQ(pilot.job_, 3);
  EXPECT_EQ(pilot.jobRank_[0], 1);
  EXPECT_EQ(pilot.jobRank_[1], 0);
  EXPECT_EQ(pilot.jobRank_[2], 1);
  EXPECT_EQ(pilot.jobRank_[3], 1);

  // The leader takes its first job alone, at the rank of its level.
  Character leader = Pilot(Character::ID_LEADER, CharacterRow().Set(11, "3").Set(13, "7"));
  ASSERT_EQ(leader.type_, Character::TYPE_PC);
  leader.NewGame();
  EXPECT_EQ(leader.job_, 3);
  EXPECT_EQ(leader.jobRank_[0], 0);
  EXPECT_EQ(leader.jobRank_[2], 0);
  EXPECT_EQ(leader.jobRank_[3], 7);
}

TEST_F(CharacterNewGame, LearningPointsRaiseTheOpenSkillsAndAnActiveOneIsEquipped) {
  Skills({SkillData::TYPE_ACTIVE, SkillData::TYPE_PASSIVE}, 3);
  Jobs({{1, JobData::TERMJOBTYPE_OR, IntArray(0)}});
  App().jobData_[0]->learnSkills_ = IntTable{IntArray{0, 4}, IntArray{1, 0}};
  struct Case {
    const char* level;
    int8_t learnt;
  } cases[] = {{"1", 0}, {"2", 1}, {"3", 3}, {"9", 4}};
  for (const Case& k : cases) {
    // 5 points a level above 1; a level costs 3; the job opens 4 levels.
    Character c = Pilot(4, CharacterRow().Set(11, "0").Set(12, "").Set(13, k.level));
    c.NewGame();
    EXPECT_EQ(c.skillLevelMax_[0], 4) << k.level;
    EXPECT_EQ(c.skillLevel_[0], k.learnt) << k.level;
    EXPECT_EQ(c.skillLevel_[1], 0) << k.level;
    EXPECT_EQ(c.equipSkill_[0], k.learnt > 0 ? 0 : -1) << k.level;
  }
}

TEST_F(CharacterNewGame, HireablePilotsWearTheArmsOfTheirLevelFromTheStacks) {
  struct Case {
    const char* what;
    const char* level;
    std::vector<int32_t> values;
    int32_t item;
  } cases[] = {{"the band 4 to 5 at level 40", "40", {2, 4, 7}, 1},
               {"below the band: the best not above it", "18", {0, 5, 1}, 2},
               {"nothing fits: the first", "1", {7, 5, 3}, 0}};
  for (const Case& k : cases) {
    App().itemData_ = sys::Array<std::shared_ptr<game::ItemData>>(0);
    App().itemIndexTable_ = sys::Array<IntArray>(0);
    App().items_.clear();
    Arms(k.values);
    Character c = Pilot(4, CharacterRow().Set(13, k.level));
    c.NewGame();
    ASSERT_NE(c.equips_[Character::EQUIP_ARMS], nullptr) << k.what;
    // The stack of the player's table at quality 0, not a new item.
    EXPECT_EQ(c.equips_[Character::EQUIP_ARMS], App().GetItem(k.item, 0)) << k.what;
    EXPECT_EQ(c.equips_[Character::EQUIP_HEAD], nullptr) << k.what;
  }
  // The leader takes no equipment.
  Character leader = Pilot(Character::ID_LEADER, CharacterRow().Set(13, "40"));
  leader.NewGame();
  EXPECT_EQ(leader.equips_[Character::EQUIP_ARMS], nullptr);
}

}  // namespace
}  // namespace gametest
