#pragma once
// Route search over a grid of step costs: a best-first search ordered by cost
// plus the Manhattan distance to the nearest goal, with a penalty of one for
// every turn, an optional preferred first direction (Dir: 0 up, 1 right,
// 2 down, 3 left; -1 for none) and first come, first served among equal
// estimates. The node table and the open queue are shared by every search and
// reused; searches from several threads take turns. The queue starts with 256
// places and doubles when full.
//
// The cell and rectangle types are template parameters: any cell with `Xi`
// and `Yi` (fields or getters) and a constructor (xi, yi, hi), and any
// rectangle with `X`, `Y`, `Width` and `Height`. The forms that take plain
// coordinates name the cell type of the result: Search<Location>(...).

#include <concepts>
#include <cstdint>
#include <ranges>
#include <span>
#include <vector>

#include "framework/runtime/lang/Base.h"
#include "framework/runtime/math/PassNode.h"

namespace orvel {

namespace detail {

// A component of a value type, as a field or as a getter of the same name.
#define ORVEL_PASS_COMPONENT(Name)                                                  \
  template <class T>                                                                \
  concept Has##Name = requires(const T& v) {                                        \
    { v.Name } -> std::convertible_to<int32_t>;                                     \
  } || requires(const T& v) {                                                       \
    { v.Name() } -> std::convertible_to<int32_t>;                                   \
  };                                                                                \
  template <Has##Name T>                                                            \
  int32_t Get##Name(const T& v) {                                                   \
    if constexpr (requires { v.Name(); }) return static_cast<int32_t>(v.Name());    \
    else return static_cast<int32_t>(v.Name);                                       \
  }
ORVEL_PASS_COMPONENT(Xi)
ORVEL_PASS_COMPONENT(Yi)
ORVEL_PASS_COMPONENT(X)
ORVEL_PASS_COMPONENT(Y)
ORVEL_PASS_COMPONENT(Width)
ORVEL_PASS_COMPONENT(Height)
#undef ORVEL_PASS_COMPONENT

}  // namespace detail

template <class L>
concept PassCell = detail::HasXi<L> && detail::HasYi<L> &&
                   std::constructible_from<L, int32_t, int32_t, int32_t> &&
                   std::default_initializable<L>;

template <class R>
concept PassRect = detail::HasX<R> && detail::HasY<R> && detail::HasWidth<R> &&
                   detail::HasHeight<R>;

template <class R>
concept PassCellRange = std::ranges::input_range<R> && PassCell<std::ranges::range_value_t<R>>;

class PassFinder {
 public:
  static constexpr int32_t ONE_STEP_COST = 10;

  // Rows first: entry x of row y is the cost of entering cell (x, y); a
  // negative value blocks the cell. The width is the length of the first row.
  void Init(Array<IntArray> map) { graph_ = std::move(map); }

  // The route from `start` to the cheapest reachable goal, both included, as
  // cells of height 0; null when no goal can be reached. `routeCost` is the
  // sum of the step values along the route (turns included), or -1 without a
  // route. Fails when no grid is set, and when the start or a goal lies
  // outside the grid.
  template <PassCell L, PassCellRange G>
  Array<L> Search(const L& start, const G& goals, int32_t& routeCost, int32_t priorityDir) const {
    std::vector<Cell> cells;
    for (const auto& g : goals) cells.push_back({detail::GetXi(g), detail::GetYi(g)});
    return routeCells<L>({detail::GetXi(start), detail::GetYi(start)}, cells, routeCost,
                     priorityDir);
  }
  template <PassCell L, PassCellRange G>
  Array<L> Search(const L& start, const G& goals, int32_t priorityDir) const {
    int32_t cost;
    return Search(start, goals, cost, priorityDir);
  }

  // A goal rectangle: its cells, row by row from the top, left to right.
  template <PassCell L, PassRect R>
  Array<L> Search(const L& start, const R& goal, int32_t& routeCost, int32_t priorityDir) const {
    return routeCells<L>({detail::GetXi(start), detail::GetYi(start)}, rectCells(goal),
                     routeCost, priorityDir);
  }
  template <PassCell L, PassRect R>
  Array<L> Search(const L& start, const R& goal, int32_t priorityDir) const {
    int32_t cost;
    return Search(start, goal, cost, priorityDir);
  }
  template <PassCell L, PassRect R>
  Array<L> Search(int32_t xi, int32_t yi, const R& goal, int32_t& routeCost,
                  int32_t priorityDir) const {
    return routeCells<L>({xi, yi}, rectCells(goal), routeCost, priorityDir);
  }
  template <PassCell L, PassRect R>
  Array<L> Search(int32_t xi, int32_t yi, const R& goal, int32_t priorityDir) const {
    int32_t cost;
    return Search<L>(xi, yi, goal, cost, priorityDir);
  }

  // A single goal cell.
  template <PassCell L>
  Array<L> Search(const L& start, const L& goal, int32_t& routeCost, int32_t priorityDir) const {
    const Cell g{detail::GetXi(goal), detail::GetYi(goal)};
    return routeCells<L>({detail::GetXi(start), detail::GetYi(start)}, {&g, 1}, routeCost,
                     priorityDir);
  }
  template <PassCell L>
  Array<L> Search(const L& start, const L& goal, int32_t priorityDir) const {
    int32_t cost;
    return Search(start, goal, cost, priorityDir);
  }
  template <PassCell L>
  Array<L> Search(int32_t xi1, int32_t yi1, int32_t xi2, int32_t yi2, int32_t& routeCost,
                  int32_t priorityDir) const {
    const Cell g{xi2, yi2};
    return routeCells<L>({xi1, yi1}, {&g, 1}, routeCost, priorityDir);
  }
  template <PassCell L>
  Array<L> Search(int32_t xi1, int32_t yi1, int32_t xi2, int32_t yi2, int32_t priorityDir) const {
    int32_t cost;
    return Search<L>(xi1, yi1, xi2, yi2, cost, priorityDir);
  }

 private:
  struct Cell {
    int32_t x, y;
  };

  template <class R>
  static std::vector<Cell> rectCells(const R& r) {
    std::vector<Cell> cells;
    const int32_t x0 = detail::GetX(r), y0 = detail::GetY(r);
    for (int32_t y = 0; y < detail::GetHeight(r); ++y) {
      for (int32_t x = 0; x < detail::GetWidth(r); ++x) cells.push_back({x0 + x, y0 + y});
    }
    return cells;
  }

  template <class L>
  Array<L> routeCells(Cell start, std::span<const Cell> goals, int32_t& routeCost,
                  int32_t priorityDir) const {
    std::vector<Cell> route;
    if (!searchCells(start, goals, routeCost, priorityDir, route)) return {};
    Array<L> result(static_cast<int32_t>(route.size()));
    for (size_t i = 0; i < route.size(); ++i) {
      result[static_cast<int32_t>(i)] = L(route[i].x, route[i].y, 0);
    }
    return result;
  }

  // The search itself; fills `route` start first and answers whether a goal
  // was reached.
  bool searchCells(Cell start, std::span<const Cell> goals, int32_t& routeCost, int32_t priorityDir,
               std::vector<Cell>& route) const;

  Array<IntArray> graph_;
};

}  // namespace orvel
