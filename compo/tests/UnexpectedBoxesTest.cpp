// A message box that no step of a test answers fails the test with its text
// and is answered, so the test ends (tests/support/UnexpectedBoxes.h).

#include "tests/support/UnexpectedBoxes.h"

#include "compo/ZelMessageDlg.h"
#include "compo/tests/TestApp.h"

#include <QMessageBox>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

class UnexpectedBoxesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
        SetUnexpectedBoxGrace(100);
    }
    void TearDown() override { SetUnexpectedBoxGrace(10000); }
};

// What the box returned, out of the statements gtest's failure check runs.
bool answered;

TEST_F(UnexpectedBoxesTest, ABoxNobodyAnswersFailsWithItsTextAndGetsTheDefaultAnswer)
{
    answered = false;
    EXPECT_NONFATAL_FAILURE(ZelShowMessage("Nobody waits for this notice"), "\"Nobody waits for this notice\"");
    EXPECT_NONFATAL_FAILURE(answered = ZelConfirm("Stop the running check?"), "\"Stop the running check?\"");
    EXPECT_TRUE(answered);
    EXPECT_NONFATAL_FAILURE(
        answered = QMessageBox::question(nullptr, "Quit", "Quit the program?") == QMessageBox::Yes,
        "\"Quit the program?\"");
    EXPECT_TRUE(answered);
}

} // namespace
