/*
 * Tries the helpers that act on whole trees of widgets or menu items: enabling, colouring,
 * focusing, closing and tidying. Where a helper takes a depth, -1 goes down through all levels and
 * 1 stops at the direct children. Tests that look at nested widgets read the widget's own flag,
 * because the effective state also depends on its parents.
 */
#include "compo/ZelControls.h"

#include "compo/BasicForm.h"
#include "compo/FormList.h"
#include "compo/tests/TestApp.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>

class ControlHelpersTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApp(); }
};

// A component counts as alive only when the pointer is set and the object has a name, so a fresh
// unnamed QObject is not alive yet. QPointer becomes null on deletion, which makes the last check
// possible without touching freed memory.
TEST_F(ControlHelpersTest, LivenessNeverReadsADestroyedComponent)
{
    auto* object = new QObject;
    QPointer<QObject> reference = object;
    EXPECT_FALSE(IsComponentAlive(reference));
    object->setObjectName("dmMain");
    EXPECT_TRUE(IsComponentAlive(reference));
    delete object;
    EXPECT_FALSE(IsComponentAlive(reference));
}

TEST_F(ControlHelpersTest, CloseOtherFormsSkipsTheQuestionAndTheKeptOnes)
{
    QWidget main;
    main.show();
    SetMainForm(&main);
    // Reports changes with confirmation on cancel switched on, so it has grounds to ask before
    // closing. CloseOtherForms must hide it all the same.
    struct Modified : TforBasic {
        Modified()
        {
            SetConfirmOnCancel(true);
            setObjectName("forModified");
        }
        void IsModified(bool& value) override { value = true; }
    };
    Modified dialog;
    dialog.show();
    QDialog kept;
    kept.show();
    QWidget plain;
    plain.show();
    // The list holds class names of forms to keep. The main form stays open without being listed,
    // because SetMainForm registered it.
    CloseOtherForms({ "QDialog" });
    EXPECT_TRUE(main.isVisible());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(kept.isVisible());
    EXPECT_FALSE(plain.isVisible());
    // The registered form is a local variable, so the registration must end before it does.
    SetMainForm(nullptr);
}

TEST_F(ControlHelpersTest, EnableChildControlsHonoursExclusions)
{
    QWidget container;
    auto* edit = new QLineEdit(&container);
    auto* excluded = new QWidget(&container);
    auto* label = new QLabel("x", excluded);
    auto* inner = new QWidget(excluded);
    auto* innerEdit = new QLineEdit(inner);
    // Disabling each widget explicitly sets WA_ForceDisabled on it. isEnabled() would also be
    // false for a widget whose parent is disabled, so the checks on nested widgets read this
    // attribute.
    for (QWidget* w : std::initializer_list<QWidget*> { edit, excluded, label, inner, innerEdit })
        w->setEnabled(false);

    // With false as the last argument the excluded widget shields its whole subtree, so inner
    // keeps its flag.
    EnableChildControls(&container, true, -1, { excluded }, false);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_FALSE(excluded->isEnabled());
    EXPECT_TRUE(inner->testAttribute(Qt::WA_ForceDisabled));

    // With true the call descends into the excluded widget: inner and the edit within it are
    // enabled, while the label directly inside stays disabled.
    EnableChildControls(&container, true, -1, { excluded }, true);
    EXPECT_FALSE(inner->testAttribute(Qt::WA_ForceDisabled));
    EXPECT_FALSE(innerEdit->testAttribute(Qt::WA_ForceDisabled));
    EXPECT_TRUE(label->testAttribute(Qt::WA_ForceDisabled));

    // Depth 1: the direct children only.
    EnableChildControls(&container, false, 1, {}, false);
    // The edit lies three levels down, beyond depth 1, so its own flag remains clear even though
    // its disabled ancestor makes it unusable.
    EXPECT_TRUE(excluded->testAttribute(Qt::WA_ForceDisabled));
    EXPECT_FALSE(innerEdit->testAttribute(Qt::WA_ForceDisabled));
}

TEST_F(ControlHelpersTest, EnabledColours)
{
    QWidget container;
    auto* edit = new QLineEdit(&container);
    auto* excluded = new QLineEdit(&container);
    edit->setEnabled(false);
    excluded->setEnabled(false);
    UpdateEnabledColors(&container, -1, { excluded });
    const QPalette standard = QApplication::palette();
    EXPECT_EQ(edit->palette().color(QPalette::Base), standard.color(QPalette::Button));
    edit->setEnabled(true);
    // The colours follow the enabled state at the time of the call, so it is repeated after the
    // change. This time nothing is excluded, and the second edit, still disabled, takes the button
    // colour.
    UpdateEnabledColors(&container, -1);
    EXPECT_EQ(edit->palette().color(QPalette::Base), standard.color(QPalette::Base));
    EXPECT_EQ(excluded->palette().color(QPalette::Base), standard.color(QPalette::Button));
}

TEST_F(ControlHelpersTest, FocusHelpers)
{
    QWidget sheet;
    auto* label = new QLabel("x", &sheet);
    auto* disabled = new QLineEdit(&sheet);
    disabled->setEnabled(false);
    auto* first = new QLineEdit(&sheet);
    new QPushButton("b", &sheet);
    sheet.show();
    sheet.activateWindow();
    // The label and the disabled edit were created earlier but cannot take the focus, so the first
    // usable child gets it. SafeSetFocus on either of them must then leave the focus where it is.
    FocusFirstControl(&sheet);
    EXPECT_EQ(sheet.focusWidget(), first);
    SafeSetFocus(disabled);
    EXPECT_EQ(sheet.focusWidget(), first);
    SafeSetFocus(label);
    EXPECT_EQ(sheet.focusWidget(), first);
}

TEST_F(ControlHelpersTest, MenuSeparatorsAreTidied)
{
    QMenu menu;
    QMenu sub("Sub");
    auto* sep1 = menu.addSeparator();
    auto* a = menu.addAction("A");
    auto* sep2 = menu.addSeparator();
    auto* sep3 = menu.addSeparator();
    auto* b = menu.addMenu(&sub);
    auto* sep4 = menu.addSeparator();
    auto* subSep = sub.addSeparator();
    sub.addAction("C");
    // Hides separators at the start and end of a menu and leaves one of a run: of sep2 and sep3
    // the later one stays. Depth -1 reaches the submenu too, where subSep comes first and is
    // hidden.
    TidyMenuSeparators(menu.menuAction(), -1);
    EXPECT_FALSE(sep1->isVisible());
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(sep2->isVisible());
    EXPECT_TRUE(sep3->isVisible());
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(sep4->isVisible());
    EXPECT_FALSE(subSep->isVisible());

    SetMenuItemEnabled(menu.menuAction(), false, 1);
    EXPECT_FALSE(a->isEnabled());
    EXPECT_TRUE(sub.actions().last()->isEnabled());
}

TEST_F(ControlHelpersTest, MenuItemCopiesAndCaptions)
{
    QMenu menu;
    auto* item = menu.addAction("&Open && Read");
    item->setData(4100);
    item->setShortcut(QKeySequence("Ctrl+O"));
    int clicks = 0;
    QObject::connect(item, &QAction::triggered, [&] { ++clicks; });
    QAction* copy = CopyMenuItem(item);
    EXPECT_EQ(copy->parent(), item->parent());
    EXPECT_EQ(copy->text(), item->text());
    EXPECT_EQ(copy->data(), 4100);
    EXPECT_EQ(copy->shortcut(), item->shortcut());
    // Qt does not carry signal connections over to another action, so the count of 1 shows that
    // the copy passes its trigger on to the original's handler, and does so once.
    copy->trigger();
    EXPECT_EQ(clicks, 1);
    // Every ampersand goes, including both of the escaped pair, which is why two spaces remain
    // between the words.
    EXPECT_EQ(StripAmpersands("&Open && Read"), "Open  Read");
    QAction dash("-");
    EXPECT_TRUE(IsMenuSeparator(&dash));
    EXPECT_FALSE(IsMenuSeparator(item));
}
