/*
 * Builds a person from a table row and carries the rules for meeting, hiring, energy and first
 * status. CheckTerm leads to Find and on to ChangeState, which also notes the meeting in the
 * system save. Load needs id_ beforehand, since the default dismissal comment and the type depend
 * on it. The row's first status is kept apart from the rolled one, so RollFirstStatus can start
 * afresh each time.
 */
#include "game/data/Character.h"

#include <algorithm>
#include <cstdint>

#include "framework/io/serial/Property.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JSystem.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/EventData.h"

namespace game {

using orvel::JInteger;

const std::array<const char16_t*, 8> Character::STATUSNAME = {u"タフ", u"ＩＱ", u"早さ",    u"狙い",
                                                              u"反応", u"幸運", u"攻撃ﾃｸ", u"防御ﾃｸ"};
const std::array<int32_t, 8> Character::STATUSICONS = {10, 14, 11, 12, 13, 15, 12, 10};
const std::array<int32_t, 4> Character::EQUIP_TO_CATEGORY = {16, 17, 18, 19};
const std::array<const char16_t*, 2> Character::GENDERNAMES = {u"男性", u"女性"};
const std::array<const char16_t*, 2> Character::GENDERNAMES_OMIT = {u"男", u"女"};
const std::array<std::array<int32_t, 4>, 10> Character::AURAPARAM = {{{240, 140, 400, 20},
                                                                      {250, 150, 500, 22},
                                                                      {260, 160, 600, 25},
                                                                      {270, 170, 700, 27},
                                                                      {280, 180, 800, 30},
                                                                      {290, 180, 900, 32},
                                                                      {300, 190, 1000, 35},
                                                                      {320, 200, 1200, 37},
                                                                      {380, 240, 1800, 40},
                                                                      {400, 250, 2000, 42}}};
// Load picks an entry by id_ % 16, so the size of this table and that divisor must change
// together.
const std::array<const char16_t*, 16> Character::LAYOFF_COMMENTS = {
    u"今年いっぱいは居させて下さい…", u"このチームを愛しています…",     u"他の人の方がいいんじゃない",
    u"とにかくやめて下さい…",         u"しょんぼり…",                   u"両親になんて言えばいいのか",
    u"次はどこで働こうかな!?",        u"いやいや、まじ堪忍して下さい",   u"次に良い記事が書けそうな予感",
    u"え、まさか…冗談ですよね…",      u"そう判断されたのなら仕方ない…", u"ステキな思い出をありがとう",
    u"今後も必死に働きますので…",     u"明日から急速に伸びる気がします", u"良い仲間に恵まれたと思ったのに",
    u"ハハハ…私を解雇できるかな？"};

namespace {

int32_t Int(const String& cell) { return JInteger::ParseInt(cell); }

// A script without steps becomes a null one, so a single null test covers both cases.
IntTable NullIfEmpty(const IntTable& script) { return script.IsNull() || script.Length() == 0 ? IntTable() : script; }

}  // namespace

Character::Character(int32_t id) {
  id_ = id;
  Init();
}

Character::Character(int32_t id, const String& src) : Character(id) { Load(src); }

void Character::Load(const String& src) {
  const StringArray c = BaseData::SplitRow(src, COLUMNS, u"character");
  name_ = c[0];
  omit_ = c[1];
  gender_ = Int(c[2]);
  head_ = Int(c[3]);
  body_ = Util::GetIntArray(c[4]);
  if (body_.IsNull() || body_.Length() == 0) throw orvel::IllegalFileException(u"character body: empty");
  // A second body of -1 stands for "same as the first": 7, -1 becomes 7, 7.
  if (body_.Length() >= 2 && body_[1] == -1) body_[1] = body_[0];
  talk_ = Int(c[5]);
  headHeight_ = Int(c[6]);
  motions_ = Util::GetByteArray(c[7]);
  motionActType_ = Int(c[8]);
  groupBits_ = Int(c[9]);
  residentTalkScript_ = NullIfEmpty(EventData::ReadScript(c[10]));
  firstJob_ = Int(c[11]);
  firstSkill_ = Util::GetShort2Array(c[12]);
  firstLevel_ = Int(c[13]);
  firstStatus_ = Util::GetShortArray(c[14]);
  if (firstStatus_.IsNull() || firstStatus_.Length() < STATUS_END) {
    throw orvel::IllegalFileException(u"character first status: " + c[14]);
  }
  // A first status of 1000 and more is rolled by every new game: one whose
  // highest roll cannot be held is refused with the row, not at a load.
  for (int32_t i = 0; i < firstStatus_.Length(); ++i) {
    // Both ends of the roll are tested because the factor on b, 6 * firstLevel + 19, turns
    // negative from level -4 down, and then b = 0 gives the highest result instead of b = 20.
    if (firstStatus_[i] >= 1000 && std::max(FirstStatusRoll(firstStatus_[i], firstLevel_, 0), FirstStatusRoll(firstStatus_[i], firstLevel_, 20)) > INT16_MAX) {
      throw orvel::IllegalFileException(u"character first status " + JInteger::ToString(firstStatus_[i]));
    }
  }
  // Rolling replaces firstStatus_; this copy keeps the codes of 1000 and more that the next roll
  // needs.
  rowFirstStatus_ = firstStatus_.Clone();
  planeModel_ = Int(c[15]);
  planeName_ = c[16];
  planeColor_ = Int(c[17]);
  planeParts_ = Util::GetIntArray(c[18]);
  timing_ = Int(c[19]);
  termsScript_ = EventData::ReadScript(c[20]);
  execsScript_ = EventData::ReadScript(c[21]);
  employComment_ = c[22];
  employScript_ = EventData::ReadScript(c[23]);
  layoffComment_ = c[24].Length() == 0 ? String(LAYOFF_COMMENTS[static_cast<size_t>(id_ % 16)]) : c[24];
  layoffScript_ = EventData::ReadScript(c[25]);
  execTalkChara_ = Int(c[26]);
  const StringArray lines = orvel::StringUtil::Split(c[27], u"|", true);
  execTalkText_ = lines.Length() == 0 ? StringArray() : lines;
  explain_ = c[28];
  flag_ = Int(c[29]);

  status_ = ShortArray(STATUS_END);
  for (int32_t i = 0; i < STATUS_END; ++i) status_[i] = firstStatus_[i];
  // A person with talk lines needs a talk step to show them. If the script has none, one is put in
  // front and the other steps move down by one.
  if (!execTalkText_.IsNull() && !EventData::CheckScript(execsScript_, EventData::SCR_SPECIAL_TALK)) {
    const int32_t n = execsScript_.IsNull() ? 0 : execsScript_.Length();
    IntTable withTalk(n + 1);
    withTalk[0] = IntArray{EventData::SCR_SPECIAL_TALK};
    for (int32_t i = 0; i < n; ++i) withTalk[i + 1] = execsScript_[i];
    execsScript_ = withTalk;
  }
  // The special flag is tested first and so wins even over the leader's id.
  if (Check(FLAG_SPECIAL)) {
    type_ = TYPE_SPECIAL;
  } else {
    type_ = id_ == ID_LEADER ? TYPE_PC : TYPE_NPC_PILOT;
  }
}

// Rises by 1 a level up to 86 at level 61, then by 1 every two levels: 62 still gives 86, 63 gives
// 87, and from 87 on it stays at 99. The 64-bit sums keep extreme levels from overflowing.
int32_t Character::GetEnergyMax() const {
  const int64_t level = level_;
  const int64_t max = level <= 61 ? 26 + (level - 1) : 86 + (level - 61) / 2;
  return static_cast<int32_t>(std::min<int64_t>(max, 99));
}

// More than a test: when the terms hold, the person is found at once and the found script runs.
bool Character::CheckTerm() {
  if (!AppData::GetInstance().CheckTermScript(termsScript_)) return false;
  Find();
  return true;
}

void Character::Find() {
  // The state changes before the script runs, so its steps already see this person as found.
  ChangeState(STATE_FINDED);
  AppData::GetInstance().ExecuteScript(execsScript_, true, String(), IntArray(), 0);
}

void Character::ChangeState(int32_t state) {
  state_ = state;
  // Joining the team ends any mercenary lock and drops the plane held until then.
  if (state == STATE_MEMBER) {
    mercenaryLock_ = false;
    plane_.reset();
  }
  if (state == STATE_FINDED) {
    new_ = true;
    if (type_ == TYPE_SPECIAL || type_ == TYPE_NPC_PILOT) {
      const auto& sys = AppData::GetInstance().sysSave_;
      if (sys && id_ >= 0) {
        // A reference to the save's own block, so assigning the grown array below replaces it
        // there. The old marks are copied over first.
        ByteArray& met = sys->bins[AppData::SYSSAVEB_CHARAS];
        // The block holds one byte per person met so far; a later id grows it.
        if (met.IsNull() || met.Length() <= id_) {
          ByteArray grown(id_ + 1);
          for (int32_t i = 0; !met.IsNull() && i < met.Length(); ++i) grown[i] = met[i];
          met = grown;
        }
        met[id_] = 1;
      }
    }
  }
}

// Needs v of at least 1000, which both callers check. Codes 1000 to 1004 choose a base and later
// ones use 90; each step of the code also adds 5. Code 1002 at level 10 with b = 10 gives (90 +
// 10) * 79 / 100 + 0 = 79. The result is never below 1.
int64_t Character::FirstStatusRoll(int32_t v, int32_t firstLevel, int32_t b) {
  static constexpr std::array<int64_t, 5> BASES = {30, 60, 90, 130, 170};
  const int64_t a = v <= 1004 ? BASES[static_cast<size_t>(v - 1000)] : 90;
  return std::max<int64_t>(1, (a + b) * (6 * int64_t{firstLevel} + 19) / 100 + 5 * int64_t{v} - 5010);
}

void Character::RollFirstStatus() {
  // The roll starts from the row's values into an array of its own, so a
  // copy of this person keeps the values it had.
  const ShortArray source = rowFirstStatus_.IsNull() ? firstStatus_ : rowFirstStatus_;
  ShortArray rolled = source.Clone();
  // Seeding with the id gives the same person the same rolls in every new game. The reseeding from
  // the clock at the end keeps later random numbers from following that fixed sequence.
  Util::Randomize(id_);
  for (int32_t i = 0; i < rolled.Length(); ++i) {
    const int32_t v = rolled[i];
    // Values below 1000 are plain statuses and stay unrolled.
    if (v < 1000) continue;
    int64_t c = FirstStatusRoll(v, firstLevel_, Util::Random(21));
    // Very low results are drawn again from 1 to 5, so they do not all gather at the minimum.
    if (c <= 5) c = Util::Random(5) + 1;
    if (c > INT16_MAX) throw orvel::IllegalFileException(u"character first status " + JInteger::ToString(v));
    rolled[i] = static_cast<int16_t>(c);
  }
  firstStatus_ = rolled;
  Util::Randomize(orvel::JSystem::CurrentTimeMillis());
}

bool Character::CheckEquipSkill(int32_t skillId) const {
  if (skillId == -1) return false;
  // Only slots that are open count: a skill stored beyond GetEquipSkillMax() is not found.
  for (int32_t i = 0; i < GetEquipSkillMax() && i < equipSkill_.Length(); ++i) {
    if (equipSkill_[i] == skillId) return true;
  }
  return false;
}

}  // namespace game
