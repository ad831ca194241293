// The screens of items and tools: the item a pilot wears in a slot, the
// item of a sortie inventory slot and its use in a battle or on the field
// map, the tools usable on the base and one tool's use (a box that unlocks
// after a waiting time, a random box, a timed effect).

#include "game/menus/SubFormTool.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "framework/app/Canvas.h"
#include "game/core/AppData.h"
#include "game/core/Counter.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/SkillData.h"
#include "game/menus/SubFormSkill.h"
#include "game/model/CoinLogType.h"
#include "game/model/DataPack.h"
#include "game/model/Fighter.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"

namespace game {

namespace {

// The events: the equipment guide, the tool guide, the box guide and the
// notice that another box is unlocking.
constexpr int32_t kToolEquipEvent = 529;
constexpr int32_t kToolGuideEvent = 514;
constexpr int32_t kToolBoxGuideEvent = 515;
constexpr int32_t kToolBoxBusyEvent = 516;
// The event animation's resource slots.
constexpr int32_t kToolEventSlots = 7;
// The opening: the update a random box or a timed tool is used at, the
// update a box opens at, its sounds.
constexpr int32_t kToolUseFrame = 10;
constexpr int32_t kToolBoxShown = 28;
constexpr int32_t kToolSeOpen = 6;
constexpr int32_t kToolSeCrack = 30;
// A random box: the prizes drawn besides the fixed one, the fixed item.
constexpr int32_t kToolRandomDraws = 4;
constexpr int32_t kToolRandomFixedItem = 808;
// The flight values of a prize, in ary2_'s options.
constexpr size_t kFlyX = 0;
constexpr size_t kFlyHeight = 1;
constexpr size_t kFlySpeedX = 2;
constexpr size_t kFlySpeedY = 3;
// Starts at zero or below; a negative age holds the prize still until it has counted up to zero.
constexpr size_t kFlyAge = 4;
// 0 until the first landing, 1 after the bounce, 2 once the prize lies still.
constexpr size_t kFlyBounces = 5;

// Null for a negative id, such as the -1 that marks no box, for an id past the table, and for an
// empty entry, so callers test the result before using it.
std::shared_ptr<ItemData> ToolRecord(int32_t id) {
  const auto& records = AppData::GetInstance().itemData_;
  if (id < 0 || records.IsNull() || id >= records.Length()) return nullptr;
  return records[id];
}

// A prize into the belongings: a part into the stock, an item stack by its
// count; the model's "new" mark cleared.
void ToolCredit(const DataPack& prize) {
  AppData& app = AppData::GetInstance();
  if (prize.type_ == DataPack::TYPE_PARTS) {
    const auto parts = prize.GetParts();
    if (!parts) return;
    app.AddStockParts(parts);
    if (const auto model = parts->GetData()) model->new_ = false;
  } else if (prize.type_ == DataPack::TYPE_ITEM) {
    const auto item = prize.GetItem();
    if (!item) return;
    // The first option is the number of pieces; a prize without options counts as one.
    item->AddStock(prize.opt_.empty() ? 1 : prize.opt_[0]);
    if (const auto& model = item->GetData()) model->new_ = false;
  }
}

}  // namespace

void SubForm::Tools::init() {
  switch (s.type_) {
    case TYPE_EQUIP_ITEM: initEquipItem(); break;
    case TYPE_INVENTORY_SELECT: initInventorySelect(); break;
    case TYPE_USE_INVENTORY_SELECT: initUseInventory(); break;
    case TYPE_USE_TOOL_SELECT: initToolSelect(); break;
    case TYPE_USE_TOOL: initUseTool(); break;
    default: break;
  }
}

bool SubForm::Tools::update() {
  switch (s.type_) {
    case TYPE_EQUIP_ITEM: return updateEquipItem();
    case TYPE_INVENTORY_SELECT: return updateInventorySelect();
    case TYPE_USE_INVENTORY_SELECT:
      // A use at once lives only as long as the choice it opened.
      if (s.arg1_ != 0 && !s.dialog_) return s.Pop(-1);
      // Skills is built on the same screen s, so it works on the lists and the selection that
      // initUseInventory prepared.
      return Skills{s}.updateSkillUse();
    case TYPE_USE_TOOL_SELECT: return updateToolSelect();
    case TYPE_USE_TOOL: return updateUseTool();
    default: return true;
  }
}

// --- the item worn in one equipment slot ---

void SubForm::Tools::initEquipItem() {
  AppData& app = AppData::GetInstance();
  s.ary1_.clear();
  // The slot number comes from the opener and indexes a fixed table, so a value outside it leaves
  // the list empty.
  if (s.arg1_ >= 0 && s.arg1_ < static_cast<int32_t>(Character::EQUIP_TO_CATEGORY.size())) {
    const int32_t category = Character::EQUIP_TO_CATEGORY[static_cast<size_t>(s.arg1_)];
    for (const auto& stack : app.items_) {
      if (!stack || !stack->GetData() || stack->GetData()->category_ != category) continue;
      // The worn item stays in the list even when no spare is in stock, so the cursor can start on
      // it.
      if (stack->GetStock() > 0 || (s.item_ && s.item_->Equals(stack))) {
        s.ary1_.push_back(std::make_shared<DataPack>(stack));
      }
    }
  }
  DataSort(s.ary1_);
  // The null row means wearing nothing. It goes in after the sort, so it stays on top and the sort
  // does not meet it.
  if (s.item_) s.ary1_.insert(s.ary1_.begin(), nullptr);
  const auto rows = static_cast<int32_t>(s.ary1_.size());
  s.select_ = 0;
  // Searched after the null row was inserted, so the index fits the final list: a worn item that
  // sorted first is found at row 1. With nothing worn the cursor stays on row 0.
  for (int32_t i = 0; i < rows && s.item_; ++i) {
    const auto& row = s.ary1_[static_cast<size_t>(i)];
    if (row && s.item_->Equals(row->GetItem())) s.select_ = i;
  }
  s.ScrollUpdate(rows, SHOW_EQUIP_ITEM_H);
  if (rows > 0) app.EndEvent(kToolEquipEvent);
}

// Closes with the id of the chosen item, -99 to take the worn item off, or -1 for no change. The
// null row and the take-off key both give -99.
bool SubForm::Tools::updateEquipItem() {
  AppData& app = AppData::GetInstance();
  const auto rows = static_cast<int32_t>(s.ary1_.size());
  s.ScrollControl(rows, SHOW_EQUIP_ITEM_H);
  // The range check also covers an empty list, where row 0 does not exist.
  if (s.canvas_->CheckKeyPulse(orvel::Canvas::KEY_SELECT) && s.select_ >= 0 && s.select_ < rows) {
    const auto& row = s.ary1_[static_cast<size_t>(s.select_)];
    const auto item = row ? row->GetItem() : nullptr;
    return s.Pop(item ? item->id_ : -99);
  }
  if (s.item_ && app.IsPushSoftLabel(AppData::SOFT_HAZUSU)) return s.Pop(-99);
  if (app.IsPushSoftLabel(AppData::SOFT_MODORU)) return s.Pop(-1);
  return true;
}

// --- the item of one sortie inventory slot ---

void SubForm::Tools::initInventorySelect() {
  AppData& app = AppData::GetInstance();
  // The opener hands over its slot row {item id or -1, state}.
  const int32_t own = s.list2_.IsNull() || s.list2_.Length() == 0 ? -1 : s.list2_[0];
  const bool shopOk = app.Check(AppData::FLAG_TOOL_SHOP_OK);
  std::vector<int32_t> ids;
  // A filled slot gets a leading -1 row that empties it; an empty slot has nothing to take out.
  if (own != -1) ids.push_back(-1);
  for (const auto& record : app.itemData_) {
    if (!record || record->category_ != ItemData::CATEGORY_ITEM) continue;
    if (!record->IsBattle() && !record->IsField()) continue;
    // The stock other slots of the plan have not reserved.
    const bool stock = GetFreeStockItem(record->id_) > 0;
    // An item without free stock can still be offered while the tool shop is open and sells it
    // normally.
    const bool sold = shopOk && record->shopSale_ && record->isSaleNormal_;
    // The slot's present item is listed even if its free stock is zero, as the cursor is to start
    // on it.
    if (stock || record->id_ == own || sold) ids.push_back(record->id_);
  }
  s.list1_ = IntArray(static_cast<int32_t>(ids.size()));
  for (size_t i = 0; i < ids.size(); ++i) s.list1_[static_cast<int32_t>(i)] = ids[i];
  if (own != -1) {
    // The search runs over the finished list, leading -1 row included. If the present item did not
    // pass the filters above, the cursor falls back to row 0.
    const auto at = std::find(ids.begin(), ids.end(), own);
    s.select_ = at == ids.end() ? 0 : static_cast<int32_t>(at - ids.begin());
    s.ScrollUpdate(s.list1_.Length(), SHOW_INVENTORY_H);
  }
}

bool SubForm::Tools::updateInventorySelect() {
  AppData& app = AppData::GetInstance();
  const int32_t count = s.list1_.Length();
  s.ScrollControl(count, SHOW_INVENTORY_H);
  if (s.canvas_->CheckKeyPulse(orvel::Canvas::KEY_SELECT) && count > 0 && s.select_ >= 0 && s.select_ < count) {
    const int32_t own = s.list2_.IsNull() || s.list2_.Length() == 0 ? -1 : s.list2_[0];
    const int32_t id = s.list1_[s.select_];
    // Choosing the item already in the slot closes like going back, so the opener sees no change.
    if (id == own) return s.Pop(-1);
    // The -1 row has to be turned into -99, because -1 as a result already means that nothing
    // changed.
    return s.Pop(id == -1 ? -99 : id);
  }
  if (app.IsPushSoftLabel(AppData::SOFT_MODORU)) return s.Pop(-1);
  return true;
}

// --- an item of the sortie inventory used now ---

void SubForm::Tools::initUseInventory() {
  AppData& app = AppData::GetInstance();
  // A reference to the sortie's own inventory, so the reordering below changes the real slots and
  // not a copy for this screen.
  auto& slots = app.advInventory_;
  const int32_t count = slots.IsNull() ? 0 : slots.Length();
  if (s.arg1_ != 2 && count > 0) {
    // Items keep their order; empty slots move to the end.
    std::vector<std::shared_ptr<ItemData>> items;
    for (const auto& slot : slots) {
      if (slot) items.push_back(slot);
    }
    // Slots holding A, nothing, B become A, B, nothing. With arg1_ 2 this step is skipped and the
    // slots stay as they are.
    for (int32_t i = 0; i < count; ++i) {
      slots[i] = static_cast<size_t>(i) < items.size() ? items[static_cast<size_t>(i)] : nullptr;
    }
  }
  s.list1_ = IntArray(count);
  // Runs parallel to the slots: entry i is the skill of slot i, or -1 for an empty one. It must be
  // built after the reordering, or the cursor would point at the wrong skill.
  for (int32_t i = 0; i < count; ++i) s.list1_[i] = slots[i] ? slots[i]->toolSkilId_ : -1;
  // With arg1_ 0 the player picks from the list, starting at the first item. The other values use
  // an item at once: 1 looks for it in the slots, 2 takes itemData_ directly.
  if (s.arg1_ == 0) {
    s.itemData_ = count > 0 ? slots[0] : nullptr;
    return;
  }
  std::shared_ptr<SkillData> skill;
  if (s.arg1_ == 1) {
    for (int32_t i = 0; i < count; ++i) {
      // Compares the record itself, so if two slots hold the same item the later one gets the
      // cursor.
      if (slots[i] && slots[i] == s.itemData_) s.select_ = i;
    }
    // With no slots, list1_ is empty; this check keeps row 0 from being read and leaves the skill
    // null.
    if (s.select_ < count) skill = Skills::skillOf(s.list1_[s.select_]);
  } else if (s.itemData_) {
    skill = Skills::skillOf(s.itemData_->toolSkilId_);
  }
  // A skill the unit cannot use now opens nothing: the first update closes.
  if (!skill || !s.fighter_ || !s.fighter_->CheckUsableSkill(skill.get(), false, s.card_.get(), s.itemData_.get())) {
    return;
  }
  auto target = std::make_shared<SubForm>(TYPE_TARGET_SELECT);
  target->skill_ = skill;
  target->fighter_ = s.fighter_;
  target->card_ = s.card_;
  target->itemData_ = s.itemData_;
  target->arg1_ = 1;
  // Must be set when the target choice opens: update closes this screen as soon as a use at once
  // has no dialog_.
  s.dialog_ = target;
  s.orvel::FormBase::Push(target);
}

// --- the tools usable on the base ---

void SubForm::Tools::initToolSelect() {
  AppData& app = AppData::GetInstance();
  auto& ints = app.save_->ints;
  const auto& lngs = app.save_->lngs;
  const int32_t box = ints[AppData::SAVEI_OPEN_BOX_ITEM];
  s.qlist1_.clear();
  bool matched = false;
  for (const auto& tool : app.toolCafes_) {
    if (!tool || tool->GetStock() <= 0) continue;
    // A row is {tool id, seconds left, whole waiting time in seconds}. The two times stay -1
    // unless the tool is the box being unlocked.
    IntArray row{tool->id_, -1, -1};
    if (!matched && tool->id_ == box) {
      matched = true;
      const int64_t end = lngs[AppData::SAVEL_OPEN_BOX_BEGIN] + lngs[AppData::SAVEL_OPEN_BOX_TIME];
      // Milliseconds cut to whole seconds: a start at 10000 with a wait of 60000 read at 40500
      // leaves 29. The floor of 1 keeps a box that is due, or has under a second left, from
      // showing zero or the -1 of an idle tool.
      const int64_t left = std::max<int64_t>((end - AppData::GetTimeMillis()) / 1000, 1);
      row[1] = static_cast<int32_t>(std::min<int64_t>(left, INT32_MAX));
      row[2] = static_cast<int32_t>(std::clamp<int64_t>(lngs[AppData::SAVEL_OPEN_BOX_TIME] / 1000, 0, INT32_MAX));
    }
    if (s.itemData_ && tool == s.itemData_) s.select_ = static_cast<int32_t>(s.qlist1_.size());
    s.qlist1_.push_back(row);
  }
  // The saved box is no longer in stock. Left in place, its id would make updateToolSelect refuse
  // to open any other waiting tool.
  if (box != -1 && !matched) ints[AppData::SAVEI_OPEN_BOX_ITEM] = -1;
  s.ScrollUpdate(static_cast<int32_t>(s.qlist1_.size()), SHOW_USETOOL_H);
  app.EndEvent(kToolGuideEvent);
}

bool SubForm::Tools::updateToolSelect() {
  AppData& app = AppData::GetInstance();
  if (s.dialog_) {
    // Moved out and cleared first, so that a child's outcome is handled in one update and not
    // again in the next.
    const std::shared_ptr<SubForm> child = std::move(s.dialog_);
    s.dialog_.reset();
    // The use screen closes with 1 when an unlock has begun, and the list closes with it. After
    // other outcomes the list stays open.
    if (child->type_ == TYPE_USE_TOOL && child->result_ == 1) return s.Pop(1);
    // The pilot from the pilot screen is kept and handed to the next one opened from here.
    if (child->type_ == TYPE_USE_TOOL_CHARA) s.chara_ = child->chara_;
  }
  const auto rows = static_cast<int32_t>(s.qlist1_.size());
  s.ScrollControl(rows, SHOW_USETOOL_H);
  if (s.canvas_->CheckKeyPulse(orvel::Canvas::KEY_SELECT) && s.select_ >= 0 && s.select_ < rows) {
    const IntArray& row = s.qlist1_[static_cast<size_t>(s.select_)];
    const auto tool = ToolRecord(row[0]);
    // The box being unlocked, and a tool used up, take no select.
    if (!tool || row[1] != -1 || tool->GetStock() <= 0) return true;
    const int32_t box = app.save_->ints[AppData::SAVEI_OPEN_BOX_ITEM];
    std::shared_ptr<SubForm> child;
    if (tool->IsUseCafePilot()) {
      child = std::make_shared<SubForm>(TYPE_USE_TOOL_CHARA);
      child->chara_ = s.chara_;
    } else if (tool->GetUseItemTime(0) == 0 || box == -1) {
      child = std::make_shared<SubForm>(TYPE_USE_TOOL);
    } else {
      // The notice names the box that holds the unlock place, not the tool just selected.
      const auto unlocking = ToolRecord(box);
      app.ExecEvent(kToolBoxBusyEvent, unlocking ? unlocking->GetName() : String(u""));
      return true;
    }
    child->itemData_ = tool;
    s.dialog_ = child;
    return s.orvel::FormBase::Push(child);
  }
  if (app.IsPushSoftLabel(AppData::SOFT_MODORU)) return s.Pop(-1);
  return true;
}

// --- one tool's use ---

int32_t SubForm::Tools::toolKind() const {
  // -1 stands for a missing tool or a tool without an effect list; otherwise the first entry of
  // the list is the kind.
  if (!s.itemData_ || s.itemData_->toolUseEffect_.IsNull() || s.itemData_->toolUseEffect_.Length() == 0) return -1;
  return s.itemData_->toolUseEffect_[0];
}

void SubForm::Tools::initUseTool() {
  AppData& app = AppData::GetInstance();
  s.resEvents_.assign(kToolEventSlots, nullptr);
  s.eventIds_ = IntArray{EVENT_CRACK};
  // The crack only decorates the screen: without its pictures the tool is
  // still used.
  s.TrySetEvent(0);
  // The guide is for tools with a waiting time, before their opening starts and while the event
  // does not yet count as seen.
  if (s.mode_ == 0 && s.itemData_ && s.itemData_->GetUseItemTime(0) > 0 &&
      !app.CheckAlreadyEvent(kToolBoxGuideEvent)) {
    app.ExecEvent(kToolBoxGuideEvent, s.itemData_->GetName());
  }
  app.EndEvent(kToolGuideEvent);
}

// Mode 0 waits for the player's decision, and mode 1 plays the opening. A tool with a waiting time
// goes through a medal dialog and startUnlock, while one without enters mode 1 directly.
bool SubForm::Tools::updateUseTool() {
  AppData& app = AppData::GetInstance();
  orvel::Canvas& canvas = *s.canvas_;
  if (s.dialog_) {
    const std::shared_ptr<SubForm> child = std::move(s.dialog_);
    s.dialog_.reset();
    // The medal dialog's result 0 starts the unlock; with another result the screen stays in mode
    // 0 and can be selected again.
    if (child->result_ == 0 && s.mode_ == 0) return startUnlock();
    return true;
  }
  if (s.mode_ == 0) {
    const bool waits = s.itemData_ && s.itemData_->GetUseItemTime(0) > 0;
    // Brought up to date before the select is handled, since the dialog is built with value1_ as
    // its medal count.
    if (waits) s.updateMedalCount(s.value1_);
    if (canvas.CheckKeyPulse(orvel::Canvas::KEY_SELECT) && s.itemData_) {
      if (waits) {
        s.dialog_ = MakeMedalDialogYesNo(LT(u"<co=0,0,255><0></co>のロック解除を\n開始します", s.itemData_->GetName()),
                                         s.value1_, -1);
        return s.orvel::FormBase::Push(s.dialog_);
      }
      s.mode_ = 1;
      // stepOpening times its sounds and the tool's effect by this counter, so the opening has to
      // start from zero.
      s.frame_ = 0;
      return true;
    }
    if (app.IsPushSoftLabel(AppData::SOFT_MODORU)) return s.Pop(-1);
    return true;
  }
  // During the opening the back key is not read; select closes the screen once switch1_ is set.
  if (s.switch1_ && canvas.CheckKeyPulse(orvel::Canvas::KEY_SELECT)) return s.Pop(-1);
  stepOpening();
  return true;
}

bool SubForm::Tools::startUnlock() {
  AppData& app = AppData::GetInstance();
  if (!s.itemData_) return true;
  if (s.value1_ > 0) {
    Counter::CountUp(Counter::Speed, s.value1_);
    app.SubMedal(s.value1_, CoinLogType::GAME, IntArray(0));
  }
  // The waiting time that remains for the medals paid. Above zero it is recorded, otherwise the
  // box opens at once.
  const int64_t time = s.itemData_->GetUseItemTime(s.value1_);
  if (time > 0) {
    // Item, start and length belong together: initToolSelect adds start and length to get the end,
    // and treats the item as the one box being unlocked.
    app.save_->ints[AppData::SAVEI_OPEN_BOX_ITEM] = s.itemData_->id_;
    app.save_->lngs[AppData::SAVEL_OPEN_BOX_BEGIN] = AppData::GetTimeMillis();
    app.save_->lngs[AppData::SAVEL_OPEN_BOX_TIME] = time;
    app.AddPopupMessage(0, LT(u"『<co=0,0,200><0></co>』の解除開始", s.itemData_->GetName()));
    // The medals and the start are saved together.
    app.AutoSave();
    return s.Pop(1);
  }
  s.mode_ = 1;
  s.frame_ = 0;
  // The medals covered the whole wait: the box opens with them.
  applyTool();
  return true;
}

void SubForm::Tools::stepOpening() {
  AppData& app = AppData::GetInstance();
  // The frame is read before it is counted up at the end, so the first step sees 0 and a check for
  // frame 10 holds in the eleventh step.
  const int32_t f = s.frame_;
  switch (toolKind()) {
    case ItemData::USEEFF_SPECIAL_BOX:
      if (f == kToolUseFrame) {
        app.PlaySe(kToolSeOpen);
        applyTool();
      }
      // Runs after applyTool, so prizes drawn at frame 10 take their first step in that same
      // update.
      flyPrizes();
      break;
    case ItemData::USEEFF_BOX:
      // A box is applied at the very start, so its prize is already credited and saved while the
      // opening still plays.
      if (f == 0) applyTool();
      if (f == 6 || f == 12 || f == 26) app.PlaySe(kToolSeCrack);
      if (f == kToolBoxShown) app.PlaySe(kToolSeOpen);
      break;
    default:
      if (f == kToolUseFrame) {
        app.PlaySe(kToolSeOpen);
        applyTool();
      }
      break;
  }
  ++s.frame_;
}

// Uses the tool up, gives its effect and saves. It takes effect once per screen, so both
// startUnlock and stepOpening may call it.
void SubForm::Tools::applyTool() {
  if (s.toolApplied_ || !s.itemData_) return;
  AppData& app = AppData::GetInstance();
  s.toolApplied_ = true;
  ItemData& tool = *s.itemData_;
  tool.AddStock(-1);
  switch (toolKind()) {
    case ItemData::USEEFF_SPECIAL_BOX:
      drawRandomPrizes();
      for (const auto& prize : s.ary1_) {
        // Credited as soon as they are drawn; the flight in ary2_ is for show and does not affect
        // what the player receives.
        if (prize) ToolCredit(*prize);
      }
      break;
    case ItemData::USEEFF_BOX: {
      // Frees the unlock place, so another box with a waiting time can be started.
      app.save_->ints[AppData::SAVEI_OPEN_BOX_ITEM] = -1;
      // The second entry of the effect list is the box's rank; a list without one counts as rank
      // 0.
      const int32_t rank = tool.toolUseEffect_.Length() > 1 ? tool.toolUseEffect_[1] : 0;
      const std::optional<DataPack> prize = app.MakeCashBoxItem(rank);
      s.data_ = prize ? std::make_shared<DataPack>(*prize) : nullptr;
      // The prize window lists what the box gave.
      s.ary1_.clear();
      if (s.data_) s.ary1_.push_back(s.data_);
      if (s.data_) ToolCredit(*s.data_);
      break;
    }
    default:
      // A tool time of -1 adds nothing to the items in use; the tool is still used up.
      if (tool.toolUseTime_ != -1) app.AddUsingItem(tool.id_);
      break;
  }
  // One save after the stock, the prize and the unlock place have all changed, so they are stored
  // in the same state.
  app.AutoSave();
}

void SubForm::Tools::drawRandomPrizes() {
  AppData& app = AppData::GetInstance();
  s.ary1_.clear();
  s.ary2_.clear();
  const auto add = [&](const std::shared_ptr<ItemData>& model) {
    const auto stack = model ? app.GetItem(model->id_, 0) : nullptr;
    // A draw without a record or a stack is left out, so there may be fewer than five prizes; the
    // code below therefore works with the real count n.
    if (!stack) return;
    auto prize = std::make_shared<DataPack>(stack);
    prize->SetOption(1);
    s.ary1_.push_back(prize);
  };
  for (int32_t i = 0; i < kToolRandomDraws; ++i) {
    // One value in four gives a seed, the other three an egg.
    add(Util::Random(4) == 0 ? app.RandomChoiceSeed(false, false) : app.RandomChoiceEgg(false, false, false));
  }
  add(ToolRecord(kToolRandomFixedItem));
  const auto n = static_cast<int32_t>(s.ary1_.size());
  for (int32_t i = 0; i < n; ++i) {
    // Mixes the places, or the fixed item, added last, would fly out at the right-hand end each
    // time.
    std::swap(s.ary1_[static_cast<size_t>(i)], s.ary1_[static_cast<size_t>(Util::Random(n))]);
  }
  for (int32_t i = 0; i < n; ++i) {
    auto flight = std::make_shared<DataPack>(i);
    // Starts at height 1500 with a rise of 800. The sideways speeds fan out evenly: five prizes
    // get -600, -300, 0, 300 and 600. The age of 0 to -3 staggers the starts by up to three
    // updates.
    flight->SetOption(std::vector<int32_t>{0, 1500, (3 * i + (3 - 3 * n) / 2) * 100, 800, -Util::Random(4), 0});
    s.ary2_.push_back(flight);
  }
}

void SubForm::Tools::flyPrizes() {
  for (const auto& flight : s.ary2_) {
    // The last index used below is kFlyBounces, so an entry with fewer options is skipped before
    // any of them is read.
    if (!flight || flight->opt_.size() <= kFlyBounces) continue;
    auto& v = flight->opt_;
    // Counted up even while the prize waits: an age of -2 skips two updates and moves in the
    // third.
    const int32_t age = v[kFlyAge]++;
    if (age < 0) continue;
    v[kFlyX] += v[kFlySpeedX];
    v[kFlyHeight] += v[kFlySpeedY];
    // The first landing turns the fall into a small hop at a quarter of the values. A prize from
    // 1500 reaches -700 with a speed of -1200, and goes on at height 175 with a speed of 300, less
    // this update's gravity.
    if (v[kFlyHeight] < 0 && v[kFlyBounces] == 0) {
      v[kFlyHeight] = -v[kFlyHeight] / 4;
      v[kFlySpeedX] /= 4;
      v[kFlySpeedY] = -v[kFlySpeedY] / 4;
      v[kFlyBounces] = 1;
    } else if (v[kFlyHeight] < 0) {
      // The second landing stops the prize on the ground. With height and both speeds at zero,
      // later updates no longer move it.
      v[kFlyHeight] = 0;
      v[kFlySpeedX] = 0;
      v[kFlySpeedY] = 0;
      v[kFlyBounces] = 2;
    }
    // Drag and gravity act above the ground, after the move: a sideways speed of 600 becomes 480,
    // a rise of 800 becomes 600. Without the check a prize at rest would start to sink again.
    if (v[kFlyHeight] > 0) {
      v[kFlySpeedX] = v[kFlySpeedX] * 80 / 100;
      v[kFlySpeedY] -= 200;
    }
  }
}

}  // namespace game
