/*
 * Builds the type names and full texts of errors and holds the out-of-line raise helpers. ToString
 * and ExceptionText call each other, so a chain of inner errors is written recursively, outermost
 * first.
 */
#include "engine/sys/Exception.h"

#include "engine/sys/TypeName.h"

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace sys {

Exception::Exception() : message_(u"Exception of type 'System.Exception' was thrown.") {}
Exception::Exception(String message) : message_(std::move(message)) {}
Exception::Exception(String message, std::exception_ptr inner)
    : message_(std::move(message)), inner_(std::move(inner)) {}
// The unnamed bool only selects this overload; its value is ignored.
Exception::Exception(String message, std::exception_ptr inner, bool)
    : message_(std::move(message)), inner_(std::move(inner)) {}

String Exception::TypeName() const { return u"System.Exception"; }

String Exception::ToString() const {
  String text = TypeName();
  if (!String::IsNullOrEmpty(message_)) text = text + u": " + message_;
  if (inner_) {
    try {
      // An exception_ptr gives no direct access to its object, so it is rethrown and caught at
      // once. The result reads like "System.IO.IOException: a ---> System.FormatException: b"; an
      // inner error that is not a std::exception adds nothing.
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
    // The member keeps the returned pointer valid after the call. A failed conversion is
    // swallowed, since leaving a noexcept function by exception would terminate the process.
    if (what_.empty()) what_ = message_.ToUtf8();
  } catch (...) {
  }
  return what_.c_str();
}

String ExceptionTypeName(const std::exception& e) {
  if (auto* se = dynamic_cast<const Exception*>(&e)) return se->TypeName();
  return DottedTypeName(typeid(e));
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
