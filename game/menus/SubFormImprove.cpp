// The screens of aircraft customisation and the work confirmation.

#include "game/menus/SubFormImprove.h"

#include <algorithm>
#include <cstdlib>

#include "framework/app/Canvas.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Offscreen.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/base/LaboTask.h"
#include "game/core/AppData.h"
#include "game/core/Counter.h"
#include "game/core/GameView.h"
#include "game/data/AirplaneData.h"
#include "game/data/TechnologyData.h"
#include "game/model/Airplane.h"
#include "game/model/CoinLogType.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"

namespace game {

namespace {

using PartsPtr = std::shared_ptr<Parts>;
using orvel::Canvas;

// Events of the customisation: its first opening, every later one, and
// the explanation of an empty parts stock.
constexpr int32_t kImproveFirstEvent = 479;
constexpr int32_t kImproveEvent = 126;
constexpr int32_t kImproveNoPartsEvent = 465;
// The sound of a work start and the pop-up icons of the workshop and the
// laboratory.
constexpr int32_t kImproveStartSe = 24;
constexpr int32_t kImproveWorkshopIcon = 3;
constexpr int32_t kImproveLaboIcon = 4;
// The finish: rows of aircraft specks, the phase frames, the age at which a
// slot effect is dropped and the number of frames the phases wait.
constexpr int32_t kImproveSpecks = AirplaneData::SPECK_DEF_BEEM + 1;
constexpr int32_t kImproveOpenFrames = 10;
// This frame and the two below count from the start of mode 1, where frame_ goes back to 0. They
// must stay in ascending order, because updateFinish() passes them one after another.
constexpr int32_t kImproveRemoveFrame = 14;
constexpr int32_t kImproveFitFrame = 16;
constexpr int32_t kImproveSettleFrame = 26;
// An effect with age 19 is still kept; the update that raises it to 20 removes it.
constexpr int32_t kImproveEffectAge = 19;
// The columns of a finish row: shown value, value before, value after,
// difference, frame counter.
constexpr int32_t kShown = 0;
constexpr int32_t kBefore = 1;
constexpr int32_t kAfter = 2;
// The difference doubles as a gate: while it is 0, updateFinish() leaves the row's shown value
// alone.
constexpr int32_t kDiff = 3;
constexpr int32_t kCounter = 4;

// Specks whose shown value slides a fifth of the way each update; the
// others jump.
bool ImproveSlides(int32_t speck) { return speck <= 2 || (speck >= 4 && speck <= 7); }

// Compares pointers, so two separate parts of the same kind are different parts. A null part is
// never held.
bool ImproveHolds(const std::vector<PartsPtr>& list, const PartsPtr& part) {
  return part && std::find(list.begin(), list.end(), part) != list.end();
}

}  // namespace

void SubForm::Improve::init() {
  switch (s.type_) {
    case TYPE_IMPROVE_PLANE: initPlane(); break;
    case TYPE_IMPROVE_CONFIRM:
    case TYPE_REINFORCE_CONFIRM:
    case TYPE_ANALYZE_CONFIRM:
    case TYPE_LVUP_TECHNOLOGY_CONFIRM: initConfirm(); break;
    case TYPE_IMPROVE_FINISH: initFinish(); break;
    default: break;
  }
}

bool SubForm::Improve::update() {
  switch (s.type_) {
    case TYPE_IMPROVE_PLANE: return updatePlane();
    case TYPE_WORKSHOP_START:
      if (s.canvas_->CheckKeyPulse(Canvas::KEY_SELECT)) return s.Pop(-1);
      return true;
    case TYPE_IMPROVE_CONFIRM:
    case TYPE_REINFORCE_CONFIRM:
    case TYPE_ANALYZE_CONFIRM:
    case TYPE_LVUP_TECHNOLOGY_CONFIRM: return updateConfirm();
    case TYPE_IMPROVE_FINISH: return updateFinish();
    default: return true;
  }
}

// Cleans up what the screen leaves half done: slot changes that led to no work, or a task that was
// prepared but not started.
void SubForm::Improve::finish() {
  switch (s.type_) {
    case TYPE_IMPROVE_PLANE:
      // Work started carries the slots on, also when the screen goes
      // before it read its confirmation's answer; anything else goes back.
      if (s.value1_ == 0 && s.result_ == -1 &&
          !(s.dialog_ && s.dialog_->type_ == TYPE_IMPROVE_CONFIRM && s.dialog_->result_ != -1)) {
        revert();
      }
      // value1_ is 0 only while the snapshots are valid. Setting it to 1 keeps a second call from
      // reverting again.
      s.value1_ = 1;
      break;
    case TYPE_IMPROVE_CONFIRM:
    case TYPE_REINFORCE_CONFIRM:
    case TYPE_ANALYZE_CONFIRM:
    case TYPE_LVUP_TECHNOLOGY_CONFIRM:
      // value4_ 1 says that initConfirm() prepared this task. A task with start_ set is running
      // work and must be left alone, as must the task of a floor this screen was refused.
      if (s.floor_ && s.value4_ == 1) {
        LaboTask& task = s.floor_->laboTask_;
        if (task.type_ != LaboTask::TYPE_NONE && !task.start_) {
          task.workData_.clear();
          task.Stop();
        }
      }
      break;
    default: break;
  }
}

// --- customisation ---

void SubForm::Improve::initPlane() {
  AppData& app = AppData::GetInstance();
  const String name = s.airplane_ ? s.airplane_->GetName() : String(u"");
  app.ExecEvent(app.CheckAlreadyEvent(kImproveFirstEvent) ? kImproveEvent : kImproveFirstEvent, name);
  // The aircraft's view at the size of the game view, which the drawing
  // lays faintly under the rows; none while the game has no view of a size.
  if (s.view_ && s.view_->GetGameWidth() > 0 && s.view_->GetGameHeight() > 0) {
    const int32_t w = s.view_->GetGameWidth(), h = s.view_->GetGameHeight();
    s.imgTmp_ = orvel::Image::CreateImage(w, h, orvel::Image::Format::RGB24, orvel::Image::Filter::Default);
    if (s.imgTmp_ && s.airplane_) {
      SubForm& form = s;
      orvel::Offscreen::Render(s.imgTmp_, [&form, w, h](orvel::Graphics& g, orvel::Offscreen&) {
        form.DrawAirplaneView(g, 0, 0, w, h, form.airplane_, 100);
        return true;
      });
    }
  }
  // Puts the snapshots off to the first updatePlane(). Until then finish() must not revert,
  // because revert() with an empty ary2_ would empty the parts stock.
  s.value1_ = 1;
}

// Empty slots stay in the result as null, so an index in it is also the slot number.
std::vector<PartsPtr> SubForm::Improve::slots() const {
  std::vector<PartsPtr> out;
  const auto& plane = s.airplane_;
  if (!plane || plane->parts_.IsNull() || plane->parts_.Length() == 0 || plane->parts_[0].IsNull()) return out;
  const auto& row = plane->parts_[0];
  // The shorter of the array and the aircraft's SPECK_PARTS value wins: a row of 6 with a value of
  // 4 gives 4 slots. A negative value counts as 0.
  const int32_t n = std::min(row.Length(), std::max(plane->GetSpeck(AirplaneData::SPECK_PARTS), 0));
  for (int32_t i = 0; i < n; ++i) out.push_back(row[i]);
  return out;
}

// Gives the slots as takeSnapshots() found them, with null for an empty slot, so its indexes can
// be compared with those of slots().
std::vector<PartsPtr> SubForm::Improve::opening() const {
  std::vector<PartsPtr> out;
  for (const auto& pack : s.ary1_) out.push_back(pack ? pack->GetParts() : nullptr);
  return out;
}

// ary1_ keeps one entry per slot and ary2_ the whole stock. Both must be taken together and before
// any part is fitted or removed, or revert() would bring back a mixture of two states.
void SubForm::Improve::takeSnapshots() {
  s.ary1_.clear();
  for (const auto& part : slots()) s.ary1_.push_back(part ? std::make_shared<DataPack>(part) : nullptr);
  s.ary2_.clear();
  for (const auto& part : AppData::GetInstance().parts_) s.ary2_.push_back(std::make_shared<DataPack>(part));
  s.value1_ = 0;
}

// Writes slots and stock directly instead of equipping part by part. Since both sides come from
// the same moment, a part that went between them ends up in one place only. The snapshots must be
// valid when this is called.
void SubForm::Improve::revert() {
  AppData& app = AppData::GetInstance();
  const auto before = opening();
  if (s.airplane_ && !s.airplane_->parts_.IsNull() && s.airplane_->parts_.Length() > 0) {
    auto& row = s.airplane_->parts_[0];
    for (size_t i = 0; i < before.size() && static_cast<int32_t>(i) < row.Length(); ++i) {
      row[static_cast<int32_t>(i)] = before[i];
    }
  }
  app.parts_.clear();
  for (const auto& pack : s.ary2_) {
    if (const auto part = pack ? pack->GetParts() : nullptr) app.parts_.push_back(part);
  }
  // Runs after the list is complete, since the stock was replaced here without the stock calls
  // that restoreOpening() uses.
  app.UpdateStore();
}

// Only slots that held a part at the opening count. From {A, none}, the layout {A, B} gives false,
// while {B, none} and {none, A} give true.
bool SubForm::Improve::heldSlotChanged() const {
  const auto before = opening();
  const auto now = slots();
  for (size_t i = 0; i < before.size(); ++i) {
    if (before[i] && (i >= now.size() || now[i] != before[i])) return true;
  }
  return false;
}

// Charges only parts that were not on the aircraft at the opening. From {A, B} to {B, C} the cost
// is that of C alone; moving B and taking off A add nothing.
int64_t SubForm::Improve::newPartsCost() const {
  const auto before = opening();
  int64_t cost = 0;
  for (const auto& part : slots()) {
    if (part && !ImproveHolds(before, part)) cost += part->GetImproveCost();
  }
  return cost;
}

// Gives true when there is no answer to read or the screen goes on, and otherwise what Pop()
// returned.
bool SubForm::Improve::readPlaneChild() {
  if (!s.dialog_) return true;
  const std::shared_ptr<SubForm> child = std::move(s.dialog_);
  s.dialog_.reset();
  switch (child->type_) {
    case TYPE_IMPROVE_CONFIRM:
      if (child->result_ != -1) return s.Pop(child->result_);
      break;
    case TYPE_EQUIP_PARTS: {
      const auto now = slots();
      // The selection is checked against the present slots, because the row after the last slot
      // starts the work and has no slot to fit.
      if (child->result_ != -1 && s.select_ >= 0 && static_cast<size_t>(s.select_) < now.size()) {
        s.airplane_->Equip(child->parts_, 0, s.select_);
      }
      break;
    }
    default:
      // The revert question.
      if (child->result_ == 0) {
        revert();
        // The layout is already restored, so this keeps finish() from doing it a second time.
        s.value1_ = 1;
        return s.Pop(-1);
      }
      break;
  }
  return true;
}

bool SubForm::Improve::updatePlane() {
  AppData& app = AppData::GetInstance();
  if (!s.airplane_) return s.Pop(-1);
  // The snapshots come before the child's answer, because reading that answer can already change a
  // slot.
  if (s.value1_ == 1) takeSnapshots();
  if (!readPlaneChild()) return false;
  // readPlaneChild() may have closed this screen and still returned true, so the keys are read
  // only if it is still shown.
  if (!s.stillShown()) return true;
  const int32_t n = static_cast<int32_t>(slots().size());
  Canvas& canvas = *s.canvas_;
  if (canvas.CheckKeyRepeat(Canvas::KEY_LEFT) || canvas.CheckKeyRepeat(Canvas::KEY_RIGHT)) {
    s.page_ = s.page_ == POWUPPLANE_SPECK ? POWUPPLANE_DEFENSE : POWUPPLANE_SPECK;
  }
  // The rows are the n slots and, at index n, the one that starts the work. With 3 slots, up from
  // 0 goes to 3 and down from 3 goes to 0. With no slots the cursor stays on 0, which is then the
  // start row.
  if (canvas.CheckKeyRepeat(Canvas::KEY_UP)) s.select_ = s.select_ <= 0 ? n : s.select_ - 1;
  if (canvas.CheckKeyRepeat(Canvas::KEY_DOWN)) s.select_ = s.select_ >= n ? 0 : s.select_ + 1;
  if (canvas.CheckKeyPulse(Canvas::KEY_SELECT)) return selectPlaneRow(n);
  if (app.IsPushSoftLabel(AppData::SOFT_MODORU)) {
    // The question comes only when a slot that held a part has changed. Parts merely added to
    // empty slots are taken back below without asking.
    if (heldSlotChanged()) return s.Push(LT(u"変更した内容を戻します"), String(BUTTONSTR_HAI_IIE));
    revert();
    s.value1_ = 1;
    return s.Pop(-1);
  }
  // The upper bound excludes the start row, which has no part to remove.
  if (app.IsPushSoftLabel(AppData::SOFT_HAZUSU) && s.select_ >= 0 && s.select_ < n) {
    s.airplane_->Equip(nullptr, 0, s.select_);
  }
  return true;
}

// n is the number of slots. A row below n opens the choice of a part, and any other value of
// select_ goes on to the confirmation.
bool SubForm::Improve::selectPlaneRow(int32_t n) {
  AppData& app = AppData::GetInstance();
  if (s.select_ >= 0 && s.select_ < n) {
    const bool anyPart =
        std::any_of(app.parts_.begin(), app.parts_.end(), [](const PartsPtr& p) { return p && p->IsParts(); });
    if (app.save_->ints[AppData::SAVEI_GET_PARTS] == 0 && !anyPart) {
      app.ExecEvent(kImproveNoPartsEvent);
      return true;
    }
    // The opened screen gets the aircraft and the part now in the slot. Its choice is fitted by
    // readPlaneChild() once it has closed.
    auto equip = std::make_shared<SubForm>(TYPE_EQUIP_PARTS);
    equip->airplane_ = s.airplane_;
    equip->parts_ = slots()[static_cast<size_t>(s.select_)];
    equip->ary3_ = s.ary1_;
    s.dialog_ = equip;
    return s.FormBase::Push(equip);
  }
  const int64_t cost = newPartsCost();
  // This only checks the money. The sum is paid in startWork(), after the confirmation was
  // answered, so backing out costs nothing.
  if (!app.CheckMoney(cost)) return s.MyFormBase::Push(LT(u"お金が足りません"));
  // With a work time of 0 for the changes since the opening, no confirmation opens and the screen
  // stays as it is.
  if (app.GetAirplaneImproveTime(s.airplane_, opening()) == 0) return true;
  auto confirm = std::make_shared<SubForm>(TYPE_IMPROVE_CONFIRM);
  // The cost is summed in 64 bits but handed on in 32, so it is limited first: 3,000,000,000 would
  // become 2,147,483,647 rather than wrap to a negative number.
  confirm->value1_ = static_cast<int32_t>(std::clamp<int64_t>(cost, 0, INT32_MAX));
  confirm->airplane_ = s.airplane_;
  confirm->ary1_ = s.ary1_;
  confirm->floor_ = s.floor_;
  s.dialog_ = confirm;
  return s.FormBase::Push(confirm);
}

// --- the work confirmation ---

int32_t SubForm::Improve::floorModel() const {
  return s.type_ == TYPE_IMPROVE_CONFIRM || s.type_ == TYPE_REINFORCE_CONFIRM ? HangarFloor::MODEL_WORKSHOP
                                                                               : HangarFloor::MODEL_LABORATORY;
}

// Fills the floor's task without starting it. After that, startWork() starts it, the back key
// drops it, or finish() drops it when the screen goes in another way.
void SubForm::Improve::initConfirm() {
  const auto& hangar = AppData::GetInstance().hangar_;
  const int32_t model = floorModel();
  if (!s.floor_ && hangar) s.floor_ = hangar->GetIdleFloor(model);
  s.inputMode_ = true;
  s.inputFig_ = 0;
  s.value3_ = 0;
  // value4_ 1: the floor is idle and its task is this screen's. A floor
  // that works already, or none, is refused at the first update: its task
  // stays as it is.
  s.value4_ = 0;
  const auto& floor = s.floor_;
  // A floor handed in by the caller has not been checked for being idle, so the kind, the state
  // and the task are tested here for both sources.
  if (!floor || floor->modelId_ != model || floor->state_ != HangarFloor::STATE_NORMAL ||
      floor->laboTask_.type_ != LaboTask::TYPE_NONE) {
    return;
  }
  s.value4_ = 1;
  LaboTask& task = floor->laboTask_;
  switch (s.type_) {
    case TYPE_IMPROVE_CONFIRM: prepareImprove(task); break;
    case TYPE_REINFORCE_CONFIRM: prepareReinforce(task); break;
    case TYPE_ANALYZE_CONFIRM: prepareAnalyze(task); break;
    default:
      task.Init(LaboTask::TYPE_TECHNOLOGY, DataPack(s.technology_));
      task.AddWorkTaskTechnology(static_cast<int32_t>(LaboTask::GetWorkTimeTechnology(s.technology_)));
      break;
  }
}

// Describes the way from the opening layout to the present one as rows: a slot and -1 for a
// removal, two slots for a move, a part and a slot for a fitting. Moves take time 0.
void SubForm::Improve::prepareImprove(LaboTask& task) {
  task.Init(LaboTask::TYPE_IMPROVE, DataPack(s.airplane_));
  const auto before = opening();
  const auto now = slots();
  // Parts taken off.
  for (size_t i = 0; i < before.size(); ++i) {
    if (before[i] && !ImproveHolds(now, before[i])) {
      task.AddWorkTask(static_cast<int32_t>(i), -1,
                       static_cast<int32_t>(LaboTask::GetWorkTime(s.airplane_, before[i], false)));
    }
  }
  // Parts that moved. The end of the work applies each row as an exchange
  // of two slots, one after another, so the rows are found on a copy of the
  // layout left after the removals: each kept part is brought to its slot
  // from where the earlier exchanges put it. Two parts that changed places
  // give one row.
  std::vector<PartsPtr> walk = before;
  for (auto& part : walk) {
    if (part && !ImproveHolds(now, part)) part = nullptr;
  }
  // From {A, B, C} to {C, A, none}, the removal of B leaves {A, none, C}. Slot 0 needs C from 2,
  // giving row (2, 0) and {C, none, A}; slot 1 needs A, now also at 2, giving row (2, 1).
  for (size_t slot = 0; slot < now.size() && slot < walk.size(); ++slot) {
    if (!now[slot] || walk[slot] == now[slot]) continue;
    const auto found = std::find(walk.begin(), walk.end(), now[slot]);
    // A part that is not in the copy is newly fitted and gets its row in the last loop.
    if (found == walk.end()) continue;
    const auto at = static_cast<size_t>(found - walk.begin());
    task.AddWorkTask(static_cast<int32_t>(at), static_cast<int32_t>(slot), 0);
    // Repeats on the copy the exchange the row stands for. Without it the next row would name a
    // slot its part has already left.
    std::swap(walk[at], walk[slot]);
  }
  // Parts fitted.
  for (size_t slot = 0; slot < now.size(); ++slot) {
    if (!now[slot] || ImproveHolds(before, now[slot])) continue;
    task.AddWorkTask(std::make_shared<DataPack>(now[slot]), static_cast<int32_t>(slot),
                     static_cast<int32_t>(LaboTask::GetWorkTime(s.airplane_, now[slot], true)));
  }
}

void SubForm::Improve::prepareReinforce(LaboTask& task) {
  const AppData& app = AppData::GetInstance();
  task.Init(LaboTask::TYPE_PARTS_REINFORCE, DataPack(s.parts_));
  // An index outside the item list gives null instead of reading past its end.
  const auto stack = [&app](int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < app.items_.size() ? app.items_[static_cast<size_t>(index)]
                                                                        : nullptr;
  };
  // Removals {slot, item index, points paid or -1}; a recycled item comes
  // back to the stock at the end of its row.
  std::vector<std::shared_ptr<Item>> recycled;
  for (const auto& removal : s.qlist2_) {
    if (removal.IsNull() || removal.Length() < 3) continue;
    const auto item = stack(removal[1]);
    const int32_t points = removal[2];
    task.AddWorkTask(removal[0], -1,
                     static_cast<int32_t>(LaboTask::GetWorkTime(s.parts_, item, false, points >= 1)), points);
    // Only a removal paid with at least 1 point gives its item back; one with 0 or -1 cannot serve
    // an insertion below.
    if (points >= 1 && item) recycled.push_back(item);
  }
  // Insertions of new items; one that a recycle of this order gives back
  // is not taken from the stock at the start.
  for (size_t slot = 0; slot < s.qlist1_.size(); ++slot) {
    const IntArray& plan = s.qlist1_[slot];
    if (plan.IsNull() || plan.Length() < 2 || plan[0] == -1 || plan[1] != 0) continue;
    const auto item = stack(plan[0]);
    if (!item) continue;
    auto pack = std::make_shared<DataPack>(item);
    // The item is matched by id and quality, not by pointer, as any item of the same stack will
    // do.
    const auto same = std::find_if(recycled.begin(), recycled.end(), [&item](const std::shared_ptr<Item>& r) {
      return r->itemId_ == item->itemId_ && r->quality_ == item->quality_;
    });
    if (same != recycled.end()) {
      pack->SetOption(1);
      // Each recycled item covers one insertion. With one recycled and two equal insertions, the
      // first gets option 1 and the second does not.
      recycled.erase(same);
    }
    task.AddWorkTask(pack, static_cast<int32_t>(slot),
                     static_cast<int32_t>(LaboTask::GetWorkTime(s.parts_, item, true, false)));
  }
}

// The target is an empty pack, because the items sit in the rows. Entries of list1_ that are
// negative, past the end of the list or without an item are skipped.
void SubForm::Improve::prepareAnalyze(LaboTask& task) {
  const AppData& app = AppData::GetInstance();
  task.Init(LaboTask::TYPE_ANALYZE, DataPack());
  for (int32_t i = 0; !s.list1_.IsNull() && i < s.list1_.Length(); ++i) {
    const int32_t index = s.list1_[i];
    if (index < 0 || static_cast<size_t>(index) >= app.items_.size() || !app.items_[static_cast<size_t>(index)]) {
      continue;
    }
    const auto& item = app.items_[static_cast<size_t>(index)];
    task.AddWorkTaskAnalyze(std::make_shared<DataPack>(item), static_cast<int32_t>(LaboTask::GetWorkTimeAnalyze(item)));
  }
}

bool SubForm::Improve::updateConfirm() {
  AppData& app = AppData::GetInstance();
  // This test must stay first: without a prepared task floor_ may be null, and the code below uses
  // it unchecked.
  if (s.value4_ != 1) {
    s.Pop(-1);
    return s.MyFormBase::Push(LT(u"作業できる施設が空いていません"));
  }
  if (s.dialog_) {
    const std::shared_ptr<SubForm> child = std::move(s.dialog_);
    s.dialog_.reset();
    if (child->result_ == 0) {
      startWork();
      // The 1 tells the screen below that work has started; readPlaneChild() passes it on and
      // finish() then leaves the slots unreverted. Other answers keep the confirmation open.
      return s.Pop(1);
    }
  }
  s.updateMedalCount(s.value3_);
  if (s.canvas_->CheckKeyPulse(Canvas::KEY_SELECT)) {
    s.dialog_ = MakeMedalDialogYesNo(LT(u"作業を開始します"), s.value3_, -1);
    return s.FormBase::Push(s.dialog_);
  }
  if (app.IsPushSoftLabel(AppData::SOFT_MODORU)) {
    LaboTask& task = s.floor_->laboTask_;
    // The prepared rows are dropped with the task, so that backing out does not leave the floor
    // with work that never began.
    task.workData_.clear();
    task.Stop();
    return s.Pop(-1);
  }
  return true;
}

void SubForm::Improve::startWork() {
  AppData& app = AppData::GetInstance();
  LaboTask& task = s.floor_->laboTask_;
  if (s.value1_ > 0) app.SubMoney(s.value1_);
  if (s.value3_ > 0) {
    Counter::CountUp(Counter::Speed, s.value3_);
    app.SubMedal(s.value3_, CoinLogType::GAME, IntArray(0));
  }
  // Decides, with the chosen medals counted in, whether any time is left. Below 1 the work is
  // completed at once and no start is announced.
  const bool immediate = task.GetTotalTime(s.value3_) < 1;
  // The rows lead from the opening layout to the new one, so the aircraft must stand at the
  // opening when they are applied. For {A, B} changed to {B, A} the row is (1, 0); applied to {B,
  // A} it would undo the change.
  if (s.type_ == TYPE_IMPROVE_CONFIRM) restoreOpening();
  task.medal_ = s.value3_;
  task.Start();
  if (immediate) {
    s.LaboTaskFinish(s.floor_);
  } else {
    announceStart();
  }
}

// Works through the stock calls, unlike revert(), because the confirmation is given the slot
// snapshot but not that of the stock.
void SubForm::Improve::restoreOpening() {
  AppData& app = AppData::GetInstance();
  if (!s.airplane_ || s.airplane_->parts_.IsNull() || s.airplane_->parts_.Length() == 0) return;
  auto& row = s.airplane_->parts_[0];
  const auto before = opening();
  const int32_t n = std::min(row.Length(), static_cast<int32_t>(before.size()));
  // All slots are emptied before any is filled. In one pass, going from {B, A} back to {A, B}
  // would try to take A from the stock while it still sits in slot 1.
  for (int32_t i = 0; i < n; ++i) {
    if (row[i]) app.AddStockParts(row[i], false);
    row[i] = nullptr;
  }
  for (int32_t i = 0; i < n; ++i) {
    const auto& part = before[static_cast<size_t>(i)];
    if (part) app.SubStockParts(part);
    row[i] = part;
  }
}

void SubForm::Improve::announceStart() {
  AppData& app = AppData::GetInstance();
  app.PlaySe(kImproveStartSe);
  switch (s.type_) {
    case TYPE_IMPROVE_CONFIRM:
      app.AddPopupMessage(kImproveWorkshopIcon, LT(u"<co=0,0,255><0></co>のｶｽﾀﾏｲｽﾞ開始",
                                                   s.airplane_ ? s.airplane_->GetName() : String(u"")));
      break;
    case TYPE_REINFORCE_CONFIRM: {
      // The aircraft's name is preferred; without an aircraft the part's own name is shown, and
      // without either an empty one.
      const String name = s.airplane_ ? s.airplane_->GetName() : s.parts_ ? s.parts_->GetName() : String(u"");
      app.AddPopupMessage(kImproveWorkshopIcon, LT(u"<co=0,0,255><0></co>の改良開始", name));
      break;
    }
    case TYPE_ANALYZE_CONFIRM: {
      int32_t n = 0;
      // Entries of -1 are not counted: {3, -1, 5} announces 2 items.
      for (int32_t i = 0; !s.list1_.IsNull() && i < s.list1_.Length(); ++i) n += s.list1_[i] != -1 ? 1 : 0;
      app.AddPopupMessage(kImproveLaboIcon, LT(u"<co=0,0,255><0>個</co>のｱｲﾃﾑを解析するのじゃ", n));
      break;
    }
    default:
      app.AddPopupMessage(kImproveLaboIcon, LT(u"<co=0,0,255><0></co>を進化させるのじゃ",
                                               s.technology_ ? s.technology_->name_ : String(u"")));
      break;
  }
}

// --- the finish ---

void SubForm::Improve::initFinish() {
  s.qlist1_.clear();
  s.improveEffects_.clear();
  s.improveSlots_ = {};
  s.mode_ = 0;
  const LaboTask* task = s.floor_ ? &s.floor_->laboTask_ : nullptr;
  s.airplane_ = task ? task->target_.GetPlane() : nullptr;
  if (!s.airplane_) {
    // Without an aircraft there is nothing to animate, so the screen goes straight to the mode
    // that waits for select and closes.
    s.mode_ = 2;
    return;
  }
  const auto after = slots();
  // The slots before the work, rebuilt on a copy: the aircraft keeps what
  // the work gave it, whatever becomes of this screen.
  auto before = after;
  std::vector<size_t> freed;
  // Takes the fitted parts out of the copy and notes their slots, which the removed parts fill
  // first in the next loop. With {X, B} after the work, X fitted and A removed, the copy becomes
  // {none, B} and then {A, B}.
  for (const auto& pack : task->insertData_) {
    const auto part = pack ? pack->GetParts() : nullptr;
    const auto found = part ? std::find(before.begin(), before.end(), part) : before.end();
    if (found == before.end()) continue;
    *found = nullptr;
    freed.push_back(static_cast<size_t>(found - before.begin()));
  }
  size_t next = 0;
  for (const auto& pack : task->removeData_) {
    const auto part = pack ? pack->GetParts() : nullptr;
    if (!part || before.empty()) continue;
    if (next < freed.size()) {
      before[freed[next++]] = part;
    } else {
      const auto empty = std::find(before.begin(), before.end(), nullptr);
      before[empty == before.end() ? 0 : static_cast<size_t>(empty - before.begin())] = part;
    }
  }
  s.improveSlots_ = {before, after};
  // The values before, read off a copy of the aircraft with those slots
  // (without slots, the copy is the aircraft as it stands).
  Airplane previous(*s.airplane_);
  if (!before.empty()) {
    // Every row gets new arrays, so writing the old slots into row 0 below cannot reach the arrays
    // of the real aircraft.
    previous.parts_ = sys::Array<sys::Array<PartsPtr>>(s.airplane_->parts_.Length());
    for (int32_t r = 0; r < previous.parts_.Length(); ++r) {
      const auto& source = s.airplane_->parts_[r];
      if (source.IsNull()) continue;
      previous.parts_[r] = sys::Array<PartsPtr>(source.Length());
      for (int32_t i = 0; i < source.Length(); ++i) previous.parts_[r][i] = source[i];
    }
    for (size_t i = 0; i < before.size(); ++i) previous.parts_[0][static_cast<int32_t>(i)] = before[i];
  }
  for (int32_t speck = 0; speck < kImproveSpecks; ++speck) {
    const int32_t was = previous.GetSpeck(speck);
    // A value that went from 100 to 130 starts as {100, 100, 130, 0, 0}. The difference stays 0
    // until the fit frame, which holds the shown value at 100.
    s.qlist1_.push_back(IntArray({was, was, s.airplane_->GetSpeck(speck), 0, 0}));
  }
}

// Mode 0 waits, mode 1 plays the removals, the fittings and the changing values, and mode 2 waits
// for select to close. A press of select shortens the first two.
bool SubForm::Improve::updateFinish() {
  ++s.frame_;
  // An effect is {slot, 0 for removed or 1 for fitted, age}. Ageing comes before new ones are
  // added, so a new effect is left with age 0 after its first update.
  for (auto& effect : s.improveEffects_) ++effect[2];
  std::erase_if(s.improveEffects_, [](const IntArray& e) { return e[2] > kImproveEffectAge; });
  const bool select = s.canvas_->CheckKeyPulse(Canvas::KEY_SELECT);
  switch (s.mode_) {
    case 0:
      if (s.frame_ >= kImproveOpenFrames || select) {
        s.mode_ = 1;
        s.frame_ = 0;
      }
      return true;
    case 1: break;
    default:
      if (select) {
        // The task is stopped only on closing, as initFinish() still had to read its aircraft and
        // part lists.
        if (s.floor_) s.floor_->laboTask_.Stop();
        return s.Pop(-1);
      }
      return true;
  }
  for (auto& row : s.qlist1_) {
    if (row[kDiff] == 0) continue;
    ++row[kCounter];
    if (row[kShown] == row[kAfter]) continue;
    // The place in the list is the speck number, because initFinish() adds the rows in that order;
    // reordering or skipping rows would break this.
    const int32_t speck = static_cast<int32_t>(&row - s.qlist1_.data());
    if (ImproveSlides(speck) && !select) {
      const int64_t rest = int64_t{row[kAfter]} - row[kShown];
      // A fifth of the rest, but at least 1, so the value does arrive. From 100 to 130 the steps
      // are 6, then 24 / 5 = 4, giving 106 and 110. The 64-bit rest keeps the subtraction from
      // overflowing.
      const int64_t step = std::max<int64_t>(std::llabs(rest) / 5, 1);
      row[kShown] = static_cast<int32_t>(row[kShown] + (rest > 0 ? step : -step));
    } else {
      row[kShown] = row[kAfter];
    }
  }
  const auto& [before, after] = s.improveSlots_;
  if (select && s.frame_ < kImproveRemoveFrame) s.frame_ = kImproveRemoveFrame;
  // The equality test makes the effects appear once. It works because frame_ rises by 1 and a jump
  // lands exactly on this frame.
  if (s.frame_ == kImproveRemoveFrame) {
    for (size_t i = 0; i < before.size() && i < after.size(); ++i) {
      if (before[i] && !after[i]) s.improveEffects_.push_back(IntArray({static_cast<int32_t>(i), 0, 0}));
    }
  }
  if (select && s.frame_ < kImproveFitFrame) s.frame_ = kImproveFitFrame;
  if (s.frame_ == kImproveFitFrame) {
    for (size_t i = 0; i < before.size() && i < after.size(); ++i) {
      // A slot whose part was replaced by another gets only this effect; the removal effect needs
      // a slot that is empty afterwards.
      if (after[i] && after[i] != before[i]) s.improveEffects_.push_back(IntArray({static_cast<int32_t>(i), 1, 0}));
    }
    // Setting the differences releases the rows whose value changes, so their shown values start
    // to move with the next update.
    for (auto& row : s.qlist1_) row[kDiff] = row[kAfter] - row[kBefore];
  }
  // One press runs through all three jumps: at frame 5 it goes to 14, 16 and 25, adding both kinds
  // of effects and setting the differences on the way.
  if (select && s.frame_ < kImproveSettleFrame - 1) s.frame_ = kImproveSettleFrame - 1;
  if (s.frame_ >= kImproveSettleFrame || select) {
    const bool settled = std::all_of(s.qlist1_.begin(), s.qlist1_.end(),
                                     [](const IntArray& row) { return row[kShown] == row[kAfter]; });
    // Mode 1 lasts beyond the settle frame while a value is still sliding, so the screen cannot
    // close on a half-counted number.
    if (settled) {
      s.mode_ = 2;
      s.frame_ = 0;
    }
  }
  return true;
}

}  // namespace game
