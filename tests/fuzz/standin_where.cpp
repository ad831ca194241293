// Fuzz target: the stand-in's reading of game-data conditions, orders, get
// lists and others' writes. Any text reads without a crash; what reads names
// only the tables' own columns and operators; a reading written back as text
// reads again to the same; and a write into another's row is one of the
// listed ones with its amount in bounds.
//
// Input: a first byte choosing the table (0-2) and the reader (bits 2-3),
// then the text (for others' writes: the column, a NUL and the value).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/FuzzInput.h"
#include "tools/standin/Where.h"

namespace {

using namespace standin::gamedata;
using fuzz::Check;

constexpr int32_t kCaller = 123456789;

bool KnownOperator(std::string_view op) {
  for (std::string_view known : {"=", "!=", "<", "<=", ">", ">=", "IS"}) {
    if (op == known) return true;
  }
  return false;
}

// The column is the table's own entry of that name.
bool Owned(Table table, const Column* c) { return c && FindColumn(table, c->name) == c; }

std::string Literal(const Value& v) {
  switch (v.kind) {
    case Value::Kind::Integer:
      return std::to_string(v.integer);
    case Value::Kind::Now:
      return "now()";
    case Value::Kind::Text: {
      std::string out = "'";
      for (char c : v.text) {
        out += c;
        if (c == '\'') out += c;
      }
      return out + "'";
    }
  }
  return "";
}

std::string_view OperatorText(std::string_view sql) { return sql == "IS" ? "<=>" : sql; }

bool Same(const Value& a, const Value& b) { return a.kind == b.kind && a.integer == b.integer && a.text == b.text; }

void CheckWhere(Table table, std::string_view text) {
  const auto conditions = ParseWhere(table, text);
  if (!conditions) return;
  std::string again;
  for (const Condition& c : *conditions) {
    Check(Owned(table, c.column));
    Check(KnownOperator(c.sqlOperator));
    if (!again.empty()) again += ",";
    again += std::string(c.column->name) + std::string(OperatorText(c.sqlOperator)) + Literal(c.value);
  }
  const auto reread = ParseWhere(table, again);
  Check(reread.has_value() && reread->size() == conditions->size());
  for (size_t i = 0; i < conditions->size(); ++i) {
    Check((*reread)[i].column == (*conditions)[i].column);
    Check((*reread)[i].sqlOperator == (*conditions)[i].sqlOperator);
    Check(Same((*reread)[i].value, (*conditions)[i].value));
  }
}

void CheckOrderAndGet(Table table, std::string_view text) {
  if (const auto order = ParseOrder(table, text); order && order->column) Check(Owned(table, order->column));
  if (const auto get = ParseGet(table, text)) {
    Check(!get->empty());
    for (const Column* c : *get) Check(Owned(table, c));
  }
}

void CheckOthersWrite(Table table, std::string_view text) {
  const size_t nul = text.find('\0');
  if (nul == std::string_view::npos) return;
  const std::string_view column = text.substr(0, nul);
  const auto w = ParseOthersWrite(table, column, text.substr(nul + 1), kCaller);
  if (!w) return;
  Check(Owned(table, w->column) && w->column->name == column && w->column->stored);
  switch (w->kind) {
    case OthersWrite::Kind::Add:
      Check(table == Table::Default && w->amount >= 1 &&
            w->amount <= (column == "gift_gold"    ? kGiftGoldMost
                          : column == "gift_medal" ? 300
                                                   : 2));
      break;
    case OthersWrite::Kind::Defensed:
      Check(table == Table::Arena && column == "defensed");
      break;
    case OthersWrite::Kind::TakeSignal:
      Check(table == Table::Challenge && column == "signal_state" && text.substr(nul + 1) == "2");
      break;
    case OthersWrite::Kind::Coop:
      Check(table == Table::Challenge && text.substr(nul + 1) == std::to_string(kCaller));
      break;
    case OthersWrite::Kind::Invite:
      Check(table == Table::Challenge && column == "f_invite" && w->amount == 1);
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const Table tables[] = {Table::Default, Table::Arena, Table::Challenge};
  const Table table = tables[data[0] % 3];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] >> 2 & 3) {
    case 0:
    case 1:
      CheckWhere(table, text);
      break;
    case 2:
      CheckOrderAndGet(table, text);
      break;
    default:
      CheckOthersWrite(table, text);
      break;
  }
  return 0;
}
