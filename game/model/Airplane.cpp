/*
 * Implements an aircraft: its set-up from a model record, its computed specks, its parts and
 * weapon loads, its prices and levels, and its two byte records. Init copies the model's values
 * and fits its parts, and GetSpeckMax then works out a speck on demand from model, quality bonus,
 * level, special effects and fitted parts. Weapon loads depend on payload and weight, which
 * GetSpeckMax also gives, so a change of parts is followed by a fitting of magazines. The save
 * record and the upload code share their last section through writeTail, and each reader must take
 * the fields in exactly the order its writer put them. The save reader fills the plane directly,
 * while the upload reader fills a separate plane and takes it over only when all of it has passed.
 */
#include "game/model/Airplane.h"

#include <algorithm>
#include <array>

#include "engine/sys/Exception.h"
#include "engine/sys/IntMath.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/data/FloorData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/data/SpecialEffectData.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/RecordCursor.h"

namespace game {

namespace {

using orvel::Graph;
using orvel::JInteger;
using orvel::StreamUtil;

// The parking bytes of a plane that is not parked.
constexpr uint8_t NOT_PARKED = 255;
// The number of marks is stored in one signed byte, so 127 is the most that can be read back.
constexpr int32_t SCORCH_MAX = 127;
// Owned counts of an aircraft model are kept up to this.
constexpr int32_t MODEL_HAVE_COUNT_MAX = 999;

// At least 1, because the result serves as a divisor in GetUseMax and as the step of the loops in
// balanceMagazines, which would not end with a step of 0.
int32_t UnitWeight(const Parts& p) { return std::max(p.GetSpeck(PartsData::SPECK_WEIGHT), 1); }

String AircraftRecordError(const char16_t* what, int32_t value) {
  return String(u"aircraft record: ") + String(what) + String(u" ") + JInteger::ToString(value);
}

// A value read into a speck sum that passes what the game can produce.
bool OutOfRange(int32_t value) { return value < -Parts::RECORD_VALUE_MAX || value > Parts::RECORD_VALUE_MAX; }

// The refusal of a plane upload code.
[[noreturn]] void RefuseUpload() {
  // One message serves all refusals, so the player is not told which field was wrong.
  throw sys::FormatException(orvel::Language::LT(u"機体のﾃﾞｰﾀｺｰﾄﾞが不正", String()));
}

// A count read from bytes that claims more records than the bytes left hold.
bool CountTooLarge(int64_t left, int32_t count, int32_t recordBytes) {
  // A negative left means the stream cannot tell its length; then only a negative count is
  // refused. The product is taken in 64 bits so a huge count cannot wrap: 3 records of 16 bytes
  // with 40 left need 48 and are refused.
  return count < 0 || (left >= 0 && int64_t{count} * recordBytes > left);
}

// The scorch marks of a record, each field within its byte or short.
void CheckScorchMarks(const std::vector<Airplane::Scorch>& marks, const char16_t* record) {
  // Checked before anything is written, since the casts in writeTail would otherwise cut a larger
  // value without notice.
  if (marks.size() > static_cast<size_t>(SCORCH_MAX)) {
    throw sys::InvalidOperationException(String(record) + u": scorch marks do not fit one byte: " +
                                         JInteger::ToString(static_cast<int64_t>(marks.size())));
  }
  static constexpr std::array<const char16_t*, 4> FIELDS = {u"index", u"frame", u"x", u"y"};
  for (size_t i = 0; i < marks.size(); ++i) {
    for (size_t k = 0; k < FIELDS.size(); ++k) {
      const int32_t v = marks[i][k];
      // Index and frame are stored as bytes, -128 to 127; x and y as shorts, -32768 to 32767.
      const int32_t high = k < 2 ? INT8_MAX : INT16_MAX;
      if (v < -high - 1 || v > high) {
        throw sys::InvalidOperationException(String(record) + u": scorch mark " +
                                             JInteger::ToString(static_cast<int64_t>(i)) + u" " + FIELDS[k] + u" " +
                                             JInteger::ToString(v) + u" does not fit its field");
      }
    }
  }
}

}  // namespace

// Row q - 1 belongs to quality q. SetQuality reads the amounts as percentages of the model's
// speck, except for SPECK_PARTS, where the amount is added as it is.
const std::array<std::vector<std::array<int32_t, 2>>, 3> Airplane::QUALITY_BONUS = {{
    {{{AirplaneData::SPECK_AP, 10},
      {AirplaneData::SPECK_FUEL, 10},
      {AirplaneData::SPECK_SPEED, 5},
      {AirplaneData::SPECK_MOBILITY, 5},
      {AirplaneData::SPECK_DEFENSE, 5},
      {AirplaneData::SPECK_PARTS, 1}}},
    {{{AirplaneData::SPECK_AP, 15},
      {AirplaneData::SPECK_FUEL, 15},
      {AirplaneData::SPECK_SPEED, 10},
      {AirplaneData::SPECK_MOBILITY, 10},
      {AirplaneData::SPECK_DEFENSE, 10},
      {AirplaneData::SPECK_PARTS, 2}}},
    {{{AirplaneData::SPECK_AP, 20},
      {AirplaneData::SPECK_FUEL, 20},
      {AirplaneData::SPECK_SPEED, 15},
      {AirplaneData::SPECK_MOBILITY, 15},
      {AirplaneData::SPECK_DEFENSE, 15},
      {AirplaneData::SPECK_PARTS, 3}}},
}};
// Percentages of the full durability left after 0, 1, 2 and more shoot-downs. Deserialize uses
// this table, or the next one when the save has FLAG_DURABILITY_UP, for saves that did not store
// the maximum.
const std::array<int32_t, 7> Airplane::SHOOTDOWN_DURABILITY = {100, 90, 80, 60, 40, 20, 5};
const std::array<int32_t, 8> Airplane::SHOOTDOWN_DURABILITY2 = {100, 90, 80, 70, 60, 50, 40, 30};
const std::array<int32_t, 3> Airplane::SHOOTDOWN_DURABILITY_DOWN = {10, 10, 20};
const std::array<int32_t, 1> Airplane::SHOOTDOWN_DURABILITY_DOWN2 = {10};

Airplane::Airplane() { newSlots(); }

Airplane::Airplane(const std::shared_ptr<AirplaneData>& model) : Airplane() { Init(model); }

// Init sets the quality back to 0, so SetQuality has to come after it.
Airplane::Airplane(const std::shared_ptr<AirplaneData>& model, int32_t quality) : Airplane() {
  Init(model);
  SetQuality(quality);
}

// Makes new arrays instead of clearing the old ones, so an array that someone else still holds
// keeps its parts. Row 0 takes the ordinary parts and row PARTS_ARMS the weapons.
void Airplane::newSlots() {
  parts_ = sys::Array<sys::Array<PartsPtr>>(PARTS_ROWS);
  parts_[0] = sys::Array<PartsPtr>(PARTS_MAX);
  parts_[PARTS_ARMS] = sys::Array<PartsPtr>(ARMS_MAX);
}

// True only when the slots can be filled in place: the right shape, no part in them, and no other
// holder of the outer array or of either row.
bool Airplane::slotsEmpty() const {
  if (!parts_.Unshared() || parts_.Length() != PARTS_ROWS) return false;
  const auto empty = [](const sys::Array<PartsPtr>& row, int32_t length) {
    return row.Unshared() && row.Length() == length &&
           std::all_of(row.begin(), row.end(), [](const PartsPtr& p) { return !p; });
  };
  return empty(parts_[0], PARTS_MAX) && empty(parts_[PARTS_ARMS], ARMS_MAX);
}

// --- set-up ---------------------------------------------------------------

void Airplane::Init(const std::shared_ptr<AirplaneData>& model) { Init(model, model ? model->color_ : 0); }

// Resets the plane to a fresh one of this model. data_ is set before the colour, because SetColor
// looks at the model's colour pattern.
void Airplane::Init(const std::shared_ptr<AirplaneData>& model, int32_t color) {
  if (!model) throw sys::ArgumentNullException(u"model");
  data_ = model;
  modelId_ = model->id_;
  SetColor(color);
  newSlots();
  quality_ = 0;
  name_ = model->name_;
  scorchingModel_ = -1;
  scorchingList_.clear();
  fallField_ = fallStage_ = -1;
  level_ = 1;
  exp_ = 0;
  sort_ = -1;
  bonusSpeck_.fill(0);
  specialEffects_.clear();
  for (const auto& row : model->specialEffect_) {
    // A row with fewer than three values is skipped; the fourth value of an effect taken from the
    // model is set to 1.
    if (row.IsNull() || row.Length() < 3) continue;
    specialEffects_.push_back({row[0], row[1], row[2], 1});
  }
  const auto& partsData = AppData::GetInstance().partsData_;
  // The next free slot of each row.
  std::array<int32_t, PARTS_ROWS> next{};
  for (const int32_t id : model->parts_) {
    const auto partModel = RecordAt(partsData, id);
    if (!partModel) {
      throw sys::InvalidOperationException(String(u"aircraft model ") + JInteger::ToString(modelId_) +
                                           String(u": no part record ") + JInteger::ToString(id));
    }
    // A weapon goes to the weapon row, any other part to row 0. Parts beyond a row's length are
    // left out, while an id without a record is an error.
    const int32_t row = partModel->GetTypeA() ? PARTS_ARMS : 0;
    if (next[row] >= parts_[row].Length()) continue;
    parts_[row][next[row]++] = std::make_shared<Parts>(partModel);
  }
  // Loads are shared out before the sort. Equal scores in balanceMagazines go to the lower slot,
  // so sorting first could give the rounds to other weapons.
  AdjustAllMagazines();
  PartsSort();
  shootDownCount_ = shootDownDamageCount_ = 0;
  durabilityMax_ = durability_ = GetDurabilityMax(false);
  state_ = STATE_NORMAL;
}

// The quality is raised to at least the model's rare_ and held to QUALITY_MAX, so a request for 0
// on a model with rare_ 1 gives 1. The old bonuses are cleared first, so repeated calls do not add
// up.
void Airplane::SetQuality(int32_t quality) {
  const int32_t q = std::clamp(quality, data_ ? data_->rare_ : 0, QUALITY_MAX);
  bonusSpeck_.fill(0);
  quality_ = q;
  if (q < 1 || !data_) return;
  for (const auto& [speck, amount] : QUALITY_BONUS[static_cast<size_t>(q - 1)]) {
    const bool flat = speck == AirplaneData::SPECK_PARTS || speck == AirplaneData::SPECK_STEALTH;
    // Integer division drops the fraction: 10 percent of 250 adds 25, and 5 percent of 30 adds 1.
    bonusSpeck_[static_cast<size_t>(speck)] += flat ? amount : amount * data_->GetSpeck(speck) / 100;
  }
}

// The choice is drawn whether or not FLAG_RANDOM_PARAM is set. Without the flag it is dropped for
// 0, which SetQuality may still raise to the model's rare_.
void Airplane::SetRandomQuality(int32_t bonus) {
  AppData& app = AppData::GetInstance();
  const int32_t choice = Util::RandomChoice(AppData::QUALITY_RATIOS[AppData::QUALITYRATIO_AIRPLANE][bonus]);
  SetQuality(app.Check(AppData::FLAG_RANDOM_PARAM) ? std::max(choice, 0) : 0);
}

// A model without a colour pattern has just colour 0. With no model the given colour is stored
// unchanged, so data_ should be set first.
void Airplane::SetColor(int32_t color) {
  color_ = data_ && data_->colorPattern_ == AirplaneData::COLORPAT_NONE ? 0 : color;
}

void Airplane::SetPaint(int32_t paint) {
  if (!data_ || data_->colorPattern_ == AirplaneData::COLORPAT_NONE) {
    SetColor(0);
    return;
  }
  // The colour comes from a table by paint and then by the model's pattern; at() throws for a
  // paint outside the table.
  SetColor(AirplaneData::PAINTCOLOR.at(static_cast<size_t>(paint)).at(static_cast<size_t>(data_->colorPattern_)));
}

void Airplane::Regist() {
  // An id of -1 marks a plane not yet registered. A second call therefore does nothing, and
  // neither the id counter nor the owned counts move twice.
  if (id_ != -1) return;
  AppData& app = AppData::GetInstance();
  id_ = app.save_->ints[AppData::SAVEI_PLANE_ID]++;
  if (data_) {
    data_->haveCount_ = std::min(data_->haveCount_ + 1, MODEL_HAVE_COUNT_MAX);
    // The first plane of a model keeps its plain name and the second gets #2. As the count stops
    // at 999, later ones all get #999.
    if (data_->haveCount_ > 1) name_ = name_ + String(u"#") + JInteger::ToString(data_->haveCount_);
    data_->new_ = false;
  }
  for (const auto& row : parts_) {
    for (const auto& part : row) {
      if (!part) continue;
      if (const auto model = part->GetData()) {
        model->haveCount_ = std::min(model->haveCount_ + 1, PartsData::HAVE_COUNT_MAX);
      }
    }
  }
}

// --- master data ----------------------------------------------------------

String Airplane::GetModelNumber() const { return data_ ? data_->modelNumber_ : String(); }

String Airplane::GetName() const {
  String name = GetModelNumber() + String(u" ") + name_;
  // The star picture carries the quality number, so quality 0 shows no star.
  if (quality_ >= 1) name = name + String(u"<pic=star,") + JInteger::ToString(quality_) + String(u">");
  return name;
}

int32_t Airplane::GetDrive() const { return data_ ? data_->drive_ : AirplaneData::DRIVE_RECIPRO; }

int32_t Airplane::GetPlaneType() const { return data_ ? data_->type_ : AirplaneData::TYPE_FIGHTER; }

String Airplane::GetExplain() const { return data_ ? data_->GetExplain() : String(); }

int32_t Airplane::GetSebId() const { return data_ ? data_->GetSebId() : -1; }

int32_t Airplane::GetShapeIndex() const { return data_ ? data_->GetShapeIndex() : -1; }

std::shared_ptr<orvel::Seb> Airplane::GetSeb() const { return data_ ? data_->GetSeb() : nullptr; }

// --- specks ---------------------------------------------------------------

int64_t Airplane::partsTotal(int32_t pspeck, bool includeArmsWeight) const {
  // Sums the speck times the load, so a weapon of weight 120 with 3 rounds counts 360.
  int64_t total = 0;
  for (int32_t row = 0; row < PARTS_ROWS; ++row) {
    // Weapons are left out for weight alone; for other specks they count whatever
    // includeArmsWeight says.
    if (row == PARTS_ARMS && pspeck == PartsData::SPECK_WEIGHT && !includeArmsWeight) continue;
    for (const auto& part : parts_[row]) {
      if (part) total += int64_t{part->GetSpeck(pspeck)} * part->GetUseMax();
    }
  }
  return total;
}

int32_t Airplane::GetSpeckMax(int32_t speckId, bool includeArmsWeight) const {
  // A filled overload table replaces the whole calculation, level and effects included.
  if (!overloadSpeck_.empty()) return overloadSpeck_.at(static_cast<size_t>(speckId));
  // Summed in 64 bits and brought back into the int range step by step: a
  // plane read from bytes may carry values whose sum leaves 32 bits.
  int64_t a = int64_t{bonusSpeck_.at(static_cast<size_t>(speckId))} + (data_ ? data_->GetSpeck(speckId) : 0);
  const bool levelled = (speckId >= AirplaneData::SPECK_AP && speckId <= AirplaneData::SPECK_DEFENSE) ||
                        speckId == AirplaneData::SPECK_PAYLOAD;
  if (levelled && data_) {
    const int32_t m = data_->levelSpeckMax_[speckId];
    // Growth has two stretches. The first runs from level 1 to LEVEL_HIGH towards m; the second
    // runs on to LEVEL_MAX towards a further share of m. With m at 40 that share is 40 for AP, 20
    // for fuel and 8 for the others.
    a += Graph::Easing(0, m, LEVEL_HIGH - 1, level_ - 1, 0);
    if (level_ > LEVEL_HIGH) {
      const int32_t p = speckId == AirplaneData::SPECK_AP ? 100 : speckId == AirplaneData::SPECK_FUEL ? 50 : 20;
      a += Graph::Easing(int64_t{0}, int64_t{m} * p / 100, int64_t{LEVEL_MAX - LEVEL_HIGH}, int64_t{level_} - LEVEL_HIGH,
                         0);
    }
  }
  const auto table = GetSpecialEffect(false);
  const auto& records = AppData::GetInstance().specialEffectData_;
  int64_t flat = 0, percent = 0, partsPercent = 0, fromParts = 0;
  for (size_t i = 0; i < table.size(); ++i) {
    const auto record = RecordAt(records, static_cast<int32_t>(i));
    if (!record || record->airplaneSpeck_ != speckId) continue;
    // The value is subtracted when exactly one of the two holds: the speck is a bad one, or the
    // effect is flagged bad. A good effect thus lowers a bad speck, and a bad effect raises it.
    const int64_t sign = AirplaneData::IsBadSpeck(speckId, 1) != record->Check(SpecialEffectData::FLAG_BAD) ? -1 : 1;
    flat += sign * table[i][0][0];
    percent += sign * table[i][0][1];
    partsPercent += table[i][1][1];
    fromParts += table[i][1][0];
  }
  // -1 means that no parts speck feeds this one.
  const int32_t pspeck = AirplaneData::SPECK_TO_PARTS.at(static_cast<size_t>(speckId));
  if (pspeck != -1) fromParts += partsTotal(pspeck, includeArmsWeight);
  // The plane's own percentage applies before the parts are added, the parts' percentage after.
  // With a 200, flat 10, percent 10, fromParts 30 and partsPercent 20, base is 210, x is 210 + 21
  // + 30 = 261, and the result is 261 + 52 = 313.
  const int64_t base = sys::Saturate32(a + flat);
  const int64_t x = sys::Saturate32(base + base * sys::Saturate32(percent) / 100 + sys::Saturate32(fromParts));
  const int32_t result = sys::Saturate32(x + x * sys::Saturate32(partsPercent) / 100);
  // The number of part slots may not pass the length of row 0.
  return speckId == AirplaneData::SPECK_PARTS ? std::min(result, PARTS_MAX) : result;
}

int32_t Airplane::GetWeightParts() const { return GetSpeckMax(AirplaneData::SPECK_WEIGHT, false); }

int32_t Airplane::GetWeightArms() const {
  // Taken as a difference of two totals, so percentage effects on weight are included in the
  // weapons' share.
  return GetSpeckMax(AirplaneData::SPECK_WEIGHT, true) - GetSpeckMax(AirplaneData::SPECK_WEIGHT, false);
}

bool Airplane::IsWeightOver(bool includeArms) const {
  // A weight equal to the payload still counts as within it.
  return GetSpeckMax(AirplaneData::SPECK_WEIGHT, includeArms) > GetSpeckMax(AirplaneData::SPECK_PAYLOAD, false);
}

// The table is indexed by effect id, then by source (0 the plane itself, 1 its parts), then by
// kind (0 flat, 1 percentage). GetSpeckMax and the render table combine the two sources
// differently, so they are kept apart.
Airplane::SpecialEffectTable Airplane::GetSpecialEffect(bool) const {
  const auto& records = AppData::GetInstance().specialEffectData_;
  SpecialEffectTable table(static_cast<size_t>(records.IsNull() ? 0 : records.Length()));
  const auto add = [&table](int32_t id, int32_t source, bool isMul, int32_t value) {
    // An id without a place in the table is ignored instead of growing it.
    if (id < 0 || static_cast<size_t>(id) >= table.size()) return;
    // Saturating, so many large values read from bytes cannot wrap the sum.
    auto& cell = table[static_cast<size_t>(id)][static_cast<size_t>(source)][isMul ? 1 : 0];
    cell = sys::Saturate32(int64_t{cell} + value);
  };
  for (const auto& se : specialEffects_) add(se[SE_ID], 0, se[SE_ISMUL] != 0, se[SE_VALUE]);
  // Row 0 alone is read: effects on weapons do not reach the plane.
  for (const auto& part : parts_[0]) {
    if (!part) continue;
    for (const auto& se : part->specialEffects_) {
      if (se.Length() <= SE_ISMUL || se[SE_VALUE] == 0) continue;
      const auto record = RecordAt(records, se[SE_ID]);
      // An effect whose record names a parts speck is not counted for the plane.
      if (!record || record->partsSpeck_ != -1) continue;
      add(se[SE_ID], 1, se[SE_ISMUL] != 0, se[SE_VALUE]);
    }
  }
  return table;
}

std::vector<std::pair<int32_t, int32_t>> Airplane::GetSpecialEffectRenderTable() const {
  const auto table = GetSpecialEffect(false);
  const auto& records = AppData::GetInstance().specialEffectData_;
  std::vector<std::pair<int32_t, int32_t>> rows;
  for (size_t i = 0; i < table.size(); ++i) {
    const auto record = RecordAt(records, static_cast<int32_t>(i));
    if (!record || !record->Check(SpecialEffectData::FLAG_SHOW)) continue;
    const int64_t flat = sys::Saturate32(int64_t{table[i][0][0]} + table[i][1][0]);
    // Both sources are added before the percentage: flat values 10 and 5 with 20 percent in all
    // give 15 + 3 = 18.
    const int32_t total =
        sys::Saturate32(flat + flat * sys::Saturate32(int64_t{table[i][0][1]} + table[i][1][1]) / 100);
    if (total != 0) rows.emplace_back(static_cast<int32_t>(i), total);
  }
  return rows;
}

String Airplane::GetSpeckText(int32_t speckId, int32_t value) {
  switch (speckId) {
    case AirplaneData::SPECK_TO_AIR:
    case AirplaneData::SPECK_TO_GROUND:
      return String(AirplaneData::CONPATINAMES.at(static_cast<size_t>(AirplaneData::GetCompatiFromValue(value))));
    case AirplaneData::SPECK_PAYLOAD:
    case AirplaneData::SPECK_WEIGHT:
      return AppData::GetWeight(value, 0);
    default:
      return JInteger::ToString(value);
  }
}

int32_t Airplane::GetDurabilityMax(bool reviseShootDown) const {
  // Once the plane has been shot down, its stored and reduced maximum counts, not the model's.
  if (reviseShootDown && shootDownCount_ > 0) return std::max(durabilityMax_, SHOOTDOWN_DURABILITY_MIN);
  if (!data_) return SHOOTDOWN_DURABILITY_MIN;
  const double ap = data_->GetSpeck(AirplaneData::SPECK_AP);
  const double defense = data_->GetSpeck(AirplaneData::SPECK_DEFENSE);
  const double strength = data_->GetSpeck(AirplaneData::SPECK_STRENGTH);
  // Uses the model's plain specks, without level or quality, and rounds down to tens: AP 200,
  // defense 50 and strength 100 make 280 + 25 = 305, so 300.
  int32_t full = sys::ToInt((ap * 1.4 + defense * 0.5) * strength / 100) / 10 * 10;
  if (modelId_ == AirplaneData::ID_ORVEL) full = 10;
  return std::max(full, SHOOTDOWN_DURABILITY_MIN);
}

// --- slots ----------------------------------------------------------------

void Airplane::Equip(const PartsPtr& parts, int32_t type) {
  // Takes the first free slot. With a full row nothing happens, and the part stays in stock.
  const auto& row = parts_[type];
  for (int32_t i = 0; i < row.Length(); ++i) {
    if (!row[i]) {
      Equip(parts, type, i);
      return;
    }
  }
}

void Airplane::Equip(const PartsPtr& parts, int32_t type, int32_t index) {
  auto& slot = parts_[type][index];
  // Fitting the part already in the slot changes nothing, which spares the stock a return and a
  // withdrawal.
  if (slot == parts) return;
  AppData& app = AppData::GetInstance();
  // The old part goes back to stock before the new one is taken out. A null part just empties the
  // slot.
  if (slot) app.AddStockParts(slot, false);
  slot = nullptr;
  if (!parts) return;
  app.SubStockParts(parts);
  slot = parts;
  parts->SetUseMax(1);
  AdjustMagazines(parts);
}

bool Airplane::CheckEquipPossible(const PartsPtr& parts) const {
  if (!parts) return true;
  const int32_t bits = data_ ? data_->compatiblePartsBits_ : 0;
  // Each category has one bit, so category 3 tests the value 8. A plane without a model has no
  // bits set and takes no part.
  return (bits & (1 << (parts->GetCategoryId() & 31))) != 0;
}

int32_t Airplane::GetPartsNum(int32_t category) const {
  int32_t n = 0;
  for (const auto& row : parts_) {
    for (const auto& part : row) n += part && part->GetCategoryId() == category ? 1 : 0;
  }
  return n;
}

int32_t Airplane::GetPartsMax(int32_t category) const {
  const auto record = RecordAt(AppData::GetInstance().partsCategoryData_, category);
  if (!record) return 0;
  const int32_t max = record->equipMax_;
  // A limit of -1 means no limit of its own and is given as 99; an unknown category allows none.
  return max == -1 ? 99 : max;
}

void Airplane::PartsSort() {
  for (auto& row : parts_) {
    std::vector<std::pair<int32_t, PartsPtr>> keyed;
    for (int32_t i = 0; i < row.Length(); ++i) {
      // The key groups by category and keeps the slot order within it; empty slots go last.
      // Category 1 in slot 5 gives 105 and comes before category 3 in slot 2 with 302. This needs
      // rows shorter than 100 slots.
      keyed.emplace_back(row[i] ? row[i]->GetCategoryId() * 100 + i : 10000000 + i, row[i]);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
    for (int32_t i = 0; i < row.Length(); ++i) row[i] = keyed[static_cast<size_t>(i)].second;
  }
}

int32_t Airplane::GetUseMax(const PartsPtr& arms) const {
  if (!arms) return 0;
  // The weapon's own load is left out while its room is measured (the rows
  // share their slots, so the slot is emptied and filled again in place).
  const auto& row = parts_[PARTS_ARMS];
  int32_t fitted = -1;
  for (int32_t i = 0; i < row.Length(); ++i) {
    if (row[i] == arms) fitted = i;
  }
  // Although the method is const, the slot is empty for a moment, so no other thread may read the
  // slots meanwhile. The weapon must be back before the method returns.
  if (fitted >= 0) row[fitted] = nullptr;
  const int32_t payload = GetSpeckMax(AirplaneData::SPECK_PAYLOAD, false);
  const int32_t weight = GetSpeckMax(AirplaneData::SPECK_WEIGHT, true);
  if (fitted >= 0) row[fitted] = arms;
  // With payload 1000, a weight of 700 without this weapon and 120 a round, 300 / 120 leaves room
  // for 2. A plane already too heavy gives a negative room, which becomes 0.
  const int64_t room = sys::Div(int64_t{payload} - weight, int64_t{UnitWeight(*arms)});
  return static_cast<int32_t>(
      std::clamp(room, int64_t{0}, int64_t{std::max(arms->GetSpeck(PartsData::SPECK_COUNT), 0)}));
}

void Airplane::AdjustMagazines(const PartsPtr& arms) {
  if (arms) arms->SetUseMax(GetUseMax(arms));
}

// Moves one round at a time until the weapons fit the payload: removes rounds while the plane is
// too heavy, or adds them while there is room. Payload and weight are measured once at the start;
// after that plain round weights are counted.
void Airplane::balanceMagazines() {
  const auto& row = parts_[PARTS_ARMS];
  const int32_t payload = GetSpeckMax(AirplaneData::SPECK_PAYLOAD, false);
  const int32_t weight = GetSpeckMax(AirplaneData::SPECK_WEIGHT, true);
  std::vector<int64_t> load(static_cast<size_t>(row.Length()), 0);
  for (int32_t i = 0; i < row.Length(); ++i) {
    if (row[i]) load[static_cast<size_t>(i)] = int64_t{row[i]->GetSpeck(PartsData::SPECK_WEIGHT)} * row[i]->GetUseMax();
  }
  if (weight > payload) {
    int64_t excess = int64_t{weight} - payload;
    while (excess >= 1) {
      int32_t best = -1;
      int64_t bestScore = 0;
      for (int32_t i = 0; i < row.Length(); ++i) {
        if (!row[i]) continue;
        const int32_t use = row[i]->GetUseMax();
        if (use == 0) continue;
        // Weapons with two or more rounds give first, so a last round is kept as long as possible.
        // Among them the heaviest load gives, less what the round would overshoot. With excess 50,
        // load 300 at 100 a round scores 1000250 and load 280 at 40 a round scores 1000280, so the
        // second gives.
        const int64_t score = load[static_cast<size_t>(i)] + (use >= 2 ? 1000000 : 0) +
                              std::min(excess - UnitWeight(*row[i]), int64_t{0});
        if (score > bestScore) {
          best = i;
          bestScore = score;
        }
      }
      // No weapon has a round left to give, so the plane stays too heavy by its other parts.
      if (best < 0) break;
      const int32_t unit = UnitWeight(*row[best]);
      row[best]->SetUseMax(row[best]->GetUseMax() - 1);
      load[static_cast<size_t>(best)] -= unit;
      excess -= unit;
    }
  } else if (payload > weight) {
    int64_t spare = int64_t{payload} - weight;
    while (spare >= 1) {
      int32_t best = -1;
      int64_t bestScore = INT64_MIN;
      for (int32_t i = 0; i < row.Length(); ++i) {
        if (!row[i]) continue;
        const int32_t unit = UnitWeight(*row[i]);
        // A weapon at its full count, or whose round no longer fits, is passed over.
        if (row[i]->GetUseMax() >= row[i]->GetSpeck(PartsData::SPECK_COUNT) || unit > spare) continue;
        // The lightest load gets the next round, which evens the loads out. With spare 100, loads
        // 80 and 60 and rounds of 40 and 30, the rounds go to the second, the first and the second
        // again, ending at 120 each.
        const int64_t score = 1000000 - load[static_cast<size_t>(i)];
        if (score > bestScore) {
          best = i;
          bestScore = score;
        }
      }
      if (best < 0) break;
      const int32_t unit = UnitWeight(*row[best]);
      row[best]->SetUseMax(row[best]->GetUseMax() + 1);
      load[static_cast<size_t>(best)] += unit;
      spare -= unit;
    }
  }
}

// Weight effects can make the measured weight differ from the rounds counted in a pass, so the
// second pass measures again and can correct what the first left. The magazines are then filled to
// their new size.
void Airplane::AdjustAllMagazines() {
  balanceMagazines();
  balanceMagazines();
  for (const auto& arms : parts_[PARTS_ARMS]) {
    if (arms) arms->useNum_ = arms->GetUseMax();
  }
}

bool Airplane::IsArmsBonus(const PartsPtr& arms) const {
  if (!arms) return false;
  const int32_t category = arms->GetCategoryId();
  switch (GetPlaneType()) {
    case AirplaneData::TYPE_FIGHTER:
      return category == PartsCategoryData::ID_GUN || category == PartsCategoryData::ID_MISSILE;
    case AirplaneData::TYPE_ATTACKER:
      return category == PartsCategoryData::ID_CANNON || category == PartsCategoryData::ID_ROCKET;
    case AirplaneData::TYPE_BOMBER:
      return category == PartsCategoryData::ID_MISSILE || category == PartsCategoryData::ID_BOMB;
    case AirplaneData::TYPE_MULTIROLE:
    case AirplaneData::TYPE_ELECTRONIC: {
      const auto record = RecordAt(AppData::GetInstance().partsCategoryData_, category);
      // These two types get the bonus for any category flagged as a weapon, where the other types
      // name two categories.
      return record && record->Check(PartsCategoryData::FLAG_ARMS);
    }
    case AirplaneData::TYPE_HELICOPTER:
      return category == PartsCategoryData::ID_GUN || category == PartsCategoryData::ID_ROCKET;
    default:
      return false;
  }
}

int32_t Airplane::GetArmsBonus(const PartsPtr& arms) const {
  // A missing weapon counts as one without the bonus, so arms is known to be set on the next line.
  if (!IsArmsBonus(arms)) return -20;
  return arms->GetCategoryId() == PartsCategoryData::ID_GUN ? 40 : 20;
}

// --- economy and progress -------------------------------------------------

int64_t Airplane::GetBasePrice() const {
  int64_t price = data_ ? data_->price_ : 0;
  switch (quality_) {
    case 1:
      price = price * 150 / 100;
      break;
    case 2:
      price = price * 200 / 100;
      break;
    case 3:
      price = price * 300 / 100;
      break;
    default:
      break;
  }
  // Prices go in steps of 50, rounded down: 1234 at quality 1 is 1851 and becomes 1850.
  return price / 50 * 50;
}

int64_t Airplane::GetPrice() const {
  // The ratio is a percentage. Dividing by 5000 and multiplying by 50 applies it and rounds down
  // to 50 in one go: 1850 at 110 is 203500 / 5000 = 40, so 2000.
  return GetBasePrice() * AppData::GetInstance().GetRevisePriceRatio() / 5000 * 50;
}

int64_t Airplane::GetPurchasePrice() const {
  const int64_t base = GetBasePrice();
  // A fifth of the base price at the current ratio, capped at the base price itself: 1850 at 100
  // gives 370 * 100 / 5000 = 7, so 350.
  return std::min(AppData::GetInstance().GetRevisePurchaseRatio() * (base / 5) / 5000 * 50, base);
}

int64_t Airplane::GetSalvageTimeLimit() const {
  // The milliseconds left since the fall, held at 0 once the time has run out.
  return std::max<int64_t>(fallTime_ + SALVAGE_TIME - AppData::GetTimeMillis(), 0);
}

int64_t Airplane::GetSalvageCost() const {
  const int64_t base = GetBasePrice();
  // A tenth of the base price within the time limit, half of it afterwards, rounded down to 50 and
  // at least 50. A base of 1850 costs 150 in time and 900 later.
  const int64_t cost = GetSalvageTimeLimit() > 0 ? base / 10 : base / 2;
  return std::max<int64_t>(cost / 50 * 50, 50);
}

// Rounds up to whole thousands, so 900 costs 1 medal and 1050 costs 2.
int64_t Airplane::GetSalvageMedal() const { return (GetSalvageCost() + 999) / 1000; }

String Airplane::GetSalvageTimeLimitDate() const {
  const auto e = AppData::GetTimeElements(GetSalvageTimeLimit());
  using orvel::Language;
  // Shows just the largest unit that is not zero, from days down to seconds; when the time is over
  // it shows the seconds.
  if (e[4] != 0) return Language::LT(u"<0>日", e[4]);
  if (e[3] != 0) return Language::LT(u"<0>時", e[3]);
  if (e[2] != 0) return Language::LT(u"<0>分", e[2]);
  return Language::LT(u"<0>秒", e[1]);
}

int32_t Airplane::GetRepairCost() const {
  if (durability_ >= GetDurabilityMax(true)) return 0;
  const int32_t value = data_ ? data_->GetValue() : 0;
  // The cost depends on the model's value and not on the amount of damage: value 1 costs 3 and
  // value 4 costs 12.
  return std::clamp(std::max(value - 1, 0) * 3 + 3, 1, 999);
}

int32_t Airplane::GetNextExp(int32_t level) const {
  // -1 tells GetLevelUpInfo that there is no further level.
  if (level > LEVEL_MAX - 1) return -1;
  const int32_t value = data_ ? data_->GetValue() : 0;
  // The result is a multiple of 5. With an eased value of 100, level 1 needs 100 * 30 / 500 * 5 =
  // 30 and level 2 needs 35.
  return Graph::Easing(100, 500, 9, value - 1, 0) * (level * 5 + 25) / 500 * 5;
}

// Works out a gain without changing the plane, and returns the levels gained and the experience
// left. With needs of 30 and then 35, 70 points from level 1 give 2 levels and leave 5. At the top
// level the remainder is kept.
std::array<int32_t, 2> Airplane::GetLevelUpInfo(int32_t exp) const {
  int32_t level = level_;
  int64_t left = int64_t{exp_} + exp;
  int32_t gained = 0;
  for (;;) {
    const int32_t next = GetNextExp(level);
    if (next == -1 || left < next) break;
    left -= next;
    ++level;
    ++gained;
  }
  return {gained, static_cast<int32_t>(std::clamp<int64_t>(left, INT32_MIN, INT32_MAX))};
}

int32_t Airplane::GetComposeCost(const DataPack* data) const {
  if (!data) return 0;
  int32_t base = 0, value = 0;
  if (data->type_ == DataPack::TYPE_ITEM) {
    const auto item = data->GetItem();
    // The base grows with this plane's level, and a plane as material costs more than an item: at
    // level 2 it is 675 against 350. The material's value then scales it, and the cost is cut to
    // whole hundreds.
    base = level_ * 50 + 250;
    value = item && item->GetData() ? item->GetData()->GetValue(false) : 0;
  } else if (data->type_ == DataPack::TYPE_PLANE) {
    const auto plane = data->GetPlane();
    base = level_ * 75 + 525;
    value = plane && plane->GetData() ? plane->GetData()->GetValue() : 0;
  } else {
    return 0;
  }
  const float ease = Graph::Easing(1.0f, 10.0f, 10.0f, static_cast<float>(value), -40.0f);
  return sys::ToInt(static_cast<double>(ease) * base) / 100 * 100;
}

// --- relations ------------------------------------------------------------

std::shared_ptr<Character> Airplane::GetLastPilot() const {
  const AppData& app = AppData::GetInstance();
  for (size_t i = 0; i < app.sortiePlanes_.size(); ++i) {
    if (app.sortiePlanes_[i].get() != this) continue;
    // sortiePilots_ runs parallel to sortiePlanes_, so the same index gives the pilot of this
    // plane. One who has since left the members does not count.
    const auto& pilot = app.sortiePilots_[i];
    if (!pilot || pilot->state_ != Character::STATE_MEMBER) return nullptr;
    const bool member = std::find(app.members_.begin(), app.members_.end(), pilot) != app.members_.end();
    return member ? pilot : nullptr;
  }
  return nullptr;
}

// --- records --------------------------------------------------------------

void Airplane::writeTail(const orvel::OutputStreamPtr& os, bool upload) const {
  // The caller must have written the number of effects just before. No count is written for the
  // slots: each one writes a flag, so an empty slot keeps its place and the reader needs the same
  // row lengths.
  for (const auto& se : specialEffects_) {
    for (const int32_t v : se) StreamUtil::WriteInt(os, v);
  }
  for (const auto& row : parts_) {
    for (const auto& part : row) {
      StreamUtil::WriteBoolean(os, part != nullptr);
      if (!part) continue;
      if (upload) {
        part->SerializeUpload(os);
      } else {
        part->Serialize(os);
      }
    }
  }
  StreamUtil::WriteInt(os, scorchingModel_);
  // The cast fits because both callers run CheckScorchMarks first.
  StreamUtil::WriteByte(os, static_cast<int8_t>(scorchingList_.size()));
  for (const auto& mark : scorchingList_) {
    StreamUtil::WriteByte(os, static_cast<int8_t>(mark[0]));
    StreamUtil::WriteByte(os, static_cast<int8_t>(mark[1]));
    StreamUtil::WriteShort(os, static_cast<int16_t>(mark[2]));
    StreamUtil::WriteShort(os, static_cast<int16_t>(mark[3]));
  }
}

void Airplane::Serialize(const orvel::OutputStreamPtr& out) const {
  // The record is built whole, its parts' checks included, before its first
  // byte reaches out, so a plane that does not fit its record leaves the
  // stream untouched.
  const auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  CheckScorchMarks(scorchingList_, u"aircraft record");
  // The parking place is the floor's own grid cell.
  const auto cell = parkingCell();
  // 255 stands for a plane that is not parked, so a real column or row may go up to 254 at most.
  if (cell && ((*cell)[0] < 0 || (*cell)[0] >= NOT_PARKED || (*cell)[1] < 0 || (*cell)[1] >= NOT_PARKED)) {
    throw sys::InvalidOperationException(AircraftRecordError(u"parking place beyond one byte, plane", id_));
  }
  StreamUtil::WriteByte(os, static_cast<int8_t>(state_));
  StreamUtil::WriteInt(os, id_);
  StreamUtil::WriteInt(os, modelId_);
  StreamUtil::WriteString(os, name_);
  StreamUtil::WriteInt(os, color_);
  StreamUtil::WriteInt(os, quality_);
  StreamUtil::WriteInt(os, durability_);
  StreamUtil::WriteInt(os, shootDownCount_);
  StreamUtil::WriteInt(os, shootDownDamageCount_);
  StreamUtil::WriteInt(os, durabilityMax_);
  StreamUtil::WriteInt(os, level_);
  StreamUtil::WriteInt(os, exp_);
  // A lost plane stores no sort place, and only a fallen one stores where and when it fell.
  // Deserialize makes the same choices from state_, which is why the state is written first.
  if (state_ != STATE_LOST) {
    StreamUtil::WriteInt(os, sort_);
    if (state_ == STATE_FALL) {
      StreamUtil::WriteInt(os, fallField_);
      StreamUtil::WriteInt(os, fallStage_);
      StreamUtil::WriteLong(os, fallTime_);
    }
  }
  for (const int32_t v : bonusSpeck_) StreamUtil::WriteInt(os, v);
  StreamUtil::WriteByte(os, cell ? static_cast<uint8_t>((*cell)[0]) : NOT_PARKED);
  StreamUtil::WriteByte(os, cell ? static_cast<uint8_t>((*cell)[1]) : NOT_PARKED);
  StreamUtil::WriteInt(os, static_cast<int32_t>(specialEffects_.size()));
  writeTail(os, false);
  out->Write(os->ToByteArray());
}

// Reads straight into this plane, so an exception leaves it partly filled and the caller should
// not go on using it.
void Airplane::Deserialize(const orvel::InputStreamPtr& stream) {
  // One pass over the record's bytes, its fitted parts' records included.
  RecordCursor in(stream);
  AppData& app = AppData::GetInstance();
  const int32_t version = app.GetSaveVersion();
  state_ = in.Byte();
  id_ = in.Int();
  modelId_ = in.Int();
  // The model is needed early: SetColor and GetDurabilityMax below both depend on it.
  data_ = RecordAt(app.airplaneData_, modelId_);
  if (!data_) throw orvel::IllegalFileException(AircraftRecordError(u"no aircraft model", modelId_));
  name_ = in.Text();
  const int32_t color = in.Int();
  // The colour indexes the model's picture table when the hangar draws it.
  if (color < 0 || color >= AirplaneData::COLOR_END) {
    throw orvel::IllegalFileException(AircraftRecordError(u"colour", color));
  }
  SetColor(color);
  quality_ = in.Int();
  durability_ = in.Int();
  shootDownCount_ = in.Int();
  if (version >= VERSION_DURABILITY) {
    shootDownDamageCount_ = in.Int();
    durabilityMax_ = in.Int();
  } else {
    // Older saves hold just the number of shoot-downs, and the maximum follows from it. After 4
    // shoot-downs, a full value of 300 gives 40 percent, 120, or 60 percent, 180, with the flag.
    // Counts beyond a table use its last entry.
    shootDownDamageCount_ = shootDownCount_;
    const int32_t full = GetDurabilityMax(false);
    const auto& save = app.ReadingState().save_;
    const bool up = save && (save->lngs[AppData::SAVEL_FLAG] & AppData::FLAG_DURABILITY_UP) != 0;
    const size_t n = static_cast<size_t>(std::max(shootDownCount_, 0));
    const int32_t percent = up ? SHOOTDOWN_DURABILITY2[std::min(n, SHOOTDOWN_DURABILITY2.size() - 1)]
                               : SHOOTDOWN_DURABILITY[std::min(n, SHOOTDOWN_DURABILITY.size() - 1)];
    durabilityMax_ = std::max(percent * full / 100, SHOOTDOWN_DURABILITY_MIN);
  }
  level_ = in.Int();
  // The level steers the growth in GetSpeckMax and the costs, so a value outside the range is
  // refused here.
  if (level_ < 1 || level_ > LEVEL_MAX) throw orvel::IllegalFileException(AircraftRecordError(u"level", level_));
  exp_ = in.Int();
  if (state_ != STATE_LOST) {
    // Saves before this version have no sort field; reading one would shift all the fields after
    // it.
    if (version >= VERSION_SORT) sort_ = in.Int();
    if (state_ == STATE_FALL) {
      fallField_ = in.Int();
      fallStage_ = in.Int();
      fallTime_ = in.Long();
    }
  }
  for (int32_t& v : bonusSpeck_) {
    v = in.Int();
    if (OutOfRange(v)) throw orvel::IllegalFileException(AircraftRecordError(u"bonus speck out of range:", v));
  }
  // The byte 255 reads as -1 and means not parked; the column alone decides this. Other columns
  // are turned back to unsigned, so a stored 200 that reads as -56 becomes 200 again.
  const auto column = static_cast<int8_t>(in.Byte());
  const auto row = static_cast<uint8_t>(in.UnsignedByte());
  hangar_.reset();
  if (column != -1) {
    auto floor = readingFloorAt(static_cast<uint8_t>(column), row);
    if (!floor) throw orvel::IllegalFileException(AircraftRecordError(u"no hangar floor at row", row));
    hangar_ = std::move(floor);
  }
  const int32_t effects = in.Int();
  // An effect is four ints, so 16 bytes. The check comes before the reserve, so a damaged count
  // cannot ask for a huge amount of memory.
  if (CountTooLarge(in.Remaining(), effects, 16)) {
    throw orvel::IllegalFileException(AircraftRecordError(u"special-effect count", effects));
  }
  specialEffects_.clear();
  // A count the stream's length has bounded is room taken at once.
  if (in.Remaining() >= 0) specialEffects_.reserve(static_cast<size_t>(effects));
  for (int32_t i = 0; i < effects; ++i) {
    SpecialEffect se{};
    in.Ints(se);
    if (OutOfRange(se[SE_VALUE])) {
      throw orvel::IllegalFileException(AircraftRecordError(u"special-effect value out of range:", se[SE_VALUE]));
    }
    specialEffects_.push_back(se);
  }
  // A fresh plane's slots are the constructor's, empty and its own: the
  // record fills them. Slots that hold parts or that another array shares
  // are replaced by new ones.
  if (!slotsEmpty()) newSlots();
  for (auto& slots : parts_) {
    for (auto& slot : slots) {
      if (!in.Boolean()) continue;
      auto part = std::make_shared<Parts>();
      part->Deserialize(in);
      // The part goes straight into its slot and not through Equip, so the stock is left alone.
      slot = std::move(part);
    }
  }
  scorchingModel_ = in.Int();
  // The byte is signed, and a negative count reads no marks.
  const int32_t marks = in.Byte();
  scorchingList_.clear();
  if (marks > 0) scorchingList_.reserve(static_cast<size_t>(marks));
  for (int32_t i = 0; i < marks; ++i) {
    Scorch mark{};
    mark[0] = in.Byte();
    mark[1] = in.Byte();
    mark[2] = in.Short();
    mark[3] = in.Short();
    scorchingList_.push_back(mark);
  }
  // Comes last because the limit depends on the shoot-down count and the stored maximum read
  // above.
  durability_ = std::min(durability_, GetDurabilityMax(true));
}

void Airplane::SerializeUpload(const orvel::OutputStreamPtr& out) const {
  // Built whole before out sees a byte, as the save record is.
  const auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  CheckScorchMarks(scorchingList_, u"plane upload code");
  // The code opens with the save version and the UPLOAD_CODE mark. It carries what describes the
  // plane, but not its id, state, durability, experience or parking place.
  StreamUtil::WriteInt(os, AppData::GetInstance().GetSaveVersion());
  StreamUtil::WriteInt(os, UPLOAD_CODE);
  StreamUtil::WriteInt(os, modelId_);
  StreamUtil::WriteString(os, name_);
  StreamUtil::WriteInt(os, color_);
  StreamUtil::WriteInt(os, quality_);
  StreamUtil::WriteInt(os, level_);
  for (const int32_t v : bonusSpeck_) StreamUtil::WriteInt(os, v);
  StreamUtil::WriteInt(os, static_cast<int32_t>(specialEffects_.size()));
  writeTail(os, true);
  out->Write(os->ToByteArray());
}

void Airplane::DeserializeUpload(const orvel::InputStreamPtr& stream) {
  // The code comes from another player: it is read into a plane of its own
  // and taken only when every field fits the tables and the bytes.
  Airplane plane;
  // The target is assigned after this block, so a refusal at any point leaves it as it was.
  try {
    // The version is read to move past it; its value is not used.
    StreamUtil::ReadInt(stream);
    if (StreamUtil::ReadInt(stream) != UPLOAD_CODE) RefuseUpload();
    AppData& app = AppData::GetInstance();
    const int32_t modelId = StreamUtil::ReadInt(stream);
    const auto model = RecordAt(app.airplaneData_, modelId);
    const String name = StreamUtil::ReadString(stream);
    const int32_t color = StreamUtil::ReadInt(stream);
    const int32_t quality = StreamUtil::ReadInt(stream);
    const int32_t level = StreamUtil::ReadInt(stream);
    const bool nameFits = name.IsNull() || name.Length() <= WIRE_NAME_MAX;
    if (!model || !nameFits || color < -1 || color >= AirplaneData::COLOR_END || quality < 0 ||
        quality > QUALITY_MAX || level < 1 || level > LEVEL_MAX) {
      RefuseUpload();
    }
    // -1 asks for the model's own colour, which the table gives.
    plane.Init(model, color == -1 ? model->color_ : color);
    // Set directly and after Init, which resets these fields. SetQuality would work out the
    // bonuses again, whereas here they follow in the stream.
    plane.quality_ = quality;
    plane.name_ = name;
    plane.level_ = level;
    for (int32_t& v : plane.bonusSpeck_) {
      v = StreamUtil::ReadInt(stream);
      if (OutOfRange(v)) RefuseUpload();
    }
    const int32_t effects = StreamUtil::ReadInt(stream);
    if (CountTooLarge(stream->Remaining(), effects, 16)) RefuseUpload();
    // Init has filled in the model's own effects; without this the ones read would be added to
    // them.
    plane.specialEffects_.clear();
    for (int32_t i = 0; i < effects; ++i) {
      SpecialEffect se{};
      for (int32_t& v : se) v = StreamUtil::ReadInt(stream);
      const bool flags = (se[SE_ISMUL] == 0 || se[SE_ISMUL] == 1) && (se[SE_FIX] == 0 || se[SE_FIX] == 1);
      // The id must name a known effect and the two flags must be 0 or 1, a stricter test than the
      // save record gets.
      if (!RecordAt(app.specialEffectData_, se[SE_ID]) || !flags || OutOfRange(se[SE_VALUE])) RefuseUpload();
      plane.specialEffects_.push_back(se);
    }
    // Drops the parts that Init fitted, so a slot the code marks as empty really is empty.
    plane.newSlots();
    for (auto& slots : plane.parts_) {
      for (auto& slot : slots) {
        const int8_t fitted = StreamUtil::ReadByte(stream);
        if (fitted != 0 && fitted != 1) RefuseUpload();
        if (fitted == 0) continue;
        auto part = std::make_shared<Parts>();
        part->DeserializeUpload(stream);
        // A part without a known model is refused here, before it can reach a slot.
        if (!part->GetData()) RefuseUpload();
        slot = std::move(part);
      }
    }
    plane.scorchingModel_ = StreamUtil::ReadInt(stream);
    if (plane.scorchingModel_ != -1 && !RecordAt(app.airplaneData_, plane.scorchingModel_)) RefuseUpload();
    const int32_t marks = StreamUtil::ReadByte(stream);
    // A mark takes two bytes and two shorts, so 6 bytes. Here a negative count is refused, not
    // read as none.
    if (CountTooLarge(stream->Remaining(), marks, 6)) RefuseUpload();
    plane.scorchingList_.clear();
    for (int32_t i = 0; i < marks; ++i) {
      Scorch mark{};
      mark[0] = StreamUtil::ReadByte(stream);
      mark[1] = StreamUtil::ReadByte(stream);
      mark[2] = StreamUtil::ReadShort(stream);
      mark[3] = StreamUtil::ReadShort(stream);
      plane.scorchingList_.push_back(mark);
    }
  } catch (const std::exception&) {
    // Read errors and the refusals thrown above end in the same message.
    RefuseUpload();
  }
  *this = std::move(plane);
}

}  // namespace game
