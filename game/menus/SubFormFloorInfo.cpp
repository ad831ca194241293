// The information screen of a hangar floor: its set-up over one floor or a
// list of them, the lab operations a workshop or the laboratory offers and
// which of them can start, and the back key.

#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"

namespace game {

namespace {

bool AnyPartToImprove(const AppData& app) {
  for (const auto& parts : app.parts_) {
    if (parts && !parts->GetEquipAirplane()) return true;
  }
  // A part in one of an aircraft's part slots counts; weapons do not.
  for (const auto& plane : app.airplanes_) {
    if (!plane || plane->parts_.IsNull() || plane->parts_.Length() == 0) continue;
    const auto& slots = plane->parts_[0];  // row 0: the part slots
    for (int32_t i = 0; !slots.IsNull() && i < slots.Length() && i < Airplane::PARTS_MAX; ++i) {
      if (slots[i]) return true;
    }
  }
  return false;
}

bool AnyItemToAnalyze(const AppData& app) {
  for (const auto& item : app.items_) {
    if (item && item->GetStock() != 0 && item->IsAnalyze()) return true;
  }
  return false;
}

}  // namespace

const std::array<std::array<const char16_t*, 2>, SubForm::LABOMENU_END> SubForm::LABOMENUTEXT{{
    {u"機体ｶｽﾀﾏｲｽﾞ", u"機体へｶｽﾀﾑﾊﾟｰﾂを装着します"},
    {u"ﾊﾟｰﾂ改良", u"ｱｲﾃﾑを使ってﾊﾟｰﾂを改良します"},
    {u"ｱｲﾃﾑ解析", u"ｱｲﾃﾑを解析して何かを得ます"},
    {u"テクノロジー", u"ﾃｸﾉﾛｼﾞｰを進化させます"},
    {u"弟子を選ぶ", u"弟子の登録や交代をします"},
    {u"削除する", u"弟子の登録を削除します"},
}};

void SubForm::UpdateLaboMenu() {
  const AppData& app = AppData::GetInstance();
  for (auto& row : qlist1_) {
    if (row.IsNull() || row.Length() < 2) continue;
    bool enabled = true;
    switch (row[0]) {
      case LABOMENU_IMPROVE: enabled = !app.airplanes_.empty(); break;
      case LABOMENU_REINFORCE: enabled = AnyPartToImprove(app); break;
      case LABOMENU_ANALYZE: enabled = AnyItemToAnalyze(app); break;
      case LABOMENU_PUPIL_DELETE: enabled = !app.pupilList_.empty(); break;
      default: break;
    }
    row[1] = enabled ? 1 : 0;
  }
}

void SubForm::makeLaboMenu() {
  qlist1_.clear();
  if (floor_ && floor_->modelId_ == HangarFloor::MODEL_LABORATORY) {
    qlist1_ = {sys::Array<int32_t>{LABOMENU_ANALYZE, 0}, sys::Array<int32_t>{LABOMENU_TECHNOLOGY, 0}};
  } else if (floor_ && floor_->modelId_ == HangarFloor::MODEL_WORKSHOP) {
    qlist1_ = {sys::Array<int32_t>{LABOMENU_IMPROVE, 0}, sys::Array<int32_t>{LABOMENU_REINFORCE, 0}};
  }
  UpdateLaboMenu();
}

void SubForm::initFloorInfo() {
  if (!floor_ && !ary1_.empty() && ary1_.front()) floor_ = ary1_.front()->GetFloor();
  if (ary1_.empty() && floor_) ary1_ = {std::make_shared<DataPack>(floor_)};
  page_ = 0;
  for (size_t i = 0; i < ary1_.size(); ++i) {
    if (ary1_[i] && ary1_[i]->GetFloor() == floor_) {
      page_ = static_cast<int32_t>(i);
      break;
    }
  }
  makeLaboMenu();
  SetSoftLabel(0, SOFTLABEL_BACK, -1, -1);
}

bool SubForm::updateFloorInfo() {
  if (AppData::GetInstance().IsPushSoftLabel(SOFTLABEL_BACK)) return Pop(-1);
  return true;
}

}  // namespace game
