#pragma once
// The game benchmarks' main and the worlds it removes: a world is made by
// the first benchmark that needs it and kept for the run; when the
// benchmarks have run, the main removes every world before the statics it
// reaches (the game state, the clock, the form stack) are destroyed.

#include <benchmark/benchmark.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace benchkit {

// What removes each world, in the order the worlds were declared.
inline std::vector<std::function<void()>>& WorldRemovers() {
  static std::vector<std::function<void()>> removers;
  return removers;
}

// A world of one type, one at a time; declared at namespace scope.
template <typename World>
class LateWorld {
 public:
  LateWorld() { WorldRemovers().push_back([this] { world_.reset(); }); }
  LateWorld(const LateWorld&) = delete;
  LateWorld& operator=(const LateWorld&) = delete;

  // The world there is, or one made of args.
  template <typename... Args>
  World& Get(Args&&... args) {
    if (!world_) world_.emplace(std::forward<Args>(args)...);
    return *world_;
  }
  // One made of args in place of the world there is.
  template <typename... Args>
  World& Remake(Args&&... args) {
    world_.reset();
    world_.emplace(std::forward<Args>(args)...);
    return *world_;
  }
  explicit operator bool() const { return world_.has_value(); }
  World& operator*() { return *world_; }
  World* operator->() { return &*world_; }

 private:
  std::optional<World> world_;
};

// Runs the benchmarks the command line names, then removes every world.
inline int RunBenchmarks(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const auto& remove : WorldRemovers()) remove();
  return 0;
}

}  // namespace benchkit
