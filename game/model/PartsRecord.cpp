// The save record and the upload record of a part, and the record of its
// reinforcement slots (big-endian through StreamUtil).

#include <algorithm>
#include <vector>

#include "engine/sys/Exception.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/core/AppData.h"
#include "game/data/AttributeData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/SpecialEffectData.h"
#include "game/model/Parts.h"
#include "game/model/RecordCursor.h"

namespace game {

using orvel::JInteger;
using orvel::StreamUtil;

namespace {

constexpr int32_t SLOT_ROW_BYTES = 1 + 4;
constexpr int32_t EFFECT_BYTES = Parts::SE_END * 4;

// A value for a field of `bytes` bytes; anything else stops the writer
// before it writes.
void CheckField(int64_t value, int32_t bytes, const char16_t* record, const char16_t* field) {
  const int64_t high = bytes == 1 ? 127 : 32767;
  if (value < -high - 1 || value > high) {
    throw sys::InvalidOperationException(String(record) + u": " + field + u" " + JInteger::ToString(value) +
                                         u" does not fit its field");
  }
}

void CheckSlot(const Parts::ReinforceSlot& slot, const char16_t* record) {
  CheckField(slot.type_, 1, record, u"slot type");
  CheckField(slot.itemId_, 2, record, u"slot item");
  CheckField(slot.quality_, 1, record, u"slot quality");
  CheckField(slot.bonus_, 2, record, u"slot bonus");
  const int32_t n = slot.specks_.IsNull() ? 0 : slot.specks_.Length();
  CheckField(n, 1, record, u"slot speck rows");
  for (int32_t i = 0; i < n; ++i) CheckField(slot.specks_[i][0], 1, record, u"slot speck id");
}

// The count of n records of `size` bytes each, refused when it is negative
// or more than the stream has left.
int32_t CheckCount(RecordCursor& in, int32_t n, int32_t size, const char16_t* what) {
  const int64_t left = in.Remaining();
  if (n < 0 || (left >= 0 && int64_t{n} * size > left)) {
    throw orvel::IllegalFileException(String(what) + u": count " + JInteger::ToString(n) + u" for " +
                                      JInteger::ToString(left) + u" bytes left");
  }
  return n;
}

[[noreturn]] void Refuse(const String& what, int64_t value) {
  throw orvel::IllegalFileException(u"part upload record: " + what + u" " + JInteger::ToString(value));
}

// A value read into a speck sum, refused beyond what the game can produce.
void CheckValue(int64_t value, const char16_t* record, const char16_t* what) {
  if (value < -Parts::RECORD_VALUE_MAX || value > Parts::RECORD_VALUE_MAX) {
    throw orvel::IllegalFileException(String(record) + u": " + what + u" " + JInteger::ToString(value) +
                                      u" out of range");
  }
}

template <class T>
bool Names(const sys::Array<std::shared_ptr<T>>& table, int32_t id) {
  return !table.IsNull() && id >= 0 && id < table.Length() && table[id] != nullptr;
}

bool IsAttackAttribute(int32_t id) {
  const auto& attributes = AppData::GetInstance().attributeData_;
  return Names(attributes, id) && attributes[id]->Check(AttributeData::FLAG_ATTACK);
}

}  // namespace

void Parts::ReinforceSlot::Serialize(const orvel::OutputStreamPtr& os) const {
  CheckSlot(*this, u"reinforcement slot");
  StreamUtil::WriteByte(os, static_cast<int8_t>(type_));
  StreamUtil::WriteShort(os, static_cast<int16_t>(itemId_));
  StreamUtil::WriteByte(os, static_cast<int8_t>(quality_));
  StreamUtil::WriteShort(os, static_cast<int16_t>(bonus_));
  const int32_t n = specks_.IsNull() ? 0 : specks_.Length();
  StreamUtil::WriteByte(os, static_cast<int8_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    StreamUtil::WriteByte(os, static_cast<int8_t>(specks_[i][0]));
    StreamUtil::WriteInt(os, specks_[i][1]);
  }
}

void Parts::ReinforceSlot::Deserialize(const orvel::InputStreamPtr& stream) {
  RecordCursor in(stream);
  Deserialize(in);
}

void Parts::ReinforceSlot::Deserialize(RecordCursor& in) {
  type_ = in.Byte();
  itemId_ = in.Short();
  quality_ = in.Byte();
  bonus_ = in.Short();
  const int32_t n = CheckCount(in, in.Byte(), SLOT_ROW_BYTES, u"reinforcement slot");
  // An empty slot keeps the empty rows it has: an empty array cannot
  // change, so a fresh one would differ in nothing.
  if (n == 0 && !specks_.IsNull() && specks_.Length() == 0) return;
  IntTable rows(n);
  for (int32_t i = 0; i < n; ++i) {
    const int32_t id = in.Byte();
    rows[i] = IntArray{id, in.Int()};
  }
  specks_ = rows;
}

void Parts::Serialize(const orvel::OutputStreamPtr& os) const {
  constexpr const char16_t* record = u"part save record";
  CheckField(useNum_, 1, record, u"pieces left");
  CheckField(useMax_, 1, record, u"magazine");
  CheckField(quality_, 1, record, u"quality");
  CheckField(attribute_, 1, record, u"attribute");
  CheckField(defaultAttribute_, 1, record, u"default attribute");
  for (const auto& slot : reinforceSlot_) CheckSlot(slot, record);
  StreamUtil::WriteInt(os, modelId_);
  StreamUtil::WriteByte(os, static_cast<int8_t>(useNum_));
  StreamUtil::WriteByte(os, static_cast<int8_t>(useMax_));
  StreamUtil::WriteByte(os, static_cast<int8_t>(quality_));
  StreamUtil::WriteByte(os, static_cast<int8_t>(attribute_));
  StreamUtil::WriteByte(os, static_cast<int8_t>(defaultAttribute_));
  StreamUtil::WriteInt(os, level_);
  StreamUtil::WriteInt(os, exp_);
  for (int32_t i = 0; i < PartsData::SPECK_END; ++i) StreamUtil::WriteInt(os, bonusSpeck_[i]);
  for (const auto& slot : reinforceSlot_) slot.Serialize(os);
  const int32_t n = specialEffects_.IsNull() ? 0 : specialEffects_.Length();
  StreamUtil::WriteInt(os, n);
  for (int32_t i = 0; i < n; ++i) {
    for (int32_t k = 0; k < SE_END; ++k) StreamUtil::WriteInt(os, specialEffects_[i][k]);
  }
}

void Parts::readBody(RecordCursor& in, bool upload) {
  // A fresh part's bonus array is its own, of the full length: the record
  // fills it in place. One that another array shares is left to its holder.
  if (!bonusSpeck_.Unshared() || bonusSpeck_.Length() != PartsData::SPECK_END) {
    bonusSpeck_ = IntArray(PartsData::SPECK_END);
  }
  in.Ints(bonusSpeck_.Span());
  for (auto& slot : reinforceSlot_) slot.Deserialize(in);
  const int32_t n = CheckCount(in, in.Int(), EFFECT_BYTES,
                               upload ? u"part upload record: special effects" : u"part save record: special effects");
  const auto readEffect = [&in] {
    IntArray effect(SE_END);
    in.Ints(effect.Span());
    return effect;
  };
  // A part without effects keeps the empty list it has: an empty array
  // cannot change, so a fresh one would differ in nothing.
  if (n == 0 && !specialEffects_.IsNull() && specialEffects_.Length() == 0) return;
  // A stream that knows its length has bounded the count by its bytes;
  // one of unknown length grows the list as the effects arrive, so a count
  // cannot allocate more than it holds.
  if (in.Remaining() >= 0) {
    sys::Array<IntArray> effects(n);
    for (int32_t i = 0; i < n; ++i) effects[i] = readEffect();
    specialEffects_ = effects;
    return;
  }
  std::vector<IntArray> effects;
  for (int32_t i = 0; i < n; ++i) effects.push_back(readEffect());
  specialEffects_ = sys::Array<IntArray>::From(effects);
}

void Parts::checkValues(const char16_t* record) const {
  for (int32_t i = 0; i < PartsData::SPECK_END; ++i) CheckValue(bonusSpeck_[i], record, u"bonus speck");
  for (const auto& slot : reinforceSlot_) {
    for (int32_t i = 0; i < slot.specks_.Length(); ++i) CheckValue(slot.specks_[i][1], record, u"slot speck value");
  }
  for (int32_t i = 0; i < specialEffects_.Length(); ++i) {
    CheckValue(specialEffects_[i][SE_VALUE], record, u"special-effect value");
  }
}

void Parts::Deserialize(const orvel::InputStreamPtr& stream) {
  RecordCursor in(stream);
  Deserialize(in);
}

void Parts::Deserialize(RecordCursor& in) {
  modelId_ = in.Int();
  useNum_ = in.Byte();
  const int32_t useMax = in.Byte();
  quality_ = in.Byte();
  attribute_ = in.Byte();
  defaultAttribute_ = in.Byte();
  level_ = in.Int();
  // The level enters the speck sums read just below.
  if (level_ < 1 || level_ > LEVEL_MAX) {
    throw orvel::IllegalFileException(u"part save record: level " + JInteger::ToString(level_));
  }
  exp_ = in.Int();
  readBody(in, false);
  checkValues(u"part save record");
  const auto data = GetData();
  if (!data) throw orvel::IllegalFileException(u"part save record: no part model " + JInteger::ToString(modelId_));
  // Damaged bonuses can give a count speck its byte cannot hold; the
  // magazine stays within the field so the part can be saved again.
  // A stored magazine of none stays empty whatever the count speck gives.
  const int32_t count = useMax > 0 ? GetSpeck(PartsData::SPECK_COUNT) : 0;
  useNum_ = useMax_ = std::clamp(std::min(useMax, count), 0, 127);
  const int32_t fallback = data->attribute_ == -1 ? 0 : data->attribute_;
  if (!IsAttackAttribute(attribute_)) attribute_ = fallback;
  if (!IsAttackAttribute(defaultAttribute_)) defaultAttribute_ = fallback;
}

void Parts::SerializeUpload(const orvel::OutputStreamPtr& os) const {
  constexpr const char16_t* record = u"part upload record";
  CheckField(useMax_, 1, record, u"magazine");
  CheckField(quality_, 1, record, u"quality");
  CheckField(attribute_, 1, record, u"attribute");
  CheckField(level_, 1, record, u"level");
  for (const auto& slot : reinforceSlot_) CheckSlot(slot, record);
  StreamUtil::WriteInt(os, modelId_);
  StreamUtil::WriteByte(os, static_cast<int8_t>(useMax_));
  StreamUtil::WriteByte(os, static_cast<int8_t>(quality_));
  StreamUtil::WriteByte(os, static_cast<int8_t>(attribute_));
  StreamUtil::WriteByte(os, static_cast<int8_t>(level_));
  for (int32_t i = 0; i < PartsData::SPECK_END; ++i) StreamUtil::WriteInt(os, bonusSpeck_[i]);
  for (const auto& slot : reinforceSlot_) slot.Serialize(os);
  const int32_t n = specialEffects_.IsNull() ? 0 : specialEffects_.Length();
  StreamUtil::WriteInt(os, n);
  for (int32_t i = 0; i < n; ++i) {
    for (int32_t k = 0; k < SE_END; ++k) StreamUtil::WriteInt(os, specialEffects_[i][k]);
  }
}

void Parts::DeserializeUpload(const orvel::InputStreamPtr& stream) {
  AppData& app = AppData::GetInstance();
  RecordCursor in(stream);
  const int32_t model = in.Int();
  const int32_t useMax = in.Byte();
  const int32_t quality = in.Byte();
  const int32_t attribute = in.Byte();
  const int32_t level = in.Byte();
  if (!Names(app.partsData_, model)) Refuse(u"part model", model);
  if (attribute != -1 && !Names(app.attributeData_, attribute)) Refuse(u"attribute", attribute);
  if (level < 1 || level > LEVEL_MAX) Refuse(u"level", level);
  Init(app.partsData_[model]);
  SetQuality(quality);
  level_ = level;
  attribute_ = attribute;
  readBody(in, true);
  for (const auto& slot : reinforceSlot_) {
    if (slot.type_ != ReinforceSlot::TYPE_MAIN && slot.type_ != ReinforceSlot::TYPE_SUB) Refuse(u"slot type", slot.type_);
    if (slot.itemId_ != -1 && !Names(app.itemData_, slot.itemId_)) Refuse(u"slot item", slot.itemId_);
    if (slot.quality_ < 0 || slot.quality_ > ItemData::QUALITY_MAX) Refuse(u"slot quality", slot.quality_);
    // Three neighbours make at most three pairs, good or bad.
    const int32_t bonusMax = 3 * ReinforceSlot::COMBINATION_BONUS;
    if (slot.bonus_ < -bonusMax || slot.bonus_ > bonusMax) Refuse(u"slot bonus", slot.bonus_);
    if (slot.specks_.Length() > REINFORCE_ROWS_MAX) Refuse(u"slot speck rows", slot.specks_.Length());
    for (int32_t i = 0; i < slot.specks_.Length(); ++i) {
      const int32_t id = slot.specks_[i][0];
      if (id < 0 || id >= PartsData::SPECK_END) Refuse(u"slot speck", id);
    }
  }
  for (int32_t i = 0; i < specialEffects_.Length(); ++i) {
    const auto& se = specialEffects_[i];
    if (!Names(app.specialEffectData_, se[SE_ID])) Refuse(u"special effect", se[SE_ID]);
    // Both flags are booleans; any other value would scale or fix an effect
    // in a way no table row allows.
    if (se[SE_ISMUL] != 0 && se[SE_ISMUL] != 1) Refuse(u"special-effect multiplier flag", se[SE_ISMUL]);
    if (se[SE_FIX] != 0 && se[SE_FIX] != 1) Refuse(u"special-effect fixed flag", se[SE_FIX]);
  }
  checkValues(u"part upload record");
  // Each value may be in range while many of them sum beyond it.
  for (int32_t s = 0; s < PartsData::SPECK_END; ++s) CheckValue(GetSpeck(s), u"part upload record", u"speck");
  const int32_t capacity = std::max(GetSpeck(PartsData::SPECK_COUNT), 0);
  if (useMax < 0 || useMax > capacity) Refuse(u"magazine", useMax);
  useNum_ = useMax_ = useMax;
}

}  // namespace game
