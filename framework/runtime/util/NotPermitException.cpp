#include "framework/runtime/util/NotPermitException.h"

#include "framework/lang/Language.h"

namespace orvel {

namespace {
String Notice(PermissionType type) {
  if (type == PermissionType::Storage) {
    return u"デバイスに設定済みのメインアカウントに切り替えてゲームを再起動してください。";
  }
  return u"アプリの設定画面から「アプリの権限」をすべてオンにして再起動して下さい。";
}
}  // namespace

NotPermitException::NotPermitException(PermissionType type, String message, String displayMessage,
                                       std::exception_ptr exception)
    : OrvelException(std::move(message), std::move(displayMessage), std::move(exception)), type_(type) {}

NotPermitException::NotPermitException(PermissionType type, String message, std::exception_ptr exception)
    : OrvelException(message, String(), std::move(exception)), type_(type) {
  SetDisplayMessage(Language::LT(Notice(type), String(u"")) + u"<br>" + message);
}

String NotPermitException::ToString() const {
  if (InnerException()) {
    try {
      std::rethrow_exception(InnerException());
    } catch (const std::exception& e) {
      return sys::ExceptionText(e);
    } catch (...) {
    }
  }
  return OrvelException::ToString();
}

}  // namespace orvel
