/*
 * Builds the two forms of the framework's base error, moving the user's text into displayMessage_
 * and handing message and cause to the platform's exception.
 */
#include "framework/runtime/util/OrvelException.h"

namespace orvel {

OrvelException::OrvelException(String displayMessage)
    : sys::Exception(u"Exception of type 'orvel.util.OrvelException' was thrown."),
      displayMessage_(std::move(displayMessage)) {}

OrvelException::OrvelException(String message, String displayMessage, std::exception_ptr exception)
    : sys::Exception(std::move(message), std::move(exception)), displayMessage_(std::move(displayMessage)) {}

}  // namespace orvel
