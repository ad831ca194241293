#pragma once
// The one global game-state object. Every game class reaches it through
// GetInstance(); it holds the long-lived screens, the system save and the
// game being played, the master-data tables and what the screens keep
// between frames, and the game's rules and drawing.
//
// It is built by role, each role a header of its own:
// - the fields: GameConstants (ids, flags, save slots, constant tables),
//   PlayState (what the game save holds, one value a load or a new game
//   replaces whole), MasterTables (the loaded tables) and SceneState (the
//   screens' and the drawing's state), gathered in AppState under the save
//   recorder;
// - the members, in roles that build on one another: AppDataSaves (the
//   saves and the tables), AppDataRules (the economy), AppDataEvents
//   (scripts, quests, the crew, the calendar, the arena), AppDataBattle,
//   AppDataScene (sound, draw lists, effects, sprites and aircraft) and
//   AppDataDrawing (the interface's widgets). A member that needs one of a
//   later role reaches it through App(). Their bodies live in the files
//   their sections name.
// Every member keeps its name on AppData (AppData::SAVEI_RANK,
// app.GetMoney()).
//
// Saves: record store 0 holds the system save (record 0) and the game save
// of slot 0 (record 1), a backup taken before each is overwritten (records 2
// and 3) and a mirror (records 4 and 5). Both are Property records read into
// a record built from the default arrays (GameConstants' defSysSave*_ and
// defSave*_, the one copy of the defaults; NewSystemSave, NewGameSave), so
// slots a stored record lacks keep their defaults, stored slots beyond them
// are dropped and a record that fails to load leaves the current one.
//
// Threads: the rules run on the UI thread; the save writers run through
// SaveRecorder, on the UI thread under its save lock.

#include "game/core/AppDataDrawing.h"

namespace game {

class AppData final : public AppDataDrawing {
 public:
  AppData();
  ~AppData() override;
  // The one object; the first call builds it and runs Init.
  static AppData& GetInstance();
  // Forgets the object (tests only), and the game's online hub bound to it.
  static void ResetForTest();
  // The object when it has been built, else null.
  static AppData* Current();
  // Start-up: canvas, configuration, record stores, storage, record key and
  // asset checksums (MyConfig's, installed through ScrambleSettings when
  // none are), then the surfaces.
  void Init();
  // Pushes form directly above the current form; true.
  bool Push(const FormPtr& form);
};

inline AppData& AppState::App() { return static_cast<AppData&>(*this); }
inline const AppData& AppState::App() const { return static_cast<const AppData&>(*this); }

}  // namespace game
