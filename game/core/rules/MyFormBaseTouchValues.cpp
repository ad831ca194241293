// MyFormBase: the settings the options screens change, as touch values.
// Setting them reaches the base screen (its picture and money text are made
// again) and the sound player.
#include "engine/sys/Exception.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/app/SurfaceManagerBase.h"
#include "framework/io/resource/SoundPlayer.h"
#include "framework/runtime/lang/JString.h"
#include "game/base/GameForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/MyFormBase.h"

namespace game {

namespace {

// Throws with the caller's name and the upper half of the type. The low 16 bits are cleared, as in
// the switches below, so the message holds the part that matched no case.
[[noreturn]] void UnknownType(const char16_t* what, int32_t type) {
  throw sys::ArgumentException(String(what) + u" : not found value type (" +
                               orvel::JString::ValueOf(static_cast<int32_t>(type & 0xFFFF0000)) + u")");
}

// Stores a sound level and applies its volume and mute.
void SetSoundLevel(int32_t type, int32_t level) {
  const auto player = orvel::SoundPlayer::GetInstance();
  // Without a player only the sound change is skipped; the caller has stored the level by then.
  if (!player) return;
  // Scales the level in steps of 51: 0 gives 0, 3 gives 153, 5 gives 255. The range isn't checked
  // here.
  player->SetVolume(type, level * 51);
  player->SetMute(type, level == 0);
  player->ReflectVolumeAndMute();
}

}  // namespace

int32_t MyFormBase::GetTouchValue(int32_t type, int32_t index) {
  if (type == 0 && index == 0) return 0;
  AppData& app = AppData::GetInstance();
  // Only the upper 16 bits choose the setting, so 0x00020007 and 0x00020000 reach the same case.
  // The index plays no part beyond the test above.
  switch (type & static_cast<int32_t>(0xFFFF0000)) {
    case GameView::VALUE_KEY:
    case GameView::VALUE_DUMMY:
      return 0;
    // Quality and game speed are read from save_, the settings after them from sysSave_.
    // SetTouchValue writes the same slots, so a slot has to change in both places.
    case GameView::VALUE_QUALITY:
      return app.save_->ints[AppData::SAVEI_QUALITY];
    case GameView::VALUE_GAMESPEED:
      return app.save_->ints[AppData::SAVEI_GAME_SPEED];
    case GameView::VALUE_BGM_VOLUME:
      return app.sysSave_->ints[AppData::SYSSAVEI_BGM_LEVEL];
    case GameView::VALUE_SE_VOLUME:
      return app.sysSave_->ints[AppData::SYSSAVEI_SE_LEVEL];
    case GameView::VALUE_CURRENCY:
      return app.sysSave_->ints[AppData::SYSSAVEI_CURRENCY];
    case GameView::VALUE_ORIENTATION:
      return app.sysSave_->ints[AppData::SYSSAVEI_SCREEN_ORIENTATION];
    case GameView::VALUE_VIBRATION:
      return app.sysSave_->ints[AppData::SYSSAVEI_VIBRATION];
    default:
      // An unknown type throws only with PRINT on; otherwise it reads as 0.
      if (orvel::Config::PRINT) UnknownType(u"getTouchValue()", type);
      return 0;
  }
}

void MyFormBase::SetTouchValue(int32_t type, int32_t value) {
  if (type == 0 && value == 0) return;
  AppData& app = AppData::GetInstance();
  switch (type & static_cast<int32_t>(0xFFFF0000)) {
    case GameView::VALUE_KEY:
      // The mask keeps the shift within 0 to 31: a value of 33 becomes 1 and sends bit 2.
      orvel::Canvas::GetInstance().KeyClick(1 << (value & 31));
      return;
    case GameView::VALUE_QUALITY:
      app.save_->ints[AppData::SAVEI_QUALITY] = value;
      orvel::Canvas::SetLinearFilterEnable(value == 1);
      // The cast gives null when frmGame_ is empty or no GameForm; the reset is then skipped, but
      // the forms are still drawn again.
      if (auto* base = dynamic_cast<GameForm*>(app.frmGame_.get())) base->ResetOffscreen();
      FormManager::GetInstance().DrawAllForms();
      return;
    case GameView::VALUE_GAMESPEED:
      app.save_->ints[AppData::SAVEI_GAME_SPEED] = value;
      return;
    case GameView::VALUE_BGM_VOLUME:
      // An unchanged level ends here, before the player is touched.
      if (value == app.sysSave_->ints[AppData::SYSSAVEI_BGM_LEVEL]) return;
      app.sysSave_->ints[AppData::SYSSAVEI_BGM_LEVEL] = value;
      SetSoundLevel(orvel::SoundPlayer::TYPE_BGM, value);
      return;
    case GameView::VALUE_SE_VOLUME:
      // Here the early return also keeps the sample sound from playing when the level stays the
      // same.
      if (value == app.sysSave_->ints[AppData::SYSSAVEI_SE_LEVEL]) return;
      app.sysSave_->ints[AppData::SYSSAVEI_SE_LEVEL] = value;
      // Has to come before PlaySe, or the sample would start at the old volume.
      SetSoundLevel(orvel::SoundPlayer::TYPE_SE, value);
      // The player hears the new level.
      app.PlaySe(AppData::RESSOUND_SE01);
      return;
    case GameView::VALUE_CURRENCY:
      app.sysSave_->ints[AppData::SYSSAVEI_CURRENCY] = value;
      // Reset before the redraw: the amount is the same in a new currency, so the money text has
      // to be made again.
      GameForm::offMoney = -1;
      FormManager::GetInstance().DrawAllForms();
      return;
    case GameView::VALUE_ORIENTATION:
      // With ads enabled the choice is dropped before it is stored, so the saved orientation stays
      // as it was.
      if (orvel::Config::ADMOB_ENABLE) return;
      app.sysSave_->ints[AppData::SYSSAVEI_SCREEN_ORIENTATION] = value;
      // -1 lets the device rotate; any other choice holds the screen as it is.
      orvel::IApplication::SetOrientation(value == -1 ? -1 : orvel::IApplication::GetOrientation());
      // The orientation is set before the offscreen picture is reset and the forms are drawn; the
      // surface check comes last and is skipped when there is no surface manager.
      if (auto* base = dynamic_cast<GameForm*>(app.frmGame_.get())) base->ResetOffscreen();
      FormManager::GetInstance().DrawAllForms();
      if (auto* surfaces = orvel::Canvas::GetInstance().GetSurfaceManager()) surfaces->CheckScreenRotation(true);
      return;
    case GameView::VALUE_VIBRATION:
      // Compares with the stored value, so it must run before the store below. Going from 0 to 1
      // vibrates once; setting 1 again, or 0, doesn't.
      if (value == 1 && app.sysSave_->ints[AppData::SYSSAVEI_VIBRATION] == 0) {
        FormManager::GetInstance().StartVibrator(50);
      }
      app.sysSave_->ints[AppData::SYSSAVEI_VIBRATION] = value;
      return;
    case GameView::VALUE_DUMMY:
      return;
    default:
      // With PRINT off an unknown type is ignored and nothing is stored.
      if (orvel::Config::PRINT) UnknownType(u"setTouchValue()", type);
  }
}

}  // namespace game
