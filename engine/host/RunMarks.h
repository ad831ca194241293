#pragma once
// Marks the application sets in a run for whoever watches it (the recorder of
// a run, RunRecorder.h): the application announces each change of its
// current screen by the screen's name. Without a watcher a mark does nothing.
// Marks may come from any thread.

#include <functional>
#include <string>

namespace engine {

class RunMarks {
 public:
  using Watcher = std::function<void(const std::string& screen)>;

  // The top screen became `name`.
  static void ScreenChanged(const std::string& name);

  // Installs the one watcher (an empty one removes it). The watcher is called
  // with the marks' lock held: it must not install another.
  static void SetWatcher(Watcher watcher);
};

}  // namespace engine
