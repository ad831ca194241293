#pragma once
// The third role of the game state's members: events and the calendar. It
// holds the event-script runner (scripts run row by row, their commands and
// conditions, paused runs, the check-script scan, the pop-up script queue),
// the quests (the list, the board, random quests), the crew (hiring,
// mercenaries, pupils, friends' pilots and their logs, the pub guest), the
// calendar rules (guerrilla fields, timed items, campaigns, daily trials,
// challenge tickets), the arena's scores and logs, the medals, the day
// clock and the packing of element numbers.
//
// It stands on the economy, which the scripts' gifts, prizes and costs go
// through. Scripts and calendar rules also open screens, queue pop-up
// messages and let a pilot join on the field map; those members belong to
// later roles and are reached through App().

#include "game/core/AppDataRules.h"

namespace game {

class AppDataEvents : public AppDataRules {
 public:
  // --- crew: employment, mercenaries, pupils, guests and logs
  // (core/rules/AppDataCrew.cpp) ----------------------------------------------
  // Makes the character a member (player first, then pupils, then the rest
  // in their order) and gives it a free sortie slot, one with an aircraft
  // and an earlier one first.
  void Employ(const std::shared_ptr<Character>& chara);
  // Frees everything the member held; the first time no mercenary remains,
  // the free-mercenary offer starts.
  void Layoff(const std::shared_ptr<Character>& chara);
  int32_t GetMercenaryNum() const;
  std::vector<std::shared_ptr<Character>> GetMercenaries() const;
  static int32_t GetMercenaryMax() { return 3; }
  // Offers a recruitable pilot for 30 minutes, never the one just offered.
  void UpdateFreeMercenary();
  // A friend's pilot joins at the next id from 200 on.
  void AddNewCharacter(const std::shared_ptr<Character>& chara);
  // The current pupil; an out-of-range slot is reset to -1.
  std::shared_ptr<Character> GetPupil();
  std::shared_ptr<Character> GetPupil(int32_t number) const;
  bool CheckMercenaryFriend(int64_t friendId, int32_t number, int32_t belongCharaId) const;
  bool CheckMercenaryFriend(int64_t friendId) const;
  // Rows {friend id, number, character id, last date, use count}.
  void AddMercenaryLog(int32_t friendId, int32_t number, int32_t belongCharaId);
  void AddHelperLog(int32_t friendId, int32_t number, int32_t belongCharaId);
  IntArray GetMercenaryLog(int32_t friendId, int32_t number, int32_t belongCharaId) const;
  IntArray GetHelperLog(int32_t friendId, int32_t number, int32_t belongCharaId) const;
  // year * 10000 + month (from 0) * 100 + day, in the player's time zone.
  int32_t GetDate() const;
  // The start of the guest period (0:00, 6:00 or 18:00 local time) of now.
  int64_t GetLastGuestCharaTime() const;
  // With reset, the guest's own arrival rules run (Bell's shop, the paint
  // colours, Tansel's restock).
  void SetGuestChara(int32_t guestChara, bool reset);
  // At most one new pub guest a guest period; an emphasised guest stays.
  void UpdateGuestChara(bool force);
  // The lunch item in use, or null.
  std::shared_ptr<ItemData> GetUsingLunch() const;

 protected:
  // The guest's own shop state made afresh (Bell's absence, the paint
  // colours, Tansel's goods).
  void resetGuest(int32_t guestChara);
  // Finds, with a pop-up, every medal-shop item tied to the guest.
  void findGuestMedalShopItems(int32_t guestChara);

 public:
  // --- friends of the friend service (core/rules/AppDataFriend.cpp) ----------
  // A friend of the friend service's list has this id (its decimal text);
  // ids that are no decimal number match nothing.
  bool CheckFriend(int64_t friendId) const;
  // Below this many friends a team may still be asked to be one
  // (FRIEND_FREE_MAX of the friend service).
  static int32_t GetFriendFreeMax();
  // The friend service knows the player of that id (its decimal text) as
  // a confirmed friend.
  bool IsConfirmedFriend(int64_t friendId) const;

  // --- quests (AppDataQuest.cpp) ---------------------------------------------
  // hours[0] hours, plus up to (hours[1] - hours[0]) hours more in whole
  // minutes when a second entry is given and larger (ms).
  static int64_t GetRandomTime(const IntArray& hours);
  static int32_t GetAcceptQuestMax() { return 5; }

  // --- the quest list (core/rules/AppDataQuestList.cpp) ----------------------
  // A quest made from a record of questData_, numbered by SAVEI_QUEST_ID,
  // posted for a random time within the record's posting hours (no limit
  // without them) and added to questList_. A record the table does not
  // hold raises ArgumentException.
  std::shared_ptr<Quest> MakeQuest(const QuestData* data, bool popup);
  // The quest of that number in questList_, or null.
  std::shared_ptr<Quest> GetQuest(int32_t id) const;

  // --- the quest board rules (core/rules/AppDataQuestBoard.cpp) --------------
  // The quest made from data dated date, its template's bosses, level,
  // prizes and arguments taken from src when given, and posted as the
  // undated form does; none for a withdrawn record or one whose posting
  // would end within 15000 ms. A finds script that fails is dropped and the
  // quest is posted.
  std::shared_ptr<Quest> MakeQuest(const QuestData* data, int64_t date, bool popup) {
    return MakeQuest(data, date, popup, nullptr);
  }
  std::shared_ptr<Quest> MakeQuest(const QuestData* data, int64_t date, bool popup, const Quest* src);
  // Runs the board once: drops expired and withdrawn quests, re-posts fixed
  // records after their pauses (windows that passed while the game was
  // closed are skipped; a pause and window of no length leave the record
  // found), posts waiting records and, with FLAG_QUEST_RANDOM, the random
  // quests of the clock times passed since the last run (at most 64 hours
  // back, in the player's zone); with invest it completes the first finished
  // investment and answers true. Nothing without FLAG_QUEST.
  bool UpdateQuest() { return UpdateQuest(true); }
  bool UpdateQuest(bool invest);
  // Runs the quest's success events and script (a failure inside them is
  // dropped), completes it and takes it off the board; the second cleared
  // quest turns random quests on.
  void CompleteQuest(const std::shared_ptr<Quest>& quest, bool wait);
  // Runs the quest's failure events and script (a failure inside them is
  // dropped) and puts it back on the board.
  void FailedQuest(const std::shared_ptr<Quest>& quest, bool wait);
  // Counts one step of today's trial when it has that id, up to its terms.
  void TrialCountUp(int32_t id);
  // Quests accepted or running.
  int32_t GetAcceptQuestNum() const;
  // The quest of a record without posting it: dated, posting length drawn,
  // template values taken, client drawn from a client group.
  std::shared_ptr<Quest> makeQuest(const std::shared_ptr<QuestData>& data, int64_t date, const Quest* src);
  // The re-post loop of a fixed record waiting in STATE_REPOST.
  void repostQuest(QuestData& record, bool keepRandom);

  // --- random quests (core/rules/AppDataQuestRandom.cpp) ---------------------
  // Posts at most one random quest dated date from a template record fitting
  // a generated template quest.
  void AddRandomQuest() { AddRandomQuest(GetTimeMillis()); }
  void AddRandomQuest(int64_t date);
  // A generated template of the type (stage, bosses, level, target and
  // prize), or none.
  std::shared_ptr<Quest> MakeRandomQuest(int32_t questType);
  // The enemy draw of a random sortie quest is tried at most this often;
  // creature data without an enemy of some strength of the band gives fewer
  // enemies.
  static constexpr int32_t RANDOM_QUEST_ENEMY_TRIES = 100;

  // --- event scripts (core/rules/AppDataEvents.cpp, core/rules/AppDataScript.cpp,
  // core/rules/AppDataTerms.cpp) ----------------------------------------------
  // A script is rows of ints {command, arguments...}; an argument from
  // -2147483648 to -2147483549 stands for int argument 0 to 99 of the run.
  // Conditions are rows {negate, term, arguments..., min, max}.
  static constexpr int32_t EVENT_STAMINA_HEAL = 166;
  static constexpr int32_t EVENT_RECIPE_LUNCH = 315;
  static constexpr int32_t NEWSTYPE_NEWS = 0;
  static constexpr int32_t DLGID_QUESTION = 8001;
  // How deep scripts may run inside the rows of other scripts (events,
  // found records): a script that opens itself again fails at this depth
  // instead of exhausting the stack.
  static constexpr int32_t SCRIPT_NEST_MAX = 32;

  // Runs script from row line; the screen the last run row opened, or null.
  // A row {6, wait [, hour]} pauses the rest into delayEvents_; a row that
  // opens a screen hands the rest to that screen (the delayEvent_ of a
  // SubForm or RunwayForm, resumed when it closes). An unknown command does
  // nothing; a row that builds a floor (23) needs the game's hangar_
  // (InvalidOperationException).
  FormPtr ExecuteScript(const IntTable& script, bool popup, const String& args, const IntArray& argi, int32_t line);
  // One row; script is the row's whole script (may be null), used to find
  // the speaker and the owner.
  FormPtr ExecuteScript(const IntArray& scr, bool popup, const String& args, const IntArray& argi,
                        const IntTable& script);
  FormPtr ExecuteScript(const IntArray& scr, bool popup, const String& args, const IntArray& argi) {
    return ExecuteScript(scr, popup, args, argi, IntTable());
  }
  FormPtr ExecEvent(int32_t id, const String& args, const IntArray& argi);
  FormPtr ExecEvent(int32_t id) { return ExecEvent(id, String(), IntArray()); }
  FormPtr ExecEvent(int32_t id, const String& args) { return ExecEvent(id, args, IntArray()); }
  // Marks the event done and drops its paused runs.
  void EndEvent(int32_t id);
  // A paused run of the event waits in delayEvents_.
  bool CheckDelayEvent(int32_t id) const;
  // Queues a run of script from row 0 after wait base frames.
  void AddDelayScript(const IntTable& script, const String& args, const IntArray& argi, int32_t wait);
  // The stable number of a script held by a record (found by identity), -1
  // for none; GetDelayScript is its inverse (null for a number naming none).
  int32_t GetDelayId(const IntTable& script) const;
  IntTable GetDelayScript(int32_t delayId) const;
  // A row longer than the save's count byte (255 ints) is refused with
  // ArgumentException, and nothing is queued.
  void AddPopupScriptBuffer(int32_t key, const IntArray& script, int32_t popId, const String& popMsg, int32_t charaId,
                            int32_t wait);
  void InitCheckScriptData();
  // The character who speaks row scr of script, or null.
  std::shared_ptr<Character> GetScriptChara(const IntArray& scr, const IntTable& script) const;
  // Marks touch guide id (0 to 30) shown.
  void SetTouchGuide(int32_t id);
  // One base-screen frame of the queued delays: each, in list order, waits
  // for its hour, counts down, and runs once its wait was 1 or less. The
  // base reads the game hour once at the start of its update and passes it.
  void UpdateDelayEvents();
  void UpdateDelayEvents(int32_t hour);
  // One base-screen frame of the check-script scan: the frame row starts
  // over; unless the scan pauses, the rows from TIMING_FRAME on are walked
  // from their positions until one record is unfound and its terms hold
  // (CheckTerm finds it). When that queued a popup message or left the base
  // screen (frmGame_) off the top, the scan pauses 40 to 79 frames. True
  // when a record fired.
  bool UpdateCheckScript();
  // All rows hold (a null or empty list holds); one row.
  bool CheckTermScript(const IntTable& terms);
  bool CheckTermScript(const IntArray& term);
  // The mask of a flag row {command, low [, high]} from element first: the
  // low word zero-extended, high shifted left by 31.
  static int64_t ScriptFlagMask(const IntArray& row, int32_t first);
  // The time of day in game seconds, 0 to 86399, and its hour.
  int32_t GetTime() const;
  int32_t GetHour() const { return GetTime() / 3600; }

 protected:
  // A copy of the row with its placeholders replaced by the run's int
  // arguments; the script itself keeps them.
  static IntArray bindArguments(const IntArray& scr, const IntArray& argi);
  FormPtr runCommand(const IntArray& row, bool popup, const String& args, const IntArray& argi,
                     const IntTable& script);
  // SAVEI_TALK_CHARA, -1 without a game save.
  int32_t talkChara() const;

  // --- script commands of room objects, gifts, deliveries and durability
  // (core/rules/AppDataScriptGifts.cpp) ---------------------------------------
  // {15 or 22, type [, chara]}: marks or removes the pub's room object
  // (found through GameForm::GetRoomObjects), or leaves an emphasis record
  // when it is not in the room yet.
  void roomObjectCommand(const IntArray& row);
  // {34|38|43, element [, option [, chara]]} and {47, element, ...}: an
  // aircraft joins airplanes_ at once and opens TYPE_GET_AIRPLANE; anything
  // else opens the gift screen of type screenType with an object of its own
  // (UnpackElements), which the screen gives to the player.
  FormPtr giftCommand(const IntArray& row, int32_t screenType, const IntTable& script);
  // {42, 0} and {42, 2}: a delivered aircraft and its runway scene.
  FormPtr deliverCommand(int32_t sub);
  // {42, 4}: every owned aircraft gets the raised durability table, keeping
  // its share of durability.
  void raiseDurabilities();

 public:
  // --- guerrilla fields (core/rules/AppDataGuerrilla.cpp) --------------------
  static constexpr int32_t EVENT_GUERRILLA_APPEAR = 565;
  static constexpr int32_t EVENT_GUERRILLA_HIDE = 566;
  // Closes the guerrilla areas whose hours are over, opens the due ones and
  // queues the messages; hide and show receive the areas closed and opened.
  void UpdateGuerrillaField(std::vector<std::shared_ptr<AreaData>>& hide, std::vector<std::shared_ptr<AreaData>>& show,
                            bool notice);
  void UpdateGuerrillaField(bool notice);
  // The periodical egg appearance is due at utcNow (-1: the game clock now):
  // from noon local, every second day, once that day.
  bool CheckPeriodicalGuerrillaEgg(int64_t utcNow);
  // The open guerrilla areas in table order; none when no area is open.
  std::optional<std::vector<std::shared_ptr<AreaData>>> GetAppearGuerrilla() const;

 protected:
  // Chooses the medal area's day anew when the stored one is stale.
  void updateMedalDay(const AreaData& area, int64_t now, int64_t offset);

 public:
  // --- timed items, campaigns, daily trials and challenge tickets
  // (core/rules/AppDataCalendarRules.cpp) -------------------------------------
  // Timed items: rows {item id, start ms, duration ms, 0...} of 10 longs.
  void AddUsingItem(int32_t itemId);
  LongArray GetUsingItem(int32_t itemId) const;
  void UpdateUsingItems(bool popup);

  bool IsCampaign() const;
  std::vector<std::shared_ptr<CampaignData>> GetPeriodCampaigns() const;
  void UpdateCampaigns();

  // Daily trials: seven days of one task each.
  static constexpr int32_t TRIAL_DAYS = 7;
  // Draws for one day before the day is left for the next update.
  static constexpr int32_t TRIAL_DRAW_MAX = 1000;
  void StartTrialEvents();
  void UpdateTrialEvents();
  std::shared_ptr<TrialEvent> GetTodayTrial() const;
  bool IsTrialFinish() const;

  static int32_t GetChallengeTicketMax() { return 2; }
  // Refills a ticket every ten hours up to the maximum.
  void UpdateChallengeTicket();

 protected:
  // Slides a message of the calendar rules in with the default look.
  void popupNotice(const String& msg);

 public:
  // --- arena scores (core/rules/AppDataArena.cpp) ----------------------------
  // Read under the arena logs' lock: the worker closing a defence writes it.
  int32_t GetArenaScore() const {
    std::lock_guard<std::recursive_mutex> lock(arenaLogLock_);
    return save_->ints[SAVEI_ARENA_SERVER_SCORE];
  }
  static int32_t GetArenaCost(const ArenaTeam& /*team*/) { return 6; }
  // Difficulty class 0, 1 or 2 of an opponent.
  int32_t GetArenaRate(const ArenaTeam& team) const;
  // Money won by beating the opponent: at least 500, a multiple of 50.
  int64_t GetArenaBonus(const ArenaTeam& team) const;
  // {player's change, opponent's change}.
  std::array<int32_t, 2> GetArenaResultScores(const ArenaTeam& team, bool win) const;
  // One side's change; the score stays within 0 and 5000.
  static int32_t GetArenaResultScore(int32_t score, int32_t count, int32_t targetScore, int32_t targetMembers,
                                     bool win);

  // --- arena logs (core/rules/AppDataArenaLogs.cpp) --------------------------
  // Arena logs: [ARENALOG_DEFENCE] the attacks on the player, [ARENALOG_OFFENCE]
  // the player's attacks, each at most ARENALOG_MAX. The UI thread and the
  // workers that send and fetch share them under arenaLogLock_, which is
  // never held across a request.
  static constexpr int32_t ARENALOG_DEFENCE = 0;
  static constexpr int32_t ARENALOG_OFFENCE = 1;
  static constexpr int32_t ARENALOG_MAX = 30;
  static constexpr const char16_t* ARENA_TABLE = u"t_gamedata_arena";
  // Closes the undecided defence logs whose revenge time is over; the
  // score stays within 0 and 5000.
  void UpdateArenaLog();
  // The newest undecided defence log, or null.
  std::shared_ptr<ArenaLog> GetArenaChallenger() const;
  bool IsSendArena() const;
  // Sends the pending score sums, then the unsent offence logs newest
  // first; each mark is set only after its request succeeded.
  void SendArena();
  // Fetches the attacks since the last defence log and keeps those not held
  // yet (same attacker, key and time); how many were kept.
  int32_t UpdateServerArenaLog();
  // Records the attack on team that is about to start as a lost offence
  // log (the base screen rewrites it when the battle is won): both teams'
  // info, the team data of myMembers that have a plane, a key no other
  // offence log against that friend holds, and at most ARENALOG_MAX logs
  // kept.
  std::shared_ptr<ArenaLog> AddArenaOffenceLog(const ArenaTeam& team,
                                               const sys::Array<std::shared_ptr<Character>>& myMembers);
  mutable std::recursive_mutex arenaLogLock_;

  // --- durations, calendars and name filling (presentation/AppDataTime.cpp) ---
  // The day clock of a week and a time within it: four weeks make a day.
  static int32_t GetTime(int32_t week, int32_t time);

  // --- popup messages (presentation/AppDataPopups.cpp) -----------------------
  // The assistant's pop-up style (AddPopupMessage's id); the other styles
  // stand with the messages in AppDataDrawing.h.
  static constexpr int32_t POPUP_ASSIST = 0;

  // --- shown rules (presentation/AppDataShownRules.cpp) ----------------------
  // Queue a pop-up script: key -1, chara id -1 and no wait unless given.
  void AddPopupScriptBuffer(const IntArray& script, int32_t popId, const String& popMsg);
  void AddPopupScriptBuffer(int32_t key, const IntArray& script, int32_t popId, const String& popMsg);
  void AddPopupScriptBuffer(const IntArray& script, int32_t popId, const String& popMsg, int32_t charaId);

  // --- medals and the card reset (core/rules/AppDataFront.cpp) ---------------
  // The medal wallet's balance.
  int32_t GetMedal() const;
  // Through the wallet, each returning the balance: earned medals count
  // toward SAVEL_TOTAL_MEDAL; medals spent while a sortie's screens are at
  // the bottom of the stack count toward SAVEI_ADV_USED_COIN (only those
  // really spent when the balance falls short).
  int32_t AddMedal(int32_t add, int32_t logType, const IntArray& logParams);
  int64_t SubMedal(int32_t sub, int32_t logType, const IntArray& logParams);
  // Gives back medals that SubMedal took for a purchase that then failed:
  // they return to the wallet as free medals, do not count as earned, and
  // leave SAVEI_ADV_USED_COIN as SubMedal found it. Returns the balance.
  int32_t RefundMedal(int32_t refund, int32_t logType, const IntArray& logParams);
  // Medals a card reset costs.
  int32_t GetCardResetCost() const { return 5; }

  // --- packed element numbers (AppDataRecordTables.cpp) ----------------------
  // The packed number of {kind, attribute, quality, id} (-1 for a field
  // not given), the inverse of UnpackElementsInfo. A kind or id that the
  // fields cannot hold raises ArgumentOutOfRangeException.
  static int32_t PackElementsInfo(const std::array<int32_t, 4>& info);

 protected:
  explicit AppDataEvents(bool existAutoSave) : AppDataRules(existAutoSave) {}
};

}  // namespace game
