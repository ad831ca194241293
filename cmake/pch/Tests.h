// The precompiled header of the test executables: the common one and
// GoogleTest with GoogleMock.
#pragma once

#include "cmake/pch/Common.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
