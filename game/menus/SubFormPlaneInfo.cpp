// Aircraft selection and information: one aircraft at a time out of a list
// of aircraft list ids, paged by left and right, its tabs turned by up and
// down. The types differ in what select does (repair and salvage, board,
// customise, sell or deposit, paint, compose, salvage the lost, mark for
// the trunk); the soft keys load weapons, open the sale and the trunk's
// sale, and the touch keys fit a weapon and rename the aircraft. The repair
// result fills the durability over a few frames. The sale, the deposit, the
// salvage and the trunk marks are SubFormPlaneInfoSale.cpp's.

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/runtime/lang/JInteger.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/base/LaboTask.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/core/FormManager.h"
#include "game/core/MainPanel.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/data/PartsData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Parts.h"

namespace game {

namespace {

// Covers a null list as well as an index past either end, so updatePlaneInfo can test page_ and
// scrollValue_ before it indexes with them.
bool PlaneInfoWithin(const IntArray& list, int32_t index) {
  return !list.IsNull() && index >= 0 && index < list.Length();
}

// The ids of the aircraft of list that have one, in list order (an
// aircraft past a list's 100 ids has none and is left out).
void PlaneInfoAppendIds(std::vector<int32_t>& ids, const std::vector<std::shared_ptr<Airplane>>& list) {
  for (const auto& plane : list) {
    if (const int32_t id = SubForm::GetPlaneListId(plane); id != -1) ids.push_back(id);
  }
}

// The weapon in slot of plane's weapon row; null for an empty or missing
// slot.
PartsPtr PlaneInfoWeapon(const Airplane& plane, int32_t slot) {
  // The row count is checked before the row is read: an aircraft with PARTS_ARMS rows or fewer has
  // no weapon row at all, which the callers see as an empty slot.
  if (plane.parts_.IsNull() || plane.parts_.Length() <= Airplane::PARTS_ARMS) return nullptr;
  const auto& row = plane.parts_[Airplane::PARTS_ARMS];
  if (row.IsNull() || slot < 0 || slot >= row.Length()) return nullptr;
  return row[slot];
}

// The ids are gathered in a vector first because their number is known only after aircraft without
// an id have been left out. No ids give an array of length 0, not a null one.
IntArray PlaneInfoArray(const std::vector<int32_t>& ids) {
  IntArray array(static_cast<int32_t>(ids.size()));
  for (size_t i = 0; i < ids.size(); ++i) array[static_cast<int32_t>(i)] = ids[i];
  return array;
}

}  // namespace

// Prepares the state updatePlaneInfo works on: list1_ with the ids to page through, page_ on the
// aircraft to show first, and the tabs. The repair result needs none of these and returns early.
void SubForm::initPlaneInfo() {
  AppData& app = AppData::GetInstance();
  if (type_ == TYPE_REPAIR_FINISH) {
    eventIds_ = IntArray{EVENT_PLANE};
    eventTexts_ = StringArray(1);
    // The animation only decorates the finish: the repair is done either way.
    TrySetEvent(0);
    // value2_ is the durability still to be filled in. It stays 0 here because updateRepairFinish
    // works it out when the fill begins.
    value1_ = airplane_ ? airplane_->durability_ : 0;
    value2_ = 0;
    frame_ = 0;
    mode_ = 0;
    switch1_ = false;
    return;
  }
  std::vector<int32_t> ids;
  // The lost aircraft are given as packs in ary1_, and those no longer in the salvage list are
  // dropped. The list is built anew here even if list1_ already holds something.
  if (type_ == TYPE_LOST_PLANE) {
    for (const auto& pack : ary1_) {
      const auto plane = pack ? pack->GetPlane() : nullptr;
      const auto it = std::find(app.salvageAirplanes_.begin(), app.salvageAirplanes_.end(), plane);
      if (!plane || it == app.salvageAirplanes_.end()) continue;
      if (const int32_t id = GetPlaneListId(plane); id != -1) ids.push_back(id);
    }
  } else if (list1_.IsNull() || list1_.Length() == 0) {
    switch (type_) {
      case TYPE_BOARD_AIRPLANE:
        PlaneInfoAppendIds(ids, app.airplanes_);
        // With no aircraft given, the one the character already has becomes the page shown first.
        if (!airplane_ && chara_) airplane_ = chara_->plane_;
        break;
      case TYPE_AIRPLANE_INFO:
      case TYPE_TRUNK_PUSH_SELECT:
      case TYPE_TRUNK_POP_SELECT:
        // Salvage aircraft come before those of the hangar. readPlaneChild rebuilds the list in
        // the same order after a composition.
        PlaneInfoAppendIds(ids, app.salvageAirplanes_);
        PlaneInfoAppendIds(ids, app.airplanes_);
        break;
      default: PlaneInfoAppendIds(ids, app.airplanes_); break;
    }
  }
  if (type_ == TYPE_LOST_PLANE || list1_.IsNull() || list1_.Length() == 0) list1_ = PlaneInfoArray(ids);
  // Opens on the given aircraft. If it isn't in the list, page_ stays as it was.
  if (airplane_) {
    for (int32_t i = 0; i < list1_.Length(); ++i) {
      if (GetPlane(list1_[i]) == airplane_) {
        page_ = i;
        break;
      }
    }
  }
  if (tabs_.IsNull() || tabs_.Length() == 0)
    tabs_ = IntArray{AIRPLANEINFO_MAIN, AIRPLANEINFO_PARTS, AIRPLANEINFO_EFFECT};
  qlist1_ = {IntArray(3), IntArray(3), IntArray(3)};
  if (type_ == TYPE_AIRPLANE_INFO) {
    // With select2_ at 1, select on the main tab opens the composition; at 0 it asks for the
    // repair (see selectPlaneCommon).
    select2_ = 1;
    return;
  }
  focus_ = 1;
  if (type_ == TYPE_IMPROVE_PLANE_SELECT && !app.CheckAlreadyEvent(AppData2::EVENT_EXPL_IMPROVE)) {
    app.ExecEvent(AppData2::EVENT_EXPL_IMPROVE);
  }
  // Sales with arg1_ 1 or 9 skip the greeting. They are also the ones completeSale can close by
  // itself.
  if (isSaleScreen() && arg1_ != 1 && arg1_ != 9) app.ExecEvent(AppData2::EVENT_SALE_PLANE_ENTER);
  if (type_ == TYPE_LOST_PLANE) app.ExecEvent(AppData2::EVENT_LOST_PLANE_CONFIRM);
}

// Runs in a fixed order: the renaming panel, then the child screen, then paging, tabs, select,
// soft keys and back. An open panel or child ends the update early, so the keys behind it do
// nothing here.
bool SubForm::updatePlaneInfo() {
  if (type_ == TYPE_REPAIR_FINISH) return updateRepairFinish();
  AppData& app = AppData::GetInstance();
  orvel::Canvas& canvas = *canvas_;
  if (panel_) {
    // The renaming panel takes the keys until it has answered.
    if (!panel_->IsEnd()) return true;
    panel_.reset();
  }
  if (dialog_) {
    if (!dialog_->IsClosed()) return true;
    // An empty answer means the child changed nothing that ends the update, so the keys are read
    // in this same update, with list1_ and page_ as the child's answer left them.
    if (const auto ended = readPlaneChild()) return *ended;
  }
  int32_t t = PlaneInfoWithin(tabs_, scrollValue_) ? tabs_[scrollValue_] : AIRPLANEINFO_MAIN;
  const int32_t count = list1_.IsNull() ? 0 : list1_.Length();
  if (count > 0) {
    const int32_t old = page_;
    // Adding count - 1 steps back without a negative remainder: with 3 aircraft, page 0 goes to (0
    // + 2) % 3 = 2.
    if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_LEFT)) page_ = (page_ + count - 1) % count;
    if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_RIGHT)) page_ = (page_ + 1) % count;
    // Ids from 200 up belong to the trunk, and their images are requested when such a page is
    // turned to. A list of one aircraft wraps onto itself, so nothing is requested.
    if (page_ != old && list1_[page_] >= 200) {
      if (const auto trunk = GetPlane(list1_[page_])) app.UpdateAirplaneImages(std::vector{trunk}, true);
    }
  }
  // Null for an empty list or an id without an aircraft. Tabs, select and the aircraft's soft keys
  // are then skipped, while the lost screen's commands and back still work.
  const std::shared_ptr<Airplane> plane = PlaneInfoWithin(list1_, page_) ? GetPlane(list1_[page_]) : nullptr;
  if (plane) {
    const int32_t tabs = tabs_.IsNull() ? 0 : tabs_.Length();
    if (tabs > 0) {
      if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_UP)) scrollValue_ = (scrollValue_ + tabs - 1) % tabs;
      if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_DOWN)) scrollValue_ = (scrollValue_ + 1) % tabs;
      // Read again because the keys above may have turned the tab, and select below must act on
      // the tab now chosen.
      t = tabs_[std::clamp(scrollValue_, 0, tabs - 1)];
    }
    // The medal guide is for a player who can pay for this aircraft neither with money nor with
    // medals, and it isn't run again once seen.
    if (type_ == TYPE_LOST_PLANE && !app.CheckAlreadyEvent(AppData2::EVENT_LOST_PLANE_MEDAL_GUIDE) &&
        !app.CheckMoney(plane->GetSalvageCost()) && app.GetMedal() < plane->GetSalvageMedal()) {
      app.ExecEvent(AppData2::EVENT_LOST_PLANE_MEDAL_GUIDE);
    }
    const bool select = canvas.CheckKeyPulse(orvel::Canvas::KEY_SELECT);
    // mode_ 1 is the loading of weapons, entered in planeSoftKeys. On the main tab it takes over
    // select; on other tabs select works as usual.
    if (t == AIRPLANEINFO_MAIN && mode_ == 1) {
      const PartsPtr weapon = PlaneInfoWeapon(*plane, scrollSelect_);
      // An empty slot opens the choice too, with a null weapon. readPlaneChild fits what comes
      // back into scrollSelect_.
      if (select) {
        dialog_ = std::make_shared<SubForm>(TYPE_EQUIP_ARMS);
        dialog_->parts_ = weapon;
        dialog_->airplane_ = plane;
        return FormBase::Push(dialog_);
      }
      // The load moves by one within 0 and the weapon's SPECK_COUNT, and the key repeats while
      // held.
      if (weapon && canvas.CheckKeyRepeat(orvel::Canvas::KEY_USER2)) {
        weapon->SetUseMax(std::max(weapon->GetUseMax() - 1, 0));
      }
      if (weapon && canvas.CheckKeyRepeat(orvel::Canvas::KEY_USER3)) {
        weapon->SetUseMax(std::min(weapon->GetUseMax() + 1, weapon->GetSpeck(PartsData::SPECK_COUNT)));
      }
      if (app.IsPushSoftLabel(AppData::SOFT_AUTO)) plane->AdjustAllMagazines();
    } else if (select) {
      if (const auto ended = selectPlaneByType(plane, t)) return *ended;
    }
    // Soft keys wait for an update without select, so that two children are not opened at once
    // over the same dialog_.
    if (!select) {
      if (const auto ended = planeSoftKeys(plane)) return *ended;
    }
  }
  if (type_ == TYPE_LOST_PLANE) {
    if (app.IsPushSoftLabel(AppData::SOFT_COMMAND)) {
      // This menu isn't kept in dialog_, so readPlaneChild never gets an answer from it.
      return FormBase::Push(std::make_shared<SubForm>(TYPE_LOST_COMMAND_MENU));
    }
    if (app.IsPushSoftLabel(AppData::SOFT_SYURYOU)) {
      // Asked with cursor 1, unlike the other questions, which pass 0. A result of 0 makes
      // readPlaneChild give up the listed salvage aircraft and close the screen.
      return askPlaneQuestion(LT(u"未回収の機体は削除されます\nよろしいですか？"), 1, DLGID_PLANELOST);
    }
  }
  if (app.IsPushSoftLabel(SOFTLABEL_BACK)) {
    // While weapons are loaded, back leaves that mode first; a second press closes the screen.
    if (mode_ == 1) {
      mode_ = 0;
      return true;
    }
    if (isSaleScreen() && arg1_ == 0) app.ExecEvent(AppData2::EVENT_PLANESHOP_EXIT);
    if (isSaleScreen() && arg1_ == 2) app.ExecEvent(AppData2::EVENT_PLANESHOP_CONTINUE);
    if (type_ == TYPE_PAINT_PLANE) app.ExecEvent(AppData2::EVENT_PAINT_EXIT);
    return Pop(-1);
  }
  return true;
}

// Handles the types whose select has its own meaning and passes the rest to selectPlaneCommon. An
// empty result lets updatePlaneInfo carry on; a value ends the update with it.
std::optional<bool> SubForm::selectPlaneByType(const std::shared_ptr<Airplane>& plane, int32_t t) {
  AppData& app = AppData::GetInstance();
  switch (type_) {
    // The opener gets the list id, not the page, so it can find the aircraft without this list.
    case TYPE_BOARD_AIRPLANE: return Pop(list1_[page_]);
    case TYPE_SALE_PLANE_SELECT:
    case TYPE_SALE_PLANE_SELECT2:
      if (select2_ == 0) return askSale(plane);
      if (select2_ == 1) {
        // A deposit ends the update, whether or not it made room: the
        // aircraft shown next is not the one the player chose.
        if (const auto ended = depositPlane(plane)) return *ended;
        return true;
      }
      break;
    case TYPE_PAINT_PLANE:
      // An aircraft without a colour pattern is refused before its state is looked at; a crashed
      // one has to be salvaged first.
      if (plane->GetData() && plane->GetData()->colorPattern_ == AirplaneData::COLORPAT_NONE) {
        app.ExecEvent(AppData2::EVENT_PAINT_NG);
      } else if (plane->state_ == Airplane::STATE_FALL) {
        app.ExecEvent(AppData2::EVENT_NEED_SALVAGE, plane->name_);
      } else {
        return openPlaneChild(TYPE_PAINT_COLOR, plane);
      }
      return true;
    case TYPE_TRUNK_PUSH_SELECT:
    // The mark goes by page, since selectList_ is indexed by place in the list and not by list id.
    case TYPE_TRUNK_POP_SELECT: SwitchTrunkSelect(page_); break;
    default: break;
  }
  return selectPlaneCommon(plane, t);
}

// The order of the tests matters: composition and improvement ignore the tab, and a crashed
// aircraft on the information screen is sent to salvage before the repair and the workshop are
// reached.
std::optional<bool> SubForm::selectPlaneCommon(const std::shared_ptr<Airplane>& plane, int32_t t) {
  AppData& app = AppData::GetInstance();
  const bool fallen = plane->state_ == Airplane::STATE_FALL;
  const bool mainOrParts = t == AIRPLANEINFO_MAIN || t == AIRPLANEINFO_PARTS;
  if (type_ == TYPE_COMPOSE_PLANE_SELECT) return openPlaneChild(TYPE_COMPOSE_MATERIAL, plane);
  if (type_ == TYPE_IMPROVE_PLANE_SELECT) {
    if (!fallen) return openPlaneChild(TYPE_IMPROVE_PLANE, plane);
    app.ExecEvent(AppData2::EVENT_NEED_SALVAGE, plane->name_);
    return true;
  }
  if (type_ == TYPE_AIRPLANE_INFO && fallen && mainOrParts) return askSalvage(plane);
  if (type_ == TYPE_LOST_PLANE && mainOrParts) {
    // Room in the hangar is checked before the price is asked, because completeSalvage adds the
    // aircraft to the hangar.
    if (static_cast<int32_t>(app.airplanes_.size()) < app.GetAirplaneMax()) return askSalvage(plane);
    app.ExecEvent(AppData2::EVENT_LOST_PLANE_PURCHAE_GUIDE);
    return true;
  }
  if (t == AIRPLANEINFO_MAIN && type_ == TYPE_AIRPLANE_INFO) {
    if (select2_ == 1) return openPlaneChild(TYPE_COMPOSE_MATERIAL, plane);
    if (select2_ != 0) return std::nullopt;
    const int32_t cost = plane->GetRepairCost();
    if (cost < 1) return Push(LT(u"修理する必要はありません"));
    // Only the question is asked here. The points are taken in readPlaneChild once it has been
    // answered with 0.
    if (app.save_->ints[AppData::SAVEI_POINT] < cost) return Push(LT(u"<0>が不足しています", String(u"ﾏｲﾙﾎﾟｲﾝﾄ")));
    // The tab separates the arguments: a cost of 250 puts the point name in <0> and 250 in <1>.
    const String args = String(u"ﾏｲﾙﾎﾟｲﾝﾄ\t") + orvel::JInteger::ToString(cost);
    return askPlaneQuestion(LT(u"<0> <co=60,100,200><1>P</co>使い\n機体を修理します", args), 0, DLGID_REPAIR);
  }
  if (t != AIRPLANEINFO_PARTS) return std::nullopt;
  // From the general obstacle to the particular one: no factory, this aircraft already in a
  // workshop (with the time left), an idle workshop to use, workshops but none idle, and last no
  // workshop or no hangar.
  if (!app.Check(AppData::FLAG_FACTORY)) {
    app.ExecEvent(AppData2::EVENT_CUSTOM_NG_FACTORY);
  } else if (const auto workshop = plane->GetWorkshop()) {
    app.ExecEvent(AppData2::EVENT_CUSTOMIZING,
                  plane->name_ + u"\t" + AppData::GetTimeText(workshop->laboTask_.GetRemainingTime()));
  } else if (app.hangar_ && app.hangar_->GetIdleFloor(HangarFloor::MODEL_WORKSHOP)) {
    return openPlaneChild(TYPE_IMPROVE_PLANE, plane);
  } else if (app.hangar_ && !app.hangar_->GetFloors(HangarFloor::MODEL_WORKSHOP, true).empty()) {
    app.ExecEvent(AppData2::EVENT_WORKSHOP_FULL);
  } else {
    app.ExecEvent(AppData2::EVENT_WORKSHOP_EMPTY);
  }
  return true;
}

// A value means a key was taken and ends the update; an empty result lets the lost screen's keys
// and back be read.
std::optional<bool> SubForm::planeSoftKeys(const std::shared_ptr<Airplane>& plane) {
  AppData& app = AppData::GetInstance();
  orvel::Canvas& canvas = *canvas_;
  if (app.IsPushSoftLabel(AppData::SOFT_MAGAZINE)) {
    mode_ = 1;
    return true;
  }
  if (app.IsPushSoftLabel(AppData::SOFT_PURCHASE)) {
    auto sale = std::make_shared<SubForm>(TYPE_SALE_PLANE_SELECT);
    sale->arg1_ = 0;
    // The aircraft themselves are handed over, not their ids, because a sale shifts the ids.
    // readPlaneChild makes new ids from these packs when the sale closes.
    for (int32_t i = 0; i < list1_.Length(); ++i) {
      if (list1_[i] == -1) continue;
      if (const auto listed = GetPlane(list1_[i])) sale->ary3_.push_back(std::make_shared<DataPack>(listed));
    }
    sale->airplane_ = plane;
    // Remembered so that the rebuilt list opens on this aircraft again if it wasn't sold.
    airplane_ = plane;
    dialog_ = sale;
    return FormBase::Push(dialog_);
  }
  if (app.IsPushSoftLabel(AppData::SOFT_TRUNK)) {
    const auto trunk = static_cast<int32_t>(app.trunkAirplanes_.size());
    auto sale = std::make_shared<SubForm>(TYPE_SALE_PLANE_SELECT2);
    sale->list1_ = IntArray(trunk);
    // Trunk ids start at 200: three aircraft in the trunk give 200, 201 and 202.
    for (int32_t i = 0; i < trunk; ++i) sale->list1_[i] = 200 + i;
    dialog_ = sale;
    return FormBase::Push(dialog_);
  }
  if (canvas.CheckKeyPulse(orvel::Canvas::KEY_USER1)) {
    dialog_ = std::make_shared<SubForm>(TYPE_EQUIP_ARMS);
    dialog_->parts_ = PlaneInfoWeapon(*plane, scrollSelect_);
    dialog_->airplane_ = plane;
    return FormBase::Push(dialog_);
  }
  if (canvas.CheckKeyPulse(orvel::Canvas::KEY_USER4)) {
    renamePlane(plane);
    return true;
  }
  return std::nullopt;
}

// Keeping the child in dialog_ is what makes updatePlaneInfo wait for it and then hand it to
// readPlaneChild.
bool SubForm::openPlaneChild(int32_t type, const std::shared_ptr<Airplane>& plane) {
  dialog_ = std::make_shared<SubForm>(type);
  dialog_->airplane_ = plane;
  return FormBase::Push(dialog_);
}

// The dialogId tells readPlaneChild which question was answered. Sale and salvage pass -1 and are
// told apart by the type of this screen.
bool SubForm::askPlaneQuestion(const String& text, int32_t cursor, int32_t dialogId) {
  dialog_ = MakeDialog(text, BUTTONSTR_HAI_IIE, cursor);
  dialog_->dialogId_ = dialogId;
  return FormBase::Push(dialog_);
}

void SubForm::renamePlane(const std::shared_ptr<Airplane>& plane) {
  panel_ = std::make_shared<panel::MainPanel>(LT(u"飛行機の名前変更"), plane->name_, Airplane::NAMECHARAS);
  // The panel's callback holds the aircraft weakly, so it doesn't keep it alive. If the aircraft
  // is gone or the result is null, no name is changed, but the forms are still redrawn.
  const std::weak_ptr<Airplane> target = plane;
  panel_->Show(*canvas_, [target](const String& result) {
    const auto renamed = target.lock();
    if (renamed && !result.IsNull() && result != renamed->name_) renamed->name_ = result;
    FormManager::GetInstance().DrawAllForms();
  });
}

// Goes through three phases in mode_: the lead-in, the fill, and the wait for select. Select
// closes the screen in the last phase only, when the fill has run out.
bool SubForm::updateRepairFinish() {
  ++frame_;
  if (value2_ > 0 && airplane_) {
    // A third of the rest each time, slowing towards the end: 10 goes up by 3, 2, then 1 five
    // times. Without the minimum of 1, a rest of 2 would give a step of 0 and the fill would never
    // end.
    const int32_t step = std::max(value2_ / 3, 1);
    airplane_->durability_ += step;
    value2_ -= step;
  }
  switch (mode_) {
    case 0:
      if (frame_ == REPAIRFINISH_FILL_FRAME) {
        // What is missing is measured here, after the fill step above, so the durability starts to
        // rise with the next update. Without an aircraft it is 0 and the phases simply pass.
        value2_ = airplane_ ? airplane_->GetDurabilityMax(true) - airplane_->durability_ : 0;
        AppData::GetInstance().PlaySe(REPAIRFINISH_SE);
      }
      if (frame_ > REPAIRFINISH_PHASE_END) {
        mode_ = 1;
        frame_ = 0;
      }
      break;
    case 1:
      if (value2_ <= 0) {
        mode_ = 2;
        frame_ = 0;
        switch1_ = true;
      }
      break;
    default:
      if (canvas_->CheckKeyPulse(orvel::Canvas::KEY_SELECT)) return Pop(-1);
      break;
  }
  return true;
}

}  // namespace game
