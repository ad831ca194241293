#pragma once
// The application's leaderboards mapped to the keys of the platform's game
// service, and the score, screen and load calls forwarded to it through the
// plug-in. Without a table (SetData) every key is the empty text. Log lines
// are written while Config::PRINT is on.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class Leaderboard {
 public:
  static constexpr int32_t RESULT_CONNECTING = -1;
  static constexpr int32_t RESULT_ERROR = -2;
  static constexpr int32_t RESULT_ERROR_OS = -3;
  static constexpr int32_t RESULT_ERROR_NODATA = -4;
  static constexpr int32_t RESULT_ERROR_CLOSE = -5;

  struct LeaderboardData {
    int32_t id_ = 0;
    String key_{u""};
    String title_{u""};
    int32_t score_ = 0;
    int32_t ranking_ = 0;
    int64_t date_ = -1;
    bool enable_ = true;
  };
  using Table = std::shared_ptr<const std::vector<LeaderboardData>>;

  Leaderboard() = delete;

  // One entry per line "id<TAB>key[<TAB>enable[<TAB>title]]" (enable 0
  // disables); null lines clear the table. A bad number raises
  // FormatException and keeps the table.
  static void SetData(const StringArray& lines);
  static Table GetData();
  // The key of an enabled entry; else the empty text.
  static String GetKey(int32_t leaderboardId);
  // The non-empty keys of the enabled entries joined by "|".
  static String GetAllKey();
  // Asks the plug-in to load every key; false without a key.
  static bool StartRankingLoad();
  // RESULT_CONNECTING while the load runs, else its result code.
  static int32_t IsEndRankingLoad();
  static String GetResultRankingLoad();
  static void Send(int32_t leaderboardId, int64_t score);
  static bool IsLogin();
  static void Show();

  static void ResetForTest();

 private:
  static inline std::mutex lock_;
  static inline std::shared_ptr<std::vector<LeaderboardData>> leaderboardDatas_;  // guarded by lock_
};

}  // namespace orvel
