// The screens of item analysis and technology.

#include "game/menus/SubFormAnalyze.h"

#include <algorithm>

#include "framework/app/Canvas.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/base/LaboTask.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/FloorData.h"
#include "game/data/ItemData.h"
#include "game/data/TechnologyData.h"
#include "game/model/Item.h"

namespace game {

namespace {

using orvel::Canvas;

constexpr int32_t kAnalyzeSlots = 5;
// Rows on one page of the item choice. It equals kAnalyzeSlots in number but is separate from it:
// one divides the offer into pages, the other sizes the array of chosen items.
constexpr int32_t kAnalyzeCells = 5;
// The columns of a finish row: phase, frames in the phase, two display
// switches, the found item's bounce, the result text's timer and the done
// mark.
constexpr int32_t kPhase = 0;
constexpr int32_t kFrames = 1;
constexpr int32_t kShow1 = 2;
constexpr int32_t kShow2 = 3;
constexpr int32_t kBounce = 6;
constexpr int32_t kTimer = 7;
constexpr int32_t kDone = 8;
constexpr int32_t kRowColumns = 10;
// The phases of a row.
constexpr int32_t kWaiting = 0;
constexpr int32_t kRolling = 1;
constexpr int32_t kFound = 2;
constexpr int32_t kFailed = 3;
constexpr int32_t kSucceeded = 4;
// Rows roll one after another: row i waits 5 + 15 i frames, then rolls 10.
constexpr int32_t kFirstWait = 5;
// Counting from the first update, row 0 starts to roll at update 5, row 1 at 20 and row 2 at 35. A
// roll lasts 10 updates, so row 0 shows its outcome at 15, before row 1 starts.
constexpr int32_t kRowStep = 15;
constexpr int32_t kRollFrames = 10;
// The timer starts at 1 and the row is done once it passes 10, which is ten updates after it was
// started.
constexpr int32_t kTimerEnd = 10;
constexpr int32_t kFoundEnd = 19;
// The sounds of a success and of a failure, and the banks whose frame
// counts end their bursts.
constexpr int32_t kSuccessSe = 6;
constexpr int32_t kFailureSe = 7;
constexpr int32_t kSuccessBank = 158;
constexpr int32_t kFailureBank = 38;
// The level-up: its jingle, the frames of the jingle, the confetti and
// the prompt, the prompt's bank, the laboratory facility and the hangar
// bank of a facility drawn before the back wall, and the event of the last
// level.
constexpr int32_t kLevelUpJingle = 4;
constexpr int32_t kLevelUpJingleFrame = 20;
constexpr int32_t kConfettiFrame = 25;
constexpr int32_t kPromptFrame = 40;
constexpr int32_t kPromptBank = 42;
constexpr int32_t kLaboFacility = 3;
constexpr int32_t kBackBank = 1;
constexpr int32_t kLastLevelEvent = 548;

// The frame count of a bank, or 0 when the resources, the index or the bank itself is missing.
// With 0, stepBursts drops a burst at its first step, so a missing bank cannot hold bursts in the
// list.
int32_t AnalyzeFrames(const std::shared_ptr<orvel::ResourceManager>& res, int32_t bank) {
  if (!res || res->seb.IsNull() || bank < 0 || bank >= res->seb.Length() || !res->seb[bank]) return 0;
  return res->seb[bank]->GetMaxFrame();
}

// Makes a hangar bank's images the ones in use. A missing bank is passed over without an error,
// leaving the images as they were.
void AnalyzeUseHangarBank(int32_t bank) {
  const auto& res = AppData::GetInstance().resHangar_;
  if (!res || res->seb.IsNull() || bank < 0 || bank >= res->seb.Length() || !res->seb[bank]) return;
  AppData::UseSebImages(*res->seb[bank]);
}

// Cuts entries into pages of `cells`, -1 filling the last; an empty list
// gives one page of -1.
std::vector<IntArray> AnalyzePages(const std::vector<int32_t>& entries, int32_t cells) {
  std::vector<IntArray> pages;
  // The second condition lets an empty list through once, for its page of -1. With 7 entries and 5
  // cells the pages are entries 0 to 4, then 5, 6 and three times -1. The number of cells must be
  // above 0, or i would not advance.
  for (size_t i = 0; i < entries.size() || pages.empty(); i += static_cast<size_t>(cells)) {
    IntArray page(cells);
    for (int32_t c = 0; c < cells; ++c) {
      const size_t k = i + static_cast<size_t>(c);
      page[c] = k < entries.size() ? entries[k] : -1;
    }
    pages.push_back(page);
    if (entries.empty()) break;
  }
  return pages;
}

// level_ counts against the rows of levelups_: with 5 rows, level 4 can still rise and level 5
// cannot. A technology without a table counts as being at its maximum.
bool AnalyzeAtMaximum(const TechnologyData& tech) {
  return tech.levelups_.IsNull() || tech.level_ >= tech.levelups_.Length();
}

}  // namespace

void SubForm::Analyze::init() {
  switch (s.type_) {
    case TYPE_ANALYZE: initSlots(); break;
    case TYPE_ANALYZE_ITEM: initItemChoice(); break;
    case TYPE_ANALYZE_FINISH: initFinish(); break;
    case TYPE_LVUP_TECHNOLOGY_LIST: initTechnologyList(); break;
    case TYPE_TECHNOLOGY_LVUP: initLevelUp(); break;
    default: break;
  }
}

// The cases must match those of init, since the updates read what the set-up of the same type
// left: updateItemChoice, for one, indexes qlist1_ without checking that it has a page.
bool SubForm::Analyze::update() {
  switch (s.type_) {
    case TYPE_ANALYZE: return updateSlots();
    case TYPE_ANALYZE_ITEM: return updateItemChoice();
    case TYPE_ANALYZE_FINISH: return updateFinish();
    case TYPE_LVUP_TECHNOLOGY_LIST: return updateTechnologyList();
    case TYPE_TECHNOLOGY_LVUP: return updateLevelUp();
    default: return true;
  }
}

void SubForm::Analyze::movePaged(int32_t cells) {
  Canvas& canvas = *s.canvas_;
  const auto pages = static_cast<int32_t>(s.qlist1_.size());
  if (pages > 0) {
    // Adding pages - 1 steps back without a negative remainder: from page 0 of 3, (0 + 2) % 3
    // gives 2. The row in select_ stays as it is when the page changes, so it can land on a filler
    // cell of -1, which the callers must accept.
    if (canvas.CheckKeyRepeat(Canvas::KEY_LEFT)) s.page_ = (s.page_ + pages - 1) % pages;
    if (canvas.CheckKeyRepeat(Canvas::KEY_RIGHT)) s.page_ = (s.page_ + 1) % pages;
  }
  if (canvas.CheckKeyRepeat(Canvas::KEY_UP)) s.select_ = (s.select_ + cells - 1) % cells;
  if (canvas.CheckKeyRepeat(Canvas::KEY_DOWN)) s.select_ = (s.select_ + 1) % cells;
}

// --- the analysis slots and the item choice ---

void SubForm::Analyze::initSlots() {
  const auto& hangar = AppData::GetInstance().hangar_;
  // A floor handed over by the opener is kept; an idle laboratory is looked up just when there is
  // none.
  if (!s.floor_ && hangar) s.floor_ = hangar->GetIdleFloor(HangarFloor::MODEL_LABORATORY);
  // Each slot holds an index into the items_ of AppData, with -1 for an empty slot.
  s.list1_ = IntArray(kAnalyzeSlots);
  for (int32_t i = 0; i < kAnalyzeSlots; ++i) s.list1_[i] = -1;
  s.select_ = 0;
  s.select2_ = 0;
}

bool SubForm::Analyze::updateSlots() {
  AppData& app = AppData::GetInstance();
  if (s.dialog_) {
    // The child is taken out of dialog_ before its result is read, so one answer is handled once
    // and a later update does not see it again.
    const std::shared_ptr<SubForm> child = std::move(s.dialog_);
    s.dialog_.reset();
    // An accepted confirmation closes this screen too and passes the result on. A cancelled one
    // (-1) leaves the slots filled for another try.
    if (child->type_ == TYPE_ANALYZE_CONFIRM && child->result_ != -1) return s.Pop(child->result_);
    // select_ still names the slot the choice was opened for. A result of -1 changes nothing, so
    // backing out of the choice keeps the slot's item.
    if (child->type_ == TYPE_ANALYZE_ITEM && child->result_ != -1) s.list1_[s.select_] = child->result_;
  }
  Canvas& canvas = *s.canvas_;
  if (canvas.CheckKeyRepeat(Canvas::KEY_LEFT)) s.select_ = (s.select_ + kAnalyzeSlots - 1) % kAnalyzeSlots;
  if (canvas.CheckKeyRepeat(Canvas::KEY_RIGHT)) s.select_ = (s.select_ + 1) % kAnalyzeSlots;
  // select2_ is 0 on the slots and 1 on the start entry. With two rows, up and down do the same,
  // and the toggle wraps by itself.
  if (canvas.CheckKeyRepeat(Canvas::KEY_UP) || canvas.CheckKeyRepeat(Canvas::KEY_DOWN)) s.select2_ ^= 1;
  if (canvas.CheckKeyPulse(Canvas::KEY_SELECT)) {
    if (s.select2_ == 1) return startSlots();
    auto choice = std::make_shared<SubForm>(TYPE_ANALYZE_ITEM);
    choice->list2_ = s.list1_;
    // The choice needs to know which slot is being filled, so that it does not count that slot's
    // own item as taken.
    choice->value1_ = s.select_;
    s.dialog_ = choice;
    return s.FormBase::Push(choice);
  }
  if (app.IsPushSoftLabel(AppData::SOFT_MODORU)) return s.Pop(-1);
  if (app.IsPushSoftLabel(AppData::SOFT_HAZUSU)) s.list1_[s.select_] = -1;
  return true;
}

bool SubForm::Analyze::startSlots() {
  AppData& app = AppData::GetInstance();
  int64_t price = 0;
  bool any = false;
  for (int32_t i = 0; i < s.list1_.Length(); ++i) {
    const int32_t index = s.list1_[i];
    // Empty slots and indices without an item add nothing to the price and do not count as a
    // filled slot.
    if (index < 0 || static_cast<size_t>(index) >= app.items_.size() || !app.items_[static_cast<size_t>(index)]) {
      continue;
    }
    any = true;
    // The cost of an item is asked for with the whole selection, so it has to be summed anew here
    // and not kept per slot.
    price += app.items_[static_cast<size_t>(index)]->GetAnalyzeCost(s.list1_);
  }
  // With no usable item in the slots the start is ignored without a message.
  if (!any) return true;
  if (!app.CheckMoney(price)) return s.MyFormBase::Push(LT(u"お金が足りません"));
  auto confirm = std::make_shared<SubForm>(TYPE_ANALYZE_CONFIRM);
  // value1_ has 32 bits while the sum has 64. The money check above uses the full sum, and the
  // clamp applies to the price handed to the confirmation.
  confirm->value1_ = static_cast<int32_t>(std::clamp<int64_t>(price, 0, INT32_MAX));
  confirm->list1_ = IntArray(s.list1_.Length());
  // Copied one by one into a new array, so the confirmation has a list of its own, apart from the
  // slots of this screen.
  for (int32_t i = 0; i < s.list1_.Length(); ++i) confirm->list1_[i] = s.list1_[i];
  confirm->floor_ = s.floor_;
  s.dialog_ = confirm;
  return s.FormBase::Push(confirm);
}

void SubForm::Analyze::initItemChoice() {
  const AppData& app = AppData::GetInstance();
  const auto n = static_cast<int32_t>(app.items_.size());
  s.list1_ = IntArray(n);
  for (int32_t i = 0; i < n; ++i) {
    const auto& item = app.items_[static_cast<size_t>(i)];
    // list1_ holds the pieces still free per item. Items that cannot be analysed start at 0 and so
    // stay out of the offer.
    s.list1_[i] = item && item->IsAnalyze() ? static_cast<int32_t>(std::clamp<int64_t>(item->GetStock(), 0, INT32_MAX))
                                            : 0;
  }
  // The other slots hold one piece each of their stacks.
  for (int32_t j = 0; !s.list2_.IsNull() && j < s.list2_.Length(); ++j) {
    const int32_t index = s.list2_[j];
    // With 2 pieces in stock and both in other slots, 0 are left and the item is not offered. The
    // slot being filled is left out of the count, so its own last piece can be chosen again.
    if (j != s.value1_ && index >= 0 && index < n) --s.list1_[index];
  }
  std::vector<int32_t> offer;
  for (int32_t i = 0; i < n; ++i) {
    if (s.list1_[i] >= 1) offer.push_back(i);
  }
  s.qlist1_ = AnalyzePages(offer, kAnalyzeCells);
  s.page_ = 0;
  s.select_ = 0;
  // The cursor opens on the item the slot already holds. If that is eighth in the offer (k = 7),
  // it is page 1, row 2. An empty slot, or an item no longer offered, opens at the top.
  const int32_t current = !s.list2_.IsNull() && s.value1_ >= 0 && s.value1_ < s.list2_.Length() ? s.list2_[s.value1_] : -1;
  const auto at = std::find(offer.begin(), offer.end(), current);
  if (current != -1 && at != offer.end()) {
    const auto k = static_cast<int32_t>(at - offer.begin());
    s.page_ = k / kAnalyzeCells;
    s.select_ = k % kAnalyzeCells;
  }
}

bool SubForm::Analyze::updateItemChoice() {
  AppData& app = AppData::GetInstance();
  movePaged(kAnalyzeCells);
  // A filler cell gives -1, the same result as going back, so SELECT on an empty row leaves the
  // slot unchanged.
  if (s.canvas_->CheckKeyPulse(Canvas::KEY_SELECT)) return s.Pop(s.qlist1_[static_cast<size_t>(s.page_)][s.select_]);
  if (app.IsPushSoftLabel(AppData::SOFT_MODORU)) return s.Pop(-1);
  if (app.IsPushSoftLabel(AppData::SOFT_KIRIKAE)) s.mode_ ^= 1;
  return true;
}

// --- the analysis finish ---

void SubForm::Analyze::initFinish() {
  s.qlist1_.clear();
  s.analyzeBursts_.clear();
  s.analyzeResults_.clear();
  s.switch1_ = false;
  // Without a floor there are no rows; updateFinish then finds nothing to wait for and can be
  // closed at once.
  if (!s.floor_) return;
  LaboTask& task = s.floor_->laboTask_;
  task.end_ = true;
  // The end stays unannounced until this screen has paid out: a finish
  // that goes before (its removal) opens again at the floor's next update
  // instead of letting the floor stop the task with what it found.
  task.endEvent_ = false;
  // Rows and results are pushed in pairs, so index i means the same entry in qlist1_ and
  // analyzeResults_. stepFinishRow relies on this.
  for (const auto& result : task.analyzeResult_) {
    s.analyzeResults_.push_back(result);
    IntArray row(kRowColumns);
    row[kShow1] = 1;
    s.qlist1_.push_back(row);
  }
}

void SubForm::Analyze::stepFinishRow(int32_t i) {
  AppData& app = AppData::GetInstance();
  IntArray& row = s.qlist1_[static_cast<size_t>(i)];
  const auto& result = s.analyzeResults_[static_cast<size_t>(i)];
  // The timer advances before the phase is handled, so a timer started further down takes its
  // first step in the next update.
  if (row[kTimer] != 0 && ++row[kTimer] > kTimerEnd) row[kDone] = 1;
  const int32_t counted = row[kFrames];
  ++row[kFrames];
  // A burst holds its row, its kind (0 success, 1 failure) and its frame count, which stepBursts
  // advances; the count starts at 0.
  const auto burst = [&](int32_t kind) { s.analyzeBursts_.push_back(IntArray({i, kind, 0, 0, 0, 7})); };
  switch (row[kPhase]) {
    case kWaiting:
      if (row[kFrames] >= kFirstWait + kRowStep * i) {
        row[kPhase] = kRolling;
        row[kFrames] = 0;
      }
      break;
    case kRolling:
      if (row[kFrames] < kRollFrames) break;
      row[kFrames] = 0;
      if (result[LaboTask::ANALYZE_SUCCEED] == 1) {
        // A success that turned up no further item goes straight to its end phase; one with an
        // item first passes through the phase that bounces it in.
        row[kPhase] = result[LaboTask::ANALYZE_EXT_ITEM] == -1 ? kSucceeded : kFound;
        burst(0);
        app.PlaySe(kSuccessSe);
      } else {
        row[kPhase] = kFailed;
        burst(1);
        app.PlaySe(kFailureSe);
        row[kShow1] = -1;
        row[kShow2] = -1;
      }
      break;
    case kFound:
      if (row[kFrames] < 2) break;
      // Started at frame 2 of this phase, the timer marks the row done at frame 12.
      if (row[kTimer] == 0) row[kTimer] = 1;
      row[kShow1] = -1;
      row[kShow2] = 1;
      row[kBounce] = Util::Easing2(0, 30, 12, counted, 80);
      if (row[kFrames] > kFoundEnd) row[kDone] = 1;
      break;
    // The two end phases, failed and succeeded, share this: they start the timer once and then
    // wait for it.
    default:
      if (row[kTimer] == 0) row[kTimer] = 1;
      break;
  }
}

void SubForm::Analyze::stepBursts() {
  const AppData& app = AppData::GetInstance();
  const int32_t success = AnalyzeFrames(app.resCom_, kSuccessBank);
  const int32_t failure = AnalyzeFrames(app.resEffect_, kFailureBank);
  // Runs after the rows in the same update, so a burst just made already counts 1 when its end is
  // tested.
  for (auto& burst : s.analyzeBursts_) ++burst[2];
  std::erase_if(s.analyzeBursts_,
                [&](const IntArray& b) { return b[2] >= (b[1] == 0 ? success : failure); });
}

bool SubForm::Analyze::updateFinish() {
  for (int32_t i = 0; i < static_cast<int32_t>(s.qlist1_.size()); ++i) stepFinishRow(i);
  stepBursts();
  // SELECT is ignored until the last row is done. With five results, row 4 starts at update 65,
  // shows its outcome at 75 and is done at 86, or at 87 when an item was found.
  if (std::any_of(s.qlist1_.begin(), s.qlist1_.end(), [](const IntArray& row) { return row[kDone] == 0; })) {
    return true;
  }
  s.switch1_ = true;
  if (!s.canvas_->CheckKeyPulse(Canvas::KEY_SELECT)) return true;
  // The payment belongs to the closing key press: leaving the screen in another way pays nothing
  // and leaves the task in place.
  payOut();
  return s.Pop(-1);
}

void SubForm::Analyze::payOut() {
  AppData& app = AppData::GetInstance();
  for (const auto& result : s.analyzeResults_) {
    // A failed analysis gives no item and does not mark its record.
    if (result[LaboTask::ANALYZE_SUCCEED] != 1) continue;
    if (result[LaboTask::ANALYZE_EXT_ITEM] != -1) {
      app.AddStockItem(result[LaboTask::ANALYZE_EXT_ITEM], result[LaboTask::ANALYZE_EXT_QUALITY],
                       result[LaboTask::ANALYZE_EXT_NUM]);
    }
    // The mark goes to the item that was analysed, not to the one found, and is set even when the
    // success found nothing.
    if (const auto record = RecordAt(app.itemData_, result[LaboTask::ANALYZE_ITEM])) record->analyzed_ = true;
  }
  // Stopping comes last, once the results are paid, since it ends the task they came from.
  if (s.floor_) s.floor_->laboTask_.Stop();
}

// --- the technology list and the level-up ---

void SubForm::Analyze::initTechnologyList() {
  AppData& app = AppData::GetInstance();
  std::vector<int32_t> ids;
  for (int32_t id = 0; !app.technologyData_.IsNull() && id < app.technologyData_.Length(); ++id) {
    const auto& tech = app.technologyData_[id];
    if (!tech) continue;
    ids.push_back(id);
    const IntArray* next = tech->NextLevelup();
    if (!next) continue;
    const auto record = RecordAt(app.itemData_, (*next)[0]);
    // Opening the list already counts: an item needed for a next level that is still unfound is
    // put through Find here, before a technology is chosen.
    if (record && record->CheckNotFind()) record->Find(false);
  }
  s.list1_ = IntArray(static_cast<int32_t>(ids.size()));
  for (size_t i = 0; i < ids.size(); ++i) s.list1_[static_cast<int32_t>(i)] = ids[i];
  s.qlist1_ = AnalyzePages(ids, SHOW_TECHNOLOGY_H);
  s.page_ = 0;
  s.select_ = 0;
}

bool SubForm::Analyze::updateTechnologyList() {
  AppData& app = AppData::GetInstance();
  if (s.dialog_) {
    const std::shared_ptr<SubForm> child = std::move(s.dialog_);
    s.dialog_.reset();
    if (child->type_ == TYPE_LVUP_TECHNOLOGY_CONFIRM && child->result_ != -1) return s.Pop(child->result_);
  }
  movePaged(SHOW_TECHNOLOGY_H);
  if (s.canvas_->CheckKeyPulse(Canvas::KEY_SELECT)) {
    // On a filler cell the id is -1, for which there is no technology; chooseTechnology ignores a
    // null one.
    const int32_t id = s.qlist1_[static_cast<size_t>(s.page_)][s.select_];
    return chooseTechnology(RecordAt(app.technologyData_, id));
  }
  if (app.IsPushSoftLabel(AppData::SOFT_MODORU)) return s.Pop(-1);
  return true;
}

bool SubForm::Analyze::chooseTechnology(const std::shared_ptr<TechnologyData>& tech) {
  if (!tech || AnalyzeAtMaximum(*tech)) return true;
  const AppData& app = AppData::GetInstance();
  const IntArray* next = tech->NextLevelup();
  const auto record = next ? RecordAt(app.itemData_, (*next)[0]) : nullptr;
  // The next level's row holds the item in [0] and the amount in [1]. A negative item means that
  // none is needed. Needing 3 with 2 in stock gives the message, and so does an item without a
  // record.
  if (next && (*next)[0] >= 0 && (!record || record->GetStock() < (*next)[1])) {
    return s.MyFormBase::Push(LT(u"進化に必要なアイテムが\n不足しています"));
  }
  auto confirm = std::make_shared<SubForm>(TYPE_LVUP_TECHNOLOGY_CONFIRM);
  confirm->technology_ = tech;
  confirm->floor_ = s.floor_;
  s.dialog_ = confirm;
  return s.FormBase::Push(confirm);
}

void SubForm::Analyze::initLevelUp() {
  const AppData& app = AppData::GetInstance();
  if (const auto labo = RecordAt(app.floorData_, kLaboFacility)) {
    // The back bank's images are set before the facility's own bank, and just for a facility with
    // the back flag.
    if (labo->Check(FloorData::FLAG_BACK)) AnalyzeUseHangarBank(kBackBank);
    AnalyzeUseHangarBank(labo->seb_);
  }
  s.eventIds_ = IntArray({EVENT_TECK});
  // The list is indexed by event id, so it needs EVENT_TECK + 1 places for that id to fit.
  s.resEvents_.assign(EVENT_TECK + 1, nullptr);
  // The pictures only decorate: a bank that does not load leaves the
  // screen without them.
  s.TrySetEvent(0);
  // The count is raised before it is tested, so from -5 the jingle comes at the 25th update, the
  // confetti at the 30th and the prompt at the 45th.
  s.frame_ = -5;
  s.switch1_ = false;
}

bool SubForm::Analyze::updateLevelUp() {
  AppData& app = AppData::GetInstance();
  ++s.frame_;
  if (s.frame_ == kLevelUpJingleFrame) app.PlayJingle(kLevelUpJingle, kLevelUpJingleFrame);
  if (s.frame_ == kConfettiFrame) s.CreateConfetti();
  s.UpdateConfetti();
  // Before the prompt frame the method ends here, so an early key press cannot close the screen.
  if (s.frame_ < kPromptFrame) return true;
  s.switch1_ = true;
  const auto& com = app.resCom_;
  if (com && !com->seb.IsNull() && kPromptBank < com->seb.Length() && com->seb[kPromptBank]) {
    com->seb[kPromptBank]->Frame();
  }
  if (!s.selectPressed()) return true;
  // The level is not raised on this screen; the test reads level_ as it stands at closing. The
  // event runs before the Pop.
  if (s.technology_ && AnalyzeAtMaximum(*s.technology_)) app.ExecEvent(kLastLevelEvent, s.technology_->name_);
  return s.Pop(-1);
}

}  // namespace game
