// The drawing of the aircraft book (150: one model a page, its view, type,
// six main specs with gauges and its explanation), the creature list (168:
// the creatures of one attribute a page with their discovery and photo
// state, the reconnaissance points and the next photo reward) and the album
// (169: one creature a page, its best photograph with where and by whom it
// was taken, its bonuses, drops and photo points).

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Matrix.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/math/Graph.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/core/Util.h"
#include "game/data/AirplaneData.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/ItemData.h"
#include "game/data/PhotoBonusData.h"
#include "game/data/StageData.h"
#include "game/menus/SubFormBook.h"
#include "game/model/Airplane.h"

namespace game {

namespace {

using orvel::Graphics;

// Draws the three book screens, with Books::draw choosing one by the form's type_. Each screen
// opens its window first and lays out its contents from the edges BoxOf takes from it, so moving
// the window moves the contents that hang on those edges. The two creature screens use page_ to
// pick an entry of list1_, an attribute for the list and a creature id for the album, while the
// aircraft screen draws the airplane_ the form already holds. Records come from the tables in
// AppData, and a missing record leaves out its part or shows a placeholder. The small helpers at
// the top turn bonuses and drops into text for the album's fact column.
float AlF(int32_t v) { return static_cast<float>(v); }

constexpr int32_t kAlLeftTop = Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP;
constexpr int32_t kAlCentreTop = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP;
constexpr int32_t kAlRightTop = Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP;
// Opaque (60, 100, 200), (30, 30, 30) and (128, 128, 128).
constexpr int32_t kAlBlue = static_cast<int32_t>(0xFF3C64C8u);
constexpr int32_t kAlBlack = static_cast<int32_t>(0xFF1E1E1Eu);
constexpr int32_t kAlGrey = static_cast<int32_t>(0xFF808080u);

// Banks of the common set.
constexpr int32_t RESCOM_ICON_BODY_ATTRIBUTE = 17;
constexpr int32_t RESCOM_NUM18 = 35;
constexpr int32_t RESCOM_PHOTO_RANK = 199;
// The aircraft book's specs in their order (AP, fuel, speed, aim, defence,
// mobility), two rows of three columns.
constexpr std::array<int32_t, 6> kBookSpecs{0, 1, 2, 3, 5, 4};
// Creature list rows shown, and the scroll values at and past which none is.
constexpr int32_t kListRows = 6;
// This is the largest 32-bit value less 5. The highest scroll value let through is one lower, and
// adding the 6 rows to it gives exactly the largest 32-bit value, so first + kListRows in
// drawCreatureRows cannot overflow. Changing kListRows means changing this bound with it.
constexpr int32_t kListNoRows = 0x7FFFFFFA;
// The resident who speaks under the creature list.
constexpr int32_t kListResident = 21;
// Drop lines of the album.
constexpr int32_t kDropLines = 3;

// Names and explanations from the data records may be null; they pass through here so that drawing
// and joining get an empty string instead.
String AlText(const String& s) { return s.IsNull() ? String(u"") : s; }

// An album bonus: "+n%" with n eased from 0 to top over the photo points,
// or none while no point is taken.
std::optional<String> AlBonus(const CreatureData& c, int32_t top) {
  // No value is different from a bonus of zero: the caller shows it as grey dashes, while a small
  // bonus that comes out as 0 still prints as "+0%" in black.
  if (c.photoPoint_ == 0) return std::nullopt;
  const int32_t n = orvel::Graph::Easing(0, top, c.GetPhotoPointMax(), c.photoPoint_, 0);
  return String(u"+") + orvel::JInteger::ToString(n) + String(u"%");
}

// The text of drop line i, grey for the dashes past the list.
struct DropLine {
  String text;
  int32_t rgb;
};

// Settles a line in three steps: past the end of the drop list gives dashes, a drop not yet found
// gives question marks, and only a found drop is named. The order matters, because the id is read
// from dropItemList_ only after i has been checked against its length.
DropLine AlDrop(const CreatureData& c, int32_t i) {
  if (i >= Util::LengthOf(c.dropItemList_)) return {String(u"--------"), kAlGrey};
  // The found flags may be null or shorter than the drop list. A drop without a flag counts as not
  // found, and the length is tested before the flag is read.
  const bool seen = !c.findDropItems_.IsNull() && i < c.findDropItems_.Length() && c.findDropItems_[i];
  if (!seen) return {String(u"？？？？"), kAlBlack};
  const int32_t id = c.dropItemList_[i];
  // One list holds two kinds of entry: from 0 up it is an index into the item table, below 0 it is
  // one of the RANDOM codes handled by the switch.
  if (id >= 0) {
    // Drops name item records by id, as the item table holds them.
    const auto item = RecordAt(AppData::GetInstance().itemData_, id);
    return {item ? AlText(item->GetName()) : String(u""), kAlBlack};
  }
  switch (id) {
    case ItemData::RANDOM_MEDAL:
    case ItemData::RANDOM_MEDAL2: return {String(GameText::MEDAL_NAME), kAlBlack};
    case ItemData::RANDOM_CASH:
    case ItemData::RANDOM_CASH2: return {GameText::LT(u"インゴット"), kAlBlack};
    case ItemData::RANDOM_EGG:
    case ItemData::RANDOM_EGG2: return {GameText::LT(u"強化の卵"), kAlBlack};
    case ItemData::RANDOM_SEED: return {GameText::LT(u"能力ｱｯﾌﾟの種"), kAlBlack};
    // An unknown negative code gives a blank line, which unlike the dashes still means that the
    // list has an entry here.
    default: return {String(u""), kAlBlack};
  }
}

}  // namespace

void SubForm::Books::draw(Graphics& g) {
  switch (s.type_) {
    case TYPE_AIRPLANE_BOOK: drawAirplaneBook(g); break;
    case TYPE_CREATURE_LIST: drawCreatureList(g); break;
    case TYPE_CREATURE_BOOK: drawCreatureBook(g); break;
    default: break;
  }
}

// --- the aircraft book ---------------------------------------------------------

void SubForm::Books::drawAirplaneBook(Graphics& g) {
  AppData& app = AppData::GetInstance();
  const auto wnd = s.DrawWindow(g, 230, 225, GameText::LT(u"機体図鑑"), 8, 24, 21, WNDFLAG_BOX, s.page_,
                                Util::LengthOf(s.list1_));
  const WindowBox b = BoxOf(wnd);
  // The copied pointer keeps the aircraft alive until the drawing ends. Without an aircraft the
  // screen stops at the bare window.
  const std::shared_ptr<Airplane> plane = s.airplane_;
  if (!plane) return;
  {
    // The view's plane switch is back on however the drawing leaves.
    const sys::ScopeGuard restore([this] { s.drawAirplaneViewRenderPlane_ = true; });
    const int32_t type = plane->GetPlaneType();
    DrawBankSeb(g, app.resCom_, AlF(b.L), AlF(b.HY - 1), RESCOM_AIRPLANE_ICON, type);
    // The type indexes TYPENAMES directly, so it is checked at both ends; a type outside the table
    // loses its name but not the rest of the page.
    if (type >= 0 && type < static_cast<int32_t>(AirplaneData::TYPENAMES.size())) {
      g.DrawString(GameText::LT(AirplaneData::TYPENAMES[static_cast<size_t>(type)]), AlF(b.L + 18), AlF(b.HY),
                   kAlLeftTop, kAlBlue);
    }
    if (plane->GetData()) g.DrawString(plane->GetData()->GetName(), 145, AlF(b.HY), kAlCentreTop, kAlBlack);
    s.DrawAirplaneView(g, b.L + 6, b.T + 6, b.R - b.L - 12, 70, b.T + 64, plane, 100);
    g.DrawLine(AlF(b.L + 2), AlF(b.T + 79), AlF(b.R - 3), AlF(b.T + 79), 1, AppData::COLOR_RULED_LINE);
    for (size_t k = 0; k < kBookSpecs.size(); ++k) {
      const int32_t id = kBookSpecs[k];
      // The specs run down a column before moving right: k / 2 is the column and k % 2 the row.
      // For k = 3 that is column 1, row 1, with y = b.T + 110; k = 4 starts column 2 at b.T + 85
      // with spec id 5.
      const auto cell = AppData::GetEvenlyDivisionArea(b.L + 10, b.R - 10, 10, static_cast<int32_t>(k / 2), 3);
      const int32_t left = cell[0];
      const int32_t right = cell[1];
      const int32_t y = b.T + 85 + 25 * static_cast<int32_t>(k % 2);
      g.SetColor(kAlBlack);
      app.DrawNumImage(g, RESCOM_NUM18, plane->GetSpeck(id), AlF(right), AlF(y + 1), 0, Graphics::ANCHOR_RIGHT);
      app.DrawStatusGauge(g, left, y + 12, right - left, *plane, id);
      // Specs 0 and 1 are labelled with an icon, those from 2 up with their name. The test is on
      // the spec id and not on the position k, so reordering kBookSpecs keeps each label with its
      // value.
      if (id >= 2) {
        g.DrawString(GameText::LT(AirplaneData::SPECKNAMES[static_cast<size_t>(id)]), AlF(left), AlF(y), kAlLeftTop,
                     kAlBlue);
      } else {
        DrawBankSeb(g, app.resCom_, AlF(left), AlF(y), RESCOM_ICON_STATUS,
                    AirplaneData::SPECKICONS[static_cast<size_t>(id)]);
      }
    }
  }
  g.DrawString(AlText(plane->GetExplain()), 120, AlF(b.FY), kAlCentreTop, kAlBlue);
}

// --- the creature list ---------------------------------------------------------

void SubForm::Books::drawCreatureList(Graphics& g) {
  // Nothing shows while the photo bonuses reached are being paid.
  if (!s.ary1_.empty()) return;
  AppData& app = AppData::GetInstance();
  const auto wnd = s.DrawWindow(g, 218, 190, GameText::LT(u"モンスター図鑑 索引"), 8, 24, 21, WNDFLAG_BOX, s.page_,
                                Util::LengthOf(s.list1_));
  const WindowBox b = BoxOf(wnd);
  // The rows are indexes into creatureData_, and the same array feeds the scroll bar and the row
  // drawing, so the two agree on the length.
  const IntArray rows = shownTab();
  s.DrawScroll(g, wnd, rows.Length(), kListRows, 0, GameView::VALUE_SELECT);
  DrawBankSeb(g, app.resCom_, AlF(b.L + 10), AlF(b.HY - 1), RESCOM_ICON_BODY_ATTRIBUTE,
              Util::EntryOf(s.list1_, s.page_));
  g.DrawString(GameText::LT(u"偵察度"), AlF(b.L + 30), AlF(b.HY), kAlLeftTop, kAlBlue);
  const int32_t points = app.save_->ints[AppData::SAVEI_PHOTO_POINTS];
  // The colour tag in the text turns the number black inside the blue line, and <0> is where the
  // comma-grouped points go.
  g.DrawString2(GameText::LT(u"合計 <co=30,30,30><0></co> pt", GameText::Comma(points)), AlF(b.R - 4), AlF(b.HY),
                kAlRightTop, kAlBlue);
  if (s.scrollValue_ < kListNoRows) drawCreatureRows(g, wnd, rows);
  // A page without creatures gets neither the resident nor the speech balloon.
  if (rows.Length() > 0) drawPhotoRequest(g, wnd);
}

// Draws the slice of rows that the scroll value brings into view. The touch area and the cursor
// come before the record is looked at, so an undiscovered creature can still be pointed at; the
// two early continues then end the row at as much as is known about the creature.
void SubForm::Books::drawCreatureRows(Graphics& g, const MyFormBase::WindowLayout& wnd, const IntArray& rows) {
  AppData& app = AppData::GetInstance();
  const WindowBox b = BoxOf(wnd);
  // A scroll value below 0 is drawn as if it were 0, which keeps the row index from going
  // negative.
  const int32_t first = std::max(s.scrollValue_, 0);
  // The finger's height is only noted in the loop and drawn after it, so the finger lies over the
  // rows instead of being covered by a later one. It stays empty when the selected row is scrolled
  // out of view.
  std::optional<int32_t> fingerY;
  for (int32_t n = first; n < rows.Length() && n < first + kListRows; ++n) {
    // y is the middle of a 14 high row, and the rows lie 20 apart: with first = 4, row 6 is the
    // third shown and has y = b.T + 55, its box starting at b.T + 48.
    const int32_t y = b.T + 15 + 20 * (n - first);
    // The touch value carries n, the index in the whole list, and not the place on the screen, so
    // it compares directly with select_ whatever the scroll.
    GameView::AddTouch(g, GameView::ID_SLIST, b.L + 9, y - 7, b.R - b.L - 18, 14, GameView::VALUE_SELECT | n);
    const bool cursor = n == s.select_;
    if (cursor) {
      g.SetColor(AppData::COLOR_SELECT_BG);
      g.FillRect(AlF(b.L + 29), AlF(y - 7), AlF(b.R - b.L - 39), 14);
      fingerY = y;
    }
    const int32_t text = cursor ? AppData::COLOR_SELECT_TEXT : AppData::COLOR_FONT_BLACK;
    const int32_t dim = cursor ? AppData::COLOR_SELECT_TEXT : kAlGrey;
    const auto c = RecordAt(app.creatureData_, rows[n]);
    if (!c || c->state_ == BaseData::STATE_UNFINDED) {
      g.DrawString(String(u"------------"), AlF(b.L + 30), AlF(y - 6), kAlLeftTop, dim);
      continue;
    }
    DrawBankSeb(g, app.resCom_, AlF(b.L + 10), AlF(y - 7), RESCOM_ICON_BODY_ATTRIBUTE, c->attribute_);
    g.DrawString(AlText(c->name_), AlF(b.L + 30), AlF(y - 6), kAlLeftTop, text);
    // A best rank of -1 marks a creature that is discovered but not photographed; rank image,
    // gauge and new mark are all skipped for it.
    if (c->photoBestRank_ == -1) {
      g.DrawString(GameText::LT(u"未撮影"), AlF(b.R - 10), AlF(y - 6), kAlRightTop, dim);
      continue;
    }
    g.PushMatrix(orvel::Matrix::Scale(0.34f, 0.34f, 0, 0));
    DrawBankSeb(g, app.resCom_, AlF(b.R - 72), AlF(y), RESCOM_PHOTO_RANK, c->photoBestRank_);
    g.PopMatrix();
    app.DrawPhotoGauge(g, b.R - 10, y - 4, 55, c->photoPoint_, c->GetPhotoPointMax(), Graphics::ANCHOR_RIGHT);
    if (c->photoNew_) app.DrawNew(g, b.L + 4, y - 8, 0, 0.67f);
    // This pointer shares ownership with the creature record but points at its photoRead_ flag, so
    // the record cannot be freed while the pointer is held. Only photographed rows in view get
    // this far, so a creature further down the list is not handed to MarkRead.
    s.MarkRead(std::shared_ptr<bool>(c, &c->photoRead_));
  }
  // While another form lies on top the selected row keeps its colour but loses the finger.
  if (fingerY && AppData::IsTopForm(&s)) {
    DrawBankSeb(g, app.resCom_, AlF(b.L - 2), AlF(*fingerY), AppData::RESCOM_FINGER_R, 0);
  }
}

void SubForm::Books::drawPhotoRequest(Graphics& g, const MyFormBase::WindowLayout& wnd) {
  AppData& app = AppData::GetInstance();
  const WindowBox b = BoxOf(wnd);
  // Only the figure depends on this record; the balloon and its line are drawn without it.
  if (const auto resident = RecordAt(app.characters_, kListResident)) {
    app.DrawResident(g, b.L + 8, b.FY + 16, 1, 1, *resident);
  }
  app.DrawSideFukidashi(g, b.L + 20, b.FY - 3, b.R - b.L - 20);
  String line = GameText::LT(u"偵察カメラで撮影しましょう!!");
  // Until the flag is set the line is a general hint to take photographs, whatever the points are.
  if (app.Check(AppData::FLAG_PHOTO_REQUEST)) {
    const int32_t points = app.save_->ints[AppData::SAVEI_PHOTO_POINTS];
    std::optional<int32_t> next;
    for (const auto& bonus : app.photoBonusData_) {
      // Keeps the smallest threshold above the present points, so the table need not be sorted.
      // With 120 points and thresholds 300, 100 and 200, it takes 300, passes over 100 and ends at
      // 200. A threshold equal to the points counts as reached.
      if (bonus && bonus->points_ > points && (!next || bonus->points_ < *next)) next = bonus->points_;
    }
    line = next ? GameText::LT(u"偵察度 <co=60,100,200><0></co> ptで特別報酬!!", GameText::Comma(*next))
                : GameText::LT(u"全ての報酬を獲得しました!!");
  }
  g.DrawString2(line, AlF(b.L + 28), AlF(b.FY), kAlLeftTop, kAlBlack);
}

// --- the album -----------------------------------------------------------------

void SubForm::Books::drawCreatureBook(Graphics& g) {
  AppData& app = AppData::GetInstance();
  const auto wnd = s.DrawWindow(g, 218, 186, GameText::LT(u"アルバム"), 8, 24, 21, WNDFLAG_BOX, s.page_,
                                Util::LengthOf(s.list1_));
  const WindowBox b = BoxOf(wnd);
  g.DrawString(GameText::LT(u"偵察度でﾀﾞﾒｰｼﾞ･ﾄﾞﾛｯﾌﾟ率ｱｯﾌﾟ!!"), 120, AlF(b.HY), kAlCentreTop, kAlBlue);
  const auto c = RecordAt(app.creatureData_, Util::EntryOf(s.list1_, s.page_));
  if (!c) return;
  const auto a = app.DrawPhotoFrame(g, b.L + 10, b.T + 9, nullptr, AppData::PHOTO_WIDTH, AppData::PHOTO_HEIGHT);
  // The frame call returns an offset that is added to the frame's own position. The picture, the
  // rank and the two caption lines all hang on px and py, so they follow the frame when it moves.
  const int32_t px = b.L + 10 + a[0];
  const int32_t py = b.T + 9 + a[1];
  if (s.imgTmp_) {
    // The picture fades in by adding its light over the frame. The count starts from frame_ + 1,
    // so the first drawing is already one step into the fade of 4.
    g.PushRenderMode(Graphics::OP_ADD, orvel::Graph::Easing(0, 255, 4, s.frame_ + 1, -80), 0);
    g.PushMatrix(orvel::Matrix::Scale(0.5f, 0.5f, 0, 0));
    g.DrawImage(s.imgTmp_, AlF(px), AlF(py));
    g.PopMatrix();
    g.PopRenderMode();
  }
  const bool photographed = c->photoBestRank_ != -1;
  if (photographed) {
    g.PushMatrix(orvel::Matrix::Scale(0.67f, 0.67f, 0, 0));
    DrawBankSeb(g, app.resCom_, AlF(px + 7), AlF(py + 68), RESCOM_PHOTO_RANK, c->photoBestRank_);
    g.PopMatrix();
  }
  g.PushFont(8);
  // The caption goes by the stage and not by the rank, so the "not taken" text depends on
  // photoBestStage_ alone.
  if (c->photoBestStage_ == -1) {
    g.DrawString(GameText::LT(u"未撮影"), AlF(px + 38), AlF(py + 85), kAlCentreTop, kAlGrey);
  } else {
    const auto stage = RecordAt(app.stageData_, c->photoBestStage_);
    // Stage, area and photographer are looked up one by one, and a missing one drops just its own
    // caption line. No path leaves between PushFont and PopFont; a return added here would leave
    // the small font on the stack.
    const auto area = stage ? stage->GetArea() : nullptr;
    if (area) g.DrawString(GameText::LT(u"<0>にて", AlText(area->name_)), AlF(px), AlF(py + 80), kAlLeftTop, kAlBlack);
    if (const auto chara = RecordAt(app.characters_, c->photoBestChara_)) {
      g.SetColor(kAlBlue);
      g.DrawText(AlText(chara->name_), AlF(px + 5), AlF(py + 91), 72, Graphics::ANCHOR_RIGHT);
    }
  }
  g.PopFont();
  drawAlbumFacts(g, wnd, *c);
  if (photographed) g.DrawString2(AlText(c->explain_), 120, AlF(b.FY), kAlCentreTop, kAlBlack);
}

// Fills the column beside the photograph by walking one y downwards, labels starting at b.L + 108
// and values ending at b.R - 10. Counted from b.T the lines fall at 11 for the name, 27 and 43 for
// the bonuses, 55, 67 and 79 for the drops, then 95 for the gauge and 107 for the points. A line
// put in between moves the later ones down.
void SubForm::Books::drawAlbumFacts(Graphics& g, const MyFormBase::WindowLayout& wnd, const CreatureData& c) {
  AppData& app = AppData::GetInstance();
  const WindowBox b = BoxOf(wnd);
  const auto label = [&](const char16_t* text, int32_t y) {
    g.DrawString(GameText::LT(text), AlF(b.L + 108), AlF(y), kAlLeftTop, kAlBlue);
  };
  const auto value = [&](const String& text, int32_t y, int32_t rgb) {
    g.DrawString(text, AlF(b.R - 10), AlF(y), kAlRightTop, rgb);
  };
  const auto bonus = [&](int32_t top, int32_t y) {
    const auto text = AlBonus(c, top);
    value(text ? *text : String(u"--"), y, text ? kAlBlack : kAlGrey);
  };
  g.PushFont(10);
  // The guard pops the font when the method ends, so an early return added below would still leave
  // the font stack balanced.
  const sys::ScopeGuard font([&g] { g.PopFont(); });
  int32_t y = b.T + 11;
  label(u"名前", y);
  value(AlText(c.name_), y, kAlBlack);
  y += 16;
  label(u"ﾀﾒｰｼﾞﾎﾞｰﾅｽ", y);
  bonus(CreatureData::PHOTOBONUS_DAMAGE, y);
  y += 16;
  label(u"ｱｲﾃﾑﾄﾞﾛｯﾌﾟ", y);
  bonus(CreatureData::PHOTOBONUS_DROP, y);
  // The loop runs a fixed number of times and not by the length of the drop list, so the gauge
  // below stays at the same height for each creature.
  for (int32_t i = 0; i < kDropLines; ++i) {
    y += 12;
    const DropLine drop = AlDrop(c, i);
    value(drop.text, y, drop.rgb);
  }
  y += 16;
  label(u"偵察度", y);
  const int32_t max = c.GetPhotoPointMax();
  app.DrawPhotoGauge(g, b.R - 10, y + 1, 43, c.photoPoint_, max, Graphics::ANCHOR_RIGHT);
  value(orvel::JInteger::ToString(c.photoPoint_) + String(u" / ") + orvel::JInteger::ToString(max), y + 12, kAlBlack);
}

}  // namespace game
