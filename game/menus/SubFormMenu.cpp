// The engine every command menu runs on: its entries, the step of each
// frame (cursor, choice, backing out), the menu tree and its touch guides,
// sub-menus beside their parent's entry and the rows' height.

#include "engine/sys/IntMath.h"
#include "framework/app/Canvas.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GamePad.h"
#include "game/core/GameView.h"
#include "game/menus/SubForm.h"

namespace game {

namespace {

StringArray MenuCaptions() {
  // The position in this array is the menu id: 16 is u"行動" and 40 is u"合成". Inserting or removing
  // a caption would shift the later ids, which MenuTree and the menus' entries use as numbers, so
  // the null at 46 has to keep its place.
  static constexpr const char16_t* captions[48] = {
      u"ｼｽﾃﾑ",     u"セーブ",   u"設定変更", u"遊び方",   u"Netﾗﾝｷﾝｸﾞ", u"ｹﾞｰﾑ終了", u"続きから", u"最初から",
      u"削除する", u"ﾀｲﾄﾙへ",   u"ﾊﾟｲﾛｯﾄ",   u"探検",     u"人材募集",  u"契約解除", u"飛行機",   u"ﾊﾟｰﾂ改良",
      u"行動",     u"情報",     u"フレンド", u"ﾁｰﾑ情報",  u"持ち物",    u"機体一覧", u"ｱｲﾃﾑ解析", u"ﾃｸﾉﾛｼﾞｰ",
      u"機体図鑑", u"売却",     u"改名",     u"解雇する", u"ＡＰ",      u"ＦＰ",     u"速度",     u"射撃",
      u"機動",     u"防御",     u"種別",     u"ﾚﾍﾞﾙ",     u"SP送信",    u"特性図鑑", u"属性相性", u"ｱｲﾃﾑ使用",
      u"合成",     u"機体強化", u"ﾊﾟｰﾂ強化", u"アルバム", u"転職する",  u"格納庫",   nullptr,     u"預かり所",
  };
  StringArray texts(48);
  for (int32_t i = 0; i < 48; ++i) {
    if (captions[i] != nullptr) texts[i] = String(captions[i]);
  }
  return texts;
}

IntTable MenuTree() {
  // The first id of a row is the parent. The tree is two levels deep: no parent is listed under
  // another, and no child appears twice.
  IntTable tree(4);
  tree[0] = IntArray{40, 41, 42};
  tree[1] = IntArray{16, 39, 12, 15, 22, 23};
  tree[2] = IntArray{17, 19, 20, 24, 37, 43};
  tree[3] = IntArray{0, 1, 2, 3, 18, 36, 9};
  return tree;
}

bool Lists(const IntArray& row, int32_t menu) {
  for (int32_t i = 0; i < row.Length(); ++i) {
    if (row[i] == menu) return true;
  }
  return false;
}

}  // namespace

const StringArray SubFormMenu::MENU_STR = MenuCaptions();
const IntTable SubFormMenu::MENU_HIERARCHY = MenuTree();

// The cast holds only because the object is the base part of a SubForm; a SubFormMenu standing
// alone must not call this.
SubForm& SubFormMenu::self() { return static_cast<SubForm&>(*this); }
const SubForm& SubFormMenu::self() const { return static_cast<const SubForm&>(*this); }

void SubFormMenu::AddMenu(int32_t menuId, int32_t state) {
  IntTable& menus = self().menus_;
  if (menus.IsNull()) menus = IntTable(0);
  // The table is rebuilt one row longer for each entry, so entries keep the order in which they
  // were added, and select_ indexes that order.
  IntTable grown(menus.Length() + 1);
  for (int32_t i = 0; i < menus.Length(); ++i) grown[i] = menus[i];
  grown[menus.Length()] = IntArray{menuId, state};
  menus = grown;
}

bool SubForm::isSideMenu() const {
  if (type_ == TYPE_MAIN_MENU) return true;
  const FormManager& manager = FormManager::GetInstance();
  const int32_t index = manager.GetFormIndex(this);
  // This covers both -1, a screen that is not on the stack, and 0, a screen with nothing below it.
  if (index < 1) return false;
  const auto* below = dynamic_cast<const SubForm*>(manager.GetForm(index - 1).get());
  return below != nullptr && below->type_ == TYPE_MAIN_MENU;
}

IntArray SubFormMenu::FrameMenu(int32_t backResult) {
  SubForm& s = self();
  FormManager& manager = FormManager::GetInstance();
  orvel::Canvas& canvas = orvel::Canvas::GetInstance();
  if (s.frame_ < 3) ++s.frame_;
  manager.DrawAllForms();
  const int32_t count = s.menus_.IsNull() ? 0 : s.menus_.Length();
  if (count > 0) {
    // With 7 entries, up from 0 gives (0 - 1 + 7) mod 7 = 6. The cursor moves before the choice is
    // read, so a confirm in the same frame takes the new entry.
    if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_UP)) s.select_ = sys::Mod(s.select_ - 1 + count, count);
    if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_DOWN)) s.select_ = sys::Mod(s.select_ + 1, count);
  }
  const bool side = s.isSideMenu();
  if (count > 0 && s.select_ >= 0 && s.select_ < count &&
      (canvas.CheckKeyPulse(orvel::Canvas::KEY_SELECT) || (side && canvas.CheckKeyPulse(orvel::Canvas::KEY_RIGHT)))) {
    // The opening count jumps to its end and the forms are drawn again, so a choice made during
    // the opening still shows the finished menu.
    s.frame_ = 3;
    manager.DrawAllForms();
    const IntArray chosen = s.menus_[s.select_];
    const int32_t guide = GetGuideId(chosen[0]);
    // Zero is what CheckConnectMenuGuide reads as not showing, so choosing the entry ends its
    // guide.
    if (guide != -1) AppData::GetInstance().touchGuide_[guide][0] = 0;
    // The entry is returned whatever its state; the caller has to look at the second value itself.
    return chosen;
  }
  if (AppData::GetInstance().IsPushSoftLabel(SubForm::SOFTLABEL_BACK) ||
      (side && canvas.CheckKeyPulse(orvel::Canvas::KEY_LEFT))) {
    // A choice has already returned, so it wins over back in the same frame. The null result is
    // the same as for an idle frame.
    s.Pop(backResult);
  }
  return IntArray();
}

int32_t SubFormMenu::GetGuideId(int32_t menu) {
  const IntTable& guides = AppData::GetInstance().touchGuide_;
  const IntTable& params = AppData::TOUCHGUIDE_PARAMS;
  const int32_t n = guides.IsNull() ? 0 : guides.Length();
  // A guide and its parameters share an index, so the loop stops at the shorter table.
  for (int32_t i = 0; i < n && i < params.Length(); ++i) {
    if (params[i][1] == menu) return i;
  }
  return -1;
}

bool SubFormMenu::CheckConnectMenu(int32_t menu1, int32_t menu2) {
  if (menu1 == menu2) return true;
  for (int32_t i = 0; i < MENU_HIERARCHY.Length(); ++i) {
    const IntArray& row = MENU_HIERARCHY[i];
    // The relation works both ways but does not chain: 16 and 39 are connected, while 39 and 12,
    // both children of 16, are not.
    if ((row[0] == menu1 && Lists(row, menu2)) || (row[0] == menu2 && Lists(row, menu1))) return true;
  }
  return false;
}

bool SubFormMenu::CheckConnectMenuGuide(int32_t menu) {
  const IntTable& guides = AppData::GetInstance().touchGuide_;
  const IntTable& params = AppData::TOUCHGUIDE_PARAMS;
  const int32_t n = guides.IsNull() ? 0 : guides.Length();
  for (int32_t i = 0; i < n && i < params.Length(); ++i) {
    // A guide at 0 is off, and a target of -1 below stands for no menu.
    if (guides[i].IsNull() || guides[i][0] == 0) continue;
    const int32_t target = params[i][1];
    if (target != -1 && CheckConnectMenu(target, menu)) return true;
  }
  return false;
}

int32_t SubFormMenu::GetParentMenu(int32_t menu) {
  for (int32_t i = 0; i < MENU_HIERARCHY.Length(); ++i) {
    const IntArray& row = MENU_HIERARCHY[i];
    // Starting at 1 skips the row's own head: 39 gives 16, but 16 gives -1.
    for (int32_t j = 1; j < row.Length(); ++j) {
      if (row[j] == menu) return row[0];
    }
  }
  return -1;
}

std::shared_ptr<SubForm> SubFormMenu::MakeSubMenu(int32_t type, int32_t x, int32_t y, int32_t menuIndex) {
  auto menu = std::make_shared<SubForm>(type, x, y);
  const FormManager& manager = FormManager::GetInstance();
  const int32_t index = manager.GetFormIndex(&self());
  // The stack supplies the shared pointer to this menu. If the menu is not on the stack,
  // submenuParent_ stays unset and UpdateMenuLayout treats the new menu as standing alone.
  if (index >= 0) menu->submenuParent_ = std::dynamic_pointer_cast<SubForm>(manager.GetForm(index));
  menu->submenuIndex_ = menuIndex;
  return menu;
}

void SubFormMenu::UpdateMenuLayout() {
  SubForm& s = self();
  const GameView& view = GameView::GetInstance();
  const GamePad& pad = GamePad::GetInstance();
  int32_t available = view.GetHeight();
  if (pad.GetMode() == GamePad::MODE_OVERLAP) {
    // With both ratios at 1 the pad takes 44 + 10 = 54 points off the height.
    available -= sys::ToInt(pad.GetScaleRatio() * 44 / view.GetScaleRatio() + 10 + 0.01f);
  }
  const SubForm* parent = s.submenuParent_.get();
  // A sub-menu is measured by its parent's rows and top, not its own, so its height does not
  // depend on how many entries it has.
  const int32_t rows = parent != nullptr ? parent->menus_.Length() : s.menus_.Length();
  const int32_t top = parent != nullptr ? parent->y_ : s.y_;
  const int32_t row = parent != nullptr ? SubForm::MENUHEIGHT_L - 1 : SubForm::MENUHEIGHT_L;
  // An exact fit keeps the tall rows: 7 rows of 26 from y 20 end at 202, so a height of 202 keeps
  // 26 and 201 drops to 24.
  s.menuHeight_ = available < top + row * rows ? SubForm::MENUHEIGHT_M : SubForm::MENUHEIGHT_L;
  // This needs menuHeight_ from the line above. Rows overlap by one point: entry 2 of a parent at
  // y 10 with rows of 26 puts the sub-menu at 10 + 2 * 25 = 60.
  if (parent != nullptr) s.y_ = parent->y_ + s.submenuIndex_ * (s.menuHeight_ - 1);
}

}  // namespace game
