/*
 * Drives the direct connection dialog through its setters and getters and through child widgets
 * looked up by object name. Those names are therefore part of what the tests rely on: after a
 * renaming in the form, findChild returns null. Tests that look at the focus or draw the dialog
 * first show it and wait until it is exposed.
 */
#include "crosspgui/datasource/DirectConnectDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

TEST(DirectConnectDialogTest, AFreshDialogIsEmptyAndFocusesTheFirstField)
{
    DirectConnectDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), "Direct connection");
    EXPECT_EQ(dialog.findChild<QPushButton*>("okButton")->text(), "Connect");
    EXPECT_EQ(dialog.size(), QSize(250, 150));
    EXPECT_EQ(dialog.address(), "");
    EXPECT_EQ(dialog.login(), "");
    EXPECT_EQ(dialog.password(), "");
    EXPECT_FALSE(dialog.readOnly());
    EXPECT_EQ(dialog.findChild<QLineEdit*>("lePassword")->echoMode(), QLineEdit::Password);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(QApplication::focusWidget(), dialog.findChild<QLineEdit*>("leAddress"));
}

TEST(DirectConnectDialogTest, PrefilledValuesAndTypedOnesComeBackAfterConnect)
{
    DirectConnectDialog dialog;
    dialog.setAddress("10.0.0.1");
    dialog.setLogin("admin");
    dialog.setReadOnly(true);
    // Moves the first focus from the address, where a fresh dialog puts it, to the password.
    dialog.setFocusOnPassword(true);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* password = dialog.findChild<QLineEdit*>("lePassword");
    EXPECT_EQ(QApplication::focusWidget(), password);
    QTest::keyClicks(password, "s3cret");
    dialog.findChild<QPushButton*>("okButton")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The getters still answer after the dialog has closed, which lets a caller read them once it
    // is accepted.
    EXPECT_EQ(dialog.address(), "10.0.0.1");
    EXPECT_EQ(dialog.login(), "admin");
    EXPECT_EQ(dialog.password(), "s3cret");
    EXPECT_TRUE(dialog.readOnly());
}

namespace {

class UpperCaseTranslator : public QTranslator {
public:
    // No file is loaded, so the base class would report empty and installTranslator would send no
    // language change.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        const QString text = QString::fromUtf8(source);
        if (qstrcmp(context, "DirectConnectDialog") == 0 || qstrcmp(context, "DirectConnect") == 0)
            return text.toUpper();
        // A null string means not translated, so Qt goes on to the next translator or the source
        // text; an empty one would blank the text.
        return {};
    }
};

} // namespace

TEST(DirectConnectDialogTest, ALanguageChangeRetranslatesTitleButtonAndLabels)
{
    DirectConnectDialog dialog;
    UpperCaseTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // The application posts the language change to its top-level widgets, so the texts change only
    // once events are processed.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.windowTitle(), "DIRECT CONNECTION");
    EXPECT_EQ(dialog.findChild<QPushButton*>("okButton")->text(), "CONNECT");
    EXPECT_EQ(dialog.findChild<QLabel*>("labReadOnly")->text(), "READ ONLY");
    // Translators act on the whole application; left installed, this one could reach later tests.
    QCoreApplication::removeTranslator(&translator);
}

TEST(DirectConnectDialogTest, DrawsALongAddressAndLogin)
{
    DirectConnectDialog dialog;
    dialog.setAddress("fw-entrepot-nord.sites.example-holding.eu");
    dialog.setLogin("administrateur.réseau");
    dialog.setReadOnly(true);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QDir artefacts(CROSSPGUI_ARTEFACTS);
    ASSERT_TRUE(artefacts.mkpath("."));
    // Only the writing of the picture is asserted; its content is not compared with anything.
    EXPECT_TRUE(dialog.grab().save(artefacts.filePath("direct-connect.png")));
}
