// Speed of reading one master-data table of 2000 floor records out of an
// archive: the lines of the entry, one record per line through its table
// constructor and the placing at the ids. The peer splits the same text at
// line feeds and tabs into standard strings, the floor any table reader
// stands on.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/io/resource/JarInflater.h"
#include "game/core/AppData.h"
#include "game/data/DataTable.h"
#include "game/data/FloorData.h"
#include "tools/jarpack/JarWriter.h"

namespace {

constexpr int32_t kRecords = 2000;

std::string TableText() {
  std::string text;
  for (int32_t i = 0; i < kRecords; ++i) text += std::to_string(i) + "\tLab\t5\t1\t1000\t-1\tA lab of the base.\t\t0\n";
  return text;
}

sys::ByteArray Archive(const std::string& text) {
  const auto jar = jarpack::WriteJar(
      {jarpack::JarEntry{.name = "floors.txt", .content = {text.begin(), text.end()}, .flag = 0, .size = {}}});
  sys::ByteArray data(static_cast<int32_t>(jar.bytes.size()));
  std::copy(jar.bytes.begin(), jar.bytes.end(), data.Data());
  return data;
}

void BM_TableParse(benchmark::State& state) {
  const sys::ByteArray data = Archive(TableText());
  for (auto _ : state) {
    orvel::JarInflater jar(data);
    const auto records = game::DataTable::Load<game::FloorData>(
        jar, u"floors.txt", [](int32_t, const orvel::String& line) { return std::make_shared<game::FloorData>(line); });
    benchmark::DoNotOptimize(game::AppData::AdjustDataList(records));
    jar.Close();
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_TableParse_PeerTabSplit(benchmark::State& state) {
  const std::string text = TableText();
  for (auto _ : state) {
    std::vector<std::vector<std::string>> rows;
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      std::vector<std::string> cells;
      size_t cell = start;
      for (size_t i = start; i <= end; ++i) {
        if (i == end || text[i] == '\t') {
          cells.emplace_back(text, cell, i - cell);
          cell = i + 1;
        }
      }
      rows.push_back(std::move(cells));
      start = end + 1;
    }
    benchmark::DoNotOptimize(rows.data());
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}

}  // namespace

BENCHMARK(BM_TableParse);
BENCHMARK(BM_TableParse_PeerTabSplit);
