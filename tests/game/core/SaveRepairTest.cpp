// The game save's research-bonus, pupil-login and play-point blocks, and the
// state a load derives and repairs: records found from the start, skills,
// the creatures older layouts met, information bits, the promotion
// campaign and quests whose prize or client an older rule set left unset.

#include <gtest/gtest.h>

#include <vector>

#include "framework/io/serial/StreamUtil.h"
#include "framework/io/store/RecordStore.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AirplaneData.h"
#include "game/data/AreaData.h"
#include "game/data/CampaignData.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/EventData.h"
#include "game/data/ItemData.h"
#include "game/data/MapEventData.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/data/QuestData.h"
#include "game/data/SkillData.h"
#include "game/data/TechnologyData.h"
#include "game/model/Quest.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/QuestKit.h"
#include "tests/support/game/SaveFixture.h"

namespace gametest {
namespace {

using game::AppData;
using game::BaseData;
using game::Character;
using orvel::ByteArray;
using orvel::String;

// Drives saves and loads of the one shared AppData and compares the state afterwards with
// hand-worked values. Two paths lead into a load: SaveGame followed by LoadGame with an empty
// array, which reads back the record just stored, and LoadGame with bytes from a SaveFixture,
// which fixes the layout version and can replace single blocks. Tests put their data tables into
// AppData before loading, because the load writes states into those very records. The fixtures
// build on each other: a base world, then worlds for creatures, a campaign and accepted quests.
template <class T>
std::vector<int32_t> Ints(const sys::Array<T>& a) {
  return a.IsNull() ? std::vector<int32_t>{} : std::vector<int32_t>(a.begin(), a.end());
}

// Copies the pointers into an array of the base type, which is what WriteStateBlock is given. The
// records themselves stay shared, and a null slot stays null, as with the 103 empty places before
// campaign 103.
template <class T>
sys::Array<std::shared_ptr<BaseData>> Records(const sys::Array<std::shared_ptr<T>>& table) {
  sys::Array<std::shared_ptr<BaseData>> records(table.Length());
  for (int32_t i = 0; i < table.Length(); ++i) records[i] = table[i];
  return records;
}

// Braces refuse a constant outside 0 to 255, so a mistyped byte does not compile. Ints inside a
// block are written high byte first: 0, 0, 0, 5 is read as 5.
ByteArray Block(std::initializer_list<uint8_t> bytes) {
  ByteArray b(static_cast<int32_t>(bytes.size()));
  std::copy(bytes.begin(), bytes.end(), b.begin());
  return b;
}

// A game world with a system save, a game save, five characters and three
// part categories.
class SaveRepairTest : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    AppData& app = App();
    app.InitSystemSaveData();
    app.save_ = AppData::NewGameSave();
    // Ids run from 0 to 4, one for each entry of charaStates in Fixture, so 5 is the first id
    // without a character.
    sys::Array<std::shared_ptr<Character>> list(5);
    for (int32_t i = 0; i < 5; ++i) {
      list[i] = std::make_shared<Character>(i);
      list[i]->name_ = String(u"P") + orvel::JString::ValueOf(i);
    }
    app.characters_ = list;
    PutAircraftModelZero(app);
    // Three categories make three the longest parts bonus list a load accepts; a block with four
    // is used below as a failing one.
    sys::Array<std::shared_ptr<game::PartsCategoryData>> categories(3);
    for (int32_t i = 0; i < 3; ++i) categories[i] = std::make_shared<game::PartsCategoryData>();
    app.partsCategoryData_ = categories;
  }
  // A record of the stored version with the fixture's pilots and blocks.
  static SaveFixture Fixture(int32_t version) {
    SaveFixture f;
    f.version = version;
    f.charaStates = {1, 2, 2, 1, 1};
    // The members are the two characters whose state in the list above is 2.
    f.members = {1, 2};
    return f;
  }
};

// --- blocks 27, 33 and 41 ----------------------------------------------------

TEST_F(SaveRepairTest, ResearchBonusesPupilLoginAndPlayPointsComeBack) {
  AppData& app = App();
  app.researchAirplaneBonus_ = game::IntArray{1, 2, 3, 4, 5, 6, 7};
  app.researchPartsBonus_ = game::IntArray{8, 9, 10};
  app.pupilLoginInfo_ = game::IntArray{2, 1, 300, 40, 5};
  app.pupilLoginItems_ = {{0x1000014, 3}, {0x100000A, 7}};
  // Several of these values need more than 32 bits, such as this one and the 1 shifted by 40
  // below, so a field stored as an int would come back changed.
  app.lastPlayPoint_ = 123456789012;
  app.lastPlayPointDetails_ = {{{1, 2}, {3, 4}, {5, 6}, {7, int64_t{1} << 40}}};
  app.playPointDecoId_ = 4;
  app.playPointDecoRank_ = 2;
  app.playPointClearArea_ = 6;
  app.playPointClearStage_ = 9;
  app.playPointHighScore_ = 987654321098;
  app.SaveGame(false, true);
  // Block 27: a count byte and the ints of each list.
  const ByteArray research = app.save_->bins[AppData::SAVEB_RESEARCH_BONUS];
  // Seven ints after the first count byte take offsets 1 to 28, which puts the second count at 29
  // and the end of the block at 42.
  ASSERT_EQ(research.Length(), 1 + 7 * 4 + 1 + 3 * 4);
  EXPECT_EQ(research[0], 7);
  EXPECT_EQ(research[29], 3);
  // Five ints without a count take 20 bytes, then an int count takes 4 and two pairs of ints 16,
  // which makes 40.
  EXPECT_EQ(app.save_->bins[AppData::SAVEB_PUPIL_LOGIN].Length(), 5 * 4 + 4 + 2 * 8);
  // The nine longs are the last play point and its four pairs of details. Four ints for decoration
  // and clear progress follow, and the high score is the final long: 72 + 16 + 8 = 96.
  EXPECT_EQ(app.save_->bins[AppData::SAVEB_PLAYPOINT].Length(), 9 * 8 + 4 * 4 + 8);

  // Everything saved is overwritten first; otherwise the live values would satisfy the checks even
  // if the load restored nothing.
  app.researchAirplaneBonus_ = game::IntArray(7);
  app.researchPartsBonus_ = game::IntArray(3);
  app.pupilLoginInfo_ = game::IntArray(5);
  app.pupilLoginItems_.clear();
  app.lastPlayPoint_ = 0;
  app.lastPlayPointDetails_ = {};
  app.playPointDecoId_ = app.playPointClearArea_ = -1;
  app.playPointDecoRank_ = app.playPointClearStage_ = 0;
  app.playPointHighScore_ = 0;
  app.LoadGame(0, ByteArray());
  EXPECT_EQ(Ints(app.researchAirplaneBonus_), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(Ints(app.researchPartsBonus_), (std::vector<int32_t>{8, 9, 10}));
  EXPECT_EQ(Ints(app.pupilLoginInfo_), (std::vector<int32_t>{2, 1, 300, 40, 5}));
  ASSERT_EQ(app.pupilLoginItems_.size(), 2u);
  EXPECT_EQ(app.pupilLoginItems_[1][0], 0x100000A);
  EXPECT_EQ(app.pupilLoginItems_[1][1], 7);
  EXPECT_EQ(app.lastPlayPoint_, 123456789012);
  EXPECT_EQ(app.lastPlayPointDetails_[3][1], int64_t{1} << 40);
  EXPECT_EQ(app.lastPlayPointDetails_[1][0], 3);
  EXPECT_EQ(app.playPointDecoId_, 4);
  EXPECT_EQ(app.playPointDecoRank_, 2);
  EXPECT_EQ(app.playPointClearArea_, 6);
  EXPECT_EQ(app.playPointClearStage_, 9);
  EXPECT_EQ(app.playPointHighScore_, 987654321098);
}

// Both lists have a fixed length, seven and three, and the stored count only says how many entries
// follow. In the first case the count 2 brings 5 and 6, the count 1 brings 9, and the remaining
// places become 0. A count above the fixed length, or one that runs past the end of the block,
// makes the load throw.
TEST_F(SaveRepairTest, ResearchCountsFillFromTheFrontAndTooManyFailTheLoad) {
  struct Case {
    const char* what;
    ByteArray block;
    bool loads;
    std::vector<int32_t> planes, parts;
  } cases[] = {
      {"short lists fill from the front", Block({2, 0, 0, 0, 5, 0, 0, 0, 6, 1, 0, 0, 0, 9}), true,
       {5, 6, 0, 0, 0, 0, 0}, {9, 0, 0}},
      // A count above 127 reads as negative: no entries.
      {"a count byte above 127", Block({0x80, 0x80}), true, {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0}},
      {"eight aircraft kinds", Block({8, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0,
                                      0, 0, 1, 0, 0, 0, 1, 0}),
       false, {}, {}},
      {"more parts than categories", Block({0, 4, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}), false, {}, {}},
      {"a list shorter than its count", Block({1, 0, 0}), false, {}, {}},
  };
  for (const Case& c : cases) {
    AppData& app = App();
    // The nines serve both outcomes: a load that succeeds has to replace them, with zeros past the
    // stored count, and a load that fails has to leave them. The parts list is not reset, so the
    // second case starts with the 9 of the first and must turn it into 0.
    app.researchAirplaneBonus_ = game::IntArray{9, 9, 9, 9, 9, 9, 9};
    SaveFixture f = Fixture(16);
    f.overrides = {{AppData::SAVEB_RESEARCH_BONUS, c.block}};
    if (!c.loads) {
      EXPECT_THROW(app.LoadGame(0, f.Write()), std::exception) << c.what;
      EXPECT_EQ(app.researchAirplaneBonus_[0], 9) << c.what << ": the game keeps its state";
      continue;
    }
    app.LoadGame(0, f.Write());
    EXPECT_EQ(Ints(app.researchAirplaneBonus_), c.planes) << c.what;
    EXPECT_EQ(Ints(app.researchPartsBonus_), c.parts) << c.what;
  }
}

// The count is a signed byte, so 127 is the largest list that can be stored and 128 is the first
// that cannot. The save has to throw before it writes; a record already replaced would hold a
// block the load misreads.
TEST_F(SaveRepairTest, ResearchBonusesBeyondTheCountByteFailTheSaveAndTouchNoRecord) {
  AppData& app = App();
  // A successful save comes first so that there is a record to compare with after the failed one.
  app.SaveGame(false, true);
  const ByteArray before = orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1);
  app.researchPartsBonus_ = game::IntArray(128);
  EXPECT_THROW(app.SaveGame(false, true), sys::InvalidOperationException);
  const ByteArray after = orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1);
  EXPECT_EQ(std::vector<uint8_t>(after.begin(), after.end()), std::vector<uint8_t>(before.begin(), before.end()));
}

TEST_F(SaveRepairTest, APupilLoginCountBeyondItsBytesFailsTheLoad) {
  AppData& app = App();
  SaveFixture f = Fixture(16);
  // The five ints 1 to 5 are complete, and the count after them is 2147483647 with no bytes behind
  // it.
  f.overrides = {{AppData::SAVEB_PUPIL_LOGIN, Block({0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 5,
                                                      0x7F, 0xFF, 0xFF, 0xFF})}};
  EXPECT_THROW(app.LoadGame(0, f.Write()), std::exception);
}

// --- phase 3: derived state --------------------------------------------------

TEST_F(SaveRepairTest, RecordsFoundFromTheStartAreFoundByEveryLoad) {
  AppData& app = App();
  auto plane = std::make_shared<game::AirplaneData>();
  plane->id_ = 1;
  plane->flag_ = BaseData::FLAG_INIT_FIND;
  // Its find script names no character: the failure is dropped and the
  // record is found all the same.
  plane->findsScript_ = game::EventData::ReadScript(String(u"11,99"));
  // A record's id is its index in the table, so the new aircraft with id 1 goes second. Record 0
  // stays as the one that must not become found.
  app.airplaneData_ = sys::Array<std::shared_ptr<game::AirplaneData>>{app.airplaneData_[0], plane};
  sys::Array<std::shared_ptr<game::PartsData>> parts(2);
  for (int32_t i = 0; i < 2; ++i) {
    parts[i] = std::make_shared<game::PartsData>();
    parts[i]->id_ = i;
  }
  parts[1]->flag_ = BaseData::FLAG_INIT_FIND;
  app.partsData_ = parts;
  auto item = std::make_shared<game::ItemData>();
  item->id_ = 0;
  item->flag_ = BaseData::FLAG_INIT_FIND;
  item->platforms_[0] = 1;  // offered on this platform
  app.itemData_ = sys::Array<std::shared_ptr<game::ItemData>>{item};
  // One current and one old layout are loaded, since this step must not depend on the version.
  for (const int32_t version : {16, 6}) {
    app.LoadGame(0, Fixture(version).Write());
    EXPECT_EQ(plane->state_, BaseData::STATE_FINDED) << version;
    EXPECT_EQ(parts[1]->state_, BaseData::STATE_FINDED) << version;
    EXPECT_EQ(parts[0]->state_, BaseData::STATE_UNFINDED) << version;
    EXPECT_EQ(item->state_, BaseData::STATE_FINDED) << version;
    EXPECT_EQ(app.airplaneData_[0]->state_, BaseData::STATE_UNFINDED) << version;
  }
}

TEST_F(SaveRepairTest, OnlyActiveSkillsStayEquipped) {
  AppData& app = App();
  // Skill 1 is left without a type on purpose; only 0 and 2 are made active below.
  sys::Array<std::shared_ptr<game::SkillData>> skills(3);
  for (int32_t i = 0; i < 3; ++i) {
    skills[i] = std::make_shared<game::SkillData>();
    skills[i]->id_ = i;
  }
  skills[0]->type_ = game::SkillData::TYPE_ACTIVE;
  skills[2]->type_ = game::SkillData::TYPE_ACTIVE;
  app.skillData_ = skills;
  app.characters_[1]->state_ = Character::STATE_MEMBER;
  app.members_ = {app.characters_[1]};
  // Skill 1 is passive; skill 7 has no record.
  app.characters_[1]->equipSkill_ = game::ShortArray{0, 1, 7, 2};
  app.SaveGame(false, true);
  app.LoadGame(0, ByteArray());
  // Slots that lose their skill become -1 where they are. Nothing moves up, so skill 2 is still in
  // the last slot. The id 7 lies beyond the table of three and has to be caught before it is used
  // as an index.
  EXPECT_EQ(Ints(app.characters_[1]->equipSkill_), (std::vector<int32_t>{0, -1, -1, 2}));
}

// Map event 0 (found, enemies led by creature 1), quest record 0 (completed,
// boss group led by creature 2), creature 3 photographed and creature 4
// never met.
class MetCreatures : public SaveRepairTest {
 protected:
  void SetUp() override {
    SaveRepairTest::SetUp();
    AppData& app = App();
    creatures_ = sys::Array<std::shared_ptr<game::CreatureData>>(5);
    for (int32_t i = 0; i < 5; ++i) {
      creatures_[i] = std::make_shared<game::CreatureData>();
      creatures_[i]->id_ = i;
    }
    app.creatureData_ = creatures_;
    auto event = std::make_shared<game::MapEventData>();
    // Creature 1 comes first in the group and creature 4 second, which separates marking the
    // leader from marking the whole group.
    event->enemy_ = game::IntTable{game::IntArray{1, 4}};
    app.mapEventData_ = sys::Array<std::shared_ptr<game::MapEventData>>{event};
    auto quest = std::make_shared<game::QuestData>();
    quest->boss_ = game::IntTable{game::IntArray{2}};
    app.questData_ = sys::Array<std::shared_ptr<game::QuestData>>{quest};
  }
  // The stored states: the event found, the quest completed, creature 3
  // with a photo.
  SaveFixture Stored(int32_t version) {
    AppData& app = App();
    // The load writes into these same objects, so a creature found in one case would be stored as
    // found in the next. They are reset before the blocks are written.
    for (const auto& creature : creatures_) {
      creature->state_ = BaseData::STATE_UNFINDED;
      creature->photoBestRank_ = -1;
    }
    app.mapEventData_[0]->state_ = BaseData::STATE_FINDED;
    app.questData_[0]->state_ = game::QuestData::STATE_COMPLETED;
    creatures_[3]->photoBestRank_ = 2;
    SaveFixture f = Fixture(version);
    // The blocks are taken from the live records, so the states above have to be set before this
    // point.
    f.overrides = {{AppData::SAVEB_MAP_EVENTS, BaseData::WriteStateBlock(Records(app.mapEventData_))},
                   {AppData::SAVEB_QUESTS, BaseData::WriteStateBlock(Records(app.questData_))},
                   {AppData::SAVEB_CREATURES, BaseData::WriteStateBlock(Records(creatures_))}};
    return f;
  }
  sys::Array<std::shared_ptr<game::CreatureData>> creatures_;
};

// The versions stand on both sides of the limit: 11 leaves creatures 1 and 2 unfound and 10 finds
// them. Creature 3 is found in every case because its photo rank is 2 and not -1, and creature 0
// has nothing that speaks for it.
TEST_F(MetCreatures, LayoutsOfVersionTenOrLessMarkTheCreaturesMet) {
  struct Case {
    int32_t version;
    bool met;
  } cases[] = {{16, false}, {11, false}, {10, true}, {6, true}};
  for (const Case& c : cases) {
    AppData& app = App();
    app.LoadGame(0, Stored(c.version).Write());
    const auto state = [&](int32_t i) { return creatures_[i]->state_; };
    const int32_t expected = c.met ? BaseData::STATE_FINDED : BaseData::STATE_UNFINDED;
    EXPECT_EQ(state(1), expected) << c.version << ": leader of a found map event's enemies";
    EXPECT_EQ(state(2), expected) << c.version << ": leader of a completed quest's bosses";
    EXPECT_EQ(state(4), BaseData::STATE_UNFINDED) << c.version << ": only a group's first creature";
    // A photographed creature is found by every layout's repairs.
    EXPECT_EQ(state(3), BaseData::STATE_FINDED) << c.version;
    EXPECT_EQ(state(0), BaseData::STATE_UNFINDED) << c.version;
  }
}

// Two low bits are set independently. The value 1 comes with version 6 whether or not the
// challenge area is found, and the value 2 comes with version 8 or less once it is found. Version
// 6 with a found area therefore gives 1 + 2 = 3, while version 9 gives 0.
TEST_F(SaveRepairTest, InformationBitsOfOlderLayouts) {
  struct Case {
    int32_t version;
    bool challengeFound;
    int32_t bits;
  } cases[] = {{16, true, 0}, {9, true, 0}, {8, false, 0}, {8, true, 2}, {7, true, 2}, {6, false, 1}, {6, true, 3}};
  for (const Case& c : cases) {
    AppData& app = App();
    app.challengeArea_ = std::make_shared<game::AreaData>();
    // The challenge area's record keeps its state through the load.
    app.areaData_ = sys::Array<std::shared_ptr<game::AreaData>>{app.challengeArea_};
    app.challengeArea_->state_ = c.challengeFound ? BaseData::STATE_FINDED : BaseData::STATE_UNFINDED;
    SaveFixture f = Fixture(c.version);
    // The table and challengeArea_ share one record, so the state that the load reads into the
    // table is also the one seen through the pointer.
    f.overrides = {{AppData::SAVEB_AREAS, BaseData::WriteStateBlock(Records(app.areaData_))}};
    app.LoadGame(0, f.Write());
    // The mask keeps only the two bits under test, and both words must carry the same ones.
    EXPECT_EQ(app.save_->ints[AppData::SAVEI_INFORMATION_NEW] & 3, c.bits) << c.version << " " << c.challengeFound;
    EXPECT_EQ(app.save_->ints[AppData::SAVEI_INFORMATION] & 3, c.bits) << c.version << " " << c.challengeFound;
  }
}

// --- phase 4: repairs --------------------------------------------------------

// Campaign 103 with its counts, and two promoted games of which one is
// product 25.
class PromotionRepair : public SaveRepairTest {
 protected:
  void SetUp() override {
    SaveRepairTest::SetUp();
    AppData& app = App();
    // The campaign is looked up by its id as an index, so the table needs 104 places; the others
    // stay null.
    campaigns_ = sys::Array<std::shared_ptr<game::CampaignData>>(104);
    campaign_ = std::make_shared<game::CampaignData>();
    campaign_->id_ = 103;
    campaign_->platforms_ = game::IntArray{1, 1, 1};  // offered on every platform
    campaigns_[103] = campaign_;
    app.campaignData_ = campaigns_;
    games_ = sys::Array<std::shared_ptr<game::GameData>>(2);
    for (int32_t i = 0; i < 2; ++i) games_[i] = std::make_shared<game::GameData>();
    games_[0]->pid_ = 25;
    games_[1]->pid_ = 26;
    app.gameData_ = games_;
  }
  // In each pair of counts the first number is successes and the second failures. The live
  // campaign is overwritten before it is written out, so no case inherits counts that an earlier
  // load changed.
  ByteArray Stored(int32_t version, int32_t state, int32_t succeeded, int32_t failed) {
    campaign_->state_ = state;
    campaign_->totalCount_ = {succeeded, failed};
    campaign_->dayCount_ = {0, failed};
    campaign_->periodCount_ = {0, failed};
    SaveFixture f = Fixture(version);
    f.overrides = {{AppData::SAVEB_CAMPAIGNS, BaseData::WriteStateBlock(Records(campaigns_))}};
    return f.Write();
  }
  sys::Array<std::shared_ptr<game::CampaignData>> campaigns_;
  std::shared_ptr<game::CampaignData> campaign_;
  sys::Array<std::shared_ptr<game::GameData>> games_;
};

// Two corrections apply up to version 13 and follow different conditions. Failures are cleared
// when the campaign is found, and compensation is set to 1 when there is a success. So version 13
// found with 1 and 2 ends with no failures and compensation 1, the same counts on an unfound
// campaign keep their 2 failures but still give 1, and failures alone are cleared without
// compensation. Completing the game depends only on a success, at any version.
TEST_F(PromotionRepair, ASucceededPromotionCompletesItsGameAndOldLayoutsAreCorrected) {
  struct Case {
    const char* what;
    int32_t version, state, succeeded, failed;
    bool completed;
    int32_t failedAfter, compensation;
  } cases[] = {
      {"no success", 16, BaseData::STATE_FINDED, 0, 2, false, 2, 0},
      {"a success", 16, BaseData::STATE_FINDED, 1, 2, true, 2, 0},
      {"version 14 is not corrected", 14, BaseData::STATE_FINDED, 1, 2, true, 2, 0},
      {"version 13, found", 13, BaseData::STATE_FINDED, 1, 2, true, 0, 1},
      {"version 13, failures only", 13, BaseData::STATE_FINDED, 0, 2, false, 0, 0},
      {"version 13, not found", 13, BaseData::STATE_UNFINDED, 1, 2, true, 2, 1},
      {"version 10", 10, BaseData::STATE_FINDED, 0, 3, false, 0, 0},
  };
  for (const Case& c : cases) {
    AppData& app = App();
    app.LoadGame(0, Stored(c.version, c.state, c.succeeded, c.failed));
    // The games are not reset between cases. The case with failures only follows one that
    // completed the game, so the load must also bring the state back to unfound.
    EXPECT_EQ(games_[0]->state_, c.completed ? game::GameData::STATE_COMPLETED : BaseData::STATE_UNFINDED) << c.what;
    // The second game has product id 26 and shows that only the matching product is completed.
    EXPECT_EQ(games_[1]->state_, BaseData::STATE_UNFINDED) << c.what;
    EXPECT_EQ(campaign_->totalCount_[1], c.failedAfter) << c.what;
    EXPECT_EQ(campaign_->dayCount_[1], c.failedAfter) << c.what;
    EXPECT_EQ(campaign_->periodCount_[1], c.failedAfter) << c.what;
    EXPECT_EQ(campaign_->totalCount_[0], c.succeeded) << c.what;
    EXPECT_EQ(app.save_->ints[AppData::SAVEI_PR_VARDO_COMPENSATION], c.compensation) << c.what;
  }
}

TEST_F(SaveRepairTest, NegativeExperienceAndAVanishedPupilAreRepaired) {
  AppData& app = App();
  app.characters_[1]->state_ = Character::STATE_MEMBER;
  app.characters_[1]->exp_ = -40;
  app.characters_[2]->exp_ = 70;
  app.members_ = {app.characters_[1]};
  // The characters end at id 4, so this pupil does not exist. The load replaces the id with -1 and
  // leaves no pupil logged in.
  app.save_->ints[AppData::SAVEI_CURRENT_PUPIL] = 5;
  app.SaveGame(false, true);
  app.LoadGame(0, ByteArray());
  EXPECT_EQ(app.characters_[1]->exp_, 0);
  EXPECT_EQ(app.characters_[2]->exp_, 70);
  EXPECT_EQ(app.save_->ints[AppData::SAVEI_CURRENT_PUPIL], -1);
  EXPECT_FALSE(app.isLoginPupil_);
}

// Accepted quests of the quest list, saved and loaded again.
class QuestRepair : public QuestWorld {
 protected:
  void SetUp() override {
    QuestWorld::SetUp();
    // A game save also writes to the system save, so one must exist before SaveAndLoad runs.
    App().InitSystemSaveData();
    // A random quest's template: the quest keeps its own level and prizes.
    record_ = AddQuest(QuestRow().Set(0, "6").Set(7, "1"));
  }
  // The quest is in the quest list when this returns, so callers may drop the pointer. Level,
  // prize and client are set last, so that they replace whatever making and accepting the quest
  // put there.
  std::shared_ptr<game::Quest> Accepted(int32_t level, game::IntArray prize, int32_t client) {
    const auto quest = App().MakeQuest(record_.get(), false);
    quest->ChangeState(game::Quest::STATE_ACCEPT);
    quest->level_ = level;
    quest->prizeItems_ = prize;
    quest->client_ = client;
    return quest;
  }
  // The list is rebuilt from the stored record, so results are read from questList_ and not
  // through a pointer obtained before the call.
  void SaveAndLoad() {
    App().SaveGame(false, true);
    App().LoadGame(0, ByteArray());
  }
  std::shared_ptr<game::QuestData> record_;
};

// The ratio starts as r = 100 + d, where d is ten times the level minus the rank. Level 7 against
// rank 4 gives d = 30 and 130 percent. Below 50 and above 200 only half of the excess counts,
// which turns 20 into 35 and 360 into 280. The draw happens only for a money prize whose count is
// zero or negative; a count of 500, item 12, or an entry without a count is left alone.
TEST_F(QuestRepair, AMoneyPrizeNeverDrawnIsDrawnByTheLevelAgainstTheRank) {
  AppData& app = App();
  app.save_->ints[AppData::SAVEI_RANK] = 4;
  // Zero in the last field marks the prize as money; with 12 there, the same kind of element is an
  // ordinary item and is not drawn again.
  const int32_t money = AppData::PackElementsInfo({AppData::ELEMENT_ITEM, -1, -1, 0});
  struct Case {
    int32_t level;
    game::IntArray prize;
    int32_t ratio;  // -1: the prize stays as it is
  } cases[] = {
      {7, game::IntArray{money, 0}, 130},  // d = 30
      {4, game::IntArray{money, -5}, 100},
      {-4, game::IntArray{money, 0}, 35},   // r = 20, below 50: (-80 + 50) / 2 + 50
      {30, game::IntArray{money, 0}, 280},  // r = 360, above 200: (360 - 200) / 2 + 200
      {7, game::IntArray{money, 500}, -1},
      {7, game::IntArray{AppData::PackElementsInfo({AppData::ELEMENT_ITEM, -1, -1, 12}), 0}, -1},
      {7, game::IntArray{money}, -1},
  };
  for (const Case& c : cases) {
    // The draw the repair takes: the first after what a load itself draws
    // (a load of the same game with a prize that is kept).
    app.questList_.clear();
    // This first quest already has a count of 500, so loading it takes no money draw and leaves
    // the generator just where the repair of the second run will find it.
    Accepted(c.level, game::IntArray{money, 500}, 2);
    game::Util::Randomize(77);
    SaveAndLoad();
    const int64_t m = app.RandomChoiceMoney();
    app.questList_.clear();
    const auto quest = Accepted(c.level, c.prize.Clone(), 2);
    const std::vector<int32_t> before = Ints(c.prize);
    // The same seed as in the measuring run has to be set right before the same calls. An
    // additional random draw in between would make the repair take a different amount than m.
    game::Util::Randomize(77);
    SaveAndLoad();
    ASSERT_EQ(app.questList_.size(), 1u);
    const auto loaded = app.questList_[0]->prizeItems_;
    if (c.ratio < 0) {
      EXPECT_EQ(Ints(loaded), before) << c.level;
      continue;
    }
    // Multiplication comes first, and the divisions then round down to a multiple of 50. With m =
    // 1234 and 130 percent that is 160420, then 1604, then 1600.
    EXPECT_EQ(loaded[1], static_cast<int32_t>(m * c.ratio / 100 / 50 * 50)) << c.level;
    EXPECT_EQ(loaded[1] % 50, 0) << c.level;
  }
}

TEST_F(QuestRepair, TheMoneyPrizeRatioIsAtLeastTwentyAndTheCountIsCapped) {
  AppData& app = App();
  app.save_->ints[AppData::SAVEI_RANK] = 40;
  // Seeding twice with one value makes the amount drawn here the same one that DrawQuestMoneyPrize
  // draws for itself.
  game::Util::Randomize(5);
  const int64_t m = app.RandomChoiceMoney();
  game::Util::Randomize(5);
  // d = -400: (-400 + 50) / 2 + 50 = -125, raised to 20.
  EXPECT_EQ(app.DrawQuestMoneyPrize(0), static_cast<int32_t>(m * 20 / 100 / 50 * 50));
  // A level far above the rank gives a huge count, held within 2^30 - 1
  // and rounded down to a multiple of 50.
  app.save_->ints[AppData::SAVEI_RANK] = 0;
  // Ten points a level makes 20000000000, which does not fit in 32 bits, so the width of the
  // arithmetic is tested too. The cap 1073741823 loses 23 in the rounding.
  EXPECT_EQ(app.DrawQuestMoneyPrize(2000000000), 1073741800);
}

TEST_F(QuestRepair, AClientWithoutANameIsDrawnFromGroupZero) {
  AppData& app = App();
  // Character 0 has no name; character 2 ("Ann") is the only one of group 0.
  app.characters_[2]->groupBits_ = 1;
  // The value 2 is the bit of group 1, so Bob can never be drawn, and the draw from group 0 has a
  // single possible result whatever the random state.
  app.characters_[1]->groupBits_ = 2;
  app.characters_[1]->name_ = String(u"Bob");
  Accepted(1, game::IntArray(0), 0);
  Accepted(1, game::IntArray(0), 1);
  Accepted(1, game::IntArray(0), 9);
  SaveAndLoad();
  ASSERT_EQ(app.questList_.size(), 3u);
  EXPECT_EQ(app.questList_[0]->client_, 2);
  EXPECT_EQ(app.questList_[1]->client_, 1) << "a named client stays";
  EXPECT_EQ(app.questList_[2]->client_, 9) << "an id beyond the characters is left alone";
}

TEST_F(QuestRepair, TechnologyItemsThePlayerCanNoLongerWinComeAsGifts) {
  AppData& app = App();
  constexpr int32_t kChip = 20;
  const int32_t chip = AppData::PackElementsInfo({AppData::ELEMENT_ITEM, -1, -1, kChip});
  auto record = AddItemRecord(kChip, game::ItemData::CATEGORY_TECHNOLOGY, 0);
  record->name_ = String(u"Chip");
  record->platforms_[0] = 1;
  // Needed: 6 and 4 for the two level-ups not reached; the reached one and
  // another item's row do not count.
  auto tech = std::make_shared<game::TechnologyData>();
  tech->levelups_ = game::IntTable{game::IntArray{kChip, 50}, game::IntArray{kChip, 6}, game::IntArray{kChip, 4},
                                   game::IntArray{kItem, 9}};
  app.technologyData_ = sys::Array<std::shared_ptr<game::TechnologyData>>{tech};
  // Still to win: 3 from an open quest record; a completed one counts not.
  AddQuest(QuestRow().Set(0, "7").Set(22, std::to_string(chip) + ",3"));
  auto done = AddQuest(QuestRow().Set(0, "8").Set(22, std::to_string(chip) + ",5"));
  // What is missing is the need less what can still be won, the stock and the gifts waiting: 10 -
  // 3 - 4 = 3 in the first case, and 1 when 2 already wait. With 7 in stock it is 0 and with 9 it
  // is negative, and neither adds a gift.
  struct Case {
    const char* what;
    int32_t stock, pending;
    int32_t gift;  // 0: none
  } cases[] = {{"4 in stock", 4, 0, 3}, {"2 waiting as a gift", 4, 2, 1}, {"enough", 7, 0, 0}, {"more", 9, 0, 0}};
  for (const Case& c : cases) {
    tech->level_ = 1;
    done->state_ = game::QuestData::STATE_COMPLETED;
    app.GetItem(kChip, 0)->stock_ = c.stock;
    app.popupScriptBuffer_.clear();
    // The message "g" marks the gift that was already waiting, so that the filter below does not
    // take it for a new one.
    if (c.pending > 0) app.AddPopupScriptBuffer(-1, game::IntArray{27, chip, c.pending}, 0, String(u"g"), -1, 1);
    SaveAndLoad();
    // The need is counted from this level, so the expected gifts hold only if the load left it at
    // 1.
    ASSERT_EQ(tech->level_, 1) << c.what;
    std::vector<game::IntArray> gifts;
    for (const auto& entry : app.popupScriptBuffer_) {
      if (entry.script[0] == 27 && entry.popMsg != String(u"g")) gifts.push_back(entry.script);
    }
    if (c.gift == 0) {
      EXPECT_TRUE(gifts.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(gifts.size(), 1u) << c.what;
    // The new script names the item by its plain id, whereas the waiting one above carries the
    // packed value.
    EXPECT_EQ(Ints(gifts[0]), (std::vector<int32_t>{27, kChip, c.gift})) << c.what;
    // The repair appends, so its entry is behind any gift that was already in the buffer.
    const auto& entry = app.popupScriptBuffer_.back();
    EXPECT_EQ(entry.popMsg, String(u"『<co=60,100,200>Chip</co> ") + orvel::JString::ValueOf(c.gift) + u"個』を取得")
        << c.what;
    EXPECT_EQ(entry.popId, 0) << c.what;
    EXPECT_EQ(entry.info[0], -1) << c.what;
    EXPECT_EQ(entry.info[1], 1) << c.what;
  }
}

}  // namespace
}  // namespace gametest
