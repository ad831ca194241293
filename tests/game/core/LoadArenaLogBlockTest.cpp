// The arena-log block of a game save: read whole, or, when it is damaged or
// one of its logs does not unpack, both lists empty while the rest of the
// game loads.

#include <gtest/gtest.h>

#include <vector>

#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "game/core/AppData.h"
#include "game/model/ArenaLog.h"
#include "tests/game/core/ServiceSaveWorld.h"
#include "tests/support/game/SaveFixture.h"

namespace gametest {
namespace {

using game::AppData;
using game::ArenaLog;
using orvel::ByteArray;
using orvel::StreamUtil;

// A log with its opponent's team text, none for nullptr.
std::shared_ptr<ArenaLog> MakeLog(int32_t type, const char16_t* info) {
  auto log = std::make_shared<ArenaLog>(type);
  // A default String is null, not empty; the case of an offence without a team text depends on
  // that difference.
  log->vsInfo_ = info != nullptr ? orvel::String(info) : orvel::String();
  return log;
}

// Block 58: list 0 (the defence), then list 1 (the offence).
ByteArray ArenaBlock(const std::vector<std::shared_ptr<ArenaLog>>& offence,
                     const std::vector<std::shared_ptr<ArenaLog>>& defence) {
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  // The block stores the defence first although the parameter list starts with the offence. Each
  // list is an int count followed by that many logs, so swapping the two here would load each log
  // into the other list.
  for (const auto* list : {&defence, &offence}) {
    StreamUtil::WriteInt(os, static_cast<int32_t>(list->size()));
    for (const auto& log : *list) StreamUtil::WriteObject(os, log);
  }
  return os->ToByteArray();
}

// Copies all but the last drop bytes; drop must lie between 0 and the length.
ByteArray Cut(const ByteArray& bytes, int32_t drop) {
  ByteArray cut(bytes.Length() - drop);
  for (int32_t i = 0; i < cut.Length(); ++i) cut[i] = bytes[i];
  return cut;
}

class LoadArenaLogBlock : public ServiceSaveWorld {};

TEST_F(LoadArenaLogBlock, AWholeBlockGivesBothListsUnpacked) {
  AppData& app = App();
  SaveFixture f;
  // The override puts this block into the written save. The logs carry just their packed team
  // text, so the names and the rank checked below must come from unpacking during the load:
  // Hawks,12,1400 gives the name Hawks and the rank 12.
  f.overrides = {{AppData::SAVEB_ARENALOGS, ArenaBlock({MakeLog(ArenaLog::Offence, u"Hawks,12,1400")},
                                                       {MakeLog(ArenaLog::Defence, u"Kites,3,200")})}};
  app.LoadGame(0, f.Write());
  ASSERT_EQ(app.arenaLog_[AppData::ARENALOG_OFFENCE].size(), 1u);
  ASSERT_EQ(app.arenaLog_[AppData::ARENALOG_DEFENCE].size(), 1u);
  EXPECT_EQ(app.arenaLog_[AppData::ARENALOG_OFFENCE][0]->teamName_, orvel::String(u"Hawks"));
  EXPECT_EQ(app.arenaLog_[AppData::ARENALOG_OFFENCE][0]->teamRank_, 12);
  EXPECT_EQ(app.arenaLog_[AppData::ARENALOG_DEFENCE][0]->teamName_, orvel::String(u"Kites"));
}

TEST_F(LoadArenaLogBlock, ADamagedBlockEmptiesBothListsAndTheGameLoads) {
  // Both lists hold one log, so a cut can fall into either of them. Dropping 3 bytes damages the
  // offence log, which is written last, after the defence has been read in full. Keeping 4 bytes
  // leaves the defence count of 1 with no log behind it.
  const ByteArray whole =
      ArenaBlock({MakeLog(ArenaLog::Offence, u"Hawks,12,1400")}, {MakeLog(ArenaLog::Defence, u"Kites,3,200")});
  // The last two cases are well formed as bytes and fail later, when a team text is unpacked. In
  // the junk case the offence log is good and still has to go, since the block is taken whole or
  // not at all.
  struct Case {
    const char* what;
    ByteArray block;
  } cases[] = {
      {"cut inside the offence list", Cut(whole, 3)},
      {"cut after the defence count", Cut(whole, whole.Length() - 4)},
      {"a count beyond the block", ByteArray{0x7F, 0, 0, 0}},
      {"a negative count", ByteArray{0xFF, 0xFF, 0xFF, 0xFF}},
      {"a defence whose team text does not unpack",
       ArenaBlock({MakeLog(ArenaLog::Offence, u"Hawks,12,1400")}, {MakeLog(ArenaLog::Defence, u"junk")})},
      {"an offence without a team text", ArenaBlock({MakeLog(ArenaLog::Offence, nullptr)}, {})},
  };
  for (const Case& c : cases) {
    AppData& app = App();
    // The logs of the game played go too.
    app.arenaLog_[AppData::ARENALOG_DEFENCE] = {MakeLog(ArenaLog::Defence, u"Old,1,1")};
    // Money and one squadron member are set to values that can be recognised after the load, which
    // shows that the damage stayed within the arena block.
    SaveFixture f;
    f.charaStates = {1, 2};
    f.members = {1};
    f.money = 4321;
    f.overrides = {{AppData::SAVEB_ARENALOGS, c.block}};
    // A throw would mean that the whole load was given up, and the checks below would then look at
    // the game played before.
    ASSERT_NO_THROW(app.LoadGame(0, f.Write())) << c.what;
    EXPECT_TRUE(app.arenaLog_[AppData::ARENALOG_OFFENCE].empty()) << c.what;
    EXPECT_TRUE(app.arenaLog_[AppData::ARENALOG_DEFENCE].empty()) << c.what;
    // The rest of the record is the game.
    EXPECT_EQ(app.save_->lngs[AppData::SAVEL_MONEY], 4321) << c.what;
    ASSERT_EQ(app.members_.size(), 1u) << c.what;
    // The member must be the very object in the character table, not an equal copy, because both
    // hold pointers to shared characters.
    EXPECT_EQ(app.members_[0], app.characters_[1]) << c.what;
  }
}

}  // namespace
}  // namespace gametest
