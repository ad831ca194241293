// Pilot job progress, level-ups, the chance of learning a skill's next
// level and the escorted person of a quest.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/runtime/math/Graph.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/JobData.h"
#include "game/data/SkillData.h"
#include "game/model/Airplane.h"
#include "game/model/Quest.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::Character;
using game::IntArray;
using game::JobData;

// Jobs made with Job() gather in jobs_ and reach the application only through Install(), so a test
// adds its jobs first, installs them, and then builds pilots.
class CharacterJobs : public ScriptWorld {
 protected:
  // The order of calls decides the id: the first job becomes 0, the next 1. The returned pointer
  // is the same object the table will hold, so a test can fill in further fields afterwards.
  std::shared_ptr<JobData> Job(int32_t grade, int32_t termType, IntArray terms) {
    auto job = std::make_shared<JobData>();
    job->grade_ = grade;
    job->termJobType_ = termType;
    job->termJobs_ = terms;
    jobs_.push_back(job);
    return job;
  }
  // Numbers the jobs by position, because a pilot's job_ and the entries of termJobs_ are indexes
  // into this table. A job added after this call is not in the table.
  void Install() {
    sys::Array<std::shared_ptr<JobData>> table(static_cast<int32_t>(jobs_.size()));
    for (size_t i = 0; i < jobs_.size(); ++i) {
      jobs_[i]->id_ = static_cast<int32_t>(i);
      table[static_cast<int32_t>(i)] = jobs_[i];
    }
    App().jobData_ = table;
  }
  // jobRank_ gets one slot for each job added so far, so call this after the last Job(). A test
  // sets the ranks it needs; the others count as no rank.
  Character Pilot(int32_t type, int32_t job, int32_t level) {
    Character c(-1);
    c.type_ = type;
    c.job_ = job;
    c.level_ = level;
    c.jobRank_ = game::ShortArray(static_cast<int32_t>(jobs_.size()));
    return c;
  }
  std::vector<std::shared_ptr<JobData>> jobs_;
};

TEST_F(CharacterJobs, TheNextGradeOpensAtItsLevelForTheLeaderAndPupilsOnly) {
  Job(0, JobData::TERMJOBTYPE_OR, IntArray(0));
  Job(1, JobData::TERMJOBTYPE_OR, IntArray(0));
  Job(4, JobData::TERMJOBTYPE_OR, IntArray(0));
  Install();
  const struct {
    const char* name;
    // next is the level at which the following grade opens, and -1 means there is none to reach.
    // Reaching the level is enough: the pupil at 10 may change, at 9 not.
    int32_t type, job, level, next;
    bool change;
  } cases[] = {
      {"leader of grade 0", Character::TYPE_PC, 0, 1, 1, true},
      {"pupil of grade 1 below 10", Character::TYPE_PUPIL, 1, 9, 10, false},
      {"pupil of grade 1 at 10", Character::TYPE_PUPIL, 1, 10, 10, true},
      {"leader at the last grade", Character::TYPE_PC, 2, 99, -1, false},
      {"mercenary", Character::TYPE_NPC_PILOT, 0, 50, -1, false},
      {"leader without a job", Character::TYPE_PC, -1, 50, -1, false},
  };
  for (const auto& c : cases) {
    const Character pilot = Pilot(c.type, c.job, c.level);
    EXPECT_EQ(pilot.GetNextJobLevel(), c.next) << c.name;
    EXPECT_EQ(pilot.CheckJobChange(), c.change) << c.name;
  }
}

TEST_F(CharacterJobs, NextJobsOfTheGradeQualifyByTheirTermJobs) {
  Job(0, JobData::TERMJOBTYPE_OR, IntArray(0));          // 0: the current job
  Job(1, JobData::TERMJOBTYPE_OR, IntArray{0});          // 1: rank in job 0
  Job(1, JobData::TERMJOBTYPE_OR, IntArray(0));          // 2: OR with no terms never
  Job(1, JobData::TERMJOBTYPE_AND, IntArray{0, 5});      // 3: needs jobs 0 and 5
  Job(1, JobData::TERMJOBTYPE_AND, IntArray(0));         // 4: AND with no terms always
  Job(2, JobData::TERMJOBTYPE_OR, IntArray{0});          // 5: another grade
  Job(1, 7, IntArray{5});                                // 6: any other type always
  Job(1, JobData::TERMJOBTYPE_OR, IntArray{5, 40});      // 7: rank in 5, or a job the table lacks
  Install();
  // With a rank in job 0 alone, job 1 qualifies by its term and jobs 4 and 6 without one. Jobs 3
  // and 7 still lack job 5, and the search through 7's terms must get past entry 40, which lies
  // beyond the eight jobs, without failing.
  Character pilot = Pilot(Character::TYPE_PC, 0, 1);
  pilot.jobRank_[0] = 1;
  EXPECT_EQ(pilot.GetNextJobs(), (std::vector<int32_t>{1, 4, 6}));
  // This one rank completes the AND of job 3 and satisfies the OR of job 7.
  pilot.jobRank_[5] = 2;
  EXPECT_EQ(pilot.GetNextJobs(), (std::vector<int32_t>{1, 3, 4, 6, 7}));
  // Grade 2 opens at level 10.
  Character higher = Pilot(Character::TYPE_PC, 1, 9);
  // The rank in job 0 already satisfies job 5, so the empty list at level 9 comes from the level
  // gate alone.
  higher.jobRank_[0] = 1;
  EXPECT_TRUE(higher.GetNextJobs().empty());
  higher.level_ = 10;
  EXPECT_EQ(higher.GetNextJobs(), (std::vector<int32_t>{5}));
}

TEST_F(CharacterJobs, LevelUpRaisesTheStatusesTheJobNamesUpToTheCap) {
  auto job = Job(0, JobData::TERMJOBTYPE_OR, IntArray(0));
  // One entry per status. 0 leaves tough at 10; -1 still allows IQ a gain of 0 to 2; 2 gives speed
  // a gain of 2 to 4.
  job->levelupStatus_ = IntArray{0, -1, 2, 0, 0, 0};
  Install();
  // LevelUp stops at this cap, so it has to be set before the first call; the pilot at level 99
  // below depends on it.
  Int(game::AppData::SAVEI_LEVELCAP) = 99;
  // The gains are random. Twenty fixed seeds try the bounds on different rolls, and a failure can
  // be repeated.
  for (int64_t seed = 1; seed <= 20; ++seed) {
    game::Util::Randomize(seed);
    Character pilot = Pilot(Character::TYPE_PC, 0, 5);
    for (int32_t i = 0; i < Character::STATUS_END; ++i) pilot.status_[i] = 10;
    pilot.LevelUp();
    EXPECT_EQ(pilot.level_, 6);
    EXPECT_EQ(pilot.status_[Character::STATUS_TOUGH], 10);
    EXPECT_GE(pilot.status_[Character::STATUS_IQ], 10);
    EXPECT_LE(pilot.status_[Character::STATUS_IQ], 12);
    EXPECT_GE(pilot.status_[Character::STATUS_SPEED], 12);
    EXPECT_LE(pilot.status_[Character::STATUS_SPEED], 14);
    for (int32_t i = Character::STATUS_AIM; i < Character::STATUS_END; ++i) EXPECT_EQ(pilot.status_[i], 10) << i;
  }
  // The statuses start at 0 here and speed would gain at least 2, so a speed of 0 shows that no
  // status was raised at the cap.
  Character top = Pilot(Character::TYPE_PC, 0, 99);
  top.LevelUp();
  EXPECT_EQ(top.level_, 99);
  EXPECT_EQ(top.status_[Character::STATUS_SPEED], 0);
}

// The table holds one skill, id 0, with levels 1 and 2. The pilots know level 1, so the chance
// asked for is that of level 2.
class CharacterSkillChance : public ScriptWorld {
 protected:
  void SetUp() override {
    ScriptWorld::SetUp();
    auto skill = std::make_shared<game::SkillData>();
    skill->levels_ = IntArray{1, 2};
    skill->acquireIqs_ = IntArray{40, 100};  // level 2 asks for IQ 100
    App().skillData_ = sys::Array<std::shared_ptr<game::SkillData>>{skill};
  }
  Character Pilot(int32_t iq, int32_t failures) {
    Character c(-1);
    c.status_[Character::STATUS_IQ] = static_cast<int16_t>(iq);
    c.skillLevel_ = sys::Array<int8_t>{1};
    c.failedAcquireSkill_ = sys::Array<int8_t>{static_cast<int8_t>(failures)};
    return c;
  }
};

TEST_F(CharacterSkillChance, ChanceFollowsIqMedalsAndFailuresWithSoftLimits) {
  // Low 70, high 130: r = (q + m1 + q x m2 / 100 - 70) x 100 / 60.
  const struct {
    // Worked rows: IQ 130 gives 100, and the 20 above 80 count half: 90. IQ 150 gives 133, then 80
    // + 53 / 2 = 106, then 90 + 16 / 2 = 98. IQ 75 gives 8, and the gap to 10 is halved: 9. Two
    // medals make 100 + 10 + 8 = 118, so 48 x 100 / 60 = 80.
    const char* name;
    int32_t iq, failures, medal, chance, shown;
  } cases[] = {
      {"halfway", 100, 0, 0, 50, 50},
      {"at the top, halved above 80", 130, 0, 0, 90, 90},
      {"above, halved twice", 150, 0, 0, 98, 100},
      {"low chances are halved below 10", 75, 0, 0, 9, 9},
      {"low IQ counts half below 50", 40, 0, 0, 0, 0},
      {"two medals: 5 + 4 each", 100, 0, 2, 80, 80},
      {"two failures: 13 and 6", 100, 2, 0, 80, 80},
      {"three medals raise the limits", 130, 0, 3, 100, 100},
  };
  for (const auto& c : cases) {
    Character pilot = Pilot(c.iq, c.failures);
    const auto r = pilot.GetAcquireSkillRatio(0, c.medal);
    // r[0] is the real chance and r[1] the one displayed. They part near the top: a real 98 is
    // shown as 100, so a shown 100 does not promise success.
    EXPECT_EQ(r[0], c.chance) << c.name;
    EXPECT_EQ(r[1], c.shown) << c.name;
  }
}

TEST_F(CharacterSkillChance, TheShownChanceNeverLiesBetweenNinetyFiveAndNinetyNine) {
  for (int32_t iq = 0; iq <= 300; ++iq) {
    for (int32_t medal = 0; medal <= 6; ++medal) {
      // The medal count also picks 0, 1 or 2 failures, so the sweep mixes both bonuses without a
      // third loop.
      Character pilot = Pilot(iq, medal % 3);
      const auto r = pilot.GetAcquireSkillRatio(0, medal);
      EXPECT_TRUE(r[1] < 95 || r[1] == 100) << iq << " " << medal;
      EXPECT_GE(r[0], 0);
      EXPECT_LE(r[0], 100);
    }
  }
}

class CharacterEscort : public ScriptWorld {};

TEST_F(CharacterEscort, TheEscortTakesTheClientsNamesAndAPlaneOfTheQuestLevel) {
  game::AppData& app = App();
  auto model = std::make_shared<game::AirplaneData>();
  model->id_ = Character::ESCORT_PLANE_MODEL;
  model->name_ = orvel::String(u"Liner");
  model->modelNumber_ = orvel::String(u"L");
  model->speck_[game::AirplaneData::SPECK_AP] = 100;
  model->speck_[game::AirplaneData::SPECK_STRENGTH] = 100;
  model->speck_[game::AirplaneData::SPECK_SPEED] = 33;
  // One slot more than the model's id, so that the id is a valid index; the lower slots stay null.
  app.airplaneData_ = sys::Array<std::shared_ptr<game::AirplaneData>>(Character::ESCORT_PLANE_MODEL + 1);
  app.airplaneData_[Character::ESCORT_PLANE_MODEL] = model;
  auto client = std::make_shared<Character>(3);
  client->name_ = orvel::String(u"Mira");
  client->omit_ = orvel::String(u"Mi");
  client->talk_ = 12;
  app.characters_ = sys::Array<std::shared_ptr<Character>>(4);
  app.characters_[3] = client;

  game::Quest quest;
  quest.client_ = 3;
  quest.level_ = 20;
  Character escort(-1);
  escort.SetEscort(quest);
  EXPECT_EQ(escort.name_, orvel::String(u"Mira"));
  EXPECT_EQ(escort.omit_, orvel::String(u"Mi"));
  EXPECT_EQ(escort.talk_, 12);
  ASSERT_TRUE(escort.plane_);
  const auto& plane = *escort.plane_;
  using game::AirplaneData;
  using game::CreatureData;
  // The expected values are computed from the quest's level 20, not from the escort's own level.
  const int32_t hp = CreatureData::GetStatusValueFromRank(0, 9, 20);
  const int32_t eased = orvel::Graph::Easing(0, 150, 50, 20, -80);
  // Guards the next check: with an eased value of 0 the bonus would vanish and the sum would pass
  // without testing it.
  EXPECT_GT(eased, 0);
  EXPECT_EQ(plane.GetSpeck(AirplaneData::SPECK_AP), hp + eased * hp / 100);
  EXPECT_EQ(plane.GetSpeck(AirplaneData::SPECK_FUEL), 30);
  // The product is formed before the division, as integer division first would lose the fraction.
  EXPECT_EQ(plane.GetSpeck(AirplaneData::SPECK_MOBILITY), CreatureData::GetStatusValueFromRank(3, 9, 20) * 150 / 100);
  EXPECT_EQ(plane.GetSpeck(AirplaneData::SPECK_DEFENSE), CreatureData::GetStatusValueFromRank(2, 9, 20) * 200 / 100);
  // Other specks stay the plane's own.
  EXPECT_EQ(plane.GetSpeck(AirplaneData::SPECK_SPEED), 33);
  // Luck goes to the person, not the plane, and uses 5 where the plane's values use 9.
  EXPECT_EQ(escort.status_[Character::STATUS_LUCK], CreatureData::GetStatusValueFromRank(4, 5, 20));
  EXPECT_EQ(plane.durability_, plane.GetDurabilityMax(true));
  EXPECT_EQ(plane.id_, -1);

  // Without the model's record the call must throw instead of leaving the escort with no plane.
  app.airplaneData_ = sys::Array<std::shared_ptr<game::AirplaneData>>(0);
  EXPECT_THROW(escort.CreateEscortPlane(quest), sys::InvalidOperationException);
}

// The job's clothes replace a plain body (sprites up to 39) by gender; a
// special body, no gender, slots other than 0 or a job entry of -1 keep the
// person's own.
TEST_F(CharacterJobs, APlainBodyWearsTheJobsClothesByGender) {
  // body_ is indexed by gender, so job 0 dresses gender 0 in 60 and gender 1 in 61. Job 1 has
  // clothes for gender 1 only.
  Job(0, JobData::TERMJOBTYPE_OR, IntArray(0))->body_ = IntArray{60, 61};
  Job(0, JobData::TERMJOBTYPE_OR, IntArray(0))->body_ = IntArray{-1, 71};
  Install();
  struct Case {
    int32_t job, gender, body0, index, expected;
  };
  // Sprite 39 is the last plain one and turns into 61, while 40 stays. Job -1 and job 5, past the
  // two installed, leave the body at 12. A slot index of -1 answers -1.
  const Case cases[] = {
      {0, 0, 12, 0, 60}, {0, 1, 12, 0, 61}, {0, 1, 39, 0, 61}, {0, 1, 40, 0, 40},  {0, -1, 12, 0, 12},
      {0, 1, 12, 1, 5},  {1, 0, 12, 0, 12}, {1, 1, 12, 0, 71}, {-1, 1, 12, 0, 12}, {5, 0, 12, 0, 12},
      {0, 0, 12, -1, -1},
  };
  for (const Case& c : cases) {
    Character pilot = Pilot(Character::TYPE_PC, c.job, 1);
    pilot.gender_ = c.gender;
    // Slot 1 holds 5, a plain number too, so getting 5 back for index 1 shows that only slot 0 is
    // dressed.
    pilot.body_ = IntArray{c.body0, 5};
    EXPECT_EQ(pilot.GetBody(c.index), c.expected)
        << "job " << c.job << " gender " << c.gender << " body " << c.body0 << " index " << c.index;
  }
}

}  // namespace
}  // namespace gametest
