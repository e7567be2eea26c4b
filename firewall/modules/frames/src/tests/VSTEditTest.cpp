// The in-place cell editor: the value each kind of editor writes back when
// its edit ends, nothing for an editor left unchanged, and the pictures of
// the button editor's glyph styles.

#include "firewall/modules/frames/src/MFEdit.h"
#include "firewall/modules/frames/src/MFNumEdit.h"
#include "firewall/modules/frames/src/VSTEdit.h"

#include "compo/tests/TestApp.h"

#include <QDateTimeEdit>
#include <QLocale>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

// Runs the cell editor delegate through whole edits and checks what it hands back. The delegate
// asks OnCreateEditor to describe the editor for a cell and reports the finished value through
// OnApplyText, and the tests hook both callbacks. One test calls the delegate's create and write
// steps directly for each kind of editor. Another lets a shown view drive them with real mouse and
// key events, and the last looks at the button editor on its own.
TEST(VSTEditTest, EndingAnEditWritesTheValueOfEachKind)
{
    TestApp();
    const QLocale locale;
    const QDate christmas(2026, 12, 25);
    struct Case {
        const char* what;
        QString start;
        std::function<void(TCellEditor&)> describe;
        std::function<void(QWidget*)> edit; // none: the editor is left unchanged
        std::optional<QString> written;
    };
    // In the case beyond the bounds, 250 is brought down to the maximum of 100 and written with
    // one decimal and the unit, "100.0 KB" where the locale's decimal point is a dot. Dates and
    // decimals are built from the locale, so the expected texts hold on any machine.
    const Case cases[] = {
        {"text", "web", [](TCellEditor& c) { c.Kind = ekText; },
         [](QWidget* e) { static_cast<QLineEdit*>(e)->setText("www"); }, "www"},
        {"button", "web", [](TCellEditor& c) { c.Kind = ekButton; },
         [](QWidget* e) { static_cast<QLineEdit*>(e)->setText("db"); }, "db"},
        {"combo", "pass",
         [](TCellEditor& c) {
             c.Kind = ekCombo;
             c.Items = {"pass", "block"};
             c.ListOnly = true;
         },
         [](QWidget* e) { static_cast<QComboBox*>(e)->setCurrentIndex(1); }, "block"},
        {"number", "10 KB",
         [](TCellEditor& c) {
             c.Kind = ekNumber;
             c.Minimum = 1;
             c.Maximum = 100;
             c.Unit = "KB";
         },
         [](QWidget* e) { static_cast<QLineEdit*>(e)->setText("42"); }, "42 KB"},
        {"number beyond its bounds", "10 KB",
         [](TCellEditor& c) {
             c.Kind = ekNumber;
             c.Minimum = 1;
             c.Maximum = 100;
             c.Precision = 1;
             c.Unit = "KB";
         },
         [](QWidget* e) { static_cast<QLineEdit*>(e)->setText("250"); },
         QString("100") + locale.decimalPoint() + "0 KB"},
        {"date", locale.toString(QDate(2026, 1, 2), QLocale::ShortFormat), [](TCellEditor& c) { c.Kind = ekDateTime; },
         [&](QWidget* e) { static_cast<QDateTimeEdit*>(e)->setDate(christmas); },
         locale.toString(christmas, QLocale::ShortFormat)},
        {"number left unchanged", "10 KB",
         [](TCellEditor& c) {
             c.Kind = ekNumber;
             c.Maximum = 100;
             c.Unit = "KB";
         },
         nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStandardItemModel model(1, 1);
        model.setData(model.index(0, 0), c.start);
        QTreeView view;
        view.setModel(&model);
        TVSTEditor delegate;
        // The cell's text is already filled in from the model when the callback runs; the callback
        // adds the kind and its limits, and returns true to let the editor be created.
        delegate.OnCreateEditor = [&](const QModelIndex&, TCellEditor& cell) {
            EXPECT_EQ(cell.Text, c.start);
            c.describe(cell);
            return true;
        };
        // Stays empty unless OnApplyText is called, which tells "nothing written" apart from an
        // empty text being written.
        std::optional<QString> written;
        delegate.OnApplyText = [&](const QModelIndex&, const QString& value) { written = value; };
        const QModelIndex index = model.index(0, 0);
        // No view opened this editor, so the test owns it. Being declared after the view, it is
        // destroyed before the viewport that is its parent.
        std::unique_ptr<QWidget> editor(delegate.createEditor(view.viewport(), QStyleOptionViewItem(), index));
        ASSERT_NE(editor, nullptr);
        if (c.edit)
            c.edit(editor.get());
        delegate.setModelData(editor.get(), &model, index);
        EXPECT_EQ(written, c.written);
    }
}

// Return normally ends an edit, but while the track bar is down the keys must neither close the
// editor nor write a value. The same key is then tried again with the track bar closed, to show
// that it was the open track bar that held the edit.
TEST(VSTEditTest, ANumberEditorWhoseTrackBarIsOpenKeepsTheEdit)
{
    TestApp();
    QStandardItemModel model(2, 1);
    model.setData(model.index(0, 0), "10 KB");
    QTreeView view;
    view.setModel(&model);
    TVSTEditor delegate;
    view.setItemDelegate(&delegate);
    delegate.OnCreateEditor = [](const QModelIndex&, TCellEditor& cell) {
        cell.Kind = ekNumber;
        cell.Maximum = 100;
        cell.Unit = "KB";
        return true;
    };
    std::optional<QString> written;
    delegate.OnApplyText = [&](const QModelIndex&, const QString& value) { written = value; };
    view.show();
    const QModelIndex index = model.index(0, 0);
    view.setCurrentIndex(index);
    // The view opens the editor itself here, so indexWidget returns it as long as the edit lasts
    // and null once it has ended.
    view.edit(index);
    auto* editor = qobject_cast<TMFNumEdit*>(view.indexWidget(index));
    ASSERT_NE(editor, nullptr);
    // A press without a release keeps the track bar open, as in the middle of a drag; the release
    // comes only after the key checks.
    QTest::mousePress(editor->DropButton, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(editor->DroppedDown());
    // Keys pressed while the track bar is dragged are the editor's.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Up, Qt::Key_Down}) {
        QTest::keyClick(editor, key);
        // Runs events still waiting in the queue, so that an editor closed by the key would be
        // gone before the check looks for it.
        QCoreApplication::processEvents();
        EXPECT_EQ(view.indexWidget(index), editor) << "the edit goes on after key " << key;
    }
    EXPECT_EQ(written, std::nullopt);
    QTest::mouseRelease(editor->DropButton, Qt::LeftButton, {}, QPoint(5, 5));
    // Set after the release, so the value written on Return is this one with the cell's unit, "42
    // KB".
    editor->SetValue(42);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(view.indexWidget(index), nullptr) << "Return ends the edit once the track bar is closed";
    EXPECT_EQ(written, "42 KB");
}

TEST(VSTEditTest, TheButtonEditorShowsThePictureOfItsGlyphStyle)
{
    TestApp();
    TMFButtonEdit edit;
    EXPECT_EQ(edit.GlyphStyle(), gsDefault);
    const QIcon own = edit.style()->standardIcon(QStyle::SP_TrashIcon);
    struct Case {
        TGlyphStyle style;
        bool picture;
    };
    // The order matters because one editor goes through all the styles: gsDefault and gsEllipsis
    // come after styles with a picture, so they pass only if the earlier icon is cleared.
    const Case cases[] = {
        {gsDirectory, true}, {gsCustom, true}, {gsDefault, false}, {gsEllipsis, false},
        {gsDropDown, true},  {gsSave, true},   {gsTime, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.style));
        edit.SetGlyphStyle(c.style);
        EXPECT_EQ(edit.GlyphStyle(), c.style);
        EXPECT_EQ(!edit.Button()->icon().isNull(), c.picture);
        EXPECT_EQ(edit.Button()->text(), "...");
    }
    // A custom picture stays.
    edit.Button()->setIcon(own);
    // The last style in the loop was gsTime, so this is a real change of style. Equal cache keys
    // show that the icon set by hand is still the one on the button.
    edit.SetGlyphStyle(gsCustom);
    EXPECT_EQ(edit.Button()->icon().cacheKey(), own.cacheKey());
}

} // namespace
