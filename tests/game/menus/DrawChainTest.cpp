// The draw chain's dispatch over every screen number: each number is drawn
// by the link the table names and by no link before it (the chain from its
// entry draws what that link draws alone), the link after it draws nothing
// for it, and the numbers no link takes draw nothing anywhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "game/core/FormManager.h"
#include "game/menus/SubForm.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/MenuBench.h"
#include "tests/support/game/PackedBench.h"

namespace gametest {
namespace {

using game::SubForm;
using Link = void (game::SubFormDrawing::*)(orvel::Graphics&);

struct ChainLink {
  const char* name;
  Link draw;
  std::vector<int32_t> types;
};

// The links in chain order with the numbers each draws.
const std::vector<ChainLink>& Chain() {
  static const std::vector<ChainLink> chain = {
      {"_draw", &game::SubFormDrawing::_draw, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 125, 160, 190, 191, 192}},
      {"_draw2",
       &game::SubFormDrawing::_draw2,
       {15, 16, 17, 18, 19, 23, 34, 44, 49, 69, 86, 87, 109, 112, 113, 136, 137, 141, 157, 161, 181, 196, 197, 198, 208,
        209}},
      {"_draw2a",
       &game::SubFormDrawing::_draw2a,
       {21, 24, 25, 26, 27, 28, 29, 30, 31, 32, 68, 73, 97, 98, 99, 100, 114, 131, 132, 145, 153, 165, 180, 194, 195}},
      {"_draw3", &game::SubFormDrawing::_draw3, {35, 36, 37, 38, 39, 40, 41, 45, 162}},
      {"_draw3a", &game::SubFormDrawing::_draw3a, {46, 47, 50, 51, 52, 53, 55, 93, 179}},
      {"_draw3b", &game::SubFormDrawing::_draw3b, {56, 58, 61, 62, 63, 64, 76, 80, 82}},
      {"_draw4", &game::SubFormDrawing::_draw4, {70, 71, 72, 74, 75, 77, 78}},
      {"_draw4a", &game::SubFormDrawing::_draw4a, {43, 79, 81, 83, 84, 85, 89, 105}},
      {"_draw4b", &game::SubFormDrawing::_draw4b, {90, 91, 92, 94, 95, 96, 204}},
      {"_draw5", &game::SubFormDrawing::_draw5, {101, 102, 103, 104, 106, 107, 108, 110, 111}},
      {"_draw5a", &game::SubFormDrawing::_draw5a, {115, 116, 121, 122, 123, 128, 129, 130, 149}},
      {"Draw6",
       nullptr,
       {22,  57,  59,  60,  65,  66,  88,  117, 118, 119, 124, 126, 133, 134, 135, 138, 139, 140, 143, 144,
        146, 147, 148, 150, 151, 154, 155, 156, 158, 163, 164, 166, 167, 168, 169, 170, 175, 176, 177, 178,
        182, 185, 186, 187, 188, 189, 193, 199, 200, 201, 203, 205, 206, 207, 210, 211, 212, 213}},
  };
  return chain;
}

// The numbers no link takes (171 to 174, 183 and 184 name no screen).
const std::vector<int32_t> kUndrawn = {13,  20,  33,  42,  48,  54,  67,  120, 127, 142,
                                       152, 159, 171, 172, 173, 174, 183, 184, 202};
// Drawing nothing as bare screens: the wait and the auto save draw nothing
// of their own; the growth and the decoration's award show nothing without
// one; the development screens only in a debug build; the tool's use
// without a tool; the lottery at its opening's first frame, its veil still
// clear and no selection under it.
const std::vector<int32_t> kBareBlank = {12, 71, 125, 122, 130, 138, 158, 211, 212};

class DrawChain : public PackedBench<MenuBench> {
 protected:
  // The primitives' names a drawing calls.
  std::vector<std::string> Calls(const std::function<void(orvel::Graphics&)>& draw) {
    DrawRecorder recorder;
    g_.PushOrigin(0, 0, false);
    draw(g_);
    g_.PopOrigin();
    std::vector<std::string> names;
    for (const auto& call : recorder.Calls()) names.push_back(call.name);
    return names;
  }
  // Every screen over the base closed.
  void Close(const std::shared_ptr<SubForm>&) {
    auto& forms = game::FormManager::GetInstance();
    for (int32_t i = 0; i < 16 && !BaseOnTop(); ++i) {
      forms.Pop(Top());
      forms.ExecuteInitAndFinish();
    }
    ASSERT_TRUE(BaseOnTop()) << "the screens over the base did not close";
  }
  static void Run(SubForm& form, size_t link, orvel::Graphics& g) {
    const ChainLink& l = Chain()[link];
    if (l.draw) {
      (form.*l.draw)(g);
    } else {
      form.Draw6(g);
    }
  }
};

TEST(DrawChainTable, EveryNumberFromZeroTo213HasOnePlace) {
  std::map<int32_t, std::string> place;
  auto put = [&](int32_t type, const std::string& where) {
    EXPECT_TRUE(place.emplace(type, where).second) << type << " is in " << place[type] << " and " << where;
  };
  for (const ChainLink& link : Chain()) {
    for (const int32_t type : link.types) put(type, link.name);
  }
  for (const int32_t type : kUndrawn) put(type, "no link");
  for (int32_t type = 0; type < 214; ++type) EXPECT_TRUE(place.count(type)) << type << " has no place";
  EXPECT_EQ(place.size(), 214u);
}

TEST_F(DrawChain, EachNumberIsDrawnByItsLinkAloneAndByNoLinkBeforeIt) {
  for (size_t link = 0; link < Chain().size(); ++link) {
    for (const int32_t type : Chain()[link].types) {
      SCOPED_TRACE(std::string(Chain()[link].name) + " draws " + std::to_string(type));
      const auto form = Open(std::make_shared<SubForm>(type));
      Frame();
      // A bare screen with nothing to confirm or wait for closes in its
      // first frame; the entry's checks then hide it, its link still draws.
      const bool open = Top() == form;
      // Drawn once from the entry before, which moves an event animation
      // on by its frame once per update.
      Calls([&](orvel::Graphics& g) { open ? form->_draw(g) : Run(*form, link, g); });
      const auto alone = Calls([&](orvel::Graphics& g) { Run(*form, link, g); });
      if (open) {
        EXPECT_EQ(Calls([&](orvel::Graphics& g) { form->_draw(g); }), alone)
            << "the chain from its entry draws otherwise than the link";
      }
      const bool blank = std::find(kBareBlank.begin(), kBareBlank.end(), type) != kBareBlank.end();
      if (!blank && (open || link > 0)) {
        EXPECT_FALSE(alone.empty()) << "the link draws nothing for it";
      }
      if (link + 1 < Chain().size()) {
        EXPECT_TRUE(Calls([&](orvel::Graphics& g) { Run(*form, link + 1, g); }).empty())
            << "the next link draws it too";
      }
      Close(form);
    }
  }
}

TEST_F(DrawChain, TheNumbersNoLinkTakesDrawNothingAnywhere) {
  for (const int32_t type : kUndrawn) {
    SCOPED_TRACE("type " + std::to_string(type));
    const auto form = Open(std::make_shared<SubForm>(type));
    EXPECT_TRUE(Calls([&](orvel::Graphics& g) { form->Draw(g); }).empty());
    for (size_t link = 0; link < Chain().size(); ++link) {
      EXPECT_TRUE(Calls([&](orvel::Graphics& g) { Run(*form, link, g); }).empty()) << Chain()[link].name;
    }
    Close(form);
  }
}

}  // namespace
}  // namespace gametest
