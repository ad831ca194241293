/*
 * Resolves each folder as an explicitly set path if there is one, else a default. All three
 * overrides sit in one shared state behind one mutex, and callers receive copies of the paths.
 */
#include "engine/device/DataFolders.h"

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
  std::optional<fs::path> projectData;
};

// Built on first use, so it also works when called from another file's static initialisation.
State& S() {
  static State s;
  return s;
}

// An empty variable counts as unset. The last resort is relative, so it follows the working
// folder.
fs::path DefaultPersistent() {
  if (const char* d = std::getenv("SKYBASE_DATA_DIR"); d && *d) return fs::path(d);
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "skybase";
  if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".local/share/skybase";
  return fs::path("skybase-data");
}

fs::path DefaultProjectData() {
  if (const char* d = std::getenv("SKYBASE_PROJECT_DATA_DIR"); d && *d) return fs::path(d);
  return fs::path(".");
}

}  // namespace

fs::path DataFolders::PersistentDataPath() {
  std::lock_guard lock(S().mutex);
  // Defaults are not stored: the environment is read again on each call until a path is set.
  // Setting an empty path still counts as an override.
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

fs::path DataFolders::ProjectDataPath() {
  std::lock_guard lock(S().mutex);
  return S().projectData ? *S().projectData : DefaultProjectData();
}

void DataFolders::SetProjectDataPath(const fs::path& folder) {
  std::lock_guard lock(S().mutex);
  S().projectData = folder;
}

void DataFolders::ResetForTest() {
  std::lock_guard lock(S().mutex);
  S().persistent.reset();
  S().deviceRoot.reset();
  S().projectData.reset();
}

}  // namespace engine
