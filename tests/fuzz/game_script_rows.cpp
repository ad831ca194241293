// Event-script rows and condition rows of random ints run against a small
// game: one event, characters, items, part and aircraft records, a quest
// record and an area. Properties: a row runs, opens a screen or fails with
// the system's errors only; nothing crashes, leaks or hangs, and no row
// leaves more than a bounded number of screens, pop-ups or delayed events.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/data/AirplaneData.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/EventData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/data/QuestData.h"
#include "game/model/DataPack.h"

namespace {

constexpr size_t kMaxInts = 12;

void SetUpGame(game::AppData& app) {
  app.sysSave_.reset();
  app.save_ = game::AppData::NewGameSave();
  sys::Array<std::shared_ptr<game::Character>> charas(4);
  for (int32_t i = 0; i < 4; ++i) charas[i] = std::make_shared<game::Character>(i);
  app.characters_ = charas;
  sys::Array<std::shared_ptr<game::ItemData>> items(3);
  sys::Array<std::shared_ptr<game::PartsData>> parts(2);
  sys::Array<std::shared_ptr<game::AirplaneData>> planes(2);
  for (int32_t i = 0; i < 3; ++i) {
    items[i] = std::make_shared<game::ItemData>();
    items[i]->id_ = i;
  }
  for (int32_t i = 0; i < 2; ++i) {
    parts[i] = std::make_shared<game::PartsData>();
    parts[i]->id_ = i;
    planes[i] = std::make_shared<game::AirplaneData>();
    planes[i]->id_ = i;
  }
  app.itemData_ = items;
  app.partsData_ = parts;
  app.airplaneData_ = planes;
  app.partsCategoryData_ =
      sys::Array<std::shared_ptr<game::PartsCategoryData>>{std::make_shared<game::PartsCategoryData>()};
  app.areaData_ = sys::Array<std::shared_ptr<game::AreaData>>{std::make_shared<game::AreaData>()};
  app.questData_ = sys::Array<std::shared_ptr<game::QuestData>>{std::make_shared<game::QuestData>()};
  auto event = std::make_shared<game::EventData>();
  event->id_ = 0;
  event->execsScript_ = game::EventData::ReadScript(orvel::String(u"8,1&6,2&30,5"));
  app.eventData_ = sys::Array<std::shared_ptr<game::EventData>>{event};
  app.eventNum_ = game::IntArray(1);
  app.talks_ = game::StringArray{u"1\t-1\t0\t-1\tline <0>\tnext"};
  game::EventData::LoadStringTable(u"<0> and <1>\ntext");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  game::AppData& app = game::AppData::GetInstance();
  static const bool ready = (SetUpGame(app), true);
  static_cast<void>(ready);
  if (size < 1) return 0;
  const bool condition = (data[0] & 1) != 0;
  const bool popup = (data[0] & 2) != 0;
  const size_t n = std::min((size - 1) / 4, kMaxInts);
  game::IntArray row(static_cast<int32_t>(n));
  for (size_t i = 0; i < n; ++i) {
    int32_t v;
    std::memcpy(&v, data + 1 + 4 * i, 4);
    row[static_cast<int32_t>(i)] = v;
  }
  // The game's own scripts add a handful of pieces; one piece is made per
  // count, so the fuzzer's counts are held to a size a script can mean.
  if (!condition && n > 2 && row[0] == game::EventData::SCR_ADD_ITEM) row[2] = std::clamp(row[2], -1000, 1000);
  try {
    if (condition) {
      app.CheckTermScript(row);
    } else {
      app.ExecuteScript(row, popup, orvel::String(u"a\tb"), game::IntArray{3, -1});
    }
  } catch (const std::exception&) {
    // the system's errors for rows that name nothing
  }
  // One row opens a bounded number of screens and queues a bounded number
  // of pop-ups and delayed events.
  if (game::FormManager::GetInstance().GetFormsNum() > 16 || app.popupScriptBuffer_.size() > 64 ||
      app.delayEvents_.size() > 64) {
    std::abort();
  }
  game::FormManager::ResetForTest();
  app.popupScriptBuffer_.clear();
  app.popupMessages_.clear();
  app.delayEvents_.clear();
  app.shopGoods_.clear();
  app.members_.clear();
  app.airplanes_.clear();
  app.parts_.clear();
  return 0;
}
