#pragma once
// A part or weapon model: one line of "parts.txt" (41 tab-separated cells,
// id in cell 0, flag word in cell 40), the run-time state the game keeps per
// model (found, new, shop sale, acquisitions, level) and the drawing
// geometry NewGame works out from the parts sprite bank (the part's
// rectangle and the points its bullets leave from).
//
// Speck values are indexed by the SPECK_* constants; the name is
// shared with other records' speck numbers, so always write them qualified.
// A -1 in the speck list stands for the category's default (magazine for a
// weapon's count, reinforcement slots) or 100 for the hit value, else 0.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "game/data/BaseData.h"

namespace game {

class PartsCategoryData;
class BulletData;

class PartsData : public BaseData {
 public:
  static constexpr int32_t COLUMNS = 41;
  static constexpr int32_t HAVE_COUNT_MAX = 999;

  static constexpr int32_t FLAG_CART = 2;
  static constexpr int32_t FLAG_CART_DOUBLE = 4;
  static constexpr int32_t FLAG_LOCKON = 8;

  static constexpr int32_t SPECK_WEIGHT = 0;
  static constexpr int32_t SPECK_PAYLOAD = 1;
  static constexpr int32_t SPECK_HP = 2;
  static constexpr int32_t SPECK_FUEL = 3;
  static constexpr int32_t SPECK_SPEED = 4;
  static constexpr int32_t SPECK_AIM = 5;
  static constexpr int32_t SPECK_MOBILITY = 6;
  static constexpr int32_t SPECK_DEFENSE = 7;
  static constexpr int32_t SPECK_TO_AIR = 8;
  static constexpr int32_t SPECK_TO_GND = 9;
  static constexpr int32_t SPECK_COUNT = 10;
  static constexpr int32_t SPECK_REINFORCE = 11;
  static constexpr int32_t SPECK_OFFENSE = 12;
  static constexpr int32_t SPECK_SHOT = 13;
  static constexpr int32_t SPECK_HIT = 14;
  static constexpr int32_t SPECK_HOMING = 15;
  static constexpr int32_t SPECK_ATK_AIR = 16;
  static constexpr int32_t SPECK_ATK_GROUND = 17;
  static constexpr int32_t SPECK_END = 18;
  static const std::array<const char16_t*, SPECK_END> SPECKNAMES;

  static constexpr int32_t TARGET_OWN = 0;
  static constexpr int32_t TARGET_FRIEND = 1;
  static constexpr int32_t TARGET_ENEMY = 2;
  static constexpr int32_t TARGET_MEMBER = 3;
  static const std::array<const char16_t*, 4> TARGETNAMES;

  static constexpr int32_t SCOPE_ONE = 0;
  static constexpr int32_t SCOPE_ALL = 1;
  static constexpr int32_t SCOPE_XLINE = 2;
  static constexpr int32_t SCOPE_YLINE = 3;
  static constexpr int32_t SCOPE_RANDOM = 4;
  static const std::array<const char16_t*, 5> SCOPENAMES;

  static constexpr int32_t INFLUENCE_ONE = 0;
  static constexpr int32_t INFLUENCE_DOME = 1;
  static constexpr int32_t INFLUENCE_ALL = 2;

  static constexpr int32_t SHTDATA_CHARGE_WAIT = 0;
  static constexpr int32_t SHTDATA_SET_WAIT = 1;
  static constexpr int32_t SHTDATA_SET_RELOAD = 2;
  static constexpr int32_t SHTDATA_SET_SHOT = 3;
  static constexpr int32_t SHTDATA_SHOT_WAIT = 4;
  static constexpr int32_t SHTDATA_SHOT_NEXT = 5;
  static constexpr int32_t SHTDATA_SHOT_RELOAD = 6;
  static constexpr int32_t SHTDATA_SHOT_BULLETS = 7;
  static constexpr int32_t SHTDATA_SHOT_BULLET_WAIT = 8;
  static constexpr int32_t SHTDATA_SHOT_RANDOM = 9;
  static constexpr int32_t SHTEFFECT_CHARGE = 0;
  static constexpr int32_t SHTEFFECT_SET = 1;
  static constexpr int32_t SHTEFFECT_SHOT = 2;

  static constexpr int32_t TYPE_PARTS = 0;
  static constexpr int32_t TYPE_ARMS = 1;
  static constexpr int32_t TYPE_END = 2;
  static constexpr int32_t ATTRARMSINFO_RATIO = 0;
  static constexpr int32_t ATTRARMSINFO_END = 1;

  static constexpr int32_t CUSTOMNAME_WIDTH = 72;
  static constexpr int32_t WEAPONNAME_WIDTH = 84;
  // The one part whose always-shown bullet sits 10 points in from the right.
  static constexpr int32_t ID_ORVELPOD = 930;
  // Shape-point type of hardpoint kinds 0 (rail), 1 (pylon) and 2 (bay).
  static constexpr std::array<int32_t, 3> HARDPOINT = {5, 4, 3};
  static constexpr std::array<int32_t, 6> HITANKTABLE = {25, 50, 75, 100, 125, 150};
  // Texture id that marks a bullet exit point in a part's sprite.
  static constexpr int32_t TEXID_BULLET_POINT = -10;

  // Shop sales started since the program started; not saved.
  static inline int32_t SALENUMBER = 0;

  PartsData();
  explicit PartsData(const String& src);

  // One line of the table; a row of fewer than COLUMNS cells fails.
  void Load(const String& src);

  int32_t GetTiming() override { return timing_; }
  bool CheckNotFind() override { return state_ == STATE_UNFINDED; }
  bool CheckTerm() override;
  void NewGame() override;
  void Serialize(const orvel::OutputStreamPtr& os) override;
  void Deserialize(const orvel::InputStreamPtr& stream) override;

  void Find() { Find(true); }
  void Find(bool popup);
  void ChangeState(int32_t state);
  void StartShopSale(bool popup);

  // The category record, or null when the table has none at category_.
  std::shared_ptr<PartsCategoryData> GetCategory() const;
  // A weapon: its category has FLAG_ARMS.
  bool IsArms() const;
  bool GetTypeA() const { return IsArms(); }
  bool HasLevel() const;
  int32_t GetIconBg() const { return IsArms() ? 1 : 2; }
  int32_t GetIcon() const;
  // reinforceGroup_, or the category's when -1; -1 without a category.
  int32_t GetReinforceGroup() const;
  std::shared_ptr<BulletData> GetBullet() const;
  int32_t GetBulletTotal() const;

  // The model's speck value; 0 for an id outside the list.
  int32_t GetSpeck(int32_t speckId) const;
  // The value as an owned part shows it (model/PartsDataText.cpp).
  String GetSpeckText(int32_t speckId) const;
  // More weight is bad; less of anything else is bad; 0 is neither.
  static bool IsBadSpeck(int32_t speckId, int32_t value);
  bool IsAttackToAir() const { return GetSpeck(SPECK_ATK_AIR) == 1; }
  bool IsAttackToGround() const { return GetSpeck(SPECK_ATK_GROUND) == 1; }
  int32_t GetToAreaIcon() const;
  bool IsUsable() const { return target_ != -1; }
  bool IsNum() const { return IsArms() && GetSpeck(SPECK_COUNT) > 0; }

  int32_t GetHitRank() const { return GetHitRank(GetSpeck(SPECK_HIT), GetSpeck(SPECK_HOMING)); }
  static int32_t GetHitRank(int32_t hitPower, int32_t homing);

  // The name with the attribute mark and the quality stars as markup.
  String GetName(int32_t quality, int32_t attribute) const;
  // Value level 0..10 from the highest technology the model needs.
  int32_t GetValue() const;
  int64_t GetBasePrice() const { return price_; }
  // The base price at the shop's price ratio, cut to a multiple of 50.
  int64_t GetPrice() const;
  int64_t GetImproveCost() const { return (price_ / 5 + 100) / 50 * 50; }

  // A weapon, or the factory (game flag FLAG_FACTORY) is open.
  bool CheckAcquirePossible() const;
  // Acquirable and its appearance terms are met.
  bool CheckAppearTerm() const;
  // 100 while it cannot be acquired, else how far its terms are from met.
  int32_t GetAppearTermScore() const;

  bool IsFindReinforce(int32_t itemId) const;
  void SetFindReinforce(int32_t itemId, bool find);

  // Some hardpoint kind takes the part.
  bool CheckHardpoint() const;
  // The drawing offset on a shape point of type hardpoint.
  std::array<int32_t, 2> GetOffset(int32_t hardpoint) const;
  // {bits 0-11, bits 12-19 signed, bits 20-27 signed} of a value with bit 30
  // set; none for -1 or without bit 30.
  static std::optional<std::array<int32_t, 3>> UnpackPartsElements(int32_t value);

  // Table columns.
  String name_;
  int32_t category_ = 0;
  int32_t attribute_ = 0;
  bool isAttributeChange_ = false;
  // Variants per entry: {attribute id, name, info values...}.
  sys::Array<sys::Array<String>> attrArmsSource_;
  int32_t rare_ = 0;
  int32_t appearGuildRank_ = -1;
  sys::Array<int8_t> appearTechnology_;
  int32_t appearPlan_ = -1;
  bool isSaleNormal_ = false;
  bool isSaleTansel_ = false;
  bool isLottery_ = false;
  bool isEnable_ = true;
  int32_t image_ = -1;
  int32_t icon_ = -1;
  sys::Array<int32_t> cartOffset_;
  sys::Array<int32_t> attrOffset_;
  int32_t haveNum_ = 0;
  int64_t price_ = 0;
  sys::Array<int32_t> hardpoint_;
  int32_t bullet_ = -1;
  bool showBulletAlways_ = false;
  sys::Array<int32_t> shotData_;
  sys::Array<sys::Array<sys::Array<sys::Array<int32_t>>>> shotEffect_;
  int32_t target_ = -1;
  int32_t scope_ = 0;
  int32_t influence_ = 0;
  int32_t targetsLimit_ = 0;
  sys::Array<int32_t> speck_ = sys::Array<int32_t>(SPECK_END);
  int32_t seSlotMax_ = 0;
  sys::Array<sys::Array<int32_t>> seBase_;
  sys::Array<sys::Array<int32_t>> badEnchantRatio_;
  int32_t reinforceGroup_ = -1;
  sys::Array<sys::Array<int32_t>> data_;
  int32_t timing_ = 0;
  sys::Array<sys::Array<int32_t>> termsScript_;
  sys::Array<sys::Array<int32_t>> findsScript_;
  sys::Array<sys::Array<int32_t>> execsScript_;
  String explain_;

  // Run-time state.
  int32_t state_ = STATE_UNFINDED;
  bool new_ = false;
  bool newProducts_ = true;
  bool read_ = false;
  // How many of this model the player has ever acquired, at most 999.
  int32_t haveCount_ = 0;
  bool notice_ = false;
  int32_t level_ = 1;
  bool isAppearTerm_ = false;
  int32_t sort_ = 0;
  bool shopSale_ = false;
  int32_t saleNumber_ = 0;
  // Weapons: the name per attribute id (null: name_) and {weight in percent}
  // per attribute id (0: not offered).
  sys::Array<String> attrArmsName_;
  sys::Array<sys::Array<int32_t>> attrArmsInfo_;
  sys::Array<int32_t> rect_ = sys::Array<int32_t>(4);
  sys::Array<sys::Array<int32_t>> bulletPoints_ = sys::Array<sys::Array<int32_t>>(0);

 private:
  void newGameAttributes();
  void newGameGeometry();
};

using PartsDataPtr = std::shared_ptr<PartsData>;

}  // namespace game
