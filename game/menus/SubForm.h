#pragma once
// The one class behind every pop-up window, menu and dialog of the game: a
// screen of a screen type (type_) that its opener pushes and whose result_
// it reads when it closes. The factories fill the fields a screen type
// shows; the openers set the type's own fields (value1_, data_ ...).
//
// A script paused into a sub-screen waits in delayEvent_ and resumes when
// the screen closes.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/core/GameTypes.h"
#include "game/core/MyFormBase.h"

namespace game::panel {
class MainPanel;
}  // namespace game::panel

namespace game {

class AirplaneData;
class Airplane;
class AreaData;
class BattleTarget;
class Character;
class DataPack;
class DecorationData;
class DelayEvent;
class FloorData;
class HangarFloor;
class ItemData;
class Quest;
class TechnologyData;
class TrainingData;

using StringArray = sys::Array<String>;

class SubForm : public MyFormBase {
 public:
  static constexpr int32_t TYPE_TALK = 0;
  static constexpr int32_t TYPE_DIALOG = 1;
  static constexpr int32_t TYPE_MAIN_MENU = 2;
  static constexpr int32_t TYPE_EVENT = 7;
  static constexpr int32_t TYPE_NEWS = 11;
  static constexpr int32_t TYPE_WAIT = 12;
  static constexpr int32_t TYPE_GET_AIRPLANE = 22;
  static constexpr int32_t TYPE_ARMS_SELECT = 53;
  static constexpr int32_t TYPE_TARGET_SELECT = 54;
  static constexpr int32_t TYPE_EMPLOY = 57;
  static constexpr int32_t TYPE_RANKUP = 59;
  static constexpr int32_t TYPE_NEW_FIELD = 60;
  static constexpr int32_t TYPE_LOTTERY_SELECT = 70;
  static constexpr int32_t TYPE_TEAM_REGIST = 84;
  static constexpr int32_t TYPE_ADD_FLOOR = 117;
  static constexpr int32_t TYPE_NEW_FLOOR = 118;
  static constexpr int32_t TYPE_NEW_LUNCH = 119;
  static constexpr int32_t TYPE_CARD_SELECT = 120;
  static constexpr int32_t TYPE_NEW_TRAINING = 124;
  static constexpr int32_t TYPE_GIFT = 126;
  static constexpr int32_t TYPE_RATING_UP = 129;
  static constexpr int32_t TYPE_ACQUIRE_DECORATION = 130;
  static constexpr int32_t TYPE_PHOTO_BONUS = 170;
  static constexpr int32_t TYPE_FENNO_GIFT = 176;
  static constexpr int32_t TYPE_GUEST = 177;
  static constexpr int32_t TYPE_LOST_PLANE = 181;
  static constexpr int32_t TYPE_TECHNOLOGY_LVUP = 188;
  static constexpr int32_t TYPE_DIALOG_INSTALL = 192;
  static constexpr int32_t TYPE_ARENA = 203;
  static constexpr int32_t TYPE_ARENA_EXPLAIN = 210;
  // The terms of use, opened by the boot while they were not agreed to.
  static constexpr int32_t TYPE_KIYAKU = 178;
  // The screens the room objects of the base open when tapped.
  static constexpr int32_t TYPE_CHARA_INFO = 15;
  static constexpr int32_t TYPE_CHARA_RECRUIT = 16;
  static constexpr int32_t TYPE_AIRPLANE_INFO = 19;
  static constexpr int32_t TYPE_TANSEL_SHOP = 21;
  static constexpr int32_t TYPE_QUEST_LIST = 30;
  static constexpr int32_t TYPE_BELONGINGS = 81;
  static constexpr int32_t TYPE_MERCENARY_REQUIRE = 83;
  static constexpr int32_t TYPE_POWERUP_CHARA_PLAN = 90;
  static constexpr int32_t TYPE_PLANE_SHOP = 97;
  static constexpr int32_t TYPE_WEAPON_SHOP = 98;
  static constexpr int32_t TYPE_CUSTOM_SHOP = 99;
  static constexpr int32_t TYPE_FLOOR_EDIT = 101;
  static constexpr int32_t TYPE_FLOOR_INFO = 102;
  static constexpr int32_t TYPE_SWEEP_ITEM = 105;
  static constexpr int32_t TYPE_PAINT_PLANE = 109;
  static constexpr int32_t TYPE_PUPIL_MANAGER = 111;
  static constexpr int32_t TYPE_BELL_FIELD = 131;
  static constexpr int32_t TYPE_MINSTREL = 139;
  static constexpr int32_t TYPE_TOOL_SHOP = 153;
  static constexpr int32_t TYPE_CREATURE_LIST = 168;
  static constexpr int32_t TYPE_TRUNK_ROOM = 193;
  static constexpr int32_t TYPE_TRIAL_LIST = 200;
  static constexpr int32_t TYPE_TRIAL_RESULT = 201;

  explicit SubForm(int32_t type);

  // --- the target under the cursor of a target selection ---
  // The choices of an arms selection, rows by columns, and the cursor
  // {column, row} over them.
  std::vector<std::vector<std::shared_ptr<BattleTarget>>> battleTargets_;
  std::array<int32_t, 2> selects_{};
  // The arms selection's choice under the cursor, when the cursor is inside
  // the choices; none on any other screen.
  std::shared_ptr<BattleTarget> GetSelectTarget() const;
  // --- end of the target under the cursor ---

  // Closing resumes a script paused into the screen: the talking character
  // of the pause comes back and the rest runs with pop-ups.
  bool Finish() override;

  // A talk window of record msgId of the talk table, its placeholders
  // filled from arg.
  static std::shared_ptr<SubForm> MakeTalkForm(int32_t msgId, const String& arg);
  // The same for a talk record given as text (speaker, alternative index,
  // talk type, next index, then the pages, tab-separated).
  static std::shared_ptr<SubForm> MakeTalkForm(const String& text, const String& arg);
  // A speech of characterIndex (-1: the talking character): the pages are
  // text with its placeholders filled, cut at tabs.
  static std::shared_ptr<SubForm> MakeTalkForm(int32_t characterIndex, const String& text, const String& arg);
  // The pages are the entries of textList up to the first empty one, each
  // filled from arg; none gives one empty page.
  static std::shared_ptr<SubForm> MakeTalkForm(int32_t charaIndex, const StringArray& textList, const String& arg);
  // A dialog with one "了解" button, or the tab-separated buttons given.
  static std::shared_ptr<SubForm> MakeDialog(const String& text);
  static std::shared_ptr<SubForm> MakeDialog(const String& text, const String& buttons);
  // The same with the cursor first on button defaultSelect.
  static std::shared_ptr<SubForm> MakeDialog(const String& text, const String& buttons, int32_t defaultSelect);
  static std::shared_ptr<SubForm> MakeNews(int32_t id, const String& arg);
  // Entries "<event id>&<caption>" separated by tabs, filled from arg.
  static std::shared_ptr<SubForm> MakeEvent(const String& varEvent, const String& arg);
  static std::shared_ptr<SubForm> MakeWait(int32_t wait);
  static std::shared_ptr<SubForm> MakeInstallDialog(const String& appliName, const String& packageid);

  // --- the per-type configuration row (SubFormConfig.cpp) ---
  // Row t belongs to screen type t, six entries (seven for 194 and 195):
  // the left and right soft-key labels, the window's y offset over the base
  // screen, 1 for a menu, 1 for a screen over which the base shows its
  // hangar's capacity strip, 1 for one whose opening over the base reserves
  // an automatic save, and the third soft-key label where present.
  static const IntTable configData_;
  // The row of the screen's own type; a type outside the table raises
  // IndexOutOfRangeException.
  const IntArray& GetConfig() const;
  // Column 3 and column 4 of the row; false for a type outside the table.
  bool IsMenu() const;
  bool IsTownWindow() const;
  // --- end of the per-type configuration row ---
  // "SubForm:" and the screen type.
  String ToString() const override;

  const String& GetText() const { return text_; }
  const StringArray& GetButtons() const { return selectButtons_; }
  int32_t GetCursor() const { return select_; }

  int32_t type_;
  int32_t arg1_ = 0;
  int32_t humanCharaIndex_ = -1;
  // Frames to wait: while above 1 the screen skips its update and repaints.
  int32_t wait_ = 0;
  // A talk window clears the key buffer in each update during the 299 ms
  // after this time (ms), set by the form manager when it opens.
  int64_t touchInvalidTime_ = 0;
  int32_t waitArg_ = 0;
  int32_t dialogId_ = -1;
  int32_t value1_ = 0;
  int32_t value2_ = 0;
  int32_t select_ = 0;
  String text_;
  StringArray selectButtons_ = StringArray(0);
  // The pages of a talk window and the argument that filled them.
  StringArray pages_ = StringArray(0);
  String talkArg_;
  // The news number of a news screen.
  int32_t newsId_ = -1;
  // The store link of an install dialog.
  String object_;
  std::shared_ptr<ItemData> itemData_;
  std::shared_ptr<Character> chara_;
  std::shared_ptr<AreaData> area_;
  std::shared_ptr<TechnologyData> technology_;
  std::shared_ptr<TrainingData> training_;
  std::shared_ptr<DecorationData> decoration_;
  std::shared_ptr<Airplane> airplane_;
  // The rest of a script paused into this screen.
  std::shared_ptr<DelayEvent> delayEvent_;

  // Quest screens.
  static constexpr int32_t TYPE_QUEST_PRIZE = 43;
  // A wait screen whose waitArg_ is given as well.
  static std::shared_ptr<SubForm> MakeWait(int32_t wait, int32_t waitArg);
  // The quest whose prize the screen hands over.
  std::shared_ptr<Quest> quest_;
  // Gift and floor screens: the gift the screen hands over and the floor
  // model a floor screen shows.
  std::shared_ptr<DataPack> data_;
  std::shared_ptr<FloorData> floorData_;
  // What an opener hands a screen: a selected character id or aircraft
  // index, a list of objects to choose from, the hangar floor shown.
  sys::Array<int32_t> list1_ = sys::Array<int32_t>(0);
  std::vector<std::shared_ptr<DataPack>> ary1_;
  std::shared_ptr<HangarFloor> floor_;

  // The result screens of a floor's work order, opened by the floor's
  // update with that floor (and, for a repair, the durability to restore
  // in value1_).
  static constexpr int32_t TYPE_REINFORCE_FINISH = 41;
  static constexpr int32_t TYPE_IMPROVE_FINISH = 62;
  static constexpr int32_t TYPE_REPAIR_FINISH = 68;
  static constexpr int32_t TYPE_ANALYZE_FINISH = 77;

  // Life cycle and the terms screen.
  // Binds the shared objects and starts the screen's frame count; the terms
  // screen shows no soft-key labels.
  bool Init() override;
  // Opened straight over the base screen, a type whose configuration row
  // has 1 in column 5 has the base make an automatic save at its next
  // update (GameForm::ReserveAutoSave).
  void reserveBaseSave() const;
  // The common head (frames to wait, the update count, input dropped just
  // after a talk window opened), then the screen type's own update; a type
  // without one only runs the head.
  bool Update() override;
  void Draw(orvel::Graphics& g) override;
  // VALUE_SELECT reads and moves select_; every other value is the game
  // form's.
  int32_t GetTouchValue(int32_t type, int32_t index) override;
  void SetTouchValue(int32_t type, int32_t value) override;
  // Fills the rectangle in color (ARGB) and answers {x, y, w, h}.
  static std::array<int32_t, 4> FillCaption(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h,
                                            int32_t color);
  // Three outlines, each one point inside the last (color1 to color3), and
  // the fill inside them in color4; answers {x, y, w, h}.
  static std::array<int32_t, 4> FillCaption4(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h,
                                             int32_t color1, int32_t color2, int32_t color3, int32_t color4);
  // The terms page the read button opens, for the language and platform in
  // use.
  static String KiyakuUrl();
  // The touch values of the terms screen's buttons (under VALUE_SELECT).
  static constexpr int32_t KIYAKU_READ = 100;
  static constexpr int32_t KIYAKU_AGREE = 101;
  // Updates of the screen so far (the terms screen fades in over 10).
  int32_t frame_ = 0;

  // Message dialogs.
  static constexpr int32_t TYPE_NO_MYMENU = 14;
  // The back key's soft label of the dialogs.
  static constexpr int32_t SOFTLABEL_BACK = 3;
  // The message, site question and install offer types (1, 14 and 192):
  // they share one update (SubFormDialog.cpp) and close themselves, select
  // with the chosen button as result_, the back key with -1.
  static bool IsDialogType(int32_t type);
  // A "はい\tいいえ" question whose first button opens the game's site.
  static std::shared_ptr<SubForm> MakeNoMymenu(const String& text);
  // The screen has closed: with an answer (result_ other than -1) or with
  // none (the back key pops a dialog with result -1). Every opener that
  // waits for its screen asks this, so none waits for one that is gone.
  bool IsClosed() const;

  // --- creating the leader (SubFormCreatePc.cpp) ---
  // A new game's leader from scratch: page 0 takes the name and short name
  // through the text-entry panel, the gender, face and job; page 1 spreads
  // the free status points. Closes with 1 and the pilot in chara_ (entered
  // into no list: the opener registers it), or -1 when left from page 0.
  static constexpr int32_t TYPE_CREATE_PC = 56;
  // The highest a status may reach on the screen.
  static constexpr int32_t CREATEPC_STATUS_MAX = 50;
  // Per gender {name, short name} a new leader starts with.
  static const std::array<std::array<const char16_t*, 2>, 2> CREATEPC_DEFAULT_NAMES;
  // Row kinds of clist1_ ({kind, value, points}).
  static constexpr int32_t CREATEPC_NAME = 0;
  static constexpr int32_t CREATEPC_GENDER = 1;
  static constexpr int32_t CREATEPC_FACE = 2;
  static constexpr int32_t CREATEPC_JOB = 3;
  static constexpr int32_t CREATEPC_STATUS = 4;
  static constexpr int32_t CREATEPC_NEXT = 5;
  static constexpr int32_t CREATEPC_OMIT = 6;
  static constexpr int32_t CREATEPC_RESET = 7;
  // The soft label that draws the choices of the page anew.
  static constexpr int32_t SOFTLABEL_RANDOM = 32;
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
  // Per list: [0] the genders, [1] the faces of the gender, [2] the jobs.
  // The floor information keeps its lab menu rows {id, enabled} here.
  std::vector<sys::Array<int32_t>> qlist1_;
  // Per page the rows {kind, value, points}.
  std::vector<std::vector<std::array<int32_t, 3>>> clist1_;
  // The face index chosen per gender.
  std::array<int32_t, 2> list5_{};
  int32_t page_ = 0;
  // Updates the finish row has been selected (0 elsewhere).
  int32_t frame2_ = 0;
  // The text-entry panel while it is open.
  const std::shared_ptr<panel::MainPanel>& GetPanel() const { return panel_; }
  // --- end of creating the leader ---

  // --- the daily bulletin (SubFormLoginNews.cpp) ---
  // Shown on the first visit of the base each calendar day: the day's
  // bonus, the open guerrilla areas, the day's trial and the fruit of the
  // garden floors. The opener gives the day's calendar in list1_ {year,
  // month, day, weekday from Sunday, hour, minute, second, ms}. Before the
  // story flag FLAG_YARROW there is nothing to tell and it closes at once;
  // otherwise after 5 updates select or the back key close it.
  static constexpr int32_t TYPE_LOGIN_NEWS = 96;
  int32_t mode_ = 0;
  // The text's scroll offset, clamped by what the drawing shows.
  int32_t scrollValue_ = 0;
  // Set by the drawing once it has laid the text out: its height and the
  // part of it shown.
  int32_t textHeight_ = -1;
  int32_t renderHeight_ = 0;
  // --- end of the daily bulletin ---

  // --- the floor information (SubFormFloorInfo.cpp) ---
  // One floor of the hangar (TYPE_FLOOR_INFO), or a list of floors (ary1_,
  // each a DataPack of a floor). Given no floor it shows the first of
  // ary1_; given no list it pages over its floor alone. A
  // laboratory offers analysis and technology, a workshop customising and
  // improving (the rows {id, enabled} in qlist1_). The back key closes it
  // with -1.
  static constexpr int32_t LABOMENU_IMPROVE = 0;
  static constexpr int32_t LABOMENU_REINFORCE = 1;
  static constexpr int32_t LABOMENU_ANALYZE = 2;
  static constexpr int32_t LABOMENU_TECHNOLOGY = 3;
  static constexpr int32_t LABOMENU_PUPIL_SELECT = 4;
  static constexpr int32_t LABOMENU_PUPIL_DELETE = 5;
  static constexpr int32_t LABOMENU_END = 6;
  // Per operation {name, explanation}.
  static const std::array<std::array<const char16_t*, 2>, LABOMENU_END> LABOMENUTEXT;
  // The enabled slot of every row of qlist1_ afresh: customising needs an
  // aircraft, improving a part that is free or in an aircraft's part slot,
  // analysis a stock of an analysable item, removing a pupil a pupil; the
  // others are always open.
  void UpdateLaboMenu();
  // The speed-up (0) or stop (1) button of a busy floor, set by touch.
  int32_t select2_ = 0;
  // --- end of the floor information ---

 private:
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
  std::shared_ptr<panel::MainPanel> panel_;
};

using SubFormPtr = std::shared_ptr<SubForm>;

}  // namespace game
