// The plane upload code and the aircraft save record. The first byte picks
// the reader. Properties: damage gives the system's errors only (for the
// upload code always the format text) and leaves the plane as it was; a
// plane that loads writes bytes that read back into the same bytes.
#include <cstdint>
#include <cstdlib>

#include "framework/lang/Language.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "game/base/Hangar.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/SpecialEffectData.h"
#include "game/model/Airplane.h"

namespace {

// Aircraft models 0 to 3, special effects 0 to 2 and a hangar of 2 x 2 floors.
game::AppData& World() {
  game::AppData& app = game::AppData::GetInstance();
  if (!app.save_) {
    app.sysSave_.reset();
    app.save_ = game::AppData::NewGameSave();
    app.save_->ints[game::AppData::SAVEI_SAVEDATA_VERSION] = 16;
    sys::Array<std::shared_ptr<game::AirplaneData>> models(4);
    for (int32_t i = 0; i < models.Length(); ++i) {
      models[i] = std::make_shared<game::AirplaneData>();
      models[i]->id_ = i;
      models[i]->speck_[game::AirplaneData::SPECK_AP] = 50 * i;
      models[i]->speck_[game::AirplaneData::SPECK_STRENGTH] = 100;
    }
    app.airplaneData_ = models;
    sys::Array<std::shared_ptr<game::SpecialEffectData>> effects(3);
    for (int32_t i = 0; i < effects.Length(); ++i) {
      effects[i] = std::make_shared<game::SpecialEffectData>();
      effects[i]->id_ = i;
    }
    app.specialEffectData_ = effects;
    app.hangar_ = std::make_shared<game::Hangar>();
    app.hangar_->floors_ = sys::Array<sys::Array<game::HangarFloorPtr>>(2);
    for (int32_t yi = 0; yi < app.hangar_->floors_.Length(); ++yi) {
      auto& row = app.hangar_->floors_[yi];
      row = sys::Array<game::HangarFloorPtr>(2);
      for (int32_t xi = 0; xi < row.Length(); ++xi) {
        // Each floor knows its own cell, as the hangar's floors do.
        row[xi] = std::make_shared<game::HangarFloor>();
        row[xi]->xi_ = xi;
        row[xi]->yi_ = yi;
      }
    }
  }
  return app;
}

orvel::ByteArray Write(const game::Airplane& plane, bool upload) {
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  if (upload) {
    plane.SerializeUpload(os);
  } else {
    plane.Serialize(os);
  }
  return os->ToByteArray();
}

bool Same(const orvel::ByteArray& a, const orvel::ByteArray& b) {
  if (a.Length() != b.Length()) return false;
  for (int32_t i = 0; i < a.Length(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  World();
  const bool upload = (data[0] & 1) != 0;
  const auto bytes = orvel::ByteArray::From(std::span<const uint8_t>(data + 1, size - 1));
  game::Airplane plane;
  plane.level_ = 42;
  try {
    const auto in = std::make_shared<orvel::ByteArrayInputStream>(bytes);
    if (upload) {
      plane.DeserializeUpload(in);
    } else {
      plane.Deserialize(in);
    }
  } catch (const sys::Exception& e) {
    if (upload && (plane.level_ != 42 ||
                   e.Message() != orvel::Language::LT(u"機体のﾃﾞｰﾀｺｰﾄﾞが不正", orvel::String()))) {
      std::abort();
    }
    return 0;
  }
  orvel::ByteArray first;
  try {
    first = Write(plane, upload);
  } catch (const sys::InvalidOperationException&) {
    return 0;  // a loaded record the writer refuses (too many scorch marks)
  }
  game::Airplane again;
  const auto in = std::make_shared<orvel::ByteArrayInputStream>(first);
  if (upload) {
    again.DeserializeUpload(in);
  } else {
    again.Deserialize(in);
  }
  if (!Same(first, Write(again, upload))) std::abort();
  return 0;
}
