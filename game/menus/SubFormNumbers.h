#pragma once
// The named numbers of the sub-screens' worker, command menus, talk
// windows and event screens. The sub-screen class takes them over as its
// own members (SubForm::THMODE_FRIEND, SubForm::MENU_SAVE ...); they stand
// apart so that the class's header holds its state and operations.

#include <cstdint>

namespace game {

struct SubFormNumbers {
  // --- the worker (SubFormWorker.cpp, SubFormRun.cpp) ---
  // The worker's states: none, running, ended well, failed.
  static constexpr int32_t THSTATE_NONE = 0;
  static constexpr int32_t THSTATE_RUN = 1;
  static constexpr int32_t THSTATE_OK = 2;
  static constexpr int32_t THSTATE_NG = 3;
  // The operations (thMode_); 11 to 13 have no name and, like every number
  // without a body, end at once in THSTATE_OK.
  static constexpr int32_t THMODE_CONSORT = 0;
  static constexpr int32_t THMODE_DEPARTURE = 1;
  static constexpr int32_t THMODE_LOTTERY = 2;
  static constexpr int32_t THMODE_TEAM_REGIST = 3;
  static constexpr int32_t THMODE_RECRUIT = 4;
  static constexpr int32_t THMODE_MERCENARY = 5;
  static constexpr int32_t THMODE_PAINT = 6;
  static constexpr int32_t THMODE_FRIEND = 7;
  static constexpr int32_t THMODE_ESTIMATE = 8;
  static constexpr int32_t THMODE_REGIST_SCORE = 9;
  static constexpr int32_t THMODE_CHALLENGE = 10;
  static constexpr int32_t THMODE_LOBBY_ENTER = 14;
  static constexpr int32_t THMODE_LOBBY_UPDATE = 15;
  static constexpr int32_t THMODE_LOBBY_WANTED = 16;
  static constexpr int32_t THMODE_LOBBY_WANTED_CANCEL = 17;
  static constexpr int32_t THMODE_LOBBY_UPDATE_COOP = 18;
  static constexpr int32_t THMODE_LOBBY_UPDATE_COOP_ASYNC = 19;
  // Redeems the gift code in password_; the service's lines go to
  // compensation_. A code the service refuses (HTTP code 210) shows its
  // text.
  static constexpr int32_t THMODE_COMPENSATION = 22;
  // The lottery's sample draw, during which the screen keeps updating.
  static constexpr int32_t THMODE_LOTTERY_SAMPLE = 23;
  static constexpr int32_t THMODE_ARENA_SEARCH = 24;
  static constexpr int32_t THMODE_ARENA_RANKING = 25;
  // The signalling players a lobby asks the service for, and the rows of the
  // arena ranking's top list.
  static constexpr int32_t LOBBY_LIST_MAX = 20;
  static constexpr int32_t ARENATOPRANK_MAX = 30;

  // --- the command menus (SubFormMenu.cpp, SubFormMenus.cpp) ---
  // The menu ids, each with its caption in MENU_STR; 46 is not used.
  static constexpr int32_t MENU_SYSTEM = 0;
  static constexpr int32_t MENU_SAVE = 1;
  static constexpr int32_t MENU_CONFIG = 2;
  static constexpr int32_t MENU_TUTORIAL = 3;
  static constexpr int32_t MENU_RANKING = 4;
  static constexpr int32_t MENU_EXIT = 5;
  static constexpr int32_t MENU_CONTINUE = 6;
  static constexpr int32_t MENU_NEWGAME = 7;
  static constexpr int32_t MENU_DELETE = 8;
  static constexpr int32_t MENU_TITLE = 9;
  static constexpr int32_t MENU_MEMBER = 10;
  static constexpr int32_t MENU_ADVENTURE = 11;
  static constexpr int32_t MENU_RECRUIT = 12;
  static constexpr int32_t MENU_LAYOFF = 13;
  static constexpr int32_t MENU_HANGAR = 14;
  static constexpr int32_t MENU_REINFORCE_PARTS = 15;
  static constexpr int32_t MENU_ACTION = 16;
  static constexpr int32_t MENU_TEAM = 17;
  static constexpr int32_t MENU_FRIEND = 18;
  static constexpr int32_t MENU_TEAM_INFO = 19;
  static constexpr int32_t MENU_BELONGINGS = 20;
  static constexpr int32_t MENU_PLANE_LIST = 21;
  static constexpr int32_t MENU_ANALYZE = 22;
  static constexpr int32_t MENU_TECHNOLOGY = 23;
  static constexpr int32_t MENU_AIRPLANE_BOOK = 24;
  static constexpr int32_t MENU_PURCHASE = 25;
  static constexpr int32_t MENU_RENAME = 26;
  static constexpr int32_t MENU_CHARA_LAYOFF = 27;
  static constexpr int32_t MENU_SORT_AP = 28;
  static constexpr int32_t MENU_SORT_FUEL = 29;
  static constexpr int32_t MENU_SORT_SPEED = 30;
  static constexpr int32_t MENU_SORT_AIM = 31;
  static constexpr int32_t MENU_SORT_MIBILITY = 32;
  static constexpr int32_t MENU_SORT_DEFENSE = 33;
  static constexpr int32_t MENU_SORT_TYPE = 34;
  static constexpr int32_t MENU_SORT_LEVEL = 35;
  static constexpr int32_t MENU_SP = 36;
  static constexpr int32_t MENU_SE_BOOK = 37;
  static constexpr int32_t MENU_ATTR_CHART = 38;
  static constexpr int32_t MENU_USE_ITEM = 39;
  static constexpr int32_t MENU_COMPOSE = 40;
  static constexpr int32_t MENU_COMPOSE_AIRPLANE = 41;
  static constexpr int32_t MENU_COMPOSE_PARTS = 42;
  static constexpr int32_t MENU_CREATURE_BOOK = 43;
  static constexpr int32_t MENU_JOB_CHANGE = 44;
  static constexpr int32_t MENU_COMMAND_PURCHASE = 45;
  static constexpr int32_t MENU_COMMAND_TRUNK = 47;

  // --- talk windows and events (SubFormTalk.cpp, SubFormEvent.cpp) ---
  // Talk types: whose figures and name plate the window shows.
  static constexpr int32_t TALKTYPE_HUMAN = 0;
  static constexpr int32_t TALKTYPE_CONSORT = 1;
  static constexpr int32_t TALKTYPE_CREATURE = 2;
  static constexpr int32_t TALKTYPE_STAFF = 3;
  static constexpr int32_t TALKTYPE_COOP = 4;
  static constexpr int32_t TALKTYPE_OTHER_TEAM = 5;
  static constexpr int32_t TALKTYPE_FIGHTER = 99;
  // The animations an event entry names, each with its own resources.
  static constexpr int32_t EVENT_HAPPY = 0;
  static constexpr int32_t EVENT_UNHAPPY = 1;
  static constexpr int32_t EVENT_SPECIAL = 2;
  static constexpr int32_t EVENT_PLANE = 3;
  static constexpr int32_t EVENT_PRIZE = 4;
  static constexpr int32_t EVENT_CRACK = 5;
  static constexpr int32_t EVENT_TECK = 6;

  // --- the terms screen (SubFormTerms.cpp) ---
  // The touch values of the terms screen's buttons (under VALUE_SELECT).
  static constexpr int32_t KIYAKU_READ = 100;
  static constexpr int32_t KIYAKU_AGREE = 101;
  // --- end of the terms screen ---
  // --- creating the leader or a pupil (SubFormCreatePc.cpp) ---
  // The highest a status may reach on the screen.
  static constexpr int32_t CREATEPC_STATUS_MAX = 50;
  // Row kinds of clist1_ ({kind, value, points}).
  static constexpr int32_t CREATEPC_NAME = 0;
  static constexpr int32_t CREATEPC_GENDER = 1;
  static constexpr int32_t CREATEPC_FACE = 2;
  static constexpr int32_t CREATEPC_JOB = 3;
  static constexpr int32_t CREATEPC_STATUS = 4;
  static constexpr int32_t CREATEPC_NEXT = 5;
  static constexpr int32_t CREATEPC_OMIT = 6;
  static constexpr int32_t CREATEPC_RESET = 7;
  // The soft label that draws the choices of the page anew.
  static constexpr int32_t SOFTLABEL_RANDOM = 32;
  // --- end of creating the leader ---
  // --- the floor information (SubFormFloorInfo.cpp) ---
  // The operations a floor's information offers (LABOMENUTEXT's rows).
  static constexpr int32_t LABOMENU_IMPROVE = 0;
  static constexpr int32_t LABOMENU_REINFORCE = 1;
  static constexpr int32_t LABOMENU_ANALYZE = 2;
  static constexpr int32_t LABOMENU_TECHNOLOGY = 3;
  static constexpr int32_t LABOMENU_PUPIL_SELECT = 4;
  static constexpr int32_t LABOMENU_PUPIL_DELETE = 5;
  static constexpr int32_t LABOMENU_END = 6;
  // --- end of the floor information ---
  // --- shops and the aircraft purchase (SubFormShop.cpp, SubFormBuyPlane.cpp) ---
  // The rows of SHOPEVENTTABLE, one a shop.
  static constexpr int32_t SHOPTYPE_PLANE = 0;
  static constexpr int32_t SHOPTYPE_WEAPON = 1;
  static constexpr int32_t SHOPTYPE_CUSTOM = 2;
  static constexpr int32_t SHOPTYPE_PAWN = 3;
  static constexpr int32_t SHOPTYPE_TANSEL = 4;
  static constexpr int32_t SHOPTYPE_VILLAGE = 5;
  static constexpr int32_t SHOPTYPE_MEDAL = 6;
  static constexpr int32_t SHOPTYPE_MEDAL2 = 7;
  static constexpr int32_t SHOPTYPE_TOOL = 8;
  static constexpr int32_t SHOPTYPE_END = 9;
  // The columns: the moments a shopkeeper speaks.
  static constexpr int32_t SHOPEVENT_GREETING = 0;
  static constexpr int32_t SHOPEVENT_ENTER = 1;
  static constexpr int32_t SHOPEVENT_EXIT = 2;
  static constexpr int32_t SHOPEVENT_BUY = 3;
  static constexpr int32_t SHOPEVENT_CONTINUE = 4;
  static constexpr int32_t SHOPEVENT_SOLDOUT = 5;
  static constexpr int32_t SHOPEVENT_END = 6;
  // The event of each shop and moment, -1 none. The pawn shop's row is
  // written by its keeper as it opens and keeps its values for the run.
  static inline int32_t SHOPEVENTTABLE[SHOPTYPE_END][SHOPEVENT_END] = {
      {246, 248, 249, 250, 252, -1}, {255, 257, 258, 259, 260, -1}, {371, 373, 374, 375, 376, -1},
      {-1, -1, -1, -1, -1, -1},      {266, 267, 268, 269, 271, 270}, {-1, 308, -1, 293, -1, -1},
      {309, 310, 311, -1, -1, -1},   {537, 538, 539, -1, -1, -1},   {507, 508, 509, 510, 511, -1},
  };
  // The rows a shop's list shows at once.
  static constexpr int32_t SHOW_SHOP_H = 5;
  // --- end of shops ---

  // --- aircraft selection and information (SubFormPlaneInfo.cpp, SubFormPlaneInfoSale.cpp) ---
  // The tabs of an aircraft's information.
  static constexpr int32_t AIRPLANEINFO_MAIN = 0;
  static constexpr int32_t AIRPLANEINFO_PARTS = 1;
  static constexpr int32_t AIRPLANEINFO_EFFECT = 2;
  // The repair's finish: the frame the filling starts, the frame its
  // first phase ends after, and its sound.
  static constexpr int32_t REPAIRFINISH_FILL_FRAME = 17;
  static constexpr int32_t REPAIRFINISH_PHASE_END = 26;
  static constexpr int32_t REPAIRFINISH_SE = 6;
  // --- end of aircraft information ---

  // --- aircraft lists (SubFormPlaneList.cpp) ---
  // The list pages of the aircraft lists: the columns shown of each row.
  static constexpr int32_t PLANELISTPAGE_MAIN = 0;
  static constexpr int32_t PLANELISTPAGE_SPECK = 1;
  static constexpr int32_t PLANELISTPAGE_DEFFENSE = 2;
  static constexpr int32_t PLANELISTPAGE_ARMS = 3;
  static constexpr int32_t PLANELISTPAGE_PARTS = 4;
  static constexpr int32_t PLANELISTPAGE_SPECIAL = 5;
  static constexpr int32_t PLANELISTPAGE_SALE = 6;
  // Rows an aircraft list shows at once.
  static constexpr int32_t SHOW_PLANE_H = 6;
  // The result of the boarding list's unboarding row.
  static constexpr int32_t PLANELIST_UNBOARD = -99;
  // --- end of aircraft lists ---

  // --- the parts table and equipping parts and weapons (SubFormPartsTable.cpp) ---
  // The info pages of the part a parts table selects.
  static constexpr int32_t PARTSLIST_MAIN = 0;
  static constexpr int32_t PARTSLIST_SPECK = 1;
  static constexpr int32_t PARTSLIST_REINFORCE = 2;
  // Rows a parts table shows at once.
  static constexpr int32_t PARTSTABLE_ROWS = 6;
  // --- end of the parts table ---

  // --- result pop-ups (SubFormResult.cpp) ---
  // The animation frame from which select closes a pop-up.
  static constexpr int32_t RESULT_SELECT_FRAME = 17;
  // The install bonus's frame of its shown-in-full state.
  static constexpr int32_t MAKET_ITEM_GET_END_FRAME2 = 50;
  // --- end of result pop-ups ---

  // --- battle and field command menus (SubFormBattleMenu.cpp) ---
  // The entries of the contact and town menus, and their captions.
  static constexpr int32_t CAMPMENU_BUY = 0;
  static constexpr int32_t CAMPMENU_REFUEL = 1;
  static constexpr int32_t CAMPMENU_FIGHT = 2;
  static constexpr int32_t CAMPMENU_TALK = 3;
  static constexpr int32_t CAMPMENU_EXIT = 4;
  static constexpr const char16_t* CAMPMENUTEXT[5] = {u"品物を見る", u"燃料補給", u"決闘を挑む", u"会話する",
                                                     u"出る"};
  // --- end of command menus of battle and field ---

  // --- sortie and arena preparation (SubFormAdventurePlan.cpp, SubFormDeparture.cpp) ---
  // The sections of the preparation's cursor (selects_[1]).
  static constexpr int32_t PLAN_SECTION_PLANE = 0;
  static constexpr int32_t PLAN_SECTION_PILOT = 1;
  static constexpr int32_t PLAN_SECTION_ITEM = 2;
  static constexpr int32_t PLAN_SECTION_DEPART = 3;
  static constexpr int32_t PLAN_SECTIONS = 4;
  // An item slot's state: reserved from the stock, bought at departure,
  // handed over to the sortie.
  static constexpr int32_t PLAN_SLOT_RESERVED = 0;
  static constexpr int32_t PLAN_SLOT_BUY = 1;
  static constexpr int32_t PLAN_SLOT_HANDED = -1;
  // Party places: a sortie, a challenge field.
  static constexpr int32_t PLAN_PARTY = 3;
  static constexpr int32_t PLAN_PARTY_CHALLENGE = 2;
  // Events of the preparation.
  static constexpr int32_t PLAN_EVENT_ADJUSTED = 399;
  static constexpr int32_t PLAN_EVENT_MORE_PLANES = 476;
  static constexpr int32_t PLAN_EVENT_MANY_MEMBERS = 547;
  static constexpr int32_t PLAN_EVENT_ITEMS = 528;
  static constexpr int32_t PLAN_EVENT_REPAIRED = 617;
  static constexpr int32_t PLAN_EVENT_TICKET = 340;
  static constexpr int32_t PLAN_EVENT_LUNCH = 232;
  static constexpr int32_t PLAN_EVENT_OVERWEIGHT = 460;
  // --- end of sortie preparation ---

  // --- field and stage selection (SubFormFieldSelect.cpp) ---
  // Rows the field list shows.
  static constexpr int32_t SHOW_FIELD_H = 4;
  // The cell codes of a mini map; a start points by +0 to +3 to its route: up, right, down, left.
  static constexpr int32_t MINIMAP_NONE = -1;
  static constexpr int32_t MINIMAP_ROUTE = 100;
  static constexpr int32_t MINIMAP_START = 200;
  static constexpr int32_t MINIMAP_GOAL = 204;
  static constexpr int32_t MINIMAP_TOWN = 205;
  static constexpr int32_t MINIMAP_TREASURE = 206;
  static constexpr int32_t MINIMAP_RESCUE = 207;
  static constexpr int32_t MINIMAP_LAST_GOAL = 304;
  static constexpr int32_t MINIMAP_CHECKPOINT = 400;
  static constexpr int32_t MINIMAP_CHECKPOINT_PASSED = 401;
  // --- end of field and stage selection ---

  // --- pilot detail and pilot lists (SubFormChara.cpp) ---
  // The pages of a pilot's detail and of the pilot list (tabs_), and the
  // list's visible rows.
  static constexpr int32_t CHARAINFOPAGE_MAIN = 0;
  static constexpr int32_t CHARAINFOPAGE_EQUIP = 1;
  static constexpr int32_t CHARAINFOPAGE_ABILITY = 2;
  static constexpr int32_t CHARALISTPAGE_MAIN = 0;
  static constexpr int32_t CHARALISTPAGE_STATUS1 = 1;
  static constexpr int32_t CHARALISTPAGE_STATUS2 = 2;
  static constexpr int32_t SHOW_CHARALIST_H = 6;
  // --- end of pilot detail and lists ---
  // --- aircraft customisation and the work confirmation (SubFormImprove.cpp) ---
  // The customisation's info pages.
  static constexpr int32_t POWUPPLANE_SPECK = 0;
  static constexpr int32_t POWUPPLANE_DEFENSE = 1;
  // --- end of aircraft customisation and the work confirmation ---
  // --- item analysis and technology (SubFormAnalyze.cpp) ---
  // Rows of a technology list page.
  static constexpr int32_t SHOW_TECHNOLOGY_H = 8;
  // --- end of item analysis and technology ---
  // --- reinforcing parts (SubFormReinforce.cpp) ---
  // --- end of reinforcing parts ---
  // --- the quest list, quest information and quest prize (SubFormQuest.cpp) ---
  // Rows the quest board shows at once on its first two pages.
  static constexpr int32_t SHOW_QUEST_H = 4;
  // --- end of the quest list, quest information and quest prize ---
  // --- the adventure result and special prize (SubFormAdventureResult.cpp) ---
  // The result's counter rows, in the order they count.
  static constexpr int32_t ADVRESULT_CLEARTIME = 0;
  static constexpr int32_t ADVRESULT_RANKPOINT = 1;
  static constexpr int32_t ADVRESULT_ACHIEVE = 2;
  static constexpr int32_t ADVRESULT_PRIZE = 3;
  static constexpr int32_t ADVRESULT_END = 4;
  // --- end of the adventure result and special prize ---
  // --- training, power-up, rank-up notice and lunch choice (SubFormTraining.cpp) ---
  // --- end of training, power-up, rank-up notice and lunch choice ---
  // --- pupils (SubFormPupil.cpp) ---
  // Rows of the pupil lists.
  static constexpr int32_t SHOW_PUPIL_H = 4;
  // --- end of pupils ---
  // --- recruitment and mercenary contracts (SubFormRecruit.cpp) ---
  // The categories of a mercenary request (list1_) and their choices.
  static constexpr int32_t MERCENARYREQUIRE_TYPE = 0;
  static constexpr int32_t MERCENARYREQUIRE_COST = 1;
  static constexpr int32_t MERCENARYREQUIRE_END = 2;
  static constexpr int32_t MERCENARYREQUIRE_TYPE_NONE = 0;
  static constexpr int32_t MERCENARYREQUIRE_TYPE_FIGHTER = 1;
  static constexpr int32_t MERCENARYREQUIRE_TYPE_SUPPORTER = 2;
  static constexpr int32_t MERCENARYREQUIRE_TYPE_EXPLORER = 3;
  static constexpr int32_t MERCENARYREQUIRE_COST_ULTRALOW = 0;
  static constexpr int32_t MERCENARYREQUIRE_COST_LOW = 1;
  static constexpr int32_t MERCENARYREQUIRE_COST_MIDDLE = 2;
  static constexpr int32_t MERCENARYREQUIRE_COST_HIGH = 3;
  static constexpr int32_t MERCENARYREQUIRE_COST_ULTRAHIGH = 4;
  // Per category its title and prompt, and its choices.
  static constexpr const char16_t* MERCENARYREQUIRENAMES[2][2] = {
      {u"人物像", u"求める人物像を選んでください"}, {u"予算", u"予算の量を選んでください"}};
  // A category's choices are as many as its row of MERCENARYREQUIRECOST
  // holds (4 kinds, 5 budgets); the shorter row ends in null.
  static constexpr const char16_t* MERCENARYREQUIRETABLES[2][5] = {
      {u"指定なし", u"戦闘員", u"支援者", u"特殊技能者", nullptr},
      {u"非常に少ない", u"少ない", u"普通", u"多い", u"非常に多い"}};
  // The budget's share of the money per budget choice, in 1/5000ths
  // before the step of 50.
  static constexpr int32_t MERCENARYREQUIRE_COST_RATIOS[5] = {5, 10, 15, 20, 25};
  // The recruitment list's page of the pilot list pages.
  static constexpr int32_t CHARALISTPAGE_RECRUIT = 3;
  // --- end of recruitment and mercenary contracts ---
  // --- consorts, their rating and bonus, and the fighter status screens (SubFormConsort.cpp) ---
  // The rows of a fighter's enchantments shown at once.
  static constexpr int32_t SHOW_STATUS_H = 4;
  // --- end of consorts, their rating and bonus, and the fighter status screens ---
  // --- skills and jobs (SubFormSkill.cpp) ---
  // Rows the learnable skills and the skill choice show.
  static constexpr int32_t SHOW_ACQUIRE_SKILL_H = 5;
  static constexpr int32_t SHOW_EQUIP_SKILL_H = 6;
  // --- end of skills and jobs ---
  // --- item and tool screens (SubFormTool.cpp) ---
  // Rows the equipment, sortie item and tool lists show.
  static constexpr int32_t SHOW_EQUIP_ITEM_H = 6;
  static constexpr int32_t SHOW_INVENTORY_H = 6;
  static constexpr int32_t SHOW_USETOOL_H = 5;
  // --- end of item and tool screens ---
  // --- hangar floor editing and building (SubFormFloorEdit.cpp) ---
  // --- end of hangar floor editing and building ---
  // --- the town screens (SubFormTown.cpp) ---
  // The goods lines the town information shows at once.
  static constexpr int32_t SHOW_TOWNINFO_H = 5;
  // --- end of the town screens ---
  // --- decorations, team promotion, ending and the prize ceremony (SubFormPrize.cpp) ---
  // The slots of a person of the ceremony (an int[PRIZEOBJ_END]): whom the
  // drawing draws (TYPE, ID: a character id, -1 for a figure), where, the
  // state (0 standing, 1 cheering), the facing, two step counters and the
  // rank shown on the leader's medal.
  static constexpr int32_t PRIZEOBJ_TYPE = 0;
  static constexpr int32_t PRIZEOBJ_ID = 1;
  static constexpr int32_t PRIZEOBJ_X = 2;
  static constexpr int32_t PRIZEOBJ_Y = 3;
  static constexpr int32_t PRIZEOBJ_H = 4;
  static constexpr int32_t PRIZEOBJ_STATE = 5;
  static constexpr int32_t PRIZEOBJ_DIR = 6;
  static constexpr int32_t PRIZEOBJ_FRAME = 7;
  static constexpr int32_t PRIZEOBJ_WAIT = 8;
  static constexpr int32_t PRiZEOBJ_COUNT = 9;
  static constexpr int32_t PRiZEOBJ_MEDAL = 10;
  static constexpr int32_t PRIZEOBJ_END = 11;
  // The places of the award's cast in qlist1_.
  static constexpr int32_t PRIZEDECO_YARROW = 0;
  static constexpr int32_t PRIZEDECO_MEMBER1 = 1;
  static constexpr int32_t PRIZEDECO_MEMBER2 = 2;
  static constexpr int32_t PRIZEDECO_CREW = 3;
  static constexpr int32_t PRIZEDECO_LEADER = 4;
  static constexpr int32_t PRIZEDECO_STAFF = 5;
  static constexpr int32_t PRIZEDECO_PRESIDENT = 6;
  static constexpr int32_t PRIZEDECO_END = 7;
  // --- end of decorations, team promotion, ending and the prize ceremony ---
  // --- arena and trials (SubFormArena.cpp, SubFormTrial.cpp) ---
  // The trial host, the character who runs the trials.
  static constexpr int32_t TRIAL_HOST = 35;
  // The game pack's stamp of a settled task or bonus and today's mark.
  static constexpr int32_t RESGAME_SETTLED = 105;
  static constexpr int32_t RESGAME_TODAY = 106;
  // The trial list asks for the day's update every this many updates.
  static constexpr int32_t TRIAL_UPDATE_INTERVAL = 20;
  // The result: the ints per row, the opening pause, the frame of a row at
  // which its trial is judged and the frame after which the next row
  // starts; held select runs this many steps per update.
  static constexpr int32_t TRIAL_ROW_SIZE = 10;
  static constexpr int32_t TRIAL_PAUSE_FRAMES = 5;
  static constexpr int32_t TRIAL_JUDGE_FRAME = 23;
  static constexpr int32_t TRIAL_ROW_FRAMES = 39;
  static constexpr int32_t TRIAL_FAST_STEPS = 5;
  static constexpr int32_t TRIAL_ACHIEVED_SE = 6;
  static constexpr int32_t TRIAL_MISSED_SE = 7;
  // The next series starts one hour after a result at the earliest.
  static constexpr int64_t TRIAL_NEXT_WAIT = 3600000;
  // The largest amounts one compensation text may grant.
  static constexpr int32_t COMPENSATION_MONEY_MAX = 10000000;
  static constexpr int32_t COMPENSATION_POINT_MAX = 1000000;
  static constexpr int32_t COMPENSATION_MEDAL_MAX = 1000;
  static constexpr int32_t COMPENSATION_COUNT_MAX = 99;
  // The arena: the rows the log and the ranking show, the event slots and
  // the animation set of the result, its jingles for a win and a loss, the
  // frame after which it takes select and the common sprite bank it
  // animates then; the rules scroll by this many pixels a step.
  static constexpr int32_t SHOW_ARENALOG_H = 4;
  static constexpr int32_t SHOW_ARENARANKING_H = 7;
  static constexpr int32_t ARENA_RESULT_EVENT_SLOTS = 7;
  static constexpr int32_t ARENA_RESULT_EVENT = 2;
  static constexpr int32_t ARENA_WIN_JINGLE = 4;
  static constexpr int32_t ARENA_LOSE_JINGLE = 5;
  static constexpr int32_t ARENA_RESULT_KEY_FRAME = 16;
  static constexpr int32_t ARENA_RESULT_PROMPT_BANK = 42;
  static constexpr int32_t ARENA_EXPLAIN_SCROLL = 14;
  // The rules' translation argument: the hours an answer may wait.
  static constexpr int32_t ARENA_EXPLAIN_HOURS = 24;
  // --- end of arena and trials ---

  // --- lobby and team (SubFormLobby.cpp, SubFormTeam.cpp) ---
  // The lobby's states (mode_): opening, running, closing; the opening and
  // closing last LOBBY_FADE_FRAMES frames.
  static constexpr int32_t LOBBY_MODE_OPEN = 0;
  static constexpr int32_t LOBBY_MODE_RUN = 1;
  static constexpr int32_t LOBBY_MODE_CLOSE = 2;
  static constexpr int32_t LOBBY_FADE_FRAMES = 15;
  // Rows of the lobby's list shown at once.
  static constexpr int32_t LOBBY_ROWS = 7;
  // Banks of the lobby pack the lobby draws.
  static constexpr int32_t RESLOBBY_BG = 0;
  static constexpr int32_t RESLOBBY_FUKIDASHI = 1;
  static constexpr int32_t RESLOBBY_ANTENNA = 2;
  static constexpr int32_t RESLOBBY_BUTTON = 3;
  static constexpr int32_t RESLOBBY_COOP_BAR = 4;
  static constexpr int32_t RESLOBBY_AIRPLANE = 5;
  static constexpr int32_t RESLOBBY_X = 6;
  static constexpr int32_t RESLOBBY_ELECTRIC_WAVE = 7;
  static constexpr int32_t RESLOBBY_LOBBY_BG = 8;
  static constexpr int32_t RESLOBBY_ELECTRIC_WAVE_BAR = 9;
  static constexpr int32_t RESLOBBY_USER_BAR = 10;
  static constexpr int32_t RESLOBBY_COOP_BG = 12;
  // The partner's announcement runs this many frames after the answer.
  static constexpr int32_t LOBBY_COOP_ANNOUNCE_FRAME = 10;
  // The lobby's image set: record and load mode in the resource store.
  static constexpr int32_t LOBBY_RES_RECORD = 23;
  static constexpr int32_t LOBBY_RES_MODE = 3;
  // The team registration's rows (select_).
  static constexpr int32_t TEAMREGIST_NAME = 0;
  static constexpr int32_t TEAMREGIST_BODY = 1;
  static constexpr int32_t TEAMREGIST_WING = 2;
  static constexpr int32_t TEAMREGIST_ENTRY = 3;
  // The longest team name.
  static constexpr int32_t TEAM_NAME_MAX = 10;
  // The show aircraft's model of the team registration.
  static constexpr int32_t TEAM_SHOW_PLANE = 89;
  // The emblem picker's grids: rows by columns (12 cells).
  static constexpr int32_t EMBLEM_GRID_ROWS = 6;
  static constexpr int32_t EMBLEM_GRID_COLUMNS = 2;
  // The team information's pages and its decoration grid (8 cells).
  static constexpr int32_t TEAMINFO_PAGES = 3;
  static constexpr int32_t TEAMINFO_DECORATION_PAGE = 2;
  static constexpr int32_t DECORATION_GRID_ROWS = 2;
  static constexpr int32_t DECORATION_GRID_COLUMNS = 4;
  // --- end of lobby and team ---

  // --- composition and painting (SubFormCompose.cpp, SubFormPaint.cpp) ---
  // --- end of composition and painting ---

  // --- login, medal shop and trunk room (SubFormLogin.cpp, SubFormMedalShop.cpp, SubFormTrunk.cpp) ---
  // --- end of login, medal shop and trunk room ---

  // --- belongings, towns and the minstrel (SubFormBelongings.cpp, SubFormTown.cpp, SubFormMinstrel.cpp) ---
  // The lines the belongings and the sweeping list show at once.
  static constexpr int32_t SHOW_BELONGINGS_H = 6;
  // The tab of every belonging, and the first tab id of a parts category
  // (100 + the category's index); item tabs are their categories.
  static constexpr int32_t BELONGINGS_TAB_ALL = -1;
  static constexpr int32_t BELONGINGS_TAB_PARTS = 100;
  // A town's growth in hundredths of its level, at most TOWN_GROWTH_MAX.
  static constexpr int32_t TOWN_GROWTH_MAX = 10000;
  // The growth count-up's rows: [0] shown, [1] still to add, [3] the step
  // per update, [5] a counter that starts below 0 (the row's delay); row 0
  // the enemies defeated, row 1 the growth.
  static constexpr int32_t TOWNGROWTH_ROW_ENEMIES = 0;
  static constexpr int32_t TOWNGROWTH_ROW_GROWTH = 1;
  static constexpr int32_t TOWNGROWTH_SHOWN = 0;
  static constexpr int32_t TOWNGROWTH_LEFT = 1;
  static constexpr int32_t TOWNGROWTH_STEP = 3;
  static constexpr int32_t TOWNGROWTH_COUNTER = 5;
  static constexpr int32_t TOWNGROWTH_COLUMNS = 10;
  // The sound of the growth's end.
  static constexpr int32_t TOWNGROWTH_SE = 6;
  // The minstrel's character.
  static constexpr int32_t MINSTREL_CHARA = 16;
  // The play points' count-up rows, one per category: [0] the raw count,
  // [1] shown, [2] still to count, [3] the step.
  static constexpr int32_t MINSTREL_RAW = 0;
  static constexpr int32_t MINSTREL_SHOWN = 1;
  static constexpr int32_t MINSTREL_LEFT = 2;
  static constexpr int32_t MINSTREL_STEP = 3;
  static constexpr int32_t MINSTREL_COLUMNS = 10;
  // --- end of belongings, towns and the minstrel ---

  // --- books, settings and debug screens (SubFormBook.cpp, SubFormSettings.cpp, SubFormDebug.cpp) ---
  // The settings' rows, in display order; CONFIG_ORIENTATION names a
  // setting the screen does not show.
  static constexpr int32_t CONFIG_BGM = 0;
  static constexpr int32_t CONFIG_SE = 1;
  static constexpr int32_t CONFIG_VIB = 2;
  static constexpr int32_t CONFIG_ORIENTATION = 3;
  static constexpr int32_t CONFIG_ROWS = 3;
  // Per row: its caption, the touch value kind (GameView) that reads and
  // writes it, the captions of its values (as many as its maximum, the
  // rest null), the number of values, and whether the shown value is the
  // stored one turned over (stored 1, on, shows the first caption).
  static constexpr const char16_t* CONFIG_NAMES[CONFIG_ROWS] = {u"BGM", u"効果音", u"振動"};
  static constexpr int32_t CONFIG_VALUES[CONFIG_ROWS] = {0x80000, 0x90000, 0x120000};
  static constexpr const char16_t* CONFIG_VALUE_NAMES[CONFIG_ROWS][6] = {
      {u"なし", u"1", u"2", u"3", u"4", u"5"},
      {u"なし", u"1", u"2", u"3", u"4", u"5"},
      {u"有効", u"無効", nullptr, nullptr, nullptr, nullptr}};
  static constexpr int32_t CONFIG_VALUE_MAX[CONFIG_ROWS] = {6, 6, 2};
  static constexpr bool CONFIG_VALUE_REVERSE[CONFIG_ROWS] = {false, false, true};
  // The rows a book's list shows at once.
  static constexpr int32_t SHOW_BOOK_H = 6;
  // The hours a step of the time advance puts the clock forward by.
  static constexpr int32_t TIMEADVANCE_STEP = 6;
  // The frames the time advance shows before it takes keys.
  static constexpr int32_t TIMEADVANCE_OPEN_FRAMES = 5;
  // The rows the item test and the job test show at once.
  static constexpr int32_t SHOW_ITEMTEST_H = 11;
  static constexpr int32_t SHOW_JOBTEST_H = 4;
  // The item test lists a part record at this number plus its index.
  static constexpr int32_t ITEMTEST_PARTS_BASE = 1000;
  // --- end of books, settings and debug screens ---

  // --- the lottery (SubFormLottery.cpp) ---
  // A falling prize's animation values, by index: its mode (0 waiting, 1
  // falling and bouncing, 2 landed, 3 done, 4 a known aircraft landed, 5
  // an aircraft never owned landed), place, height above the ground,
  // velocities, frames in the mode, sprite bank, container frame and shine.
  static constexpr int32_t LOTPARAM_MODE = 0;
  static constexpr int32_t LOTPARAM_X = 1;
  static constexpr int32_t LOTPARAM_Y = 2;
  static constexpr int32_t LOTPARAM_H = 3;
  static constexpr int32_t LOTPARAM_VX = 4;
  static constexpr int32_t LOTPARAM_VY = 5;
  static constexpr int32_t LOTPARAM_VH = 6;
  static constexpr int32_t LOTPARAM_FRAME = 7;
  static constexpr int32_t LOTPARAM_SEB = 8;
  static constexpr int32_t LOTPARAM_HEAD = 9;
  static constexpr int32_t LOTPARAM_SHINE = 10;
  static constexpr int32_t LOTPARAM_END = 11;
  // The sample carousel: frames a row of samples shows, samples a row
  // holds, the frame a row starts from and the frames between samples.
  static constexpr int32_t LOTSAMPLE_LENGTH = 120;
  static constexpr int32_t LOTSAMPLE_SHOW = 3;
  static constexpr int32_t LOTSAMPLE_FRAMEMIN = -5;
  static constexpr int32_t LOTSAMPLE_STEP = 10;
  // --- end of the lottery ---
};

}  // namespace game
