/*
 * Restores stored hits, sends them from a background thread and writes the queue back after each
 * change the sender makes. Setup fills analyticsBuffer_ and DispatchPageView starts send, which
 * works on the front hit until the queue is empty or a send fails. Both threads meet at lock_,
 * which is held only for short steps and never across a network call or a Save. The address
 * helpers at the end touch none of this state.
 */
#include "framework/service/AnalyticsTracker.h"

#include <openssl/rand.h>

#include <string>
#include <string_view>

#include "framework/app/IApplication.h"
#include "framework/io/net/Http.h"
#include "framework/io/store/PlayerPrefs.h"
#include "framework/lang/LanguagePack.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JLocale.h"
#include "framework/runtime/lang/JLong.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/runtime/util/Log.h"

namespace orvel::analytics {

std::mutex AnalyticsTracker::lock_;
std::vector<AnalyticsData> AnalyticsTracker::analyticsBuffer_;
JThreadPtr AnalyticsTracker::thread_;
// Atomic because Save and DispatchPageView test it without taking lock_.
std::atomic<bool> AnalyticsTracker::isSetup_{false};
std::mutex AnalyticsTracker::acceptedLock_;
int32_t AnalyticsTracker::accepted_ = 0;
AnalyticsTracker::PageView AnalyticsTracker::last_;

namespace {

// A language-pack choice's page view, reported from the localisation layer
// below through the hook installed here.
void ReportLanguagePackPageView(const StringArray& parts, bool dispatch) {
  AnalyticsTracker::TrackPageView(false, String(u""), parts);
  if (dispatch) AnalyticsTracker::DispatchPageView();
}
// The comma expression exists for its side effect: initialising this constant installs the hook,
// and the value true is not read.
[[maybe_unused]] const bool g_languagePackReportsPageViews =
    (LanguagePack::SetPageViewReporter(&ReportLanguagePackPageView), true);

// Views of text between the separators, empty pieces kept.
std::vector<std::u16string_view> Pieces(std::u16string_view text, char16_t sep) {
  // There is always at least one piece: an empty text gives one empty view, and "a,,b" gives "a",
  // "" and "b". The views point into the caller's text, which must outlive them.
  std::vector<std::u16string_view> out;
  size_t from = 0;
  for (;;) {
    const size_t at = text.find(sep, from);
    if (at == std::u16string_view::npos) {
      out.push_back(text.substr(from));
      return out;
    }
    out.push_back(text.substr(from, at - from));
    from = at + 1;
  }
}

}  // namespace

AnalyticsData::AnalyticsData(const String& url) : Url(url), Retry(0), Date(ClockTime::GetTime()) {}

// --- Stored form -------------------------------------------------------------------

AnalyticsTracker::StoredQueue AnalyticsTracker::ReadStoredForm(const String& text) {
  StoredQueue queue;
  if (String::IsNullOrEmpty(text) || text.Length() == 1) return queue;
  // Because empty pieces are kept, a trailing "\n" yields a last line with one field and marks the
  // queue incomplete. In "1", address, TAB, "2", TAB, "500", dropping the first character leaves
  // one hit with 2 failed sends and time 500.
  for (std::u16string_view line : Pieces(text.View().substr(1), u'\n')) {
    const std::vector<std::u16string_view> fields = Pieces(line, u'\t');
    if (fields.size() != 3) {
      queue.complete = false;
      return queue;
    }
    try {
      const int32_t retry = JInteger::ParseInt(String(fields[1]));
      const int64_t date = JLong::ParseLong(String(fields[2]));
      queue.hits.emplace_back(String(fields[0]), retry, date);
    } catch (const std::exception&) {
      queue.complete = false;
      return queue;
    }
  }
  return queue;
}

String AnalyticsTracker::MakeStoredForm(const std::vector<AnalyticsData>& hits) {
  std::u16string out = u"1";
  for (size_t i = 0; i < hits.size(); ++i) {
    if (i > 0) out += u'\n';
    const AnalyticsData& hit = hits[i];
    // A null address is written as empty text, so the line still has its three fields.
    if (!hit.Url.IsNull()) out += hit.Url.View();
    out += u'\t';
    out += String(std::to_string(hit.Retry)).View();
    out += u'\t';
    out += String(std::to_string(hit.Date)).View();
  }
  return String(out);
}

bool AnalyticsTracker::IsBuildHost(const String& url) {
  if (url.IsNull() || !url.StartsWith(u"https://")) return false;
  for (std::u16string_view host : Pieces(HOSTS.Get().IsNull() ? std::u16string_view() : HOSTS.Get().View(), u',')) {
    // A base address ends its authority with "/", so a longer host name or
    // another port never passes for it.
    if (!host.starts_with(u"https://") || !host.ends_with(u'/') || host.size() <= 9) continue;
    if (url.View().starts_with(host)) return true;
  }
  return false;
}

// --- The queue -----------------------------------------------------------------------

void AnalyticsTracker::Setup() {
  // The exchange lets one caller through even when several arrive at once. The flag is already set
  // during the restore because Save and DispatchPageView, called further down, do nothing without
  // it.
  if (isSetup_.exchange(true)) return;
  try {
    String stored;
    // The lambda writes to a local by reference, so the call has to wait for the UI thread, as the
    // last argument asks.
    IApplication::RunOnUiThread([&stored] { stored = PlayerPrefs::GetString(String(ANALYTICS_KEY), String(u"")); },
                                true);
    if (!String::IsNullOrEmpty(stored)) {
      StoredQueue queue = ReadStoredForm(stored);
      {
        std::lock_guard lock(lock_);
        analyticsBuffer_ = std::move(queue.hits);
      }
      // A line that does not read leaves the hits before it for the next
      // dispatch.
      if (!queue.complete) return;
    } else {
      const String referrer = OrvelPlugin::GetInstallReferrer(String());
      {
        std::lock_guard lock(lock_);
        analyticsBuffer_.clear();
      }
      if (!String::IsNullOrEmpty(referrer)) {
        TrackPageView(false, String(u""), StringArray{String(u"referrer"), referrer});
      } else if (!Config::DEBUG.load() && !Config::OMBRA_EDITOR.load() &&
                 Config::APPLI_TYPE.load() == Config::APPLITYPE_ANDROID) {
        const JLocalePtr locale = JLocale::GetDefault();
        TrackPageView(false, String(u""), StringArray{String(u"noreferrer"), locale ? locale->ToString() : String(u"")});
      }
      // The page views above queue nothing, so this stores "1" and the dispatch below finds an
      // empty queue. The next start then takes the restore branch and does not ask for the
      // referrer again.
      Save();
    }
    DispatchPageView();
  } catch (const std::exception& e) {
    Log::Info(String(u"analytics set-up failed"), e);
  }
}

void AnalyticsTracker::TrackPageView(bool packageName, const String& id, const StringArray& pages) {
  // Has its own lock, so reporting a page view never waits for the queue.
  std::lock_guard lock(acceptedLock_);
  ++accepted_;
  last_ = PageView{packageName, id, pages};
}

void AnalyticsTracker::DispatchPageView() {
  if (!isSetup_.load() || Config::OMBRA_EDITOR.load()) return;
  std::lock_guard lock(lock_);
  // A non-null thread_ means a sender is running; it will also reach hits behind the front one, so
  // a second is not needed.
  if (analyticsBuffer_.empty() || thread_) return;
  thread_ = std::make_shared<JThread>([] { send(); });
  try {
    // Started while lock_ is held: the new thread blocks at its first lock until this method
    // returns, so it cannot clear thread_ too early. If the start fails, thread_ is cleared here,
    // or every later dispatch would take the sender for running.
    thread_->Start();
  } catch (const std::exception& e) {
    thread_.reset();
    Log::Info(String(u"analytics sender not started"), e);
  }
}

void AnalyticsTracker::send() {
  // However the loop ends, the next dispatch may start a sender.
  struct Ended {
    ~Ended() {
      std::lock_guard lock(lock_);
      thread_.reset();
    }
  } ended;
  for (;;) {
    AnalyticsData hit;
    {
      std::lock_guard lock(lock_);
      if (analyticsBuffer_.empty()) return;
      // Works on a copy so that lock_ is free during the network call.
      hit = analyticsBuffer_.front();
    }
    // The retry test here catches hits restored with a count already at the limit; they go without
    // another attempt.
    if (!IsBuildHost(hit.Url) || hit.Retry >= MAX_RETRY) {
      {
        std::lock_guard lock(lock_);
        if (!analyticsBuffer_.empty() && analyticsBuffer_.front() == hit) analyticsBuffer_.erase(analyticsBuffer_.begin());
      }
      Save();
      Log::Info(String(u"analytics hit dropped: not a measurement host of the build, or too many failed sends"), nullptr);
      continue;
    }
    bool sent = false;
    try {
      HttpObject http(false);
      http.Connect(hit.Url, ByteArray(), false);
      // Reached only when Connect returns without throwing, which is what counts as delivered.
      sent = true;
    } catch (const std::exception& e) {
      Log::Info(String(u"analytics hit not sent"), e);
    }
    bool dropped = false;
    {
      std::lock_guard lock(lock_);
      // Only the sender removes hits, so the first one is still this hit.
      if (!analyticsBuffer_.empty()) {
        if (sent) {
          // The hit leaves the queue only after delivery, so one interrupted in mid-send stays
          // queued and may be sent again.
          analyticsBuffer_.erase(analyticsBuffer_.begin());
        } else if (++analyticsBuffer_.front().Retry >= MAX_RETRY) {
          analyticsBuffer_.erase(analyticsBuffer_.begin());
          dropped = true;
        }
      }
    }
    Save();
    if (dropped) Log::Info(String(u"analytics hit dropped after its last failed send"), nullptr);
    // One failure ends the run, even if the hit was dropped; the remaining hits wait for the next
    // dispatch.
    if (!sent) return;
  }
}

// Callers must not hold lock_: this waits for the UI thread, which takes lock_ itself, so both
// would block for good. The text is built inside the lambda and so shows the queue as it is when
// written.
void AnalyticsTracker::Save() {
  if (!isSetup_.load()) return;
  IApplication::RunOnUiThread(
      [] {
        String text;
        {
          std::lock_guard lock(lock_);
          text = MakeStoredForm(analyticsBuffer_);
        }
        PlayerPrefs::SetString(String(ANALYTICS_KEY), text);
        PlayerPrefs::Save();
      },
      true);
}

std::vector<AnalyticsData> AnalyticsTracker::GetQueue() {
  std::lock_guard lock(lock_);
  return analyticsBuffer_;
}

bool AnalyticsTracker::IsSending() {
  std::lock_guard lock(lock_);
  return thread_ != nullptr;
}

void AnalyticsTracker::ResetForTest() {
  {
    std::lock_guard lock(lock_);
    analyticsBuffer_.clear();
    thread_.reset();
  }
  isSetup_.store(false);
  std::lock_guard lock(acceptedLock_);
  accepted_ = 0;
  last_ = PageView{};
}

// --- Address helpers -----------------------------------------------------------------

String AnalyticsTracker::Encode(const String& url) {
  if (url.IsNull()) return String(u"");
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  std::u16string out;
  // Works byte by byte, so a character outside ASCII becomes several escapes: U+00E9 is C3 A9 in
  // UTF-8 and gives "%C3%A9". The bytes are unsigned to keep c >> 4 within 0..15 as an index into
  // kHex.
  for (unsigned char c : url.ToUtf8()) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.' || c == '~';
    if (plain) {
      out.push_back(static_cast<char16_t>(c));
    } else {
      out.push_back(u'%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0xF]);
    }
  }
  return String(out);
}

String AnalyticsTracker::MakeClientId() {
  std::array<unsigned char, 16> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    throw sys::InvalidOperationException(u"no random source for the client id");
  }
  // Only the high four bits change: 0xAB becomes 0x4B, so the third group of the text starts with
  // 4. The next line sets the top two bits, turning 0xFF into 0xBF.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // the standard variant
  static constexpr char16_t kHex[] = u"0123456789abcdef";
  std::u16string text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Hyphens before bytes 4, 6, 8 and 10 give groups of 8, 4, 4, 4 and 12 digits: 32 digits and 4
    // hyphens.
    if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back(u'-');
    text.push_back(kHex[bytes[i] >> 4]);
    text.push_back(kHex[bytes[i] & 0xF]);
  }
  return String(text);
}

String AnalyticsTracker::GetApplicationName() {
  const String package = OrvelPlugin::GetPackageName();
  if (package.IsNull()) return String(u"");
  // For "com.example.game" the last "." is at 11, so the text from 12 on, "game", is returned.
  return package.Substring(package.LastIndexOf(u'.') + 1);
}

}  // namespace orvel::analytics
