// Job, lottery, emblem and part-category records: rows, found state, costs
// and the saved states.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/io/serial/Property.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/core/AppData.h"
#include "game/data/EmblemData.h"
#include "game/data/ItemData.h"
#include "game/data/JobData.h"
#include "game/data/LotData.h"
#include "game/data/PartsCategoryData.h"
#include "tests/support/game/DataKit.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::JobData;
using game::LotData;
using game::PartsCategoryData;

// The parameter is the base record, so jobs and lotteries share this helper.
sys::ByteArray Saved(game::BaseData& record) {
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  record.Serialize(os);
  return os->ToByteArray();
}

orvel::InputStreamPtr In(const sys::ByteArray& bytes) { return std::make_shared<orvel::ByteArrayInputStream>(bytes); }

// Copies into standard strings so that a whole list is compared at once, with its length and its
// empty entries.
std::vector<std::u16string> Texts(const game::StringArray& a) {
  std::vector<std::u16string> out;
  for (const auto& s : a) out.emplace_back(s.View());
  return out;
}

TEST(JobRecord, RowCellsLandInTheirFieldsWithTheLineAsId) {
  // The id is the first argument, the line number, and not a cell. Moving a row in the table
  // therefore changes the job's id. In cell 12, & parts the skills and commas their cells, so
  // learnSkills_[1] is {4, 2}.
  const JobData j(5, JobRow().Set(8, "1,2").Set(12, "3,1&4,2").Set(19, "1,2").Set(22, "1").Line());
  EXPECT_EQ(j.id_, 5);
  EXPECT_EQ(j.name_, orvel::String(u"Pilot"));
  EXPECT_EQ(j.grade_, 1);
  EXPECT_EQ(JobData::JOBGRADE_LEVEL[static_cast<size_t>(j.grade_)], 1);
  EXPECT_EQ(j.termJobs_[1], 2);
  EXPECT_EQ(j.learnSkills_[1][0], 4);
  EXPECT_EQ(j.termsScript_.Length(), 1);
  EXPECT_EQ(j.GetJobChangeTermText(), orvel::String(u""));
  EXPECT_THROW(JobData(0, JobRow().Drop(1).Line()), orvel::IllegalFileException);
}

// The type is the position of the first value above zero: "0,0,3" gives the third type and "-1,2"
// the second, since a negative value does not allow its type. A list shorter than three is
// accepted, and one with no allowed type gives -1.
TEST(JobRecord, MercenaryTypeIsTheFirstAllowed) {
  struct Case {
    std::string types;
    int32_t expected;
  };
  for (const Case& c : std::vector<Case>{{"0,0,3", JobData::MERCENARYTYPE_SPECIAL},
                                         {"0,0,0", -1},
                                         {"1,1,0", JobData::MERCENARYTYPE_FIGHTER},
                                         {"-1,2", JobData::MERCENARYTYPE_SUPPORTER},
                                         {"", -1}}) {
    EXPECT_EQ(JobData(0, JobRow().Set(17, c.types).Line()).GetMercenaryType(), c.expected) << c.types;
  }
}

class JobWorld : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    // The save goes in after the base set-up. The tests below change its money and its version
    // through save_, which must not be null by then.
    App().save_ = game::AppData::NewGameSave();
  }
};

TEST_F(JobWorld, NewGameFindsInitialJobsAndFindingMarksNew) {
  App();
  // Cell 22 marks a job known from the start, so NewGame finds it and flags it as new at once.
  JobData initial(0, JobRow().Set(22, "1").Line());
  initial.NewGame();
  EXPECT_EQ(initial.state_, JobData::STATE_FINDED);
  EXPECT_TRUE(initial.new_);
  EXPECT_FALSE(initial.CheckNotFind());

  JobData j(1, JobRow().Line());
  j.NewGame();
  EXPECT_TRUE(j.CheckNotFind());
  j.Find();
  EXPECT_EQ(j.state_, JobData::STATE_FINDED);
  EXPECT_TRUE(j.new_);
  j.new_ = false;
  // Passing false leaves the new mark as it was, here cleared, so a job can be found without being
  // announced.
  j.Find(false);
  EXPECT_FALSE(j.new_);

  const sys::ByteArray bytes = Saved(j);
  // The record is two bytes, the state and the new mark. Names and costs come from the row again
  // at load, so the row has to be built first.
  EXPECT_EQ(bytes.Length(), 2);
  JobData back(1, JobRow().Line());
  back.NewGame();
  back.Deserialize(In(bytes));
  EXPECT_EQ(back.state_, JobData::STATE_FINDED);
  EXPECT_FALSE(back.new_);
}

TEST_F(JobWorld, PollingFindsAJobOnceItsTermsHold) {
  game::AppData& app = App();
  // Cell 18 is the moment at which the job is polled, cell 19 the term script. The term here asks
  // for 500 money.
  JobData j(2, JobRow().Set(18, "3").Set(19, "0,1,500").Line());
  j.NewGame();
  EXPECT_EQ(j.GetTiming(), 3);
  // One below the limit fails and exactly 500 passes, so the comparison includes the limit.
  app.save_->lngs[game::AppData::SAVEL_MONEY] = 499;
  EXPECT_FALSE(j.CheckTerm());
  EXPECT_TRUE(j.CheckNotFind());
  app.save_->lngs[game::AppData::SAVEL_MONEY] = 500;
  // CheckTerm is more than a query: when the terms hold it also finds the job and marks it new, as
  // the next two lines show. Calling it just to look would change the save.
  EXPECT_TRUE(j.CheckTerm());
  EXPECT_EQ(j.state_, JobData::STATE_FINDED);
  EXPECT_TRUE(j.new_);
}

TEST(LotRecord, ExplanationLinesDropOnlyPiecesEmptyBeforeTrimming) {
  struct Case {
    std::string text;
    std::vector<std::u16string> lines;
  };
  // The text is split at <br>, empty pieces are dropped, and what is left is trimmed, in that
  // order. In "A<br> <br>B" the middle piece is a space, so it survives the drop and becomes an
  // empty line. Trimming first would lose it. An empty text gives no lines at all.
  for (const Case& c : std::vector<Case>{{"A<br><br>B", {u"A", u"B"}},
                                         {"A<br> <br>B", {u"A", u"", u"B"}},
                                         {" A <br>B  ", {u"A", u"B"}},
                                         {"<br>A<br>", {u"A"}},
                                         {"", {}}}) {
    const LotData lot(LotRow().Set(5, c.text).Line());
    EXPECT_EQ(Texts(lot.explain_), c.lines) << c.text;
  }
}

TEST(LotRecord, CostsAndDrawsFollowTheLottery) {
  struct Case {
    int id;
    int type;
    int32_t counted;
    int32_t points;
    int32_t max;
  };
  // The point cost depends on the lottery and on the draws counted so far: lottery 0 costs 4 at
  // count 0 and 6 at count 7. Lotteries 2 and 3 answer -1, which means no point price and must not
  // be charged. The most draws at once follow the type instead, 5 for type 0 and 3 for type 1.
  for (const Case& c : std::vector<Case>{{0, 0, 7, 6, 5}, {0, 0, 0, 4, 5}, {1, 1, 2, 14, 3}, {2, 0, 9, -1, 5},
                                         {3, 1, 9, -1, 3}}) {
    LotData lot(LotRow().Set(0, std::to_string(c.id)).Set(2, std::to_string(c.type)).Line());
    lot.pointCount_ = c.counted;
    EXPECT_EQ(lot.GetPointCost(), c.points) << c.id;
    EXPECT_EQ(lot.GetMaxCount(), c.max) << c.id;
  }
  EXPECT_EQ(LotData(LotRow().Line()).GetMedalCost(), 5);
}

TEST_F(JobWorld, TicketsAreTheItemsOfTheirLotteries) {
  game::AppData& app = App();
  // Tickets are looked up by item id, so the array must reach index 131. The other slots stay
  // null.
  app.itemData_ = sys::Array<std::shared_ptr<game::ItemData>>(132);
  app.itemData_[130] = std::make_shared<game::ItemData>(ItemRow().Set(4, "130").Line());
  app.itemData_[131] = std::make_shared<game::ItemData>(ItemRow().Set(4, "131").Line());
  struct Case {
    int id;
    int item;
  };
  // Lottery 2 takes item 130 and lottery 3 item 131. Lotteries 0 and 1 have no ticket and return
  // null, which callers have to test.
  for (const Case c : {Case{0, -1}, Case{1, -1}, Case{2, 130}, Case{3, 131}}) {
    const auto ticket = LotData(LotRow().Set(0, std::to_string(c.id)).Line()).GetTicket();
    if (c.item < 0) {
      EXPECT_FALSE(ticket) << c.id;
    } else {
      ASSERT_TRUE(ticket) << c.id;
      EXPECT_EQ(ticket->id_, c.item);
    }
  }
}

TEST_F(JobWorld, LotterySavesBeforeVersionThreeKeepTheFreeDrawOfTheNewGame) {
  LotData lot(LotRow().Line());
  lot.NewGame();
  EXPECT_TRUE(lot.free_);
  lot.totalCount_ = 12;
  lot.pointCount_ = 7;
  lot.free_ = false;
  const sys::ByteArray bytes = Saved(lot);
  // Two counts of 4 bytes and the free-draw flag in 1 byte.
  EXPECT_EQ(bytes.Length(), 9);

  LotData current(LotRow().Line());
  current.NewGame();
  // From version 3 on the ninth byte is read, so the used free draw stays used although NewGame
  // had just granted one.
  current.Deserialize(In(bytes), 16);
  EXPECT_EQ(current.totalCount_, 12);
  EXPECT_FALSE(current.free_);

  // A version-2 record holds only the two counts.
  sys::ByteArray old(8);
  // The counts come first in the record, so its first 8 bytes are exactly the older layout.
  for (int32_t i = 0; i < 8; ++i) old[i] = bytes[i];
  LotData older(LotRow().Line());
  // NewGame has to run before Deserialize: a version-2 record does not touch free_, so the value
  // set here is the one that remains.
  older.NewGame();
  older.Deserialize(In(old), 2);
  EXPECT_EQ(older.pointCount_, 7);
  EXPECT_TRUE(older.free_);

  // Through the game save's version.
  App().save_->ints[game::AppData::SAVEI_SAVEDATA_VERSION] = 2;
  LotData viaSave(LotRow().Line());
  viaSave.NewGame();
  // With no version argument the number is taken from the save, here 2. Read as a newer record,
  // these 8 bytes would be one short.
  viaSave.Deserialize(In(old));
  EXPECT_TRUE(viaSave.free_);
}

TEST(EmblemRecord, RowCellsLandInTheirFields) {
  // As with jobs, the id is the constructor's argument and not a cell of the row.
  const game::EmblemData e(3, EmblemRow().Line());
  EXPECT_EQ(e.id_, 3);
  EXPECT_EQ(e.name_, orvel::String(u"Star"));
  EXPECT_EQ(e.images_[1], 4);
  EXPECT_EQ(Texts(e.imgNames_), (std::vector<std::u16string>{u"red", u"blue"}));
  EXPECT_THROW(game::EmblemData(0, EmblemRow().Drop(1).Line()), orvel::IllegalFileException);
}

TEST(PartsCategoryRecord, RowCellsAndTheWeaponMark) {
  const PartsCategoryData gun(PartsCategoryRow().Line());
  // Here the id does come from the row, in cell 0, so the constructor takes the line alone.
  EXPECT_EQ(gun.id_, PartsCategoryData::ID_GUN);
  EXPECT_EQ(gun.longName_, orvel::String(u"Machine gun"));
  EXPECT_EQ(gun.equipMax_, 2);
  EXPECT_EQ(gun.magazine_, 100);
  EXPECT_EQ(gun.specks_[1], 2);
  EXPECT_EQ(gun.reinforceGroup_, 3);
  EXPECT_EQ(gun.GetTypeA(), 1);
  EXPECT_EQ(gun.GetIconBg(), 1);
  // This row differs from the gun's in cells 0 and 9 alone, so the other type and icon background
  // come from those two.
  const PartsCategoryData wing(PartsCategoryRow().Set(0, "4").Set(9, "2").Line());
  EXPECT_EQ(wing.GetTypeA(), 0);
  EXPECT_EQ(wing.GetIconBg(), 2);
  EXPECT_TRUE(wing.Check(PartsCategoryData::FLAG_LEVEL));
  EXPECT_THROW(PartsCategoryData(PartsCategoryRow().Drop(1).Line()), orvel::IllegalFileException);
}

}  // namespace
}  // namespace gametest
