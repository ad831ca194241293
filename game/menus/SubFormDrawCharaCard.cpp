// The character card screens: one pilot at a time on a card of three pages
// (the main page with the portrait, statuses and equipped skills, the
// equipment page and the ability page), the window and the footer line of
// each screen around it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/core/ResourceBanks.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/JobData.h"
#include "game/data/SkillData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Fighter.h"
#include "game/model/Item.h"

namespace game {

namespace characard {
namespace {

using orvel::Graphics;

// Draws one character's card with the window around it and a footer that depends on the form type.
// The screen method looks the character up once and passes it as a raw pointer to the card and the
// footer; it may be null, and the card then keeps its frame and shows blanks. Portrait, statuses
// and the skill or equipment rows are painted first, the cursor and the tool effect last. The
// form's page_ picks the character, scrollValue_ the card page, focus_ and scrollSelect_ the
// cursor, and mode_ with frame3_ the course of a tool use.
constexpr int32_t kFinger = 2;
constexpr int32_t kLevelCaption = 10;
constexpr int32_t kMaxMark = 12;
constexpr int32_t kContinueMark = 42;
constexpr int32_t kSkillIcon = 70;
constexpr int32_t kSortieFont = 77;
constexpr int32_t kJobIcon = 79;
constexpr int32_t kFriendMark = 99;
constexpr int32_t kEnergyFont = 111;
constexpr int32_t kPageLabel = 136;
constexpr int32_t kUseEffect = 154;
constexpr int32_t kNoEffect = 155;
constexpr int32_t kStar = 180;
constexpr int32_t kKindMark = 15;    // of the game bank
constexpr int32_t kPupilPlace = 62;  // of the game bank

float F(int32_t v) { return static_cast<float>(v); }
int32_t Rgb(int32_t r, int32_t g, int32_t b) { return Graphics::GetColorOfRGB(r, g, b); }

const int32_t kDark = Rgb(30, 30, 30);
const int32_t kGrey = Rgb(128, 128, 128);
const int32_t kRed = Rgb(255, 0, 0);

// Frame f of bank seb of a set placed by anchor (0: from its drawing point).
void Sprite(Graphics& g, const std::shared_ptr<orvel::ResourceManager>& set, int32_t seb, int32_t f, float x, float y,
            int32_t anchor = 0) {
  BankAt(set, seb);
  if (anchor == 0) {
    set->DrawSeb(g, x, y, seb, f);
  } else {
    set->DrawSebAnchor(g, x, y, seb, f, anchor);
  }
}

void Common(Graphics& g, int32_t seb, int32_t f, float x, float y, int32_t anchor = 0) {
  Sprite(g, AppData::GetInstance().resCom_, seb, f, x, y, anchor);
}

// A drawing under a matrix that scales about each element's own point.
template <typename Body>
void Scaled(Graphics& g, float scale, Body body) {
  const orvel::Matrix m = orvel::Matrix::Scale(scale, scale, 0, 0);
  g.PushMatrix(m);
  // The guard pops the matrix even if body throws. body runs before this function returns, which
  // is why the callers may capture locals by reference.
  const sys::ScopeGuard pop([&g] { g.PopMatrix(); });
  body();
}

std::shared_ptr<SkillData> SkillOf(int32_t id) {
  const auto& table = AppData::GetInstance().skillData_;
  if (id < 0 || table.IsNull() || id >= table.Length()) return nullptr;
  return table[id];
}

int32_t LevelOf(const sys::Array<int8_t>& levels, int32_t id) {
  if (id < 0 || levels.IsNull() || id >= levels.Length()) return 0;
  return levels[id];
}

// The entry of list at i, -1 past either end.
int32_t EntryAt(const IntArray& list, int32_t i) {
  // The result can't tell a missing entry from a stored -1; the callers looking for a character
  // treat both alike.
  if (list.IsNull() || i < 0 || i >= list.Length()) return -1;
  return list[i];
}

String Num(int64_t v) { return orvel::StringUtil::Format(v, 0); }

// A page's label (frame `page`) and its box h high under it, grey for a
// mercenary.
void PageBox(Graphics& g, int32_t left, int32_t y0, int32_t page, int32_t h, bool mercenary) {
  Common(g, kPageLabel, page, F(left + 9), F(y0 + 12));
  g.FillRect(F(left + 9), F(y0 + 19), 102, F(h), mercenary ? Rgb(200, 200, 200) : Rgb(245, 245, 245));
  g.DrawRect(F(left + 8), F(y0 + 18), 104, F(h + 2), AppData::COLOR_LINE);
  g.DrawRect(F(left + 9), F(y0 + 19), 102, F(h), AppData::COLOR_RULED_LINE);
}

}  // namespace
}  // namespace characard

using namespace characard;

// The page number is resolved in one of three ways. A recruit card uses page_ directly as the
// index into ary1_; an arena card goes through list1_, so page 1 with list1_ {4, 2} shows
// ary1_[2]; the others take the list1_ entry as an index into the shared character table. A bad
// page, a bad entry or an empty pack gives null, which the drawing methods accept.
std::shared_ptr<Character> SubFormDrawing::cardChara() const {
  const SubForm& s = self();
  const AppData& app = AppData::GetInstance();
  const auto packChara = [&s](int32_t i) -> std::shared_ptr<Character> {
    if (i < 0 || static_cast<size_t>(i) >= s.ary1_.size() || !s.ary1_[static_cast<size_t>(i)]) return nullptr;
    return s.ary1_[static_cast<size_t>(i)]->GetChara();
  };
  switch (s.type_) {
    case SubForm::TYPE_CHARA_RECRUIT: return packChara(s.page_);
    case SubForm::TYPE_ARENA_CHARA_INFO: return packChara(EntryAt(s.list1_, s.page_));
    default: {
      const int32_t id = EntryAt(s.list1_, s.page_);
      if (id < 0 || app.characters_.IsNull() || id >= app.characters_.Length()) return nullptr;
      return app.characters_[id];
    }
  }
}

void SubFormDrawing::drawCharaCardScreen(orvel::Graphics& g) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  // Leaving here draws nothing, not even the window, and registers no touch area while thState_
  // has another value. It stands ahead of the reads of the form's lists.
  if (s.thState_.load() != SubForm::THSTATE_NONE) return;
  // Whatever fighter the card's aircraft puts into the scene's list leaves
  // it again, however the drawing ends.
  const size_t fighters = app.fighters_.size();
  // Entries are cut from the end, so the list must not be reordered while the card is drawn. With
  // 3 fighters before and 4 after, the last one goes; a list that has become shorter is left
  // alone.
  const sys::ScopeGuard scene([&app, fighters] {
    if (app.fighters_.size() > fighters) app.fighters_.resize(fighters);
  });
  const bool tool = s.type_ == SubForm::TYPE_USE_TOOL_CHARA && s.mode_ != 0;
  const char16_t* title = u"キャラクタの情報";
  switch (s.type_) {
    case SubForm::TYPE_CHARA_RECRUIT: title = u"傭兵の契約"; break;
    case SubForm::TYPE_CHARA_LAYOFF: title = u"傭兵の解約"; break;
    case SubForm::TYPE_PILOT_SELECT: title = u"操縦者の選択"; break;
    case SubForm::TYPE_CHARA_JOB: title = u"転職者の選択"; break;
    case SubForm::TYPE_MERCENARY_EXPIRED: title = u"傭兵の契約更新"; break;
    case SubForm::TYPE_PUPIL_SELECT: title = u"どの弟子を呼び戻しますか？"; break;
    case SubForm::TYPE_PUPIL_DELETE: title = u"どの弟子を削除しますか？"; break;
    case SubForm::TYPE_USE_TOOL_CHARA: title = u"誰に使用しますか？"; break;
    case SubForm::TYPE_ARENA_CHARA_INFO: title = u"相手チームのパイロット"; break;
    default: break;
  }
  const int32_t flag = tool ? MyFormBase::WNDFLAG_BOX | MyFormBase::WNDFLAG_NONE_ARW : MyFormBase::WNDFLAG_BOX;
  const auto wnd = s.DrawWindow(g, 222, 216, MyFormBase::LT(title), 8, 24, 21, flag, s.page_,
                                s.list1_.IsNull() ? 0 : s.list1_.Length());
  const int32_t tabs = s.tabs_.IsNull() ? 0 : s.tabs_.Length();
  // The bar moves through the card's pages one at a time, so scrollValue_ is an index into tabs_.
  // While a tool is in use the bar is left out.
  if (!tool) DrawScroll(g, wnd, tabs, 1, 0, -1);
  int32_t kind = EntryAt(s.tabs_, s.scrollValue_);
  // The ability page returns before the status changes and the tool effect are drawn, so during a
  // tool use it, and any kind above it, is replaced by the main page. A missing tab gives -1 and
  // goes the same way.
  if (kind < 0 || (tool && kind >= SubForm::CHARAINFOPAGE_ABILITY)) kind = SubForm::CHARAINFOPAGE_MAIN;
  // This shared pointer keeps the character alive while the two calls below work on the raw
  // pointer.
  const auto chara = cardChara();
  drawCharaCard(g, wnd, kind, chara.get());
  drawCharaCardFooter(g, wnd, kind, chara.get());
}

void SubFormDrawing::drawCharaCard(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd, int32_t kind,
                                   Character* chara) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const int32_t left = wnd[MyFormBase::WNDRET_BOX_LEFT];
  const int32_t top = wnd[MyFormBase::WNDRET_BOX_TOP];
  const int32_t right = wnd[MyFormBase::WNDRET_BOX_RIGHT];
  const int32_t hy = MyFormBase::GetBoxHeaderY(top);
  if (kind == SubForm::CHARAINFOPAGE_MAIN) {
    if (chara) {
      if (const auto job = chara->GetJob()) {
        Common(g, kJobIcon, job->icon_, F(left), F(hy - 3));
        g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
        g.DrawText(job->name_, F(left + 20), F(hy), 48, 0);
      }
    }
    g.SetColor(kDark);
    g.DrawText(chara ? chara->name_ : String(u"--------"), F(left + 68), F(hy), 90, Graphics::ANCHOR_CENTER);
    Common(g, kLevelCaption, 0, F(right - 30), F(hy + 4), Graphics::ANCHOR_RIGHT);
    if (chara) app.DrawNumImage(g, AppData::RESCOM_NUM_LEVEL, chara->level_, F(right - 5), F(hy), 0,
                                Graphics::ANCHOR_RIGHT);
  } else {
    if (chara) app.DrawHuman(g, left + 10, hy + 14, 1, 2, *chara, 0, 0, -1);
    g.SetColor(kDark);
    const String name = chara ? chara->name_ : String(u"");
    const String text = kind == SubForm::CHARAINFOPAGE_EQUIP ? MyFormBase::LT(u"<0> 装備", name)
                                                             : MyFormBase::LT(u"<0> 習得ｽｷﾙ", name);
    if (MyFormBase::Jp()) {
      g.DrawString(text, 104, F(hy), Graphics::ANCHOR_CENTER);
    } else {
      g.DrawText(text, F(left + 20), F(hy), F(right - left - 20), Graphics::ANCHOR_CENTER);
    }
  }
  // The ability page fills the box by itself and pushes its own font, so it leaves before the
  // portrait, the statuses and the font pushed here.
  if (kind == SubForm::CHARAINFOPAGE_ABILITY) {
    if (chara) drawCharaCardAbility(g, wnd, *chara);
    return;
  }

  g.PushFont(10);
  const sys::ScopeGuard font([&g] { g.PopFont(); });
  drawCharaCardPortrait(g, wnd, chara);
  // The team and the sub-statuses beside the portrait.
  g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
  g.DrawString(MyFormBase::LT(u"所属ﾁｰﾑ"), F(left + 78), F(top + 10));
  if (chara) {
    orvel::TextLayout::Draw(g, chara->GetBelongTeamName(), F(left + 116), F(top + 10), F(right - left - 121), 10,
                            kDark, 0, Graphics::ANCHOR_MIDDLE, false);
  }
  const auto& sub = Character::SUB_STATUS;
  for (size_t i = 0; i < sub.size(); ++i) {
    const int32_t y = top + 26 + 14 * static_cast<int32_t>(i);
    g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
    g.DrawString(MyFormBase::LT(Character::STATUSNAME[static_cast<size_t>(sub[i])]), F(left + 78), F(y - 2));
    // Gauge start and width add up to a fixed right end: left + 116 plus right - left - 144 is
    // right - 28, which leaves room for the number aligned to right - 10. The main statuses
    // further down end at right - 26.
    if (chara) drawCharaCardStatus(g, right, y, left + 116, right - left - 144, 1, sub[i], *chara);
  }
  // The page's area below the rule.
  g.FillRect(F(left + 9), F(top + 53), F(right - left - 18), 1, AppData::COLOR_RULED_LINE);
  // A first value of -1 means no cursor. The row methods write the position of the selected row
  // here instead of drawing the hand, so that it can be painted after the main statuses and isn't
  // covered by them.
  std::array<int32_t, 2> finger{-1, -1};
  if (kind == SubForm::CHARAINFOPAGE_MAIN) {
    drawCharaCardSkills(g, wnd, chara, finger);
  } else {
    drawCharaCardEquips(g, wnd, chara, finger);
  }
  const auto& main = Character::MAIN_STATUS;
  for (size_t j = 0; j < main.size(); ++j) {
    const int32_t y = top + 67 + 14 * static_cast<int32_t>(j);
    g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
    g.DrawString(MyFormBase::LT(Character::STATUSNAME[static_cast<size_t>(main[j])]), F(left + 120), F(y - 2));
    if (chara) drawCharaCardStatus(g, right, y, left + 144, right - left - 170, 0, main[j], *chara);
  }
  if (finger[0] >= 0) Common(g, kFinger, s.loopCounter_, F(finger[0]), F(finger[1]));
  if (s.type_ == SubForm::TYPE_USE_TOOL_CHARA && s.mode_ != 0) drawCharaCardToolUse(g, wnd);
}

// During a tool use list2_ holds the values to compare with, indexed by status id, and the
// difference is shown beside the number. With 120 in the list, 125 now gives a blue value and a
// small +5; 118 gives a red value and the difference -2. The plus has to be added by hand, a
// negative number goes to Num as it is. If list2_ is null or doesn't reach id, the value stays
// dark with no difference.
void SubFormDrawing::drawCharaCardStatus(orvel::Graphics& g, int32_t right, int32_t y, int32_t gaugeX, int32_t gaugeW,
                                         int32_t gaugeColor, int32_t id, Character& chara) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const int32_t value = chara.GetStatus(id);
  const bool tool = s.type_ == SubForm::TYPE_USE_TOOL_CHARA && s.mode_ != 0;
  const bool before = tool && !s.list2_.IsNull() && id >= 0 && id < s.list2_.Length();
  const int32_t diff = before ? value - s.list2_[id] : 0;
  g.SetColor(diff > 0 ? Rgb(0, 0, 255) : diff < 0 ? kRed : kDark);
  g.DrawString(Num(value), F(right - 10), F(y - 2), Graphics::ANCHOR_RIGHT);
  if (diff != 0) {
    g.PushFont(8);
    const sys::ScopeGuard font([&g] { g.PopFont(); });
    g.DrawString(diff > 0 ? String(u"+") + Num(diff) : Num(diff), F(right - 9), F(y));
  }
  app.DrawGauge(g, gaugeX, y - 2, gaugeW, value, 999, gaugeColor, 80);
}

void SubFormDrawing::drawCharaCardPortrait(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd,
                                           Character* chara) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const int32_t left = wnd[MyFormBase::WNDRET_BOX_LEFT];
  const int32_t top = wnd[MyFormBase::WNDRET_BOX_TOP];
  const bool pupilScreen = s.type_ == SubForm::TYPE_PUPIL_SELECT || s.type_ == SubForm::TYPE_PUPIL_DELETE;
  const bool arena = s.type_ == SubForm::TYPE_ARENA_CHARA_INFO;
  // The null test has to come first, as id_ is read right after it. An empty place on a pupil
  // screen counts as away, so it shows the place picture and then leaves at the null check further
  // down.
  const bool away = pupilScreen && (!chara || chara->id_ != app.save_->ints[AppData::SAVEI_CURRENT_PUPIL]);
  if (away) {
    // Where the pupil is, in place of the hangar.
    g.DrawRect(F(left + 9), F(top + 9), 62, 40, Rgb(68, 19, 21));
    g.ClipRect(F(left + 10), F(top + 10), 60, 38, true);
    const sys::ScopeGuard clip([&g] { g.PopClip(); });
    // Each page slides the picture 15 further left behind the clip, from left - 30 on page 0 to
    // left - 60 on page 2, so neighbouring pages show different parts of it.
    Sprite(g, app.resGame_, kPupilPlace, 0, F(left - 15 * s.page_ - 30), F(top + 10));
  } else {
    DrawHanger(g, left + 10, top + 10, 60, 38, top + 41, 1.0f, true);
  }
  if (!chara) return;
  if (!arena || chara->type_ == Character::TYPE_PC) {
    // The mercenary test comes first, so a mercenary gets mark 2 whatever its type_. On arena
    // cards the mark is drawn for TYPE_PC alone.
    const int32_t mark = chara->IsMercenary() ? 2 : chara->type_ == Character::TYPE_PC ? 0 : 1;
    Scaled(g, 0.5f, [&] { Sprite(g, app.resGame_, kKindMark, mark, F(left + 52), F(top + 10), Graphics::ANCHOR_CENTER); });
  }
  {
    // The clip lies inside a block of its own so that it ends with the figure; the gauge, the
    // friend mark and the speech bubble drawn afterwards aren't cut to the 60 by 38 window.
    g.ClipRect(F(left + 10), F(top + 10), 60, 38, true);
    const sys::ScopeGuard clip([&g] { g.PopClip(); });
    if (arena && chara->plane_) {
      const auto pattern = chara->plane_->GetShapePattern(0);
      const auto r = Fighter::GetRenderRect(pattern.get(), Fighter::COORDTYPE_CENTER, 1.0f, 0, false);
      // A pattern up to 60 wide is placed at left + 40, the middle of the window. A wider one is
      // set so that its right end meets the window's: with r[0] = -40 and r[2] = 80, x is left +
      // 30 and the aircraft spans left - 10 to left + 70, its left part cut by the clip.
      const int32_t x = r[2] >= 61 ? left - r[2] - r[0] + 70 : left + 40;
      app.DrawAirplane(g, x, top + 32, 0, Fighter::COORDTYPE_CENTER, chara->plane_, 0, nullptr, 3, 100, 1, 0, false);
    }
    int32_t seb = 2;
    int32_t f = s.loopCounter_;
    // In mode 1 the figure changes to another animation at count 15, after the icon's flight and
    // the first frames of the effect. Subtracting 15 makes f start at 0; count 20 gives f = 5.
    if (s.type_ == SubForm::TYPE_USE_TOOL_CHARA && s.mode_ == 1 && s.frame3_ >= 15) {
      seb = 5;
      f = s.frame3_ - 15;
    }
    app.DrawHuman(g, left + 22, top + 47, seb, app.GetBodyFrame(seb, f), *chara, 0, 0, -1);
  }
  if (!chara->IsMercenary() && !arena) {
    const int32_t max = chara->GetEnergyMax();
    app.DrawNumImage(g, kEnergyFont,
                     orvel::StringUtil::Format(chara->energy_, 2) + u":" + orvel::StringUtil::Format(max, 2),
                     F(left + 39), F(top + 34), 0, 0);
    app.DrawEnergyGauge(g, left + 39, top + 47, orvel::Graph::Easing(2, 30, 99, max, 50), chara->energy_, max, 0, 64);
  }
  if (app.CheckFriend(chara->belongTeamId_)) {
    const int32_t a = Util::Easing2(128, 0, 20, s.loopCounter_ % 20, 0);
    g.PushBlendMode(1, 255, 255, 255, a);
    const sys::ScopeGuard blend([&g] { g.PopBlendMode(); });
    Common(g, kFriendMark, 0, F(left + 69), F(top + 21), Graphics::ANCHOR_RIGHT);
  }
  if (s.type_ == SubForm::TYPE_CHARA_INFO && chara->CheckJobChange()) {
    if (s.frame2_ <= 39) app.DrawFukidashi(g, F(left + 22), F(top + 19), AppData::FUKIDASHI_JOBCHANGE, s.frame2_);
    // Drawing itself advances the counter, so the bubble lasts by the number of draws; a second
    // draw per frame would halve its time. Counts up to 39 show it, and afterwards the counter
    // simply runs on.
    ++s.frame2_;
  }
  if (chara->IsMercenary() && !arena) {
    Scaled(g, 0.67f, [&] {
      app.DrawNumImage(g, kSortieFont, String(u""), chara->GetSortieRemain(),
                       MyFormBase::Jp() ? String(u":") : String(u""), F(left + 8), F(top + 8), 0, 0);
    });
  }
}

void SubFormDrawing::drawCharaCardSkills(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd, Character* chara,
                                         std::array<int32_t, 2>& finger) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const int32_t left = wnd[MyFormBase::WNDRET_BOX_LEFT];
  const int32_t y0 = wnd[MyFormBase::WNDRET_BOX_TOP] + 48;
  const bool mercenary = chara && chara->IsMercenary();
  // Without a character the box is still drawn, 4 rows high. 19 * 4 + 1 gives 77, the fixed height
  // on the equipment page.
  const int32_t n = chara ? chara->GetEquipSkillMax() : 4;
  PageBox(g, left, y0, 0, 19 * n + 1, mercenary);
  if (!chara) return;
  const bool selectable = (s.type_ == SubForm::TYPE_PILOT_SELECT || s.type_ == SubForm::TYPE_CHARA_INFO) && !mercenary;
  for (int32_t j = 0; j < n; ++j) {
    const int32_t y = y0 + 19 * j;
    if (j >= 1) g.DrawLine(F(left + 10), F(y + 19), F(left + 110), F(y + 19), 1, AppData::COLOR_RULED_LINE);
    int32_t text = AppData::COLOR_FONT_BLACK;
    if (selectable && j == s.scrollSelect_ && s.focus_ == 0) {
      g.FillRect(F(left + 10), F(y + 20), 100, 17, AppData::COLOR_SELECT_BG);
      text = AppData::COLOR_SELECT_TEXT;
      finger = {left + 4, y + 29};
    }
    if (selectable) {
      // VALUE_FOCUS with nothing added stands for focus 0, the rows, against VALUE_FOCUS | 1 for
      // the footer commands, so a touch on a row also asks for the cursor to be here. The slot
      // number is or-ed into VALUE_SCROLL_SELECT and has to stay within the bits that value leaves
      // free.
      auto opt = orvel::TouchOption::Create();
      opt->Keys(orvel::Canvas::KEY_USER1).ExtendValues(GameView::VALUE_FOCUS);
      GameView::AddTouch(g, GameView::ID_DLGSEL, left + 10, y + 20, 100, 17, GameView::VALUE_SCROLL_SELECT | j, opt);
    }
    const int32_t id = j < chara->equipSkill_.Length() ? chara->equipSkill_[j] : -1;
    const auto skill = SkillOf(id);
    // The bar, the cursor and the touch area are done before this test, so an empty slot can be
    // selected as well; its text is then in the selection colour instead of grey.
    if (!skill) {
      g.SetColor(text == AppData::COLOR_FONT_BLACK ? kGrey : text);
      g.DrawString(MyFormBase::LT(u"(空き)"), F(left + 60), F(y + 23), Graphics::ANCHOR_CENTER);
      continue;
    }
    Common(g, kSkillIcon, skill->icon_, F(left + 11), F(y + 21));
    app.DrawIcon(g, left + 11, y + 21, skill, -1, true);
    orvel::TextLayout::Draw(g, skill->name_, F(left + 28), F(y + 23), 80, 10, text, 0, Graphics::ANCHOR_MIDDLE, false);
    Scaled(g, 0.67f, [&] {
      Common(g, kLevelCaption, 0, F(left + 93), F(y + 31));
      app.DrawSkillLevel(g, F(left + 109), F(y) + 28.5f, id, LevelOf(chara->skillLevel_, id), Graphics::ANCHOR_RIGHT);
    });
  }
  if (chara->type_ != Character::TYPE_PUPIL) return;
  // The outer frame starts at y0 + 18 and is 19 * n + 3 high, so this is the line right under it:
  // y0 + 97 for 4 slots.
  const int32_t y1 = y0 + 19 * n + 21;
  const int32_t rating = chara->GetEstimateRating();
  // The rating is kept in hundredths: 405 splits into 4 and 5, and the leading zero makes it 4.05
  // where it would otherwise read 4.5. This relies on the rating not being negative.
  String ratingText = Num(rating % 100);
  if (rating % 100 < 10) ratingText = String(u"0") + ratingText;
  const std::array<std::pair<const char16_t*, String>, 3> lines{{
      {u"傭兵", Num(chara->mercenaryCount_)},
      {u"手伝", Num(chara->helperCount_)},
      {u"評価", Num(rating / 100) + u"." + ratingText},
  }};
  for (size_t i = 0; i < lines.size(); ++i) {
    const int32_t y = y1 + 5 + 12 * static_cast<int32_t>(i);
    g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
    g.DrawString(MyFormBase::LT(lines[i].first), F(left + 10), F(y));
    g.SetColor(kDark);
    g.DrawText(lines[i].second, F(left + 30), F(y), 27, Graphics::ANCHOR_RIGHT);
  }
  for (size_t j = 0; j < chara->estimation_.size(); ++j) {
    const int32_t y = y1 + 5 + 12 * static_cast<int32_t>(j);
    Scaled(g, 0.67f, [&] {
      // Row j lights j + 1 of its three stars: the first row one, the third row three. The number
      // beside them is entry j of estimation_.
      for (int32_t k = 0; k < 3; ++k) Common(g, kStar, k <= static_cast<int32_t>(j) ? 1 : 0, F(left + 63 + 6 * k), F(y));
    });
    g.SetColor(kDark);
    g.DrawText(Num(chara->estimation_[j]), F(left + 83), F(y), 27, Graphics::ANCHOR_RIGHT);
  }
}

void SubFormDrawing::drawCharaCardEquips(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd, Character* chara,
                                         std::array<int32_t, 2>& finger) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const int32_t left = wnd[MyFormBase::WNDRET_BOX_LEFT];
  const int32_t y0 = wnd[MyFormBase::WNDRET_BOX_TOP] + 48;
  const bool mercenary = chara && chara->IsMercenary();
  PageBox(g, left, y0, 1, 77, mercenary);
  g.DrawRect(F(left + 9), F(y0 + 19), 19, 77, AppData::COLOR_RULED_LINE);
  if (!chara) return;
  const bool selectable = (s.type_ == SubForm::TYPE_PILOT_SELECT || s.type_ == SubForm::TYPE_CHARA_INFO) && !mercenary;
  const int32_t slots = chara->equips_.IsNull() ? 0 : chara->equips_.Length();
  for (int32_t j = 0; j < slots; ++j) {
    const int32_t y = y0 + 29 + 19 * j;
    if (j >= 1) g.DrawLine(F(left + 10), F(y - 10), F(left + 110), F(y - 10), 1, AppData::COLOR_RULED_LINE);
    // Slots past the category table get their row without a caption. The block also ends the size
    // 8 font before the item name is drawn.
    if (static_cast<size_t>(j) < Character::EQUIP_TO_CATEGORY.size()) {
      const int32_t category = Character::EQUIP_TO_CATEGORY[static_cast<size_t>(j)];
      g.PushFont(8);
      const sys::ScopeGuard font([&g] { g.PopFont(); });
      orvel::TextLayout::Draw(g, MyFormBase::LT(ItemData::CATEGORYNAMES[static_cast<size_t>(category)]), F(left + 10),
                              F(y - 8), 17, 17, AppData::COLOR_FONT_LIGHTBLUE, 0, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE, false);
    }
    int32_t text = AppData::COLOR_FONT_BLACK;
    if (selectable && j == s.scrollSelect_ && s.focus_ == 0) {
      g.FillRect(F(left + 28), F(y - 9), 82, 17, AppData::COLOR_SELECT_BG);
      text = AppData::COLOR_SELECT_TEXT;
      finger = {left + 4, y};
    }
    if (selectable) {
      auto opt = orvel::TouchOption::Create();
      opt->Keys(orvel::Canvas::KEY_USER1).ExtendValues(GameView::VALUE_FOCUS);
      GameView::AddTouch(g, GameView::ID_DLGSEL, left + 28, y - 9, 82, 17, GameView::VALUE_SCROLL_SELECT | j, opt);
    }
    if (const auto& item = chara->equips_[j]) {
      app.DrawIcon(g, left + 30, y - 8, item, false, true);
      orvel::TextLayout::Draw(g, item->GetName(), F(left + 46), F(y - 6), 62, 10, text, 0, Graphics::ANCHOR_MIDDLE,
                              false);
    } else {
      g.SetColor(text == AppData::COLOR_FONT_BLACK ? kGrey : text);
      g.DrawString(MyFormBase::LT(u"(空き)"), F(left + 70), F(y - 6), Graphics::ANCHOR_CENTER);
    }
  }
}

void SubFormDrawing::drawCharaCardAbility(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd, Character& chara) {
  AppData& app = AppData::GetInstance();
  const int32_t left = wnd[MyFormBase::WNDRET_BOX_LEFT];
  const int32_t top = wnd[MyFormBase::WNDRET_BOX_TOP];
  const int32_t right = wnd[MyFormBase::WNDRET_BOX_RIGHT];
  const auto table = chara.GetSkillTable();
  g.PushFont(10);
  const sys::ScopeGuard font([&g] { g.PopFont(); });
  for (int32_t i = 0; i < 2; ++i) {
    const auto& row = table[static_cast<size_t>(i)];
    for (int32_t j = 0; j < 9 && static_cast<size_t>(j) < row.size(); ++j) {
      const int32_t id = row[static_cast<size_t>(j)];
      const auto skill = SkillOf(id);
      if (!skill) continue;
      const int32_t c = 9 * i + j;
      const auto cell = AppData::GetEvenlyDivisionArea(left + 5, right - 5, 2, c % 3, 3);
      const int32_t cl = cell[0];
      const int32_t cr = cell[1];
      const int32_t w = cr - cl;
      const int32_t y = top + 10 + 18 * (c / 3);
      AppData::FillGradientRect(g, cl, y - 2, w, 17, 240, 240, 244, 224, 224, 224, 0);
      g.FillRect(F(cl), F(y - 2), F(w), 1, Rgb(245, 245, 248));
      g.FillRect(F(cl), F(y - 2), 1, 17, Rgb(224, 224, 224));
      g.FillRect(F(cl + 1), F(y + 14), F(w - 1), 1, Rgb(185, 188, 211));
      g.FillRect(F(cr - 1), F(y - 2), 1, 16, Rgb(185, 188, 211));
      const int32_t max = LevelOf(chara.skillLevelMax_, id);
      if (max >= 1 && (skill->type_ == SkillData::TYPE_PASSIVE || chara.CheckEquipSkill(id))) {
        g.DrawRect(F(cl - 1), F(y - 3), F(w + 2), 18, Rgb(100, 255, 200));
      }
      Common(g, kSkillIcon, skill->icon_, F(cl + 3), F(y - 1));
      const int32_t level = LevelOf(chara.skillLevel_, id);
      // The zero test comes first because a level of 0 with a maximum of 0 would otherwise fail
      // level < max and get kMaxMark. Level 3 of 5 shows the number, 5 of 5 the mark.
      if (level == 0) {
        g.SetColor(kGrey);
        g.DrawString(MyFormBase::LT(u"未習得"), F(cl + 20 + (cr - 3 - cl - 20) / 2), F(y + 1), Graphics::ANCHOR_CENTER);
      } else if (level < max) {
        Common(g, kLevelCaption, 0, F(cr - 29), F(y + 5));
        app.DrawSkillLevel(g, F(cr - 3), F(y + 1), id, level, Graphics::ANCHOR_RIGHT);
      } else {
        Common(g, kMaxMark, 0, F(cr - 3), F(y + 4), Graphics::ANCHOR_RIGHT);
      }
    }
  }
}

void SubFormDrawing::drawCharaCardToolUse(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const int32_t left = wnd[MyFormBase::WNDRET_BOX_LEFT];
  const int32_t top = wnd[MyFormBase::WNDRET_BOX_TOP];
  const int32_t f6 = MyFormBase::GetBoxFooterY(wnd[MyFormBase::WNDRET_BOX_BOTTOM]) + 6;
  // Counts up to 9 belong to the icon's flight and the effect starts at 10. The return is needed:
  // without it f below would be negative in these counts.
  if (s.frame3_ <= 9) {
    const int32_t t = orvel::Graph::Easing(0, 4096, 9, s.frame3_, -20);
    // The path starts at the height of the footer, bends out to the left of the box and ends at
    // left + 22, top + 29, the point where the effect is then drawn. The bend lies a third of the
    // way up: with f6 = 200 and an end at 80 it is -120 / 3 + 200 = 160.
    const auto p = orvel::Graph::Bezier(left + 17, f6, left - 53, (top + 29 - f6) / 3 + f6, left + 22, top + 29, t);
    if (s.itemData_) app.DrawIcon(g, p[0] - 7, p[1] - 7, s.itemData_, false);
    return;
  }
  // An empty qlist1_ stands for a use without effect; the footer reads it the same way, so picture
  // and message agree.
  const int32_t bank = s.qlist1_.empty() ? kNoEffect : kUseEffect;
  orvel::Seb& effect = BankAt(app.resCom_, bank);
  const int32_t f = s.frame3_ - 10;
  if (f < effect.GetMaxFrame()) Common(g, bank, f, F(left + 22), F(top + 29));
}

// The order of the branches carries meaning. A running tool use comes first and shuts out the
// commands; then the types that manage without a character; then the null check, after which chara
// may be read freely. In the last blocks the owner line for arg1_ 1 and the ability page are dealt
// with before the ordinary commands.
void SubFormDrawing::drawCharaCardFooter(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd, int32_t kind,
                                         Character* chara) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const int32_t left = wnd[MyFormBase::WNDRET_BOX_LEFT];
  const int32_t right = wnd[MyFormBase::WNDRET_BOX_RIGHT];
  const int32_t fy = MyFormBase::GetBoxFooterY(wnd[MyFormBase::WNDRET_BOX_BOTTOM]);
  // The touch area takes the rectangle DrawCommand returns, so it follows the drawn command.
  // Colour 0 isn't passed on but selects the call without a colour, so a colour whose value is 0
  // can't be asked for.
  const auto command = [&](const String& text, int32_t x, int32_t margin, bool active, bool cursor, int32_t color,
                           int32_t value, const orvel::TouchOption::Ptr& opt) {
    const auto r = color == 0 ? s.DrawCommand(g, text, x, fy, Graphics::ANCHOR_CENTER, active, margin, cursor)
                              : s.DrawCommand(g, text, x, fy, Graphics::ANCHOR_CENTER, active, margin, cursor, color);
    GameView::AddTouch(g, GameView::ID_DLGCMD, r[0], r[1], r[2], r[3], value, opt);
  };
  const auto plain = [&](const String& text, int32_t x, int32_t margin, int32_t color = 0) {
    command(text, x, margin, true, true, color, 0, nullptr);
  };
  const auto centred = [&](const String& text, int32_t color, bool markup) {
    g.SetColor(color);
    if (markup) {
      g.DrawString2(text, 120, F(fy), Graphics::ANCHOR_CENTER);
    } else {
      g.DrawString(text, 120, F(fy), Graphics::ANCHOR_CENTER);
    }
  };
  const auto fee = [&](int64_t price) {
    g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
    g.DrawString(MyFormBase::LT(u"契約金"), F(left), F(fy));
    g.SetColor(app.CheckMoney(price) ? kDark : kRed);
    g.DrawString(MyFormBase::YEN(price), 110, F(fy), Graphics::ANCHOR_RIGHT);
    g.SetColor(kDark);
  };
  g.SetColor(kDark);
  const bool tool = s.type_ == SubForm::TYPE_USE_TOOL_CHARA && s.mode_ != 0;
  if (tool) {
    if (!s.switch1_) return;
    if (!s.qlist1_.empty()) {
      const auto& first = s.qlist1_[0];
      // The first number of the first result chooses the message: -2 the aura, -1 the recovery,
      // anything else a raised ability. A null or empty first result counts as 0 and so gets the
      // last one.
      const int32_t what = first.IsNull() || first.Length() == 0 ? 0 : first[0];
      centred(MyFormBase::LT(what == -2   ? u"オーラが発生しました!!"
                             : what == -1 ? u"気力が回復しました!!"
                                          : u"能力がアップしました!!"),
              kDark, true);
    } else {
      centred(MyFormBase::LT(u"効果がありませんでした…"), kDark, false);
    }
    orvel::Seb& mark = BankAt(app.resCom_, kContinueMark);
    mark.Frame();
    Common(g, kContinueMark, mark.GetCurFrame(), F(right - 5), F(wnd[MyFormBase::WNDRET_BOTTOM] - 5));
    GameView::AddTouch(GameView::ID_DLGCMD);
    return;
  }
  switch (s.type_) {
    case SubForm::TYPE_ARENA_CHARA_INFO:
      g.SetColor(AppData::COLOR_FONT_LIGHTBLUE);
      g.DrawString(MyFormBase::LT(u"搭乗機"), F(left), F(fy));
      if (chara && chara->plane_) {
        g.SetColor(kDark);
        g.DrawText(chara->plane_->GetName(), F(left + 46), F(fy), 95, 0);
      }
      return;
    case SubForm::TYPE_MERCENARY_EXPIRED:
      fee(s.value1_);
      // This is halfway between 130 and the box's right side: right = 210 gives 170. The price
      // ends at 110, to the left of it.
      plain(MyFormBase::LT(u"更新する"), (right - 130) / 2 + 130, 5);
      return;
    case SubForm::TYPE_CHARA_RECRUIT: {
      int64_t price = 0;
      if (s.page_ >= 0 && static_cast<size_t>(s.page_) < s.ary1_.size()) {
        const auto& pack = s.ary1_[static_cast<size_t>(s.page_)];
        if (pack && !pack->opt_.empty()) price = pack->opt_[0];
      }
      fee(price);
      plain(MyFormBase::LT(u"契約する"), (right - 130) / 2 + 130, 5);
      return;
    }
    case SubForm::TYPE_CHARA_LAYOFF: plain(MyFormBase::LT(u"解約する"), 120, 10, kRed); return;
    case SubForm::TYPE_PUPIL_DELETE: plain(MyFormBase::LT(u"登録を削除する"), 120, 10, kRed); return;
    case SubForm::TYPE_PUPIL_SELECT: {
      const int32_t entry = EntryAt(s.list1_, s.page_);
      if (entry == -1) return;
      if (entry == app.save_->ints[AppData::SAVEI_CURRENT_PUPIL]) {
        centred(MyFormBase::LT(u"既に手元にいます"), AppData::COLOR_FONT_LIGHTBLUE, false);
      } else {
        plain(MyFormBase::LT(u"呼び戻す"), 120, 10);
      }
      return;
    }
    case SubForm::TYPE_USE_TOOL_CHARA:
      if (s.itemData_) {
        app.DrawIcon(g, left + 10, fy - 1, s.itemData_, false);
        g.SetColor(kDark);
        g.DrawString(s.itemData_->GetName(), F(left + 30), F(fy));
      }
      plain(MyFormBase::LT(u"使用する"), (right - 130) / 2 + 130, 5);
      return;
    default: break;
  }
  // The footers below read the shown character.
  if (!chara) return;
  if (s.type_ == SubForm::TYPE_CHARA_JOB) {
    g.SetColor(kGrey);
    const int32_t next = chara->GetNextJobLevel();
    // A next level of -1 has to be caught before the level is compared: level_ < -1 is false, so a
    // character with no job to change to would be offered the command.
    if (chara->IsMercenary()) {
      centred(MyFormBase::LT(u"傭兵は転職出来ません"), kGrey, false);
    } else if (next == -1) {
      centred(MyFormBase::LT(u"転職可能な職業はありません"), kGrey, false);
    } else if (chara->level_ < next) {
      centred(MyFormBase::LT(u"レベル <co=255,0,0><0></co> で転職可能", next), kGrey, true);
    } else {
      g.SetColor(kDark);
      plain(MyFormBase::LT(u"転職先を選ぶ"), 120, 10);
    }
    return;
  }
  const bool cardPages = kind == SubForm::CHARAINFOPAGE_MAIN || kind == SubForm::CHARAINFOPAGE_EQUIP;
  if (s.type_ == SubForm::TYPE_CHARA_INFO && s.arg1_ == 1) {
    const char16_t* owner = chara->type_ == Character::TYPE_PC      ? u"<0>のリーダー"
                            : chara->type_ == Character::TYPE_PUPIL ? u"<0>の弟子"
                                                                    : u"<0>の傭兵";
    centred(MyFormBase::LT(owner, app.GetTeamName(String())), AppData::COLOR_FONT_LIGHTBLUE, false);
    return;
  }
  if (!cardPages && (s.type_ == SubForm::TYPE_CHARA_INFO || s.type_ == SubForm::TYPE_PILOT_SELECT)) {
    g.SetColor(chara->IsMercenary() ? kGrey : kDark);
    plain(MyFormBase::LT(u"スキルを成長させる"), 120, 10);
    return;
  }
  if (s.type_ == SubForm::TYPE_CHARA_INFO) {
    if (chara->IsMercenary()) {
      centred(MyFormBase::LT(u"あと <co=30,30,30><0>回</co>出撃可能です", chara->GetSortieRemain()), AppData::COLOR_FONT_LIGHTBLUE, true);
      return;
    }
    const std::array<const char16_t*, 2> labels{u"スキルを成長", u"訓練する"};
    for (int32_t i = 0; i < 2; ++i) {
      const auto cell = AppData::GetEvenlyDivisionArea(left + 10, right - 10, 0, i, 2);
      const bool on = s.select2_ == i && s.focus_ == 1;
      auto opt = orvel::TouchOption::Create(orvel::TouchOption::FLAG_MIN_PRIORITY);
      opt->ExtendValues(GameView::VALUE_FOCUS | 1);
      g.SetColor(kDark);
      // The same flag makes the command active and gives it the cursor; touching it sends its
      // number and, through the extended value, focus 1. cell[2] serves as the centre of each
      // half.
      command(MyFormBase::LT(labels[static_cast<size_t>(i)]), cell[2], 5, on, on, 0, GameView::VALUE_SELECT2 | i, opt);
    }
    return;
  }
  if (s.type_ == SubForm::TYPE_PILOT_SELECT) {
    const bool on = s.focus_ == 1;
    auto opt = orvel::TouchOption::Create(orvel::TouchOption::FLAG_MIN_PRIORITY);
    opt->ExtendValues(GameView::VALUE_FOCUS | 1);
    // A mercenary without sorties left gets the command in red, yet it is registered for touch
    // like the others; the colour is the one difference made here.
    const bool spent = chara->IsMercenary() && chara->GetSortieRemain() <= 0;
    command(MyFormBase::LT(u"搭乗する"), 120, 10, on, on, spent ? kRed : 0, 0, opt);
  }
}

}  // namespace game
