/*
 * Turns one table row into a skill record and works out what the skill yields at a given level, IQ
 * and aura level. Load fills the columns, and the look-ups rely on the lists it leaves behind. A
 * level is first resolved against levels_ and its parallel lists, then percent revisions are
 * applied, IQ before aura; an aura level of -1 means no aura. Enchantment durations come from
 * enchantTurn_, while GetEnchant may follow an id into the skill table held by AppData, so it
 * finds such a skill only once that table is filled. Products are formed in 64 bits before they
 * are divided and narrowed.
 */
#include "game/data/SkillData.h"

#include <algorithm>
#include <cstdlib>

#include "engine/sys/IntMath.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"

namespace game {

using orvel::JInteger;
using orvel::StreamUtil;

const std::array<const char16_t*, 2> SkillData::TYPENAMES = {u"ｱﾋﾞﾘﾃｨ", u"ﾉｰﾏﾙ"};
const std::array<const char16_t*, 2> SkillData::TYPENAMES_LONG = {u"ｱﾋﾞﾘﾃｨ", u"ﾉｰﾏﾙｽｷﾙ"};

namespace {

int32_t Int(const String& cell) { return JInteger::ParseInt(cell); }
// Only 1 reads as true; 0, -1 or 2 are all false.
bool Bool(const String& cell) { return Int(cell) == 1; }

sys::Array<String> Texts(const String& cell) { return orvel::StringUtil::Split(cell, u"<br>", false, false, false); }

// The halving curve: the first s units of x count fully, the next 2s at
// half rate, the next 4s at a quarter, and so on.
int64_t Halving(int64_t x, int64_t s) {
  // With x = 1000 and s = 300 the loop adds 300 and leaves 350, adds 300 and leaves 25, giving
  // 625. A negative s would never let the loop end; IqBonus returns before the call when s is
  // below 1.
  int64_t r = 0;
  while (x > s) {
    r += s;
    x = (x - s) / 2;
  }
  return r + x;
}

}  // namespace

SkillData::SkillData(const String& src) { Load(src); }

// Cells are taken by position, so a column added or moved in the table shifts the indexes below
// and may change COLUMNS. The found state is left alone, since it belongs to the save and not to
// the table.
void SkillData::Load(const String& src) {
  const sys::Array<String> c = BaseData::SplitRow(src, COLUMNS, u"skill");
  id_ = Int(c[0]);
  name_ = c[1];
  type_ = Int(c[2]);
  icon_ = Int(c[3]);
  attribute_ = Int(c[4]);
  groupId_ = Int(c[5]);
  priority_ = Int(c[6]);
  commonOpenLevel_ = Util::GetIntArray(c[7]);
  levels_ = Util::GetIntArray(c[8]);
  acquirePoints_ = Util::GetIntArray(c[9]);
  acquireIqs_ = Util::GetIntArray(c[10]);
  values_ = Util::GetIntArray(c[11]);
  shotNums_ = Util::GetIntArray(c[12]);
  for (int32_t i = 0; i < shotNums_.Length(); ++i) {
    // An entry of 3 becomes 30, while 0 and negative entries such as -1 keep their value.
    if (shotNums_[i] > 0) shotNums_[i] *= 10;
  }
  const IntArray scenes = Util::GetIntArray(c[13]);
  // The array has two entries however short the cell is, because IsField and IsBattle index it
  // without a length check.
  usableScene_ = sys::Array<bool>(2);
  for (int32_t i = 0; i < 2 && i < scenes.Length(); ++i) usableScene_[i] = scenes[i] == 1;
  fuels_ = Util::GetIntArray(c[14]);
  countsMax_ = Util::GetIntArray(c[15]);
  target_ = Int(c[16]);
  scope_ = Int(c[17]);
  targetsLimit_ = Int(c[18]);
  targetArea_ = Util::GetIntArray(c[19]);
  armsSelect_ = Bool(c[20]);
  armsCategories_ = Util::GetIntArray(c[21]);
  cardSelect_ = Bool(c[22]);
  movementPer_ = Int(c[23]);
  auraRevType_ = Int(c[24]);
  auraRevValues_ = Util::GetIntArray(c[25]);
  iqRevType_ = Int(c[26]);
  iqRevMin_ = Int(c[27]);
  iqRevRatio_ = Int(c[28]);
  iqRevStep_ = Int(c[29]);
  iqRevCmdIds_ = Util::GetIntArray(c[30]);
  statusBoxType_ = Int(c[31]);
  statusBoxEffect_ = Int(c[32]);
  effectUser_ = Int(c[33]);
  effectTarget_ = Int(c[34]);
  seUser_ = Int(c[35]);
  seTarget_ = Int(c[36]);
  usePotentTerms_ = sys::Array<Int3>{Util::GetInt3Array(c[37]), Util::GetInt3Array(c[38])};
  usePotence_ = Util::GetInt4Array(c[39]);
  enchantRatio_ = Int(c[40]);
  enchantResist_ = Util::GetInt2Array(c[41]);
  enchantEnemyTimeRevise_ = Int(c[42]);
  enchantPotentTiming_ = Int(c[43]);
  enchantOrder_ = Int(c[44]);
  enchantStatusBoxGive_ = Int(c[45]);
  enchantEffectGive_ = Int(c[46]);
  enchantStatusBoxApply_ = Int(c[47]);
  enchantEffectApply_ = Int(c[48]);
  enchantSeGive_ = Int(c[49]);
  enchantSeApply_ = Int(c[50]);
  enchantPotentTerms_ = sys::Array<Int3>{Util::GetInt3Array(c[51]), Util::GetInt3Array(c[52])};
  enchantPotence_ = Util::GetInt4Array(c[53]);
  enchantPotentMax_ = Int(c[54]);
  enchantTurnMin_ = Int(c[55]);
  enchantTurn_ = Util::GetIntArray(c[56]);
  // Whether the skill gives an enchantment is read from the first entry.
  if (enchantTurn_.Length() == 0) enchantTurn_ = IntArray{0};
  auraEffect_ = Int(c[57]);
  auraGroup_ = Int(c[58]);
  auraPriority_ = Int(c[59]);
  auraAlways_ = Bool(c[60]);
  badEnchantRatio_ = Util::GetInt2Array(c[61]);
  textUse_ = Texts(c[62]);
  textUsePotence_ = Texts(c[63]);
  textEnchant_ = Texts(c[64]);
  textEnchantPotence_ = Texts(c[65]);
  textEnchantLost_ = Texts(c[66]);
  comment_ = c[67];
  explain_ = c[68];
  flag_ = Int(c[69]);
}

// --- state -------------------------------------------------------------------

void SkillData::ChangeState(int32_t state) {
  // The old state has to be tested before it is overwritten. Other transitions leave new_ as it
  // was.
  if (state == STATE_FINDED && state_ == STATE_UNFINDED) new_ = true;
  state_ = state;
}

void SkillData::NewGame() {
  new_ = false;
  state_ = STATE_UNFINDED;
  if (Check(FLAG_INIT_FIND)) {
    state_ = STATE_FINDED;
    new_ = true;
  }
}

// Only the run-time state is saved; the columns come from the table row. Deserialize must read the
// same two fields in the same order and widths.
void SkillData::Serialize(const orvel::OutputStreamPtr& os) {
  StreamUtil::WriteByte(os, static_cast<int8_t>(state_));
  StreamUtil::WriteBoolean(os, new_);
}

void SkillData::Deserialize(const orvel::InputStreamPtr& stream) {
  state_ = StreamUtil::ReadByte(stream);
  new_ = StreamUtil::ReadBoolean(stream);
}

// --- level look-ups ------------------------------------------------------------

int32_t SkillData::LookUp(const IntArray& table, int32_t level, int32_t outside) const {
  const int32_t n = levels_.IsNull() ? 0 : levels_.Length();
  // Past this check the level lies within the table, so the loop needs no case for levels beyond
  // either end.
  if (n == 0 || level < levels_[0] || level > levels_[n - 1]) return outside;
  for (int32_t i = 0; i < n; ++i) {
    if (level == levels_[i]) return table[i];
    if (i + 1 < n && level < levels_[i + 1]) {
      // The table must run parallel to levels_, as both are indexed by i. With levels {1, 5} and
      // entries {10, 30}, level 3 is 2 steps into a span of 4 and gives 20.
      return orvel::Graph::Easing(table[i], table[i + 1], levels_[i + 1] - levels_[i], level - levels_[i], 0);
    }
  }
  return outside;
}

int32_t SkillData::GetAcquirePoint(int32_t level) const {
  // The range is checked before LookUp because the final max would turn its -1 into a price of 1.
  if (levels_.IsNull() || levels_.Length() == 0 || level < levels_[0] || level > GetLevelMax()) return -1;
  const int32_t v = LookUp(acquirePoints_, level, -1);
  const AppData* app = AppData::Current();
  const int32_t ratio = app ? app->GetReviseSkillPointRatio() : 100;
  // A value of 5 at a ratio of 50 gives 2; at a ratio of 10 it would give 0 and is raised to 1.
  return std::max(static_cast<int32_t>(int64_t{v} * ratio / 100), 1);
}

int32_t SkillData::GetAcquireIq(int32_t level) const {
  const int32_t n = levels_.IsNull() ? 0 : levels_.Length();
  if (n == 0 || level < levels_[0] || level > levels_[n - 1]) return -1;
  int32_t v = 0;
  if (level == levels_[0]) {
    v = acquireIqs_[0];
  } else {
    // The line towards the second entry starts one level after the first.
    for (int32_t i = 0; i < n; ++i) {
      // With levels {1, 10} and IQs {20, 100}, level 2 still needs 20 and the rise to 100 is
      // spread over levels 2 to 10. The span cannot be zero here: if the second level directly
      // follows the first, no level lies between them.
      const int32_t from = i == 0 ? levels_[0] + 1 : levels_[i];
      if (level == levels_[i]) {
        v = acquireIqs_[i];
        break;
      }
      if (i + 1 < n && level < levels_[i + 1]) {
        v = orvel::Graph::Easing(acquireIqs_[i], acquireIqs_[i + 1], levels_[i + 1] - from, level - from, 0);
        break;
      }
    }
  }
  // The surcharge depends on the level being 1, not on it being the first entry, so a table that
  // starts at level 3 gets none.
  return level == 1 ? static_cast<int32_t>(int64_t{v} * 150 / 100) : v;
}

// Works in hundredths: s is the width of the first full-rate band and grows with the size of a, so
// larger values gain more before the curve flattens. With a = 40, step 10, minimum 10, ratio 50
// and iq 30, s is 400 and x is 1000, which halves to 700 and gives 7. The magnitude is taken in 64
// bits so that the lowest int32 can be negated.
int32_t SkillData::IqBonus(int32_t a, int32_t iq) const {
  const int64_t magnitude = a < 0 ? -int64_t{a} : int64_t{a};
  const int64_t s = sys::Div(magnitude * 100, int64_t{iqRevStep_});
  if (s < 1) return 0;
  const int64_t x = std::max(int64_t{iq} - iqRevMin_, int64_t{0}) * iqRevRatio_;
  return static_cast<int32_t>(Halving(x, s) / 100);
}

int32_t SkillData::GetValue(const PotentUnit* from, const ItemData* item, int32_t level, int32_t useAuraLevel,
                            int32_t iq) const {
  if (iq == -1) iq = from ? from->PotentIq() : 0;
  int32_t v = 0;
  if (item && item->IsTool()) {
    v = item->toolValue_;
  } else {
    v = LookUp(values_, level, NO_VALUE);
    if (v == NO_VALUE) return v;
    if (from && iqRevRatio_ > 0 && iqRevType_ == IQREVTYPE_VALUE) {
      const int32_t bonus = IqBonus(v, iq);
      // The bonus moves the value away from zero: with a bonus of 7, 40 becomes 47 and -40 becomes
      // -47.
      v = v < 0 ? v - bonus : v + bonus;
    }
  }
  // The marker must not be scaled by the aura percent, or callers could no longer recognise it; at
  // this point it can still come from a tool item.
  if (v == NO_VALUE) return v;
  return static_cast<int32_t>(int64_t{v} * GetAuraRevValue(useAuraLevel) / 100);
}

int32_t SkillData::PilotLevel(const PotentUnit* unit) const {
  const auto pilot = unit ? unit->PotentPilot() : nullptr;
  if (!pilot) return 1;
  const auto& levels = pilot->skillLevel_;
  const int32_t level = !levels.IsNull() && id_ >= 0 && id_ < levels.Length() ? levels[id_] : 1;
  // A pilot who has not learned the skill, with level 0, is treated as level 1.
  return std::max(level, 1);
}

int32_t SkillData::GetShotNum(int32_t level) const { return LookUp(shotNums_, level, First(shotNums_, -1)); }
int32_t SkillData::GetFuel(int32_t level) const { return LookUp(fuels_, level, First(fuels_, -1)); }
int32_t SkillData::GetCountMax(int32_t level) const { return LookUp(countsMax_, level, First(countsMax_, -1)); }

int32_t SkillData::AuraPercent(int32_t auraLevel) const {
  // Aura levels run from 0 to 9: 0 gives the first value and 9 the second. With {100, 190}, level
  // 4 gives 140. Callers check auraRevType_ first, so the two values are needed only by skills
  // that have an aura revision.
  return orvel::Graph::Easing(auraRevValues_[0], auraRevValues_[1], 9, auraLevel, 0);
}

int32_t SkillData::GetAuraRevValue(int32_t auraLevel) const {
  // 100 percent leaves the value unchanged. A skill has one revision type, so its aura scales
  // either the value, the shots or the time.
  if (auraLevel == -1 || auraRevType_ != AURAREVTYPE_VALUE) return 100;
  return AuraPercent(auraLevel);
}

int32_t SkillData::GetAuraRevShot(int32_t auraLevel) const {
  if (auraLevel == -1 || auraRevType_ != AURAREVTYPE_SHOTS) return 100;
  return AuraPercent(auraLevel);
}

// --- enchantment ---------------------------------------------------------------

namespace {

// t in hundredths to whole turns, the fraction rounded up by chance.
int64_t RoundByChance(int64_t t) {
  // For t = 250 the result is 3 in half of the draws and 2 in the others, so the average stays
  // 2.5; a whole 200 stays 2.
  const int32_t r = Util::Random(100);
  return r < t % 100 ? (t + 100) / 100 : t / 100;
}

}  // namespace

int32_t SkillData::GetEnchantTurn(int32_t index, bool toEnemy, int32_t auraLevel) const {
  int64_t t = enchantTurn_[index];
  // Only positive durations are scaled, so 0 and negative entries keep their meaning. The floor of
  // 1 stops a short enchantment from vanishing: 1 turn at 50 percent stays 1.
  if (toEnemy && t > 0 && enchantEnemyTimeRevise_ != -1) t = std::max<int64_t>(t * enchantEnemyTimeRevise_ / 100, 1);
  if (auraLevel != -1 && auraRevType_ == AURAREVTYPE_TIME) t = RoundByChance(t * AuraPercent(auraLevel));
  if (enchantTurnMin_ != -1) t = std::max<int64_t>(t, enchantTurnMin_);
  return sys::Narrow32(t);
}

int32_t SkillData::GetEnchantTurn(bool toEnemy, int32_t auraLevel) const {
  // Both bounds are fetched with aura level -1, so that the aura percent is applied once, below,
  // and not rounded before the draw.
  const int64_t lo = GetEnchantTurn(0, toEnemy, -1);
  const int64_t hi = enchantTurn_.Length() >= 2 ? GetEnchantTurn(1, toEnemy, -1) : lo;
  int64_t t = 0;
  if (auraLevel != -1 && auraRevType_ == AURAREVTYPE_TIME) {
    const int64_t p = AuraPercent(auraLevel);
    // The draw is made in hundredths of a turn: bounds 2 and 4 at 150 percent give a range of 300
    // to 600, which is rounded to whole turns afterwards. If the upper bound is below the lower,
    // the lower is used.
    t = lo * p;
    const int64_t span = hi * p - t + 1;
    if (span >= 1) t += Util::Random(span);
    t = RoundByChance(t);
  } else {
    const int64_t span = hi - lo + 1;
    t = span >= 1 ? lo + Util::Random(span) : lo;
  }
  // The bounds already respect the minimum, but an aura percent below 100 can take the result
  // under it again.
  if (enchantTurnMin_ != -1) t = std::max<int64_t>(t, enchantTurnMin_);
  return sys::Narrow32(t);
}

std::optional<std::array<int32_t, 3>> SkillData::GetEnchant(const PotentUnit* from, int32_t iq, int32_t level,
                                                            int32_t useAuraLevel, const ItemData* item) const {
  // Any non-zero first duration, negative ones included, makes the skill itself the enchantment,
  // and its own ratio is returned unrevised. Otherwise the potence entry decides: block 1 names
  // the skill, block 2 the ratio and block 3 the level.
  if (enchantTurn_[0] != 0) return std::array<int32_t, 3>{id_, level, enchantRatio_};
  const Int3 param = GetPotentParam(usePotence_, CMDID_ENCHANT);
  if (param.IsNull()) return std::nullopt;
  const auto skillId = GetPotentValue(from, iq, param, 1, *this, level, useAuraLevel, item);
  if (!skillId) return std::nullopt;
  // A table that names no skill gives no enchantment.
  const AppData* app = AppData::Current();
  const int32_t id = (*skillId)[0];
  if (!app || id < 0 || id >= app->skillData_.Length() || !app->skillData_[id]) return std::nullopt;
  const SkillData& given = *app->skillData_[id];
  int32_t ratio = given.enchantRatio_ < 1 ? 100 : given.enchantRatio_;
  // Number and percent are summed, so {20, 30} gives a ratio of 50. Without block 2 the given
  // skill's own ratio stands, or 100 if that is below 1.
  if (const auto r = GetPotentValue(from, iq, param, 2, *this, level, useAuraLevel, item)) ratio = (*r)[0] + (*r)[1];
  // Read last because it replaces level, which the earlier blocks are evaluated with. A result of
  // -1 keeps the caller's level.
  if (const auto l = GetPotentValue(from, iq, param, 3, *this, level, useAuraLevel, item); l && (*l)[0] != -1) {
    level = (*l)[0];
  }
  return std::array<int32_t, 3>{given.id_, level, ratio};
}

String SkillData::GetExplain(int32_t level, const ItemData* item) const {
  if (item) return item->explain_;
  // Without a unit and with aura level -1 the text shows the plain table value, free of IQ and
  // aura revisions.
  return orvel::StringUtil::Replace(explain_, u"<0>", JInteger::ToString(GetValue(nullptr, nullptr, level, -1, 0)));
}

// Changes dest in place, row by row, so order matters: on an entry of 10, adding 5 and then
// setting 30 leaves 30, while the reverse leaves 35. Results are not clamped.
void SkillData::CalcBadEnchantRatio(const IntArray& dest, const Int2& data) {
  if (dest.IsNull() || data.IsNull()) return;
  for (int32_t i = 0; i < data.Length(); ++i) {
    const IntArray& row = data[i];
    if (row.IsNull() || row.Length() < 3 || row[0] < 0 || row[0] >= dest.Length()) continue;
    switch (row[1]) {
      case -1:
        dest[row[0]] -= row[2];
        break;
      case 0:
        dest[row[0]] = row[2];
        break;
      case 1:
        dest[row[0]] += row[2];
        break;
      default:
        break;
    }
  }
}

}  // namespace game
