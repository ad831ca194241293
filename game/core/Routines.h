#pragma once
// Work that pauses and resumes on later frames: each routine is a step run
// once a frame on the UI thread (Main's update) that answers true while it
// goes on. A routine started during a step runs from the next frame.

#include <cstddef>
#include <functional>

namespace game {

class Routines {
 public:
  using Routine = std::function<bool()>;

  Routines() = delete;

  static void Start(Routine routine);
  // One step of every running routine; those that answered false leave.
  static void Step();
  static std::size_t Count();
  static void ResetForTest();
};

}  // namespace game
