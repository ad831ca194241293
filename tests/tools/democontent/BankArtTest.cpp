#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/core/AppData.h"
#include "game/core/MyFormBase.h"
#include "game/menus/SubForm.h"
#include "game/online/FriendForm.h"
#include "tests/support/SourceDir.h"
#include "tests/tools/democontent/ArtChecks.h"
#include "tools/democontent/Archives.h"
#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"

namespace bank_art_test {

using democontent::CELL_SIZE;
using democontent::FramePicture;
using democontent::Rgba;
namespace pal = democontent::art::palette;

std::vector<std::vector<FramePicture>> Banks(const std::string& archive) {
  return democontent::BankPictures(testsupport::SourceDir() / "tools/democontent/data", archive);
}

// The banks the screens draw by number (the hangar's are HangarArtTest's):
// the pub's room (0), its chairs (2), tables (4) and stools (5), its lamps
// (35), plants (36) and fountain (37, 38), the guest
// pieces, seats, drinks, quest board (9) and papers,
// present box, the layers of its distant view (8, 10, 11) and the distant
// objects of its sea view (banks 12 to 21), the
// decorations' medal, ribbon, case, shine and the case's cursor, the critical-hit mark, the
// command box's hint balloon, magazine plate and combo pieces, the
// failed day's stamp (also the photo's miss), the photo mode's caption,
// gauge cells, window and run labels, the
// shot every bullet kind of the tables flies as, the training's flying
// point (48), the friend pages' card,
// chicks, assistant, podium, burst and marks, and the lobby's buttons
// (the match button too), backdrop, heading balloon, antenna, button
// icons, waves, band, panels, rows and scene. Each is drawn on every
// frame, and every other bank of those packs (and every bank of the
// download pack, which no screen draws) shows the neutral frame.
TEST(BankArt, TheBanksTheScreensDrawAreDrawnAndTheRestNeutral) {
  // The cursor on the team page's decoration case.
  constexpr int32_t kCaseCursor = 4;
  struct Pack {
    std::string archive;
    std::set<int32_t> drawn;
  };
  const Pack packs[] = {
      {"pub",
       {0, 2, 4, 5, game::AppData::RESPUB_QUEST, game::AppData::RESPUB_PAINTER_BG, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17,
        18, 19, 20, 21, 22, 23,
        24, 25, 26, 27, 28, 29, game::AppData::RESPUB_PRESENT_BOX, 31, 32, 33, 34, 35, 36, 37, 38, 39, 41}},
      {"deco",
       {game::AppData::RESDECO_DECORATION, game::AppData::RESDECO_RIBBONS, game::AppData::RESDECO_CASE,
        game::AppData::RESDECO_GRASS, kCaseCursor, game::AppData::RESDECO_NUM_WINDOW}},
      {"battle",
       {game::AppData::RESBATTLE_CRITICAL, game::SubForm::RESBATTLE_ARMS_WINDOW, game::AppData::RESBATTLE_PHOTO_NG,
        game::AppData::RESBATTLE_PHOTO_STR, game::AppData::RESBATTLE_PHOTO_TARGET,
        game::AppData::RESBATTLE_PHOTO_WINDOW, game::AppData::RESBATTLE_PHOTO_NUM,
        game::AppData::RESBATTLE_BORDER, game::AppData::RESBATTLE_NEXT, game::AppData::RESBATTLE_UNIT,
        game::AppData::RESBATTLE_INFO_NAME, game::AppData::RESBATTLE_INFO_GAUGE, game::AppData::RESBATTLE_LOCKON,
        game::AppData::RESBATTLE_WIN, game::AppData::RESBATTLE_CARD_FUKIDASHI, game::AppData::RESBATTLE_BULLET_BOX,
        game::AppData::RESBATTLE_NUM_COMBO, game::AppData::RESBATTLE_COMBO_ARROW, game::AppData::RESBATTLE_COMBO_STR,
        game::AppData::RESBATTLE_COMBO_CARDBOX, game::AppData::RESBATTLE_COMBO_FRAME,
        game::AppData::RESBATTLE_COMBO_DAMAGE, game::AppData::RESBATTLE_COMBO_POWER}},
      {"bullet", {0, 1, 48}},
      {"friend",
       {game::FriendForm::RESFRIEND_SEB_TRIAL, game::FriendForm::RESFRIEND_SEB_STUDENT,
        game::FriendForm::RESFRIEND_SEB_OBJ01, game::FriendForm::RESFRIEND_SEB_EFFECT00,
        game::FriendForm::RESFRIEND_SEB_FOUNDATION, game::FriendForm::RESFRIEND_SEB_JUMP_ASSIST00,
        game::FriendForm::RESFRIEND_SEB_TALK_ASSIST00D, game::FriendForm::RESFRIEND_SEB_TALK_ASSIST00R,
        game::FriendForm::RESFRIEND_SEB_CLAP_ASSIST00D, game::FriendForm::RESFRIEND_SEB_GET,
        game::FriendForm::RESFRIEND_SEB_RANDOM_BG, game::FriendForm::RESFRIEND_SEB_CAMPAIGN}},
      {"lobby",
       {game::FriendForm::RESMATCH_SEB_BUTTON, game::SubForm::RESLOBBY_COOP_BAR, game::SubForm::RESLOBBY_LOBBY_BG,
        game::SubForm::RESLOBBY_USER_BAR, game::SubForm::RESLOBBY_COOP_BG, game::SubForm::RESLOBBY_BG,
        game::SubForm::RESLOBBY_FUKIDASHI, game::SubForm::RESLOBBY_ANTENNA, game::SubForm::RESLOBBY_AIRPLANE,
        game::SubForm::RESLOBBY_X, game::SubForm::RESLOBBY_ELECTRIC_WAVE, game::SubForm::RESLOBBY_ELECTRIC_WAVE_BAR}},
      // Drawn by no screen.
      {"download", {}},
  };
  std::map<std::string, std::set<int32_t>> byArchive;
  for (const Pack& p : packs) byArchive[p.archive] = p.drawn;
  artchecks::ExpectDrawnAndRestNeutral(byArchive);
}

// The event packs' scenes are drawn, no frame the neutral one, and move
// over their frames (the confetti flutters, the rain falls, the stars
// twinkle, the windsock swings); the happy and the unhappy events' figures
// are four people, each frame another, posed otherwise at each event.
TEST(BankArt, TheEventScenesMoveAndTheirFiguresAreFourPeopleInTheEventsPose) {
  const auto data = testsupport::SourceDir() / "tools/democontent/data";
  const std::vector<uint8_t> neutral = artchecks::NeutralCell();
  std::vector<std::vector<FramePicture>> figures;
  for (int32_t id = game::SubForm::EVENT_HAPPY; id <= game::SubForm::EVENT_PLANE; ++id) {
    SCOPED_TRACE("event " + std::to_string(id));
    const auto banks = democontent::BankPictures(data, "event", id);
    ASSERT_FALSE(banks.empty());
    const std::vector<FramePicture>& scene = banks[0];
    ASSERT_GT(scene.size(), 1u);
    std::set<std::vector<uint8_t>> looks;
    for (const FramePicture& f : scene) looks.insert(f.rgba);
    EXPECT_GT(looks.size(), 1u) << "the scene stands still";
    if (banks.size() > 1) figures.push_back(banks[1]);
  }
  ASSERT_EQ(figures.size(), 2u) << "figures at the happy and the unhappy events";
  for (size_t event = 0; event < figures.size(); ++event) {
    ASSERT_GE(figures[event].size(), 4u);
    std::set<std::vector<uint8_t>> people;
    for (size_t k = 0; k < 4; ++k) {
      const FramePicture& person = figures[event][k];
      EXPECT_NE(person.rgba, neutral) << "event " << event << " figure " << k;
      people.insert(person.rgba);
      EXPECT_NE(person.rgba, figures[1 - event][k].rgba) << "figure " << k << " poses alike at both events";
    }
    EXPECT_EQ(people.size(), 4u) << "event " << event;
  }
}

// The display case is as wide as the 216 points the decoration book and
// the team's page lay it out across: its top (61 rows, the rim over the
// velvet), the slice the screens stretch down its height (the same on
// every row) and its foot (25 rows); the glass's gleam covers the case's
// top, its glint the right half. Each piece shows the wooden posts at both
// its ends.
TEST(BankArt, TheDisplayCasesPiecesRunTheCasesWidth) {
  const auto banks = Banks("deco");
  const auto& showCase = banks.at(static_cast<size_t>(game::AppData::RESDECO_CASE));
  const auto& glass = banks.at(static_cast<size_t>(game::AppData::RESDECO_GRASS));
  struct Case {
    const FramePicture& picture;
    int32_t width, height;
    const char* what;
  } cases[] = {{showCase.at(0), 216, 61, "top"},  {showCase.at(1), 216, 4, "slice"},
               {showCase.at(2), 216, 25, "foot"}, {glass.at(0), 216, 61, "gleam"},
               {glass.at(1), 108, 40, "glint"}};
  const auto word = [](uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return r << 24 | g << 16 | b << 8 | a; };
  const auto at = [&word](const FramePicture& p, int32_t x, int32_t y) {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 4;
    return word(p.rgba[i], p.rgba[i + 1], p.rgba[i + 2], p.rgba[i + 3]);
  };
  const auto tone = [&word](Rgba c) { return word(c.r, c.g, c.b, c.a); };
  for (const Case& c : cases) {
    EXPECT_EQ(c.picture.width, c.width) << c.what;
    EXPECT_EQ(c.picture.height, c.height) << c.what;
  }
  const FramePicture& slice = showCase.at(1);
  for (int32_t y = 1; y < slice.height; ++y) {
    for (int32_t x = 0; x < slice.width; ++x) EXPECT_EQ(at(slice, x, y), at(slice, x, 0)) << x << "," << y;
  }
  for (const FramePicture* p : {&showCase.at(0), &slice}) {
    if (p->width < 216) continue;
    EXPECT_EQ(at(*p, 3, p->height - 1), tone(pal::WOOD)) << "the left post";
    EXPECT_EQ(at(*p, 211, p->height - 1), tone(pal::WOOD)) << "the right post";
    EXPECT_EQ(at(*p, 100, p->height - 1), tone(pal::NAVY)) << "the velvet";
  }
}

// The team page's decoration case stands across the window's box (the
// case 216 points wide, centred on the box) with its foot over the box's
// foot and the footer below it, whose line runs from the box's left edge
// to its right: every row of the line, across the box, lies on the foot's
// plaque, no edge of the plaque crossing the text. The case's cursor
// stands centred on the middle of its cell (36 x 42 points) and frames
// it: its picture reaches round the cell, the cell's middle showing the
// decoration through it.
TEST(BankArt, TheTeamPagesFooterLiesOnTheCasesPlaqueAndTheCursorFramesItsCell) {
  constexpr int32_t kCaseWidth = 216, kFoot = 25, kLine = 12, kCursor = 4, kCellW = 36, kCellH = 42;
  const auto l = game::MyFormBase::GetWindowLayout(218, 196, 8, 24, 21);
  const int32_t left = l[game::MyFormBase::WNDRET_BOX_LEFT], right = l[game::MyFormBase::WNDRET_BOX_RIGHT];
  const int32_t top = l[game::MyFormBase::WNDRET_BOX_TOP], height = l[game::MyFormBase::WNDRET_BOX_HEIGHT];
  const int32_t cx = left + (l[game::MyFormBase::WNDRET_BOX_WIDTH] - kCaseWidth) / 2;
  const int32_t end = top + height + 17 - kFoot;
  const int32_t line = game::MyFormBase::GetBoxFooterY(l[game::MyFormBase::WNDRET_BOX_BOTTOM]) - 1;
  const auto banks = Banks("deco");
  const FramePicture& foot = banks.at(static_cast<size_t>(game::AppData::RESDECO_CASE)).at(2);
  ASSERT_GE(line - end, 0);
  ASSERT_LE(line + kLine - end, foot.height);
  const auto at = [](const FramePicture& p, int32_t x, int32_t y) {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 4;
    return Rgba{p.rgba[i], p.rgba[i + 1], p.rgba[i + 2], p.rgba[i + 3]};
  };
  const auto same = [](Rgba a, Rgba b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
  const Rgba ground = at(foot, (left + right) / 2 - cx, line + kLine / 2 - end);
  for (int32_t y = line; y < line + kLine; ++y) {
    for (int32_t x = left; x < right; ++x) {
      EXPECT_TRUE(same(at(foot, x - cx, y - end), ground)) << "the plaque's ground at (" << x << ", " << y << ")";
    }
  }
  const auto& cursor = banks.at(static_cast<size_t>(kCursor));
  ASSERT_FALSE(cursor.empty());
  for (size_t f = 0; f < cursor.size(); ++f) {
    SCOPED_TRACE("cursor frame " + std::to_string(f));
    const FramePicture& p = cursor[f];
    EXPECT_GT(p.width, kCellW);
    EXPECT_GT(p.height, kCellH);
    EXPECT_NE(at(p, 1, 1).a, 0) << "a bracket at the top left corner";
    EXPECT_NE(at(p, p.width - 2, p.height - 2).a, 0) << "a bracket at the bottom right corner";
    EXPECT_LT(at(p, p.width / 2, p.height / 2).a, 128) << "the decoration shows through the cell's middle";
  }
}

// The prize ceremonies' pack draws what the ceremonies' stage shows: the
// stage (178 x 153, as the promotion's picture), the two rows of the
// audience, each frame another person, the staff, the president, the
// crew, the promotion's emblem and the pinned medal of each rank; its other
// banks are neutral.
TEST(BankArt, TheCeremonyPackDrawsItsStageAudienceAndCast) {
  const auto data = testsupport::SourceDir() / "tools/democontent/data";
  const auto banks = democontent::BankPictures(data, "event", game::SubForm::EVENT_PRIZE);
  const std::vector<uint8_t> neutral = artchecks::NeutralCell();
  const std::set<size_t> drawn{0, 1, 2, 3, 5, 7, game::SubForm::RESPRIZE_CLASSSUP, 10};
  ASSERT_GT(banks.size(), *drawn.rbegin());
  for (size_t b = 0; b < banks.size(); ++b) {
    ASSERT_FALSE(banks[b].empty()) << "bank " << b;
    for (size_t f = 0; f < banks[b].size(); ++f) {
      if (drawn.count(b) > 0) {
        EXPECT_NE(banks[b][f].rgba, neutral) << "bank " << b << " frame " << f;
      } else {
        EXPECT_EQ(banks[b][f].rgba, neutral) << "bank " << b << " frame " << f;
      }
    }
  }
  EXPECT_EQ(banks[0][0].width, 178);
  EXPECT_EQ(banks[0][0].height, 153);
  for (const size_t row : {1u, 2u}) {
    std::set<std::vector<uint8_t>> people;
    for (const FramePicture& f : banks[row]) people.insert(f.rgba);
    EXPECT_EQ(people.size(), banks[row].size()) << "audience row " << row;
    EXPECT_GE(banks[row].size(), 6u) << "audience row " << row;
  }
  EXPECT_GE(banks[5].size(), 9u) << "the president's walk, pinning and cheer";
  EXPECT_GE(banks[10].size(), 5u) << "a medal a rank";
}

// A shot's solid part (every kind's, every view of the missile) stands
// inside the bank's hit box (8 x 8 round the centre, as its "_size.txt"
// gives it), its outline one pixel round it; only the glow reaches past,
// faintly.
TEST(BankArt, EveryShotStaysInsideItsHitBox) {
  const auto banks = Banks("bullet");
  for (const size_t bank : {0u, 1u}) {
    for (size_t f = 0; f < banks[bank].size(); ++f) {
      const FramePicture& shot = banks[bank][f];
      int32_t inside = 0;
      for (int32_t y = 0; y < shot.height; ++y) {
        for (int32_t x = 0; x < shot.width; ++x) {
          const size_t at = static_cast<size_t>(y) * static_cast<size_t>(shot.width) + static_cast<size_t>(x);
          const uint8_t a = shot.rgba[at * 4 + 3];
          const bool inBox = x >= 11 && x < 21 && y >= 11 && y < 21;
          if (a >= 128) {
            EXPECT_TRUE(inBox) << "bank " << bank << " frame " << f << " at " << x << "," << y;
          }
          inside += inBox && a >= 128;
        }
      }
      EXPECT_GE(inside, 4) << "bank " << bank << " frame " << f;
    }
  }
}

// The friend pages turn their characters towards the page's middle: the
// chick at the card's left corner (student frame 2) and the talking
// assistant at the page's right (TALK_ASSIST00R) look right, the chick at
// the card's right corner (frame 1) looks left, the assistant facing the
// viewer (TALK_ASSIST00D) looks straight out. Told by the beak: the orange
// above the feet, on the side the character looks to.
TEST(BankArt, TheFriendPagesCharactersLookTowardsThePagesMiddle) {
  const auto banks = Banks("friend");
  struct Case {
    int32_t bank, frame, side;  // side: -1 left, 0 straight out, 1 right
  } cases[] = {
      {game::FriendForm::RESFRIEND_SEB_STUDENT, 2, 1},
      {game::FriendForm::RESFRIEND_SEB_STUDENT, 1, -1},
      {game::FriendForm::RESFRIEND_SEB_TALK_ASSIST00R, 0, 1},
      {game::FriendForm::RESFRIEND_SEB_TALK_ASSIST00R, 1, 1},
      {game::FriendForm::RESFRIEND_SEB_TALK_ASSIST00D, 0, 0},
  };
  for (const Case& c : cases) {
    const FramePicture& p = banks[static_cast<size_t>(c.bank)][static_cast<size_t>(c.frame)];
    double sum = 0;
    int32_t n = 0;
    for (int32_t y = 0; y < 26; ++y) {
      for (int32_t x = 0; x < p.width; ++x) {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 4;
        const Rgba px{p.rgba[i], p.rgba[i + 1], p.rgba[i + 2], p.rgba[i + 3]};
        if (px.r == pal::PAINT_ORANGE.r && px.g == pal::PAINT_ORANGE.g && px.b == pal::PAINT_ORANGE.b && px.a == 255) {
          sum += x + 0.5;
          ++n;
        }
      }
    }
    ASSERT_GT(n, 0) << "bank " << c.bank << " frame " << c.frame << " has a beak";
    const double off = sum / n - p.width / 2.0;
    if (c.side == 0) {
      EXPECT_NEAR(off, 0, 1) << "bank " << c.bank << " frame " << c.frame;
    } else {
      EXPECT_GT(off * c.side, 2) << "bank " << c.bank << " frame " << c.frame;
    }
  }
}

// The lobby's button (also the match button of the friend match page and
// of the arena log, at half size) as the lobby lays it out: 112 x 34, its
// corners clear (a rounded plate), its face opaque from its icon's place
// (30 points in) to the end of its longest label (75 points centred 10
// right of its middle), in the look of what it does: 0 grey, 1 blue,
// 2 orange, 3 red; no two frames alike.
TEST(BankArt, TheLobbysButtonIsFourPlatesUnderItsIconsAndLabels) {
  const auto& frames = artchecks::PackBanks("lobby")[static_cast<size_t>(game::SubForm::RESLOBBY_BUTTON)];
  ASSERT_EQ(frames.size(), 4u);
  const auto at = [](const FramePicture& p, int32_t x, int32_t y) {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 4;
    return Rgba{p.rgba[i], p.rgba[i + 1], p.rgba[i + 2], p.rgba[i + 3]};
  };
  const auto same = [](Rgba a, Rgba b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
  const Rgba faces[] = {pal::GREY, pal::BLUE, pal::PAINT_ORANGE, pal::RED};
  std::set<std::vector<uint8_t>> looks;
  for (size_t f = 0; f < frames.size(); ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    const FramePicture& p = frames[f];
    ASSERT_EQ(p.width, 112);
    ASSERT_EQ(p.height, 34);
    looks.insert(p.rgba);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{111, 0}, std::pair{0, 33}, std::pair{111, 33}}) {
      EXPECT_EQ(at(p, x, y).a, 0) << x << "," << y;
    }
    const int32_t labelLeft = 56 + 10 - 38, labelRight = 56 + 10 + 38;
    for (int32_t y = 8; y < 26; ++y) {
      for (int32_t x = 6; x < labelRight; ++x) {
        ASSERT_EQ(at(p, x, y).a, 255) << x << "," << y;
        ASSERT_FALSE(same(at(p, x, y), pal::OUTLINE)) << x << "," << y;
      }
    }
    EXPECT_TRUE(same(at(p, labelLeft, 22), faces[f]));
    EXPECT_TRUE(same(at(p, labelRight, 22), faces[f]));
  }
  EXPECT_EQ(looks.size(), 4u);
}

}  // namespace bank_art_test
