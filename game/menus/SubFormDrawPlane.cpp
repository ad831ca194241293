// The airplane view box and the plane card screens: one aircraft on its
// card with three pages (main figures and weapons, parts and resistances,
// special effects) and each screen's title and footer commands.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/FastVector.h"
#include "game/base/HangarFloor.h"
#include "game/base/LaboTask.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/data/PartsData.h"
#include "game/data/SpecialEffectData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"

namespace game {

namespace {

using orvel::Graphics;
using orvel::TouchOption;

constexpr int32_t kDark = static_cast<int32_t>(0xFF1E1E1E);  // (30, 30, 30)
constexpr int32_t kGrey = static_cast<int32_t>(0xFF808080);  // (128, 128, 128)
constexpr int32_t kRed = static_cast<int32_t>(0xFFFF0000);
constexpr int32_t kWhite = static_cast<int32_t>(0xFFFFFFFF);
// The number of effect rows on the effect page. The scroll area is given the same number, so the
// two must stay equal.
constexpr int32_t kEffectRows = 7;

float F(int32_t v) { return static_cast<float>(v); }

// parts_ is a table of rows. In this file row 0 is drawn as the parts and row 1 as the weapons. A
// null table or row, or a row past the end, counts as 0 slots; the row must not be negative, as
// that is not tested.
int32_t slotCount(const Airplane& plane, int32_t row) {
  if (plane.parts_.IsNull() || row >= plane.parts_.Length() || plane.parts_[row].IsNull()) return 0;
  return plane.parts_[row].Length();
}

// Null means an empty slot as well as a slot that does not exist, so callers need one test for
// both.
PartsPtr slotAt(const Airplane& plane, int32_t row, int32_t i) {
  return i >= 0 && i < slotCount(plane, row) ? plane.parts_[row][i] : nullptr;
}

bool hasEffects(const Parts& parts) {
  return !parts.specialEffects_.IsNull() && parts.specialEffects_.Length() > 0;
}

// Counts decimal digits without the sign: 0 gives 1 and 1234 gives 4. The repair command reserves
// 8 points for each.
int32_t digits(int64_t v) {
  int32_t n = 1;
  for (v = std::llabs(v); v >= 10; v /= 10) ++n;
  return n;
}

// Gives a command a second value, VALUE_FOCUS | 1, besides its own, so that one tap reports both
// the choice and the focus.
std::shared_ptr<TouchOption> focusOption() {
  auto option = TouchOption::Create();
  option->ExtendValues(GameView::VALUE_FOCUS | 1);
  return option;
}

}  // namespace

// Finds who flies the aircraft from pairs of character index and aircraft index. The loop does not
// stop at a match, so with two pairs for one aircraft the later valid one wins.
std::shared_ptr<Character> SubFormDrawing::BoardedPilot(const std::vector<IntArray>& rows, const Airplane* plane) {
  const AppData& app = AppData::GetInstance();
  std::shared_ptr<Character> pilot;
  for (const IntArray& row : rows) {
    // A row shorter than two or with -1 on either side is no pair.
    if (row.IsNull() || row.Length() < 2 || row[0] == -1 || row[1] == -1) continue;
    if (row[1] < 0 || static_cast<size_t>(row[1]) >= app.airplanes_.size()) continue;
    // The aircraft is recognised by its address, so the caller must pass the object held in
    // app.airplanes_ and not a copy.
    if (app.airplanes_[static_cast<size_t>(row[1])].get() != plane) continue;
    if (row[0] >= 0 && row[0] < app.characters_.Length()) pilot = app.characters_[row[0]];
  }
  return pilot;
}

// --- the airplane view box ---------------------------------------------------

const std::array<IntArray, 10>& SubFormDrawing::DrawAirplaneView(Graphics& g, int32_t x, int32_t y, int32_t w,
                                                                 int32_t h, const std::shared_ptr<Airplane>& airplane,
                                                                 int32_t scale) {
  // The short forms lead to the full one below. Without a given pos the ground line lies 5 points
  // above the box's bottom; without renderArms no weapon carts are drawn and the aircraft is
  // centred in the full width.
  return DrawAirplaneView(g, x, y, w, h, y + h - 5, airplane, false, w, scale);
}

const std::array<IntArray, 10>& SubFormDrawing::DrawAirplaneView(Graphics& g, int32_t x, int32_t y, int32_t w,
                                                                 int32_t h, int32_t pos,
                                                                 const std::shared_ptr<Airplane>& airplane,
                                                                 int32_t scale) {
  return DrawAirplaneView(g, x, y, w, h, pos, airplane, false, w, scale);
}

const std::array<IntArray, 10>& SubFormDrawing::DrawAirplaneView(Graphics& g, int32_t x, int32_t y, int32_t w,
                                                                 int32_t h, const std::shared_ptr<Airplane>& airplane,
                                                                 bool renderArms, int32_t airplaneViewWidth,
                                                                 int32_t scale) {
  return DrawAirplaneView(g, x, y, w, h, y + h - 5, airplane, renderArms, airplaneViewWidth, scale);
}

const std::array<IntArray, 10>& SubFormDrawing::DrawAirplaneView(Graphics& g, int32_t x, int32_t y, int32_t w,
                                                                 int32_t h, int32_t pos,
                                                                 const std::shared_ptr<Airplane>& airplane,
                                                                 bool renderArms, int32_t airplaneViewWidth,
                                                                 int32_t scale) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  // Clears the positions of an earlier call, also on the early returns below. The returned
  // reference points into the form, so its contents last until the next view is drawn.
  for (IntArray& entry : s.drawAirplaneView_result) entry = IntArray();
  // The hangar comes first and needs no aircraft, so an empty view still shows its background. The
  // scale arrives in percent: 100 becomes 1.0.
  DrawHanger(g, x, y, w, h, pos, static_cast<float>(scale) / 100.0f, true);
  if (!airplane) return s.drawAirplaneView_result;
  // A fallen aircraft is not in the hangar. The salvage panel takes its place, and no carts,
  // progress or pilot are drawn.
  if (airplane->state_ == Airplane::STATE_FALL) {
    drawSalvagePanel(g, x, y, w, h, *airplane);
    return s.drawAirplaneView_result;
  }
  {
    g.SetClip(F(x), F(y), F(w), F(h));
    app.ClearZSortObjects(0);
    // The aircraft is drawn through a temporary fighter, placed at x = 0 first so that its picture
    // can be measured and then moved to the centre.
    auto fighter = std::make_shared<Fighter>();
    fighter->Init(Fighter::COORDTYPE_CENTER, airplane, 0, nullptr, 100, 0, scale, true, Fighter::DIR_RIGHT);
    fighter->SetPosition(0, F(pos), 0);
    app.fighters_.push_back(fighter);
    // Undoes the push and the clip when this block ends. It removes the last entry, so nothing
    // between may leave another fighter in the list.
    const sys::ScopeGuard cleanup([&app, &g] {
      if (!app.fighters_.empty()) app.fighters_.pop_back();
      g.ClearClip();
    });
    const auto r = fighter->GetRenderRect();
    // Centres the picture and not its origin. With x 8, a view width of 100 and a picture from -20
    // with width 40, fx is 58; the picture then covers 38 to 78, around the middle of 8 to 108.
    const int32_t fx = x + airplaneViewWidth / 2 - r[0] - r[2] / 2;
    fighter->SetPosition(F(fx), F(pos), 0);
    if (renderArms) {
      // The carts begin to the right of the aircraft, half its width plus 10 points from fx.
      const int32_t base = fx + r[2] / 2 + 10;
      // Carts stand in staggered groups of three, and the next group starts 45 points further
      // right. Slot 4 is the second cart of the second group, at base + 75 and pos - 7.
      static constexpr std::array<int32_t, 3> kDx{0, 30, 10};
      static constexpr std::array<int32_t, 3> kDy{-19, -7, 5};
      // Bounded by the result array as well, since the slot number is used as its index.
      const int32_t slots = std::min(slotCount(*airplane, 1), static_cast<int32_t>(s.drawAirplaneView_result.size()));
      for (int32_t i = 0; i < slots; ++i) {
        const PartsPtr part = airplane->parts_[1][i];
        // A skipped slot leaves its entry in the result null, which tells a caller that no cart
        // stands there.
        if (!part || !part->Check(PartsData::FLAG_CART)) continue;
        const int32_t cx = base + 45 * (i / 3) + kDx[static_cast<size_t>(i % 3)];
        const int32_t cy = pos + kDy[static_cast<size_t>(i % 3)];
        auto& args = app.gameObjectArguments_[0];
        if (!args) args = std::make_shared<orvel::FastVector<sys::ObjectPtr>>();
        // The cart object refers to its part by position in this shared list, so a part already
        // there is reused and a new one is appended.
        int32_t id = args->IndexOf(part);
        if (id < 0) {
          args->AddElement(part);
          id = args->Size() - 1;
        }
        // Each cart makes two objects at the same spot. The sort key rises with cy first and with
        // the slot second, as 200 per point outweighs slot numbers up to 9. The 200000 less puts
        // this first object in a band of its own, apart from the carts' parts.
        app.InsertGameObject(0, AppData::GOBJTYPE_GAME, 0, i + 200 * cy - 200000, 17, 1, cx, cy);
        app.InsertGameObject(0, AppData::GOBJTYPE_PARTS_CART, id, i + 200 * cy, 0, 0, cx, cy);
        s.drawAirplaneView_buffer[static_cast<size_t>(i)] = {cx, cy};
        s.drawAirplaneView_result[static_cast<size_t>(i)] = IntArray{cx, cy};
      }
    }
    // The order counts: the fighter is rendered, then layer 0 is sorted, then drawn together with
    // the carts inserted above.
    fighter->Render(0, 0);
    app.Zsort(0);
    app.DrawZSortObjects(g, 0, false);
  }
  if (airplane->IsWorking()) {
    if (app.resHangar_) {
      g.PushClip(F(x), F(y), F(w), F(h));
      // The frame changes after ten counts of the loop counter: 0 to 9 show frame 0, 10 to 19
      // frame 1.
      app.resHangar_->DrawSeb(g, F(x + 5), F(pos + 7), 15, (s.loopCounter_ / 10) % 2);
      g.PopClip();
    }
    const auto floor = airplane->GetWorkshop();
    // An aircraft at work without a workshop shows 0%.
    const String text = orvel::JString::ValueOf(floor ? floor->laboTask_.GetProgressRatio() : 0) + u"%";
    // The bubble is sized from the text, which is then drawn twice inside it: a grey copy one
    // point lower as a shadow, and the blue text over it.
    const auto box = app.DrawFukidashiWindow(g, F(x + 5), F(pos - 19), g.StringWidth(text), true);
    g.SetColor(172, 172, 172);
    g.DrawString(text, F(box[0] + box[2] / 2), F(box[1] + 1), Graphics::ANCHOR_CENTER);
    g.SetColor(12, 69, 251);
    g.DrawString(text, F(box[0] + box[2] / 2), F(box[1]), Graphics::ANCHOR_CENTER);
  }
  std::shared_ptr<Character> pilot;
  // The pilot stands in the view on two screens. Boarding reads the index pairs in qlist2_; the
  // arena looks through its characters for the one whose plane_ is this aircraft.
  if (s.type_ == SubForm::TYPE_BOARD_AIRPLANE) {
    pilot = BoardedPilot(s.qlist2_, airplane.get());
  } else if (s.type_ == SubForm::TYPE_ARENA_AIRPLANE_INFO) {
    for (const auto& pack : s.ary1_) {
      const auto chara = pack ? pack->GetChara() : nullptr;
      if (chara && chara->plane_ == airplane) pilot = chara;
    }
  }
  if (pilot) {
    // The clip of the aircraft block is gone by now, so the pilot needs one of his own to stay
    // inside the box.
    g.PushClip(F(x), F(y), F(w), F(h));
    const sys::ScopeGuard clip([&g] { g.PopClip(); });
    // While the aircraft is being worked on, the pilot moves 20 points to the right, clear of the
    // sprite drawn at x + 5.
    app.DrawHuman(g, airplane->IsWorking() ? x + 28 : x + 8, pos + 12, 2, app.GetBodyFrame(3, s.loopCounter_), *pilot, 0,
                  0, -1);
  }
  // An aircraft kept in the trunk gets a mark in the lower left corner, at half size.
  if (std::find(app.trunkAirplanes_.begin(), app.trunkAirplanes_.end(), airplane) != app.trunkAirplanes_.end() &&
      app.resGame_) {
    g.PushMatrix(orvel::Matrix::Scale(0.5f, 0.5f, 0, 0));
    app.resGame_->DrawSebAnchor(g, F(x), F(y + h), 103, 0, Graphics::ANCHOR_BOTTOM);
    g.PopMatrix();
  }
  return s.drawAirplaneView_result;
}

// Replaces the view of a fallen aircraft: the hangar is darkened and the state, the deadline or
// medals, and the cost are written over it.
void SubFormDrawing::drawSalvagePanel(Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h,
                                      const Airplane& airplane) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  g.SetRenderMode(Graphics::OP_ADD, 64, 191);
  g.SetColor(0, 0, 0);
  g.FillRect(F(x), F(y), F(w), F(h));
  // Back to normal drawing; without this the frame and the text below would be blended too.
  g.SetRenderMode();
  // Centres a block of 44 points. In a box 50 high it starts at y + 4.
  int32_t ly = y + (h - 44) / 2 + 1;
  const bool partsPage = !s.tabs_.IsNull() && s.scrollValue_ >= 0 && s.scrollValue_ < s.tabs_.Length() &&
                         s.tabs_[s.scrollValue_] == SubForm::AIRPLANEINFO_PARTS;
  // On the parts page of these two screens the block moves to the bottom of the box, because the
  // part cells take up the top.
  if ((s.type_ == SubForm::TYPE_LOST_PLANE || s.type_ == SubForm::TYPE_AIRPLANE_INFO) && partsPage) ly = y + h - 46;
  const int32_t cx = x + w / 2;
  g.SetColor(255, 60, 100);
  AppData::DrawArcRect(g, cx - 21, ly - 2, 41, 15, 1);
  g.DrawString(s.LT(u"墜落中"), F(cx), F(ly), Graphics::ANCHOR_CENTER);
  const int64_t cost = airplane.GetSalvageCost();
  // Half the width of label, amount and a gap of 10. The amount is measured as at least 1000, so a
  // small cost does not pull the two edges together; the deadline or medal line uses the same
  // edges.
  const int32_t half = (g.StringWidth(s.LT(u"費用")) + g.StringWidth(s.YEN(std::max<int64_t>(cost, 1000))) + 10) / 2;
  const int32_t left = cx - half;
  const int32_t right = cx + half;
  g.SetColor(kWhite);
  if (s.type_ == SubForm::TYPE_LOST_PLANE) {
    g.DrawString(String(u"ﾒﾀﾞﾙ"), F(left), F(ly + 18));
    const int64_t medals = app.GetMedal();
    // The line shows the medals in hand, and turns red when they are fewer than the salvage needs.
    g.SetColor(medals < airplane.GetSalvageMedal() ? kRed : kWhite);
    g.DrawString(s.LT(u"<0>枚", medals), F(right), F(ly + 18), Graphics::ANCHOR_RIGHT);
  } else {
    if (s.Jp()) g.DrawString(String(u"あと"), F(left), F(ly + 18));
    g.DrawString(airplane.GetSalvageTimeLimitDate(), F(right), F(ly + 18), Graphics::ANCHOR_RIGHT);
  }
  g.SetColor(kWhite);
  g.DrawString(s.LT(u"費用"), F(left), F(ly + 32));
  // Red just tells that the money is short; nothing is blocked here.
  g.SetColor(app.CheckMoney(cost) ? kWhite : kRed);
  g.DrawString(s.YEN(cost), F(right), F(ly + 32), Graphics::ANCHOR_RIGHT);
}

// --- the plane card screens ----------------------------------------------------

// Three cells to a column: a seventh slot opens a third column rather than
// covering the second.
std::array<int32_t, 3> SubFormDrawing::partsSlotCell(int32_t left, int32_t right, int32_t top, int32_t index,
                                                     int32_t count) {
  // There are at least two columns, and a third from seven slots on: (6 + 2) / 3 is 2, (7 + 2) / 3
  // is 3. Cells fill downward, so index 4 lies in the second column, second row, at top + 26. The
  // result is left edge, right edge and top.
  const int32_t columns = std::max(2, (count + 2) / 3);
  const auto c = AppData::GetEvenlyDivisionArea(left + 9, right - 9, 0, index / 3, columns);
  return {c[0], c[1], top + 9 + 17 * (index % 3)};
}

// Finds the aircraft for the current page. The buying screen takes it from the pack, the arena
// from the character in the pack, the others by the id in list1_. A negative page is read as page
// 0 for the first two and gives null for the others.
std::shared_ptr<Airplane> SubFormDrawing::shownPlane() const {
  const SubForm& s = self();
  const auto page = static_cast<size_t>(std::max(0, s.page_));
  switch (s.type_) {
    case SubForm::TYPE_BUY_PLANE_SELECT:
      return page < s.ary1_.size() && s.ary1_[page] ? s.ary1_[page]->GetPlane() : nullptr;
    case SubForm::TYPE_ARENA_AIRPLANE_INFO: {
      const auto chara = page < s.ary1_.size() && s.ary1_[page] ? s.ary1_[page]->GetChara() : nullptr;
      return chara ? chara->plane_ : nullptr;
    }
    default:
      if (s.list1_.IsNull() || s.page_ < 0 || s.page_ >= s.list1_.Length()) return nullptr;
      return s.GetPlane(s.list1_[s.page_]);
  }
}

// scrollValue_ is a position in tabs_, and the value stored there names the page. Missing tabs or
// a position out of range give the main page, which the code below can show for any aircraft.
int32_t SubFormDrawing::planePageKind() const {
  const SubForm& s = self();
  if (s.tabs_.IsNull() || s.scrollValue_ < 0 || s.scrollValue_ >= s.tabs_.Length()) return SubForm::AIRPLANEINFO_MAIN;
  return s.tabs_[s.scrollValue_];
}

// True while the cursor belongs to the weapon rows. The footer uses the opposite, so the rows and
// the footer commands do not show a cursor at the same time.
bool SubFormDrawing::weaponSlotsActive() const {
  const SubForm& s = self();
  return planePageKind() == SubForm::AIRPLANEINFO_MAIN && (s.focus_ == 0 || s.mode_ == 1);
}

// Draws one screen in a fixed order: window, page scroll, card, footer. The title is chosen by
// type, and a type not listed draws nothing.
void SubFormDrawing::drawPlaneScreen(Graphics& g) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const char16_t* title = u"";
  switch (s.type_) {
    case SubForm::TYPE_AIRPLANE_INFO: title = u"飛行機の情報"; break;
    case SubForm::TYPE_BOARD_AIRPLANE: title = u"搭乗機の選択"; break;
    case SubForm::TYPE_IMPROVE_PLANE_SELECT: title = u"どの機体をｶｽﾀﾏｲｽﾞしますか？"; break;
    case SubForm::TYPE_SALE_PLANE_SELECT:
    case SubForm::TYPE_SALE_PLANE_SELECT2: title = u"どの機体を売却しますか？"; break;
    case SubForm::TYPE_PAINT_PLANE: title = u"どの機体をペイントしますか？"; break;
    case SubForm::TYPE_BUY_PLANE_SELECT: title = u"どの機体を購入しますか？"; break;
    case SubForm::TYPE_COMPOSE_PLANE_SELECT: title = u"どの機体を合成しますか？"; break;
    case SubForm::TYPE_LOST_PLANE: title = u"機体回収の最終確認"; break;
    case SubForm::TYPE_TRUNK_PUSH_SELECT: title = u"預ける飛行機を選びましょう"; break;
    case SubForm::TYPE_TRUNK_POP_SELECT: title = u"取り出す飛行機を選びましょう"; break;
    case SubForm::TYPE_ARENA_AIRPLANE_INFO: title = u"相手チームの飛行機"; break;
    default: return;
  }
  // The extra height for a second footer line, the one for storing the aircraft. drawPlaneFooter
  // tests for exactly 22 to draw that line, so the number has to be changed in both places.
  const int32_t e = s.type_ == SubForm::TYPE_SALE_PLANE_SELECT && s.arg1_ == 1 && app.CheckAlreadyEvent(582) ? 22 : 0;
  const int32_t listLength = s.list1_.IsNull() ? 0 : s.list1_.Length();
  const auto wnd = s.DrawWindow(g, 230, 225 + e, s.LT(title), 8, 24, 21 + e, MyFormBase::WNDFLAG_BOX, s.page_,
                                listLength);
  // The scroll over the card's pages is absent in the weapon mode and when the list is empty.
  if (s.mode_ == 0 && listLength > 0) {
    DrawScroll(g, wnd, s.tabs_.IsNull() ? 0 : s.tabs_.Length(), 1, 0, -1);
  }
  const auto plane = shownPlane();
  // A false result means there is no aircraft, so the footer below can use *plane without a test.
  if (!drawPlaneCard(g, wnd, plane)) return;
  drawPlaneFooter(g, wnd, *plane, e);
}

bool SubFormDrawing::drawPlaneCard(Graphics& g, const MyFormBase::WindowLayout& wnd,
                                   const std::shared_ptr<Airplane>& plane) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const int32_t L = wnd[MyFormBase::WNDRET_BOX_LEFT];
  const int32_t T = wnd[MyFormBase::WNDRET_BOX_TOP];
  const int32_t R = wnd[MyFormBase::WNDRET_BOX_RIGHT];
  const int32_t H = wnd[MyFormBase::WNDRET_BOX_HEIGHT];
  const int32_t HY = MyFormBase::GetBoxHeaderY(T);
  // Instead of a card, a figure and a message are shown in the middle of the box. w is half the
  // text width plus 10, which places the figure at 128 - w and the text 12 points after it.
  if (!plane) {
    const String message = s.LT(u"買い取れる機体がありません");
    const int32_t w = (g.StringWidth(message) + 20) / 2;
    if (app.characters_.Length() > 12 && app.characters_[12]) {
      app.DrawResident(g, 128 - w, T + H / 2 - 2, 1, 1, *app.characters_[12]);
    }
    g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
    g.DrawString(message, F(140 - w), F(T + H / 2 - 14));
    return false;
  }
  const int32_t kind = planePageKind();
  // The header: type icon and name, the aircraft's name and its level.
  const int32_t type = plane->GetPlaneType();
  if (app.resCom_) app.resCom_->DrawSeb(g, F(L), F(HY - 1), 117, type);
  g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
  // The type's name is looked up after a range check; the icon above takes the type as its frame
  // without one.
  if (type >= 0 && type < static_cast<int32_t>(AirplaneData::TYPENAMES.size())) {
    g.DrawString(s.LT(AirplaneData::TYPENAMES[static_cast<size_t>(type)]), F(L + 18), F(HY));
  }
  // An aircraft offered for sale is shown under its model's name, if it has model data. Elsewhere
  // its own name is used.
  const String name = s.type_ == SubForm::TYPE_BUY_PLANE_SELECT && plane->GetData() ? plane->GetData()->GetName()
                                                                                      : plane->GetName();
  int32_t nameColor = kDark;
  // The name can be tapped on the main page, except for an opponent's aircraft in the arena. While
  // it is being touched, it is drawn like a selected row.
  if (kind == SubForm::AIRPLANEINFO_MAIN && s.type_ != SubForm::TYPE_ARENA_AIRPLANE_INFO) {
    auto option = TouchOption::Create(TouchOption::FLAG_TOUCH_F_RECT);
    option->Keys(orvel::Canvas::KEY_USER4).Margin(16, 16, 2, 8);
    GameView::AddTouch(g, GameView::ID_DLGSEL, L + 63, HY - 1, R - L - 102, 14, 0, option);
    if (s.view_ && s.view_->CheckTouch(GameView::ID_DLGSEL, 0)) {
      g.SetColor(AppData::COLOR_SELECT_BG);
      g.FillRect(F(L + 63), F(HY - 1), F(R - L - 102), 14);
      nameColor = AppData::COLOR_SELECT_TEXT;
    }
  }
  g.SetColor(nameColor);
  // The name is given the space between the type and the level, R - L - 104 points.
  orvel::TextLayout::Draw(g, name, F(L + 64), F(HY), F(R - L - 104), 12, nameColor, 0, Graphics::ANCHOR_CENTER, false);
  if (app.resCom_) app.resCom_->DrawSeb(g, F(R - 30), F(HY + 4), 10, 0);
  app.DrawNumImage(g, 88, plane->level_, F(R), F(HY), 0, Graphics::ANCHOR_RIGHT);
  switch (kind) {
    case SubForm::AIRPLANEINFO_PARTS: drawPlanePartsPage(g, wnd, *plane, plane); break;
    case SubForm::AIRPLANEINFO_EFFECT: drawPlaneEffectPage(g, wnd, *plane); break;
    default: drawPlaneMainPage(g, wnd, plane); break;
  }
  return true;
}

// The main page has the view and the figures side by side, the weapon box under them, then the
// payload line, the effects and the part icons. In mode 1 the weapon box widens over the right
// column to make room for the use counts.
void SubFormDrawing::drawPlaneMainPage(Graphics& g, const MyFormBase::WindowLayout& wnd,
                                       const std::shared_ptr<Airplane>& planePtr) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const Airplane& plane = *planePtr;
  const int32_t L = wnd[MyFormBase::WNDRET_BOX_LEFT];
  const int32_t T = wnd[MyFormBase::WNDRET_BOX_TOP];
  const int32_t R = wnd[MyFormBase::WNDRET_BOX_RIGHT];
  const int32_t B = wnd[MyFormBase::WNDRET_BOX_BOTTOM];
  const int32_t x0 = L + 8;
  // The figures take the 90 points at the right. With L 10 and R 220 the view starts at 18 and is
  // 112 wide.
  const int32_t vw = R - 90 - x0;
  DrawAirplaneView(g, x0, T + 8, vw, 50, T + 53, planePtr, false, vw, 100);
  g.PushFont(10);
  {
    // The small font lasts to the end of this block and is taken back by the guard.
    const sys::ScopeGuard font([&g] { g.PopFont(); });
    g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
    g.DrawString(s.LT(u"耐久度"), F(R - 80), F(T + 11));
    g.PushMatrix(orvel::Matrix::Scale(0.84f, 0.84f, 0, 0));
    app.DrawDurabilityGauge(g, R - 46, T + 11, 36, plane, true);
    g.PopMatrix();
    g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
    g.DrawString(s.LT(u"積載力"), F(R - 80), F(T + 25));
    g.SetColor(kDark);
    g.DrawString(AppData::GetWeight(plane.GetSpeck(AirplaneData::SPECK_PAYLOAD)), F(R - 10), F(T + 25),
                 Graphics::ANCHOR_RIGHT);
    int32_t y = T + 42;
    // In the weapon mode these rows are left out, so the compatibility icons move up to T + 42 and
    // the widened box below has its space.
    if (s.mode_ == 0) {
      for (const int32_t id : AirplaneData::MAINSPECKS) {
        g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
        g.DrawString(s.LT(AirplaneData::SPECKNAMES[static_cast<size_t>(id)]), F(R - 80), F(y));
        app.DrawStatusGauge(g, R - 56, y + 1, 28, plane, id);
        g.SetColor(kDark);
        g.DrawString(plane.GetSpeck(id), F(R - 10), F(y), Graphics::ANCHOR_RIGHT);
        y += 14;
      }
    }
    g.PushMatrix(orvel::Matrix::Scale(0.84f, 0.84f, 0, 0));
    const auto count = static_cast<int32_t>(AirplaneData::COMPATI_SPECKS.size());
    for (int32_t k = 0; k < count; ++k) {
      const int32_t id = AirplaneData::COMPATI_SPECKS[static_cast<size_t>(k)];
      // The icons share the strip from R - 80 to R - 10 evenly, with a gap of 5. One sprite names
      // the target, air or not, and the other shows the rating worked out from the value.
      const auto a = AppData::GetEvenlyDivisionArea(R - 80, R - 10, 5, k, count);
      if (app.resCom_) {
        app.resCom_->DrawSeb(g, F(a[0]), F(y - 1), 78, id == AirplaneData::SPECK_TO_AIR ? 0 : 1);
        app.resCom_->DrawSebAnchor(g, F(a[1]), F(y - 1), 103, AirplaneData::GetCompatiFromValue(plane.GetSpeck(id)),
                                   Graphics::ANCHOR_RIGHT);
      }
    }
    g.PopMatrix();
  }
  // The weapon box and its three rows.
  const bool weaponMode = s.mode_ == 1;
  // The right edge of the weapon box: R - 90 beside the figures, R - 7 when it covers their
  // column.
  const int32_t X = weaponMode ? R - 7 : R - 90;
  const bool active = weaponSlotsActive();
  const PartsPtr selected = slotAt(plane, 1, s.scrollSelect_);
  // In the weapon mode the rows keep the narrow width, leaving room for the meter, as long as the
  // selected slot holds a weapon. With an empty slot selected, the three rows take the full width
  // of the box.
  const int32_t rowWidth = weaponMode && !selected ? X - x0 : vw;
  g.SetColor(245, 245, 245);
  g.FillRect(F(L + 7), F(T + 61), F(X - x0 + 2), 61);
  g.SetColor(AppData::COLOR_LINE);
  g.DrawRect2(F(L + 6), F(T + 60), F(X - x0 + 4), 63);
  g.SetColor(AppData::COLOR_RULED_LINE);
  g.DrawRect2(F(L + 7), F(T + 61), F(X - x0 + 2), 61);
  const int32_t Z = x0 + rowWidth;
  // With a state other than 0 the rows cannot be selected or tapped, and the use count arrows are
  // missing.
  const bool usable = plane.state_ == 0;
  std::array<int32_t, 2> finger{};
  bool fingered = false;
  const int32_t lc = s.loopCounter_;
  // Switches between 0 and 1 after five counts: at 3 it is 0, at 7 it is 1, at 12 it is 0 again.
  // The two arrows move apart and back by this one point.
  const int32_t bob = lc / 5 - 2 * (lc / 10);
  for (int32_t i = 0; i < 3; ++i) {
    const int32_t y = T + 20 * i;
    if (i > 0) g.DrawLine(F(x0), F(y + 61), F(X), F(y + 61), 1, AppData::COLOR_RULED_LINE);
    int32_t text = AppData::COLOR_FONT_BLACK;
    const bool isSelected = active && i == s.scrollSelect_ && usable && s.type_ != SubForm::TYPE_BUY_PLANE_SELECT;
    if (isSelected) {
      g.SetColor(AppData::COLOR_SELECT_BG);
      g.FillRect(F(x0), F(y + 62), F(rowWidth), 18);
      text = AppData::COLOR_SELECT_TEXT;
      // The finger's place is just noted here; it is drawn after the loop, so that no later row
      // covers it.
      finger = {L + 2, y + 71};
      fingered = true;
    }
    const PartsPtr w = slotAt(plane, 1, i);
    // Empty slots can be tapped too, so that a weapon can be chosen for them. Aircraft for sale
    // and arena opponents have no touch area here.
    if (usable && s.type_ != SubForm::TYPE_BUY_PLANE_SELECT && s.type_ != SubForm::TYPE_ARENA_AIRPLANE_INFO) {
      auto option = TouchOption::Create();
      option->Keys(orvel::Canvas::KEY_USER1).ExtendValues(GameView::VALUE_FOCUS);
      if (s.mode_ != 0 && w) option->Margin(10, 0, 10, 10);
      GameView::AddTouch(g, GameView::ID_DLGSEL, x0, y + 62, rowWidth, 18, GameView::VALUE_SCROLL_SELECT | i, option);
    }
    if (w) {
      app.DrawIconMagazine(g, L + 9, y + 63, w, true, 1, 1, planePtr);
      if (plane.IsArmsBonus(w) && app.resCom_) app.resCom_->DrawSeb(g, F(X - 2), F(y + 64), 208, 0);
      g.PushFont(10);
      g.SetColor(text);
      g.DrawText(w->GetName(), F(L + 32), F(y + 66), F(X - L - 62), 0);
      g.PopFont();
      const bool effects = hasEffects(*w);
      // A weapon with special effects moves its figures up 6 points, because the effect icons go
      // under them at y + 70.
      const int32_t yn = effects ? y + 63 : y + 69;
      g.PushMatrix(orvel::Matrix::Scale(2.0f / 3.0f, 2.0f / 3.0f, 0, 0));
      app.DrawNumImage(g, 89, w->GetSpeck(PartsData::SPECK_OFFENSE), F(Z - 13), F(yn), 0, Graphics::ANCHOR_RIGHT);
      app.DrawArmsShotNum(g, Z - 13, yn, w->GetSpeck(PartsData::SPECK_SHOT));
      // In the part's own coordinates, so that the row's scale shrinks the
      // slots as one block toward its right end.
      if (effects) DrawSpecialEffect(g, Z - 3, y + 70, w, Graphics::ANCHOR_RIGHT, w->GetSpecialEffectSlot(), 1);
      g.PopMatrix();
      // The meter compares the uses now set with the weapon's full count, to the right of the
      // narrow row.
      if (weaponMode) {
        const int32_t useMax = w->GetUseMax();
        const int32_t count = w->GetSpeck(PartsData::SPECK_COUNT);
        g.PushMatrix(orvel::Matrix::Scale(0.67f, 1.0f, 0, 0));
        app.DrawBulletMeter(g, Z + 13, y + 68, useMax, count, 1);
        g.PopMatrix();
        // The arrow sprite is needed as an object to size the touch area, so its presence is
        // checked before it is dereferenced.
        if (usable && app.resCom_ && app.resCom_->seb.Length() > 44 && app.resCom_->seb[44]) {
          const orvel::Seb& arrow = *app.resCom_->seb[44];
          g.PushMatrix(orvel::Matrix::Scale(0.84f, 0.84f, 0, 0));
          // The left arrow appears while there is a use to take away, the right one while the
          // count is below the maximum. With 0 of 5 just the right one is shown, with 5 of 5 just
          // the left.
          if (useMax > 0) {
            auto option = TouchOption::Create(TouchOption::FLAG_MAX_PRIORITY);
            option->Keys(orvel::Canvas::KEY_USER2).Margin(-15, 0, 0, 0);
            GameView::AddTouch(g, GameView::ID_ARROWPRESS_L, Z + 11 - bob, y + 71, arrow, 0,
                               GameView::VALUE_SCROLL_SELECT | i, option);
          }
          if (useMax < count) {
            auto option = TouchOption::Create(TouchOption::FLAG_MAX_PRIORITY);
            option->Keys(orvel::Canvas::KEY_USER3);
            GameView::AddTouch(g, GameView::ID_ARROWPRESS_R, Z + 49 + bob, y + 71, arrow, 1,
                               GameView::VALUE_SCROLL_SELECT | i, option);
          }
          g.PopMatrix();
        }
        g.PushFont(10);
        g.SetColor(kDark);
        // The weight grows with the uses set: 20 for one use and 5 uses make 100, and 0 uses weigh
        // nothing.
        g.DrawString(AppData::GetWeight(w->GetSpeck(PartsData::SPECK_WEIGHT) * useMax), F(X - 7), F(y + 66),
                     Graphics::ANCHOR_RIGHT);
        g.PopFont();
      }
    } else {
      g.PushFont(10);
      // An empty slot is grey, unless it is selected and takes the text colour of the select bar.
      g.SetColor(isSelected ? text : kGrey);
      g.DrawString(s.LT(u"(空き)"), F(x0 + rowWidth / 2), F(y + 66), Graphics::ANCHOR_CENTER);
      g.PopFont();
    }
  }
  if (fingered && app.resCom_) app.resCom_->DrawSeb(g, F(finger[0]), F(finger[1]), 2, 0);
  g.PushMatrix(orvel::Matrix::Scale(2.0f / 3.0f, 2.0f / 3.0f, 0, 0));
  // The selected weapon is passed both as the part mounted now and as the candidate, the two
  // places where drawEquipScreen passes different parts. Both are null on an empty slot.
  app.DrawPayload(g, String(), L + 6, T + 125, X + 2, plane.GetWeightParts(), plane.GetWeightArms(),
                  plane.GetSpeck(AirplaneData::SPECK_PAYLOAD), selected.get(), selected.get(), true, 1, true);
  g.PopMatrix();
  // The effect line and the part icons along the bottom.
  g.DrawLine(F(L + 2), F(B - 24), F(R - 3), F(B - 24), 1, AppData::COLOR_RULED_LINE);
  DrawSpecialEffect(g, L + 5, B - 20, planePtr, 3, 2, 1, 0);
  // The smaller of the allowed and the existing slots, so the index into parts_[0] stays inside
  // the row.
  const int32_t n = std::min(plane.GetSpeck(AirplaneData::SPECK_PARTS), slotCount(plane, 0));
  // From six slots on the icons move closer, 14 points apart instead of 17.
  const int32_t step = plane.GetSpeck(AirplaneData::SPECK_PARTS) < 6 ? 17 : 14;
  for (int32_t i = 0; i < n; ++i) {
    // Aligned to the right: the last icon stands at R - 21 whatever n is. Three icons at a step of
    // 17 stand at R - 55, R - 38 and R - 21.
    app.DrawIcon(g, F(R - 21 + step * (1 - n) + step * i), F(B - 21), plane.parts_[0][i], true, true, 1, 1, nullptr);
  }
}

// The view fills the page with the weapon carts in it, the part cells lie over its upper part and
// the resistances stand below. The view has to be drawn first, as the cells are painted on top of
// it.
void SubFormDrawing::drawPlanePartsPage(Graphics& g, const MyFormBase::WindowLayout& wnd, const Airplane& plane,
                                        const std::shared_ptr<Airplane>& planePtr) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const int32_t L = wnd[MyFormBase::WNDRET_BOX_LEFT];
  const int32_t T = wnd[MyFormBase::WNDRET_BOX_TOP];
  const int32_t R = wnd[MyFormBase::WNDRET_BOX_RIGHT];
  const int32_t B = wnd[MyFormBase::WNDRET_BOX_BOTTOM];
  // The aircraft is centred in a width 112 points smaller than the view, which leaves the right
  // side to the carts.
  DrawAirplaneView(g, L + 8, T + 8, R - L - 16, B - T - 67, B - 69, planePtr, true, R - L - 128, 100);
  const int32_t n = std::min(plane.GetSpeck(AirplaneData::SPECK_PARTS), slotCount(plane, 0));
  const auto cell = [&](int32_t i) { return partsSlotCell(L, R, T, i, n); };
  // Three passes, so that no cell's background can cover a rule or a name of its neighbour: first
  // the fills, then the rules, then icons and names.
  for (int32_t i = 0; i < n; ++i) {
    const auto c = cell(i);
    g.SetColor(0, 120, 100, 128);
    g.FillRect(F(c[0]), F(c[2]), F(c[1] - c[0]), 17);
  }
  for (int32_t i = 0; i < n; ++i) {
    const auto c = cell(i);
    g.SetColor(255, 255, 255, 100);
    // Cells from index 3 on lie in the second or a later column and get a rule on their left,
    // which separates the columns.
    if (i >= 3) g.FillRect(F(c[0]), F(c[2]), 0.8f, 16.2f);
    g.FillRect(F(c[0]), F(c[2]) + 16.2f, F(c[1] - c[0]), 0.8f);
  }
  for (int32_t i = 0; i < n; ++i) {
    const PartsPtr part = plane.parts_[0][i];
    // An empty slot keeps its background and rule but has no icon or name.
    if (!part) continue;
    const auto c = cell(i);
    app.DrawIcon(g, F(c[0] + 1), F(c[2]), part, true, true, 1, 1, nullptr);
    g.PushFont(10);
    g.SetColor(240, 255, 250);
    g.DrawString(part->GetName(), F(c[0] + 18), F(c[2] + 3));
    g.PopFont();
  }
  g.PushFont(10);
  const sys::ScopeGuard font([&g] { g.PopFont(); });
  g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
  g.DrawString(s.LT(u"属性耐性"), F(L + 11), F(B - 53));
  g.SetColor(kDark);
  g.DrawString2(s.LT(u"<co=0,200,0>緑</co>:得意   <co=255,0,0>赤</co>:苦手"), F(R - 15), F(B - 53),
                Graphics::ANCHOR_RIGHT);
  g.DrawLine(F(L + 10), F(B - 41), F(R - 10), F(B - 41), 1, AppData::COLOR_RULED_LINE);
  const auto count = static_cast<int32_t>(AirplaneData::DEFSPECKSHOWS.size());
  for (int32_t k = 0; k < count; ++k) {
    const int32_t id = AirplaneData::DEFSPECKSHOWS[static_cast<size_t>(k)];
    // The resistances share the width evenly with a gap of 2, whatever their number.
    const auto c = AppData::GetEvenlyDivisionArea(L + 10, R - 10, 2, k, count);
    const int32_t c0 = c[0];
    const int32_t w = c[1] - c[0];
    g.SetColor(AppData::COLOR_LINE);
    g.DrawRect2(F(c0), F(B - 39), F(w), 32);
    g.SetColor(AppData::COLOR_RULED_LINE);
    g.FillRect(F(c0), F(B - 39), 1, 31);
    g.FillRect(F(c0), F(B - 39), F(w - 1), 1);
    g.FillRect(F(c0), F(B - 22), F(w), 1);
    if (app.resCom_) {
      // The clip keeps the background sprite inside the upper half of its cell.
      g.PushClip(F(c0 + 1), F(B - 38), F(w - 2), 16);
      app.resCom_->DrawSeb(g, F(c0 + 1), F(B - 38), 93, 0);
      g.PopClip();
    }
    g.SetColor(230, 230, 230);
    g.FillRect(F(c0 + 1), F(B - 21), F(w - 2), 13);
    const int32_t icon = AirplaneData::SPECKICONS[static_cast<size_t>(id)];
    // -1 marks a resistance without an icon.
    if (icon != -1 && app.resCom_) {
      app.resCom_->DrawSebAnchor(g, F(c0 + w / 2), F(B - 37), 86, icon, Graphics::ANCHOR_CENTER);
    }
    // 100 is neutral and the distance from it is shown. 120 gives a green 20, 85 a red 15 and 100
    // a dark 0. The number has no sign, so the colour alone tells good from bad.
    const int32_t v = plane.GetSpeck(id);
    g.SetColor(v > 100 ? static_cast<int32_t>(0xFF00C800) : v < 100 ? kRed : kDark);
    g.DrawString(std::abs(v - 100), F(c0 + w / 2), F(B - 20), Graphics::ANCHOR_CENTER);
  }
}

// Shows seven rows of the effect table. The selected row and the first visible row are kept in
// qlist1_[2]; this page just reads them, and the footer explains the selected one.
void SubFormDrawing::drawPlaneEffectPage(Graphics& g, const MyFormBase::WindowLayout& wnd, const Airplane& plane) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const int32_t L = wnd[MyFormBase::WNDRET_BOX_LEFT];
  const int32_t T = wnd[MyFormBase::WNDRET_BOX_TOP];
  const int32_t R = wnd[MyFormBase::WNDRET_BOX_RIGHT];
  const int32_t B = wnd[MyFormBase::WNDRET_BOX_BOTTOM];
  const int32_t H = wnd[MyFormBase::WNDRET_BOX_HEIGHT];
  const auto table = plane.GetSpecialEffectRenderTable();
  const auto length = static_cast<int32_t>(table.size());
  // At least a full page, so the scroll range does not shrink below the rows shown when there are
  // few effects.
  const int32_t n = std::max(kEffectRows, length);
  // Added before the empty case returns, so the scroll area exists even without effects.
  GameView::AddTouch(g, GameView::ID_VSCROLLBAR4, R - 14, T + 4, 3, B - T - 7, GameView::VALUE_PLANEINFO_SUB_SCROLL,
                     TouchOption::Create(IntArray{n - 1, kEffectRows, GameView::VALUE_PLANEINFO_SUB_SELECT}));
  if (length == 0) {
    g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
    const int32_t y = T + (H - 28) / 2;
    g.DrawString(s.LT(u"パーツを装着すると、"), 120, F(y), Graphics::ANCHOR_CENTER);
    g.DrawString(s.LT(u"効果が発生する事があります"), 120, F(y + 16), Graphics::ANCHOR_CENTER);
    return;
  }
  // The first number is the selected row, the second the first row shown. Without them nothing is
  // selected and the table starts at its top.
  const auto view = s.qlist1_.size() > 2 && !s.qlist1_[2].IsNull() && s.qlist1_[2].Length() >= 2
                        ? std::array<int32_t, 2>{s.qlist1_[2][0], s.qlist1_[2][1]}
                        : std::array<int32_t, 2>{-1, 0};
  int32_t y = T + 10;
  for (int32_t k = 0; k < kEffectRows; ++k) {
    // With a first row of 3, the rows show entries 3 to 9. Places past the end of the table stay
    // blank.
    const int32_t index = k + view[1];
    if (index < 0 || index >= length) continue;
    const auto [id, value] = table[static_cast<size_t>(index)];
    const auto d = id >= 0 && id < app.specialEffectData_.Length() ? app.specialEffectData_[id] : nullptr;
    int32_t text = AppData::COLOR_FONT_BLACK;
    const bool selectedRow = index == view[0];
    if (selectedRow) {
      g.SetColor(AppData::COLOR_SELECT_BG);
      g.FillRect(F(L + 49), F(y - 1), F(R - L - 68), 14);
      text = AppData::COLOR_SELECT_TEXT;
    }
    app.DrawSpeicalEffectIcon(g, L + 10, y - 1, id, 0x7FFFFFFF, false);
    g.SetColor(text);
    // An id without a definition still gets its icon call and its bar, but no name or value.
    if (d) {
      g.DrawString(d->name_, F(L + 50), F(y));
      // Effects without this flag have no strength to show, so their value is not printed.
      if (d->Check(SpecialEffectData::FLAG_NUMBER)) {
        g.SetColor(selectedRow ? text : AppData::COLOR_FONT_LIGHTBLUE);
        g.DrawString(s.LT(u"効果"), F(R - 50), F(y), Graphics::ANCHOR_RIGHT);
        // An effect is bad if its value is below zero or if the definition says so; a positive
        // number can therefore be drawn with the bad digits. For negative values the sign goes
        // into the prefix and the number is made positive.
        const bool bad = value < 0 || d->Check(SpecialEffectData::FLAG_BAD);
        app.DrawNumImage(g, bad ? 36 : 35, value < 0 ? String(u";") : String(u""), std::abs(value), String(u""),
                         F(R - 20), F(y + 1), 0, Graphics::ANCHOR_RIGHT);
      }
    }
    y += 21;
  }
}

// Draws the bottom line of the card for each screen and adds its touch areas. e is the extra
// window height from drawPlaneScreen and matters to the first sale screen.
void SubFormDrawing::drawPlaneFooter(Graphics& g, const MyFormBase::WindowLayout& wnd, const Airplane& plane,
                                     int32_t e) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const int32_t L = wnd[MyFormBase::WNDRET_BOX_LEFT];
  const int32_t FY = MyFormBase::GetBoxFooterY(wnd[MyFormBase::WNDRET_BOX_BOTTOM]);
  // Commands are drawn inactive and without a cursor while the weapon rows have it.
  const bool act = !weaponSlotsActive();
  const int32_t kind = planePageKind();
  g.SetColor(0, 0, 0);
  // The touch area is the rectangle that DrawCommand returns, so it follows the text's width. The
  // colour set before the call is left to the caller, which is how some cases grey their command.
  const auto command = [&](const String& text, int32_t x, bool active, int32_t margin, bool cursor,
                           int32_t value = GameView::VALUE_FOCUS | 1) {
    const auto r = s.DrawCommand(g, text, x, FY, Graphics::ANCHOR_CENTER, active, margin, cursor);
    GameView::AddTouch(g, GameView::ID_DLGCMD, r[0], r[1], r[2], r[3], value);
  };
  switch (s.type_) {
    case SubForm::TYPE_COMPOSE_PLANE_SELECT: {
      app.DrawExp(g, L, FY + 1);
      const int32_t next = plane.GetNextExp();
      // The gauge ends at 95 whatever L is, 2 points before the figures at 97. As on the parts
      // screen, -1 for the next level leaves the figures out.
      app.DrawExpGauge(g, L + 18, FY, 77 - L, plane.exp_, next, 0);
      if (next != -1) {
        g.PushFont(10);
        g.SetColor(kDark);
        g.DrawString(orvel::JString::ValueOf(plane.exp_) + u"/" + orvel::JString::ValueOf(next), 97, F(FY + 1));
        g.PopFont();
      }
      command(s.LT(u"次へ進む"), 180, act, 10, act);
      break;
    }
    case SubForm::TYPE_TRUNK_PUSH_SELECT:
    case SubForm::TYPE_TRUNK_POP_SELECT: {
      const String text = s.LT(s.type_ == SubForm::TYPE_TRUNK_PUSH_SELECT ? u"飛行機を預ける" : u"飛行機を取り出す");
      const int32_t textWidth = g.StringWidth(text);
      // The check box and its gap take 14 points before the text, and the whole is centred on 120.
      const int32_t a = textWidth + 14;
      const int32_t x1 = 120 - a / 2;
      // selectList_ has one mark for each page, so the box shows the state of the aircraft on the
      // current page.
      const bool marked = !s.selectList_.IsNull() && s.page_ >= 0 && s.page_ < s.selectList_.Length() &&
                          s.selectList_[s.page_];
      if (marked) {
        // ary3_ holds page numbers. A marked page found there gets an orange bar, other marked
        // pages a green one. The bar reaches 10 points past the box and the text on both sides.
        const bool earlier = std::any_of(s.ary3_.begin(), s.ary3_.end(), [&s](const std::shared_ptr<DataPack>& pack) {
          const auto boxed = pack ? pack->GetInteger() : nullptr;
          return boxed && boxed->IntValue() == s.page_;
        });
        if (earlier) {
          g.SetColor(255, 150, 60);
        } else {
          g.SetColor(60, 255, 200);
        }
        g.FillRect(F(x1 - 10), F(FY - 1), F(textWidth + 34), 14);
      }
      g.SetColor(0, 0, 0);
      g.FillRect(F(x1 + 1), F(FY + 1), 10, 10);
      g.SetColor(245, 245, 245);
      g.FillRect(F(x1 + 2), F(FY + 2), 8, 8);
      if (marked && app.resCom_) app.resCom_->DrawSeb(g, F(x1 + 2), F(FY - 1), 90, 0);
      g.SetColor(kDark);
      g.DrawString(text, F(x1 + 14), F(FY));
      if (app.resCom_ && app.resCom_->seb.Length() > 2 && app.resCom_->seb[2]) {
        // At least 1, because the counter is divided by it on the next line.
        const int32_t frames = std::max(1, app.resCom_->seb[2]->GetMaxFrame());
        app.resCom_->DrawSeb(g, F(x1 - 8), F(FY + 6), 2, s.loopCounter_ % frames);
      }
      GameView::AddTouch(g, GameView::ID_DLGCMD, x1, FY, a, 12, GameView::VALUE_FOCUS | 1);
      break;
    }
    case SubForm::TYPE_ARENA_AIRPLANE_INFO:
      // This command does not depend on act: it stays active, and it reports its own value in
      // place of the focus.
      command(s.LT(u"パイロットを見る"), 120, true, 10, true, GameView::VALUE_DUMMY);
      break;
    case SubForm::TYPE_BOARD_AIRPLANE: {
      const auto pilot = BoardedPilot(s.qlist2_, &plane);
      // The text speaks of an exchange when someone other than the form's character flies the
      // aircraft. With nobody aboard, or that same character, it is plain boarding.
      command(s.LT(pilot && pilot != s.chara_ ? u"乗機を交換する" : u"搭乗する"), 120, act, 10, act);
      break;
    }
    case SubForm::TYPE_IMPROVE_PLANE_SELECT: {
      const int32_t n = std::min(plane.GetSpeck(AirplaneData::SPECK_PARTS), slotCount(plane, 0));
      for (int32_t i = 0; i < n; ++i) {
        app.DrawIcon(g, F(L + 17 * i), F(FY - 2), plane.parts_[0][i], true, true, 1, 1, nullptr);
      }
      // Grey marks a fallen aircraft, but the command keeps its touch area.
      if (plane.state_ == Airplane::STATE_FALL) g.SetColor(kGrey);
      command(s.LT(u"次へ進む"), 170, act, 10, act);
      break;
    }
    case SubForm::TYPE_SALE_PLANE_SELECT:
    case SubForm::TYPE_SALE_PLANE_SELECT2: {
      const int32_t y1 = e == 22 ? FY + 1 : FY;
      if (app.characters_.Length() > 12 && app.characters_[12]) {
        app.DrawResident(g, L + 3, y1 + 13, 1, 1, *app.characters_[12]);
      }
      g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
      g.DrawString(s.LT(u"買取額"), F(L + 15), F(y1));
      g.SetColor(kDark);
      g.DrawString(s.YEN(plane.GetPurchasePrice()), 145, F(y1), Graphics::ANCHOR_RIGHT);
      // The cursor is on this command while select2_ is 0 and on the storing command while it is
      // 1. The touch values carry the same numbers.
      const auto sale = s.DrawCommand(g, s.LT(u"売却する"), 190, y1, Graphics::ANCHOR_CENTER, act && s.select2_ == 0, 5,
                                      act && s.select2_ == 0, Graphics::GetColorOfRGB(255, 0, 0));
      GameView::AddTouch(g, GameView::ID_DLGCMD, sale[0], sale[1], sale[2], sale[3], GameView::VALUE_SELECT2,
                         focusOption());
      // The second line, 21 points lower, is drawn just when the window was made taller for it.
      if (e == 22) {
        const int32_t y2 = y1 + 21;
        if (app.characters_.Length() > 34 && app.characters_[34]) {
          app.DrawResident(g, L + 3, y1 + 34, 1, 1, *app.characters_[34]);
        }
        g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
        g.DrawString(s.LT(u"預かり所"), F(L + 15), F(y2));
        g.SetColor(kDark);
        // One string carries both numbers, separated by a tab, for the places <0> and <1> in the
        // text.
        const String counts = orvel::JString::ValueOf(static_cast<int32_t>(app.trunkAirplanes_.size())) + u"\t" +
                              orvel::JString::ValueOf(app.GetTrunkMax());
        g.DrawString(s.LT(u"<0>/<1>機", counts), 145, F(y2), Graphics::ANCHOR_RIGHT);
        g.SetColor(kDark);
        const auto keep = s.DrawCommand(g, s.LT(u"預ける"), 190, y2, Graphics::ANCHOR_CENTER, act && s.select2_ == 1, 5,
                                        act && s.select2_ == 1);
        GameView::AddTouch(g, GameView::ID_DLGCMD, keep[0], keep[1], keep[2], keep[3], GameView::VALUE_SELECT2 | 1,
                           focusOption());
      }
      break;
    }
    case SubForm::TYPE_BUY_PLANE_SELECT: {
      g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
      g.DrawString(s.LT(u"購入費"), F(L + 15), F(FY));
      const int64_t price = plane.GetPrice();
      g.SetColor(app.CheckMoney(price) ? kDark : kRed);
      g.DrawString(s.YEN(price), 145, F(FY), Graphics::ANCHOR_RIGHT);
      // Back to black after the price, which may have been red, so the command does not take over
      // that colour.
      g.SetColor(0, 0, 0);
      command(s.LT(u"購入する"), 190, act, 5, act);
      break;
    }
    case SubForm::TYPE_PAINT_PLANE: {
      const auto data = plane.GetData();
      // Painting is greyed without model data, for a model without colour patterns and for a
      // fallen aircraft.
      if (!data || data->colorPattern_ == AirplaneData::COLORPAT_NONE || plane.state_ == Airplane::STATE_FALL) {
        g.SetColor(kGrey);
      }
      command(s.LT(u"カラーリングを選ぶ"), 120, act, 10, act);
      break;
    }
    case SubForm::TYPE_AIRPLANE_INFO:
    case SubForm::TYPE_LOST_PLANE: drawPlaneInfoFooter(g, wnd, plane, act, kind); break;
    default: break;
  }
}

// The cases are tested in order of weight: the effect page first, then an aircraft that is not
// usable, then the weapon mode, the main page and last the parts page. Each case returns, so the
// later ones can rely on the earlier being ruled out.
void SubFormDrawing::drawPlaneInfoFooter(Graphics& g, const MyFormBase::WindowLayout& wnd, const Airplane& plane,
                                         bool act, int32_t kind) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const int32_t L = wnd[MyFormBase::WNDRET_BOX_LEFT];
  const int32_t R = wnd[MyFormBase::WNDRET_BOX_RIGHT];
  const int32_t FY = MyFormBase::GetBoxFooterY(wnd[MyFormBase::WNDRET_BOX_BOTTOM]);
  if (kind == SubForm::AIRPLANEINFO_EFFECT) {
    const auto table = plane.GetSpecialEffectRenderTable();
    // The same entry that drawPlaneEffectPage highlights. With no row or one past the table's end,
    // the footer stays empty.
    const int32_t row = s.qlist1_.size() > 2 && !s.qlist1_[2].IsNull() && s.qlist1_[2].Length() > 0 ? s.qlist1_[2][0]
                                                                                                   : -1;
    if (row >= 0 && static_cast<size_t>(row) < table.size()) {
      const auto [id, value] = table[static_cast<size_t>(row)];
      const auto d = id >= 0 && id < app.specialEffectData_.Length() ? app.specialEffectData_[id] : nullptr;
      if (d) {
        g.SetColor(kDark);
        // The effect's value is put into the explanation before it is drawn.
        g.DrawString2(GameText::Replace(d->explain_, orvel::JString::ValueOf(value)), 120, F(FY), Graphics::ANCHOR_CENTER);
      }
    }
    return;
  }
  if (plane.state_ != 0) {
    // The final confirmation offers two ways to pay, money at 0 and medals at 1, and select2_
    // holds the choice. Other screens show a single command that leads on to the recovery.
    if (s.type_ == SubForm::TYPE_LOST_PLANE) {
      static constexpr std::array<const char16_t*, 2> kTexts{u"<pic=gold>お金で回収", u"<pic=medal>メダルで回収"};
      for (int32_t i = 0; i < 2; ++i) {
        const auto area = AppData::GetEvenlyDivisionArea(L, R, 10, i, 2);
        const bool on = s.select2_ == i;
        const auto r = s.DrawCommand(g, s.LT(kTexts[static_cast<size_t>(i)]), area[2], FY, Graphics::ANCHOR_CENTER, on,
                                     5, on);
        GameView::AddTouch(g, GameView::ID_DLGCMD, r[0], r[1], r[2], r[3], GameView::VALUE_SELECT2 | i,
                           focusOption());
      }
    } else {
      const auto r = s.DrawCommand(g, s.LT(u"機体を回収する"), 120, FY, Graphics::ANCHOR_CENTER, true, 10, true);
      GameView::AddTouch(g, GameView::ID_DLGCMD, r[0], r[1], r[2], r[3], GameView::VALUE_FOCUS | 1);
    }
    return;
  }
  // While the uses are being set there is no command, just the hint that fewer uses weigh less.
  if (kind == SubForm::AIRPLANEINFO_MAIN && s.mode_ == 1) {
    g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
    g.DrawString(s.LT(u"使用回数を下げて重量を減らせます"), 120, F(FY), Graphics::ANCHOR_CENTER);
    return;
  }
  if (kind == SubForm::AIRPLANEINFO_MAIN) {
    const int32_t cost = plane.GetRepairCost();
    for (int32_t i = 0; i < 2; ++i) {
      const String text = i == 0 ? s.LT(cost > 0 ? u"で機体修理" : u"機体修理") : s.LT(u"強化する");
      int32_t width = g.StringWidth(text);
      // The icon and the digits stand before the text and belong to the command's width. A cost of
      // 250 adds 8 * 3 + 16 = 40 points.
      if (i == 0 && cost > 0) width += 8 * digits(cost) + 16;
      const auto area = AppData::GetEvenlyDivisionArea(L, R, 0, i, 2);
      int32_t x = area[2] - width / 2;
      const bool on = act && s.select2_ == i;
      // The command is drawn as an empty frame of known width, 5 points wider on both sides, and
      // its contents follow by hand because they mix sprites and text.
      const auto r = s.DrawCommand(g, String(u""), x - 5, FY, width + 10, Graphics::ANCHOR_CENTER, on, on);
      g.SetColor(on ? AppData::COLOR_COMMAND_TEXT : static_cast<int32_t>(0xFF000000));
      // With nothing to repair the text is grey, yet the touch area below is still added.
      if (i == 0 && cost < 1) g.SetColor(kGrey);
      if (i == 0 && cost >= 1) {
        if (app.resCom_) app.resCom_->DrawSeb(g, F(x), F(FY), 106, 0);
        // The cost is paid in points, and other digits are used when the saved points do not cover
        // it.
        const bool short_ = app.save_->ints[AppData::SAVEI_POINT] < cost;
        app.DrawNumImage(g, short_ ? 41 : 38, cost, F(x + 14), F(FY), 0, 0);
        // Moves past the icon and the digits by the same amount that was added to width above. If
        // the two differ, the text leaves the centre of its frame.
        x += 8 * digits(cost) + 16;
      }
      g.DrawString(text, F(x), F(FY));
      GameView::AddTouch(g, GameView::ID_DLGCMD, r[0], r[1], r[2], r[3], GameView::VALUE_SELECT2 | i, focusOption());
    }
    return;
  }
  // The parts page.
  const bool customOpen = (app.save_->lngs[AppData::SAVEL_FLAG] & 1024) != 0;
  // No mounted part or candidate is passed, so this line is about the aircraft as it stands.
  app.DrawPayload(g, s.LT(AirplaneData::SPECKNAMES[AirplaneData::SPECK_PAYLOAD]), L, FY, R - 85, plane.GetWeightParts(),
                  plane.GetWeightArms(), plane.GetSpeck(AirplaneData::SPECK_PAYLOAD), nullptr, nullptr, true, 1, false);
  g.SetColor(customOpen ? static_cast<int32_t>(0xFF000000) : kGrey);
  const auto r = s.DrawCommand(g, s.LT(u"機体のｶｽﾀﾑ"), R - 40, FY, Graphics::ANCHOR_CENTER, act, 5, act);
  GameView::AddTouch(g, GameView::ID_DLGCMD, r[0], r[1], r[2], r[3], GameView::VALUE_FOCUS | 1);
}

}  // namespace game
