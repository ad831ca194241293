/*
 * Turns a table row into a quest record, decides when the record may be offered, and builds the
 * tab-separated arguments that fill its texts. Load keeps the level rule as data; NewGame resolves
 * it to a level and resets the run-time state, which Deserialize can then replace with saved
 * values. CheckTerm runs the appearance test and hands a success to Find, which may post the quest
 * through AppData. Loading shares the static lastLoadQuest_, so rows have to be read in table
 * order. Stages, items and characters are looked up by id when needed, not held.
 */
#include "game/data/QuestData.h"

#include <algorithm>

#include "framework/app/Config.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/Util.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/EventData.h"
#include "game/data/ItemData.h"
#include "game/data/StageData.h"

namespace game {

using orvel::JInteger;
using orvel::StreamUtil;

const sys::Array<String> QuestData::QUESTTYPENAMES{String(u"収集"), String(u"討伐"), String(u"護衛"), String(u"投資"),
                                                   String(u"救助")};
const IntArray QuestData::QUESTTYPEICONS{16, 15, 18, 17, 19};
// Indexed by quest type, like the two tables above. In ascending key order the types run collect,
// invest, rescue, adventure, escort.
const IntArray QuestData::QUESTTYPESORT{0, 3, 4, 1, 2};
QuestData::LastLoad QuestData::lastLoadQuest_;

namespace {

int32_t Int(const String& cell) { return JInteger::ParseInt(cell); }
// Only the exact text "1" is true; an empty cell or "01" reads as false.
bool Bool(const String& cell) { return cell == String(u"1"); }

// Entry i of a list, or -1 past its end.
int32_t Entry(const IntArray& list, int32_t i) { return !list.IsNull() && i < list.Length() ? list[i] : -1; }

// For these types the first entry of questData_ is a stage id. For a collect quest it is an item
// id and for an investment an amount, so neither may be looked up as a stage.
bool IsStageType(int32_t type) {
  return type == QuestData::QUESTTYPE_ADVENTURE || type == QuestData::QUESTTYPE_ESCORT ||
         type == QuestData::QUESTTYPE_RESCUE;
}

String Empty() { return String(u""); }

}  // namespace

QuestData::QuestData(const String& src) { Load(src); }

void QuestData::Load(const String& src) {
  const StringArray c = BaseData::SplitRow(src, COLUMNS, u"quest");
  id_ = Int(c[0]);
  name_ = c[1];
  costDefine_ = Util::GetIntArray(c[2]);
  levelDefine_ = Util::GetIntArray(c[3]);
  // Both rules are checked here because NewGame reads the level rule by position. id_ is already
  // parsed, so the error can name the quest.
  for (const IntArray* rule : {&costDefine_, &levelDefine_}) {
    if (rule->Length() != 2) {
      throw orvel::IllegalFileException(u"quest " + JInteger::ToString(id_) + u": " +
                                        (rule == &costDefine_ ? u"cost" : u"level") +
                                        u" rule needs a mode and a value");
    }
  }
  bossLevelOffset_ = Int(c[4]);
  questType_ = Int(c[5]);
  questData_ = Util::GetIntArray(c[6]);
  randomEnable_ = Bool(c[7]);
  randomLand_ = Int(c[8]);
  postRandom_ = Bool(c[9]);
  postHour_ = Util::GetIntArray(c[10]);
  postRe_ = Util::GetIntArray(c[11]);
  investTime_ = Int(c[12]);
  cell_ = Int(c[13]);
  chara_ = Int(c[14]);
  advEventTrigger_ = Int(c[15]);
  advEventScript_ = Util::GetInt2Array(c[16]);
  boss_ = Util::GetInt2Array(c[17]);
  bossLeader_ = Int(c[18]);
  dropItem_ = Int(c[19]);
  dropItemNum_ = Int(c[20]);
  prizeRankPoint_ = Int(c[21]);
  prizeItems_ = Util::GetIntArray(c[22]);
  prizeText_ = c[23];
  appearGuildRank_ = Int(c[24]);
  appearTechnology_ = Util::GetSByteArray(c[25]);
  explain_ = c[26];
  client_ = Int(c[27]);
  timing_ = Int(c[28]);
  termsScript_ = EventData::ReadScript(c[29]);
  findsScript_ = EventData::ReadScript(c[30]);
  execsScript_ = EventData::ReadScript(c[31]);
  successScript_ = EventData::ReadScript(c[32]);
  failureScript_ = EventData::ReadScript(c[33]);
  bossScript_ = EventData::ReadScript(c[34]);
  bossWinScript_ = EventData::ReadScript(c[35]);
  bossLoseScript_ = EventData::ReadScript(c[36]);
  goalScript_ = EventData::ReadScript(c[37]);
  flag_ = Int(c[38]);

  // The filled texts are stored back below, so they carry on through a run of empty cells: rows
  // "A", "" and "" of one type all get "A". A row of another type in between ends the run. Name
  // and explanation are inherited separately.
  if (lastLoadQuest_.questType == questType_) {
    if (name_.Length() == 0) name_ = lastLoadQuest_.name;
    if (explain_.Length() == 0) explain_ = lastLoadQuest_.explain;
  }
  // A technology list counts as a term only if some entry is above 0: {0, 0, 3} does, {0, 0, 0}
  // does not.
  isAppearTerm_ = appearGuildRank_ > 0 || termsScript_.Length() > 0 ||
                  std::any_of(appearTechnology_.begin(), appearTechnology_.end(), [](int8_t v) { return v > 0; });
  lastLoadQuest_ = {questType_, name_, explain_};
}

bool QuestData::checkAppearTerm() {
  AppData& app = AppData::GetInstance();
  if (!app.Check(AppData::FLAG_QUEST_UPDATE)) return false;
  if (Check(FLAG_ABOLITION)) return false;
  // The rank and technology terms are tested only when the record has
  // terms: a record without any would otherwise never be offered.
  if (isAppearTerm_ && !ItemData::CheckAppearTerm(isAppearTerm_, appearGuildRank_, appearTechnology_, -1)) {
    return false;
  }
  // The script is a further condition on top of rank and technology, so all given terms must hold
  // together.
  if (termsScript_.Length() > 0 && !app.CheckTermScript(termsScript_)) return false;
  if (isAppearTerm_) return true;
  // Without terms of its own, the record follows its stage: an adventure or escort needs a nonzero
  // stageNo_, a rescue a nonzero state of the stage's area. A missing stage or area refuses the
  // quest. Collect and invest records have nothing more to wait for.
  if (questType_ == QUESTTYPE_ADVENTURE || questType_ == QUESTTYPE_ESCORT) {
    const auto stage = GetStage();
    return stage && stage->stageNo_ != 0;
  }
  if (questType_ == QUESTTYPE_RESCUE) {
    const auto stage = GetStage();
    const auto area = stage ? stage->GetArea() : nullptr;
    return area && area->state_ != 0;
  }
  return true;
}

// Success has a side effect: Find sets the state to found whatever it was before, and runs again
// on each call that holds.
bool QuestData::CheckTerm() {
  const bool holds = checkAppearTerm();
  if (holds) Find(true);
  return holds;
}

// Unlike CheckTerm, this does not call Find, so it can be asked without posting the quest.
bool QuestData::CheckAppearTerm() { return GetTiming() == 0 && checkAppearTerm(); }

// The state is set before MakeQuest runs, so a state change made while posting is not overwritten
// here.
void QuestData::Find(bool popup) {
  state_ = STATE_FINDED;
  if (!randomEnable_ && !postRandom_) AppData::GetInstance().MakeQuest(this, popup);
}

void QuestData::NewGame() {
  completeDate_ = -1;
  state_ = STATE_UNFINDED;
  completeClient_ = -1;
  rePostBeginTime_ = rePostTimeLength_ = 0;
  // A record built without a table line has no rule: level 1.
  const int32_t mode = levelDefine_.Length() == 2 ? levelDefine_[0] : 0;
  const int32_t value = levelDefine_.Length() == 2 ? levelDefine_[1] : 1;
  // Mode 0 takes the value as the level itself. Otherwise the stage's base level counts, 0 without
  // a stage: with base 20, {1, -5} gives 15 and {2, 150} gives 20 * 150 / 100 = 30. The product is
  // taken in 64 bits so that it cannot overflow, and these results are raised to at least 1.
  if (mode == 0) {
    level_ = value;
  } else {
    const auto stage = GetStage();
    int32_t level = stage ? stage->GetBaseLevel() : 0;
    if (mode == 1) level += value;
    if (mode == 2) level = static_cast<int32_t>(int64_t{level} * value / 100);
    level_ = std::max(level, 1);
  }
  // Sets the state directly instead of through Find, so no quest is posted during the reset.
  if (Check(FLAG_INIT_FIND)) state_ = STATE_FINDED;
}

void QuestData::ChangeState(int32_t state) {
  // The date is stamped only on entering the completed state; setting it again keeps the first
  // date.
  if (state == STATE_COMPLETED && state_ != STATE_COMPLETED) completeDate_ = AppData::GetTimeMillis();
  state_ = state;
}

// The fields carry no tags, so Deserialize must read them with the same widths in the same order.
void QuestData::Serialize(const orvel::OutputStreamPtr& os) {
  StreamUtil::WriteByte(os, static_cast<int8_t>(state_));
  StreamUtil::WriteLong(os, completeDate_);
  StreamUtil::WriteInt(os, completeClient_);
  StreamUtil::WriteLong(os, rePostBeginTime_);
  StreamUtil::WriteLong(os, rePostTimeLength_);
}

void QuestData::Deserialize(const orvel::InputStreamPtr& stream) {
  state_ = StreamUtil::ReadByte(stream);
  completeDate_ = StreamUtil::ReadLong(stream);
  completeClient_ = StreamUtil::ReadInt(stream);
  rePostBeginTime_ = StreamUtil::ReadLong(stream);
  rePostTimeLength_ = StreamUtil::ReadLong(stream);
}

// Entry also gives -1 for an empty list, so questData_[0] is read only when it exists. Without a
// current AppData the answer is null.
std::shared_ptr<StageData> QuestData::GetStage() const {
  if (!IsStageType(questType_) || Entry(questData_, 0) == -1) return nullptr;
  const AppData* app = AppData::Current();
  return app ? RecordAt(app->stageData_, questData_[0]) : nullptr;
}

String QuestData::GetName() const {
  return randomEnable_ ? name_ : orvel::StringUtil::Replace(name_, GetScriptArgument());
}

String QuestData::GetExplain() const {
  return randomEnable_ ? explain_ : orvel::StringUtil::Replace(explain_, GetScriptArgument());
}

// The position of each argument matters, since the texts refer to them by number. An unknown name
// therefore becomes empty text but keeps its tab: an adventure without a known boss gives area,
// tab, stage, tab. A collect quest whose item is missing gives a lone tab, two empty arguments.
String QuestData::GetScriptArgument(const IntArray& data, int32_t chara, int32_t bossLeader) const {
  const AppData& app = AppData::GetInstance();
  const String tab(u"\t");
  // A stage or area the tables do not hold names nothing.
  const auto stage = RecordAt(app.stageData_, Entry(data, 0));
  const auto area = stage ? stage->GetArea() : nullptr;
  const String areaName = area ? area->name_ : Empty();
  const String stageName = stage ? stage->name_ : Empty();
  switch (questType_) {
    case QUESTTYPE_COLLECT: {
      const auto item = RecordAt(app.itemData_, Entry(data, 0));
      if (!item) return tab;
      return item->GetName() + tab + item->GetNumText(Entry(data, 1));
    }
    case QUESTTYPE_ADVENTURE: {
      String boss = Empty();
      if (bossLeader == -1) {
        if (orvel::Config::DEBUG) boss = String(u"(ボス未設定)");
      } else if (const auto creature = RecordAt(app.creatureData_, bossLeader)) {
        boss = creature->name_;
      }
      return areaName + tab + stageName + tab + boss;
    }
    case QUESTTYPE_ESCORT:
      return areaName + tab + stageName;
    case QUESTTYPE_INVEST:
      return GameText::YEN(Entry(data, 0));
    case QUESTTYPE_RESCUE: {
      const auto character = RecordAt(app.characters_, chara);
      return areaName + tab + stageName + tab + (character ? character->name_ : Empty());
    }
    default:
      return Empty();
  }
}

}  // namespace game
