// The potence operations of SkillData: the command table, the accumulators,
// formulas, the evaluation of a table entry and the term check.

#include <algorithm>
#include <cstdlib>

#include "engine/sys/IntMath.h"
#include "framework/runtime/util/Log.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/data/SkillData.h"

namespace game {

namespace {

// These are bits: the first column of CMDPARAMLIST joins them with | and CheckCommand tests them
// with &.
constexpr int32_t A = SkillData::CMDFLAG_ADDITION;
constexpr int32_t D = SkillData::CMDFLAG_DOUBLE;
constexpr int32_t X = SkillData::CMDFLAG_ACTION;
constexpr int32_t V = SkillData::CMDFLAG_VALUE_ONLY;

}  // namespace

// The row number is the command id, so a new command needs its row at the position of its CMDID
// constant; std::array would fill a forgotten last row with zeros instead of failing to compile.
// The columns are the flags, the parameter block whose value may take the IQ bonus, and the status
// source that StatusSource resolves, with -1 for none. ENCHANT, for example, takes the bonus in
// block 2 and has no source.
const std::array<std::array<int32_t, 3>, SkillData::CMDID_END> SkillData::CMDPARAMLIST = {{
    {0, 1, -1},          // DUMMY
    {A | X, 1, 1},       // FP
    {A, 1, 2},           // STEALTH
    {A, 1, 0},           // AP_MAX
    {A, 1, 1},           // FP_MAX
    {A, 1, 3},           // SPEED
    {A, 1, 4},           // MOBIL
    {A, 1, 5},           // HIT
    {A, 1, 6},           // DEFENSE
    {A, 1, 112},         // OFFENSE
    {A | X, 1, 0},       // HEAL_AP
    {A | X, 1, 1},       // HEAL_FP
    {A | X, 1, 0},       // DAMAGE
    {D | A | V, 1, 300}, // RESIST_ENCHANT
    {D | A | V, 1, -1},  // ATTR_GUARD
    {A, 1, -1},          // DMG_RECV
    {A | V, 1, 100},     // HOMING
    {A | X, 2, -1},      // ENCHANT
    {X, 2, -1},          // REMOVE_ENCHANT
    {D | A, 1, 400},     // BADENCHANT_RATIO
    {X, 1, -1},          // SKIP
    {A | V, 1, 11},      // TO_AIR
    {A | V, 1, 12},      // TO_GROUND
    {A | V, 1, -1},      // CRITICAL
    {A, 1, 200},         // STATUS_TOUGH
    {A, 1, 201},         // STATUS_IQ
    {A, 1, 202},         // STATUS_SPEED
    {A, 1, 203},         // STATUS_AIM
    {A, 1, 204},         // STATUS_REACT
    {A, 1, 205},         // STATUS_LUCK
    {A, 1, 206},         // STATUS_ATK_TEC
    {A, 1, 207},         // STATUS_DEF_TEC
    {D | A, 1, -1},      // ARMS_MASTERY
    {D | A, 1, 6},       // ATTR_DEFENSE
    {D | A, 1, 4},       // ATTR_EVADE
    {D | A, 1, 112},     // ATTR_OFFENSE
    {D | A, 1, 112},     // SIZE_OFFENSE
    {D | A, 1, 5},       // SIZE_HIT
    {A | V, 1, -1},      // REVISE_EXP
    {A | V, 1, -1},      // REVISE_MONEY
    {A, 1, -1},          // REVISE_DROP
    {A | V, 1, -1},      // PICKING
    {A | V, 1, -1},      // SCOUTING
    {A | V, 1, -1},      // MILEAGE
    {A | X, 1, -1},      // ACTIVEGAUGE
    {A | X, 1, 0},       // SLIPDAMAGE
    {A | V, 1, -1},      // LEADOFF
    {A, 1, -1},          // CRITICAL_RECV
    {X, 1, -1},          // TROUBLE
    {V, 1, -1},          // INVALID_DAMAGE
    {A | V, 1, -1},      // MULTI_LOCKON
    {A | V, 1, 13},      // HATE
    {A, 1, -1},          // ATTENTION
    {A | V, 1, -1},      // COVER
    {A | V, 1, -1},      // BARRIER
    {A | X, 1, -1},      // ARMS_REPLENISH
    {A, 1, 0},           // AUTO_HEAL_AP
    {A, 1, 1},           // AUTO_HEAL_FP
    {X, 1, -1},          // LEAVE
    {A | V, 1, -1},      // INDUSTRY
    {A, 1, -1},          // STRENGTH
    {A | V, 1, -1},      // AURA
    {A | V, 1, -1},      // AURA_SPEED
    {A | V, 1, -1},      // TALISMAN
    {A, 1, -1},          // TIMELIMIT
    {V, 1, -1},          // SALVAGE
    {A | V, 1, -1},      // ENEMY_INCREASE
    {A | V, 1, -1},      // RANKPOINT_BONUS
    {A | V, 1, -1},      // CARD_VALUE
    {A | V, 1, -1},      // ANTI_MATERIAL
    {A | V, 1, -1},      // ANTI_PERSONAL
    {A | X, 1, -1},      // GUNS_REPLENISH
    {A, 1, -1},          // BEEM_ENERGY
    {A, 1, -1},          // PHOTO
}};

namespace {

// Guards the lookups in CMDPARAMLIST; the -1 that CommandOf gives for an empty entry fails here
// too.
bool IsCommand(int32_t cmdId) { return cmdId >= 0 && cmdId < SkillData::CMDID_END; }

// A null array counts as empty, so loops over an absent table run zero times and Length() is not
// called on null.
template <class T>
int32_t LengthOf(const sys::Array<T>& a) {
  return a.IsNull() ? 0 : a.Length();
}


// The value of the command table's status source for the unit.
int32_t StatusSource(const PotentUnit& unit, int32_t source, int32_t index) {
  // The ranges are tested from the highest start downwards, each by its lower bound alone. Tested
  // in another order, a lower range would swallow the ones above it.
  if (source >= SkillData::CPSTYPE_BADEN_RATIO) return unit.PotentBadEnchantRatio(index);
  if (source >= SkillData::CPSTYPE_RESIST_EN) return unit.PotentResistEnchant(index);
  if (source >= SkillData::CPSTYPE_CHARA) {
    const auto pilot = unit.PotentPilot();
    return pilot ? pilot->GetStatus(source - SkillData::CPSTYPE_CHARA) : 0;
  }
  // Part sources count as 0, so a percentage of them adds nothing to the estimate in
  // GetPotentValue.
  if (source >= SkillData::CPSTYPE_PARTS) return 0;
  // A speck that the unit reports for its arms goes before the unit's own maximum.
  if (const auto speck = unit.PotentArmsSpeck(source)) return *speck;
  return unit.PotentStatusMax(source);
}

// Gives -1 for a missing unit, a missing pilot or an argument outside 0 to SYMBOL_ST_LUCK. The
// formula evaluation turns that into 0 for a plain status and 100 for a ratio.
int32_t PilotStatus(const PotentUnit* unit, int32_t arg) {
  if (!unit || arg < 0 || arg > SkillData::SYMBOL_ST_LUCK) return -1;
  const auto pilot = unit->PotentPilot();
  return pilot ? pilot->GetStatus(arg) : -1;
}

}  // namespace

// --- accumulators ----------------------------------------------------------------

int32_t SkillData::GetPotentRows(int32_t cmdId) {
  // The count is the number of accumulator rows Init allocates: one per attribute or part
  // category, a fixed number for bad enchantments and sizes, and one for the rest. Without an
  // AppData the table-dependent commands get no rows.
  const AppData* app = AppData::Current();
  switch (cmdId) {
    case CMDID_ATTR_GUARD:
    case CMDID_ATTR_DEFENSE:
    case CMDID_ATTR_EVADE:
    case CMDID_ATTR_OFFENSE:
      return app ? LengthOf(app->attributeData_) : 0;
    case CMDID_ARMS_MASTERY:
      return app ? LengthOf(app->partsCategoryData_) : 0;
    case CMDID_RESIST_ENCHANT:
    case CMDID_BADENCHANT_RATIO:
      return BADENCHANT_MAX;
    case CMDID_SIZE_OFFENSE:
    case CMDID_SIZE_HIT:
      return 2;
    default:
      return 1;
  }
}

void PotentValue::Init(int32_t cmdId) {
  if (!IsCommand(cmdId)) throw sys::ArgumentOutOfRangeException(u"cmdId");
  // The rows are allocated on the first call and reused later, so their number stays as
  // GetPotentRows gave it then, and a repeated Init resets the numbers in place.
  if (data_.IsNull()) {
    data_ = sys::Array<sys::Array<int32_t>>(SkillData::GetPotentRows(cmdId));
    for (int32_t i = 0; i < data_.Length(); ++i) data_[i] = sys::Array<int32_t>(2);
  }
  // Commands that add up start at 0, the others at -1. FP (A | X) starts as {0, 0}, SKIP (X alone)
  // as {-1, 0}.
  const int32_t number = SkillData::CheckCommand(cmdId, SkillData::CMDFLAG_ADDITION) ? 0 : -1;
  for (int32_t i = 0; i < data_.Length(); ++i) {
    data_[i][0] = number;
    data_[i][1] = 0;
  }
}

// The slot number is the command id; InitPotentValues relies on this when it passes its index to
// Init.
sys::Array<std::shared_ptr<PotentValue>> SkillData::CreatePotentValues() {
  sys::Array<std::shared_ptr<PotentValue>> values(CMDID_END);
  for (int32_t i = 0; i < CMDID_END; ++i) values[i] = std::make_shared<PotentValue>(i);
  return values;
}

// Empty slots are skipped. An array longer than CMDID_END with a filled slot past the end makes
// Init throw.
void SkillData::InitPotentValues(const sys::Array<std::shared_ptr<PotentValue>>& values) {
  for (int32_t i = 0; i < values.Length(); ++i) {
    if (values[i]) values[i]->Init(i);
  }
}

// The id is the first number of the first row of block 0. An entry empty at one of these levels
// gives -1, which IsCommand rejects.
int32_t SkillData::CommandOf(const Int3& entry) {
  if (LengthOf(entry) == 0 || LengthOf(entry[0]) == 0 || LengthOf(entry[0][0]) == 0) return -1;
  return entry[0][0][0];
}

// With several bits in flag, one match is enough. An id outside the table answers false instead of
// reading past it.
bool SkillData::CheckCommand(int32_t commandId, int32_t flag) {
  return IsCommand(commandId) && (CMDPARAMLIST[commandId][CMDPARAM_FLAG] & flag) != 0;
}

// The first entry with the command wins, so later duplicates have no effect. Without a match the
// result is a null array, which the table overload of GetPotentValue turns into nullopt.
SkillData::Int3 SkillData::GetPotentParam(const Int4& data, int32_t cmdId) {
  for (int32_t i = 0; i < LengthOf(data); ++i) {
    if (SkillData::CommandOf(data[i]) == cmdId) return data[i];
  }
  return Int3();
}

bool SkillData::IsIqRevCmdId(int32_t commandId) const {
  // The correction must be switched on with a ratio of at least 1, be of the per-command type, and
  // meet a command that adds up; the id list is looked at after that.
  if (iqRevRatio_ < 1 || iqRevType_ != IQREVTYPE_COMMAND || !CheckCommand(commandId, CMDFLAG_ADDITION)) return false;
  // An empty list is no restriction: it admits each command that passed the test above.
  if (LengthOf(iqRevCmdIds_) == 0) return true;
  for (int32_t i = 0; i < iqRevCmdIds_.Length(); ++i) {
    if (iqRevCmdIds_[i] == commandId) return true;
  }
  return false;
}

// --- evaluation --------------------------------------------------------------------

int32_t SkillData::GetPotentFomulaValue(const PotentUnit* unit, const IntArray& fomula, int32_t value,
                                        const ItemData* /*item*/) {
  // A formula of one number is a constant. A longer one is a postfix list of {type, argument}
  // pairs worked on a small stack: with value 3, the pairs for the argument, a literal 10 and
  // SYMBOL_OP_MUL push 3, push 10, then replace both with 30.
  const int32_t n = LengthOf(fomula);
  if (n == 0) return 0;
  if (n == 1) return fomula[0];
  std::array<int32_t, FOMULA_STACK> stack{};
  int32_t sp = 0;
  // A broken formula is logged and yields 0, the same result as an empty one, so callers can't
  // tell the two apart.
  const auto fail = [](const char16_t* what) {
    orvel::Log::DebugLog(String(u"getPotentFomulaValue:") + what);
    return 0;
  };
  // The bound i + 1 < n leaves out an unpaired number at the end.
  for (int32_t i = 0; i + 1 < n; i += 2) {
    const int32_t type = fomula[i];
    const int32_t arg = fomula[i + 1];
    // Types without a case of their own push their argument unchanged, which is how literals work.
    int32_t push = arg;
    switch (type) {
      case SYMBOLTYPE_OPERATOR: {
        if (sp < 2) return fail(u"stack underflow");
        // The right operand lies on top and comes off first; this keeps the order for subtraction
        // and division, so 10, 4, SUB gives 6.
        const int32_t b = stack[--sp];
        const int32_t a = stack[--sp];
        switch (arg) {
          case SYMBOL_OP_ADD:
            push = a + b;
            break;
          case SYMBOL_OP_SUB:
            push = a - b;
            break;
          case SYMBOL_OP_MUL:
            push = a * b;
            break;
          case SYMBOL_OP_DIV:
            push = sys::Div(a, b);
            break;
          default:
            // An unknown operator leaves the argument, as other symbols do.
            push = arg;
            break;
        }
        break;
      }
      case SYMBOLTYPE_ARGUMENT:
        push = value;
        // A formula that asks for the argument when none was given goes on with 1, so a product
        // keeps its other factor.
        if (value == NO_ARGUMENT) {
          push = 1;
          if (orvel::Log::IsPrinting) orvel::Log::Println(u"getPotentFomulaValue:引数エラー");
        }
        break;
      case SYMBOLTYPE_STATUS: {
        const int32_t s = PilotStatus(unit, arg);
        push = s < 0 ? 0 : s;
        break;
      }
      case SYMBOLTYPE_RSTATUS: {
        const int32_t s = PilotStatus(unit, arg);
        // Turns a status into a percentage that grows at half the rate past 101: 60 gives 130, 101
        // gives 150, 120 gives 100 + (60 - 50) / 2 + 50 = 155. Without a usable status it is 100,
        // which leaves a percentage calculation neutral.
        push = s < 0 ? 100 : (s <= 101 ? 100 + s / 2 : 100 + (s / 2 - 50) / 2 + 50);
        break;
      }
      default:
        break;
    }
    // Tested before the write, since stack[FOMULA_STACK] lies outside the array. An operator can't
    // trip it, having just taken two values off.
    if (sp == FOMULA_STACK) return fail(u"stack overflow");
    stack[sp++] = push;
  }
  // The result is the top of the stack; values left below it are ignored.
  return sp == 0 ? 0 : stack[sp - 1];
}

std::optional<SkillData::Pair> SkillData::GetPotentValue(const PotentUnit* unit, int32_t iq, const Int3& param,
                                                         int32_t index, const SkillData* skill, int32_t value,
                                                         const ItemData* item) {
  // nullopt means that the entry has no such block, which differs from a block whose values are
  // {0, 0}.
  if (index < 0 || index >= LengthOf(param)) return std::nullopt;
  const int32_t cmd = SkillData::CommandOf(param);
  Pair result{0, 0};
  // Block 0 holds the command itself, so its id is returned and no formula is evaluated.
  if (index == 0) {
    result[0] = cmd;
    return result;
  }
  const Int2& block = param[index];
  // Row 0 gives the fixed amount and row 1 the percentage of the status source. A missing or empty
  // row leaves its half at 0.
  for (int32_t i = 0; i < 2 && i < LengthOf(block); ++i) {
    if (LengthOf(block[i]) > 0) result[i] = GetPotentFomulaValue(unit, block[i], value, item);
  }
  if (unit && skill && IsCommand(cmd) && index == CMDPARAMLIST[cmd][CMDPARAM_VALUE_INDEX] &&
      skill->IsIqRevCmdId(cmd)) {
    // An estimate of the whole effect, used to size the bonus and pick its sign; the percentage
    // stays separate in the result. With {50, 20} and a source of 300 it is 50 + 60 = 110. The sum
    // runs in 64 bits so that the product can't overflow.
    int64_t a = result[0];
    const int32_t source = CMDPARAMLIST[cmd][CMDPARAM_STATUS];
    if (source != -1 && result[1] != 0) a += int64_t{result[1]} * StatusSource(*unit, source, index) / 100;
    const int32_t bonus = skill->IqBonus(sys::Narrow32(a), iq);
    // The bonus strengthens the effect in its own direction: 5 turns {30, 0} into {35, 0} and
    // {-30, 0} into {-35, 0}. A positive fixed or percentage part counts as an increase even when
    // the estimate is negative.
    if (a >= 0 || result[0] > 0 || result[1] >= 1) {
      result[0] += bonus;
    } else {
      result[0] -= bonus;
    }
  }
  return result;
}

std::optional<SkillData::Pair> SkillData::GetPotentValue(const PotentUnit* unit, int32_t iq, const Int3& param,
                                                         int32_t index, const SkillData& skill, int32_t skillLevel,
                                                         int32_t useAuraLevel, const ItemData* item) {
  // The skill's value for this level becomes the argument of the entry's formulas, and the same
  // skill decides about the IQ bonus.
  const int32_t value = skill.GetValue(unit, item, skillLevel, useAuraLevel, iq);
  return GetPotentValue(unit, iq, param, index, &skill, value, item);
}

std::optional<SkillData::Pair> SkillData::GetPotentValue(const PotentUnit* unit, const Int3& param, int32_t index,
                                                         const SkillData& skill, int32_t skillLevel,
                                                         int32_t useAuraLevel, const ItemData* item) {
  const int32_t value = skill.GetValue(unit, item, skillLevel, useAuraLevel, -1);
  // This overload takes the IQ for the bonus from the unit itself, or 0 without a unit.
  return GetPotentValue(unit, unit ? unit->PotentIq() : 0, param, index, &skill, value, item);
}

std::optional<SkillData::Pair> SkillData::GetPotentValue(const PotentUnit* unit, int32_t iq, const Int4& table,
                                                         int32_t cmdId, int32_t index, const SkillData* skill,
                                                         int32_t skillLevel, int32_t useAuraLevel,
                                                         const ItemData* item) {
  const Int3 param = GetPotentParam(table, cmdId);
  if (param.IsNull()) return std::nullopt;
  // Without a skill the formulas get 1 as their argument.
  const int32_t value = skill ? skill->GetValue(unit, item, skillLevel, useAuraLevel, iq) : 1;
  return GetPotentValue(unit, iq, param, index, nullptr, value, item);
}

// --- terms -----------------------------------------------------------------------------

namespace {

// The term's value stands on the left and the subject's current one on the right. OP_GREATER_EQUAL
// with a term value of 100 therefore holds while the subject has 100 or less. An unknown operator
// never holds.
bool Compare(int32_t op, int32_t v, int32_t c) {
  switch (op) {
    case SkillData::OP_NOT_EQUAL:
      return v != c;
    case SkillData::OP_GREATER_EQUAL:
      return v >= c;
    case SkillData::OP_LESS_EQUAL:
      return v <= c;
    case SkillData::OP_EQUAL:
      return v == c;
    case SkillData::OP_GREATER:
      return v > c;
    case SkillData::OP_LESS:
      return v < c;
    default:
      return false;
  }
}

// One value row {kind, value} of a term on the subject.
bool RowHolds(int32_t id, int32_t op, const sys::Array<int32_t>& row, const PotentUnit* subject,
              const PotentUnit* other, int32_t armsCategory) {
  if (LengthOf(row) < 2) return false;
  const int32_t kind = row[0];
  int64_t v = row[1];
  // An arms term needs just the category, so it is the one kind that can be judged without a
  // subject.
  if (!subject && id != SkillData::TERMID_ARMS) return false;
  const int32_t status = id >= 0 && id < static_cast<int32_t>(SkillData::TERMIDSTATUS.size())
                             ? SkillData::TERMIDSTATUS[id]
                             : -1;
  // Kind 0 takes the value as it is, kind 1 as a percentage of the subject's maximum, kind 2 of
  // the other unit's. A value of 50 against a maximum of 200 becomes 100. Terms without a status
  // can't be percentages and fail.
  if (kind == 1 || kind == 2) {
    if (status == -1) return false;
    const PotentUnit* owner = kind == 1 ? subject : other;
    if (!owner) return false;
    v = v * owner->PotentStatusMax(status) / 100;
  } else if (kind != 0) {
    return false;
  }
  int32_t c = 0;
  switch (id) {
    case SkillData::TERMID_HP:
    case SkillData::TERMID_FP:
    case SkillData::TERMID_STEALTH:
    case SkillData::TERMID_SPEED:
    case SkillData::TERMID_MOBIL:
      c = subject->PotentStatus(status);
      break;
    case SkillData::TERMID_ATTRIBUTE:
      c = subject->PotentAttribute();
      break;
    case SkillData::TERMID_ARMS:
      // No category fails the row outright, even under OP_NOT_EQUAL.
      if (armsCategory == -1) return false;
      c = armsCategory;
      break;
    case SkillData::TERMID_RANDOM:
      // Drawn anew for each row that is evaluated, so two checks of the same terms can differ.
      c = Util::Random(100);
      break;
    case SkillData::TERMID_ENCHANT:
      // A held enchantment compares equal to its own id and a missing one gives -1, so OP_EQUAL
      // reads as "has it" and OP_NOT_EQUAL as "lacks it".
      c = subject->PotentHasEnchant(row[1]) ? row[1] : -1;
      break;
    case SkillData::TERMID_MACHINE:
      c = subject->PotentMachine() ? 1 : 0;
      break;
    default:
      return false;
  }
  return Compare(op, sys::Narrow32(v), c);
}

// Every term of the list holds on the subject.
bool TermsHold(const SkillData::Int3& terms, const PotentUnit* subject, const PotentUnit* other,
               int32_t armsCategory) {
  // Terms are joined by AND, the value rows inside a term by OR. Row 0 of a term is {id, operator}
  // and the rows after it are alternatives. An empty list holds; a term without a value row does
  // not.
  for (int32_t t = 0; t < LengthOf(terms); ++t) {
    const SkillData::Int2& term = terms[t];
    if (LengthOf(term) < 2 || LengthOf(term[0]) < 2) return false;
    const int32_t id = term[0][0];
    const int32_t op = term[0][1];
    bool holds = false;
    // Stops at the first row that holds, so a later random row is not drawn.
    for (int32_t r = 1; r < term.Length() && !holds; ++r) holds = RowHolds(id, op, term[r], subject, other, armsCategory);
    if (!holds) return false;
  }
  return true;
}

// A defense term also fits the hit timing, but a hit term does not fit defense. A term timing
// without a case fits at any time.
bool TimingFits(int32_t timing, int32_t termTiming) {
  switch (termTiming) {
    case SkillData::TIMING_OFFENSE:
      return timing == SkillData::TIMING_OFFENSE;
    case SkillData::TIMING_DEFENSE:
      return timing == SkillData::TIMING_DEFENSE || timing == SkillData::TIMING_HIT;
    case SkillData::TIMING_HIT:
      return timing == SkillData::TIMING_HIT;
    case SkillData::TIMING_TURN:
      return timing == SkillData::TIMING_TURN;
    default:
      return true;
  }
}

}  // namespace

int32_t SkillData::CheckTermPotence(const PotentUnit* unit, const Int3& unitPotentTerms, int32_t armsCategory,
                                    const PotentUnit* target, const Int3& targetPotentTerms,
                                    int32_t targetArmsCategory, int32_t timing, int32_t termTiming) {
  // Returns -1 for the wrong timing, 0 when the terms fail and 1 when the potence applies. Timing
  // comes first, so no random number is drawn for a potence that isn't due.
  if (!TimingFits(timing, termTiming)) return -1;
  if (!unitPotentTerms.IsNull() && !TermsHold(unitPotentTerms, unit, target, armsCategory)) return 0;
  // Here the target is the subject and the units swap places, so a kind 1 percentage refers to the
  // target's maximum and kind 2 to the unit's. A null list sets no condition.
  if (!targetPotentTerms.IsNull() && !TermsHold(targetPotentTerms, target, unit, targetArmsCategory)) return 0;
  return 1;
}

}  // namespace game
