// Fuzz target: the service stand-in's request decoder. Any target and body
// decode without a crash; an accepted request names our product and a clean
// script; and a plain query scrambled, encoded and signed as the client does
// decodes back to the pairs it parses to, or is refused.
//
// Input: a first byte choosing the form (bit 0) and whether bodies carry the
// end mark (bit 1), then either a raw request target (up to a line break)
// and a body, or a plain query to send.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/standin/RequestDecoder.h"

namespace {

const std::vector<uint8_t> kKey{0x5a, 0xc3, 0x17};
constexpr int32_t kProduct = 25;

void Check(bool ok) {
  if (!ok) std::abort();
}

std::string Base64(std::string_view bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t n = static_cast<uint8_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + 1])) << 8;
    if (i + 2 < bytes.size()) n |= static_cast<uint8_t>(bytes[i + 2]);
    out.push_back(kAlphabet[n >> 18 & 63]);
    out.push_back(kAlphabet[n >> 12 & 63]);
    out.push_back(i + 1 < bytes.size() ? kAlphabet[n >> 6 & 63] : '=');
    out.push_back(i + 2 < bytes.size() ? kAlphabet[n & 63] : '=');
  }
  return out;
}

// Every byte as %XX, as the client's encoder writes letters and digits too.
std::string PercentAll(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : text) {
    const auto b = static_cast<uint8_t>(c);
    out += '%';
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  return out;
}

void CheckAccepted(const standin::DecodedRequest& r) {
  if (!r.Accepted()) {
    Check(r.query.empty());
    return;
  }
  Check(!r.script.empty());
  // No part of the script is empty, "." or "..".
  size_t from = 0;
  for (;;) {
    const size_t to = r.script.find('/', from);
    const std::string part = r.script.substr(from, to == std::string::npos ? std::string::npos : to - from);
    Check(!part.empty() && part != "." && part != "..");
    if (to == std::string::npos) break;
    from = to + 1;
  }
  const std::string* pid = r.Find("pid");
  Check(pid != nullptr && *pid == std::to_string(kProduct));
  for (size_t i = 0; i < r.query.size(); ++i) {
    for (size_t j = i + 1; j < r.query.size(); ++j) Check(r.query[i].first != r.query[j].first);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > (1u << 16)) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  // Bit 1 of the first byte: bodies end with the HTTP layer's mark.
  const standin::DecodeKeys keys{kKey, kProduct,
                                 (data[0] & 2) != 0 ? std::optional<uint32_t>(standin::kDefaultPostMark) : std::nullopt};
  if (data[0] % 2 == 0) {
    const size_t line = input.find('\n');
    const std::string_view target = input.substr(0, line);
    const std::string_view body = line == std::string_view::npos ? std::string_view() : input.substr(line + 1);
    CheckAccepted(standin::DecodeRequest(target, body, keys));
    return 0;
  }
  // The plain query, sent as the client sends it.
  const std::string b64 = Base64(standin::Scramble(input, kKey));
  const std::string target =
      "/android/gm25/cgi/x.php?_1=" + PercentAll(b64) + "&_2=" + standin::Md5Hex(b64) + "&hl=ja&log=222";
  const standin::DecodedRequest r = standin::DecodeRequest(target, "", keys);
  CheckAccepted(r);
  Check(standin::Base64Decode(b64) == standin::Scramble(input, kKey));
  if (r.Accepted()) {
    const auto pairs = standin::ParseQuery(input, true);
    Check(pairs.has_value() && *pairs == r.query);
  }
  return 0;
}
