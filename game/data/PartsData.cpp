/*
 * Turns a table row into a part or weapon model and carries it through a game. Load fixes the
 * columns and needs the category table in place; NewGame then resets the run-time state and
 * derives weapon attributes and bullet geometry from the attribute, bullet and sprite tables. Find
 * and StartShopSale move the model on to the shop, drawing sale numbers from a counter shared by
 * all models. The derived names and geometry are not saved, so a restored game needs NewGame first
 * and Deserialize after it, or the reset would wipe the loaded state. Categories and bullets are
 * looked up by index at each call, and null means none.
 */
#include "game/data/PartsData.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/JInteger.h"
#include "engine/sys/IntMath.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/Util.h"
#include "game/data/AttributeData.h"
#include "game/data/BulletData.h"
#include "game/data/EventData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/RecordBytes.h"

namespace game {

using orvel::JInteger;
using orvel::StreamUtil;

// Indexed by SPECK_*, so the order here must follow those constants. The labels at 8 and 9 come
// again at 16 and 17, so a label alone does not identify a speck.
const std::array<const char16_t*, PartsData::SPECK_END> PartsData::SPECKNAMES = {
    u"重さ", u"積載", u"AP",   u"FP",   u"速力", u"命中", u"機動", u"防御", u"対空",
    u"対地", u"回数", u"強化", u"威力", u"発射", u"精度", u"誘導", u"対空", u"対地"};
// Indexed by TARGET_*. A model that is not usable has target_ -1, which must be ruled out before
// indexing.
const std::array<const char16_t*, 4> PartsData::TARGETNAMES = {u"自身", u"味方", u"敵", u"仲間"};
const std::array<const char16_t*, 5> PartsData::SCOPENAMES = {u"単体", u"全体", u"横列", u"縦列", u"ﾗﾝﾀﾞﾑ"};

namespace {

// Only 1 counts as true; 0, -1 or 2 all read as false.
bool Bool(const String& cell) { return JInteger::ParseInt(cell) == 1; }
int32_t Int(const String& cell) { return JInteger::ParseInt(cell); }

}  // namespace

PartsData::PartsData() = default;

PartsData::PartsData(const String& src) { Load(src); }

void PartsData::Load(const String& src) {
  const sys::Array<String> c = BaseData::SplitRow(src, COLUMNS, u"part");
  id_ = Int(c[0]);
  name_ = c[1];
  category_ = Int(c[2]);
  attribute_ = Int(c[3]);
  isAttributeChange_ = Bool(c[4]);
  if (c[5].Length() == 0) {
    attrArmsSource_ = sys::Array<sys::Array<String>>(0);
  } else {
    const sys::Array<String> entries = orvel::StringUtil::Split(c[5], u"&");
    attrArmsSource_ = sys::Array<sys::Array<String>>(entries.Length());
    for (int32_t i = 0; i < entries.Length(); ++i) {
      const sys::Array<String> fields = orvel::StringUtil::Split(entries[i], u",");
      // A variant needs at least an attribute id and a name; the info values after them are
      // optional.
      if (fields.Length() < 2) throw orvel::IllegalFileException(u"part attribute variant: " + entries[i]);
      // The numbers are parsed and dropped, so that a cell the parser rejects fails here at load
      // and not later in newGameAttributes, which parses the same fields again.
      Int(fields[0]);
      for (int32_t f = 2; f < fields.Length(); ++f) Int(fields[f]);
      attrArmsSource_[i] = fields;
    }
  }
  rare_ = Int(c[6]);
  appearGuildRank_ = Int(c[7]);
  appearTechnology_ = Util::GetSByteArray(c[8]);
  appearPlan_ = Int(c[9]);
  isSaleNormal_ = Bool(c[10]);
  isSaleTansel_ = Bool(c[11]);
  isLottery_ = Bool(c[12]);
  isEnable_ = Bool(c[13]);
  image_ = Int(c[14]);
  icon_ = Int(c[15]);
  cartOffset_ = Util::GetIntArray(c[16]);
  attrOffset_ = Util::GetIntArray(c[17]);
  haveNum_ = Int(c[18]);
  price_ = Int(c[19]);
  hardpoint_ = Util::GetIntArray(c[20]);
  bullet_ = Int(c[21]);
  showBulletAlways_ = Bool(c[22]);
  shotData_ = Util::GetIntArray(c[23]);
  shotEffect_ = Util::GetInt4Array(c[24]);
  target_ = Int(c[25]);
  scope_ = Int(c[26]);
  influence_ = Int(c[27]);
  targetsLimit_ = Int(c[28]);
  const IntArray specks = Util::GetIntArray(c[29]);
  speck_ = IntArray(SPECK_END);
  // A short or null list is padded with 0, not -1, so missing cells stay 0 and do not pick up the
  // category defaults below.
  for (int32_t i = 0; i < SPECK_END; ++i) speck_[i] = !specks.IsNull() && i < specks.Length() ? specks[i] : 0;
  seSlotMax_ = Int(c[30]);
  seBase_ = Util::GetInt2Array(c[31]);
  badEnchantRatio_ = Util::GetInt2Array(c[32]);
  reinforceGroup_ = Int(c[33]);
  data_ = Util::GetInt2Array(c[34]);
  timing_ = Int(c[35]);
  termsScript_ = EventData::ReadScript(c[36]);
  findsScript_ = EventData::ReadScript(c[37]);
  execsScript_ = EventData::ReadScript(c[38]);
  explain_ = c[39];
  flag_ = Int(c[40]);

  const int32_t seRows = seBase_.IsNull() ? 0 : seBase_.Length();
  // There is a slot for each row of seBase_ even if the column says fewer: a column of 1 with
  // three rows gives 3.
  seSlotMax_ = std::max(seSlotMax_, seRows);

  bool anyTechnology = false;
  for (int32_t i = 0; !appearTechnology_.IsNull() && i < appearTechnology_.Length(); ++i) {
    anyTechnology = anyTechnology || appearTechnology_[i] >= 0;
  }
  // True when at least one appearance condition is set: a guild rank of 0 or more, a technology of
  // 0 or more, or a plan other than -1.
  isAppearTerm_ = appearGuildRank_ >= 0 || anyTechnology || appearPlan_ != -1;

  // -1 stands for the category's value where the category has one.
  const auto category = GetCategory();
  // The defaults are resolved once, here. If the category is not in its table yet, a -1 count or
  // reinforcement value becomes 0 and stays so, because no later step looks at it again.
  const bool arms = IsArms();
  for (int32_t i = 0; i < SPECK_END; ++i) {
    if (speck_[i] != -1) continue;
    int32_t v = 0;
    // Only weapons take the magazine: with a category magazine of 6, a weapon's -1 count becomes 6
    // and another part's becomes 0.
    if (i == SPECK_COUNT && arms && category) {
      v = category->magazine_;
    } else if (i == SPECK_HIT) {
      v = 100;
    } else if (i == SPECK_REINFORCE && category) {
      v = category->materialSlot_;
    }
    // INT_MAX in the category is stored as 0, so the speck list does not hold it.
    speck_[i] = v == INT_MAX ? 0 : v;
  }
}

// Not a pure test: when the terms hold it also finds the part with popups, so each true result
// runs the find scripts again.
bool PartsData::CheckTerm() {
  if (!AppData::GetInstance().CheckTermScript(termsScript_)) return false;
  Find(true);
  return true;
}

// Sets the state alone; unlike Find it runs no scripts and starts no sale.
void PartsData::ChangeState(int32_t state) {
  if (state == STATE_FINDED && state_ == STATE_UNFINDED) new_ = true;
  state_ = state;
}

void PartsData::Find(bool popup) {
  if (state_ == STATE_UNFINDED) new_ = true;
  // The state is set before the scripts run, so a script that looks at this model already sees it
  // as found.
  state_ = STATE_FINDED;
  AppData& app = AppData::GetInstance();
  app.ExecuteScript(findsScript_, popup, name_, IntArray(), 0);
  if (isSaleNormal_) {
    const int64_t shop = IsArms() ? AppData::FLAG_WEAPON_SHOP : AppData::FLAG_CUSTOM_SHOP;
    // The sale starts even while the matching shop is closed; the shop flag only decides whether
    // the popup is shown.
    StartShopSale(popup && app.Check(shop));
  }
}

void PartsData::StartShopSale(bool popup) {
  // A repeated call must neither hand out a new sale number nor announce the part twice.
  if (shopSale_) return;
  shopSale_ = true;
  // Numbers rise in the order sales start, across all models, which makes them usable as a sort
  // key for arrivals.
  saleNumber_ = SALENUMBER++;
  if (popup) {
    const int32_t kind = IsArms() ? AppData::POPUP_WEAPONSHOP : AppData::POPUP_PARTSSHOP;
    AppData::GetInstance().AddPopupScriptBuffer(-1, IntArray(0), kind,
                                                GameText::LT(u"『<co=0,0,200><0></co>』を入荷", name_), -1, 0);
  }
}

void PartsData::NewGame() {
  state_ = STATE_UNFINDED;
  notice_ = false;
  haveCount_ = 0;
  shopSale_ = false;
  new_ = false;
  newProducts_ = true;
  level_ = 1;
  saleNumber_ = 0;
  if (IsArms()) newGameAttributes();
  newGameGeometry();
  state_ = STATE_UNFINDED;
}

// Builds the per-attribute tables in three passes, each overwriting the one before: the model's
// own attribute, the variants of the row, then the attributes opened by isAttributeChange_.
// Untouched attributes keep a null name and ratio 0.
void PartsData::newGameAttributes() {
  const auto& attributes = AppData::GetInstance().attributeData_;
  const int32_t n = attributes.IsNull() ? 0 : attributes.Length();
  attrArmsName_ = sys::Array<String>(n);
  attrArmsInfo_ = sys::Array<IntArray>(n);
  for (int32_t i = 0; i < n; ++i) attrArmsInfo_[i] = IntArray(ATTRARMSINFO_END);
  if (attribute_ >= 0 && attribute_ < n) {
    attrArmsName_[attribute_] = name_;
    attrArmsInfo_[attribute_][ATTRARMSINFO_RATIO] = name_.IsNull() || name_.Length() == 0 ? 0 : 100;
  }
  for (int32_t e = 0; !attrArmsSource_.IsNull() && e < attrArmsSource_.Length(); ++e) {
    const auto& fields = attrArmsSource_[e];
    const int32_t id = Int(fields[0]);
    // Variants for an attribute outside the table are skipped without an error.
    if (id < 0 || id >= n) continue;
    attrArmsName_[id] = fields[1];
    // Info values start at field 2 and land at index 0; those past ATTRARMSINFO_END are dropped.
    // Fields 3, a name and 40 give attribute 3 a ratio of 40, while a variant without a third
    // field leaves the ratio as it was.
    for (int32_t f = 2; f < fields.Length() && f - 2 < ATTRARMSINFO_END; ++f) attrArmsInfo_[id][f - 2] = Int(fields[f]);
  }
  if (isAttributeChange_ && attribute_ == AttributeData::ID_NORMAL) {
    for (int32_t i = 0; i < n; ++i) {
      if (!attributes[i] || !attributes[i]->Check(AttributeData::FLAG_ATTACK)) continue;
      // The model's own attribute keeps what the earlier passes gave it, and ID_BEEM is offered
      // only if a variant names it.
      if (i == AttributeData::ID_BEEM || i == attribute_) continue;
      attrArmsName_[i] = name_;
      attrArmsInfo_[i][ATTRARMSINFO_RATIO] = 100;
    }
  }
}

// Works out rect_ and bulletPoints_ in one of two ways: from the part's own sprite if it has an
// image, otherwise from its bullet's bounding box. With neither an image nor a bullet both stay as
// they were.
void PartsData::newGameGeometry() {
  AppData& app = AppData::GetInstance();
  if (image_ != -1) {
    std::vector<IntArray> points;
    const auto& res = app.resParts_;
    if (res && !res->seb.IsNull() && image_ >= 0 && image_ < res->seb.Length() && res->seb[image_]) {
      const auto& records = res->seb[image_]->GetSprites(0);
      for (int32_t i = 0; !records.IsNull() && i < records.Length(); ++i) {
        const IntArray& r = records[i];
        if (r.IsNull()) continue;
        const int32_t x = r[orvel::Seb::SP_TRANS_X];
        const int32_t y = r[orvel::Seb::SP_TRANS_Y];
        // Marker records only give exit points. Any other record sets rect_, so with several of
        // them the last one wins.
        if (r[orvel::Seb::SP_TEX_ID] == TEXID_BULLET_POINT) {
          points.push_back(IntArray{x, y});
        } else {
          rect_ = IntArray{x, y, r[orvel::Seb::SP_W], r[orvel::Seb::SP_H]};
        }
      }
    }
    if (showBulletAlways_ && !points.empty()) {
      const auto bullet = GetBullet();
      if (!bullet) {
        throw orvel::IllegalFileException(u"part " + JInteger::ToString(id_) + u" shows a bullet it has not");
      }
      const IntArray& b = bullet->rect_;
      for (auto& p : points) {
        // Lines up the right edges of bullet and part, then adds the shift. A part box of {0, 0,
        // 40, 20} and a bullet box of {0, 0, 16, 8} give x = 40 - 16 + 2 = 26, or 34 for
        // ID_ORVELPOD. The bullet's rect_ must be filled in before this runs.
        p[0] = rect_[0] + rect_[2] - b[0] - b[2] + (id_ == ID_ORVELPOD ? 10 : 2);
      }
    }
    bulletPoints_ = sys::Array<IntArray>(static_cast<int32_t>(points.size()));
    for (size_t i = 0; i < points.size(); ++i) bulletPoints_[static_cast<int32_t>(i)] = points[i];
    // A part no hardpoint takes drops the points of its sprite for a single one at the origin.
    if (!CheckHardpoint()) bulletPoints_ = sys::Array<IntArray>{IntArray{0, 0}};
    return;
  }
  const auto bullet = GetBullet();
  if (!bullet) return;
  const auto seb = bullet->GetSeb();
  if (seb) {
    const auto box = seb->GetBoundingRect(0);
    rect_ = IntArray{box[0], box[1], box[2], box[3]};
  }
  IntArray point{0, 0};
  // For a bullet box of {0, 0, 16, 8} the point is {16, 4}, the middle of its right edge. An
  // always-shown bullet keeps the origin.
  if (!showBulletAlways_) point = IntArray{rect_[2] - rect_[0], rect_[3] / 2 - rect_[1]};
  bulletPoints_ = sys::Array<IntArray>{point};
}

void PartsData::Serialize(const orvel::OutputStreamPtr& os) {
  // Both values are narrowed before the first write, so a failing check leaves no half-written
  // record in the stream.
  const auto state = detail::CheckedByte(state_, u"part model", id_, u"state");
  const auto level = detail::CheckedByte(level_, u"part model", id_, u"level");
  StreamUtil::WriteByte(os, state);
  StreamUtil::WriteBoolean(os, new_);
  StreamUtil::WriteBoolean(os, newProducts_);
  StreamUtil::WriteBoolean(os, notice_);
  StreamUtil::WriteInt(os, haveCount_);
  StreamUtil::WriteByte(os, level);
  StreamUtil::WriteBoolean(os, shopSale_);
  StreamUtil::WriteInt(os, saleNumber_);
}

void PartsData::Deserialize(const orvel::InputStreamPtr& stream) {
  // The reads must keep the order and widths of Serialize, since the record carries no tags or
  // length.
  state_ = StreamUtil::ReadByte(stream);
  new_ = StreamUtil::ReadBoolean(stream);
  newProducts_ = StreamUtil::ReadBoolean(stream);
  notice_ = StreamUtil::ReadBoolean(stream);
  haveCount_ = StreamUtil::ReadInt(stream);
  level_ = StreamUtil::ReadByte(stream);
  shopSale_ = StreamUtil::ReadBoolean(stream);
  saleNumber_ = StreamUtil::ReadInt(stream);
  // Sales given out after a restart must follow the saved ones, never repeat them.
  if (shopSale_) SALENUMBER = std::max(SALENUMBER, saleNumber_ + 1);
}

std::shared_ptr<PartsCategoryData> PartsData::GetCategory() const {
  const auto& table = AppData::GetInstance().partsCategoryData_;
  if (table.IsNull() || category_ < 0 || category_ >= table.Length()) return nullptr;
  return table[category_];
}

bool PartsData::IsArms() const {
  const auto category = GetCategory();
  return category && category->Check(PartsCategoryData::FLAG_ARMS);
}

bool PartsData::HasLevel() const {
  const auto category = GetCategory();
  return category && category->Check(PartsCategoryData::FLAG_LEVEL);
}

int32_t PartsData::GetIcon() const {
  if (icon_ != -1) return icon_;
  const auto category = GetCategory();
  return category ? category->icon_ : -1;
}

int32_t PartsData::GetReinforceGroup() const {
  if (reinforceGroup_ != -1) return reinforceGroup_;
  const auto category = GetCategory();
  return category ? category->reinforceGroup_ : -1;
}

std::shared_ptr<BulletData> PartsData::GetBullet() const {
  const auto& table = AppData::GetInstance().bulletData_;
  if (bullet_ < 0 || table.IsNull() || bullet_ >= table.Length()) return nullptr;
  return table[bullet_];
}

int32_t PartsData::GetBulletTotal() const {
  int32_t total = GetSpeck(SPECK_SHOT);
  const auto bullet = GetBullet();
  if (bullet && bullet->Check(BulletData::FLAG_CLUSTER) && !bullet->data_.IsNull() && bullet->data_.Length() > 0 &&
      !bullet->data_[0].IsNull() && bullet->data_[0].Length() > 1) {
    // A cluster bullet multiplies the shots: 4 shots with 6 in data_[0][1] give 24. Without that
    // cell the plain shot count stands.
    total *= bullet->data_[0][1];
  }
  return total;
}

int32_t PartsData::GetSpeck(int32_t speckId) const {
  if (speck_.IsNull() || speckId < 0 || speckId >= speck_.Length()) return 0;
  return speck_[speckId];
}

bool PartsData::IsBadSpeck(int32_t speckId, int32_t value) {
  if (value == 0) return false;
  // Bad when exactly one side is true: weight +5 is bad and weight -5 is not, while for any other
  // speck -5 is bad and +5 is not.
  return (speckId == SPECK_WEIGHT) != (value < 0);
}

int32_t PartsData::GetToAreaIcon() const {
  if (IsAttackToGround()) return IsAttackToAir() ? 2 : 1;
  // 2 is ground and air, 1 ground only. Air only and neither both give 0, so the caller cannot
  // tell them apart.
  return 0;
}

int32_t PartsData::GetHitRank(int32_t hitPower, int32_t homing) {
  constexpr int32_t steps = static_cast<int32_t>(HITANKTABLE.size());
  int32_t i = 0;
  for (; i < steps; ++i) {
    const auto k = static_cast<size_t>(i);
    // Each step after the first begins halfway between two table entries, rounded down: 37, 62,
    // 87, 112 and 137.
    const int32_t threshold = i == 0 ? 0 : HITANKTABLE[k - 1] + (HITANKTABLE[k] - HITANKTABLE[k - 1]) / 2;
    if (threshold > hitPower) break;
  }
  // Steps map to even ranks, leaving the odd ones for strong homing. A hit power of 100 passes 0,
  // 37, 62 and 87 and stops at 112 with i = 4, so the rank is 6; homing of 10 or more makes it 7.
  const int32_t rank = 2 * i - 2;
  if (homing < 1) return rank;
  return std::clamp(rank + (homing >= 10 ? 1 : 0), 0, 11);
}

String PartsData::GetName(int32_t quality, int32_t attribute) const {
  String name = name_;
  // A variant name replaces name_ only for models whose own attribute is -1 or 0, and only where
  // newGameAttributes left a name for it.
  if (attribute != -1 && (attribute_ == -1 || attribute_ == 0) && !attrArmsName_.IsNull() && attribute >= 0 &&
      attribute < attrArmsName_.Length() && !attrArmsName_[attribute].IsNull()) {
    name = attrArmsName_[attribute];
  }
  // Attribute 0 gets no mark. An attribute missing from the table still gets one, with icon 0.
  if (attribute >= 1) {
    const auto& attributes = AppData::GetInstance().attributeData_;
    const int32_t icon = !attributes.IsNull() && attribute < attributes.Length() && attributes[attribute]
                             ? attributes[attribute]->armsIcon_
                             : 0;
    name = u"<pic=mark," + JInteger::ToString(icon) + u">" + name;
  }
  if (quality >= 1) name = name + u"<pic=star," + JInteger::ToString(quality) + u">";
  return name;
}

int32_t PartsData::GetValue() const {
  int32_t level = 0;
  for (int32_t i = 0; !appearTechnology_.IsNull() && i < appearTechnology_.Length(); ++i) {
    // Entries of -1 ask for no technology; a model with no others is rated from level 0.
    if (appearTechnology_[i] != -1) level = std::max<int32_t>(level, appearTechnology_[i]);
  }
  return orvel::Graph::Easing(0, 10, 10, level, 0);
}

int64_t PartsData::GetPrice() const {
  // Dividing by 5000 applies the ratio as a percentage and cuts to units of 50 in one step: a
  // price of 1230 at 110 gives 135300 / 5000 = 27, so 1350.
  return price_ * AppData::GetInstance().GetRevisePriceRatio() / 5000 * 50;
}

bool PartsData::CheckAcquirePossible() const {
  return IsArms() || AppData::GetInstance().Check(AppData::FLAG_FACTORY);
}

bool PartsData::CheckAppearTerm() const {
  return CheckAcquirePossible() &&
         ItemData::CheckAppearTerm(isAppearTerm_, appearGuildRank_, appearTechnology_, appearPlan_);
}

int32_t PartsData::GetAppearTermScore() const {
  if (!CheckAcquirePossible()) return 100;
  return ItemData::GetAppearTermScore(isAppearTerm_, appearGuildRank_, appearTechnology_, appearPlan_);
}

bool PartsData::IsFindReinforce(int32_t itemId) const {
  const auto& items = AppData::GetInstance().itemData_;
  if (items.IsNull() || itemId < 0 || itemId >= items.Length() || !items[itemId]) return false;
  // The bits of a group are a 32-bit word: the group is taken mod 32 here
  // as SetFindReinforce does, so both name the same bit.
  const int32_t group = GetReinforceGroup();
  return group != -1 && items[itemId]->IsFindReinforce(sys::Mod(group, 32));
}

void PartsData::SetFindReinforce(int32_t itemId, bool find) {
  const int32_t group = GetReinforceGroup();
  const auto& items = AppData::GetInstance().itemData_;
  if (group == -1 || items.IsNull() || itemId < 0 || itemId >= items.Length() || !items[itemId]) return;
  // Groups 3 and 35 share bit 3, so marking one marks the other for this item.
  items[itemId]->SetFindReinforce(sys::Mod(group, 32), find);
}

bool PartsData::CheckHardpoint() const {
  for (int32_t i = 0; !hardpoint_.IsNull() && i < hardpoint_.Length(); ++i) {
    // One entry other than -1 is enough; a null list or one of only -1 means no hardpoint takes
    // the part.
    if (hardpoint_[i] != -1) return true;
  }
  return false;
}

std::array<int32_t, 2> PartsData::GetOffset(int32_t hardpoint) const {
  const int32_t x = rect_[0], y = rect_[1], w = rect_[2], h = rect_[3];
  // The cases are the shape-point types listed in HARDPOINT. For a box of {-4, -2, 40, 20}, type 3
  // gives {-16, -18}, centring it in x with its y range ending at the point; type 5 gives {4, -8},
  // starting it at the point in x and centring it in y.
  switch (hardpoint) {
    case 3:
      return {-x - w / 2, -y - h};
    case 4: {
      const int32_t cart = !cartOffset_.IsNull() && cartOffset_.Length() > 0 ? cartOffset_[0] : 0;
      // The shift is cut toward zero: a width of 50 gives 35.7, so 35 to the left, before the
      // part's own cart offset is added.
      return {-x - sys::ToInt(std::trunc(w / 1.4)) + cart, -y};
    }
    case 5:
      return {-x, -y - h / 2};
    default:
      return {0, 0};
  }
}

std::optional<std::array<int32_t, 3>> PartsData::UnpackPartsElements(int32_t value) {
  // -1 has bit 30 set as well, so it needs its own test to count as none.
  if (value == -1 || (value & (1 << 30)) == 0) return std::nullopt;
  // The casts to int8_t restore the sign of the two upper fields: 0x400FF005 unpacks to {5, -1,
  // 0}.
  return std::array<int32_t, 3>{value & 0xFFF, static_cast<int8_t>((value >> 12) & 0xFF),
                                static_cast<int8_t>((value >> 20) & 0xFF)};
}

}  // namespace game
