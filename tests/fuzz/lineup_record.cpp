// Reads arbitrary bytes as the line-up's record of the shown counts.
// Properties: reading never raises (damage is swallowed) and never sizes
// the counts past the record's int16 count; a record whose count is not
// negative replaces the counts with that many, those its bytes hold first
// and 0 for the rest; a negative count keeps the counts as they were; the
// counts written again read back the same, and one more show never makes a
// shown app's count 0.
//
// Input: the record's bytes.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

#include "framework/service/LineupManager.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;
  const auto bytes = orvel::ByteArray::From(data, data + size);
  orvel::LineupManager manager;
  const std::vector<int32_t> before{3, 0, 100};
  manager.SetShowCount(before);
  manager.Load(bytes);
  const std::vector<int32_t> counts = manager.GetShowCount();
  fuzz::Check(counts.size() <= static_cast<size_t>(INT16_MAX));
  if (size >= 2) {
    const int32_t n = static_cast<int16_t>(data[0] << 8 | data[1]);
    if (n < 0) {
      fuzz::Check(counts == before);
    } else {
      fuzz::Check(counts.size() == static_cast<size_t>(n));
      for (size_t i = 0; i < counts.size(); ++i) {
        const int32_t expected = i + 2 < size ? static_cast<int8_t>(data[i + 2]) : 0;
        fuzz::Check(counts[i] == expected);
      }
    }
  } else {
    fuzz::Check(counts == before);
  }
  orvel::LineupManager again;
  again.Load(manager.Write());
  fuzz::Check(again.GetShowCount() == counts);
  for (const int32_t c : counts) {
    if (c != 0) fuzz::Check(orvel::LineupManager::RaisedShowCount(c) != 0);
  }
  return 0;
}
