// A compensation text as the online service grants it: "script|texts|numbers".
// Properties: a text that does not read gives the system's errors only; the
// joined texts never begin with a separator or a blank; a row the rule lets
// run is one of the gift commands with no reference to a number left, at
// most three arguments, and its amounts within their caps. The seeds are a
// gift with texts and numbers, a reference to a number, a leading empty
// text, a fourth part and a refused command.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/data/EventData.h"
#include "game/data/ItemData.h"
#include "game/menus/SubFormTrial.h"

namespace {

using game::EventData;
using game::SubForm;

// Ten item records and three characters.
void Tables(game::AppData& app) {
  app.itemData_ = sys::Array<std::shared_ptr<game::ItemData>>(10);
  for (int32_t i = 0; i < 10; ++i) {
    app.itemData_[i] = std::make_shared<game::ItemData>();
    app.itemData_[i]->id_ = i;
  }
  app.characters_ = sys::Array<std::shared_ptr<game::Character>>(3);
  for (int32_t i = 0; i < 3; ++i) app.characters_[i] = std::make_shared<game::Character>(i);
}

void Within(int32_t v, int32_t low, int32_t high) {
  if (v < low || v > high) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  game::AppData& app = game::AppData::GetInstance();
  static const bool ready = (Tables(app), true);
  (void)ready;
  const orvel::String text =
      orvel::String::FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  SubForm::Trials::Compensation gift;
  try {
    gift = SubForm::Trials::ParseCompensation(text);
  } catch (const sys::Exception&) {
    return 0;
  }
  if (gift.script.IsNull()) std::abort();
  if (!gift.texts.IsNull() && gift.texts.Length() > 0 && gift.texts[0] <= u' ') std::abort();
  orvel::String why;
  const auto row = SubForm::Trials::CheckCompensation(gift, why);
  if (!row) {
    if (why.IsNull() || why.Length() == 0) std::abort();
    return 0;
  }
  if (row->Length() < 1 || row->Length() > 4) std::abort();
  for (int32_t i = 1; i < row->Length(); ++i) {
    if (EventData::GetArgumentIndex((*row)[i]) >= 0) std::abort();
  }
  const int32_t arg = row->Length() > 1 ? (*row)[1] : 0;
  switch ((*row)[0]) {
    case EventData::SCR_MONEY: Within(arg, 1, SubForm::COMPENSATION_MONEY_MAX); break;
    case EventData::SCR_POINT: Within(arg, 1, SubForm::COMPENSATION_POINT_MAX); break;
    case EventData::SCR_MEDAL: Within(arg, 1, SubForm::COMPENSATION_MEDAL_MAX); break;
    case EventData::SCR_ITEM: Within(arg, 0, 9); break;
    case EventData::SCR_HEAL_STAMINA:
      if (row->Length() != 1) std::abort();
      break;
    case EventData::SCR_ADD_ITEM:
    case EventData::SCR_GIFT:
      if (row->Length() > 2) Within((*row)[2], 1, SubForm::COMPENSATION_COUNT_MAX);
      break;
    default: std::abort();
  }
  return 0;
}
