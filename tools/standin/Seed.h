#pragma once
// A seed: the other players a fresh stand-in starts with, as a text file
// that a generator writes (it takes every value as a number, a text or
// bytes, and links nothing of the game) and the stand-in reads at its start
// (`standin --seed FILE`, SeedLoader.h).
//
// The file is UTF-8 text, one record a line, its fields separated by one
// tab. The first line is "standin-seed 1"; blank lines and lines beginning
// with "#" are skipped. Records:
//   player  FRIENDID NAME COUNTRY MINUTE BANNED
//       a player: the 9-digit friend id, the registered name (empty: no name
//       registered, so the friend service does not know the player), the
//       country, the play minutes the friend service reports and 0 or 1.
//   friends A B         A and B are friends.
//   request FROM TO     FROM asked TO to be friends; TO has not answered.
//   row     TABLE FRIENDID NUMBER COLUMN=VALUE ...
//       a game-data row of the player FRIENDID: TABLE is "t_gamedata",
//       "t_gamedata_arena" or "t_gamedata_chal", the cells any of the
//       table's stored columns (the names a request uses).
//   arenalog ATTACKER DEFENDER KEY RESULT ATTACKER_SCORE DEFENDER_SCORE SECONDS INFO DATA
//       an attack as the attacker's client sends it ("add"): its key, the
//       result, the two score changes, its time in seconds, the attacker's
//       info text and team data.
//   gift    CODE LINE ...
//       a gift code and the lines its redemption answers.
//   score   FRIENDID MODE DAYS_AGO SCORE
//       the player's best score of a ranking mode on the day DAYS_AGO days
//       before the stand-in's clock day when the seed is loaded (0: that
//       day).
// Texts (names, country, info, gift codes and lines) escape "\" as "\\", a
// tab as "\t", line breaks as "\n" and "\r", and every other byte below 32
// and 127 as "\xHH". A VALUE is "i:" and a decimal integer, "t:" and an
// escaped text, "x:" and the bytes in hex (two digits a byte, either case),
// or "null". DATA is bytes in hex.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace standin::seed {

// The seed's name in the demo content's output folder.
inline constexpr std::string_view kFileName = "standin_seed.txt";

// A game-data cell's value.
struct Value {
  enum class Kind { Null, Integer, Text, Data };
  Kind kind = Kind::Null;
  int64_t integer = 0;
  std::string bytes;  // the text (UTF-8) or the data

  static Value Null() { return {}; }
  static Value Integer(int64_t v) { return {Kind::Integer, v, {}}; }
  static Value Text(std::string_view text) { return {Kind::Text, 0, std::string(text)}; }
  static Value Data(std::string_view bytes) { return {Kind::Data, 0, std::string(bytes)}; }
  bool operator==(const Value&) const = default;
};

struct Cell {
  std::string column;
  Value value;
  bool operator==(const Cell&) const = default;
};

struct Row {
  std::string table;  // "t_gamedata", "t_gamedata_arena" or "t_gamedata_chal"
  int32_t friendId = 0;
  int32_t number = 0;
  std::vector<Cell> cells;

  Row& Set(std::string column, Value value) {
    cells.push_back({std::move(column), std::move(value)});
    return *this;
  }
  bool operator==(const Row&) const = default;
};

struct Player {
  int32_t friendId = 0;
  std::string name;  // empty: not registered with the friend service
  std::string country;
  int32_t minute = 0;
  bool banned = false;
  bool operator==(const Player&) const = default;
};

struct Link {
  enum class Kind { Friends, Request };
  Kind kind = Kind::Friends;
  int32_t from = 0;  // for a request, the asking player
  int32_t to = 0;
  bool operator==(const Link&) const = default;
};

struct ArenaLog {
  int32_t attacker = 0;
  int32_t defender = 0;
  int32_t key = 0;
  int32_t result = 0;
  int32_t attackerScore = 0;
  int32_t defenderScore = 0;
  int64_t seconds = 0;
  std::string info;  // the attacker's team text
  std::string data;  // the attacker's team
  bool operator==(const ArenaLog&) const = default;
};

struct Gift {
  std::string code;
  std::vector<std::string> lines;
  bool operator==(const Gift&) const = default;
};

struct Score {
  int32_t friendId = 0;
  int32_t mode = 0;
  int32_t daysAgo = 0;
  int64_t score = 0;
  bool operator==(const Score&) const = default;
};

struct Seed {
  std::vector<Player> players;
  std::vector<Link> links;
  std::vector<Row> rows;
  std::vector<ArenaLog> arenaLogs;
  std::vector<Gift> gifts;
  std::vector<Score> scores;

  Player& AddPlayer(int32_t friendId, std::string name, std::string country) {
    return players.emplace_back(Player{friendId, std::move(name), std::move(country), 0, false});
  }
  Row& AddRow(std::string table, int32_t friendId, int32_t number) {
    return rows.emplace_back(Row{std::move(table), friendId, number, {}});
  }
  bool operator==(const Seed&) const = default;
};

// A seed file that does not read: the line (from 1) and what is wrong.
class SeedError : public std::runtime_error {
 public:
  SeedError(size_t line, const std::string& what)
      : std::runtime_error("seed line " + std::to_string(line) + ": " + what), line_(line) {}
  size_t Line() const { return line_; }

 private:
  size_t line_;
};

// The seed in the file form above. Raises std::invalid_argument for a text
// field the form cannot carry (a table or column name with a tab, "=" or a
// line break).
std::string Format(const Seed& seed);
// Replaces the file atomically (a temporary file beside it, then a rename).
void Write(const std::filesystem::path& path, const Seed& seed);

// Reads the file form; raises SeedError for the first line that does not
// read. Only the form is checked here: the ids, tables and columns are the
// loader's to check.
Seed Parse(std::string_view text);
// Raises std::runtime_error when the file cannot be read.
Seed Read(const std::filesystem::path& path);

}  // namespace standin::seed
