/*
 * Turns one table row of aircraft data into a model and keeps that model's progress in the game.
 * Load fills the fixed fields, settles defaults that need several cells, and hands the raw grades
 * to ConvertSpecks, which leaves real values in speck_ and growth limits in levelSpeckMax_.
 * CheckTerm leads to Find, which changes the state, runs the finds script and may open a shop
 * sale. Sales draw their numbers from the counter SALENUMBER, shared by all models, which
 * Deserialize moves past the saved ones. Load has to come before Deserialize, because restoring a
 * sale consults isSale_ from the row.
 */
#include "game/data/AirplaneData.h"

#include <algorithm>

#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/io/serial/Property.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/Util.h"
#include "game/data/ItemData.h"

namespace game {

using orvel::JInteger;
using orvel::StreamUtil;

// Indexed by the SPECK_ ids, as are the three tables that follow, so a new figure needs an entry
// at the same position in each.
const std::array<const char16_t*, 22> AirplaneData::SPECKNAMES = {
    u"AP",  u"FP",  u"速度", u"射撃", u"機動", u"防御", u"対空", u"対地", u"積載", u"重さ", u"ﾊﾟｰﾂ",
    u"ｽﾃﾙｽ", u"ﾍｲﾄ", u"強度", u"対標", u"炎",   u"雷",   u"水",   u"土",   u"風",   u"徹甲", u"ﾋﾞｰﾑ"};
const std::array<const char16_t*, 22> AirplaneData::SPECKNAMES_SHORT = {
    u"AP", u"FP", u"速", u"射", u"機", u"防", u"空", u"地", u"積", u"重", u"ﾊﾟ",
    u"ｽﾃ", u"ﾍｲ", u"強", u"標", u"炎", u"雷", u"水", u"土", u"風", u"徹", u"ﾋﾞ"};
const std::array<int32_t, 22> AirplaneData::SPECKICONS = {0,  1,  -1, -1, -1, -1, 4,  5,  -1, -1, -1,
                                                          -1, -1, -1, 26, 20, 22, 21, 23, 27, 24, 25};
const std::array<int32_t, 22> AirplaneData::SPECK_TO_PARTS = {2,  3,  4,  5,  6,  7,  8,  9,  1,  0,  -1,
                                                              -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
const std::array<int32_t, 2> AirplaneData::AP_FP_SPECKS = {0, 1};
const std::array<int32_t, 2> AirplaneData::COMPATI_SPECKS = {6, 7};
const std::array<int32_t, 6> AirplaneData::MAINSPECKS = {0, 1, 2, 3, 4, 5};
const std::array<int32_t, 8> AirplaneData::DEFSPECKS = {14, 15, 16, 17, 18, 19, 20, 21};
// DEFSPECKS without SPECK_DEF_NORMAL (14).
const std::array<int32_t, 7> AirplaneData::DEFSPECKSHOWS = {15, 16, 17, 18, 19, 20, 21};
const std::array<const char16_t*, 7> AirplaneData::TYPENAMES = {u"戦闘機", u"攻撃機", u"爆撃機", u"ﾏﾙﾁﾛｰﾙ",
                                                                u"戦闘ﾍﾘ", u"貨物機", u"電子戦"};
const std::array<const char16_t*, 7> AirplaneData::TYPEEXPLAIN = {
    u"対空戦闘をメインとした機体",       u"対地攻撃をメインとした機体",       u"地上目標の破壊に特化した大型機",
    u"対空/対地をこなす多目的戦闘機",    u"速度や機動は低いが高い命中率を誇る", u"パーツを大量に組み込める貨物機",
    u"電子戦に特化した早期警戒機"};
// Indexed by type. Load takes column 0 for the solid pattern and column 1 for camouflage: a bomber
// (2) gets 1, solid black, or 9, camouflage black.
const std::array<std::array<int32_t, 2>, 7> AirplaneData::TYPECOLORS = {
    {{5, 8}, {2, 14}, {1, 9}, {0, 13}, {3, 8}, {0, 8}, {7, 12}}};
// Every type but TYPE_CARGO (5).
const std::array<int32_t, 6> AirplaneData::MAINTYPES = {0, 1, 2, 3, 4, 6};
const std::array<int32_t, 12> AirplaneData::SPECKRANKTABLE = {100, 125, 150, 175, 200, 225,
                                                              250, 275, 300, 325, 350, 375};
// Percentages by DEFCOMPATI_ grade. BandIndex needs the entries in rising order, here and in the
// rank and hit tables.
const std::array<int32_t, 5> AirplaneData::DEFCONPATITABLE = {50, 75, 100, 150, 200};
const std::array<int32_t, 5> AirplaneData::DEFCOMPATIICONS = {0, 1, 2, 3, 4};
const std::array<int32_t, 5> AirplaneData::HITCONPATITABLE = {50, 75, 100, 125, 150};
const std::array<const char16_t*, 5> AirplaneData::CONPATINAMES = {u"×", u"△", u"", u"○", u"◎"};
const std::array<const char16_t*, 16> AirplaneData::COLORFILE = {u"02", u"03", u"05", u"04", u"01", u"00",
                                                                 u"10", u"11", u"08", u"12", u"13", u"06",
                                                                 u"14", u"09", u"15", u"07"};
const std::array<const char16_t*, 8> AirplaneData::PAINTNAMES = {u"グレイ", u"ブラック", u"オレンジ", u"グリーン",
                                                                 u"ピンク", u"ブルー",   u"レッド",   u"イエロー"};
const std::array<int32_t, 8> AirplaneData::PAINTCOST = {350, 1000, 750, 500, 750, 500, 1000, 500};
// Indexed by paint, with columns in the order of the COLORPAT_ ids. The camouflage colour is the
// solid one plus 8: green paint (3) gives 3 or 11.
const std::array<std::array<int32_t, 3>, 8> AirplaneData::PAINTCOLOR = {
    {{-1, 0, 8}, {-1, 1, 9}, {-1, 2, 10}, {-1, 3, 11}, {-1, 4, 12}, {-1, 5, 13}, {-1, 6, 14}, {-1, 7, 15}}};
// Columns 1 and 2 bound the value put in speck_, columns 3 and 4 the one put in levelSpeckMax_.
// Figures without a row here are converted by other rules in ConvertSpecks.
const std::array<std::array<int32_t, 5>, 7> AirplaneData::SPECKGRADETABLE = {{{0, 80, 500, 150, 300},
                                                                              {1, 30, 80, 15, 30},
                                                                              {2, 30, 300, 100, 200},
                                                                              {3, 30, 300, 100, 200},
                                                                              {4, 30, 300, 100, 200},
                                                                              {5, 30, 300, 100, 200},
                                                                              {8, 40, 300, 0, 0}}};

namespace {

// The band of value in a rising table: bands split halfway between entries,
// the last band open-ended; a negative value falls in no band.
template <size_t N>
int32_t BandIndex(const std::array<int32_t, N>& table, int32_t value) {
  int32_t lower = 0;
  for (size_t k = 0; k + 1 < N; ++k) {
    // The midpoint is rounded down and belongs to the upper band. In SPECKRANKTABLE the first one
    // is 100 + 25 / 2 = 112, so 111 gives 0 and 112 gives 1.
    const int32_t mid = table[k] + (table[k + 1] - table[k]) / 2;
    if (lower <= value && value < mid) return static_cast<int32_t>(k);
    lower = mid;
  }
  // Reached by values from the last midpoint up, and also by negative ones, which fail the lower
  // bound of the first band.
  return static_cast<int32_t>(N) - 1;
}

// Only 1 counts as true; 0, -1 or 2 are all false.
bool Bool(const String& cell) { return JInteger::ParseInt(cell) == 1; }

}  // namespace

AirplaneData::AirplaneData(const String& src) { Load(src); }

// Cells are taken by position, so the order here is the column order of the table. The run-time
// fields, such as state_ and haveCount_, are left as they were.
void AirplaneData::Load(const String& src) {
  const StringArray cells = BaseData::SplitRow(src, COLUMNS, u"airplane");
  id_ = JInteger::ParseInt(cells[0]);
  modelNumber_ = cells[1];
  name_ = cells[2];
  originalModel_ = cells[3];
  originalName_ = cells[4];
  image_ = JInteger::ParseInt(cells[5]);
  substitute_ = JInteger::ParseInt(cells[6]);
  type_ = JInteger::ParseInt(cells[7]);
  // Checked at once because type_ indexes TYPECOLORS and TYPEEXPLAIN further down without another
  // test.
  if (type_ < 0 || type_ >= TYPE_END) throw orvel::IllegalFileException(u"airplane type " + cells[7]);
  dir_ = JInteger::ParseInt(cells[8]);
  attribute_ = JInteger::ParseInt(cells[9]);
  weightRank_ = JInteger::ParseInt(cells[10]);
  bodySize_ = JInteger::ParseInt(cells[11]);
  speedRank_ = JInteger::ParseInt(cells[12]);
  colorPattern_ = JInteger::ParseInt(cells[13]);
  container_ = JInteger::ParseInt(cells[14]);
  containerOffset_ = JInteger::ParseInt(cells[15]);
  shadow_ = Util::GetIntArray(cells[16]);
  rare_ = JInteger::ParseInt(cells[17]);
  appearGuildRank_ = JInteger::ParseInt(cells[18]);
  appearTechnology_ = Util::GetSByteArray(cells[19]);
  appearPlan_ = JInteger::ParseInt(cells[20]);
  isSale_ = Bool(cells[21]);
  isLottery_ = Bool(cells[22]);
  drive_ = JInteger::ParseInt(cells[23]);
  isPropeller_ = Bool(cells[24]);
  color_ = JInteger::ParseInt(cells[25]);
  price_ = JInteger::ParseInt(cells[26]);
  // Kept local: these are grades, and speck_ receives only what ConvertSpecks makes of them.
  const IntArray raw = Util::GetIntArray(cells[27]);
  specialEffect_ = Util::GetInt2Array(cells[28]);
  const IntTable resists = Util::GetInt2Array(cells[29]);
  parts_ = Util::GetIntArray(cells[30]);
  compatiblePartsBits_ = JInteger::ParseInt(cells[31]);
  data_ = Util::GetInt2Array(cells[32]);
  timing_ = JInteger::ParseInt(cells[33]);
  termsScript_ = Util::GetInt2Array(cells[34]);
  findsScript_ = Util::GetInt2Array(cells[35]);
  execsScript_ = Util::GetInt2Array(cells[36]);
  explain_ = cells[37];
  flag_ = JInteger::ParseInt(cells[38]);

  // A model without a pattern is solid blue whatever its colour cell says. With a pattern, an
  // explicit colour stands and -1 takes the type's default.
  if (colorPattern_ == COLORPAT_NONE) {
    color_ = COLOR_SOLID_BLUE;
  } else if (color_ == -1) {
    color_ = TYPECOLORS[type_][colorPattern_ == COLORPAT_SOLID ? 0 : 1];
  }
  if (explain_.Length() == 0) explain_ = TYPEEXPLAIN[type_];
  // True when the row states at least one appearance term: a guild rank or technology of 0 or
  // more, or a plan other than -1.
  isAppearTerm_ = appearGuildRank_ >= 0 || appearPlan_ != -1;
  for (int32_t i = 0; i < appearTechnology_.Length(); ++i) isAppearTerm_ = isAppearTerm_ || appearTechnology_[i] >= 0;
  ConvertSpecks(raw, resists);
}

int32_t AirplaneData::GradeCurve(int32_t low, int32_t high, int32_t raw) {
  // The curve counts from 0 to 599, hence raw - 1.
  int32_t v = orvel::Graph::Easing(low, high, 599, raw - 1, 0);
  // The extra part is linear and rounded by integer division: with low 30, high 300 and raw 700 it
  // adds 100 * 270 / 600 = 45.
  if (raw >= 601) v += (raw - 600) * (high - low) / 600;
  return v;
}

// The steps depend on their order: limits are taken from the raw grades, then values are
// converted, then unset figures are filled, and hit grades are looked up last.
void AirplaneData::ConvertSpecks(const IntArray& raw, const IntTable& resists) {
  if (raw.Length() < SPECK_END) {
    throw orvel::IllegalFileException(u"airplane specs: " + JInteger::ToString(raw.Length()) + u" of " +
                                      JInteger::ToString(SPECK_END));
  }
  levelSpeckMax_ = IntArray(SPECK_END);
  // The limit is what remains up to 999. A raw weight of 300 gives 699, while the value itself is
  // set to 0 below.
  levelSpeckMax_[SPECK_WEIGHT] = 999 - raw[SPECK_WEIGHT];
  levelSpeckMax_[SPECK_STEALTH] = 100 - raw[SPECK_STEALTH];
  for (const auto& row : SPECKGRADETABLE) levelSpeckMax_[row[0]] = GradeCurve(row[3], row[4], raw[row[0]]);
  for (int32_t s : DEFSPECKS) levelSpeckMax_[s] = 999;

  speck_ = IntArray(SPECK_END);
  for (int32_t s = 0; s < SPECK_END; ++s) speck_[s] = raw[s];
  for (const auto& row : SPECKGRADETABLE) speck_[row[0]] = GradeCurve(row[1], row[2], raw[row[0]]);
  speck_[SPECK_WEIGHT] = 0;
  for (int32_t s : DEFSPECKS) {
    // An unset defence counts as normal, so -1 becomes grade 2 and then 100. Grades outside 0 to 4
    // fail the load instead of reading past the table.
    const int32_t grade = speck_[s] == -1 ? DEFCOMPATI_NORMAL : speck_[s];
    if (grade < 0 || grade >= static_cast<int32_t>(DEFCONPATITABLE.size())) {
      throw orvel::IllegalFileException(u"airplane defence grade " + JInteger::ToString(grade));
    }
    speck_[s] = DEFCONPATITABLE[grade];
  }
  // Defences are already percentages here, so this fills the other figures left at -1. The two hit
  // figures get a grade, not a percentage, because the next loop still converts them.
  for (int32_t s = 0; s < SPECK_END; ++s) {
    if (speck_[s] != -1) continue;
    if (s == SPECK_TO_AIR || s == SPECK_TO_GROUND) {
      speck_[s] = HITCOMPATI_NORMAL;
    } else if (s == SPECK_HATE || s == SPECK_STRENGTH) {
      speck_[s] = 100;
    } else {
      speck_[s] = 0;
    }
  }
  // Has to follow the filling loop, since a remaining -1 would be rejected as a grade. Grade 3
  // becomes 125.
  for (int32_t s : COMPATI_SPECKS) {
    const int32_t grade = speck_[s];
    if (grade < 0 || grade >= static_cast<int32_t>(HITCONPATITABLE.size())) {
      throw orvel::IllegalFileException(u"airplane hit grade " + JInteger::ToString(grade));
    }
    speck_[s] = HITCONPATITABLE[grade];
  }

  resist_ = IntArray(RESIST_KINDS);
  // Each row is a pair of kind and value. Empty rows are skipped, cells after the second are
  // ignored, and a kind listed twice keeps its last value.
  for (int32_t i = 0; i < resists.Length(); ++i) {
    const IntArray& pair = resists[i];
    if (pair.IsNull() || pair.Length() == 0) continue;
    if (pair.Length() < 2 || pair[0] < 0 || pair[0] >= RESIST_KINDS) {
      throw orvel::IllegalFileException(u"airplane resistance row " + JInteger::ToString(i));
    }
    resist_[pair[0]] = pair[1];
  }
}

void AirplaneData::ChangeState(int32_t state) {
  // Only the step from unfound to found raises the mark, so finding a model again does not make it
  // new once more.
  if (state_ == STATE_UNFINDED && state == STATE_FINDED) new_ = true;
  state_ = state;
}

// Clears the progress only; the row's data stays, and so does SALENUMBER, which all models share.
void AirplaneData::NewGame() {
  new_ = false;
  haveCount_ = 0;
  isAcquire_ = false;
  shopSale_ = false;
  saleNumber_ = 0;
  state_ = STATE_UNFINDED;
}

// No tags or lengths are written, so Deserialize must read the same fields in the same order and
// widths. A changed field alters the save layout.
void AirplaneData::Serialize(const orvel::OutputStreamPtr& os) {
  StreamUtil::WriteByte(os, static_cast<int8_t>(state_));
  StreamUtil::WriteBoolean(os, new_);
  StreamUtil::WriteInt(os, haveCount_);
  StreamUtil::WriteBoolean(os, isAcquire_);
  StreamUtil::WriteBoolean(os, shopSale_);
  StreamUtil::WriteInt(os, saleNumber_);
}

// Sets state_ directly rather than through ChangeState, so that new_ keeps its saved value.
void AirplaneData::Deserialize(const orvel::InputStreamPtr& stream) {
  state_ = StreamUtil::ReadByte(stream);
  new_ = StreamUtil::ReadBoolean(stream);
  haveCount_ = StreamUtil::ReadInt(stream);
  isAcquire_ = StreamUtil::ReadBoolean(stream);
  shopSale_ = StreamUtil::ReadBoolean(stream);
  saleNumber_ = StreamUtil::ReadInt(stream);
  // Sales given out after a restart must follow the saved ones, never repeat them.
  if (shopSale_) SALENUMBER = std::max(SALENUMBER, saleNumber_ + 1);
  // The table has the last word: a sale saved for a model that the row no longer sells is dropped.
  if (!isSale_) shopSale_ = false;
}

// Dividing before multiplying by 50 rounds down to a step: price 1234 at ratio 100 gives 123400 /
// 5000 = 24, then 1200.
int32_t AirplaneData::GetPrice() const {
  // Widened: a large base price times the ratio passes 32 bits, the result never does.
  return static_cast<int32_t>(int64_t{price_} * AppData::GetInstance().GetRevisePriceRatio() / 5000 * 50);
}

String AirplaneData::GetName() const { return modelNumber_ + u" " + name_; }

// Gives 0 when no technology term is set; terms {3, 12} give 10.
int32_t AirplaneData::GetValue() const {
  int32_t best = 0;
  for (int32_t i = 0; i < appearTechnology_.Length(); ++i) {
    if (appearTechnology_[i] != -1) best = std::max<int32_t>(best, appearTechnology_[i]);
  }
  return std::min(best, 10);
}

IntArray AirplaneData::GetValues() const {
  // A fresh pair each call: the lottery's sample worker reads models' levels
  // while the screens read them on the UI thread.
  IntArray values(2);
  for (int32_t i = 0; i < 2; ++i) {
    // A missing entry is treated like an unset one, and both stay -1 rather than 0 as in GetValue:
    // a single term of 12 gives {10, -1}.
    const int32_t entry = i < appearTechnology_.Length() ? appearTechnology_[i] : -1;
    values[i] = entry == -1 ? -1 : std::min(entry, 10);
  }
  return values;
}

// isAcquire_ guards the count and is itself saved, so a model is not counted again after a load.
// Without a game save the model is marked but nothing is counted.
void AirplaneData::SetAcquire() {
  if (!isAcquire_) {
    const auto& save = AppData::GetInstance().save_;
    if (save) save->ints[AppData::SAVEI_COLLECT_PLANE_COUNT] = save->ints[AppData::SAVEI_COLLECT_PLANE_COUNT] + 1;
  }
  isAcquire_ = true;
}

void AirplaneData::StartShopSale(bool popup) {
  // A model already on sale keeps its number and is not announced twice.
  if (shopSale_) return;
  shopSale_ = true;
  saleNumber_ = SALENUMBER++;
  if (popup) {
    const String type = type_ >= 0 && static_cast<size_t>(type_) < TYPENAMES.size() ? String(TYPENAMES[type_]) : String(u"");
    AppData::GetInstance().AddPopupScriptBuffer(-1, IntArray(0), AppData::POPUP_PLANESHOP,
                                                GameText::LT(u"<0>『<co=0,0,200><1></co>』を追加", type + u"\t" + GetName()),
                                                -1, 0);
  }
}

// More than a test: when the terms hold, it changes the state and may run a script and open a
// sale.
bool AirplaneData::CheckTerm() {
  if (!AppData::GetInstance().CheckTermScript(termsScript_)) return false;
  Find(true);
  return true;
}

void AirplaneData::Find(bool popup) {
  // The state changes before the script runs, so a script that looks at this model sees it as
  // found.
  ChangeState(STATE_FINDED);
  if (!findsScript_.IsNull()) AppData::GetInstance().ExecuteScript(findsScript_, popup, name_, IntArray(), 0);
  if (isSale_) StartShopSale(popup);
}

bool AirplaneData::CheckAppearTerm() const {
  return ItemData::CheckAppearTerm(isAppearTerm_, appearGuildRank_, appearTechnology_, appearPlan_);
}

int32_t AirplaneData::GetAppearTermScore() const {
  return ItemData::GetAppearTermScore(isAppearTerm_, appearGuildRank_, appearTechnology_, appearPlan_);
}

int32_t AirplaneData::GetSebId() const {
  const AppData* app = AppData::Current();
  const int32_t bank = GetShapeIndex();
  if (app == nullptr || !app->resAirplane_ || app->resAirplane_->seb.IsNull()) return -1;
  // An index outside the resource becomes -1, which GetSeb relies on.
  return bank >= 0 && bank < app->resAirplane_->seb.Length() ? bank : -1;
}

std::shared_ptr<orvel::Seb> AirplaneData::GetSeb() const {
  const int32_t bank = GetSebId();
  // An id of 0 or more proves that the current AppData and its aircraft resource exist, so neither
  // is tested again.
  return bank < 0 ? nullptr : AppData::Current()->resAirplane_->seb[bank];
}

std::shared_ptr<ShapeData> AirplaneData::GetShape() const {
  AppData* app = AppData::Current();
  return app == nullptr ? nullptr : app->GetShapeOnFirstUse(true, GetShapeIndex());
}

int32_t AirplaneData::GetRankFromValue(int32_t /*speckId*/, int32_t value) { return BandIndex(SPECKRANKTABLE, value); }

// The rank must be 0 to 11. The result lies inside its own band, so GetRankFromValue returns the
// same rank for it.
int32_t AirplaneData::GetValueFromRank(int32_t /*speckId*/, int32_t rank) { return SPECKRANKTABLE[rank]; }

// The midpoints are 62, 87, 125 and 175, so 130 counts as grade 3.
int32_t AirplaneData::GetDefenseCompatiFromValue(int32_t /*speckId*/, int32_t value) {
  return BandIndex(DEFCONPATITABLE, value);
}

int32_t AirplaneData::GetDefenseValueFromCompati(int32_t /*speckId*/, int32_t compati) {
  return DEFCONPATITABLE[compati];
}

// Negative values are caught first, as BandIndex would give them the strongest grade.
int32_t AirplaneData::GetCompatiFromValue(int32_t value) { return value < 0 ? 0 : BandIndex(HITCONPATITABLE, value); }

// For weight a gain is bad, for every other figure a loss: weight +5 and speed -5 are bad, weight
// -5 and speed +5 are not. No change is never bad.
bool AirplaneData::IsBadSpeck(int32_t speckId, int32_t value) {
  if (value == 0) return false;
  return (speckId == SPECK_WEIGHT) != (value < 0);
}

}  // namespace game
