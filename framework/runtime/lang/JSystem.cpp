/*
 * Backs the system calls with the installed clock, the runtime object and the device information.
 * CheckCopy is the gate that Arraycopy passes before it forms any element pointer.
 */
#include "framework/runtime/lang/JSystem.h"

#include "engine/sys/Clock.h"
#include "engine/device/SystemInfo.h"
#include "framework/runtime/lang/JRuntime.h"

namespace orvel {

// The null tests must come first, because Arraycopy reports a null array as having length 0. As
// everything is checked before copying starts, a failed call leaves the destination unchanged.
void JSystem::CheckCopy(bool srcNull, bool dstNull, int32_t srcPos, int32_t dstPos, int32_t length, int32_t srcLen,
                        int32_t dstLen) {
  if (srcNull) throw sys::ArgumentNullException(u"Value cannot be null. (Parameter 'sourceArray')");
  if (dstNull) throw sys::ArgumentNullException(u"Value cannot be null. (Parameter 'destinationArray')");
  if (srcPos < 0) sys::ThrowArgumentOutOfRange("sourceIndex");
  if (dstPos < 0) sys::ThrowArgumentOutOfRange("destinationIndex");
  if (length < 0) sys::ThrowArgumentOutOfRange("length");
  // The sums are widened to 64 bits: position 2147483647 plus length 1 would overflow an int32_t
  // and could slip past the test.
  if (int64_t{srcPos} + length > srcLen || int64_t{dstPos} + length > dstLen) {
    throw sys::ArgumentException(u"Destination array was not long enough. Check the destination index, length, and "
                                 u"the array's lower bounds.");
  }
}

int64_t JSystem::CurrentTimeMillis() { return sys::Clock::Current().NowMillis(); }

void JSystem::Exit(int32_t status) { JRuntime::GetRuntime().Exit(status); }

void JSystem::Gc() { JRuntime::GetRuntime().Gc(); }

String JSystem::GetProperty(const String& key) {
  // The device name would be given on iOS; this system runs on Android and
  // desktop hosts, where the model is the answer.
  if (key == u"microedition.platform" || key == u"Platform") return engine::SystemInfo::DeviceModel();
  return String();
}

}  // namespace orvel
