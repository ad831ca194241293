#pragma once
// The line-up screen (form id 903): after the boot it recommends one other
// app of the maker under "オススメアプリ情報": the first chosen entry's
// banner and explanation, revealed in steps after a short pause. Once the
// explanation shows whole, picking the banner opens the entry's address in
// the browser and "タイトル画面へ" closes the screen (back to the title
// flow). Its band comes from the packaged "lineup_layout.dat", held while
// the screen lives.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/service/LineupManager.h"
#include "game/core/MyFormBase.h"

namespace orvel {
class Graphics;
class ResourceManager;
class TextLayout;
}  // namespace orvel

namespace game {

class LineupForm : public MyFormBase {
 public:
  static constexpr int32_t FORMID_LINEUP = 903;
  static constexpr int32_t TYPE_MAIN = 0;
  static constexpr int32_t RESLINEUPLAY_SEB_BG = 0;
  // The touch-value type range of the entries and the button (low 16 bits
  // the row).
  static constexpr int32_t VALUE_SELECT = 0x20000;
  // Per type: the left and right soft-label index (none for TYPE_MAIN).
  static constexpr std::array<std::array<int32_t, 2>, 1> configData_{{{0, 0}}};

  LineupForm() : LineupForm(TYPE_MAIN) {}
  explicit LineupForm(int32_t type);

  // Loads the band's pack (a missing pack fails the set-up), takes the
  // chosen entries, preselects the button and saves the system save (which
  // carries the shown counts).
  bool Init() override;
  // Once the explanation shows whole: up and down move between the entries
  // and the button, select opens the entry or closes on the button.
  bool Update() override;
  void Draw(orvel::Graphics& g) override;
  bool Finish() override;
  bool CheckMainWindow() const override { return false; }
  int32_t GetTouchValue(int32_t type, int32_t index) override;
  void SetTouchValue(int32_t type, int32_t value) override;

  // The reveal heights of an explanation this many points high: two steps
  // for 37 to 46 points, else three.
  static std::vector<int32_t> RevealHeights(int32_t textHeight);

  int32_t GetSelect() const { return select_; }
  bool IsPush() const { return push_; }
  int32_t GetFrame() const { return frame_; }
  const std::vector<orvel::LineupData>& GetLineups() const { return linups_; }
  // The laid-out explanation (the first entry's), none before the first draw.
  const orvel::TextLayout* GetLayout() const { return lay_.get(); }

 private:
  void setTypeSoftLabel();

  int32_t type_;
  int32_t select_ = 0;
  int32_t frame_ = 0;
  std::vector<orvel::LineupData> linups_;
  std::shared_ptr<orvel::TextLayout> lay_;
  std::vector<int32_t> clip_;
  bool push_ = false;
  std::shared_ptr<orvel::ResourceManager> resLineupLayout_;
};

}  // namespace game
