/*
 * Draws small diagnostic cells over the current screen. Draw picks the layout from the screen
 * height that Init read, then passes one cursor, pos_, through successive DrawInfo calls, each of
 * which draws a cell and moves the cursor to the next. DrawInfo shows a label or a number
 * depending on the draw count in loop_, and DrawNum uses sprite digits, or plain text while the
 * digit bank is not loaded.
 */
#include "game/core/PrintForm.h"

#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JRuntime.h"
#include "framework/runtime/lang/JString.h"
#include "game/core/AppData.h"

namespace game {

namespace {

constexpr int32_t RESCOM_NUM8 = 26;
constexpr int32_t BLACK = static_cast<int32_t>(0xFF000000u);
constexpr int32_t BLUE = static_cast<int32_t>(0xFF0000FFu);
constexpr int32_t CYAN = static_cast<int32_t>(0xFF00FFFFu);
constexpr int32_t GREY = static_cast<int32_t>(0xFF808080u);

// The digit bank when the common resources hold it.
orvel::Seb* digitBank() {
  // The result is borrowed from resCom_, so it is looked up for each number rather than kept:
  // RecordStoreResume disposes that pack when a record write fails.
  AppData* app = AppData::Current();
  if (app == nullptr || !app->resCom_) return nullptr;
  const auto& banks = app->resCom_->seb;
  if (banks.IsNull() || banks.Length() <= RESCOM_NUM8) return nullptr;
  return banks[RESCOM_NUM8].get();
}

// Pads to two places, so 5 hundredths read 05 after the point.
String twoDigits(int64_t v) {
  const String s = orvel::JString::ValueOf(v);
  return v < 10 ? String(u"0") + s : s;
}

}  // namespace

PrintForm::PrintForm() : MyFormBase(AppData::FORMID_PRINT) {}

bool PrintForm::Init() {
  MyFormBase::Init();
  runtime_ = &orvel::JRuntime::GetRuntime();
  // Without a current application the height stays 0, which selects the short layout.
  if (auto* app = orvel::IApplication::GetCurrentApp()) screenHeight_ = app->GetHeight();
  mode_ = 1;
  return true;
}

bool PrintForm::Update() {
  MyFormBase::Update();
  return true;
}

bool PrintForm::Finish() {
  MyFormBase::Finish();
  return true;
}

void PrintForm::Draw(orvel::Graphics& g) {
  MyFormBase::Draw(g);
  ++loop_;
  // Copied before the overlay draws its digits, so they cannot change the figure shown.
  const int32_t images = orvel::Config::drawImageCount_.load();
  const bool small = shortScreen();
  // The cursor starts afresh on each draw. On a tall screen the five cells begin at x 2, 28, 75,
  // 108 and 134, each w + 5 after the last.
  pos_ = small ? std::array<int32_t, 2>{2, 24} : std::array<int32_t, 2>{2, 240};
  if (!small) g.FillRect(0, 240, 240, 20, static_cast<int32_t>(0xFFFFFFFFu));
  auto* manager = orvel::FormManagerBase::GetInstance();
  DrawInfo(g, manager != nullptr ? manager->GetFps() : 0, pos_, 21, BLACK, false, u"FPS");
  if (!small) {
    const int64_t free = runtime_ != nullptr ? runtime_->FreeMemory() / 1024 : 0;
    DrawInfo(g, free, pos_, 42, BLACK, false, u"HEAP");
    DrawInfo(g, images, pos_, 28, BLUE, false, u"icnt");
  }
  DrawInfo(g, drawMSec_, pos_, 21, CYAN, false, u"drw");
  DrawInfo(g, updateMSec_, pos_, 21, GREY, false, u"upd");
}

void PrintForm::DrawInfo(orvel::Graphics& g, int64_t value, std::array<int32_t, 2>& pos, int32_t w, int32_t color,
                         bool /*percent*/, const String& text) {
  const int32_t x = pos[0];
  const int32_t y = pos[1];
  const bool small = shortScreen();
  if (!small) {
    g.SetColor(color);
    g.DrawRect(static_cast<float>(x - 1), static_cast<float>(y + 3), static_cast<float>(w + 1), 13);
  }
  // Draw raises loop_ before this test, so draws 1 to 39 show the labels and the 40th shows the
  // first numbers.
  if (loop_ < 40) {
    g.SetColor(BLACK);
    g.DrawString(text, static_cast<float>(x + w / 2), static_cast<float>(y + 10),
                 orvel::Graphics::ANCHOR_CENTER | orvel::Graphics::ANCHOR_MIDDLE);
  } else {
    DrawNum(g, value, x, y + 10, w, false);
  }
  if (small) {
    // The three rows of the short layout stand at y 24, 36 and 48.
    pos[1] += 12;
  } else {
    pos[0] += w + 5;
  }
}

void PrintForm::DrawNum(orvel::Graphics& g, int64_t value, int32_t x, int32_t y, int32_t w, bool percent) {
  const int32_t right = x + w;
  const int32_t anchor = orvel::Graphics::ANCHOR_RIGHT | orvel::Graphics::ANCHOR_MIDDLE;
  orvel::Seb* digits = digitBank();
  AppData* app = AppData::Current();
  const auto fy = static_cast<float>(y);
  if (!percent) {
    if (digits != nullptr && app != nullptr) {
      app->DrawNumImage(g, RESCOM_NUM8, value, static_cast<float>(right - 1), fy, 0, anchor);
    } else {
      g.SetColor(BLACK);
      g.DrawString(orvel::JString::ValueOf(value), static_cast<float>(right), fy, anchor);
    }
    return;
  }
  // 1205 splits into 12 and 5 and reads 12.05; below 100 only the two decimals are drawn.
  const int64_t whole = value / 100;
  const int64_t fraction = value % 100;
  if (digits != nullptr && app != nullptr) {
    // The width of frame 0 stands for every digit, to place the point and the whole part left of
    // the two decimals.
    const int32_t digitWidth = digits->GetBoundingRect(0)[2];
    app->DrawNumImage(g, RESCOM_NUM8, twoDigits(fraction), static_cast<float>(right - 1), fy, 0, anchor);
    if (value >= 100) {
      app->DrawNumImage(g, RESCOM_NUM8, whole, static_cast<float>(right - 2 * digitWidth - 7), fy, 0, anchor);
      g.FillRect(static_cast<float>(right - 2 * digitWidth - 5), fy + 3, 2, 2,
                 static_cast<int32_t>(0xFF402E40u));
    }
    return;
  }
  g.SetColor(BLACK);
  g.DrawString(twoDigits(fraction), static_cast<float>(right), fy, anchor);
  // The text fallback allows 6 pixels for each of the two decimals.
  if (value >= 100) {
    g.DrawString(orvel::JString::ValueOf(whole) + u".", static_cast<float>(right - 2 * 6), fy, anchor);
  }
}

}  // namespace game
