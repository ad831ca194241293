// The trunk room: the counter where the player deposits aircraft to free
// the hangar, takes them back, sells deposited ones and buys more places
// with medals. The deposit and withdrawal lists mark aircraft in their
// flags (selectList_ over list1_); the counter moves the marked ones when
// the list closes, all of them added to their new list before any leaves
// the old, so no aircraft is ever out of both. An expansion takes its
// medals and adds its places in one update, saved with it.

#include "game/menus/SubFormTrunk.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/runtime/lang/JInteger.h"
#include "game/base/GameForm.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/core/Counter.h"
#include "game/core/FormManager.h"
#include "game/data/Character.h"
#include "game/model/Airplane.h"
#include "game/model/CoinLogType.h"

namespace game {

namespace {

using orvel::Canvas;
using orvel::JInteger;

String TrunkCount(size_t n) { return JInteger::ToString(static_cast<int32_t>(n)); }

}  // namespace

void SubForm::Trunk::init() {
  AppData& app = AppData::GetInstance();
  s.chara_ = RecordAt(app.characters_, KEEPER);
  app.ExecEvent(AppData2::EVENT_TRUNK_ENTER);
}

void SubForm::Trunk::moveMarked(const SubForm& list) {
  AppData& app = AppData::GetInstance();
  const bool deposit = list.type_ == TYPE_TRUNK_PUSH_LIST;
  std::vector<std::shared_ptr<Airplane>> moved;
  const int32_t n = list.list1_.IsNull() || list.selectList_.IsNull()
                        ? 0
                        : std::min(list.list1_.Length(), list.selectList_.Length());
  for (int32_t i = 0; i < n; ++i) {
    if (!list.selectList_[i]) continue;
    auto plane = s.GetPlane(list.list1_[i]);
    if (plane && std::find(moved.begin(), moved.end(), plane) == moved.end()) moved.push_back(std::move(plane));
  }
  auto& trunk = app.trunkAirplanes_;
  const auto inTrunk = [&trunk](const std::shared_ptr<Airplane>& p) {
    return std::find(trunk.begin(), trunk.end(), p) != trunk.end();
  };
  // Only an aircraft of the list it leaves moves: one marked twice, or no
  // longer there, would be held twice.
  std::erase_if(moved, [&](const std::shared_ptr<Airplane>& p) {
    const bool hangar = std::find(app.airplanes_.begin(), app.airplanes_.end(), p) != app.airplanes_.end();
    return deposit ? !hangar || inTrunk(p) : !inTrunk(p) || hangar;
  });
  if (moved.empty()) return;
  for (const auto& plane : moved) {
    if (deposit) {
      trunk.push_back(plane);
    } else {
      app.AddAirplane(plane);
    }
  }
  for (const auto& plane : moved) {
    if (deposit) {
      app.RemoveAirplane(plane);
    } else {
      std::erase(trunk, plane);
    }
  }
  FormManager::GetInstance().DrawAllForms();
  if (auto* base = dynamic_cast<GameForm*>(app.frmGame_.get())) base->ResetOffscreen();
  app.ExecEvent(deposit ? AppData2::EVENT_TRUNK_PUSH_END : AppData2::EVENT_TRUNK_POP_END, TrunkCount(moved.size()));
}

void SubForm::Trunk::expand() {
  AppData& app = AppData::GetInstance();
  auto& expansions = app.save_->ints[AppData::SAVEI_TRUNK_EXPAND];
  const int32_t cost = AppData::GetTrunkExpandCost();
  // The question allows "はい" only with the medals; both hold again here,
  // since the places are bought once, in this update.
  if (expansions >= AppData::GetTrunkExpandMax() || app.GetMedal() < cost) return;
  app.SubMedal(cost, CoinLogType::GAME, IntArray(0));
  ++expansions;
  app.ExecEvent(AppData2::EVENT_TRUNK_EXPAND);
  Counter::CountUp(Counter::Trunk, 1);
  app.AutoSave();
}

void SubForm::Trunk::readChild() {
  const std::shared_ptr<SubForm> child = std::move(s.dialog_);
  s.dialog_.reset();
  if (child->dialogId_ == DLGID_TRUNK_EXPAND) {
    if (child->result_ == 0) expand();
    return;
  }
  if (child->type_ == TYPE_TRUNK_PUSH_LIST || child->type_ == TYPE_TRUNK_POP_LIST) moveMarked(*child);
}

bool SubForm::Trunk::select() {
  AppData& app = AppData::GetInstance();
  switch (s.select_) {
    case ENTRY_DEPOSIT:
      if (app.airplanes_.empty()) return s.Push(LT(u"飛行機を所有していません"));
      app.ExecEvent(AppData2::EVENT_TRUNK_PUSH_BEGIN);
      s.dialog_ = std::make_shared<SubForm>(TYPE_TRUNK_PUSH_LIST);
      return s.FormBase::Push(s.dialog_);
    case ENTRY_WITHDRAW:
      if (app.trunkAirplanes_.empty()) return s.Push(LT(u"飛行機を預けていません"));
      app.ExecEvent(AppData2::EVENT_TRUNK_POP_BEGIN);
      s.dialog_ = std::make_shared<SubForm>(TYPE_TRUNK_POP_LIST);
      return s.FormBase::Push(s.dialog_);
    default: {
      if (app.save_->ints[AppData::SAVEI_TRUNK_EXPAND] >= AppData::GetTrunkExpandMax()) {
        return s.Push(LT(u"これ以上拡張出来ません"));
      }
      const int32_t cost = AppData::GetTrunkExpandCost();
      const String args = String(MEDAL_NAME) + u"\t" + JInteger::ToString(cost) + u"\t" +
                          JInteger::ToString(AppData::GetTrankExpandAdd());
      s.dialog_ = MakeMedalDialogYesNo(
          LT(u"<0>を<co=60,100,200><1>枚</co>使って、\n契約台数を<co=60,100,200><2>台</co>増やします", args), cost,
          DLGID_TRUNK_EXPAND);
      return s.FormBase::Push(s.dialog_);
    }
  }
}

bool SubForm::Trunk::update() {
  AppData& app = AppData::GetInstance();
  Canvas& canvas = *s.canvas_;
  if (s.dialog_) readChild();
  if (canvas.CheckKeyRepeat(Canvas::KEY_LEFT)) s.select_ = (s.select_ + ENTRIES - 1) % ENTRIES;
  if (canvas.CheckKeyRepeat(Canvas::KEY_RIGHT)) s.select_ = (s.select_ + 1) % ENTRIES;
  s.select_ = std::clamp(s.select_, 0, ENTRIES - 1);
  if (canvas.CheckKeyPulse(Canvas::KEY_SELECT)) return select();
  if (app.IsPushSoftLabel(SOFTLABEL_BACK)) {
    const int32_t max = app.GetTrunkMax();
    if (static_cast<int32_t>(app.trunkAirplanes_.size()) <= max) {
      app.ExecEvent(AppData2::EVENT_TRUNK_EXIT);
      return s.Pop(-1);
    }
    app.ExecEvent(AppData2::EVENT_TRUNK_OVER, JInteger::ToString(max));
    return true;
  }
  if (app.IsPushSoftLabel(SOFT_SALE) && !app.trunkAirplanes_.empty()) {
    const auto n = static_cast<int32_t>(app.trunkAirplanes_.size());
    IntArray ids(n);
    for (int32_t i = 0; i < n; ++i) ids[i] = GetPlaneListId(app.trunkAirplanes_[static_cast<size_t>(i)]);
    s.dialog_ = std::make_shared<SubForm>(TYPE_SALE_PLANE_SELECT2);
    s.dialog_->list1_ = ids;
    return s.FormBase::Push(s.dialog_);
  }
  return true;
}

}  // namespace game
