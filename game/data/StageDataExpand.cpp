// The expanded map of a stage: the source rows spread apart with connector
// rows between them, every path cell shaped by its neighbours, a margin of
// empty ground around the paths, ground and scenery chips scattered over the
// land, a start cell and the distributed events. Every draw comes from the
// shared generator seeded with the stage's seed, so a stage always expands
// to the same map; the generator is reseeded from the clock at the end.

#include <algorithm>
#include <vector>

#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JSystem.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/util/BitUtil.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/core/Util.h"
#include "game/data/StageData.h"

namespace game {

// ExpandMap compares columns 1, 2 and 3 with the right, down and left neighbours. Rows 2 to 9 hold
// each of the eight combinations exactly once, so every path cell finds one match; changing a row
// there breaks that.
const std::array<std::array<int32_t, 4>, 10> StageData::ROUTE_MOVE = {{
    {0, 1, 0, 1},
    {1, 0, 1, 0},
    {0, 1, 0, 0},
    {0, 1, 0, 1},
    {0, 0, 0, 1},
    {0, 1, 1, 0},
    {0, 1, 1, 1},
    {0, 0, 1, 1},
    {0, 0, 1, 0},
    {1, 0, 0, 0},
}};

namespace {

using Map = sys::Array<IntTable>;

Map MakeMap(int32_t rows, int32_t cols) {
  Map map(rows);
  for (int32_t r = 0; r < rows; ++r) {
    map[r] = IntTable(cols);
    for (int32_t c = 0; c < cols; ++c) map[r][c] = IntArray{-1, -1, -1, -1};
  }
  return map;
}

int32_t Rows(const Map& map) { return map.Length(); }
int32_t Cols(const Map& map) { return map.Length() > 0 ? map[0].Length() : 0; }

// Positions outside the map answer false, so callers can probe the neighbours of edge cells
// without bounds checks of their own.
bool HasRoute(const Map& map, int32_t r, int32_t c) {
  return r >= 0 && r < Rows(map) && c >= 0 && c < Cols(map) && map[r][c][StageData::MC_ROUTE] != -1;
}

// The first value of a list of an entry, or fallback when it has none.
int32_t First(const IntTable& entry, int32_t list, int32_t fallback) {
  if (entry.IsNull() || list >= entry.Length() || entry[list].IsNull() || entry[list].Length() == 0) return fallback;
  return entry[list][0];
}

IntArray List(const IntTable& entry, int32_t list) {
  if (entry.IsNull() || list >= entry.Length() || entry[list].IsNull()) return IntArray(0);
  return entry[list];
}

// Splits the entries between the passes: those with lines belong to LinePass, the others to
// ScatterPass.
bool HasLines(const IntTable& entry) { return List(entry, StageData::CHIPPARAM_LINES).Length() > 0; }

// A random frame of the entry; -1 when it lists none.
int32_t RandomFrame(const IntTable& entry) {
  // An entry without frames takes no draw from the generator, and the -1 leaves the cell empty.
  const IntArray frames = List(entry, StageData::CHIPPARAM_FRAMES);
  if (frames.Length() == 0) return -1;
  return frames[Util::Random(frames.Length())];
}

struct Cell {
  int32_t r;
  int32_t c;
  int32_t weight;
};

// Fills cells whose land is still empty, so what an earlier pass placed stays. Scenery also keeps
// off path cells and connectors, while ground may lie under them.
void ScatterPass(Map& map, const IntTable3& chips, bool scenery) {
  if (chips.IsNull() || chips.Length() == 0) return;
  std::vector<Cell> cand;
  for (int32_t r = 0; r < Rows(map); ++r) {
    for (int32_t c = 0; c < Cols(map); ++c) {
      const IntArray& e = map[r][c];
      if (e[StageData::MC_LAND] != -1) continue;
      if (scenery && e[StageData::MC_ROUTE] != -1) continue;
      cand.push_back({r, c, 100});
    }
  }
  // Taken once, before any pick: each entry's ratio counts against the starting candidates, not
  // those left. With 200 candidates, two entries of 30 ask for 60 cells each.
  const int64_t n = static_cast<int64_t>(cand.size());
  const int32_t f = Rows(map);
  const int32_t half = (f - 1) / 2;
  for (int32_t i = 0; i < chips.Length() && !cand.empty(); ++i) {
    const IntTable& entry = chips[i];
    // Ground entry 0 is held back because ExpandMap fills every leftover cell with it.
    if ((!scenery && i == 0) || HasLines(entry)) continue;
    const int32_t pattern = First(entry, StageData::CHIPPARAM_FILL_PAT, 0);
    for (Cell& cell : cand) {
      const int32_t y = cell.r;
      if (pattern == 0) {
        cell.weight = 100;
      } else if (pattern == 1) {
        // The lower rows count from the middle again: with 40 rows half is 19, so row 19 passes 19
        // and row 25 passes 25 - 20 = 5. Pattern 2 uses the same split with 100 and 1 exchanged.
        cell.weight = y <= half ? orvel::Graph::Easing(100, 1, half, y, 80)
                                : orvel::Graph::Easing(1, 100, half, y - f / 2, -80);
      } else if (pattern == 2) {
        cell.weight = y <= half ? orvel::Graph::Easing(1, 100, half, y, 80)
                                : orvel::Graph::Easing(100, 1, half, y - f / 2, -80);
      }
    }
    const int64_t p = First(entry, StageData::CHIPPARAM_FILL_RATIO, 0);
    // A share of less than one whole cell places nothing.
    if (n * p < 100) continue;
    const int64_t picks = n * p / 100;
    int64_t total = 0;
    for (const Cell& cell : cand) total += cell.weight;
    for (int64_t k = 0; k < picks && !cand.empty(); ++k) {
      if (total <= 0) break;
      // Weighted pick: the first cell whose running sum exceeds the draw wins. With weights 100,
      // 50 and 1 and a draw of 120, the sums run 100, 150, so the second cell is taken.
      const int64_t draw = Util::Random(total);
      int64_t sum = 0;
      size_t at = cand.size() - 1;
      for (size_t j = 0; j < cand.size(); ++j) {
        sum += cand[j].weight;
        if (sum > draw) {
          at = j;
          break;
        }
      }
      map[cand[at].r][cand[at].c][StageData::MC_LAND] = RandomFrame(entry);
      // The total is kept in step with the list instead of being summed again, and must be reduced
      // before the erase shifts the indices.
      total -= cand[at].weight;
      cand.erase(cand.begin() + static_cast<std::ptrdiff_t>(at));
    }
  }
}

// Writes over whatever land value a cell holds, path cells included. The taken grid lasts for one
// call, so entries of one list never overwrite each other, but a later call can replace the cells
// of an earlier one.
void LinePass(Map& map, const IntTable3& chips) {
  if (chips.IsNull() || chips.Length() == 0) return;
  const int32_t rows = Rows(map);
  const int32_t cols = Cols(map);
  std::vector<std::vector<bool>> taken(static_cast<size_t>(rows), std::vector<bool>(static_cast<size_t>(cols)));
  for (int32_t i = 0; i < chips.Length(); ++i) {
    const IntTable& entry = chips[i];
    if (!HasLines(entry)) continue;
    std::vector<std::pair<int32_t, int32_t>> collected;
    for (const int32_t line : List(entry, StageData::CHIPPARAM_LINES)) {
      if (line < 0 || line >= rows) continue;
      for (int32_t c = cols - 1; c >= 0; --c) {
        if (!taken[line][c]) collected.emplace_back(line, c);
      }
    }
    // The ratio applies to the cells still free on the entry's lines, unlike the fixed count in
    // ScatterPass. Two free lines of 50 columns at ratio 30 give 3000, so 30 cells.
    int64_t n = static_cast<int64_t>(collected.size()) * First(entry, StageData::CHIPPARAM_FILL_RATIO, 0);
    if (n < 100) continue;
    n /= 100;
    for (int64_t k = 0; k < n && !collected.empty(); ++k) {
      const int32_t at = Util::Random(static_cast<int32_t>(collected.size()));
      const auto [r, c] = collected[at];
      collected.erase(collected.begin() + at);
      taken[r][c] = true;
      map[r][c][StageData::MC_LAND] = RandomFrame(entry);
    }
  }
}

// A start already on the map is kept. Otherwise the leftmost column with a free path cell wins,
// and its topmost such cell; when there is none, no start is set.
void PlaceStart(Map& map) {
  for (int32_t r = 0; r < Rows(map); ++r) {
    for (int32_t c = 0; c < Cols(map); ++c) {
      if (map[r][c][StageData::MC_EVENT] == StageData::EVENT_START) return;
    }
  }
  for (int32_t c = 0; c < Cols(map); ++c) {
    for (int32_t r = 0; r < Rows(map); ++r) {
      IntArray& e = map[r][c];
      // Values above 1 are the shaped path cells; 1 is a connector and -1 no path.
      if (e[StageData::MC_ROUTE] > 1 && e[StageData::MC_EVENT] == -1) {
        e[StageData::MC_EVENT] = StageData::EVENT_START;
        return;
      }
    }
  }
}

// Rows are {event, percent}. A row with no percent, or with -1, shares what the percentages leave
// over.
void Distribute(Map& map, const IntTable& rowsOf) {
  if (rowsOf.IsNull() || rowsOf.Length() == 0) return;
  const int32_t kinds = rowsOf.Length();
  auto eventOf = [&](int32_t k) { return rowsOf[k].IsNull() || rowsOf[k].Length() < 1 ? -1 : rowsOf[k][0]; };
  auto percentOf = [&](int32_t k) { return rowsOf[k].IsNull() || rowsOf[k].Length() < 2 ? -1 : rowsOf[k][1]; };
  struct Candidate {
    int32_t r;
    int32_t c;
    int32_t row;
  };
  std::vector<Candidate> cand;
  for (int32_t r = 0; r < Rows(map); ++r) {
    for (int32_t c = 0; c < Cols(map); ++c) {
      const IntArray& e = map[r][c];
      if (e[StageData::MC_ROUTE] <= 1) continue;
      const int32_t ev = e[StageData::MC_EVENT];
      int32_t row = -1;
      // An empty cell skips the search, so a row without an event, which also reads as -1, cannot
      // match it.
      for (int32_t k = 0; k < kinds && ev != -1; ++k) {
        if (eventOf(k) == ev) {
          row = k;
          break;
        }
      }
      // Cells that already hold a listed event count towards the quotas; cells with any other
      // event are left out altogether.
      if (ev == -1 || row != -1) cand.push_back({r, c, row});
    }
  }
  std::vector<int64_t> quota(static_cast<size_t>(kinds));
  int64_t rest = static_cast<int64_t>(cand.size());
  std::vector<int32_t> shared;
  for (int32_t k = 0; k < kinds; ++k) {
    if (percentOf(k) == -1) {
      shared.push_back(k);
      continue;
    }
    // Each percentage is of what the rows before it left, so row order matters. With 50 cells, 40
    // percent takes 20 and a following 50 percent takes 15 of the remaining 30.
    quota[k] = rest * percentOf(k) / 100;
    rest -= quota[k];
  }
  if (!shared.empty()) {
    const int64_t each = rest / static_cast<int64_t>(shared.size());
    // The first sharing rows get the odd cells: 15 cells over two rows become 8 and 7.
    int64_t remainder = rest - each * static_cast<int64_t>(shared.size());
    for (const int32_t k : shared) {
      quota[k] = each;
      if (remainder > 0) {
        ++quota[k];
        --remainder;
      }
    }
  }
  std::vector<Candidate> freeCells;
  for (const Candidate& c : cand) {
    if (c.row == -1) freeCells.push_back(c);
    else --quota[c.row];
  }
  // Deals one cell per kind each round, so when free cells run short no kind takes them all first.
  // A round that places nothing means the quotas are spent.
  while (!freeCells.empty()) {
    bool placed = false;
    for (int32_t k = 0; k < kinds && !freeCells.empty(); ++k) {
      if (quota[k] <= 0) continue;
      const int32_t at = Util::Random(static_cast<int32_t>(freeCells.size()));
      map[freeCells[at].r][freeCells[at].c][StageData::MC_EVENT] = eventOf(k);
      freeCells.erase(freeCells.begin() + at);
      --quota[k];
      placed = true;
    }
    if (!placed) break;
  }
}

}  // namespace

sys::Array<IntTable> StageData::ExpandMap() const {
  const int32_t h = mapchips_.IsNull() ? 0 : mapchips_.Length();
  const int32_t w = width_;
  // Spread: source row y to row 2y, connector rows between.
  Map spread = MakeMap(std::max(2 * h - 1, 0), w);
  for (int32_t y = 0; y < h; ++y) {
    const IntTable& row = mapchips_[y];
    for (int32_t x = 0; !row.IsNull() && x < std::min(row.Length(), w); ++x) {
      const IntArray& src = row[x];
      IntArray& e = spread[2 * y][x];
      for (int32_t i = 0; !src.IsNull() && i < std::min(src.Length(), MC_END); ++i) e[i] = src[i];
      // Set after the copy, so it replaces any value the source had in that field, and set for
      // null source cells too.
      e[MC_SRC] = orvel::BitUtil::Join(static_cast<int8_t>(x), static_cast<int8_t>(y));
    }
  }
  // Must run before the shaping below, which looks for a connector in the next row to tell whether
  // the path goes down.
  for (int32_t r = 1; r < Rows(spread); r += 2) {
    for (int32_t c = 0; c < w; ++c) {
      if (HasRoute(spread, r - 1, c) && HasRoute(spread, r + 1, c)) spread[r][c][MC_ROUTE] = 1;
    }
  }
  for (int32_t r = 0; r < Rows(spread); r += 2) {
    for (int32_t c = 0; c < w; ++c) {
      if (!HasRoute(spread, r, c)) continue;
      const int32_t right = HasRoute(spread, r, c + 1) ? 1 : 0;
      const int32_t down = HasRoute(spread, r + 1, c) ? 1 : 0;
      const int32_t left = HasRoute(spread, r, c - 1) ? 1 : 0;
      // Rewriting in place is possible because a shape is never -1, so neighbours tested later
      // still see a path. A cell with paths right and left but none below becomes 3.
      for (int32_t t = 2; t <= 9; ++t) {
        if (ROUTE_MOVE[t][1] == right && ROUTE_MOVE[t][2] == down && ROUTE_MOVE[t][3] == left) {
          spread[r][c][MC_ROUTE] = t;
          break;
        }
      }
    }
  }
  // Bounds: a margin around the paths, stretched to the rows the ground
  // chips name.
  int32_t right = 0, bottom = 0;
  for (int32_t r = 0; r < Rows(spread); ++r) {
    for (int32_t c = 0; c < w; ++c) {
      if (!HasRoute(spread, r, c)) continue;
      right = std::max(right, c);
      bottom = std::max(bottom, r);
    }
  }
  const int32_t left = -25;
  int32_t top = -14;
  right += IsChallenge() ? 12 : 6;
  bottom += 14;
  for (int32_t i = 0; !landChips_.IsNull() && i < landChips_.Length(); ++i) {
    for (const int32_t line : List(landChips_[i], CHIPPARAM_LINES)) {
      top = std::min(top, line);
      bottom = std::max(bottom, line);
    }
  }
  // Computed in 64 bits, since line numbers come from the data and could overflow 32, and checked
  // before the map is allocated or the generator seeded.
  if (int64_t{bottom} - top + 1 > EXPAND_SIZE_MAX || int64_t{right} - left + 1 > EXPAND_SIZE_MAX) {
    throw orvel::IllegalFileException(u"stage " + orvel::JInteger::ToString(id_) + u": the expanded map of " +
                                      orvel::JInteger::ToString(bottom - top + 1) + u" rows and " +
                                      orvel::JInteger::ToString(right - left + 1) + u" columns is too large");
  }
  Map map = MakeMap(bottom - top + 1, right - left + 1);
  for (int32_t r = 0; r < Rows(spread); ++r) {
    for (int32_t c = 0; c < w; ++c) {
      // Moves spread cell (0, 0) to (-top, -left), normally (14, 25). Both offsets are positive,
      // so only the far edges need a test; it drops pathless cells beyond the margin.
      const int32_t fr = r - top, fc = c - left;
      if (fr < Rows(map) && fc < Cols(map)) map[fr][fc] = spread[r][c];
    }
  }

  // From here the order of the passes and of every draw decides the map; moving or adding one
  // changes what a seed produces.
  Util::Randomize(seed_);
  ScatterPass(map, sceneChips_, true);
  ScatterPass(map, landChips_, false);
  LinePass(map, landChips_);
  LinePass(map, sceneChips_);
  if (!landChips_.IsNull() && landChips_.Length() > 0) {
    for (int32_t r = 0; r < Rows(map); ++r) {
      for (int32_t c = 0; c < Cols(map); ++c) {
        if (map[r][c][MC_LAND] == -1) map[r][c][MC_LAND] = RandomFrame(landChips_[0]);
      }
    }
  }
  // Runs before Distribute so that the start cell is no longer free when events are dealt out.
  PlaceStart(map);
  Distribute(map, distribution_);
  Util::Randomize(orvel::JSystem::CurrentTimeMillis());
  return map;
}

}  // namespace game
