// Script conditions: rows {negate, term, arguments..., min, max} that the
// records' term scripts are made of.

#include <algorithm>

#include "framework/runtime/lang/JInteger.h"
#include "framework/service/OrvelBase.h"
#include "game/base/Hangar.h"
#include "game/core/AppData.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/DecorationData.h"
#include "game/data/EventData.h"
#include "game/data/ItemData.h"
#include "game/data/QuestData.h"
#include "game/data/StageData.h"
#include "game/data/TechnologyData.h"

namespace game {

namespace {

using E = EventData;

// A term that names a missing record throws instead of counting as unmet, so an error in the data
// tables does not pass for a condition the player has yet to fulfil.
template <class T>
const T& Record(const Array<std::shared_ptr<T>>& table, int32_t index) {
  if (table.IsNull() || index < 0 || index >= table.Length() || !table[index]) {
    throw sys::ArgumentOutOfRangeException(u"no record " + orvel::JInteger::ToString(index));
  }
  return *table[index];
}

}  // namespace

// All rows must hold, and testing stops at the first that does not. A null or empty table sets no
// condition and is met.
bool AppDataEvents::CheckTermScript(const IntTable& terms) {
  if (terms.IsNull()) return true;
  for (int32_t i = 0; i < terms.Length(); ++i) {
    if (!CheckTermScript(terms[i])) return false;
  }
  return true;
}

// Each case either sets failed or puts a number in v, and moves p past its own arguments. The
// cells from p on are then the minimum and maximum that v is held against.
bool AppDataEvents::CheckTermScript(const IntArray& term) {
  const int32_t len = term.Length();
  if (len < 2) throw sys::ArgumentException(u"a condition row needs a negate and a term");
  if (!save_) throw sys::InvalidOperationException(u"conditions are tested only in a game");
  const int32_t* saveI = save_->ints.Data();
  int64_t v = 0;
  int32_t p = 2;
  bool failed = false;
  switch (term[1]) {
    case E::TERM_NG:
      failed = true;
      break;
    case E::TERM_MONEY:
      v = save_->lngs[SAVEL_MONEY];
      break;
    case E::TERM_EVENT:
      failed = !CheckAlreadyEvent(term[2]);
      p = 3;
      break;
    case E::TERM_YEAR:
      // The save counts years, months and weeks from 0, the scripts from 1.
      v = int64_t{saveI[SAVEI_YEAR]} + 1;
      break;
    case E::TERM_MONTH:
      v = int64_t{saveI[SAVEI_MONTH]} + 1;
      break;
    case E::TERM_WEEK:
      v = int64_t{saveI[SAVEI_WEEK]} + 1;
      break;
    case E::TERM_HOUR:
      v = GetTime() / 3600;
      break;
    case E::TERM_FLAG:
      failed = !Check(ScriptFlagMask(term, 2));
      p = len > 3 ? 4 : 3;
      break;
    case E::TERM_FIND_CHARACTER:
      failed = Record(characters_, term[2]).state_ != Character::STATE_FINDED;
      p = 3;
      break;
    case E::TERM_DATE: {
      // The digits read as year, two for the month, one for the week, two for the hour and two for
      // the minute: 20311230 is year 2, month 3, week 1, 12:30. Fields left at 0 are omitted from
      // the current time as well, so 1200 is met from noon onwards on any day.
      const int32_t date = term[2];
      const int32_t time = saveI[SAVEI_TIME];
      int64_t c = 0;
      if (date % 100 != 0) c += time % 3600 / 60;
      if (date % 10000 >= 100) c += int64_t{time / 3600} * 100;
      if (date % 100000 >= 10000) c += (int64_t{saveI[SAVEI_WEEK]} + 1) * 10000;
      if (date % 10000000 >= 100000) c += (int64_t{saveI[SAVEI_MONTH]} + 1) * 100000;
      if (date >= 10000000) c += (int64_t{saveI[SAVEI_YEAR]} + 1) * 10000000;
      // Met from that moment on, not only at it.
      failed = date > c;
      p = 3;
      break;
    }
    case E::TERM_RANK:
      v = saveI[SAVEI_RANK];
      break;
    case E::TERM_CLEAR_QUEST:
      failed = Record(questData_, term[2]).state_ != QuestData::STATE_COMPLETED;
      p = 3;
      break;
    case E::TERM_CLEAR_AREA:
      failed = Record(areaData_, term[2]).state_ != AreaData::STATE_CLEAR;
      p = 3;
      break;
    case E::TERM_CLEAR_STAGE:
      failed = Record(stageData_, term[2]).state_ != StageData::STATE_CLEAR;
      p = 3;
      break;
    case E::TERM_FIND_AREA:
      failed = Record(areaData_, term[2]).state_ == 0;
      p = 3;
      break;
    case E::TERM_FIND_STAGE:
      failed = Record(stageData_, term[2]).state_ == 0;
      p = 3;
      break;
    case E::TERM_ITEM_NUM:
      v = Record(itemData_, term[2]).GetStock();
      // Without bounds the term asks for at least one.
      failed = len < 4 && v < 1;
      p = 3;
      break;
    case E::TERM_TECHNOLOGY:
      v = Record(technologyData_, term[2]).level_;
      p = 3;
      break;
    case E::TERM_BUILD_NUM:
      // Without a hangar no floors are counted, so only a minimum above 0 fails.
      v = hangar_ ? hangar_->GetFloorNum(term[2], true) : 0;
      p = 3;
      break;
    case E::TERM_TEAM_RATING:
      v = saveI[SAVEI_TEAM_RATING];
      break;
    case E::TERM_DECORATION:
      v = Record(decorationData_, term[2]).acquireRank_;
      p = 3;
      break;
    case E::TERM_BUILD_COUNT:
      v = saveI[SAVEI_BUILD_COUNT];
      break;
    case E::TERM_CLEAR_QUEST_COUNT:
      v = saveI[SAVEI_CLEAR_QUEST];
      break;
    case E::TERM_LOGIN_ARG:
      // The start argument the service's login handed out.
      v = orvel::OrvelBase::GetInstance().GetArgumentInt(term[2]);
      // The argument must equal the fourth cell exactly; bounds, if present, come after it.
      failed = v != term[3];
      p = 4;
      break;
    case E::TERM_LEVEL: {
      // The highest level among player characters and pupils in both lists counts. With none of
      // them the level is 1, not 0.
      int32_t level = 1;
      for (const auto* list : {&members_, &pupilList_}) {
        for (const auto& c : *list) {
          if (c && (c->type_ == Character::TYPE_PC || c->type_ == Character::TYPE_PUPIL)) {
            level = std::max(level, c->level_);
          }
        }
      }
      v = level;
      break;
    }
    // With v at 0, such a row is met when it has no bounds and unmet when its minimum is above 0.
    default:  // TERM_SPECIAL and unknown terms: 0
      break;
  }
  bool answer = false;
  if (!failed) {
    // One bound is a minimum, two are an inclusive range. With bounds 3 and 5, a value of 4 passes
    // and 6 does not; a maximum alone still needs a low minimum in front of it.
    if (p < len && v < term[p]) {
      answer = false;
    } else if (p + 1 < len) {
      answer = v <= term[p + 1];
    } else {
      answer = true;
    }
  }
  // Negation comes last and also turns failed terms around, so a negated TERM_NG is always met.
  return term[0] == 1 ? !answer : answer;
}

}  // namespace game
