/*
 * Works out what one part is worth and can do, from its shared record plus its own level, grade,
 * attribute, effects and reinforcement slots. GetSpeck is where these meet. Reinforcement flows
 * from an item's rows through GetReinforce and GetReinforceSpeck into each slot's stored specks_,
 * which GetSpeck then adds up. Those stored rows are not refreshed on reading, so after a change
 * to a slot they must be rebuilt through SetReinforceSlot or UpdateRainforseSlots.
 * CheckAndResetAttribute and CheckAndResetSe then drop what no slot supports any longer.
 */
#include "game/model/Parts.h"

#include <algorithm>
#include <cstdlib>

#include "engine/sys/IntMath.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AttributeData.h"
#include "game/data/BulletData.h"
#include "game/data/FloorData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/data/ReinforceGroupData.h"
#include "game/data/SpecialEffectData.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"

namespace game {

using orvel::JInteger;

namespace {

// Percent added by grades 1 to 3, so it is indexed by grade minus 1; grade 0 adds nothing.
constexpr std::array<int32_t, 3> QUALITY_PERCENT = {4, 7, 10};
// Percent applied to a reinforcement's gain, indexed directly by the item's quality from 0 to 2.
constexpr std::array<int32_t, 3> ITEM_QUALITY_FACTOR = {75, 100, 150};

std::shared_ptr<ItemData> ItemRecord(int32_t id) { return RecordAt(AppData::GetInstance().itemData_, id); }

}  // namespace

sys::Array<sys::Array<int32_t>> EmptyPartsTable() {
  static const sys::Array<sys::Array<int32_t>> empty(0);
  return empty;
}

Parts::Parts() : bonusSpeck_(IntArray(PartsData::SPECK_END)) {
  // The slots are fresh: only the first is the main one (resetSlots without
  // making them again).
  for (int32_t i = 1; i < REINFORCE_SLOT_MAX; ++i) reinforceSlot_[static_cast<size_t>(i)].type_ = ReinforceSlot::TYPE_SUB;
}

Parts::Parts(const std::shared_ptr<PartsData>& model) : Parts() { Init(model); }

void Parts::resetSlots() {
  // Building the slots anew also drops their items, bonuses and stored rows. The type matters
  // later: GetReinforce scales each amount by the ratio of the slot's type.
  for (int32_t i = 0; i < REINFORCE_SLOT_MAX; ++i) {
    reinforceSlot_[static_cast<size_t>(i)] = ReinforceSlot(i == 0 ? ReinforceSlot::TYPE_MAIN : ReinforceSlot::TYPE_SUB);
  }
}

Parts& Parts::Init(const std::shared_ptr<PartsData>& model) {
  // The model must not be null. Everything set here replaces the earlier state, so the part comes
  // out at level 1 and grade 0 with empty slots.
  modelId_ = model->id_;
  level_ = 1;
  bonusSpeck_ = IntArray(PartsData::SPECK_END);
  resetSlots();
  // The level adds nothing to the capacity yet.
  useNum_ = useMax_ = model->GetSpeck(PartsData::SPECK_COUNT);
  quality_ = 0;
  attribute_ = defaultAttribute_ = model->attribute_;
  exp_ = 0;
  std::vector<IntArray> effects;
  for (int32_t i = 0; !model->seBase_.IsNull() && i < model->seBase_.Length(); ++i) {
    const IntArray& row = model->seBase_[i];
    // Null and empty rows and rows with id -1 are left out, so specialEffects_ holds real effects
    // without gaps.
    if (row.IsNull() || row.Length() == 0 || row[0] == -1) continue;
    IntArray effect(SE_END);
    // At most SE_FIX values are taken from the row, so a longer one cannot reach the mark set
    // next. The mark tells the record's own effects from those added by reinforcement, and
    // CheckAndResetSe leaves a marked first effect alone.
    for (int32_t k = 0; k < std::min(row.Length(), SE_FIX); ++k) effect[k] = row[k];
    effect[SE_FIX] = 1;
    effects.push_back(effect);
  }
  specialEffects_ = sys::Array<IntArray>(static_cast<int32_t>(effects.size()));
  for (size_t i = 0; i < effects.size(); ++i) specialEffects_[static_cast<int32_t>(i)] = effects[i];
  return *this;
}

// --- model forwarders ---------------------------------------------------------

std::shared_ptr<PartsData> Parts::GetData() const { return RecordAt(AppData::GetInstance().partsData_, modelId_); }

// These forwarders look the record up by modelId_ on each call and give a plain default when there
// is none: false, 0, -1, null or empty text, and 2 for the icon background.
bool Parts::IsArms() const {
  const auto data = GetData();
  return data && data->IsArms();
}

bool Parts::IsNum() const {
  const auto data = GetData();
  return data && data->IsNum();
}

bool Parts::IsUsable() const {
  const auto data = GetData();
  return data && data->IsUsable();
}

std::shared_ptr<BulletData> Parts::GetBullet() const {
  const auto data = GetData();
  return data ? data->GetBullet() : nullptr;
}

int32_t Parts::GetIcon() const {
  const auto data = GetData();
  return data ? data->GetIcon() : -1;
}

int32_t Parts::GetIconBg() const {
  const auto data = GetData();
  return data ? data->GetIconBg() : 2;
}

int32_t Parts::GetImage() const {
  const auto data = GetData();
  return data ? data->image_ : -1;
}

int32_t Parts::GetCategoryId() const {
  const auto data = GetData();
  return data ? data->category_ : -1;
}

std::shared_ptr<PartsCategoryData> Parts::GetCategory() const {
  const auto data = GetData();
  return data ? data->GetCategory() : nullptr;
}

bool Parts::Check(int32_t bit) const {
  const auto data = GetData();
  return data && data->Check(bit);
}

sys::String Parts::GetExplain() const {
  const auto data = GetData();
  return data ? data->explain_ : sys::String(u"");
}

int32_t Parts::GetSpecialEffectSlot() const {
  const auto data = GetData();
  return data ? data->seSlotMax_ : 0;
}

int64_t Parts::GetImproveCost() const {
  const auto data = GetData();
  return data ? data->GetImproveCost() : 0;
}

int32_t Parts::GetHitRank() const {
  // Uses this part's GetSpeck, so level, slots and effects count in the rank, unlike in the
  // forwarders around it.
  return PartsData::GetHitRank(GetSpeck(PartsData::SPECK_HIT), GetSpeck(PartsData::SPECK_HOMING));
}

bool Parts::HasLevel() const {
  const auto data = GetData();
  return data && data->HasLevel();
}

int32_t Parts::GetValue() const {
  const auto data = GetData();
  return data ? data->GetValue() : 0;
}

sys::String Parts::GetName() const {
  const auto data = GetData();
  return data ? data->GetName(quality_, attribute_) : sys::String(u"");
}

// --- specks -------------------------------------------------------------------

int32_t Parts::GetBonusSpeckMax(int32_t speckId) const {
  const auto data = GetData();
  if (!data || speckId < 0 || speckId >= PartsData::SPECK_END) return 0;
  int32_t r = 0;
  // r is the percentage of the base value that levelling can add. Later tests override earlier
  // ones, and a speck that none of them names keeps 0 and does not grow.
  if (speckId >= PartsData::SPECK_PAYLOAD && speckId <= PartsData::SPECK_MOBILITY) r = 100;
  if (speckId == PartsData::SPECK_DEFENSE) r = 50;
  if (speckId == PartsData::SPECK_TO_AIR || speckId == PartsData::SPECK_ATK_GROUND) r = 30;
  if (speckId == PartsData::SPECK_OFFENSE) r = 20;
  const int32_t model = data->GetSpeck(speckId);
  // A speck whose record value is negative grows at half the rate, and the absolute value below
  // makes the growth point upward: with a rate of 100, a model value of -40 and no bonus, the gain
  // is 50 percent of 40, which is 20.
  if (model < 0) r /= 2;
  return sys::Saturate32(r * std::llabs(int64_t{model} + bonusSpeck_[speckId]) / 100);
}

int32_t Parts::GetSpeck(int32_t speckId) const {
  // The order matters: record value and bonus, growth by level, slot rows and flat effects are
  // summed first, then the percentage effects act on that whole sum, and the limits come last.
  const auto data = GetData();
  if (!data || speckId < 0 || speckId >= PartsData::SPECK_END) return 0;
  // Summed in 64 bits and brought back into the int range at the end: the
  // values of a record read from bytes may be large enough for their sum to
  // leave 32 bits.
  int64_t v = int64_t{bonusSpeck_[speckId]} + data->GetSpeck(speckId);
  const int32_t g = GetBonusSpeckMax(speckId);
  // A speck that grows by nothing eases from 0 to 0 at every level.
  if (g != 0) v += orvel::Graph::Easing(0, g, 29, level_ - 1, 0);
  if (speckId == PartsData::SPECK_OFFENSE) {
    // Offense also rises in fixed steps: 1, 2 and 3 points at levels 2, 3 and 4, then one more for
    // every two levels up to 10. Level 7 gives 3 + 1 = 4, level 10 and above give 3 + 3 = 6.
    if (level_ >= 2) v += std::min(level_, 4) - 1;
    if (level_ >= 4) v += (std::min(level_, 10) - 4) / 2;
  }
  if (level_ > LEVEL_HIGH && g != 0) {
    // Past LEVEL_HIGH a second curve runs towards a further share of g. With g at 40 its end value
    // is 20 for defense and offense and 12 for the others. The 64-bit arguments keep g * p from
    // overflowing.
    const int32_t p = speckId == PartsData::SPECK_DEFENSE || speckId == PartsData::SPECK_OFFENSE ? 50 : 30;
    v += orvel::Graph::Easing(int64_t{0}, int64_t{g} * p / 100, int64_t{69}, int64_t{level_} - LEVEL_HIGH, 0);
  }
  for (const auto& slot : reinforceSlot_) {
    // Reads the rows stored in the slot, each a speck id and an amount that already includes slot
    // type, item quality and combination bonus.
    if (slot.itemId_ == -1 || slot.specks_.IsNull()) continue;
    for (int32_t i = 0; i < slot.specks_.Length(); ++i) {
      if (slot.specks_[i][0] == speckId) v += slot.specks_[i][1];
    }
  }
  const auto& effects = AppData::GetInstance().specialEffectData_;
  int64_t pct = 0;
  for (int32_t i = 0; !specialEffects_.IsNull() && i < specialEffects_.Length(); ++i) {
    const IntArray& e = specialEffects_[i];
    const auto record = RecordAt(effects, e[SE_ID]);
    if (!record || record->partsSpeck_ != speckId) continue;
    // Despite its name, this decides whether the value is subtracted. For a speck where more is
    // worse, a good effect subtracts and one with FLAG_BAD adds; for other specks it is the
    // reverse.
    const bool bad = PartsData::IsBadSpeck(speckId, 1) != record->Check(SpecialEffectData::FLAG_BAD);
    const int64_t sign = bad ? -1 : 1;
    if (e[SE_ISMUL] == 0) {
      v += sign * e[SE_VALUE];
    } else {
      // Percentages are summed before they are applied, so two effects of 10 on a value of 200
      // give 240, not 242.
      pct += sign * e[SE_VALUE];
    }
  }
  // Both factors are brought into the int range first, so their product fits in 64 bits.
  v = sys::Saturate32(v);
  v += v * sys::Saturate32(pct) / 100;
  int32_t result = sys::Saturate32(v);
  // The part has only REINFORCE_SLOT_MAX slots, so the speck that counts them may not promise
  // more, whatever grade and effects add.
  if (speckId == PartsData::SPECK_REINFORCE) result = std::min(result, REINFORCE_SLOT_MAX);
  if (speckId == PartsData::SPECK_WEIGHT) result = std::max(result, 1);
  return result;
}

sys::String Parts::GetSpeckText(int32_t speckId, int32_t value) {
  if (speckId == PartsData::SPECK_WEIGHT || speckId == PartsData::SPECK_PAYLOAD) return AppData::GetWeight(value, 0);
  if (speckId == PartsData::SPECK_COUNT) return orvel::Language::LT(u"<0> 回", int64_t{value});
  return JInteger::ToString(value);
}

int32_t Parts::GetToAreaIcon() const {
  const bool ground = GetSpeck(PartsData::SPECK_ATK_GROUND) == 1;
  const bool air = GetSpeck(PartsData::SPECK_ATK_AIR) == 1;
  // 1 means ground only and 2 ground and air; 0 covers both air only and neither.
  return ground ? (air ? 2 : 1) : 0;
}

bool Parts::IsReinforce() const { return GetSpeck(PartsData::SPECK_REINFORCE) > 0; }

int32_t Parts::GetBulletTotal() const {
  int32_t total = GetSpeck(PartsData::SPECK_SHOT);
  const auto bullet = GetBullet();
  if (bullet && bullet->Check(BulletData::FLAG_CLUSTER) && !bullet->data_.IsNull() && bullet->data_.Length() > 0 &&
      !bullet->data_[0].IsNull() && bullet->data_[0].Length() > 1) {
    // A cluster bullet multiplies the shots by the second value of its first data row: 3 shots
    // with a value of 4 count as 12. If that value is absent the shots stand alone.
    total *= bullet->data_[0][1];
  }
  return total;
}

int32_t Parts::GetUseMax() const {
  if (!IsNum()) return 1;
  // A positive advUseMax_ takes the place of the part's own maximum; SetUseMax does not touch it.
  return advUseMax_ > 0 ? advUseMax_ : useMax_;
}

void Parts::SetUseMax(int32_t max) {
  if (!IsNum()) return;
  // Also refills the remaining uses to the new maximum, which cannot exceed the current count
  // speck.
  useNum_ = useMax_ = std::min(max, GetSpeck(PartsData::SPECK_COUNT));
}

// --- grade and attribute ------------------------------------------------------

void Parts::SetQuality(int32_t quality) {
  const auto data = GetData();
  // The record's rarity is the lowest grade allowed: with a rarity of 2, asking for 0 gives 2.
  const int32_t low = data ? std::min(data->rare_, QUALITY_MAX) : 0;
  const int32_t q = std::clamp(quality, low, QUALITY_MAX);
  quality_ = q;
  const auto category = GetCategory();
  if (!data || !category) return;
  // A category without material slots has no grades, so even the rarity floor is dropped and no
  // bonus is added.
  if (category->materialSlot_ == 0) {
    quality_ = 0;
    return;
  }
  if (q < 1) return;
  // The shares below are added onto bonusSpeck_, so this expects a bonus without a grade's share
  // in it, as Init leaves it. At grade 2 the share is 7 percent: a record value of 200 adds 14.
  const int32_t p = QUALITY_PERCENT[static_cast<size_t>(q - 1)];
  if (category->Check(PartsCategoryData::FLAG_ARMS)) {
    bonusSpeck_[PartsData::SPECK_OFFENSE] += p * data->GetSpeck(PartsData::SPECK_OFFENSE) / 100;
  } else {
    for (int32_t i = 0; !category->specks_.IsNull() && i < category->specks_.Length(); ++i) {
      const int32_t s = category->specks_[i];
      if (s < 0 || s >= PartsData::SPECK_END) continue;
      // The absolute value makes the grade raise a negative speck as well: -200 at grade 2 gains
      // 14 instead of losing it.
      bonusSpeck_[s] += p * std::abs(data->GetSpeck(s)) / 100;
    }
  }
  // Only a part that can be reinforced at all gains slots from its grade; one with 0 stays at 0.
  if (GetSpeck(PartsData::SPECK_REINFORCE) >= 1) bonusSpeck_[PartsData::SPECK_REINFORCE] += q;
}

void Parts::SetRandomQuality(int32_t bonus) {
  // Drawn before the flag is tested, so the generator moves on either way. With the flag off the
  // request is 0, which SetQuality may still raise to the record's rarity. The bonus picks the row
  // of the ratio table and must be a valid index.
  const int32_t choice = Util::RandomChoice(AppData::QUALITY_RATIOS[AppData::QUALITYRATIO_PARTS][bonus]);
  SetQuality(AppData::GetInstance().Check(AppData::FLAG_RANDOM_PARAM) ? std::max(choice, 0) : 0);
}

void Parts::SetAttribute(int32_t attribute, bool isDefault) {
  const auto data = GetData();
  // A record with an attribute of 1 or more fixes it for good. A record that forbids changes still
  // accepts its own attribute, which allows a return to it.
  if (!data || data->attribute_ >= 1) return;
  if (attribute != data->attribute_ && !data->isAttributeChange_) return;
  attribute_ = attribute;
  // The default is what CheckAndResetAttribute falls back to, so a change that comes from a
  // reinforcement should leave isDefault false.
  if (isDefault) defaultAttribute_ = attribute;
}

void Parts::SetRandomAttribute(int32_t priorityAttribute, int32_t attributeRatio) {
  AppData& app = AppData::GetInstance();
  if (!app.Check(AppData::FLAG_RANDOM_PARAM)) return;
  const auto data = GetData();
  const auto& attributes = app.attributeData_;
  IntArray weights(attributes.Length());
  for (int32_t i = 0; i < weights.Length(); ++i) weights[i] = 100;
  if (!data || !data->isAttributeChange_) return;
  // attributeRatio is a chance in percent. Unlike in SetRandomQuality, nothing is drawn when the
  // flag or the record rules a change out.
  if (Util::Random(100) >= attributeRatio) return;
  for (int32_t i = 0; i < weights.Length(); ++i) {
    const bool attack = attributes[i] && attributes[i]->Check(AttributeData::FLAG_ATTACK);
    const auto& info = data->attrArmsInfo_;
    if (attack && !info.IsNull() && i < info.Length() && !info[i].IsNull() && info[i].Length() > 0) {
      // An attack attribute weighs 100 unless the record gives its own weight; attributes that are
      // not for attack end up at 0 and cannot be chosen.
      weights[i] = info[i][0];
    }
    if (!attack) weights[i] = 0;
  }
  if (priorityAttribute == -1) {
    // Without a preferred attribute the current one is taken out of the draw, so any choice made
    // is a different one.
    if (attribute_ >= 0 && attribute_ < weights.Length()) weights[attribute_] = 0;
  } else {
    if (priorityAttribute >= 0 && priorityAttribute < attributes.Length() && attributes[priorityAttribute]) {
      const int32_t contrary = attributes[priorityAttribute]->contrary_;
      if (contrary >= 0 && contrary < weights.Length()) weights[contrary] = 0;
    }
    int32_t n = 0;
    for (int32_t i = 0; i < weights.Length(); ++i) n += weights[i] > 0 ? 1 : 0;
    for (int32_t i = 0; i < weights.Length(); ++i) {
      // The preferred attribute gets five times its weight and the others are divided by the
      // number still in the draw. With four left at 100 each, it has 500 against 25 for each of
      // the other three.
      weights[i] = i == priorityAttribute ? weights[i] * 5 : sys::Div(weights[i], n);
    }
  }
  const int32_t choice = Util::RandomChoice(weights);
  if (choice != -1) {
    SetAttribute(choice, true);
    // SetAttribute may refuse the choice, so the default is taken from the attribute the part
    // actually has afterwards.
    defaultAttribute_ = attribute_;
  }
}

bool Parts::IsFixedAttribute() const {
  const auto data = GetData();
  return data && data->attribute_ >= 1;
}

bool Parts::IsFixedSpecialEffect() const {
  const int32_t n = specialEffects_.IsNull() ? 0 : specialEffects_.Length();
  // A free effect slot means the effects can still change. A part with no slots and no effects
  // passes this test and the loop, so it counts as fixed and GetReinforce offers it no special
  // effects.
  if (n < GetSpecialEffectSlot()) return false;
  for (int32_t i = 0; i < n; ++i) {
    if (specialEffects_[i][SE_FIX] != 1) return false;
  }
  return true;
}

// --- reinforcement ------------------------------------------------------------

std::vector<std::array<int32_t, 4>> Parts::GetReinforce(int32_t slot) const {
  // Recomputes the rows from the slot's type, item, quality and bonus rather than reading its
  // specks_, because those lack the attribute and special-effect rows. A slot number out of range
  // throws.
  const ReinforceSlot& s = reinforceSlot_.at(static_cast<size_t>(slot));
  return GetReinforce(s.type_, ItemRecord(s.itemId_), s.quality_, s.bonus_);
}

std::vector<std::array<int32_t, 4>> Parts::GetReinforce(int32_t slotType, const std::shared_ptr<Item>& item,
                                                        int32_t bonus) const {
  return item ? GetReinforce(slotType, item->GetData(), item->quality_, bonus)
              : GetReinforce(slotType, std::shared_ptr<ItemData>(), 0, bonus);
}

std::vector<std::array<int32_t, 4>> Parts::GetReinforce(int32_t slotType, const std::shared_ptr<ItemData>& item,
                                                        int32_t quality, int32_t bonus) const {
  // Each result starts with the effect number. A speck effect has its final amount second and
  // zeros after it; attribute and special-effect rows carry the item's own values unchanged.
  std::vector<std::array<int32_t, 4>> out;
  const auto data = GetData();
  if (!item || !data) return out;
  int32_t group = data->GetReinforceGroup();
  if (group == -1) return out;
  const auto& table = item->reinforceTable_;
  const auto& groups = AppData::GetInstance().reinforceGroupData_;
  auto entry = [&](int32_t g) {
    return table.IsNull() || g < 0 || g >= table.Length() || table[g].IsNull() ? IntTable(0) : table[g];
  };
  // A group without rows takes those of its nearest ancestor that has some. The variable group
  // moves along, so the errors below name the group whose rows were used.
  IntTable rows = entry(group);
  // The climb ends at a root; a parent chain longer than the table is a loop.
  for (int32_t steps = 0; rows.Length() == 0 && steps <= groups.Length(); ++steps) {
    const auto record = RecordAt(groups, group);
    if (!record || record->parent_ == -1) break;
    group = record->parent_;
    rows = entry(group);
  }
  const bool fixedAttribute = IsFixedAttribute();
  const bool fixedSe = IsFixedSpecialEffect();
  for (int32_t i = 0; i < rows.Length(); ++i) {
    const IntArray& row = rows[i];
    if (row.IsNull() || row.Length() == 0) continue;
    const int32_t effect = row[0];
    if (effect == ItemData::REINEFF_ATTRIBUTE && fixedAttribute) continue;
    if (effect == ItemData::REINEFF_SE && fixedSe) continue;
    // Counted after the skips above, so rows that do not apply to this part do not use up the
    // limit.
    if (static_cast<int32_t>(out.size()) == REINFORCE_ROWS_MAX) {
      throw orvel::IllegalFileException(u"item " + JInteger::ToString(item->id_) + u": more than " +
                                        JInteger::ToString(REINFORCE_ROWS_MAX) + u" reinforcement rows for group " +
                                        JInteger::ToString(group));
    }
    std::array<int32_t, 4> o{};
    if (effect == ItemData::REINEFF_SE || effect == ItemData::REINEFF_ATTRIBUTE) {
      for (int32_t k = 0; k < std::min(row.Length(), 4); ++k) o[static_cast<size_t>(k)] = row[k];
      out.push_back(o);
      continue;
    }
    // The effect number indexes REINEFFSPECKS and row[2] is read below, so both are checked before
    // use.
    if (effect < 0 || effect > ItemData::REINEFF_HIT || row.Length() < 3) {
      throw orvel::IllegalFileException(u"item " + JInteger::ToString(item->id_) + u": bad reinforcement row " +
                                        JInteger::ToString(i) + u" for group " + JInteger::ToString(group));
    }
    const int32_t ps = ItemData::REINEFFSPECKS[static_cast<size_t>(effect)];
    // The record's value is used, not the part's GetSpeck. Levels and other slots therefore do not
    // change what a material gives, and its own stored rows cannot feed back into it.
    const int32_t m = data->GetSpeck(ps);
    const int32_t v = row[2];
    int32_t f = 0;
    if (row[1] == 1) {
      // Here v is a percentage of the record's value: 5 percent of 60 gives 3. Where the division
      // would leave 0, the amount becomes a single point, so 5 percent of 10 gives 1.
      f = v * m / 100;
      if (std::abs(v * m) < 100) f = v >= 1 ? 1 : -1;
    } else {
      int32_t a = std::abs(v);
      // A flat amount counts in full up to h, a set share of the record's value, and only half
      // beyond it: with h at 20, an amount of 50 becomes 20 + 15 = 35.
      const int32_t h = m * ReinforceSlot::ATTENUATION_SPECK_RETIO / 100;
      if (a > h) a = h + (a - h) / 2;
      f = v < 0 ? -a : a;
    }
    int32_t d = 0;
    if (f != 0) {
      const int32_t r = ReinforceSlot::GetSlotTypeRatio(slotType);
      // The slot type's ratio is a percentage, but a nonzero amount keeps at least one point in
      // its direction: with r at 50, 3 gives 1 and 1 also stays 1.
      d = f * r / 100;
      if (std::abs(f * r) < 100) d = f >= 0 ? 1 : -1;
    }
    // Quality scales only changes that help the part; a drawback stays the same at every quality.
    // A gain of 20 becomes 15, 20 or 30 for qualities 0, 1 and 2.
    if (!PartsData::IsBadSpeck(ps, d)) {
      d = d * ITEM_QUALITY_FACTOR[static_cast<size_t>(std::clamp(quality, 0, 2))] / 100;
    }
    if (bonus != 0 && !PartsData::IsBadSpeck(ps, d)) {
      // The combination bonus is a percentage of the amount already scaled by quality, and at
      // least one point: with a bonus of 10, a gain of 20 becomes 22 and a gain of 5 becomes 6.
      if (std::abs(d * bonus) < 100) {
        d += d * bonus < 0 ? -1 : 1;
      } else {
        d += d * bonus / 100;
      }
    }
    o[0] = effect;
    o[1] = d;
    out.push_back(o);
  }
  return out;
}

Parts::IntTable Parts::GetReinforceSpeck(int32_t slotType, const std::shared_ptr<Item>& item, int32_t bonus) const {
  // Null without an item; an item with no rows for this part gives a table of length 0 instead.
  return item ? GetReinforceSpeck(slotType, item->GetData(), item->quality_, bonus) : IntTable();
}

Parts::IntTable Parts::GetReinforceSpeck(int32_t slotType, const std::shared_ptr<ItemData>& item, int32_t quality,
                                         int32_t bonus) const {
  if (!item) return IntTable();
  std::vector<IntArray> rows;
  for (const auto& r : GetReinforce(slotType, item, quality, bonus)) {
    // Only effects that REINEFFSPECKS maps to a speck belong in the sum GetSpeck makes, so other
    // rows are left out here.
    if (r[0] < 0 || r[0] > ItemData::REINEFF_HIT) continue;
    rows.push_back(IntArray{ItemData::REINEFFSPECKS[static_cast<size_t>(r[0])], r[1]});
  }
  IntTable out(static_cast<int32_t>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) out[static_cast<int32_t>(i)] = rows[i];
  return out;
}

void Parts::SetReinforceSlot(int32_t slot, const std::shared_ptr<Item>& item, bool updateBonus) {
  if (item) {
    SetReinforceSlot(slot, item->GetData(), item->quality_, updateBonus);
  } else {
    SetReinforceSlot(slot, std::shared_ptr<ItemData>(), 0, updateBonus);
  }
}

void Parts::SetReinforceSlot(int32_t slot, const std::shared_ptr<ItemData>& item, int32_t quality, bool updateBonus) {
  ReinforceSlot& s = reinforceSlot_.at(static_cast<size_t>(slot));
  s.itemId_ = item ? item->id_ : -1;
  s.quality_ = quality;
  s.bonus_ = 0;
  if (updateBonus) {
    // All slots are worked out again, because the new item may form or break combinations with
    // those already fitted. Without updateBonus only this slot's rows change, with no bonus, and
    // no combination is marked as found.
    UpdateRainforseSlots();
  } else {
    s.specks_ = item ? GetReinforceSpeck(s.type_, item, quality, 0) : IntTable(0);
  }
}

void Parts::UpdateRainforseSlot(int32_t slot) {
  ReinforceSlot& s = reinforceSlot_.at(static_cast<size_t>(slot));
  const auto item = ItemRecord(s.itemId_);
  if (s.itemId_ == -1 || !item) {
    // Clearing the rows matters as well as the bonus: an item id without a record is kept in the
    // slot, and GetSpeck would go on adding its old rows.
    s.bonus_ = 0;
    s.specks_ = IntTable(0);
    return;
  }
  int32_t bonus = 0;
  for (int32_t j = 0; j < REINFORCE_SLOT_MAX; ++j) {
    const int32_t other = reinforceSlot_[static_cast<size_t>(j)].itemId_;
    // Slots are told apart by position, not by item, so a second piece of the same item is still
    // looked up as a partner.
    if (j == slot || other == -1) continue;
    const int32_t pair = item->GetCombination(other);
    bonus += ReinforceSlot::COMBINATION_BONUS * pair;
    // This marks the combination on the item's shared record, so refreshing a slot has an effect
    // beyond this part.
    if (pair != 0) item->SetFindCombination(other, true);
  }
  s.bonus_ = bonus;
  s.specks_ = GetReinforceSpeck(s.type_, item, s.quality_, bonus);
}

void Parts::UpdateRainforseSlots() {
  // One pass is enough in any order, since a slot's bonus depends on the other slots' item ids and
  // not on their bonuses.
  for (int32_t i = 0; i < REINFORCE_SLOT_MAX; ++i) UpdateRainforseSlot(i);
}

void Parts::CheckAndResetAttribute() {
  // An attribute other than the default is taken to come from a reinforcement and stays only while
  // some slot still offers it. Run this after the slots have changed.
  if (attribute_ == 0 || attribute_ == defaultAttribute_) return;
  for (int32_t i = 0; i < REINFORCE_SLOT_MAX; ++i) {
    for (const auto& r : GetReinforce(i)) {
      if (r[0] == ItemData::REINEFF_ATTRIBUTE && r[1] == attribute_) return;
    }
  }
  // Passing false leaves defaultAttribute_ alone.
  SetAttribute(defaultAttribute_, false);
}

void Parts::CheckAndResetSe() {
  // Only the first effect is tested, as the place of one gained by reinforcement; a fixed one
  // there is the part's own and stays. Since the first is not fixed past this point,
  // IsFixedSpecialEffect is false and GetReinforce does list special-effect rows.
  if (specialEffects_.IsNull() || specialEffects_.Length() == 0 || specialEffects_[0][SE_FIX] == 1) return;
  const IntArray& first = specialEffects_[0];
  for (int32_t i = 0; i < REINFORCE_SLOT_MAX; ++i) {
    for (const auto& r : GetReinforce(i)) {
      // Id, kind and value must all match, so a slot offering the same effect at another strength
      // does not keep this one.
      if (r[0] == ItemData::REINEFF_SE && r[1] == first[SE_ID] && r[2] == first[SE_ISMUL] && r[3] == first[SE_VALUE]) {
        return;
      }
    }
  }
  // Built as a new, shorter array: the later effects move down one place and keep their order.
  sys::Array<IntArray> rest(specialEffects_.Length() - 1);
  for (int32_t i = 1; i < specialEffects_.Length(); ++i) rest[i - 1] = specialEffects_[i];
  specialEffects_ = rest;
}

// --- economy and progress -----------------------------------------------------

int64_t Parts::GetBasePrice() const {
  const auto data = GetData();
  if (!data) return 0;
  int64_t price = data->GetBasePrice();
  if (quality_ == 1) price = price * 150 / 100;
  if (quality_ == 2) price = price * 200 / 100;
  if (quality_ == 3) price = price * 300 / 100;
  // Cut down to a multiple of 50 after the grade's factor: 330 at grade 1 is 495, which becomes
  // 450.
  return price / 50 * 50;
}

int64_t Parts::GetPrice() const {
  // Dividing by 5000 and multiplying by 50 applies a percentage and cuts down to a multiple of 50
  // in one step: 450 at 110 percent is 495, which gives 450.
  return GetBasePrice() * AppData::GetInstance().GetRevisePriceRatio() / 5000 * 50;
}

int64_t Parts::GetPurchasePrice() const {
  const int64_t base = GetBasePrice();
  const int64_t price = AppData::GetInstance().GetRevisePurchaseRatio() * (base / 5) / 5000 * 50;
  // A fifth of the base price times the ratio, at least 50 but never more than the base: 1000 at
  // 100 percent pays 200, and a part with a base price of 0 pays 0 because the upper limit is
  // applied last.
  return std::min(std::max<int64_t>(price, 50), base);
}

int32_t Parts::GetNextExp(int32_t level) const {
  if (level >= LEVEL_MAX) return -1;
  // Grows with the record's value and the level and is a multiple of 5. A part of value 1 needs
  // 100 * 30 / 500 * 5 = 30 at level 1 and 35 at level 2.
  return orvel::Graph::Easing(100, 500, 9, GetValue() - 1, 0) * (level * 5 + 25) / 500 * 5;
}

std::array<int32_t, 2> Parts::GetLevelUpInfo(int32_t exp) const {
  int32_t level = level_;
  int32_t cur = exp_;
  // Only works out the levels gained and the experience left in the new level; the part is
  // unchanged. For value 1 at level 1 with 10 held, a gain of 50 makes 60, uses 30 and leaves 30
  // of the 35 needed next, so the result is {1, 30}. At the top level the remainder is dropped.
  while (exp > 0) {
    const int32_t need = GetNextExp(level);
    if (need == -1) break;
    cur += exp;
    exp = 0;
    if (cur >= need) {
      exp = cur - need;
      ++level;
      cur = 0;
    }
  }
  return {level - level_, cur};
}

int32_t Parts::GetComposeCost(const DataPack* data) const {
  if (!data) return 0;
  int32_t base = 0;
  int32_t v = 0;
  if (data->type_ == DataPack::TYPE_ITEM) {
    const auto item = data->GetItem();
    base = level_ * 50 + 150;
    v = item && item->GetData() ? item->GetData()->GetValue(false) : 0;
  } else if (data->type_ == DataPack::TYPE_PARTS) {
    const auto parts = data->GetParts();
    base = level_ * 75 + 325;
    v = parts ? parts->GetValue() : 0;
  } else {
    return 0;
  }
  const float ease = orvel::Graph::Easing(1.0f, 10.0f, 10.0f, static_cast<float>(v), -40.0f);
  // The base grows with this part's level, the factor with the value of what is put in. The result
  // is cut down to a multiple of 100: an item at level 4 has a base of 350, which at a factor of 1
  // costs 300.
  return sys::ToInt(ease * static_cast<float>(base)) / 100 * 100;
}

// --- relations ----------------------------------------------------------------

std::shared_ptr<Airplane> Parts::GetEquipAirplane() const {
  const AppData& app = AppData::GetInstance();
  // A part in the spare list is on no plane, which settles the question before the planes are
  // searched. Parts are matched by identity, so another part of the same model does not count.
  for (const auto& spare : app.parts_) {
    if (spare.get() == this) return nullptr;
  }
  const int32_t row = IsArms() ? Airplane::PARTS_ARMS : 0;
  // The planes are searched from the last to the first, and only in the one row where this kind of
  // part is mounted: PARTS_ARMS for arms, row 0 for the rest.
  for (auto it = app.airplanes_.rbegin(); it != app.airplanes_.rend(); ++it) {
    const auto& plane = *it;
    if (!plane || plane->parts_.IsNull() || row >= plane->parts_.Length() || plane->parts_[row].IsNull()) continue;
    const auto& slots = plane->parts_[row];
    for (int32_t i = 0; i < slots.Length(); ++i) {
      if (slots[i].get() == this) return plane;
    }
  }
  return nullptr;
}

}  // namespace game
