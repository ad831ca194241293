#pragma once
// An aircraft model, one line of "airplanes.txt": its fixed data (names,
// image, type, the 22 specs converted from the table's raw grades, fitted
// parts, appearance terms, price) and its run-time state in the game
// (found, owned count, first acquired, on sale). The class also holds the
// vocabulary of aircraft: performance-figure ids with names and icons, types with names,
// explanations and default colours, paints, and the conversions between a
// performance value and its shown rank or affinity grade.
//
// Columns 0-38 (a shorter row or fewer than 22 raw specs fails the load):
// id, model number, name, original model, original name, image, substitute,
// type, dir, attribute, weight rank, body size, speed rank, colour pattern,
// container, container offset, shadow, rare, appear guild rank, appear
// technology, appear plan, sale, lottery, drive, propeller, colour, price,
// raw specs, special effects, resistances, parts, compatible parts bits,
// data, timing, terms, finds, execs, explanation, flag.

#include <array>
#include <cstdint>

#include "game/data/BaseData.h"

namespace orvel {
class Seb;
}  // namespace orvel

namespace game {

class ShapeData;

using IntArray = sys::Array<int32_t>;
using IntTable = sys::Array<sys::Array<int32_t>>;

class AirplaneData : public BaseData {
 public:
  static constexpr int32_t COLUMNS = 39;

  static constexpr int32_t SPECK_AP = 0;
  static constexpr int32_t SPECK_FUEL = 1;
  static constexpr int32_t SPECK_SPEED = 2;
  static constexpr int32_t SPECK_AIM = 3;
  static constexpr int32_t SPECK_MOBILITY = 4;
  static constexpr int32_t SPECK_DEFENSE = 5;
  static constexpr int32_t SPECK_TO_AIR = 6;
  static constexpr int32_t SPECK_TO_GROUND = 7;
  static constexpr int32_t SPECK_PAYLOAD = 8;
  static constexpr int32_t SPECK_WEIGHT = 9;
  static constexpr int32_t SPECK_PARTS = 10;
  static constexpr int32_t SPECK_STEALTH = 11;
  static constexpr int32_t SPECK_HATE = 12;
  static constexpr int32_t SPECK_STRENGTH = 13;
  static constexpr int32_t SPECK_DEF_NORMAL = 14;
  static constexpr int32_t SPECK_DEF_FIRE = 15;
  static constexpr int32_t SPECK_DEF_THUNDER = 16;
  static constexpr int32_t SPECK_DEF_WATER = 17;
  static constexpr int32_t SPECK_DEF_EARTH = 18;
  static constexpr int32_t SPECK_DEF_WIND = 19;
  static constexpr int32_t SPECK_DEF_AP = 20;
  static constexpr int32_t SPECK_DEF_BEEM = 21;
  static constexpr int32_t SPECK_END = 22;

  static constexpr int32_t TYPE_FIGHTER = 0;
  static constexpr int32_t TYPE_ATTACKER = 1;
  static constexpr int32_t TYPE_BOMBER = 2;
  static constexpr int32_t TYPE_MULTIROLE = 3;
  static constexpr int32_t TYPE_HELICOPTER = 4;
  static constexpr int32_t TYPE_CARGO = 5;
  static constexpr int32_t TYPE_ELECTRONIC = 6;
  static constexpr int32_t TYPE_END = 7;

  static constexpr int32_t COLOR_SOLID_GRAY = 0;
  static constexpr int32_t COLOR_SOLID_BLACK = 1;
  static constexpr int32_t COLOR_SOLID_ORANGE = 2;
  static constexpr int32_t COLOR_SOLID_GREEN = 3;
  static constexpr int32_t COLOR_SOLID_PINK = 4;
  static constexpr int32_t COLOR_SOLID_BLUE = 5;
  static constexpr int32_t COLOR_SOLID_RED = 6;
  static constexpr int32_t COLOR_SOLID_YELLOW = 7;
  static constexpr int32_t COLOR_CAMO_GRAY = 8;
  static constexpr int32_t COLOR_CAMO_BLACK = 9;
  static constexpr int32_t COLOR_CAMO_ORANGE = 10;
  static constexpr int32_t COLOR_CAMO_GREEN = 11;
  static constexpr int32_t COLOR_CAMO_PINK = 12;
  static constexpr int32_t COLOR_CAMO_BLUE = 13;
  static constexpr int32_t COLOR_CAMO_RED = 14;
  static constexpr int32_t COLOR_CAMO_YELLOW = 15;
  static constexpr int32_t COLOR_END = 16;

  static constexpr int32_t PAINT_GRAY = 0;
  static constexpr int32_t PAINT_BLACK = 1;
  static constexpr int32_t PAINT_ORANGE = 2;
  static constexpr int32_t PAINT_GREEN = 3;
  static constexpr int32_t PAINT_PINK = 4;
  static constexpr int32_t PAINT_BLUE = 5;
  static constexpr int32_t PAINT_RED = 6;
  static constexpr int32_t PAINT_YELLOW = 7;
  static constexpr int32_t PAINT_END = 8;

  static constexpr int32_t COLORPAT_NONE = 0;
  static constexpr int32_t COLORPAT_SOLID = 1;
  static constexpr int32_t COLORPAT_CAMOUFLAGE = 2;

  static constexpr int32_t DRIVE_RECIPRO = 0;
  static constexpr int32_t DRIVE_JET = 1;

  static constexpr int32_t DEFCOMPATI_WEAKEST = 0;
  static constexpr int32_t DEFCOMPATI_WEAKE = 1;
  static constexpr int32_t DEFCOMPATI_NORMAL = 2;
  static constexpr int32_t DEFCOMPATI_STRONG = 3;
  static constexpr int32_t DEFCOMPATI_STRONGEST = 4;
  static constexpr int32_t HITCOMPATI_WEAKEST = 0;
  static constexpr int32_t HITCOMPATI_WEAKE = 1;
  static constexpr int32_t HITCOMPATI_NORMAL = 2;
  static constexpr int32_t HITCOMPATI_STRONG = 3;
  static constexpr int32_t HITCOMPATI_STRONGEST = 4;

  static constexpr int32_t FLAG_FIXED_LEG = 2;
  static constexpr int32_t FLAG_VAPOUR = 4;
  static constexpr int32_t FLAG_WIDE = 8;
  static constexpr int32_t FLAG_FIXED_ANGLE = 16;
  static constexpr int32_t FLAG_SPECIAL = 32;

  // The model to which an aircraft gives a fixed durability maximum.
  static constexpr int32_t ID_ORVEL = 127;
  // Bad-enchant kinds a model can resist.
  static constexpr int32_t RESIST_KINDS = 10;

  static const std::array<const char16_t*, 22> SPECKNAMES;
  static const std::array<const char16_t*, 22> SPECKNAMES_SHORT;
  static const std::array<int32_t, 22> SPECKICONS;
  static const std::array<int32_t, 22> SPECK_TO_PARTS;
  static const std::array<int32_t, 2> AP_FP_SPECKS;
  static const std::array<int32_t, 2> COMPATI_SPECKS;
  static const std::array<int32_t, 6> MAINSPECKS;
  static const std::array<int32_t, 8> DEFSPECKS;
  static const std::array<int32_t, 7> DEFSPECKSHOWS;
  static const std::array<const char16_t*, 7> TYPENAMES;
  static const std::array<const char16_t*, 7> TYPEEXPLAIN;
  static const std::array<std::array<int32_t, 2>, 7> TYPECOLORS;
  static const std::array<int32_t, 6> MAINTYPES;
  static const std::array<int32_t, 12> SPECKRANKTABLE;
  static const std::array<int32_t, 5> DEFCONPATITABLE;
  static const std::array<int32_t, 5> DEFCOMPATIICONS;
  static const std::array<int32_t, 5> HITCONPATITABLE;
  static const std::array<const char16_t*, 5> CONPATINAMES;
  static const std::array<const char16_t*, 16> COLORFILE;
  static const std::array<const char16_t*, 8> PAINTNAMES;
  static const std::array<int32_t, 8> PAINTCOST;
  static const std::array<std::array<int32_t, 3>, 8> PAINTCOLOR;
  // Rows (figure, base low, base high, growth low, growth high).
  static const std::array<std::array<int32_t, 5>, 7> SPECKGRADETABLE;

  // The next sale number to give out; restarts at 0 with the process.
  static inline int32_t SALENUMBER = 0;

  AirplaneData() = default;
  explicit AirplaneData(const String& src);

  // One line of "airplanes.txt"; a short row raises IllegalFileException.
  void Load(const String& src);

  void ChangeState(int32_t state);
  void NewGame() override;
  void Serialize(const orvel::OutputStreamPtr& os) override;
  void Deserialize(const orvel::InputStreamPtr& stream) override;
  int32_t GetTiming() override { return timing_; }
  // The appearance terms hold: the record is found, with its pop-up.
  bool CheckTerm() override;
  bool CheckNotFind() override { return state_ == STATE_UNFINDED; }

  String GetName() const;
  String GetExplain() const { return explain_; }
  int32_t GetSpeck(int32_t speckId) const { return speck_[speckId]; }
  // The model's sprite set in AppData's aircraft resource (image_ + 100), -1
  // when the resource holds no such set.
  int32_t GetSebId() const;
  // That sprite set, null for -1.
  std::shared_ptr<orvel::Seb> GetSeb() const;
  int32_t GetShapeIndex() const { return image_ + 100; }
  // The model's shape among AppData's aircraft shapes, loaded on first use;
  // null when the index lies past the shape table or nothing could be loaded.
  std::shared_ptr<ShapeData> GetShape() const;
  int32_t GetBasePrice() const { return price_; }
  // The shop price: the base price under the calendar's sale ratio, in steps of 50.
  int32_t GetPrice() const;
  // The value grade 0 to 10: the highest technology term, capped.
  int32_t GetValue() const;
  // Grades of technology terms 0 and 1 (-1 where unset); one shared array.
  IntArray GetValues() const;
  // Marks the model owned once; the first time in a game counts it in the
  // game save's collected-models count.
  void SetAcquire();
  // Puts the model on sale once, giving it the next sale number; with popup
  // the shop announces it.
  void StartShopSale() { StartShopSale(false); }
  void StartShopSale(bool popup);
  // Found (state 1), its finds script run with the name, and on sale when
  // the model is sold.
  void Find() { Find(true); }
  void Find(bool popup);
  // The row's appear terms (Item records' rule).
  bool CheckAppearTerm() const;
  // How far the row's appear terms are from being met, 0 or less met
  // (Item records' rule).
  int32_t GetAppearTermScore() const;

  // Conversions between performance values and shown grades; speckId is unused.
  static int32_t GetRankFromValue(int32_t speckId, int32_t value);
  static int32_t GetValueFromRank(int32_t speckId, int32_t rank);
  static int32_t GetDefenseCompatiFromValue(int32_t speckId, int32_t value);
  static int32_t GetDefenseValueFromCompati(int32_t speckId, int32_t compati);
  static int32_t GetCompatiFromValue(int32_t value);
  static bool IsBadSpeck(int32_t speckId) { return speckId == SPECK_WEIGHT; }
  // A change of value that makes the aircraft worse.
  static bool IsBadSpeck(int32_t speckId, int32_t value);
  static bool IsDefenseAffinitySpeck(int32_t speckId) { return speckId >= SPECK_DEF_NORMAL && speckId <= SPECK_DEF_BEEM; }
  // The grade curve of a raw value between low (raw 1) and high (raw 600),
  // growing on at the same slope past 600.
  static int32_t GradeCurve(int32_t low, int32_t high, int32_t raw);

  String modelNumber_;
  String name_;
  String originalModel_;
  String originalName_;
  int32_t image_ = 0;
  int32_t substitute_ = 0;
  int32_t type_ = TYPE_FIGHTER;
  int32_t dir_ = 0;
  int32_t attribute_ = 0;
  int32_t weightRank_ = 0;
  int32_t bodySize_ = 0;
  int32_t speedRank_ = 0;
  int32_t colorPattern_ = COLORPAT_NONE;
  int32_t container_ = 0;
  int32_t containerOffset_ = 0;
  IntArray shadow_ = IntArray(0);
  int32_t rare_ = 0;
  int32_t appearGuildRank_ = -1;
  sys::Array<int8_t> appearTechnology_ = sys::Array<int8_t>(0);
  int32_t appearPlan_ = -1;
  bool isSale_ = false;
  bool isLottery_ = false;
  int32_t drive_ = DRIVE_RECIPRO;
  bool isPropeller_ = false;
  int32_t color_ = -1;
  int32_t price_ = 0;
  IntArray speck_ = IntArray(SPECK_END);
  IntTable specialEffect_ = IntTable(0);
  IntArray resist_ = IntArray(RESIST_KINDS);
  IntArray parts_ = IntArray(0);
  int32_t compatiblePartsBits_ = 0;
  IntTable data_ = IntTable(0);
  int32_t timing_ = 0;
  IntTable termsScript_ = IntTable(0);
  IntTable findsScript_ = IntTable(0);
  IntTable execsScript_ = IntTable(0);
  String explain_;

  IntArray levelSpeckMax_ = IntArray(SPECK_END);
  bool isAppearTerm_ = false;
  int32_t sort_ = 0;
  int32_t state_ = STATE_UNFINDED;
  bool new_ = false;
  bool read_ = false;
  int32_t haveCount_ = 0;
  bool isAcquire_ = false;
  bool shopSale_ = false;
  int32_t saleNumber_ = 0;

 private:
  void ConvertSpecks(const IntArray& raw, const IntTable& resists);
};

using AirplaneDataPtr = std::shared_ptr<AirplaneData>;

}  // namespace game
