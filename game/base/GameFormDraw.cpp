// The base screen's picture: the repaint, the cached play area and the
// panes drawn over it.
//
// The play area and the bars are rendered by DynamicRender, into the cached
// picture (offscreen_) when there is one: while a menu or dialog covers the
// base the picture is kept, so the menus do not pay for the scene. What
// changes with touch or time (the money, the arena pane, the items in use,
// the popups, the touch areas) is drawn over it on every repaint.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <vector>

#include "engine/sys/Exception.h"
#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Matrix.h"
#include "framework/graphics/Offscreen.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JSystem.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/util/Log.h"
#include "game/base/GameForm.h"
#include "game/base/Hangar.h"
#include "game/base/RoomObject.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/ResourceBanks.h"
#include "game/data/ItemData.h"
#include "game/model/ArenaLog.h"
#include "game/core/SubFormTypes.h"

namespace game {

namespace {

using orvel::Graph;
using orvel::Graphics;
using orvel::TouchOption;

float F(int32_t v) { return static_cast<float>(v); }

// Black of opacity a (0-255) over the rectangle: the blend render mode with
// the ratios a and 255 - a, then the plain mode again.
void Darken(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t a) {
  g.SetRenderMode(Graphics::OP_ADD, a, 255 - a);
  const sys::ScopeGuard plain([&g] { g.SetRenderMode(); });
  g.SetColor(0, 0, 0);
  g.FillRect(F(x), F(y), F(w), F(h));
}

// Frame `frame` of sprite `id` of the set at (x, y). A set without that
// sprite raises ArgumentOutOfRangeException, as the game state's drawing
// members do.
void DrawSprite(Graphics& g, const std::shared_ptr<orvel::ResourceManager>& set, int32_t id, int32_t frame,
                int32_t x, int32_t y) {
  BankAt(set, id);
  set->DrawSeb(g, F(x), F(y), id, frame);
}

// Sprites of the panes: the arena pane's plate (game set), its mark, score
// font and the guide's pointer (common set); the stamina mark of the items
// in use (common set); the quest board's wall (pub set).
constexpr int32_t RESGAME_ARENA_PLATE = 111;
constexpr int32_t RESCOM_ARENA_MARK = 223;
constexpr int32_t RESCOM_NUM_ARENA = 224;
constexpr int32_t RESCOM_GUIDE_POINTER = 205;
constexpr int32_t RESCOM_STAMINA_SPEED = 218;
constexpr int32_t RESPUB_QUEST_WALL = 9;
// The touch guide that points at the arena pane.
constexpr int32_t TGUIDE_ARENA = 30;

}  // namespace

void GameForm::Draw(Graphics& g) {
  MyFormBase::Draw(g);
  errFunc_ = 2;
  errLine_ = 0;
  const int64_t t0 = orvel::JSystem::CurrentTimeMillis();
  UpdateGameViewSize();
  const int32_t w = gameViewWidth();
  const int32_t h = gameViewHeight();
  const bool busy = ThState() != THSTATE_NONE;
  if (busy && thMode_ == THMODE_INIT) {
    // While the base loads, the field map's last picture darkens to black.
    if (imgFieldForm_) {
      try {
        g.DrawImage(imgFieldForm_, 0.0f, 0.0f);
      } catch (const std::exception&) {
        // A picture that cannot be drawn leaves the black cover alone.
      }
    }
    Darken(g, 0, 0, w, h, Graph::Easing(0, 255, INIT_DARK_FRAMES, InitFrame(), 0));
  } else {
    {
      const sys::ScopeFailGuard logLine([this] {
        if (orvel::Config::PRINT) orvel::Log::Println(u"errLine=" + orvel::JInteger::ToString(errLine_));
      });
      _draw(g);
    }
    if (fadeType_ != -1) {
      const int32_t a = fadeType_ == 1 ? Graph::Easing(0, 255, 6, fadeFrame_, 0) : Graph::Easing(255, 0, 6, fadeFrame_, 0);
      if (a != 0) Darken(g, 0, 0, w, h, a);
    }
    if (state_ == STATE_OPEN && !orvel::OrvelPlugin::IsWeakDrawDevice()) drawCurtain(g);
    if (busy) AppData::GetInstance().DrawConnecting(g, w / 2, h / 2);
  }
  drawGUITime_ = orvel::JSystem::CurrentTimeMillis() - t0;
  errFunc_ = -1;
}

void GameForm::drawCurtain(Graphics& g) {
  const int32_t w = gameViewWidth();
  const int32_t h = gameViewHeight();
  // The dimmed rows clear from the line y = 120 outwards, each within two
  // frames.
  for (int32_t y = 0; y < h; y += 10) {
    const int32_t d = std::abs(120 - y);
    const int32_t a = Graph::Easing(0, 150, 90, d - 45 * openFrame_ + 630, 0);
    if (a > 0) Darken(g, 0, y, w, 10, a);
  }
  if (openFrame_ >= 10) return;
  // The black columns open from x = 120 outwards by the tenth frame.
  for (int32_t x = 0; x < w; x += 10) {
    const int32_t d = std::abs(120 - x);
    const int32_t a = Graph::Easing(0, 255, 90, d - 30 * openFrame_ + 90, 0);
    if (a > 0) Darken(g, x, 0, 10, h, a);
  }
}

void GameForm::_draw(Graphics& g) {
  AppData& app = AppData::GetInstance();
  if (!app.save_) throw sys::InvalidOperationException(u"the base screen draws without a loaded game");
  const bool active = Active();
  errLine_ = 5;
  const int32_t w = gameViewWidth();
  const int32_t h = gameViewHeight();
  errLine_ = 6;
  // The picture only once it holds one (Offscreen::IsEmpty): until its
  // first render the play area is rendered straight.
  if (offscreen_ && !offscreen_->IsDisposed() && !offscreen_->IsEmpty()) {
    g.DrawImage(offscreen_->Image(), 0.0f, 0.0f, 0, 0, w, h);
  } else {
    DynamicRender(g, nullptr);
  }
  app.DrawAuraGauge(g, 0, VIEW_Y, true);
  if (!Jp()) app.DrawStamina(g, 64, 3, 0);
  const int64_t money = app.save_->lngs[AppData::SAVEL_MONEY];
  const int32_t color = money < 0 ? Graphics::GetColorOfRGB(255, 0, 0) : Graphics::GetColorOfRGB(252, 254, 254);
  g.DrawString(YEN(money), 231.0f, 6.0f, Graphics::ANCHOR_RIGHT, color);
  // The lottery and the lobby show their own counters where the medal
  // points would stand.
  if (!app.CheckForm(AppData::FORMID_SUB, SubFormTypes::TYPE_LOTTERY) &&
      !app.CheckForm(AppData::FORMID_SUB, SubFormTypes::TYPE_LOBBY)) {
    DrawMedalPoint(g);
  }
  if (app.Check(AppData::FLAG_ARENA) && state_ != STATE_OPEN) drawArenaPane(g);
  drawUsingItems(g);
  if (state_ == STATE_OPEN) return;
  addTouchAreas(g);
  if (state_ == STATE_HANGAR) drawQuestBoard(g);
  if (active && AppData::IsTopForm(this)) {
    const int32_t bottom = h - BOTTOM_INFO_BAR;
    g.SetClip(F(VIEW_X), F(VIEW_Y), F(GetGameWidth()), F(bottom - VIEW_Y));
    const sys::ScopeGuard unclip([&g] { g.ClearClip(); });
    app.DrawPopupMessage(g, bottom);
  }
}

bool GameForm::DynamicRender(Graphics& g, orvel::Offscreen* offscreen) {
  if (offscreen && !offscreen->IsEmpty() && !Active()) return false;
  const int64_t t0 = orvel::JSystem::CurrentTimeMillis();
  const sys::ScopeGuard timed([this, t0] { drawRenderTime_ = orvel::JSystem::CurrentTimeMillis() - t0; });
  AppData& app = AppData::GetInstance();
  const bool active = Active();
  const auto cam = cam_[static_cast<size_t>(GetSceneType())];
  app.ClearZSortObjects();
  frontClips_[0] = VIEW_X;
  frontClips_[1] = VIEW_Y;
  frontClips_[2] = GetGameWidth();
  frontClips_[3] = GetGameHeight();
  // One back clip, the play area itself: its list is list 1.
  sys::Array<sys::Array<int32_t>> backClips(1);
  backClips[0] = frontClips_;
  MakeZObjects(frontClips_, backClips);
  for (int32_t list = 0; list < SceneState::ZLIST_END; ++list) app.Zsort(list, (VIEW_Y - cam[1]) * 200);
  // Balloons (type 0) go over everything else of the play area, and only
  // while the screen is open and on top.
  constexpr int32_t noBalloons = AppData::GOBJTYPEBITS_ALL & ~(1 << AppData::GOBJTYPE_FUKIDASHI);
  app.DrawZSortObjects(g, SceneState::ZLIST_OFFSCREEN1, noBalloons, false);
  app.DrawZSortObjects(g, SceneState::ZLIST_NORMAL, noBalloons, false);
  if (state_ != STATE_OPEN && active) {
    app.DrawZSortObjects(g, SceneState::ZLIST_NORMAL, 1 << AppData::GOBJTYPE_FUKIDASHI, false);
    app.DrawEffect(g, cam[0] - VIEW_X, cam[1] - VIEW_Y);
  }
  drawTopBar(g);
  if (IsHangarInfo()) drawHangarInfo(g);
  drawBottomBar(g);
  return true;
}

void GameForm::MakeZObjects(const sys::Array<int32_t>& frontClips, const sys::Array<sys::Array<int32_t>>& backClips) {
  AppData& app = AppData::GetInstance();
  const int32_t scene = state_ == STATE_HANGAR ? SCENE_HANGAR : SCENE_PUB;
  const auto cam = cam_[static_cast<size_t>(scene)];
  errLine_ = 100;
  if (scene == SCENE_PUB) {
    RenderDistantView();
  } else if (app.hangar_) {
    app.hangar_->Render(VIEW_X - cam[0], VIEW_Y - cam[1], frontClips, backClips);
  }
  // In list order; an object's render leaves the lists of objects as they
  // are.
  const std::vector<RoomObjectPtr>* objects = nullptr;
  if (scene == SCENE_PUB) {
    objects = &app.pubObjects_;
  } else if (app.hangar_) {
    objects = &app.hangar_->roomObjects_;
  }
  if (objects) {
    for (size_t i = 0; i < objects->size(); ++i) {
      if (const RoomObjectPtr& obj = (*objects)[i]) obj->Render(VIEW_X, VIEW_Y, cam[0], cam[1], frontClips, backClips);
    }
  }
  i4_ = {VIEW_X, VIEW_Y, GetGameWidth(), GetGameHeight()};
  // The base keeps no battle view of its own: its 3D effects are those bound
  // to no view.
  app.DrawEffect3D(nullptr, VIEW_X - cam[0], VIEW_Y - cam[1]);
}

void GameForm::RenderDistantView() {
  AppData& app = AppData::GetInstance();
  const auto& cam = cam_[SCENE_PUB];
  for (const auto& [y, scroll, seb] : DISTVIEW_INFO) {
    const int32_t depth = y * 200 + (100 - scroll) * 2000 - 20000;
    app.InsertGameObject(SceneState::ZLIST_NORMAL, AppData::GOBJTYPE_PUB, -1, depth, seb, 0, VIEW_X - cam[0],
                         VIEW_Y + y - cam[1] * 100 / scroll);
  }
}

void GameForm::drawArenaPane(Graphics& g) {
  AppData& app = AppData::GetInstance();
  const int32_t y0 = VIEW_Y;
  const auto challenger = app.GetArenaChallenger();
  const bool pressed = GameView::GetInstance().CheckTouch(GameView::ID_ARENALOG);
  {
    if (pressed) g.PushBlendMode(Graphics::BLEND_COLOR, 255, 255, 255, 128);
    const sys::ScopeGuard unblend([&g, pressed] {
      if (pressed) g.PopBlendMode();
    });
    DrawSprite(g, app.resGame_, RESGAME_ARENA_PLATE, challenger ? 1 : 0, 0, y0 + 11);
    DrawSprite(g, app.resCom_, RESCOM_ARENA_MARK, 0, 1, y0 + 11);
    app.DrawNumImage(g, RESCOM_NUM_ARENA, app.GetArenaScore(), 20.0f, F(y0 + 13), 0, 0);
    // The challenger's balloon shows 9 repaints after it changed, for 60.
    const int32_t v = challenger ? challenger->vsFriendid_ : -1;
    if (v == vsFriendId_) {
      ++vsTime_;
    } else {
      vsFriendId_ = v;
      vsTime_ = -9;
    }
    if (challenger) {
      if (!challenger->members_.IsNull() && challenger->members_.Length() > 0 && challenger->members_[0]) {
        g.SetClip(0.0f, F(y0 + 12), 240.0f, 12.0f);
        const sys::ScopeGuard unclip([&g] { g.ClearClip(); });
        app.DrawHuman(g, 85, y0 + 25, 1, 2, *challenger->members_[0], 0, 0, -1);
      }
      if (vsTime_ >= 0 && vsTime_ < 60) app.DrawFukidashi(g, 85.0f, F(y0 + 14), AppData::FUKIDASHI_SYOUBU, vsTime_);
    }
  }
  const auto& guide = app.touchGuide_;
  if (!guide.IsNull() && TGUIDE_ARENA < guide.Length() && !guide[TGUIDE_ARENA].IsNull() &&
      guide[TGUIDE_ARENA].Length() > 0 && guide[TGUIDE_ARENA][0] == 1 && AppData::IsTopForm(this)) {
    // The pointer steps between x 95 and 94 every 10 frames.
    const int32_t loop = FormManager::GetInstance().loopCounter_;
    DrawSprite(g, app.resCom_, RESCOM_GUIDE_POINTER, 0, 95 + loop / 20 * 2 - loop / 10, y0 + 16);
  }
  bool fresh = false;
  {
    // The service's workers share the logs under their lock.
    const std::lock_guard<std::recursive_mutex> lock(app.arenaLogLock_);
    for (const auto& logs : app.arenaLog_) {
      for (const auto& log : logs) fresh = fresh || (log && log->new_);
    }
  }
  if (fresh) app.DrawNew(g, 37, y0 + 10, 0, 0.67f);
  auto option = TouchOption::Create(TouchOption::FLAG_MAX_PRIORITY);
  option->Margin(10, 10, 10, 10);
  GameView::AddTouch(g, GameView::ID_ARENALOG, 0, y0 + 11, challenger ? 100 : 50, 14, GameView::VALUE_DUMMY, option);
}

void GameForm::drawUsingItems(Graphics& g) {
  AppData& app = AppData::GetInstance();
  const auto& items = app.usingItems_;
  const int64_t now = AppData::GetTimeMillis();
  const int32_t y = VIEW_Y + 16;
  bool staminaSpeed = false;
  // From the last to the first, so the first ends on top.
  for (size_t k = items.size(); k-- > 0;) {
    const LongArray& row = items[k];
    if (row.IsNull() || row.Length() < 3) continue;
    const int64_t id = row[0];
    if (id < 0 || id >= app.itemData_.Length() || !app.itemData_[static_cast<int32_t>(id)]) continue;
    const auto& item = app.itemData_[static_cast<int32_t>(id)];
    const int32_t x = VIEW_X + GetGameWidth() - 15 * (static_cast<int32_t>(k) + 1);
    app.DrawIcon(g, x, y, item, true);
    const int64_t remaining = std::max<int64_t>(row[1] + row[2] - now, 0);
    g.PushMatrix(orvel::Matrix::Scale(0.5f, 0.5f, 0, 0));
    const sys::ScopeGuard unscale([&g] { g.PopMatrix(); });
    app.DrawTimeDigital(g, x + 7, VIEW_Y + 26, remaining, 2, true);
    if (item->IsUseCafe() && item->toolUseEffect_[0] == ItemData::USEEFF_STAMINA_SPEED) staminaSpeed = true;
  }
  if (staminaSpeed) DrawSprite(g, app.resCom_, RESCOM_STAMINA_SPEED, 0, 87, VIEW_Y - 5);
}

void GameForm::drawQuestBoard(Graphics& g) {
  AppData& app = AppData::GetInstance();
  const auto board = GetRoomObject(RoomObject::TYPE_QUEST, SCENE_PUB);
  if (!board || !app.Check(AppData::FLAG_QUEST)) return;
  // A camera on the board of the pub, seen through a small window.
  const int32_t camX = sys::ToInt(board->x_) - 1;
  const int32_t camY = sys::ToInt(board->y_ - board->h_);
  {
    g.SetClip(F(VIEW_X + 1), F(VIEW_Y + 12), 33.0f, 19.0f);
    const sys::ScopeGuard unclip([&g] { g.ClearClip(); });
    DrawSprite(g, app.resPub_, RESPUB_QUEST_WALL, 0, VIEW_X - camX + 137, VIEW_Y - camY + 183);
    app.ClearZSortObjects();
    board->Render(VIEW_X + 17, VIEW_Y + 7, camX, camY, sys::Array<int32_t>(),
                  sys::Array<sys::Array<int32_t>>());
    app.DrawZSortObjects(g, SceneState::ZLIST_NORMAL, false);
  }
  g.DrawRect2(F(VIEW_X), F(VIEW_Y + 11), 35.0f, 21.0f, Graphics::GetColorOfRGB(148, 182, 197));
  auto option = TouchOption::Create();
  option->Keys(orvel::Canvas::KEY_USER2);
  GameView::AddTouch(g, GameView::ID_DLGCMD, VIEW_X + 1, VIEW_Y + 12, 33, 19, 0, option);
}

void GameForm::addTouchAreas(Graphics& g) {
  GameView& view = GameView::GetInstance();
  const int32_t h = gameViewHeight();
  const int32_t w = GetGameWidth();
  // A drag under way keeps the whole surface, so the finger may leave the
  // play area.
  if (view.CheckFirstTouch(GameView::ID_CAMERA)) {
    GameView::AddTouch(g, GameView::ID_CAMERA, -1000, -1000, 2000, 2000, 0,
                       TouchOption::Drag(1, 1, TouchOption::FLAG_CANCEL_SCREEN_LIMIT | TouchOption::FLAG_TOP_PRIORITY));
  } else {
    GameView::AddTouch(g, GameView::ID_CAMERA, VIEW_X, VIEW_Y, w, h - VIEW_Y - BOTTOM_INFO_BAR, 0,
                       TouchOption::Drag(1, 1));
  }
  // A click on the top bar is the right soft key.
  GameView::AddTouch(g, GameView::ID_KEYCLICK, VIEW_X, -200, w, VIEW_Y + 210, GameView::KEYID_SOFT2,
                     TouchOption::Create(TouchOption::FLAG_CANCEL_SCREEN_LIMIT));
  if ((state_ != STATE_PUB && state_ != STATE_HANGAR) || !defaultBottomBar()) return;
  // The bottom bar's stored items, aircraft and lab work: a tap sets select_
  // and sends KEY_USER1.
  constexpr std::array<std::array<int32_t, 2>, 3> buttons = {{{0, 86}, {86, 94}, {180, 60}}};
  for (size_t i = 0; i < buttons.size(); ++i) {
    auto option = TouchOption::Create(TouchOption::FLAG_TOUCH_LIGHT);
    option->Margin(0, 0, 0, 0).Keys(orvel::Canvas::KEY_USER1);
    GameView::AddTouch(g, GameView::ID_DLGSEL, buttons[i][0], h - BOTTOM_INFO_BAR, buttons[i][1], BOTTOM_INFO_BAR,
                       GameView::VALUE_SELECT + static_cast<int32_t>(i), option);
  }
}

}  // namespace game
