#pragma once
// The data-transfer screen (form id 915) of the data-migration service. As
// a menu (CreateMigration) the player sends the game's data (the service
// answers a data code) or receives data with a code, or with the code the
// studio account linked; as a one-step screen (CreateMigrationThread) it
// runs one request (cancel or state) and closes once the answer is handled.
// Its state lives in the migration record, not in the title's slots; the
// payload is the one the title's transfer uses too (MigrationData), checked
// whole before anything is written.
//
// One worker at a time; it writes only its job, the update takes the
// outcome on the UI thread.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "game/core/MyFormBase.h"

namespace orvel {
class Graphics;
class TouchEvent;
class JThread;
}  // namespace orvel

namespace game {

class InputPanel;
class MyMigration;

class MigrationForm : public MyFormBase, public std::enable_shared_from_this<MigrationForm> {
 public:
  static constexpr int32_t FORMID_MIGRATION = 915;
  static constexpr int32_t STATE_MIGRATION = 0;
  static constexpr int32_t THMODE_START = 1;
  static constexpr int32_t THMODE_MIG_START = 2;
  static constexpr int32_t THMODE_MIG_READ = 3;
  static constexpr int32_t THMODE_MIG_CANCEL = 4;
  static constexpr int32_t THMODE_MIG_STATE = 5;
  static constexpr int32_t THMODE_MIG_ACCOUNTT = 6;
  static constexpr int32_t THSTATE_NONE = -1;
  static constexpr int32_t THSTATE_RUN = 0;
  static constexpr int32_t THSTATE_SUCCEED = 1;
  static constexpr int32_t THSTATE_FAILURE = 2;
  static constexpr int32_t DLGID_MIG_START = 901;
  static constexpr int32_t KEY_VALUE_MIGRATION_SELECT = 0x7D0000;
  static constexpr int32_t SOFT_BACK = 3;

  MigrationForm();
  static std::shared_ptr<MigrationForm> CreateMigration();
  static std::shared_ptr<MigrationForm> CreateMigrationThread(int32_t thMode, const String& arg);

  String ToString() const override;
  bool Init() override;
  bool Update() override;
  void Draw(orvel::Graphics& g) override;
  int32_t GetTouchValue(int32_t type, int32_t index) override;
  void SetTouchValue(int32_t type, int32_t value) override;

  // Interrupts and awaits the previous worker, then starts this mode.
  void ThreadStart(int32_t thMode, const String& arg);
  // Interrupts the running worker and waits for it, 100 ms at a time, at
  // most ten times.
  void ThreadInterrupt();
  // The soft labels of the screen's state.
  void SetSoftLabel();
  // AppData's soft-label texts at these indexes; -1 gives no label.
  void SetSoftLabel(int32_t left, int32_t right, int32_t soft3, int32_t soft4) override;
  bool IsMigrationStart() const;
  // A transfer was received in this process.
  static bool GetMigrationReboot() { return migrationReboot_; }

  // "yyyy/MM/dd HH:mm:ss" of a time in milliseconds, in the player's zone.
  static String FormatDate(int64_t millis);

  int32_t GetThreadState() const;
  int32_t GetThreadMode() const { return thMode_; }
  int32_t GetMigrationSelect() const { return migrationSelect_; }
  const String& GetAccountCode() const { return kaUserCode_; }
  int64_t GetAccountTimeStamp() const { return kaTimeStamp_; }
  const std::shared_ptr<InputPanel>& GetCodePanel() const { return panel_; }

  // Every colour but the last outlines the rectangle, inset by its
  // index; the last one, when it has alpha bits, fills it inset by the
  // count less one. Colours are 0xAARRGGBB.
  static void FillBox(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, std::span<const int32_t> colors);
  // Fills the rectangle with its corners rounded by radius r, in the
  // current colour (the game's rounded fill).
  static void FillArcRect(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t r);
  // The screen takes no touch event for itself: true lets it pass.
  static bool OnTouchEvent(const orvel::TouchEvent& e);
  using MyFormBase::OnTouchEvent;
  // Where an object_w x object_h object stands in the draw area by the
  // Graphics anchor bits: 2 centres it on both axes, then 0x10 puts it at
  // the top, 0x40 at the bottom, 1 at the left, 4 at the right; the offsets
  // are added. The answer is the shared ancPos_, overwritten by the next
  // call. The short form centres the object on the game view. UI thread.
  static const std::array<int32_t, 2>& GetAnchorPos(int32_t object_w, int32_t object_h);
  static const std::array<int32_t, 2>& GetAnchorPos(int32_t object_w, int32_t object_h, int32_t offSet_x,
                                                    int32_t offSet_y, int32_t drawArea_w, int32_t drawArea_h,
                                                    int32_t anchor);

  static inline bool migrationReboot_ = false;
  static inline std::array<int32_t, 2> ancPos_{};

 private:
  struct Job;
  static void run(Job& job);
  void takeResult();
  void openCodePanel();
  void rebootAfterReceive();

  // The soft labels (left, right) of each state.
  static constexpr std::array<std::array<int32_t, 2>, 1> softLabels_{{{0, SOFT_BACK}}};

  MyMigration& mig_;
  int32_t frame_ = 0;
  String date_{u""};
  int32_t state_ = STATE_MIGRATION;
  int32_t migrationSelect_ = 0;
  int32_t thMode_ = THMODE_START;
  std::shared_ptr<Job> thread_;
  int32_t thExeOrderMode_ = -1;
  String thExeOrderArg_;
  String kaUserId_{u""};
  String kaUserCode_{u""};
  int64_t kaTimeStamp_ = 0;
  std::shared_ptr<InputPanel> panel_;
};

}  // namespace game
