#pragma once
// The field map's constants and the plain records its sections share: the
// screen's states, event modes and results, the map view's place, the step
// queue's operations with the step record, the move and radar columns, the
// die's motion and states, and the sprite ids the map, its overlays and its
// head-up display draw. `FieldForm` derives from `FieldFormConstants`, so
// every `FieldForm::NAME` names them, and this header keeps the screen's own
// header about its members.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/sys/Array.h"
#include "engine/sys/String.h"

namespace game {

class DataPack;
class FieldChip;
class FieldGroup;
class FieldUnit;
class Fighter;
class ItemData;
class MapEventData;
class OtherTeam;
class Quest;

struct FieldFormConstants {
  // The screen's states and event modes.
  static constexpr int32_t STATE_START = 0;
  static constexpr int32_t STATE_COMMAND = 1;
  static constexpr int32_t STATE_MOVE_SELECT = 2;
  static constexpr int32_t STATE_MOVE_EXEC = 3;
  static constexpr int32_t STATE_RESULT = 4;
  static constexpr int32_t STATE_EVENT = 5;
  static constexpr int32_t STATE_ESTIMATE = 6;

  static constexpr int32_t EVENTMODE_START = 0;
  static constexpr int32_t EVENTMODE_EVENT_DICE = 1;
  static constexpr int32_t EVENTMODE_JUDGE_DICE = 2;
  static constexpr int32_t EVENTMODE_TARGET = 3;
  static constexpr int32_t EVENTMODE_EXEC = 4;
  static constexpr int32_t EVENTMODE_FINISH = 5;

  // The strip under the map view that the command box fills.
  static constexpr int32_t CMDBOX_HEIGHT = 60;
  // The squad's flying height on the map.
  static constexpr int32_t FIELD_SKY = 20;

  // The sortie's results.
  static constexpr int32_t RESULT_NONE = -1;
  static constexpr int32_t RESULT_GOAL = 0;
  static constexpr int32_t RESULT_DESTROY = 1;
  static constexpr int32_t RESULT_RETREAT = 2;
  static constexpr int32_t RESULT_FAILED_ESCORT = 3;
  static constexpr int32_t RESULT_TIMELIMIT = 4;
  static constexpr int32_t RESULT_RESCUE = 5;

  // The notices of an encounter.
  static inline const sys::String NOTICE_ENCOUNT1 = u"敵の襲撃だ!!";
  static inline const sys::String NOTICE_ENCOUNT2 = u"敵と遭遇した!!";

  // Soft-label ids per state (left, right).
  static constexpr std::array<std::array<int32_t, 2>, 7> softLabels_{
      {{0, 0}, {37, 29}, {0, 3}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}};
  // The map view's place on the game view; every Update sets its size from
  // the game view's.
  static inline int32_t VIEW_X = 0;
  static inline int32_t VIEW_Y = 54;
  static inline int32_t VIEW_W = 240;
  static inline int32_t VIEW_H = 126;
  // Offsets of the four move arrows (up, right, down, left).
  static constexpr std::array<std::array<int32_t, 2>, 4> ARROW_OFFSET{{{1, -2}, {2, 0}, {-1, 2}, {-2, 0}}};

  // The field step queue's operations.
  static constexpr int32_t SCR_MOVE = 0;
  static constexpr int32_t SCR_EVENT = 1;
  static constexpr int32_t SCR_WAIT = 2;
  static constexpr int32_t SCR_GOAL = 3;
  static constexpr int32_t SCR_MESSAGE = 4;
  static constexpr int32_t SCR_CLRMSG = 5;
  static constexpr int32_t SCR_MSGWAIT = 6;
  static constexpr int32_t SCR_MSGPUSH = 7;
  static constexpr int32_t SCR_DAMAGE = 8;
  static constexpr int32_t SCR_REPAIR = 9;
  static constexpr int32_t SCR_EFFECT = 10;
  static constexpr int32_t SCR_SE = 11;
  static constexpr int32_t SCR_LANDING = 12;
  static constexpr int32_t SCR_CAMERA = 13;
  static constexpr int32_t SCR_ALTITUDE = 14;
  static constexpr int32_t SCR_EVENTMODE = 15;
  static constexpr int32_t SCR_EVENTSURPRISE = 16;
  static constexpr int32_t SCR_NOTICE = 17;
  static constexpr int32_t SCR_GETITEM = 18;
  static constexpr int32_t SCR_BATTLE = 19;
  static constexpr int32_t SCR_ERASE_EVENT = 20;
  static constexpr int32_t SCR_MAPEVENT_STATE = 21;
  static constexpr int32_t SCR_COMMAND_BOX = 22;
  static constexpr int32_t SCR_RANDOMEVENT_UNIT = 23;
  static constexpr int32_t SCR_FIGHTER_STATE = 24;
  static constexpr int32_t SCR_SCREEN_EFFECT = 25;
  static constexpr int32_t SCR_ADD_ENCHANT = 26;
  static constexpr int32_t SCR_DEL_ENCHANT = 27;
  static constexpr int32_t SCR_OPEN_MAPCHIP = 28;
  static constexpr int32_t SCR_ENCOUNT_GAUGE_UP = 29;
  static constexpr int32_t SCR_RAID_ENEMY = 30;
  static constexpr int32_t SCR_ENCHANT = 31;
  static constexpr int32_t SCR_CONSUME_FUEL_MOVE = 32;
  static constexpr int32_t SCR_PICK_ITEM = 33;
  static constexpr int32_t SCR_FOCUS = 34;
  static constexpr int32_t SCR_ADV_EVENT = 35;
  static constexpr int32_t SCR_STATE = 36;
  static constexpr int32_t SCR_ADD_AURAGAUGE = 37;
  static constexpr int32_t SCR_BIND_EVENT = 38;
  static constexpr int32_t SCR_CHIP_SCRIPT = 39;
  static constexpr int32_t SCR_WAIT_CMDBOX = 40;
  static constexpr int32_t SCR_PASSAGE_TURN = 41;
  static constexpr int32_t SCR_CHANGE_RESULT = 42;
  static constexpr int32_t SCR_RESCUE = 43;
  static constexpr int32_t SCR_CELL_JUMP = 44;
  static constexpr int32_t SCR_CHECKPOINT = 45;
  static constexpr int32_t SCR_CONTACT = 46;
  static constexpr int32_t SCR_CONTACT_MAP = 47;
  static constexpr int32_t SCR_CONTACT_GIFT = 48;
  // A step: its record {operation, frame counter, arguments...} (length
  // fixed per operation, unset elements 0) and its object arguments by
  // role; a role the operation does not use stays empty. A running step may
  // write into both (the rendering reads the head step's record).
  struct ScriptEntry {
    sys::Array<int32_t> script;
    struct Refs {
      sys::String text;
      std::shared_ptr<DataPack> data;
      // SCR_ADD_ENCHANT's item.
      std::shared_ptr<ItemData> item;
      std::shared_ptr<FieldChip> chip;
      std::shared_ptr<FieldGroup> group;
      std::shared_ptr<Fighter> fighter;
      // SCR_ADD_ENCHANT's source and target.
      std::shared_ptr<Fighter> from;
      std::shared_ptr<Fighter> target;
      std::shared_ptr<FieldUnit> unit;
      std::shared_ptr<Quest> quest;
      std::shared_ptr<MapEventData> mapEvent;
      std::shared_ptr<OtherTeam> team;
      // SCR_EFFECT's effect record (17 elements).
      sys::Array<int32_t> effect;
      // SCR_OPEN_MAPCHIP's chips.
      std::vector<std::shared_ptr<FieldChip>> chips;
      // SCR_CONTACT_MAP's cells {xi, yi}.
      std::vector<std::array<int32_t, 2>> cells;
      // SCR_CHIP_SCRIPT's event script rows.
      sys::Array<sys::Array<int32_t>> rows;
    } refs;
  };
  // What a step's handler tells the runner.
  enum class StepEnd {
    kWait,      // stays at the head; the runner returns
    kNext,      // removed itself; the runner goes on with the new head
    kStop,      // removed itself; the runner returns (battle, event, walk)
    kNoHandler  // the operation has no handler
  };

  // Indices of the move positions.
  static constexpr int32_t MOVEPOS_X = 0;
  static constexpr int32_t MOVEPOS_Y = 1;
  static constexpr int32_t MOVEPOS_XI = 2;
  static constexpr int32_t MOVEPOS_YI = 3;
  static constexpr int32_t MOVEPOS_DIR = 4;

  // The columns of a radar blip.
  static constexpr int32_t RADERP_SECTOR = 0;
  static constexpr int32_t RADERP_CHIP = 1;
  static constexpr int32_t RADERP_ANGLE = 2;
  static constexpr int32_t RADERP_DIST = 3;
  static constexpr int32_t RADERP_AGE = 4;
  static constexpr int32_t RADERP_END = 5;

  // The timing gauge and the die of the map's events.
  static constexpr int32_t EVENTTARGET_INTERVAL = 500;
  static constexpr int32_t EVENTTARGET_MARGIN = 250;
  // Positions of the timing gauge.
  static constexpr int32_t EVENTTARGET_LENGTH = 40;
  // The die's motion: position, height and their speeds.
  static constexpr int32_t DICE_X = 0;
  static constexpr int32_t DICE_Y = 1;
  static constexpr int32_t DICE_H = 2;
  static constexpr int32_t DICE_VX = 3;
  static constexpr int32_t DICE_VY = 4;
  static constexpr int32_t DICE_VH = 5;
  static constexpr int32_t DICE_END = 6;
  static constexpr int32_t DICESTATE_KEY = 0;
  static constexpr int32_t DICESTATE_ROLL = 1;
  static constexpr int32_t DICESTATE_WAIT = 2;
  static constexpr int32_t DICESTATE_FIN = 3;
  static constexpr int32_t DICESTATE_PICK = 4;
  static constexpr int32_t DICESTATE_MEDAL = 5;

  // The map layer's sprites: of the map-chip set the roads, the land, the
  // cell plates and the check point; of the field set the cell a route
  // ends on, the reachable cell (frame 1 the origin), the fog and the fog
  // lifting, the move arrows, the cursor and its shadow; of the common set
  // the boxes (plain, locked, and their rare forms) and the surprise mark.
  static constexpr int32_t RESMAPCHIP_ROUTE = 0;
  static constexpr int32_t RESMAPCHIP_LAND = 1;
  static constexpr int32_t RESMAPCHIP_CELL = 2;
  static constexpr int32_t RESMAPCHIP_CHECKPOINT = 11;
  static constexpr int32_t RESFIELD_ROUTE_CELL = 4;
  static constexpr int32_t RESFIELD_ARROW = 10;
  static constexpr int32_t RESFIELD_REACH = 19;
  static constexpr int32_t RESFIELD_FOG = 20;
  static constexpr int32_t RESFIELD_FOG_OPEN = 21;
  static constexpr int32_t RESFIELD_CURSOR = 27;
  static constexpr int32_t RESFIELD_CURSOR_SHADOW = 28;
  static constexpr int32_t RESCOM_CASKET = 186;
  static constexpr int32_t RESCOM_CASKET_LOCK = 187;
  static constexpr int32_t RESCOM_CASKET_RARE = 107;
  static constexpr int32_t RESCOM_CASKET_RARE_LOCK = 108;
  static constexpr int32_t RESCOM_SURPRISE = 140;

  // The field sprites the overlays draw: the goal's logo and its wings,
  // the sky band over the view, the die and its pips, the bands that ask
  // for a touch, the lock judge's panel, the pick's mark, the medal
  // button and its shine.
  static constexpr int32_t RESFIELD_GOAL = 6;
  static constexpr int32_t RESFIELD_SKY = 9;
  static constexpr int32_t RESFIELD_DICE = 14;
  static constexpr int32_t RESFIELD_DICE_NUM = 17;
  static constexpr int32_t RESFIELD_JUDGE_PANEL = 33;
  static constexpr int32_t RESFIELD_TOUCH_BAND = 34;
  static constexpr int32_t RESFIELD_GOAL_WINGS = 49;
  static constexpr int32_t RESFIELD_PICK_MARK = 57;
  static constexpr int32_t RESFIELD_MEDAL_PICK = 58;
  static constexpr int32_t RESFIELD_MEDAL_SHINE = 59;
  // The effect sprites of the die's landing on its row and of the goal's
  // fireworks (one bank a kind, from the first).
  static constexpr int32_t RESEFFECT_DICE_LAND = 131;
  static constexpr int32_t RESEFFECT_FIREWORK = 208;

  // The head-up display layer's field sprites: the gauge icon and blips of
  // the radar, the stage title's banner (ends and middle) and its mark, the
  // random-event rows, the timing gauge's panel, cells, counts and corner
  // mark, the radar notice's plate.
  static constexpr int32_t RESFIELD_RADER = 22;
  static constexpr int32_t RESFIELD_RADER_BLIP = 23;
  static constexpr int32_t RESFIELD_TITLE = 25;
  static constexpr int32_t RESFIELD_TITLE_MARK = 26;
  static constexpr int32_t RESFIELD_EVENT_ROW = 29;
  static constexpr int32_t RESFIELD_TARGET_PANEL = 30;
  static constexpr int32_t RESFIELD_TARGET_CELL = 31;
  static constexpr int32_t RESFIELD_TARGET_NUM = 32;
  static constexpr int32_t RESFIELD_TARGET_MARK = 35;
  static constexpr int32_t RESFIELD_RADER_NOTICE = 38;
  // Of the common set: the number font of the move panel's count, the
  // pointer over a complete move, the plate under a notice's item.
  static constexpr int32_t RESCOM_NUM_MOVE = 113;
  static constexpr int32_t RESCOM_POINTER = 62;
  static constexpr int32_t RESCOM_ITEM_PLATE = 188;
  // The skill whose move may stop anywhere.
  static constexpr int32_t SKILL_FREE_STOP = 123;

  // How many drag steps the touch camera keeps for its drift.
  static constexpr size_t TOUCH_DRAG_STEPS = 5;
};

}  // namespace game
