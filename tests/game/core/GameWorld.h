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
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/ImageAtlasManager.h"
#include "framework/io/store/AssetReader.h"
#include "framework/io/store/Encrypter.h"
#include "framework/io/store/FileIo.h"
#include "framework/io/store/RecordStore.h"
#include "framework/io/store/ScrambleSettings.h"
#include "framework/io/store/Storage.h"
#include "framework/lang/Language.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/JString.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/core/FormManager.h"
#include "game/data/Character.h"
#include "game/data/EventData.h"
#include "game/data/FloorData.h"
#include "game/core/GameView.h"
#include "game/core/SurfaceManager.h"
#include "game/core/TouchEffectManager.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestSupport.h"

namespace gametest {

namespace fs = std::filesystem;

// --- the floor models a new game builds its base of ---
// Plain floor records for the models 0 to 4 where the table has none, so
// AppData::NewGame can build the base.
inline void AddNewGameFloorModels(game::AppData& app) {
  constexpr int32_t kModels = 5;
  if (app.floorData_.Length() < kModels) {
    sys::Array<std::shared_ptr<game::FloorData>> grown(kModels);
    for (int32_t i = 0; i < app.floorData_.Length(); ++i) grown[i] = app.floorData_[i];
    app.floorData_ = grown;
  }
  for (int32_t i = 0; i < kModels; ++i) {
    if (app.floorData_[i]) continue;
    app.floorData_[i] = std::make_shared<game::FloorData>();
    app.floorData_[i]->id_ = i;
  }
}
// --- end of the floor models of a new game ---

inline void ResetGameWorld() {
  game::AppData::ResetForTest();
  game::FormManager::ResetForTest();
  // The touch surfaces AppData's start-up makes.
  game::SurfaceManager::ResetForTest();
  game::GameView::ResetForTest();
  game::TouchEffectManager::ResetForTest();
  orvel::ImageAtlasManager::ResetForTest();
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

// Event scripts: a game world with a game save, a form stack the scripts'
// screens are pushed on, and records whose scripts are given in their text
// form ("8,1&6,2").

namespace gametest {

class ScriptWorld : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    game::AppData& app = App();
    app.save_ = game::AppData::NewGameSave();
    app.save_->strs[game::AppData::SAVES_NAME] = orvel::String(u"Wing");
    app.eventNum_ = game::IntArray(0);
    // Money and points from 0, so each test reads what its scripts added.
    app.save_->lngs[game::AppData::SAVEL_MONEY] = 0;
    app.save_->ints[game::AppData::SAVEI_POINT] = 0;
    base_ = std::make_shared<BaseLike>();
    forms_.Push(base_);
  }

  static game::IntTable Rows(const char* text) { return game::EventData::ReadScript(orvel::String::FromUtf8(text)); }

  // Event id with its script and terms; the table and the run counters grow
  // to hold it.
  std::shared_ptr<game::EventData> AddEvent(int32_t id, const char* script, const char* terms = "") {
    game::AppData& app = App();
    auto record = std::make_shared<game::EventData>();
    record->id_ = id;
    record->execsScript_ = Rows(script);
    record->termsScript_ = Rows(terms);
    if (app.eventData_.Length() <= id) {
      sys::Array<std::shared_ptr<game::EventData>> grown(id + 1);
      game::IntArray counts(id + 1);
      for (int32_t i = 0; i < app.eventData_.Length(); ++i) grown[i] = app.eventData_[i];
      for (int32_t i = 0; i < app.eventNum_.Length(); ++i) counts[i] = app.eventNum_[i];
      app.eventData_ = grown;
      app.eventNum_ = counts;
    }
    app.eventData_[id] = record;
    return record;
  }

  // Characters 0 to count - 1, all unfound.
  void AddCharacters(int32_t count) {
    sys::Array<std::shared_ptr<game::Character>> list(count);
    for (int32_t i = 0; i < count; ++i) list[i] = std::make_shared<game::Character>(i);
    App().characters_ = list;
  }

  int32_t& Int(int32_t slot) { return App().save_->ints[slot]; }
  int64_t& Long(int32_t slot) { return App().save_->lngs[slot]; }
  orvel::FormPtr Top() const { return forms_.GetTopForm(); }

  // The base screen at the bottom of the stack.
  class BaseLike : public orvel::FormBase {
   public:
    BaseLike() : orvel::FormBase(game::AppData::FORMID_GAME) {}
    bool Init() override { return true; }
    bool Update() override { return true; }
    bool Finish() override { return true; }
  };

  orvel::FormManagerBase forms_;
  std::shared_ptr<BaseLike> base_;
};

// Floor models 0 to count - 1 holding only their ids: enough for a hangar
// to be made, saved and loaded.
inline void PutFloorModels(game::AppData& app, int32_t count) {
  sys::Array<std::shared_ptr<game::FloorData>> floors(count);
  for (int32_t i = 0; i < floors.Length(); ++i) {
    floors[i] = std::make_shared<game::FloorData>();
    floors[i]->id_ = i;
  }
  app.floorData_ = floors;
}

// The aircraft table as one bare model of id 0, which is returned.
inline std::shared_ptr<game::AirplaneData> PutAircraftModelZero(game::AppData& app) {
  auto model = std::make_shared<game::AirplaneData>();
  model->id_ = 0;
  app.airplaneData_ = sys::Array<std::shared_ptr<game::AirplaneData>>{model};
  return model;
}

// A game that can be saved: a fresh system save, a new game save of the
// squadron "Wing" and pilots 0 to pilots - 1, each named "P" and its id.
inline void PutSavableGame(game::AppData& app, int32_t pilots) {
  app.InitSystemSaveData();
  app.save_ = game::AppData::NewGameSave();
  app.save_->strs[game::AppData::SAVES_NAME] = orvel::String(u"Wing");
  sys::Array<std::shared_ptr<game::Character>> list(pilots);
  for (int32_t i = 0; i < pilots; ++i) {
    list[i] = std::make_shared<game::Character>(i);
    list[i]->name_ = orvel::String(u"P") + orvel::JString::ValueOf(i);
  }
  app.characters_ = list;
}

}  // namespace gametest
