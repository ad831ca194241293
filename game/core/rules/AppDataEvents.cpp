// The event runner: scripts walked row by row, paused runs, the event table
// with its run counters, the stable numbering of the records' scripts, the
// check-script table and the pop-up script queue.

#include <algorithm>

#include "engine/sys/Exception.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Config.h"
#include "framework/forms/FormBase.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AirplaneData.h"
#include "game/data/AreaData.h"
#include "game/data/CampaignData.h"
#include "game/data/Character.h"
#include "game/data/DecorationData.h"
#include "game/data/EventData.h"
#include "game/data/ItemData.h"
#include "game/data/JobData.h"
#include "game/data/MapEventData.h"
#include "game/data/QuestData.h"
#include "game/data/ResidentTalkData.h"
#include "game/data/StageData.h"
#include "game/data/TechnologyData.h"
#include "game/data/TrainingData.h"
#include "game/menus/SubForm.h"
#include "game/model/DelayEvent.h"
#include "game/sortie/RunwayForm.h"

namespace game {

namespace {

// Records of one table and the script fields the numbering names, in order.
template <class T, size_t N>
int32_t FindDelayId(const Array<std::shared_ptr<T>>& table, int32_t base, const IntTable& script,
                    IntTable T::*const (&fields)[N]) {
  // Records from index 1000 on would share numbers with the next field, so
  // their scripts are not numbered and a paused run keeps its rows itself.
  const int32_t count = std::min<int32_t>(table.Length(), 1000);
  // The id is base plus 1000 for each field position plus the record index: item 42's getScript_,
  // field 1 with base 20000, becomes 21042.
  for (int32_t i = 0; i < count; ++i) {
    const auto& record = table[i];
    if (!record) continue;
    for (size_t f = 0; f < N; ++f) {
      // Scripts are matched by identity, not content, so a copy with the same rows is not
      // recognised.
      if (ReferenceEquals((*record).*fields[f], script)) return base + static_cast<int32_t>(f) * 1000 + i;
    }
  }
  return -1;
}

// The reverse of FindDelayId. A field, index or record that does not exist yields a null table
// instead of an error.
template <class T, size_t N>
IntTable DelayScriptOf(const Array<std::shared_ptr<T>>& table, int32_t field, int32_t index,
                       IntTable T::*const (&fields)[N]) {
  if (field < 0 || field >= static_cast<int32_t>(N) || index < 0 || index >= table.Length()) return IntTable();
  const auto& record = table[index];
  if (!record) return IntTable();
  return (*record).*fields[field];
}

// A field's position in these lists is the thousands digit of its delay id. Reordering a list
// changes which script an existing id names, and more than ten fields would run into the next
// kind's numbers.
IntTable EventData::*const kEventFields[] = {&EventData::execsScript_};
IntTable Character::*const kCharaFields[] = {&Character::execsScript_};
IntTable ItemData::*const kItemFields[] = {&ItemData::findsScript_, &ItemData::getScript_, &ItemData::execsScript_};
IntTable JobData::*const kJobFields[] = {&JobData::findsScript_};
IntTable MapEventData::*const kMapEventFields[] = {
    &MapEventData::execsScript_, &MapEventData::successScript_, &MapEventData::failureScript_,
    &MapEventData::battleScript_, &MapEventData::winScript_, &MapEventData::loseScript_};
// Eight fields use 50000 to 57999; goalScript_ of quest 12 is 57012.
IntTable QuestData::*const kQuestFields[] = {&QuestData::findsScript_,   &QuestData::execsScript_,
                                             &QuestData::successScript_, &QuestData::failureScript_,
                                             &QuestData::bossScript_,    &QuestData::bossWinScript_,
                                             &QuestData::bossLoseScript_, &QuestData::goalScript_};
IntTable CampaignData::*const kCampaignFields[] = {
    &CampaignData::successFirstScript_, &CampaignData::successNormalScript_, &CampaignData::failureFirstScript_,
    &CampaignData::failureNormalScript_};

}  // namespace

// Runs rows from the given line until one opens a form or asks for a delay. It returns that form,
// or null when the script ended or was paused, so null alone does not mean finished.
FormPtr AppDataEvents::ExecuteScript(const IntTable& script, bool popup, const String& args, const IntArray& argi,
                               int32_t line) {
  if (script.IsNull()) return nullptr;
  // Events and found records run their scripts inside the row that opened
  // them; a script that keeps opening itself would otherwise recurse until
  // the stack runs out.
  if (scriptNesting_ >= SCRIPT_NEST_MAX) throw sys::InvalidOperationException(u"event scripts nested too deeply");
  ++scriptNesting_;
  // The guard lowers the depth on each way out, exceptions included; otherwise one failing script
  // would use up nesting for good.
  sys::ScopeGuard unnest([this] { --scriptNesting_; });
  scriptArgStrings_ = args.IsNull() && save_ ? save_->strs[SAVES_NAME] : args;
  scriptArgInts_ = argi;
  FormPtr result;
  while (line < script.Length()) {
    const IntArray& row = script[line];
    // The line moves on before the row runs, so the position stored for a paused run is the row
    // after this one.
    ++line;
    if (!row.IsNull() && row.Length() > 0 && row[0] == EventData::SCR_DELAY) {
      // Arguments are bound first, so wait and hour may come from the script's arguments. Missing
      // values mean no wait and, with -1, no particular hour.
      const IntArray bound = bindArguments(row, scriptArgInts_);
      const int32_t wait = bound.Length() > 1 ? bound[1] : 0;
      const int32_t hour = bound.Length() > 2 ? bound[2] : -1;
      delayEvents_.push_back(std::make_shared<DelayEvent>(script, line, wait, hour, talkChara(),
                                                          scriptArgStrings_, scriptArgInts_));
      return nullptr;
    }
    result = ExecuteScript(row, popup, scriptArgStrings_, scriptArgInts_, script);
    if (result) {
      // Rows left behind an opened form are not queued in delayEvents_; they are handed to the
      // SubForm or RunwayForm, which holds them as its delayEvent_.
      if (line < script.Length()) {
        auto rest = std::make_shared<DelayEvent>(script, line, 0, -1, talkChara(),
                                                 scriptArgStrings_, scriptArgInts_);
        if (result->GetId() == FORMID_SUB) {
          if (auto* sub = dynamic_cast<SubForm*>(result.get())) sub->delayEvent_ = rest;
        } else if (result->GetId() == FORMID_RUNWAY) {
          if (auto* runway = dynamic_cast<RunwayForm*>(result.get())) runway->delayEvent_ = rest;
        }
      }
      return result;
    }
  }
  return result;
}

FormPtr AppDataEvents::ExecEvent(int32_t id, const String& args, const IntArray& argi) {
  if (eventData_.IsNull() || id < 0 || id >= eventData_.Length()) return nullptr;
  String text = args;
  if (text.IsNull() && save_) text = save_->strs[SAVES_NAME];
  // The run is counted before the record is looked at, so a missing or empty event still raises
  // its counter.
  if (!eventNum_.IsNull() && id < eventNum_.Length()) ++eventNum_[id];
  const auto& record = eventData_[id];
  if (orvel::Config::PRINT && (!record || record->execsScript_.IsNull() || record->execsScript_.Length() == 0)) {
    orvel::Log::Println(u"ID[" + orvel::JInteger::ToString(id) + u"] のイベントは存在しません");
  }
  if (!record) return nullptr;
  return ExecuteScript(record->execsScript_, true, text, argi, 0);
}

// Sets the run counter to exactly 1, whatever it was, and drops the event's paused runs.
void AppDataEvents::EndEvent(int32_t id) {
  if (eventData_.IsNull() || id < 0 || id >= eventData_.Length()) return;
  if (!eventNum_.IsNull() && id < eventNum_.Length()) eventNum_[id] = 1;
  // Walking backwards keeps the indexes still to be visited valid after an erase.
  for (size_t i = delayEvents_.size(); i-- > 0;) {
    const int32_t n = delayEvents_[i]->delayId_;
    // Event scripts are numbered 0 to 999, so the range test keeps other kinds out: item id 20005
    // does not match event 5.
    if (n != -1 && n >= -999 && n <= 999 && n % 1000 == id) delayEvents_.erase(delayEvents_.begin() + i);
  }
}

bool AppDataEvents::CheckDelayEvent(int32_t id) const {
  if (eventData_.IsNull() || id < 0 || id >= eventData_.Length()) return false;
  return std::any_of(delayEvents_.begin(), delayEvents_.end(), [id](const DelayEventPtr& e) {
    const int32_t n = e->delayId_;
    return n != -1 && n >= -999 && n <= 999 && n % 1000 == id;
  });
}

// Queues a script from its first row with no hour condition. Nothing runs here; UpdateDelayEvents
// starts it, and waits of 0 and 1 both run on its next pass.
void AppDataEvents::AddDelayScript(const IntTable& script, const String& args, const IntArray& argi, int32_t wait) {
  delayEvents_.push_back(std::make_shared<DelayEvent>(script, 0, wait, -1, talkChara(), args, argi));
}

// Searches the tables in turn, each with its own block of ten thousand ids. A result of -1 means
// the script belongs to no numbered record.
int32_t AppDataEvents::GetDelayId(const IntTable& script) const {
  if (script.IsNull()) return -1;
  int32_t n = FindDelayId(eventData_, 0, script, kEventFields);
  if (n == -1) n = FindDelayId(characters_, 10000, script, kCharaFields);
  if (n == -1) n = FindDelayId(itemData_, 20000, script, kItemFields);
  if (n == -1) n = FindDelayId(jobData_, 30000, script, kJobFields);
  if (n == -1) n = FindDelayId(mapEventData_, 40000, script, kMapEventFields);
  if (n == -1) n = FindDelayId(questData_, 50000, script, kQuestFields);
  if (n == -1) n = FindDelayId(campaignData_, 60000, script, kCampaignFields);
  return n;
}

IntTable AppDataEvents::GetDelayScript(int32_t delayId) const {
  if (delayId < 0 || delayId > 69999) return IntTable();
  // The id splits by digits: 43007 gives kind 4, field 3 and index 7, the battleScript_ of map
  // event 7.
  const int32_t kind = delayId / 10000;
  const int32_t field = delayId % 10000 / 1000;
  const int32_t index = delayId % 1000;
  switch (kind) {
    case 0:
      // Events have one script field, so the thousands digit is ignored here: 3005 resolves to
      // event 5.
      return DelayScriptOf(eventData_, 0, index, kEventFields);
    case 1:
      return DelayScriptOf(characters_, field, index, kCharaFields);
    case 2:
      return DelayScriptOf(itemData_, field, index, kItemFields);
    case 3:
      return DelayScriptOf(jobData_, field, index, kJobFields);
    case 4:
      return DelayScriptOf(mapEventData_, field, index, kMapEventFields);
    case 5:
      return DelayScriptOf(questData_, field, index, kQuestFields);
    default:
      return DelayScriptOf(campaignData_, field, index, kCampaignFields);
  }
}

void AppDataEvents::AddPopupScriptBuffer(int32_t key, const IntArray& script, int32_t popId, const String& popMsg,
                                   int32_t charaId, int32_t wait) {
  // The save stores the row's length in a byte.
  if (!script.IsNull() && script.Length() > 255) {
    throw sys::ArgumentException(u"pop-up script: a row of " + orvel::JString::ValueOf(script.Length()) +
                                 u" ints does not fit its count byte");
  }
  PopupScript entry;
  entry.script = script.IsNull() ? IntArray(0) : script;
  entry.popId = popId;
  entry.popMsg = popMsg.IsNull() ? String(u"") : popMsg;
  // The order is character, wait, key, which differs from the parameter order.
  entry.info = {charaId, wait, key};
  popupScriptBuffer_.push_back(std::move(entry));
}

void AppDataEvents::InitCheckScriptData() {
  checkScriptWait_ = 0;
  checkScriptIndex_ = IntArray(TIMING_END);
  for (auto& row : checkScriptData_) row.clear();
  const auto tables = GetDataList();
  for (int32_t timing = TIMING_FRAME; timing < TIMING_END; ++timing) {
    auto& row = checkScriptData_[static_cast<size_t>(timing)];
    for (const auto& table : tables) {
      for (int32_t i = 0; !table.records.IsNull() && i < table.records.Length(); ++i) {
        const auto& record = table.records[i];
        // A record is listed under the one timing it reports; a timing outside the loop's range
        // leaves it unlisted.
        if (record && record->GetTiming() == timing) row.push_back(record);
      }
    }
    // An index at the row's end means nothing to check. UpdateCheckScript rewinds the frame timing
    // itself; the others stay idle until their index is set back.
    checkScriptIndex_[timing] = static_cast<int32_t>(row.size());
  }
  for (int32_t& frame : fukidashiHideFrame_) frame = 10000;
}

// Finds who is speaking at row scr by replaying the talk rows before it. Where that gives nobody,
// the saved talk character is used, and null is returned if that is -1.
std::shared_ptr<Character> AppDataEvents::GetScriptChara(const IntArray& scr, const IntTable& script) const {
  const int32_t talkChara = this->talkChara();
  const int32_t n = GetDelayId(script);
  if (n != -1) {
    const int32_t kind = n / 10000 * 10000;
    std::shared_ptr<Character> c;
    bool found = false;
    // Speaker -1 stands for the saved talk character. Each call overwrites the last result, so the
    // latest speaker before scr wins.
    auto speaker = [&](int32_t index) {
      if (index == -1) {
        if (talkChara != -1) {
          c = characters_[talkChara];
          found = true;
        }
      } else {
        c = characters_[index];
        found = true;
      }
    };
    if (kind == 0 || kind == 50000 || kind == 60000) {
      for (int32_t i = 0; i < script.Length(); ++i) {
        const IntArray& row = script[i];
        // Rows are compared by content, so the scan stops at the first row equal to scr even if
        // the same row comes again later.
        if (SequenceEqual(row, scr)) break;
        if (row.IsNull() || row.Length() < 2) continue;
        if (row[0] == EventData::SCR_TALK) {
          // The text is tab-separated and its first field is the speaker's index, so a text
          // starting with 12 and a tab is spoken by character 12.
          const StringArray fields = orvel::StringUtil::Split(talks_[row[1]], u"\t");
          speaker(orvel::JInteger::ParseInt(fields[0]));
        } else if (row[0] == EventData::SCR_DIRECT_TALK && kind != 0) {
          speaker(row[1]);
        }
      }
    } else if (kind == 10000) {
      // A character's own script is spoken by that character, whose index is the last three digits
      // of the id.
      c = characters_[n % 1000];
      found = true;
    }
    if (found && c) return c;
  }
  if (talkChara == -1) return nullptr;
  return characters_[talkChara];
}

void AppDataEvents::SetTouchGuide(int32_t id) {
  if (id < 0 || id >= TGUIDE_END) return;
  touchGuide_[id][0] = 1;
  ++touchGuide_[id][1];
}

void AppDataEvents::UpdateDelayEvents() {
  if (save_) UpdateDelayEvents(GetHour());
}

void AppDataEvents::UpdateDelayEvents(int32_t hour) {
  if (!save_) return;
  // Runs resumed here may queue further delays: walk a snapshot so they
  // wait for the next frame.
  const std::vector<DelayEventPtr> queued = delayEvents_;
  for (const DelayEventPtr& event : queued) {
    if (event->hour_ != -1) {
      if (hour != event->hour_) continue;
      // Once the hour has matched it is cleared, so the remaining wait counts down even after the
      // hour has passed.
      event->hour_ = -1;
    }
    const int32_t before = event->wait_;
    --event->wait_;
    // The test uses the value before the decrement: a wait of 3 runs on the third pass, while 0
    // and 1 run on the first.
    if (before > 1) continue;
    // The entry leaves the queue before its script runs, so the script sees a queue without
    // itself; the snapshot keeps the entry alive meanwhile.
    delayEvents_.erase(std::remove(delayEvents_.begin(), delayEvents_.end(), event), delayEvents_.end());
    // The talk character saved at the pause is put back first, because speaker -1 in the remaining
    // rows refers to it.
    save_->ints[SAVEI_TALK_CHARA] = event->chara_;
    ExecuteScript(event->script_, true, event->args_, event->argi_, event->line_);
  }
}

// Handles at most one record per call and returns true when one took effect. The frame timing
// starts over on each call, while the other timings continue from their index.
bool AppDataEvents::UpdateCheckScript() {
  checkScriptIndex_[TIMING_FRAME] = 0;
  if (checkScriptWait_ > 0) {
    --checkScriptWait_;
    return false;
  }
  for (int32_t timing = TIMING_FRAME; timing < TIMING_END; ++timing) {
    const auto& row = checkScriptData_[static_cast<size_t>(timing)];
    while (checkScriptIndex_[timing] < static_cast<int32_t>(row.size())) {
      const auto& record = row[static_cast<size_t>(checkScriptIndex_[timing])];
      // Counted before the checks, since they may themselves add pop-ups.
      const size_t popupsBefore = popupMessages_.size();
      if (record->CheckNotFind() && record->CheckTerm()) {
        auto* manager = orvel::FormManagerBase::GetInstance();
        const FormPtr top = manager != nullptr ? manager->GetTopForm() : nullptr;
        if (popupMessages_.size() > popupsBefore || (frmGame_ && top != frmGame_)) {
          // When a pop-up was added or another form covers the game form, the next 40 to 79 calls
          // are skipped.
          checkScriptWait_ = 40 + Util::Random(40);
        }
        // The index is not advanced, so the same record is checked again next time and is passed
        // once its checks fail.
        return true;
      }
      ++checkScriptIndex_[timing];
    }
  }
  return false;
}

int32_t AppDataEvents::talkChara() const { return save_ ? save_->ints[SAVEI_TALK_CHARA] : -1; }

// Needs a loaded save, unlike talkChara, which answers -1 without one.
int32_t AppDataEvents::GetTime() const { return GetTime(save_->ints[SAVEI_WEEK], save_->ints[SAVEI_TIME]); }

}  // namespace game
