// The screens of hangar floor editing and building: the grid editor with
// its build, tear-down, expansion and sort and the picture cache of the
// shown cells, the tear-down question, the facility choice, the build's
// confirmation and the pop-up of finished constructions.
//
// A build and an expansion pay and change the hangar in the update that
// starts them; their animations then show a placeholder of the cell as it
// was, so that a save taken while one plays, or the editor closed in the
// middle, finds the room built and paid for once.

#include "game/menus/SubFormFloorEdit.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Offscreen.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/math/Graph.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/core/Counter.h"
#include "game/core/GameText.h"
#include "game/data/FloorData.h"
#include "game/data/ItemData.h"
#include "game/model/Airplane.h"
#include "game/model/CoinLogType.h"
#include "game/model/DataPack.h"

namespace game {

namespace {

// The story events of the editor: the first visit, the later visits, the
// first visit once rooms can be bought, and leaving.
constexpr int32_t kFloorEditFirstEvent = 343;
constexpr int32_t kFloorEditAgainEvent = 344;
constexpr int32_t kFloorEditLeaveEvent = 345;
constexpr int32_t kFloorEditExpandEvent = 347;
// Sounds: a timed build starts, a build is done, a tear-down falls.
constexpr int32_t kFloorEditTimedBuildSe = 24;
constexpr int32_t kFloorEditBuiltSe = 6;
constexpr int32_t kFloorEditTearDownSe = 22;
// The frames of the animations: the build at once (the room changes at
// kFloorEditBuiltFrame), the timed build, the tear-down (the room goes at
// kFloorEditRemovedFrame) and the expansion's last phase.
constexpr int32_t kFloorEditBuiltFrame = 35;
constexpr int32_t kFloorEditBuildFrames = 65;
constexpr int32_t kFloorEditTimedFrames = 28;
constexpr int32_t kFloorEditFallSeFrame = 23;
constexpr int32_t kFloorEditRemovedFrame = 24;
constexpr int32_t kFloorEditTearDownFrames = 45;
// The expansion's first phase, in which the offset eases from kFloorEditDropStart, lasts this many
// updates.
constexpr int32_t kFloorEditDropFrames = 20;
constexpr int32_t kFloorEditRestFrames = 30;
// The expansion's start offset.
constexpr int32_t kFloorEditDropStart = -60;
// The hangar banks of a cell's picture: the room's frame and the scaffold.
constexpr int32_t kFloorEditRoomBank = 37;
constexpr int32_t kFloorEditScaffoldBank = 46;
// The hangar bank a facility drawn against the back wall needs.
constexpr int32_t kFloorEditBackBank = 1;
// The finish pop-up reads no key before this frame; its prompt bank.
constexpr int32_t kFloorEditFinishKeyFrame = 16;
constexpr int32_t kFloorEditPromptBank = 42;
constexpr int32_t kFloorEditEventSlots = 7;
// The expansion model of the editor's grid.
constexpr int32_t kFloorEditExpansionModel = -1;

// The guard in front of each bank access here: it accepts a bank number when the resources exist,
// the number lies inside the table and the entry is not null. A bank of -1, which RenderCell
// passes for a floor without a record, therefore simply draws nothing.
bool FloorEditHasBank(const std::shared_ptr<orvel::ResourceManager>& res, int32_t bank) {
  return res && bank >= 0 && !res->seb.IsNull() && bank < res->seb.Length() && res->seb[bank];
}

void FloorEditUseBank(int32_t bank) {
  const auto& res = AppData::GetInstance().resHangar_;
  if (FloorEditHasBank(res, bank)) AppData::UseSebImages(*res->seb[bank]);
}

// Two independent ways open an expansion: a count still below the maximum together with the base
// flag, or one ticket in stock. A ticket thus works without the flag and beyond the maximum.
bool FloorEditCanExpand(const AppData& app, const Hangar& hangar) {
  return (hangar.expandFloorNum_ < Hangar::GetExpandFloorMax() && app.Check(AppData::FLAG_BASE_EXPAND)) ||
         app.GetStockItem(ItemData::ID_EXPAND_TICKET) >= 1;
}

// True for a parking floor with at least one occupied slot; empty slots are null entries, so the
// length of planes_ says nothing about it.
bool FloorEditParks(const HangarFloor& floor) {
  if (floor.modelId_ != HangarFloor::MODEL_PARKING || floor.planes_.IsNull()) return false;
  return std::any_of(floor.planes_.begin(), floor.planes_.end(), [](const auto& p) { return p != nullptr; });
}

std::shared_ptr<ItemData> FloorEditTicket(const AppData& app) {
  const auto& items = app.itemData_;
  const int32_t id = ItemData::ID_EXPAND_TICKET;
  return !items.IsNull() && id < items.Length() ? items[id] : nullptr;
}

// A floor of no hangar standing for the cell as it is now.
std::shared_ptr<HangarFloor> FloorEditPlaceholder(const HangarFloor& floor) {
  // Init runs before the copies, so the room's own values replace what it sets. Work done on the
  // real room afterwards does not reach this object. The aircraft and the laboratory task are not
  // copied.
  auto shown = std::make_shared<HangarFloor>();
  shown->Init(floor.modelId_);
  shown->number_ = floor.number_;
  shown->state_ = floor.state_;
  shown->buildTimeBegin_ = floor.buildTimeBegin_;
  shown->buildTimeLength_ = floor.buildTimeLength_;
  shown->xi_ = floor.xi_;
  shown->yi_ = floor.yi_;
  shown->x_ = floor.x_;
  shown->h_ = floor.h_;
  return shown;
}

}  // namespace

// Flattens the hangar's grid so that row r, cell c sits at r * CELLS + c, with null where the
// hangar has no floor. When an expansion is possible, one extra cell of the expansion model is
// placed in the first gap of the last row. That cell belongs to the table alone and is made anew
// on each call, so its identity does not survive a refresh.
std::vector<std::shared_ptr<HangarFloor>> SubForm::GetFloorEditTable() {
  const AppData& app = AppData::GetInstance();
  std::vector<std::shared_ptr<HangarFloor>> table;
  if (!app.hangar_) return table;
  const Hangar& hangar = *app.hangar_;
  const int32_t rows = hangar.floors_.IsNull() ? 0 : hangar.floors_.Length();
  for (int32_t r = 0; r < rows; ++r) {
    const auto& row = hangar.floors_[r];
    for (int32_t c = 0; c < FloorEdit::CELLS; ++c) {
      table.push_back(!row.IsNull() && c < row.Length() ? row[c] : nullptr);
    }
  }
  if (!FloorEditCanExpand(app, hangar)) return table;
  const size_t n = table.size();
  // A full last row gets a new row behind it. With three full rows of two, n is 6, the table grows
  // to 8 and the expansion cell lands at index 6 (xi_ 0, yi_ 3); if index 5 had been empty, it
  // would land there without a new row. The test of n comes first because n - 2 would wrap round
  // at zero. It counts on two cells per row.
  if (n == 0 || (table[n - 2] && table[n - 1])) table.insert(table.end(), FloorEdit::CELLS, nullptr);
  const size_t last = table.size() - FloorEdit::CELLS;
  for (size_t c = 0; c < FloorEdit::CELLS; ++c) {
    if (table[last + c]) continue;
    auto cell = std::make_shared<HangarFloor>();
    cell->Init(kFloorEditExpansionModel);
    cell->xi_ = static_cast<int32_t>(c);
    cell->yi_ = static_cast<int32_t>(last / FloorEdit::CELLS);
    table[last + c] = std::move(cell);
    // One expansion cell is offered at a time, so the search stops at the first gap.
    break;
  }
  return table;
}

// Paints a cell in layers, back to front: the room's frame, then the facility or its scaffold,
// then an aircraft. The picture is a snapshot: a later change of the floor shows once dropPicture
// has emptied its slot and renderMissing has painted it again.
std::shared_ptr<orvel::Image> SubForm::FloorEdit::RenderCell(const HangarFloor& floor) {
  AppData& app = AppData::GetInstance();
  auto image = orvel::Image::CreateImage(CELL_WIDTH, CELL_HEIGHT, orvel::Image::Format::RGB24,
                                         orvel::Image::Filter::Default);
  const auto& res = app.resHangar_;
  constexpr float x = CELL_WIDTH / 2;
  constexpr float y = 56;
  orvel::Offscreen::Render(image, [&](orvel::Graphics& g, orvel::Offscreen&) {
    if (FloorEditHasBank(res, kFloorEditRoomBank)) res->DrawSeb(g, x, y, kFloorEditRoomBank, floor.xi_);
    // An expansion cell has no facility, so its picture stays the bare frame.
    if (floor.modelId_ != kFloorEditExpansionModel) {
      const auto data = floor.GetData();
      // A room under construction shows the scaffold in place of its facility.
      const int32_t bank = floor.state_ == HangarFloor::STATE_BUILD ? kFloorEditScaffoldBank : data ? data->seb_ : -1;
      if (FloorEditHasBank(res, bank)) res->DrawSeb(g, x, y, bank, 0);
    }
    if (FloorEditParks(floor)) {
      for (const auto& plane : floor.planes_) {
        if (!plane) continue;
        app.DrawAirplane(g, static_cast<int32_t>(x), 41, 0, 2, plane, 0, nullptr, 3, 100, 1, 0, false);
        // One aircraft stands for the whole hangar: the first occupied slot is drawn, the rest are
        // skipped.
        break;
      }
    }
    return true;
  });
  return image;
}

// The tear-down question and the build's confirmation need no setup here: they work on the floor_
// and floorData_ their opener has put into them.
void SubForm::FloorEdit::init() {
  switch (s.type_) {
    case TYPE_FLOOR_EDIT: initEditor(); break;
    case TYPE_CREATE_FLOOR_SELECT: initFacilitySelect(); break;
    case TYPE_BUILD_FINISH: initBuildFinish(); break;
    default: break;
  }
}

bool SubForm::FloorEdit::update() {
  switch (s.type_) {
    case TYPE_FLOOR_EDIT: return updateEditor();
    case TYPE_FLOOR_BUILD: return updateTearDownQuestion();
    case TYPE_CREATE_FLOOR_SELECT: return updateFacilitySelect();
    case TYPE_BUILD_CONFIRM: return updateBuildConfirm();
    case TYPE_BUILD_FINISH: return updateBuildFinish();
    default: return true;
  }
}

// --- the grid editor ---

void SubForm::FloorEdit::initEditor() {
  AppData& app = AppData::GetInstance();
  s.floorTable_ = GetFloorEditTable();
  // The expansion event is tested first. A player who has the flag but has seen neither event gets
  // 347 on this visit, and 343 has to wait for a later one.
  if (app.Check(AppData::FLAG_BASE_EXPAND) && !app.CheckAlreadyEvent(kFloorEditExpandEvent)) {
    app.ExecEvent(kFloorEditExpandEvent);
  } else if (app.CheckAlreadyEvent(kFloorEditFirstEvent)) {
    app.ExecEvent(kFloorEditAgainEvent);
  } else {
    app.ExecEvent(kFloorEditFirstEvent);
  }
  // Empty slots are enough here, because renderMissing paints them at the end of an update.
  s.floorEditImage_.assign(SHOW_ROWS * CELLS, nullptr);
  s.floorEditScroll_ = 0;
}

// The editor is a small state machine over mode_: 0 editing, 1 a build at once, 4 a timed build, 2
// a tear-down, 3 an expansion. Keys are read in mode 0 alone, so the cursor and the scroll stand
// still while an animation runs. takeChild comes before the switch because it may start a mode,
// whose first frame then runs in this same update.
bool SubForm::FloorEdit::updateEditor() {
  takeChild();
  switch (s.mode_) {
    case 0:
      // A close or an opened screen ends the update with its answer; the
      // pictures wait for the next one.
      if (const auto ended = updateEditing()) return *ended;
      break;
    case 1:
    case 4: updateBuild(); break;
    case 2: updateTearDown(); break;
    case 3: updateExpansion(); break;
    default: break;
  }
  // Runs after the mode's step, so that a picture dropped in it is painted again within the same
  // update.
  renderMissing();
  return true;
}

// Reads the answer of the screen that has just closed and takes it out of dialog_, so that it is
// acted on once. The meaning of result_ depends on the child: the facility choice gives an id or
// -1, the tear-down question and a plain dialog give 0 for consent.
void SubForm::FloorEdit::takeChild() {
  if (!s.dialog_) return;
  const std::shared_ptr<SubForm> child = std::move(s.dialog_);
  s.dialog_.reset();
  if (child->type_ == TYPE_CREATE_FLOOR_SELECT && child->result_ != -1) {
    startBuild(*child);
  } else if (child->type_ == TYPE_FLOOR_BUILD && child->result_ == 0) {
    startTearDown(child->floor_);
  } else if (child->type_ == TYPE_DIALOG && child->result_ == 0) {
    startExpansion();
  }
}

// Carries out the choice brought back by the facility screen: floorData_ is what to build, floor_
// the hangar's own room and value3_ the medals spent on speed. Payment, stock and hangar change
// here together; the modes 1 and 4 that follow only play the animation.
void SubForm::FloorEdit::startBuild(const SubForm& select) {
  AppData& app = AppData::GetInstance();
  const auto data = select.floorData_;
  const auto room = select.floor_;
  if (!data || !room || !app.hangar_) return;
  const int32_t medals = select.value3_;
  // The length already takes the medals into account, so enough of them can bring it to zero and
  // turn a timed build into one done at once.
  const int64_t time = data->GetBuildTimeLength(medals);
  const int64_t cost = data->GetBuildCost();
  const bool atOnce = time <= 0;
  // The placeholder shows the empty room until the animation's change.
  const auto cell = std::find(s.floorTable_.begin(), s.floorTable_.end(), room);
  // The placeholder has to be made before BuildFloor changes the room, or it would copy the new
  // state. The search compares pointers, which works because the child was handed the very object
  // in this table.
  if (cell != s.floorTable_.end()) *cell = FloorEditPlaceholder(*room);
  app.hangar_->BuildFloor(data->id_, room, atOnce, medals);
  if (medals > 0) {
    Counter::CountUp(Counter::Speed, medals);
    app.SubMedal(medals, CoinLogType::GAME, IntArray(0));
  }
  app.SubMoney(cost);
  // A tear-down gives this unit back. The clamp keeps the stock from going below zero for
  // facilities that are built with none left.
  data->haveNum_ = std::max(data->haveNum_ - 1, 0);
  ++app.save_->ints[AppData::SAVEI_BUILD_COUNT];
  s.floorData_ = data;
  s.value3_ = medals;
  // This is the real room, not the placeholder; updateBuild takes the row and cell of the picture
  // to drop from it.
  s.floor_ = room;
  s.mode_ = 1;
  s.frame_ = 0;
  if (!atOnce) {
    app.PlaySe(kFloorEditTimedBuildSe);
    s.mode_ = 4;
  }
}

// Unlike a build, a tear-down leaves the room in the hangar until frame 24 of its animation; just
// a running laboratory task is cancelled at once.
void SubForm::FloorEdit::startTearDown(const std::shared_ptr<HangarFloor>& floor) {
  if (!floor) return;
  s.floor_ = floor;
  if (floor->laboTask_.type_ != LaboTask::TYPE_NONE) floor->laboTask_.Cancel();
  s.mode_ = 2;
  s.frame_ = 0;
}

void SubForm::FloorEdit::startExpansion() {
  AppData& app = AppData::GetInstance();
  const auto cell = chosenCell();
  // The cursor has not moved since the question was asked, so the chosen cell is still the one it
  // was about. The model is checked all the same before anything is paid.
  if (!cell || cell->modelId_ != kFloorEditExpansionModel || !app.hangar_) return;
  // A ticket is used before money. The cost is read while expandFloorNum_ still has the value it
  // had when the question showed the price.
  if (app.GetStockItem(ItemData::ID_EXPAND_TICKET) < 1) {
    app.SubMoney(app.hangar_->GetExpandCost());
  } else {
    app.SubStockItem(ItemData::ID_EXPAND_TICKET, 1);
  }
  app.hangar_->ExpandFloor();
  // Expansions by ticket count here too, and so bring the maximum for paid ones closer.
  ++app.hangar_->expandFloorNum_;
  s.floor_ = cell;
  s.mode_ = 3;
  s.frame_ = 0;
  s.expandAnim_ = {0, 0, kFloorEditDropStart, 0, 0};
  if (const auto ticket = FloorEditTicket(app); ticket && ticket->state_ == ItemData::STATE_UNFINDED) ticket->Find();
}

// Turns the cursor into a table index: row 3, cell 1 gives 7 with two cells per row. The result is
// null both outside the table and on a gap, so callers need a single test.
std::shared_ptr<HangarFloor> SubForm::FloorEdit::chosenCell() const {
  const int64_t index = int64_t{s.select_} * CELLS + s.select2_;
  if (index < 0 || index >= static_cast<int64_t>(s.floorTable_.size())) return nullptr;
  return s.floorTable_[static_cast<size_t>(index)];
}

// Handles one update of free editing. An empty answer means that the update goes on to
// renderMissing; a value comes from a closed or opened screen and is returned as the update's own.
std::optional<bool> SubForm::FloorEdit::updateEditing() {
  AppData& app = AppData::GetInstance();
  orvel::Canvas& canvas = *s.canvas_;
  const auto rows = static_cast<int32_t>(s.floorTable_.size() / CELLS);
  s.ScrollControl(rows, SHOW_ROWS);
  // Adding CELLS - 1 instead of subtracting 1 keeps the remainder from going negative when the
  // cursor wraps from the first cell.
  if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_LEFT)) s.select2_ = (s.select2_ + CELLS - 1) % CELLS;
  if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_RIGHT)) s.select2_ = (s.select2_ + 1) % CELLS;
  // The cache has to follow the scroll before anything below uses it, since its slots are counted
  // from floorEditScroll_.
  if (s.scrollValue_ != s.floorEditScroll_) shiftCache();
  // The last row may hold a single cell. Moving onto its gap puts the cursor on the other one:
  // with cell 1 missing, select2_ goes from 1 to 0.
  if (!chosenCell()) s.select2_ = 1 - s.select2_;
  if (app.IsPushSoftLabel(SOFTLABEL_BACK)) {
    app.ExecEvent(kFloorEditLeaveEvent);
    return s.Pop(-1);
  }
  if (app.IsPushSoftLabel(AppData::SOFT_SORT)) sortFloors();
  if (canvas.CheckKeyPulse(orvel::Canvas::KEY_SELECT)) return selectCell();
  return std::nullopt;
}

// The model of the chosen cell decides what opens: the expansion's question, the facility choice
// for an empty room or the tear-down question for a built one.
std::optional<bool> SubForm::FloorEdit::selectCell() {
  AppData& app = AppData::GetInstance();
  const auto cell = chosenCell();
  if (!cell || !app.hangar_) return std::nullopt;
  if (cell->modelId_ == kFloorEditExpansionModel) {
    // The same order as in startExpansion, so that the question names what will be taken. With a
    // ticket in stock, money is not looked at.
    if (app.GetStockItem(ItemData::ID_EXPAND_TICKET) < 1) {
      const int64_t cost = app.hangar_->GetExpandCost();
      if (!app.CheckMoney(cost)) return s.Push(LT(u"お金が足りません"));
      return s.Push(LT(u"<0>支払い、\n部屋を増やします", GameText::YEN(cost)), LT(BUTTONSTR_HAI_IIE));
    }
    const auto ticket = FloorEditTicket(app);
    return s.Push(LT(u"<0>を使い、\n部屋を増やします", ticket ? ticket->GetName() : String(u"")),
                  LT(BUTTONSTR_HAI_IIE));
  }
  auto child = std::make_shared<SubForm>(cell->modelId_ == HangarFloor::MODEL_EMPTY ? TYPE_CREATE_FLOOR_SELECT
                                                                                    : TYPE_FLOOR_BUILD);
  // The child gets the hangar's own room, not a copy, and stays in dialog_ so that takeChild can
  // read its answer after it closes.
  child->floor_ = cell;
  s.dialog_ = child;
  return s.FormBase::Push(child);
}

// A build at once swaps the placeholder for the finished room at frame 35 and plays on to frame
// 65. A timed build keeps it to the end, frame 28, and then shows the room as it stands in the
// hangar.
void SubForm::FloorEdit::updateBuild() {
  ++s.frame_;
  if (s.mode_ == 1) {
    if (s.frame_ == kFloorEditBuiltFrame) {
      AppData::GetInstance().PlaySe(kFloorEditBuiltSe);
      // Both steps are needed: the refresh puts the real room back into the table, and dropping
      // the old picture makes renderMissing paint it.
      refreshTable();
      if (s.floor_) dropPicture(s.floor_->yi_, s.floor_->xi_);
    }
    if (s.frame_ < kFloorEditBuildFrames) return;
  } else {
    if (s.frame_ < kFloorEditTimedFrames) return;
    refreshTable();
    if (s.floor_) dropPicture(s.floor_->yi_, s.floor_->xi_);
  }
  s.mode_ = 0;
  s.frame_ = 0;
}

void SubForm::FloorEdit::updateTearDown() {
  AppData& app = AppData::GetInstance();
  ++s.frame_;
  if (s.frame_ == kFloorEditFallSeFrame) app.PlaySe(kFloorEditTearDownSe);
  if (s.frame_ == kFloorEditRemovedFrame && s.floor_ && app.hangar_) {
    // The record is fetched before DestructFloor, while the room still carries the facility's
    // model. This returns the unit that startBuild took from the stock.
    if (const auto data = s.floor_->GetData()) ++data->haveNum_;
    app.hangar_->DestructFloor(s.floor_);
    dropPicture(s.floor_->yi_, s.floor_->xi_);
    refreshTable();
  }
  if (s.frame_ < kFloorEditTearDownFrames) return;
  s.mode_ = 0;
  s.frame_ = 0;
}

void SubForm::FloorEdit::updateExpansion() {
  auto& a = s.expandAnim_;
  ++s.frame_;
  ++a[1];
  switch (a[0]) {
    case 0:
      // The easing is added to the offset each update rather than replacing it, so the movement
      // builds up from -60 over 20 updates.
      a[2] += orvel::Graph::Easing(10, 0, kFloorEditDropFrames, a[1], -80);
      if (a[1] >= kFloorEditDropFrames) a = {1, 0, a[2], 1, 2};
      break;
    case 1: {
      // The comparison uses the offset before the decrement. Entered at 3, the phase sees 3, 2 and
      // 1, and moves on in the fourth update, leaving -1 for phase 2 to reset.
      const int32_t before = a[2]--;
      if (before != 0) {
        // The sub-counter enters the phase at 2, so the frame index first steps after two updates
        // and then every four, going round 0 to 3.
        if (++a[4] > 3) {
          a[3] = (a[3] + 1) % 4;
          a[4] = 0;
        }
      } else {
        a[0] = 2;
        a[1] = 0;
      }
      break;
    }
    case 2:
      if (a[1] >= 2) {
        a[0] = 3;
        a[1] = 0;
        a[2] = 0;
      }
      break;
    default:
      if (a[1] < kFloorEditRestFrames) break;
      // The room was added when the expansion was paid; the grid shows it now.
      if (s.floor_) dropPicture(s.floor_->yi_, s.floor_->xi_);
      refreshTable();
      s.mode_ = 0;
      s.frame_ = 0;
      break;
  }
}

void SubForm::FloorEdit::refreshTable() { s.floorTable_ = GetFloorEditTable(); }

// Moves the pictures along with the scroll instead of painting them again. When the scroll goes
// from 2 to 3, the picture in row 1 moves to row 0, while that of row 0 would land in row -1 and
// is disposed of.
void SubForm::FloorEdit::shiftCache() {
  auto& cache = s.floorEditImage_;
  cache.resize(SHOW_ROWS * CELLS);
  // A second array is filled because moving in place could overwrite a picture not yet handled
  // when the scroll goes up.
  std::vector<std::shared_ptr<orvel::Image>> moved(SHOW_ROWS * CELLS);
  for (int32_t r = 0; r < SHOW_ROWS; ++r) {
    for (int32_t c = 0; c < CELLS; ++c) {
      auto& picture = cache[static_cast<size_t>(r * CELLS + c)];
      if (!picture) continue;
      const int32_t to = r + s.floorEditScroll_ - s.scrollValue_;
      if (to >= 0 && to < SHOW_ROWS) {
        moved[static_cast<size_t>(to * CELLS + c)] = std::move(picture);
      } else {
        picture->Dispose();
      }
      picture.reset();
    }
  }
  cache = std::move(moved);
  // Updated last, since the loop needs the old offset to work out each shift.
  s.floorEditScroll_ = s.scrollValue_;
}

// Takes a row of the whole table and converts it to a slot of the visible window. A row scrolled
// out of view has no picture, so the call then does nothing.
void SubForm::FloorEdit::dropPicture(int32_t row, int32_t cell) {
  const int32_t r = row - s.floorEditScroll_;
  if (r < 0 || r >= SHOW_ROWS || cell < 0 || cell >= CELLS) return;
  const auto slot = static_cast<size_t>(r * CELLS + cell);
  if (slot >= s.floorEditImage_.size()) return;
  auto& picture = s.floorEditImage_[slot];
  if (picture) picture->Dispose();
  picture.reset();
}

void SubForm::FloorEdit::renderMissing() {
  auto& cache = s.floorEditImage_;
  if (cache.size() != static_cast<size_t>(SHOW_ROWS * CELLS)) cache.resize(SHOW_ROWS * CELLS);
  for (int32_t r = 0; r < SHOW_ROWS; ++r) {
    for (int32_t c = 0; c < CELLS; ++c) {
      auto& picture = cache[static_cast<size_t>(r * CELLS + c)];
      // The table is addressed by scrollValue_ and the cache by floorEditScroll_; updateEditing
      // has made the two equal by this point. At scroll 3, row 1, cell 0 is table index 8 with two
      // cells per row.
      const int64_t index = (int64_t{r} + s.scrollValue_) * CELLS + c;
      if (picture || index < 0 || index >= static_cast<int64_t>(s.floorTable_.size())) continue;
      const auto& floor = s.floorTable_[static_cast<size_t>(index)];
      if (floor) picture = RenderCell(*floor);
    }
  }
}

// Reorders the hangar's floors themselves, not just the view, and reuses the painted pictures.
// Pictures are first tied to their floors, then the grid is emptied and refilled in order, and at
// last each picture goes to the slot its floor now has.
void SubForm::FloorEdit::sortFloors() {
  AppData& app = AppData::GetInstance();
  if (!app.hangar_) return;
  Hangar& hangar = *app.hangar_;
  // The pictures of the shown floors, kept by floor.
  std::vector<std::pair<std::shared_ptr<HangarFloor>, std::shared_ptr<orvel::Image>>> kept;
  for (int32_t slot = 0; slot < static_cast<int32_t>(s.floorEditImage_.size()); ++slot) {
    auto& picture = s.floorEditImage_[static_cast<size_t>(slot)];
    const int64_t index = int64_t{s.floorEditScroll_} * CELLS + slot;
    if (!picture) continue;
    if (index < static_cast<int64_t>(s.floorTable_.size()) && s.floorTable_[static_cast<size_t>(index)]) {
      kept.emplace_back(s.floorTable_[static_cast<size_t>(index)], std::move(picture));
    } else {
      picture->Dispose();
    }
    picture.reset();
  }
  std::vector<std::shared_ptr<HangarFloor>> floors;
  // The whole grid is emptied before refilling, so that no floor is left standing in its old place
  // as well.
  for (auto& row : hangar.floors_) {
    for (int32_t c = 0; !row.IsNull() && c < row.Length(); ++c) {
      if (row[c]) floors.push_back(std::move(row[c]));
      row[c] = nullptr;
    }
  }
  const auto key = [](const HangarFloor& f) {
    const auto data = f.GetData();
    // One number orders by three fields: higher priority first, then lower model, then lower
    // number. Priority 5, model 3, number 2 gives 4996998, and number 3 gives 4996997 and follows
    // it. The fields do not run into each other while model and number are both below 1000.
    return int64_t{data ? data->priority_ : 0} * 1000000 - int64_t{f.modelId_} * 1000 - f.number_;
  };
  std::stable_sort(floors.begin(), floors.end(), [&](const auto& a, const auto& b) { return key(*a) > key(*b); });
  // The grid keeps its rows: the floors filled it up to its last row.
  for (size_t i = 0; i < floors.size(); ++i) {
    HangarFloor& f = *floors[i];
    // Grid indexes, position and place in floors_ have to change together: dropPicture finds a
    // room's picture through yi_ and xi_. With two cells per row, the sixth floor (i = 5) gets
    // cell 1 of row 2.
    f.xi_ = static_cast<int32_t>(i % CELLS);
    f.yi_ = static_cast<int32_t>(i / CELLS);
    const auto place = Hangar::GetFloorPosition(f.xi_, f.yi_);
    f.x_ = place[0];
    f.h_ = place[1] + 72;
    hangar.floors_[f.yi_][f.xi_] = floors[i];
  }
  refreshTable();
  for (int32_t slot = 0; slot < static_cast<int32_t>(s.floorEditImage_.size()); ++slot) {
    const int64_t index = int64_t{s.floorEditScroll_} * CELLS + slot;
    if (index >= static_cast<int64_t>(s.floorTable_.size())) break;
    const auto& floor = s.floorTable_[static_cast<size_t>(index)];
    // Floors are matched by identity. The expansion cell is a new object after the refresh, so its
    // old picture finds no owner and renderMissing paints a new one.
    const auto found = std::find_if(kept.begin(), kept.end(), [&](const auto& k) { return k.first == floor; });
    if (!floor || found == kept.end()) continue;
    s.floorEditImage_[static_cast<size_t>(slot)] = std::move(found->second);
    // Taking the match out leaves in kept just the pictures whose floors are no longer in view,
    // which are disposed of below.
    kept.erase(found);
  }
  for (auto& [floor, picture] : kept) picture->Dispose();
}

// --- the other screens ---

bool SubForm::FloorEdit::updateTearDownQuestion() {
  AppData& app = AppData::GetInstance();
  if (s.dialog_) {
    const std::shared_ptr<SubForm> child = std::move(s.dialog_);
    s.dialog_.reset();
    // Consent is passed on as this screen's own 0, on which the editor's takeChild starts the
    // tear-down.
    if (child->result_ == 0) return s.Pop(0);
  }
  if (app.IsPushSoftLabel(SOFTLABEL_BACK)) return s.Pop(-1);
  if (!s.canvas_->CheckKeyPulse(orvel::Canvas::KEY_SELECT) || !s.floor_) return true;
  const HangarFloor& floor = *s.floor_;
  // A tear-down is refused for the last parking hangar and, below, for one with aircraft in it,
  // before any question is asked.
  if (floor.modelId_ == HangarFloor::MODEL_PARKING && app.hangar_ &&
      app.hangar_->GetFloorNum(HangarFloor::MODEL_PARKING, false) == 1) {
    return s.Push(LT(u"最後の格納庫は撤去出来ません"));
  }
  if (FloorEditParks(floor)) return s.Push(LT(u"飛行機がある格納庫は\n撤去出来ません"));
  // The question tells what a running task will cost: an analysis loses its item, other work is
  // broken off. The task itself is cancelled later, in startTearDown.
  const int32_t task = floor.laboTask_.type_;
  const char16_t* text = u"部屋を撤去します";
  if (task == LaboTask::TYPE_ANALYZE) {
    text = u"部屋を撤去しますか？\n<co=255,0,0>※ｱｲﾃﾑは消失します</co>";
  } else if (task != LaboTask::TYPE_NONE) {
    text = u"作業を中止して、\n部屋を撤去します";
  }
  return s.Push(LT(text), LT(BUTTONSTR_HAI_IIE));
}

void SubForm::FloorEdit::initFacilitySelect() {
  const AppData& app = AppData::GetInstance();
  std::vector<int32_t> ids;
  const auto& records = app.floorData_;
  for (int32_t i = 0; !records.IsNull() && i < records.Length(); ++i) {
    const auto& data = records[i];
    // Offers facilities that have been found and are marked as buildable. Those out of stock or
    // too expensive are listed as well; updateFacilitySelect turns them down when chosen.
    if (data && data->state_ == FloorData::STATE_FINDED && data->Check(FloorData::FLAG_IS_BUILD)) {
      ids.push_back(data->id_);
    }
  }
  std::sort(ids.begin(), ids.end());
  s.list1_ = IntArray(static_cast<int32_t>(ids.size()));
  for (size_t i = 0; i < ids.size(); ++i) s.list1_[static_cast<int32_t>(i)] = ids[i];
  s.page_ = 0;
}

bool SubForm::FloorEdit::updateFacilitySelect() {
  AppData& app = AppData::GetInstance();
  const int32_t count = s.list1_.IsNull() ? 0 : s.list1_.Length();
  // Looks up the record of the current page, null for an empty list. The id serves as an index
  // into floorData_, so records have to stand at the position of their id.
  const auto shown = [&]() -> std::shared_ptr<FloorData> {
    if (s.page_ < 0 || s.page_ >= count) return nullptr;
    const int32_t id = s.list1_[s.page_];
    const auto& records = app.floorData_;
    return !records.IsNull() && id >= 0 && id < records.Length() ? records[id] : nullptr;
  };
  if (s.dialog_) {
    const std::shared_ptr<SubForm> child = std::move(s.dialog_);
    s.dialog_.reset();
    if (child->type_ == TYPE_BUILD_CONFIRM && child->result_ != -1 && child->floorData_) {
      // The editor reads the choice from this screen, not from the confirmation, so facility and
      // medals are copied up before closing. The facility's id becomes the result.
      s.floorData_ = child->floorData_;
      s.value3_ = child->value3_;
      return s.Pop(child->floorData_->id_);
    }
  }
  if (app.IsPushSoftLabel(SOFTLABEL_BACK)) return s.Pop(-1);
  orvel::Canvas& canvas = *s.canvas_;
  // An empty list would make the remainder below divide by zero.
  if (count > 0) {
    if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_LEFT)) s.page_ = (s.page_ + count - 1) % count;
    if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_RIGHT)) s.page_ = (s.page_ + 1) % count;
  }
  if (!canvas.CheckKeyPulse(orvel::Canvas::KEY_SELECT)) return true;
  const auto facility = shown();
  if (!facility) return true;
  // The stock limits unique facilities alone; others can be built with haveNum_ at 0.
  if (facility->IsUnique() && facility->haveNum_ < 1) {
    return s.Push(LT(u"在庫がありません\n既存の部屋を撤去してください"));
  }
  if (!app.CheckMoney(facility->GetBuildCost())) return s.Push(LT(u"お金が足りません"));
  auto confirm = std::make_shared<SubForm>(TYPE_BUILD_CONFIRM);
  confirm->floorData_ = facility;
  confirm->floor_ = s.floor_;
  s.dialog_ = confirm;
  return s.FormBase::Push(confirm);
}

bool SubForm::FloorEdit::updateBuildConfirm() {
  AppData& app = AppData::GetInstance();
  if (s.dialog_) {
    const std::shared_ptr<SubForm> child = std::move(s.dialog_);
    s.dialog_.reset();
    // Any result but -1 counts as a yes for the facility choice. Returning before updateMedalCount
    // keeps the medals at the number the question was asked with.
    if (child->result_ == 0) return s.Pop(1);
  }
  s.updateMedalCount(s.value3_);
  if (app.IsPushSoftLabel(SOFTLABEL_BACK)) return s.Pop(-1);
  if (!s.canvas_->CheckKeyPulse(orvel::Canvas::KEY_SELECT)) return true;
  // A kind limited in number with none left cannot be built (its command
  // shows grey).
  if (s.floorData_ && s.floorData_->IsUnique() && s.floorData_->haveNum_ <= 0) return true;
  // value3_ holds the chosen medals: the question shows them here, and the facility choice later
  // carries them to startBuild.
  s.dialog_ = MakeMedalDialogYesNo(LT(u"建築を開始します"), s.value3_, -1);
  return s.FormBase::Push(s.dialog_);
}

void SubForm::FloorEdit::initBuildFinish() {
  s.resEvents_.assign(kFloorEditEventSlots, nullptr);
  // The banks of all announced facilities are prepared before TrySetEvent. Entries without a floor
  // or a record are passed over.
  for (const auto& pack : s.ary1_) {
    const auto floor = pack ? pack->GetFloor() : nullptr;
    const auto data = floor ? floor->GetData() : nullptr;
    if (!data) continue;
    if (data->Check(FloorData::FLAG_BACK)) FloorEditUseBank(kFloorEditBackBank);
    FloorEditUseBank(data->seb_);
  }
  s.eventIds_ = IntArray({EVENT_SPECIAL});
  // Banks that do not load leave the pop-up without its animation; the
  // floors are announced all the same.
  s.TrySetEvent(0);
  s.jingle_ = 4;
}

bool SubForm::FloorEdit::updateBuildFinish() {
  if (s.frame_ <= kFloorEditFinishKeyFrame) return true;
  const auto& com = AppData::GetInstance().resCom_;
  // Steps the prompt's animation once per update, and only after the waiting frames have passed.
  if (FloorEditHasBank(com, kFloorEditPromptBank)) com->seb[kFloorEditPromptBank]->Frame();
  orvel::Canvas& canvas = *s.canvas_;
  const bool debug = orvel::Config::DEBUG_CMD.load() && canvas.CheckKeyState(orvel::Canvas::KEY_6);
  // Holding the debug key keeps the count just past the waiting frames and acts as a key press in
  // each update, so the list runs through by itself.
  if (debug) s.frame_ = kFloorEditFinishKeyFrame + 1;
  if (!debug && !canvas.CheckKeyPulse(orvel::Canvas::KEY_SELECT)) return true;
  // Each accepted press removes the floor at the front and so moves on to the next. With three
  // floors the third press empties the list and closes the pop-up; a list empty from the start
  // closes at the first.
  if (!s.ary1_.empty()) s.ary1_.erase(s.ary1_.begin());
  if (s.ary1_.empty()) return s.Pop(-1);
  return true;
}

}  // namespace game
