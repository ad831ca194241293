// "batch.php": the requests a client's start recorded at its last launch,
// sent together and answered one by one by the server's own router.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/standin/Scripts.h"

namespace standin {

namespace {

// The body read front to back; every read fails (null) past the end.
class BatchReader {
 public:
  explicit BatchReader(std::string_view bytes) : rest_(bytes) {}

  std::optional<int32_t> Int() {
    if (rest_.size() < 4) return std::nullopt;
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<uint8_t>(rest_[i]);
    rest_.remove_prefix(4);
    return static_cast<int32_t>(v);
  }
  // A length-prefixed block: null past the end or for a length below -1;
  // `missing` is set for -1.
  std::optional<std::string_view> Block(bool& missing) {
    const std::optional<int32_t> length = Int();
    missing = length && *length == -1;
    if (!length || *length < -1) return std::nullopt;
    if (missing) return std::string_view();
    if (rest_.size() < static_cast<size_t>(*length)) return std::nullopt;
    const std::string_view block = rest_.substr(0, static_cast<size_t>(*length));
    rest_.remove_prefix(static_cast<size_t>(*length));
    return block;
  }
  bool AtEnd() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

struct BatchEntry {
  std::optional<std::string> url;  // null: sent without an address
  std::string body;
};

std::optional<std::vector<BatchEntry>> ReadBatch(std::string_view body) {
  BatchReader in(body);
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
