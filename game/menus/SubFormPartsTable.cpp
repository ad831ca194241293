// The parts table and the two equip screens that pick from it.
//
// The table pages the listed parts by category (page 0 every part), groups
// each page's parts under the aircraft carrying them (the loose ones first)
// and orders each group by category then the model's sort number. A table
// of one category would show the same rows twice, so it keeps page 0 only.
// On the equip screens the categories already full on the aircraft page
// last: their parts cannot go on without first freeing a slot.
//
// The equip screens give every candidate weapon the use maximum the free
// payload allows before the player picks, so the choice shows what the
// aircraft would carry; the part leaving the slot frees its payload and its
// category's place.

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/runtime/lang/JInteger.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/data/SpecialEffectData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Parts.h"

namespace game {

namespace {

// The group key's weight of a category's place in the page order.
constexpr int64_t kPartsTableCategoryKey = 10000000;
// The story events a part with special effects tells the first time.
constexpr int32_t kPartsTableEffectEvent = 474;
// Told straight after the event above, with its own check so that it is not repeated.
constexpr int32_t kPartsTableEffectFollowEvent = 475;

// A part without a model sorts as 0, so it still gets a usable order key.
int32_t PartsTableSort(const Parts& part) {
  const auto model = part.GetData();
  return model ? model->sort_ : 0;
}

// Tests the row's type and not the part in it, so a parts row holding no part passes too; callers
// must expect a null part.
bool PartsTablePartRow(const DataList& rows, int32_t row) {
  return row >= 0 && static_cast<size_t>(row) < rows.size() && rows[static_cast<size_t>(row)] &&
         rows[static_cast<size_t>(row)]->type_ == DataPack::TYPE_PARTS;
}

// Whether row {count, max} of the equip screen's categories is full.
bool PartsTableFull(const IntTable& categories, int32_t category) {
  // A missing table or an unknown category counts as not full. Otherwise {2, 2} is full and {1, 2}
  // is not; {0, 0} is full as well.
  if (categories.IsNull() || category < 0 || category >= categories.Length()) return false;
  const IntArray& row = categories[category];
  return !row.IsNull() && row.Length() >= 2 && row[0] >= row[1];
}

}  // namespace

// Sorts the listed parts once and then builds each page from that order. Bit 0 of remove puts a
// row without a part at the head of each group, for taking the fitted part off.
SubForm::PartsTable SubForm::GetPartsTable(const std::vector<PartsTableEntry>& partsList, int32_t remove) const {
  const AppData& app = AppData::GetInstance();
  const int32_t categoryCount = app.partsCategoryData_.IsNull() ? 0 : app.partsCategoryData_.Length();
  std::vector<int32_t> order;
  for (int32_t c = 0; c < categoryCount; ++c) order.push_back(c);
  if (!equipPartsCategories_.IsNull() && equipPartsCategories_.Length() > 0) {
    // The stable partition keeps the category order within both halves: of categories 0 to 3 with
    // 1 full, the order becomes 0, 2, 3, 1.
    std::stable_partition(order.begin(), order.end(),
                          [this](int32_t c) { return !PartsTableFull(equipPartsCategories_, c); });
  }
  // The inverse of order, from category to its place. For the order 0, 2, 3, 1 it holds 0, 3, 1,
  // 2.
  std::vector<int32_t> place(static_cast<size_t>(categoryCount), categoryCount);
  for (size_t i = 0; i < order.size(); ++i) place[static_cast<size_t>(order[i])] = static_cast<int32_t>(i);

  // Each listed part's category, carrier group and order key, read once.
  struct Listed {
    std::shared_ptr<Parts> parts;
    int32_t category;
    size_t group;
    int64_t key;
  };
  // The null carrier is entered first, so loose parts are group 0 and come before any aircraft's.
  std::vector<std::shared_ptr<Airplane>> carriers{nullptr};
  std::vector<Listed> listed;
  std::vector<bool> held(static_cast<size_t>(categoryCount), false);
  listed.reserve(partsList.size());
  for (const auto& entry : partsList) {
    if (!entry.parts) continue;
    const int32_t c = entry.parts->GetCategoryId();
    const bool known = c >= 0 && c < categoryCount;
    // A part of an unknown category marks no page, so it shows on page 0 alone.
    if (known) held[static_cast<size_t>(c)] = true;
    const auto it = std::find(carriers.begin(), carriers.end(), entry.plane);
    const auto g = static_cast<size_t>(it - carriers.begin());
    // Aircraft get their group number in the order they first appear in the list, and g already
    // equals the index this adds.
    if (it == carriers.end()) carriers.push_back(entry.plane);
    const int64_t at = known ? place[static_cast<size_t>(c)] : categoryCount;
    // Place 2 with sort number 35 gives 20000035. Sort numbers must stay from 0 to below the
    // weight, or parts would mix with the neighbouring category. Unknown categories take the place
    // after the last known one.
    listed.push_back({entry.parts, c, g, at * kPartsTableCategoryKey + PartsTableSort(*entry.parts)});
  }
  // Stable, so parts with equal keys keep the caller's order.
  std::stable_sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) { return a.key < b.key; });

  // The rows of the parts of one category (-1: all), group by group.
  const auto pageRows = [&](int32_t category) {
    // The groups point into listed, which must not change from here on.
    std::vector<std::vector<const Listed*>> groups(carriers.size());
    for (const auto& part : listed) {
      if (category == -1 || part.category == category) groups[part.group].push_back(&part);
    }
    DataList rows;
    for (size_t g = 0; g < groups.size(); ++g) {
      // Skipping empty groups keeps an aircraft's heading, and the row for taking a part off, from
      // pages where it has no parts.
      if (groups[g].empty()) continue;
      if (carriers[g]) rows.push_back(std::make_shared<DataPack>(carriers[g]));
      if ((remove & 1) != 0) rows.push_back(std::make_shared<DataPack>(std::shared_ptr<Parts>()));
      for (const Listed* part : groups[g]) rows.push_back(std::make_shared<DataPack>(part->parts));
    }
    return rows;
  };

  PartsTable table;
  table.push_back({-1, pageRows(-1)});
  for (const int32_t c : order) {
    if (held[static_cast<size_t>(c)]) table.push_back({c, pageRows(c)});
  }
  if (table.size() == 2) table.pop_back();
  return table;
}

// Null when page_ names no page, as with an empty table. The pointer leads into partsTable_, so
// fetch it again after the table is swapped or rebuilt.
const DataList* SubForm::partsTablePage() const {
  if (page_ < 0 || static_cast<size_t>(page_) >= partsTable_.size()) return nullptr;
  return &partsTable_[static_cast<size_t>(page_)].rows;
}

// Handles one update's keys and returns the part under the cursor; the result is null on a
// heading, on a row without a part and on an empty page.
std::shared_ptr<Parts> SubForm::ControlPartsTable() {
  AppData& app = AppData::GetInstance();
  orvel::Canvas& canvas = *canvas_;
  // In view 1 the cursor starts at row 1, leaving row 0 to the aircraft heading.
  const int32_t headed = value4_ == 1 ? 1 : 0;
  if (const auto pages = static_cast<int32_t>(partsTable_.size()); pages > 0) {
    const int32_t old = page_;
    if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_LEFT)) page_ = (page_ + pages - 1) % pages;
    if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_RIGHT)) page_ = (page_ + 1) % pages;
    if (page_ != old) {
      scrollValue_ = 0;
      select_ = headed;
    }
  }
  if (const DataList* rows = partsTablePage(); rows && !rows->empty()) {
    int32_t step = 0;
    if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_UP)) {
      step = -1;
    } else if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_DOWN)) {
      step = 1;
    }
    if (step != 0) {
      const auto n = static_cast<int32_t>(rows->size());
      // Steps past headings to the next parts row, wrapping at both ends. The bound of n steps
      // ends the search on a page without one, with the cursor back where it began.
      for (int32_t i = 0; i < n; ++i) {
        select_ = ((select_ + step) % n + n) % n;
        if (PartsTablePartRow(*rows, select_)) break;
      }
      ScrollUpdatePartstable();
    }
  }
  if (app.IsPushSoftLabel(AppData::SOFT_KIRIKAE) && !tabs_.IsNull() && tabs_.Length() > 0) {
    tab_ = (tab_ + 1) % tabs_.Length();
  }
  // A value4_ of -1 means there is no second view, as on the equip screens; otherwise it is 0 or 1
  // and flips with the tables.
  if (value4_ != -1 && (app.IsPushSoftLabel(AppData::SOFT_LIST_PLANE) || app.IsPushSoftLabel(AppData::SOFT_LIST_ALL))) {
    // The two tables trade places, so the other view needs no rebuilding and the next press brings
    // this one back.
    std::swap(partsTable_, partsTable2_);
    value4_ = (value4_ + 1) % 2;
    page_ = 0;
    scrollValue_ = 0;
    select_ = value4_ == 1 ? 1 : 0;
    ScrollUpdatePartstable();
  }
  // Fetched anew because the page or the whole table may have changed above.
  const DataList* rows = partsTablePage();
  return rows && PartsTablePartRow(*rows, select_) ? (*rows)[static_cast<size_t>(select_)]->GetParts() : nullptr;
}

void SubForm::ScrollUpdatePartstable() {
  const DataList* rows = partsTablePage();
  const int32_t n = rows ? static_cast<int32_t>(rows->size()) : 0;
  ScrollUpdate(n, PARTSTABLE_ROWS, select_);
  // With the cursor on the first part, scrolling back one row brings the aircraft heading above it
  // into view.
  if (scrollValue_ == 1 && select_ == 1 && n > 0 && (*rows)[0] && (*rows)[0]->type_ == DataPack::TYPE_PLANE) {
    scrollValue_ = 0;
  }
}

void SubForm::makeEquipCategories() {
  const AppData& app = AppData::GetInstance();
  const int32_t count = app.partsCategoryData_.IsNull() ? 0 : app.partsCategoryData_.Length();
  equipPartsCategories_ = IntTable(count);
  for (int32_t c = 0; c < count; ++c) {
    // Each row is {fitted, maximum}. Without an aircraft it is {0, 0}, which PartsTableFull takes
    // as full.
    equipPartsCategories_[c] = airplane_ ? IntArray{airplane_->GetPartsNum(c), airplane_->GetPartsMax(c)}
                                         : IntArray{0, 0};
  }
  if (parts_) {
    const int32_t c = parts_->GetCategoryId();
    // The leaving part no longer counts: a full {2, 2} becomes {1, 2}, so another part of its
    // category can take the slot.
    if (c >= 0 && c < count) --equipPartsCategories_[c][0];
  }
}

std::vector<SubForm::PartsTableEntry> SubForm::equipCandidates() {
  const AppData& app = AppData::GetInstance();
  const bool arms = type_ == TYPE_EQUIP_ARMS;
  std::vector<PartsTableEntry> candidates;
  // The fitted part is listed first and skipped in the loop below, so it cannot appear twice.
  if (parts_) candidates.push_back({parts_, nullptr});
  for (const auto& part : app.parts_) {
    if (part && part != parts_ && part->IsArms() == arms) candidates.push_back({part, nullptr});
  }
  if (!airplane_) return candidates;
  int64_t payload = airplane_->GetSpeck(AirplaneData::SPECK_PAYLOAD);
  int64_t weight = airplane_->GetSpeck(AirplaneData::SPECK_WEIGHT, true);
  if (parts_) {
    // Takes away what the leaving part adds to the payload and the weight of its full load, so the
    // room left is that of the aircraft with the slot empty.
    payload -= parts_->GetSpeck(PartsData::SPECK_PAYLOAD);
    weight -= int64_t{parts_->GetUseMax()} * parts_->GetSpeck(PartsData::SPECK_WEIGHT);
  }
  for (const auto& entry : candidates) {
    // The fitted part keeps the use maximum it already has.
    if (entry.parts == parts_) continue;
    const int64_t unit = entry.parts->GetSpeck(PartsData::SPECK_WEIGHT);
    // With payload 1000, weight 700 and a unit weight of 120 the maximum is 300 / 120 = 2. An
    // overloaded aircraft still gives 1, and so does a weightless part, which would otherwise
    // divide by zero.
    const int64_t room = unit == 0 ? 1 : std::max<int64_t>(1, (payload - weight) / unit);
    // Writes to the shared part itself, so the new maximum stays on parts that are not picked.
    entry.parts->SetUseMax(static_cast<int32_t>(std::min<int64_t>(room, INT32_MAX)));
  }
  return candidates;
}

void SubForm::initEquip() {
  // Has to come before GetPartsTable, which reads these counts to put the full categories last.
  makeEquipCategories();
  const auto candidates = equipCandidates();
  // The row for taking the part off is offered just when the slot holds one.
  partsTable_ = GetPartsTable(candidates, parts_ ? 1 : 0);
  partsTable2_.clear();
  value4_ = -1;
  tabs_ = {PARTSLIST_MAIN, PARTSLIST_SPECK, PARTSLIST_REINFORCE};
  tab_ = 0;
  page_ = 0;
  select_ = 0;
  scrollValue_ = 0;
  if (!parts_) return;
  // The non-weapon screen opens on the fitted part's category. If the table has no page for it,
  // page 0 stays.
  if (type_ == TYPE_EQUIP_PARTS) {
    for (size_t p = 0; p < partsTable_.size(); ++p) {
      if (partsTable_[p].category == parts_->GetCategoryId()) {
        page_ = static_cast<int32_t>(p);
        break;
      }
    }
  }
  // page_ is valid here, since GetPartsTable always returns at least page 0.
  const DataList& rows = partsTable_[static_cast<size_t>(page_)].rows;
  for (size_t r = 0; r < rows.size(); ++r) {
    if (rows[r] && rows[r]->type_ == DataPack::TYPE_PARTS && rows[r]->GetParts() == parts_) {
      select_ = static_cast<int32_t>(r);
      break;
    }
  }
  ScrollUpdatePartstable();
}

bool SubForm::updateEquip() {
  AppData& app = AppData::GetInstance();
  // Runs before the select key is read, so the choice falls on the row the cursor reached in this
  // update.
  const std::shared_ptr<Parts> part = ControlPartsTable();
  if (canvas_->CheckKeyPulse(orvel::Canvas::KEY_SELECT)) {
    const DataList* rows = partsTablePage();
    if (!rows || rows->empty()) return Pop(-1);
    // Select on an aircraft heading does nothing; on the row without a part it passes null on,
    // which empties the slot.
    if (PartsTablePartRow(*rows, select_)) return chooseEquip(part);
  }
  if (app.IsPushSoftLabel(AppData::SOFT_MODORU)) return Pop(-1);
  return true;
}

bool SubForm::chooseEquip(const std::shared_ptr<Parts>& part) {
  AppData& app = AppData::GetInstance();
  // A null part skips the checks. A refused part returns with a message and leaves parts_
  // unchanged.
  if (part) {
    const auto category = part->GetCategory();
    const String name = category ? category->name_ : String(u"");
    if (airplane_ && !airplane_->CheckEquipPossible(part)) {
      return MyFormBase::Push(LT(u"この機体は<co=60,100,200><0></co>を\n装着出来ません", name));
    }
    const int32_t c = part->GetCategoryId();
    // The counts already leave out the part being replaced, so swapping within a category at its
    // maximum is allowed.
    if (PartsTableFull(equipPartsCategories_, c)) {
      const int32_t max = equipPartsCategories_[c][1];
      if (max == 1) return MyFormBase::Push(LT(u"<0>ﾊﾟｰﾂは装着済みです", name));
      return MyFormBase::Push(LT(u"<0>ﾊﾟｰﾂは <1>個まで装着出来ます", name + u"\t" + orvel::JInteger::ToString(max)));
    }
    const auto& effects = part->specialEffects_;
    // Looks at the first effect alone; its name goes into the event, or an empty text if its id is
    // not in the table.
    if (!effects.IsNull() && effects.Length() > 0 && !effects[0].IsNull() &&
        !app.CheckAlreadyEvent(kPartsTableEffectEvent)) {
      const int32_t id = effects[0][Parts::SE_ID];
      const bool known = id >= 0 && id < app.specialEffectData_.Length() && app.specialEffectData_[id];
      app.ExecEvent(kPartsTableEffectEvent, known ? app.specialEffectData_[id]->name_ : String(u""));
      if (!app.CheckAlreadyEvent(kPartsTableEffectFollowEvent)) app.ExecEvent(kPartsTableEffectFollowEvent);
    }
  }
  // Nothing is fitted here: the choice is left in parts_, null for an emptied slot, and the result
  // 1 tells it from the -1 of leaving.
  parts_ = part;
  return Pop(1);
}

}  // namespace game
