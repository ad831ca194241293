// The application's folders: the data path and the persistent data path.

#include <mutex>

#include "engine/device/DataFolders.h"
#include "framework/app/IApplication.h"

namespace orvel {

namespace {
struct DataPathState {
  std::mutex mutex;
  String path;  // null: not chosen, the persistent data path
};
DataPathState& PathState() {
  static DataPathState s;
  return s;
}
}  // namespace

String IApplication::GetDataPath() {
  {
    std::lock_guard lock(PathState().mutex);
    if (!PathState().path.IsNull()) return PathState().path;
  }
  return GetPersistentDataPath();
}

void IApplication::SetDataPath(const String& path) {
  std::lock_guard lock(PathState().mutex);
  PathState().path = path;
}

String IApplication::GetPersistentDataPath() {
  return String::FromUtf8(engine::DataFolders::PersistentDataPath().string());
}

}  // namespace orvel
