// A room object's hit test, touch box, movement, frame update and marks.

#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "game/base/HangarFloor.h"
#include "tests/game/base/RoomKit.h"

namespace gametest {
namespace {

using game::HangarFloor;

// Checks single room objects through their public calls: a test builds one with Init, Place or
// AddRoomViewObject, then pokes its fields and reads the result of CheckHit, Check, Move or
// Update. CheckHit answers with a squared distance, or -1 for a miss, so 0 is a direct hit and not
// a failure. Several answers also depend on shared state in AppData, such as the save's stock
// counters, the lunch flag and the emphasis list. Tests that use that state set it before the call
// that reads it. The fixture adds nothing of its own to RoomWorld.
class RoomObjects : public RoomWorld {};

TEST_F(RoomObjects, TheHitTestWidensTheBoxByTheTypesMarginAndMeasuresFromItsCentreOrFoot) {
  auto goldFloor = std::make_shared<HangarFloor>();
  goldFloor->modelId_ = HangarFloor::MODEL_GOLDTREE;
  const struct {
    const char* name;
    int32_t type;
    bool chara;  // character data: the box {-10, -32, 20, 32}, margin 1
    int32_t dx;
    int32_t dy;
    int32_t expected;
  } cases[] = {
      // Margin 0 (the quest board; no sprite: {-30, -30, 60, 60}): strictly
      // inside, measured from the foot point.
      {"margin 0 inside", RoomObject::TYPE_QUEST, false, 29, -29, 29 * 29 + 29 * 29},
      {"margin 0 on the right edge", RoomObject::TYPE_QUEST, false, 30, 0, -1},
      {"margin 0 on the top edge", RoomObject::TYPE_QUEST, false, 0, -30, -1},
      // Margin 1: 5 more on the left and top, 6 on the right and bottom,
      // measured from the centre of the enlarged box (0, -16).
      {"margin 1 left reach", RoomObject::TYPE_CHARA, true, -14, 0, 14 * 14 + 16 * 16},
      {"margin 1 left edge", RoomObject::TYPE_CHARA, true, -15, 0, -1},
      {"margin 1 right reach", RoomObject::TYPE_CHARA, true, 15, -16, 15 * 15},
      {"margin 1 right edge", RoomObject::TYPE_CHARA, true, 16, -16, -1},
      {"margin 1 below the feet", RoomObject::TYPE_CHARA, true, 0, 5, 21 * 21},
      {"margin 1 bottom edge", RoomObject::TYPE_CHARA, true, 0, 6, -1},
      {"margin 1 top reach", RoomObject::TYPE_CHARA, true, 0, -37, 21 * 21},
      {"margin 1 top edge", RoomObject::TYPE_CHARA, true, 0, -38, -1},
      // Margin 10 (the fruits): 10 all round, measured from the foot.
      {"margin 10 reach", RoomObject::TYPE_GOLD_FRUIT, false, 39, 0, 39 * 39},
      {"margin 10 edge", RoomObject::TYPE_GOLD_FRUIT, false, 40, 0, -1},
      // An aircraft: the bare box, measured vertically from its middle.
      {"plane inside", RoomObject::TYPE_PLANE, false, 25, -20, (-20 + 0) * (-20 + 0)},
      {"plane edge", RoomObject::TYPE_PLANE, false, -30, 0, -1},
  };
  // The squared distance is taken from a different point per type. For (29, -29) on the quest
  // board it is 841 + 841 = 1682 from the foot, while the plane at (25, -20) gives 400, because
  // its horizontal offset of 25 does not count.
  for (const auto& c : cases) {
    // A fruit needs the floor of its tree as data and a character case needs a character for its
    // box; the other types do without data.
    auto data = c.chara ? Chara(3) : c.type == RoomObject::TYPE_GOLD_FRUIT ? std::make_shared<DataPack>(goldFloor)
                                                                             : nullptr;
    RoomObject obj;
    obj.Init(RoomObject::SCENE_PUB, c.type, data, 100, 100, 0, -1, 0, RoomObject::FLAG_TALK, sys::Array<int32_t>());
    // The object stands at (100, 100), not at the origin, so a hit test that forgot to subtract
    // the position would fail here.
    EXPECT_EQ(obj.CheckHit(100 + c.dx, 100 + c.dy), c.expected) << c.name;
  }
}

TEST_F(RoomObjects, TheHeightLiftsTheBoxWithTheObject) {
  RoomObject obj;
  // The 20 after the two coordinates is the height. It is subtracted from y on screen, which moves
  // both the box and the point that distances are measured from.
  obj.Init(RoomObject::SCENE_PUB, RoomObject::TYPE_QUEST, nullptr, 100, 100, 20, -1, 0, RoomObject::FLAG_TALK,
           sys::Array<int32_t>());
  // The foot point is drawn at (100, 80): the box spans y 50 to 110, open.
  EXPECT_EQ(obj.CheckHit(100, 80), 0);
  EXPECT_EQ(obj.CheckHit(100, 51), 29 * 29);
  EXPECT_EQ(obj.CheckHit(100, 110), -1) << "below the lifted box";
  EXPECT_EQ(obj.CheckHit(100, 50), -1) << "above it";
}

// The checks are independent: the third argument lifts only the wait, so an invisible object is
// still missed with it set.
TEST_F(RoomObjects, WaitingInvisibleAndSilentObjectsAreNotHit) {
  RoomObject obj;
  obj.Init(RoomObject::SCENE_PUB, RoomObject::TYPE_QUEST, nullptr, 0, 0, 0, -1, 0, RoomObject::FLAG_TALK,
           sys::Array<int32_t>());
  obj.talkWait_ = 4;
  EXPECT_EQ(obj.CheckHit(0, 0), -1) << "waiting after a talk";
  EXPECT_EQ(obj.CheckHit(0, 0, true), 0) << "a caller that ignores the wait";
  // Each Update takes one frame off the wait, so 4 calls bring it from 4 down to 0.
  for (int i = 0; i < 4; ++i) obj.Update();
  EXPECT_EQ(obj.CheckHit(0, 0), 0) << "the wait is over after 4 frames";
  obj.FlagOn(RoomObject::FLAG_INVISIBLE);
  EXPECT_EQ(obj.CheckHit(0, 0, true), -1) << "invisible";
  // A plain assignment drops the invisible and talk bits together, leaving an object that can be
  // seen but has no talk bit. The later |= adds that bit back beside the touch-only one.
  obj.flag_ = RoomObject::FLAG_TOUCH_ONLY;
  EXPECT_EQ(obj.CheckHit(0, 0), -1) << "not to be talked to";
  obj.flag_ |= RoomObject::FLAG_TALK;
  EXPECT_EQ(obj.CheckHit(0, 0), 0) << "touch-only objects are hit";
}

// Check does not just read flag_: for these keepers, the talk and emphasis bits are also worked
// out from the save when asked. The object is made with flags 0 and before the stock changes, so a
// true answer can only come from that live look.
TEST_F(RoomObjects, BlueprintsAndARecipeToHandOverMakeTheirKeepersTalkative) {
  AppData& app = App();
  const struct {
    const char* name;
    int32_t type;
    int32_t chara;
    int32_t slot;
    bool lunch;
  } cases[] = {
      {"plane blueprints", RoomObject::TYPE_SHOP, 12, AppData::SAVEI_PLAN_PLANE_STOCK, false},
      {"weapon blueprints", RoomObject::TYPE_SHOP, 13, AppData::SAVEI_PLAN_WEAPON_STOCK, false},
      {"custom blueprints", RoomObject::TYPE_SHOP, 25, AppData::SAVEI_PLAN_CUSTOM_STOCK, false},
      {"a lunch recipe", RoomObject::TYPE_MASTER, 1, AppData::SAVEI_RECIPE_STOCK, true},
  };
  for (const auto& c : cases) {
    RoomObject obj;
    obj.Init(RoomObject::SCENE_PUB, c.type, Chara(c.chara), 0, 0, 0, -1, 0, 0, sys::Array<int32_t>());
    app.save_->ints[c.slot] = 0;
    EXPECT_FALSE(obj.Check(RoomObject::FLAG_TALK)) << c.name;
    app.save_->ints[c.slot] = 1;
    if (c.lunch) {
      // Stock alone is not enough for the recipe case, so this must be asked before the lunch flag
      // goes on.
      EXPECT_FALSE(obj.Check(RoomObject::FLAG_TALK)) << c.name << ": only with lunches on";
      app.On(AppData::FLAG_LUNCH);
    }
    EXPECT_TRUE(obj.Check(RoomObject::FLAG_TALK)) << c.name;
    EXPECT_TRUE(obj.Check(RoomObject::FLAG_EMPHASIS)) << c.name;
    EXPECT_FALSE(obj.Check(RoomObject::FLAG_INVISIBLE)) << c.name << ": other bits keep to the flags";
    // CheckHit has to go through the same derived talk bit, as flag_ itself still holds none. The
    // point 10 above the foot lies inside the character's box.
    EXPECT_NE(obj.CheckHit(0, -10), -1) << c.name;
    // Stock and lunch flag outlive the object, so they are put back to keep one case from making
    // the next keeper talk.
    app.save_->ints[c.slot] = 0;
    app.Off(AppData::FLAG_LUNCH);
  }
  // Another shop-keeper with the plane blueprints in stock stays silent.
  app.save_->ints[AppData::SAVEI_PLAN_PLANE_STOCK] = 1;
  // The type is the same as for the blueprint sellers; only the character number differs, so it is
  // the pair of both that selects a stock slot.
  RoomObject tools;
  tools.Init(RoomObject::SCENE_PUB, RoomObject::TYPE_SHOP, Chara(26), 0, 0, 0, -1, 0, 0, sys::Array<int32_t>());
  EXPECT_FALSE(tools.Check(RoomObject::FLAG_TALK));
}

// Sitting takes 5 off the top and leaves the foot line where it was: -32 + 32 and -27 + 27 are
// both 0.
TEST_F(RoomObjects, ASeatedCharactersBoxIsShorter) {
  RoomObject standing;
  standing.Init(RoomObject::SCENE_PUB, RoomObject::TYPE_CHARA, Chara(2), 0, 0, 0, -1, 0, 0, sys::Array<int32_t>());
  EXPECT_EQ(standing.GetBoundRect(), (std::array<int32_t, 4>{-10, -32, 20, 32}));
  standing.sitTableIndex_ = 1;
  // Taking a seat changes neither sprite nor frame, so the stored box is refreshed by hand.
  standing.UpdateBoundRect();
  EXPECT_EQ(standing.GetBoundRect(), (std::array<int32_t, 4>{-10, -27, 20, 27}));
  // An owner's own box stays until the sprite or frame changes.
  RoomObject board;
  board.Init(RoomObject::SCENE_PUB, RoomObject::TYPE_QUEST, nullptr, 0, 0, 0, -1, 0, 0, sys::Array<int32_t>());
  board.boundRect_ = {-5, -40, 10, 40};
  EXPECT_EQ(board.GetBoundRect(), (std::array<int32_t, 4>{-5, -40, 10, 40}));
  // A new frame number makes the next GetBoundRect compute the box afresh, which overwrites the
  // one set by hand.
  board.frame_ = 1;
  EXPECT_EQ(board.GetBoundRect(), (std::array<int32_t, 4>{-30, -30, 60, 60}));
}

// Move steps each axis on its own by at most the speed, where 0 means the object's own top speed,
// and returns true once the target is reached. A step never overshoots: from 10 toward 11 at speed
// 5 it lands on 11. INT_MAX as a coordinate means that axis is left alone, so (4, INT_MAX) at
// speed 2 moves x from 10 to 8 and keeps y.
TEST_F(RoomObjects, MovingStepsTowardTheTargetAndFacesTheWayItGoes) {
  const struct {
    const char* name;
    float x, y;
    int32_t toX, toY;
    float speed;
    bool arrived;
    float endX, endY;
    int32_t dir;  // starts at 2
  } cases[] = {
      {"already there", 10, 10, 10, 10, 0, true, 10, 10, 2},
      {"right at full speed", 10, 10, 20, 10, 0, false, 11, 10, 1},
      {"left at a given speed", 10, 10, 0, 10, 3, false, 7, 10, 3},
      {"straight up keeps the facing", 10, 10, 10, 0, 0, false, 10, 9, 2},
      {"the last step lands", 10, 10, 11, 10, 5, true, 11, 10, 1},
      {"the largest int keeps x", 10, 10, INT_MAX, 14, 0, false, 10, 11, 2},
      {"the largest int keeps y", 10, 10, 4, INT_MAX, 2, false, 8, 10, 3},
  };
  for (const auto& c : cases) {
    RoomObject obj;
    obj.Init(RoomObject::SCENE_PUB, RoomObject::TYPE_CHARA, nullptr, c.x, c.y, 0, -1, 0, 0, sys::Array<int32_t>());
    // Going right gives 1 and left gives 3, so starting from 2 shows whether the facing was
    // touched at all.
    obj.dir_ = 2;
    EXPECT_EQ(obj.Move(c.toX, c.toY, c.speed), c.arrived) << c.name;
    EXPECT_FLOAT_EQ(obj.x_, c.endX) << c.name;
    EXPECT_FLOAT_EQ(obj.y_, c.endY) << c.name;
    EXPECT_EQ(obj.dir_, c.dir) << c.name;
  }
}

TEST_F(RoomObjects, ViewObjectsFlyAtTheirKindsSpeed) {
  const struct {
    int32_t kind;
    float speed;
  } cases[] = {{RoomObject::VIEWOBJ_PLANE2, 10},   {RoomObject::VIEWOBJ_HELI3, 1}, {RoomObject::VIEWOBJ_BOAT, 0.5f},
               {RoomObject::VIEWOBJ_WHALE, 0.5f}, {RoomObject::VIEWOBJ_YACHT, 0.5f}};
  for (const auto& c : cases) {
    const auto obj = GameForm::AddRoomViewObject(c.kind, 0, 0, 0, 3, 400);
    EXPECT_FLOAT_EQ(obj->GetMaxRapid(), c.speed) << c.kind;
    // With no speed passed, the kind's own top speed is used. The target is far enough away that
    // the first step is a full one, so x ends equal to the speed.
    obj->Move(100, 0);
    EXPECT_FLOAT_EQ(obj->x_, c.speed) << c.kind;
  }
}

TEST_F(RoomObjects, ABalloonLasts41FramesAndAFruitGoesWithItsTree) {
  RoomObject talker;
  talker.Init(RoomObject::SCENE_PUB, RoomObject::TYPE_QUEST, nullptr, 0, 0, 0, -1, 0, 0, sys::Array<int32_t>());
  talker.SetFukidashi(RoomObject::FUKITYPE_TALK, AppData::FUKIDASHI_YATTA);
  // The balloon must survive 40 updates and vanish on the next, which pins the limit from both
  // sides.
  for (int i = 0; i < 40; ++i) talker.Update();
  EXPECT_EQ(talker.fukiType_, RoomObject::FUKITYPE_TALK);
  talker.Update();
  EXPECT_EQ(talker.fukiType_, RoomObject::FUKITYPE_NONE);
  EXPECT_EQ(talker.count_, 41);

  auto floor = std::make_shared<HangarFloor>();
  floor->modelId_ = HangarFloor::MODEL_POINTTREE;
  RoomObject fruit;
  // The pack shares the floor with the test, so a later change of modelId_ is seen by the fruit
  // without telling it.
  fruit.Init(RoomObject::SCENE_HANGAR, RoomObject::TYPE_POINT_FRUIT, std::make_shared<DataPack>(floor), 0, 0, 0, -1,
             0, RoomObject::FLAG_TALK, sys::Array<int32_t>());
  fruit.Update();
  EXPECT_EQ(fruit.state_, RoomObject::STATE_NORMAL);
  floor->modelId_ = HangarFloor::MODEL_GOLDTREE;
  // The fruit compares the floor's model on each update. On a mismatch it marks itself for removal
  // and returns before counting the frame, so count_ stays at 1.
  fruit.Update();
  EXPECT_EQ(fruit.state_, RoomObject::STATE_REMOVE) << "the floor was rebuilt to another model";
  EXPECT_EQ(fruit.count_, 1) << "a removed fruit lives no further frame";

  RoomObject fountain;
  fountain.Init(RoomObject::SCENE_PUB, RoomObject::TYPE_FOUNTAIN, std::make_shared<DataPack>(3), 0, 0, 0, -1, 0, 0,
                sys::Array<int32_t>());
  // The two samples fit a picture that advances every 4 updates and wraps after frame 3: 13 / 4 is
  // 3, and 17 / 4 is 4, which is back to 0.
  for (int i = 0; i < 13; ++i) fountain.Update();
  EXPECT_EQ(fountain.frame_, 3);
  for (int i = 0; i < 4; ++i) fountain.Update();
  EXPECT_EQ(fountain.frame_, 0);
}

// On the first placement the character's mark is copied to the object and entered in the app-wide
// list, and the character is noted as having appeared. From then on the list alone decides, which
// lets the mark survive a rebuilt room and also lets it be removed for good.
TEST_F(RoomObjects, ACharactersFirstAppearanceCarriesItsMarkIntoTheEmphasisList) {
  AppData& app = App();
  app.characters_[5]->flag_ |= game::Character::FLAG_EMPHASIS;
  const auto first = Place(RoomObject::SCENE_PUB, RoomObject::TYPE_CHARA, Chara(5), 0, 0);
  EXPECT_TRUE(first->Check(RoomObject::FLAG_EMPHASIS));
  EXPECT_TRUE(app.characters_[5]->isRoomAppearance_);
  ASSERT_EQ(app.roomObjectEmphasis_.size(), 1u);
  // The rebuilt pub finds the mark in the list, not on the character.
  const auto again = Place(RoomObject::SCENE_PUB, RoomObject::TYPE_CHARA, Chara(5), 0, 0);
  EXPECT_TRUE(again->Check(RoomObject::FLAG_EMPHASIS));
  EXPECT_EQ(app.roomObjectEmphasis_.size(), 1u) << "no second entry";
  // Clearing the bit on the object also erases its list entry; without that, the next placement
  // would bring the mark back.
  again->FlagOff(RoomObject::FLAG_EMPHASIS);
  EXPECT_TRUE(app.roomObjectEmphasis_.empty());
  const auto later = Place(RoomObject::SCENE_PUB, RoomObject::TYPE_CHARA, Chara(5), 0, 0);
  EXPECT_FALSE(later->Check(RoomObject::FLAG_EMPHASIS)) << "a tapped mark stays gone";
  // The same character as another type is another entry.
  const auto guest = Place(RoomObject::SCENE_PUB, RoomObject::TYPE_GUEST, Chara(6), 0, 0);
  EXPECT_FALSE(guest->Check(RoomObject::FLAG_EMPHASIS));
}

}  // namespace
}  // namespace gametest
