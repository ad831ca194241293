// Speed of loading 1,000 rows of each of the smaller master-data tables
// (creatures, areas, attributes, bullets, map events, floors, decorations,
// jobs, lotteries, emblems, part categories) through the game's table
// reader: the lines of the archive entry, one record per line through the
// record class's table constructor, and the placing at the ids for the
// tables the boot places so. The argument is the table (the label names
// it), 11 all of them in one archive.
//
// The peer reads the same text bytes with no record class: it splits them
// at line feeds and tabs, and every number of a cell (lists cut at ",", "&"
// and "@") goes through std::from_chars. That is the least any reader of
// these tables does, so the ratio is what the record classes, the text
// type and the archive add on top.

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/io/resource/JarInflater.h"
#include "game/core/AppData.h"
#include "game/data/AreaData.h"
#include "game/data/AttributeData.h"
#include "game/data/BulletData.h"
#include "game/data/CreatureData.h"
#include "game/data/DataTable.h"
#include "game/data/DecorationData.h"
#include "game/data/EmblemData.h"
#include "game/data/FloorData.h"
#include "game/data/JobData.h"
#include "game/data/LotData.h"
#include "game/data/MapEventData.h"
#include "game/data/PartsCategoryData.h"
#include "tests/support/game/DataKit.h"
#include "tools/jarpack/JarWriter.h"

namespace {

using game::AppData;
using game::DataTable;
using orvel::JarInflater;
using orvel::String;

constexpr int32_t kRows = 1000;

// Records made by the (line) constructor, placed at their ids.
template <class T>
int32_t ByLineById(JarInflater& jar, const String& name) {
  const auto records =
      DataTable::Load<T>(jar, name, [](int32_t, const String& line) { return std::make_shared<T>(line); });
  return AppData::AdjustDataList(records).Length();
}

// Records made by the (line index, line) constructor, kept in line order.
template <class T>
int32_t ByIndex(JarInflater& jar, const String& name) {
  return DataTable::Load<T>(jar, name, [](int32_t i, const String& line) { return std::make_shared<T>(i, line); })
      .Length();
}

// The same, then placed at their ids.
template <class T>
int32_t ByIndexById(JarInflater& jar, const String& name) {
  const auto records =
      DataTable::Load<T>(jar, name, [](int32_t i, const String& line) { return std::make_shared<T>(i, line); });
  return AppData::AdjustDataList(records).Length();
}

struct Table {
  const char* file;
  // Row i of the table, its id cell (if it has one) set to i.
  std::function<gametest::RowKit(int32_t)> row;
  // Loads the entry as the boot does; the length of the table it leaves.
  std::function<int32_t(JarInflater&, const String&)> load;
};

std::string Id(int32_t i) { return std::to_string(i); }

const std::vector<Table>& Tables() {
  static const std::vector<Table> tables = {
      {"creatures.txt", [](int32_t i) { return gametest::CreatureRow().Set(4, Id(i)); },
       ByIndexById<game::CreatureData>},
      {"areas.txt", [](int32_t i) { return gametest::AreaRow().Set(0, Id(i)); }, ByLineById<game::AreaData>},
      {"attributes.txt", [](int32_t) { return gametest::AttributeRow(); }, ByIndex<game::AttributeData>},
      {"bullets.txt", [](int32_t) { return gametest::BulletRow(); }, ByIndex<game::BulletData>},
      {"mapEvents.txt", [](int32_t i) { return gametest::MapEventRow().Set(4, Id(i)); },
       ByLineById<game::MapEventData>},
      {"floors.txt", [](int32_t i) { return gametest::FloorRow().Set(0, Id(i)); }, ByLineById<game::FloorData>},
      {"decorations.txt", [](int32_t i) { return gametest::DecorationRow().Set(0, Id(i)); },
       ByLineById<game::DecorationData>},
      {"jobs.txt", [](int32_t) { return gametest::JobRow(); }, ByIndex<game::JobData>},
      {"lots.txt", [](int32_t i) { return gametest::LotRow().Set(0, Id(i)); }, ByLineById<game::LotData>},
      {"emblems.txt", [](int32_t) { return gametest::EmblemRow(); }, ByIndex<game::EmblemData>},
      {"partsCategories.txt", [](int32_t i) { return gametest::PartsCategoryRow().Set(0, Id(i)); },
       ByLineById<game::PartsCategoryData>},
  };
  return tables;
}

const int32_t kAll = 11;

std::string TableText(const Table& table) {
  std::string text;
  for (int32_t i = 0; i < kRows; ++i) text += table.row(i).Line().ToUtf8() + "\n";
  return text;
}

// The tables the argument names: one, or all of them.
std::vector<const Table*> Chosen(int64_t arg) {
  std::vector<const Table*> chosen;
  for (size_t t = 0; t < Tables().size(); ++t) {
    if (arg == kAll || static_cast<int64_t>(t) == arg) chosen.push_back(&Tables()[t]);
  }
  return chosen;
}

void Label(benchmark::State& state) {
  state.SetLabel(state.range(0) == kAll ? "all" : Tables()[static_cast<size_t>(state.range(0))].file);
}

void BM_Tables(benchmark::State& state) {
  const auto chosen = Chosen(state.range(0));
  std::vector<jarpack::JarEntry> entries;
  int64_t bytes = 0;
  for (const Table* table : chosen) {
    const std::string text = TableText(*table);
    bytes += static_cast<int64_t>(text.size());
    entries.push_back({.name = table->file, .content = {text.begin(), text.end()}, .flag = 0, .size = {}});
  }
  const auto jar = jarpack::WriteJar(entries);
  sys::ByteArray archive(static_cast<int32_t>(jar.bytes.size()));
  std::copy(jar.bytes.begin(), jar.bytes.end(), archive.Data());
  for (auto _ : state) {
    JarInflater reader(archive);
    int32_t records = 0;
    for (const Table* table : chosen) records += table->load(reader, String::FromUtf8(table->file));
    reader.Close();
    benchmark::DoNotOptimize(records);
  }
  state.SetItemsProcessed(state.iterations() * kRows * static_cast<int64_t>(chosen.size()));
  state.SetBytesProcessed(state.iterations() * bytes);
  Label(state);
}

// Every number of the cell, lists cut at ",", "&" and "@"; a cell that is
// no number is kept as text.
void Cell(std::string_view cell, std::vector<int32_t>& numbers, std::vector<std::string_view>& texts) {
  const char* p = cell.data();
  const char* const end = p + cell.size();
  while (p < end) {
    int32_t v = 0;
    const auto [next, ec] = std::from_chars(p, end, v);
    if (ec != std::errc() || (next < end && *next != ',' && *next != '&' && *next != '@')) {
      texts.push_back(cell);
      return;
    }
    numbers.push_back(v);
    p = next < end ? next + 1 : end;
  }
}

void BM_Tables_PeerSplitFromChars(benchmark::State& state) {
  const auto chosen = Chosen(state.range(0));
  std::vector<std::string> texts;
  int64_t bytes = 0;
  for (const Table* table : chosen) {
    texts.push_back(TableText(*table));
    bytes += static_cast<int64_t>(texts.back().size());
  }
  std::vector<int32_t> numbers;
  std::vector<std::string_view> words;
  for (auto _ : state) {
    int64_t rows = 0;
    for (const std::string& text : texts) {
      numbers.clear();
      words.clear();
      size_t start = 0;
      while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        size_t cell = start;
        for (size_t i = start; i <= end; ++i) {
          if (i == end || text[i] == '\t') {
            Cell(std::string_view(text).substr(cell, i - cell), numbers, words);
            cell = i + 1;
          }
        }
        ++rows;
        start = end + 1;
      }
      benchmark::DoNotOptimize(numbers.data());
      benchmark::DoNotOptimize(words.data());
    }
    benchmark::DoNotOptimize(rows);
  }
  state.SetItemsProcessed(state.iterations() * kRows * static_cast<int64_t>(chosen.size()));
  state.SetBytesProcessed(state.iterations() * bytes);
  Label(state);
}

BENCHMARK(BM_Tables)->DenseRange(0, kAll);
BENCHMARK(BM_Tables_PeerSplitFromChars)->DenseRange(0, kAll);

}  // namespace
