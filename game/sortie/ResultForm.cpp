/*
 * Gathers a result from the caller and prepares it for showing, then handles the screen's state
 * changes and release. Start has to come before the Add methods, because it empties the lists they
 * fill. Init derives the counting records from those lists, reduces the items and creates the
 * offscreen; Finish releases that and empties the lists. State changes pass through ChangeState,
 * while SetFade only records the state to enter later and blanks the soft labels meanwhile.
 */
#include "game/sortie/ResultForm.h"

#include <algorithm>
#include <utility>

#include "engine/sys/IntMath.h"
#include "framework/graphics/Offscreen.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/model/DataPack.h"
#include "game/model/Fighter.h"
#include "game/model/Item.h"

namespace game {

namespace {

// The first value of an item record's data, 0 when it has none.
int64_t FirstDataValue(const ItemData& data) {
  if (data.data_.IsNull() || data.data_.Length() == 0 || data.data_[0].IsNull() || data.data_[0].Length() == 0) {
    return 0;
  }
  return data.data_[0][0];
}

// The item of a pack with its record, or null.
std::shared_ptr<Item> ItemOf(const std::shared_ptr<DataPack>& pack) {
  auto item = pack ? pack->GetItem() : nullptr;
  return item && item->GetData() ? item : nullptr;
}

// The count a pack stands for: its option value, 1 without one.
int64_t CountOf(const DataPack& pack) { return pack.opt_.empty() ? 1 : pack.opt_[0]; }

}  // namespace

ResultForm::ResultForm() : MyFormBase(AppData::FORMID_RESULT) { Reset(); }

// --- the caller's side ---

void ResultForm::Start(std::shared_ptr<orvel::FormBase> next, int32_t resultType, std::shared_ptr<AreaData> field,
                       std::shared_ptr<StageData> stage, std::shared_ptr<Quest> quest) {
  Reset();
  next_ = std::move(next);
  resultType_ = resultType;
  field_ = std::move(field);
  stage_ = std::move(stage);
  quest_ = std::move(quest);
}

void ResultForm::AddUnit(const std::shared_ptr<FieldUnit>& unit, int32_t exp) {
  // A missing unit or fighter still adds a row, with a null pilot, for which Init leaves the
  // experience at zero.
  fighters_.push_back({unit && unit->fighter_ ? unit->fighter_->pilot_ : nullptr, exp, unit});
}

void ResultForm::AddPilot(const std::shared_ptr<Character>& pilot, int32_t exp) { fighters_.push_back({pilot, exp, {}}); }

void ResultForm::SetExp(int32_t exp) {
  const int64_t ratio = AppData::GetInstance().GetReviseExpRatio();
  // The 64-bit ratio widens the product before the division truncates it: 33 at a ratio of 150
  // gives 49.
  exp_ = sys::Saturate32(ratio * exp / 100);
}

void ResultForm::AddItem(const std::shared_ptr<DataPack>& data, bool head) {
  if (head) {
    items_.insert(items_.begin(), data);
  } else {
    items_.push_back(data);
  }
}

// Leaves exp_ and the result type alone; exp_ keeps its value until the next SetExp.
void ResultForm::Reset() {
  fighters_.clear();
  items_.clear();
  next_.reset();
}

// --- the screen ---

bool ResultForm::Init() {
  MyFormBase::Init();
  AppData& app = AppData::GetInstance();
  state_ = STATE_START;
  frame_ = 0;
  const int64_t ratio = app.GetReviseExpRatio();
  const size_t pilots = fighters_.size();
  // info_, infoLine_ and lvupBonus_ run parallel to fighters_, so one index has to address the
  // same pilot in all four.
  info_.assign(pilots, {});
  infoLine_.assign(pilots, std::vector<String>{String()});
  for (size_t i = 0; i < pilots; ++i) {
    const auto& pilot = fighters_[i].pilot;
    if (!pilot || pilot->IsMercenary()) continue;
    const int32_t exp = sys::Saturate32(std::max<int64_t>(0, int64_t{fighters_[i].exp} * ratio / 100));
    info_[i][INFOP_EXP] = exp;
    info_[i][INFOP_EXP_BUF] = exp;
  }
  lvupBonus_.assign(pilots, {});
  fin_ = false;
  fadeType_ = -1;
  fadeFrame_ = 0;
  fadeState_ = -1;
  effects_.clear();
  // These flags make one-time actions happen once per showing, so each Init has to clear them.
  committed_ = false;
  left_ = false;
  bgmTaken_ = false;
  // Merging comes first so that joined packs take one place under DROPITEM_MAX. Three medals worth
  // something and three other items are six packs, but four after merging, and nothing is pruned.
  MergeItems();
  PruneItems();
  const bool lost = resultType_ == RESULTTYPE_BATTLE_LOSE || resultType_ == RESULTTYPE_BATTLE_RETREAT ||
                    resultType_ == RESULTTYPE_FAILED_ESCORT || resultType_ == RESULTTYPE_TIMELIMIT;
  jingle_ = lost ? JINGLE_LOST : -1;
  backupBgm_ = -1;
  if (offscreen_) offscreen_->Dispose();
  // The callbacks capture this form, so the offscreen must not call them after the form is gone;
  // Finish disposes of it.
  offscreen_ = orvel::Offscreen::CreateOffscreen(
      [this](orvel::Graphics& g, orvel::Offscreen& o) { return DynamicRender(g, o); }, nullptr,
      [this](int32_t& w, int32_t& h, int32_t& f, int32_t& m) { GetLayout(w, h, f, m); }, 0, 1);
  notOffscreenData_.clear();
  noticeList_.clear();
  return true;
}

bool ResultForm::Finish() {
  MyFormBase::Finish();
  if (resultType_ == RESULTTYPE_QUEST_CLEAR && backupBgm_ != -1) AppData::GetInstance().PlayBgm(backupBgm_);
  if (offscreen_) {
    offscreen_->Dispose();
    offscreen_.reset();
  }
  Reset();
  return true;
}

void ResultForm::ChangeState(int32_t state) {
  SetStateSoftLabel(state);
  dialog_.reset();
  state_ = state;
  frame_ = 0;
  // Leaving comes last, when the state, frame and dialog are already settled.
  if (state == STATE_FINISH) leave();
}

void ResultForm::SetFade(int32_t state) {
  fadeState_ = state;
  fadeFrame_ = 0;
  fadeType_ = 1;
  // Set directly, since SetStateSoftLabel does nothing once fadeType_ marks a fade.
  SetSoftLabel(0, 0, -1, -1);
}

void ResultForm::SetStateSoftLabel(int32_t state) {
  if (fadeType_ != -1 || state < 0 || static_cast<size_t>(state) >= softLabels_.size()) return;
  const auto& labels = softLabels_[static_cast<size_t>(state)];
  SetSoftLabel(labels[0], labels[1], -1, -1);
}

// --- the items ---

int64_t ResultForm::ItemValue(const DataPack& pack) {
  if (pack.type_ != DataPack::TYPE_ITEM) return 0;
  const auto item = pack.GetItem();
  if (!item || !item->GetData()) return 0;
  const ItemData& data = *item->GetData();
  // Priority 2, rarity 3 and rank 4 give 20304. Priority outweighs rarity, and rarity rank, only
  // while the lower two stay below 100.
  return int64_t{data.priority_} * 10000 + int64_t{data.rare_} * 100 + item->GetRank();
}

void ResultForm::MergeItems() {
  AppData& app = AppData::GetInstance();
  // A missing pack is no item.
  std::erase(items_, nullptr);

  // The medals, whatever their kind, become one pack of the medal item
  // worth their sum. Without a medal item in the tables they stay as
  // they are, so that none is lost.
  if (const auto medal = app.GetItem(ItemData::ID_MEDAL, 0)) {
    int64_t sum = 0;
    // Runs from the back so that an erase does not shift the packs still to be visited.
    for (size_t k = items_.size(); k-- > 0;) {
      const auto item = ItemOf(items_[k]);
      if (!item || item->GetData()->category_ != ItemData::CATEGORY_MEDAL) continue;
      sum += FirstDataValue(*item->GetData());
      items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(k));
    }
    if (sum > 0) {
      auto pack = std::make_shared<DataPack>(medal);
      pack->SetOption(sys::Saturate32(sum));
      items_.insert(items_.begin(), std::move(pack));
    }
  }

  // The later packs of the medal and point items join the first one of
  // their item.
  for (const int32_t id : {ItemData::ID_MEDAL, ItemData::ID_POINT}) {
    std::shared_ptr<DataPack> kept;
    int64_t total = 0;
    // The index stays put after an erase, because the next pack has moved into its place. Point
    // packs of 5, no count and 7 leave the first one with 13.
    for (size_t k = 0; k < items_.size();) {
      const auto item = ItemOf(items_[k]);
      if (!item || item->GetItemId() != id) {
        ++k;
        continue;
      }
      total += CountOf(*items_[k]);
      if (!kept) {
        kept = items_[k];
        ++k;
      } else {
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(k));
      }
    }
    // A lone pack without a count totals 1, equal to what it already stands for, so its option
    // stays empty.
    if (kept && total != CountOf(*kept)) kept->SetOption(sys::Saturate32(total));
  }
}

void ResultForm::PruneItems() {
  while (items_.size() > static_cast<size_t>(DROPITEM_MAX)) {
    std::vector<size_t> lowest;
    int64_t low = 0;
    for (size_t k = 0; k < items_.size(); ++k) {
      const int64_t value = items_[k] ? ItemValue(*items_[k]) : 0;
      // A lower value restarts the list of ties: values 5, 3, 3, 9, 8 leave indices 1 and 2 to
      // draw from. The list is not empty here, since the loop runs only above DROPITEM_MAX, so the
      // draw has at least one choice.
      if (lowest.empty() || value < low) {
        lowest = {k};
        low = value;
      } else if (value == low) {
        lowest.push_back(k);
      }
    }
    const size_t out = lowest[static_cast<size_t>(Util::Random(static_cast<int32_t>(lowest.size())))];
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(out));
  }
}

}  // namespace game
