#pragma once
// The record-store writer of the build: makes record files (checksum,
// scrambling, atomic replacement) from input files, checks them, and
// scrambles packaged data archives, with the same code the game uses.
//
//   recordtool write    --data DIR [--root-folder R] [--key-words W,...] --store S N=FILE...
//   recordtool read     --data DIR [--root-folder R] [--key-words W,...] --store S --record N [--out FILE]
//   recordtool scramble [--key-words W,...] IN OUT
//
// DIR is the application's data path (records go to DIR/rs/<root folder>).
// W are the 32-bit words of the record key (decimal or 0x hexadecimal),
// each giving its four bytes lowest first; without them the start key (one
// zero byte) applies, which leaves the bytes as they are.

#include <iosfwd>
#include <string>
#include <vector>

namespace recordtool {

// Exit codes.
constexpr int kOk = 0;
constexpr int kUsage = 1;      // bad command line
constexpr int kDamaged = 2;    // a record's checksum does not match
constexpr int kFailed = 3;     // an input or output could not be used

// Runs one command (args without the program name).
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace recordtool
