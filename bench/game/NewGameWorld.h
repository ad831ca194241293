#pragma once
// The world of the menu benchmarks: a new game over the demo content's
// master data (SKYBASE_DEMO_DATA_DIR, which each benchmark target defines),
// offline, under a wall clock that stands still, with a form of the base
// screen's id at the bottom of the stack. A benchmark adds what it owns on
// top of it in its own world's constructor (Open pushes a menu screen).

#include <cstdint>
#include <memory>
#include <optional>
#include <thread>

#include "bench/game/BenchApplication.h"
#include "bench/game/BenchFolders.h"
#include "engine/sys/Clock.h"
#include "framework/forms/FormBase.h"
#include "framework/io/store/RecordStore.h"
#include "framework/service/OrvelBase.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/data/Character.h"
#include "game/menus/SubForm.h"
#include "tools/democontent/GameData.h"

namespace benchkit {

// Wall time that stands still: the screens read it, nothing waits on it.
class StillClock final : public sys::Clock {
 public:
  int64_t NowMillis() override { return 1'700'000'000'000; }
  int64_t MonotonicNanos() override { return 0; }
  void SleepMillis(int32_t) override { std::this_thread::yield(); }
};

// The bottom of the stack, with the base screen's id.
class BaseBottom final : public orvel::FormBase {
 public:
  BaseBottom() : orvel::FormBase(game::AppData::FORMID_GAME) {}
  bool Init() override { return true; }
  bool Update() override { return true; }
  bool Finish() override { return true; }
};

class NewGameWorld {
 public:
  explicit NewGameWorld(const char* folder) : folders_(folder) {
    sys::Clock::Install(std::make_shared<StillClock>());
    application_.emplace();
    orvel::OrvelBase::SetOfflineMode(true);
    game::AppData& app = game::AppData::GetInstance();
    orvel::RecordStore::CreateRecordStore();
    app.InitSystemSaveData();
    democontent::InstallGameData(app, SKYBASE_DEMO_DATA_DIR);
    auto leader = std::make_shared<game::Character>(game::AppData::CHARA_LEADER);
    leader->name_ = orvel::String(u"Wing");
    app.NewGame(0, leader);
    game::GameView::GetInstance().SetSize(240, 280);
    auto& forms = game::FormManager::GetInstance();
    forms.Push(bottom_);
    forms.ExecuteInitAndFinish();
  }
  ~NewGameWorld() {
    game::FormManager::ResetForTest();
    // The game state goes first: its destructor reads the clock.
    game::AppData::ResetForTest();
    orvel::RecordStore::ResetForTest();
    application_.reset();
    sys::Clock::Install(nullptr);
  }
  NewGameWorld(const NewGameWorld&) = delete;
  NewGameWorld& operator=(const NewGameWorld&) = delete;

  // The screen of that type opened on top of the stack, its first
  // initialisation run.
  static std::shared_ptr<game::SubForm> Open(int32_t type) {
    auto form = std::make_shared<game::SubForm>(type);
    auto& forms = game::FormManager::GetInstance();
    forms.Push(form);
    forms.ExecuteInitAndFinish();
    return form;
  }

 private:
  BenchFolders folders_;
  std::optional<BenchApplication> application_;
  std::shared_ptr<BaseBottom> bottom_ = std::make_shared<BaseBottom>();
};

}  // namespace benchkit
