// Technology and training records: their rows, the start of a new game,
// finding them, the status arrows of a training and the saved states.

#include <gtest/gtest.h>

#include "framework/lang/Language.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/data/TechnologyData.h"
#include "game/data/TrainingData.h"
#include "tests/support/game/DataKit.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::TechnologyData;
using game::TrainingData;

// Runs the record's own Serialize into a memory stream and returns the bytes, so a test can
// compare the exact layout. An exception from Serialize passes on to the caller.
template <class R>
game::ByteArray Saved(R& record) {
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  record.Serialize(os);
  return os->ToByteArray();
}

// Reads into a record already built from its row: the saved bytes hold the state of play, not the
// texts and numbers of the table.
template <class R>
void Load(R& record, const game::ByteArray& bytes) {
  record.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(bytes));
}

TEST(TechnologyData, ReadsTheRowWithTheLineAsId) {
  const TechnologyData t(4, TechnologyRow().Line());
  EXPECT_EQ(t.id_, 4);
  EXPECT_EQ(t.name_.ToUtf8(), "Engines");
  EXPECT_EQ(t.icon_, 4);
  ASSERT_EQ(t.levelups_.Length(), 2);
  EXPECT_EQ(t.levelups_[1][1], 3);
  EXPECT_EQ(t.explain_.ToUtf8(), "Faster.");
  EXPECT_THROW(TechnologyData(0, TechnologyRow().Drop(1).Line()), orvel::IllegalFileException);
}

// NewGame derives the level from the first level-up pair: "-1,0" gives level 1, while "5,2" and an
// empty list give 0. Column 7 decides the state and the new mark together.
TEST(TechnologyData, ANewGameStartsAtLevelOneOnlyWithAFreeFirstLevel) {
  struct Case {
    const char* levelups;
    const char* flag;
    int32_t level;
    int32_t state;
    bool isNew;
  };
  for (const Case c : {Case{"5,2&6,3", "0", 0, 0, false}, Case{"-1,0&6,3", "0", 1, 0, false},
                       Case{"-1,0", "1", 1, 1, true}, Case{"", "1", 0, 1, true}}) {
    TechnologyData t(0, TechnologyRow().Set(2, c.levelups).Set(7, c.flag).Line());
    // Leftovers of an earlier game. NewGame has to overwrite all three, or the 7 would show in
    // each case and the 1 and true in those that expect 0 and false.
    t.level_ = 7;
    t.state_ = 1;
    t.new_ = true;
    t.NewGame();
    EXPECT_EQ(t.level_, c.level) << c.levelups;
    EXPECT_EQ(t.state_, c.state) << c.levelups;
    EXPECT_EQ(t.new_, c.isNew) << c.levelups;
  }
}

TEST(TechnologyData, StateChangesMarkOnlyAFirstFind) {
  TechnologyData t(0, TechnologyRow().Line());
  t.NewGame();
  t.ChangeState(TechnologyData::STATE_FINDED);
  EXPECT_TRUE(t.new_);
  t.new_ = false;
  // The state is already STATE_FINDED here, so the mark the player has used up must not come back.
  t.ChangeState(TechnologyData::STATE_FINDED);
  EXPECT_FALSE(t.new_);
}

TEST(TechnologyData, SavesStateNewAndLevelAndRefusesALevelPastItsByte) {
  TechnologyData t(2, TechnologyRow().Line());
  t.state_ = 1;
  t.new_ = true;
  t.level_ = 5;
  const game::ByteArray bytes = Saved(t);
  // One byte each, in the order state, new mark, level.
  EXPECT_EQ(bytes.ToVector(), (std::vector<uint8_t>{1, 1, 5}));
  TechnologyData back(2, TechnologyRow().Line());
  Load(back, bytes);
  EXPECT_EQ(back.state_, 1);
  EXPECT_TRUE(back.new_);
  EXPECT_EQ(back.level_, 5);

  // 200 would still fit an unsigned byte, so the refusal shows that the limit lies lower than 255.
  t.level_ = 200;
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  try {
    t.Serialize(os);
    FAIL() << "a level of 200 was written";
  } catch (const sys::InvalidOperationException& e) {
    EXPECT_NE(e.Message().ToUtf8().find("technology 2"), std::string::npos) << e.Message().ToUtf8();
  }
  // The level is the last byte of the record, yet it is checked before the first is written.
  // Otherwise the state and the mark would be left in the stream as half a record.
  EXPECT_EQ(os->ToByteArray().Length(), 0);
}

class RecordTerms : public GameWorld {};

// CheckTerm does more than answer: when the terms hold it also moves the record to STATE_FINDED
// and marks it new, which is why CheckNotFind changes its answer afterwards.
TEST_F(RecordTerms, TermsThatHoldFindTheRecord) {
  App();
  TechnologyData t(0, TechnologyRow().Line());
  t.NewGame();
  EXPECT_TRUE(t.CheckNotFind());
  EXPECT_TRUE(t.CheckTerm());
  EXPECT_EQ(t.state_, TechnologyData::STATE_FINDED);
  EXPECT_TRUE(t.new_);
  EXPECT_FALSE(t.CheckNotFind());

  TrainingData r(1, TrainingRow().Line());
  r.NewGame();
  EXPECT_TRUE(r.CheckTerm());
  EXPECT_EQ(r.state_, TrainingData::STATE_FINDED);
  EXPECT_TRUE(r.new_);
}

TEST(TrainingData, ReadsTheRow) {
  const TrainingData t(3, TrainingRow().Line());
  EXPECT_EQ(t.id_, 3);
  EXPECT_EQ(t.effect_[0][TrainingData::EFFP_MAX], 50);
  EXPECT_EQ(t.cost_, 100);
  EXPECT_EQ(t.energy_, 10);
  EXPECT_EQ(t.explain_.ToUtf8(), "Legs.");
  EXPECT_THROW(TrainingData(0, TrainingRow().Drop(1).Line()), orvel::IllegalFileException);
}

// The size of the change picks one of three frames: 1 to 3 give 0, 4 and 5 give 1, 6 gives 2. A
// loss uses the same steps five frames further on, so -4 gives 1 + 5 = 6. No change has no arrow.
TEST(TrainingData, ArrowsFollowTheSizeOfTheChange) {
  struct Case {
    int32_t up;
    int32_t frame;  // -1: none
  };
  for (const Case c : {Case{0, -1}, Case{1, 0}, Case{3, 0}, Case{4, 1}, Case{5, 1}, Case{6, 2}, Case{-1, 5},
                       Case{-3, 5}, Case{-4, 6}, Case{-5, 6}, Case{-6, 7}}) {
    const TrainingData t(0, TrainingRow().Set(1, std::to_string(c.up) + ",9").Line());
    const auto arrow = t.GetEffectSebFrame(TrainingData::EFFID_TOUGH);
    if (c.frame == -1) {
      EXPECT_FALSE(arrow.has_value()) << c.up;
      continue;
    }
    ASSERT_TRUE(arrow.has_value()) << c.up;
    EXPECT_EQ((*arrow)[0], 19);
    EXPECT_EQ((*arrow)[1], c.frame) << c.up;
  }
  const TrainingData t(0, TrainingRow().Line());
  EXPECT_EQ(TrainingData::SearchEffectId(4), TrainingData::EFFID_REACT);
  EXPECT_EQ(TrainingData::SearchEffectId(9), -1);
  EXPECT_FALSE(t.GetEffectSebFrameStatus(9).has_value());
  EXPECT_FALSE(t.GetEffectSebFrame(TrainingData::EFFID_IQ).has_value());  // the row lists toughness only
  // Status 0 leads to toughness, the one effect in the row, and so finds an arrow.
  EXPECT_EQ((*t.GetEffectSebFrameStatus(0))[1], 0);
  EXPECT_EQ(TrainingData::GetSeb(), 3);
}

// The language is global to the process, so it is kept first and put back last. A failed EXPECT
// does not end the test, so the last line is still reached.
TEST(TrainingData, ShowsItsNameForAnEmptyTextOrOutsideJapanese) {
  const int32_t before = orvel::Language::PriorityLanguage();
  orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
  EXPECT_EQ(TrainingData(0, TrainingRow().Line()).GetExecText().ToUtf8(), "Running");
  EXPECT_EQ(TrainingData(0, TrainingRow().Set(5, "").Line()).GetExecText().ToUtf8(), "Run");
  orvel::Language::SetPriorityLanguage(orvel::Language::ENGLISH);
  EXPECT_EQ(TrainingData(0, TrainingRow().Line()).GetExecText().ToUtf8(), "Run");
  orvel::Language::SetPriorityLanguage(before);
}

TEST(TrainingData, SavesTheStateAsTwoBytes) {
  TrainingData t(0, TrainingRow().Line());
  t.state_ = 1;
  t.new_ = false;
  const game::ByteArray bytes = Saved(t);
  // The state takes two bytes, high byte first, and the new mark follows as the third.
  EXPECT_EQ(bytes.ToVector(), (std::vector<uint8_t>{0, 1, 0}));
  TrainingData back(0, TrainingRow().Line());
  // Set against the saved value, so that the false below can only come from the bytes.
  back.new_ = true;
  Load(back, bytes);
  EXPECT_EQ(back.state_, 1);
  EXPECT_FALSE(back.new_);
}

}  // namespace
}  // namespace gametest
