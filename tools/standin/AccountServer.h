#pragma once
// The studio account server of the stand-in, on the service's host: form
// procedures under "/ncmb/" and small HTML pages under "/ncmb/html/" and
// "/web/", each found by its path in AccountRoutes. The service's own
// scripts under "/web/" (the account's data-transfer script) are no route:
// the service decoder reads them.
//
// Values that page addresses carry (the application id, the user object
// id, a friend id) travel as tokens: AES-256-GCM under a key drawn at each
// start and never written anywhere, with the mode as associated data, so a
// token of one mode opens as no other and a token of an earlier start opens
// not at all. A token is the Base64 of the 12-byte nonce, the cipher text
// and the 16-byte tag.
//
// What it keeps (in the service's database): accounts (a random 16-letter
// object id, the account name, a salted PBKDF2 hash of the password) and
// the device keys linked to them. What it logs is the method, the path and
// the status: never a key, an object id, a token, a name or a password.
//
// Further procedures or pages are added to the routes before the server
// starts, each with the tokens of this server (Call::tokens); so
// ServiceScripts() adds the score registration (RankingProcedure.h):
//   account::AddAccountServer(scripts.Account());
//   AddRankingProcedure(scripts.Account());

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace standin {

class Database;
class Service;

namespace account {

// AES-256-GCM tokens under a key of its own, drawn when it is made.
class TokenBox {
 public:
  TokenBox();
  TokenBox(const TokenBox&) = delete;
  TokenBox& operator=(const TokenBox&) = delete;
  ~TokenBox();

  std::string Seal(std::string_view mode, std::string_view value) const;
  // The value, or none for a token that is damaged, of another mode or of
  // another key.
  std::optional<std::string> Open(std::string_view mode, std::string_view token) const;

 private:
  std::array<uint8_t, 32> key_{};
};

// The encryption procedure's modes.
inline constexpr std::string_view kModeProduct = "0";
inline constexpr std::string_view kModeUserObject = "3";
inline constexpr std::string_view kModeFriend = "4";
// The longest value the encryption procedure takes.
inline constexpr size_t kValueMost = 256;
// Account names and passwords, in bytes of UTF-8.
inline constexpr size_t kNameMost = 64;
inline constexpr size_t kPasswordLeast = 8;
inline constexpr size_t kPasswordMost = 128;
// Failed logins from one address within tables::kMissWindowMillis before
// its logins are refused.
inline constexpr int kFailedLoginsMost = 10;

struct Request {
  bool post = false;
  // The path without its leading "/" ("ncmb/getUsrObjId.php").
  std::string path;
  // The query's and the form body's fields, decoded; the first of a name.
  std::map<std::string, std::string, std::less<>> fields;
  // The network address it came from, for limits per address.
  std::string address;

  // The field's value, empty when absent.
  const std::string& Field(std::string_view name) const;
};

struct Reply {
  int status = 200;
  std::string contentType = "text/plain; charset=utf-8";
  std::string body;

  static Reply Text(std::string text);
  // A page: the title as its heading, then the body's HTML as given.
  static Reply Page(int status, std::string_view title, std::string_view bodyHtml);
};

struct Call {
  const Request& request;
  Service& service;
  const TokenBox& tokens;
  // The product the stand-in serves, in decimal.
  std::string productId;
};

using Handler = std::function<Reply(Call&)>;

class AccountRoutes {
 public:
  // A form procedure at "ncmb/" + name, answered only to a POST; the
  // handler's reply is the answer's text. Raises std::invalid_argument for
  // a path given twice (so too AddPage).
  void AddProcedure(std::string_view name, Handler handler);
  // A page at path (without the leading "/"), for a GET and a POST.
  void AddPage(std::string path, Handler handler);
  // The handler of a path; none for an unknown path, or a GET of a
  // procedure.
  const Handler* Find(std::string_view path, bool post) const;
  // Whether the path is one of the routes, whatever the method.
  bool Has(std::string_view path) const { return routes_.find(path) != routes_.end(); }
  bool Empty() const { return routes_.empty(); }

 private:
  struct Route {
    bool postOnly;
    Handler handler;
  };
  std::map<std::string, Route, std::less<>> routes_;
};

// "getUsrObjId.php" (keyword1: a key -> its account's object id, empty when
// none), "getEncKeyOpenSSL.php" (keyword1: a value, keyword2: a mode "0" to
// "4" -> its token, empty for an empty or overlong value or another mode),
// the login page "ncmb/html/login.html" (keyword1: the product's token,
// keyword2: the key, keyword3: a friend id's token, optional; its form
// posts "account" and "password" back: an unknown name makes the account,
// a known one needs its password; either links the key to the account),
// "web/mypage.php" and "web/friend_find.php" (keyword: the object id's
// token, keyword1: the product's, keyword2: the key linked to that account;
// the friend search posts "friendid" and names the account linked to that
// friend id).
void AddAccountServer(AccountRoutes& routes);

// The object id of the account linked to a key, for procedures added
// beside these; none for an unknown key. Takes the service's users lock.
std::optional<std::string> LinkedAccount(Service& service, std::string_view key);

// The page of an address whose values do not open (status 400).
Reply NotOpened();

// Makes sure the account tables are there, for procedures and pages added
// beside these that read them. The caller holds the service's users lock.
void EnsureAccountTables(Database& db);

// Text for HTML: & < > " ' escaped.
std::string EscapeHtml(std::string_view text);

}  // namespace account
}  // namespace standin
