// Record writes of the game's own that run like a save: on the UI thread,
// under the save monitor and the save lock, so no save and no frame update
// runs beside them. And the hand-over of a save's files to the save worker,
// with the system save, whose way to its file depends on where it is made.

#include <exception>
#include <functional>
#include <utility>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/IApplication.h"
#include "framework/io/store/SaveRecorder.h"
#include "framework/io/store/SaveWriter.h"

namespace orvel {

struct SaveRecorder::SystemSave {
  // The save worker writes it and a failure waits for a frame update;
  // otherwise it is written before the call returns.
  bool handedOver = false;
  SaveWriter::Reaction reaction;  // the caller's, empty to raise
  // A worker's save: the worker that asked writes its file itself, in the
  // writer's turn held for it from the packing on.
  JThreadPtr asking;
  SaveWriter::Turn turn;
  std::function<void()> write;
};

namespace {

// A reaction of the save worker's kind that hands the failure to `failed`
// (not empty); a failure of no std::exception kind is raised.
SaveWriter::Reaction ReactionOf(const SaveRecorder::SaveFailure& failed) {
  return [failed](const std::exception_ptr& error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      failed(e);
    }
  };
}

}  // namespace

SaveRecorder::ReactionScope::ReactionScope(SaveRecorder& recorder, SaveFailure failed)
    : recorder_(recorder), failed_(std::move(failed)), outer_(std::exchange(recorder.scopeReaction_, &failed_)) {}

SaveRecorder::ReactionScope::~ReactionScope() { recorder_.scopeReaction_ = outer_; }

void SaveRecorder::SaveSystem() { saveSystem(false, nullptr); }

void SaveRecorder::SaveSystem(const SaveFailure& failed) {
  try {
    saveSystem(false, failed ? failed : SaveFailure([](const std::exception&) {}));
  } catch (const std::exception& e) {
    if (failed) failed(e);
  }
}

void SaveRecorder::HandOverSystemSave(const SaveFailure& failed) {
  try {
    saveSystem(true, failed ? failed : SaveFailure([](const std::exception&) {}));
  } catch (const std::exception& e) {
    if (failed) failed(e);
  }
}

void SaveRecorder::saveSystem(bool handOver, const SaveFailure& reaction) {
  IApplication* app = IApplication::GetCurrentApp();
  const bool onUi = IApplication::CheckUiThread();
  SaveWriter& writer = SaveWriter::Instance();
  const JThreadPtr self = onUi ? nullptr : JThread::CurrentThread();
  SystemSave save;
  IApplication::RunOnUiThread(
      [&] {
        std::lock_guard monitor(SaveGame_lock);
        const bool ofFrame = onUi && ((app && app->IsUpdating()) || HoldsSaveLock() || runningDeferred_);
        save.handedOver = handOver || ofFrame;
        // A worker's save, whose caller acts on its outcome (the boot's), is
        // packed here and written by the worker once this task is done, so
        // no frame waits for its flush. The worker does not wait on the
        // save worker: under a headless run's frame clock the two run side
        // by side between frames, and whether the waiter saw the write end
        // before its next clock sleep or after it would move the frame the
        // worker goes on in. Its own write, between two of its sleeps,
        // costs no frames however long it takes.
        if (!save.handedOver) save.asking = self;
        // A save written before the call returns is packed from memory as
        // the writes before it left it. One handed over behind a write that
        // then fails is not written (the failure stops the writes behind
        // it), since it may carry what that write's undo puts back.
        if (!save.handedOver) writer.AwaitIdle();
        writer.RunUndos();
        const SaveFailure* const given = reaction ? &reaction : scopeReaction_;
        if (save.handedOver && given && *given) save.reaction = ReactionOf(*given);
        SystemSave* const outer = std::exchange(systemSave_, &save);
        const sys::ScopeGuard restore([this, outer] { systemSave_ = outer; });
        OnSaveSystem();
      },
      true);
  if (save.write) save.turn.Run(save.write);
}

void SaveRecorder::HandOverSystemWrite(std::function<void()> write) {
  SaveWriter& writer = SaveWriter::Instance();
  SystemSave* const save = systemSave_;
  if (save && save->asking) {
    // The writes handed over from here on wait behind the worker's.
    if (!save->turn.Held()) save->turn = writer.Reserve(save->asking);
    if (save->write) {
      save->write = [first = std::move(save->write), second = std::move(write)] {
        first();
        second();
      };
    } else {
      save->write = std::move(write);
    }
    return;
  }
  if (!save || !save->handedOver) {
    writer.RunNow(write);
    return;
  }
  SaveWriter::Handling handling;
  handling.reported = true;
  handling.reaction = save->reaction;
  handling.standalone = true;
  handling.replaces = true;
  writer.Submit(std::move(write), std::move(handling));
}

void SaveRecorder::RunSaveWrite(const std::function<void()>& write) {
  IApplication::RunOnUiThread(
      [this, &write] {
        std::lock_guard monitor(SaveGame_lock);
        Lock();
        const sys::ScopeGuard release([this] { Unlock(false); });
        write();
      },
      true);
}

bool SaveRecorder::HoldsSaveLock() {
  std::lock_guard lock(saveLock_);
  return lockThreadCount_ > 0 && JThread::Same(lockThread_, JThread::CurrentThread());
}

void SaveRecorder::HandOverWrite(std::function<void()> write, std::function<void()> undo) {
  SaveWriter& writer = SaveWriter::Instance();
  if (frameSave_) {
    writer.Submit(std::move(write), std::move(undo), true);
    return;
  }
  const auto undoing = sys::ScopeFailGuard([&undo] {
    if (undo) undo();
  });
  writer.RunNow(write);
}

void SaveRecorder::WriteAndWait(std::function<void()> write) { SaveWriter::Instance().RunNow(write); }

}  // namespace orvel
