// A new member's job becomes known, and a guest's medal-shop goods are found
// when the guest is set.

#include <gtest/gtest.h>

#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/data/EventData.h"
#include "game/data/ItemData.h"
#include "game/data/JobData.h"
#include "game/model/DataPack.h"
#include "tests/support/game/StockWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::Character;
using orvel::String;

class CrewJobGuest : public StockWorld {
 protected:
  void SetUp() override {
    StockWorld::SetUp();
    AddCharacters(20);
    App().sysSave_ = AppData::NewSystemSave();
    sys::Array<std::shared_ptr<game::JobData>> jobs(3);
    for (int32_t i = 0; i < jobs.Length(); ++i) {
      jobs[i] = std::make_shared<game::JobData>();
      jobs[i]->id_ = i;
    }
    App().jobData_ = jobs;
  }
  std::shared_ptr<Character> Pilot(int32_t id, int32_t job) {
    const auto& c = App().characters_[id];
    c->job_ = job;
    c->state_ = Character::STATE_FINDED;
    return c;
  }
};

TEST_F(CrewJobGuest, EmployingFindsTheMembersJobWithoutAPopUp) {
  AppData& app = App();
  auto& jobs = app.jobData_;
  jobs[1]->state_ = game::BaseData::STATE_FINDED;
  jobs[1]->new_ = false;
  // Job 2's finds script fails part way: the member is employed all the same.
  jobs[2]->findsScript_ = game::EventData::ReadScript(String(u"8"));
  struct Case {
    const char* what;
    int32_t chara, job;
    bool newMark;
  } cases[] = {{"an unfound job", 1, 0, true}, {"a found job stays as it was", 2, 1, false},
               {"a job whose script fails", 3, 2, true}};
  for (const Case& c : cases) {
    const auto pilot = Pilot(c.chara, c.job);
    app.Employ(pilot);
    EXPECT_EQ(pilot->state_, Character::STATE_MEMBER) << c.what;
    EXPECT_EQ(app.members_.back(), pilot) << c.what;
    EXPECT_EQ(jobs[c.job]->state_, game::BaseData::STATE_FINDED) << c.what;
    EXPECT_EQ(jobs[c.job]->new_, c.newMark) << c.what;
  }
  EXPECT_TRUE(app.popupMessages_.empty());
  // A pilot without a job record is employed too.
  const auto jobless = Pilot(4, 7);
  app.Employ(jobless);
  EXPECT_EQ(jobless->state_, Character::STATE_MEMBER);
}

TEST_F(CrewJobGuest, SettingAGuestFindsTheMedalShopGoodsTiedToIt) {
  AppData& app = App();
  const int32_t guest = AppData::CHARA_PAINT_SHOP;
  // Medal-shop goods tied to the guest (0), to another person (1), a tool
  // tied to the guest (2), and a medal-shop good tied to an item (3).
  auto tied = [&](int32_t id, int32_t category) {
    auto record = AddItemRecord(id, category, 0);
    record->platforms_[0] = 1;  // offered on this platform
    return record;
  };
  const auto own = tied(0, game::ItemData::CATEGORY_MEDALSHOP);
  own->medalRelationData_ = std::make_shared<game::DataPack>(app.characters_[guest]);
  const auto other = tied(1, game::ItemData::CATEGORY_MEDALSHOP);
  other->medalRelationData_ = std::make_shared<game::DataPack>(app.characters_[3]);
  const auto tool = tied(2, game::ItemData::CATEGORY_ITEM);
  tool->medalRelationData_ = std::make_shared<game::DataPack>(app.characters_[guest]);
  const auto byItem = tied(3, game::ItemData::CATEGORY_MEDALSHOP);
  byItem->medalRelationData_ = std::make_shared<game::DataPack>(tool);
  for (const bool reset : {false, true}) {
    for (const auto& r : {own, other, tool, byItem}) r->state_ = game::BaseData::STATE_UNFINDED;
    app.SetGuestChara(guest, reset);
    EXPECT_EQ(Int(AppData::SAVEI_GUEST_CHARA), guest) << reset;
    EXPECT_EQ(own->state_, game::BaseData::STATE_FINDED) << reset;
    EXPECT_EQ(other->state_, game::BaseData::STATE_UNFINDED) << reset;
    EXPECT_EQ(tool->state_, game::BaseData::STATE_UNFINDED) << reset;
    EXPECT_EQ(byItem->state_, game::BaseData::STATE_UNFINDED) << reset;
  }
  // The reset still draws the paint colours.
  EXPECT_EQ(app.save_->strs[AppData::SAVES_PAINT_COLORS].Length(), 5);
}

}  // namespace
}  // namespace gametest
