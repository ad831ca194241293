#pragma once
// The field map of one sortie: the squad flies cell by cell over a stage's
// chip map by move cards while the radar sweeps, an encounter gauge fills,
// map events run as a queue of field steps and encounters hand over to the
// battle screen. AppData makes one at start and keeps it as its field-map
// form; the take-off and the result screen make it current, the sortie's end
// hands over to the base screen.
//
// The screen's members are grouped by what they serve; each group's comment
// names the file that holds its bodies. Bodies that open menu screens live
// beside the menus (game/menus), as the layers require. The constants and
// the plain records the groups share are in FieldFormConstants.h.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/sys/Array.h"
#include "engine/sys/String.h"
#include "framework/runtime/math/Vector3D.h"
#include "game/battle/field/FieldGroup.h"
#include "game/core/MyFormBase.h"
#include "game/sortie/FieldFormConstants.h"

namespace orvel {
class Image;
class Offscreen;
}  // namespace orvel

namespace game {

class BattleTarget;
class Card;
class CommandBox;
class DataPack;
class Field;
class FieldChip;
class FieldUnit;
class Fighter;
class ItemData;
class MapEventData;
class OtherTeam;
class Parts;
class Quest;
class RandomEventData;
class SkillData;
class SubForm;
class Viewport;

class FieldForm : public MyFormBase, public FieldFormConstants {
 public:
  // --- the screen: construction, set-up and release (FieldForm.cpp) ---
  FieldForm();

  String ToString() const override;
  bool Init() override;
  bool Resume() override;
  bool Finish() override;
  bool CheckMainWindow() const override { return true; }
  // Lets go of a sortie's leftovers when the base clears them. The screen
  // keeps an empty group of its own, so a later sortie that joins a
  // character before the map has set up finds one.
  void Dispose();
  // The command box the map uses: its own (cmdBox_, bound at set-up), else
  // the shared one.
  CommandBox& GetCmdBox() const;
  // That box is aiming a move skill: the card-skill mode with a skill that
  // scales the move.
  bool AimsMoveSkill() const;

  int32_t state_ = STATE_START;
  // Frames since the last state change; wraps to 0 after 2147483646.
  int32_t frame_ = 0;
  // The stage's field model, taken from AppData.
  std::shared_ptr<Field> field_;
  // The player's squad on the field map.
  std::shared_ptr<FieldGroup> myGroup_ = std::make_shared<FieldGroup>();
  // Other players' teams on a challenge stage, in the order placed.
  std::vector<std::shared_ptr<OtherTeam>> otherTeams_;
  // The squad's main unit, drawn as the squad's marker.
  std::shared_ptr<FieldUnit> unit_;
  // The stage's entry event has run; the quest's adventure event has run.
  bool enterEventFin_ = false;
  bool advEventFin_ = false;
  // Set by a won battle before the result screen switches back here.
  bool returnFromBattle_ = false;
  // Frames for which speech balloons stay shown.
  int32_t fukidashiVisibleFrame_ = 0;
  // The start of a sortie (Init with no won battle to come back from): the
  // field, the squad, the map's fog, the quests' and drops' cells, the
  // command box, the radar's chips and the time limit; STATE_START.
  void InitSortie();
  // The squad of AppData's battle team in front slots 0 to 3: a fighter and
  // unit for each pilot with an aircraft, the last (on a challenge stage
  // every one past slot 1) a consort, slot 3 of an escort quest the
  // escorted one; then the status panels.
  void MakeSquad();
  // The fog of a new sortie: the cells the stage has seen, the start and the
  // always visible ones are open; with no blue cell open one closed blue cell
  // opens; then closed cells open at random, weighted towards the start,
  // until 30 % (normal areas) or 15 % (other areas) of the cells are open.
  void OpenMap();
  // The stage's record of seen chips from the chips' fog.
  void RecordSeenChips();
  // The rescue quests' cells and the stage's drop items' cells; a drop
  // whose position has no chip leaves the stage's list.
  void PlaceQuestsAndDrops();
  // The squad's time limit potence lengthens the field's limit.
  void ApplyTimeLimitPotence();
  // --- end of the screen ---

  // --- the frame loop, states and keys (FieldFormUpdate.cpp, FieldFormKeys.cpp;
  //     the bodies that open or read menu screens in
  //     game/menus/FieldFormUpdateMenus.cpp) ---
  // One logic frame: the answer of a dialog that has closed, then m x s
  // logic steps (m 2 when the form manager runs at 10 fps or less, s 2 in
  // the move choice at game speed 1) and the soft labels, or one frame of
  // the fade instead. False on the frame a fade ends; the push's result on
  // the frame the main menu opens. The touch requests and errFunc_ are
  // cleared however it ends.
  bool Update() override;
  // Under the right soft label "退却" the back key clicks the right soft
  // key; always taken.
  bool ProcessBackKey() override;
  // _update(i) for i = 0 .. count - 1 while the map is the top form.
  void loopUpdate(int32_t count);
  // True at once while a dialog is open, false past the first step of a
  // frame when another form is on top, else __update.
  bool _update(int32_t frameCount);
  // One logic step; only the first of a frame (frameCount 0) lets the
  // command box take keys and runs the key pass. A step that opens a
  // screen or leaves this one ends there.
  bool __update(int32_t frameCount);
  // One logic step without keys, for a menu screen over the map that keeps
  // it running beneath (the form stack updates only the top form).
  bool ExternalUpdate();
  // The soft labels of state, the fuel warnings when it is STATE_COMMAND,
  // then frame_ 0, no dialog and state_ = state.
  void ChangeState(int32_t state);
  // The soft labels of a state (left and right of softLabels_, adjusted by
  // the command box); nothing while a fade runs.
  void SetStateSoftLabel(int32_t state);
  void SetStateSoftLabel() { SetStateSoftLabel(state_); }
  // The command box takes input: never while a notice shows; outside
  // MODE_COMMAND (or without a box) always; in it only while the map waits
  // for a command with no step queued and no turn pending.
  bool IsCmdBoxEnable() const;
  // The key pass of a first step: the decide key closes a held notice; the
  // soft keys "状態" and "退却" open the status list and the escape choice.
  // The push's result, or true when nothing was pushed.
  bool Key();
  // A key went down (the game view calls it at once on a touch-down): the
  // decide key stamps the waiting timing gauge, once.
  void OnKeyDown(int32_t key);
  // The skills whose passive effects took effect on a unit, kept in the
  // order they came until the sortie's leftovers are let go; nothing on the
  // map reacts to them.
  struct PotenceNotice {
    std::weak_ptr<FieldUnit> unit;
    std::vector<std::shared_ptr<SkillData>> skills;
  };
  void OnPutPotence(const std::shared_ptr<FieldUnit>& unit, const std::vector<std::shared_ptr<SkillData>>& skills);
  std::vector<PotenceNotice> potenceNotices_;
  // A unit of the squad's front that is no companion still stands.
  bool HasFrontMember() const;
  // The state's work of one step; true when it opened a screen or left
  // this one (the step ends there).
  bool UpdateState(int32_t frameCount);
  // Applies the answer of a dialog the map opened, once it has closed
  // (dialog_ already let go).
  void ApplyDialogResult(const std::shared_ptr<SubForm>& dialog);
  // A command of the command box that opens a choice: the skill choice of
  // the front units' fighters (one: its skill list; more: the pilot list
  // first) or the sortie's inventory, pushed as dialog_. False for a
  // command that opens nothing here.
  bool OpenCommandDialog(int32_t command);
  // In a command frame with the box live: a touched card-reset or recovery
  // button opens its medal dialog (true); without a touch the buttons are
  // offered this frame.
  bool UpdateSpecialButtons();
  // Pushes the main menu (made once) and answers the push's result.
  bool OpenMainMenu();
  // The result state's screens, each answering the push's result: the
  // notice of a result other than the goal, the adventure result of the
  // goal, the evaluation of the squad's first companion.
  bool PushResultNotice();
  bool PushAdventureResult();
  bool PushConsortResult();
  // The main menu, made once at the first sortie.
  std::shared_ptr<SubForm> menu_;
  // The command-card box (the singleton's), bound at set-up.
  CommandBox* cmdBox_ = nullptr;
  // Music played every update.
  int32_t bgm_ = 11;
  // Progress marks for error reports.
  int32_t errFunc_ = -1;
  int32_t errLine_ = 0;
  // Screen fade: type -1 none, 1 first half (ends by changing to fadeState_),
  // 2 second half; frames of the current half.
  int32_t fadeFrame_ = 0;
  int32_t fadeType_ = -1;
  int32_t fadeState_ = 0;
  // A turn has passed; the next command frame queues the turn step.
  bool passageTurn_ = false;
  // The card-reset and recovery buttons may be touched this frame; the
  // card-reset button was touched; the index of the status box whose
  // recovery button was touched (-1 none).
  bool SpecialButtonEnable = false;
  bool TouchCardReset = false;
  int32_t TouchRecovery = -1;
  // Clock of the last key pass and the milliseconds since the one before.
  int64_t lastKeyTime_ = 0;
  int64_t diffKeyTime_ = 0;
  // The result state's frames.
  int32_t resultFrame_ = 0;
  // The goal's fireworks, each {kind, x, y, age}.
  std::vector<std::array<int32_t, 4>> resultFireworks_;
  // --- end of the frame loop ---

  // --- the field step queue (FieldFormScript.cpp) ---
  // Runs the head step's handler for frame f (before this frame's count).
  StepEnd RunStep(ScriptEntry& entry, int32_t f);
  // The queue; the head (index 0) is the running step.
  std::vector<std::shared_ptr<ScriptEntry>> script_;
  // The queue put aside while a map event runs (none when no event runs).
  std::optional<std::vector<std::shared_ptr<ScriptEntry>>> eventBackupScript_;
  // Queues a step: appended while insertScriptIndex_ is -1, else inserted
  // there, the index moving on so that steps added in a row keep their order.
  void AddScript(sys::Array<int32_t> script, ScriptEntry::Refs refs);
  void AddScript(sys::Array<int32_t> script) { AddScript(std::move(script), {}); }
  // One logic frame of the queue: head steps run until one waits or ends the
  // frame; the steps a running step adds run right behind it, before the
  // older ones. A step without a handler is dropped with a log line; a
  // handler's failure drops its step and goes on to the caller.
  void ExecFieldScript();
  // An empty queue; while a step runs, later steps go to its head.
  void ClearScript();
  // Removes every step of the operation.
  void RemoveScript(int32_t scrId);
  bool CheckFieldScript(int32_t scriptId) const;
  // The head step's record (null for none) and operation (-1 for none).
  sys::Array<int32_t> GetFirstScript() const;
  int32_t GetFirstScriptId() const;
  // Takes a step's own entry out of the queue, for a handler that ends; the
  // steps it adds after still go where the entry stood.
  void RemoveScriptEntry(const ScriptEntry& entry);
  // The builders, one per operation (record lengths and elements as the
  // handlers read them).
  void AddScriptMove(int32_t x, int32_t y, bool moveCamera) { AddScriptMove(x, y, 3, moveCamera); }
  // len -1: a walk at fixed speed.
  void AddScriptMove(int32_t x, int32_t y, int32_t len, bool moveCamera);
  void AddScriptEvent();
  void AddScriptWait(int32_t wait);
  void AddScriptGoal();
  void AddScriptMessage(const String& text, int32_t anchor);
  void AddScriptMessage(const String& text) { AddScriptMessage(text, 0); }
  void AddScriptClearMessage();
  // Without a wait: the command box's own.
  void AddScriptMessageWait() { AddScriptMessageWait(-1); }
  void AddScriptMessageWait(int32_t wait);
  void AddScriptMessagePush();
  void AddScriptDamage(const std::shared_ptr<Fighter>& fighter, int32_t damage);
  void AddScriptRepair(const std::shared_ptr<Fighter>& fighter, int32_t repair);
  // The effect record at the point, relative to the fighter when one is
  // given.
  void AddScriptEffect(const std::shared_ptr<Fighter>& fighter, int32_t effId, int32_t x, int32_t y, int32_t h,
                       int32_t depth);
  void AddScriptSe(int32_t se);
  void AddScriptLanding();
  void AddScriptCamera(int32_t x, int32_t y) { AddScriptCamera(x, y, 100); }
  void AddScriptCamera(int32_t x, int32_t y, int32_t speed);
  void AddScriptAltitude(int32_t h);
  void AddScriptEventMode(int32_t eventMode);
  void AddScriptEventSurprise();
  void AddScriptNotice(const String& text, bool warn, const std::shared_ptr<DataPack>& data, int32_t se);
  void AddScriptGetItem(const std::shared_ptr<DataPack>& item, int32_t itemNum, const std::shared_ptr<FieldChip>& mc);
  void AddScriptBattle() { AddScriptBattle(nullptr, nullptr); }
  void AddScriptBattle(const std::shared_ptr<FieldChip>& mc, const std::shared_ptr<FieldGroup>& group);
  void AddScriptEraseEvent();
  void AddScriptMapEventState(int32_t state);
  // -1 leaves the mode, the active or the visible flag as it is.
  void AddScriptCommandBox(int32_t mode, int32_t active, int32_t visible) {
    AddScriptCommandBox(mode, active, visible, 1);
  }
  void AddScriptCommandBox(int32_t mode, int32_t active, int32_t visible, int32_t init);
  void AddScriptRandomEventUnit(const std::shared_ptr<FieldUnit>& unit, int32_t eventId, int32_t eventValue);
  void AddScriptFighterState(const std::shared_ptr<Fighter>& fighter, int32_t state);
  void AddScriptScreenEffect(int32_t type, int32_t wait);
  void AddScriptAddEnchant(const std::shared_ptr<Fighter>& from, const std::shared_ptr<Fighter>& target,
                           int32_t skillId, int32_t level, const std::shared_ptr<ItemData>& item);
  void AddScriptDelEnchant(const std::shared_ptr<Fighter>& fighter, int32_t skillId);
  // Missing chips are left out.
  void AddScriptOpenMapChip(const std::vector<std::shared_ptr<FieldChip>>& chips, int32_t wait);
  // The chip at (xi, yi); none when either is -1 or no chip stands there.
  void AddScriptOpenMapChip(int32_t xi, int32_t yi, int32_t wait);
  void AddScriptOpenMapChip() { AddScriptOpenMapChip(-1, -1, 1); }
  void AddScriptEncountGaugeUp(int32_t add);
  void AddScriptRaidEnemy() { AddScriptRaidEnemy(nullptr); }
  void AddScriptRaidEnemy(const std::shared_ptr<FieldGroup>& group);
  void AddScriptEnchant();
  void AddScriptConsumeFuelMove();
  void AddScriptPickItem();
  void AddScriptFocus(const std::shared_ptr<FieldChip>& mc);
  void AddScriptAdvEvent();
  void AddScriptState(int32_t state);
  // The gauge in hundredths.
  void AddScriptAddAuraGauge(float add);
  void AddScriptBindEvent(int32_t eventId, int32_t chara, const String& arg);
  void AddScriptChipScript(const std::shared_ptr<FieldChip>& mc, const sys::Array<sys::Array<int32_t>>& script);
  void AddScriptWaitCommandBox();
  void AddScriptPassgeTurn();
  void AddScriptChangeResult(int32_t resultMode);
  void AddScriptRescue(const std::shared_ptr<Quest>& quest);
  void AddScriptCellJump(int32_t x, int32_t y);
  void AddScriptCheckPoint(const std::shared_ptr<MapEventData>& evt);
  void AddScriptContact();
  // mapchips: cells {xi, yi}.
  void AddScriptContactMap(const std::vector<std::array<int32_t, 2>>& mapchips);
  void AddScriptContactGift();
  // The notice banner shows text (warn: its warning form) with data's icon
  // and dataNum beside it (1: no count); se -1 plays nothing, 32 also stops
  // the music.
  void SetNoticeMessage(const String& text, bool warn, const std::shared_ptr<DataPack>& data, int32_t se,
                        int32_t dataNum);
  void SetNoticeMessage(const String& text, bool warn, const std::shared_ptr<DataPack>& data, int32_t se) {
    SetNoticeMessage(text, warn, data, se, 1);
  }
  void SetNoticeMessage(const String& text) { SetNoticeMessage(text, false, nullptr, 42, 1); }
  void SetNoticeMessage(const String& text, bool warn) { SetNoticeMessage(text, warn, nullptr, 42, 1); }
  void SetNoticeMessage(const String& text, bool warn, int32_t se) { SetNoticeMessage(text, warn, nullptr, se, 1); }
  // One logic frame of the banner: it counts up, holding at 19 until the
  // decide key moves it on, and the text goes once the count passes 22.
  void UpdateNotice();
  // -1: new steps are appended; otherwise where the next one is inserted.
  int32_t insertScriptIndex_ = -1;
  // The notice banner: its text (null when none shows), warning form, the
  // object whose icon it shows and the count beside it (1 = none), frames
  // since it was set.
  String noticeText_;
  bool noticeWarn_ = false;
  std::shared_ptr<DataPack> noticeData_;
  int32_t noticeDataNum_ = 1;
  int32_t noticeFrame_ = 0;
  // --- end of the field step queue ---

  // --- field steps for movement, camera and presentation
  //     (FieldFormStepsMove.cpp) ---
  // Full-screen effect of a step (-1 none) and its frames; its picture.
  int32_t screenEffectType_ = -1;
  int32_t screenEffectFrame_ = 0;
  std::shared_ptr<orvel::Image> imgScreenEffect_;
  // The handlers RunStep calls, one per operation; each runs on a frame in
  // which its step is the head, f being the step's frames before this one,
  // and takes its own entry out of the queue when it ends.
  // The marker to ([2], [3]): walking at a fixed speed when [6] is -1 (a
  // boss cell entered from above at the end of a chain stops beside the
  // boss), else eased over [6] frames; [7] 1 keeps the camera on it.
  StepEnd StepMove(ScriptEntry& entry, int32_t f);
  // The camera eases towards the map point ([2], [3]) at speed [7] percent
  // of 20 pixels a frame, in at least 2 frames.
  StepEnd StepCamera(ScriptEntry& entry, int32_t f);
  // The marker eases to ([2], [3]) the same way, in at least 4 frames.
  StepEnd StepCellJump(ScriptEntry& entry, int32_t f);
  // The marker's altitude moves one unit a frame until it is [2].
  StepEnd StepAltitude(ScriptEntry& entry);
  // The command box's message steps: a line (anchor [2]), clearing the
  // lines, a wait for reading ([2] frames, -1 the box's own; none before a
  // push step) and a push for the decide key; the waits hold the queue
  // until the box's own queue is empty.
  StepEnd StepMessage(ScriptEntry& entry);
  StepEnd StepClearMessage(ScriptEntry& entry);
  StepEnd StepMessageWait(ScriptEntry& entry, int32_t f);
  StepEnd StepMessagePush(ScriptEntry& entry, int32_t f);
  // The box's mode ([2], initialised when [5] is 1), active and visible
  // flags ([3], [4]); -1 leaves one as it is.
  StepEnd StepCommandBox(ScriptEntry& entry);
  // Holds the queue while the box's own queue has a step.
  StepEnd StepWaitCommandBox(ScriptEntry& entry);
  // The effect record joins the game's 3D effects.
  StepEnd StepEffect(ScriptEntry& entry);
  // Sound [2].
  StepEnd StepSe(ScriptEntry& entry);
  // The end of a move turn: the box back to commands, shown, the move card
  // used up; the screen back to STATE_COMMAND.
  StepEnd StepLanding(ScriptEntry& entry);
  // The surprise mark over the marker's cell for [2] frames.
  StepEnd StepEventSurprise(ScriptEntry& entry, int32_t f);
  // The notice banner (warning when [2] is 1, sound [3]) until it is gone.
  StepEnd StepNotice(ScriptEntry& entry, int32_t f);
  // Screen effect [2]; a wait [3] above 0 holds the queue that many frames.
  StepEnd StepScreenEffect(ScriptEntry& entry, int32_t f);
  // Reveals the listed chips, waiting for them to clear when [2] is not 0;
  // with none listed, waits until no cell of the field is clearing.
  StepEnd StepOpenMapChip(ScriptEntry& entry, int32_t f);
  // The screen's state [2].
  StepEnd StepState(ScriptEntry& entry);
  // The operation of the step behind the head, -1 none.
  int32_t GetNextScriptId() const;
  // The cell under the marker, null off the map or without a field.
  std::shared_ptr<FieldChip> GetMarkerChip() const;
  // --- end of field steps for movement, camera and presentation ---

  // --- field steps for events, units, battles and contacts
  //     (FieldFormStepsEvent.cpp, FieldFormBattle.cpp) ---
  // The handlers of the steps that change the game, called by RunStep as
  // the movement group's are.
  // The map event of the marker's cell: none for no event, the start, a
  // taken drop or a finished map event; otherwise the rest of the queue is
  // parked and the screen enters STATE_EVENT.
  StepEnd StepEvent(ScriptEntry& entry);
  // The sortie ends at the goal.
  StepEnd StepGoal(ScriptEntry& entry);
  // The event mode [2].
  StepEnd StepEventMode(ScriptEntry& entry);
  // The marker's cell loses an erasable event.
  StepEnd StepEraseEvent(ScriptEntry& entry);
  // The marker's cell: its map event takes state [2], a drop is marked
  // taken for state 2; its group leaves.
  StepEnd StepMapEventState(ScriptEntry& entry);
  // The fighter's state [2]; a fighter that falls (3) says so.
  StepEnd StepFighterState(ScriptEntry& entry);
  // Enchant [2] at level [3] from the source on the target; an enchant
  // taken off the fighter.
  StepEnd StepAddEnchant(ScriptEntry& entry);
  StepEnd StepDelEnchant(ScriptEntry& entry);
  // The encounter gauge rises by [2]; a full gauge brings a raid.
  StepEnd StepEncountGaugeUp(ScriptEntry& entry);
  // The aura gauge rises by [2] hundredths.
  StepEnd StepAddAuraGauge(ScriptEntry& entry);
  // The sortie ends with result [2]; with a rescue of the quest.
  StepEnd StepChangeResult(ScriptEntry& entry);
  StepEnd StepRescue(ScriptEntry& entry);
  // From frame 10 the notice of [2] of the object; the object is handed
  // over once the notice is gone.
  StepEnd StepGetItem(ScriptEntry& entry, int32_t f);
  // The battle against the chip's group, the given group or a random one:
  // the screen's picture for the battle's opening, the squad, the enemies
  // and the move card handed to the battle screen, which becomes current.
  // The enemy group met, null when there is none to fight (the map stays).
  std::shared_ptr<FieldGroup> EnterBattle(const std::shared_ptr<FieldChip>& chip, std::shared_ptr<FieldGroup> group);
  // The SCR_BATTLE step: the battle of its chip and group, the group met
  // kept in its references.
  StepEnd StepBattle(ScriptEntry& entry);
  // The return from a won battle.
  void ReturnFromBattle();
  // The chip fought at.
  std::shared_ptr<FieldChip> battleChip_;
  // A random event (row [3], value [4]) strikes the unit: a heal, damage,
  // an enchant or a message, told in the command box.
  StepEnd StepRandomEventUnit(ScriptEntry& entry);
  // An enemy group glides in from the first open side for 20 frames, then
  // the raid's notice and its battle.
  StepEnd StepRaidEnemy(ScriptEntry& entry, int32_t f);
  // The squad's enchants age by a turn and act; the fighters heal.
  StepEnd StepEnchant(ScriptEntry& entry);
  // The squad's front units burn a move's fuel, warned once a game of low
  // and empty tanks.
  StepEnd StepConsumeFuelMove(ScriptEntry& entry);
  // The drop of the marker's cell picked up at frame 3.
  StepEnd StepPickItem(ScriptEntry& entry, int32_t f);
  // The quest's adventure script, a bound event ([2], speaker [3]) and a
  // chip's script: each runs on the first frame (a failure ignored) and
  // the step ends on the next.
  StepEnd StepAdvEvent(ScriptEntry& entry, int32_t f);
  StepEnd StepBindEvent(ScriptEntry& entry, int32_t f);
  StepEnd StepChipScript(ScriptEntry& entry, int32_t f);
  // The field's turn advances: the enchants age within the time limit,
  // past it the sortie ends; 11 frames.
  StepEnd StepPassageTurn(ScriptEntry& entry, int32_t f);
  // A check point starts: the squad lands, the point is recorded and
  // announced (the step waits behind the queue meanwhile), the squad
  // climbs back by frame 30.
  StepEnd StepCheckPoint(ScriptEntry& entry, int32_t f);
  // Another team on the squad's cell: its contact counter runs to 30, the
  // contact dialog opening at 20 (game/menus/FieldFormStepsMenus.cpp).
  StepEnd StepContact(ScriptEntry& entry, int32_t f);
  // The team's help: the listed cells revealed, or a gift
  // (game/menus/FieldFormStepsMenus.cpp); then the team leaves.
  StepEnd StepContactMap(ScriptEntry& entry, int32_t f);
  StepEnd StepContactGift(ScriptEntry& entry, int32_t f);
  // --- end of field steps for events, units, battles and contacts ---

  // --- moves, routes and camera (FieldFormMove.cpp) ---
  // Enters the choice of where to move with a card: the card's value in
  // cells, scaled by a moving skill's percent (at least 1 then); the box
  // hidden, an empty route from the marker's place, its routes searched.
  void MoveSelectMode(const std::shared_ptr<Card>& card, const std::shared_ptr<SkillData>& skill);
  // One logic step of STATE_MOVE_SELECT, for the frame loop: queued steps
  // run first; else a held direction key steps the route out (or back) one
  // cell, the decide key confirms a route of the full distance (or one
  // ending on a stop cell; anywhere with the free-stop card skill) and
  // queues its walk, "戻る" returns to the command state.
  void UpdateMoveSelect();
  // Recomputes routeMap_: every route of dist cells from the marker's cell.
  void MakeRoute(int32_t dist);
  // One level of the depth-first search: route holds the chips walked so
  // far, (xi, yi) is the chip to step on with dist cells left. A cell
  // costs one step, a way none; a route ends where it would meet a way it
  // has passed, so ways that close a loop among themselves cannot hold the
  // search.
  void MakeRoute(std::vector<std::shared_ptr<FieldChip>> route, int32_t xi, int32_t yi, int32_t dist);
  // Places the marker at map pixel (x, y); the camera follows with
  // moveCamera.
  void SetUnitPosition(int32_t x, int32_t y, bool moveCamera);
  // The camera looks a quarter view ahead of the marker.
  void SetCursor();
  // The camera shows map point (x, y).
  void SetCursor(int32_t x, int32_t y);
  // The camera corner {x, y} that shows map point (x, y), kept within the
  // field's view rectangle (its left or top edge when the map is smaller
  // than the view).
  std::array<int32_t, 2> GetCameraPosition(int32_t x, int32_t y) const;
  // Sets the camera corner, kept within the field's view rectangle.
  void SetCameraPosition(int32_t x, int32_t y);
  // Applies the touch camera's drift and damps it.
  void inertialCameraMove();
  // The decide key on the chip under the marker: a route that may end there
  // (with the card skill, the skill used and the screens over the map
  // closed) plays out from the begin cell in STATE_MOVE_EXEC.
  void decideMove(const std::shared_ptr<FieldChip>& here);
  // The walk of moveRoute_ from the begin cell as queued steps, ending with
  // the encounter gauge's rise and the landing.
  void queueWalk();
  // The chips a walk's stop reveals: the chip while hidden; at the last
  // cell also hidden cells beside it, drawn at the squad's scouting chance,
  // halved after each.
  std::vector<std::shared_ptr<FieldChip>> chipsToOpen(const std::shared_ptr<FieldChip>& chip, bool last);
  // Pops every form above the map, from the top down.
  void popFormsAbove();
  // The move card in use.
  std::shared_ptr<Card> card_;
  // The marker's map position in pixels, its height and direction (0 right,
  // 1 left).
  int32_t unitX_ = 0;
  int32_t unitPosY_ = 0;
  int32_t unitH_ = 0;
  int32_t unitDir_ = 0;
  // The camera: map position of the view's top-left corner.
  int32_t camX_ = 0;
  int32_t camY_ = 0;
  // Cells the current move may cover.
  int32_t moveDist_ = 0;
  // {x, y, xi, yi, dir} of the marker where the move began and of the cell
  // the executed move goes to.
  std::array<int32_t, 5> moveBeginPosition_{};
  std::array<int32_t, 5> moveTargetPosition_{};
  // Directions stepped so far in STATE_MOVE_SELECT.
  std::vector<int32_t> moveRoute_;
  // Every route that may end on each cell, [yi][xi]; a list is made when
  // first needed.
  std::vector<std::vector<std::vector<std::vector<std::shared_ptr<FieldChip>>>>> routeMap_;
  // Camera drift speed and its unapplied fraction (x and z used).
  orvel::Vector3D touchCameraSpeed_;
  orvel::Vector3D touchCameraDecimal_;
  // --- end of moves, routes and camera ---

  // --- radar and encounter gauge (FieldFormRader.cpp) ---
  // The gauge's value, the encounters fought in this sortie.
  int32_t encountGauge_ = 0;
  int32_t encountNum_ = 0;
  // An encounter was fought since the last set-up.
  bool encountUp_ = false;
  // The squad's gauge rise per move.
  int32_t encountGaugeUpValue_ = 0;
  // Logic steps since the last sweep step; the sweep's sector, 0 to 7
  // (sector s covers s x 45 to s x 45 + 45 degrees).
  int32_t raderWait_ = 0;
  int32_t rader_ = 0;
  // Chips in range at the last sweep step (counted in STATE_COMMAND and
  // STATE_MOVE_SELECT only), frames since that count became non-zero, and
  // the smallest walking distance among them (2147483647 for none).
  int32_t raderNoticeNum_ = 0;
  int32_t raderNoticeFrame_ = 0;
  int32_t raderNoticeDist_ = 0;
  // The chips the radar can find, in the field's cell order.
  std::vector<std::shared_ptr<FieldChip>> raderChips_;
  // The blips, each {sector, index in raderChips_, angle in degrees,
  // distance in pixels, age in steps}.
  std::vector<std::array<int32_t, RADERP_END>> raderObjects_;
  // raderChips_ becomes the field's cells marked for the radar or holding
  // an available drop item.
  void ResetRaderChips();
  // One sweep step: the next sector, its old blips gone; outside
  // STATE_START the hidden chips in range (within GetRaderRange pixels of
  // the origin, not on it, at most two walking steps) are counted, and
  // those in the swept sector get a blip.
  void UpdateRader();
  // The radar's range in pixels and its speed.
  int32_t GetRaderRange() const { return 120; }
  int32_t GetRaderSpeed() const { return 3; }
  // The gauge's threshold for the next encounter (the stage's entry for
  // the encounters fought, its last entry past its end, in hundreds), -1
  // for none.
  int32_t GetEncountGaugeMax() const;
  // --- end of radar and encounter gauge ---

  // --- map events, dice and timing target (FieldFormEvent.cpp,
  //     FieldFormDice.cpp, game/menus/FieldFormEventMenus.cpp) ---
  // The step queue put aside while an event runs is declared with the queue.
  // Enters an event mode (eventState_ 0, frame_ 0) with its set-up: the
  // cell's dice table and a new die, a new die, or the timing gauge.
  void ChangeEventMode(int32_t mode);
  // One frame of the running event while its queue is empty: the frame loop
  // calls it in STATE_EVENT. Runs the current mode's work below.
  void UpdateEventMode();
  // The event's first frame: what the cell holds decides the steps (the
  // encounter, the cell's script, the battle, then the goal, the dice, the
  // town, the rescue or the lock judge).
  void UpdateEventStart();
  // The event die rolls; its face leads to the timing gauge or the outcome.
  void UpdateEventDice();
  // The lock judge's die rolls; its pips open the lock or not.
  void UpdateJudgeDice();
  // The timing gauge runs until the decide key stops it.
  void UpdateEventTarget();
  // The outcome: the face's random event, or the cell's success or failure.
  void UpdateEventExec();
  // The queue put aside when the event began runs again.
  void UpdateEventFinish();
  // The cell's six dice faces {random event, value[, mile points]} from the
  // area's list for its colour, else the built-in rows.
  void InitEventDice();
  // A new die in the hand, a random face up.
  void InitDice();
  // One frame of the die.
  void UpdateDice();
  // The units each position of the timing gauge strikes.
  void InitEventTarget();
  // The random event of the face the die shows; null without a dice table
  // or for a row the table lacks.
  std::shared_ptr<RandomEventData> GetEventDiceRandomEvent() const;
  // The medals a lock of the judge costs, asked for with the medal dialog
  // (DLGID_MEDALPICK); only while a lock judge's die waits in the hand.
  void OfferMedalPick();
  // The medal dialog was accepted: the medals are spent once, here, and the
  // die opens the lock. Nothing outside a lock judge's waiting die or
  // without the medals.
  void UseMedalPick();
  // A rescue cell reached without a quest asks whether to rescue and leave
  // (DLGID_RESCUE); the town cell opens the town screen.
  void OpenRescueDialog();
  void OpenTownScreen();
  // The chip whose event runs.
  std::shared_ptr<FieldChip> eventChip_;
  int32_t eventMode_ = EVENTMODE_START;
  bool succeedEvent_ = false;
  // The timing gauge's phase: 0 waiting, 1 running, 2 stopped.
  int32_t eventState_ = 0;
  // Per die face {random event row, value[, 1 to award mile points]}; null
  // before the first event.
  sys::Array<sys::Array<int32_t>> eventDiceTable_;
  // Units struck per gauge position (EVENTTARGET_LENGTH); null before the
  // first gauge.
  sys::Array<int32_t> eventTargetGauge_;
  // The gauge position where the player stopped.
  int32_t eventTarget_ = 0;
  // Wall-clock milliseconds of the gauge's start and of the decide key on
  // the waiting gauge (-1 none).
  int64_t eventTargetBeginTime_ = 0;
  int64_t eventTargetOnKeyTime_ = -1;
  // Pips that open the lock, whether the judge must succeed (until its die
  // stops), pips the squad's picking may still add after the roll.
  int32_t judgeDiceTerms_ = 0;
  bool judgeDiceForceSuccess_ = false;
  int32_t judgeDicePicking_ = 0;
  // The die in flight (DICE_ values), kept in 32-bit floats.
  std::array<float, DICE_END> diceObject_{};
  // The face shown, 0 to 5 (pips = face + 1).
  int32_t diceNumber_ = 0;
  // Ground contacts, frames in the current state, the state, frames since
  // the face last turned while rolling, face turns still owed to a forced
  // success.
  int32_t diceBound_ = 0;
  int32_t diceFrame_ = 0;
  int32_t diceState_ = DICESTATE_KEY;
  int32_t diceRolling_ = 0;
  int32_t diceRevise_ = 0;
  // --- end of map events, dice and timing target ---

  // --- field skills and sortie end (FieldFormResult.cpp) ---
  // A skill or an item (skill its skill) of from (may be none) used on the
  // map on target's units (may be none); parts is not used.
  void ExecuteSkill(const std::shared_ptr<FieldUnit>& from, const std::shared_ptr<SkillData>& skill,
                    const std::shared_ptr<Parts>& parts, const std::shared_ptr<BattleTarget>& target,
                    const std::shared_ptr<ItemData>& item);
  // Ends the sortie with a result: the outcome for the base screen, the
  // queued map-event states applied (and taken off the queue), shot-down
  // planes marked fallen, STATE_RESULT; a goal runs the quest's goal script
  // and frees the defeated random-quest creatures.
  void ChangeResult(int32_t result);
  // Hands over to the base screen with a picture of the field; the form
  // change's result.
  bool ReturnToGameForm();
  // --- end of field skills and sortie end ---

  // --- field map rendering (FieldFormRender.cpp) ---
  // The map layer's layout: the game view's size, RGB24, point filtered.
  void GetLayoutField(int32_t& width, int32_t& height, int32_t& format, int32_t& filterMode) const;
  // The layer's static content: the land and roads of the whole field at
  // their map positions, once; true.
  bool StaticRenderField(orvel::Graphics& g, orvel::Offscreen& offscreen);
  // The layer's dynamic content over the visible cells: cell plates, reach
  // markers, fog, boxes and the surprise mark, the static content moved
  // with the camera. False (the picture kept) while the screen is not
  // active, unless the layer is empty or a movement skill is being aimed.
  bool DynamicRenderField(orvel::Graphics& g, orvel::Offscreen& offscreen);
  // The layer's picture, then the units, people, balloons, other teams,
  // the squad and its move arrows over it, sorted by depth; x and y are
  // not used.
  void DrawField(orvel::Graphics& g, int32_t x, int32_t y);
  // distMap_ becomes the walking distances from cell (xi, yi): a step onto
  // a cell counts 1, onto a way 0, -1 where no passage reaches. Nothing
  // when the cell is the one it was computed from.
  void UpdateDistMap(int32_t xi, int32_t yi);
  // The same from the cell the map counts from now: none while the squad
  // flies in, the cell the move began on while a route is chosen, else
  // the marker's.
  void UpdateDistMapForOrigin();
  // The map layer needs nothing set up or reset here.
  void InitOffscreen() {}
  void ResetOffscreen() {}
  // The drawing scale percent of a token on the map: a sprite w pixels
  // wide shows about 20 + (w - 60) / 5 pixels wide, at most 100; 0 for w 0.
  static int32_t GetUnitScale(Fighter& token);
  // The same for a unit's token; 0 without one.
  static int32_t GetUnitScale(const FieldUnit& unit);
  // Draws a fighter as a map token at map position (x, y, h) moved by the
  // offset: at its map scale, the alpha and direction dir, its shadow at
  // altitude 4; its position, scale, alpha and direction come back after,
  // whether or not the drawing fails.
  static void RenderUnit(int32_t ofsX, int32_t ofsY, Fighter& token, float x, float y, float h, int32_t dir,
                         int32_t alpha);
  // The same for a unit's token; nothing without one.
  static void RenderUnit(int32_t ofsX, int32_t ofsY, const FieldUnit& unit, float x, float y, float h, int32_t dir,
                         int32_t alpha);
  // The marker is drawn.
  bool unitVisible_ = false;
  // Walking distance from a cell, [yi][xi], and the cell it was computed
  // from (both 2147483647 until computed).
  std::vector<std::vector<int32_t>> distMap_;
  int32_t distMapBeginX_ = 2147483647;
  int32_t distMapBeginY_ = 2147483647;
  // The map's view for 3D effects (effects at the status panels show in it).
  std::shared_ptr<Viewport> viewScreen_;
  // The map layer (order -1) and the head-up display layer (order 0).
  std::shared_ptr<orvel::Offscreen> offField_;
  std::shared_ptr<orvel::Offscreen> offscreen_;
  // --- end of field map rendering ---

  // --- screen overlays (FieldFormDraw.cpp, game/menus/FieldFormDrawMenus.cpp) ---
  // The frame: the map's touch area while a move may be chosen, the
  // overlays over the map and the head-up display layer, the evaluation's
  // darkening and the fade. A failure of the overlays is logged with its
  // progress mark (when logging is on) and passes on.
  void Draw(orvel::Graphics& g) override;
  // The map (or its shake), the sky band, the head-up display layer's
  // picture, the aura gauge and turns, the start's fade-in, the die with
  // its panels, the goal's banner and fireworks, the status panels' top
  // layer and the command box's late icons, touch areas and target ranges.
  void _draw(orvel::Graphics& g);
  // Starts a fade to black that changes to state and fades back in; the
  // soft labels go empty meanwhile.
  void SetFade(int32_t state);
  // Balloons may show: the screen is active, no notice shows, and the
  // squad flies in, waits, chooses or walks a move, or an event runs.
  bool CheckFukidashiVisible() const;
  // The picture closures for Offscreen::Render. The battle's hand-over:
  // the whole frame, any failure swallowed, as a snapshot (below); true.
  bool RenderBattlePicture(orvel::Graphics& g, orvel::Offscreen& offscreen);
  // The picture the base screen opens over: the overlays alone, any
  // failure swallowed, as a snapshot; true.
  bool RenderReturnPicture(orvel::Graphics& g, orvel::Offscreen& offscreen);
  // The shake's still picture: the map view's rectangle of the map; true.
  bool RenderShakePicture(orvel::Graphics& g, orvel::Offscreen& offscreen);
  // The dialog the map waits on is the medal question of a lock judge
  // (game/menus/FieldFormDrawMenus.cpp): the die and its panels stay
  // drawn under it.
  bool AsksMedalPick() const;
  // The shake's sideways offset on its frame: 0, +A, 0, -A, ... with A
  // falling from 10 to 0 over 16 frames.
  static int32_t GetShakeOffset(int32_t frame);
  // While a snapshot draws: no touch area is registered and no counter
  // that drawing moves (balloons, the shake, the draw count, the panels'
  // effects, the turns' roll) moves.
  bool snapshot_ = false;
  // --- end of screen overlays ---

  // --- head-up display layer (FieldFormHud.cpp) ---
  // The layer's layout: the game view's size, ARGB32, point filtered.
  void GetLayout(int32_t& width, int32_t& height, int32_t& format, int32_t& filterMode) const;
  // Redraws the layer (true) while it is empty, while the screen is active
  // or while the game view lets it register touches from under a menu;
  // otherwise false, and the layer keeps its picture.
  bool DynamicRender(orvel::Graphics& g, orvel::Offscreen& offscreen);
  // The timing gauge's position under its cursor `elapsed` ms after it
  // started: the gauge scores this position when stopped then.
  static int32_t GetEventTargetPosition(int64_t elapsed);
  // The gauge position lit up to: the stopped one, -1 before the gauge
  // runs, else under the cursor at the key's time (now while no key came).
  int32_t GetEventTargetLit() const;
  // The notice banner's opacity on its frame: in over 2 frames, out from
  // frame 21.
  static int32_t GetNoticeAlpha(int32_t noticeFrame);
  // The unit whose status panel is drawn focused; none focuses no panel.
  std::shared_ptr<FieldUnit> activeUnit_;
  // --- end of head-up display layer ---

  // --- touch input and touch camera (FieldFormTouch.cpp) ---
  // Touches and touch values go to the command box first while it is
  // active and visible. Of the touches it does not take, those of the map
  // area (ID_CAMERA) go to OnTouchCamera and are consumed; the others go on
  // to the game view.
  bool OnTouchEvent(orvel::TouchEvent& e) override;
  int32_t GetTouchValue(int32_t type, int32_t index) override;
  void SetTouchValue(int32_t type, int32_t value) override;
  // The map area's events (v is not used). A touch-down stops the drift and
  // shows feedback on the cell or arrow under the finger; a drag past 3
  // pixels from where it went down moves the camera, and its release leaves
  // the camera drifting by the last step; a tap with no drag step chooses
  // the route to a reachable cell (the one that follows the steps taken)
  // and confirms it, clicks the select key on the marker's own cell, or
  // clicks the key of the arrow under it. While the map waits for a
  // command, a card chosen in the box enters the move choice at the tap.
  void OnTouchCamera(int32_t type, int32_t v, const orvel::TouchEvent& e);
  // The first cell in row order with a route ending on it whose touch
  // rectangle (45 x 27 from 11 left of and above its corner, edges
  // excluded) holds map point (x, y); null for none.
  std::shared_ptr<FieldChip> GetTouchMoveCell(int32_t x, int32_t y) const;
  // The move arrow {x, y, dir} shown at map point (x, y), its sprite's box
  // widened outwards; where two boxes overlap the later arrow takes the
  // point only inside its diamond. None outside the route choice or while
  // steps are queued.
  std::optional<std::array<int32_t, 3>> GetTouchArrow(int32_t x, int32_t y) const;
  // The last drag steps {dx, dy}, newest first, at most TOUCH_DRAG_STEPS.
  std::vector<std::array<int32_t, 2>> touchCameraPoint_;
  // The touch drags the camera (from its touch-down to its release).
  bool touchDragCamera_ = false;
  // The touch has not yet moved more than 3 pixels from where it went down
  // (touch surface coordinates).
  bool cameraLock_ = false;
  int32_t cameraDownX_ = 0;
  int32_t cameraDownY_ = 0;
  // --- end of touch input and touch camera ---

  // --- other teams on the field map (FieldFormOtherTeams.cpp) ---
  // The teams of a new sortie: none on an ordinary stage; on a challenge
  // stage one per challenge team of AppData that finds a cell (an
  // event-less or colour cell, weighted away from the start, the goal, the
  // check points and the teams placed before), its pilots with aircraft
  // in its group. Reseeds the shared generator from the clock first.
  void PlaceOtherTeams();
  // Each team from the last to the first updates; a lost one leaves the
  // list.
  void UpdateOtherTeams();
  // Each team draws itself at the map's screen offset.
  void DrawOtherTeams(int32_t ofsX, int32_t ofsY);
  // --- end of other teams on the field map ---
};

}  // namespace game
