/*
 * Drives the project options window and its supervision frame with real widgets, mostly by clicks,
 * and checks the TProject behind them. Values are loaded from the project when the window is built
 * and reach it when OK is accepted. A refused OK shows a message box in a nested event loop, so a
 * timer or a ModalScript has to be armed before the click that raises it.
 */
#include "console/dialogs/FProjectOptions.h"
#include "console/dialogs/UfrmConfSupervise.h"

#include "console/project/OProject.h"

#include "console/dialogs/tests/DialogTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

TEST(ConfSupervise, EnablingRulesAndExample)
{
    DialogTestApp();
    TfrmConfSupervise frame;
    frame.cbPasswordPolicy->setCurrentIndex(1);
    EXPECT_FALSE(frame.cbPasswordPolicy->isEnabled());   // the check box clear: every field disabled
    EXPECT_FALSE(frame.edPassword->isEnabled());
    frame.cbConfSupervise->click();
    EXPECT_TRUE(frame.edToolPath->isEnabled());
    EXPECT_TRUE(frame.edPassword->isEnabled());
    // Policy 2 only disables the password field; the text stays in it, so switching the policy
    // back and forth loses nothing.
    frame.edPassword->setText("kept");
    frame.cbPasswordPolicy->setCurrentIndex(2);
    EXPECT_FALSE(frame.edPassword->isEnabled());
    EXPECT_EQ(frame.edPassword->text(), "kept");
    frame.btDefaultParams->click();
    EXPECT_EQ(frame.edArguments->text(), "\"%F1\" \"%F2\"");
    EXPECT_EQ(frame.labExample->text(), " \"Validated files\" \"Firewall files\"");   // no tool: a blank first
}

TEST(ProjectOptions, ValuesMoveToAndFromTheProject)
{
    DialogTestApp();
    TProject project;
    project.SuperviceConfigPassword = "pw";
    {
        // The inner block destroys this window before the second one loads the same project. OK
        // without an edit has to leave Modified() false.
        TforProjectOptions window(project);
        window.show();
        QTest::mouseClick(window.bOK, Qt::LeftButton);
        EXPECT_EQ(window.result(), QDialog::Accepted);
    }
    EXPECT_FALSE(project.Modified());   // nothing touched

    TforProjectOptions window(project);
    window.show();
    EXPECT_FALSE(window.edInfosValue->isEnabled());
    window.cbAutomaticGetInfos->click();
    EXPECT_TRUE(window.edInfosValue->isEnabled());
    window.edInfosValue->setValue(15);
    window.rbAlarmIndicagtorBoth->setChecked(true);
    TfrmConfSupervise& supervise = *window.frmConfSupervise;
    supervise.cbConfSupervise->click();
    supervise.cbPasswordPolicy->setCurrentIndex(1);
    // The password field already holds "pw" from the project, so "other" is the mismatch and
    // typing "pw" below cures it.
    supervise.edConfirmPassword->setText("other");
    int boxes = 0;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        // The click on OK does not return while a message box is open, so the box is answered from
        // this timer. The comparison with the window keeps the timer from accepting the options
        // window itself.
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget()); box && box != &window) {
            ++boxes;
            box->accept();
        }
    });
    answer.start(5);
    QTest::mouseClick(window.bOK, Qt::LeftButton);   // "Password does not match"
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(window.pcDetails->currentIndex(), 2);
    supervise.edConfirmPassword->setText("pw");
    QTest::mouseClick(window.bOK, Qt::LeftButton);   // no comparison tool
    // The count runs on from the first refusal: one box for the mismatch, one for the missing
    // tool.
    EXPECT_EQ(boxes, 2);
    EXPECT_TRUE(window.isVisible());
    supervise.edToolPath->setText("/usr/bin/meld");
    QTest::mouseClick(window.bOK, Qt::LeftButton);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_TRUE(project.Modified());
    EXPECT_TRUE(project.AutomaticGetInfos);
    EXPECT_EQ(project.GetInfosFrequency, 15);
    EXPECT_EQ(project.AlarmIndicator, 2);
    EXPECT_TRUE(project.SuperviceConfigState);
    EXPECT_EQ(project.SuperviceConfigPasswordType, 1);
    EXPECT_EQ(project.SuperviceConfigComparisonExe, "/usr/bin/meld");
}

// A supervision password that no command can carry is refused at entry, as the client editor does.
TEST(ProjectOptions, SupervisionPasswordsThatCannotGoIntoACommandAreRefused)
{
    DialogTestApp();
    const QString refused[] = {"a\"b", "pw\rNOP"};
    for (const QString& value : refused) {
        SCOPED_TRACE(value.toStdString());
        TProject project;
        TforProjectOptions window(project);
        window.show();
        TfrmConfSupervise& supervise = *window.frmConfSupervise;
        supervise.cbConfSupervise->click();
        // Tool path and matching confirmation are filled in so that neither of those two checks
        // can be the one that stops OK; the box text then has to name the password.
        supervise.edToolPath->setText("/usr/bin/meld");
        supervise.edPassword->setText(value);
        supervise.edConfirmPassword->setText(value);
        std::string box;
        ModalScript boxes({[&box](QWidget* shown) {
            box = BoxText(shown);
            CloseBox(shown);
        }});
        QTest::mouseClick(window.bOK, Qt::LeftButton);
        EXPECT_EQ(boxes.Done(), 1u);
        EXPECT_NE(box.find("Supervision password"), std::string::npos) << box;
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.pcDetails->currentIndex(), 2);
        // A refused OK stores nothing: the project's password stays as empty as it was created.
        EXPECT_TRUE(project.SuperviceConfigPassword.empty());
    }
}

} // namespace
