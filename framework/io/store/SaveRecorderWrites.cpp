// Record writes of the game's own that run like a save: on the UI thread,
// under the save monitor and the save lock, so no save and no frame update
// runs beside them. And the hand-over of a save's files to the save worker,
// with the system save, whose way to its file depends on where it is made.

#include <exception>
#include <utility>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/IApplication.h"
#include "framework/io/store/SaveRecorder.h"
#include "framework/io/store/SaveWriter.h"

namespace orvel {

struct SaveRecorder::SystemSave {
  enum class Way {
    Direct,      // the UI thread writes it before the call returns
    Awaited,     // the save worker writes it; the worker that asked waits
    HandedOver,  // the save worker writes it; a failure waits for a frame
  };
  Way way = Way::Direct;
  SaveWriter::Reaction reaction;   // HandedOver: the caller's, empty to raise
  SaveWriter::OutcomePtr outcome;  // Awaited: what the asking worker waits for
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
  using Way = SystemSave::Way;
  // A worker that waits for its save waits here for the writes before it,
  // so that the UI thread packs the record from memory as they left it
  // without stalling its frame on their flushes.
  if (!onUi && !handOver) writer.AwaitIdle();
  SystemSave save;
  IApplication::RunOnUiThread(
      [&] {
        std::lock_guard monitor(SaveGame_lock);
        // A worker's save (its caller acts on the outcome) is written by the
        // save worker while the worker waits.
        const bool ofFrame = onUi && ((app && app->IsUpdating()) || HoldsSaveLock() || runningDeferred_);
        save.way = handOver || ofFrame ? Way::HandedOver : onUi ? Way::Direct : Way::Awaited;
        // A save written before the call returns is packed from memory as
        // the writes before it left it. One handed over behind a write that
        // then fails is not written (the failure stops the writes behind
        // it), since it may carry what that write's undo puts back.
        if (save.way == Way::Direct) writer.AwaitIdle();
        writer.RunUndos();
        const SaveFailure* const given = reaction ? &reaction : scopeReaction_;
        if (save.way == Way::HandedOver && given && *given) save.reaction = ReactionOf(*given);
        SystemSave* const outer = std::exchange(systemSave_, &save);
        const sys::ScopeGuard restore([this, outer] { systemSave_ = outer; });
        OnSaveSystem();
      },
      true);
  if (save.outcome) writer.Await(save.outcome);
}

void SaveRecorder::HandOverSystemWrite(std::function<void()> write) {
  SaveWriter& writer = SaveWriter::Instance();
  SystemSave* const save = systemSave_;
  if (!save || save->way == SystemSave::Way::Direct) {
    writer.RunNow(write);
    return;
  }
  const bool reported = save->way == SystemSave::Way::HandedOver;
  SaveWriter::Handling handling;
  handling.reported = reported;
  handling.reaction = save->reaction;
  handling.standalone = true;
  handling.replaces = true;
  SaveWriter::OutcomePtr outcome = writer.Submit(std::move(write), std::move(handling));
  // Only the worker that asked waits; a reported write's failure waits for
  // a frame update.
  if (!reported) save->outcome = std::move(outcome);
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
