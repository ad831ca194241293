// Field and stage selection: the field lists of a sortie and of the bell,
// the stage lists of a field, of the bell and of the challenge field with
// its start points. The mini map, the bell scene and the new-field pop-up
// are in SubFormFieldSelectMap.cpp.
//
// A departure closes the whole chain: the preparation closes with 1, the
// stage list with its child's result and the field list with the stage
// list's, so that no list is left over the take-off. A list closed without
// a choice (-1) leaves its opener where it was.

#include <array>
#include <climits>
#include <memory>
#include <utility>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/runtime/lang/JString.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/core/Counter.h"
#include "game/data/AreaData.h"
#include "game/data/EventData.h"
#include "game/data/ItemData.h"
#include "game/data/MapEventData.h"
#include "game/data/QuestData.h"
#include "game/data/StageData.h"
#include "game/data/TownData.h"
#include "game/menus/SubForm.h"
#include "game/model/Quest.h"

namespace game {

namespace {

using orvel::Canvas;

// The frames of the pause after a paid re-opening of the challenge field.
constexpr int32_t kFsReopenFrames = 35;
// Played by updateFieldList at the start of the pause.
constexpr int32_t kFsReopenJingle = 21;
constexpr int32_t kFsReopenJingleWait = 20;
// The jingle of a newly built challenge stage, the frames before its reveal
// grows and the growth of each update.
constexpr int32_t kFsRevealJingle = 50;
constexpr int32_t kFsRevealJingleWait = 5;
// Counted in frame_ by updateStageList, which ignores input until the reveal is over.
constexpr int32_t kFsRevealDelay = 40;
constexpr int32_t kFsRevealStep = 15;
// A cell is done once above this value: from 0 in steps of 15 it takes seven updates, ending at
// 105.
constexpr int32_t kFsRevealDone = 99;
// The medal spending's log type of a re-opening.
constexpr int32_t kFsReopenLog = 4;
// The rankings the field list opens.
constexpr int32_t kFsRankingKind = 2;
// The rank from which the special field quest is told.
constexpr int32_t kFsSpecialQuestRank = 10;
// A map event's state once passed or opened.
constexpr int32_t kFsEventDone = 2;
// A save slot holding no challenge stage.
constexpr int32_t kFsNoChallengeStage = INT_MIN;

// Looks up a record by id, where the id is the index in the table. A null table, an id out of
// range and an empty slot all give nullptr, so callers have one case to test; the arena's list
// entry of -1 is covered by this too.
template <typename T>
std::shared_ptr<T> FsRecord(const sys::Array<std::shared_ptr<T>>& table, int32_t id) {
  if (table.IsNull() || id < 0 || id >= table.Length()) return nullptr;
  return table[id];
}

// The ids of areas in the order the field list shows them: by number,
// largest first (an exchange sort, as equal numbers need no order).
void FsSortByNumber(std::vector<std::shared_ptr<AreaData>>& areas) {
  // Entries must not be null, which initFieldList sees to. Numbers 2, 5, 3 become 5, 2, 3 after
  // the first pass and 5, 3, 2 after the second.
  for (size_t i = 0; i < areas.size(); ++i) {
    for (size_t j = i + 1; j < areas.size(); ++j) {
      if (areas[j]->number_ > areas[i]->number_) std::swap(areas[i], areas[j]);
    }
  }
}

// A posted quest that leads to a field of its own: flagged important, or
// whose first prize is an item whose get-script finds a field.
bool FsFieldQuestPosted(const AppData& app) {
  for (const auto& quest : app.questList_) {
    if (!quest || quest->state_ != Quest::STATE_POST) continue;
    if (quest->data_ && quest->data_->Check(QuestData::FLAG_IMPORTANT)) return true;
    // A quest that is not flagged important can still count through its prize, but just the first
    // prize is looked at.
    if (quest->prizeItems_.IsNull() || quest->prizeItems_.Length() == 0) continue;
    const auto element = AppData::UnpackElementsInfo(quest->prizeItems_[0]);
    // Element 0 is the kind of prize, with 0 for an item, and element 3 is its id in itemData_.
    // Other kinds have no get-script to search.
    if (!element || (*element)[0] != 0) continue;
    const auto item = FsRecord(app.itemData_, (*element)[3]);
    if (!item) continue;
    for (const IntArray& row : item->getScript_) {
      if (!row.IsNull() && row.Length() > 0 && row[0] == EventData::SCR_FIELD) return true;
    }
  }
  return false;
}

// Event 560 tells of the special field quest once the rank reaches 10, no
// found normal field is left to clear and one is still unfound.
bool FsSpecialQuestDue(const AppData& app) {
  // The cheap rank test comes first and saves the walk over fields and quests.
  if (app.save_->ints[AppData::SAVEI_RANK] < kFsSpecialQuestRank) return false;
  bool open = false;
  bool unfound = false;
  for (const auto& area : app.areaData_) {
    if (!area || area->type_ != AreaData::TYPE_NORMAL) continue;
    // Fields in any other state, such as cleared ones, set neither flag. One found field is enough
    // to hold the event back.
    if (area->state_ == BaseData::STATE_FINDED) open = true;
    if (area->state_ == BaseData::STATE_UNFINDED) unfound = true;
  }
  return !open && unfound && !FsFieldQuestPosted(app);
}

// The start points of a stage, in scan order: the start chip {-1, row,
// column} and every passed checkpoint {event id, row, column}.
IntTable FsStartPoints(const AppData& app, const StageData& stage) {
  // Collected in a vector first, as the number of points is not known until the whole map has been
  // scanned.
  std::vector<IntArray> points;
  const IntTable3& chips = stage.mapchips_;
  for (int32_t i = 0; !chips.IsNull() && i < chips.Length(); ++i) {
    for (int32_t j = 0; !chips[i].IsNull() && j < chips[i].Length(); ++j) {
      const IntArray& chip = chips[i][j];
      // Chips too short to have an event entry are passed over, as reading MC_EVENT would run past
      // their end.
      if (chip.IsNull() || chip.Length() <= StageData::MC_EVENT) continue;
      const int32_t event = chip[StageData::MC_EVENT];
      if (event == StageData::EVENT_START) {
        points.push_back(IntArray{-1, i, j});
      } else if (event >= StageData::EVENT_MAP) {
        // Values from EVENT_MAP up carry a map event's id as an offset: EVENT_MAP + 4 refers to
        // record 4 of mapEventData_.
        const auto mapEvent = FsRecord(app.mapEventData_, event - StageData::EVENT_MAP);
        if (mapEvent && mapEvent->type_ == MapEventData::TYPE_CHECKPOINT &&
            mapEvent->state_ == kFsEventDone) {
          points.push_back(IntArray{mapEvent->id_, i, j});
        }
      }
    }
  }
  IntTable table(static_cast<int32_t>(points.size()));
  for (size_t k = 0; k < points.size(); ++k) table[static_cast<int32_t>(k)] = points[k];
  return table;
}

}  // namespace

// Picks the set-up by type. The cases must match those of updateFieldSelect, or a screen would be
// updated without the lists its update reads.
void SubForm::initFieldSelect() {
  switch (type_) {
    case TYPE_FIELD_SELECT:
    case TYPE_BELL_FIELD: initFieldList(); break;
    case TYPE_STAGE_SELECT:
    case TYPE_BELL_STAGE:
    case TYPE_CHALLENGE_AREA: initStageList(); break;
    case TYPE_BELL_EXEC: initBellExec(); break;
    case TYPE_NEW_FIELD: initNewField(); break;
    default: break;
  }
}

// Counterpart of initFieldSelect with the same grouping of types. Types not named here just stay
// open.
bool SubForm::updateFieldSelect() {
  switch (type_) {
    case TYPE_FIELD_SELECT:
    case TYPE_BELL_FIELD: return updateFieldList();
    case TYPE_STAGE_SELECT:
    case TYPE_BELL_STAGE:
    case TYPE_CHALLENGE_AREA: return updateStageList();
    case TYPE_BELL_EXEC: return updateBellExec();
    case TYPE_NEW_FIELD: return updateNewField();
    default: return true;
  }
}

// Builds the ids that updateFieldList shows and selects from, as a single page in qlist1_. The
// bell lists normal fields alone; a sortie puts the arena first, then challenge, guerrilla and
// normal fields, each group sorted by number.
void SubForm::initFieldList() {
  AppData& app = AppData::GetInstance();
  const bool bell = type_ == TYPE_BELL_FIELD;
  // Challenge, guerrilla and normal fields, in that order.
  std::array<std::vector<std::shared_ptr<AreaData>>, 3> groups;
  for (const auto& area : app.areaData_) {
    if (!area || !area->IsAppear()) continue;
    if (area->type_ == AreaData::TYPE_NORMAL) groups[2].push_back(area);
    if (bell) continue;
    if (area->type_ == AreaData::TYPE_CHALLENGE) groups[0].push_back(area);
    if (area->type_ == AreaData::TYPE_GUERRILLA) groups[1].push_back(area);
  }
  std::vector<int32_t> ids;
  // -1 stands for the arena, which has no record in areaData_; updateFieldList tests for it before
  // looking up a field.
  if (!bell && app.Check(AppData::FLAG_ARENA)) ids.push_back(-1);
  for (auto& group : groups) {
    FsSortByNumber(group);
    for (const auto& area : group) ids.push_back(area->id_);
  }
  IntArray page(static_cast<int32_t>(ids.size()));
  for (size_t i = 0; i < ids.size(); ++i) page[static_cast<int32_t>(i)] = ids[i];
  qlist1_ = {page};
  // Events are started once the list stands. The bell has its greeting until that event has been
  // had and the usual entering event from then on.
  if (bell) {
    app.ExecEvent(app.CheckAlreadyEvent(AppData2::EVENT_BELL_GREETING) ? AppData2::EVENT_BELL_ENTER
                                                                       : AppData2::EVENT_BELL_GREETING);
  } else if (!app.CheckAlreadyEvent(AppData2::EVENT_FIELD_SPECIAL_QUEST) && FsSpecialQuestDue(app)) {
    app.ExecEvent(AppData2::EVENT_FIELD_SPECIAL_QUEST);
  }
}

// Runs in a fixed order: the result of a closed child, then the re-opening pause, then ticket
// upkeep, and input last. An early return in one stage keeps the later ones from running in that
// update.
bool SubForm::updateFieldList() {
  AppData& app = AppData::GetInstance();
  auto& ints = app.save_->ints;
  // The conditional yields a temporary, and the const reference keeps it alive to the end of the
  // method.
  const IntArray& page = qlist1_.empty() ? IntArray(0) : qlist1_[0];
  if (dialog_) {
    // Taking the child out of dialog_ makes sure its result is handled once; otherwise the medals
    // below would be taken again at each update.
    const std::shared_ptr<SubForm> child = std::move(dialog_);
    dialog_.reset();
    const int32_t t = child->type_;
    if ((t == TYPE_DIALOG || t == TYPE_DIALOG_MEDAL) && child->result_ == 0) {
      // Read once, so the counter and the medals taken agree on the amount.
      const int32_t cost = app.GetChallengeMedal();
      Counter::CountUp(Counter::Challenge, cost);
      app.SubMedal(cost, kFsReopenLog, IntArray(0));
      ints[AppData::SAVEI_CHALLENGE_CLOSE] = 0;
      ++ints[AppData::SAVEI_CHALLENGE_MEDAL];
      ++ints[AppData::SAVEI_CHALLENGE_TICKET];
      // With the tickets at their maximum, the ticket time is set to now.
      if (ints[AppData::SAVEI_CHALLENGE_TICKET] >= AppData::GetChallengeTicketMax()) {
        app.save_->lngs[AppData::SAVEL_CHALLENGE_TICKET_TIME] = AppData::GetTimeMillis();
      }
      // Starts the pause below. The closing dialog's own update already counts as frame 1, and the
      // 35th still returns early, so keys work again from the update after that.
      mode_ = 1;
      frame_ = 0;
      app.PlayJingle(kFsReopenJingle, kFsReopenJingleWait);
    } else if (t == TYPE_TOWN_INFO || t == TYPE_BELL_STAGE || t == TYPE_STAGE_SELECT ||
               t == TYPE_CHALLENGE_AREA) {
      if (t == TYPE_TOWN_INFO && child->town_) {
        for (int32_t i = 0; i < page.Length(); ++i) {
          const auto area = FsRecord(app.areaData_, page[i]);
          // The loop does not stop at a match, so of several fields in the town the lowest in the
          // list ends up selected.
          if (area && area->GetTown() == child->town_) select_ = i;
        }
        // select_ may have jumped outside the visible rows, so the scroll position has to follow
        // it.
        ScrollUpdate(page.Length(), SHOW_FIELD_H);
      }
      // Passes a departure on to the opener. With -1 the list stays open and this update carries
      // on.
      if (child->result_ != -1) return Pop(child->result_);
    }
  }
  if (mode_ == 1) {
    if (++frame_ >= kFsReopenFrames) mode_ = frame_ = 0;
    return true;
  }
  if (type_ == TYPE_FIELD_SELECT) {
    app.UpdateChallengeTicket();
    // A ticket re-opens the challenge field without medals and sets the count of paid re-openings
    // back to 0. UpdateChallengeTicket runs first, so the test sees the current number.
    if (ints[AppData::SAVEI_CHALLENGE_CLOSE] == 1 && ints[AppData::SAVEI_CHALLENGE_TICKET] > 0) {
      ints[AppData::SAVEI_CHALLENGE_CLOSE] = 0;
      ints[AppData::SAVEI_CHALLENGE_MEDAL] = 0;
    }
  }
  ScrollControl(page.Length(), SHOW_FIELD_H);
  Canvas& canvas = *canvas_;
  // An empty page fails the range test, so page is not read out of bounds.
  if (canvas.CheckKeyPulse(Canvas::KEY_SELECT) && select_ >= 0 && select_ < page.Length()) {
    const int32_t id = page[select_];
    if (id == -1) {
      // The arena form is not kept in dialog_, so its result is not looked at here. Until its
      // first event has been had, a select starts that event instead of the arena.
      if (app.CheckAlreadyEvent(AppData2::EVENT_ARENA_FIRST)) return FormBase::Push(std::make_shared<SubForm>(TYPE_ARENA));
      app.ExecEvent(AppData2::EVENT_ARENA_FIRST);
      return true;
    }
    const auto area = FsRecord(app.areaData_, id);
    if (!area) return true;
    // A closed challenge field asks for medals first. Agreeing re-opens it but does not enter it:
    // the player selects it again after the pause.
    if (type_ == TYPE_FIELD_SELECT && area->IsChallenge() && ints[AppData::SAVEI_CHALLENGE_CLOSE] == 1) {
      const int32_t cost = app.GetChallengeMedal();
      dialog_ = MakeMedalDialogYesNo(LT(u"<0>を <co=60,100,200><1>枚</co>使って、\nすぐに再開しますか？",
                                        String(MEDAL_NAME) + u"\t" + orvel::JString::ValueOf(cost)),
                                     cost, -1);
      return FormBase::Push(dialog_);
    }
    int32_t next = TYPE_STAGE_SELECT;
    if (type_ == TYPE_BELL_FIELD) {
      next = TYPE_BELL_STAGE;
    } else if (area->IsChallenge()) {
      next = TYPE_CHALLENGE_AREA;
    }
    dialog_ = std::make_shared<SubForm>(next);
    // Set before the push, because initStageList reads area_ and leaves its lists empty without
    // it.
    dialog_->area_ = area;
    return FormBase::Push(dialog_);
  }
  if (app.IsPushSoftLabel(AppData::SOFT_MODORU)) {
    if (type_ == TYPE_BELL_FIELD) app.ExecEvent(AppData2::EVENT_BELL_EXIT);
    return Pop(-1);
  }
  if (app.IsPushSoftLabel(AppData::SOFT_HINT)) {
    app.ExecEvent(AppData2::EVENT_FIELD_HINT);
    return true;
  }
  if (app.IsPushSoftLabel(AppData::SOFT_RANKING)) {
    // The rankings belong to the online screens the boot gives.
    const auto& make = onlineScreens().ranking;
    // Without a maker, or when it gives no form, the key does nothing and the list stays.
    if (auto ranking = make ? make(kFsRankingKind) : nullptr) return FormBase::Push(ranking);
    return true;
  }
  if (canvas.CheckKeyPulse(Canvas::KEY_USER1)) {
    dialog_ = std::make_shared<SubForm>(TYPE_TOWN_INFO);
    if (select_ >= 0 && select_ < page.Length()) {
      if (const auto area = FsRecord(app.areaData_, page[select_])) {
        const auto town = area->GetTown();
        // The town screen gets a starting town just when the selected field's town has been found;
        // the arena entry gives none. On return, town_ tells which field to select.
        if (town && town->state_ == BaseData::STATE_FINDED) dialog_->town_ = town;
      }
    }
    return FormBase::Push(dialog_);
  }
  return true;
}

// Fills parallel lists with one entry per shown stage: list1_ the stage id, list2_ its index in
// the field, miniMaps_ its map, and for the challenge field clist2_ the start points and list3_
// the chosen one. page_ indexes them all, so a change to one must keep the others in step.
void SubForm::initStageList() {
  AppData& app = AppData::GetInstance();
  auto& ints = app.save_->ints;
  list1_ = IntArray(0);
  list2_ = IntArray(0);
  miniMaps_.clear();
  clist2_.clear();
  if (!area_) return;
  std::vector<std::pair<int32_t, int32_t>> shown;  // {stage id, index in stages_}
  if (type_ == TYPE_CHALLENGE_AREA) {
    const int32_t current = ints[AppData::SAVEI_CHALLENGE_STAGE];
    // Tested before the sum below, as INT_MIN - 1 would overflow.
    if (current != kFsNoChallengeStage && app.challengeArea_) {
      // Builds the stage before the current one, then the current one, where the field lacks them.
      // With current 5 and stages 0 to 3 present, both 4 and 5 are made; with 0 to 5 present, none
      // is.
      for (int32_t k = -1; k <= 0; ++k) {
        const int32_t s = current + k;
        if (s < 0 || s < area_->stages_.Length()) continue;
        app.challengeArea_->MakeChallengeStage(s);
        // Just a newly made current stage is revealed. qlist1_ is emptied so that cells of an
        // earlier reveal are not taken for this one's.
        if (k == 0) {
          qlist1_.clear();
          mode_ = 1;
          app.PlayJingle(kFsRevealJingle, kFsRevealJingleWait);
        }
      }
    }
    // Read after the building above, so new stages count.
    const int32_t n = area_->stages_.Length();
    // The last two stages are candidates: of 5 those at 3 and 4, of 1 the one at 0. Lost stages
    // are still left out.
    for (int32_t index = std::max(0, n - 2); index < n; ++index) {
      const auto stage = FsRecord(app.stageData_, area_->stages_[index]);
      if (stage && stage->state_ != StageData::STATE_LOST) shown.emplace_back(stage->id_, index);
    }
  } else {
    for (int32_t index = 0; index < area_->stages_.Length(); ++index) {
      const auto stage = FsRecord(app.stageData_, area_->stages_[index]);
      if (stage && stage->IsAppear()) shown.emplace_back(stage->id_, index);
    }
  }
  const auto count = static_cast<int32_t>(shown.size());
  list1_ = IntArray(count);
  list2_ = IntArray(count);
  for (int32_t k = 0; k < count; ++k) {
    list1_[k] = shown[static_cast<size_t>(k)].first;
    list2_[k] = shown[static_cast<size_t>(k)].second;
    // Relies on a stage's id_ being its index in stageData_; the result is used without a null
    // test, here and in the lookups by list1_ further down.
    const auto stage = FsRecord(app.stageData_, list1_[k]);
    // The map is updated before the mini map is made from it.
    stage->UpdateMap();
    miniMaps_.push_back(MakeMiniMap(stage));
  }
  // Gives a stage's position in the shown list, or -1 when it is not shown; choose below accepts
  // that -1 and does nothing.
  const auto listed = [&](int32_t id) {
    for (int32_t k = 0; k < count; ++k) {
      if (list1_[k] == id) return k;
    }
    return -1;
  };
  // Starts on the last stage shown. An empty list gives -1, which the range tests in
  // updateStageList keep from being used.
  if (arg1_ == 0) page_ = count - 1;
  const bool lastField = ints[AppData::SAVEI_LAST_FIELD] == area_->id_;
  if (type_ == TYPE_BELL_STAGE) {
    // The bell needs a cleared stage, so an uncleared one gives way to the one before it: with
    // four stages, page 3 becomes 2. It steps back once at most.
    if (page_ >= 1 && page_ < count && app.stageData_[list1_[page_]]->state_ != StageData::STATE_CLEAR) --page_;
  } else if (lastField && listed(ints[AppData::SAVEI_LAST_STAGE]) != -1) {
    page_ = listed(ints[AppData::SAVEI_LAST_STAGE]);
  }
  if (type_ == TYPE_CHALLENGE_AREA) {
    const bool wanted = ints[AppData::SAVEI_CHALLENGE_WANTED] == 1;
    // A wanted stage overrides the last one visited, so this has to come after the choice above.
    if (wanted && listed(app.challengeStage_) != -1) page_ = listed(app.challengeStage_);
    list3_ = IntArray(count);
    for (int32_t k = 0; k < count; ++k) {
      clist2_.push_back(FsStartPoints(app, *app.stageData_[list1_[k]]));
      // The default is the last point in scan order; a stage without points gets -1, which
      // selectStage checks for.
      list3_[k] = clist2_.back().Length() - 1;
    }
    // Selects the point with the given id on stage k, where id -1 is the start chip. An id may
    // stand on several chips: last decides whether the last or the first of them is taken. Without
    // a match the default stays.
    const auto choose = [&](int32_t k, int32_t id, bool last) {
      if (k < 0 || k >= count) return;
      const IntTable& points = clist2_[static_cast<size_t>(k)];
      for (int32_t p = 0; p < points.Length(); ++p) {
        if (points[p][0] != id) continue;
        list3_[k] = p;
        if (!last) return;
      }
    };
    if (!wanted && lastField) choose(listed(ints[AppData::SAVEI_LAST_STAGE]), ints[AppData::SAVEI_LAST_STARTPOINT], true);
    if (wanted) choose(page_, app.challengeStart_, false);
  }
}

// Handles a closed child first, then the reveal, then input. Left and right change the stage, the
// two user keys the start point of a challenge stage, and select goes on to selectStage.
bool SubForm::updateStageList() {
  AppData& app = AppData::GetInstance();
  if (dialog_) {
    const std::shared_ptr<SubForm> child = std::move(dialog_);
    dialog_.reset();
    if (child->type_ == TYPE_DIALOG && child->result_ == 0 && stage_) {
      // The fee is taken here, when the dialog has closed with 0, and not when it is opened. The
      // bell scene then replaces the dialog as the child whose result is awaited.
      app.SubMoney(stage_->GetBellCost());
      dialog_ = std::make_shared<SubForm>(TYPE_BELL_EXEC);
      dialog_->stage_ = stage_;
      return FormBase::Push(dialog_);
    }
    // Hands a departure up to the field list, which closes with the same result. After -1 the
    // stage list stays open.
    if ((child->type_ == TYPE_BELL_EXEC || child->type_ == TYPE_ADVENTURE_PLAN) && child->result_ != -1) {
      return Pop(child->result_);
    }
  }
  if (mode_ == 1) {
    ++frame_;
    // The test for an empty qlist1_ matters because done starts as true: without cells the reveal
    // would end at once.
    if (frame_ >= kFsRevealDelay && !qlist1_.empty()) {
      bool done = true;
      for (IntArray& row : qlist1_) {
        for (int32_t j = 0; j < row.Length(); ++j) {
          row[j] += kFsRevealStep;
          // One cell at 99 or less keeps the reveal going, so it ends with the slowest cell.
          if (row[j] <= kFsRevealDone) done = false;
        }
      }
      if (done) mode_ = 0;
    }
    return true;
  }
  Canvas& canvas = *canvas_;
  const int32_t count = list1_.Length();
  if (count > 0) {
    int32_t step = 0;
    if (canvas.CheckKeyRepeat(Canvas::KEY_LEFT)) step = -1;
    if (canvas.CheckKeyRepeat(Canvas::KEY_RIGHT)) step = 1;
    if (step != 0) {
      // The second modulo mends the negative remainder of C++: page 0 of 3 with step -1 gives -1,
      // then 2.
      page_ = ((page_ + step) % count + count) % count;
      frame3_ = 0;
    }
  }
  if (type_ == TYPE_CHALLENGE_AREA) {
    ++frame3_;
    // clist2_ and list3_ are filled for the challenge field alone, hence the type test around this
    // block.
    if (page_ >= 0 && page_ < count && page_ < list3_.Length()) {
      const int32_t points = clist2_[static_cast<size_t>(page_)].Length();
      int32_t step = 0;
      if (canvas.CheckKeyPulse(Canvas::KEY_USER1)) step = -1;
      if (canvas.CheckKeyPulse(Canvas::KEY_USER2)) step = 1;
      if (step != 0 && points > 0) {
        // Each stage keeps its own choice, so paging away and back does not lose it. The same
        // wrapping as for pages applies.
        list3_[page_] = ((list3_[page_] + step) % points + points) % points;
        frame3_ = 0;
      }
    }
  }
  // With two choices, up and down do the same: select_ flips between 0 and 1.
  if (canvas.CheckKeyRepeat(Canvas::KEY_UP) || canvas.CheckKeyRepeat(Canvas::KEY_DOWN)) select_ = 1 - select_;
  if (canvas.CheckKeyPulse(Canvas::KEY_SELECT) && page_ >= 0 && page_ < count) return selectStage();
  if (app.IsPushSoftLabel(AppData::SOFT_MODORU)) return Pop(-1);
  return true;
}

// Acts on the stage at page_, which the caller has checked to be in range. stage_ is kept in the
// form because updateStageList needs it again when the bell's dialog has closed.
bool SubForm::selectStage() {
  AppData& app = AppData::GetInstance();
  auto& ints = app.save_->ints;
  stage_ = app.stageData_[list1_[page_]];
  // The plan form gets its field and stage before it is pushed, and dialog_ keeps it so that
  // updateStageList can read its result.
  const auto openPlan = [this] {
    dialog_ = std::make_shared<SubForm>(TYPE_ADVENTURE_PLAN);
    dialog_->area_ = area_;
    dialog_->stage_ = stage_;
    return FormBase::Push(dialog_);
  };
  switch (type_) {
    case TYPE_STAGE_SELECT:
      // Stamina is checked before money, so a player short of both hears about stamina. The first
      // lack starts an event; later ones bring the stamina dialog.
      if (ints[AppData::SAVEI_STAMINA] < stage_->GetStaminaCost()) {
        if (app.CheckAlreadyEvent(AppData2::EVENT_LACK_STAMINA)) return FormBase::Push(MakeStaminaDialog());
        app.ExecEvent(AppData2::EVENT_LACK_STAMINA);
        return true;
      }
      // The cost is compared here but not taken.
      if (!app.CheckMoney(stage_->GetDepartCost())) return Push(LT(u"出発費用が不足しています"));
      return openPlan();
    case TYPE_CHALLENGE_AREA: {
      const IntTable& points = clist2_[static_cast<size_t>(page_)];
      const int32_t chosen = list3_[page_];
      // Saves the point's id, not its position: -1 for the start chip, else the checkpoint's event
      // id. Without a valid choice the saved value stays as it was.
      if (chosen >= 0 && chosen < points.Length()) ints[AppData::SAVEI_CHALLENGE_STARTPOINT] = points[chosen][0];
      return openPlan();
    }
    case TYPE_BELL_STAGE: {
      // The list can still hold uncleared stages, so the state is tested again on select.
      if (stage_->state_ != StageData::STATE_CLEAR) {
        app.ExecEvent(AppData2::EVENT_BELL_NOCLEAR);
        return true;
      }
      const int64_t cost = stage_->GetBellCost();
      if (!app.CheckMoney(cost)) return Push(LT(u"お金が足りません"));
      // Nothing is paid yet; the answer comes back to updateStageList.
      return Push(LT(u"<0>支払い、\nベルを鳴らします", YEN(cost)), LT(BUTTONSTR_HAI_IIE));
    }
    default: return true;
  }
}

}  // namespace game
