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
#include <optional>
#include <vector>

#include "game/core/BoxShapes.h"
#include "game/core/GameTypes.h"
#include "game/core/MyFormBase.h"

namespace orvel {
class Graphics;
class Offscreen;
class ResourceManager;
class Seb;
class TextLayout;
}  // namespace orvel

namespace sys {
class Random;
}  // namespace sys

namespace game {

class Airplane;
class AirplaneData;
class AreaData;
class Character;
class CreatureData;
class DataPack;
class HangarFloor;
class Item;
class ItemData;
class JobData;
class LobbyPlayer;
class Parts;
class PartsReinforceSlot;
class PartsData;
class Quest;
class StageData;
class SubForm;
class TownData;

class SubFormDrawing : public BoxShapes {
 public:
  // The shapes (BoxShapes) are the screen's own static members; the dotted
  // line is one solid line on a device the platform reports weak at drawing.
  static void DrawDotLine(orvel::Graphics& g, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t color);

  // --- the draw chain (SubFormDraw.cpp) ---
  // The inner box of a window DrawWindow laid out: left, top, right,
  // bottom, width, height, and the header and footer lines.
  struct WindowBox {
    int32_t L, T, R, B, W, H, HY, FY;
  };
  static WindowBox BoxOf(const MyFormBase::WindowLayout& w);
  // A list row's plate h high from (x, top): a grey frame with a dark one
  // inside, the paper, and a tab of colour tab (Graphics::GetColorOfRGB) at
  // its left.
  static void DrawRowPlate(orvel::Graphics& g, int32_t x, int32_t top, int32_t w, int32_t h, int32_t tab);
  // A sprite of the set at (x, y), by its place or by anchor, left out
  // when the set lacks its bank (a bench with no packs).
  static void DrawBankSeb(orvel::Graphics& g, const std::shared_ptr<orvel::ResourceManager>& set, float x, float y,
                          int32_t bank, int32_t frame);
  // The same at the sprite's own running frame (the pack's automatic
  // animation).
  static void DrawBankSeb(orvel::Graphics& g, const std::shared_ptr<orvel::ResourceManager>& set, float x, float y,
                          int32_t bank);
  static void DrawBankSebAnchor(orvel::Graphics& g, const std::shared_ptr<orvel::ResourceManager>& set, float x,
                                float y, int32_t bank, int32_t frame, int32_t anchor);
  // The resident characters_[character] through a resident bank, left out
  // when the records lack that character.
  static void DrawResidentOf(orvel::Graphics& g, int32_t character, int32_t x, int32_t y, int32_t seb, int32_t frame);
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

  // --- menus, selections, value input, field bars and the main menu (SubFormDrawMenus.cpp, SubFormDrawFieldBar.cpp) ---
  // The rows of menus_ in layout `type` (0 the main menu, 1 sub-menus, 2
  // narrow command menus), kept inside the game view and growing with
  // frame_; without the cursor no cursor or guide marker.
  void DrawMenu(orvel::Graphics& g, int32_t type, bool cursor = true);
  // Selectable texts: the highlight box {x, y, width, height} drawn. The
  // cursor shows only while no worker of the screen runs.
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
  // (r1, g1, b1) when b, else (r2, g2, b2).
  static void SetColor(orvel::Graphics& g, bool b, int32_t r1, int32_t g1, int32_t b1, int32_t r2, int32_t g2,
                       int32_t b2);
  // An empty text layout of that size, typing speed, colour and line space.
  static std::shared_ptr<orvel::TextLayout> CreateTextLayout(int32_t width, int32_t height, int32_t speed,
                                                             int32_t color, int32_t lineSpace);
  // A medal amount right-aligned at (right, top), in red digits when the
  // player holds fewer medals; the other arguments do not change it.
  void DrawInputValue(orvel::Graphics& g, int32_t right, int32_t top, int32_t value, int32_t inputMode, bool active,
                      int32_t fig);
  // A text vertically centred on centerY, its font shrunk until it fits;
  // the caller's font is left as it was.
  void _drawStringLimitWidth(orvel::Graphics& g, const String& str, int32_t x, int32_t centerY, int32_t limitWidth,
                             int32_t anchor);
  // The bare bar of area picture `image`, or of a field (with a challenge
  // area's last two stages when chalStageDetail): {bar centre x, text y}.
  std::array<int32_t, 2> DrawFieldBarImage(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t image);
  std::array<int32_t, 2> DrawFieldBarImage(orvel::Graphics& g, int32_t x, int32_t y, int32_t w,
                                           const std::shared_ptr<AreaData>& field, bool chalStageDetail);
  // A field's bar with its number, name and remaining time, and its icon.
  void DrawFieldBar(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, const std::shared_ptr<AreaData>& field,
                    bool focus, bool drawName);
  void DrawFieldIcon(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<AreaData>& field);
  // count of max cells filled between left and right; the cell at index
  // count outlined when active.
  void DrawSkillGauge(orvel::Graphics& g, int32_t left, int32_t right, int32_t y, int32_t count, int32_t max,
                      bool active);
  // The last result of DrawFieldBarImage.
  static std::array<int32_t, 2> drawFieldBarImage_result;
  // The main menu, the command menus beside it, and the command menus of a
  // pilot, of a lost aircraft and of the aircraft sort.
  void drawMenuScreen(orvel::Graphics& g);

 private:
  void drawMainMenu(orvel::Graphics& g);
  void drawDebugClock(orvel::Graphics& g, int32_t rows);
  void drawOpeningItem(orvel::Graphics& g, int32_t row);
  void drawGuestBar(orvel::Graphics& g);
  // Whether the row of menuId leads to something new.
  bool menuLeadsToNew(int32_t menuId) const;
  // The back area: a tap outside the menu is the back key.
  static void addBackArea();

 public:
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
  // The character list's header and its rows from scrollValue_ on, at most
  // showMax of them, with the list's scroll bar: the rows of ary1_ on the
  // applicants' list, else the character indices of list (-1 an empty
  // slot). A row whose check is set shows its figure 5 points further
  // right; check may be null.
  void DrawCharaList(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd, int32_t pageId, const IntArray& list,
                     int32_t showMax);
  void DrawCharaList(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd, int32_t pageId, const IntArray& list,
                     int32_t showMax, const sys::Array<bool>& check);
  // The character screens of the chain's second link.
  void drawCharaScreen(orvel::Graphics& g);

 private:
  // The list screens (SubFormDrawChara.cpp) and the card screens with
  // their card (SubFormDrawCharaCard.cpp).
  void drawCharaListScreen(orvel::Graphics& g);
  void drawCharaCardScreen(orvel::Graphics& g);
  std::shared_ptr<Character> cardChara() const;
  void drawCharaCard(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd, int32_t kind, Character* chara);
  void drawCharaCardPortrait(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd, Character* chara);
  void drawCharaCardStatus(orvel::Graphics& g, int32_t x, int32_t y, int32_t gaugeX, int32_t gaugeW,
                           int32_t gaugeColor, int32_t id, Character& chara);
  void drawCharaCardSkills(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd, Character* chara,
                           std::array<int32_t, 2>& finger);
  void drawCharaCardEquips(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd, Character* chara,
                           std::array<int32_t, 2>& finger);
  void drawCharaCardAbility(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd, Character& chara);
  void drawCharaCardToolUse(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd);
  void drawCharaCardFooter(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd, int32_t kind, Character* chara);

 public:
  // --- end of characters ---

  // --- hangar view, airplane view and plane cards (SubFormDrawPlane.cpp) ---
  // The hangar backdrop in the box, its floor line at screen y position
  // (SubFormDrawHangar.cpp). The screen keeps one picture of it, rendered
  // at the next update and stretched into the box from then on; until it
  // is ready the tiles are drawn directly.
  void DrawHanger(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, int32_t height, int32_t position,
                  float scale, bool drawFrame);
  // The runway tiles themselves, their columns shifted by offset.
  void _drawHanger(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, int32_t height, int32_t position,
                   float scale, int32_t offset);
  // One aircraft parked in a hangar box, its floor line at screen y pos
  // (y + h - 5 when not given), centred within airplaneViewWidth (w when
  // not given), at scale percent. Entry i of the result is {x, y} of the
  // weapon cart of slot i, null where none stands; the next call
  // overwrites it.
  const std::array<IntArray, 10>& DrawAirplaneView(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h,
                                                   const std::shared_ptr<Airplane>& airplane, int32_t scale);
  const std::array<IntArray, 10>& DrawAirplaneView(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h,
                                                   int32_t pos, const std::shared_ptr<Airplane>& airplane,
                                                   int32_t scale);
  const std::array<IntArray, 10>& DrawAirplaneView(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h,
                                                   const std::shared_ptr<Airplane>& airplane, bool renderArms,
                                                   int32_t airplaneViewWidth, int32_t scale);
  const std::array<IntArray, 10>& DrawAirplaneView(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h,
                                                   int32_t pos, const std::shared_ptr<Airplane>& airplane,
                                                   bool renderArms, int32_t airplaneViewWidth, int32_t scale);
  // The aircraft screens of the chain's second link.
  void drawPlaneScreen(orvel::Graphics& g);
  // The pilot seated on plane by the boarding rows {character index,
  // aircraft index} (the last such row wins), null for none.
  static std::shared_ptr<Character> BoardedPilot(const std::vector<IntArray>& rows, const Airplane* plane);

 private:
  void requestHangarRender();
  void renderHangar();
  void drawSalvagePanel(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, const Airplane& airplane);
  // Part slot i of count on the parts page {left, right, top}: columns of
  // three cells, at least two columns.
  static std::array<int32_t, 3> partsSlotCell(int32_t left, int32_t right, int32_t top, int32_t index,
                                              int32_t count);
  std::shared_ptr<Airplane> shownPlane() const;
  int32_t planePageKind() const;
  bool weaponSlotsActive() const;
  // False when there is no aircraft: the card is then only its message.
  bool drawPlaneCard(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd, const std::shared_ptr<Airplane>& plane);
  void drawPlaneMainPage(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd,
                         const std::shared_ptr<Airplane>& plane);
  void drawPlanePartsPage(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd, const Airplane& plane,
                          const std::shared_ptr<Airplane>& planePtr);
  void drawPlaneEffectPage(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd, const Airplane& plane);
  void drawPlaneFooter(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd, const Airplane& plane, int32_t e);
  void drawPlaneInfoFooter(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd, const Airplane& plane, bool act,
                           int32_t kind);

  friend class SubFormDrawingTestPeer;

 public:
  // --- end of planes ---

  // --- parts figures line, special effects and shops (SubFormDrawPartsInfo.cpp, SubFormDrawShop.cpp) ---
  // The sprite banks of a part's one-line summary and of the shops.
  static constexpr int32_t RESCOM_RANK = 53;
  static constexpr int32_t RESCOM_UP_DOWN = 54;
  static constexpr int32_t RESCOM_ICON_STATUS = 86;
  static constexpr int32_t RESCOM_NUM_OFFENSE = 89;
  static constexpr int32_t RESCOM_CHECK = 90;
  static constexpr int32_t RESCOM_AIRPLANE_ICON = 117;
  static constexpr int32_t RESGAME_SELL = 12;
  static constexpr int32_t RESFIELD_MONEY_BAR = 40;
  // A part's one-line spec summary: the category label, up to two spec
  // columns and the effect slots ending at x + width. An owned part's
  // definition is its own; with neither nothing is drawn.
  void DrawPartsInfo(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, const std::shared_ptr<Parts>& parts,
                     const std::shared_ptr<PartsData>& data = nullptr, int32_t padding = 5);
  void DrawPartsInfo(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, const std::shared_ptr<PartsData>& data);
  // The (start x, end x) of the two spec columns of the last DrawPartsInfo.
  static inline std::array<std::array<int32_t, 2>, 2> drawPartsInfo_pos{};
  // The special-effect slots of a part or a parts definition, a block of
  // rowNum x lineNum cells placed by anchor; slot false leaves the empty
  // slots out. The number of entries present.
  static int32_t DrawSpecialEffect(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<Parts>& parts,
                                   const std::shared_ptr<PartsData>& data, int32_t anchor, int32_t rowNum,
                                   int32_t rowMarign, int32_t lineNum = 0, int32_t lineMarign = 0, bool slot = true);
  static int32_t DrawSpecialEffect(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<PartsData>& data,
                                   int32_t anchor, int32_t rowNum, int32_t rowMarign, int32_t lineNum = 0,
                                   int32_t lineMarign = 0, bool slot = true);
  static int32_t DrawSpecialEffect(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<PartsData>& data,
                                   int32_t anchor, int32_t rowNum, int32_t rowMarign, bool slot);
  // An owned part's slots in local coordinates at (x, y); without a part
  // rowNum (or lineNum) empty frames. 0.
  static int32_t DrawSpecialEffect(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<Parts>& parts,
                                   int32_t anchor, int32_t rowNum, int32_t rowMarign, int32_t lineNum = 0,
                                   int32_t lineMarign = 0, bool slot = true);
  static int32_t DrawSpecialEffect(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<Parts>& parts,
                                   int32_t anchor, int32_t rowNum, int32_t rowMarign, bool slot);
  // An aircraft's (owned or model) effects from the top-left cell (x, y),
  // rowNum x lineNum cells a page: the pages take turns every 40 calls,
  // their icons blanked for the last 5. The layout is kept until the
  // aircraft, its effects or the grid change.
  void DrawSpecialEffect(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<DataPack>& airplane,
                         int32_t rowNum, int32_t rowMargin, int32_t lineNum, int32_t lineMargin);
  void DrawSpecialEffect(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<Airplane>& airplane,
                         int32_t rowNum, int32_t rowMargin, int32_t lineNum = 1, int32_t lineMargin = 0);
  void DrawSpecialEffect(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<AirplaneData>& airplane,
                         int32_t rowNum, int32_t rowMargin, int32_t lineNum = 1, int32_t lineMargin = 0);
  // A rounded dark box with the part's picture centred in it.
  void DrawPartsBox(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, const std::shared_ptr<Parts>& parts);
  // The shops, the medal shops drawn in their layout.
  void drawShop(orvel::Graphics& g);

 private:
  // The goods of the page shown (none before the set-up made them).
  const std::vector<std::shared_ptr<DataPack>>& shopGoods() const;
  void drawShopRow(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd, int32_t index, int32_t y);
  void drawShopDetail(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd);

 public:
  // --- end of parts and shops ---

  // --- a pilot's creation (SubFormDrawCreate.cpp) ---
  // The leader's or a pupil's creation (56, 82): page 0 the names, gender,
  // face and job beside the figure, page 1 the status points.
  void drawCreatePc(orvel::Graphics& g);

 private:
  void drawCreateStatuses(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd);
  void drawCreateChoices(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd, int32_t gender, int32_t face,
                         const std::shared_ptr<JobData>& job);

 public:
  // --- end of a pilot's creation ---

  // --- widget page ---
  // The creation form of a leader or a pupil laid out with the shared
  // widgets (fixed-width selections, arrow buttons, the command), from the
  // rows of clist1_ of page_: page 0 the names and the choices, page 1 the
  // statuses with the free points. No screen type draws it.
  void DrawTest(orvel::Graphics& g);

 private:
  void drawTestChoices(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd);
  void drawTestStatuses(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd);
  void drawTestCommand(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd);

 public:
  // --- end of widget page ---

  // --- the trait book, the attribute chart and the town information (SubFormDrawBook.cpp) ---
  // The trait book (65), the attribute chart (147) and the town
  // information (148); the book and the town mark the entries they show as
  // read.
  void drawBookScreen(orvel::Graphics& g);

 private:
  void drawSeBook(orvel::Graphics& g);
  void drawAttributeChart(orvel::Graphics& g);
  void drawTownInfo(orvel::Graphics& g);
  void drawTownGood(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd, const DataPack& good, int32_t y);

 public:
  // --- end of the trait book, the attribute chart and the town information ---

  // --- the medal dialog, the test window and the time advance (SubFormDrawMenuDialogs.cpp) ---
  // The medal dialog (189), the empty test window (213) and, in debug
  // builds only, the time advance (138).
  void drawMenuDialog(orvel::Graphics& g);

 private:
  void drawMedalDialog(orvel::Graphics& g);
  void drawTimeAdvance(orvel::Graphics& g);

 public:
  // --- end of the medal dialog, the test window and the time advance ---

  // --- the battle's lists, arms and offers (SubFormDrawBattle.cpp, SubFormDrawRetry.cpp) ---
  // The sprite banks of the notice, the repair and the arms panel.
  static constexpr int32_t RESFIELD_MSGBOX = 16;
  static constexpr int32_t RESFIELD_RETRY = 58;
  static constexpr int32_t RESCOM_PUSH = 42;
  static constexpr int32_t RESCOM_PUSH2 = 62;
  static constexpr int32_t RESCOM_NUM_DURABILITY1 = 170;
  static constexpr int32_t RESCOM_NUM_DURABILITY2 = 171;
  static constexpr int32_t RESBATTLE_ARMS_WINDOW = 5;
  // The offer to continue for medals centred on (x, y): waiting for the
  // player while useFrame is -1 (the button a touch area of ID_DLGSEL
  // answering the user key), else the paying animation at that frame.
  void DrawRetryButton(orvel::Graphics& g, int32_t x, int32_t y, int32_t useFrame);
  // The sortie's units to choose from (the skill user, the retreat, the
  // status list).
  void drawUnitList(orvel::Graphics& g);
  // The weapon choice of the acting unit, sliding up from the view's
  // bottom edge.
  void drawArmsPanel(orvel::Graphics& g);
  // The notice banner, with the retry offer in its battle form.
  void drawNotice(orvel::Graphics& g);
  // The repair's scene, drawn only while the screen is on top.
  void drawRepairFinish(orvel::Graphics& g);
  // --- end of the battle's lists, arms and offers ---
  // --- consorts, skills and jobs (SubFormDrawConsort.cpp, SubFormDrawSkill.cpp) ---
  // The sprite banks of the consort rows, the skill lists, the learning
  // attempt and the job change.
  static constexpr int32_t RESCOM_BARW = 0;
  static constexpr int32_t RESCOM_LEVEL = 10;
  static constexpr int32_t RESCOM_MAX = 12;
  static constexpr int32_t RESCOM_NUM7 = 25;
  static constexpr int32_t RESCOM_NUM17 = 34;
  static constexpr int32_t RESCOM_NUM19 = 36;
  static constexpr int32_t RESCOM_SCROLL_ARROW = 44;
  static constexpr int32_t RESCOM_BAR = 55;
  static constexpr int32_t RESCOM_ICON_JOB = 79;
  static constexpr int32_t RESCOM_FRIEND = 99;
  static constexpr int32_t RESCOM_NUM11 = 153;
  static constexpr int32_t RESCOM_LEVEL_MINI = 168;
  static constexpr int32_t RESGAME_POWUP_EFFECT = 76;
  static constexpr int32_t RESFIELD_SB_AURA = 55;
  // --- end of consorts, skills and jobs ---
  // --- the laboratory (SubFormDrawFloorView.cpp, SubFormDrawImprove.cpp, SubFormDrawReinforce.cpp) ---
  // The sprite banks of the floor view, the mechanic and the slot marks.
  static constexpr int32_t RESHANGAR_UNDER = 1;
  static constexpr int32_t RESHANGAR_MECK_BUSTUP = 8;
  static constexpr int32_t RESHANGAR_MECK_STAND = 10;
  static constexpr int32_t RESHANGAR_MECK_WORK00 = 12;
  static constexpr int32_t RESHANGAR_MECK_HAPPY_U = 13;
  static constexpr int32_t RESHANGAR_MECK_STAND_U = 14;
  static constexpr int32_t RESHANGAR_MECK_WORK00_U = 15;
  static constexpr int32_t RESHANGAR_LABO_CHIP00 = 17;
  static constexpr int32_t RESHANGAR_LABO_CHIP01 = 18;
  static constexpr int32_t RESHANGAR_LABO_CHIP02 = 19;
  static constexpr int32_t RESHANGAR_LABO_CHIP03 = 20;
  static constexpr int32_t RESHANGAR_LABO_CHIP04 = 21;
  static constexpr int32_t RESHANGAR_LABO_SPARK = 28;
  static constexpr int32_t RESHANGAR_LABO_SHUTTER = 29;
  static constexpr int32_t RESHANGAR_REINFORCE_MACHINE = 32;
  static constexpr int32_t RESHANGAR_REINFORCE_ICON = 34;
  static constexpr int32_t RESHANGAR_GOLD_FRUIT = 42;
  static constexpr int32_t RESHANGAR_POINT_FRUIT = 45;
  static constexpr int32_t RESHANGAR_FLOOR_CONSTRUCTION = 46;
  static constexpr int32_t RESGAME_BLACK_SMOKE = 60;
  static constexpr int32_t RESGAME_FUKI_UP_DOWN = 61;
  // A framed view of one hangar floor: its strip of the hangar, its
  // building (or the construction sign), the laboratory's machines and
  // what the floor works on (data; with none the task's target). The
  // result {centre x used, bottom y} is drawFloorView_reult, which the
  // next call overwrites.
  const std::array<int32_t, 2>& DrawFloorView(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, int32_t height,
                                              const std::shared_ptr<HangarFloor>& floor);
  const std::array<int32_t, 2>& DrawFloorView(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, int32_t height,
                                              const std::shared_ptr<HangarFloor>& floor,
                                              const std::shared_ptr<DataPack>& data);
  static inline std::array<int32_t, 2> drawFloorView_reult{};
  // What an improvement item does to a part, one row per effect: {kind,
  // value, multiplier, icon value} as Parts::GetReinforce gives them. find
  // 0 shows only the unknown mark; find -1 (the item forms) reads whether
  // the part's model has found the item. With rowStep 0 or less the rows
  // share line y in two halves; jump[i] lifts the value of row i.
  void DrawReinforceEffect(orvel::Graphics& g, const std::vector<std::array<int32_t, 4>>& effect,
                           const std::shared_ptr<Parts>& parts, int32_t x, int32_t y, int32_t width, int32_t rowStep,
                           bool select, int32_t find = 1, const IntArray& jump = IntArray());
  void DrawReinforceEffect(orvel::Graphics& g, int32_t slotType, const std::shared_ptr<ItemData>& item, int32_t quality,
                           int32_t combinationBonus, const std::shared_ptr<Parts>& parts, int32_t x, int32_t y,
                           int32_t width, int32_t rowStep, bool select, int32_t find = -1);
  void DrawReinforceEffect(orvel::Graphics& g, int32_t slotType, const std::shared_ptr<Item>& item,
                           int32_t combinationBonus, const std::shared_ptr<Parts>& parts, int32_t x, int32_t y,
                           int32_t width, int32_t rowStep, bool select, int32_t find = -1);
  void DrawReinforceEffect(orvel::Graphics& g, const PartsReinforceSlot& slot, const std::shared_ptr<Parts>& parts,
                           int32_t x, int32_t y, int32_t width, int32_t rowStep, bool select, int32_t find = -1);
  // The customisation (35) and the work start (36).
  void drawImproveScreen(orvel::Graphics& g);
  // The improvement plan (39), the item removal (40) and the result (41).
  void drawReinforceScreen(orvel::Graphics& g);

 private:
  void drawImprovePlane(orvel::Graphics& g);
  void drawWorkshopStart(orvel::Graphics& g);
  void drawReinforcePlan(orvel::Graphics& g);
  void drawReinforcePlanEffects(orvel::Graphics& g, int32_t left, int32_t bottom, int32_t n);
  void drawReinforceRemove(orvel::Graphics& g);
  void drawReinforceFinish(orvel::Graphics& g);
  void drawReinforceMechanic(orvel::Graphics& g, int32_t left, int32_t line);
  // The laboratory's machines and its work; what the floor holds.
  void drawFloorLab(orvel::Graphics& g, const HangarFloor& floor, int32_t a, int32_t cx, int32_t yb);
  void drawFloorData(orvel::Graphics& g, const DataPack& data, int32_t a, int32_t yb);

 public:
  // --- end of the laboratory ---
  // --- aircraft lists and parts (SubFormDrawPartsTable.cpp, SubFormDrawPlaneList.cpp, SubFormDrawPartsSelect.cpp) ---
  static constexpr int32_t RESCOM_ICON_AA_GA = 78;
  static constexpr int32_t RESCOM_COMPATI = 103;
  static constexpr int32_t RESCOM_UP = 208;
  static constexpr int32_t RESGAME_TRUNKPLANE_BG = 102;
  // The parts of list (aircraft headers, parts and the remove row) six rows
  // from scrollValue_ inside the window's box, in column page pageId, with
  // the caption of category cateId (-1 all), the scroll bar, and the figures
  // line and explanation of the part under the cursor. The part under the
  // cursor: null on a header or the remove row, or outside the list.
  std::shared_ptr<Parts> DrawPartsTable(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd, int32_t cateId,
                                        const std::vector<std::shared_ptr<DataPack>>& list, int32_t pageId,
                                        const std::shared_ptr<Airplane>& equipAirplane = nullptr,
                                        bool armsUseNum = false);
  // The equip screens, the aircraft lists, the part selections and the
  // improvement items' selection.
  void drawEquipScreen(orvel::Graphics& g);
  void drawPlaneList(orvel::Graphics& g);
  void drawPartsSelect(orvel::Graphics& g);
  void drawPartsItemSelect(orvel::Graphics& g);

 private:
  void drawPartsTableCaption(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd, int32_t cateId,
                             const std::vector<std::shared_ptr<DataPack>>& list, int32_t pageId);
  void drawPartsTableHeader(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd,
                            const std::shared_ptr<Airplane>& plane, int32_t b);
  void drawPartsTableRow(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd, const std::shared_ptr<Parts>& part,
                         int32_t r, int32_t b, int32_t pageId, bool armsUseNum);
  void drawPlaneListHeader(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd, int32_t c);
  void drawPlaneListRow(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd, int32_t i, int32_t y, int32_t c);
  void drawPlaneListColumns(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd,
                            const std::shared_ptr<Airplane>& plane, int32_t y, int32_t c, int32_t rowColor);
  void drawPlaneListFooter(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd, int32_t c);
  // The room left on a trunk list with marked rows marked: in the trunk for
  // the deposit list, in the hangar for the withdrawal list; below 0 when
  // the marks overfill it.
  static int32_t planeListRoomLeft(int32_t type, int32_t marked);
  // The effect of item in the slot being filled, as the item pick shows it.
  void drawPartsItemEffect(orvel::Graphics& g, const std::shared_ptr<Item>& item, int32_t x, int32_t y, bool select);

 public:
  // --- end of aircraft lists and parts ---
  // --- fields, stages and their mini map (SubFormDrawField.cpp, SubFormOffscreen.cpp) ---
  // The frame around a mini map picture of width x height at (x, y).
  void DrawMiniMapFrame(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, int32_t height);
  // The field lists (26, 131) and the stage lists (27, 132, 165).
  void drawFieldSelect(orvel::Graphics& g);
  void drawStageSelect(orvel::Graphics& g);
  // The hooks of the screen's offscreen picture: its size (design pixels),
  // format and filter by type; the render of the stage mini map, the
  // ceremony stage, the decoration award and the technology workshop
  // (false, keeping the picture, for an inactive screen that has one); the
  // static layer, which draws nothing.
  void GetLayoutMethod(int32_t& width, int32_t& height, int32_t& format, int32_t& filterMode);
  bool DynamicRender(orvel::Graphics& g, orvel::Offscreen& offscreen);
  bool StaticRender(orvel::Graphics& g, orvel::Offscreen& offscreen);

 private:
  void drawFieldRow(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd, const AreaData& area, int32_t y,
                    bool selected);
  void drawGuerrillaBalloon(orvel::Graphics& g, int32_t L, int32_t T);
  // The route's points and dots, the town mark and the level labels: the
  // x of the selected point when the cursor shows.
  std::optional<int32_t> drawStageRoute(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd);
  void drawStageFirstPage(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd, const StageData& stage);
  void drawStageSecondPage(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd, const StageData& stage);
  void drawNewStageLetters(orvel::Graphics& g, int32_t centerX, int32_t y);
  // The minimap's map and stage of page_ (null when the lists lack it).
  const IntTable* miniMapShown() const;
  std::shared_ptr<StageData> miniMapStage() const;
  void renderCeremony(orvel::Graphics& g, int32_t groundY, int32_t balloonBase, bool award);
  void renderCeremonyActor(orvel::Graphics& g, const IntArray& row, int32_t px, int32_t py);
  void renderAwardActor(orvel::Graphics& g, int32_t index, const IntArray& row, int32_t px, int32_t py);
  void renderFlags(orvel::Graphics& g, int32_t shiftX);
  void renderBalloons(orvel::Graphics& g, int32_t base1, int32_t baseOther);
  void renderAward(orvel::Graphics& g);
  void renderWorkshop(orvel::Graphics& g);

 public:
  // --- end of fields, stages and their mini map ---
  // --- bonus and rating screens (SubFormDrawBonus.cpp) ---
  // The daily login bonus (140), a rating's bonus (146), the install bonus
  // received (175) and the play rating (139).
  void drawBonusScreen(orvel::Graphics& g);
  // --- build confirmation and work speed-up (SubFormDrawBuild.cpp) ---
  // The build confirmation (185) and the work speed-up (187).
  void drawBuildDialog(orvel::Graphics& g);
  // --- town growth and ceremonies (SubFormDrawCeremony.cpp) ---
  // The town's picture at the top of the box b: its frame (common bank
  // 188) centred 5 below the box's top and the town's map chip at double
  // size inside it. Answers {the frame's left, its width, its height}.
  static std::array<int32_t, 3> DrawTownPicture(orvel::Graphics& g, const WindowBox& b, const TownData& town);
  // The town's growth (122), the special bonus (123), the decoration
  // information (128), the rating up (129), the decoration award (130) and
  // the ending (149).
  void drawCeremonyScreen(orvel::Graphics& g);
  // The ceremonies' sprite banks: the game pack's rating badge, the prize
  // ceremony's emblem, the field pack's eagle and clear mark, the effect
  // pack's firework burst.
  static constexpr int32_t RESGAME_RANKING_STAR = 6;
  static constexpr int32_t RESPRIZE_CLASSSUP = 9;
  static constexpr int32_t RESFIELD_EAGLE = 49;
  static constexpr int32_t RESFIELD_CLEAR = 6;
  static constexpr int32_t RESEFFECT_FIREWORKS00 = 208;
  // --- end of bonus, rating and build dialogs ---
  // --- contact with another team (SubFormDrawContact.cpp) ---
  // The team met on the field map (167): its members beside the view of
  // the meeting, the actions and the host's verdict on its strength.
  void drawContact(orvel::Graphics& g);
  // A side's strength: its ranks sorted high to low, each weighing half
  // the one before (100, 50, 25 ... per cent, integer halving).
  static int32_t TeamStrength(std::vector<int32_t> ranks);

  // --- rewards, notices and emblems (SubFormDrawReward.cpp) ---
  // The quest reward (43), the activity report (89), the mercenary notice
  // (83), the team registration (84) and the emblem choice (85).
  void drawRewardScreen(orvel::Graphics& g);
  // A rating of hundredths as the report shows it: "(2.45)", "(0.07)".
  static String EstimateRatingText(int32_t rating);
  // --- technologies and belongings (SubFormDrawBelongings.cpp) ---
  // The technology list (79), the belongings (81) and the overflow (105).
  void drawBelongingsScreen(orvel::Graphics& g);

  // --- the evaluation, the aircraft book's index and the card overwrite (SubFormDrawEvaluation.cpp) ---
  // The consort's evaluation (115), one page of the aircraft book's index
  // (116) and the choice of the card a skill overwrites (121).
  void drawEvaluationScreen(orvel::Graphics& g);

  // --- second-half widgets (SubFormDrawWidgets2.cpp) ---
  // The report window of a got item: the dimming at high quality, the
  // window, the friend pack's figure, the title plate and its text, the text
  // revealed down to frame_ pixels, and the push marker; its layout.
  MyFormBase::WindowLayout DrawGetWindow(orvel::Graphics& g, const String& caption, const String* title,
                                         const String* text, bool push);
  // A bar of common bank 212: its two caps and the middle tiled between.
  static void DrawCommentBar(orvel::Graphics& g, int32_t x, int32_t y, int32_t width);
  // A grid of row x column cells 18 high sharing their borders, each column
  // widths[c] wide and filled in columnColors[c] (-1 leaves it empty).
  static void DrawTable(orvel::Graphics& g, int32_t x, int32_t y, int32_t row, int32_t column, const IntArray& widths,
                        const IntArray& columnColors);
  static void DrawCheckBox(orvel::Graphics& g, int32_t x, int32_t y, const String& text, bool check, bool select);
  static void DrawTextBox(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, const String& text, bool select);
  // The icon of a part (0), an aircraft (2) or an item (10) placed by
  // anchor; any other pack draws nothing. Under a local matrix the icon is
  // drawn about the anchored point.
  static void DrawIcon(orvel::Graphics& g, const DataPack& data, int32_t x, int32_t y, int32_t anchor, bool level,
                       bool quality);
  // Up to two shine particles {2, 0, x, y, 0, 0, 0} appended to ary2_ on
  // the lid halves of the lottery container at its animation frame, opened
  // to open (0 to 100), drawn from ShineRandom.
  void AddShineContainerEffect(int32_t x, int32_t y, int32_t frame, int32_t open);
  // Rope sparkles {1, 0, x, y, 0, 0, 0, 0} appended to lotteryDust_ along
  // the rope from (x, y) down height points, one chance in four each 20
  // points, none close to a sparkle already there; large changes nothing.
  // Drawn from ShineRandom.
  void AddShineRopeEffect(int32_t x, int32_t y, int32_t height, bool large);
  // The generator of the cosmetic shine, apart from the shared one.
  static sys::Random& ShineRandom();
  // A sprite button: frame `frame` of seb (frame 0 the disabled look) at
  // scale percent placed by anchor, the label centred in it, lit while bit
  // 0 of focus is set; the result {x, y, width, height} is DrawButton_Result.
  static const std::array<int32_t, 4>& DrawButton(orvel::Graphics& g, const String& text, int32_t x, int32_t y,
                                                  const std::shared_ptr<orvel::Seb>& seb, int32_t frame,
                                                  int32_t scale, int32_t focus, int32_t anchor);
  static inline std::array<int32_t, 4> DrawButton_Result{};
  // Fills the rectangle in color (ARGB) and answers {x, y, w, h}.
  static std::array<int32_t, 4> FillCaption(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h,
                                            int32_t color);
  // Three outlines, each one point inside the last (color1 to color3), and
  // the fill inside them in color4; answers {x, y, w, h}.
  static std::array<int32_t, 4> FillCaption4(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h,
                                             int32_t color1, int32_t color2, int32_t color3, int32_t color4);
  // The last results of FillCaption and FillCaption4.
  static inline std::array<int32_t, 4> FillCaption_result{};
  static inline std::array<int32_t, 4> FillCaption4_result{};
  // --- end of second-half widgets ---
  // --- the got-item box and window (SubFormDrawGetItem.cpp) ---
  // One prize's label, its bounding rectangle placed at (x, y) by anchor:
  // the icon or holder of a part or an item, its quality stars, new mark,
  // rarity and name (with an item stack's count unless lottery); a pack of
  // another kind shows the box, band, cap and name only.
  void DrawGetItemBox(orvel::Graphics& g, int32_t x, int32_t y, const DataPack& data, bool lottery, int32_t anchor);
  // The green window centred in (bx, by, bw, bh), opening from 40 to 200
  // wide over frames 0 to 5: from frame 5 its title, one box per entry and
  // the OK button at x 120 with its touch area (ID_DLGSEL); switch1_ is set
  // once the list shows. A lottery's entries are its prizes' packs as well.
  void DrawGetItemWindow(orvel::Graphics& g, int32_t bx, int32_t by, int32_t bw, int32_t bh, int32_t frame,
                         const std::vector<std::shared_ptr<DataPack>>& list, bool lottery);
  // --- end of the got-item box and window ---

  // --- the lottery's container and the analysis line (SubFormDrawContainer.cpp) ---
  // The container's silhouette in opaque black at (x, y): the frame of the
  // aircraft model of data (frame 0 without one).
  void DrawContainerShadow(orvel::Graphics& g, float x, float y, const std::shared_ptr<DataPack>& data);
  // The floor, then the doors over it.
  static void DrawContainer(orvel::Graphics& g, float x, float y, int32_t frame, int32_t open);
  static void DrawContainerFloor(orvel::Graphics& g, float x, float y, int32_t frame);
  // The doors opened to open (0 to 100): closed, the left door stands its
  // own width left of (x, y) and the right door on it; open, each at its
  // record's place.
  static void DrawContainerWall(orvel::Graphics& g, float x, float y, int32_t frame, int32_t open);
  // What the analysis of item yields as one line from (x, y): the potential
  // text, the item with its icon and count, or a grey "？？？" while it is
  // not known.
  void DrawAnalyzeResult(orvel::Graphics& g, int32_t x, int32_t y, const Item& item);
  // --- end of the lottery's container and the analysis line ---

  // --- events, news, settings and the manual (SubFormDrawEvent.cpp, SubFormDrawSettings.cpp) ---
  // The event screen (7) and the news screen (11).
  void drawEventScreen(orvel::Graphics& g);
  // The settings (8) and the manual (9).
  void drawSettingsScreen(orvel::Graphics& g);
  // The figure offset of event picture 0 or 1 for an animation counter: the
  // table's entry at half the counter, its last entry past its end.
  static int32_t EventFigureOffset(int32_t picture, int32_t counter);
  // The news header's issue text for the stored count.
  static String NewsIssueText(int32_t count);

 private:
  void drawEvent(orvel::Graphics& g);
  void drawNews(orvel::Graphics& g);
  void drawConfig(orvel::Graphics& g);
  void drawConfigChoices(orvel::Graphics& g, int32_t k, int32_t h, int32_t bl, int32_t br);
  void drawManual(orvel::Graphics& g);

 public:
  // --- end of events, news, settings and the manual ---

  // --- result pop-ups and their pictures (SubFormDrawResult.cpp, SubFormDrawResultPicture.cpp) ---
  // The result pop-ups of their types, the build-finished notice and the
  // technology notice, each drawn only while on top. frame_ is moved by
  // the draw entry, once per logic frame; these read it.
  void drawResultPopup(orvel::Graphics& g);
  void drawBuildFinish(orvel::Graphics& g);
  void drawTechnologyLvup(orvel::Graphics& g);
  // The height of the text that has opened by frame_, 0 to 49.
  static int32_t ResultTextHeight(int32_t frame);
  // The thing a gift hands over as a line of the pop-up's text.
  String ResultGainedText() const;
  // The pop-up's translated title and text.
  String ResultTitle() const;
  String ResultText() const;
  // --- end of result pop-ups ---
  // --- equipment bar, field viewport and lobby card (SubFormDrawViewport.cpp) ---
  // The information bar at the bottom of the window's box: the slot's
  // category and the item's equip statuses; with a pilot the statuses are
  // coloured by comparison with the item worn in slot arg1_. The record
  // form shows the player's first stack of the item.
  void DrawEquipInfo(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd, const std::shared_ptr<Item>& item,
                     const std::shared_ptr<Character>& chara, int32_t equipIndex);
  void DrawEquipInfo(orvel::Graphics& g, const MyFormBase::WindowLayout& wnd, const std::shared_ptr<ItemData>& item,
                     const std::shared_ptr<Character>& chara, int32_t equipIndex);
  // The current field's landscape as viewport_ sees it in the rectangle,
  // with the display fighter and its vapour when drawFigter.
  void DrawViewport(orvel::Graphics& g, int32_t bx, int32_t by, int32_t bw, int32_t bh, bool drawFigter);
  // One team card of the co-operative lobby with its top left at (x, y).
  void DrawLobbyPlayer(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<LobbyPlayer>& player,
                       bool focus);
  // --- end of equipment bar, field viewport and lobby card ---
  // --- sortie preparation and lunches (SubFormDrawSortie.cpp), special training (SubFormDrawPowerup.cpp), a
  // fighter's status and the news (SubFormDrawStatus.cpp) ---
  // The sortie (95) and arena (204) preparation and the lunch list (92).
  void drawSortiePlan(orvel::Graphics& g);
  // The special training's plan (90) and its run on the runway (91).
  void drawPowerupScreen(orvel::Graphics& g);
  // One fighter's status during a sortie (94) and the login news (96).
  void drawStatusScreen(orvel::Graphics& g);
  // The changes of a fighter's statuses an enchant makes, each in its cell
  // of equal cells between left and right on line y: the status's name,
  // then the difference, red when it is a loss.
  struct StatusChange {
    int32_t status, before, after;
  };
  static void DrawStatusChanges(orvel::Graphics& g, int32_t left, int32_t right, int32_t y,
                                const std::vector<StatusChange>& changes);
  // --- end of sortie preparation, training, status and news ---

 private:
  void drawPlan(orvel::Graphics& g);
  void drawLunchList(orvel::Graphics& g);
  void drawPowerupPlan(orvel::Graphics& g);
  void drawPowerupRun(orvel::Graphics& g);
  void drawFighterStatus(orvel::Graphics& g);
  void drawLoginNews(orvel::Graphics& g);
  void drawResultPicture(orvel::Graphics& g);
  void drawResultPlane(orvel::Graphics& g);
  void drawResultRoom(orvel::Graphics& g);
  void drawResultGift(orvel::Graphics& g);
  void drawResultGuest(orvel::Graphics& g);
  void drawResultStrip(orvel::Graphics& g);
  void drawResultFade(orvel::Graphics& g);
  void drawResultBell(orvel::Graphics& g);
  void drawResultCrane(orvel::Graphics& g);
  void drawResultTeams(orvel::Graphics& g);
  void drawResultTraining(orvel::Graphics& g);
  void drawResultRankLine(orvel::Graphics& g);
  void drawResultPoints(orvel::Graphics& g);
  void drawResultBellRows(orvel::Graphics& g);
  // Banks 2 and 3 of the event picture at x 60 and 180 on line y, each at
  // loopCounter_ within its frames.
  void drawResultSides(orvel::Graphics& g, int32_t y);
  // The event picture pack of the page shown, null when it is not loaded.
  std::shared_ptr<orvel::ResourceManager> resultEvent() const;

 public:

 protected:
  SubForm& self();
  const SubForm& self() const;
};

}  // namespace game
