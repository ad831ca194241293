// The departure's loading: the roaming battle events a sortie of the
// roaming area puts back on its stage, then, over the demo content on the
// real worker, what the field's sortie keeps loaded: the pictures reloaded
// on the UI thread while the worker waits, the creature archive opened only
// for a creature picture, the shapes of what flies and is met, and the
// co-operating pilots who join the battle team outside the arena.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "framework/graphics/Image.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AirplaneData.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/MapEventData.h"
#include "game/data/QuestData.h"
#include "game/data/StageData.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Quest.h"
#include "game/model/ShapeData.h"
#include "tests/game/menus/WorkerWorld.h"
#include "tests/support/Bytes.h"
#include "tests/support/SourceDir.h"
#include "tests/support/game/SceneKit.h"
#include "tools/democontent/GameData.h"
#include "tools/democontent/Shape.h"
#include "tools/jarpack/JarWriter.h"

namespace gametest {
namespace {

using game::AppData;
using game::IntArray;
using game::IntTable;
using game::MapEventData;
using game::StageData;
using game::SubForm;
using game::Util;

// Tests the loading step of a departure on two levels. The first tests build one-row stages by
// hand and call PlaceRoamingEvents directly, seeding the shared random generator so that its draws
// are known. The rest open a plan screen over the demo content, run the departure on a worker
// thread and look at the picture and shape tables, the battle team and the field afterwards. Many
// of those checks rest on object identity: a test keeps its own pointer to a loaded object, then
// asks whether the table still holds that very object or whether it was disposed of.
constexpr int32_t NONE = -1;
constexpr int32_t FOUND = game::BaseData::STATE_FINDED;
constexpr int32_t HIDDEN = game::BaseData::STATE_UNFINDED;
constexpr int32_t FOUGHT = MapEventData::STATE_FINISH;

// --- the roaming events, on a stage of one row of cells ---

struct CellSpec {
  // 0 is a cell with a path; -1 is one without, where no event may be placed.
  int32_t route = 0;
  // The mark in the cell's event slot, with -1 for an empty slot.
  int32_t event = -1;
  bool seen = false;
  // A treasure drop lies here, which makes the cell unusable even though its event slot is empty.
  bool drop = false;
};

// The defaults describe a fought battle, so in the tables below {{}} is one fought battle and {{},
// {}} is two.
struct EventSpec {
  int32_t type = MapEventData::TYPE_BATTLE;
  int32_t state = FOUGHT;
};

// Map events get ids from 10 on, so a cell's mark is 110, 111, ...
constexpr int32_t kFirstEventId = 10;
// Takes the event's position in the spec list, not its id: Mark(1) stands for the event with id 11
// and gives 111.
int32_t Mark(int32_t event) { return StageData::EVENT_MAP + kFirstEventId + event; }

// A stage one row high, built from the specs. The events are shared with the stage, so States()
// sees what the placing did to them, and cachedMap is a marker for telling whether the stage's
// expanded map was replaced.
struct RoamStage {
  std::shared_ptr<StageData> stage = std::make_shared<StageData>();
  std::vector<std::shared_ptr<MapEventData>> events;
  sys::Array<IntTable> cachedMap = sys::Array<IntTable>(1);

  RoamStage(const std::vector<CellSpec>& cells, const std::vector<EventSpec>& specs) {
    const auto n = static_cast<int32_t>(cells.size());
    IntTable row(n);
    sys::Array<uint8_t> seen(n);
    for (int32_t x = 0; x < n; ++x) {
      const CellSpec& c = cells[static_cast<size_t>(x)];
      // Route and event sit in the second and third places of the cell; Slots() reads the event
      // back through MC_EVENT.
      row[x] = IntArray{1, c.route, c.event, -1};
      seen[x] = c.seen ? StageData::VISIBLE_CELL : StageData::VISIBLE_NONE;
      if (c.drop) {
        auto drop = std::make_shared<game::DataPack>();
        // The column x in these options ties the drop to its cell.
        drop->opt_ = {1, x, 0, 0, 1};
        stage->fieldDropItems_.push_back(drop);
      }
    }
    stage->area_ = SubForm::ROAMING_AREA;
    stage->mapchips_ = game::IntTable3{row};
    stage->visibleMapChips_ = sys::Array<sys::Array<uint8_t>>{seen};
    stage->mapEvents_ = sys::Array<std::shared_ptr<MapEventData>>(static_cast<int32_t>(specs.size()));
    for (size_t i = 0; i < specs.size(); ++i) {
      auto e = std::make_shared<MapEventData>();
      e->id_ = kFirstEventId + static_cast<int32_t>(i);
      e->type_ = specs[i].type;
      e->state_ = specs[i].state;
      stage->mapEvents_[static_cast<int32_t>(i)] = e;
      events.push_back(e);
    }
    // The stage starts with the same array object this struct holds, which is what CacheKept()
    // compares later.
    stage->expandMap_ = cachedMap;
  }
  std::vector<int32_t> Slots() const {
    std::vector<int32_t> v;
    for (const auto& cell : stage->mapchips_[0]) v.push_back(cell[StageData::MC_EVENT]);
    return v;
  }
  std::vector<int32_t> States() const {
    std::vector<int32_t> v;
    for (const auto& e : events) v.push_back(e->state_);
    return v;
  }
  // Compares the reference, not the contents: an equal but newly made map would count as dropped.
  bool CacheKept() const { return ReferenceEquals(stage->expandMap_, cachedMap); }
};

// The values the shared generator's first draw of Random(2) takes over the
// seeds: the tests below run every case on both.
std::vector<int64_t> SeedsForBothCounts() {
  std::vector<int64_t> seeds;
  std::set<int32_t> draws;
  // Stops as soon as both values have turned up; the bound keeps the search finite if one of them
  // never does.
  for (int64_t seed = 1; seed < 64 && draws.size() < 2; ++seed) {
    Util::Randomize(seed);
    // insert reports true only for a value not seen before, so the result has one seed that draws
    // 0 and one that draws 1, in the order they were found.
    if (draws.insert(Util::Random(2)).second) seeds.push_back(seed);
  }
  EXPECT_EQ(draws.size(), 2u) << "seeds for both draws";
  return seeds;
}

// Where an event may go: a cell with a path, no drop, and an event slot that is empty or holds a
// red, yellow or blue mark. Enemy, town and goal cells are taken. Each case has at most one cell
// that can be used, so the outcome must be the same under both seeds, whatever the generator
// draws.
TEST(DepartureLoadRoaming, AFoughtBattleEventTakesTheOneFreeCellFoundOnlyWhereThePlayerHasLooked) {
  // The event's old cell holds a treasure drop, so it cannot take it again.
  const auto old = [](int32_t event) { return CellSpec{.route = 0, .event = Mark(event), .drop = true}; };
  const CellSpec pathless{.route = -1};
  const CellSpec enemy{.event = StageData::EVENT_ENEMY};
  const CellSpec dropped{.drop = true};
  const struct {
    const char* what;
    std::vector<CellSpec> cells;
    std::vector<EventSpec> events;
    std::vector<int32_t> slots;
    std::vector<int32_t> states;
    // The expected return value: true when an event found a new cell.
    bool placed;
    // Not simply the opposite of placed. With no free cell nothing is placed, yet the old mark is
    // cleared, so the map changed and the cache must go.
    bool cacheKept;
  } cases[] = {
      {"a seen free cell: found at once",
       {old(0), pathless, enemy, dropped, {.seen = true}},
       {{}},
       {-1, -1, StageData::EVENT_ENEMY, -1, Mark(0)},
       {FOUND},
       true,
       false},
      {"a hidden free cell: it waits to be found",
       {old(0), pathless, {}, enemy},
       {{}},
       {-1, -1, Mark(0), StageData::EVENT_ENEMY},
       {HIDDEN},
       true,
       false},
      {"a red cell takes it", {old(0), {.event = StageData::EVENT_RED}}, {{}}, {-1, Mark(0)}, {HIDDEN}, true, false},
      {"a yellow cell takes it",
       {old(0), {.event = StageData::EVENT_YELLOW, .seen = true}},
       {{}},
       {-1, Mark(0)},
       {FOUND},
       true,
       false},
      {"a blue cell takes it", {old(0), {.event = StageData::EVENT_BLUE}}, {{}}, {-1, Mark(0)}, {HIDDEN}, true, false},
      {"no free cell: it leaves its old one and stays fought",
       {old(0), {.event = StageData::EVENT_TOWN}, {.event = StageData::EVENT_GOAL}, pathless},
       {{}},
       {-1, StageData::EVENT_TOWN, StageData::EVENT_GOAL, -1},
       {FOUGHT},
       false,
       false},
      {"no battle event on the stage",
       {{}, {.seen = true}},
       {{.type = MapEventData::TYPE_CASKET, .state = FOUGHT}},
       {-1, -1},
       {FOUGHT},
       false,
       true},
      {"one battle not yet fought and none fought",
       {{}, {.seen = true}},
       {{.state = FOUND}},
       {-1, -1},
       {FOUND},
       false,
       true},
      {"two battles not yet fought hold a fought one back",
       {old(0), {}, {.seen = true}},
       {{}, {.state = FOUND}, {.state = HIDDEN}},
       {Mark(0), -1, -1},
       {FOUGHT, FOUND, HIDDEN},
       false,
       true},
  };
  for (const int64_t seed : SeedsForBothCounts()) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", seed " + std::to_string(seed));
      RoamStage s(c.cells, c.events);
      // Seeded right before the call, because earlier cases have moved the shared generator on by
      // a varying number of draws.
      Util::Randomize(seed);
      EXPECT_EQ(SubForm::PlaceRoamingEvents(*s.stage), c.placed);
      EXPECT_EQ(s.Slots(), c.slots);
      EXPECT_EQ(s.States(), c.states);
      EXPECT_EQ(s.CacheKept(), c.cacheKept) << "the expanded map is dropped only when a cell changed";
    }
  }
}

// Foretells the result of each seed by making the same draws first. The three free cells weigh 1 +
// 100 + 100 = 201, so the seen one is picked about once in 201 tries.
TEST(DepartureLoadRoaming, TheLastFoughtEventsRoamOneOrTwoAndAHiddenCellIsAHundredTimesLikelier) {
  // Two fought battles, none waiting: the draw of Random(2) lets the last
  // one roam, or both. Each picks between a seen cell (weight 1) and a
  // hidden one (100), in map order.
  std::set<int32_t> picked;
  // Runs until a seen and a hidden cell have both been picked. The seen one is so rare that
  // thousands of seeds are allowed for it.
  for (int64_t seed = 1; seed < 4000 && picked.size() < 2; ++seed) {
    SCOPED_TRACE(seed);
    RoamStage s({{.seen = true}, {}, {}}, {{}, {}});
    Util::Randomize(seed);
    // These two draws must match those of PlaceRoamingEvents in order, range and integer width:
    // first how many events roam, then the cell of the first one. Seeding again afterwards rewinds
    // the generator so that the call meets the same numbers.
    const int32_t count = Util::Random(2) + 1;
    const int64_t first = Util::Random(int64_t{201});
    Util::Randomize(seed);
    ASSERT_TRUE(SubForm::PlaceRoamingEvents(*s.stage));
    const std::vector<int32_t> slots = s.Slots();
    // The last event goes first, over the seen cell and two hidden ones.
    const int32_t at = first < 1 ? 0 : first < 101 ? 1 : 2;
    // A draw of 0 means cell 0, 1 to 100 cell 1 and 101 to 200 cell 2. A draw of 100, for example,
    // puts the last event on cell 1, and it becomes hidden there.
    ASSERT_EQ(slots[static_cast<size_t>(at)], Mark(1));
    EXPECT_EQ(s.events[1]->state_, at == 0 ? FOUND : HIDDEN);
    if (count == 1) {
      EXPECT_EQ(s.events[0]->state_, FOUGHT) << "only the last one roams";
      EXPECT_EQ(std::count(slots.begin(), slots.end(), Mark(0)), 0);
    } else {
      // The second event's cell draw is not foretold, so the check is just that it left the fought
      // state and stands on exactly one cell.
      EXPECT_NE(s.events[0]->state_, FOUGHT) << "both roam";
      EXPECT_EQ(std::count(slots.begin(), slots.end(), Mark(0)), 1);
    }
    // Cells 1 and 2 count as one outcome, since both are hidden.
    picked.insert(at == 0 ? 0 : 1);
  }
  EXPECT_EQ(picked.size(), 2u) << "both a seen and a hidden cell were drawn";
}

// --- the departure over the demo content ---

std::vector<uint8_t> SolidPng(int32_t w, int32_t h, engine::Color32 c) {
  auto texture = std::make_shared<engine::Texture2D>(w, h);
  texture->SetPixels32(std::vector<engine::Color32>(static_cast<size_t>(w) * static_cast<size_t>(h), c));
  return texture->EncodeToPNG();
}

std::vector<jarpack::JarEntry> Entries(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& files) {
  std::vector<jarpack::JarEntry> entries;
  for (const auto& [name, bytes] : files) entries.push_back({.name = name, .content = bytes, .flag = 0, .size = std::nullopt});
  return entries;
}

// Makes a new object on each call, so two pictures with equal pixels can still be told apart by
// pointer.
std::shared_ptr<orvel::Image> Picture() {
  const auto png = SolidPng(4, 4, {10, 200, 10, 255});
  sys::ByteArray bytes(static_cast<int32_t>(png.size()));
  std::copy(png.begin(), png.end(), bytes.Data());
  return orvel::Image::Load(bytes, orvel::Image::Format::Default, orvel::Image::Filter::Default);
}

// Stage pictures: 2 is what every bank draws, 3 a picture no bank draws.
constexpr int32_t kGround = 2;
constexpr int32_t kUnused = 3;
// Creature pictures: a named one, another named one, and a number no file
// stands for.
constexpr int32_t kGreen = 5;
constexpr int32_t kRed = 6;
constexpr int32_t kNoFile = 7;
// Aircraft models of the test, their shapes 130 and 131 (files "f11" and
// "f12").
constexpr int32_t kLeaderModel = 90;
constexpr int32_t kFourthModel = 91;
// Large enough for shape places 130 and 131 to fall inside the tables.
constexpr int32_t kShapeSlots = 200;

// The demo game set up so that a departure has something to keep, something to drop and something
// to load. Tests usually change the tables, open a Plan() and pass it to Depart(), which runs the
// worker to its end.
class DepartureLoad : public WorkerWorld {
 protected:
  void SetUp() override {
    WorkerWorld::SetUp();
    democontent::InstallGameData(App(), testsupport::SourceDir() / "tools" / "democontent" / "data");
    PutSavableGame(App(), 3);
    App().eventNum_ = IntArray(0);
    // The stage is looked up by name, so the fixture does not depend on its id; if the content
    // lacks it, the assertion below ends the set-up.
    for (const auto& s : App().stageData_) {
      if (s && s->name_ == orvel::String(u"平原の全景")) stage_ = s;
    }
    ASSERT_TRUE(stage_);
    for (const auto& a : App().areaData_) {
      if (a) a->NewGame();
    }
    area_ = stage_->GetArea();
    ASSERT_TRUE(area_);
    stage_->GetMap();
    // With this flag on, the leader is the one pilot who flies. With it off, the fourth place
    // flies character 1's own aircraft, and that shape would have to stay loaded too.
    App().On(AppData::FLAG_SALE_BOSS_LICENSE);

    // The stage pictures: every bank of the set draws picture 2.
    App().resStage_ = MakeSet(64, 4);
    // Whichever banks the field turns out to use, the one stage picture they need is kGround.
    for (int32_t b = 0; b < 64; ++b) PutBank(App().resStage_, b, PieceBank(1, {{Piece(0, kGround, 0, 0, 0, 0, 4, 4)}}));
    App().stageImageFiles_ = game::StringArray(4);
    App().stageImageFiles_[kGround] = u"ground.png";
    App().stageImageFiles_[kUnused] = u"unused.png";
    // Only ground.png is in the archive. Its slot in the picture table stays empty, so a departure
    // has to load it from here.
    WriteResourceArchive(temp_.Path(), "stage", Entries({{"ground.png", SolidPng(4, 4, {200, 100, 0, 255})}}));
    // Loaded in advance although no bank draws it, so that the departure has a picture to drop.
    App().resStage_->img[kUnused] = Picture();

    App().creatureImageFiles_ = game::StringArray(8);
    App().creatureImageFiles_[kGreen] = u"green.png";
    App().creatureImageFiles_[kRed] = u"red.png";
    App().creatureImages_ = AppData::ImageTable(8);
    App().creatureImages_[kRed] = Picture();
    // By default the creatures need no picture, so tests that are not about creature pictures need
    // neither folder nor archive for them.
    SetCreaturePictures(kNoFile);

    // The leader flies model 90; character 1's own is model 91.
    for (const auto& [id, image] : {std::pair{kLeaderModel, 30}, std::pair{kFourthModel, 31}}) {
      auto model = std::make_shared<game::AirplaneData>();
      model->id_ = id;
      model->image_ = image;
      Put(App().airplaneData_, id, model);
    }
    leader_ = App().characters_[0];
    leader_->plane_ = std::make_shared<game::Airplane>();
    leader_->plane_->Init(App().airplaneData_[kLeaderModel]);
    App().battleTeam_[0] = leader_;
    App().characters_[1]->planeModel_ = kFourthModel;
    App().airplaneShapeFiles_ = game::StringArray(kShapeSlots);
    App().creatureShapeFiles_ = game::StringArray(kShapeSlots);
    for (int32_t i = 100; i < kShapeSlots; ++i) App().airplaneShapeFiles_[i] = App().creatureShapeFiles_[i] = u"";
    App().airplaneShape_ = sys::Array<game::ShapeDataPtr>(kShapeSlots);
    App().creatureShape_ = sys::Array<game::ShapeDataPtr>(kShapeSlots);
  }
  // Every creature kind is drawn from that one picture.
  void SetCreaturePictures(int32_t image) {
    for (const auto& c : App().creatureData_) {
      if (c) c->image_ = image;
    }
  }
  // Supplies the creature picture as a loose file in place of an archive. Only green.png is
  // written, so no other creature picture can come from here.
  void WriteCreatureFolder() {
    const auto folder = temp_.Path() / "assets" / "Data" / "creature";
    std::filesystem::create_directories(folder);
    testsupport::WriteFileBytes(folder / "green.png", SolidPng(4, 4, {0, 200, 0, 255}));
  }
  game::SubFormPtr Plan(int32_t type = SubForm::TYPE_ADVENTURE_PLAN) {
    const auto plan = Open(type);
    plan->area_ = area_;
    // An arena plan gets no stage, while the other plans fly to the fixture's stage.
    plan->stage_ = type == SubForm::TYPE_ARENA_PLAN ? nullptr : stage_;
    return plan;
  }
  // Departs and takes the outcome; the state the worker ended in.
  int32_t Depart(const game::SubFormPtr& plan) {
    Start(plan, SubForm::THMODE_DEPARTURE);
    Await();
    // Read before Step, which lets the screen act on the outcome and so may change its state.
    const int32_t state = plan->thState_.load();
    Step(plan);
    return state;
  }
  // The shape places of the creatures on the field that was just built. It needs App().field_, so
  // call it only after a departure that succeeded.
  std::vector<int32_t> FieldCreatureShapes() {
    std::vector<int32_t> v;
    const IntArray ids = App().field_->GetUsingCreatureList();
    for (int32_t i = 0; i < ids.Length(); ++i) v.push_back(App().creatureData_[ids[i]]->GetShapeIndex());
    return v;
  }

  // The area of stage_, handed to each plan.
  std::shared_ptr<game::AreaData> area_;
  std::shared_ptr<StageData> stage_;
  // Character 0, who flies kLeaderModel from the first place of the battle team.
  std::shared_ptr<game::Character> leader_;
};

// Uses Start and Await in place of Depart, because the tables have to be examined while the worker
// is still waiting.
TEST_F(DepartureLoad, UnusedPicturesAreDroppedAndTheSortiesOnesLoadedOnTheUiThreadWhileTheWorkerWaits) {
  SetCreaturePictures(kGreen);
  WriteCreatureFolder();
  // Holding these pointers keeps the objects alive after their slots are cleared, so they can
  // still be asked whether they were disposed of.
  const auto unused = App().resStage_->img[kUnused];
  const auto red = App().creatureImages_[kRed];
  const auto plan = Plan();
  Start(plan, SubForm::THMODE_DEPARTURE);
  // The worker hands the pictures to this thread and waits: nothing of
  // them has changed until this thread runs the work.
  ASSERT_TRUE(testsupport::SpinUntil([this] { return orvel::IApplicationTestPeer::QueuedTasks(app_) > 0; }));
  // The worker has not finished, so the unchanged tables below show that it left the pictures to
  // this thread.
  EXPECT_FALSE(frames_.back()->Done());
  EXPECT_EQ(App().resStage_->img[kUnused], unused);
  EXPECT_FALSE(App().resStage_->img[kGround]);
  EXPECT_EQ(App().creatureImages_[kRed], red);
  Await();
  ASSERT_EQ(plan->thState_.load(), SubForm::THSTATE_OK);
  Step(plan);
  ASSERT_TRUE(App().field_);
  // Guards for the checks below: a field without banks or creatures would need no pictures at all.
  ASSERT_GT(App().field_->GetUsingSebList().Length(), 0);
  ASSERT_GT(App().field_->GetUsingCreatureList().Length(), 0);

  EXPECT_TRUE(unused->IsDisposed());
  EXPECT_EQ(App().resStage_->img[kUnused], nullptr);
  ASSERT_TRUE(App().resStage_->img[kGround]);
  EXPECT_EQ(App().resStage_->img[kGround]->GetWidth(), 4);
  EXPECT_TRUE(red->IsDisposed());
  EXPECT_EQ(App().creatureImages_[kRed], nullptr);
  ASSERT_TRUE(App().creatureImages_[kGreen]) << "the creatures' picture";
  EXPECT_FALSE(App().creatureImages_[kGreen]->IsDisposed());
}

// Both cases start with the stage's picture loaded. The creatures' picture is either missing or
// there already, and the source on disk is chosen so that a needless load would show.
TEST_F(DepartureLoad, APictureTheSortieDrawsKeepsItsObjectAndOnlyEmptySlotsLoad) {
  SetCreaturePictures(kGreen);
  const struct {
    const char* what;
    bool greenLoaded;
  } cases[] = {
      {"the creatures' picture is missing: it alone comes from the folder", false},
      {"every picture is there: the damaged creature archive is never opened", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto creatureFolder = temp_.Path() / "assets" / "Data" / "creature";
    const auto creatureArchive = temp_.Path() / "assets" / "Data" / "creature.dat";
    // Both sources are removed first, so the folder of one case cannot supply the picture in the
    // next.
    std::filesystem::remove_all(creatureFolder);
    std::filesystem::remove(creatureArchive);
    if (c.greenLoaded) {
      // Opening this archive would end the departure in THSTATE_NG, as the next test shows, so
      // THSTATE_OK below means that it was left alone.
      testsupport::WriteFileBytes(creatureArchive, {0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF});
    } else {
      WriteCreatureFolder();
    }
    // A 4 x 4 picture each, held by a screen as the departure starts.
    const auto ground = Picture();
    App().resStage_->img[kGround] = ground;
    const auto unused = Picture();
    App().resStage_->img[kUnused] = unused;
    const auto green = c.greenLoaded ? Picture() : nullptr;
    App().creatureImages_[kGreen] = green;
    const auto red = Picture();
    App().creatureImages_[kRed] = red;

    ASSERT_EQ(Depart(Plan()), SubForm::THSTATE_OK);
    EXPECT_EQ(App().resStage_->img[kGround], ground) << "the stage's picture in use is the same object";
    EXPECT_FALSE(ground->IsDisposed());
    EXPECT_TRUE(unused->IsDisposed());
    EXPECT_EQ(App().resStage_->img[kUnused], nullptr);
    EXPECT_TRUE(red->IsDisposed());
    EXPECT_EQ(App().creatureImages_[kRed], nullptr);
    ASSERT_TRUE(App().creatureImages_[kGreen]);
    EXPECT_FALSE(App().creatureImages_[kGreen]->IsDisposed());
    if (c.greenLoaded) {
      EXPECT_EQ(App().creatureImages_[kGreen], green) << "kept, not loaded again";
    } else {
      EXPECT_EQ(App().creatureImages_[kGreen]->GetWidth(), 4) << "loaded from the folder";
    }
    // The screens are cleared away so that the next case opens its plan on an empty stack.
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(DepartureLoad, TheCreatureArchiveOpensOnlyForACreaturePicture) {
  // A damaged creature archive: opening it fails the departure.
  testsupport::WriteFileBytes(temp_.Path() / "assets" / "Data" / "creature.dat",
                              {0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF});
  const struct {
    const char* what;
    int32_t image;
    int32_t state;
  } cases[] = {
      {"the creatures' number names no file: nothing to open", kNoFile, SubForm::THSTATE_OK},
      {"a creature picture is needed: the damaged archive fails the departure", kGreen, SubForm::THSTATE_NG},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetCreaturePictures(c.image);
    const auto red = Picture();
    App().creatureImages_[kRed] = red;
    // Cleared so that a field found afterwards can only come from this departure.
    App().field_.reset();
    EXPECT_EQ(Depart(Plan()), c.state);
    // Either way the pictures of before are dropped, and the stage's are
    // loaded.
    EXPECT_TRUE(red->IsDisposed());
    // The table ends up empty in both cases: kNoFile names nothing to load, and the load of kGreen
    // fails.
    for (int32_t i = 0; i < App().creatureImages_.Length(); ++i) EXPECT_FALSE(App().creatureImages_[i]) << i;
    EXPECT_TRUE(App().resStage_->img[kGround]);
    if (c.state == SubForm::THSTATE_OK) {
      EXPECT_TRUE(App().field_);
    } else {
      EXPECT_FALSE(App().field_) << "a failed departure flies nowhere";
      ASSERT_TRUE(TopDialog());
      EXPECT_EQ(TopDialog()->GetText(), orvel::String(u"エラーが発生しました"));
    }
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

// Fills nearly all shape places with empty objects, departs and checks that just the ones in use
// are left. Keeping the originals in two vectors shows that a shape still present was kept and not
// loaded again.
TEST_F(DepartureLoad, OnlyTheShapesOfWhatFliesAndIsMetStayLoaded) {
  // The archive has the leader's shape alone. The one for place 131 has no entry, so in the second
  // case it must be the object loaded beforehand.
  WriteResourceArchive(temp_.Path(), "shape", Entries({{"f11.bin", democontent::ModelShape(30, 20, false)}}));
  const struct {
    const char* what;
    bool licence;
  } cases[] = {
      {"the licence bought: the leader's aircraft alone", true},
      {"without it the fourth place flies character 1's own", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.licence) {
      App().On(AppData::FLAG_SALE_BOSS_LICENSE);
    } else {
      App().Off(AppData::FLAG_SALE_BOSS_LICENSE);
    }
    // Every slot loaded but the leader's, which comes from the archive.
    std::vector<game::ShapeDataPtr> planes, creatures;
    for (int32_t i = 0; i < kShapeSlots; ++i) {
      planes.push_back(i == 130 ? nullptr : std::make_shared<game::ShapeData>());
      creatures.push_back(std::make_shared<game::ShapeData>());
      App().airplaneShape_[i] = planes.back();
      App().creatureShape_[i] = creatures.back();
    }
    ASSERT_EQ(Depart(Plan()), SubForm::THSTATE_OK);
    ASSERT_TRUE(App().field_);
    const std::vector<int32_t> met = FieldCreatureShapes();
    // An empty list would make the creature half of the loop check nothing but removals.
    ASSERT_FALSE(met.empty());
    ASSERT_TRUE(App().airplaneShape_[130]) << "the leader's shape, loaded";
    // A shape read from the archive has a flight pattern, which tells it from the empty objects
    // put into the other places.
    EXPECT_TRUE(App().airplaneShape_[130]->patterns_[game::ShapePattern::TYPE_FLIGHT]);
    for (int32_t i = 0; i < kShapeSlots; ++i) {
      if (i == 130) continue;
      // Character 1's aircraft, at place 131, flies only when the licence is missing.
      const bool flies = i == 131 && !c.licence;
      EXPECT_EQ(App().airplaneShape_[i], flies ? planes[static_cast<size_t>(i)] : nullptr) << "aircraft " << i;
      const bool isMet = std::find(met.begin(), met.end(), i) != met.end();
      EXPECT_EQ(App().creatureShape_[i], isMet ? creatures[static_cast<size_t>(i)] : nullptr) << "creature " << i;
    }
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

// Runs the same two pilots through a plan sortie and an arena battle. The plan sortie gives them
// places in the battle team and the character table; the arena must leave both untouched, although
// their aircraft's shape is kept either way.
TEST_F(DepartureLoad, ACoOperatingTeamJoinsTheBattleTeamOutsideTheArena) {
  std::vector<std::shared_ptr<game::Character>> coop;
  for (int32_t k = 0; k < 2; ++k) {
    auto pilot = std::make_shared<game::Character>(-1);
    pilot->type_ = game::Character::TYPE_NETWORK;
    pilot->plane_ = std::make_shared<game::Airplane>();
    pilot->plane_->Init(App().airplaneData_[kFourthModel]);
    coop.push_back(pilot);
  }
  // Replaces the departure's worker body with one that passes the pilots to LoadSortie. The lambda
  // copies the vector, but the copies point to the same characters, so the pointer checks below
  // hold.
  SubForm::SetThreadBody(SubForm::THMODE_DEPARTURE,
                         [coop](SubForm::ThreadFrame& frame) { SubForm::LoadSortie(frame, coop); });
  const struct {
    const char* what;
    int32_t type;
    bool joins;
  } cases[] = {
      {"a sortie of the plan", SubForm::TYPE_ADVENTURE_PLAN, true},
      {"an arena battle", SubForm::TYPE_ARENA_PLAN, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    App().battleTeam_ = {leader_, nullptr, nullptr, nullptr};
    // Joining gives a pilot an id, so it is set back to -1 before each case.
    for (auto& pilot : coop) pilot->id_ = -1;
    // New characters are added from this index on, so an id of at least this value marks a pilot
    // who has just joined.
    const int32_t before = App().characters_.Length();
    // A marker value: a sortie overwrites the stage entry with its own id, while an arena battle
    // has to leave both at 5.
    for (const int32_t i : {AppData::SAVEI_ADVENTURE_AREA, AppData::SAVEI_ADVENTURE_STAGE}) App().save_->ints[i] = 5;
    App().airplaneShape_[131] = std::make_shared<game::ShapeData>();
    ASSERT_EQ(Depart(Plan(c.type)), SubForm::THSTATE_OK);
    // Their aircraft is among what flies either way: its shape stays.
    EXPECT_TRUE(App().airplaneShape_[131]);
    if (c.joins) {
      for (size_t k = 0; k < coop.size(); ++k) {
        // The pair takes the third and fourth places, behind the leader.
        EXPECT_EQ(App().battleTeam_[2 + k], coop[k]) << k;
        ASSERT_GE(coop[k]->id_, before) << "a pilot of the player's own";
        EXPECT_EQ(App().characters_[coop[k]->id_], coop[k]);
      }
      EXPECT_EQ(Int(AppData::SAVEI_ADVENTURE_STAGE), stage_->id_);
    } else {
      EXPECT_EQ(App().battleTeam_[2], nullptr);
      EXPECT_EQ(App().battleTeam_[3], nullptr);
      EXPECT_EQ(App().characters_.Length(), before);
      EXPECT_EQ(Int(AppData::SAVEI_ADVENTURE_AREA), 5) << "an arena battle records no adventure";
      EXPECT_EQ(Int(AppData::SAVEI_ADVENTURE_STAGE), 5);
    }
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

// Three departures from the same stage, differing in its area and in whether a quest leads there.
// Both the stage's map and the field built from it are searched for the event's mark.
TEST_F(DepartureLoad, AFoughtBattleEventRoamsOntoTheFieldOnlyOnAStageOfTheRoamingAreaWithoutAQuest) {
  // A fought battle event of the stage, on no cell yet.
  auto event = std::make_shared<MapEventData>();
  // The next unused index of the event table, so no existing event is replaced.
  event->id_ = App().mapEventData_.Length();
  event->type_ = MapEventData::TYPE_BATTLE;
  event->state_ = FOUGHT;
  Put(App().mapEventData_, event->id_, event);
  sys::Array<std::shared_ptr<MapEventData>> events(stage_->mapEvents_.Length() + 1);
  for (int32_t i = 0; i < stage_->mapEvents_.Length(); ++i) {
    // The stage's own battles count as fought, so this one may roam.
    const auto& own = stage_->mapEvents_[i];
    if (own && own->type_ == MapEventData::TYPE_BATTLE) own->state_ = FOUGHT;
    events[i] = own;
  }
  // The last place matters: when the draw lets a single event roam, it is the last fought one, so
  // this event moves under either draw.
  events[events.Length() - 1] = event;
  stage_->mapEvents_ = events;
  const int32_t mark = StageData::EVENT_MAP + event->id_;
  auto quest = std::make_shared<game::Quest>();
  quest->id_ = 4;
  quest->questType_ = game::QuestData::QUESTTYPE_ADVENTURE;
  // The quest names its stage here, which is how the second case reaches the same stage with no
  // stage_ set on the plan.
  quest->questData_ = IntArray{stage_->id_};
  const int32_t ownArea = stage_->area_;
  // The map's event slots as they stand, put back before each departure.
  std::vector<int32_t> slots;
  for (const auto& row : stage_->mapchips_) {
    for (const auto& cell : row) slots.push_back(cell[StageData::MC_EVENT]);
  }
  const struct {
    const char* what;
    int32_t area;
    bool quest;
    bool roams;
  } cases[] = {
      {"a stage of the roaming area", SubForm::ROAMING_AREA, false, true},
      {"the same for a quest", SubForm::ROAMING_AREA, true, false},
      {"a stage of another area", ownArea, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    stage_->area_ = c.area;
    event->state_ = FOUGHT;
    size_t next = 0;
    for (const auto& row : stage_->mapchips_) {
      // Written in the same row and cell order in which the slots were collected, so a mark placed
      // by the case before is wiped out.
      for (const auto& cell : row) cell[StageData::MC_EVENT] = slots[next++];
    }
    stage_->ResetMap();
    const auto plan = Plan();
    if (c.quest) {
      plan->stage_ = nullptr;
      plan->quest_ = quest;
    }
    App().field_.reset();
    ASSERT_EQ(Depart(plan), SubForm::THSTATE_OK);
    ASSERT_TRUE(App().field_);
    // Holds the route of the cell where the mark was found. Being optional, it keeps "on no cell"
    // apart from a cell whose route is -1.
    std::optional<int32_t> onMap;
    for (const auto& row : stage_->mapchips_) {
      for (const auto& cell : row) {
        if (cell[StageData::MC_EVENT] == mark) onMap = cell[StageData::MC_ROUTE];
      }
    }
    int32_t onField = 0;
    for (const auto& row : App().field_->mapchips_) {
      for (const auto& chip : row) onField += chip->eventId_ == mark ? 1 : 0;
    }
    if (c.roams) {
      ASSERT_TRUE(onMap) << "the stage's map holds it";
      EXPECT_NE(*onMap, -1) << "on a cell with a path";
      EXPECT_NE(event->state_, FOUGHT);
      // Exactly one chip: the event must have been placed before the field was built from the map,
      // and must not appear twice.
      EXPECT_EQ(onField, 1) << "the field, built after it, shows it";
    } else {
      EXPECT_FALSE(onMap);
      EXPECT_EQ(event->state_, FOUGHT);
      EXPECT_EQ(onField, 0);
    }
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

}  // namespace
}  // namespace gametest
