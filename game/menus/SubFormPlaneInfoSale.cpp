// What the aircraft screens do once a question is answered or a screen
// they opened closes: the salvage of a crashed aircraft for money or
// medals, the repair, the sale and the deposit in the trunk (with the
// trunk's expansion for medals), the weapon fitted, the lists rebuilt after
// a sale or a composition; and the trunk marks of the trunk selections.
//
// A list id names its aircraft by its place in one of three lists, so
// every change of a list lowers the ids above the aircraft that left it:
// a sale lowers only the ids of the list it left (the same hundred).

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/runtime/lang/JInteger.h"
#include "game/base/GameForm.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/core/Counter.h"
#include "game/data/PartsData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/CoinLogType.h"
#include "game/model/DataPack.h"
#include "game/model/Parts.h"

namespace game {

namespace {

// An id divided by this gives its list: 105 / 100 is 1, the salvage list, and 205 / 100 is 2, the
// trunk.
constexpr int32_t PLANESALE_LIST_SPAN = 100;

void PlaneSaleResetBase() {
  // Does nothing when the current game form is missing or is not a GameForm.
  if (auto* base = dynamic_cast<GameForm*>(AppData::GetInstance().frmGame_.get())) base->ResetOffscreen();
}

// list without its entry at index.
IntArray PlaneSaleWithout(const IntArray& list, int32_t index) {
  // index must lie within list: the result has one place less, so with nothing left out the last
  // entry would be written past its end.
  IntArray rest(list.Length() - 1);
  for (int32_t i = 0, n = 0; i < list.Length(); ++i) {
    if (i != index) rest[n++] = list[i];
  }
  return rest;
}

int32_t PlaneSaleClamp(int32_t page, const IntArray& list) {
  // An empty list is handled apart, because std::clamp needs a lower bound no greater than the
  // upper, and the upper would be -1.
  return list.Length() == 0 ? 0 : std::clamp(page, 0, list.Length() - 1);
}

void PlaneSaleErase(std::vector<std::shared_ptr<Airplane>>& list, const std::shared_ptr<Airplane>& plane) {
  // An aircraft that isn't in the list leaves it unchanged.
  if (const auto it = std::find(list.begin(), list.end(), plane); it != list.end()) list.erase(it);
}

bool PlaneSaleHolds(const std::vector<std::shared_ptr<Airplane>>& list, const std::shared_ptr<Airplane>& plane) {
  return std::find(list.begin(), list.end(), plane) != list.end();
}

// Counts the hangar alone; aircraft in the trunk or awaiting salvage take no place in it.
int32_t PlaneSaleOwned() { return static_cast<int32_t>(AppData::GetInstance().airplanes_.size()); }

}  // namespace

// Acts on the answer of a closed child for the aircraft on the current page, which cannot have
// been turned while the child was open. A value ends the update; an empty result lets
// updatePlaneInfo go on to the keys.
std::optional<bool> SubForm::readPlaneChild() {
  AppData& app = AppData::GetInstance();
  // Taken out of dialog_ so that an answer is read once, and so that a branch below can put a new
  // child there.
  const std::shared_ptr<SubForm> child = std::move(dialog_);
  dialog_.reset();
  const std::shared_ptr<Airplane> plane =
      !list1_.IsNull() && page_ >= 0 && page_ < list1_.Length() ? GetPlane(list1_[page_]) : nullptr;
  switch (child->type_) {
    case TYPE_DIALOG:
    case TYPE_DIALOG_MEDAL: {
      // 0 is the answer that agrees; for any other, the question is dropped without effect.
      if (child->result_ != 0) return std::nullopt;
      if (child->dialogId_ == DLGID_PLANELOST) {
        // Collected first and removed afterwards, since ids are places in the list: with 100 and
        // 101 listed, removing the first would make 101 name the wrong aircraft or none.
        std::vector<std::shared_ptr<Airplane>> lost;
        for (int32_t i = 0; i < list1_.Length(); ++i) {
          // Only ids 100 to 199, the salvage list, are given up.
          if (list1_[i] < PLANESALE_LIST_SPAN || list1_[i] >= 2 * PLANESALE_LIST_SPAN) continue;
          if (const auto listed = GetPlane(list1_[i])) lost.push_back(listed);
        }
        for (const auto& listed : lost) {
          listed->ChangeState(Airplane::STATE_LOST);
          PlaneSaleErase(app.salvageAirplanes_, listed);
        }
        app.ExecEvent(AppData2::EVENT_LOST_AIRPLANE, orvel::JInteger::ToString(static_cast<int32_t>(lost.size())));
        return Pop(-1);
      }
      if (!plane) return std::nullopt;
      // Tested before the salvage below, because both questions can come from the information
      // screen and salvage has no dialogId of its own.
      if (child->dialogId_ == DLGID_REPAIR) {
        // The cost is taken before the result screen opens, as that screen raises durability_.
        app.SubPoint(plane->GetRepairCost());
        return openPlaneChild(TYPE_REPAIR_FINISH, plane);
      }
      if (type_ == TYPE_AIRPLANE_INFO || type_ == TYPE_LOST_PLANE) {
        completeSalvage(plane);
        return true;
      }
      if (!isSaleScreen()) return std::nullopt;
      // On a sale screen the plain dialog is the sale's question and the medal dialog the trunk's
      // expansion.
      if (child->type_ == TYPE_DIALOG) return completeSale(plane);
      if (child->dialogId_ != DLGID_TRUNK_EXPAND || select2_ != 1) return std::nullopt;
      app.SubMedal(AppData::GetTrunkExpandCost(), CoinLogType::GAME, IntArray(0));
      ++app.save_->ints[AppData::SAVEI_TRUNK_EXPAND];
      app.ExecEvent(AppData2::EVENT_TRUNK_EXPAND);
      Counter::CountUp(Counter::Trunk, 1);
      // The expansion was asked for in the middle of a deposit, so the chosen aircraft goes into
      // the trunk at once, without another select.
      if (TrunkSalePale(plane)) return Pop(-1);
      return true;
    }
    case TYPE_EQUIP_ARMS: {
      if (child->result_ == -1 || !plane) return std::nullopt;
      // A null part is passed on as well, which is how completeSale takes a part off.
      plane->Equip(child->parts_, Airplane::PARTS_ARMS, scrollSelect_);
      const PartsPtr& fitted = child->parts_;
      // A weapon loaded with at most half its pieces is worth a word, once.
      if (fitted && !app.CheckAlreadyEvent(AppData2::EVENT_LOADED_INTRO) &&
          fitted->GetSpeck(PartsData::SPECK_COUNT) / 2 >= fitted->GetUseMax()) {
        app.ExecEvent(AppData2::EVENT_LOADED_INTRO, fitted->GetName());
      }
      return std::nullopt;
    }
    case TYPE_IMPROVE_PLANE:
    case TYPE_PAINT_COLOR:
      // -1 means the child was left without a choice and this screen stays. Any other result
      // closes this screen too and is passed to its opener.
      if (child->result_ != -1) return Pop(child->result_);
      return std::nullopt;
    // Makes the list anew from the packs planeSoftKeys gave the sale, leaving out what was sold,
    // with ids as they are now.
    case TYPE_SALE_PLANE_SELECT: {
      page_ = 0;
      std::vector<int32_t> ids;
      for (const auto& pack : child->ary3_) {
        const auto listed = pack ? pack->GetPlane() : nullptr;
        if (!listed || listed->state_ == Airplane::STATE_LOST) continue;
        const int32_t id = GetPlaneListId(listed);
        if (id == -1) continue;
        // The size before the push is the place this id is about to get. If airplane_ was sold,
        // page_ stays 0.
        if (listed == airplane_) page_ = static_cast<int32_t>(ids.size());
        ids.push_back(id);
      }
      list1_ = IntArray(static_cast<int32_t>(ids.size()));
      for (size_t i = 0; i < ids.size(); ++i) list1_[static_cast<int32_t>(i)] = ids[i];
      // With nothing left to show, the screen closes with 1 rather than the -1 used for going
      // back.
      if (ids.empty()) return Pop(1);
      return std::nullopt;
    }
    case TYPE_COMPOSE_MATERIAL: {
      // Through the list ids, so that an aircraft past a list's hundred ids
      // is left out rather than named by the next list's.
      std::vector<int32_t> ids;
      for (const auto& plane : app.salvageAirplanes_) {
        if (const int32_t id = GetPlaneListId(plane); id != -1) ids.push_back(id);
      }
      for (const auto& plane : app.airplanes_) {
        if (const int32_t id = GetPlaneListId(plane); id != -1) ids.push_back(id);
      }
      list1_ = IntArray(static_cast<int32_t>(ids.size()));
      for (size_t i = 0; i < ids.size(); ++i) list1_[static_cast<int32_t>(i)] = ids[i];
      // The child's aircraft is the result to show, if it is in the hangar. Otherwise, or if it
      // has no list id, the page stays where it was, brought within the new list.
      const bool ownedResult =
          std::find(app.airplanes_.begin(), app.airplanes_.end(), child->airplane_) != app.airplanes_.end();
      const auto at = ownedResult ? std::find(ids.begin(), ids.end(), GetPlaneListId(child->airplane_)) : ids.end();
      page_ = at == ids.end() ? PlaneSaleClamp(page_, list1_) : static_cast<int32_t>(at - ids.begin());
      return std::nullopt;
    }
    default: return std::nullopt;
  }
}

// Checks room, then money, and opens the question; the payment and the move are made in
// completeSalvage.
bool SubForm::askSalvage(const std::shared_ptr<Airplane>& plane) {
  AppData& app = AppData::GetInstance();
  // Tested for the information screen only, since selectPlaneCommon has already checked the hangar
  // for the lost screen.
  if (type_ == TYPE_AIRPLANE_INFO && PlaneSaleOwned() >= app.GetAirplaneMax()) {
    // The trunk is suggested only if its introduction has been seen and it has room.
    const bool trunkOpen = app.CheckAlreadyEvent(AppData2::EVENT_TRUNK_GREED) &&
                           static_cast<int32_t>(app.trunkAirplanes_.size()) < app.GetTrunkMax();
    return Push(LT(trunkOpen ? u"格納庫が足りません\n預かり所が利用できます" : u"格納庫が足りません"));
  }
  // On the lost screen, select2_ 1 pays with medals and 0 with money; any other value does
  // nothing.
  if (type_ == TYPE_LOST_PLANE && select2_ == 1) {
    const auto medal = static_cast<int32_t>(plane->GetSalvageMedal());
    dialog_ = MakeMedalDialogYesNo(
        LT(u"<0>を<1>枚使い、\n墜落地点から回収します", String(MEDAL_NAME) + u"\t" + orvel::JInteger::ToString(medal)),
        medal, -1);
    return FormBase::Push(dialog_);
  }
  if (type_ == TYPE_LOST_PLANE && select2_ != 0) return true;
  const int64_t price = plane->GetSalvageCost();
  if (!app.CheckMoney(price)) return Push(LT(u"費用が不足しています"));
  return askPlaneQuestion(LT(u"<0>を支払い、\n墜落地点から回収します", YEN(price)), 0, -1);
}

void SubForm::completeSalvage(const std::shared_ptr<Airplane>& plane) {
  AppData& app = AppData::GetInstance();
  // An aircraft that is no longer crashed is neither charged nor added to the hangar again.
  if (plane->state_ != Airplane::STATE_FALL) return;
  // The aircraft are noted while the old ids still hold. Moving one to the hangar shifts the
  // salvage ids after it: with 100 and 101 listed, salvaging 100 turns 101 into 100.
  std::vector<std::shared_ptr<Airplane>> listed;
  for (int32_t i = 0; i < list1_.Length(); ++i) listed.push_back(GetPlane(list1_[i]));
  if (type_ == TYPE_LOST_PLANE && select2_ == 1) {
    const auto medal = static_cast<int32_t>(plane->GetSalvageMedal());
    Counter::CountUp(Counter::Money, medal);
    app.SubMedal(medal, CoinLogType::GAME, IntArray(0));
  } else {
    app.SubMoney(plane->GetSalvageCost());
  }
  // It comes back with the lowest durability above zero, leaving the repair as a separate step.
  plane->durability_ = 1;
  plane->ChangeState(Airplane::STATE_NORMAL);
  app.AddAirplane(plane);
  PlaneSaleErase(app.salvageAirplanes_, plane);
  auto salvage = std::make_shared<SubForm>(TYPE_SALVAGE);
  salvage->ary1_ = {std::make_shared<DataPack>(plane)};
  // Not kept in dialog_, so no answer is read when it closes.
  FormBase::Push(salvage);
  if (type_ == TYPE_AIRPLANE_INFO) {
    // The information screen goes on showing the salvaged aircraft at the same place, now under
    // its hangar id.
    for (int32_t i = 0; i < list1_.Length(); ++i) list1_[i] = GetPlaneListId(listed[static_cast<size_t>(i)]);
    return;
  }
  std::vector<int32_t> ids;
  for (const auto& left : listed) {
    // The lost screen keeps only what still awaits salvage, in the same order. The page may then
    // lie past the end, hence the clamp, and an empty list closes the screen.
    if (left && PlaneSaleHolds(app.salvageAirplanes_, left)) ids.push_back(GetPlaneListId(left));
  }
  list1_ = IntArray(static_cast<int32_t>(ids.size()));
  for (size_t i = 0; i < ids.size(); ++i) list1_[static_cast<int32_t>(i)] = ids[i];
  page_ = PlaneSaleClamp(page_, list1_);
  if (ids.empty()) Pop(-1);
}

bool SubForm::askSale(const std::shared_ptr<Airplane>& plane) {
  // The newly obtained aircraft of a forced sale isn't stripped, so its question leaves out the
  // removal of parts. completeSale makes the same test, and the two have to agree.
  const bool newOne = arg1_ == 1 && plane == airplane_;
  return askPlaneQuestion(LT(newOne ? u"機体を売却します" : u"ﾊﾟｰﾂを取り外し、\n機体を売却します"), 0, -1);
}

// Sells the aircraft on the current page: parts off, ids shifted, money added, the aircraft taken
// out of its list and out of list1_. The end differs between an ordinary sale, which stays open,
// and a forced one.
std::optional<bool> SubForm::completeSale(const std::shared_ptr<Airplane>& plane) {
  AppData& app = AppData::GetInstance();
  // The newly obtained aircraft of a forced sale goes with what it carries.
  if (!(arg1_ == 1 && plane == airplane_)) {
    for (int32_t row = 0; !plane->parts_.IsNull() && row < plane->parts_.Length(); ++row) {
      const auto slots = plane->parts_[row];
      for (int32_t slot = 0; !slots.IsNull() && slot < slots.Length(); ++slot) {
        if (slots[slot]) plane->Equip(nullptr, row, slot);
      }
    }
  }
  const int32_t sold = list1_[page_];
  for (int32_t i = 0; i < list1_.Length(); ++i) {
    // Selling 1 out of 1, 2, 101 and 201 turns 2 into 1 and leaves 101 and 201, which belong to
    // other lists. The sold id stays for now and is dropped below by its page.
    if (list1_[i] > sold && list1_[i] / PLANESALE_LIST_SPAN == sold / PLANESALE_LIST_SPAN) --list1_[i];
  }
  const int64_t price = plane->GetPurchasePrice();
  app.AddMoney(price);
  plane->ChangeState(Airplane::STATE_LOST);
  // The trunk's sale comes through here too, so the aircraft is removed from whichever of the two
  // lists holds it.
  if (PlaneSaleHolds(app.trunkAirplanes_, plane)) {
    PlaneSaleErase(app.trunkAirplanes_, plane);
  } else {
    app.RemoveAirplane(plane);
  }
  PlaneSaleResetBase();
  app.ExecEvent(AppData2::EVENT_SALE_PLANE_EXEC, plane->name_ + u"\t" + YEN(price));
  list1_ = PlaneSaleWithout(list1_, page_);
  page_ = PlaneSaleClamp(page_, list1_);
  // An ordinary sale goes on with the next aircraft, even when the list has become empty.
  if (arg1_ != 1 && arg1_ != 9) {
    if (list1_.Length() == 0) {
      mode_ = 0;
      scrollValue_ = 0;
    }
    return std::nullopt;
  }
  if (list1_.Length() == 0) return Pop(1);
  // A forced sale lasts until the hangar is within its limit: with a limit of 10 and 12 aircraft,
  // the first sale leaves 11 and goes on, the second leaves 10 and closes.
  if (arg1_ == 1 && PlaneSaleOwned() <= app.GetAirplaneMax()) {
    // The new aircraft is registered only if it wasn't itself the one sold, and before the save,
    // so that the save comes after it.
    if (airplane_ && airplane_ != plane) airplane_->Regist();
    app.AutoSave();
    return Pop(-1);
  }
  return std::nullopt;
}

// With room in the trunk the aircraft moves at once. Without it, the expansion is offered, and
// readPlaneChild finishes the deposit if it is accepted; at the highest expansion there is only a
// message.
std::optional<bool> SubForm::depositPlane(const std::shared_ptr<Airplane>& plane) {
  AppData& app = AppData::GetInstance();
  if (static_cast<int32_t>(app.trunkAirplanes_.size()) >= app.GetTrunkMax()) {
    if (app.save_->ints[AppData::SAVEI_TRUNK_EXPAND] >= AppData::GetTrunkExpandMax()) {
      return Push(LT(u"これ以上預かれません"));
    }
    const int32_t cost = AppData::GetTrunkExpandCost();
    const String args = String(MEDAL_NAME) + u"\t" + orvel::JInteger::ToString(cost) + u"\t" +
                        orvel::JInteger::ToString(AppData::GetTrankExpandAdd());
    dialog_ = MakeMedalDialogYesNo(LT(u"これ以上預かれません。\n<0><co=60,100,200><1>枚</"
                                      u"co>で、\n契約台数を<co=60,100,200><2>台</co>増やしますか？",
                                      args),
                                   cost, DLGID_TRUNK_EXPAND);
    return FormBase::Push(dialog_);
  }
  if (TrunkSalePale(plane)) return Pop(-1);
  // Not closed: nothing was moved, or the hangar is still over its limit and more has to go.
  return std::nullopt;
}

// True means the hangar is within its limit and the game was saved, so the callers close the
// screen. False covers both an aircraft that was not in the hangar and a hangar still too full.
bool SubForm::TrunkSalePale(const std::shared_ptr<Airplane>& plane) {
  AppData& app = AppData::GetInstance();
  // Only an aircraft of the hangar goes into the trunk: one already there
  // or in the salvage list would be held twice.
  if (std::find(app.airplanes_.begin(), app.airplanes_.end(), plane) == app.airplanes_.end()) return false;
  if (airplane_) airplane_->Regist();
  app.trunkAirplanes_.push_back(plane);
  app.RemoveAirplane(plane);
  PlaneSaleResetBase();
  app.ExecEvent(AppData2::EVENT_TRUNK_PUSH, plane->name_);
  if (!list1_.IsNull() && page_ >= 0 && page_ < list1_.Length()) {
    // The hangar's ids above it move down; the other lists' stay, as the
    // deposited aircraft joins the trunk at its end.
    const int32_t shown = list1_[page_];
    for (int32_t i = 0; i < list1_.Length(); ++i) {
      // Depositing 1 out of 0, 1, 2 and 100 turns 2 into 1 and leaves 100. This needs the
      // deposited id still in list1_, so the entry is removed afterwards.
      if (list1_[i] > shown && list1_[i] / PLANESALE_LIST_SPAN == shown / PLANESALE_LIST_SPAN) --list1_[i];
    }
    list1_ = PlaneSaleWithout(list1_, page_);
    // For an emptied list the upper bound is -1, and the outer max brings the page back to 0.
    page_ = std::max(std::min(page_, list1_.Length() - 1), 0);
  }
  if (PlaneSaleOwned() > app.GetAirplaneMax()) return false;
  app.AutoSave();
  return true;
}

// Flips the mark at select. ary3_ keeps the places that were marked beyond the room available, so
// it is empty as long as everything marked fits.
void SubForm::SwitchTrunkSelect(int32_t select) {
  if (selectList_.IsNull() || select < 0 || select >= selectList_.Length()) return;
  const AppData& app = AppData::GetInstance();
  const bool was = selectList_[select];
  selectList_[select] = !was;
  if (was) {
    // Taking back a mark frees one place, so ary3_ loses one entry: its own or else the last. With
    // room for two and 0, 1 and 2 marked, ary3_ holds 2; unmarking 0 drops that 2, which now fits.
    const auto it = std::find_if(ary3_.begin(), ary3_.end(), [select](const std::shared_ptr<DataPack>& pack) {
      const auto boxed = pack ? pack->GetInteger() : nullptr;
      return boxed && boxed->IntValue() == select;
    });
    if (it != ary3_.end()) {
      ary3_.erase(it);
    } else if (!ary3_.empty()) {
      ary3_.pop_back();
    }
    return;
  }
  // Counted after the flip, so n includes the new mark.
  int32_t n = 0;
  for (int32_t i = 0; i < selectList_.Length(); ++i) {
    if (selectList_[i]) ++n;
  }
  const bool push = type_ == TYPE_TRUNK_PUSH_LIST || type_ == TYPE_TRUNK_PUSH_SELECT;
  // Going in, the marks are measured against the trunk's limit; coming out, against the hangar's.
  // With 8 of 10 places taken, the third mark makes 11 and is the first to be noted as over.
  const bool over = push ? static_cast<int32_t>(app.trunkAirplanes_.size()) + n > app.GetTrunkMax()
                         : PlaneSaleOwned() + n > app.GetAirplaneMax();
  if (over) ary3_.push_back(std::make_shared<DataPack>(select));
}

}  // namespace game
