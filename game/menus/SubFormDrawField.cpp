// The field and stage selection screens: the list of fields four bars at a
// time (with the challenge field's tickets and shutter, and the arena row)
// over the cards in hand and the chosen field's town; the route of a
// field's stages with the chosen stage's two info pages, its mini map and
// the command line; and the frame around a mini map.
//
// The drawing writes no save: the field list's update refills the
// challenge tickets and reopens the challenge field before the repaint.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Matrix.h"
#include "framework/graphics/Offscreen.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/math/Graph.h"
#include "game/battle/command/Card.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/core/ResourceBanks.h"
#include "game/core/Util.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/QuestData.h"
#include "game/data/StageData.h"
#include "game/data/TownData.h"
#include "game/menus/SubForm.h"
#include "game/model/Quest.h"

namespace game {

namespace {
namespace drawfield {

using orvel::Graphics;

// Banks of the common set, the game set and the map chips the field and
// stage screens draw.
constexpr int32_t RESCOM_LEVEL = 10;
constexpr int32_t RESCOM_SCROLL_ARROW = 44;
constexpr int32_t RESCOM_NUM6 = 111;
constexpr int32_t RESCOM_CLEAR = 143;
constexpr int32_t RESCOM_NUM_STAMINA1 = 164;
constexpr int32_t RESCOM_NUM_STAMINA2 = 165;
constexpr int32_t RESCOM_TEAM_RANK = 183;
constexpr int32_t RESCOM_ARENA_STR = 222;
constexpr int32_t RESGAME_STGSEL_CURSOR = 38;
constexpr int32_t RESGAME_STGSEL_POINT = 39;
constexpr int32_t RESGAME_STGSEL_YARROW = 41;
constexpr int32_t RESGAME_TROPHY = 42;
constexpr int32_t RESGAME_MINIMAP_FRAME = 63;
constexpr int32_t RESGAME_BELL = 67;
constexpr int32_t RESGAME_NEWSTAGE = 84;
constexpr int32_t RESGAME_CLOSED_BAR = 91;
constexpr int32_t RESGAME_CLOSED = 92;
constexpr int32_t RESGAME_CHALLENGE_TICKET = 110;
constexpr int32_t RESMAPCHIP_TOWN00 = 10;
// The characters the command lines show.
constexpr int32_t CHARA_MASTER = 5;
constexpr int32_t CHARA_GUILD_PRESIDENT = 20;
constexpr int32_t CHARA_GUILD_STAFF = 21;
// The field list's rows shown at once and the arena bar's picture.
constexpr int32_t kFieldRows = 4;
// The mini map's frame stands this far out of the map.
constexpr int32_t kFrameBand = 3;
constexpr int32_t kArenaBarImage = 11;
// The time between two challenge tickets.
constexpr int64_t kTicketSpan = 36000000;
// The stage route: a point's width, the gap between points without dots,
// a dot's step and the game-save flag bit of the route's yellow arrow.
constexpr int32_t kPointWidth = 19;
constexpr int32_t kPointGap = 5;
constexpr int32_t kDotStep = 12;
constexpr int64_t kYellowArrowFlag = 4;
// The items the guerrilla balloons show.
constexpr std::array<int32_t, 3> kEggItems{127, 128, 129};
constexpr std::array<int32_t, 3> kIngotItems{123, 124, 125};

int32_t Blue() { return AppData::COLOR_FONT_LIGHTBLUE; }
int32_t Dark() { return AppData::COLOR_FONT_BLACK; }
int32_t Red() { return Graphics::GetColorOfRGB(255, 0, 0); }
float F(int32_t v) { return static_cast<float>(v); }

// For the calls that go straight to a resource set or to DrawNumImage and so pass by the checks in
// DrawBank.
bool HasBank(const std::shared_ptr<orvel::ResourceManager>& set, int32_t seb) { return FindBank(set, seb) != nullptr; }

// A frame the bank holds; nothing for one it lacks.
void DrawBank(Graphics& g, const std::shared_ptr<orvel::ResourceManager>& set, float x, float y, int32_t seb,
              int32_t frame) {
  // A found bank also proves that the set is there, so the set is used only behind this test.
  // Valid frames run from 0 to GetMaxFrame() - 1, and a bank without frames draws nothing.
  const orvel::Seb* bank = FindBank(set, seb);
  if (bank && frame >= 0 && frame < bank->GetMaxFrame()) set->DrawSeb(g, x, y, seb, frame);
}

void DrawCom(Graphics& g, float x, float y, int32_t seb, int32_t frame) {
  DrawBank(g, AppData::GetInstance().resCom_, x, y, seb, frame);
}

void DrawGame(Graphics& g, float x, float y, int32_t seb, int32_t frame) {
  DrawBank(g, AppData::GetInstance().resGame_, x, y, seb, frame);
}

// At least 1, even for a missing bank or one without frames, because drawStageSelect divides by it
// to pick the cursor's frame.
int32_t FrameCount(const std::shared_ptr<orvel::ResourceManager>& set, int32_t seb) {
  const orvel::Seb* bank = FindBank(set, seb);
  return bank ? std::max(1, bank->GetMaxFrame()) : 1;
}

// A missing bank has the width 0, so a layout that adds it up simply closes the space. The frame
// isn't checked here; the callers pass 0.
int32_t FrameWidth(const std::shared_ptr<orvel::ResourceManager>& set, int32_t seb, int32_t frame) {
  orvel::Seb* bank = FindBank(set, seb);
  return bank ? bank->GetBoundingRect(frame)[2] : 0;
}

void Text(Graphics& g, const String& text, int32_t x, int32_t y, int32_t color, int32_t anchor = 0) {
  g.SetColor(color);
  g.DrawString(text, F(x), F(y), anchor);
}

// A count, or "--" for none.
String CountText(int64_t value) { return value < 1 ? String(u"--") : orvel::JString::ValueOf(value); }

// The lookup behind the ids of fields, stages, items and characters. A missing table, a negative
// id such as -1 and an id past the end all give null, and a slot within the table may be empty
// too, so callers test the result.
template <typename T>
std::shared_ptr<T> FieldRecord(const sys::Array<std::shared_ptr<T>>& table, int32_t id) {
  if (table.IsNull() || id < 0 || id >= table.Length()) return nullptr;
  return table[id];
}

std::shared_ptr<Character> CharaAt(int32_t index) { return FieldRecord(AppData::GetInstance().characters_, index); }

void Resident(Graphics& g, int32_t x, int32_t y, int32_t seb, int32_t frame, int32_t chara) {
  if (const auto c = CharaAt(chara)) AppData::GetInstance().DrawResident(g, x, y, seb, frame, *c);
}

// A blue label, and a value right-aligned on x.
void Label(Graphics& g, const char16_t* text, int32_t x, int32_t y) { Text(g, SubForm::LT(text), x, y, Blue()); }
void Value(Graphics& g, const String& text, int32_t x, int32_t y, int32_t color = Dark()) {
  Text(g, text, x, y, color, Graphics::ANCHOR_RIGHT);
}

// A stage's bell uses on the row y, the bell standing on bellY: the count
// in the small figures, "--" for none.
void BellRow(Graphics& g, const StageData& stage, int32_t L, int32_t y, int32_t bellY) {
  AppData& app = AppData::GetInstance();
  DrawGame(g, F(L + 19), F(bellY), RESGAME_BELL, 0);
  Label(g, u"ベル", L + 35, y);
  if (stage.bellUseNum_ == 0) {
    Value(g, String(u"--"), 100, y);
  } else if (HasBank(app.resCom_, AppData::RESCOM_NUM18)) {
    app.DrawNumImage(g, AppData::RESCOM_NUM18, stage.bellUseNum_, 100, F(y + 1), 0, Graphics::ANCHOR_RIGHT);
  }
}

// A stage's chests on the row y, the chest standing on chestY.
void ChestRow(Graphics& g, const StageData& stage, int32_t R, int32_t y, int32_t chestY) {
  DrawCom(g, 123, F(chestY), AppData::RESCOM_CASKET00, 1);
  Label(g, u"宝箱", 140, y);
  // The chest count is the fourth entry of the casket info. The row starts at 123, right of the
  // bell row's values that end at 100, so that both can share one line.
  Value(g, SubForm::LT(u"<0>個", stage.GetCasketInfo()[3]), R - 10, y);
}

// Whether every stage of the field is fully explored (a field without
// stages counts as explored).
bool FullyExplored(const AreaData& area) {
  const auto& stages = AppData::GetInstance().stageData_;
  for (int32_t i = 0; !area.stages_.IsNull() && i < area.stages_.Length(); ++i) {
    const auto stage = FieldRecord(stages, area.stages_[i]);
    // The ratio is kept in hundredths of a percent: 9999 is written as 99% and still counts as
    // unexplored. Ids without a stage record are passed over and don't hold the field back.
    if (stage && stage->achieveRatio_ < 10000) return false;
  }
  return true;
}

// Switches the game view's touch registration off for a scope and back to
// what it was.
class RegistrationOff {
 public:
  // The former state is read before it is changed. If registration was already off, it stays off
  // after the scope; with off false, the view's state isn't touched at either end.
  explicit RegistrationOff(bool off) : off_(off) {
    GameView& view = GameView::GetInstance();
    was_ = view.IsTouchRegistEnable();
    if (off_) view.SetTouchRegistEnable(false);
  }
  ~RegistrationOff() {
    if (off_) GameView::GetInstance().SetTouchRegistEnable(was_);
  }
  // A copy would put the state back a second time, at the end of its own scope.
  RegistrationOff(const RegistrationOff&) = delete;
  RegistrationOff& operator=(const RegistrationOff&) = delete;

 private:
  bool off_;
  bool was_ = true;
};

}  // namespace drawfield
}  // namespace

// --- the mini map's frame ----------------------------------------------------

void SubFormDrawing::DrawMiniMapFrame(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, int32_t height) {
  using namespace drawfield;
  const auto& set = AppData::GetInstance().resGame_;
  orvel::Seb* bank = FindBank(set, RESGAME_MINIMAP_FRAME);
  // The frame needs its four corners and four edges.
  if (!bank || bank->GetMaxFrame() < 8) return;
  // A frame repeated over w x h (-1: the frame's own size), the last
  // column and row cut.
  const auto repeat = [&](int32_t frame, int32_t px, int32_t py, int32_t w, int32_t h) {
    const auto rect = bank->GetBoundingRect(frame);
    const int32_t pw = rect[2];
    const int32_t ph = rect[3];
    // The loops below step by the picture's size, so a size of 0 would keep them from ending.
    if (pw <= 0 || ph <= 0) return;
    if (w == -1) w = pw;
    if (h == -1) h = ph;
    if (w <= 0 || h <= 0) return;
    // The clip cuts the last repeat: a picture 16 points high over a height of 34 is drawn at 0,
    // 16 and 32, and the last one loses its lower 14 points.
    g.PushClip(F(px), F(py), F(w), F(h));
    const sys::ScopeGuard clip([&] { g.PopClip(); });
    for (int32_t dy = 0; dy < h; dy += ph) {
      for (int32_t dx = 0; dx < w; dx += pw) set->DrawSeb(g, F(px + dx), F(py + dy), RESGAME_MINIMAP_FRAME, frame);
    }
  };
  // The edges along the sides, three points out of the map, then the
  // corners.
  repeat(4, x - kFrameBand, y, -1, height);
  repeat(5, x + width, y, -1, height);
  repeat(6, x, y - kFrameBand, width, -1);
  repeat(7, x, y + height, width, -1);
  // The corners go on top of the edges at their own size. Frames 0 to 3 are upper left, upper
  // right, lower left and lower right, the same order in which the edges take frames 4 to 7 as
  // left, right, top and bottom.
  set->DrawSeb(g, F(x - kFrameBand), F(y - kFrameBand), RESGAME_MINIMAP_FRAME, 0);
  set->DrawSeb(g, F(x + width), F(y - kFrameBand), RESGAME_MINIMAP_FRAME, 1);
  set->DrawSeb(g, F(x - kFrameBand), F(y + height), RESGAME_MINIMAP_FRAME, 2);
  set->DrawSeb(g, F(x + width), F(y + height), RESGAME_MINIMAP_FRAME, 3);
}

// --- field selection ---------------------------------------------------------

void SubFormDrawing::drawFieldSelect(orvel::Graphics& g) {
  using namespace drawfield;
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  // In mode 1 the rows are still drawn but register no touches. The guard lives to the end of the
  // method, so the early return in the footer puts the state back as well.
  const RegistrationOff registration(s.mode_ == 1);
  const String title = SubForm::LT(s.type_ == SubForm::TYPE_BELL_FIELD ? u"どこで鳴らしますか？" : u"どこに行きますか？");
  const auto wnd = s.DrawWindow(g, 218, 188, title, 8, 26, 21, MyFormBase::WNDFLAG_BOX);
  const auto [L, T, R, B, W, H, HY, FY] = BoxOf(wnd);
  Text(g, SubForm::LT(u"手持ちのカード"), L + 10, HY, Blue());
  app.DrawBox(g, R - 78, HY - 5, R, HY + 17);
  const auto cards = static_cast<int32_t>(app.cards_.size());
  for (int32_t m = 0; m < cards; ++m) {
    // The cards run from the right edge leftwards, the last one first: of three cards, cards_[2]
    // stands at R - 5, cards_[1] at R - 19 and cards_[0] at R - 33. An empty slot keeps its place
    // as a gap.
    const auto& card = app.cards_[static_cast<size_t>(cards - 1 - m)];
    if (card) app.DrawCardMini(g, R - 5 - 14 * m, HY - 1, card->type_, card->value_, Graphics::ANCHOR_RIGHT);
  }
  // A page outside the list becomes an empty one, so that the scroll bar, the rows and the footer
  // all work from a count of 0.
  const IntArray page = s.page_ >= 0 && static_cast<size_t>(s.page_) < s.qlist1_.size()
                            ? s.qlist1_[static_cast<size_t>(s.page_)]
                            : IntArray(0);
  const int32_t count = page.IsNull() ? 0 : page.Length();
  DrawScroll(g, wnd, count, kFieldRows, 0, GameView::VALUE_SELECT);
  const int32_t BW = R - L - 20;
  bool fingerShown = false;
  std::array<int32_t, 2> finger{};
  for (int32_t n = 0; n < kFieldRows && s.scrollValue_ + n < count; ++n) {
    const int32_t index = s.scrollValue_ + n;
    const int32_t y = T + 10 + 29 * n;
    const bool selected = index == s.select_;
    if (selected) {
      finger = {L + 4, y + 10};
      fingerShown = true;
    }
    // -1 marks the arena's row and has no field record. It is tested first, because the lookup
    // would give null for it and the row would stay blank.
    if (page[index] == -1) {
      const auto r = DrawFieldBarImage(g, L + 10, y, BW, kArenaBarImage);
      g.PushMatrix(orvel::Matrix::Scale(0.5f, 0.5f, 0, 0));
      if (selected) g.PushBlendMode(1, 0, 129, 255, 64);
      // Both pushes are undone in reverse order, and the blend mode is popped just when this row
      // pushed one.
      const sys::ScopeGuard restored([&] {
        if (selected) g.PopBlendMode();
        g.PopMatrix();
      });
      DrawCom(g, F(L + 10 + BW / 2), F(r[1] + 6), RESCOM_ARENA_STR, 0);
    } else if (const auto area = FieldRecord(app.areaData_, page[index])) {
      drawFieldRow(g, wnd, *area, y, selected);
    }
    // The value carries the index in the list, not the row on the screen: scrolled down by 2, the
    // top row registers VALUE_SELECT | 2. A row whose id has no record still registers its place.
    GameView::AddTouch(g, GameView::ID_SLIST, L + 9, y - 1, BW + 2, 22, GameView::VALUE_SELECT | index);
  }
  // Drawn after the loop, so that no later row's bar covers the finger. A selection scrolled out
  // of the four rows leaves fingerShown false.
  if (s.mode_ == 0 && fingerShown && AppData::IsTopForm(&s)) {
    DrawCom(g, F(finger[0]), F(finger[1]), AppData::RESCOM_FINGER_R, 0);
  }
  // The footer follows the selection even when its row is scrolled out of view. The arena's row
  // has no field and so leads to the prompt below.
  const auto area = s.select_ >= 0 && s.select_ < count && page[s.select_] != -1
                        ? FieldRecord(app.areaData_, page[s.select_])
                        : nullptr;
  const auto town = area ? area->GetTown() : nullptr;
  // The prompt takes the place of the town's line and of its button; returning here also leaves
  // the button's touch unregistered. When choosing a field for the bell the prompt stays, whatever
  // is selected.
  if (!area || !town || town->state_ == 0 || s.type_ == SubForm::TYPE_BELL_FIELD) {
    Text(g, SubForm::LT(u"エリアを選んでください"), 120, FY, Blue(), Graphics::ANCHOR_CENTER);
    return;
  }
  Resident(g, L + 8, FY + 14, 1, 1, town->chara_);
  if (town->arrivalNoticeMsg_) {
    // The balloon bobs by a point: b is 0 for counts 0 to 5, -1 for 6 to 11 and 0 again at 12,
    // where the terms are 2 and 2.
    const int32_t b = (s.loopCounter_ / 12) * 2 - s.loopCounter_ / 6;
    app.DrawSideFukidashi(g, L + 20, FY + b - 3, 127 - L);
    Text(g, SubForm::LT(u"掘り出し物アリ!!"), L + 28, FY + b, Dark());
  } else {
    Text(g, town->name_, L + 20, FY, Dark());
  }
  Text(g, SubForm::LT(u"発展度"), 155, FY, Blue());
  // The growth is kept in hundredths of a percent and cut to a whole one: 4567 is written as 45%.
  Text(g, orvel::JString::ValueOf(town->growth_ / 100) + String(u"%"), R, FY, Dark(), Graphics::ANCHOR_RIGHT);
  g.PushFont(10);
  // The font stays pushed to the method's end. The label has to be measured after the push, since
  // its width depends on the font.
  const sys::ScopeGuard font([&] { g.PopFont(); });
  app.DrawRirekiBox(g, 70, 217, 100);
  const String label = SubForm::LT(u"村の情報");
  // The icon takes 22 points before the label, and the two are centred on 120 together: a label 48
  // wide makes w 70, with the icon at 85 and the label from 107 to 155.
  const int32_t w = g.StringWidth(label) + 22;
  {
    g.PushMatrix(orvel::Matrix::Scale(0.67f, 0.67f, 0, 0));
    const sys::ScopeGuard scaled([&] { g.PopMatrix(); });
    DrawBank(g, app.resMapChip_, F(120 - w / 2), 228, RESMAPCHIP_TOWN00, 0);
  }
  Text(g, label, 142 - w / 2, 224, Graphics::GetColorOfRGB(0, 0, 0));
  auto keys = orvel::TouchOption::Create();
  keys->Keys(orvel::Canvas::KEY_USER1);
  GameView::AddTouch(g, GameView::ID_DLGCMD, 73, 220, 94, 18, GameView::VALUE_DUMMY, keys);
}

void SubFormDrawing::drawFieldRow(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd, const AreaData& area,
                                  int32_t y, bool selected) {
  using namespace drawfield;
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const int32_t L = wnd[MyFormBase::WNDRET_BOX_LEFT];
  const int32_t R = wnd[MyFormBase::WNDRET_BOX_RIGHT];
  const int32_t BW = R - L - 20;
  // DrawFieldBar is given the shared record while this method holds a reference, so the record is
  // fetched once more by its id.
  const auto field = FieldRecord(app.areaData_, area.id_);
  DrawFieldBar(g, L + 10, y, BW, field, selected, true);
  // Ordinary fields end here. What follows is the challenge field in three states: open, closed
  // behind the shutter, and the shutter opening.
  if (!area.IsChallenge()) {
    if (area.state_ == AreaData::STATE_CLEAR) DrawCom(g, F(R - 40), F(y - 3), RESCOM_CLEAR, 0);
    if (FullyExplored(area)) DrawGame(g, F(L + 18), F(y + 20), RESGAME_TROPHY, 2);
    return;
  }
  const auto& ints = app.save_->ints;
  const int32_t t = ints[AppData::SAVEI_CHALLENGE_TICKET];
  const int64_t stamp = app.save_->lngs[AppData::SAVEL_CHALLENGE_TICKET_TIME];
  const int64_t now = AppData::GetTimeMillis();
  const bool closed = ints[AppData::SAVEI_CHALLENGE_CLOSE] == 1;
  const auto tickets = [&] {
    // The tickets held come first and the used places after them: with one ticket, place 0 shows
    // frame 1 and the others frame 0.
    for (int32_t i = 0; i < AppData::GetChallengeTicketMax(); ++i) {
      DrawGame(g, F(L + 12 + 16 * i), F(y - 1), RESGAME_CHALLENGE_TICKET, i < t ? 1 : 0);
    }
  };
  // Outside mode 0 the opening is drawn whatever the save says about the field being closed, so
  // closed matters in mode 0 alone.
  if (!closed && s.mode_ == 0) {
    tickets();
    if (t < AppData::GetChallengeTicketMax()) {
      g.PushFont(7);
      const sys::ScopeGuard font([&] { g.PopFont(); });
      g.SetColor(255, 255, 255);
      g.DrawStringBold(SubForm::LT(u"発券まで"), F(R - 15), F(y + 2), Blue(), Graphics::ANCHOR_RIGHT);
      g.SetColor(255, 255, 255);
      // The span is ten hours in milliseconds, counted from the saved stamp: an hour after the
      // stamp, nine hours are left. With the tickets full there is nothing to wait for and the
      // countdown is left out.
      app.DrawTimeDigital(g, R - 15, y + 11, stamp - now + kTicketSpan, Graphics::ANCHOR_RIGHT, false);
    }
    return;
  }
  // The shutter is drawn from its texture instead of through the bank, because its width has to
  // follow the bar. Without the image u, v, w and h stay 0, and then the opening's two halves have
  // no height and are skipped.
  orvel::Seb* bar = FindBank(app.resGame_, RESGAME_CLOSED_BAR);
  const IntArray sp = bar ? bar->GetSpriteLocal(0, 0) : IntArray();
  const auto image = !sp.IsNull() ? bar->GetImage(app.resGame_->img, sp[orvel::Seb::SP_TEX_ID]) : nullptr;
  const int32_t u = image ? sp[orvel::Seb::SP_U] : 0;
  const int32_t v = image ? sp[orvel::Seb::SP_V] : 0;
  const int32_t w = image ? sp[orvel::Seb::SP_W] : 0;
  const int32_t h = image ? sp[orvel::Seb::SP_H] : 0;
  const auto shutter = [&](float top, int32_t srcV, int32_t srcH) {
    if (image && srcH > 0) {
      // The source width is held to the picture's own. A picture narrower than the bar is
      // stretched across it and a wider one loses its right side, while the height is drawn one to
      // one.
      g.DrawScaledImage(image, F(L + 10), top, F(BW), F(srcH), F(u), F(srcV), F(std::min(BW, w)), F(srcH));
    }
  };
  if (s.mode_ == 0) {
    // Here the tickets lie on the shutter. In the opening they are drawn before it, so that the
    // parting halves uncover them.
    shutter(F(y), v, h);
    tickets();
    g.PushFont(10);
    const sys::ScopeGuard font([&] { g.PopFont(); });
    g.SetColor(selected ? AppData::COLOR_SELECT_BG : Graphics::GetColorOfRGB(1, 1, 1));
    g.DrawString(s.LF(u",-5"), SubForm::LT(u"再開まで"), F(R - 85), F(y + 5), Graphics::ANCHOR_RIGHT);
    // The wait counts down just while no ticket is left; with one or more in hand the time is
    // written for 0.
    g.DrawString(AppData::GetTimeTextUnit(t < 1 ? stamp - now + kTicketSpan : 0), F(R - 55), F(y + 5),
                 Graphics::ANCHOR_RIGHT);
    const int32_t c = app.GetChallengeMedal();
    if (HasBank(app.resCom_, AppData::RESCOM_MEDAL)) {
      app.resCom_->DrawSebAnchor(g, F(R - 32), F(y + 1), AppData::RESCOM_MEDAL, 0, Graphics::ANCHOR_RIGHT);
    }
    // The price changes its figures when fewer medals are held than it asks; holding exactly the
    // price keeps the usual ones.
    const int32_t font2 = app.GetMedal() < c ? AppData::RESCOM_NUM30 : AppData::RESCOM_NUM22;
    if (HasBank(app.resCom_, font2)) app.DrawNumImage(g, font2, c, F(R - 13), F(y + 4), 0, Graphics::ANCHOR_RIGHT);
    return;
  }
  // The opening: the shutter's halves part half a point a repaint.
  tickets();
  // e is how far each half has moved. It stays 0 up to frame_ 2 and is 4 at frame 10, so the
  // shutter stands closed for a moment first.
  const float e = std::max(static_cast<float>(s.frame_ - 2) * 0.5f, 0.0f);
  const int32_t hh = h / 2;
  const float upper = static_cast<float>(hh) - e;
  if (upper > 0) {
    // The half's inner edge draws back while its picture moves up by the same e. The clip keeps
    // the part pushed out above the bar from showing over the row before.
    g.PushClip(F(L + 10), F(y), F(BW), upper);
    const sys::ScopeGuard clip([&] { g.PopClip(); });
    g.SetRenderMode(Graphics::OP_ADD, 128, 127);
    g.SetColor(0, 0, 0);
    g.FillRect(F(L + 10), F(y), F(BW), upper + 1);
    g.SetRenderMode();
    g.SetColor(120, 106, 18);
    g.FillRect(F(L + 10), F(y), F(BW), upper + 0.5f);
    // The shutter is laid over the two fills, so their order can't be turned round. Its whole
    // picture is drawn and the clip leaves the upper half.
    shutter(F(y) - e, v, h);
    g.PushMatrix(orvel::Matrix::Scale(0.5f, 0.5f, 0, 0));
    const sys::ScopeGuard scaled([&] { g.PopMatrix(); });
    DrawGame(g, F(L + 15), F(y) + 4.5f - e, RESGAME_CLOSED, 0);
  }
  // The mirror of the upper half: for a shutter 20 high at frame 12, e is 5, the upper half covers
  // the first 5 points and this one runs from y + 15 to y + 20. Once e reaches half the height
  // neither is drawn.
  const float lowerTop = F(y + h - hh) + e;
  const float lowerH = F(y + h) - lowerTop;
  if (lowerH > 0) {
    g.PushClip(F(L + 10), lowerTop, F(BW), lowerH);
    const sys::ScopeGuard clip([&] { g.PopClip(); });
    shutter(F(y) + e, v, h);
    if (e >= 0.5f) {
      g.SetColor(255, 250, 90);
      g.FillRect(F(L + 10), lowerTop - 0.5f, F(BW), lowerH + 0.5f);
    }
    g.PushMatrix(orvel::Matrix::Scale(0.5f, 0.5f, 0, 0));
    const sys::ScopeGuard scaled([&] { g.PopMatrix(); });
    DrawGame(g, F(L + 15), F(y) + 4.5f + e, RESGAME_CLOSED, 0);
  }
}

// --- stage selection ---------------------------------------------------------

void SubFormDrawing::drawStageSelect(orvel::Graphics& g) {
  using namespace drawfield;
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const bool challenge = s.type_ == SubForm::TYPE_CHALLENGE_AREA;
  // Touches are switched off for the challenge area's mode 1 alone; the other types keep theirs in
  // that mode.
  const RegistrationOff registration(challenge && s.mode_ == 1);
  const int32_t routeLength = s.list1_.IsNull() ? 0 : s.list1_.Length();
  String title = SubForm::LT(u"どこに行きますか？");
  if (s.type_ == SubForm::TYPE_BELL_STAGE) title = SubForm::LT(u"どこで鳴らしますか？");
  // Set last, so that a challenge area's own name wins over the general questions.
  if (challenge && s.area_) title = s.area_->name_;
  const int32_t height = challenge ? 211 : 186;
  const auto wnd = s.DrawWindow(g, 218, height, title, 8, 8, 21, 0, s.page_, routeLength);
  const int32_t L = wnd[MyFormBase::WNDRET_BOX_LEFT];
  const int32_t T = wnd[MyFormBase::WNDRET_BOX_TOP];
  const int32_t R = wnd[MyFormBase::WNDRET_BOX_RIGHT];
  const int32_t B = wnd[MyFormBase::WNDRET_BOX_BOTTOM];
  const int32_t FY = MyFormBase::GetBoxFooterY(B);
  DrawFieldBarImage(g, L + 2, T + 7, R - L - 6, s.area_, true);
  if (s.area_ && s.area_->IsGuellira()) drawGuerrillaBalloon(g, L, T);
  // The call also refreshes routePointX_ and registers the points' touches, so it is needed even
  // when no cursor is drawn. It gives a position in mode 0 only, and only if page_ is one of the
  // route's points.
  const auto selectedX = drawStageRoute(g, wnd);
  if (s.mode_ == 0 && selectedX) {
    const int32_t frames = FrameCount(app.resGame_, RESGAME_STGSEL_CURSOR);
    DrawGame(g, F(*selectedX), F(T + 17), RESGAME_STGSEL_CURSOR, (s.loopCounter_ / 2) % frames);
  }
  const auto stage = s.page_ >= 0 && s.page_ < routeLength ? FieldRecord(app.stageData_, s.list1_[s.page_]) : nullptr;
  // Without a stage record just the window and the route are shown: the info pages, the command
  // and its touch are all left out.
  if (!stage) return;
  app.DrawBox(g, L, T + 33, R, B);
  // The two info pages are scrolled as a list of two rows with one visible, so scrollValue_ 0 is
  // the first page and the rest the second.
  if (s.mode_ == 0) DrawScroll(g, wnd, 2, 1, 0, GameView::VALUE_SELECT);
  if (s.scrollValue_ == 0) {
    drawStageFirstPage(g, wnd, *stage);
  } else {
    drawStageSecondPage(g, wnd, *stage);
  }
  // Two frames in turn, eleven counts each: 0 up to count 10, 1 from 11 to 21, and 0 again at 22,
  // where the terms are 2 and 2.
  const int32_t f = s.loopCounter_ / 11 - (s.loopCounter_ / 22) * 2;
  if (s.type_ == SubForm::TYPE_BELL_STAGE) {
    Resident(g, L + 5, FY + 15, 2, f, AppData::CHARA_BELL);
    Text(g, SubForm::LT(u"費用"), L + 30, FY, Blue());
    const int64_t cost = stage->GetBellCost();
    Text(g, cost < 1 ? String(u"--") : s.YEN(cost), 120, FY, app.CheckMoney(cost) ? Dark() : Red(),
         Graphics::ANCHOR_RIGHT);
    const bool cleared = stage->state_ == StageData::STATE_CLEAR;
    const auto r = s.DrawCommand(g, SubForm::LT(u"実行する"), 175, FY, Graphics::ANCHOR_CENTER, true, 5, true,
                               cleared ? Dark() : Graphics::GetColorOfRGB(128, 128, 128));
    // A stage not yet cleared shows the command in grey and registers no touch for it. The cost
    // doesn't decide this; lacking money just turns the price red.
    if (cleared) GameView::AddTouch(g, GameView::ID_DLGCMD, r[0], r[1], r[2], r[3], 0);
    return;
  }
  if (s.mode_ != 0) return;
  const bool escort = s.quest_ && s.quest_->questType_ == QuestData::QUESTTYPE_ESCORT;
  const auto r = s.DrawCommand(g, SubForm::LT(escort ? u"出発する" : u"次へ進む"), 112, FY, Graphics::ANCHOR_CENTER, true, 10,
                             true, Blue());
  GameView::AddTouch(g, GameView::ID_DLGCMD, r[0], r[1], r[2], r[3], 0);
  if (s.area_ && s.area_->IsChallenge()) {
    Resident(g, L + 5, FY + 15, 2, f, CHARA_GUILD_STAFF);
    Resident(g, L + 25, FY + 15, 2, f, CHARA_GUILD_PRESIDENT);
  } else if (app.Check(kYellowArrowFlag)) {
    DrawGame(g, F(L + 15), F(FY + 14), RESGAME_STGSEL_YARROW, s.loopCounter_ / 6 - (s.loopCounter_ / 12) * 2);
  } else {
    Resident(g, L + 5, FY + 15, 2, f, CHARA_MASTER);
  }
  int32_t c = 0;
  // The pilots stand from the right edge leftwards, the last slot first, which leaves slot 0
  // leftmost and drawn on top. c counts the pilots drawn, so an empty slot leaves no gap: two
  // pilots stand at R - 5 and R - 23. The challenge area takes two slots, the others three.
  for (int32_t i = challenge ? 1 : 2; i >= 0; --i) {
    const auto& pilot = app.sortiePilots_[static_cast<size_t>(i)];
    if (!pilot) continue;
    app.DrawHuman(g, R - 5 - 18 * c, FY + 15, 3, app.GetBodyFrame(3, s.loopCounter_), *pilot, 0, 0, -1);
    ++c;
  }
}

void SubFormDrawing::drawGuerrillaBalloon(orvel::Graphics& g, int32_t L, int32_t T) {
  using namespace drawfield;
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  // area_ is used without a test here; drawStageSelect calls this only with a field set.
  const int32_t id = s.area_->id_;
  String text;
  int32_t gap = 44;
  if (id == AreaData::ID_EGG) {
    text = SubForm::LT(u"倒して,Get!!");
  } else if (id == AreaData::ID_MEDAL) {
    text = SubForm::LT(u"倒して,Get!!");
    gap = 19;
  } else if (id == AreaData::ID_INGOT) {
    text = SubForm::LT(u"高く売れる,Get!!");
  } else {
    return;
  }
  // The comma marks where the icons go and isn't drawn itself. A text without one is put whole
  // before the icons, with nothing after them.
  const int32_t comma = text.IndexOf(u',');
  const String part0 = comma < 0 ? text : text.Substring(0, comma);
  const String part1 = comma < 0 ? String(u"") : text.Substring(comma + 1);
  // The balloon moves between 0 and -1 every ten counts: at 10 the terms are 0 and 1, at 20 they
  // are 2 and 2.
  const int32_t b = (s.loopCounter_ / 20) * 2 - s.loopCounter_ / 10;
  g.PushMatrix(orvel::Matrix::Scale(0.67f, 0.67f, 0, 0));
  int32_t ox = L + 32;
  int32_t oy = T + 7 + b;
  g.BeginLocalCoordination(ox, oy);
  // Made after both the matrix and the local origin are set, so it undoes the two in reverse order
  // when the method ends.
  const sys::ScopeGuard restored([&] {
    g.EndLocalCoordination();
    g.PopMatrix();
  });
  // The gap reserves the icons' room: 44 points for three icons 14 apart, 19 for the single medal.
  // From here on positions are relative to the balloon's origin, and the content starts at -w / 2
  // to be centred on it.
  const int32_t w = g.StringWidth(part0) + g.StringWidth(part1) + gap;
  app.DrawFukidashiWindow(g, 0, 0, w - 2, true);
  int32_t x = -w / 2;
  // The light copy one point lower goes first, as an edge under the blue text. Drawing a part also
  // moves x to its end, so the two parts and the icons must be drawn from left to right.
  const auto part = [&](const String& p) {
    Text(g, p, x, -15 + 1, Graphics::GetColorOfRGB(208, 214, 192));
    Text(g, p, x, -15, Graphics::GetColorOfRGB(55, 75, 255));
    x += g.StringWidth(p);
  };
  part(part0);
  x += 1;
  if (id == AreaData::ID_MEDAL) {
    DrawCom(g, F(x), -19, AppData::RESCOM_MEDAL, 0);
  } else {
    const auto& items = id == AreaData::ID_EGG ? kEggItems : kIngotItems;
    for (size_t i = 0; i < items.size(); ++i) {
      // An item without a record leaves its place empty; the icons after it don't move up.
      if (const auto item = FieldRecord(app.itemData_, items[i])) {
        app.DrawIcon(g, x + 14 * static_cast<int32_t>(i), -16, item, false);
      }
    }
  }
  x += gap;
  part(part1);
}

std::optional<int32_t> SubFormDrawing::drawStageRoute(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd) {
  using namespace drawfield;
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const int32_t L = wnd[MyFormBase::WNDRET_BOX_LEFT];
  const int32_t T = wnd[MyFormBase::WNDRET_BOX_TOP];
  const int32_t R = wnd[MyFormBase::WNDRET_BOX_RIGHT];
  const bool challenge = s.type_ == SubForm::TYPE_CHALLENGE_AREA;
  const int32_t routeLength = s.list1_.IsNull() ? 0 : s.list1_.Length();
  // The spacing is worked out for the field's full number of stages, while P points are drawn. So
  // a list shorter than the field keeps the positions it will have when it grows.
  const int32_t n = challenge ? 3 : s.area_ && !s.area_->stages_.IsNull() ? s.area_->stages_.Length() : routeLength;
  const int32_t P = challenge ? 3 : routeLength;
  // The route's points are kept for the level labels and the updates; the
  // list follows the route's length.
  s.routePointX_.resize(static_cast<size_t>(std::max(P, 0)));
  // Three points take 3 * 19 + 2 * 5 = 67 points before any dots.
  const int32_t S = kPointWidth * n + kPointGap * (n - 1);
  // A route too long for the box has no dots, never fewer than none.
  const int32_t k = n > 1 ? std::max((R - L - 2 - S - 24) / kDotStep / (n - 1), 0) : 0;
  // For three points in a box 200 wide, 107 points are left over, which makes 8 dots, or 4 to a
  // gap. The route is then 67 + 96 = 163 wide and starts at 120 - 81 = 39.
  int32_t left = 120 - (S + kDotStep * k * (n - 1)) / 2;
  // The route fades out over the k dots towards an unfound stage and the stage's own point, k + 1
  // steps in all. With 4 dots the step is 51: the dots get 204, 153, 102 and 51, and the point 0,
  // so it isn't drawn. Without dots one step of 256 hides it at once.
  const int32_t step = 256 / (k + 1);
  int32_t a = 255;
  // Null past the list's end. This happens in the challenge area, which has three points however
  // long its list is, and dim treats such a point as unfound.
  const auto stageAt = [&](int32_t i) {
    return i >= 0 && i < routeLength ? FieldRecord(app.stageData_, s.list1_[i]) : nullptr;
  };
  const auto dim = [](const std::shared_ptr<StageData>& st) { return !st || st->state_ == StageData::STATE_UNFINDED; };
  const auto translucent = [&](float x, float y, int32_t frame) {
    // The render mode is put back after the point, so that the trophy and whatever follows are
    // drawn opaque.
    if (a < 255) g.SetRenderMode(Graphics::OP_ADD, a, 255 - a);
    DrawGame(g, x, y, RESGAME_STGSEL_POINT, frame);
    if (a < 255) g.SetRenderMode();
  };
  std::optional<int32_t> selected;
  std::optional<int32_t> townX;
  const auto town = s.area_ ? s.area_->GetTown() : nullptr;
  for (int32_t i = 0; i < P; ++i) {
    const auto stage = stageAt(i);
    if (dim(stage)) a -= step;
    const int32_t x = left + 9;
    // a isn't raised again, so after the route has faded out the points behind it stay hidden as
    // well, and a hidden point registers no touch.
    if (a >= 1) {
      translucent(F(x), F(T + 24), 0);
      if (stage && stage->state_ == StageData::STATE_CLEAR) {
        // Frame 0 stands for a ratio below 5000, 1 from 5000 and 2 at 10000, the same frame the
        // field list shows for a fully explored field.
        DrawGame(g, F(x), F(T + 21), RESGAME_TROPHY, stage->achieveRatio_ / 5000);
      }
      s.routePointX_[static_cast<size_t>(i)] = x;
      // The stages are compared as shared records, so the town is marked on the point that holds
      // the very same record.
      if (town && stage && town->GetStage() == stage && town->state_ == 1) townX = x;
      if (i < routeLength) {
        GameView::AddTouch(g, GameView::ID_DLGSEL, left - 4, T + 3, 27, 28, GameView::VALUE_PAGE | i,
                           orvel::TouchOption::Create(orvel::TouchOption::FLAG_MARKER));
      }
    } else {
      // Hidden points keep their position too, so routePointX_ holds a current value for each of
      // the P points and the label loop below can read it.
      s.routePointX_[static_cast<size_t>(i)] = x;
    }
    if (i == s.page_) selected = x;
    if (i + 1 >= P) break;
    if (k == 0) {
      left += kPointWidth + kPointGap;
      continue;
    }
    const auto next = stageAt(i + 1);
    int32_t dotX = left + 27;
    for (int32_t d = 0; d < k; ++d) {
      if (dim(next)) a -= step;
      if (a > 0) translucent(F(dotX), F(T + 24), 1);
      dotX += kDotStep;
    }
    // From one point to the next is 24 + 12 * k: the dots start at 27 and 3 is taken off again.
    // With 4 dots and the start at 39 the points begin at 39, 111 and 183.
    left = dotX - 3;
  }
  if (selected && s.mode_ != 0) selected.reset();
  if (townX) {
    // Drawn after the route, so that later points and dots don't cover the box. The portrait is
    // cut to 12 by 12 points inside the box's 16 by 16.
    app.DrawBox(g, *townX + 8, T - 1, *townX + 24, T + 15);
    g.PushClip(F(*townX + 10), F(T + 1), 12, 12);
    const sys::ScopeGuard clip([&] { g.PopClip(); });
    Resident(g, *townX + 16, T + 15, 1, 3, town->chara_);
  }
  const int32_t d = FrameWidth(app.resCom_, AppData::RESCOM_NUM_LEVEL, 0);
  // Both bounds are needed: the list limits the stages and P the positions kept in routePointX_.
  for (int32_t i = 0; i < routeLength && i < P; ++i) {
    const auto stage = stageAt(i);
    if (!stage || stage->state_ == StageData::STATE_UNFINDED) continue;
    const bool rank = stage->IsChallenge();
    const int32_t number = rank ? stage->stageNo_ + 1 : stage->GetLevel();
    const int32_t label = rank ? RESCOM_TEAM_RANK : RESCOM_LEVEL;
    const int32_t aw = FrameWidth(app.resCom_, label, 0);
    // The label and its figures are centred on the point together: a label 12 wide with two
    // figures of 6 gives 25, so it starts 12 to the left.
    const int32_t x = s.routePointX_[static_cast<size_t>(i)] - (aw + Util::GetNumFigures(number) * d + 1) / 2;
    DrawCom(g, F(x), F(rank ? T + 2 : T + 1), label, 0);
    if (HasBank(app.resCom_, AppData::RESCOM_NUM_LEVEL)) {
      app.DrawNumImage(g, AppData::RESCOM_NUM_LEVEL, number, F(x + aw + 2), F(rank ? T - 1 : T - 3), 0, 0);
    }
  }
  return selected;
}

void SubFormDrawing::drawStageFirstPage(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd, const StageData& stage) {
  using namespace drawfield;
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const auto [L, T, R, B, W, H, HY, FY] = BoxOf(wnd);
  const bool challenge = s.type_ == SubForm::TYPE_CHALLENGE_AREA;
  if (stage.new_) app.DrawNew(g, L - 4, T + 35, 0, 0.67f);
  // The challenge area shows no name and level line, so its map starts 20 points higher and has
  // room to be 88 high instead of 34.
  int32_t m = T + 43;
  if (!challenge) {
    g.SetColor(255, 255, 255);
    g.DrawStringBold(stage.name_, 100, F(T + 43), Graphics::GetColorOfRGB(0, 128, 0), Graphics::ANCHOR_CENTER);
    if (HasBank(app.resCom_, RESCOM_LEVEL)) {
      app.resCom_->DrawSebAnchor(g, F(R - 35), F(T + 47), RESCOM_LEVEL, 0, Graphics::ANCHOR_RIGHT);
    }
    if (HasBank(app.resCom_, AppData::RESCOM_NUM_LEVEL)) {
      app.DrawNumImage(g, AppData::RESCOM_NUM_LEVEL, stage.GetLevel(), F(R - 10), F(T + 43), 0,
                       Graphics::ANCHOR_RIGHT);
    }
    m = T + 63;
  }
  const int32_t mw = W - 20;
  const int32_t x = L + W / 2 - mw / 2;
  const int32_t mh = challenge ? 88 : 34;
  DrawMiniMapFrame(g, x, m, mw, mh);
  if (s.offscreen_ && !s.offscreen_->IsDisposed() && !s.offscreen_->IsEmpty() && s.offscreen_->Image()) {
    // The source area is the map's size turned back by the scale in percent: at 50, a map 34 high
    // takes 68 rows of the offscreen image. 8800 and 3400 are the two heights times 100. A scale
    // of 0 makes the area empty instead of dividing by it.
    const int32_t sw = s.minimapScale_ == 0 ? 0 : mw * 100 / s.minimapScale_;
    const int32_t sh = s.minimapScale_ == 0 ? 0 : (challenge ? 8800 : 3400) / s.minimapScale_;
    g.DrawScaledImage(s.offscreen_->Image(), F(x), F(m), F(mw), F(mh), 0, 0, F(sw), F(sh));
  }
  if (s.mode_ == 1) {
    drawNewStageLetters(g, L + W / 2, m + 17 + (challenge ? 27 : 0));
  } else {
    // The stage's number stands on the map's lower edge.
    const int32_t number = stage.stageNo_ + 1;
    // The figure is a frame of the bank drawn without going through DrawBank, so its range is
    // checked here.
    if (HasBank(app.resCom_, RESCOM_NUM6) && number >= 0 && number < FrameCount(app.resCom_, RESCOM_NUM6)) {
      app.resCom_->DrawSebAnchor(g, F(x + 1), F(m + mh - 1), RESCOM_NUM6, number, Graphics::ANCHOR_BOTTOM);
    }
  }
  if (!challenge) {
    Label(g, u"探索率", L + 10, B - 35);
    Value(g, orvel::JString::ValueOf(stage.achieveRatio_ / 100) + String(u"%"), 100, B - 35, Dark());
    Label(g, u"最短ｸﾘｱ", 115, B - 35);
    // -1 marks a stage without a best turn count, for which the red text stands in place of the
    // number.
    if (stage.highscoreTurn_ == -1) {
      Value(g, SubForm::LT(u"未"), R - 10, B - 35, Red());
    } else {
      Value(g, orvel::JString::ValueOf(stage.highscoreTurn_), R - 10, B - 35, Dark());
    }
    if (s.type_ == SubForm::TYPE_BELL_STAGE) {
      BellRow(g, stage, L, B - 19, B - 6);
      ChestRow(g, stage, R, B - 19, B - 7);
    } else {
      Label(g, u"ｽﾀﾐﾅ消費", L + 10, B - 19);
      const int32_t cost = stage.GetStaminaCost();
      // The other figures appear once the cost is above the stamina held; a cost equal to it keeps
      // the normal ones.
      const int32_t font = cost > app.save_->ints[AppData::SAVEI_STAMINA] ? RESCOM_NUM_STAMINA2 : RESCOM_NUM_STAMINA1;
      if (HasBank(app.resCom_, font)) app.DrawNumImage(g, font, cost, 100, F(B - 18), 0, Graphics::ANCHOR_RIGHT);
      Label(g, u"出発費用", 115, B - 19);
      const int64_t depart = stage.GetDepartCost();
      Value(g, depart < 1 ? String(u"--") : s.YEN(depart), R - 10, B - 19, app.CheckMoney(depart) ? Dark() : Red());
    }
    return;
  }
  // From here on just the challenge area is left. Its start points are in clist2_ and the chosen
  // one in list3_, both by page, so both must reach page_ before either is read.
  if (s.mode_ != 0 || s.page_ < 0 || static_cast<size_t>(s.page_) >= s.clist2_.size() || s.page_ >= s.list3_.Length()) return;
  Label(g, u"出発地点", L + 10, B - 22);
  const IntTable& points = s.clist2_[static_cast<size_t>(s.page_)];
  const int32_t chosen = s.list3_[s.page_];
  if (points.IsNull() || chosen < 0 || chosen >= points.Length() || points[chosen].IsNull() ||
      points[chosen].Length() < 3) {
    return;
  }
  // A start point is kept as {event, row, column}: written as (x, y).
  const IntArray& p = points[chosen];
  // The column comes first: a point kept as {event, 7, 12} is written (12,7).
  const String text = String(u"(") + orvel::JString::ValueOf(p[2]) + String(u",") + orvel::JString::ValueOf(p[1]) +
                      String(u")");
  // With a single start point there is nothing to choose, so it is written plainly, without the
  // selection box and the arrows.
  if (points.Length() < 2) {
    Text(g, text, R - 60, B - 22, Dark(), Graphics::ANCHOR_CENTER);
    return;
  }
  g.SetColor(Dark());
  DrawSelect(g, text, R - 100, B - 22, 80, Graphics::ANCHOR_CENTER, false, false);
  // b is 0 and -1 in turn every five counts. It is added for the left arrow and taken off for the
  // right one, so the two move outwards together.
  const int32_t b = (s.loopCounter_ / 10) * 2 - s.loopCounter_ / 5;
  const int32_t arrowY = B - 17;
  const auto arrow = [&](int32_t id, int32_t frame, int32_t ax, int32_t key) {
    auto option = orvel::TouchOption::Create(orvel::TouchOption::FLAG_MAX_PRIORITY);
    option->Keys(key);
    // The touch takes its size from the arrow's picture, so without the bank there is neither
    // arrow nor touch.
    if (orvel::Seb* bank = FindBank(app.resCom_, RESCOM_SCROLL_ARROW)) {
      GameView::AddTouch(g, id, ax, arrowY, *bank, frame, 0, option);
      app.resCom_->DrawSeb(g, F(ax), F(arrowY), RESCOM_SCROLL_ARROW, frame);
    }
  };
  arrow(GameView::ID_ARROWPRESS_L, 0, R - 90 + b, orvel::Canvas::KEY_USER1);
  arrow(GameView::ID_ARROWPRESS_R, 1, R - 30 - b, orvel::Canvas::KEY_USER2);
}

void SubFormDrawing::drawNewStageLetters(orvel::Graphics& g, int32_t centerX, int32_t y) {
  using namespace drawfield;
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  orvel::Seb* bank = FindBank(app.resGame_, RESGAME_NEWSTAGE);
  if (!bank) return;
  const int32_t letters = std::max(1, bank->GetMaxFrame());
  // The starting 5 is the extra space after the third letter, added to x at the loop's end. The
  // letters count at 0.8 of their width, so both loops must use the same factor and the same space
  // to stay centred.
  float width = 5;
  for (int32_t f = 0; f < letters; ++f) width += 0.8f * static_cast<float>(bank->GetBoundingRect(f)[2]);
  float x = static_cast<float>(centerX) - width / 2;
  for (int32_t f = 0; f < letters; ++f) {
    const float fw = static_cast<float>(bank->GetBoundingRect(f)[2]);
    // Each letter starts two frames after the one before: letter 0 at frame_ 4, letter 1 at 6 and
    // letter 3 at 10.
    const int32_t shown = s.frame_ - 2 * f - 4;
    if (shown >= 0) {
      const float scale = orvel::Graph::Easing(5.0f, 0.8f, 5.0f, static_cast<float>(shown), 80.0f);
      // The fading runs on the frame less 43 and less one more for each letter, so the letters go
      // one frame apart in the order they came.
      const int32_t alpha = orvel::Graph::Easing(255, 0, 3, s.frame_ - f - 43, 0);
      if (alpha > 0) {
        g.PushMatrix(orvel::Matrix::Scale(scale, scale, 0, 0));
        g.SetRenderMode(Graphics::OP_ADD, alpha, 255 - alpha);
        const sys::ScopeGuard restored([&] {
          g.SetRenderMode();
          g.PopMatrix();
        });
        // The anchor is the letter's middle, so half of its 0.8 width is added to the left edge.
        app.resGame_->DrawSebAnchor(g, x + 0.4f * fw, F(y), RESGAME_NEWSTAGE, f,
                                    Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
      }
    }
    // Outside the test above, so that a letter not yet shown or already faded keeps its place and
    // the others don't shift.
    x += 0.8f * fw;
    if (f == 2) x += 5;
  }
}

void SubFormDrawing::drawStageSecondPage(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd, const StageData& stage) {
  using namespace drawfield;
  SubForm& s = self();
  const auto [L, T, R, B, W, H, HY, FY] = BoxOf(wnd);
  const bool challenge = s.type_ == SubForm::TYPE_CHALLENGE_AREA;
  // In the challenge area the text belongs to the field and is the same for its stages; elsewhere
  // it is the stage's own.
  const String explain = challenge && s.area_ ? s.area_->explain_ : stage.explain_;
  if (!String::IsNullOrEmpty(explain)) {
    orvel::TextLayout::Draw(g, explain, F(L + 5), F(T + 45), F(W - 10), 28, Graphics::GetColorOfRGB(128, 128, 128), 4,
                            34, false);
  }
  // The challenge area's first page gives its lower part to the start point, so the explored ratio
  // is written here, in the place where other stages have the bell row.
  if (challenge) {
    Label(g, u"探索率", L + 10, B - 55);
    Value(g, orvel::JString::ValueOf(stage.achieveRatio_ / 100) + String(u"%"), 100, B - 55);
  } else {
    BellRow(g, stage, L, B - 55, B - 43);
  }
  ChestRow(g, stage, R, B - 55, B - 44);
  Label(g, u"挑戦回数", L + 10, B - 35);
  // A stage not tried yet shows "--" instead of 0, and the goal count below does the same.
  Value(g, CountText(stage.tryCnt_), 100, B - 35);
  Label(g, u"ﾀｲﾑﾘﾐｯﾄ", 115, B - 35);
  Value(g, SubForm::LT(u"<0> ﾀｰﾝ", stage.timeLimit_), R - 10, B - 35);
  Label(g, u"ｺﾞｰﾙ回数", L + 10, B - 19);
  Value(g, CountText(stage.clearCnt_), 100, B - 19);
  Label(g, u"報酬", 115, B - 19);
  Value(g, s.YEN(stage.GetPrizeGold()), R - 10, B - 19);
}

}  // namespace game
