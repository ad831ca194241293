// The command menus: the main menu and the menus it opens (action, system,
// team), the save menu, and the command menus of the pilot screens, the
// aircraft lists' sort and the lost aircraft. Each builds its entries in
// its set-up and acts on the entry FrameMenu hands it.

#include <algorithm>
#include <utility>

#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "game/base/GameForm.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/base/HarvestPanel.h"
#include "game/base/RoomObject.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/MyConfig.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"

namespace game {

namespace {

using orvel::Canvas;

// The sub-menus of the main menu stand 81 points right of it, one entry
// down per 25 points.
constexpr int32_t SUBMENU_DX = 81;
constexpr int32_t SUBMENU_DY = 25;
// The pilot command menu's results.
constexpr int32_t RESULT_LAYOFF = SubForm::MENU_CHARA_LAYOFF;
constexpr int32_t RESULT_JOB_CHANGE = SubForm::MENU_JOB_CHANGE;
// The save menu's results.
constexpr int32_t RESULT_CONTINUE = 0;
constexpr int32_t RESULT_DELETE = 2;
// The sort keys, per direction slot of list2_.
constexpr int32_t SORT_KEYS = 20;

// Answers null both when no game form is set and when it is of another type, since dynamic_cast
// gives null for each, so the callers test the result first.
GameForm* BaseScreen() {
  return dynamic_cast<GameForm*>(AppData::GetInstance().frmGame_.get());
}

// The key of sort slot k: specks 0-5, then the aircraft type and level.
int32_t SortKey(const Airplane& plane, int32_t k) {
  // k is not range-checked: 0 to 5 go to GetSpeck, 6 is the type and anything else falls to the
  // level, which is where SortSlot's 7 lands.
  if (k < 6) return plane.GetSpeck(k);
  if (k == 6) return plane.GetPlaneType();
  return plane.level_;
}

// Turns an entry's id into the index that SortKey and list2_ share, so the numbers here and the
// ranges in SortKey must change together. An id that is no sort entry gives -1, on which
// updateSortMenu does nothing.
int32_t SortSlot(int32_t menu) {
  switch (menu) {
    case SubForm::MENU_SORT_AP: return 0;
    case SubForm::MENU_SORT_FUEL: return 1;
    case SubForm::MENU_SORT_SPEED: return 2;
    case SubForm::MENU_SORT_AIM: return 3;
    case SubForm::MENU_SORT_MIBILITY: return 4;
    case SubForm::MENU_SORT_DEFENSE: return 5;
    case SubForm::MENU_SORT_TYPE: return 6;
    case SubForm::MENU_SORT_LEVEL: return 7;
    default: return -1;
  }
}

// The exchange sort of the sort menu over n items whose aircraft planeAt
// gives: neighbours both with an aircraft trade places when out of the
// direction's order, so equal keys and empty slots stay where they are.
template <class PlaneAt, class Swap>
void ExchangeSort(int32_t n, int32_t k, bool ascending, PlaneAt planeAt, Swap swap) {
  // Each pass carries the leading key from the end down to place i. Descending over 3, 9, 5, the
  // first pass leaves 9 and 5 alone and swaps 3 with 9, giving 9, 3, 5; the second swaps 3 with 5,
  // giving 9, 5, 3. With n of 0 or 1 no pass runs.
  for (int32_t i = 0; i < n - 1; ++i) {
    for (int32_t j = n - 1; j > i; --j) {
      const auto a = planeAt(j - 1);
      const auto b = planeAt(j);
      // Only neighbours are exchanged, so a slot without an aircraft acts as a wall: nothing
      // crosses it, and the items on either side are sorted among themselves. The test also has to
      // precede SortKey, which takes a reference.
      if (!a || !b) continue;
      const int32_t ka = SortKey(*a, k);
      const int32_t kb = SortKey(*b, k);
      if ((!ascending && ka < kb) || (ascending && kb < ka)) swap(j - 1, j);
    }
  }
}

int64_t ToolStock(const AppData& app) {
  int64_t stock = 0;
  // The null test comes before Length in the condition, so a table that is not there sums to 0;
  // null entries add nothing.
  for (int32_t i = 0; !app.toolCafes_.IsNull() && i < app.toolCafes_.Length(); ++i) {
    if (app.toolCafes_[i]) stock += app.toolCafes_[i]->GetStock();
  }
  return stock;
}

// No hangar counts as no idle floor, which gives the action menu's facility entries the state 0.
int32_t IdleFloors(const AppData& app, int32_t model) { return app.hangar_ ? app.hangar_->GetIdleFloors(model) : 0; }

}  // namespace

// ---- set-up ------------------------------------------------------------------

void SubForm::initMenus() {
  AppData& app = AppData::GetInstance();
  // The list starts empty on every set-up. The second argument of AddMenu is the entry's state,
  // which the update methods read back as chosen[1]: 1 is open, while 0 and -1 stay listed and
  // mostly lead to a message or an event.
  menus_ = IntTable(0);
  // The menus of the base read the game; with none loaded they list
  // nothing.
  const bool game = app.save_ != nullptr;
  switch (type_) {
    case TYPE_MAIN_MENU: {
      if (!game) break;
      AddMenu(MENU_ADVENTURE, 1);
      AddMenu(MENU_HANGAR, 1);
      if (app.Check(AppData::FLAG_COMPOSE)) AddMenu(MENU_COMPOSE, 1);
      AddMenu(MENU_MEMBER, 1);
      if (app.Check(AppData::FLAG_RECRUIT | AppData::FLAG_FACTORY | AppData::FLAG_LABORATORY |
                    AppData::FLAG_USE_ITEM)) {
        AddMenu(MENU_ACTION, 1);
      }
      AddMenu(MENU_TEAM, 1);
      AddMenu(MENU_SYSTEM, 1);
      // A reference into the save: writing -1 below clears the stored item itself, not a copy.
      int32_t& openBox = app.save_->ints[AppData::SAVEI_OPEN_BOX_ITEM];
      if (openBox != -1) {
        // The tests run from the table to the index to the record, so the stock is read only from
        // an entry that exists. An item out of range, missing or used up is forgotten.
        const bool held = !app.itemData_.IsNull() && openBox >= 0 && openBox < app.itemData_.Length() &&
                          app.itemData_[openBox] && app.itemData_[openBox]->GetStock() > 0;
        if (!held) openBox = -1;
      }
      value1_ = 0;
      valueL1_ = AppData::GetTimeMillis();
      // The pair that updateMainMenu passes to the harvest panel when KEY_USER2 is pressed.
      selects_ = {0, 0};
      // The guests met so far, in the order of their place in the list.
      std::vector<std::pair<int64_t, int32_t>> guests;
      const LongTable& table = AppData::GUESTCHARAS;
      const int32_t met = app.save_->ints[AppData::SAVEI_REGIST_GUEST];
      for (int32_t i = 0; i < table.Length(); ++i) {
        // Bit i of met belongs to row i of the table: a value of 5 takes rows 0 and 2. Column 2 is
        // kept as the sort key and column 0 as the guest's id.
        if ((met & (1 << (i % 32))) != 0) guests.emplace_back(table[i][2], static_cast<int32_t>(table[i][0]));
      }
      // Rows with equal keys keep their table order; only the ids go on into qlist1_.
      std::stable_sort(guests.begin(), guests.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
      qlist1_.clear();
      for (const auto& guest : guests) qlist1_.push_back(IntArray{guest.second});
      if (GameForm* base = BaseScreen()) base->ResetOffscreen();
      harvestPanel_ = std::make_shared<HarvestPanel>(HarvestPanel::Create());
      break;
    }
    case TYPE_ACTION_MENU: {
      if (!game) break;
      qlist1_.clear();
      // Each row is an entry and its flag, starting at 1. The lambda open uses a LABOMENU_
      // constant directly as the row index, which fits only while LABOMENU_IMPROVE is 0.
      // UpdateLaboMenu has to run before the flags are read.
      for (int32_t i = LABOMENU_IMPROVE; i <= LABOMENU_PUPIL_DELETE; ++i) qlist1_.push_back(IntArray{i, 1});
      UpdateLaboMenu();
      // Never answers 0: that state is kept for a facility without an idle floor, so
      // updateActionMenu can tell it from having nothing to work on, which is -1.
      const auto open = [this](int32_t row) { return qlist1_[static_cast<size_t>(row)][1] != 0 ? 1 : -1; };
      if (app.Check(AppData::FLAG_USE_ITEM)) AddMenu(MENU_USE_ITEM, ToolStock(app) >= 1 ? 1 : -1);
      if (app.Check(AppData::FLAG_RECRUIT)) AddMenu(MENU_RECRUIT, 1);
      if (app.Check(AppData::FLAG_FACTORY)) {
        // The floors decide before the row does: without an idle workshop floor the state is 0
        // whatever the flag says, and with one idle floor and a cleared flag it is -1.
        AddMenu(MENU_REINFORCE_PARTS,
                IdleFloors(app, HangarFloor::MODEL_WORKSHOP) == 0 ? 0 : open(LABOMENU_REINFORCE));
      }
      if (app.Check(AppData::FLAG_LABORATORY)) {
        // Both laboratory entries depend on the same floors, so one count serves them; their rows
        // can still give them different states.
        const bool idle = IdleFloors(app, HangarFloor::MODEL_LABORATORY) != 0;
        AddMenu(MENU_ANALYZE, idle ? open(LABOMENU_ANALYZE) : 0);
        AddMenu(MENU_TECHNOLOGY, idle ? open(LABOMENU_TECHNOLOGY) : 0);
      }
      break;
    }
    case TYPE_SYSTEM_MENU: {
      AddMenu(MENU_SAVE, 1);
      AddMenu(MENU_CONFIG, 1);
      AddMenu(MENU_TUTORIAL, 1);
      const OnlineScreens& screens = onlineScreens();
      // friendRegistered may be unset, so it is tested before it is called; unset counts as not
      // registered.
      AddMenu(MENU_FRIEND, screens.friendRegistered && screens.friendRegistered() ? 1 : 0);
      if (orvel::Config::PTW) AddMenu(MENU_SP, 1);
      break;
    }
    case TYPE_TEAM_MENU:
      if (!game) break;
      AddMenu(MENU_TEAM_INFO, 1);
      AddMenu(MENU_BELONGINGS, 1);
      AddMenu(MENU_AIRPLANE_BOOK, 1);
      AddMenu(MENU_SE_BOOK, 1);
      if (app.save_->ints[AppData::SAVEI_PHOTO_COUNT] >= 1 || MyConfig::LTCHECK) AddMenu(MENU_CREATURE_BOOK, 1);
      break;
    case TYPE_SAVE_MENU:
      AddMenu(MENU_CONTINUE, 1);
      AddMenu(MENU_DELETE, 1);
      break;
    case TYPE_CHARA_COMMAND_MENU:
      // A state of 0 keeps the entry visible so that updateCharaCommandMenu can say why it is
      // refused. Without a character the job change is refused but the layoff is not, as only
      // TYPE_PC bars it.
      AddMenu(MENU_JOB_CHANGE, chara_ && chara_->CheckJobChange() ? 1 : 0);
      AddMenu(MENU_CHARA_LAYOFF, chara_ && chara_->type_ == Character::TYPE_PC ? 0 : 1);
      break;
    case TYPE_PLANE_SORT_MENU:
      // This is the order on screen, which differs from the slot order; SortSlot goes by the id,
      // so entries can be moved here without touching the sort.
      for (const int32_t menu : {MENU_SORT_TYPE, MENU_SORT_LEVEL, MENU_SORT_AP, MENU_SORT_FUEL, MENU_SORT_SPEED,
                                 MENU_SORT_AIM, MENU_SORT_MIBILITY, MENU_SORT_DEFENSE}) {
        AddMenu(menu, 1);
      }
      x_ = 0;
      y_ = GameView::GetInstance().GetHeight();
      // SortSlot uses slots 0 to 7 of these. A slot holding 1 makes the next sort by its key
      // ascending.
      list2_ = IntArray(SORT_KEYS);
      break;
    case TYPE_LOST_COMMAND_MENU:
      if (app.CheckAlreadyEvent(AppData2::EVENT_TRUNK_GREED)) AddMenu(MENU_COMMAND_TRUNK, 1);
      AddMenu(MENU_COMMAND_PURCHASE, app.GetAirplaneMax() >= 1 ? 1 : 0);
      break;
    default: break;
  }
  // The base keeps its main menu between openings; a cursor left past
  // the entries starts on the first.
  if (select_ < 0 || select_ >= menus_.Length()) select_ = 0;
}

// ---- update ------------------------------------------------------------------

bool SubForm::openAndCloseMenus(const std::shared_ptr<SubForm>& screen) {
  // The screen is pushed before the menus are removed, and the answer is that of the removal;
  // Push's own is dropped.
  Push(screen);
  return closeAllMenus();
}

bool SubForm::closeAllMenus() { return AppData::GetInstance().RemoveAllMenuForms(); }

bool SubForm::updateMenus() {
  // The main menu calls FrameMenu itself, so it must branch off before the shared call below, or
  // its input would be handled twice in one update.
  if (type_ == TYPE_MAIN_MENU) return updateMainMenu();
  if (type_ == TYPE_SAVE_MENU && dialog_) {
    // The deletion's question: "はい" closes with the result set when it
    // was asked.
    if (!dialog_->IsClosed()) return true;
    // Read before the reset, which lets go of the dialog.
    const int32_t answer = dialog_->result_;
    dialog_.reset();
    // result_ still holds the RESULT_DELETE that updateSaveMenu stored. With another answer the
    // menu stays open and goes on to FrameMenu in this same update.
    if (answer == 0) return Pop(result_);
  }
  // Null means that nothing was chosen in this update. Otherwise element 0 is the entry's id and
  // element 1 the state given to AddMenu.
  const IntArray chosen = FrameMenu();
  if (chosen.IsNull()) {
    // The sort menu also closes with left or right.
    if (type_ == TYPE_PLANE_SORT_MENU && stillShown()) {
      Canvas& canvas = Canvas::GetInstance();
      if (canvas.CheckKeyPulse(Canvas::KEY_LEFT) || canvas.CheckKeyPulse(Canvas::KEY_RIGHT)) return Pop(-1);
    }
    if (type_ == TYPE_SYSTEM_MENU && stillShown() && AppData::GetInstance().IsPushSoftLabel(SOFTLABEL_SITE)) {
      Canvas::OpenBrowser(orvel::Config::URL_SITE);
    }
    return true;
  }
  switch (type_) {
    case TYPE_ACTION_MENU: return updateActionMenu(chosen);
    case TYPE_SYSTEM_MENU: return updateSystemMenu(chosen);
    case TYPE_TEAM_MENU: return updateTeamMenu(chosen);
    case TYPE_SAVE_MENU: return updateSaveMenu(chosen);
    case TYPE_CHARA_COMMAND_MENU: return updateCharaCommandMenu(chosen);
    case TYPE_PLANE_SORT_MENU: return updateSortMenu(chosen);
    case TYPE_LOST_COMMAND_MENU: return updateLostCommandMenu(chosen);
    default: return true;
  }
}

bool SubForm::updateMainMenu() {
  AppData& app = AppData::GetInstance();
  if (!app.save_) return true;
  if (dialog_ && dialog_->IsClosed()) {
    // -1 is a dialog closed without an answer, and the menus close with it; after any other result
    // the update carries on.
    const bool unanswered = dialog_->result_ == -1;
    dialog_.reset();
    if (unanswered) return closeAllMenus();
  }
  auto& ints = app.save_->ints;
  // The end is measured against a time kept in the save, so time spent outside this menu counts
  // too. Until the flag is cleared, KEY_USER1 on this guest only runs the absence event.
  if (ints[AppData::SAVEI_BELL_ABSENCE] == 1 &&
      AppData::GetTimeMillis() >= app.save_->lngs[AppData::SAVEL_BELL_ABSENCE_TIME] + BELL_ABSENCE_MILLIS) {
    ints[AppData::SAVEI_BELL_ABSENCE] = 0;
  }
  const IntArray chosen = FrameMenu();
  if (!chosen.IsNull()) {
    // The sub-menu lines up with the chosen entry: from a main menu at 100, 40 with select_ at 2
    // it opens at 181, 90.
    const int32_t x = x_ + SUBMENU_DX;
    const int32_t y = y_ + select_ * SUBMENU_DY;
    switch (chosen[0]) {
      // These four are pushed over the main menu, which stays beneath them; the entries that open
      // a full screen remove the menus instead.
      case MENU_SYSTEM: return Push(MakeSubMenu(TYPE_SYSTEM_MENU, x, y, select_));
      case MENU_ACTION: return Push(MakeSubMenu(TYPE_ACTION_MENU, x, y, select_));
      case MENU_TEAM: return Push(MakeSubMenu(TYPE_TEAM_MENU, x, y, select_));
      case MENU_COMPOSE: return Push(MakeSubMenu(TYPE_COMPOSE_MENU, x, y, select_));
      case MENU_MEMBER: return openAndCloseMenus(std::make_shared<SubForm>(TYPE_CHARA_INFO));
      case MENU_ADVENTURE:
        // With no aircraft at all the event runs in place of the field selection, and the menu
        // stays open.
        if (!app.airplanes_.empty()) {
          app.Push(std::make_shared<SubForm>(TYPE_FIELD_SELECT));
          return closeAllMenus();
        }
        app.ExecEvent(AppData2::EVENT_ADVNG_NOT_PLANE);
        return true;
      case MENU_HANGAR:
        // An empty list still opens once SAVEI_GET_AIRPLANE is set, so the introduction event runs
        // only while neither holds.
        if (!app.airplanes_.empty() || ints[AppData::SAVEI_GET_AIRPLANE] != 0) {
          return openAndCloseMenus(std::make_shared<SubForm>(TYPE_AIRPLANE_LIST));
        }
        app.ExecEvent(AppData2::EVENT_PLANESHOP_INTRO);
        return true;
      default: return closeAllMenus();
    }
  }
  // From here on the save label and the guest and harvest keys are read, which must not happen
  // while the menu is not shown; the harvest panel is not updated then either.
  if (!stillShown()) return true;
  Canvas& canvas = Canvas::GetInstance();
  if (app.IsPushSoftLabel(SOFTLABEL_SAVE)) return openAndCloseMenus(std::make_shared<SubForm>(TYPE_SAVE));
  if (canvas.CheckKeyPulse(Canvas::KEY_USER1)) {
    // select2_ is used as a character id, not as a row of the guest list.
    const int32_t guest = select2_;
    if (guest == AppData::CHARA_BELL && ints[AppData::SAVEI_BELL_ABSENCE] == 1) {
      // The name is read only when the record exists; otherwise the event gets a default String.
      const bool known = !app.characters_.IsNull() && guest < app.characters_.Length() && app.characters_[guest];
      app.ExecEvent(AppData2::EVENT_GUEST_ABSENCE, known ? app.characters_[guest]->name_ : String());
    } else {
      // The talk and the change of the guest's state come before the base is refreshed, so that
      // its objects and offscreen image are renewed from the new state.
      RoomObject::TalkGuest(guest);
      app.SetGuestChara(guest, false);
      if (GameForm* base = BaseScreen()) {
        base->UpdateGuestObject();
        base->ResetOffscreen();
      }
    }
  } else if (canvas.CheckKeyPulse(Canvas::KEY_USER2) && harvestPanel_) {
    // The panel may have nothing at this place, hence the test. As the else branch of KEY_USER1,
    // this waits when both keys arrive in one update.
    if (const RoomObjectPtr harvest = harvestPanel_->GetHarvest(selects_[0], selects_[1])) harvest->Talk();
  }
  if (harvestPanel_) harvestPanel_->Update();
  return true;
}

bool SubForm::updateActionMenu(const IntArray& chosen) {
  const int32_t menu = chosen[0];
  const int32_t state = chosen[1];
  // Every case inside returns, so only the state 0 reaches the floor handling below.
  if (state != 0) {
    switch (menu) {
      case MENU_RECRUIT:
        RoomObject::TalkRecruit();
        return closeAllMenus();
      case MENU_REINFORCE_PARTS:
        if (state == -1) return MyFormBase::Push(LT(u"改良可能なパーツがありません"));
        return openAndCloseMenus(std::make_shared<SubForm>(TYPE_REINFORCE_PARTS_SELECT));
      case MENU_ANALYZE:
        if (state == -1) return MyFormBase::Push(LT(u"解析可能なｱｲﾃﾑがありません"));
        return openAndCloseMenus(std::make_shared<SubForm>(TYPE_ANALYZE));
      // Unlike its neighbours this entry has no message for -1: the technology list opens in that
      // state too.
      case MENU_TECHNOLOGY: return openAndCloseMenus(std::make_shared<SubForm>(TYPE_LVUP_TECHNOLOGY_LIST));
      case MENU_USE_ITEM:
        if (state == -1) return MyFormBase::Push(LT(u"使用可能なｱｲﾃﾑがありません"));
        return openAndCloseMenus(std::make_shared<SubForm>(TYPE_USE_TOOL_SELECT));
      default: return closeAllMenus();
    }
  }
  // The facility is missing or busy: the busy floors' information, or the
  // event that tells why.
  AppData& app = AppData::GetInstance();
  // Only the reinforcement, analysis and technology entries can have the state 0, so whatever is
  // not the laboratory's belongs to the workshop.
  const bool lab = menu == MENU_ANALYZE || menu == MENU_TECHNOLOGY;
  const int32_t model = lab ? HangarFloor::MODEL_LABORATORY : HangarFloor::MODEL_WORKSHOP;
  // Without a hangar this list is empty and none below is true, which leads to the EMPTY events.
  const std::vector<HangarFloorPtr> finished = app.hangar_ ? app.hangar_->GetFloors(model, true)
                                                           : std::vector<HangarFloorPtr>();
  if (!finished.empty()) {
    auto info = std::make_shared<SubForm>(TYPE_FLOOR_INFO);
    // Each floor is wrapped in a DataPack of its own, and ary1_ is filled before the screen is
    // pushed.
    for (const HangarFloorPtr& floor : finished) info->ary1_.push_back(std::make_shared<DataPack>(floor));
    return openAndCloseMenus(info);
  }
  // Asked only once the first GetFloors call came back empty. If this second call lists a floor,
  // the CONSTRUCTION event runs; if it lists none either, the EMPTY event does.
  const bool none = !app.hangar_ || app.hangar_->GetFloors(model, false).empty();
  if (lab) {
    app.ExecEvent(none ? AppData2::EVENT_LABO_EMPTY : AppData2::EVENT_LABO_CONSTRUCTION);
  } else {
    app.ExecEvent(none ? AppData2::EVENT_WORKSHOP_EMPTY : AppData2::EVENT_WORKSHOP_CONSTRUCTION);
  }
  return true;
}

bool SubForm::updateSystemMenu(const IntArray& chosen) {
  const OnlineScreens& screens = onlineScreens();
  switch (chosen[0]) {
    case MENU_SAVE: return openAndCloseMenus(std::make_shared<SubForm>(TYPE_SAVE));
    case MENU_CONFIG: return openAndCloseMenus(std::make_shared<SubForm>(TYPE_CONFIG));
    case MENU_TUTORIAL: return openAndCloseMenus(std::make_shared<SubForm>(TYPE_MANUAL));
    case MENU_FRIEND:
      // The state, the maker and the screen it returns must all be there; if one is missing,
      // control falls to the message below.
      if (chosen[1] != 0 && screens.friendScreen) {
        if (const auto screen = screens.friendScreen()) {
          Push(screen);
          return closeAllMenus();
        }
      }
      return MyFormBase::Push(LT(u"この機能はまだ使えません"));
    case MENU_SP:
      // The save comes first, and it happens even when no support screen is set.
      AppData::GetInstance().AutoSave();
      if (screens.supportScreen) return Push(screens.supportScreen());
      return true;
    default: return closeAllMenus();
  }
}

bool SubForm::updateTeamMenu(const IntArray& chosen) {
  // The state is not looked at, because initMenus adds all five entries with 1.
  switch (chosen[0]) {
    case MENU_TEAM_INFO: return openAndCloseMenus(std::make_shared<SubForm>(TYPE_TEAM_INFO));
    case MENU_BELONGINGS: return openAndCloseMenus(std::make_shared<SubForm>(TYPE_BELONGINGS));
    case MENU_AIRPLANE_BOOK: return openAndCloseMenus(std::make_shared<SubForm>(TYPE_AIRPLANE_BOOKLIST));
    case MENU_SE_BOOK: return openAndCloseMenus(std::make_shared<SubForm>(TYPE_SE_BOOK));
    case MENU_CREATURE_BOOK: return openAndCloseMenus(std::make_shared<SubForm>(TYPE_CREATURE_LIST));
    default: return closeAllMenus();
  }
}

bool SubForm::updateSaveMenu(const IntArray& chosen) {
  switch (chosen[0]) {
    case MENU_CONTINUE: return Pop(RESULT_CONTINUE);
    case MENU_DELETE:
      // Stored before the question is asked, since the answer arrives in a later update, where
      // updateMenus pops with it. After a refusal the value stays but does no harm: MENU_CONTINUE
      // pops with its own result.
      result_ = RESULT_DELETE;
      return MyFormBase::Push(LT(u"今のセーブデータは\n消えてしまいます"), LT(BUTTONSTR_HAI_IIE), 1);
    default: return true;
  }
}

bool SubForm::updateCharaCommandMenu(const IntArray& chosen) {
  const int32_t state = chosen[1];
  switch (chosen[0]) {
    case MENU_CHARA_LAYOFF:
      // Nothing happens to the character here; the result tells the opener what was chosen.
      if (state != 0) return Pop(RESULT_LAYOFF);
      return MyFormBase::Push(LT(u"ﾘｰﾀﾞｰは解雇出来ません"));
    case MENU_JOB_CHANGE: {
      if (state != 0) return Pop(RESULT_JOB_CHANGE);
      if (chara_ && chara_->IsMercenary()) return MyFormBase::Push(LT(u"傭兵は転職出来ません"));
      // Reached when the job change is refused for someone who is not a mercenary. A next level of
      // 12 fills the <0> of the message; -1, also used when there is no character, means that no
      // further change exists.
      const int32_t level = chara_ ? chara_->GetNextJobLevel() : -1;
      if (level != -1) return MyFormBase::Push(LT(u"レベル <0>で\n転職可能です", level));
      return MyFormBase::Push(LT(u"これ以上転職出来ません"));
    }
    default: return true;
  }
}

bool SubForm::updateSortMenu(const IntArray& chosen) {
  const int32_t k = SortSlot(chosen[0]);
  if (k < 0) return true;
  // The first sort by a key is descending and choosing it again reverses it: speeds 10, 30, 20
  // become 30, 20, 10 and then 10, 20, 30.
  const bool ascending = list2_[k] == 1;
  // The opener's aircraft list ids when it gave them, else its goods.
  const bool byIds = !list1_.IsNull() && list1_.Length() > 0;
  if (byIds) {
    IntArray& ids = list1_;
    ExchangeSort(
        ids.Length(), k, ascending, [this, &ids](int32_t i) { return GetPlane(ids[i]); },
        [&ids](int32_t a, int32_t b) { std::swap(ids[a], ids[b]); });
  } else {
    DataList& goods = ary1_;
    // A null good counts as having no aircraft, so it keeps its place like an empty slot.
    ExchangeSort(
        static_cast<int32_t>(goods.size()), k, ascending,
        [&goods](int32_t i) {
          const auto& good = goods[static_cast<size_t>(i)];
          return good ? good->GetPlane() : nullptr;
        },
        [&goods](int32_t a, int32_t b) { std::swap(goods[static_cast<size_t>(a)], goods[static_cast<size_t>(b)]); });
  }
  const int32_t next = ascending ? 0 : 1;
  // Clearing every slot makes a change of key start descending again. After a descending sort by
  // speed slot 2 holds 1; choosing fuel then sets it back to 0 and slot 1 to 1.
  for (int32_t i = 0; i < list2_.Length(); ++i) list2_[i] = 0;
  list2_[k] = next;
  if (byIds) {
    AppData& app = AppData::GetInstance();
    // All three lists are reset first so that an aircraft absent from list1_ keeps no place from
    // an earlier sort. The loop below then numbers the listed ones from 0.
    for (const auto* list : {&app.airplanes_, &app.salvageAirplanes_, &app.trunkAirplanes_}) {
      for (const auto& plane : *list) {
        if (plane) plane->sort_ = -1;
      }
    }
    for (int32_t i = 0; i < list1_.Length(); ++i) {
      if (const auto plane = GetPlane(list1_[i])) plane->sort_ = i;
    }
  }
  // The list lies in another form, so all are redrawn to show the new order. The menu stays open
  // for a further sort.
  FormManager::GetInstance().DrawAllForms();
  return true;
}

bool SubForm::updateLostCommandMenu(const IntArray& chosen) {
  switch (chosen[0]) {
    case MENU_COMMAND_PURCHASE: Push(std::make_shared<SubForm>(TYPE_SALE_PLANE_SELECT)); break;
    case MENU_COMMAND_TRUNK: Push(std::make_shared<SubForm>(TYPE_TRUNK_ROOM)); break;
    default: break;
  }
  // Runs after any choice, so this menu closes only itself and does not remove all the menus as
  // the base's do.
  return FormBase::Pop();
}

}  // namespace game
