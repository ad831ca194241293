/*
 * Plays the brief ghost that grows and fades over something just touched. Init records what was
 * touched and starts the clock, Frame moves the effect and reports when its life is over, and Draw
 * turns the age into a step number and picks the drawing by id_. Apart from the button, which
 * scales its image itself, the cases work out a pivot in design units and hand their drawing to
 * ghost, which sets up scale, place and additive blending. Room objects and aircraft keep the pose
 * of the first draw in var_, where DrawRoomObject reads it.
 */
#include "game/core/TouchEffect.h"

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "engine/sys/Clock.h"
#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/SurfaceBase.h"
#include "framework/app/TouchComponent.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/runtime/math/Graph.h"
#include "framework/io/resource/Seb.h"
#include "game/base/GameForm.h"
#include "game/base/RoomObject.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/model/ShapeData.h"
#include "game/sortie/FieldForm.h"

namespace game {

using orvel::Graphics;

namespace {

float F(int32_t v) { return static_cast<float>(v); }

// A rectangle argument: the box kinds' own array, or the first four values
// of the list the shell passes.
std::optional<TouchEffect::Rect> RectOf(const std::any& arg) {
  // The pointer form of any_cast gives null on another type instead of throwing, so a mismatch
  // ends as nullopt and the caller draws nothing.
  if (const auto* rect = std::any_cast<TouchEffect::Rect>(&arg)) return *rect;
  if (const auto* list = std::any_cast<std::vector<int32_t>>(&arg); list != nullptr && list->size() >= 4) {
    return TouchEffect::Rect{(*list)[0], (*list)[1], (*list)[2], (*list)[3]};
  }
  return std::nullopt;
}

// {x, y, frame} of a field arrow.
std::optional<std::array<int32_t, 3>> ArrowOf(const std::any& arg) {
  if (const auto* a = std::any_cast<std::array<int32_t, 3>>(&arg)) return *a;
  if (const auto* list = std::any_cast<std::vector<int32_t>>(&arg); list != nullptr && list->size() >= 3) {
    return std::array<int32_t, 3>{(*list)[0], (*list)[1], (*list)[2]};
  }
  return std::nullopt;
}

// Drawing calls apply the open local matrices around the point they are
// given, so a piece at (x, y) of design units is drawn at the origin under
// a level that moves it there: the ghost's scale and place then apply to
// the piece's position as well as to its size.
template <class Draw>
void DrawAt(Graphics& g, int32_t x, int32_t y, Draw draw) {
  g.PushMatrix(orvel::Matrix::Translate(F(x), F(y)));
  const sys::ScopeGuard pop([&g] { g.PopMatrix(); });
  draw();
}

const orvel::Seb* BankOf(const std::shared_ptr<orvel::ResourceManager>& set, int32_t seb) {
  if (!set || set->seb.IsNull() || seb < 0 || seb >= set->seb.Length()) return nullptr;
  return set->seb[seb].get();
}

// The base screen's camera {x, y} of a scene, {0, 0} without the screen.
std::array<int32_t, 2> BaseCamera(const AppData& app, int32_t scene) {
  const auto* form = dynamic_cast<const GameForm*>(app.frmGame_.get());
  if (form == nullptr || scene < 0 || scene > 1) return {0, 0};
  return form->cam_[static_cast<size_t>(scene)];
}

std::array<int32_t, 2> FieldCamera(const AppData& app) {
  const auto* form = dynamic_cast<const FieldForm*>(app.frmField_.get());
  return form == nullptr ? std::array<int32_t, 2>{0, 0} : std::array<int32_t, 2>{form->camX_, form->camY_};
}

// The room object's place {x, y} on the play area: its foot point, lifted
// by its height and by the parallax share of the camera.
std::array<int32_t, 2> RoomPlace(const AppData& app, const RoomObject& obj) {
  const auto cam = BaseCamera(app, obj.scene_);
  // A scroll_ of 0 means no parallax and must not reach the division. The value is a percentage
  // divisor: camera y 50 with scroll_ 200 lifts the object by 25 more.
  const int32_t scroll = obj.scroll_ == 0 ? 0 : sys::Div(cam[1] * 100, obj.scroll_);
  return {GameForm::VIEW_X + sys::ToInt(obj.x_) - cam[0],
          GameForm::VIEW_Y + sys::ToInt(obj.y_) - sys::ToInt(obj.h_) - scroll};
}

// The body sprite bank of an object that stands for a character: the
// resident set for a resident, else the body set; null for other objects.
const orvel::Seb* BodyBank(const AppData& app, const RoomObject& obj) {
  const auto chara = obj.GetChara();
  if (!chara || obj.seb_ < 0) return nullptr;
  // DrawRoomObject picks between DrawResident and DrawHuman by the same talk_ test; the two must
  // agree, or the pivot is measured on another figure than the one drawn.
  return BankOf(chara->talk_ != -1 ? app.resResident_ : app.resBody_, obj.seb_);
}

}  // namespace

int64_t TouchEffect::Now() { return sys::Clock::Current().MonotonicNanos() / 1000000; }

void TouchEffect::Init(const std::shared_ptr<orvel::SurfaceBase>& surface, int32_t id, float x, float y,
                       const orvel::TouchComponent* component, std::any arg) {
  surface_ = surface;
  id_ = id;
  x_ = x;
  y_ = y;
  arg_ = std::move(arg);
  // Both times start equal, so the first Frame moves by the time since Init.
  time_ = lastFrameTime_ = Now();
  key_ = component != nullptr ? component->GetKey() : 0;
  vx_ = vy_ = ax_ = ay_ = 0;
  // A pose left from an earlier use would otherwise be drawn for the new object.
  var_.reset();
}

bool TouchEffect::Frame() {
  const int64_t now = Now();
  const auto e = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(now - time_)));
  // An age equal to LIFE_MILLIS already ends the effect, and nothing moves in that call.
  if (e > LIFE_MILLIS - 1) return true;
  const float dt = static_cast<float>(now - lastFrameTime_) / 1000.0f;
  // Braking stops at rest: a speed that changes sign is set to 0 and does not turn round. With v
  // 10, a -50 and dt 0.25 the sum is -2.5, so v becomes 0.
  const auto step = [dt](float& v, float a) {
    const float before = v;
    v += a * dt;
    if ((before >= 0) != (v >= 0)) v = 0;
  };
  x_ += vx_ * dt;
  y_ += vy_ * dt;
  step(vx_, ax_);
  step(vy_, ay_);
  lastFrameTime_ = now;
  return false;
}

// Two outlines around a fill, each set in by 1 on every side. For 10 by 8 the outlines are given 9
// by 7 and 7 by 5, and the fill 6 by 4.
void TouchEffect::FillRect3(Graphics& g, int32_t x, int32_t y, int32_t width, int32_t height, int32_t color1,
                            int32_t color2, int32_t color3) {
  // Colours are 0xRRGGBB: 0xBC9277 gives 188, 146, 119.
  const auto rgb = [&g](int32_t c) { g.SetColor((c >> 16) & 255, (c >> 8) & 255, c & 255); };
  rgb(color1);
  DrawAt(g, x, y, [&] { g.DrawRect(0, 0, F(width - 1), F(height - 1)); });
  rgb(color2);
  DrawAt(g, x + 1, y + 1, [&] { g.DrawRect(0, 0, F(width - 3), F(height - 3)); });
  rgb(color3);
  DrawAt(g, x + 2, y + 2, [&] { g.FillRect(0, 0, F(width - 4), F(height - 4)); });
}

void TouchEffect::Draw(Graphics& g) {
  if (!surface_) return;
  const int64_t age = Now() - time_;
  const auto n = static_cast<int32_t>(age / STEP_MILLIS);
  // Steps count from 0, so step 8, or 4 for two of the ids, is the last to draw even if Frame has
  // not ended the effect yet.
  const int32_t lastStep = id_ == ID_CARD || id_ == ID_TARGET ? 4 : 8;
  if (n > lastStep) return;
  const float s = surface_->GetScaleRatio() / 100.0f;
  const auto sxPos = static_cast<float>(surface_->GetX());
  const auto syPos = static_cast<float>(surface_->GetY());
  const auto nf = static_cast<float>(n);
  switch (id_) {
    case ID_BUTTON: {
      const auto* arg = std::any_cast<ButtonArg>(&arg_);
      if (arg == nullptr || !arg->image) return;
      // o is the whole growth, and half of it is taken from the position so that the centre stays:
      // with s 2 at step 4 the image is 20 wider and starts 10 further left.
      const float o = s * 2.5f * nf;
      const auto& r = arg->region;
      const auto src = [](float v) { return sys::ToInt(v + 0.5f); };
      // The two ratios add up to 255 at each step, moving from 160 and 95 at step 0 to 16 and 239
      // at step 8.
      g.PushRenderMode(Graphics::OP_ADD, 160 - 18 * n, 95 + 18 * n);
      const sys::ScopeGuard restore([&g] { g.PopRenderMode(); });
      g.DrawScaledImage(arg->image, s * x_ + sxPos - o / 2, s * y_ + syPos - o / 2, o + s * r[0], o + s * r[1],
                        src(r[2]), src(r[3]), src(r[4]), src(r[5]));
      break;
    }
    case ID_GRADATION_BOX: {
      const auto* rect = std::any_cast<Rect>(&arg_);
      if (rect == nullptr) return;
      const auto& r = *rect;
      // Grows from 1 to 1.2 about the box's centre; dividing as float keeps the half of an odd
      // width.
      ghost(g, 1 + 0.025f * nf, F(r[0]) + F(r[2]) / 2, F(r[1]) + F(r[3]) / 2, 160 - 18 * n, 95 + 18 * n,
            [&] { FillRect3(g, r[0], r[1], r[2], r[3], 0xBC9277, 0xFFFFFF, 0xDCFF5B); });
      break;
    }
    case ID_ROOMOBJ: {
      const auto* held = std::any_cast<std::shared_ptr<RoomObject>>(&arg_);
      AppData* app = AppData::Current();
      if (held == nullptr || !*held || app == nullptr) return;
      const RoomObject& obj = **held;
      // The live object may go on animating, so its pose is frozen at the first draw and stays for
      // the whole effect.
      if (!var_.has_value()) var_ = std::array<int32_t, 2>{obj.frame_, obj.count_};
      const auto pose = std::any_cast<std::array<int32_t, 2>>(var_);
      const orvel::Seb* body = BodyBank(*app, obj);
      const int32_t spriteH = body == nullptr ? 0 : AppData::GetBRectSeb(*body, 0, 0, pose[0])[3];
      const auto place = RoomPlace(*app, obj);
      // place is the foot point, so the pivot lies a third of the body's height above it, 20 for a
      // body 60 high, and on the foot itself without a body.
      ghost(g, 2 + 0.3f * nf, F(place[0]), F(place[1] - spriteH / 3), 128 - 15 * n, 127 + 15 * n,
            [&] { DrawRoomObject(g, obj); });
      break;
    }
    case ID_FIELD_ARW: {
      const auto arrow = ArrowOf(arg_);
      AppData* app = AppData::Current();
      if (!arrow || app == nullptr) return;
      const orvel::Seb* bank = BankOf(app->resField_, FIELD_ARROW_SEB);
      if (bank == nullptr) return;
      const auto cam = FieldCamera(*app);
      // Map to screen: with camera x 120 an arrow at 300 lands at VIEW_X + 180.
      const int32_t dx = (*arrow)[0] + FieldForm::VIEW_X - cam[0];
      const int32_t dy = (*arrow)[1] + FieldForm::VIEW_Y - cam[1];
      const auto box = AppData::GetBRectSeb(*bank, 0, 0, (*arrow)[2]);
      // The box is relative to the drawing point, so the pivot is the middle of the arrow as
      // drawn.
      ghost(g, 2 + 0.3f * nf, F(dx + box[0] + box[2] / 2), F(dy + box[1] + box[3] / 2), 128 - 15 * n, 127 + 15 * n,
            [&] { DrawAt(g, dx, dy, [&] { app->resField_->DrawSeb(g, 0, 0, FIELD_ARROW_SEB, (*arrow)[2]); }); });
      break;
    }
    case ID_FIELD_CELL: {
      const auto* cell = std::any_cast<FieldCellArg>(&arg_);
      AppData* app = AppData::Current();
      if (cell == nullptr || !cell->chip || app == nullptr) return;
      const auto held = Field::GetCellLocation(cell->px, cell->py);
      // True when the held point falls in the touched chip's own cell. The marker is then placed
      // straight at px, py, without the camera shift a plain cell gets.
      const bool marker = held[0] == cell->chip->xi_ && held[1] == cell->chip->yi_;
      const int32_t seb = marker ? FIELD_MARKER_SEB : FIELD_CELL_SEB;
      const orvel::Seb* bank = BankOf(app->resField_, seb);
      if (bank == nullptr) return;
      int32_t dx = 0;
      int32_t dy = 0;
      int32_t boxFrame = 0;
      if (marker) {
        // The marker bobs 4 units up and down, 35 degrees a count.
        constexpr double kDegree = 3.14159265358979323846 / 180.0;
        dx = cell->px;
        dy = cell->py + sys::ToInt(4.0 * std::sin(35.0 * kDegree * cell->count)) - 11;
        // The box moves on one frame every 3 counts: with 4 frames, count 14 gives 4 and wraps to
        // 0. It serves the pivot only.
        boxFrame = sys::Mod(cell->count / 3, bank->GetMaxFrame());
      } else {
        const auto cam = FieldCamera(*app);
        dx = cell->chip->x_ + FieldForm::VIEW_X - cam[0];
        dy = cell->chip->y_ + FieldForm::VIEW_Y - cam[1];
      }
      const auto box = AppData::GetBRectSeb(*bank, 0, 0, boxFrame);
      ghost(g, 2 + 0.3f * nf, F(dx + box[0] + box[2] / 2), F(dy + box[1] + box[3] / 2), 128 - 15 * n, 127 + 15 * n,
            [&] { DrawAt(g, dx, dy, [&] { app->resField_->DrawSeb(g, 0, 0, seb, 0); }); });
      break;
    }
    case ID_PLANE: {
      const auto* held = std::any_cast<std::shared_ptr<RoomObject>>(&arg_);
      AppData* app = AppData::Current();
      if (held == nullptr || !*held || app == nullptr) return;
      const RoomObject& obj = **held;
      if (!var_.has_value()) var_ = std::array<int32_t, 2>{obj.frame_, obj.count_};
      const auto plane = obj.GetPlane();
      const auto shape = plane && plane->GetData() ? plane->GetData()->GetShape() : nullptr;
      const ShapePattern* pose = shape ? shape->patterns_[ShapePattern::TYPE_LAND].get() : nullptr;
      const auto render = Fighter::GetRenderRect(pose, Fighter::COORDTYPE_CENTER, 1.0f, 0.0f, false);
      const auto place = RoomPlace(*app, obj);
      ghost(g, 1 + 0.2f * nf, F(place[0]), F(place[1] + render[1] + render[3] / 2), 128 - 15 * n, 127 + 15 * n, [&] {
        DrawRoomObject(g, obj);
        if (!plane) return;
        // A fighter draws its body at its position plus the pose's offset,
        // and a drawing's own point stays outside the open levels: the
        // offset goes into the level with the place, so the growth moves
        // the whole aircraft about the pivot.
        const auto o = Fighter::GetCoordOffset(pose, Fighter::COORDTYPE_CENTER, 1.0f, false);
        DrawAt(g, place[0] + o[0], place[1] + o[1], [&] {
          // The negated offset cancels the one the fighter adds: with o {-20, -30} the position is
          // 20, 30 and the body lands on the level's origin.
          app->DrawAirplane(g, -o[0], -o[1], 0, Fighter::COORDTYPE_CENTER, plane, ShapePattern::TYPE_LAND, nullptr, 3,
                            100, 0, 0, false);
        });
      });
      break;
    }
    case ID_TAB: {
      const auto rect = RectOf(arg_);
      if (!rect) return;
      const auto& r = *rect;
      // The gradient of AppData::FillGradientRect, one fill a line.
      ghost(g, 1 + 0.05f * nf, F(r[0]) + F(r[2]) / 2, F(r[1]) + F(r[3]) / 2, 180 - 20 * n, 75 + 20 * n, [&] {
        for (int32_t i = 0; i < r[3]; ++i) {
          g.SetColor(orvel::Graph::Easing(251, 248, r[3], i, 0), orvel::Graph::Easing(213, 246, r[3], i, 0),
                     orvel::Graph::Easing(104, 223, r[3], i, 0));
          DrawAt(g, r[0], r[1] + i, [&] { g.FillRect(0, 0, F(r[2]), 1); });
        }
      });
      break;
    }
    case ID_LOT_BTN: {
      const auto rect = RectOf(arg_);
      AppData* app = AppData::Current();
      if (!rect || app == nullptr || !app->resLottery_) return;
      const auto& r = *rect;
      // DrawAt takes whole units, while the pivot keeps halves: a width of 101 draws at 50 and
      // grows about 50.5.
      const int32_t cx = r[0] + r[2] / 2, cy = r[1] + r[3] / 2;
      ghost(g, 1 + 0.05f * nf, F(r[0]) + F(r[2]) / 2, F(r[1]) + F(r[3]) / 2, 180 - 20 * n, 75 + 20 * n,
            [&] { DrawAt(g, cx, cy, [&] { app->resLottery_->DrawSeb(g, 0, 0, LOTTERY_BUTTON_SEB, 1); }); });
      break;
    }
    default:
      break;
  }
}

void TouchEffect::ghost(Graphics& g, float k, float pivotX, float pivotY, int32_t srcRatio, int32_t dstRatio,
                        const std::function<void()>& draw) {
  const float s = surface_->GetScaleRatio() / 100.0f;
  const auto sxPos = static_cast<float>(surface_->GetX());
  const auto syPos = static_cast<float>(surface_->GetY());
  const auto px = static_cast<float>(sys::ToInt(sxPos + s * pivotX));
  const auto py = static_cast<float>(sys::ToInt(syPos + s * pivotY));
  orvel::Matrix m;
  m.PostScale(s, s, 0, 0);
  m.PostTranslate(sxPos, syPos);
  // Must come last, as the pivot is in screen pixels. With s 2, offset 10 and pivot 50 the pivot
  // is at 110; a point at 60 lies at 130 and k 1.2 moves it to 134.
  m.PostScale(k, k, px, py);
  g.PushRenderMode(Graphics::OP_ADD, srcRatio, dstRatio);
  g.PushMatrix(m);
  // Undone in the reverse order of the pushes, even if draw throws.
  const sys::ScopeGuard restore([&g] {
    g.PopMatrix();
    g.PopRenderMode();
  });
  draw();
}

void TouchEffect::DrawRoomObject(Graphics& g, const RoomObject& obj) {
  if ((obj.flag_ & (RoomObject::FLAG_TOUCH_ONLY | RoomObject::FLAG_INVISIBLE)) != 0) return;
  AppData* app = AppData::Current();
  if (app == nullptr) return;
  const auto* remembered = std::any_cast<std::array<int32_t, 2>>(&var_);
  const int32_t f = remembered != nullptr ? (*remembered)[0] : obj.frame_;
  const int32_t c = remembered != nullptr ? (*remembered)[1] : obj.count_;
  const auto [x, y] = RoomPlace(*app, obj);
  // Switches every 10 counts: 0 for counts 0 to 9, 1 for 10 to 19.
  const int32_t blink = sys::Mod(sys::Div(c, 10), 2);
  const auto chara = obj.GetChara();
  const auto piece = [&](const std::shared_ptr<orvel::ResourceManager>& set, int32_t seb, int32_t px, int32_t py,
                         int32_t frame) {
    if (set) DrawAt(g, px, py, [&] { set->DrawSeb(g, 0, 0, seb, frame); });
  };
  // Goes false where the special sprite replaces the figure. The other special sprites are drawn
  // first and the figure goes over them.
  bool body = true;
  if (obj.type_ == RoomObject::TYPE_GUEST && chara) {
    switch (chara->id_) {
      case AppData::CHARA_TANSEL: piece(app->resPub_, 33, x, y - 4, blink); body = false; break;
      case AppData::CHARA_ABFALLA: piece(app->resPub_, 31, x - 1, y - 5, sys::Mod(sys::Div(c, 25), 2)); break;
      case AppData::CHARA_INSTRUCTOR: piece(app->resGame_, 44, x - 8, y - 2, 0); break;
      case AppData::CHARA_PAINT_SHOP: piece(app->resPub_, 7, x - 9, y - 6, 0); break;
      case AppData::CHARA_BRUMLO: piece(app->resPub_, 32, x, y, blink); body = false; break;
      case AppData::CHARA_BELL: piece(app->resPub_, 34, x, y, blink); body = false; break;
      default: break;
    }
  }
  if (obj.type_ == PUB_SEAT_A || obj.type_ == PUB_SEAT_B) {
    piece(app->resPub_, obj.type_ == PUB_SEAT_A ? 39 : 41, x, y, blink);
    body = false;
  }
  // Without a character there is no figure to draw; the ID_PLANE case adds the aircraft itself
  // afterwards.
  if (!body || !chara || obj.seb_ < 0) return;
  DrawAt(g, x, y, [&] {
    if (chara->talk_ != -1) {
      app->DrawResident(g, 0, 0, obj.seb_, f, *chara);
    } else {
      app->DrawHuman(g, 0, 0, obj.seb_, f, *chara, 0, 0, -1);
    }
  });
}

}  // namespace game
