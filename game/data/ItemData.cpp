/*
 * Turns one row of the item table into a record, keeps the item's run-time state, and packs its
 * combination marks into bits. Load fills the fixed fields first and then derives others from
 * them, so the platform test, the value and the main status rely on a loaded row. NewGame resets
 * the state, Serialize writes it, and Deserialize reads it back in the same order and rebuilds the
 * price from the purchase count through RaisePrice. Known combinations take two bits per item id,
 * found ones a single bit, and each has its own range of ids.
 */
#include "game/data/ItemData.h"

#include <algorithm>
#include <limits>

#include "framework/io/serial/Property.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"

namespace game {

using orvel::JInteger;
using orvel::StreamUtil;

// Indexed by the CATEGORY_ constants, as is the icon table below, so a new category needs an entry
// at the same position in both. Categories 0 and 1 have an empty text.
const std::array<const char16_t*, 20> ItemData::CATEGORYNAMES = {
    u"",     u"",       u"ｱｲﾃﾑ",      u"ﾏｲﾙﾎﾟｲﾝﾄ",  u"ﾒﾀﾞﾙ", u"お金", u"ﾃｸﾉﾛｼﾞｰ", u"貴重品", u"お弁当", u"交換ｱｲﾃﾑ",
    u"その他", u"レシピ", u"建築", u"機体設計図", u"ﾊﾟｰﾂ設計図", u"地図", u"武器",     u"頭部",   u"胴",     u"ｱｸｾｻﾘ"};
const std::array<int32_t, 20> ItemData::CATEGORYICONS = {111, 111, 111, 11,  12,  10,  111, 111, 114, 111,
                                                         111, 114, 121, 112, 112, 113, 111, 111, 111, 111};

namespace {

// Only the number 1 counts as true; 0, 2 and -1 are all false.
bool Bool(const String& cell) { return JInteger::ParseInt(cell) == 1; }
int32_t Int(const String& cell) { return JInteger::ParseInt(cell); }

// An empty list as null, as the record's readers expect.
template <class T>
T NullIfEmpty(const T& list) {
  return list.IsNull() || list.Length() == 0 ? T() : list;
}

// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// replaced again. The pattern must not be empty: an empty one matches everywhere and the loop
// would not end.
String ReplaceAll(const String& text, const String& from, const String& to) {
  std::u16string out(text.View());
  const std::u16string f(from.View()), t(to.View());
  for (size_t at = out.find(f); at != std::u16string::npos; at = out.find(f, at + t.size())) out.replace(at, f.size(), t);
  return String(out);
}

// The limit itself is excluded: with limit 32 the ids 0 to 31 pass, and the message names 31 as
// the highest.
void CheckId(int32_t id, int32_t limit, const char16_t* what) {
  if (id < 0 || id >= limit) {
    throw sys::ArgumentOutOfRangeException(String(what) + u" " + JInteger::ToString(id) + u" is outside 0 to " +
                                           JInteger::ToString(limit - 1));
  }
}

// One 32-bit word holds 16 ids at two bits each, so 13 words cover 208 ids. Null bits cover none,
// which makes every id out of range.
int32_t CombinationIds(const IntArray& bits) { return bits.IsNull() ? 0 : bits.Length() * 16; }

}  // namespace

ItemData::ItemData(const String& src) { Load(src); }

// The cells are read before anything is derived, because the steps at the end depend on the
// category, the tool value and the parsed lists. Run-time state is left to NewGame and
// Deserialize.
void ItemData::Load(const String& src) {
  const StringArray c = BaseData::SplitRow(src, COLUMNS, u"item");
  id_ = Int(c[4]);
  name_ = c[5];
  omit_ = c[6];
  category_ = Int(c[7]);
  attribute_ = Int(c[8]);
  icon_ = Int(c[9]);
  value_ = Int(c[10]);
  // -1 means no value and must survive the clamp; any other number is forced into 0 to 10, so 14
  // becomes 10 and -3 becomes 0.
  if (value_ != -1) value_ = std::clamp(value_, 0, VALUE_MAX);
  lotValue_ = Int(c[11]);
  rare_ = Int(c[12]);
  appearGuildRank_ = Int(c[13]);
  appearTechnology_ = Util::GetSByteArray(c[14]);
  isSaleNormal_ = Bool(c[15]);
  isSaleTansel_ = Bool(c[16]);
  isLottery_ = Bool(c[17]);
  priority_ = Int(c[18]);
  firstStock_ = Int(c[19]);
  unit_ = c[20];
  priceBase_ = Int(c[21]);
  raise_ = Int(c[22]);
  composeExp_ = Int(c[23]);
  composeDurability_ = Int(c[24]);
  medalshopGroup_ = Int(c[25]);
  medalshopBaseCost_ = Int(c[26]);
  medalshopMax_ = Int(c[27]);
  medalshopRaiseBuyNum_ = Int(c[28]);
  medalshopRaiseRevise_ = Int(c[29]);
  medalshopRaisePermanence_ = Bool(c[30]);
  toolSkilId_ = Int(c[31]);
  toolValue_ = Int(c[32]);
  toolUseTime_ = Int(c[33]);
  toolUseEffect_ = Util::GetIntArray(c[34]);
  equipStatus_ = Util::GetInt2Array(c[35]);
  equipPotentText_ = c[36];
  equipPotence_ = Util::GetInt4Array(c[37]);
  equipHead_ = Int(c[38]);
  equipBody_ = Int(c[39]);
  analyzeItem_ = Int(c[40]);
  analyzeItemNum_ = Int(c[41]);
  analyzeRatio_ = Int(c[42]);
  analyzeCost_ = Int(c[43]);
  analyzePotentType_ = Int(c[44]);
  analyzePotentValue_ = Int(c[45]);
  reinforceTable_ = Util::GetInt3Array(c[46]);
  lunchReadyHour_ = Int(c[47]);
  lunchPotentTiming_ = Int(c[48]);
  lunchTargetRange_ = Int(c[49]);
  lunchPotentTerms_ = Util::GetInt4Array(c[50]);
  lunchPotentValue_ = Int(c[51]);
  lunchPotence_ = Util::GetInt4Array(c[52]);
  lunchPotentTurn_ = Int(c[53]);
  relationalLand_ = Util::GetIntArray(c[54]);
  combination_ = Util::GetInt2Array(c[55]);
  data_ = Util::GetInt2Array(c[56]);
  timing_ = Int(c[57]);
  termsScript_ = Util::GetInt2Array(c[58]);
  findsScript_ = Util::GetInt2Array(c[59]);
  getScript_ = Util::GetInt2Array(c[60]);
  execsScript_ = Util::GetInt2Array(c[61]);
  explain_ = c[62];
  enchantExplain_ = c[63];
  platforms_ = Util::GetIntArray(c[64]);
  // CheckPlatform reads entry 0 without a test of its own, so a short or null list has to stop the
  // load here.
  if (platforms_.IsNull() || platforms_.Length() < 3) throw orvel::IllegalFileException(u"item platforms: " + c[64]);
  flag_ = Int(c[65]);

  if (category_ == CATEGORY_ITEM) explain_ = ReplaceAll(explain_, u"<0>", JInteger::ToString(toolValue_));
  // A lunch without an enchant text takes the part of its explanation after the first <br>; the 4
  // skips the tag itself. Without a tag the whole explanation is used.
  if (category_ == CATEGORY_LUNCH && enchantExplain_.Length() == 0) {
    const int32_t br = explain_.IndexOf(String(u"<br>"));
    enchantExplain_ = br < 0 ? explain_ : explain_.Substring(br + 4);
  }
  if (omit_.Length() == 0) omit_ = name_;
  // Entries below 0 ask for no technology. A list such as {-1, -1} therefore becomes null, and
  // with guild rank -1 the item has no appearance terms at all.
  bool anyTechnology = false;
  for (int32_t i = 0; !appearTechnology_.IsNull() && i < appearTechnology_.Length(); ++i) {
    anyTechnology = anyTechnology || appearTechnology_[i] >= 0;
  }
  isAppearTerm_ = appearGuildRank_ >= 0 || anyTechnology;
  if (!anyTechnology) appearTechnology_ = sys::Array<int8_t>();
  data_ = NullIfEmpty(data_);
  if (category_ != CATEGORY_LUNCH) {
    lunchPotentTerms_ = {};
    lunchPotence_ = {};
  }
  termsScript_ = NullIfEmpty(termsScript_);
  findsScript_ = NullIfEmpty(findsScript_);
  getScript_ = NullIfEmpty(getScript_);
  execsScript_ = NullIfEmpty(execsScript_);
  // Rows are [status, percent flag, value], and the first flat row of the main status wins. For a
  // weapon, whose main status is 6, [6, 1, 30] is passed over and [6, 0, 25] gives 25.
  const int32_t mainStatus = GetEquipMainStatus();
  for (int32_t i = 0; mainStatus != -1 && !equipStatus_.IsNull() && i < equipStatus_.Length(); ++i) {
    const IntArray& row = equipStatus_[i];
    if (!row.IsNull() && row.Length() >= 3 && row[0] == mainStatus && row[1] == 0) {
      equipMainValue_ = row[2];
      break;
    }
  }
}

bool ItemData::CheckPlatform() const { return platforms_[0] == 1; }

bool ItemData::IsAbolition() const { return name_ == String(u"-") || !CheckPlatform(); }

void ItemData::NewGame() {
  state_ = STATE_UNFINDED;
  new_ = false;
  newProducts_ = true;
  notice_ = analyzed_ = isCollectRandomQuest_ = shopSale_ = hiddenNew_ = false;
  buyNum_ = buyContinues_ = 0;
  lastBuyTime_ = -1;
  lunchReadyBegin_ = 0;
  medalCost_ = medalshopBaseCost_;
  price_ = priceBase_;
  if (category_ == CATEGORY_MATERIAL) {
    // A new array rather than a cleared one; its words start at 0, so no combination is marked
    // found.
    findCombinationBits_ = IntArray(FIND_COMBINATION_WORDS);
    findReinforceBits_ = 0;
  }
  if (firstStock_ > 0) {
    AddStock(firstStock_);
    isCollectRandomQuest_ = true;
  }
  // Setting every bit makes IsFindReinforce true for all 32 groups. Items of value 2 or less get
  // this, including those with no value (-1). It must follow the reset to 0 above, which would
  // otherwise wipe it for materials.
  if (GetValue(false) <= 2) findReinforceBits_ = -1;
  ChangeState(STATE_UNFINDED);
}

// The order and width of these writes are the save format, so a change here needs the same change
// in Deserialize. The tail depends on the category, which comes from the item table and not from
// the save. price_ is not written, since it follows from buyNum_.
void ItemData::Serialize(const orvel::OutputStreamPtr& os) {
  StreamUtil::WriteByte(os, static_cast<int8_t>(state_));
  StreamUtil::WriteBoolean(os, new_);
  StreamUtil::WriteBoolean(os, newProducts_);
  StreamUtil::WriteBoolean(os, notice_);
  StreamUtil::WriteInt(os, buyNum_);
  StreamUtil::WriteInt(os, buyContinues_);
  StreamUtil::WriteInt(os, medalCost_);
  StreamUtil::WriteLong(os, lastBuyTime_);
  StreamUtil::WriteBoolean(os, analyzed_);
  StreamUtil::WriteBoolean(os, isCollectRandomQuest_);
  StreamUtil::WriteBoolean(os, shopSale_);
  StreamUtil::WriteBoolean(os, hiddenNew_);
  if (category_ == CATEGORY_MATERIAL) {
    // A material without an array is written as 7 zero words, so the reader meets the same layout
    // either way.
    const IntArray bits = findCombinationBits_.IsNull() ? IntArray(FIND_COMBINATION_WORDS) : findCombinationBits_;
    StreamUtil::WriteByte(os, static_cast<int8_t>(bits.Length()));
    for (int32_t i = 0; i < bits.Length(); ++i) StreamUtil::WriteInt(os, bits[i]);
    StreamUtil::WriteInt(os, findReinforceBits_);
  }
  if (category_ == CATEGORY_LUNCH) StreamUtil::WriteLong(os, lunchReadyBegin_);
}

void ItemData::Deserialize(const orvel::InputStreamPtr& stream) {
  const auto& save = AppData::GetInstance().ReadingState().save_;
  // Without a save at hand the stream is read as version 12, the layout that includes the
  // hidden-new mark.
  Deserialize(stream, save ? save->ints[AppData::SAVEI_SAVEDATA_VERSION] : VERSION_HIDDEN_NEW);
}

void ItemData::Deserialize(const orvel::InputStreamPtr& stream, int32_t saveVersion) {
  state_ = StreamUtil::ReadByte(stream);
  new_ = StreamUtil::ReadBoolean(stream);
  newProducts_ = StreamUtil::ReadBoolean(stream);
  notice_ = StreamUtil::ReadBoolean(stream);
  // Held in a local because the replay below uses buyNum_ as its running count, which RaisePrice
  // reads.
  const int32_t bought = StreamUtil::ReadInt(stream);
  buyContinues_ = StreamUtil::ReadInt(stream);
  medalCost_ = StreamUtil::ReadInt(stream);
  lastBuyTime_ = StreamUtil::ReadLong(stream);
  analyzed_ = StreamUtil::ReadBoolean(stream);
  isCollectRandomQuest_ = StreamUtil::ReadBoolean(stream);
  shopSale_ = StreamUtil::ReadBoolean(stream);
  // Saves below version 12 hold no byte for this mark; reading one would shift every field after
  // it.
  hiddenNew_ = saveVersion >= VERSION_HIDDEN_NEW ? StreamUtil::ReadBoolean(stream) : false;
  if (category_ == CATEGORY_MATERIAL) {
    const int32_t n = std::max<int32_t>(0, StreamUtil::ReadByte(stream));
    findCombinationBits_ = IntArray(FIND_COMBINATION_WORDS);
    // Words beyond the seventh are still read, to keep the stream in step, and then dropped. With
    // fewer than seven, the rest stay 0.
    for (int32_t i = 0; i < n; ++i) {
      const int32_t word = StreamUtil::ReadInt(stream);
      if (i < FIND_COMBINATION_WORDS) findCombinationBits_[i] = word;
    }
    findReinforceBits_ = StreamUtil::ReadInt(stream);
  }
  if (category_ == CATEGORY_LUNCH) lunchReadyBegin_ = StreamUtil::ReadLong(stream);
  price_ = priceBase_;
  if (raise_ > 0) {
    // From the 36th purchase on every raise adds the same step, so the rest
    // of a count is priced at once: a damaged count cannot hold the load in
    // a loop of two thousand million raises.
    constexpr int32_t STEADY_FROM = 36;
    // Example without the seed flag, raise_ 100 and 40 purchases: the loop runs for counts 0 to 35
    // and adds 2190, then the remaining 4 add 20 each. The step below must match the 20 percent
    // RaisePrice uses past its table.
    for (buyNum_ = 0; buyNum_ < bought && buyNum_ < STEADY_FROM; ++buyNum_) RaisePrice();
    if (bought > buyNum_) {
      const int64_t step = Check(FLAG_SEED) ? int64_t{raise_} : int64_t{raise_} * 20 / 100;
      price_ = std::min<int64_t>(price_ + (int64_t{bought} - buyNum_) * step, PRICE_MAX);
    }
  }
  buyNum_ = bought;
  // Tested after all reads, so the stream position is right even for an item that is withdrawn; a
  // found state in the save is then discarded.
  if (IsAbolition()) {
    state_ = STATE_UNFINDED;
    new_ = false;
  }
}

// A value_ of -1 wins even when a lot value is set. A lotValue_ of -1 means the ordinary value
// also serves for the lot.
int32_t ItemData::GetValue(bool lot) const {
  if (value_ == -1) return -1;
  if (lot && lotValue_ != -1) return std::clamp(lotValue_, 0, VALUE_MAX);
  return std::clamp(value_, 0, VALUE_MAX);
}

void ItemData::RaisePrice() {
  if (raise_ < 1) return;
  int64_t r = raise_;
  if (!Check(FLAG_SEED)) {
    static constexpr std::array<int32_t, 7> RATIOS = {90, 80, 70, 60, 50, 40, 30};
    // Counts 0 to 5 take 90 percent, 6 to 10 take 80, and so on down to 30 for 31 to 35; from 36
    // it is 20. At count 7, (7 - 1) / 5 is band 1, so a raise_ of 100 adds 80. The division cuts
    // down, so a raise_ of 1 adds nothing. Items with the seed flag add the full raise.
    const int32_t band = buyNum_ < 6 ? 0 : (buyNum_ - 1) / 5;
    r = r * (band < static_cast<int32_t>(RATIOS.size()) ? RATIOS[band] : 20) / 100;
  }
  price_ = std::min<int64_t>(price_ + r, PRICE_MAX);
}

// buyContinues_ is only read, so every call at or above the threshold raises the cost again.
void ItemData::RaiseMedalCost() {
  if (category_ != CATEGORY_MEDALSHOP || medalshopRaiseBuyNum_ == -1 || buyContinues_ < medalshopRaiseBuyNum_) return;
  // x * 50 / 10000 is x / 200 and x * 200 / 10000 is x / 50, both cut down
  // alike.
  const int64_t revise = medalshopRaiseRevise_;
  // The permanent form grows by a fixed step: base 10 and revise 40 add 2 each time. The other
  // form multiplies the current cost and so compounds: cost 10 and revise 75 give 15, while revise
  // 50 leaves it unchanged.
  const int64_t cost = medalshopRaisePermanence_
                           ? int64_t{medalCost_} + std::max<int64_t>(int64_t{medalshopBaseCost_} * revise / 200, 1)
                           : std::max<int64_t>(int64_t{medalCost_} * revise / 50, 1);
  medalCost_ = static_cast<int32_t>(std::min<int64_t>(cost, std::numeric_limits<int32_t>::max()));
}

// The store flag decides before the category, so even a lunch or a piece of equipment with it
// counts as unique.
bool ItemData::IsUnique() const {
  if (Check(FLAG_STORE)) return true;
  switch (category_) {
    case CATEGORY_ITEM:
    case CATEGORY_MATERIAL:
    case CATEGORY_DATA:
    case CATEGORY_MEDAL:
    case CATEGORY_GOLD:
    case CATEGORY_TECHNOLOGY:
    case CATEGORY_BUILD: return true;
    default: return false;
  }
}

// Maps categories 16 to 19 to 0 to 3, which relies on the four equipment categories staying
// consecutive.
int32_t ItemData::GetEquipId(int32_t categoryId) {
  return categoryId >= CATEGORY_ARMS && categoryId <= CATEGORY_ACS ? categoryId - CATEGORY_ARMS : -1;
}

// Accessories and everything that is not equipment get -1, and Load then skips its search for a
// main value.
int32_t ItemData::GetEquipMainStatus(int32_t categoryId) {
  if (categoryId == CATEGORY_ARMS) return 6;
  if (categoryId == CATEGORY_HEAD || categoryId == CATEGORY_BODY) return 7;
  return -1;
}

String ItemData::GetName(int32_t quality) const {
  return quality >= 1 ? name_ + u"+" + JInteger::ToString(quality) : name_;
}

// A material of value 3 has rank 3 at quality 1. Seeds and other categories have no rank, shown as
// -1.
int32_t ItemData::GetRank(int32_t quality) const {
  return category_ == CATEGORY_MATERIAL && !Check(FLAG_SEED) ? quality + GetValue(false) - 1 : -1;
}

// Rounds up: 16 items need 1 word, 17 need 2. The clamp keeps the added 15 from overflowing and
// turns a negative count into 0 words.
int32_t ItemData::CombinationWords(int32_t itemCount) { return (std::clamp(itemCount, 0, INT32_MAX - 15) + 15) / 16; }

int32_t ItemData::GetCombination(int32_t itemId) const {
  if (itemId == -1) return 0;
  // For a negative id this check always throws, before the id could be used as an index.
  if (itemId < 0) CheckId(itemId, CombinationIds(combinationBits_), u"combination item id");
  // An id past the bits has no combination recorded.
  if (itemId >= CombinationIds(combinationBits_)) return 0;
  // Id 37 lies in word 2 at bits 10 and 11. The mask also removes the sign bits that a right shift
  // of a negative word brings in. The pattern 3 reads as no combination.
  const int32_t bits = (combinationBits_[itemId / 16] >> (2 * (itemId % 16))) & 3;
  return bits == 1 ? 1 : bits == 2 ? -1 : 0;
}

void ItemData::_setCombination(int32_t itemId, int32_t v) {
  if (itemId == -1) return;
  CheckId(itemId, CombinationIds(combinationBits_), u"combination item id");
  const int32_t shift = 2 * (itemId % 16);
  // Both bits are cleared first, so a good mark can turn bad without leaving 3 behind, and any v
  // other than 1 or -1 erases the mark. Only this record changes; the partner's side is set
  // separately.
  int32_t word = combinationBits_[itemId / 16] & ~(3 << shift);
  if (v == 1) word |= 1 << shift;
  if (v == -1) word |= 2 << shift;
  combinationBits_[itemId / 16] = word;
}

bool ItemData::IsFindCombination(int32_t itemId) const {
  if (itemId == -1 || findCombinationBits_.IsNull()) return false;
  if (itemId < 0) CheckId(itemId, FIND_COMBINATION_IDS, u"found combination item id");
  // Nothing past the saved words can have been found.
  if (itemId >= FIND_COMBINATION_IDS || itemId >= findCombinationBits_.Length() * 32) return false;
  // One bit per id here: id 70 is bit 6 of word 2. The unsigned cast keeps the shift free of sign
  // bits.
  return ((static_cast<uint32_t>(findCombinationBits_[itemId / 32]) >> (itemId % 32)) & 1U) != 0;
}

void ItemData::SetFindCombination(int32_t itemId, bool find) {
  if (itemId == -1) return;
  CheckId(itemId, FIND_COMBINATION_IDS, u"found combination item id");
  // The array is created on first use, so a record that has been through neither NewGame nor
  // Deserialize can still be marked.
  if (findCombinationBits_.IsNull()) findCombinationBits_ = IntArray(FIND_COMBINATION_WORDS);
  const auto bit = static_cast<int32_t>(1U << (itemId % 32));
  findCombinationBits_[itemId / 32] = find ? findCombinationBits_[itemId / 32] | bit : findCombinationBits_[itemId / 32] & ~bit;
}

// Groups 0 to 31 fit the single word; -1 stands for no group and is never found, while any other
// id outside the range throws.
bool ItemData::IsFindReinforce(int32_t groupId) const {
  if (groupId == -1) return false;
  CheckId(groupId, 32, u"reinforce group");
  return ((static_cast<uint32_t>(findReinforceBits_) >> groupId) & 1U) != 0;
}

void ItemData::SetFindReinforce(int32_t groupId, bool find) {
  if (groupId == -1) return;
  CheckId(groupId, 32, u"reinforce group");
  const auto bit = static_cast<int32_t>(1U << groupId);
  findReinforceBits_ = find ? findReinforceBits_ | bit : findReinforceBits_ & ~bit;
}

// A script that does not hold leaves the record untouched. There is no test for an item already
// found, so Find runs on each call whose terms hold.
bool ItemData::CheckTerm() {
  if (!AppData::GetInstance().CheckTermScript(termsScript_)) return false;
  Find(true);
  return true;
}

}  // namespace game
