#pragma once
// A service stand-in for the support screen's tests: its support endpoint
// becomes Config::URL_SP (over TLS, trusting only its authority), files
// are left for the screen as support leaves them, and what the endpoint
// took and still holds is read from its database. The web settings are
// put back at the end.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/WebRequest.h"
#include "framework/app/Config.h"
#include "tools/standin/Database.h"
#include "tools/standin/Server.h"
#include "tools/standin/SupportEndpoint.h"

namespace gametest {

class SupportStandin {
 public:
  SupportStandin() : dir_(std::filesystem::temp_directory_path() / ("skybase_support_" + std::to_string(::getpid()))) {
    standin::Settings settings;
    settings.profileFolder = dir_;
    settings.log = [](const std::string&) {};
    server_ = std::make_unique<standin::Server>(std::move(settings));
    saved_ = engine::WebRequest::GetSettings();
    engine::WebRequestSettings web = saved_;
    web.trustedCaFile = sys::String::FromUtf8(server_->GetProfile().caFile.string());
    engine::WebRequest::SetSettings(web);
  }
  ~SupportStandin() {
    engine::WebRequest::SetSettings(saved_);
    server_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  SupportStandin(const SupportStandin&) = delete;
  SupportStandin& operator=(const SupportStandin&) = delete;

  // The endpoint's address as the support screen takes it (the client's
  // configuration sets the product id it names).
  void UseForScreen() const {
    orvel::Config::URL_SP = sys::String::FromUtf8(server_->Address() + "Tq4wZp8m/save.php?pid=" +
                                                  std::to_string(standin::kDefaultProductId));
    orvel::Config::PID = standin::kDefaultProductId;
    orvel::Config::POST_MARK = true;
  }
  // Leaves data for the screen; the code it is under.
  std::string Leave(const std::string& data) {
    standin::Service& service = server_->GetService();
    const auto lock = service.GetUsers().Lock();
    return standin::support::PutFile(service.GetDatabase(), data, service.NowMillis());
  }
  // The file under code is still there.
  bool Holds(const std::string& code) {
    standin::Service& service = server_->GetService();
    const auto lock = service.GetUsers().Lock();
    standin::Statement s = service.GetDatabase().Prepare("SELECT COUNT(*) FROM support_files WHERE code = ?1");
    s.Bind(1, code);
    s.Step();
    return s.Int(0) == 1;
  }
  std::vector<standin::support::Upload> Uploads() {
    standin::Service& service = server_->GetService();
    const auto lock = service.GetUsers().Lock();
    return standin::support::Uploads(service.GetDatabase());
  }
  standin::Server& Server() { return *server_; }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<standin::Server> server_;
  engine::WebRequestSettings saved_;
};

}  // namespace gametest
