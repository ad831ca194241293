#pragma once
// The framework's queue of measurement hits. A hit is one whole request
// address; a sender thread delivers the queued hits one by one, oldest
// first, and the queue survives restarts in the preferences under
// ANALYTICS_KEY. This build makes no hits: TrackPageView accepts a page view
// and queues nothing (it keeps the last one and a count, so a test can see
// what reached it), so the queue only holds hits restored from the stored
// form, which the sender delivers and removes. A language-pack choice
// reports its page view here (the hook LanguagePack::SetPageViewReporter,
// installed at program start), and a saved choice dispatches.
//
// Stored form: "1" (the format), then a line per hit in queue order, joined
// by "\n" with none after the last: the address, a TAB, the failed sends in
// decimal, a TAB, the trusted-clock time (ms) the hit was made in decimal.
// An empty queue is "1" alone.
//
// A hit goes only to the build's measurement hosts (HOSTS, HTTPS only): one
// for any other address is dropped unsent, and a hit is dropped once
// MAX_RETRY sends of it failed, so a dead address never blocks the queue.
//
// Threads: the queue is guarded by lock_; the preferences are read and
// written on the UI thread (Save hands over and waits, holding no lock); at
// most one sender runs (thread_).

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "framework/app/Config.h"
#include "framework/runtime/lang/Base.h"
#include "framework/runtime/lang/JThread.h"

namespace orvel::analytics {

enum class HitType : int32_t {
  PageView = 0,
  ScreenView = 1,
  Event = 2,
  Transaction = 3,
  Item = 4,
  Social = 5,
  Exception = 6,
  Timing = 7,
};

// The hit-type texts in the order of HitType.
inline constexpr std::array<const char16_t*, 8> HIT_TYPES{u"pageview", u"screenview", u"event", u"transaction",
                                                          u"item",     u"social",     u"exception", u"timing"};

// One queued hit.
struct AnalyticsData {
  String Url;
  int32_t Retry = 0;  // failed sends so far
  int64_t Date = 0;   // trusted-clock ms when the hit was made

  AnalyticsData() = default;
  // A hit made now: no failed send yet.
  explicit AnalyticsData(const String& url);
  AnalyticsData(const String& url, int32_t retry, int64_t date) : Url(url), Retry(retry), Date(date) {}
  friend bool operator==(const AnalyticsData&, const AnalyticsData&) = default;
};

class AnalyticsTracker {
 public:
  AnalyticsTracker() = delete;

  static constexpr const char16_t* ANALYTICS_KEY = u"_AnalyticsTracker";
  // Sends of one hit that may fail before the hit is dropped.
  static constexpr int32_t MAX_RETRY = 10;
  // The build's measurement hosts: base addresses "https://host[:port]/"
  // separated by ",". A hit is sent only when its address begins with one.
  static inline ConfigText HOSTS{u"https://analytics.skybase.invalid/"};

  // Restores the queue once per process (later calls do nothing) and
  // dispatches it. No stored text is a first start: the install referrer is
  // asked for and "1" is stored. A stored line that does not read ends the
  // restore there, keeping the hits before it and sending nothing yet. Any
  // failure is swallowed.
  static void Setup();
  // A page view of the tracking id `id` with its path segments: nothing is
  // queued or sent.
  static void TrackPageView(bool packageName, const String& id, const StringArray& pages);
  // Starts the sender when the tracker is set up, the queue holds a hit, no
  // sender runs and the program is not in the engine's editor.
  static void DispatchPageView();
  // Writes the queue's stored form to the preferences (on the UI thread,
  // waiting); nothing before Setup.
  static void Save();

  // Helpers for building hit addresses: the text's UTF-8 bytes
  // percent-encoded (only letters, digits and "-_.~" stay); a fresh random
  // GUID, 36 lower-case characters with hyphens; the package name after its
  // last ".".
  static String Encode(const String& url);
  static String MakeClientId();
  static String GetApplicationName();

  // The stored form and its reading. The reader skips the first character
  // (the format) without checking it; a null or empty text, or the format
  // character alone, reads as an empty, complete queue. The rest is split
  // at "\n" into lines of three TAB-separated fields (address, failed
  // sends, time). `complete` is false at the first line that does not read:
  // `hits` then holds the lines before it.
  struct StoredQueue {
    std::vector<AnalyticsData> hits;
    bool complete = true;
  };
  static StoredQueue ReadStoredForm(const String& text);
  static String MakeStoredForm(const std::vector<AnalyticsData>& hits);
  // The address begins with one of HOSTS (each an "https://" address).
  static bool IsBuildHost(const String& url);

  // The queue as it stands, and whether a sender runs.
  static std::vector<AnalyticsData> GetQueue();
  static bool IsSending();
  // Forgets the queue, the set-up mark and what was accepted (tests; no
  // sender may run).
  static void ResetForTest();

 private:
  friend class AnalyticsTrackerTestPeer;
  struct PageView {
    bool packageName = false;
    String id;
    StringArray pages;
  };
  // The sender's loop, on its own thread.
  static void send();

  static std::mutex lock_;
  static std::vector<AnalyticsData> analyticsBuffer_;  // guarded by lock_
  static JThreadPtr thread_;                           // guarded by lock_
  static std::atomic<bool> isSetup_;
  static std::mutex acceptedLock_;
  static int32_t accepted_;  // guarded by acceptedLock_
  static PageView last_;     // guarded by acceptedLock_
};

}  // namespace orvel::analytics
