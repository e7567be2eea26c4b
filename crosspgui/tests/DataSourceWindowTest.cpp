#include "crosspgui/datasource/DataSourceDialog.h"

#include "crosspgui/common/TreeView.h"
#include "crosspgui/datasource/DataSourceModel.h"
#include "crosspgui/datasource/DataSourceSortedModel.h"
#include "crosspgui/datasource/DataSourceWidget.h"
#include "crosspgui/tests/DataSourceFixture.h"
#include "crosspgui/tests/EmulatedAppliances.h"
#include "crosspgui/tests/ModalScript.h"

#include <QItemSelectionModel>
#include <QSettings>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr const char* Password = "Window-Pw-In-Memory-3";

// The "Firewalls" window over the data-source model and emulated appliances.
class DataSourceWindowTest : public DataSourceFixture {
protected:
    void TearDown() override
    {
        window.reset();
        DataSourceFixture::TearDown();
    }
    void openWindow()
    {
        window = std::make_unique<DataSourceDialog>();
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
    }
    void addSource(const QString& name)
    {
        model->addDataSource(DataSourcePtr::create(name, name, "admin", QString(), true, -1));
    }
    // Selects the rows of the named sources in the list.
    void select(const QStringList& names)
    {
        TreeView* view = window->widget()->sourcesView();
        view->selectionModel()->clearSelection();
        const DataSourceSortedModel* sorted = DataSourceModel::sortedInstance();
        for (const QString& name : names) {
            const QModelIndex index
                = sorted->mapFromSource(model->index(model->findRow(name, name, "admin"), 0));
            view->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    int rowOfAddress(const QString& address) const
    {
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->dataSourceAt(row)->address == address)
                return row;
        return -1;
    }

    EmulatedAppliances appliances;
    std::unique_ptr<DataSourceDialog> window;
};

TEST_F(DataSourceWindowTest, ShowsTheModelAndKeepsTheLogAcrossWindows)
{
    addSource("10.0.0.1");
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
    EXPECT_TRUE(logs->toPlainText().contains("while shown"));

    // The next window shows the pane's text again.
    window.reset();
    openWindow();
    const QString text = window->widget()->logsView()->toPlainText();
    EXPECT_TRUE(text.contains("kept while no window was open"));
    EXPECT_TRUE(text.contains("while shown"));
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
    ASSERT_TRUE(appliances.add(0, [](appliance::Config& c) { c.users = { appliance::User("admin", Password) }; }));
    ModalScript trust;
    trust.answerMessage(QMessageBox::Yes);
    const QString address = EmulatedAppliances::address(0);
    model->connectFromCommandLine({ "monitor", "-a", address, "-l", "admin" }, QString::fromLatin1(Password));
    openWindow();
    ASSERT_EQ(model->rowCount(), 1);
    const DataSourcePtr source = model->dataSourceAt(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return source->ledState == LedConnected; }, EmulatedAppliances::LoginWaitMs));

    select({ address });
    window->widget()->on_actionDisconnect_triggered();
    ASSERT_TRUE(QTest::qWaitFor([&] { return source->ledState == LedDisconnected; }, EmulatedAppliances::LoginWaitMs));
    EXPECT_EQ(model->rowCount(), 1);

    // A connected source is closed first and its row goes when it is down.
    model->connectFromCommandLine({ "monitor", "-a", address, "-l", "admin" }, QString::fromLatin1(Password));
    ASSERT_TRUE(QTest::qWaitFor([&] { return source->ledState == LedConnected; }, EmulatedAppliances::LoginWaitMs));
    select({ address });
    ModalScript script;
    script.answerMessage(QMessageBox::Yes);
    window->widget()->on_actionRemove_triggered();
    EXPECT_TRUE(source->removeOnDisconnect);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowOfAddress(address) < 0; }, EmulatedAppliances::LoginWaitMs));
}

} // namespace
