#pragma once
// An item of "items.txt": everything held that is not an aircraft or a
// part. The record keeps the row's fixed data and the item's run-time state
// in the game (found, shop sale, purchases, medal cost, found combinations);
// the held quantities live in the game state's stock holders.
//
// Columns 0-3 are not read; 4 id to 65 flag as the loader documents below.
// A row of fewer than 66 cells or a platform list of fewer than three
// entries fails. This build is the phone build: entry 0 of the platform
// list decides whether the item exists here.

#include <array>
#include <cstdint>

#include "game/data/BaseData.h"

namespace game {

class Item;
class SkillData;

using IntArray = sys::Array<int32_t>;
using IntTable = sys::Array<sys::Array<int32_t>>;

class ItemData : public BaseData {
 public:
  static constexpr int32_t COLUMNS = 66;

  static constexpr int32_t CATEGORY_ITEM = 0;
  static constexpr int32_t CATEGORY_RESEARCH = 1;
  static constexpr int32_t CATEGORY_MATERIAL = 2;
  static constexpr int32_t CATEGORY_DATA = 3;
  static constexpr int32_t CATEGORY_MEDAL = 4;
  static constexpr int32_t CATEGORY_GOLD = 5;
  static constexpr int32_t CATEGORY_TECHNOLOGY = 6;
  static constexpr int32_t CATEGORY_KEYITEM = 7;
  static constexpr int32_t CATEGORY_LUNCH = 8;
  static constexpr int32_t CATEGORY_MEDALSHOP = 9;
  static constexpr int32_t CATEGORY_ETC = 10;
  static constexpr int32_t CATEGORY_RECIPE = 11;
  static constexpr int32_t CATEGORY_BUILD = 12;
  static constexpr int32_t CATEGORY_PLAN_PLANE = 13;
  static constexpr int32_t CATEGORY_PLAN_PARTS = 14;
  static constexpr int32_t CATEGORY_MAP = 15;
  static constexpr int32_t CATEGORY_ARMS = 16;
  static constexpr int32_t CATEGORY_HEAD = 17;
  static constexpr int32_t CATEGORY_BODY = 18;
  static constexpr int32_t CATEGORY_ACS = 19;
  static constexpr int32_t CATEGORY_END = 20;

  static constexpr int32_t FLAG_FIG = 2;
  static constexpr int32_t FLAG_INFINITY = 4;
  static constexpr int32_t FLAG_SEED = 8;
  static constexpr int32_t FLAG_EGG = 16;
  static constexpr int32_t FLAG_REINFORCE = 32;
  static constexpr int32_t FLAG_CASH = 64;
  static constexpr int32_t FLAG_CASHBOX = 128;
  static constexpr int32_t FLAG_CAMERA = 256;
  static constexpr int32_t FLAG_STORE = 512;
  static constexpr int32_t FLAG_QUALITY = 1024;
  static constexpr int32_t FLAG_WAIROPHONE = 2048;
  static constexpr int32_t FLAG_COLLECT_QUEST = 4096;
  static constexpr int32_t FLAG_EMPHASIS = 8192;

  static constexpr int32_t STATE_RESEARCH = 2;
  static constexpr int32_t STATE_COMPLETE = 3;
  static constexpr int32_t STATE_LUNCH_READY = 4;

  static constexpr int32_t VALUE_MAX = 10;
  static constexpr int32_t QUALITY_MAX = 2;
  static constexpr int32_t PRICE_MAX = 10000000;
  // The found combinations are saved as 7 words, so only ids 0 to 223 can
  // be marked found; combinations are recorded for every id of the table.
  static constexpr int32_t FIND_COMBINATION_WORDS = 7;
  static constexpr int32_t FIND_COMBINATION_IDS = FIND_COMBINATION_WORDS * 32;
  // The saved-game version from which the hidden-new mark is stored.
  static constexpr int32_t VERSION_HIDDEN_NEW = 12;

  // Reinforcement effects of a material's rows and the part speck each one
  // changes (-1: the row grants a special effect or an attribute).
  static constexpr int32_t REINEFF_ARMO = 0;
  static constexpr int32_t REINEFF_FUEL = 1;
  static constexpr int32_t REINEFF_SPEED = 2;
  static constexpr int32_t REINEFF_AIM = 3;
  static constexpr int32_t REINEFF_MOBILITY = 4;
  static constexpr int32_t REINEFF_DEFENSE = 5;
  static constexpr int32_t REINEFF_TO_AIR = 6;
  static constexpr int32_t REINEFF_TO_GROUND = 7;
  static constexpr int32_t REINEFF_PAYLOAD = 8;
  static constexpr int32_t REINEFF_WEIGHT = 9;
  static constexpr int32_t REINEFF_OFFENSE = 10;
  static constexpr int32_t REINEFF_HIT = 11;
  static constexpr int32_t REINEFF_SE = 12;
  static constexpr int32_t REINEFF_ATTRIBUTE = 13;
  static constexpr std::array<int32_t, 14> REINEFFSPECKS = {2, 3, 4, 5, 6, 7, 8, 9, 1, 0, 12, 14, -1, -1};
  // The appearance terms shared by item, part and aircraft models: false
  // without terms; with a plan (an item id, -1 none) only whether that plan
  // is complete; else the guild rank (SAVEI_RANK) and every technology level
  // asked (entries below 0 ask nothing) are reached.
  static bool CheckAppearTerm(bool isAppearTerm, int32_t appearGuildRank, const sys::Array<int8_t>& appearTechnology,
                              int32_t appearPlan);
  // How far the same terms are from being met (0 or less: met); the lowest
  // int without terms.
  static int32_t GetAppearTermScore(bool isAppearTerm, int32_t appearGuildRank,
                                    const sys::Array<int8_t>& appearTechnology, int32_t appearPlan);

  static const std::array<const char16_t*, 20> CATEGORYNAMES;
  static const std::array<int32_t, 20> CATEGORYICONS;

  ItemData() = default;
  explicit ItemData(const String& src);

  void Load(const String& src);

  int32_t GetTiming() override { return timing_; }
  // The appearance terms hold: the record is found, with its pop-up.
  bool CheckTerm() override;
  bool CheckNotFind() override { return state_ == STATE_UNFINDED; }
  // A withdrawn item stays unfound; a found one finds the medal-shop
  // entries that hand it out (model/ItemDataMedalshop.cpp).
  void ChangeState(int32_t state);
  // --- finding, shop sale and stock ---
  // Found (state 1), its finds script run with the name; with popup a
  // research item says it can be researched. A tool on normal sale goes on
  // sale, announced only when the tool shop is open (game flag bit 39).
  void Find() { Find(true); }
  void Find(bool popup);
  // Once: the item goes on sale; with popup equipment and tools are
  // announced.
  void StartShopSale(bool popup);
  // The pieces held over all qualities.
  int64_t GetStock() const;
  // Positive counts go to quality 0; a negative count on an item with
  // qualities takes pieces holder by holder, quality 0 first, and takes no
  // more than there is.
  void AddStock(int64_t num);
  // The row's appear terms, without a plan.
  bool CheckAppearTerm() const { return CheckAppearTerm(isAppearTerm_, appearGuildRank_, appearTechnology_, -1); }
  // --- end of finding, shop sale and stock ---
  // --- prices, stock by quality, the tool's skill, equipment tests (ItemDataShop.cpp;
  // the tests of owned stacks in model/ItemDataEquip.cpp) ---
  // How far the row's appear terms are from being met, without a plan.
  int32_t GetAppearTermScore() const {
    return GetAppearTermScore(isAppearTerm_, appearGuildRank_, appearTechnology_, -1);
  }
  // The pieces of one quality (0 for a quality the item has no holder of).
  int64_t GetStock(int32_t quality) const;
  // Adds to the holder of that quality; nothing when there is none.
  void AddStock(int32_t quality, int64_t num);
  // The shop's price: the price cut down to a multiple of 50 (a lunch's
  // raised by a tenth per guild rank), times the game's price ratio in
  // percent, cut down to a multiple of 50.
  int64_t GetPrice() const;
  // What the shop pays for one piece.
  int64_t GetPurchasePrice() const;
  // The purchase rule shared with the owned stacks: base (a multiple of 50)
  // times the game's purchase ratio, a hundredth of it for a cash item, else
  // a five-hundredth and no more than the shop's price; cut down to a
  // multiple of 50 and at least 50.
  static int64_t PurchasePriceOf(int64_t base, int64_t shopPrice, bool cash);
  int32_t GetMedalCost() const { return medalCost_; }
  // The skill the tool performs, or null (none, or an id the skill table
  // does not hold).
  std::shared_ptr<SkillData> GetSkill() const;
  // Whether the tool's skill is usable in battle, on the field; false
  // without a skill.
  bool IsBattle() const;
  bool IsField() const;
  // The equipment row [statusid, percent flag, value] of the new equipment
  // against the old one (a missing row or no equipment counts 0): 1 when
  // the new value is higher, -1 when lower, 0 when equal. An owned stack
  // stands for its record.
  static int32_t EquipTest(const std::shared_ptr<Item>& oldItem, const std::shared_ptr<Item>& newItem,
                           int32_t statusid, bool percent);
  static int32_t EquipTest(const std::shared_ptr<ItemData>& oldItem, const std::shared_ptr<ItemData>& newItem,
                           int32_t statusid, bool percent);
  static int32_t EquipTest(const std::shared_ptr<Item>& oldItem, const std::shared_ptr<ItemData>& newItem,
                           int32_t statusid, bool percent);
  // For an aid that raises the analysis chance: the translated chance text
  // with its amount; else the empty text.
  String GetAnalyzePotenceText() const;
  // --- end of prices, stock by quality, the tool's skill, equipment tests ---
  // The new-game state; the pieces held at the start (firstStock_) go to the
  // game state's holder of quality 0.
  void NewGame() override;
  void Serialize(const orvel::OutputStreamPtr& os) override;
  // Reads the state of a save of the game save's version and rebuilds the
  // price from the purchases.
  void Deserialize(const orvel::InputStreamPtr& stream) override;
  void Deserialize(const orvel::InputStreamPtr& stream, int32_t saveVersion);

  // Named "-" or not offered on this build.
  bool IsAbolition() const;
  bool CheckPlatform() const;
  int32_t GetValue(bool lot) const;
  int32_t GetBasePrice() const { return static_cast<int32_t>(price_ / 50 * 50); }
  // The raise after a purchase counted in buyNum_.
  void RaisePrice();
  // A medal-shop entry bought medalshopRaiseBuyNum_ times in a row costs
  // more: a permanent raise adds revise / 200 of the base cost (at least
  // 1), any other sets the cost to revise / 50 of itself (at least 1),
  // taken in 64 bits and kept within 2147483647. Nothing for other items.
  void RaiseMedalCost();
  bool IsTool() const { return category_ == CATEGORY_ITEM; }
  bool IsMedalshopCategory() const { return category_ == CATEGORY_MEDALSHOP && medalshopBaseCost_ < 1; }
  bool IsUnique() const;
  bool IsPurchase() const { return Check(FLAG_STORE); }
  bool IsBelongings() const { return Check(FLAG_STORE) || category_ == CATEGORY_TECHNOLOGY; }
  bool IsQuality() const { return category_ == CATEGORY_MATERIAL && !Check(FLAG_SEED) && Check(FLAG_QUALITY); }
  bool IsReinforceParts() const { return category_ == CATEGORY_MATERIAL && Check(FLAG_REINFORCE); }
  bool IsAnalyze() const { return analyzeItem_ != -1 || analyzePotentType_ != -1; }
  // --- analysis (model/ItemDataAnalyze.cpp) and the medal shop's listing ---
  // Aids of an analysis raise its chance (type 0) or its cost (type 1) by
  // their analyzePotentValue_.
  static constexpr int32_t ANALYZEPOTENT_RATIO = 0;
  static constexpr int32_t ANALYZEPOTENT_COST = 1;
  // items: indexes into AppData::items_ of the aids (-1 an empty slot; may
  // be null; an index outside the list counts as empty). The chance in
  // percent, raised by half per quality step, within 0 and 100.
  int32_t GetAnalyzeRatio(const IntArray& items, int32_t quality) const;
  // The money an analysis costs, a multiple of 50, at least 0; quality has
  // no effect.
  int64_t GetAnalyzeCost(const IntArray& items, int32_t quality) const;
  // Medal-shop groups.
  static constexpr int32_t MSGROUP_MAIN = 0;
  static constexpr int32_t MSGROUP_BILLING = 1;
  static constexpr int32_t MSGROUP_ITEM = 2;
  static constexpr int32_t MSGROUP_BUILD = 3;
  static constexpr int32_t MSGROUP_FREE = 4;
  // Whether the medal shop lists this row (model/ItemDataMedalshop.cpp): a
  // heading (medal cost below 1) while its group is free, billing outside
  // the PTW build, or has a listed entry; an entry while it is found and not
  // sold out (a floor of the item group only after event 343).
  bool IsExhibitMedalshop() const;
  // --- end of analysis and the medal shop's listing ---
  static bool IsRandomId(int32_t id) { return id >= -15 && id <= -2; }
  // Random-table ids: a reward drawn when it is given (AppData::GetRandomItem).
  // Fixed rewards: money, research points and medals by their count.
  static constexpr int32_t ID_MONEY = 0;
  static constexpr int32_t ID_POINT = 10;
  static constexpr int32_t ID_MEDAL = 20;
  // --- special items, tool use effects and lunch ranges (ItemDataUse.cpp) ---
  static constexpr int32_t ID_LUNCH_TICKET = 5;
  static constexpr int32_t ID_GOLD_TOOL = 69;
  static constexpr int32_t ID_SILVER_TOOL = 79;
  static constexpr int32_t ID_INGOT1 = 123;
  static constexpr int32_t ID_INGOT2 = 124;
  static constexpr int32_t ID_INGOT3 = 125;
  static constexpr int32_t ID_EXPAND_TICKET = 126;
  static constexpr int32_t ID_EGG1 = 127;
  static constexpr int32_t ID_EGG2 = 128;
  static constexpr int32_t ID_EGG3 = 129;
  static constexpr int32_t ID_PARTS_TICKET = 130;
  static constexpr int32_t ID_PLANE_TICKET = 131;
  static constexpr int32_t ID_BOSS_LICENCE = 202;
  static constexpr int32_t ID_STAMINA_HEAL = 450;
  static constexpr int32_t ID_STAMINA_MEDAL = 450;
  static constexpr int32_t ID_FREE_ORVELCLUB = 485;
  static constexpr int32_t ID_FREE_TAPJOY = 486;
  static constexpr int32_t ID_GOLD_TOOL_TRADE = 490;
  static constexpr int32_t ID_FREE_FRIEND = 491;
  static constexpr int32_t ID_CASHBOX1 = 640;
  static constexpr int32_t ID_CASHBOX2 = 641;
  static constexpr int32_t ID_CASHBOX3 = 642;
  static constexpr int32_t ID_CASHBOX4 = 643;
  static constexpr int32_t ID_CASHBOX5 = 644;
  static constexpr int32_t ID_CHRISTMAS_SOCKS_EMPTY = 647;
  static constexpr int32_t ID_CHRISTMAS_SOCKS = 648;
  static constexpr int32_t ID_SANTA_CAP = 808;
  // The longest item name (NAME_MAX of the rules; that name is a macro of
  // the C library).
  static constexpr int32_t NAME_MAXLEN = 10;
  static constexpr int32_t MEDALINIT_TIME = 3600000;
  // Who a lunch feeds (lunchTargetRange_).
  static constexpr int32_t LUNCHTRANGE_LEADER = 0;
  static constexpr int32_t LUNCHTRANGE_TEAM = 1;
  static constexpr int32_t LUNCHTRANGE_FIELD = 2;
  // The tool's use effect, entry 0 of toolUseEffect_; for a box entry 1 is
  // its kind, an index into BOXTIME (minutes until it opens).
  static constexpr int32_t USEEFF_TOUGH = 0;
  static constexpr int32_t USEEFF_IQ = 1;
  static constexpr int32_t USEEFF_SPEED = 2;
  static constexpr int32_t USEEFF_AIM = 3;
  static constexpr int32_t USEEFF_REACT = 4;
  static constexpr int32_t USEEFF_LUCK = 5;
  static constexpr int32_t USEEFF_ENERGY = 6;
  static constexpr int32_t USEEFF_AURA = 7;
  static constexpr int32_t USEEFF_BOX = 8;
  static constexpr int32_t USEEFF_STAMINA_SPEED = 9;
  static constexpr int32_t USEEFF_SPECIAL_BOX = 10;
  static constexpr std::array<bool, 11> USEEFF_IS_PILOT = {true, true, true, true,  true, true,
                                                           true, true, false, false, false};
  static constexpr std::array<int32_t, 5> BOXTIME = {0, 30, 360, 1440, 3600};
  // The first use effect acts on a pilot; false without one or for a kind
  // the table does not know.
  bool IsUseCafePilot() const;
  // A box's time to open in milliseconds, one hour less per medal spent, at
  // least 0; 0 for other items and for a box kind outside BOXTIME.
  int64_t GetUseItemTime(int32_t medal) const;
  // The script with a special-talk row {SCR_SPECIAL_TALK} in front when a
  // talk text is given and the script holds no such row; else the script.
  static IntTable CheckSpecialTalk(const IntTable& script, const String& text);
  // --- end of special items, tool use effects and lunch ranges ---
  static constexpr int32_t RANDOM_MATERIAL = -2;
  static constexpr int32_t RANDOM_EGG = -3;
  static constexpr int32_t RANDOM_PARTS = -4;
  static constexpr int32_t RANDOM_CASH = -5;
  static constexpr int32_t RANDOM_MONEY = -6;
  static constexpr int32_t RANDOM_DATA = -7;
  static constexpr int32_t RANDOM_MEDAL = -8;
  static constexpr int32_t RANDOM_SEED = -9;
  static constexpr int32_t RANDOM_TOOL = -10;
  static constexpr int32_t RANDOM_CASHBOX = -11;
  static constexpr int32_t RANDOM_ETC = -12;
  static constexpr int32_t RANDOM_EGG2 = -13;
  static constexpr int32_t RANDOM_CASH2 = -14;
  static constexpr int32_t RANDOM_MEDAL2 = -15;
  static constexpr int32_t RANDOM_END = -16;
  static int32_t GetEquipId(int32_t categoryId);
  int32_t GetEquipId() const { return GetEquipId(category_); }
  bool IsEquip() const { return GetEquipId() != -1; }
  static int32_t GetEquipMainStatus(int32_t categoryId);
  int32_t GetEquipMainStatus() const { return GetEquipMainStatus(category_); }
  String GetName() const { return name_; }
  String GetName(int32_t quality) const;
  int32_t GetRank() const { return GetRank(0); }
  int32_t GetRank(int32_t quality) const;
  // --- count texts (ItemDataNumText.cpp) ---
  // Money for the money item; else the number (grouped for FLAG_FIG) with
  // the unit behind it in Japanese ("個" without a unit), "x" in front in
  // other languages.
  String GetNumText(int64_t num) const;

  // Combination of this material with another: 1 good, -1 bad, 0 none (also
  // for an id past the bits); a negative id other than -1 raises
  // ArgumentOutOfRangeException.
  int32_t GetCombination(int32_t itemId) const;
  // The words of combinationBits_ that give every id of a table of
  // itemCount items its two bits.
  static int32_t CombinationWords(int32_t itemCount);
  // An id past the bits raises ArgumentOutOfRangeException naming it.
  void _setCombination(int32_t itemId, int32_t v);
  // False for ids past the saved words.
  bool IsFindCombination(int32_t itemId) const;
  // An id outside 0 to 223 raises ArgumentOutOfRangeException naming it.
  void SetFindCombination(int32_t itemId, bool find);
  bool IsFindReinforce(int32_t groupId) const;
  void SetFindReinforce(int32_t groupId, bool find);
  // Table links of the boot's master-data loading (ItemDataTables.cpp).
  // The tool has a use effect, so the cafe offers it.
  bool IsUseCafe() const { return !toolUseEffect_.IsNull() && toolUseEffect_.Length() > 0; }
  // Records v on the record of itemId1 for itemId2 and on that of itemId2
  // for itemId1; nothing when either id is -1. An id naming no record of
  // AppData::itemData_, or one past the found combinations' ids (its
  // combination could never be marked found), raises IllegalFileException.
  static void SetCombination(int32_t itemId1, int32_t itemId2, int32_t v);
  // For a medal-shop entry: the floor, item or character its exec script
  // hands out, or null (set by the boot's loading, not saved).
  std::shared_ptr<class DataPack> medalRelationData_;

  String name_;
  String omit_;
  int32_t category_ = CATEGORY_ITEM;
  int32_t attribute_ = 0;
  int32_t icon_ = 0;
  int32_t value_ = -1;
  int32_t lotValue_ = -1;
  int32_t rare_ = 0;
  int32_t appearGuildRank_ = -1;
  sys::Array<int8_t> appearTechnology_;
  bool isSaleNormal_ = false;
  bool isSaleTansel_ = false;
  bool isLottery_ = false;
  int32_t priority_ = 0;
  int32_t firstStock_ = 0;
  String unit_;
  int32_t priceBase_ = 0;
  int32_t raise_ = 0;
  int32_t composeExp_ = 0;
  int32_t composeDurability_ = -1;
  int32_t medalshopGroup_ = 0;
  int32_t medalshopBaseCost_ = 0;
  int32_t medalshopMax_ = -1;
  int32_t medalshopRaiseBuyNum_ = -1;
  int32_t medalshopRaiseRevise_ = 0;
  bool medalshopRaisePermanence_ = false;
  int32_t toolSkilId_ = -1;
  int32_t toolValue_ = 0;
  int32_t toolUseTime_ = -1;
  IntArray toolUseEffect_ = IntArray(0);
  IntTable equipStatus_ = IntTable(0);
  String equipPotentText_;
  sys::Array<sys::Array<IntTable>> equipPotence_;
  int32_t equipHead_ = 0;
  int32_t equipBody_ = 0;
  int32_t analyzeItem_ = -1;
  int32_t analyzeItemNum_ = 0;
  int32_t analyzeRatio_ = 0;
  int32_t analyzeCost_ = 0;
  int32_t analyzePotentType_ = -1;
  int32_t analyzePotentValue_ = 0;
  sys::Array<IntTable> reinforceTable_;
  int32_t lunchReadyHour_ = 0;
  int32_t lunchPotentTiming_ = 0;
  int32_t lunchTargetRange_ = 0;
  sys::Array<sys::Array<IntTable>> lunchPotentTerms_;
  int32_t lunchPotentValue_ = 0;
  sys::Array<sys::Array<IntTable>> lunchPotence_;
  int32_t lunchPotentTurn_ = 0;
  IntArray relationalLand_ = IntArray(0);
  IntTable combination_ = IntTable(0);
  IntTable data_;
  int32_t timing_ = 0;
  IntTable termsScript_;
  IntTable findsScript_;
  IntTable getScript_;
  IntTable execsScript_;
  String explain_;
  String enchantExplain_;
  IntArray platforms_ = IntArray(3);
  int32_t equipMainValue_ = 0;
  bool isAppearTerm_ = false;

  int32_t sort_ = 0;
  int32_t state_ = STATE_UNFINDED;
  bool new_ = false;
  bool newProducts_ = false;
  bool read_ = false;
  bool notice_ = false;
  bool analyzed_ = false;
  int64_t lunchReadyBegin_ = 0;
  int32_t buyNum_ = 0;
  int64_t price_ = 0;
  int32_t buyContinues_ = 0;
  int64_t lastBuyTime_ = -1;
  int32_t medalCost_ = 0;
  bool shopSale_ = false;
  bool isCollectRandomQuest_ = false;
  bool hiddenNew_ = false;
  IntArray findCombinationBits_;
  int32_t findReinforceBits_ = 0;
  // Two bits per item id: 01 good, 10 bad (materials only). The boot's
  // loading sizes them to the item table (CombinationWords); a record made
  // elsewhere covers ids 0 to 207.
  IntArray combinationBits_ = IntArray(13);
};

using ItemDataPtr = std::shared_ptr<ItemData>;

}  // namespace game
