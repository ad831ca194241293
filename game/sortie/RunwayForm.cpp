// The runway scene's life: its set-up and release, the frame loop with its
// fade and exits, the engine loops, the scene objects and the arena
// take-off's hand-over to the battle.

#include "game/sortie/RunwayForm.h"

#include <algorithm>
#include <exception>

#include "framework/graphics/Image.h"
#include "framework/graphics/Offscreen.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/SoundBase.h"
#include "framework/io/resource/SoundPlayer.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/Log.h"
#include "framework/io/serial/Property.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/Routines.h"
#include "game/core/ZExtension.h"
#include "game/model/Airplane.h"
#include "game/model/DelayEvent.h"
#include "game/model/Fighter.h"

namespace game {

namespace {

// Counters wrap from 2147483646 back to 0.
int32_t Next(int32_t counter) { return counter >= 2147483646 ? 0 : counter + 1; }

// The update on which a fade has run its 20 frames and the scene leaves.
constexpr int32_t kFadeEnd = 21;

// The scene is the top form and not on its way out.
bool OnTop(const RunwayForm& form) {
  const auto top = FormManager::GetInstance().GetTopForm();
  return top.get() == &form && top->GetProcessMode() != orvel::FormManagerBase::MODE_FINISH;
}

}  // namespace

RunwayForm::RunwayForm() : MyFormBase(AppData::FORMID_RUNWAY) {}

RunwayForm::RunwayForm(int32_t type) : MyFormBase(AppData::FORMID_RUNWAY), type_(type) {}

String RunwayForm::ToString() const { return String(u"RunwayForm:") + orvel::JString::ValueOf(type_); }

bool RunwayForm::Init() {
  MyFormBase::Init();
  AppData& app = AppData::GetInstance();
  createFighters_.clear();
  objects_.clear();
  fighters_.clear();
  pilots_.clear();
  camX_ = camY_ = 0;
  camSpeedX_ = camSpeedY_ = 0;
  camMode_ = camFrame_ = finFrame_ = 0;
  loopCounter_ = frame_ = openFrame_ = 0;
  propellerVolume_ = jetVolume_ = 0;
  fadeType_ = -1;
  fadeFrame_ = 0;
  if (app.resRunway_) app.resRunway_->UseAllImages();
  if (type_ == TYPE_TAKEOFF) {
    InitTakeoff();
  } else {
    InitDeliver();
  }
  fighters_.reserve(createFighters_.size());
  for (const auto& fighter : createFighters_) fighters_.push_back(PlaneRow{.fighter = fighter});
  app.objects_.clear();
  ZExtension::SetEnable(false);
  SetSoftLabel(0, 0, -1, -1);
  offscreen_ = orvel::Offscreen::CreateOffscreen(
      [this](orvel::Graphics& g, orvel::Offscreen& o) { return DynamicRender(g, o); }, nullptr,
      [this](int32_t& w, int32_t& h, int32_t& f, int32_t& m) { GetLayoutMethod(w, h, f, m); }, 0, 1);
  return true;
}

bool RunwayForm::Update() {
  MyFormBase::Update();
  AppData& app = AppData::GetInstance();
  app.PlayBgm(BGM_RUNWAY);
  // At 10 frames a second or less two steps keep the scene's speed.
  const int32_t steps = FormManager::GetInstance().GetTargetFps() <= 10 ? 2 : 1;
  for (int32_t n = 0; n < steps; ++n) {
    if (!_update(n)) break;
  }
  loopCounter_ = Next(loopCounter_);
  UpdateDriveSound(SOUND_PROPELLER, propellerVolume_);
  UpdateDriveSound(SOUND_JET, jetVolume_);
  return true;
}

bool RunwayForm::_update(int32_t frameCount) {
  if (frameCount > 0 && !OnTop(*this)) return false;
  frame_ = Next(frame_);
  ++openFrame_;
  if (type_ == TYPE_TAKEOFF) {
    UpdateTakeoff();
  } else {
    UpdateDeliver();
  }
  AppData& app = AppData::GetInstance();
  app.UpdateVapour();
  if (fadeType_ != -1 && ++fadeFrame_ >= kFadeEnd) {
    fadeFrame_ = 0;
    fadeType_ = -1;
    if (type_ == TYPE_DELIVER) {
      FormBase::Pop();
    } else if (app.battleArenaTeam_) {
      GotoBattle();
    } else {
      FormManager::GetInstance().ChangeCurrentForm(app.frmField_, false);
    }
  }
  return true;
}

void RunwayForm::SetFade() {
  if (fadeType_ != -1) return;
  fadeFrame_ = 0;
  fadeType_ = 1;
  SetSoftLabel(0, 0, -1, -1);
}

void RunwayForm::UpdateDriveSound(int32_t sound, int32_t volume) {
  AppData& app = AppData::GetInstance();
  const auto& set = app.resSound_;
  if (!set || sound < 0 || sound >= set->sound.Length() || !set->sound[sound]) return;
  const auto& clip = set->sound[sound];
  const int32_t level = app.sysSave_ ? app.sysSave_->ints[AppData::SYSSAVEI_SE_LEVEL] : 0;
  const int32_t v = std::clamp(volume * level * 51 / 255, 0, 255);
  const bool mute = level == 0;
  try {
    const auto player = orvel::SoundPlayer::GetInstance();
    if (clip->GetState() == orvel::SoundBase::PLAYING) {
      if (sound != SOUND_PROPELLER && v <= 0) {
        player->Stop(clip);
      } else {
        clip->SetVolume(v, mute);
      }
    } else if (sound == SOUND_PROPELLER || v > 0) {
      // The propeller loop, once started, plays on silent: the engines
      // come and go without a restart of its clip.
      player->Play(clip);
      clip->SetVolume(v, mute);
    }
  } catch (const std::exception&) {
    // An engine that cannot play leaves the scene silent.
  }
}

void RunwayForm::UpdateObject() {
  for (size_t i = objects_.size(); i-- > 0;) {
    SceneObject& o = objects_[i];
    switch (o[OBJ_TYPE]) {
      case OBJTYPE_CHARA:
        ++o[OBJ_COUNT];
        break;
      case OBJTYPE_SMOKE:
      case OBJTYPE_SMOKE2: {
        o[OBJ_X] += o[OBJ_VX] / 100;
        o[OBJ_H] += o[OBJ_VH] / 100;
        o[OBJ_VX] = o[OBJ_VX] * (o[OBJ_TYPE] == OBJTYPE_SMOKE ? 80 : 95) / 100;
        o[OBJ_ROTATE] -= 5;
        ++o[OBJ_COUNT];
        o[OBJ_FRAME] = std::min(o[OBJ_COUNT], 1);
        if (o[OBJ_COUNT] >= 60) objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
      case OBJTYPE_CREW: {
        // A crew member waits until the view comes near.
        if (static_cast<float>(o[OBJ_X]) > camX_ + 260) break;
        o[OBJ_X] += o[OBJ_VX] / 100;
        o[OBJ_H] += o[OBJ_VH] / 100;
        ++o[OBJ_COUNT];
        switch (o[OBJ_ID]) {
          case CREWID_BRAKE:
          case CREWID_STOP: o[OBJ_FRAME] = o[OBJ_COUNT] / 10 % 2; break;
          case CREWID_RUN: o[OBJ_FRAME] = o[OBJ_COUNT] / 4 % 4; break;
          default: break;
        }
        if (type_ == TYPE_TAKEOFF && static_cast<float>(o[OBJ_X]) < camX_ - 30) {
          objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(i));
        }
        break;
      }
      default:
        break;
    }
  }
}

RunwayForm::SceneObject& RunwayForm::AddObject(int32_t type, int32_t id, int32_t x, int32_t y, int32_t h, int32_t seb,
                                               int32_t frame, float vx, float vh, int32_t scroll, int32_t depth) {
  SceneObject o{};
  o[OBJ_TYPE] = type;
  o[OBJ_ID] = id;
  o[OBJ_X] = x;
  o[OBJ_Y] = y;
  o[OBJ_H] = h;
  o[OBJ_VX] = sys::ToInt(vx * 100);
  o[OBJ_VH] = sys::ToInt(vh * 100);
  o[OBJ_SEB] = seb;
  o[OBJ_FRAME] = frame;
  o[OBJ_SCROLL] = scroll;
  o[OBJ_DEPTH] = depth;
  o[OBJ_SCALE] = 100;
  objects_.push_back(o);
  return objects_.back();
}

RunwayForm::SceneObject& RunwayForm::AddObject(int32_t type, int32_t id, int32_t x, int32_t y, int32_t h, float vx,
                                               float vh, int32_t seb, int32_t frame) {
  return AddObject(type, id, x, y, h, seb, frame, vx, vh, 100, y * 200);
}

RunwayForm::SceneObject& RunwayForm::AddObject(int32_t type, int32_t id, int32_t x, int32_t y, int32_t h, int32_t seb,
                                               int32_t frame, float vx, float vh, int32_t scroll) {
  return AddObject(type, id, x, y, h, seb, frame, vx, vh, scroll, scroll * 20000 + y * 200 - 2000000);
}

void RunwayForm::GotoBattle() {
  AppData& app = AppData::GetInstance();
  GameView& view = GameView::GetInstance();
  // The battle opens over this picture; a drawing that fails costs only
  // the picture. The picture is no frame of the screen's own: it advances
  // no counter and registers no touch area.
  app.imgOffScreen_ = orvel::Image::CreateImage(view.GetGameWidth(), view.GetGameHeight(), orvel::Image::Format::RGB24,
                                                orvel::Image::Filter::Default);
  orvel::Offscreen::Render(app.imgOffScreen_, [this](orvel::Graphics& g, orvel::Offscreen&) {
    try {
      drawScene(g);
    } catch (const std::exception& e) {
      orvel::Log::Info(u"RunwayForm: battle picture", e);
    }
    return true;
  });
  FormManager::GetInstance().ChangeCurrentForm(app.frmBattle_, false);
}

bool RunwayForm::Finish() {
  MyFormBase::Finish();
  AppData& app = AppData::GetInstance();
  app.ClearPopupMessages();
  app.effect_.clear();
  for (const int32_t sound : {SOUND_JET, SOUND_PROPELLER}) app.StopSound(sound);
  for (const auto& fighter : createFighters_) {
    auto& list = app.fighters_;
    list.erase(std::remove(list.begin(), list.end(), fighter), list.end());
  }
  createFighters_.clear();
  fighters_.clear();
  if (app.resRunway_) app.resRunway_->UnuseAllImages();
  if (offscreen_) offscreen_->Dispose();
  offscreen_.reset();
  if (delayEvent_) {
    // The rest of the script runs once the form stack has made its change,
    // on the next step of the frame's routines, so that what it opens goes
    // over the screen that is then on top.
    auto event = std::move(delayEvent_);
    delayEvent_.reset();
    Routines::Start([event = std::move(event)] {
      AppData& app = AppData::GetInstance();
      if (app.save_) app.save_->ints[AppData::SAVEI_TALK_CHARA] = event->chara_;
      app.ExecuteScript(event->script_, true, event->args_, event->argi_, event->line_);
      return false;
    });
  }
  return true;
}

}  // namespace game
