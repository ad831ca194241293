#pragma once
// The iOS device layer. This platform has none: the class keeps the name
// the shared screens refer to.

namespace orvel::iOSsupport {

class DeviceUtil {};

}  // namespace orvel::iOSsupport
