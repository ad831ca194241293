#pragma once
// A fresh data world for the storage tests: data path, preference store,
// packaged files and device root under one temporary folder, every switch
// the storage layer reads set to the framework's defaults, and every
// process-wide state of the storage layer forgotten before and after.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/PackagedAssets.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/device/DataFolders.h"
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
#include "framework/platform/OrvelPlugin.h"
#include "support/TestSupport.h"

namespace orvel::storetest {

namespace fs = std::filesystem;

inline ByteArray Bytes(std::string_view s) {
  ByteArray a(static_cast<int32_t>(s.size()));
  for (std::size_t i = 0; i < s.size(); ++i) a[static_cast<int32_t>(i)] = static_cast<uint8_t>(s[i]);
  return a;
}

inline std::vector<uint8_t> Vec(const ByteArray& a) { return a.IsNull() ? std::vector<uint8_t>{} : a.ToVector(); }

inline void WriteHostFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> ReadHostFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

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
  OrvelPlugin::SetPreferenceBridge(nullptr);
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
    WriteHostFile(temp_.Path() / "assets" / name, bytes);
  }

  testsupport::TempFolder temp_;
  fs::path dataPath_;
};

}  // namespace orvel::storetest
