// "batch.php": the requests a client's start recorded at its last launch,
// sent together and answered one by one by the server's own router.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/standin/ByteReader.h"
#include "tools/standin/Scripts.h"

namespace standin {

namespace {

struct BatchEntry {
  std::optional<std::string> url;  // null: sent without an address
  std::string body;
};

std::optional<std::vector<BatchEntry>> ReadBatch(std::string_view body) {
  ByteReader in(body);
  const std::optional<int32_t> count = in.Int();
  if (!count || *count < 0 || *count > kBatchRequestsMost) return std::nullopt;
  std::vector<BatchEntry> entries;
  for (int32_t i = 0; i < *count; ++i) {
    BatchEntry e;
    bool missing = false;
    const std::optional<std::string_view> url = in.Block(missing);
    if (!url) return std::nullopt;
    if (!missing) e.url = std::string(*url);
    const std::optional<std::string_view> sent = in.Block(missing);
    if (!sent) return std::nullopt;
    e.body = std::string(*sent);
    entries.push_back(std::move(e));
  }
  if (!in.AtEnd()) return std::nullopt;
  return entries;
}

// The request target of an address on one of the server's own origins;
// null for any other host.
std::optional<std::string_view> OwnTarget(std::string_view url, const std::vector<std::string>& origins) {
  for (const std::string& origin : origins) {
    if (url.size() > origin.size() && url.starts_with(origin) && url[origin.size()] == '/') {
      return url.substr(origin.size());
    }
  }
  return std::nullopt;
}

Answer Batch(Call& call) {
  if (!call.replayer) return Answer::Error(code::kNg, "リクエストを受け付けられません");
  const std::optional<std::vector<BatchEntry>> entries = ReadBatch(call.request.body);
  if (!entries) return Answer::Error(code::kParamNg, "パラメータが正しくありません");
  std::vector<std::string> pieces;
  for (const BatchEntry& e : *entries) {
    const std::optional<std::string_view> target =
        e.url ? OwnTarget(*e.url, call.replayer->origins) : std::optional<std::string_view>();
    if (!target) {
      pieces.push_back(Answer::Error(code::kParamNg, "パラメータが正しくありません").bytes);
      continue;
    }
    pieces.push_back(call.replayer->route(*target, e.body, call.address).bytes);
  }
  return Answer::Pieces(pieces);
}

}  // namespace

void AddBatchScript(ScriptRegistry& scripts) { scripts.Add(std::string(kBatchScript), Access::Anyone, Batch); }

}  // namespace standin
