// The framework's named singletons: names, fields from their text resource
// and the hand-over of marked fields.
#include "framework/app/InterfaceBase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/PackagedAssets.h"
#include "engine/render/RenderTypes.h"
#include "framework/runtime/type/PointF.h"
#include "framework/runtime/type/RectF.h"
#include "framework/runtime/util/ReflectionUtil.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/TestSupport.h"

namespace orvel::mono {
namespace {

class OrvelSample2Interface : public InterfaceBase<OrvelSample2Interface> {
 public:
  static constexpr const char16_t* CLASS_NAME = u"orvel.framework.OrvelSample2Interface";

  int32_t count_ = 0;
  int64_t big_ = 0;
  float speed_ = 0;
  double ratio_ = 0;
  bool flag_ = false;
  String title_;
  RectF area_;
  engine::Color tint_;
  PointF where_;  // no text form

  int32_t countProperty = -1;  // what the Count property received
  String handedTitle;          // what the accessor of title_ received

  std::vector<std::pair<String, OrvelFrameworkFieldAttribute>> GetFieldAttributes() const override {
    OrvelFrameworkFieldAttribute atCreate;
    atCreate.OnCreate = true;
    return {{u"count_", atCreate}, {u"title_", atCreate}, {u"ratio_", atCreate}, {u"speed_", {}}};
  }
  void OnInitFieldAccessor() override {
    Add(u"title_", {}, [this](const std::any& v) { handedTitle = std::any_cast<String>(v); });
  }
};

class InterfaceBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    using C = OrvelSample2Interface;
    ReflectionUtil::Register(ReflectedType(u"Assembly-Vestra", C::CLASS_NAME)
                                 .Field(u"count_", &C::count_)
                                 .Field(u"big_", &C::big_)
                                 .Field(u"speed_", &C::speed_)
                                 .Field(u"ratio_", &C::ratio_)
                                 .Field(u"flag_", &C::flag_)
                                 .Field(u"title_", &C::title_)
                                 .Field(u"area_", &C::area_)
                                 .Field(u"tint_", &C::tint_)
                                 .Field(u"where_", &C::where_)
                                 .Property<C, int32_t>(
                                     u"Count", [](C& c) { return c.countProperty; },
                                     [](C& c, int32_t v) { c.countProperty = v; }));
    ReflectionUtil::SetTypeModule(C::CLASS_NAME, u"Assembly-Vestra");
    savedRoot_ = engine::PackagedAssets::GetRoot();
    engine::PackagedAssets::SetRoot(folder_.Path());
    std::filesystem::create_directories(folder_.Path() / "SerializedObjects");
    OrvelSample2Interface::ResetForTest();
  }
  void TearDown() override {
    OrvelSample2Interface::ResetForTest();
    engine::PackagedAssets::SetRoot(savedRoot_);
    ReflectionUtil::ResetForTest();
  }
  void WriteResource(const std::string& text) {
    std::ofstream(folder_.Path() / "SerializedObjects" / "OrvelSample2Interface.txt", std::ios::binary) << text;
  }
  testsupport::TempFolder folder_;
  std::filesystem::path savedRoot_;
  testsupport::ConfigSnapshot config_;
};

TEST(InterfaceBaseNameTest, OrvelInterfaceNamesTakeTheirMiddlePart) {
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"OrvelSteamInterface", u"Steam"}, {u"OrvelAd2Interface", u"Ad2"}, {u"SteamInterface", u"SteamInterface"},
      {u"OrvelInterface", u"OrvelInterface"}, {u"Orvel_X_Interface", u"Orvel_X_Interface"}};
  for (const auto& [name, expected] : cases) EXPECT_EQ(InterfaceBaseDetail::NameOf(name), String(expected)) << String(name).ToUtf8();
}

TEST_F(InterfaceBaseTest, InstantiateMakesOneNamedObjectWithItsFields) {
  WriteResource(
      "count_ = 12\nbig_=9000000000\r\nspeed_ = 1.5\nratio_ = 0.25\nflag_ = True\ntitle_ =  勝利 \n"
      "where_ = 1,2,3\narea_ = (x:1.00, y:2.00, width:30.00, height:40.00)\ntint_ = 4278190335\n"
      "nothing here\nmissing_ = 3\n");
  EXPECT_FALSE(OrvelSample2Interface::Exist());
  ASSERT_NE(InterfaceBaseDetail::TypeOf(OrvelSample2Interface::CLASS_NAME), nullptr);
  ASSERT_FALSE(InterfaceBaseDetail::LoadResource(u"OrvelSample2Interface").IsNull());
  EXPECT_EQ(OrvelSample2Interface::Name(), String(u"Sample2"));
  const auto a = OrvelSample2Interface::Instantiate();
  EXPECT_TRUE(OrvelSample2Interface::Exist());
  EXPECT_EQ(OrvelSample2Interface::Instantiate(), a);
  EXPECT_EQ(OrvelSample2Interface::GetInstance(), a);
  EXPECT_EQ(a->count_, 12);
  EXPECT_EQ(a->big_, 9000000000LL);
  EXPECT_FLOAT_EQ(a->speed_, 1.5f);
  EXPECT_DOUBLE_EQ(a->ratio_, 0.25);
  EXPECT_TRUE(a->flag_);
  EXPECT_EQ(a->title_, String(u"勝利"));
  // The vector line is skipped; the lines after it still apply.
  EXPECT_TRUE(a->where_ == PointF());
  EXPECT_EQ(a->area_, RectF(1, 2, 30, 40));
  EXPECT_FLOAT_EQ(a->tint_.b, 1.0f);
  EXPECT_FLOAT_EQ(a->tint_.a, 1.0f);
  EXPECT_FLOAT_EQ(a->tint_.r, 0.0f);
}

TEST_F(InterfaceBaseTest, FailingLinesAreLoggedAndSkipped) {
  Config::PRINT = true;
  testsupport::ConsoleCapture console;
  WriteResource("count_ = many\nwhere_ = 1\nflag_ = yes\nspeed_ = 2\n");
  const auto a = OrvelSample2Interface::Instantiate();
  EXPECT_EQ(a->count_, 0);
  EXPECT_FALSE(a->flag_);
  EXPECT_FLOAT_EQ(a->speed_, 2.0f);
  EXPECT_TRUE(console.Contains(u"un suppoerted type"));
  EXPECT_TRUE(console.Contains(u"OrvelSample2Interface.count_"));
}

TEST_F(InterfaceBaseTest, MarkedFieldsGoToTheirPropertyOrAccessorOnceAtCreation) {
  Config::PRINT = true;
  testsupport::ConsoleCapture console;
  Config::OMBRA_EDITOR = false;  // the editor loads no fields at creation
  WriteResource("count_ = 7\ntitle_ = t\nspeed_ = 3\n");
  OrvelSample2Interface a;
  a.OnCreate();
  EXPECT_TRUE(a.IsInitialized());
  EXPECT_EQ(a.count_, 7);
  EXPECT_EQ(a.countProperty, 7);           // count_ -> Count
  EXPECT_EQ(a.handedTitle, String(u"t"));  // no Title property: the accessor
  EXPECT_TRUE(console.Contains(u"プロパティ「Ratio」が見つかりません"));
  a.count_ = 8;
  a.OnCreate();  // only the first time
  EXPECT_EQ(a.countProperty, 7);
  // The start hands over the fields marked for it, without loading again.
  a.speed_ = 5;
  console.Clear();
  a.Start();
  EXPECT_FLOAT_EQ(a.speed_, 5.0f);
  EXPECT_TRUE(console.Contains(u"プロパティ「Speed」が見つかりません"));
}

TEST_F(InterfaceBaseTest, WithoutAResourceNothingIsLoaded) {
  const auto a = OrvelSample2Interface::Instantiate();
  EXPECT_EQ(a->count_, 0);
  EXPECT_TRUE(a->title_.IsNull());
}

}  // namespace
}  // namespace orvel::mono
