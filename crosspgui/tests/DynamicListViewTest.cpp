#include "crosspgui/common/FilterWidget.h"
#include "crosspgui/common/TreeView.h"
#include "crosspgui/shell/MainForm.h"
#include "crosspgui/shell/MainMenu.h"
#include "crosspgui/kinds/system/DynamicListModel.h"
#include "crosspgui/kinds/system/DynamicListSortModel.h"
#include "crosspgui/kinds/system/SystemViews.h"
#include "crosspgui/tests/ModalHelper.h"
#include "crosspgui/tests/TrafficViewTest.h"
#include "crosspgui/trafficviews/DynamicListDialog.h"
#include "crosspgui/trafficviews/DynamicListWidget.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QStackedWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The dynamic lists view over the scenario's lists. Its black list holds
// 10.0.0.66 (expires), 10.0.0.67 (never expires), a range to a host and a
// host to a host, and fe80::1 (expires).
class DynamicListViewTest : public TrafficViewTest
{
protected:
    void closeWindow() override { delete dialog; }
    bool listsRefreshed() const { return refreshed(container->templateAt(SystemViews::DynamicListRow)); }
    void open()
    {
        dialog = qobject_cast<DynamicListDialog*>(
            MainForm::instance()->openView(MainMenu::DynamicLists, ClientSelection(client())));
        ASSERT_TRUE(dialog);
        widget = dialog->listWidget();
        black = widget->form().tvBlackList;
    }
    // The black list's row of that text; -1 when not shown.
    int rowOf(const QString& text) const
    {
        const QAbstractItemModel* proxy = black->model();
        for (int row = 0; row < proxy->rowCount(); ++row) {
            if (proxy->index(row, 0).data().toString() == text)
                return row;
        }
        return -1;
    }
    bool listed(const QString& text) const { return rowOf(text) >= 0; }
    // Selects the row of that text and opens the menu on it.
    void menuOn(const QString& text)
    {
        const QModelIndex index = black->model()->index(rowOf(text), 0);
        black->setCurrentIndex(index);
        black->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        widget->on_tvBlackList_beforeContextMenuPopup(black->visualRect(index).center());
    }
    void pressDelete() const
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QCoreApplication::sendEvent(black, &press);
    }
    std::vector<std::string> flushesSince(size_t mark) const { return sentSince(mark, "monitor flush addresslist"); }
    bool relisted(const std::function<bool()>& shown) const
    {
        return QTest::qWaitFor([&] { return shown(); }, 20000);
    }

    QPointer<DynamicListDialog> dialog;
    DynamicListWidget* widget = nullptr;
    TreeView* black = nullptr;
};

} // namespace

// The menu offers the single removal on a temporary single-address entry
// only, and "Remove all" while some entry expires; removing sends the
// command, checks its answer and refreshes the list.
TEST_F(DynamicListViewTest, TheMenuRemovesATemporaryEntry)
{
    ASSERT_TRUE(started());
    ASSERT_TRUE(listsRefreshed());
    ASSERT_TRUE(MainMenu::hasWindow(MainMenu::DynamicLists));
    open();
    EXPECT_TRUE(dialog->windowTitle().startsWith("Dynamic address lists"));
    EXPECT_EQ(widget->form().stackedWidget->currentWidget(), widget->form().pageWork);
    QAction* single = widget->form().actionBlackListRemove;
    QAction* all = widget->form().actionBlackListRemoveAll;
    struct Case {
        QString entry;
        bool offered;
    };
    const Case cases[] = {
        {"10.0.0.66", true}, {"fe80::1", true}, {"10.0.0.67", false}, {"10.0.0.5<->172.16.0.1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.toStdString());
        ASSERT_TRUE(listed(c.entry));
        menuOn(c.entry);
        EXPECT_EQ(single->isVisible(), c.offered);
        EXPECT_TRUE(all->isVisible());
        EXPECT_TRUE(all->isEnabled());
        if (c.offered) {
            EXPECT_TRUE(single->isEnabled());
            EXPECT_EQ(single->text(), QString("Remove %1 from black list").arg(c.entry));
        }
    }

    // Two rows selected: no single removal.
    menuOn("10.0.0.66");
    black->selectionModel()->select(black->model()->index(rowOf("fe80::1"), 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    widget->on_tvBlackList_beforeContextMenuPopup(black->visualRect(black->currentIndex()).center());
    EXPECT_FALSE(single->isVisible());

    menuOn("10.0.0.66");
    const size_t before = mark();
    single->trigger();
    EXPECT_EQ(flushesSince(before), std::vector<std::string>{"monitor flush addresslist type=BlackList Name1=10.0.0.66"});
    EXPECT_TRUE(relisted([&] { return !listed("10.0.0.66"); }));
    EXPECT_TRUE(listed("fe80::1"));

    // An entry the appliance no longer has: the refusal is told.
    QString told;
    const auto refusal = answering(QMessageBox::Ok, &told);
    single->setData("10.0.0.66");
    single->trigger();
    EXPECT_TRUE(told.contains("10.0.0.66")) << told.toStdString();
}

// "Remove all" and the Delete key ask first; No sends nothing.
TEST_F(DynamicListViewTest, RemovingAllAndTheDeleteKeyAskFirst)
{
    ASSERT_TRUE(started());
    ASSERT_TRUE(listsRefreshed());
    open();
    size_t before = mark();
    QString asked;
    {
        const auto no = answering(QMessageBox::No, &asked);
        widget->form().actionBlackListRemoveAll->trigger();
    }
    EXPECT_EQ(asked, "Remove all items from black list?");
    EXPECT_TRUE(flushesSince(before).empty());

    menuOn("fe80::1");
    {
        const auto yes = answering(QMessageBox::Yes, &asked);
        pressDelete();
    }
    EXPECT_EQ(asked, "Remove fe80::1 from black list?");
    EXPECT_EQ(flushesSince(before), std::vector<std::string>{"monitor flush addresslist type=BlackList Name1=fe80::1"});
    EXPECT_TRUE(relisted([&] { return !listed("fe80::1"); }));

    // A permanent entry: the key goes on, nothing is asked.
    menuOn("10.0.0.67");
    before = mark();
    pressDelete();
    EXPECT_TRUE(flushesSince(before).empty());

    // Every row selected, no search: the whole list at once.
    black->selectAll();
    {
        const auto yes = answering(QMessageBox::Yes);
        pressDelete();
    }
    EXPECT_EQ(flushesSince(before), std::vector<std::string>{"monitor flush addresslist type=BlackList Name1=all"});
    EXPECT_TRUE(relisted([&] { return !listed("10.0.0.66"); }));
    EXPECT_TRUE(listed("10.0.0.67"));
}

// With the search bar in force, selecting every row shown and pressing
// Delete removes the entries shown, one by one, not the whole list.
TEST_F(DynamicListViewTest, DeleteUnderASearchRemovesOnlyTheEntriesShown)
{
    ASSERT_TRUE(started());
    ASSERT_TRUE(listsRefreshed());
    open();
    widget->blackProxy()->setTextFilter("10.0.0.6", 1);
    ASSERT_TRUE(listed("10.0.0.66"));
    ASSERT_FALSE(listed("fe80::1"));
    black->selectAll();
    const size_t before = mark();
    {
        const auto yes = answering(QMessageBox::Yes);
        pressDelete();
    }
    EXPECT_EQ(flushesSince(before), std::vector<std::string>{"monitor flush addresslist type=BlackList Name1=10.0.0.66"});
    widget->blackProxy()->clearTextFilter();
    EXPECT_TRUE(relisted([&] { return !listed("10.0.0.66"); }));
    EXPECT_TRUE(listed("fe80::1"));
}

// The firmware and the rights of each generation decide the page; without
// the monitor write right the removals show but are disabled.
TEST_F(DynamicListViewTest, TheMessagePageAndTheWriteRight)
{
    struct Case {
        int version;
        std::vector<std::string> rights;
        QString message;   // empty: the work page
    };
    const Case cases[] = {
        {1, {}, "Your firewall firmware do not support dynamic address lists."},
        {7, {"base", "log"}, ""},
        {7, {"base", "filter_read"}, "Not enough level"},
        {9, {"base", "log"}, "Not enough level"},
        {9, {"base", "filter_read"}, ""},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        ASSERT_TRUE(started(1, c.version, c.rights, int(i)));
        DynamicListDialog view;
        view.setClientId(ClientSelection(client(int(i))));
        const DynamicListForm& form = view.listWidget()->form();
        EXPECT_EQ(form.stackedWidget->currentWidget() == form.pageWork, c.message.isEmpty());
        if (!c.message.isEmpty()) {
            EXPECT_EQ(form.labMsg->text(), c.message);
        }
    }

    ASSERT_TRUE(started(1, 9, {"base", "filter_read"}, 9));
    ASSERT_TRUE(listsRefreshed());
    DynamicListDialog view;
    view.setClientId(ClientSelection(client(9)));
    widget = view.listWidget();
    black = widget->form().tvBlackList;
    menuOn("10.0.0.66");
    EXPECT_TRUE(widget->form().actionBlackListRemove->isVisible());
    EXPECT_FALSE(widget->form().actionBlackListRemove->isEnabled());
    EXPECT_FALSE(widget->form().actionBlackListRemoveAll->isEnabled());
    const size_t before = mark();
    pressDelete();
    EXPECT_TRUE(flushesSince(before).empty());
    widget = nullptr;
}

// The picture of both lists filled (scripts/render.sh policy-views).
TEST_F(DynamicListViewTest, DrawsBothLists)
{
    ASSERT_TRUE(started());
    ASSERT_TRUE(listsRefreshed());
    dialog = new DynamicListDialog;
    dialog->setClientId(ClientSelection(client()));
    dialog->resize(760, 520);
    dialog->show();
    const QDir artefacts(CROSSPGUI_ARTEFACTS);
    ASSERT_TRUE(artefacts.mkpath("."));
    QTest::qWait(200);
    EXPECT_TRUE(dialog->grab().save(artefacts.filePath("dynamic-lists-view.png")));
}
