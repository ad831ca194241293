// Reads arbitrary bytes as the line-up's list file ("list.bin"), against an
// app list that names apps 1 to 9. Properties: loading never raises (a
// damaged list is logged and keeps the list as it was); every kept entry
// has a weight above 0, is an app of the app list other than this
// application, and the list keeps no more entries than the text has
// lines.
//
// Input: the first byte picks the form (bit 0 clear: the rest is the file
// as packed; set: the rest is the list's text, packed here, so the fuzzer
// meets the parser); bit 1 picks the translated language.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/PackagedAssets.h"
#include "framework/app/Config.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/io/store/Compressor.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/service/LineupManager.h"
#include "framework/service/OrvelBase.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

class FuzzClient final : public orvel::OrvelBase {
 public:
  void Save() override {}
  void SaveAll() override {}
};

// The packaged app list: apps 1 to 9 released on Android in both
// languages; this application is app 5.
void InstallAppList() {
  static const bool installed = [] {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("skybase_fuzz_lineup_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Data");
    std::string table = "0,1,2,10,11,12";
    for (int32_t app = 1; app <= 9; ++app) {
      for (const char* language : {"ja", "en"}) {
        table += "\n" + std::to_string(app) + "," + language + ",App,com.example.a" + std::to_string(app) + ",0,20240101";
      }
    }
    const auto os = std::make_shared<orvel::ByteArrayOutputStream>();
    orvel::StreamUtil::WriteInt(os, 5);
    orvel::StreamUtil::WriteString(os, orvel::String::FromUtf8(table));
    const orvel::ByteArray bytes = os->ToByteArray();
    std::ofstream(root / "Data" / "applist.txt", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.Data()), bytes.Length());
    engine::PackagedAssets::SetRoot(root);
    orvel::Config::PID = 5;
    orvel::Config::APPLI_TYPE = orvel::Config::APPLITYPE_ANDROID;
    orvel::OrvelBase::SetInstance(std::make_shared<FuzzClient>());
    return true;
  }();
  (void)installed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1u << 16)) return 0;
  InstallAppList();
  const uint8_t form = data[0];
  orvel::Language::SetPriorityLanguage((form & 2) ? 1 : 0);
  orvel::ByteArray file = orvel::ByteArray::From(data + 1, data + size);
  size_t lines = 1;
  for (size_t i = 1; i < size; ++i) lines += data[i] == '\n';
  if (form & 1) {
    file = orvel::Compressor::Compress(file);
    if (file.IsNull()) return 0;
  } else {
    // A packed file may hold any text: its lines are not counted here.
    lines = SIZE_MAX;
  }
  orvel::LineupManager manager;
  try {
    manager.LoadLineupList(file);
  } catch (const std::exception&) {
    std::abort();  // a damaged list is logged, never raised
  }
  const auto list = manager.GetLineups();
  fuzz::Check(list.has_value());
  fuzz::Check(list->size() <= lines);
  for (const orvel::LineupData& entry : *list) {
    fuzz::Check(entry.GetRatio() > 0);
    fuzz::Check(entry.gameId_ >= 1 && entry.gameId_ <= 9 && entry.gameId_ != 5);
  }
  return 0;
}
