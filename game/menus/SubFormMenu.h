#pragma once
// The command menus' engine as the sub-screens hold it: the captions and
// tree of the menu ids, the entries, the step of every menu frame, the
// touch guides along the tree and the sub-menus. The sub-screen class takes
// these over as its own members; they stand apart so that its header holds
// the screens' logic. Members reach the screen's state through self(). The
// menus themselves stay with the screen's family entries.

#include <cstdint>
#include <memory>

#include "game/core/GameTypes.h"

namespace game {

class SubForm;

class SubFormMenu {
 public:
  // --- menus and the menu tree (SubFormMenu.cpp, SubFormMenus.cpp) ---
  // The command menus (types 2-6, 143, 144, 182) list entries {menu id,
  // state} in menus_: state 1 available, 0 the facility it needs is missing
  // or busy, -1 available with nothing to do. Up and down move select_
  // (wrapping), select confirms, the back key closes; on a side menu (the
  // main menu and the menus it opens) right confirms and left closes.
  // The caption of each menu id; null for the unused 46.
  static const StringArray MENU_STR;
  // The menu tree: per row a menu id followed by the ids it leads to.
  static const IntTable MENU_HIERARCHY;
  // The soft labels a menu reads: "セーブ" (main) and "ｻｲﾄ" (system).
  static constexpr int32_t SOFTLABEL_SAVE = 7;
  static constexpr int32_t SOFTLABEL_SITE = 11;
  // The bell guest comes back 32 hours after leaving.
  static constexpr int64_t BELL_ABSENCE_MILLIS = 115200000;

  // Appends the entry {menuId, state}.
  void AddMenu(int32_t menuId, int32_t state);
  // The step of every menu frame: the opening count, the cursor, and the
  // entry chosen (null when none). Backing out closes the menu with
  // backResult (-1 for FrameMenu()) and answers null.
  IntArray FrameMenu() { return FrameMenu(-1); }
  IntArray FrameMenu(int32_t backResult);
  // The first touch guide that leads to menu, or -1.
  static int32_t GetGuideId(int32_t menu);
  // The ids are equal, or one row of the tree starts with one and lists
  // the other.
  static bool CheckConnectMenu(int32_t menu1, int32_t menu2);
  // A touch guide is showing whose menu is connected with menu.
  static bool CheckConnectMenuGuide(int32_t menu);
  // The first menu of the tree that lists menu as its child, or -1.
  static int32_t GetParentMenu(int32_t menu);
  // A menu of type at (x, y) opened by this one from its entry menuIndex.
  std::shared_ptr<SubForm> MakeSubMenu(int32_t type, int32_t x, int32_t y, int32_t menuIndex);
  // The drawing's step of each frame: rows of 24 points instead of 26 when
  // the menu would not fit above the pad; a sub-menu stands beside its
  // parent's entry.
  void UpdateMenuLayout();
  // --- end of menus and the menu tree ---

 protected:
  SubForm& self();
  const SubForm& self() const;
};

}  // namespace game
