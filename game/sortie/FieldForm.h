#pragma once
// The field map of a sortie.

#include <array>
#include <memory>
#include <vector>

#include "engine/sys/Array.h"
#include "game/battle/field/FieldGroup.h"
#include "game/core/MyFormBase.h"

namespace game {

class Card;
class FieldChip;
class FieldUnit;
class Fighter;
class OtherTeam;
class SkillData;
class Viewport;

class FieldForm : public MyFormBase {
 public:
  FieldForm();

  // Coming back from a won battle it takes the squad and the card back;
  // a new sortie places its other teams.
  bool Init() override;
  bool Update() override {
    UpdateOtherTeams();
    return true;
  }
  bool Finish() override { return true; }

  // The card-reset button is usable; a tap on it asks for a reset; the
  // recovery tap's value.
  // The drawing scale percent of a token on the map: a sprite w wide at
  // 100 % is drawn about 20 + (w - 60) / 5 wide, at most at 100 %; a token
  // without a width gives 0.
  static int32_t GetUnitScale(Fighter& token);

  bool SpecialButtonEnable = false;
  bool TouchCardReset = false;
  int32_t TouchRecovery = 0;

  // --- potence notices ---
  // The skills whose passive effects took effect on a unit; the screen shows
  // them in the order they came.
  struct PotenceNotice {
    std::weak_ptr<FieldUnit> unit;
    std::vector<std::shared_ptr<SkillData>> skills;
  };
  void OnPutPotence(const std::shared_ptr<FieldUnit>& unit, const std::vector<std::shared_ptr<SkillData>>& skills);
  std::vector<PotenceNotice> potenceNotices_;
  // --- the sortie's result ---
  static constexpr int32_t STATE_RESULT = 4;
  static constexpr int32_t RESULT_NONE = -1;
  static constexpr int32_t RESULT_GOAL = 0;
  static constexpr int32_t RESULT_DESTROY = 1;
  static constexpr int32_t RESULT_RETREAT = 2;
  static constexpr int32_t RESULT_FAILED_ESCORT = 3;
  static constexpr int32_t RESULT_TIMELIMIT = 4;
  static constexpr int32_t RESULT_RESCUE = 5;
  // Ends the sortie: the base screen reads the outcome (SAVEI_ADVENTURE_RESULT
  // 1 for the goal, 2 for a time-out, else 0) and the screen shows the
  // result from its first frame.
  void ChangeResult(int32_t result);
  int32_t state_ = 0;
  int32_t result_ = RESULT_NONE;
  int32_t resultFrame_ = 0;
  // --- end of the sortie's result ---
  // --- effects on the map ---
  // The map's view for 3D effects (effects at the status panels show in it).
  std::shared_ptr<Viewport> viewScreen_;
  // --- end of effects on the map ---
  // --- the timing gauge's key ---
  static constexpr int32_t STATE_EVENT = 5;
  static constexpr int32_t EVENTMODE_TARGET = 3;
  int32_t eventMode_ = 0;
  int32_t eventState_ = 0;
  // Wall-clock milliseconds of the decide key on the waiting gauge, -1 none.
  int64_t eventTargetOnKeyTime_ = -1;
  // A key went down (the game view calls it at once on a touch-down): the
  // decide key stamps the waiting timing gauge, once.
  void OnKeyDown(int32_t key);
  // --- end of the timing gauge's key ---
  // --- the map camera ---
  // The map position of the view's top-left corner.
  int32_t camX_ = 0;
  int32_t camY_ = 0;
  // --- end of the map camera ---
  // --- steps run from a screen over the field map ---
  // One logic step of the map while a screen over it is on top (the form
  // stack updates only the top form): the frame counter moves on.
  bool ExternalUpdate() {
    ++loopCounter_;
    return Update();
  }
  int32_t loopCounter_ = 0;
  // Enters the choice of where to move with the card's value scaled by the
  // skill's movementPer_ percent (unscaled without a skill or for -1), at
  // least 1 (FieldFormKeys.cpp).
  void MoveSelectMode(const std::shared_ptr<Card>& card, const std::shared_ptr<SkillData>& skill);
  // The steps the move choice allows; 0 while no move is being chosen.
  int32_t moveNum_ = 0;
  // --- end of steps run from a screen over the field map ---
  // --- the squadron on the field ---
  // The player's group on the field map.
  std::shared_ptr<FieldGroup> myGroup_ = std::make_shared<FieldGroup>();
  // --- end of the squadron on the field ---
  // --- the hand-over to a battle and back (FieldFormBattle.cpp) ---
  // The field step into a battle: the chip fought at (none for an
  // encounter on the way), the battle's groups {squad, enemy group} and the
  // move card; the battle screen becomes current. Without an enemy group
  // nothing happens.
  void EnterBattle(const std::shared_ptr<FieldChip>& chip, const std::shared_ptr<FieldGroup>& group);
  // Back from a won battle: units that left stand again, every fighter's
  // action information is cleared and the card the battle holds returns
  // and is used up.
  void ReturnFromBattle();
  std::shared_ptr<FieldChip> battleChip_;
  // Set by a won battle before the result screen switches back here.
  bool returnFromBattle_ = false;
  // An encounter was fought since the last set-up.
  bool encountUp_ = false;
  // The move card that led into the battle.
  std::shared_ptr<Card> card_;
  // --- end of the hand-over to a battle and back ---
  // --- release ---
  // Lets go of a sortie's leftovers when the base clears them: the map's
  // view, the potence notices not yet shown and the squadron. The screen
  // keeps an empty group of its own, so a later sortie that joins a
  // character before the map has set up finds one.
  void Dispose();
  // --- end of release ---
  // --- other teams on the field map (FieldFormOtherTeams.cpp) ---
  static constexpr int32_t STATE_MOVE_SELECT = 2;
  static constexpr int32_t STATE_MOVE_EXEC = 3;
  // The squad's marker: its map position in pixels, its height and its
  // direction (0 right, 1 left).
  int32_t unitX_ = 0;
  int32_t unitPosY_ = 0;
  int32_t unitH_ = 0;
  int32_t unitDir_ = 0;
  // Indices of the move positions.
  static constexpr int32_t MOVEPOS_X = 0;
  static constexpr int32_t MOVEPOS_Y = 1;
  static constexpr int32_t MOVEPOS_XI = 2;
  static constexpr int32_t MOVEPOS_YI = 3;
  static constexpr int32_t MOVEPOS_DIR = 4;
  // {x, y, xi, yi, dir} of the marker where the move began and of the cell
  // the executed move goes to.
  std::array<int32_t, 5> moveBeginPosition_{};
  std::array<int32_t, 5> moveTargetPosition_{};
  // Other players' teams on a challenge stage, in the order placed.
  std::vector<std::shared_ptr<OtherTeam>> otherTeams_;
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
  // Draws a fighter as a map token at map position (x, y, h) moved by the
  // offset: at its map scale, the alpha and direction dir, its shadow at
  // altitude 4; its position, scale, alpha and direction come back after,
  // whether or not the drawing fails.
  static void RenderUnit(int32_t ofsX, int32_t ofsY, Fighter& token, float x, float y, float h, int32_t dir,
                         int32_t alpha);
  // The same for a unit's token; nothing without one.
  static void RenderUnit(int32_t ofsX, int32_t ofsY, const FieldUnit& unit, float x, float y, float h, int32_t dir,
                         int32_t alpha);
  // --- end of other teams on the field map ---
  // --- the command box on the map (FieldFormDraw.cpp) ---
  static constexpr int32_t STATE_COMMAND = 1;
  // The strip under the map view that the command box fills.
  static constexpr int32_t CMDBOX_HEIGHT = 60;
  // The command box under the map view, live while it takes input; over
  // the frame its late icons, its touch areas and, while it picks a
  // target, the targets' ranges.
  void Draw(orvel::Graphics& g) override;
  // The command box takes input: outside MODE_COMMAND always, in it while
  // the map waits for a command.
  bool IsCmdBoxEnable() const;
  // Touches and touch values go to the command box first while it is
  // active and visible.
  bool OnTouchEvent(orvel::TouchEvent& e) override;
  int32_t GetTouchValue(int32_t type, int32_t index) override;
  void SetTouchValue(int32_t type, int32_t value) override;
  // --- end of the command box on the map ---
  // --- the map view's place on the game view ---
  static inline int32_t VIEW_X = 0;
  static inline int32_t VIEW_Y = 54;
  // --- end of the map view's place ---
};

}  // namespace game
