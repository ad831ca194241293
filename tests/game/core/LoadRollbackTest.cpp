// A load that fails once every block is read (a reference that does not
// resolve) leaves the whole game as it was: its characters, squadron,
// quests, cards, hangar and the online client's game block with the medal
// wallet.

#include <gtest/gtest.h>

#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/service/OrvelBase.h"
#include "game/base/Hangar.h"
#include "game/battle/command/Card.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/data/EventData.h"
#include "game/data/QuestData.h"
#include "game/model/DelayEvent.h"
#include "game/model/Quest.h"
#include "game/online/CoinManager.h"
#include "game/online/OrvelService.h"
#include "tests/game/core/ServiceSaveWorld.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/SaveFixture.h"

namespace gametest {
namespace {

using game::AppData;
using game::Character;
using game::MyCoin;
using game::OrvelService;
using orvel::ByteArray;
using orvel::OrvelBase;
using orvel::StreamUtil;

std::vector<uint8_t> Bytes(const ByteArray& a) { return std::vector<uint8_t>(a.begin(), a.end()); }

class LoadRollbackTest : public ServiceSaveWorld {
 protected:
  // The service block of a record whose wallet holds 999 medals, while the
  // game played holds 50.
  ByteArray RecordWalletOf999OverAGameOf50() {
    Earn(999);
    const ByteArray record = OrvelBase::GetInstance().WriteGame();
    RenewWallet();
    Earn(50);
    return record;
  }
};

// A shop block of one pack: a loose part at index.
ByteArray ShopPart(int32_t index) {
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  StreamUtil::WriteInt(os, 1);
  StreamUtil::WriteByte(os, static_cast<uint8_t>(game::DataPack::TYPE_PARTS));
  StreamUtil::WriteByte(os, static_cast<uint8_t>(0xFF));
  StreamUtil::WriteByte(os, static_cast<uint8_t>(0xFF));
  StreamUtil::WriteInt(os, index);
  return os->ToByteArray();
}

TEST_F(LoadRollbackTest, ShopPackPastThePartsFailsAndKeepsTheWholeGame) {
  AppData& app = App();
  const ByteArray recordService = RecordWalletOf999OverAGameOf50();
  const ByteArray service = OrvelBase::GetInstance().WriteGame();
  ASSERT_NE(Bytes(service), Bytes(recordService));

  const auto table = app.characters_;
  app.characters_[1]->state_ = Character::STATE_MEMBER;
  app.members_ = {app.characters_[1]};
  app.pupilList_ = {app.characters_[5]};
  const auto quest = std::make_shared<game::Quest>();
  app.questList_ = {quest};
  const auto card = std::make_shared<game::Card>(1, 2);
  app.cards_ = {card};
  app.eventNum_ = game::IntArray{4, 5};
  app.delayEvents_ = {std::make_shared<game::DelayEvent>()};
  const auto hangar = std::make_shared<game::Hangar>();
  app.hangar_ = hangar;

  SaveFixture f;
  f.charaStates = {1, 2, 2};
  f.members = {1, 2};
  f.pupils = {2};
  f.overrides = {{AppData::SAVEB_ORVEL_SERVICE, recordService}, {AppData::SAVEB_SHOP, ShopPart(3)}};
  EXPECT_THROW(app.LoadGame(0, f.Write()), std::exception);

  EXPECT_TRUE(ReferenceEquals(app.characters_, table));
  EXPECT_EQ(app.characters_[1]->state_, Character::STATE_MEMBER);
  ASSERT_EQ(app.members_.size(), 1u);
  EXPECT_EQ(app.members_[0], table[1]);
  ASSERT_EQ(app.pupilList_.size(), 1u);
  EXPECT_EQ(app.pupilList_[0], table[5]);
  ASSERT_EQ(app.questList_.size(), 1u);
  EXPECT_EQ(app.questList_[0], quest);
  ASSERT_EQ(app.cards_.size(), 1u);
  EXPECT_EQ(app.cards_[0], card);
  ASSERT_EQ(app.eventNum_.Length(), 2);
  EXPECT_EQ(app.eventNum_[1], 5);
  EXPECT_EQ(app.delayEvents_.size(), 1u);
  EXPECT_EQ(app.hangar_, hangar);
  EXPECT_EQ(MyCoin::GetInstance().GetCoin(), 50);
  EXPECT_EQ(Bytes(OrvelBase::GetInstance().WriteGame()), Bytes(service));

  // The same record whose shop pack names no object loads, and takes the
  // record's squadron and wallet.
  f.overrides = {{AppData::SAVEB_ORVEL_SERVICE, recordService}};
  app.LoadGame(0, f.Write());
  EXPECT_EQ(app.members_.size(), 2u);
  EXPECT_TRUE(app.questList_.empty());
  EXPECT_TRUE(app.cards_.empty());
  EXPECT_EQ(MyCoin::GetInstance().GetCoin(), 999);
}

// A repair that fails once the loaded state is in: the laboratory quest's
// success script, run by the repairs, ends in a row that refers to an int
// argument of a run without any.
TEST_F(LoadRollbackTest, AFailingRepairLeavesTheGameAsBeforeAndCreditsNoMedals) {
  AppData& app = App();
  const ByteArray recordService = RecordWalletOf999OverAGameOf50();
  // The running client's game tail carries its install slot, as the
  // client's start and every load of a game leave it.
  OrvelBase::GetInstance().On(OrvelService::FLAG_INSTALL_BONUS_GAME_SAVE_DATA);
  const ByteArray service = OrvelBase::GetInstance().WriteGame();

  auto laboratory = std::make_shared<game::QuestData>();
  laboratory->id_ = 110;
  laboratory->state_ = game::QuestData::STATE_COMPLETED;
  sys::Array<std::shared_ptr<game::QuestData>> questTable(111);
  questTable[110] = laboratory;
  app.questData_ = questTable;
  sys::Array<std::shared_ptr<game::BaseData>> records(111);
  records[110] = laboratory;
  const ByteArray questStates = game::BaseData::WriteStateBlock(records);
  laboratory->state_ = game::QuestData::STATE_FINDED;

  // The game played.
  const auto save = app.save_;
  const auto table = app.characters_;
  app.characters_[1]->state_ = Character::STATE_MEMBER;
  app.members_ = {app.characters_[1]};
  const auto quest = std::make_shared<game::Quest>();
  app.questList_ = {quest};
  const auto delay = std::make_shared<game::DelayEvent>();
  app.delayEvents_ = {delay};
  app.AddPopupScriptBuffer(-1, game::IntArray{30, 1}, 0, orvel::String(u"old"), -1, 0);
  app.touchGuide_[2][0] = 1;

  // The record: two members, 30 medals kept in int 47 and the quest completed.
  SaveFixture f;
  f.charaStates = {1, 2, 2};
  f.members = {1, 2};
  f.overrides = {{AppData::SAVEB_ORVEL_SERVICE, recordService}, {AppData::SAVEB_QUESTS, questStates}};
  auto record = [&] {
    auto p = AppData::NewGameSave();
    p->Load(f.Write());
    p->ints[AppData::SAVEI_MEDAL] = 30;
    return p->ToByteArray();
  };

  laboratory->successScript_ = game::EventData::ReadScript(orvel::String(u"30,5&8,-2147483648"));
  EXPECT_THROW(app.LoadGame(0, record()), sys::NullReferenceException);
  EXPECT_EQ(app.save_, save);
  EXPECT_TRUE(ReferenceEquals(app.characters_, table));
  ASSERT_EQ(app.members_.size(), 1u);
  EXPECT_EQ(app.members_[0], table[1]);
  ASSERT_EQ(app.questList_.size(), 1u);
  EXPECT_EQ(app.questList_[0], quest);
  ASSERT_EQ(app.delayEvents_.size(), 1u);
  EXPECT_EQ(app.delayEvents_[0], delay);
  ASSERT_EQ(app.popupScriptBuffer_.size(), 1u);
  EXPECT_EQ(app.popupScriptBuffer_[0].popMsg, orvel::String(u"old"));
  EXPECT_EQ(app.touchGuide_[2][0], 1);
  EXPECT_EQ(laboratory->state_, game::QuestData::STATE_FINDED);
  // The wallet of the game played, without the record's medals.
  EXPECT_EQ(MyCoin::GetInstance().GetCoin(), 50);
  EXPECT_EQ(Bytes(OrvelBase::GetInstance().WriteGame()), Bytes(service));

  // The same record with a script that runs loads, and credits the kept
  // medals once.
  laboratory->successScript_ = game::EventData::ReadScript(orvel::String(u"30,5"));
  app.LoadGame(0, record());
  EXPECT_EQ(app.members_.size(), 2u);
  EXPECT_EQ(laboratory->state_, game::QuestData::STATE_COMPLETED);
  EXPECT_EQ(app.save_->ints[AppData::SAVEI_MEDAL], 0);
  EXPECT_EQ(MyCoin::GetInstance().GetCoin(), 999 + 30);
}

}  // namespace
}  // namespace gametest
