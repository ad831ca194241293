// Event texts: the input as UTF-8 is one event text, its entries separated
// by tabs, made into an event screen. Properties: a text gives a screen or
// one of the system's errors; a screen has one id and one caption per
// entry, each caption is its entry after the first "&", and making an
// entry current fails with the system's errors only (an id outside the
// animations before any resource is looked for).
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include "engine/sys/Exception.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/menus/SubForm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  game::AppData& app = game::AppData::GetInstance();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const orvel::String source = orvel::String::FromUtf8(text);
  const orvel::String arg(u"3\tcaption");
  std::shared_ptr<game::SubForm> event;
  try {
    event = game::SubForm::MakeEvent(source, arg);
  } catch (const std::exception&) {
    return 0;  // the system's error for an entry it cannot read
  }
  const auto entries = orvel::StringUtil::Split(app.Replace(source, arg), u"\t", false, false, false);
  if (event->eventIds_.Length() != entries.Length() || event->eventTexts_.Length() != entries.Length()) std::abort();
  if (event->eventAnim_.Length() != 4) std::abort();
  for (int32_t i = 0; i < entries.Length(); ++i) {
    const int32_t amp = entries[i].IndexOf(u"&");
    if (amp < 0 || event->eventTexts_[i] != entries[i].Substring(amp + 1)) std::abort();
    const int32_t id = event->eventIds_[i];
    try {
      event->SetEvent(i);
    } catch (const sys::ArgumentOutOfRangeException&) {
      if (id >= 0 && id <= 6) std::abort();
      continue;
    } catch (const std::exception&) {
      // resources that do not load
    }
    if (id < 0 || id > 6) std::abort();
  }
  return 0;
}
