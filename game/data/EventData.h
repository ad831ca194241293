#pragma once
// A named event of "events.txt" and the text form of event scripts.
//
// Script text: rows separated by "&", integers within a row by ","; the
// cutting is that of the list cells (Util::GetInt2Array). An argument value
// (position 1 or later) from -2147483648 to -2147483549 stands for integer
// argument value + 2147483648 (0 to 99) of the run.
//
// Columns of "events.txt": 0-3 not read, 4 id, 5 name, 6 type, 7 timing,
// 8 terms script, 9 exec script; later columns are ignored. The run counts
// of the events live in the game state, so a record keeps no state.

#include <cstdint>

#include "game/data/BaseData.h"

namespace game {

using Script = sys::Array<sys::Array<int32_t>>;

class EventData : public BaseData {
 public:
  static constexpr int32_t TYPE_SYSTEM = 0;

  // Command numbers.
  static constexpr int32_t SCR_MONEY = 0;
  static constexpr int32_t SCR_EVENT = 1;
  static constexpr int32_t SCR_TALK = 2;
  static constexpr int32_t SCR_DIALOG = 3;
  static constexpr int32_t SCR_NEWS = 4;
  static constexpr int32_t SCR_EVTMSG = 5;
  static constexpr int32_t SCR_DELAY = 6;
  static constexpr int32_t SCR_WAIT = 7;
  static constexpr int32_t SCR_FLAG_ON = 8;
  static constexpr int32_t SCR_FLAG_OFF = 9;
  static constexpr int32_t SCR_ITEM = 10;
  static constexpr int32_t SCR_CHARACTER = 11;
  static constexpr int32_t SCR_QUEST_PRIZE = 12;
  static constexpr int32_t SCR_PARTY_JOIN = 13;
  static constexpr int32_t SCR_QUEST = 14;
  static constexpr int32_t SCR_EMPHASIS = 15;
  static constexpr int32_t SCR_RANKUP = 16;
  static constexpr int32_t SCR_STAMINA = 17;
  static constexpr int32_t SCR_FIELD = 18;
  static constexpr int32_t SCR_STAGE = 19;
  static constexpr int32_t SCR_ARRIVAL = 20;
  static constexpr int32_t SCR_SALE = 21;
  static constexpr int32_t SCR_ERASE_ROOMOBJ = 22;
  static constexpr int32_t SCR_BUILD = 23;
  static constexpr int32_t SCR_QUESTION = 24;
  static constexpr int32_t SCR_ADV_FIN = 25;
  static constexpr int32_t SCR_TECHNOLOGY = 26;
  static constexpr int32_t SCR_ADD_ITEM = 27;
  static constexpr int32_t SCR_HEAL_STAMINA = 28;
  static constexpr int32_t SCR_HEAL_ENERGY = 29;
  static constexpr int32_t SCR_POINT = 30;
  static constexpr int32_t SCR_MEDAL = 31;
  static constexpr int32_t SCR_RECIPE = 32;
  static constexpr int32_t SCR_TRAINING = 33;
  static constexpr int32_t SCR_GIFT = 34;
  static constexpr int32_t SCR_DECORATION = 35;
  static constexpr int32_t SCR_TEAM_RATING_UP = 36;
  static constexpr int32_t SCR_VISITOR = 37;
  static constexpr int32_t SCR_FENNO = 38;
  static constexpr int32_t SCR_RESIDENT_TALK = 39;
  static constexpr int32_t SCR_SPECIAL_TALK = 40;
  static constexpr int32_t SCR_DIRECT_TALK = 41;
  static constexpr int32_t SCR_SPECIAL = 42;
  static constexpr int32_t SCR_PHOTO_BONUS = 43;
  static constexpr int32_t SCR_TOUCH_GUIDE = 44;
  static constexpr int32_t SCR_INSTALL = 45;
  static constexpr int32_t SCR_LEVELCAP = 46;
  static constexpr int32_t SCR_GIFT_RANDOM = 47;

  // Term ids.
  static constexpr int32_t TERM_NG = 0;
  static constexpr int32_t TERM_MONEY = 1;
  static constexpr int32_t TERM_EVENT = 2;
  static constexpr int32_t TERM_YEAR = 3;
  static constexpr int32_t TERM_MONTH = 4;
  static constexpr int32_t TERM_WEEK = 5;
  static constexpr int32_t TERM_HOUR = 6;
  static constexpr int32_t TERM_FLAG = 7;
  static constexpr int32_t TERM_FIND_CHARACTER = 8;
  static constexpr int32_t TERM_DATE = 9;
  static constexpr int32_t TERM_RANK = 10;
  static constexpr int32_t TERM_CLEAR_QUEST = 11;
  static constexpr int32_t TERM_CLEAR_AREA = 12;
  static constexpr int32_t TERM_CLEAR_STAGE = 13;
  static constexpr int32_t TERM_FIND_AREA = 14;
  static constexpr int32_t TERM_FIND_STAGE = 15;
  static constexpr int32_t TERM_ITEM_NUM = 16;
  static constexpr int32_t TERM_TECHNOLOGY = 17;
  static constexpr int32_t TERM_BUILD_NUM = 18;
  static constexpr int32_t TERM_TEAM_RATING = 19;
  static constexpr int32_t TERM_DECORATION = 20;
  static constexpr int32_t TERM_BUILD_COUNT = 21;
  static constexpr int32_t TERM_CLEAR_QUEST_COUNT = 22;
  static constexpr int32_t TERM_SPECIAL = 23;
  static constexpr int32_t TERM_LOGIN_ARG = 24;
  static constexpr int32_t TERM_LEVEL = 25;

  // Argument values that stand for the run's integer arguments 0 to 99.
  static constexpr int32_t ARGUMENT_FIRST = INT32_MIN;
  static constexpr int32_t ARGUMENT_COUNT = 100;

  EventData() = default;
  // One line of "events.txt".
  explicit EventData(const String& src);

  void Load(const String& src);

  // Script text to rows; never null. Bad integers raise the number parse's
  // FormatException or OverflowException.
  static Script ReadScript(const String& source);
  // Some row has the command scrId at position 0.
  static bool CheckScript(const Script& script, int32_t scrId);
  // The index of the first record with the id, or -1 (entries may be null).
  static int32_t Search(const sys::Array<std::shared_ptr<EventData>>& events, int32_t id);
  // The integer argument a row value stands for (0 to 99), or -1 for a
  // value that stands for itself.
  static int32_t GetArgumentIndex(int32_t value);

  // The script string table: the lines of "strtbl.txt", trimmed, empty lines
  // kept, so string id n is line n.
  static void LoadStringTable(const String& src);
  static sys::Array<String> StringTable();

  int32_t GetTiming() override { return timing_; }
  // True while the event has never run.
  bool CheckNotFind() override;
  // The terms hold: the event runs.
  bool CheckTerm() override;
  // Runs the event without arguments.
  void Find();

  String name_;
  int32_t type_ = TYPE_SYSTEM;
  int32_t timing_ = 0;
  Script termsScript_;
  Script execsScript_;
};

using EventDataPtr = std::shared_ptr<EventData>;

}  // namespace game
