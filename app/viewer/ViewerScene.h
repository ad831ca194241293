#pragma once
// The viewer's test scene: coloured and textured quads, a line of Japanese
// text and a marker that follows the pointer, drawn through the render device
// and presented to the host every repaint.
//
// Layout in screen fractions (origin top left), so that tests can find it:
//   red quad       x 0.05 .. 0.30, y 0.10 .. 0.45
//   gradient quad  x 0.35 .. 0.60, y 0.10 .. 0.45 (green at the left, yellow at the right)
//   checker quad   x 0.65 .. 0.95, y 0.10 .. 0.45 (8 x 8 cells, white and teal)
//   text           left edge x 0.05, top y 0.55, white
//   moving square  y 0.82 .. 0.95, moving right one pixel a frame
//   background     dark blue (20, 30, 60)

#include <memory>
#include <string>

#include "engine/host/Component.h"

namespace engine {
class Font;
class Material;
class Texture2D;
}  // namespace engine

namespace viewer {

class ViewerScene final : public engine::Component {
 public:
  // The text line the scene shows.
  static constexpr const char16_t* TEXT = u"航空基地シミュレーション 日本語表示テスト";

  explicit ViewerScene(std::string fontPath);
  ~ViewerScene() override;

  void OnComponentCreate() override;
  void OnFrameUpdate() override;
  void OnGuiEvent(const engine::GuiEvent& event) override;

 private:
  void Draw();

  std::string fontPath_;
  std::shared_ptr<engine::Material> colorMaterial_;
  std::shared_ptr<engine::Material> checkerMaterial_;
  std::shared_ptr<engine::Material> textMaterial_;
  std::shared_ptr<engine::Texture2D> textTexture_;
  float pointerX_ = -1, pointerY_ = -1;  // engine coordinates; negative: no pointer seen
};

}  // namespace viewer
