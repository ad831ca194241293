// The screens of the belongings and the sweeping of items. The tabs are
// made once, as the screen opens; an item used from here stays listed
// with the stock it has left.

#include "game/menus/SubFormBelongings.h"

#include <memory>
#include <vector>

#include "framework/app/Canvas.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"

namespace game {

namespace {

using orvel::Canvas;

// The item category of a listed stack, -1 for anything else.
int32_t BelongingsItemCategory(const DataPack& pack) {
  // The type is tested first, so a part never reaches the item lookup. The -1 matches no tab, as
  // the tab categories count from 0.
  if (pack.type_ != DataPack::TYPE_ITEM) return -1;
  const auto item = pack.GetItem();
  return item && item->GetData() ? item->GetData()->category_ : -1;
}

// The parts category of a listed part, -1 for anything else.
int32_t BelongingsPartsCategory(const DataPack& pack) {
  if (pack.type_ != DataPack::TYPE_PARTS) return -1;
  const auto parts = pack.GetParts();
  const auto model = parts ? parts->GetData() : nullptr;
  return model ? model->category_ : -1;
}

}  // namespace

// Collects the goods into one list, sorts it, and then deals it out into tabs. The tabs share
// their DataPack objects with the full list, so an entry is the same object wherever it is shown.
void SubForm::Belongings::init() {
  AppData& app = AppData::GetInstance();
  DataList all;
  if (s.type_ == TYPE_BELONGINGS) {
    for (const auto& parts : app.parts_) {
      if (parts) all.push_back(std::make_shared<DataPack>(parts));
    }
    for (const auto& item : app.items_) {
      // Stacks that are used up or not kept as belongings are left out.
      if (item && item->IsBelongings() && item->GetStock() >= 1) all.push_back(std::make_shared<DataPack>(item));
    }
  } else {
    for (const DataPack& good : app.overflowGoods_) all.push_back(std::make_shared<DataPack>(good));
  }
  // Sorting has to come before the tabs are made, since each tab is filled by walking this list
  // and takes over its order.
  DataSort(all);
  std::vector<int32_t> ids{BELONGINGS_TAB_ALL};
  // The full list is a tab even when it is empty, so there is always a page 0 to show.
  s.aryList_ = {all};
  if (s.type_ == TYPE_BELONGINGS) {
    const auto addTab = [&](int32_t id, auto&& belongs) {
      DataList tab;
      for (const auto& pack : all) {
        if (pack && belongs(*pack)) tab.push_back(pack);
      }
      // A kind the player has nothing of gets no tab. Id and list are added together, so list1_[i]
      // always names the tab held in aryList_[i].
      if (tab.empty()) return;
      ids.push_back(id);
      s.aryList_.push_back(std::move(tab));
    };
    for (int32_t category = 0; category < ItemData::CATEGORY_END; ++category) {
      addTab(category, [category](const DataPack& pack) { return BelongingsItemCategory(pack) == category; });
    }
    const int32_t partsCategories = app.partsCategoryData_.IsNull() ? 0 : app.partsCategoryData_.Length();
    for (int32_t index = 0; index < partsCategories; ++index) {
      // The offset keeps parts ids apart from item categories: parts category 2 becomes
      // BELONGINGS_TAB_PARTS + 2, while item category 2 stays 2.
      addTab(BELONGINGS_TAB_PARTS + index,
             [index](const DataPack& pack) { return BelongingsPartsCategory(pack) == index; });
    }
  }
  s.list1_ = IntArray(static_cast<int32_t>(ids.size()));
  for (size_t i = 0; i < ids.size(); ++i) s.list1_[static_cast<int32_t>(i)] = ids[i];
  s.page_ = 0;
  s.select_ = 0;
  s.scrollValue_ = 0;
}

bool SubForm::Belongings::update() {
  AppData& app = AppData::GetInstance();
  Canvas& canvas = *s.canvas_;
  // A tool's use screen has closed when the list runs again.
  s.dialog_.reset();
  const auto tabs = static_cast<int32_t>(s.aryList_.size());
  if (tabs > 0) {
    int32_t page = s.page_;
    if (canvas.CheckKeyRepeat(Canvas::KEY_LEFT)) {
      // Adding the tab count keeps the value from going negative: from page 0 of 3, left gives (0
      // + 3 - 1) % 3 = 2.
      page = (page + tabs - 1) % tabs;
    } else if (canvas.CheckKeyRepeat(Canvas::KEY_RIGHT)) {
      page = (page + 1) % tabs;
    }
    // The cursor and scroll start over on another tab, whose list may be shorter. With a single
    // tab the page wraps onto itself and the cursor stays.
    if (page != s.page_) {
      s.page_ = page;
      s.select_ = 0;
      s.scrollValue_ = 0;
    }
  }
  if (s.page_ >= 0 && s.page_ < tabs) {
    s.ScrollControl(static_cast<int32_t>(s.aryList_[static_cast<size_t>(s.page_)].size()), SHOW_BELONGINGS_H);
  }
  if (canvas.CheckKeyPulse(Canvas::KEY_USER1)) return useChosen();
  if (app.IsPushSoftLabel(AppData::SOFT_MODORU)) return s.Pop(-1);
  return true;
}

// Anything that can't be used from here, such as a part or an empty list, leaves the screen as it
// is and returns true.
bool SubForm::Belongings::useChosen() {
  AppData& app = AppData::GetInstance();
  if (s.page_ < 0 || s.page_ >= static_cast<int32_t>(s.aryList_.size())) return true;
  const DataList& list = s.aryList_[static_cast<size_t>(s.page_)];
  if (s.select_ < 0 || s.select_ >= static_cast<int32_t>(list.size())) return true;
  const auto& pack = list[static_cast<size_t>(s.select_)];
  if (!pack || pack->type_ != DataPack::TYPE_ITEM) return true;
  const auto item = pack->GetItem();
  const auto& record = item ? item->GetData() : nullptr;
  // An item without a use on the base would only be spent.
  if (!record || item->GetStock() <= 0 || !record->IsUseCafe()) return true;
  std::shared_ptr<SubForm> child;
  if (record->IsUseCafePilot()) {
    // A pilot's tool first needs a pilot; the choice starts from the one this screen was opened
    // with.
    child = std::make_shared<SubForm>(TYPE_USE_TOOL_CHARA);
    child->chara_ = s.chara_;
  } else {
    const int32_t box = app.save_->ints[AppData::SAVEI_OPEN_BOX_ITEM];
    // Only an item that takes time to use is held back, and only while the save names another one
    // in progress; -1 stands for none. An index outside the item table still blocks the use, but
    // the event then gets an empty name.
    if (record->GetUseItemTime(0) > 0 && box != -1) {
      const auto& records = app.itemData_;
      const auto unlocking = box >= 0 && box < records.Length() ? records[box] : nullptr;
      app.ExecEvent(AppData2::EVENT_LOCKTOOL_PICKING, unlocking ? unlocking->GetName() : String(u""));
      return true;
    }
    child = std::make_shared<SubForm>(TYPE_USE_TOOL);
  }
  // Both kinds of child need the item record, so it is set here once, before the push.
  child->itemData_ = record;
  s.dialog_ = child;
  return s.FormBase::Push(child);
}

}  // namespace game
