#pragma once
// The state every sub-screen type shares, each type giving the fields its
// own meaning: frames and waits, cursors and pages, the arguments and
// results passed between screens, working lists, the game objects shown or
// edited, texts, the arena's, lobby's, lottery's and training's state and
// what the drawing keeps. The sub-screen class takes them over as its own
// members; they stand apart so that its header holds its operations.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "game/core/GameTypes.h"
#include "game/menus/SubFormNumbers.h"

namespace orvel {
class Image;
class Offscreen;
class ResourceManager;
class TextLayout;
}  // namespace orvel

namespace game {

class Airplane;
class AreaData;
class ArenaLog;
class ArenaTeam;
class MyFormBase;
class BattleTarget;
class Card;
class Character;
class DataPack;
class DecorationData;
class DelayEvent;
class EmblemData;
class Fighter;
class FieldGroup;
class FieldUnit;
class FloorData;
class HangarFloor;
class HarvestPanel;
class Item;
class ItemData;
class LobbyPlayer;
class LotData;
class Parts;
class PartsReinforceSlot;
class Quest;
class SkillData;
class StageData;
class TechnologyData;
class TownData;
class TrainingData;
class Viewport;

// A list of game objects a screen walks through (a list of records, a
// hangar's aircraft ...).
using DataList = std::vector<std::shared_ptr<DataPack>>;

struct SubFormFields {
  // The parts table's pages: page 0 all parts (category -1), then per
  // category; rows are aircraft headers (TYPE_PLANE) and parts (TYPE_PARTS,
  // null: remove).
  struct PartsTablePage {
    int32_t category = -1;
    DataList rows;
  };
  using PartsTable = std::vector<PartsTablePage>;
  // A listed part and the aircraft carrying it (null: loose).
  struct PartsTableEntry {
    std::shared_ptr<Parts> parts;
    std::shared_ptr<Airplane> plane;
  };
  // Frame and state. frame_ counts updates from Init (the terms screen
  // fades in over 10).
  int32_t frame_ = 0;
  int32_t frame3_ = 0;
  bool switch1_ = false;
  // Frames to wait: while above 1 the screen skips its update and repaints.
  int32_t wait_ = 0;
  int32_t waitArg_ = 0;
  // Key input is dropped during the 299 ms after this time (ms of the wall
  // clock; 0 = off), set by the form manager when a talk window opens.
  int64_t touchInvalidTime_ = 0;
  // A jingle to play at the next update; -1 = none.
  int32_t jingle_ = -1;
  // The music of the first update, brought back by Finish when endless.
  bool checkBackupBgm_ = false;
  int32_t backupBgm_ = -1;
  int32_t saveState_ = 0;
  // Consecutive updates a left or right key has been held.
  int32_t pressFrame_ = 0;
  // Cursors, pages and lists of choices.
  int32_t select_ = 0;
  int32_t scrollSelect_ = 0;
  int32_t oldScrollValue_ = 0;
  int32_t focus_ = 0;
  int32_t oldPage_ = 0;
  int32_t pagesNum_ = 0;
  int32_t tab_ = 0;
  IntArray tabs_ = IntArray(0);
  sys::Array<bool> selectList_ = sys::Array<bool>(0);
  // A menu's entries, each {menu id, state}.
  IntTable menus_ = IntTable(0);
  StringArray selectButtons_ = StringArray(0);
  // Arguments and results between screens.
  int32_t value1_ = 0;
  int32_t value2_ = 0;
  int32_t value3_ = 0;
  int32_t value4_ = 0;
  int64_t valueL1_ = 0;
  int64_t valueL2_ = 0;
  int32_t arg1_ = 0;
  int32_t arg2_ = 0;
  // The tag of the question a dialog answers (-1: none).
  int32_t dialogId_ = -1;
  // The store link of an install dialog.
  String object_;
  std::shared_ptr<DataPack> data_;
  // Working lists.
  IntArray list1_ = IntArray(0);
  IntArray list2_ = IntArray(0);
  IntArray list3_ = IntArray(0);
  std::vector<IntArray> qlist2_;
  std::vector<IntArray> qlist3_;
  std::vector<IntTable> clist2_;
  IntArray confirm_ = IntArray(0);
  LongTable qlistL1_ = LongTable(0);
  DataList ary1_;
  DataList ary2_;
  DataList ary3_;
  std::vector<DataList> aryList_;
  DataList task_;
  // A sortie plan's item slots, rows {item id or -1, state}: reserved in
  // the stock (0), to buy at departure (1), handed over (-1).
  IntTable adventureInventory_ = IntTable(0);
  bool enableInventory_ = true;
  IntTable equipPartsCategories_ = IntTable(0);
  std::vector<std::shared_ptr<HangarFloor>> floorTable_;
  std::vector<std::shared_ptr<Character>> consortList_;
  // Game objects shown or edited.
  std::shared_ptr<Character> chara_;
  std::shared_ptr<ItemData> itemData_;
  std::shared_ptr<Item> item_;
  std::shared_ptr<Airplane> airplane_;
  std::shared_ptr<Parts> parts_;
  std::shared_ptr<AreaData> area_;
  std::shared_ptr<StageData> stage_;
  std::shared_ptr<Quest> quest_;
  std::shared_ptr<HangarFloor> floor_;
  std::shared_ptr<FloorData> floorData_;
  std::shared_ptr<SkillData> skill_;
  std::shared_ptr<Card> card_;
  std::shared_ptr<Fighter> fighter_;
  std::vector<std::shared_ptr<Fighter>> fighters_;
  int32_t cactNo_ = -1;
  std::shared_ptr<BattleTarget> battleTarget_;
  std::shared_ptr<TrainingData> training_;
  std::shared_ptr<FieldUnit> unit_;
  std::shared_ptr<EmblemData> embelm_;
  std::shared_ptr<Viewport> viewport_;
  std::shared_ptr<TownData> town_;
  std::shared_ptr<LotData> lot_;
  std::shared_ptr<DecorationData> decoration_;
  std::shared_ptr<PartsReinforceSlot> reinSlot_;
  std::shared_ptr<TechnologyData> technology_;
  std::shared_ptr<ArenaLog> arenaLog_;
  // The friend list the arena opened to pick the team it fights next.
  std::shared_ptr<MyFormBase> friend_;
  // The rest of a script paused into this screen.
  std::shared_ptr<DelayEvent> delayEvent_;
  std::shared_ptr<HarvestPanel> harvestPanel_;
  // Texts.
  String text_;
  bool inputMode_ = false;
  int32_t inputFig_ = 0;
  int32_t acquireSKillMedal_ = 0;
  // Rows of the medal shop list.
  int32_t SHOW_MEDALSHOP_H = 7;
  // Arena and lobby.
  std::vector<std::shared_ptr<ArenaTeam>> arenaTeams_;
  // Whether a search of the screen has succeeded: until then a failed
  // search leaves the arena nothing to show, later ones keep what it shows.
  bool arenaSearchDone_ = false;
  std::vector<std::shared_ptr<ArenaTeam>> arenaNewTeams_;
  std::shared_ptr<ArenaTeam> arenaTeam_;
  bool requestArenaRanking_ = false;
  bool arenaRankingSucceed_ = false;
  int32_t arenaRequestFriendId_ = -1;
  std::vector<std::shared_ptr<LobbyPlayer>> lobbyList_;
  std::shared_ptr<LobbyPlayer> lobbyCoop_;
  int64_t lobbyCoopUpdateTime_ = 0;
  int32_t lobbyCoopUpdateCount_ = 0;
  int32_t lobbyCoopFrame_ = 0;
  // Lottery.
  DataList lotSampleItems_;
  IntArray lotSampleIndices_ = IntArray(0);
  int64_t lotSampleBegin_ = 0;
  int32_t lotSampleFrame_ = 0;
  int32_t lotSampleCount_ = 0;
  int32_t lotSampleUpdateCount_ = 0;
  int32_t lotSampleHighItem_ = 0;
  std::map<int32_t, std::shared_ptr<DataPack>> lotSampleList_;
  // Training.
  bool trainingBigBonus_ = false;
  int32_t trainingBigBonusFrame_ = 0;
  // What the drawing keeps: images and the offscreen target the screen
  // owns.
  std::shared_ptr<orvel::Image> imgTmp_;
  std::shared_ptr<orvel::Offscreen> offscreen_;
  std::shared_ptr<orvel::Image> hangarImage_;
  bool hangarImageOk_ = false;
  std::vector<std::shared_ptr<orvel::Image>> floorEditImage_;
  int32_t floorEditScroll_ = 0;
  int32_t hangaWidth_ = 0;
  int32_t hangarHeight_ = 0;
  int32_t hangarPos_ = 0;
  // The aircraft or model whose effects are laid out (its identity).
  std::shared_ptr<const void> specialEffectAirplane_;
  int32_t specialEffectFrame_ = 0;
  int32_t specialEffectRowNum_ = 0;
  int32_t specialEffectLineNum_ = 0;
  // The aircraft view's result rows (empty until used) and its buffer.
  std::array<IntArray, 10> drawAirplaneView_result{};
  std::array<std::array<int32_t, 2>, 10> drawAirplaneView_buffer{};
  bool drawAirplaneViewRenderPlane_ = true;
  int32_t minimapScale_ = 0;
  // The state of single families of screens.
  // The choices of an arms selection, rows by columns, and the cursor
  // {column, row} over them.
  std::vector<std::vector<std::shared_ptr<BattleTarget>>> battleTargets_;
  std::array<int32_t, 2> selects_{};
  // Lists of rows, each type's own (a leader's creation: [0] the genders,
  // [1] the faces of the gender, [2] the jobs; the floor information: its
  // lab menu rows {id, enabled}; a challenge stage: its reveal table).
  std::vector<sys::Array<int32_t>> qlist1_;
  // A leader's creation: per page the rows {kind, value, points}, and the
  // face index chosen per gender.
  std::vector<std::vector<std::array<int32_t, 3>>> clist1_;
  std::array<int32_t, 2> list5_{};
  int32_t page_ = 0;
  // Updates the finish row of a leader's creation has been selected.
  int32_t frame2_ = 0;
  // The update count at the salvage picture's last step of frame2_.
  int32_t craneLoop_ = -1;
  // A screen's state, and a text's scroll offset (the bulletin keeps it
  // inside the text the drawing lays out in textLay_).
  int32_t mode_ = 0;
  int32_t scrollValue_ = 0;
  // A second cursor: the speed-up (0) or stop (1) button of a busy floor.
  int32_t select2_ = 0;
  // The shop's row of its keeper's events (SHOPEVENT_END entries), null
  // elsewhere.
  int32_t* shopEvents_ = nullptr;
  // The stage lists' mini map per listed stage, a stage's map (the bell,
  // the new field) and the update the bell's sound plays at.
  std::vector<IntTable> miniMaps_;
  sys::Array<IntTable> stageMap_;
  int32_t bellSoundFrame_ = -1;
  // Talk windows, events and news.
  // The speaker: a character index, 10000 + n for creature n.
  int32_t humanCharaIndex_ = -1;
  int32_t talkType_ = SubFormNumbers::TALKTYPE_HUMAN;
  // The talk record after this one; -1: none.
  int32_t nextIndex_ = -1;
  // The argument that filled the pages, kept for the records that follow.
  String talkArg_;
  // The pages, the current one and its layout (a news screen's whole text).
  StringArray textAry_ = StringArray(0);
  int32_t textIdx_ = 0;
  std::shared_ptr<orvel::TextLayout> textLay_;
  // An event screen's entries, and the counters of its animation that the
  // drawing runs.
  IntArray eventIds_ = IntArray(0);
  StringArray eventTexts_ = StringArray(0);
  IntArray eventAnim_ = IntArray(0);
  // Lines of a news page: 6, one more for an information notice.
  int32_t NEWS_LINES = 6;
  // One resource slot per event id, released by Finish.
  std::vector<std::shared_ptr<orvel::ResourceManager>> resEvents_;

  // The parts table shown and the other view (value4_ -1 none, 0
  // categories, 1 aircraft).
  PartsTable partsTable_;
  PartsTable partsTable2_;

  // Reinforcing parts. The slot plan's removals {slot, item index, points
  // paid or -1 for a deletion}, in order, and their effects for the
  // drawing ({slot, 1, 0, item index, 0, 0, 0, 0} a recycle, {slot, 0, 0,
  // item index} a deletion). The finish plays the change on a copy of the
  // part (reinforceShown_), keeping per slot its rows as shown, the
  // differences still to count (empty: none) and a counter per row; the
  // steps still to play {code, frame, arguments} and the running effects.
  struct ReinforceShownSlot {
    std::vector<std::array<int32_t, 4>> rows;
    std::vector<int32_t> diffs;
    std::vector<int32_t> counters;
  };
  std::vector<IntArray> reinforceRemovals_;
  std::vector<IntArray> reinforceRemoveEffects_;
  std::shared_ptr<Parts> reinforceShown_;
  std::vector<ReinforceShownSlot> reinforceSlots_;
  std::vector<IntArray> reinforceSteps_;
  std::vector<IntArray> reinforceEffects_;
  // The adventure result: the player's group on the field that opened it.
  std::shared_ptr<FieldGroup> fieldGroup_;
  // Training and power-up: what their animations show while the pilot
  // already holds the outcome (null: nothing running). The trained values
  // before the training, the aura level it used (-1 none, until it ends in
  // the animation), and the power-up steps and gauges before the power-up.
  sys::Array<int16_t> trainingShown_;
  int32_t trainingShownAura_ = -1;
  IntArray powerupShownStatus_;
  IntArray powerupShownGauge_;
  // Hangar floor editing: the expansion's animation, which the drawing
  // reads: [0] phase, [1] frames in the phase, [2] the vertical offset,
  // [3] a frame index 0-3 and [4] its sub-counter.
  std::array<int32_t, 5> expandAnim_{};
  // Skills and jobs: the level a learning attempt shows until its outcome
  // shows (-1: the live level).
  int32_t shownSkillLevel_ = -1;

  // Item and tool screens: the tool's use has been paid for and applied.
  bool toolApplied_ = false;
  // Aircraft customisation: a finish's part slots before (0) and after
  // (1) the work, and its slot effects {slot, kind (0 taken off, 1
  // fitted), age}.
  std::array<std::vector<std::shared_ptr<Parts>>, 2> improveSlots_;
  std::vector<IntArray> improveEffects_;

  // Item analysis: a finish's results, copied from its task when it
  // opens, and its bursts {row, kind (0 success, 1 failure), frame, 0, 0,
  // 7}.
  std::vector<std::array<int32_t, 6>> analyzeResults_;
  // The logic frame (loopCounter_) the report's push marker last moved on.
  int32_t analyzeDrawnLoop_ = -1;
  std::vector<IntArray> analyzeBursts_;
  // --- arena and trials (SubFormArena.cpp, SubFormTrial.cpp) ---
  // The arena log page's entries of both logs, undecided first.
  std::vector<std::shared_ptr<ArenaLog>> arenaLogEntries_;
  // --- end of arena and trials ---

  // --- lobby and team (SubFormLobby.cpp, SubFormTeam.cpp) ---
  // The emblem picker: the emblem grid's cursor {column, row}, kept while
  // the image grid of the chosen emblem is open.
  std::array<int32_t, 2> emblemCursor_{};
  // --- end of lobby and team ---

  // --- composition and painting (SubFormCompose.cpp, SubFormPaint.cpp) ---
  // Composition. The material screen's flight requests and flights
  // (SubForm::Compose), and the insertion its material question waits on
  // {FLY_IN, slot, candidate, flag}; the execution's copy of the target
  // that its animation counts up while the target holds the result.
  std::vector<IntArray> composeFlights_;
  IntArray composePending_;
  std::shared_ptr<Airplane> composeShownPlane_;
  std::shared_ptr<Parts> composeShownParts_;
  // --- end of composition and painting ---

  // --- login, medal shop and trunk room (SubFormLogin.cpp, SubFormMedalShop.cpp, SubFormTrunk.cpp) ---
  // The login bonus's sparkles, each {x, y, frame}.
  std::vector<std::array<int32_t, 3>> sparkles_;
  // --- end of login, medal shop and trunk room ---

  // --- belongings, towns and the minstrel (SubFormBelongings.cpp, SubFormTown.cpp, SubFormMinstrel.cpp) ---
  // A town's growth: up to four members of the battle team with a face,
  // two per row, for the drawing.
  std::array<std::array<std::shared_ptr<Character>, 2>, 2> townGrowthTeam_{};
  // --- end of belongings, towns and the minstrel ---

  // --- books, settings and debug screens (SubFormBook.cpp, SubFormSettings.cpp, SubFormDebug.cpp) ---
  // --- end of books, settings and debug screens ---

  // --- the lottery (SubFormLottery.cpp) ---
  // A prize of a draw with its animation values (LOTPARAM_ indexes).
  struct LotteryDrop {
    std::shared_ptr<DataPack> prize;
    std::array<int32_t, SubFormNumbers::LOTPARAM_END> params{};
    // The aircraft shown in its opened container, made on its first draw.
    std::shared_ptr<Fighter> fighter;
  };
  // The group of prizes falling, the groups still to fall and the
  // dust {mode, frame, x, y, h, vx, vy, vh} (velocities in hundredths of a
  // point per frame).
  std::vector<LotteryDrop> lotteryFalling_;
  std::vector<std::vector<LotteryDrop>> lotteryGroups_;
  std::vector<std::array<int32_t, 8>> lotteryDust_;
  // The payment {kind, count} checked when the draw was decided: the
  // roulette and the payment read it, so a row touched while the roulette
  // turns changes neither.
  std::array<int32_t, 2> lotteryPay_{-1, 1};
  // The logic frame (loopCounter_) of the last draw: a second draw within
  // it leaves the drawing's counters as they are.
  int32_t lotteryDrawnLoop_ = -1;
  // --- end of the lottery ---

  // --- parts and shops drawing ---
  // The aircraft effects last laid out ({id, value} each) and their pages
  // of specialEffectRowNum_ x specialEffectLineNum_ cells, an empty cell
  // none.
  std::vector<std::array<int32_t, 2>> specialEffectList_;
  std::vector<std::vector<std::optional<std::array<int32_t, 2>>>> specialEffectTable_;
  // --- end of parts and shops drawing ---

  // --- what the drawing leaves for the next update ---
  // The read marks of the entries the drawing showed (each aliasing its
  // record): the next update sets them, so a drawing changes nothing a
  // save holds.
  std::vector<std::shared_ptr<bool>> drawnReads_;
  // --- end of what the drawing leaves ---

  // --- planes drawing ---
  // The hangar picture's render request: one stands at a time, and it
  // holds the screen's token weakly, so a screen gone before the next
  // update renders nothing.
  bool hangarRenderQueued_ = false;
  std::shared_ptr<bool> hangarAlive_;
  // --- end of planes drawing ---

  // --- dialogs, talk and quests drawing ---
  // The battle figure a creature speaker is shown as, made when the talk
  // window first shows it and kept, so that its animation runs on.
  std::shared_ptr<Fighter> talkFighter_;
  // --- end of dialogs, talk and quests drawing ---

  // --- the laboratory drawing ---
  // The loop counter at which the improvement plan's slot animations last
  // moved: they move once a frame however often the screen repaints.
  int32_t reinforcePlanTick_ = -1;
  // --- end of the laboratory drawing ---
  // --- fields and stages drawing ---
  // The centre x of each point of a stage route, one entry per point
  // drawn, rewritten every repaint.
  std::vector<int32_t> routePointX_;
  // --- end of fields and stages drawing ---
  // --- bonus screens drawing ---
  // The loop counter at which the install bonus's delivery sound last
  // played: it plays once however often its frame repaints.
  int32_t bonusSeTick_ = -1;
  // --- end of bonus screens drawing ---
};

}  // namespace game
