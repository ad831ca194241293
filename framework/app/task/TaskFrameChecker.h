#pragma once
// Lays out timed steps inside one task node. The controller calls Init
// before each call of its DoTask callback; the callback then calls Check or
// End once per step, in order, with each step's length: the node's frame is
// counted from the start of the step laid out next, so a call answers
// whether the node's frame lies in that step, with Frame the frame within
// it.
//
//   if (c.Check(10)) { ... frames 0..9 }
//   if (c.Check(20)) { ... frames 10..29, c.Frame 0..19 }
//   if (c.IsFinished()) finish = true;  // from frame 30 on

#include <cstdint>

namespace orvel::task {

class Task;

class TaskFrameChecker {
 public:
  // Starts laying out the steps of the node at its current frame.
  void Init(const Task& task);
  // A step of `length` frames: true while the node's frame is in it (a step
  // of length 0: only at its very start).
  bool Check(int32_t length);
  // The same layout step; true from the start of the step on (length 0:
  // only at its start).
  bool End(int32_t length);
  // The node's frame has passed every step laid out so far.
  bool IsFinished() const;
  operator int32_t() const { return Frame; }  // NOLINT: a checker stands for its frame

  // The frame within the step laid out last.
  int32_t Frame = 0;
  // The total length of the steps laid out so far.
  int32_t Length = 0;

 private:
  const Task* task_ = nullptr;  // the node that owns this checker
  int32_t frame_ = 0;           // the node's frame from the start of the next step
};

}  // namespace orvel::task
