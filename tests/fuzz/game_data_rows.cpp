// Reads arbitrary bytes as a game-data row's stored form and as values that
// come back from the service. A stored row either raises the system's error
// for damaged data, leaving the row as it was, or reads, and what it writes
// reads back to the same bytes; a data column's value sent and received again is the value;
// any received value decodes without failing in another way, and a packed
// one expands to at most one byte per bit of its block (at most the bits its
// header claims).
//
// Input: the first byte picks the reader (0: stored row, 1: value round trip,
// 2: received value and where text); the rest is the data.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>

#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/service/GameDataRecord.h"
#include "framework/service/OrvelBase.h"

namespace {

void Require(bool property) {
  if (!property) std::abort();
}

bool Same(const orvel::ByteArray& a, const orvel::ByteArray& b, int32_t n) {
  if (a.IsNull() || b.IsNull()) return a.IsNull() == b.IsNull();
  if (a.Length() < n || b.Length() < n) return false;
  for (int32_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

orvel::ByteArray Stored(const orvel::GameDataRecord& row) {
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  row.Serialize(os);
  return os->ToByteArray();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  orvel::ByteArray bytes(static_cast<int32_t>(size - 1));
  for (size_t i = 1; i < size; ++i) bytes[static_cast<int32_t>(i - 1)] = data[i];

  switch (data[0] % 3) {
    case 0: {
      orvel::GameDataRecord row(9, 4, false);
      row.Add(u"v0", int64_t{3});
      const orvel::ByteArray before = Stored(row);
      auto in = std::make_shared<orvel::ByteArrayInputStream>(bytes);
      try {
        row.Deserialize(in);
      } catch (const orvel::IllegalFileException&) {
        Require(Same(Stored(row), before, before.Length()));
        return 0;
      } catch (const sys::Exception&) {
        // Cut short inside a fixed-size field: the stream's own error.
        Require(Same(Stored(row), before, before.Length()));
        return 0;
      }
      // Names are texts: bytes that are no UTF-8 come back normalised, so the
      // property is that the written row reads back to itself.
      const orvel::ByteArray again = Stored(row);
      orvel::GameDataRecord copy;
      copy.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(again));
      const orvel::ByteArray third = Stored(copy);
      Require(third.Length() == again.Length() && Same(third, again, again.Length()));
      break;
    }
    case 1: {
      const orvel::ByteArray sent = orvel::OrvelBase::ToDBValue(u"t_gamedata", u"d_team", bytes);
      const orvel::ByteArray back = orvel::OrvelBase::FromDBValue(u"t_gamedata", u"d_team", sent);
      Require(back.Length() == bytes.Length() && Same(back, bytes, bytes.Length()));
      break;
    }
    default: {
      try {
        const orvel::ByteArray value = orvel::OrvelBase::FromDBValue(u"t_gamedata", u"d_team", bytes);
        if (bytes.Length() > 0 && bytes[0] == 1) {
          // The flag byte, then the packed block: its 32-bit count of code
          // bits first.
          const int64_t block = bytes.Length() - 1;
          Require(value.IsNull() || value.Length() <= 8 * block);
          if (!value.IsNull() && block >= 4) {
            const int64_t claimed = static_cast<int32_t>(uint32_t{bytes[1]} << 24 | uint32_t{bytes[2]} << 16 |
                                                         uint32_t{bytes[3]} << 8 | uint32_t{bytes[4]});
            Require(value.Length() <= std::max<int64_t>(claimed, 0));
          }
        } else if (bytes.Length() > 0) {
          // Unpacked: the bytes after the flag as they came.
          Require(!value.IsNull() && value.Length() == bytes.Length() - 1);
          for (int32_t i = 0; i < value.Length(); ++i) Require(value[i] == bytes[i + 1]);
        }
      } catch (const sys::Exception&) {
        // A packed value that does not expand: the expander's own error.
      }
      orvel::OrvelBase::FromDBValue(u"t_gamedata", u"s_name", bytes);
      const orvel::String text = orvel::String::FromUtf8(
          std::string_view(reinterpret_cast<const char*>(bytes.Data()), static_cast<size_t>(bytes.Length())));
      orvel::OrvelBase::CorrectWhereGameData(text);
      orvel::OrvelBase::CorrectGetGameData(text);
      break;
    }
  }
  return 0;
}
