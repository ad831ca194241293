// The treasure drops and rescue positions a stage's field map holds between
// sorties: placed on free treasure cells when due, locked by a die value,
// raised by bells, and the drops kept in the stage's saved state.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/io/serial/StreamUtil.h"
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

// Index 4 is the mark UpdateMap sets to 1 when it places a drop. A pack with fewer than five
// options counts as not on the map.
bool OnMap(const DataPack& drop) { return drop.opt_.size() > 4 && drop.opt_[4] != 0; }

int32_t Num(const IntTable& rows, int32_t k) { return rows[k][StageData::FDROP_NUM]; }

}  // namespace

// The pointers are borrowed from questList_ and hold only while the list keeps its quests. The
// stage is matched by object identity, so a quest on another StageData object does not count.
std::vector<Quest*> StageData::runningRescueQuests() const {
  std::vector<Quest*> out;
  for (const auto& quest : AppData::GetInstance().questList_) {
    if (!quest || quest->state_ != Quest::STATE_ACCEPT || quest->questType_ != QuestData::QUESTTYPE_RESCUE) continue;
    const auto stage = quest->GetStage();
    if (stage.get() == this) out.push_back(quest.get());
  }
  return out;
}

// Raises the counts in dropItems_ and places nothing itself; the next UpdateMap finds the added
// drops pending. The bell is counted even when the stage has no drop rows. For example, with a
// base of 10, a third bell, a current total of 20 and nothing acquired, b is 7, c is 50 and n is 7
// * 50 / 100 = 3.
void StageData::UseBell() {
  ++bellUseNum_;
  const int32_t rows = dropItems_.Length();
  if (rows == 0) return;
  int64_t current = 0, base = 0;
  for (int32_t k = 0; k < rows; ++k) current += Num(dropItems_, k);
  for (int32_t k = 0; k < dropItemBase_.Length(); ++k) base += std::max(Num(dropItemBase_, k), 1);
  int64_t free = 0;
  for (int32_t y = 0; y < height_; ++y) {
    for (int32_t x = 0; !mapchips_[y].IsNull() && x < mapchips_[y].Length(); ++x) free += isTreasureCell(x, y);
  }
  for (const auto& drop : fieldDropItems_) {
    if (drop && drop->opt_.size() > 4 && drop->opt_[4] != 0) --free;
  }
  for (const Quest* quest : runningRescueQuests()) {
    if (quest->rescueX_ != -1) --free;
  }
  // Drops not yet placed will need cells as well, so they are taken off in advance: a row of 5
  // with 2 placed claims 3.
  for (int32_t k = 0; k < rows; ++k) {
    const int32_t placed = k < appearDropItems_.Length() ? appearDropItems_[k] : 0;
    free -= std::max(Num(dropItems_, k) - placed, 0);
  }
  int64_t b = std::max<int64_t>(base - bellUseNum_, 1);
  if (b <= 1) b += Util::Random(2);
  const int64_t left = current - acquireDropItem_;
  const int64_t c = left < 1 ? 100 : std::clamp<int64_t>(base * 100 / left, 0, 100);
  // One free cell is held back. With free at 1 or below, n is 0 or less and the loop adds nothing,
  // despite the minimum of 1.
  const int64_t n = std::min(std::max<int64_t>(b * c / 100, 1), free - 1);
  for (int64_t i = 0; i < n; ++i) {
    std::vector<int32_t> weight(rows);
    int32_t least = INT32_MAX;
    for (int32_t k = 0; k < rows; ++k) {
      const int32_t baseNum = k < dropItemBase_.Length() ? Num(dropItemBase_, k) : 0;
      // The base count over the present one, in thousandths, with 1 added on both sides so a row
      // at 0 does not divide by 0. Base 3 gives 4000 / 4 = 1000 at a count of 3 and 4000 / 5 = 800
      // at 4, so the weights are worked out again after every raise.
      weight[k] = static_cast<int32_t>(std::max<int64_t>((int64_t{baseNum} * 1000 + 1000) / (Num(dropItems_, k) + 1), 1));
      least = std::min(least, weight[k]);
    }
    IntArray keep(rows);
    for (int32_t k = 0; k < rows; ++k) keep[k] = weight[k] == least ? 1 : 0;
    const int32_t chosen = Util::RandomChoice(keep);
    if (chosen < 0) break;
    dropItems_[chosen][FDROP_NUM] += 1;
  }
}

// Returns -1 for an unlocked drop, otherwise a die value of at most 6. m is the lowest value and o
// the highest before capping; quality lifts o, and rarity lifts both. A material of value 6 and
// quality 1 has o = 5 + 1 = 6, so with m = 2 and no rarity the lock falls in 2..6.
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
  // r may reach 7 while the result stops at 6, which makes 6 likelier: m = 2 and r = 7 roll 2..7,
  // and both 6 and 7 end as 6. When r is below m, the lock is m.
  const int32_t r = std::min(o, 7);
  return std::min(m + Util::Random(r < m ? 1 : r - m + 1), 6);
}

void StageData::UpdateMap() {
  if (mapchips_.IsNull() || mapchips_.Length() == 0) return;
  // appearDropItems_ is left as it is, so a drop that has gone from the map is not pending again.
  // The taken check below relies on no null drops remaining.
  std::erase_if(fieldDropItems_, [](const std::shared_ptr<DataPack>& drop) { return !drop || !OnMap(*drop); });

  const int32_t rows = dropItems_.Length();
  // Rows added since the last call start at 0 placed, while the earlier rows keep their counts.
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
  // Mixes the rows so that, when cells run short, the drops left out do not simply follow the row
  // order.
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
  // The three lists run in parallel: one index names a cell, its weight, and its weight among the
  // unseen cells.
  std::vector<std::array<int32_t, 2>> cells;
  std::vector<int32_t> all;
  std::vector<int32_t> unseen;
  for (int32_t y = 0; y < height_; ++y) {
    for (int32_t x = 0; !mapchips_[y].IsNull() && x < mapchips_[y].Length(); ++x) {
      if (!isTreasureCell(x, y) || taken(x, y)) continue;
      const bool seen = y < visibleMapChips_.Length() && !visibleMapChips_[y].IsNull() &&
                        x < visibleMapChips_[y].Length() && visibleMapChips_[y][x] == VISIBLE_CELL;
      // A seen cell weighs a quarter of an unseen one. Integer division can bring it to 0, which
      // leaves the cell out: a seen cell with ratio 3 gives 75 / 100 = 0.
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

  // Rescue positions are drawn before the drops, so they have first claim on the cells. A quest
  // that finds none keeps rescueX_ at -1 and is tried again on the next call.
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
    // Seen cells are used only once no unseen cell can be drawn. A drop without a cell stays
    // pending, because its row's placed count has not risen.
    if (c < 0) c = draw(all);
    if (c < 0) continue;
    // Zeroing both weights keeps a cell from being drawn twice in this pass, even if the row then
    // yields no item.
    all[c] = unseen[c] = 0;
    const IntArray& row = dropItems_[i];
    const int32_t id = row[FDROP_ITEM];
    std::optional<DataPack> made;
    int32_t num = 1;
    if (id < 0) {
      made = app.MakeRandomItem(id, 1, GetAttribute(), false, 50, this);
      // The amount has to be read here, since SetOption below replaces the options that hold it.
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
    // The options are amount, x, y, lock and on-map mark, the positions that OnMap and the taken
    // check read.
    made->SetOption(std::vector<int32_t>{num, cells[c][0], cells[c][1], lock, 1});
    fieldDropItems_.push_back(std::make_shared<DataPack>(*made));
  }
}

void StageData::writeFieldDrops(const orvel::OutputStreamPtr& os) const {
  orvel::StreamUtil::WriteByte(os, static_cast<uint8_t>(fieldDropItems_.size()));
  for (const auto& drop : fieldDropItems_) {
    // A null entry is still written as an empty pack, so the number of packs matches the count
    // byte.
    if (drop) drop->Serialize(os);
    else DataPack().Serialize(os);
  }
}

void StageData::readFieldDrops(const orvel::InputStreamPtr& stream) {
  const auto& items = AppData::GetInstance().itemData_;
  fieldDropItems_.clear();
  const int32_t drops = orvel::StreamUtil::ReadUnsignedByte(stream);
  for (int32_t i = 0; i < drops; ++i) {
    auto pack = std::make_shared<DataPack>();
    pack->Deserialize(stream);
    const int32_t id = pack->deserialize_;
    const bool pending = id != DataPack::REF_NULL && id != DataPack::REF_INLINE;
    // An item pack whose id has no record is skipped only after its bytes have been read, so the
    // next pack still starts at the right place.
    if (pack->type_ == DataPack::TYPE_ITEM_DATA && pending &&
        (id < 0 || items.IsNull() || id >= items.Length() || !items[id])) {
      pack->DeserialzieCancel();
      continue;
    }
    fieldDropItems_.push_back(std::move(pack));
  }
}

}  // namespace game
