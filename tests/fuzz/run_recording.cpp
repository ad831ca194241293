// Fuzz target: a run recording's text (engine/host/Recording.h) is read or
// refused with a FormatException, never crashes; whatever reads writes back
// to a text that reads to the same recording and writes the same text again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/host/Recording.h"
#include "engine/sys/Exception.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::Recording recording;
  try {
    recording = engine::Recording::Parse(text);
  } catch (const sys::FormatException&) {
    return 0;
  }
  const std::string written = recording.ToText();
  const engine::Recording again = engine::Recording::Parse(written);
  fuzz::Check(again == recording);
  fuzz::Check(again.ToText() == written);
  for (const engine::RecordedRun& run : recording.runs) (void)run.Script();
  return 0;
}
