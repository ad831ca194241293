// The system screens of the system menu: the settings (the sound levels
// and the vibration, in effect as they change, the system save written
// when the screen is left), the paged manual with its way to the
// attribute chart, the manual save that tells how it went, and the
// automatic save that closes at once.

#include "game/menus/SubFormSettings.h"

#include <exception>

#include "engine/sys/Exception.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/TextLayout.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/Log.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"

namespace game {

namespace {

using orvel::Canvas;

static_assert(SubForm::CONFIG_VALUES[SubForm::CONFIG_BGM] == GameView::VALUE_BGM_VOLUME);
static_assert(SubForm::CONFIG_VALUES[SubForm::CONFIG_SE] == GameView::VALUE_SE_VOLUME);
static_assert(SubForm::CONFIG_VALUES[SubForm::CONFIG_VIB] == GameView::VALUE_VIBRATION);

// The manual's text box in Japanese and in the other languages.
struct ManualBox {
  float width;
  float height;
  int32_t lineSpace;
  int32_t fontSize;  // 0: the layout's own
};
constexpr ManualBox kManualJapanese{146, 124, 6, 0};
constexpr ManualBox kManualOther{186, 150, 7, 10};

// The manual's first page offers to read on or to see the chart.
constexpr int32_t kManualReadOn = 0;
constexpr int32_t kManualChart = 1;

void LogWhenPrinting(const std::exception& e) {
  if (orvel::Config::PRINT.load()) orvel::Log::DebugLog(&e);
}

String ErrorText(const std::exception& e) {
  if (const auto* known = dynamic_cast<const sys::Exception*>(&e)) return known->Message();
  return String::FromUtf8(e.what() ? e.what() : "");
}

}  // namespace

int32_t SubForm::Settings::ShownValue(int32_t row, int32_t stored) {
  return CONFIG_VALUE_REVERSE[row] ? (stored + 1) % 2 : stored;
}

int32_t SubForm::Settings::StoredValue(int32_t row, int32_t shown) {
  // Turning over twice gives the value back.
  return ShownValue(row, shown);
}

String SubForm::Settings::SaveFailedText(int32_t line, const String& error) {
  const String text = LT(u"セーブに失敗しました【<0>】<1>");
  // One placeholder at a time, so that an error text holding tabs or
  // placeholders stands as it is.
  return GameText::Replace(GameText::Replace(text, u"<0>", orvel::JString::ValueOf(line)), u"<1>", error);
}

void SubForm::Settings::init() {
  switch (s.type_) {
    case TYPE_CONFIG: {
      const auto& save = AppData::GetInstance().save_;
      s.value1_ = save ? save->ints[AppData::SAVEI_QUALITY] : 0;
      break;
    }
    case TYPE_MANUAL: initManual(); break;
    case TYPE_SAVE: s.InitDialog(LT(u"ゲームセーブ中"), String(u"")); break;
    default: break;
  }
}

bool SubForm::Settings::update() {
  switch (s.type_) {
    case TYPE_CONFIG: return updateConfig();
    case TYPE_MANUAL: return updateManual();
    case TYPE_SAVE: return updateSave();
    case TYPE_AUTO_SAVE:
      AppData::GetInstance().AutoSave();
      return s.Pop(-1);
    default: return true;
  }
}

// --- the settings ----------------------------------------------------------

bool SubForm::Settings::updateConfig() {
  AppData& app = AppData::GetInstance();
  Canvas& canvas = *s.canvas_;
  s.frame_ = (s.frame_ + 1) % 20;
  if (canvas.CheckKeyRepeat(Canvas::KEY_UP)) {
    s.select_ = (s.select_ + CONFIG_ROWS - 1) % CONFIG_ROWS;
  } else if (canvas.CheckKeyRepeat(Canvas::KEY_DOWN)) {
    s.select_ = (s.select_ + 1) % CONFIG_ROWS;
  }
  const int32_t row = s.select_;
  if (row >= 0 && row < CONFIG_ROWS) {
    const int32_t max = CONFIG_VALUE_MAX[row];
    const int32_t shown = ShownValue(row, s.GetTouchValue(CONFIG_VALUES[row], 0));
    int32_t next = shown;
    if (canvas.CheckKeyRepeat(Canvas::KEY_LEFT)) next = (next + max - 1) % max;
    if (canvas.CheckKeyRepeat(Canvas::KEY_RIGHT)) next = (next + 1) % max;
    if (next != shown) s.SetTouchValue(CONFIG_VALUES[row], StoredValue(row, next));
  }
  if (app.IsPushSoftLabel(SOFTLABEL_BACK)) {
    // The settings are in effect already; a failed write leaves them in the
    // system save in memory, and its next write takes them.
    app.SaveSystem(LogWhenPrinting);
    return s.Pop(-1);
  }
  return true;
}

// --- the manual --------------------------------------------------------------

void SubForm::Settings::initManual() {
  const bool jp = GameText::Jp();
  const ManualBox& box = jp ? kManualJapanese : kManualOther;
  s.textLay_ = std::make_shared<orvel::TextLayout>(true, false);
  s.textLay_->SetSize(box.width, box.height);
  s.textLay_->SetLineSpace(box.lineSpace);
  if (box.fontSize > 0) s.textLay_->SetFontSize(box.fontSize);
  s.textLay_->SetTextCheckSize(-1);
  s.textLay_->SetColor(orvel::Graphics::GetColorOfRGB(30, 30, 30));
  s.page_ = 0;
  showManualPage();
}

void SubForm::Settings::showManualPage() {
  const auto& texts = AppData::GetInstance().manualTexts_;
  if (texts.IsNull() || s.page_ < 0 || s.page_ >= texts.Length() || texts[s.page_].IsNull()) return;
  s.textLay_->SetText(texts[s.page_]);
  s.textLay_->Flush();
}

bool SubForm::Settings::updateManual() {
  AppData& app = AppData::GetInstance();
  Canvas& canvas = *s.canvas_;
  s.frame_ = (s.frame_ + 1) % 20;
  ++s.frame2_;
  const int32_t pages = app.manualTexts_.IsNull() ? 0 : app.manualTexts_.Length();
  bool paged = false;
  if (s.page_ == 0) {
    if (canvas.CheckKeyRepeat(Canvas::KEY_UP) || canvas.CheckKeyRepeat(Canvas::KEY_DOWN)) {
      s.select_ = s.select_ == kManualReadOn ? kManualChart : kManualReadOn;
    }
    if (s.select_ == kManualChart && canvas.CheckKeyPulse(Canvas::KEY_SELECT)) {
      return s.FormBase::Push(std::make_shared<SubForm>(TYPE_ATTRIBUTE_CHART));
    }
  }
  if (pages > 0) {
    const int32_t old = s.page_;
    if (canvas.CheckKeyPulse(Canvas::KEY_SELECT) || canvas.CheckKeyRepeat(Canvas::KEY_RIGHT)) {
      s.page_ = (s.page_ + 1) % pages;
    } else if (canvas.CheckKeyRepeat(Canvas::KEY_LEFT)) {
      s.page_ = (s.page_ + pages - 1) % pages;
    }
    paged = s.page_ != old;
  }
  if (paged) showManualPage();
  if (app.IsPushSoftLabel(SOFTLABEL_BACK)) return s.Pop(-1);
  return true;
}

// --- the save ------------------------------------------------------------------

bool SubForm::Settings::updateSave() {
  AppData& app = AppData::GetInstance();
  switch (s.saveState_) {
    case 0:
      // "Saving" shows for a frame before the save holds the update up.
      s.saveState_ = 1;
      return true;
    case 1:
      try {
        // The message tells how the files went, so the save waits for them.
        app.SaveGameAndWait(false);
        s.text_ = LT(u"ゲームセーブ完了");
      } catch (const std::exception& e) {
        LogWhenPrinting(e);
        s.text_ = SaveFailedText(AppData::saveLine_.load(), ErrorText(e));
      }
      s.saveState_ = 2;
      return true;
    default:
      if (app.IsPushSoftLabel(SOFTLABEL_BACK) || s.canvas_->CheckKeyPulse(Canvas::KEY_SELECT)) return s.Pop(-1);
      return true;
  }
}

}  // namespace game
