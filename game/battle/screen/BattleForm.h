#pragma once
// The battle screen.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "engine/sys/Array.h"
#include "engine/sys/String.h"
#include "game/battle/screen/BattleConstants.h"
#include "game/battle/screen/ScriptObject.h"
#include "game/core/MyFormBase.h"

namespace orvel {
class Graphics;
class Image;
class Offscreen;
class TouchEvent;
}  // namespace orvel

namespace game {

class BattleTarget;
class Bullet;
class Card;
class CommandBox;
class CreatureData;
class DataPack;
class Effect;
class Field;
class FieldGroup;
class FieldUnit;
class Fighter;
class FighterEnchant;
class ItemData;
class Parts;
class SkillData;
class Viewport;
struct EffectEvent;

class BattleForm : public MyFormBase, public BattleConstants {
 public:
  BattleForm();

  // The frame (BattleFormUpdate.cpp): the music, a closed menu's answer,
  // then the frame's steps, or one frame of the fade; false only in the
  // frame in which a fade-in ends.
  bool Update() override;

  // --- aura effects and potence events (BattleFormAura.cpp) ---
  // The skills whose potence just took effect on a unit, shown in order on
  // a front unit that is drawn (none while stopOnPutPotence_ is set): in
  // the action scene the notice and the skill's texts for a skill that
  // asks for them, then its sound, its panel effect and its effect object
  // (at impactPoint, when given and the skill asks for it).
  virtual void OnPutPotence(const std::shared_ptr<FieldUnit>& unit,
                            const std::vector<std::shared_ptr<SkillData>>& skills,
                            const sys::Array<int32_t>& impactPoint);
  // Once per frame and after a view change: on every front unit one aura
  // effect per aura group, for the carried aura skill of the highest aura
  // priority, on the shown fighter in the unit's view; made again when
  // either changes, faded in as it shows.
  void UpdateAura();
  // --- end of aura effects and potence events ---

  // The card-reset button is usable; a tap on it asks for a reset; the
  // downed member whose revival a tap asked for, -1 none.
  bool SpecialButtonEnable = false;
  bool TouchCardReset = false;
  int32_t TouchRecovery = -1;

  // Takes the effect events the battle handles on the unit of the event's
  // fighter: a shake (panel and drawn body), a flash of the drawn body
  // (the one it consumes) and a recoil; true when it took the event.
  virtual bool OnEffectEvent(const EffectEvent& evt);

  int32_t state_ = 0;
  // --- steps run from a screen over the battle ---
  // The change of state: leaving or entering the attack scenes readies the
  // units; entering STATE_IDLE checks the result first (a decided result
  // keeps the state), releases the active unit after an action and lets
  // enemy reinforcements enter (STATE_REINFORCE instead); then the soft
  // keys, the counters and the state; STATE_FINISH returns to the base.
  void ChangeState(int32_t state);
  // One step of the battle, without keys, while a skill or weapon choice
  // over it is on top (the form stack updates only the top form).
  bool ExternalUpdate();
  // --- end of steps run from a screen over the battle ---
  // --- the battle's groups ---
  // The groups fighting this battle, the player's among them; their units'
  // fighters stand in for the scene's fighters of the same id while the
  // battle is the bottom screen.
  std::vector<std::shared_ptr<FieldGroup>> groups_;
  // --- end of the battle's groups ---

  // --- units drawn in the battle ---
  // The body drawn for a unit: its fighter in STATE_BATTLE or for a unit
  // that is not an enemy, else its map token.
  virtual std::shared_ptr<Fighter> GetRenderFighter(const std::shared_ptr<FieldUnit>& unit) const;
  // The view in which the unit's effects show: in STATE_BATTLE its
  // fighter's; else the enemy side view for an enemy, the whole-screen view
  // for a player unit that is not the active one (any with statusBox), none
  // for the active player unit (drawn at its map offset).
  virtual std::shared_ptr<Viewport> GetEffectView(const std::shared_ptr<FieldUnit>& unit, bool statusBox) const;
  std::shared_ptr<Viewport> GetEffectView(const std::shared_ptr<FieldUnit>& unit) const {
    return GetEffectView(unit, false);
  }
  // The unit is drawn in the current frame: in the running battle when its
  // fighter's view lists it, else an enemy or the active unit.
  virtual bool CheckRenderUnit(const std::shared_ptr<FieldUnit>& unit) const;
  // The view the unit is drawn in: in STATE_BATTLE its fighter's; else the
  // enemy side view for an enemy; none for the active player unit or a
  // unit not drawn.
  std::shared_ptr<Viewport> GetRenderView(const std::shared_ptr<FieldUnit>& unit) const;
  // A treasure casket at the drawn body of the unit.
  virtual void DropCasket(const std::shared_ptr<FieldUnit>& unit, bool rare);
  // --- the battle's result ---
  // Sets the result, its frames counted from 0; outside an arena battle the
  // base screen reads the outcome (SAVEI_ADVENTURE_RESULT 1 for a win, 2
  // for a time-out, else 0).
  void ChangeResult(int32_t result);
  int32_t battleResult_ = BATTLERESULT_NONE;
  int32_t battleResultFrame_ = 0;
  // Whether the battle is over (one group has nothing left, or the escort
  // fell); sets the result and answers true when it is. With enforce a
  // battle that goes on ends in a withdrawal.
  bool CheckAndExecuteResult(bool enforce);
  bool CheckAndExecuteResult() { return CheckAndExecuteResult(false); }
  // One result step (BattleFormResult.cpp): the banner, the end-of-battle
  // script, then the hand-over (a win) or the fade to the finish; false
  // when the step ends there.
  bool UpdateResult();
  // A won battle goes to the result screen: pilots, experience and drops,
  // the fixed drop of the quest or map event at the head.
  void GotoResult();
  // The banner of a lost, fled or timed-out battle over the screen.
  void PushResultNotice();
  // The enemy group's end-of-battle script, spoken by its main unit.
  void RunResultScript();
  // The drops shuffled, then ordered by rank, highest first (parts 1000,
  // items their rank, anything else 0), equal ranks in shuffled order.
  static void SortDrops(std::vector<std::shared_ptr<DataPack>>& items);
  // --- end of the battle's result ---
  // --- frame update (BattleFormUpdate.cpp, BattleFormStates.cpp) ---
  // Steps per frame: 1, twice with the fast speed or the select key held in
  // the full scene, and twice that at a target rate of 10 or lower.
  int32_t GetUpdateCount() const;
  // Step frameCount of the frame: nothing while a menu is open, false for a
  // later step once another form is on top.
  bool _update(int32_t frameCount);
  // One step; only step 0 of a frame reads keys.
  bool __update(int32_t frameCount);
  // One step of the state's own work.
  void UpdateState(int32_t frameCount);
  void MoveFighters();
  void ScrollCommandViews();
  void StepTurnObjects();
  void UpdateEncount();
  void UpdateStart();
  // The aura a played card adds: 5 per combo level, by the active unit's
  // group aura speed; 0 without a card or combo.
  int32_t GetCardAuraGaugeUp(const std::shared_ptr<Card>& card);
  void AddCardAuraGauge(const std::shared_ptr<Card>& card);
  // The screen fade: -1 none, 1 out, 2 in; the state entered at its turn.
  static constexpr int32_t FADE_LENGTH = 21;
  void SetFade(int32_t state);
  int32_t fadeFrame_ = 0;
  int32_t fadeType_ = -1;
  int32_t fadeState_ = -1;
  // Medals a photo taken without a camera costs.
  int32_t photoMedal_ = 0;
  // The photo mini-game's steps (BattleFormPhoto.cpp).
  void UpdatePhoto(int32_t frameCount);
  void SetPhotoMode(int32_t mode);
  void TakePhoto();
  void UpdatePhotoShot();
  // Spends cost medals when the wallet holds them; false, spending
  // nothing, when it does not.
  static bool PayMedals(int32_t cost);
  // --- end of frame update ---
  // --- the screens the battle opens (game/menus/BattleFormMenus.cpp) ---
  // Opens form over the battle as the dialog whose answer it waits for;
  // what the push answers.
  bool OpenDialog(std::shared_ptr<SubForm> form);
  // The item choice of the sortie inventory for the active fighter.
  void OpenInventorySelect(const std::shared_ptr<ItemData>& item, int32_t arg1);
  // A choice of the command box in the command state; true when it opened
  // a screen (the step ends).
  bool ExecuteCommandChoice(const sys::Array<int32_t>& choice);
  // A heal or trouble card used on the active unit.
  void PlayCard();
  // The card-reset, camera and revival touches of the command state.
  void UpdateCommandTouches();
  // The answer of the dialog once it has closed.
  void UpdateMenuAnswer();
  // A paid revival of the player's unit at index: the turn stays with the
  // active unit and no gauge moves.
  void Revive(int32_t index, int32_t cost);
  // A skill, weapon or item chosen on a selection screen.
  void UseSelection(SubForm& child);
  void ConsumeInventory(int32_t slot, const std::shared_ptr<ItemData>& item);
  // {x, y, w, h} of the battle's view on the game view.
  std::array<int32_t, 4> GetViewScreen() const;
  // --- end of the screens the battle opens ---
  // --- the active unit's plain outcomes (BattleFormUnitAction.cpp) ---
  // The active unit waits, leaves the battle or loses its turn to
  // paralysis; each queues its message and steps in the flow script.
  void UnitActionIdle();
  void UnitActionIdle(const sys::String& msg);
  void UnitActionEscape();
  void UnitActionEscape(const sys::String& msg);
  void UnitActionParalysis();
  // --- action choice (BattleFormActionAi.cpp, ActionChoice.h) ---
  // The turn of a unit the player does not command, the active unit: its
  // choice by score (ActionChoice) queued on the flow script.
  void ActionAi(const std::shared_ptr<FieldUnit>& unit);
  // After every turn start: a boss or map-event battle down to one enemy
  // gathers points towards enemy reinforcements on the player's turns and
  // sends a wave into the enemy's reserve at 30.
  void UpdateBossReinforce();
  // Lock-on markers, one per target unit: {x, y, from x, from y, to x,
  // to y, frame, flight length, sent on to a covering unit}.
  static constexpr int32_t LOCKON_VALUES = 9;
  std::vector<std::array<int32_t, LOCKON_VALUES>> aiLockOn_;
  // --- end of action choice ---
  // Queues a skill without weapon choice: the announcement, then one skill
  // step per target unit, 4 steps apart side by side.
  void ExecuteSkill(const std::shared_ptr<FieldUnit>& from, const std::shared_ptr<SkillData>& skill,
                    const std::shared_ptr<Parts>& parts, const std::shared_ptr<BattleTarget>& target,
                    int32_t skillLevel, const std::shared_ptr<ItemData>& item);
  // --- end of the active unit's plain outcomes ---
  // --- the attack scene and its choreography (BattleFormAttack.cpp, BattleFormChoreo.cpp) ---
  // Builds and starts the scene of unit's attack on target: the close-up
  // scene (STATE_BATTLE), or with skip the short form on the battle map
  // (STATE_BATTLE_FAST); error, a rebuild after a passive scene that could
  // not be built, leaves the announcements out. Replaces any earlier queue.
  void BattleMode(const std::shared_ptr<FieldUnit>& unit, const std::shared_ptr<BattleTarget>& target,
                  const std::shared_ptr<Card>& card, bool skip, bool error);
  void BattleMode(const std::shared_ptr<FieldUnit>& unit, const std::shared_ptr<BattleTarget>& target,
                  const std::shared_ptr<Card>& card, bool skip) {
    BattleMode(unit, target, card, skip, false);
  }
  // The acting unit, its targets and its target set; kept after the scene.
  std::shared_ptr<FieldUnit> actUnit_;
  std::vector<std::shared_ptr<FieldUnit>> actTarget_;
  std::shared_ptr<BattleTarget> battleTarget_;
  // The scene's queue: groups one after another, a group's lanes side by
  // side.
  std::vector<ScriptGroup> scriptGroups_;
  // One pass of the queue: finished commands drop out and the next in their
  // lane runs in the same pass; a group that empties gives way to the next
  // in the same pass.
  void Script();
  // The lane being run while a command steps (appends go behind it).
  ScriptLane* scriptLane_ = nullptr;
  // Set by a step to end the pass at once with the queue as it left it;
  // BattleMode sets it when it replaces the queue from inside a step.
  bool scriptPassEnd_ = false;
  // The running view change (its fade-out is drawn from its frame_ and
  // length_), or none; the frame update runs nothing but the executor while
  // it is set. The fade-in that follows: viewChangeFadeIn_ and these.
  const ScriptObject* viewChange_ = nullptr;
  int32_t viewChangeFadeInFrame_ = 0;
  int32_t viewChangeFadeInLength_ = 0;
  // One step of each command; true when it ends, false when it holds its
  // lane.
  bool ScriptSpeed(ScriptObject& s);
  bool ScriptRotate(ScriptObject& s);
  bool ScriptWait(ScriptObject& s);
  bool ScriptUseParts(ScriptObject& s);
  bool ScriptUseSkill(ScriptObject& s);
  bool ScriptUseCreatureAction(ScriptObject& s);
  bool ScriptPassive(ScriptObject& s);
  bool ScriptPassiveFast(ScriptObject& s);
  bool ScriptCameraAt(ScriptObject& s);
  bool ScriptCameraFollow(ScriptObject& s);
  bool ScriptCameraFollowBullet(ScriptObject& s);
  bool ScriptViewChange(ScriptObject& s);
  bool ScriptBattleEnd(ScriptObject& s);
  bool ScriptDive(ScriptObject& s);
  bool ScriptSurge(ScriptObject& s);
  bool ScriptChangeState(ScriptObject& s);
  bool ScriptMessage(ScriptObject& s);
  bool ScriptClearMessage(ScriptObject& s);
  bool ScriptMessageWait(ScriptObject& s);
  bool ScriptMessagePush(ScriptObject& s);
  bool ScriptPassiveMessage(ScriptObject& s);
  bool ScriptSkill(ScriptObject& s);
  bool ScriptEffect(ScriptObject& s);
  bool ScriptActionInfo(ScriptObject& s);
  bool ScriptAfterEnchant(ScriptObject& s);
  bool ScriptSetDirection(ScriptObject& s);
  bool ScriptUseAura(ScriptObject& s);
  bool ScriptFukidashi(ScriptObject& s);
  bool ScriptSe(ScriptObject& s);
  bool ScriptStatusBox(ScriptObject& s);
  bool ScriptCasketWait(ScriptObject& s);

 private:
  // The step of the command's id.
  bool runScriptObject(ScriptObject& s);

 public:
  // --- end of the attack scene and its choreography ---
  // --- where units and their effects stand ---
  // A cell of the enemy's side of the battle map.
  static constexpr int32_t CELL_W = 67;
  static constexpr int32_t CELL_H = 63;
  // The unit whose turn it is, or none.
  std::shared_ptr<FieldUnit> activeUnit_;
  // Screen {x, y} of each of the enemy's four front cells.
  std::array<std::array<int32_t, 2>, 4> unitCells_{};
  // {x, y, h, depth} where the unit stands on the battle map (an enemy in
  // its cell, brought in by the game size; any other unit where its fighter
  // is); none for a unit the battle does not draw.
  virtual std::optional<std::array<int32_t, 4>> GetBattleMapUnitPosition(const std::shared_ptr<FieldUnit>& unit);
  // {x, y, h, depth} where an effect aimed at the unit shows: in the running
  // battle on its fighter's body; else on its map place (an enemy, or the
  // active player unit) or at the middle of its status panel (any other
  // player unit, or any when statusBox is set). Zeros for no unit; none when
  // the unit has no such place.
  virtual std::optional<std::array<int32_t, 4>> GetEffectPosition(const std::shared_ptr<FieldUnit>& unit,
                                                                  bool statusBox);
  std::optional<std::array<int32_t, 4>> GetEffectPosition(const std::shared_ptr<FieldUnit>& unit) {
    return GetEffectPosition(unit, false);
  }
  // --- battle screen geometry (BattleFormGeometry.cpp) ---
  // {x, y} by which the active player unit is drawn on the map: centred in
  // the friend view, its right edge kept inside; {0, 0} for any other unit.
  std::array<int32_t, 2> GetBattleMapUnitOffset(const std::shared_ptr<FieldUnit>& unit);
  // Arranges the units of every action view, of one view, or of one list
  // of up to four units (by slot, small ones forward, in the formation of
  // the first unit's area, mirrored when all are surprised).
  void ResetUnitPosition();
  void ResetUnitPosition(const std::shared_ptr<Viewport>& view);
  void ResetUnitPosition(const std::vector<std::shared_ptr<FieldUnit>>& units);
  // Shares the view screen among the action views that have units: sky
  // above land and sea, acting side left unless it faces left.
  void UpdateViewportPosition();
  // Follows a change of the game size outside STATE_ENCOUNT: the layout
  // values, the strip, the enemy tokens and the command views.
  void UpdateScreenSize();
  // Re-initialises one of the six action views (hidden, no units) and
  // clears its effects and trails; any other view is only cleared.
  void ResetViewport(const std::shared_ptr<Viewport>& view);
  // --- end of battle screen geometry ---
  // --- end of where units and their effects stand ---
  // --- the photo shutter's key ---
  int32_t photoMode_ = 0;
  // --- the photo mini-game's state ---
  int32_t photoFrame_ = 0;
  std::shared_ptr<FieldUnit> photoUnit_;
  std::shared_ptr<ItemData> photoItem_;
  int32_t photoItemIndex_ = -1;
  float photoY_ = 0;
  float photoSpeed_ = 0;
  int32_t photoRank_ = -1;
  int32_t photoPointAdd_ = 0;
  int32_t photoPointAddMax_ = 0;
  bool photoFin_ = false;
  std::array<int32_t, 40> photoTargetGauge_{};
  int32_t photoTarget_ = 0;
  int64_t photoTargetBeginTime_ = 0;
  int32_t photoTargetInterval_ = 1;
  int32_t photoTargetMargin_ = 0;
  // --- end of the photo mini-game's state ---
  // --- the photo mode's screens (BattleFormPhotoDraw.cpp) ---
  // The picture of the creature, made once a shot while the shutter closes.
  std::shared_ptr<orvel::Image> photoImage_;
  // The shot whose picture was asked for: the picture-making work fills
  // photoImage_ only while its shot is the current one (and the form lives).
  std::shared_ptr<bool> photoShot_;
  // The gauge cell under the cursor at clock time ms, not held to the
  // gauge: below 0 in the leading pause, 40 and over in the trailing one.
  int32_t GetPhotoCursor(int64_t time) const;
  void drawPhoto(orvel::Graphics& g);
  void drawPhotoGauge(orvel::Graphics& g);
  void drawPhotoShot(orvel::Graphics& g);
  void requestPhotoImage();
  // The push mark at (x, y), its animation stepped by the battle's frames.
  void drawPushMark(orvel::Graphics& g, int32_t x, int32_t y);
  // --- end of the photo mode's screens ---
  // Wall-clock milliseconds of the shutter key, -1 none.
  int64_t photoTargetOnKeyTime_ = -1;
  // A key went down (the game view calls it at once on a touch-down): the
  // select key releases the shutter of the photo mini-game, once.
  void OnKeyDown(int32_t key);
  // --- end of the photo shutter's key ---
  // --- the passive scene (BattleFormPassive.cpp, BattleFormPathFit.cpp, PassiveAction.h) ---
  class PassiveAction;
  class PassiveActionGroup;
  struct DomainProjection;
  static constexpr int32_t ACTION_MANEUVER = 0, ACTION_PARALLEL = 1, ACTION_PARALLEL2 = 2, ACTION_ADVANCE = 3,
                           ACTION_ADVANCE_LONG = 4, ACTION_STANDHILL = 5;
  static constexpr std::array<int32_t, 6> ACTIONPRIORITY = {0, 0, 0, 1, 2, 3};
  // A target's simulated pose {x, y, h, rotate, 0} per frame.
  using PassiveFrameList = std::vector<std::array<float, 5>>;
  // One group per area with targets and shots: land, sea, sky.
  std::vector<std::unique_ptr<PassiveActionGroup>> passiveActionGroups_;
  ~BattleForm() override;
  // Hits, surprises, impact frames and motions of the live bullets' attack
  // and, unless skip, every bullet's path; false when a path did not fit.
  bool _initPassiveScene(bool skip);
  void PassiveUpdate(Fighter& fighter, const PassiveAction& passive, int32_t frame);
  void PassiveCamera(const std::shared_ptr<Viewport>& view, int32_t frame);
  // A path meeting (or passing) the target at hitFrame, an index into
  // frameList; false when none was found.
  bool FollowBullet(const PassiveAction& passive, Fighter& target, Bullet& bullet, int32_t bulletIndex,
                    int32_t bulletNum, int32_t hitFrame, const PassiveFrameList& frameList);
  // The outline posed at (x, y, h, rotate), turned by transformAngle.
  static DomainProjection TransformDomain(Fighter& fighter, float x, float y, float h, float rotate,
                                          float transformAngle);
  // --- end of the passive scene ---
  // --- touches, touch values and the back key (BattleFormTouch.cpp) ---
  // While the command box is active and visible it takes the touches (false:
  // one it took) and the touch values it knows; selection-menu values are
  // otherwise 0 and dropped, any other goes to the base screen.
  bool OnTouchEvent(orvel::TouchEvent& e) override;
  int32_t GetTouchValue(int32_t type, int32_t index) override;
  void SetTouchValue(int32_t type, int32_t value) override;
  // The back key acts as the escape soft key while "退却" is the right
  // label, and never leaves the battle by itself.
  bool ProcessBackKey() override;
  // The screen's keys, once per logic update on its first frame
  // (game/menus/BattleFormKey.cpp): select cuts a notice short from its
  // fifth step; the status soft key opens the fighters' status list on the
  // active unit (its push's answer is returned); the escape soft key drops
  // the held card and asks whether the active unit leaves (dialog 8, when
  // another member stands in front) or the sortie retreats (dialog 9).
  bool Key();
  // --- end of touches, touch values and the back key ---
  // --- the battle view's place on the game view ---
  static inline int32_t VIEW_X = 0;
  static inline int32_t VIEW_Y = 54;
  // The layout values below follow the game size through ResetViewSize;
  // until its first call they hold the 240 by 240 layout.
  static inline int32_t VIEW_W = 240;
  static inline int32_t VIEW_H = 126;
  static inline int32_t BORDERLEFT_WIDTH = 105;
  static inline int32_t BORDERRIGHT_WIDTH = 210;
  static inline int32_t FRIENDVIEW_LEFT = 0;
  static inline int32_t FRIENDVIEW_RIGHT = 75;
  // Recomputes the layout values from the game view's size; the command
  // box takes the bottom 60 points.
  static void ResetViewSize();
  // --- end of the battle view's place ---
  // --- turn order and the turn-order strip (BattleFormTurnOrder.cpp) ---
  // Every unit standing in front (escorts aside) fills its active gauge at
  // its own speed; the fullest acts next. The strip is the row of cards at
  // the lower left of the view, one per such unit in turn order, which
  // arrive, slide and leave over several steps.
  struct TurnObject {
    // {x, y, state, frame}, indexed by TURNOBJ_*; x and y in points.
    std::array<int32_t, TURNOBJ_END> obj{};
    std::shared_ptr<FieldUnit> unit;
  };
  // Moves the gauge of every unit taking part forward by the time the
  // fastest needs to fill (not at all when a gauge is already full) and
  // numbers the units by the order in which they would fill, ties in
  // collection order (group 0 before group 1, lower slot first). Units not
  // taking part keep their gauge and number.
  void UpdateTurnOrder();
  // One animation step of the strip.
  void UpdateTurnObjects();
  // The index of the unit's entry, -1 when it has none.
  int32_t SearchTurnObject(const std::shared_ptr<FieldUnit>& unit) const;
  // {x, y} of strip slot order: four slots down and to the left along a
  // diagonal, later ones to the left on the fourth slot's line.
  static std::array<int32_t, 2> GetTurnOrderPosition(int32_t order);
  // The strip is still moving: it holds entries and its head is shifted,
  // or an entry is not settled at its slot.
  bool CheckTurnObjectUpdating() const;
  // Ends the active unit's turn: its card leaves the head of the strip, the
  // active unit is released, the gauges move on and the command box's
  // message lines are cleared. Nothing at all on an empty strip.
  void TurnEnd();
  // Makes the unit the active unit (readied, its gauge emptied; a unit of
  // the player's group is posed alone in the player's view), or releases
  // the active unit with null. Every vapour trail is cleared.
  void SetActiveUnit(const std::shared_ptr<FieldUnit>& unit);
  // In strip order.
  std::vector<TurnObject> turnObjects_;
  // 1 shifts every entry one slot back, leaving the first slot free while
  // the head entry leaves and for turnObjectHeadWait_ settled steps after.
  int32_t turnObjectHead_ = 0;
  int32_t turnObjectHeadWait_ = 0;
  // The strip is stepped in the idle and command states only while shown
  // and not paused.
  bool showTurnObjects_ = false;
  bool pauseTurnObjects_ = false;
  // --- end of turn order and the turn-order strip ---
  // --- turn-order strip drawing (BattleFormStripDraw.cpp) ---
  // The strip: each entry's card picture, faded in as it arrives and out as
  // it leaves, an enemy's level beside it, then the focus step's
  // highlight round the first slot.
  void DrawTurnOrder(orvel::Graphics& g);
  // The unit's card picture; made (and kept to the battle's end) when there
  // is none and create is set, else none.
  std::shared_ptr<orvel::Image> GetUnitOrderImage(const std::shared_ptr<FieldUnit>& unit, bool create);
  // A card picture: the card frame of the unit's side with its pilot, its
  // aircraft or its creature's face in it, the frame laid again over it
  // where the mask is opaque. A failure is logged and the picture made so
  // far returned.
  std::shared_ptr<orvel::Image> MakeUnitOrderImage(const std::shared_ptr<FieldUnit>& unit);
  // The card frame (RESBATTLE_UNIT) of a unit: 1 enemy, 2 consort, 0 other;
  // frame UNITORDER_MASK is the mask.
  static int32_t GetUnitOrderCardKind(const FieldUnit& unit);
  static constexpr int32_t UNITORDER_MASK = 4;
  // The mask pass: every picture pixel (i, j) inside the mask's w x h whose
  // mask texel (mu + i, mv + j) has an alpha of one half or more takes the
  // card's colour at (cu + i, cv + j), sampled bilinearly; pixels outside
  // the picture are left out.
  static void MaskUnitOrderImage(orvel::Image& picture, const orvel::Image& card, int32_t cu, int32_t cv,
                                 const orvel::Image& mask, int32_t mu, int32_t mv, int32_t mw, int32_t mh);
  // --- end of turn-order strip drawing ---
  // --- the battle's flow script (BattleFormScript*.cpp) ---
  // The queue of small steps that sequences the battle, run from its head
  // once per logic step. An entry is {command, run counter, arguments...}
  // with the objects it refers to; a step either completes (and the next
  // runs in the same logic step) or stays at the head for the next one.
  // Entries a running step queues go right behind it, in the order queued
  // (or in front of it when the step sets insertScriptIndex_ to 0).
  using ScriptRefs = battleflow::ScriptRefs;
  using ScriptEntry = battleflow::ScriptEntry;
  using ScriptQueue = battleflow::ScriptQueue;
  using ParallelGroup = battleflow::ParallelGroup;
  using ParallelRun = battleflow::ParallelRun;
  // An entry of fewer than two ints raises ArgumentException.
  void AddScript(std::vector<int32_t> script, ScriptRefs arg);
  void AddScript(std::vector<int32_t> script) { AddScript(std::move(script), ScriptRefs{}); }
  // Runs the queue for one logic step. A failure of a step leaves it at the
  // head and goes on to the caller.
  void ExecFieldScript();
  // The head entry's ints, or none on an empty queue.
  std::optional<std::vector<int32_t>> GetFirstScript() const;
  // The head entry's command, -1 on an empty queue.
  int32_t GetFirstScriptId() const { return script_.empty() ? -1 : script_.front().items[0]; }
  void ClearScript();
  // Removes every entry of the command, tail to head.
  void RemoveScript(int32_t scrId);
  // Queues a parallel entry and opens its group: entries then go to the
  // group's last sub-queue until EndParallelScript.
  std::shared_ptr<ParallelGroup> BeginParallelScript();
  // Opens the next sub-queue of the group being filled.
  void PushParallelScript();
  void EndParallelScript() { parallelScriptGroup_ = nullptr; }
  // The enemy group's event script for the battle's start (type 0) or end
  // (any other type), or none.
  sys::Array<sys::Array<int32_t>> GetBattleEventScript(int32_t type) const;

  void AddScriptWait(int32_t wait);
  void AddScriptMessage(const sys::String& text) { AddScriptMessage(text, 0); }
  void AddScriptMessage(const sys::String& text, int32_t anchor);
  void AddScriptClearMessage();
  // -1: the command box's own wait.
  void AddScriptMessageWait() { AddScriptMessageWait(-1); }
  void AddScriptMessageWait(int32_t wait);
  void AddScriptMessagePush();
  void AddScriptSe(int32_t se);
  void AddScriptNotice(const sys::String& text, bool warn);
  // -1 leaves a value as it is.
  void AddScriptCommandBox(int32_t mode, int32_t active, int32_t visible);
  void AddScriptFighterState(const std::shared_ptr<Fighter>& fighter, int32_t state);
  void AddScriptEvent(int32_t type);
  void AddScriptTurnEnd();
  // Waits while the strip moves (CheckTurnObjectUpdating).
  void AddScriptTurnObjectWait();
  void AddScriptFocus() { AddScriptFocus(0); }
  void AddScriptFocus(int32_t skip);
  void AddScriptState(int32_t state);
  void AddScriptTurnObjectShow(bool show);
  void AddScriptTurnObjectPause(bool pause);
  void AddScriptCardUse();
  // A skill's announcement (sing) or its resolution on one target; skillLevel
  // -1 takes the user's pilot's level; iq, when not given, is the user's IQ.
  void AddScriptSkill(const std::shared_ptr<FieldUnit>& from, const std::shared_ptr<SkillData>& skill,
                      const std::shared_ptr<Parts>& parts, const std::shared_ptr<FieldUnit>& target, bool enchant,
                      bool sing, int32_t skillLevel, int32_t useAuraLevel, int32_t iq, bool multi,
                      const std::shared_ptr<ItemData>& item);
  void AddScriptSkill(const std::shared_ptr<FieldUnit>& from, const std::shared_ptr<SkillData>& skill,
                      const std::shared_ptr<Parts>& parts, const std::shared_ptr<FieldUnit>& target, bool enchant,
                      bool sing, int32_t skillLevel, int32_t useAuraLevel, int32_t iq,
                      const std::shared_ptr<ItemData>& item) {
    AddScriptSkill(from, skill, parts, target, enchant, sing, skillLevel, useAuraLevel, iq, false, item);
  }
  void AddScriptSkill(const std::shared_ptr<FieldUnit>& from, const std::shared_ptr<SkillData>& skill,
                      const std::shared_ptr<Parts>& parts, const std::shared_ptr<FieldUnit>& target, bool enchant,
                      bool sing, int32_t skillLevel, int32_t useAuraLevel, bool multi,
                      const std::shared_ptr<ItemData>& item);
  void AddScriptSkill(const std::shared_ptr<FieldUnit>& from, const std::shared_ptr<SkillData>& skill,
                      const std::shared_ptr<Parts>& parts, const std::shared_ptr<FieldUnit>& target, bool enchant,
                      bool sing, int32_t skillLevel, int32_t useAuraLevel, const std::shared_ptr<ItemData>& item) {
    AddScriptSkill(from, skill, parts, target, enchant, sing, skillLevel, useAuraLevel, false, item);
  }
  // An effect at the unit that holds the queue until it signals (event 1) or
  // ends, then wait more steps (a negative wait does not hold); arg is the
  // effect's banner text. The Sb forms show it at the unit's status panel.
  void AddScriptEffect(const std::shared_ptr<FieldUnit>& unit, int32_t ofsX, int32_t ofsY, int32_t ofsH,
                       int32_t effectId, int32_t anchor, int32_t wait, const sys::String& arg);
  void AddScriptEffect(const std::shared_ptr<FieldUnit>& unit, int32_t ofsX, int32_t ofsY, int32_t ofsH,
                       int32_t effectId, int32_t anchor = 34, int32_t wait = 0) {
    AddScriptEffect(unit, ofsX, ofsY, ofsH, effectId, anchor, wait, sys::String());
  }
  void AddScriptEffectSb(const std::shared_ptr<FieldUnit>& unit, int32_t ofsX, int32_t ofsY, int32_t ofsH,
                         int32_t effectId, int32_t anchor, int32_t wait, const sys::String& arg);
  void AddScriptEffectSb(const std::shared_ptr<FieldUnit>& unit, int32_t ofsX, int32_t ofsY, int32_t ofsH,
                         int32_t effectId, int32_t anchor = 34, int32_t wait = 0) {
    AddScriptEffectSb(unit, ofsX, ofsY, ofsH, effectId, anchor, wait, sys::String());
  }
  void AddScriptThrowCard(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);
  void AddScriptEnchant(const std::shared_ptr<FieldUnit>& unit, const std::shared_ptr<FighterEnchant>& enchant);
  // The active unit leaves the battle.
  void AddScriptLeave();
  // -1 decides the result with withdrawal as the fallback.
  void AddScriptChangeResult() { AddScriptChangeResult(-1); }
  void AddScriptChangeResult(int32_t result);
  void AddScriptBattleMode(const std::shared_ptr<FieldUnit>& unit, const std::shared_ptr<BattleTarget>& target,
                           const std::shared_ptr<Card>& card);
  void AddScriptProcessBattleScript();
  void AddScriptCrashWait();
  void AddScriptUseAura(const std::shared_ptr<FieldUnit>& unit);
  void AddScriptAddAuraGauge(const std::shared_ptr<FieldUnit>& unit, float v);
  void AddScriptFukidashi(const std::shared_ptr<FieldUnit>& unit, int32_t fukidashiId) {
    AddScriptFukidashi(unit, fukidashiId, -1);
  }
  void AddScriptFukidashi(const std::shared_ptr<FieldUnit>& unit, int32_t fukidashiId, int32_t time);
  void AddScriptOpenSeed(const std::shared_ptr<FieldUnit>& unit);
  void AddScriptWaitCommandBox();
  void AddScriptStatusBox(const std::shared_ptr<FieldUnit>& unit, int32_t type);

  ScriptQueue script_;
  // Where AddScript puts an entry: -1 at the end, else at that index (moved
  // on by each addition). Every run of the executor leaves it at -1.
  int32_t insertScriptIndex_ = 0;
  // The group being filled, or none.
  std::shared_ptr<ParallelGroup> parallelScriptGroup_;
  bool parallelScriptExecute_ = false;
  std::optional<ParallelRun> parallelScriptExecuteArgument_;
  // The notice line: its text (null none), steps shown, warning look.
  sys::String noticeText_;
  int32_t noticeFrame_ = 0;
  bool noticeWarn_ = false;
  // The index in viewportList_ of the action-scene view for a unit's area
  // (a null unit flies): acting side sky 0, land 1, sea 2; receiving side
  // 3, 4, 5.
  static int32_t GetSuitableViewIndex(const std::shared_ptr<FieldUnit>& unit, bool isFromAction);
  // None while the game state holds no such view.
  std::shared_ptr<Viewport> GetSuitableView(const std::shared_ptr<FieldUnit>& unit, bool isFromAction) const;
  // A unit of either group is still falling (its fighter crashing).
  bool CheckCrashUnit() const;
  // "... shot down" for an enemy unit, "... fell" for any other, naming it
  // with name (a message name).
  static sys::String ShootDownMessage(const std::shared_ptr<FieldUnit>& unit, const sys::String& name);
  // A battle message: the text translated, the arguments put in as they
  // stand.
  static sys::String MessageText(const sys::String& text, std::initializer_list<sys::String> args);
  // A unit's name for a message (its GetNameP with p, else GetName): the
  // player's units as named, any other unit's as master data, translated.
  static sys::String MessageName(const std::shared_ptr<FieldUnit>& unit, bool p);
  // A name of the master data (a skill, an item), translated.
  static sys::String MasterName(const sys::String& name);

 private:
  // One run of the head's command (counter c); false when it stays.
  bool runScript(int32_t command, int32_t c);
  bool runEffect(int32_t c);
  bool runParallel();
  bool runLeave(int32_t c);
  bool runEvent(int32_t c);
  bool runFocus(int32_t c);
  // The first warning of an empty or low tank or of low AP for an aircraft
  // of the player's, each shown once a game.
  void ShowFirstTimeWarning(const std::shared_ptr<FieldUnit>& unit);
  bool runEnchant();
  bool runSkill();
  // Where the running skill entry stands once steps went in front of it.
  size_t skillEntryIndex() const;
  bool removeSkillEntry();
  // The effect step of a skill on its target, at its panel when multi.
  void addSkillEffect(const std::shared_ptr<FieldUnit>& target, int32_t effectId, bool multi,
                      const sys::String& arg);
  // The outcome on the target; true when the step is done, false when
  // enchants are still to give.
  bool resolveSkill(const std::vector<int32_t>& items, const ScriptRefs& refs, int32_t level,
                    const sys::String& shownName);
  // Gives the pending enchants; false when the step stays.
  bool giveSkillEnchants(const ScriptRefs& refs);
  // --- lock-on, cover and seed hatching (BattleFormLockOn.cpp) ---
  bool runBattleMode(int32_t c);
  // Puts the giver of a covering enchant in place of each target that has
  // the cover effect, for an attack on the other side; true when one was.
  bool coverTargets(const ScriptRefs& refs, bool lockOn);
  bool runOpenSeed(int32_t c);
  // The creature a seed hatches into, by weight among the three strongest
  // candidates; -1 when there is none.
  int32_t drawSeedCreature() const;
  // The seed's place taken by a unit of the entry's creature (items[2]).
  void hatchSeed(ScriptEntry& entry);
  // An enemy creature unit of the level, placed for the group's area.
  static std::shared_ptr<FieldUnit> makeCreatureUnit(const std::shared_ptr<CreatureData>& creature, int32_t level,
                                                     int32_t area);

 public:
  // A stage creature a seed can hatch into.
  struct SeedCandidate {
    int32_t id;
    int32_t strength;
    int32_t weight;
  };
  // The stage's rows within their limits, living in the enemy's area, of
  // weight 1 or more (the field's weight, twice for attribute 8, a quarter
  // for 10, none for a rare row), strongest first.
  std::vector<SeedCandidate> SeedCandidates() const;
  // The name with its letter for the count-th of a kind: A to Z, then AA.
  static sys::String LetterName(const sys::String& name, int32_t count);

 private:
  // --- end of lock-on, cover and seed hatching ---

 public:
  // --- end of the battle's flow script ---
  // --- battle screen drawing (BattleFormDraw*.cpp, game/menus/BattleFormDrawMenus.cpp) ---
  // The frame: the encounter's mosaic, else the screen; then the fighters'
  // flashes and shakes age and the fade is laid over. errFunc_ is 2 while
  // it runs; a failure is logged with errLine_ and passed on.
  void Draw(orvel::Graphics& g) override;
  // The screen: the whole-screen offscreen's picture (or, before the
  // offscreens exist, the scene drawn at once), then the overlays of the
  // immediate pass.
  void _draw(orvel::Graphics& g);
  // Sizes in points, formats and filters of the three offscreens.
  void GetLayoutMethod(int32_t& width, int32_t& height, int32_t& format, int32_t& filterMode) const;
  void GetLayoutEnemy(int32_t& width, int32_t& height, int32_t& format, int32_t& filterMode) const;
  void GetLayoutLeft(int32_t& width, int32_t& height, int32_t& format, int32_t& filterMode) const;
  // The offscreens' renderings; false keeps the picture they hold. The
  // sides keep theirs in the action scene, in photo mode and, once drawn,
  // while the battle is not active (IsActive).
  bool DynamicRender(orvel::Graphics& g, orvel::Offscreen& offscreen);
  bool DynamicRenderEnemy(orvel::Graphics& g, orvel::Offscreen& offscreen);
  bool DynamicRenderLeft(orvel::Graphics& g, orvel::Offscreen& offscreen);
  // The action scene: every visible view with its units' name plates.
  void DrawViewport(orvel::Graphics& g);
  // One view with its rectangle's corner at (x, y), clipped to it in the
  // immediate pass; the camera height and the origin are restored however
  // it ends.
  void RenderViewport(orvel::Graphics& g, const std::shared_ptr<Viewport>& view, int32_t x, int32_t y, bool bgOnly);
  // Fills AppData's depth lists for one view (with bgOnly its background
  // alone).
  void MakeZObjects(const std::shared_ptr<Viewport>& view) { MakeZObjects(view, false); }
  void MakeZObjects(const std::shared_ptr<Viewport>& view, bool bgOnly);
  // The battle is the top form with the focus, or the arms, target or card
  // menu is over it (the battle stays live under those).
  bool IsActive() const;
  void SetNoticeMessage(const sys::String& text, bool warn);
  // Makes the three offscreens (at the encounter's end) and releases them.
  void CreateOffscreens();
  void DisposeOffscreens(bool sidesOnly);
  // The set-up picture: the screen and the panels' base layer, drawn once
  // into imgBuffer_; a failure inside leaves the picture as it got.
  bool DrawSetupPicture(orvel::Graphics& g);

 private:
  void drawEncount(orvel::Graphics& g);
  // The command phase into the whole-screen offscreen, bottom layer first.
  void drawCommandPhase(orvel::Graphics& g);
  void drawActiveUnit(orvel::Graphics& g);
  void drawNotice(orvel::Graphics& g);
  void drawEnemyGauges(orvel::Graphics& g);
  void drawStatusBoxes(orvel::Graphics& g, int32_t layer);
  void drawLockOn(orvel::Graphics& g);
  void drawAuraGaugeCards(orvel::Graphics& g);
  void drawCardThrow(orvel::Graphics& g);
  void drawVictory(orvel::Graphics& g);
  // The hit-ratio and photo previews over the enemies, and the target
  // ranges of the command box or the arms menu (they read the menu over
  // the battle).
  void drawTargetPreview(orvel::Graphics& g);
  void drawTargetRanges(orvel::Graphics& g);
  void drawCameraButton(orvel::Graphics& g);
  // The enemy's front cells with a living unit, in cell order.
  bool previewsEnemies() const;

 public:
  // --- end of battle screen drawing ---
  // --- the action scene's views (BattleFormSceneViews.cpp) ---
  // Puts the unit into its view once; the view of a sea or sky unit added
  // outside STATE_BATTLE scrolls 8 per step toward its facing, any other
  // stands. None while the view does not exist.
  std::shared_ptr<Viewport> AddUnit(const std::shared_ptr<FieldUnit>& unit, bool isFromAction);
  // The same into an emptied view.
  std::shared_ptr<Viewport> SetUnit(const std::shared_ptr<FieldUnit>& unit, bool isFromAction);
  // Resets the receiving side's three views.
  void ResetTargetViewport();
  // Indices of the views shown, and of those holding a unit, ascending.
  std::vector<int32_t> GetVisibleViewportList() const;
  std::vector<int32_t> GetHaveUnitViewportList() const;
  // The units of one view fly at the pace of the slowest (a creature that
  // attacks standing holds its attacking side still); the pace used.
  int32_t ResetActionSceneUnit(const std::vector<std::shared_ptr<FieldUnit>>& units, bool isOffense);
  // Readies every shown view for a scene: its units paced, their trails
  // laid, and its camera placed by its first unit, following the attacker
  // a quarter view ahead (no passive group) or standing fixed over the
  // targets of passive.
  void StartBattleViewport(const PassiveActionGroup* passive);
  void StartBattleViewport() { StartBattleViewport(nullptr); }
  // Builds the passive scene (_initPassiveScene); false when a bullet path
  // could not be fitted.
  bool InitPassiveScene() { return InitPassiveScene(false); }
  bool InitPassiveScene(bool skip);
  // --- end of the action scene's views ---
  // --- firing and aftermath of the action scene (BattleFormFiring.cpp, BattleFormAftermath.cpp) ---
  // The speech-bubble weights of unit's shot at actTarget_, one per bubble
  // id, averaged over the targets; all 0 unless a weapon is fired by the
  // player's side or in an arena battle.
  std::vector<int32_t> GetShotFukidashiRatio(const std::shared_ptr<FieldUnit>& unit,
                                             const std::shared_ptr<SkillData>& skill,
                                             const std::shared_ptr<Parts>& parts, const sys::Array<int32_t>& cact);
  // --- end of firing and aftermath of the action scene ---
  // --- set-up, states and tear-down (BattleFormSetup.cpp, BattleFormState.cpp) ---
  // The set-up of every battle: an arena battle builds both groups from
  // the pilots (AppData's battleArenaTeam_ set), a battle of the field map
  // takes the groups and card_ the field map set; the enemy group is
  // topped up with random creatures, both sides laid out, and the battle
  // starts in STATE_ENCOUNT. The shared generator is seeded from the clock.
  bool Init() override;
  // Releases what the battle holds; script_ and turnObjects_ are emptied.
  bool Finish() override;
  bool CheckMainWindow() const override { return true; }
  // Clears the potence stops the battle set (stopOnPutPotence_ and every
  // unit's stopEnchantPotentCountUp_): at the battle's end and tear-down.
  void ClearPotenceStops();
  // "BattleForm:" state_ "," errFunc_ "," errLine_.
  String ToString() const override;
  // Soft keys of a state, a pair per state (left, right).
  static const std::array<std::array<int32_t, 2>, 10> softLabels_;
  // The soft keys of state (none while a fade runs or a result is set, or
  // while the command box takes no input); in STATE_COMMAND the box may
  // replace them.
  void SetStateSoftLabel(int32_t state);
  void SetStateSoftLabel() { SetStateSoftLabel(state_); }
  // The command box takes input: false while a notice shows; true without
  // a box or outside MODE_COMMAND; in MODE_COMMAND only in STATE_COMMAND
  // with the flow script empty and no result.
  bool IsCmdBoxEnable() const;
  // Fits an enemy's map token into a front cell: scale 100 down to 5, the
  // width at most a quarter of the cell plus half the token, the height
  // within the cell.
  void InitNewEnemyUnitToken(const std::shared_ptr<FieldUnit>& unit);
  // Resets each of the action-scene views.
  void ResetAllViewport();
  // Steps since the last change of state, advanced in the middle of a step
  // (battleFrame_) and at its head (frame_).
  int32_t battleFrame_ = 0;
  int32_t frame_ = 0;
  std::shared_ptr<Field> field_;
  // The card brought from the field map, or the card being played.
  std::shared_ptr<Card> card_;
  bool stopOnPutPotence_ = false;
  // The enemies move in by themselves; else the enemy view slides in.
  bool startMoveUnit_ = true;
  int32_t bossReinforceCount_ = 0;
  int32_t bossReinforcePoint_ = 0;
  // Diagnostic markers: errFunc_ 1 while an update runs, else -1; errLine_
  // 1 once a step started.
  int32_t errFunc_ = -1;
  int32_t errLine_ = 0;
  // The shared command box while a battle runs.
  CommandBox* cmdBox_ = nullptr;
  // The camera point the focus step eases toward.
  std::array<float, 3> focusCamera_{};
  // The player's units that stood in front when the battle began.
  std::vector<std::shared_ptr<FieldUnit>> beginMembers_;
  // The battle screen drawn once at set-up, for the encounter transition.
  std::shared_ptr<orvel::Image> imgBuffer_;
  // The game size the layout was made for.
  int32_t lastGameWidth_ = 0;
  int32_t lastGameHeight_ = 0;
  // The first camera item on sale in the shop, none when there is none.
  std::shared_ptr<ItemData> shopCamera_;
  // Per creature id, the enemies of that creature in this battle.
  std::vector<int32_t> creaturesCount_;
  bool viewChangeFadeIn_ = false;
  // The action-scene views and the views of the command phase: [0] the
  // player's side, [1] the enemy side, [2] the whole screen.
  std::vector<std::shared_ptr<Viewport>> viewportList_;
  std::array<std::shared_ptr<Viewport>, 3> commandView_{};
  bool dropedSilverTool_ = false;
  // Entrance entries {front cell index, frame counter} of reinforcements
  // that move in and that stand still.
  std::vector<std::array<int32_t, 2>> reinforseMoveUnits_;
  std::vector<std::array<int32_t, 2>> reinforseStandUnits_;
  // The enemy front cells {x index, y index} that reinforcements may fill.
  std::vector<std::array<int32_t, 2>> reinforceIndicies_;
  std::array<std::array<int32_t, 3>, 8> hitRatio_{};
  // Offscreen renderings of the battle screen, the enemy side and the
  // player's side.
  std::shared_ptr<orvel::Offscreen> offscreen_;
  std::shared_ptr<orvel::Offscreen> offEnemy_;
  std::shared_ptr<orvel::Offscreen> offLeft_;
  struct UnitOrderImage {
    std::shared_ptr<FieldUnit> unit;
    std::shared_ptr<orvel::Image> image;
  };
  std::vector<UnitOrderImage> unitOrderImages_;
  // The opponent's weapon counts before an arena battle raised them.
  struct ArenaWeapon {
    std::shared_ptr<Parts> arms;
    int32_t useNum = 0;
    int32_t useMax = 0;
    int32_t advUseMax = 0;
  };
  std::vector<ArenaWeapon> arenaWeapons_;

 private:
  void initArena();
  void fillEnemies();
  void initCells();
  void initViews();
  void startUnits();
  void nameEnemies();
  // Brings the enemy reserve into the free front cells on the way into
  // STATE_IDLE; the state entered instead (STATE_REINFORCE once any came).
  int32_t enterReinforcements(int32_t state);
  // The enemy group's units, front slots then the rear.
  std::vector<std::shared_ptr<FieldUnit>> enemyUnits() const;
  // Enemy creatures of the ids for the area, at most count, taken from
  // the list in random order: the quest's level or the stage's, raised by
  // levelOffset when it is not negative.
  std::vector<std::shared_ptr<FieldUnit>> makeEnemyCreatures(std::vector<int32_t> ids, int32_t count, int32_t area,
                                                             int32_t levelOffset) const;

 public:
  // --- end of set-up, states and tear-down ---
  // --- hits, damage log and shoot-downs (BattleFormHits.cpp, BattleFormShootDown.cpp) ---
  // A log record {type, value, critical, effective percent, announced},
  // indexed by PUNITLOG_*.
  using PassiveUnitLogRecord = std::array<int32_t, PUNITLOG_END>;
  using PassiveUnitLog = std::vector<PassiveUnitLogRecord>;
  // The target units of the current attack and, parallel to them, each
  // one's log; rebuilt by the passive scene for every attack.
  std::vector<std::shared_ptr<FieldUnit>> passiveUnit_;
  std::vector<PassiveUnitLog> passiveUnitLog_;
  // An announcement was made (or ruled out) in this attack.
  bool passiveLogMsg1_ = false;
  // Appends a record to the unit's log (none for a unit outside
  // passiveUnit_). In a single-target attack the first notable record is
  // announced: a shield, or a damage of an effect outside 90 to 110; one of
  // normal effect ends the announcements of the attack.
  void AddPassiveUnitLog(const std::shared_ptr<FieldUnit>& unit, int32_t type, int32_t value, bool critical,
                         int32_t effective);
  void AddPassiveUnitLog(const std::shared_ptr<FieldUnit>& unit, int32_t type, int32_t value) {
    AddPassiveUnitLog(unit, type, value, false, 100);
  }
  // The unit's log (matched by identity), or none.
  PassiveUnitLog* GetPassiveUnitLog(const std::shared_ptr<FieldUnit>& unit);
  const PassiveUnitLog* GetPassiveUnitLog(const std::shared_ptr<FieldUnit>& unit) const;
  // The damage of the unit's damage records; 0 without a log.
  int32_t GetTotalDamage(const std::shared_ptr<FieldUnit>& unit) const;
  // to was shot down, by from (none for no shooter): the shooter's defeat
  // record; for an enemy also the experience, its drops and casket, and the
  // next unit of the enemy's rear list called up.
  void ShootDown(const std::shared_ptr<FieldUnit>& from, const std::shared_ptr<FieldUnit>& to);

 private:
  // The bullet pass of the attack states (BattleFormBullets.cpp): every
  // live bullet moves and strikes at its hit frame; lost ones leave
  // AppData::bullets_. Then every shown view that follows no target moves
  // by its camera speed.
  void passBullets();
  void moveFreeCameras();

 public:
  // --- end of hits, damage log and shoot-downs ---
};

}  // namespace game
