/*
 * Builds a small set of asset files and the world in which tests start the game on them. The
 * BootContent constructor only fills maps in memory, archives by name and loose files by folder;
 * nothing reaches the disk until Write packs, encodes and stores them. BootWorld resets the state
 * that outlives a case, and its Frame drives the forms one step at a time on the test's thread,
 * with the clock moved by hand.
 */
#include "tests/support/game/BootKit.h"

#include "framework/app/Config.h"
#include "framework/app/Dialog.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/store/RecordStore.h"
#include "framework/runtime/util/ClockTime.h"
#include "game/online/OrvelService.h"

namespace gametest {

// Built from pointer and length, so zero bytes inside the bank do not cut the text short.
std::string BankText(const sys::ByteArray& bank) {
  return std::string(reinterpret_cast<const char*>(bank.Data()), static_cast<size_t>(bank.Length()));
}

// Each (texture, y) pair gets a record list of its own holding one 4 by 4 image, so two pairs give
// two lists, in the order passed.
std::string Bank(const std::vector<std::pair<int16_t, int16_t>>& layers) {
  std::vector<std::vector<democontent::bank::Rec>> recs;
  for (const auto& [tex, y] : layers) recs.push_back({democontent::bank::Img(0, 0, y, 4, 4, tex)});
  return BankText(democontent::bank::Bank(1, 1, recs));
}

std::vector<uint8_t> JarBytes(const Entries& entries) {
  std::vector<jarpack::JarEntry> list;
  for (const auto& [name, text] : entries) {
    list.push_back(jarpack::JarEntry{.name = name, .content = {text.begin(), text.end()}, .flag = 0, .size = {}});
  }
  return jarpack::WriteJar(list).bytes;
}

// Points every id at the same bank file: {0, 1} gives the list "0\tb.seb\n1\tb.seb\n" beside a
// single b.seb. With no ids the list is empty but the bank is still packed.
Entries PackWithBanks(const std::vector<int>& ids) {
  Entries pack;
  std::string list;
  for (const int id : ids) list += std::to_string(id) + "\tb.seb\n";
  pack["seb.inf"] = list;
  pack["b.seb"] = Bank();
  return pack;
}

Entries MasterDataEntries() {
  Entries e;
  for (const char* name : {"events.txt",
                           "attributes.txt",
                           "charas.txt",
                           "resident_talks.txt",
                           "items.txt",
                           "wappens.txt",
                           "campaigns.txt",
                           "trials.txt",
                           "photoBonus.txt",
                           "floors.txt",
                           "decorations.txt",
                           "team_ratings.txt",
                           "reinforce_groups.txt",
                           "technology.txt",
                           "trainings.txt",
                           "airplanes.txt",
                           "creatures.txt",
                           "partsCategories.txt",
                           "parts.txt",
                           "emblems.txt",
                           "bullets.txt",
                           "jobs.txt",
                           "areas.txt",
                           "quests.txt",
                           "skills.txt",
                           "specialEffects.txt",
                           "effects.txt",
                           "mapEvents.txt",
                           "randomEvents.txt",
                           "towns.txt",
                           "stages.txt",
                           "lots.txt"}) {
    // An empty text still makes an archive entry, so the table is present with no content rather
    // than absent.
    e[name] = "";
  }
  e["manual.txt"] = "page";
  e["talk.txt"] = "a";
  e["news.txt"] = "3\tTitle\tBody";
  e["evtmsgs.txt"] = "m0";
  e["strtbl.txt"] = "s0";
  return e;
}

BootContent::BootContent(std::filesystem::path assets) : data_(std::move(assets) / "Data") {
  for (const char* name :
       {"com",    "resident", "event",  "stage",    "shape", "parts",   "bullet",  "mapchip", "deco",
        "battle", "game",     "hangar", "result",   "pub",   "runway",  "body",    "head",    "field",
        "effect", "title",    "friend", "download", "lobby", "lottery", "billing", "cap"}) {
    archives[name] = PackWithBanks({0});
  }
  archives["load"] = PackWithBanks({0, 1, 2, 3, 10, 11, 12});
  archives["connect"] = PackWithBanks({0});
  // Assignment replaces the whole pack made by the loop above, so com, game and hangar list just
  // these ids and no longer 0.
  archives["com"] = PackWithBanks({100, 106, 117, 145, 174, 206, 214, 215, 223});
  archives["game"] = PackWithBanks({81, 100, 109});
  archives["hangar"] = PackWithBanks({42, 45});
  // This adds a file to the stage pack and keeps its banks. The text mixes line forms: a bare
  // path, a blank line, and a number with a path that uses a backslash.
  archives["stage"]["img.inf"] = "dir/a.png\n\n2\tx\\b.png\n";
  archives["xls"] = MasterDataEntries();
  // A folder's list files are read under ".txt".
  folders["creature"] = {{"seb.txt", ""}, {"img.txt", ""}};
  folders["airplane"] = {{"seb.txt", ""}, {"work_img.txt", ""}};
}

void BootContent::Write() const {
  // Comes before the loop because the record key used for encoding is read from the scramble
  // settings.
  game::MyConfig::InstallScrambleSettings();
  for (const auto& [name, entries] : archives) {
    const auto bytes = JarBytes(entries);
    sys::ByteArray data(static_cast<int32_t>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), data.Data());
    // Encodes the buffer in place, so it has to run between the copy and the write.
    orvel::Encrypter::Encode(data, orvel::ScrambleSettings::RecordKey());
    testsupport::WriteFileBytes(data_ / (name + ".dat"), testsupport::VectorOf(data));
  }
  // Loose folder files are written as plain bytes, without the packing and encoding the archives
  // get. The folder is made first, so one with no files still exists.
  for (const auto& [folder, files] : folders) {
    std::filesystem::create_directories(data_ / folder);
    for (const auto& [name, text] : files) {
      testsupport::WriteFileBytes(data_ / folder / name, std::vector<uint8_t>(text.begin(), text.end()));
    }
  }
}

void BootWorld::SetUp() {
  GameWorld::SetUp();
  // Preferences outlive a single case, so they are emptied here, after the base set-up, and the
  // language is fixed whatever the host uses.
  engine::PreferenceStore::DeleteAll();
  orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
}

void BootWorld::TearDown() {
  orvel::OrvelBase::SetOfflineMode(false);
  // A started client ignores a later start: each case starts its own.
  game::OrvelService::ResetForTest();
  // A login sets the service's clock, which the battles' random draws read;
  // the next case runs on the host's clock again.
  orvel::ClockTime::ResetForTest();
  // The base world goes last, after the settings and services this class touched have been put
  // back.
  GameWorld::TearDown();
}

// Turns on-game dialogs on before App() is called. The result of App() is dropped: the call is
// made for its effect on the game state, ahead of creating the record store.
void BootWorld::StartOnGameDialogs() {
  orvel::Config::GUI_DIALOG = true;
  orvel::TextLayout::ClearPictographs();
  App();
  orvel::RecordStore::CreateRecordStore();
}

void BootWorld::EndOnGameDialogs() {
  // Current() gives null when no dialog is open, and then there is nothing to finish.
  if (auto dialog = orvel::Dialog::Current()) dialog->Finish();
  orvel::TextLayout::ClearPictographs();
}

// Runs one frame without painting. The clock moves first, so the forms see the new time in this
// same step, and work queued for the UI thread runs last, including what the forms queued during
// Execute.
void BootWorld::Frame(int64_t millis) {
  clock_->Advance(millis);
  game::FormManager& forms = game::FormManager::GetInstance();
  forms.Execute();
  // Fetched after Execute, which may have changed the top form; it can be null when no form is
  // left.
  auto top = forms.GetTopForm();
  // Nothing draws here, so a form waiting in MODE_DRAW is moved on by hand to MODE_PREUPDATE for
  // the next frame. Other modes are left alone.
  if (top && top->GetProcessMode() == orvel::FormManagerBase::MODE_DRAW) {
    top->SetProcessMode(orvel::FormManagerBase::MODE_PREUPDATE);
  }
  app_.ExecuteUIMethods();
}

}  // namespace gametest
