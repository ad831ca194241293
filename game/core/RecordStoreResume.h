#pragma once
// The game's write-error listener of the record store: when a record write
// fails, it frees the resident and then the common resource pack (each
// keeps the names of its files, so it loads again on demand), waits for
// the memory to be returned and flushes the failed stream again after each.
// The boot installs it (RecordStore::SetListener).

#include <exception>

#include "framework/io/store/RecordStore.h"

namespace game {

class RecordStoreResume : public orvel::RecordStoreListener {
 public:
  // True when a flush after freeing a pack succeeded; false when every
  // step failed or had no pack to free.
  bool OnWriteRecordError(orvel::DataOutputStream& dos, const std::exception& err) override;
};

}  // namespace game
