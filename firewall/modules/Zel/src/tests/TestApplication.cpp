// One Qt application with widgets for the whole test program (the one the
// component library's tests use), made before the first test.

#include "compo/tests/TestApp.h"

#include <gtest/gtest.h>

namespace {

class WidgetApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override { TestApp(); }
};

const auto* environment = ::testing::AddGlobalTestEnvironment(new WidgetApplicationEnvironment);

} // namespace
