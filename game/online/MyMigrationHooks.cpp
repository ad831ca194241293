// The lock hooks of the game's data-migration service.

#include "engine/sys/Clock.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/TouchComponent.h"
#include "framework/app/TouchEvent.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/resource/Orvellib.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/lang/Language.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/MyFormBase.h"
#include "game/menus/SubForm.h"
#include "game/online/MigrationForm.h"
#include "game/online/MyMigration.h"

namespace game {

namespace {

using orvel::Graphics;

float F(int32_t v) { return static_cast<float>(v); }

int64_t Now() { return sys::Clock::Current().MonotonicNanos() / 1000000; }

// A data code to show: letters and digits only, else nothing.
String Shown(const String& code) {
  if (code.IsNull()) return String(u"");
  for (const char16_t c : code.View()) {
    if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))) return String(u"");
  }
  return code;
}

}  // namespace

void MyMigration::pushCancelScreen() {
  FormManager::GetInstance().Push(MigrationForm::CreateMigrationThread(MigrationForm::THMODE_MIG_CANCEL, GetCode()));
}

bool MyMigration::Update(MyFormBase& form) {
  if (dialog_ && dialog_->IsClosed()) {
    const auto closed = dialog_;
    dialog_.reset();
    if (closed->dialogId_ == DLGID_MIG_CANCEL && closed->result_ == 0) pushCancelScreen();
  }
  if (!IsMigrationStarted()) return true;
  form.SetSoftLabel(0, CANCEL_SOFT_KEY, -1, -1);
  if (AppData::GetInstance().IsPushSoftLabel(CANCEL_SOFT_KEY)) {
    if (GetInt(MIGSAVEI_FORCE_MIGRATION) == 1) {
      pushCancelScreen();
    } else {
      dialog_ = SubForm::MakeDialog(MyFormBase::LT(u"データ移行を中止します"), MyFormBase::LT(u"はい\tいいえ"), 1);
      dialog_->dialogId_ = DLGID_MIG_CANCEL;
      FormManager::GetInstance().Push(dialog_);
    }
    return true;
  }
  const int64_t now = Now();
  if (migrationCheckTime_ == 0) migrationCheckTime_ = now;
  if (FormManager::GetInstance().GetTopForm().get() == &form && now - migrationCheckTime_ > CHECK_MILLIS) {
    migrationCheckTime_ = now;
    FormManager::GetInstance().Push(MigrationForm::CreateMigrationThread(MigrationForm::THMODE_MIG_STATE, GetCode()));
  }
  return false;
}

bool MyMigration::Draw(Graphics& g) {
  if (!IsMigrationStarted()) return true;
  DrawCodeBox(g, Shown(GetCode()), GetInt(MIGSAVEI_MIGRATION_STATE) != 0);
  return false;
}

void MyMigration::DrawCodeBox(Graphics& g, const String& code, bool completed) {
  GameView& view = GameView::GetInstance();
  const int32_t cx = view.GetGameWidth() / 2;
  const int32_t cy = (view.GetGameHeight() - 160) / 2;
  g.SetColor(255, 255, 255);
  AppData::FillArcRect(g, cx - 105, cy + 120, 210, 80, 3);
  g.SetColor(0, 60, 120);
  AppData::FillArcRect(g, cx - 103, cy + 122, 206, 76, 2);
  const String text =
      completed ? MyFormBase::LT(u"データの移行が完了しました。\nこちらのアプリは削除して下さい。\nﾃﾞｰﾀｺｰﾄﾞ『<0>』", code)
                : MyFormBase::LT(u"移行先の端末を起動して、\nﾃﾞｰﾀｺｰﾄﾞを入力してください。\n\nﾃﾞｰﾀｺｰﾄﾞ『<co=255,255,0><0></co>』",
                                 code);
  orvel::TextLayout::Draw(g, text, F(cx - 100), F(cy + 125), 200.0f, 70.0f, static_cast<int32_t>(0xFFFFFFFF), 0,
                          Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP, false);
}

void MyMigration::DrawButton(Graphics& g, int32_t x, int32_t y, float /*scale*/) {
  const auto bank = orvel::Orvellib::GetSeb(orvel::Orvellib::BUTTON_MIGRATION);
  const auto pack = orvel::Orvellib::Resource();
  if (!bank || !pack) return;
  g.PushOrigin(0.0f, 0.0f, false);
  const sys::ScopeGuard origin([&g] { g.PopOrigin(); });
  const bool held = GameView::GetInstance().CheckTouch(GameView::ID_DLGSEL, BUTTON_TOUCH_VALUE);
  const float s = held ? 0.55f : 0.5f;
  {
    g.PushMatrix(orvel::Matrix::Scale(s, s, 0, 0));
    const sys::ScopeGuard matrix([&g] { g.PopMatrix(); });
    if (held) g.PushBlendMode(Graphics::BLEND_COLOR, 255, 255, 255, 128);
    const sys::ScopeGuard blend([&g, held] {
      if (held) g.PopBlendMode();
    });
    pack->DrawSeb(g, F(x), F(y), orvel::Orvellib::BUTTON_MIGRATION, 0);
  }
  const auto r = bank->GetBoundingRect(0);
  GameView::AddTouch(g, GameView::ID_DLGSEL, x + r[0] / 2, y + r[1] / 2, r[2] / 2, r[3] / 2, BUTTON_TOUCH_VALUE);
}

bool MyMigration::OnTouchEvent(orvel::TouchEvent& e) {
  if (!e.component || e.component->id != GameView::ID_DLGSEL || e.component->value != BUTTON_TOUCH_VALUE) return true;
  if (e.type == orvel::TouchEvent::TYPE_UP) FormManager::GetInstance().Push(MigrationForm::CreateMigration());
  return false;
}

}  // namespace game
