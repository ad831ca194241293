#pragma once
// Reads the master-data archive (record 0 of the resource store, "xls") into
// AppData: the plain text entries, one record per table line through each
// record class's table constructor, the re-indexing by record id and the
// look-up tables derived from the records, then the pilots' experience table.
// Runs on the boot worker; the step code and the progress steps go to the
// boot screen through the callbacks. A missing entry, a line a record class
// cannot parse or a record id a derived table needs but does not find fails
// with an IllegalFileException naming the file, and Code() keeps the code of
// the step that failed. The archive is closed on every path.

#include <cstdint>
#include <functional>

#include "framework/runtime/lang/Base.h"

namespace orvel {
class JarInflater;
}  // namespace orvel

namespace game {

class AppData;

class MasterDataLoader {
 public:
  struct Progress {
    // The code of the step about to run.
    std::function<void(int32_t)> code;
    // One progress step done.
    std::function<void()> step;
  };

  // Progress steps of Load: opening the archive, six over the tables, the
  // medal-shop links and the experience table.
  static constexpr int32_t STEPS = 9;
  static constexpr int32_t CODE_OPEN = 242;
  static constexpr int32_t CODE_MEDAL_SHOP = 252;
  static constexpr int32_t CODE_EXPERIENCE = 254;
  // Re-indexed tables hold ids 0 to MAX_ID; a larger id fails the table
  // (element numbers carry 16 bits of id).
  static constexpr int32_t MAX_ID = 65535;
  static constexpr int32_t EXP_LEVELS = 160;

  MasterDataLoader(AppData& app, Progress progress);

  // Opens the archive from its bytes, reads every entry, closes it and fills
  // the experience table.
  void Load(const sys::ByteArray& archive);
  // The entries of an open archive, which stays open.
  void ReadTables(orvel::JarInflater& jar);
  int32_t Code() const { return code_; }
  // Ties each medal-shop entry to what its exec script hands out and, when
  // the entry has no explanation, takes that of the floor or item it sells.
  // A row naming a missing record fails.
  void LinkMedalShop();
  // The last work of the boot's loading: the repeated texts of the records
  // share one object through AppData::RegistString, and the texts the game
  // never shows (event and effect names, the aircraft's original model and
  // name) become the registered empty text. Null texts stay null.
  void RegisterTexts();

  // Entry i: the experience a pilot at level i + 1 needs for the next level.
  static sys::Array<int32_t> ExperienceTable();

 private:
  void SetCode(int32_t code);
  void Step();
  void ReadTexts(orvel::JarInflater& jar);
  void ReadEvents(orvel::JarInflater& jar);
  void ReadCharacters(orvel::JarInflater& jar);
  void ReadItems(orvel::JarInflater& jar);
  void BuildPartsTable();
  void ReadEmblems(orvel::JarInflater& jar);
  void BuildAreaTables();

  AppData& app_;
  Progress progress_;
  int32_t code_ = 0;
};

}  // namespace game
