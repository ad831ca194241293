// The framework's named singletons: names, field texts and hand-over.

#include "framework/app/InterfaceBase.h"

#include <cctype>
#include <regex>
#include <string>

#include "engine/assets/PackagedAssets.h"
#include "engine/render/RenderTypes.h"
#include "engine/sys/Exception.h"
#include "framework/app/IApplication.h"
#include "framework/graphics/Graphics.h"
#include "framework/runtime/type/RectF.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/ReflectionUtil.h"

namespace orvel::mono {

namespace {

String Trim(const std::u16string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && s[b] <= u' ') ++b;
  while (e > b && s[e - 1] <= u' ') --e;
  return String(s.substr(b, e - b));
}

// The whole text as a number of that kind; anything else is a format error.
template <class N, class F>
N Number(const String& text, F parse) {
  const std::string s = text.ToUtf8();
  std::size_t used = 0;
  N value{};
  try {
    value = parse(s, &used);
  } catch (const std::exception&) {
    throw sys::FormatException(u"Input string was not in a correct format.");
  }
  if (used != s.size()) throw sys::FormatException(u"Input string was not in a correct format.");
  return value;
}

}  // namespace

String InterfaceBaseDetail::NameOf(const String& className) {
  static const std::regex pattern("Orvel([a-zA-Z0-9]+)Interface");
  const std::string name = className.ToUtf8();
  std::smatch m;
  if (std::regex_search(name, m, pattern)) return String::FromUtf8(m[1].str());
  return className;
}

std::any InterfaceBaseDetail::ParseValue(const FieldType& type, const String& text) {
  const std::type_info& t = *type.type;
  if (t == typeid(int32_t)) return Number<int32_t>(text, [](const std::string& s, std::size_t* n) { return std::stoi(s, n); });
  if (t == typeid(int64_t)) {
    return Number<int64_t>(text, [](const std::string& s, std::size_t* n) { return static_cast<int64_t>(std::stoll(s, n)); });
  }
  if (t == typeid(float)) return Number<float>(text, [](const std::string& s, std::size_t* n) { return std::stof(s, n); });
  if (t == typeid(double)) return Number<double>(text, [](const std::string& s, std::size_t* n) { return std::stod(s, n); });
  if (t == typeid(bool)) {
    const std::string s = text.ToUtf8();
    std::string lower;
    for (char c : s) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true") return true;
    if (lower == "false") return false;
    throw sys::FormatException(u"String '" + text + u"' was not recognized as a valid Boolean.");
  }
  if (t == typeid(String)) return text;
  if (t == typeid(RectF)) {
    static const std::regex rect(
        "x\\s*:\\s*([0-9.]+).*y\\s*:\\s*([0-9.]+).*width\\s*:\\s*([0-9.]+).*height\\s*:\\s*([0-9.]+)");
    const std::string s = text.ToUtf8();
    std::smatch m;
    if (!std::regex_search(s, m, rect)) throw sys::FormatException(u"not a rectangle: " + text);
    const auto f = [&](int i) {
      return Number<float>(String::FromUtf8(m[i].str()), [](const std::string& v, std::size_t* n) { return std::stof(v, n); });
    };
    return RectF(f(1), f(2), f(3), f(4));
  }
  if (t == typeid(engine::Color)) {
    const int64_t argb =
        Number<int64_t>(text, [](const std::string& s, std::size_t* n) { return static_cast<int64_t>(std::stoll(s, n)); });
    return Graphics::ArgbToColor(static_cast<int32_t>(static_cast<uint32_t>(argb)));
  }
  throw sys::NotSupportedException(u"un suppoerted type");
}

void InterfaceBaseDetail::ApplyLines(void* self, const ReflectedType& type, const String& text) {
  const std::u16string& all = text.Units();
  std::size_t start = 0;
  while (start <= all.size()) {
    std::size_t end = all.find(u'\n', start);
    if (end == std::u16string::npos) end = all.size();
    const std::u16string line = all.substr(start, end - start);
    start = end + 1;
    const std::size_t eq = line.find(u'=');
    if (eq == std::u16string::npos) continue;
    const String name = Trim(line.substr(0, eq));
    const String value = Trim(line.substr(eq + 1));
    try {
      const ReflectedType::Accessor* field = nullptr;
      for (const auto& f : type.Fields()) {
        if (!f.isStatic && f.name == name) field = &f;
      }
      if (field == nullptr || !field->set) throw sys::ArgumentException(u"no field " + name);
      field->set(self, ParseValue(field->type, value));
    } catch (const std::exception& e) {
      Log::Error(u"[InterfaceBase.LoadSerializedObjects] " + type.FullName() + u"." + name, &e);
    }
  }
}

String InterfaceBaseDetail::LoadResource(const String& className) {
  const String base = u"SerializedObjects/" + className;
  try {
    for (const String& name : {base, base + u".txt"}) {
      if (engine::PackagedAssets::Exists(name)) {
        const ByteArray bytes = engine::PackagedAssets::Load(name);
        return String::FromUtf8(std::string_view(reinterpret_cast<const char*>(bytes.Data()),
                                                 static_cast<std::size_t>(bytes.Length())));
      }
    }
  } catch (const std::exception& e) {
    Log::Error(u"[InterfaceBase.LoadSerializedObjects] " + base, &e);
  }
  return String();
}

String InterfaceBaseDetail::PropertyName(const String& fieldName) {
  std::u16string name = fieldName.Units();
  if (!name.empty() && name.back() == u'_') name.pop_back();
  if (!name.empty() && name[0] >= u'a' && name[0] <= u'z') name[0] = static_cast<char16_t>(name[0] - u'a' + u'A');
  return String(std::move(name));
}

void InterfaceBaseDetail::InitField(void* self, const ReflectedType& type,
                                    const std::vector<std::pair<String, OrvelFrameworkFieldAttribute>>& marked,
                                    const std::vector<OrvelFrameworkFieldAccessor>& accessors, bool onCreate) {
  for (const auto& [fieldName, attribute] : marked) {
    if (attribute.OnCreate != onCreate) continue;
    const ReflectedType::Accessor* field = nullptr;
    for (const auto& f : type.Fields()) {
      if (!f.isStatic && f.name == fieldName) field = &f;
    }
    if (field == nullptr) continue;
    const std::any value = field->get(self);
    const String property = PropertyName(fieldName);
    if (type.HasProperty(property)) {
      type.SetProperty(self, property, value);
      continue;
    }
    bool handed = false;
    for (const auto& a : accessors) {
      if (a.Name != fieldName) continue;
      if (a.SetMethod) a.SetMethod(value);
      handed = true;
      break;
    }
    if (!handed) Log::Error(u"プロパティ「" + property + u"」が見つかりません", nullptr);
  }
}

std::shared_ptr<const ReflectedType> InterfaceBaseDetail::TypeOf(const String& fullName) {
  try {
    return ReflectionUtil::GetType(fullName);
  } catch (const std::exception&) {
    return nullptr;
  }
}

IApplication* InterfaceBaseDetail::App() { return IApplication::GetCurrentApp(); }

}  // namespace orvel::mono
