#include "tools/standin/AccountServer.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tools/standin/Database.h"
#include "tools/standin/Random.h"
#include "tools/standin/RequestDecoder.h"
#include "tools/standin/Scripts.h"
#include "tools/standin/Tables.h"

namespace standin::account {

namespace {

constexpr size_t kNonceBytes = 12;
constexpr size_t kTagBytes = 16;
constexpr size_t kSaltBytes = 16;
constexpr size_t kHashBytes = 32;
constexpr int kHashRounds = 20000;
constexpr size_t kObjectIdLength = 16;
constexpr size_t kKeyLength = 12;
// Friend ids are the service's 9-digit numbers; a little room either way.
constexpr size_t kFriendIdMost = 12;

struct CipherFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherPtr = std::unique_ptr<EVP_CIPHER_CTX, CipherFree>;

std::string Base64Encode(std::string_view bytes) {
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

void EnsureTables(Database& db) {
  db.Execute(
      "CREATE TABLE IF NOT EXISTS studio_accounts ("
      " object_id TEXT PRIMARY KEY, name TEXT NOT NULL UNIQUE, salt BLOB NOT NULL, hash BLOB NOT NULL);"
      "CREATE TABLE IF NOT EXISTS studio_account_keys ("
      " device_key TEXT PRIMARY KEY, object_id TEXT NOT NULL, friend_id TEXT NOT NULL);"
      "CREATE TABLE IF NOT EXISTS studio_login_misses (address TEXT NOT NULL, at_ms INTEGER NOT NULL)");
}

bool IsKey(std::string_view key) {
  if (key.size() != kKeyLength) return false;
  for (char c : key) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

bool IsDigits(std::string_view text, size_t most) {
  if (text.empty() || text.size() > most) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::string HashPassword(std::string_view password, std::string_view salt) {
  std::string hash(kHashBytes, '\0');
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                        reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()), kHashRounds,
                        EVP_sha256(), static_cast<int>(hash.size()),
                        reinterpret_cast<unsigned char*>(hash.data())) != 1) {
    throw std::runtime_error("the password hash failed");
  }
  return hash;
}

std::string NewObjectId() {
  static constexpr std::string_view kLetters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  std::string id;
  for (size_t i = 0; i < kObjectIdLength; ++i) id += kLetters[RandomBelow(static_cast<uint32_t>(kLetters.size()))];
  return id;
}

// What a page's address carries, checked: the product's token is this
// product's, the key is a key, the friend's token (when there) a friend id.
struct PageKeys {
  std::string key;
  std::string friendId;  // empty when the address has none
};

std::optional<PageKeys> ReadPageKeys(const Call& call, std::string_view productField, std::string_view friendField) {
  const std::optional<std::string> product = call.tokens.Open(kModeProduct, call.request.Field(productField));
  if (!product || *product != call.productId) return std::nullopt;
  PageKeys keys{call.request.Field("keyword2"), ""};
  if (!IsKey(keys.key)) return std::nullopt;
  if (!friendField.empty() && !call.request.Field(friendField).empty()) {
    const std::optional<std::string> friendId = call.tokens.Open(kModeFriend, call.request.Field(friendField));
    if (!friendId || !IsDigits(*friendId, kFriendIdMost)) return std::nullopt;
    keys.friendId = *friendId;
  }
  return keys;
}

// The page's own address again (its form posts back to it), without the
// folders: the browser resolves it beside the page.
std::string FileName(std::string_view path) {
  const size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string Hidden(std::string_view name, std::string_view value) {
  return "<input type=\"hidden\" name=\"" + EscapeHtml(name) + "\" value=\"" + EscapeHtml(value) + "\">";
}

Reply LoginForm(const Call& call, int status, std::string_view notice) {
  std::string html;
  if (!notice.empty()) html += "<p class=\"notice\">" + EscapeHtml(notice) + "</p>";
  html += "<form method=\"post\" action=\"" + EscapeHtml(FileName(call.request.path)) + "\">";
  for (const char* name : {"keyword1", "keyword2", "keyword3"}) {
    if (!call.request.Field(name).empty()) html += Hidden(name, call.request.Field(name));
  }
  html +=
      "<p><label>アカウント名 <input name=\"account\" maxlength=\"64\" required></label></p>"
      "<p><label>パスワード <input type=\"password\" name=\"password\" minlength=\"8\" maxlength=\"128\" "
      "required></label></p>"
      "<p>初めての名前ならアカウントを作ります。</p>"
      "<p><button type=\"submit\">ログイン</button></p></form>";
  return Reply::Page(status, "アカウント連携", html);
}

bool TooManyFailures(Database& db, const std::string& address, int64_t now) {
  Statement gone = db.Prepare("DELETE FROM studio_login_misses WHERE at_ms <= ?1");
  gone.Bind(1, now - tables::kMissWindowMillis);
  gone.Step();
  Statement s = db.Prepare("SELECT COUNT(*) FROM studio_login_misses WHERE address = ?1");
  s.Bind(1, std::string_view(address));
  s.Step();
  return s.Int(0) >= kFailedLoginsMost;
}

void NoteFailure(Database& db, const std::string& address, int64_t now) {
  Statement s = db.Prepare("INSERT INTO studio_login_misses (address, at_ms) VALUES (?1, ?2)");
  s.Bind(1, std::string_view(address)).Bind(2, now);
  s.Step();
}

// The account of that name with the password, made when the name is new;
// none for a wrong password.
std::optional<std::string> SignIn(Database& db, std::string_view name, std::string_view password) {
  Statement find = db.Prepare("SELECT object_id, salt, hash FROM studio_accounts WHERE name = ?1");
  find.Bind(1, name);
  if (find.Step()) {
    const std::string hash = HashPassword(password, find.Blob(1));
    const std::string stored = find.Blob(2);
    if (hash.size() != stored.size() || CRYPTO_memcmp(hash.data(), stored.data(), hash.size()) != 0) {
      return std::nullopt;
    }
    return find.Text(0);
  }
  std::string salt(kSaltBytes, '\0');
  RandomBytes(std::span(reinterpret_cast<uint8_t*>(salt.data()), salt.size()));
  const std::string hash = HashPassword(password, salt);
  for (;;) {
    const std::string id = NewObjectId();
    try {
      Statement add = db.Prepare("INSERT INTO studio_accounts (object_id, name, salt, hash) VALUES (?1, ?2, ?3, ?4)");
      add.Bind(1, std::string_view(id)).Bind(2, name).BindBlob(3, salt).BindBlob(4, hash);
      add.Step();
      return id;
    } catch (const ConstraintError&) {
      // Only the drawn id can collide: the name was looked up under the lock.
    }
  }
}

Reply LoginPage(Call& call) {
  const std::optional<PageKeys> keys = ReadPageKeys(call, "keyword1", "keyword3");
  if (!keys) return NotOpened();
  if (!call.request.post) return LoginForm(call, 200, "");
  const std::string& name = call.request.Field("account");
  const std::string& password = call.request.Field("password");
  if (name.empty() || name.size() > kNameMost || password.size() < kPasswordLeast || password.size() > kPasswordMost) {
    return LoginForm(call, 400, "アカウント名と8文字以上のパスワードを入れてください。");
  }
  Database& db = call.service.GetDatabase();
  const int64_t now = call.service.NowMillis();
  auto lock = call.service.GetUsers().Lock();
  if (TooManyFailures(db, call.request.address, now)) {
    return LoginForm(call, 429, "しばらく時間をおいてからログインしてください。");
  }
  Transaction transaction(db);
  const std::optional<std::string> account = SignIn(db, name, password);
  if (!account) {
    NoteFailure(db, call.request.address, now);
    transaction.Commit();
    return LoginForm(call, 403, "アカウント名かパスワードが違います。");
  }
  Statement link = db.Prepare(
      "INSERT INTO studio_account_keys (device_key, object_id, friend_id) VALUES (?1, ?2, ?3)"
      " ON CONFLICT (device_key) DO UPDATE SET object_id = excluded.object_id, friend_id = excluded.friend_id");
  link.Bind(1, std::string_view(keys->key))
      .Bind(2, std::string_view(*account))
      .Bind(3, std::string_view(keys->friendId));
  link.Step();
  transaction.Commit();
  return Reply::Page(200, "連携しました",
                     "<p>" + EscapeHtml(name) + " さんのアカウントと連携しました。アプリに戻ってください。</p>");
}

// The account a page's address names: its object id's token opens, the
// key is linked to that very account. Its name, or none.
std::optional<std::string> PageAccount(Call& call, const PageKeys& keys) {
  const std::optional<std::string> objectId = call.tokens.Open(kModeUserObject, call.request.Field("keyword"));
  if (!objectId) return std::nullopt;
  const std::optional<std::string> linked = LinkedAccount(call.service, keys.key);
  if (!linked || *linked != *objectId) return std::nullopt;
  auto lock = call.service.GetUsers().Lock();
  Statement s = call.service.GetDatabase().Prepare("SELECT name FROM studio_accounts WHERE object_id = ?1");
  s.Bind(1, std::string_view(*objectId));
  if (!s.Step()) return std::nullopt;
  return s.Text(0);
}

Reply MyPage(Call& call) {
  const std::optional<PageKeys> keys = ReadPageKeys(call, "keyword1", "keyword3");
  if (!keys) return NotOpened();
  const std::optional<std::string> name = PageAccount(call, *keys);
  if (!name) return NotOpened();
  return Reply::Page(200, "マイページ",
                     "<p>" + EscapeHtml(*name) + " さん</p><p>この端末はアカウントと連携しています。</p>");
}

Reply FriendFind(Call& call) {
  const std::optional<PageKeys> keys = ReadPageKeys(call, "keyword1", "");
  if (!keys) return NotOpened();
  if (!PageAccount(call, *keys)) return NotOpened();
  std::string html;
  if (call.request.post) {
    const std::string& wanted = call.request.Field("friendid");
    std::optional<std::string> found;
    if (IsDigits(wanted, kFriendIdMost)) {
      auto lock = call.service.GetUsers().Lock();
      Statement s = call.service.GetDatabase().Prepare(
          "SELECT a.name FROM studio_account_keys k JOIN studio_accounts a ON a.object_id = k.object_id"
          " WHERE k.friend_id = ?1 LIMIT 1");
      s.Bind(1, std::string_view(wanted));
      if (s.Step()) found = s.Text(0);
    }
    html += found ? "<p class=\"found\">" + EscapeHtml(*found) + " さんが見つかりました。</p>"
                  : std::string("<p class=\"notice\">見つかりませんでした。</p>");
  }
  html += "<form method=\"post\" action=\"" + EscapeHtml(FileName(call.request.path)) + "\">";
  for (const char* name : {"keyword", "keyword1", "keyword2"}) html += Hidden(name, call.request.Field(name));
  html +=
      "<p><label>フレンドID <input name=\"friendid\" inputmode=\"numeric\" maxlength=\"12\" required></label></p>"
      "<p><button type=\"submit\">検索</button></p></form>";
  return Reply::Page(200, "フレンド検索", html);
}

Reply UserObjectId(Call& call) {
  const std::string& key = call.request.Field("keyword1");
  if (!IsKey(key)) return Reply::Text("");
  return Reply::Text(LinkedAccount(call.service, key).value_or(""));
}

Reply Encrypt(Call& call) {
  const std::string& value = call.request.Field("keyword1");
  const std::string& mode = call.request.Field("keyword2");
  if (value.empty() || value.size() > kValueMost) return Reply::Text("");
  if (mode.size() != 1 || mode[0] < '0' || mode[0] > '4') return Reply::Text("");
  return Reply::Text(call.tokens.Seal(mode, value));
}

}  // namespace

// --- tokens --------------------------------------------------------------------

TokenBox::TokenBox() { RandomBytes(key_); }

TokenBox::~TokenBox() { OPENSSL_cleanse(key_.data(), key_.size()); }

std::string TokenBox::Seal(std::string_view mode, std::string_view value) const {
  std::string out(kNonceBytes + value.size() + kTagBytes, '\0');
  auto* bytes = reinterpret_cast<unsigned char*>(out.data());
  RandomBytes(std::span(bytes, kNonceBytes));
  CipherPtr ctx(EVP_CIPHER_CTX_new());
  int n = 0;
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key_.data(), bytes) != 1 ||
      EVP_EncryptUpdate(ctx.get(), nullptr, &n, reinterpret_cast<const unsigned char*>(mode.data()),
                        static_cast<int>(mode.size())) != 1 ||
      EVP_EncryptUpdate(ctx.get(), bytes + kNonceBytes, &n, reinterpret_cast<const unsigned char*>(value.data()),
                        static_cast<int>(value.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), bytes + kNonceBytes + n, &n) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagBytes),
                          bytes + kNonceBytes + value.size()) != 1) {
    throw std::runtime_error("the token could not be sealed");
  }
  return Base64Encode(out);
}

std::optional<std::string> TokenBox::Open(std::string_view mode, std::string_view token) const {
  const std::optional<std::string> raw = Base64Decode(token);
  if (!raw || raw->size() < kNonceBytes + kTagBytes) return std::nullopt;
  const auto* bytes = reinterpret_cast<const unsigned char*>(raw->data());
  const size_t textSize = raw->size() - kNonceBytes - kTagBytes;
  std::string value(textSize, '\0');
  std::array<unsigned char, kTagBytes> tag{};
  std::copy(bytes + kNonceBytes + textSize, bytes + raw->size(), tag.begin());
  CipherPtr ctx(EVP_CIPHER_CTX_new());
  int n = 0;
  if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key_.data(), bytes) != 1 ||
      EVP_DecryptUpdate(ctx.get(), nullptr, &n, reinterpret_cast<const unsigned char*>(mode.data()),
                        static_cast<int>(mode.size())) != 1 ||
      EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(value.data()), &n, bytes + kNonceBytes,
                        static_cast<int>(textSize)) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagBytes), tag.data()) != 1) {
    return std::nullopt;
  }
  int last = 0;
  if (EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(value.data()) + n, &last) != 1) {
    return std::nullopt;
  }
  return value;
}

// --- requests and replies --------------------------------------------------------------

const std::string& Request::Field(std::string_view name) const {
  static const std::string kNone;
  const auto it = fields.find(name);
  return it == fields.end() ? kNone : it->second;
}

Reply Reply::Text(std::string text) {
  Reply r;
  r.body = std::move(text);
  return r;
}

Reply Reply::Page(int status, std::string_view title, std::string_view bodyHtml) {
  Reply r;
  r.status = status;
  r.contentType = "text/html; charset=utf-8";
  r.body =
      "<!DOCTYPE html>\n<html lang=\"ja\"><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width\"><title>" +
      EscapeHtml(title) + "</title></head><body><h1>" + EscapeHtml(title) + "</h1>" + std::string(bodyHtml) +
      "</body></html>\n";
  return r;
}

std::string EscapeHtml(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

Reply NotOpened() { return Reply::Page(400, "ページを開けません", "<p>アプリからもう一度開いてください。</p>"); }

// --- routes ------------------------------------------------------------------------------

void AccountRoutes::AddProcedure(std::string_view name, Handler handler) {
  const std::string path = "ncmb/" + std::string(name);
  if (!handler) throw std::invalid_argument("procedure " + path + " without a body");
  if (!routes_.emplace(path, Route{true, std::move(handler)}).second) {
    throw std::invalid_argument("account path " + path + " given twice");
  }
}

void AccountRoutes::AddPage(std::string path, Handler handler) {
  if (!handler) throw std::invalid_argument("page " + path + " without a body");
  const std::string named = path;
  if (!routes_.emplace(std::move(path), Route{false, std::move(handler)}).second) {
    throw std::invalid_argument("account path " + named + " given twice");
  }
}

const Handler* AccountRoutes::Find(std::string_view path, bool post) const {
  const auto it = routes_.find(path);
  if (it == routes_.end() || (it->second.postOnly && !post)) return nullptr;
  return &it->second.handler;
}

std::optional<std::string> LinkedAccount(Service& service, std::string_view key) {
  auto lock = service.GetUsers().Lock();
  Database& db = service.GetDatabase();
  EnsureTables(db);
  Statement s = db.Prepare("SELECT object_id FROM studio_account_keys WHERE device_key = ?1");
  s.Bind(1, key);
  if (!s.Step()) return std::nullopt;
  return s.Text(0);
}

void EnsureAccountTables(Database& db) { EnsureTables(db); }

void AddAccountServer(AccountRoutes& routes) {
  // Every handler makes sure of its tables: the database may be a file of
  // an older run that has none.
  const auto withTables = [](Handler h) {
    return [h = std::move(h)](Call& call) {
      {
        auto lock = call.service.GetUsers().Lock();
        EnsureTables(call.service.GetDatabase());
      }
      return h(call);
    };
  };
  routes.AddProcedure("getUsrObjId.php", withTables(UserObjectId));
  routes.AddProcedure("getEncKeyOpenSSL.php", Encrypt);
  routes.AddPage("ncmb/html/login.html", withTables(LoginPage));
  routes.AddPage("web/mypage.php", withTables(MyPage));
  routes.AddPage("web/friend_find.php", withTables(FriendFind));
}

}  // namespace standin::account
