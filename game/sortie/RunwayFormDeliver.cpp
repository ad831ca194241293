// The delivery: the delivered plane, flown in by the shopkeeper in the
// squadron's emblems, approaches from the right over a runway lined with
// people and crew, switches to its landing run at LANDING_POINT, flares,
// touches down, brakes with tyre smoke and stops while the camera eases to
// a halt beside it. A tap skips to the stopped plane.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/sys/IntMath.h"
#include "framework/app/Canvas.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/io/serial/Property.h"
#include "framework/runtime/math/Graph.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/core/Util.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/model/ShapeData.h"
#include "game/sortie/RunwayForm.h"

namespace game {

namespace {

using orvel::Graph;

// The plane starts losing height left of this x.
constexpr int32_t kDescentPoint = 3150;
// Where a skip parks the plane and the camera.
constexpr float kParkedX = 342;
constexpr float kParkedCamera = 104;

struct Crew {
  int32_t id, x, y, seb, depth;
};
// Each depth equals y x 200, the rule the people are placed by too, so 160 gives 32000. Change y
// and depth together, or a crew member sorts wrongly against the people.
constexpr Crew kCrew[] = {
    {RunwayForm::CREWID_BRAKE, 20, 160, RunwayForm::RESRUNWAY_CREW_BRAKE, 32000},
    {RunwayForm::CREWID_BRAKE, 80, 150, RunwayForm::RESRUNWAY_CREW_BRAKE, 30000},
    {RunwayForm::CREWID_BRAKE, 140, 140, RunwayForm::RESRUNWAY_CREW_BRAKE, 28000},
    {RunwayForm::CREWID_STOP, 1000, 140, RunwayForm::RESRUNWAY_CREW_STOP, 28000},
    {RunwayForm::CREWID_STOP, 2000, 140, RunwayForm::RESRUNWAY_CREW_STOP, 28000},
    {RunwayForm::CREWID_STOP, 3000, 140, RunwayForm::RESRUNWAY_CREW_STOP, 28000},
};

// Width of the sprite's bounding box, or 0 when the pack or sprite is absent. The tiling loops
// step by this value, so their callers must rule out 0 or the loop would not end.
int32_t FrameWidth(int32_t seb) {
  const auto& pack = AppData::GetInstance().resRunway_;
  if (!pack || seb < 0 || seb >= pack->seb.Length() || !pack->seb[seb]) return 0;
  return pack->seb[seb]->GetBoundingRect(0)[2];
}

// Null when the fighter has no airplane or the airplane has no data. Has and IsJet then answer
// false, so such a plane is heard as a propeller plane.
const AirplaneData* ModelOf(const Fighter& f) { return f.airplane_ ? f.airplane_->GetData().get() : nullptr; }
bool Has(const Fighter& f, int32_t flag) {
  const auto* m = ModelOf(f);
  return m && m->Check(flag);
}
bool IsJet(const Fighter& f) {
  const auto* m = ModelOf(f);
  return m && m->drive_ == AirplaneData::DRIVE_JET;
}

// The middle of the plane's drawing.
float Centre(Fighter& f) {
  // The rectangle is an offset from x_: with rect[0] -40 and width 80 the middle falls exactly on
  // x_.
  const auto rect = f.GetRenderRect();
  return f.x_ + static_cast<float>(rect[0] + rect[2] / 2);
}

}  // namespace

void RunwayForm::InitDeliver() {
  AppData& app = AppData::GetInstance();
  deliverEndFrame_ = -1;
  deliverSkip_ = false;
  firstDelver_ = !app.CheckAlreadyEvent(AppData2::EVENT_DELIVER_AIRPLANE_FIRST);
  // Returning here leaves createFighters_ empty, so Init builds no plane rows and UpdateDeliver
  // stops at its empty check, while _update still counts the fade and pops the scene.
  if (!airplane_) {
    // Nothing was delivered: the scene only fades out and closes.
    SetFade();
    return;
  }
  std::shared_ptr<Character> pilot;
  if (!app.characters_.IsNull() && AppData::CHARA_PLANE_SHOP < app.characters_.Length()) {
    pilot = app.characters_[AppData::CHARA_PLANE_SHOP];
  }
  // This writes into the roster's own character, not a copy, and Finish does not put the old
  // emblems back.
  if (pilot && app.save_) {
    pilot->bodyEmbelm_ = app.save_->ints[AppData::SAVEI_BODY_EMBELM];
    pilot->wingEmbelm_ = app.save_->ints[AppData::SAVEI_WING_EMBELM];
  }
  auto fighter = std::make_shared<Fighter>();
  fighter->Init(Fighter::COORDTYPE_LAND, airplane_, 1, pilot, 0, 100, 200, true, Fighter::DIR_LEFT);
  fighter->speed_ = 20;
  // Both lists are needed: Init builds the plane rows from createFighters_, and Finish uses it to
  // find which entries to take out of AppData's list.
  createFighters_.push_back(fighter);
  app.fighters_.push_back(fighter);
  camSpeedX_ = fighter->speed_ - 2;

  // The run-in: the plane gains 2 points an update on the camera until it
  // settles 40 points from the view's left edge.
  const auto rect = fighter->GetRenderRect();
  // For a drawing 80 wide this is 20 * 100 + 2190 = 4190. The camera then starts at 3950 and the
  // drawing's left edge at 4230, 280 points right of the view's left edge.
  const int32_t a = 20 * sys::ToInt((rect[2] / 2 + 160) / 2.0) + 2190;
  if (const int32_t w = FrameWidth(RESRUNWAY_SURFACE); w > 0) {
    for (int32_t x = 0; x < a; x += w) {
      AddObject(OBJTYPE_RESRUNWAY, 0, x, 240, 0, RESRUNWAY_SURFACE, 0, 0, 0, 100, -2000000);
    }
  }
  if (const int32_t w = FrameWidth(RESRUNWAY_STRIP); w > 0) {
    for (int32_t x = 0; x < a; x += w) {
      AddObject(OBJTYPE_RESRUNWAY, 0, x, 60, 0, RESRUNWAY_STRIP, 0, 0, 0, 100, -2000001);
    }
  }
  fighter->SetPosition(static_cast<float>(a - rect[0] + 40), 183, 120);
  camX_ = static_cast<float>(a - 240);

  const int32_t people = 20 + Util::Random(6);
  for (int32_t i = 0; i < people; ++i) {
    const int32_t v = Util::Random(4);
    // camX_ + 240 equals a, so the people are spread over the tiled stretch, starting at x 240.
    const int32_t x = Util::Random(sys::ToInt(camX_)) + 240;
    const int32_t y = 62 + Util::Random(10);
    AddObject(OBJTYPE_CHARA, v, x, y, 0, RESRUNWAY_PEOPLE, v, 0, 0, 100, y * 200);
  }
  for (const Crew& c : kCrew) AddObject(OBJTYPE_CREW, c.id, c.x, c.y, 0, c.seb, 0, 0, 0, 100, c.depth);

  // Comes after the new fighter has joined the list, so that its images are covered as well.
  app.UpdateAirplaneImages(app.fighters_, true);
}

void RunwayForm::UpdateDeliver() {
  // A closing that returns false lets the rest of the step run, so the scene keeps moving behind
  // it.
  if (deliverEndFrame_ != -1 && UpdateDeliverEnd()) return;
  AppData& app = AppData::GetInstance();
  UpdateObject();
  if (fighters_.empty()) return;
  PlaneRow& row = fighters_[0];
  Fighter& f = *row.fighter;
  // speed_ is kept positive and the plane flies left, hence the sign. camSpeedX_ follows the same
  // convention and is subtracted from camX_ below.
  f.vx_ = -f.speed_;
  if (f.isRotatePropeller_) f.RotatePropeller(std::abs(f.speed_) < 15 ? 50 : 100);
  f.Update(false);
  camX_ -= camSpeedX_;
  camY_ -= camSpeedY_;

  // n is read before the increment at the end, which also follows a reset to 0. The landing run
  // therefore sees n 1 on its first update.
  const int32_t n = row.frame;
  const float h0 = f.GetH();
  switch (row.mode) {
    case FIGHTER_MODE_APPROACH: {
      // The camera settles with the plane's middle 40 points from the
      // view's left edge.
      const float v = Centre(f) - (camX_ + 120) + 80;
      // The camera lag shrinks without a jump: v 80 gives 2 points an update, as in the run-in, v
      // 40 gives 1.5, and v 10 or less gives v / 10. The floor of 0.25 makes sure v reaches 0,
      // where the speeds match.
      if (v <= 0) {
        camSpeedX_ = f.speed_;
      } else if (v <= 10) {
        camSpeedX_ = f.speed_ - std::max(v / 10, 0.25f);
      } else if (v <= 80) {
        camSpeedX_ = f.speed_ - std::max(v / 80 + 1, 1.0f);
      }
      // One point every second update: at speed 20 the 1000 points down to LANDING_POINT take 50
      // updates and cost about 25 points of height.
      if (f.x_ < kDescentPoint && n % 2 == 0) f.SetH(std::max(h0 - 1, 0.0f));
      if (f.x_ < LANDING_POINT) {
        row.mode = FIGHTER_MODE_LANDING;
        row.frame = 0;
      }
      break;
    }
    case FIGHTER_MODE_LANDING: {
      if (n == 10) f.SetTireState(1);
      const auto shape = f.GetShape();
      const bool exclusiveLand = shape && shape->CheckExclusiveLand();
      const int32_t base = f.GetBaseRotate();
      if (!Has(f, AirplaneData::FLAG_FIXED_ANGLE)) {
        if (n >= 40 && n <= 44) f.rotate_ = static_cast<float>(Graph::Easing(base, base + 15, 5, n - 40, 0));
        // These shapes drop back to the base angle at once on update 45. Others, and planes
        // without a shape, hold the raised nose until they are on the ground and then lower it
        // gradually, never past the base angle.
        if (exclusiveLand) {
          if (n == 45) {
            f.rotate_ = static_cast<float>(base);
            f.ChangePattern(0);
          }
        } else if (h0 <= 0) {
          const int32_t l = ++row.landingFrame;
          f.rotate_ = std::max(f.rotate_ - Graph::Easing(0.0f, 1.5f, 50.0f, static_cast<float>(l - 1), 0.0f),
                               static_cast<float>(base));
        }
      }
      // Half a point an update on average up to n 39, level from 40 to 43 while the nose rises,
      // then 1 point, and 2 from n 46.
      float drop = 0;
      if (n <= 39) {
        drop = n % 2 == 0 ? 1.0f : 0.0f;
      } else if (n >= 44) {
        drop = n <= 45 ? 1.0f : 2.0f;
      }
      f.SetH(std::max(h0 - drop, 0.0f));
      const float h = f.GetH();
      // h0 is the height before this step, so this holds only on the update that brings the plane
      // down to 0.
      const bool touchdown = h0 > 0 && h <= 0;
      if (!Has(f, AirplaneData::FLAG_FIXED_LEG)) {
        // Advancing before the touchdown test leaves the value at 1 on the touchdown update. The
        // body then dips on the next four updates, and 9 wraps to 0, which is idle.
        if (row.subduction >= 1) row.subduction = (row.subduction + 1) % 10;
        if (touchdown) row.subduction = 1;
        f.subduction_ = row.subduction >= 2 && row.subduction <= 5 ? 1 : 0;
      }
      if (touchdown) app.PlaySe(SE_TOUCHDOWN);
      if (n >= 40) {
        // The floor of 5 in the air keeps the plane from stopping before it is down; on the ground
        // it can brake to 0.
        f.speed_ = std::max(f.speed_ - 0.2f, h > 0 ? 5.0f : 0.0f);
        // The camera brakes behind the plane until its middle stands 80
        // points right of the view's; the divisor is kept at 1 or more, so
        // that near the mark the camera eases instead of overshooting.
        const float d = Centre(f) - (camX_ + 120) - 80;
        // With d -100 the divisor is 20, so a camera at 14 behind a plane at 10 slows by 0.2. From
        // d -5 onwards it takes the plane's speed outright.
        camSpeedX_ -= (camSpeedX_ - f.speed_) / (d < 0 ? std::max(d / -5, 1.0f) : 1.0f);
        if (f.speed_ == 0) camSpeedX_ = 0;
        if (f.speed_ <= 1) {
          f.StopPropeller();
        } else if (f.speed_ <= 3) {
          f.RotatePropeller(50);
        }
      }
      // Tyre smoke while braking on the ground, thinning at low speed.
      if (h <= 0 && f.speed_ >= 5) {
        const auto tyres = f.GetTirePositions().value_or(std::vector<std::array<int32_t, 2>>{});
        for (size_t j = 0; j < tyres.size(); ++j) {
          // Below speed 8 the tyres take turns by parity, half as many puffs. loopCounter_ moves
          // once a frame, so both steps of a two-step frame pick the same tyres.
          if (f.speed_ < 8 && (loopCounter_ + static_cast<int32_t>(j)) % 2 != 0) continue;
          const int32_t x = tyres[j][0] + Util::Random(10);
          const int32_t height = Util::Random(6);
          const int32_t depth = f.GetDepth() + (Util::Random(3) == 0 ? -200 : 200);
          // The puff starts at the plane's own velocity, and UpdateObject then cuts that to 80
          // percent each update. The returned record is used at once, since the next AddObject may
          // move the storage.
          AddObject(OBJTYPE_SMOKE, 0, x, tyres[j][1], height, RESCOM_SMOKE, 0, -f.speed_, 1.2f, 100,
                    depth)[OBJ_ROTATE] = Util::Random(360);
        }
      }
      if (f.speed_ == 0 && camSpeedX_ == 0) {
        row.mode = FIGHTER_MODE_STOPPED;
        row.frame = 0;
      }
      break;
    }
    case FIGHTER_MODE_STOPPED:
      if (++row.frame >= 40 && deliverEndFrame_ == -1) deliverEndFrame_ = 0;
      break;
    default:
      break;
  }
  ++row.frame;

  deliverVolumes();

  if (deliverEndFrame_ == -1 && orvel::Canvas::GetInstance().CheckKeyPulse(orvel::Canvas::KEY_SELECT)) {
    SkipDeliver();
  }
}

void RunwayForm::SkipDeliver() {
  camX_ = kParkedCamera;
  camY_ = 0;
  camSpeedX_ = camSpeedY_ = 0;
  if (!fighters_.empty()) {
    Fighter& f = *fighters_[0].fighter;
    f.x_ = kParkedX;
    f.speed_ = 0;
    f.SetH(0);
    f.tireDownRaio_ = 100;
    f.SetTireState(0);
    // deliverVolumes leaves out a propeller plane in state 3, so the parked plane adds no engine
    // sound.
    f.propeller_ = 3;
    f.ChangePattern(0);
    f.isRotatePropeller_ = false;
    f.rotate_ = static_cast<float>(f.GetBaseRotate());
  }
  // Any value above 9 makes CheckMainWindow report the scene as open, even if the skip came during
  // the opening.
  openFrame_ = 20;
  deliverEndFrame_ = 0;
  deliverSkip_ = true;
}

void RunwayForm::deliverVolumes() {
  propellerVolume_ = jetVolume_ = 0;
  for (const PlaneRow& row : fighters_) {
    Fighter& f = *row.fighter;
    const bool jet = IsJet(f);
    if (!jet && f.propeller_ == 3) continue;
    const auto rect = f.GetRenderRect();
    // Distance is taken from the drawing's right edge to the point 120 right of the camera's left
    // edge.
    const int32_t away = std::abs(sys::ToInt(f.x_ + static_cast<float>(rect[0] + rect[2]) - (camX_ + 120)));
    const int32_t att = Graph::Easing(100, 0, 1000, away - 120, 0);
    if (jet) {
      // The loudest plane sets the level, not the sum, which keeps it within range: att 50 gives
      // 50 * 255 / 100 = 127.
      jetVolume_ = std::max(jetVolume_, att * 255 / 100);
    } else {
      propellerVolume_ = std::max(propellerVolume_, att * Graph::Easing(0, 255, 40, f.propellerSpeed_, 0) / 100);
    }
  }
}

}  // namespace game
