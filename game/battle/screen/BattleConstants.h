#pragma once
// The battle screen's constants and the records of its flow script, apart
// from the screen so that its header stays about the screen's members.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/sys/Array.h"
#include "engine/sys/String.h"

namespace game {

class BattleTarget;
class Card;
class Effect;
class FieldUnit;
class Fighter;
class FighterEnchant;
class ItemData;
class Parts;
class SkillData;

struct BattleConstants {
  // The states of the screen, in the order a battle passes them.
  static constexpr int32_t STATE_ENCOUNT = 0;
  static constexpr int32_t STATE_START = 1;
  static constexpr int32_t STATE_IDLE = 2;
  static constexpr int32_t STATE_COMMAND = 3;
  static constexpr int32_t STATE_EXEC = 4;
  static constexpr int32_t STATE_BATTLE = 5;
  static constexpr int32_t STATE_BATTLE_FAST = 6;
  static constexpr int32_t STATE_REINFORCE = 7;
  static constexpr int32_t STATE_PHOTO = 8;
  static constexpr int32_t STATE_FINISH = 9;
  // Indexes of groups_.
  static constexpr int32_t GROUP_MY = 0;
  static constexpr int32_t GROUP_ENEMY = 1;
  // Heights of the command box band at the bottom and of the turn-order band.
  static constexpr int32_t CMDBOX_HEIGHT = 60;
  static constexpr int32_t TURNORDER_HEIGHT = 10;
  // The flow-script commands.
  static constexpr int32_t SCR_WAIT = 0;
  static constexpr int32_t SCR_MESSAGE = 1;
  static constexpr int32_t SCR_CLRMSG = 2;
  static constexpr int32_t SCR_MSGWAIT = 3;
  static constexpr int32_t SCR_MSGPUSH = 4;
  static constexpr int32_t SCR_SE = 5;
  static constexpr int32_t SCR_NOTICE = 6;
  static constexpr int32_t SCR_COMMAND_BOX = 7;
  static constexpr int32_t SCR_FIGHTER_STATE = 8;
  static constexpr int32_t SCR_ADD_ENCHANT = 9;
  static constexpr int32_t SCR_DEL_ENCHANT = 10;
  static constexpr int32_t SCR_EVENT = 11;
  static constexpr int32_t SCR_TURNEND = 12;
  static constexpr int32_t SCR_TURNOBJ_WAIT = 13;
  static constexpr int32_t SCR_FOCUS = 14;
  static constexpr int32_t SCR_STATE = 15;
  static constexpr int32_t SCR_TURNOBJ_SHOW = 16;
  static constexpr int32_t SCR_TURNOBJ_PAUSE = 17;
  static constexpr int32_t SCR_USE_CARD = 18;
  static constexpr int32_t SCR_SKILL = 19;
  static constexpr int32_t SCR_EFFECT = 20;
  static constexpr int32_t SCR_THROW_CARD = 21;
  static constexpr int32_t SCR_ENCHANT = 22;
  static constexpr int32_t SCR_LEAVE = 23;
  static constexpr int32_t SCR_CHANGE_RESULT = 24;
  static constexpr int32_t SCR_BATTLE_MODE = 25;
  static constexpr int32_t SCR_PROCESS_BATTLE_SCRIPT = 26;
  static constexpr int32_t SCR_CRASH_WAIT = 27;
  static constexpr int32_t SCR_USE_AURA = 28;
  static constexpr int32_t SCR_ADD_AURAGAUGE = 29;
  static constexpr int32_t SCR_FUKIDASHI = 30;
  static constexpr int32_t SCR_OPENSEED = 31;
  static constexpr int32_t SCR_WAIT_CMDBOX = 32;
  static constexpr int32_t SCR_STATUS_BOX = 33;
  static constexpr int32_t SCR_PARALLEL_SCRIPT = 34;
  // The photo mini-game's modes.
  static constexpr int32_t PHOTOMODE_READY = 0;
  static constexpr int32_t PHOTOMODE_TRY = 1;
  static constexpr int32_t PHOTOMODE_SHOT = 2;

  // The battle's results.
  static constexpr int32_t BATTLERESULT_NONE = -1;
  static constexpr int32_t BATTLERESULT_WIN = 0;
  static constexpr int32_t BATTLERESULT_DESTROY = 1;
  static constexpr int32_t BATTLERESULT_RETREAT = 2;
  static constexpr int32_t BATTLERESULT_FAILED_ESCORT = 3;
  static constexpr int32_t BATTLERESULT_TIMELIMIT = 4;
  // A turn-order card's record and states, and its size.
  static constexpr int32_t TURNOBJ_X = 0;
  static constexpr int32_t TURNOBJ_Y = 1;
  static constexpr int32_t TURNOBJ_STATE = 2;
  // Steps spent in the current state.
  static constexpr int32_t TURNOBJ_FRAME = 3;
  static constexpr int32_t TURNOBJ_END = 4;
  static constexpr int32_t TURNOBJSTATE_NORMAL = 0;
  static constexpr int32_t TURNOBJSTATE_REMOVE = 1;
  static constexpr int32_t TURNOBJSTATE_INSERT = 2;
  static constexpr int32_t TURNOBJWIDTH = 37;
  static constexpr int32_t TURNOBJHEIGHT = 16;
  // Unit places of the sky views.
  static constexpr std::array<std::array<int32_t, 2>, 4> SKYVIEWUNIT_POS = {{{-70, 0}, {30, -35}, {80, 80}, {-10, 60}}};
  static constexpr int32_t PLURALSKYCAMERA_ALTITUDE_OFFSET = 40;
  static constexpr int32_t PLURALGROUNDCAMERA_ALTITUDE_OFFSET = -50;
  // The second row of cells sits this far to the left.
  static constexpr int32_t CELL_OFFSET = -20;
  // The action scene's views: the acting side's sky, land and sea, then
  // the receiving side's.
  static constexpr int32_t VIEW_FROM_SKY = 0;
  static constexpr int32_t VIEW_FROM_LAND = 1;
  static constexpr int32_t VIEW_FROM_MARINE = 2;
  static constexpr int32_t VIEW_TO_SKY = 3;
  static constexpr int32_t VIEW_TO_LAND = 4;
  static constexpr int32_t VIEW_TO_MARINE = 5;
  static constexpr int32_t VIEW_END = 6;
  // A passive unit log record: its type, value, critical flag, the
  // attribute's damage percent and whether it was announced.
  static constexpr int32_t PUNITLOGTYPE_DAMAGE = 0;
  static constexpr int32_t PUNITLOGTYPE_EVADE = 1;
  static constexpr int32_t PUNITLOGTYPE_SHIELD = 2;
  static constexpr int32_t PUNITLOGTYPE_CRASH = 3;
  static constexpr int32_t PUNITLOG_TYPE = 0;
  static constexpr int32_t PUNITLOG_VALUE = 1;
  static constexpr int32_t PUNITLOG_CRITICAL = 2;
  static constexpr int32_t PUNITLOG_EFFECTIVE = 3;
  static constexpr int32_t PUNITLOG_SHOWMSG = 4;
  static constexpr int32_t PUNITLOG_END = 5;
};

namespace battleflow {

struct ParallelGroup;
// The object arguments of an entry, by role; unused roles stay empty.
struct ScriptRefs {
  // The unit acted on: a skill's user, the effect's unit, the seed.
  std::shared_ptr<FieldUnit> unit;
  // A skill's target; the unit a seed hatches into.
  std::shared_ptr<FieldUnit> target;
  std::shared_ptr<Fighter> fighter;
  // The giver of an enchant put on by SCR_ADD_ENCHANT.
  std::shared_ptr<Fighter> from;
  // A message or notice; an effect's banner text.
  sys::String text;
  std::shared_ptr<SkillData> skill;
  std::shared_ptr<Parts> parts;
  std::shared_ptr<ItemData> item;
  std::shared_ptr<FighterEnchant> enchant;
  std::shared_ptr<Effect> effect;
  std::shared_ptr<BattleTarget> battleTarget;
  std::shared_ptr<Card> card;
  std::shared_ptr<ParallelGroup> group;
  // The enchants a resolved skill still has to give, {id, skill, level[, ratio]}.
  std::vector<sys::Array<int32_t>> enchantRows;
};
struct ScriptEntry {
  // {command, run counter, arguments...}; the counter is 0 when built.
  std::vector<int32_t> items;
  ScriptRefs refs;
};
using ScriptQueue = std::vector<ScriptEntry>;
// Sub-queues run side by side, one per branch.
struct ParallelGroup {
  std::vector<ScriptQueue> queues;
};
// While a group runs: the enclosing queue and where its next message
// wait goes.
struct ParallelRun {
  ScriptQueue* queue = nullptr;
  int32_t index = 1;
};

}  // namespace battleflow
}  // namespace game
