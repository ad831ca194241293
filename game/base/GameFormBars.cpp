// The base screen's status bars, drawn into the cached picture: the top bar
// (rank, stamina and the rank-point notice), the hangar's capacity strip a
// menu may ask for, and the bottom bar (what the scene cursor points at, or
// the store, the aircraft and the lab work with the two reminders).
//
// Numbers are image fonts of the common set (font N is its bank N, frame 10
// the slash or colon); right-aligned means Graphics::ANCHOR_RIGHT.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/sys/Exception.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/JString.h"
#include "game/base/GameForm.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/base/LaboTask.h"
#include "game/base/RoomObject.h"
#include "game/core/AppData.h"
#include "game/core/ResourceBanks.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/model/Airplane.h"

namespace game {

using orvel::Graphics;

namespace {

constexpr int32_t RIGHT = Graphics::ANCHOR_RIGHT;
constexpr int32_t LEFT_TOP = Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP;
constexpr int32_t RIGHT_TOP = Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP;
// The frame of a number font that holds its slash or colon.
constexpr int32_t FONT_SIGN = 10;

// Banks of the game set.
constexpr int32_t RESGAME_TOP_BAR = 1;
constexpr int32_t RESGAME_RANK_GAUGE = 11;
constexpr int32_t RESGAME_STAMINA_GAUGE = 13;
constexpr int32_t RESGAME_OBJECT_BAR = 16;
constexpr int32_t RESGAME_SWEEP_GAUGE = 53;
constexpr int32_t RESGAME_BOTTOM_BAR = 54;
constexpr int32_t RESGAME_BAR_ICON = 55;
constexpr int32_t RESGAME_STAMINA_FULL = 77;
// Images of the sets whose sizes place the member bar.
constexpr int32_t IMGGAME_OBJECT_BAR = 52;
constexpr int32_t IMGCOM_LEVEL_FRAME = 61;
constexpr int32_t IMGCOM_LEVEL_CAPTION = 37;
// Banks of the common set.
constexpr int32_t RESCOM_RECOVERY = 54;
constexpr int32_t RESCOM_LEVEL_FRAME = 66;
constexpr int32_t RESCOM_LEVEL_CAPTION = 10;
constexpr int32_t RESCOM_PLANE_TYPE = 117;
// Number fonts.
constexpr int32_t FONT_NOTICE = 65;
constexpr int32_t FONT_RANK = 83;
constexpr int32_t FONT_CLOCK = 84;
constexpr int32_t FONT_LEVEL = 88;
constexpr int32_t FONT_STAMINA = 164;
constexpr int32_t FONT_AIRPLANE = 176;
constexpr int32_t FONT_AIRPLANE_OVER = 177;
constexpr int32_t FONT_STORE = 178;
constexpr int32_t FONT_STORE_OVER = 179;
// The store's sweep runs every six hours; its gauge empties over them.
constexpr int64_t SWEEP_PERIOD = 21600000;

float F(int32_t v) { return static_cast<float>(v); }

// The bank in its own current frame.
void Sprite(Graphics& g, orvel::ResourceManager& set, int32_t seb, int32_t x, int32_t y) {
  BankAt(set, seb);
  set.DrawSeb(g, F(x), F(y), seb);
}

void Sprite(Graphics& g, orvel::ResourceManager& set, int32_t seb, int32_t frame, int32_t x, int32_t y) {
  BankAt(set, seb);
  set.DrawSeb(g, F(x), F(y), seb, frame);
}

void Anchored(Graphics& g, orvel::ResourceManager& set, int32_t seb, int32_t frame, int32_t x, int32_t y,
              int32_t anchor) {
  BankAt(set, seb);
  set.DrawSebAnchor(g, F(x), F(y), seb, frame, anchor);
}

// A picture's size, 0 for one the set lacks.
const orvel::Image* ImageOf(const orvel::ResourceManager& set, int32_t img) {
  if (set.img.IsNull() || img < 0 || img >= set.img.Length()) return nullptr;
  return set.img[img].get();
}
int32_t ImageWidth(const orvel::ResourceManager& set, int32_t img) {
  const orvel::Image* image = ImageOf(set, img);
  return image != nullptr ? image->GetWidth() : 0;
}
int32_t ImageHeight(const orvel::ResourceManager& set, int32_t img) {
  const orvel::Image* image = ImageOf(set, img);
  return image != nullptr ? image->GetHeight() : 0;
}

// Count, slash and maximum, right-aligned on maxRight: the slash stands
// pitch pixels left of it per digit of the maximum (less slashGap), the count
// countGap further. The count is in the over font once it exceeds the
// maximum.
void CountOfMax(AppData& app, Graphics& g, int64_t count, int64_t max, int32_t maxRight, int32_t y, int32_t font,
                int32_t overFont, int32_t pitch, int32_t slashGap, int32_t countGap) {
  const int32_t digits = Util::GetNumFigures(max);
  app.DrawNumImage(g, font, max, F(maxRight), F(y), 0, RIGHT);
  Anchored(g, SetAt(app.resCom_), font, FONT_SIGN, maxRight - slashGap - pitch * digits, y, RIGHT);
  app.DrawNumImage(g, count > max ? overFont : font, count, F(maxRight - countGap - pitch * digits), F(y), 0, RIGHT);
}

}  // namespace

void GameForm::drawTopBar(Graphics& g) {
  AppData& app = AppData::GetInstance();
  orvel::ResourceManager& game = SetAt(app.resGame_);
  const auto& ints = app.save_->ints;
  Sprite(g, game, RESGAME_TOP_BAR, 0, 0);
  app.DrawNumImage(g, FONT_RANK, ints[AppData::SAVEI_RANK], 47, 5, 0, RIGHT);
  // The rank gauge, full without a next rank (and where the next rank lies
  // within one point, so the share has no divisor).
  const int64_t next = app.GetNextRankPoint();
  const int64_t points = ints[AppData::SAVEI_RANKPOINT];
  const int64_t w = next <= 1 ? 1000 : std::min<int64_t>(1000, points * 1000 / (next - 1));
  app.DrawSeb(&g, 10, 16, BankAt(game, RESGAME_RANK_GAUGE), game.img, 0, static_cast<int32_t>(w), 1000);

  const int32_t stamina = ints[AppData::SAVEI_STAMINA];
  const int32_t staminaMax = app.GetStaminaMax();
  app.DrawNumImage(g, FONT_STAMINA, stamina, 84, 11, 0, RIGHT);
  if (stamina < staminaMax) {
    // Seconds until the next point comes back.
    const int64_t period = app.GetStaminaTime();
    const int64_t t = std::clamp<int64_t>(period - app.save_->lngs[AppData::SAVEL_STAMINA_ELAPSE_TIME] / 1000, 0,
                                          std::max<int64_t>(period, 0));
    app.DrawNumImage(g, FONT_CLOCK, t % 60 < 10 ? String(u"0") : String(u""), t % 60, String(u""), 113, 3, 0, RIGHT);
    if (t >= 60) {
      Anchored(g, SetAt(app.resCom_), FONT_CLOCK, FONT_SIGN, 102, 3, RIGHT);
      app.DrawNumImage(g, FONT_CLOCK, t / 60, 97, 3, 0, RIGHT);
    }
  } else {
    Sprite(g, game, RESGAME_STAMINA_FULL, 94, 3);
  }
  if (app.GetReviseStaminaRatio() <= 99) Anchored(g, SetAt(app.resCom_), RESCOM_RECOVERY, 2, 115, 12, RIGHT);
  // The stamina column grows upwards from y 21; any stamina shows a line.
  const auto box = BankAt(game, RESGAME_STAMINA_GAUGE).GetBoundingRect(0);
  const int32_t gaugeH = box[3];
  const int64_t share = staminaMax >= 1 ? int64_t{stamina} * (gaugeH - 1) / staminaMax : 0;
  const auto fill = static_cast<int32_t>(std::clamp<int64_t>(share + (stamina >= 1 ? 1 : 0), 0, std::max(gaugeH, 0)));
  if (fill > 0) app.DrawSebRepeat(g, game, 57, 21 - fill, RESGAME_STAMINA_GAUGE, 0, box[2], fill);

  // The rank-point notice; the frame update advances it, the picture only
  // reads it (frame 1 is the first shown).
  const int32_t frame = ints[AppData::SAVEI_RANKPOINT_NOTICE_FRAME];
  const int32_t value = ints[AppData::SAVEI_RANKPOINT_NOTICE_VALUE];
  if (state_ != STATE_OPEN && frame > 0 && value > 0) {
    app.DrawNumImage(g, FONT_NOTICE, String(u":"), value, String(u""), 31, F(17 - Util::Easing2(0, 6, 12, frame, 80)),
                     0, Graphics::ANCHOR_CENTER);
  }
}

void GameForm::drawHangarInfo(Graphics& g) {
  AppData& app = AppData::GetInstance();
  orvel::ResourceManager& game = SetAt(app.resGame_);
  Sprite(g, game, RESGAME_BOTTOM_BAR, 1, 0, VIEW_Y - 3);
  Sprite(g, game, RESGAME_BAR_ICON, 2, 0, VIEW_Y - 2);
  CountOfMax(app, g, static_cast<int64_t>(app.airplanes_.size()), app.GetAirplaneMax(), 66, VIEW_Y + 1, FONT_AIRPLANE,
             FONT_AIRPLANE_OVER, 8, 1, 10);
}

bool GameForm::defaultBottomBar() {
  const RoomObjectPtr pointed = GetTouchObject(false);
  if (!pointed) return true;
  if (pointed->type_ == RoomObject::TYPE_PLANE) return pointed->GetPlane() == nullptr;
  if (pointed->type_ == RoomObject::TYPE_CHARA) {
    const auto chara = pointed->GetChara();
    return !(chara && chara->state_ == Character::STATE_MEMBER);
  }
  return true;
}

void GameForm::drawBottomBar(Graphics& g) {
  AppData& app = AppData::GetInstance();
  orvel::ResourceManager& game = SetAt(app.resGame_);
  orvel::ResourceManager& com = SetAt(app.resCom_);
  const int32_t h = gameViewHeight();
  const int32_t vw = gameViewWidth();
  const RoomObjectPtr pointed = GetTouchObject(false);

  // An aircraft: its type, name and either its work in a workshop or its
  // durability.
  const auto plane = pointed && pointed->type_ == RoomObject::TYPE_PLANE ? pointed->GetPlane() : nullptr;
  if (plane) {
    Sprite(g, game, RESGAME_OBJECT_BAR, 0, h - 26);
    Sprite(g, com, RESCOM_PLANE_TYPE, plane->GetPlaneType(), 8, h - 20);
    g.SetColor(255, 255, 255);
    g.DrawText(plane->GetName(), 28, F(h - 19), 95, LEFT_TOP);
    const auto workshop = plane->GetWorkshop();
    if (workshop && workshop->laboTask_.type_ != LaboTask::TYPE_NONE) {
      const int32_t type = workshop->laboTask_.type_;
      const String label = type == LaboTask::TYPE_IMPROVE  ? LT(u"改修")
                           : type == LaboTask::TYPE_REPAIR ? LT(u"修理")
                                                           : String(u"");
      g.DrawString(label, F(vw - 56), F(h - 19), RIGHT_TOP, static_cast<int32_t>(0xFF64C8FFu));
      g.DrawString(AppData::GetTimeText(workshop->laboTask_.GetRemainingTime(), true), F(vw - 8), F(h - 19), RIGHT_TOP,
                   static_cast<int32_t>(0xFFFFFFFFu));
    } else {
      g.DrawString(LT(u"耐久"), F(vw - 56), F(h - 19), RIGHT_TOP, static_cast<int32_t>(0xFF64C8FFu));
      app.DrawDurabilityGauge(g, vw - 52, h - 19, 44, *plane, true);
    }
    return;
  }

  // A squadron member: name, level and experience.
  const auto chara = pointed && pointed->type_ == RoomObject::TYPE_CHARA ? pointed->GetChara() : nullptr;
  if (chara && chara->state_ == Character::STATE_MEMBER) {
    Sprite(g, game, RESGAME_OBJECT_BAR, 0, h - 26);
    g.SetColor(255, 255, 255);
    g.DrawText(chara->name_, 8, F(h - 19), 72, LEFT_TOP);
    const int32_t bx = vw - 58;
    const int32_t my = h - 26 + ImageHeight(game, IMGGAME_OBJECT_BAR) / 2;
    const int32_t frameW = ImageWidth(com, IMGCOM_LEVEL_FRAME);
    Anchored(g, com, RESCOM_LEVEL_FRAME, 0, bx, my - ImageHeight(com, IMGCOM_LEVEL_FRAME) / 2, RIGHT);
    app.DrawExpGauge(g, bx, h - 19, 50, chara->exp_, chara->GetNextExp(), 0);
    if (orvel::Language::GetLanguageCode() == String(u"zh-CN")) {
      Anchored(g, com, RESCOM_LEVEL_CAPTION, 2, bx - frameW - 16, my - ImageHeight(com, IMGCOM_LEVEL_CAPTION) / 2,
               RIGHT);
    } else {
      Anchored(g, com, RESCOM_LEVEL_CAPTION, 0, bx - frameW - 16, h - 15, RIGHT);
    }
    app.DrawNumImage(g, FONT_LEVEL, chara->level_, F(bx - frameW - 1), F(h - 18), 0, RIGHT);
    return;
  }

  // The default bar.
  Sprite(g, game, RESGAME_BOTTOM_BAR, 0, h - 24);
  int32_t storeY = h - 14;
  if (app.save_->ints[AppData::SAVEI_STORE_OVERFLOW] != 0) {
    Sprite(g, game, RESGAME_BAR_ICON, 1, 2, h - 19);
    Sprite(g, game, RESGAME_SWEEP_GAUGE, 0, 21, h - 5);
    const int64_t since = AppData::GetTimeMillis() - app.save_->lngs[AppData::SAVEL_SWEEP_TIME];
    const auto left = static_cast<int32_t>(std::clamp<int64_t>(1000 - since * 1000 / SWEEP_PERIOD, 0, 1000));
    app.DrawSeb(&g, 22, h - 4, BankAt(game, RESGAME_SWEEP_GAUGE), game.img, 1, left, 1000);
    storeY = h - 16;
  } else {
    Sprite(g, game, RESGAME_BAR_ICON, 0, 4, h - 18);
  }
  CountOfMax(app, g, app.GetStoreItemNum(), app.GetStoreItemMax(), 77, storeY, FONT_STORE, FONT_STORE_OVER, 7, 1, 9);

  const bool salvage = !app.salvageAirplanes_.empty();
  Sprite(g, game, RESGAME_BAR_ICON, 2, salvage ? 91 : 94, h - 19);
  const int32_t ax = salvage ? 150 : 160;
  CountOfMax(app, g, static_cast<int64_t>(app.airplanes_.size()), app.GetAirplaneMax(), ax, h - 16, FONT_AIRPLANE,
             FONT_AIRPLANE_OVER, 8, 1, 10);
  if (salvage) {
    Sprite(g, game, RESGAME_BAR_ICON, 3, 156, h - 19);
    app.DrawNumImage(g, FONT_AIRPLANE_OVER, static_cast<int64_t>(app.salvageAirplanes_.size()), 174, F(h - 16), 0,
                     RIGHT);
  }

  // The lab work: the workshops and laboratories that stand finished, and
  // of those at work the one that ends first (the first on a tie).
  int32_t labs = 0;
  std::vector<HangarFloorPtr> running;
  HangarFloorPtr first;
  if (app.hangar_) {
    const auto& rows = app.hangar_->floors_;
    for (int32_t yi = 0; !rows.IsNull() && yi < rows.Length(); ++yi) {
      const auto& row = rows[yi];
      for (int32_t xi = 0; !row.IsNull() && xi < row.Length(); ++xi) {
        const HangarFloorPtr& floor = row[xi];
        if (!floor || floor->state_ != HangarFloor::STATE_NORMAL) continue;
        if (floor->modelId_ != HangarFloor::MODEL_WORKSHOP && floor->modelId_ != HangarFloor::MODEL_LABORATORY) {
          continue;
        }
        ++labs;
        if (floor->laboTask_.type_ == LaboTask::TYPE_NONE) continue;
        running.push_back(floor);
        if (!first || floor->laboTask_.GetRemainingTime() < first->laboTask_.GetRemainingTime()) first = floor;
      }
    }
  }
  if (running.empty()) {
    Sprite(g, game, RESGAME_BAR_ICON, 4, 192, h - 18);
    app.DrawNumImage(g, FONT_AIRPLANE, labs, 227, F(h - 16), 0, RIGHT);
  } else {
    Sprite(g, game, RESGAME_BAR_ICON, first->GetWorkIcon(), 186, h - 18);
    if (running.size() == 1) {
      app.DrawWorkGauge(g, 210, h - 13, 28, first->laboTask_.GetProgressRatio(), 100);
    } else {
      app.DrawWorkGauge(g, 210, h - 17, 28, first->laboTask_.GetProgressRatio(), 100);
      std::vector<HangarFloorPtr> others;
      for (const auto& floor : running) {
        if (floor != first) others.push_back(floor);
      }
      const int32_t parts = others.size() > 2 ? 3 : 2;
      for (int32_t k = 0; k < parts && k < static_cast<int32_t>(others.size()); ++k) {
        const auto area = AppData::GetEvenlyDivisionArea(0, 28, -1, k, parts);
        app.DrawWorkGauge(g, 210 + area[0], h - 10, area[1] - area[0],
                          others[static_cast<size_t>(k)]->laboTask_.GetProgressRatio(), 100);
      }
    }
  }

  // The reminders count one step per repaint while nothing else pops up.
  if (!app.popupMessages_.empty() || !app.popupScriptBuffer_.empty() || !Active()) return;
  for (size_t j = 0; j < noticeGarbageShow_.size(); ++j) {
    if (!noticeGarbageShow_[j]) continue;
    const int32_t f = ++noticeGarbageFrame_[j];
    if (f > 60) {
      noticeGarbageShow_[j] = false;
      continue;
    }
    if (f < 0) continue;
    const String text = LT(u"あと <0>", AppData::GetTimeTextUnit(noticeGarbageRemaining_[j], true));
    const int32_t width = g.StringWidth(text);
    const int32_t tail = j == 0 ? 10 : 162;
    // A hop of one line every other four frames, four times.
    const int32_t lift = f < 32 && f / 4 % 2 == 1 ? 1 : 0;
    app.DrawFukidashiWindow2(g, std::max(tail - width / 2, 5), h - 17 - lift, width, true, tail, text, true);
  }
}

}  // namespace game
