#pragma once
// The engine's folders for the application's own data.
//
// The persistent data folder is where the application may keep files across
// starts ($SKYBASE_DATA_DIR, else $XDG_DATA_HOME/skybase, else
// ~/.local/share/skybase). The device root anchors the phone-style relative
// paths ("data/data/<package>") that a phone resolves from the root of its
// file system; on this host it is a setting, "/" by default.
//
// The project data folder is the development editor's folder of the
// project's own data, below which the packaged resources are kept
// ("Resources/..."); editor-only tools write there. It is
// $SKYBASE_PROJECT_DATA_DIR, else the working folder.

#include <filesystem>

namespace engine {

class DataFolders {
 public:
  DataFolders() = delete;

  static std::filesystem::path PersistentDataPath();
  static void SetPersistentDataPath(const std::filesystem::path& folder);

  static std::filesystem::path DeviceRoot();
  static void SetDeviceRoot(const std::filesystem::path& folder);

  static std::filesystem::path ProjectDataPath();
  static void SetProjectDataPath(const std::filesystem::path& folder);

  // Back to the defaults.
  static void ResetForTest();
};

}  // namespace engine
