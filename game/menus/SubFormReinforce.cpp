// The screens of reinforcing parts: the part select, the slot plan, the
// item pick, the removal choice and the finish's play-back.
//
// The plan never touches the part: it keeps per slot {item index or -1,
// 1 when that is the item of the opening, 1 when the old item is recycled}
// and a working stock, and only the recycling points are paid at once (the
// revert question gives them back). What the item pick offers is the
// working stock less the new items planned into the other slots.
//
// The finish works on the part the floor's task has already changed. Its
// set-up gives the part at once what the change gives it (the attribute
// and special effects of the inserted items, the found marks) and stops
// the task; the play-back then runs on a copy of the part rebuilt with the
// slots of before, so nothing live is lowered for the show and closing the
// screen at any frame leaves the finished part.

#include "game/menus/SubFormReinforce.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>

#include "framework/app/Canvas.h"
#include "framework/runtime/lang/JInteger.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/base/LaboTask.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/data/AttributeData.h"
#include "game/data/BaseData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/SpecialEffectData.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"

namespace game {

namespace {

// The story events of the screens.
constexpr int32_t kSelectEvent = 180;
// The numbers from here to the pair events are keys into the game's events. The code asks
// CheckAlreadyEvent before running most of them, so a changed number also changes which record of
// having been told is looked up.
constexpr int32_t kPlanEvent = 127;
constexpr int32_t kPlanFirstEvent = 316;
constexpr int32_t kRemoveEvent = 128;
constexpr int32_t kAttributeEvent = 467;
constexpr int32_t kEffectEvent = 468;
constexpr int32_t kEffectFollowEvent = 475;
constexpr int32_t kEffectPartsEvent = 474;
constexpr int32_t kGoodPairEvent = 319;
constexpr int32_t kBadPairEvent = 320;
// The sounds of the finish.
constexpr int32_t kTakeOutSe = 7;
constexpr int32_t kPutInSe = 6;
// The steps of the finish's play-back.
constexpr int32_t kStepFocus = 0;
// Has no length of its own: the step stays at the front of the queue until settled() reports that
// numbers and effects have come to rest.
constexpr int32_t kStepSettle = 1;
// Last in the queue. It turns mode_ to 2 and restarts frame_, from which the wait before closing
// is counted.
constexpr int32_t kStepEnd = 2;
// Step rows are {step, frame, arguments}. A take-out lists its slots from position 2 on, so {100,
// 0, 0, 2} empties slots 0 and 2 together, while a put-in names one slot.
constexpr int32_t kStepTakeOut = 100;
constexpr int32_t kStepPutIn = 101;
// The finish's frames: the opening, the take-out, the put-in and the
// bonus, the hurried take-out and the steps' ends.
constexpr int32_t kOpeningFrames = 10;
// The step is done when its frame passes this value. Frames 0 to 7 wait, and the update that finds
// 8 ends the step and goes straight on to the next one.
constexpr int32_t kFocusEnd = 7;
constexpr int32_t kTakeOutFrame = 9;
// Where a key press moves the take-out to once the items are out: past the bulk of the wait but
// short of its end, so that frames 23 to 26 still play.
constexpr int32_t kTakeOutHurry = 23;
constexpr int32_t kTakeOutEnd = 26;
constexpr int32_t kPutInFrame = 14;
constexpr int32_t kBonusFrame = 28;
constexpr int32_t kPutInEnd = 31;
constexpr int32_t kEndCloseFrame = 3;
// The effects: a removal particle, a bonus pop-up.
constexpr int32_t kEffectParticle = 0;
constexpr int32_t kEffectPopup = 1;
// Compared with the age before it is raised. A pop-up starts at age -1, so its pair event comes on
// the 16th pass of ageEffects and its removal on the 26th, when the age reaches 25.
constexpr int32_t kPopupEventAge = 14;
constexpr int32_t kPopupEnd = 24;
constexpr int32_t kParticleEnd = 10;
// A row's counter that does not run.
constexpr int32_t kStopped = std::numeric_limits<int32_t>::min();
// The cells of a row of the item pick.
constexpr int32_t kPickColumns = 5;
// The part specks the finish shows.
constexpr int32_t kShownSpecks = PartsData::SPECK_END;

// The speck's value is kept within 0 and REINFORCE_SLOT_MAX because callers index reinforceSlot_
// up to this count. A null part has no slots, which lets initPlan build an empty plan for it.
int32_t SlotCount(const std::shared_ptr<Parts>& part) {
  return part ? std::clamp(part->GetSpeck(PartsData::SPECK_REINFORCE), 0, Parts::REINFORCE_SLOT_MAX) : 0;
}

// Items are named across these screens by their index in items_, where each quality of a kind has
// its own entry. An index of -1 or past the end gives null, so callers can pass a plan's "none"
// without testing it first.
std::shared_ptr<Item> ItemAt(const AppData& app, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < app.items_.size() ? app.items_[static_cast<size_t>(index)]
                                                                      : nullptr;
}

// An empty slot stays -1. Otherwise kind and quality together select the entry of items_, the form
// in which plans and play-back rows name an item.
int32_t SlotIndex(const AppData& app, const Parts::ReinforceSlot& slot) {
  return slot.itemId_ == -1 ? -1 : app.GetItemIndex(slot.itemId_, slot.quality_);
}

// False for the start row that follows the slots, since the cursor then equals the plan's size. A
// caller that has passed this test may read all three values of the row.
bool PlanRow(const std::vector<IntArray>& plan, int32_t slot) {
  return slot >= 0 && static_cast<size_t>(slot) < plan.size() && !plan[static_cast<size_t>(slot)].IsNull() &&
         plan[static_cast<size_t>(slot)].Length() >= 3;
}

// A copy of the part that shares no array with it, so that the play-back
// changes nothing of the live part.
std::shared_ptr<Parts> DetachedCopy(const Parts& part) {
  // Copying a Parts copies its array handles, so until the arrays are cloned below, a write
  // through the copy would show in the live part.
  auto copy = std::make_shared<Parts>(part);
  if (!part.bonusSpeck_.IsNull()) copy->bonusSpeck_ = part.bonusSpeck_.Clone();
  if (!part.specialEffects_.IsNull()) {
    // Both levels are cloned. PutItemIn raises an effect's value inside its row, and with only the
    // outer array cloned that write would still reach the row of the source part.
    sys::Array<IntArray> effects(part.specialEffects_.Length());
    for (int32_t i = 0; i < effects.Length(); ++i) {
      effects[i] = part.specialEffects_[i].IsNull() ? IntArray() : part.specialEffects_[i].Clone();
    }
    copy->specialEffects_ = effects;
  }
  return copy;
}

// Puts the stack of index into slot as the work does (no bonus yet) and
// applies its attribute and special-effect rows. The attribute it gave
// (-1 none) and the special effects of its rows come back for the story
// events.
struct PutInOutcome {
  int32_t attribute = -1;
  std::vector<int32_t> effects;
};

// Shared by initFinish, which works out the final state, and putIn, which shows it. Both therefore
// get the same attribute and effects as long as they handle the slots in the same order.
PutInOutcome PutItemIn(const AppData& app, Parts& part, int32_t slot, int32_t index) {
  PutInOutcome outcome;
  part.SetReinforceSlot(slot, ItemAt(app, index), false);
  for (const auto& row : part.GetReinforce(slot)) {
    if (row[0] == ItemData::REINEFF_ATTRIBUTE) {
      // Only a part without an attribute (0) takes the item's. With several such items the first
      // one put in wins, and for the later ones the outcome stays -1, so no event is told for
      // them.
      if (part.attribute_ == 0) {
        part.SetAttribute(row[1]);
        if (part.attribute_ != 0) outcome.attribute = part.attribute_;
      }
    } else if (row[0] == ItemData::REINEFF_SE) {
      // The item's row holds id, kind, value, while the part's effect holds id, value, kind and a
      // fixed mark. The two middle values change places when the effect is written.
      const int32_t id = row[1];
      const int32_t kind = row[2];
      const int32_t value = row[3];
      const int32_t count = part.specialEffects_.IsNull() ? 0 : part.specialEffects_.Length();
      // While the part has a free place the effect is appended, even beside one of the same id.
      // Arrays have a fixed length, so a longer one is built and takes over the existing rows.
      if (count < part.GetSpecialEffectSlot()) {
        sys::Array<IntArray> grown(count + 1);
        for (int32_t i = 0; i < count; ++i) grown[i] = part.specialEffects_[i];
        grown[count] = IntArray{id, value, kind, 0};
        part.specialEffects_ = grown;
      } else {
        // With no place left, an effect can only strengthen its equals: same id, same kind, not
        // fixed, lower value. A held 10 becomes 15 when the item brings 15 and stays 10 when it
        // brings 8. Other effects are left alone.
        for (int32_t i = 0; i < count; ++i) {
          IntArray& effect = part.specialEffects_[i];
          if (effect.IsNull() || effect.Length() < Parts::SE_END || effect[Parts::SE_FIX] == 1) continue;
          if (effect[Parts::SE_ID] == id && effect[Parts::SE_ISMUL] == kind && effect[Parts::SE_VALUE] < value) {
            effect[Parts::SE_VALUE] = value;
          }
        }
      }
      // Reported even when the part had no room and nothing was raised, so the story event can
      // speak of an effect that the part did not gain.
      outcome.effects.push_back(id);
    }
  }
  return outcome;
}

// Empties the slots from the last to the first. The two resets run once at the end, so that they
// see the part without any of the removed items; run between the slots, they would still find
// items that are about to go.
void TakeItemsOut(Parts& part, const std::vector<int32_t>& slots) {
  for (auto it = slots.rbegin(); it != slots.rend(); ++it) part.SetReinforceSlot(*it, std::shared_ptr<Item>());
  part.CheckAndResetAttribute();
  part.CheckAndResetSe();
}

// The slots of a finish that lose their item and those that get one.
struct SlotChanges {
  std::vector<int32_t> removed;
  std::vector<int32_t> inserted;
};

// Reads the {before, after, changed, taken out} rows of initFinish. A replaced item such as {12,
// 40, 1, 1} lands in both lists, {12, -1, 1, 1} only in removed and {-1, 40, 1, 0} only in
// inserted. Both lists are in ascending slot order.
SlotChanges ChangesOf(const std::vector<IntArray>& rows) {
  SlotChanges changes;
  for (size_t i = 0; i < rows.size(); ++i) {
    const IntArray& row = rows[i];
    if (row[2] == 0) continue;
    if (row[3] == 1) changes.removed.push_back(static_cast<int32_t>(i));
    if (row[1] != -1 && (row[0] == -1 || row[3] == 1)) changes.inserted.push_back(static_cast<int32_t>(i));
  }
  return changes;
}

String AttributeName(const AppData& app, int32_t id) {
  const auto record = RecordAt(app.attributeData_, id);
  return record ? record->name_ : String(u"");
}

String EffectName(const AppData& app, int32_t id) {
  const auto record = RecordAt(app.specialEffectData_, id);
  return record ? record->name_ : String(u"");
}

String ItemName(const AppData& app, int32_t index) {
  const auto item = ItemAt(app, index);
  return item ? item->GetName() : String(u"");
}

}  // namespace

void SubForm::Reinforce::init() {
  switch (s.type_) {
    case TYPE_REINFORCE_PARTS_SELECT: initSelect(); break;
    case TYPE_REINFORCE_PARTS: initPlan(); break;
    case TYPE_REINFORCE_PARTS_ITEM: initItemPick(); break;
    case TYPE_REINFORCE_REMOVE: initRemove(); break;
    case TYPE_REINFORCE_FINISH: initFinish(); break;
    default: break;
  }
}

bool SubForm::Reinforce::update() {
  switch (s.type_) {
    case TYPE_REINFORCE_PARTS_SELECT: return updateSelect();
    case TYPE_REINFORCE_PARTS: return updatePlan();
    case TYPE_REINFORCE_PARTS_ITEM: return updateItemPick();
    case TYPE_REINFORCE_REMOVE: return updateRemove();
    case TYPE_REINFORCE_FINISH: return updateFinish();
    default: return true;
  }
}

// --- the part select ---

void SubForm::Reinforce::initSelect() {
  // Loose parts are entered first, without an aircraft, then the mounted parts with the aircraft
  // that carries them. Only parts that can be reinforced get in.
  AppData& app = AppData::GetInstance();
  std::vector<PartsTableEntry> entries;
  for (const auto& part : app.parts_) {
    if (part && part->IsReinforce()) entries.push_back({part, nullptr});
  }
  for (const auto& plane : app.airplanes_) {
    if (!plane || plane->parts_.IsNull()) continue;
    for (int32_t row = 0; row < plane->parts_.Length(); ++row) {
      const auto& slots = plane->parts_[row];
      for (int32_t i = 0; !slots.IsNull() && i < slots.Length(); ++i) {
        if (slots[i] && slots[i]->IsReinforce()) entries.push_back({slots[i], plane});
      }
    }
  }
  s.partsTable_ = s.GetPartsTable(entries, 0);
  // The composition's part select shares the list with the categories
  // first and tells no story.
  const bool compose = s.type_ == TYPE_COMPOSE_PARTS_SELECT;
  s.tabs_ = compose ? IntArray{PARTSLIST_MAIN, PARTSLIST_SPECK, PARTSLIST_REINFORCE}
                    : IntArray{PARTSLIST_REINFORCE, PARTSLIST_SPECK, PARTSLIST_MAIN};
  s.tab_ = 0;
  s.page_ = 0;
  s.scrollValue_ = 0;
  s.select_ = 0;
  const DataList& first = s.partsTable_.front().rows;
  // A first row that is an aircraft header is no part, so the cursor starts on the row below it.
  if (first.size() >= 2 && first[0] && first[0]->type_ == DataPack::TYPE_PLANE) s.select_ = 1;
  // The aircraft view: a page per aircraft of the first page, its header
  // and the parts below it; loose parts belong to none.
  s.partsTable2_.clear();
  for (const auto& row : first) {
    if (row && row->type_ == DataPack::TYPE_PLANE) {
      s.partsTable2_.push_back({-1, {row}});
    } else if (!s.partsTable2_.empty()) {
      s.partsTable2_.back().rows.push_back(row);
    }
  }
  s.value4_ = s.partsTable2_.empty() ? -1 : 0;
  if (!compose && !app.CheckAlreadyEvent(kSelectEvent)) app.ExecEvent(kSelectEvent);
}

// Opens the slot plan for the chosen part. A plan that ends with -1 was left without starting work
// and returns the player to the list; another result closes the list too and is passed on.
bool SubForm::Reinforce::updateSelect() {
  AppData& app = AppData::GetInstance();
  if (s.dialog_) {
    const std::shared_ptr<SubForm> child = std::move(s.dialog_);
    s.dialog_.reset();
    if (child->result_ != -1) return s.Pop(child->result_);
  }
  const std::shared_ptr<Parts> part = s.ControlPartsTable();
  if (part && s.canvas_->CheckKeyPulse(orvel::Canvas::KEY_SELECT)) {
    // A part already being worked on is turned away here, before a plan for it can be opened.
    if (part->IsWorking()) return s.Push(LT(u"そのパーツは改良中です"));
    auto plan = std::make_shared<SubForm>(TYPE_REINFORCE_PARTS);
    plan->parts_ = part;
    plan->airplane_ = part->GetEquipAirplane();
    // The floor may be null when there is no hangar. It is only carried along here and handed on
    // to the confirmation by startPlan.
    plan->floor_ = app.hangar_ ? app.hangar_->GetIdleFloor(HangarFloor::MODEL_WORKSHOP) : nullptr;
    s.dialog_ = plan;
    return s.FormBase::Push(plan);
  }
  if (app.IsPushSoftLabel(AppData::SOFT_MODORU)) return s.Pop(-1);
  return true;
}

// --- the slot plan ---

void SubForm::Reinforce::initPlan() {
  AppData& app = AppData::GetInstance();
  // The points at the opening are the base of the refund: updatePlan's revert question and
  // finish() both bring the balance back to this number.
  s.value1_ = app.save_->ints[AppData::SAVEI_POINT];
  s.value2_ = app.GetMedal();
  const int32_t n = SlotCount(s.parts_);
  s.qlist1_.clear();
  for (int32_t i = 0; i < n; ++i) {
    const int32_t index = SlotIndex(app, s.parts_->reinforceSlot_[static_cast<size_t>(i)]);
    // An item found in the slot starts as {index, 1, 0}, an empty slot as {-1, 0, 0}. The second
    // value later decides whether selecting the row opens the removal choice or the item pick, and
    // whether the item costs money.
    s.qlist1_.push_back(IntArray{index, index != -1 ? 1 : 0, 0});
  }
  // The working stock has one count per entry of items_, under the same index. Recycling adds to
  // it here and leaves the real stock alone.
  s.list1_ = IntArray(static_cast<int32_t>(app.items_.size()));
  for (size_t k = 0; k < app.items_.size(); ++k) {
    const auto& item = app.items_[k];
    s.list1_[static_cast<int32_t>(k)] =
        item ? static_cast<int32_t>(std::clamp<int64_t>(item->GetStock(), 0, INT32_MAX)) : 0;
  }
  s.reinforceRemovals_.clear();
  s.reinforceRemoveEffects_.clear();
  s.select_ = 0;
  if (!s.parts_) return;
  const String name = s.parts_->GetName();
  // The introduction that names the number of slots is told once, and only for a part with at
  // least two of them; otherwise the ordinary plan event runs.
  if (app.CheckAlreadyEvent(kPlanFirstEvent) || n < 2) {
    app.ExecEvent(kPlanEvent, name);
  } else {
    app.ExecEvent(kPlanFirstEvent, name + u"\t" + orvel::JInteger::ToString(n));
  }
}

// A closed child screen is taken in first, since its answer can change the row under the cursor or
// end the plan. Keys are read only when the plan goes on.
bool SubForm::Reinforce::updatePlan() {
  AppData& app = AppData::GetInstance();
  orvel::Canvas& canvas = *s.canvas_;
  if (s.dialog_) {
    if (const auto ended = takePlanChild()) return *ended;
  }
  const auto n = static_cast<int32_t>(s.qlist1_.size());
  if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_UP)) {
    // The cursor runs over the n slots and the start row at n. With three slots, up from 0 gives
    // (0 + 3) % 4 = 3, the start row, and down from there gives 0.
    s.select_ = (s.select_ + n) % (n + 1);
  } else if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_DOWN)) {
    s.select_ = (s.select_ + 1) % (n + 1);
  }
  if (canvas.CheckKeyPulse(orvel::Canvas::KEY_SELECT)) {
    if (s.select_ == n) return startPlan();
    if (PlanRow(s.qlist1_, s.select_)) {
      const IntArray& plan = s.qlist1_[static_cast<size_t>(s.select_)];
      // A slot that is empty or holds a newly planned item goes to the item pick, where the choice
      // can simply be replaced. An item of the opening has to pass the removal choice first.
      return plan[0] == -1 || plan[1] == 0 ? openItemPick(s.select_) : openRemove(s.select_);
    }
  }
  if (app.IsPushSoftLabel(AppData::SOFT_HAZUSU) && PlanRow(s.qlist1_, s.select_)) {
    IntArray& plan = s.qlist1_[static_cast<size_t>(s.select_)];
    if (plan[0] != -1 && plan[1] == 1) return openRemove(s.select_);
    // A newly planned item has cost nothing yet, so it is dropped at once. The row's third value
    // stays, because it still tells that the old item of this slot was recycled.
    plan[0] = -1;
  }
  if (app.IsPushSoftLabel(AppData::SOFT_MODORU)) {
    // The question comes after any removal of an old item, including one that paid no points,
    // since leaving would lose that decision.
    if (s.reinforceRemovals_.empty()) return s.Pop(-1);
    return s.Push(LT(u"変更した内容を戻します"), BUTTONSTR_HAI_IIE);
  }
  return true;
}

// Takes the answer of the screen that has closed. No value means that the plan goes on with this
// update; a value is what updatePlan has to return at once.
std::optional<bool> SubForm::Reinforce::takePlanChild() {
  AppData& app = AppData::GetInstance();
  const std::shared_ptr<SubForm> child = std::move(s.dialog_);
  s.dialog_.reset();
  // The cursor has not moved since the child was opened, as updatePlan comes here before it reads
  // the keys, so it still names the child's slot.
  const int32_t slot = s.select_;
  switch (child->type_) {
    case TYPE_REINFORCE_PARTS_ITEM:
      if (child->result_ == 0 && PlanRow(s.qlist1_, slot)) {
        // A pick closed with 0 but without an item clears the slot, which is how an empty cell
        // works. Only the index is written, so the mark of a recycled old item stays.
        s.qlist1_[static_cast<size_t>(slot)][0] = child->item_ ? child->item_->id_ : -1;
      }
      return std::nullopt;
    case TYPE_REINFORCE_REMOVE: {
      if (!PlanRow(s.qlist1_, slot)) return std::nullopt;
      const int32_t index = s.qlist1_[static_cast<size_t>(slot)][0];
      const auto item = ItemAt(app, index);
      if (child->result_ == 1 && item) {
        // Recycling takes the points at once and returns the item to the working stock, so it can
        // be planned again into a slot. The removal row keeps the cost; the other choice, 0,
        // records -1 there and returns nothing to the stock.
        const int32_t cost = item->GetRecycleCost();
        app.SubPoint(cost);
        ++s.list1_[index];
        s.reinforceRemovals_.push_back(IntArray{slot, index, cost});
        s.reinforceRemoveEffects_.push_back(IntArray{slot, 1, 0, index, 0, 0, 0, 0});
        s.qlist1_[static_cast<size_t>(slot)] = IntArray{-1, 0, 1};
      } else if (child->result_ == 0 && index != -1) {
        s.reinforceRemovals_.push_back(IntArray{slot, index, -1});
        s.reinforceRemoveEffects_.push_back(IntArray{slot, 0, 0, index});
        s.qlist1_[static_cast<size_t>(slot)] = IntArray{-1, 0, 0};
      }
      return std::nullopt;
    }
    case TYPE_REINFORCE_CONFIRM:
      if (child->result_ != -1) {
        // Passing the result on sets it on the plan as well, and by that finish() knows that the
        // points paid must not be given back.
        return s.Pop(child->result_);
      }
      return std::nullopt;
    default:
      // The revert question.
      if (child->result_ == 0) {
        const int32_t points = app.save_->ints[AppData::SAVEI_POINT];
        // Gives back the difference to the opening balance, not the sum of the recorded costs.
        // Opened with 500 points and now at 380, the plan returns 120.
        if (points != s.value1_) app.AddPoint(s.value1_ - points);
        return s.Pop(-1);
      }
      return std::nullopt;
  }
}

// Gives back the recycling points when the plan ends without work started. After the revert
// question has already restored the balance, the difference is 0, so nothing is added a second
// time.
void SubForm::Reinforce::finish() {
  if (s.type_ != TYPE_REINFORCE_PARTS || s.result_ != -1) return;
  // Work started keeps what it paid, also when the plan goes before it
  // read its confirmation's answer.
  if (s.dialog_ && s.dialog_->type_ == TYPE_REINFORCE_CONFIRM && s.dialog_->result_ != -1) return;
  AppData& app = AppData::GetInstance();
  const int32_t points = app.save_->ints[AppData::SAVEI_POINT];
  if (points != s.value1_) app.AddPoint(s.value1_ - points);
}

// Checks in turn that the plan holds any work and that the money suffices, then opens the
// confirmation. No money is taken here; the confirmation receives the price, the plan, the
// removals and the floor.
bool SubForm::Reinforce::startPlan() {
  AppData& app = AppData::GetInstance();
  IntTable rows(static_cast<int32_t>(s.qlist1_.size()));
  for (size_t i = 0; i < s.qlist1_.size(); ++i) rows[static_cast<int32_t>(i)] = s.qlist1_[i];
  if (app.GetPartsReinforceTime(s.parts_, rows) == 0) {
    return s.Push(LT(u"改良に使用するｱｲﾃﾑを\n設定してください"));
  }
  int64_t price = 0;
  for (const IntArray& plan : s.qlist1_) {
    // Only new items cost money; one that has stayed since the opening (second value 1) is
    // skipped. The sum is 64 bits wide, so CheckMoney sees the full price even where the
    // confirmation's 32-bit field has to be capped.
    if (plan[0] == -1 || plan[1] != 0) continue;
    if (const auto item = ItemAt(app, plan[0])) price += item->GetReinforceCost();
  }
  if (!app.CheckMoney(price)) return s.Push(LT(u"お金が足りません"));
  auto confirm = std::make_shared<SubForm>(TYPE_REINFORCE_CONFIRM);
  confirm->value1_ = static_cast<int32_t>(std::min<int64_t>(price, INT32_MAX));
  confirm->parts_ = s.parts_;
  confirm->qlist1_ = s.qlist1_;
  confirm->qlist2_ = s.reinforceRemovals_;
  confirm->floor_ = s.floor_;
  s.dialog_ = confirm;
  return s.FormBase::Push(confirm);
}

// Works on a clone, so the plan's own stock is not reduced. The item planned into the asked slot
// itself is not taken off, which keeps the present choice on offer: with one in stock and planned
// here, the pick still finds 1.
IntArray SubForm::Reinforce::freeStock(int32_t slot) const {
  IntArray stock = s.list1_.Clone();
  for (size_t t = 0; t < s.qlist1_.size(); ++t) {
    const IntArray& plan = s.qlist1_[t];
    if (static_cast<int32_t>(t) == slot || plan[0] < 0 || plan[0] >= stock.Length() || plan[1] != 0) continue;
    --stock[plan[0]];
  }
  return stock;
}

bool SubForm::Reinforce::openItemPick(int32_t slot) {
  const AppData& app = AppData::GetInstance();
  const IntArray stock = freeStock(slot);
  // Every quality of a kind planned in another slot is left out.
  std::vector<bool> excluded(app.items_.size(), false);
  for (size_t t = 0; t < s.qlist1_.size(); ++t) {
    // Items that remain from the opening count as well as new ones, so one part cannot be given
    // two items of the same kind through this screen, whatever their quality.
    const int32_t index = s.qlist1_[t][0];
    const auto item = ItemAt(app, index);
    if (static_cast<int32_t>(t) == slot || !item) continue;
    excluded[static_cast<size_t>(index)] = true;
    const int32_t id = item->itemId_;
    if (id < 0 || id >= app.itemIndexTable_.Length() || app.itemIndexTable_[id].IsNull()) continue;
    for (const int32_t same : app.itemIndexTable_[id]) {
      if (same >= 0 && static_cast<size_t>(same) < excluded.size()) excluded[static_cast<size_t>(same)] = true;
    }
  }
  std::vector<int32_t> candidates;
  for (size_t k = 0; k < app.items_.size(); ++k) {
    const auto& item = app.items_[k];
    if (!item || excluded[k] || !item->IsReinforceParts()) continue;
    // An item needs stock left after the plans of the other slots. The length test keeps the index
    // inside the stock array, which was sized when the plan opened.
    if (static_cast<int32_t>(k) >= stock.Length() || stock[static_cast<int32_t>(k)] <= 0) continue;
    candidates.push_back(static_cast<int32_t>(k));
  }
  auto pick = std::make_shared<SubForm>(TYPE_REINFORCE_PARTS_ITEM);
  pick->list1_ = IntArray::From(candidates);
  pick->list2_ = stock;
  pick->qlist2_ = s.qlist1_;
  // The pointer aims at the slot inside the part but shares ownership of the whole part, so the
  // slot cannot vanish while the child screen holds it.
  pick->reinSlot_ =
      std::shared_ptr<PartsReinforceSlot>(s.parts_, &s.parts_->reinforceSlot_.at(static_cast<size_t>(slot)));
  pick->item_ = ItemAt(app, s.qlist1_[static_cast<size_t>(slot)][0]);
  pick->airplane_ = s.airplane_;
  pick->parts_ = s.parts_;
  s.dialog_ = pick;
  return s.FormBase::Push(pick);
}

bool SubForm::Reinforce::openRemove(int32_t slot) {
  const AppData& app = AppData::GetInstance();
  auto remove = std::make_shared<SubForm>(TYPE_REINFORCE_REMOVE);
  remove->parts_ = s.parts_;
  remove->item_ = ItemAt(app, s.qlist1_[static_cast<size_t>(slot)][0]);
  remove->reinSlot_ =
      std::shared_ptr<PartsReinforceSlot>(s.parts_, &s.parts_->reinforceSlot_.at(static_cast<size_t>(slot)));
  s.dialog_ = remove;
  return s.FormBase::Push(remove);
}

// --- the item pick and the removal choice ---

void SubForm::Reinforce::initItemPick() {
  const int32_t count = s.list1_.IsNull() ? 0 : s.list1_.Length();
  // Rounds up to full rows of five and keeps at least one. Seven items give two rows, the second
  // being {item, item, -1, -1, -1}; no items give one row of -1, from which the slot can still be
  // cleared.
  const int32_t rows = std::max(1, (count + kPickColumns - 1) / kPickColumns);
  s.qlist1_.clear();
  for (int32_t r = 0; r < rows; ++r) {
    IntArray row(kPickColumns);
    for (int32_t c = 0; c < kPickColumns; ++c) {
      const int32_t k = r * kPickColumns + c;
      row[c] = k < count ? s.list1_[k] : -1;
    }
    s.qlist1_.push_back(row);
  }
  s.page_ = 0;
  s.select_ = 0;
  s.mode_ = 0;
  // Puts the cursor on the item already planned. The eighth candidate (k = 7) lies on row 1,
  // column 2. If the item is not among the candidates, the cursor stays on the first cell.
  for (int32_t k = 0; s.item_ && k < count; ++k) {
    if (s.list1_[k] != s.item_->id_) continue;
    s.page_ = k / kPickColumns;
    s.select_ = k % kPickColumns;
    break;
  }
}

// page_ is the row and select_ the cell within it, and both wrap around. Left and right change the
// row, up and down the cell.
bool SubForm::Reinforce::updateItemPick() {
  AppData& app = AppData::GetInstance();
  orvel::Canvas& canvas = *s.canvas_;
  const auto rows = static_cast<int32_t>(s.qlist1_.size());
  if (rows == 0) return s.Pop(-1);
  if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_LEFT)) {
    s.page_ = (s.page_ + rows - 1) % rows;
  } else if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_RIGHT)) {
    s.page_ = (s.page_ + 1) % rows;
  }
  if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_UP)) {
    s.select_ = (s.select_ + kPickColumns - 1) % kPickColumns;
  } else if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_DOWN)) {
    s.select_ = (s.select_ + 1) % kPickColumns;
  }
  if (canvas.CheckKeyPulse(orvel::Canvas::KEY_SELECT)) {
    // A cell of -1 yields no item, and the screen still closes with 0. The plan reads that as
    // clearing the slot, whereas going back gives -1 and changes nothing.
    s.item_ = ItemAt(app, s.qlist1_[static_cast<size_t>(s.page_)][s.select_]);
    return s.Pop(0);
  }
  if (app.IsPushSoftLabel(AppData::SOFT_MODORU)) return s.Pop(-1);
  if (app.IsPushSoftLabel(AppData::SOFT_KIRIKAE)) s.mode_ = (s.mode_ + 1) % 2;
  return true;
}

void SubForm::Reinforce::initRemove() {
  AppData& app = AppData::GetInstance();
  if (!app.CheckAlreadyEvent(kRemoveEvent)) app.ExecEvent(kRemoveEvent, s.item_ ? s.item_->GetName() : String(u""));
  // The list holds the results themselves: 0 removes the item, 1 recycles it. Without the flag
  // only 0 is offered. The plan reads these same numbers, so they must change together.
  s.list1_ = app.Check(AppData::FLAG_REUSE_MATERIAL) ? IntArray{0, 1} : IntArray{0};
  s.select_ = 0;
}

bool SubForm::Reinforce::updateRemove() {
  AppData& app = AppData::GetInstance();
  orvel::Canvas& canvas = *s.canvas_;
  const int32_t n = s.list1_.Length();
  if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_UP)) {
    s.select_ = (s.select_ + n - 1) % n;
  } else if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_DOWN)) {
    s.select_ = (s.select_ + 1) % n;
  }
  if (canvas.CheckKeyPulse(orvel::Canvas::KEY_SELECT)) {
    const int32_t choice = s.list1_[s.select_];
    // Recycling is refused while the points do not cover its cost, before the screen gets a
    // result. The plan subtracts the cost without testing it again.
    if (choice == 1 && s.item_ && app.save_->ints[AppData::SAVEI_POINT] < s.item_->GetRecycleCost()) {
      return s.Push(LT(u"<0>が足りません", String(u"ﾏｲﾙﾎﾟｲﾝﾄ")));
    }
    return s.Pop(choice);
  }
  if (app.IsPushSoftLabel(AppData::SOFT_MODORU)) return s.Pop(-1);
  return true;
}

// --- the finish ---

void SubForm::Reinforce::initFinish() {
  AppData& app = AppData::GetInstance();
  s.frame_ = 0;
  s.mode_ = 0;
  // Cells of the play-back: 0 tells whether a slot is in focus, 1 names that slot, 2 is set to 0
  // with each new focus and 3 counts the updates while steps are running.
  s.list1_ = IntArray(10);
  s.qlist1_.clear();
  s.qlist2_.clear();
  s.reinforceSlots_.clear();
  s.reinforceSteps_.clear();
  s.reinforceEffects_.clear();
  // The early returns here and below come before reinforceShown_ is set. updateFinish takes its
  // absence as nothing to play and closes the screen.
  if (!s.floor_) return;
  LaboTask& task = s.floor_->laboTask_;
  const auto part = task.target_.GetParts();
  s.parts_ = part;
  if (!part || task.type_ != LaboTask::TYPE_PARTS_REINFORCE) return;
  const int32_t n = SlotCount(part);
  // Per slot {before, after, changes, taken out}; the slots the task keeps
  // no row of are unchanged.
  for (int32_t i = 0; i < n; ++i) {
    const int32_t after = SlotIndex(app, part->reinforceSlot_[static_cast<size_t>(i)]);
    const bool kept = !task.materialSlot_.IsNull() && i < task.materialSlot_.Length();
    const int32_t before = kept ? task.materialSlot_[i][0] : after;
    // The task's row holds the old item first, and a second value of -1 tells that it was taken
    // out. Item 12 replaced by 40 becomes {12, 40, 1, 1}; an untouched item 12 becomes {12, 12, 0,
    // 0}.
    const bool removed = kept && task.materialSlot_[i][1] == -1;
    const bool inserted = after != -1 && (before == -1 || removed);
    s.qlist1_.push_back(IntArray{before, after, removed || inserted ? 1 : 0, removed ? 1 : 0});
  }
  const SlotChanges changes = ChangesOf(s.qlist1_);

  // The copy the change is played on: the live part with the slots of
  // before.
  auto shown = DetachedCopy(*part);
  for (int32_t i = 0; i < n; ++i) {
    const auto item = ItemAt(app, s.qlist1_[static_cast<size_t>(i)][0]);
    if (item) {
      shown->SetReinforceSlot(i, item->GetData(), item->quality_, false);
    } else {
      shown->SetReinforceSlot(i, std::shared_ptr<ItemData>(), 0, false);
    }
  }
  // The bonuses are worked out once, when all old items are back in place, because they depend on
  // which items share the part.
  shown->UpdateRainforseSlots();
  s.reinforceShown_ = shown;
  for (int32_t sp = 0; sp < kShownSpecks; ++sp) {
    const int32_t v = shown->GetSpeck(sp);
    // Per speck: the value shown, the value it is moving to and the value at the opening. The
    // first two follow the play-back; the third is left as it is.
    s.qlist2_.push_back(IntArray{v, v, v});
  }
  for (int32_t i = 0; i < n; ++i) s.reinforceSlots_.push_back({shown->GetReinforce(i), {}, {}});

  if (!changes.removed.empty()) {
    IntArray takeOut(2 + static_cast<int32_t>(changes.removed.size()));
    takeOut[0] = kStepTakeOut;
    for (size_t k = 0; k < changes.removed.size(); ++k) takeOut[2 + static_cast<int32_t>(k)] = changes.removed[k];
    // The take-out works from the last slot backwards, so the focus goes to the last removed slot.
    // All removals share one step, while each insertion below gets its own focus, put-in and
    // settling.
    s.reinforceSteps_.push_back(IntArray{kStepFocus, 0, changes.removed.back()});
    s.reinforceSteps_.push_back(takeOut);
    s.reinforceSteps_.push_back(IntArray{kStepSettle, 0});
  }
  for (const int32_t slot : changes.inserted) {
    s.reinforceSteps_.push_back(IntArray{kStepFocus, 0, slot});
    s.reinforceSteps_.push_back(IntArray{kStepPutIn, 0, slot});
    s.reinforceSteps_.push_back(IntArray{kStepSettle, 0});
  }
  // Queued even when no slot changed, so that the play-back still reaches mode 2, in which the
  // screen can be closed.
  s.reinforceSteps_.push_back(IntArray{kStepEnd, 0});

  // What the change gives the part, in the order the play-back shows it,
  // worked on a copy and handed to the live part in one step.
  auto result = DetachedCopy(*shown);
  if (!changes.removed.empty()) TakeItemsOut(*result, changes.removed);
  for (const int32_t slot : changes.inserted) PutItemIn(app, *result, slot, s.qlist1_[static_cast<size_t>(slot)][1]);
  part->attribute_ = result->attribute_;
  part->specialEffects_ = result->specialEffects_;
  // The attribute and effects are in place by now, and the live part's slots already hold the new
  // items, so this brings its bonuses in line with them.
  part->UpdateRainforseSlots();
  if (const auto model = part->GetData()) {
    for (int32_t i = 0; i < n; ++i) {
      const int32_t id = part->reinforceSlot_[static_cast<size_t>(i)].itemId_;
      if (id != -1) model->SetFindReinforce(id, true);
    }
  }
  // Stopped last, because the target and the old items are read from the task above. From here on
  // the play-back lives on the screen's own rows and copies.
  task.Stop();
}

// One update per frame: first the steps, then the ageing of effects and counting of numbers, then
// drawing. The key press that cuts the opening short also hurries the first steps in the same
// update.
bool SubForm::Reinforce::updateFinish() {
  if (!s.reinforceShown_) return s.Pop(-1);
  const bool hurry = s.canvas_->CheckKeyPulse(orvel::Canvas::KEY_SELECT);
  ++s.frame_;
  if (s.mode_ == 0 && (s.frame_ > kOpeningFrames || hurry)) s.mode_ = 1;
  if (s.mode_ == 1) {
    while (!s.reinforceSteps_.empty()) {
      // The local array shares its elements with the one in the queue, so the frame that playStep
      // writes into it is found again at the next update. A finished step is followed by the next
      // within the same update.
      IntArray step = s.reinforceSteps_.front();
      if (!playStep(step, hurry)) break;
      s.reinforceSteps_.erase(s.reinforceSteps_.begin());
    }
    if (s.mode_ == 1) ++s.list1_[3];
  }
  // Comes after the steps and before moveDifferences, so a number counted further in this update
  // is shown only in the next. settled() sees the two values differ until then and waits for the
  // last change to appear.
  for (IntArray& row : s.qlist2_) row[0] = row[1];
  ageEffects();
  moveDifferences();
  FormManager::GetInstance().DrawAllForms();
  // The last step set frame_ to 0, so a key press closes the screen from the third update after
  // it. The press that hurried the ending cannot also close it.
  if (s.mode_ == 2 && s.frame_ >= kEndCloseFrame && hurry) return endFinish();
  return true;
}

// Plays one frame of a step and returns true when the step is over. Otherwise the next frame
// number is stored in the step; a jump by key press changes both the frame played now and the one
// stored.
bool SubForm::Reinforce::playStep(IntArray& step, bool hurry) {
  int32_t f = step[1];
  int32_t next = f + 1;
  bool done = false;
  switch (step[0]) {
    case kStepFocus:
      if (f == 0) {
        s.list1_[0] = 1;
        s.list1_[1] = step[2];
        s.list1_[2] = 0;
      }
      done = f > kFocusEnd || hurry;
      break;
    case kStepTakeOut:
      // The jump goes first to the frame of the take-out itself and only then on to 23. Leaping
      // directly to 23 would leave the items in their slots.
      if (hurry && f < kTakeOutFrame) f = next = kTakeOutFrame;
      if (f == kTakeOutFrame) takeOut(step);
      if (hurry && f < kTakeOutHurry) f = next = kTakeOutHurry;
      done = f > kTakeOutEnd;
      break;
    case kStepPutIn:
      if (hurry && f < kPutInFrame) f = next = kPutInFrame;
      if (f == kPutInFrame) putIn(step[2]);
      if (hurry && f < kBonusFrame) f = next = kBonusFrame;
      if (f == kBonusFrame) settleBonus(step[2]);
      done = f > kPutInEnd;
      break;
    case kStepSettle: done = settled(); break;
    case kStepEnd:
      s.mode_ = 2;
      s.frame_ = 0;
      s.list1_[0] = 0;
      done = true;
      break;
    default: done = true; break;
  }
  if (!done) step[1] = next;
  return done;
}

// Shows the removal: each slot throws a particle with its old item and loses its rows, then the
// copy gives up the items together. The particles need the item index from qlist1_, as the copy's
// slots are emptied here.
void SubForm::Reinforce::takeOut(const IntArray& step) {
  AppData& app = AppData::GetInstance();
  Parts& shown = *s.reinforceShown_;
  std::vector<int32_t> slots;
  for (int32_t k = 2; k < step.Length(); ++k) slots.push_back(step[k]);
  for (auto it = slots.rbegin(); it != slots.rend(); ++it) {
    const int32_t slot = *it;
    // After kind, slot and item come the position (-3, -6), the speed (-5, -8) and the age 0,
    // which ageEffects moves on.
    s.reinforceEffects_.push_back(
        IntArray{kEffectParticle, slot, s.qlist1_[static_cast<size_t>(slot)][0], -3, -6, -5, -8, 0});
    s.reinforceSlots_[static_cast<size_t>(slot)] = {};
  }
  TakeItemsOut(shown, slots);
  app.PlaySe(kTakeOutSe);
  // Has to follow the removal, since the new targets are read from the copy.
  retarget();
}

// Puts the item into the copy without its bonus, which follows in settleBonus, and tells the
// events for a gained attribute or effect. The rows taken here are the base from which the bonus
// is later counted up.
void SubForm::Reinforce::putIn(int32_t slot) {
  AppData& app = AppData::GetInstance();
  Parts& shown = *s.reinforceShown_;
  const PutInOutcome outcome = PutItemIn(app, shown, slot, s.qlist1_[static_cast<size_t>(slot)][1]);
  s.reinforceSlots_[static_cast<size_t>(slot)] = {shown.GetReinforce(slot), {}, {}};
  if (outcome.attribute != -1 && !app.CheckAlreadyEvent(kAttributeEvent)) {
    app.ExecEvent(kAttributeEvent, AttributeName(app, outcome.attribute));
  }
  for (const int32_t effect : outcome.effects) {
    if (app.CheckAlreadyEvent(kEffectEvent)) continue;
    app.ExecEvent(kEffectEvent, EffectName(app, effect));
    if (!app.CheckAlreadyEvent(kEffectFollowEvent)) app.ExecEvent(kEffectFollowEvent);
    app.EndEvent(kEffectPartsEvent);
  }
  app.PlaySe(kPutInSe);
  retarget();
}

// Lets the bonuses between the items take effect on the copy, shows a pop-up for each partner and
// sets the changed rows counting. The slots keep showing their old numbers until moveDifferences
// has brought them over.
void SubForm::Reinforce::settleBonus(int32_t slot) {
  AppData& app = AppData::GetInstance();
  Parts& shown = *s.reinforceShown_;
  shown.UpdateRainforseSlots();
  const auto n = static_cast<int32_t>(s.reinforceSlots_.size());
  const auto& self = shown.reinforceSlot_[static_cast<size_t>(slot)];
  const auto record = RecordAt(app.itemData_, self.itemId_);
  const int32_t selfIndex = SlotIndex(app, self);
  int32_t sum = 0;
  for (int32_t j = 0; record && j < n; ++j) {
    const auto& other = shown.reinforceSlot_[static_cast<size_t>(j)];
    if (j == slot || other.itemId_ == -1) continue;
    const int32_t c = record->GetCombination(other.itemId_);
    if (c == 0) continue;
    // A pair's pop-up has six values, the last two naming both items for the event. The sum's
    // pop-up has four, and by that length ageEffects knows that it has no pair to tell.
    s.reinforceEffects_.push_back(IntArray{kEffectPopup, j, c, -1, selfIndex, SlotIndex(app, other)});
    sum += c;
  }
  // The inserted slot shows the total of its pairs. Partners of +10 and -10 each get their own
  // pop-up, but the sum of 0 shows none.
  if (sum != 0) s.reinforceEffects_.push_back(IntArray{kEffectPopup, slot, sum, -1});
  // The rows the bonus changed count from the shown values to the new ones.
  for (int32_t i = 0; i < n; ++i) {
    if (shown.reinforceSlot_[static_cast<size_t>(i)].itemId_ == -1) continue;
    auto& slotShown = s.reinforceSlots_[static_cast<size_t>(i)];
    const auto rows = shown.GetReinforce(i);
    // Differences are taken row by row under the same index, so a changed number of rows cannot be
    // counted up and is replaced at once.
    if (rows.size() != slotShown.rows.size()) {
      slotShown = {rows, {}, {}};
      continue;
    }
    std::vector<int32_t> diffs(rows.size(), 0);
    std::vector<int32_t> counters(rows.size(), kStopped);
    bool any = false;
    for (size_t r = 0; r < rows.size(); ++r) {
      const int32_t code = rows[r][0];
      // Only rows that stand for a speck are counted. Attribute and special-effect rows carry ids,
      // for which a difference has no meaning.
      if (code < 0 || code >= static_cast<int32_t>(ItemData::REINEFFSPECKS.size()) ||
          ItemData::REINEFFSPECKS[static_cast<size_t>(code)] == -1) {
        continue;
      }
      const int32_t d = rows[r][1] - slotShown.rows[r][1];
      if (d == 0) continue;
      diffs[r] = d;
      // The counter is raised on each pass and the first move needs it at 2, so -4 holds the
      // number still until the sixth pass.
      counters[r] = -4;
      any = true;
    }
    if (any) {
      slotShown.diffs = std::move(diffs);
      slotShown.counters = std::move(counters);
    }
  }
}

void SubForm::Reinforce::ageEffects() {
  AppData& app = AppData::GetInstance();
  auto& effects = s.reinforceEffects_;
  bool pairTold = false;
  // Runs backwards, so erasing an entry does not shift those still to be visited.
  for (size_t k = effects.size(); k-- > 0;) {
    IntArray& e = effects[k];
    bool gone = false;
    if (e[0] == kEffectPopup) {
      const bool passes = e[3] == kPopupEventAge;
      ++e[3];
      // At most one pair event is told per pass. When several pair pop-ups reach the age together,
      // the one added last is told, and the others grow past the age without an event.
      if (passes && e.Length() == 6 && !pairTold) {
        pairTold = true;
        const int32_t event = e[2] > 0 ? kGoodPairEvent : kBadPairEvent;
        if (!app.CheckAlreadyEvent(event)) {
          app.ExecEvent(event, ItemName(app, e[4]) + u"\t" + ItemName(app, e[5]));
        }
      }
      gone = e[3] > kPopupEnd;
    } else if (e[7] < 0) {
      // A negative age is a delay: the particle stays in place until it reaches 0.
      ++e[7];
    } else {
      // The upward speed shrinks by 2 per pass, which bends the path into an arc. From -6 the
      // height goes to -14, -20, -24, -26, stays one pass at -26 and falls again until the tenth
      // pass removes the particle.
      e[3] += e[5];
      e[4] += e[6];
      e[6] += 2;
      ++e[7];
      gone = e[7] >= kParticleEnd;
    }
    if (gone) effects.erase(effects.begin() + static_cast<std::ptrdiff_t>(k));
  }
}

// Counts the changed rows towards their new values on every third pass and moves the specks they
// stand for by the same amounts, so row and total run together.
void SubForm::Reinforce::moveDifferences() {
  const Parts& shown = *s.reinforceShown_;
  bool pending = false;
  for (size_t i = 0; i < s.reinforceSlots_.size(); ++i) {
    auto& slot = s.reinforceSlots_[i];
    if (slot.diffs.empty() || shown.reinforceSlot_[i].itemId_ == -1) continue;
    bool moving = false;
    for (size_t r = 0; r < slot.diffs.size(); ++r) {
      // A stopped row has to be skipped before its counter is raised, or it would no longer equal
      // kStopped and would count as moving.
      if (slot.diffs[r] == 0 && slot.counters[r] == kStopped) continue;
      const int32_t c = ++slot.counters[r];
      int32_t& d = slot.diffs[r];
      if (c >= 0 && c % 3 == 2 && d != 0) {
        // Half of what is left, but at least 1, so the count slows down and still arrives: a
        // difference of 10 goes in steps of 5, 2, 1, 1, 1.
        const int32_t size = std::max(std::abs(d) / 2, 1);
        const int32_t step = d > 0 ? size : -size;
        slot.rows[r][1] += step;
        d -= step;
        const int32_t code = slot.rows[r][0];
        const bool mapped = code >= 0 && code < static_cast<int32_t>(ItemData::REINEFFSPECKS.size());
        const int32_t speck = mapped ? ItemData::REINEFFSPECKS[static_cast<size_t>(code)] : -1;
        if (speck >= 0 && speck < static_cast<int32_t>(s.qlist2_.size())) s.qlist2_[static_cast<size_t>(speck)][1] += step;
      }
      // The row stops one pass after its last move, when the counter is next divisible by 3. Until
      // then it still counts as moving.
      if (d == 0 && c >= 0 && c % 3 == 0) slot.counters[r] = kStopped;
      if (slot.counters[r] != kStopped) moving = true;
    }
    if (moving) {
      pending = true;
    } else {
      // Empty differences are the sign for settled() that the slot has finished.
      slot.diffs.clear();
      slot.counters.clear();
    }
  }
  // With no row counting, the totals are read from the copy again. This replaces the sums of the
  // single steps by the exact values and also covers changes that no counted row carried.
  if (!pending) retarget();
}

// Three things must be over: numbers still on their way to the display, rows still counting, and
// particles or pop-ups still alive.
bool SubForm::Reinforce::settled() const {
  for (const IntArray& row : s.qlist2_) {
    if (row[0] != row[1]) return false;
  }
  for (const auto& slot : s.reinforceSlots_) {
    if (!slot.diffs.empty()) return false;
  }
  return s.reinforceEffects_.empty();
}

void SubForm::Reinforce::retarget() {
  for (size_t sp = 0; sp < s.qlist2_.size(); ++sp) {
    s.qlist2_[sp][1] = s.reinforceShown_->GetSpeck(static_cast<int32_t>(sp));
  }
}

// Opens the choices left to the player, between the attributes and then between the special
// effects that the inserted items offer, and closes this screen. The live part already has its
// result from initFinish, so without a choice nothing more is due.
bool SubForm::Reinforce::endFinish() {
  AppData& app = AppData::GetInstance();
  const auto& part = s.parts_;
  // What the inserted items offer: attributes, and per special effect and
  // kind the highest value.
  std::vector<int32_t> attributes;
  std::vector<std::array<int32_t, 3>> effects;
  for (const int32_t slot : ChangesOf(s.qlist1_).inserted) {
    const auto item = ItemAt(app, s.qlist1_[static_cast<size_t>(slot)][1]);
    if (!item) continue;
    for (const auto& row : part->GetReinforce(0, item->GetData(), 0, 0)) {
      if (row[0] == ItemData::REINEFF_ATTRIBUTE) {
        if (std::find(attributes.begin(), attributes.end(), row[1]) == attributes.end()) attributes.push_back(row[1]);
      } else if (row[0] == ItemData::REINEFF_SE) {
        const auto same = std::find_if(effects.begin(), effects.end(), [&](const std::array<int32_t, 3>& e) {
          return e[0] == row[1] && e[2] == row[2];
        });
        if (same == effects.end()) {
          // Kept as id, value, kind. Two items that offer the same effect and kind with 10 and 15
          // leave one entry of 15.
          effects.push_back({row[1], row[3], row[2]});
        } else {
          (*same)[1] = std::max((*same)[1], row[3]);
        }
      }
    }
  }
  if (!part->IsFixedAttribute()) {
    IntArray choice{part->attribute_};
    std::vector<int32_t> offered{part->attribute_};
    for (const int32_t a : attributes) {
      // An attribute of 0 is none and is not offered. The present one stands first in the list, so
      // a lone entry means that there is nothing to choose and no screen opens.
      if (a >= 1 && a != part->attribute_) offered.push_back(a);
    }
    if (offered.size() > 1) {
      auto screen = std::make_shared<SubForm>(TYPE_CHOOSE_PARTS_ATTRIBUTE);
      screen->parts_ = part;
      screen->list1_ = IntArray::From(offered);
      s.FormBase::Push(screen);
    }
  }
  if (!part->IsFixedSpecialEffect()) {
    const auto& current = part->specialEffects_;
    const int32_t count = current.IsNull() ? 0 : current.Length();
    const IntArray first = count > 0 ? current[0] : IntArray();
    std::vector<IntArray> choices;
    for (const auto& e : effects) {
      // Done ahead of the tests below, so it also reaches effects that are then left out of the
      // choice.
      if (const auto record = RecordAt(app.specialEffectData_, e[0])) record->ChangeState(1);
      // The part's first effect decides here: when it is fixed, no offer remains, and an offer
      // with its id and kind is dropped as already present.
      if (!first.IsNull() && first.Length() >= Parts::SE_END &&
          (first[Parts::SE_FIX] == 1 || (first[Parts::SE_ID] == e[0] && first[Parts::SE_ISMUL] == e[2]))) {
        continue;
      }
      choices.push_back(IntArray{e[0], e[1], e[2], 0});
    }
    // The question is asked only while the part has a free place for an effect. The list starts
    // with clones of its present effects that are not fixed, so that the screen shares no rows
    // with the part, and the new offers follow.
    if (!choices.empty() && count < part->GetSpecialEffectSlot()) {
      auto screen = std::make_shared<SubForm>(TYPE_CHOOSE_PARTS_SE);
      screen->parts_ = part;
      for (int32_t i = 0; i < count; ++i) {
        if (!current[i].IsNull() && current[i].Length() >= Parts::SE_END && current[i][Parts::SE_FIX] != 1) {
          screen->qlist1_.push_back(current[i].Clone());
        }
      }
      for (const auto& c : choices) screen->qlist1_.push_back(c);
      s.FormBase::Push(screen);
    }
  }
  return s.Pop(-1);
}

}  // namespace game
