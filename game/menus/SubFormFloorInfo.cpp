// The information screen of a hangar floor: its set-up over one floor or a
// list of them, the lab operations a workshop or the laboratory offers and
// which of them can start, paging, what select opens for the floor's kind
// and state, the answers of the screens it opened, and the back key.

#include <algorithm>

#include "framework/app/Canvas.h"
#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/core/FormManager.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"

namespace game {

namespace {

// The search stops at the first hit. A part in parts_ counts when GetEquipAirplane() gives null,
// and the aircraft are searched when no such part was found.
bool AnyPartToImprove(const AppData& app) {
  for (const auto& parts : app.parts_) {
    if (parts && !parts->GetEquipAirplane()) return true;
  }
  // A part in one of an aircraft's part slots counts; weapons do not.
  for (const auto& plane : app.airplanes_) {
    // Row 0 is read only after the outer array proves to be neither null nor empty; an aircraft
    // without slot rows adds nothing to the search.
    if (!plane || plane->parts_.IsNull() || plane->parts_.Length() == 0) continue;
    const auto& slots = plane->parts_[0];  // row 0: the part slots
    for (int32_t i = 0; !slots.IsNull() && i < slots.Length() && i < Airplane::PARTS_MAX; ++i) {
      if (slots[i]) return true;
    }
  }
  return false;
}

// A stack counts when its stock is not zero and IsAnalyze() holds. An empty item list gives false,
// which disables the analysis entry.
bool AnyItemToAnalyze(const AppData& app) {
  for (const auto& item : app.items_) {
    if (item && item->GetStock() != 0 && item->IsAnalyze()) return true;
  }
  return false;
}

}  // namespace

// Each pair is the label and its explanation. The first number of a menu row indexes this table,
// so the order of the pairs must follow the LABOMENU_ values.
const std::array<std::array<const char16_t*, 2>, SubForm::LABOMENU_END> SubForm::LABOMENUTEXT{{
    {u"機体ｶｽﾀﾏｲｽﾞ", u"機体へｶｽﾀﾑﾊﾟｰﾂを装着します"},
    {u"ﾊﾟｰﾂ改良", u"ｱｲﾃﾑを使ってﾊﾟｰﾂを改良します"},
    {u"ｱｲﾃﾑ解析", u"ｱｲﾃﾑを解析して何かを得ます"},
    {u"テクノロジー", u"ﾃｸﾉﾛｼﾞｰを進化させます"},
    {u"弟子を選ぶ", u"弟子の登録や交代をします"},
    {u"削除する", u"弟子の登録を削除します"},
}};

// Rewrites the second number of each row in place from the current aircraft, parts, items and
// pupils. An entry without a case of its own, such as technology, comes out enabled.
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

// The rows start with 0 and get their real state from UpdateLaboMenu() at the end. For a null
// floor or one of another kind the list stays empty, so selectFloor() finds no entry to open.
void SubForm::makeLaboMenu() {
  qlist1_.clear();
  if (floor_ && floor_->modelId_ == HangarFloor::MODEL_LABORATORY) {
    qlist1_ = {sys::Array<int32_t>{LABOMENU_ANALYZE, 0}, sys::Array<int32_t>{LABOMENU_TECHNOLOGY, 0}};
  } else if (floor_ && floor_->modelId_ == HangarFloor::MODEL_WORKSHOP) {
    qlist1_ = {sys::Array<int32_t>{LABOMENU_IMPROVE, 0}, sys::Array<int32_t>{LABOMENU_REINFORCE, 0}};
  }
  UpdateLaboMenu();
}

// The caller may give a floor, a list or both. A missing floor is taken from the first pack, and a
// missing list becomes a single pack around the floor.
void SubForm::initFloorInfo() {
  if (!floor_ && !ary1_.empty() && ary1_.front()) floor_ = ary1_.front()->GetFloor();
  if (ary1_.empty() && floor_) ary1_ = {std::make_shared<DataPack>(floor_)};
  page_ = 0;
  // The first pack that holds the floor decides the page; page_ stays 0 when none does.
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
  AppData& app = AppData::GetInstance();
  if (dialog_) {
    // The child is moved out before its answer is read, so the answer is handled once and dialog_
    // is free for the next screen.
    const std::shared_ptr<SubForm> child = std::move(dialog_);
    dialog_.reset();
    if (child->type_ == TYPE_DIALOG) {
      // The stop question: "はい" gives up the work.
      if (child->result_ == 0 && floor_) {
        app.ExecEvent(floor_->modelId_ == HangarFloor::MODEL_LABORATORY ? AppData2::EVENT_LABO_CANCEL
                                                                        : AppData2::EVENT_WORKSHOP_CANCEL);
        floor_->laboTask_.Cancel();
        FormManager::GetInstance().DrawAllForms();
      }
    } else if (child->type_ == TYPE_WORK_SPEEDUP) {
      // An answer of 0 closes this screen as well, with the same -1 the back key gives; after
      // other answers the update goes on to the keys.
      if (child->result_ == 0) return Pop(-1);
    } else if (child->result_ != -1) {
      // A lab operation that started work.
      return Pop(child->result_);
    }
  }
  orvel::Canvas& canvas = *canvas_;
  const int32_t pages = static_cast<int32_t>(ary1_.size());
  if (pages > 0) {
    int32_t page = page_;
    // Adding pages - 1 keeps the left operand from going negative. With 3 pages, left from page 0
    // gives (0 + 2) % 3 = 2, and right from page 2 gives 0.
    if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_LEFT)) page = (page + pages - 1) % pages;
    if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_RIGHT)) page = (page + 1) % pages;
    if (page != page_) {
      page_ = page;
      // A null pack makes floor_ null; the menu is then emptied and the select key below does
      // nothing.
      floor_ = ary1_[static_cast<size_t>(page_)] ? ary1_[static_cast<size_t>(page_)]->GetFloor() : nullptr;
      makeLaboMenu();
    }
  }
  if (canvas.CheckKeyPulse(orvel::Canvas::KEY_SELECT) && floor_) {
    if (const auto opened = selectFloor()) return *opened;
  }
  if (app.IsPushSoftLabel(SOFTLABEL_BACK)) return Pop(-1);
  return true;
}

// Returns what the push returned, or nullopt when there is nothing to open, in which case
// updateFloorInfo() goes on to the back key. floor_ must not be null; the caller checks it.
std::optional<bool> SubForm::selectFloor() {
  AppData& app = AppData::GetInstance();
  // The child stays in dialog_ because updateFloorInfo() reads its type and result there later.
  const auto open = [this](int32_t type) {
    dialog_ = std::make_shared<SubForm>(type);
    dialog_->floor_ = floor_;
    return FormBase::Push(dialog_);
  };
  // This comes before the tests of the floor's kind: while a floor is being built, select leads to
  // the speed-up screen whatever the floor will be.
  if (floor_->state_ == HangarFloor::STATE_BUILD) return open(TYPE_WORK_SPEEDUP);
  const int32_t model = floor_->modelId_;
  if (model != HangarFloor::MODEL_WORKSHOP && model != HangarFloor::MODEL_LABORATORY) {
    if (model == HangarFloor::MODEL_STORE) return open(TYPE_BELONGINGS);
    const auto plane = floor_->planes_.IsNull() || floor_->planes_.Length() == 0 ? nullptr : floor_->planes_[0];
    if (model != HangarFloor::MODEL_PARKING || !plane) return std::nullopt;
    const auto found = std::find(app.airplanes_.begin(), app.airplanes_.end(), plane);
    // The information screen gets the aircraft's index in airplanes_, or -1 when the list does not
    // hold it, and the aircraft itself besides.
    const int32_t index = found == app.airplanes_.end() ? -1 : static_cast<int32_t>(found - app.airplanes_.begin());
    dialog_ = std::make_shared<SubForm>(TYPE_AIRPLANE_INFO);
    dialog_->list1_ = IntArray{index};
    dialog_->airplane_ = plane;
    return FormBase::Push(dialog_);
  }
  const LaboTask& task = floor_->laboTask_;
  if (task.type_ != LaboTask::TYPE_NONE) {
    // While a task exists the cursor is select2_: 0 opens the speed-up and 1 asks whether to stop.
    // Only an idle floor uses select_ and the rows of qlist1_.
    if (select2_ == 0) return open(TYPE_WORK_SPEEDUP);
    if (select2_ != 1) return std::nullopt;
    const String question = task.type_ == LaboTask::TYPE_ANALYZE
                                ? LT(u"作業を中止しますか？\n<co=255,0,0>※ｱｲﾃﾑは消失します</co>")
                                : LT(u"作業を中止します");
    return Push(question, BUTTONSTR_HAI_IIE);
  }
  if (select_ < 0 || select_ >= static_cast<int32_t>(qlist1_.size())) return std::nullopt;
  const auto& row = qlist1_[static_cast<size_t>(select_)];
  if (row.IsNull() || row.Length() < 2) return std::nullopt;
  switch (row[0]) {
    case LABOMENU_TECHNOLOGY: return open(TYPE_LVUP_TECHNOLOGY_LIST);
    case LABOMENU_IMPROVE:
      // A disabled entry can still be selected; it answers with a message instead of opening its
      // screen.
      return row[1] != 0 ? open(TYPE_IMPROVE_PLANE_SELECT) : Push(LT(u"ｶｽﾀｸｲｽﾞ可能な機体がありません"));
    case LABOMENU_REINFORCE:
      return row[1] != 0 ? open(TYPE_REINFORCE_PARTS_SELECT) : Push(LT(u"改良可能なパーツがありません"));
    case LABOMENU_ANALYZE: return row[1] != 0 ? open(TYPE_ANALYZE) : Push(LT(u"解析可能なｱｲﾃﾑがありません"));
    default: return std::nullopt;
  }
}

}  // namespace game
