// The menu screens' pictures kept as goldens: each case opens a type by its
// number over the base on the menu bench with the records it needs and the
// demo content's picture packs, runs a few frames each drawn as the game
// view's repaint draws the form stack, and compares the picture with
// golden/<band>/<type>.png beside this file (equal size, at most 0.1 % of
// the pixels off by more than 2 in a channel). A type that draws nothing
// shows the bare base's picture instead: drawn over the base it adds
// nothing to the base drawn alone in the same frame. Setting SKYBASE_WRITE_GOLDEN
// (scripts/golden.sh) writes the goldens; a failed comparison leaves the
// picture and its difference under the build's test-output/gallery, and
// every band's cases tiled into one sheet there.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/host/Png.h"
#include "engine/render/RenderDevice.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/graphics/Matrix.h"
#include "framework/graphics/Offscreen.h"
#include "framework/graphics/Pictograph.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "game/base/GameForm.h"
#include "game/boot/BootForm.h"
#include "game/battle/field/OtherTeam.h"
#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/data/AreaData.h"
#include "game/data/CreatureData.h"
#include "game/data/DecorationData.h"
#include "game/data/Character.h"
#include "game/data/EventData.h"
#include "game/data/FloorData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/QuestData.h"
#include "game/data/TechnologyData.h"
#include "game/data/TownData.h"
#include "game/data/TrainingData.h"
#include "game/model/Airplane.h"
#include "game/model/ArenaLog.h"
#include "game/model/ArenaTeam.h"
#include "game/model/CoinLogType.h"
#include "game/model/DataPack.h"
#include "game/model/LobbyPlayer.h"
#include "game/model/TrialEvent.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "game/model/Quest.h"
#include "game/online/CoinManager.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormThread.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "tests/game/menus/GalleryBench.h"
#include "tests/game/menus/ScreenTable.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/PackedBench.h"

namespace gametest {
namespace {

namespace fs = std::filesystem;

// Band 1: the types that draw a picture of their own, and those that draw
// nothing over the base (the absent rows among them).
constexpr int32_t kBand1Drawn[] = {0,   1,   2,   3,   4,   5,   6,   10,  12,  14,  125, 160, 190, 191, 192,
                                   15,  16,  17,  18,  19,  23,  34,  44,  49,  69,  86,  87,  109, 112, 113,
                                   136, 137, 141, 157, 161, 181, 196, 197, 198, 208, 209, 21,  30,  31,  73,
                                   97,  98,  99,  100, 153, 114, 180};
constexpr int32_t kBand1Blank[] = {13,  20,  33,  42,  48,  54,  67,  120, 127,
                                   142, 152, 159, 202, 171, 172, 173, 174, 183, 184};

// Band 2: the choices of fields and stages, the aircraft lists, the parts
// and the laboratory, the consorts, skills and jobs, and the battle's lists
// and offers, one line per family.
const std::vector<int32_t> kBand2Drawn = {
    // fields and stages
    26, 27, 131, 132, 165,
    // aircraft lists and parts
    24, 25, 28, 29, 145, 194, 195, 37, 38, 162,
    // the laboratory
    35, 36, 39, 40, 41,
    // consorts, skills and jobs
    45, 46, 47, 50, 51, 179,
    // the battle's lists, arms and offers
    32, 68, 52, 53, 55, 93,
};

// Band 3: creation, training, the work and adventure results, events,
// news, settings and the manual; then the pop-ups, bonuses, build and
// speed-up dialogs, books, charts, the medal dialog, terms and menus.
const std::vector<int32_t> kBand3Drawn = {
    // events, news, settings and the manual
    7, 8, 9, 11,
    // creation, training and the results of work
    56, 58, 61, 62, 63, 64, 76, 80, 82,
    // result pop-ups and notices
    22, 57, 59, 60, 66, 88, 117, 118, 119, 124, 126, 133, 134, 135, 170, 176, 177, 186, 188, 205,
    // bonuses, build and speed-up dialogs, books and charts
    139, 140, 146, 175, 185, 187, 65, 147, 148,
    // the medal dialog, terms and menus
    138, 143, 144, 178, 182, 189, 213,
};

// Band 4: the items, tools and boxes, the composition, the books, the
// arena, the lobby, trials and contacts, the storage and the check
// screens; then the evaluation, the card overwrite and the ceremonies.
const std::vector<int32_t> kBand4Drawn = {
    // items, tools and boxes
    151, 154, 155, 156, 158,
    // the composition
    163, 164,
    // the books, the arena, the lobby, trials, contacts and storage
    150, 168, 169, 203, 206, 207, 210, 166, 199, 200, 201, 167, 193,
    // the check screens
    211, 212,
    // the evaluation, the card overwrite and the ceremonies
    115, 116, 121, 122, 123, 128, 129, 130, 149,
};

// Band 5: the base's building grid, its floors and their build choices,
// the parts' effects, attributes, paint and pupils; the sortie's
// preparation, training, lunch, the fighter's status and the login news;
// the rewards, technologies, belongings, mercenaries, the team's
// registration and emblems; the lottery, the town, the analysis and the
// team's information.
const std::vector<int32_t> kBand5Drawn = {
    // building, floors, parts and paint
    101, 102, 103, 104, 106, 107, 108, 110, 111,
    // sortie preparation, training and the fighter's status
    90, 91, 92, 94, 95, 96, 204,
    // rewards, technologies, belongings, mercenaries and emblems
    43, 79, 81, 83, 84, 85, 89, 105,
    // the lottery, the town, the analysis and the team
    70, 71, 72, 74, 75, 77, 78,
};

class Gallery : public GalleryBench {
 protected:
  // The case's screen as a player reaches it: a family's scene, the
  // sub-menus opened from the main menu's rows, the others given the
  // records they show, then the table's first maker of the type, else a
  // bare one. Returns the screen the case pictures, on top.
  SubFormPtr OpenCase(int32_t type) {
    for (const SceneRow& row : Scenes()) {
      if (row.type == type && row.open) return row.open(*this);
    }
    if (const SubFormPtr popup = ResultCase(type)) return popup;
    if (const SubFormPtr band4 = Band4Case(type)) return band4;
    switch (type) {
      case SubForm::TYPE_MAIN_MENU: PutMainMenuContent(); break;
      case SubForm::TYPE_ACTION_MENU: return FromMainMenu(SubForm::MENU_ACTION);
      case SubForm::TYPE_SYSTEM_MENU: return FromMainMenu(SubForm::MENU_SYSTEM);
      case SubForm::TYPE_TEAM_MENU: return FromMainMenu(SubForm::MENU_TEAM);
      case SubForm::TYPE_COMPOSE_MENU: return FromMainMenu(SubForm::MENU_COMPOSE);
      case SubForm::TYPE_CHARA_RECRUIT: return Open(RecruitCandidates());
      case SubForm::TYPE_PUPIL_SELECT: return FromPupilList(SubForm::TYPE_PUPIL_SELECT_LIST);
      case SubForm::TYPE_PUPIL_DELETE: return FromPupilList(SubForm::TYPE_PUPIL_DELETE_LIST);
      case SubForm::TYPE_PUPIL_SELECT_LIST:
      case SubForm::TYPE_PUPIL_DELETE_LIST: PutPupil(); break;
      case SubForm::TYPE_WEAPON_SHOP: SellParts({10, 11, 12, 13, 14}); break;
      case SubForm::TYPE_CUSTOM_SHOP:
        // The factory makes the other parts acquirable.
        App().On(AppData::FLAG_FACTORY);
        SellParts({15, 16});
        break;
      case SubForm::TYPE_TOOL_SHOP: SellTools(); break;
      case SubForm::TYPE_PAWN_SHOP: PutPawnables(); break;
      case SubForm::TYPE_TANSEL_SHOP:
        PutMerchantGoods();
        return Open(std::make_shared<SubForm>(type));
      case SubForm::TYPE_TOWN_SHOP: return Open(TownShop());
      case SubForm::TYPE_QUEST_LIST: {
        PutQuests();
        const SubFormPtr list = Open(std::make_shared<SubForm>(type));
        // The taken quests' tab: accepted, clearable and investing.
        for (int32_t i = 0; i < 3 && list->page_ != 0; ++i) Tap(orvel::Canvas::KEY_LEFT);
        EXPECT_EQ(list->page_, 0) << "the taken quests' tab";
        return list;
      }
      case SubForm::TYPE_QUEST_INFO: return Open(ClearableQuestInfo());
      case SubForm::TYPE_ADVENTURE_RESULT: return CountedAdventureResult();
      case SubForm::TYPE_MEDAL_SHOP:
      case SubForm::TYPE_MEDAL_SHOP2:
        FindMedalShelves();
        return Open(std::make_shared<SubForm>(type));
      case SubForm::TYPE_EVENT: return SolvedIncident();
      case SubForm::TYPE_NEWS: return Open(SubForm::MakeNews(0, String()));
      case SubForm::TYPE_LOGIN_BONUS: return OpenedLoginBonus();
      case SubForm::TYPE_ESTIMATE_BONUS: return ThanksOfARatedGuest();
      case SubForm::TYPE_MINSTREL: return TheSingersTally();
      case SubForm::TYPE_RECEIVED_INSTALLBONUS: return DeliveredInstallBonus();
      case SubForm::TYPE_DEBUG_TIMEADVANCE: return DebugTimeAdvance();
      case SubForm::TYPE_CHARA_COMMAND_MENU: return PilotCommandMenu();
      case SubForm::TYPE_LOST_COMMAND_MENU: return Over(SubForm::TYPE_LOST_PLANE, std::make_shared<SubForm>(type));
      case SubForm::TYPE_PLANE_SORT_MENU: return SortMenuOverTheList();
      default: break;
    }
    return Open(MakeType(type));
  }
  // The daily bonus of the third day in a row as it waits for its select:
  // the box open, the rows counted up and the sparkle over them.
  SubFormPtr OpenedLoginBonus() {
    int32_t& days = App().save_->ints[AppData::SAVEI_BOOT_DAYS_CONTINUE];
    cleanUps_.push_back([&days, was = days] { days = was; });
    days = 3;
    const SubFormPtr form = Open(std::make_shared<SubForm>(SubForm::TYPE_LOGIN_BONUS));
    for (int32_t i = 0; i < 200 && form->mode_ != 2; ++i) Frame();
    EXPECT_EQ(form->mode_, 2) << "the bonus never finished counting";
    return form;
  }
  // A screen that credits what it shows on opening, the money it credits
  // taken back after the picture, so that the next cases show the purse as
  // it was.
  SubFormPtr KeepingTheMoney(int32_t type) {
    int64_t& money = App().save_->lngs[AppData::SAVEL_MONEY];
    cleanUps_.push_back([&money, was = money] { money = was; });
    return Open(MakeType(type));
  }
  // The play rating as the song ends: the points counted up, the total in
  // the singer's balloon and the two buttons to the rankings open.
  SubFormPtr TheSingersTally() {
    const SubFormPtr form = Open(MakeType(SubForm::TYPE_MINSTREL));
    for (int32_t i = 0; i < 200 && !form->switch1_; ++i) Frame();
    EXPECT_TRUE(form->switch1_) << "the rating never opened its buttons";
    return form;
  }
  // The bonus of a guest the leader gave three stars after a sortie, as the
  // rating hands it over: the guest's thanks written out above the money,
  // which is taken back after the picture.
  SubFormPtr ThanksOfARatedGuest() {
    int64_t& money = App().save_->lngs[AppData::SAVEL_MONEY];
    cleanUps_.push_back([&money, was = money] { money = was; });
    auto form = std::make_shared<SubForm>(SubForm::TYPE_ESTIMATE_BONUS);
    form->chara_ = App().characters_[1];
    form->arg1_ = game::AppData2::EVENT_ESTIMATE_STAR3;
    form->data_ = std::make_shared<game::DataPack>(App().itemData_[game::ItemData::ID_MONEY]);
    form->data_->opt_ = {500};
    Open(form);
    Frames(40);
    EXPECT_TRUE(form->textLay_ && form->textLay_->IsEnd()) << "the thanks never finished";
    return form;
  }
  // The medals of an install bonus delivered: the amount slid in, the note
  // written out and the marker shown.
  SubFormPtr DeliveredInstallBonus() {
    auto form = std::make_shared<SubForm>(SubForm::TYPE_RECEIVED_INSTALLBONUS);
    form->value1_ = 30;
    Open(form);
    Frames(50);
    return form;
  }
  // The development screen exists only in a debug build.
  SubFormPtr DebugTimeAdvance() {
    cleanUps_.push_back([was = static_cast<bool>(orvel::Config::DEBUG)] { orvel::Config::DEBUG = was; });
    orvel::Config::DEBUG = true;
    const SubFormPtr form = Open(MakeType(SubForm::TYPE_DEBUG_TIMEADVANCE));
    for (int32_t i = 0; i < 20 && form->mode_ == 0; ++i) Frame();
    EXPECT_EQ(form->mode_, 1) << "the window never finished opening";
    return form;
  }
  // The screen opened over the screen of parent (its table's maker), as
  // the parent's label opens it.
  SubFormPtr Over(int32_t parent, SubFormPtr form) {
    Open(MakeType(parent));
    Frames(2);
    return Open(std::move(form));
  }
  // The command menu of the pilot a member's card shows, opened by the
  // card's command label.
  SubFormPtr PilotCommandMenu() {
    const SubFormPtr card = Open(MakeType(SubForm::TYPE_CHARA_INFO));
    Frames(2);
    auto menu = std::make_shared<SubForm>(SubForm::TYPE_CHARA_COMMAND_MENU, 0, game::GameView::GetInstance().GetHeight());
    if (card->page_ >= 0 && card->page_ < card->list1_.Length()) {
      menu->chara_ = game::RecordAt(App().characters_, card->list1_[card->page_]);
    }
    EXPECT_TRUE(menu->chara_) << "the card shows no pilot";
    return Open(std::move(menu));
  }
  // The sort menu of the hangar's list, sorting the list's aircraft.
  SubFormPtr SortMenuOverTheList() {
    const SubFormPtr list = Open(MakeType(SubForm::TYPE_AIRPLANE_LIST));
    Frames(2);
    auto menu = std::make_shared<SubForm>(SubForm::TYPE_PLANE_SORT_MENU);
    menu->list1_ = list->list1_;
    return Open(std::move(menu));
  }
  // Every row of the main menu open, guests met in the pub and an item
  // being opened.
  void PutMainMenuContent() {
    AppData& app = App();
    app.On(AppData::FLAG_COMPOSE | AppData::FLAG_RECRUIT | AppData::FLAG_FACTORY | AppData::FLAG_LABORATORY |
           AppData::FLAG_USE_ITEM);
    // The first three guests of the list met.
    app.save_->ints[AppData::SAVEI_REGIST_GUEST] = 0b111;
    constexpr int32_t kBoxItem = 710;
    app.AddStockItem(kBoxItem, 1);
    app.save_->ints[AppData::SAVEI_OPEN_BOX_ITEM] = kBoxItem;
    app.save_->lngs[AppData::SAVEL_OPEN_BOX_BEGIN] = AppData::GetTimeMillis();
    app.save_->lngs[AppData::SAVEL_OPEN_BOX_TIME] = 2 * HOUR + 15 * 60'000;
  }
  // The main menu opened over the base, its cursor moved onto the entry of
  // menu and the entry selected: the sub-menu beside it.
  SubFormPtr FromMainMenu(int32_t menu) {
    PutMainMenuContent();
    const SubFormPtr main = Open(std::make_shared<SubForm>(SubForm::TYPE_MAIN_MENU, 5, 39));
    Frames(3);
    ChooseEntry(*main, menu);
    const auto sub = std::dynamic_pointer_cast<SubForm>(Top());
    EXPECT_TRUE(sub && sub->submenuParent_ == main) << "menu " << menu << " opened no sub-menu";
    return sub ? sub : main;
  }
  // One registered pupil, not current, named as its creation names it, with
  // its statuses; the pupils' lists find it first.
  void PutPupil() {
    AppData& app = App();
    if (!app.pupilList_.empty()) return;
    auto pupil = std::make_shared<game::Character>(0);
    pupil->type_ = game::Character::TYPE_PUPIL;
    pupil->name_ = String(u"ハル");
    pupil->omit_ = pupil->name_;
    pupil->state_ = game::BaseData::STATE_FINDED;
    pupil->pupilNumber_ = 2;
    constexpr int16_t kStatus[game::Character::STATUS_END] = {8, 10, 12, 9, 11, 14, 21, 18};
    for (int32_t i = 0; i < game::Character::STATUS_END; ++i) pupil->status_[i] = kStatus[i];
    app.AddNewCharacter(pupil);
    app.pupilList_.push_back(pupil);
  }
  // The pupils' list of type opened and its pupil selected: the question
  // about it on top.
  SubFormPtr FromPupilList(int32_t type) {
    PutPupil();
    const SubFormPtr list = Open(std::make_shared<SubForm>(type));
    Frames(2);
    Tap(orvel::Canvas::KEY_SELECT);
    const auto question = std::dynamic_pointer_cast<SubForm>(Top());
    EXPECT_TRUE(question && question != list && question->chara_ == App().pupilList_.front())
        << "the pupil's question did not open";
    return question ? question : list;
  }
  // A recruitment of two of the content's pilots, each at its fee.
  SubFormPtr RecruitCandidates() {
    auto form = std::make_shared<SubForm>(SubForm::TYPE_CHARA_RECRUIT);
    for (const auto& [id, fee] : {std::pair{2, 1200}, std::pair{3, 1500}}) {
      const auto pilot = game::RecordAt(App().characters_, id);
      EXPECT_TRUE(pilot) << "no pilot " << id;
      if (!pilot) continue;
      auto candidate = std::make_shared<game::DataPack>(std::make_shared<game::Character>(*pilot));
      candidate->opt_ = {fee};
      form->ary1_.push_back(std::move(candidate));
    }
    return form;
  }
  // The parts models put on sale in the weapon or custom-parts shop.
  void SellParts(std::initializer_list<int32_t> ids) {
    for (const int32_t id : ids) {
      const auto model = game::RecordAt(App().partsData_, id);
      ASSERT_TRUE(model) << "no part " << id;
      model->StartShopSale(false);
    }
  }
  // The tool shop's shelves: the content's tools, the placeholder item the
  // merchant's case sells off them.
  void SellTools() {
    for (const int32_t id : {720, 721, 722, 723}) {
      const auto model = game::RecordAt(App().itemData_, id);
      ASSERT_TRUE(model && model->IsTool()) << "no tool " << id;
      model->StartShopSale(false);
    }
    if (const auto placeholder = game::RecordAt(App().itemData_, 0)) placeholder->shopSale_ = false;
  }
  // What the player holds that the pawn shop buys: curios and a spare part.
  void PutPawnables() {
    App().AddStockItem(745, 2);
    App().AddStockItem(746, 1);
    const auto part = game::RecordAt(App().partsData_, 16);
    ASSERT_TRUE(part);
    App().AddStockParts(std::make_shared<game::Parts>(part));
  }
  // The travelling merchant's goods: tools, materials and a part.
  void PutMerchantGoods() {
    AppData& app = App();
    app.shopGoods_.clear();
    for (const auto& [id, count] : {std::pair{720, 3}, std::pair{711, 2}, std::pair{723, 1}}) {
      const auto model = game::RecordAt(app.itemData_, id);
      ASSERT_TRUE(model) << "no item " << id;
      app.AddShopGoods(game::DataPack(std::make_shared<game::Item>(model)), count);
    }
    const auto part = game::RecordAt(app.partsData_, 11);
    ASSERT_TRUE(part);
    app.AddShopGoods(game::DataPack(std::make_shared<game::Parts>(part)), 1);
  }
  // The mountain town's shop grown to step 30: goods in stock, a restocked
  // row bought out (in arrival) and a growing row bought out (sold out).
  SubFormPtr TownShop() {
    const auto town = game::RecordAt(App().townData_, 1);
    EXPECT_TRUE(town && town->items_.Length() == 5) << "the content's town 1 with its five sale rows";
    auto shop = std::make_shared<SubForm>(SubForm::TYPE_TOWN_SHOP);
    if (!town || town->items_.Length() != 5) return shop;
    town->ChangeState(game::BaseData::STATE_FINDED);
    town->growth_ = 3000;
    town->UpdateSaleItems();
    town->buyItemNum_[1] = town->GetItemMax(1);
    town->buyItemNum_[2] = town->GetItemMax(2);
    shop->town_ = town;
    shop->area_ = town->GetField();
    return shop;
  }
  // The content's fixed quests on the board in every state: the collection
  // taken with its pieces held (clearable), the investment paying in, the
  // sortie taken, the escort and the rescue posted (the rescue unread and
  // new), and the random collection's template and two random quests
  // cleared.
  void PutQuests() {
    AppData& app = App();
    app.questList_.clear();
    const auto quest = [&](int32_t id, int32_t state) {
      const auto record = game::RecordAt(app.questData_, id);
      EXPECT_TRUE(record) << "no quest " << id;
      auto q = std::make_shared<game::Quest>();
      if (!record) return q;
      q->Init(record);
      q->state_ = state;
      q->read_ = state != game::Quest::STATE_POST;
      q->new_ = false;
      app.questList_.push_back(q);
      return q;
    };
    quest(0, game::Quest::STATE_ACCEPT);
    app.AddStockItem(711, 3);
    quest(3, game::Quest::STATE_INVEST)->investStartTime_ = AppData::GetTimeMillis() - 10 * 60'000;
    quest(1, game::Quest::STATE_ACCEPT);
    quest(2, game::Quest::STATE_POST);
    const auto rescue = quest(4, game::Quest::STATE_POST);
    rescue->read_ = false;
    rescue->new_ = true;
    if (const auto done = game::RecordAt(app.questData_, 5)) {
      done->state_ = game::QuestData::STATE_COMPLETED;
      done->completeDate_ = AppData::GetTimeMillis() - 24 * HOUR;
      done->completeClient_ = 1;
    }
    app.save_->ints[AppData::SAVEI_CLEAR_RANDOM_QUEST] = 2;
  }
  // The details of the taken collection whose pieces are held: its report.
  SubFormPtr ClearableQuestInfo() {
    PutQuests();
    auto form = std::make_shared<SubForm>(SubForm::TYPE_QUEST_INFO);
    form->MakeQuestList();
    form->arg1_ = 0;
    form->ary1_ = form->aryList_[0];
    form->page_ = 0;
    return form;
  }
  // The result pop-ups and notices as play opens them, each with what its
  // opener hands over, drawn until its text stands open (the bell until it
  // has rung, the technology until its level line shows). Null for the
  // other types.
  SubFormPtr ResultCase(int32_t type) {
    AppData& app = App();
    auto form = std::make_shared<SubForm>(type);
    const auto pilot = [&](int32_t id) {
      const auto chara = game::RecordAt(app.characters_, id);
      EXPECT_TRUE(chara) << "no character " << id;
      return chara;
    };
    const auto floor = [&](const char16_t* name) {
      for (const auto& model : app.floorData_) {
        if (model && model->name_ == String(name)) return model;
      }
      ADD_FAILURE() << "no floor " << String(name).ToUtf8();
      return std::shared_ptr<game::FloorData>();
    };
    const auto item = [&](int32_t id, int32_t count) {
      const auto model = game::RecordAt(app.itemData_, id);
      EXPECT_TRUE(model) << "no item " << id;
      auto pack = std::make_shared<game::DataPack>(std::make_shared<game::Item>(model));
      if (count > 1) pack->SetOption(count);
      return pack;
    };
    int32_t frames = 14;
    switch (type) {
      case SubForm::TYPE_GET_AIRPLANE: {
        // A prize of the aircraft lottery: the rare model, unseen before.
        const auto model = game::RecordAt(app.airplaneData_, 25);
        EXPECT_TRUE(model) << "no aircraft model 25";
        const bool seen = model->new_;
        cleanUps_.push_back([model, seen] { model->new_ = seen; });
        model->new_ = true;
        form->airplane_ = std::make_shared<game::Airplane>(model);
        form->airplane_->quality_ = 3;
        form->arg1_ = 1;
        break;
      }
      case SubForm::TYPE_EMPLOY: form->chara_ = pilot(2); break;
      case SubForm::TYPE_CONTRACT_CONTINUE:
        form->chara_ = pilot(3);
        form->value1_ = 1500;
        break;
      case SubForm::TYPE_RANKUP: {
        // The squadron of the leader and two hired pilots reaching rank 3.
        KeepMembers();
        app.Employ(pilot(2));
        app.Employ(pilot(3));
        form->value1_ = 2;
        form->value2_ = 3;
        break;
      }
      case SubForm::TYPE_NEW_FIELD:
        // The leader flies in on the aircraft it owns.
        if (const auto leader = app.GetLeader(); leader && !leader->plane_) {
          leader->plane_ = std::make_shared<game::Airplane>(game::RecordAt(app.airplaneData_, 20));
          cleanUps_.push_back([leader] { leader->plane_ = nullptr; });
        }
        KeepMembers();
        if (const auto leader = app.GetLeader();
            leader && std::find(app.members_.begin(), app.members_.end(), leader) == app.members_.end()) {
          app.members_.push_back(leader);
        }
        form->area_ = app.areaData_[1];
        frames = 30;
        break;
      case SubForm::TYPE_SALVAGE: {
        const auto plane = std::make_shared<game::Airplane>(game::RecordAt(app.airplaneData_, 21));
        plane->fallField_ = 2;
        form->ary1_ = {std::make_shared<game::DataPack>(plane)};
        break;
      }
      case SubForm::TYPE_ADD_FLOOR: form->floorData_ = floor(u"倉庫"); break;
      case SubForm::TYPE_NEW_FLOOR: form->floorData_ = floor(u"発電室"); break;
      case SubForm::TYPE_NEW_LUNCH: form->itemData_ = game::RecordAt(app.itemData_, 492); break;
      case SubForm::TYPE_NEW_TRAINING: form->training_ = app.trainingData_[1]; break;
      case SubForm::TYPE_GIFT:
        // A friend's thanks for the invitation: medals from the friend.
        form->chara_ = std::make_shared<game::Character>(*pilot(6));
        form->chara_->type_ = game::Character::TYPE_NETWORK;
        form->data_ = item(game::ItemData::ID_MEDAL, AppData::GetFriendInviteBonus());
        break;
      case SubForm::TYPE_NEW_AIRPLANE: form->data_ = std::make_shared<game::DataPack>(game::RecordAt(app.airplaneData_, 22)); break;
      case SubForm::TYPE_NEW_PARTS:
        form->data_ = std::make_shared<game::DataPack>(game::RecordAt(app.partsData_, 11));
        break;
      case SubForm::TYPE_PHOTO_BONUS:
        form->data_ = std::make_shared<game::DataPack>(std::make_shared<game::Parts>(game::RecordAt(app.partsData_, 12)));
        break;
      case SubForm::TYPE_WAIRO_GIFT:
        // The trading house's merchant hands over what the medals bought.
        form->chara_ = pilot(4);
        form->data_ = item(723, 3);
        break;
      case SubForm::TYPE_GUEST: form->chara_ = pilot(15); break;
      case SubForm::TYPE_BELL_EXEC:
        form->stage_ = app.stageData_[0];
        frames = 100;
        break;
      case SubForm::TYPE_BUILD_FINISH: {
        auto built = std::make_shared<game::HangarFloor>();
        built->modelId_ = floor(u"工房")->id_;
        form->ary1_ = {std::make_shared<game::DataPack>(built)};
        break;
      }
      case SubForm::TYPE_TECHNOLOGY_LVUP:
        form->technology_ = app.technologyData_[0];
        cleanUps_.push_back([tech = form->technology_, level = form->technology_->level_] { tech->level_ = level; });
        form->technology_->level_ = 2;
        frames = 40;
        break;
      case SubForm::TYPE_ARENA_RESULT: {
        // A won attack of the registered team, the leader and a hired pilot,
        // against a team of two.
        cleanUps_.push_back([&app, team = app.battleTeam_, name = app.save_->strs[AppData::SAVES_NAME]] {
          app.battleTeam_ = team;
          app.save_->strs[AppData::SAVES_NAME] = name;
        });
        app.save_->strs[AppData::SAVES_NAME] = String(u"さんご礁飛行隊");
        app.battleTeam_ = {};
        app.battleTeam_[0] = app.GetLeader();
        app.battleTeam_[1] = pilot(2);
        for (const auto& member : {app.battleTeam_[0], app.battleTeam_[1]}) {
          if (!member || member->plane_) continue;
          member->plane_ = std::make_shared<game::Airplane>(game::RecordAt(app.airplaneData_, 20));
          cleanUps_.push_back([member] { member->plane_ = nullptr; });
        }
        form->arenaLog_ = std::make_shared<game::ArenaLog>(game::ArenaLog::Offence);
        form->arenaLog_->result_ = 1;
        form->arenaLog_->myScore_ = 24;
        form->arenaTeam_ = std::make_shared<game::ArenaTeam>();
        form->arenaTeam_->teamName_ = String(u"南十字飛行団");
        for (const int32_t id : {5, 6}) form->arenaTeam_->pilots_.push_back(std::make_shared<game::Character>(*pilot(id)));
        break;
      }
      default: return nullptr;
    }
    Open(form);
    for (int32_t i = 0; i < frames; ++i) {
      Frame();
      Shot();
    }
    return form;
  }
  // The squadron's members as they stand, put back when the case closes.
  void KeepMembers() {
    AppData& app = App();
    cleanUps_.push_back([&app, members = app.members_] { app.members_ = members; });
  }
  // The medal shop's shelves of the content found, its keeper met.
  void FindMedalShelves() {
    App().On(AppData::FLAG_FENNO);
    for (const int32_t id : {741, 742, 743, 744}) {
      const auto model = game::RecordAt(App().itemData_, id);
      ASSERT_TRUE(model && model->category_ == game::ItemData::CATEGORY_MEDALSHOP) << "no medal shop good " << id;
      model->ChangeState(game::BaseData::STATE_FINDED);
    }
    App().AddMedal(12, game::CoinLogType::ETC, game::IntArray());
  }
  // The content's event message of the solved incident, opened by a
  // script's event message command and drawn until its text is uncovered
  // whole (the case's frames end past the page-end marker's first frame).
  SubFormPtr SolvedIncident() {
    constexpr int32_t kSolved = 1;
    const auto form = std::dynamic_pointer_cast<SubForm>(App().ExecuteScript(
        game::IntArray{game::EventData::SCR_EVTMSG, kSolved}, false, String(), game::IntArray()));
    EXPECT_TRUE(form && form->type_ == SubForm::TYPE_EVENT) << "the script opened no event screen";
    if (!form) return Open(std::make_shared<SubForm>(SubForm::TYPE_EVENT));
    game::FormManager::GetInstance().ExecuteInitAndFinish();
    orvel::Canvas::GetInstance().UpdateSoftLabel();
    EXPECT_EQ(form->eventIds_[0], SubForm::EVENT_HAPPY) << "the incident solved is a happy event";
    DrawnFrames(*form, 14);
    return form;
  }
  // The sortie's result past its opening, its four counters run to their
  // ends by select as a player skips them: the values, increments and the
  // closing command shown. The result keeps what it read of the field, so
  // the field is let go again at once.
  SubFormPtr CountedAdventureResult() {
    const SubFormPtr form = Open(MakeType(SubForm::TYPE_ADVENTURE_RESULT));
    App().field_.reset();
    const int32_t rank = App().save_->ints[AppData::SAVEI_RANK];
    Frames(11);
    EXPECT_EQ(form->mode_, 1) << "past the opening";
    for (int32_t i = 0; i < 20 && form->select_ < SubForm::ADVRESULT_END; ++i) Tap(orvel::Canvas::KEY_SELECT);
    EXPECT_EQ(Top(), form) << "no rank-up or prize over the result";
    EXPECT_EQ(form->select_, SubForm::ADVRESULT_END);
    EXPECT_EQ(App().save_->ints[AppData::SAVEI_RANK], rank) << "the base's rank as band 1 shows it";
    return form;
  }
  // --- the fourth band's screens ---

  // The tools of the content held as a player buys them, the stocks put
  // back after the case.
  void PutTools() {
    for (const auto& [id, count] : {std::pair{720, 3}, std::pair{721, 2}, std::pair{722, 2}, std::pair{723, 1}}) {
      const int64_t was = App().GetStockItem(id);
      App().AddStockItem(id, count);
      cleanUps_.push_back([this, id, was] { App().AddStockItem(id, was - App().GetStockItem(id)); });
    }
  }
  // The held tools a sortie can load, in the records' order.
  std::vector<std::shared_ptr<game::ItemData>> SortieTools() {
    std::vector<std::shared_ptr<game::ItemData>> tools;
    for (const auto& record : App().itemData_) {
      if (record && record->IsTool() && (record->IsBattle() || record->IsField()) && App().GetStockItem(record->id_) > 0) {
        tools.push_back(record);
      }
    }
    return tools;
  }
  // The money set for a case that spends it, taken back after it.
  void SpendableMoney(int64_t amount) {
    int64_t& money = App().save_->lngs[AppData::SAVEL_MONEY];
    cleanUps_.push_back([&money, was = money] { money = was; });
    money = amount;
  }
  // The hangar's and the storage's aircraft as they stand, put back when
  // the case closes.
  void KeepHangar() {
    AppData& app = App();
    cleanUps_.push_back([&app, planes = app.airplanes_, trunk = app.trunkAirplanes_] {
      app.airplanes_ = planes;
      app.trunkAirplanes_ = trunk;
    });
  }
  // An aircraft of the content's model id, the hangar's.
  std::shared_ptr<game::Airplane> HangarPlane(int32_t model) {
    auto plane = std::make_shared<game::Airplane>(game::RecordAt(App().airplaneData_, model));
    plane->Regist();
    App().AddAirplane(plane);
    return plane;
  }
  // The composition of the hangar's fighter: the content's materials held,
  // a second aircraft beside it, and two materials put into its slots.
  SubFormPtr ComposeWithMaterials() {
    KeepHangar();
    SpendableMoney(100'000);
    for (const auto& [id, count] : {std::pair{710, 3}, std::pair{711, 2}, std::pair{713, 1}}) {
      const int64_t was = App().GetStockItem(id);
      App().AddStockItem(id, count);
      cleanUps_.push_back([this, id, was] { App().AddStockItem(id, was - App().GetStockItem(id)); });
    }
    auto form = std::make_shared<SubForm>(SubForm::TYPE_COMPOSE_MATERIAL);
    form->airplane_ = HangarPlane(20);
    HangarPlane(21);
    Open(form);
    Frames(2);
    Tap(orvel::Canvas::KEY_SELECT);
    Tap(orvel::Canvas::KEY_DOWN);
    Tap(orvel::Canvas::KEY_SELECT);
    EXPECT_TRUE(form->ary1_[0] && form->ary1_[1]) << "two materials in the slots";
    return form;
  }
  // The composition started from its materials and run until it shows what
  // the aircraft gained.
  SubFormPtr ComposedResult() {
    const SubFormPtr material = ComposeWithMaterials();
    Tap(orvel::Canvas::KEY_USER1);
    Tap(orvel::Canvas::KEY_SELECT);
    const auto exec = std::dynamic_pointer_cast<SubForm>(Top());
    EXPECT_TRUE(exec && exec->type_ == SubForm::TYPE_COMPOSE_EXECUTE) << "the composition did not start";
    if (!exec || exec->type_ != SubForm::TYPE_COMPOSE_EXECUTE) return material;
    for (int32_t i = 0; i < 400 && !exec->switch1_; ++i) DrawnFrames(*exec, 1);
    EXPECT_TRUE(exec->switch1_) << "the result never showed";
    return exec;
  }
  // Every aircraft model of the content acquired, as the books list them.
  void AcquireModels() {
    for (const auto& model : App().airplaneData_) {
      if (!model) continue;
      cleanUps_.push_back([model, was = model->isAcquire_] { model->isAcquire_ = was; });
      model->isAcquire_ = true;
    }
  }
  // The content's creatures found, the first three photographed on the
  // first stage at falling ranks; their ids.
  std::vector<int32_t> FindCreatures() {
    std::vector<int32_t> found;
    const auto& creatures = App().creatureData_;
    constexpr int32_t kRanks[] = {game::CreatureData::PHOTORANK_A, game::CreatureData::PHOTORANK_B,
                                  game::CreatureData::PHOTORANK_C};
    for (int32_t i = 0; i < creatures.Length(); ++i) {
      const auto& creature = creatures[i];
      if (!creature || creature->Check(game::CreatureData::FLAG_HIDE)) continue;
      cleanUps_.push_back([creature, state = creature->state_, stage = creature->photoBestStage_,
                           rank = creature->photoBestRank_] {
        creature->state_ = state;
        creature->photoBestStage_ = stage;
        creature->photoBestRank_ = rank;
      });
      creature->state_ = game::BaseData::STATE_FINDED;
      const bool photographed = found.size() < std::size(kRanks);
      creature->photoBestStage_ = photographed ? 0 : -1;
      creature->photoBestRank_ = photographed ? kRanks[found.size()] : -1;
      found.push_back(i);
    }
    return found;
  }
  // A pilot of the content as another team fields it, aboard the model.
  std::shared_ptr<game::Character> OthersPilot(int32_t id, int32_t model) {
    const auto record = game::RecordAt(App().characters_, id);
    EXPECT_TRUE(record) << "no pilot " << id;
    auto pilot = std::make_shared<game::Character>(*record);
    pilot->plane_ = std::make_shared<game::Airplane>(game::RecordAt(App().airplaneData_, model));
    return pilot;
  }
  // The service stands in with teams made of the content's pilots, one of
  // them named as a hostile player would name it.
  std::vector<std::shared_ptr<game::ArenaTeam>> OtherTeams() {
    std::vector<std::shared_ptr<game::ArenaTeam>> teams;
    const std::pair<const char16_t*, std::vector<std::pair<int, int>>> rows[] = {
        {u"<co=255,0,0>紅の翼\t", {{5, 21}, {6, 22}, {7, 23}}},
        {u"南十字飛行団", {{8, 20}, {9, 21}}},
    };
    int32_t friendId = 2001;
    for (const auto& [name, pilots] : rows) {
      auto team = std::make_shared<game::ArenaTeam>();
      team->friendId_ = friendId++;
      team->teamName_ = String(name);
      team->teamRank_ = 3;
      team->score_ = 1240;
      for (const auto& [pilot, model] : pilots) team->pilots_.push_back(OthersPilot(pilot, model));
      teams.push_back(std::move(team));
    }
    return teams;
  }
  // The arena's search answered with the other teams.
  void OfferTeams() {
    const auto teams = OtherTeams();
    cleanUps_.push_back([] { SubForm::ResetThreadBodiesForTest(); });
    SubForm::SetThreadBody(SubForm::THMODE_ARENA_SEARCH, [teams](SubForm::ThreadFrame& frame) {
      frame.WithScreen([&teams](SubForm& s) { s.arenaNewTeams_ = teams; });
    });
  }
  // Frames until the screen's worker has ended and its answer is taken.
  void SettleWorker(SubForm& form) {
    EXPECT_TRUE(testsupport::SpinUntil([&form] {
      const auto& run = form.threadFrame_.Get();
      return !run || run->Done();
    })) << "the worker did not end";
    Frames(2);
  }
  // The arena's records: a defence lost and fresh, an attack won, a
  // defence the player may still answer.
  void PutArenaLogs() {
    AppData& app = App();
    cleanUps_.push_back([&app, logs = app.arenaLog_] { app.arenaLog_ = logs; });
    for (auto& list : app.arenaLog_) list.clear();
    const auto teams = OtherTeams();
    const int64_t now = AppData::GetTimeMillis();
    struct Entry {
      int32_t type, result, score;
      bool decided, fresh;
      size_t team;
      int64_t ago;
    } entries[] = {{game::ArenaLog::Defence, 0, 0, false, true, 0, 600'000},
                   {game::ArenaLog::Offence, 1, 24, true, false, 1, 3 * HOUR},
                   {game::ArenaLog::Defence, 0, -18, true, false, 0, 26 * HOUR}};
    for (const Entry& e : entries) {
      auto log = std::make_shared<game::ArenaLog>(e.type);
      log->result_ = e.result;
      log->myScore_ = e.score;
      log->decision_ = e.decided;
      log->new_ = e.fresh;
      log->timestamp_ = now - e.ago;
      log->teamName_ = teams[e.team]->teamName_;
      log->teamRank_ = teams[e.team]->teamRank_;
      log->vsFriendid_ = teams[e.team]->friendId_;
      log->members_ = sys::Array<std::shared_ptr<game::Character>>(static_cast<int32_t>(teams[e.team]->pilots_.size()));
      for (size_t i = 0; i < teams[e.team]->pilots_.size(); ++i) log->members_[static_cast<int32_t>(i)] = teams[e.team]->pilots_[i];
      app.arenaLog_[e.type].push_back(log);
    }
  }
  SubFormPtr ArenaOpponents() {
    OfferTeams();
    const SubFormPtr form = Open(std::make_shared<SubForm>(SubForm::TYPE_ARENA));
    SettleWorker(*form);
    EXPECT_EQ(form->mode_, 1) << "the opponents shown";
    return form;
  }
  SubFormPtr ArenaAnswer() {
    OfferTeams();
    PutArenaLogs();
    auto form = std::make_shared<SubForm>(SubForm::TYPE_ARENA_REVANGE);
    form->arenaLog_ = App().arenaLog_[game::ArenaLog::Defence].front();
    Open(form);
    SettleWorker(*form);
    return form;
  }
  // The co-operative lobby of three teams made of the content's pilots,
  // faded in.
  SubFormPtr LobbyOfTeams() {
    AppData& app = App();
    int32_t& wanted = app.save_->ints[AppData::SAVEI_CHALLENGE_WANTED];
    cleanUps_.push_back([&wanted, was = wanted] { wanted = was; });
    wanted = 0;
    auto form = std::make_shared<SubForm>(SubForm::TYPE_LOBBY);
    int32_t number = 0;
    for (const auto& team : OtherTeams()) {
      auto player = std::make_shared<game::LobbyPlayer>();
      player->friendId_ = team->friendId_;
      player->number_ = number++;
      player->rank_ = team->teamRank_;
      player->teamName_ = team->teamName_;
      player->signal_ = number % 2;
      player->emblem_ = number;
      player->members_ = sys::Array<std::shared_ptr<game::Character>>(static_cast<int32_t>(team->pilots_.size()));
      for (size_t i = 0; i < team->pilots_.size(); ++i) player->members_[static_cast<int32_t>(i)] = team->pilots_[i];
      form->lobbyList_.push_back(std::move(player));
    }
    Open(form);
    Frames(SubForm::LOBBY_FADE_FRAMES + 2);
    return form;
  }
  // A week of trials begun six days ago, each day's trial drawn, the
  // first days achieved and today's under way.
  void StartTrials(int32_t achieved) {
    AppData& app = App();
    auto& lngs = app.save_->lngs;
    cleanUps_.push_back([&app, &lngs, state = lngs[AppData::SAVEL_TRIAL_STATE],
                         begin = lngs[AppData::SAVEL_TRIAL_BEGIN], trials = app.trialEvents_] {
      lngs[AppData::SAVEL_TRIAL_STATE] = state;
      lngs[AppData::SAVEL_TRIAL_BEGIN] = begin;
      app.trialEvents_ = trials;
    });
    lngs[AppData::SAVEL_TRIAL_STATE] = 1;
    lngs[AppData::SAVEL_TRIAL_BEGIN] = AppData::GetTimeMillis() - 6 * 24 * HOUR - 60'000;
    app.trialEvents_ = {};
    app.UpdateTrialEvents();
    const auto& trials = app.trialEvents_;
    EXPECT_FALSE(trials.IsNull()) << "no week of trials started";
    for (int32_t i = 0; !trials.IsNull() && i < trials.Length(); ++i) {
      if (!trials[i]) continue;
      trials[i]->achieve_ = i < achieved;
      trials[i]->count_ = i < achieved ? trials[i]->terms_ : trials[i]->terms_ / 2;
    }
  }
  SubFormPtr TrialsRevealed() {
    StartTrials(4);
    const SubFormPtr form = Open(std::make_shared<SubForm>(SubForm::TYPE_TRIAL_RESULT));
    for (int32_t i = 0; i < 120 && form->select_ < 7; ++i) Press(orvel::Canvas::KEY_SELECT);
    Frame();
    return form;
  }
  // The storage with two aircraft deposited and three in the hangar.
  SubFormPtr StorageOfPlanes() {
    KeepHangar();
    AppData& app = App();
    for (const int32_t model : {20, 22}) HangarPlane(model);
    app.trunkAirplanes_.clear();
    for (const int32_t model : {21, 23}) {
      app.trunkAirplanes_.push_back(std::make_shared<game::Airplane>(game::RecordAt(app.airplaneData_, model)));
    }
    return Open(std::make_shared<SubForm>(SubForm::TYPE_TRUNK_ROOM));
  }
  // A screen of a battle the table's maker sets up, the battle left when
  // the case closes.
  SubFormPtr InBattle(int32_t type) {
    cleanUps_.push_back([this] {
      App().field_.reset();
      App().challengeContact_.reset();
    });
    return Open(MakeType(type));
  }
  // The contact of another team met in battle: its name as a hostile
  // player gives it, its pilots the content's.
  SubFormPtr ContactOfATeam() {
    const SubFormPtr form = InBattle(SubForm::TYPE_CONTACT);
    if (const auto& team = App().challengeContact_) {
      team->teamName_ = sys::Array<String>{String(u"<1>南の\t風")};
      team->members_[0] = OthersPilot(5, 21);
      team->members_[1] = OthersPilot(6, 22);
      team->teamRank_ = 4;
    }
    Frames(2);
    return form;
  }
  // The development switch on for the case.
  void DebugBuild() {
    cleanUps_.push_back([was = static_cast<bool>(orvel::Config::DEBUG)] { orvel::Config::DEBUG = was; });
    orvel::Config::DEBUG = true;
  }
  // The content's decorations found, the first with three of its ranks
  // acquired on their dates.
  void FindDecorations() {
    const int64_t now = AppData::GetTimeMillis();
    for (const auto& deco : App().decorationData_) {
      if (!deco) continue;
      cleanUps_.push_back([deco, state = deco->state_, rank = deco->acquireRank_, dates = deco->acquireDate_,
                           ok = deco->acquireOk_] {
        deco->state_ = state;
        deco->acquireRank_ = rank;
        deco->acquireDate_ = dates;
        deco->acquireOk_ = ok;
      });
      deco->state_ = game::BaseData::STATE_FINDED;
    }
    const auto& first = App().decorationData_.Length() > 0 ? App().decorationData_[0] : nullptr;
    if (!first || first->images_.IsNull()) return;
    const int32_t ranks = first->images_.Length();
    first->acquireRank_ = std::min(3, ranks);
    first->acquireDate_ = game::LongArray(ranks);
    for (int32_t i = 0; i < ranks; ++i) first->acquireDate_[i] = i < first->acquireRank_ ? now - (3 - i) * 40 * HOUR : -1;
  }
  // A ceremony run until it reads the key.
  SubFormPtr CeremonyAtItsKey(SubFormPtr form, int32_t frames) {
    Open(form);
    for (int32_t i = 0; i < frames && !form->switch1_; ++i) Frame();
    EXPECT_TRUE(form->switch1_) << "the ceremony never reached its key";
    return form;
  }
  SubFormPtr Band4Case(int32_t type) {
    AppData& app = App();
    switch (type) {
      case SubForm::TYPE_INVENTORY_SELECT: {
        PutTools();
        auto form = std::make_shared<SubForm>(type);
        form->list2_ = game::IntArray{-1, 0};
        return Open(form);
      }
      case SubForm::TYPE_USE_INVENTORY_SELECT: {
        PutTools();
        // The inventory the sortie's plan loaded.
        cleanUps_.push_back([&app, slots = app.advInventory_] { app.advInventory_ = slots; });
        const auto tools = SortieTools();
        EXPECT_GE(tools.size(), 2u) << "the content's tools a sortie loads";
        app.advInventory_ = sys::Array<std::shared_ptr<game::ItemData>>(4);
        for (size_t i = 0; i < tools.size() && i < 3; ++i) app.advInventory_[static_cast<int32_t>(i)] = tools[i];
        return Open(std::make_shared<SubForm>(type));
      }
      case SubForm::TYPE_USE_TOOL_SELECT: PutTools(); return Open(std::make_shared<SubForm>(type));
      case SubForm::TYPE_USE_TOOL: {
        PutTools();
        auto form = std::make_shared<SubForm>(type);
        for (const auto& tool : app.toolCafes_) {
          if (tool && tool->GetStock() > 0) {
            form->itemData_ = tool;
            break;
          }
        }
        EXPECT_TRUE(form->itemData_) << "no tool of the content is used on the base";
        return Open(form);
      }
      case SubForm::TYPE_COMPOSE_MATERIAL: return ComposeWithMaterials();
      case SubForm::TYPE_COMPOSE_EXECUTE: return ComposedResult();
      case SubForm::TYPE_AIRPLANE_BOOK:
      case SubForm::TYPE_AIRPLANE_BOOKLIST: AcquireModels(); return Open(MakeType(type));
      case SubForm::TYPE_CREATURE_LIST: FindCreatures(); return Open(std::make_shared<SubForm>(type));
      case SubForm::TYPE_CREATURE_BOOK: {
        // The album opened from the list's first row, as the list's select
        // opens it.
        FindCreatures();
        const SubFormPtr list = Open(std::make_shared<SubForm>(SubForm::TYPE_CREATURE_LIST));
        Frames(2);
        Tap(orvel::Canvas::KEY_SELECT);
        const auto book = std::dynamic_pointer_cast<SubForm>(Top());
        EXPECT_TRUE(book && book->type_ == type) << "the list opened no album";
        if (!book || book->type_ != type) return list;
        Frames(3);
        return book;
      }
      case SubForm::TYPE_ARENA: return ArenaOpponents();
      case SubForm::TYPE_ARENA_LOG: PutArenaLogs(); return Open(std::make_shared<SubForm>(type));
      case SubForm::TYPE_ARENA_REVANGE: return ArenaAnswer();
      case SubForm::TYPE_LOBBY: return LobbyOfTeams();
      case SubForm::TYPE_TRIAL_LIST: {
        StartTrials(2);
        const SubFormPtr form = Open(std::make_shared<SubForm>(type));
        Frames(3);
        return form;
      }
      case SubForm::TYPE_TRIAL_RESULT: return TrialsRevealed();
      case SubForm::TYPE_CONTACT: return ContactOfATeam();
      case SubForm::TYPE_TRUNK_ROOM: return StorageOfPlanes();
      case SubForm::TYPE_ITEM_TEST:
      case SubForm::TYPE_JOB_TEST: DebugBuild(); return Open(MakeType(type));
      case SubForm::TYPE_CONSORT_RESULT: {
        const SubFormPtr form = InBattle(type);
        Frames(10);
        return form;
      }
      case SubForm::TYPE_CARD_REPAINT: return InBattle(type);
      case SubForm::TYPE_ADV_SPECIAL_BONUS: {
        // The stage's clear bonus, two gems, out of the casket (the
        // content's stages give none, so the set-up finds none to credit).
        const SubFormPtr form = Open(MakeType(type));
        form->data_ = std::make_shared<game::DataPack>(std::make_shared<game::Item>(game::RecordAt(app.itemData_, 713)));
        form->data_->opt_ = {2};
        Frames(45);
        return form;
      }
      case SubForm::TYPE_TOWN_GROWTH: {
        // The count-up skipped by select twice and the growth shown applied.
        for (const auto& town : app.townData_) {
          if (!town) continue;
          cleanUps_.push_back([town, growth = town->growth_, revise = town->growthRevise_, state = town->state_] {
            town->growth_ = growth;
            town->growthRevise_ = revise;
            town->state_ = state;
          });
        }
        const SubFormPtr form = Open(MakeType(type));
        Frames(2);
        Tap(orvel::Canvas::KEY_SELECT);
        Tap(orvel::Canvas::KEY_SELECT);
        Frames(10);
        EXPECT_EQ(form->mode_, 2) << "the growth applied";
        return form;
      }
      case SubForm::TYPE_DECORATION_INFO: FindDecorations(); return Open(std::make_shared<SubForm>(type));
      case SubForm::TYPE_RATING_UP: return CeremonyAtItsKey(std::make_shared<SubForm>(type), 60);
      case SubForm::TYPE_ACQUIRE_DECORATION: {
        FindDecorations();
        if (app.decorationData_.Length() > 0 && app.decorationData_[0]) app.decorationData_[0]->acquireOk_ = true;
        return CeremonyAtItsKey(std::make_shared<SubForm>(type), 200);
      }
      case SubForm::TYPE_ENDING: {
        cleanUps_.push_back([&app] { app.Off(AppData::FLAG_ENDING); });
        app.On(AppData::FLAG_ENDING);
        return CeremonyAtItsKey(std::make_shared<SubForm>(type), 60);
      }
      default: return nullptr;
    }
  }
  // Opens the type, runs the frames and returns the last picture; every
  // screen over the base is closed again. With `alone`, also what the screen
  // adds: the base drawn alone, then the base with the screen drawn over it,
  // in the same frame.
  struct Pictures {
    engine::FrameImage shot, base, over;
  };
  Pictures Run(int32_t type, bool alone = false) {
    const SubFormPtr form = OpenCase(type);
    Pictures p;
    for (int32_t i = 0; i < kFrames; ++i) {
      Frame();
      RenderPicture(*form);
      p.shot = Shot();
    }
    if (alone) {
      p.base = ShotOf([this](orvel::Graphics& g) { Base().Draw(g); });
      p.over = ShotOf([&](orvel::Graphics& g) {
        Base().Draw(g);
        form->Draw(g);
      });
    }
    CloseToBase();
    return p;
  }
  // Each type of the band against golden/<band>/<type>.png, the band's
  // pictures tiled into one sheet.
  void MatchBand(int32_t band, const std::vector<int32_t>& types) {
    const GoldenFolder golden(testsupport::SourceDir() / "tests/game/menus/golden", TestOutput("gallery"));
    if (!golden.FontMismatch().empty()) GTEST_SKIP() << golden.FontMismatch();
    std::vector<engine::FrameImage> sheet;
    const std::string folder = std::to_string(band) + "/";
    for (const int32_t type : types) {
      SCOPED_TRACE("type " + std::to_string(type));
      const engine::FrameImage shot = Run(type).shot;
      sheet.push_back(shot);
      EXPECT_EQ(golden.Check(folder + std::to_string(type), shot), "");
    }
    if (sheet.empty()) return;
    const fs::path sheetFile = golden.OutDir() / ("band" + std::to_string(band) + ".png");
    engine::WritePng(sheetFile.string(), Tile(sheet, 8).View());
    RecordProperty("sheet", sheetFile.string());
  }
  void FailAcrossBand(const std::vector<int32_t>& types) {
    game::GameView& view = game::GameView::GetInstance();
    for (const bool shrunk : {false, true}) {
      view.SetSize(shrunk ? 200 : 240, shrunk ? 220 : 280);
      for (const int32_t type : types) {
        SCOPED_TRACE("type " + std::to_string(type) + (shrunk ? " in a shrunk window" : ""));
        const SubFormPtr form = OpenCase(type);
        Frames(kFrames);
        g_.PushOrigin(3, 4, false);
        // Every one of the first primitives, then points spread over the rest.
        constexpr size_t kFirst = 8, kSpread = 24;
        const FailureRun run = FailEachPrimitive(
            g_, [&] { form->Draw(g_); },
            [](size_t i, size_t n) { return i + (i < kFirst ? 1 : std::max<size_t>(1, n / kSpread)); });
        EXPECT_GT(run.primitives, 0u) << "the screen draws nothing";
        EXPECT_GT(run.reached, 0u) << "no failure reached the drawing";
        g_.PopOrigin();
        CloseToBase();
      }
    }
    view.SetSize(240, 280);
  }
};

// The stamina and money dialogs' medal buttons name the medal picture in
// their captions' markup: with the text layout on, as the boot leaves it,
// the caption draws the picture rather than spelling its markup out.
TEST_F(Gallery, TheMedalDialogsCaptionsDrawTheMedalPicture) {
  // The pictures and texts of the dialog, as the table's first maker of
  // its type makes it, drawn over the base.
  const auto drawn = [this](int32_t type) {
    const SubFormPtr form = Open(MakeType(type));
    Frames(kFrames);
    DrawRecorder recorder;
    Shot();
    std::vector<DrawRecorder::Call> calls = recorder.Calls();
    CloseToBase();
    return calls;
  };
  const auto pictures = [](const std::vector<DrawRecorder::Call>& calls) {
    return std::count_if(calls.begin(), calls.end(), [](const auto& c) { return c.name == "DrawImage"; });
  };
  for (const int32_t type : {SubForm::TYPE_DIALOG_STAMINA, SubForm::TYPE_DIALOG_MONEY}) {
    SCOPED_TRACE("type " + std::to_string(type));
    const std::vector<DrawRecorder::Call> with = drawn(type);
    bool laidOut = false;
    for (const auto& call : with) {
      EXPECT_EQ(call.text.find("(pic=medal)"), std::string::npos) << call.name << " spells the markup: " << call.text;
      laidOut = laidOut || (call.name == "DrawString2" && call.text.find("<pic=medal>") != std::string::npos);
    }
    EXPECT_TRUE(laidOut) << "the caption goes to the text layout";
    const auto medal = orvel::TextLayout::GetPictograph(u"medal");
    ASSERT_TRUE(medal);
    orvel::TextLayout::RemovePictograph(u"medal");
    const std::vector<DrawRecorder::Call> without = drawn(type);
    PutPictographs();
    EXPECT_GT(pictures(with), pictures(without)) << "the medal picture is one of the pictures drawn";
  }
}

TEST_F(Gallery, BandOneMatchesItsGoldensAndTheBlankTypesShowTheBareBase) {
  const auto started = std::chrono::steady_clock::now();
  const GoldenFolder golden(testsupport::SourceDir() / "tests/game/menus/golden", TestOutput("gallery"));
  if (!golden.FontMismatch().empty()) GTEST_SKIP() << golden.FontMismatch();
  std::vector<engine::FrameImage> sheet;
  const engine::FrameImage base = Shot();
  sheet.push_back(base);
  EXPECT_EQ(golden.Check("1/base", base), "");
  for (const int32_t type : kBand1Drawn) {
    SCOPED_TRACE("type " + std::to_string(type));
    const engine::FrameImage shot = Run(type).shot;
    sheet.push_back(shot);
    EXPECT_EQ(golden.Check("1/" + std::to_string(type), shot), "");
  }
  for (const int32_t type : kBand1Blank) {
    SCOPED_TRACE("type " + std::to_string(type) + ", which draws nothing");
    const Pictures p = Run(type, true);
    sheet.push_back(p.shot);
    const engine::FrameImage& shot = p.over;
    const engine::FrameImage& before = p.base;
    const PictureDiff d = Compare(shot, before);
    if (!d.Passes()) {
      const fs::path actual = golden.OutDir() / ("blank-" + std::to_string(type) + ".actual.png");
      const fs::path diff = golden.OutDir() / ("blank-" + std::to_string(type) + ".diff.png");
      engine::WritePng(actual.string(), shot.View());
      engine::WritePng(diff.string(), DiffPicture(shot, before).View());
      ADD_FAILURE() << d.offPixels << " pixels differ from the bare base; the picture is " << actual.string()
                    << ", the difference " << diff.string();
    }
  }
  const fs::path sheetFile = golden.OutDir() / "band1.png";
  engine::WritePng(sheetFile.string(), Tile(sheet, 8).View());
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  RecordProperty("sheet", sheetFile.string());
  RecordProperty("milliseconds", static_cast<int>(took.count()));
}

TEST_F(Gallery, BandTwoMatchesItsGoldens) { MatchBand(2, kBand2Drawn); }

TEST_F(Gallery, BandThreeMatchesItsGoldens) { MatchBand(3, kBand3Drawn); }

TEST_F(Gallery, BandFourMatchesItsGoldens) { MatchBand(4, kBand4Drawn); }

// A failure at a primitive of a screen's drawing leaves the drawing
// context's stacks as the drawing found them and closes the game view's
// scaled window: each screen fails at its first primitives, then at points
// spread over the rest of its drawing.
TEST_F(Gallery, BandFiveMatchesItsGoldens) { MatchBand(5, kBand5Drawn); }

// Every screen number has its picture kept: a golden of its band, or, for
// a number that draws nothing, the bare base's.
TEST(GalleryBands, EveryNumberFromZeroTo213HasAKeptPicture) {
  const fs::path folder = testsupport::SourceDir() / "tests/game/menus/golden";
  std::vector<std::pair<int32_t, std::string>> kept;
  const auto band = [&](int32_t number, const auto& types) {
    for (const int32_t type : types) kept.emplace_back(type, std::to_string(number) + "/" + std::to_string(type));
  };
  band(1, kBand1Drawn);
  band(2, kBand2Drawn);
  band(3, kBand3Drawn);
  band(4, kBand4Drawn);
  band(5, kBand5Drawn);
  for (const int32_t type : kBand1Blank) kept.emplace_back(type, "1/base");
  for (int32_t type = 0; type < 214; ++type) {
    SCOPED_TRACE("type " + std::to_string(type));
    const auto at = std::find_if(kept.begin(), kept.end(), [type](const auto& k) { return k.first == type; });
    ASSERT_NE(at, kept.end()) << "in no band";
    EXPECT_EQ(std::count_if(kept.begin(), kept.end(), [type](const auto& k) { return k.first == type; }), 1)
        << "in more than one band";
    EXPECT_TRUE(fs::is_regular_file(folder / (at->second + ".png"))) << "no picture " << at->second;
  }
}

TEST_F(Gallery, BandTwoLeavesTheStacksAsFoundWhenAPrimitiveFails) { FailAcrossBand(kBand2Drawn); }

TEST_F(Gallery, BandThreeLeavesTheStacksAsFoundWhenAPrimitiveFails) { FailAcrossBand(kBand3Drawn); }

TEST_F(Gallery, BandFourLeavesTheStacksAsFoundWhenAPrimitiveFails) { FailAcrossBand(kBand4Drawn); }

TEST_F(Gallery, BandFiveLeavesTheStacksAsFoundWhenAPrimitiveFails) { FailAcrossBand(kBand5Drawn); }

}  // namespace
}  // namespace gametest
