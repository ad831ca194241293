#pragma once
// The application's achievements mapped to the keys of the platform's game
// service, and the calls forwarded to it through the plug-in. Without a
// table (SetData) every key is the empty text and the calls that need one
// do nothing. Log lines are written while Config::PRINT is on.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class Achievement {
 public:
  static constexpr int32_t ACHIEVEMENT_GRADE_BRONZE = 0;
  static constexpr int32_t ACHIEVEMENT_GRADE_SILVER = 1;
  static constexpr int32_t ACHIEVEMENT_GRADE_GOLD = 2;
  static constexpr int32_t ACHIEVEMENT_GRADE_MAX = 3;

  struct AchievementData {
    int32_t id_ = 0;
    String key_{u""};
    int64_t getDate_ = -1;  // ms of the unlock, -1 while locked
  };
  using Table = std::shared_ptr<const std::vector<AchievementData>>;

  Achievement() = delete;

  // One entry per line "id<TAB>key", in order; null lines clear the table.
  static void SetData(const StringArray& lines);
  // The table; null while none is set.
  static Table GetData();
  static String GetKey(int32_t achievementId);
  // Sends the progress (limited to 0..100) for the id's key; with
  // checkOnetime an entry already unlocked sends nothing.
  static void Unlock(int32_t achievementId, int32_t progress, bool checkOnetime);
  static bool IsLogin();
  static void Show();
  static void LoadAll();
  // Every entry locked again, then the plug-in's reset.
  static void ResetAll();
  static int32_t GetUnlockPoint();
  static int32_t GetUnlockPoint(int32_t achievementId);

  static void ResetForTest();

 private:
  static inline std::mutex lock_;
  static inline std::shared_ptr<std::vector<AchievementData>> achievementDatas_;  // guarded by lock_
};

}  // namespace orvel
