// Speed of a menu screen's update, 1,000 updates of one screen type a
// round, against 1,000 updates of an empty form (a game form whose update
// is the common one of every game form and nothing else) in the same run.
//
// The world is a new game over the demo content's master data, offline,
// past the story flag that gives the day's bulletin its text, with a form
// of the base screen's id at the bottom of the stack. Each type is opened
// over it as its opener opens it (a dialog through its factory, a floor's
// information and its speed-up with the new game's first bay, the bulletin
// with a calendar day, the repair's finish with an aircraft, the quest
// information and prize with a quest, the adventure result with a group,
// the special prize with a stage; the others bare) and updated where it
// stays: every type listed waits for the player, and the reserved types and
// the rows no screen uses run only the common head. The argument is the
// type. A run after which the screen has closed, another screen lies over
// it or its updates were not counted fails.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/game/BenchMain.h"
#include "bench/game/MenuWorld.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/MyFormBase.h"
#include "game/menus/SubForm.h"

namespace {

using game::AppData;
using game::SubForm;

constexpr int32_t kUpdates = 1000;

// The peer: a game form that runs the common update and counts it.
class EmptyForm final : public game::MyFormBase {
 public:
  EmptyForm() : game::MyFormBase(AppData::FORMID_SUB) {}
  bool Update() override {
    ++updates_;
    return MyFormBase::Update();
  }
  int64_t updates_ = 0;
};

using benchkit::MenuWorld;

benchkit::LateWorld<MenuWorld> gWorld;

MenuWorld& World() { return gWorld.Get(); }

void BM_MenuUpdate(benchmark::State& state) {
  World();
  const auto type = static_cast<int32_t>(state.range(0));
  const std::shared_ptr<SubForm> form = MenuWorld::Make(type);
  MenuWorld::Open(form);
  // The first update lets a screen finish setting itself up.
  form->Update();
  int64_t updates = 0;
  for (auto _ : state) {
    for (int32_t i = 0; i < kUpdates; ++i) benchmark::DoNotOptimize(form->Update());
    updates += kUpdates;
  }
  const bool stayed = MenuWorld::OnTop(form);
  MenuWorld::Close(form);
  if (!stayed) {
    state.SkipWithError("the screen did not stay on top");
    return;
  }
  if (form->untilActiveHide_) {
    state.SkipWithError("the updates never ran the head");
    return;
  }
  state.counters["updates"] = static_cast<double>(updates);
}

void BM_MenuUpdate_PeerEmptyForm(benchmark::State& state) {
  World();
  const auto form = std::make_shared<EmptyForm>();
  MenuWorld::Open(form);
  int64_t updates = 0;
  for (auto _ : state) {
    for (int32_t i = 0; i < kUpdates; ++i) benchmark::DoNotOptimize(form->Update());
    updates += kUpdates;
  }
  const bool stayed = MenuWorld::OnTop(form);
  const int64_t counted = form->updates_;
  MenuWorld::Close(form);
  if (!stayed || counted != updates) {
    state.SkipWithError("the empty form's updates were not all counted on top");
    return;
  }
  state.counters["updates"] = static_cast<double>(updates);
}

// The types that run: a talk window, news, dialogs (message, site
// question, install offer, medal question, money notice), terms, the
// command menus, floor information, work speed-up, bulletin, leader's
// and pupil's creation; the shops and the purchase, the aircraft
// screens, lists and equipping, the result pop-ups, the battle's and
// field's command menus, the sortie plans, the field and stage choices,
// the pilots' screens; the workshop's customisation, confirmations and
// reinforcement, analysis and technology, quests, the adventure result,
// training, pupils, recruitment, consorts, skills, items and tools, floor
// editing, the prize ceremonies and the town information; then the
// reserved types and the absent
// rows.
void Types(benchmark::internal::Benchmark* b) {
  for (const int32_t type :
       {0,   11,  1,   14,  192, 189, 191, 178, 2,   3,   4,   5,   6,   102, 187, 96,  56,  82,
        21,  73,  97,  98,  99,  100, 153, 141, 19,  23,  34,  68,  69,  109, 161, 181, 196, 197,
        198, 28,  29,  145, 194, 195, 24,  25,  22,  66,  117, 118, 119, 124, 126, 134, 135, 170,
        175, 176, 177, 32,  53,  54,  55,  120, 121, 167, 95,  204, 26,  27,  60,  131, 132, 133,
        165, 15,  16,  17,  18,  44,  49,  87,  112, 113, 157, 208, 35,  36,  61,  62,  63,  76,
        80,  74,  75,  77,  79,  188, 37,  38,  39,  40,  41,  30,  31,  43,  64,  123, 58,  59,
        90,  91,  92,  136, 137, 111, 86,  83,  57,  88,  45,  93,  94,  115, 146, 46,  47,  50,
        51,  179, 52,  155, 151, 154, 156, 158, 101, 103, 104, 185, 186, 128, 129, 130, 149, 148, 13,
        // The periphery: arena, trials, lobby, team, composition, painting,
        // login, medal shop, trunk room, belongings, towns, minstrel,
        // books, settings, debug screens, lottery.
        203, 205, 206, 207, 209, 210, 200, 201, 202, 166, 199, 78,  84,  85,  160, 162, 163, 164,
        106, 107, 108, 110, 89,  140, 114, 180, 193, 81,  105, 72,  122, 139, 65,  116, 147, 150,
        168, 169, 8,   9,   10,  125, 138, 211, 212, 70,  71,
        20,  42,  67,  142, 171, 183, 33,  48,  127, 152}) {
    b->Arg(type);
  }
  b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_MenuUpdate)->Apply(Types);
BENCHMARK(BM_MenuUpdate_PeerEmptyForm)->Apply(Types);

}  // namespace
