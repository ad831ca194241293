// The screens of the quest list, quest information and quest prize.

#include "game/menus/SubFormQuest.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JString.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/data/AreaData.h"
#include "game/data/ItemData.h"
#include "game/data/QuestData.h"
#include "game/data/StageData.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "game/model/Quest.h"

namespace game {

namespace {

using orvel::Canvas;

// The board's pages.
constexpr int32_t kQuestPageTaken = 0;
constexpr int32_t kQuestPagePosted = 1;
constexpr int32_t kQuestPageDone = 2;
constexpr int32_t kQuestPages = 3;
// The rows the completed page shows at once (the others SHOW_QUEST_H).
constexpr int32_t kQuestDoneRows = 8;
// The page-1 sort key's weights.
constexpr int64_t kQuestSortType = 100000;
constexpr int64_t kQuestSortLevel = 100;
constexpr int64_t kQuestSortNew = 10000000;
constexpr int64_t kQuestSortImportant = 1000000;
// The prize screen waits for its animation's first 17 frames; the
// confirm sprite is bank 42 of the common resources.
constexpr int32_t kQuestPrizeFrame = 17;
constexpr int32_t kQuestPrizeConfirmBank = 42;
constexpr int32_t kQuestPrizeSlots = 7;
// The base's music, which the board plays.
constexpr int32_t kQuestBaseBgm = 2;
// The investment's pause before its script.
constexpr int32_t kQuestInvestWait = 5;

// A null or empty script counts as absent; callers then run a stock event instead, or just skip
// the script.
bool QuestHasRows(const IntTable& script) { return !script.IsNull() && script.Length() > 0; }

bool QuestIsSortie(int32_t questType) {
  return questType == QuestData::QUESTTYPE_ADVENTURE || questType == QuestData::QUESTTYPE_ESCORT;
}

// Lower keys sort first. A sortie with type order 2, level 7 and position 4 gives 200000 + 700 + 4
// = 200704; when important it drops to -799296, when new to -9799296, so new quests come before
// important ones. The position breaks ties, and stays below the weight of one level while it is
// under 100.
int64_t QuestSortKey(const Quest& quest, int64_t position) {
  int64_t key = position;
  const int32_t type = quest.questType_;
  // A type outside the order table adds nothing to the key.
  if (type >= 0 && type < QuestData::QUESTTYPESORT.Length()) key += QuestData::QUESTTYPESORT[type] * kQuestSortType;
  if (QuestIsSortie(type)) key += int64_t{quest.level_} * kQuestSortLevel;
  if (quest.new_) key -= kQuestSortNew;
  if (quest.data_ && quest.data_->Check(QuestData::FLAG_IMPORTANT)) key -= kQuestSortImportant;
  return key;
}

}  // namespace

void SubForm::MakeQuestList() {
  AppData& app = AppData::GetInstance();
  // Drops the old entries of the three pages, so the list can be rebuilt at any time without
  // duplicates.
  aryList_.assign(kQuestPages, DataList());
  std::vector<std::pair<int64_t, std::shared_ptr<Quest>>> posted;
  for (size_t p = 0; p < app.questList_.size(); ++p) {
    const auto& quest = app.questList_[p];
    if (!quest) continue;
    // Whatever is not posted counts as taken on, and keeps the order of questList_.
    if (quest->state_ != Quest::STATE_POST) {
      aryList_[kQuestPageTaken].push_back(Quests::entryOf(quest));
    } else {
      posted.emplace_back(QuestSortKey(*quest, static_cast<int64_t>(p)), quest);
    }
  }
  // Compares the keys alone; comparing whole pairs would fall back on pointer values for equal
  // keys and give an arbitrary order.
  std::stable_sort(posted.begin(), posted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [key, quest] : posted) aryList_[kQuestPagePosted].push_back(Quests::entryOf(quest));
  std::vector<std::shared_ptr<QuestData>> done;
  // The completed page is built from the quest records rather than from questList_, and shows the
  // oldest completion first.
  for (const auto& record : app.questData_) {
    if (record && record->state_ == QuestData::STATE_COMPLETED) done.push_back(record);
  }
  std::stable_sort(done.begin(), done.end(),
                   [](const auto& a, const auto& b) { return a->completeDate_ < b->completeDate_; });
  for (const auto& record : done) aryList_[kQuestPageDone].push_back(Quests::entryOf(record));
  // One empty entry stands for the cleared random quests, however many there are.
  if (app.save_ && app.save_->ints[AppData::SAVEI_CLEAR_RANDOM_QUEST] > 0) {
    aryList_[kQuestPageDone].push_back(std::make_shared<DataPack>());
  }
}

std::shared_ptr<Quest> SubForm::Quests::questOf(const std::shared_ptr<DataPack>& entry) {
  return entry ? std::dynamic_pointer_cast<Quest>(entry->data_) : nullptr;
}

std::shared_ptr<DataPack> SubForm::Quests::entryOf(const std::shared_ptr<sys::Object>& held) {
  auto entry = std::make_shared<DataPack>();
  entry->data_ = held;
  return entry;
}

void SubForm::Quests::init() {
  switch (s.type_) {
    case TYPE_QUEST_LIST: initList(); break;
    case TYPE_QUEST_PRIZE: initPrize(); break;
    // The information screen needs no set-up here, because updateList fills its fields before
    // pushing it.
    default: break;
  }
}

bool SubForm::Quests::update() {
  switch (s.type_) {
    case TYPE_QUEST_LIST: return updateList();
    case TYPE_QUEST_INFO: return updateInfo();
    case TYPE_QUEST_PRIZE: return updatePrize();
    default: return true;
  }
}

// --- the board ---

void SubForm::Quests::initList() {
  AppData& app = AppData::GetInstance();
  s.MakeQuestList();
  // At most one of the two introductions runs per opening: the first visit gets the greeting, and
  // the explanation of accepted quests waits for a later visit with at least one accepted.
  if (!app.CheckAlreadyEvent(AppData2::EVENT_QURST_ENTER_FIRST)) {
    app.ExecEvent(AppData2::EVENT_QURST_ENTER_FIRST);
  } else if (!app.CheckAlreadyEvent(AppData2::EVENT_ACCEPT_QUEST_EXPLAIN)) {
    int32_t accepted = 0;
    for (const auto& quest : app.questList_) accepted += quest && quest->state_ == Quest::STATE_ACCEPT ? 1 : 0;
    if (accepted > 0) app.ExecEvent(AppData2::EVENT_ACCEPT_QUEST_EXPLAIN, orvel::JString::ValueOf(accepted));
  }
  // The board opens on the posted quests, unless a quest taken on is ready to be completed; then
  // it opens on the page holding that one.
  s.page_ = kQuestPagePosted;
  for (const auto& entry : s.aryList_[kQuestPageTaken]) {
    const auto quest = questOf(entry);
    if (quest && quest->CheckClear()) {
      s.page_ = kQuestPageTaken;
      break;
    }
  }
  // Made equal so that the first update does not see a page change and reset the cursor.
  s.oldPage_ = s.page_;
}

int32_t SubForm::Quests::shownRows() const { return s.page_ == kQuestPageDone ? kQuestDoneRows : SHOW_QUEST_H; }

int32_t SubForm::Quests::pageLength(int32_t page) const {
  return page >= 0 && static_cast<size_t>(page) < s.aryList_.size()
             ? static_cast<int32_t>(s.aryList_[static_cast<size_t>(page)].size())
             : 0;
}

// A value means the board itself was popped; nullopt lets updateList continue, whether or not a
// child was read.
std::optional<bool> SubForm::Quests::readInfo() {
  if (!s.dialog_ || !s.dialog_->IsClosed()) return std::nullopt;
  const std::shared_ptr<SubForm> info = std::move(s.dialog_);
  s.dialog_.reset();
  if (info->type_ != TYPE_QUEST_INFO) return std::nullopt;
  // Results other than -1 close the board too and are handed on, so an investment, which closes
  // the information with 1, leaves both screens.
  if (info->result_ != -1) return s.Pop(info->result_);
  if (info->aryList_.size() == kQuestPages) s.aryList_ = info->aryList_;
  // The two screens use page_ differently: on the information it is the position within the shown
  // list, while arg1_ names the board's page.
  if (info->arg1_ == s.page_) s.select_ = info->page_;
  const int32_t count = pageLength(s.page_);
  // The page may have lost its last quest: with the cursor on 3 and three rows left it moves to 2.
  // The inner max gives an empty page the range 0 to 0, since clamp needs an upper bound no lower
  // than the lower one.
  s.select_ = std::clamp(s.select_, 0, std::max(count - 1, 0));
  // The information opens only from the first two pages, which show SHOW_QUEST_H rows.
  s.ScrollUpdate(count, SHOW_QUEST_H);
  return std::nullopt;
}

bool SubForm::Quests::updateList() {
  AppData& app = AppData::GetInstance();
  // Comes first, so that the page length and cursor used below belong to the pages the information
  // handed back.
  if (const auto closed = readInfo()) return *closed;
  app.PlayBgm(kQuestBaseBgm);
  Canvas& canvas = *s.canvas_;
  if (canvas.CheckKeyRepeat(Canvas::KEY_LEFT)) s.page_ = (s.page_ + kQuestPages - 1) % kQuestPages;
  if (canvas.CheckKeyRepeat(Canvas::KEY_RIGHT)) s.page_ = (s.page_ + 1) % kQuestPages;
  // A new page starts from its top row; the reset precedes ScrollControl, which would otherwise
  // work with the cursor of the page before.
  if (s.page_ != s.oldPage_) {
    s.select_ = 0;
    s.scrollValue_ = 0;
    s.oldPage_ = s.page_;
  }
  const int32_t count = pageLength(s.page_);
  s.ScrollControl(count, shownRows());
  // Entries of the completed page hold records or nothing, not quests, so select does nothing
  // there.
  if (canvas.CheckKeyPulse(Canvas::KEY_SELECT) && s.page_ != kQuestPageDone && count > 0) {
    auto info = std::make_shared<SubForm>(TYPE_QUEST_INFO);
    // arg1_ remembers the board page and page_ the row; readInfo relies on both to put the cursor
    // back.
    info->arg1_ = s.page_;
    info->ary1_ = s.aryList_[static_cast<size_t>(s.page_)];
    info->aryList_ = s.aryList_;
    info->page_ = s.select_;
    s.dialog_ = info;
    return s.FormBase::Push(info);
  }
  if (app.IsPushSoftLabel(AppData::SOFT_MODORU)) return s.Pop(-1);
  // Switches between the modes 0 and 1.
  if (app.IsPushSoftLabel(AppData::SOFT_KIRIKAE)) s.mode_ = 1 - s.mode_;
  return true;
}

// --- the information ---

std::shared_ptr<Quest> SubForm::Quests::shownQuest() const {
  // Also covers the empty list, where no position is valid.
  if (s.page_ < 0 || static_cast<size_t>(s.page_) >= s.ary1_.size()) return nullptr;
  return questOf(s.ary1_[static_cast<size_t>(s.page_)]);
}

void SubForm::Quests::dropFromShownPage(const std::shared_ptr<Quest>& quest) {
  // Matched by the quest held, since entryOf makes a new pack each time and comparing packs would
  // miss. The quest must not be null: entries without a quest also read as null and would be
  // dropped with it.
  const auto holds = [&quest](const std::shared_ptr<DataPack>& entry) { return questOf(entry) == quest; };
  s.ary1_.erase(std::remove_if(s.ary1_.begin(), s.ary1_.end(), holds), s.ary1_.end());
  if (s.arg1_ >= 0 && static_cast<size_t>(s.arg1_) < s.aryList_.size()) {
    DataList& page = s.aryList_[static_cast<size_t>(s.arg1_)];
    page.erase(std::remove_if(page.begin(), page.end(), holds), page.end());
  }
}

void SubForm::Quests::addToPage(int32_t page, const std::shared_ptr<DataPack>& entry) {
  // Guarantees that the three page indexes exist before one is used; page itself must be 0 to 2.
  if (s.aryList_.size() < kQuestPages) s.aryList_.resize(kQuestPages);
  // The entry goes to the end of the page whatever its sort key, and keeps that place until
  // MakeQuestList next rebuilds the pages.
  s.aryList_[static_cast<size_t>(page)].push_back(entry);
  if (page == s.arg1_) s.ary1_.push_back(entry);
}

// The board takes page_ as its cursor, so it has to be valid after a drop: removing the last of
// three quests leaves page_ at 2 with two rows, and it becomes 1. An empty list gives 0.
bool SubForm::Quests::closeInfo(int32_t result) {
  const int32_t count = static_cast<int32_t>(s.ary1_.size());
  if (s.page_ >= count) s.page_ = std::max(count - 1, 0);
  return s.Pop(result);
}

std::optional<bool> SubForm::Quests::readInfoChild() {
  if (!s.dialog_ || !s.dialog_->IsClosed()) return std::nullopt;
  const std::shared_ptr<SubForm> child = std::move(s.dialog_);
  s.dialog_.reset();
  if (child->type_ == TYPE_ADVENTURE_PLAN) {
    // A plan closed with a result other than -1 closes the information with that result, and
    // readInfo then closes the board the same way.
    if (child->result_ != -1) return closeInfo(child->result_);
    return std::nullopt;
  }
  // The dialog does not carry the quest, so it is looked up again; this happens before the keys
  // are read in this update, with page_ still on the quest the question was about.
  const auto quest = shownQuest();
  // Answer 0 is the yes. The state check limits this to accepted quests, for which selectShown
  // asks just the cancellation question.
  if (child->type_ != TYPE_DIALOG || child->result_ != 0 || !quest || quest->state_ != Quest::STATE_ACCEPT) {
    return std::nullopt;
  }
  // The cancellation: the client tells of it and the quest is posted again.
  AppData& app = AppData::GetInstance();
  if (app.save_) app.save_->ints[AppData::SAVEI_TALK_CHARA] = quest->client_;
  const IntTable failure = quest->data_ ? quest->data_->failureScript_ : IntTable(0);
  const String arg = quest->GetScriptArgument();
  // A quest's own failure script replaces the stock cancellation event.
  if (QuestHasRows(failure)) {
    app.ExecuteScript(failure, true, arg, IntArray(), 0);
  } else {
    app.ExecEvent(AppData2::EVENT_QUEST_CANCEL, arg);
  }
  quest->ChangeState(Quest::STATE_POST);
  dropFromShownPage(quest);
  addToPage(kQuestPagePosted, entryOf(quest));
  // With -1 the board stays open and takes over the changed pages.
  return closeInfo(-1);
}

bool SubForm::Quests::updateInfo() {
  if (const auto closed = readInfoChild()) return *closed;
  Canvas& canvas = *s.canvas_;
  const int32_t count = static_cast<int32_t>(s.ary1_.size());
  // Guards the remainder below against a division by zero when the list is empty.
  if (count > 0) {
    if (canvas.CheckKeyRepeat(Canvas::KEY_LEFT)) s.page_ = (s.page_ + count - 1) % count;
    if (canvas.CheckKeyRepeat(Canvas::KEY_RIGHT)) s.page_ = (s.page_ + 1) % count;
  }
  if (canvas.CheckKeyPulse(Canvas::KEY_SELECT)) {
    if (const auto quest = shownQuest()) return selectShown(quest);
  }
  if (AppData::GetInstance().IsPushSoftLabel(AppData::SOFT_MODORU)) return s.Pop(-1);
  return true;
}

bool SubForm::Quests::selectShown(const std::shared_ptr<Quest>& quest) {
  AppData& app = AppData::GetInstance();
  // Tested before the state, because a posted investment can be completed directly without ever
  // being accepted.
  if (quest->CheckClear()) return completeQuest(quest);
  switch (quest->state_) {
    case Quest::STATE_ACCEPT:
      s.Push(LT(u"この依頼をキャンセルします"), LT(BUTTONSTR_HAI_IIE), 1);
      return true;
    case Quest::STATE_POST:
      switch (quest->questType_) {
        case QuestData::QUESTTYPE_ADVENTURE:
        case QuestData::QUESTTYPE_ESCORT: return startSortie(quest);
        // An investment that meets its condition was handled by the CheckClear branch, so the
        // funds are short here.
        case QuestData::QUESTTYPE_INVEST: return s.Push(LT(u"費用が不足しています"));
        case QuestData::QUESTTYPE_COLLECT:
        case QuestData::QUESTTYPE_RESCUE:
          // The limit applies to collections and rescues, which occupy an accepted place; sorties
          // go straight to the planning screen and are not counted here.
          if (app.GetAcceptQuestNum() >= AppData::GetAcceptQuestMax()) {
            app.ExecEvent(AppData2::EVENT_QUEST_ACCEPT_FULL, orvel::JString::ValueOf(app.GetAcceptQuestNum()));
            return true;
          }
          return takeOnQuest(quest);
        default: return true;
      }
    // Other states, such as STATE_INVEST, have no action on select.
    default: return true;
  }
}

bool SubForm::Quests::completeQuest(const std::shared_ptr<Quest>& quest) {
  AppData& app = AppData::GetInstance();
  // A record without its sum, or without its item and count, completes nothing.
  const bool invest = quest->questType_ == QuestData::QUESTTYPE_INVEST;
  const int32_t given = quest->questData_.IsNull() ? 0 : quest->questData_.Length();
  // An investment needs the sum in entry 0; the other types need an item id and a count, hence two
  // entries.
  if (given < (invest ? 1 : 2)) return true;
  if (invest) {
    app.SubMoney(quest->questData_[0]);
    if (app.save_) app.save_->ints[AppData::SAVEI_TALK_CHARA] = quest->client_;
    s.FormBase::Push(MakeWait(kQuestInvestWait, 1));
    const IntTable exec = quest->data_ ? quest->data_->execsScript_ : IntTable(0);
    if (QuestHasRows(exec)) {
      app.ExecuteScript(exec, true, quest->GetScriptArgument(), IntArray(), 0);
    } else {
      app.ExecEvent(AppData2::EVENT_INVEST_START, quest->GetScriptArgument());
    }
    quest->ChangeState(Quest::STATE_INVEST);
    // An investment selected on the posted page moves to the quests taken on; one already there
    // keeps its place.
    if (s.arg1_ != kQuestPageTaken) {
      dropFromShownPage(quest);
      addToPage(kQuestPageTaken, entryOf(quest));
    }
    app.AddPopupMessage(0, LT(u"『<co=0,0,200><0></co>』開始", quest->GetName()));
    // The result 1 makes readInfo close the board as well.
    return closeInfo(1);
  }
  // A collection: the items asked for leave the stock.
  const int32_t itemId = quest->questData_[0];
  const auto& items = app.itemData_;
  // The count is widened before it is negated, so that even the lowest int value does not
  // overflow.
  if (itemId >= 0 && itemId < items.Length() && items[itemId]) items[itemId]->AddStock(-int64_t{quest->questData_[1]});
  // The record and the random flag are read before CompleteQuest, so the page update below does
  // not depend on what it does to the quest.
  const auto record = quest->data_;
  const bool random = quest->IsRandomQuest();
  app.CompleteQuest(quest, true);
  dropFromShownPage(quest);
  if (!random && record) {
    // A regular quest is listed by its record, the same kind of entry MakeQuestList puts on this
    // page.
    addToPage(kQuestPageDone, entryOf(record));
  } else if (random && app.save_ && app.save_->ints[AppData::SAVEI_CLEAR_RANDOM_QUEST] == 1) {
    // Added only when the counter, read after the completion, stands at 1. At 2 or more the page
    // already has its single empty entry, and another would be a duplicate.
    addToPage(kQuestPageDone, std::make_shared<DataPack>());
  }
  return closeInfo(-1);
}

bool SubForm::Quests::takeOnQuest(const std::shared_ptr<Quest>& quest) {
  AppData& app = AppData::GetInstance();
  if (app.save_) app.save_->ints[AppData::SAVEI_TALK_CHARA] = quest->client_;
  const String arg = quest->GetScriptArgument();
  const IntTable exec = quest->data_ ? quest->data_->execsScript_ : IntTable(0);
  // Here the quest's own script runs in addition to the acceptance event, not in its place.
  if (QuestHasRows(exec)) app.ExecuteScript(exec, true, arg, IntArray(), 0);
  app.ExecEvent(AppData2::EVENT_COLQUEST_ACCEPT, arg);
  // The state changes before the entry moves, so the quest's state and its page agree when the
  // board takes the pages back.
  quest->ChangeState(Quest::STATE_ACCEPT);
  dropFromShownPage(quest);
  addToPage(kQuestPageTaken, entryOf(quest));
  return closeInfo(-1);
}

bool SubForm::Quests::startSortie(const std::shared_ptr<Quest>& quest) {
  AppData& app = AppData::GetInstance();
  const auto field = quest->GetField();
  // A field not yet discovered stops the sortie with a talk naming it, before the stamina is
  // looked at.
  if (field && field->CheckNotFind()) {
    app.ExecEvent(AppData2::EVENT_QUEST_GOING_NG, field->name_);
    return true;
  }
  const int32_t cost = quest->GetStaminaCost();
  // Having exactly the cost is enough: 10 stamina pays for a cost of 10. A cost of 0 passes
  // without looking at the save.
  if (cost > 0 && app.save_ && cost > app.save_->ints[AppData::SAVEI_STAMINA]) {
    // The first shortage runs the explaining event; later ones open the stamina dialog.
    if (app.CheckAlreadyEvent(AppData2::EVENT_LACK_STAMINA)) return s.FormBase::Push(MakeStaminaDialog());
    app.ExecEvent(AppData2::EVENT_LACK_STAMINA);
    return true;
  }
  // The quest stays posted at this point. The plan goes into dialog_, so readInfoChild can act on
  // its result when it closes.
  auto plan = std::make_shared<SubForm>(TYPE_ADVENTURE_PLAN);
  plan->area_ = field;
  plan->stage_ = quest->GetStage();
  plan->quest_ = quest;
  s.dialog_ = plan;
  return s.FormBase::Push(plan);
}

// --- the prize ---

void SubForm::Quests::initPrize() {
  s.resEvents_.assign(kQuestPrizeSlots, nullptr);
  s.eventIds_ = IntArray{EVENT_SPECIAL};
  // Pictures that do not load leave the prize without its animation.
  s.TrySetEvent(0);
  // The prize is credited as it is shown, so that a game closed before the
  // select (the quest already complete) loses nothing.
  givePrize();
}

bool SubForm::Quests::updatePrize() {
  // Select is ignored during these frames, so a key press cannot close the screen before its
  // animation has played.
  if (s.frame_ < kQuestPrizeFrame) return true;
  AppData& app = AppData::GetInstance();
  // The sprite belongs to the shared resources and is advanced here once per update; if the bank
  // is missing the screen still works and closes.
  if (const auto& res = app.resCom_) {
    if (kQuestPrizeConfirmBank < res->seb.Length() && res->seb[kQuestPrizeConfirmBank]) {
      res->seb[kQuestPrizeConfirmBank]->Frame();
    }
  }
  if (!s.canvas_->CheckKeyPulse(Canvas::KEY_SELECT)) return true;
  return s.Pop(-1);
}

void SubForm::Quests::givePrize() {
  if (!s.quest_) return;
  const auto& record = s.quest_->data_;
  // A prize described by text is not credited here.
  if (record && !record->prizeText_.IsNull() && record->prizeText_.Length() > 0) return;
  const IntTable prizes = s.quest_->GetPrizeList();
  if (prizes.IsNull() || prizes.Length() == 0) return;
  const IntArray& first = prizes[0];
  // Only the first row is credited, and only if it is a pack. The length check comes before the
  // pack id and the count are read from the row.
  if (first.IsNull() || first.Length() < 3 || first[0] != Quest::PRIZETYPE_PACK) return;
  AppData& app = AppData::GetInstance();
  const auto pack = app.UnpackElements(first[Quest::PRIZELISTPACK_ID]);
  if (!pack) return;
  const int32_t count = first[Quest::PRIZELISTPACK_NUM];
  // Parts are tried first; the pack is read as an item only when it holds none.
  if (const auto parts = pack->GetParts()) {
    app.AddStockParts(parts);
  } else if (const auto item = pack->GetItem()) {
    app.AddStockItem(item->GetItemId(), item->GetQuality(), count);
  }
}

}  // namespace game
