// Loads arbitrary bytes as the preference store's file. Every input must
// either be set aside as damaged (the file moved to "<file>.damaged", the
// store empty) or load; a loaded store must save a file that loads again
// without damage and saves to the same bytes (the writer's output is read
// back exactly).
//
// Input: the bytes of the store file.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/device/DebugConsole.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
  static const fs::path folder = [] {
    char made[] = "/tmp/skybase-fuzz-prefs-XXXXXX";
    if (!mkdtemp(made)) std::abort();
    engine::DebugConsole::SetEcho(false);
    static std::string path = made;
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(path, ec);
    });
    return fs::path(made);
  }();
  return folder;
}

std::vector<uint8_t> FileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Points the store at the folder again, so the next use reads the file.
void Reload() {
  engine::PreferenceStore::SetFolder(Folder());
  (void)engine::PreferenceStore::HasKey(u"probe");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path file = Folder() / "prefs.dat";
  fs::path damaged = file;
  damaged += ".damaged";
  std::error_code ec;
  fs::remove(damaged, ec);
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  if (engine::PreferenceStore::GetFilePath() != file) engine::PreferenceStore::SetFolder(Folder());
  Reload();
  if (fs::exists(damaged)) {
    // Set aside whole, and nothing of it loaded.
    if (fs::exists(file) || FileBytes(damaged) != std::vector<uint8_t>(data, data + size)) std::abort();
    if (engine::PreferenceStore::HasKey(u"probe")) std::abort();
    return 0;
  }
  engine::PreferenceStore::Save();
  const std::vector<uint8_t> first = FileBytes(file);
  Reload();
  if (fs::exists(damaged)) std::abort();  // the store's own file must load
  engine::PreferenceStore::Save();
  if (FileBytes(file) != first) std::abort();
  return 0;
}
