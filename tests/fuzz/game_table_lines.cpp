// Lines of the master-data tables handed to their record classes. The first
// byte picks the table, the rest is the line as UTF-8. Property: a line
// gives a record or one of the system's errors, never anything else; a
// record's saved state reads back into a fresh record unchanged.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "game/data/AttributeData.h"
#include "game/data/CreatureData.h"
#include "game/data/EffectData.h"
#include "game/data/EventData.h"
#include "game/data/PhotoBonusData.h"
#include "game/data/RandomEventData.h"
#include "game/data/ResidentTalkData.h"
#include "game/data/TeamRatingData.h"
#include "game/data/TownData.h"
#include "game/data/TrialData.h"

namespace {

orvel::ByteArray State(game::BaseData& record) {
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  record.Serialize(os);
  return os->ToByteArray();
}

// The copy is made from the same line: some records read only as many
// stored rows as their table row has.
template <class T>
void RoundTrip(T& record, T& copy) {
  const orvel::ByteArray bytes = State(record);
  copy.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(bytes));
  const orvel::ByteArray again = State(copy);
  if (again.Length() != bytes.Length()) std::abort();
  for (int32_t i = 0; i < bytes.Length(); ++i) {
    if (again[i] != bytes[i]) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const orvel::String line = orvel::String::FromUtf8(text);
  try {
    switch (data[0] % 10) {
      case 0: game::AttributeData(0, line); break;
      case 1: {
        game::CreatureData r(0, line), copy(0, line);
        RoundTrip(r, copy);
        break;
      }
      case 2: game::EffectData{line}; break;
      case 3: game::EventData{line}; break;
      case 4: {
        game::PhotoBonusData r(line), copy(line);
        RoundTrip(r, copy);
        break;
      }
      case 5: {
        game::RandomEventData r(line), copy(line);
        RoundTrip(r, copy);
        break;
      }
      case 6: {
        game::ResidentTalkData r(line), copy(line);
        RoundTrip(r, copy);
        break;
      }
      case 7: game::TeamRatingData(0, line); break;
      case 8: {
        game::TownData r(line), copy(line);
        r.NewGame();
        RoundTrip(r, copy);
        break;
      }
      default: game::TrialData{line}; break;
    }
  } catch (const sys::Exception&) {
    // bad lines
  }
  return 0;
}
