/*
 * Resolves request text against constant column lists and builds conditions, orders, column lists
 * and writes that point into them. A table name first becomes a Table, which picks the list
 * FindColumn searches after the common one. ParseWhere cuts its text into items, and each item
 * into name, operator and value; the other parsers share the same column lookup. A failure at one
 * step gives nullopt for the whole text, never a partial result. No state is kept between calls,
 * and the Column pointers handed out stay valid for the program's life because the lists are
 * static.
 */
#include "tools/standin/Where.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace standin::gamedata {

namespace {

using K = ColumnKind;

// Columns every table has: the key, the product, the row's life and the
// player's card joined in from the players' table (alias u; rows are g).
constexpr Column kCommon[] = {
    {"friendid", "g.friend_id", K::Number, false},
    {"number", "g.number", K::Number, false},
    {"pid", "g.pid", K::Number, false},
    {"is_alive", "g.is_alive", K::Number, true},
    {"ban", "u.ban", K::Number, false},
    {"reg_friend", "u.reg_friend", K::Number, false},
    {"t_user.name", "u.name", K::Text, false},
    {"country", "u.country", K::Text, false},
};

// A name repeated from kCommon would never be reached here, since FindColumn searches that list
// first. The order of entries is also the order StoredColumns reports them in.
constexpr Column kDefault[] = {
    {"v0", "g.v0", K::Number, true},
    {"fv", "g.fv", K::Number, true},
    {"job", "g.job", K::Number, true},
    {"field", "g.field", K::Number, true},
    {"mercenary_type", "g.mercenary_type", K::Number, true},
    {"mercenary_cost", "g.mercenary_cost", K::Number, true},
    {"bullets", "g.bullets", K::Number, true},
    {"chara_code", "g.chara_code", K::Number, true},
    {"plane_code", "g.plane_code", K::Number, true},
    {"chara_id", "g.chara_id", K::Number, true},
    {"plane_id", "g.plane_id", K::Number, true},
    {"current", "g.current", K::Number, true},
    {"s_name", "g.s_name", K::Text, true},
    {"d0", "g.d0", K::Data, true},
    {"d1", "g.d1", K::Data, true},
    {"gift_gold", "g.gift_gold", K::Number, true},
    {"gift_point", "g.gift_point", K::Number, true},
    {"gift_medal", "g.gift_medal", K::Number, true},
    {"s_gift_items", "g.s_gift_items", K::Text, true},
    {"mercenary", "g.mercenary", K::Number, true},
    {"helper", "g.helper", K::Number, true},
    {"es1", "g.es1", K::Number, true},
    {"es2", "g.es2", K::Number, true},
    {"es3", "g.es3", K::Number, true},
};

// Of these, ParseOthersWrite accepts only v0 and defensed from another player.
constexpr Column kArena[] = {
    {"s_info", "g.s_info", K::Text, true},
    {"rank", "g.rank", K::Number, true},
    {"members", "g.members", K::Number, true},
    {"chara_code", "g.chara_code", K::Number, true},
    {"plane_code", "g.plane_code", K::Number, true},
    {"v0", "g.v0", K::Number, true},
    {"d0", "g.d0", K::Data, true},
    {"defensed", "g.defensed", K::Number, true},
};

// Of these, ParseOthersWrite accepts only signal_state, coop and f_invite from another player.
constexpr Column kChallenge[] = {
    {"s_info", "g.s_info", K::Text, true},
    {"rank", "g.rank", K::Number, true},
    {"playpoint", "g.playpoint", K::Number, true},
    {"advstg", "g.advstg", K::Number, true},
    {"stage", "g.stage", K::Number, true},
    {"chara_code", "g.chara_code", K::Number, true},
    {"plane_code", "g.plane_code", K::Number, true},
    {"d0", "g.d0", K::Data, true},
    {"signal_state", "g.signal_state", K::Number, true},
    {"signal_date", "g.signal_date", K::Number, true},
    {"coop", "g.coop", K::Number, true},
    {"f_invite", "g.f_invite", K::Number, true},
};

// Takes the array by reference so its length is deduced. The result points into that array, so it
// must outlive the pointer; the lists above do.
template <size_t N>
const Column* FindIn(const Column (&columns)[N], std::string_view name) {
  const auto it = std::find_if(std::begin(columns), std::end(columns), [&](const Column& c) { return c.name == name; });
  return it == std::end(columns) ? nullptr : &*it;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Returns a view into the same characters, without a copy. A text of blanks only becomes empty.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The dot is needed for "t_user.name". Operator characters are left out, so the name scan over
// "v0>=5" stops after "v0" even without a blank.
bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because this form of std::equal would otherwise read past the end
  // of a shorter b. Only ASCII letters are folded.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

// Splits at the commas outside quoted texts; none for an unclosed quote.
std::optional<std::vector<std::string_view>> SplitItems(std::string_view text) {
  // Empty pieces are kept, not skipped: "v0=1," gives "v0=1" and "". ParseWhere then refuses the
  // empty one because no column has an empty name.
  std::vector<std::string_view> items;
  bool quoted = false;
  size_t from = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\'') quoted = !quoted;  // a doubled quote toggles twice
    if (text[i] == ',' && !quoted) {
      items.push_back(text.substr(from, i - from));
      from = i + 1;
    }
  }
  if (quoted) return std::nullopt;
  // The last item has no comma after it, so it is added here. A text without commas comes back as
  // one item.
  items.push_back(text.substr(from));
  return items;
}

// The operators, longer ones first so that "<=" is not read as "<".
struct Operator {
  std::string_view text;
  std::string_view sql;
};
// Two spellings may share one SQL form, as "<>" and "!=" do. "<=>" is MySQL's null-safe equality,
// hence IS, which also matches null with null.
constexpr Operator kOperators[] = {{"<=>", "IS"}, {"<=", "<="}, {"<>", "!="}, {">=", ">="},
                                   {"!=", "!="},  {"=", "="},   {"<", "<"},   {">", ">"}};

std::optional<int64_t> ParsePlainAmount(std::string_view text) {
  // The first digit rules out zero, signs and leading zeros. At most 18 digits keeps the amount
  // far inside int64, so negating it later cannot overflow. A stray character further on, as in
  // "12x", is left for ParseInteger to refuse.
  if (text.empty() || text.size() > 18 || text[0] < '1' || text[0] > '9') return std::nullopt;
  return ParseInteger(text);
}

}  // namespace

std::optional<Table> TableNamed(const std::string* tbname) {
  if (!tbname || *tbname == "t_gamedata") return Table::Default;
  if (*tbname == "t_gamedata_arena") return Table::Arena;
  if (*tbname == "t_gamedata_chal") return Table::Challenge;
  return std::nullopt;
}

const Column* FindColumn(Table table, std::string_view name) {
  // The common columns are tried first for every table, so they resolve the same way whichever
  // table is asked for.
  if (const Column* c = FindIn(kCommon, name)) return c;
  switch (table) {
    case Table::Default:
      return FindIn(kDefault, name);
    case Table::Arena:
      return FindIn(kArena, name);
    case Table::Challenge:
      return FindIn(kChallenge, name);
  }
  return nullptr;
}

std::vector<const Column*> StoredColumns(Table table) {
  std::vector<const Column*> out;
  const auto add = [&](const auto& columns) {
    for (const Column& c : columns) {
      if (c.stored) out.push_back(&c);
    }
  };
  // is_alive is the only stored common column, so it comes first for every table, followed by the
  // table's own columns in list order.
  add(kCommon);
  switch (table) {
    case Table::Default:
      add(kDefault);
      break;
    case Table::Arena:
      add(kArena);
      break;
    case Table::Challenge:
      add(kChallenge);
      break;
  }
  return out;
}

std::string_view SqlTable(Table table) {
  switch (table) {
    case Table::Default:
      return "gamedata_default";
    case Table::Arena:
      return "gamedata_arena";
    case Table::Challenge:
      return "gamedata_chal";
  }
  return "gamedata_default";
}

std::optional<int64_t> ParseInteger(std::string_view text) {
  if (text.empty() || text.front() == '+') return std::nullopt;
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars stops at the first character it cannot use, so "12x" would read as 12 without the
  // end check. A number beyond int64 sets ec and is refused too.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<Value> ParseValue(std::string_view text) {
  text = Trim(text);
  Value v;
  if (EqualsIgnoringCase(text, "now()") || EqualsIgnoringCase(text, "CURRENT_TIMESTAMP()")) {
    v.kind = Value::Kind::Now;
    return v;
  }
  // The size check keeps a lone quote, which is both front and back, from counting as a quoted
  // text. Two quotes give an empty text.
  if (text.size() >= 2 && text.front() == '\'' && text.back() == '\'') {
    v.kind = Value::Kind::Text;
    const std::string_view inner = text.substr(1, text.size() - 2);
    for (size_t i = 0; i < inner.size(); ++i) {
      if (inner[i] == '\'') {
        // Only a doubled quote may stand inside.
        if (i + 1 >= inner.size() || inner[i + 1] != '\'') return std::nullopt;
        // Steps over the first quote of a pair so that one is stored: 'it''s' becomes it's.
        ++i;
      }
      v.text.push_back(inner[i]);
    }
    return v;
  }
  const std::optional<int64_t> n = ParseInteger(text);
  if (!n) return std::nullopt;
  // The kind stays Integer, its default.
  v.integer = *n;
  return v;
}

std::optional<std::vector<Condition>> ParseWhere(Table table, std::string_view text) {
  std::vector<Condition> conditions;
  // Blank text gives an empty list, which callers can tell apart from the nullopt of a refused
  // text.
  if (Trim(text).empty()) return conditions;
  const auto items = SplitItems(text);
  if (!items) return std::nullopt;
  for (std::string_view item : *items) {
    item = Trim(item);
    size_t nameEnd = 0;
    while (nameEnd < item.size() && IsNameChar(item[nameEnd])) ++nameEnd;
    Condition c;
    c.column = FindColumn(table, item.substr(0, nameEnd));
    if (!c.column) return std::nullopt;
    std::string_view rest = Trim(item.substr(nameEnd));
    const Operator* op = nullptr;
    for (const Operator& o : kOperators) {
      // substr shortens itself at the end of rest, so a rest shorter than the operator simply
      // compares unequal. For "v0 <= 5" rest is "<= 5": "<=>" fails, "<=" matches, and " 5" goes
      // to ParseValue, which trims it.
      if (rest.substr(0, o.text.size()) == o.text) {
        op = &o;
        break;
      }
    }
    if (!op) return std::nullopt;
    c.sqlOperator = op->sql;
    std::optional<Value> value = ParseValue(rest.substr(op->text.size()));
    if (!value) return std::nullopt;
    c.value = std::move(*value);
    conditions.push_back(std::move(c));
  }
  return conditions;
}

std::optional<Order> ParseOrder(Table table, std::string_view text) {
  Order order;
  text = Trim(text);
  if (text.empty()) return order;
  size_t nameEnd = 0;
  while (nameEnd < text.size() && IsNameChar(text[nameEnd])) ++nameEnd;
  order.column = FindColumn(table, text.substr(0, nameEnd));
  if (!order.column) return std::nullopt;
  const std::string_view rest = text.substr(nameEnd);
  if (Trim(rest).empty()) return order;
  // rest is kept untrimmed so this can demand a blank after the name: "rank DESC" passes,
  // "rank,DESC" does not. "rankDESC" already failed above, being read as one name.
  if (rest.empty() || !IsBlank(rest.front())) return std::nullopt;
  const std::string_view direction = Trim(rest);
  if (EqualsIgnoringCase(direction, "DESC")) {
    order.descending = true;
  } else if (!EqualsIgnoringCase(direction, "ASC")) {
    return std::nullopt;
  }
  return order;
}

// Names keep their order and duplicates are kept. An empty piece fails the lookup, so blank text
// and a trailing comma are refused.
std::optional<std::vector<const Column*>> ParseGet(Table table, std::string_view text) {
  std::vector<const Column*> columns;
  size_t from = 0;
  for (;;) {
    const size_t comma = text.find(',', from);
    const std::string_view name = Trim(text.substr(from, comma == std::string_view::npos ? text.npos : comma - from));
    const Column* c = FindColumn(table, name);
    if (!c) return std::nullopt;
    columns.push_back(c);
    if (comma == std::string_view::npos) return columns;
    from = comma + 1;
  }
}

std::optional<OthersWrite> ParseOthersWrite(Table table, std::string_view column, std::string_view value,
                                            int32_t callerFriendId) {
  const Column* c = FindColumn(table, column);
  // Key and player-card columns are found by name but are not stored, so they stop here.
  if (!c || !c->stored) return std::nullopt;
  OthersWrite w;
  w.column = c;
  if (table == Table::Arena && column == "defensed") {
    // The sent number is only checked for form and then dropped; amount stays 0.
    if (!ParseInteger(value)) return std::nullopt;
    w.kind = OthersWrite::Kind::Defensed;
    return w;
  }
  if (table == Table::Challenge && column == "signal_state") {
    // The comparison is with the exact text, so "02" or " 2" is refused.
    if (value != "2") return std::nullopt;
    w.kind = OthersWrite::Kind::TakeSignal;
    return w;
  }
  if (table == Table::Challenge && column == "coop") {
    if (value != std::to_string(callerFriendId)) return std::nullopt;
    w.kind = OthersWrite::Kind::Coop;
    return w;
  }
  // "<column>+<amount>": the same column, a plain positive amount; the
  // arena score also goes down by "v0-<amount>".
  const bool scoreChange = table == Table::Arena && column == "v0";
  // The length check guarantees a sign position and at least one character after it. For
  // "gift_point+2" the column has 10 characters, so value[10] is '+' and "2" is left as the
  // amount.
  if (value.size() <= column.size() + 1 || value.substr(0, column.size()) != column ||
      (value[column.size()] != '+' && !(scoreChange && value[column.size()] == '-'))) {
    return std::nullopt;
  }
  const std::optional<int64_t> amount = ParsePlainAmount(value.substr(column.size() + 1));
  if (!amount) return std::nullopt;
  w.amount = *amount;
  if (scoreChange) {
    // The limit is tested on the size of the change before the sign is applied: "v0-5000" gives
    // -5000, while "v0-5001" is refused.
    if (*amount > kArenaScoreChangeMost) return std::nullopt;
    if (value[column.size()] == '-') w.amount = -*amount;
    w.kind = OthersWrite::Kind::Add;
    return w;
  }
  const auto amountIn = [&](std::initializer_list<int64_t> allowed) {
    return std::find(allowed.begin(), allowed.end(), *amount) != allowed.end();
  };
  if (table == Table::Challenge) {
    if (column != "f_invite" || *amount != 1) return std::nullopt;
    w.kind = OthersWrite::Kind::Invite;
    return w;
  }
  // Arena columns other than the two handled above end here.
  if (table != Table::Default) return std::nullopt;
  // Each column has its own permitted amounts: gift_medal takes exactly 5 or 300, while gift_gold
  // takes anything from 1 to kGiftGoldMost, zero having been refused by ParsePlainAmount.
  const bool allowed =
      ((column == "mercenary" || column == "helper" || column == "es1" || column == "es2" || column == "es3") &&
       amountIn({1})) ||
      (column == "gift_point" && amountIn({1, 2})) || (column == "gift_medal" && amountIn({5, 300})) ||
      (column == "gift_gold" && *amount <= kGiftGoldMost);
  if (!allowed) return std::nullopt;
  w.kind = OthersWrite::Kind::Add;
  return w;
}

}  // namespace standin::gamedata
