// The take-off: the squad lines up in rows behind the start line, the
// camera pans to it, the start signal goes up, the rows roll off one after
// another raising dust, lift off past TAKEOFF_POINT and climb out while the
// camera follows the lead and coasts to a halt.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "engine/sys/IntMath.h"
#include "framework/runtime/math/Graph.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/model/ArenaTeam.h"
#include "game/model/Fighter.h"
#include "game/model/ShapeData.h"
#include "game/sortie/RunwayForm.h"

namespace game {

namespace {

using orvel::Graph;

// The farthest the scenery reaches; the background layers reach the view's
// right edge when the camera stands at kSceneryEnd.
constexpr int32_t kRunwayEnd = 3800;
constexpr int32_t kSceneryEnd = 3560;
// Where the far strip ends at the least and the background starts.
constexpr int32_t kStripEnd = 1800;

struct Layer {
  int32_t frame, y, scroll;
};
constexpr Layer kLayers[] = {{0, 8, 20}, {1, 20, 25}, {2, 40, 50}, {3, 40, 50}, {4, 60, 100}};
// The layer that stands in pieces with gaps between them (the hangars).
constexpr int32_t kGappedLayer = 3;

constexpr int32_t kDepthSurface = -2000000;
constexpr int32_t kDepthStrip = -2000001;
constexpr int32_t kDepthBackground = -2000005;
constexpr int32_t kDepthFarthest = -2000010;

// The width of a frame of the runway pack; 0 without it.
int32_t FrameWidth(int32_t seb, int32_t frame) {
  const auto& pack = AppData::GetInstance().resRunway_;
  if (!pack || seb < 0 || seb >= pack->seb.Length() || !pack->seb[seb]) return 0;
  return pack->seb[seb]->GetBoundingRect(frame)[2];
}

const AirplaneData* ModelOf(const Fighter& f) { return f.airplane_ ? f.airplane_->GetData().get() : nullptr; }
bool IsJet(const Fighter& f) {
  const auto* m = ModelOf(f);
  return m && m->drive_ == AirplaneData::DRIVE_JET;
}
bool Has(const Fighter& f, int32_t flag) {
  const auto* m = ModelOf(f);
  return m && m->Check(flag);
}

// The fighter's x truncated, as the line-up measures it.
int32_t X(const Fighter& f) { return sys::ToInt(f.x_); }

}  // namespace

void RunwayForm::InitTakeoff() {
  AppData& app = AppData::GetInstance();
  for (const auto& pilot : app.battleTeam_) {
    if (pilot && pilot->plane_) pilots_.push_back(pilot);
  }
  if (app.battleArenaTeam_) {
    for (const auto& pilot : app.battleArenaTeam_->pilots_) {
      if (pilot) pilots_.push_back(pilot);
    }
  }
  for (const auto& pilot : pilots_) {
    auto fighter = std::make_shared<Fighter>();
    fighter->Init(Fighter::COORDTYPE_LAND, pilot->plane_, 0, pilot, 100, 0, 200, true, Fighter::DIR_RIGHT);
    fighter->SetShapeParts();
    createFighters_.push_back(fighter);
    app.fighters_.push_back(fighter);
  }

  // Rows of at most two; a wide plane stands in a row of its own.
  std::vector<std::vector<std::shared_ptr<Fighter>>> rows;
  std::vector<std::shared_ptr<Fighter>> open;
  for (const auto& f : createFighters_) {
    if (Has(*f, AirplaneData::FLAG_WIDE)) {
      if (!open.empty()) rows.push_back(std::move(open));
      open.clear();
      rows.push_back({f});
      continue;
    }
    open.push_back(f);
    if (open.size() == 2) {
      rows.push_back(std::move(open));
      open.clear();
    }
  }
  if (!open.empty()) rows.push_back(std::move(open));

  // Every plane centred on point 120, the first kept inside the view.
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t k = 0; k < rows[r].size(); ++k) {
      Fighter& f = *rows[r][k];
      const auto rect = f.GetRenderRect();
      int32_t x = 120 - (rect[0] + rect[2] / 2);
      if (r == 0 && k == 0) x = std::min(x, 230 - (rect[0] + rect[2]));
      f.SetPosition(static_cast<float>(x), 130, 0);
    }
  }
  // Each row stands back until its right edges are 100 points behind the
  // left edges of the row ahead.
  for (size_t r = 1; r < rows.size(); ++r) {
    int32_t shift = 0;
    for (size_t j = 0; j < 2; ++j) {
      Fighter& f = *rows[r][std::min(j, rows[r].size() - 1)];
      Fighter& p = *rows[r - 1][std::min(j, rows[r - 1].size() - 1)];
      const auto fr = f.GetRenderRect();
      const auto pr = p.GetRenderRect();
      shift = std::max(shift, (X(f) + 100 + fr[0] + fr[2]) - (X(p) + pr[0]));
    }
    for (const auto& f : rows[r]) f->x_ -= static_cast<float>(shift);
  }
  // The second of a pair stands back and nearer; a wide plane a little so.
  for (const auto& row : rows) {
    for (size_t k = 0; k < row.size(); ++k) {
      Fighter& f = *row[k];
      const bool wide = Has(f, AirplaneData::FLAG_WIDE);
      f.x_ += wide ? -30.0f : -60.0f * static_cast<float>(k);
      f.y_ += wide ? 40.0f : 80.0f * static_cast<float>(k);
    }
  }
  int32_t a = 0;
  for (const auto& f : createFighters_) a = std::min(a, X(*f) - 60 + f->GetRenderRect()[0]);
  camX_ = static_cast<float>(a);
  const int32_t b = kRunwayEnd - a;

  // The scenery: the runway surface along the whole run, the far strip to
  // where the background begins, the background's layers and the farthest
  // hills behind them.
  if (const int32_t w3 = FrameWidth(RESRUNWAY_SURFACE, 0); w3 > 0) {
    for (int32_t offset = 0; offset < b; offset += w3) {
      AddObject(OBJTYPE_RESRUNWAY, 0, a + offset, 240, 0, RESRUNWAY_SURFACE, 0, 0, 0, 100, kDepthSurface);
    }
  }
  int32_t e = a;
  if (const int32_t w2 = FrameWidth(RESRUNWAY_STRIP, 0); w2 > 0) {
    for (; e < kStripEnd; e += w2) {
      AddObject(OBJTYPE_RESRUNWAY, 0, e, 60, 0, RESRUNWAY_STRIP, 0, 0, 0, 100, kDepthStrip);
    }
  } else {
    e = std::max(e, kStripEnd);
  }
  for (const Layer& layer : kLayers) {
    const int32_t w = FrameWidth(RESRUNWAY_BACKGROUND, layer.frame);
    if (w <= 0) continue;
    const int32_t end = layer.scroll * kSceneryEnd / 100 + 240;
    int32_t piece = 0;
    for (int32_t x = e * layer.scroll / 100; x < end; x += w, ++piece) {
      AddObject(OBJTYPE_RESRUNWAY, 0, x, layer.y, 0, RESRUNWAY_BACKGROUND, layer.frame, 0, 0, layer.scroll,
                kDepthBackground);
      if (layer.frame == kGappedLayer) x += Util::Random(piece % 2 == 0 ? 60 : 40);
    }
  }
  if (const int32_t w0 = FrameWidth(RESRUNWAY_FARTHEST, 0); w0 > 0 && e * 10 <= 59599) {
    const int32_t end = 10 * kSceneryEnd / 100 + 240;
    int32_t x = e * 10 / 100;
    do {
      AddObject(OBJTYPE_RESRUNWAY, 0, x, 0, 0, RESRUNWAY_FARTHEST, 0, 0, 0, 10, kDepthFarthest);
      x += w0;
    } while (x < end);
  }

  // The people watching along the run.
  const int32_t people = 20 + Util::Random(6);
  const int32_t left = sys::ToInt(camX_);
  for (int32_t i = 0; i < people; ++i) {
    const int32_t v = Util::Random(4);
    const int32_t x = left + Util::Random(b - left);
    const int32_t y = 62 + Util::Random(10);
    AddObject(OBJTYPE_CHARA, v, x, y, 0, RESRUNWAY_PEOPLE, v, 0, 0, 100, y * 200);
  }

  // Crew running off beside the planes, and the start signal by the first.
  for (size_t i = 0; i < createFighters_.size(); ++i) {
    Fighter& f = *createFighters_[i];
    const auto rect = f.GetRenderRect();
    const int32_t xr = X(f) + rect[0] + rect[2];
    const int32_t y = sys::ToInt(f.y_);
    for (const auto& [dx, dy] : {std::pair{-25, -15}, std::pair{-50, 15}, std::pair{0, 25}}) {
      if (Util::Random(3) != 0) continue;
      AddObject(OBJTYPE_CREW, CREWID_RUN, xr + dx, y + dy, 0, RESRUNWAY_CREW_RUN, 0, -7, 0, 100, (y + dy) * 200)
          [OBJ_SCALE] = 120;
    }
    if (i == 0) {
      AddObject(OBJTYPE_CREW, CREWID_GO, xr - 10, y + 20, 0, RESRUNWAY_CREW_GO, 0, 0, 0, 100, (y + 20) * 200)
          [OBJ_SCALE] = 120;
    }
  }
  app.UpdateAirplaneImages(app.fighters_, false);
}

void RunwayForm::UpdateTakeoff() {
  AppData& app = AppData::GetInstance();
  UpdateObject();
  int32_t leadClimb = 0;
  for (size_t i = 0; i < fighters_.size(); ++i) {
    PlaneRow& row = fighters_[i];
    Fighter& f = *row.fighter;
    const bool jet = IsJet(f);
    if (row.mode >= FIGHTER_MODE_RUN) ++row.driveFrame;
    if (row.mode == FIGHTER_MODE_CLIMB) {
      const int32_t n = ++row.frame;
      f.speed_ = std::min(f.speed_ + (n > 35 ? 3.0f : 1.0f), n > 35 ? 120.0f : 60.0f);
      const int32_t d = Graph::Easing(0, 10, 35, n, -80);
      f.AddH(static_cast<float>(d));
      const auto shape = f.GetShape();
      if (!(shape && shape->CheckExclusiveLand()) && !Has(f, AirplaneData::FLAG_FIXED_ANGLE)) {
        f.rotate_ = static_cast<float>(f.GetBaseRotate()) +
                    Graph::Easing(0.0f, -10.0f, 20.0f, static_cast<float>(n - 15), -40.0f);
      }
      if (n == 22) f.SetTireState(-1);
      if (n == 35 && !f.IsVapour()) f.SetVapour(Has(f, AirplaneData::FLAG_VAPOUR));
      if (i == 0) leadClimb = d;
    } else if (row.mode == FIGHTER_MODE_RUN) {
      const int32_t n = ++row.frame;
      if (n >= 0) {
        const int32_t c = jet ? 30 : 20;
        f.RotatePropeller(jet ? Graph::Easing(0, 100, 25, n, 0) : Graph::Easing(25, 100, 10, n, 0));
        if (i == 0 && n == c) {
          for (auto& o : objects_) {
            if (o[OBJ_TYPE] == OBJTYPE_CREW && o[OBJ_ID] == CREWID_GO) o[OBJ_FRAME] = 1;
          }
        }
        if (jet && i <= 1 && n == c - 2) app.PlaySe(SE_JET_START);
        if (jet && n == c) f.speed_ += 5;
        if (!jet && !Has(f, AirplaneData::FLAG_FIXED_LEG)) {
          if (row.subduction >= 1) row.subduction = (row.subduction + 1) % 10;
          if (n == 21) row.subduction = 1;
          f.subduction_ = row.subduction >= 2 && row.subduction <= 5 ? 1 : 0;
        }
        if (n > c) f.speed_ = std::min(f.speed_ + 0.5f, 30.0f);
        if (f.x_ > TAKEOFF_POINT) {
          row.mode = FIGHTER_MODE_CLIMB;
          row.frame = 0;
        }
      }
    }
    f.vx_ = f.speed_;
    f.Update(false);
    // Dust every 10 points of the run while the wheels are on the ground.
    if (f.speed_ > 0 && f.h_ <= 0) {
      int32_t t = row.smokeOld + 10;
      if (f.x_ > static_cast<float>(t)) {
        const auto tyres = f.GetTirePositions().value_or(std::vector<std::array<int32_t, 2>>{});
        for (; f.x_ > static_cast<float>(t); t += 10) {
          for (const auto& tyre : tyres) {
            const int32_t x = tyre[0] + sys::ToInt(static_cast<float>(t) - f.x_) + Util::Random(10);
            const int32_t h = Util::Random(6) + 3;
            const int32_t depth = f.GetDepth() + (Util::Random(3) == 0 ? -200 : 200);
            AddObject(OBJTYPE_SMOKE2, 0, x, tyre[1], h, RESCOM_SMOKE, 0, f.speed_, 0.6f, 100, depth)[OBJ_ROTATE] =
                Util::Random(360);
          }
          row.smokeOld = t;
        }
      }
    }
  }

  if (camMode_ == 0) {
    // The pan to the start line; the rows start once it is there, each two
    // updates after the one ahead.
    camSpeedX_ = std::clamp(-camX_ / 3, 1.0f, 5.0f);
    camX_ = std::min(camX_ + camSpeedX_, 0.0f);
    camY_ -= camSpeedY_;
    if (camX_ >= 0) {
      for (size_t i = 0; i < fighters_.size(); ++i) {
        PlaneRow& row = fighters_[i];
        row.mode = FIGHTER_MODE_RUN;
        row.frame = -20 - 2 * static_cast<int32_t>(i);
        row.smokeOld = X(*row.fighter);
      }
      camMode_ = 1;
    }
  } else {
    const float leadSpeed = fighters_.empty() ? 0.0f : fighters_[0].fighter->speed_;
    const bool past = camX_ >= TAKEOFF_POINT;
    if (!past) {
      camSpeedX_ = leadSpeed;
    } else {
      ++camFrame_;
      camSpeedX_ = camFrame_ < 36 ? leadSpeed : std::max(camSpeedX_ - std::max(camSpeedX_ * 0.1f, 1.0f), 0.0f);
    }
    if (past && leadClimb >= 3 && camFrame_ <= 39) {
      camSpeedY_ += (static_cast<float>(leadClimb) - camSpeedY_) * 0.25f;
    } else {
      camSpeedY_ *= 0.9f;
      if (camSpeedY_ < 1) camSpeedY_ = 0;
    }
    camX_ += camSpeedX_;
    camY_ -= camSpeedY_;
    if (finFrame_ == 0) {
      const bool gone = std::all_of(fighters_.begin(), fighters_.end(),
                                    [this](const PlaneRow& row) { return row.fighter->x_ >= camX_ + 240; });
      if (gone) finFrame_ = 1;
    } else if (++finFrame_ == 10) {
      if (app.battleArenaTeam_) {
        GotoBattle();
        return;
      }
      SetFade();
    }
  }

  takeoffVolumes();

  if (orvel::Canvas::GetInstance().CheckKeyPulse(orvel::Canvas::KEY_SELECT)) {
    if (app.battleArenaTeam_) {
      GotoBattle();
    } else {
      SetFade();
    }
  }
}

void RunwayForm::takeoffVolumes() {
  propellerVolume_ = jetVolume_ = 0;
  for (const PlaneRow& row : fighters_) {
    Fighter& f = *row.fighter;
    const bool jet = IsJet(f);
    if (!jet && f.propeller_ == 3) continue;
    const auto rect = f.GetRenderRect();
    int32_t c = sys::ToInt(f.x_ + static_cast<float>(rect[0] + rect[2] / 2) - (camX_ + 120));
    // A plane ahead of the view's middle is heard nearer while it moves.
    if (c > 0 && f.speed_ > 0) c /= 3;
    const int32_t att = Graph::Easing(100, 0, 240, std::abs(c) - sys::ToInt(static_cast<float>(rect[2]) * 0.75f), 0);
    if (jet) {
      jetVolume_ = std::max(jetVolume_, att * Graph::Easing(128, 255, 100, f.propellerSpeed_, 0) / 100);
    } else {
      propellerVolume_ = std::max(propellerVolume_, att * Graph::Easing(0, 255, 40, row.driveFrame, 0) / 100);
    }
  }
}

}  // namespace game
