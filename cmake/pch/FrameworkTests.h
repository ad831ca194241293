// The precompiled header of the test executables of framework code: the
// tests' one, the framework headers most of those tests include and the test
// application.
#pragma once

#include "cmake/pch/Tests.h"

#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/runtime/lang/Base.h"
#include "framework/runtime/lang/InputStream.h"
#include "framework/runtime/util/Log.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestSupport.h"
