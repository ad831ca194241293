#pragma once
// The entries of the books and the charts: the set-up Init runs and the
// update the chain runs for each of its types. A nested class of the
// screen, so it reaches the screen's state through s.

#include <cstdint>
#include <vector>

#include "game/menus/SubForm.h"

namespace orvel {
class Graphics;
}  // namespace orvel

namespace game {

struct SubForm::Books {
  SubForm& s;

  void init();
  bool update();
  // The aircraft book (150), the creature list (168) and the album (169);
  // the list marks the photographs it shows as read for the next update
  // (SubFormDrawAlbum.cpp).
  void draw(orvel::Graphics& g);

  // The aircraft book's tabs: per aircraft type that has models (not the
  // special ones) the type and its models by sort number, in type order.
  struct Tabs {
    IntArray kinds = IntArray(0);
    std::vector<IntArray> entries;
  };
  static Tabs AirplaneTabs();
  // The creature list's tabs: per attribute that has listed creatures (not
  // the hidden ones) the attribute and its creatures, by strength with the
  // new photographs first; one empty tab 0 when none is listed.
  static Tabs CreatureTabs();

 private:
  void initSeBook();
  void initAirplaneList();
  void initAirplaneBook();
  void initCreatureList();
  void initAttributeChart();
  bool updateSeBook();
  bool updateAirplaneList();
  bool updateAirplaneBook();
  bool updateCreatureList();
  bool updateCreatureBook();
  bool updateAttributeChart();
  // The tab of list1_ / qlist1_ that page_ shows; empty past them.
  IntArray shownTab() const;
  // Left and right move page_ round the count tabs; a move starts the new
  // tab at its first row.
  void pageTabs(int32_t count);
  // After a book of the list closed (dialog_): the cursor on the entry it
  // showed last, when the shown tab holds it.
  void followBook();
  // Opens book type over the list on the entry at row of the shown tab,
  // paging through the entries of the tab that pass.
  bool openBook(int32_t type, int32_t row, const std::vector<int32_t>& entries);
  // Pays the first photo bonus of ary1_ and takes it off; true when its
  // script opened a screen.
  bool payPhotoBonus();
  void drawAirplaneBook(orvel::Graphics& g);
  void drawCreatureList(orvel::Graphics& g);
  void drawCreatureRows(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd, const IntArray& rows);
  void drawPhotoRequest(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd);
  void drawCreatureBook(orvel::Graphics& g);
  void drawAlbumFacts(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd, const CreatureData& c);
};

}  // namespace game
