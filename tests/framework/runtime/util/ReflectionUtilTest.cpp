/*
 * Exercises finding types and members by text, and reading, writing and calling them, against a
 * table of types registered by hand. SetUp empties the registry and fills it anew before each
 * test, and TearDown empties it again, so a test may register more types or replace one without
 * touching its neighbours. The small structs at the top supply the members, with values chosen so
 * that a result tells which member answered. Failures are compared by the exception's type name or
 * by its message, which is part of the expected behaviour.
 */
#include "framework/runtime/util/ReflectionUtil.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace reflecttest {

// The main target. Its two Add overloads differ only in parameter type, so a call by name has to
// choose by the argument's type.
struct Counter {
  int32_t count_ = 0;
  // Starts null, not empty: one test reads it through the Label property of a new object and
  // expects null.
  sys::String label_;
  int32_t size_ = 3;

  int32_t Add(int32_t n) { return count_ += n; }
  sys::String Add(const sys::String& s) { return label_ = label_ + s; }
  sys::String Describe() const { return label_; }
  void Fail() { throw sys::InvalidOperationException(u"boom"); }

  static inline int32_t total = 10;
  static inline sys::String origin = u"plain module";
};

class Shape : public sys::Object {
 public:
  // Shape itself is not registered, only Square is, so a call through a Shape pointer succeeds
  // only if the look-up uses the object's run-time type.
  virtual int32_t Sides() const { return 0; }
};
class Square : public Shape {
 public:
  int32_t Sides() const override { return 4; }
  int32_t side_ = 5;
};
// The two values differ so that a read under a shared name shows whether the static (1) or the
// instance member (2) answered.
struct Both {
  int32_t v = 2;
  static inline int32_t shared = 1;
};
// Not registered anywhere. The error for it is expected to carry the C++ qualified name,
// reflecttest.Unlisted.
struct Unlisted {
  void Run() {}
};

// The gap at 1 is used to ask for a number that has no member.
enum class Quality { Low = 0, High = 2 };

}  // namespace reflecttest

namespace orvel {
namespace {

using namespace reflecttest;

// A free function can serve as a registered static method; it need not belong to the struct it is
// listed under.
int32_t Twice(int32_t v) { return v * 2; }
String Extra() { return u"extra module"; }

class ReflectionUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ReflectionUtil::ResetForTest();
    // The explicit template arguments on Method pick one Add overload each, since &Counter::Add
    // alone is ambiguous. The name "size" is registered twice on purpose, as an int field and as a
    // text property. Fixed has no setter and so is read-only. Doubled is computed from total both
    // ways: total 10 reads as 20, and writing 100 stores 50.
    ReflectionUtil::Register(
        ReflectedType(u"Test", u"Test.Tools.Counter")
            .StaticField(u"total", &Counter::total)
            .StaticField(u"origin", &Counter::origin)
            .StaticMethod(u"Twice", &Twice)
            .StaticMethod(u"Nothing", std::function<void()>([] {}))
            .Field(u"count", &Counter::count_)
            .Field(u"size", &Counter::size_)
            .Property<Counter, String>(u"size", [](Counter&) { return String(u"size text"); })
            .Property<Counter, String>(
                u"Label", [](Counter& c) { return c.label_; }, [](Counter& c, String v) { c.label_ = v; })
            .Property<Counter, int32_t>(u"Fixed", [](Counter&) { return 7; })
            .StaticProperty<int32_t>(u"Doubled", [] { return Counter::total * 2; },
                                     [](int32_t v) { Counter::total = v / 2; })
            .Method<Counter, int32_t, int32_t>(u"Add", &Counter::Add)
            .Method<Counter, String, const String&>(u"Add", &Counter::Add)
            .Method(u"Describe", &Counter::Describe)
            .Method(u"Fail", &Counter::Fail));
    // The same full name in another module.
    ReflectionUtil::Register(ReflectedType(u"Extra", u"Test.Tools.Counter").StaticMethod(u"Origin", &Extra));
    // A plus sign separates a nested type from the one around it. The tests also ask for this type
    // with dots in place of one or both plus signs.
    ReflectionUtil::Register(ReflectedType(u"Test", u"Test.Tools.Outer+Inner+Deep")
                                 .StaticProperty<String>(u"Name", [] { return String(u"deep"); }));
    ReflectionUtil::Register(ReflectedType(u"Test", u"Test.Shapes.Square")
                                 .Method(u"Sides", &Square::Sides)
                                 .Field(u"side", &Square::side_));
    ReflectionUtil::Register(ReflectedType(u"Test", u"Test.Quality").Enum<Quality>());
    ReflectionUtil::Register(ReflectedType(u"CoreModule", u"EngineCore.Application")
                                 .StaticProperty<String>(u"Name", [] { return String(u"core"); }));
    // By default the first part of a type name is taken as its module. Here that part is
    // EngineCore while the module is CoreModule, so the plain name needs this mapping.
    ReflectionUtil::SetNamespaceModule(u"EngineCore", u"CoreModule");
    ReflectionUtil::Register(ReflectedType(u"ImagingModule", u"EngineCore.ImageConversion")
                                 .StaticProperty<String>(u"Name", [] { return String(u"imaging"); }));
    // The mapping for a single type beats the one for its namespace: this name also starts with
    // EngineCore, yet has to be found in ImagingModule.
    ReflectionUtil::SetTypeModule(u"EngineCore.ImageConversion", u"ImagingModule");
    // Clearing the registry does not touch the C++ variable, and some tests write to it.
    Counter::total = 10;
  }
  void TearDown() override { ReflectionUtil::ResetForTest(); }

  // The message of the error that f raises, or "no error".
  static String MessageOf(const std::function<void()>& f) {
    // Only sys::Exception is turned into text. Any other exception passes through and fails the
    // calling test.
    try {
      f();
    } catch (const sys::Exception& e) {
      return e.Message();
    }
    return u"no error";
  }
};

TEST_F(ReflectionUtilTest, FindsTypesByTheirNameForms) {
  // The two error texts tell two stages apart: the first says that the module was not found, the
  // second that the module is there but lacks the class. The module is the bracketed name or else
  // the text before the first dot, which is why the hyphen case reports "[Te-st]Test". Blanks
  // after the bracket are skipped, the full-width one included. The class error quotes the name
  // without its bracket and as the caller spelled it, not in a form tried with plus signs.
  const struct {
    const char16_t* typeName;
    const char16_t* expected;  // what the type's Name property or Origin method gives, or the error
  } cases[] = {
      {u"Test.Tools.Outer+Inner+Deep", u"deep"},
      {u"Test.Tools.Outer.Inner.Deep", u"deep"},
      {u"Test.Tools.Outer.Inner+Deep", u"deep"},
      {u"[Test]Test.Tools.Outer.Inner.Deep", u"deep"},
      {u"[Test]   Test.Tools.Outer.Inner.Deep", u"deep"},
      {u"[Test]\u3000Test.Tools.Outer.Inner.Deep", u"deep"},
      {u"EngineCore.Application", u"core"},
      {u"EngineCore.ImageConversion", u"imaging"},
      {u"[CoreModule]EngineCore.Application", u"core"},
      {u"Nowhere.Type", u"DLLが見つかりません:Nowhere"},
      {u"[Nowhere]Test.Tools.Outer.Inner.Deep", u"DLLが見つかりません:Nowhere"},
      // A hyphen is not part of a module name: the text is a plain name.
      {u"[Te-st]Test.Tools.Outer.Inner.Deep", u"DLLが見つかりません:[Te-st]Test"},
      {u"Test.Tools.Missing", u"クラスが見つかりません:Test.Tools.Missing"},
      {u"[Test] Test.Missing.Inner", u"クラスが見つかりません:Test.Missing.Inner"},
      {u"Test.Tools.Outer+Inner.Deep.More", u"クラスが見つかりません:Test.Tools.Outer+Inner.Deep.More"},
  };
  for (const auto& c : cases) {
    const String name(c.typeName);
    const String got = [&]() -> String {
      try {
        return ReflectionUtil::GetValue<String>(name, u"Name");
      } catch (const sys::Exception& e) {
        return e.Message();
      }
    }();
    EXPECT_EQ(got, String(c.expected)) << name;
  }
}

// Two modules hold a type with this full name, and only the one in Extra has Origin. The plain
// name goes to module Test, so the second check fails on the method and not on the type.
TEST_F(ReflectionUtilTest, BracketedModuleWinsOverTheNamesFirstPart) {
  EXPECT_EQ(ReflectionUtil::Invoke<String>(u"[Extra]Test.Tools.Counter", u"Origin", {}), String(u"extra module"));
  EXPECT_EQ(MessageOf([] { ReflectionUtil::Invoke<String>(u"Test.Tools.Counter", u"Origin", {}); }),
            String(u"メソッド名が見つかりません:Test.Tools.Counter.Origin"));
}

TEST_F(ReflectionUtilTest, NameWithoutADotIsThePlatformsError) {
  // A bracketed module does not help: the part after it must still contain a dot. The empty name
  // fails in the same way.
  for (const char16_t* name : {u"Counter", u"[Test]Counter", u""}) {
    EXPECT_THROW(ReflectionUtil::GetValue<int32_t>(String(name), u"total"), sys::ArgumentOutOfRangeException)
        << String(name);
  }
}

TEST_F(ReflectionUtilTest, ReadsFieldsBeforePropertiesByName) {
  auto counter = std::make_shared<Counter>();
  counter->count_ = 4;
  counter->label_ = u"tag";
  EXPECT_EQ(ReflectionUtil::GetValue<int32_t>(u"Test.Tools.Counter", u"total"), 10);
  EXPECT_EQ(ReflectionUtil::GetValue<int32_t>(u"Test.Tools.Counter", u"Doubled"), 20);
  EXPECT_EQ(ReflectionUtil::GetValue<int32_t>(counter, u"count"), 4);
  EXPECT_EQ(ReflectionUtil::GetValue<String>(counter, u"Label"), String(u"tag"));
  // A static field is reached through an object too.
  EXPECT_EQ(ReflectionUtil::GetValue<int32_t>(counter, u"total"), 10);
  // The field "size" is an int: asked for a text, the property of that name answers.
  EXPECT_EQ(ReflectionUtil::GetValue<int32_t>(counter, u"size"), 3);
  // The type asked for takes part in the choice: a field of another type is passed over, not
  // converted, and the search goes on to the properties.
  EXPECT_EQ(ReflectionUtil::GetValue<String>(counter, u"size"), String(u"size text"));
  // An instance field without a target sends the look-up to the property,
  // which needs a target too.
  EXPECT_THROW(ReflectionUtil::GetValue<int32_t>(u"Test.Tools.Counter", u"count"), sys::Exception);
  // There is no property called count, so the message speaks of a missing property although a
  // field of that name exists.
  EXPECT_EQ(MessageOf([] { ReflectionUtil::GetValue<int32_t>(u"Test.Tools.Counter", u"count"); }),
            String(u"プロパティ名が見つかりません:Test.Tools.Counter.count"));
  // Here the property is found and only the object is missing, hence a different exception from
  // the one for count.
  EXPECT_THROW(ReflectionUtil::GetValue<String>(u"Test.Tools.Counter", u"Label"), TargetException);
  // Neither a field nor a property, or not a T on either path.
  EXPECT_EQ(MessageOf([&] { ReflectionUtil::GetValue<int32_t>(counter, u"nothing"); }),
            String(u"プロパティ名が見つかりません:Test.Tools.Counter.nothing"));
  // The getter returns an int32_t, and even the widening to int64_t is refused. T must match the
  // member's type exactly.
  EXPECT_THROW(ReflectionUtil::GetValue<int64_t>(counter, u"Fixed"), sys::InvalidCastException);
  // Null is a T of a reference type.
  EXPECT_TRUE(ReflectionUtil::GetValue<String>(std::make_shared<Counter>(), u"Label").IsNull());
  // A method without a result yields an empty std::any. Asking for std::any accepts that, while
  // asking for int32_t is an error, as the table of refused calls shows.
  EXPECT_FALSE(ReflectionUtil::Invoke<std::any>(u"Test.Tools.Counter", u"Nothing", {}).has_value());
}

TEST_F(ReflectionUtilTest, WritesFieldsBeforeProperties) {
  auto counter = std::make_shared<Counter>();
  ReflectionUtil::SetValue(counter, u"count", int32_t{12});
  EXPECT_EQ(counter->count_, 12);
  ReflectionUtil::SetValue(counter, u"Label", String(u"新しい"));
  EXPECT_EQ(counter->label_, String(u"新しい"));
  ReflectionUtil::SetValue(u"Test.Tools.Counter", u"total", int32_t{30});
  EXPECT_EQ(Counter::total, 30);
  // The setter halves the value, so total becomes 100 / 2 = 50. This shows that the write went
  // through the property.
  ReflectionUtil::SetValue(u"Test.Tools.Counter", u"Doubled", int32_t{100});
  EXPECT_EQ(Counter::total, 50);
  // Null stores the member type's default.
  ReflectionUtil::SetValue(counter, u"count", std::any());
  EXPECT_EQ(counter->count_, 0);

  // The exception type shows how far a write got. An int64_t for count is passed over by the field
  // and then finds no property, which gives the plain System.Exception; a property that exists but
  // cannot take the value gives ArgumentException.
  const struct {
    const char* name;
    std::function<void()> set;
    String type;
  } refused[] = {
      {"a field value of another type, and no property", [&] { ReflectionUtil::SetValue(counter, u"count", int64_t{1}); },
       u"System.Exception"},
      {"a property value of another type", [&] { ReflectionUtil::SetValue(counter, u"Label", int32_t{1}); },
       u"System.ArgumentException"},
      {"a read-only property", [&] { ReflectionUtil::SetValue(counter, u"Fixed", int32_t{1}); },
       u"System.ArgumentException"},
      {"an instance property without a target",
       [] { ReflectionUtil::SetValue(u"Test.Tools.Counter", u"Label", String(u"x")); },
       u"System.Reflection.TargetException"},
      {"an unknown name", [&] { ReflectionUtil::SetValue(counter, u"nothing", int32_t{1}); }, u"System.Exception"},
  };
  for (const auto& c : refused) {
    try {
      c.set();
      // Reached only when the call did not throw; without it a write that wrongly succeeds would
      // pass unnoticed.
      ADD_FAILURE() << c.name;
    } catch (const sys::Exception& e) {
      EXPECT_EQ(e.TypeName(), c.type) << c.name;
    }
  }
  // The refused writes must leave the object as it was: count_ is still 0 from the null write, and
  // label_ keeps its earlier text.
  EXPECT_EQ(counter->count_, 0);
  EXPECT_EQ(counter->label_, String(u"新しい"));
}

TEST_F(ReflectionUtilTest, InvokesMethodsByNameAndArgumentTypes) {
  auto counter = std::make_shared<Counter>();
  // The calls below share one counter, so the results build on each other: 0 + 5 = 5, then 5 + 2 =
  // 7, then 7 + 1 = 8.
  EXPECT_EQ(ReflectionUtil::Invoke<int32_t>(u"Test.Tools.Counter", u"Twice", {int32_t{21}}), 42);
  EXPECT_EQ(ReflectionUtil::Invoke<int32_t>(counter, u"Add", {int32_t{5}}), 5);
  EXPECT_EQ(ReflectionUtil::Invoke<String>(counter, u"Add", {String(u"ab")}), String(u"ab"));
  // A parameter list in the name is accepted, but the name is matched without it; the error for
  // "Reset()" likewise reports just Reset.
  EXPECT_EQ(ReflectionUtil::Invoke<int32_t>(counter, u"Add(System.Int32)", {int32_t{2}}), 7);
  EXPECT_EQ(ReflectionUtil::Invoke<String>(counter, u"Describe", ObjectArray()), String(u"ab"));
  // The form without a result type drops the return value, so the effect is checked on the field.
  ReflectionUtil::Invoke(counter, u"Add", {int32_t{1}});
  EXPECT_EQ(counter->count_, 8);
  // Looked up on the run-time type of the object.
  std::shared_ptr<Shape> shape = std::make_shared<Square>();
  EXPECT_EQ(ReflectionUtil::Invoke<int32_t>(shape, u"Sides", ObjectArray()), 4);
  EXPECT_EQ(ReflectionUtil::GetValue<int32_t>(shape, u"side"), 5);
}

TEST_F(ReflectionUtilTest, RefusesCallsItCannotMake) {
  auto counter = std::make_shared<Counter>();
  // A wrong argument type is reported as a missing method, because no overload matches. An empty
  // argument list gives a parameter count error instead, and a null argument is refused because it
  // has no type to choose an overload by.
  const struct {
    const char* name;
    std::function<void()> call;
    String type;
    String message;  // null: not checked
  } cases[] = {
      {"no overload for the argument types", [&] { ReflectionUtil::Invoke<int32_t>(counter, u"Add", {int64_t{1}}); },
       u"System.Exception", u"メソッド名が見つかりません:Test.Tools.Counter.Add"},
      {"no method of the name", [&] { ReflectionUtil::Invoke(counter, u"Reset()", ObjectArray()); }, u"System.Exception",
       u"メソッド名が見つかりません:Test.Tools.Counter.Reset"},
      {"a null argument", [&] { ReflectionUtil::Invoke(counter, u"Add", {std::any()}); },
       u"System.ArgumentNullException", String()},
      {"an instance method without a target", [] { ReflectionUtil::Invoke(u"Test.Tools.Counter", u"Describe", {}); },
       u"System.Reflection.TargetException", String()},
      {"no arguments for a method that takes some", [&] { ReflectionUtil::Invoke(counter, u"Add", ObjectArray()); },
       u"System.Reflection.TargetParameterCountException", String()},
      {"a result that is not a T", [&] { ReflectionUtil::Invoke<int64_t>(counter, u"Add", {int32_t{1}}); },
       u"System.InvalidCastException", String()},
      {"no result for a value T", [] { ReflectionUtil::Invoke<int32_t>(u"Test.Tools.Counter", u"Nothing", {}); },
       u"System.InvalidCastException", String()},
      {"a method that fails", [&] { ReflectionUtil::Invoke<int32_t>(counter, u"Fail", ObjectArray()); },
       u"System.Reflection.TargetInvocationException", String()},
      {"a class that registered nothing",
       [] { ReflectionUtil::Invoke(std::make_shared<Unlisted>(), u"Run", ObjectArray()); }, u"System.Exception",
       u"メソッド名が見つかりません:reflecttest.Unlisted.Run"},
      {"a null object", [] { ReflectionUtil::Invoke(std::shared_ptr<Counter>(), u"Describe", ObjectArray()); },
       u"System.NullReferenceException", String()},
  };
  for (const auto& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << c.name;
    } catch (const sys::Exception& e) {
      EXPECT_EQ(e.TypeName(), c.type) << c.name;
      if (!c.message.IsNull()) {
        EXPECT_EQ(e.Message(), c.message) << c.name;
      }
    }
  }
}

TEST_F(ReflectionUtilTest, FailureOfTheCalledMethodArrivesWrapped) {
  auto counter = std::make_shared<Counter>();
  try {
    ReflectionUtil::Invoke(counter, u"Fail", ObjectArray());
    FAIL() << "no error";
  } catch (const TargetInvocationException& e) {
    // Must be asserted before the rethrow: passing a null exception_ptr to std::rethrow_exception
    // is undefined behaviour.
    ASSERT_TRUE(e.InnerException());
    try {
      // Rethrowing is the way to get at the type and message held in an exception_ptr. An inner
      // error of another type would escape this handler and fail the test.
      std::rethrow_exception(e.InnerException());
    } catch (const sys::InvalidOperationException& inner) {
      EXPECT_EQ(inner.Message(), String(u"boom"));
    }
  }
}

TEST_F(ReflectionUtilTest, EnumValuesByNumber) {
  // The std::any holds the C++ enumeration itself, not its number; any_cast needs the exact type
  // and throws otherwise.
  EXPECT_EQ(std::any_cast<Quality>(ReflectionUtil::GetEnum(u"Test.Quality", 2)), Quality::High);
  EXPECT_EQ(static_cast<int>(std::any_cast<Quality>(ReflectionUtil::GetEnum(u"Test.Quality", 1))), 1)
      << "a number without a member is still a value of the enumeration";
  // Counter is registered, but without Enum, so the type is found and then refused as an argument.
  // A name that is not registered gives the class error instead.
  EXPECT_THROW(ReflectionUtil::GetEnum(u"Test.Tools.Counter", 0), sys::ArgumentException);
  EXPECT_EQ(MessageOf([] { ReflectionUtil::GetEnum(u"Test.Missing", 0); }), String(u"クラスが見つかりません:Test.Missing"));
}

TEST_F(ReflectionUtilTest, StaticMembersComeBeforeInstanceMembers) {
  // The instance members are registered first, so the static ones cannot win merely by order of
  // registration.
  ReflectionUtil::Register(ReflectedType(u"Test", u"Test.Both")
                               .Field(u"v", &Both::v)
                               .StaticField(u"v", &Both::shared)
                               .Property<Both, int32_t>(u"p", [](Both&) { return 20; })
                               .StaticProperty<int32_t>(u"p", [] { return 10; }));
  auto both = std::make_shared<Both>();
  EXPECT_EQ(ReflectionUtil::GetValue<int32_t>(both, u"v"), 1);
  EXPECT_EQ(ReflectionUtil::GetValue<int32_t>(both, u"p"), 10);
  // Writing follows the same order as reading: the static takes the 5 and the object's own v stays
  // 2.
  ReflectionUtil::SetValue(both, u"v", int32_t{5});
  EXPECT_EQ(Both::shared, 5);
  EXPECT_EQ(both->v, 2);
  // Put back by hand, since SetUp resets Counter::total but not this static.
  Both::shared = 1;
}

TEST_F(ReflectionUtilTest, NestingRetriesTurnTheLastDotsFirst) {
  // Each registration adds a name closer to the text as written and takes over the answer. The
  // order of attempts is therefore A.B.C, then A.B+C, then A+B+C, and the first one registered
  // wins.
  ReflectionUtil::Register(ReflectedType(u"Test", u"Test.A+B+C").StaticProperty<String>(u"Name", [] { return String(u"A+B+C"); }));
  EXPECT_EQ(ReflectionUtil::GetValue<String>(u"Test.A.B.C", u"Name"), String(u"A+B+C"));
  ReflectionUtil::Register(ReflectedType(u"Test", u"Test.A.B+C").StaticProperty<String>(u"Name", [] { return String(u"A.B+C"); }));
  EXPECT_EQ(ReflectionUtil::GetValue<String>(u"Test.A.B.C", u"Name"), String(u"A.B+C"));
  ReflectionUtil::Register(ReflectedType(u"Test", u"Test.A.B.C").StaticProperty<String>(u"Name", [] { return String(u"A.B.C"); }));
  EXPECT_EQ(ReflectionUtil::GetValue<String>(u"Test.A.B.C", u"Name"), String(u"A.B.C"));
}

TEST_F(ReflectionUtilTest, RegisteringAgainReplacesTheType) {
  ReflectionUtil::Register(ReflectedType(u"Test", u"Test.Tools.Counter").StaticProperty<int32_t>(u"total", [] { return 1; }));
  // The replaced type had a static field total holding 10. As fields come before properties, the
  // answer 1 shows that the old members are gone and not merged, and the missing Twice confirms
  // it.
  EXPECT_EQ(ReflectionUtil::GetValue<int32_t>(u"Test.Tools.Counter", u"total"), 1);
  EXPECT_EQ(MessageOf([] { ReflectionUtil::Invoke<int32_t>(u"Test.Tools.Counter", u"Twice", {int32_t{1}}); }),
            String(u"メソッド名が見つかりません:Test.Tools.Counter.Twice"));
  // A class binds to one registered type only.
  EXPECT_THROW(ReflectedType(u"Test", u"Test.Mixed").Field(u"a", &Counter::count_).Field(u"b", &Square::side_),
               sys::ArgumentException);
}

}  // namespace
}  // namespace orvel
