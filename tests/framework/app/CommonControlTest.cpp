/*
 * Checks identifiers and the application-wide control that receives events and gives objects
 * numbers. An Id compares by its number alone, while its name and key tell where it was declared.
 * Events sent through CommonControl::DoEvent reach the control set on the running application, and
 * StreamUtil asks that same control to turn objects into numbers and back. The tests with a
 * control therefore create an application first and set the control before they send or write
 * anything.
 */
#include "framework/app/CommonControl.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "framework/app/Id.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "tests/support/TestApplication.h"

namespace orvel {
namespace {

TEST(IdTest, EmptyAndTheEventIdentifiers) {
  EXPECT_EQ(Id::Empty.Value, -1);
  EXPECT_EQ(Id::Empty.Type, String(u""));
  EXPECT_EQ(Id::Empty.Key, String(u""));
  EXPECT_EQ(Id::Empty.ToString(), String(u"Unknown(-1)"));
  struct Case {
    // A reference, not a copy: the name is tied to the declared field itself, and a copied Id
    // would print as Unknown.
    const Id& id;
    int32_t value;
    const char16_t* text;
  } cases[] = {{CommonControl::EVT_HIDDEN, 1, u"CommonControl.EVT_HIDDEN(1)"},
               {CommonControl::EVT_SLEEP, 2, u"CommonControl.EVT_SLEEP(2)"},
               {CommonControl::EVT_BROWSER, 3, u"CommonControl.EVT_BROWSER(3)"},
               {CommonControl::EVT_EXIT, 4, u"CommonControl.EVT_EXIT(4)"},
               {CommonControl::EVT_RESUME, 5, u"CommonControl.EVT_RESUME(5)"}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.id.Value, c.value);
    EXPECT_EQ(c.id.ToString(), String(c.text));
    EXPECT_EQ(c.id.Key, String(u"orvel.ui.CommonControl.") + String::FromUtf8(std::to_string(c.value)));
  }
  // A copy is not the field: it has no name.
  const Id copy = CommonControl::EVT_EXIT;
  EXPECT_EQ(copy.Name(), String(u"Unknown"));
}

TEST(IdTest, IdsCompareByValueWhateverTheirOwner) {
  const Id a(4, u"some.Owner");
  const Id b(4, String());
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a.Equals(b));
  EXPECT_TRUE(a == 4);
  EXPECT_FALSE(a == 5);
  EXPECT_TRUE(CommonControl::EVT_EXIT == a);
  EXPECT_EQ(static_cast<int32_t>(a), 4);
  // Without an owner the key is just the number; with one it would be the owner, a dot and the
  // number.
  EXPECT_EQ(b.Key, String(u"4"));
  EXPECT_TRUE(ReferenceEquals(Id(7, u"x.Y").Key, Id(7, u"x.Y").Key)) << "keys are interned";
}

TEST(IdTest, ASerialisedIdReadsBackTheSame) {
  auto out = std::make_shared<ByteArrayOutputStream>();
  CommonControl::EVT_BROWSER.Serialize(out);
  Id back;
  back.Deserialize(std::make_shared<ByteArrayInputStream>(out->ToByteArray()));
  // The name comes through the stream, although a plain copy of the same field has none.
  EXPECT_EQ(back.Name(), String(u"EVT_BROWSER"));
  EXPECT_EQ(back.Type, String(u"orvel.ui.CommonControl"));
  EXPECT_EQ(back.Key, CommonControl::EVT_BROWSER.Key);
  EXPECT_EQ(back.Value, 3);
}

// A common control that keeps its objects by number.
class Registry final : public CommonControl {
 public:
  void OnEvent(const Id& evtId, int32_t value, const Params& param) override {
    lastEvent = evtId.Value;
    lastValue = value;
    lastParams = param;
  }
  // Compares pointers, so two equal but separate objects are different. The search is linear, and
  // -1 means that the object is not registered.
  int32_t ToId(const sys::ObjectPtr& obj) override {
    for (const auto& [id, o] : objects)
      if (o == obj) return id;
    return -1;
  }
  // Looks before indexing, because operator[] on a map would insert a null entry for an unknown
  // number.
  sys::ObjectPtr FromId(int32_t id) override { return objects.count(id) ? objects[id] : nullptr; }
  std::map<int32_t, sys::ObjectPtr> objects;
  int32_t lastEvent = 0;
  int32_t lastValue = 0;
  Params lastParams;
};

// Has no content; the tests care only about which object it is.
class Thing final : public sys::Object {};

TEST(CommonControlTest, EventsReachTheApplicationsControlWithThePairsGiven) {
  testsupport::TestApplication app;
  auto control = std::make_shared<Registry>();
  app.SetCommonControl(control);
  const auto one = std::make_shared<Thing>();
  // After the event and its value come key and object pairs: a with one, a null key with one, and
  // c with null. The pair without a key is dropped, while a null object is a valid value, so two
  // entries arrive.
  CommonControl::DoEvent(CommonControl::EVT_RESUME, 9, u"a", one, String(), one, u"c", nullptr);
  EXPECT_EQ(control->lastEvent, 5);
  EXPECT_EQ(control->lastValue, 9);
  ASSERT_EQ(control->lastParams.size(), 2u);
  EXPECT_EQ(control->lastParams.count(u"a"), 1u);
  EXPECT_EQ(control->lastParams.count(u"c"), 1u);
  EXPECT_EQ(CommonControl::RegistId().Value, 6) << "the next after the five events";
}

TEST(CommonControlTest, StreamsStoreObjectsAsTheControlsIdentifiers) {
  testsupport::TestApplication app;
  auto control = std::make_shared<Registry>();
  const auto thing = std::make_shared<Thing>();
  control->objects[42] = thing;
  app.SetCommonControl(control);
  auto out = std::make_shared<ByteArrayOutputStream>();
  StreamUtil::WriteId(out, thing);
  StreamUtil::WriteId(out, nullptr);
  StreamUtil::WriteId(out, std::make_shared<Thing>());  // unknown to the control
  const ByteArray bytes = out->ToByteArray();
  // Three identifiers of four bytes each. The high byte comes first, so 42 sits in byte 3, and
  // byte 4 opens the -1 written for null.
  ASSERT_EQ(bytes.Length(), 12);
  EXPECT_EQ(bytes[3], 42);
  EXPECT_EQ(bytes[4], 0xFF);
  auto in = std::make_shared<ByteArrayInputStream>(bytes);
  // Reading goes the other way through FromId: 42 finds the same object again, and the two -1
  // entries, for null and for the unknown object, both come back as null.
  EXPECT_EQ(StreamUtil::ReadId<Thing>(in), thing);
  EXPECT_EQ(StreamUtil::ReadId<Thing>(in), nullptr);
  EXPECT_EQ(StreamUtil::ReadId<Thing>(in), nullptr);

  // The plain control answers nothing: every object is written as -1.
  app.SetCommonControl(std::make_shared<CommonControl>());
  auto plain = std::make_shared<ByteArrayOutputStream>();
  StreamUtil::WriteId(plain, thing);
  EXPECT_EQ(plain->ToByteArray()[0], 0xFF);
}

}  // namespace
}  // namespace orvel
