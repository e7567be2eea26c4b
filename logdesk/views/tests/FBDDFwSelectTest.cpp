/*
 * Runs the choice of a database's appliances against a PostgreSQL database that each test creates
 * and seeds, then checks the return value, the appliances selected in the database layer and the
 * names remembered in the settings. The choice waits in modal windows, so a test hands over a
 * script that reads the dialog, clicks in it and closes it while the choice is still running. Open
 * must come first, since the choice reads the appliances through the connected layer.
 */
#include "logdesk/views/FBDDFwSelect.h"

#include "logdesk/data/LogDatabaseSeed.h"
#include "logdesk/data/LogdeskConfiguration.h"
#include "logdesk/data/dmBddFwLogsPgSql.h"
#include "logdesk/data/tests/ModalAnswers.h"
#include "logdesk/views/dmFwTraduction.h"
#include "tests/pgserver/TestPgServer.h"

#include <QApplication>
#include <QCheckBox>
#include <QTimer>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <atomic>

namespace {

using pgserver::TestPgServer;

// Filled by reference while the choice runs, so a struct passed to a second Choose keeps adding to
// what the first one left. forms counts the times the dialog was handed over, not distinct
// dialogs.
struct TShownForm {
    QStringList boxes;
    int forms = 0;
};

class ApplianceChoiceTest : public ::testing::Test {
protected:
    // A database of the test's own, seeded with the appliances.
    void Open(const std::vector<std::string>& appliances)
    {
        // Static, because gtest builds a new fixture for each test: the names go on as choice1,
        // choice2 and so on, and CREATE DATABASE does not meet one that this run has already used.
        static std::atomic<int> number{0};
        const std::string name = "choice" + std::to_string(++number);
        auto& server = TestPgServer::Shared();
        server.AdminExec("CREATE DATABASE " + name + " OWNER logdesk", "postgres");
        layer_.SetPort(server.Port());
        layer_.SetDatabaseName(name);
        ASSERT_EQ(layer_.Connect(TestPgServer::Host, server.Password()), dcrOk) << layer_.LastError();
        ASSERT_TRUE(SeedLogDatabase(layer_, 3, appliances)) << layer_.LastError();
    }

    // Runs the choice; every message box is recorded and closed, the choice
    // dialog is handed to onForm.
    bool Choose(TShownForm& shown, const std::function<void(TforBDDFwSelect&)>& onForm = {})
    {
        bool chosen = false;
        Answering(
            [&](QWidget* modal) {
                if (auto* text = modal->findChild<QTextEdit*>("LabMessage")) {
                    shown.boxes << text->toPlainText();
                    modal->close();
                } else if (auto* form = qobject_cast<TforBDDFwSelect*>(modal)) {
                    ++shown.forms;
                    // Without a script the dialog is cancelled, so that the choice can return; a
                    // script has to press OK or Cancel itself for the same reason.
                    if (onForm)
                        onForm(*form);
                    else
                        form->bCancel->click();
                }
            },
            [&] { chosen = SelectDatabaseAppliances(layer_, configuration_, true); });
        return chosen;
    }

    TdmLogdeskTraduction translation_; // the message texts (English: no translation file)
    TdmBddFwLogsPgSql layer_;
    TLogdeskConfiguration configuration_;
};

} // namespace

TEST_F(ApplianceChoiceTest, AnEmptyDatabaseShowsTheErrorBoxAndChoosesNothing)
{
    Open({});
    // A value to lose: an empty list here could not tell settings left alone from settings
    // overwritten with nothing.
    configuration_.SetLastBDDFirewallSelection({"kept"});
    TShownForm shown;
    EXPECT_FALSE(Choose(shown));
    EXPECT_EQ(shown.boxes, QStringList{"You don't have any firewall in database, please collect before."});
    EXPECT_TRUE(layer_.SelectedAppliances().empty());
    EXPECT_EQ(configuration_.GetLastBDDFirewallSelection(), std::vector<std::string>{"kept"});
}

TEST_F(ApplianceChoiceTest, TheOnlyApplianceIsChosenAndTheDialogClosesByItself)
{
    // The quote and the semicolon would break an SQL statement that had the name pasted in as it
    // stands.
    const std::string hostile = "a'b; DROP TABLE x";
    Open({hostile});
    // Nobody answers: the dialog closes at its first paint.
    bool waited = false;
    QTimer::singleShot(5000, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            waited = true;
            modal->close();
        }
    });
    // Called directly, as Choose would press Cancel in the dialog and hide whether it closes by
    // itself.
    EXPECT_TRUE(SelectDatabaseAppliances(layer_, configuration_, true));
    EXPECT_FALSE(waited);
    EXPECT_EQ(layer_.SelectedAppliances(), std::vector<std::string>{hostile});
    EXPECT_EQ(configuration_.GetLastBDDFirewallSelection(), std::vector<std::string>{hostile});
}

TEST_F(ApplianceChoiceTest, ThreeAppliancesAreListedCheckedAsRememberedAndTheChoiceIsKept)
{
    Open({"gamma", "alpha", "beta"});
    // Two names find a match, beta and gamma: the blanks around beta are dropped, while the empty
    // name and gone fit no appliance.
    configuration_.SetLastBDDFirewallSelection({" beta ", "", "gone", "gamma"});
    TShownForm shown;
    const bool chosen = Choose(shown, [](TforBDDFwSelect& form) {
        ASSERT_EQ(form.clbFw->count(), 3);
        EXPECT_EQ(form.windowTitle(), "DB firewall selection");
        EXPECT_EQ(form.clbFw->item(0)->text(), "alpha");
        EXPECT_EQ(form.CheckedNames(), (std::vector<std::string>{"beta", "gamma"}));
        EXPECT_FALSE(form.cbAll->isChecked()); // "gone" is not in the database
        EXPECT_TRUE(form.bOK->isEnabled());

        // From two of three checked, the first click checks all three and the second clears them;
        // with none left, OK is disabled.
        form.cbAll->click();
        EXPECT_EQ(form.CheckedNames().size(), 3u);
        form.cbAll->click();
        EXPECT_TRUE(form.CheckedNames().empty());
        EXPECT_FALSE(form.bOK->isEnabled());
        // The rows are alpha 0, beta 1 and gamma 2, sorted although they were seeded in another
        // order. Checking gamma and alpha leaves the box for all off, beta turns it on, and
        // unchecking beta leaves alpha and gamma for OK.
        form.clbFw->item(2)->setCheckState(Qt::Checked);
        form.clbFw->item(0)->setCheckState(Qt::Checked);
        EXPECT_FALSE(form.cbAll->isChecked());
        form.clbFw->item(1)->setCheckState(Qt::Checked);
        EXPECT_TRUE(form.cbAll->isChecked()); // follows the items
        form.clbFw->item(1)->setCheckState(Qt::Unchecked);
        form.bOK->click();
    });
    EXPECT_TRUE(chosen);
    EXPECT_EQ(shown.forms, 1);
    const std::vector<std::string> expected{"alpha", "gamma"};
    EXPECT_EQ(layer_.SelectedAppliances(), expected);
    EXPECT_EQ(configuration_.GetLastBDDFirewallSelection(), expected);
}

TEST_F(ApplianceChoiceTest, AnAccentedApplianceIsNamedInTheDatabasesUtf8AndChosenByItsName)
{
    // The program's names are 8-bit text ("Z\xfcrich" as given to -F); the
    // database keeps UTF-8.
    const std::string zurich = "Z\xfc" "rich";
    Open({zurich, "Bern"});
    // Looks at the stored bytes themselves: the single byte fc must have become the two UTF-8
    // bytes c3 bc.
    const TPgResult stored = layer_.Exec("SELECT name FROM firewall WHERE serial = 'SN10001'");
    ASSERT_TRUE(stored) << layer_.LastError();
    EXPECT_EQ(std::string(PQgetvalue(stored.get(), 0, 0)), "Z\xc3\xbc" "rich");

    TShownForm shown;
    bool chosen = false;
    // No window is expected when the names are passed in. One that opens anyway is noted by its
    // object name and closed, so the test fails with that name instead of hanging.
    Answering([&](QWidget* modal) { shown.boxes << modal->objectName(); modal->close(); },
              [&] { chosen = SelectDatabaseAppliances(layer_, configuration_, false, nullptr, {zurich}); });
    EXPECT_TRUE(chosen);
    EXPECT_TRUE(shown.boxes.isEmpty()) << shown.boxes.join(", ").toStdString();
    EXPECT_EQ(layer_.SelectedAppliances(), std::vector<std::string>{zurich});
    EXPECT_EQ(configuration_.GetLastBDDFirewallSelection(), std::vector<std::string>{zurich});
    TdmCustomBddFwLogs::TFamilyInformation information;
    ASSERT_TRUE(layer_.RequestForInformation(LogFamilyIndex(tlAlarm), information)) << layer_.LastError();
    EXPECT_EQ(information.Lines, 3);

    // The second choice opens the dialog on the name the first one stored. The accented name is
    // row 1, after Bern; it is Unicode in the list but comes back from CheckedNames as 8-bit text.
    Choose(shown, [&](TforBDDFwSelect& form) {
        ASSERT_EQ(form.clbFw->count(), 2);
        EXPECT_EQ(form.clbFw->item(1)->text(), QStringLiteral(u"Z\u00FCrich"));
        EXPECT_EQ(form.CheckedNames(), std::vector<std::string>{zurich});
        form.bCancel->click();
    });
}

TEST_F(ApplianceChoiceTest, CancellingTheChoiceStoresNothing)
{
    Open({"alpha", "beta"});
    configuration_.SetLastBDDFirewallSelection({"alpha", "beta"});
    TShownForm shown;
    EXPECT_FALSE(Choose(shown, [](TforBDDFwSelect& form) {
        EXPECT_TRUE(form.cbAll->isChecked()); // as many remembered names as appliances
        // Everything is unchecked before Cancel, so a choice stored by mistake would show up as an
        // emptied selection.
        form.cbAll->click();
        form.bCancel->click();
    }));
    EXPECT_TRUE(layer_.SelectedAppliances().empty());
    EXPECT_EQ(configuration_.GetLastBDDFirewallSelection(), (std::vector<std::string>{"alpha", "beta"}));
}

// Also renders the dialog for the eye into the folder LOGDESK_SCREENSHOT_DIR
// (scripts/render.sh logdesk-dbselect).
TEST_F(ApplianceChoiceTest, EveryApplianceAndButtonIsVisibleInTheDialog)
{
    Open({"Paris-HQ-gw", "Lyon-branch-gw", "Marseille-dc-cluster-01", "Z\xfc" "rich-gw"});
    configuration_.SetLastBDDFirewallSelection({"Paris-HQ-gw", "Marseille-dc-cluster-01"});
    TShownForm shown;
    Choose(shown, [](TforBDDFwSelect& form) {
        const QRect viewport = form.clbFw->viewport()->rect();
        for (int row = 0; row < form.clbFw->count(); ++row) {
            // The item's rectangle is in viewport coordinates, so the two compare directly; a row
            // that needs scrolling to be seen fails here.
            const QRect item = form.clbFw->visualItemRect(form.clbFw->item(row));
            EXPECT_TRUE(viewport.contains(item.topLeft()) && viewport.bottom() >= item.bottom()) << row;
            EXPECT_GE(viewport.width(), form.clbFw->fontMetrics().horizontalAdvance(form.clbFw->item(row)->text()) + 30);
        }
        EXPECT_TRUE(form.bOK->isVisible() && form.bCancel->isVisible() && form.cbAll->isVisible());
        const QString folder = qEnvironmentVariable("LOGDESK_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            EXPECT_TRUE(form.grab().save(folder + "/db-firewall-selection.png"));
        }
        form.bCancel->click();
    });
}
