#pragma once
// A frame-based sampling profiler. Drawing code brackets its work with named
// samples (a Controller scope); FrameUpdate folds each frame's times, and
// SecondUpdate turns them about once a second into rows of milliseconds and
// calls per frame (Logs), which Draw shows over the screen.
//
// Modes: Normal (inclusive times nested by caller, the profiler's own time
// taken out), Unit (exclusive times, nested), Flat (exclusive times, every
// sample at the top level). Times come from the process clock
// (sys::Clock), in nanosecond ticks. UI thread only; no lock.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class Graphics;

class Profiler {
 public:
  enum class Modes : int32_t { Normal = 0, Unit = 1, Flat = 2 };
  // One table row: indent, indented name with the calls, the time text
  // ("  1.50 ms "), the plain name and the plain time text.
  using Row = std::array<String, 5>;
  static constexpr int64_t TICK_FREQUENCY = 1000000000;

  // The scope of one sample: opened on construction, closed by Dispose or
  // the destructor.
  class Controller {
   public:
    explicit Controller(const String& name) : Enabled(BeginSample(name)) {}
    ~Controller() { Dispose(); }
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;
    void Dispose() {
      if (Enabled) EndSample();
      Enabled = false;
    }
    bool Enabled;
  };

  static bool Visible() { return visible_; }
  static void SetVisible(bool visible);
  static bool Enabled() { return enabled_; }
  static void SetEnabled(bool enabled);
  static Modes Mode() { return mode_; }
  static void SetMode(Modes mode);
  static const std::vector<Row>& Logs() { return logs_; }
  static void SetLogs(std::vector<Row> logs) { logs_ = std::move(logs); }

  // Folds the frame and forgets every record and row.
  static void Reset();
  // Steps the debug display: hidden, Normal, stopped, Unit, Flat, hidden.
  static void ChangePattern();
  static void ReadySample();
  // Opens a sample; false when the profiler is off.
  static bool BeginSample(const String& name);
  // Closes the innermost open sample; nothing when none is open.
  static void EndSample();
  // Once per frame: folds the frame's times; open samples are dropped.
  static void FrameUpdate();
  // About once a second: the rows of the last second.
  static void SecondUpdate();
  // The table over the box.
  static void Draw(Graphics& g, float x, float y, float width, float height);
  // The summed milliseconds per frame of the rows of that plain name.
  static double GetSampleTime(const String& name);
  // The open samples, innermost last (for tests and the display).
  static int32_t GetOpenCount() { return static_cast<int32_t>(stacks_.size()); }

 private:
  struct Stopwatch {
    bool running = false;
    int64_t start = 0;
    int64_t elapsed = 0;
    void Start();
    void Stop();
    void Reset();
    int64_t Elapsed() const;
  };
  struct Record {
    String name_;
    Stopwatch timer_;
    int32_t call_ = 0;
    std::vector<std::unique_ptr<Record>> childs_;  // in insertion order
    int32_t rank_ = 0;
    int64_t subTicks_ = 0;
    int64_t secondTicks_ = 0;
    int32_t secondCount_ = 0;
    double Time = 0;
    int32_t Count = 0;
  };
  static void frameRecord(Record& r);
  static void collect(std::vector<Record*>& out, std::vector<std::unique_ptr<Record>>& list);
  static void chargeOwnTime(Record* popped);

  static std::vector<std::unique_ptr<Record>> records_;
  static std::vector<Record*> stacks_;
  static Stopwatch stopwatch_;
  static std::vector<Row> logs_;
  static bool visible_;
  static bool enabled_;
  static Modes mode_;
  static bool readySample_;
};

}  // namespace orvel
