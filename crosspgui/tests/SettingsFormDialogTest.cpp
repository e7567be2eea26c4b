/*
 * Drives the settings dialog as a user would: fields are found by object name and filled in, OK is
 * clicked, and then the message boxes and the stored settings are compared. Each dialog test
 * starts from a removed configuration file and a dialog built after the settings are prepared. The
 * configuration and the knowledge base links are process-wide instances, so TearDown destroys them
 * after the dialog to keep one test's values out of the next. A Boxes object has to exist before
 * the click that may raise a message, because a modal box holds up that click until it is
 * answered. A last, separate test covers the widget shown in place of missing data.
 */
#include "crosspgui/tools/SettingsFormDialog.h"
#include "crosspgui/common/KnowledgeBaseLinks.h"
#include "crosspgui/common/LinkLabel.h"
#include "crosspgui/common/Paths.h"
#include "crosspgui/common/GeneralSettings.h"
#include "crosspgui/data/MonitorConfig.h"
#include "crosspgui/common/ReportSettings.h"
#include "crosspgui/tests/ModalHelper.h"
#include "tests/support/StandInOpener.h"
#include "crosspgui/common/UnavailableWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Records the message boxes shown while it lives, answering each with the
// button of the given text (or closing it).
class Boxes {
public:
    // The callback holds this object's address, so it has to stay where it was created. Without an
    // answer, boxes are closed rather than clicked.
    explicit Boxes(const QString& answer = QString())
        : watcher([this, answer](QWidget* box) { take(box, answer); })
    {
    }
    // In order of appearance, as "title: text" for a message box and as the bare window title for
    // another widget. Declared before the watcher, so it exists by the time a box can be reported.
    QStringList texts;

private:
    void take(QWidget* box, const QString& answer)
    {
        auto* message = qobject_cast<QMessageBox*>(box);
        texts << (message ? message->windowTitle() + ": " + message->text() : box->windowTitle());
        for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
            // The ampersand marking the shortcut is removed first, so that "&Yes" matches "Yes".
            if (!answer.isEmpty() && button->text().remove('&') == answer) {
                button->click();
                rearm(answer);
                return;
            }
        }
        box->close();
        rearm(answer);
    }
    void rearm(const QString& answer)
    {
        watcher.reset();
        watcher.emplace([this, answer](QWidget* box) { take(box, answer); });
    }
    std::optional<WhenModalShown> watcher;
};

class SettingsFormDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Paths::createDirectories(1, "9.1");
        // Removed before the first call of general() creates the configuration, which thus starts
        // without stored values.
        QFile::remove(MonitorConfig::fileName());
        general()->setBehavior(StartupBehavior::NoConnection);
        report()->setFormat(ReportFormat::Pdf);
        // Built after the settings above, since the dialog shows the values it finds when it
        // opens.
        dialog = std::make_unique<SettingsFormDialog>();
        dialog->show();
    }
    void TearDown() override
    {
        // The dialog goes first, while the instances it works with still exist. The file goes
        // last, so that nothing written up to then reaches the next test.
        dialog.reset();
        MonitorConfig::destroyInstance();
        KnowledgeBaseLinks::destroyInstance();
        QFile::remove(MonitorConfig::fileName());
    }
    // Asks the instance on each call: a pointer kept across destroyInstance() would be left
    // dangling.
    static GeneralSettings* general() { return MonitorConfig::instance()->generalSettings(); }
    static ReportSettings* report() { return MonitorConfig::instance()->reportSettings(); }
    // findChild gives null for a wrong name and for a wrong type alike, so the failure prints the
    // name that was looked for.
    template <typename T = QWidget> T* field(const char* name) const
    {
        T* found = dialog->findChild<T*>(name);
        EXPECT_TRUE(found) << name;
        return found;
    }
    // A real click on the shown button. It returns after any message box has been dealt with.
    void ok() { QTest::mouseClick(field<QPushButton>("okButton"), Qt::LeftButton); }

    std::unique_ptr<SettingsFormDialog> dialog;
};

} // namespace

TEST_F(SettingsFormDialogTest, OpensOnTheStartupTabAndKeepsWhatItDoesNotShow)
{
    EXPECT_EQ(dialog->windowTitle(), "Settings");
    EXPECT_EQ(field<QTabWidget>("tabWidget")->currentWidget()->objectName(), "tabStartupBehavior");
    EXPECT_TRUE(field<QRadioButton>("rbNone")->isChecked());
    EXPECT_FALSE(field<QGroupBox>("gbExportFormat")->isVisibleTo(dialog.get()));
    EXPECT_EQ(field<QLineEdit>("leOnlineHelpUrl")->text(), KnowledgeBaseLinks::defaultBaseUrl().toString());

    Boxes boxes;
    ok();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(boxes.texts.isEmpty());
    // Drops the values held in memory, so the checks below read what was stored. The report format
    // has no visible field here and must still survive OK.
    MonitorConfig::destroyInstance();
    EXPECT_EQ(general()->behavior(), StartupBehavior::NoConnection);
    EXPECT_EQ(report()->format(), ReportFormat::Pdf);
}

// The Report tab turns the opening of written reports off; its picture is
// kept under artefacts/ to be looked at.
TEST_F(SettingsFormDialogTest, TheReportTabTurnsTheOpeningOff)
{
    auto* tabs = field<QTabWidget>("tabWidget");
    // The page has to be the current one, or the picture taken below would show another tab.
    tabs->setCurrentWidget(field("tabReport"));
    auto* open = field<QCheckBox>("cbOpenReport");
    EXPECT_TRUE(open->isChecked());
    const QDir artefacts(CROSSPGUI_ARTEFACTS);
    // Creates the directory itself along with its parents; saving a picture does not create
    // directories.
    ASSERT_TRUE(artefacts.mkpath("."));
    EXPECT_TRUE(dialog->grab().save(artefacts.filePath("settings-report-tab.png")));
    open->setChecked(false);
    Boxes boxes;
    ok();
    EXPECT_FALSE(report()->openReport());
}

TEST_F(SettingsFormDialogTest, ValidationStopsOnTheFirstBadField)
{
    struct Case {
        const char* fieldName;
        const char* text;
        const char* message;
        const char* tab;
    };
    // The address has a blank in its host and letters for a port, so it cannot be parsed as a URL.
    const Case cases[] = {
        { "leReportDir", "", "Error: The report export dir field cannot be empty", "tabReport" },
        { "lineEditAddressBook", "", "Error: The address book field cannot be empty", "tabAddressBook" },
        { "leOnlineHelpUrl", "http://exa mple.com:port/", "Error: Defined Online help url is not valid", "tabMisc" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fieldName);
        auto* edit = field<QLineEdit>(c.fieldName);
        // Put back at the end of the round. Validation stops at the first bad field, so one left
        // empty would hide the message of the next case.
        const QString kept = edit->text();
        edit->setText(c.text);
        Boxes boxes;
        ok();
        // A refused OK leaves the dialog open, which lets all cases use the same one.
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(boxes.texts, QStringList { c.message });
        // The dialog was on another tab or field: it must bring up the page of the bad field and
        // put the cursor there.
        EXPECT_EQ(field<QTabWidget>("tabWidget")->currentWidget()->objectName(), c.tab);
        EXPECT_EQ(dialog->focusWidget(), edit);
        if (QString(c.fieldName) == "leOnlineHelpUrl") {
            EXPECT_EQ(field<QLabel>("llOnlineHelpTest")->text(), "Invalid url");
        }
        edit->setText(kept);
    }
    // Blanks are not empty.
    field<QLineEdit>("leReportDir")->setText("  ");
    Boxes none;
    ok();
    // The earlier fields are valid again, so the blanks are all that could still stop OK, and they
    // do not.
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(none.texts.isEmpty());
}

TEST_F(SettingsFormDialogTest, TheRestartNoticeComesOnceForTheAddressBook)
{
    struct Case {
        bool splash;
        const char* book;
        int notices;
    };
    const QString book = general()->addressBookPath();
    // The second case changes the splash screen and the address book together and still expects a
    // single notice; the first leaves the book alone and expects none.
    const Case cases[] = { { false, nullptr, 0 }, { true, "/tmp/other.ckp", 1 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notices);
        // OK closed the previous dialog, so each round opens a new one on the settings stored so
        // far.
        dialog = std::make_unique<SettingsFormDialog>();
        dialog->show();
        field<QCheckBox>("cbSplashScreen")->setChecked(c.splash);
        if (c.book)
            field<QLineEdit>("lineEditAddressBook")->setText(c.book);
        Boxes boxes;
        ok();
        EXPECT_EQ(boxes.texts.size(), c.notices);
        if (c.notices) {
            EXPECT_EQ(
                boxes.texts.first(), "Information: The application need to be restarted to take changes in account.");
        }
        EXPECT_EQ(general()->splashScreen(), c.splash);
        // Without a new path the stored one must come through OK unchanged.
        EXPECT_EQ(general()->addressBookPath(), c.book ? QString(c.book) : book);
    }
}

TEST_F(SettingsFormDialogTest, TheKnowledgeBaseAddressChangesOnlyOnOk)
{
    const TStandInOpener browser(0);
    // The address of one page serves as a probe for the base address in use.
    const QUrl before = KnowledgeBaseLinks::instance()->pageUrl(10);
    field<QLineEdit>("leOnlineHelpUrl")->setText("https://kb.example/base/");
    const QString shown = field<QLabel>("llOnlineHelpTest")->text();
    EXPECT_TRUE(shown.startsWith("https://kb.example/base/")) << shown.toStdString();
    // Typing changes the preview label at once, but not the links the rest of the program uses.
    EXPECT_EQ(KnowledgeBaseLinks::instance()->pageUrl(10), before);
    // The link opens the address being tried out, again without adopting it.
    QTest::mousePress(field<LinkLabel>("llOnlineHelpTest"), Qt::LeftButton);
    EXPECT_EQ(browser.Opened(1), std::vector<std::string>{shown.toStdString()});
    EXPECT_EQ(KnowledgeBaseLinks::instance()->pageUrl(10), before);

    dialog->reject();
    EXPECT_EQ(KnowledgeBaseLinks::instance()->pageUrl(10), before);
    EXPECT_EQ(general()->onlineHelpUrl(), KnowledgeBaseLinks::defaultBaseUrl().toString());

    dialog = std::make_unique<SettingsFormDialog>();
    dialog->show();
    field<QLineEdit>("leOnlineHelpUrl")->setText("https://kb.example/base/");
    ok();
    // After OK the page address equals the preview seen before: base and page are joined the same
    // way in both places.
    EXPECT_EQ(KnowledgeBaseLinks::instance()->pageUrl(10).toString(), shown);
    EXPECT_EQ(general()->onlineHelpUrl(), "https://kb.example/base/");

    // The dialog is closed by now but still exists, so its button can be clicked. It refills the
    // field; the stored address is not looked at here.
    field<QPushButton>("pbDefaultOnlineHelp")->click();
    EXPECT_EQ(field<QLineEdit>("leOnlineHelpUrl")->text(), KnowledgeBaseLinks::defaultBaseUrl().toString());
}

TEST_F(SettingsFormDialogTest, ResettingAFieldAsksUnlessItHoldsTheDefault)
{
    auto* book = field<QLineEdit>("lineEditAddressBook");
    // Read from an untouched dialog, so the test does not depend on where the default lies.
    const QString defaultBook = book->text();
    {
        // The field already holds the default, so no question may come. The block ends this watch
        // before the next one is made.
        Boxes boxes;
        field<QToolButton>("toolButtonResetAddressBook")->click();
        EXPECT_TRUE(boxes.texts.isEmpty());
    }
    struct Case {
        const char* answer;
        const char* expected; // null: the default
    };
    const Case cases[] = { { "Cancel", "/tmp/mine.ckp" }, { "Yes", nullptr } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Set in each round, because the question comes only when the text differs from the
        // default.
        book->setText("/tmp/mine.ckp");
        Boxes boxes(c.answer);
        field<QToolButton>("toolButtonResetAddressBook")->click();
        EXPECT_EQ(boxes.texts, QStringList { "Confirmation: Do you really want to reset the address book file?" });
        EXPECT_EQ(book->text(), c.expected ? QString(c.expected) : defaultBook);
    }
}

// The test build has no translation files beside it: English, which needs
// none, is listed and chosen, and accepting keeps it without a notice.
TEST_F(SettingsFormDialogTest, EnglishIsListedAndChosenWithoutTranslationFiles)
{
    auto* languages = field<QComboBox>("cbLanguage");
    ASSERT_GE(languages->count(), 1);
    EXPECT_EQ(languages->itemText(0), "English");
    EXPECT_EQ(languages->currentText(), "English");
    Boxes boxes;
    ok();
    EXPECT_TRUE(boxes.texts.isEmpty());
    // The list shows the language's name, while the settings keep its code.
    EXPECT_EQ(general()->language(), "en");
}

TEST(UnavailableWidgetTest, ShowsItsMessage)
{
    UnavailableWidget page;
    page.setMessage("No data <a href=\"https://x.example/\">here</a>");
    auto* label = page.findChild<QLabel*>("labelMessage");
    ASSERT_TRUE(label);
    EXPECT_TRUE(label->wordWrap());
    // A click on the link in the message opens it outside the program, and the markup is kept as
    // given.
    EXPECT_TRUE(label->openExternalLinks());
    EXPECT_EQ(label->text(), "No data <a href=\"https://x.example/\">here</a>");
}
