// Lines of the part, special-effect and reinforcement-group tables. The
// first byte picks the table. Properties: a bad line gives the system's
// errors only; a part model that loads starts a new game and its saved
// state reads back into the same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/lang/JString.h"
#include "game/core/AppData.h"
#include "game/data/PartsData.h"
#include "game/data/ReinforceGroupData.h"
#include "game/data/SpecialEffectData.h"

namespace {

bool Same(const game::ByteArray& a, const game::ByteArray& b) {
  if (a.Length() != b.Length()) return false;
  for (int32_t i = 0; i < a.Length(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

game::ByteArray State(game::BaseData& record) {
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  record.Serialize(os);
  return os->ToByteArray();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  game::AppData::GetInstance();
  const auto bytes = orvel::ByteArray::From(std::span<const uint8_t>(data + 1, size - 1));
  const orvel::String line = orvel::JString::New(bytes);
  try {
    switch (data[0] % 3) {
      case 0: {
        game::PartsData model(line);
        model.NewGame();
        const game::ByteArray state = State(model);
        game::PartsData copy;
        copy.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(state));
        if (!Same(State(copy), state)) std::abort();
        break;
      }
      case 1: {
        game::SpecialEffectData effect(line);
        effect.NewGame();
        if (State(effect).Length() != 2) std::abort();
        break;
      }
      default: {
        const game::ReinforceGroupData group(line);
        (void)group;
        break;
      }
    }
  } catch (const sys::Exception&) {
    // bad lines
  }
  return 0;
}
