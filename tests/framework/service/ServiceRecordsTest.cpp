// The records the framework's sub-services keep in the game client's
// system-save tail: the migration lock and the line-up's shown counts.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/io/serial/Property.h"
#include "framework/service/LineupManager.h"
#include "framework/service/Migration.h"
#include "framework/service/OrvelBase.h"

namespace {

using orvel::ByteArray;
using orvel::LineupManager;
using orvel::Migration;
using orvel::OrvelBase;
using orvel::String;

// A client whose saves do nothing, so the tests can change records and flags without storing them.
class Client final : public OrvelBase {
 public:
  void Save() override {}
  void SaveAll() override {}
};

// Each test starts with a new client installed and no migration instance, so GetInstance can't
// return one left with another test's state or code.
class MigrationRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    client_ = std::make_shared<Client>();
    OrvelBase::SetInstance(client_);
    Migration::SetInstance(nullptr);
  }
  void TearDown() override {
    Migration::SetInstance(nullptr);
    OrvelBase::SetInstance(nullptr);
  }
  std::shared_ptr<Client> client_;
};

TEST_F(MigrationRecord, AFreshRecordIsUnlockedAndWritesVersion211) {
  Migration& migration = Migration::GetInstance();
  EXPECT_FALSE(Migration::IsMigrationStarted());
  // The version reads 100 before anything is written, while the record written below carries 211
  // in its first int.
  EXPECT_EQ(migration.GetInt(Migration::MIGSAVEI_MIGRATION_VER), 100);
  EXPECT_FALSE(client_->Check(Migration::FLAG_MIGRATION_SYSTEM_SAVE_DATA));
  const ByteArray bytes = migration.Write();
  // Writing the record also raises this flag in the installed client; it was still down just
  // before the call.
  EXPECT_TRUE(client_->Check(Migration::FLAG_MIGRATION_SYSTEM_SAVE_DATA));
  orvel::Property stored;
  stored.Load(bytes);
  ASSERT_EQ(stored.ints.Length(), 3);
  EXPECT_EQ(stored.ints[0], 211);
  EXPECT_EQ(stored.ints[1], -1);
  EXPECT_EQ(stored.ints[2], 0);
  ASSERT_EQ(stored.strs.Length(), 1);
  EXPECT_EQ(stored.strs[0], String(u""));
}

TEST_F(MigrationRecord, StatesZeroAndOneLockTheGame) {
  Migration& migration = Migration::GetInstance();
  // The lock covers just 0 and 1; the neighbours -1 and 2 check both edges of that range.
  const std::pair<int32_t, bool> cases[] = {{-1, false}, {0, true}, {1, true}, {2, false}};
  for (const auto& [state, locked] : cases) {
    migration.SetInt(Migration::MIGSAVEI_MIGRATION_STATE, state);
    // A separate object that is never installed as the instance. Its state can come only from the
    // written bytes, which proves the round trip.
    Migration fresh;
    fresh.Load(migration.Write());
    EXPECT_EQ(fresh.GetInt(Migration::MIGSAVEI_MIGRATION_STATE), state);
    EXPECT_EQ(Migration::IsMigrationStarted(), locked) << state;
  }
}

TEST_F(MigrationRecord, AMalformedRecordFailsAndChangesNothing) {
  Migration& migration = Migration::GetInstance();
  migration.SetCode(u"K7");
  ByteArray cut = migration.Write();
  // Dropping the last three bytes makes the record end early, so Load has to fail partway. The
  // code set above must survive that failure.
  ByteArray half(cut.Length() - 3);
  for (int32_t i = 0; i < half.Length(); ++i) half[i] = cut[i];
  EXPECT_ANY_THROW(migration.Load(half));
  EXPECT_EQ(migration.GetCode(), String(u"K7"));
  migration.Load(ByteArray());  // no stored record: the defaults
  EXPECT_EQ(migration.GetCode(), String(u""));
}

TEST(LineupRecord, CountsTravelAsSignedBytes) {
  LineupManager lineup;
  // Each count is stored in one byte and read back signed, so values above 127 come back negative:
  // 255 - 256 = -1 and 200 - 256 = -56, while 0 and 3 are unchanged.
  lineup.SetShowCount({0, 255, 200, 3});
  const ByteArray bytes = lineup.Write();
  // Two bytes for the number of counts, then one byte for each count.
  ASSERT_EQ(bytes.Length(), 2 + 4);
  LineupManager back;
  back.Load(bytes);
  EXPECT_EQ(back.GetShowCount(), (std::vector<int32_t>{0, -1, -56, 3}));
}

TEST(LineupRecord, AShortRecordLeavesTheRestZeroAndABadOneChangesNothing) {
  LineupManager lineup;
  lineup.SetShowCount({9});
  // The number of counts comes first, high byte first: 0, 4 means four. The counts 7 and 8 follow,
  // the missing two become zero, and the earlier {9} is replaced.
  lineup.Load(ByteArray{0, 4, 7, 8});  // four counts, two present
  EXPECT_EQ(lineup.GetShowCount(), (std::vector<int32_t>{7, 8, 0, 0}));
  // 0xFF, 0xFF reads as -1 in a signed 16-bit count. Load neither throws nor clears here: the
  // counts from the previous load stay.
  lineup.Load(ByteArray{0xFF, 0xFF});  // a negative count
  EXPECT_EQ(lineup.GetShowCount(), (std::vector<int32_t>{7, 8, 0, 0}));
  lineup.Load(ByteArray());  // no stored record
  EXPECT_EQ(lineup.GetShowCount().size(), 4u);
}

TEST(LineupRecord, CountsBeyondTheInt16CountWriteNone) {
  LineupManager lineup;
  // 40000 is above 32767, the largest signed 16-bit value. Write gives a null array instead of a
  // record whose count would wrap to 40000 - 65536 = -25536.
  lineup.SetShowCount(std::vector<int32_t>(40000, 1));
  EXPECT_TRUE(lineup.Write().IsNull());
}

}  // namespace
