#include "engine/host/FrameClock.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace engine {

namespace {

using Steady = std::chrono::steady_clock;

// How long the driver waits for a thread that neither parks nor ends, and how
// long a parked thread waits for a driver that does not sleep. Both only
// guard against a thread blocked on something other than the clock: work
// between two sleeps may take long on a slow machine and is still waited for.
constexpr auto kWorkerStall = std::chrono::seconds(30);
constexpr auto kDriverStall = std::chrono::seconds(10);
constexpr auto kPoll = std::chrono::milliseconds(50);
// A sleep after Open: the run is over, the thread goes on soon.
constexpr int32_t kOpenSleepMaxMillis = 100;

void RealWait(int32_t millis) {
  std::this_thread::sleep_for(std::chrono::milliseconds(std::clamp(millis, 0, kOpenSleepMaxMillis)));
}

}  // namespace

struct FrameClock::Schedule {
  // One thread on the schedule.
  struct Record {
    // Parked: waits for time to reach `deadline`. Running: the driver waits
    // for it. Loose: runs unwaited for (a thread first met in a sleep, or one
    // given up on) until its next sleep. Gone: ended.
    enum class State { Parked, Running, Loose, Gone };
    State state = State::Loose;  // guarded by Schedule::mutex
    int64_t deadline = 0;
    bool work = false;  // held work (HoldForWork), not a thread
  };

  Schedule(std::thread::id d, int64_t start) : driver(d), now(start) {}

  const std::thread::id driver;
  std::atomic<int64_t> now;
  std::mutex mutex;
  std::condition_variable changed;
  // Everything below is guarded by mutex.
  std::vector<std::shared_ptr<Record>> records;  // not Gone
  int32_t running = 0;                           // records Running
  uint64_t version = 0;                          // moves on every park, end and admission
  uint64_t driverSleeps = 0;
  bool driverInSleep = false;
  bool open = false;

  void setState(Record& r, Record::State s) {
    if (r.state == Record::State::Running) --running;
    if (s == Record::State::Running) ++running;
    r.state = s;
    ++version;
  }

  std::shared_ptr<Record> add(Record::State s, int64_t deadline) {
    auto r = std::make_shared<Record>();
    r->deadline = deadline;
    setState(*r, s);
    records.push_back(r);
    return r;
  }

  void leave(const std::shared_ptr<Record>& r) {
    std::lock_guard lock(mutex);
    if (r->state == Record::State::Gone) return;
    setState(*r, Record::State::Gone);
    std::erase(records, r);
    changed.notify_all();
  }

  // Held work the driver still waits for.
  bool workPending() const {
    return std::any_of(records.begin(), records.end(),
                       [](const auto& r) { return r->work && r->state == Record::State::Running; });
  }

  // Lets every parked thread whose sleep has ended run.
  void wakeDue() {
    bool woke = false;
    for (const auto& r : records) {
      if (r->state == Record::State::Parked && r->deadline <= now.load()) {
        setState(*r, Record::State::Running);
        woke = true;
      }
    }
    if (woke) changed.notify_all();
  }

  void driverSleep(int32_t millis) {
    if (millis > 0) now.fetch_add(millis);
    std::unique_lock lock(mutex);
    ++driverSleeps;
    if (open) return;
    driverInSleep = true;
    uint64_t seen = version;
    auto since = Steady::now();
    for (;;) {
      // Sleepers wake only once held work has ended, so whether they see it
      // ended never depends on how fast it was.
      if (!workPending()) wakeDue();
      if (running == 0) break;
      changed.wait_for(lock, kPoll);
      if (version != seen) {
        seen = version;
        since = Steady::now();
      } else if (Steady::now() - since > kWorkerStall) {
        for (const auto& r : records) {
          if (r->state == Record::State::Running) setState(*r, Record::State::Loose);
        }
      }
    }
    driverInSleep = false;
    changed.notify_all();
  }

  // Parks `r` until time reaches its deadline and the driver lets it run.
  void park(std::unique_lock<std::mutex>& lock, Record& r, int64_t deadline) {
    r.deadline = deadline;
    setState(r, Record::State::Parked);
    changed.notify_all();
    uint64_t seen = driverSleeps;
    auto since = Steady::now();
    while (r.state == Record::State::Parked && !open) {
      changed.wait_for(lock, kPoll);
      if (driverSleeps != seen || driverInSleep) {
        seen = driverSleeps;
        since = Steady::now();
      } else if (Steady::now() - since > kDriverStall) {
        setState(r, Record::State::Loose);
      }
    }
  }
};

using Record = FrameClock::Schedule::Record;

namespace {

// The calling thread's record on the schedule it last slept on; it leaves
// that schedule when the thread ends.
struct Holder {
  std::weak_ptr<FrameClock::Schedule> schedule;
  std::shared_ptr<Record> record;
  void Leave() {
    if (auto s = schedule.lock(); s && record) s->leave(record);
    schedule.reset();
    record = nullptr;
  }
  ~Holder() { Leave(); }
};
thread_local Holder t_holder;

class Admission final : public sys::ThreadAdmission {
 public:
  Admission(std::shared_ptr<FrameClock::Schedule> s, std::shared_ptr<Record> r)
      : schedule_(std::move(s)), record_(std::move(r)) {}
  // A thread that never started leaves in its place.
  ~Admission() override {
    if (!entered_) schedule_->leave(record_);
  }

  void Enter() override {
    entered_ = true;
    t_holder.Leave();
    t_holder.schedule = schedule_;
    t_holder.record = record_;
    std::unique_lock lock(schedule_->mutex);
    if (record_->state != Record::State::Parked) return;
    schedule_->park(lock, *record_, record_->deadline);
  }

  void Leave() override {
    if (t_holder.record == record_) t_holder.Leave();
    schedule_->leave(record_);
  }

 private:
  std::shared_ptr<FrameClock::Schedule> schedule_;
  std::shared_ptr<Record> record_;
  bool entered_ = false;
};

}  // namespace

FrameClock::FrameClock(std::thread::id driver, int64_t startMillis)
    : schedule_(std::make_shared<Schedule>(driver, startMillis)) {}

FrameClock::~FrameClock() { Open(); }

int64_t FrameClock::NowMillis() { return schedule_->now.load(); }

void FrameClock::Open() {
  std::lock_guard lock(schedule_->mutex);
  schedule_->open = true;
  schedule_->changed.notify_all();
}

std::shared_ptr<sys::ThreadAdmission> FrameClock::AdmitThread() {
  std::lock_guard lock(schedule_->mutex);
  if (schedule_->open) return nullptr;
  // Parked with its sleep over: it runs in the driver's next sleep, or in the
  // one going on when a thread the driver waits for starts it.
  auto record = schedule_->add(Record::State::Parked, schedule_->now.load());
  schedule_->changed.notify_all();
  return std::make_shared<Admission>(schedule_, std::move(record));
}

std::shared_ptr<void> FrameClock::HoldForWork() {
  std::lock_guard lock(schedule_->mutex);
  if (schedule_->open) return nullptr;
  auto record = schedule_->add(Record::State::Running, schedule_->now.load());
  record->work = true;
  schedule_->changed.notify_all();
  Record* address = record.get();
  return std::shared_ptr<void>(address, [schedule = schedule_, record = std::move(record)](void*) {
    schedule->leave(record);
  });
}

void FrameClock::SleepMillis(int32_t millis) {
  Schedule& s = *schedule_;
  if (std::this_thread::get_id() == s.driver) {
    s.driverSleep(millis);
    std::this_thread::yield();
    return;
  }
  if (t_holder.schedule.lock() != schedule_) {
    t_holder.Leave();
    std::lock_guard lock(s.mutex);
    if (!s.open) {
      t_holder.schedule = schedule_;
      t_holder.record = s.add(Record::State::Loose, s.now.load());
    }
  }
  std::unique_lock lock(s.mutex);
  if (s.open || !t_holder.record) {
    lock.unlock();
    RealWait(millis);
    return;
  }
  s.park(lock, *t_holder.record, s.now.load() + std::max(millis, 0));
}

}  // namespace engine
