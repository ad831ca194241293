// The talk window on the software screen: the page-end marker only on a
// typed page that may be turned, the row of helpers and of a co-op
// partner's members, the partner kept in the game state when no lobby is
// open, a creature speaker with its name and its kept figure, and the talk
// screen's one tap area over the whole view. People are drawn as one pixel
// of their head's image, each head an image of its own blue.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/TextLayout.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Graphics.h"
#include "game/battle/field/OtherTeam.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/menus/SubForm.h"
#include "game/model/ArenaTeam.h"
#include "game/model/Fighter.h"
#include "game/model/LobbyPlayer.h"
#include "tests/game/menus/DrawDialogKit.h"

namespace gametest {
namespace {

using game::Character;
using game::LobbyPlayer;

constexpr Rgb kName{7, 7, 7};
// The blue of head image k.
constexpr uint8_t kHeadBlue = 0x90;
constexpr int32_t kHeads = 8;
// The body sets the talk window draws people with.
constexpr int32_t kStand = 3;
constexpr int32_t kFallen = 4;

class DrawTalk : public DrawBench {
 protected:
  void SetUp() override {
    DrawBench::SetUp();
    ComBank(AppData::RESCOM_FUKIBOX, 6);
    ComBank(AppData::RESCOM_TITLEBAR, 2);
    ComBank(6, 1);
    ComBank(42, 1);
    // A body frame is one pixel of the head image at its drawing point.
    App().resBody_ = MakeSet(kFallen + 1, 1);
    std::vector<democontent::bank::Rec> recs;
    for (int16_t f = 0; f < 40; ++f) recs.push_back(Piece(f, 0, 0, 0, 0, 0, 1, 1));
    PutBank(App().resBody_, kStand, PieceBank(40, {recs}));
    PutBank(App().resBody_, kFallen, PieceBank(40, {recs}));
    App().resHead_ = MakeSet(0, kHeads);
    for (int32_t k = 0; k < kHeads; ++k) {
      App().resHead_->img[k] = CoordSheet(4, 4, static_cast<uint8_t>(kHeadBlue + k));
    }
  }
  void TearDown() override {
    App().resBody_.reset();
    App().resHead_.reset();
    DrawBench::TearDown();
  }
  // A person whose head is image k.
  static std::shared_ptr<Character> Person(int32_t head) {
    auto chara = std::make_shared<Character>(100 + head);
    chara->head_ = head;
    chara->name_ = String(u"P");
    return chara;
  }
  static SubFormPtr Talk(int32_t talkType, int32_t speaker = -1) {
    auto form = SubForm::MakeTalkForm(speaker, talkType, String(u"Hello there"), String(u""));
    form->talkType_ = talkType;
    form->humanCharaIndex_ = speaker;
    return form;
  }
  // {x, head} of every person drawn on row y.
  static std::vector<std::array<int32_t, 2>> People(int32_t y) {
    std::vector<std::array<int32_t, 2>> out;
    for (int32_t x = 0; x < 240; ++x) {
      const auto p = At(x, y);
      if (p.b >= kHeadBlue && p.b < kHeadBlue + kHeads && p.r >= 10 && p.g >= 10 && (p.r - 10) % 3 == 0) {
        out.push_back({x, p.b - kHeadBlue});
      }
    }
    return out;
  }
  std::vector<Area> DrawWindowOf(SubForm& form) {
    return Draw([&](orvel::Graphics& gr) { form.DrawTalkWindow(gr, nullptr); });
  }
  // The name's pixels under the box.
  static int32_t NamePixels() { return Count(40, 160, 130, 22, kName); }
};

TEST_F(DrawTalk, ThePageEndMarkerShowsOnATypedPageThatMayBeTurned) {
  struct Case {
    const char* what;
    bool typed;
    int32_t mode;
    bool marker;
  } cases[] = {{"still typing", false, 0, false}, {"typed, may turn", true, 0, true}, {"typed, busy", true, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto form = Talk(SubForm::TALKTYPE_HUMAN);
    ASSERT_TRUE(form->textLay_);
    if (c.typed) form->textLay_->Flush();
    form->mode_ = c.mode;
    DrawWindowOf(*form);
    EXPECT_EQ(FrameAt(201, 151) == 0, c.marker);
    EXPECT_EQ(FrameAt(162, 158), 0) << "the box's tail";
  }
}

TEST_F(DrawTalk, HelpersStandInARowThatStartsFurtherLeftForThreeOrMore) {
  struct Case {
    const char* what;
    std::vector<int32_t> heads;  // -1: an empty entry
    std::vector<std::array<int32_t, 2>> drawn;
  } cases[] = {
      {"one", {1}, {{180, 1}}},
      {"two, the last entry first", {1, 2}, {{180, 2}, {196, 1}}},
      {"three", {1, 2, 3}, {{176, 3}, {192, 2}, {208, 1}}},
      {"four", {1, 2, 3, 4}, {{160, 4}, {176, 3}, {192, 2}, {208, 1}}},
      {"three among empty entries", {-1, 1, -1, 2, 3, -1}, {{176, 3}, {192, 2}, {208, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& list = App().consortList_;
    list = sys::Array<std::shared_ptr<Character>>(static_cast<int32_t>(c.heads.size()));
    for (size_t i = 0; i < c.heads.size(); ++i) {
      if (c.heads[i] >= 0) list[static_cast<int32_t>(i)] = Person(c.heads[i]);
    }
    const auto form = Talk(SubForm::TALKTYPE_CONSORT);
    DrawWindowOf(*form);
    EXPECT_EQ(People(182), c.drawn);
    EXPECT_GT(NamePixels(), 0) << "the helpers' caption";
  }
}

TEST_F(DrawTalk, ACoopTalkShowsTheLobbysPartnerElseTheKeptOneElseNobody) {
  const auto partner = [](std::vector<int32_t> heads) {
    auto p = std::make_shared<LobbyPlayer>();
    p->teamName_ = String(u"Team");
    p->members_ = sys::Array<std::shared_ptr<Character>>(static_cast<int32_t>(heads.size()));
    for (size_t i = 0; i < heads.size(); ++i) {
      if (heads[i] >= 0) p->members_[static_cast<int32_t>(i)] = Person(heads[i]);
    }
    return p;
  };
  const auto form = Talk(SubForm::TALKTYPE_COOP);
  // Nobody anywhere: no name, no figure.
  App().challengeCoop_.reset();
  DrawWindowOf(*form);
  EXPECT_EQ(NamePixels(), 0);
  EXPECT_TRUE(People(182).empty());
  // The partner kept in the game state; an empty slot keeps its place.
  App().challengeCoop_ = partner({1, -1, 2});
  DrawWindowOf(*form);
  EXPECT_GT(NamePixels(), 0);
  EXPECT_EQ(People(182), (std::vector<std::array<int32_t, 2>>{{180, 1}, {212, 2}}));
  // A lobby screen's partner goes before it.
  auto lobby = std::make_shared<SubForm>(SubForm::TYPE_TALK);
  lobby->lobbyCoop_ = partner({3});
  Open(lobby);
  DrawWindowOf(*form);
  EXPECT_EQ(People(182), (std::vector<std::array<int32_t, 2>>{{180, 3}}));
}

TEST_F(DrawTalk, AnotherTeamsNameIsDrawnAsPlainTextNeverAsMarkup) {
  // The game lays out markup in every text drawn; a name typed by another
  // player must still show as it was typed.
  const bool layout = orvel::Graphics::IsAutoTextLayout();
  orvel::Graphics::SetAutoTextLayout(true);
  const sys::ScopeGuard restore([layout] { orvel::Graphics::SetAutoTextLayout(layout); });
  const auto picture = [] {
    std::vector<uint32_t> out;
    for (int32_t y = 150; y < 186; ++y) {
      for (int32_t x = 0; x < 240; ++x) {
        const auto p = At(x, y);
        out.push_back(uint32_t{p.r} << 16 | uint32_t{p.g} << 8 | p.b);
      }
    }
    return out;
  };
  const auto form = Talk(SubForm::TALKTYPE_OTHER_TEAM);
  struct Case {
    const char* what;
    std::u16string typed;
    std::u16string shown;
  } cases[] = {
      {"a line break", u"<br>Sky", u"＜br>Sky"},
      {"a colour tag", u"<c=ff0000>Red", u"＜c=ff0000>Red"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The contacted team on the field, then an arena opponent.
    auto team = std::make_shared<game::OtherTeam>();
    team->teamName_ = sys::Array<String>{String(c.shown)};
    App().challengeContact_ = team;
    DrawWindowOf(*form);
    const auto plain = picture();
    EXPECT_GT(NamePixels(), 0);
    team->teamName_ = sys::Array<String>{String(c.typed)};
    DrawWindowOf(*form);
    EXPECT_EQ(picture(), plain) << "the contacted team's name";
    auto arena = std::make_shared<game::ArenaTeam>();
    arena->teamName_ = String(c.typed);
    App().battleArenaTeam_ = arena;
    DrawWindowOf(*form);
    EXPECT_EQ(picture(), plain) << "the arena opponent's name";
    App().battleArenaTeam_.reset();
    App().challengeContact_.reset();
  }
}

TEST_F(DrawTalk, ACharacterSpeakerShowsItsNameAndFigureAndACrashedUnitItsPilotDown) {
  auto& table = App().characters_;
  ASSERT_GT(table.Length(), 2);
  table[2]->head_ = 5;
  table[2]->talk_ = -1;
  table[2]->name_ = String(u"Speaker");
  const auto form = Talk(SubForm::TALKTYPE_HUMAN, 2);
  form->fighter_.reset();
  DrawWindowOf(*form);
  EXPECT_GT(NamePixels(), 0);
  EXPECT_EQ(People(179), (std::vector<std::array<int32_t, 2>>{{186, 5}}));
  // An index past the table names nobody.
  form->humanCharaIndex_ = table.Length();
  DrawWindowOf(*form);
  EXPECT_EQ(NamePixels(), 0);
  EXPECT_TRUE(People(179).empty());
}

TEST_F(DrawTalk, ACreatureSpeakerShowsItsNameAndKeepsOneFigure) {
  // The content's first creature, spoken for by index 10000 + its id.
  int32_t id = 0;
  while (id < App().creatureData_.Length() && !App().creatureData_[id]) ++id;
  ASSERT_LT(id, App().creatureData_.Length()) << "a creature in the content";
  App().creatureData_[id]->name_ = String(u"Wyrm");
  const auto form = Talk(SubForm::TALKTYPE_CREATURE, 10000 + id);
  const size_t scene = App().fighters_.size();
  DrawWindowOf(*form);
  EXPECT_GT(NamePixels(), 0) << "the creature's name";
  const auto figure = form->talkFighter_;
  ASSERT_TRUE(figure);
  EXPECT_EQ(figure->creature_, App().creatureData_[id]);
  EXPECT_EQ(App().fighters_.size(), scene) << "the figure leaves the scene's units as it found them";
  form->loopCounter_ += 11;
  DrawWindowOf(*form);
  EXPECT_EQ(form->talkFighter_, figure) << "the same figure on the next frame";
}

TEST_F(DrawTalk, TheTalkScreenTakesATapAnywhere) {
  const auto form = Talk(SubForm::TALKTYPE_HUMAN);
  const auto areas = Of(Draw([&](orvel::Graphics& gr) { form->drawTalk(gr); }), GameView::ID_DLGCMD);
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_EQ(areas[0].value, 0);
  EXPECT_LE(areas[0].x, 0);
  EXPECT_GE(areas[0].x + areas[0].w, 240);
}

}  // namespace
}  // namespace gametest
