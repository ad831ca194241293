// Effect records: the row, the event count through nested effects, the
// computed script length and the size-class tables.

#include <gtest/gtest.h>

#include "framework/runtime/util/IllegalFileException.h"
#include "game/data/EffectData.h"
#include "tests/support/game/DataKit.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::EffectData;
using game::EffectDataPtr;

// The script goes in as the text of a row cell, so these tests run the constructor's own parsing
// instead of filling effectScript_ by hand. A shared pointer is returned because the effect table
// holds its records that way.
EffectDataPtr Effect(int id, int type, const std::string& script) {
  return std::make_shared<EffectData>(EffectRow(id, type, script).Line());
}

TEST(EffectData, ReadsTheRow) {
  const auto e = std::make_shared<EffectData>(
      RowKit({"a", "b", "c", "d", "12", "spark", "1", "0,0,5&0,0,100,0,9,0@3,2,2", "1", "90", "150", "7", "1", "1",
              "200", "30", "-40", "-2", "9"})
          .Line());
  EXPECT_EQ(e->id_, 12);
  EXPECT_EQ(e->name_.ToUtf8(), "spark");
  EXPECT_EQ(e->type_, EffectData::TYPE_SCRIPT);
  // In the script cell "@" separates groups, "&" the rows of a group and "," the values of a row.
  // The text therefore gives two groups, the first of two rows, and the 100 is the third value of
  // the second row.
  ASSERT_EQ(e->effectScript_.Length(), 2);
  ASSERT_EQ(e->effectScript_[0].Length(), 2);
  EXPECT_EQ(e->effectScript_[0][1][EffectData::SCRP_LAST_VALUE], 100);
  EXPECT_EQ(e->effectScript_[1][0][EffectData::SCRELEM_ID], 2);
  EXPECT_TRUE(e->fixedRotate_);
  EXPECT_EQ(e->baseRotate_, 90);
  EXPECT_EQ(e->scale_, 150);
  EXPECT_EQ(e->depth_, 7);
  EXPECT_EQ(e->wait_, 1);
  EXPECT_EQ(e->alphaBlend_, EffectData::BLEND_ADD);
  EXPECT_EQ(e->alpha_, 200);
  EXPECT_EQ(e->resistance_, 30);
  EXPECT_EQ(e->fallRapid_, -40);
  EXPECT_EQ(e->frameLength_, EffectData::FRAMELENGTH_ENDLESS);
  EXPECT_TRUE(e->Check(EffectData::FLAG_LOOP | EffectData::FLAG_SCROLL));
  EXPECT_FALSE(e->Check(EffectData::FLAG_2D));
  // A row one cell short of the 19 is refused as an illegal file, while a value that is no number
  // fails in parsing with another exception.
  EXPECT_THROW(EffectData(EffectRow(1, 0, "").Drop(1).Line()), orvel::IllegalFileException);
  EXPECT_THROW(EffectData(EffectRow(1, 0, "1,x").Line()), sys::Exception);
  EXPECT_EQ(EffectData::SIZEOF_HOLE[2], 35);
  EXPECT_EQ(EffectData::SCRCMDTOPARAM[EffectData::SCRCMD_DEPTH], 6);
}

TEST(EffectData, ScriptLengthCountsEventDurations) {
  // The expected lengths are the largest of start frame + 1 + duration over the script. "2,1,2"
  // gives 2 + 1 + 2 = 5 and a seventh value of 9 gives 2 + 1 + 9 = 12. In the last case the first
  // event decides, since it starts at 4 and the later one at 1.
  const struct {
    const char* script;
    int want;
  } cases[] = {{"", 0},
               {"0,0,5@5,0,5", 6},
               {"0,0,5@5,1,3", 16},
               {"2,1,2", 5},            // event 2 without a frame count lasts 2
               {"2,1,2,0,0,0,-1", 5},   // -1 keeps the default
               {"2,1,2,0,0,0,9", 12},
               {"4,1,7@1,0,5", 5}};
  for (const auto& c : cases) {
    EXPECT_EQ(EffectData::GetScriptFrameLength(Effect(1, 1, c.script)->effectScript_), c.want) << c.script;
  }
}

class EffectEvents : public GameWorld {
 protected:
  // Children are looked up by id in the app's table, so the records must be installed before
  // NewGame counts their events.
  void Table(std::initializer_list<EffectDataPtr> records) {
    App().effectData_ = game::AppData::AdjustDataList(sys::Array<EffectDataPtr>(records));
  }
};

TEST_F(EffectEvents, CountsEventsThroughNestedEffects) {
  // 1: one event and child 2; 2: two events; 3: an image.
  const auto root = Effect(1, 1, "0,4,9@0,0,2@1,0,3");
  const auto nested = Effect(2, 1, "0,5,1@3,6,1");
  const auto image = Effect(3, 0, "1,4");
  Table({root, nested, image});
  nested->NewGame();
  root->NewGame();
  image->NewGame();
  EXPECT_EQ(nested->eventNum_, 2);
  EXPECT_EQ(root->eventNum_, 3);
  EXPECT_EQ(image->eventNum_, 0);
  EXPECT_EQ(EffectData::GetEventNum(root->effectScript_), 3);
  // A default-constructed script and one of zero rows both count as no events.
  EXPECT_EQ(EffectData::GetEventNum(game::EffectScript()), 0);
  EXPECT_EQ(EffectData::GetEventNum(game::EffectScript(0)), 0);
  root->NewGame();  // recomputed, not accumulated
  EXPECT_EQ(root->eventNum_, 3);
}

TEST_F(EffectEvents, CyclesAndMissingChildrenFailNamingTheEffect) {
  // Effects 1 and 2 start each other, effect 3 starts itself, and effect 4 names a child 9 that
  // the table does not hold.
  const auto a = Effect(1, 1, "0,0,2");
  const auto b = Effect(2, 1, "0,0,1");
  const auto self = Effect(3, 1, "0,0,3");
  const auto orphan = Effect(4, 1, "0,0,9");
  Table({a, b, self, orphan});
  for (const auto& e : {a, self}) {
    // The message is checked as well as the type, hence the try block. The failure line is reached
    // only when NewGame returns normally.
    try {
      e->NewGame();
      ADD_FAILURE() << e->id_;
    } catch (const orvel::IllegalFileException& ex) {
      EXPECT_NE(ex.Message().IndexOf(u"starts itself"), -1) << ex.Message().ToUtf8();
    }
  }
  EXPECT_THROW(orphan->NewGame(), orvel::IllegalFileException);
  EXPECT_THROW(EffectData::GetEventNum(orphan->effectScript_), orvel::IllegalFileException);
}

}  // namespace
}  // namespace gametest
