#pragma once
// A game's folders over a fresh temporary folder of their own (data,
// persistent, device, preferences, packaged assets), the phone build's
// settings and the game's scramble keys; the folder is removed at the end.
// Benchmarks that save or read files hold one before anything else.

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/assets/PackagedAssets.h"
#include "engine/device/DataFolders.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "game/core/MyConfig.h"

namespace benchkit {

class BenchFolders {
 public:
  explicit BenchFolders(const std::string& name) {
    std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
    root_ = pattern;
    std::filesystem::create_directories(root_ / "data");
    orvel::Config::APPLI_TYPE = orvel::Config::APPLITYPE_ANDROID;
    orvel::Config::OMBRA_EDITOR = false;
    orvel::IApplication::SetDataPath(orvel::String::FromUtf8((root_ / "data").string()));
    engine::DataFolders::SetPersistentDataPath(root_ / "persistent");
    engine::DataFolders::SetDeviceRoot(root_ / "device");
    engine::PreferenceStore::SetFolder(root_ / "prefs");
    engine::PackagedAssets::SetRoot(root_ / "assets");
    game::MyConfig::InstallScrambleSettings();
  }
  ~BenchFolders() {
    orvel::IApplication::SetDataPath(orvel::String());
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  BenchFolders(const BenchFolders&) = delete;
  BenchFolders& operator=(const BenchFolders&) = delete;

  const std::filesystem::path& Root() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace benchkit
