// The result screen's picture: the body (background, banner, the pilots'
// rows, the item band and the sparkles) drawn into the screen's offscreen,
// and over it on the view the labels whose places the body recorded, the
// head notice, the fade and the one touch area over the whole view.

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Matrix.h"
#include "framework/graphics/Offscreen.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/math/Graph.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/core/ResourceBanks.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/AreaData.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "game/model/Quest.h"
#include "game/sortie/ResultForm.h"

namespace game {

namespace {

using orvel::Graph;
using orvel::Graphics;

// The result pack's banks: the tiled background, the item band's frame
// and plate, an item's slot, the title band and the panel's tile.
constexpr int32_t RESRESULT_BG = 0;
constexpr int32_t RESRESULT_BAND_FRAME = 1;
constexpr int32_t RESRESULT_BAND = 2;
constexpr int32_t RESRESULT_SLOT = 3;
constexpr int32_t RESRESULT_TITLE = 4;
constexpr int32_t RESRESULT_PANEL = 6;
// The common pack's: the level label, the level-up mark, the gains' font,
// the next marker, the bonus mark, the status icons, the level font, the
// sparkle and the notice's item plate; the experience label's image.
constexpr int32_t RESCOM_LEVEL_LABEL = 10;
constexpr int32_t RESCOM_LEVELUP = 11;
constexpr int32_t RESCOM_NUM18 = 35;
constexpr int32_t RESCOM_NEXT = 42;
constexpr int32_t RESCOM_BONUS = 54;
constexpr int32_t RESCOM_STATUS_ICON = 86;
constexpr int32_t RESCOM_NUM_LEVEL = 88;
constexpr int32_t RESCOM_SPARKLE = 154;
constexpr int32_t RESCOM_ITEM_PLATE = 188;
constexpr int32_t RESCOM_IMG_EXP = 61;
// The field pack's notice window and the panel's faint mark.
constexpr int32_t RESFIELD_MSGBOX = 16;
constexpr int32_t RESFIELD_MARK = 49;

// A pilot row's height.
constexpr int32_t ROW_H = 45;
constexpr int32_t ROWS_MAX = 3;

// These constants are written as unsigned hex and cast, because a value with FF in its top byte
// does not fit a signed 32-bit literal.
constexpr int32_t WHITE = static_cast<int32_t>(0xFFFFFFFFu);
constexpr int32_t YELLOW = static_cast<int32_t>(0xFFFFFF00u);
constexpr int32_t TEXT = static_cast<int32_t>(0xFF1E1E1Eu);

float F(int32_t v) { return static_cast<float>(v); }

// Frame `frame` of a bank taken modulo its frame count; nothing for a
// missing bank.
void Sprite(Graphics& g, const std::shared_ptr<orvel::ResourceManager>& res, int32_t seb, int32_t frame, int32_t x,
            int32_t y, int32_t anchor = -1) {
  // A bank that is missing or has no frames gives 0 here and must stop before the modulo. The
  // modulo lets callers pass a free-running counter such as update_ and get a looping animation.
  const int32_t frames = BankFrames(res, seb);
  if (frames <= 0) return;
  DrawFoundBank(g, res, seb, sys::Mod(frame, frames), x, y, anchor);
}

// The sparkle at frame age, while the bank has that frame.
void Sparkle(Graphics& g, const std::shared_ptr<orvel::ResourceManager>& com, int32_t age, int32_t x, int32_t y) {
  // Unlike Sprite, the age is not wrapped, so the sparkle plays once and then draws nothing, even
  // if its entry in effects_ lives longer.
  if (age >= 0 && age < BankFrames(com, RESCOM_SPARKLE)) DrawFoundBank(g, com, RESCOM_SPARKLE, age, x, y);
}

// The experience label's picture scaled into 17 x 10 at (x, y).
void ExpLabel(Graphics& g, const std::shared_ptr<orvel::ResourceManager>& com, int32_t x, int32_t y) {
  // The pack, its image array and the array's length are tested in this order, since each test
  // relies on the one before it.
  if (!com || com->img.IsNull() || com->img.Length() <= RESCOM_IMG_EXP) return;
  const auto image = com->GetImage(RESCOM_IMG_EXP);
  if (!image) return;
  g.DrawScaledImage(image, F(x), F(y), 17, 10, 0, 0, image->GetWidth(), image->GetHeight());
}

// Small text at font size 8, the language's font scaling off.
template <typename Draw>
void SmallText(Graphics& g, Draw&& draw) {
  // Both settings are pushed before the guard exists and popped by it in reverse order, so later
  // text gets its own font back however draw() ends.
  orvel::Font::PushLocalizeSetting(false);
  g.PushFont(8);
  const sys::ScopeGuard pop([&g] {
    g.PopFont();
    orvel::Font::PopLocalizeSetting();
  });
  draw();
}

int32_t GameWidth() { return GameView::GetInstance().GetGameWidth(); }
int32_t GameHeight() { return GameView::GetInstance().GetGameHeight(); }

}  // namespace

// The quest and field titles replace <0> in the sentence. A null quest_ or field_ gives an empty
// name, and a result type without a case gives an empty banner.
String ResultForm::GetBannerText() const {
  switch (resultType_) {
    case RESULTTYPE_BATTLE_WIN:
      return LT(u"戦闘に勝利しました！");
    case RESULTTYPE_BATTLE_LOSE:
      return LT(u"戦闘に敗北しました…");
    case RESULTTYPE_BATTLE_RETREAT:
      return LT(u"戦域から離脱しました");
    case RESULTTYPE_QUEST_CLEAR:
      return LT(u"『<0>』達成！", quest_ ? quest_->GetName() : String(u""));
    case RESULTTYPE_FIELD_CLEAR:
      return LT(u"『<0>』クリア！", field_ ? field_->name_ : String(u""));
    case RESULTTYPE_FAILED_ESCORT:
      return LT(u"『<0>』失敗", quest_ ? quest_->GetName() : String(u""));
    case RESULTTYPE_TIMELIMIT:
      return LT(u"時間切れ…");
    default:
      return String(u"");
  }
}

void ResultForm::GetLayout(int32_t& width, int32_t& height, int32_t& format, int32_t& filterMode) {
  width = GameWidth();
  height = GameHeight();
  format = 3;
  filterMode = 0;
}

bool ResultForm::DynamicRender(Graphics& g, orvel::Offscreen& offscreen) {
  // An existing picture is kept while the form is inactive. This return must come before the clear
  // below, because Draw still needs the label places that belong to the kept picture.
  if (!offscreen.IsEmpty() && !Active()) return false;
  // The rows push their labels again on each redraw, so without this clear the list would grow by
  // one set every time.
  notOffscreenData_.clear();
  AppData& app = AppData::GetInstance();
  const int32_t W = GameWidth();
  const int32_t H = GameHeight();
  // During the opening the texts, rows and items stay hidden through frame 9 and appear from frame
  // 10. In any later state they are shown at once.
  const bool shown = state_ != STATE_START || frame_ > 9;

  if (FindBank(app.resResult_, RESRESULT_BG)) app.DrawSebRepeat(g, *app.resResult_, 0, 0, RESRESULT_BG, 0, W, H);
  Sprite(g, app.resResult_, RESRESULT_TITLE, 0, W / 2, 1);
  if (shown) {
    g.DrawString(GetBannerText(), F(W / 2), 8.0f, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP, WHITE);
    g.DrawString(Unit(exp_, true), F(W - 61), 30.0f, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP, WHITE);
  }

  // The panel with its faint mark in the middle.
  g.SetColor(205, 205, 192);
  g.DrawRect2(5.0f, 45.0f, F(W - 10), F(H - 101));
  if (FindBank(app.resResult_, RESRESULT_PANEL)) {
    // The tile starts one pixel further in and is two pixels smaller each way than the rectangle,
    // which leaves a one-pixel rim of the colour set above.
    app.DrawSebRepeat(g, *app.resResult_, 6, 46, RESRESULT_PANEL, 0, W - 12, H - 103);
  }
  // The two weights add up to 255, as in the fades, so the mark is blended in at about an eighth
  // over the panel.
  g.PushRenderMode(Graphics::OP_ADD, 32, 223);
  Sprite(g, app.resField_, RESFIELD_MARK, 0, (W - 10) / 2 + 5, (H - 101) / 2 + 45);
  g.PopRenderMode();

  if (shown) {
    // The loop is bound by both lists as well as by the three rows that are laid out, since
    // drawPilotRow indexes fighters_ and info_ without a check.
    for (size_t i = 0; i < fighters_.size() && i < info_.size() && i < static_cast<size_t>(ROWS_MAX); ++i) {
      drawPilotRow(g, i, W);
    }
    // The next marker steps one frame an update, however often the body
    // is drawn.
    if (fin_) Sprite(g, app.resCom_, RESCOM_NEXT, update_, W - 11, H - 59);
  }
  if (state_ == STATE_START) g.SetRenderMode();

  int32_t y1 = H - 51;
  // The band slides up from 10 below the screen to its resting place in 10 steps. At frame 10,
  // when the items first show, it is at step 9, and they follow it because drawItems takes the
  // same y1.
  if (state_ == STATE_START) y1 = Graph::Easing(H + 10, H - 51, 10, frame_ - 1, 80);
  Sprite(g, app.resResult_, RESRESULT_BAND, 0, 2, y1);
  Sprite(g, app.resResult_, RESRESULT_BAND_FRAME, 0, 0, y1 - 8);
  if (shown) drawItems(g, y1, W);

  // An entry's first number is its row and its third its age, which _update advances. A sparkle on
  // row 2 is drawn at y = 45 * 2 + 58 = 148.
  for (const auto& sparkle : effects_) Sparkle(g, app.resCom_, sparkle[2], 88, ROW_H * sparkle[0] + 58);
  return true;
}

void ResultForm::drawPilotRow(Graphics& g, size_t i, int32_t W) {
  AppData& app = AppData::GetInstance();
  const auto& pilot = fighters_[i].pilot;
  const auto& row = info_[i];
  // y0 lies 45 above the row's own top edge, because the panel starts at y = 45. Row 1 has y0 = 45
  // and its top, where the dividing line runs, at 90.
  const int32_t y0 = ROW_H * static_cast<int32_t>(i);
  if (i > 0) g.DrawLine(8.0f, F(y0 + 45), F(W - 9), F(y0 + 45), 1.0f, AppData::COLOR_LINE);
  // The dividing line is already drawn, so a slot without a pilot still keeps its place.
  // Everything below, drawStatusLine included, relies on a pilot being there.
  if (!pilot) return;
  Character& p = *pilot;

  const int32_t body = row[INFOP_LVUP] > 0 ? 5 : 2;
  // The first five ticks of INFOP_ANIM hold frame 0. levelUp sets the counter back to 0 on the
  // first level-up, so the new pose begins at its start.
  app.DrawHuman(g, 20, y0 + 88, body, app.GetBodyFrame(body, std::max(row[INFOP_ANIM] - 5, 0)), p, 0, 0, -1);
  g.SetColor(TEXT);
  g.DrawText(p.name_, 35.0f, F(y0 + 57), 72.0f, 0);

  // The -1 places mean "no experience label", which is what Draw tests. They stay that way for a
  // mercenary, who gets the level label alone.
  NotOffscreenData label{112, y0 + 57, -1, -1};
  // INFOP_LVUP_FRAME runs from 1 to 9 after a level-up and then rests at 0, so the number hops for
  // that short time and stands still otherwise.
  const int32_t bump = row[INFOP_LVUP_FRAME] >= 1 ? Util::Easing2(0, 10, 10, row[INFOP_LVUP_FRAME], 80) : 0;
  app.DrawNumImage(g, RESCOM_NUM_LEVEL, p.level_, 128.0f, F(y0 + 57 - bump), 0, 0);
  if (!p.IsMercenary()) {
    label.exX = 154;
    label.exY = y0 + 50;
    SmallText(g, [&] {
      g.SetColor(TEXT);
      g.DrawText(orvel::JString::ValueOf(p.exp_), 172.0f, F(y0 + 52), F(W - 219), Graphics::ANCHOR_RIGHT);
    });
    app.DrawExpGauge(g, 154, y0 + 59, W - 201, p.exp_, p.GetNextExp(), 0);
    // The number is the experience still to be counted, so it falls while the gauge above it
    // fills, and it disappears when the row leaves MODE_COUNT. It slides 10 pixels to the right as
    // it comes in.
    if (state_ == STATE_NORMAL && row[INFOP_MODE] == MODE_COUNT) {
      const int32_t x = W - 45 + Graph::Easing(-10, 0, 10, row[INFOP_FRAME], 80);
      app.DrawNumImage(g, RESCOM_NUM18, String(u";"), row[INFOP_EXP_BUF], String(u""), F(x), F(y0 + 59), 0, 0);
    }
  }
  notOffscreenData_.push_back(label);

  // The status box and its two lines, the later ones scrolling up.
  g.SetColor(144, 142, 141);
  AppData::FillArcRect(g, 35, y0 + 71, W - 44, 17, 4);
  g.SetColor(5, 35, 64);
  AppData::FillArcRect(g, 36, y0 + 72, W - 46, 15, 3);
  g.SetColor(8, 82, 150);
  AppData::FillArcRect(g, 37, y0 + 73, W - 47, 14, 2);
  g.SetClip(0.0f, F(y0 + 72), F(W), 16.0f);
  {
    // The clip hides the parts of the lines that scroll out of the box. It has to end with this
    // block, because the level-up mark below is drawn partly outside that strip.
    const sys::ScopeGuard clip([&g] { g.ClearClip(); });
    const auto& lines = infoLine_[i];
    for (int32_t j = 0; j < 2; ++j) {
      const int32_t k = row[INFOP_CURRENT_LINE] + j;
      if (k < 0 || static_cast<size_t>(k) >= lines.size()) continue;
      // The current line and the next are 20 apart and move up together. With a scroll of 6, the
      // current line is at y0 + 68 and the next at y0 + 88.
      const int32_t y = y0 + 74 + 20 * j - row[INFOP_LINE_SCROLL];
      // Entry 0 of infoLine_ stands for the status cells, and its own text is not drawn. Messages
      // start at entry 1.
      if (k == 0) {
        drawStatusLine(g, i, y, W);
      } else {
        g.DrawString(lines[static_cast<size_t>(k)], F((W - 44) / 2 + 35), F(y),
                     Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP, WHITE);
      }
    }
  }

  // INFOP_LVUP_TFRAME starts at the first level-up and is not wrapped, so the mark rises from y0 +
  // 78 towards y0 + 44 and then stays, while further level-ups do not restart it.
  if (row[INFOP_LVUP_TFRAME] >= 1) {
    if (orvel::Seb* mark = FindBank(app.resCom_, RESCOM_LEVELUP)) {
      const int32_t y = y0 + 68 - Graph::Easing(-10, 24, 12, row[INFOP_LVUP_TFRAME], 80);
      mark->DrawAnchor(g, 28.0f, F(y), mark->GetCurFrame(), -1, Graphics::ANCHOR_CENTER);
    }
  }
}

// The caller must have checked the pilot. The status numbers in MAIN_STATUS must also lie in 0 to
// 7, the range for which levelUp fills lvupBonus_.
void ResultForm::drawStatusLine(Graphics& g, size_t i, int32_t y, int32_t W) {
  AppData& app = AppData::GetInstance();
  Character& p = *fighters_[i].pilot;
  const auto& row = info_[i];
  const int32_t count = static_cast<int32_t>(Character::MAIN_STATUS.size());
  for (int32_t c = 0; c < count; ++c) {
    const int32_t status = Character::MAIN_STATUS[static_cast<size_t>(c)];
    const auto cell = AppData::GetEvenlyDivisionArea(38, W - 10, 0, c, count);
    const int32_t left = cell[0];
    const int32_t right = cell[1];
    g.PushMatrix(orvel::Matrix::Scale(0.67f, 0.67f));
    Sprite(g, app.resCom_, RESCOM_STATUS_ICON, Character::STATUSICONS[static_cast<size_t>(status)], left - 1, y + 1);
    g.PopMatrix();
    // The first 8 pixels of the cell are left to the icon and the number is centred in the rest. A
    // cell from 38 to 58 gives inner = 46 and x = 52.
    const int32_t inner = left + 8;
    const float x = F(inner + (right - inner) / 2);
    SmallText(g, [&] {
      // Before any level-up the cell shows the status value. Afterwards it shows the gain summed
      // over all of this screen's level-ups, and stays blank where nothing was gained.
      if (row[INFOP_LVUP] == 0) {
        g.DrawString(orvel::JString::ValueOf(p.GetStatus(status)), x, F(y + 2),
                     Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP, WHITE);
        return;
      }
      const int32_t gain = lvupBonus_[i][static_cast<size_t>(status)];
      if (gain <= 0) return;
      // levelUp sets the frame back to 1, so the gains hop again at each further level-up.
      const int32_t hop = Util::Easing2(0, -2, 4, row[INFOP_LVUP_FRAME], 0);
      g.DrawString(String(u"+") + orvel::JString::ValueOf(gain), x, F(y + 2 + hop),
                   Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP, YELLOW);
    });
  }
}

void ResultForm::drawItems(Graphics& g, int32_t y1, int32_t W) {
  AppData& app = AppData::GetInstance();
  for (size_t k = 0; k < items_.size(); ++k) {
    const auto& pack = items_[k];
    if (!pack) continue;
    // The packs fill a column of two before the next one. Pack 3 goes to column 1, lower line, at
    // y1 + 32. The place comes from k, so a null pack leaves a gap instead of moving the later
    // ones up.
    const int32_t column = static_cast<int32_t>(k / 2);
    const int32_t x = AppData::GetEvenlyDivisionArea(10, W - 10, 0, column, 2)[0];
    const int32_t y = y1 + 14 + 18 * static_cast<int32_t>(k % 2);
    // The slot is drawn before the contents are looked up, so a pack that yields no part or item
    // still shows an empty slot.
    Sprite(g, app.resResult_, RESRESULT_SLOT, 0, x, y - 2);
    if (pack->type_ == DataPack::TYPE_PARTS) {
      const auto parts = pack->GetParts();
      if (!parts) continue;
      app.DrawIcon(g, F(x), F(y - 2), parts, false, true, 1, 1, nullptr);
      g.DrawString(parts->GetName(), F(x + 20), F(y), Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP, WHITE);
      continue;
    }
    const auto item = pack->GetItem();
    if (!item) continue;
    app.DrawIcon(g, x + 1, y - 1, item, false, true);
    String name = item->GetName();
    // The first option is the count, and a pack without options counts as one. commit() reads it
    // in the same way, so the number shown is the number added to the stock.
    const int64_t count = pack->opt_.empty() ? 1 : pack->opt_[0];
    if (count >= 2) name = name + u" " + item->GetNumText(count);
    g.DrawString(name, F(x + 20), F(y), Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP, WHITE);
  }
}

void ResultForm::Draw(Graphics& g) {
  MyFormBase::Draw(g);
  AppData& app = AppData::GetInstance();
  const int32_t W = GameWidth();
  const int32_t H = GameHeight();
  if (state_ == STATE_START) {
    const int32_t r = Graph::Easing(0, 255, 10, frame_, 0);
    // This blend stays set until the reset below the labels, so the body and the labels laid over
    // it fade in together over the opening.
    g.SetRenderMode(Graphics::OP_ADD, r, 255 - r);
  }
  // The offscreen may be absent, disposed or not yet rendered. The rest of the view is drawn all
  // the same.
  if (offscreen_ && !offscreen_->IsDisposed() && !offscreen_->IsEmpty() && offscreen_->Image()) {
    g.DrawImage(offscreen_->Image(), 0.0f, 0.0f, 0, 0, W, H);
  }
  ExpLabel(g, app.resCom_, W - 86, 32);
  if (app.GetReviseExpRatio() > 100) Sprite(g, app.resCom_, RESCOM_BONUS, 2, W - 66, 35, Graphics::ANCHOR_RIGHT);
  // The places were recorded in the body's coordinates. They fit here unchanged because the body
  // is drawn at (0, 0) without scaling.
  for (const NotOffscreenData& label : notOffscreenData_) {
    if (orvel::Seb* bank = FindBank(app.resCom_, RESCOM_LEVEL_LABEL)) {
      DrawFoundBank(g, app.resCom_, RESCOM_LEVEL_LABEL, bank->GetCurFrame(), label.levelX, label.levelY + 4);
    }
    if (label.exX != -1) ExpLabel(g, app.resCom_, label.exX, label.exY);
  }
  g.SetRenderMode();
  if (state_ == STATE_NOTICE && !noticeList_.empty()) drawNotice(g, H);
  if (fadeType_ != -1) {
    // Type 1 darkens the view and type 2 brings it back. Black is laid over everything drawn so
    // far, the notice included, with r as its weight.
    const int32_t r = fadeType_ == 1 ? Graph::Easing(0, 255, 20, fadeFrame_, 0) : Graph::Easing(255, 0, 20, fadeFrame_, 0);
    if (r > 0) {
      g.SetRenderMode(Graphics::OP_ADD, r, 255 - r);
      g.SetColor(0, 0, 0);
      g.FillRect(0.0f, 0.0f, F(W), F(H));
      g.SetRenderMode(Graphics::OP_REPL, 255, 0);
    }
  }
  GameView::AddTouch(GameView::ID_DLGCMD, 0);
}

// The list must not be empty, which Draw checks before the call.
void ResultForm::drawNotice(Graphics& g, int32_t H) {
  AppData& app = AppData::GetInstance();
  const Notice& n = noticeList_.front();
  const int32_t c = H / 2;
  // A notice fades in over its first two frames and out over frames 21 and 22. updateNotice
  // removes it when it reaches 23.
  const int32_t a = n.Frame >= 21 ? Graph::Easing(255, 0, 2, n.Frame - 20, 0) : Graph::Easing(0, 255, 2, n.Frame, 0);
  g.SetRenderMode(Graphics::OP_ADD, a, 255 - a);
  const sys::ScopeGuard reset([&g] { g.SetRenderMode(); });
  // The window sits near the middle when there is only text. With an item the plate takes that
  // place and the window moves down to c + 59.
  int32_t y = c - 6;
  if (n.Data) {
    Sprite(g, app.resCom_, RESCOM_ITEM_PLATE, 0, 120, c - 6, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
    if (n.Frame >= 2) {
      const bool item = n.Data->type_ == DataPack::TYPE_ITEM || n.Data->type_ == DataPack::TYPE_ITEM_DATA;
      int32_t wd = item ? 14 : 16;
      // The width covers the icon, 11 for the sign before the number and 8 for each figure, so the
      // whole group is centred on 120. For 12 of an item it is 14 + 16 + 11 = 41, which puts the
      // icon at 100, x at 114 and the number at 125.
      if (n.Num >= 2) wd += 8 * Util::GetNumFigures(n.Num) + 11;
      int32_t x = 0;
      if (n.Data->type_ == DataPack::TYPE_PARTS) {
        if (const auto parts = n.Data->GetParts()) app.DrawIcon(g, F(120 - wd / 2), F(c - 9), parts, false, true, 1, 1, nullptr);
        x = 136 - wd / 2;
      } else {
        if (const auto data = n.Data->GetItemData(true)) app.DrawIcon(g, 120 - wd / 2, c - 8, data, false);
        x = 134 - wd / 2;
      }
      if (n.Num >= 2) {
        Sprite(g, app.resCom_, RESCOM_NUM18, 13, x + 1, c + 5, Graphics::ANCHOR_BOTTOM);
        app.DrawNumImage(g, RESCOM_NUM18, n.Num, F(x + 11), F(c + 5), 0, Graphics::ANCHOR_BOTTOM);
        x += 11;
      }
      // The icon appears at frame 2, so taking 2 off starts the sparkle at age 0 together with it.
      Sparkle(g, app.resCom_, n.Frame - 2, x, c - 1);
    }
    y = c + 59;
  }
  Sprite(g, app.resField_, RESFIELD_MSGBOX, n.Warning ? 1 : 0, 120, y);
  // The text waits until the window is fully opaque, then rises into place: y - 4 at frame 3, y -
  // 5 at frame 4 and y - 6 from frame 5 on.
  if (a == 255 && n.Frame > 2) {
    g.DrawStringBold(n.Text, 120.0f, F(y - 6 + std::max(5 - n.Frame, 0)), WHITE, Graphics::ANCHOR_CENTER);
    // The marker comes up at frame 5, the same frame from which updateNotice accepts a tap.
    if (n.Frame > 4) Sprite(g, app.resCom_, RESCOM_NEXT, update_, 205, y + 6);
  }
}

}  // namespace game
