// Fuzz target: the answer of "batch.php" as the client reads it. The body
// is split as the batch request splits it (an error answer or a damaged
// body raises the HTTP layer's errors, as for any request); each piece is
// then read as the answer of its own request, in each of the four ways a
// request may ask, and never raises: it gives no answer (the request goes
// out on its own) or the pieces an "OK" answer of those bytes holds.
//
// Input: the body of the batch's answer.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "framework/io/net/Http.h"
#include "framework/service/OrvelBase.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

// The bytes the pieces of a split answer take, their lengths included.
size_t SplitBytes(const orvel::Array<orvel::ByteArray>& pieces) {
  size_t total = 0;
  for (const orvel::ByteArray& p : pieces) total += 4 + static_cast<size_t>(p.Length());
  return total;
}

void ReadPiece(const orvel::ByteArray& piece) {
  const size_t n = static_cast<size_t>(piece.Length());
  const bool ok = n >= 2 && piece[0] == 'O' && piece[1] == 'K';
  const size_t payload = n > 2 ? n - 3 : 0;
  for (const bool check : {true, false}) {
    for (const bool split : {true, false}) {
      const orvel::Array<orvel::ByteArray> read = orvel::OrvelBase::ReadConnectBatchAnswer(piece, check, split);
      if (read.IsNull()) {
        // Refused: an error answer, or split pieces that do not fit.
        fuzz::Check((check && !ok) || split);
        continue;
      }
      if (check) fuzz::Check(ok);
      const size_t body = check ? payload : n;
      if (split) {
        fuzz::Check(SplitBytes(read) == body);
      } else {
        fuzz::Check(read.Length() == 1 && static_cast<size_t>(read[0].Length()) == body);
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const orvel::ByteArray body = orvel::ByteArray::From(std::span<const uint8_t>(data, size));
  orvel::HttpAnswer answer;
  try {
    answer = orvel::HttpObject::ReadAnswer(body, true, true);
  } catch (const sys::IOException&) {
    return 0;  // too short, or a piece past the end
  } catch (const sys::OverflowException&) {
    return 0;  // a negative piece length
  }
  if (!answer.ok) return 0;
  for (const orvel::ByteArray& piece : answer.pieces) ReadPiece(piece);
  return 0;
}
