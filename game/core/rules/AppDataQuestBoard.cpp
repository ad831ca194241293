// The quest board: posting quests of records at a date, the board's run in
// each base update (expiry, re-posting, waiting records, the random-quest
// times, finished investments), and completing and failing quests.

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/sys/Exception.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/math/Graph.h"
#include "game/core/AppData.h"
#include "game/core/MyFormBase.h"
#include "game/core/PlayerCalendar.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/data/QuestData.h"
#include "game/menus/SubForm.h"
#include "game/model/Quest.h"
#include "game/model/TrialEvent.h"

namespace game {

namespace {

// Quests that would leave the board within this many ms are not posted.
constexpr int64_t kPostMargin = 15001;
// The key of the posting notice, queued once however many quests arrive.
constexpr int32_t kNewQuestNoticeKey = 98810;
// A re-posted fixed quest stays this much longer than its window.
constexpr int64_t kRepostExtra = 180000;
// Random-quest times are looked back at most this far (64 hours).
constexpr int64_t kRandomLookBack = 230400000;
// The board runs its random-quest times after a gap of at least a minute.
constexpr int64_t kRandomGap = 60000;
// A client of this number and above names a group of characters.
constexpr int32_t kClientGroup = 1000;
// The client when no character of the group qualifies.
constexpr int32_t kGroupFallbackClient = 5;
// The trial that counts cleared quests.
constexpr int32_t kQuestTrial = 5;

// CompleteQuest raises 113, then 121 when a sortie or rescue has no success script, then 119.
// FailedQuest raises 114, and 122 for a sortie without a failure script.
constexpr int32_t EVENT_QUEST_CLEAR = 113;
constexpr int32_t EVENT_QUEST_FAILED = 114;
constexpr int32_t EVENT_QUEST_PRIZE = 119;
constexpr int32_t EVENT_QUEST_SUCCESS = 121;
constexpr int32_t EVENT_QUEST_LOSS = 122;

// A rescue does not count as a sortie, so a failed rescue without a failure script raises no loss
// event.
bool IsSortie(int32_t type) {
  return type == QuestData::QUESTTYPE_ADVENTURE || type == QuestData::QUESTTYPE_ESCORT;
}

bool HasRows(const IntTable& script) { return !script.IsNull() && script.Length() > 0; }

}  // namespace

// Builds the quest only: giving it a number, changing the record's state and adding it to
// questList_ are left to MakeQuest, which may still refuse it.
std::shared_ptr<Quest> AppDataEvents::makeQuest(const std::shared_ptr<QuestData>& data, int64_t date, const Quest* src) {
  auto quest = std::make_shared<Quest>();
  quest->Init(data);
  quest->postTimeBegin_ = date;
  if (data->IsRandomQuest()) {
    quest->postTimeLength_ = Quest::DEFAULT_POST_LENGTH;
  } else {
    // A length of -1 means no time limit. MakeQuest skips its margin test for it, and repostQuest
    // treats the same empty postHour_ as having no window.
    quest->postTimeLength_ = data->postHour_.Length() == 0 ? -1 : GetRandomTime(data->postHour_);
  }
  // A generated template supplies the enemies, level, prize and target, while everything else
  // stays as the record and the lines above set it. A null questData_ becomes an empty array.
  if (src != nullptr) {
    quest->boss_ = src->boss_;
    quest->bossLeader_ = src->bossLeader_;
    quest->level_ = src->level_;
    quest->prizeItems_ = src->prizeItems_;
    quest->questData_ = src->questData_.IsNull() ? IntArray(0) : src->questData_.Clone();
  }
  if (quest->client_ >= kClientGroup) {
    // Client 1003 gives bit 3, and so does 1035, because the remainder wraps at 32 to stay within
    // the width of groupBits_.
    const int32_t bit = (quest->client_ % kClientGroup) % 32;
    IntArray weights(characters_.Length());
    for (int32_t i = 0; i < characters_.Length(); ++i) {
      const auto& chara = characters_[i];
      if (!chara || (static_cast<uint32_t>(chara->groupBits_) >> bit & 1u) == 0) continue;
      bool busy = false;
      for (const auto& other : questList_) busy = busy || other->client_ == i;
      // A character who already is the client of a listed quest keeps a weight of 1 against 100,
      // so the group can still supply a client when all its members are busy.
      weights[i] = busy ? 1 : 100;
    }
    const int32_t chosen = RandomChoice(weights);
    quest->client_ = chosen < 0 ? kGroupFallbackClient : chosen;
  }
  return quest;
}

// Returns null when the record is withdrawn or too little posting time is left, so callers must
// test the result. Bad arguments and a missing save throw instead.
std::shared_ptr<Quest> AppDataEvents::MakeQuest(const QuestData* data, int64_t date, bool popup, const Quest* src) {
  if (data == nullptr) throw sys::ArgumentNullException(u"data");
  if (!save_) throw sys::InvalidOperationException(u"quests are posted in a running game");
  const int32_t index = data->id_;
  // The pointer must be the very object in the table, not a copy with the same id, because the
  // state change below has to land on the shared record.
  const bool held = index >= 0 && index < questData_.Length() && questData_[index].get() == data;
  if (!held) {
    throw sys::ArgumentException(u"quest record " + orvel::JInteger::ToString(index) + u" is not in the quest table");
  }
  const std::shared_ptr<QuestData> record = questData_[index];
  if (record->Check(QuestData::FLAG_ABOLITION)) return nullptr;

  auto quest = makeQuest(record, date, src);
  const int64_t now = GetTimeMillis();
  // With a length of 60000 posted at 0, a call at 44999 leaves 15001 and posts, while one at 45000
  // leaves 15000 and is refused.
  if (quest->postTimeLength_ != -1 && quest->postTimeLength_ + quest->postTimeBegin_ - now < kPostMargin) {
    return nullptr;
  }
  // The number is taken after the refusals above, so a refused posting uses none up.
  quest->id_ = save_->ints[SAVEI_QUEST_ID]++;
  if (HasRows(record->findsScript_)) {
    // The script speaks for the client, so the talk character is set first. The quest is not in
    // questList_ yet, so GetQuest does not find it while the script runs.
    save_->ints[SAVEI_TALK_CHARA] = quest->client_;
    try {
      ExecuteScript(record->findsScript_, popup, quest->GetScriptArgument(), IntArray(), 0);
    } catch (const std::exception&) {
      // A finds script that fails does not keep the quest off the board.
    }
  }
  // A fixed record leaves the found state here, or UpdateQuest would post it again on its next
  // run. A random record keeps its state because several quests may be posted through it.
  if (!record->IsRandomQuest()) record->ChangeState(QuestData::STATE_POST);
  questList_.push_back(quest);
  if (!App().CheckPopupMessageAndScript(kNewQuestNoticeKey)) {
    AddPopupScriptBuffer(kNewQuestNoticeKey, IntArray(0), 0, MyFormBase::LT(u"新しい依頼が届きました"), -1, 0);
  }
  return quest;
}

// Invested quests count as accepted; quests merely posted do not.
int32_t AppDataEvents::GetAcceptQuestNum() const {
  int32_t n = 0;
  for (const auto& quest : questList_) {
    n += quest->state_ == Quest::STATE_ACCEPT || quest->state_ == Quest::STATE_INVEST ? 1 : 0;
  }
  return n;
}

// Does nothing unless today's trial has this id, and stops counting at its terms_.
void AppDataEvents::TrialCountUp(int32_t id) {
  const auto today = GetTodayTrial();
  if (today && today->id_ == id) today->count_ = std::min(today->count_ + 1, today->terms_);
}

// Catches up on the windows missed since the last run. With a pause of 10 hours from 0 and a
// window of 5, a call at hour 12 posts the quest dated hour 10. A call at hour 20 has missed it,
// so a new pause starts at hour 15.
void AppDataEvents::repostQuest(QuestData& record, bool keepRandom) {
  const int64_t now = GetTimeMillis();
  while (record.state_ == QuestData::STATE_REPOST) {
    const int64_t begin = record.rePostBeginTime_;
    const int64_t pause = record.rePostTimeLength_;
    if (now - begin < pause) return;
    // The record becomes found before the posting is tried, so if MakeQuest refuses it, it is not
    // left waiting on a pause that has already ended.
    record.ChangeState(QuestData::STATE_FINDED);
    // The waiting pass of UpdateQuest sets keepRandom, which leaves such records found for the
    // random-quest times to draw from. The expiry pass does not set it.
    if (keepRandom && record.postRandom_) return;
    const int64_t postAt = begin + pause;
    if (record.postHour_.Length() == 0) {
      // A record posted without limit has no window to miss.
      MakeQuest(&record, postAt, true);
      return;
    }
    const int64_t window = GetRandomTime(record.postHour_);
    if (now - postAt < window) {
      const auto quest = MakeQuest(&record, postAt, true);
      // makeQuest drew a length of its own; the window tested above replaces it, so the quest's
      // stay matches the decision to post it.
      if (quest) quest->postTimeLength_ = window + kRepostExtra;
      return;
    }
    // Pause and window of no length would never move on: the record waits
    // as found instead.
    if (pause + window <= 0) return;
    record.rePostBeginTime_ = postAt + window;
    record.rePostTimeLength_ = GetRandomTime(record.postRe_);
    record.ChangeState(QuestData::STATE_REPOST);
  }
}

// Returns true only when an investment was completed, and completes at most one in a call; further
// finished ones wait for later calls.
bool AppDataEvents::UpdateQuest(bool invest) {
  if (!save_ || !Check(FLAG_QUEST)) return false;
  const int64_t now = GetTimeMillis();

  // Expired and withdrawn quests, from the last to the first.
  int32_t fixedNum = 0;
  int32_t randomNum = 0;
  // Going backwards keeps the unvisited indices valid after an erase. A quest re-posted inside the
  // loop is appended behind the current position, so it is neither visited nor counted in this
  // run.
  for (size_t i = questList_.size(); i-- > 0;) {
    // This copy keeps the quest alive after it is erased from the list; record below is a
    // reference into it.
    const std::shared_ptr<Quest> quest = questList_[i];
    const std::shared_ptr<QuestData>& record = quest->data_;
    // Only a posted quest with no time left expires. Any other quest stays and is counted, unless
    // its record was withdrawn, which removes it even when accepted.
    if (quest->state_ != Quest::STATE_POST || quest->GetPostedRemainingTime() != 0) {
      if (record && record->Check(QuestData::FLAG_ABOLITION)) {
        questList_.erase(questList_.begin() + static_cast<std::ptrdiff_t>(i));
      } else if (record && record->IsRandomQuest()) {
        ++randomNum;
      } else {
        ++fixedNum;
      }
      continue;
    }
    questList_.erase(questList_.begin() + static_cast<std::ptrdiff_t>(i));
    if (!record || record->IsRandomQuest()) continue;
    // Without a re-posting time the record is found again at once, and the waiting pass below can
    // post it in this same run unless it is marked postRandom_.
    if (record->postRe_.Length() == 0) {
      record->ChangeState(QuestData::STATE_FINDED);
      continue;
    }
    // The pause runs from the end of the posting window, not from now, so time that passed between
    // runs counts towards it.
    record->rePostBeginTime_ = quest->postTimeBegin_ + quest->postTimeLength_;
    record->rePostTimeLength_ = GetRandomTime(record->postRe_);
    record->ChangeState(QuestData::STATE_REPOST);
    repostQuest(*record, false);
  }

  // Records waiting to be posted.
  for (int32_t i = 0; i < questData_.Length(); ++i) {
    const std::shared_ptr<QuestData> record = questData_[i];
    if (!record || record->IsRandomQuest()) continue;
    if (record->state_ == QuestData::STATE_FINDED && !record->postRandom_) {
      MakeQuest(record.get(), true);
    } else if (record->state_ == QuestData::STATE_REPOST) {
      repostQuest(*record, true);
    }
  }

  // The random-quest times passed since the last run.
  if (Check(FLAG_QUEST_RANDOM)) {
    const int64_t from = std::max(save_->lngs[SAVEL_RANDOM_QUEST_LASTUPDATE], now - kRandomLookBack);
    if (now >= from + kRandomGap) {
      const int64_t offset = detail::PlayerZoneOffset(App());
      bool first = true;
      int32_t n = randomNum;
      for (int64_t day = detail::LocalDayStart(from, offset); day <= now; day += detail::DAY_MS) {
        for (int32_t i = 0; i < RANDOM_QUEST_HOURS.Length(); ++i) {
          const int64_t t = day + RANDOM_QUEST_HOURS[i] * detail::HOUR_MS;
          // The span includes from and excludes now, so two runs meeting at the same moment do not
          // both take a time that falls on it. The first day starts at local midnight and may hold
          // times before from.
          if (t < from || t >= now) continue;
          // Only the first passed time of a run posts a waiting postRandom_ record, however many
          // times have gone by.
          if (first) {
            first = false;
            std::vector<std::shared_ptr<QuestData>> waiting;
            for (int32_t k = 0; k < questData_.Length(); ++k) {
              const auto& record = questData_[k];
              if (record && !record->IsRandomQuest() && record->state_ == QuestData::STATE_FINDED &&
                  record->postRandom_) {
                waiting.push_back(record);
              }
            }
            if (!waiting.empty()) {
              MakeQuest(waiting[static_cast<size_t>(Util::Random(static_cast<int32_t>(waiting.size())))].get(),
                        true);
            }
          }
          // n starts as the random quests left on the board and grows with each draw that succeeds
          // below. At 0 the chance is 100, so the draw succeeds.
          const int32_t chance = n == 0 ? 100 : orvel::Graph::Easing(100, 50, 3, fixedNum + n - 3, 0);
          if (Util::Random(100) < chance) {
            // The quest is dated up to 59 minutes after the set time, but not later than now.
            AddRandomQuest(std::min(now, t + int64_t{Util::Random(60)} * 60000));
            ++n;
          }
          // A second quest normally has half the chance: 60 gives 30. With n above 3 it gets the
          // full 60 and n restarts at 0, which also makes the next time's first draw certain.
          int32_t second = chance / 2;
          if (n > 3) {
            n = 0;
            second = chance;
          }
          if (Util::Random(100) < second) {
            AddRandomQuest(std::min(now, t + int64_t{Util::Random(60)} * 60000));
            ++n;
          }
        }
      }
    }
    save_->lngs[SAVEL_RANDOM_QUEST_LASTUPDATE] = now;
  }

  // The first finished investment, from the last quest to the first.
  if (invest) {
    for (size_t i = questList_.size(); i-- > 0;) {
      // CompleteQuest erases the quest from questList_, so it is given this separate pointer, and
      // the loop is left right after the call.
      const std::shared_ptr<Quest> quest = questList_[i];
      if (quest->state_ == Quest::STATE_INVEST && now - quest->investStartTime_ >= quest->GetInvestTimeLength()) {
        CompleteQuest(quest, false);
        return true;
      }
    }
  }
  return false;
}

void AppDataEvents::CompleteQuest(const std::shared_ptr<Quest>& quest, bool /*wait*/) {
  if (!quest) throw sys::ArgumentNullException(u"quest");
  if (!save_) throw sys::InvalidOperationException(u"quests are completed in a running game");
  save_->ints[SAVEI_TALK_CHARA] = quest->client_;
  const std::shared_ptr<QuestData> record = quest->data_;
  try {
    const String arg = quest->GetScriptArgument();
    const String name = quest->GetName();
    const IntArray id{quest->id_};
    // This count rises before the scripts and events run, so they already see the quest included;
    // SAVEI_CLEAR_QUEST rises only after them.
    ++save_->ints[SAVEI_QUEST_CLEAR_COUNT];
    if (quest->questType_ == QuestData::QUESTTYPE_RESCUE) ++save_->ints[SAVEI_RESCUE_COUNT];
    const IntTable success = record ? record->successScript_ : IntTable(0);
    const bool completeEvent = record && record->Check(QuestData::FLAG_COMPLETE_EVENT);
    switch (quest->questType_) {
      case QuestData::QUESTTYPE_ADVENTURE:
      case QuestData::QUESTTYPE_ESCORT:
      case QuestData::QUESTTYPE_RESCUE:
        ExecEvent(EVENT_QUEST_CLEAR, name);
        if (HasRows(success)) {
          ExecuteScript(success, true, arg, IntArray(), 0);
        } else {
          ExecEvent(EVENT_QUEST_SUCCESS, name);
        }
        // The prize event receives the quest's number while the quest is still in questList_, so
        // GetQuest can find it. The removal must stay after the events.
        ExecEvent(EVENT_QUEST_PRIZE, arg, id);
        if (quest->questType_ == QuestData::QUESTTYPE_RESCUE) {
          const int32_t chara = quest->GetChara();
          if (chara >= 0 && chara < characters_.Length() && characters_[chara]) {
            characters_[chara]->mercenaryLock_ = false;
          }
        }
        break;
      // For collecting and investing, the clear event depends on FLAG_COMPLETE_EVENT and follows
      // the script. The two types also swap which of name and script argument goes to the script
      // and which to the prize event.
      case QuestData::QUESTTYPE_COLLECT:
        if (HasRows(success)) ExecuteScript(success, true, arg, IntArray(), 0);
        if (completeEvent) ExecEvent(EVENT_QUEST_CLEAR, name);
        ExecEvent(EVENT_QUEST_PRIZE, name, id);
        break;
      case QuestData::QUESTTYPE_INVEST:
        if (HasRows(success)) ExecuteScript(success, true, name, IntArray(), 0);
        if (completeEvent) ExecEvent(EVENT_QUEST_CLEAR, name);
        ExecEvent(EVENT_QUEST_PRIZE, arg, id);
        break;
      default:
        break;
    }
  } catch (const std::exception&) {
    // The quest is completed whatever its events do.
  }
  TrialCountUp(kQuestTrial);
  quest->ChangeState(Quest::STATE_COMPLETED);
  // The argument must not refer to an element of questList_ itself, because std::remove moves
  // elements while it still compares against it.
  questList_.erase(std::remove(questList_.begin(), questList_.end(), quest), questList_.end());
  const int32_t cleared = ++save_->ints[SAVEI_CLEAR_QUEST];
  // The count already includes this quest, so the second cleared quest switches the random quests
  // on.
  if (!Check(FLAG_QUEST_RANDOM) && cleared >= 2) On(FLAG_QUEST_RANDOM);
}

// Unlike completion, failure keeps the quest in questList_ and changes no clear counts; it only
// returns to the posted state.
void AppDataEvents::FailedQuest(const std::shared_ptr<Quest>& quest, bool wait) {
  if (!quest) throw sys::ArgumentNullException(u"quest");
  if (!save_) throw sys::InvalidOperationException(u"quests fail in a running game");
  save_->ints[SAVEI_TALK_CHARA] = quest->client_;
  try {
    if (wait) App().Push(SubForm::MakeWait(5, 1));
    const String name = quest->GetName();
    ExecEvent(EVENT_QUEST_FAILED, name);
    const IntTable failure = quest->data_ ? quest->data_->failureScript_ : IntTable(0);
    if (HasRows(failure)) {
      ExecuteScript(failure, true, quest->GetScriptArgument(), IntArray(), 0);
    } else if (IsSortie(quest->questType_)) {
      ExecEvent(EVENT_QUEST_LOSS, name);
    }
  } catch (const std::exception&) {
    // The quest goes back on the board whatever its events do.
  }
  quest->ChangeState(Quest::STATE_POST);
}

}  // namespace game
