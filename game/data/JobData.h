#pragma once
// A pilot job of "jobs.txt": its grade, the jobs it requires, the pilot's
// looks, status and skills in it, the mercenary types it allows, and whether
// the player has found it. The id is the line number.
//
// Columns: 0-3 not read, 4 name, 5 icon, 6 grade, 7 how the required jobs
// combine, 8 required jobs, 9 looks, 10 status, 11 status per level,
// 12 skills learnt, 13 job-change cost, 14 skills, 15 own skill, 16 its
// level, 17 mercenary types, 18 poll group, 19 terms, 20 finds script,
// 21 explanation, 22 flag.

#include <array>
#include <cstdint>
#include <memory>

#include "game/data/BaseData.h"

namespace game {

using IntArray = sys::Array<int32_t>;
using IntTable = sys::Array<sys::Array<int32_t>>;

class JobData : public BaseData {
 public:
  static constexpr int32_t COLUMNS = 23;

  static constexpr int32_t TERMJOBTYPE_OR = 0;
  static constexpr int32_t TERMJOBTYPE_AND = 1;

  static constexpr int32_t MERCENARYTYPE_ALL = -1;
  static constexpr int32_t MERCENARYTYPE_FIGHTER = 0;
  static constexpr int32_t MERCENARYTYPE_SUPPORTER = 1;
  static constexpr int32_t MERCENARYTYPE_SPECIAL = 2;

  // The pilot level each grade requires.
  static constexpr std::array<int32_t, 5> JOBGRADE_LEVEL = {0, 1, 10, 30, 60};

  JobData() = default;
  JobData(int32_t no, const String& src);

  // A row of fewer than 23 cells raises IllegalFileException.
  void Load(const String& src);

  int32_t GetTiming() override { return timing_; }
  bool CheckTerm() override;
  bool CheckNotFind() override { return state_ == STATE_UNFINDED; }
  void NewGame() override;
  void Serialize(const orvel::OutputStreamPtr& os) override;
  void Deserialize(const orvel::InputStreamPtr& stream) override;

  // A change from unfound to found marks the job new.
  void ChangeState(int32_t state);
  void Find() { Find(true); }
  // Found and new when it was not; runs the finds script with the name.
  void Find(bool popup);
  String GetJobChangeTermText() const { return String(u""); }
  // The first mercenary type the job allows, or -1.
  int32_t GetMercenaryType() const;

  String name_;
  int32_t icon_ = 0;
  int32_t grade_ = 0;
  int32_t termJobType_ = TERMJOBTYPE_OR;
  IntArray termJobs_ = IntArray(0);
  IntArray body_ = IntArray(0);
  IntArray status_ = IntArray(0);
  IntArray levelupStatus_ = IntArray(0);
  IntTable learnSkills_ = IntTable(0);
  int32_t cost_ = 0;
  IntArray skill_ = IntArray(0);
  int32_t nativeSkill_ = -1;
  int32_t nativeSkillLevel_ = 0;
  IntArray mercenaryType_ = IntArray(0);
  int32_t timing_ = 0;
  IntTable termsScript_ = IntTable(0);
  IntTable findsScript_ = IntTable(0);
  String explain_;

  int32_t state_ = STATE_UNFINDED;
  bool new_ = false;
};

using JobDataPtr = std::shared_ptr<JobData>;

}  // namespace game
