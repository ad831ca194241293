#pragma once
// One cell of a field's map: its column and row, and its top-left corner in
// map pixels. Rows lean to the left: a column step is (30, 0) and a row step
// (-8, 16).
//
// The field owns its cells and every unit on them: a cell points to the
// field, to the enemy group standing on it and to a map event's character
// without keeping them.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/sys/Array.h"
#include "game/data/StageData.h"

namespace orvel {
class FormBase;
}

namespace game {

class DataPack;
class Field;
class FieldGroup;
class FieldUnit;
class MapEventData;
class Quest;

class FieldChip {
 public:
  FieldChip() = default;
  // The cell at column xi and row yi, its corner from its indices.
  FieldChip(int32_t xi, int32_t yi);

  // Event ids of a map event start here (index + MAP_EVENT_BASE).
  static constexpr int32_t MAP_EVENT_BASE = 100;

  int32_t x_ = 0;
  int32_t y_ = 0;
  int32_t xi_ = 0;
  int32_t yi_ = 0;
  // The cell's own event: -1 none, an event kind (StageData EVENT_), or
  // a map event.
  int32_t eventId_ = -1;

  // --- field map and cells (FieldChip.cpp, FieldMap.cpp) ---
  static constexpr int32_t XSTEP_X = 30;
  static constexpr int32_t XSTEP_Y = 0;
  static constexpr int32_t YSTEP_X = -8;
  static constexpr int32_t YSTEP_Y = 16;

  // The cell event kinds are the stage map's.
  static constexpr int32_t EVENT_ENEMY = StageData::EVENT_ENEMY;
  static constexpr int32_t EVENT_BOSS = StageData::EVENT_BOSS;
  static constexpr int32_t EVENT_GOAL = StageData::EVENT_GOAL;
  static constexpr int32_t EVENT_START = StageData::EVENT_START;
  static constexpr int32_t EVENT_RED = StageData::EVENT_RED;
  static constexpr int32_t EVENT_YELLOW = StageData::EVENT_YELLOW;
  static constexpr int32_t EVENT_BLUE = StageData::EVENT_BLUE;
  static constexpr int32_t EVENT_TOWN = StageData::EVENT_TOWN;
  static constexpr int32_t EVENT_DROP = StageData::EVENT_DROP;
  static constexpr int32_t EVENT_RESQUE = StageData::EVENT_RESQUE;

  static constexpr int32_t EVENTFLAG_VISIBLE = 1;
  static constexpr int32_t EVENTFLAG_ERASE = 2;
  static constexpr int32_t EVENTFLAG_STOP = 4;
  static constexpr int32_t EVENTFLAG_RADER = 8;
  static constexpr int32_t EVENTFLAG_SURPRISE = 16;
  static constexpr int32_t EVENTFLAG_OVERWRITE = 32;
  // The flags of event ids 0 to 10.
  static constexpr std::array<int32_t, 11> EVENTFLAGS = {26, 31, 7, 0, 34, 34, 34, 25, 26, 0, 26};

  // Fog values of blind_.
  static constexpr int32_t BLIND_CLOSED = 100;
  static constexpr int32_t BLIND_OPENING = 99;

  // The map event an event id names (id - MAP_EVENT_BASE in AppData's
  // table), null for other ids and for ids the table lacks.
  static std::shared_ptr<MapEventData> GetMapEvent(int32_t eventId);

  // Passage: route above 1 is a real cell, 0 or 1 a way between cells.
  bool IsCell() const { return route_ > 1; }
  bool IsWay() const { return route_ == 0 || route_ == 1; }
  // The event the cell shows: the field's overwrite event on an
  // overwritable real cell whose own event is none or a colour; else its
  // own event.
  int32_t GetEventId() const;
  // The frame of the cell's picture: -1 for no cell, 1 blue, 2 red,
  // 3 yellow, 0 for any other event.
  int32_t GetCellFrame() const;
  // Whether the shown event carries any bit of flag; a map event answers
  // only the radar flag, and only while it is not finished.
  bool CheckEventFalg(int32_t flag) const;
  // Whether the squad stops on entering the cell.
  bool CheckForceStop() const;
  // Whether entering the cell springs a surprise.
  bool CheckSurprise() const;
  // Reveals the cell: fully with skip, else to the fade-out value; marks
  // its source seen on the stage and finds its unfound map event.
  void Open() { Open(false); }
  void Open(bool skip);
  // Runs an event script of the cell with its speaker (the group's main
  // creature, the map event's character or the town's); the screen the
  // script opened, or null.
  std::shared_ptr<orvel::FormBase> ExecuteScript(const sys::Array<sys::Array<int32_t>>& script);
  // 1000 for a dead end, 0 for a cell without neighbours on a route, 100
  // otherwise.
  int32_t GetTreasureRatio() const;

  std::weak_ptr<Field> field_;
  // {column, row} of the cell in the stage's seen-cell map, or none.
  std::optional<std::array<int32_t, 2>> src_;
  int32_t land_ = -1;
  int32_t route_ = -1;
  int32_t reservedEventId_ = -1;
  int32_t blind_ = BLIND_CLOSED;
  std::weak_ptr<FieldGroup> group_;
  std::weak_ptr<FieldUnit> charaUnit_;
  bool landBack_ = false;
  std::shared_ptr<Quest> quest_;
  std::shared_ptr<DataPack> fieldDropItem_;
  // Directions (AppData DIRECT1) in which the cell connects to a neighbour.
  std::vector<int32_t> link_;
  bool overwritable_ = true;
  // --- end of field map and cells ---
};

}  // namespace game
