#pragma once
// The game being played, as one value: everything the game save holds (its
// slots and the objects and lists its blocks are written from) and the
// queues that belong to that game alone. A load reads a record into a fresh
// PlayState and a new game starts from one; either replaces the live state
// in one step, so a load that fails leaves the game as it was. AppData
// derives from it, so the members keep their names there.
//
// The master-data records hold their own run-time states; those are no part
// of this value (see MasterStates in AppData).

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "game/core/GameTypes.h"

namespace orvel {
class Property;
class TextLayout;
}  // namespace orvel

namespace game {

class Airplane;
class ArenaLog;
class ArenaTeam;
class Card;
class Character;
class ItemData;
// The goods lists hold packs by value; the special members below are
// defined where the pack is complete (core/rules/PlayState.cpp).
class DataPack;
class DelayEvent;
class Hangar;
class LobbyPlayer;
class Parts;
class Quest;
class TrialEvent;

struct PlayState {
  // --- the shapes of the lists below ------------------------------------------
  // Sortie places: pilots, aircraft and the battle team.
  static constexpr int32_t SORTIE_MAX = 4;
  // Report lines [period][direction][line].
  static constexpr int32_t REPORTTERM_MONTH = 0;
  static constexpr int32_t REPORTTERM_YEAR = 1;
  static constexpr int32_t REPORTTERM_END = 2;
  static constexpr int32_t REPORTTYPE_IN = 0;
  static constexpr int32_t REPORTTYPE_OUT = 1;
  static constexpr int32_t REPORTTYPE_END = 2;
  static constexpr int32_t REPORT_PRIZE = 0;
  static constexpr int32_t REPORT_MAGAZINE = 1;
  static constexpr int32_t REPORT_EXPLORE = 2;
  static constexpr int32_t REPORT_RESEARCH = 3;
  static constexpr int32_t REPORT_STAFF = 4;
  static constexpr int32_t REPORT_PUBLICITY = 5;
  static constexpr int32_t REPORT_ETC = 6;
  static constexpr int32_t REPORT_END = 7;
  // The rows of the check-script scan, by when their records are tested.
  static constexpr int32_t TIMING_NONE = 0;
  static constexpr int32_t TIMING_FRAME = 1;
  static constexpr int32_t TIMING_SHORT = 2;
  static constexpr int32_t TIMING_MIDDLE = 3;
  static constexpr int32_t TIMING_LONG = 4;
  static constexpr int32_t TIMING_ACTIVE = 5;
  static constexpr int32_t TIMING_RANKUP = 6;
  static constexpr int32_t TIMING_END = 7;
  // Research bonuses: one int per aircraft kind and one per part category.
  static constexpr int32_t RESEARCH_AIRPLANE_KINDS = 7;
  // The touch guides, each {shown, count}.
  static constexpr int32_t TGUIDE_ADVENTURE = 0;
  static constexpr int32_t TGUIDE_AIRPLANE = 1;
  static constexpr int32_t TGUIDE_COMPOSE = 2;
  static constexpr int32_t TGUIDE_PILOT = 3;
  static constexpr int32_t TGUIDE_ACTION = 4;
  static constexpr int32_t TGUIDE_INFOMATION = 5;
  static constexpr int32_t TGUIDE_SYSTEM = 6;
  static constexpr int32_t TGUIDE_COMPOSE_PLANE = 7;
  static constexpr int32_t TGUIDE_COMPOSE_PARTS = 8;
  static constexpr int32_t TGUIDE_USEITEM = 9;
  static constexpr int32_t TGUIDE_RECRUIT = 10;
  static constexpr int32_t TGUIDE_REINFORCE = 11;
  static constexpr int32_t TGUIDE_ANALYZE = 12;
  static constexpr int32_t TGUIDE_TECHNOLOGY = 13;
  static constexpr int32_t TGUIDE_TEAM = 14;
  static constexpr int32_t TGUIDE_INVENTORY = 15;
  static constexpr int32_t TGUIDE_PLANEBOOK = 16;
  static constexpr int32_t TGUIDE_ALBUM = 17;
  static constexpr int32_t TGUIDE_SEBOOL = 18;
  static constexpr int32_t TGUIDE_DECORATION = 19;
  static constexpr int32_t TGUIDE_SAVE = 20;
  static constexpr int32_t TGUIDE_CONFIG = 21;
  static constexpr int32_t TGUIDE_MANUAL = 22;
  static constexpr int32_t TGUIDE_FRIEND = 23;
  static constexpr int32_t TGUIDE_TITLE = 24;
  static constexpr int32_t TGUIDE_LOST_PURCHASE = 25;
  static constexpr int32_t TGUIDE_LOST_MEDALGET = 26;
  static constexpr int32_t TGUIDE_BASE = 27;
  static constexpr int32_t TGUIDE_PILOT_CHANGE = 28;
  static constexpr int32_t TGUIDE_PLANE_CHANGE = 29;
  static constexpr int32_t TGUIDE_ARENA_REVANGE = 30;
  static constexpr int32_t TGUIDE_END = 31;
  // The ints of a queued pop-up message.
  static constexpr int32_t PMSGINT_START = 0;
  static constexpr int32_t PMSGINT_ID = 1;
  static constexpr int32_t PMSGINT_LENGTH = 2;
  static constexpr int32_t PMSGINT_KEY = 3;
  static constexpr int32_t PMSGINT_WAIT = 4;
  static constexpr int32_t PMSGINT_IS_ANIMATION = 5;
  static constexpr int32_t PMSGINT_CHARACTER = 6;
  static constexpr int32_t PMSGINT_END = 7;

  // One entry of the pop-up script queue.
  struct PopupScript {
    IntArray script;  // never null; empty for none
    int32_t popId = 0;
    String popMsg;  // "" for none
    std::array<int32_t, 3> info{};  // character id, wait, key
  };
  // A pop-up message waiting to show or showing.
  struct PopupMessage {
    std::shared_ptr<orvel::TextLayout> layout;
    std::array<int32_t, PMSGINT_END> ints{};
    IntArray arg;
  };
  // A room object shown with the emphasis mark until the player has looked
  // at it; scene 0 the pub, 1 the hangar.
  struct RoomObjectEmphasis {
    int32_t scene = 0;
    int32_t type = 0;
    std::shared_ptr<DataPack> data;  // null for none
  };

  // The touch guides none of which has been shown.
  static IntTable MakeTouchGuide();

  // --- the save record ----------------------------------------------------------
  // The slots of the game save (ints, longs, texts, sub-records) and the
  // bytes of its blocks as the last save or load left them.
  std::shared_ptr<orvel::Property> save_;

  // --- the squadron and its belongings ---------------------------------------
  // The pilots by id: the records of "charas.txt" and the pilots made in
  // play; empty slots are null.
  Array<std::shared_ptr<Character>> characters_ = Array<std::shared_ptr<Character>>(0);
  std::vector<std::shared_ptr<Character>> members_;
  std::vector<std::shared_ptr<Character>> pupilList_;
  std::vector<std::shared_ptr<Airplane>> airplanes_;
  std::vector<std::shared_ptr<Airplane>> salvageAirplanes_;
  std::vector<std::shared_ptr<Airplane>> trunkAirplanes_;
  // Owned parts in the order got.
  std::vector<std::shared_ptr<Parts>> parts_;
  std::shared_ptr<Hangar> hangar_;
  // The sortie places and the battle team (whose fourth place is not saved).
  std::array<std::shared_ptr<Character>, SORTIE_MAX> sortiePilots_{};
  std::array<std::shared_ptr<Airplane>, SORTIE_MAX> sortiePlanes_{};
  std::array<std::shared_ptr<Character>, SORTIE_MAX> battleTeam_{};
  // The battle hand, in hand order; a new game deals five.
  std::vector<std::shared_ptr<Card>> cards_;
  // The player's quests on the board, in posting order.
  std::vector<std::shared_ptr<Quest>> questList_;

  // --- goods ---------------------------------------------------------------------
  // Goods offered in the shop: options {count, important}.
  std::vector<DataPack> shopGoods_;
  // Goods over capacity: an item stack copy with the number to clear in
  // option 0, or an owned part with option 0 = 1.
  std::vector<DataPack> overflowGoods_;
  // Gifts of the lotteries waiting to be handed over.
  std::vector<DataPack> lotteryGiftBuffer_;
  std::vector<RoomObjectEmphasis> roomObjectEmphasis_;

  // --- events and scripts --------------------------------------------------------
  // Runs of each event, by event id.
  IntArray eventNum_ = IntArray(0);
  std::vector<std::shared_ptr<DelayEvent>> delayEvents_;
  std::vector<PopupScript> popupScriptBuffer_;
  std::vector<PopupMessage> popupMessages_;
  // The check-script scan: its pause and each row's position.
  int32_t checkScriptWait_ = 0;
  IntArray checkScriptIndex_ = IntArray(TIMING_END);
  // Per touch guide {shown, count}.
  IntTable touchGuide_ = MakeTouchGuide();
  // Issued news: {news id, text argument}.
  std::vector<std::pair<int32_t, String>> backnumber_;
  // The string table the save's texts were numbered in; a save empties it.
  std::vector<String> strTable_;
  // Timed items: rows {item id, start ms, duration ms, 0...} of 10 longs.
  std::vector<LongArray> usingItems_;
  // Slot d for day d of the trial series; null until generated or before a
  // series.
  Array<std::shared_ptr<TrialEvent>> trialEvents_;
  // Compensation texts waiting to be handed over.
  std::vector<String> compensations_;
  IntArray advInventoryRecord_ = IntArray(0);
  // --- the sortie under way, set by its departure ---
  // The provisions it carries, from the front (null past the last).
  Array<std::shared_ptr<ItemData>> advInventory_ = Array<std::shared_ptr<ItemData>>(0);
  // The arena opponent and the log of a revenge (the outcome is
  // battleArenaResult_).
  std::shared_ptr<ArenaTeam> battleArenaTeam_;
  std::shared_ptr<ArenaLog> battleArenaLog_;
  // --- end of the sortie under way ---

  // --- figures -------------------------------------------------------------------
  // Income and expense by [period][direction][line].
  std::array<std::array<std::array<int64_t, REPORT_END>, REPORTTYPE_END>, REPORTTERM_END> recordReports_{};
  IntArray researchAirplaneBonus_ = IntArray(RESEARCH_AIRPLANE_KINDS);
  IntArray researchPartsBonus_ = IntArray(0);
  // The play points of the last count, its 4 x 2 details and the best marks.
  int64_t lastPlayPoint_ = 0;
  std::array<std::array<int64_t, 2>, 4> lastPlayPointDetails_{};
  int32_t playPointDecoId_ = -1;
  int32_t playPointDecoRank_ = 0;
  int32_t playPointClearArea_ = -1;
  int32_t playPointClearStage_ = 0;
  int64_t playPointHighScore_ = 0;

  // --- friends, pupils and recruitment ------------------------------------------
  // Rows {friend id, number, character id, last date, use count}.
  std::vector<IntArray> mercenaryLog_;
  std::vector<IntArray> helperLog_;
  // What the last login brought from pupils: {mercenaries, helpers, gold,
  // points, medals}, and its items {packed element, count}.
  IntArray pupilLoginInfo_ = IntArray(5);
  std::vector<std::array<int32_t, 2>> pupilLoginItems_;
  // True while the pupils' login is being shown; a load clears it.
  bool isLoginPupil_ = false;
  // The mercenary advertisement: running, the chosen kind and budget, the
  // text sent with the request, the fetched candidates of other players, its
  // length and when it was posted (ms).
  bool recruitRun_ = false;
  IntArray recruitRequire_ = IntArray(0);
  String recruitUser_;
  std::vector<ByteArray> recruitEntry_;
  int64_t recruitTimeMax_ = 0;
  int64_t recruitBegin_ = 0;

  // --- the challenge in progress and the arena ---------------------------------
  IntArray challengePilots_ = IntArray(2);
  IntArray challengePlanes_ = IntArray(2);
  int32_t challengeStage_ = -1;
  int32_t challengeStart_ = -1;
  IntArray challengeItems_ = IntArray(0);
  int32_t challengeLunch_ = -1;
  bool challengeLunchTicket_ = false;
  // The co-op partner chosen in a lobby; none without one.
  std::shared_ptr<LobbyPlayer> challengeCoop_;
  // Arena logs: list 0 the defence, list 1 the offence. Shared with workers
  // under AppData::arenaLogLock_.
  std::array<std::vector<std::shared_ptr<ArenaLog>>, 2> arenaLog_;

  PlayState();
  ~PlayState();
  PlayState(PlayState&&) noexcept;
  PlayState& operator=(PlayState&&) noexcept;
  PlayState(const PlayState&) = delete;
  PlayState& operator=(const PlayState&) = delete;
};

}  // namespace game
