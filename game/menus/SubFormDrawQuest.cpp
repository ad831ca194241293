// The quest screens: the list of quests on three tabs with its summary
// line, one quest in detail with the command its state offers, and the
// line that shows a quest's reward.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/core/ResourceBanks.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/QuestData.h"
#include "game/menus/SubForm.h"
#include "game/model/DataPack.h"
#include "game/model/Quest.h"

namespace game {

namespace {
namespace drawquest {

// Banks of the common set and of the game set the quest screens draw.
constexpr int32_t RESCOM_LEVEL = 10;
constexpr int32_t RESCOM_SCROLL_ARROW = 44;
constexpr int32_t RESCOM_GOLD = 100;
constexpr int32_t RESCOM_SURPRISE = 140;
constexpr int32_t RESCOM_NUM_STAMINA1 = 164;
constexpr int32_t RESCOM_NUM_STAMINA2 = 165;
constexpr int32_t RESCOM_UP = 208;
constexpr int32_t RESGAME_RANK_GAUGE = 11;
constexpr int32_t RESGAME_OK = 37;
constexpr int32_t RESGAME_RANKBAR = 104;
// Rows shown at once on the quest tabs and on the completed tab.
constexpr int32_t kQuestRows = 4;
constexpr int32_t kDoneRows = 8;
// The clients that are characters of the game.
constexpr int32_t kClientMax = 999;

// The labels' light blue, (60, 100, 200).
int32_t Blue() { return AppData::COLOR_FONT_LIGHTBLUE; }
// The shared text colour is read when drawn: it is initialised in another
// unit.
int32_t Dark() { return AppData::COLOR_FONT_BLACK; }
const int32_t kRed = orvel::Graphics::GetColorOfRGB(255, 0, 0);
const int32_t kTime = orvel::Graphics::GetColorOfRGB(96, 96, 128);

// Calls that take a bank number straight to the AppData drawing methods are preceded by this test,
// since those do not pass through DrawBank.
bool HasBank(const std::shared_ptr<orvel::ResourceManager>& set, int32_t seb) { return FindBank(set, seb) != nullptr; }

void DrawBank(orvel::Graphics& g, const std::shared_ptr<orvel::ResourceManager>& set, int32_t x, int32_t y,
              int32_t seb, int32_t frame) {
  // A bank that is not there draws nothing, so the callers below can pass a number without testing
  // it themselves.
  if (HasBank(set, seb)) set->DrawSeb(g, static_cast<float>(x), static_cast<float>(y), seb, frame);
}

void DrawCom(orvel::Graphics& g, int32_t x, int32_t y, int32_t seb, int32_t frame) {
  DrawBank(g, AppData::GetInstance().resCom_, x, y, seb, frame);
}

void Text(orvel::Graphics& g, const String& text, int32_t x, int32_t y, int32_t color, int32_t anchor = 0) {
  g.SetColor(color);
  g.DrawString(text, static_cast<float>(x), static_cast<float>(y), anchor);
}

std::shared_ptr<Quest> QuestOf(const std::shared_ptr<DataPack>& entry) {
  // Null comes back for a null entry as well as for one whose data is of another type. The list
  // takes either case as its summary row of other quests.
  return entry ? std::dynamic_pointer_cast<Quest>(entry->data_) : nullptr;
}

std::shared_ptr<QuestData> DoneOf(const std::shared_ptr<DataPack>& entry) {
  // The completed tab holds QuestData rather than Quest, so its entries need this cast; QuestOf is
  // for the other two tabs and the detail screen.
  return entry ? std::dynamic_pointer_cast<QuestData>(entry->data_) : nullptr;
}

std::shared_ptr<Character> CharaAt(int32_t index) {
  const auto& table = AppData::GetInstance().characters_;
  // Negative numbers, such as the -1 that stands for no client, a missing table and numbers past
  // its end give null. A table slot may be null too, so callers test the result in any case.
  if (index < 0 || table.IsNull() || index >= table.Length()) return nullptr;
  return table[index];
}

std::shared_ptr<ItemData> ItemAt(int32_t id) {
  const auto& table = AppData::GetInstance().itemData_;
  // The same bounds rule as CharaAt: an id outside the table gives null, and the callers then
  // leave the item out.
  if (id < 0 || table.IsNull() || id >= table.Length()) return nullptr;
  return table[id];
}

bool Important(const std::shared_ptr<QuestData>& data) {
  return data && data->Check(QuestData::FLAG_IMPORTANT);
}

// The quest's wanted count, item or money.
int32_t Wanted(const Quest& quest, int32_t index) {
  // A missing array or a short one reads as 0. Collect quests keep the item id at 0 and the count
  // at 1; investments keep the amount at 0. Only the upper bound is tested, so the index must not
  // be negative.
  return !quest.questData_.IsNull() && index < quest.questData_.Length() ? quest.questData_[index] : 0;
}

// The time left of a quest's investment, at least 0.
int64_t InvestLeft(const Quest& quest) {
  // With a start of 1000, a length of 5000 and a clock at 7000 the sum is -1000, which is raised
  // to 0. The explicit int64_t makes both arguments of max the same type.
  return std::max<int64_t>(quest.investStartTime_ + quest.GetInvestTimeLength() - AppData::GetTimeMillis(), 0);
}

// The stamina cost in its number font, red when more than the stamina left.
void DrawStaminaCost(orvel::Graphics& g, int32_t cost, int32_t x, int32_t y, int32_t anchor) {
  AppData& app = AppData::GetInstance();
  // Only a cost above the stamina left changes the font: with 5 left, a cost of 5 keeps the normal
  // one and 6 takes the red one.
  const int32_t font = cost > app.save_->ints[AppData::SAVEI_STAMINA] ? RESCOM_NUM_STAMINA2 : RESCOM_NUM_STAMINA1;
  if (HasBank(app.resCom_, font)) app.DrawNumImage(g, font, cost, static_cast<float>(x), static_cast<float>(y), 0, anchor);
}

// Image piece of a frame's first record drawn from (x, y) plus the
// record's offset, cut to width.
void DrawPiece(orvel::Graphics& g, orvel::ResourceManager& set, orvel::Seb& seb, int32_t frame, int32_t x, int32_t y,
               int32_t width) {
  const IntArray sp = seb.GetSpriteLocal(frame, 0);
  // A frame without a record, or a bar of no width, draws nothing; the record must be tested
  // before its fields are read.
  if (sp.IsNull() || width <= 0) return;
  const auto image = seb.GetImage(set.img, sp[orvel::Seb::SP_TEX_ID]);
  if (!image) return;
  // The source corner stays put and only the width shrinks, so the piece loses its right part. The
  // width is held to the record's own, which lets callers ask for more than the image has.
  g.DrawImage(image, static_cast<float>(x + sp[orvel::Seb::SP_TRANS_X]),
              static_cast<float>(y + sp[orvel::Seb::SP_TRANS_Y]), sp[orvel::Seb::SP_U], sp[orvel::Seb::SP_V],
              std::min(width, sp[orvel::Seb::SP_W]), sp[orvel::Seb::SP_H]);
}

// The rank the quest brings at half scale from (x, y): the bar, the
// present points and, wider, the points after the quest.
void DrawRankGain(orvel::Graphics& g, const Quest& quest, int32_t x, int32_t y) {
  AppData& app = AppData::GetInstance();
  g.PushMatrix(orvel::Matrix::Scale(0.5f, 0.5f, 0, 0));
  g.BeginLocalCoordination(x, y);
  // The guard undoes the coordinates and then the matrix, the reverse of how they were set. It
  // runs on the early returns below too; without it the half scale would stay on for whatever is
  // drawn next.
  const sys::ScopeGuard restored([&] {
    g.EndLocalCoordination();
    g.PopMatrix();
  });
  DrawBank(g, app.resGame_, x, y, RESGAME_RANKBAR, 0);
  const int32_t gain = quest.GetAcquireRankPoint();
  // The bar is already drawn by now, so a quest that brings no points still shows it, empty of any
  // gauge.
  if (gain < 1 || !HasBank(app.resGame_, RESGAME_RANK_GAUGE)) return;
  orvel::Seb& gauge = *app.resGame_->seb[RESGAME_RANK_GAUGE];
  const int32_t next = app.GetNextRankPoint();
  // Without a positive threshold there is nothing to divide the points by, so the gauge's frame 0
  // is drawn whole and no gain is marked.
  if (next < 1) {
    app.DrawSeb(&g, x + 8, y + 14, gauge, app.resGame_->img, 0, 1000, 1000);
    return;
  }
  // The width and the points are 64-bit so that their product cannot overflow before the division.
  const int64_t w = gauge.GetBoundingRect(0)[2];
  const int64_t points = app.save_->ints[AppData::SAVEI_RANKPOINT];
  // The span is at least 1, which keeps a threshold of 1 from dividing by zero.
  const int64_t span = std::max(next - 1, 1);
  // With a width of 40, a threshold of 101, 50 points and a gain of 20, the span is 100, now
  // becomes 20 and after 28. Points beyond the span are held to the full width.
  const auto now = static_cast<int32_t>(std::min(w * points / span, w));
  auto after = static_cast<int32_t>(std::min(w * (points + gain) / span, w));
  // A gain always shows.
  if (after == now) ++after;
  // The wider piece goes first and the present points over its left part, so only the gained
  // stretch remains visible in frame 1. If the gauge was already full, after is one more than the
  // width and DrawPiece cuts it back.
  DrawPiece(g, *app.resGame_, gauge, 1, x + 8, y + 14, after);
  DrawPiece(g, *app.resGame_, gauge, 0, x + 8, y + 14, now);
  // The test uses the threshold itself, not the span: at a threshold of 101 the gauge is full at
  // 100, but the pale overlay and the RESCOM_UP mark appear only from 101.
  if (points + gain >= next) {
    g.SetColor(255, 255, 255, 128);
    g.FillRect(static_cast<float>(x + 7), static_cast<float>(y + 13), 36, 5);
    DrawCom(g, x + 25, y, RESCOM_UP, 0);
  }
}

// Month, day and hour right-aligned in two places, minute and second
// zero-padded.
String CompletionDate(int64_t date) {
  // Element 3 of the calendar is skipped; the time of day starts at element 4. Values 12, 3, 4 and
  // 9, 5, 7 come out as "12/ 3/ 4  9:05:07".
  const IntArray c = AppData::GetInstance().GetCalendar(date, false);
  return GameText::Format(c[0], 0) + String(u"/") + GameText::Format(c[1], 2) + String(u"/") +
         GameText::Format(c[2], 2) + String(u" ") + GameText::Format(c[4], 2) + String(u":") +
         GameText::Format(c[5], 2, u'0') + String(u":") + GameText::Format(c[6], 2, u'0');
}

}  // namespace drawquest
}  // namespace

// Draws the ground of one list row and must come before the row's contents. Both outlines go down
// first, then the pale fill one pixel inside, and last the 20 wide strip in the tab colour, on
// which the lists put the client's figure.
void SubFormDrawing::DrawRowPlate(orvel::Graphics& g, int32_t x, int32_t top, int32_t w, int32_t h, int32_t tab) {
  const auto F = [](int32_t v) { return static_cast<float>(v); };
  g.SetColor(128, 128, 128);
  g.DrawRect(F(x), F(top), F(w), F(h));
  g.SetColor(64, 64, 64);
  g.DrawRect(F(x + 1), F(top + 1), F(w - 1), F(h - 1));
  g.SetColor(250, 250, 240);
  g.FillRect(F(x + 1), F(top + 1), F(w - 2), F(h - 2));
  g.SetColor(tab);
  g.FillRect(F(x + 1), F(top + 1), 20, F(h - 2));
}

void SubFormDrawing::drawQuestScreen(orvel::Graphics& g) {
  // Any form type other than the list is drawn as the detail screen.
  if (self().type_ == SubForm::TYPE_QUEST_LIST) {
    drawQuestList(g);
  } else {
    drawQuestInfo(g);
  }
}

void SubFormDrawing::DrawQuestPrize(orvel::Graphics& g, int32_t x, int32_t y, int32_t width,
                                    const std::shared_ptr<Quest>& quest) {
  // The detail screen uses this form, with anchor 0; a list row passes its own anchor to the full
  // version.
  DrawQuestPrize(g, x, y, width, quest, 0);
}

// Finds the reward from one of two sources: a text in the quest's data wins, otherwise the first
// row of the prize list is resolved to a part or an item. Further prize rows are not shown. A null
// quest draws nothing.
void SubFormDrawing::DrawQuestPrize(orvel::Graphics& g, int32_t x, int32_t y, int32_t width,
                                    const std::shared_ptr<Quest>& quest, int32_t anchor) {
  using namespace drawquest;
  if (!quest) return;
  AppData& app = AppData::GetInstance();
  g.SetColor(Dark());
  if (quest->data_ && !String::IsNullOrEmpty(quest->data_->prizeText_)) {
    const String& text = quest->data_->prizeText_;
    // The anchor works on the text's width held to the room given, so a long text starts at x
    // instead of being pushed out of its field. Only the x of the result is used.
    const auto p = orvel::Graphics::GetAnchorPosition(x, y, std::min(width, g.StringWidth(text)), 12, anchor);
    g.DrawText(text, static_cast<float>(p[0]), static_cast<float>(y), static_cast<float>(width), 0);
    return;
  }
  const IntTable list = quest->GetPrizeList();
  // A row needs three values because the type, the packed element and the count are read at 0, 1
  // and 2.
  if (list.IsNull() || list.Length() == 0 || list[0].IsNull() || list[0].Length() < 3) return;
  const IntArray row = list[0];
  const int32_t count = row[2];
  String text;
  int32_t lineWidth = 0;
  std::shared_ptr<PartsData> parts;
  std::shared_ptr<ItemData> item;
  int32_t attribute = -1;
  // A row of another type leaves both pointers null and the text empty, so the function ends below
  // without drawing.
  if (row[0] == Quest::PRIZETYPE_PACK) {
    if (const auto info = AppData::UnpackElementsInfo(row[1])) {
      const auto [kind, attr, quality, id] = *info;
      attribute = attr;
      // The id comes out of a packed number, so it is tested against the parts table here; ItemAt
      // makes the same test for items.
      if (kind == AppData::ELEMENT_PARTS && id >= 0 && !app.partsData_.IsNull() && id < app.partsData_.Length()) {
        parts = app.partsData_[id];
      } else if (kind == 0) {
        item = ItemAt(id);
      }
      if (parts) {
        // The count is added only above 1, so a single piece shows its name alone.
        text = parts->GetName(quality, attribute);
        if (count > 1) text = text + SubForm::LT(u" <0>個", count);
      } else if (item) {
        text = item->GetName(quality);
        if (count > 1) text = text + String(u" ") + item->GetNumText(count);
      }
      // The 20 added here are the icon's room and must match the 20 by which the text is moved
      // after the icon is drawn, or the anchored line would sit off its place.
      if (parts || item) lineWidth = g.StringWidth(text) + 20;
    }
  }
  auto p = orvel::Graphics::GetAnchorPosition(x, y, std::min(width, lineWidth), 12, anchor);
  if (parts) {
    app.DrawIcon(g, p[0], p[1] - 2, parts, false, attribute, nullptr);
    p[0] += 20;
  } else if (item) {
    DrawCom(g, p[0], p[1] - 1, AppData::RESCOM_ICON, item->icon_);
    p[0] += 20;
  }
  if (String::IsNullOrEmpty(text)) return;
  g.SetColor(Dark());
  // The text gets what is left up to x + width. For x 100 and width 80, an icon at 100 moves the
  // text to 120 and leaves it 60.
  g.DrawText(text, static_cast<float>(p[0]), static_cast<float>(y), static_cast<float>(x + width - p[0]), 0);
}

// Draws the tabs first, then the rows of the current page from scrollValue_ on, then the finger
// and the footer. Tabs 0 and 1 share one branch for Quest entries; the completed tab has its own
// for QuestData entries.
void SubFormDrawing::drawQuestList(orvel::Graphics& g) {
  using namespace drawquest;
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  GameView& view = GameView::GetInstance();
  const auto wnd = s.DrawWindow(g, 218, 223, SubForm::LT(u"依頼の一覧"), 8, 24, 21, MyFormBase::WNDFLAG_BOX);
  const auto [L, T, R, B, W, H, HY, FY] = BoxOf(wnd);
  static const char16_t* const kTabs[] = {u"受注", u"未解決", u"ｸﾘｱ済"};
  const auto tabs = static_cast<int32_t>(s.aryList_.size());
  // While the list or a scroll button is touched the tabs register no touch areas, so there is no
  // tab to hit at that time.
  const bool touching = view.CheckTouch(GameView::ID_SLIST) || view.CheckTouch(GameView::ID_VSCROLLBTN);
  for (int32_t i = 0; i < tabs; ++i) {
    // Tabs are 52 wide but stand 51 apart, so neighbours share one column of border.
    const int32_t x = L + 51 * i;
    g.SetColor(141, 142, 77);
    g.FillRect(static_cast<float>(x), static_cast<float>(HY - 2), 52, 19);
    const bool current = i == s.page_;
    if (current) {
      AppData::FillGradientRect(g, x + 1, HY - 1, 50, 17, 251, 213, 104, 248, 246, 223, 0);
    } else {
      g.SetColor(33, 38, 37);
      g.FillRect(static_cast<float>(x + 1), static_cast<float>(HY - 1), 50, 17);
      g.SetColor(73, 69, 61);
      g.FillRect(static_cast<float>(x + 2), static_cast<float>(HY), 49, 16);
      g.SetColor(48, 54, 54);
      g.FillRect(static_cast<float>(x + 3), static_cast<float>(HY + 1), 47, 15);
    }
    // The test keeps a tab beyond the third from reading past the label table; it would get an
    // empty label.
    const String label = i < 3 ? SubForm::LT(kTabs[i]) : String(u"");
    Text(g, label, x + 26, HY + 8, current ? orvel::Graphics::GetColorOfRGB(0, 0, 0) :
                                             orvel::Graphics::GetColorOfRGB(150, 150, 150),
         orvel::Graphics::ANCHOR_CENTER | orvel::Graphics::ANCHOR_MIDDLE);
    if (!touching) {
      GameView::AddTouch(g, GameView::ID_TAB, x, HY - 2, 52, 19, GameView::VALUE_PAGE | i,
                         orvel::TouchOption::Create(orvel::TouchOption::FLAG_MAX_PRIORITY));
    }
  }
  if (AppData::IsTopForm(&s)) {
    const int32_t xc = L + 51 * s.page_;
    // The swing runs through 0 to 3, one step every 5 draws, and jumps back to 0: a draw_ of 37
    // gives 17 / 5 = 3. The two arrows move apart by that much.
    const int32_t swing = (s.draw_ % 20) / 5;
    DrawCom(g, xc + 7 - swing, HY + 7, RESCOM_SCROLL_ARROW, 0);
    DrawCom(g, xc + 45 + swing, HY + 7, RESCOM_SCROLL_ARROW, 1);
  }
  // The tabs are already drawn here, so they stay visible when the page is out of range; the
  // page's list must not be indexed in that case.
  if (s.page_ < 0 || s.page_ >= tabs) return;
  const DataList& list = s.aryList_[static_cast<size_t>(s.page_)];
  const auto size = static_cast<int32_t>(list.size());
  Text(g, SubForm::LT(u"全 <0>件", SubForm::Format(size, 2)), R, HY + 3, Blue(), orvel::Graphics::ANCHOR_RIGHT);
  const int32_t D = R - L - 12;
  const int32_t randomCleared = app.save_->ints[AppData::SAVEI_CLEAR_RANDOM_QUEST];
  // The finger's place is kept until the rows are done, since the plate of the next row would
  // otherwise be painted over it.
  bool fingerShown = false;
  std::array<int32_t, 2> finger{};
  // Four rows 38 apart and eight rows 19 apart both take up 152 pixels, so the two layouts fill
  // the same box. Row heights and row counts have to change together.
  if (s.page_ <= 1) {
    DrawScroll(g, wnd, size, kQuestRows, 0, GameView::VALUE_SELECT);
    // The loop ends at the rows shown or at the end of the list: with 5 entries scrolled to 3,
    // only entries 3 and 4 are drawn.
    for (int32_t n = 0; n < kQuestRows && s.scrollValue_ + n < size; ++n) {
      const int32_t index = s.scrollValue_ + n;
      const int32_t y = T + 23 + 38 * n;
      DrawRowPlate(g, L + 6, y - 17, D, 36, orvel::Graphics::GetColorOfRGB(255, 200, 100));
      const auto quest = QuestOf(list[static_cast<size_t>(index)]);
      // The pointer leads to the read_ flag but shares ownership of the quest, so the quest stays
      // alive as long as that pointer is held.
      if (quest) MarkRead(std::shared_ptr<bool>(quest, &quest->read_));
      int32_t client = quest ? quest->client_ : -1;
      // A quest without a client of its own falls back to the one in its data; -1 there as well
      // leaves the strip empty.
      if (quest && client == -1 && quest->data_) client = quest->data_->client_;
      if (client >= 0 && client <= kClientMax) {
        if (const auto chara = CharaAt(client)) app.DrawResident(g, L + 16, y + 17, 2, 2, *chara);
      }
      const bool selected = index == s.select_;
      int32_t color = AppData::COLOR_FONT_BLACK;
      if (selected) {
        g.SetColor(AppData::COLOR_SELECT_BG);
        g.FillRect(static_cast<float>(L + 49), static_cast<float>(y - 14), static_cast<float>(R - L - 58), 14);
        color = AppData::COLOR_SELECT_TEXT;
        finger = {R - 4, y - 8};
        fingerShown = true;
      }
      // Touch areas are as high as the distance between rows, so they meet without a gap. The
      // value carries the index in the whole list, not the row on screen.
      GameView::AddTouch(g, GameView::ID_SLIST, L + 5, y - 18, D + 2, 38, GameView::VALUE_SELECT | index);
      // An entry without a quest is the summary row with the number of cleared random quests. It
      // has to leave the loop body here, as everything below reads the quest.
      if (!quest) {
        Text(g, String(u"その他"), L + 32, y - 13, color);
        Text(g, SubForm::LT(u"<0>件", randomCleared), R - 10, y - 13, color, orvel::Graphics::ANCHOR_RIGHT);
        continue;
      }
      DrawCom(g, L + 32, y - 14, AppData::RESCOM_ICON, quest->GetIcon());
      // The mark of an important quest takes room before the name, which then starts 8 further
      // right.
      if (Important(quest->data_)) {
        DrawCom(g, L + 53, y, RESCOM_SURPRISE, 0);
        Text(g, quest->GetName(), L + 58, y - 13, color);
      } else {
        Text(g, quest->GetName(), L + 50, y - 13, color);
      }
      // In any mode but 0 the second line shows the reward. The goal, the time left and the OK
      // mark belong to mode 0.
      if (s.mode_ != 0) {
        Text(g, SubForm::LT(u"報酬"), L + 32, y + 3, Blue());
        DrawQuestPrize(g, L + 66, y + 3, R - L - 76, quest, 1);
      } else {
        switch (quest->questType_) {
          case QuestData::QUESTTYPE_COLLECT: {
            const auto item = ItemAt(Wanted(*quest, 0));
            // An unknown item ends only the switch, so the time left and the new mark are still
            // drawn for this row.
            if (!item) break;
            DrawCom(g, L + 50, y + 2, AppData::RESCOM_ICON, item->icon_);
            const int64_t stock = item->GetStock();
            const int32_t wanted = Wanted(*quest, 1);
            // The stock is red while below the wanted count: 2 of 3 is red, 3 of 3 is blue.
            Text(g, item->GetNumText(stock) + String(u"/") + SubForm::Format(wanted, 0), L + 112, y + 3,
                 stock < wanted ? kRed : orvel::Graphics::GetColorOfRGB(0, 0, 255), orvel::Graphics::ANCHOR_RIGHT);
            break;
          }
          case QuestData::QUESTTYPE_INVEST:
            // Once the investment runs, the time left takes the place of the amount. Before that
            // the amount is blue if CheckMoney accepts it and red if not.
            if (quest->state_ == Quest::STATE_INVEST) {
              if (SubForm::Jp()) Text(g, String(u"あと"), R - 90, y + 3, kTime, orvel::Graphics::ANCHOR_RIGHT);
              Text(g, AppData::GetTimeText(InvestLeft(*quest)), R - 10, y + 3, kTime, orvel::Graphics::ANCHOR_RIGHT);
            } else {
              const int32_t amount = Wanted(*quest, 0);
              DrawCom(g, L + 50, y + 2, RESCOM_GOLD, 0);
              g.SetColor(app.CheckMoney(amount) ? orvel::Graphics::GetColorOfRGB(0, 0, 255) : kRed);
              g.DrawText(SubForm::YEN(amount), static_cast<float>(L + 66), static_cast<float>(y + 3), 46,
                         orvel::Graphics::ANCHOR_RIGHT);
            }
            break;
          case QuestData::QUESTTYPE_RESCUE: {
            if (const auto chara = CharaAt(quest->GetChara())) {
              // talk_ decides which of the two drawing methods fits the character: -1 goes to
              // DrawHuman, any other value to DrawResident.
              if (chara->talk_ == -1) {
                app.DrawHuman(g, L + 57, y + 15, 1, 2, *chara, 0, 0, -1);
              } else {
                app.DrawResident(g, L + 57, y + 15, 1, 2, *chara);
              }
            }
            const auto field = quest->GetField();
            DrawFieldIcon(g, L + 70, y, field);
            if (field) Text(g, field->name_, L + 90, y + 3, Dark());
            break;
          }
          case QuestData::QUESTTYPE_ADVENTURE:
          case QuestData::QUESTTYPE_ESCORT: {
            DrawRankGain(g, *quest, L + 32, y + 5);
            DrawCom(g, L + 62, y + 7, RESCOM_LEVEL, 0);
            if (HasBank(app.resCom_, AppData::RESCOM_NUM_LEVEL)) {
              app.DrawNumImage(g, AppData::RESCOM_NUM_LEVEL, quest->level_, static_cast<float>(L + 78),
                               static_cast<float>(y + 3), 0, 0);
            }
            if (HasBank(app.resCom_, AppData::RESCOM_STAMINA)) app.DrawStamina(g, L + 100, y + 7, 0);
            const int32_t cost = quest->GetStaminaCost();
            // A cost of two digits starts 2 further left: 9 is drawn at L + 124, 10 at L + 122.
            DrawStaminaCost(g, cost, cost > 9 ? L + 124 - 2 : L + 124, y + 4, 0);
            break;
          }
          default: break;
        }
        // A value of -1 means no time is shown, either because the quest is not in the posted
        // state or because it reports no limit.
        const int64_t posted = quest->state_ == Quest::STATE_POST ? quest->GetPostedRemainingTime() : -1;
        if (posted != -1) {
          g.PushFont(10);
          // The small font is taken back at the end of this branch, before the next row writes its
          // name.
          const sys::ScopeGuard font([&] { g.PopFont(); });
          if (SubForm::Jp()) Text(g, String(u"あと"), R - 40, y + 5, kTime, orvel::Graphics::ANCHOR_RIGHT);
          Text(g, AppData::GetTimeTextUnit(posted), R - 10, y + 5, kTime, orvel::Graphics::ANCHOR_RIGHT);
        } else if (quest->state_ == Quest::STATE_ACCEPT && quest->CheckClear() && HasBank(app.resGame_, RESGAME_OK)) {
          app.resGame_->DrawSebAnchor(g, static_cast<float>(R - 10), static_cast<float>(y + 2), RESGAME_OK, 0,
                                      orvel::Graphics::ANCHOR_RIGHT);
        }
      }
      // The new mark comes last so that it lies over the row's plate and icon. The summary row has
      // left the loop before this point.
      if (quest->new_) app.DrawNew(g, L + 4, y - 18, 0, 0.67f);
    }
  } else {
    DrawScroll(g, wnd, size, kDoneRows, 0, GameView::VALUE_SELECT);
    for (int32_t n = 0; n < kDoneRows && s.scrollValue_ + n < size; ++n) {
      const int32_t index = s.scrollValue_ + n;
      const int32_t y = T + 14 + 19 * n;
      DrawRowPlate(g, L + 6, y - 8, D, 18, orvel::Graphics::GetColorOfRGB(255, 200, 100));
      GameView::AddTouch(g, GameView::ID_SLIST, L + 5, y - 9, D + 2, 20, GameView::VALUE_SELECT | index);
      const auto data = DoneOf(list[static_cast<size_t>(index)]);
      if (data && data->completeClient_ != -1) {
        if (const auto chara = CharaAt(data->completeClient_)) {
          // The clip keeps the figure inside its own low plate; without it the head could reach
          // into the row above. The guard lifts it right after the figure, before the icon and
          // name are drawn.
          g.PushClip(0, static_cast<float>(y - 7), 240, 16);
          const sys::ScopeGuard unclipped([&] { g.PopClip(); });
          app.DrawResident(g, L + 16, y + 9, 1, 3, *chara);
        }
      }
      if (data) DrawCom(g, L + 32, y - 6, AppData::RESCOM_ICON, data->GetIcon());
      int32_t color = AppData::COLOR_FONT_BLACK;
      if (index == s.select_) {
        // The highlight begins one pixel before x0 and its width is worked out to end at R - 9, so
        // it starts further left on the row without data but ends at the same place.
        const int32_t x0 = data ? L + 50 : L + 32;
        g.SetColor(AppData::COLOR_SELECT_BG);
        g.FillRect(static_cast<float>(x0 - 1), static_cast<float>(y - 6), static_cast<float>(R - 9 - (x0 - 1)), 14);
        color = AppData::COLOR_SELECT_TEXT;
        finger = {R - 4, y};
        fingerShown = true;
      }
      // Without data the row is the summary of other quests, showing the same random count as on
      // the first two tabs.
      if (!data) {
        Text(g, String(u"その他"), L + 50, y - 5, color);
        Text(g, SubForm::LT(u"<0>件", randomCleared), R - 10, y - 5, color, orvel::Graphics::ANCHOR_RIGHT);
      } else if (Important(data)) {
        DrawCom(g, L + 53, y + 8, RESCOM_SURPRISE, 0);
        Text(g, data->GetName(), L + 58, y - 5, color);
      } else {
        Text(g, data->GetName(), L + 50, y - 5, color);
      }
    }
  }
  // The finger is left out when another form lies on top, as are the tab arrows.
  if (fingerShown && AppData::IsTopForm(&s) && HasBank(app.resCom_, AppData::RESCOM_FINGER_L)) {
    app.resCom_->DrawSeb(g, static_cast<float>(finger[0]), static_cast<float>(finger[1]), AppData::RESCOM_FINGER_L);
  }
  // FY is a structured binding, so it is copied into a named capture; capturing the binding itself
  // is not allowed before C++20.
  const auto centred = [&g, footer = FY](const String& text, int32_t color) {
    Text(g, text, 120, footer, color, orvel::Graphics::ANCHOR_CENTER);
  };
  if (s.page_ == 2) {
    if (s.select_ >= 0 && s.select_ < size) {
      Text(g, SubForm::LT(u"達成日"), L, FY, Blue());
      // The summary row has no data, so selecting it leaves the label without a date.
      if (const auto data = DoneOf(list[static_cast<size_t>(s.select_)])) {
        Text(g, CompletionDate(data->completeDate_), R, FY, Dark(), orvel::Graphics::ANCHOR_RIGHT);
      }
    } else {
      centred(SubForm::LT(u"達成済みの依頼です"), Blue());
    }
  } else if (s.page_ == 1) {
    centred(SubForm::LT(u"引き受ける依頼を選びましょう"), Blue());
  } else if (size == 0) {
    centred(SubForm::LT(u"受注した依頼はありません"), Blue());
  } else {
    // The accepted quests whose goal is met, ready to be handed in.
    const auto ready = std::count_if(list.begin(), list.end(), [](const std::shared_ptr<DataPack>& entry) {
      const auto quest = QuestOf(entry);
      // This is the condition that puts the OK mark on a row, so the footer's number and the marks
      // agree; the two must be changed together.
      return quest && quest->state_ == Quest::STATE_ACCEPT && quest->CheckClear();
    });
    // Quests ready to hand in take precedence over the total: of 5 accepted with 2 met, the line
    // speaks of 2, and of 5 only when none is met.
    centred(ready >= 1 ? SubForm::LT(u"<0>件の依頼が解決可能です", static_cast<int64_t>(ready))
                       : SubForm::LT(u"<0>件の依頼を受注しています", size),
            Blue());
  }
}

// Shows the quest at page_ of ary1_, while arg1_ only picks the title. The goal test is made once,
// and its result steers both the requirement's colour and the command offered at the foot.
void SubFormDrawing::drawQuestInfo(orvel::Graphics& g) {
  using namespace drawquest;
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  static const char16_t* const kTitles[] = {u"受注した依頼", u"未解決の依頼", u"クリア済み依頼"};
  const String title = s.arg1_ >= 0 && s.arg1_ < 3 ? SubForm::LT(kTitles[s.arg1_]) : String(u"");
  const auto count = static_cast<int32_t>(s.ary1_.size());
  const auto wnd =
      s.DrawWindow(g, 218, 186, title, 8, 24, 21, MyFormBase::WNDFLAG_BOX, s.page_, count);
  // The window is drawn before this test, so an empty list or a page out of range leaves an empty
  // window.
  if (s.page_ < 0 || s.page_ >= count) return;
  const auto q = QuestOf(s.ary1_[static_cast<size_t>(s.page_)]);
  if (!q) return;
  // Being shown here is enough to mark the quest read, as in the list; the pointer again shares
  // ownership of the whole quest.
  MarkRead(std::shared_ptr<bool>(q, &q->read_));
  const int32_t L = wnd[MyFormBase::WNDRET_BOX_LEFT];
  const int32_t T = wnd[MyFormBase::WNDRET_BOX_TOP];
  const int32_t R = wnd[MyFormBase::WNDRET_BOX_RIGHT];
  const int32_t B = wnd[MyFormBase::WNDRET_BOX_BOTTOM];
  const int32_t W = wnd[MyFormBase::WNDRET_BOX_WIDTH];
  const int32_t HY = MyFormBase::GetBoxHeaderY(T);
  const int32_t FY = MyFormBase::GetBoxFooterY(B);
  const bool important = Important(q->data_);
  // Header: the type, then the name centred on 146.
  DrawCom(g, L, HY - 1, AppData::RESCOM_ICON, q->GetIcon());
  const int32_t type = q->questType_;
  // A type without an entry in the name table shows its icon but no type name.
  if (type >= 0 && type < QuestData::QUESTTYPENAMES.Length()) {
    Text(g, SubForm::LT(QuestData::QUESTTYPENAMES[type]), L + 18, HY, orvel::Graphics::GetColorOfRGB(60, 100, 0));
  }
  const String name = q->GetName();
  // The mark's 10 pixels count into the width so that mark and name are centred together. A name
  // of 60 is drawn from 116 when plain; when important, m is 70 and the name starts at 121, with
  // the room for the mark before it.
  const int32_t m = g.StringWidth(name) + (important ? 10 : 0);
  if (important) {
    DrawCom(g, 149 - m / 2, HY + 12, RESCOM_SURPRISE, 0);
    Text(g, name, 156 - m / 2, HY, Blue());
  } else {
    Text(g, name, 146 - m / 2, HY, Blue());
  }
  // The description.
  g.SetColor(128, 128, 128);
  // Three fills, each smaller than the one before, make the border: what remains visible is grey
  // at the top and left, dark at the right and bottom, and the pale ground inside. Their order
  // matters.
  g.FillRect(static_cast<float>(L + 6), static_cast<float>(T + 6), static_cast<float>(W - 12), 72);
  g.SetColor(30, 30, 30);
  g.FillRect(static_cast<float>(L + 7), static_cast<float>(T + 7), static_cast<float>(W - 13), 71);
  g.SetColor(250, 245, 240);
  g.FillRect(static_cast<float>(L + 7), static_cast<float>(T + 7), static_cast<float>(W - 14), 70);
  orvel::TextLayout::Draw(g, q->GetExplain(), static_cast<float>(L + 12), static_cast<float>(T + 5),
                          static_cast<float>(W - 23), 60, Dark(), 4, orvel::Graphics::ANCHOR_MIDDLE, false);
  // The client.
  if (const auto client = CharaAt(q->client_)) {
    g.SetColor(Dark());
    // The client's name ends left of the figure in the panel's lower right corner. Without a
    // character for the number the corner stays empty.
    g.DrawText(client->name_, static_cast<float>(L + W - 106), static_cast<float>(T + 62), 72,
               orvel::Graphics::ANCHOR_RIGHT);
    app.DrawResident(g, L + W - 20, T + 75, 1, 2, *client);
  }
  if (q->state_ == Quest::STATE_POST) {
    const int64_t posted = q->GetPostedRemainingTime();
    // A posted quest that reports -1 has no time limit to show.
    if (posted != -1) {
      if (SubForm::Jp()) Text(g, String(u"あと"), L + 12, T + 62, kTime);
      Text(g, AppData::GetTimeTextUnit(posted), L + 82, T + 62, kTime, orvel::Graphics::ANCHOR_RIGHT);
    }
  }
  g.SetColor(AppData::COLOR_LINE);
  g.DrawLine(static_cast<float>(L + 9), static_cast<float>(T + 98), static_cast<float>(R - 9),
             static_cast<float>(T + 98), 1);
  // The requirement.
  const bool trip = type == QuestData::QUESTTYPE_ADVENTURE || type == QuestData::QUESTTYPE_ESCORT;
  // The requirement and the reward line below both start at xi, so they stay aligned. Trips have a
  // shorter label and start 12 further left.
  const int32_t xi = trip ? L + 44 : L + 56;
  const int32_t ry = T + 84;
  // met is read by the requirement and by the command further down, so both follow the same answer
  // within one drawing.
  const bool met = q->CheckClear();
  switch (type) {
    case QuestData::QUESTTYPE_COLLECT: {
      Text(g, SubForm::LT(u"依頼品"), L + 10, ry, Blue());
      const auto item = ItemAt(Wanted(*q, 0));
      // An item that is not in the table leaves only the label; the reward and the command are
      // still drawn.
      if (!item) break;
      DrawCom(g, xi, T + 83, AppData::RESCOM_ICON, item->icon_);
      const int32_t wanted = Wanted(*q, 1);
      String text = item->GetName();
      if (wanted > 1) text = text + String(u" x ") + item->GetNumText(wanted);
      int32_t color = Dark();
      // Blue means the goal is met. Red appears only on an accepted quest that still lacks items;
      // a quest merely posted keeps the dark colour.
      if (met) {
        color = orvel::Graphics::GetColorOfRGB(0, 0, 255);
      } else if (q->state_ == Quest::STATE_ACCEPT) {
        color = kRed;
      }
      g.SetColor(color);
      g.DrawText(text, static_cast<float>(xi + 20), static_cast<float>(ry), static_cast<float>(R - xi - 25), 0);
      break;
    }
    case QuestData::QUESTTYPE_INVEST:
      Text(g, SubForm::LT(u"費用"), L + 10, ry, Blue());
      DrawCom(g, xi, T + 83, RESCOM_GOLD, 0);
      Text(g, SubForm::YEN(Wanted(*q, 0)), xi + 20, ry, met ? Dark() : kRed);
      break;
    case QuestData::QUESTTYPE_RESCUE: {
      Text(g, SubForm::LT(u"遭難先"), L + 10, ry, Blue());
      const auto field = q->GetField();
      DrawFieldIcon(g, xi, T + 81, field);
      if (field) Text(g, field->name_, xi + 20, ry, Dark());
      break;
    }
    case QuestData::QUESTTYPE_ADVENTURE:
    case QuestData::QUESTTYPE_ESCORT: {
      Text(g, SubForm::LT(u"行先"), L + 10, ry, Blue());
      const auto field = q->GetField();
      DrawFieldIcon(g, xi, T + 81, field);
      // A destination whose state_ is 0 has its name in red.
      if (field) Text(g, field->name_, xi + 20, ry, field->state_ == 0 ? kRed : Dark());
      // A level of 0 or less is not shown at all.
      if (q->level_ > 0) {
        DrawCom(g, R - 47, T + 88, RESCOM_LEVEL, 0);
        if (HasBank(app.resCom_, AppData::RESCOM_NUM_LEVEL)) {
          app.DrawNumImage(g, AppData::RESCOM_NUM_LEVEL, q->level_, static_cast<float>(R - 10),
                           static_cast<float>(ry), 0, orvel::Graphics::ANCHOR_RIGHT);
        }
      }
      break;
    }
    default: break;
  }
  // The reward.
  g.SetColor(AppData::COLOR_LINE);
  g.DrawLine(static_cast<float>(L + 9), static_cast<float>(T + 118), static_cast<float>(R - 9),
             static_cast<float>(T + 118), 1);
  Text(g, SubForm::LT(u"報酬"), L + 10, T + 104, Blue());
  const int32_t cost = q->GetStaminaCost();
  // Without a stamina cost the reward may run up to R - 10. With one it ends at R - 52, five
  // pixels before the stamina sign at R - 47.
  if (cost < 1) {
    DrawQuestPrize(g, xi, T + 104, R - xi - 10, q);
  } else {
    DrawQuestPrize(g, xi, T + 104, R - xi - 52, q);
    if (HasBank(app.resCom_, AppData::RESCOM_STAMINA)) app.DrawStamina(g, R - 47, T + 108, 0);
    DrawStaminaCost(g, cost, R - 10, T + 105, orvel::Graphics::ANCHOR_RIGHT);
  }
  // The command or the state.
  const auto command = [&](const String& text, int32_t x, int32_t color) {
    g.SetColor(color);
    // The touch area is the rectangle DrawCommand returns, so it follows the size of the command's
    // text. Its value carries no index, as at most one command is drawn per quest.
    const auto r = s.DrawCommand(g, text, x, FY, orvel::Graphics::ANCHOR_CENTER, true, 10, true, color);
    GameView::AddTouch(g, GameView::ID_DLGCMD, r[0], r[1], r[2], r[3]);
  };
  const int32_t black = orvel::Graphics::GetColorOfRGB(0, 0, 0);
  // Shared by posted and accepted quests whose goal is met. The command stands at 140 instead of
  // 120 to leave room for the OK mark on its left.
  const auto handIn = [&] {
    if (HasBank(app.resGame_, RESGAME_OK)) DrawBank(g, app.resGame_, L + 20, FY - 1, RESGAME_OK, 0);
    command(SubForm::LT(u"依頼品を渡す"), 140, black);
  };
  switch (q->state_) {
    case Quest::STATE_POST:
      // The order of the tests decides the command: trips and investments are taken out first, so
      // handing in is offered only for the remaining types, even if a trip's goal counts as met.
      if (trip) {
        command(SubForm::LT(u"開始する"), 120, black);
      } else if (type == QuestData::QUESTTYPE_INVEST) {
        if (met) DrawBank(g, app.resGame_, L + 20, FY - 1, RESGAME_OK, 0);
        // When the goal is not met the command stays in the middle, red and without the mark, but
        // it still registers its touch area.
        command(SubForm::LT(u"資金提供する"), met ? 140 : 120, met ? black : kRed);
      } else if (met) {
        handIn();
      } else {
        // Being at the limit of accepted quests only greys the command; the touch area is
        // registered as before. This is not reached when the goal is already met, so handing in is
        // not greyed.
        const bool full = app.GetAcceptQuestNum() >= AppData::GetAcceptQuestMax();
        command(SubForm::LT(u"引き受ける"), 120, full ? orvel::Graphics::GetColorOfRGB(128, 128, 128) : black);
      }
      break;
    case Quest::STATE_ACCEPT:
      if (met) {
        handIn();
      } else {
        command(SubForm::LT(u"キャンセルする"), 120, kRed);
      }
      break;
    case Quest::STATE_INVEST:
      // A running investment offers no command and registers no touch area. The time comes from
      // InvestLeft, so it stops at 0 instead of turning negative.
      orvel::TextLayout::Draw(g, SubForm::LT(u"完了まで <co=60,100,200><0></co> 必要です",
                                             AppData::GetTimeText(InvestLeft(*q))),
                              120, static_cast<float>(FY), Dark(), orvel::Graphics::ANCHOR_CENTER, false);
      break;
    case Quest::STATE_COMPLETED:
      Text(g, SubForm::LT(u"この依頼は達成済みです"), 120, FY, Dark(), orvel::Graphics::ANCHOR_CENTER);
      break;
    default: break;
  }
}

}  // namespace game
