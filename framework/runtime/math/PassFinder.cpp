#include "framework/runtime/math/PassFinder.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <mutex>

namespace orvel {
namespace {

constexpr int32_t kUnreached = std::numeric_limits<int32_t>::max();
// Node coordinates are 16-bit.
constexpr int32_t kMaxGridSide = std::numeric_limits<int16_t>::max();
// The node table is made with this margin so that slightly larger grids reuse it.
constexpr int32_t kTableMargin = 10;
constexpr int32_t kInitialQueueSize = 256;

// Offsets of the directions, in Dir order: up, right, down, left.
constexpr int32_t kDx[4] = {0, 1, 0, -1};
constexpr int32_t kDy[4] = {-1, 0, 1, 0};

// The open queue: a ring kept sorted by Hcost from its head. It starts with
// 256 places and doubles, keeping the order, whenever it is full.
class RouteQueue {
 public:
  void Clear() noexcept {
    head_ = 0;
    size_ = 0;
  }
  bool Empty() const noexcept { return size_ == 0; }

  PassNode* Pop() noexcept {
    PassNode* n = At(0);
    head_ = (head_ + 1) % Capacity();
    --size_;
    return n;
  }

  // After every entry whose Hcost is at or below the node's: first come,
  // first served among equals.
  void InsertFromTail(PassNode* n) {
    if (size_ == Capacity()) Grow();
    int32_t i = size_;
    while (i > 0 && At(i - 1)->Hcost > n->Hcost) {
      At(i) = At(i - 1);
      --i;
    }
    At(i) = n;
    ++size_;
  }

  // A queued node whose Hcost fell (or stayed) moves forward to the first
  // place, from the head, whose entry has an Hcost at or above its own.
  void MoveForward(PassNode* n) noexcept {
    int32_t from = 0;
    while (from < size_ && At(from) != n) ++from;
    if (from == size_) return;  // not queued: cannot happen while the flags hold
    int32_t to = 0;
    while (to < from && At(to)->Hcost < n->Hcost) ++to;
    for (int32_t i = from; i > to; --i) At(i) = At(i - 1);
    At(to) = n;
  }

 private:
  int32_t Capacity() const noexcept { return static_cast<int32_t>(ring_.size()); }
  PassNode*& At(int32_t i) noexcept { return ring_[static_cast<size_t>((head_ + i) % Capacity())]; }

  void Grow() {
    std::vector<PassNode*> bigger(ring_.size() * 2);
    for (int32_t i = 0; i < size_; ++i) bigger[static_cast<size_t>(i)] = At(i);
    ring_ = std::move(bigger);
    head_ = 0;
  }

  std::vector<PassNode*> ring_ = std::vector<PassNode*>(kInitialQueueSize);
  int32_t head_ = 0;
  int32_t size_ = 0;
};

// The node table and the queue, shared by every search. The lock makes the
// first-use construction safe and lets searches of several threads take turns
// instead of corrupting each other's state.
struct SharedState {
  std::mutex lock;
  std::vector<PassNode> nodes;  // rows first, `columns` nodes a row
  int32_t rows = 0;
  int32_t columns = 0;
  RouteQueue queue;

  PassNode& At(int32_t x, int32_t y) {
    return nodes[static_cast<size_t>(y) * static_cast<size_t>(columns) + static_cast<size_t>(x)];
  }
};

SharedState& Shared() {
  static SharedState state;
  return state;
}

}  // namespace

bool PassFinder::searchCells(Cell start, std::span<const Cell> goals, int32_t& routeCost,
                         int32_t priorityDir, std::vector<Cell>& route) const {
  routeCost = -1;
  route.clear();
  if (graph_.IsNull()) throw sys::InvalidOperationException(u"グラフが設定されていません");
  const Array<IntArray>& graph = graph_;
  const int32_t rows = graph.Length();
  const int32_t width = rows > 0 && !graph[0].IsNull() ? graph[0].Length() : 0;
  if (rows > kMaxGridSide || width > kMaxGridSide) {
    throw sys::ArgumentOutOfRangeException(u"The grid is larger than 32767 cells a side.");
  }
  const auto inside = [&](int32_t x, int32_t y) { return x >= 0 && x < width && y >= 0 && y < rows; };
  if (!inside(start.x, start.y)) {
    throw sys::ArgumentOutOfRangeException(u"The start cell lies outside the grid.");
  }
  for (const Cell& g : goals) {
    if (!inside(g.x, g.y)) throw sys::ArgumentOutOfRangeException(u"A goal cell lies outside the grid.");
  }

  SharedState& s = Shared();
  std::lock_guard<std::mutex> guard(s.lock);
  if (s.nodes.empty() || rows > s.rows || width > s.columns) {
    s.rows = rows + kTableMargin;
    s.columns = width + kTableMargin;
    s.nodes.assign(static_cast<size_t>(s.rows) * static_cast<size_t>(s.columns), PassNode());
  }
  for (int32_t y = 0; y < rows; ++y) {
    for (int32_t x = 0; x < width; ++x) s.At(x, y) = PassNode(x, y);
  }
  for (const Cell& g : goals) s.At(g.x, g.y).Flag |= PassNode::FLAG_GOAL;

  // Ten per step to the nearest goal.
  const auto estimate = [&](int32_t x, int32_t y) {
    int32_t best = kUnreached;
    for (const Cell& g : goals) {
      const int32_t d = std::abs(g.x - x) + std::abs(g.y - y);
      if (d < best) best = d;
    }
    return best == kUnreached ? 0 : best * ONE_STEP_COST;
  };

  PassNode* const startNode = &s.At(start.x, start.y);
  startNode->Cost = 0;
  startNode->Hcost = 0;
  s.queue.Clear();
  s.queue.InsertFromTail(startNode);
  startNode->Flag |= PassNode::FLAG_QUEUE;
  const int32_t parity = sys::Mod(priorityDir, 2);

  PassNode* bestGoal = nullptr;
  while (!s.queue.Empty()) {
    PassNode* node = s.queue.Pop();
    node->Flag = static_cast<int8_t>((node->Flag & ~PassNode::FLAG_QUEUE) | PassNode::FLAG_FIX);
    if (node->Cost == kUnreached) continue;
    if (node->IsGoal() && (!bestGoal || node->Cost < bestGoal->Cost)) bestGoal = node;
    if (bestGoal && !(node->Hcost < bestGoal->Hcost)) continue;

    for (int32_t dir = 0; dir < 4; ++dir) {
      const int32_t nx = node->Xi + kDx[dir];
      const int32_t ny = node->Yi + kDy[dir];
      if (!inside(nx, ny)) continue;
      const IntArray& row = graph[ny];
      const int32_t value = row[nx];
      if (value < 0) continue;
      int32_t k = value;
      if (node->From) {
        const bool straight = node->Xi - node->From->Xi == kDx[dir] &&
                              node->Yi - node->From->Yi == kDy[dir];
        if (!straight) k += 1;
      } else if (node == startNode && priorityDir != -1 && dir != priorityDir) {
        k += sys::Mod(dir, 2) != parity ? 1 : 2;
      }
      const int32_t cost = node->Cost + k * ONE_STEP_COST;
      const int32_t hcost = cost + estimate(nx, ny);
      PassNode& next = s.At(nx, ny);
      if (next.Hcost < hcost) continue;
      next.From = node;
      next.Cost = cost;
      next.Hcost = hcost;
      next.Dist = static_cast<int16_t>(node->Dist + 1);
      if (next.IsQueue()) {
        s.queue.MoveForward(&next);
      } else {
        s.queue.InsertFromTail(&next);
        next.Flag |= PassNode::FLAG_QUEUE;
      }
    }
  }
  if (!bestGoal) return false;

  // Every link of the chain was set from a node of lower or equal cost, and a
  // cycle of free steps cannot form (every turn costs), so the chain ends at
  // the start; the bound only keeps a broken chain from looping forever.
  const size_t maxLength = static_cast<size_t>(rows) * static_cast<size_t>(width);
  for (const PassNode* n = bestGoal; n; n = n->From) {
    route.push_back({n->Xi, n->Yi});
    if (route.size() > maxLength) {
      route.clear();
      throw sys::InvalidOperationException(u"The route does not lead back to the start.");
    }
  }
  std::reverse(route.begin(), route.end());
  routeCost = bestGoal->Cost / ONE_STEP_COST;
  return true;
}

}  // namespace orvel
