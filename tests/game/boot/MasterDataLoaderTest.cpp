// The master-data loader over small "xls" archives written by the jar
// writer: every entry the loader reads is present (most tables empty), and
// each test fills the tables it is about.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/runtime/util/IllegalFileException.h"
#include "game/boot/MasterDataLoader.h"
#include "game/core/AppData.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/EffectData.h"
#include "game/data/EmblemData.h"
#include "game/data/EventData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/QuestData.h"
#include "game/data/SkillData.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "tests/support/game/DataKit.h"
#include "tests/support/game/GameWorld.h"
#include "tools/jarpack/JarWriter.h"

namespace gametest {
namespace {

using game::AppData;
using game::MasterDataLoader;

// Entries that SetUp writes as empty text, so each of these tables holds no records until a test
// fills it. An absent entry makes the load throw, as the "missing table" case shows with jobs.txt,
// so a table the loader requires must be listed here or be set in SetUp.
constexpr const char* TABLES[] = {
    "events.txt",        "attributes.txt",  "charas.txt",          "resident_talks.txt", "items.txt",
    "wappens.txt",       "campaigns.txt",   "trials.txt",          "photoBonus.txt",     "floors.txt",
    "decorations.txt",   "team_ratings.txt", "reinforce_groups.txt", "technology.txt",   "trainings.txt",
    "airplanes.txt",     "creatures.txt",   "partsCategories.txt", "parts.txt",          "emblems.txt",
    "bullets.txt",       "jobs.txt",        "areas.txt",           "quests.txt",         "skills.txt",
    "specialEffects.txt", "effects.txt",    "mapEvents.txt",       "randomEvents.txt",   "towns.txt",
    "stages.txt",        "lots.txt"};

std::string Utf8(const orvel::String& s) { return s.ToUtf8(); }

// The rows are joined by line feeds with none after the last, so a test that wants a final line
// feed adds it itself. No rows give an empty text.
std::string Lines(const std::vector<RowKit>& rows) {
  std::string text;
  for (size_t i = 0; i < rows.size(); ++i) text += (i == 0 ? "" : "\n") + Utf8(rows[i].Line());
  return text;
}

// An event record line: id, terms script.
std::string EventLine(int id, const std::string& terms) {
  // Four empty cells put the id in column 4 and the terms in column 8; the last tab leaves an
  // empty cell at the end. EventLine(2, "0,2,55") gives the cells 2, ev2, 0, 0 and "0,2,55" after
  // the four empty ones.
  return "\t\t\t\t" + std::to_string(id) + "\tev" + std::to_string(id) + "\t0\t0\t" + terms + "\t";
}

// A test changes entries_ first and then calls Load, which packs the map as it stands at that
// moment into an archive and loads it into App(). Changes made after Load have no effect until the
// next one.
class MasterData : public GameWorld {
 protected:
  // The defaults together form an archive that loads without an error, so a test that breaks one
  // entry can put the failure down to that entry.
  void SetUp() override {
    GameWorld::SetUp();
    for (const char* name : TABLES) entries_[name] = "";
    // Pages are parted by a bar. The blank at the front and the line feed at the end are there to
    // be trimmed: the pages are expected as "page one" and "page two".
    entries_["manual.txt"] = " page one |page two\n";
    // The blank after the bar is there to be kept, unlike the one in the manual: the second talk
    // is expected as " b".
    entries_["talk.txt"] = "a\t1| b";
    // News entries are parted by a bar and their cells by tabs: a number for the type, the title
    // and the text.
    entries_["news.txt"] = "3\tTitle\tBody|7\tT2\tB2";
    entries_["evtmsgs.txt"] = "m0|m1|m2";
    entries_["strtbl.txt"] = "s0\ns1";
  }

  // The map is walked in name order, so the archive does not depend on the order in which a test
  // sets its entries.
  sys::ByteArray Archive() const {
    std::vector<jarpack::JarEntry> list;
    for (const auto& [name, text] : entries_) {
      list.push_back(jarpack::JarEntry{.name = name, .content = {text.begin(), text.end()}, .flag = 0, .size = {}});
    }
    const auto jar = jarpack::WriteJar(list);
    // The array gets its full length here because std::copy writes into elements that exist
    // already and does not make room for more.
    sys::ByteArray data(static_cast<int32_t>(jar.bytes.size()));
    std::copy(jar.bytes.begin(), jar.bytes.end(), data.Data());
    return data;
  }

  // Runs the loader; codes_ and steps_ record its progress.
  MasterDataLoader& Load() {
    // Each call replaces the loader, so a reference from an earlier Load no longer holds. codes_
    // and steps_ are not cleared and go on growing over several loads in one test.
    loader_ = std::make_unique<MasterDataLoader>(
        App(), MasterDataLoader::Progress{.code = [this](int32_t c) { codes_.push_back(c); },
                                          .step = [this] { ++steps_; }});
    // The loader is already in loader_ when this runs, so after a throw a test can still ask
    // loader_->Code() for the step that failed.
    loader_->Load(Archive());
    return *loader_;
  }

  std::map<std::string, std::string> entries_;
  std::unique_ptr<MasterDataLoader> loader_;
  std::vector<int32_t> codes_;
  int steps_ = 0;
};

TEST(ExperienceTable, GrowsByTheLevelStepsAndTheFactorsOfTheHighLevels) {
  const sys::IntArray table = MasterDataLoader::ExperienceTable();
  ASSERT_EQ(table.Length(), 160);
  // The need grows by 15 a level up to 90 and then by 17: 90, 107, 124.
  const std::vector<int32_t> first{30, 45, 60, 75, 90, 107, 124};
  for (int32_t i = 0; i < static_cast<int32_t>(first.size()); ++i) EXPECT_EQ(table[i], first[i]) << i;
  EXPECT_EQ(table[99], 7205);
  // From here a factor applies on top of the step: 7205 + 190 is 7395, and twice that is 14790.
  // Forty more steps of 190 bring the plain need to 14995 at index 140, where the factor is 30.
  EXPECT_EQ(table[100], 14790);
  // The need at level 141 is 15185 - 190 (the step by then), times 30.
  EXPECT_EQ(table[140], 14995 * 30);
  // The factor ends here, so the need drops from 449850 to the plain 14995 + 190. The last entry,
  // 18 steps further on, is 18605.
  EXPECT_EQ(table[141], 15185);
  EXPECT_EQ(table[159], 15185 + 18 * 190);
}

TEST_F(MasterData, ReadsTheTextEntriesAndCountsItsStepsUpToTheExperienceTable) {
  // The table is set to the 160 entries that ExperienceTable gives before the load runs; the 7205
  // found at index 99 afterwards shows that the load put the needs into the application's data.
  App().nextExpTable_ = sys::IntArray(160);
  Load();
  // A whole load makes exactly STEPS steps; a load that throws makes fewer, which the bad-entry
  // test checks. A step added to the loader has to be counted in STEPS as well.
  EXPECT_EQ(steps_, MasterDataLoader::STEPS);
  ASSERT_FALSE(codes_.empty());
  // Only the first and the last code are compared, since the codes between them are no plain count
  // upwards: the floor table reports 2475.
  EXPECT_EQ(codes_.front(), 242);
  EXPECT_EQ(codes_.back(), 254);
  EXPECT_EQ(App().nextExpTable_[99], 7205);

  const AppData& app = App();
  ASSERT_EQ(app.manualTexts_.Length(), 2);
  EXPECT_EQ(Utf8(app.manualTexts_[0]), "page one");
  EXPECT_EQ(Utf8(app.manualTexts_[1]), "page two");
  ASSERT_EQ(app.talks_.Length(), 2);
  EXPECT_EQ(Utf8(app.talks_[1]), " b");
  ASSERT_EQ(app.newsTypes_.Length(), 2);
  EXPECT_EQ(app.newsTypes_[1], 7);
  EXPECT_EQ(Utf8(app.newsTitles_[0]), "Title");
  EXPECT_EQ(Utf8(app.newsTexts_[1]), "B2");
  ASSERT_EQ(app.eventMsgs_.Length(), 3);
  EXPECT_EQ(Utf8(app.eventMsgs_[2]), "m2");
  // The string table is kept by EventData and not by AppData, and its texts are parted by line
  // feeds where the event messages are parted by bars.
  const auto strings = game::EventData::StringTable();
  ASSERT_EQ(strings.Length(), 2);
  EXPECT_EQ(Utf8(strings[1]), "s1");
}

TEST_F(MasterData, EventsArePlacedAtTheirIdsAndOnlyThoseThatMayRunAreUpdated) {
  // Term rows are {negate, term, arguments}: event 1 starts with TERM_NG,
  // event 2 waits for event 55 (a row starting with 0 that is no TERM_NG).
  entries_["events.txt"] = EventLine(4, "") + "\n" + EventLine(1, "0,0&0,2,5") + "\n" + EventLine(2, "0,2,55") + "\n";
  Load();
  const AppData& app = App();
  // The array reaches to the highest id, so id 4 gives five places, and the ids without a line, 0
  // and 3, stay null. Code that walks such a table has to expect gaps.
  ASSERT_EQ(app.eventData_.Length(), 5);
  EXPECT_FALSE(app.eventData_[0]);
  EXPECT_FALSE(app.eventData_[3]);
  EXPECT_EQ(app.eventData_[4]->id_, 4);
  // Line order; the event whose first term is TERM_NG is left out.
  ASSERT_EQ(app.updateEventData_.Length(), 2);
  EXPECT_EQ(app.updateEventData_[0]->id_, 4);
  EXPECT_EQ(app.updateEventData_[1]->id_, 2);
}

TEST_F(MasterData, ItemsGetTablesByCategoryAStackPerQualityAndTheirCombinations) {
  const int32_t QUALITY = game::ItemData::FLAG_QUALITY;
  // Column 4 is the id, column 7 the category and column 65 the flags. Column 55 lists
  // combinations as pairs of item id and result parted by "&": "3,1&7,-1" gives 1 with item 3 and
  // -1 with item 7.
  entries_["items.txt"] = Lines({
      ItemRow().Set(4, "5").Set(65, std::to_string(QUALITY)).Set(55, "3,1&7,-1"),  // material with qualities
      ItemRow().Set(4, "3").Set(7, "0").Set(34, "1,2"),                             // a cafe tool
      ItemRow().Set(4, "7"),                                                        // plain material
  });
  Load();
  const AppData& app = App();
  ASSERT_EQ(app.itemData_.Length(), 8);
  EXPECT_FALSE(app.itemData_[4]);
  // sort_ is the place of the line in the entry and not the order of the ids: the lines come as 5,
  // 3, 7.
  EXPECT_EQ(app.itemData_[5]->sort_, 0);
  EXPECT_EQ(app.itemData_[3]->sort_, 1);
  EXPECT_EQ(app.itemData_[7]->sort_, 2);

  ASSERT_EQ(app.itemDataTable_.Length(), game::ItemData::CATEGORY_END);
  const auto& materials = app.itemDataTable_[game::ItemData::CATEGORY_MATERIAL];
  ASSERT_EQ(materials.Length(), 2);
  EXPECT_EQ(materials[0]->id_, 5);
  EXPECT_EQ(materials[1]->id_, 7);
  ASSERT_EQ(app.itemDataTable_[0].Length(), 1);
  ASSERT_EQ(app.toolCafes_.Length(), 1);
  EXPECT_EQ(app.toolCafes_[0]->id_, 3);

  // Ids 3, 5 (three qualities) and 7 in id order: stacks 0, 1-3, 4.
  ASSERT_EQ(app.items_.size(), 5u);
  ASSERT_EQ(app.itemIndexTable_.Length(), 8);
  // An id without an item still has a row of one entry, -1, so reading entry 0 of any row stays
  // within bounds.
  EXPECT_EQ(app.itemIndexTable_[0].Length(), 1);
  EXPECT_EQ(app.itemIndexTable_[0][0], -1);
  EXPECT_EQ(app.itemIndexTable_[3][0], 0);
  // An item with the quality flag has one entry for each quality, which points at stacks that lie
  // side by side: quality 2 of item 5 is stack 3.
  ASSERT_EQ(app.itemIndexTable_[5].Length(), 3);
  for (int32_t q = 0; q < 3; ++q) {
    EXPECT_EQ(app.itemIndexTable_[5][q], 1 + q);
    const auto& stack = app.itemTable_[5][q];
    ASSERT_TRUE(stack) << q;
    EXPECT_EQ(stack->id_, 1 + q);
    EXPECT_EQ(stack->quality_, q);
    EXPECT_EQ(stack->stock_, 0);
    EXPECT_EQ(stack->itemId_, 5);
  }
  EXPECT_EQ(app.itemIndexTable_[7][0], 4);
  // The row of a missing id exists here too, but its stack is null.
  EXPECT_FALSE(app.itemTable_[4][0]);
  EXPECT_EQ(app.GetItemIndex(7, 0), 4);

  // Both records of a pair know it.
  EXPECT_EQ(app.itemData_[5]->GetCombination(7), -1);
  // The line of item 7 names no combination. The loader writes the pair into both records, so the
  // answer does not depend on which item is asked.
  EXPECT_EQ(app.itemData_[7]->GetCombination(5), -1);
  EXPECT_EQ(app.itemData_[5]->GetCombination(3), 1);
  EXPECT_EQ(app.itemData_[3]->GetCombination(5), 1);
}

// Item 9 has no line. The code is 246 and not the 245 of a bad item category, so combinations are
// resolved in a step of their own, after the one that checks the categories.
TEST_F(MasterData, ACombinationWithAMissingItemFailsTheItemStep) {
  entries_["items.txt"] = Lines({ItemRow().Set(4, "5").Set(55, "9,1")});
  // With an empty Progress nothing is told to the caller, and the code of the failed step is read
  // from the loader itself.
  MasterDataLoader loader(App(), {});
  try {
    loader.Load(Archive());
    FAIL() << "loaded";
  } catch (const orvel::IllegalFileException& e) {
    EXPECT_NE(Utf8(e.Message()).find("9"), std::string::npos) << Utf8(e.Message());
  }
  EXPECT_EQ(loader.Code(), 246);
}

TEST_F(MasterData, CombinationsCoverTheWholeItemTableAndTheIdsThatCanBeMarkedFound) {
  // Materials past the first 208 ids, in a table of 300 items.
  entries_["items.txt"] = Lines({ItemRow().Set(4, "210").Set(55, "223,1"), ItemRow().Set(4, "223"),
                                 ItemRow().Set(4, "299"), ItemRow().Set(4, "215").Set(55, "210,-1")});
  Load();
  const AppData& app = App();
  ASSERT_EQ(app.itemData_.Length(), 300);
  // 300 ids at two bits are 600 bits, which fill 18 words of 32 bits and part of a nineteenth.
  EXPECT_EQ(app.itemData_[210]->combinationBits_.Length(), 19);  // two bits for each of 300 ids
  EXPECT_EQ(app.itemData_[210]->GetCombination(223), 1);
  EXPECT_EQ(app.itemData_[223]->GetCombination(210), 1);
  EXPECT_EQ(app.itemData_[210]->GetCombination(215), -1);
  EXPECT_EQ(app.itemData_[215]->GetCombination(210), -1);
  // 0 means that the two items have no combination. Item 299 lies past the last id that can be
  // marked found, and it loads because no combination names it.
  EXPECT_EQ(app.itemData_[210]->GetCombination(299), 0);
  EXPECT_EQ(app.itemData_[299]->GetCombination(210), 0);
}

// Id 224 is the first one refused, one past the 223 that the test above accepts. The message has
// to name both the refused id and the last allowed one.
TEST_F(MasterData, ACombinationThatCouldNeverBeMarkedFoundFailsTheItemStep) {
  // The found combinations are saved for ids 0 to 223 only.
  entries_["items.txt"] = Lines({ItemRow().Set(4, "5").Set(55, "224,1"), ItemRow().Set(4, "224")});
  MasterDataLoader loader(App(), {});
  try {
    loader.Load(Archive());
    FAIL() << "loaded";
  } catch (const orvel::IllegalFileException& e) {
    EXPECT_NE(Utf8(e.Message()).find("224"), std::string::npos) << Utf8(e.Message());
    EXPECT_NE(Utf8(e.Message()).find("223"), std::string::npos) << Utf8(e.Message());
  }
  EXPECT_EQ(loader.Code(), 246);
}

TEST_F(MasterData, ResidentsAreTheTalkingCharactersThatWalkOrSit) {
  // talk_ column 5, motions_ column 7, groupBits_ column 9.
  entries_["charas.txt"] = Lines({
      CharacterRow().Set(5, "2").Set(7, "1,0,0,1").Set(9, "1"),  // walks and sits
      CharacterRow().Set(5, "-1").Set(7, "1,0,0,1").Set(9, "1"),  // no talk: no resident
      CharacterRow().Set(5, "3").Set(7, "1,0,0,0").Set(9, "2"),  // sits without the group bit
      CharacterRow().Set(5, "4").Set(7, "1,0,0,0").Set(9, "3"),  // sits
  });
  Load();
  const AppData& app = App();
  ASSERT_EQ(app.characters_.Length(), 4);
  // The line of each character is kept as it was read, beside the record made from it, and can be
  // compared whole.
  EXPECT_EQ(app.characterSource_.Length(), 4);
  EXPECT_EQ(app.characterSource_[2], CharacterRow().Set(5, "3").Set(7, "1,0,0,0").Set(9, "2").Line());
  // The resident lists hold indexes into characters_ and no records. Character 0 is in both lists,
  // as it walks and sits.
  ASSERT_EQ(app.walkResidents_.Length(), 1);
  EXPECT_EQ(app.walkResidents_[0], 0);
  // Sitting needs bit 1 of the group bits: character 3 has 3, which contains it, while character 2
  // has only 2 and is left out.
  ASSERT_EQ(app.sitResidents_.Length(), 2);
  EXPECT_EQ(app.sitResidents_[0], 0);
  EXPECT_EQ(app.sitResidents_[1], 3);
}

TEST_F(MasterData, PartsGoToTheirCategoriesAndEmblemsToTheirImages) {
  // Category 1 is left out on purpose: its place in the table must be an empty array, so that a
  // walk over the categories needs no null check.
  entries_["partsCategories.txt"] = Lines({PartsCategoryRow().Set(0, "0"), PartsCategoryRow().Set(0, "2")});
  entries_["parts.txt"] = Lines({PartsRow().Set(0, "9").Set(2, "2"), PartsRow().Set(0, "4").Set(2, "2"),
                                 PartsRow().Set(0, "6").Set(2, "0")});
  // The third record has a -1 between two images. It sets no image but keeps its place, so image 7
  // counts as the third of its record.
  entries_["emblems.txt"] = Lines({EmblemRow().Set(1, "1"), EmblemRow().Set(1, "3"),
                                   EmblemRow().Set(1, "5,-1,7").Set(2, "a,b,c")});
  Load();
  const AppData& app = App();
  ASSERT_EQ(app.partsDataTable_.Length(), 3);
  ASSERT_EQ(app.partsDataTable_[0].Length(), 1);
  EXPECT_EQ(app.partsDataTable_[0][0]->id_, 6);
  EXPECT_EQ(app.partsDataTable_[1].Length(), 0);
  ASSERT_EQ(app.partsDataTable_[2].Length(), 2);
  // Within a category the parts go by id: part 4 comes before part 9, though its line comes later.
  // sort_ still tells the line, 0 for part 9.
  EXPECT_EQ(app.partsDataTable_[2][0]->id_, 4);
  EXPECT_EQ(app.partsDataTable_[2][1]->id_, 9);
  EXPECT_EQ(app.partsData_[9]->sort_, 0);

  // The table goes from image number to record index times 100 plus the place within the record:
  // image 7 is in record 2 at place 2, so 202. Images without an emblem hold -1. Its 256 places
  // are why image 256 is refused in the bad-entry test.
  ASSERT_EQ(app.emblemTable_.Length(), 256);
  EXPECT_EQ(app.emblemTable_[1], 0);
  EXPECT_EQ(app.emblemTable_[3], 100);
  EXPECT_EQ(app.emblemTable_[5], 200);
  EXPECT_EQ(app.emblemTable_[7], 202);
  EXPECT_EQ(app.emblemTable_[6], -1);
  EXPECT_EQ(app.emblemTable_[0], -1);
}

TEST_F(MasterData, NormalAreasGoByLandformAndTheLastChallengeAreaIsKept) {
  const auto area = [](int id, int type, int landform) {
    return AreaRow().Set(0, std::to_string(id)).Set(3, std::to_string(type)).Set(7, std::to_string(landform));
  };
  entries_["areas.txt"] = Lines({area(6, 0, 4), area(2, 0, 4), area(3, game::AreaData::TYPE_CHALLENGE, 4),
                                 area(5, game::AreaData::TYPE_CHALLENGE, 1), area(1, 0, 9)});
  Load();
  const AppData& app = App();
  ASSERT_EQ(app.areaData_.Length(), 7);
  ASSERT_TRUE(app.challengeArea_);
  // Areas 3 and 5 are both challenge areas; the later line takes the place of the earlier one.
  EXPECT_EQ(app.challengeArea_->id_, 5);
  // The landforms are 0 to 9, always ten rows, and a landform of 10 fails the load. Areas in a row
  // go by id, so area 2 precedes area 6 against the line order.
  ASSERT_EQ(app.landformAreas_.Length(), 10);
  ASSERT_EQ(app.landformAreas_[4].Length(), 2);
  EXPECT_EQ(app.landformAreas_[4][0]->id_, 2);
  EXPECT_EQ(app.landformAreas_[4][1]->id_, 6);
  // The one area with landform 1 is a challenge area, and those are not listed by landform, so the
  // row is empty and not null.
  EXPECT_EQ(app.landformAreas_[1].Length(), 0);
  ASSERT_EQ(app.landformAreas_[9].Length(), 1);
  EXPECT_EQ(app.landformAreas_[0].Length(), 0);
}

// Quests and skills.
TEST_F(MasterData, QuestsGoToTheirIdsAndTakeTheTextsOfTheLineBeforeOnlyWithinTheTable) {
  // The last line read before this load is a collect quest with texts.
  game::QuestData earlier(QuestRow().Line());
  // An empty name or explanation is taken from the line before, whatever the ids. Quest 7 is the
  // first line and has nothing to take, while quest 4 takes the texts of quest 2, the line above
  // it.
  entries_["quests.txt"] = Lines({QuestRow().Set(0, "7").Set(1, "").Set(26, ""),
                                  QuestRow().Set(0, "2").Set(1, "Hunt").Set(5, "1").Set(6, "0"),
                                  QuestRow().Set(0, "4").Set(1, "").Set(5, "1").Set(6, "0").Set(26, "")});
  Load();
  const AppData& app = App();
  ASSERT_EQ(app.questData_.Length(), 8);
  EXPECT_FALSE(app.questData_[3]);
  EXPECT_EQ(Utf8(app.questData_[7]->name_), "") << "no text of an earlier load";
  EXPECT_EQ(Utf8(app.questData_[4]->name_), "Hunt");
  EXPECT_EQ(Utf8(app.questData_[4]->explain_), "Bring <1>.");
}

TEST_F(MasterData, SkillsGoToTheirIdsKeepTheirLineOrderAndFillTheResistanceAndAuraTables) {
  // Column 41 lists resistances, where "-1,0" stands for none, and column 58 is the aura. Skill 1
  // leaves column 58 at the row's default, aura 0, and skill 3 has -1, which puts it in no aura
  // row.
  entries_["skills.txt"] = Lines({SkillRow().Set(0, "6").Set(58, "2"), SkillRow().Set(0, "1").Set(41, "1,10&5,50"),
                                  SkillRow().Set(0, "3").Set(41, "-1,0").Set(58, "-1"),
                                  SkillRow().Set(0, "0").Set(58, "2")});
  Load();
  const AppData& app = App();
  ASSERT_EQ(app.skillData_.Length(), 7);
  ASSERT_EQ(app.sortedSkillData_.Length(), 4);
  std::vector<int32_t> order;
  for (int32_t i = 0; i < 4; ++i) order.push_back(app.sortedSkillData_[i]->id_);
  EXPECT_EQ(order, (std::vector<int32_t>{6, 1, 3, 0}));
  EXPECT_EQ(app.skillData_[3]->sort_, 2);
  // Both tables point at the same record, so a change made through one is seen through the other.
  EXPECT_EQ(app.skillData_[6], app.sortedSkillData_[0]);
  ASSERT_EQ(app.resistEnchantSkills_.Length(), 1);
  EXPECT_EQ(app.resistEnchantSkills_[0]->id_, 1);
  ASSERT_EQ(app.auraSkillData_.Length(), 3);
  ASSERT_EQ(app.auraSkillData_[0].Length(), 1);
  EXPECT_EQ(app.auraSkillData_[0][0]->id_, 1);
  EXPECT_EQ(app.auraSkillData_[1].Length(), 0);
  ASSERT_EQ(app.auraSkillData_[2].Length(), 2);
  EXPECT_EQ(app.auraSkillData_[2][0]->id_, 0) << "in id order";
  EXPECT_EQ(app.auraSkillData_[2][1]->id_, 6);
}

TEST_F(MasterData, ABadQuestOrSkillLineFailsNamingItsTable) {
  for (const char* table : {"quests.txt", "skills.txt"}) {
    SCOPED_TRACE(table);
    // Both tables are emptied in each round, or the bad line of the first round would still be
    // there in the second and fail under the wrong name.
    entries_["quests.txt"] = entries_["skills.txt"] = "";
    entries_[table] = "1\tonly two cells";
    try {
      Load();
      ADD_FAILURE() << "a short line was read";
    } catch (const orvel::IllegalFileException& e) {
      EXPECT_NE(Utf8(e.Message()).find(table), std::string::npos) << Utf8(e.Message());
    }
    EXPECT_EQ(loader_->Code(), 250);
  }
}

// Only the line feed at the very end is let through: an empty line before a record is an error,
// which the "empty line" case of lots.txt checks.
TEST_F(MasterData, AFinalLineFeedAddsNoRecord) {
  entries_["floors.txt"] = Lines({FloorRow()}) + "\n";
  entries_["lots.txt"] = Lines({LotRow().Set(0, "2")}) + "\n";
  Load();
  EXPECT_EQ(App().floorData_.Length(), 3);
  ASSERT_EQ(App().lotData_.Length(), 3);
  EXPECT_TRUE(App().lotData_[2]);
}

TEST_F(MasterData, EqualTextsOfTheRecordsShareOneObjectAndHiddenNamesAreEmptied) {
  entries_["items.txt"] = Lines({ItemRow().Set(4, "1").Set(62, "Hard."), ItemRow().Set(4, "2").Set(62, "Hard.")});
  entries_["events.txt"] = EventLine(0, "");
  entries_["effects.txt"] = Lines({EffectRow(0, 0, "")});
  MasterDataLoader& loader = Load();
  const AppData& app = App();
  // The two texts must be separate objects at first, or the checks after RegisterTexts would hold
  // without it doing anything.
  ASSERT_FALSE(ReferenceEquals(app.itemData_[1]->explain_, app.itemData_[2]->explain_));
  // Sharing is a call of its own that works on the loaded records, so it has to come after Load.
  loader.RegisterTexts();
  EXPECT_TRUE(ReferenceEquals(app.itemData_[1]->explain_, app.itemData_[2]->explain_));
  EXPECT_TRUE(ReferenceEquals(app.itemData_[1]->name_, app.itemData_[2]->name_));
  EXPECT_EQ(Utf8(app.itemData_[2]->explain_), "Hard.");
  const orvel::String empty = AppData::RegistString(orvel::String(u""));
  EXPECT_TRUE(ReferenceEquals(app.eventData_[0]->name_, empty));
  EXPECT_TRUE(ReferenceEquals(app.effectData_[0]->name_, empty));
}

TEST_F(MasterData, MedalShopEntriesAreTiedToWhatTheirScriptsHandOut) {
  // Category 9 makes the item a medal-shop entry. Column 61 is its script, with rows parted by
  // "&", and column 62 its own text.
  const auto shop = [](int id, const std::string& script, const std::string& explain) {
    return ItemRow().Set(4, std::to_string(id)).Set(7, "9").Set(61, script).Set(62, explain);
  };
  // A gift is packed into one number. With 0 in front the 7 at the end is an item id, so shop
  // entry 24 is tied to item 7; with 1 in front it gives no tie.
  const int32_t giftOf7 = AppData::PackElementsInfo({0, -1, -1, 7});
  const int32_t giftOfParts = AppData::PackElementsInfo({1, -1, -1, 7});
  entries_["items.txt"] = Lines({
      ItemRow().Set(4, "7").Set(62, "Item seven."),
      ItemRow().Set(4, "8").Set(7, "3"),  // a data item
      shop(20, "10,7", ""),
      shop(21, "23,2", ""),
      shop(22, "37,0", "Own text."),
      shop(23, "10,7&10,8", ""),
      shop(24, "34," + std::to_string(giftOf7), ""),
      shop(25, "10,7&34," + std::to_string(giftOfParts), ""),
      shop(26, "1,2&10,7", "Kept."),
  });
  // Floor 2 and character 0 have to exist for shop entries 21 and 22. A script that names a
  // missing floor fails the load.
  entries_["floors.txt"] = Lines({FloorRow().Set(0, "2").Set(6, "A lab.")});
  entries_["charas.txt"] = Lines({CharacterRow()});
  Load();
  const AppData& app = App();
  const auto relation = [&app](int id) { return app.itemData_[id]->medalRelationData_; };
  const auto explain = [&app](int id) { return Utf8(app.itemData_[id]->explain_); };

  ASSERT_TRUE(relation(20));
  EXPECT_EQ(relation(20)->GetItemData(false), app.itemData_[7]);
  // The shop entry has no text of its own and takes that of the item it hands out. Entry 22 has
  // one and keeps it.
  EXPECT_EQ(explain(20), "Item seven.");
  ASSERT_TRUE(relation(21));
  EXPECT_EQ(relation(21)->type_, game::DataPack::TYPE_FLOOR_DATA);
  EXPECT_EQ(explain(21), "A lab.");
  ASSERT_TRUE(relation(22));
  EXPECT_EQ(relation(22)->GetChara(), app.characters_[0]);
  EXPECT_EQ(explain(22), "Own text.");
  // The data item of the last row clears the tie; its text was taken first.
  EXPECT_FALSE(relation(23));
  EXPECT_EQ(explain(23), "Item seven.");
  ASSERT_TRUE(relation(24));
  EXPECT_EQ(relation(24)->GetItemData(false), app.itemData_[7]);
  // The first script row ties the entry to item 7, and the packed gift in the second row clears
  // the tie again.
  EXPECT_FALSE(relation(25));
  EXPECT_EQ(explain(26), "Kept.");
  // The tie goes one way: the item handed out does not learn of the shop entries that give it.
  EXPECT_FALSE(app.itemData_[7]->medalRelationData_);
}

// One broken entry and what the load must report for it. message is only a part of the expected
// text, so the rest of the wording may change.
struct BadCase {
  const char* what;
  std::string entry;
  std::string text;  // empty with remove: the entry is missing
  bool remove;
  int32_t code;
  std::string message;
};

TEST_F(MasterData, ABadEntryFailsNamingItsFileWithTheCodeOfItsStep) {
  // Lines and entries are counted from 1 in the messages. The huge id is the largest int32_t: a
  // table needs the highest id plus one places, and that length no longer fits the type.
  const std::vector<BadCase> cases{
      {"missing manual", "manual.txt", "", true, 242, "manual.txt"},
      {"missing table", "jobs.txt", "", true, 250, "jobs.txt"},
      {"missing string table", "strtbl.txt", "", true, 252, "strtbl.txt"},
      {"bad news type", "news.txt", "x\ta\tb", false, 243, "news.txt entry 1"},
      {"short news", "news.txt", "1\ta", false, 243, "news.txt entry 1"},
      {"bad line", "floors.txt", Utf8(FloorRow().Line()) + "\nbroken", false, 2475, "floors.txt line 2"},
      {"empty line", "lots.txt", "\n" + Utf8(LotRow().Line()), false, 252, "lots.txt line 1"},
      {"negative id", "areas.txt", Utf8(AreaRow().Set(0, "-3").Line()), false, 250, "areas.txt line 1"},
      {"huge id", "parts.txt", Utf8(PartsRow().Set(0, "2147483647").Line()), false, 249, "parts.txt line 1"},
      {"item category", "items.txt", Utf8(ItemRow().Set(7, "20").Line()), false, 245, "items.txt"},
      {"emblem image", "emblems.txt", Utf8(EmblemRow().Set(1, "256").Line()), false, 250, "emblems.txt line 1"},
      {"missing medal-shop item", "items.txt", Utf8(ItemRow().Set(7, "9").Set(61, "10,99").Line()), false, 252,
       "medal-shop item 12 names a missing item 99"},
      {"missing medal-shop floor", "items.txt", Utf8(ItemRow().Set(7, "9").Set(61, "23,1").Line()), false, 252,
       "missing floor 1"},
      {"area landform", "areas.txt", Utf8(AreaRow().Set(7, "10").Line()), false, 250, "areas.txt"},
  };
  const auto defaults = entries_;
  for (const BadCase& c : cases) {
    // Every case starts from the defaults again, so it has one fault and the codes cannot come
    // from an earlier case.
    entries_ = defaults;
    if (c.remove) {
      entries_.erase(c.entry);
    } else {
      entries_[c.entry] = c.text;
    }
    int steps = 0;
    int32_t last = 0;
    MasterDataLoader loader(App(), {.code = [&](int32_t v) { last = v; }, .step = [&] { ++steps; }});
    try {
      loader.Load(Archive());
      // ADD_FAILURE lets the remaining cases run, where FAIL would leave the test at the first bad
      // one.
      ADD_FAILURE() << c.what << ": loaded";
    } catch (const orvel::IllegalFileException& e) {
      EXPECT_NE(Utf8(e.Message()).find(c.message), std::string::npos) << c.what << ": " << Utf8(e.Message());
    }
    EXPECT_EQ(loader.Code(), c.code) << c.what;
    // The code told last through the callback must be the one the loader still holds, so a caller
    // that only listens to the progress learns the failed step too.
    EXPECT_EQ(last, c.code) << c.what;
    EXPECT_LT(steps, MasterDataLoader::STEPS) << c.what;
  }
}

}  // namespace
}  // namespace gametest
