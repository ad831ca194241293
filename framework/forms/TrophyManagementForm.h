#pragma once
// A development screen for the platform achievements: every achievement id
// with its state, one toggled between unlocked and locked, all unlocked or
// reset, and the desktop store's thank-you flag reset. Each action leaves a
// log line at the bottom for 20 updates. On platforms without achievements
// the rows show what the achievement facade answers there.

#include <cstdint>
#include <vector>

#include "framework/forms/LibraryFormBase.h"

namespace orvel {

class TrophyManagementForm : public LibraryFormBase {
 public:
  static constexpr int32_t STEP = 11;
  static constexpr int32_t LOG_FRAMES = 20;
  static constexpr int32_t ROWS_PER_COLUMN = 14;

  TrophyManagementForm() : LibraryFormBase(FORMID_TROPHY_MANAGER) {}

  // The achievement ids of table indices 0 to 99 that are set.
  bool Init() override;
  bool Update() override;
  void Draw(Graphics& g) override;
  bool OnTouchEvent(TouchEvent& e) override;

  void Log(const String& text) {
    log_ = text;
    logTime_ = 0;
  }
  const std::vector<String>& GetTrophyList() const { return trophyList_; }
  // Null once the line has shown for 20 updates.
  const String& GetLog() const { return log_; }
  // Rows: the achievements, then "All Unlock", "All Reset", "Thanks Reset".
  int32_t GetRowCount() const { return static_cast<int32_t>(trophyList_.size()) + 3; }

 private:
  void selectRow(int32_t row);

  std::vector<String> trophyList_;
  String log_;
  int32_t logTime_ = 0;
};

}  // namespace orvel
