#include "engine/host/RunMarks.h"

#include <memory>
#include <mutex>

namespace engine {

namespace {

struct Marks {
  std::mutex lock;
  RunMarks::Watcher watcher;
};

// Built on first use and never destroyed: workers may still mark a change
// while the process ends.
Marks& marks() {
  alignas(Marks) static unsigned char storage[sizeof(Marks)];
  static Marks* const m = std::construct_at(reinterpret_cast<Marks*>(storage));
  return *m;
}

}  // namespace

void RunMarks::ScreenChanged(const std::string& name) {
  Marks& m = marks();
  std::lock_guard held(m.lock);
  if (m.watcher) m.watcher(name);
}

void RunMarks::SetWatcher(Watcher watcher) {
  Marks& m = marks();
  std::lock_guard held(m.lock);
  m.watcher = std::move(watcher);
}

}  // namespace engine
