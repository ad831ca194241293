// Reads arbitrary bytes as the service's arena-log answers, as the hub reads
// them: the list's body split into its pieces by the client, each piece a
// defence log, and the data answer of one log. Properties: damage gives the
// system's errors only; a list holds one new defence log a piece, its time a
// whole number of seconds; a piece written again from its log reads to the
// same log; every log read, with the data answer as its data, survives the
// game save's arena-log record whole; the data answer is none exactly when it
// is empty.
//
// Input: the first byte picks the answer (even: list, odd: data); the rest
// is the body after the answer's "OK" head.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/sys/Exception.h"
#include "framework/io/net/Http.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "game/model/ArenaLog.h"
#include "game/online/OrvelService.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

using game::ArenaLog;
using game::OrvelService;
using orvel::ByteArray;
using orvel::StreamUtil;

bool SameBytes(const ByteArray& a, const ByteArray& b) {
  if (a.IsNull() || b.IsNull()) return a.IsNull() == b.IsNull();
  if (a.Length() != b.Length()) return false;
  for (int32_t i = 0; i < a.Length(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

bool SameLog(const ArenaLog& a, const ArenaLog& b) {
  return a.vsFriendid_ == b.vsFriendid_ && a.key_ == b.key_ && a.result_ == b.result_ && a.myScore_ == b.myScore_ &&
         a.vsScore_ == b.vsScore_ && a.timestamp_ == b.timestamp_ && a.vsInfo_ == b.vsInfo_ &&
         a.myInfo_ == b.myInfo_ && a.type_ == b.type_ && a.new_ == b.new_ && a.decision_ == b.decision_ &&
         SameBytes(a.data_, b.data_);
}

// The piece the service writes for a log.
ByteArray Piece(const ArenaLog& log) {
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  StreamUtil::WriteInt(os, log.vsFriendid_);
  StreamUtil::WriteInt(os, log.key_);
  StreamUtil::WriteInt(os, log.result_);
  StreamUtil::WriteInt(os, log.myScore_);
  StreamUtil::WriteInt(os, log.vsScore_);
  StreamUtil::WriteInt(os, static_cast<int32_t>(log.timestamp_ / 1000));
  StreamUtil::WriteString(os, log.vsInfo_);
  return os->ToByteArray();
}

// The log as the game save keeps it, read back.
void CheckKept(const ArenaLog& log) {
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  log.Serialize(os);
  ArenaLog kept;
  kept.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(os->ToByteArray()));
  fuzz::Check(SameLog(kept, log));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::vector<uint8_t> body = {'O', 'K', '\n'};
  body.insert(body.end(), data + 1, data + size);
  const bool list = data[0] % 2 == 0;
  orvel::HttpAnswer answer;
  try {
    answer = orvel::HttpObject::ReadAnswer(ByteArray::From(body), true, list);
  } catch (const sys::Exception&) {
    return 0;  // pieces whose lengths run past the body: the client's refusal
  }
  fuzz::Check(answer.ok && !answer.pieces.IsNull());
  if (!list) {
    fuzz::Check(answer.pieces.Length() == 1);
    const ByteArray& raw = answer.pieces[0];
    const ByteArray kept = OrvelService::ReadArenaLogData(raw);
    fuzz::Check(kept.IsNull() == (raw.IsNull() || raw.Length() == 0));
    if (!kept.IsNull()) fuzz::Check(SameBytes(kept, raw));
    ArenaLog log(ArenaLog::Defence);
    log.data_ = kept;
    CheckKept(log);
    return 0;
  }
  std::vector<std::shared_ptr<ArenaLog>> logs;
  try {
    logs = OrvelService::ReadArenaLogList(answer.pieces);
  } catch (const sys::Exception&) {
    return 0;  // a piece cut short
  }
  fuzz::Check(logs.size() == static_cast<size_t>(answer.pieces.Length()));
  for (const auto& log : logs) {
    fuzz::Check(log != nullptr);
    fuzz::Check(log->type_ == ArenaLog::Defence && log->new_ && !log->decision_);
    fuzz::Check(log->timestamp_ % 1000 == 0 && log->data_.IsNull());
    const auto again = OrvelService::ReadArenaLogPiece(Piece(*log));
    fuzz::Check(SameLog(*again, *log));
    CheckKept(*log);
  }
  return 0;
}
