#pragma once
// A stage's map written as rows of letters, for tests and fuzz targets that
// build a sortie's field. Free of the test framework.
//
// One map record per letter: '.' no passage, '-' a way of route 0, '=' a
// way of route 1, 'o' a cell without event, 'E' enemy, 'B' boss, 'G' goal,
// 'S' start, 'R', 'Y', 'U' red, yellow, blue, 'T' town, 'D' drop, '0' to
// '9' map events 0 to 9 on cells. Each record's source is its own position.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/battle/field/FieldChip.h"
#include "game/data/StageData.h"

namespace gametest {

inline game::IntArray LetterRecord(char c, int32_t xi, int32_t yi) {
  const int32_t src = (xi << 8) | yi;
  switch (c) {
    case '.':
      return game::IntArray{-1, -1, -1, -1};
    case '-':
      return game::IntArray{-1, 0, -1, src};
    case '=':
      return game::IntArray{-1, 1, -1, src};
    default:
      break;
  }
  const std::string events = "EBGSRYUTD";
  int32_t event = -1;
  if (c >= '0' && c <= '9') event = game::FieldChip::MAP_EVENT_BASE + (c - '0');
  // The letters stand at their event ids.
  if (const auto at = events.find(c); at != std::string::npos) event = static_cast<int32_t>(at);
  return game::IntArray{0, 2, event, src};
}

// Gives the stage the map and an unseen seen-cell map as wide as its widest
// row.
inline void PutLetterMap(game::StageData& stage, const std::vector<std::string>& rows) {
  game::IntTable3 map(static_cast<int32_t>(rows.size()));
  int32_t widest = 0;
  for (int32_t yi = 0; yi < map.Length(); ++yi) {
    const auto& text = rows[static_cast<size_t>(yi)];
    map[yi] = game::IntTable(static_cast<int32_t>(text.size()));
    for (int32_t xi = 0; xi < map[yi].Length(); ++xi) {
      map[yi][xi] = LetterRecord(text[static_cast<size_t>(xi)], xi, yi);
    }
    widest = std::max(widest, map[yi].Length());
  }
  stage.expandMap_ = map;
  stage.visibleMapChips_ = sys::Array<sys::Array<uint8_t>>(map.Length());
  for (auto& row : stage.visibleMapChips_) row = sys::Array<uint8_t>(widest);
}

}  // namespace gametest
