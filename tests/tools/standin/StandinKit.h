#pragma once
// Requests to the service stand-in as the client writes them: addresses by
// the client's own builder (OrvelBase::MakeUrl) under the stand-in's query
// key and product, sent by the engine's web request trusting the stand-in's
// authority file; and the fixture that runs a stand-in for the framework's
// own client.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/net/WebRequest.h"
#include "framework/app/Config.h"
#include "framework/io/net/Http.h"
#include "framework/io/store/ScrambleSettings.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/service/OrvelBase.h"
#include "tests/support/ConfigSnapshot.h"
#include "tools/standin/Profile.h"
#include "tools/standin/RequestDecoder.h"
#include "tools/standin/Server.h"

namespace standintest {

// The client's settings for a stand-in's profile, put back at the end.
class ClientSettings {
 public:
  explicit ClientSettings(const standin::Profile& profile) {
    orvel::Config::PID = profile.productId;
    orvel::Config::APPLI_TYPE = orvel::Config::APPLITYPE_ANDROID;
    orvel::OrvelPlugin::SetPackageNameForTest(u"com.example.game");
    UseKey(profile.queryKey);
    savedWeb_ = engine::WebRequest::GetSettings();
    engine::WebRequestSettings web = savedWeb_;
    web.trustedCaFile = sys::String::FromUtf8(profile.caFile.string());
    web.timeoutMillis = 20000;
    engine::WebRequest::SetSettings(web);
  }
  ~ClientSettings() {
    engine::WebRequest::SetSettings(savedWeb_);
    orvel::ScrambleSettings::ResetForTest();
    orvel::OrvelPlugin::SetPackageNameForTest(sys::String());
  }
  ClientSettings(const ClientSettings&) = delete;
  ClientSettings& operator=(const ClientSettings&) = delete;

  static void UseKey(const std::vector<uint8_t>& key) {
    orvel::ByteArray bytes(static_cast<int32_t>(key.size()));
    for (size_t i = 0; i < key.size(); ++i) bytes[static_cast<int32_t>(i)] = key[i];
    orvel::ScrambleSettings::SetQueryKey(bytes);
  }

 private:
  testsupport::ConfigSnapshot config_;
  engine::WebRequestSettings savedWeb_;
};

// The framework's client with a stand-in's host; its saves keep nothing.
class KitClient : public orvel::OrvelBase {
 public:
  explicit KitClient(const standin::Profile& profile) {
    host_ = orvel::String::FromUtf8(profile.address);
    appliVersion_ = 211;
  }
  void Save() override {}
  void SaveAll() override {}
  void SetUser(const std::string& id) { userId_ = orvel::String::FromUtf8(id); }
};

// A logged-in player: its client and its ids.
template <class Client = KitClient>
struct KitPlayer {
  std::shared_ptr<Client> client;
  int32_t friendId = 0;
  std::string userId;
};

// A stand-in in a fresh temporary folder, the client's settings for it, the
// client's clock and HTTP state reset and the client online; torn down in
// reverse (the service instance cleared first). A fixture derives from it
// (through StandinFixture, or beside a world fixture of its own) and calls
// Start; MakeClient makes a Client (built from the stand-in's profile) the
// service instance.
template <class Client = KitClient>
class StandinRun {
 protected:
  StandinRun() = default;
  ~StandinRun() {
    orvel::OrvelBase::SetInstance(nullptr);
    orvel::OrvelBase::SetOfflineMode(false);
    orvel::ClockTime::ResetForTest();
    settings_.reset();
    server_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  // tag names the folder; log takes the stand-in's lines (null: dropped);
  // content is the demo content it serves.
  void Start(const std::string& tag, standin::ScriptRegistry scripts,
             std::function<void(const std::string&)> log = nullptr, standin::ServedContent content = {}) {
    dir_ = std::filesystem::temp_directory_path() / ("skybase_standin_" + tag + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    standin::Settings settings;
    settings.profileFolder = dir_;
    settings.log = log ? std::move(log) : [](const std::string&) {};
    settings.content = std::move(content);
    server_ = std::make_unique<standin::Server>(std::move(settings), std::move(scripts));
    settings_ = std::make_unique<ClientSettings>(server_->GetProfile());
    orvel::ClockTime::ResetForTest();
    orvel::Http::ResetForTest();
    orvel::OrvelBase::SetOfflineMode(false);
  }

  std::shared_ptr<Client> MakeClient() {
    auto client = std::make_shared<Client>(server_->GetProfile());
    orvel::OrvelBase::SetInstance(client);
    return client;
  }

  using Player = KitPlayer<Client>;

  Player LogIn() {
    Player p;
    p.client = MakeClient();
    EXPECT_TRUE(p.client->ConnectLogin(true, false));
    p.friendId = std::stoi(p.client->GetFriendId().ToUtf8());
    p.userId = p.client->GetUserId().ToUtf8();
    return p;
  }

  // The request as the player's client sends it; the code it was refused
  // with, or 0.
  template <typename F>
  int32_t As(const Player& p, F&& request) {
    orvel::OrvelBase::SetInstance(p.client);
    try {
      request(*p.client);
      return 0;
    } catch (const std::exception&) {
      return orvel::Http::GetErrorCode();
    }
  }

  std::filesystem::path dir_;
  std::unique_ptr<standin::Server> server_;
  std::unique_ptr<ClientSettings> settings_;
};

// A test whose whole world is one stand-in and its clients.
template <class Client = KitClient>
class StandinFixture : public ::testing::Test, public StandinRun<Client> {};

// The client's address for cgi (and body, when given), as the HTTP layer
// sends it: with its time stamp behind.
inline std::string ClientUrl(const std::string& host, const std::string& userId, const std::string& cgi,
                             const std::string* body = nullptr) {
  orvel::ByteArray send;
  if (body) {
    send = orvel::ByteArray(static_cast<int32_t>(body->size()));
    for (size_t i = 0; i < body->size(); ++i) send[static_cast<int32_t>(i)] = static_cast<uint8_t>((*body)[i]);
  }
  const orvel::String url = orvel::OrvelBase::MakeUrl(nullptr, 211, orvel::String::FromUtf8(userId),
                                                      orvel::String::FromUtf8(host), orvel::String::FromUtf8(cgi), send);
  return url.ToUtf8() + "&_ts=20270103120000";
}

// url with the first hex digit after "&<key>=" changed to another digit.
inline std::string ChangeDigit(std::string url, const std::string& key) {
  const size_t at = url.find("&" + key + "=");
  if (at == std::string::npos) throw std::invalid_argument("no " + key + " in the address");
  char& digit = url[at + key.size() + 2];
  digit = digit == '0' ? '1' : '0';
  return url;
}

// The part of url after its scheme and host: the request target.
inline std::string TargetOf(const std::string& url) {
  const size_t scheme = url.find("://");
  const size_t slash = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
  return slash == std::string::npos ? "/" : url.substr(slash);
}

// One exchange's outcome: a transport error, or the answer's status ("OK",
// "NG"), its error code (0 for OK) and its payload (for an error, the text).
struct Reply {
  std::string transportError;  // empty when an answer came
  std::string status;
  int32_t code = 0;
  std::string payload;
};

inline Reply ReplyOf(const engine::WebRequest& request) {
  Reply r;
  if (!request.GetError().IsNull()) {
    r.transportError = request.GetError().ToUtf8();
    if (r.transportError.empty()) r.transportError = "error";
    return r;
  }
  const sys::ByteArray bytes = request.GetResponseBytes();
  const std::string body(reinterpret_cast<const char*>(bytes.Data()), static_cast<size_t>(bytes.Length()));
  r.status = body.substr(0, 2);
  const std::string rest = body.size() > 3 ? body.substr(3) : std::string();
  if (r.status == "OK") {
    r.payload = rest;
  } else {
    const size_t line = rest.find('\n');
    r.code = std::stoi(rest.substr(0, line));
    r.payload = line == std::string::npos ? std::string() : rest.substr(line + 1);
  }
  return r;
}

// body with the HTTP layer's end mark behind it.
inline std::string Marked(const std::string& body, uint32_t mark = standin::kDefaultPostMark) {
  std::string out = body;
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(mark >> shift & 0xFF));
  return out;
}

// A GET, or a POST of body with the usual end mark.
inline Reply Send(const std::string& url, const std::string* body = nullptr) {
  const std::string sent = body ? Marked(*body) : std::string();
  std::unique_ptr<engine::WebRequest> request =
      body ? engine::WebRequest::Post(sys::String::FromUtf8(url),
                                      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(sent.data()),
                                                               sent.size()))
           : engine::WebRequest::Get(sys::String::FromUtf8(url));
  request->WaitUntilDone();
  return ReplyOf(*request);
}

// The answer's lines ("\n").
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t from = 0;
  for (;;) {
    const size_t at = text.find('\n', from);
    lines.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) return lines;
    from = at + 1;
  }
}

}  // namespace standintest
