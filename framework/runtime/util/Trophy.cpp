/*
 * Keeps one process-wide ledger of trophy records, grade points, platform ids and a cached
 * platinum answer, and serves unlocking and point counting from it. SetData and
 * StartAchievementSystem feed the platinum rule and refresh its answer, which in turn decides how
 * many trophy ids count. The mutex is not recursive, so code already holding it uses the Locked
 * helpers instead of the public methods that lock. Unlocking and the queries build their log line
 * under the lock and print it after release.
 */
#include "framework/runtime/util/Trophy.h"

#include <algorithm>
#include <mutex>
#include <optional>

#include "framework/app/Config.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JSystem.h"
#include "framework/runtime/util/Log.h"

namespace orvel {

namespace {

constexpr int32_t kAchievementIdMax = 100;
constexpr int32_t kPlatinumRecordCount = 19;

IntArray StartPoints() { return IntArray{3, 6, 18, 36}; }

struct Ledger {
  std::mutex mutex;
  IntArray trophyPoints = StartPoints();
  // PLATINUM_UNKNOWN means not worked out yet; the next IsPlatinumLocked call fills it in.
  int32_t platinumState = Trophy::PLATINUM_UNKNOWN;
  TrophyDataArray trophyDatas;
  StringArray achievementIds = StringArray(kAchievementIdMax);
};

// Made once, on first use from whichever thread comes first.
Ledger& State() {
  static Ledger ledger;
  return ledger;
}

using Guard = std::lock_guard<std::mutex>;

// The helpers below expect the ledger's lock to be held.

bool IsPlatinumLocked(Ledger& s, bool reCheck) {
  if (reCheck) s.platinumState = Trophy::PLATINUM_UNKNOWN;
  if (s.platinumState == Trophy::PLATINUM_UNKNOWN) {
    int32_t state = Trophy::PLATINUM_DISABLE;
    if (!s.trophyDatas.IsNull() && s.trophyDatas.Length() == kPlatinumRecordCount) state = Trophy::PLATINUM_ENABLE;
    // Either condition is enough by itself. Index 0 must be null here: an empty but non-null id
    // there does not satisfy the rule.
    if (s.achievementIds[0].IsNull() && !String::IsNullOrEmpty(s.achievementIds[1])) {
      state = Trophy::PLATINUM_ENABLE;
    }
    s.platinumState = state;
  }
  return s.platinumState == Trophy::PLATINUM_ENABLE;
}

// The platinum rule is tested first, so it gives 128 on Xbox as well. The ledger is not const
// because this call may fill the cached answer.
int32_t LimitNumLocked(Ledger& s) {
  if (IsPlatinumLocked(s, false)) return 128;
  if (Config::IsXbox()) return 100;
  return 6;
}

int32_t GradePointLocked(const Ledger& s, int32_t grade) {
  // A grade wraps round the four grades; a negative grade from a record's
  // data must not reach below the start of the table.
  int32_t i = grade % Trophy::TROPHY_GRADE_MAX;
  // The remainder takes the sign of the grade: -1 % 4 is -1 and becomes 3, while 5 % 4 is already
  // 1.
  if (i < 0) i += Trophy::TROPHY_GRADE_MAX;
  return s.trophyPoints[i];
}

String NotSetData(const char16_t* operation, int32_t trophyId) {
  return String(operation) + JInteger::ToString(trophyId) + String(u")    [ERROR]Not Set Data");
}

void Print(const std::optional<String>& line) {
  if (line && Log::IsPrinting.load()) Log::Info(*line, nullptr);
}

}  // namespace

int32_t Trophy::LimitNum() {
  Ledger& s = State();
  Guard lock(s.mutex);
  return LimitNumLocked(s);
}

bool Trophy::IsEnable() {
  const Platforms p = Config::Platform();
  return p == Platforms::PS4 || p == Platforms::x86;
}

bool Trophy::IsPlatinum(bool reCheck) {
  Ledger& s = State();
  Guard lock(s.mutex);
  return IsPlatinumLocked(s, reCheck);
}

void Trophy::SetData(int32_t trophyMax) {
  if (trophyMax < 1) return;
  // Records are made before the lock is taken: a bad size fails before
  // anything changes.
  TrophyDataArray records(trophyMax);
  for (int32_t i = 0; i < trophyMax; ++i) {
    auto record = std::make_shared<TrophyData>();
    record->Load(JInteger::ToString(i));
    records[i] = std::move(record);
  }
  Ledger& s = State();
  Guard lock(s.mutex);
  s.trophyDatas = records;
  // The record count is an input of the platinum rule, so the kept answer has to be worked out
  // again: SetData(19) raises the limit to 128.
  IsPlatinumLocked(s, true);
}

TrophyDataArray Trophy::GetData() {
  Ledger& s = State();
  Guard lock(s.mutex);
  return s.trophyDatas;
}

void Trophy::SetPoints(const IntArray& points) {
  const int32_t length = points.Length();
  // GradePointLocked indexes the table with 0 to 3 and does not check its length, so exactly four
  // entries must be guaranteed here.
  if (length != TROPHY_GRADE_MAX) {
    if (Log::IsPrinting.load()) {
      Log::Info(String(u"Trophy.SetPoints[ERROR]    points.Length = ") + JInteger::ToString(length) +
                    String(u"(MISMATCH)"),
                nullptr);
    }
    return;
  }
  Ledger& s = State();
  Guard lock(s.mutex);
  s.trophyPoints = points;
}

void Trophy::Unlock(int32_t trophyId, bool checkOnetime) {
  std::optional<String> line;
  {
    Ledger& s = State();
    Guard lock(s.mutex);
    // Leaves without a log line. An id that passes but has no record raises at the look-up below,
    // and the guard then releases the lock.
    if (trophyId >= LimitNumLocked(s) || !IsEnable()) return;
    const char16_t* suffix = u")";
    if (s.trophyDatas.IsNull()) {
      suffix = u")    [ERROR]Not Set Data";
    } else {
      TrophyData& record = *s.trophyDatas[trophyId];
      // checkOnetime changes just the log text. Without it a repeated unlock is logged like a
      // first one, but the stored time still stays as it was.
      if (checkOnetime && record.getDate != -1) {
        suffix = u")    ALREADY";
      } else if (record.getDate == -1) {
        record.getDate = JSystem::CurrentTimeMillis();
      }
    }
    line = String(u"Trophy.Unlock(") + JInteger::ToString(trophyId) + String(suffix);
  }
  // Printed outside the block above, so the ledger's lock is not held while logging.
  Print(line);
}

bool Trophy::IsUnlock(int32_t trophyId) {
  std::optional<String> line;
  bool unlocked = false;
  {
    Ledger& s = State();
    Guard lock(s.mutex);
    // Comes before the platform test, so an id past the limit answers true even where achievements
    // are disabled.
    if (trophyId >= LimitNumLocked(s)) return true;
    if (!IsEnable()) return false;
    if (s.trophyDatas.IsNull()) {
      line = NotSetData(u"Trophy.IsUnlock(", trophyId);
    } else {
      unlocked = s.trophyDatas[trophyId]->getDate != -1;
    }
  }
  Print(line);
  return unlocked;
}

// Before SetData this is true for ids below the limit on an enabled platform, since IsUnlock
// answers false without records. The lock is released before the caller acts on the answer, but
// Unlock checks the date again under its own lock.
bool Trophy::shouldUnlock(int32_t trophyId) { return IsEnable() && !IsUnlock(trophyId); }

int32_t Trophy::GetGradePoint(int32_t grade) {
  Ledger& s = State();
  Guard lock(s.mutex);
  return GradePointLocked(s, grade);
}

// The platform is not asked here: a date set directly on a record obtained from GetData earns
// points even where Unlock would do nothing.
int32_t Trophy::GetUnlockPoint(int32_t trophyId) {
  std::optional<String> line;
  int32_t points = 0;
  {
    Ledger& s = State();
    Guard lock(s.mutex);
    if (trophyId >= LimitNumLocked(s)) return 0;
    if (s.trophyDatas.IsNull()) {
      line = NotSetData(u"Trophy._getUnlockPoint(", trophyId);
    } else {
      const TrophyData& record = *s.trophyDatas[trophyId];
      if (record.getDate != -1) points = GradePointLocked(s, record.grade);
    }
  }
  Print(line);
  return points;
}

int32_t Trophy::GetUnlockPoint() {
  std::optional<String> line;
  int32_t total = 0;
  {
    Ledger& s = State();
    Guard lock(s.mutex);
    if (s.trophyDatas.IsNull()) {
      // The id -1 in the log line stands for the total rather than one trophy.
      line = NotSetData(u"Trophy._getUnlockPoint(", -1);
    } else {
      // Bounded by both the records and the limit: 10 records under a limit of 6 add up ids 0 to
      // 5, and 3 records add up ids 0 to 2.
      const int32_t count = std::min(s.trophyDatas.Length(), LimitNumLocked(s));
      for (int32_t i = 0; i < count; ++i) {
        const TrophyData& record = *s.trophyDatas[i];
        if (record.getDate != -1) total += GradePointLocked(s, record.grade);
      }
    }
  }
  Print(line);
  return total;
}

void Trophy::StartAchievementSystem(const StringArray& achievementIds) {
  Ledger& s = State();
  Guard lock(s.mutex);
  if (!achievementIds.IsNull()) {
    const int32_t count = std::min(achievementIds.Length(), kAchievementIdMax);
    // Entries past the end of the given list are left alone, so a shorter second list keeps the
    // later ids of the first.
    for (int32_t i = 0; i < count; ++i) s.achievementIds[i] = achievementIds[i];
  }
  // Runs for a null list too, so such a call still refreshes the platinum answer.
  IsPlatinumLocked(s, true);
}

String Trophy::GetAchievementId(int32_t trophyId) {
  Ledger& s = State();
  Guard lock(s.mutex);
  if (trophyId < 0 || trophyId >= s.achievementIds.Length()) return String();
  const String& id = s.achievementIds[trophyId];
  // Turns an empty entry into null, so callers have one value to test for.
  return String::IsNullOrEmpty(id) ? String() : id;
}

// Compares with the raw table, so an empty id can match an empty entry that GetAchievementId
// reports as null.
int32_t Trophy::GetAchievementIndex(const String& id) {
  if (id.IsNull()) return -1;
  Ledger& s = State();
  Guard lock(s.mutex);
  for (int32_t i = 0; i < s.achievementIds.Length(); ++i) {
    if (s.achievementIds[i] == id) return i;
  }
  return -1;
}

// Everything but the mutex is put back under one lock, so no other thread sees a half-reset
// ledger. The platinum answer is left unknown and worked out at the next query.
void Trophy::ResetForTest() {
  Ledger& s = State();
  Guard lock(s.mutex);
  s.trophyPoints = StartPoints();
  s.platinumState = PLATINUM_UNKNOWN;
  s.trophyDatas = TrophyDataArray();
  s.achievementIds = StringArray(kAchievementIdMax);
}

}  // namespace orvel
