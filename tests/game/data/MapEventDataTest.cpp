// Map-event records: the row, captions, the battle test, the per-record
// state and the whole-record form of generated challenge events.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/io/serial/StreamUtil.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/data/MapEventData.h"
#include "tests/support/game/DataKit.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::MapEventData;
using orvel::StreamUtil;

// SaveChallenge writes the event itself, not just its progress, because a generated event has no
// row to be rebuilt from.
sys::ByteArray Challenge(const MapEventData& e) {
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  e.SaveChallenge(os);
  return os->ToByteArray();
}

orvel::InputStreamPtr In(const sys::ByteArray& bytes) { return std::make_shared<orvel::ByteArrayInputStream>(bytes); }

// Packs kind, -1, 0 and id into one int, the form in which item_ holds a prize. The id is the last
// of the four fields.
int32_t Item(int32_t id) { return AppData::PackElementsInfo({AppData::ELEMENT_ITEM, -1, 0, id}); }

TEST(MapEventRecord, RowCellsLandInTheirFields) {
  // Script and enemy cells are tables with & between rows, so "3,1&4,2" puts 2 at enemy_[1][1].
  // The flags in cell 24 are bits: 17 is 16 + 1, which sets both flags tested below.
  const MapEventData e(MapEventRow()
                           .Set(5, "4")
                           .Set(6, "2")
                           .Set(13, "3,1&4,2")
                           .Set(15, "65556")
                           .Set(17, "8,1&6,2")
                           .Set(23, "9")
                           .Set(24, "17")
                           .Line());
  EXPECT_EQ(e.id_, 7);
  EXPECT_EQ(e.type_, MapEventData::TYPE_CHECKPOINT);
  EXPECT_EQ(e.bell_, 2);
  EXPECT_EQ(e.caption_, orvel::String(u"Ambush"));
  EXPECT_EQ(e.enemy_[1][1], 2);
  EXPECT_EQ(e.item_, 65556);
  EXPECT_EQ(e.execsScript_[1][0], 6);
  EXPECT_EQ(e.loseScript_[0][0], 9);
  EXPECT_TRUE(e.Check(MapEventData::FLAG_CHALLENGE));
  EXPECT_TRUE(e.Check(MapEventData::FLAG_FORCE_FIND));
  EXPECT_THROW(MapEventData(MapEventRow().Drop(1).Line()), orvel::IllegalFileException);
}

// Absent values take different forms here: type and item are -1, the enemy table has length 0, and
// the caption and script are null. Enemies can be counted at once, but a script needs an IsNull
// test first.
TEST(MapEventRecord, TheEmptyRecordHoldsNoEvent) {
  const MapEventData e;
  EXPECT_EQ(e.type_, -1);
  EXPECT_EQ(e.item_, -1);
  EXPECT_EQ(e.bell_, 0);
  EXPECT_TRUE(e.caption_.IsNull());
  EXPECT_EQ(e.enemy_.Length(), 0);
  EXPECT_TRUE(e.execsScript_.IsNull());
  EXPECT_FALSE(e.chalEmpty_);
}

TEST(MapEventRecord, BattlesAreBattlesAndCheckpointsWithEnemies) {
  struct Case {
    int type;
    std::string enemies;
    bool battle;
  };
  // Type 2 is a battle even with no enemies listed, while a checkpoint, type 4, becomes one
  // through its enemies. Enemies do not turn other types into battles, as type 0 with "3,1" shows.
  for (const Case& c : std::vector<Case>{{2, "", true},
                                         {4, "", false},
                                         {4, "3,1", true},
                                         {0, "3,1", false},
                                         {1, "", false}}) {
    const MapEventData e(MapEventRow().Set(5, std::to_string(c.type)).Set(13, c.enemies).Line());
    EXPECT_EQ(e.IsBattle(), c.battle) << c.type << " " << c.enemies;
  }
}

class MapEventWorld : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    App().save_ = AppData::NewGameSave();
  }
};

TEST_F(MapEventWorld, CaptionsNameTheChallengingCharacter) {
  // The expected captions are Japanese, so the language is fixed here and not left to the
  // machine's setting.
  orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
  AppData& app = App();
  // Cell 7 of the row below names character 3, so the array needs four slots and that one filled
  // before GetCaption runs.
  app.characters_ = sys::Array<std::shared_ptr<game::Character>>(4);
  app.characters_[3] = std::make_shared<game::Character>(3);
  app.characters_[3]->name_ = orvel::String(u"Aki");
  const MapEventData chara(MapEventRow().Set(5, "0").Set(7, "3").Line());
  EXPECT_EQ(chara.GetCaption(), orvel::String(u"Akiからの挑戦"));
  // The static form knows the type but no record, so it returns the template with <0> still in it.
  // The member form above fills in the name.
  EXPECT_EQ(MapEventData::GetCaption(MapEventData::TYPE_CHARA), orvel::String(u"<0>からの挑戦"));
  const MapEventData chest(MapEventRow().Set(5, "1").Line());
  EXPECT_EQ(chest.GetCaption(), orvel::String(u"宝箱のロック解除に挑戦"));
}

TEST_F(MapEventWorld, FoundEventsAreNewAndTheirStateRoundTrips) {
  MapEventData e(MapEventRow().Line());
  e.NewGame();
  e.ChangeState(MapEventData::STATE_FINDED);
  EXPECT_TRUE(e.new_);
  e.new_ = false;
  // Finding an event raises the new mark, but finishing it does not, so a mark already seen stays
  // cleared.
  e.ChangeState(MapEventData::STATE_FINISH);
  EXPECT_FALSE(e.new_);
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  // The mark is set again by hand so that the loaded value differs from a fresh record's and must
  // have come from the bytes.
  e.new_ = true;
  e.Serialize(os);
  EXPECT_EQ(os->ToByteArray().Length(), 2);
  MapEventData back(MapEventRow().Line());
  back.Deserialize(In(os->ToByteArray()));
  EXPECT_EQ(back.state_, MapEventData::STATE_FINISH);
  EXPECT_TRUE(back.new_);
}

TEST_F(MapEventWorld, AnEmptyChallengeSlotWritesOnlyItsHead) {
  MapEventData e;
  e.id_ = 130;
  e.flag_ = MapEventData::FLAG_CHALLENGE;
  e.chalEmpty_ = true;
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  // The ordinary state record is empty for this slot, so its contents travel through SaveChallenge
  // and LoadChallenge alone.
  e.Serialize(os);
  EXPECT_EQ(os->ToByteArray().Length(), 0);
  const sys::ByteArray bytes = Challenge(e);
  // Id, flags and the empty mark. The loader must stop after the mark when it is set, since
  // nothing follows.
  EXPECT_EQ(bytes.Length(), 4 + 4 + 1);
  MapEventData back;
  back.LoadChallenge(In(bytes));
  EXPECT_EQ(back.id_, 130);
  EXPECT_TRUE(back.chalEmpty_);
  EXPECT_TRUE(back.Check(MapEventData::FLAG_CHALLENGE));
}

// Makes an event with enemy rows of unequal length, a win script and no execs script, so a round
// trip covers uneven tables as well as a null one.
MapEventData Generated(int type, int32_t item, int32_t itemNum) {
  MapEventData e;
  e.id_ = 120;
  e.flag_ = MapEventData::FLAG_CHALLENGE;
  e.type_ = type;
  e.chara_ = 3;
  e.dice_ = 40;
  e.caption_ = orvel::String(u"門番");
  e.enemiesNum_ = 2;
  e.enemy_ = game::IntTable{game::IntArray{5, 1}, game::IntArray{6}};
  e.item_ = item;
  e.itemNum_ = itemNum;
  e.winScript_ = game::IntTable{game::IntArray{8, 1, 2}};
  return e;
}

TEST_F(MapEventWorld, AGeneratedEventRoundTripsWhole) {
  const MapEventData e = Generated(MapEventData::TYPE_BATTLE, Item(20), 3);
  MapEventData back;
  back.LoadChallenge(In(Challenge(e)));
  EXPECT_EQ(back.id_, 120);
  EXPECT_EQ(back.type_, MapEventData::TYPE_BATTLE);
  EXPECT_EQ(back.dice_, 40);
  EXPECT_EQ(back.caption_, orvel::String(u"門番"));
  ASSERT_EQ(back.enemy_.Length(), 2);
  EXPECT_EQ(back.enemy_[1][0], 6);
  // A battle keeps its medal prize.
  EXPECT_EQ(back.item_, Item(20));
  EXPECT_EQ(back.itemNum_, 3);
  // A null script comes back null, not as an empty table, so the IsNull tests elsewhere give the
  // same answer after a load.
  EXPECT_TRUE(back.execsScript_.IsNull());
  ASSERT_FALSE(back.winScript_.IsNull());
  EXPECT_EQ(back.winScript_[0][2], 2);
  const sys::ByteArray again = Challenge(back);
  const sys::ByteArray first = Challenge(e);
  // Writing the loaded event again and comparing the bytes also covers the saved fields that have
  // no check of their own above.
  EXPECT_EQ(std::vector<uint8_t>(again.begin(), again.end()), std::vector<uint8_t>(first.begin(), first.end()));
}

TEST_F(MapEventWorld, ACheckpointSavedWithAMedalPrizeLoadsWithOneGoldTool) {
  struct Case {
    int32_t item;
    int32_t loaded;
    int32_t num;
  };
  // Loading a checkpoint swaps item 20 for a single item 69, whatever number was saved: 4 becomes
  // 1. The third packed field does not protect it, as the case with 2 there shows. Item 21, a part
  // with id 20 and the empty prize -1 keep their value and their number.
  const std::vector<Case> cases = {
      {Item(20), Item(69), 1},
      {AppData::PackElementsInfo({AppData::ELEMENT_ITEM, -1, 2, 20}), Item(69), 1},
      {Item(21), Item(21), 4},
      {AppData::PackElementsInfo({AppData::ELEMENT_PARTS, -1, 0, 20}),
       AppData::PackElementsInfo({AppData::ELEMENT_PARTS, -1, 0, 20}), 4},
      {-1, -1, 4},
  };
  for (const Case& c : cases) {
    MapEventData back;
    back.LoadChallenge(In(Challenge(Generated(MapEventData::TYPE_CHECKPOINT, c.item, 4))));
    EXPECT_EQ(back.item_, c.loaded) << c.item;
    EXPECT_EQ(back.itemNum_, c.num) << c.item;
    // The packed int is taken apart again to show that the third field is back to 0 and that the
    // id, the last field, is 69.
    const auto info = AppData::UnpackElementsInfo(back.item_);
    if (c.loaded == Item(69)) {
      ASSERT_TRUE(info);
      EXPECT_EQ((*info)[2], 0);
      EXPECT_EQ((*info)[3], 69);
    }
  }
}

TEST_F(MapEventWorld, ShortOrOversizedGeneratedEventsAreRefused) {
  const sys::ByteArray whole = Challenge(Generated(MapEventData::TYPE_BATTLE, -1, 1));
  // Every cut short of the end is refused, never read as a smaller record.
  for (int32_t cut = 0; cut < whole.Length(); ++cut) {
    sys::ByteArray part(cut);
    for (int32_t i = 0; i < cut; ++i) part[i] = whole[i];
    MapEventData back;
    EXPECT_THROW(back.LoadChallenge(In(part)), orvel::IllegalFileException) << cut;
  }
  // Writes a record by hand up to the number of enemy rows, so a bad count can be tried. The order
  // has to match what LoadChallenge reads, and the false says that the slot is not empty, so
  // loading goes on past the head.
  auto head = [](int32_t id, int32_t enemyRows) {
    auto os = std::make_shared<orvel::ByteArrayOutputStream>();
    StreamUtil::WriteInt(os, id);
    StreamUtil::WriteInt(os, 16);
    StreamUtil::WriteBoolean(os, false);
    for (int i = 0; i < 4; ++i) StreamUtil::WriteInt(os, 0);
    StreamUtil::WriteString(os, orvel::String(u"x"));
    for (int i = 0; i < 3; ++i) StreamUtil::WriteInt(os, 0);
    StreamUtil::WriteInt(os, enemyRows);
    return os->ToByteArray();
  };
  // The counts are a negative one, the first above the limit and the largest int. Each has to end
  // in the file exception, not in an attempt to allocate that many rows.
  for (int32_t rows : {-2, MapEventData::CHALLENGE_ROWS_MAX + 1, INT32_MAX}) {
    MapEventData back;
    EXPECT_THROW(back.LoadChallenge(In(head(120, rows))), orvel::IllegalFileException) << rows;
  }
  MapEventData back;
  EXPECT_THROW(back.LoadChallenge(In(head(-5, 0))), orvel::IllegalFileException);
}

}  // namespace
}  // namespace gametest
