#pragma once
// The runway scene on the menu bench over the demo content: pilots given
// aircraft of the demo's models (or of a model changed for the case), the
// scene pushed over the base screen and run frame by frame, its picture
// made as the application's frame pass makes it and drawn on the software
// screen; the sound pack's engine loops, music and effects as silent clips
// on the silent backend, so a case reads what plays and how loud.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/host/Frame.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/SoundBase.h"
#include "framework/io/resource/SoundOGG.h"
#include "framework/io/resource/SoundPlayer.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/ZExtension.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/sortie/RunwayForm.h"
#include "tests/support/OggMaker.h"
#include "tests/support/game/MenuBench.h"
#include "tests/support/game/PackedBench.h"

namespace gametest {

class RunwayBench : public PackedBench<MenuBench> {
 protected:
  using RunwayForm = game::RunwayForm;

  void SetUp() override {
    PackedBench<MenuBench>::SetUp();
    if (HasFatalFailure()) return;
    engine::Audio::Install(backend_);
    orvel::SoundPlayer::Init(4);
    // One silent clip a sound number: long enough to be playing for the
    // whole of a case.
    auto sounds = std::make_shared<orvel::ResourceManager>(orvel::String(u""));
    sounds->sound = sys::Array<std::shared_ptr<orvel::SoundBase>>(30);
    const auto tone = testsupport::MakeOggTone(1, 8000, 800);
    for (int32_t i = 0; i < sounds->sound.Length(); ++i) {
      const bool loop = i == RunwayForm::SOUND_JET || i == RunwayForm::SOUND_PROPELLER || i == RunwayForm::BGM_RUNWAY;
      sounds->sound[i] = orvel::SoundOGG::Create(engine::AudioClip::Load(u"tone", tone, backend_),
                                                 i == RunwayForm::BGM_RUNWAY ? orvel::SoundPlayer::TYPE_BGM
                                                                             : orvel::SoundPlayer::TYPE_SE,
                                                 loop ? orvel::SoundPlayer::LOOP_INFINITY : 0);
    }
    App().resSound_ = sounds;
    App().sysSave_->ints[game::AppData::SYSSAVEI_SE_LEVEL] = 5;
  }
  void TearDown() override {
    auto& forms = game::FormManager::GetInstance();
    forms.RemoveAllForms();
    forms.ExecuteInitAndFinish();
    App().battleTeam_ = {};
    App().battleArenaTeam_.reset();
    App().resSound_.reset();
    orvel::SoundPlayer::Dispose();
    for (const auto& s : orvel::SoundBase::GetSoundList()) s->Dispose();
    engine::Audio::Shutdown();
    // The scene turns the depth resolver off.
    game::ZExtension::Clear();
    game::ZExtension::SetEnable(true);
    PackedBench<MenuBench>::TearDown();
  }

  static game::FormManager& Forms() { return game::FormManager::GetInstance(); }

  // The demo's model of that id; a copy with flags and drive changed when
  // asked, so a case can make a wide plane or a jet of it.
  std::shared_ptr<game::AirplaneData> Model(int32_t id, int32_t addFlags = 0, int32_t drive = -1) {
    const auto& model = App().airplaneData_[id];
    if (!model) return nullptr;
    if (addFlags == 0 && drive == -1) return model;
    auto changed = std::make_shared<game::AirplaneData>(*model);
    changed->flag_ |= addFlags;
    if (drive != -1) changed->drive_ = drive;
    return changed;
  }
  // Pilot `chara` in an aircraft of the model, in the sortie's place.
  std::shared_ptr<game::Character> Board(int32_t chara, const std::shared_ptr<game::AirplaneData>& model,
                                         size_t place) {
    const auto& pilot = App().characters_[chara];
    pilot->plane_ = std::make_shared<game::Airplane>(model);
    App().battleTeam_[place] = pilot;
    return pilot;
  }
  // The scene of the type pushed over the base and set up.
  std::shared_ptr<RunwayForm> Open(int32_t type, std::shared_ptr<game::Airplane> plane = nullptr) {
    auto form = std::make_shared<RunwayForm>(type);
    form->airplane_ = std::move(plane);
    Forms().Push(form);
    Forms().ExecuteInitAndFinish();
    return form;
  }
  // Frames until done or n frames have run; whether done.
  template <class Done>
  bool FramesUntil(int32_t n, Done done) {
    for (int32_t i = 0; i < n; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  // The application's pass after a frame's update (the scene's offscreen
  // renders), then the scene drawn on the cleared software screen.
  engine::FrameImage Picture(RunwayForm& form) {
    app_.OnAfterFrame();
    app_.OnPreRender();
    Clear();
    form.Draw(g_);
    return CaptureScreen(240, 280);
  }
  static const std::shared_ptr<orvel::SoundBase>& Sound(int32_t id) { return game::AppData::GetInstance().resSound_->sound[id]; }
  static bool Playing(int32_t id) { return Sound(id)->GetState() == orvel::SoundBase::PLAYING; }
  static float Volume(int32_t id) {
    engine::AudioSource* source = Sound(id)->Track();
    return source ? source->GetVolume() : -1.0f;
  }

  std::shared_ptr<engine::SilentAudioBackend> backend_ = std::make_shared<engine::SilentAudioBackend>();
};

}  // namespace gametest
