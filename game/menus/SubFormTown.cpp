// The town screens. The information pages through the towns found so far
// (list1_ their ids, page_ the shown one, aryList_ their goods); select
// opens the stage list of the town's field on the town's stage, and a
// departure from there closes the information with the stage list's
// result.

#include "game/menus/SubFormTown.h"

#include <algorithm>
#include <utility>

#include "framework/app/Canvas.h"
#include "game/core/AppData.h"
#include "game/data/AreaData.h"
#include "game/data/StageData.h"
#include "game/data/TownData.h"
#include "game/model/DataPack.h"

namespace game {

namespace {

using orvel::Canvas;

// The town's counter of row, or null past its end.
int32_t TownCell(const IntArray& cells, int32_t row) {
  return !cells.IsNull() && row >= 0 && row < cells.Length() ? cells[row] : -1;
}

}  // namespace

DataList SubForm::Town::Goods(TownData& town) {
  AppData& app = AppData::GetInstance();
  DataList available;
  DataList soldOut;
  if (town.items_.IsNull()) return available;
  for (int32_t i = 0; i < town.items_.Length(); ++i) {
    const IntArray& row = town.items_[i];
    const int32_t sales = TownCell(town.salesNum_, i);
    const int32_t bought = TownCell(town.buyItemNum_, i);
    if (row.IsNull() || row.Length() < TownData::ITEMP_END || sales < 1 || bought < 0) continue;
    if (row[TownData::ITEMP_INFINITY] != 1 && bought >= row[TownData::ITEMP_NUM_LAST]) continue;
    const auto pack = app.UnpackElements(row[TownData::ITEMP_ITEMID]);
    if (!pack) continue;
    const int32_t left = std::max(0, town.GetItemMax(i) - bought);
    auto good = std::make_shared<DataPack>(*pack);
    good->SetOption({left, i});
    (left > 0 ? available : soldOut).push_back(std::move(good));
  }
  available.insert(available.end(), soldOut.begin(), soldOut.end());
  return available;
}

void SubForm::Town::init() {
  if (s.type_ == TYPE_TOWN_INFO) initTownInfo();
}

bool SubForm::Town::update() { return s.type_ == TYPE_TOWN_INFO ? updateTownInfo() : true; }

void SubForm::Town::initTownInfo() {
  AppData& app = AppData::GetInstance();
  std::vector<int32_t> ids;
  s.aryList_.clear();
  s.page_ = 0;
  for (int32_t id = 0; id < app.townData_.Length(); ++id) {
    const auto& town = app.townData_[id];
    if (!town || town->state_ != BaseData::STATE_FINDED) continue;
    if (town == s.town_) s.page_ = static_cast<int32_t>(ids.size());
    ids.push_back(id);
    town->UpdateSaleItems();
    s.aryList_.push_back(Goods(*town));
  }
  s.list1_ = IntArray(static_cast<int32_t>(ids.size()));
  for (size_t i = 0; i < ids.size(); ++i) s.list1_[static_cast<int32_t>(i)] = ids[i];
  s.select_ = 0;
  s.scrollValue_ = 0;
}

bool SubForm::Town::updateTownInfo() {
  AppData& app = AppData::GetInstance();
  // The form stack updates only the top screen: the stage list has
  // closed when this one runs again.
  if (s.dialog_) {
    const auto child = std::exchange(s.dialog_, nullptr);
    if (child->result_ != -1) return s.Pop(child->result_);
  }
  const int32_t count = s.list1_.IsNull() ? 0 : s.list1_.Length();
  Canvas& canvas = *s.canvas_;
  if (count > 0 && (canvas.CheckKeyRepeat(Canvas::KEY_LEFT) || canvas.CheckKeyRepeat(Canvas::KEY_RIGHT))) {
    const int32_t step = canvas.CheckKeyRepeat(Canvas::KEY_LEFT) ? count - 1 : 1;
    s.page_ = (s.page_ + step) % count;
    s.select_ = 0;
    s.scrollValue_ = 0;
  }
  const int32_t shown = s.page_ >= 0 && s.page_ < static_cast<int32_t>(s.aryList_.size())
                            ? static_cast<int32_t>(s.aryList_[static_cast<size_t>(s.page_)].size())
                            : 0;
  if (canvas.CheckKeyRepeat(Canvas::KEY_UP)) s.scrollValue_ = std::max(s.scrollValue_ - 1, 0);
  if (canvas.CheckKeyRepeat(Canvas::KEY_DOWN)) {
    s.scrollValue_ = std::max(std::min(s.scrollValue_ + 1, shown - SHOW_TOWNINFO_H), 0);
  }
  if (count > 0 && canvas.CheckKeyPulse(Canvas::KEY_SELECT)) {
    const auto& town = app.townData_[s.list1_[s.page_]];
    auto stages = std::make_shared<SubForm>(TYPE_STAGE_SELECT);
    stages->area_ = town->GetField();
    stages->page_ = 0;
    if (stages->area_ && !stages->area_->stages_.IsNull()) {
      if (const auto stage = town->GetStage()) {
        const IntArray& ids = stages->area_->stages_;
        for (int32_t i = 0; i < ids.Length(); ++i) {
          if (ids[i] == stage->id_) stages->page_ = i;
        }
      }
    }
    stages->arg1_ = 1;
    if (!stages->area_) return true;
    s.dialog_ = stages;
    return s.FormBase::Push(stages);
  }
  if (app.IsPushSoftLabel(AppData::SOFT_MODORU)) return s.Pop(-1);
  return true;
}

}  // namespace game
