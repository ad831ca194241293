// The framework headers that nearly every source file of the game includes
// (through game/core/AppData.h and its role headers), over the common ones:
// the game library's precompiled header (SKYBASE_PCH).
#pragma once

#include "cmake/pch/Common.h"

#include "framework/forms/FormBase.h"
#include "framework/io/serial/Property.h"
#include "framework/io/store/SaveRecorder.h"
#include "framework/runtime/lang/Base.h"
#include "framework/runtime/lang/InputStream.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/lang/OutputStream.h"
#include "framework/runtime/util/FastVector.h"
