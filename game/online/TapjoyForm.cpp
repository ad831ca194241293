/*
 * Shows one of several reward and advertising screens, chosen by type_. The static functions open
 * a form unless one of the same type is already among the manager's forms. The medal and sale
 * types draw an animated report driven by frame_ and wait for the player; the others start their
 * content through MyTapjoy, draw the connect screen and watch the offer state until it ends.
 * Medals are credited only when the player confirms the report, using the amount read in Init.
 */
#include "game/online/TapjoyForm.h"

#include <algorithm>
#include <climits>
#include <exception>

#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/io/store/Storage.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/OrvelText.h"
#include "game/core/ResourceBanks.h"
#include "game/data/Character.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormDialog.h"
#include "game/model/CoinLogType.h"
#include "game/online/ConnectForm.h"
#include "game/online/MyTapjoy.h"

namespace game {

namespace {

using orvel::Graphics;
using OfferState = orvel::Tapjoy::OfferState;

float F(int32_t v) { return static_cast<float>(v); }

// The design screen the window is laid out on.
constexpr int32_t kView = 240;
// The leader's body bank on the report.
constexpr int32_t kReportBody = 5;
constexpr int32_t kCentreTop = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP;
// Centred both ways.
constexpr int32_t kCentred = 34;

// Starts again at 0 instead of overflowing, which is undefined for a signed integer.
int32_t Next(int32_t frame) { return frame == INT_MAX ? 0 : frame + 1; }

void DrawBank(Graphics& g, const std::shared_ptr<orvel::ResourceManager>& res, int32_t x, int32_t y, int32_t bank,
              int32_t frame) {
  // A bank that is missing or has no frames draws nothing, which also keeps the modulo below from
  // dividing by zero. Frames loop: frame 19 of an 8-frame bank draws frame 3.
  if (orvel::Seb* seb = FindBank(res, bank); seb && seb->GetMaxFrame() > 0) {
    seb->DrawFrame(g, F(x), F(y), res->img, sys::Mod(frame, seb->GetMaxFrame()), -1);
  }
}

}  // namespace

TapjoyForm::TapjoyForm(int32_t type) : MyFormBase(FORMID_TAPJOY), type_(type) {}

// --- the helpers ------------------------------------------------------------------

bool TapjoyForm::AlreadyTapjoyForm(int32_t type) {
  for (const auto& form : FormManager::GetInstance().GetForms()) {
    const auto* screen = dynamic_cast<const TapjoyForm*>(form.get());
    if (screen != nullptr && screen->type_ == type) return true;
  }
  return false;
}

void TapjoyForm::open(int32_t type, const String& text) {
  auto form = std::make_shared<TapjoyForm>(type);
  // Set before the push, so the text is in place by the time the manager first uses the form.
  form->text_ = text;
  FormManager::GetInstance().Push(form);
}

bool TapjoyForm::AcquireBalance() {
  const MyTapjoy& tapjoy = MyTapjoy::GetInstance();
  // The balance is not reduced until the player confirms, so it stays positive while a report is
  // open. Without the second test another report could open for the same medals and credit them
  // twice.
  if (tapjoy.GetBalance() < 1 || AlreadyTapjoyForm(TYPE_GET_TAP_JOY)) return false;
  open(TYPE_GET_TAP_JOY, String(u""));
  return true;
}

void TapjoyForm::ShowOfferwall() {
  MyTapjoy::GetInstance();
  if (AlreadyTapjoyForm(TYPE_OFFERWALL)) return;
  // Under the tracking restriction a dialog takes the place of the offerwall, and no TapjoyForm is
  // opened.
  if (orvel::OrvelPlugin::IsTapjoyRestriction()) {
    FormManager::GetInstance().Push(SubForm::MakeDialog(
        OrvelText::LT(u"Tapjoyの機能をご利用する際には\n追跡型広告制限を解除し、アプリを再起動してください。\n設定アプリ > "
                      u"プライバシー > 広告 > 追跡型広告制限")));
    return;
  }
  open(TYPE_OFFERWALL, String(u""));
}

void TapjoyForm::ShowMovieAd() {
  MyTapjoy::GetInstance();
  if (!AlreadyTapjoyForm(TYPE_MOVIEAD)) open(TYPE_MOVIEAD, String(u""));
}

void TapjoyForm::ShowFreeMovie() {
  MyTapjoy::GetInstance();
  if (!AlreadyTapjoyForm(TYPE_FREEMOVIE)) open(TYPE_FREEMOVIE, String(u""));
}

void TapjoyForm::ShowCurrencySale(const String& v) {
  MyTapjoy::GetInstance();
  if (AlreadyTapjoyForm(TYPE_CURRENCYSALE)) return;
  // The second piece is the text to show: "sale_50" gives "50". Null, or a text without a second
  // piece, gives the empty text, and the report then leaves that part out.
  const StringArray pieces = v.IsNull() ? StringArray(0) : orvel::StringUtil::Split(v, u"_", false, false, false);
  open(TYPE_CURRENCYSALE, !pieces.IsNull() && pieces.Length() >= 2 ? pieces[1] : String(u""));
}

// --- the screen -------------------------------------------------------------------

bool TapjoyForm::Init() {
  MyFormBase::Init();
  tapjoy_ = &MyTapjoy::GetInstance();
  switch (type_) {
    case TYPE_GET_TAP_JOY:
      // Fixed here for the life of the form: the amount drawn, credited and subtracted is the
      // same, even if the wrapper's balance grows in the meantime.
      balance_ = tapjoy_->GetBalance();
      // The balance may have gone since the form was opened. It then closes without loading the
      // pack, as there is nothing to report.
      if (balance_ <= 0) {
        Pop(-1);
        return true;
      }
      break;
    case TYPE_OFFERWALL: tapjoy_->ShowOffers(); break;
    case TYPE_MOVIEAD:
    case TYPE_FREEMOVIE:
    // The movie types start their content from the first Update, which looks for this 0.
    case TYPE_CURRENCYSALE: process_ = 0; break;
    default: break;
  }
  if (type_ == TYPE_GET_TAP_JOY || type_ == TYPE_CURRENCYSALE) {
    try {
      const ByteArray bytes = orvel::Storage::Read(orvel::Storage::MEDIA_RESOURCE, false, u"billing.dat");
      if (!bytes.IsNull()) {
        auto pack = std::make_shared<orvel::ResourceManager>();
        pack->SetRecordNameBits(0);
        pack->Load(bytes, 3);
        // The new pack is fully loaded before the old one is let go; if Load throws, the member
        // stays as it was.
        if (resBilling_) resBilling_->Dispose();
        resBilling_ = std::move(pack);
      }
    } catch (const std::exception& e) {
      // The screen draws from the resident billing pack; its own is extra.
      orvel::Log::Info(u"billing.dat", e);
    }
  }
  return true;
}

bool TapjoyForm::Finish() {
  const bool done = MyFormBase::Finish();
  // The pack may never have been loaded, hence the test. The reset after it means a second call
  // finds nothing to dispose.
  if (resBilling_) resBilling_->Dispose();
  resBilling_.reset();
  return done;
}

bool TapjoyForm::Update() {
  MyFormBase::Update();
  AppData& app = *apdat_;
  if (type_ == TYPE_GET_TAP_JOY || type_ == TYPE_CURRENCYSALE) {
    if (frame_ == 0) app.PlaySe(SE_GET);
    frame_ = Next(frame_);
    // The push prompt is animated only from the frame at which drawReport starts to show it.
    if (frame_ >= MAKET_ITEM_GET_END_FRAME2) {
      if (orvel::Seb* push = FindBank(app.resCom_, SEB_PUSH)) push->Frame();
    }
  }
  switch (type_) {
    case TYPE_GET_TAP_JOY:
      if (canvas_->CheckKeyPulse(orvel::Canvas::KEY_SELECT)) {
        // The key works in two stages: during the animation it jumps to the end, and only a press
        // after that confirms. A hasty press therefore cannot dismiss a report that has not been
        // fully shown.
        if (frame_ >= MAKET_ITEM_GET_END_FRAME2) {
          // Credited and on disk before the wrapper lets go of it.
          app.AddMedal(balance_, CoinLogType::ETC, IntArray());
          app.SaveGameAndWait(true);
          tapjoy_->SubBalance(balance_);
          Pop(-1);
        } else {
          frame_ = MAKET_ITEM_GET_END_FRAME2;
        }
      }
      break;
    case TYPE_OFFERWALL: updateContent(); break;
    case TYPE_MOVIEAD:
    case TYPE_FREEMOVIE:
      if (process_ == 0) {
        if (type_ == TYPE_MOVIEAD) tapjoy_->ShowMovie();
        else tapjoy_->ShowFreeMovie();
        // The state is polled only from the next update on. If it were polled before the movie had
        // been asked for, a state of None would close the form at once.
        process_ = 1;
      } else {
        updateContent();
      }
      break;
    case TYPE_CURRENCYSALE:
      if (app.IsPushSoftLabel(SOFT_BACK, KEY_SELECT_BIT)) {
        if (frame_ >= MAKET_ITEM_GET_END_FRAME2) {
          // This leads to the offerwall form or, under the tracking restriction, to its dialog;
          // the sale notice itself closes either way.
          ShowOfferwall();
          Pop(-1);
        } else {
          frame_ = MAKET_ITEM_GET_END_FRAME2;
        }
      }
      break;
    default: break;
  }
  return true;
}

// Follows content that runs outside this form: None closes it quietly, Failed closes it with a
// message, and Start and Disp leave it open for the next update to look again.
void TapjoyForm::updateContent() {
  switch (tapjoy_->GetOfferState()) {
    case OfferState::None: Pop(-1); break;
    case OfferState::Failed:
      Pop(-1);
      FormManager::GetInstance().Push(SubForm::MakeDialog(MyFormBase::LT(u"通信に失敗しました")));
      break;
    case OfferState::Start:
    case OfferState::Disp: break;
  }
}

void TapjoyForm::Draw(Graphics& g) {
  MyFormBase::Draw(g);
  GameView& view = GameView::GetInstance();
  // Centres the 240-wide design screen and moves it 13 down: a game view 320 wide and 240 high
  // puts the origin at (40, 13).
  g.PushOrigin(F((view.GetGameWidth() - kView) / 2), F((view.GetGameHeight() - kView) / 2 + 13), false);
  const sys::ScopeGuard reset([&g] { g.PopOrigin(); });
  if (type_ == TYPE_GET_TAP_JOY || type_ == TYPE_CURRENCYSALE) {
    drawReport(g);
  } else {
    ConnectForm::DrawConnect(g);
  }
}

// Draws the medal report or the sale notice as a function of frame_ alone, apart from the sound.
// Skipping the animation therefore only needs a new frame_. Positions hang on the box edges that
// DrawWindow returns, and later banks are painted over earlier ones.
void TapjoyForm::drawReport(Graphics& g) {
  AppData& app = *apdat_;
  const auto wnd = DrawWindow(g, 214, 118, OrvelText::LT(u"報告"), 6, 4, 7, WNDFLAG_BOX);
  const int32_t L = wnd[WNDRET_BOX_LEFT];
  const int32_t T = wnd[WNDRET_BOX_TOP];
  const int32_t R = wnd[WNDRET_BOX_RIGHT];
  const int32_t B = wnd[WNDRET_BOX_BOTTOM];
  const int32_t f = frame_;
  const auto& bill = app.resBilling_;
  DrawBank(g, bill, L + 4, T + 6, RESBILLING_FOUNDATION, 0);
  // Holds the first pose up to frame 19; from frame 20 on the pose follows the frame counter,
  // starting at 20 rather than 0.
  const int32_t pose = f < 20 ? 0 : f;
  if (const auto leader = app.GetLeader()) {
    app.DrawChara(g, L + 46, T + 70, kReportBody, app.GetBodyFrame(kReportBody, pose), *leader, 0, 0, -1);
  } else {
    // Without a leader this bank stands in at the same place and with the same pose.
    DrawBank(g, bill, L + 46, T + 70, RESBILLING_JUMP_ASSIST00, pose);
  }
  if (type_ == TYPE_GET_TAP_JOY) DrawBank(g, bill, L + 24, T + 15, RESBILLING_TICKET, 0);
  DrawBank(g, bill, L + 44, T + 18, RESBILLING_GET, 0);
  if (f >= 4 && f <= 19) {
    // Each picture lasts four frames: frames 4 to 7 give 0, and 16 to 19 give 3.
    DrawBank(g, bill, L + 32, T + 23, RESBILLING_EFFECT00, (f - 4) / 4);
    // A frame may be drawn more than once between updates; remembering update_ keeps the sound
    // from playing again on a redraw.
    if (f == 4 && seUpdate_ != update_) {
      seUpdate_ = update_;
      app.PlaySe(SE_GET);
    }
  }
  const int32_t rest = kView;
  if (type_ == TYPE_GET_TAP_JOY) {
    g.SetColor(0, 128, 255);
    // The line slides in from 80 to the left during the first ten frames and then rests at 167,
    // the middle of the clip that runs from 117 to 217. The clip hides the part still outside.
    const int32_t dx = f <= 9 ? orvel::Graph::Easing(-80, 0, 10, f, -80) : 0;
    g.SetClip(117, F(T + 16), 100, 16);
    g.DrawString(OrvelText::LT(u"ルミナﾒﾀﾞﾙ") + orvel::JInteger::ToString(balance_) + OrvelText::LT(u"枚"),
                 F(167 + dx), F(T + 16), kCentreTop);
    g.ClearClip();
    if (f >= MAKET_ITEM_GET_END_FRAME) {
      // The clip grows by one unit a frame and uncovers the text from the top: five frames after
      // the start it is 5 high. The inner max keeps the upper bound from going below 0, as
      // std::clamp needs bounds in order.
      const int32_t h = std::clamp(f - MAKET_ITEM_GET_END_FRAME, 0, std::max(0, rest - (T + 41)));
      g.SetClip(0, F(T + 41), F(kView), F(h));
      orvel::TextLayout::Draw(g, OrvelText::LT(u"アイテムが無事に\n届きました"), F(L + 98), F(T + 41), 100, 30,
                              Graphics::GetColorOfRGB(55, 55, 55), 4, Graphics::ANCHOR_LEFT, false);
      g.ClearClip();
    }
  } else if (f >= 10) {
    String text = MyFormBase::LT(u"カレンシーセールが\n始まりました！");
    // The sale text goes in after a blank line, so "50" adds an empty line and then "50". Without
    // it the notice ends after the headline.
    if (!text_.IsNull() && text_.Length() > 0) text = text + orvel::StringUtil::Replace(u"\n\n<0>", u"<0>", text_);
    // Uncovers the text at two units a frame: 0 at frame 10, 10 at frame 15, and no further than
    // the bottom of the design screen.
    const int32_t h = std::clamp(2 * f - 20, 0, std::max(0, rest - (T + 9)));
    g.SetClip(0, F(T + 9), F(kView), F(h));
    orvel::TextLayout::Draw(g, text, F(L + 90), F(T + 9), 108, 68, Graphics::GetColorOfRGB(55, 55, 55), 4, kCentred,
                            false);
    g.ClearClip();
    if (f >= MAKET_ITEM_GET_END_FRAME2) {
      g.PushFont(10);
      // The small font holds for this block only and is gone again before the push prompt is
      // drawn.
      const sys::ScopeGuard popFont([&g] { g.PopFont(); });
      app.DrawRirekiBox(g, L, B + 12, R - L);
      g.SetColor(Graphics::BLACK);
      g.DrawString(MyFormBase::LT(u"この後、オファーウォールが表示されるよ"), F(L + (R - L) / 2), F(B + 19),
                   Graphics::ANCHOR_CENTER);
    }
  }
  if (f >= MAKET_ITEM_GET_END_FRAME2) {
    if (orvel::Seb* push = FindBank(app.resCom_, SEB_PUSH)) {
      push->Draw(g, F(wnd[WNDRET_RIGHT] - 17), F(wnd[WNDRET_BOTTOM] - 14), app.resCom_->img, -1);
    }
  }
  GameView::AddTouch(GameView::ID_DLGCMD);
}

}  // namespace game
