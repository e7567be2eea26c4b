/*
 * Drives the header menu of a list and checks what it does to columns, filters and the settings
 * file. A ListWindow stacks a source model, a sort proxy, a tree view and the menu; a test
 * normally calls restoreColumns() first, then changes the header or triggers entries. From the
 * restore on, changes to the layout are written under "WidgetColumns", the form and the view name,
 * and a second window over the reopened file shows what comes back. The helpers for popups and
 * dialogs have to be armed before the call that opens one.
 */
#include "crosspgui/common/FilterSectionDialog.h"
#include "crosspgui/common/GenericSortModel.h"
#include "crosspgui/common/TreeView.h"
#include "crosspgui/common/TreeViewColumnsMenu.h"
#include "crosspgui/tests/ModalHelper.h"
#include "crosspgui/tests/PopupCloser.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <gtest/gtest.h>

namespace {

// The fixture stores each title twice in the source header: as display text and under this role.
constexpr int columnIdRole = Qt::UserRole + 1;
// The position in this list is the logical column the tests use: 0 is Name, 3 is Address, 4 is
// Port. Moving a section changes its visual position but not this number.
const QStringList titles = {"Name", "Out Spi", "In Spi", "Address", "Port"};
const QStringList hiddenByDefault = {"Out Spi", "In Spi"};

// One list window: a tree view over a sort proxy with its columns menu.
struct ListWindow {
    explicit ListWindow(QSettings *settings, QAbstractItemModel *source)
    {
        proxy.setSourceModel(source);
        view.setModel(&proxy);
        view.setSortingEnabled(true);
        // Sized and shown so that the sections have real positions and widths, which the clicks
        // and size checks rely on.
        view.resize(700, 200);
        view.show();
        menu = new TreeViewColumnsMenu(&view, "vpn_tunnels_form", "treeView", settings);
    }
    QHeaderView *header() { return view.header(); }
    // Walks the visual positions and maps each back to its logical column. Hidden columns are
    // included, since count() covers them as well.
    QStringList visualOrder()
    {
        QStringList order;
        for (int visual = 0; visual < header()->count(); ++visual)
            order.append(titles.at(header()->logicalIndex(visual)));
        return order;
    }
    // Goes by logical column, so the result keeps the order of the titles list even after sections
    // were moved.
    QStringList hidden()
    {
        QStringList result;
        for (int i = 0; i < header()->count(); ++i) {
            if (header()->isSectionHidden(i))
                result.append(titles.at(i));
        }
        return result;
    }
    // Right-clicks the header at x and leaves the menu built but closed.
    void rightClick(int x)
    {
        // Armed before the signal, because the menu opens while the signal is being handled.
        closeNextPopup();
        emit header()->customContextMenuRequested(QPoint(x, header()->height() / 2));
    }
    // Finds an entry by its exact text, dots included, and gives null when there is none. The menu
    // must have been built before, which rightClick() does.
    QAction *entry(const QString &text)
    {
        for (QAction *action : menu->headerMenu()->actions()) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }

    // Declared before the view and so destroyed after it: the view, its header and the menu go
    // while the proxy still stands.
    GenericSortModel proxy;
    TreeView view;
    TreeViewColumnsMenu *menu;   // child of the header
};

class TreeViewColumnsMenuTest : public ::testing::Test {
protected:
    TreeViewColumnsMenuTest()
    {
        // The columns must exist first, as QStandardItemModel refuses header data for a section it
        // does not have.
        source.setColumnCount(int(titles.size()));
        for (int c = 0; c < titles.size(); ++c) {
            source.setHeaderData(c, Qt::Horizontal, titles.at(c));
            source.setHeaderData(c, Qt::Horizontal, titles.at(c), columnIdRole);
        }
        const char *const rows[][5] = {
            {"gw-paris", "0x11", "0x21", "10.0.0.1", "500"},
            {"gw-lyon", "0x12", "0x22", "10.0.0.2", "4500"},
            {"gw-nice", "0x13", "", "10.0.0.3", "500"},
        };
        for (const auto &row : rows) {
            QList<QStandardItem *> items;
            for (const char *text : row)
                items.append(new QStandardItem(QString::fromLatin1(text)));
            // The model takes ownership of the items.
            source.appendRow(items);
        }
    }
    // QSettings cannot be copied; returning the temporary directly relies on the guaranteed
    // elision of C++17.
    QSettings settings() { return QSettings(dir.filePath("monitor.cfg"), QSettings::IniFormat); }
    QByteArray saved(const QString &key)
    {
        return settings().value(key).toByteArray();
    }

    // A new folder for each test, so no layout saved by one test reaches the next.
    QTemporaryDir dir;
    QStandardItemModel source;
};

} // namespace

TEST_F(TreeViewColumnsMenuTest, RestoresWhatTheUserLeft)
{
    QSettings file(dir.filePath("monitor.cfg"), QSettings::IniFormat);
    {
        ListWindow first(&file, &source);
        first.menu->restoreColumns(hiddenByDefault);
        EXPECT_EQ(first.hidden(), hiddenByDefault);
        EXPECT_FALSE(file.contains("WidgetColumns/vpn_tunnels_form/treeView"));   // restoring saves nothing

        // moveSection() takes visual positions, so logical column 3 is translated first. The order
        // becomes Address, Name, Out Spi, In Spi, Port.
        first.header()->moveSection(first.header()->visualIndex(3), 0);   // Address first
        EXPECT_TRUE(file.contains("WidgetColumns/vpn_tunnels_form/treeView"));
        first.header()->setSortIndicator(4, Qt::DescendingOrder);
        first.header()->resizeSection(0, 230);
    }
    // Writes out pending changes before the same file is opened a second time.
    file.sync();
    QSettings reopened(dir.filePath("monitor.cfg"), QSettings::IniFormat);
    ListWindow second(&reopened, &source);
    second.menu->restoreColumns({"Name"});   // a saved layout wins over the defaults
    EXPECT_EQ(second.visualOrder(), QStringList({"Address", "Name", "Out Spi", "In Spi", "Port"}));
    EXPECT_EQ(second.hidden(), hiddenByDefault);
    EXPECT_EQ(second.header()->sortIndicatorSection(), 4);
    EXPECT_EQ(second.header()->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(second.header()->sectionSize(0), 230);
    // The restored sort indicator must also sort the proxy, not just draw its arrow.
    EXPECT_EQ(second.proxy.sortColumn(), 4);
}

TEST_F(TreeViewColumnsMenuTest, AFirstLayoutShowsEveryTitleWholeAndASavedOneIsKept)
{
    QStandardItemModel wide(1, 2);
    wide.setHeaderData(0, Qt::Horizontal, QStringLiteral("Average Throughput of the connection"));
    wide.setHeaderData(1, Qt::Horizontal, QStringLiteral("Id"));
    QSettings file(dir.filePath("monitor.cfg"), QSettings::IniFormat);
    {
        ListWindow first(&file, &wide);
        // A stretched last section would fill the window and hide whether restoreColumns() changed
        // the width of "Id".
        first.header()->setStretchLastSection(false);
        const int narrow = first.header()->sectionSize(1);
        // The long title has to be cut off at the default width, or the check after the restore
        // would prove nothing.
        ASSERT_LT(first.header()->sectionSize(0), first.header()->sectionSizeHint(0));
        first.menu->restoreColumns({});
        EXPECT_GE(first.header()->sectionSize(0), first.header()->sectionSizeHint(0));
        EXPECT_EQ(first.header()->sectionSize(1), narrow);   // a short title keeps the default width
        EXPECT_FALSE(file.contains("WidgetColumns/vpn_tunnels_form/treeView"));   // restoring saves nothing
        first.header()->resizeSection(0, 40);   // the user's choice
    }
    file.sync();
    QSettings reopened(dir.filePath("monitor.cfg"), QSettings::IniFormat);
    ListWindow second(&reopened, &wide);
    second.menu->restoreColumns({});
    // The stored 40 pixels are less than the title needs: widening to the title applies only when
    // no layout was saved.
    EXPECT_EQ(second.header()->sectionSize(0), 40);
}

TEST_F(TreeViewColumnsMenuTest, MenuListsColumnsInDisplayOrder)
{
    QSettings file(dir.filePath("monitor.cfg"), QSettings::IniFormat);
    ListWindow list(&file, &source);
    list.menu->restoreColumns(hiddenByDefault);
    list.header()->moveSection(list.header()->visualIndex(4), 0);   // Port first
    // Name is logical column 0 but stands second now that Port was moved in front. The click 5
    // pixels into it must report 0, the logical column, and not the visual position 1.
    list.rightClick(list.header()->sectionViewportPosition(0) + 5);
    EXPECT_EQ(list.menu->clickedColumn(), 0);

    QStringList texts;
    for (QAction *action : list.menu->headerMenu()->actions())
        texts.append(action->isSeparator() ? "-" : action->text());
    EXPECT_EQ(texts, QStringList({"Filter...", "Clear column filter", "Clear all filter", "Clear all filter but this",
                                  "-", "Hide column", "Columns", "Resize columns to contents"}));

    // The submenu follows the visual order and lists hidden columns too, without a tick.
    QStringList columns;
    QList<bool> ticked;
    for (QAction *action : list.menu->columnsMenu()->actions()) {
        columns.append(action->text());
        ticked.append(action->isChecked());
    }
    EXPECT_EQ(columns, QStringList({"Port", "Name", "Out Spi", "In Spi", "Address"}));
    EXPECT_EQ(ticked, QList<bool>({true, true, false, false, true}));

    // The move above has already saved a layout, so only a changed value shows that hiding a
    // column saves again.
    const QByteArray before = file.value("WidgetColumns/vpn_tunnels_form/treeView").toByteArray();
    // Entry 0 is Port, which is logical column 4; below, entry 2 is Out Spi, logical column 1.
    list.menu->columnsMenu()->actions().at(0)->setChecked(false);   // Port
    EXPECT_TRUE(list.header()->isSectionHidden(4));
    EXPECT_NE(file.value("WidgetColumns/vpn_tunnels_form/treeView").toByteArray(), before);
    list.menu->columnsMenu()->actions().at(2)->setChecked(true);    // Out Spi
    EXPECT_FALSE(list.header()->isSectionHidden(1));
}

TEST_F(TreeViewColumnsMenuTest, PlainModelGetsNoFilterEntries)
{
    QSettings file(dir.filePath("monitor.cfg"), QSettings::IniFormat);
    // Stands directly on the source model, with no GenericSortModel between that could take a
    // filter.
    QTreeView plain;
    plain.setModel(&source);
    auto *menu = new TreeViewColumnsMenu(&plain, "hosts_form", "treeViewHosts", &file);
    menu->buildMenu();
    // Of the eight entries of a filtered list, the four filter entries and the separator are gone.
    ASSERT_EQ(menu->headerMenu()->actions().size(), 3);
    EXPECT_EQ(menu->headerMenu()->actions().at(0)->text(), "Hide column");
    EXPECT_EQ(menu->treeView(), &plain);
}

TEST_F(TreeViewColumnsMenuTest, EntriesActOnTheClickedColumn)
{
    QSettings file(dir.filePath("monitor.cfg"), QSettings::IniFormat);
    ListWindow list(&file, &source);
    list.menu->restoreColumns({});
    // Replaces all criteria with the same one on each given column, so every step starts from a
    // known set. Only the column numbers matter, not the rows that pass.
    const auto criteriaOn = [&](std::initializer_list<int> columns) {
        list.proxy.clearFilters();
        for (int column : columns)
            list.proxy.setColumnCriteria(column, "x", FilterValue::Contains, false, false);
    };

    // Beyond the last section: column -1.
    list.rightClick(list.header()->length() + 20);
    EXPECT_EQ(list.menu->clickedColumn(), -1);
    // With column -1 nothing gets hidden, but the layout is saved all the same.
    list.entry("Hide column")->trigger();
    EXPECT_TRUE(list.hidden().isEmpty());
    EXPECT_TRUE(file.contains("WidgetColumns/vpn_tunnels_form/treeView"));
    // A criterion may also stand under -1. The entry clears just the clicked "column", so the one
    // on column 2 remains.
    criteriaOn({-1, 2});
    list.entry("Clear column filter")->trigger();
    EXPECT_EQ(list.proxy.columnCriteria().columns(), QList<int>({2}));

    list.rightClick(list.header()->sectionViewportPosition(2) + 5);
    ASSERT_EQ(list.menu->clickedColumn(), 2);
    criteriaOn({0, 3});
    list.entry("Clear all filter but this")->trigger();   // column 2 has none: all go
    EXPECT_TRUE(list.proxy.columnCriteria().isEmpty());
    criteriaOn({0, 2, 3});
    // Set to show that the two clearing entries below touch column criteria only.
    list.proxy.setTextFilter("gw", FilterValue::Contains);
    list.entry("Clear all filter but this")->trigger();
    EXPECT_EQ(list.proxy.columnCriteria().columns(), QList<int>({2}));
    list.entry("Clear all filter")->trigger();
    EXPECT_TRUE(list.proxy.columnCriteria().isEmpty());
    EXPECT_FALSE(list.proxy.textFilter().isEmpty());   // the filter bar's text stays

    // The last click was on column 2, and triggering entries does not change that, so In Spi is
    // hidden.
    list.entry("Hide column")->trigger();
    EXPECT_EQ(list.hidden(), QStringList({"In Spi"}));
    // Removes the saved layout, so that finding the key again proves that resizing to contents
    // saved it.
    file.remove("WidgetColumns");
    list.rightClick(5);
    list.entry("Resize columns to contents")->trigger();
    EXPECT_TRUE(file.contains("WidgetColumns/vpn_tunnels_form/treeView"));
}

TEST_F(TreeViewColumnsMenuTest, FilterEntryRunsTheColumnFilterDialog)
{
    QSettings file(dir.filePath("monitor.cfg"), QSettings::IniFormat);
    ListWindow list(&file, &source);
    list.menu->restoreColumns({});
    list.rightClick(list.header()->sectionViewportPosition(4) + 5);   // Port
    QString title;
    // Must exist before the entry is triggered: the dialog is modal, so trigger() returns only
    // once this callback has pressed a button.
    std::unique_ptr<WhenModalShown> onShow = std::make_unique<WhenModalShown>([&](QWidget *modal) {
        auto *dialog = qobject_cast<FilterSectionDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        dialog->findChild<QLineEdit *>("leFilterText")->setText("4500");
        QTest::mouseClick(dialog->findChild<QPushButton *>("pbAdd"), Qt::LeftButton);
        // Resized before OK is pressed, so that the stored geometry holds 500 x 400 for the second
        // opening.
        dialog->resize(500, 400);
        QTest::mouseClick(dialog->findChild<QPushButton *>("okButton"), Qt::LeftButton);
    });
    list.entry("Filter...")->trigger();
    EXPECT_EQ(title, "Filter on \"Port\" column");
    EXPECT_EQ(list.proxy.columnCriteria().criteria(4).texts(), QStringList({"4500"}));
    // Only gw-lyon has port 4500.
    EXPECT_EQ(list.proxy.rowCount(), 1);
    const QByteArray geometry = file.value("Form/FilterGeometry").toByteArray();
    ASSERT_FALSE(geometry.isEmpty());

    // The next opening comes back with the stored size.
    QSize size;
    onShow = std::make_unique<WhenModalShown>([&](QWidget *modal) {
        size = modal->size();
        QTest::mouseClick(modal->findChild<QPushButton *>("cancelButton"), Qt::LeftButton);
    });
    list.entry("Filter...")->trigger();
    EXPECT_EQ(size, QSize(500, 400));
    // Cancel leaves the criteria of the first opening as they were.
    EXPECT_EQ(list.proxy.columnCriteria().criteria(4).texts(), QStringList({"4500"}));
}

TEST_F(TreeViewColumnsMenuTest, NothingIsSavedBeforeTheRestore)
{
    QSettings file(dir.filePath("monitor.cfg"), QSettings::IniFormat);
    // The dialog geometry is one key shared by the lists; the menu must not overwrite it when it
    // saves its columns.
    file.setValue("Form/FilterGeometry", QByteArray("kept by another list"));
    GenericSortModel proxy;
    proxy.setSourceModel(&source);
    TreeView view;
    view.setModel(&proxy);
    auto *menu = new TreeViewColumnsMenu(&view, "vpn_tunnels_form", "treeView", &file);
    view.resize(600, 200);
    view.show();
    QApplication::processEvents();
    view.resize(800, 200);   // the last section stretches: the header resizes it
    QApplication::processEvents();
    menu->buildMenu();
    // Entry 5 comes after four filter entries and the separator. After a restore the same entry
    // would save even with nothing clicked; before it, it must not.
    menu->headerMenu()->actions().at(5)->trigger();   // "Hide column", nothing clicked
    EXPECT_FALSE(file.contains("WidgetColumns/vpn_tunnels_form/treeView"));

    // The defaults take effect only because nothing was saved so far. A layout written by the
    // resizing above would win here and leave both columns visible.
    menu->restoreColumns(hiddenByDefault);
    EXPECT_TRUE(view.header()->isSectionHidden(1));
    EXPECT_TRUE(view.header()->isSectionHidden(2));
    view.header()->resizeSection(0, 150);
    EXPECT_TRUE(file.contains("WidgetColumns/vpn_tunnels_form/treeView"));
    EXPECT_EQ(file.value("Form/FilterGeometry").toByteArray(), QByteArray("kept by another list"));
}
