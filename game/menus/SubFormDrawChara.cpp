// Scroll bars, the character list and the character list screens; the
// card screens are in SubFormDrawCharaCard.cpp.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/core/ResourceBanks.h"
#include "game/data/Character.h"
#include "game/data/JobData.h"
#include "game/data/SkillData.h"
#include "game/menus/SubForm.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"

namespace game {

namespace charalist {
namespace {

using orvel::Graphics;

// Draws scroll bars and paged character lists, and registers the touch areas of rows and bars as
// it goes. The form type leads either to the list screen or to the card screen; the list screen
// opens the window, turns the current tab into a page id, has header and rows drawn, and then
// writes a footer line about the selected row. Rows come from data packs in ary1_ for recruits,
// otherwise from indices into the shared character table. Scroll position, selection and page are
// read from the SubForm, so they must be up to date before drawing starts.
constexpr int32_t kFinger = 2;
constexpr int32_t kLevelCaption = 10;
constexpr int32_t kFriendMark = 99;
constexpr int32_t kJobIcon = 79;
constexpr int32_t kLevelFont = AppData::RESCOM_NUM_LEVEL;
constexpr int32_t kRowPitch = 19;

float F(int32_t v) { return static_cast<float>(v); }
int32_t Rgb(int32_t r, int32_t g, int32_t b) { return Graphics::GetColorOfRGB(r, g, b); }

// Frame f of common bank seb placed by anchor (0: from its drawing point).
void Common(Graphics& g, int32_t seb, int32_t f, int32_t x, int32_t y, int32_t anchor = 0) {
  AppData& app = AppData::GetInstance();
  BankAt(app.resCom_, seb);
  if (anchor == 0) {
    app.resCom_->DrawSeb(g, F(x), F(y), seb, f);
  } else {
    app.resCom_->DrawSebAnchor(g, F(x), F(y), seb, f, anchor);
  }
}

// The character of an index of AppData::characters_, none for -1 or an
// index past the table.
std::shared_ptr<Character> CharaOf(int32_t index) {
  const auto& table = AppData::GetInstance().characters_;
  // The null test stands before Length() so that a null table isn't read. With 3 entries, index 2
  // returns table[2] and index 3 nullptr; the entry itself may be empty too, so callers test the
  // result.
  if (index < 0 || table.IsNull() || index >= table.Length()) return nullptr;
  return table[index];
}

// The skill record of an id, none for an empty slot.
std::shared_ptr<SkillData> SkillOf(int32_t id) {
  const auto& table = AppData::GetInstance().skillData_;
  if (id < 0 || table.IsNull() || id >= table.Length()) return nullptr;
  return table[id];
}

int32_t SkillLevel(const Character& chara, int32_t id) {
  if (id < 0 || chara.skillLevel_.IsNull() || id >= chara.skillLevel_.Length()) return 0;
  return chara.skillLevel_[id];
}

// The equipped skills' icons from x, 15 points apart.
void EquipSkillIcons(Graphics& g, const Character& chara, int32_t x, int32_t y) {
  AppData& app = AppData::GetInstance();
  // The loop runs to the slot maximum, not to the array's length: slots past its end read as -1
  // and go to DrawIcon with a null skill and level 0, so an unused slot keeps its place in the
  // row. From x = 100 with 4 slots the icons stand at 100, 115, 130 and 145.
  const int32_t n = chara.GetEquipSkillMax();
  for (int32_t j = 0; j < n; ++j) {
    const int32_t id = j < chara.equipSkill_.Length() ? chara.equipSkill_[j] : -1;
    const auto skill = SkillOf(id);
    app.DrawIcon(g, x + 15 * j, y, skill, skill ? SkillLevel(chara, id) : 0, true);
  }
}

void JobIcon(Graphics& g, const Character& chara, int32_t x, int32_t y) {
  if (const auto job = chara.GetJob()) Common(g, kJobIcon, job->icon_, x, y);
}

}  // namespace
}  // namespace charalist

using namespace charalist;

// The bar is a strip 3 wide, 2 to the right of the box and 1 short of it at either end: a box from
// 40 to 140 with expand 0 gives y 41 and height 98. The row count, the rows shown at once and the
// select value type travel in the touch option.
void SubFormDrawing::DrawScroll(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd, int32_t num, int32_t showMax,
                                int32_t expand, int32_t selectValueType) {
  GameView::AddTouch(g, GameView::ID_VSCROLLBAR, wnd[MyFormBase::WNDRET_BOX_RIGHT] + 2,
                     wnd[MyFormBase::WNDRET_BOX_TOP] + 1, 3,
                     wnd[MyFormBase::WNDRET_BOX_BOTTOM] - wnd[MyFormBase::WNDRET_BOX_TOP] - 2 + expand,
                     GameView::VALUE_SCROLL, orvel::TouchOption::Create(IntArray{num, showMax, selectValueType}));
}

// Same strip as DrawScroll under a second touch id, with the scroll value chosen by the caller.
// The geometry is written out twice, so a change to one bar has to be repeated for the other.
void SubFormDrawing::DrawScroll2(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd, int32_t num, int32_t showMax,
                                 int32_t expand, int32_t selectValueType, int32_t scrollValueType) {
  GameView::AddTouch(g, GameView::ID_VSCROLLBAR2, wnd[MyFormBase::WNDRET_BOX_RIGHT] + 2,
                     wnd[MyFormBase::WNDRET_BOX_TOP] + 1, 3,
                     wnd[MyFormBase::WNDRET_BOX_BOTTOM] - wnd[MyFormBase::WNDRET_BOX_TOP] - 2 + expand,
                     scrollValueType, orvel::TouchOption::Create(IntArray{num, showMax, selectValueType}));
}

void SubFormDrawing::DrawCharaList(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd, int32_t pageId,
                                   const IntArray& list, int32_t showMax) {
  // A default-constructed check array fails the mark test in each row, whether it counts as null
  // or as empty, so no row is drawn as marked.
  DrawCharaList(g, wnd, pageId, list, showMax, sys::Array<bool>());
}

void SubFormDrawing::DrawCharaList(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd, int32_t pageId,
                                   const IntArray& list, int32_t showMax, const sys::Array<bool>& check) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const bool recruit = s.type_ == SubForm::TYPE_RECRUIT_LIST;
  const bool pupils = s.type_ == SubForm::TYPE_PUPIL_SELECT_LIST || s.type_ == SubForm::TYPE_PUPIL_DELETE_LIST;
  const int32_t left = wnd[MyFormBase::WNDRET_BOX_LEFT];
  const int32_t right = wnd[MyFormBase::WNDRET_BOX_RIGHT];
  const int32_t top = wnd[MyFormBase::WNDRET_BOX_TOP];
  const int32_t hy = MyFormBase::GetBoxHeaderY(top);
  // Recruits are counted in ary1_ and list is ignored for them; for the other types a null list
  // means no rows. The loop makes the same choice again per row, and the two must agree.
  const int32_t num = recruit ? static_cast<int32_t>(s.ary1_.size()) : (list.IsNull() ? 0 : list.Length());
  DrawScroll(g, wnd, num, showMax, 0, GameView::VALUE_SELECT);

  const int32_t blue = AppData::COLOR_FONT_LIGHTBLUE;
  const auto& main = Character::MAIN_STATUS;
  const auto& sub = Character::SUB_STATUS;
  const int32_t mainCount = static_cast<int32_t>(main.size());
  const int32_t subCount = static_cast<int32_t>(sub.size());
  g.SetColor(blue);
  Common(g, kLevelCaption, 0, left + 45, hy + 4, Graphics::ANCHOR_RIGHT);
  switch (pageId) {
    case SubForm::CHARALISTPAGE_MAIN:
      if (!recruit) g.DrawString(MyFormBase::LT(u"種類"), F(left + 86), F(hy));
      g.DrawString(MyFormBase::LT(u"職業"), F(right - 60), F(hy), Graphics::ANCHOR_RIGHT);
      g.DrawString(MyFormBase::LT(u"スキル"), F(right - 10), F(hy), Graphics::ANCHOR_RIGHT);
      break;
    case SubForm::CHARALISTPAGE_STATUS1: {
      g.PushFont(10);
      // The guard pops the font when the case block ends, so size 10 doesn't carry over to the
      // rows drawn after the switch.
      const sys::ScopeGuard font([&g] { g.PopFont(); });
      g.DrawString(MyFormBase::LT(u"装備アイテム"), F(left + 66), F(hy + 1));
      // Columns are laid out from the right edge, so k counts backwards through the statuses: with
      // 3 of them, k = 0 puts sub[2] at right - 5 and k = 1 puts sub[1] at right - 40. The rows
      // below repeat the order and the pitch of 35; a change here has to be made there too.
      for (int32_t k = 0; k < subCount; ++k) {
        g.DrawString(MyFormBase::LT(Character::STATUSNAME[static_cast<size_t>(sub[static_cast<size_t>(subCount - 1 - k)])]),
                     F(right - 5 - 35 * k), F(hy + 1), Graphics::ANCHOR_RIGHT);
      }
      break;
    }
    case SubForm::CHARALISTPAGE_STATUS2: {
      g.PushFont(10);
      const sys::ScopeGuard font([&g] { g.PopFont(); });
      for (int32_t k = 0; k < mainCount; ++k) {
        g.DrawString(
            MyFormBase::LT(Character::STATUSNAME[static_cast<size_t>(main[static_cast<size_t>(mainCount - 1 - k)])]),
            F(right - 10 - 24 * k), F(hy + 1), Graphics::ANCHOR_RIGHT);
      }
      break;
    }
    case SubForm::CHARALISTPAGE_RECRUIT:
      g.DrawString(MyFormBase::LT(u"所属元"), F(left + 86), F(hy));
      g.DrawString(MyFormBase::LT(u"契約金"), F(right - 4), F(hy), Graphics::ANCHOR_RIGHT);
      break;
    default: break;
  }

  const auto pupil = pupils ? app.GetPupil() : nullptr;
  // A negative scroll value draws no rows, as the test fails at once. With scroll 3, 6 rows per
  // page and 7 entries, indices 3 to 6 are drawn.
  for (int32_t index = s.scrollValue_; index >= 0 && index < num && index < s.scrollValue_ + showMax; ++index) {
    const int32_t e = top + 9 + kRowPitch * (index - s.scrollValue_);
    std::shared_ptr<Character> chara;
    int32_t price = 0;
    if (recruit) {
      if (const auto& pack = s.ary1_[static_cast<size_t>(index)]) {
        chara = pack->GetChara();
        price = pack->opt_.empty() ? 0 : pack->opt_[0];
      }
    } else {
      chara = CharaOf(list[index]);
    }
    const bool marked = !check.IsNull() && index < check.Length() && check[index];
    if (chara) {
      g.ClipRect(0, F(e - 5), 240, 240, true);
      const sys::ScopeGuard clip([&g] { g.PopClip(); });
      app.DrawHuman(g, left + (marked ? 22 : 17), e + 13, 1, 1, *chara, 0, 0, -1);
    }
    // Without the first test an empty row would match on the other screens, since a null chara
    // equals a null pupil.
    if (pupil && chara == pupil) g.FillRect(F(left + 28), F(e - 2), F(right - left - 36), 16, Rgb(100, 255, 200));
    const bool selected = index == s.select_;
    if (selected) {
      // Beside a figure the bar starts further right, so the figure painted before it stays
      // visible. h cancels out in the right end: (h - 1) + (right - h - 8) is right - 9 in both
      // cases.
      const int32_t h = chara ? left + 30 : left + 10;
      g.FillRect(F(h - 1), F(e - 1), F(right - h - 8), 14, AppData::COLOR_SELECT_BG);
    }
    // The value carries the index in the whole list, not the place on screen: with scroll 3 the
    // second visible row sends VALUE_SELECT + 4. Empty rows are registered too.
    GameView::AddTouch(g, GameView::ID_SLIST, left + 9, e - 1, right - left - 18, 14, GameView::VALUE_SELECT + index);
    const int32_t text = selected ? AppData::COLOR_SELECT_TEXT : AppData::COLOR_FONT_BLACK;
    g.SetColor(text);
    if (!chara) {
      if (s.type_ == SubForm::TYPE_PUPIL_SELECT_LIST) g.DrawString(MyFormBase::LT(u"新弟子を登録する"), F(left + 10), F(e));
    } else {
      app.DrawNumImage(g, kLevelFont, chara->level_, F(left + 45), F(e), 0, Graphics::ANCHOR_RIGHT);
      if (app.CheckFriend(chara->belongTeamId_)) Common(g, kFriendMark, 1, left + 1, e - 2);
      g.SetColor(text);
      switch (pageId) {
        case SubForm::CHARALISTPAGE_MAIN:
          if (recruit) {
            g.DrawText(chara->name_, F(left + 50), F(e), 72, 0);
          } else {
            g.DrawText(chara->omit_, F(left + 50), F(e), 40, 0);
            g.SetColor(selected ? text : blue);
            g.DrawString(chara->GetTypeName(), F(left + 86), F(e));
            g.SetColor(text);
          }
          JobIcon(g, *chara, left + 128, e - 3);
          // Starting 15 points per slot left of right - 9 makes the strip end at the same place
          // whatever the slot count; 4 slots start at right - 69.
          EquipSkillIcons(g, *chara, right - 9 - 15 * chara->GetEquipSkillMax(), e - 1);
          break;
        case SubForm::CHARALISTPAGE_STATUS1: {
          for (int32_t i = 0; i < 4 && i < chara->equips_.Length(); ++i) {
            if (const auto& item = chara->equips_[i]) app.DrawIcon(g, left + 66 + 16 * i, e - 1, item, false, true);
          }
          g.PushFont(10);
          const sys::ScopeGuard font([&g] { g.PopFont(); });
          g.SetColor(text);
          for (int32_t k = 0; k < subCount; ++k) {
            g.DrawString(chara->GetStatus(sub[static_cast<size_t>(subCount - 1 - k)]), F(right - 10 - 35 * k), F(e + 1),
                         Graphics::ANCHOR_RIGHT);
          }
          break;
        }
        case SubForm::CHARALISTPAGE_STATUS2: {
          g.PushFont(10);
          const sys::ScopeGuard font([&g] { g.PopFont(); });
          for (int32_t k = 0; k < mainCount; ++k) {
            g.DrawString(chara->GetStatus(main[static_cast<size_t>(mainCount - 1 - k)]), F(right - 10 - 24 * k),
                         F(e + 1), Graphics::ANCHOR_RIGHT);
          }
          break;
        }
        case SubForm::CHARALISTPAGE_RECRUIT: {
          g.DrawText(chara->omit_, F(left + 50), F(e), 40, 0);
          int32_t team = text;
          if (chara->type_ == Character::TYPE_NPC_PILOT) team = Rgb(128, 128, 128);
          // This test comes second so that it wins over the grey of an NPC pilot. Neither colour
          // gives way to the selection colour.
          if (chara->state_ == 2) team = Rgb(0, 0, 255);
          g.SetColor(team);
          g.DrawText(chara->GetBelongTeamName(), F(left + 86), F(e), 65, 0);
          g.SetColor(app.CheckMoney(price) ? text : Rgb(255, 0, 0));
          g.DrawString(MyFormBase::YEN(price), F(right - 10), F(e), Graphics::ANCHOR_RIGHT);
          g.SetColor(text);
          break;
        }
        default: break;
      }
    }
    if (selected && AppData::IsTopForm(&s)) Common(g, kFinger, s.loopCounter_, left - 2, e + 6);
  }
}

void SubFormDrawing::drawCharaScreen(orvel::Graphics& g) {
  // Four list types are named and any other type ends up at the card screen, so a new list type
  // has to be added here.
  switch (self().type_) {
    case SubForm::TYPE_CHARALIST:
    case SubForm::TYPE_RECRUIT_LIST:
    case SubForm::TYPE_PUPIL_SELECT_LIST:
    case SubForm::TYPE_PUPIL_DELETE_LIST: drawCharaListScreen(g); break;
    default: drawCharaCardScreen(g); break;
  }
}

void SubFormDrawing::drawCharaListScreen(orvel::Graphics& g) {
  SubForm& s = self();
  // The taller window is 38 points higher, which is two rows of pitch 19, and matches the 6 rows
  // against 4 asked for below. Height and row count have to change together.
  const bool tall = s.type_ == SubForm::TYPE_CHARALIST || s.type_ == SubForm::TYPE_RECRUIT_LIST;
  const char16_t* title = u"メンバーの一覧";
  switch (s.type_) {
    case SubForm::TYPE_RECRUIT_LIST: title = u"応募者の一覧"; break;
    case SubForm::TYPE_PUPIL_SELECT_LIST: title = u"弟子の一覧"; break;
    case SubForm::TYPE_PUPIL_DELETE_LIST: title = u"弟子の登録削除"; break;
    default: break;
  }
  const int32_t pages = s.tabs_.IsNull() ? 0 : s.tabs_.Length();
  const auto wnd = s.DrawWindow(g, 222, tall ? 186 : 148, MyFormBase::LT(title), 8, 24, 21, MyFormBase::WNDFLAG_BOX,
                                s.page_, pages);
  const int32_t pageId = s.page_ >= 0 && s.page_ < pages ? s.tabs_[s.page_] : SubForm::CHARALISTPAGE_MAIN;
  DrawCharaList(g, wnd, pageId, s.list1_, tall ? 6 : 4);

  const int32_t left = wnd[MyFormBase::WNDRET_BOX_LEFT];
  const int32_t right = wnd[MyFormBase::WNDRET_BOX_RIGHT];
  const int32_t fy = MyFormBase::GetBoxFooterY(wnd[MyFormBase::WNDRET_BOX_BOTTOM]);
  const int32_t blue = AppData::COLOR_FONT_LIGHTBLUE;
  const bool hasList = !s.list1_.IsNull() && s.list1_.Length() > 0;
  // The selection is measured against the container the footer will read, list1_ if it has entries
  // and ary1_ if not; the lookups below index without a further range test.
  const bool inList = s.select_ >= 0 && (hasList ? s.select_ < s.list1_.Length()
                                                 : static_cast<size_t>(s.select_) < s.ary1_.size());
  g.SetColor(blue);
  // An entry of -1 is the row that creates a new pupil. It has no character, so its hint goes out
  // before the lookup.
  if (s.type_ == SubForm::TYPE_PUPIL_SELECT_LIST && hasList && inList && s.list1_[s.select_] == -1) {
    g.DrawString(MyFormBase::LT(u"タッチして新弟子を作成します"), 120, F(fy), Graphics::ANCHOR_CENTER);
    return;
  }
  std::shared_ptr<Character> chara;
  if ((pageId == SubForm::CHARALISTPAGE_STATUS1 || pageId == SubForm::CHARALISTPAGE_STATUS2) && inList) {
    if (hasList) {
      chara = CharaOf(s.list1_[s.select_]);
    } else if (const auto& pack = s.ary1_[static_cast<size_t>(s.select_)]) {
      chara = pack->GetChara();
    }
  }
  if (!chara) {
    g.DrawString(MyFormBase::LT(u"タッチで詳細を見ます"), 120, F(fy), Graphics::ANCHOR_CENTER);
    return;
  }
  g.DrawString(chara->GetTypeName(), F(left + 5), F(fy));
  g.SetColor(AppData::COLOR_FONT_BLACK);
  g.DrawText(chara->name_, F(left + 52), F(fy), 72, 0);
  JobIcon(g, *chara, right - 75, fy - 3);
  EquipSkillIcons(g, *chara, right - 15 * chara->GetEquipSkillMax() - 4, fy - 1);
}

}  // namespace game
