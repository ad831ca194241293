#pragma once
// A fresh game world for the game tests: the test application, the data
// path, preferences and packaged files under one temporary folder, the
// framework's storage state forgotten before and after, and AppData built
// anew (its Init run) by each test that asks for it.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/assets/PackagedAssets.h"
#include "engine/device/DataFolders.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/sys/Array.h"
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
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/SurfaceManager.h"
#include "game/core/TouchEffectManager.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/data/EventData.h"
#include "game/data/FloorData.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestSupport.h"

namespace gametest {

namespace fs = std::filesystem;

// --- the floor models a new game builds its base of ---
// Plain floor records for the models 0 to 4 where the table has none, so
// AppData::NewGame can build the base.
void AddNewGameFloorModels(game::AppData& app);
// --- end of the floor models of a new game ---

void ResetGameWorld();

// Forgets the state and points every engine folder under root.
void EnterGameFolders(const fs::path& root);

void LeaveGameFolders(const fs::path& root);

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
  // Puts record at id in a master table, growing the table to reach it.
  template <class T>
  static void Put(sys::Array<std::shared_ptr<T>>& table, int32_t id, const std::shared_ptr<T>& record) {
    if (table.IsNull() || table.Length() <= id) {
      sys::Array<std::shared_ptr<T>> grown(id + 1);
      for (int32_t i = 0; !table.IsNull() && i < table.Length(); ++i) grown[i] = table[i];
      table = grown;
    }
    table[id] = record;
  }

  testsupport::TestApplication app_;
};

}  // namespace gametest

// Event scripts: a game world with a game save, a form stack the scripts'
// screens are pushed on, and records whose scripts are given in their text
// form ("8,1&6,2").

namespace gametest {

class ScriptWorld : public GameWorld {
 protected:
  void SetUp() override;

  static game::IntTable Rows(const char* text);

  // Event id with its script and terms; the table and the run counters grow
  // to hold it.
  std::shared_ptr<game::EventData> AddEvent(int32_t id, const char* script, const char* terms = "");

  // Characters 0 to count - 1, all unfound.
  void AddCharacters(int32_t count);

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
void PutFloorModels(game::AppData& app, int32_t count);

// The aircraft table as one bare model of id 0, which is returned.
std::shared_ptr<game::AirplaneData> PutAircraftModelZero(game::AppData& app);

// A game that can be saved: a fresh system save, a new game save of the
// squadron "Wing" and pilots 0 to pilots - 1, each named "P" and its id.
void PutSavableGame(game::AppData& app, int32_t pilots);

}  // namespace gametest
