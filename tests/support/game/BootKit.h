#pragma once
// The packaged files of a boot: the boot packs ("load.dat", "connect.dat"),
// every record pack of the resource store, the creature and aircraft folders
// and the master-data archive, written as the build packages them (data
// archives scrambled with the game's record key, folders as loose files under
// "Data/"). Each case starts from a complete set and changes what it is about.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/sys/Clock.h"
#include "framework/io/store/Encrypter.h"
#include "framework/io/store/ScrambleSettings.h"
#include "framework/lang/Language.h"
#include "framework/service/OrvelBase.h"
#include "game/core/FormManager.h"
#include "game/core/MyConfig.h"
#include "tests/support/Bytes.h"
#include "tests/support/TestClocks.h"
#include "tests/support/game/GameWorld.h"
#include "tools/democontent/BankWriter.h"
#include "tools/jarpack/JarWriter.h"

namespace gametest {

// Text entries of an archive by name; the value is the entry's bytes.
using Entries = std::map<std::string, std::string>;

std::string BankText(const sys::ByteArray& bank);

// A one-frame bank of one image record per layer, each of texture `tex` at y
// offset `y`.
std::string Bank(const std::vector<std::pair<int16_t, int16_t>>& layers = {{0, 0}});

std::vector<uint8_t> JarBytes(const Entries& entries);

// A pack whose sprite list names one bank at each of the ids.
Entries PackWithBanks(const std::vector<int>& ids);

// The master-data tables the loader reads, all empty, and its text entries.
Entries MasterDataEntries();

class BootContent {
 public:
  explicit BootContent(std::filesystem::path assets);

  // Writes every archive (scrambled, "<name>.dat") and every folder.
  void Write() const;

  std::map<std::string, Entries> archives;
  std::map<std::string, Entries> folders;

 private:
  std::filesystem::path data_;
};

// A game world on a virtual clock with the boot's packaged files, the client
// offline and the system's own texts.
class BootWorld : public GameWorld {
 protected:
  void SetUp() override;
  void TearDown() override;

  // One frame: time moves on by `millis` (a frame's 50 ms unless told),
  // the update runs, the repaint re-arms the drawn top form, and the
  // worker's hand-overs to the UI thread are served.
  void Frame(int64_t millis = 50);

  // The start of a boot on the game's own dialogs (GUI_DIALOG on): no
  // pictographs kept from an earlier case, the application data made and
  // the record store created. A case that starts so ends with
  // EndOnGameDialogs before TearDown.
  void StartOnGameDialogs();
  // Finishes the dialog a case left open (its callback runs now, and the
  // next case starts with no dialog current) and clears the pictographs.
  void EndOnGameDialogs();

  std::shared_ptr<testsupport::DrivenClock> clock_ = std::make_shared<testsupport::DrivenClock>(1'000'000);
  sys::ScopedClock scoped_{clock_};
  BootContent content_{temp_.Path() / "assets"};
};

}  // namespace gametest
