#pragma once
// Reading the service client's addresses back in tests: query values and
// the plain query carried scrambled in "_1".

#include <string>
#include <utility>
#include <vector>

#include "framework/app/Config.h"
#include "framework/io/net/Http.h"
#include "framework/io/serial/Base64.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/service/OrvelBase.h"
#include "framework/io/store/Encrypter.h"
#include "framework/io/store/ScrambleSettings.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/runtime/lang/URLDecoder.h"
#include "tests/support/Bytes.h"

namespace servicetest {

using orvel::ByteArray;
using orvel::String;

// The settings of a client that talks to a loopback server: online, plain
// HTTP, no post mark, product 25, the given query key. Tests keep the other
// settings with a ConfigSnapshot; EndLoopbackClient forgets the client.
inline void BeginLoopbackClient(const ByteArray& queryKey) {
  orvel::ClockTime::ResetForTest();
  orvel::Http::ResetForTest();
  orvel::ScrambleSettings::SetQueryKey(queryKey);
  orvel::OrvelPlugin::SetPackageNameForTest(u"com.example.game");
  orvel::OrvelBase::SetOfflineMode(false);
  orvel::Config::PID = 25;
  orvel::Config::APPLI_TYPE = orvel::Config::APPLITYPE_ANDROID;
  orvel::Config::HTTPS = false;  // the loopback server speaks plain HTTP
  orvel::Config::POST_MARK = false;
}

inline void EndLoopbackClient() {
  orvel::OrvelBase::SetInstance(nullptr);
  orvel::OrvelBase::SetOfflineMode(false);
  orvel::ScrambleSettings::ResetForTest();
  orvel::OrvelPlugin::SetPackageNameForTest(orvel::String());
  orvel::ClockTime::ResetForTest();
}

// A service client logged in as "u1" at a loopback server, optionally with a
// friend id; its saves do nothing. Base is the framework's client or a
// subclass of it.
template <class Base = orvel::OrvelBase>
class LoggedInClient : public Base {
 public:
  explicit LoggedInClient(const std::string& host, const char16_t* friendId = nullptr) {
    this->host_ = String::FromUtf8(host);
    this->appliVersion_ = 211;
    this->userId_ = String(u"u1");
    if (friendId) this->friendId_ = String(friendId);
    this->login_ = true;
  }
  void SetLogin(bool on) { this->login_ = on; }
  void SetUser(const String& id) { this->userId_ = id; }
  void SetFriend(const String& id) { this->friendId_ = id; }
  void Save() override {}
  void SaveAll() override {}
};

// The value of `key` in the query of `url` ("" when absent).
inline String QueryValue(const String& url, const String& key) {
  const std::u16string_view v = url.View();
  const std::u16string needle = u"&" + std::u16string(key.View()) + u"=";
  const std::u16string first = u"?" + std::u16string(key.View()) + u"=";
  size_t at = v.find(needle);
  if (at == std::u16string_view::npos) at = v.find(first);
  if (at == std::u16string_view::npos) return String(u"");
  const size_t from = at + needle.size();
  const size_t end = v.find(u'&', from);
  return String(v.substr(from, end == std::u16string_view::npos ? std::u16string_view::npos : end - from));
}

// The plain query carried scrambled in "_1".
inline std::string PlainQuery(const String& url, const ByteArray& key) {
  const String b64 = orvel::URLDecoder::Decode(QueryValue(url, u"_1"));
  ByteArray bytes = orvel::Base64::Decode(b64);
  if (bytes.IsNull()) return "<bad base64>";
  orvel::Encrypter::Decode(bytes, key);
  return testsupport::TextOf(bytes);
}

// The decoded value of `key` in a plain query ("" when absent).
inline std::string PlainValue(const std::string& plain, const std::string& key) {
  const std::string q = "&" + plain;
  const size_t at = q.find("&" + key + "=");
  if (at == std::string::npos) return "";
  const size_t from = at + key.size() + 2;
  const size_t end = q.find('&', from);
  const std::string raw = q.substr(from, end == std::string::npos ? std::string::npos : end - from);
  return orvel::URLDecoder::Decode(String::FromUtf8(raw)).ToUtf8();
}

// The pieces of a plain query as (name, decoded value), in order.
inline std::vector<std::pair<std::string, std::string>> PlainPieces(const std::string& plain) {
  std::vector<std::pair<std::string, std::string>> pieces;
  size_t from = 0;
  while (from < plain.size()) {
    size_t end = plain.find('&', from);
    if (end == std::string::npos) end = plain.size();
    const std::string piece = plain.substr(from, end - from);
    const size_t eq = piece.find('=');
    const std::string name = piece.substr(0, eq);
    const std::string raw = eq == std::string::npos ? std::string() : piece.substr(eq + 1);
    pieces.emplace_back(name, orvel::URLDecoder::Decode(String::FromUtf8(raw)).ToUtf8());
    from = end + 1;
  }
  return pieces;
}

// The pieces of a plain query that the request put there itself: those
// before the pieces every request carries ("pid" on).
inline std::vector<std::pair<std::string, std::string>> OwnPieces(const std::string& plain) {
  std::vector<std::pair<std::string, std::string>> pieces = PlainPieces(plain);
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (pieces[i].first == "pid") {
      pieces.resize(i);
      break;
    }
  }
  return pieces;
}

}  // namespace servicetest
