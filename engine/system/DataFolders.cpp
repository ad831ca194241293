/*
 * Answers where the program keeps its data and which folder counts as the device's root, from
 * overrides held in one process-wide State. A value that was set wins until ResetForTest; without
 * one, the environment or a fixed default decides. The paths in the State are read and written
 * under its mutex.
 */
#include "engine/system/DataFolders.h"

#include <cstdlib>
#include <mutex>
#include <optional>

namespace engine {

namespace fs = std::filesystem;

namespace {

struct State {
  std::mutex mutex;
  std::optional<fs::path> persistent;
  std::optional<fs::path> deviceRoot;
};

State& S() {
  static State s;
  return s;
}

fs::path DefaultPersistent() {
  // The first variable that is set and not empty wins, looked up anew on each call; the last
  // resort is relative to the working directory.
  if (const char* d = std::getenv("SKYBASE_DATA_DIR"); d && *d) return fs::path(d);
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "skybase";
  if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".local/share/skybase";
  return fs::path("skybase-data");
}

}  // namespace

fs::path DataFolders::PersistentDataPath() {
  std::lock_guard lock(S().mutex);
  return S().persistent ? *S().persistent : DefaultPersistent();
}

void DataFolders::SetPersistentDataPath(const fs::path& folder) {
  std::lock_guard lock(S().mutex);
  S().persistent = folder;
}

fs::path DataFolders::DeviceRoot() {
  std::lock_guard lock(S().mutex);
  return S().deviceRoot ? *S().deviceRoot : fs::path("/");
}

void DataFolders::SetDeviceRoot(const fs::path& folder) {
  std::lock_guard lock(S().mutex);
  S().deviceRoot = folder;
}

void DataFolders::ResetForTest() {
  std::lock_guard lock(S().mutex);
  S().persistent.reset();
  S().deviceRoot.reset();
}

}  // namespace engine
