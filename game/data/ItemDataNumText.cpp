// The count text of an item.

#include "framework/lang/Language.h"
#include "framework/runtime/lang/JString.h"
#include "game/core/GameText.h"
#include "game/data/ItemData.h"

namespace game {

using orvel::Language;

// Gold reads as money. For other items, a plain count of 3 is "x3" outside Japanese and "3個" in
// Japanese when the item names no unit of its own.
String ItemData::GetNumText(int64_t num) const {
  if (category_ == CATEGORY_GOLD) return GameText::YEN(num);
  const String number = Check(FLAG_FIG) ? GameText::Unit(num, true) : orvel::JString::ValueOf(num);
  if (!Language::Japanese()) return String(u"x") + number;
  return number + (unit_.IsNull() || unit_.Length() == 0 ? GameText::LT(u"個") : unit_);
}

}  // namespace game
