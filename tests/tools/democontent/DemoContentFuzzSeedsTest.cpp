// The seeds of two fuzz targets, made from the demo content (see
// tests/fuzz/README.md):
//
//   game_save_load             games played through the game's own rules on
//                              the demo master data and saved by its writer
//   aircraft_pilot_item_lines  each line of the demo's aircraft, pilot and
//                              item tables with the state of its record
//
// Each case makes its seeds, writes them over the committed ones when
// SKYBASE_WRITE_FUZZ_SEEDS is set, and checks that every committed seed still
// reads with the demo tables: a change of the save layout or of the tables
// that breaks a seed fails here. The clock is held, so a seed depends on the
// descriptions and the code alone.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/sys/Clock.h"
#include "framework/io/store/RecordStore.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/model/Airplane.h"
#include "game/model/ArenaLog.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/core/Util.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TestClocks.h"
#include "tests/support/game/GameWorld.h"
#include "tools/democontent/GameData.h"
#include "tools/democontent/Generator.h"

namespace {

namespace fs = std::filesystem;
using game::AppData;

fs::path DataDir() { return testsupport::SourceDir() / "tools" / "democontent" / "data"; }
fs::path Corpus(const char* target) { return testsupport::SourceDir() / "tests" / "fuzz" / "corpus" / target; }
bool Rewrite() { return std::getenv("SKYBASE_WRITE_FUZZ_SEEDS") != nullptr; }

std::vector<uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << path;
}

std::vector<uint8_t> Vec(const orvel::ByteArray& a) { return {a.begin(), a.end()}; }

// What a played game owns, as the checks count it.
struct Holdings {
  size_t airplanes = 0;
  size_t fittedAirplanes = 0;
  size_t fittedParts = 0;
  size_t members = 0;
  size_t flyingMembers = 0;
  size_t lodgedMembers = 0;
  size_t looseParts = 0;
  size_t stockedItems = 0;
  size_t offences = 0;
  size_t defences = 0;
};

Holdings Count(const AppData& app) {
  Holdings h;
  h.airplanes = app.airplanes_.size();
  for (const auto& plane : app.airplanes_) {
    bool fitted = false;
    for (const auto& row : plane->parts_) {
      for (const auto& part : row) {
        if (!part) continue;
        fitted = true;
        ++h.fittedParts;
      }
    }
    if (fitted) ++h.fittedAirplanes;
  }
  h.members = app.members_.size();
  for (const auto& member : app.members_) {
    if (member->plane_) ++h.flyingMembers;
    if (member->room_.lock()) ++h.lodgedMembers;
  }
  h.looseParts = app.parts_.size();
  for (const auto& item : app.items_) {
    if (item && item->GetStock() > 0) ++h.stockedItems;
  }
  h.offences = app.arenaLog_[AppData::ARENALOG_OFFENCE].size();
  h.defences = app.arenaLog_[AppData::ARENALOG_DEFENCE].size();
  return h;
}

class DemoContentFuzzSeeds : public gametest::GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    AppData& app = App();
    app.InitSystemSaveData();
    democontent::InstallGameData(app, DataDir());
  }

  // A new game in slot 0 under the table's leader.
  void StartGame() {
    AppData& app = App();
    // The new game draws the pilots' first jobs.
    game::Util::Randomize(20260101);
    auto leader = std::make_shared<game::Character>(*app.characters_[game::Character::ID_LEADER]);
    leader->name_ = orvel::String(u"Ace");
    app.NewGame(0, leader);
    app.save_->strs[AppData::SAVES_NAME] = orvel::String(u"Seeds");
  }

  // Each aircraft model bought twice (with its model's parts); every other one
  // is fitted with every further part model it takes. One part of each model
  // stays loose.
  void BuyFleet() {
    AppData& app = App();
    int32_t bought = 0;
    for (int32_t round = 0; round < 2; ++round) {
      for (const auto& model : app.airplaneData_) {
        if (!model) continue;
        auto plane = std::make_shared<game::Airplane>(model);
        if (bought++ % 2 == 0) {
          for (const auto& partModel : app.partsData_) {
            if (!partModel) continue;
            auto part = std::make_shared<game::Parts>(partModel);
            if (plane->CheckEquipPossible(part)) plane->Equip(part, part->IsParts() ? 0 : 1);
          }
        }
        app.AddAirplane(plane);
      }
    }
    for (const auto& partModel : app.partsData_) {
      if (partModel) app.parts_.push_back(std::make_shared<game::Parts>(partModel));
    }
  }

  // Every third item record got, a few of each where it stacks.
  void StockItems() {
    AppData& app = App();
    int32_t n = 0;
    for (const auto& data : app.itemData_) {
      if (!data || n++ % 3 != 0) continue;
      const int32_t index = app.GetItemIndex(data->id_, 0);
      if (index >= 0 && app.items_[static_cast<size_t>(index)]) app.items_[static_cast<size_t>(index)]->AddStock(2 + n % 5);
    }
  }

  // Every hireable pilot employed, each on an aircraft of the fleet while
  // one is left and lodged on a floor of the base while one is left.
  void HireCrew() {
    AppData& app = App();
    std::vector<std::shared_ptr<game::HangarFloor>> floors;
    for (const auto& row : app.hangar_->floors_) {
      for (const auto& floor : row) {
        if (floor) floors.push_back(floor);
      }
    }
    size_t plane = 0, room = 0;
    for (const auto& chara : app.characters_) {
      if (!chara || chara->type_ != game::Character::TYPE_NPC_PILOT) continue;
      app.Employ(chara);
      if (plane < app.airplanes_.size()) chara->plane_ = app.airplanes_[plane++];
      if (room < floors.size()) chara->room_ = floors[room++];
    }
  }

  // An attack by the player and one on the player, both teams the crew.
  void FightArena() {
    AppData& app = App();
    sys::Array<std::shared_ptr<game::Character>> crew(static_cast<int32_t>(app.members_.size()));
    for (size_t i = 0; i < app.members_.size(); ++i) crew[static_cast<int32_t>(i)] = app.members_[i];
    const orvel::String mine = game::ArenaLog::MakeInfo(orvel::String(u"Seeds"), 3, 1200, crew);
    const orvel::String theirs = game::ArenaLog::MakeInfo(orvel::String(u"Rivals"), 5, 1800, crew);
    const auto fight = [&](bool attack, int32_t friendId, int32_t myScore, int32_t vsScore) {
      auto log = std::make_shared<game::ArenaLog>(attack ? game::ArenaLog::Offence : game::ArenaLog::Defence);
      log->vsFriendid_ = friendId;
      log->myScore_ = myScore;
      log->vsScore_ = vsScore;
      log->myInfo_ = mine;
      log->vsInfo_ = theirs;
      log->timestamp_ = AppData::GetTimeMillis();
      return log;
    };
    auto offence = fight(true, 77, 1200, 1800);
    offence->key_ = 4;
    auto defence = fight(false, 78, 1180, 1820);
    defence->result_ = 1;
    app.arenaLog_[AppData::ARENALOG_OFFENCE].push_back(offence);
    app.arenaLog_[AppData::ARENALOG_DEFENCE].push_back(defence);
  }

  std::vector<uint8_t> Saved() {
    App().SaveGame(false, true);
    return Vec(orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1));
  }

  std::shared_ptr<testsupport::HeldClock> clock_ = std::make_shared<testsupport::HeldClock>(1'767'000'000'000);
  sys::ScopedClock scoped_{clock_};
};

TEST_F(DemoContentFuzzSeeds, EachPlayedGameSeedLoadsWithTheDemoTablesAndHoldsWhatWasPlayed) {
  // Each game plays further than the one before: a fresh game; aircraft,
  // parts and items; pilots and the arena.
  struct Game {
    const char* file;
    int32_t depth;
  };
  const Game games[] = {{"played_new_game.bin", 0}, {"played_fleet.bin", 1}, {"played_crew_arena.bin", 2}};
  for (const Game& g : games) {
    SCOPED_TRACE(g.file);
    StartGame();
    if (g.depth >= 1) {
      BuyFleet();
      StockItems();
    }
    if (g.depth >= 2) {
      HireCrew();
      FightArena();
    }
    const Holdings played = Count(App());
    const std::vector<uint8_t> bytes = Saved();
    ASSERT_FALSE(bytes.empty());
    const fs::path path = Corpus("game_save_load") / g.file;
    if (Rewrite()) WriteFile(path, bytes);
    const std::vector<uint8_t> seed = ReadFile(path);
    ASSERT_FALSE(seed.empty()) << "no seed at " << path << "; run with SKYBASE_WRITE_FUZZ_SEEDS=1";
    // The committed seed, into a game started afresh.
    StartGame();
    ASSERT_NO_THROW(App().LoadGame(0, orvel::ByteArray::From(seed)));
    const Holdings loaded = Count(App());
    EXPECT_EQ(loaded.airplanes, played.airplanes);
    EXPECT_EQ(loaded.fittedAirplanes, played.fittedAirplanes);
    EXPECT_EQ(loaded.fittedParts, played.fittedParts);
    EXPECT_EQ(loaded.members, played.members);
    EXPECT_EQ(loaded.flyingMembers, played.flyingMembers);
    EXPECT_EQ(loaded.lodgedMembers, played.lodgedMembers);
    EXPECT_EQ(loaded.looseParts, played.looseParts);
    EXPECT_EQ(loaded.stockedItems, played.stockedItems);
    EXPECT_EQ(loaded.offences, played.offences);
    EXPECT_EQ(loaded.defences, played.defences);
  }
  // The seeds are worth their place only if they hold what the fuzzer is
  // to reach.
  StartGame();
  ASSERT_NO_THROW(App().LoadGame(0, orvel::ByteArray::From(ReadFile(Corpus("game_save_load") / "played_crew_arena.bin"))));
  const Holdings full = Count(App());
  EXPECT_GE(full.airplanes, 4u);
  EXPECT_GE(full.fittedAirplanes, 1u);
  EXPECT_GE(full.members, 3u);
  EXPECT_GE(full.flyingMembers, 1u);
  EXPECT_GE(full.lodgedMembers, 1u);
  EXPECT_GE(full.looseParts, 1u);
  EXPECT_GE(full.stockedItems, 1u);
  EXPECT_EQ(full.offences, 1u);
  EXPECT_EQ(full.defences, 1u);
}

// A table line seed: the selector byte of the target, the line, a line
// break and the saved state of the record the line makes.
TEST_F(DemoContentFuzzSeeds, EachTableLineSeedMakesItsRecordAndReadsItsState) {
  struct Table {
    const char* entry;
    const char* prefix;
    uint8_t selector;
    std::function<std::shared_ptr<game::BaseData>(const orvel::String&)> make;
  };
  const Table tables[] = {
      {"airplanes.txt", "aircraft_line", 0, [](const orvel::String& l) { return std::make_shared<game::AirplaneData>(l); }},
      {"charas.txt", "pilot_line", 1, [](const orvel::String& l) { return std::make_shared<game::Character>(3, l); }},
      {"items.txt", "item_line", 2, [](const orvel::String& l) { return std::make_shared<game::ItemData>(l); }},
  };
  // The target's own world: a fresh game save of the current layout.
  App().save_ = AppData::NewGameSave();
  App().save_->ints[AppData::SAVEI_SAVEDATA_VERSION] = 16;
  const auto texts = democontent::BuildTables(DataDir());
  const fs::path corpus = Corpus("aircraft_pilot_item_lines");
  for (const Table& t : tables) {
    SCOPED_TRACE(t.entry);
    const std::string& text = texts.at(t.entry);
    std::vector<std::string> lines;
    for (size_t start = 0; start <= text.size();) {
      const size_t end = std::min(text.find('\n', start), text.size());
      if (end > start) lines.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    ASSERT_GT(lines.size(), 1u);
    for (size_t i = 0; i < lines.size(); ++i) {
      const fs::path path = corpus / (std::string(t.prefix) + "_" + std::to_string(i));
      if (Rewrite()) {
        const auto record = t.make(orvel::String::FromUtf8(lines[i]));
        auto os = std::make_shared<orvel::ByteArrayOutputStream>();
        record->Serialize(os);
        std::vector<uint8_t> seed{t.selector};
        seed.insert(seed.end(), lines[i].begin(), lines[i].end());
        seed.push_back('\n');
        const auto state = Vec(os->ToByteArray());
        seed.insert(seed.end(), state.begin(), state.end());
        WriteFile(path, seed);
      }
      const std::vector<uint8_t> seed = ReadFile(path);
      ASSERT_GT(seed.size(), 1u) << "no seed at " << path << "; run with SKYBASE_WRITE_FUZZ_SEEDS=1";
      EXPECT_EQ(seed[0], t.selector);
      const std::string rest(seed.begin() + 1, seed.end());
      const size_t cut = rest.find('\n');
      ASSERT_NE(cut, std::string::npos);
      EXPECT_EQ(rest.substr(0, cut), lines[i]) << "the seed is not the table's line " << i;
      std::shared_ptr<game::BaseData> record;
      ASSERT_NO_THROW(record = t.make(orvel::String::FromUtf8(rest.substr(0, cut))));
      const std::string state = rest.substr(cut + 1);
      const auto bytes = orvel::ByteArray::From(
          std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(state.data()), state.size()));
      EXPECT_NO_THROW(record->Deserialize(std::make_shared<orvel::ByteArrayInputStream>(bytes)));
    }
  }
}

}  // namespace
