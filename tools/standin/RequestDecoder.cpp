/*
 * Turns a raw request target and body into a DecodedRequest, or into an error code with a short
 * reason. DecodeRequest drives the rest: ReadPath names the script, ParseQuery splits the outer
 * parameters, the digests are compared, and then the "_1" text goes through Base64Decode, Scramble
 * and a second ParseQuery. The helpers report bad input as an empty optional, and DecodeRequest
 * picks the code for it. No state is kept between calls. An empty query key or a failing MD5
 * raises an exception instead of a refusal.
 */
#include "tools/standin/RequestDecoder.h"

#include <openssl/evp.h>

#include <array>
#include <charconv>
#include <memory>
#include <stdexcept>

namespace standin {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Accepts only the shortest form of a code point up to 0x10FFFF, without surrogates; empty text
// passes.
bool ValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t n = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      n = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      n = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      n = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // The lead byte is counted in what is left, so n bytes left is one too few: a three-byte lead
    // (n = 2) with one byte after it gives 2 <= 2.
    if (s.size() - i <= n) return false;
    for (size_t k = 1; k <= n; ++k) {
      const auto t = static_cast<unsigned char>(s[i + k]);
      if ((t & 0xC0) != 0x80) return false;
      cp = cp << 6 | (t & 0x3F);
    }
    // Least code point by number of following bytes, which refuses longer spellings: C0 AF reads
    // as 0x2F, below the 0x80 that one following byte needs.
    static constexpr std::array<uint32_t, 4> kLeast{0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n + 1;
  }
  return true;
}

// The path's script: "/android/gm<pid>/cgi/<script>" or "/gm<pid>/cgi/<script>"
// (the service folder, whose product must be ours) or "/com/cgi/<script>"
// (the common server, named "com/cgi/<script>") or "/web/<script>" (the
// account server, named "web/<script>") or "/cgi/<script>" (the backup
// server, named "cgi/<script>"). Parts are letters, digits,
// "_", "-" and "."; "." and ".." parts are refused.
DecodedRequest ReadPath(std::string_view path, int32_t productId) {
  DecodedRequest r;
  auto refuse = [&r](int32_t code, const char* why) {
    r.code = code;
    r.reason = why;
    return r;
  };
  std::string_view rest = path;
  std::string_view folder;
  if (rest.starts_with("/com/cgi/")) {
    folder = "com/cgi/";
    rest.remove_prefix(9);
  } else if (rest.starts_with("/web/")) {
    folder = "web/";
    rest.remove_prefix(5);
  } else if (rest.starts_with("/cgi/")) {
    folder = "cgi/";
    rest.remove_prefix(5);
  } else {
    if (rest.starts_with("/android/")) rest.remove_prefix(8);
    if (!rest.starts_with("/gm")) return refuse(code::kParamNg, "not a service address");
    rest.remove_prefix(3);
    size_t digits = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
    int32_t pid = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + digits, pid);
    if (digits == 0 || ec != std::errc() || end != rest.data() + digits) {
      return refuse(code::kParamNg, "not a service address");
    }
    rest.remove_prefix(digits);
    if (!rest.starts_with("/cgi/")) return refuse(code::kParamNg, "not a service address");
    rest.remove_prefix(5);
    if (pid != productId) return refuse(code::kParamNg, "foreign product folder");
  }
  if (rest.empty()) return refuse(code::kParamNg, "no script");
  size_t from = 0;
  // Runs once more when from equals the size, so "a/" yields an empty last part and is refused;
  // without the closing slash from ends at size + 1.
  while (from <= rest.size()) {
    size_t to = rest.find('/', from);
    if (to == std::string_view::npos) to = rest.size();
    const std::string_view part = rest.substr(from, to - from);
    // The path is already percent-decoded here, so "%2e%2e" is caught as ".." and "%2F" has become
    // a separator.
    if (part.empty() || part == "." || part == "..") return refuse(code::kParamNg, "bad script name");
    for (char c : part) {
      const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                      c == '-' || c == '.';
      if (!ok) return refuse(code::kParamNg, "bad script name");
    }
    from = to + 1;
  }
  // The folder stays in the name so that equal script names on different servers remain apart:
  // "/web/a.php" gives "web/a.php", "/gm25/cgi/a.php" gives "a.php".
  r.script = std::string(folder) + std::string(rest);
  return r;
}

}  // namespace

// The pointer leads into query and is good only until query changes.
const std::string* DecodedRequest::Find(std::string_view key) const {
  for (const auto& [k, v] : query) {
    if (k == key) return &v;
  }
  return nullptr;
}

std::optional<std::string> PercentDecode(std::string_view text, bool plusIsBlank) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '%') {
      if (text.size() - i < 3) return std::nullopt;
      const int hi = HexValue(text[i + 1]);
      const int lo = HexValue(text[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      // The byte goes straight to the output, so "%2B" stays "+" even when a bare plus becomes a
      // blank.
      out.push_back(static_cast<char>(hi << 4 | lo));
      i += 2;
    } else if (c == '+' && plusIsBlank) {
      out.push_back(' ');
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    int v[4];
    int pad = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = text[i + static_cast<size_t>(k)];
      // Padding counts only in the last two places of the last group; elsewhere "=" falls through
      // to Base64Value and is refused.
      if (c == '=' && last && k >= 2) {
        v[k] = 0;
        ++pad;
        continue;
      }
      if (pad > 0) return std::nullopt;  // a letter after "="
      v[k] = Base64Value(c);
      if (v[k] < 0) return std::nullopt;
    }
    // Four 6-bit values make three bytes: "TWE=" gives 0x4D6100 and so "Ma", while "TWF=" gives
    // 0x4D6140, whose leftover bits get it refused.
    const uint32_t n = static_cast<uint32_t>(v[0]) << 18 | static_cast<uint32_t>(v[1]) << 12 |
                       static_cast<uint32_t>(v[2]) << 6 | static_cast<uint32_t>(v[3]);
    // The bits a padded group leaves over must be zero: one text per byte string.
    if ((pad == 1 && (n & 0xFF) != 0) || (pad == 2 && (n & 0xFFFF) != 0)) return std::nullopt;
    out.push_back(static_cast<char>(n >> 16));
    if (pad < 2) out.push_back(static_cast<char>(n >> 8 & 0xFF));
    if (pad < 1) out.push_back(static_cast<char>(n & 0xFF));
  }
  return out;
}

std::string Md5Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) {
    throw std::runtime_error("MD5 failed");
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    hex.push_back(kHex[digest[i] >> 4]);
    hex.push_back(kHex[digest[i] & 15]);
  }
  return hex;
}

std::string Scramble(std::string_view src, const std::vector<uint8_t>& key) {
  if (key.empty()) throw std::invalid_argument("empty query key");
  std::string out(src);
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char>(static_cast<uint8_t>(out[i]) ^ key[i % key.size()]);
  return out;
}

std::optional<std::vector<std::pair<std::string, std::string>>> ParseQuery(std::string_view text, bool plusIsBlank) {
  std::vector<std::pair<std::string, std::string>> pairs;
  if (text.empty()) return pairs;
  size_t from = 0;
  while (from <= text.size()) {
    size_t to = text.find('&', from);
    if (to == std::string_view::npos) to = text.size();
    const std::string_view piece = text.substr(from, to - from);
    from = to + 1;
    // "a=1&&b=2" is what a caller's own "&" before a piece leaves; nothing lost.
    if (piece.empty()) continue;
    // Only the first "=" divides, so "_1=TWE=" keeps its padding in the value.
    const size_t eq = piece.find('=');
    if (eq == std::string_view::npos || eq == 0) return std::nullopt;
    // Decoding comes after the splitting, so an escaped "&" or "=" stays part of its key or value.
    auto key = PercentDecode(piece.substr(0, eq), plusIsBlank);
    auto value = PercentDecode(piece.substr(eq + 1), plusIsBlank);
    if (!key || !value || key->empty()) return std::nullopt;
    // Keys are compared decoded, so "a=1&%61=2" counts as a key given twice and fails the whole
    // text.
    for (const auto& p : pairs) {
      if (p.first == *key) return std::nullopt;
    }
    pairs.emplace_back(std::move(*key), std::move(*value));
  }
  return pairs;
}

DecodedRequest DecodeRequest(std::string_view target, std::string_view body, const DecodeKeys& keys) {
  const size_t q = target.find('?');
  const auto path = PercentDecode(target.substr(0, q), false);
  if (!path) {
    DecodedRequest r;
    r.code = code::kParamNg;
    r.reason = "bad path";
    return r;
  }
  DecodedRequest r = ReadPath(*path, keys.productId);
  if (!r.Accepted()) return r;
  auto refuse = [&r](int32_t code, const char* why) {
    r.code = code;
    r.reason = why;
    r.query.clear();
    return r;
  };

  // A "+" of the Base64 text has to arrive as "%2B"; a bare one becomes a blank, which
  // Base64Decode does not take.
  const auto outer = ParseQuery(q == std::string_view::npos ? std::string_view() : target.substr(q + 1), true);
  if (!outer) return refuse(code::kParamNg, "malformed parameters");
  const std::string* scrambled = nullptr;
  const std::string* digest = nullptr;
  const std::string* bodyDigest = nullptr;
  const std::string* plainUser = nullptr;
  for (const auto& [k, v] : *outer) {
    if (k == "_1") scrambled = &v;
    if (k == "_2") digest = &v;
    if (k == "_3") bodyDigest = &v;
    if (k == "userid") plainUser = &v;
  }
  if (!scrambled || !digest) return refuse(code::kParamMissing, "no query");
  // The digest covers the Base64 text as it stands after percent-decoding, and the comparison is
  // exact, so upper-case digits are refused.
  if (*digest != Md5Hex(*scrambled)) return refuse(code::kCheckSum, "query digest");
  std::string_view content = body;
  if (keys.postMark && !body.empty()) {
    const uint32_t mark = *keys.postMark;
    const char expected[4] = {static_cast<char>(mark >> 24), static_cast<char>(mark >> 16 & 0xFF),
                              static_cast<char>(mark >> 8 & 0xFF), static_cast<char>(mark & 0xFF)};
    // A body under four bytes fails here too, so remove_suffix always has four to take.
    if (!body.ends_with(std::string_view(expected, 4))) return refuse(code::kCheckSum, "body mark");
    content.remove_suffix(4);
  }
  // With "_3" the digest must match, even for an empty body; without it the body must be empty.
  // The raw body is tested, so one holding just the mark still needs "_3".
  if (bodyDigest ? *bodyDigest != Md5Hex(content) : !body.empty()) return refuse(code::kCheckSum, "body digest");

  const auto bytes = Base64Decode(*scrambled);
  if (!bytes) return refuse(code::kParamNg, "query is not Base64");
  const std::string plain = Scramble(*bytes, keys.queryKey);
  if (!ValidUtf8(plain)) return refuse(code::kParamNg, "query is not UTF-8");
  auto query = ParseQuery(plain, true);
  if (!query) return refuse(code::kParamNg, "malformed query");
  r.query = std::move(*query);
  // Checked again because escapes are plain ASCII until decoded: "%FF" passes the first check and
  // gives a byte that is not UTF-8.
  for (const auto& [k, v] : r.query) {
    if (!ValidUtf8(k) || !ValidUtf8(v)) return refuse(code::kParamNg, "query value is not UTF-8");
  }
  // A "userid" inside the scrambled query wins over the plain one. The plain value was not part of
  // the UTF-8 checks above, so it gets its own.
  if (plainUser && !r.Find("userid")) {
    if (!ValidUtf8(*plainUser)) return refuse(code::kParamNg, "query value is not UTF-8");
    r.query.emplace_back("userid", *plainUser);
  }
  // Looked up after the append above, which may move the pairs and leave an older pointer
  // dangling.
  const std::string* pid = r.Find("pid");
  if (!pid) return refuse(code::kParamMissing, "no product");
  if (*pid != std::to_string(keys.productId)) return refuse(code::kParamNg, "foreign product");
  r.body = std::string(content);
  return r;
}

}  // namespace standin
