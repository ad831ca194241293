#pragma once
// Members of types reached by their textual names: types found from a name
// that may carry its module, static and instance fields and properties read
// and written by name, static and instance methods called by name with an
// argument list, and numbers turned into values of a named enumeration. It
// lets one build call whichever member the running engine version has.
//
// C++ has no run-time reflection, so the names are bound in a registry: the
// code that owns a type describes the members that may be reached by name in
// a ReflectedType, next to the members themselves, and registers it:
//
//   ReflectionUtil::Register(ReflectedType(u"Engine", u"Engine.Imaging.Encoder")
//                                .StaticMethod(u"EncodeToPNG", &Encoder::EncodeToPNG)
//                                .Field(u"quality", &Encoder::quality_)
//                                .Property<Encoder, int32_t>(u"Width", [](Encoder& e) { return e.Width(); }));
//
// Only what is registered can be found. Values cross as std::any, the
// platform's object: an empty std::any is null, and a value is "a T" only when
// it holds exactly a T (no conversions, no base classes). A reference-like T
// (std::shared_ptr, sys::String, sys::Array, a pointer, std::any) also takes
// null. Overloads are chosen by exact argument types.
//
// Look-ups keep the system's name forms, search order and failure texts:
// fields before properties, static before instance members, a nested type
// written with dots found by turning its last dots into '+' one at a time.
//
// The registry is guarded by a lock; registered members are called outside
// it, so they may use ReflectionUtil themselves.

#include <any>
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "framework/runtime/lang/Base.h"

namespace orvel {

// The argument list of a call; a null array is "no arguments given".
using ObjectArray = sys::Array<std::any>;

// The platform's errors of reflective access.
SYS_DECLARE_EXCEPTION(TargetException, ::sys::Exception, "System.Reflection.TargetException",
                      "Non-static method requires a target.");
SYS_DECLARE_EXCEPTION(TargetInvocationException, ::sys::Exception, "System.Reflection.TargetInvocationException",
                      "Exception has been thrown by the target of an invocation.");
SYS_DECLARE_EXCEPTION(TargetParameterCountException, ::sys::Exception,
                      "System.Reflection.TargetParameterCountException", "Parameter count mismatch.");

namespace detail {

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsArray : std::false_type {};
template <class T>
struct IsArray<sys::Array<T>> : std::true_type {};

// Types whose default value is null.
template <class T>
inline constexpr bool kNullable = IsSharedPtr<T>::value || IsArray<T>::value || std::is_pointer_v<T> ||
                                  std::is_same_v<T, sys::String> || std::is_same_v<T, std::any> ||
                                  std::is_null_pointer_v<T>;

// The platform's cast of an object to T: InvalidCastException when it is not
// a T (or null for a reference-like T).
template <class T>
T Cast(std::any value) {
  if constexpr (std::is_same_v<T, std::any>) {
    return value;
  } else {
    if (!value.has_value()) {
      if constexpr (kNullable<T>) return T{};
      throw sys::InvalidCastException();
    }
    if (value.type() != typeid(T)) throw sys::InvalidCastException();
    return std::any_cast<T>(std::move(value));
  }
}

// A value stored into a member of type V: null gives V's default, any other
// type than V is refused with ArgumentException.
template <class V>
V Store(const std::any& value) {
  if (!value.has_value()) return V{};
  if constexpr (std::is_same_v<V, std::any>) {
    return value;
  } else {
    if (value.type() != typeid(V)) {
      throw sys::ArgumentException(u"The value's type does not match the type of the member.");
    }
    return std::any_cast<const V&>(value);
  }
}

// A copy of a value by the rule of the static-state back-up: an array is
// copied element by element (nested arrays too, keeping their element type
// and length); any other value is shared.
template <class V>
V CopyOf(const V& value) {
  if constexpr (IsArray<V>::value) {
    if (value.IsNull()) return value;
    V copy = value.Clone();
    if constexpr (IsArray<typename V::value_type>::value) {
      for (int32_t i = 0; i < copy.Length(); ++i) copy[i] = CopyOf(copy[i]);
    }
    return copy;
  } else {
    return value;
  }
}
template <class V>
std::any CopyAny(const std::any& value) {
  if (!value.has_value() || value.type() != typeid(V)) return value;
  return std::any(CopyOf(std::any_cast<const V&>(value)));
}

// Runs a member's own code; its failure arrives wrapped, as the platform's
// reflective calls wrap it.
template <class F>
void Invoking(F&& call) {
  try {
    std::forward<F>(call)();
  } catch (const std::exception&) {
    throw TargetInvocationException(u"Exception has been thrown by the target of an invocation.",
                                    std::current_exception());
  }
}

template <class R, class F>
std::any Result(F&& call) {
  if constexpr (std::is_void_v<R>) {
    std::forward<F>(call)();
    return {};
  } else {
    return std::any(std::forward<F>(call)());
  }
}

// The platform's short name of a declared type ("Int32", "String[]",
// "ResourceManager"); a class held by shared_ptr is named by the class.
String ShortTypeName(const std::type_info& type);
// The platform's full name of a type ("System.Int32[]", "orvel.Rect").
String DottedName(const std::type_info& type);

template <class V>
String ShortName() {
  if constexpr (IsSharedPtr<V>::value) {
    return ShortTypeName(typeid(typename V::element_type));
  } else if constexpr (IsArray<V>::value) {
    return ShortName<std::remove_cv_t<typename V::value_type>>() + u"[]";
  } else if constexpr (std::is_pointer_v<V> && std::is_object_v<std::remove_pointer_t<V>>) {
    return ShortTypeName(typeid(std::remove_cv_t<std::remove_pointer_t<V>>));
  } else {
    return ShortTypeName(typeid(V));
  }
}

template <class V>
bool HoldsNull(const std::any& value) {
  if (!value.has_value()) return true;
  if constexpr (IsSharedPtr<V>::value || std::is_pointer_v<V>) {
    const V* v = std::any_cast<V>(&value);
    return v != nullptr && *v == nullptr;
  } else if constexpr (IsArray<V>::value || std::is_same_v<V, String>) {
    const V* v = std::any_cast<V>(&value);
    return v != nullptr && v->IsNull();
  } else {
    return false;
  }
}

template <class T>
String ObjectText(const T& object) {
  if constexpr (requires { { object.ToString() } -> std::convertible_to<String>; }) {
    return object.ToString();
  } else {
    return DottedName(typeid(object));
  }
}

template <class V>
String Text(const std::any& value) {
  const V* v = std::any_cast<V>(&value);
  if (v == nullptr || HoldsNull<V>(value)) return String(u"null");
  if constexpr (IsSharedPtr<V>::value) {
    return ObjectText(**v);
  } else if constexpr (std::is_pointer_v<V>) {
    using P = std::remove_pointer_t<V>;
    if constexpr (std::is_object_v<P> && !std::is_void_v<P>) {
      return ObjectText(**v);
    } else {
      return DottedName(typeid(V));
    }
  } else if constexpr (IsArray<V>::value) {
    return DottedName(typeid(V));
  } else {
    return ObjectText(*v);
  }
}

}  // namespace detail

// The declared type of a registered field, for code that walks the fields of
// a type (the backup and restore of static state).
struct FieldType {
  const std::type_info* type = &typeid(void);
  // A number, a flag or a character: never null.
  bool primitive = false;
  // A one-dimensional array (sys::Array).
  bool array = false;
  // The short name of the type for reports.
  String (*shortName)() = nullptr;
  // The value holds no object (null shared_ptr, array, text or pointer).
  bool (*isNull)(const std::any& value) = nullptr;
  // The text form of a value that holds an object: its own ToString() when
  // it has one, else its dotted class name.
  String (*text)(const std::any& value) = nullptr;
  // The back-up copy of a value of this type (detail::CopyOf).
  std::any (*copy)(const std::any& value) = nullptr;

  template <class V>
  static FieldType Of() {
    return FieldType{&typeid(V),          std::is_arithmetic_v<V>, detail::IsArray<V>::value,
                     &detail::ShortName<V>, &detail::HoldsNull<V>,  &detail::Text<V>,
                     &detail::CopyAny<V>};
  }
};

// The members of one type that may be reached by name.
class ReflectedType {
 public:
  // module: the loadable module that holds the type. fullName: its namespace
  // parts and name joined by dots, a nested type after its outer type and a
  // '+' ("Engine.Rendering.Mesh+Part").
  ReflectedType(String module, String fullName);

  // A public static field (read and written through the variable).
  template <class V>
  ReflectedType& StaticField(String name, V* variable) {
    Accessor a{std::move(name), true, [variable](void*) { return std::any(*variable); }, {},
               FieldType::Of<std::remove_cv_t<V>>()};
    if constexpr (!std::is_const_v<V>) {
      a.set = [variable](void*, const std::any& v) { *variable = detail::Store<V>(v); };
    }
    fields_.push_back(std::move(a));
    return *this;
  }
  // A public instance field of C.
  template <class C, class V>
  ReflectedType& Field(String name, V C::*member) {
    bindType(typeid(C));
    Accessor a{std::move(name), false, [member](void* self) { return std::any(static_cast<C*>(self)->*member); }, {},
               FieldType::Of<std::remove_cv_t<V>>()};
    if constexpr (!std::is_const_v<V>) {
      a.set = [member](void* self, const std::any& v) {
        static_cast<C*>(self)->*member = detail::Store<std::remove_cv_t<V>>(v);
      };
    }
    fields_.push_back(std::move(a));
    return *this;
  }
  // A public static property; a missing set makes it read-only.
  template <class V>
  ReflectedType& StaticProperty(String name, std::function<V()> get, std::function<void(V)> set = {}) {
    Accessor a{std::move(name), true, [get](void*) { return std::any(get()); }, {}, {}};
    if (set) {
      a.set = [set](void*, const std::any& v) {
        V value = detail::Store<V>(v);
        detail::Invoking([&] { set(std::move(value)); });
      };
    }
    properties_.push_back(std::move(a));
    return *this;
  }
  // A public instance property of C; a missing set makes it read-only.
  template <class C, class V>
  ReflectedType& Property(String name, std::function<V(C&)> get, std::function<void(C&, V)> set = {}) {
    bindType(typeid(C));
    Accessor a{std::move(name), false, [get](void* self) { return std::any(get(*static_cast<C*>(self))); }, {}, {}};
    if (set) {
      a.set = [set](void* self, const std::any& v) {
        V value = detail::Store<V>(v);
        detail::Invoking([&] { set(*static_cast<C*>(self), std::move(value)); });
      };
    }
    properties_.push_back(std::move(a));
    return *this;
  }
  // A public static method; overloads are registered under the same name.
  template <class R, class... A>
  ReflectedType& StaticMethod(String name, std::function<R(A...)> fn) {
    methods_.push_back(MethodEntry{std::move(name), true, {std::type_index(typeid(std::decay_t<A>))...},
                              [fn](void*, std::vector<std::any>& args) {
                                return callWith<R, A...>(fn, args, std::index_sequence_for<A...>{});
                              }});
    return *this;
  }
  template <class R, class... A>
  ReflectedType& StaticMethod(String name, R (*fn)(A...)) {
    return StaticMethod(std::move(name), std::function<R(A...)>(fn));
  }
  // A public instance method of C.
  template <class C, class R, class... A>
  ReflectedType& Method(String name, std::function<R(C&, A...)> fn) {
    bindType(typeid(C));
    methods_.push_back(MethodEntry{
        std::move(name), false, {std::type_index(typeid(std::decay_t<A>))...},
        [fn](void* self, std::vector<std::any>& args) {
          std::function<R(A...)> bound = [fn, self](A... a) -> R { return fn(*static_cast<C*>(self), std::forward<A>(a)...); };
          return callWith<R, A...>(bound, args, std::index_sequence_for<A...>{});
        }});
    return *this;
  }
  template <class C, class R, class... A>
  ReflectedType& Method(String name, R (C::*fn)(A...)) {
    return Method(std::move(name), std::function<R(C&, A...)>([fn](C& c, A... a) -> R { return (c.*fn)(std::forward<A>(a)...); }));
  }
  template <class C, class R, class... A>
  ReflectedType& Method(String name, R (C::*fn)(A...) const) {
    return Method(std::move(name), std::function<R(C&, A...)>([fn](C& c, A... a) -> R { return (c.*fn)(std::forward<A>(a)...); }));
  }
  // Makes the type the enumeration E (for ReflectionUtil::GetEnum).
  template <class E>
  ReflectedType& Enum() {
    static_assert(std::is_enum_v<E>);
    bindType(typeid(E));
    makeEnum_ = [](int32_t v) { return std::any(static_cast<E>(v)); };
    return *this;
  }

  const String& Module() const { return module_; }
  const String& FullName() const { return fullName_; }
  // The name after the namespace and any outer type.
  String ShortName() const;

  // A field or property; self is the object (ignored by static members).
  struct Accessor {
    String name;
    bool isStatic;
    std::function<std::any(void* self)> get;
    std::function<void(void* self, const std::any& value)> set;  // empty: read-only
    FieldType type;                                              // fields only
  };
  // The registered fields, static and instance, in registration order.
  const std::vector<Accessor>& Fields() const { return fields_; }
  // Whether a property of that name is registered.
  bool HasProperty(const String& name) const {
    for (const Accessor& p : properties_) {
      if (p.name == name) return true;
    }
    return false;
  }
  // Sets the instance property of that name in `self`; false when there is
  // none or it has no setter.
  bool SetProperty(void* self, const String& name, const std::any& value) const {
    for (const Accessor& p : properties_) {
      if (p.name != name || p.isStatic || !p.set) continue;
      p.set(self, value);
      return true;
    }
    return false;
  }

 private:
  friend class ReflectionUtil;

  struct MethodEntry {
    String name;
    bool isStatic;
    std::vector<std::type_index> params;
    std::function<std::any(void* self, std::vector<std::any>& args)> call;
  };

  template <class R, class... A, std::size_t... I>
  static std::any callWith(const std::function<R(A...)>& fn, std::vector<std::any>& args, std::index_sequence<I...>) {
    return detail::Result<R>([&]() -> R { return fn(std::any_cast<std::decay_t<A>&>(args[I])...); });
  }
  // Instance members tie the type to one C++ class (ArgumentException when
  // two members name different classes).
  void bindType(const std::type_info& type);

  String module_;
  String fullName_;
  std::optional<std::type_index> cppType_;
  std::vector<Accessor> fields_;
  std::vector<Accessor> properties_;
  std::vector<MethodEntry> methods_;
  std::function<std::any(int32_t)> makeEnum_;
};

class ReflectionUtil {
 public:
  ReflectionUtil() = delete;

  // Registration. A type registered again under the same module and full
  // name replaces the earlier one. A module is known once it holds a type or
  // is registered on its own.
  static void Register(ReflectedType type);
  static void RegisterModule(const String& module);
  // Types whose names start with the namespace ns live in module (the
  // engine's core namespace lives in the module of its application class).
  static void SetNamespaceModule(const String& ns, const String& module);
  // The type written exactly as typeName lives in module, whatever its name
  // says (the engine's image-conversion type).
  static void SetTypeModule(const String& typeName, const String& module);
  // The application's main code module (the game's), whose types are walked
  // by code that visits every type of the application; empty until set.
  static void SetEntryModule(const String& module);
  static String GetEntryModule();
  // Forgets every registration.
  static void ResetForTest();

  // The registered type of that name (the look-up of the forms below, with
  // their failures), or of the run-time class of obj (a class that
  // registered nothing gives a type without members).
  static std::shared_ptr<const ReflectedType> GetType(const String& typeFullName);
  template <class O>
  static std::shared_ptr<const ReflectedType> GetType(const std::shared_ptr<O>& obj) {
    return typeOf(refOf(obj).type);
  }
  // The types registered in module, ordered by full name; none for a module
  // that is not known.
  static std::vector<std::shared_ptr<const ReflectedType>> GetTypes(const String& module);
  // The address that the registered instance members of obj's run-time
  // class take as self.
  template <class O>
  static void* InstanceOf(const std::shared_ptr<O>& obj) {
    return refOf(obj).self;
  }

  // Calls the static method, or the method of obj's run-time type. A failure
  // of the method itself arrives wrapped in TargetInvocationException.
  template <class T>
  static T Invoke(const String& typeFullName, const String& methodName, const ObjectArray& args) {
    return detail::Cast<T>(invoke(staticTarget(), typeFullName, methodName, args));
  }
  template <class T, class O>
  static T Invoke(const std::shared_ptr<O>& obj, const String& methodName, const ObjectArray& args) {
    return detail::Cast<T>(invoke(refOf(obj), String(), methodName, args));
  }
  static void Invoke(const String& typeFullName, const String& methodName, const ObjectArray& args) {
    invoke(staticTarget(), typeFullName, methodName, args);
  }
  template <class O>
  static void Invoke(const std::shared_ptr<O>& obj, const String& methodName, const ObjectArray& args) {
    invoke(refOf(obj), String(), methodName, args);
  }

  // The field of that name, or failing that (no such field, an instance field
  // without a target, a value that is not a T) the property of that name.
  template <class T>
  static T GetValue(const String& typeFullName, const String& fieldName) {
    return getValue<T>(staticTarget(), typeFullName, fieldName);
  }
  template <class T, class O>
  static T GetValue(const std::shared_ptr<O>& obj, const String& fieldName) {
    return getValue<T>(refOf(obj), String(), fieldName);
  }
  // Stores into the field of that name, or failing that into the property.
  static void SetValue(const String& typeFullName, const String& fieldName, const std::any& value) {
    setValue(staticTarget(), typeFullName, fieldName, value);
  }
  template <class O>
  static void SetValue(const std::shared_ptr<O>& obj, const String& fieldName, const std::any& value) {
    setValue(refOf(obj), String(), fieldName, value);
  }

  // The value numbered value of the named enumeration (also a number that no
  // member carries); ArgumentException when the type is not an enumeration.
  static std::any GetEnum(const String& typeFullName, int32_t value);

 private:
  // A call's target: none (static forms) or an object and its run-time type.
  struct Target {
    const std::type_info* type = nullptr;
    void* self = nullptr;
  };
  static Target staticTarget() { return {}; }
  template <class O>
  static Target refOf(const std::shared_ptr<O>& obj) {
    if (!obj) sys::ThrowNullReference();
    auto* p = const_cast<std::remove_const_t<O>*>(obj.get());
    if constexpr (std::is_polymorphic_v<O>) {
      return {&typeid(*p), dynamic_cast<void*>(p)};
    } else {
      return {&typeid(O), p};
    }
  }

  template <class T>
  static T getValue(Target target, const String& typeFullName, const String& fieldName) {
    try {
      return detail::Cast<T>(readField(target, typeFullName, fieldName));
    } catch (const std::exception&) {
      // Anything failing on the field path sends the look-up on to the
      // property of that name.
    }
    return detail::Cast<T>(readProperty(target, typeFullName, fieldName));
  }

  static std::shared_ptr<const ReflectedType> typeOf(const std::type_info* type);
  static std::any invoke(Target target, const String& typeFullName, const String& methodName, const ObjectArray& args);
  static std::any readField(Target target, const String& typeFullName, const String& name);
  static std::any readProperty(Target target, const String& typeFullName, const String& name);
  static void setValue(Target target, const String& typeFullName, const String& name, const std::any& value);
};

}  // namespace orvel
