#pragma once
// An HTTP server on 127.0.0.1 at a port the system picks, for the web
// request tests and benchmark. Routes:
//   GET  /hello            "hello world"
//   POST /echo             the request body, as sent
//   GET  /headers          "<X-Test>|<Content-Type>" of the request
//   POST /headers          the same
//   GET  /missing          404 with body "not here"
//   GET  /stall            answers only when the server is released, and in
//                          any case after STALL_LIMIT
//   GET  /redirect-hello   302 to /hello
//   GET  /redirect-file    302 to a file: address
//   GET  /big              BIG_SIZE bytes

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace testsupport {

class LoopbackServer {
 public:
  static constexpr std::chrono::seconds STALL_LIMIT{10};
  static constexpr size_t BIG_SIZE = 256 * 1024;

  // `extraRoutes` may add routes of a test before the server starts.
  explicit LoopbackServer(const std::function<void(httplib::Server&)>& extraRoutes = {}) {
    // One request per connection: the client's cached connection would
    // otherwise hold a server worker (and the server's stop) for the whole
    // keep-alive time.
    server_.set_keep_alive_max_count(1);
    server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello world", "text/plain");
    });
    server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.body, "application/octet-stream");
    });
    auto headers = [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("X-Test") + "|" + req.get_header_value("Content-Type"), "text/plain");
    };
    server_.Get("/headers", headers);
    server_.Post("/headers", headers);
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("not here", "text/plain");
    });
    server_.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      released_.wait_for(lock, STALL_LIMIT, [this] { return release_; });
      res.set_content("late", "text/plain");
    });
    server_.Get("/redirect-hello", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
    server_.Get("/redirect-file", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/hostname");
    });
    server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(BIG_SIZE, 'x'), "application/octet-stream");
    });
    if (extraRoutes) extraRoutes(server_);
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("cannot bind a loopback port");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() is ignored until the accept loop has begun.
    while (!server_.is_running()) std::this_thread::yield();
  }

  ~LoopbackServer() {
    {
      std::lock_guard lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
    server_.stop();
    thread_.join();
  }

  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // Stalled requests answer, and later ones do not stall.
  void ReleaseStall() {
    {
      std::lock_guard lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
  }

  int Port() const { return port_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
};

// A loopback port that nobody listens on: bound by the system, then closed.
inline int ClosedLoopbackPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    if (fd >= 0) ::close(fd);
    throw std::runtime_error("cannot bind a loopback port");
  }
  ::close(fd);
  return ntohs(addr.sin_port);
}

}  // namespace testsupport
