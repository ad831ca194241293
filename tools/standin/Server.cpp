#include "tools/standin/Server.h"

#include <httplib.h>
#include <openssl/ssl.h>

#include <atomic>
#include <condition_variable>
#include <iostream>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "tools/standin/Database.h"
#include "tools/standin/LangPackScript.h"
#include "tools/standin/Random.h"
#include "tools/standin/ServedFiles.h"
#include "tools/standin/SupportEndpoint.h"
#include "tools/standin/BackupScripts.h"
#include "tools/standin/Tls.h"

namespace standin {

namespace {

constexpr size_t kQueryKeyBytes = 3;
// Larger bodies than any request of the client are refused by the server.
constexpr size_t kMaxBodyBytes = size_t{16} * 1024 * 1024;

const char* TextOf(int32_t code) {
  switch (code) {
    case code::kMaintenance:
      return "ただいまメンテナンス中です。|しばらくお待ちください。";
    case code::kCheckSum:
      return "通信データが正しくありません";
    case code::kParamMissing:
      return "パラメータが足りません";
    case code::kParamNg:
      return "パラメータが正しくありません";
    default:
      return "リクエストを受け付けられません";
  }
}

std::vector<uint8_t> QueryKeyOf(const std::string& hex) {
  if (hex.empty()) {
    std::vector<uint8_t> key(kQueryKeyBytes);
    RandomBytes(key);
    return key;
  }
  std::optional<std::vector<uint8_t>> key = FromHex(hex);
  if (!key || key->empty()) throw std::runtime_error("the query key is not hex");
  return *key;
}

// The slot of a TLS context that names its server, for the context's
// callbacks.
int ServerSlot() {
  static const int slot = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
  return slot;
}

}  // namespace

struct Server::Impl {
  Settings settings;
  ScriptRegistry scripts;
  DecodeKeys keys;
  ServerTls tls;
  std::string authorityPem;
  // The account server's token key, drawn at this start.
  account::TokenBox tokens;
  Profile profile;
  Database db;
  Service service;
  std::unique_ptr<httplib::SSLServer> http;
  std::thread thread;
  int port = 0;

  // The road of the requests a batch carries: bodies without the HTTP
  // layer's mark (the client took them before it marked the batch), only
  // this server's origins, set once the port is known.
  Replayer replayer;

  std::atomic<bool> maintenance;
  std::atomic<Drop> drop;
  std::atomic<int64_t> requestsSeen{0};
  std::atomic<bool> listenEnded{false};
  // Wakes the requests a silent drop holds.
  std::mutex holdMutex;
  std::condition_variable holdChanged;
  bool stopping = false;  // guarded by holdMutex

  Impl(Settings s, ScriptRegistry r)
      : settings(std::move(s)),
        scripts(std::move(r)),
        keys{QueryKeyOf(settings.queryKeyHex), settings.productId, settings.postMark},
        tls(MakeServerTls(settings.certificateNames)),
        authorityPem(PemOf(tls.authority.get())),
        db(settings.databasePath),
        service(db, ServedAppList(settings.demoAppList), settings.announcedVersion, settings.clockOffsetMillis,
                ServedLineupOf(settings.demoLineup)),
        maintenance(settings.maintenance),
        drop(settings.drop) {
    service.SetContent(settings.content);
    service.SetFixedClockMillis(settings.fixedClockMillis);
  }

  void Log(const std::string& line) const {
    if (settings.log) {
      settings.log(line);
    } else {
      std::cerr << "standin: " << line << std::endl;
    }
  }

  // The TLS context: our certificate, TLS 1.2 or later, and the handshake
  // refused while connections are dropped.
  bool SetUpTls(SSL_CTX& ctx) {
    SSL_CTX_set_options(&ctx, SSL_OP_NO_COMPRESSION | SSL_OP_NO_SESSION_RESUMPTION_ON_RENEGOTIATION);
    SSL_CTX_set_min_proto_version(&ctx, TLS1_2_VERSION);
    if (SSL_CTX_use_certificate(&ctx, tls.server.get()) != 1) return false;
    if (SSL_CTX_use_PrivateKey(&ctx, tls.serverKey.get()) != 1) return false;
    if (SSL_CTX_check_private_key(&ctx) != 1) return false;
    SSL_CTX_set_client_hello_cb(
        &ctx,
        [](SSL*, int* alert, void* self) {
          if (static_cast<Impl*>(self)->drop.load() != Drop::Close) return SSL_CLIENT_HELLO_SUCCESS;
          *alert = SSL_AD_HANDSHAKE_FAILURE;
          return SSL_CLIENT_HELLO_ERROR;
        },
        this);
    // A client that refuses the handshake (it does not trust the authority,
    // say) says why in a fatal alert; that is all the server ever learns of
    // it, so the reason is logged. No request has been read by then.
    if (SSL_CTX_set_ex_data(&ctx, ServerSlot(), this) != 1) return false;
    SSL_CTX_set_info_callback(&ctx, [](const SSL* ssl, int where, int alert) {
      if ((where & SSL_CB_READ_ALERT) == 0 || (alert >> 8) != SSL3_AL_FATAL) return;
      const auto* self = static_cast<const Impl*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), ServerSlot()));
      if (!self) return;
      const std::string reason = SSL_alert_desc_string_long(alert);
      self->Log(SSL_in_init(ssl) ? "TLS handshake refused by the client (" + reason + ")"
                                 : "TLS connection ended by the client (" + reason + ")");
    });
    return true;
  }

  // Holds a request while the drop is silent; false when the server stops
  // meanwhile.
  bool Hold() {
    std::unique_lock lock(holdMutex);
    holdChanged.wait(lock, [this] { return stopping || drop.load() != Drop::Silent; });
    return !stopping;
  }

  void Handle(const httplib::Request& req, httplib::Response& res) {
    ++requestsSeen;
    if (drop.load() == Drop::Silent && !Hold()) {
      res.status = 503;
      return;
    }
    const std::string_view path = std::string_view(req.path).substr(req.path.empty() ? 0 : 1);
    if (scripts.Account().Has(path)) {
      HandleAccount(req, path, res);
      return;
    }
    // The demo content's files and the language packs' pages go out as
    // they are, in maintenance too.
    std::optional<PlainAnswer> file = ServeContentFile(service.GetContent(), req.target);
    if (!file) file = ServeLangPackPage(service, req.target);
    if (file) {
      Log(req.method + " content file -> " + std::to_string(file->status));
      res.status = file->status;
      res.set_content(file->bytes, file->type);
      return;
    }
    Answer answer;
    try {
      answer = AnswerOf(req);
    } catch (const std::exception& e) {
      // The database or the generator failed; the texts name no request value.
      Log(req.method + " failed: " + e.what());
      answer = Answer::Error(code::kNg, TextOf(code::kNg));
    }
    res.status = 200;
    res.set_content(answer.bytes, "application/octet-stream");
  }

  // A procedure or page of the account server. Its log line names the
  // path and the status, never a field.
  void HandleAccount(const httplib::Request& req, std::string_view path, httplib::Response& res) {
    const bool post = req.method == "POST";
    account::Reply reply;
    if (const account::Handler* handler = scripts.Account().Find(path, post)) {
      account::Request request{post, std::string(path), {}, req.remote_addr};
      for (const auto& [name, value] : req.params) request.fields.emplace(name, value);
      account::Call call{request, service, tokens, std::to_string(settings.productId)};
      try {
        reply = (*handler)(call);
      } catch (const std::exception& e) {
        Log(req.method + " account " + std::string(path) + " failed: " + e.what());
        reply = account::Reply::Text("");
        reply.status = 500;
      }
    } else {
      reply = account::Reply::Text("");
      reply.status = 405;
    }
    Log(req.method + " account " + std::string(path) + " -> " + std::to_string(reply.status));
    res.status = reply.status;
    res.set_content(reply.body, reply.contentType);
  }

  Answer AnswerOf(const httplib::Request& req) {
    if (maintenance.load()) {
      Log(req.method + " -> " + std::to_string(code::kMaintenance) + " (maintenance)");
      return Answer::Error(code::kMaintenance, TextOf(code::kMaintenance));
    }
    if (support::IsEndpoint(req.path)) {
      const Answer answer = support::Serve(service, settings.productId, keys.postMark,
                                           {req.method == "POST", req.target, req.body, req.remote_addr});
      Log(req.method + " support -> " + (answer.code == 0 ? "OK" : std::to_string(answer.code)));
      return answer;
    }
    if (hits::IsEndpoint(req.path)) {
      const Answer answer = hits::Serve(service, req.target);
      Log(req.method + " measurement hit -> " + (answer.code == 0 ? "OK" : std::to_string(answer.code)));
      return answer;
    }
    if (const PlainScript* plain = scripts.FindPlain(req.path)) return AnswerPlain(req, *plain);
    return Route(req.method, req.target, req.body, keys, req.remote_addr, false);
  }

  // One request of the protocol: decoded with k, checked and answered by
  // its script. A request inside a batch (inBatch) is logged as such and
  // may not be a batch itself.
  Answer Route(const std::string& method, std::string_view target, std::string_view body, const DecodeKeys& k,
               const std::string& address, bool inBatch) {
    const std::string label = inBatch ? method + " batch entry" : method;
    const DecodedRequest decoded = DecodeRequest(target, body, k);
    if (!decoded.Accepted()) {
      Log(label + " refused -> " + std::to_string(decoded.code) + " (" + decoded.reason + ")");
      return Answer::Error(decoded.code, TextOf(decoded.code));
    }
    if (inBatch && decoded.script == kBatchScript) {
      Log(label + " " + decoded.script + " -> " + std::to_string(code::kParamNg) + " (a batch inside a batch)");
      return Answer::Error(code::kParamNg, TextOf(code::kParamNg));
    }
    const ScriptRegistry::Entry* entry = scripts.Find(decoded.script);
    if (!entry) {
      Log(label + " " + decoded.script + " -> " + std::to_string(code::kNg) + " (no such script)");
      return Answer::Error(code::kNg, TextOf(code::kNg));
    }
    Call call{decoded, service, std::nullopt, address, &replayer};
    if (entry->access == Access::KnownUser) {
      const std::string* named = decoded.Find("userid");
      call.user = named ? service.GetUsers().Find(*named) : std::nullopt;
      if (!call.user) {
        Log(label + " " + decoded.script + " -> " + std::to_string(code::kNg) + " (unknown user)");
        return Answer::Error(code::kNg, TextOf(code::kNg));
      }
    }
    Answer answer;
    try {
      answer = entry->script(call);
    } catch (const std::exception& e) {
      // Our own failures (the database, a full id space); their texts name
      // no request value.
      Log(label + " " + decoded.script + " failed: " + e.what());
      return Answer::Error(code::kNg, TextOf(code::kNg));
    }
    Log(label + " " + decoded.script + " -> " + (answer.code == 0 ? "OK" : std::to_string(answer.code)));
    return answer;
  }

  // The log line names the registered path, which holds no request value.
  Answer AnswerPlain(const httplib::Request& req, const PlainScript& plain) {
    PlainCall call{req.method == "POST", req.target, req.body, service, settings.productId, req.remote_addr};
    Answer answer;
    try {
      answer = plain(call);
    } catch (const std::exception& e) {
      Log(req.method + " " + req.path + " failed: " + e.what());
      return Answer::Error(code::kNg, TextOf(code::kNg));
    }
    Log(req.method + " " + req.path + " -> " + (answer.code == 0 ? "OK" : std::to_string(answer.code)));
    return answer;
  }

  void Start() {
    http = std::make_unique<httplib::SSLServer>([this](SSL_CTX& ctx) { return SetUpTls(ctx); });
    if (!http->is_valid()) throw std::runtime_error("the TLS server could not be set up");
    // One request a connection: a stop never waits for an idle client.
    http->set_keep_alive_max_count(1);
    http->set_payload_max_length(kMaxBodyBytes);
    const auto handler = [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); };
    // Rebinding a port left in TIME_WAIT is fine; sharing it with a second
    // listener (the library's SO_REUSEPORT) would split the clients between
    // two services, so a port in use fails the start instead.
    http->set_socket_options([](socket_t sock) {
      const int yes = 1;
      ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    http->Get(".*", handler);
    http->Post(".*", handler);
    if (settings.port > 0) {
      if (!http->bind_to_port("127.0.0.1", settings.port)) {
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(settings.port));
      }
      port = settings.port;
    } else {
      port = http->bind_to_any_port("127.0.0.1");
      if (port <= 0) throw std::runtime_error("no free port on 127.0.0.1");
    }
    for (const std::string& name : settings.certificateNames) {
      replayer.origins.push_back("https://" + name + ":" + std::to_string(port));
    }
    replayer.route = [this](std::string_view target, std::string_view body, const std::string& address) {
      DecodeKeys inner = keys;
      inner.postMark.reset();
      return Route("POST", target, body, inner, address, true);
    };
    profile.address = "https://127.0.0.1:" + std::to_string(port) + "/";
    profile.productId = settings.productId;
    profile.queryKey = keys.queryKey;
    profile.postMark = keys.postMark;
    if (!settings.profileFolder.empty()) {
      std::filesystem::create_directories(settings.profileFolder);
      const std::filesystem::path folder = std::filesystem::absolute(settings.profileFolder);
      profile.caFile = folder / kAuthorityFile;
      WriteFileAtomically(profile.caFile, authorityPem, false);
      WriteFileAtomically(folder / kProfileFile, FormatProfile(profile), true);
    }
    thread = std::thread([this] {
      http->listen_after_bind();
      listenEnded = true;
    });
    while (!http->is_running() && !listenEnded.load()) std::this_thread::yield();
    if (!http->is_running()) {
      thread.join();
      throw std::runtime_error("the server did not start listening");
    }
    Log("listening on " + profile.address);
  }

  void Stop() {
    {
      std::lock_guard lock(holdMutex);
      stopping = true;
    }
    holdChanged.notify_all();
    if (thread.joinable()) {
      http->stop();
      thread.join();
    }
  }
};

Server::Server(Settings settings, ScriptRegistry scripts)
    : impl_(std::make_unique<Impl>(std::move(settings), std::move(scripts))) {
  impl_->Start();
}

Server::~Server() { impl_->Stop(); }

int Server::Port() const { return impl_->port; }
std::string Server::Address() const { return impl_->profile.address; }
const Profile& Server::GetProfile() const { return impl_->profile; }
const std::string& Server::AuthorityPem() const { return impl_->authorityPem; }

void Server::SetMaintenance(bool on) { impl_->maintenance.store(on); }
void Server::SetClockOffsetMillis(int64_t offset) { impl_->service.SetClockOffsetMillis(offset); }
void Server::SetAnnouncedVersion(int32_t version) { impl_->service.SetAnnouncedVersion(version); }

void Server::SetDrop(Drop drop) {
  {
    std::lock_guard lock(impl_->holdMutex);
    impl_->drop.store(drop);
  }
  impl_->holdChanged.notify_all();
}

int64_t Server::RequestsSeen() const { return impl_->requestsSeen.load(); }
Service& Server::GetService() { return impl_->service; }
const account::TokenBox& Server::Tokens() const { return impl_->tokens; }

}  // namespace standin
