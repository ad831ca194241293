// Master-data list cells and event-script text. Properties: the script text
// reads exactly as the two-level cell does, a parsed cell written back in
// its plain form reads back equal, and no level holds more pieces than the
// cell has separators plus one.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/runtime/lang/JString.h"
#include "game/core/Util.h"
#include "game/data/EventData.h"

namespace {

using game::Util;

std::u16string Plain(const sys::Array<game::IntArray>& rows) {
  std::u16string out;
  for (int32_t i = 0; i < rows.Length(); ++i) {
    if (i > 0) out += u'&';
    for (int32_t j = 0; j < rows[i].Length(); ++j) {
      if (j > 0) out += u',';
      const std::string n = std::to_string(rows[i][j]);
      out.append(n.begin(), n.end());
    }
  }
  return out;
}

bool Same(const sys::Array<game::IntArray>& a, const sys::Array<game::IntArray>& b) {
  if (a.Length() != b.Length()) return false;
  for (int32_t i = 0; i < a.Length(); ++i) {
    if (a[i].Length() != b[i].Length()) return false;
    for (int32_t j = 0; j < a[i].Length(); ++j) {
      if (a[i][j] != b[i][j]) return false;
    }
  }
  return true;
}

template <class F>
void Quietly(F f) {
  try {
    f();
  } catch (const sys::FormatException&) {
  } catch (const sys::OverflowException&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto bytes = orvel::ByteArray::From(std::span<const uint8_t>(data, size));
  const orvel::String text = orvel::JString::New(bytes);
  const int32_t bound = text.Length() + 1;

  bool cellOk = false;
  sys::Array<game::IntArray> cell;
  Quietly([&] {
    cell = Util::GetInt2Array(text);
    cellOk = true;
  });
  bool scriptOk = false;
  game::Script script;
  Quietly([&] {
    script = game::EventData::ReadScript(text);
    scriptOk = true;
  });
  if (cellOk != scriptOk) std::abort();
  if (cellOk) {
    if (!Same(cell, script) || cell.Length() > bound) std::abort();
    const auto again = Util::GetInt2Array(orvel::String(Plain(cell)));
    // An all-empty cell of one row writes back as the empty text.
    const bool oneEmptyRow = cell.Length() == 1 && cell[0].Length() == 0;
    if (!oneEmptyRow && !Same(again, cell)) std::abort();
  }
  Quietly([&] {
    if (Util::GetInt5Array(text).Length() > bound) std::abort();
  });
  Quietly([&] { Util::GetByteArray(text); });
  Quietly([&] { Util::GetSByteArray(text); });
  Quietly([&] { Util::GetShort2Array(text); });
  game::EventData::LoadStringTable(text);
  if (game::EventData::StringTable().Length() > bound) std::abort();
  return 0;
}
