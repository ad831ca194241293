// Sound requests of AppData: the music, the per-frame resolution of sound
// effect requests and the jingles.

#include <exception>

#include "framework/forms/FormBase.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/SoundBase.h"
#include "framework/io/resource/SoundPlayer.h"
#include "game/core/AppData.h"
#include "game/core/Main.h"
#include "game/core/TouchEffect.h"
#include "game/core/Util.h"

namespace game {

namespace {

constexpr int64_t SE_REPEAT_MILLIS = 150;
constexpr int64_t GUN_CUT_MILLIS = 180;

// The clip of a sound id; a missing sound set or id is a failure the callers
// swallow.
const std::shared_ptr<orvel::SoundBase>& Clip(const std::shared_ptr<orvel::ResourceManager>& set, int32_t id) {
  if (!set || id < 0 || id >= set->sound.Length()) throw sys::ArgumentOutOfRangeException(u"sound id");
  return set->sound[id];
}

bool IsPlaying(const std::shared_ptr<orvel::SoundBase>& s) { return s && s->GetState() == orvel::SoundBase::PLAYING; }

}  // namespace

void AppDataScene::PlayBgm(int32_t bgm) {
  bgm_ = bgm;
  oldBgmId_ = bgm;
  try {
    const auto stopAll = [&] {
      for (int32_t i = 0; i < BGM.Length(); ++i) {
        const auto& track = Clip(resSound_, BGM[i]);
        if (IsPlaying(track)) track->Stop();
      }
    };
    if (bgm == -1) {
      stopAll();
      return;
    }
    const auto& track = Clip(resSound_, bgm);
    if (IsPlaying(track)) return;
    stopAll();
    orvel::SoundPlayer::GetInstance()->Play(track);
  } catch (const std::exception&) {
    // A missing sound set or track leaves the game silent.
  }
}

void AppDataScene::ResumeBgm() {
  const int32_t b = oldBgmId_;
  if (b >= 0 && resSound_ && b < resSound_->sound.Length() && resSound_->sound[b] &&
      resSound_->sound[b]->GetLoop() != orvel::SoundPlayer::LOOP_INFINITY) {
    return;
  }
  PlayBgm(b);
}

bool AppDataScene::StopSound(int32_t id) {
  try {
    const auto& clip = Clip(resSound_, id);
    if (IsPlaying(clip)) clip->Stop();
    return IsPlaying(clip);
  } catch (const std::exception&) {
    return false;
  }
}

void AppDataScene::PlaySe(int32_t se) {
  if (se < 0 || se >= playSeTable_.Length()) return;
  playSeTable_[se] = ++playSeCount_;
}

void AppDataScene::PlaySeFinal() {
  try {
    const auto player = orvel::SoundPlayer::GetInstance();
    // Spacing and the gun cut run on the monotonic clock: a wall clock set
    // back would otherwise hold every effect until it caught up again.
    const int64_t now = TouchEffect::Now();
    if (playSeFinalTable_.IsNull()) playSeFinalTable_ = IntArray(playSeTable_.Length());
    int32_t n = 0;
    for (int32_t j = 0; j < playSeTable_.Length(); ++j) {
      if (playSeTable_[j] == 0) continue;
      if (now - playSeTime_[j] <= SE_REPEAT_MILLIS) {
        playSeTable_[j] = 0;
      } else {
        playSeFinalTable_[n++] = j;
      }
    }
    if (n >= 1) {
      for (int32_t a = 0; a < n - 1; ++a) {
        for (int32_t b = a + 1; b < n; ++b) {
          if (playSeTable_[playSeFinalTable_[a]] > playSeTable_[playSeFinalTable_[b]]) {
            Util::ArrayChange(playSeFinalTable_, a, b);
          }
        }
      }
      const int32_t k = playSeFinalTable_[n - 1];
      playSeTime_[k] = now;
      const auto& sound = Clip(resSound_, k);
      if (!(k == RESSOUND_GUN && IsPlaying(sound))) player->Play(sound);
      playSeCount_ = 0;
      Util::ArrayInit(playSeTable_, 0);
    }
    const auto* manager = orvel::FormManagerBase::GetInstance();
    const FormPtr bottom = manager != nullptr ? manager->GetForm(0) : nullptr;
    if (bottom && bottom->GetId() != FORMID_BOOT && resSound_ && RESSOUND_GUN < resSound_->sound.Length()) {
      const auto& gun = resSound_->sound[RESSOUND_GUN];
      if (IsPlaying(gun) && now - playSeTime_[RESSOUND_GUN] > GUN_CUT_MILLIS) {
        player->Stop(gun);
      }
    }
  } catch (const std::exception&) {
    // A missing sound set or clip leaves the game silent.
  }
}

void AppDataScene::PlayJingle(int32_t jingle, int32_t wait) {
  if (jingle != -1) {
    try {
      Main::SetJingle(Clip(resSound_, jingle), wait);
    } catch (const std::exception&) {
      return;
    }
    PlaySe(jingle);
  } else if (const auto playing = Main::GetJingle()) {
    orvel::SoundPlayer::GetInstance()->Stop(playing);
  }
}

}  // namespace game
