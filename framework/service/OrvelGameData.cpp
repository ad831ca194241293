// The client's game-data requests ("gamedata.php") and the encoding of values
// by column type.

#include <algorithm>
#include <limits>
#include <memory>
#include <numeric>
#include <string>

#include "framework/io/serial/StreamUtil.h"
#include "framework/io/store/Compressor.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/service/OrvelBase.h"
#include "framework/service/OrvelGameDataText.h"

namespace orvel {

namespace {

using gamedatatext::Split;
using gamedatatext::Trim;

constexpr const char16_t* kCgi = u"gamedata.php";
constexpr const char16_t* kGameDataTable = u"t_gamedata";
constexpr int64_t kNoValue = std::numeric_limits<int64_t>::min();

String Decimal(int64_t v) { return String(std::to_string(v)); }

bool IsDigits(std::u16string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// An answer piece that ends before its data is a failed request.
void Need(const InputStreamPtr& in, int64_t bytes) {
  const int64_t left = in->Remaining();
  if (left >= 0 && left < bytes) throw IllegalFileException(u"gamedata: answer cut short");
}

int32_t ReadInt(const InputStreamPtr& in) {
  Need(in, 4);
  return StreamUtil::ReadInt(in);
}

ByteArray ReadBytes(const InputStreamPtr& in) {
  const int32_t n = ReadInt(in);
  if (n == -1) return ByteArray();
  if (n < 0) throw IllegalFileException(u"gamedata: bad value length");
  Need(in, n);
  return StreamUtil::Read(in, n);
}

String ReadText(const InputStreamPtr& in) {
  const ByteArray b = ReadBytes(in);
  return b.IsNull() ? String() : gamedatatext::FromUtf8(b);
}

InputStreamPtr Reader(const ByteArray& piece) { return std::make_shared<ByteArrayInputStream>(piece); }

std::vector<String> GetColumns(const String& get) {
  std::vector<String> columns;
  for (const auto& piece : Split(get.View(), u',')) columns.emplace_back(Trim(piece));
  return columns;
}

// A found row: friend id, row number, then the asked columns as they came.
GameDataRecord ReadFoundRow(const InputStreamPtr& in, const std::vector<String>& columns, bool ranked) {
  const int32_t friendId = ReadInt(in);
  const int32_t number = ReadInt(in);
  GameDataRecord row(friendId, number, true);
  if (ranked) row.Add(u"_rank", static_cast<int64_t>(ReadInt(in)));
  for (const String& column : columns) row.Add(column, ReadBytes(in));
  return row;
}

}  // namespace

int32_t OrvelBase::GetColumnType(const String& table, const String& column) {
  if (table.IsNull() || column.IsNull()) return -1;
  const std::u16string name = Trim(column.View());
  if (table != String(kGameDataTable)) return table == String(u"t_user") && name == u"name" ? 1 : -1;
  if (name == u"country" || name == u"ins_date" || name == u"login" || name == u"upload") return 1;
  const std::u16string head = name.substr(0, name.find(u'_'));
  const auto kind = [&](char16_t letter, std::u16string_view word) {
    return head == word || (!head.empty() && head[0] == letter &&
                            (head.size() == 1 || IsDigits(std::u16string_view(head).substr(1))));
  };
  if (kind(u's', u"str")) return 1;
  if (kind(u'd', u"dat")) return 2;
  return 0;
}

ByteArray OrvelBase::ToDBValue(const String& table, const String& name, const ByteArray& value) {
  if (value.IsNull()) return value;
  switch (GetColumnType(table, name)) {
    case 2: {
      ByteArray packed;
      try {
        packed = Compressor::Compress(value);
      } catch (const std::exception&) {
        packed = ByteArray();  // sent as it is
      }
      const bool shorter = !packed.IsNull() && packed.Length() < value.Length();
      const ByteArray& body = shorter ? packed : value;
      ByteArray out(body.Length() + 1);
      out[0] = shorter ? 1 : 0;
      std::copy(body.Data(), body.Data() + body.Length(), out.Data() + 1);
      return out;
    }
    case 1: {
      const String text = gamedatatext::FromUtf8(value);
      const std::u16string trimmed = Trim(text.View());
      if (trimmed == u"CURRENT_TIMESTAMP()") return gamedatatext::Utf8(text);
      std::u16string quoted = u"'";
      for (char16_t c : trimmed) {
        quoted += c;
        if (c == u'\'') quoted += c;
      }
      quoted += u'\'';
      return gamedatatext::Utf8(String(quoted));
    }
    default:
      return value;
  }
}

ByteArray OrvelBase::FromDBValue(const String& table, const String& name, const ByteArray& value) {
  if (value.IsNull()) return value;
  switch (GetColumnType(table, name)) {
    case 2: {
      if (value.Length() == 0) return value;
      ByteArray rest(value.Length() - 1);
      std::copy(value.Data() + 1, value.Data() + value.Length(), rest.Data());
      return value[0] == 1 ? Compressor::Expand(rest) : rest;
    }
    case 1:
      return gamedatatext::Utf8(gamedatatext::FromUtf8(value));
    default:
      return value;
  }
}

String OrvelBase::CorrectGetGameData(const String& get) {
  if (get.IsNull()) return get;
  std::u16string out;
  bool first = true;
  for (const auto& piece : Split(get.View(), u',')) {
    if (!first) out += u',';
    out += Trim(piece);
    first = false;
  }
  return String(std::move(out));
}

String OrvelBase::CorrectWhereGameData(const String& where) {
  if (where.IsNull()) return where;
  static constexpr std::u16string_view kOperators[] = {u"<=>", u"<>", u"!=", u"="};
  std::u16string out;
  bool first = true;
  for (const auto& raw : Split(where.View(), u',')) {
    std::u16string condition = Trim(raw);
    for (const auto op : kOperators) {
      const size_t at = condition.find(op, 1);
      if (at == std::u16string::npos || at == condition.size() - 1) continue;
      const String column(condition.substr(0, at));
      if (GetColumnType(kGameDataTable, column) != 1) continue;
      const ByteArray quoted =
          ToDBValue(kGameDataTable, column, gamedatatext::Utf8(String(condition.substr(at + op.size()))));
      condition = condition.substr(0, at + op.size()) + std::u16string(gamedatatext::FromUtf8(quoted).View());
      break;
    }
    if (!first) out += u',';
    out += condition;
    first = false;
  }
  return String(std::move(out));
}

GameDataRecord OrvelBase::ConnectGameData(const GameDataRecord& gameData) { return ConnectGameData(String(), gameData); }

GameDataRecord OrvelBase::ConnectGameData(const String& tbname, const GameDataRecord& gameData) {
  return ConnectGameData(tbname, std::vector<GameDataRecord>{gameData}).front();
}

std::vector<GameDataRecord> OrvelBase::ConnectGameData(const std::vector<GameDataRecord>& dataList) {
  return ConnectGameData(String(), dataList);
}

std::vector<GameDataRecord> OrvelBase::ConnectGameData(const String& tbname,
                                                       const std::vector<GameDataRecord>& dataList) {
  if (dataList.empty() || OfflineMode()) return dataList;
  std::vector<size_t> order(dataList.size());
  std::iota(order.begin(), order.end(), size_t{0});
  const auto key = [&](size_t i) {
    return int64_t{dataList[i].GetFriendId()} * 1000 + int64_t{dataList[i].GetNumber()};
  };
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return key(a) < key(b); });

  struct Group {
    const char16_t* mode;
    std::vector<GameDataRecord> rows;
  };
  Group groups[] = {{u"set", {}}, {u"upd", {}}, {u"get", {}}};
  for (const size_t i : order) {
    const GameDataRecord& row = dataList[i];
    GameDataRecord values = row.Copy(true);
    if (!values.GetDataSet().empty()) groups[row.IsInsert() ? 0 : 1].rows.push_back(std::move(values));
  }
  for (const size_t i : order) {
    GameDataRecord asks = dataList[i].Copy(false);
    if (!asks.GetDataSet().empty()) groups[2].rows.push_back(std::move(asks));
  }
  auto body = std::make_shared<ByteArrayOutputStream>();
  std::u16string mode;
  for (const Group& g : groups) {
    if (g.rows.empty()) continue;
    StreamUtil::WriteInt(body, static_cast<int32_t>(g.rows.size()));
    for (const auto& row : g.rows) row.Pack(body);
    if (!mode.empty()) mode += u',';
    mode += g.mode;
  }
  if (mode.empty()) return dataList;
  const Array<ByteArray> pieces =
      Connect(String(kCgi) + MakeQuery(u"mode", String(mode)) + MakeQuery(u"tbname", tbname), body->ToByteArray(),
              true, true);
  if (pieces.IsNull()) return dataList;

  std::vector<GameDataRecord> result;
  result.reserve(dataList.size());
  for (const auto& row : dataList) {
    result.push_back(row.Clone());
    result.back().exist_ = false;
  }
  for (int32_t p = 0; p < pieces.Length(); ++p) {
    const ByteArray& piece = pieces[p];
    if (piece.IsNull() || piece.Length() == 0) continue;
    const InputStreamPtr in = Reader(piece);
    const int32_t userId = ReadInt(in);
    const int32_t friendId = ReadInt(in);
    const int32_t number = ReadInt(in);
    // The service answers another player's row with user id -1, which every
    // row not yet answered also holds: such an answer goes by friend id, or
    // each answer would land on the first row of its number.
    const auto match = std::find_if(result.begin(), result.end(), [&](const GameDataRecord& r) {
      return ((userId != -1 && r.userId_ == userId) || r.friendId_ == friendId) && r.number_ == number;
    });
    if (match == result.end()) throw IllegalFileException(u"gamedata: answer names no requested row");
    match->exist_ = true;
    const int32_t n = ReadInt(in);
    if (n < 0) throw IllegalFileException(u"gamedata: bad column count");
    for (int32_t c = 0; c < n; ++c) {
      const String name = ReadText(in);
      const ByteArray value = ReadBytes(in);
      match->Acquire(name, FromDBValue(kGameDataTable, name, value));
    }
  }
  return result;
}

std::vector<int32_t> OrvelBase::ConnectGameDataNumbers(const String& tbname) {
  if (OfflineMode()) return {};
  const ByteArray answer = Connect(String(kCgi) + MakeQuery(u"mode", u"num") + MakeQuery(u"tbname", tbname));
  std::vector<int32_t> numbers;
  if (answer.IsNull()) return numbers;
  const String text = gamedatatext::FromUtf8(answer);
  if (Trim(text.View()).empty()) return numbers;
  for (const auto& piece : Split(text.View(), u',')) numbers.push_back(JInteger::ParseInt(String(Trim(piece))));
  return numbers;
}

std::vector<GameDataRecord> OrvelBase::ConnectGameDataSearch(const String& get, const String& where,
                                                             const String& order, int32_t count, int32_t logic) {
  return ConnectGameDataSearch(String(), get, where, order, String(), kNoValue, 0, 0, count, logic);
}

std::vector<GameDataRecord> OrvelBase::ConnectGameDataSearch(const String& tbname, const String& get,
                                                             const String& where, const String& order,
                                                             int32_t count, int32_t logic) {
  return ConnectGameDataSearch(tbname, get, where, order, String(), kNoValue, 0, 0, count, logic);
}

std::vector<GameDataRecord> OrvelBase::ConnectGameDataSearch(const String& get, const String& where,
                                                             const String& order, const String& column,
                                                             int64_t value, int64_t low, int64_t high,
                                                             int32_t count, int32_t logic) {
  return ConnectGameDataSearch(String(), get, where, order, column, value, low, high, count, logic);
}

std::vector<GameDataRecord> OrvelBase::ConnectGameDataSearch(const String& tbname, const String& get,
                                                             const String& where, const String& order,
                                                             const String& column, int64_t value, int64_t low,
                                                             int64_t high, int32_t count, int32_t logic) {
  return ConnectGameDataSearch(tbname, get, where, order, column, value, low, high, Decimal(count), logic);
}

std::vector<GameDataRecord> OrvelBase::ConnectGameDataSearch(const String& tbname, const String& get,
                                                             const String& where, const String& order,
                                                             const String& column, int64_t value, int64_t low,
                                                             int64_t high, const String& count, int32_t logic) {
  if (OfflineMode()) return {};
  String w = where.IsNull() ? String(u"pid=") + Decimal(Config::PID.load()) + u",ban=0,is_alive=1,reg_friend=1"
                            : where;
  String g = CorrectGetGameData(get);
  if (String::IsNullOrEmpty(g)) g = u"friendid,number,v0";
  const bool hasColumn = !String::IsNullOrEmpty(column);
  bool columnAlone = false;
  if (value == kNoValue && hasColumn && (logic == 1 || logic == 2)) {
    if (high - low < 1) {
      columnAlone = true;
    } else {
      value = low + (high - low) / 2;
    }
  }
  w = CorrectWhereGameData(w);
  String valuePiece, lowPiece, highPiece;
  if (hasColumn) {
    valuePiece = column;
    if (!columnAlone && value != kNoValue) valuePiece = column + u"," + Decimal(value);
    lowPiece = Decimal(low);
    highPiece = Decimal(high);
  }
  const String logicPiece = logic < 0 ? String(u"0") : Decimal(logic);
  const String cgi = String(kCgi) + MakeQuery(u"tbname", tbname) + MakeQuery(u"mode", u"search") +
                     MakeQuery(u"get", g) + MakeQuery(u"where", w) + MakeQuery(u"order", order) +
                     MakeQuery(u"value", valuePiece) + MakeQuery(u"low", lowPiece) + MakeQuery(u"high", highPiece) +
                     MakeQuery(u"count", count) + MakeQuery(u"logic", logicPiece);
  const Array<ByteArray> pieces = Connect(cgi, true);
  std::vector<GameDataRecord> rows;
  if (pieces.IsNull()) return rows;
  const std::vector<String> columns = GetColumns(g);
  for (int32_t p = 0; p < pieces.Length(); ++p) {
    if (pieces[p].IsNull() || pieces[p].Length() == 0) continue;
    rows.push_back(ReadFoundRow(Reader(pieces[p]), columns, false));
  }
  return rows;
}

OrvelBase::GameDataRanking OrvelBase::ConnectGameDataRanking(int32_t friendId, const String& get,
                                                             const String& where, const String& column,
                                                             const String& top, bool self, const String& order) {
  return ConnectGameDataRanking(String(), friendId, get, where, column, top, self, order);
}

OrvelBase::GameDataRanking OrvelBase::ConnectGameDataRanking(const String& tbname, int32_t friendId,
                                                             const String& get, const String& where,
                                                             const String& column, const String& top, bool self,
                                                             const String& order) {
  GameDataRanking lists;
  if (OfflineMode()) return lists;
  String w = where.IsNull() ? String(u"pid=") + Decimal(Config::PID.load()) + u",ban=0,is_alive=1" : where;
  String g = CorrectGetGameData(get);
  if (String::IsNullOrEmpty(g)) g = u"friendid,number,v0";
  w = CorrectWhereGameData(w);
  const String cgi = String(kCgi) + MakeQuery(u"tbname", tbname) + MakeQuery(u"mode", u"rank") +
                     MakeQuery(u"friendid", friendId) + MakeQuery(u"get", g) + MakeQuery(u"where", w) +
                     MakeQuery(u"column", column) +
                     MakeQuery(u"top", String::IsNullOrEmpty(top) ? String(u"0") : top) +
                     MakeQuery(u"self", self ? u"1" : u"0") +
                     MakeQuery(u"order", String::IsNullOrEmpty(order) ? String(u"DESC") : order);
  const Array<ByteArray> pieces = Connect(cgi, true);
  if (pieces.IsNull()) return lists;
  const std::vector<String> columns = GetColumns(g);
  std::vector<GameDataRecord>* targets[] = {&lists.first, &lists.second};
  for (int32_t p = 0; p < pieces.Length() && p < 2; ++p) {
    if (pieces[p].IsNull() || pieces[p].Length() == 0) continue;
    const InputStreamPtr in = Reader(pieces[p]);
    const int32_t n = ReadInt(in);
    if (n < 0) throw IllegalFileException(u"gamedata: bad row count");
    for (int32_t i = 0; i < n; ++i) targets[p]->push_back(ReadFoundRow(in, columns, true));
  }
  return lists;
}

}  // namespace orvel
