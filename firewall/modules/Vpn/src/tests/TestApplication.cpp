#include "compo/tests/TestApp.h"

#include <gtest/gtest.h>

namespace {

// The test program's one application object, with the shared texts, made
// before the first test (the modal-window helpers run on it).
class TestApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override { TestApp(); }
};

const auto* environment = ::testing::AddGlobalTestEnvironment(new TestApplicationEnvironment);

} // namespace
