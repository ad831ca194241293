// Sortie and arena preparation: the party of pilots and aircraft, the lunch
// and the items taken along, the checks before the departure and the
// worker that carries it out.
//
// Items are reserved on the screen, never taken from the stock here: a slot
// in state 0 names a piece that the free stock (the stock less what the
// plans on the stack reserve) holds, and only the departure settles the
// stock. A save written while the screen is open therefore holds the whole
// stock, and closing the screen has nothing to give back.

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/runtime/lang/JString.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/QuestData.h"
#include "game/data/StageData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/Item.h"
#include "game/model/Quest.h"

namespace game {

namespace {

using orvel::Canvas;

// Both kinds of preparation screen reserve stock, so PlanReservedOnStack counts the forms of
// either type.
bool PlanType(int32_t type) { return type == SubForm::TYPE_ADVENTURE_PLAN || type == SubForm::TYPE_ARENA_PLAN; }

// The pieces of itemId that the slots of plan hold reserved.
int64_t PlanReserved(const SubForm& plan, int32_t itemId) {
  // A plan with its inventory switched off reserves nothing, even if its slots still name items.
  if (!plan.enableInventory_ || plan.adventureInventory_.IsNull()) return 0;
  int64_t count = 0;
  for (const IntArray& slot : plan.adventureInventory_) {
    // Slots marked for buying are left out because they take nothing from the stock. With slots
    // {5, reserved}, {5, buy} and {-1, reserved}, the count for item 5 is 1.
    if (!slot.IsNull() && slot.Length() >= 2 && slot[0] == itemId && slot[1] == SubForm::PLAN_SLOT_RESERVED) ++count;
  }
  return count;
}

// The reservations of every plan on the stack but skip.
int64_t PlanReservedOnStack(int32_t itemId, const SubForm* skip) {
  int64_t count = 0;
  for (const auto& form : FormManager::GetInstance().GetForms()) {
    // The stack also holds other kinds of form, for which the cast gives null. A null skip
    // excludes no plan.
    const auto* plan = dynamic_cast<const SubForm*>(form.get());
    if (plan && plan != skip && PlanType(plan->type_)) count += PlanReserved(*plan, itemId);
  }
  return count;
}

std::shared_ptr<ItemData> PlanItem(const AppData& app, int32_t id) {
  // An empty slot or place is stored as id -1, so callers may pass it straight in and get null
  // back.
  if (app.itemData_.IsNull() || id < 0 || id >= app.itemData_.Length()) return nullptr;
  return app.itemData_[id];
}

std::shared_ptr<Character> PlanCharacter(const AppData& app, int32_t id) {
  if (app.characters_.IsNull() || id < 0 || id >= app.characters_.Length()) return nullptr;
  return app.characters_[id];
}

// The index of plane in the owned list, -1 when it is not owned.
int32_t PlanPlaneIndex(const AppData& app, const std::shared_ptr<Airplane>& plane) {
  if (!plane) return -1;
  // Compares the shared pointers, not the ids: the same object has to be in the owned list.
  const auto found = std::find(app.airplanes_.begin(), app.airplanes_.end(), plane);
  return found == app.airplanes_.end() ? -1 : static_cast<int32_t>(found - app.airplanes_.begin());
}

// Turns a stored aircraft id into an index in the owned list, or -1 when no owned aircraft has it.
// The party rows hold indexes, while pilots and the challenge record remember ids.
int32_t PlanPlaneById(const AppData& app, int32_t id) {
  for (size_t i = 0; i < app.airplanes_.size(); ++i) {
    if (app.airplanes_[i] && app.airplanes_[i]->id_ == id) return static_cast<int32_t>(i);
  }
  return -1;
}

// Takes index out of the available aircraft; false when it was not there.
bool PlanTake(std::vector<int32_t>& available, int32_t index) {
  const auto found = std::find(available.begin(), available.end(), index);
  if (found == available.end()) return false;
  available.erase(found);
  return true;
}

// An aircraft with no weapon in any arms slot.
bool PlanUnarmed(const Airplane& plane) {
  // A parts table too short to have an arms row counts as unarmed, as does a null row.
  if (plane.parts_.IsNull() || plane.parts_.Length() <= Airplane::PARTS_ARMS) return true;
  const auto& arms = plane.parts_[Airplane::PARTS_ARMS];
  if (arms.IsNull()) return true;
  return std::none_of(arms.begin(), arms.end(), [](const auto& p) { return p != nullptr; });
}

void PlanEventOnce(AppData& app, int32_t id, const String& text) {
  if (!app.CheckAlreadyEvent(id)) app.ExecEvent(id, text);
}

}  // namespace

// Counts the reservations of every plan, the one on top included, so a screen opened over a plan
// sees only what is left. With 3 in stock and 2 reserved the result is 1.
int64_t SubForm::GetFreeStockItem(int32_t itemId) {
  return AppData::GetInstance().GetStockItem(itemId) - PlanReservedOnStack(itemId, nullptr);
}

bool SubForm::planIsChallenge() const {
  // An area set directly on the form wins over the area of the stage. With neither, the plan is an
  // ordinary one.
  const std::shared_ptr<AreaData> area = area_ ? area_ : (stage_ ? stage_->GetArea() : nullptr);
  return area && area->IsChallenge();
}

// Each row of qlist1_ is one place in the party: element 0 is the pilot's character id, element 1
// the index of the aircraft in airplanes_, and -1 means empty. An empty place fails the range
// check and gives null.
std::shared_ptr<Airplane> SubForm::planPlane(size_t k) const {
  const AppData& app = AppData::GetInstance();
  if (k >= qlist1_.size() || qlist1_[k].IsNull() || qlist1_[k].Length() < 2) return nullptr;
  const int32_t index = qlist1_[k][1];
  if (index < 0 || static_cast<size_t>(index) >= app.airplanes_.size()) return nullptr;
  return app.airplanes_[static_cast<size_t>(index)];
}

std::shared_ptr<Character> SubForm::planPilot(size_t k) const {
  if (k >= qlist1_.size() || qlist1_[k].IsNull() || qlist1_[k].Length() < 2) return nullptr;
  return PlanCharacter(AppData::GetInstance(), qlist1_[k][0]);
}

// Builds the slot for one more piece of id: reserved while free stock remains, marked for buying
// when there is none and mayBuy allows it, otherwise empty. The caller has to clear the slot being
// replaced first, or its old reservation still counts against the new one.
IntArray SubForm::planSlot(int32_t id, bool mayBuy) const {
  AppData& app = AppData::GetInstance();
  const auto item = PlanItem(app, id);
  if (!item) return IntArray{-1, PLAN_SLOT_RESERVED};
  // This plan is skipped in the stack count and subtracted on its own, so its slots count exactly
  // once whether or not it is on the stack yet.
  const int64_t free = app.GetStockItem(id) - PlanReservedOnStack(id, this) - PlanReserved(*this, id);
  if (free >= 1) return IntArray{id, PLAN_SLOT_RESERVED};
  if (mayBuy) return IntArray{id, PLAN_SLOT_BUY};
  return IntArray{-1, PLAN_SLOT_RESERVED};
}

// Adds up the departure cost, the lunch and the slots marked for buying; reserved slots cost
// nothing. skip leaves out one slot, and -1 leaves out none. With departure 300, lunch 50 and two
// purchases of 20 and 30, skipping the second purchase gives 370.
int64_t SubForm::planCost(bool withLunch, int32_t skip) const {
  const AppData& app = AppData::GetInstance();
  int64_t cost = stage_ ? stage_->GetDepartCost() : 0;
  // value3_ is 1 when a lunch ticket pays, so the price is not added. Both 0 (pay with money) and
  // -1 (not decided) charge it.
  if (withLunch && itemData_ && value3_ != 1) cost += itemData_->GetPrice();
  const int32_t slots = adventureInventory_.IsNull() ? 0 : adventureInventory_.Length();
  for (int32_t i = 0; i < slots; ++i) {
    const IntArray& slot = adventureInventory_[i];
    if (i == skip || slot[1] != PLAN_SLOT_BUY) continue;
    if (const auto item = PlanItem(app, slot[0])) cost += item->GetPrice();
  }
  return cost;
}

// Fills the party, lunch and slots from earlier choices. The steps depend on their order:
// available is collected first, remembered aircraft are then taken out of it, and only the rest is
// handed to pilots who still have none.
void SubForm::initAdventurePlan() {
  AppData& app = AppData::GetInstance();
  auto& ints = app.save_->ints;
  const bool challenge = planIsChallenge();
  const bool wanted = ints[AppData::SAVEI_CHALLENGE_WANTED] == 1;
  // The arena party has as many places as the sortie list; elsewhere the size is fixed by whether
  // the area is a challenge.
  const size_t n = type_ == TYPE_ARENA_PLAN ? app.sortiePilots_.size()
                                            : static_cast<size_t>(challenge ? PLAN_PARTY_CHALLENGE : PLAN_PARTY);
  qlist1_.clear();
  for (size_t k = 0; k < n; ++k) qlist1_.push_back(IntArray{-1, -1});

  std::vector<int32_t> available;
  int32_t adjusted = 0;
  for (size_t i = 0; i < app.airplanes_.size(); ++i) {
    const auto& plane = app.airplanes_[i];
    // Aircraft at work never enter available, so PlanTake later refuses them even if they flew in
    // the last party.
    if (!plane || plane->IsWorking()) continue;
    available.push_back(static_cast<int32_t>(i));
    // The magazines are adjusted before anything is placed, and a single event then reports how
    // many aircraft were changed.
    if (plane->IsWeightOver()) {
      plane->AdjustAllMagazines();
      ++adjusted;
    }
  }
  if (adjusted > 0) app.ExecEvent(PLAN_EVENT_ADJUSTED, orvel::JString::ValueOf(adjusted));

  if (challenge && wanted) {
    for (size_t k = 0; k < n; ++k) {
      const int32_t at = static_cast<int32_t>(k);
      if (at < app.challengePilots_.Length()) {
        const auto pilot = PlanCharacter(app, app.challengePilots_[at]);
        // A remembered pilot who is no longer a member leaves the place empty, while the aircraft
        // of that place is still restored below.
        if (pilot && pilot->state_ == Character::STATE_MEMBER) qlist1_[k][0] = pilot->id_;
      }
      if (at < app.challengePlanes_.Length()) {
        const int32_t index = PlanPlaneById(app, app.challengePlanes_[at]);
        if (index >= 0 && app.airplanes_[static_cast<size_t>(index)]->state_ == Airplane::STATE_NORMAL) {
          qlist1_[k][1] = index;
          PlanTake(available, index);
        }
      }
    }
  } else if (challenge) {
    // Without a recorded challenge the leader and the pupil fill the first two places, each with
    // the aircraft they had in the last sortie if it is still available.
    const std::array<std::shared_ptr<Character>, 2> pair{app.GetLeader(), app.GetPupil()};
    for (size_t k = 0; k < pair.size() && k < n; ++k) {
      if (!pair[k]) continue;
      qlist1_[k][0] = pair[k]->id_;
      for (size_t j = 0; j < app.sortiePilots_.size(); ++j) {
        if (app.sortiePilots_[j] != pair[k]) continue;
        const int32_t index = PlanPlaneIndex(app, app.sortiePlanes_[j]);
        if (index >= 0 && PlanTake(available, index)) qlist1_[k][1] = index;
        break;
      }
    }
  } else {
    // A pilot or an aircraft twice in the last party keeps its first place.
    for (size_t k = 1; k < app.sortiePilots_.size(); ++k) {
      for (size_t j = 0; j < k; ++j) {
        if (app.sortiePilots_[k] && app.sortiePilots_[k] == app.sortiePilots_[j]) app.sortiePilots_[k].reset();
        if (app.sortiePlanes_[k] && app.sortiePlanes_[k] == app.sortiePlanes_[j]) app.sortiePlanes_[k].reset();
      }
    }
    for (size_t k = 0; k < n && k < app.sortiePilots_.size(); ++k) {
      // Taken by reference: the resets below clear the stored last party as well as leaving the
      // place on the screen empty.
      auto& pilot = app.sortiePilots_[k];
      // This check comes before the member check, so a mercenary with no sorties remaining is
      // dropped even while still a member.
      if (pilot && pilot->IsMercenary() && pilot->GetSortieRemain() < 1) pilot.reset();
      if (pilot && pilot->state_ == Character::STATE_MEMBER) {
        qlist1_[k][0] = pilot->id_;
      } else {
        pilot.reset();
      }
      const int32_t index = PlanPlaneIndex(app, app.sortiePlanes_[k]);
      // PlanTake succeeds once per aircraft, so none can be placed twice, and one that is at work
      // is turned down here.
      if (index >= 0 && PlanTake(available, index)) {
        qlist1_[k][1] = index;
      } else {
        app.sortiePlanes_[k].reset();
      }
    }
  }
  // Pilots still without an aircraft get the one they last flew if it is available, else the first
  // one left. With {0, 2, 5} available, a pilot whose last aircraft is index 2 takes 2, and the
  // next one, whose aircraft is gone, takes 0. The loop ends when nothing is left.
  for (size_t k = 0; k < n && !available.empty(); ++k) {
    const auto pilot = planPilot(k);
    if (!pilot || qlist1_[k][1] != -1) continue;
    int32_t index = PlanPlaneById(app, pilot->lastPlaneId_);
    if (index < 0 || !PlanTake(available, index)) {
      index = available.front();
      available.erase(available.begin());
    }
    qlist1_[k][1] = index;
  }

  itemData_.reset();
  // value3_ tells how the lunch is paid: -1 not decided, 0 with money, 1 with a ticket.
  value3_ = -1;
  if (wanted && app.challengeLunch_ != -1) {
    const auto lunch = PlanItem(app, app.challengeLunch_);
    if (lunch && lunch->state_ == ItemData::STATE_FINDED) {
      itemData_ = lunch;
      // If the ticket used last time is no longer in stock, the lunch is kept but value3_ stays
      // -1, so planCost charges its price.
      if (app.challengeLunchTicket_ && app.GetStockItem(Item::ID_LUNCH_TICKET) > 0) value3_ = 1;
    }
  }

  select_ = 1;
  // selects_ holds the column first and the section second; the cursor starts on the departure
  // section.
  selects_ = {0, PLAN_SECTION_DEPART};
  qlist3_.clear();
  for (int32_t i = 0; i < 4; ++i) qlist3_.push_back(IntArray(2));

  const int32_t slots = AppData::GetAdvInventoryMax();
  adventureInventory_ = IntTable(slots);
  // Every slot gets a two-element row before any is restored, because planCost reads slot[1]
  // without checking for null.
  for (int32_t i = 0; i < slots; ++i) adventureInventory_[i] = IntArray{-1, PLAN_SLOT_RESERVED};
  const IntArray& restore = wanted ? app.challengeItems_ : app.advInventoryRecord_;
  const bool shopOk = app.Check(AppData::FLAG_TOOL_SHOP_OK);
  for (int32_t i = 0; i < slots && !restore.IsNull() && i < restore.Length(); ++i) {
    const auto item = PlanItem(app, restore[i]);
    if (!item) continue;
    // Slots are restored in order and each call sees the ones already filled. With one piece in
    // stock and the item recorded twice, the first slot reserves it, and the second becomes a
    // purchase if the shop sells it or else stays empty.
    adventureInventory_[i] = planSlot(restore[i], shopOk && item->shopSale_ && item->isSaleNormal_);
  }

  if (app.airplanes_.size() > app.members_.size() && app.Check(AppData::FLAG_YARROW)) {
    PlanEventOnce(app, PLAN_EVENT_MORE_PLANES, String());
  }
  if (stage_ && !stage_->IsChallenge() && app.members_.size() >= 4) PlanEventOnce(app, PLAN_EVENT_MANY_MEMBERS, String());
  if (!app.itemDataTable_.IsNull() && app.itemDataTable_.Length() > ItemData::CATEGORY_ITEM) {
    for (const auto& item : app.itemDataTable_[ItemData::CATEGORY_ITEM]) {
      // One battle or field item in stock is enough to raise the event, so the search stops at the
      // first.
      if (item && (item->IsBattle() || item->IsField()) && app.GetStockItem(item->id_) > 0) {
        PlanEventOnce(app, PLAN_EVENT_ITEMS, String());
        break;
      }
    }
  }
}

// Runs once per update: the result of a closed child is applied first, then the cursor moves, and
// only then are the select key and the soft keys read, so they act on the new cell.
bool SubForm::updateAdventurePlan() {
  if (dialog_) {
    // dialog_ is emptied before the result is handled, because the handler may store the next
    // child in it, as the ticket question does with the lunch list.
    const std::shared_ptr<SubForm> child = std::move(dialog_);
    dialog_.reset();
    if (!takePlanChild(child)) return false;
    // Handling the result may have pushed another form or popped this one; in that case no keys
    // are read in this update.
    if (!stillShown()) return true;
  }
  movePlanCursor();
  if (canvas_->CheckKeyPulse(Canvas::KEY_SELECT)) return selectPlanCell();
  return planSoftKeys();
}

// Applies the result of a closed child to the cell under the cursor, which has not moved since the
// child was opened. In the selection lists -1 means cancelled and -99 means empty the cell; other
// values are the choice itself.
bool SubForm::takePlanChild(const std::shared_ptr<SubForm>& child) {
  const int32_t result = child->result_;
  const size_t place = static_cast<size_t>(std::max(selects_[0], 0));
  switch (child->type_) {
    case TYPE_DIALOG:
      // Questions are told apart by dialogId_, and result 0 is the yes answer. A dialog with
      // neither of these two ids falls through to the ticket question.
      if (child->dialogId_ == DLGID_DEPATURE) {
        if (result == 0) planDepart();
      } else if (child->dialogId_ == DLGID_REPAIR) {
        if (result == 0) repairParty();
      } else if (result != -1) {
        auto lunch = std::make_shared<SubForm>(TYPE_LUNCH_SELECT);
        lunch->itemData_ = itemData_;
        lunch->value1_ = static_cast<int32_t>(stage_ ? stage_->GetDepartCost() : 0);
        // Yes to the ticket question sets payment by ticket, and any other answer but -1 sets
        // payment with money. The lunch list then opens either way.
        lunch->value3_ = result == 0 ? 1 : 0;
        dialog_ = lunch;
        return FormBase::Push(lunch);
      }
      break;
    case TYPE_BOARD_AIRPLANELIST:
      if (place >= qlist1_.size() || result == -1) break;
      if (result == -99) {
        qlist1_[place][1] = -1;
      } else {
        const int32_t previous = qlist1_[place][1];
        for (size_t k = 0; k < qlist1_.size(); ++k) {
          // An aircraft already placed elsewhere is swapped, so it never fills two places. With
          // aircraft {3, 7, -1}, choosing 7 for place 0 gives {7, 3, -1}; if place 0 was empty,
          // place 1 becomes empty.
          if (k != place && qlist1_[k][1] == result) qlist1_[k][1] = previous;
        }
        qlist1_[place][1] = result;
      }
      break;
    case TYPE_PILOT_SELECT:
      // No swap is needed here, since the list offered only pilots who hold no other place.
      if (place < qlist1_.size() && result != -1) qlist1_[place][0] = result == -99 ? -1 : result;
      break;
    case TYPE_CONSORT_SELECT:
      // The consort choice ends this screen too and passes its result on to whoever opened it.
      if (result != -1) return Pop(result);
      break;
    case TYPE_LUNCH_SELECT:
      if (result != -1) {
        value3_ = child->value3_;
        itemData_ = child->itemData_;
      }
      break;
    case TYPE_INVENTORY_SELECT: {
      const int32_t slots = adventureInventory_.IsNull() ? 0 : adventureInventory_.Length();
      if (result == -1 || selects_[0] < 0 || selects_[0] >= slots) break;
      IntArray& slot = adventureInventory_[selects_[0]];
      // The slot is emptied before planSlot runs, so its old piece counts as free. With one piece
      // in stock, choosing the same item again reserves it again instead of turning it into a
      // purchase.
      slot[0] = -1;
      slot[1] = PLAN_SLOT_RESERVED;
      if (result != -99) {
        const IntArray chosen = planSlot(result, true);
        slot[0] = chosen[0];
        slot[1] = chosen[1];
      }
      break;
    }
    default: break;
  }
  return true;
}

void SubForm::movePlanCursor() {
  Canvas& canvas = *canvas_;
  int32_t section = selects_[1];
  int32_t column = selects_[0];
  bool changed = false;
  if (canvas.CheckKeyRepeat(Canvas::KEY_UP)) {
    // Adding PLAN_SECTIONS - 1 instead of subtracting 1 keeps the value from going negative, so
    // moving up from section 0 wraps to the last one.
    section = (section + PLAN_SECTIONS - 1) % PLAN_SECTIONS;
    changed = true;
  } else if (canvas.CheckKeyRepeat(Canvas::KEY_DOWN)) {
    section = (section + 1) % PLAN_SECTIONS;
    changed = true;
  }
  // Sections differ in their number of columns, so the old column might not exist in the new one.
  if (changed) column = 0;
  int32_t columns = 3;
  if (section == PLAN_SECTION_ITEM) {
    // The lunch is one extra column after the slots, present only once its flag is set. With 4
    // slots and lunch there are 5 columns, and left from column 0 lands on the lunch.
    columns = (adventureInventory_.IsNull() ? 0 : adventureInventory_.Length()) +
              (AppData::GetInstance().Check(AppData::FLAG_LUNCH) ? 1 : 0);
  } else if (section == PLAN_SECTION_DEPART && !changed) {
    columns = 1;
  }
  // With no slots and no lunch there are no columns, and the modulo would divide by zero.
  if (columns > 0) {
    if (canvas.CheckKeyRepeat(Canvas::KEY_LEFT)) column = (column + columns - 1) % columns;
    if (canvas.CheckKeyRepeat(Canvas::KEY_RIGHT)) column = (column + 1) % columns;
  }
  selects_ = {column, section};
}

bool SubForm::selectPlanCell() {
  AppData& app = AppData::GetInstance();
  const int32_t column = selects_[0];
  const size_t place = static_cast<size_t>(std::max(column, 0));
  switch (selects_[1]) {
    case PLAN_SECTION_PLANE: {
      if (place >= qlist1_.size()) return true;
      size_t placed = 0;
      for (size_t k = 0; k < qlist1_.size(); ++k) {
        if (k != place && planPlane(k)) ++placed;
      }
      // When the other places already use every owned aircraft, there is none left to offer for
      // this one.
      if (placed >= app.airplanes_.size()) return Push(LT(u"搭乗可能な飛行機が\n残っていません"));
      app.ClearTouchGuide(AppData::TGUIDE_PLANE_CHANGE);
      auto list = std::make_shared<SubForm>(TYPE_BOARD_AIRPLANELIST);
      list->airplane_ = planPlane(place);
      list->chara_ = planPilot(place);
      // The list gets clones of the rows, so nothing it does to them changes this party; only its
      // result does.
      for (const IntArray& row : qlist1_) list->qlist1_.push_back(row.Clone());
      dialog_ = list;
      return FormBase::Push(list);
    }
    case PLAN_SECTION_PILOT: {
      if (place >= qlist1_.size()) return true;
      app.ClearTouchGuide(AppData::TGUIDE_PILOT_CHANGE);
      std::vector<int32_t> candidates;
      for (const auto& member : app.members_) {
        if (!member) continue;
        bool placed = false;
        // The pilot now in this place stays among the candidates, and those in other places are
        // left out.
        for (size_t k = 0; k < qlist1_.size(); ++k) placed = placed || (k != place && qlist1_[k][0] == member->id_);
        if (!placed) candidates.push_back(member->id_);
      }
      if (candidates.empty()) return Push(LT(u"搭乗可能な乗員が\n残っていません"));
      auto select = std::make_shared<SubForm>(TYPE_PILOT_SELECT);
      select->list1_ = IntArray(static_cast<int32_t>(candidates.size()));
      for (size_t i = 0; i < candidates.size(); ++i) select->list1_[static_cast<int32_t>(i)] = candidates[i];
      select->chara_ = planPilot(place);
      dialog_ = select;
      return FormBase::Push(select);
    }
    case PLAN_SECTION_ITEM: {
      const int32_t slots = adventureInventory_.IsNull() ? 0 : adventureInventory_.Length();
      // The column just past the last slot is the lunch cell.
      if (column == slots) return selectPlanLunch();
      if (column < 0 || column > slots) return true;
      auto choice = std::make_shared<SubForm>(TYPE_INVENTORY_SELECT);
      // The slot row itself: the choice reads the item in it.
      choice->list2_ = adventureInventory_[column];
      // Passes the cost of everything except the slot being changed, so its present purchase is
      // not counted on top of the new one. The sum is 64-bit and is capped to fit value1_.
      choice->value1_ = static_cast<int32_t>(std::min<int64_t>(planCost(true, column), INT32_MAX));
      dialog_ = choice;
      return FormBase::Push(choice);
    }
    case PLAN_SECTION_DEPART: return askPlanDeparture();
    default: return true;
  }
}

// Opens the lunch list, asking first whether to use a ticket if one is in stock and the payment is
// undecided. In that case takePlanChild opens the list after the answer.
bool SubForm::selectPlanLunch() {
  AppData& app = AppData::GetInstance();
  // clearPlanCell removes the lunch but leaves value3_ alone. Resetting it here makes the ticket
  // question come up again.
  if (!itemData_) value3_ = -1;
  const int64_t tickets = app.GetStockItem(Item::ID_LUNCH_TICKET);
  if (tickets > 0 && value3_ == -1) {
    PlanEventOnce(app, PLAN_EVENT_TICKET, orvel::JString::ValueOf(tickets));
    const auto ticket = PlanItem(app, Item::ID_LUNCH_TICKET);
    return Push(LT(u"<0>を利用しますか？", ticket ? ticket->GetName() : String(u"")), BUTTONSTR_HAI_IIE);
  }
  app.ExecEvent(PLAN_EVENT_LUNCH);
  if (value3_ == -1) value3_ = 0;
  auto lunch = std::make_shared<SubForm>(TYPE_LUNCH_SELECT);
  // The present lunch is left out of the cost because it is about to be chosen again.
  lunch->value1_ = static_cast<int32_t>(std::min<int64_t>(planCost(false, -1), INT32_MAX));
  lunch->itemData_ = itemData_;
  lunch->value3_ = value3_;
  dialog_ = lunch;
  return FormBase::Push(lunch);
}

// Checks the plan in order: at least one complete place, enough money, weapons, then weight. The
// first two refuse the departure; the last two only ask, and takePlanChild departs on a yes. With
// nothing to ask about, it departs directly.
bool SubForm::askPlanDeparture() {
  AppData& app = AppData::GetInstance();
  std::vector<std::shared_ptr<Airplane>> planes;
  for (size_t k = 0; k < qlist1_.size(); ++k) {
    // Only places with both a pilot and an aircraft count; a half-filled place is ignored here and
    // again in planDepart.
    if (planPilot(k) && planPlane(k)) planes.push_back(planPlane(k));
  }
  if (planes.empty()) return Push(LT(u"搭乗機を\n設定してください"));
  if (enableInventory_ && !app.CheckMoney(planCost(true, -1))) return Push(LT(u"費用が不足しています"));
  const auto ask = [this](const char16_t* text) {
    const bool pushed = Push(LT(text), BUTTONSTR_HAI_IIE, 1);
    // The id lets takePlanChild tell this answer from the repair and ticket questions.
    if (dialog_) dialog_->dialogId_ = DLGID_DEPATURE;
    return pushed;
  };
  if (std::any_of(planes.begin(), planes.end(), [](const auto& p) { return PlanUnarmed(*p); })) {
    return ask(u"兵器を装備していない機体が\nありますが、出発しますか？");
  }
  const auto over = std::count_if(planes.begin(), planes.end(), [](const auto& p) { return p->IsWeightOver(); });
  if (over > 0) {
    PlanEventOnce(app, PLAN_EVENT_OVERWEIGHT, orvel::JString::ValueOf(static_cast<int32_t>(over)));
    return ask(u"重量オーバーしていますが、\n出発しますか？");
  }
  planDepart();
  return true;
}

void SubForm::clearPlanCell() {
  const int32_t column = selects_[0];
  const size_t place = static_cast<size_t>(std::max(column, 0));
  switch (selects_[1]) {
    case PLAN_SECTION_PLANE:
      if (place < qlist1_.size()) qlist1_[place][1] = -1;
      break;
    case PLAN_SECTION_PILOT:
      if (place < qlist1_.size()) qlist1_[place][0] = -1;
      break;
    case PLAN_SECTION_ITEM: {
      const int32_t slots = adventureInventory_.IsNull() ? 0 : adventureInventory_.Length();
      if (column >= 0 && column < slots) {
        adventureInventory_[column][0] = -1;
        adventureInventory_[column][1] = PLAN_SLOT_RESERVED;
      } else if (column == slots) {
        // Only the lunch itself is dropped; selectPlanLunch resets the way of payment the next
        // time it runs.
        itemData_.reset();
      }
      break;
    }
    default: break;
  }
}

bool SubForm::planSoftKeys() {
  AppData& app = AppData::GetInstance();
  if (app.IsPushSoftLabel(AppData::SOFT_MODORU)) {
    // Going back calls RecordSortie before the pop, as planDepart does before it starts the
    // worker.
    RecordSortie();
    return FormBase::Pop();
  }
  if (app.IsPushSoftLabel(AppData::SOFT_HAZUSU)) {
    clearPlanCell();
    return true;
  }
  if (canvas_->CheckKeyPulse(Canvas::KEY_USER1)) {
    const size_t place = static_cast<size_t>(std::max(selects_[0], 0));
    const auto plane = planPlane(place);
    if (!plane) return true;
    auto info = std::make_shared<SubForm>(TYPE_AIRPLANE_INFO);
    info->list1_ = IntArray{qlist1_[place][1]};
    info->airplane_ = plane;
    dialog_ = info;
    return FormBase::Push(info);
  }
  if (app.IsPushSoftLabel(AppData::SOFT_RULE)) return FormBase::Push(std::make_shared<SubForm>(TYPE_ARENA_EXPLAIN));
  if (app.IsPushSoftLabel(AppData::SOFT_ALL_REPAIR)) {
    int64_t cost = 0;
    for (size_t k = 0; k < qlist1_.size(); ++k) {
      const auto plane = planPlane(k);
      // The same test as in repairParty, so the price quoted is for the aircraft that the repair
      // will treat. Undamaged aircraft and empty places add nothing.
      if (plane && plane->durability_ < plane->GetDurabilityMax(true)) cost += plane->GetRepairCost();
    }
    // The arguments are split at the tab: <0> becomes the name of the points and <1> the cost, for
    // example 120.
    const String args = String(u"ﾏｲﾙﾎﾟｲﾝﾄ\t") + orvel::JString::ValueOf(cost);
    if (app.save_->ints[AppData::SAVEI_POINT] < cost) {
      return Push(LT(u"<0>が不足しています\n必要ﾎﾟｲﾝﾄ:<co=255,0,0><1>P</co>", args));
    }
    const bool pushed = Push(LT(u"<0>を<co=60,100,200><1>P</co>使用して\n全ての機体を修理します", args), BUTTONSTR_HAI_IIE);
    if (dialog_) dialog_->dialogId_ = DLGID_REPAIR;
    return pushed;
  }
  return true;
}

// Runs after a yes to the repair question. It works the cost out again from the party instead of
// keeping the quoted sum, and relies on planSoftKeys having checked the points.
void SubForm::repairParty() {
  AppData& app = AppData::GetInstance();
  int64_t cost = 0;
  for (size_t k = 0; k < qlist1_.size(); ++k) {
    const auto plane = planPlane(k);
    if (!plane || plane->durability_ >= plane->GetDurabilityMax(true)) continue;
    // The repair cost has to be read before the durability is restored, while the damage is still
    // there.
    cost += plane->GetRepairCost();
    plane->durability_ = plane->GetDurabilityMax(true);
  }
  app.SubPoint(static_cast<int32_t>(std::min<int64_t>(cost, INT32_MAX)));
  app.ExecEvent(PLAN_EVENT_REPAIRED);
}

// Moves the party from the screen into the battle team, adds an escort if the quest has one, and
// starts the worker in the mode that fits. No stock is changed here.
void SubForm::planDepart() {
  AppData& app = AppData::GetInstance();
  if (stage_) stage_->UpdateMap();
  // The formation is reset before the places are filled, as the loop below writes only complete
  // places and skips the others without clearing them.
  app.ResetFormation();
  const bool challenge = planIsChallenge();
  const size_t places = type_ == TYPE_ARENA_PLAN ? app.battleTeam_.size()
                                                 : static_cast<size_t>(challenge ? PLAN_PARTY_CHALLENGE : PLAN_PARTY);
  for (size_t k = 0; k < places && k < qlist1_.size() && k < app.battleTeam_.size(); ++k) {
    const auto pilot = planPilot(k);
    const auto plane = planPlane(k);
    if (!pilot || !plane) continue;
    pilot->plane_ = plane;
    // The team keeps the place numbers of the screen: if place 1 is incomplete, place 2 is not
    // moved up.
    app.battleTeam_[k] = pilot;
  }
  RecordSortie();
  int32_t mode = THMODE_DEPARTURE;
  if (type_ == TYPE_ARENA_PLAN) {
    // The arena departs at once.
  } else if (quest_ && quest_->questType_ == QuestData::QUESTTYPE_ESCORT) {
    // The escort's status values are replaced by the party's averages and it takes the place after
    // the ordinary party. Values of 10, 11 and 13 sum to 34 and give 11.
    auto escort = std::make_shared<Character>(quest_->client_);
    escort->SetEscort(*quest_);
    // Truncated averages of the members in places 0 to 2; 0 without any.
    std::array<int64_t, Character::STATUS_END> sums{};
    int32_t members = 0;
    for (size_t k = 0; k < PLAN_PARTY; ++k) {
      const auto& member = app.battleTeam_[k];
      // Empty places are not counted as members, so they do not pull the average down.
      if (!member) continue;
      ++members;
      for (int32_t s = 0; s < Character::STATUS_END; ++s) sums[static_cast<size_t>(s)] += member->GetStatus(s);
    }
    for (int32_t s = 0; s < Character::STATUS_END; ++s) {
      escort->status_[s] = static_cast<int16_t>(members > 0 ? sums[static_cast<size_t>(s)] / members : 0);
    }
    app.battleTeam_[PLAN_PARTY] = escort;
  } else if (challenge) {
    mode = THMODE_LOBBY_ENTER;
  } else if (app.Check(AppData::FLAG_YARROW)) {
    mode = THMODE_CONSORT;
  }
  // The worker starts last, once the team, the escort and the record are complete.
  ThreadStart(mode, nullptr);
}

}  // namespace game
