#pragma once
// The second role of the game state's members: the economy's rules. It
// holds money, stamina, points and rank with the calendar bonuses' ratios,
// the draws (weighted choice, the banded pools of materials, parts, seeds
// and eggs, random-table rewards, aircraft lotteries, cash boxes, the
// merchant's restock), packed element numbers and the objects built from
// them, belongings, the store and the shop goods, the best value levels and
// the play points, aircraft bookkeeping, the emphasised room objects,
// decorations and photo bonuses, the team rating, the random field maps,
// and the costs and limits with the team name, the platform and the
// player's zone.
//
// It stands on the saves, whose state it reads and changes. A few rules
// need later roles: the first fire part and the team rating run events and
// scripts, and the friend-invitation period reads the player's calendar;
// they reach them through App().

#include "game/core/AppDataSaves.h"

namespace game {

class AppDataRules : public AppDataSaves {
 public:
  // --- money, stamina, points and rank (core/rules/AppDataMoney.cpp) ---------
  static constexpr int32_t REPORTFLAG_IN = 1;
  static constexpr int32_t REPORTFLAG_OUT = 2;
  static constexpr int32_t POINT_MAX = 9999;
  static constexpr int32_t STAMINA_MAX = 60;

  // Money and the long sums saturate at the 64-bit limits instead of
  // wrapping; report -1 records no report line.
  int64_t AddMoney(int64_t add, int32_t report);
  int64_t AddMoney(int64_t add) { return AddMoney(add, REPORT_ETC); }
  // Money may go below 0: callers test CheckMoney first.
  int64_t SubMoney(int64_t sub, int32_t report);
  int64_t SubMoney(int64_t sub) { return SubMoney(sub, REPORT_ETC); }
  // price < 1, or the money is at least price.
  bool CheckMoney(int64_t price) const;
  // Adds add to line index of direction type in both periods.
  void AddReport(int32_t type, int32_t index, int32_t add);

  int32_t GetStaminaMax() const { return GetStaminaMax(save_->ints[SAVEI_RANK]); }
  // 14 below rank 2, rising with the rank to at most 60.
  static int32_t GetStaminaMax(int32_t rank);
  // Stamina within 0 and GetStaminaMax().
  int32_t AddStamina(int32_t add);
  int32_t SubStamina(int32_t sub);
  // Seconds one stamina point takes to come back.
  int32_t GetStaminaTime() const;
  static int32_t GetStaminaRatio() { return 100; }

  // Points within 0 and POINT_MAX; the total counts every positive add.
  int32_t AddPoint(int32_t add);
  int64_t SubPoint(int32_t sub);

  // The rank saturates at the 32-bit limits; the rank-up row of the
  // check-script scan starts again from its first record.
  void RankUp(int32_t up);
  void RankUp() { RankUp(1); }
  static int32_t GetTeamRankMax() { return 999; }
  void AddRankPoint(int32_t value);

  // Calendar bonuses: percentages, 100 while the bonus is not active.
  bool CheckCalendarBonus(int32_t bonusId) const;
  int32_t GetRevisePurchaseRatio() const;
  int32_t GetRevisePriceRatio() const;
  int32_t GetReviseStaminaRatio() const;
  int32_t GetReviseExpRatio() const;
  int32_t GetReviseDropRatio() const;
  int32_t GetReviseMoneyRatio() const;
  int32_t GetReviseSkillPointRatio() const;

  // Marks the first aircraft got and appends it to the owned list.
  void AddAirplane(const AirplanePtr& airplane);

 protected:
  // After a change of the figures the base screen shows: every form is drawn
  // again unless the base screen itself is on top.
  void redrawFigures();

 public:
  // --- lotteries (AppDataLottery.cpp) ----------------------------------------
  // Weighted choice over the shared generator; -1 for none, an empty array or
  // a zero total. The weights are summed in 64 bits.
  static int32_t RandomChoice(const IntArray& ratio);
  static int32_t RandomChoice(const IntArray& ratio, int32_t ratioTotal);
  // The money, research points and medals a reward is worth at the rank,
  // each drawn from the shared generator; worked in 64 bits.
  int64_t RandomChoiceMoney() const;
  int32_t RandomChoicePoint() const;
  int32_t RandomChoiceMedal() const;

  // --- packed element numbers (AppDataElements.cpp) --------------------------
  // Packed element kinds (UnpackElementsInfo position 0); ELEMENT_ITEM and
  // ELEMENT_AIRPLANE stand with the saves (AppDataSaves.h).
  static constexpr int32_t ELEMENT_PARTS = 1;
  // A packed element number splits into {kind, attribute, quality, id}: kind
  // 0 item, 1 parts, 2 aircraft (any other value names no known kind),
  // attribute and quality -1 when not given, id the master-data id. -1, "no
  // element", gives none. Each call returns its own value.
  static std::optional<std::array<int32_t, 4>> UnpackElementsInfo(int32_t value);
  // The index into the owned item stacks of an item id and quality; -1 when
  // the id has no row of itemIndexTable_ or the quality lies outside it.
  int32_t GetItemIndex(int32_t itemId, int32_t quality) const;

  // --- gifts from packed numbers, appearance runs, reinforce times and short
  // names (core/rules/AppDataScriptRules.cpp) ---------------------------------
  // A pack of its own holding an object built from a packed element number: an
  // aircraft of the model (its own colour), a part (a given attribute also
  // becomes its default) or an item stack of one piece; fields not given keep
  // the model's defaults. None for -1 and for a number of no known kind; an
  // id naming no record raises ArgumentOutOfRangeException.
  std::shared_ptr<DataPack> UnpackElements(int32_t value) const;
  // The appearance run after a guild rank-up or a technology change: the
  // step (SAVEI_UPDATE_GUILDRANK_TECH) goes to 0 and the run starts at once.
  void StartUpdateGuildRankOrTechnology();
  // Finds the aircraft models, parts, items and quests whose appear terms
  // hold, one kind after another; a quest waits while a pop-up is queued, so
  // a run takes at least two calls. Nothing while the step is -1.
  void UpdateGuildRankOrTechnology();
  // Workshop time (ms) of changing a part's reinforce slots: one row per
  // slot {chosen index into items_ or -1, skip mark, recycle mark}.
  int64_t GetPartsReinforceTime(const std::shared_ptr<Parts>& parts, const IntTable& reinforceSlots) const;
  // The name shortened, last characters first, to fit 30 pixels of the
  // default font (24 when its first character is 8 pixels or wider).
  static String GetOmitName(const String& name);

  // --- belongings, the store and the shop goods (core/rules/AppDataStock.cpp) ---
  // Owned parts are parts_ in the order got; owned item stacks are items_,
  // indexed by GetItemIndex. While updateStoreEnable_ is set, every change of
  // the parts or of a store item's stock recomputes the store.
  void AddStockParts(const std::shared_ptr<Parts>& parts) { AddStockParts(parts, true); }
  // With acquire: marks the first weapon or part, finds its special effects,
  // counts the model (at most 999) and runs the fire-part event once.
  void AddStockParts(const std::shared_ptr<Parts>& parts, bool acquire);
  void SubStockParts(const std::shared_ptr<Parts>& parts);
  // The stack, or null for an id or quality that names none.
  std::shared_ptr<Item> GetItem(int32_t itemId, int32_t quality) const;
  // Over all qualities; one stack (0 when there is none).
  int64_t GetStockItem(int32_t itemId) const;
  int64_t GetStockItem(int32_t itemId, int32_t quality) const;
  // Nothing when there is no such stack.
  void AddStockItem(int32_t itemId, int64_t stock) { AddStockItem(itemId, 0, stock); }
  void AddStockItem(int32_t itemId, int32_t quality, int64_t stock);
  void SubStockItem(int32_t itemId, int64_t stock) { AddStockItem(itemId, 0, -stock); }
  void SubStockItem(int32_t itemId, int32_t quality, int64_t stock) { AddStockItem(itemId, quality, -stock); }
  // The owned parts plus the stock of every store item (saturating).
  int32_t GetStoreItemNum() const;
  // The capacity of the built storage floors of the base.
  int32_t GetStoreItemMax() const;
  // Recomputes the figures and overflowGoods_, the goods over capacity
  // (cheap low-rank materials first, parts in a running lab task last);
  // true when the belongings have just started to exceed the capacity.
  bool UpdateStore();
  void SetUpdateStore(bool enable);
  // Equal items (item id and quality) share one entry; options {count,
  // important}. A part is always one entry of count 1.
  void AddShopGoods(const DataPack& goods) { AddShopGoods(goods, 1, false); }
  void AddShopGoods(const DataPack& goods, int32_t num) { AddShopGoods(goods, num, false); }
  void AddShopGoods(const DataPack& goods, int32_t num, bool important);
  // Lowers the count of the entry holding the same object; below 1 it goes.
  void DelShopGoods(const DataPack& goods) { DelShopGoods(goods, 1); }
  void DelShopGoods(const DataPack& goods, int32_t num);
  // The part is the object of a running lab task on a floor of the base.
  bool IsPartsWorking(const std::shared_ptr<Parts>& parts) const;

  bool updateStoreEnable_ = true;

  // --- high values and play points (core/rules/AppDataGuild.cpp) -------------
  // The best value level among the records the player can obtain ("found":
  // state not 0); the lotteries and drops scale by it.
  int32_t GetHighValueFromPartsAndPlane() const;
  int32_t GetHighValueFromMaterial() const;
  int32_t GetHighValueFromMaterialAll() const;
  int32_t GetHighValueFromPlane() const { return GetHighValueFromPlane(-1); }
  int32_t GetHighValueFromPlane(int32_t type) const;
  int32_t GetHighValueFromPlaneAll() const { return GetHighValueFromPlaneAll(-1); }
  int32_t GetHighValueFromPlaneAll(int32_t type) const;
  // Of one part category (an index of partsDataTable_).
  int32_t GetHighValueFromPartsOfCategory(int32_t category) const;
  int32_t GetHighValueFromPartsAllOfCategory(int32_t category) const;
  // Over the categories whose weapon mark is partsType (-1 any).
  int32_t GetHighValueFromParts() const { return GetHighValueFromParts(-1); }
  int32_t GetHighValueFromParts(int32_t partsType) const;
  int32_t GetHighValueFromPartsAll() const { return GetHighValueFromPartsAll(-1); }
  int32_t GetHighValueFromPartsAll(int32_t partsType) const;
  // Per technology column 0 and 1, over the found lottery models.
  std::array<int32_t, 2> GetHighValueFromPlanes() const;
  // Rows {count, points} of rank, money, decorations and cleared or lost
  // stages; the form with an array fills it (a new one when null).
  LongTable GetPlayPointDetails() const { return GetPlayPointDetails(LongTable()); }
  LongTable GetPlayPointDetails(LongTable details) const;
  int64_t GetPlayPoint() const;

  // --- the banded lottery pools and the Tansel restock
  // (core/rules/AppDataTansel.cpp) --------------------------------------------
  // Candidates of one kind (DataPack type) at a value level; defined in
  // core/rules/AppDataLotCandidate.h, since it holds the pack by value.
  struct LotCandidate;
  // The banded choice: mainList holds the candidates in the band, subList
  // those below it, which fill mainList up to candidateNumMin whole levels
  // at a time; closer levels weigh more, rarer records less. none for no
  // candidate.
  std::optional<DataPack> RandomChoiceData(std::vector<LotCandidate> mainList, std::vector<LotCandidate> subList,
                                           int32_t candidateNumMin) const;
  // Equal chances among the seed records; null for none.
  std::shared_ptr<ItemData> RandomChoiceSeed(bool lottery, bool premium) const;
  // An egg material from the band under the best material value (weak
  // lowers the ceiling); null for none.
  std::shared_ptr<ItemData> RandomChoiceEgg(bool lottery, bool premium, bool weak) const;
  // Restocks the shop for the merchant's visit from the saved seed: the
  // important goods stay, the rest is drawn anew, and the seed of the next
  // visit is saved. The shared generator is reseeded from the clock after.
  void ResetTanselShop();

  // --- aircraft bookkeeping, room emphasis, decorations, photo bonuses and
  // calendar bonuses (core/rules/AppDataAircraft.cpp) -------------------------
  // The owned aircraft of that id added last, or null.
  AirplanePtr SearchAirplane(int32_t id) const;
  // Cancels its workshop task (a failing cancel is dropped), frees its
  // parking place and its hangar object, and drops it from airplanes_.
  void RemoveAirplane(const AirplanePtr& airplane);
  // A null pilot is ignored; the aircraft may be null.
  void SetBoardingAirplane(const std::shared_ptr<Character>& pilot, const AirplanePtr& airplane);
  // {parts to fit, parts to take off}: the part slots against the parts
  // fitted before, each object matched at most once by identity.
  std::array<std::vector<std::shared_ptr<Parts>>, 2> GetAirplaneImproveInfo(
      const AirplanePtr& airplane, const std::vector<std::shared_ptr<Parts>>& oldEquipParts) const;
  int64_t GetAirplaneImproveTime(const AirplanePtr& airplane,
                                 const std::vector<std::shared_ptr<Parts>>& oldEquipParts) const;
  // The finished parking floors (floor model 1).
  int32_t GetAirplaneMax() const;
  // The salvage aircraft whose salvage time has run out, in list order; none
  // when there is none.
  std::optional<std::vector<AirplanePtr>> GetSalvageLostAirplanes() const;

  static constexpr size_t ROOM_OBJECT_EMPHASIS_MAX = 127;
  // Data that holds no item record, character or item stack is not
  // recorded, nor an entry twice, nor more than ROOM_OBJECT_EMPHASIS_MAX; a
  // scene or type outside a byte (0 to 255) is refused with
  // ArgumentException.
  void AddRoomObjectEmphasis(int32_t scene, int32_t type, const std::shared_ptr<DataPack>& data);
  void AddRoomObjectEmphasis(const RoomObject& obj);
  // The first entry of the scene and type whose data is the same reference.
  int32_t SearchRoomObjectEmphasis(int32_t scene, int32_t type, const std::shared_ptr<DataPack>& data) const;
  int32_t SearchRoomObjectEmphasis(const RoomObject& obj) const;

  // The ranks acquired over all decorations.
  int32_t GetAcquireDecorations() const;
  // A decoration's next rank can be acquired; only once the quest board
  // works and a quest has been cleared.
  bool CheckAcquireDecoration() const;
  // Every decoration re-checks the acquire term of its next rank; only once
  // the quest board works and a quest has been cleared.
  void UpdateAcquireDecoration();
  // Locked photo bonuses whose points are reached unlock.
  void UpdatePhotoBonus();
  void SetCalendarBonus(int32_t bonusId, bool enable);

  // --- aircraft lookup in a list (core/rules/AppDataSaveScores.cpp) ----------
  // The aircraft of that id in list, searched from the last entry; null when
  // none. The loader resolves the stored sortie aircraft with it.
  static AirplanePtr SearchAirplane(const std::vector<AirplanePtr>& list, int32_t id);

  // --- photo bonus thresholds (core/rules/AppDataRewards.cpp) ----------------
  // Every photo bonus's points_: its pointRatio_ share of the highest photo
  // points of all creatures without FLAG_HIDE (a new game and a load).
  void SetPhotoBonusPoints();

  // --- the material and part pools (core/rules/AppDataLotteryPools.cpp) ------
  // A part model of a category of the type (-1 any, else 0 parts or 1
  // weapons) from the banded pools up to the best value owned; null for
  // none.
  std::shared_ptr<PartsData> RandomChoiceParts(int32_t partsType, bool lottery, bool premium) const;
  // A material (no egg, no composed durability) from the banded pools;
  // null for none.
  std::shared_ptr<ItemData> RandomChoiceMaterial(bool lottery, bool premium) const;

  // --- random-table rewards (core/rules/AppDataRandomItems.cpp) --------------
  // A tool, or a cash box, from the banded pools; null for none.
  std::shared_ptr<ItemData> RandomChoiceTool(bool lottery, bool premium) const;
  std::shared_ptr<ItemData> RandomChoiceCashBox(bool lottery, bool premium) const;
  // {item id, count} of a cash item the drawn budget affords; empty for none.
  IntArray RandomChoiceCashItem(bool weak) const;
  // The record a random-table id gives, as a TYPE_ITEM_DATA or
  // TYPE_PARTS_DATA pack with its count in option 0; none for an id that is
  // no random table or a draw that finds nothing. The stage (may be null)
  // weighs the materials by its landform.
  std::optional<DataPack> GetRandomItem(int32_t randomId, const StageData* stage) const;
  // A new Parts (TYPE_PARTS) or Item (TYPE_ITEM) drawn from the random table
  // with count num (at least 1) times the drawn count in option 0; rare
  // records only when rare is set, a seed after ten draws that give none.
  // none for an id that is no random table.
  std::optional<DataPack> MakeRandomItem(int32_t randomId, int32_t num, int32_t attribute, bool rare,
                                         const StageData* stage) const;
  std::optional<DataPack> MakeRandomItem(int32_t randomId, int32_t num, int32_t attribute, bool rare,
                                         int32_t attributeRatio, const StageData* stage) const;

  // --- durations, calendars and name filling (presentation/AppDataTime.cpp) ---
  // The player's zone offset east of UTC in milliseconds (0 without a system
  // save, or for a zone the table lacks: logged once per id).
  int64_t timeZoneOffset() const;

  // --- random field maps (AppDataRandomMap.cpp) ------------------------------
  // One attempt at the route map of a generated field stage: rows of cells
  // (-1 empty, 0 route, 1 start, 2 goal) cropped to the cells in use, or null
  // when the attempt failed (the caller tries again; each attempt continues
  // the shared generator). height is odd (lanes on the even rows), width at
  // least 3. On success info, when given, gets {goal distance, route cells}.
  static IntTable CreateRandomMap(int32_t width, int32_t height, int32_t topography, const IntArray& info);
  // Breadth-first step counts from (startX, startY) over non-empty cells;
  // -1 where unreachable.
  static IntTable MakeDistMap(const IntTable& cells, int32_t startX, int32_t startY, int32_t width,
                              int32_t height);

  // --- costs, limits, team name and clock (core/rules/AppDataCosts.cpp) ------
  // Medals to revive a unit in battle: 2, then 4 after one revival, then 5.
  int32_t GetRecoveryCost() const;
  static int32_t GetRetryCost() { return 10; }
  // Worked in 64 bits and held within the int range.
  int32_t GetLoginGoldMax() const;
  int32_t GetLoginMedalMax() const;
  int32_t GetLoginPointMax() const;
  int32_t GetTrunkMax() const;
  static int32_t GetTrankExpandAdd() { return 5; }
  static int32_t GetTrunkExpandMax() { return 8; }
  static int32_t GetTrunkExpandCost() { return 10; }
  static int32_t GetFriendInviteMax() { return 5; }
  static int32_t GetFriendInviteBonus() { return 10; }
  // 2015-12-01 00:00 in the player's zone (ms).
  int64_t GetFriendInviteTerm();
  // Whole days from today 00:00 to the term; 0 once it has passed.
  int32_t GetFriendInviteRemainDays();
  static int32_t GetPlatform();
  // The language code begins with ja, zh or ko in any letter case.
  static bool IsJapaneseStyle();
  int64_t GetLocalTime(int64_t utcTime) const { return utcTime + timeZoneOffset(); }
  int64_t GetUtcTime(int64_t localTime) const { return localTime - timeZoneOffset(); }
  // The player's team name (the save's when name is null) behind the
  // pictographs of the owned wappens in table order. Wappen codes and any
  // other angle brackets in the name itself show as plain text, so a name
  // cannot add markup.
  String GetTeamName(const String& name) const;
  // Each wappen pictograph of str once, in table order at the front, then
  // the rest of the text with its angle brackets as plain text; null for
  // null.
  String RemoveDoubleWappenPhotoGraph(const String& str) const;
  // Ids outside the guides do nothing.
  void ClearTouchGuide(int32_t id);

  // --- team rating and photo bonus rules (core/rules/AppDataTeamRating.cpp) ---
  // Every "<class>" becomes the name of the rating class at SAVEI_TEAM_RATING,
  // held within 0 and the last class; without a save that holds the slot or
  // without class records the text stays as it is.
  String ReplaceTeamRating(const String& text) const;
  // The promotion: the next class (the last one past the end of the table)
  // runs its clear script with its name as the text, queues a pop-up per
  // prize row that names an element, then SAVEI_TEAM_RATING rises by one.
  // Without a game or class records nothing changes
  // (InvalidOperationException).
  void TeamRatingUp();
  // The pop-up text of a prize row {element, count}: the element's name,
  // and the count when it is above 1.
  String GetRatingPrizeText(int32_t element, int32_t count) const;
  // Pays a reached photo bonus: its script (event EVENT_PHOTO_BONUS when it
  // has none) runs as a pop-up script with the points in thousands as text
  // and {item_, itemNum_} as numbers; a failure inside it is dropped, and
  // the bonus is collected (STATE_COMPLETE) either way.
  void AcquirePhotoBonus(PhotoBonusData& bonus);

  // --- aircraft lotteries and cash boxes (core/rules/AppDataCashBox.cpp) -----
  // An aircraft model of the player's technology levels: lucky draws rare-1
  // models (or, premium, fades lower levels faster), premium only rare
  // models; the ten (or a fifth) closest keep their weight. null for none.
  std::shared_ptr<AirplaneData> RandomChoicePlane(bool lottery, bool premium, bool lucky) const;
  // The contents of an opened cash box of rank 0 to 4: one row of the rank's
  // table drawn by weight, its random reward made, the count scaled by the
  // row's percentage and the quality held within the row's range; gold in
  // steps of 50. none when the reward draws nothing or the rank is outside
  // the table.
  std::optional<DataPack> MakeCashBoxItem(int32_t rank) const;

  // --- packed numbers of owned objects (core/rules/AppDataElementPacking.cpp) ---
  // The packed element number of an owned part, aircraft or item stack; -1
  // for any other pack. A field the number cannot hold raises
  // ArgumentOutOfRangeException rather than spill into its neighbour.
  static int32_t PackElements(const DataPack& data);
  // As UnpackElements(value), but a quality not given is drawn with the
  // bonus row (aircraft and parts; items keep 0), and a part's attribute not
  // given is drawn favouring the priority attribute with the change chance
  // (-1 the part's own chance).
  std::shared_ptr<DataPack> UnpackElements(int32_t value, int32_t randomQualityBonus,
                                           int32_t randomAttributePriority) const {
    return UnpackElements(value, randomQualityBonus, randomAttributePriority, -1);
  }
  std::shared_ptr<DataPack> UnpackElements(int32_t value, int32_t randomQualityBonus, int32_t randomAttributePriority,
                                           int32_t randomAttributeRatio) const;

 protected:
  explicit AppDataRules(bool existAutoSave) : AppDataSaves(existAutoSave) {}
};

}  // namespace game
