// The treasure drops and rescue positions a stage's field map holds between
// sorties: placed on free treasure cells when due, locked by a die value.

#include <algorithm>
#include <memory>
#include <vector>

#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AttributeData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/QuestData.h"
#include "game/data/StageData.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "game/model/Quest.h"

namespace game {

namespace {

bool OnMap(const DataPack& drop) { return drop.opt_.size() > 4 && drop.opt_[4] != 0; }

}  // namespace

std::vector<Quest*> StageData::runningRescueQuests() const {
  std::vector<Quest*> out;
  for (const auto& quest : AppData::GetInstance().questList_) {
    if (!quest || quest->state_ != Quest::STATE_ACCEPT || quest->questType_ != QuestData::QUESTTYPE_RESCUE) continue;
    const auto stage = quest->GetStage();
    if (stage.get() == this) out.push_back(quest.get());
  }
  return out;
}

int32_t StageData::DrawDropLock(const IntArray& row, const DataPack& pack) {
  if (Util::Random(100) >= row[FDROP_LOCK_RATIO]) return -1;
  int32_t m = row[FDROP_DICE_MIN] < 1 ? 2 : row[FDROP_DICE_MIN];
  int32_t o = 6;
  if (const auto item = pack.GetItem()) {
    const auto& record = item->GetData();
    if (record && record->category_ == ItemData::CATEGORY_MATERIAL && !record->Check(ItemData::FLAG_SEED) &&
        !record->Check(ItemData::FLAG_CASH)) {
      const int32_t value = item->GetValue();
      o = 4 + (value > 5 ? 1 : 0) + (value > 8 ? 1 : 0);
    }
    o += (item->GetQuality() + 1) / 2;
    if (record && record->rare_ > 0) {
      o += record->rare_;
      m = std::min(m + record->rare_, 6);
    }
  } else if (const auto parts = pack.GetParts()) {
    const auto model = parts->GetData();
    o = 4 + (parts->quality_ + 1) / 2;
    if (model && !model->shopSale_) o += 2;
    if (model && model->attribute_ == AttributeData::ID_NORMAL && parts->GetAttribute() != AttributeData::ID_NORMAL) {
      o += 1;
    }
    if (model && model->rare_ > 0) {
      o += model->rare_;
      m = std::min(m + model->rare_, 6);
    }
  }
  const int32_t r = std::min(o, 7);
  return std::min(m + Util::Random(r < m ? 1 : r - m + 1), 6);
}

void StageData::UpdateMap() {
  if (mapchips_.IsNull() || mapchips_.Length() == 0) return;
  std::erase_if(fieldDropItems_, [](const std::shared_ptr<DataPack>& drop) { return !drop || !OnMap(*drop); });

  const int32_t rows = dropItems_.Length();
  if (appearDropItems_.IsNull() || appearDropItems_.Length() < rows) {
    IntArray grown(rows);
    for (int32_t i = 0; !appearDropItems_.IsNull() && i < appearDropItems_.Length() && i < rows; ++i) {
      grown[i] = appearDropItems_[i];
    }
    appearDropItems_ = grown;
  }
  std::vector<int32_t> pending;  // drop rows, one entry per unplaced drop
  for (int32_t i = 0; i < rows; ++i) {
    for (int32_t n = dropItems_[i][FDROP_NUM] - appearDropItems_[i]; n > 0; --n) pending.push_back(i);
  }
  const std::vector<Quest*> rescues = runningRescueQuests();
  std::vector<Quest*> unplacedRescues;
  for (Quest* quest : rescues) {
    if (quest->rescueX_ == -1) unplacedRescues.push_back(quest);
  }
  if (pending.empty() && unplacedRescues.empty()) return;

  const int32_t count = static_cast<int32_t>(pending.size());
  for (int32_t p = 0; p < count; ++p) std::swap(pending[p], pending[Util::Random(count)]);

  GetMap();

  // Free treasure cells: not holding a drop nor a rescue position.
  auto taken = [this, &rescues](int32_t x, int32_t y) {
    for (const auto& drop : fieldDropItems_) {
      if (drop->opt_.size() > 2 && drop->opt_[1] == x && drop->opt_[2] == y) return true;
    }
    for (const Quest* quest : rescues) {
      if (quest->rescueX_ == x && quest->rescueY_ == y) return true;
    }
    return false;
  };
  std::vector<std::array<int32_t, 2>> cells;
  std::vector<int32_t> all;
  std::vector<int32_t> unseen;
  for (int32_t y = 0; y < height_; ++y) {
    for (int32_t x = 0; !mapchips_[y].IsNull() && x < mapchips_[y].Length(); ++x) {
      if (!isTreasureCell(x, y) || taken(x, y)) continue;
      const bool seen = y < visibleMapChips_.Length() && !visibleMapChips_[y].IsNull() &&
                        x < visibleMapChips_[y].Length() && visibleMapChips_[y][x] == VISIBLE_CELL;
      const int32_t weight = (seen ? 25 : 100) * GetTreasureRatio(x, y) / 100;
      if (weight <= 0) continue;
      cells.push_back({x, y});
      all.push_back(weight);
      unseen.push_back(seen ? 0 : weight);
    }
  }
  auto draw = [](const std::vector<int32_t>& weights) {
    IntArray ratio(static_cast<int32_t>(weights.size()));
    for (size_t k = 0; k < weights.size(); ++k) ratio[static_cast<int32_t>(k)] = weights[k];
    return Util::RandomChoice(ratio);
  };

  for (auto it = unplacedRescues.rbegin(); it != unplacedRescues.rend(); ++it) {
    const int32_t c = draw(all);
    if (c < 0) break;
    all[c] = unseen[c] = 0;
    (*it)->rescueX_ = cells[c][0];
    (*it)->rescueY_ = cells[c][1];
  }

  AppData& app = AppData::GetInstance();
  for (const int32_t i : pending) {
    int32_t c = draw(unseen);
    if (c < 0) c = draw(all);
    if (c < 0) continue;
    all[c] = unseen[c] = 0;
    const IntArray& row = dropItems_[i];
    const int32_t id = row[FDROP_ITEM];
    std::optional<DataPack> made;
    int32_t num = 1;
    if (id < 0) {
      made = app.MakeRandomItem(id, 1, GetAttribute(), false, 50, this);
      if (made && !made->opt_.empty()) num = made->opt_[0];
    } else if (id < app.itemData_.Length() && app.itemData_[id]) {
      auto item = std::make_shared<Item>(app.itemData_[id]);
      item->SetRandomQuality(0);
      made = DataPack(item);
    }
    // A row naming no item gives nothing and stays pending.
    if (!made) continue;
    ++appearDropItems_[i];
    const int32_t lock = DrawDropLock(row, *made);
    made->SetOption(std::vector<int32_t>{num, cells[c][0], cells[c][1], lock, 1});
    fieldDropItems_.push_back(std::make_shared<DataPack>(*made));
  }
}

}  // namespace game
