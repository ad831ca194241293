// The aircraft lists: the hangar's list with the salvage list on top, the
// boarding list of a sortie seat, the dealer's sale list and the two trunk
// lists. They share the set-up that collects and orders the aircraft, and
// one update: the child screen's result, the list pages, the scrolling
// cursor, the select key (which opens the row's aircraft screen or marks a
// trunk row) and the soft keys.
//
// The order: every aircraft keeps a display number sort_; the set-up numbers
// those without one behind the numbered ones, in collection order, and the
// numbers stay on the aircraft, so the list reads the same the next time it
// opens. Trunk aircraft sort 10000 behind, so that the sale list shows the
// hangar's aircraft first whatever their numbers.
//
// An aircraft that has no list id (index 100 or more of its list, where its
// id would name an aircraft of the next list) is left out of the rows; the
// id's maker logs it.

#include <algorithm>
#include <utility>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/runtime/lang/JInteger.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/data/Character.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"

namespace game {

namespace {

// The sort key of the trunk's aircraft lies behind every hangar key.
constexpr int32_t kPlaneListTrunkKey = 10000;
// The trunk keeper, shown beside the trunk lists.
constexpr int32_t kPlaneListTrunkKeeper = 34;
// The dealer's events: its sale list opening and leaving.
constexpr int32_t kPlaneListSaleEvent = 189;
constexpr int32_t kPlaneListSaleLeaveEvent = 252;
// The sale screen opened from the dealer's list.
constexpr int32_t kPlaneListSaleReason = 9;

bool PlaneListIsTrunk(int32_t type) {
  return type == SubForm::TYPE_TRUNK_PUSH_LIST || type == SubForm::TYPE_TRUNK_POP_LIST;
}

int32_t PlaneListRows(const IntArray& list) { return list.IsNull() ? 0 : list.Length(); }

// The tab of the aircraft screen that shows a list page's columns.
int32_t PlaneListChildTab(int32_t page) {
  switch (page) {
    case SubForm::PLANELISTPAGE_DEFFENSE:
    case SubForm::PLANELISTPAGE_PARTS: return 1;
    case SubForm::PLANELISTPAGE_SPECIAL: return 2;
    default: return 0;
  }
}

// The row of list whose id names plane; -1 when none does.
int32_t PlaneListRowOf(const SubForm& form, const IntArray& list, const std::shared_ptr<Airplane>& plane) {
  if (!plane) return -1;
  for (int32_t i = 0; i < PlaneListRows(list); ++i) {
    if (form.GetPlane(list[i]) == plane) return i;
  }
  return -1;
}

}  // namespace

void SubForm::initPlaneList() {
  AppData& app = AppData::GetInstance();
  if (PlaneListRows(list1_) == 0) collectPlaneList();
  const int32_t rows = PlaneListRows(list1_);
  if (PlaneListIsTrunk(type_)) {
    selectList_ = sys::Array<bool>(rows);
    ary3_.clear();
    chara_ = kPlaneListTrunkKeeper < app.characters_.Length() ? app.characters_[kPlaneListTrunkKeeper] : nullptr;
  }
  if (airplane_) {
    if (const int32_t row = PlaneListRowOf(*this, list1_, airplane_); row >= 0) select_ = row;
    ScrollUpdate(rows, SHOW_PLANE_H);
  }
  if (type_ == TYPE_SALEPLANE_LIST) {
    tabs_ = {PLANELISTPAGE_SALE,  PLANELISTPAGE_MAIN,     PLANELISTPAGE_SPECK,  PLANELISTPAGE_ARMS,
             PLANELISTPAGE_PARTS, PLANELISTPAGE_DEFFENSE, PLANELISTPAGE_SPECIAL};
    app.ExecEvent(kPlaneListSaleEvent);
  } else {
    tabs_ = {PLANELISTPAGE_MAIN,  PLANELISTPAGE_SPECK,     PLANELISTPAGE_ARMS,
             PLANELISTPAGE_PARTS, PLANELISTPAGE_DEFFENSE, PLANELISTPAGE_SPECIAL};
  }
  loadPlaneListImages();
}

void SubForm::collectPlaneList() {
  const AppData& app = AppData::GetInstance();
  std::vector<std::shared_ptr<Airplane>> planes;
  const auto add = [&planes](const std::vector<std::shared_ptr<Airplane>>& list) {
    for (const auto& plane : list) {
      if (plane) planes.push_back(plane);
    }
  };
  if (type_ == TYPE_AIRPLANE_LIST) add(app.salvageAirplanes_);
  if (type_ != TYPE_TRUNK_POP_LIST) add(app.airplanes_);
  if (type_ == TYPE_TRUNK_POP_LIST || type_ == TYPE_SALEPLANE_LIST) add(app.trunkAirplanes_);

  int32_t next = -1;
  for (const auto& plane : planes) next = std::max(next, plane->sort_);
  ++next;
  for (const auto& plane : planes) {
    if (plane->sort_ == -1) plane->sort_ = next++;
  }
  std::vector<std::pair<int32_t, std::shared_ptr<Airplane>>> keyed;
  keyed.reserve(planes.size());
  for (const auto& plane : planes) {
    const bool trunk = std::find(app.trunkAirplanes_.begin(), app.trunkAirplanes_.end(), plane) !=
                       app.trunkAirplanes_.end();
    keyed.emplace_back(plane->sort_ + (trunk ? kPlaneListTrunkKey : 0), plane);
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

  std::vector<int32_t> ids;
  if (type_ == TYPE_BOARD_AIRPLANELIST && airplane_) ids.push_back(-1);
  for (const auto& entry : keyed) {
    if (const int32_t id = GetPlaneListId(entry.second); id != -1) ids.push_back(id);
  }
  list1_ = IntArray::From(ids);
}

void SubForm::loadPlaneListImages() {
  std::vector<std::shared_ptr<Airplane>> planes;
  const int32_t rows = PlaneListRows(list1_);
  for (int32_t i = std::max(scrollValue_, 0); i < rows && i < scrollValue_ + SHOW_PLANE_H; ++i) {
    if (auto plane = GetPlane(list1_[i])) planes.push_back(std::move(plane));
  }
  AppData::GetInstance().UpdateAirplaneImages(planes, true);
  oldScrollValue_ = scrollValue_;
}

bool SubForm::updatePlaneList() {
  AppData& app = AppData::GetInstance();
  orvel::Canvas& canvas = *canvas_;
  if (dialog_ && !takePlaneListChild()) return true;

  if (!tabs_.IsNull() && tabs_.Length() > 0) {
    if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_LEFT)) page_ = (page_ + tabs_.Length() - 1) % tabs_.Length();
    if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_RIGHT)) page_ = (page_ + 1) % tabs_.Length();
  }
  const int32_t rows = PlaneListRows(list1_);
  if (rows >= 1) {
    ScrollControl(rows, SHOW_PLANE_H);
    if (scrollValue_ != oldScrollValue_) loadPlaneListImages();
  }
  if (canvas.CheckKeyPulse(orvel::Canvas::KEY_SELECT) && select_ >= 0 && select_ < rows) {
    if (const auto done = selectPlaneListRow()) return *done;
  }

  if (app.IsPushSoftLabel(AppData::SOFT_MODORU) || app.IsPushSoftLabel(AppData::SOFT_KANRYOU)) {
    if (type_ == TYPE_SALEPLANE_LIST) app.ExecEvent(kPlaneListSaleLeaveEvent);
    return Pop(-1);
  }
  if (app.IsPushSoftLabel(AppData::SOFT_SORT)) {
    // The sort menu reorders this very id array (shared) and renumbers the
    // aircraft; it answers nothing this list reads.
    auto menu = std::make_shared<SubForm>(TYPE_PLANE_SORT_MENU);
    menu->list1_ = list1_;
    return FormBase::Push(menu);
  }
  if (PlaneListIsTrunk(type_) && app.IsPushSoftLabel(AppData::SOFT_SYOUSAI)) {
    dialog_ =
        std::make_shared<SubForm>(type_ == TYPE_TRUNK_PUSH_LIST ? TYPE_TRUNK_PUSH_SELECT : TYPE_TRUNK_POP_SELECT);
    dialog_->list1_ = list1_;
    dialog_->selectList_ = selectList_;
    dialog_->ary3_ = ary3_;
    dialog_->page_ = select_;
    return FormBase::Push(dialog_);
  }
  return true;
}

bool SubForm::takePlaneListChild() {
  const std::shared_ptr<SubForm> child = std::move(dialog_);
  dialog_.reset();
  const int32_t rows = PlaneListRows(list1_);
  // The trunk selects mark rows in the shared flags; the rows beyond the
  // capacity they kept come back with them.
  if (child->type_ == TYPE_TRUNK_PUSH_SELECT || child->type_ == TYPE_TRUNK_POP_SELECT) ary3_ = child->ary3_;
  if (child->type_ == TYPE_TRUNK_PUSH_SELECT) {
    select_ = child->page_;
  } else if (child->result_ == -1 && child->type_ == TYPE_BOARD_AIRPLANE) {
    const IntArray& shown = child->list1_;
    if (child->page_ >= 0 && child->page_ < PlaneListRows(shown)) {
      for (int32_t i = 0; i < rows; ++i) {
        if (list1_[i] == shown[child->page_]) {
          select_ = i;
          break;
        }
      }
    }
  } else if (child->result_ == -1 || type_ == TYPE_SALEPLANE_LIST) {
    // Aircraft sold, salvaged or re-ordered on the child stay so here.
    if (!child->list1_.IsNull()) list1_ = child->list1_;
    select_ = std::max(child->page_, 0);
  } else {
    Pop(child->result_);
    return false;
  }
  ScrollUpdate(PlaneListRows(list1_), SHOW_PLANE_H);
  return true;
}

std::optional<bool> SubForm::selectPlaneListRow() {
  if (PlaneListIsTrunk(type_)) {
    SwitchTrunkSelect(select_);
    return std::nullopt;
  }
  const int32_t id = list1_[select_];
  std::shared_ptr<SubForm> child;
  switch (type_) {
    case TYPE_SALEPLANE_LIST:
      child = std::make_shared<SubForm>(TYPE_SALE_PLANE_SELECT);
      child->list1_ = list1_;
      child->arg1_ = kPlaneListSaleReason;
      child->page_ = select_;
      break;
    case TYPE_BOARD_AIRPLANELIST: {
      if (id == -1) return Pop(PLANELIST_UNBOARD);
      std::vector<int32_t> seats;
      for (int32_t i = 0; i < list1_.Length(); ++i) {
        if (list1_[i] != -1) seats.push_back(list1_[i]);
      }
      child = std::make_shared<SubForm>(TYPE_BOARD_AIRPLANE);
      child->qlist2_ = qlist1_;
      child->chara_ = chara_;
      child->list1_ = IntArray::From(seats);
      break;
    }
    case TYPE_AIRPLANE_LIST:
      child = std::make_shared<SubForm>(TYPE_AIRPLANE_INFO);
      child->list1_ = list1_;
      break;
    default: return std::nullopt;
  }
  child->airplane_ = GetPlane(id);
  const int32_t page = page_ >= 0 && page_ < tabs_.Length() ? tabs_[page_] : PLANELISTPAGE_MAIN;
  child->scrollValue_ = PlaneListChildTab(page);
  if (page == PLANELISTPAGE_ARMS) child->tabs_ = {0, 1, 2};
  dialog_ = child;
  return FormBase::Push(dialog_);
}

}  // namespace game
