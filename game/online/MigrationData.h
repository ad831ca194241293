#pragma once
// The data-transfer payload that moves a game to another device: record 0
// (the system save) and record 1 (the game save) of record store 0, each as
// one StreamUtil piece (int32 big-endian length, -1 for none) holding the
// record as stored: its 8-byte CRC64 checksum, big-endian, then its data.
//
// A payload comes from the service, so it is checked whole before anything
// is written: exactly the two pieces, neither null, each checksum right,
// each record loading into its typed save record, and the game save loading
// as a continue loads it (AppData::CheckGameSave). Only then are the records
// written, as one set with their copies (WriteWithCopies): a stop or a
// failure at any moment leaves the old game or, once the next start has
// finished the set (RecordStore::FinishPendingSet), the new one.

#include <array>
#include <utility>
#include <vector>

#include "framework/runtime/lang/Base.h"
#include "framework/runtime/util/IllegalFileException.h"

namespace game {

using orvel::ByteArray;

class MigrationData {
 public:
  // The record data of the system save and of the game save.
  using Records = std::array<ByteArray, 2>;

  // Raised by Make when store 0 holds no game save (record 1 missing or
  // empty, as on a device where no game was ever saved): there is nothing
  // to send, and the screens say so.
  class NothingToSend : public orvel::IllegalFileException {
   public:
    NothingToSend() : IllegalFileException(u"no game save to send") {}
  };
  // The text the screens show for NothingToSend.
  static constexpr const char16_t* NOTHING_TO_SEND_TEXT = u"送るゲームデータがありません";

  // The payload of the records as they stand in store 0. Without a game
  // save NothingToSend; a record that is missing or damaged could never be
  // received: IllegalFileException. Either way nothing is sent.
  static ByteArray Make();
  // The payload of two records' data (null: none).
  static ByteArray Make(const Records& records);
  // The pieces of a payload, read while a byte remains. A length beyond the
  // bytes left raises EOFException, one below -1 sys::OverflowException.
  static std::vector<ByteArray> ReadPieces(const ByteArray& payload);
  // The two records' data of a payload's pieces; IllegalFileException naming
  // what is wrong unless both pass every check.
  static Records Check(const std::vector<ByteArray>& pieces);
  // Writes checked records into store 0 with their copies.
  static void Write(const Records& records);
  // Writes records of store 0 as one set, all or nothing
  // (RecordStore::WriteRecordSet), with what stands for them: the mirror of
  // the system save (record 0) and of the game save (record 1) takes the
  // same data and their backups, which hold the game from before, are
  // removed, unless the records bring those themselves; then the
  // preference copies of those saves. So a damaged new record never falls
  // back to the game it replaced.
  static void WriteWithCopies(const std::vector<std::pair<int32_t, ByteArray>>& records);

  // A record's stored form: its checksum, then the data.
  static ByteArray Stored(const ByteArray& data);
};

}  // namespace game
