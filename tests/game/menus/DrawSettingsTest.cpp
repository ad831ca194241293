// The settings and the manual drawn over the menu bench: the volume rows'
// number, buttons and slider with its cells and extra values, the turned
// over vibration row's highlight and the index its choices send, the help
// under the box; the manual's window in Japanese and in the other
// languages, its title page's commands, the attribute page and the page
// about the game.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/TouchComponent.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/TextLayout.h"
#include "framework/lang/Language.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/core/MyFormBase.h"
#include "game/data/AttributeData.h"
#include "game/menus/SubForm.h"
#include "tests/game/menus/DrawSkillKit.h"
#include "tests/support/SourceDir.h"
#include "tests/support/game/DrawKit.h"
#include "tools/democontent/Description.h"
#include "tools/democontent/Table.h"

namespace gametest {
namespace {

using game::AppData;
using game::GameView;
using game::MyFormBase;
using game::SubForm;
using orvel::Graphics;
using orvel::String;

// Packs three channels into one number with red highest, the form the recorded colours are
// compared in: 159, 189, 255 gives 0x9FBDFF. Nothing is masked, so a channel above 255 would spill
// into the next one.
constexpr int32_t StRgb(int32_t r, int32_t g, int32_t b) { return (r << 16) | (g << 8) | b; }

// A copy of one registered touch area, taken so that later registrations through the view can't
// change its numbers. A flag of 0 means either no option or an option without flags, so check
// option itself before reading through it.
struct Component {
  int32_t id, x, y, w, h, value, flag;
  orvel::TouchOption::Ptr option;
};

class SettingsDraw : public drawskillkit::FontPackBench {
 protected:
  // The priority language is global and some tests switch it, so it goes back to Japanese before
  // the bench is taken down.
  void TearDown() override {
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    FontPackBench::TearDown();
  }
  // The areas the screen's own drawing registers (at the origin).
  std::vector<Component> Draw(const std::shared_ptr<SubForm>& form) {
    // The areas end up in the view, so the drawing has to run before the components are read. The
    // manual's tests pass their form through this same call.
    RecordTouches(g, [&form](Graphics& on) { form->drawSettingsScreen(on); });
    std::vector<Component> out;
    for (const auto& c : GameView::GetInstance().GetComponents()) {
      out.push_back({c->id, c->x, c->y, c->width, c->height, c->value, c->option ? c->option->flag : 0, c->option});
    }
    return out;
  }
  // Where the view puts an area registered at (x, y, w, h).
  TouchArea Placed(int32_t id, int32_t x, int32_t y, int32_t w, int32_t h) {
    // Registers one area alone, so that an expected position gets the same adjustments from the
    // view as the screen's own areas. Only the place is compared, so the value passed is
    // arbitrary. Call it after Draw, whose results are already copied out; at(0) throws if nothing
    // was registered.
    const auto areas =
        RecordTouches(g, [&](Graphics& on) { GameView::AddTouch(on, id, x, y, w, h, GameView::VALUE_SELECT); });
    return areas.at(0);
  }
  // The settings screen with the cursor on row select.
  std::shared_ptr<SubForm> OpenConfig(int32_t select) {
    // The cursor is set directly instead of by keys, so the next Draw already shows that row as
    // selected.
    auto form = Open(SubForm::TYPE_CONFIG);
    form->select_ = select;
    return form;
  }
  // The settings window's box: left, top and right.
  static std::array<int32_t, 3> ConfigBox() {
    // Every expected position in the settings tests is counted from this box, so these arguments
    // have to stay those of the settings window. The English row test repeats them to get the
    // window's right edge.
    const auto w = MyFormBase::GetWindowLayout(210, 140, 4, 4, 39);
    return {w[MyFormBase::WNDRET_BOX_LEFT], w[MyFormBase::WNDRET_BOX_TOP], w[MyFormBase::WNDRET_BOX_RIGHT]};
  }
  // Keeps the order of registration, which the tests rely on: for the sliders and buttons, index 0
  // is the first volume row and index 1 the second.
  static std::vector<Component> Of(const std::vector<Component>& all, int32_t id) {
    std::vector<Component> out;
    for (const auto& c : all) {
      if (c.id == id) out.push_back(c);
    }
    return out;
  }
};

TEST_F(SettingsDraw, AVolumeRowShowsItsNumberAndRegistersItsButtonsAndSixCellSlider) {
  // Set before the drawing and then looked up as the text "3". The lookup expects exactly one hit,
  // so nothing else on the screen may show a lone 3.
  App().sysSave_->ints[AppData::SYSSAVEI_BGM_LEVEL] = 3;
  auto form = OpenConfig(0);
  const auto [bl, bt, br] = ConfigBox();
  // The top of the first row's text. The rows are 24 apart, so the third one starts 48 lower.
  const int32_t h = bt + 10;
  drawskillkit::Shown shown;
  const auto all = Draw(form);
  const auto number = shown.Texts("3");
  ASSERT_EQ(number.size(), 1u);
  EXPECT_EQ(number[0].args[0], static_cast<float>(bl + 63));
  EXPECT_EQ(number[0].args[1], static_cast<float>(h));
  // With the right anchor the x checked above is the number's right edge, so a wider number grows
  // to the left, towards the row's name.
  EXPECT_EQ(static_cast<int32_t>(number[0].args[2]), Graphics::ANCHOR_RIGHT);
  EXPECT_EQ(number[0].rgb, StRgb(30, 30, 30));
  // The selected row's highlight, 56 wide.
  const auto highlight = shown.Fills(StRgb(159, 189, 255));
  ASSERT_FALSE(highlight.empty());
  EXPECT_EQ(highlight[0].args, (std::array<float, 4>{static_cast<float>(bl + 9), static_cast<float>(h - 1), 56, 14}));

  const auto sliders = Of(all, GameView::ID_TRACKBAR);
  ASSERT_EQ(sliders.size(), 2u);
  const auto& slider = sliders[0];
  // The slider's own value identifies its row's setting, while its extra value is the row's
  // selection, here VALUE_SELECT plus row 0.
  EXPECT_EQ(slider.value, SubForm::CONFIG_VALUES[0]);
  ASSERT_TRUE(slider.option);
  EXPECT_TRUE(slider.option->Check(orvel::TouchOption::FLAG_MAX_PRIORITY));
  // The length is asserted first because the next lines index up to cell entry 4, and a short
  // array must stop the test there.
  ASSERT_GE(slider.option->dragCell.Length(), 6);
  EXPECT_EQ(slider.option->dragCell[4], 6) << "six cells, the values 0 to 5";
  EXPECT_EQ(slider.option->dragCell[2], br - bl - 140);
  ASSERT_GE(slider.option->extendValues.Length(), 1);
  EXPECT_EQ(slider.option->extendValues[0], GameView::VALUE_SELECT);

  const auto minus = Of(all, GameView::ID_MINUS);
  const auto plus = Of(all, GameView::ID_PLUS);
  ASSERT_EQ(minus.size(), 2u);
  ASSERT_EQ(plus.size(), 2u);
  // A button's value selects its row, hence the plus 1 on the second row, and its extra value is
  // the arrow key it stands for: left for minus, right for plus.
  EXPECT_EQ(minus[1].value, GameView::VALUE_SELECT + 1);
  EXPECT_EQ(minus[0].option->extendValues[0], GameView::VALUE_KEY + GameView::KEYID_LEFT);
  EXPECT_EQ(plus[0].option->extendValues[0], GameView::VALUE_KEY + GameView::KEYID_RIGHT);
  // The button's raw area starts 6 points above the text and is 24 high, as high as the step
  // between rows. It is compared through Placed because the view may move or widen what is
  // registered.
  const TouchArea minusAt = Placed(GameView::ID_MINUS, bl + 40, h - 6, 55, 24);
  EXPECT_EQ(minus[0].x, minusAt.x);
  EXPECT_EQ(minus[0].w, minusAt.w);
  EXPECT_EQ(Of(all, GameView::ID_KEYDOWN)[0].value, GameView::VALUE_SELECT) << "the row's name part first";
  // The help of the volume rows under the box.
  ASSERT_EQ(shown.Texts(SubForm::LT(u"ゲーム中のボリュームを").ToUtf8()).size(), 1u);
  EXPECT_EQ(shown.Texts(SubForm::LT(u"ゲーム中のボリュームを").ToUtf8())[0].args[0], static_cast<float>(bl + 15));
}

TEST_F(SettingsDraw, TheTurnedOverVibrationRowHighlightsItsFirstChoiceAndItsSecondSendsIndexZero) {
  App().sysSave_->ints[AppData::SYSSAVEI_VIBRATION] = 1;
  auto form = OpenConfig(2);
  const auto [bl, bt, br] = ConfigBox();
  const int32_t h = bt + 10 + 48;
  drawskillkit::Shown shown;
  const auto all = Draw(form);
  std::vector<Component> choices;
  for (const auto& c : Of(all, GameView::ID_KEYDOWN)) {
    // The upper 16 bits tell the kind of value and the lower ones the choice, so VALUE_VIBRATION +
    // 1 and + 0 both pass. The rows' name areas share this id but carry VALUE_SELECT and drop out.
    if ((c.value & 0xFFFF0000) == GameView::VALUE_VIBRATION) choices.push_back(c);
  }
  ASSERT_EQ(choices.size(), 2u);
  // The slots run against the stored values: slot 0 sends 1 and slot 1 sends 0. With 1 stored, the
  // highlight therefore belongs on the first slot.
  EXPECT_EQ(choices[0].value, GameView::VALUE_VIBRATION + 1) << "有効 stores 1";
  EXPECT_EQ(choices[1].value, GameView::VALUE_VIBRATION + 0) << "無効 stores 0";
  for (const auto& c : choices) EXPECT_EQ(c.option->extendValues[0], GameView::VALUE_SELECT + 2);
  // Splits the span from bl + 75 to br - 15 into two slots. In the result, entry 0 is used as a
  // slot's left edge, entry 1 as its right edge and entry 2 as its middle.
  const auto first = AppData::GetEvenlyDivisionArea(bl + 75, br - 15, 2, 0, 2);
  const auto second = AppData::GetEvenlyDivisionArea(bl + 75, br - 15, 2, 1, 2);
  // The first from bl + 40, the last 240 wide; the two slots' areas reach 2
  // points past their slots, where the view splits the overlap between them.
  const TouchArea firstAt = Placed(GameView::ID_KEYDOWN, bl + 40, h - 6, first[1] + 2 - (bl + 40), 24);
  const TouchArea secondAt = Placed(GameView::ID_KEYDOWN, second[0] - 2, h - 6, 240, 24);
  EXPECT_EQ(choices[0].x, firstAt.x);
  // Each expected area was placed alone, so it still has its full reach. The shared edge must lie
  // between where the second would start alone and where the first would end alone; the exact
  // split is left open.
  const int32_t boundary = choices[0].x + choices[0].w;
  EXPECT_EQ(choices[1].x, boundary) << "the choices' areas meet";
  EXPECT_GE(boundary, secondAt.x);
  EXPECT_LE(boundary, firstAt.x + firstAt.w);
  // Only the edge between the two choices is moved by the overlap, so the outer right edge must
  // still match exactly.
  EXPECT_EQ(choices[1].x + choices[1].w, secondAt.x + secondAt.w);
  // The highlights: the row's name (38 wide in Japanese) and the first choice.
  const auto highlights = shown.Fills(StRgb(159, 189, 255));
  ASSERT_EQ(highlights.size(), 2u);
  EXPECT_EQ(highlights[0].args[2], 38.0f);
  // The highlight is 54 wide and centred on the slot, so it starts 27 left of the middle, where
  // the choice's text is also placed.
  EXPECT_EQ(highlights[1].args,
            (std::array<float, 4>{static_cast<float>(first[2] - 27), static_cast<float>(h - 1), 54, 14}));
  EXPECT_EQ(shown.Texts("有効").at(0).args[0], static_cast<float>(first[2]));
  EXPECT_EQ(shown.Texts(SubForm::LT(u"端末の振動機能を").ToUtf8()).at(0).args[0], static_cast<float>(bl + 5));
}

// --- the manual ---

class ManualDraw : public SettingsDraw {
 protected:
  void SetUp() override {
    SettingsDraw::SetUp();
    saved_ = App().manualTexts_;
    // Four pages, one of each kind, picked by page_: 0 is the title page, 1 plain text, 2 the
    // marker for the attribute chart and 3 the page about the game. The tests depend on this
    // order.
    App().manualTexts_ = game::StringArray{String(u"表紙"), String(u"本文です"), String(u"(attr)"), String(u"終わり")};
  }
  void TearDown() override {
    // The app's texts are put back before the base tears down, so the replaced pages don't stay
    // behind for other tests.
    App().manualTexts_ = saved_;
    SettingsDraw::TearDown();
  }
  game::StringArray saved_;
};

TEST_F(ManualDraw, TheWindowIsWiderAndTallerOutsideJapanese) {
  struct Case {
    int32_t language;
    int32_t w, h, boxLeft, boxBottom;
  } cases[] = {{orvel::Language::JAPANESE, 180, 180, 37, 202}, {orvel::Language::ENGLISH, 220, 200, 17, 212}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    // The language is switched before the form opens, so that opening and drawing both see it.
    orvel::Language::SetPriorityLanguage(c.language);
    auto form = Open(SubForm::TYPE_MANUAL);
    // A plain text page is used because the title page registers commands in place of the tap that
    // turns the page.
    form->page_ = 1;
    drawskillkit::Shown shown;
    const auto all = Draw(form);
    // The window's body: 120 - w / 2 across, under its 6-point title bar.
    const auto body = shown.Fills(StRgb(212, 220, 113));
    ASSERT_FALSE(body.empty());
    // The window is centred on x = 120: 180 wide starts at 30 and 220 wide at 10. Its body is 7
    // points lower than the window's height, so 173 and 193.
    EXPECT_EQ(body[0].args[0], static_cast<float>(120 - c.w / 2));
    EXPECT_EQ(body[0].args[2], static_cast<float>(c.w));
    EXPECT_EQ(body[0].args[3], static_cast<float>(c.h - 1 - 6));
    const auto pages = Of(all, GameView::ID_DLGPAGE);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].value, GameView::KEYID_LEFT);
    EXPECT_EQ(pages[1].value, GameView::KEYID_RIGHT);
    ASSERT_EQ(Of(all, GameView::ID_DLGCMD).size(), 1u) << "a tap turns the page";
    EXPECT_TRUE(Of(all, GameView::ID_DLGCMD)[0].option->Check(orvel::TouchOption::FLAG_MIN_PRIORITY));
    // Closes this form and runs a frame before the next language opens its own, so that only one
    // manual is open at a time.
    form->Pop(-1);
    Frame();
  }
}

TEST_F(ManualDraw, TheTitlePageOffersItsTwoCommandsAsSelections) {
  auto form = Open(SubForm::TYPE_MANUAL);
  // page_ is left alone, so this relies on the manual opening at its title page. Selecting the
  // second command lets the fill count at the end show that only one is filled.
  form->select_ = 1;
  drawskillkit::Shown shown;
  const auto all = Draw(form);
  const auto commands = Of(all, GameView::ID_DLGSEL);
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].value, GameView::VALUE_SELECT);
  EXPECT_EQ(commands[1].value, GameView::VALUE_SELECT + 1);
  EXPECT_GT(commands[1].y, commands[0].y);
  EXPECT_TRUE(Of(all, GameView::ID_DLGCMD).empty()) << "the title page turns by its commands";
  const auto readOn = shown.Texts(SubForm::LT(u"読み進める").ToUtf8());
  const auto chart = shown.Texts(SubForm::LT(u"属性の相性表").ToUtf8());
  ASSERT_EQ(readOn.size(), 1u);
  ASSERT_EQ(chart.size(), 1u);
  EXPECT_EQ(readOn[0].args[0], 120.0f) << "centred in 82 from 79";
  EXPECT_EQ(readOn[0].args[1], 164.0f);
  EXPECT_EQ(chart[0].args[1], 182.0f);
  // The selected command is filled in the command colour.
  EXPECT_EQ(shown.Fills(StRgb(6, 245, 230)).size(), 1u);
}

TEST_F(ManualDraw, TheAttributePageNamesTheFirstFourAttackAttributes) {
  auto form = Open(SubForm::TYPE_MANUAL);
  form->page_ = 2;
  std::vector<std::string> attack;
  // The expected names come from the loaded data in index order, skipping empty entries and those
  // without the attack flag, so changed content doesn't break the test as long as four remain.
  for (int32_t i = 0; i < App().attributeData_.Length() && attack.size() < 4; ++i) {
    const auto& a = App().attributeData_[i];
    if (a && a->Check(game::AttributeData::FLAG_ATTACK)) attack.push_back(a->name_.ToUtf8());
  }
  ASSERT_EQ(attack.size(), 4u) << "the content has four attack attributes";
  drawskillkit::Shown shown;
  Draw(form);
  ASSERT_EQ(shown.Texts(SubForm::LT(u"属性相性").ToUtf8()).size(), 1u);
  for (size_t i = 0; i < attack.size(); ++i) {
    const auto name = shown.Texts(attack[i]);
    // A name may be drawn more than once on this page, so only its first drawing is checked: x =
    // 40, with the rows at y = 88, 104, 120 and 136.
    ASSERT_FALSE(name.empty()) << attack[i];
    EXPECT_EQ(name[0].args[0], 40.0f);
    EXPECT_EQ(name[0].args[1], static_cast<float>(88 + 16 * static_cast<int32_t>(i)));
  }
}

TEST_F(ManualDraw, TheLastPageIsAboutTheGameWithTheSquadronsName) {
  auto form = Open(SubForm::TYPE_MANUAL);
  form->page_ = 3;
  drawskillkit::Shown shown;
  Draw(form);
  EXPECT_EQ(shown.Texts(SubForm::LT(u"このゲームについて").ToUtf8()).size(), 1u);
  // The expected text is built by the same lookup, with a blank put in for <0>, so it follows the
  // name set in GameText.
  const std::string squadron =
      game::GameText::LT(String(game::GameText::TEAM_NAME) + u"<0>", String(u" ")).ToUtf8();
  const auto name = shown.Texts(squadron);
  ASSERT_EQ(name.size(), 1u);
  EXPECT_EQ(name[0].args[0], 120.0f);
  EXPECT_EQ(name[0].args[1], 162.0f);
  // The last entry of the page array only makes the page exist; its text is replaced by the page
  // about the game.
  EXPECT_TRUE(shown.Texts("終わり").empty()) << "the page's own text is not shown";
}

// The screens in English with the pack's text rows, loaded as the boot
// loads them: every text of the settings and of the manual's title page is
// translated, a row's name ends before its value (the number's left edge,
// or the choices' swinging arrow) and each help line shows inside the
// window.
class EnglishSettingsDraw : public ManualDraw {
 protected:
  void SetUp() override {
    ManualDraw::SetUp();
    const std::filesystem::path file = testsupport::SourceDir() / "tools/democontent/data/tables/text.txt";
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string rendered =
        democontent::RenderTable(*democontent::FindSchema("text.txt"), democontent::ParseRows(source, "text.txt"), "text.txt");
    std::vector<orvel::StringArray> read;
    std::istringstream lines(rendered);
    for (std::string line; std::getline(lines, line);) {
      const size_t tab = line.find('\t');
      // Lines without a tab hold no pair and are skipped. The split is at the first tab, so
      // further tabs would stay in the translation.
      if (tab == std::string::npos) continue;
      read.push_back(orvel::StringArray{String::FromUtf8(line.substr(0, tab)), String::FromUtf8(line.substr(tab + 1))});
    }
    // The table's size is fixed when it is made, so the pairs are gathered first and copied in
    // afterwards.
    orvel::TextRows rows(static_cast<int32_t>(read.size()));
    for (size_t i = 0; i < read.size(); ++i) rows[static_cast<int32_t>(i)] = read[i];
    orvel::Language::SetTextTable(rows);
    orvel::Language::SetPriorityLanguage(orvel::Language::ENGLISH);
  }
  void TearDown() override {
    // The text table is global too, so it is emptied here; the base then restores the manual's
    // pages and the language.
    orvel::Language::SetTextTable(orvel::TextRows{});
    ManualDraw::TearDown();
  }
  // The texts a drawing shows that still hold letters outside ASCII.
  static std::vector<std::string> Untranslated(const drawskillkit::Shown& shown) {
    std::vector<std::string> out;
    for (const auto& i : shown.items) {
      for (const char c : i.text) {
        // In UTF-8 every byte of a character outside ASCII is 0x80 or more. The cast is needed
        // because char may be signed, and the break lists each text once however many such letters
        // it has. A typographic quote in a translation would count as well.
        if (static_cast<unsigned char>(c) >= 0x80) {
          out.push_back(i.text);
          break;
        }
      }
    }
    return out;
  }
};

TEST_F(EnglishSettingsDraw, EveryRowsNameEndsBeforeItsValueAndTheHelpShowsWhole) {
  const auto [bl, bt, br] = ConfigBox();
  const auto w = MyFormBase::GetWindowLayout(210, 140, 4, 4, 39);
  const int32_t windowRight = w[MyFormBase::WNDRET_RIGHT];
  // Row 0 brings up the volume help and row 2 the vibration help, so these two selections cover
  // both texts checked below.
  for (const int32_t select : {0, 2}) {
    SCOPED_TRACE(select);
    auto form = OpenConfig(select);
    drawskillkit::Shown shown;
    Draw(form);
    EXPECT_EQ(Untranslated(shown), std::vector<std::string>{});
    for (int32_t k = 0; k < SubForm::CONFIG_ROWS; ++k) {
      const String name = SubForm::LT(SubForm::CONFIG_NAMES[k]);
      // The volume's number, right-aligned at bl + 63, is at most "5" wide;
      // the choices' left arrow, about 8 points wide, swings centred from
      // bl + 68 in to bl + 65, a point kept clear before it.
      constexpr int32_t kArrowHalf = 4;
      // For a volume row the limit is the left edge of a one-digit number ending at bl + 63; for a
      // choice row it is bl + 65 - 4 - 1 = bl + 60. Names start at bl + 10, so a choice row's name
      // must be under 50 points wide.
      const int32_t end = k < 2 ? bl + 63 - g.StringWidth(String(u"5")) : bl + 65 - kArrowHalf - 1;
      EXPECT_LT(bl + 10 + g.StringWidth(name), end) << name.ToUtf8();
    }
    const std::vector<const char16_t*> help = select == 0
                                                  ? std::vector<const char16_t*>{u"ゲーム中のボリュームを", u"設定します"}
                                                  : std::vector<const char16_t*>{u"端末の振動機能を", u"使用するか設定します"};
    const int32_t x = select == 0 ? bl + 15 : bl + 5;
    for (const char16_t* text : help) {
      const String line = SubForm::LT(text);
      // An empty translation has no width and would pass the width check, so it is ruled out
      // first.
      EXPECT_FALSE(line.IsEmpty()) << "a help line left empty";
      EXPECT_LE(x + g.StringWidth(line), windowRight) << line.ToUtf8();
    }
    form->Pop(-1);
    Frame();
  }
}

// The demo's English manual pages, as the boot splits them, each laid out
// by the manual's own text box at its font size, without shrinking, no
// lower than the box's 150 points.
TEST_F(EnglishSettingsDraw, EachOfTheEnglishManualsHelpPagesFitsTheBox) {
  const std::filesystem::path file = testsupport::SourceDir() / "tools/democontent/data/english/manual.txt";
  std::ifstream in(file, std::ios::binary);
  ASSERT_TRUE(in) << file;
  const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string rendered = democontent::RenderTable(*democontent::FindSchema("manual.txt"),
                                                        democontent::ParseRows(source, "manual.txt"), "manual.txt");
  // Replaces the four pages set up by the fixture with the real ones, before the form opens. The
  // fixture's TearDown still restores the app's own texts.
  App().manualTexts_ = orvel::StringUtil::Split(String::FromUtf8(rendered), u"|", true, false, false);
  auto form = Open(SubForm::TYPE_MANUAL);
  ASSERT_TRUE(form->textLay_);
  int32_t helpPages = 0;
  // The first page is the title and the last is the page about the game, so with five pages only 1
  // to 3 are looked at. The attribute marker is skipped too, as a chart is drawn there.
  for (int32_t page = 1; page + 1 < App().manualTexts_.Length(); ++page) {
    const String text = App().manualTexts_[page];
    if (text == String(u"(attr)")) continue;
    ++helpPages;
    SCOPED_TRACE(text.ToUtf8());
    // The text is set and flushed before anything is measured, so that the size and height belong
    // to this page and not to the one before.
    form->textLay_->SetText(text);
    form->textLay_->Flush();
    // The layout can reduce the font to make a text fit, so the height alone would let an overlong
    // page pass. The size must stay 10 as well.
    EXPECT_EQ(form->textLay_->GetRenderingFontSize(), 10) << "shrunk to fit";
    EXPECT_LE(form->textLay_->GetHeight(), 150);
    EXPECT_GT(form->textLay_->GetHeight(), 0);
  }
  // Guards against a pass with nothing checked, should the split yield too few pages.
  EXPECT_GE(helpPages, 3);
}

TEST_F(EnglishSettingsDraw, TheManualsTitlePageIsTranslated) {
  auto form = Open(SubForm::TYPE_MANUAL);
  drawskillkit::Shown shown;
  const auto all = Draw(form);
  // Compared with an empty list rather than by count, so a failure prints the texts that are still
  // untranslated.
  EXPECT_EQ(Untranslated(shown), std::vector<std::string>{});
  EXPECT_EQ(Of(all, GameView::ID_DLGSEL).size(), 2u);
}

}  // namespace
}  // namespace gametest
