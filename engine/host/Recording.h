#pragma once
// A recording of a program's runs: each run's input frame by frame, its frame
// count, its clock start, its screen size and the frames to compare
// ("shots"), so that a replay plays the run to the same frames on any
// machine. Text, UTF-8, one item a line; blank lines and lines whose first
// character other than a space is `#` are ignored:
//
//   skybase-recording 1
//   run 1 clock 0 frames 1380 screen 540 960
//   4 touch-begin 0 270 488      frame, kind, finger id, x, y
//   4 touch-move 0 272 490
//   5 touch-end 0 272 490
//   6 touch-cancel 1             finger id
//   500 key-down return          key name (KeyName.h), or its code
//   501 key-up return
//   560 text ルミナ               the rest of the line after one space (no
//                                control character but the tab)
//   561 composition るみ          likewise, and may be empty (ends it)
//   600 mouse-move 10 20
//   600 mouse-down left          left, right or middle
//   601 mouse-up left
//   602 wheel 1.5                notches, up positive
//   603 axis dpad1_horizontal -1 a controller axis: name ([A-Za-z0-9_]+), value
//   shot 219 01-TitleForm        after the repaint of frame 219
//   # run 1 ends at clock 46000
//   run 2 clock 46000 frames 800 screen 540 960
//
// - The header line comes first. Runs are numbered 1, 2, ... in order; each
//   item belongs to the run above it. `clock` is the virtual clock's start in
//   milliseconds, `frames` the frames the run ran, `screen` width and height.
// - Frames count from 0 inside each run; an item's frame lies below the run's
//   frame count and never goes below the frame of the item above it. Events
//   of a frame are applied in their order at the start of the frame.
// - Positions are screen points (the screenshot's pixels), origin top left;
//   numbers are written in the shortest form that reads back exactly, so a
//   replay applies the very values the recorded run applied.
// - A key without a name is its code, written with two digits at least
//   ("07"), as a single character is the key of that character.
// - Shot names are [A-Za-z0-9_-]+, unique in the recording (a replay writes
//   them as NAME.png into one folder).
// - A line other than text and composition may end in a comment that starts
//   with `#` after its fields.
// - The end clock of a run is written as the comment after its items: the
//   clock start of a run that goes on from it (it is not read back).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/InputScript.h"

namespace engine {

// One input event as the file holds it.
struct RecordedEvent {
  enum class Kind : int32_t {
    TouchBegin, TouchMove, TouchEnd, KeyDown, KeyUp, Text, Composition,
    MouseMove, MouseDown, MouseUp, Wheel, TouchCancel, Axis,
  };
  int32_t frame = 0;
  Kind kind = Kind::KeyDown;
  int32_t code = 0;    // finger id (0 to 1000), key code or mouse button (MouseButton)
  float x = 0, y = 0;  // screen points, origin top left; wheel notches or the axis value in x
  std::string text;    // Text and Composition, UTF-8; the axis name
  bool operator==(const RecordedEvent&) const = default;
};

struct RecordedShot {
  int32_t frame = 0;
  std::string name;
  bool operator==(const RecordedShot&) const = default;
};

struct RecordedRun {
  int64_t clockMillis = 0;
  int32_t frames = 0;
  int32_t width = 0, height = 0;
  std::vector<RecordedEvent> events;  // in frame order
  std::vector<RecordedShot> shots;    // in frame order
  // The clock when the run ended, -1 unknown; written as a comment only.
  int64_t endClockMillis = -1;

  // The run's input as the host applies it, in engine coordinates (origin
  // bottom left on the run's screen).
  InputScript Script() const;
  bool operator==(const RecordedRun& o) const {
    return clockMillis == o.clockMillis && frames == o.frames && width == o.width && height == o.height &&
           events == o.events && shots == o.shots;
  }
};

struct Recording {
  std::vector<RecordedRun> runs;  // run K is runs[K - 1]

  // The text, its runs numbered from `firstRun`: a text numbered from K > 1
  // holds runs to append to a recording of K - 1 runs (its header line left
  // out), and is no recording by itself.
  std::string ToText(int32_t firstRun = 1) const;
  // Throws sys::FormatException "line N: <problem>" for the first bad line.
  static Recording Parse(std::string_view text);
  // Throws sys::IOException when the file cannot be read, and
  // sys::FormatException "<path> line N: <problem>" as Parse.
  static Recording ReadFile(const std::string& path);
  // Replaces the file whole (a temporary file renamed over it) with
  // ToText(firstRun); throws sys::IOException.
  void WriteFile(const std::string& path, int32_t firstRun = 1) const;
  bool operator==(const Recording&) const = default;
};

// [A-Za-z0-9_-]+.
bool IsShotName(std::string_view name);
// A text a line can hold: no control character but the tab.
bool IsRecordableText(std::string_view text);
// An axis name a line can hold: [A-Za-z0-9_]+.
bool IsRecordableAxis(std::string_view name);

}  // namespace engine
