/*
 * Checks how SceneObject keeps its tree of parents and children and the list of roots that Find
 * searches by name. That list is shared by the whole process, so the fixture empties it before and
 * after each test.
 */
#include "engine/render/SceneObject.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class Tag : public Behaviour {
 public:
  explicit Tag(int v) : value(v) {}
  int value;
};

class SceneObjectTest : public ::testing::Test {
 protected:
  void SetUp() override { SceneObject::ResetForTest(); }
  void TearDown() override { SceneObject::ResetForTest(); }
};

TEST_F(SceneObjectTest, ObjectsMoveBetweenParentsAndNeverBelowThemselves) {
  auto a = SceneObject::Create("a");
  auto b = SceneObject::Create("b");
  EXPECT_EQ(SceneObject::Find("b"), b);
  EXPECT_EQ(SceneObject::Find("c"), nullptr);
  b->SetParent(a);
  EXPECT_EQ(b->GetParent(), a);
  EXPECT_EQ(SceneObject::Roots().size(), 1u) << "b is no root any more";
  EXPECT_EQ(SceneObject::Find("b"), nullptr) << "only roots are found by name";
  // b is already below a, so this would close a loop. The call is refused without an exception and
  // a stays a root.
  a->SetParent(b);
  EXPECT_EQ(a->GetParent(), nullptr) << "a cycle is refused";
  b->SetParent(nullptr);
  EXPECT_EQ(SceneObject::Roots().size(), 2u);
  EXPECT_TRUE(a->GetChildren().empty());
}

TEST_F(SceneObjectTest, DestroyTakesTheChildrenAndTheBehavioursAlong) {
  auto a = SceneObject::Create("a");
  auto b = SceneObject::Create("b");
  b->SetParent(a);
  b->AddBehaviour<Tag>(7);
  ASSERT_NE(b->GetBehaviour<Tag>(), nullptr);
  EXPECT_EQ(b->GetBehaviour<Tag>()->value, 7);
  SceneObject::Destroy(a);
  EXPECT_TRUE(a->IsDestroyed());
  EXPECT_TRUE(b->IsDestroyed());
  EXPECT_EQ(b->GetBehaviour<Tag>(), nullptr);
  EXPECT_TRUE(SceneObject::Roots().empty());
  // For a live object a null parent means becoming a root. After Destroy the same call must not
  // bring b back into the list.
  b->SetParent(nullptr);
  EXPECT_TRUE(SceneObject::Roots().empty()) << "a destroyed object stays out";
  SceneObject::Destroy(a);
  SceneObject::Destroy(nullptr);
}

}  // namespace
}  // namespace engine
