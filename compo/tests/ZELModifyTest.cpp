/*
 * Checks a tracker that stores a fingerprint for each control it finds on a form and later tells
 * whether one differs. StoreValues walks the form and fills Table; HasChanged compares present
 * values with those stored, so putting a value back clears the change without storing again. A
 * table of control kinds feeds one test that runs the same steps on each, and the other tests
 * cover the hooks through which a form excludes controls, vetoes differences, supplies
 * fingerprints or cell texts and keeps controls enabled.
 */
#include "compo/ZELModify.h"

#include "commonlib/TransConsts.h"
#include "compo/GroupBoxEx.h"
#include "compo/TavrikButtons.h"
#include "compo/TavrikEdit.h"
#include "compo/ZELBitBtn.h"
#include "compo/ZELDuration.h"
#include "compo/ZELIPEdit.h"
#include "compo/ZELObjectBtn.h"
#include "compo/tests/TestApp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// A kind of control: how to make it, change its value and put the value back.
struct Case {
    const char* name;
    std::function<QWidget*(QWidget*)> make;
    std::function<void(QWidget*)> change;
    std::function<void(QWidget*)> revert;
    // Clears the flag that makes the tracker take this kind, so that the next StoreValues leaves
    // the control out.
    std::function<void(TZELModify&)> switchOff;
};

// The cast is not checked at run time, so an entry must name here the type that its own make
// creates, or a base of it.
template <class T> T* as(QWidget* w)
{
    return static_cast<T*>(w);
}

// Entries are filled by position, in the order of Case's fields. Each revert has to restore
// exactly what make set up, because the test expects no difference afterwards. Some changes are
// small on purpose of coverage: the label differs only in the case of one letter, the date-time
// picker by one minute.
const Case kinds[] = {
    { "check box", [](QWidget* p) { return new QCheckBox(p); }, [](QWidget* w) { as<QCheckBox>(w)->setChecked(true); },
        [](QWidget* w) { as<QCheckBox>(w)->setChecked(false); },
        [](TZELModify& m) { m.PalStandard.ParseTCheckBox = false; } },
    { "edit", [](QWidget* p) { return new QLineEdit("abc", p); }, [](QWidget* w) { QTest::keyClicks(w, "d"); },
        [](QWidget* w) { QTest::keyClick(w, Qt::Key_Backspace); },
        [](TZELModify& m) { m.PalStandard.ParseTEdit = false; } },
    { "mask edit",
        [](QWidget* p) {
            auto* e = new QLineEdit(p);
            // The input mask is what sets this entry apart from "edit": the class is the same, but
            // a different flag switches it off.
            e->setInputMask("999-999");
            e->setText("123456");
            return e;
        },
        [](QWidget* w) { as<QLineEdit>(w)->setText("654321"); },
        [](QWidget* w) { as<QLineEdit>(w)->setText("123456"); },
        [](TZELModify& m) { m.PalStandard.ParseTMaskEdit = false; } },
    { "label", [](QWidget* p) { return new QLabel("Name", p); }, [](QWidget* w) { as<QLabel>(w)->setText("name"); },
        [](QWidget* w) { as<QLabel>(w)->setText("Name"); }, [](TZELModify& m) { m.PalStandard.ParseTLabel = false; } },
    { "radio button", [](QWidget* p) { return new QRadioButton(p); },
        [](QWidget* w) { as<QRadioButton>(w)->setChecked(true); },
        [](QWidget* w) { as<QRadioButton>(w)->setChecked(false); },
        [](TZELModify& m) { m.PalStandard.ParseTRadioButton = false; } },
    { "date-time picker", [](QWidget* p) { return new QDateTimeEdit(QDateTime(QDate(2026, 1, 2), QTime(3, 4)), p); },
        [](QWidget* w) { as<QDateTimeEdit>(w)->setTime(QTime(3, 5)); },
        [](QWidget* w) { as<QDateTimeEdit>(w)->setTime(QTime(3, 4)); },
        [](TZELModify& m) { m.PalStandard.ParseTDateTimePicker = false; } },
    { "list box",
        [](QWidget* p) {
            auto* l = new QListWidget(p);
            // With two rows here, the "c" added by change is row 2, the one revert takes out.
            // takeItem hands the item over to the caller, so revert deletes it.
            l->addItems({ "a", "b" });
            return l;
        },
        [](QWidget* w) { as<QListWidget>(w)->addItem("c"); },
        [](QWidget* w) { delete as<QListWidget>(w)->takeItem(2); },
        [](TZELModify& m) { m.PalStandard.ParseTListBox = false; } },
    { "button", [](QWidget* p) { return new QPushButton("Go", p); },
        [](QWidget* w) { as<QPushButton>(w)->setText("Stop"); }, [](QWidget* w) { as<QPushButton>(w)->setText("Go"); },
        [](TZELModify& m) { m.PalStandard.ParseTButton = false; } },
    { "memo", [](QWidget* p) { return new QPlainTextEdit("line 1\nline 2", p); },
        [](QWidget* w) { as<QPlainTextEdit>(w)->appendPlainText("3"); },
        [](QWidget* w) { as<QPlainTextEdit>(w)->setPlainText("line 1\nline 2"); },
        [](TZELModify& m) { m.PalStandard.ParseTMemo = false; } },
    { "combo box with equal texts",
        [](QWidget* p) {
            auto* c = new QComboBox(p);
            // Both texts are equal, so moving from index 0 to 1 leaves the shown text as it was;
            // only a fingerprint that covers the index notices.
            c->addItems({ "same", "same" });
            return c;
        },
        [](QWidget* w) { as<QComboBox>(w)->setCurrentIndex(1); },
        [](QWidget* w) { as<QComboBox>(w)->setCurrentIndex(0); },
        [](TZELModify& m) { m.PalStandard.ParseTComboBox = false; } },
    { "speed button",
        [](QWidget* p) {
            auto* b = new QToolButton(p);
            // setChecked has no effect on a tool button that is not checkable, and change would
            // then alter nothing.
            b->setCheckable(true);
            return b;
        },
        [](QWidget* w) { as<QToolButton>(w)->setChecked(true); },
        [](QWidget* w) { as<QToolButton>(w)->setChecked(false); },
        [](TZELModify& m) { m.PalSupplement.ParseTSpeedButton = false; } },
    { "tavrik edit",
        [](QWidget* p) {
            auto* e = new TTavrikEdit(p);
            e->setText("x");
            return static_cast<QWidget*>(e);
        },
        [](QWidget* w) { as<TTavrikEdit>(w)->setText("y"); }, [](QWidget* w) { as<TTavrikEdit>(w)->setText("x"); },
        [](TZELModify& m) { m.PalTavrik.ParseTTavrikEdit = false; } },
    { "address editor",
        [](QWidget* p) {
            auto* e = new TZELIPEdit(p);
            e->SetIpAddress("10.0.0.1");
            return static_cast<QWidget*>(e);
        },
        [](QWidget* w) { as<TZELIPEdit>(w)->SetIpAddress("10.0.0.2"); },
        [](QWidget* w) { as<TZELIPEdit>(w)->SetIpAddress("10.0.0.1"); },
        [](TZELModify& m) { m.PalTavrik.ParseTZELIPEdit = false; } },
    { "duration editor",
        [](QWidget* p) {
            auto* d = new TZELDurationEdit(p);
            d->SetValue(30);
            return static_cast<QWidget*>(d);
        },
        [](QWidget* w) { as<TZELDurationEdit>(w)->SetValue(31); },
        [](QWidget* w) { as<TZELDurationEdit>(w)->SetValue(30); },
        [](TZELModify& m) { m.PalTavrik.ParseTZELDurationEdit = false; } },
    { "bitmap button",
        [](QWidget* p) {
            auto* b = new TZELBitBtn(p);
            b->setText("Add");
            return static_cast<QWidget*>(b);
        },
        [](QWidget* w) { as<TZELBitBtn>(w)->setText("Remove"); }, [](QWidget* w) { as<TZELBitBtn>(w)->setText("Add"); },
        [](TZELModify& m) { m.PalTavrik.ParseTZELBitBtn = false; } },
    { "object button", [](QWidget* p) { return new TZELObjectBtn(p); },
        [](QWidget* w) { as<TZELObjectBtn>(w)->SetDefaultCaption("<Choose host>"); },
        [](QWidget* w) { as<TZELObjectBtn>(w)->SetDefaultCaption(CommonText("<Choose object>")); },
        [](TZELModify& m) { m.PalTavrik.ParseTZELObjectBtn = false; } },
    { "repeat button",
        [](QWidget* p) {
            auto* b = new TButtonRepeat(p);
            b->setText("+");
            return static_cast<QWidget*>(b);
        },
        [](QWidget* w) { as<TButtonRepeat>(w)->setText("-"); }, [](QWidget* w) { as<TButtonRepeat>(w)->setText("+"); },
        [](TZELModify& m) { m.PalTavrik.ParseTButtonRepeat = false; } },
    { "up-down", [](QWidget* p) { return new QSpinBox(p); }, [](QWidget* w) { as<QSpinBox>(w)->setValue(4); },
        [](QWidget* w) { as<QSpinBox>(w)->setValue(0); }, [](TZELModify& m) { m.PalWin32.ParseTUpDown = false; } },
    { "track bar", [](QWidget* p) { return new QSlider(p); }, [](QWidget* w) { as<QSlider>(w)->setValue(7); },
        [](QWidget* w) { as<QSlider>(w)->setValue(0); }, [](TZELModify& m) { m.PalWin32.ParseTTrackBar = false; } },
    { "tree list",
        [](QWidget* p) {
            auto* view = new QTreeView(p);
            // The view does not take ownership of a model given to setModel, so the view is made
            // its parent to have both deleted together.
            auto* model = new QStandardItemModel(view);
            auto* row = new QStandardItem("fw1");
            // The value that changes sits in the second column of a nested row, so the fingerprint
            // must reach below the top level and past the first column.
            row->appendRow({ new QStandardItem("eth0"), new QStandardItem("up") });
            model->appendRow(row);
            view->setModel(model);
            return static_cast<QWidget*>(view);
        },
        [](QWidget* w) {
            auto* model = static_cast<QStandardItemModel*>(as<QTreeView>(w)->model());
            model->item(0)->child(0, 1)->setText("down");
        },
        [](QWidget* w) {
            auto* model = static_cast<QStandardItemModel*>(as<QTreeView>(w)->model());
            model->item(0)->child(0, 1)->setText("up");
        },
        [](TZELModify& m) { m.PalDx.ParseTDxTreeList = false; } },
    { "virtual tree",
        [](QWidget* p) {
            auto* tree = new QTreeWidget(p);
            // An item built with the tree as parent adds itself and is owned by it. The "b" added
            // later gets index 1, and deleting that item also takes it out of the tree.
            new QTreeWidgetItem(tree, { "a" });
            return static_cast<QWidget*>(tree);
        },
        [](QWidget* w) { new QTreeWidgetItem(as<QTreeWidget>(w), { "b" }); },
        [](QWidget* w) { delete as<QTreeWidget>(w)->topLevelItem(1); },
        [](TZELModify& m) { m.PalVirtualControls.ParseTVirtualStringTree = false; } },
};

} // namespace

class ZELModifyTest : public ::testing::Test {
protected:
    // Runs before the first fixture object is built, so the application exists by the time form_,
    // a widget, is constructed.
    static void SetUpTestSuite() { TestApp(); }
    QWidget form_;
};

TEST_F(ZELModifyTest, EachKindOfControlReportsItsChanges)
{
    for (const Case& c : kinds) {
        SCOPED_TRACE(c.name);
        // Made anew for each kind, because switchOff leaves a flag cleared that would otherwise
        // carry over to the next turn.
        TZELModify modify_(&form_);
        // The control sits one level below the form, so it is found only if the walk enters the
        // panel. The panel adds no entry of its own, hence a table of one. It is destroyed at the
        // end of each turn together with the control, which leaves the form empty for the next
        // kind.
        QWidget panel(&form_);
        QWidget* control = c.make(&panel);
        control->show();
        modify_.StoreValues();
        ASSERT_EQ(modify_.Table().size(), 1u);
        EXPECT_EQ(modify_.Table()[0].Control, control);
        EXPECT_FALSE(modify_.HasChanged());
        c.change(control);
        EXPECT_TRUE(modify_.HasChanged());
        EXPECT_TRUE(modify_.IsControlModified(control));
        // Nothing is stored in between, so the comparison is still with the first value.
        c.revert(control);
        EXPECT_FALSE(modify_.HasChanged());

        c.switchOff(modify_);
        // Storing again rebuilds the table, and with the kind switched off the earlier entry is
        // gone.
        modify_.StoreValues();
        EXPECT_TRUE(modify_.Table().empty());
    }
}

TEST_F(ZELModifyTest, EventsExcludeControlsAndVetoDifferences)
{
    TZELModify modify(&form_);
    auto* first = new QLineEdit("a", &form_);
    auto* second = new QLineEdit("b", &form_);
    auto* excluded = new QLineEdit("c", &form_);
    auto* panel = new QGroupBox(&form_);
    auto* inside = new QCheckBox(panel);
    // The two flags are separate: doParse decides about the control itself, doParseIn about its
    // children. Refusing the panel's children keeps the check box out, and the group box brings no
    // entry, so only first and second remain.
    modify.OnParseControls = [&](QWidget* control, bool& doParse, bool& doParseIn, const std::string&) {
        doParse = control != excluded;
        doParseIn = control != panel;
    };
    modify.StoreValues();
    ASSERT_EQ(modify.Table().size(), 2u);
    excluded->setText("changed");
    inside->setChecked(true);
    EXPECT_FALSE(modify.HasChanged());

    std::vector<QWidget*> told;
    modify.OnControlValueChanged
        = [&](QWidget* control, bool& changed, const std::string& oldHash, const std::string& newHash) {
              told.push_back(control);
              EXPECT_NE(oldHash, newHash);
              // The handler has the last word on a difference: a false here makes the tracker
              // treat first as unchanged.
              changed = control != first;
          };
    first->setText("a2");
    EXPECT_FALSE(modify.HasChanged());
    second->setText("b2");
    EXPECT_TRUE(modify.HasChanged());
    // The first check asks about first alone, as second has not changed yet. The next asks about
    // first again, is refused, and goes on to second, which gives three calls.
    EXPECT_EQ(told, (std::vector<QWidget*> { first, first, second }));
}

TEST_F(ZELModifyTest, FingerprintsOfValues)
{
    TZELModify modify(&form_);
    // An empty text has an empty fingerprint, while other text gives a $ followed by 32 upper-case
    // digits.
    EXPECT_EQ(TZELModify::HashText(""), "");
    EXPECT_EQ(TZELModify::HashText("abc"), "$900150983CD24FB0D6963F7D28E17F72");

    auto* duration = new TZELDurationEdit(&form_);
    duration->SetMaxDurationStyle(adDay);
    duration->SetMinDurationStyle(adSecond);
    duration->SetDurationStyle(adSecond);
    duration->SetValue(60);
    modify.StoreValues();
    // The value is held in milliseconds, so 60 seconds and 1 minute both give 60000 and a change
    // of unit alone is no difference.
    EXPECT_EQ(modify.Value(duration), "60000");
    duration->SetDurationStyle(adMinute);
    duration->SetValue(1);
    EXPECT_EQ(modify.Value(duration), "60000");
    EXPECT_FALSE(modify.HasChanged());

    // Other kinds take part with the fingerprint the form supplies.
    auto* other = new QFrame(&form_);
    // A plain frame is not among the kinds with a flag of their own; this setting lets it in, with
    // OnHashRequired giving its value. The hook finds "$0" as the starting value and may overwrite
    // it.
    modify.ParseUnManagedControls = true;
    std::string supplied = "$1";
    modify.OnHashRequired = [&](QWidget* control, std::string& hash) {
        EXPECT_EQ(hash, "$0");
        if (control == other)
            hash = supplied;
    };
    modify.StoreValues();
    EXPECT_FALSE(modify.HasChanged());
    // The hook is asked again at each comparison, so a new supplied value shows up at once against
    // the stored "$1".
    supplied = "$2";
    EXPECT_TRUE(modify.IsControlModified(other));
    // Moves the stored value to "$2" for this control alone, without walking the form again.
    modify.SetStoredValue(other, "$2");
    EXPECT_FALSE(modify.HasChanged());
}

TEST_F(ZELModifyTest, VirtualTreeCellsComeFromTheForm)
{
    TZELModify modify(&form_);
    auto* tree = new QTreeWidget(&form_);
    new QTreeWidgetItem(tree, { "a" });
    std::string cell = "up";
    // Only column 0 is answered by the hook. The item's own "a" stays the same throughout, so the
    // differences below come from the hook's text alone.
    modify.OnVstGetText = [&](QTreeWidget*, QTreeWidgetItem*, int column, std::string& text) {
        if (column == 0)
            text = cell;
    };
    modify.StoreValues();
    cell = "down";
    EXPECT_TRUE(modify.HasChanged());
    cell = "up";
    EXPECT_FALSE(modify.HasChanged());
}

TEST_F(ZELModifyTest, EnablesTrackedKindsUnlessTheFormRefuses)
{
    TZELModify modify(&form_);
    auto* edit = new QLineEdit(&form_);
    auto* kept = new QCheckBox(&form_);
    auto* panel = new QWidget(&form_);
    auto* inner = new QSpinBox(panel);
    int after = 0;
    // doEnable carries the decision for one control, and setting it to true keeps the check box
    // enabled although the call asks for false.
    modify.OnEnableControls = [&](TZELModify&, QWidget* control, bool& doEnable) {
        if (control == kept)
            doEnable = true;
    };
    modify.OnAfterEnableControls = [&](TZELModify&, QWidget*, bool&) { ++after; };
    modify.EnableControls(false);
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_TRUE(kept->isEnabled());
    // The plain panel is not a tracked kind and stays enabled, but its children are still visited.
    // This also shows that the spin box was disabled itself and not through its parent.
    EXPECT_TRUE(panel->isEnabled());
    EXPECT_FALSE(inner->isEnabled());
    // Called for edit, kept and inner: the control kept enabled is counted too, the panel is not.
    EXPECT_EQ(after, 3);
}
