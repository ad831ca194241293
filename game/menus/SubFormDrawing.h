#pragma once
// The drawing of the sub-screens: the links of the draw chain that follow
// the entry (SubForm::Draw), the screens each family draws and the widgets
// the screens share. The sub-screen class takes these over as its own
// members; they stand apart so that its header holds its logic. Members
// reach the screen's state through self(). Each family's drawing is in a
// file of its own (game/menus/README.md lists them).

#include <array>
#include <cstdint>
#include <memory>

#include "game/core/GameTypes.h"
#include "game/core/MyFormBase.h"

namespace orvel {
class Graphics;
}  // namespace orvel

namespace game {

class Airplane;
class AirplaneData;
class AreaData;
class Character;
class CreatureData;
class Parts;
class PartsData;
class Quest;
class SubForm;

class SubFormDrawing {
 public:
  // --- the draw chain (SubFormDraw.cpp) ---
  // The first link: the checks of the screen's visibility and the
  // connecting sign, then the types it draws; every other type goes down
  // the chain. Each further link draws its own types and hands the rest on.
  void _draw(orvel::Graphics& g);
  void _draw2(orvel::Graphics& g);
  void _draw2a(orvel::Graphics& g);
  void _draw3(orvel::Graphics& g);
  void _draw3a(orvel::Graphics& g);
  void _draw3b(orvel::Graphics& g);
  void _draw4(orvel::Graphics& g);
  void _draw4a(orvel::Graphics& g);
  void _draw4b(orvel::Graphics& g);
  void _draw5(orvel::Graphics& g);
  void _draw5a(orvel::Graphics& g);
  // The drawing shows an entry whose read mark this is (aliasing the
  // entry's record): the screen's next update sets it.
  void MarkRead(std::shared_ptr<bool> mark);
  // --- end of the draw chain ---

  // --- menus, selections, value input, field bars and the main menu (SubFormDrawMenus.cpp) ---
  // The rows of menus_ in layout `type` (0 the main menu, 1 sub-menus, 2
  // narrow command menus); without the cursor no cursor or guide marker.
  void DrawMenu(orvel::Graphics& g, int32_t type, bool cursor = true);
  // Selectable texts: the highlight box {x, y, width, height} drawn.
  std::array<int32_t, 4> DrawSelect(orvel::Graphics& g, const String& str, int32_t x, int32_t y, bool active,
                                    bool cursor);
  std::array<int32_t, 4> DrawSelect(orvel::Graphics& g, const String& str, int32_t x, int32_t y, int32_t anchor,
                                    bool active, bool cursor);
  std::array<int32_t, 4> DrawSelect(orvel::Graphics& g, const String& str, int32_t x, int32_t y, int32_t anchor,
                                    bool active, int32_t margin, bool cursor);
  std::array<int32_t, 4> DrawSelect(orvel::Graphics& g, const String& str, int32_t x, int32_t y, int32_t anchor,
                                    bool active, int32_t margin, bool cursor, int32_t color);
  std::array<int32_t, 4> DrawSelect(orvel::Graphics& g, const String& str, int32_t x, int32_t y, int32_t w,
                                    int32_t anchor, bool active, bool cursor);
  // A text vertically centred on centerY, its font shrunk until it fits.
  void _drawStringLimitWidth(orvel::Graphics& g, const String& str, int32_t x, int32_t centerY, int32_t limitWidth,
                             int32_t anchor);
  // A field's bar and its land-form icon.
  void DrawFieldBar(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, const std::shared_ptr<AreaData>& field,
                    bool focus, bool drawName);
  void DrawFieldIcon(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<AreaData>& field);
  // The main menu and the command menus beside it.
  void drawMenuScreen(orvel::Graphics& g);
  // --- end of menus ---

  // --- dialogs, talk and quests (SubFormDrawDialog.cpp) ---
  // The message dialog of its types (nothing for the wait screens).
  void drawDialog(orvel::Graphics& g);
  // The talk window's screen.
  void drawTalk(orvel::Graphics& g);
  // The quest list and the quest details.
  void drawQuestScreen(orvel::Graphics& g);
  // The talk window for chara, or, without one, for the screen's speaker
  // (humanCharaIndex_), shown as its talk type says.
  void DrawTalkWindow(orvel::Graphics& g, const std::shared_ptr<Character>& chara);
  // A quest's reward as one line placed by anchor inside width: its prize
  // text, else the first row of its prize list with the prize's icon.
  void DrawQuestPrize(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, const std::shared_ptr<Quest>& quest);
  void DrawQuestPrize(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, const std::shared_ptr<Quest>& quest,
                      int32_t anchor);

 private:
  // The talk window's figure of each talk type.
  void drawTalkFigure(orvel::Graphics& g, const std::shared_ptr<Character>& chara,
                      const std::shared_ptr<CreatureData>& creature);
  void drawTalkCreature(orvel::Graphics& g, const std::shared_ptr<CreatureData>& creature, int32_t creatureId);
  // The quest list (TYPE_QUEST_LIST) and the quest details (TYPE_QUEST_INFO).
  void drawQuestList(orvel::Graphics& g);
  void drawQuestInfo(orvel::Graphics& g);

 public:
  // --- end of dialogs, talk and quests ---

  // --- scroll bars, character lists and cards (SubFormDrawChara.cpp) ---
  // Registers the list's scroll bar right of the window's box.
  void DrawScroll(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd, int32_t num, int32_t showMax, int32_t expand,
                  int32_t selectValueType);
  void DrawScroll2(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd, int32_t num, int32_t showMax, int32_t expand,
                   int32_t selectValueType, int32_t scrollValueType);
  // The character screens of the chain's second link.
  void drawCharaScreen(orvel::Graphics& g);
  // --- end of characters ---

  // --- hangar view, airplane view and plane cards (SubFormDrawPlane.cpp) ---
  // The hangar backdrop in the box, its floor line at screen y position.
  void DrawHanger(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, int32_t height, int32_t position,
                  float scale, bool drawFrame);
  // The aircraft screens of the chain's second link.
  void drawPlaneScreen(orvel::Graphics& g);
  // --- end of planes ---

  // --- parts spec line, special effects and shops (SubFormDrawShop.cpp) ---
  // A part's one-line spec summary.
  void DrawPartsInfo(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, const std::shared_ptr<Parts>& parts,
                     const std::shared_ptr<PartsData>& data = nullptr, int32_t padding = 5);
  void DrawPartsInfo(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, const std::shared_ptr<PartsData>& data);
  // The special-effect slots of a part or a parts definition (the number
  // of entries present) and, cycling through pages, of an aircraft.
  static int32_t DrawSpecialEffect(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<Parts>& parts,
                                   const std::shared_ptr<PartsData>& data, int32_t anchor, int32_t rowNum,
                                   int32_t rowMarign, int32_t lineNum = 0, int32_t lineMarign = 0, bool slot = true);
  void DrawSpecialEffect(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<Airplane>& airplane,
                         int32_t rowNum, int32_t rowMargin, int32_t lineNum = 1, int32_t lineMargin = 0);
  void DrawSpecialEffect(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<AirplaneData>& airplane,
                         int32_t rowNum, int32_t rowMargin, int32_t lineNum = 1, int32_t lineMargin = 0);
  // The shops, the medal shops drawn in their layout.
  void drawShop(orvel::Graphics& g);
  // --- end of parts and shops ---

 protected:
  SubForm& self();
  const SubForm& self() const;
};

}  // namespace game
