/*
 * Drives the firewall list window with real Qt events against emulated appliances and checks the
 * rows, cells, menus and message boxes that result. A test usually adds sources to the shared
 * model, opens the window, selects rows and triggers a command, then waits on the source's LED
 * state while the event loop runs. Modal dialogs block the command that opens them, so a
 * ModalScript with the answers has to exist before the command is given. Three fixtures build on
 * each other: the window with its address book, then the system data templates, then the traffic,
 * IPsec and vulnerability templates with the main window. Data cells stay empty until the matching
 * template has been refreshed.
 */
#include "crosspgui/datasource/DataSourceDialog.h"

#include "crosspgui/addressbook/AddressBook.h"
#include "crosspgui/addressbook/AddressBookEntry.h"
#include "crosspgui/common/FilterWidget.h"
#include "crosspgui/common/Formatters.h"
#include "crosspgui/common/TreeView.h"
#include "crosspgui/dashboard/DashboardDialog.h"
#include "crosspgui/dashboard/DashboardWidget.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/data/ClientSelection.h"
#include "crosspgui/datasource/DataSourceModel.h"
#include "crosspgui/datasource/DataSourceSortedModel.h"
#include "crosspgui/datasource/DataSourceWidget.h"
#include "crosspgui/datasource/KnownSerials.h"
#include "crosspgui/kinds/ipsec/IpsecViews.h"
#include "crosspgui/kinds/pvm/PvmViews.h"
#include "crosspgui/shell/MainForm.h"
#include "crosspgui/shell/MainMenu.h"
#include "crosspgui/shell/MonitorMain.h"
#include "crosspgui/common/ReportSettings.h"
#include "crosspgui/kinds/system/SystemViews.h"
#include "crosspgui/tests/AddressBookFiles.h"
#include "crosspgui/tests/DataSourceFixture.h"
#include "crosspgui/tests/EmulatedAppliances.h"
#include "crosspgui/tests/ModalScript.h"
#include "crosspgui/tests/TestFiles.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"
#include "tests/appliance/MonitorScenario.h"
#include "tests/support/StandInOpener.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

namespace {

// Shared by the emulated users, the address book entry, the sources and the typed dialogs, so a
// login succeeds wherever a test passes it on. A test that must not log in uses other text.
constexpr const char* Password = "Window-Pw-In-Memory-3";

// The "Firewalls" window over the data-source model and emulated appliances.
class DataSourceWindowTest : public DataSourceFixture {
protected:
    void TearDown() override
    {
        // The window shows the model that the base fixture looks after, so it goes before the base
        // tear-down. The address book is a singleton and is dropped here as well, so that an entry
        // made by bookWithEntry() does not reach the next test.
        window.reset();
        AddressBook::destroyInstance();
        DataSourceFixture::TearDown();
    }
    // An emulated appliance whose serial the monitor already accepted.
    appliance::ApplianceEmulator* start(int index)
    {
        appliance::ApplianceEmulator* emulator
            = appliances.add(index, [](appliance::Config& c) { c.users = { appliance::User("admin", Password) }; });
        // With the serial stored under the address before the first login, a test that uses
        // start() needs no scripted answer to a trust question. This runs even when add() gave
        // null, so callers assert on the returned pointer.
        KnownSerials(MonitorConfig::instance()->settings())
            .remember(EmulatedAppliances::address(index), EmulatedAppliances::serialOf(index));
        return emulator;
    }
    // A saved address book holding one firewall entry for the appliance.
    void bookWithEntry(appliance::ApplianceEmulator* emulator, int index, const QString& name)
    {
        AddressBook::create("9.1", bookFolder.path("AddrBook.ckp"));
        AddressBook* book = AddressBook::instance();
        // An ASSERT in a helper returns from the helper alone: the test that called it goes on. A
        // failure here therefore shows up again later, as a missing entry.
        ASSERT_EQ(book->load(QString()), AddressBook::LoadDone);
        AddressBookEntry* entry = book->newFirewall();
        entry->setName(name);
        entry->setAddress(EmulatedAppliances::address(index));
        entry->setLogin("admin");
        entry->setPassword(Password);
        entry->setSerial(EmulatedAppliances::serialOf(index));
        // Saving and then opening brings the book to the state the window's commands look entries
        // up in. The entry has to be complete by this point, with its name, address, login,
        // password and serial.
        ASSERT_TRUE(book->saveAs(QString(), false, QString()));
        ASSERT_TRUE(book->open(false, QString()));
        // The book's cipher set the cryptographic library up afresh.
        emulator->ca().trustInProcess();
    }
    // Fills the direct connection dialog and presses Connect.
    static ModalScript::Step typeConnection(const QString& address, const QString& login, const QString& password)
    {
        // Captures by value because the step runs later, when the dialog comes up, and the
        // references passed to typeConnection() may be gone by then.
        return [=](QWidget* dialog) {
            EXPECT_EQ(dialog->windowTitle(), "Direct connection");
            // A null address leaves the prefilled field alone. An empty string that is not null
            // would overwrite it, so callers pass QString() to keep the dialog's own address.
            if (!address.isNull())
                dialog->findChild<QLineEdit*>("leAddress")->setText(address);
            dialog->findChild<QLineEdit*>("leLogin")->setText(login);
            dialog->findChild<QLineEdit*>("lePassword")->setText(password);
            // Comes last, since the click submits what the fields hold at that moment.
            ModalScript::clickNamed(dialog, "okButton");
        };
    }
    bool waitForLed(const DataSourcePtr& source, int led)
    {
        // Keeps the event loop running, which the connection needs to make progress, and gives
        // false when the state has not come within the login limit. The source is dereferenced at
        // once and must not be null.
        return QTest::qWaitFor([&] { return source->ledState == led; }, EmulatedAppliances::LoginWaitMs);
    }
    DataSourcePtr sourceOfAddress(const QString& address) const
    {
        // Gives a null pointer for an unknown address, as rowOfAddress() then returns -1. The
        // search goes by address because connecting can rename a source.
        const int row = rowOfAddress(address);
        return row < 0 ? DataSourcePtr() : model->dataSourceAt(row);
    }
    void openWindow()
    {
        window = std::make_unique<DataSourceDialog>();
        // The unique_ptr owns the window. If closing also deleted it, the pointer would dangle and
        // the next reset() would delete the object a second time.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
    }
    void addSource(const QString& name)
    {
        // Uses one text as both name and address, which is what select() relies on to find the row
        // again. The password is left empty, so such a source serves as a row that is not
        // connected.
        model->addDataSource(DataSourcePtr::create(name, name, "admin", QString(), true, -1));
    }
    // Selects the rows of the named sources in the list.
    void select(const QStringList& names)
    {
        TreeView* view = window->widget()->sourcesView();
        // Starts from nothing, so an empty list of names leaves no row selected. The context menu
        // test uses this for the click below the rows.
        view->selectionModel()->clearSelection();
        const DataSourceSortedModel* sorted = DataSourceModel::sortedInstance();
        for (const QString& name : names) {
            // Looks a source up with the same text as name and address and the login "admin", so a
            // source named differently from its address cannot be selected this way. The model's
            // row is then mapped to the sorted model, whose order the view shows.
            const QModelIndex index = sorted->mapFromSource(model->index(model->findRow(name, name, "admin"), 0));
            // Select without Clear adds to the selection, so the rows of the earlier names stay
            // selected.
            view->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    int rowOfAddress(const QString& address) const
    {
        // Compares the exact text and gives the first match in model order, not in the sorted
        // order of the view.
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->dataSourceAt(row)->address == address)
                return row;
        return -1;
    }

    // Members are destroyed in reverse order of declaration, so the appliances and the book's
    // folder outlive a window that is still open.
    EmulatedAppliances appliances;
    BookFolder bookFolder;
    std::unique_ptr<DataSourceDialog> window;
};

TEST_F(DataSourceWindowTest, ShowsTheModelAndKeepsTheLogAcrossWindows)
{
    // With an empty model the window would open the modal add dialog, and no script is here to
    // answer it. Other tests add a row before opening the window for the same reason.
    addSource("10.0.0.1");
    // Logged before a window exists, so the text can reach the pane only from what is kept outside
    // the window.
    model->logConnectionEvent("kept while no window was open");
    openWindow();
    EXPECT_EQ(window->windowTitle(), "Firewalls");
    EXPECT_EQ(window->viewType(), DataSourceDialog::ViewCode);
    TreeView* view = window->widget()->sourcesView();
    EXPECT_EQ(view->model(), DataSourceModel::sortedInstance());
    EXPECT_EQ(view->currentIndex().row(), 0);
    QTextBrowser* logs = window->widget()->logsView();
    EXPECT_TRUE(logs->toPlainText().contains("kept while no window was open"));

    model->logConnectionEvent("while shown");
    // Read straight after the event, with no event loop in between, so the open pane has to be
    // updated within the logging call.
    EXPECT_TRUE(logs->toPlainText().contains("while shown"));

    // The next window shows the pane's text again.
    window.reset();
    // Had the old window not been reset first, openWindow() would build the new one while the old
    // one still existed, because the unique_ptr drops its old object only on assignment.
    openWindow();
    const QString text = window->widget()->logsView()->toPlainText();
    EXPECT_TRUE(text.contains("kept while no window was open"));
    EXPECT_TRUE(text.contains("while shown"));
}

TEST_F(DataSourceWindowTest, ToolBarAndHiddenButtonsCarryTheCommands)
{
    addSource("10.0.0.1");
    openWindow();
    DataSourceWidget* widget = window->widget();
    // Limited to direct children, so a tool bar nested deeper in the frame does not change the
    // count.
    const QList<QToolBar*> bars
        = widget->findChild<QWidget*>("fraToolBar")->findChildren<QToolBar*>(Qt::FindDirectChildrenOnly);
    // An ASSERT rather than an EXPECT, as both bars are indexed below.
    ASSERT_EQ(bars.size(), 2);
    EXPECT_TRUE(bars[0]->findChild<FilterWidget*>());
    QStringList names;
    // Separators become empty strings, so the comparison checks the grouping and the order along
    // with the commands.
    for (const QAction* action : bars[1]->actions())
        names << (action->isSeparator() ? QString() : action->objectName());
    EXPECT_EQ(names,
        QStringList({ "", "actionExport", "actionAdd", "actionRemove", "", "actionConnect", "actionDisconnect", "",
            "actionEditAddressBook", "", "actionShowDashboard", "actionReport", "actionLaunchAdminApp" }));

    // Without a selection the commands have nothing to act on; the add
    // dialog is cancelled.
    EXPECT_TRUE(widget->findChild<QWidget*>("fraRightButton")->isHidden());
    // Opening the window makes the first row current, so the selection has to be cleared for the
    // commands to find nothing to act on.
    widget->sourcesView()->selectionModel()->clearSelection();
    struct Case {
        const char* button;
        const char* action;
    };
    const Case cases[] = {
        { "pbAddSourceFromAddBook", "actionExport" },
        { "pbAddSource", "actionAdd" },
        { "pbRemoveSource", "actionRemove" },
        { "pbConnect", "actionConnect" },
        { "pbDisconnect", "actionDisconnect" },
        { "pbAddressBook", "actionEditAddressBook" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // A new spy for each button, so a count of 1 belongs to this click and a second wiring of
        // the button would show as 2.
        QSignalSpy triggered(widget->findChild<QAction*>(c.action), &QAction::triggered);
        ModalScript script;
        // Only the add command brings up a dialog without a selection. Its Cancel is queued before
        // the click, because the click does not return until the dialog is closed.
        if (qstrcmp(c.action, "actionAdd") == 0)
            script.pressCancel();
        // click() works on a button that is hidden as long as it is enabled, so the frame does not
        // have to be shown.
        widget->findChild<QPushButton*>(c.button)->click();
        EXPECT_EQ(triggered.size(), 1);
        EXPECT_TRUE(script.done());
    }
    // The one row is still there: Remove had no selection to work on and the cancelled dialog
    // added nothing.
    EXPECT_EQ(model->rowCount(), 1);
}

TEST_F(DataSourceWindowTest, RemoveAsksForEachSourceAndAllStopsAsking)
{
    for (const char* name : { "10.0.0.1", "10.0.0.2", "10.0.0.3", "10.0.0.4" })
        addSource(name);
    openWindow();

    struct Case {
        QStringList selected;
        QList<QMessageBox::StandardButton> answers;
        QStringList left;
    };
    // The cases share one model and must run in this order, each starting from what the one before
    // left: four rows, still four after No, three after Yes, and one after the last case.
    const Case cases[] = {
        { { "10.0.0.1" }, { QMessageBox::No }, { "10.0.0.1", "10.0.0.2", "10.0.0.3", "10.0.0.4" } },
        { { "10.0.0.1" }, { QMessageBox::Yes }, { "10.0.0.2", "10.0.0.3", "10.0.0.4" } },
        // No skips one source; All removes it and the following ones.
        { { "10.0.0.2", "10.0.0.3", "10.0.0.4" }, { QMessageBox::No, QMessageBox::YesToAll }, { "10.0.0.2" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected.join(',').toStdString());
        select(c.selected);
        ModalScript script;
        for (QMessageBox::StandardButton answer : c.answers)
            script.answerMessage(answer);
        window->widget()->on_actionRemove_triggered();
        EXPECT_TRUE(script.done());
        EXPECT_EQ(script.messages.size(), c.answers.size());
        QStringList left;
        for (int row = 0; row < model->rowCount(); ++row)
            left << model->dataSourceAt(row)->name;
        EXPECT_EQ(left, c.left);
    }

    // The Delete key runs the same command.
    select({ "10.0.0.2" });
    ModalScript script;
    script.answerMessage(QMessageBox::Yes);
    window->widget()->sourcesView()->setFocus();
    QTest::keyClick(window->widget()->sourcesView(), Qt::Key_Delete);
    EXPECT_EQ(model->rowCount(), 0);
}

TEST_F(DataSourceWindowTest, DisconnectAndRemoveCloseTheApplianceConnection)
{
    // Adds the appliance directly instead of through start(), so its serial is not yet known and
    // the first connection asks about it. The Yes queued in the next lines answers that.
    ASSERT_TRUE(appliances.add(0, [](appliance::Config& c) { c.users = { appliance::User("admin", Password) }; }));
    ModalScript trust;
    trust.answerMessage(QMessageBox::Yes);
    const QString address = EmulatedAppliances::address(0);
    // The arguments are laid out like a program's, with the program name first. The password is
    // passed apart from them, and the call itself creates the row checked below.
    model->connectFromCommandLine({ "monitor", "-a", address, "-l", "admin" }, QString::fromLatin1(Password));
    openWindow();
    ASSERT_EQ(model->rowCount(), 1);
    const DataSourcePtr source = model->dataSourceAt(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return source->ledState == LedConnected; }, EmulatedAppliances::LoginWaitMs));

    select({ address });
    window->widget()->on_actionDisconnect_triggered();
    // Disconnecting ends the connection and keeps the row, in contrast to removing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return source->ledState == LedDisconnected; }, EmulatedAppliances::LoginWaitMs));
    EXPECT_EQ(model->rowCount(), 1);

    // A connected source is closed first and its row goes when it is down.
    model->connectFromCommandLine({ "monitor", "-a", address, "-l", "admin" }, QString::fromLatin1(Password));
    // Waits on the source object of the first connection, so it also requires that connecting
    // again to the same address and login reuses that source.
    ASSERT_TRUE(QTest::qWaitFor([&] { return source->ledState == LedConnected; }, EmulatedAppliances::LoginWaitMs));
    select({ address });
    ModalScript script;
    script.answerMessage(QMessageBox::Yes);
    window->widget()->on_actionRemove_triggered();
    // The row cannot go while the connection is up. The command marks the source, and the row
    // disappears once the disconnection has come through, hence the wait that follows.
    EXPECT_TRUE(source->removeOnDisconnect);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowOfAddress(address) < 0; }, EmulatedAppliances::LoginWaitMs));
}

TEST_F(DataSourceWindowTest, WithoutSourcesTheAddDialogOpensAndAddsAConnectedSource)
{
    ASSERT_TRUE(start(0));
    const QString address = EmulatedAppliances::address(0);
    ModalScript script;
    // Queued before the window opens, since it is the opening with an empty model that brings the
    // dialog up.
    script.then(typeConnection(address, "admin", Password));
    openWindow();
    // The dialog may come up after openWindow() has returned, so the test waits for the script
    // instead of checking it at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return script.done(); }, EmulatedAppliances::LoginWaitMs));
    ASSERT_EQ(model->rowCount(), 1);
    const DataSourcePtr source = model->dataSourceAt(0);
    // No name is typed in the dialog, and no address book entry gives one, so the address serves
    // as the name.
    EXPECT_EQ(source->name, address);
    ASSERT_TRUE(waitForLed(source, LedConnected));
    EXPECT_TRUE(script.messages.isEmpty());

    // "+" in the list opens the dialog again; the same appliance and login
    // in other letter case is the connected source: nothing else happens.
    ModalScript again;
    // The password is deliberately not the right one. It has no effect, because the source found
    // is already connected and no login is tried.
    again.then(typeConnection(address, "ADMIN", "other"));
    window->widget()->sourcesView()->setFocus();
    QTest::keyClick(window->widget()->sourcesView(), Qt::Key_Plus);
    EXPECT_TRUE(again.done());
    EXPECT_TRUE(again.messages.isEmpty());
    EXPECT_EQ(model->rowCount(), 1);
    // Together with the unchanged row count this shows that no second login reached the appliance.
    EXPECT_EQ(EmulatedAppliances::dispatcher()->connectionCount(address), 1);
    // The source keeps the login it connected with; "ADMIN" served for the comparison alone.
    EXPECT_EQ(source->login, "admin");
}

TEST_F(DataSourceWindowTest, ConnectTakesThePasswordOfTheSourceTheAddressBookOrTheUser)
{
    appliance::ApplianceEmulator* emulator = start(1);
    ASSERT_TRUE(emulator);
    ASSERT_TRUE(start(2));
    ASSERT_TRUE(start(3));
    // The entry is for appliance 2 while the emulator passed is that of appliance 1:
    // bookWithEntry() uses the pointer just to renew the trust in its CA, after the book has set
    // up the cryptographic library.
    bookWithEntry(emulator, 2, "branch");
    const QString withPassword = EmulatedAppliances::address(1);
    const QString inBook = EmulatedAppliances::address(2);
    const QString typed = EmulatedAppliances::address(3);
    model->addDataSource(DataSourcePtr::create(withPassword, withPassword, "admin", Password, true, -1));
    // Named differently from the entry on purpose. The address ties the two together, and a
    // successful connection gives the source the entry's name, "branch".
    model->addDataSource(DataSourcePtr::create("old name", inBook, "admin", QString(), true, -1));
    model->addDataSource(DataSourcePtr::create(typed, typed, "admin", QString(), true, -1));
    openWindow();

    struct Case {
        QString address;
        QString name;
        QString message; // the start of the one message shown, empty for none
    };
    // One case for each place a password can come from: the source itself, the address book entry
    // with the same address, and the user.
    const Case cases[] = {
        { withPassword, withPassword, QString() },
        { inBook, "branch", QString() },
        // No entry: the user types the password in the prefilled dialog.
        { typed, typed, QString("Firewall named \"%1\" was not found in address book.").arg(typed) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        const DataSourcePtr source = sourceOfAddress(c.address);
        ModalScript script;
        if (!c.message.isEmpty()) {
            // The notice comes first and the connection dialog after it, so the steps are chained
            // in that order. The focus check shows that the password is the one thing left to
            // type.
            script.answerMessage().then([](QWidget* dialog) {
                EXPECT_EQ(QApplication::focusWidget(), dialog->findChild<QLineEdit*>("lePassword"));
                EXPECT_TRUE(dialog->findChild<QCheckBox*>("cbReadOnly")->isChecked());
                // typeConnection() returns a step, which is run at once on this dialog. The null
                // address keeps the prefilled one, so the login also proves that the prefilled
                // address was right.
                typeConnection(QString(), "admin", Password)(dialog);
            });
        }
        const DataSourceSortedModel* sorted = DataSourceModel::sortedInstance();
        // Finds the row by the source object instead of through select(), as "old name" differs
        // from its address. The index is worked out anew in each round because a rename can move
        // rows in the sorted view.
        window->widget()->sourcesView()->setCurrentIndex(
            sorted->mapFromSource(model->index(model->rowOf(source.data()), 0)));
        window->widget()->sourcesView()->setFocus();
        // Return in the list runs the connect command on the current row.
        QTest::keyClick(window->widget()->sourcesView(), Qt::Key_Return);
        ASSERT_TRUE(waitForLed(source, LedConnected));
        EXPECT_TRUE(script.done());
        // Asserted before first() is called, which needs a list that is not empty.
        ASSERT_EQ(script.messages.size(), c.message.isEmpty() ? 0 : 1);
        if (!c.message.isEmpty()) {
            EXPECT_TRUE(script.messages.first().startsWith(c.message)) << script.messages.first().toStdString();
        }
        EXPECT_EQ(source->name, c.name);
        // Wherever the password came from, it is held in the source after the connection.
        EXPECT_EQ(source->password, Password);
    }

    // A connected source is not connected twice.
    ModalScript script;
    script.answerMessage();
    // This source was connected in the loop above, so the call ends with a notice and opens no
    // connection dialog.
    window->widget()->connectDataSource(sourceOfAddress(inBook));
    EXPECT_TRUE(script.done());
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_TRUE(script.messages.first().startsWith("You are already connected or trying to connect to " + inBook));
    EXPECT_EQ(EmulatedAppliances::dispatcher()->connectionCount(inBook), 1);
}

TEST_F(DataSourceWindowTest, AddOffersTheAddressBookEntryOfTheTypedAddressOnce)
{
    appliance::ApplianceEmulator* emulator = start(4);
    ASSERT_TRUE(emulator);
    bookWithEntry(emulator, 4, "branch");
    const QString address = EmulatedAppliances::address(4);
    // An unrelated row. It keeps the add dialog from opening and accounts for one of the two rows
    // counted at the end.
    addSource("10.0.0.1");
    openWindow();

    ModalScript script;
    script.answerMessage(QMessageBox::Yes);
    // The call returns the source before the login is finished, so the LED is waited for
    // separately. The Yes is queued beforehand, as the question is asked inside the call.
    const DataSourcePtr source = window->widget()->addAndConnect(address, "admin", QString(), false);
    ASSERT_TRUE(source);
    EXPECT_TRUE(script.done());
    ASSERT_EQ(script.messages.size(), 1);
    // The brackets hold the login and the entry's name, not the typed address.
    EXPECT_EQ(script.messages.first(),
        "An entry in address book with the same address was found.\nDo you want to use this entry ? (admin@branch)");
    EXPECT_EQ(source->name, "branch");
    // The value passed to addAndConnect() applies here, in contrast to the sources whose dialog
    // shows the read-only box checked.
    EXPECT_FALSE(source->readOnly);
    ASSERT_TRUE(waitForLed(source, LedConnected));

    // While it is connected, it is the result; once down, the entry is
    // offered again and its source exists.
    EXPECT_EQ(window->widget()->addAndConnect(address, "ADMIN", QString(), true), source);
    // Ends the connection through the emulated appliances, not through a command of the window, so
    // the source stays in the model.
    ASSERT_TRUE(appliances.close(source->currentConnectionId));
    ModalScript again;
    // Two boxes are expected: Yes to using the entry, then the notice that its source exists. The
    // call therefore has no source to return and gives null.
    again.answerMessage(QMessageBox::Yes).answerMessage();
    EXPECT_FALSE(window->widget()->addAndConnect(address, "admin", QString(), false));
    EXPECT_TRUE(again.done());
    // value() gives an empty string when fewer than two messages came, so the comparison fails
    // instead of reading past the list.
    EXPECT_EQ(again.messages.value(1), "Entry branch already exists.");
    EXPECT_EQ(model->rowCount(), 2);
}

TEST_F(DataSourceWindowTest, ContextMenuOffersDisconnectWhenMoreThanHalfAreConnected)
{
    ASSERT_TRUE(start(5));
    ASSERT_TRUE(start(6));
    const QString first = EmulatedAppliances::address(5);
    const QString second = EmulatedAppliances::address(6);
    model->addDataSource(DataSourcePtr::create(first, first, "admin", Password, true, -1));
    model->addDataSource(DataSourcePtr::create(second, second, "admin", Password, true, -1));
    addSource("10.0.0.1");
    openWindow();
    select({ first, second });
    window->widget()->on_actionConnect_triggered();
    ASSERT_TRUE(waitForLed(sourceOfAddress(first), LedConnected));
    ASSERT_TRUE(waitForLed(sourceOfAddress(second), LedConnected));

    struct Case {
        QStringList selected;
        QStringList expected; // object names, separators as ""
    };
    const QStringList withoutRow = { "actionAdd", "actionExport", "actionEditAddressBook" };
    // The share decides between the two commands. One connected of two is exactly half and still
    // gives Connect; two of three is more than half and gives Disconnect. With none connected, the
    // dashboard, report and administration commands are left out too.
    const Case cases[] = {
        { { first, "10.0.0.1" },
            QStringList { "actionShowDashboard", "actionReport", "actionLaunchAdminApp", "", "actionConnect",
                "actionRemove", "", "actionAdd", "actionExport", "actionAddSourcesInAddBook",
                "actionEditAddressBook" } },
        { { first, second, "10.0.0.1" },
            QStringList { "actionShowDashboard", "actionReport", "actionLaunchAdminApp", "", "actionDisconnect",
                "actionRemove", "", "actionAdd", "actionExport", "actionAddSourcesInAddBook",
                "actionEditAddressBook" } },
        { { "10.0.0.1" },
            QStringList { "actionConnect", "actionRemove", "", "actionAdd", "actionExport", "actionAddSourcesInAddBook",
                "actionEditAddressBook" } },
        // Below the rows: only what needs no source.
        { {}, withoutRow },
    };
    // Makes the list higher than its three rows, so that the point near the bottom edge used below
    // hits no row.
    window->resize(1000, 800);
    TreeView* view = window->widget()->sourcesView();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected.join(',').toStdString());
        select(c.selected);
        const QPoint pos = c.selected.isEmpty()
            ? QPoint(5, view->viewport()->height() - 2)
            : view->visualRect(view->selectionModel()->selectedRows().first()).center();
        // Guards the test's own geometry: the point must lie on a row exactly when something is
        // selected, or the case would check the wrong menu.
        ASSERT_EQ(view->indexAt(pos).isValid(), !c.selected.isEmpty());
        // Called directly with the position, so the view's menu is filled and can be read without
        // being shown, which would block.
        window->widget()->on_tvDataSources_beforeContextMenuPopup(pos);
        QStringList names;
        for (const QAction* action : view->contextMenu()->actions())
            names << (action->isSeparator() ? QString() : action->objectName());
        EXPECT_EQ(names, c.expected);
    }
    // The report waits for the appliances' data; the dashboard needs an appliance.
    EXPECT_FALSE(window->widget()->findChild<QAction*>("actionReport")->isEnabled());
    EXPECT_FALSE(window->widget()->findChild<QAction*>("actionShowDashboard")->isEnabled());
    select({ first });
    // Checked right after the selection changed, so the enabling has to follow the selection
    // without waiting for the event loop.
    EXPECT_TRUE(window->widget()->findChild<QAction*>("actionShowDashboard")->isEnabled());
}

// One report per selected appliance, each in its own folder; the appliances
// whose report could not be written are listed in one message.
TEST_F(DataSourceWindowTest, ReportsEverySelectedApplianceAndListsTheFailures)
{
    ASSERT_TRUE(start(5));
    ASSERT_TRUE(start(6));
    const QString first = EmulatedAppliances::address(5);
    const QString second = EmulatedAppliances::address(6);
    model->addDataSource(DataSourcePtr::create(first, first, "admin", Password, true, -1));
    model->addDataSource(DataSourcePtr::create(second, second, "admin", Password, true, -1));
    openWindow();
    select({ first, second });
    window->widget()->on_actionConnect_triggered();
    ASSERT_TRUE(waitForLed(sourceOfAddress(first), LedConnected));
    ASSERT_TRUE(waitForLed(sourceOfAddress(second), LedConnected));
    QTemporaryDir exportFolder;
    ReportSettings* settings = MonitorConfig::instance()->reportSettings();
    settings->setFilePath(exportFolder.path());
    // Opening is off for the first part, so no browser step mixes with the messages. It is turned
    // on and off again further down.
    settings->setOpenReport(false);

    select({ first, second });
    ModalScript written;
    // A single answer for two reports, since both are announced in the same box.
    written.answerMessage();
    window->widget()->on_actionReport_triggered();
    ASSERT_TRUE(written.done());
    const QStringList folders = QDir(exportFolder.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(folders.size(), 2);
    QStringList headings;
    QStringList writtenPages;
    for (const QString& folder : folders) {
        const QDir reportFolder(exportFolder.filePath(folder));
        // Each folder must hold exactly one page; first() depends on that.
        const QStringList pages = reportFolder.entryList({ "*.html" });
        ASSERT_EQ(pages.size(), 1);
        // The message shows paths with the platform's separators, so the expected paths are
        // converted to the same form before they are compared.
        writtenPages << QDir::toNativeSeparators(reportFolder.filePath(pages.first()));
        const QString html = QString::fromUtf8(readFile(reportFolder.filePath(pages.first())));
        // Picks the heading lines out of the page. With one heading per page, each naming its own
        // appliance, mixed-up reports would show in the comparison below.
        headings += html.split('\n').filter("<h2 id=\"header-content\">");
    }
    // The message names the pages written, in the order of the appliances.
    ASSERT_EQ(written.messages.size(), 1);
    // The first line is the summary and each further line is a page, so two reports make three
    // lines. takeFirst() removes the summary before the paths are compared.
    QStringList listed = written.messages.first().split('\n');
    EXPECT_EQ(listed.takeFirst(), "2 report(s) written:");
    // The folder listing is sorted by name while the message goes by appliance, so both lists are
    // sorted and the comparison covers which pages are named, not their order.
    std::sort(listed.begin(), listed.end());
    std::sort(writtenPages.begin(), writtenPages.end());
    EXPECT_EQ(listed.join('\n').toStdString(), writtenPages.join('\n').toStdString());
    // After sorting, the expected list matches because the address of index 5 sorts before that of
    // index 6.
    headings.sort();
    EXPECT_EQ(headings,
        QStringList({ "      <h2 id=\"header-content\">Firewall " + first + ":</h2>",
            "      <h2 id=\"header-content\">Firewall " + second + ":</h2>" }));

    // With the opening on, the page goes to the desktop's opener, which a
    // stand-in plays: one that brings a browser up says nothing more; when
    // none comes up, a box says so with the page to open by hand.
    settings->setOpenReport(true);
    struct Opening {
        const char* name;
        int status; // how the opener ends
        bool told;  // the box says that no browser came up
    };
    // A status of 0 stands for an opener that succeeded; 3 is a failure and has to lead to the
    // extra box.
    const Opening openings[] = { { "a browser comes up", 0, false }, { "no browser comes up", 3, true } };
    for (const Opening& c : openings) {
        SCOPED_TRACE(c.name);
        const TStandInOpener browser(c.status);
        select({ first });
        ModalScript opened;
        // One answer for the box with the written page. A second is added when the failure box is
        // expected too, as an unanswered box would hold up the command.
        opened.answerMessage();
        if (c.told)
            opened.answerMessage();
        window->widget()->on_actionReport_triggered();
        const std::vector<std::string> handed = browser.Opened(1);
        // The failure box depends on the opener having ended, which can be after the command has
        // returned, so the script gets up to 10 seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return opened.done(); }, 10000));
        ASSERT_EQ(opened.messages.size(), c.told ? 2 : 1);
        // The opener may end before the first box is answered: the boxes come in either order.
        const QStringList writtenBox = opened.messages.filter(QRegularExpression("^1 report\\(s\\) written:"));
        ASSERT_EQ(writtenBox.size(), 1) << opened.messages.join('|').toStdString();
        const QStringList listed = writtenBox.first().split('\n');
        ASSERT_EQ(listed.size(), 2) << writtenBox.first().toStdString();
        EXPECT_EQ(listed.first(), "1 report(s) written:");
        // The opener is handed the path with forward slashes, while the message shows native
        // separators. Converting back lets one string serve for both checks.
        const QString page = QDir::fromNativeSeparators(listed.last());
        EXPECT_TRUE(page.startsWith(exportFolder.path() + "/") && page.endsWith(".html")) << page.toStdString();
        EXPECT_TRUE(QFileInfo(page).isFile());
        EXPECT_EQ(handed, std::vector<std::string>{ page.toStdString() });
        if (c.told) {
            // Taking the written box out leaves the other one, whichever came first, and its whole
            // text is then compared.
            QStringList others = opened.messages;
            others.removeOne(writtenBox.first());
            EXPECT_EQ(others.join('|').toStdString(),
                ("No web browser could be started. Open this address in a web browser: " + page).toStdString());
        }
    }
    settings->setOpenReport(false);

    // A report that cannot be written says why.
    writeFile(exportFolder.filePath("taken"), "not a folder");
    settings->setFilePath(exportFolder.filePath("taken/reports"));
    select({ second });
    QString title;
    QString text;
    ModalScript failure;
    failure.then([&](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        // In a lambda this ends the step alone. The title and text then stay empty and fail the
        // checks after the command.
        ASSERT_TRUE(box);
        title = box->windowTitle();
        text = box->text();
        const QDir artefacts(CROSSPGUI_ARTEFACTS);
        // The folder is created before the picture is saved, as save() does not create folders;
        // the && skips the saving when that fails.
        EXPECT_TRUE(artefacts.mkpath(".") && box->grab().save(artefacts.filePath("report-failure.png")));
        box->buttons().first()->click();
    });
    window->widget()->on_actionReport_triggered();
    // The title was copied while the box was open, because the box is closed by the time the
    // command returns.
    EXPECT_EQ(title, "Report failure");
    const QString folder = QDir::toNativeSeparators(exportFolder.filePath("taken/reports"));
    // The expected start is the count line followed by the source's name and the folder, for
    // example "1 report(s) failed:", then on the next line "<name>: The folder <path>".
    const QString told = "1 report(s) failed:\n" + sourceOfAddress(second)->name + ": The folder " + folder;
    EXPECT_TRUE(text.startsWith(told)) << text.toStdString();
    // Built from strerror() in the local encoding, so the test follows the system's own wording of
    // the error.
    EXPECT_TRUE(text.endsWith(" could not be created: " + QString::fromLocal8Bit(std::strerror(ENOTDIR)) + "\n"))
        << text.toStdString();
    // The failed export must leave the file that was in its way as it was.
    EXPECT_EQ(readFile(exportFolder.filePath("taken")), "not a folder");
}

TEST_F(DataSourceWindowTest, DisconnectionClearsTheUptimeOfItsOwnRowOnly)
{
    ASSERT_TRUE(start(7));
    const QString address = EmulatedAppliances::address(7);
    const QDateTime since = QDateTime::currentDateTime().addSecs(-600);
    // A source that never connected, with the connection id the registry
    // gives every disconnected appliance.
    addSource("10.0.0.1");
    // Gives the row that never connected a start time. If the clearing looked for rows by
    // connection id, this row would match as well and lose its value.
    model->setData(model->index(0, DataSourceModel::UptimeColumn), since);
    model->addDataSource(DataSourcePtr::create(address, address, "admin", Password, true, -1));
    openWindow();
    const DataSourcePtr source = sourceOfAddress(address);
    select({ address });
    window->widget()->on_actionConnect_triggered();
    ASSERT_TRUE(waitForLed(source, LedConnected));
    EXPECT_EQ(window->widget()->selectedClients().size(), 1);
    EXPECT_TRUE(window->widget()->findChild<QAction*>("actionLaunchAdminApp")->isEnabled());
    // Set by hand after the connection, so that row 1 certainly has a value for the disconnection
    // to clear.
    model->setData(model->index(1, DataSourceModel::UptimeColumn), since);

    window->widget()->on_actionDisconnect_triggered();
    ASSERT_TRUE(QTest::qWaitFor([&] { return source->upSince.isNull(); }, EmulatedAppliances::LoginWaitMs));
    EXPECT_FALSE(window->widget()->findChild<QAction*>("actionLaunchAdminApp")->isEnabled());
    // Row 0 keeps the very same time, down to the milliseconds, because no one has written to it
    // since.
    EXPECT_EQ(model->dataSourceAt(0)->upSince, since);
    // Neither carries an appliance now.
    select({ "10.0.0.1" });
    EXPECT_TRUE(window->widget()->selectedClients().isEmpty());
    select({ address });
    // A selected row counts as a client while it has a connected appliance; the row of a closed
    // connection is left out just like one that never had any.
    EXPECT_TRUE(window->widget()->selectedClients().isEmpty());
}

} // namespace

namespace {

// The window over a connected appliance whose services and alarms came.
class DataSourceSystemCellsTest : public DataSourceWindowTest {
protected:
    void SetUp() override
    {
        DataSourceWindowTest::SetUp();
        // Installed before a test connects, so that the data container of a new connection finds
        // these templates.
        SystemViews::installTemplates();
    }
    void TearDown() override
    {
        // The window and its connections go first and the templates after them, the reverse of
        // SetUp(), as the containers use the templates while they exist.
        DataSourceWindowTest::TearDown();
        SystemViews::removeTemplates();
    }
    static bool refreshed(ClientDataTemplate* kind)
    {
        // False for a missing template, for a refresh that was not started, and after 20 seconds
        // without an end. Fetching and decoding are separate phases, and a cell can be read once
        // both are over.
        return kind && kind->forceRefreshInfos(true)
            && QTest::qWaitFor([&] { return !kind->isBusy() && !kind->isDecoding(); }, 20000);
    }
    QString text(int column, int role = Qt::DisplayRole) const
    {
        // Reads row 0 of the model, so it suits the tests with a single source. Those with several
        // go through connectedRow() and index the model themselves.
        return model->data(model->index(0, column), role).toString();
    }
    // One source of an emulated appliance with monitored users, in the
    // window, connected.
    bool connected(appliance::ApplianceEmulator*& emulator)
    {
        // Written before the check, so the caller's pointer is null when the appliance could not
        // be added and is set even when the login fails later.
        emulator = appliances.add(3, [](appliance::Config& c) {
            c.users = { appliance::User("admin", Password, { "base", "mon_write", "log_read", "filter_read", "vpn_read" }) };
            c.monitorSize = 12;
        });
        if (!emulator)
            return false;
        const QString address = EmulatedAppliances::address(3);
        KnownSerials(MonitorConfig::instance()->settings()).remember(address, EmulatedAppliances::serialOf(3));
        model->addDataSource(DataSourcePtr::create("Paris HQ", address, "admin", Password, true, -1));
        openWindow();
        window->resize(1500, 280);
        const DataSourcePtr source = model->dataSourceAt(0);
        // Selected by index because the name "Paris HQ" differs from the address, which select()
        // cannot handle. The selection stays in place for the tests that run a command afterwards.
        window->widget()->sourcesView()->selectionModel()->select(
            DataSourceModel::sortedInstance()->mapFromSource(model->index(0, 0)),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        window->widget()->on_actionConnect_triggered();
        // Both parts matter: the LED tells of the login, and the tests go on to dereference the
        // data container.
        return waitForLed(source, LedConnected) && source->dataContainer;
    }
    // One more source of the emulated appliance at index, configured so,
    // connected through the window; its row, -1 when it did not connect.
    int connectedRow(int index, const std::function<void(appliance::Config&)>& configure,
        appliance::ApplianceEmulator** made = nullptr)
    {
        appliance::ApplianceEmulator* emulator = appliances.add(index, configure);
        if (!emulator)
            return -1;
        // Filled in before the login, so a caller can have an emulator although -1 is returned.
        if (made)
            *made = emulator;
        const QString address = EmulatedAppliances::address(index);
        KnownSerials(MonitorConfig::instance()->settings()).remember(address, EmulatedAppliances::serialOf(index));
        model->addDataSource(DataSourcePtr::create(address, address, "admin", Password, true, -1));
        // Opened on the first call, after the source was added, so the add dialog stays away.
        // Later calls add their rows to the same window.
        if (!window)
            openWindow();
        select({ address });
        window->widget()->on_actionConnect_triggered();
        // A row of the model, not of the sorted view. It stays valid for the caller as long as no
        // source is removed.
        const int row = rowOfAddress(address);
        return waitForLed(model->dataSourceAt(row), LedConnected) && model->dataSourceAt(row)->dataContainer ? row : -1;
    }
    // Brings an icon to a fixed size and pixel format, so that icons from different origins can be
    // compared pixel by pixel.
    static QImage image(const QIcon& icon) { return icon.pixmap(12, 12).toImage().convertToFormat(QImage::Format_ARGB32); }
    // Two overloads make up a comparison: with a column it gives the icon shown in row 0, with a
    // colour name the picture from the resources.
    QImage led(int column) const { return image(model->data(model->index(0, column), Qt::DecorationRole).value<QIcon>()); }
    static QImage led(const char* colour)
    {
        return image(QIcon(QStringLiteral(":/Resources/12x12/led_%1.png").arg(QLatin1String(colour))));
    }
};

} // namespace

TEST_F(DataSourceSystemCellsTest, ShowsTheAntivirusStateAndTheRecentAlarms)
{
    appliance::ApplianceEmulator* emulator = nullptr;
    ASSERT_TRUE(connected(emulator));
    const DataSourcePtr source = model->dataSourceAt(0);
    TreeView* view = window->widget()->sourcesView();
    EXPECT_TRUE(text(DataSourceModel::AntivirusColumn).isEmpty());   // not fed yet
    EXPECT_TRUE(text(DataSourceModel::AlarmsColumn).isEmpty());

    // Recent alarms: 3 major and 12 minor lines of the last minutes, besides
    // the older ones that do not count.
    appliance::MonitorLogStore& logs = emulator->monitor()->logs();
    logs.appendLines("alarm", 3, 1);
    logs.appendLines("alarm", 12, 4);
    // Lines of another log with level 1. They must not be counted, or the cell would show seven
    // major alarms instead of three.
    logs.appendLines("web", 4, 1);
    // The container belongs to the connection, so the pointer is used only while the source stays
    // connected.
    const ClientDataContainer* data = source->dataContainer;
    // The refreshes run one at a time in this order, with the basic data before the rows that
    // build on it. The row number is printed on failure.
    for (int row : { 1, SystemViews::FwRow, SystemViews::ServicesRow, SystemViews::LogSpaceRow, SystemViews::MonLogsRow,
                     SystemViews::PropertiesRow })
        ASSERT_TRUE(refreshed(data->templateAt(row))) << row;
    // The machine and its active policies.
    const std::pair<int, const char*> shown[] = {
        { DataSourceModel::ModelColumn, "EMU-500" },
        { DataSourceModel::FirmwareColumn, "9.1.2" },
        { DataSourceModel::PassivePartitionColumn, "9.0.4" },
        { DataSourceModel::GlobalFilterColumn, "Global" },
        { DataSourceModel::FilterColumn, "Office filter" },
        { DataSourceModel::VpnColumn, "Sites" },
        { DataSourceModel::UrlColumn, "URL_default" },
        { DataSourceModel::NatColumn, "<None>" },
    };
    for (const auto& [column, value] : shown)
        EXPECT_EQ(text(column), value) << column;
    // The three lines of level 1 are the major alarms and the twelve of level 4 the minor ones.
    EXPECT_EQ(text(DataSourceModel::AlarmsColumn), "Major: 3; Minor: 12");
    EXPECT_EQ(text(DataSourceModel::AlarmsColumn, Qt::ToolTipRole), "Last quarter alarms");
    EXPECT_EQ(text(DataSourceModel::AntivirusColumn), "Enabled");
    EXPECT_EQ(led(DataSourceModel::AntivirusColumn), led("green"));
    // The columns of the appliance's system data in sight.
    for (int column = DataSourceModel::LoginColumn; column <= DataSourceModel::NatColumn; ++column)
        view->resizeColumnToContents(column);
    // Scrolls to the last of the columns, so that the picture saved below shows the system data
    // and not just the first columns.
    view->scrollTo(DataSourceModel::sortedInstance()->mapFromSource(model->index(0, DataSourceModel::NatColumn)));
    const QDir artefacts(CROSSPGUI_ARTEFACTS);
    ASSERT_TRUE(artefacts.mkpath("."));
    EXPECT_TRUE(window->grab().save(artefacts.filePath("datasource-window.png")));

    struct Case {
        const char* name;
        std::function<void()> change;
        const char* state;
        const char* colour;
    };
    appliance::MonitorScenario& scenario = *emulator->monitor();
    // The order matters, as each case starts from the state left by the one before. The last one
    // changes nothing: the further refresh alone takes the service from Failure to Enabled.
    const Case cases[] = {
        { "stopped", [&] { scenario.stopAntivirus(true); }, "Disabled", "grey" },
        // Started again a moment ago: it fails to come up.
        { "restarted", [&] { scenario.restartAntivirus(); }, "Failure", "red" },
        // One period later it runs.
        { "running", [] {}, "Enabled", "green" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        // The cell follows the fetched data, so without this refresh it would still show the state
        // of the case before.
        ASSERT_TRUE(refreshed(data->templateAt(SystemViews::ServicesRow)));
        EXPECT_EQ(text(DataSourceModel::AntivirusColumn), c.state);
        EXPECT_EQ(led(DataSourceModel::AntivirusColumn), led(c.colour));
    }
}

// The update modules' column: enabled, disabled, failures (failed and
// broken modules), or no DNS server when every module failed.
TEST_F(DataSourceSystemCellsTest, ShowsTheLivefeedState)
{
    appliance::ApplianceEmulator* emulator = nullptr;
    ASSERT_TRUE(connected(emulator));
    const ClientDataContainer* data = model->dataSourceAt(0)->dataContainer;
    appliance::MonitorLivefeed& livefeed = emulator->monitor()->livefeed();
    livefeed.setModules({ { "Antispam", "Uptodate" } });
    EXPECT_TRUE(text(DataSourceModel::LivefeedColumn).isEmpty());   // not fed yet
    // Fetched once as a basis; the livefeed row itself is refreshed in each case, after its
    // modules have been set.
    for (int row : { 1, SystemViews::FwRow, SystemViews::ServicesRow })
        ASSERT_TRUE(refreshed(data->templateAt(row))) << row;

    using Module = appliance::MonitorLivefeed::Module;
    struct Case {
        const char* what;
        std::vector<Module> modules;
        std::vector<std::string> dns;
        const char* shown;
        const char* colour;
        const char* tip;
    };
    // "Failed" and "Broken" both count as failures, so three modules give 2. That case has no DNS
    // server either, but one module is up to date, so the count is shown. The DNS text needs both
    // conditions, and its tooltip still gives the count.
    const Case cases[] = {
        { "up to date", { { "Antispam", "Uptodate" }, { "ClamAV", "Running" } }, {}, "Enabled", "green",
          "All update succeed. Last livefeed run: " },
        { "disabled", { { "Antispam", "Disabled" }, { "ClamAV", "off" } }, {}, "Disabled", "grey",
          "Livefeed is disabled." },
        { "failures", { { "Antispam", "Failed" }, { "ClamAV", "Broken" }, { "Pvm", "Uptodate" } }, {}, "2 failure(s)",
          "red", "2 failure(s)" },
        { "all failed, a DNS server", { { "Antispam", "Failed" } }, { "192.0.2.53" }, "1 failure(s)", "red",
          "1 failure(s)" },
        { "all failed, no DNS server", { { "Antispam", "Failed" }, { "ClamAV", "Failed" } }, {},
          "No DNS server configured.", "red", "2 failure(s)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        livefeed.setModules(c.modules);
        livefeed.setDnsServers(c.dns);
        ASSERT_TRUE(refreshed(data->templateAt(SystemViews::LivefeedRow)));
        EXPECT_EQ(text(DataSourceModel::LivefeedColumn), c.shown);
        EXPECT_EQ(led(DataSourceModel::LivefeedColumn), led(c.colour));
        // Compares the beginning only, since the tooltip of the first case goes on with the time
        // of the last run.
        EXPECT_TRUE(text(DataSourceModel::LivefeedColumn, Qt::ToolTipRole).startsWith(c.tip));
    }
    TreeView* view = window->widget()->sourcesView();
    for (int column = DataSourceModel::LoginColumn; column <= DataSourceModel::AntivirusColumn; ++column)
        view->resizeColumnToContents(column);
    const QDir artefacts(CROSSPGUI_ARTEFACTS);
    ASSERT_TRUE(artefacts.mkpath("."));
    // The picture shows the state of the last case, the one without a DNS server.
    EXPECT_TRUE(window->grab().save(artefacts.filePath("datasource-livefeed.png")));
}

TEST_F(DataSourceSystemCellsTest, WithoutTheRightsTheCellsSaySo)
{
    struct Case {
        int commandVersion;
        std::vector<std::string> rights;
        std::vector<int> refused;   // "Not enought level"
        std::vector<int> shown;
    };
    // At version 7 the user has no "log" right, so the alarms are refused while the filter and VPN
    // cells are not. At version 9 the user holds "log" and "filter", yet these older names do not
    // open the columns, and the uptime is refused as well.
    const Case cases[] = {
        // Before command set 8 the older "log" right counts, filters need none.
        { 7, { "base", "mon_write" }, { DataSourceModel::AlarmsColumn },
          { DataSourceModel::GlobalFilterColumn, DataSourceModel::VpnColumn, DataSourceModel::UptimeColumn } },
        { 9, { "base", "mon_write", "log", "filter" },
          { DataSourceModel::AlarmsColumn, DataSourceModel::GlobalFilterColumn, DataSourceModel::FilterColumn,
            DataSourceModel::VpnColumn, DataSourceModel::UrlColumn, DataSourceModel::NatColumn,
            DataSourceModel::UptimeColumn },
          { DataSourceModel::ModelColumn } },
    };
    // Each case gets an appliance of its own, because the rights and the command version are fixed
    // when it is configured. The sources of earlier cases stay in the window.
    int index = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandVersion);
        const int row = connectedRow(index++, [&](appliance::Config& config) {
            config.users = { appliance::User("admin", Password, c.rights) };
            config.monitorSize = 1;
            config.commandVersion = c.commandVersion;
        });
        ASSERT_GE(row, 0);
        ASSERT_TRUE(refreshed(model->dataSourceAt(row)->dataContainer->templateAt(SystemViews::PropertiesRow)));
        for (int column : c.refused)
            EXPECT_EQ(model->data(model->index(row, column)).toString(), "Not enought level") << column;
        // Checks just that the refusal is absent. The cell may well be empty, as the data behind
        // it is not fetched here.
        for (int column : c.shown)
            EXPECT_NE(model->data(model->index(row, column)).toString(), "Not enought level") << column;
    }
}

namespace {

// The window over connected appliances whose statistics and vulnerability
// manager are fetched too.
class DataSourceApplianceCellsTest : public DataSourceSystemCellsTest {
protected:
    void SetUp() override
    {
        // The base class installs the system templates first; the ones added here come on top and
        // are removed in the opposite order in TearDown().
        DataSourceSystemCellsTest::SetUp();
        TrafficViews::installTemplates();
        IpsecViews::installTemplates();
        PvmViews::installTemplates();
        // The main window, which the window's commands open the views in, wants it.
        ensureCaFileBesideProgram(QCoreApplication::applicationDirPath());
    }
    void TearDown() override
    {
        // The window is closed before the monitor is shut down, and the templates are removed
        // after both. The base class resets the window again, which does nothing on an empty
        // pointer.
        window.reset();
        shutdownMonitor();
        DataSourceSystemCellsTest::TearDown();
        PvmViews::removeTemplates();
        IpsecViews::removeTemplates();
        TrafficViews::removeTemplates();
    }
};

} // namespace

// The up-since time is the one the appliance's statistics carry, shown as
// the time since; a disconnection clears it.
TEST_F(DataSourceApplianceCellsTest, TheUptimeComesFromTheStatistics)
{
    appliance::ApplianceEmulator* emulator = nullptr;
    ASSERT_TRUE(connected(emulator));
    const DataSourcePtr source = model->dataSourceAt(0);
    // The statistics wait for the sessions and the appliance's kind.
    for (int row : { 1, SystemViews::FwRow, TrafficViews::StatsRow })
        ASSERT_TRUE(refreshed(source->dataContainer->templateAt(row))) << row;
    appliance::MonitorStat& stat = emulator->monitor()->stat();
    // Also protects the subtraction below: the count is unsigned, and 0 - 1 would wrap to a huge
    // number.
    ASSERT_GT(stat.queries(), 0u);
    // The answers are numbered from 0, so the latest one has the number queries() - 1.
    const qint64 reported = qint64(appliance::MonitorStat::uptimeOf(stat.queries() - 1));
    const QDateTime now = QDateTime::currentDateTime();
    ASSERT_TRUE(source->upSince.isValid());
    // Decoding and this check take a moment of the same clock.
    const qint64 shown = source->upSince.secsTo(now);
    EXPECT_GE(shown, reported);
    EXPECT_LE(shown, reported + 2);
    const QString uptime = text(DataSourceModel::UptimeColumn);
    // The cell reads the clock itself, a moment after "now" was taken. A second may have passed in
    // between, so the next value is accepted too.
    EXPECT_TRUE(uptime == formatDurationLong(qint32(shown), "0") || uptime == formatDurationLong(qint32(shown + 1), "0"))
        << uptime.toStdString();

    window->widget()->on_actionDisconnect_triggered();
    ASSERT_TRUE(waitForLed(source, LedDisconnected));
    // The cleared time is shown as a dash, not as a duration of zero.
    EXPECT_EQ(text(DataSourceModel::UptimeColumn), "-");
}

// The vulnerability manager's columns: its state and its findings, by
// command set, right and state of the manager.
TEST_F(DataSourceApplianceCellsTest, ShowsTheVulnerabilityManager)
{
    struct Case {
        const char* what;
        int commandVersion;
        bool pvmRight;
        bool enabled;
        const char* state;
        const char* stateColour;   // null: no icon
        const char* findings;
        const char* findingsColour;
        const char* tip;
    };
    // Seven findings: severities low, moderate, high and critical in turn.
    const Case cases[] = {
        { "command set 5", 5, true, true, "<n/a>", nullptr, "<n/a>", nullptr, "" },
        { "without the right", 6, false, true, "Not enough level", nullptr, "7", nullptr,
          "Critical: 1\nHigh: 2\nModerate: 2\nLow: 2" },
        { "manager off", 6, true, false, "Disabled", "red", "Disabled", "grey", "" },
        { "manager on", 9, true, true, "Enabled", "green", "7", nullptr, "Critical: 1\nHigh: 2\nModerate: 2\nLow: 2" },
    };
    // Counts up so that each case connects to a different appliance; all four rows are in the
    // window for the picture at the end.
    int index = 8;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> rights = { "base", "mon_write", "log_read" };
        if (c.pvmRight)
            rights.push_back("pvm");
        appliance::ApplianceEmulator* emulator = nullptr;
        const int row = connectedRow(
            index++,
            [&](appliance::Config& config) {
                config.users = { appliance::User("admin", Password, rights) };
                config.monitorSize = 3;
                config.commandVersion = c.commandVersion;
            },
            &emulator);
        ASSERT_GE(row, 0);
        // Set after the login but before the refresh below, which is what carries the values into
        // the cells.
        emulator->monitor()->pvm().setVulnCount(7);
        emulator->monitor()->pvm().setEnabled(c.enabled);
        const ClientDataContainer* data = model->dataSourceAt(row)->dataContainer;
        // The interfaces, users and hosts are fetched before the vulnerability data, which comes
        // last in the list.
        for (int kind : { 1, SystemViews::FwRow, TrafficViews::InterfacesRow, TrafficViews::UsersRow,
                          TrafficViews::HostsRow, PvmViews::PvmDataRow })
            ASSERT_TRUE(refreshed(data->templateAt(kind))) << kind;
        const auto cell = [&](int column, int role) { return model->data(model->index(row, column), role); };
        const auto colour = [&](int column, const char* expected) {
            const QVariant icon = cell(column, Qt::DecorationRole);
            if (!expected) {
                // "No icon" can mean a value that is not an icon or an icon without a picture;
                // both are accepted.
                EXPECT_FALSE(icon.canConvert<QIcon>() && !icon.value<QIcon>().isNull()) << column;
            } else {
                EXPECT_EQ(image(icon.value<QIcon>()), led(expected)) << column;
            }
        };
        EXPECT_EQ(cell(DataSourceModel::PvmColumn, Qt::DisplayRole).toString(), c.state);
        colour(DataSourceModel::PvmColumn, c.stateColour);
        EXPECT_EQ(cell(DataSourceModel::VulnerabilitiesColumn, Qt::DisplayRole).toString(), c.findings);
        colour(DataSourceModel::VulnerabilitiesColumn, c.findingsColour);
        EXPECT_EQ(cell(DataSourceModel::VulnerabilitiesColumn, Qt::ToolTipRole).toString(), c.tip);
    }
    TreeView* view = window->widget()->sourcesView();
    // ColumnCount lies one past the last column, hence the < where the other tests name their last
    // column and use <=.
    for (int column = DataSourceModel::StateColumn; column < DataSourceModel::ColumnCount; ++column)
        view->resizeColumnToContents(column);
    window->resize(1500, 300);
    const QDir artefacts(CROSSPGUI_ARTEFACTS);
    ASSERT_TRUE(artefacts.mkpath("."));
    EXPECT_TRUE(window->grab().save(artefacts.filePath("datasource-vulnerabilities.png")));
}

// "Show dashboard..." opens, in the main window, the dashboard of the
// selected appliance.
TEST_F(DataSourceApplianceCellsTest, ShowDashboardOpensTheDashboardOfTheSelectedAppliance)
{
    appliance::ApplianceEmulator* emulator = nullptr;
    ASSERT_TRUE(connected(emulator));
    // The client comes from the row that connected() left selected. One is required, as first() is
    // used to look the view up.
    const QList<ClientId> clients = window->widget()->selectedClients();
    ASSERT_EQ(clients.size(), 1);
    QAction* show = window->widget()->findChild<QAction*>("actionShowDashboard");
    ASSERT_TRUE(show->isEnabled());
    // Goes through the action, so its wiring to the window's command is tested along with the
    // command.
    show->trigger();
    // The cast gives null both when no view is open for this client and when the view is of
    // another type, so the one check below covers both.
    auto* dashboard = qobject_cast<DashboardDialog*>(
        MainForm::instance()->findView(MainMenu::Dashboard, ClientSelection(clients.first())));
    ASSERT_TRUE(dashboard);
    // Asks whether the widget would be visible if the dashboard were, so the check holds without
    // the main window being on the screen.
    EXPECT_TRUE(dashboard->dashboardWidget()->isVisibleTo(dashboard));
}
