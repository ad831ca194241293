// Random field maps: the route network of a generated field stage. Every
// draw comes from the shared generator in a fixed order, so a reseeded
// generator gives the same map.

#include <algorithm>
#include <deque>
#include <vector>

#include "game/core/AppData.h"
#include "game/core/Util.h"

namespace game {

namespace {

using Grid = std::vector<std::vector<int32_t>>;

// MakeDistMap tests cells against a literal -1, so this value cannot change alone.
constexpr int32_t EMPTY = -1;

// Positions outside the grid count as empty, so callers can probe neighbours past any edge without
// a test of their own.
bool filled(const Grid& cells, int32_t r, int32_t c) {
  if (r < 0 || r >= static_cast<int32_t>(cells.size())) return false;
  if (c < 0 || c >= static_cast<int32_t>(cells[r].size())) return false;
  return cells[r][c] != EMPTY;
}

// Consecutive non-empty cells left and right of (r, c), the cell itself not
// counted.
int32_t routeRun(const Grid& cells, int32_t r, int32_t c) {
  int32_t m = 0;
  for (int32_t x = c - 1; filled(cells, r, x); --x) ++m;
  for (int32_t x = c + 1; filled(cells, r, x); ++x) ++m;
  return m;
}

// Weight of a cell whose row already has m route cells joined beside it. It can fall below 1,
// which step 2 takes as a refusal: a CURVE run of 4 gives 30, a run of 5 gives -5.
int32_t runWeight(int32_t topography, int32_t m) {
  if (topography == AppData::TOPOGRAPHY_STRAIGHT && m <= 5) return 200;
  if (topography == AppData::TOPOGRAPHY_CURVE && m >= 2) return 170 - 35 * m;
  if (topography == AppData::TOPOGRAPHY_NORMAL && m >= 6) return 310 - 35 * m;
  return 100;
}

// Length of the lane of row k that ends left of column i, a single gap
// bridged, looking back at most 10 columns.
int32_t laneLength(const Grid& cells, int32_t k, int32_t i) {
  int32_t l = 0;
  int32_t c = i - 1;
  const int32_t limit = std::min(i, 10);
  while (l < limit) {
    // A gap column counts towards the length too: with columns 0, 1 and 3 filled and i = 4, the
    // result is 4. The limit of at most i steps keeps c from going below 0.
    if (filled(cells, k, c) || (c >= 1 && filled(cells, k, c - 1))) {
      ++l;
    } else {
      break;
    }
    --c;
  }
  return l;
}

// Weight for extending a lane of length l, where 0 bars the row from the draw. STRAIGHT favours
// going on, with 1000 up to length 7, then 750 at 8 and 250 at 10, the longest laneLength reports.
int32_t laneWeight(int32_t topography, int32_t l) {
  if (topography == AppData::TOPOGRAPHY_NORMAL && l >= 6) return 0;
  if (topography == AppData::TOPOGRAPHY_CURVE && l >= 2) return 0;
  if (topography == AppData::TOPOGRAPHY_STRAIGHT && l >= 1) return l <= 7 ? 1000 : 2750 - 250 * l;
  return 100;
}

IntTable toTable(const Grid& grid) {
  IntTable out(static_cast<int32_t>(grid.size()));
  for (size_t r = 0; r < grid.size(); ++r) {
    IntArray row(static_cast<int32_t>(grid[r].size()));
    for (size_t c = 0; c < grid[r].size(); ++c) row[static_cast<int32_t>(c)] = grid[r][c];
    out[static_cast<int32_t>(r)] = row;
  }
  return out;
}

Grid toGrid(const IntTable& table) {
  Grid g(static_cast<size_t>(table.Length()));
  for (int32_t r = 0; r < table.Length(); ++r) {
    g[static_cast<size_t>(r)].assign(table[r].begin(), table[r].end());
  }
  return g;
}

// The first entry whose running total exceeds r.
template <class Weights>
size_t pickByTotal(const Weights& weights, int64_t r) {
  int64_t sum = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    sum += weights[i];
    // With weights 100, 0 and 200, r from 0 to 99 picks the first and 100 to 299 the third; a
    // weight of 0 is never picked by this test. The list must not be empty.
    if (r < sum) return i;
  }
  return weights.size() - 1;
}

// A possible link of step 2: the rows to fill in the current column, one for a horizontal link and
// a whole span for a vertical one.
struct Candidate {
  std::vector<int32_t> rows;
  int32_t weight = 0;
};

}  // namespace

// The queue hands out cells in order of distance, so the first visit to a cell already gives its
// shortest step count. -1 doubles as the mark for "not visited yet". The start must lie inside the
// map; tables are indexed by row, then column.
IntTable AppDataRules::MakeDistMap(const IntTable& cells, int32_t startX, int32_t startY, int32_t width, int32_t height) {
  IntTable dist(height);
  for (int32_t r = 0; r < height; ++r) {
    dist[r] = IntArray(width);
    for (int32_t c = 0; c < width; ++c) dist[r][c] = -1;
  }
  dist[startY][startX] = 0;
  std::deque<std::pair<int32_t, int32_t>> queue{{startX, startY}};
  while (!queue.empty()) {
    const auto [x, y] = queue.front();
    queue.pop_front();
    for (int32_t d = 0; d < DIRECT1.Length(); ++d) {
      const int32_t nx = x + DIRECT1[d][0];
      const int32_t ny = y + DIRECT1[d][1];
      if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
      if (dist[ny][nx] != -1 || cells[ny][nx] == -1) continue;
      dist[ny][nx] = dist[y][x] + 1;
      queue.emplace_back(nx, ny);
    }
  }
  return dist;
}

IntTable AppDataRules::CreateRandomMap(int32_t width, int32_t height, int32_t topography, const IntArray& info) {
  if (width < 1 || height < 1) return IntTable();
  Grid cells(static_cast<size_t>(height), std::vector<int32_t>(static_cast<size_t>(width), EMPTY));
  const bool straight = topography == TOPOGRAPHY_STRAIGHT;

  // 1. Lanes, column by column.
  std::vector<int32_t> weights(static_cast<size_t>(height));
  for (int32_t i = 0; i < width; ++i) {
    int32_t extra = 1;
    for (int32_t k = 2; k < height; k += 2) {
      // Each further lane row gives a chance of 1 in 10, or 1 in 6 for STRAIGHT, of one more cell
      // in this column. Column 0 makes these draws too, although it always takes a single cell.
      if (Util::Random(straight ? 6 : 10) == 0) ++extra;
    }
    const int32_t count = i == 0 ? 1 : extra;
    for (int32_t k = 0; k < height; ++k) {
      // Lanes use the even rows; the odd rows between them stay free for vertical links.
      if (k % 2 != 0) {
        weights[k] = 0;
      } else if (i == 0) {
        weights[k] = 100;
      } else {
        weights[k] = laneWeight(topography, laneLength(cells, k, i));
      }
    }
    int32_t placed = 0;
    for (int32_t n = 0; n < count; ++n) {
      int32_t sum = 0;
      for (int32_t w : weights) sum += w;
      if (sum < 1) break;
      const size_t row = pickByTotal(weights, Util::Random(sum));
      cells[row][i] = 0;
      // Clearing the weight keeps a row from being drawn twice in one column. Once every weight is
      // 0 the sum test above ends the draws early.
      weights[row] = 0;
      ++placed;
    }
    // With every lane barred the route would break off here, so the attempt fails.
    if (placed == 0) return IntTable();
  }

  // 2. Links: per column one horizontal or vertical link among the lanes.
  for (int32_t k = 1; k < width; ++k) {
    std::vector<Candidate> candidates;
    for (int32_t a = 0; a < height; a += 2) {
      if (filled(cells, a, k - 1)) {
        bool horizontal = filled(cells, a, k + 1);
        // The coin is tossed only when the right-hand cell is empty and the cell itself is filled.
        // Reordering these tests would change how many draws are made, and so the map of a given
        // seed.
        if (!horizontal && filled(cells, a, k)) horizontal = Util::Random(2) == 0;
        if (horizontal) {
          const int32_t w = runWeight(topography, routeRun(cells, a, k));
          if (w >= 1) candidates.push_back({{a}, w});
        }
      }
      // True when the row has a cell in this column or directly beside it.
      auto near = [&](int32_t r) { return filled(cells, r, k - 1) || filled(cells, r, k) || filled(cells, r, k + 1); };
      if (!near(a)) continue;
      int32_t b = a + 2;
      while (b < height && !near(b)) b += 2;
      if (b >= height) continue;
      bool clear = true;
      // Only odd rows need this test, since the search for b has already passed over the even rows
      // between a and b without finding one near.
      for (int32_t r = a + 1; r < b; r += 2) clear = clear && !near(r);
      if (!clear) continue;
      Candidate v;
      v.weight = 100;
      for (int32_t r = a; r <= b; ++r) {
        v.rows.push_back(r);
        // The worst row decides: one row that would form too long a run drops the whole vertical
        // link.
        v.weight = std::min(v.weight, runWeight(topography, routeRun(cells, r, k)));
      }
      if (v.weight >= 1) candidates.push_back(std::move(v));
    }
    if (candidates.empty()) continue;
    // The result is dropped on purpose of order: the call still advances the generator, so
    // removing it would shift every later draw.
    Util::Random(static_cast<int32_t>(candidates.size()));
    std::vector<int32_t> ws;
    int32_t sum = 0;
    for (const Candidate& c : candidates) {
      ws.push_back(c.weight);
      sum += c.weight;
    }
    const Candidate& chosen = candidates[pickByTotal(ws, Util::Random(sum))];
    for (int32_t r : chosen.rows) {
      if (cells[r][k] == EMPTY) cells[r][k] = 0;
    }
  }

  // 3. Start: the first lane that begins in column 0.
  int32_t startRow = -1;
  for (int32_t r = 0; r < height && startRow < 0; r += 2) {
    if (filled(cells, r, 0)) startRow = r;
  }
  if (startRow < 0) return IntTable();
  cells[startRow][0] = 1;
  Grid dist = toGrid(MakeDistMap(toTable(cells), 0, startRow, width, height));
  // Reads dist by reference, so after step 4 renews the distances it answers for the new ones.
  auto reached = [&](int32_t r, int32_t c) { return dist[r][c] != -1; };

  // 4. Bridges: join a reached part to an unreached one, column by column.
  for (int32_t i = 1; i <= width - 2; ++i) {
    std::vector<std::pair<int32_t, int32_t>> bridges;  // {row, weight}
    for (int32_t j = 0; j < height; j += 2) {
      if (filled(cells, j, i) || !filled(cells, j, i - 1) || !filled(cells, j, i + 1)) continue;
      // A bridge is useful only where exactly one side can be reached; with both sides alike it
      // would join nothing new.
      if (reached(j, i - 1) == reached(j, i + 1)) continue;
      // Connecting the map outranks its shape here, so a weight below 1 is raised to 1 instead of
      // barring the bridge.
      bridges.emplace_back(j, std::max(1, runWeight(topography, routeRun(cells, j, i))));
    }
    for (int32_t k = 1; k + 1 < height; k += 2) {
      if (filled(cells, k, i) || filled(cells, k, i - 1) || filled(cells, k, i + 1)) continue;
      if (!filled(cells, k - 1, i) || !filled(cells, k + 1, i)) continue;
      if (reached(k - 1, i) == reached(k + 1, i)) continue;
      bridges.emplace_back(k, 100);
    }
    if (bridges.empty()) continue;
    std::vector<int32_t> ws;
    int32_t sum = 0;
    for (const auto& b : bridges) {
      ws.push_back(b.second);
      sum += b.second;
    }
    cells[bridges[pickByTotal(ws, Util::Random(sum))].first][i] = 0;
    // The distances are renewed before the next column, so later bridges are judged by what this
    // one has just opened up.
    dist = toGrid(MakeDistMap(toTable(cells), 0, startRow, width, height));
  }

  // 5. Checks and clean-up.
  bool reachesEnd = false;
  for (int32_t r = 0; r < height; r += 2) {
    if (reached(r, width - 1) || (width >= 2 && reached(r, width - 2))) reachesEnd = true;
  }
  if (!reachesEnd) return IntTable();
  int32_t total = 0;
  int32_t largest = -1;
  int32_t lanesHeld = 0;
  for (int32_t r = 0; r < height; ++r) {
    int32_t inRow = 0;
    for (int32_t c = 0; c < width; ++c) {
      // Dropping unreached cells here means that from now on every filled cell can be reached from
      // the start.
      if (!reached(r, c)) cells[r][c] = EMPTY;
      if (cells[r][c] == EMPTY) continue;
      ++inRow;
      largest = std::max(largest, dist[r][c]);
    }
    total += inRow;
    if (r % 2 == 0 && inRow > 0) ++lanesHeld;
  }
  const float f = topography == TOPOGRAPHY_NORMAL ? 0.55f : 0.70f;
  // The bound is a share of all lane cells plus half the cells between lanes: height 5 and width
  // 10 give 10 + 30 = 40, so NORMAL refuses a map of 23 cells. Both divisions are integer
  // divisions.
  const float limit = f * static_cast<float>((height - 1) * width / 4 + (height + 1) * width / 2);
  if (largest < 1 || static_cast<float>(total) >= limit || lanesHeld < 2) return IntTable();

  // 6. Goal: the far end of a lane that ends in a dead end.
  std::vector<std::pair<int32_t, int32_t>> goals;  // {row, column}
  for (int32_t k = 0; k < height; k += 2) {
    int32_t d = 0;
    int32_t e = 0;
    for (int32_t c = width - 1; c >= 0; --c) {
      // Finds the lane's farthest cell; scanning from the right with a strict test keeps the
      // rightmost one on a tie.
      if (dist[k][c] > d) {
        d = dist[k][c];
        e = c;
      }
    }
    // A lane ending before the last two columns qualifies only if its distance is within height of
    // the largest: with largest 14 and height 5 it needs at least 9.
    if (e < width - 2 && d < largest - height) continue;
    int32_t neighbours = 0;
    for (int32_t n = 0; n < DIRECT1.Length(); ++n) {
      if (filled(cells, k + DIRECT1[n][1], e + DIRECT1[n][0])) ++neighbours;
    }
    if (neighbours == 1) goals.emplace_back(k, e);
  }
  if (goals.empty()) return IntTable();
  const auto [goalRow, goalCol] = goals[static_cast<size_t>(Util::Random(static_cast<int32_t>(goals.size())))];
  cells[goalRow][goalCol] = 2;
  const int32_t goalDist = dist[goalRow][goalCol];
  if (goalDist <= 4) return IntTable();
  // Written after the last test that can fail, so a failed attempt leaves info untouched.
  if (!info.IsNull() && info.Length() >= 2) {
    info[0] = goalDist;
    info[1] = total;
  }

  // 7. The smallest rectangle holding every cell.
  int32_t top = height, bottom = -1, left = width, right = -1;
  for (int32_t r = 0; r < height; ++r) {
    for (int32_t c = 0; c < width; ++c) {
      if (cells[r][c] == EMPTY) continue;
      top = std::min(top, r);
      bottom = std::max(bottom, r);
      left = std::min(left, c);
      right = std::max(right, c);
    }
  }
  IntTable out(bottom - top + 1);
  for (int32_t r = top; r <= bottom; ++r) {
    IntArray row(right - left + 1);
    for (int32_t c = left; c <= right; ++c) row[c - left] = cells[r][c];
    out[r - top] = row;
  }
  return out;
}

}  // namespace game
