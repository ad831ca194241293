// The gallery's scenes of the sortie's preparation and lunch, the
// fighter's status, the login news and the special training.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/host/Frame.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/data/ItemData.h"
#include "game/data/SkillData.h"
#include "game/data/StageData.h"
#include "game/model/Airplane.h"
#include "game/model/ArenaTeam.h"
#include "game/model/Fighter.h"
#include "tests/game/menus/GalleryBench.h"

namespace gametest {

// Pairs each screen type with a function that opens it in a state worth picturing. The set-up
// helpers at the top change the shared save, the item records and the hangar, and hand the earlier
// values to Undo, so one scene's changes need not reach the next. Content is put in place before a
// form opens, while cursors and handed-out points are set on the open form. The rows outlive this
// call, so their functions capture the helpers by value. The test below walks the rows, checks
// that each opens on top, and compares its picture with the bare base.
std::vector<GalleryBench::SceneRow> GalleryBench::SortieScenes() {
  using game::AppData;
  using game::Character;
  using game::ItemData;
  using game::SubForm;
  // The content's lunches cooked and still new, and the lunch opened in
  // the save, as the kitchen's story leaves them.
  const auto serveLunches = [](GalleryBench& b) {
    AppData& app = b.App();
    const int64_t flags = app.save_->lngs[AppData::SAVEL_FLAG];
    // Only adds to the flag word, so flags already on stay on. Undo writes the whole earlier word
    // back, which also drops any other flag switched on while the scene ran.
    app.save_->lngs[AppData::SAVEL_FLAG] |= 0x20000;
    b.Undo([&app, flags] { app.save_->lngs[AppData::SAVEL_FLAG] = flags; });
    for (const auto& data : app.itemData_) {
      if (!data || data->category_ != ItemData::CATEGORY_LUNCH) continue;
      const int32_t state = data->state_;
      const bool fresh = data->new_;
      data->state_ = game::BaseData::STATE_FINDED;
      data->new_ = true;
      // One undo for each lunch, holding its own copies, because the loop's reference is gone by
      // the time the undo runs.
      b.Undo([data, state, fresh] {
        data->state_ = state;
        data->new_ = fresh;
      });
    }
  };
  // The first stage of the content's first area, where a new game's
  // sorties go.
  const auto firstStage = [](GalleryBench& b) {
    for (const auto& stage : b.App().stageData_) {
      // A stage without an area, or one that costs no stamina, is passed over, so the form gets
      // both an area and a cost to show.
      if (stage && stage->GetArea() && stage->GetStaminaCost() >= 1) return stage;
    }
    // With no fitting stage the result is null, and callers must test it before reading the area
    // or the cost.
    return std::shared_ptr<game::StageData>();
  };
  // The money a few sorties leave.
  const auto purse = [](GalleryBench& b) {
    AppData& app = b.App();
    const int64_t money = app.save_->lngs[AppData::SAVEL_MONEY];
    app.save_->lngs[AppData::SAVEL_MONEY] = 12800;
    b.Undo([&app, money] { app.save_->lngs[AppData::SAVEL_MONEY] = money; });
  };
  // Two of the content's aircraft in the hangar, the leader flying the
  // first, as the first purchases leave them.
  const auto hangar = [](GalleryBench& b) {
    AppData& app = b.App();
    const auto leader = app.GetLeader();
    // The list and the leader's aircraft are copied here, before the loop adds anything. A leader
    // must already exist, as its aircraft is read at once.
    b.Undo([&app, leader, planes = app.airplanes_, flown = leader->plane_] {
      app.airplanes_ = planes;
      leader->plane_ = flown;
    });
    for (const int32_t model : {20, 21}) {
      auto plane = std::make_shared<game::Airplane>(game::RecordAt(app.airplaneData_, model));
      plane->Regist();
      app.AddAirplane(plane);
      // For a leader without an aircraft, model 20 is taken on the first pass and 21 finds the
      // place filled. A leader already flying keeps its own, and both models just join the hangar.
      if (!leader->plane_) leader->plane_ = plane;
    }
  };
  // Also the first step of the lunch choice below, which needs the form returned here for its
  // stage.
  const auto plan = [serveLunches, firstStage, purse, hangar](GalleryBench& b) {
    serveLunches(b);
    purse(b);
    hangar(b);
    auto form = std::make_shared<SubForm>(SubForm::TYPE_ADVENTURE_PLAN);
    form->stage_ = firstStage(b);
    if (form->stage_) form->area_ = form->stage_->GetArea();
    return b.Open(form);
  };
  return {
      {SubForm::TYPE_ADVENTURE_PLAN, plan},
      {SubForm::TYPE_ARENA_PLAN,
       [serveLunches, purse, hangar](GalleryBench& b) {
         serveLunches(b);
         purse(b);
         hangar(b);
         auto form = std::make_shared<SubForm>(SubForm::TYPE_ARENA_PLAN);
         form->arenaTeam_ = std::make_shared<game::ArenaTeam>();
         return b.Open(form);
       }},
      // The lunch box tapped on the sortie's preparation.
      {SubForm::TYPE_LUNCH_SELECT,
       [plan](GalleryBench& b) {
         // The preparation is opened first and given a frame, so the lunch choice lies over it as
         // the topmost screen.
         const auto sortie = plan(b);
         b.Frame();
         auto lunch = std::make_shared<SubForm>(SubForm::TYPE_LUNCH_SELECT);
         // The stage's departure cost is passed on, or 0 when no stage was found.
         lunch->value1_ = static_cast<int32_t>(sortie->stage_ ? sortie->stage_->GetDepartCost() : 0);
         lunch->value3_ = 0;
         auto shown = b.Open(lunch);
         // The second row if there is one: three lunches give min(1, 2) = 1, a single one gives 0,
         // and an empty list gives -1.
         shown->select_ = std::min(1, shown->list1_.Length() - 1);
         return shown;
       }},
      // Points handed to two statuses, the cursor on the second.
      {SubForm::TYPE_POWERUP_CHARA_PLAN,
       [](GalleryBench& b) {
         AppData& app = b.App();
         const int32_t points = app.save_->ints[AppData::SAVEI_POINT];
         app.save_->ints[AppData::SAVEI_POINT] = 120;
         b.Undo([&app, points] { app.save_->ints[AppData::SAVEI_POINT] = points; });
         auto form = b.Open(SubForm::TYPE_POWERUP_CHARA_PLAN);
         b.Frame();
         // The list is indexed by status number, looked up through MAIN_STATUS, while the cursor
         // counts positions in that table; hence 3 in both places. The 30 and 45 make 75 of the
         // 120 points.
         form->list1_[Character::MAIN_STATUS[0]] = 30;
         form->list1_[Character::MAIN_STATUS[3]] = 45;
         form->select_ = 3;
         return form;
       }},
      // The run while the points fly from the pilot to the statuses.
      {SubForm::TYPE_POWERUP_CHARA_EXEC,
       [](GalleryBench& b) {
         AppData& app = b.App();
         const auto leader = app.GetLeader();
         const int32_t points = app.save_->ints[AppData::SAVEI_POINT];
         // Cloned, so that what the run writes into the leader's arrays cannot alter the backup.
         const auto status = leader->powerupStatus_.Clone();
         const auto gauge = leader->powerupGauge_.Clone();
         b.Undo([&app, leader, points, status, gauge] {
           app.save_->ints[AppData::SAVEI_POINT] = points;
           leader->powerupStatus_ = status;
           leader->powerupGauge_ = gauge;
         });
         // Exactly the 30 and 45 handed out below.
         app.save_->ints[AppData::SAVEI_POINT] = 75;
         auto form = std::make_shared<SubForm>(SubForm::TYPE_POWERUP_CHARA_EXEC);
         form->chara_ = leader;
         // Every status needs its row before rows 0 and 3 can be written.
         for (int32_t i = 0; i < Character::STATUS_END; ++i) form->qlist1_.push_back(game::IntArray(10));
         form->qlist1_[0][0] = 30;
         form->qlist1_[3][0] = 45;
         b.Open(form);
         // Stops twelve frames into mode 3, in mid-flight. The limit of 400 keeps a run that never
         // gets there from hanging the test.
         for (int32_t i = 0; i < 400 && !(form->mode_ == 3 && form->frame_ >= 12); ++i) b.Frame();
         return form;
       }},
      // The squadron's first fighter during a sortie, a lunch and a skill
      // on it.
      {SubForm::TYPE_FIGHTER_STATUS,
       [hangar](GalleryBench& b) {
         // Must come before the loop over the members, which passes over anyone without an
         // aircraft.
         hangar(b);
         AppData& app = b.App();
         app.field_ = std::make_shared<game::Field>();
         app.field_->myGroup_ = std::make_shared<game::FieldGroup>();
         b.Undo([&app] { app.field_.reset(); });
         std::vector<std::shared_ptr<game::Fighter>> fighters;
         for (const auto& member : app.members_) {
           if (!member || !member->plane_) continue;
           auto fighter = std::make_shared<game::Fighter>();
           fighter->Init(game::Fighter::COORDTYPE_CENTER, member->plane_, 1, member, 0, 100, 100, false,
                         game::Fighter::DIR_RIGHT);
           fighter->SetShapeParts();
           fighter->SetPosition(0, 0, 3000);
           auto unit = std::make_shared<game::FieldUnit>();
           unit->Init(game::FieldUnit::TYPE_MEMBER, fighter);
           // Group, unit and fighter are tied to one another before Ready is called.
           unit->group_ = app.field_->myGroup_;
           fighter->unit_ = unit;
           app.field_->myGroup_->units_.push_back(unit);
           unit->Ready();
           fighters.push_back(fighter);
         }
         if (!fighters.empty()) {
           game::Fighter& first = *fighters.front();
           for (const auto& data : app.itemData_) {
             // The kitchen's lunch, not a ticket filed with the lunches.
             if (!data || data->category_ != ItemData::CATEGORY_LUNCH || data->explain_.IsEmpty()) continue;
             auto lunch = std::make_shared<game::FighterEnchant>();
             // An enchant names either an item or a skill, with -1 in the other field; the skill's
             // entry below is the mirror of this one.
             lunch->skillId_ = -1;
             lunch->itemId_ = data->id_;
             lunch->value_ = 10;
             lunch->turn_ = -1;
             first.enchants_.push_back(lunch);
             break;
           }
           for (const auto& skill : app.skillData_) {
             if (!skill || skill->IsBadEnchant() || skill->name_.IsNull() || skill->name_.IsEmpty()) continue;
             auto buff = std::make_shared<game::FighterEnchant>();
             buff->skillId_ = skill->id_;
             buff->itemId_ = -1;
             buff->level_ = 1;
             buff->value_ = 20;
             buff->turn_ = 3;
             first.enchants_.push_back(buff);
             break;
           }
           // Called once both enchants are on the fighter, so the update takes in the two
           // together.
           first.UpdateStatus(true);
         }
         auto form = std::make_shared<SubForm>(SubForm::TYPE_FIGHTER_STATUS);
         form->fighters_ = fighters;
         b.Open(form);
         b.Frame();
         // The skill chosen, its effect shown below the list.
         form->select_ = std::min<int32_t>(1, static_cast<int32_t>(fighters.empty() ? 0 : fighters[0]->enchants_.size()) - 1);
         return form;
       }},
      // The day's bulletin, opened.
      {SubForm::TYPE_LOGIN_NEWS,
       [](GalleryBench& b) {
         AppData& app = b.App();
         const int64_t flags = app.save_->lngs[AppData::SAVEL_FLAG];
         app.save_->lngs[AppData::SAVEL_FLAG] |= AppData::FLAG_YARROW;
         b.Undo([&app, flags] { app.save_->lngs[AppData::SAVEL_FLAG] = flags; });
         auto form = std::make_shared<SubForm>(SubForm::TYPE_LOGIN_NEWS);
         form->list1_ = game::IntArray({2026, 12, 30, 3, 12, 0, 0, 0});
         b.Open(form);
         b.Frames(2);
         return form;
       }},
  };
}

TEST_F(GalleryBench, SortieScenesOpenAsAPlayerReachesThem) {
  // Taken before any scene opens, as the measure for all of them.
  const engine::FrameImage base = Picture(-1);
  std::filesystem::create_directories(TestOutput("gallery-preview"));
  for (const SceneRow& row : SortieScenes()) {
    SCOPED_TRACE(row.type);
    const SubFormPtr opened = row.open(*this);
    // A null screen ends the test here, since the next line reads through it; the other checks let
    // the walk go on to the remaining rows.
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->type_, row.type);
    EXPECT_EQ(Top(), opened) << "the scene's screen is on top";
    CloseToBase();
    const engine::FrameImage picture = Picture(row.type);
    // Any difference in the pixels is enough; how the screen should look is not judged here.
    EXPECT_NE(picture.Pixels(), base.Pixels()) << "the screen shows over the base";
    WritePreview(row.type, picture);
  }
}

}  // namespace gametest
