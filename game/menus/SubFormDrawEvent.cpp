// The drawing of the event screen (an event's animated picture with its
// text uncovered line by line) and of the news screen (the newspaper or a
// notice in pages under its header).
#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/core/ResourceBanks.h"
#include "game/data/Character.h"
#include "game/menus/SubForm.h"

namespace game {

namespace {

using orvel::Graphics;

float EvF(int32_t v) { return static_cast<float>(v); }

// The figures' vertical offsets of event pictures 0 and 1, by half the
// figure's counter.
constexpr std::array<std::array<int32_t, 25>, 2> kFigureOffsets{{
    {10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 4, 3, 2, 1, 0},
    {0, 0, 1, 1, 2, 2, 3, 4, 4, 5, 5, 6, 6, 7, 7, 6, 5, 4, 3, 2, 1, 1, 1, 2, 3},
}};
// The text is uncovered this many points a frame, up to its full height.
constexpr int32_t kEventRevealStep = 3;
// At three points a frame the height is 48 at frame_ 16 and would be 51 at frame 17, where it is
// held at 49. The page-end marker first shows at frame 17 as well, so changing the step or this
// height parts the two.
constexpr int32_t kEventRevealMax = 49;
// The page-end marker shows once the page may be left.
constexpr int32_t kEventMarkerFrame = 16;
// The game flag that sets every figure in its own column.
constexpr int64_t kEventFlagAllFigures = 4;
constexpr int32_t kEventPictureBank = 0;
constexpr int32_t kEventFigureBank = 1;
// The news: the notice's speaker, the newspaper's emblem and the line height.
constexpr int32_t kNewsSpeaker = 33;
constexpr int32_t kResgameNewsEmblem = 74;
constexpr int32_t kNewsLinePoints = 18;

}  // namespace

// Two counts share one entry: for picture 0 a counter of 5 gives index 2 and the offset 8. From 48
// on the counter stays on the last entry, so a figure comes to rest at 0 for picture 0 and at 3
// for picture 1. Pictures without a row in the table get 0.
int32_t SubFormDrawing::EventFigureOffset(int32_t picture, int32_t counter) {
  if (picture < 0 || picture >= static_cast<int32_t>(kFigureOffsets.size())) return 0;
  const auto& table = kFigureOffsets[static_cast<size_t>(picture)];
  const int32_t last = static_cast<int32_t>(table.size()) - 1;
  return table[static_cast<size_t>(std::clamp(counter / 2, 0, last))];
}

// The Japanese text has a name of its own for count 0 and then numbers by the count itself, while
// the others number from one: a count of 3 reads 3 in Japanese and 4 elsewhere. The count is
// widened before the addition, so the largest int32_t doesn't overflow.
String SubFormDrawing::NewsIssueText(int32_t count) {
  if (GameText::Jp()) return count == 0 ? GameText::LT(u"創刊号") : GameText::LT(u"第 <0>号", count);
  return GameText::LT(u"第 <0>号", static_cast<int64_t>(count) + 1);
}

void SubFormDrawing::drawEventScreen(Graphics& g) {
  if (self().type_ == SubForm::TYPE_EVENT) {
    drawEvent(g);
  } else {
    drawNews(g);
  }
}

void SubFormDrawing::drawEvent(Graphics& g) {
  SubForm& s = self();
  if (!s.stillShown()) return;
  AppData& app = AppData::GetInstance();
  if (app.resCom_) {
    app.DrawWindow(g, 200, 170, 0, SubForm::LT(u"イベント"));
    app.DrawBox(g, 26, 54, 212, 199);
  }
  // The picture and the figures move once per update.
  const bool advance = s.eventAnimLoop_ != s.loopCounter_;
  // Remembering the counter makes a second repaint within the same update draw the same frames
  // again. It has to follow the comparison above, or nothing would ever advance.
  s.eventAnimLoop_ = s.loopCounter_;
  // Later code reads eventIds_ and eventTexts_ at page_ on the strength of this test. Without a
  // valid page the picture is -1, which selects no resource and no figures.
  const bool paged = !s.eventIds_.IsNull() && s.page_ >= 0 && s.page_ < s.eventIds_.Length();
  const int32_t picture = paged ? s.eventIds_[s.page_] : -1;
  const auto& res = picture >= 0 && picture < static_cast<int32_t>(s.resEvents_.size())
                        ? s.resEvents_[static_cast<size_t>(picture)]
                        : nullptr;
  DrawBankSeb(g, res, 29, 58, kEventPictureBank, s.frame2_);
  if (advance) {
    const orvel::Seb* bank = FindBank(res, kEventPictureBank);
    // A missing bank counts as -1 and restarts the animation. A count of 0 must not reach the
    // modulo, so the frame then just runs on; with 8 frames, 7 is followed by 0.
    const int32_t count = bank ? bank->GetMaxFrame() : -1;
    if (count == -1) {
      s.frame2_ = 0;
    } else if (count == 0) {
      ++s.frame2_;
    } else {
      s.frame2_ = (s.frame2_ + 1) % count;
    }
  }
  {
    // The clip grows while the text keeps its place: at frame_ 5 the upper 15 points of the text
    // area are uncovered.
    const int32_t shown = std::clamp(kEventRevealStep * s.frame_, 0, kEventRevealMax);
    g.PushClip(28, 146, 182, EvF(shown));
    const sys::ScopeGuard popClip([&g] { g.PopClip(); });
    orvel::Font::PushLocalizeSetting(false);
    const sys::ScopeGuard popLocalize([] { orvel::Font::PopLocalizeSetting(); });
    const bool hasText = paged && !s.eventTexts_.IsNull() && s.page_ < s.eventTexts_.Length() &&
                         !s.eventTexts_[s.page_].IsNull();
    if (hasText) {
      orvel::TextLayout::Draw(g, s.eventTexts_[s.page_], 28, 146, 182, 44, Graphics::GetColorOfRGB(37, 35, 54), 4,
                              Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE, false);
    }
  }
  // The offset table has rows for these two pictures alone.
  if ((picture == 0 || picture == 1) && !s.eventAnim_.IsNull()) {
    g.PushClip(30, 59, 178, 79);
    const sys::ScopeGuard popClip([&g] { g.PopClip(); });
    const bool allFigures = app.save_ && app.Check(kEventFlagAllFigures);
    for (int32_t k = 0; k < s.eventAnim_.Length(); ++k) {
      int32_t x = 66 + 54 * k;
      // With the flag the columns stand at 66, 120 and 174. Without it the middle figure is left
      // out and the outer two move in to 86 and 154. The skipped figure's counter stands still
      // too, as the increment is at the loop's end.
      if (!allFigures) {
        if (k == 1) continue;
        if (k == 0) x = 86;
        if (k == 2) x = 154;
      }
      const int32_t offset = EventFigureOffset(picture, s.eventAnim_[k]);
      DrawBankSeb(g, res, EvF(x), EvF(138 + offset), kEventFigureBank, k);
      if (advance) ++s.eventAnim_[k];
    }
  }
  if (s.frame_ > kEventMarkerFrame && FindBank(app.resCom_, RESCOM_PUSH)) app.resCom_->DrawSeb(g, 203, 194, RESCOM_PUSH);
  // The callback may be unset, so it is tested before it is called.
  const auto& freeMovieOpen = SubForm::onlineScreens().freeMovieOpen;
  if (s.mode_ == 1 && freeMovieOpen && freeMovieOpen()) {
    const int32_t middle = GameView::GetInstance().GetGameWidth() / 2;
    g.PushFont(10);
    const sys::ScopeGuard popFont([&g] { g.PopFont(); });
    if (app.resGame_) app.DrawRirekiBox(g, middle - 100, 211, 200);
    g.SetColor(Graphics::BLACK);
    g.DrawString(SubForm::LT(u"この後、動画広告が表示されるよ"), EvF(middle), 218, Graphics::ANCHOR_CENTER);
  }
  GameView::AddTouch(GameView::ID_DLGCMD);
}

void SubFormDrawing::drawNews(Graphics& g) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const bool notice = s.value1_ != 0;
  const String title = SubForm::LT(notice ? u"ｲﾝﾌｫﾒｰｼｮﾝ" : u"zeruvudor");
  const auto w = s.DrawWindow(g, 180, notice ? 187 : 176, title, 8, notice ? 26 : 33, 8, MyFormBase::WNDFLAG_BOX,
                              s.page_, s.pagesNum_);
  const WindowBox b = BoxOf(w);
  const int32_t o = b.HY;
  const int32_t heading = Graphics::GetColorOfRGB(60, 100, 200);
  // A value1_ other than 0 and 1 gets the notice's window and title, but neither of the two
  // headers.
  if (s.value1_ == 1) {
    if (kNewsSpeaker < app.characters_.Length() && app.characters_[kNewsSpeaker] && FindBank(app.resResident_, 1)) {
      app.DrawResident(g, b.L + 8, o + 14, AppData::RESRESIDENT_BUSTUP, 0, *app.characters_[kNewsSpeaker]);
    }
    g.SetColor(heading);
    g.DrawString(s.object_.IsNull() ? String(u"") : s.object_, 125, EvF(o), Graphics::ANCHOR_CENTER);
  } else if (s.value1_ == 0) {
    DrawBankSeb(g, app.resGame_, 29, EvF(o + 16), kResgameNewsEmblem, 0);
    const int32_t count = app.save_ ? app.save_->ints[AppData::SAVEI_NEWS_COUNT] : 0;
    g.SetColor(heading);
    g.DrawString(NewsIssueText(count), 170, EvF(o + 2), Graphics::ANCHOR_RIGHT);
  }
  if (s.textLay_) {
    // The whole text is laid out once and a page is an offset into it: page 2 starts 2 *
    // NEWS_LINES lines of 18 points down.
    s.textLay_->Draw(g, EvF(47), EvF(b.T + 9), EvF(s.NEWS_LINES * s.page_ * kNewsLinePoints));
  }
  GameView::AddTouch(GameView::ID_DLGCMD, orvel::TouchOption::Create(orvel::TouchOption::FLAG_MIN_PRIORITY));
}

}  // namespace game
