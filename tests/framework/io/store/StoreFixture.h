#pragma once
// A fresh data world for the storage tests: data path, preference store,
// packaged files and device root under one temporary folder, every switch
// the storage layer reads set to the framework's defaults, and every
// process-wide state of the storage layer forgotten before and after.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/PackagedAssets.h"
#include "engine/device/DataFolders.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/app/ActionReplay.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/io/store/AssetReader.h"
#include "framework/io/store/Encrypter.h"
#include "framework/io/store/FileIo.h"
#include "framework/io/store/RecordStore.h"
#include "framework/io/store/Storage.h"
#include "framework/lang/Language.h"
#include "framework/platform/DisplayMetrics.h"
#include "framework/platform/AndroidBridge.h"
#include "framework/platform/OrvelPlugin.h"
#include "tests/support/Bytes.h"
#include "tests/support/TestSupport.h"

namespace storetest {

using namespace orvel;

namespace fs = std::filesystem;

using testsupport::BytesOf;
using testsupport::ReadFileBytes;
using testsupport::VectorOf;
using testsupport::WriteFileBytes;

inline void ResetStorageWorld() {
  Config::APPLI_TYPE = Config::APPLITYPE_ANDROID;
  Config::OMBRA_EDITOR = true;
  Config::MULTIPLE_PACKAGE = false;
  Config::MULTI_USER_ENABLE = false;
  Config::USE_HEAP_STORAGE = true;
  Config::DEBUG = true;
  Config::ROOT_FOLDER = String(u"");
  ActionReplay::Mode = 0;
  Language::SetLangPackFolders(StringArray());
  Language::SetUseResourceLanguage(false);
  DisplayMetrics::Update();
  Encrypter::ResetForTest();
  FileIo::Install(nullptr);
  AndroidBridge::Install(nullptr);
  OrvelPlugin::ResetForTest();
  Storage::ResetForTest();
  RecordStore::ResetForTest();
  AssetReader::ResetForTest();
  engine::DataFolders::ResetForTest();
  IApplication::SetDataPath(String());
}

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetStorageWorld();
    dataPath_ = temp_.Path() / "data";
    fs::create_directories(dataPath_);
    IApplication::SetDataPath(String::FromUtf8(dataPath_.string()));
    engine::DataFolders::SetPersistentDataPath(temp_.Path() / "persistent");
    engine::DataFolders::SetDeviceRoot(temp_.Path() / "device");
    engine::PreferenceStore::SetFolder(temp_.Path() / "prefs");
    engine::PackagedAssets::SetRoot(temp_.Path() / "assets");
  }
  void TearDown() override {
    ResetStorageWorld();
    engine::PreferenceStore::SetFolder(temp_.Path() / "unused-prefs");
  }

  // The host folder of the record files (empty root folder).
  fs::path RecordFolder() const { return dataPath_ / "rs"; }
  // Writes a packaged file below the asset root.
  void Package(const std::string& name, const std::vector<uint8_t>& bytes) {
    WriteFileBytes(temp_.Path() / "assets" / name, bytes);
  }

  testsupport::TempFolder temp_;
  fs::path dataPath_;
};

}  // namespace storetest
