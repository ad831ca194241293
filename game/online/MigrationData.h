#pragma once
// The data-transfer payload that moves a game to another device: record 0
// (the system save) and record 1 (the game save) of record store 0, each as
// one StreamUtil piece (int32 big-endian length, -1 for none) holding the
// record as stored: its 8-byte CRC64 checksum, big-endian, then its data.
//
// A payload comes from the service, so it is checked whole before anything
// is written: exactly the two pieces, neither null, each checksum right,
// each record loading into its typed save record, and the game save loading
// as a continue loads it (AppData::CheckGameSave). Only then are both records
// written, record 0 first; when a write fails, the records written (the one
// it hit included, whose file may have been replaced before the failure)
// get their old bytes back, so the store holds both old records or both new
// ones.

#include <array>
#include <vector>

#include "framework/runtime/lang/Base.h"

namespace game {

using orvel::ByteArray;

class MigrationData {
 public:
  // The record data of the system save and of the game save.
  using Records = std::array<ByteArray, 2>;

  // The payload of the records as they stand in store 0. A record that is
  // missing or damaged could never be received: IllegalFileException, and
  // nothing is sent.
  static ByteArray Make();
  // The payload of two records' data (null: none).
  static ByteArray Make(const Records& records);
  // The pieces of a payload, read while a byte remains. A length beyond the
  // bytes left raises EOFException, one below -1 sys::OverflowException.
  static std::vector<ByteArray> ReadPieces(const ByteArray& payload);
  // The two records' data of a payload's pieces; IllegalFileException naming
  // what is wrong unless both pass every check.
  static Records Check(const std::vector<ByteArray>& pieces);
  // Writes checked records into store 0: record 0, then record 1.
  static void Write(const Records& records);

  // A record's stored form: its checksum, then the data.
  static ByteArray Stored(const ByteArray& data);
};

}  // namespace game
