// Record writes of the game's own that run like a save: on the UI thread,
// under the save monitor and the save lock, so no save and no frame update
// runs beside them. And the hand-over of a save's files to the save worker.

#include "engine/sys/ScopeGuard.h"
#include "framework/app/IApplication.h"
#include "framework/io/store/SaveRecorder.h"
#include "framework/io/store/SaveWriter.h"

namespace orvel {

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
