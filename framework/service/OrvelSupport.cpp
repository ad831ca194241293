// The client's support transfers: an upload of data with its report, and
// the download of a file support left under a code.

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/sys/Exception.h"
#include "framework/app/ActionReplay.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/io/net/Http.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/JCalendar.h"
#include "framework/runtime/lang/JLocale.h"
#include "framework/runtime/lang/JSystem.h"
#include "framework/runtime/lang/URLEncoder.h"
#include "framework/service/OrvelBase.h"

namespace orvel {

namespace {

String Num(int64_t value) { return String(std::to_string(value)); }

// Pads to two digits for the time label: 7 gives "07", 12 stays "12".
String Two(int32_t value) { return value < 10 ? u"0" + Num(value) : Num(value); }

String PlatformName() {
  switch (Config::Platform()) {
    case Platforms::Android:
      return u"Android";
    case Platforms::iOS:
      return u"iOS";
    case Platforms::NSwitch:
      return u"NSwitch";
    case Platforms::PS4:
      return u"PS4";
    case Platforms::x86:
      return u"x86";
  }
  // Reached for a platform value that no case names.
  return u"Android";
}

String DeviceText() {
  if (Config::OMBRA_EDITOR.load()) return u"Editor";
  if (Config::APPLI_TYPE.load() == Config::APPLITYPE_ANDROID) {
    String model;
    // The lambda writes to a local through a reference, so it must have run before this function
    // returns.
    IApplication::RunOnUiThread([&model] { model = OrvelPlugin::GetModel(); }, true);
    return model;
  }
  return u"iOS";
}

ByteArray Utf8(const String& text) {
  const std::string bytes = text.ToUtf8();
  ByteArray out(static_cast<int32_t>(bytes.size()));
  // An empty text skips the copy, so no pointer of an empty array is used.
  if (!bytes.empty()) std::memcpy(out.Data(), bytes.data(), bytes.size());
  return out;
}

// The name without backspace, carriage return, line feed and tab, trimmed
// of blanks at both ends.
std::u16string CleanName(const String& name) {
  std::u16string out;
  if (name.IsNull()) return out;
  for (const char16_t c : name.View()) {
    if (c != u'\b' && c != u'\r' && c != u'\n' && c != u'\t') out.push_back(c);
  }
  const size_t first = out.find_first_not_of(u' ');
  // A name of nothing but blanks ends as an empty text, which Label takes as no name.
  if (first == std::u16string::npos) return u"";
  const size_t last = out.find_last_not_of(u' ');
  return out.substr(first, last - first + 1);
}

// Builds the name an upload carries: local time in brackets, then the cleaned name. 7 March 2024,
// 09:05:02 gives "(2024.03.07_09.05.02)". The padding keeps the fields at a fixed width.
String Label(const String& name) {
  const auto cal = JCalendar::GetInstance();
  cal->SetTimeInMillis(JSystem::CurrentTimeMillis());
  // The calendar counts months from 0, so March arrives as 2 and needs the 1 added.
  const String time = Num(cal->Get(JCalendar::YEAR)) + u"." + Two(cal->Get(JCalendar::MONTH) + 1) + u"." +
                      Two(cal->Get(JCalendar::DAY_OF_MONTH)) + u"_" + Two(cal->Get(JCalendar::HOUR_OF_DAY)) + u"." +
                      Two(cal->Get(JCalendar::MINUTE)) + u"." + Two(cal->Get(JCalendar::SECOND));
  const std::u16string cleaned = CleanName(name);
  // The separating space is encoded together with the name; without a name neither is added.
  const String tail = cleaned.empty() ? String(u"") : URLEncoder::Encode(String(u" " + cleaned));
  return u"(" + time + u")" + tail;
}

// Callers without a progress display pass null, as the short forms of SpOut and SpIn do.
void SetProgress(std::atomic<int32_t>* progress, int32_t value) {
  if (progress) progress->store(value);
}

String VersionQuery() { return u"&ver=" + Num(Config::APPLI_VERSION.load()); }

}  // namespace

// The address already opens its query with "?pid=", so whatever is appended later must begin with
// "&".
String OrvelBase::SupportAddress(const String& script) {
  return u"https://" + SUPPORT_HOST.Get() + u"/" + SUPPORT_PATH.Get() + u"/" + script + u"?pid=" +
         Num(Config::PID.load());
}

// Upload, download and deletion all take their address from here, so they reach the same script as
// long as DEBUG and the replay mode stay unchanged between them.
String OrvelBase::URL_SP() {
  const bool debug = Config::DEBUG.load() || ActionReplay::Mode.load() != ActionReplay::MODE_OFF;
  return SupportAddress(debug ? u"save_debug.php" : u"save.php");
}

void OrvelBase::SpOut(const ByteArray& data, const String& name, const String& infomation,
                      const std::exception* error) {
  SpOut(nullptr, data, name, infomation, error);
}

// Uploads the report and the data as a row of steps. They are all built before the first is sent,
// so null data throws before any transfer starts. Send pulls steps through the first callback and
// reports completion through the second.
void OrvelBase::SpOut(std::atomic<int32_t>* progress, const ByteArray& data, const String& name,
                      const String& infomation, const std::exception* error) {
  SetProgress(progress, 0);
  const String label = Label(name);
  const String package = OrvelPlugin::GetPackageName();
  const String base = URL_SP() + VersionQuery() + (error ? u"&err=1" : u"") + u"&pkg=" + package;
  String information = u"pkg=" + package;
  if (!infomation.IsNull()) information = information + u"\n" + infomation;
  std::vector<SpTask> steps = MakeSendDataTask(data, information, error);
  const auto total = static_cast<int32_t>(steps.size());
  int32_t done = 0;
  SupportTransfer::Send(
      base, u"&name=" + label,
      [&]() -> std::optional<SpTask> {
        // Hands out the current step without moving on. Only the completion callback advances, so
        // asking again before that yields the same step.
        if (done >= total) return std::nullopt;
        return steps[static_cast<size_t>(done)];
      },
      [&] {
        // Lets go of the finished step's data, which is not needed again. This must come before
        // done is raised, as done is still its index. With 4 steps, the third completion reports 3
        // * 100 / 4 = 75.
        steps[static_cast<size_t>(done)].Data = ByteArray();
        ++done;
        SetProgress(progress, done * 100 / total);
      });
}

// Writes the report as "name=value" lines and has it split into tasks along with the data. The
// caller's text is inserted as it is and closed with a line feed if it lacks one, so that a
// following "error=" starts on its own line.
std::vector<OrvelBase::SpTask> OrvelBase::MakeSendDataTask(const ByteArray& data, const String& infomation,
                                                           const std::exception* error) {
  if (data.IsNull()) throw sys::ArgumentNullException(u"data");
  std::u16string report = u"dev=" + std::u16string(PlatformName().View()) + u"[" +
                          std::u16string(DeviceText().View()) + u"]\n";
  report += u"ver=" + std::u16string(Num(Config::APPLI_VERSION.load()).View()) + u"\n";
  const String userId = GetInstance().GetUserId();
  // The user id line is left out when there is none, whereas the locale line is written even
  // without a locale, with an empty value.
  if (!String::IsNullOrEmpty(userId)) report += u"userid=" + std::u16string(userId.View()) + u"\n";
  const JLocalePtr locale = JLocale::GetDefault();
  report += u"locale=" + std::u16string(locale ? locale->ToString().View() : u"") + u"\n";
  if (!String::IsNullOrEmpty(infomation)) {
    report += infomation.View();
    if (!infomation.EndsWith(u"\n")) report += u"\n";
  }
  if (error) {
    report += u"error=";
    report += SupportTransfer::ErrorText(sys::ExceptionText(*error), SupportTransfer::ErrorStatus(*error)).View();
  }
  return SupportTransfer::MakeTasks(Utf8(String(report)), data, SP_CHUNK_SIZE);
}

ByteArray OrvelBase::SpIn(const String& code) { return SpIn(nullptr, code); }

// Downloads a file in chunks: ask its size, plan the chunks, fetch and join them, then request
// deletion of the server's copy. An unknown size gives an empty array and skips the rest, deletion
// included.
ByteArray OrvelBase::SpIn(std::atomic<int32_t>* progress, const String& code) {
  SetProgress(progress, 0);
  // Decides both the file asked for, "save.bin" without a code, and whether a deletion follows at
  // the end.
  const bool named = !String::IsNullOrEmpty(code);
  const String address =
      URL_SP() + VersionQuery() + u"&load=" + (named ? URLEncoder::Encode(code) + u".bin" : String(u"save.bin"));
  const std::optional<int32_t> size = SupportTransfer::AskSize(address);
  if (!size) return ByteArray(0);
  const std::vector<SupportTransfer::Chunk> chunks = SupportTransfer::MakeChunks(*size, SP_CHUNK_SIZE);
  std::vector<uint8_t> data;
  size_t next = 0;
  SupportTransfer::Fetch(
      address,
      [&]() -> std::optional<SupportTransfer::Chunk> {
        if (next >= chunks.size()) return std::nullopt;
        // The index moves on as soon as a chunk is handed out, unlike the upload, where completion
        // moves it.
        return chunks[next++];
      },
      [&](const SupportTransfer::Chunk& chunk, const ByteArray& bytes) {
        // Bytes are appended in the order of delivery and the chunk's offset is not used to place
        // them, so chunks must arrive in the order they were handed out.
        data.insert(data.end(), bytes.Data(), bytes.Data() + bytes.Length());
        // The end of this chunk as a percentage of the whole. The product is formed in 64 bits
        // because 30,000,000 * 100 would not fit in 32.
        SetProgress(progress, static_cast<int32_t>(static_cast<int64_t>(chunk.offset + chunk.length) * 100 / *size));
      });
  ByteArray out(static_cast<int32_t>(data.size()));
  if (!data.empty()) std::memcpy(out.Data(), data.data(), data.size());
  // Deletion is requested only after the fetched bytes are copied out, and only for a file named
  // by a code; "save.bin" stays, and so does everything while DEBUG is set.
  if (!Config::DEBUG.load() && named) {
    Http::Connect(URL_SP() + VersionQuery() + u"&delete=" + URLEncoder::Encode(code) + u".bin", ByteArray(), true);
  }
  return out;
}

}  // namespace orvel
