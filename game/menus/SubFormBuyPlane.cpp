// The aircraft purchase: one aircraft of the shop's tab at a time, flipped
// with left and right over its information pages, bought after a question
// (or with the shortfall paid in medals) through the shop's ShopBuyGoods.
//
// The game's first aircraft is not added here: the purchase only takes the
// money, records the model for the story event that hands it over later,
// and closes this screen with 1, which closes the shop as well. Every later
// aircraft joins the hangar at once and shows itself: the delivery on the
// runway for a model got for the first time, the got-aircraft pop-up for
// another. The screen closes once that is over.

#include <algorithm>
#include <memory>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "game/base/GameForm.h"
#include "game/base/RoomObject.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/sortie/RunwayForm.h"

namespace game {

namespace {

using orvel::Canvas;

// The story event that takes over the first aircraft, and the one after
// every later purchase.
constexpr int32_t kBuyPlaneEventFirst = 251;
constexpr int32_t kBuyPlaneEventAfter = 252;
// After it the trunk room is known.
constexpr int32_t kBuyPlaneEventTrunk = 582;
// The aircraft shop's keeper, whose room object the first purchase hides.
constexpr int32_t kBuyPlaneKeeper = 12;
constexpr int32_t kBuyPlaneBgm = 2;
// The money report line of a refund.
constexpr int32_t kBuyPlaneReport = 6;
// The soft label that sells an aircraft from here.
constexpr int32_t kBuyPlaneSoftSale = 41;
// The information pages and the rows of each page's table.
constexpr int32_t kBuyPlanePages = 3;

}  // namespace

void SubForm::initBuyPlane() {
  const auto n = static_cast<int32_t>(ary1_.size());
  list1_ = IntArray(n);
  for (int32_t i = 0; i < n; ++i) list1_[i] = i;
  if (tabs_.IsNull() || tabs_.Length() == 0) {
    tabs_ = IntArray(kBuyPlanePages);
    for (int32_t i = 0; i < kBuyPlanePages; ++i) tabs_[i] = i;
  }
  qlist1_.assign(kBuyPlanePages, IntArray(kBuyPlanePages));
  focus_ = 1;
}

bool SubForm::buyShownPlane(bool free) {
  AppData& app = AppData::GetInstance();
  const size_t page = static_cast<size_t>(std::max(0, page_));
  const auto shown = page < ary1_.size() && ary1_[page] ? ary1_[page]->GetPlane() : nullptr;
  if (!shown || !shown->GetData()) return true;
  auto good = std::make_shared<DataPack>(shown);
  good->SetOption(-1);
  const int64_t price = GetPrice(*good);
  const auto received = ShopBuyGoods(good, free);
  const auto model = shown->GetData();
  if (app.Check(AppData::FLAG_FIRST_PLANE)) {
    const auto added = received ? received->GetPlane() : nullptr;
    if (model->isAcquire_) {
      auto popup = std::make_shared<SubForm>(TYPE_GET_AIRPLANE);
      popup->airplane_ = added;
      FormBase::Push(popup);
    } else {
      auto runway = std::make_shared<RunwayForm>(RunwayForm::TYPE_DELIVER);
      runway->airplane_ = added;
      FormBase::Push(runway);
      model->SetAcquire();
    }
    value4_ = 1;
    return true;
  }
  int32_t& deliver = app.save_->ints[AppData::SAVEI_DELIVER_PLANE];
  const int32_t deliverBefore = deliver;
  app.On(AppData::FLAG_FIRST_PLANE);
  deliver = model->id_;
  {
    // Without its hand-over the purchase did not happen: the money comes
    // back and the next purchase is the first again.
    const sys::ScopeFailGuard refund([&] {
      if (!free) app.AddMoney(price, kBuyPlaneReport);
      app.Off(AppData::FLAG_FIRST_PLANE);
      deliver = deliverBefore;
    });
    app.ExecEvent(kBuyPlaneEventFirst, shown->GetName());
  }
  for (const auto& obj : GameForm::GetRoomObjects(RoomObject::TYPE_SHOP)) {
    const auto keeper = obj ? obj->GetChara() : nullptr;
    if (keeper && keeper->id_ == kBuyPlaneKeeper) obj->FlagOn(RoomObject::FLAG_INVISIBLE);
  }
  return Pop(1);
}

bool SubForm::updateBuyPlane() {
  AppData& app = AppData::GetInstance();
  if (dialog_) {
    const std::shared_ptr<SubForm> child = std::move(dialog_);
    dialog_.reset();
    const bool paid = child->type_ == TYPE_DIALOG_MONEY && child->result_ == 1;
    const bool agreed = child->type_ == TYPE_DIALOG && child->result_ == 0;
    if (paid || agreed) {
      buyShownPlane(paid);
      if (result_ != -1) return true;
      // The aircraft shows itself first; the screen closes when it is back on top.
      app.PlayBgm(kBuyPlaneBgm);
      return true;
    }
  }
  app.PlayBgm(kBuyPlaneBgm);
  if (value4_ == 1) {
    value4_ = 0;
    app.ExecEvent(kBuyPlaneEventAfter);
    return Pop(-1);
  }

  Canvas& canvas = *canvas_;
  const auto planes = static_cast<int32_t>(ary1_.size());
  if (planes > 0) {
    if (canvas.CheckKeyRepeat(Canvas::KEY_LEFT)) page_ = (page_ + planes - 1) % planes;
    if (canvas.CheckKeyRepeat(Canvas::KEY_RIGHT)) page_ = (page_ + 1) % planes;
  }
  const int32_t pages = tabs_.IsNull() ? 0 : tabs_.Length();
  if (pages > 0) {
    if (canvas.CheckKeyRepeat(Canvas::KEY_UP)) scrollValue_ = (scrollValue_ + pages - 1) % pages;
    if (canvas.CheckKeyRepeat(Canvas::KEY_DOWN)) scrollValue_ = (scrollValue_ + 1) % pages;
  }
  const size_t page = static_cast<size_t>(std::max(0, page_));
  const auto shown = page < ary1_.size() && ary1_[page] ? ary1_[page]->GetPlane() : nullptr;
  if (canvas.CheckKeyPulse(Canvas::KEY_SELECT) && shown) {
    if (static_cast<int32_t>(app.airplanes_.size()) < app.GetAirplaneMax()) {
      const int64_t price = shown->GetPrice();
      if (app.CheckMoney(price)) {
        const String name = shown->GetData() ? shown->GetData()->GetName() : String(u"");
        return Push(LT(u"<0>を\n<1>で購入します", name + u"\t" + YEN(price)), LT(BUTTONSTR_HAI_IIE));
      }
      dialog_ = MakeMoneyDialog(price);
      return FormBase::Push(dialog_);
    }
    const bool trunk = app.CheckAlreadyEvent(kBuyPlaneEventTrunk) &&
                       static_cast<int32_t>(app.trunkAirplanes_.size()) < app.GetTrunkMax();
    return Push(trunk ? LT(u"格納庫が足りません\n預かり所が利用できます") : LT(u"格納庫が足りません"));
  }
  if (app.IsPushSoftLabel(SOFTLABEL_BACK)) return Pop(-1);
  if (app.IsPushSoftLabel(kBuyPlaneSoftSale)) {
    if (app.airplanes_.empty()) return Push(LT(u"飛行機を持っていません"));
    dialog_ = std::make_shared<SubForm>(TYPE_SALE_PLANE_SELECT);
    dialog_->arg1_ = 2;
    return FormBase::Push(dialog_);
  }
  return true;
}

}  // namespace game
