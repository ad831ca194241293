#pragma once
// The title screen, between the boot screen and the base screen: continues
// the saved game (with fallbacks to the mirror record and the preference
// copy, and an offer to go back to the backup record) or starts a new one,
// moves the game to another device (the data transfer) and opens the
// support screen on a long press of the pound key.
//
// Work that blocks runs on one worker at a time: loading or building the
// game (THMODE_GAME) and the transfer steps (THMODE_MIG_*). The worker
// writes only into its job, sets the job's state last and keeps the job
// alive; the frame step takes the outcome on the UI thread and resets the
// worker state to THSTATE_NONE. A new worker never starts while the last one
// still runs. Records the title writes outside a save (a recovered fallback
// record, the backup exchange) go through AppData's RunSaveWrite, under the
// save lock as a save does.
//
// The data transfer: "send" uploads records 0 and 1 (MigrationData) and
// locks this device (SYSSAVEI_MIGRATION_STATE 0 with the data code in
// SYSSAVES_MIGRATION_CODE); a locked title shows only the code and a cancel
// key and asks the service every 10 seconds for the transfer's state, which
// it stores as answered (-1 unlocks). "Receive" downloads the payload under
// an entered code, checks it whole, writes both records, tells the service
// the transfer is complete and restarts the game through the boot screen.

#include <array>
#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "game/core/MyFormBase.h"
#include "game/online/MigrationData.h"

namespace orvel {
class Offscreen;
}  // namespace orvel

namespace orvel::panel {
class MainPanel;
}  // namespace orvel::panel

namespace game {

class Character;
class Fighter;

class TitleForm : public MyFormBase, public std::enable_shared_from_this<TitleForm> {
 public:
  static constexpr int32_t STATE_MENU = 0;
  static constexpr int32_t STATE_CLOSE = 1;
  static constexpr int32_t STATE_MIGRATION = 2;
  static constexpr int32_t MENU_START = 0;
  static constexpr int32_t MENU_FRIEND = 1;
  // Touch value of the random player's card (a command area).
  static constexpr int32_t TOUCH_RANDOM_FRIEND = 1001;
  static constexpr int32_t MENU_RANKING = 2;
  static constexpr int32_t MENU_DATA = 3;
  static constexpr int32_t MENU_END = 4;
  static constexpr int32_t THMODE_GAME = 0;
  static constexpr int32_t THMODE_MIG_START = 1;
  static constexpr int32_t THMODE_MIG_READ = 2;
  static constexpr int32_t THMODE_MIG_CANCEL = 3;
  static constexpr int32_t THMODE_MIG_STATE = 4;
  static constexpr int32_t THSTATE_NONE = -1;
  static constexpr int32_t THSTATE_RUN = 0;
  static constexpr int32_t THSTATE_SUCCEED = 1;
  static constexpr int32_t THSTATE_FAILURE = 2;
  // Dialog ids: go back to the backup save; stop the transfer.
  static constexpr int32_t DLGID_RESTORE = 8014;
  static constexpr int32_t DLGID_MIGRATION_CANCEL = 8016;
  // Touch types of the transfer rows and the menu entries.
  static constexpr int32_t TOUCH_MIGRATION_SELECT = 0x20000;
  static constexpr int32_t TOUCH_MENU_SELECT = 0x30000;
  // Key bits read by the title.
  static constexpr int32_t KEY_POUND = 0x800;
  static constexpr int32_t KEY_LEFT = 0x10000;
  static constexpr int32_t KEY_UP = 0x20000;
  static constexpr int32_t KEY_RIGHT = 0x40000;
  static constexpr int32_t KEY_DOWN = 0x80000;
  static constexpr int32_t KEY_SELECT = 0x100000;
  // Updates of the pound key held that open the support screen (one more).
  static constexpr int32_t POUND_PRESS_MAX = 80;
  // The menu hides once the idle count passes this; it starts at -95.
  static constexpr int32_t MENU_HIDE_FRAME = 113;
  static constexpr int32_t MENU_FIRST_FRAME = -95;
  // A locked device asks for the transfer's state this often (ms).
  static constexpr int64_t MIGRATION_CHECK_MILLIS = 10000;
  // Data codes: letters and digits, at most this many.
  static constexpr int32_t CODE_MAX = 12;
  // The soft-label indexes per state: left, right.
  static constexpr std::array<std::array<int32_t, 2>, 3> softLabels_{{{11, 2}, {0, 0}, {0, 3}}};
  static constexpr int32_t SOFTLABEL_SITE = 11;
  static constexpr int32_t SOFTLABEL_END = 2;
  static constexpr int32_t SOFTLABEL_BACK = 3;
  static constexpr int32_t SOFTLABEL_CANCEL = 39;

  TitleForm();
  ~TitleForm() override;

  String ToString() const override;
  bool Init() override;
  bool Update() override;
  void Draw(orvel::Graphics& g) override;
  bool Resume() override;
  bool Finish() override;
  int32_t GetTouchValue(int32_t type, int32_t index) override;
  void SetTouchValue(int32_t type, int32_t value) override;
  bool OnTouchEvent(orvel::TouchEvent& e) override;

  // Loads the current slot; a slot whose date is -1 says so instead.
  void ContinueGame();
  // Opens the new-game screen for the current slot.
  void NewGame();
  // Starts a worker; false when the last one still runs (nothing starts).
  bool ThreadStart(int32_t thMode, const String& arg);
  // Interrupts the worker and waits for it: 100 ms at a time, 10 times at
  // most; true when none runs any more.
  bool ThreadInterrupt();
  void ChangeState(int32_t state);
  void SetSoftlabel();

  // While this device's data has been sent away (state 0 or 1).
  bool IsMigration() const;
  // A data code as the service and the player may give it: 1 to CODE_MAX
  // letters and digits, after the end mark of player-entered text is
  // removed; null when it is anything else.
  static String CheckCode(const String& code);
  // The place of a ranking text: its part before the first "/" as an int; 0
  // when it is no number.
  static int32_t RankPlace(const String& text);
  // The experience of a creature of that level and rank, 4 wide.
  static String GetExp(int32_t level, int32_t rank);
  // Debug builds: the title shows the language and the build's time stamp.
  static bool IsDebugTime();

  int32_t GetState() const { return state_; }
  // The pad shows the privacy link while the menu is up.
  bool ShowsPrivacyLink() const override { return state_ == STATE_MENU; }
  int32_t GetThreadState() const { return thState_.load(); }
  int32_t GetThreadMode() const { return thMode_; }
  bool IsThreadRunning() const;
  bool IsMenuShown() const { return showMenu_; }
  const std::vector<int32_t>& GetMenus() const { return menus_; }
  const std::vector<int32_t>& GetRankList() const { return rankList_; }
  const std::vector<std::array<String, 3>>& GetRankTexts() const { return rankTexts_; }
  const std::array<int32_t, 3>& GetRankingUp() const { return rankingUp_; }
  int64_t GetMigrationCheckTime() const { return migrationCheckTime_; }
  // Set by the music thread when the jingle is over: the fly-by may start.
  bool IsPlaneGo() const;
  // The music thread has ended (or never started).
  bool IsMusicDone() const;

  // The jingle plays at most this long before the title music starts (ms).
  static constexpr int64_t JINGLE_MILLIS = 3401;

  // The new-game screen's choice (its result 1) arrives here.
  std::shared_ptr<Character> playerChara_;
  std::shared_ptr<SubForm> newGameDialog_;

 private:
  friend class TitleFormTestPeer;
  struct Job;
  struct Music;

  void frameStep(bool& result);
  bool takeResult();
  void handleResult(int32_t mode, int32_t state);
  void handleMigrationFailure();
  void updateMigrationWindow(bool& result);
  void updateLocked();
  // Starts the cancel the player asked for once no worker runs.
  void startPendingCancel();
  void updateMenu();
  void rankingRise();
  // Every character afresh from the master-data lines, as a new game needs
  // them.
  void rebuildCharacters();
  void startMigrationRead(const String& entered);
  void rebootAfterMigration();
  static void runJob(Job& job);
  void startMusic();
  void stopMusic();
  static void runMusic(Music& music);
  void drawMigrationWindow(orvel::Graphics& g);
  void drawRanking(orvel::Graphics& g);
  void drawMenu(orvel::Graphics& g);
  // The friend service's random player's card at the top and its touch
  // area, while the menu waits, no transfer runs, the service has started
  // twice and a nickname is registered.
  void drawRandomFriend(orvel::Graphics& g);
  void drawLocked(orvel::Graphics& g);
  void drawClose(orvel::Graphics& g);

  int32_t state_ = STATE_MENU;
  int32_t frame_ = 0;
  int32_t selMenu_ = 0;
  std::vector<int32_t> menus_;
  int32_t poundPressCnt_ = 0;
  int32_t selectSave_ = 0;
  bool showMenu_ = true;
  int32_t showMenuFrame_ = MENU_FIRST_FRAME;
  bool isNewGame_ = false;
  bool restoreTry_ = false;
  int32_t migrationSelect_ = 0;
  int64_t migrationCheckTime_ = 0;
  // The player asked to cancel the transfer while a poll still ran.
  bool pendingCancel_ = false;
  std::array<int32_t, 3> rankingUp_{0, 0, 0};
  std::vector<int32_t> rankList_;
  std::vector<std::array<String, 3>> rankTexts_;

  // The worker and what it left; the state is read each update.
  std::shared_ptr<Job> thread_;
  int32_t thMode_ = THMODE_GAME;
  std::atomic<int32_t> thState_{THSTATE_NONE};
  String thArguments_;
  String thResultText_;
  int32_t thResultInt_ = -1;
  MigrationData::Records thResultRecords_;
  bool thResultWritten_ = false;
  std::exception_ptr thException_;
  int32_t thErrorCode_ = 0;
  String thErrorText_;
  // The code-entry panel while it is open.
  std::shared_ptr<orvel::panel::MainPanel> panel_;
  // The music thread of this visit: from the jingle to the title music.
  std::shared_ptr<Music> thBGM_;

  // --- landscape, logo and demonstration flight (TitleScene.cpp) ---------------
  // They draw from the title pack (AppData::resTitle_, loaded here when the
  // boot left none and disposed when the title finishes) and leave out every
  // bank the pack lacks.
 public:
  // logoY_ before the logo first shows.
  static constexpr int32_t LOGO_NONE = 2147483647;
  // The master aircraft record of the demonstration flight; data without it
  // shows the landscape alone.
  static constexpr int32_t DEMO_AIRPLANE = 5;
  // The ranking box's tap: a key pulse that opens the ranking screen.
  static constexpr int32_t KEY_RANKING = 0x2000000;
  // Banks of the common pack in the ranking box: the challenge area's
  // banner and the rise arrow.
  static constexpr int32_t RESCOM_AREA_BANNER = 141;
  static constexpr int32_t RESCOM_RISE_ARROW = 208;
  // The common pack's data-transfer icons: frame 0 send, 1 receive.
  static constexpr int32_t RESCOM_DATA_TRANSFER = 219;
  // Sprite banks of the title pack.
  static constexpr int32_t BANK_BUTTON = 0;
  static constexpr int32_t BANK_LOGO = 2;
  static constexpr int32_t BANK_GROUND = 5;
  static constexpr int32_t BANK_SKY = 7;
  static constexpr int32_t BANK_SHADOW = 8;
  static constexpr int32_t BANK_HIGHLIGHT = 12;
  // The ground's rows repeat every this many pixels.
  static constexpr int32_t GROUND_TILE = 44;
  // The landscape: into the offscreen when one is given (cleared to black
  // first), else straight into g. Banks the title pack lacks are left out.
  bool DynamicRender(orvel::Graphics& g, orvel::Offscreen* offscreen);
  // The offscreen's layout: the game view's size, format 3, filter 0.
  static void GetLayoutMethod(int32_t& width, int32_t& height, int32_t& format, int32_t& filterMode);
  // Bank seb of the title pack at x wrapped into one period w (moved one
  // period left when positive), repeated every w pixels while x < 240.
  static void DrawRepeat(orvel::Graphics& g, int32_t seb, int32_t x, int32_t y, int32_t w, int32_t frame);
  float GetCamX() const { return camX_; }
  int32_t GetLogoY() const { return logoY_; }
  int32_t GetDemoMode() const { return mode_; }
  int32_t GetTitleFrame() const { return titleFrame_; }
  const std::shared_ptr<Fighter>& GetFighter() const { return fighter_; }
  const std::shared_ptr<orvel::Offscreen>& GetOffscreen() const { return offscreen_; }

 private:
  void loadTitlePack();
  // The demonstration pilot and aircraft, and the flight's start values.
  void initDemo();
  void makeOffscreen();
  // One update of the flight; firstOfPhase on a phase's first update.
  void updateDemo(bool firstOfPhase);
  void drawBackground(orvel::Graphics& g);
  void drawScene(orvel::Graphics& g);
  void drawLogo(orvel::Graphics& g);
  float camX_ = 0;
  int32_t logoY_ = LOGO_NONE;
  int32_t mode_ = 0;
  int32_t titleFrame_ = 0;
  std::shared_ptr<Fighter> fighter_;
  std::shared_ptr<orvel::Offscreen> offscreen_;
  // --- end of landscape, logo and demonstration flight -------------------------
};

}  // namespace game
