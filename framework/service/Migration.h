#pragma once
// The data-migration service: the lock a form keeps while the player's data
// waits on the service for another device, held in the migration record of
// the system save (a sub-record of the game client's system-save tail):
//   ints  MIGSAVEI_MIGRATION_VER (211 whenever written),
//         MIGSAVEI_MIGRATION_STATE (-1 none, 0 sent and waiting, 1 taken by
//         the other device, else the state last answered),
//         MIGSAVEI_FORCE_MIGRATION (1: the lock may be left without a question)
//   text  MIGSAVES_MIGRATION_CODE (the data code)
// The game registers its subclass as the one instance.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "framework/io/serial/Property.h"
#include "framework/runtime/lang/Base.h"

namespace orvel {

class Migration {
 public:
  static constexpr int32_t MIGSAVEI_MIGRATION_VER = 0;
  static constexpr int32_t MIGSAVEI_MIGRATION_STATE = 1;
  static constexpr int32_t MIGSAVEI_FORCE_MIGRATION = 2;
  static constexpr int32_t MIGSAVEI_END = 3;
  static constexpr int32_t MIGSAVEL_END = 0;
  static constexpr int32_t MIGSAVES_MIGRATION_CODE = 0;
  static constexpr int32_t MIGSAVES_END = 1;
  static constexpr int32_t MIGSAVEB_END = 0;
  static constexpr int32_t MIGSAVEP_END = 0;
  // The version every written record carries.
  static constexpr int32_t MIGRATION_VERSION = 211;
  static constexpr int32_t DLGID_MIG_CANCEL = 900;
  // The bit of the client's flag word that marks a stored migration record.
  static constexpr int32_t FLAG_MIGRATION_SYSTEM_SAVE_DATA = 2;

  Migration();
  virtual ~Migration() = default;
  Migration(const Migration&) = delete;
  Migration& operator=(const Migration&) = delete;

  // The registered instance; a plain Migration is made when none is.
  static Migration& GetInstance();
  // Registers the game's service (nullptr forgets it).
  static void SetInstance(std::shared_ptr<Migration> migration);

  // Soft-label index of the cancel key.
  int32_t CANCEL_SOFT_KEY = 3;

  virtual void Init() {}
  // Stamps the version, switches the client's migration bit on when it is
  // off and returns the record.
  virtual ByteArray Write();
  // A fresh record of defaults loaded from data; a malformed record raises
  // its read error and leaves the record as it was. Null data (a system
  // save that stored no migration record) gives the defaults.
  virtual void Load(const ByteArray& data);

  int32_t GetInt(int32_t slot) const;
  void SetInt(int32_t slot, int32_t value);
  String GetCode() const;
  void SetCode(const String& code);
  // The registered record's state is 0 or 1.
  static bool IsMigrationStarted();

 private:
  // A fresh record's slots: format 100, state -1 (no transfer), force 0 and
  // an empty code (NewRecord copies them).
  static const Property::PropertyArray defMigSaveP_;
  static const IntArray defMigSaveI_;
  static const LongArray defMigSaveL_;
  static const StringArray defMigSaveS_;
  static const Array<ByteArray> defMigSaveB_;
  static Property NewRecord();

  mutable std::mutex lock_;
  Property migSave_;
};

}  // namespace orvel
