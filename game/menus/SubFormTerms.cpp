// The terms-of-use screen the first start shows: a panel that fades in,
// one button that opens the terms page and one that agrees and lets the
// game start.

#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/SurfaceBase.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/util/Log.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/core/MyConfig.h"
#include "game/menus/SubForm.h"

namespace game {

namespace {

int32_t Rgb(int32_t r, int32_t g, int32_t b) { return orvel::Graphics::GetColorOfRGB(r, g, b); }

constexpr int32_t kCentre = orvel::Graphics::ANCHOR_CENTER | orvel::Graphics::ANCHOR_MIDDLE;

}  // namespace

// Joins the host, a platform and language folder, the PID and a fixed ending. With a PID of 12, an
// English Android start gets the host followed by /android/en/policy/app_gm12_kiyaku.html. An
// application type other than the iPhone one takes the android folder.
String SubForm::KiyakuUrl() {
  const bool iphone = orvel::Config::APPLI_TYPE.load() == orvel::Config::APPLITYPE_IPHONE;
  const char16_t* folder = iphone ? (Jp() ? u"/iphone/policy/app_gm" : u"/iphone/en/policy/app_gm")
                                  : (Jp() ? u"/android/policy/app_gm" : u"/android/en/policy/app_gm");
  return MyConfig::KIYAKU_HOST.Get() + String(folder) + orvel::JString::ValueOf(orvel::Config::PID.load()) +
         String(u"_kiyaku.html");
}

bool SubForm::UpdateKiyaku() {
  // Counted before the key check, so the fade that DrawKiyaku reads from this counter also runs on
  // updates without input.
  ++frame_;
  if (!canvas_->CheckKeyPulse(orvel::Canvas::KEY_SELECT)) return true;
  // KIYAKU_AGREE and KIYAKU_READ are the values DrawKiyaku adds to VALUE_SELECT for its two touch
  // areas, so both methods must keep using the same constants.
  if (select_ == KIYAKU_AGREE) {
    AppData& app = AppData::GetInstance();
    app.sysSave_->ints[AppData::SYSSAVEI_AGREE_KIYAKU] = 1;
    // A failed write leaves the agreement in the system save in memory, and
    // its next write takes it; the start goes on.
    app.SaveSystem([](const std::exception& e) {
      if (orvel::Config::PRINT.load()) orvel::Log::DebugLog(&e);
    });
    // Reached after a failed write too, because the handler above logs at most and does not stop
    // the close.
    return Pop(0);
  }
  if (select_ == KIYAKU_READ) {
    // A browser that does not open puts a message over this screen. Reading the terms sets no
    // flag, so agreeing stays a separate step.
    if (!orvel::Canvas::OpenBrowser(KiyakuUrl())) return Push(LT(u"通信に失敗しました"));
  }
  return true;
}

void SubForm::DrawKiyaku(orvel::Graphics& g) {
  const int32_t h = view_->GetGameHeight();
  const int32_t w = view_->GetGameWidth();
  const int32_t dy = orvel::Graph::Easing(10, 0, 10, frame_, 0);
  const int32_t a = orvel::Graph::Easing(10, 255, 10, frame_, 80);
  // The two weights add up to 255: at an opacity of 80 the background keeps 175. The offset dy
  // comes from the same frame counter, so sliding and fading stay in step.
  g.SetRenderMode(orvel::Graphics::OP_ADD, a, 255 - a);

  // The texts and both buttons are placed from the returned box r, so they follow the panel while
  // dy changes.
  const auto r = FillCaption4(g, (w - 228) / 2, dy + (h - 144) / 2 - 35, 228, 144, Rgb(133, 133, 209),
                              Rgb(133, 133, 209), Rgb(152, 152, 252), Rgb(152, 152, 252));
  const float cx = static_cast<float>(r[0] + r[2] / 2);
  const int32_t white = Rgb(255, 255, 255);
  const int32_t top = orvel::Graphics::ANCHOR_CENTER | orvel::Graphics::ANCHOR_TOP;
  g.DrawString(LT(u"ゲームの前に…"), cx, static_cast<float>(r[1] + 15), top, white);
  g.DrawString(LT(u"利用規約を読んで同意してね。"), cx, static_cast<float>(r[1] + 35), top, white);

  const auto option = [] { return orvel::TouchOption::Create(orvel::TouchOption::FLAG_TOUCH_LIGHT); };
  const auto button = [&](const std::array<int32_t, 4>& b, int32_t from, int32_t to, int32_t value) {
    // The gradient is inset by one pixel on each side, which leaves the caption's edge visible,
    // while the touch area below covers the full box.
    AppData::FillGradientRect(g, b[0] + 1, b[1] + 1, b[2] - 2, b[3] - 2, from, to, 0);
    GameView::AddTouch(g, GameView::ID_GRADATION_BOX, b[0], b[1], b[2], b[3], GameView::VALUE_SELECT + value,
                       option());
  };
  const auto read = FillCaption(g, r[0] + (r[2] - 146) / 2, r[1] + 58, 146, 22, Rgb(54, 54, 212));
  button(read, Rgb(199, 199, 248), Rgb(143, 143, 241), KIYAKU_READ);
  g.DrawString(LT(u"確認する"), static_cast<float>(read[0] + read[2] / 2), static_cast<float>(read[1] + read[3] / 2),
               kCentre, white);

  // Half of the width 105, rounded down, is 52, which centres the button to within a pixel.
  const auto agree = FillCaption(g, r[0] + r[2] / 2 - 52, r[1] + 89, 105, 42, Rgb(115, 115, 115));
  button(agree, Rgb(178, 206, 255), Rgb(93, 152, 255), KIYAKU_AGREE);
  g.SetColor(white);
  g.DrawStringBold(LT(u"同意してスタート"), static_cast<float>(agree[0] + agree[2] / 2),
                   static_cast<float>(agree[1] + agree[3] / 2), Rgb(1, 43, 113), kCentre);

  // Back to plain replacing, or whatever is drawn next on g would still be blended with the fade's
  // weights.
  g.SetRenderMode(orvel::Graphics::OP_REPL, 255, 0);
}

}  // namespace game
