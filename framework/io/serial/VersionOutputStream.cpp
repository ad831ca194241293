/*
 * Writes the version current at construction, so later pushes leave the header unchanged; 258 goes
 * out as 00 00 01 02.
 */
#include "framework/io/serial/VersionOutputStream.h"

namespace orvel {

VersionOutputStream::VersionOutputStream(const VersionCode& version) : version_(version.SharedState()) {
  const auto v = static_cast<uint32_t>(version.Version());
  for (int shift = 24; shift >= 0; shift -= 8) Write(static_cast<int32_t>((v >> shift) & 0xFF));
}

void VersionOutputStream::Dispose() { Flush(); }

}  // namespace orvel
