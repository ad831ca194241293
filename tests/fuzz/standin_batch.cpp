// Fuzz target: the stand-in's "batch.php" on any body. It is refused whole
// (code 6) or answered "OK" with one piece per request, at most
// kBatchRequestsMost; a request reaches the router only with an address on
// the server's own origin, as the path and query after it, and every other
// piece is the refusal (code 6).
//
// Input: the batch body (int32 count, then each address and body behind
// int32 lengths).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/FuzzInput.h"
#include "tools/standin/Database.h"
#include "tools/standin/Scripts.h"

namespace {

constexpr std::string_view kOrigin = "https://127.0.0.1:9";

struct BatchWorld {
  standin::Database db{""};
  standin::Service service{db, standin::AppList{}, 211, 0};
  standin::ScriptRegistry scripts = standin::ServiceScripts();
  std::vector<std::string> routed;
  standin::Replayer replayer{{std::string(kOrigin)},
                             [this](std::string_view target, std::string_view, const std::string&) {
                               routed.emplace_back(target);
                               return standin::Answer::Ok("routed");
                             }};
};

// The pieces of an "OK" payload; false when they do not fit it exactly.
bool SplitPieces(std::string_view payload, std::vector<std::string_view>& pieces) {
  while (!payload.empty()) {
    if (payload.size() < 4) return false;
    uint32_t n = 0;
    for (size_t i = 0; i < 4; ++i) n = n << 8 | static_cast<uint8_t>(payload[i]);
    payload.remove_prefix(4);
    if (payload.size() < n) return false;
    pieces.push_back(payload.substr(0, n));
    payload.remove_prefix(n);
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static BatchWorld w;
  w.routed.clear();
  standin::DecodedRequest request;
  request.script = std::string(standin::kBatchScript);
  request.body = std::string(reinterpret_cast<const char*>(data), size);
  standin::Call call{request, w.service, std::nullopt, "127.0.0.1", &w.replayer};
  const standin::ScriptRegistry::Entry* entry = w.scripts.Find(standin::kBatchScript);
  fuzz::Check(entry != nullptr);
  const standin::Answer answer = entry->script(call);
  if (answer.code != 0) {
    fuzz::Check(answer.code == standin::code::kParamNg && answer.bytes.starts_with("NG\n"));
    fuzz::Check(w.routed.empty());
    return 0;
  }
  fuzz::Check(answer.bytes.starts_with("OK\n"));
  std::vector<std::string_view> pieces;
  fuzz::Check(SplitPieces(std::string_view(answer.bytes).substr(3), pieces));
  fuzz::Check(pieces.size() <= static_cast<size_t>(standin::kBatchRequestsMost));
  const std::string refusal = standin::Answer::Error(standin::code::kParamNg, "パラメータが正しくありません").bytes;
  size_t routed = 0;
  for (std::string_view piece : pieces) {
    if (piece == "OK\nrouted") {
      ++routed;
    } else {
      fuzz::Check(piece == refusal);
    }
  }
  fuzz::Check(routed == w.routed.size());
  for (const std::string& target : w.routed) fuzz::Check(target.starts_with("/"));
  return 0;
}
