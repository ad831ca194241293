#pragma once
// The one class behind every pop-up window, menu and dialog of the game: a
// screen of a screen type (type_, fixed at construction) that its opener
// pushes and whose result_ it reads when it closes. The type selects the
// set-up of Init, the case of the update chain (Update, _update2,
// _update3), the soft-key labels and the window's place; the factories fill
// the fields a screen type shows, the openers set the type's own fields
// (value1_, data_ ...).
//
// A script paused into a sub-screen waits in delayEvent_ and resumes when
// the screen closes. The screen owns its images, offscreen target, event
// resource banks and harvest panel, and Finish releases them; every other
// reference is shared with the game state.
//
// The header is cut into sections, each named after the source file that
// holds its bodies.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "framework/runtime/lang/JRunnable.h"
#include "game/battle/command/CommandBox.h"
#include "game/core/GameTypes.h"
#include "game/core/MyFormBase.h"
#include "game/core/SubFormTypes.h"
#include "game/menus/SubFormDialog.h"
#include "game/menus/SubFormDrawing.h"
#include "game/menus/SubFormFields.h"
#include "game/menus/SubFormMenu.h"
#include "game/menus/SubFormNumbers.h"
#include "game/menus/SubFormWorker.h"

namespace game::panel {
class MainPanel;
}  // namespace game::panel

namespace orvel {
class GameDataRecord;
}  // namespace orvel

namespace game {

class AirplaneData;

using StringArray = sys::Array<String>;

class SubForm : public MyFormBase,
                public SubFormTypes,
                public SubFormNumbers,
                public SubFormFields,
                public SubFormDrawing,
                public SubFormWorker,
                public SubFormDialog,
                public SubFormMenu,
                public orvel::JRunnable {
  friend class SubFormDrawing;
  friend class SubFormWorker;
  friend class SubFormMenu;

 public:
  // --- the class and its life cycle (SubForm.cpp, SubFormLife.cpp, SubFormChain.cpp) ---
  // One row of an arena ranking.
  struct ArenaRankingRecord;
  // The objects of the composition animation.
  class MyObject;
  class MyObjectManager;

  // Row heights of a menu: the large one, and the medium one a menu drops
  // to when its rows would not fit.
  static constexpr int32_t MENUHEIGHT_L = 26;
  static constexpr int32_t MENUHEIGHT_M = 24;
  // The two buttons of a yes/no question, tab-joined.
  static constexpr const char16_t* BUTTONSTR_HAI_IIE = u"はい\tいいえ";

  // "SubForm-<type>": one class shows every sub-screen type.
  String GetScreenName() const override;

  // A screen of type 0; a screen of type; the same with the window moved by
  // (x, y). Nothing checks the type.
  SubForm();
  explicit SubForm(int32_t type);
  SubForm(int32_t type, int32_t x, int32_t y);
  ~SubForm() override;

  // Binds the shared objects, resets the frame count, the worker and the
  // jingle, reserves the base's automatic save (reserveBaseSave), runs the
  // type's set-up and applies the soft labels (but for the types whose
  // labels come with their first update).
  bool Init() override;
  // Opened straight over the base screen, a type whose configuration row
  // has 1 in column 5 has the base make an automatic save at its next
  // update (GameForm::ReserveAutoSave).
  void reserveBaseSave() const;
  // The common head (frames to wait, the music in play, the update count,
  // the sprite animations, the status panels, input dropped just after a
  // talk window opened, the worker's outcome, the jingle), then the type's
  // case. Update holds the cases of its types and hands every other type to
  // _update2, which hands its others to _update3; a type without a case
  // only runs the head and shows its configured labels.
  bool Update() override;
  bool _update2();
  bool _update3();
  // Releases what the screen owns, records the item choice of a sortie
  // plan for the next one, clears the "new" marks of what the screen showed, resumes a
  // paused script and brings back the music of its first update.
  bool Finish() override;
  bool Resume() override;
  // Places and scales the window and hands the screen down the draw chain
  // (SubFormDraw.cpp); g's stacks end at their depth, also on a failure.
  void Draw(orvel::Graphics& g) override;
  // The chain's last link (SubFormDraw6.cpp).
  void Draw6(orvel::Graphics& g);
  // Whether the screen shows now: not while hidden until its first update
  // or waiting, nor a menu other than the main menu that is not active;
  // under other forms only beneath menus or a screen of its own type.
  bool IsDrawn() const;
  // Whether one of the game's status panels that shows a fighter has an
  // effect running or shows a value other than the live one (entry 3 the
  // durability, the others the statuses of StatusBox::STATUSTABLE); the
  // head then has every screen repainted.
  static bool StatusPanelsChanged(const AppData& app);
  // Where the window's design area starts on the game view: {x_, y_}
  // lowered over the base by the type's row, centred on a larger view as
  // the bottom screen wants, moved aside for the sort menu.
  std::array<int32_t, 2> GetWindowPosition() const;
  // The body of the screen's worker thread.
  void Run() override;
  int32_t GetHashCode() const override;
  // "SubForm:" and the screen type.
  String ToString() const override;
  // --- end of the class and its life cycle ---

  // --- the per-type configuration row (SubFormConfig.cpp) ---
  // Row t belongs to screen type t, six entries (seven for 194 and 195):
  // the left and right soft-key labels, the window's y offset over the base
  // screen, 1 for a menu, 1 for a screen over which the base shows its
  // hangar's capacity strip, 1 for one whose opening over the base reserves
  // an automatic save, and the third soft-key label where present.
  static const IntTable configData_;
  // The row of the screen's own type; a type outside the table (0 to 213)
  // is refused with an ArgumentOutOfRangeException that names it.
  const IntArray& GetConfig() const;
  // Column 3 and column 4 of the row; false for a type outside the table.
  bool IsMenu() const;
  bool IsTownWindow() const;
  // --- end of the per-type configuration row ---

  const String& GetText() const { return text_; }
  const StringArray& GetButtons() const { return selectButtons_; }
  int32_t GetCursor() const { return select_; }

  // --- the fields every screen type shares; each type gives them its own meaning ---
  // Type and placement. untilActiveHide_ hides the screen from the drawing
  // until its first update; forceDraw_ draws it under another screen. The
  // other shared fields are SubFormFields'.
  int32_t type_ = 0;
  int32_t x_ = 0;
  int32_t y_ = 0;
  bool untilActiveHide_ = false;
  bool forceDraw_ = false;
  int32_t menuHeight_ = MENUHEIGHT_L;
  // The menu that opened this one as its sub-menu, and the parent's entry.
  std::shared_ptr<SubForm> submenuParent_;
  int32_t submenuIndex_ = 0;
  // The arena's ranking lists of rows (shown, newly received), and the composition animation.
  std::vector<std::vector<std::shared_ptr<ArenaRankingRecord>>> arenaRanking_;
  std::vector<std::vector<std::shared_ptr<ArenaRankingRecord>>> arenaRankingNew_;
  std::shared_ptr<MyObjectManager> objMan_;
  // --- end of the fields every screen type shares ---

  // --- touch values, soft labels and the back key (SubFormTouch.cpp, SubFormSoftLabel.cpp) ---
  // The four soft-key labels of the screen's type and state: the type's
  // configured ones as its rule changes them; all four off while a worker
  // runs an operation other than the lobby's asynchronous co-operative
  // update.
  void SetSoftlabel();
  // The cursor fields the touch areas read and set. Only the kind's high 16
  // bits count; the pair kinds (VALUE_SELECTS, VALUE_SELECT_1_2) carry two
  // signed bytes, the high one first. Every other kind goes to MyFormBase.
  // On the target and card choices (54, 120) both go unchanged to the bottom
  // screen, the field map or battle that opened the choice.
  int32_t GetTouchValue(int32_t type, int32_t index) override;
  void SetTouchValue(int32_t type, int32_t value) override;
  // False when the screen took the touch: one on a battle target
  // (GameView::ID_TARGET). The target and card choices hand every touch to
  // the field map or battle below them.
  bool OnTouchEvent(orvel::TouchEvent& e) override;
  // A touch of event type on a battle target whose component value is v:
  // up and enter hand v to the top screen (up also clicks KEY_USER1); down
  // marks the range of the target of the cell in v's low 16 bits (bits 8-15
  // the index within its row, bits 0-7 the row, signed bytes).
  void OnTouchTarget(int32_t type, int32_t v, orvel::TouchEvent& e);
  // The argument of the touch effect that marks a touched target's range
  // (TouchEffect::ID_TARGET), the command box's own.
  using TargetTouch = CommandBox::TargetTouch;
  // The lottery and the lobby cover the whole view.
  bool CheckMainWindow() const override;
  // The back key does nothing while a sub-screen is open.
  bool ProcessBackKey() override { return true; }
  // --- end of touch values, soft labels and the back key ---

  // --- lists: scrolling, selection and sorting (SubFormList.cpp) ---
  // The cursor value moved over num rows by the up or down key firing by
  // key repeat this frame (up wins), wrapping at both ends, with the window
  // of showMax rows moved to show it; num < 1 answers 0 and changes
  // nothing. The callers pass a value inside the list.
  int32_t ScrollControl(int32_t num, int32_t showMax, int32_t value);
  // The same for select_.
  void ScrollControl(int32_t num, int32_t showMax);
  // Moves the window (scrollValue_, its first row) so that row value shows:
  // up to it, or down until it is the last row; a window past the end of
  // the list ends with the last row, or starts at 0 when the list is
  // shorter. A moved window resets scrollSelect_.
  void ScrollUpdate(int32_t num, int32_t showMax, int32_t value);
  void ScrollUpdate(int32_t num, int32_t showMax);
  // The entries of list1_ whose selectList_ flag is set, in list order, in
  // the one buffer every screen shares (getSelectList_result): the next call
  // overwrites it, and it is allocated anew only when the count changes.
  IntArray GetSelectList();
  static IntArray getSelectList_result;
  // Sorts shop and belongings goods: models marked new first, then
  // aircraft, parts and items, each by category (aircraft type), the dearer
  // (for items the more valuable, then the lower sort number) first, and
  // owned copies of one model by rising quality; integers and entries
  // without a kind before everything, other kinds after the new models.
  // Goods of equal key keep their order.
  static void DataSort(DataList& ary);
  // The aircraft of a list id: -1 none, 0-99 the owned aircraft, 100 +
  // index the salvage list, 200 + index the trunk; null past a list's end.
  // On the arena's aircraft information (209) the id is an index into
  // ary1_, the opponents' pilots, and names the pilot's aircraft.
  std::shared_ptr<Airplane> GetPlane(int32_t listId) const;
  // The list id of an owned, salvage or trunk aircraft; -1 for any other,
  // and for one at index 100 or more of the owned or salvage list (its id
  // would name an aircraft of the next list).
  static int32_t GetPlaneListId(const std::shared_ptr<Airplane>& plane);
  // --- end of lists ---

  // --- the target under the cursor of a target selection (SubFormSelectTarget.cpp) ---
  // The arms selection's choice under the cursor, when the cursor is inside
  // the choices; the command box's on a target selection; none on any other
  // screen.
  std::shared_ptr<BattleTarget> GetSelectTarget() const;
  // --- end of the target under the cursor ---

  // --- talk windows, events and news (SubFormTalk.cpp, SubFormEvent.cpp) ---
  // A talk window (TYPE_TALK) types its pages out letter by letter; select
  // shows a page still typing at once, else turns to the next page, then to
  // the talk record nextIndex_ names, then closes. A talk record is
  // tab-separated: the speaker (a character index, 10000 + n for creature
  // n, -1 for the alternative), the alternative speaker (-1: the talking
  // character of the game save), the talk type, the next record (-1: none)
  // and one field per page; its four index fields are decimal, or making
  // the window fails naming the record. An event screen (TYPE_EVENT) shows
  // its entries' animations one after the other; a news screen (TYPE_NEWS)
  // pages through an article. All three close without a result; the talk
  // types and event animations are named in SubFormNumbers.h.
  //
  // A talk window of record msgId of the talk table, its placeholders
  // filled from arg; a record the table lacks fails naming its index.
  static std::shared_ptr<SubForm> MakeTalkForm(int32_t msgId, const String& arg);
  // The same for a talk record given as text.
  static std::shared_ptr<SubForm> MakeTalkForm(const String& text, const String& arg);
  // A speech of characterIndex (-1: the talking character) of talk type 0,
  // or of talkType: the pages are text with its placeholders filled, cut
  // at tabs.
  static std::shared_ptr<SubForm> MakeTalkForm(int32_t characterIndex, const String& text, const String& arg);
  static std::shared_ptr<SubForm> MakeTalkForm(int32_t characterIndex, int32_t talkType, const String& text,
                                               const String& arg);
  // The pages are the entries of textList up to the first empty one, each
  // filled from arg; none gives one empty page.
  static std::shared_ptr<SubForm> MakeTalkForm(int32_t charaIndex, const StringArray& textList, const String& arg);
  static std::shared_ptr<SubForm> MakeTalkForm(int32_t charaIndex, int32_t talkType, const StringArray& textList,
                                               const String& arg);
  // Reads the talk record text filled from arg into the window's speaker,
  // talk type, next record and pages, and lays out its first page.
  void InitTalkWindow(const String& text, const String& arg);
  // A layout of the given size, typing speed, colour and line space, the
  // text set unless null; it shrinks to fit outside Japanese.
  static std::shared_ptr<orvel::TextLayout> CreateTextLayout(int32_t width, int32_t height, int32_t speed,
                                                             int32_t color, int32_t lineSpace, const String& text);
  // Article id of the news table, its placeholders filled from arg, laid out
  // at once and cut into pages of NEWS_LINES lines.
  static std::shared_ptr<SubForm> MakeNews(int32_t id, const String& arg);
  // Entries "<event id>&<caption>" separated by tabs, filled from arg; an
  // entry without "&" or with an id that is no number fails naming it.
  static std::shared_ptr<SubForm> MakeEvent(const String& varEvent, const String& arg);
  // Makes entry index current: its animation's resources are loaded unless
  // they already are (the running animation then carries on), the others
  // released. An id outside 0-6 or resources that do not load fail.
  void SetEvent(int32_t index);
  // SetEvent for a screen whose pictures only decorate it: resources that
  // do not load are logged and the screen goes on without them. Whether
  // they loaded.
  bool TrySetEvent(int32_t index);
  // --- end of talk windows, events and news ---

  // --- the terms screen (SubFormTerms.cpp) ---
  // The touch values of its buttons are KIYAKU_ of SubFormNumbers.
  // The terms page the read button opens, for the language and platform in
  // use.
  static String KiyakuUrl();
  // --- end of the terms screen ---

  // --- creating the leader or a pupil (SubFormCreatePc.cpp) ---
  // A new game's leader (TYPE_CREATE_PC) or a pupil (TYPE_CREATE_PUPIL, which
  // runs the pupil event as it opens) from scratch: page 0 takes the name
  // and short name through the text-entry panel, the gender, face and job;
  // page 1 spreads the free status points. Closes with 1 and the pilot in
  // chara_ (entered into no list: the opener registers it), or -1 when left
  // from page 0.
  // Per gender {name, short name} a new leader starts with.
  static const std::array<std::array<const char16_t*, 2>, 2> CREATEPC_DEFAULT_NAMES;
  // New base statuses (each 1 to 7, then 40 to 99 points dealt over the six
  // shown ones, none past 50) and 20 to 59 free points; the status rows'
  // points go back to 0.
  void ResetPcStatus();
  // A new face of chara's gender and a job of grade 0 or 1; with a non-zero
  // gender the gender is drawn anew first, and a changed gender turns a
  // name that is the old gender's default into the new one's defaults.
  void ResetRandomChara(Character& chara, int32_t gender);
  // The short name a name gives: characters from the start while their
  // width (Util::GetStringLength) stays within 8 outside Japanese, else 5
  // when the first one is half-width and 4 otherwise; outside Japanese cut
  // at its first space. A player's end mark stays on the short name.
  static String DeriveOmit(const String& name, bool japanese);
  // The text-entry panel while it is open.
  const std::shared_ptr<panel::MainPanel>& GetPanel() const { return panel_; }
  // --- end of creating the leader ---

  // --- the daily bulletin (SubFormLoginNews.cpp) ---
  // The opener gives the day's calendar in list1_ {year, month, day,
  // weekday from Sunday, hour, minute, second, ms}.
  // --- end of the daily bulletin ---

  // --- the floor information (SubFormFloorInfo.cpp) ---
  // One floor of the hangar (TYPE_FLOOR_INFO), or a list of floors (ary1_,
  // each a DataPack of a floor). Given no floor it shows the first of
  // ary1_; given no list it pages over its floor alone. A
  // laboratory offers analysis and technology, a workshop customising and
  // improving (the rows {id, enabled} in qlist1_). The back key closes it
  // with -1.
  // Per operation {name, explanation}.
  static const std::array<std::array<const char16_t*, 2>, LABOMENU_END> LABOMENUTEXT;
  // The enabled slot of every row of qlist1_ afresh: customising needs an
  // aircraft, improving a part that is free or in an aircraft's part slot,
  // analysis a stock of an analysable item, removing a pupil a pupil; the
  // others are always open.
  void UpdateLaboMenu();
  // Select opens, with floor_: the speed-up of a construction or of busy
  // work (select2_ 0) or asks whether to stop it (select2_ 1); the chosen
  // operation of an idle workshop or laboratory (select_), or its refusal
  // when the operation cannot start; the belongings from the storage floor,
  // the parked aircraft's information from a hangar floor. Left and right
  // page round ary1_. Stopping runs the floor's cancel event and cancels its
  // task; the screen closes after a speed-up that spent medals (-1) and
  // after an operation that started work (with the operation's result).
  //
  // The work speed-up (TYPE_WORK_SPEEDUP) of floor_: left and right choose
  // the medals (value3_), select asks to spend them, and an hour per medal
  // comes off the construction or the task's rows, which finishes either at
  // once when the hours cover what was left at the opening (valueL1_). It
  // closes with 0 after spending, -1 with the back key.
  //
  // Applies the task of floor whose time is used up (the rows of a
  // reinforcement or a customisation, at once) and pushes its finish screen
  // over this one; a technology runs its level-up event instead and stops.
  void LaboTaskFinish(const std::shared_ptr<HangarFloor>& floor);
  // --- end of the floor information ---

  // --- shops and the aircraft purchase (SubFormShop.cpp, SubFormBuyPlane.cpp) ---
  // A shop (21, 73, 97-100, 153) lists goods (aryList_ per tab, list1_ the
  // tab ids, -1 all goods) and its keeper (chara_) speaks through its row of
  // SHOPEVENTTABLE; the pawn shop keeps its opener's chara_, the town shop
  // reads town_. The aircraft purchase (141) shows ary1_ from page_, which
  // its shop reads back, and closes with 1 after the game's first aircraft.
  // Their operations stand with the family's entries below.
  // The price of one good here (64-bit, a multiple of 50).
  int64_t GetPrice(const DataPack& goods) const;
  // Gives the good (its price taken unless free) and updates the lists;
  // what the player received, null for a kind no shop sells.
  std::shared_ptr<DataPack> ShopBuyGoods(const std::shared_ptr<DataPack>& goods, bool free);
  // The pawn shop pays for the player's good and takes it.
  void ShopPurchaseGoods(const std::shared_ptr<DataPack>& goods);
  // The deal on the current tab's selected row, with the BUY event.
  void ShopProcess(bool free);
  // --- end of shops ---

  // --- aircraft selection and information (SubFormPlaneInfo.cpp, SubFormPlaneInfoSale.cpp) ---
  // One aircraft at a time of list1_ (list ids, shown entry page_), its tabs
  // tabs_ (shown scrollValue_); the type decides what select does: repair or
  // salvage (19), board (23, closes with the list id), customise (34), sell
  // or deposit (69, 198; arg1_ the reason, 1 a forced sale with airplane_
  // the new aircraft), paint (109), compose (161), salvage the lost (181,
  // ary1_ the aircraft), mark for the trunk (196, 197, flags selectList_,
  // over-capacity ary3_). 68 fills airplane_'s durability and closes.
  // Flips entry select of selectList_, keeping ary3_'s over-capacity marks.
  void SwitchTrunkSelect(int32_t select);
  // Deposits the shown aircraft of a sale screen in the trunk (none but an
  // owned one); true when the hangar then has room (the caller closes).
  bool TrunkSalePale(const std::shared_ptr<Airplane>& plane);
  // --- end of aircraft information ---

  // --- aircraft lists (SubFormPlaneList.cpp) ---
  // Types 28, 29, 145, 194, 195: list1_ the rows' list ids (-1 the unboarding
  // row of 29), tabs_/page_ the list pages; select opens the row's aircraft
  // screen or marks a trunk row. 29 closes with a list id, -99 or -1.
  // --- end of aircraft lists ---

  // --- the parts table and equipping parts and weapons (SubFormPartsTable.cpp) ---
  // A table's pages: page 0 all parts (category -1), then per category; rows
  // are aircraft headers (TYPE_PLANE) and parts (TYPE_PARTS, null: remove).
  // Types 24, 25 pick for airplane_'s slot holding parts_: 1 with the choice
  // in parts_, -1 back.
  // (PartsTable, PartsTableEntry: SubFormFields.h.)
  // remove bit 0 heads each group with a null part.
  PartsTable GetPartsTable(const std::vector<PartsTableEntry>& partsList, int32_t remove) const;
  // The keys; the selected row's part (null: header, remove row, none).
  std::shared_ptr<Parts> ControlPartsTable();
  void ScrollUpdatePartstable();
  // --- end of the parts table ---

  // --- result pop-ups (SubFormResult.cpp) ---
  // Pop-ups of something received (22, 66, 117-119, 124, 126, 134, 135,
  // 170, 175-177): select from frame 17 hands the content over and closes
  // with -1; 22 asks for a sale first while the hangar is over capacity.
  // --- end of result pop-ups ---

  // --- battle and field command menus (SubFormBattleMenu.cpp) ---
  // Weapon (53), target (54), card (120, 121), return (55), contact (167)
  // and defeat (32) menus over the field map or the battle. 53 and 54 close
  // with 1 and battleTarget_, 55 with 1 and fighters_, 120 and 121 with the
  // new card type, 167 with 1 (duel) or 0 (talk); -1 without a choice.
  // --- end of command menus of battle and field ---

  // --- sortie and arena preparation (SubFormAdventurePlan.cpp, SubFormDeparture.cpp) ---
  // Remembers the party of qlist1_ for the next sortie (sortiePilots_,
  // sortiePlanes_, each pilot's lastPlaneId_).
  void RecordSortie();
  // The fuel the units of the field group still on the field miss, and
  // its price: 0 below 100 of s * 25 * (level * 5 + 100), else steps of 50.
  static int32_t GetRefuelSize();
  static int32_t GetRefuelCost();
  // The stock of an item less the pieces the sortie plans on the stack
  // hold reserved: what an item choice may still offer.
  static int64_t GetFreeStockItem(int32_t itemId);
  // --- end of sortie preparation ---

  // --- field and stage selection (SubFormFieldSelect.cpp) ---
  // Field lists (26, 131: qlist1_[0] the area ids, -1 the arena), stage lists (27, 132, 165 of area_; arg1_ 1
  // keeps page_), the bell (133, of stage_), the new field (60, of area_). A chosen stage opens
  // TYPE_ADVENTURE_PLAN with area_ and stage_; a departure (1) closes every list with it. Per listed stage its
  // mini map (on 165 its start points {map event or -1, row, column} in clist2_); 60, 133: the stage's map.
  // Cell codes (MINIMAP_) framed by -1: max(rows + 2, 7) rows of max(columns + 1, 30), chip [i][j] at [i+1][j+1].
  static IntTable MakeMiniMap(const std::shared_ptr<StageData>& stage);
  // The rank's share of the bell keeper's leaving chance.
  static int32_t BellThreshold(int32_t rank);
  // Draws map (rows of cell codes) on 7 x 6 cells at (x, y) in width x height, shifted by (ofsX, ofsY): a
  // challenge stage is fitted into the view; the scale in percent (100 for regular stages).
  int32_t DrawMiniMap(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, int32_t height, int32_t ofsX,
                      int32_t ofsY, const std::shared_ptr<StageData>& stage, const IntTable& map);

  // --- end of field and stage selection ---

  // --- pilot detail and pilot lists (SubFormChara.cpp) ---
  // The detail types page (left, right) through the pilots of list1_ (ids,
  // or positions in ary1_ for recruitment and the arena) from chara_'s
  // page_, over the pages of tabs_ (up, down: scrollValue_); select acts on
  // the shown pilot by type. The list (18) opens the detail on its row.
  // --- end of pilot detail and lists ---

  // --- decorations, team promotion, ending and the prize ceremony (SubFormPrize.cpp) ---
  // A batch of confetti pieces added to ary1_; every piece moved one step.
  void CreateConfetti();
  void UpdateConfetti();
  static IntArray MakePrizeObject(int32_t type, int32_t id, int32_t x, int32_t y, int32_t h, int32_t dir, int32_t f);
  static IntArray MakePrizeObject(int32_t type, int32_t id, int32_t x, int32_t y, int32_t h, int32_t dir);
  // --- end of the prize ceremony ---
  // --- hangar floor editing (SubFormFloorEdit.cpp): two cells a row, the expansion cell when one can be bought ---
  static std::vector<std::shared_ptr<HangarFloor>> GetFloorEditTable();
  // --- end of hangar floor editing ---

  // --- the quest list (SubFormQuest.cpp) ---
  void MakeQuestList();  // the board's three pages into aryList_
  // --- end of the quest list ---
  // --- the adventure result (SubFormAdventureResult.cpp) ---
  static const StringArray ADVRESULTTEXT;  // the counter rows' captions
  // --- end of the adventure result ---
  // --- recruitment and mercenary contracts (SubFormRecruit.cpp) ---
  // At most num hireable non-player pilots, best suited to the running
  // request's kind and budget first.
  static std::vector<std::shared_ptr<Character>> GetRecruitNpcList(int32_t num);
  // --- end of recruitment and mercenary contracts ---

  // --- the families whose entries stand in a class of their own ---
  // Each is nested, so that it reaches the screen's state, and defined in
  // the header of its file (the family's name with SubForm before it).
  struct Improve;
  struct Analyze;
  struct Reinforce;
  struct Quests;
  struct AdventureResult;
  struct Training;
  struct Pupils;
  struct Recruit;
  struct Consorts;
  struct Skills;
  struct Tools;
  struct FloorEdit;
  struct Prize;
  struct Town;
  struct Arena;
  struct Trials;
  struct Lobby;
  struct Team;
  struct Compose;
  struct Paint;
  struct Login;
  struct MedalShop;
  struct Trunk;
  struct Belongings;
  struct Minstrel;
  struct Books;
  struct Settings;
  struct Debug;
  struct Lottery;

 private:
  // The entries of each family of screen types, which Init and the update
  // chain call; each family's file switches on type_ where it holds
  // several types.
  // Talk windows (0), events (7) and news (11).
  // The fields of a talk record filled from arg: speaker, talk type, next
  // record and pages, from the first page on.
  void readTalkRecord(const String& text, const String& arg);
  // Disposes and clears every loaded event slot.
  void releaseEvents();
  void initTalk();
  bool updateTalk();
  void initEvent();
  bool updateEvent();
  void initNews();
  bool updateNews();
  // Message dialogs, waits and medal dialogs (1, 12, 14, 189-192).
  void initDialogs();
  bool updateDialogs();
  bool updateWait();
  bool updateMedalDialog();
  // Right or left moved the cursor over the buttons, wrapping.
  bool moveButtonCursor();
  // A select pulse, or key 6 held while Config::DEBUG_CMD is on.
  bool selectPressed();
  // The medal buttons of the stamina and money notices: a notice when the
  // player cannot pay (or stamina is full), else the child question.
  bool offerStaminaRecovery();
  bool offerMedalPayment();
  // The recovery bought once the child question was answered "はい".
  void buyStaminaRecovery();
  // The command menus (2-6, 143, 144, 182).
  void initMenus();
  bool updateMenus();
  bool updateMainMenu();
  bool updateActionMenu(const IntArray& chosen);
  bool updateSystemMenu(const IntArray& chosen);
  bool updateTeamMenu(const IntArray& chosen);
  bool updateSaveMenu(const IntArray& chosen);
  bool updateCharaCommandMenu(const IntArray& chosen);
  bool updateSortMenu(const IntArray& chosen);
  bool updateLostCommandMenu(const IntArray& chosen);
  // Pushes screen, then closes every menu on the stack.
  bool openAndCloseMenus(const std::shared_ptr<SubForm>& screen);
  // Closes every menu on the stack.
  bool closeAllMenus();
  // The side menus: the main menu and those right above it.
  bool isSideMenu() const;
  // The work speed-up (187).
  void initWorkSpeedup();
  bool updateWorkSpeedup();
  // A medal count that repeats of right raise and of left lower, by 1 for
  // the first 10 updates in a row of pressFrame_, by 2 up to the 60th and
  // by 5 after; never below 0.
  void updateMedalCount(int32_t& count);
  // The question whether to spend value3_ medals on the speed-up.
  std::shared_ptr<SubForm> askSpeedupMedals() const;
  // Takes value3_ medals and takes their hours off floor_'s work.
  void spendSpeedupMedals();

 public:
  // --- the lobby's rows on the worker (online/SubFormLobbyOnline.cpp) ---
  // The lobby list of the stage of number stageNo: the players who ask for
  // a partner there, newest signal first (at most LOBBY_LIST_MAX), filled
  // with other players of the stage up to a random size of 1 to 7, then
  // with friends who play the arena's forms up to half that size; never the
  // player's own record.
  static sys::Array<std::shared_ptr<orvel::GameDataRecord>> GetLobbyList(int32_t stageNo);
  // The player who took the player's signal; after 30 minutes of game time
  // without one since the signal went up, a random qualifying friend; else
  // none.
  static std::shared_ptr<orvel::GameDataRecord> GetMyCoop();

 private:
  // The outcome of a finished worker: a value when its handling ends the
  // update (the update returns it), none when the update goes on.
  std::optional<bool> handleWorkerResult();
  // The worker's side of a run: the operation, then its outcome published
  // to the screen unless the screen let the run go. A run is worked once.
  static void runFrame(const std::shared_ptr<ThreadFrame>& frame);
  static const OnlineScreens& onlineScreens();
  // The outcome by mode, as handleWorkerResult's value.
  std::optional<bool> workerFailed();
  std::optional<bool> workerSucceeded();
  std::optional<bool> mercenarySucceeded();
  std::optional<bool> departureSucceeded();
  // --- the sortie's field at the hand-over (SubFormSortieField.cpp) ---
  // On the UI thread, once the departure's worker is done: the field of a
  // SortieFieldAnswer in thResult_ writes what it held back and becomes the
  // current field, and the co-operating pilots join the player's pilots
  // and the battle team from its third place; a sortie of the plan's own
  // records where it flies in the game save.
  void takeSortieField();
  // --- end of the sortie's field at the hand-over ---
  std::optional<bool> lobbyEntered();
  std::optional<bool> arenaSearched();
  // The lobby's rows and partner from a LobbyAnswer in result.
  void takeLobby(const std::shared_ptr<sys::Object>& result);
  // Update's own cases; every other type goes down the chain.
  bool updateFirstLink();
  // The screen is still the live top screen: it neither closed nor opened
  // another in this update.
  bool stillShown() const;
  // The soft labels after a case that ended normally, passing its result.
  bool labelled(bool result);
  // The close's steps: what the screen owns released, a sortie plan's
  // item choice recorded, the "new" marks of what it showed
  // cleared, and the marks of every seen record cleared when it was the
  // last screen over a main screen.
  void releaseOwned(AppData& app);
  void recordInventory(AppData& app) const;
  void clearNewMarks(AppData& app) const;
  void clearMarksOverMainScreen(AppData& app) const;
  // Whether sound bgm of the sound set loops without end.
  static bool isEndlessTrack(const AppData& app, int32_t bgm);
  // The update count at the last drawn frame that advanced an animation.
  int32_t drawnLoop_ = -1;
  // The update count at which the event screen's picture and figures last
  // moved, so that they move once per update however often it is drawn.
  int32_t eventAnimLoop_ = -1;

  // The entries of shops.
  void initShop();
  bool updateShop();
  void initBuyPlane();
  bool updateBuyPlane();
  // The shop's steps (its event of a moment, -1 none, and running it).
  int32_t shopEvent(int32_t moment) const;
  void runShopEvent(int32_t moment, const String& arg);
  DataList makeShopGoods();
  void makeShopTabs(const DataList& goods);
  DataList& shopTab();
  void removeShopGoods(const std::shared_ptr<DataPack>& goods);
  void clampShopCursor();
  std::optional<bool> readShopChild();
  bool afterShopDeal();
  bool selectShopGoods(const std::shared_ptr<DataPack>& goods);
  // The name and buy-back price, tab-joined, of the pawn shop's BUY event.
  String pawnEventArg(const DataPack& goods) const;
  // The aircraft purchase's deal once its question or money dialog agreed.
  bool buyShownPlane(bool free);

  // The entries of aircraft information.
  void initPlaneInfo();
  bool updatePlaneInfo();
  bool updateRepairFinish();
  // The answer of the child in dialog_: a value when it ends the update.
  std::optional<bool> readPlaneChild();
  // What select does on plane by type and tab t; none when the update goes on.
  std::optional<bool> selectPlaneByType(const std::shared_ptr<Airplane>& plane, int32_t t);
  std::optional<bool> selectPlaneCommon(const std::shared_ptr<Airplane>& plane, int32_t t);
  std::optional<bool> planeSoftKeys(const std::shared_ptr<Airplane>& plane);
  // A child of type for plane, kept in dialog_ and pushed.
  bool openPlaneChild(int32_t type, const std::shared_ptr<Airplane>& plane);
  bool askPlaneQuestion(const String& text, int32_t cursor, int32_t dialogId);
  bool askSalvage(const std::shared_ptr<Airplane>& plane);
  void completeSalvage(const std::shared_ptr<Airplane>& plane);
  bool askSale(const std::shared_ptr<Airplane>& plane);
  std::optional<bool> completeSale(const std::shared_ptr<Airplane>& plane);
  std::optional<bool> depositPlane(const std::shared_ptr<Airplane>& plane);
  void renamePlane(const std::shared_ptr<Airplane>& plane);
  bool isSaleScreen() const { return type_ == TYPE_SALE_PLANE_SELECT || type_ == TYPE_SALE_PLANE_SELECT2; }

  // The entries of aircraft lists.
  void initPlaneList();
  bool updatePlaneList();
  void collectPlaneList();
  void loadPlaneListImages();
  // false when the list closed on the child's result.
  bool takePlaneListChild();
  // none when the update goes on.
  std::optional<bool> selectPlaneListRow();

  // The entries of the parts table.
  void initEquip();
  bool updateEquip();
  void makeEquipCategories();
  std::vector<PartsTableEntry> equipCandidates();
  bool chooseEquip(const std::shared_ptr<Parts>& part);
  const DataList* partsTablePage() const;

  // The entries of result pop-ups.
  void initResult();
  bool updateResult();
  // Select from RESULT_SELECT_FRAME on (or key 6 under DEBUG_CMD).
  bool resultSelected();
  // Stocks data_'s item or part by the pack's kind.
  void creditGift() const;
  bool updateSalvage();
  bool updateInstallBonus();

  // The entries of command menus of battle and field.
  void initBattleMenu();
  bool updateBattleMenu();
  // A private display of unit's aircraft in viewport_ (fighter_, unit_),
  // and its step of each update.
  void MakeViewport(const std::shared_ptr<FieldUnit>& unit);
  void UpdateViewport();
  void initArmsSelect();
  bool updateArmsSelect();
  bool updateTargetSelect();
  bool updateCardSelect();
  bool updateCardRepaint();
  bool updateEscapeSelect();
  bool updateContact();
  bool updateNotice();
  // Row's weapon of qlist1_; whether it is there with state 1.
  std::shared_ptr<Parts> armsWeapon(int32_t row) const;
  bool armsUsable(int32_t row) const;
  // parts_ and the target map of row select_.
  void armsTargets();
  // The area of the group the fighter attacks.
  int32_t armsTargetArea() const;
  // The target under the cursor taken (result 1), or refused.
  bool decideTarget();
  bool askRetreat();
  bool leaveContact();
  void carryOutContinue();
  // The bottom form's step when it is the field map or the battle.
  static void externalUpdate();

  // The entries of sortie preparation.
  void initAdventurePlan();
  bool updateAdventurePlan();
  // Steps of the preparation's update and its departure.
  bool takePlanChild(const std::shared_ptr<SubForm>& child);
  void movePlanCursor();
  bool selectPlanCell();
  bool selectPlanLunch();
  bool askPlanDeparture();
  bool planSoftKeys();
  void planDepart();
  void repairParty();
  void clearPlanCell();
  // Whether the plan flies to a challenge area.
  bool planIsChallenge() const;
  // The departure cost, the lunch (when withLunch) and slots to buy but skip.
  int64_t planCost(bool withLunch, int32_t skip) const;
  // The owned aircraft and the pilot of row k; null when none.
  std::shared_ptr<Airplane> planPlane(size_t k) const;
  std::shared_ptr<Character> planPilot(size_t k) const;
  // A slot for item id: reserved from the free stock, else to buy, else none.
  IntArray planSlot(int32_t id, bool mayBuy) const;

  // The entries of field and stage selection.
  void initFieldSelect();
  bool updateFieldSelect();
  void initFieldList();
  void initStageList();
  void initBellExec();
  void initNewField();
  bool updateFieldList();
  bool updateStageList();
  bool selectStage();
  bool updateBellExec();
  bool updateNewField();

  // The entries of pilot detail and lists.
  void initChara();
  bool updateChara();
  // The renewal price of an expired contract (value1_ of 87).
  static int32_t MercenaryRenewalPrice(const Character& chara, bool friendsPilot);
  // The pilot of list1_'s entry at page_; null for -1 or none.
  std::shared_ptr<Character> GetShownChara() const;
  bool updateCharaList();
  // A child's answer; a value when the update ends there.
  std::optional<bool> readCharaChild();
  bool charaSoftKeys(const std::shared_ptr<Character>& shown);
  bool selectChara(const std::shared_ptr<Character>& shown);
  // The child of type over pilot, kept in dialog_ (not yet pushed).
  std::shared_ptr<SubForm> openCharaChild(int32_t type, const std::shared_ptr<Character>& pilot);
  // Lays the pilot off and runs its farewell talk (a pupil's own with
  // pupilTalk).
  void layoffShown(const std::shared_ptr<Character>& pilot, bool pupilTalk);
  // Drops the shown entry; true when that closed the emptied screen.
  bool dropShownFromList();
  // The tool of itemData_ spent on pilot, and one update of its animation
  // (SubFormCharaTool.cpp).
  void startToolUse(const std::shared_ptr<Character>& pilot);
  void stepToolAnimation();

  bool UpdateKiyaku();
  bool UpdateDialog();
  void DrawKiyaku(orvel::Graphics& g);
  void initCreatePc();
  bool updateCreatePc();
  void finishCreatePc();
  void openNamePanel(bool omit);
  void initLoginNews();
  bool updateLoginNews();
  void initFloorInfo();
  bool updateFloorInfo();
  // The lab menu rows of floor_.
  void makeLaboMenu();
  // What select opens on floor_: the push's result, none when nothing opens.
  std::optional<bool> selectFloor();
  std::shared_ptr<panel::MainPanel> panel_;
};

using SubFormPtr = std::shared_ptr<SubForm>;

}  // namespace game
