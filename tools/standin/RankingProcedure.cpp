#include "tools/standin/RankingProcedure.h"

#include <openssl/evp.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>

#include "tools/standin/Database.h"
#include "tools/standin/Random.h"
#include "tools/standin/Tables.h"

namespace standin {

namespace {

constexpr size_t kNonceBytes = 12;
constexpr size_t kTagBytes = 16;
constexpr size_t kScoreDigitsMost = 18;
constexpr size_t kTypeDigitsMost = 10;
constexpr size_t kReceiptBytes = 16;

struct CipherFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherPtr = std::unique_ptr<EVP_CIPHER_CTX, CipherFree>;

constexpr char kUrlAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string ToBase64Url(std::string_view bytes) {
  std::string out;
  uint32_t bits = 0;
  int count = 0;
  for (const char c : bytes) {
    bits = bits << 8 | static_cast<uint8_t>(c);
    count += 8;
    while (count >= 6) {
      count -= 6;
      out.push_back(kUrlAlphabet[(bits >> count) & 0x3F]);
    }
  }
  if (count > 0) out.push_back(kUrlAlphabet[(bits << (6 - count)) & 0x3F]);
  return out;
}

int UrlValue(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '-') return 62;
  if (c == '_') return 63;
  return -1;
}

// Unpadded base64url only; a dangling character or stray bits are refused,
// so each token has one spelling.
std::optional<std::string> FromBase64Url(std::string_view text) {
  if (text.size() % 4 == 1) return std::nullopt;
  std::string out;
  uint32_t bits = 0;
  int count = 0;
  for (const char c : text) {
    const int v = UrlValue(c);
    if (v < 0) return std::nullopt;
    bits = bits << 6 | static_cast<uint32_t>(v);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out.push_back(static_cast<char>((bits >> count) & 0xFF));
    }
  }
  if ((bits & ((1u << count) - 1)) != 0) return std::nullopt;
  return out;
}

const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }
unsigned char* Bytes(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }

// Plain decimal digits (no sign, no blank) up to `most` of them.
std::optional<int64_t> Digits(std::string_view text, size_t most) {
  if (text.empty() || text.size() > most) return std::nullopt;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

void EnsureRankingTables(Database& db) {
  db.Execute(
      "CREATE TABLE IF NOT EXISTS account_rank_registrations (receipt TEXT PRIMARY KEY, "
      "product_id INTEGER NOT NULL, user_object_id TEXT NOT NULL, rank_type INTEGER NOT NULL, "
      "score INTEGER NOT NULL, at_ms INTEGER NOT NULL);");
}

std::string NewReceipt() {
  std::array<uint8_t, kReceiptBytes> bytes{};
  RandomBytes(bytes);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string receipt;
  for (const uint8_t b : bytes) {
    receipt.push_back(kHex[b >> 4]);
    receipt.push_back(kHex[b & 0xF]);
  }
  return receipt;
}

}  // namespace

std::string SealAccountToken(const AccountKey& key, std::string_view mode, std::string_view value) {
  std::string nonce(kNonceBytes, '\0');
  RandomBytes(std::span(reinterpret_cast<uint8_t*>(nonce.data()), nonce.size()));
  CipherPtr ctx(EVP_CIPHER_CTX_new());
  std::string sealed(value.size(), '\0');
  std::string tag(kTagBytes, '\0');
  int n = 0;
  int last = 0;
  const bool ok =
      ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), Bytes(nonce)) == 1 &&
      EVP_EncryptUpdate(ctx.get(), nullptr, &n, Bytes(mode), static_cast<int>(mode.size())) == 1 &&
      EVP_EncryptUpdate(ctx.get(), Bytes(sealed), &n, Bytes(value), static_cast<int>(value.size())) == 1 &&
      EVP_EncryptFinal_ex(ctx.get(), Bytes(sealed) + n, &last) == 1 &&
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagBytes), tag.data()) == 1;
  if (!ok) throw std::runtime_error("the account token cannot be sealed");
  return ToBase64Url(nonce + sealed + tag);
}

std::optional<std::string> OpenAccountToken(const AccountKey& key, std::string_view mode, std::string_view token) {
  const std::optional<std::string> raw = FromBase64Url(token);
  if (!raw || raw->size() < kNonceBytes + kTagBytes) return std::nullopt;
  const std::string_view nonce = std::string_view(*raw).substr(0, kNonceBytes);
  const std::string_view sealed = std::string_view(*raw).substr(kNonceBytes, raw->size() - kNonceBytes - kTagBytes);
  std::string tag(raw->substr(raw->size() - kTagBytes));
  CipherPtr ctx(EVP_CIPHER_CTX_new());
  std::string value(sealed.size(), '\0');
  int n = 0;
  int last = 0;
  const bool ok =
      ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), Bytes(nonce)) == 1 &&
      EVP_DecryptUpdate(ctx.get(), nullptr, &n, Bytes(mode), static_cast<int>(mode.size())) == 1 &&
      EVP_DecryptUpdate(ctx.get(), Bytes(value), &n, Bytes(sealed), static_cast<int>(sealed.size())) == 1 &&
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagBytes), tag.data()) == 1 &&
      EVP_DecryptFinal_ex(ctx.get(), Bytes(value) + n, &last) == 1;
  if (!ok) return std::nullopt;
  return value;
}

std::string AccessRankData(const AccountPost& post) {
  if (post.keywords.size() != 4) return {};
  const std::optional<std::string> pid = OpenAccountToken(post.key, "2", post.keywords[0]);
  const std::optional<std::string> user = OpenAccountToken(post.key, "3", post.keywords[1]);
  const std::optional<int64_t> type = Digits(post.keywords[2], kTypeDigitsMost);
  const std::optional<int64_t> score = Digits(post.keywords[3], kScoreDigitsMost);
  if (!pid || *pid != std::to_string(post.productId)) return {};
  if (!user || user->empty() || !type || *type > INT32_MAX || !score) return {};
  Database& db = post.service.GetDatabase();
  const auto lock = post.service.GetUsers().Lock();
  EnsureRankingTables(db);
  // A receipt drawn twice (never in practice) is drawn again.
  for (int attempt = 0; attempt < 4; ++attempt) {
    const std::string receipt = NewReceipt();
    try {
      Transaction tx(db);
      db.Prepare(
            "INSERT INTO account_rank_registrations (receipt, product_id, user_object_id, rank_type, score, at_ms) "
            "VALUES (?, ?, ?, ?, ?, ?)")
          .Bind(1, receipt)
          .Bind(2, post.productId)
          .Bind(3, *user)
          .Bind(4, *type)
          .Bind(5, *score)
          .Bind(6, post.service.NowMillis())
          .Step();
      tx.Commit();
      return receipt;
    } catch (const ConstraintError&) {
    }
  }
  return {};
}

void AddRankingProcedure(AccountProcedures& procedures) {
  if (!procedures.emplace(std::string(kRankingProcedure), AccessRankData).second) {
    throw std::invalid_argument("the ranking procedure is there already");
  }
}

std::optional<int64_t> BestRankScore(Database& db, int32_t productId, std::string_view userObjectId, int64_t type) {
  EnsureRankingTables(db);
  Statement st = db.Prepare(
      "SELECT MAX(score) FROM account_rank_registrations WHERE product_id = ? AND user_object_id = ? AND "
      "rank_type = ?");
  st.Bind(1, productId).Bind(2, userObjectId).Bind(3, type);
  if (!st.Step() || st.IsNull(0)) return std::nullopt;
  return st.Int(0);
}

}  // namespace standin
