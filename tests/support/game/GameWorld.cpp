/*
 * Brings the game's global state to a known start for each test and fills AppData with small
 * tables. ResetGameWorld forgets singletons and static settings; EnterGameFolders runs it and then
 * points the folders under one root, and LeaveGameFolders runs it again afterwards. ScriptWorld
 * adds a save, a form stack and event records on top, while the free functions put floors, an
 * aircraft model or a savable game into an AppData.
 */
#include "tests/support/game/GameWorld.h"

#include "framework/service/LobiManager.h"
#include "game/core/GameBanner.h"

namespace gametest {

// Only fills gaps, so records a test has already put in stay. With two records in the table, it
// grows to five, 0 and 1 are kept, and 2 to 4 are made.
void AddNewGameFloorModels(game::AppData& app) {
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

void ResetGameWorld() {
  game::AppData::ResetForTest();
  // The game's chat bridge binds the game state.
  orvel::LobiManager::SetInstance(nullptr);
  // The slot in play and the progress mark are class members that outlive
  // the object: a load into slot 1 would make the next test save to
  // record 2.
  game::AppData::currentSaveSlot_ = 0;
  game::AppData::saveLine_ = 0;
  game::FormManager::ResetForTest();
  // The touch surfaces AppData's start-up makes.
  game::SurfaceManager::ResetForTest();
  game::GameView::ResetForTest();
  game::GameBanner::ResetForTest();
  game::TouchEffectManager::ResetForTest();
  orvel::ImageAtlasManager::ResetForTest();
  // These settings are static and outlive a test, so each is put back by hand to one fixed value.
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

void EnterGameFolders(const fs::path& root) {
  // Must come first: the reset clears the data path and the data folders, which the lines below
  // set.
  ResetGameWorld();
  const fs::path data = root / "data";
  fs::create_directories(data);
  orvel::IApplication::SetDataPath(orvel::String::FromUtf8(data.string()));
  engine::DataFolders::SetPersistentDataPath(root / "persistent");
  engine::DataFolders::SetDeviceRoot(root / "device");
  engine::PreferenceStore::SetFolder(root / "prefs");
  engine::PackagedAssets::SetRoot(root / "assets");
}

void LeaveGameFolders(const fs::path& root) {
  ResetGameWorld();
  // ResetGameWorld does not repoint the preference store, so it is moved here, away from the
  // folder the finished test used.
  engine::PreferenceStore::SetFolder(root / "unused-prefs");
}

void ScriptWorld::SetUp() {
  // The base set-up resets AppData, so it has to run before the save is put in; a save made
  // earlier would be lost with the old object.
  GameWorld::SetUp();
  game::AppData& app = App();
  app.save_ = game::AppData::NewGameSave();
  app.save_->strs[game::AppData::SAVES_NAME] = orvel::String(u"Wing");
  app.eventNum_ = game::IntArray(0);
  // Money and points from 0, so each test reads what its scripts added.
  app.save_->lngs[game::AppData::SAVEL_MONEY] = 0;
  app.save_->ints[game::AppData::SAVEI_POINT] = 0;
  // Kept in base_ as well as on the stack, so a test can compare Top() with it to see whether a
  // script left a screen open.
  base_ = std::make_shared<BaseLike>();
  forms_.Push(base_);
}

game::IntTable ScriptWorld::Rows(const char* text) {
  return game::EventData::ReadScript(orvel::String::FromUtf8(text));
}

std::shared_ptr<game::EventData> ScriptWorld::AddEvent(int32_t id, const char* script, const char* terms) {
  game::AppData& app = App();
  auto record = std::make_shared<game::EventData>();
  record->id_ = id;
  record->execsScript_ = Rows(script);
  record->termsScript_ = Rows(terms);
  // Table and counters grow together, keeping what they hold: adding id 3 to an empty table makes
  // both four long, with entries 0 to 2 left without a record. Adding an id that already fits
  // replaces the record but keeps its run count.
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

void ScriptWorld::AddCharacters(int32_t count) {
  sys::Array<std::shared_ptr<game::Character>> list(count);
  for (int32_t i = 0; i < count; ++i) list[i] = std::make_shared<game::Character>(i);
  // Replaces the whole list, so characters from an earlier call are gone.
  App().characters_ = list;
}

void PutFloorModels(game::AppData& app, int32_t count) {
  sys::Array<std::shared_ptr<game::FloorData>> floors(count);
  for (int32_t i = 0; i < floors.Length(); ++i) {
    floors[i] = std::make_shared<game::FloorData>();
    floors[i]->id_ = i;
  }
  // Unlike AddNewGameFloorModels, this drops the records the table had.
  app.floorData_ = floors;
}

std::shared_ptr<game::AirplaneData> PutAircraftModelZero(game::AppData& app) {
  auto model = std::make_shared<game::AirplaneData>();
  model->id_ = 0;
  // The table shares the returned object, so what a test changes in it afterwards is what the game
  // reads.
  app.airplaneData_ = sys::Array<std::shared_ptr<game::AirplaneData>>{model};
  return model;
}

void PutSavableGame(game::AppData& app, int32_t pilots) {
  app.InitSystemSaveData();
  app.save_ = game::AppData::NewGameSave();
  app.save_->strs[game::AppData::SAVES_NAME] = orvel::String(u"Wing");
  sys::Array<std::shared_ptr<game::Character>> list(pilots);
  for (int32_t i = 0; i < pilots; ++i) {
    list[i] = std::make_shared<game::Character>(i);
    // Two pilots are named "P0" and "P1", so each can be told apart after a load.
    list[i]->name_ = orvel::String(u"P") + orvel::JString::ValueOf(i);
  }
  app.characters_ = list;
}

}  // namespace gametest
