/*
 * Answers the gamedata.php script, through which a client writes, reads, searches and ranks rows
 * keyed by friend id and number. GameData picks the table and the mode, holds the users lock while
 * the answer is built, and creates the tables before a handler runs a query. Malformed input
 * throws Refused from wherever it is noticed, and GameData turns that into one error answer. Reads
 * and writes parse the whole body into a Request before touching the database, then run in one
 * transaction. Search and ranking build numbered SQL parameters, so the binding order must follow
 * the order in which the SQL text was put together.
 */
#include "tools/standin/GameData.h"

#include <algorithm>
#include <ctime>
#include <limits>
#include <map>
#include <numeric>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "tools/standin/ByteReader.h"
#include "tools/standin/Random.h"
#include "tools/standin/Tables.h"
#include "tools/standin/Where.h"

namespace standin {

namespace {

using gamedata::Column;
using gamedata::ColumnKind;
using gamedata::Condition;
using gamedata::OthersWrite;
using gamedata::Table;
using gamedata::Value;

// Sent with kParamNg, both for a refused request and for a signal that was already taken.
constexpr const char* kBad = "パラメータが正しくありません";
constexpr const char* kMissing = "パラメータが足りません";

// A request that does not read: answered with code 6, nothing written.
struct Refused {};

// Writes the four bytes highest first, whatever the host's byte order: 258 becomes 00 00 01 02 and
// -1 becomes FF FF FF FF. The cast to unsigned keeps the shifts well defined for negative values.
void AppendInt(std::string& out, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(v >> shift & 0xFF));
}

// Null and empty stay distinct: null is the length -1 with nothing after it, an empty value is the
// length 0.
void AppendBytes(std::string& out, const std::optional<std::string>& bytes) {
  if (!bytes) {
    AppendInt(out, -1);
    return;
  }
  // The length travels as an int32, so a larger value would wrap into a wrong or negative length.
  if (bytes->size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) throw std::length_error("value");
  AppendInt(out, static_cast<int32_t>(bytes->size()));
  out += *bytes;
}

// The request's int32, or a refusal.
int32_t NeedInt(ByteReader& in) {
  const std::optional<int32_t> v = in.Int();
  if (!v) throw Refused{};
  return *v;
}

// The request's length-prefixed bytes (null for a missing block), or a
// refusal.
std::optional<std::string> NeedBlock(ByteReader& in) {
  bool missing = false;
  const std::optional<std::string_view> block = in.Block(missing);
  if (!block) throw Refused{};
  // A missing block is a valid null, unlike a block that cannot be read, which was refused above.
  if (missing) return std::nullopt;
  return std::string(*block);
}

// The stand-in's clock as SQL writes a time stamp (UTC).
std::string ClockText(int64_t nowMillis) {
  // The division drops the milliseconds, so 1500 gives 1970-01-01 00:00:01. The result is 19
  // characters long, well within the buffer below.
  const std::time_t seconds = static_cast<std::time_t>(nowMillis / 1000);
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
  return text;
}

// A stored value: an integer, a text, bytes or null.
struct Stored {
  enum class Kind { Null, Integer, Text, Blob } kind = Kind::Null;
  int64_t integer = 0;
  std::string bytes;
};

void BindStored(Statement& s, int index, const Stored& v) {
  switch (v.kind) {
    case Stored::Kind::Null:
      s.BindNull(index);
      break;
    case Stored::Kind::Integer:
      s.Bind(index, v.integer);
      break;
    case Stored::Kind::Text:
      s.Bind(index, std::string_view(v.bytes));
      break;
    case Stored::Kind::Blob:
      s.BindBlob(index, v.bytes);
      break;
  }
}

void BindValue(Statement& s, int index, const Value& v, int64_t nowMillis) {
  switch (v.kind) {
    case Value::Kind::Integer:
      s.Bind(index, v.integer);
      break;
    case Value::Kind::Text:
      s.Bind(index, std::string_view(v.text));
      break;
    case Value::Kind::Now:
      s.Bind(index, std::string_view(ClockText(nowMillis)));
      break;
  }
}

// A column's value as the client reads it: numbers as decimal text.
std::optional<std::string> ColumnBytes(const Statement& s, int column) {
  switch (s.Type(column)) {
    case Statement::ColumnType::Null:
      return std::nullopt;
    case Statement::ColumnType::Integer:
      // The integer 42 is sent as the two characters 42, not as four binary bytes.
      return std::to_string(s.Int(column));
    case Statement::ColumnType::Blob:
      return s.Blob(column);
    default:
      return s.Text(column);
  }
}

// The owner's value of a column, decoded from the client's encoding.
Stored OwnValue(const Column& column, const std::optional<std::string>& sent, int64_t nowMillis) {
  Stored v;
  // A null block clears the column: the default Stored is Null and is bound as such.
  if (!sent) return v;
  // Data is taken byte for byte and never goes through ParseValue, so it needs no quoting or
  // number syntax.
  if (column.kind == ColumnKind::Data) {
    v.kind = Stored::Kind::Blob;
    v.bytes = *sent;
    return v;
  }
  const std::optional<Value> value = gamedata::ParseValue(*sent);
  if (!value) throw Refused{};
  // The current time is accepted whatever the column's remaining kind, and is stored as text even
  // in a Number column. Otherwise the value must match the kind of its column; a text sent for a
  // Number column is refused.
  if (value->kind == Value::Kind::Now) {
    v.kind = Stored::Kind::Text;
    v.bytes = ClockText(nowMillis);
  } else if (column.kind == ColumnKind::Text && value->kind == Value::Kind::Text) {
    v.kind = Stored::Kind::Text;
    v.bytes = value->text;
  } else if (column.kind == ColumnKind::Number && value->kind == Value::Kind::Integer) {
    v.kind = Stored::Kind::Integer;
    v.integer = value->integer;
  } else {
    throw Refused{};
  }
  return v;
}

struct RowKey {
  int32_t friendId = 0;
  int32_t number = 0;
};

// One row of a "set" or "upd" group. Depending on own, either values or others is filled, and the
// other one stays empty.
struct WriteRow {
  RowKey key;
  bool insert = false;  // "set"
  // True when the row's friend id is the caller's. It decides between WriteOwn, which may set
  // stored columns freely, and WriteOthers, which applies a short list of changes.
  bool own = false;
  // Own rows: the values by column, the later of two of a name.
  std::map<const Column*, Stored> values;
  std::vector<OthersWrite> others;
};

struct ReadRow {
  RowKey key;
  std::vector<const Column*> columns;
};

struct Request {
  std::vector<WriteRow> writes;
  std::vector<ReadRow> reads;
};

// Mode is a comma list such as "set,get", and the body holds one group of rows for each name in
// the same order. A group is a row count, then for each row three integers, an entry count and
// that many name and value pairs. Nothing is written here, so a refusal at the last byte still
// leaves the database as it was.
Request ReadRequest(Table table, std::string_view mode, std::string_view body, const Identity& caller,
                    int64_t nowMillis) {
  Request request;
  ByteReader in(body);
  bool seen[3] = {false, false, false};
  size_t from = 0;
  for (;;) {
    const size_t comma = mode.find(',', from);
    const std::string_view name = mode.substr(from, comma == std::string_view::npos ? mode.npos : comma - from);
    const int group = name == "set" ? 0 : name == "upd" ? 1 : name == "get" ? 2 : -1;
    // An unknown name, an empty one (as after a trailing comma) and a repeated one are all
    // refused.
    if (group < 0 || seen[group]) throw Refused{};
    seen[group] = true;
    const int32_t rows = NeedInt(in);
    if (rows < 0) throw Refused{};
    for (int32_t r = 0; r < rows; ++r) {
      NeedInt(in);  // the client's user id of the row: the key is the friend id
      // Braces evaluate their items from left to right, so the friend id is read before the
      // number. A call with parentheses would not promise that order.
      RowKey key{NeedInt(in), NeedInt(in)};
      const int32_t entries = NeedInt(in);
      if (entries < 0) throw Refused{};
      WriteRow write{key, group == 0, key.friendId == caller.friendId, {}, {}};
      ReadRow read{key, {}};
      for (int32_t e = 0; e < entries; ++e) {
        const std::optional<std::string> entryName = NeedBlock(in);
        const std::optional<std::string> value = NeedBlock(in);
        if (!entryName) throw Refused{};
        const Column* column = gamedata::FindColumn(table, *entryName);
        if (!column) throw Refused{};
        // For "get" the value block has been read to move past it but is not used. A column asked
        // for twice is answered once, at its first place.
        if (group == 2) {
          if (std::find(read.columns.begin(), read.columns.end(), column) == read.columns.end()) {
            read.columns.push_back(column);
          }
          continue;
        }
        // Columns that are not stored can be read but have no place in the table to write to.
        if (!column->stored) throw Refused{};
        if (write.own) {
          write.values[column] = OwnValue(*column, value, nowMillis);
          continue;
        }
        // Nulls are for the owner: a caller cannot clear a column in another's row.
        if (!value) throw Refused{};
        const std::optional<OthersWrite> w = gamedata::ParseOthersWrite(table, *entryName, *value, caller.friendId);
        if (!w) throw Refused{};
        const bool again = std::any_of(write.others.begin(), write.others.end(),
                                       [&](const OthersWrite& o) { return o.column == w->column; });
        // For own rows the later of two values wins, but here both would be carried out, and an
        // Add listed twice would count twice.
        if (again) throw Refused{};
        write.others.push_back(*w);
      }
      if (!write.own) {
        // The signal is taken whole: its state and its taker together.
        const auto has = [&](OthersWrite::Kind kind) {
          return std::any_of(write.others.begin(), write.others.end(),
                             [&](const OthersWrite& o) { return o.kind == kind; });
        };
        // One without the other is refused. A "get" row also passes through here, but its others
        // list is empty, so both sides are false and it goes on.
        if (has(OthersWrite::Kind::TakeSignal) != has(OthersWrite::Kind::Coop)) throw Refused{};
      }
      if (group == 2) {
        request.reads.push_back(std::move(read));
      } else {
        request.writes.push_back(std::move(write));
      }
    }
    if (comma == std::string_view::npos) break;
    from = comma + 1;
  }
  // Bytes left over mean that the counts and the body disagree, so the whole request is refused.
  if (!in.AtEnd()) throw Refused{};
  return request;
}

std::string TableSql(Table table) { return std::string(gamedata::SqlTable(table)); }

bool RowExists(Database& db, Table table, RowKey key) {
  Statement s = db.Prepare("SELECT 1 FROM " + TableSql(table) + " WHERE friend_id = ?1 AND number = ?2");
  s.Bind(1, int64_t{key.friendId}).Bind(2, int64_t{key.number});
  return s.Step();
}

// The unqualified column name a write sets.
std::string_view Bare(const Column& c) { return c.name; }

// A "set" inserts or updates, an "upd" only updates. Columns that were not sent stay null in a new
// row and keep their value in an existing one.
void WriteOwn(Database& db, Table table, const WriteRow& row, int64_t pid) {
  const bool exists = RowExists(db, table, row.key);
  if (!exists && !row.insert) return;  // "upd" changes only a row that is there
  std::string sql;
  if (!exists) {
    sql = "INSERT INTO " + TableSql(table) + " (friend_id, number, pid";
    std::string params = "?1, ?2, ?3";
    // The key and pid take ?1 to ?3 in both statements, so column values start at ?4. With two
    // columns a and b the update reads SET pid = ?3, a = ?4, b = ?5.
    int index = 4;
    for (const auto& [column, value] : row.values) {
      sql += ", " + std::string(Bare(*column));
      params += ", ?" + std::to_string(index++);
    }
    sql += ") VALUES (" + params + ")";
  } else {
    sql = "UPDATE " + TableSql(table) + " SET pid = ?3";
    int index = 4;
    for (const auto& [column, value] : row.values) {
      sql += ", " + std::string(Bare(*column)) + " = ?" + std::to_string(index++);
    }
    sql += " WHERE friend_id = ?1 AND number = ?2";
  }
  Statement s = db.Prepare(sql);
  s.Bind(1, int64_t{row.key.friendId}).Bind(2, int64_t{row.key.number}).Bind(3, pid);
  int index = 4;
  // The map is ordered by column pointer and has not changed since the SQL was built, so this loop
  // meets the columns in the same order as their placeholders.
  for (const auto& [column, value] : row.values) BindStored(s, index++, value);
  s.Step();
}

// Another's row: only the listed writes, only on a row that is there.
// Returns false when the signal it takes was taken already.
bool WriteOthers(Database& db, Table table, const WriteRow& row, const Identity& caller, int64_t nowMillis) {
  // A row that is not there counts as success, even for "set". ReadWrite then finds no row either
  // and sends no piece for it.
  if (!RowExists(db, table, row.key)) return true;
  const std::string where = " WHERE friend_id = ?1 AND number = ?2";
  for (const OthersWrite& w : row.others) {
    const std::string column(Bare(*w.column));
    switch (w.kind) {
      // In SQL null plus a number is null, hence COALESCE: a null column with amount 5 becomes 5,
      // and 7 becomes 12.
      case OthersWrite::Kind::Add: {
        Statement s =
            db.Prepare("UPDATE " + TableSql(table) + " SET " + column + " = COALESCE(" + column + ", 0) + ?3" + where);
        s.Bind(1, int64_t{row.key.friendId}).Bind(2, int64_t{row.key.number}).Bind(3, w.amount);
        s.Step();
        break;
      }
      // The time comes from this service's clock in whole seconds; nothing the client sent is
      // stored.
      case OthersWrite::Kind::Defensed: {
        Statement s = db.Prepare("UPDATE " + TableSql(table) + " SET defensed = ?3" + where);
        s.Bind(1, int64_t{row.key.friendId}).Bind(2, int64_t{row.key.number}).Bind(3, nowMillis / 1000);
        s.Step();
        break;
      }
      case OthersWrite::Kind::TakeSignal: {
        // One statement: of two players taking one signal, one changes it.
        Statement s = db.Prepare("UPDATE " + TableSql(table) + " SET signal_state = 2, coop = ?3" + where +
                                 " AND signal_state = 1");
        s.Bind(1, int64_t{row.key.friendId}).Bind(2, int64_t{row.key.number}).Bind(3, int64_t{caller.friendId});
        s.Step();
        // The row is known to exist, so no change means that signal_state was not 1. Changes must
        // be read before another statement runs.
        if (db.Changes() == 0) return false;
        break;
      }
      case OthersWrite::Kind::Coop:
        break;  // written with TakeSignal
      // The mark is keyed by the caller, not by the row, and one marks table serves all game data
      // tables. A caller who counted for friend 10 therefore adds nothing to friend 11 later.
      case OthersWrite::Kind::Invite: {
        Statement mark = db.Prepare("INSERT OR IGNORE INTO gamedata_invites (friend_id) VALUES (?1)");
        mark.Bind(1, int64_t{caller.friendId});
        mark.Step();
        if (db.Changes() == 0) break;  // this player was counted once already
        Statement s = db.Prepare("UPDATE " + TableSql(table) + " SET f_invite = COALESCE(f_invite, 0) + 1" + where);
        s.Bind(1, int64_t{row.key.friendId}).Bind(2, int64_t{row.key.number});
        s.Step();
        break;
      }
    }
  }
  return true;
}

// Opens each row's piece with user id, friend id and number. For another's row the user id is sent
// as -1, so it is not disclosed.
std::string RowHead(const Identity& caller, RowKey key) {
  std::string piece;
  AppendInt(piece, key.friendId == caller.friendId ? caller.userId : -1);
  AppendInt(piece, key.friendId);
  AppendInt(piece, key.number);
  return piece;
}

// The left join keeps a row whose friend id has no user; columns taken from users are then null.
std::string FromJoined(Table table) {
  return " FROM " + TableSql(table) + " g LEFT JOIN users u ON u.friend_id = g.friend_id";
}

// Each name brings its own leading comma, so the list must follow at least one selected
// expression. An empty list adds nothing.
std::string SelectList(const std::vector<const Column*>& columns) {
  std::string sql;
  for (const Column* c : columns) sql += ", " + std::string(c->sql);
  return sql;
}

// All writes run before all reads, whatever the order in mode, so with "get,set" the reads already
// see the new values. Pieces follow the same order: written rows first, then read ones.
Answer ReadWrite(Call& call, Table table, std::string_view mode) {
  const Identity caller = *call.user;
  const int64_t now = call.service.NowMillis();
  const Request request = ReadRequest(table, mode, call.request.body, caller, now);
  const std::string* pidText = call.request.Find("pid");
  // A pid that is absent or not an integer is stored as 0 rather than refused.
  const int64_t pid = pidText ? gamedata::ParseInteger(*pidText).value_or(0) : 0;
  Database& db = call.service.GetDatabase();
  std::vector<std::string> pieces;
  Transaction transaction(db);
  for (const WriteRow& row : request.writes) {
    if (row.own) {
      WriteOwn(db, table, row, pid);
    } else if (!WriteOthers(db, table, row, caller, now)) {
      // Leaves before Commit, so the rows written earlier in this request are not committed
      // either. One taken signal fails the request as a whole.
      return Answer::Error(code::kParamNg, kBad);
    }
    if (RowExists(db, table, row.key)) {
      std::string piece = RowHead(caller, row.key);
      // A written row is confirmed by its head and an entry count of 0. An "upd" of a row that is
      // not there gets no piece.
      AppendInt(piece, 0);
      pieces.push_back(std::move(piece));
    }
  }
  for (const ReadRow& row : request.reads) {
    // The constant 0 keeps the statement valid when no columns were asked for, and it is why the
    // values below start at result column 1.
    Statement s = db.Prepare("SELECT 0" + SelectList(row.columns) + FromJoined(table) +
                             " WHERE g.friend_id = ?1 AND g.number = ?2");
    s.Bind(1, int64_t{row.key.friendId}).Bind(2, int64_t{row.key.number});
    if (!s.Step()) continue;
    std::string piece = RowHead(caller, row.key);
    AppendInt(piece, static_cast<int32_t>(row.columns.size()));
    for (size_t i = 0; i < row.columns.size(); ++i) {
      AppendBytes(piece, std::string(row.columns[i]->name));
      AppendBytes(piece, ColumnBytes(s, static_cast<int>(i) + 1));
    }
    pieces.push_back(std::move(piece));
  }
  transaction.Commit();
  return Answer::Pieces(pieces);
}

// Lists the caller's row numbers in ascending order, for example 1,3,8. Without rows the text is
// empty.
Answer Numbers(Call& call, Table table) {
  Statement s = call.service.GetDatabase().Prepare("SELECT number FROM " + TableSql(table) +
                                                   " WHERE friend_id = ?1 ORDER BY number");
  s.Bind(1, int64_t{call.user->friendId});
  std::string text;
  while (s.Step()) {
    if (!text.empty()) text += ",";
    text += std::to_string(s.Int(0));
  }
  return Answer::Ok(text);
}

// The conditions as SQL, their values bound from index first on.
struct Filter {
  std::string sql;  // " WHERE ..." or empty
  std::vector<Condition> conditions;
};

// Placeholders are numbered from ?1 in the order of the conditions. Two conditions give WHERE a >=
// ?1 AND b = ?2, and the caller's own parameters go on from ?3.
Filter MakeFilter(Table table, const std::string* where) {
  Filter f;
  const auto conditions = gamedata::ParseWhere(table, where ? std::string_view(*where) : std::string_view());
  if (!conditions) throw Refused{};
  f.conditions = *conditions;
  for (size_t i = 0; i < f.conditions.size(); ++i) {
    f.sql += (i == 0 ? " WHERE " : " AND ") + std::string(f.conditions[i].column->sql) + " " +
             std::string(f.conditions[i].sqlOperator) + " ?" + std::to_string(i + 1);
  }
  return f;
}

// Must run on a statement that contains f.sql, since the values go to 1, 2 and so on by their
// place in the list.
void BindFilter(Statement& s, const Filter& f, int64_t now) {
  for (size_t i = 0; i < f.conditions.size(); ++i) BindValue(s, static_cast<int>(i) + 1, f.conditions[i].value, now);
}

std::vector<const Column*> GetList(Table table, const std::string* get) {
  // Without a get parameter these three columns are returned.
  const auto columns = gamedata::ParseGet(table, get ? std::string_view(*get) : "friendid,number,v0");
  if (!columns) throw Refused{};
  return *columns;
}

// Zero is accepted. Negative numbers, non-numbers and values above 2147483647 are refused, so the
// cast below cannot change the value.
int32_t PositiveCount(std::string_view text) {
  const std::optional<int64_t> n = gamedata::ParseInteger(text);
  if (!n || *n < 0 || *n > std::numeric_limits<int32_t>::max()) throw Refused{};
  return static_cast<int32_t>(*n);
}

// Expects the friend id and number in result columns 0 and 1, then the rank if ranked, then the
// requested columns. Their values are sent without names, so the client must rely on the order it
// asked for.
std::string FoundPiece(const Statement& s, size_t columns, bool ranked) {
  std::string piece;
  AppendInt(piece, static_cast<int32_t>(s.Int(0)));
  AppendInt(piece, static_cast<int32_t>(s.Int(1)));
  int first = 2;
  if (ranked) {
    AppendInt(piece, static_cast<int32_t>(s.Int(2)));
    first = 3;
  }
  for (size_t i = 0; i < columns; ++i) AppendBytes(piece, ColumnBytes(s, first + static_cast<int>(i)));
  return piece;
}

// Parameters are numbered in a fixed order: conditions, low, high, target, limit. With one
// condition, a low bound and a nearest target, these are ?1, ?2, ?3 and ?4. A change to the SQL
// must be matched in the binding below it.
Answer Search(Call& call, Table table) {
  const auto find = [&](const char* key) { return call.request.Find(key); };
  const std::vector<const Column*> get = GetList(table, find("get"));
  Filter filter = MakeFilter(table, find("where"));
  const auto order = gamedata::ParseOrder(table, find("order") ? std::string_view(*find("order")) : "");
  if (!order) throw Refused{};
  const std::string* countText = find("count");
  if (!countText) return Answer::Error(code::kParamMissing, kMissing);
  int32_t take = 0;
  int32_t among = 0;
  // A count of "5" returns the first 5 rows. A count of "3,10" draws 3 at random from the first
  // 10.
  if (const size_t comma = countText->find(','); comma == std::string::npos) {
    take = among = PositiveCount(*countText);
  } else {
    take = PositiveCount(std::string_view(*countText).substr(0, comma));
    among = PositiveCount(std::string_view(*countText).substr(comma + 1));
  }
  const Column* column = nullptr;
  std::optional<int64_t> target;
  // Value is a column name with an optional target, as in "v0,100". Without it low and high are
  // not even parsed, and logic has no effect on the order.
  if (const std::string* value = find("value"); value && !value->empty()) {
    const size_t comma = value->find(',');
    column = gamedata::FindColumn(table, std::string_view(*value).substr(0, comma));
    if (!column) throw Refused{};
    if (comma != std::string::npos) {
      target = gamedata::ParseInteger(std::string_view(*value).substr(comma + 1));
      if (!target) throw Refused{};
    }
  }
  std::optional<int64_t> logic = find("logic") ? gamedata::ParseInteger(*find("logic")) : int64_t{0};
  if (!logic) throw Refused{};
  std::string sql = "SELECT g.friend_id, g.number" + SelectList(get) + FromJoined(table) + filter.sql;
  int next = static_cast<int>(filter.conditions.size()) + 1;
  std::optional<int64_t> low, high;
  if (column) {
    const std::string* lowText = find("low");
    const std::string* highText = find("high");
    if (lowText) {
      low = gamedata::ParseInteger(*lowText);
      if (!low) throw Refused{};
    }
    if (highText) {
      high = gamedata::ParseInteger(*highText);
      if (!high) throw Refused{};
    }
    // The range bounds the column.
    for (const auto& [bound, op] : {std::pair{&low, " >= ?"}, std::pair{&high, " <= ?"}}) {
      if (!*bound) continue;
      // When next is still 1 there was no condition and this bound opens the WHERE clause. After
      // it next is 2, so a following high bound joins with AND.
      sql += (next == 1 ? " WHERE " : " AND ") + std::string(column->sql) + op + std::to_string(next);
      ++next;
    }
  }
  std::string orderSql;
  // Puts the smallest distance first: for target 100, a row with 98 comes before one with 103. A
  // logic other than 1 or 2 is accepted but leaves the order alone.
  const bool nearest = column && target && (*logic == 1 || *logic == 2);
  if (nearest) orderSql += "ABS(" + std::string(column->sql) + " - ?" + std::to_string(next) + "), ";
  if (order->column) orderSql += std::string(order->column->sql) + (order->descending ? " DESC, " : " ASC, ");
  // Friend id and number settle ties, so equal rows come in a fixed order. The limit follows the
  // target's parameter if there is one.
  sql += " ORDER BY " + orderSql + "g.friend_id, g.number LIMIT ?" + std::to_string(next + (nearest ? 1 : 0));

  Statement s = call.service.GetDatabase().Prepare(sql);
  BindFilter(s, filter, call.service.NowMillis());
  // Repeats the numbering used while building the SQL; a bound that was not given takes no number
  // in either place.
  int index = static_cast<int>(filter.conditions.size()) + 1;
  if (low) s.Bind(index++, *low);
  if (high) s.Bind(index++, *high);
  if (nearest) s.Bind(index++, *target);
  s.Bind(index, int64_t{among});
  std::vector<std::string> found;
  while (s.Step()) found.push_back(FoundPiece(s, get.size(), false));
  if (static_cast<size_t>(take) < found.size()) {
    // n at random among the first m, kept in their order.
    std::vector<size_t> picks(found.size());
    std::iota(picks.begin(), picks.end(), size_t{0});
    // Each step swaps slot i with a drawn one, so no row is picked twice. Taking 2 of 5 with draws
    // 3 and 2 turns 0 1 2 3 4 into 3 1 2 0 4, then 3 0 2 1 4; the first two, sorted, keep rows 0
    // and 3.
    for (size_t i = 0; i < static_cast<size_t>(take); ++i) {
      const size_t j = i + RandomBelow(static_cast<uint32_t>(picks.size() - i));
      std::swap(picks[i], picks[j]);
    }
    picks.resize(static_cast<size_t>(take));
    std::sort(picks.begin(), picks.end());
    std::vector<std::string> kept;
    for (const size_t i : picks) kept.push_back(std::move(found[i]));
    found = std::move(kept);
  }
  return Answer::Pieces(found);
}

// Answers with two pieces, the top rows and then the caller's own rows, each starting with its row
// count.
Answer Rank(Call& call, Table table) {
  const auto find = [&](const char* key) { return call.request.Find(key); };
  const std::string* friendText = find("friendid");
  if (!friendText || !find("column")) return Answer::Error(code::kParamMissing, kMissing);
  // A ranking names its caller: the friend id must be the caller's own.
  if (*friendText != std::to_string(call.user->friendId)) throw Refused{};
  const std::vector<const Column*> get = GetList(table, find("get"));
  const Filter filter = MakeFilter(table, find("where"));
  const Column* column = gamedata::FindColumn(table, *find("column"));
  if (!column) throw Refused{};
  // Without top the limit is 0 and the first list is empty.
  const int32_t top = find("top") ? PositiveCount(*find("top")) : 0;
  const std::string* selfText = find("self");
  if (selfText && *selfText != "0" && *selfText != "1") throw Refused{};
  const bool self = selfText && *selfText == "1";
  // The column and direction go through ParseOrder together, so a bad direction is refused there.
  // The highest value ranks first unless order says otherwise.
  const auto direction = gamedata::ParseOrder(
      table, std::string(column->name) + " " + (find("order") ? *find("order") : std::string("DESC")));
  if (!direction) throw Refused{};
  // Ranks are given in the inner query over all rows that pass the filter. The outer limit or
  // friend id test then cannot change them, and the caller's row keeps its true place. Equal
  // values share a rank and leave a gap: 50, 40, 40, 30 rank 1, 2, 2, 4.
  const std::string ranked = "SELECT g.friend_id AS f, g.number AS n, RANK() OVER (ORDER BY " +
                             std::string(column->sql) + (direction->descending ? " DESC" : " ASC") + ") AS r" +
                             SelectList(get) + FromJoined(table) + filter.sql;
  const int next = static_cast<int>(filter.conditions.size()) + 1;
  std::vector<std::string> pieces;
  for (int list = 0; list < 2; ++list) {
    std::string sql = "SELECT * FROM (" + ranked + ")";
    sql += list == 0 ? " ORDER BY r, f, n LIMIT ?" + std::to_string(next)
                     : " WHERE f = ?" + std::to_string(next) + " ORDER BY n";
    Statement s = call.service.GetDatabase().Prepare(sql);
    BindFilter(s, filter, call.service.NowMillis());
    s.Bind(next, list == 0 ? int64_t{top} : int64_t{call.user->friendId});
    std::string piece;
    int32_t rows = 0;
    std::string body;
    // When self is off the second query is not stepped, but its piece is still sent with a count
    // of 0, so the client finds two lists either way.
    if (list == 0 || self) {
      while (s.Step()) {
        body += FoundPiece(s, get.size(), true);
        ++rows;
      }
    }
    AppendInt(piece, rows);
    pieces.push_back(piece + body);
  }
  return Answer::Pieces(pieces);
}

Answer GameData(Call& call) {
  const std::string* mode = call.request.Find("mode");
  if (!mode) return Answer::Error(code::kParamMissing, kMissing);
  const std::optional<Table> table = gamedata::TableNamed(call.request.Find("tbname"));
  if (!table) return Answer::Error(code::kParamNg, kBad);
  // Held until return, so the handlers' steps of checking for a row and then writing it are
  // covered by one lock.
  auto lock = call.service.GetUsers().Lock();
  EnsureGameDataTables(call.service.GetDatabase());
  try {
    if (*mode == "num") return Numbers(call, *table);
    if (*mode == "search") return Search(call, *table);
    if (*mode == "rank") return Rank(call, *table);
    // Any other mode is taken as a list of set, upd and get; ReadRequest refuses names it does not
    // know.
    return ReadWrite(call, *table, *mode);
  } catch (const Refused&) {
    return Answer::Error(code::kParamNg, kBad);
  }
}

}  // namespace

// Runs on every request, and tables that exist are left as they are. A column added to
// StoredColumns therefore does not appear in a table created earlier.
void EnsureGameDataTables(Database& db) {
  for (const Table table : {Table::Default, Table::Arena, Table::Challenge}) {
    // Stored columns carry no type, so each keeps the value as written
    // (numbers as integers, texts as texts, data as bytes).
    std::string sql = "CREATE TABLE IF NOT EXISTS " + TableSql(table) +
                      " (friend_id INTEGER NOT NULL, number INTEGER NOT NULL, pid INTEGER";
    for (const Column* c : gamedata::StoredColumns(table)) sql += ", " + std::string(c->name);
    // Allows one row per friend id and number, which WriteOwn counts on when it chooses between
    // insert and update.
    sql += ", PRIMARY KEY (friend_id, number))";
    db.Execute(sql.c_str());
  }
  // The primary key makes a second INSERT OR IGNORE for the same player change nothing, which is
  // how WriteOthers counts each inviting player once.
  db.Execute("CREATE TABLE IF NOT EXISTS gamedata_invites (friend_id INTEGER PRIMARY KEY)");
}

// The handlers dereference call.user without a check, so the access level chosen here has to be
// one that supplies a user.
void AddGameDataScripts(ScriptRegistry& scripts) { scripts.Add("gamedata.php", Access::KnownUser, GameData); }

}  // namespace standin
