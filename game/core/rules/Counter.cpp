/*
 * Turns a usage event into a counter name and adds the amount to that counter at the online
 * service. The type selects a base name, and lotteries and guerrilla areas extend it from the data
 * object passed along. Failures stay in here, so callers need no handling of their own.
 */
#include "game/core/Counter.h"

#include <exception>

#include "framework/runtime/lang/JString.h"
#include "framework/service/OrvelBase.h"
#include "game/data/AreaData.h"
#include "game/data/LotData.h"

namespace game {

using orvel::String;

const std::array<String, Counter::TYPE_COUNT>& Counter::TYPENAMES() {
  // The position is the type's number, so names must follow the order of the types. The compiler
  // accepts a list that is too short and leaves the rest empty.
  static const std::array<String, TYPE_COUNT> names{
      String(u"pick"),  String(u"chal"),  String(u"recov"), String(u"cnti"),  String(u"card"),
      String(u"skil"),  String(u"lot"),   String(u"spd"),   String(u"sta"),   String(u"item"),
      String(u"money"), String(u"build"), String(u"reuse"), String(u"pts"),   String(u"gtol"),
      String(u"pht"),   String(u"g"),     String(u"mig"),   String(u"trn"),   String(u"arena")};
  return names;
}

void Counter::CountUp(int32_t type, int32_t up, const std::shared_ptr<sys::Object>& data) {
  if (up == 0) return;
  if (type < 0 || type >= TYPE_COUNT) return;
  try {
    String name = TYPENAMES()[static_cast<size_t>(type)];
    if (type == Lottery) {
      const auto* lot = dynamic_cast<const LotData*>(data.get());
      if (lot == nullptr) return;
      // A plane lottery counts as "lot_pl"; other ids stay under plain "lot".
      switch (lot->id_) {
        case LotData::ID_ITEM: name = name + u"_it"; break;
        case LotData::ID_PLANE: name = name + u"_pl"; break;
        case LotData::ID_PARTS: name = name + u"_pa"; break;
        case LotData::ID_PLANE_DX: name = name + u"_pr"; break;
        default: break;
      }
    } else if (type == Guerrilla) {
      const auto* area = dynamic_cast<const AreaData*>(data.get());
      if (area == nullptr) return;
      // Each area has its own counter: id 12 gives "g12".
      name = name + orvel::JString::ValueOf(area->id_);
    }
    orvel::OrvelBase::GetInstance().AccessCounter(orvel::OrvelBase::ACCESSCOUNT_COMMON, name, up);
  } catch (const std::exception&) {
    // A usage count is worth less than the screen that spends it.
  }
}

}  // namespace game
