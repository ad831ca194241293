// The whole new game, the battle hand and the mercenary advertisement in the
// game save, and a failing load that leaves the running game's pilots alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <thread>
#include <vector>

#include "framework/io/serial/StreamUtil.h"
#include "framework/io/store/RecordStore.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/util/ClockTime.h"
#include "game/base/Hangar.h"
#include "game/battle/command/Card.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/EventData.h"
#include "game/data/FloorData.h"
#include "game/data/ItemData.h"
#include "game/data/JobData.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/data/QuestData.h"
#include "game/data/SkillData.h"
#include "game/data/StageData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/ArenaLog.h"
#include "game/model/DelayEvent.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "game/model/Quest.h"
#include "tests/support/TestClocks.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/DataKit.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/SaveFixture.h"

namespace gametest {
namespace {

using game::AppData;
using game::Card;
using game::Character;
using orvel::ByteArray;
using orvel::String;

std::vector<uint8_t> Bytes(const ByteArray& a) { return std::vector<uint8_t>(a.begin(), a.end()); }

template <class T>
sys::Array<std::shared_ptr<T>> Table(int32_t n) {
  sys::Array<std::shared_ptr<T>> table(n);
  for (int32_t i = 0; i < n; ++i) {
    table[i] = std::make_shared<T>();
    table[i]->id_ = i;
  }
  return table;
}

// A game world with a system save, pilots built from ten table lines (line 8
// the leader's), one job and the floor models a new game builds.
class NewGameTest : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    AppData& app = App();
    app.InitSystemSaveData();
    app.save_ = AppData::NewGameSave();
    orvel::StringArray lines(10);
    for (int32_t i = 0; i < 10; ++i) {
      lines[i] = CharacterRow().Set(0, "P" + std::to_string(i)).Set(11, "0").Set(12, "").Set(14, "9,9,9,9,9,9,9,9").Line();
    }
    app.characterSource_ = lines;
    sys::Array<std::shared_ptr<Character>> list(10);
    for (int32_t i = 0; i < 10; ++i) list[i] = std::make_shared<Character>(i, lines[i]);
    app.characters_ = AppData::AdjustDataList(list);
    app.jobData_ = Table<game::JobData>(1);
    app.jobData_[0]->grade_ = 1;
    app.jobData_[0]->status_ = game::IntArray{2, 0, 0, 0, 0, 0, 0, 0};
    app.floorData_ = Table<game::FloorData>(5);
    app.airplaneData_ = Table<game::AirplaneData>(1);
    AppData::saveLine_ = 0;
  }
  std::shared_ptr<Character> Leader() {
    auto leader = std::make_shared<Character>(Character::ID_LEADER, App().characterSource_[Character::ID_LEADER]);
    leader->name_ = String(u"Lead");
    leader->level_ = 3;
    leader->job_ = 0;
    return leader;
  }
  static ByteArray Record(int32_t r) { return orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, r); }
  ByteArray Block(int32_t b) { return App().save_->bins[b]; }
};

TEST_F(NewGameTest, NewGameSetsUpAFreshGameOverAPlayedOne) {
  AppData& app = App();
  // What a played game leaves behind.
  app.cards_ = {std::make_shared<Card>(Card::TYPE_TROUBLE, 5)};
  app.recruitRun_ = true;
  app.recruitEntry_ = {ByteArray{1, 2}};
  app.parts_ = {std::make_shared<game::Parts>()};
  app.hangar_ = std::make_shared<game::Hangar>();
  app.characters_[2]->state_ = Character::STATE_MEMBER;
  app.members_ = {app.characters_[2]};
  // Area 0 with stages 1 and 2; stage 2's boss group is led by creature 1.
  app.stageData_ = Table<game::StageData>(3);
  app.stageData_[0]->area_ = 5;
  app.stageData_[2]->bossLeader_ = 1;
  app.areaData_ = Table<game::AreaData>(1);
  app.creatureData_ = Table<game::CreatureData>(3);
  // Quests: an adventure led by creature 0, a collection led by creature 2,
  // a rescue of client 3 and a rescue of special character 4.
  app.questData_ = Table<game::QuestData>(4);
  app.questData_[0]->questType_ = game::QuestData::QUESTTYPE_ADVENTURE;
  app.questData_[0]->bossLeader_ = 0;
  app.questData_[1]->bossLeader_ = 2;
  app.questData_[2]->questType_ = game::QuestData::QUESTTYPE_RESCUE;
  app.questData_[2]->client_ = 3;
  app.questData_[3]->questType_ = game::QuestData::QUESTTYPE_RESCUE;
  app.questData_[3]->chara_ = 4;
  app.characters_[4]->type_ = Character::TYPE_SPECIAL;
  app.characters_[4]->flag_ = Character::FLAG_SPECIAL;
  // An aircraft model, a part model, an item and a lunch found from the
  // start (and so marked new as they are found).
  app.airplaneData_[0]->flag_ = game::BaseData::FLAG_INIT_FIND;
  app.partsData_ = Table<game::PartsData>(2);
  app.partsData_[1]->flag_ = game::BaseData::FLAG_INIT_FIND;
  app.itemData_ = Table<game::ItemData>(2);
  for (const auto& item : app.itemData_) {
    item->flag_ = game::BaseData::FLAG_INIT_FIND;
    item->platforms_[0] = 1;  // offered on this platform
  }
  app.itemData_[1]->category_ = game::ItemData::CATEGORY_LUNCH;
  // Research, pupils' logins and play marks of the old game.
  app.researchAirplaneBonus_[2] = 40;
  app.researchPartsBonus_ = game::IntArray{1, 2, 3};
  app.partsCategoryData_ = Table<game::PartsCategoryData>(2);
  app.pupilLoginInfo_[4] = 7;
  app.pupilLoginItems_ = {{1, 2}};
  app.isLoginPupil_ = true;
  app.playPointDecoId_ = 3;
  app.playPointClearArea_ = 2;
  app.playPointHighScore_ = 99;

  const auto leader = Leader();
  app.NewGame(0, leader);

  // Five cards, in order.
  const std::vector<std::pair<int32_t, int32_t>> hand = {
      {Card::TYPE_ATTACK, 3}, {Card::TYPE_ATTACK, 4}, {Card::TYPE_SKILL, 5}, {Card::TYPE_ATTACK, 1}, {Card::TYPE_HEAL, 2}};
  ASSERT_EQ(app.cards_.size(), hand.size());
  for (size_t i = 0; i < hand.size(); ++i) {
    EXPECT_EQ(app.cards_[i]->type_, hand[i].first) << i;
    EXPECT_EQ(app.cards_[i]->value_, hand[i].second) << i;
  }
  // The leader at id 8, the one member, in the first sortie place.
  EXPECT_EQ(leader->id_, Character::ID_LEADER);
  EXPECT_EQ(app.characters_[Character::ID_LEADER], leader);
  ASSERT_EQ(app.members_.size(), 1u);
  EXPECT_EQ(app.members_[0], leader);
  EXPECT_EQ(leader->state_, Character::STATE_MEMBER);
  EXPECT_EQ(app.sortiePilots_[0], leader);
  EXPECT_EQ(app.characters_[2]->state_, Character::STATE_UNFINDED);
  EXPECT_TRUE(app.popupMessages_.empty());
  // The leader's job became known.
  EXPECT_EQ(app.jobData_[0]->state_, game::BaseData::STATE_FINDED);
  // Nothing of the old game.
  EXPECT_FALSE(app.recruitRun_);
  EXPECT_TRUE(app.recruitEntry_.empty());
  EXPECT_TRUE(app.parts_.empty());
  EXPECT_EQ(app.researchAirplaneBonus_.ToVector(), std::vector<int32_t>(7, 0));
  EXPECT_EQ(app.researchPartsBonus_.ToVector(), std::vector<int32_t>(2, 0));  // one per part category
  EXPECT_EQ(app.pupilLoginInfo_.ToVector(), std::vector<int32_t>(5, 0));
  EXPECT_TRUE(app.pupilLoginItems_.empty());
  EXPECT_FALSE(app.isLoginPupil_);
  EXPECT_EQ(app.playPointDecoId_, -1);
  EXPECT_EQ(app.playPointClearArea_, -1);
  EXPECT_EQ(app.playPointHighScore_, 0);
  EXPECT_EQ(app.lastPlayPoint_, app.GetPlayPoint());
  // The base: five bays, a floor of model 4, three empty floors, five rows.
  ASSERT_NE(app.hangar_, nullptr);
  EXPECT_EQ(app.hangar_->floors_.Length(), 5);
  EXPECT_EQ(app.hangar_->GetFloorNum(1, true), 5);
  EXPECT_EQ(app.hangar_->GetFloorNum(4, true), 1);
  EXPECT_EQ(app.hangar_->GetFloorNum(0, true), 3);
  EXPECT_EQ(app.hangar_->floors_[4][1], nullptr);
  EXPECT_EQ(app.hangar_->expandFloorNum_, 0);
  // The first stage of the area is found, no other.
  EXPECT_EQ(app.stageData_[1]->state_, game::BaseData::STATE_FINDED);
  EXPECT_EQ(app.stageData_[2]->state_, game::BaseData::STATE_UNFINDED);
  EXPECT_EQ(app.stageData_[0]->state_, game::BaseData::STATE_UNFINDED);
  // Boss leaders of stages and adventures never appear at random.
  EXPECT_TRUE(app.creatureData_[0]->lockRandomAppear_);
  EXPECT_TRUE(app.creatureData_[1]->lockRandomAppear_);
  EXPECT_FALSE(app.creatureData_[2]->lockRandomAppear_);
  // The rescued hireable pilot cannot be hired; the special character is left.
  EXPECT_TRUE(app.characters_[3]->mercenaryLock_);
  EXPECT_FALSE(app.characters_[4]->mercenaryLock_);
  // Found from the start, with no new mark; only the lunch keeps its mark.
  EXPECT_EQ(app.airplaneData_[0]->state_, game::BaseData::STATE_FINDED);
  EXPECT_FALSE(app.airplaneData_[0]->new_);
  EXPECT_EQ(app.partsData_[1]->state_, game::BaseData::STATE_FINDED);
  EXPECT_EQ(app.partsData_[0]->state_, game::BaseData::STATE_UNFINDED);
  EXPECT_FALSE(app.partsData_[1]->new_);
  EXPECT_EQ(app.itemData_[0]->state_, game::BaseData::STATE_FINDED);
  EXPECT_FALSE(app.itemData_[0]->new_);
  EXPECT_TRUE(app.itemData_[1]->new_);
  // Every ordinary pilot took its job with the job's status row; the
  // special character did not.
  EXPECT_EQ(app.characters_[3]->status_[0], 11);
  EXPECT_EQ(app.characters_[4]->status_[0], 9);
  // The slot is saved with the hand.
  EXPECT_EQ(Bytes(Record(AppData::RSSYS_SAVE1)), Bytes(Record(AppData::RSSYS_SAVE_MIRROR)));
  EXPECT_EQ(Block(AppData::SAVEB_CARD).Length(), 4 + 5 * 8);
}

TEST_F(NewGameTest, NewGameSaveLoadSaveGivesTheSameBytesWithTheClockPinned) {
  auto clock = std::make_shared<testsupport::HeldClock>(9'000'000);
  sys::ScopedClock scoped(clock);
  orvel::ClockTime::ResetForTest();
  AppData& app = App();
  app.NewGame(0, Leader());
  app.recruitRun_ = true;
  app.recruitRequire_ = game::IntArray{2, 5000};
  app.recruitUser_ = String(u"募集");
  app.recruitEntry_ = {ByteArray{1, 2, 3}, ByteArray(0), ByteArray()};
  app.recruitTimeMax_ = 1800000;
  app.recruitBegin_ = 8'000'000;
  app.SaveGame(false, true);
  const ByteArray saved = Record(AppData::RSSYS_SAVE1);
  const auto leader = app.characters_[Character::ID_LEADER];

  app.cards_.clear();
  app.recruitRun_ = false;
  app.recruitEntry_.clear();
  app.LoadGame(0, ByteArray());
  // The pilots are new records built from the lines.
  ASSERT_NE(app.characters_[Character::ID_LEADER], leader);
  EXPECT_EQ(app.characters_[Character::ID_LEADER]->name_, String(u"Lead"));
  ASSERT_EQ(app.cards_.size(), 5u);
  EXPECT_EQ(app.cards_[2]->type_, Card::TYPE_SKILL);
  EXPECT_EQ(app.cards_[2]->value_, 5);
  EXPECT_EQ(app.cards_[2]->open_, 100);
  EXPECT_TRUE(app.recruitRun_);
  EXPECT_EQ(std::vector<int32_t>(app.recruitRequire_.begin(), app.recruitRequire_.end()),
            (std::vector<int32_t>{2, 5000}));
  EXPECT_EQ(app.recruitUser_, String(u"募集"));
  ASSERT_EQ(app.recruitEntry_.size(), 3u);
  EXPECT_EQ(Bytes(app.recruitEntry_[0]), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(app.recruitEntry_[1].Length(), 0);
  EXPECT_TRUE(app.recruitEntry_[2].IsNull());
  EXPECT_EQ(app.recruitTimeMax_, 1800000);
  EXPECT_EQ(app.recruitBegin_, 8'000'000);
  app.SaveGame(false, true);
  EXPECT_EQ(Bytes(Record(AppData::RSSYS_SAVE1)), Bytes(saved));
}

TEST_F(NewGameTest, CardAndRecruitmentBlocksHoldTheirLayouts) {
  AppData& app = App();
  app.cards_ = {std::make_shared<Card>(Card::TYPE_ATTACK, 3), std::make_shared<Card>(Card::TYPE_SKILL, 5),
                std::make_shared<Card>(Card::TYPE_HEAL, 1)};
  app.SaveGame(false, true);
  EXPECT_EQ(Bytes(Block(AppData::SAVEB_CARD)),
            (std::vector<uint8_t>{0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0, 2, 0, 0, 0, 1}));
  // No advertisement: the flag alone.
  EXPECT_EQ(Bytes(Block(AppData::SAVEB_RECRUIT)), std::vector<uint8_t>{0});
  app.cards_.clear();
  app.recruitRun_ = true;
  app.recruitRequire_ = game::IntArray{1};
  app.recruitUser_ = String(u"a");
  app.recruitEntry_ = {ByteArray{7}};
  app.recruitTimeMax_ = 2;
  app.recruitBegin_ = 3;
  app.SaveGame(false, true);
  EXPECT_EQ(Bytes(Block(AppData::SAVEB_CARD)), (std::vector<uint8_t>{0, 0, 0, 0}));
  EXPECT_EQ(Bytes(Block(AppData::SAVEB_RECRUIT)),
            (std::vector<uint8_t>{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 'a', 0, 0, 0, 1, 0, 0, 0, 1, 7,
                                  0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 3}));
}

TEST_F(NewGameTest, DamagedAdvertisementFailsTheLoadAndLeavesTheGame) {
  AppData& app = App();
  app.NewGame(0, Leader());
  const auto hand = app.cards_;
  const auto leader = app.characters_[Character::ID_LEADER];
  leader->level_ = 33;
  leader->status_[1] = 70;
  app.characters_[5]->state_ = Character::STATE_FINDED;
  const ByteArray good = Record(AppData::RSSYS_SAVE1);
  struct Case {
    const char* what;
    int32_t block;
    ByteArray bytes;
  } cases[] = {{"candidates beyond the block", AppData::SAVEB_RECRUIT, ByteArray{1, 0, 0, 0, 0, 0, 0, 0, 0, 0x7F, 0, 0, 0}},
               {"a cut advertisement", AppData::SAVEB_RECRUIT, ByteArray{1, 0, 0, 0, 0}}};
  for (const Case& c : cases) {
    auto record = AppData::NewGameSave();
    record->Load(good);
    record->bins[c.block] = c.bytes;
    EXPECT_THROW(app.LoadGame(0, record->ToByteArray()), std::exception) << c.what;
    EXPECT_EQ(app.cards_, hand) << c.what;
    EXPECT_FALSE(app.recruitRun_) << c.what;
    // The running game's pilots are the same records in the same state.
    EXPECT_EQ(app.characters_[Character::ID_LEADER], leader) << c.what;
    EXPECT_EQ(leader->level_, 33) << c.what;
    EXPECT_EQ(leader->status_[1], 70) << c.what;
    EXPECT_EQ(leader->state_, Character::STATE_MEMBER) << c.what;
    EXPECT_EQ(app.characters_[5]->state_, Character::STATE_FINDED) << c.what;
    ASSERT_EQ(app.members_.size(), 1u) << c.what;
  }
}

TEST_F(NewGameTest, TheHandBlockReadsTheCardsItHoldsAndLogsAndDropsTheRest) {
  AppData& app = App();
  app.NewGame(0, Leader());
  const ByteArray good = Record(AppData::RSSYS_SAVE1);
  // count, then {type, value} per card, big-endian.
  const auto block = [](int32_t count, const std::vector<std::pair<int32_t, int32_t>>& cards) {
    std::vector<uint8_t> bytes;
    const auto put = [&bytes](int32_t v) {
      for (int32_t shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(v >> shift));
    };
    put(count);
    for (const auto& [type, value] : cards) {
      put(type);
      put(value);
    }
    ByteArray a(static_cast<int32_t>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), a.begin());
    return a;
  };
  using Pairs = std::vector<std::pair<int32_t, int32_t>>;
  const Pairs sixteen(16, {Card::TYPE_SKILL, 2});
  Pairs seventeen = sixteen;
  seventeen.push_back({Card::TYPE_HEAL, 1});
  const struct Case {
    const char* what;
    ByteArray bytes;
    Pairs hand;
    bool logged;
  } cases[] = {
      {"a whole hand", block(3, {{0, 3}, {1, 5}, {2, 1}}), {{0, 3}, {1, 5}, {2, 1}}, false},
      {"an empty hand", block(0, {}), {}, false},
      {"a count beyond the block: the records it holds", block(2, {{3, 4}}), {{3, 4}}, true},
      {"a cut record is left out", [&] {
         ByteArray a = block(2, {{1, 2}});
         ByteArray cut(a.Length() + 4);
         std::copy(a.begin(), a.end(), cut.begin());
         return cut;
       }(), {{1, 2}}, true},
      {"a negative count", block(-1, {{0, 1}}), {}, true},
      {"a huge count", block(0x7FFFFFFF, {{0, 1}}), {{0, 1}}, true},
      {"at most sixteen cards", block(17, seventeen), sixteen, true},
      {"unknown types and values dropped", block(6, {{4, 1}, {-1, 1}, {0, 0}, {0, 6}, {2, 5}, {3, 1}}),
       {{2, 5}, {3, 1}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app.sysSave_->strs[AppData::SYSSAVES_ERROR] = String(u"");
    auto record = AppData::NewGameSave();
    record->Load(good);
    record->bins[AppData::SAVEB_CARD] = c.bytes;
    ASSERT_NO_THROW(app.LoadGame(0, record->ToByteArray()));
    Pairs hand;
    for (const auto& card : app.cards_) hand.push_back({card->type_, card->value_});
    EXPECT_EQ(hand, c.hand);
    const std::string log = app.sysSave_->strs[AppData::SYSSAVES_ERROR].ToUtf8();
    EXPECT_EQ(log.find("cards: ") != std::string::npos, c.logged) << log;
  }
}

TEST_F(NewGameTest, AnEmptiedEquipmentSlotStaysEmptyThroughTheSave) {
  AppData& app = App();
  auto arms = std::make_shared<game::ItemData>();
  arms->id_ = 0;
  arms->value_ = 1;
  arms->category_ = Character::EQUIP_TO_CATEGORY[0];
  app.itemData_ = sys::Array<std::shared_ptr<game::ItemData>>{arms};
  app.itemIndexTable_ = sys::Array<game::IntArray>{game::IntArray{0}};
  app.items_ = {std::make_shared<game::Item>(arms)};
  sys::Array<sys::Array<std::shared_ptr<game::ItemData>>> byCategory(20);
  for (int32_t c = 0; c < byCategory.Length(); ++c) byCategory[c] = sys::Array<std::shared_ptr<game::ItemData>>(0);
  byCategory[Character::EQUIP_TO_CATEGORY[0]] = app.itemData_;
  app.itemDataTable_ = byCategory;
  app.NewGame(0, Leader());
  // A hireable pilot starts with the arms of its level; the player takes them off.
  const auto pilot = app.characters_[2];
  ASSERT_NE(pilot->equips_[Character::EQUIP_ARMS], nullptr);
  pilot->equips_[Character::EQUIP_ARMS] = nullptr;
  app.SaveGame(false, true);
  app.LoadGame(0, ByteArray());
  EXPECT_EQ(app.characters_[2]->equips_[Character::EQUIP_ARMS], nullptr);
  // One that keeps them has them back.
  EXPECT_NE(app.characters_[3]->equips_[Character::EQUIP_ARMS], nullptr);
}

TEST_F(NewGameTest, APupilBeyondTheTableStartsFromAPupilsStateWhenLoaded) {
  AppData& app = App();
  // Every job opens skill 0 to level 3 for a pilot that takes it.
  app.jobData_ = Table<game::JobData>(3);
  for (const auto& job : app.jobData_) {
    job->grade_ = 1;
    job->learnSkills_ = game::IntTable{game::IntArray{0, 3}};
  }
  app.skillData_ = Table<game::SkillData>(1);
  app.skillData_[0]->levels_ = game::IntArray{1, 5};
  app.skillData_[0]->acquirePoints_ = game::IntArray{1, 1};
  app.NewGame(0, Leader());
  auto pupil = std::make_shared<Character>(0);
  pupil->type_ = Character::TYPE_PUPIL;
  pupil->name_ = String(u"Kid");
  app.AddNewCharacter(pupil);
  pupil->ChangeState(Character::STATE_MEMBER);
  app.members_.push_back(pupil);
  app.pupilList_.push_back(pupil);
  ASSERT_EQ(pupil->skillLevelMax_[0], 0);
  app.SaveGame(false, true);
  app.LoadGame(0, ByteArray());
  const auto loaded = app.characters_[pupil->id_];
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->type_, Character::TYPE_PUPIL);
  EXPECT_EQ(loaded->name_, String(u"Kid"));
  // No hireable pilot's job or learning reaches the pupil's skills.
  EXPECT_EQ(loaded->skillLevelMax_[0], 0);
  EXPECT_EQ(loaded->skillLevel_[0], 0);
  ASSERT_EQ(app.pupilList_.size(), 1u);
  EXPECT_EQ(app.pupilList_[0], loaded);
}

// --- nothing of an old game, and the worker's screens ---------------------
TEST_F(NewGameTest, NewGameLeavesNothingOfTheOldGame) {
  AppData& app = App();
  auto quest = std::make_shared<game::Quest>();
  quest->state_ = game::Quest::STATE_ACCEPT;
  app.questList_ = {quest};
  app.popupMessages_.push_back(AppData::PopupMessage{});
  app.AddPopupScriptBuffer(-1, game::IntArray{30, 1}, 0, String(u"old"), -1, 0);
  app.delayEvents_ = {std::make_shared<game::DelayEvent>()};
  const auto oldPlane = std::make_shared<game::Airplane>();
  app.airplanes_ = {oldPlane};
  app.recordReports_[0][0][0] = 5;
  app.arenaLog_[AppData::ARENALOG_DEFENCE].push_back(std::make_shared<game::ArenaLog>(game::ArenaLog::Defence));

  app.NewGame(0, Leader());
  EXPECT_EQ(std::find(app.airplanes_.begin(), app.airplanes_.end(), oldPlane), app.airplanes_.end());
  EXPECT_EQ(app.recordReports_[0][0][0], 0);
  EXPECT_TRUE(app.arenaLog_[AppData::ARENALOG_DEFENCE].empty());
  EXPECT_TRUE(app.questList_.empty());
  EXPECT_EQ(app.GetQuest(quest->id_), nullptr);
  EXPECT_TRUE(app.popupMessages_.empty());
  EXPECT_TRUE(app.popupScriptBuffer_.empty());
  EXPECT_TRUE(app.delayEvents_.empty());
}

// The title's worker runs the new game and the load: a screen a script opens
// on the way reaches the stack only through the UI thread's queue.
class NewGameOnAWorker : public NewGameTest {
 protected:
  void SetUp() override {
    NewGameTest::SetUp();
    forms_.Push(base_);
  }
  // A screen-opening event found at once: its term holds from the start.
  void AddRatingEvent() {
    auto event = std::make_shared<game::EventData>();
    event->execsScript_ = game::EventData::ReadScript(String(u"36"));
    event->timing_ = AppData::TIMING_FRAME;
    App().eventData_ = sys::Array<std::shared_ptr<game::EventData>>{event};
  }
  // Runs work on a worker while this thread serves the UI queue. True when
  // the stack changed only while a queued task ran.
  bool RunOnWorker(const std::function<void()>& work) {
    std::atomic<bool> done{false};
    std::exception_ptr failure;
    std::thread worker([&] {
      try {
        work();
      } catch (...) {
        failure = std::current_exception();
      }
      done = true;
    });
    bool onlyThroughTheQueue = true;
    int32_t forms = forms_.GetFormsNum();
    testsupport::SpinUntil([&] { return done.load(); }, [&] {
      if (forms_.GetFormsNum() != forms) onlyThroughTheQueue = false;
      app_.ExecuteUIMethods();
      forms = forms_.GetFormsNum();
    });
    worker.join();
    if (forms_.GetFormsNum() != forms) onlyThroughTheQueue = false;
    if (failure) std::rethrow_exception(failure);
    return onlyThroughTheQueue;
  }
  bool RatingScreenOnTop() const {
    const auto sub = std::dynamic_pointer_cast<game::SubForm>(forms_.GetTopForm());
    return sub && sub->type_ == game::SubForm::TYPE_RATING_UP;
  }

  class BaseLike : public orvel::FormBase {
   public:
    BaseLike() : orvel::FormBase(AppData::FORMID_GAME) {}
    bool Init() override { return true; }
    bool Update() override { return true; }
    bool Finish() override { return true; }
  };
  orvel::FormManagerBase forms_;
  std::shared_ptr<BaseLike> base_ = std::make_shared<BaseLike>();
};

TEST_F(NewGameOnAWorker, AScreenOpenedByTheNewGameArrivesThroughTheUiQueue) {
  AddRatingEvent();
  const auto leader = Leader();
  EXPECT_TRUE(RunOnWorker([&] { App().NewGame(0, leader); }));
  EXPECT_TRUE(RatingScreenOnTop());
  EXPECT_EQ(App().eventNum_[0], 1);
  EXPECT_EQ(App().members_.size(), 1u);
}

TEST_F(NewGameOnAWorker, AScreenOpenedByTheLoadsRepairsArrivesThroughTheUiQueue) {
  AppData& app = App();
  // The completed laboratory quest whose success script the repairs run.
  auto laboratory = std::make_shared<game::QuestData>();
  laboratory->id_ = 110;
  laboratory->state_ = game::QuestData::STATE_COMPLETED;
  laboratory->successScript_ = game::EventData::ReadScript(String(u"36"));
  sys::Array<std::shared_ptr<game::QuestData>> quests(111);
  quests[110] = laboratory;
  app.questData_ = quests;
  sys::Array<std::shared_ptr<game::BaseData>> records(111);
  records[110] = laboratory;
  SaveFixture f;
  f.overrides = {{AppData::SAVEB_QUESTS, game::BaseData::WriteStateBlock(records)}};
  const ByteArray record = f.Write();
  EXPECT_TRUE(RunOnWorker([&] { app.LoadGame(0, record); }));
  EXPECT_TRUE(RatingScreenOnTop());
  EXPECT_EQ(laboratory->state_, game::QuestData::STATE_COMPLETED);
}
// --- end of nothing of an old game, and the worker's screens ---------------

}  // namespace
}  // namespace gametest
