// The editor's mirror of the UI component tree: scene objects under
// "Components" named after the class and the component, nested like the
// components, following their draws and gone with them.

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/RenderDevice.h"
#include "engine/render/SceneObject.h"
#include "framework/app/Config.h"
#include "framework/forms/FormBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/graphics/UIComponent.h"
#include "tests/support/TestApplication.h"

namespace orvel {
namespace {

// Builds a small form with nested components while the editor switch is on, then compares the
// engine's scene objects with the tree after an add, a draw and a removal. The fixture clears the
// device, materials and scene objects, which are shared state, and forces the switch on before a
// test adds its first component. The last test switches it off again to show that the mirror
// depends on it. This subclass adds no behaviour; it only supplies a class name other than the
// base's.
class ListComponent : public UIComponent {
 public:
  using UIComponent::UIComponent;
};

class UIComponentMirrorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RenderDevice::ResetForTest();
    MaterialManager::ResetForTest();
    engine::SceneObject::ResetForTest();
    // Read before the switch is forced on, so that TearDown can put the previous value back.
    saved_ = Config::OMBRA_EDITOR.load();
    Config::OMBRA_EDITOR = true;
    g_.Init();
  }
  void TearDown() override {
    // Released first, so that whatever the form still holds does not go against graphics already
    // disposed or scene objects already reset.
    form_.reset();
    g_.Dispose(false);
    Config::OMBRA_EDITOR = saved_;
    engine::SceneObject::ResetForTest();
    MaterialManager::ResetForTest();
  }
  testsupport::TestApplication app_;
  Graphics g_;
  std::shared_ptr<FormBase> form_ = std::make_shared<FormBase>(1);
  bool saved_ = false;
};

TEST_F(UIComponentMirrorTest, MirrorsNestLikeTheComponentsAndNameTheirClass) {
  auto list = std::make_shared<ListComponent>(u"menu");
  auto item = std::make_shared<UIComponent>(u"item");
  form_->AddComponent(list);
  // The list is in the form by now, so the item joins a parent that already has a mirror.
  list->AddComponent(item);
  const auto root = engine::SceneObject::Find("Components");
  ASSERT_NE(root, nullptr);
  ASSERT_NE(list->MirrorObject(), nullptr);
  EXPECT_EQ(list->MirrorObject()->GetName(), "List\t[menu]") << "the class name without \"Component\"";
  EXPECT_EQ(list->MirrorObject()->GetParent(), root);
  ASSERT_NE(item->MirrorObject(), nullptr);
  EXPECT_EQ(item->MirrorObject()->GetName(), "UI\t[item]");
  EXPECT_EQ(item->MirrorObject()->GetParent(), list->MirrorObject()) << "below its parent's mirror";
  const auto* behaviour = item->MirrorObject()->GetBehaviour<MonoComponent>();
  ASSERT_NE(behaviour, nullptr);
  EXPECT_EQ(behaviour->component, item.get());

  list->SetPosition(12, 34, 50, 20);
  list->Draw(g_);
  EXPECT_EQ(list->MirrorObject()->GetPosition().x, 12.0f) << "the mirror follows the draw";
  EXPECT_EQ(list->MirrorObject()->GetPosition().y, 34.0f);

  // Taken before the removal: afterwards the item answers null, and the old object could no longer
  // be asked whether it was destroyed.
  const auto mirror = item->MirrorObject();
  list->RemoveComponent(item);
  EXPECT_TRUE(mirror->IsDestroyed()) << "gone with the component";
  EXPECT_EQ(item->MirrorObject(), nullptr);
  EXPECT_TRUE(list->MirrorObject()->GetChildren().empty());
}

TEST_F(UIComponentMirrorTest, OutsideTheEditorThereIsNoMirror) {
  // SetUp has switched the editor on, so this has to come before the component is added.
  Config::OMBRA_EDITOR = false;
  auto c = std::make_shared<UIComponent>(u"c");
  form_->AddComponent(c);
  EXPECT_EQ(c->MirrorObject(), nullptr);
  EXPECT_EQ(engine::SceneObject::Find("Components"), nullptr);
  // Asking for the hierarchy directly does not get round the switch either.
  UIComponent::AddComponentHierarchy(*c);
  EXPECT_EQ(c->MirrorObject(), nullptr);
}

}  // namespace
}  // namespace orvel
