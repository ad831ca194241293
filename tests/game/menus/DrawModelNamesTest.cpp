// The aircraft models of the English game, read from the built pack as the
// boot reads its master data, drawn where the screens draw a model's name
// and explanation: the aircraft list's row and footer, the aircraft book's
// index and page, the aircraft card. Each text is drawn whole on one line
// inside the room its screen gives it, at the font the screen draws it in.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/PackagedAssets.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/JarInflater.h"
#include "framework/io/store/RecordStore.h"
#include "framework/lang/Language.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/data/AirplaneData.h"
#include "game/data/DataTable.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "tests/game/menus/DrawBookKit.h"
#include "tests/support/game/DrawKit.h"

namespace gametest {
namespace {

using drawbookkit::RefBox;
using drawbookkit::RefBoxOf;
using game::Airplane;
using game::AirplaneData;
using game::AppData;
using game::IntArray;
using game::SubForm;

// A text a drawing shows: its place, and its width and the height of the
// font it is drawn in.
struct Text {
  std::string text;
  float x, y;
  int32_t width, height;
};

// Every text a drawing shows while it stands.
class Measured final : public orvel::Graphics::DrawObserver {
 public:
  Measured() : previous_(orvel::Graphics::GetDrawObserver()) { orvel::Graphics::SetDrawObserver(this); }
  ~Measured() override { orvel::Graphics::SetDrawObserver(previous_); }
  Measured(const Measured&) = delete;
  Measured& operator=(const Measured&) = delete;
  void OnDraw(const orvel::Graphics& g, const orvel::Graphics::DrawCall& call) override {
    if (call.Text == nullptr || call.Text->Length() == 0) return;
    const auto& font = g.GetFont();
    texts.push_back({call.Text->ToUtf8(), call.Args[0], call.Args[1], font->StringWidth(*call.Text), font->GetHeight()});
  }
  std::vector<Text> texts;

 private:
  orvel::Graphics::DrawObserver* previous_;
};

// The texts that read text.
std::vector<Text> Reading(const std::vector<Text>& texts, const orvel::String& text) {
  std::vector<Text> out;
  const std::string wanted = text.ToUtf8();
  std::copy_if(texts.begin(), texts.end(), std::back_inserter(out), [&](const Text& t) { return t.text == wanted; });
  return out;
}

// The left edge of the aircraft list window's inner box.
constexpr int32_t kListLeft = 14;

class EnglishModelNames : public drawbookkit::ReferenceBench {
 protected:
  void SetUp() override {
    ReferenceBench::SetUp();
    if (HasFatalFailure()) return;
    saved_ = App().airplaneData_;
    // The English game's text rows and master data, from the built pack.
    engine::PackagedAssets::SetRoot(BuiltAssets());
    orvel::Language::SetPriorityLanguage(orvel::Language::ENGLISH);
    orvel::Language::ClearCache();
    orvel::Language::LoadTranslateTable();
    orvel::JarInflater jar(orvel::RecordStore::ReadRecord(AppData::RS_RESOURCE, AppData::RSRES_XLS));
    const auto lines = game::DataTable::Lines(jar, orvel::String(u"airplanes.txt"));
    jar.Close();
    auto table = saved_.Clone();
    for (int32_t i = 0; i < lines.Length(); ++i) {
      auto model = std::make_shared<AirplaneData>(lines[i]);
      ASSERT_TRUE(model->id_ >= 0 && model->id_ < table.Length()) << model->id_;
      model->sort_ = i;
      model->isAcquire_ = true;
      table[model->id_] = model;
      models_.push_back(model);
    }
    App().airplaneData_ = table;
    ASSERT_FALSE(models_.empty());
  }
  void TearDown() override {
    App().airplaneData_ = saved_;
    App().airplanes_.clear();
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    orvel::Language::ClearCache();
    orvel::Language::LoadTranslateTable();
    ReferenceBench::TearDown();
  }
  // The texts the form's drawing shows; with close the form is closed
  // after it.
  std::vector<Text> Shown(const std::shared_ptr<SubForm>& form, bool close = true) {
    std::vector<Text> texts;
    {
      Measured measured;
      Draw(form);
      texts = measured.texts;
    }
    if (close) {
      form->Pop(-1);
      Frame();
    }
    return texts;
  }
  // The one text drawn whole that reads text.
  static Text Whole(const std::vector<Text>& shown, const orvel::String& text) {
    const auto found = Reading(shown, text);
    EXPECT_EQ(found.size(), 1u) << text.ToUtf8() << " drawn whole on one line";
    return found.empty() ? Text{text.ToUtf8(), 0, 0, 0, 0} : found[0];
  }

  sys::Array<std::shared_ptr<AirplaneData>> saved_;
  std::vector<std::shared_ptr<AirplaneData>> models_;
};

// The height of the screens' 12-point text in the English game, which
// draws its texts at a smaller scale; a text shrunk to its room is lower.
constexpr int32_t kEnglishTextHeight = 10;

// A name laid into a width: whole, at the screen's size, inside the width.
void ExpectFits(const Text& text, int32_t room, const char* where) {
  EXPECT_EQ(text.height, kEnglishTextHeight) << where << ": not shrunk to fit";
  EXPECT_LE(text.width, room) << where;
}

TEST_F(EnglishModelNames, EveryModelsNameFitsTheListTheBookAndTheCard) {
  const RefBox index = RefBoxOf(218, 186, 8, 24, 21);
  const RefBox book = RefBoxOf(230, 225, 8, 24, 21);
  const RefBox card = RefBoxOf(230, 225, 8, 24, 21);
  for (const auto& model : models_) {
    const orvel::String name = model->GetName();
    SCOPED_TRACE(name.ToUtf8());
    for (const orvel::String& text : {name, model->GetExplain()}) {
      const std::string bytes = text.ToUtf8();
      EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
          << bytes;
    }

    // The list's row of the main columns and the footer of the others,
    // each 95 points from its left edge.
    App().airplanes_ = {std::make_shared<Airplane>(model)};
    auto list = Over(SubForm::TYPE_AIRPLANE_LIST);
    list->tabs_ = IntArray{SubForm::PLANELISTPAGE_MAIN, SubForm::PLANELISTPAGE_SPECK};
    list->select_ = 0;
    for (const int32_t columns : {0, 1}) {
      list->page_ = columns;
      const auto line = Whole(Shown(list, columns == 1), name);
      EXPECT_EQ(line.x, columns == 0 ? kListLeft + 40 : kListLeft + 30);
      ExpectFits(line, 95, columns == 0 ? "the list's row" : "the list's footer");
    }

    // The book's index row: from L + 30 to 82 points short of the right.
    auto rows = Over(SubForm::TYPE_AIRPLANE_BOOKLIST);
    rows->list1_ = IntArray{model->type_};
    rows->qlist1_ = {IntArray{model->id_}};
    rows->page_ = 0;
    rows->select_ = 0;
    const auto row = Whole(Shown(rows), name);
    EXPECT_EQ(row.x, index.L + 30);
    ExpectFits(row, index.R - index.L - 112, "the book's index");

    // The book's page, its name centred at 145 clear of the type's name
    // before it and of the box's right edge, its explanation centred in
    // the box. These texts are drawn as they stand, measured here at the
    // size before the English scale, so at their widest.
    auto page = Over(SubForm::TYPE_AIRPLANE_BOOK);
    page->list1_ = IntArray{model->id_};
    page->page_ = 0;
    page->airplane_ = std::make_shared<Airplane>();
    page->airplane_->Init(model);
    const auto shown = Shown(page);
    const auto title = Whole(shown, name);
    const auto type = Whole(shown, game::GameText::LT(AirplaneData::TYPENAMES[static_cast<size_t>(model->type_)]));
    EXPECT_EQ(title.x, 145);
    EXPECT_GE(145 - title.width / 2, book.L + 18 + type.width + 4) << "after " << type.text;
    EXPECT_LE(145 + (title.width + 1) / 2, book.R - 2);
    const auto explain = Whole(shown, model->GetExplain());
    EXPECT_EQ(explain.x, 120);
    EXPECT_GE(120 - explain.width / 2, book.L);
    EXPECT_LE(120 + (explain.width + 1) / 2, book.R);

    // The card's header: between the type and the level, 104 points short
    // of the box.
    auto info = Over(SubForm::TYPE_AIRPLANE_INFO);
    ExpectFits(Whole(Shown(info), name), card.R - card.L - 104, "the card");
  }
}

}  // namespace
}  // namespace gametest
