#pragma once
// The service stand-in: HTTPS on the loopback address over a SQLite
// database, answering the client's requests through a script registry.
//
// A Server starts in its constructor and stops in its destructor. At start
// it makes a throwaway certificate authority and a server certificate for
// the loopback names, and, when a profile folder is given, writes the
// authority's PEM file and the profile there (Profile.h). The query key is
// drawn at random at every start unless a setting gives it.
//
// What the stand-in logs never holds a user id, a friend id, a request
// target (its "_1" is the query, only scrambled) or a decoded query: one
// line per request names the script and the answer's code, and one line per
// TLS handshake a client refuses gives the reason of its alert.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/standin/Profile.h"
#include "tools/standin/Scripts.h"

namespace standin {

// How the stand-in treats connections while it plays a broken network.
enum class Drop {
  None,
  // Requests are held unanswered until the setting changes (then they are
  // answered) or the server stops.
  Silent,
  // The TLS handshake is refused: the connection closes before any request.
  Close,
};

// The game's own product id: the client takes the profile's, so a stand-in
// started without --product runs the game as itself.
inline constexpr int32_t kDefaultProductId = 106;

struct Settings {
  // The port on 127.0.0.1; 0 takes a free one.
  int port = 0;
  // Where the authority's PEM file and the profile go; empty: nowhere.
  std::filesystem::path profileFolder;
  // The database file; empty: a database in memory, gone at the stop.
  std::string databasePath;
  // The product id the client's requests carry.
  int32_t productId = kDefaultProductId;
  // The query key as hex; empty: three random bytes.
  std::string queryKeyHex;
  // The mark the client's HTTP layer ends each POST body with; none: bodies
  // carry none.
  std::optional<uint32_t> postMark = kDefaultPostMark;
  // The demo's packaged app list; the stand-in serves it one stamp newer
  // (AppList.h). Empty or missing: an empty list.
  std::filesystem::path demoAppList;
  // The demo's line-up archive, unscrambled ("standin_lineup.dat"), served
  // by "com/cgi/lineup.php" (Lineup.h). Empty or missing: no line-up.
  std::filesystem::path demoLineup;
  // The demo content's news and language packs (Scripts.h); empty: none.
  ServedContent content;
  // The names the server certificate vouches for.
  std::vector<std::string> certificateNames{"127.0.0.1", "localhost"};
  // The application version the login and "version.php" announce.
  int32_t announcedVersion = 211;
  // Every request is answered with the maintenance code.
  bool maintenance = false;
  // Added to the machine's clock for the times the service answers.
  int64_t clockOffsetMillis = 0;
  // When set, the service's clock stands at this time (a replayed
  // play-through's); the offset is then not used.
  std::optional<int64_t> fixedClockMillis;
  Drop drop = Drop::None;
  // Receives each log line; null: standard error.
  std::function<void(const std::string&)> log;
};

class Server {
 public:
  // Raises std::runtime_error when the database, the certificates, the
  // profile or the port cannot be had.
  explicit Server(Settings settings, ScriptRegistry scripts = BaseScripts());
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  int Port() const;
  // "https://127.0.0.1:<port>/"
  std::string Address() const;
  // The profile as written (its CA file names the folder's PEM file; empty
  // without a profile folder).
  const Profile& GetProfile() const;
  // The authority's certificate, PEM.
  const std::string& AuthorityPem() const;

  // The settings that may change while it runs.
  void SetMaintenance(bool on);
  void SetClockOffsetMillis(int64_t offset);
  void SetDrop(Drop drop);
  void SetAnnouncedVersion(int32_t version);

  // HTTP requests that reached the stand-in (past TLS), answered or not.
  int64_t RequestsSeen() const;
  Service& GetService();
  // The account server's token key, drawn at this start.
  const account::TokenBox& Tokens() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace standin
