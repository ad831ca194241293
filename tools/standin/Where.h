#pragma once
// The game-data tables' fixed columns and the reading of what a request may
// say about them: the `where` conditions, the `order`, the `get` list and
// the values a player may write into another player's row. Every reading
// ends in a column of the fixed lists (whose own text goes into SQL) and in
// values that are bound, so nothing a client sent is ever spliced into a
// statement. A text that does not read cleanly is refused whole.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace standin::gamedata {

// The default table (no "tbname", or "t_gamedata"), "t_gamedata_arena" and
// "t_gamedata_chal".
enum class Table { Default, Arena, Challenge };

// Null names the default table; an unknown name gives none.
std::optional<Table> TableNamed(const std::string* tbname);

// How the client encodes a column's values: texts quoted, data behind a
// flag byte, numbers as decimal text.
enum class ColumnKind { Number, Text, Data };

struct Column {
  std::string_view name;  // as requests name it
  std::string_view sql;   // the expression in the stand-in's statements
  ColumnKind kind;
  // A column of the row the owner writes (not the key, the product or the
  // player's card).
  bool stored;
};

// The column of that name in table, or null.
const Column* FindColumn(Table table, std::string_view name);
// The stored columns of table, for its schema and its writes.
std::vector<const Column*> StoredColumns(Table table);
// The stand-in's own name of the table in its database.
std::string_view SqlTable(Table table);

// A value as a condition or a write gives it.
struct Value {
  enum class Kind { Integer, Text, Now };
  Kind kind = Kind::Integer;
  int64_t integer = 0;
  std::string text;  // unquoted
};

// A decimal integer (optional "-", in int64 range), a text in single quotes
// (an inner quote doubled), "now()" or "CURRENT_TIMESTAMP()" (either case).
std::optional<Value> ParseValue(std::string_view text);
// A plain decimal integer in int64 range, optionally negative.
std::optional<int64_t> ParseInteger(std::string_view text);

struct Condition {
  const Column* column = nullptr;
  std::string_view sqlOperator;  // "=", "!=", "<", "<=", ">", ">=", "IS"
  Value value;
};

// "column op value" items separated by "," (a comma inside a quoted text
// belongs to it); op is one of = != <> <=> < <= > >=. Blank text: no
// condition. None when any item does not read or names a foreign column.
std::optional<std::vector<Condition>> ParseWhere(Table table, std::string_view text);

struct Order {
  const Column* column = nullptr;
  bool descending = false;
};
// "column", "column ASC" or "column DESC" (either case); blank text gives
// an Order without a column.
std::optional<Order> ParseOrder(Table table, std::string_view text);

// "a,b,c": columns of table, at least one, blanks around names ignored.
std::optional<std::vector<const Column*>> ParseGet(Table table, std::string_view text);

// The most gold one write may give another player's pupil.
inline constexpr int64_t kGiftGoldMost = 100000;
// The most one write may move another player's arena score ("v0+N" or
// "v0-N"): the whole range of the score, since an attacker sends the sum of
// every result against that player not yet sent.
inline constexpr int64_t kArenaScoreChangeMost = 5000;

// One value a player may write into a row of another player.
struct OthersWrite {
  enum class Kind {
    Add,         // the stored number grows by amount
    Defensed,    // the stand-in's clock in seconds, whatever was sent
    TakeSignal,  // signal_state 1 becomes 2: only with Coop, as one compare-and-set
    Coop,        // coop := the caller's friend id: only with TakeSignal
    Invite,      // f_invite grows by 1, once per caller
  };
  const Column* column = nullptr;
  Kind kind = Kind::Add;
  int64_t amount = 0;
};

// The value of column written by the player callerFriendId into another's
// row of table, when it is one of the few such writes; else none.
std::optional<OthersWrite> ParseOthersWrite(Table table, std::string_view column, std::string_view value,
                                            int32_t callerFriendId);

}  // namespace standin::gamedata
