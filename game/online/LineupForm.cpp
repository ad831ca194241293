/*
 * Shows a recommended app with its picture and a text revealed in steps, then offers a command to
 * leave. Init loads the layout and the entries, and Draw advances the reveal from frame_ and sets
 * push_ when it is complete. Update takes keys once push_ is set. Keys and touches share select_,
 * where 0 to n - 1 means an entry and n the leave command; Finish releases the images and the
 * layout.
 */
#include "game/online/LineupForm.h"

#include <algorithm>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/io/store/Storage.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/online/MyLineup.h"
#include "game/online/OrvelService.h"

namespace game {

namespace {

using orvel::Canvas;
using orvel::Graphics;

float F(int32_t v) { return static_cast<float>(v); }

}  // namespace

LineupForm::LineupForm(int32_t type) : MyFormBase(FORMID_LINEUP), type_(type) {}

bool LineupForm::Init() {
  MyFormBase::Init();
  auto pack = std::make_shared<orvel::ResourceManager>();
  pack->SetRecordNameBits(0);
  pack->Load(orvel::Storage::Read(orvel::Storage::MEDIA_RESOURCE, false, u"lineup_layout.dat"), 3);
  resLineupLayout_ = std::move(pack);
  linups_ = MyLineup::GetInstance().GetShowableLineups();
  // One past the last entry, so the leave command is selected at the start.
  select_ = static_cast<int32_t>(linups_.size());
  OrvelService::GetInstance().Save();
  setTypeSoftLabel();
  return true;
}

void LineupForm::setTypeSoftLabel() {
  // The at() call throws for a type_ outside the table; a negative one turns into a huge index and
  // throws as well.
  const auto& labels = configData_.at(static_cast<size_t>(type_));
  MyFormBase::SetSoftLabel(labels[0], labels[1], -1, -1);
}

bool LineupForm::Finish() {
  MyFormBase::Finish();
  if (resLineupLayout_) resLineupLayout_->Dispose();
  resLineupLayout_.reset();
  MyLineup::GetInstance().UnloadImage();
  for (orvel::LineupData& entry : linups_) entry.UnloadImage();
  return true;
}

// Gives the clip heights of the successive reveal steps. A text 40 high gets two steps, 29 and 58;
// one 30 or 50 high gets three. Both lists end at 58, the height Draw gives the layout, so the
// last step uncovers the whole box.
std::vector<int32_t> LineupForm::RevealHeights(int32_t textHeight) {
  if (textHeight < 37 || textHeight > 46) return {19, 38, 58};
  return {29, 58};
}

int32_t LineupForm::GetTouchValue(int32_t type, int32_t index) {
  // The range covers VALUE_SELECT plus a 16-bit entry number; types outside it belong to the base
  // form.
  if (type >= VALUE_SELECT && type <= VALUE_SELECT + 0xFFFF) return select_;
  return MyFormBase::GetTouchValue(type, index);
}

void LineupForm::SetTouchValue(int32_t type, int32_t value) {
  if (type >= VALUE_SELECT && type <= VALUE_SELECT + 0xFFFF) {
    // Keeps the low 16 bits as the selection, the same width as the range tested above.
    select_ = value & 0xFFFF;
    return;
  }
  MyFormBase::SetTouchValue(type, value);
}

bool LineupForm::Update() {
  MyFormBase::Update();
  const bool push = push_;
  frame_ = frame_ == INT32_MAX - 1 ? 0 : frame_ + 1;
  if (push) {
    const int32_t n = static_cast<int32_t>(linups_.size());
    Canvas& canvas = *canvas_;
    // Steps through n + 1 positions with wrap-around, adding n + 1 to keep the operand from going
    // negative. With n = 2, up from 0 gives 2 % 3 = 2 and down from 2 gives 6 % 3 = 0.
    if (canvas.CheckKeyPulse(Canvas::KEY_UP)) select_ = (select_ + n) % (n + 1);
    if (canvas.CheckKeyPulse(Canvas::KEY_DOWN)) select_ = (select_ + n + 2) % (n + 1);
    if (canvas.CheckKeyPulse(Canvas::KEY_SELECT)) {
      if (select_ >= n) {
        Pop(-1);
      } else {
        Canvas::OpenBrowser(linups_[static_cast<size_t>(select_)].GetURL());
      }
    }
  }
  FormManager::GetInstance().DrawAllForms();
  setTypeSoftLabel();
  return true;
}

void LineupForm::Draw(Graphics& g) {
  MyFormBase::Draw(g);
  orvel::Font::PushLocalizeSetting(false);
  // The guard undoes the font setting on the early return for an empty list too.
  const sys::ScopeGuard localize([] { orvel::Font::PopLocalizeSetting(); });
  GameView& view = GameView::GetInstance();
  const int32_t w = view.GetGameWidth();
  const int32_t h = view.GetGameHeight();
  const auto bank = resLineupLayout_ && !resLineupLayout_->seb.IsNull() && resLineupLayout_->seb.Length() > RESLINEUPLAY_SEB_BG
                        ? resLineupLayout_->seb[RESLINEUPLAY_SEB_BG]
                        : nullptr;
  const orvel::IntArray sprite = bank ? bank->GetSprite(0, 0) : orvel::IntArray();
  // Without a sprite the band keeps a height of 77, so the rest of the layout still has a
  // position. With h = 240 that puts top at (240 - 77 - 30) / 2 = 66.
  const int32_t bandH = sprite.IsNull() ? 77 : sprite[orvel::Seb::SP_H];
  const int32_t top = (h - bandH - 30) / 2;
  const int32_t left = (w - 240) / 2;
  const int32_t n = static_cast<int32_t>(linups_.size());

  g.SetColor(255, 255, 255);
  g.DrawString(OrvelText::LT(u"オススメアプリ情報"), 120.0f, F(top - 31), Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP);
  if (!sprite.IsNull()) {
    const auto image = resLineupLayout_->GetImage(sprite[orvel::Seb::SP_TEX_ID]);
    g.DrawScaledImage(image, 0.0f, F(top), F(w), F(bandH), sprite[orvel::Seb::SP_U], sprite[orvel::Seb::SP_V],
                      sprite[orvel::Seb::SP_W], sprite[orvel::Seb::SP_H]);
  }
  if (n == 0) return;
  const orvel::LineupData& first = linups_.front();
  if (first.GetImage()) g.DrawImage(first.GetImage(), F(left + 5), F(top + 9));
  if (select_ < n && push_) {
    g.SetColor(255, 187, 76);
    g.DrawRect(F(left + 73), F(top + 8), 160.0f, 61.0f);
  }
  // Built on the first draw that has an entry and kept afterwards; clip_ depends on the flushed
  // height, so it is set together with the layout.
  if (!lay_) {
    lay_ = std::make_shared<orvel::TextLayout>();
    lay_->SetSize(160.0f, 58.0f);
    lay_->SetAnchor(Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
    lay_->SetColor(Graphics::GetColorOfRGB(255, 255, 254));
    lay_->SetLineSpace(8);
    lay_->SetText(first.GetExplain());
    lay_->Flush();
    clip_ = RevealHeights(lay_->GetHeight());
  }
  // Nothing shows for 10 frames, then each step lasts 10. With two steps, frames 10 to 19 reveal
  // 29, frames 20 to 29 reveal 58, and push_ turns on at frame 30. The min keeps the last step in
  // use after that.
  const int32_t s = frame_ - 10;
  if (s >= 0) {
    const int32_t steps = static_cast<int32_t>(clip_.size());
    if (!push_ && s / 10 >= steps) push_ = true;
    const int32_t reveal = clip_[static_cast<size_t>(std::min(s / 10, steps - 1))];
    g.PushClip(0.0f, F(top + 10), F(w), F(reveal));
    const sys::ScopeGuard unclip([&g] { g.PopClip(); });
    lay_->Draw(g, F(left + 73), F(top + 10));
  }
  if (push_) {
    // The band selects entry 0, the one drawn; the command below adds n to the same base value and
    // so selects the leave position.
    GameView::AddTouch(g, GameView::ID_DLGCMD, 0, top, w, 77, VALUE_SELECT);
    g.SetColor(79, 79, 79);
    g.FillRect(F(left + 49), F(top + 109), 148.0f, 37.0f);
    g.SetColor(217, 237, 255);
    g.FillRect(F(left + 50), F(top + 110), 146.0f, 1.0f);
    g.SetColor(108, 167, 255);
    g.FillRect(F(left + 50), F(top + 111), 146.0f, 34.0f);
    g.SetColor(255, 255, 254);
    // DrawCommand returns the rectangle that the touch area below is built from, so the two stay
    // aligned.
    const auto r = DrawCommand(g, OrvelText::LT(u"タイトル画面へ"), 120, top + 123, Graphics::ANCHOR_CENTER, select_ == n, 5,
                               false);
    auto option = orvel::TouchOption::Create();
    option->Flag(256);
    option->Margin(50, 50, 10, 20);
    GameView::AddTouch(g, GameView::ID_DLGCMD, r[0], r[1], r[2], r[3], VALUE_SELECT + n, option);
  }
}

}  // namespace game
