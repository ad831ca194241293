// The sub-screens' draw entry: the window's place on the game view, the
// scaling bracket around it, whether the screen shows at all, the
// connecting sign while its worker runs, and the chain of links that hands
// each screen type to the code that draws it.
#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/platform/OrvelPlugin.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/ResourceBanks.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormAdventureResult.h"
#include "game/menus/SubFormAnalyze.h"
#include "game/menus/SubFormArena.h"
#include "game/menus/SubFormCompose.h"
#include "game/menus/SubFormConsort.h"
#include "game/menus/SubFormFloorEdit.h"
#include "game/menus/SubFormImprove.h"
#include "game/menus/SubFormLobby.h"
#include "game/menus/SubFormLottery.h"
#include "game/menus/SubFormPaint.h"
#include "game/menus/SubFormPupil.h"
#include "game/menus/SubFormSkill.h"
#include "game/menus/SubFormTeam.h"
#include "game/menus/SubFormThread.h"
#include "game/menus/SubFormTown.h"
#include "game/menus/SubFormTraining.h"
#include "game/menus/SubFormTool.h"

namespace game {

namespace {

// Draw works out the window's origin, opens a graphics state and hands over to _draw, which stops
// early for a hidden or connecting screen and otherwise picks a drawing method by type_. Types
// without a case in _draw pass down the links from _draw2 to _draw5a until one matches, and a type
// that none of them lists ends in Draw6. The links keep nothing themselves: they work on the one
// SubForm reached through self(). Both the position and the visibility depend on the form stack,
// so they are worked out anew on each draw. Screens are laid out for a square of kDesign units.
constexpr int32_t kDesign = 240;
// Index into a type's configData_ row; the value there is added to the window's y, not its x.
constexpr int32_t kOffsetColumn = 2;

}  // namespace

// The cast holds only while this object is the base part of a SubForm; on a SubFormDrawing created
// by itself it would be undefined behaviour.
SubForm& SubFormDrawing::self() { return static_cast<SubForm&>(*this); }
const SubForm& SubFormDrawing::self() const { return static_cast<const SubForm&>(*this); }

// A null mark is ignored, so callers need not test it. The list shares ownership of the flag,
// which therefore outlives its caller; the flag itself is not changed here.
void SubFormDrawing::MarkRead(std::shared_ptr<bool> mark) {
  if (mark) self().drawnReads_.push_back(std::move(mark));
}

// Starts from x_ and y_ and adds up the corrections in order: the table offset, the type's own
// shift, the centring, then the shift for an open sort menu. The order matters because TYPE_CONFIG
// may replace the y gathered so far instead of adding to it.
std::array<int32_t, 2> SubForm::GetWindowPosition() const {
  FormManager& forms = FormManager::GetInstance();
  GameView& view = GameView::GetInstance();
  const int32_t width = view.GetGameWidth();
  const int32_t height = view.GetGameHeight();
  int32_t ox = x_;
  int32_t oy = y_;
  const auto bottom = forms.GetForm(0);
  // With an empty stack the id is -1 and bottom is null, which also keeps the table offset below
  // from being applied.
  const int32_t bottomId = bottom ? bottom->GetId() : -1;
  // The table offset counts only over the game form itself. The range test keeps a type beyond the
  // end of configData_ from indexing outside it.
  if (bottom && bottom == AppData::GetInstance().frmGame_ && type_ >= 0 && type_ < configData_.Length()) {
    oy += configData_[type_][kOffsetColumn];
  }
  switch (type_) {
    case TYPE_TANSEL_SHOP:
    case TYPE_LOGIN_NEWS:
    case TYPE_PLANE_SHOP:
    case TYPE_WEAPON_SHOP:
    case TYPE_CUSTOM_SHOP:
    case TYPE_PAWN_SHOP:
    case TYPE_TOOL_SHOP: oy -= 10; break;
    case TYPE_CONSORT_RESULT: oy -= 5; break;
    default: break;
  }
  // Centred on a view larger than the design area, except where the
  // bottom screen places the type itself.
  const auto centre = [&] {
    // On a view of 320 by 300 this adds 40 to x and 30 to y. A side shorter than 240 gives a
    // negative shift: a height of 200 adds -20.
    ox += (width - kDesign) / 2;
    oy += (height - kDesign) / 2;
  };
  const auto ruleB = [&] {
    switch (type_) {
      case TYPE_CONFIG:
        centre();
        // The settings window must end above the lower edge. With a height of 240 and a table
        // offset of 30, oy is 30 and 30 + 213 = 243 reaches the edge, so oy becomes (240 - 216) /
        // 2 = 12. The assignment drops y_ and the table offset.
        if (oy + 213 >= height) oy = (height - 216) / 2;
        break;
      case TYPE_ARMS_SELECT:
      case TYPE_LOTTERY:
      // These keep the position gathered so far even on a large view.
      case TYPE_LOBBY: break;
      default: centre(); break;
    }
  };
  // One larger side is enough to enter; centring then adds 0 on a side that is exactly 240.
  if (width > kDesign || height > kDesign) {
    if (bottomId == AppData::FORMID_TITLE) {
      if (type_ == TYPE_SAVE_MENU) {
        ox += (width - kDesign) / 2;
        // Over the title the save menu is centred sideways only and slides down with the room
        // available: a height of 310 or more adds 40, 290 adds 40 - 20 = 20, and 270 or less adds
        // nothing.
        if (height >= kDesign + 1) oy += 40 - AppData::Clamp(310 - height, 0, 40);
      } else {
        const auto second = forms.GetFormsNum() >= 2 ? forms.GetForm(1) : nullptr;
        const bool ranking = second && second->GetId() == AppData::FORMID_RANK;
        // Here even the types that ruleB leaves alone are centred, and the settings window skips
        // its lower edge test. With the ranking form second in the stack, or on a view that is
        // only wider, ruleB decides instead.
        if (height >= kDesign + 1 && !ranking) {
          centre();
        } else {
          ruleB();
        }
      }
    } else if (bottomId == AppData::FORMID_GAME) {
      // Menus over the game stay where x_, y_ and the table put them; the sort menu is the
      // exception and is centred like a screen.
      if (!IsMenu() || type_ == TYPE_PLANE_SORT_MENU) ruleB();
    } else {
      ruleB();
    }
  }
  // The cast gives null both for an empty stack and for a top form that is no sub-screen, so
  // sortOnTop is false in either case.
  const auto* top = dynamic_cast<const SubForm*>(forms.GetTopForm().get());
  const bool sortOnTop = top && top->type_ == TYPE_PLANE_SORT_MENU;
  switch (type_) {
    case TYPE_TANSEL_SHOP:
    case TYPE_TOWN_SHOP:
    case TYPE_PLANE_SHOP:
    case TYPE_WEAPON_SHOP:
    case TYPE_CUSTOM_SHOP:
    case TYPE_PAWN_SHOP:
    case TYPE_TOOL_SHOP:
      // Makes the shift depend on the sort menu being the topmost form, unlike the lists below,
      // which ask CheckForm. The plane shop is in both groups and moves 45 in all when both tests
      // hold.
      if (sortOnTop) ox += 25;
      break;
    default: break;
  }
  switch (type_) {
    case TYPE_AIRPLANE_LIST:
    case TYPE_BOARD_AIRPLANELIST:
    case TYPE_PLANE_SHOP:
    case TYPE_SALEPLANE_LIST:
    case TYPE_TRUNK_PUSH_LIST:
    case TYPE_TRUNK_POP_LIST:
      if (AppData::GetInstance().CheckForm(AppData::FORMID_SUB, TYPE_PLANE_SORT_MENU)) ox += 20;
      break;
    default: break;
  }
  return {ox, oy};
}

void SubForm::Draw(orvel::Graphics& g) {
  MyFormBase::Draw(g);
  // Must come before GetWindowPosition, so that a change of x_ or y_ by the layout counts in this
  // frame and not the next.
  if (type_ == TYPE_MAIN_MENU || submenuParent_) UpdateMenuLayout();
  const auto [ox, oy] = GetWindowPosition();
  // The lottery and the lobby lay themselves out over the whole view.
  const bool window = type_ != TYPE_LOTTERY && type_ != TYPE_LOBBY;
  // Whatever a screen leaves pushed, or a failure leaves half done, the
  // form drawn next starts from the state this one found.
  GameView& view = GameView::GetInstance();
  g.BeginState();
  if (window) view.BeginWindow(g);
  // The guard also runs when _draw throws, which matters because _draw can draw the form beneath
  // and catch its failure. It closes in reverse order, the window before the state.
  const sys::ScopeGuard closing([&] {
    if (window) view.EndWindow();
    g.EndState();
  });
  g.PushOrigin(static_cast<float>(ox), static_cast<float>(oy), false);
  _draw(g);
}

// The tests run from strongest to weakest: the reasons to hide in the first line win even over
// forceDraw_ and over being the top form. After those and the reasons to show, the forms lying
// above this one decide.
bool SubForm::IsDrawn() const {
  // A counting wait_ hides the screen itself, so a wait form shows at most what lies beneath it.
  if ((IsMenu() && type_ != TYPE_MAIN_MENU && !Active()) || untilActiveHide_ || wait_ > 0) return false;
  FormManager& forms = FormManager::GetInstance();
  const auto top = forms.GetTopForm();
  if (waitArg_ != 0 || top.get() == this || type_ == TYPE_LOTTERY || type_ == TYPE_LOBBY || forceDraw_) {
    return true;
  }
  // Under menus and under another screen of its own type a screen stays in
  // view; under anything else it goes.
  const auto* screen = dynamic_cast<const SubForm*>(top.get());
  if (!screen || (!screen->IsMenu() && screen->type_ != type_)) return false;
  const int32_t own = forms.GetFormIndex(this);
  // Checks the forms strictly between this one and the top, which has been tested already. With
  // five forms and this one at index 2, only index 3 is looked at; at index 3 the loop does not
  // run. A screen of the same type is accepted on top only: between the two it hides this one.
  for (int32_t i = forms.GetFormsNum() - 2; i > own; --i) {
    const auto* under = dynamic_cast<const SubForm*>(forms.GetForm(i).get());
    if (!under || !under->IsMenu()) return false;
  }
  return true;
}

void SubFormDrawing::_draw(orvel::Graphics& g) {
  SubForm& s = self();
  FormManager& forms = FormManager::GetInstance();
  AppData& app = AppData::GetInstance();
  // A waiting screen may show the screen beneath it instead of itself.
  if (s.wait_ >= 1 && s.waitArg_ == 1) {
    // The bottom form has index 0 and gives -1 here, so it has nothing beneath to show.
    const int32_t below = forms.GetFormIndex(&s) - 1;
    if (below >= 0) {
      if (const auto form = forms.GetForm(below)) {
        auto* screen = dynamic_cast<SubForm*>(form.get());
        try {
          if (screen) {
            // A nonzero waitArg_ lets IsDrawn accept a screen that is not on top. If that screen
            // is itself waiting, the 1 also makes it draw the form beneath it, so a stack of waits
            // shows the first screen under them.
            screen->waitArg_ = 1;
            screen->untilActiveHide_ = false;
          }
          form->Draw(g);
        } catch (const std::exception&) {
          // The screen beneath is only a backdrop: the waiting screen goes on.
        }
        // Runs after a caught failure too; otherwise the screen would stay visible under any later
        // form. It sets 0 and does not bring back an earlier value, and untilActiveHide_ stays
        // cleared as well.
        if (screen) screen->waitArg_ = 0;
      }
    }
  }
  // Leaves before the frame count and the fighter cache, so a hidden screen's event animation
  // stands still.
  if (!s.IsDrawn()) return;
  // While the worker runs, the sign at the middle of the design area replaces the whole screen.
  // The types and modes excepted here keep drawing, so their drawing code can run while thState_
  // is still set.
  if (s.thState_.load() != SubForm::THSTATE_NONE && s.type_ != SubForm::TYPE_LOTTERY &&
      s.type_ != SubForm::TYPE_PAINT_EXEC && s.type_ != SubForm::TYPE_LOBBY &&
      s.thMode_ != SubForm::THMODE_LOTTERY_SAMPLE && s.thMode_ != SubForm::THMODE_ARENA_SEARCH &&
      s.thMode_ != SubForm::THMODE_ARENA_RANKING) {
    app.DrawConnecting(g, 120, 120);
    return;
  }
  // An event animation moves one frame per drawn frame, at most once per
  // update; the repair's finish, the prize ceremonies, a tool's use and a
  // technology's level-up count their frames in their update.
  const bool updateCounts = s.type_ == SubForm::TYPE_REPAIR_FINISH || s.type_ == SubForm::TYPE_RATING_UP ||
                            s.type_ == SubForm::TYPE_ACQUIRE_DECORATION || s.type_ == SubForm::TYPE_ENDING ||
                            s.type_ == SubForm::TYPE_USE_TOOL || s.type_ == SubForm::TYPE_TECHNOLOGY_LVUP;
  // Comparing the two counters makes repeated draws harmless: with loopCounter_ at 7 and
  // drawnLoop_ at 6, the first draw raises frame_ from 4 to 5, and a second before the next update
  // leaves it at 5. Types that count in their update are left out, or they would run at double
  // speed.
  if ((s.type_ == SubForm::TYPE_EVENT || !s.resEvents_.empty()) && !updateCounts &&
      s.drawnLoop_ != s.loopCounter_) {
    s.drawnLoop_ = s.loopCounter_;
    ++s.frame_;
  }
  switch (s.type_) {
    case SubForm::TYPE_TALK: drawTalk(g); break;
    case SubForm::TYPE_DIALOG:
    case SubForm::TYPE_SAVE:
    // Gets here only once wait_ has come down to 0, since IsDrawn refuses it before.
    case SubForm::TYPE_WAIT:
    case SubForm::TYPE_NO_MYMENU:
    case SubForm::TYPE_AUTO_SAVE:
    case SubForm::TYPE_DIALOG_STAMINA:
    case SubForm::TYPE_DIALOG_MONEY:
    case SubForm::TYPE_DIALOG_INSTALL: drawDialog(g); break;
    case SubForm::TYPE_MAIN_MENU:
    case SubForm::TYPE_ACTION_MENU:
    case SubForm::TYPE_SYSTEM_MENU:
    case SubForm::TYPE_SAVE_MENU:
    case SubForm::TYPE_TEAM_MENU:
    case SubForm::TYPE_COMPOSE_MENU: drawMenuScreen(g); break;
    // The event, settings, manual and news screens.
    case SubForm::TYPE_EVENT:
    case SubForm::TYPE_NEWS: drawEventScreen(g); break;
    case SubForm::TYPE_CONFIG:
    case SubForm::TYPE_MANUAL: drawSettingsScreen(g); break;
    // The medal question has no case here or in the links below, so it travels on to Draw6, unlike
    // the other dialogs.
    default: _draw2(g); break;
  }
  // Reached only when a screen was really drawn; the early returns above skip it.
  app.UpdateFighterCache();
}

// Weak devices get a plain line between the same points. The call to BoxShapes must stay
// qualified: the bare name would find this method again and recurse without end.
void SubFormDrawing::DrawDotLine(orvel::Graphics& g, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t color) {
  if (orvel::OrvelPlugin::IsWeakDrawDevice()) {
    DrawLine(g, x1, y1, x2, y2, color);
  } else {
    BoxShapes::DrawDotLine(g, x1, y1, x2, y2, color);
  }
}

// The values fill WindowBox by position, so their order must follow its declaration. The header's
// y is derived from the top edge and the footer's from the bottom edge.
SubFormDrawing::WindowBox SubFormDrawing::BoxOf(const MyFormBase::WindowLayout& w) {
  return {w[MyFormBase::WNDRET_BOX_LEFT],
          w[MyFormBase::WNDRET_BOX_TOP],
          w[MyFormBase::WNDRET_BOX_RIGHT],
          w[MyFormBase::WNDRET_BOX_BOTTOM],
          w[MyFormBase::WNDRET_BOX_WIDTH],
          w[MyFormBase::WNDRET_BOX_HEIGHT],
          MyFormBase::GetBoxHeaderY(w[MyFormBase::WNDRET_BOX_TOP]),
          MyFormBase::GetBoxFooterY(w[MyFormBase::WNDRET_BOX_BOTTOM])};
}

// FindBank decides first, so a bank it does not find leaves a gap in the picture and nothing else.
void SubFormDrawing::DrawBankSeb(orvel::Graphics& g, const std::shared_ptr<orvel::ResourceManager>& set, float x, float y,
                                 int32_t bank, int32_t frame) {
  if (FindBank(set, bank)) set->DrawSeb(g, x, y, bank, frame);
}

void SubFormDrawing::DrawBankSeb(orvel::Graphics& g, const std::shared_ptr<orvel::ResourceManager>& set, float x, float y,
                                 int32_t bank) {
  if (FindBank(set, bank)) set->DrawSeb(g, x, y, bank);
}

// A missing table, an index outside it and an empty slot all draw nothing, so callers may pass -1
// for no resident.
void SubFormDrawing::DrawResidentOf(orvel::Graphics& g, int32_t character, int32_t x, int32_t y, int32_t seb,
                                    int32_t frame) {
  AppData& app = AppData::GetInstance();
  if (app.characters_.IsNull() || character < 0 || character >= app.characters_.Length()) return;
  if (const auto& chara = app.characters_[character]) app.DrawResident(g, x, y, seb, frame, *chara);
}

void SubFormDrawing::DrawBankSebAnchor(orvel::Graphics& g, const std::shared_ptr<orvel::ResourceManager>& set, float x,
                                       float y, int32_t bank, int32_t frame, int32_t anchor) {
  if (FindBank(set, bank)) set->DrawSebAnchor(g, x, y, bank, frame, anchor);
}

// Each link lists its types and passes the rest on. A new type needs a case in just one link; if
// two listed it, the earlier would win.
void SubFormDrawing::_draw2(orvel::Graphics& g) {
  switch (self().type_) {
    case SubForm::TYPE_CHARA_INFO:
    case SubForm::TYPE_CHARA_RECRUIT:
    case SubForm::TYPE_CHARA_LAYOFF:
    case SubForm::TYPE_CHARALIST:
    case SubForm::TYPE_PILOT_SELECT:
    case SubForm::TYPE_CHARA_JOB:
    case SubForm::TYPE_RECRUIT_LIST:
    case SubForm::TYPE_MERCENARY_EXPIRED:
    case SubForm::TYPE_PUPIL_SELECT:
    case SubForm::TYPE_PUPIL_DELETE:
    case SubForm::TYPE_PUPIL_SELECT_LIST:
    case SubForm::TYPE_PUPIL_DELETE_LIST:
    case SubForm::TYPE_USE_TOOL_CHARA:
    case SubForm::TYPE_ARENA_CHARA_INFO: drawCharaScreen(g); break;
    case SubForm::TYPE_AIRPLANE_INFO:
    case SubForm::TYPE_BOARD_AIRPLANE:
    case SubForm::TYPE_IMPROVE_PLANE_SELECT:
    case SubForm::TYPE_SALE_PLANE_SELECT:
    case SubForm::TYPE_PAINT_PLANE:
    case SubForm::TYPE_BUY_PLANE_SELECT:
    case SubForm::TYPE_COMPOSE_PLANE_SELECT:
    case SubForm::TYPE_LOST_PLANE:
    case SubForm::TYPE_TRUNK_PUSH_SELECT:
    case SubForm::TYPE_TRUNK_POP_SELECT:
    case SubForm::TYPE_SALE_PLANE_SELECT2:
    case SubForm::TYPE_ARENA_AIRPLANE_INFO: drawPlaneScreen(g); break;
    default: _draw2a(g); break;
  }
}

void SubFormDrawing::_draw2a(orvel::Graphics& g) {
  SubForm& s = self();
  switch (s.type_) {
    case SubForm::TYPE_TANSEL_SHOP:
    case SubForm::TYPE_TOWN_SHOP:
    case SubForm::TYPE_PLANE_SHOP:
    case SubForm::TYPE_WEAPON_SHOP:
    case SubForm::TYPE_CUSTOM_SHOP:
    case SubForm::TYPE_PAWN_SHOP:
    case SubForm::TYPE_TOOL_SHOP:
    // The medal shops have no layout of their own: the shops' is theirs.
    case SubForm::TYPE_MEDAL_SHOP:
    case SubForm::TYPE_MEDAL_SHOP2: drawShop(g); break;
    case SubForm::TYPE_QUEST_LIST:
    case SubForm::TYPE_QUEST_INFO: drawQuestScreen(g); break;
    case SubForm::TYPE_STAGE_SELECT:
    case SubForm::TYPE_BELL_STAGE:
    case SubForm::TYPE_CHALLENGE_AREA: drawStageSelect(g); break;
    case SubForm::TYPE_FIELD_SELECT:
    case SubForm::TYPE_BELL_FIELD: drawFieldSelect(g); break;
    // Parts fitting, aircraft lists, the notice banner and the repair
    // result.
    case SubForm::TYPE_EQUIP_PARTS:
    case SubForm::TYPE_EQUIP_ARMS: drawEquipScreen(g); break;
    case SubForm::TYPE_AIRPLANE_LIST:
    case SubForm::TYPE_BOARD_AIRPLANELIST:
    case SubForm::TYPE_SALEPLANE_LIST:
    case SubForm::TYPE_TRUNK_PUSH_LIST:
    case SubForm::TYPE_TRUNK_POP_LIST: drawPlaneList(g); break;
    case SubForm::TYPE_NOTICE: drawNotice(g); break;
    case SubForm::TYPE_REPAIR_FINISH: drawRepairFinish(g); break;
    default: _draw3(g); break;
  }
}

void SubFormDrawing::_draw3(orvel::Graphics& g) {
  switch (self().type_) {
    // The parts and item choices, customisation, work start, improvement
    // and consort screens.
    case SubForm::TYPE_REINFORCE_PARTS_SELECT:
    case SubForm::TYPE_COMPOSE_PARTS_SELECT: drawPartsSelect(g); break;
    case SubForm::TYPE_REINFORCE_PARTS_ITEM: drawPartsItemSelect(g); break;
    case SubForm::TYPE_IMPROVE_PLANE:
    case SubForm::TYPE_WORKSHOP_START: drawImproveScreen(g); break;
    case SubForm::TYPE_REINFORCE_PARTS:
    case SubForm::TYPE_REINFORCE_REMOVE:
    case SubForm::TYPE_REINFORCE_FINISH: drawReinforceScreen(g); break;
    // The helper is a temporary made for this one call, so anything that must last until the next
    // frame has to live in the screen it is given. The other helpers in the links are used the
    // same way.
    case SubForm::TYPE_CONSORT_SELECT: SubForm::Consorts{self()}.draw(g); break;
    default: _draw3a(g); break;
  }
}

void SubFormDrawing::_draw3a(orvel::Graphics& g) {
  SubForm& s = self();
  switch (s.type_) {
    // Skills, jobs, the arms panel and the units of a sortie.
    case SubForm::TYPE_ACQUIRE_SKILL_TRY:
    case SubForm::TYPE_EQUIP_SKILL:
    case SubForm::TYPE_ACQUIRE_SKILL:
    case SubForm::TYPE_JOB_SELECT:
    case SubForm::TYPE_SKILL_SELECT: SubForm::Skills{s}.draw(g); break;
    case SubForm::TYPE_SKILL_CHARA:
    case SubForm::TYPE_ESCAPE_SELECT:
    case SubForm::TYPE_FIGHTER_STATUS_LIST: drawUnitList(g); break;
    case SubForm::TYPE_ARMS_SELECT: drawArmsPanel(g); break;
    default: _draw3b(g); break;
  }
}

void SubFormDrawing::_draw3b(orvel::Graphics& g) {
  switch (self().type_) {
    // Creation, training, work confirmations and the adventure's result.
    case SubForm::TYPE_CREATE_PC:
    case SubForm::TYPE_CREATE_PUPIL: drawCreatePc(g); break;
    case SubForm::TYPE_TRAINING: SubForm::Training{self()}.draw(g); break;
    case SubForm::TYPE_IMPROVE_CONFIRM:
    case SubForm::TYPE_REINFORCE_CONFIRM:
    case SubForm::TYPE_ANALYZE_CONFIRM:
    // The confirmations for analysis and technology belong to Improve, although their other
    // screens are drawn by Analyze and drawBelongingsScreen.
    case SubForm::TYPE_LVUP_TECHNOLOGY_CONFIRM: SubForm::Improve{self()}.drawConfirm(g); break;
    case SubForm::TYPE_IMPROVE_FINISH: SubForm::Improve{self()}.drawFinish(g); break;
    case SubForm::TYPE_ADVENTURE_RESULT: SubForm::AdventureResult{self()}.draw(g); break;
    default: _draw4(g); break;
  }
}

void SubFormDrawing::_draw4(orvel::Graphics& g) {
  SubForm& s = self();
  switch (s.type_) {
    case SubForm::TYPE_LOTTERY_SELECT:
    // Shared by two types under different conditions: Draw opens the window for the selection but
    // not for the lottery itself, which also keeps drawing while its worker runs.
    case SubForm::TYPE_LOTTERY: SubForm::Lottery{s}.draw(g); break;
    case SubForm::TYPE_TOWN: SubForm::Town{s}.draw(g); break;
    case SubForm::TYPE_ANALYZE:
    case SubForm::TYPE_ANALYZE_ITEM:
    case SubForm::TYPE_ANALYZE_FINISH: SubForm::Analyze{s}.draw(g); break;
    case SubForm::TYPE_TEAM_INFO: SubForm::Team{s}.draw(g); break;
    default: _draw4a(g); break;
  }
}

void SubFormDrawing::_draw4a(orvel::Graphics& g) {
  switch (self().type_) {
    case SubForm::TYPE_QUEST_PRIZE:
    case SubForm::TYPE_MERCENARY_REQUIRE:
    case SubForm::TYPE_TEAM_REGIST:
    case SubForm::TYPE_EMBLEM_SELECT:
    case SubForm::TYPE_LOGIN: drawRewardScreen(g); break;
    case SubForm::TYPE_LVUP_TECHNOLOGY_LIST:
    case SubForm::TYPE_BELONGINGS:
    case SubForm::TYPE_SWEEP_ITEM: drawBelongingsScreen(g); break;
    default: _draw4b(g); break;
  }
}

void SubFormDrawing::_draw4b(orvel::Graphics& g) {
  switch (self().type_) {
    case SubForm::TYPE_POWERUP_CHARA_PLAN:
    case SubForm::TYPE_POWERUP_CHARA_EXEC: drawPowerupScreen(g); break;
    case SubForm::TYPE_LUNCH_SELECT:
    case SubForm::TYPE_ADVENTURE_PLAN:
    case SubForm::TYPE_ARENA_PLAN: drawSortiePlan(g); break;
    case SubForm::TYPE_FIGHTER_STATUS:
    case SubForm::TYPE_LOGIN_NEWS: drawStatusScreen(g); break;
    default: _draw5(g); break;
  }
}

void SubFormDrawing::_draw5(orvel::Graphics& g) {
  switch (self().type_) {
    case SubForm::TYPE_FLOOR_EDIT:
    case SubForm::TYPE_FLOOR_INFO:
    case SubForm::TYPE_FLOOR_BUILD:
    case SubForm::TYPE_CREATE_FLOOR_SELECT: SubForm::FloorEdit{self()}.draw(g); break;
    case SubForm::TYPE_CHOOSE_PARTS_SE:
    case SubForm::TYPE_CHOOSE_PARTS_ATTRIBUTE:
    case SubForm::TYPE_PAINT_COLOR:
    // TYPE_PAINT_EXEC comes here even while its worker runs, as _draw excepts it from the
    // connecting sign.
    case SubForm::TYPE_PAINT_EXEC: SubForm::Paint{self()}.draw(g); break;
    case SubForm::TYPE_PUPIL_MANAGER: SubForm::Pupils{self()}.draw(g); break;
    default: _draw5a(g); break;
  }
}

void SubFormDrawing::_draw5a(orvel::Graphics& g) {
  switch (self().type_) {
    // The result goes here and not to Consorts, which draws the selection only.
    case SubForm::TYPE_CONSORT_RESULT:
    case SubForm::TYPE_AIRPLANE_BOOKLIST:
    case SubForm::TYPE_CARD_REPAINT: drawEvaluationScreen(g); break;
    case SubForm::TYPE_TOWN_GROWTH:
    case SubForm::TYPE_ADV_SPECIAL_BONUS:
    case SubForm::TYPE_DECORATION_INFO:
    case SubForm::TYPE_RATING_UP:
    case SubForm::TYPE_ACQUIRE_DECORATION:
    // The last three types take frame_ as their update left it; the first three are advanced by
    // _draw when resEvents_ is not empty.
    case SubForm::TYPE_ENDING: drawCeremonyScreen(g); break;
    // The end of the chain within these links: Draw6 belongs to SubForm, hence the call through
    // self(), and it receives every type left over, the lobby among them.
    default: self().Draw6(g); break;
  }
}

}  // namespace game
