#include "engine/sys/Exception.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace sys {

Exception::Exception() : message_(u"Exception of type 'System.Exception' was thrown.") {}
Exception::Exception(String message) : message_(std::move(message)) {}
Exception::Exception(String message, std::exception_ptr inner)
    : message_(std::move(message)), inner_(std::move(inner)) {}
Exception::Exception(String message, std::exception_ptr inner, bool)
    : message_(std::move(message)), inner_(std::move(inner)) {}

String Exception::TypeName() const { return u"System.Exception"; }

String Exception::ToString() const {
  String text = TypeName();
  if (!String::IsNullOrEmpty(message_)) text = text + u": " + message_;
  if (inner_) {
    try {
      std::rethrow_exception(inner_);
    } catch (const std::exception& e) {
      text = text + u" ---> " + ExceptionText(e);
    } catch (...) {
    }
  }
  return text;
}

const char* Exception::what() const noexcept {
  try {
    if (what_.empty()) what_ = message_.ToUtf8();
  } catch (...) {
  }
  return what_.c_str();
}

String ExceptionTypeName(const std::exception& e) {
  if (auto* se = dynamic_cast<const Exception*>(&e)) return se->TypeName();
  int status = 0;
  const char* mangled = typeid(e).name();
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                  std::free);
  std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
  // Present C++ scopes in the platform's dotted form.
  std::string dotted;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      dotted.push_back('.');
      ++i;
    } else {
      dotted.push_back(name[i]);
    }
  }
  return String(dotted);
}

String ExceptionText(const std::exception& e) {
  if (auto* se = dynamic_cast<const Exception*>(&e)) return se->ToString();
  return ExceptionTypeName(e) + u": " + String(e.what());
}

void ThrowNullReference() { throw NullReferenceException(); }
void ThrowIndexOutOfRange() { throw IndexOutOfRangeException(); }
void ThrowArgumentOutOfRange(const char* param) {
  throw ArgumentOutOfRangeException(String("Specified argument was out of the range of valid values. (Parameter '") +
                                    String(param) + u"')");
}

}  // namespace sys
