// The town screens. The town menu offers the town's shop and the way out;
// its greeting runs as it opens (the town's find script on the first visit
// when it has one) and the town is found from then on. The growth counts
// up, row by row, the enemies the sortie defeated and the growth it gives
// the town, then lists the goods the new growth put on sale. The
// information pages through the towns found so far (list1_ their ids,
// page_ the shown one, aryList_ their goods); select opens the stage list
// of the town's field on the town's stage, and a departure from there
// closes the information with the stage list's result.

#include "game/menus/SubFormTown.h"

#include <algorithm>
#include <utility>

#include "engine/sys/IntMath.h"
#include "framework/app/Canvas.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/StageData.h"
#include "game/data/TownData.h"
#include "game/model/DataPack.h"

namespace game {

namespace {

using orvel::Canvas;

// The town's counter of row, or null past its end.
int32_t TownCell(const IntArray& cells, int32_t row) {
  // A missing counter reads as -1, which both the sales and the purchase check in Goods turn down,
  // so a row without counters is never listed.
  return !cells.IsNull() && row >= 0 && row < cells.Length() ? cells[row] : -1;
}

// Past this many defeated enemies the next term no longer changes the
// growth in single precision.
constexpr int32_t kTownGainTerms = 1000;

bool TownIsPart(const DataPack* pack) {
  return pack && (pack->type_ == DataPack::TYPE_PARTS || pack->type_ == DataPack::TYPE_PARTS_DATA);
}
bool TownIsItem(const DataPack* pack) {
  return pack && (pack->type_ == DataPack::TYPE_ITEM || pack->type_ == DataPack::TYPE_ITEM_DATA);
}

}  // namespace

// The rows on sale, those with pieces left first and the sold-out ones behind them, each group in
// row order. Each good carries what is left and its row index, since its place in the list no
// longer tells the row.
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
    // A limited row leaves the list only when purchases reach its last number; one that has merely
    // used up the present maximum stays as sold out. With a last number of 10 and a maximum of 4,
    // four bought pieces show as sold out and ten remove the row.
    if (row[TownData::ITEMP_INFINITY] != 1 && bought >= row[TownData::ITEMP_NUM_LAST]) continue;
    const auto pack = app.UnpackElements(row[TownData::ITEMP_ITEMID]);
    if (!pack) continue;
    const int32_t left = std::max(0, town.GetItemMax(i) - bought);
    // The option goes on a copy, so the pack handed out by UnpackElements keeps its own.
    auto good = std::make_shared<DataPack>(*pack);
    good->SetOption({left, i});
    (left > 0 ? available : soldOut).push_back(std::move(good));
  }
  available.insert(available.end(), soldOut.begin(), soldOut.end());
  return available;
}

// The gain in hundredths of a point. Each further enemy adds 0.85 times what the one before it
// added, so all of them together stay below about 13.4 points. Stage 3, one enemy, a revision of
// 100 and industry 10 give 3 + 5 + 2 = 10, raised to 11, returned as 1100. Without a stage the
// number counts as 1.
int32_t SubForm::Town::GrowthGain(const StageData* stage, const TownData& town, int32_t defeated,
                                   int32_t industry) {
  const int32_t stageNo = stage ? stage->stageNo_ : 1;
  float g = static_cast<float>(stageNo - 1) * 1.5f + 5.0f;
  float term = 2.0f;
  for (int32_t i = 0; i < std::min(defeated, kTownGainTerms); ++i) {
    g += term;
    term *= 0.85f;
  }
  g = g * static_cast<float>(town.growthRevise_) / 100.0f;
  const float raised = g + g * static_cast<float>(industry) / 100.0f;
  return sys::ToInt(raised * 100.0f);
}

// Compares each row's maximum at the two growth values; both are passed in, so the result doesn't
// depend on the growth the town holds at the time.
DataList SubForm::Town::NewGoods(const TownData& town, int32_t before, int32_t after) {
  AppData& app = AppData::GetInstance();
  DataList goods;
  for (int32_t i = 0; !town.items_.IsNull() && i < town.items_.Length(); ++i) {
    const IntArray& row = town.items_[i];
    if (row.IsNull() || row.Length() < TownData::ITEMP_END) continue;
    const int32_t old = town.GetItemMax(i, before);
    if (old == town.GetItemMax(i, after)) continue;
    // An unlimited row is news only when it was not on sale at all before, while a limited one is
    // listed again whenever its maximum changes. From 2 to 5 lists a limited row and skips an
    // unlimited one.
    if (old != 0 && row[TownData::ITEMP_INFINITY] != 0) continue;
    if (auto pack = app.UnpackElements(row[TownData::ITEMP_ITEMID])) goods.push_back(std::move(pack));
  }
  // A part moves ahead of the item before it until none stands behind one.
  for (bool moved = true; moved;) {
    moved = false;
    for (size_t i = 0; i + 1 < goods.size(); ++i) {
      // Only direct neighbours trade places, so parts and items each keep their own order, and a
      // pack of another type between them stays where it is and holds back the parts behind it.
      if (TownIsItem(goods[i].get()) && TownIsPart(goods[i + 1].get())) {
        std::swap(goods[i], goods[i + 1]);
        moved = true;
      }
    }
  }
  return goods;
}

void SubForm::Town::init() {
  switch (s.type_) {
    case TYPE_TOWN: initTown(); break;
    case TYPE_TOWN_GROWTH: initGrowth(); break;
    case TYPE_TOWN_INFO: initTownInfo(); break;
    default: break;
  }
}

bool SubForm::Town::update() {
  switch (s.type_) {
    case TYPE_TOWN: return updateTown();
    case TYPE_TOWN_GROWTH: return updateGrowth();
    case TYPE_TOWN_INFO: return updateTownInfo();
    default: return true;
  }
}

// --- the town menu ---

void SubForm::Town::initTown() {
  AppData& app = AppData::GetInstance();
  s.list1_ = IntArray{CAMPMENU_BUY, CAMPMENU_EXIT};
  s.select_ = 0;
  if (!s.town_) return;
  TownData& town = *s.town_;
  // Set ahead of the script or event below, so that either one starts with the town's character.
  app.save_->ints[AppData::SAVEI_TALK_CHARA] = town.chara_;
  const bool script = !town.findsScript_.IsNull() && town.findsScript_.Length() > 0;
  if (town.state_ == BaseData::STATE_UNFINDED && script) {
    app.ExecuteScript(town.findsScript_, true, town.name_, IntArray(), 0);
  } else {
    // Asked before the event runs, as the answer picks between the first greeting and the usual
    // one.
    const bool visited = app.CheckAlreadyEvent(AppData2::EVENT_TOWN_ENTER_FIRST);
    app.ExecEvent(visited ? AppData2::EVENT_TOWN_ENTER : AppData2::EVENT_TOWN_ENTER_FIRST, town.name_);
  }
  // Must follow the branch above, which still needs the unfound state to choose the script.
  town.ChangeState(BaseData::STATE_FINDED);
}

bool SubForm::Town::updateTown() {
  AppData& app = AppData::GetInstance();
  Canvas& canvas = *s.canvas_;
  ++s.frame_;
  // The shop has closed when the menu runs again.
  s.dialog_.reset();
  const int32_t count = s.list1_.IsNull() ? 0 : s.list1_.Length();
  if (count > 0) {
    if (canvas.CheckKeyRepeat(Canvas::KEY_UP)) {
      // Adding count - 1 steps back without going negative: from entry 0 of 2 it gives 1, the last
      // one.
      s.select_ = (s.select_ + count - 1) % count;
    } else if (canvas.CheckKeyRepeat(Canvas::KEY_DOWN)) {
      s.select_ = (s.select_ + 1) % count;
    }
  }
  if (count > 0 && s.select_ >= 0 && s.select_ < count && canvas.CheckKeyPulse(Canvas::KEY_SELECT)) {
    if (s.list1_[s.select_] == CAMPMENU_EXIT) return leaveTown();
    if (s.list1_[s.select_] == CAMPMENU_BUY && s.town_) {
      auto shop = std::make_shared<SubForm>(TYPE_TOWN_SHOP);
      shop->area_ = s.area_;
      shop->stage_ = s.stage_;
      shop->town_ = s.town_;
      s.dialog_ = shop;
      return s.FormBase::Push(shop);
    }
  }
  if (app.IsPushSoftLabel(AppData::SOFT_MODORU)) return leaveTown();
  return true;
}

bool SubForm::Town::leaveTown() {
  AppData& app = AppData::GetInstance();
  // Set again because the greeting or the shop may have run since the menu opened.
  if (s.town_) app.save_->ints[AppData::SAVEI_TALK_CHARA] = s.town_->chara_;
  app.ExecEvent(AppData2::EVENT_TOWN_EXIT);
  return s.Pop(-1);
}

// --- the growth after a sortie ---

void SubForm::Town::initGrowth() {
  AppData& app = AppData::GetInstance();
  const auto& field = app.field_;
  const int32_t defeated = field ? std::max(field->defeatEnemies_, 0) : 0;
  const int32_t industry = field && field->myGroup_ ? field->myGroup_->GetIndustry() : 0;
  IntArray enemies(TOWNGROWTH_COLUMNS);
  enemies[TOWNGROWTH_SHOWN] = 0;
  enemies[TOWNGROWTH_LEFT] = defeated;
  // Zero for fewer than 20 enemies; countGrowth then adds one on every second update. 45 enemies
  // give steps of 2.
  enemies[TOWNGROWTH_STEP] = defeated / 20;
  // The negative start is a pause: the enemies begin to count after ten updates.
  enemies[TOWNGROWTH_COUNTER] = -10;
  IntArray growth(TOWNGROWTH_COLUMNS);
  const int32_t gain = s.town_ ? std::max(GrowthGain(s.stage_.get(), *s.town_, defeated, industry), 0) : 0;
  growth[TOWNGROWTH_SHOWN] = s.town_ ? s.town_->GetGrowth() : 0;
  growth[TOWNGROWTH_COUNTER] = -1;
  growth[TOWNGROWTH_LEFT] = gain;
  // At least 1 so that a small gain still moves, at most 100: a gain of 150 counts in steps of 75,
  // one of 1100 in steps of 100.
  growth[TOWNGROWTH_STEP] = std::clamp(gain / 2, 1, 100);
  s.qlist1_ = {enemies, growth};
  s.select_ = TOWNGROWTH_ROW_ENEMIES;
  s.mode_ = 0;
  s.ary1_.clear();
  s.value1_ = 0;
  s.townGrowthTeam_ = {};
  int32_t n = 0;
  for (const auto& member : app.battleTeam_) {
    if (!member || member->head_ == -1 || n >= 4) continue;
    // Filled in pairs without gaps: the third member taken goes to the first place of the second
    // pair.
    s.townGrowthTeam_[static_cast<size_t>(n / 2)][static_cast<size_t>(n % 2)] = member;
    ++n;
  }
}

// Counts the row select_ points at and moves on when nothing is left; true once both rows are
// through. What is shown plus what is left stays the same until the growth reaches its cap.
bool SubForm::Town::countGrowth(bool select) {
  const int32_t r = s.select_;
  if (r < 0 || r >= static_cast<int32_t>(s.qlist1_.size())) return true;
  IntArray& row = s.qlist1_[static_cast<size_t>(r)];
  // A press skips the row's pause, and the step below then takes all that is left, so one press
  // finishes one row.
  if (select && row[TOWNGROWTH_COUNTER] < 100) row[TOWNGROWTH_COUNTER] = 100;
  const int32_t delay = r == TOWNGROWTH_ROW_ENEMIES ? 0 : 20;
  if (row[TOWNGROWTH_COUNTER] >= delay) {
    int32_t step = row[TOWNGROWTH_STEP] != 0 ? row[TOWNGROWTH_STEP] : (s.frame_ % 2 == 0 ? 1 : 0);
    step = std::min(step, row[TOWNGROWTH_LEFT]);
    // At the cap the remainder is used up at once, or the row would go on counting with nothing to
    // show.
    if (select || row[TOWNGROWTH_SHOWN] >= TOWN_GROWTH_MAX) step = row[TOWNGROWTH_LEFT];
    // Added in 64 bits so that the sum can't overflow before it is capped.
    row[TOWNGROWTH_SHOWN] =
        static_cast<int32_t>(std::min<int64_t>(int64_t{row[TOWNGROWTH_SHOWN]} + step, TOWN_GROWTH_MAX));
    row[TOWNGROWTH_LEFT] -= step;
  }
  ++row[TOWNGROWTH_COUNTER];
  // A growth row with no gain ends on its first update, without waiting out its delay.
  if (row[TOWNGROWTH_COUNTER] >= 0 && row[TOWNGROWTH_LEFT] == 0) ++s.select_;
  return s.select_ >= static_cast<int32_t>(s.qlist1_.size());
}

bool SubForm::Town::updateGrowth() {
  AppData& app = AppData::GetInstance();
  const int32_t before = s.frame_++;
  ++s.frame2_;
  const bool select = s.canvas_->CheckKeyPulse(Canvas::KEY_SELECT);
  switch (s.mode_) {
    case 0: {
      if (!countGrowth(select)) return true;
      if (s.town_) {
        // Read before the new growth is stored, since NewGoods needs both values. The town keeps
        // its old growth until the counting is over.
        const int32_t old = s.town_->GetGrowth();
        const int32_t grown = s.qlist1_[TOWNGROWTH_ROW_GROWTH][TOWNGROWTH_SHOWN];
        s.town_->growth_ = grown;
        s.ary1_ = NewGoods(*s.town_, old, grown);
      }
      s.value1_ = static_cast<int32_t>(s.ary1_.size());
      app.PlaySe(TOWNGROWTH_SE);
      s.mode_ = 1;
      s.frame_ = 0;
      s.frame2_ = 0;
      return true;
    }
    case 1:
      // Presses are ignored in this short stage, so the one that finished the count can't also
      // close the screen.
      if (before >= 8) {
        s.mode_ = 2;
        s.frame_ = 0;
      }
      return true;
    default:
      if (select) return s.Pop(-1);
      return true;
  }
}

// --- the information on the found towns ---

void SubForm::Town::initTownInfo() {
  AppData& app = AppData::GetInstance();
  std::vector<int32_t> ids;
  s.aryList_.clear();
  s.page_ = 0;
  for (int32_t id = 0; id < app.townData_.Length(); ++id) {
    const auto& town = app.townData_[id];
    if (!town || town->state_ != BaseData::STATE_FINDED) continue;
    // Opens on the town the screen was given, or on the first page if that town isn't among the
    // found ones. The ids and the goods are added together, so one page number serves both lists.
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
    // Taken out of dialog_ so that its result is handled once. A result of -1 means no departure,
    // and the information stays open.
    const auto child = std::exchange(s.dialog_, nullptr);
    if (child->result_ != -1) return s.Pop(child->result_);
  }
  const int32_t count = s.list1_.IsNull() ? 0 : s.list1_.Length();
  Canvas& canvas = *s.canvas_;
  if (count > 0 && (canvas.CheckKeyRepeat(Canvas::KEY_LEFT) || canvas.CheckKeyRepeat(Canvas::KEY_RIGHT))) {
    const int32_t step = canvas.CheckKeyRepeat(Canvas::KEY_LEFT) ? count - 1 : 1;
    const int32_t page = (s.page_ + step) % count;
    // With a single town the page comes back to itself, and the scroll position is kept.
    if (page != s.page_) {
      s.select_ = 0;
      s.scrollValue_ = 0;
    }
    s.page_ = page;
  }
  const int32_t shown = s.page_ >= 0 && s.page_ < static_cast<int32_t>(s.aryList_.size())
                            ? static_cast<int32_t>(s.aryList_[static_cast<size_t>(s.page_)].size())
                            : 0;
  if (canvas.CheckKeyRepeat(Canvas::KEY_UP)) s.scrollValue_ = std::max(s.scrollValue_ - 1, 0);
  if (canvas.CheckKeyRepeat(Canvas::KEY_DOWN)) {
    // The outer limit matters when the goods fit the window: shown - SHOW_TOWNINFO_H is then
    // negative and the scroll stays at 0.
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
          // Turns the stage's id into its position in the field's list; a stage not found there
          // leaves page 0.
          if (ids[i] == stage->id_) stages->page_ = i;
        }
      }
    }
    stages->arg1_ = 1;
    // Checked before dialog_ is set, so a town without a field leaves no child behind for the next
    // update to read.
    if (!stages->area_) return true;
    s.dialog_ = stages;
    return s.FormBase::Push(stages);
  }
  if (app.IsPushSoftLabel(AppData::SOFT_MODORU)) return s.Pop(-1);
  return true;
}

}  // namespace game
