#pragma once
// The entries of the quest list, quest information and quest prize: the set-up Init runs and the update the chain
// runs for each of its types, with the steps they share. A nested class of
// the screen, so it reaches the screen's state through s.
//
// The board's pages are aryList_: 0 the quests taken on (accepted or
// investing), 1 the posted ones, 2 the completed records (and one empty
// entry for the random quests cleared). Each entry is a pack holding the
// quest, or the record on page 2, in its data_. The information screen
// works on its own copy of the pages; the list takes them back when it
// closes, so a quest the information moved shows on the page it went to.

#include <memory>
#include <optional>

#include "game/menus/SubForm.h"

namespace game {

struct SubForm::Quests {
  SubForm& s;

  void init();
  bool update();

  // The quest a page entry holds; null for a record or an empty entry.
  static std::shared_ptr<Quest> questOf(const std::shared_ptr<DataPack>& entry);
  // A pack holding the quest (or record).
  static std::shared_ptr<DataPack> entryOf(const std::shared_ptr<sys::Object>& held);

  // The board (30).
  void initList();
  bool updateList();
  // The rows the current page shows at once.
  int32_t shownRows() const;
  int32_t pageLength(int32_t page) const;
  // The information closed: its pages taken back, the cursor on the quest
  // it showed last when that page is still the one shown.
  std::optional<bool> readInfo();

  // The information (31).
  bool updateInfo();
  std::optional<bool> readInfoChild();
  bool selectShown(const std::shared_ptr<Quest>& quest);
  bool completeQuest(const std::shared_ptr<Quest>& quest);
  bool takeOnQuest(const std::shared_ptr<Quest>& quest);
  bool startSortie(const std::shared_ptr<Quest>& quest);
  // The quest shown, or null when the list is empty.
  std::shared_ptr<Quest> shownQuest() const;
  // Drops the quest from the shown page (ary1_ and its page of aryList_).
  void dropFromShownPage(const std::shared_ptr<Quest>& quest);
  // Appends the entry to page (not to the shown page's copy of ary1_ unless
  // it is the shown page).
  void addToPage(int32_t page, const std::shared_ptr<DataPack>& entry);
  // page_ kept below the length of ary1_, then the close.
  bool closeInfo(int32_t result);

  // The prize (43).
  void initPrize();
  bool updatePrize();
  void givePrize();
};

}  // namespace game
