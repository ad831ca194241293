// The game save's loader, over the demo content's master data (loaded once),
// so that the aircraft, pilot, part, item and arena-log records of a save
// meet their models and reach their readers. Properties: damage gives the
// system's errors only and leaves the loaded save as it was; a record that
// loads leaves every block of the save empty.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "framework/io/serial/Property.h"
#include "game/core/AppData.h"
#include "tools/democontent/GameData.h"

// Once, before the first input and outside its time limit (building the
// demo content takes seconds): the master data and bullet sprite sets, as
// the boot loads them.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  democontent::InstallGameData(game::AppData::GetInstance(), SKYBASE_DEMO_DATA_DIR);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  game::AppData& app = game::AppData::GetInstance();
  // No system save: the loader's system-save writes and error-log lines
  // stay in memory.
  app.sysSave_.reset();
  app.save_ = game::AppData::NewGameSave();
  const auto before = app.save_;
  const auto bytes = orvel::ByteArray::From(std::span<const uint8_t>(data, size));
  try {
    app.LoadGame(0, bytes);
  } catch (const sys::Exception&) {
    if (app.save_ != before) std::abort();
    return 0;
  }
  if (app.save_->bins.Length() != game::AppData::SAVEB_END) std::abort();
  for (int32_t i = 0; i < app.save_->bins.Length(); ++i) {
    if (app.save_->bins[i].Length() != 0) std::abort();
  }
  return 0;
}
