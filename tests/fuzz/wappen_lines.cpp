// Lines of the wappen table ("wappens.txt") handed to the record class, as
// UTF-8. Property: a line gives a record or one of the system's errors,
// never anything else; a record has both medal values, two explanations
// and its picture code wrapped as markup, and its gift look-up at a new
// game runs over any event table.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/sys/Exception.h"
#include "game/core/AppData.h"
#include "game/data/WappenData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const orvel::String line = orvel::String::FromUtf8(text);
  try {
    game::WappenData record(line);
    if (record.medal_.IsNull() || record.medal_.Length() != 2) std::abort();
    const int32_t medal = record.GetMedal();
    if (medal != record.medal_[0] && medal != record.medal_[1]) std::abort();
    if (record.explains_.IsNull() || record.explains_.Length() != 2) std::abort();
    for (int32_t i = 0; i < 2; ++i) {
      if (record.explains_[i].IsNull()) std::abort();
    }
    const orvel::String code = record.GetPhotoGraphCode();
    if (code != orvel::String(u"<pic=") + record.photoGraph_ + u">") std::abort();
    record.NewGame();
    const int32_t event = record.eventId_;
    if (record.id_ == game::WappenData::ID_GOLD_WAPPEN && event != 552) std::abort();
    if (record.id_ == game::WappenData::ID_PLATINUM_WAPPEN && event != 553) std::abort();
  } catch (const sys::Exception&) {
    // bad lines
  }
  return 0;
}
