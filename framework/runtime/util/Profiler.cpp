/*
 * Keeps a tree of timed samples in process-wide statics and turns it into table rows. BeginSample
 * finds or makes a record, starts its timer and pushes it on stacks_; EndSample stops and pops it.
 * FrameUpdate folds the timers into running sums, and SecondUpdate averages those sums over the
 * folded frames into logs_, so a record gets a row only if FrameUpdate ran first.
 */
#include "framework/runtime/util/Profiler.h"

#include <algorithm>
#include <cstdlib>

#include "engine/sys/Clock.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/StringUtil.h"

namespace orvel {
namespace {

int64_t now() { return sys::Clock::Current().MonotonicNanos(); }

}  // namespace

std::vector<std::unique_ptr<Profiler::Record>> Profiler::records_;
// Borrowed pointers into records_; the unique_ptr owners keep each record at its address while the
// vectors grow.
std::vector<Profiler::Record*> Profiler::stacks_;
Profiler::Stopwatch Profiler::stopwatch_;
std::vector<Profiler::Row> Profiler::logs_;
bool Profiler::visible_ = false;
bool Profiler::enabled_ = false;
Profiler::Modes Profiler::mode_ = Profiler::Modes::Normal;
// Set once ReadySample has done the opening clock work, so that the next BeginSample does not
// repeat it.
bool Profiler::readySample_ = false;

void Profiler::Stopwatch::Start() {
  if (running) return;
  start = now();
  running = true;
}

void Profiler::Stopwatch::Stop() {
  if (!running) return;
  elapsed += now() - start;
  running = false;
}

void Profiler::Stopwatch::Reset() {
  running = false;
  elapsed = 0;
}

int64_t Profiler::Stopwatch::Elapsed() const { return elapsed + (running ? now() - start : 0); }

void Profiler::SetVisible(bool visible) {
  visible_ = visible;
  if (visible) Reset();
}

// Switching off keeps records and rows, so the last table stays readable while stopped.
void Profiler::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (enabled) Reset();
}

void Profiler::SetMode(Modes mode) {
  mode_ = mode;
  Reset();
}

void Profiler::Reset() {
  FrameUpdate();
  // The records go, so no open sample may point at them.
  stacks_.clear();
  records_.clear();
  logs_.clear();
}

void Profiler::ChangePattern() {
  if (!visible_) {
    SetVisible(true);
    SetEnabled(true);
    SetMode(Modes::Normal);
  } else if (enabled_) {
    SetEnabled(false);
  } else if (mode_ == Modes::Normal) {
    SetMode(Modes::Unit);
    SetEnabled(true);
  } else if (mode_ == Modes::Unit) {
    SetMode(Modes::Flat);
    SetEnabled(true);
  } else {
    SetMode(Modes::Normal);
    SetVisible(false);
  }
}

void Profiler::ReadySample() {
  if (!enabled_) return;
  if (mode_ == Modes::Normal) {
    stopwatch_.Start();
  } else if (!stacks_.empty()) {
    stacks_.back()->timer_.Stop();
  }
  readySample_ = true;
}

// Normal mode only: the timers of open samples run on while the profiler works, so that cost goes
// into each subTicks_ and frameRecord takes it off. A timer at 5000 ns with 200 ns charged counts
// as 4800. The popped record has left stacks_ and is passed separately.
void Profiler::chargeOwnTime(Record* popped) {
  stopwatch_.Stop();
  const int64_t ticks = stopwatch_.Elapsed();
  for (Record* r : stacks_) r->subTicks_ += ticks;
  if (popped != nullptr) popped->subTicks_ += ticks;
  stopwatch_.Reset();
}

bool Profiler::BeginSample(const String& name) {
  if (!readySample_) {
    if (!enabled_) return false;
    if (mode_ == Modes::Normal) {
      stopwatch_.Start();
    } else if (!stacks_.empty()) {
      // Pausing the caller makes times exclusive: a 10 ms caller with a 4 ms child shows 6 and 4,
      // where Normal shows 10 and 4.
      stacks_.back()->timer_.Stop();
    }
  }
  readySample_ = false;
  std::vector<std::unique_ptr<Record>>* parent = &records_;
  int32_t rank = 0;
  if (mode_ != Modes::Flat && !stacks_.empty()) {
    parent = &stacks_.back()->childs_;
    rank = stacks_.back()->rank_ + 1;
  }
  auto it = std::find_if(parent->begin(), parent->end(), [&](const auto& r) { return r->name_ == name; });
  Record* record = nullptr;
  if (it == parent->end()) {
    auto made = std::make_unique<Record>();
    made->name_ = name;
    made->rank_ = rank;
    record = made.get();
    parent->push_back(std::move(made));
  } else {
    record = it->get();
  }
  // Charged before the timer starts and before the push, so the new record bears none of this
  // cost.
  if (mode_ == Modes::Normal) chargeOwnTime(nullptr);
  record->timer_.Start();
  ++record->call_;
  stacks_.push_back(record);
  return true;
}

void Profiler::EndSample() {
  if (!enabled_ || stacks_.empty()) return;
  if (mode_ == Modes::Normal) stopwatch_.Start();
  Record* popped = stacks_.back();
  popped->timer_.Stop();
  stacks_.pop_back();
  // Resumes the caller that was paused when this sample opened.
  if (mode_ != Modes::Normal && !stacks_.empty()) stacks_.back()->timer_.Start();
  if (mode_ == Modes::Normal) chargeOwnTime(popped);
}

void Profiler::frameRecord(Record& r) {
  r.secondTicks_ += r.timer_.Elapsed() - r.subTicks_;
  r.subTicks_ = 0;
  // Counts frames, not calls, so records left unused in a frame are averaged over it too.
  ++r.secondCount_;
  r.timer_.Reset();
  for (auto& child : r.childs_) frameRecord(*child);
}

void Profiler::FrameUpdate() {
  if (!enabled_) return;
  for (auto& r : records_) frameRecord(*r);
  stacks_.clear();
}

void Profiler::collect(std::vector<Record*>& out, std::vector<std::unique_ptr<Record>>& list) {
  for (auto& r : list) {
    if (r->call_ < 1) continue;
    out.push_back(r.get());
    collect(out, r->childs_);
  }
}

void Profiler::SecondUpdate() {
  if (!enabled_) return;
  std::vector<Record*> all;
  collect(all, records_);
  std::vector<Row> rows;
  for (Record* r : all) {
    r->secondTicks_ += r->timer_.Elapsed();
    if (r->secondCount_ >= 1) {
      // 90,000,000 ticks over 60 frames give 1,500,000 per frame, which is 1.5 ms.
      r->Time = static_cast<double>(r->secondTicks_ / r->secondCount_) / static_cast<double>(TICK_FREQUENCY) * 1000;
      r->Count = r->call_ / r->secondCount_;
    } else {
      r->Time = 0;
      r->Count = 0;
    }
    r->secondTicks_ = 0;
    r->secondCount_ = 0;
    r->call_ = 0;
    const String indent(std::u16string(static_cast<size_t>(std::max(r->rank_, 0)), u'\u3000'));
    // Drops negligible rows; a sample called less than once per frame (30 calls in 60 frames give
    // Count 0) must reach 1 ms.
    if (r->Time < 0.01 || (r->Count < 1 && r->Time < 1.0)) continue;
    const String time = Extensions::ToString(r->Time, 3, 2);
    rows.push_back({indent, indent + r->name_ + u" (" + JString::ValueOf(r->Count) + u")", time + u" ms ", r->name_,
                    time});
  }
  logs_ = std::move(rows);
}

// One name can have a row under several callers, hence the sum. It is parsed from the displayed
// text, so it has that text's precision and misses dropped rows.
double Profiler::GetSampleTime(const String& name) {
  double sum = 0;
  for (const Row& row : logs_) {
    if (row[3] == name) sum += std::strtod(row[4].ToUtf8().c_str(), nullptr);
  }
  return sum;
}

}  // namespace orvel
