// The hangar's records in the base screen's depth lists: the tiled
// background and the frame, each floor's sprite and touch mark, a floor
// being built, the laboratory's machine and shutter, the workshop's
// mechanic, target, material queue and gauge, the bay's aircraft or empty
// stands, and the aircraft drawn through their hangar display units.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <vector>

#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/util/FastVector.h"
#include "game/base/GameForm.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/base/RoomObject.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/FloorData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"
#include "game/model/ShapeData.h"
#include "tests/game/base/HangarWorld.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::DataPack;
using game::Fighter;
using game::Hangar;
using game::HangarFloor;
using game::HangarFloorPtr;
using game::LaboTask;
using game::RoomObject;

// The two material models get different icons in SetUp (3 and 7), so a queue that swaps its rows
// shows the wrong frame.
constexpr int32_t MATERIAL = 5;
constexpr int32_t MATERIAL2 = 6;
// SetUp registers this model as a weapon. A workshop enters a weapon as one GOBJTYPE_LABO_PARTS
// record, while PART_MODEL becomes a plate and two icon records.
constexpr int32_t ARMS_MODEL = 4;
constexpr int32_t PART_MODEL = 3;
constexpr int64_t HOUR = 3600000;
// The scene offset every floor is drawn at.
constexpr int32_t OFS_X = 10;
constexpr int32_t OFS_Y = 20;
// Floor model m shows hangar sprite FLOOR_SEB + m.
constexpr int32_t FLOOR_SEB = 50;
// The aircraft model's shape and bank index (image 0).
constexpr int32_t SHAPE_INDEX = 100;
// T25 records take their sprite from the hangar banks, T4 records from the common banks (9, 71 and
// 72 here), so a sprite number means something only together with its type.
constexpr int32_t T25 = AppData::GOBJTYPE_HANGAR;
constexpr int32_t T4 = AppData::GOBJTYPE_COM;

// One depth-list record as the floors enter it.
struct Rec {
  // The tests fill this with brace lists, and all fields have one type: reordering them would
  // still compile but compare the wrong values.
  int32_t type, id, depth, seb, frame, x, y;
  bool operator==(const Rec& o) const {
    return type == o.type && id == o.id && depth == o.depth && seb == o.seb && frame == o.frame && x == o.x &&
           y == o.y;
  }
};
// GoogleTest picks this up when a comparison fails and prints readable fields instead of raw
// bytes.
std::ostream& operator<<(std::ostream& os, const Rec& r) {
  return os << "{type " << r.type << ", id " << r.id << ", depth " << r.depth << ", sprite " << r.seb << ", frame "
            << r.frame << ", at " << r.x << "," << r.y << "}";
}

// The play area as the base screen clips it, wide enough for every floor.
sys::Array<int32_t> WideClip() { return sys::Array<int32_t>({-1000, -1000, 4000, 4000}); }

// Drawing is checked without pixels: Render enters records into the depth lists of AppData, and
// the tests compare them, in the order of entry, with places worked out from the floor's x_ and
// h_. The usual order is Build, Run, Update to place the room objects, then fields such as loop_
// and param_ set by hand, then Draw. Setting those fields before Update would let the update
// change them.
class HangarRender : public HangarWorld {
 protected:
  void SetUp() override {
    SetUpWorld(1'000'000'000, MATERIAL);
    AppData& app = App();
    // Every model gets its own sprite number, model 4 for instance 54, so a floor drawn as the
    // wrong model fails on its sprite.
    for (int32_t m = 0; m < app.floorData_.Length(); ++m) app.floorData_[m]->seb_ = FLOOR_SEB + m;
    // Hangar banks of 4 frames 10 x 10; the background 100 high, the touch
    // mark 12 frames, the sparks of taking out 3 and of putting in 5.
    auto hangar = MakeSet(FLOOR_SEB + 8, 0);
    for (const int32_t seb : {0, 4, 9, 10, 11, 12, 17, 18, 19, 20, 21, 28, 29, 30, 31, 32, 34, 35, 46}) {
      PutBank(hangar, seb, FontBank(4, 10, 10));
    }
    // Models 0 to 7 take sprites 50 to 57, which just fits the set made for FLOOR_SEB + 8 entries;
    // a further model needs a larger set.
    for (int32_t m = 0; m < 8; ++m) PutBank(hangar, FLOOR_SEB + m, FontBank(4, 10, 10));
    PutBank(hangar, 1, FontBank(1, 240, 100));
    PutBank(hangar, 5, FontBank(12, 10, 10));
    // The two spark banks differ in length on purpose of the mechanic's cases, which look at the
    // last frame of one and just past the end of both.
    PutBank(hangar, 36, FontBank(3, 10, 10));
    PutBank(hangar, 33, FontBank(5, 10, 10));
    app.resHangar_ = hangar;
    auto com = MakeSet(80, 0);
    for (const int32_t seb : {9, 71, 72}) PutBank(com, seb, FontBank(16, 8, 8));
    app.resCom_ = com;
    AddItemRecord(MATERIAL2, 0, 0);
    app.itemData_[MATERIAL]->icon_ = 3;
    app.itemData_[MATERIAL2]->icon_ = 7;
    AddPartsModel(ARMS_MODEL, true);
    app.partsData_[PART_MODEL]->icon_ = 6;
    NewHangar();
    Settle();
    // Starts each test with empty lists, since the background test renders without clearing first.
    app.ClearZSortObjects();
  }
  void TearDown() override {
    // Drawing an aircraft leaves a display unit that refers to it in this list, so the units go
    // before the rest of the world is torn down.
    App().fighters_.clear();
    HangarWorld::TearDown();
  }

  Hangar& Base() { return *App().hangar_; }
  // Row first, then cell, the reverse of the (x, y) order in GetFloorPosition and in the record
  // ids.
  HangarFloorPtr Floor(int32_t row, int32_t cell) { return Base().floors_[row][cell]; }
  // A finished floor of the model on cell (cell, row).
  HangarFloorPtr Build(int32_t model, int32_t row, int32_t cell) {
    // Passing the floor itself builds on that cell, whereas a null floor would leave the choice to
    // BuildFloor.
    return Base().BuildFloor(model, Floor(row, cell), true, 0);
  }
  // Every floor at its cell's height, then one update to place the room
  // objects.
  void Settle() {
    for (int32_t row = 0; row < Base().floors_.Length(); ++row) {
      for (const auto& floor : Base().floors_[row]) {
        // Skips the way down: a floor added by ExpandFloor starts 72 above its cell, and every
        // expected place and depth here depends on h_.
        if (floor) floor->h_ = Hangar::GetFloorPosition(floor->xi_, floor->yi_)[1];
      }
    }
    // Has to follow the loop, because the room objects are placed from the floors' heights.
    Base().Update();
  }
  // An order of the type on target with these rows, counted from now.
  static void Run(HangarFloor& floor, int32_t type, const DataPack& target, std::vector<LaboTask::WorkRow> rows) {
    LaboTask& task = floor.laboTask_;
    task.Init(type, target);
    // The rows go in directly, without AddWorkTask and Start, so that a test chooses the slots and
    // the place of each row itself.
    task.workTask_ = std::move(rows);
    // With the last time set to now, the next Update has no earlier time to count against the
    // rows.
    task.lastTime_ = AppData::GetTimeMillis();
  }
  // A slot of -1 means none: Row(0, -1) takes out of slot 0 and Row(-1, 1) puts into slot 1. An
  // hour of work keeps a row from finishing during a test.
  static LaboTask::WorkRow Row(int32_t from, int32_t to, int32_t x = 0, int32_t y = 0, int32_t h = 0) {
    return {from, to, static_cast<int32_t>(HOUR), 0, x, y, h, 0};
  }

  // Screen place and depths of a floor at the scene offset.
  static int32_t Sx(const HangarFloor& f) { return OFS_X + f.x_; }
  // Screen y grows downwards, so height is subtracted: h_ 10 gives 20 + 60 - 10 = 70 and h_ 11
  // gives 69.
  static int32_t Sy(const HangarFloor& f) { return OFS_Y + 60 - f.h_; }
  // One unit of height is worth 200000 of depth. The terms added within a floor stay a little
  // above 300000, so floors whose heights differ by 2 or more (400000) do not mix in depth.
  static int32_t B(const HangarFloor& f) { return f.h_ * 200000; }
  // The base depth for what stands in the room; an object's y then shifts it by 200 a unit, so y
  // -5 gives O - 1000.
  static int32_t O(const HangarFloor& f) { return B(f) + 300000; }
  static int32_t CellId(const HangarFloor& f) { return f.xi_ << 16 | f.yi_; }
  // The screen place of the floor's room object of the type and its depth
  // term.
  struct Spot {
    // d is the part of the depth that comes from the object's y and is added to the floor's own
    // depth.
    int32_t x, y, d;
  };
  Spot At(int32_t type, const std::shared_ptr<sys::Object>& data) {
    const auto obj = Base().SearchRoomObject(type, data);
    // Reports the missing object but returns a zero spot, so the test goes on to its comparison
    // instead of reading through null.
    EXPECT_NE(obj, nullptr) << "no room object of type " << type;
    if (!obj) return {0, 0, 0};
    // The casts cut towards zero, as the drawing does: 95.7 becomes 95 and -15.2 becomes -15.
    const auto x = static_cast<int32_t>(obj->x_), y = static_cast<int32_t>(obj->y_),
               h = static_cast<int32_t>(obj->h_);
    // Unlike Sy this adds no 60, because the place comes from the object's own y_ and h_ and not
    // from the floor's height.
    return {OFS_X + x, OFS_Y + y - h, y * 200};
  }

  std::vector<Rec> Records(int32_t list = 0) {
    std::vector<Rec> out;
    AppData& app = App();
    // Counts up to the list's current size, because rows beyond it are not part of the current
    // drawing. The records come in the order they were entered, not sorted by depth.
    for (int32_t i = 0; i < app.gameObjectSize_[list]; ++i) {
      const auto& o = app.gameObjects_[list][i];
      out.push_back({o[AppData::GOBJP_TYPE], o[AppData::GOBJP_ID], o[AppData::GOBJP_DEPTH], o[AppData::GOBJP_SEB],
                     o[AppData::GOBJP_FRAME], o[AppData::GOBJP_X], o[AppData::GOBJP_Y]});
    }
    return out;
  }
  // The floor's records alone, in list 0.
  std::vector<Rec> Draw(const HangarFloorPtr& floor) {
    // Without this the records of an earlier drawing would stay in front of the floor's own.
    App().ClearZSortObjects();
    floor->Render(OFS_X, OFS_Y, WideClip());
    return Records();
  }
  static std::vector<Rec> Only(const std::vector<Rec>& records, const std::function<bool(const Rec&)>& keep) {
    std::vector<Rec> out;
    // copy_if keeps the order, so a filtered list can still be compared for the order of entry.
    std::copy_if(records.begin(), records.end(), std::back_inserter(out), keep);
    return out;
  }
  static std::vector<Rec> OfType(const std::vector<Rec>& records, int32_t type) {
    return Only(records, [type](const Rec& r) { return r.type == type; });
  }
  static Rec FloorSprite(const HangarFloor& f, int32_t frame = 0) {
    // The floor's sprite lies exactly at B, the lowest depth of the floor's records; all its other
    // records add to it.
    return {T25, -1, B(f), FLOOR_SEB + f.modelId_, frame, Sx(f), Sy(f)};
  }

  // The base screen on top, showing the hangar with its cursor at (x, y).
  std::shared_ptr<game::GameForm> HangarScreen(int32_t x, int32_t y) {
    auto form = std::make_shared<game::GameForm>();
    form->state_ = game::GameForm::STATE_HANGAR;
    form->cursor_[RoomObject::SCENE_HANGAR] = {x, y};
    // The touch mark depends on this screen: tests that never call HangarScreen expect no mark at
    // all.
    App().frmGame_ = form;
    forms_.Push(form);
    return form;
  }

  // An aircraft of model 0 whose land pose and bank can be drawn.
  std::shared_ptr<game::Airplane> DrawablePlane() {
    AppData& app = App();
    const auto model = PutAircraftModelZero(app);
    auto pose = std::make_shared<game::ShapePattern>();
    *pose->renderRect_ = {-10, -5, 20, 10};
    // The same rectangle as the render rectangle, 20 x 10 around the aircraft's origin, which is
    // also the frame size of the bank below.
    pose->domainRect_ = std::make_shared<std::array<int32_t, 4>>(std::array<int32_t, 4>{-10, -5, 20, 10});
    for (auto& groups : *pose->points_) groups.emplace_back();
    auto shape = std::make_shared<game::ShapeData>();
    // Three poses to go with the three frames of the bank; the clones keep them from being one
    // shared object.
    shape->patterns_ = {pose, pose->Clone(), pose->Clone()};
    // One entry more than the index, so that SHAPE_INDEX itself (100) is valid. The bank set below
    // is sized the same way.
    app.airplaneShape_ = sys::Array<game::ShapeDataPtr>(SHAPE_INDEX + 1);
    app.airplaneShape_[SHAPE_INDEX] = shape;
    auto bank = MakeSet(SHAPE_INDEX + 1, 0);
    PutBank(bank, SHAPE_INDEX, FontBank(3, 20, 10));
    app.resAirplane_ = bank;
    auto plane = std::make_shared<game::Airplane>(model);
    // The aircraft becomes the only one owned. The next Base().Update() gives it its room object
    // and its place in the bay, so a test that draws it must update first.
    app.airplanes_ = {plane};
    return plane;
  }
};

TEST_F(HangarRender, TheBackgroundTilesDownTheViewAndTheFloorsFollowTheFrame) {
  const auto front = WideClip();
  const sys::Array<sys::Array<int32_t>> backs({WideClip()});
  // Pins down the height that the tile list rests on.
  ASSERT_EQ(Base().GetViewSize()[1], 461);
  Base().Render(OFS_X, OFS_Y, front, backs);

  // The 100-high tile from 60 while it starts above the view's height.
  std::vector<Rec> tiles;
  // The tile that starts at 460 is still above 461 and is entered; the next would start at 560 and
  // is not. On screen they stand at 80, 180, 280, 380 and 480.
  for (const int32_t a : {60, 160, 260, 360, 460}) tiles.push_back({T25, -1, -2000000, 1, 0, OFS_X, OFS_Y + a});
  EXPECT_EQ(Records(1), tiles);

  const auto records = Records(0);
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records[0], (Rec{T25, -1, 0, 0, 0, OFS_X, OFS_Y + 50})) << "the frame comes first";
  // Then the floors' sprites, row by row, left cell first.
  std::vector<Rec> want;
  for (int32_t row = 0; row < Base().floors_.Length(); ++row) {
    for (const auto& floor : Base().floors_[row]) {
      if (floor) want.push_back(FloorSprite(*floor));
    }
  }
  // Comparing the whole rest also proves that bays without an aircraft enter nothing but their
  // sprite.
  EXPECT_EQ(std::vector<Rec>(records.begin() + 1, records.end()), want);

  const struct Case {
    const char* what;
    bool front, back;
    size_t frontRecords, backRecords;
  } cases[] = {
      {"no back clips: no background", true, false, records.size(), 0},
      {"no front clip: the background alone", false, true, 0, tiles.size()},
      {"neither", false, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    App().ClearZSortObjects();
    // An empty array stands for no clip. The front clip governs list 0 and the back clips list 1,
    // each on its own.
    Base().Render(OFS_X, OFS_Y, c.front ? front : sys::Array<int32_t>(),
                  c.back ? backs : sys::Array<sys::Array<int32_t>>());
    EXPECT_EQ(Records(0).size(), c.frontRecords);
    EXPECT_EQ(Records(1).size(), c.backRecords);
  }
}

TEST_F(HangarRender, AFloorBeingBuiltEntersItsScaffoldAndSignOnly) {
  const auto floor = Build(HangarFloor::MODEL_WORKSHOP, 3, 1);
  // The order is there to be hidden: once the state is STATE_BUILD, neither mechanic, gauge nor
  // target may appear.
  Run(*floor, LaboTask::TYPE_PARTS_REINFORCE, DataPack(NewParts(PART_MODEL)), {Row(0, -1), Row(-1, 1)});
  Base().Update();
  ASSERT_GT(Draw(floor).size(), 3u) << "at work it shows its model";
  // Set after the update, so the room objects of the working floor exist when the scaffold is
  // drawn.
  floor->state_ = HangarFloor::STATE_BUILD;
  const Rec scaffold{T25, -1, B(*floor), 46, 0, Sx(*floor), Sy(*floor)};
  // The id packs the cell into the high half and the row into the low half: cell 1, row 3 gives
  // 65536 + 3 = 65539.
  const Rec sign{AppData::GOBJTYPE_BUILD_INFO, 1 << 16 | 3, B(*floor) + 200, 0, 0, Sx(*floor) - 19, Sy(*floor)};
  EXPECT_EQ(Draw(floor), (std::vector<Rec>{scaffold, sign}));

  // Touched, the mark of a floor being built (frames 10 and 11).
  auto form = HangarScreen(285, 350);
  // The blink changes every 10 counts: 17 / 10 % 2 = 1, and a floor being built adds 10, which
  // makes frame 11.
  form->loopCounter_ = 17;
  // At B + 1 the mark sorts between scaffold (B) and sign (B + 200), although it is entered last.
  const Rec mark{T25, -1, B(*floor) + 1, 5, 11, Sx(*floor), Sy(*floor)};
  EXPECT_EQ(Draw(floor), (std::vector<Rec>{scaffold, sign, mark}));
}

// The frame is loopCounter_ / 10 % 2, so 5 gives 0 and 15 gives 1; a laboratory at work adds 10. A
// workshop at work keeps the plain mark. The cursor's x of 285 is the middle of cell 1: 95 for
// cell 0 plus half the view's width of 380.
TEST_F(HangarRender, TheTouchMarkFollowsTheCursorAndBlinks) {
  const struct Case {
    const char* what;
    int32_t model;
    bool atWork;
    int32_t cursorY;
    int32_t loopCounter;
    int32_t frame;  // -1: no mark
  } cases[] = {
      {"an empty floor under the cursor", HangarFloor::MODEL_EMPTY, false, 350, 5, 0},
      {"its second blink", HangarFloor::MODEL_EMPTY, false, 350, 15, 1},
      {"the cursor on another floor", HangarFloor::MODEL_EMPTY, false, 100, 15, -1},
      {"an idle laboratory", HangarFloor::MODEL_LABORATORY, false, 350, 0, 0},
      {"a laboratory at work", HangarFloor::MODEL_LABORATORY, true, 350, 0, 10},
      {"a laboratory at work, second blink", HangarFloor::MODEL_LABORATORY, true, 350, 10, 11},
      {"a workshop at work", HangarFloor::MODEL_WORKSHOP, true, 350, 0, 0},
  };
  auto form = HangarScreen(285, 350);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto floor = Build(c.model, 3, 1);
    // The workshop gets the analysis order too, so that the model alone makes the difference in
    // the mark.
    if (c.atWork) Run(*floor, LaboTask::TYPE_ANALYZE, DataPack(), {Row(-1, -1)});
    Base().Update();
    form->cursor_[RoomObject::SCENE_HANGAR] = {285, c.cursorY};
    form->loopCounter_ = c.loopCounter;
    const auto marks = Only(Draw(floor), [](const Rec& r) { return r.type == T25 && r.seb == 5; });
    if (c.frame == -1) {
      EXPECT_TRUE(marks.empty());
      continue;
    }
    EXPECT_EQ(marks, (std::vector<Rec>{{T25, -1, B(*floor) + 1, 5, c.frame, Sx(*floor), Sy(*floor)}}));
  }
}

TEST_F(HangarRender, AnIdleWorkshopShowsItsFloorAndTheIdleMechanicOnly) {
  const auto floor = Build(HangarFloor::MODEL_WORKSHOP, 3, 1);
  Base().Update();
  for (const int32_t loop : {3, 13}) {
    // Set after the update, which counts loop_ up. The mechanic's frame is loop_ / 10 % 2: 3 gives
    // 0 and 13 gives 1.
    floor->loop_ = loop;
    // The idle mechanic stands 40 right of the floor's centre and 5 back.
    const Rec mechanic{T25, -1, -5 * 200 + O(*floor), 10, loop / 10 % 2, Sx(*floor) + 40, Sy(*floor) - 5};
    EXPECT_EQ(Draw(floor), (std::vector<Rec>{FloorSprite(*floor), mechanic})) << "loop " << loop;
  }
}

TEST_F(HangarRender, AnOrderShowsItsGaugeUntilItIsStopped) {
  const auto floor = Build(HangarFloor::MODEL_WORKSHOP, 3, 1);
  Run(*floor, LaboTask::TYPE_PARTS_REINFORCE, DataPack(NewParts(PART_MODEL)), {Row(0, -1)});
  Base().Update();
  const Rec gauge{AppData::GOBJTYPE_LABO_PROGRESS, 1 << 16 | 3, O(*floor), 0, 0, Sx(*floor), Sy(*floor) - 60};
  EXPECT_EQ(OfType(Draw(floor), gauge.type), std::vector<Rec>{gauge}) << "running";
  LaboTask& task = floor->laboTask_;
  // An ended order has no rows left but is still shown: frame 49 of 50 is the last one before the
  // announcement. The gauge must therefore hang on the order and not on its rows.
  task.workTask_.clear();
  task.end_ = true;
  task.endLength_ = 50;
  task.endFrame_ = 49;
  EXPECT_EQ(OfType(Draw(floor), gauge.type), std::vector<Rec>{gauge}) << "ended, not yet stopped";
  task.Stop();
  const auto records = Draw(floor);
  EXPECT_TRUE(OfType(records, gauge.type).empty()) << "stopped";
  EXPECT_EQ(records.size(), 2u) << "the floor and the idle mechanic";
}

// The tool's frame is loop_ / 10 % 2 and the sparks' frame loop_ % 10, shown while the bank has
// it: 12 gives 1 and 2, 34 gives 1 and 4, while 13 is past the 3 frames of taking out and 35 past
// the 5 of putting in. After the end, what is left, endLength_ - endFrame_, decides: 41 is still
// work, 35 shows the done pose with its balloon, 5 the pose alone.
TEST_F(HangarRender, TheMechanicShowsTheOrdersWork) {
  const auto plane = DrawablePlane();
  const auto part = NewParts(PART_MODEL);
  enum Target { PART, PLANE };
  const struct Case {
    const char* what;
    int32_t type;
    Target target;
    int32_t side, loop;
    bool ended;
    int32_t endFrame;
    // {sprite, frame, depth above B (balloon: -1), dx, dy} of each record
    std::vector<std::array<int32_t, 5>> want;
  } cases[] = {
      {"putting in, sparks frame 2", LaboTask::TYPE_PARTS_REINFORCE, PART, 1, 12, false, 0,
       {{31, 1, 300000, 0, 0}, {11, 1, 300010, 0, 0}, {33, 2, 299990, -15, 0}}},
      {"taking out, sparks frame 2", LaboTask::TYPE_PARTS_REINFORCE, PART, 0, 12, false, 0,
       {{35, 1, 300000, 0, 0}, {11, 1, 300010, 0, 0}, {36, 2, 299990, -23, -28}}},
      {"taking out past the sparks' 3 frames", LaboTask::TYPE_PARTS_REINFORCE, PART, 0, 13, false, 0,
       {{35, 1, 300000, 0, 0}, {11, 1, 300010, 0, 0}}},
      {"putting in, the sparks' last frame", LaboTask::TYPE_PARTS_REINFORCE, PART, 1, 34, false, 0,
       {{31, 1, 300000, 0, 0}, {11, 1, 300010, 0, 0}, {33, 4, 299990, -15, 0}}},
      {"putting in past the sparks' 5 frames", LaboTask::TYPE_PARTS_REINFORCE, PART, 1, 35, false, 0,
       {{31, 1, 300000, 0, 0}, {11, 1, 300010, 0, 0}}},
      {"putting in at update 9: no sparks", LaboTask::TYPE_PARTS_REINFORCE, PART, 1, 9, false, 0,
       {{31, 0, 300000, 0, 0}, {11, 0, 300010, 0, 0}}},
      {"an improvement has no sparks", LaboTask::TYPE_IMPROVE, PLANE, 0, 12, false, 0,
       {{12, 1, 300000, 0, 0}, {11, 1, 300010, 0, 0}}},
      {"a repair puts in whatever the side", LaboTask::TYPE_REPAIR, PLANE, 0, 12, false, 0,
       {{31, 1, 300000, 0, 0}, {11, 1, 300010, 0, 0}, {33, 2, 299990, -15, 0}}},
      {"ended 35 before the announcement: done and the balloon", LaboTask::TYPE_PARTS_REINFORCE, PART, 1, 12, true,
       15, {{9, 1, 300000, 0, 0}, {-1, 0, 300010, 0, -35}}},
      {"ended 5 before: done, the balloon gone", LaboTask::TYPE_IMPROVE, PLANE, 1, 12, true, 45,
       {{9, 0, 300000, 0, 0}}},
      {"ended 41 before: still at work", LaboTask::TYPE_REPAIR, PLANE, 1, 12, true, 9,
       {{31, 1, 300000, 0, 0}, {11, 1, 300010, 0, 0}, {33, 2, 299990, -15, 0}}},
  };
  const auto floor = Build(HangarFloor::MODEL_WORKSHOP, 3, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases run the same row, which puts in; the side that is drawn comes from param_[0], set
    // below.
    Run(*floor, c.type, c.target == PART ? DataPack(part) : DataPack(plane), {Row(-1, 0)});
    Base().Update();
    LaboTask& task = floor->laboTask_;
    task.end_ = c.ended;
    task.endLength_ = 50;
    task.endFrame_ = c.endFrame;
    floor->param_[0] = c.side;
    floor->loop_ = c.loop;
    // Looked up after the update that places the mechanic; the target in hand can change where he
    // stands.
    const Spot m = At(RoomObject::TYPE_MECHANIC, floor);
    std::vector<Rec> want;
    for (const auto& w : c.want) {
      if (w[0] == -1) {
        want.push_back({AppData::GOBJTYPE_FUKIDASHI, -1, B(*floor) + w[2] + m.d, 0, AppData::FUKIDASHI_KANRYOU,
                        m.x + w[3], m.y + w[4]});
      } else {
        want.push_back({T25, -1, B(*floor) + w[2] + m.d, w[0], w[1], m.x + w[3], m.y + w[4]});
      }
    }
    const auto mechanic = Only(Draw(floor), [](const Rec& r) {
      // Lists the idle pose (10) as well, though no case wants it, so a mechanic wrongly shown
      // idle fails the comparison.
      static const std::vector<int32_t> sprites = {9, 10, 11, 12, 31, 33, 35, 36};
      return r.type == AppData::GOBJTYPE_FUKIDASHI ||
             (r.type == T25 && std::find(sprites.begin(), sprites.end(), r.seb) != sprites.end());
    });
    EXPECT_EQ(mechanic, want);
  }
}

TEST_F(HangarRender, APartOnTheStandHopsWhileItIsWorkedOn) {
  const auto floor = Build(HangarFloor::MODEL_WORKSHOP, 3, 1);
  const auto part = NewParts(PART_MODEL);
  const struct Case {
    const char* what;
    bool rows;
    int32_t side, loop, hop;
  } cases[] = {
      {"taking out at update 11", true, 0, 11, 1},  {"at update 12", true, 0, 32, 1},
      {"at update 13", true, 0, 13, 0},             {"putting in", true, 1, 11, 0},
      {"no rows left", false, 0, 11, 0},
  };
  // The part hops by 1 when it is being taken out, rows are left, and the last digit of loop_ is 1
  // or 2, as in 11 and 32; at 13 it is down again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Run(*floor, LaboTask::TYPE_PARTS_REINFORCE, DataPack(part), {Row(0, -1)});
    Base().Update();
    // Cleared after the update, so the room is set up as for a running order and just the rows are
    // missing.
    if (!c.rows) floor->laboTask_.workTask_.clear();
    floor->param_[0] = c.side;
    floor->loop_ = c.loop;
    // The stand itself does not hop. Plate, background and icon move together and lie 10 apart in
    // depth, in the order in which they cover each other.
    const int32_t b = B(*floor), px = Sx(*floor) - 8, py = Sy(*floor) - c.hop - 40;
    const auto records = Only(Draw(floor), [](const Rec& r) {
      return r.type == T4 || (r.type == T25 && (r.seb == 32 || r.seb == 34));
    });
    EXPECT_EQ(records, (std::vector<Rec>{{T25, -1, b + 295950, 32, 0, Sx(*floor), Sy(*floor) - 10},
                                         {T25, -1, b + 297180, 34, 0, px, py},
                                         {T4, -1, b + 297190, 72, part->GetIconBg(), px, py},
                                         {T4, -1, b + 297200, 71, part->GetIcon(), px, py}}));
  }
  EXPECT_EQ(part->GetIcon(), 6);
}

// The record carries no part, just its position in the argument list. Other users share that list,
// so the weapon must be found or added there, and its position goes into the record's id.
TEST_F(HangarRender, AWeaponPartIsEnteredOnceIntoTheArgumentList) {
  const auto floor = Build(HangarFloor::MODEL_WORKSHOP, 3, 1);
  const auto weapon = NewParts(ARMS_MODEL);
  ASSERT_TRUE(weapon->IsArms());
  Run(*floor, LaboTask::TYPE_PARTS_REINFORCE, DataPack(weapon), {Row(0, -1)});
  Base().Update();
  floor->param_[0] = 0;
  floor->loop_ = 11;
  App().ClearZSortObjects();
  // A cart's part already holds position 0.
  const auto other = NewParts(PART_MODEL);
  auto& arguments = App().gameObjectArguments_[0];
  // Added after the lists are cleared. With position 0 taken, the weapon must get id 1, which an
  // id fixed at 0 would fail.
  arguments->AddElement(other);
  // Three drawings without clearing in between: three records, but a single entry for the weapon.
  for (int32_t frame = 0; frame < 3; ++frame) floor->Render(OFS_X, OFS_Y, WideClip());
  ASSERT_EQ(arguments->Size(), 2);
  EXPECT_EQ(arguments->ElementAt(1), weapon);
  const Rec lifted{AppData::GOBJTYPE_LABO_PARTS, 1, B(*floor) + 297200, 0, 1, Sx(*floor), Sy(*floor) - 24};
  EXPECT_EQ(OfType(Records(), lifted.type), (std::vector<Rec>{lifted, lifted, lifted}));
  EXPECT_TRUE(Only(Records(), [](const Rec& r) { return r.type == T4 || r.seb == 34; }).empty())
      << "a weapon has no plate and no icons";
}

TEST_F(HangarRender, TheMaterialQueueShowsEachRowsPack) {
  const auto floor = Build(HangarFloor::MODEL_WORKSHOP, 3, 1);
  const int32_t sx = Sx(*floor), sy = Sy(*floor), o = O(*floor), b = B(*floor);
  // Two material rows around a removal row, each at its own place.
  const std::vector<LaboTask::WorkRow> rows = {Row(-1, 0, -15, 3, 1), Row(0, -1, 0, 9, 0), Row(-1, 1, -30, 4, 0)};

  // The slot a row puts into picks its pack: slot 0 takes workData_[0] and slot 1 workData_[1], so
  // three rows need two packs. The removal row has no such slot and shows nothing.
  Run(*floor, LaboTask::TYPE_PARTS_REINFORCE, DataPack(NewParts(PART_MODEL)), rows);
  LaboTask& task = floor->laboTask_;
  task.workData_ = {std::make_shared<DataPack>(App().GetItem(MATERIAL, 0)),
                    std::make_shared<DataPack>(App().GetItem(MATERIAL2, 0))};
  // Each pack stands at its row's own place: y 3 and h 1 give sy + 2 - 14 on screen, and y alone
  // gives the depth, 3 * 200 = 600 above O.
  EXPECT_EQ(Only(Draw(floor), [](const Rec& r) { return r.type == T4 && r.seb == 9; }),
            (std::vector<Rec>{{T4, -1, 3 * 200 + o, 9, 3, sx - 15 - 7, sy + 3 - 1 - 14},
                              {T4, -1, 4 * 200 + o, 9, 7, sx - 30 - 7, sy + 4 - 0 - 14}}));

  const auto plane = DrawablePlane();
  const auto first = NewParts(PART_MODEL), second = NewParts(ARMS_MODEL);
  App().partsData_[ARMS_MODEL]->icon_ = 9;
  Run(*floor, LaboTask::TYPE_IMPROVE, DataPack(plane), rows);
  task.workData_ = {std::make_shared<DataPack>(first), std::make_shared<DataPack>(second)};
  const int32_t px = sx - 8;
  // For parts each row makes two records, the background 10 behind its icon. In the queue a weapon
  // has an icon like any other part.
  EXPECT_EQ(Only(Draw(floor), [](const Rec& r) { return r.type == T4; }),
            (std::vector<Rec>{{T4, -1, 3 * 200 + b + 299990, 72, first->GetIconBg(), px - 15, sy + 3 - 1 - 16},
                              {T4, -1, 3 * 200 + o, 71, 6, px - 15, sy + 3 - 1 - 16},
                              {T4, -1, 4 * 200 + b + 299990, 72, second->GetIconBg(), px - 30, sy + 4 - 16},
                              {T4, -1, 4 * 200 + o, 71, 9, px - 30, sy + 4 - 16}}));
  // Were the backgrounds alike, mixing up the two rows' backgrounds would go unnoticed above.
  EXPECT_NE(first->GetIconBg(), second->GetIconBg());
}

TEST_F(HangarRender, TheLaboratoryShowsItsMachineHostAndShutter) {
  const auto lab = Build(HangarFloor::MODEL_LABORATORY, 3, 1);
  // The shutter's record carries this number as its id.
  lab->number_ = 2;
  for (int32_t i = 0; i < 3; ++i) Base().Update();
  const int32_t sx = Sx(*lab), sy = Sy(*lab);
  const Rec closed{AppData::GOBJTYPE_LABO_SHUTTER, 2, O(*lab), 29, 0, sx, sy};
  EXPECT_EQ(OfType(Draw(lab), closed.type), std::vector<Rec>{closed}) << "idle and closed";

  Run(*lab, LaboTask::TYPE_ANALYZE, DataPack(), {Row(-1, -1)});
  // The shutter opens one frame an update, so 39 updates give frame 39.
  for (int32_t i = 0; i < 39; ++i) Base().Update();
  EXPECT_EQ(OfType(Draw(lab), closed.type)[0].frame, 39) << "opening";
  Base().Update();
  Base().Update();
  Rec open = closed;
  // After 41 updates in all the frame rests at LABO_SHUTTER_SPEED.
  open.frame = HangarFloor::LABO_SHUTTER_SPEED;
  EXPECT_EQ(OfType(Draw(lab), closed.type), std::vector<Rec>{open}) << "fully open";

  // The host, standing 40 right of the centre and 5 back.
  lab->loop_ = 17;
  const auto hosts = Only(Draw(lab), [](const Rec& r) { return r.type == T25 && r.seb == 30; });
  EXPECT_EQ(hosts, (std::vector<Rec>{{T25, -1, -5 * 200 + O(*lab), 30, 1, sx + 40, sy - 5}}));

  // With 4 frames a bank, sprites 17, 18 and 21 show frame2 % 4, so 5 gives 1. While thrown is
  // above 0, 19 and 20 show thrown / 2 % 4, so 10 gives 1. Sprite 28 shows thrown / 2 - 1 as long
  // as that is a frame: 2 gives 0, 8 gives 3, while 1 and 10 show none.
  const struct Case {
    int32_t frame2, thrown;
    // {sprite, frame} in order; 28 stands in front of the rest.
    std::vector<std::array<int32_t, 2>> want;
  } cases[] = {
      {5, 0, {{17, 1}, {18, 1}, {21, 1}}},
      {2, 4, {{17, 2}, {18, 2}, {19, 2}, {20, 2}, {21, 2}, {28, 1}}},
      {0, 2, {{17, 0}, {18, 0}, {19, 1}, {20, 1}, {21, 0}, {28, 0}}},
      {0, 1, {{17, 0}, {18, 0}, {19, 0}, {20, 0}, {21, 0}}},
      {3, 10, {{17, 3}, {18, 3}, {19, 1}, {20, 1}, {21, 3}}},
      {0, 8, {{17, 0}, {18, 0}, {19, 0}, {20, 0}, {21, 0}, {28, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "frame " << c.frame2 << ", throwing " << c.thrown);
    // No update runs between these lines and Draw, so the values are drawn as set.
    lab->param_[2] = c.frame2;
    lab->param_[3] = c.thrown;
    std::vector<Rec> want;
    for (const auto& w : c.want) want.push_back({T25, -1, B(*lab) + (w[0] == 28 ? 297000 : 10), w[0], w[1], sx, sy});
    EXPECT_EQ(Only(Draw(lab), [](const Rec& r) { return r.type == T25 && r.seb >= 17 && r.seb <= 28; }), want);
  }
}

TEST_F(HangarRender, ABayWhoseAircraftIsInTheWorkshopShowsItsEmptyStands) {
  const auto plane = DrawablePlane();
  Base().Update();
  const auto bay = Floor(0, 0);
  ASSERT_EQ(bay->planes_[0], plane);
  // Reads the records of the latest Draw, which clears the list first; call it before drawing
  // another floor.
  const auto fighters = [&] { return OfType(Records(), AppData::GOBJTYPE_FIGHTER); };
  auto records = Draw(bay);
  EXPECT_EQ(records[0], FloorSprite(*bay));
  EXPECT_FALSE(fighters().empty()) << "the bay shows its aircraft";

  const auto workshop = Build(HangarFloor::MODEL_WORKSHOP, 3, 1);
  Run(*workshop, LaboTask::TYPE_IMPROVE, DataPack(plane), {Row(0, -1)});
  Base().Update();
  // The aircraft still belongs to the bay; that it has a workshop is what empties the stands.
  ASSERT_EQ(plane->GetWorkshop(), workshop);
  const int32_t sx = Sx(*bay), sy = Sy(*bay), b = B(*bay);
  // The stands mirror each other about the centre. Their depth follows their y at 200 a unit: -8
  // gives 300000 - 1600 = 298400 and -28 gives 300000 - 5600 = 294400.
  EXPECT_EQ(Draw(bay), (std::vector<Rec>{FloorSprite(*bay),
                                         {T25, -1, b + 298400, 4, 0, sx - 40, sy - 8},
                                         {T25, -1, b + 298400, 4, 0, sx + 40, sy - 8},
                                         {T25, -1, b + 294400, 4, 1, sx - 35, sy - 28},
                                         {T25, -1, b + 294400, 4, 1, sx + 35, sy - 28}}));
  Draw(workshop);
  const auto shown = fighters();
  ASSERT_FALSE(shown.empty()) << "the workshop shows the aircraft";
  const auto unit = App().SearchFighter(plane, Fighter::USETYPE_HANGAR);
  ASSERT_NE(unit, nullptr);
  // One hangar unit serves bay and workshop, so it has to be moved to the place where it is drawn.
  EXPECT_EQ(unit->x_, static_cast<float>(workshop->x_)) << "standing in the workshop";
}

TEST_F(HangarRender, AnAircraftIsDrawnThroughItsCachedHangarUnitAtItsObject) {
  const auto plane = DrawablePlane();
  Base().Update();
  const auto bay = Floor(0, 0);
  const auto obj = Base().SearchRoomObject(RoomObject::TYPE_PLANE, plane);
  ASSERT_NE(obj, nullptr);
  // Fractions on purpose: cutting gives 95, -15 and -131, whereas rounding would give 96 and -132,
  // and rounding down -16.
  obj->x_ = 95.7f;
  obj->y_ = -15.2f;
  obj->h_ = -131.9f;
  const int32_t depth = O(*bay);

  App().ClearZSortObjects();
  bay->RednerAirplane(plane, OFS_X, OFS_Y, depth);
  ASSERT_EQ(App().fighters_.size(), 1u);
  const auto unit = App().fighters_[0];
  EXPECT_EQ(unit->airplane_, plane);
  EXPECT_EQ(unit->useType_, Fighter::USETYPE_HANGAR);
  EXPECT_EQ(unit->coordType_, Fighter::COORDTYPE_CENTER);
  EXPECT_EQ(unit->x_, 95.0f);
  EXPECT_EQ(unit->y_, -15.0f);
  EXPECT_FLOAT_EQ(unit->GetH(), -131.0f);
  // The drawing lends the unit its depth offset and must take it back, or the next drawing of the
  // unit elsewhere would lie at the wrong depth.
  EXPECT_EQ(unit->depthOffset_, 0);
  EXPECT_EQ(unit->shadowAltitude_, 0);
  const auto onFloor = Records();
  ASSERT_FALSE(onFloor.empty());

  // The same unit drawn by itself at that place: every record lies the
  // floor's depth further back, nothing else changes.
  App().ClearZSortObjects();
  unit->Render(OFS_X, OFS_Y);
  const auto plain = Records();
  ASSERT_EQ(plain.size(), onFloor.size());
  for (size_t i = 0; i < plain.size(); ++i) {
    Rec moved = plain[i];
    moved.depth += depth;
    EXPECT_EQ(onFloor[i], moved) << "record " << i;
  }

  // Drawn again it keeps the one unit.
  bay->RednerAirplane(plane, OFS_X, OFS_Y, depth);
  EXPECT_EQ(App().fighters_.size(), 1u);

  // A failing drawing passes on and still sets the offsets back.
  const int32_t kept = App().gameObjectSize_[0];
  // Makes the entry of the next record throw in the middle of the drawing; the true size is put
  // back before anything else uses the list.
  App().gameObjectSize_[0] = -1;  // the next record has no row
  EXPECT_ANY_THROW(bay->RednerAirplane(plane, OFS_X, OFS_Y, depth));
  App().gameObjectSize_[0] = kept;
  EXPECT_EQ(unit->depthOffset_, 0);
  EXPECT_EQ(unit->shadowAltitude_, 0);

  // Without its room object nothing is drawn, but the unit is made.
  App().fighters_.clear();
  // The unit list was emptied just before, so the one unit found at the end must have been made by
  // this call.
  Base().RemoveRoomObject(obj);
  App().ClearZSortObjects();
  bay->RednerAirplane(plane, OFS_X, OFS_Y, depth);
  EXPECT_TRUE(Records().empty());
  ASSERT_EQ(App().fighters_.size(), 1u);
  EXPECT_EQ(App().fighters_[0]->airplane_, plane);
}

// The frame is loop_ / 2 % 4 with loop_ at 1 after the first update: 1 gives 0, 2 and 3 give 1, 7
// gives 3, and 8 starts again at 0. The store beside it gets the same updates and must stay on
// frame 0.
TEST_F(HangarRender, TheAnimatedFloorCyclesFourFramesEveryTwoUpdates) {
  const auto animated = Build(5, 3, 1);
  const auto store = Floor(2, 1);
  ASSERT_EQ(store->modelId_, HangarFloor::MODEL_STORE);
  const int32_t frames[] = {0, 1, 1, 2, 2, 3, 3, 0, 0, 1};
  for (const int32_t want : frames) {
    Base().Update();
    SCOPED_TRACE(testing::Message() << "update " << animated->loop_);
    EXPECT_EQ(Draw(animated), std::vector<Rec>{FloorSprite(*animated, want)});
    EXPECT_EQ(Draw(store), std::vector<Rec>{FloorSprite(*store, 0)});
  }
}

}  // namespace
}  // namespace gametest
