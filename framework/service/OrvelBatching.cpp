// Start-up batching: the start's requests recorded by address patterns,
// replayed at the next launch as one "batch.php" request, and each start
// request answered from the batch once.

#include <algorithm>
#include <cstdio>
#include <regex>
#include <string>

#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/io/serial/Base64.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/io/store/Encrypter.h"
#include "framework/io/store/PlayerPrefs.h"
#include "framework/io/store/ScrambleSettings.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JSystem.h"
#include "framework/runtime/lang/URLDecoder.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/Log.h"
#include "framework/service/OrvelBase.h"

namespace orvel {

namespace {

// The patterns every batching start records by, "number\texpression".
constexpr const char16_t* kBatchPatterns[] = {
    u"login\\.php\\?userid=[0-9]+",
    u"counter\\.php\\?values=boot\\+1&",
    u"appli\\.php\\?mode=update",
    u"regist_friend\\.php",
    u"friend_get\\.php",
    u"arena_log\\.php\\?mode=list",
    u"gamedata\\.php\\?mode=get",
    u"1\tlineup\\.php\\?mode=list",
    u"friend_random\\.php",
};

// The compiled forms of connectBatchingCgiList_, in its order; guarded by
// connectBatchingLock_.
std::vector<std::regex>& BatchRegexes() {
  static std::vector<std::regex> compiled;
  return compiled;
}

// One pattern text as its number and its stored expression (enclosed in
// word boundaries).
std::pair<int32_t, String> ParseBatchPattern(const String& text) {
  const int32_t tab = text.IndexOf(u'\t');
  const int32_t number = tab < 0 ? 0 : JInteger::ParseInt(text.Substring(0, tab));
  const String expression = tab < 0 ? text : text.Substring(tab + 1);
  return {number, u"\\b" + expression + u"\\b"};
}

std::regex CompileBatchPattern(const String& expression) {
  try {
    return std::regex(expression.ToUtf8(), std::regex::ECMAScript);
  } catch (const std::regex_error& e) {
    throw sys::ArgumentException(u"not a regular expression: " + expression + u" (" + String::FromUtf8(e.what()) +
                                 u")");
  }
}

bool BatchMatches(const std::regex& pattern, const String& decoded) {
  return !decoded.IsNull() && std::regex_search(decoded.ToUtf8(), pattern);
}

// The address without its query: what the debug log may show of a request.
String WithoutQuery(const String& address) {
  if (address.IsNull()) return String(u"");
  const int32_t q = address.IndexOf(u'?');
  return q < 0 ? address : address.Substring(0, q);
}

bool BatchLogging() { return Config::DEBUG.load() && Log::IsPrinting.load(); }

// An answer as the debug log shows it: an "OK" answer by its status alone
// (its payload may hold the player's ids), an error answer with its code
// and text, line breaks as "\n", cut to 100 characters.
String AnswerForLog(const ByteArray& answer) {
  if (answer.IsNull()) return String(u"");
  std::string text(reinterpret_cast<const char*>(answer.Data()), static_cast<size_t>(answer.Length()));
  if (text.starts_with("OK")) text = "OK";
  String shown = String::FromUtf8(text);
  std::u16string escaped;
  for (char16_t c : shown.View()) {
    if (c == u'\n') {
      escaped += u"\\n";
    } else {
      escaped += c;
    }
  }
  if (escaped.size() > 100) escaped = escaped.substr(0, 100) + u"...";
  return String(escaped);
}

}  // namespace

bool OrvelBase::ConnectCommand::Equals(const String& url, const ByteArray& send) const {
  if (!(url_ == url)) return false;
  if (send_.IsNull() || send.IsNull()) return send_.IsNull() && send.IsNull();
  return send_.Length() == send.Length() && std::equal(send_.begin(), send_.end(), send.begin());
}

void OrvelBase::StartConnectBatching(const StringArray& extCgiList) {
  if (OfflineMode()) return;
  std::vector<std::pair<int32_t, String>> patterns;
  for (const char16_t* text : kBatchPatterns) patterns.push_back(ParseBatchPattern(String(text)));
  if (!extCgiList.IsNull()) {
    for (const String& text : extCgiList) {
      if (!text.IsNull()) patterns.push_back(ParseBatchPattern(text));
    }
  }
  std::vector<std::regex> compiled;
  for (const auto& p : patterns) compiled.push_back(CompileBatchPattern(p.second));

  std::vector<ConnectCommand> previous;
  IApplication::RunOnUiThread(
      [&previous] {
        const String key(BATCH_CONNECTION_PREF);
        if (!PlayerPrefs::HasKey(key)) return;
        const String text = PlayerPrefs::GetString(key);
        if (text.IsNull()) return;
        try {
          previous = ReadConnectBatching(text);
        } catch (const std::exception& e) {
          Log::Info(String(u"BATCH_CONNECTION is damaged: no batch"), &e);
          previous.clear();
        }
      },
      true);
  {
    std::lock_guard lock(connectBatchingLock_);
    connectBatchingCgiList_ = patterns;
    BatchRegexes() = std::move(compiled);
    connectBatching_.clear();
    connectBatchingNew_.clear();
    connectBatchingCgi_.clear();
  }
  if (!previous.empty()) {
    const int64_t began = JSystem::CurrentTimeMillis();
    const Array<ByteArray> pieces = CgiBatch(MakeConnectBatchBody(previous));
    const int64_t elapsed = JSystem::CurrentTimeMillis() - began;
    for (size_t i = 0; i < previous.size() && !pieces.IsNull() && i < static_cast<size_t>(pieces.Length()); ++i) {
      previous[i].result_ = pieces[static_cast<int32_t>(i)];
    }
    if (BatchLogging()) {
      String text = u"通信バッチの実行結果(" + String(std::to_string(elapsed)) + u"ms)";
      for (size_t i = 0; i < previous.size(); ++i) {
        const ByteArray& result = previous[i].result_;
        char length[16];
        std::snprintf(length, sizeof length, "%3d", result.IsNull() ? 0 : result.Length());
        text += u"\n#" + String(std::to_string(i + 1)) + u" " + WithoutQuery(previous[i].decodeUrl_);
        text += u"\n\t[" + String::FromUtf8(length) + u" bytes] " + AnswerForLog(result);
      }
      Log::Info(text, nullptr);
    }
    std::lock_guard lock(connectBatchingLock_);
    connectBatching_ = std::move(previous);
  }
  isStartConnectBatching_.store(true);
}

void OrvelBase::EndConnectBatching() {
  if (!isStartConnectBatching_.exchange(false)) return;
  std::vector<ConnectCommand> recording;
  std::vector<String> record;
  {
    std::lock_guard lock(connectBatchingLock_);
    const std::vector<std::regex>& compiled = BatchRegexes();
    for (size_t p = 0; p < connectBatchingCgiList_.size() && p < compiled.size(); ++p) {
      if ((connectBatchingCgiList_[p].first & 1) == 0) continue;
      const std::regex& pattern = compiled[p];
      const bool made = std::any_of(connectBatchingNew_.begin(), connectBatchingNew_.end(),
                                    [&](const ConnectCommand& c) { return BatchMatches(pattern, c.decodeUrl_); });
      if (made) continue;
      for (const ConnectCommand& c : connectBatching_) {
        if (BatchMatches(pattern, c.decodeUrl_)) connectBatchingNew_.push_back(c);
      }
    }
    recording = connectBatchingNew_;
    record = connectBatchingCgi_;
  }
  const String text = WriteConnectBatching(recording);
  IApplication::RunOnUiThread(
      [&text] {
        PlayerPrefs::SetString(String(BATCH_CONNECTION_PREF), text);
        PlayerPrefs::Save();
      },
      true);
  if (BatchLogging()) {
    String log(u"バッチ記録\t接続先");
    for (const String& line : record) log += u"\n" + WithoutQuery(line);
    Log::Info(log, nullptr);
  }
}

Array<ByteArray> OrvelBase::CgiBatch(const ByteArray& post) {
  if (OfflineMode()) return Array<ByteArray>();
  return HttpConnect(MakeUrl(u"batch.php", post), post, true, true);
}

ByteArray OrvelBase::RegistConnectBatching(const String& url, const ByteArray& send, bool check) {
  const Array<ByteArray> pieces = RegistConnectBatching(url, send, check, false);
  if (pieces.IsNull()) return ByteArray();
  return pieces.Length() == 0 ? ByteArray() : pieces[0];
}

Array<ByteArray> OrvelBase::RegistConnectBatching(const String& url, const ByteArray& send, bool check, bool split) {
  if (OfflineMode() || url.IsNull() || !isStartConnectBatching_.load() || !url.Contains(u".php")) {
    return Array<ByteArray>();
  }
  const String decoded = DecodeUrl(url);
  ByteArray answer;
  {
    std::lock_guard lock(connectBatchingLock_);
    for (ConnectCommand& c : connectBatching_) {
      if (!c.result_.IsNull() && c.Equals(url, send)) {
        answer = c.result_;
        // An equal request later in the start goes out on its own.
        c.result_ = ByteArray();
        break;
      }
    }
    const bool recorded = std::any_of(connectBatchingNew_.begin(), connectBatchingNew_.end(),
                                      [&](const ConnectCommand& c) { return c.Equals(url, send); });
    if (!recorded) {
      const std::vector<std::regex>& compiled = BatchRegexes();
      const bool matched = std::any_of(compiled.begin(), compiled.end(),
                                       [&](const std::regex& pattern) { return BatchMatches(pattern, decoded); });
      if (matched) {
        connectBatchingNew_.emplace_back(url, decoded, send.Clone());
        connectBatchingCgi_.push_back(u"○\t" + decoded);
      } else {
        connectBatchingCgi_.push_back(u"×\t" + decoded);
      }
    }
  }
  if (answer.IsNull()) return Array<ByteArray>();
  return ReadConnectBatchAnswer(answer, check, split);
}

String OrvelBase::DecodeUrl(const String& url) {
  if (url.IsNull()) return String();
  std::u16string text(url.View());
  // The scrambled query back in its place.
  size_t at = std::u16string::npos;
  for (size_t from = text.find(u"_1="); from != std::u16string::npos; from = text.find(u"_1=", from + 1)) {
    if (from > 0 && (text[from - 1] == u'?' || text[from - 1] == u'&')) {
      at = from;
      break;
    }
  }
  if (at != std::u16string::npos) {
    const size_t end = std::min(text.find(u'&', at), text.size());
    try {
      const ByteArray bytes = Base64::Decode(URLDecoder::Decode(String(text.substr(at + 3, end - at - 3))));
      const ByteArray key = ScrambleSettings::QueryKey();
      if (!bytes.IsNull() && !key.IsNull() && key.Length() > 0) {
        Encrypter::Decode(bytes, key);
        const String plain = String::FromUtf8(
            std::string_view(reinterpret_cast<const char*>(bytes.Data()), static_cast<size_t>(bytes.Length())));
        text.replace(at, end - at, plain.View());
      }
    } catch (const std::exception&) {
      // "_1" stays as it was sent.
    }
  }
  try {
    text = std::u16string(URLDecoder::Decode(String(text)).View());
  } catch (const std::exception&) {
    // A "%" without two hex digits: the address stays encoded.
  }
  const size_t q = text.find(u'?');
  if (q == std::u16string::npos) return String(text);
  std::vector<std::u16string_view> kept;
  const std::u16string_view params = std::u16string_view(text).substr(q + 1);
  for (size_t from = 0;;) {
    const size_t end = std::min(params.find(u'&', from), params.size());
    const std::u16string_view piece = params.substr(from, end - from);
    const bool dropped = piece.starts_with(u"_2=") || piece.starts_with(u"hl=") || piece.starts_with(u"log=") ||
                         std::find(kept.begin(), kept.end(), piece) != kept.end();
    if (!dropped) kept.push_back(piece);
    if (end == params.size()) break;
    from = end + 1;
  }
  std::u16string out = text.substr(0, q + 1);
  for (size_t i = 0; i < kept.size(); ++i) {
    if (i > 0) out += u'&';
    out += kept[i];
  }
  return String(out);
}

String OrvelBase::WriteConnectBatching(const std::vector<ConnectCommand>& commands) {
  const auto out = std::make_shared<ByteArrayOutputStream>();
  StreamUtil::WriteInt(out, static_cast<int32_t>(commands.size()));
  for (const ConnectCommand& c : commands) {
    StreamUtil::WriteString(out, c.url_);
    // The decoded address holds the query in plain: it is made again on
    // reading instead of kept.
    StreamUtil::WriteString(out, String());
    StreamUtil::Write(out, c.send_, true);
  }
  return Base64::Encode(out->ToByteArray());
}

std::vector<OrvelBase::ConnectCommand> OrvelBase::ReadConnectBatching(const String& text) {
  const ByteArray bytes = Base64::Decode(text);
  if (bytes.IsNull()) throw IllegalFileException(String(u"the batch recording is not Base64"));
  const auto in = std::make_shared<ByteArrayInputStream>(bytes);
  const int32_t count = StreamUtil::ReadInt(in);
  // Each request takes at least 12 bytes: refuse counts the data cannot hold.
  if (count < 0 || count > in->Remaining() / 12) {
    throw IllegalFileException(u"batch request count " + String(std::to_string(count)));
  }
  std::vector<ConnectCommand> commands;
  commands.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    String url = StreamUtil::ReadString(in);
    StreamUtil::ReadString(in);
    ByteArray send = StreamUtil::Read(in, true);
    if (url.IsNull()) throw IllegalFileException(String(u"batch request without an address"));
    String decoded = DecodeUrl(url);
    commands.emplace_back(std::move(url), std::move(decoded), std::move(send));
  }
  if (in->Remaining() != 0) throw IllegalFileException(String(u"bytes after the batch recording"));
  return commands;
}

ByteArray OrvelBase::MakeConnectBatchBody(const std::vector<ConnectCommand>& commands) {
  const auto out = std::make_shared<ByteArrayOutputStream>();
  StreamUtil::WriteInt(out, static_cast<int32_t>(commands.size()));
  for (const ConnectCommand& c : commands) {
    StreamUtil::WriteString(out, c.url_);
    StreamUtil::Write(out, c.send_, true);
  }
  return out->ToByteArray();
}

Array<ByteArray> OrvelBase::ReadConnectBatchAnswer(const ByteArray& answer, bool check, bool split) {
  if (answer.IsNull() || (check && answer.Length() < 2)) return Array<ByteArray>();
  try {
    HttpAnswer read = HttpObject::ReadAnswer(answer, check, split);
    if (!read.ok) return Array<ByteArray>();
    return read.pieces;
  } catch (const std::exception&) {
    // Pieces that run past the answer: the request goes out on its own.
    return Array<ByteArray>();
  }
}

std::vector<OrvelBase::ConnectCommand> OrvelBase::GetConnectBatchingNew() {
  std::lock_guard lock(connectBatchingLock_);
  return connectBatchingNew_;
}

std::vector<OrvelBase::ConnectCommand> OrvelBase::GetConnectBatching() {
  std::lock_guard lock(connectBatchingLock_);
  return connectBatching_;
}

std::vector<String> OrvelBase::GetConnectBatchingCgi() {
  std::lock_guard lock(connectBatchingLock_);
  return connectBatchingCgi_;
}

}  // namespace orvel
