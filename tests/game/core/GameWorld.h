#pragma once
// A fresh game world for the game-core tests: the test application, the data
// path, preferences and packaged files under one temporary folder, the
// framework's storage state forgotten before and after, and AppData built
// anew (its Init run) by each test that asks for it.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/PackagedAssets.h"
#include "engine/device/DataFolders.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/io/store/AssetReader.h"
#include "framework/io/store/Encrypter.h"
#include "framework/io/store/FileIo.h"
#include "framework/io/store/RecordStore.h"
#include "framework/io/store/ScrambleSettings.h"
#include "framework/io/store/Storage.h"
#include "framework/lang/Language.h"
#include "framework/platform/OrvelPlugin.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestSupport.h"

namespace gametest {

namespace fs = std::filesystem;

inline void ResetGameWorld() {
  game::AppData::ResetForTest();
  game::FormManager::ResetForTest();
  orvel::Config::APPLI_TYPE = orvel::Config::APPLITYPE_ANDROID;
  orvel::Config::OMBRA_EDITOR = false;
  orvel::Config::DEBUG = false;
  orvel::Config::MUTE_SE = false;
  orvel::Config::ROOT_FOLDER = orvel::String(u"");
  orvel::Encrypter::ResetForTest();
  orvel::ScrambleSettings::ResetForTest();
  orvel::FileIo::Install(nullptr);
  orvel::Storage::ResetForTest();
  orvel::RecordStore::ResetForTest();
  orvel::AssetReader::ResetForTest();
  orvel::Canvas::ResetForTest();
  orvel::Language::ResetForTest();
  engine::DataFolders::ResetForTest();
  orvel::IApplication::SetDataPath(orvel::String());
}

// Forgets the state and points every engine folder under root.
inline void EnterGameFolders(const fs::path& root) {
  ResetGameWorld();
  const fs::path data = root / "data";
  fs::create_directories(data);
  orvel::IApplication::SetDataPath(orvel::String::FromUtf8(data.string()));
  engine::DataFolders::SetPersistentDataPath(root / "persistent");
  engine::DataFolders::SetDeviceRoot(root / "device");
  engine::PreferenceStore::SetFolder(root / "prefs");
  engine::PackagedAssets::SetRoot(root / "assets");
}

inline void LeaveGameFolders(const fs::path& root) {
  ResetGameWorld();
  engine::PreferenceStore::SetFolder(root / "unused-prefs");
}

// The folders and the forgotten state, without an application.
class GameFolders : public ::testing::Test {
 protected:
  void SetUp() override { EnterGameFolders(temp_.Path()); }
  void TearDown() override { LeaveGameFolders(temp_.Path()); }

  testsupport::TempFolder temp_;
};

// The folders with the test application.
class GameWorld : public GameFolders {
 protected:
  // The object, built and started on first use.
  game::AppData& App() { return game::AppData::GetInstance(); }

  testsupport::TestApplication app_;
};

}  // namespace gametest
