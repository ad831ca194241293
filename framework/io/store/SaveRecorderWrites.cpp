// Record writes of the game's own that run like a save: on the UI thread,
// under the save monitor and the save lock, so no save and no frame update
// runs beside them.

#include "engine/sys/ScopeGuard.h"
#include "framework/app/IApplication.h"
#include "framework/io/store/SaveRecorder.h"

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

}  // namespace orvel
