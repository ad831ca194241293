// The system save's reader. Properties: a record that loads has the layout's
// lengths, and its stored form loads back to the same stored form; a record
// that does not load leaves the current save as it was.
#include <cstdint>
#include <cstdlib>

#include "game/core/AppData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static game::AppData instance;
  game::AppData* app = &instance;
  app->InitSystemSaveData();
  const auto before = app->sysSave_;
  const auto bytes = orvel::ByteArray::From(std::span<const uint8_t>(data, size));
  try {
    app->LoadSystem(bytes);
  } catch (const sys::Exception&) {
    if (app->sysSave_ != before) std::abort();
    return 0;
  }
  const auto& p = *app->sysSave_;
  if (p.ints.Length() != game::AppData::SYSSAVEI_END || p.lngs.Length() != game::AppData::SYSSAVEL_END ||
      p.strs.Length() != game::AppData::SYSSAVES_END || p.bins.Length() != game::AppData::SYSSAVEB_END) {
    std::abort();
  }
  const auto stored = p.ToByteArray();
  app->LoadSystem(stored);
  const auto again = app->sysSave_->ToByteArray();
  if (stored.Length() != again.Length()) std::abort();
  for (int32_t i = 0; i < stored.Length(); ++i) {
    if (stored[i] != again[i]) std::abort();
  }
  return 0;
}
