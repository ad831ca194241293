#pragma once
// Another player's team met on the challenge field: its pilots and the
// names it goes by, the group of its units, the unit whose token stands for
// it on the field map, and the small state machine that lets it idle, walk
// to a neighbouring cell now and then and vanish once it stands on the
// goal. The field map screen keeps the teams in its list, updates and
// draws them every frame and counts a contact with the squad.
//
// The bodies stand with the field map screen (game/sortie/OtherTeam.cpp),
// whose positions, states and token drawer they read.

#include <array>
#include <cstdint>
#include <memory>

#include "engine/sys/Array.h"
#include "engine/sys/String.h"

namespace game {

class Character;
class Field;
class FieldChip;
class FieldForm;
class FieldGroup;
class FieldUnit;

class OtherTeam {
 public:
  static constexpr int32_t STATE_IDLE = 0;
  static constexpr int32_t STATE_MOVE = 1;
  static constexpr int32_t STATE_ESCAPE = 2;
  static constexpr int32_t STATE_LOST = 3;

  // Indices of move_.
  static constexpr int32_t MOVE_X = 0;
  static constexpr int32_t MOVE_Y = 1;
  static constexpr int32_t MOVE_FROM_XI = 2;
  static constexpr int32_t MOVE_FROM_YI = 3;
  static constexpr int32_t MOVE_TO_XI = 4;
  static constexpr int32_t MOVE_TO_YI = 5;

  // A team without pilots, screen or field: it neither walks nor draws.
  OtherTeam() = default;
  // The team of the pilots (entries 0 and 1 of the first team, 2 and 3 of
  // a second one): the field map screen and its field from AppData, the
  // names and ids of member 0 and of member 2 when that slot is set, an
  // empty group, idle at frame 0, no previous cell, a walk every 40 to 79
  // frames (one draw of the shared generator) and the rank of member 0.
  explicit OtherTeam(const sys::Array<std::shared_ptr<Character>>& members);

  // Sets the state at frame 0 and rounds the token's bobbing counter down
  // to a multiple of 10.
  void ChangeState(int32_t state);
  // One frame: rise and fade out on the goal, step along a walk, or idle
  // (bobbing) and start a walk every moveInterval_ frames unless the
  // player chooses or executes a move.
  void Update();
  // The token at the screen offset (through FieldForm::RenderUnit), fading
  // while it escapes, and the contact mark during frames 1 to 9 of a
  // contact; nothing once lost.
  void Draw(int32_t ofsX, int32_t ofsY);
  const std::array<int32_t, 3>& GetDrawPos() const { return drawPos_; }
  // Walks to a neighbouring real cell along the links of the cell under
  // the team, chosen by weight (its previous cell 1, any other 100), never
  // onto an enemy group's, the start or the squad's cell; with none it
  // stays idle.
  void MoveStart();
  // The drawn position: the team's own, shifted up to 12 points away from
  // the squad or from the closest team before it in the screen's list, so
  // that none covers another; only while idle or walking.
  void UpdateDrawPos();

  std::weak_ptr<FieldForm> form_;
  std::weak_ptr<Field> field_;
  // One or two team names; the first is the one shown.
  sys::Array<sys::String> teamName_ = sys::Array<sys::String>(0);
  sys::Array<int64_t> friendId_ = sys::Array<int64_t>(0);
  // The pilots: entries 0 and 1 of the first team, 2 and 3 of the second;
  // none where a slot is empty.
  sys::Array<std::shared_ptr<Character>> members_ = sys::Array<std::shared_ptr<Character>>(4);
  // The team's group (TYPE_OTHER once the field map has filled it).
  std::shared_ptr<FieldGroup> group_;
  // The group's main unit, whose token is drawn.
  std::shared_ptr<FieldUnit> unit_;
  // Position in map pixels, height above the map and facing (0 right,
  // 1 left).
  int32_t unitX_ = 0;
  int32_t unitPosY_ = 0;
  int32_t unitH_ = 0;
  int32_t unitDir_ = 0;
  // Frames in the current state.
  int32_t frame_ = 0;
  // The team's rank, which each of its pilots counts with.
  int32_t teamRank_ = 0;
  // The position last drawn: x, y (maybe shifted), height.
  std::array<int32_t, 3> drawPos_{};
  int32_t state_ = STATE_IDLE;
  // The current walk: the target cell's centre, the start and the target
  // cell (MOVE_ indices).
  std::array<int32_t, 6> move_{};
  // The cell this team last walked away from.
  std::weak_ptr<FieldChip> prev_;
  int32_t moveInterval_ = 40;
  // Frames of a running contact with the squad, 0 for none (the field map
  // counts them).
  int32_t contactFrame_ = 0;
};

using OtherTeamPtr = std::shared_ptr<OtherTeam>;

}  // namespace game
