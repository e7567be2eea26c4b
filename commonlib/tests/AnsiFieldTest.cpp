#include "commonlib/AnsiEdits.h"
#include "commonlib/AnsiField.h"
#include "commonlib/AnsiText.h"

#include "TestFiles.h"

#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

const std::string kTail = " holds letters that the appliances and the suite's files cannot take (Windows-1252 only)";
// A text with letters the page lacks, and how the refusal names them.
const QString foreign = QStringLiteral("Склад");
const std::string codes = ": U+0421, U+043A, U+043B, U+0430, U+0434. Type it without them.";

TEST(AnsiField, TheLettersThePageLacksAreRefusedAndNamed)
{
    struct Case {
        QString text;
        std::string refusal; // empty: the text goes on
        std::string ansi;
    };
    const Case cases[] = {
        {QStringLiteral("Château"), "", "Ch\xe2teau"},
        {QStringLiteral("Øresund € ‰ Œ"), "", "\xd8resund \x80 \x89 \x8c"},
        {QString(), "", ""},
        {QStringLiteral("why?"), "", "why?"},
        {QStringLiteral("Шлюз Łódź 王 é"), "Name" + kTail + ": U+0428, U+043B, U+044E, U+0437, U+0141, U+017A, U+738B. Type it without them.", ""},
        // Each letter once; a letter beyond U+FFFF as one.
        {QStringLiteral("ßσσ𝄞𝄞"), "Name" + kTail + ": U+03C3, U+1D11E. Type it without them.", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(AnsiFieldRefusal(c.text, QStringLiteral("Name")), c.refusal);
        if (c.refusal.empty()) {
            EXPECT_EQ(QStringToAnsiField(c.text, QStringLiteral("Name")), c.ansi);
            continue;
        }
        try {
            QStringToAnsiField(c.text, QStringLiteral("Name"));
            ADD_FAILURE() << "no refusal";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), c.refusal);
        }
    }
    // A secret's letters are not shown.
    EXPECT_EQ(AnsiFieldRefusal(QStringLiteral("пароль"), QStringLiteral("Pass phrase"), true),
              "Pass phrase" + kTail + ". Type it without them.");
}

TEST(AnsiField, ALoginIsRefusedBeforeItsPassword)
{
    struct Case {
        QString login, password;
        std::string refusal;
    };
    const Case cases[] = {
        {QStringLiteral("admin"), QStringLiteral("café"), ""},
        {QStringLiteral("Дмитрий"), QStringLiteral("пароль"),
         "Login" + kTail + ": U+0414, U+043C, U+0438, U+0442, U+0440, U+0439. Type it without them."},
        {QStringLiteral("admin"), QStringLiteral("Дмитрий"), "Password" + kTail + ". Type it without them."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.login.toStdString() + " " + c.password.toStdString());
        EXPECT_EQ(LoginRefusal(c.login, c.password), c.refusal);
    }
}

// A window as the bases of the suite's windows check it at OK.
class AnsiEdits : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApp(); }
    AnsiEdits()
    {
        auto* layout = new QVBoxLayout(&window);
        auto* form = new QFormLayout;
        layout->addLayout(form);
        name = new QLineEdit(&window);
        form->addRow(QStringLiteral("&Name :"), name);
        auto* grid = new QGridLayout;
        layout->addLayout(grid);
        grid->addWidget(new QLabel(QStringLiteral("Password:"), &window), 0, 0);
        password = new QLineEdit(&window);
        password->setEchoMode(QLineEdit::Password);
        grid->addWidget(password, 0, 1);
        auto* buddyLabel = new QLabel(QStringLiteral("Co&mment"), &window);
        layout->addWidget(buddyLabel);
        tabs = new QTabWidget(&window);
        layout->addWidget(tabs);
        tabs->addTab(new QWidget, QStringLiteral("First"));
        comment = new QPlainTextEdit(tabs);
        tabs->addTab(comment, QStringLiteral("Second"));
        buddyLabel->setBuddy(comment);
        shown = new QLineEdit(&window);
        shown->setReadOnly(true);
        shown->setObjectName(QStringLiteral("shown"));
        layout->addWidget(shown);
        path = new QLineEdit(&window);
        SetEditHoldsPath(path);
        layout->addWidget(path);
        window.show();
    }

    QDialog window;
    QLineEdit* name;
    QLineEdit* password;
    QTabWidget* tabs;
    QPlainTextEdit* comment;
    QLineEdit* shown;
    QLineEdit* path;
};

TEST_F(AnsiEdits, TheFirstEditWithLettersThePageLacksIsNamed)
{
    // Edits that keep their text or show it only are not checked.
    shown->setText(foreign);
    path->setText(QStringLiteral("/srv/clés de José/clé Дмитрий.pem"));
    name->setText(QStringLiteral("Château Øresund €"));
    EXPECT_EQ(FindEditOutsideAnsi(&window).Edit, nullptr);

    comment->setPlainText(foreign);
    TAnsiEditRefusal refusal = FindEditOutsideAnsi(&window);
    EXPECT_EQ(refusal.Edit, comment);
    EXPECT_EQ(refusal.Message, "Comment" + kTail + codes);
    // It is brought forward from the tab that hides it.
    ShowRefusedEdit(refusal);
    EXPECT_EQ(tabs->currentWidget(), comment);

    password->setText(foreign);
    refusal = FindEditOutsideAnsi(&window);
    EXPECT_EQ(refusal.Edit, password);
    EXPECT_EQ(refusal.Message, "Password" + kTail + ". Type it without them.");

    name->setText(foreign);
    refusal = FindEditOutsideAnsi(&window);
    EXPECT_EQ(refusal.Edit, name);
    EXPECT_EQ(refusal.Message, "Name" + kTail + codes);

    // An edit the user cannot type into is not checked.
    name->setEnabled(false);
    EXPECT_EQ(FindEditOutsideAnsi(&window).Edit, password);
}

// A window whose typed text is held in the cells of its grids: a tree with a
// row and its child, on the tab that is not in front, and a table.
struct TGridWindow {
    enum { kName, kKey, kFile, kNote };
    TGridWindow()
    {
        auto* layout = new QVBoxLayout(&window);
        tabs = new QTabWidget(&window);
        layout->addWidget(tabs);
        tabs->addTab(new QWidget, QStringLiteral("First"));
        tree = new QTreeWidget;
        tabs->addTab(tree, QStringLiteral("Keys"));
        tree->setHeaderLabels({QStringLiteral("&Key name"), QStringLiteral("Shared key"), QStringLiteral("File"),
                               QStringLiteral("Note")});
        SetCellsMasked(tree, kKey);
        SetCellsHoldPath(tree, kFile);
        tree->setColumnHidden(kNote, true);
        shownOnly = new QTreeWidgetItem(tree, {QStringLiteral("Склад")});
        row = new QTreeWidgetItem(tree, {QStringLiteral("Château €"), QStringLiteral("\u2022\u2022"),
                                         QStringLiteral("/srv/clé Дмитрий.pem"), QStringLiteral("Склад")});
        row->setFlags(row->flags() | Qt::ItemIsEditable);
        child = new QTreeWidgetItem(row, {QStringLiteral("Øresund")});
        child->setFlags(child->flags() | Qt::ItemIsEditable);
        table = new QTableWidget(3, 2, &window);
        table->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Peer identity")});
        layout->addWidget(table);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c)
                table->setItem(r, c, new QTableWidgetItem(QStringLiteral("Château €")));
        // Its items are editable, but the grid lets no one edit them.
        fixed = new QTreeWidget(&window);
        fixed->setEditTriggers(QAbstractItemView::NoEditTriggers);
        layout->addWidget(fixed);
        auto* kept = new QTreeWidgetItem(fixed, {QStringLiteral("Склад")});
        kept->setFlags(kept->flags() | Qt::ItemIsEditable);
        window.show();
    }

    QDialog window;
    QTabWidget* tabs;
    QTreeWidget* tree;
    QTreeWidgetItem* shownOnly;
    QTreeWidgetItem* row;
    QTreeWidgetItem* child;
    QTableWidget* table;
    QTreeWidget* fixed;
};

TEST_F(AnsiEdits, TheFirstEditableCellWithLettersThePageLacksIsNamedAndBroughtForward)
{
    struct Case {
        const char* name;
        std::function<void(TGridWindow&)> type; // empty: the texts the window starts with
        std::string refusal;                   // empty: the window goes on
        bool inTable = false; // the refused cell is the table's, else the tree's
        int row = 0, column = 0; // the tree's row -1: the child of its second row
    };
    const Case cases[] = {
        // Cells that are not editable, hidden, hold a path or are in a grid
        // that edits nothing; and the page's letters.
        {"untouched", {}, ""},
        {"child", [&](TGridWindow& w) { w.child->setText(TGridWindow::kName, foreign); }, "Key name" + kTail + codes,
         false, -1, TGridWindow::kName},
        {"masked", [&](TGridWindow& w) { w.row->setText(TGridWindow::kKey, foreign); },
         "Shared key" + kTail + ". Type it without them.",
         false, 1, TGridWindow::kKey},
        {"table", [&](TGridWindow& w) { w.table->item(2, 1)->setText(QStringLiteral("Склад Łódź")); },
         "Peer identity" + kTail + ": U+0421, U+043A, U+043B, U+0430, U+0434, U+0141, U+017A. Type it without them.",
         true, 2, 1},
        // The tree comes first in the window's order.
        {"both",
         [&](TGridWindow& w) {
             w.table->item(0, 0)->setText(foreign);
             w.row->setText(TGridWindow::kName, foreign);
         },
         "Key name" + kTail + codes, false, 1,
         TGridWindow::kName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TGridWindow w;
        if (c.type)
            c.type(w);
        const TAnsiEditRefusal refusal = FindEditOutsideAnsi(&w.window);
        EXPECT_EQ(refusal.Message, c.refusal);
        if (c.refusal.empty()) {
            EXPECT_EQ(refusal.Edit, nullptr);
            continue;
        }
        QAbstractItemView* grid = c.inTable ? static_cast<QAbstractItemView*>(w.table) : w.tree;
        ASSERT_EQ(refusal.Edit, grid);
        ShowRefusedEdit(refusal);
        QModelIndex expected;
        if (c.inTable) {
            expected = w.table->model()->index(c.row, c.column);
        } else {
            EXPECT_EQ(w.tabs->currentWidget(), w.tree);
            const QModelIndex parent = w.tree->model()->index(1, 0);
            expected = c.row < 0 ? w.tree->model()->index(0, c.column, parent)
                                 : w.tree->model()->index(c.row, c.column);
            EXPECT_EQ(w.tree->isExpanded(parent), c.row < 0);
        }
        EXPECT_EQ(grid->currentIndex(), expected);
        EXPECT_TRUE(grid->viewport()->rect().intersects(grid->visualRect(expected)));
    }
}

// The check of one cell's text as its edit ends: named as at OK, a file
// name's column keeps every letter, a masked column's letters not named.
TEST_F(AnsiEdits, ACellsTextIsRefusedAsItsEditEndsUnlessItsColumnHoldsFileNames)
{
    TGridWindow w;
    const QModelIndex row = w.tree->model()->index(1, 0);
    const struct {
        const char* name;
        QModelIndex cell;
        QString text;
        std::string refusal;
    } cases[] = {
        {"name", row, foreign, "Key name" + kTail + codes},
        {"masked", row.siblingAtColumn(TGridWindow::kKey), foreign, "Shared key" + kTail + ". Type it without them."},
        {"file name", row.siblingAtColumn(TGridWindow::kFile), foreign, ""},
        {"the page's letters", row, QStringLiteral("Château €"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CellRefusal(&w.window, w.tree, c.cell, c.text), c.refusal);
    }
}

} // namespace
