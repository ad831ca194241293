#pragma once
// A game world for the screens' worker: a game save, the form stack, a
// virtual clock that only the workers' own sleeps move, and real worker
// threads that each test waits for before it ends.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/host/Engine.h"
#include "engine/sys/Clock.h"
#include "framework/app/Canvas.h"
#include "framework/app/IApplication.h"
#include "framework/lang/Language.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormThread.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/StockWorld.h"

namespace gametest {

class WorkerWorld : public StockWorld {
 protected:
  void SetUp() override {
    StockWorld::SetUp();
    engine::Engine::ResetForTest();
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    App().InitSystemSaveData();
    game::SubForm::ResetThreadBodiesForTest();
  }
  void TearDown() override {
    // No worker of a test outlives it.
    for (const auto& frame : frames_) AwaitFrame(frame);
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    game::SubForm::ResetThreadBodiesForTest();
    engine::Engine::ResetForTest();
    StockWorld::TearDown();
  }
  static game::FormManager& Forms() { return game::FormManager::GetInstance(); }

  game::SubFormPtr Open(int32_t type) {
    auto form = std::make_shared<game::SubForm>(type);
    Forms().Push(form);
    Forms().ExecuteInitAndFinish();
    return form;
  }
  // Starts the mode and keeps its run, so that the test can wait for it.
  void Start(const game::SubFormPtr& form, int32_t mode, std::shared_ptr<sys::Object> arg = nullptr) {
    form->ThreadStart(mode, arg);
    frames_.push_back(form->threadFrame_.Get());
  }
  // Waits in real time (the virtual clock moves only by the worker's own
  // sleeps) until the run's worker has left it, running meanwhile the work
  // the worker hands to this thread, the UI thread, as a frame would.
  static void AwaitFrame(const std::shared_ptr<game::SubForm::ThreadFrame>& frame) {
    ASSERT_TRUE(testsupport::SpinUntil([&frame] { return !frame || frame->Done(); }, ServeUi))
        << "the worker did not end";
  }
  static void ServeUi() {
    if (orvel::IApplication* app = orvel::IApplication::GetCurrentApp()) app->ExecuteUIMethods();
  }
  void Await() { AwaitFrame(frames_.back()); }
  // One update of the form, with the form stack's changes applied.
  static bool Step(const game::SubFormPtr& form) {
    const bool result = form->Update();
    Forms().ExecuteInitAndFinish();
    return result;
  }
  static bool Shown(const game::SubFormPtr& form) { return Forms().GetFormIndex(form) >= 0; }
  // The message dialog on top, or none.
  static game::SubFormPtr TopDialog() {
    auto top = std::dynamic_pointer_cast<game::SubForm>(Forms().GetTopForm());
    return top && top->type_ == game::SubForm::TYPE_DIALOG ? top : nullptr;
  }
  // One update of the form with key clicked, the key state decided
  // before and after it as a frame decides it.
  static void Press(const game::SubFormPtr& form, int32_t key) {
    orvel::Canvas& canvas = orvel::Canvas::GetInstance();
    canvas.KeyClick(key);
    canvas.DecideKeyState();
    form->Update();
    canvas.DecideKeyState();
    Forms().ExecuteInitAndFinish();
  }
  // The same with the soft key showing the label pressed.
  static void PressLabel(const game::SubFormPtr& form, int32_t label) {
    orvel::Canvas::GetInstance().SetSoftLabel(1, game::AppData::softLabels_[label]);
    Press(form, orvel::Canvas::KEY_SOFT2);
  }
  // The top screen when it is a sub-screen.
  static game::SubFormPtr Top() { return std::dynamic_pointer_cast<game::SubForm>(Forms().GetTopForm()); }
  int64_t Now() const { return clock_->NowMillis(); }

  std::shared_ptr<sys::VirtualClock> clock_ = std::make_shared<sys::VirtualClock>(1000000);
  sys::ScopedClock scoped_{clock_};
  std::vector<std::shared_ptr<game::SubForm::ThreadFrame>> frames_;
};

// Runs the mode on a real worker whose body sets the result, and takes the
// outcome in one update.
class WorkerOutcome : public WorkerWorld {
 protected:
  bool RunToOutcome(const game::SubFormPtr& form, int32_t mode, std::shared_ptr<sys::Object> result = nullptr) {
    game::SubForm::SetThreadBody(mode, [result](game::SubForm::ThreadFrame& frame) { frame.SetResult(result); });
    Start(form, mode);
    Await();
    return Step(form);
  }
  int64_t& Money() { return App().save_->lngs[game::AppData::SAVEL_MONEY]; }
  int32_t Runs(int32_t event) { return App().eventNum_[event]; }
};

}  // namespace gametest
