// A load that fails at any block (the block cut short, a count its block
// cannot hold, a record whose checksum does not match, a reference that names
// nothing) leaves the game exactly as it was: the whole saved state, packed
// as a save packs it, is the same byte for byte before and after, and so is
// the online client's game block.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "framework/io/serial/StreamUtil.h"
#include "framework/io/store/RecordStore.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/lang/JString.h"
#include "framework/service/GameDataRecord.h"
#include "framework/service/OrvelBase.h"
#include "game/core/AppData.h"
#include "game/data/QuestData.h"
#include "game/model/ArenaLog.h"
#include "game/model/DataPack.h"
#include "game/model/LobbyPlayer.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/SaveFixture.h"
#include "tests/game/core/ServiceSaveWorld.h"
#include "tests/support/Bytes.h"

namespace gametest {
namespace {

using game::AppData;
using orvel::ByteArray;
using orvel::OrvelBase;
using orvel::StreamUtil;
using orvel::String;

std::vector<uint8_t> Bytes(const ByteArray& a) {
  return a.IsNull() ? std::vector<uint8_t>{} : std::vector<uint8_t>(a.begin(), a.end());
}

// The block without its last byte.
ByteArray CutByOne(const ByteArray& block) {
  ByteArray cut(block.Length() - 1);
  for (int32_t i = 0; i < cut.Length(); ++i) cut[i] = block[i];
  return cut;
}

// The game's saved state as a save packs it: every block and every slot but
// the two play-time longs that each save counts forward, and the online
// client's game block.
struct Packed {
  std::vector<std::vector<uint8_t>> blocks;
  std::vector<int32_t> ints;
  std::vector<int64_t> lngs;
  std::vector<std::string> strs;
  std::vector<uint8_t> service;
  bool operator==(const Packed&) const = default;
};

Packed Pack(AppData& app) {
  app.SaveGame(false, true);
  Packed p;
  for (const ByteArray& block : app.save_->bins) p.blocks.push_back(Bytes(block));
  p.ints.assign(app.save_->ints.begin(), app.save_->ints.end());
  p.lngs.assign(app.save_->lngs.begin(), app.save_->lngs.end());
  p.lngs[AppData::SAVEL_PLAYTIME] = p.lngs[AppData::SAVEL_BEGIN_TIME] = 0;
  for (const String& text : app.save_->strs) p.strs.push_back(text.IsNull() ? "<null>" : text.ToUtf8());
  p.service = Bytes(OrvelBase::GetInstance().WriteGame());
  return p;
}

// The first block whose bytes differ, or "" when none does.
std::string FirstDifference(const Packed& a, const Packed& b) {
  for (size_t i = 0; i < std::min(a.blocks.size(), b.blocks.size()); ++i) {
    if (a.blocks[i] != b.blocks[i]) return "block " + std::to_string(i);
  }
  if (a.ints != b.ints) return "the int slots";
  if (a.lngs != b.lngs) return "the long slots";
  if (a.strs != b.strs) return "the text slots";
  if (a.service != b.service) return "the online client's block";
  return a == b ? "" : "the block count";
}

class FailedLoadKeepsTheGame : public ServiceSaveWorld {
 protected:
  void SetUp() override {
    ServiceSaveWorld::SetUp();
    AppData& app = App();
    PutFloorModels(app, 5);
    // Two quest records whose states the save keeps.
    sys::Array<std::shared_ptr<game::QuestData>> quests(2);
    for (int32_t i = 0; i < quests.Length(); ++i) {
      quests[i] = std::make_shared<game::QuestData>();
      quests[i]->id_ = i;
    }
    app.questData_ = quests;
  }

  // A squadron of four members and three aircraft, its lists filled in
  // their own way by variant, so that two games differ in every block.
  void Play(int32_t variant) {
    AppData& app = App();
    SaveFixture f;
    f.charaStates = {1, 2, 2, 2, 2};
    f.members = {1, 2, 3, 4};
    f.pupils = {variant == 0 ? 3 : 4};
    f.planeIds = {5};
    f.salvageIds = {6};
    f.trunkIds = {9};
    f.pilots = {1, 2, 3, 4};
    f.planes = {5, 6, -1, 5};
    f.team = {2, -1, 4};
    f.money = 1000 + variant;
    app.LoadGame(0, f.Write());

    const int32_t v = variant + 1;
    app.questData_[variant]->state_ = game::BaseData::STATE_FINDED;
    app.AddPopupScriptBuffer(-1, game::IntArray{30, v}, v, String(u"取得"), 2, 3);
    app.backnumber_ = {{10 + v, String(u"号外")}};
    app.touchGuide_[2][0] = v;
    app.usingItems_ = {game::LongArray{7, 100 * v, 60000, 0, 0, 0, 0, 0, 0, 0}};
    app.compensations_ = {String(u"30,") + orvel::JString::ValueOf(v)};
    app.mercenaryLog_ = {game::IntArray{5, v, 3, 20, 2}};
    app.helperLog_ = {game::IntArray{6, 0, v, 22, 3}};
    app.challengePilots_ = game::IntArray{1, v};
    app.challengeStage_ = 12 + v;
    app.challengeLunchTicket_ = variant == 0;
    orvel::GameDataRecord row(40 + v, 3, false);
    row.Add(u"t_user.name", String(u"大空"));
    app.challengeCoop_ = std::make_shared<game::LobbyPlayer>(row);
    auto log = std::make_shared<game::ArenaLog>(game::ArenaLog::Defence);
    log->vsInfo_ = String(u"Kites,") + orvel::JString::ValueOf(v) + String(u",200");
    app.arenaLog_[AppData::ARENALOG_DEFENCE] = {log};
    app.checkScriptWait_ = 20 + v;
    app.save_->ints[AppData::SAVEI_RANK] = 3 + v;
    RenewWallet();
    Earn(100 * v);
  }
};

TEST_F(FailedLoadKeepsTheGame, EveryDamagedRecordLeavesEverySavedByte) {
  AppData& app = App();
  // The record the damaged ones are made of, and the game played meanwhile.
  Play(1);
  app.SaveGame(false, true);
  const auto good = AppData::NewGameSave();
  good->Load(app.save_->ToByteArray());
  Play(0);
  const Packed before = Pack(app);

  struct Case {
    std::string what;
    ByteArray record;  // null: record 1 is read from the store
  };
  std::vector<Case> cases;
  auto with = [&](int32_t block, const ByteArray& bytes) {
    auto p = AppData::NewGameSave();
    p->Load(good->ToByteArray());
    p->bins[block] = bytes;
    return p->ToByteArray();
  };
  // The loader forgives a short record-report block and a damaged arena-log
  // block; every other block that holds bytes fails the load when cut.
  const std::set<int32_t> forgiven = {AppData::SAVEB_RECORD, AppData::SAVEB_ARENALOGS};
  for (int32_t b = 0; b < good->bins.Length(); ++b) {
    const ByteArray& block = good->bins[b];
    if (block.IsNull() || block.Length() == 0 || forgiven.count(b) != 0) continue;
    cases.push_back({"block " + std::to_string(b) + " cut by a byte", with(b, CutByOne(block))});
  }
  cases.push_back({"a member count beyond the block", with(AppData::SAVEB_MEMBERS, ByteArray{0x7F, 0, 0, 0, 0, 0, 0, 1})});
  cases.push_back({"a negative aircraft count", with(AppData::SAVEB_AIRPLANES, ByteArray{0xFF, 0xFF, 0xFF, 0xFE})});
  cases.push_back({"a quest state count beyond the block", with(AppData::SAVEB_QUESTS, ByteArray{0, 5, 0, 0})});
  cases.push_back({"a pop-up count beyond the block", with(AppData::SAVEB_POPUP_BUFFER, ByteArray{0x7F, 0, 0, 0})});
  // A shop pack naming loose part 3 of none: it fails once every block is
  // read, when the references resolve.
  {
    auto os = std::make_shared<orvel::ByteArrayOutputStream>();
    StreamUtil::WriteInt(os, 1);
    StreamUtil::WriteByte(os, static_cast<uint8_t>(game::DataPack::TYPE_PARTS));
    StreamUtil::WriteByte(os, static_cast<uint8_t>(0xFF));
    StreamUtil::WriteByte(os, static_cast<uint8_t>(0xFF));
    StreamUtil::WriteInt(os, 3);
    cases.push_back({"a shop pack that names no part", with(AppData::SAVEB_SHOP, os->ToByteArray())});
  }
  cases.push_back({"record 2 whose checksum does not match", ByteArray()});

  // The damaged records load into slot 1 while slot 0 is played: the slot
  // in play and the system save's current slot stay 0, so that no later
  // save writes game 0 over the record that failed.
  for (const Case& c : cases) {
    if (c.record.IsNull()) {
      orvel::RecordStore::WriteRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1 + 1, good->ToByteArray());
      const auto path = temp_.Path() / "data" / "rs" / "0002";
      auto bytes = testsupport::ReadFileBytes(path);
      ASSERT_GT(bytes.size(), 10u);
      bytes[9] ^= 0xFF;
      testsupport::WriteFileBytes(path, bytes);
    }
    if (!c.record.IsNull()) {
      EXPECT_THROW(app.CheckGameSave(c.record), std::exception) << c.what;
      EXPECT_EQ(FirstDifference(before, Pack(app)), "") << c.what << ": checked";
    }
    EXPECT_THROW(app.LoadGame(1, c.record), std::exception) << c.what;
    EXPECT_EQ(AppData::currentSaveSlot_, 0) << c.what;
    EXPECT_EQ(app.sysSave_->ints[AppData::SYSSAVEI_CURRENT_SAVE], 0) << c.what;
    const auto stored = AppData::NewSystemSave();
    stored->Load(orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SYSSAVE));
    EXPECT_EQ(stored->ints[AppData::SYSSAVEI_CURRENT_SAVE], 0) << c.what;
    const Packed after = Pack(app);
    EXPECT_EQ(FirstDifference(before, after), "") << c.what;
  }

  // The good record passes the check, which leaves the game played, and
  // loads as the other game in slot 1.
  app.CheckGameSave(good->ToByteArray());
  EXPECT_EQ(FirstDifference(before, Pack(app)), "");
  app.LoadGame(1, good->ToByteArray());
  EXPECT_NE(FirstDifference(before, Pack(app)), "");
  EXPECT_EQ(app.challengeStage_, 14);
  EXPECT_EQ(AppData::currentSaveSlot_, 1);
  EXPECT_EQ(app.sysSave_->ints[AppData::SYSSAVEI_CURRENT_SAVE], 1);
}

}  // namespace
}  // namespace gametest
