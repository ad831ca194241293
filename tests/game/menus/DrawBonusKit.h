#pragma once
// What the bonus, rating and build dialogs' drawing tests draw with: the
// sortie's recording bench with every pack a set of font banks (any frame
// of any bank draws), a bank of a size of its own where a test tells one
// sprite from the others by the rectangle it fills.

#include <cstdint>
#include <memory>

#include "framework/io/resource/ResourceManager.h"
#include "game/core/AppData.h"
#include "tests/game/menus/DrawSortieKit.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/SceneKit.h"

namespace gametest::drawbonuskit {

// A colour as the recorder keeps it.
constexpr int32_t Rgb(int32_t r, int32_t g, int32_t b) { return (r << 16) | (g << 8) | b; }

class BonusBench : public SortieBench {
 protected:
  void SetUp() override {
    SortieBench::SetUp();
    for (auto* set : {&App().resCom_, &App().resGame_, &App().resBody_, &App().resResident_, &App().resHangar_,
                      &App().resBilling_, &App().resPub_, &App().resRunway_, &App().resEffect_}) {
      *set = FontBankSet(230, 80, 6, 6);
    }
    App().resHead_ = MakeSet(230, 0);
  }
  // Bank `bank` of set becomes `frames` frames of w x h: its frames fill
  // rectangles of that size, told apart from the other banks' 6 x 6.
  static void Sized(const std::shared_ptr<orvel::ResourceManager>& set, int32_t bank, int32_t frames, int16_t w,
                    int16_t h) {
    set->seb[bank] = FontBank(frames, w, h);
  }
};

}  // namespace gametest::drawbonuskit
