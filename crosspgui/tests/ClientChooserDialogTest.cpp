/*
 * Drives the appliance chooser as a user would, through its list, filter field and OK button, and
 * checks which selection it gives back. The fixture registers two appliances before a test opens a
 * dialog, and tests add more or drop a connection through the client manager to change the list.
 * Widgets are found by object name or type, so the tests depend on those names. The last test only
 * draws a long list into two pictures.
 */
#include "crosspgui/shell/ClientChooserDialog.h"

#include "crosspgui/common/FilterWidget.h"
#include "crosspgui/tests/ApplianceRegistry.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

class ClientChooserDialogTest : public ::testing::Test {
protected:
    ClientChooserDialogTest()
    {
        // The third argument is the connection id, by which a test later reports the connection as
        // lost.
        a = registry.add("10.0.0.1", "alpha", 11);
        b = registry.add("10.0.0.2", "beta", 12);
    }
    static QTreeView* list(ClientChooserDialog& dialog) { return dialog.findChild<QTreeView*>("chooserView"); }
    static QLineEdit* filterField(ClientChooserDialog& dialog)
    {
        // Looks inside the filter widget first, so that another line edit of the dialog is not
        // taken by mistake.
        return dialog.findChild<FilterWidget*>()->findChild<QLineEdit*>();
    }

    // The appliance that a row of the (sorted) list shows.
    ClientId atRow(ClientChooserDialog& dialog, int row) const
    {
        // Fits only a list of the fixture's two appliances, since any other row counts as the
        // second one.
        return list(dialog)->model()->index(row, 0).data().toString().startsWith("10.0.0.1") ? a : b;
    }

    ApplianceRegistry registry;
    ClientId a, b;
};

} // namespace

TEST_F(ClientChooserDialogTest, OkTakesTheCurrentRowAndCancelNothing)
{
    {
        ClientChooserDialog dialog;
        EXPECT_EQ(dialog.size(), QSize(300, 300));
        EXPECT_EQ(list(dialog)->currentIndex().row(), 0);
        dialog.findChild<QPushButton*>("okButton")->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.selectedClientId(), ClientSelection(atRow(dialog, 0)));
    }
    ClientChooserDialog dialog;
    // Row 0 is current in a new dialog, as checked above, yet a rejected dialog must not report
    // it.
    dialog.reject();
    EXPECT_FALSE(dialog.selectedClientId().isValid());
}

TEST_F(ClientChooserDialogTest, TheAllRowGivesTheAllSelection)
{
    ClientChooserDialog dialog;
    dialog.setAllClientsEntry(true);
    QTreeView* view = list(dialog);
    ASSERT_EQ(view->model()->rowCount(), 3);
    // Finds the row by its text, so the test does not depend on where the list sorts it.
    for (int row = 0; row < 3; ++row) {
        if (view->model()->index(row, 0).data().toString() == "<All>")
            view->setCurrentIndex(view->model()->index(row, 0));
    }
    dialog.accept();
    EXPECT_TRUE(dialog.selectedClientId().isAll());
}

TEST_F(ClientChooserDialogTest, KeysInTheFilterFieldMoveTheRowAndAccept)
{
    ClientChooserDialog dialog;
    dialog.show();
    // Focus and key events need a window that is really on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QLineEdit* field = filterField(dialog);
    field->setFocus();
    QTest::keyPress(field, Qt::Key_Down);
    EXPECT_EQ(list(dialog)->currentIndex().row(), 0); // moves on the release
    QTest::keyRelease(field, Qt::Key_Down);
    EXPECT_EQ(list(dialog)->currentIndex().row(), 1);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.selectedClientId(), ClientSelection(atRow(dialog, 1)));
}

TEST_F(ClientChooserDialogTest, ADoubleClickAcceptsAndAnEmptyListRefusesOk)
{
    ClientChooserDialog dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTreeView* view = list(dialog);
    const QModelIndex second = view->model()->index(1, 0);
    // Emitting the signal by hand moves no current row, so the row is set first, as a real click
    // would do.
    view->setCurrentIndex(second);
    emit view->doubleClicked(second);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.selectedClientId(), ClientSelection(atRow(dialog, 1)));

    ClientChooserDialog again;
    again.show();
    ClientIdManager::instance()->connectionLost(11); // the list is rebuilt without current row
    EXPECT_FALSE(list(again)->currentIndex().isValid());
    // With no current row OK has nothing to take: the dialog stays open and the selection invalid.
    again.findChild<QPushButton*>("okButton")->click();
    EXPECT_TRUE(again.isVisible());
    EXPECT_FALSE(again.selectedClientId().isValid());
}

TEST_F(ClientChooserDialogTest, TheAppliancesComeInAscendingOrderBelowTheAllRow)
{
    // Added out of order, so the ascending list below cannot come from the order of registration.
    registry.add("10.0.0.9", "gamma", 13);
    registry.add("10.0.0.0", "delta", 14);
    ClientChooserDialog dialog;
    dialog.setAllClientsEntry(true);
    // Keeps the text before the first space, which is the address; the all row has no space and
    // stays whole.
    auto rows = [&] {
        QStringList shown;
        for (int row = 0; row < list(dialog)->model()->rowCount(); ++row)
            shown << list(dialog)->model()->index(row, 0).data().toString().section(' ', 0, 0);
        return shown;
    };
    EXPECT_EQ(rows(), QStringList({ "<All>", "10.0.0.0", "10.0.0.1", "10.0.0.2", "10.0.0.9" }));
    // Only the appliances turn round, while the all row stays on top in both directions.
    list(dialog)->sortByColumn(0, Qt::DescendingOrder);
    EXPECT_EQ(rows(), QStringList({ "<All>", "10.0.0.9", "10.0.0.2", "10.0.0.1", "10.0.0.0" }));
}

TEST_F(ClientChooserDialogTest, DrawsManyAppliancesOfLongAndForeignNames)
{
    const QStringList names = { "Дмитрий Łódź - entrepôt frigorifique nord", "東京データセンター", "Zürich Bahnhofstraße",
        "Marseille - port autonome, quai 14" };
    for (int i = 0; i < 24; ++i)
        registry.add(QString("192.0.2.%1").arg(10 + i),
            i < names.size() ? names[i] : QString("branch-office-%1").arg(i, 2, 10, QChar('0')), 20 + i);
    // Connection 21 belongs to the second name, so the picture is drawn after one of the
    // appliances lost its connection.
    ClientIdManager::instance()->connectionLost(21);
    ClientChooserDialog dialog;
    dialog.setAllClientsEntry(true);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QDir artefacts(CROSSPGUI_ARTEFACTS);
    ASSERT_TRUE(artefacts.mkpath("."));
    EXPECT_TRUE(dialog.grab().save(artefacts.filePath("client-chooser.png")));
    // The list is longer than the window, so its end needs a second picture.
    list(dialog)->scrollToBottom();
    EXPECT_TRUE(dialog.grab().save(artefacts.filePath("client-chooser-end.png")));
}
