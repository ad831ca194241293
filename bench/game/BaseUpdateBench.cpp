// Speed of the base screen's frame through GameForm::Update, the way the
// screen stack calls it once a frame, against the limit of 12.5 ms a frame.
//
// The world is a new game over the demo content's master data, entered
// through the screen's own worker and left with its keys valid. The hangar
// holds 30 floors in 15 rows: the new game's five aircraft bays and its
// store, expanded with rows of workshops, laboratories, bays and stores.
// Four workshops reinforce a part and one improves an aircraft, one
// laboratory analyses items, all with rows far longer than a run; every
// bay holds an aircraft. On top of the objects the floors keep for themselves
// (touch areas, aircraft, mechanics), the hangar holds 10 mechanics and 10
// pictures; the pub holds what the screen puts there (furniture, tables and
// chairs, staff, the distant traffic: about 40 objects), and of the 20
// characters the world adds to it those who are neither members nor staff
// leave it at the first update.
//
// A frame is one Update at game speed 1 and 20 frames a second, with a fake
// clock stepped by 33 ms before it, so the work orders and the floors'
// timers move on as they do on a phone: 2 logic updates a frame in the pub
// (argument 1, STATE_PUB), 1 in the hangar (argument 2, STATE_HANGAR). The
// counters: `limit_ms` is the limit; `frames_in_limit` is how many such
// frames fit in it (at least 1 to keep it); `logic_updates` the logic
// updates a frame ran, and `floors`, `pub_objects`, `hangar_objects` what
// they ran over. A run whose frames ran no logic update, under which a
// screen opened, or after which a work order has ended or a bay stands
// empty, fails.
//
// BM_PubUpdate is the pub's part of one logic update: GameForm's
// UpdatePubObjects (seats, staff, guests, the distant view's traffic and the
// passers-by) and the update with its command script of every pub object,
// as the screen runs them, with the pub filled by standing residents to 40
// objects besides the distant traffic and the passers-by. Its limit,
// `limit_ms`, is the pub's share of the 12.5 ms frame: a frame may run four
// logic updates (two in the pub at game speed 1, doubled at 10 frames a
// second), so each such pass gets a quarter of the frame, beside whatever
// else the update does;
// `passes_in_limit` is how many passes fit in the limit (at least 1 to keep
// it), `pub_objects` the objects the passes ran over on average. A run
// after which the quest board, or the master or the seated shop-keeper
// where the content has them, is missing, or the pub holds fewer than 40
// objects, fails.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "bench/game/BenchMain.h"
#include "bench/game/BenchApplication.h"
#include "bench/game/BenchFolders.h"
#include "engine/sys/Clock.h"
#include "framework/app/Canvas.h"
#include "framework/app/IApplication.h"
#include "framework/io/store/RecordStore.h"
#include "framework/service/OrvelBase.h"
#include "game/base/GameForm.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/base/LaboTask.h"
#include "game/base/RoomObject.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "tools/democontent/GameData.h"

namespace {

using game::AppData;
using game::GameForm;
using game::Hangar;
using game::HangarFloor;
using game::LaboTask;
using game::RoomObject;

constexpr double kLimitMillis = 12.5;
constexpr int32_t kFrameMillis = 33;
constexpr int32_t kFloors = 30;
constexpr int32_t kPubObjects = 20;
constexpr int32_t kHangarObjects = 20;
// The pub of BM_PubUpdate, and its logic updates a frame at most.
constexpr int32_t kFullPub = 40;
constexpr int32_t kPubUpdatesPerFrame = 4;
// Five workshops (one improving an aircraft) and a laboratory at work.
constexpr int32_t kWorkshopOrders = 5;
constexpr int32_t kWorkOrders = kWorkshopOrders + 1;
// Longer than any run: no work order ends under the benchmark.
constexpr int32_t kRowMillis = 20 * 24 * 3600 * 1000;

// Wall time that moves only when the frame loop steps it; a sleep only
// lets the other threads run.
class StepClock final : public sys::Clock {
 public:
  explicit StepClock(int64_t start) : now_(start) {}
  int64_t NowMillis() override { return now_.load(); }
  int64_t MonotonicNanos() override { return now_.load() * 1000000; }
  void SleepMillis(int32_t) override { std::this_thread::yield(); }
  void Step(int64_t millis) { now_.fetch_add(millis); }

 private:
  std::atomic<int64_t> now_;
};

template <class T>
std::shared_ptr<T> FirstRecord(const sys::Array<std::shared_ptr<T>>& table) {
  for (int32_t i = 0; i < table.Length(); ++i) {
    if (table[i]) return table[i];
  }
  throw std::runtime_error("the demo content lacks a table the base needs");
}

class BaseWorld {
 public:
  BaseWorld() : folders_("skybase-base-update-bench"), clock_(std::make_shared<StepClock>(1'700'000'000'000)) {
    sys::Clock::Install(clock_);
    application_.emplace();
    orvel::OrvelBase::SetOfflineMode(true);
    AppData& app = AppData::GetInstance();
    orvel::RecordStore::CreateRecordStore();
    app.InitSystemSaveData();
    democontent::InstallGameData(app, SKYBASE_DEMO_DATA_DIR);
    auto leader = std::make_shared<game::Character>(AppData::CHARA_LEADER);
    leader->name_ = orvel::String(u"Wing");
    app.NewGame(0, leader);
    app.save_->ints[AppData::SAVEI_GAME_SPEED] = 1;
    game::GameView::GetInstance().SetSize(240, 280);
    game::FormManager::GetInstance().SetTargetFps(20);
    buildHangar(app);
    enter(app);
    addRoomObjects(app);
  }
  ~BaseWorld() {
    if (base_) base_->Finish();
    AppData::GetInstance().frmGame_.reset();
    base_.reset();
    game::FormManager::ResetForTest();
    // The game state goes first: its destructor reads the clock.
    AppData::ResetForTest();
    orvel::RecordStore::ResetForTest();
    application_.reset();
    sys::Clock::Install(nullptr);
  }
  BaseWorld(const BaseWorld&) = delete;
  BaseWorld& operator=(const BaseWorld&) = delete;

  // One frame of the screen stack: the clock and the keys move on, the
  // screen updates, the UI thread's queue is served.
  void Frame() {
    clock_->Step(kFrameMillis);
    orvel::Canvas::GetInstance().DecideKeyState();
    base_->Update();
    application_->ExecuteUIMethods();
  }
  GameForm& Base() { return *base_; }
  bool OnTop() const { return game::FormManager::GetInstance().GetTopForm() == base_; }
  // What the world was built with and must still hold after a run: the
  // work orders running, every bay with its aircraft. Null when it does.
  static const char* Missing() {
    const auto& hangar = *AppData::GetInstance().hangar_;
    if (hangar.GetFloorNum() != kFloors) return "the hangar lost floors";
    int32_t running = 0;
    for (const int32_t model : {HangarFloor::MODEL_WORKSHOP, HangarFloor::MODEL_LABORATORY}) {
      for (const auto& floor : hangar.GetFloors(model, true)) {
        const LaboTask& task = floor->laboTask_;
        if (task.type_ != LaboTask::TYPE_NONE && !task.end_) ++running;
      }
    }
    if (running != kWorkOrders) return "a work order ended or never started";
    for (const auto& bay : hangar.GetFloors(HangarFloor::MODEL_PARKING, true)) {
      if (bay->planes_.Length() == 0 || !bay->planes_[0]) return "a bay has no aircraft";
    }
    return nullptr;
  }

 private:
  // 30 floors: the new game's nine with its empty ones built on, then rows
  // of two until the count is reached.
  static void buildHangar(AppData& app) {
    auto& hangar = *app.hangar_;
    static constexpr int32_t pattern[] = {HangarFloor::MODEL_WORKSHOP, HangarFloor::MODEL_WORKSHOP,
                                          HangarFloor::MODEL_PARKING,  HangarFloor::MODEL_LABORATORY,
                                          HangarFloor::MODEL_PARKING,  HangarFloor::MODEL_STORE};
    for (int32_t i = 0; hangar.GetFloorNum() < kFloors || hangar.SearchFloor(HangarFloor::MODEL_EMPTY, false); ++i) {
      hangar.BuildFloor(pattern[i % std::size(pattern)], nullptr, true, 0);
    }
    const auto airplaneModel = FirstRecord(app.airplaneData_);
    const auto partsModel = FirstRecord(app.partsData_);
    // An aircraft for every bay, as many as the bays hold (one more would
    // open the sale screen); the last one is also worked on in a workshop.
    const auto bays = hangar.GetFloors(HangarFloor::MODEL_PARKING, true);
    for (size_t i = 0; i < bays.size(); ++i) {
      auto plane = std::make_shared<game::Airplane>(airplaneModel);
      plane->id_ = static_cast<int32_t>(app.airplanes_.size());
      app.airplanes_.push_back(plane);
    }
    const auto workshops = hangar.GetFloors(HangarFloor::MODEL_WORKSHOP, true);
    if (workshops.size() < kWorkshopOrders) throw std::runtime_error("too few workshops");
    for (size_t i = 0; i < kWorkshopOrders; ++i) {
      LaboTask& task = workshops[i]->laboTask_;
      if (i == 0) {
        task.Init(LaboTask::TYPE_IMPROVE, game::DataPack(app.airplanes_.back()));
        task.AddWorkTask(0, 1, kRowMillis);
      } else {
        auto part = std::make_shared<game::Parts>(partsModel);
        app.parts_.push_back(part);
        task.Init(LaboTask::TYPE_PARTS_REINFORCE, game::DataPack(part));
        for (int32_t slot = 0; slot < 3; ++slot) task.AddWorkTask(slot, -1, kRowMillis);
      }
      task.Start();
    }
    const auto lab = hangar.SearchFloor(HangarFloor::MODEL_LABORATORY, true);
    const auto item = FirstRecord(app.itemData_);
    LaboTask& analysis = lab->laboTask_;
    analysis.Init(LaboTask::TYPE_ANALYZE, game::DataPack());
    for (int32_t row = 0; row < 3; ++row) {
      analysis.AddWorkTaskAnalyze(std::make_shared<game::DataPack>(item), kRowMillis);
    }
    analysis.Start();
  }

  // The screen made current as the title makes it, frames until its worker
  // has run the entry and its keys count.
  void enter(AppData& app) {
    base_ = std::make_shared<GameForm>();
    app.frmGame_ = base_;
    auto& forms = game::FormManager::GetInstance();
    forms.Push(base_);
    forms.ExecuteInitAndFinish();
    for (int32_t i = 0; i < 100000 && (base_->ThState() != GameForm::THSTATE_NONE || base_->keyInvalidWait_ > 0 ||
                                       base_->openWait_ > 0);
         ++i) {
      Frame();
    }
    if (base_->state_ != GameForm::STATE_PUB || !OnTop()) throw std::runtime_error("the base screen did not open");
  }

  // The benchmark's own objects, besides those the floors keep.
  static void addRoomObjects(AppData& app) {
    const auto& charas = app.characters_;
    if (charas.Length() == 0) throw std::runtime_error("the new game has no characters");
    for (int32_t i = 0; i < kPubObjects; ++i) {
      const auto chara = charas[i % charas.Length()];
      GameForm::AddRoomObject(RoomObject::TYPE_CHARA, std::make_shared<game::DataPack>(chara),
                              static_cast<float>(20 + i * 10), static_cast<float>(100 + i * 4), 0,
                              sys::Array<int32_t>(0));
    }
    auto& hangar = *app.hangar_;
    for (int32_t i = 0; i < kHangarObjects; ++i) {
      const bool mechanic = i % 2 == 0;
      const game::DataPack data = mechanic ? game::DataPack(charas[i % charas.Length()]) : game::DataPack();
      hangar.AddRoomObject(mechanic ? RoomObject::TYPE_MECHANIC : RoomObject::TYPE_IMAGE, data, 40 + i * 15,
                           -10, Hangar::UNDER_POSITION + (i / 2) * Hangar::FLOOR_HEIGHT, 0, 0, 0,
                           sys::Array<int32_t>(0));
    }
  }

  benchkit::BenchFolders folders_;
  std::shared_ptr<StepClock> clock_;
  std::optional<benchkit::BenchApplication> application_;
  std::shared_ptr<GameForm> base_;
};

// The pub's pass of a logic update, as the screen runs it: the pub brought
// up to date, then each object once, one that is to go leaving the list.
void PubPass(GameForm& base, std::vector<game::RoomObjectPtr>& list) {
  base.UpdatePubObjects();
  for (size_t i = 0; i < list.size();) {
    const auto obj = list[i];
    if (obj && obj->state_ != RoomObject::STATE_REMOVE) obj->Update();
    if (!obj || obj->state_ == RoomObject::STATE_REMOVE) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

// The pub's objects that stay: all but the distant traffic and the
// passers-by, which come and go.
int32_t StayingObjects(const AppData& app) {
  int32_t n = 0;
  for (const auto& obj : app.pubObjects_) {
    if (obj && obj->type_ != RoomObject::TYPE_VIEWOBJECT && obj->type_ != RoomObject::TYPE_PASSERS) ++n;
  }
  return n;
}

// Standing residents until kFullPub objects stay in the pub.
void FillPub(AppData& app) {
  const auto& charas = app.characters_;
  for (int32_t i = 0; StayingObjects(app) < kFullPub; ++i) {
    const auto chara = charas[i % charas.Length()];
    GameForm::AddRoomObject(RoomObject::TYPE_RESIDENT, std::make_shared<game::DataPack>(chara),
                            static_cast<float>(30 + (i % 10) * 18), static_cast<float>(120 + (i / 10) * 12), 0,
                            sys::Array<int32_t>(0));
  }
}

// What the pub must still hold after a run; null when it does.
const char* PubMissing(const GameForm& base, const AppData& app) {
  if (StayingObjects(app) < kFullPub) return "the pub lost objects";
  if (!GameForm::GetRoomObject(RoomObject::TYPE_QUEST, GameForm::SCENE_PUB)) return "the quest board is gone";
  // The staff the content has.
  const auto has = [&](int32_t id) { return id < app.characters_.Length() && app.characters_[id]; };
  if (has(5) && !GameForm::GetRoomObject(RoomObject::TYPE_MASTER, GameForm::SCENE_PUB)) return "the master is gone";
  if (has(AppData::CHARA_PLANE_SHOP)) {
    const auto keeper = GameForm::GetRoomObject(RoomObject::TYPE_SHOP, GameForm::SCENE_PUB);
    if (!keeper || keeper->sitTableIndex_ == -1 || !base.SearchSeatChara(AppData::CHARA_PLANE_SHOP)) {
      return "the shop-keeper does not sit";
    }
  }
  return nullptr;
}

benchkit::LateWorld<BaseWorld> gWorld;

BaseWorld& World() { return gWorld.Get(); }

void BM_BaseUpdate(benchmark::State& state) {
  BaseWorld& world = World();
  GameForm& base = world.Base();
  base.ChangeState(static_cast<int32_t>(state.range(0)));
  const int32_t first = base.frame_;
  for (auto _ : state) world.Frame();
  const int64_t updates = base.frame_ - first;
  if (updates <= 0 || !world.OnTop()) {
    state.SkipWithError("the frames ran no logic update on top");
    return;
  }
  if (const char* missing = BaseWorld::Missing()) {
    state.SkipWithError(missing);
    return;
  }
  AppData& app = AppData::GetInstance();
  const double frames = static_cast<double>(state.iterations());
  state.counters["limit_ms"] = kLimitMillis;
  state.counters["frames_in_limit"] =
      benchmark::Counter(frames * kLimitMillis / 1000.0, benchmark::Counter::kIsRate);
  state.counters["logic_updates"] = static_cast<double>(updates) / frames;
  state.counters["floors"] = app.hangar_->GetFloorNum();
  state.counters["pub_objects"] = static_cast<double>(app.pubObjects_.size());
  state.counters["hangar_objects"] = static_cast<double>(app.hangar_->roomObjects_.size());
}

BENCHMARK(BM_BaseUpdate)->Arg(GameForm::STATE_PUB)->Arg(GameForm::STATE_HANGAR)->Unit(benchmark::kMicrosecond);

void BM_PubUpdate(benchmark::State& state) {
  BaseWorld& world = World();
  GameForm& base = world.Base();
  base.ChangeState(GameForm::STATE_PUB);
  AppData& app = AppData::GetInstance();
  // The first pass tidies what the pub should not hold; then it is filled.
  PubPass(base, app.pubObjects_);
  FillPub(app);
  int64_t objects = 0;
  for (auto _ : state) {
    PubPass(base, app.pubObjects_);
    objects += static_cast<int64_t>(app.pubObjects_.size());
  }
  if (const char* missing = PubMissing(base, app)) {
    state.SkipWithError(missing);
    return;
  }
  const double passes = static_cast<double>(state.iterations());
  const double limit = kLimitMillis / kPubUpdatesPerFrame;
  state.counters["limit_ms"] = limit;
  state.counters["passes_in_limit"] = benchmark::Counter(passes * limit / 1000.0, benchmark::Counter::kIsRate);
  state.counters["pub_objects"] = static_cast<double>(objects) / passes;
}

BENCHMARK(BM_PubUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
