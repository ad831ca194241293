#pragma once
// The platform's error kinds. Every error of the system derives from
// sys::Exception and carries its message as a String (UTF-16, exact texts).
//
// A catch-all of the system is written `catch (const std::exception& e)`.
// ThreadAbortException deliberately derives from neither, so a catch-all lets
// it through and it ends the worker thread that raised it (see JThread).

#include <exception>
#include <string>

#include "engine/sys/String.h"

namespace sys {

class Exception : public std::exception {
 public:
  Exception();
  explicit Exception(String message);
  Exception(String message, std::exception_ptr inner);

  const String& Message() const noexcept { return message_; }
  const std::exception_ptr& InnerException() const noexcept { return inner_; }

  // Full type name in the platform's dotted form, e.g. "System.ArgumentException".
  virtual String TypeName() const;
  // "Type: message", followed by the inner error's text.
  virtual String ToString() const;

  const char* what() const noexcept override;

 protected:
  // Used by subclasses whose default message depends on the type.
  Exception(String message, std::exception_ptr inner, bool);

 private:
  String message_;
  std::exception_ptr inner_;
  mutable std::string what_;
};

// The type name of any error: sys::Exception::TypeName(), or the demangled
// C++ type for other std::exception kinds.
String ExceptionTypeName(const std::exception& e);
// Full text of any error (type, message, inner errors).
String ExceptionText(const std::exception& e);

#define SYS_DECLARE_EXCEPTION(Name, Base, FullName, DefaultMessage)                          \
  class Name : public Base {                                                                 \
   public:                                                                                   \
    Name() : Base(::sys::String(DefaultMessage)) {}                                          \
    explicit Name(::sys::String message) : Base(std::move(message)) {}                       \
    Name(::sys::String message, std::exception_ptr inner) : Base(std::move(message), inner) {} \
    ::sys::String TypeName() const override { return ::sys::String(FullName); }              \
  }

SYS_DECLARE_EXCEPTION(SystemException, Exception, "System.SystemException", "System error.");
SYS_DECLARE_EXCEPTION(ArgumentException, SystemException, "System.ArgumentException",
                      "Value does not fall within the expected range.");
SYS_DECLARE_EXCEPTION(ArgumentNullException, ArgumentException, "System.ArgumentNullException",
                      "Value cannot be null.");
SYS_DECLARE_EXCEPTION(ArgumentOutOfRangeException, ArgumentException,
                      "System.ArgumentOutOfRangeException",
                      "Specified argument was out of the range of valid values.");
SYS_DECLARE_EXCEPTION(IndexOutOfRangeException, SystemException, "System.IndexOutOfRangeException",
                      "Index was outside the bounds of the array.");
SYS_DECLARE_EXCEPTION(FormatException, SystemException, "System.FormatException",
                      "One of the identified items was in an invalid format.");
SYS_DECLARE_EXCEPTION(ArithmeticException, SystemException, "System.ArithmeticException",
                      "Overflow or underflow in the arithmetic operation.");
SYS_DECLARE_EXCEPTION(OverflowException, ArithmeticException, "System.OverflowException",
                      "Arithmetic operation resulted in an overflow.");
SYS_DECLARE_EXCEPTION(NullReferenceException, SystemException, "System.NullReferenceException",
                      "Object reference not set to an instance of an object.");
SYS_DECLARE_EXCEPTION(InvalidCastException, SystemException, "System.InvalidCastException",
                      "Specified cast is not valid.");
SYS_DECLARE_EXCEPTION(InvalidOperationException, SystemException,
                      "System.InvalidOperationException",
                      "Operation is not valid due to the current state of the object.");
SYS_DECLARE_EXCEPTION(NotSupportedException, SystemException, "System.NotSupportedException",
                      "Specified method is not supported.");
SYS_DECLARE_EXCEPTION(NotImplementedException, SystemException, "System.NotImplementedException",
                      "The method or operation is not implemented.");
SYS_DECLARE_EXCEPTION(KeyNotFoundException, SystemException,
                      "System.Collections.Generic.KeyNotFoundException",
                      "The given key was not present in the dictionary.");
SYS_DECLARE_EXCEPTION(TimeoutException, SystemException, "System.TimeoutException",
                      "The operation has timed out.");
SYS_DECLARE_EXCEPTION(ThreadStateException, SystemException, "System.Threading.ThreadStateException",
                      "Thread is running or terminated; it cannot restart.");
SYS_DECLARE_EXCEPTION(ThreadInterruptedException, SystemException,
                      "System.Threading.ThreadInterruptedException",
                      "Thread was interrupted from a waiting state.");
SYS_DECLARE_EXCEPTION(OutOfMemoryException, SystemException, "System.OutOfMemoryException",
                      "Insufficient memory to continue the execution of the program.");
SYS_DECLARE_EXCEPTION(IOException, SystemException, "System.IO.IOException", "I/O error occurred.");
SYS_DECLARE_EXCEPTION(EndOfStreamException, IOException, "System.IO.EndOfStreamException",
                      "Attempted to read past the end of the stream.");
SYS_DECLARE_EXCEPTION(FileNotFoundException, IOException, "System.IO.FileNotFoundException",
                      "Unable to find the specified file.");
SYS_DECLARE_EXCEPTION(DirectoryNotFoundException, IOException,
                      "System.IO.DirectoryNotFoundException",
                      "Could not find a part of the path.");
SYS_DECLARE_EXCEPTION(UnauthorizedAccessException, SystemException,
                      "System.UnauthorizedAccessException", "Access to the path is denied.");
SYS_DECLARE_EXCEPTION(ObjectDisposedException, InvalidOperationException,
                      "System.ObjectDisposedException", "Cannot access a disposed object.");

// Raised inside a worker thread that sleeps after the application has ended.
// Not an Exception and not a std::exception: ordinary catch-alls let it pass,
// so it unwinds the thread body (destructors and clean-up run) and ends it.
class ThreadAbortException final {
 public:
  const char* what() const noexcept { return "Thread was being aborted."; }
};

// Raise helpers that keep call sites short.
[[noreturn]] void ThrowNullReference();
[[noreturn]] void ThrowIndexOutOfRange();
[[noreturn]] void ThrowArgumentOutOfRange(const char* param);

}  // namespace sys
