#pragma once
// The framework's achievement ledger: trophy records with grades and points,
// unlock marks with the unlock time, the all-trophies (platinum) rule and the
// table of platform achievement ids.
//
// Achievements are active only on the console and desktop platforms (PS4 and
// x86 of Config::Platform); on phones every query answers as disabled. Unlock
// times live in memory only: nothing here saves them, and SetData replaces
// every record.
//
// Any thread may call Trophy: its state is made once (thread-safely) and
// guarded by one lock. The records GetData hands out are shared with the
// ledger; change them on the UI thread, as the developer screen does.
// A trophy id below LimitNum() that has no record raises
// IndexOutOfRangeException, as a look-up beyond an array does.

#include <cstdint>
#include <memory>

#include "framework/runtime/lang/Base.h"
#include "framework/runtime/util/TrophyData.h"

namespace orvel {

using TrophyDataArray = Array<std::shared_ptr<TrophyData>>;

class Trophy {
 public:
  Trophy() = delete;

  static constexpr int32_t TROPHY_GRADE_BRONZE = 0;
  static constexpr int32_t TROPHY_GRADE_SILVER = 1;
  static constexpr int32_t TROPHY_GRADE_GOLD = 2;
  static constexpr int32_t TROPHY_GRADE_PLATINUM = 3;
  static constexpr int32_t TROPHY_GRADE_MAX = 4;

  static constexpr int32_t PLATINUM_UNKNOWN = -1;
  static constexpr int32_t PLATINUM_DISABLE = 0;
  static constexpr int32_t PLATINUM_ENABLE = 1;

  // The number of trophy ids that count: 128 under the platinum rule, else
  // 100 on Xbox, else 6.
  static int32_t LimitNum();
  // True on the PS4 and x86 platforms.
  static bool IsEnable();
  // The platinum rule is on: exactly 19 records, or no platform id at index 0
  // and a non-empty one at index 1. The answer is kept until a re-check.
  static bool IsPlatinum(bool reCheck);

  // Nothing to set up here: the platform bridge needs no start-up of its
  // own for achievements.
  static void Initialise() {}
  static void Terminate() {}

  // trophyMax fresh records, record i holding only the id i (nothing when
  // trophyMax < 1); then the platinum rule is worked out again.
  static void SetData(int32_t trophyMax);
  // The records; null until SetData.
  static TrophyDataArray GetData();

  // Exactly four points (bronze, silver, gold, platinum) replace the points;
  // the caller's array itself is kept. Any other length changes nothing and
  // is logged. A null array raises NullReferenceException.
  static void SetPoints(const IntArray& points);

  // Marks the trophy unlocked now (an earlier unlock time stays) when
  // achievements are enabled and the id counts; logs the outcome.
  static void Unlock(int32_t trophyId, bool checkOnetime);
  // True for an id at or beyond LimitNum(); false when disabled or without
  // records; else whether the trophy has been unlocked.
  static bool IsUnlock(int32_t trophyId);
  // Enabled and not yet unlocked.
  static bool shouldUnlock(int32_t trophyId);

  // The points of a grade; grades wrap round the four grades (5 is silver,
  // -1 platinum).
  static int32_t GetGradePoint(int32_t grade);
  // The grade points of an unlocked trophy, else 0 (also for an id at or
  // beyond LimitNum() and without records).
  static int32_t GetUnlockPoint(int32_t trophyId);
  // The total points of every unlocked trophy that counts.
  static int32_t GetUnlockPoint();

  // Copies the platform ids into the table from index 0 (at most
  // 100; null copies nothing), then re-checks the platinum
  // rule.
  static void StartAchievementSystem(const StringArray& achievementIds);
  // The platform id of a table index; null outside the table or for an
  // empty entry.
  static String GetAchievementId(int32_t trophyId);
  // The first table index holding id; -1 when none does (and for null).
  static int32_t GetAchievementIndex(const String& id);

  // No effect on the platforms of this system.
  static void Lock(int32_t) {}
  static void Clear() {}
  // The host calls this every frame; there is nothing to do per frame.
  static void Update() {}

  // Back to the state at start (tests).
  static void ResetForTest();
};

}  // namespace orvel
