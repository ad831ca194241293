#pragma once
// Records a run as it plays (Recording.h): the input the host applies, frame
// by frame, and a shot for each change of screen (RunMarks). A change makes a
// pending shot "NN-Name" (NN counting the run's shots from 01, two digits at
// least; "K-NN-Name" in run K after the first, so that the runs of one
// recording write apart); it is taken at the frame just before the next input
// event after the change, what the player saw when acting, or at the run's
// last frame when no input follows. A screen that stays on top HELD_FRAMES
// frames or more and gives way without input (a take-off that plays by
// itself) is shot at the middle of its time on top, past the fades in and
// out at its ends; of quicker changes before one input only
// the last is shot. A screen whose name holds "Boot" is none (it may
// flicker), and a change before the first frame is shot only when no input
// comes at frame 0.
//
// Frames asked for with ShootAt are shot as well, with the name of the
// screen on top as the frame begins: a state inside one screen (a panel
// over it, a route drawn on its map) that no change of screen shows; a
// screen change not yet shot is taken there.
//
// The host calls BeginRun before the component's creation, BeginFrame at the
// start of each frame, Take for each input event before applying it, and
// EndRun when the frames are over. Screen changes may come from any thread.

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/host/InputScript.h"
#include "engine/host/Recording.h"

namespace engine {

class RunRecorder {
 public:
  // The frames a screen stays on top to be shot without an input after it.
  static constexpr int32_t HELD_FRAMES = 30;

  // Run `runNumber` (1 for the first) whose clock starts at `clockStartMillis`.
  RunRecorder(int32_t runNumber, int64_t clockStartMillis);
  ~RunRecorder();
  RunRecorder(const RunRecorder&) = delete;
  RunRecorder& operator=(const RunRecorder&) = delete;

  // Watches the screen changes (RunMarks) until EndRun.
  void BeginRun(int32_t width, int32_t height);
  void BeginFrame(int32_t frame);
  // Shoots the run's frames `frames` too (before BeginRun).
  void ShootAt(std::vector<int32_t> frames);
  // Records an input event (engine coordinates) and answers the event to
  // apply instead: the same input as a replay of the recording applies (the
  // positions through the file's screen points, texts without control
  // characters but the tab, fingers under the lowest free id from 0 while
  // they are down). Kinds the format has no line for (focus, pause, quit,
  // an axis whose name is no IsRecordableAxis) are answered as they are and
  // not recorded; so are a move, an end or a cancel of a finger that is not
  // down, which the input state ignores.
  ScriptEvent Take(const ScriptEvent& event);
  // Ends the run after `framesRun` frames, the clock at `endClockMillis`.
  void EndRun(int32_t framesRun, int64_t endClockMillis);

  int32_t RunNumber() const { return runNumber_; }
  bool IsEnded() const { return ended_; }
  // The run so far; whole after EndRun.
  const RecordedRun& Run() const { return run_; }

 private:
  void screenChanged(const std::string& name);
  void takePending(int32_t frame);  // under lock_
  void takeShot(int32_t frame, const std::string& name);  // under lock_

  const int32_t runNumber_;
  std::mutex lock_;  // guards run_.shots, pending_, shotCount_ against the watcher
  RecordedRun run_;
  int32_t frame_ = -1;  // the frame under way, -1 before the first
  struct Pending {
    std::string name;
    int32_t since;  // the first frame it was on top
  };
  std::optional<Pending> pending_;
  std::string current_ = "Screen";  // the screen on top, as a shot name
  std::set<int32_t> shootAt_;
  std::map<int32_t, int32_t> fingers_;  // the events' touch id -> the recorded finger id
  int32_t shotCount_ = 0;
  bool watching_ = false;
  bool ended_ = false;
};

}  // namespace engine
