// The result pop-ups: what the player has just received or unlocked, shown
// with a jingle and an event animation and closed by select once the
// animation has run long enough. The drawing advances frame_ (Draw in
// SubFormLife.cpp moves it once per drawn frame of a screen that holds
// event slots), so a pop-up never drawn never closes on select.
//
// The gift credit goes by the kind of the pack handed over: an owned item
// stack or an owned part is stocked; a pack of any other kind (a record, an
// integer, an aircraft) credits nothing here, since its openers hand those
// over themselves (an aircraft goes through the aircraft pop-up).

#include <exception>

#include "framework/app/Canvas.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/app/Config.h"
#include "framework/runtime/util/Log.h"
#include "game/battle/field/OtherTeam.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/FloorData.h"
#include "game/data/ItemData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"

namespace game {

namespace {

// The event slots a pop-up holds, one per event animation.
constexpr int32_t kResultEventSlots = 7;
// The jingle of every shared pop-up.
constexpr int32_t kResultJingle = 4;
// The event that tells the hangar is over its capacity.
constexpr int32_t kResultHangarFullEvent = 322;
// The salvage's follow-up talks: after the first salvage (once event 187
// has run) and the one that also names the repair cost.
constexpr int32_t kResultSalvageTalk = 462;
constexpr int32_t kResultSalvageCostTalk = 593;
constexpr int32_t kResultSalvageMark = 187;
// The pub guest that a new facility floor brings.
constexpr int32_t kResultFloorGuest = 15;
// The sound of the install bonus.
constexpr int32_t kResultBonusSe = 6;
// The hangar sprite bank a floor drawn in front of the back wall needs.
constexpr int32_t kResultBackBank = 1;

void ResultUseHangarBank(int32_t bank) {
  const auto& res = AppData::GetInstance().resHangar_;
  if (!res || bank < 0 || bank >= res->seb.Length() || !res->seb[bank]) return;
  AppData::UseSebImages(*res->seb[bank]);
}

}  // namespace

bool SubForm::resultSelected() {
  const bool debug = orvel::Config::DEBUG_CMD.load() && canvas_->CheckKeyState(orvel::Canvas::KEY_6);
  if (debug) frame_ = RESULT_SELECT_FRAME;
  if (frame_ < RESULT_SELECT_FRAME) return false;
  return debug || canvas_->CheckKeyPulse(orvel::Canvas::KEY_SELECT);
}

void SubForm::initResult() {
  if (type_ == TYPE_RECEIVED_INSTALLBONUS) return;
  resEvents_.assign(kResultEventSlots, nullptr);
  if ((type_ == TYPE_ADD_FLOOR || type_ == TYPE_NEW_FLOOR) && floorData_) {
    if (floorData_->Check(FloorData::FLAG_BACK)) ResultUseHangarBank(kResultBackBank);
    ResultUseHangarBank(floorData_->seb_);
  }
  const bool plane = type_ == TYPE_GET_AIRPLANE || type_ == TYPE_NEW_AIRPLANE || type_ == TYPE_SALVAGE;
  eventIds_ = IntArray({plane ? EVENT_PLANE : EVENT_SPECIAL});
  // Banks that do not load leave the pop-up without its animation; what it
  // hands over is still handed over on select.
  TrySetEvent(0);
  if (type_ == TYPE_NEW_AIRPLANE && data_ && data_->GetPlaneData()) {
    airplane_ = std::make_shared<Airplane>(data_->GetPlaneData());
  }
  if (type_ == TYPE_GIFT && arg1_ == 1) {
    const auto& contact = AppData::GetInstance().challengeContact_;
    if (contact && contact->unit_) MakeViewport(contact->unit_);
  }
  jingle_ = kResultJingle;
}

bool SubForm::updateResult() {
  if (type_ == TYPE_SALVAGE) return updateSalvage();
  if (type_ == TYPE_RECEIVED_INSTALLBONUS) return updateInstallBonus();
  AppData& app = AppData::GetInstance();
  if (type_ == TYPE_GIFT && arg1_ == 1) UpdateViewport();
  if (value1_ == 1) {
    value1_ = 0;
    auto sale = std::make_shared<SubForm>(TYPE_SALE_PLANE_SELECT);
    sale->airplane_ = airplane_;
    sale->arg1_ = 1;
    return orvel::FormBase::Push(sale);
  }
  if (!resultSelected()) return true;
  if (type_ == TYPE_GET_AIRPLANE) {
    if (arg1_ == 1 && airplane_ && airplane_->GetData()) airplane_->GetData()->new_ = false;
    if (arg1_ != 2 && static_cast<int32_t>(app.airplanes_.size()) > app.GetAirplaneMax()) {
      app.ExecEvent(kResultHangarFullEvent);
      value1_ = 1;
      return true;
    }
  }
  if (type_ == TYPE_GIFT || type_ == TYPE_PHOTO_BONUS || type_ == TYPE_WAIRO_GIFT) creditGift();
  if (type_ == TYPE_ADD_FLOOR || type_ == TYPE_NEW_FLOOR) {
    app.On(AppData::FLAG_BRUMLO);
    app.SetGuestChara(kResultFloorGuest, true);
  }
  return Pop(-1);
}

void SubForm::creditGift() const {
  if (!data_) return;
  AppData& app = AppData::GetInstance();
  switch (data_->type_) {
    case DataPack::TYPE_ITEM: {
      const auto item = data_->GetItem();
      if (!item) return;
      const int64_t count = data_->opt_.empty() ? 1 : data_->opt_[0];
      app.AddStockItem(item->GetItemId(), item->GetQuality(), count);
      const auto& model = item->GetData();
      if (model && model->state_ == ItemData::STATE_UNFINDED && !model->hiddenNew_) {
        model->hiddenNew_ = true;
        model->new_ = true;
      }
      return;
    }
    case DataPack::TYPE_PARTS:
      if (const auto parts = data_->GetParts()) app.AddStockParts(parts);
      return;
    default: return;
  }
}

bool SubForm::updateSalvage() {
  if (!resultSelected()) return true;
  ++select_;
  if (select_ < static_cast<int32_t>(ary1_.size())) return true;
  AppData& app = AppData::GetInstance();
  const auto first = ary1_.empty() || !ary1_[0] ? nullptr : ary1_[0]->GetPlane();
  if (first && !app.CheckAlreadyEvent(kResultSalvageTalk) && !app.CheckAlreadyEvent(kResultSalvageCostTalk)) {
    if (app.CheckAlreadyEvent(kResultSalvageMark)) {
      app.ExecEvent(kResultSalvageTalk, first->GetName());
    } else {
      app.ExecEvent(kResultSalvageCostTalk, first->GetName(), IntArray({first->GetRepairCost()}));
      app.EndEvent(kResultSalvageMark);
    }
  }
  return Pop(-1);
}

bool SubForm::updateInstallBonus() {
  AppData& app = AppData::GetInstance();
  if (frame_ == 0) app.PlaySe(kResultBonusSe);
  ++frame_;
  if (!canvas_->CheckKeyPulse(orvel::Canvas::KEY_SELECT) && !app.IsPushSoftLabel(SOFTLABEL_BACK)) return true;
  if (frame_ < MAKET_ITEM_GET_END_FRAME2) {
    frame_ = MAKET_ITEM_GET_END_FRAME2;
    return true;
  }
  return Pop(-1);
}

}  // namespace game
