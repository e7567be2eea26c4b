#include "crosspgui/tools/HelpDialog.h"
#include "crosspgui/common/LinkLabel.h"
#include "tests/support/StandInOpener.h"

#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

TEST(HelpDialogTest, TheLinkOpensTheCustomerAreaOnReleaseAndCloses)
{
    // Declared before the dialog, so it is in place for the whole of the dialog's life.
    const TStandInOpener browser(0);
    HelpDialog dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), "Help");
    EXPECT_TRUE(dialog.isModal());
    auto* text = dialog.findChild<QTextBrowser*>("textEdit");
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_TRUE(text->toPlainText().startsWith("Welcome to Tavrik's Helm"));
    EXPECT_TRUE(text->toPlainText().contains("Tavrik TALLYRA : Interface for analyzing logs"));

    auto* link = dialog.findChild<LinkLabel*>("helpLinkLabel");
    ASSERT_TRUE(link);
    QTest::mousePress(link, Qt::LeftButton);
    // The press alone must do nothing; opening and closing both belong to the release.
    EXPECT_TRUE(browser.Opened(0, 200).empty());
    EXPECT_TRUE(dialog.isVisible());
    QTest::mouseRelease(link, Qt::LeftButton);
    const std::vector<std::string> opened = browser.Opened(1);
    // Guards the access to the first element below.
    ASSERT_EQ(opened.size(), 1u);
    const QUrl url(QString::fromStdString(opened[0]));
    EXPECT_EQ(url.scheme(), "https");
    EXPECT_EQ(url.path(), "/private/");
    EXPECT_EQ(url.query(), "efSpace=client");
    // The host just has to be present, so the test is not tied to a particular server name.
    EXPECT_FALSE(url.host().isEmpty());
    EXPECT_FALSE(dialog.isVisible());
}

TEST(HelpDialogTest, ReturnPressesCloseAndOpensNothing)
{
    const TStandInOpener browser(0);
    HelpDialog dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* close = dialog.findChild<QPushButton*>("closeButton");
    ASSERT_TRUE(close);
    EXPECT_TRUE(close->isDefault());
    bool clicked = false;
    QObject::connect(close, &QPushButton::clicked, [&] { clicked = true; });
    // Sent to the dialog, not to the button, so the click must come from the button being the
    // default one.
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_TRUE(clicked);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(browser.Opened(0, 200).empty());
}

TEST(HelpDialogTest, DrawsTheHelp)
{
    HelpDialog dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QDir artefacts(CROSSPGUI_ARTEFACTS);
    ASSERT_TRUE(artefacts.mkpath("."));
    EXPECT_TRUE(dialog.grab().save(artefacts.filePath("help.png")));
    dialog.reject();
}
