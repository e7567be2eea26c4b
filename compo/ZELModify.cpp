/*
 * Finds out whether controls hold other values than at a stored moment, and enables or disables
 * whole groups of them. StoreValues walks the widgets below AnalyseObjectIn and puts fingerprints
 * of the accepted ones in table_; HasChanged and IsControlModified compute them again through
 * Value and compare. Kinds() is the shared list that tells how a control class is recognised,
 * switched on and fingerprinted. StoreValues has to run first, since an empty table reports no
 * change. The switches must stay the same between storing and comparing, because Value reads them
 * on every call: a check box stored as "1" would otherwise yield an empty string.
 */
#include "compo/ZELModify.h"

#include "commonlib/AnsiText.h"
#include "commonlib/Format.h"
#include "commonlib/StringList.h"
#include "compo/GroupBoxEx.h"
#include "compo/TavrikButtons.h"
#include "compo/TavrikEdit.h"
#include "compo/ZELBitBtn.h"
#include "compo/ZELDuration.h"
#include "compo/ZELHexa.h"
#include "compo/ZELIPEdit.h"
#include "compo/ZELObjectBtn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <algorithm>
#include <stdexcept>
#include <typeinfo>

namespace {

std::string flag(bool value)
{
    return value ? "1" : "0";
}

std::string text(const QString& value)
{
    return QStringToAnsi(value);
}

} // namespace

// One admitted kind of control: its exact class, an extra condition on the
// control (the input mask of edits), its switch, its fingerprint, and whether
// its children are its own internals (not visited by default).
struct TZELModify::TKind {
    std::type_index Type;
    // Accepts derived classes too, whereas Type stands for the exact class. Enabling and the
    // compound test go by IsA, fingerprinting by Type.
    std::function<bool(const QWidget*)> IsA;
    std::function<bool(const QWidget*)> Matches;
    std::function<bool(const TZELModify&)> Switch;
    std::function<std::string(TZELModify&, QWidget*)> Fingerprint;
    bool Compound = false;
};

// The list is built once, on the first call, and must not change afterwards, because AdmittedKind
// hands out pointers into it.
const std::vector<TZELModify::TKind>& TZELModify::Kinds()
{
    static const std::vector<TKind> kinds = [] {
        std::vector<TKind> list;
        // The null pointer passed first only carries the class T. type_identity_t keeps the
        // fingerprint out of the deduction, which a lambda would make fail. The static_cast to T
        // relies on AdmittedKind having compared the exact type before Fingerprint is called.
        const auto add = [&list]<class T>(T*, std::function<bool(const TZELModify&)> on,
                             std::type_identity_t<std::function<std::string(TZELModify&, T*)>> fingerprint,
                             bool compound = false, std::function<bool(const QWidget*)> matches = nullptr) {
            list.push_back(TKind { typeid(T), [](const QWidget* w) { return dynamic_cast<const T*>(w) != nullptr; },
                matches ? matches : [](const QWidget*) { return true; }, std::move(on),
                [fingerprint](TZELModify& self, QWidget* w) { return fingerprint(self, static_cast<T*>(w)); },
                compound });
        };
        // Turns a reader that returns a QString into a fingerprint function, so most text controls
        // need only name the property that counts as their value.
        const auto hashed = [](auto read) { return [read](TZELModify&, auto* w) { return HashText(text(read(w))); }; };
        const auto hasMask = [](const QWidget* w) { return !static_cast<const QLineEdit*>(w)->inputMask().isEmpty(); };

        add((QCheckBox*)nullptr, [](const TZELModify& m) { return m.PalStandard.ParseTCheckBox; },
            [](TZELModify&, QCheckBox* w) { return flag(w->isChecked()); });
        // Two entries share QLineEdit and are told apart by the input mask, so a masked edit is
        // not admitted when only ParseTEdit is on.
        add((QLineEdit*)nullptr, [](const TZELModify& m) { return m.PalStandard.ParseTEdit; },
            hashed([](QLineEdit* w) { return w->text(); }), false, [hasMask](const QWidget* w) { return !hasMask(w); });
        add((QLineEdit*)nullptr, [](const TZELModify& m) { return m.PalStandard.ParseTMaskEdit; },
            hashed([](QLineEdit* w) { return w->displayText(); }), false, hasMask);
        add((QLabel*)nullptr, [](const TZELModify& m) { return m.PalStandard.ParseTLabel; },
            hashed([](QLabel* w) { return w->text(); }));
        add((QRadioButton*)nullptr, [](const TZELModify& m) { return m.PalStandard.ParseTRadioButton; },
            [](TZELModify&, QRadioButton* w) { return flag(w->isChecked()); });
        const auto dateTime = [](QDateTimeEdit* w) { return w->dateTime().toString(Qt::ISODateWithMs); };
        add((QDateTimeEdit*)nullptr, [](const TZELModify& m) { return m.PalStandard.ParseTDateTimePicker; },
            hashed(dateTime), true);
        // QDateEdit and QTimeEdit derive from QDateTimeEdit but need entries of their own, since
        // admission compares the exact class.
        add((QDateEdit*)nullptr, [](const TZELModify& m) { return m.PalStandard.ParseTDateTimePicker; },
            hashed([dateTime](QDateEdit* w) { return dateTime(w); }), true);
        add((QTimeEdit*)nullptr, [](const TZELModify& m) { return m.PalStandard.ParseTDateTimePicker; },
            hashed([dateTime](QTimeEdit* w) { return dateTime(w); }), true);
        // Only the item texts and their order count; selecting another row is no change.
        add((QListWidget*)nullptr, [](const TZELModify& m) { return m.PalStandard.ParseTListBox; },
            [](TZELModify&, QListWidget* w) {
                TStringList lines;
                for (int i = 0; i < w->count(); ++i)
                    lines.Add(text(w->item(i)->text()));
                return HashText(lines.Text());
            },
            true);
        add((QPushButton*)nullptr, [](const TZELModify& m) { return m.PalStandard.ParseTButton; },
            hashed([](QPushButton* w) { return w->text(); }));
        add((QPlainTextEdit*)nullptr, [](const TZELModify& m) { return m.PalStandard.ParseTMemo; },
            hashed([](QPlainTextEdit* w) { return w->toPlainText(); }), true);
        add((QTextEdit*)nullptr, [](const TZELModify& m) { return m.PalStandard.ParseTMemo; },
            hashed([](QTextEdit* w) { return w->toPlainText(); }), true);
        // The index is appended to the text, so moving between two rows with equal texts is still
        // a change: "abc" in row 2 is hashed as "abc2".
        add((QComboBox*)nullptr, [](const TZELModify& m) { return m.PalStandard.ParseTComboBox; },
            hashed([](QComboBox* w) { return w->currentText() + QString::number(w->currentIndex()); }), true);
        add((QToolButton*)nullptr, [](const TZELModify& m) { return m.PalSupplement.ParseTSpeedButton; },
            [](TZELModify&, QToolButton* w) { return flag(w->isChecked()); });
        add((TTavrikEdit*)nullptr, [](const TZELModify& m) { return m.PalTavrik.ParseTTavrikEdit; },
            hashed([](TTavrikEdit* w) { return w->text(); }));
        add((TZELIPEdit*)nullptr, [](const TZELModify& m) { return m.PalTavrik.ParseTZELIPEdit; },
            [](TZELModify&, TZELIPEdit* w) { return HashText(w->GetIpAddress()); }, true);
        add((TZELDurationEdit*)nullptr, [](const TZELModify& m) { return m.PalTavrik.ParseTZELDurationEdit; },
            [](TZELModify&, TZELDurationEdit* w) { return std::to_string(w->GetValueInMilliSecond()); }, true);
        // Not compound, so the controls inside the box are visited and stored separately; the
        // box's own fingerprint is just its check state.
        add((TGroupBoxEx*)nullptr, [](const TZELModify& m) { return m.PalTavrik.ParseTGroupBoxEx; },
            [](TZELModify&, TGroupBoxEx* w) { return flag(w->CheckBox().Checked()); });
        add((TZELBitBtn*)nullptr, [](const TZELModify& m) { return m.PalTavrik.ParseTZELBitBtn; },
            hashed([](TZELBitBtn* w) { return w->text(); }));
        add((TZELObjectBtn*)nullptr, [](const TZELModify& m) { return m.PalTavrik.ParseTZELObjectBtn; },
            hashed([](TZELObjectBtn* w) { return w->text(); }));
        add((TButtonRepeat*)nullptr, [](const TZELModify& m) { return m.PalTavrik.ParseTButtonRepeat; },
            hashed([](TButtonRepeat* w) { return w->text(); }));
        add((QSpinBox*)nullptr, [](const TZELModify& m) { return m.PalWin32.ParseTUpDown; },
            [](TZELModify&, QSpinBox* w) { return std::to_string(w->value()); }, true);
        add((QSlider*)nullptr, [](const TZELModify& m) { return m.PalWin32.ParseTTrackBar; },
            [](TZELModify&, QSlider* w) { return std::to_string(w->value()); });
        add((QTreeView*)nullptr, [](const TZELModify& m) { return m.PalDx.ParseTDxTreeList; },
            [](TZELModify& self, QTreeView* w) { return self.TreeListSum(w); }, true);
        // A QTreeWidget is also a QTreeView, but the exact class comparison sends it here and not
        // to TreeListSum.
        add((QTreeWidget*)nullptr, [](const TZELModify& m) { return m.PalVirtualControls.ParseTVirtualStringTree; },
            [](TZELModify& self, QTreeWidget* w) { return self.VirtualTreeSum(w); }, true);
        return list;
    }();
    return kinds;
}

// An owner that is not a widget leaves AnalyseObjectIn null; StoreValues then only empties the
// table and EnableControls does nothing.
TZELModify::TZELModify(QObject* owner)
    : QObject(owner)
    , AnalyseObjectIn(qobject_cast<QWidget*>(owner))
{
}

// The switches are not asked, so the inner widgets of a compound control stay unvisited by default
// even when its kind is switched off.
bool TZELModify::IsCompound(const QWidget* control)
{
    return std::any_of(
        Kinds().begin(), Kinds().end(), [control](const TKind& kind) { return kind.Compound && kind.IsA(control); });
}

bool TZELModify::Switch(const TKind& kind) const
{
    return kind.Switch(*this);
}

// Returns the first entry that fits, or null. The control must not be null, since typeid reads its
// dynamic class. A subclass without an entry is not admitted: a TZELIPEditMask is a QLineEdit, but
// its exact type differs.
const TZELModify::TKind* TZELModify::AdmittedKind(const QWidget* control) const
{
    const std::type_index type(typeid(*control));
    for (const TKind& kind : Kinds())
        if (kind.Type == type && kind.Matches(control) && Switch(kind))
            return &kind;
    return nullptr;
}

// Empty text stays empty; other text becomes "$" and the 32 upper-case hexadecimal digits of its
// MD5.
std::string TZELModify::HashText(const std::string& value)
{
    if (value.empty())
        return std::string();
    return "$"
        + QCryptographicHash::hash(QByteArray::fromStdString(value), QCryptographicHash::Md5)
              .toHex()
              .toUpper()
              .toStdString();
}

// The same path serves storing and comparing, which is what makes the two results comparable. An
// admitted control gives its kind's fingerprint, and another one gives an empty string unless
// ParseUnManagedControls is on. Standard exceptions are thrown again with the control's class name
// added.
std::string TZELModify::Value(QWidget* control)
{
    try {
        if (const TKind* kind = AdmittedKind(control))
            return kind->Fingerprint(*this, control);
        if (!ParseUnManagedControls)
            return std::string();
        // Without a handler the value is this constant, so an unmanaged control that was stored
        // with it never counts as changed.
        std::string hash = "$0";
        if (OnHashRequired)
            OnHashRequired(control, hash);
        return hash;
    } catch (const std::exception& e) {
        throw std::runtime_error(Format("Error in \"function TZELModify.Value\"; Message: %s; control class name :%s",
            { e.what(), control->metaObject()->className() }));
    }
}

// Walks the model depth first and hashes each cell with its node number and column, so a text that
// moves to another cell alters the parts. The second column of the first node with text "x" is
// hashed as "[0,1]:x". A view without a model gives the sum of no parts.
std::string TZELModify::TreeListSum(QWidget* control) const
{
    const QAbstractItemModel* model = static_cast<QTreeView*>(control)->model();
    std::vector<std::string> parts;
    if (!model)
        return HexSum(parts);
    try {
        int node = 0;
        std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
            for (int row = 0; row < model->rowCount(parent); ++row) {
                // Numbers run through the whole tree, parents before children: if the first root
                // has two children, they get 1 and 2 and the next root gets 3.
                const int i = node++;
                for (int column = 0; column < model->columnCount(parent); ++column)
                    parts.push_back(HashText(Format(
                        "[%d,%d]:%s", { i, column, text(model->index(row, column, parent).data().toString()) })));
                // Children are looked up under column 0, where Qt models hang them by convention.
                walk(model->index(row, 0, parent));
            }
        };
        walk(QModelIndex());
        return HexSum(parts);
    } catch (const std::exception& e) {
        throw std::runtime_error(Format("Exception %s %s", { control->metaObject()->className(), e.what() }));
    }
}

// Starts with the number of top-level items, then adds the cells of every node in iterator order.
// The cell texts come from OnVstGetText and not from the items, so without a handler a change of
// the text shown in the tree has no effect.
std::string TZELModify::VirtualTreeSum(QTreeWidget* tree)
{
    std::vector<std::string> parts { HashText(std::to_string(tree->topLevelItemCount())) };
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        for (int column = 0; column <= tree->columnCount(); ++column) {
            std::string cell;
            if (OnVstGetText)
                OnVstGetText(tree, *it, column, cell);
            parts.push_back(HashText(cell));
        }
    }
    return HexSum(parts);
}

// Clearing first makes a repeated call replace the stored state instead of adding second entries
// for the same controls.
void TZELModify::StoreValues()
{
    ClearTable();
    if (AnalyseObjectIn)
        Analyse(AnalyseObjectIn);
}

// Records what lies below the container, never the container itself. The children also include
// layouts and other objects that are not widgets, which are skipped.
void TZELModify::Analyse(QWidget* container)
{
    for (QObject* child : container->children()) {
        if (!child->isWidgetType())
            continue;
        auto* control = static_cast<QWidget*>(child);
        const std::string hash = Value(control);
        bool doParse = true;
        // The two flags are independent: OnParseControls can leave a control out and still have
        // its children visited, or the reverse.
        bool doParseIn = !IsCompound(control);
        if (OnParseControls)
            OnParseControls(control, doParse, doParseIn, hash);
        if (doParse)
            AddObject(control, hash);
        if (doParseIn)
            Analyse(control);
    }
}

// Even when the handler asks for a control, it is stored only if its kind is admitted or unmanaged
// controls are parsed.
void TZELModify::AddObject(QWidget* control, const std::string& hash)
{
    try {
        if (AdmittedKind(control) || ParseUnManagedControls)
            AddControl(control, hash);
    } catch (const std::exception& e) {
        throw std::runtime_error(Format("Error in \"procedure TZELModify.AddObject\"; Message: %s", { e.what() }));
    }
}

void TZELModify::AddControl(QWidget* control, const std::string& hash)
{
    table_.push_back(TModifyObject { control, hash, std::type_index(typeid(*control)), text(control->objectName()) });
}

void TZELModify::ClearTable()
{
    table_.clear();
}

// Stops at the first change that stands, so controls later in the table are neither compared nor
// reported. An entry with a null control is skipped.
bool TZELModify::HasChanged()
{
    bool changed = false;
    for (const TModifyObject& entry : table_) {
        if (!entry.Control)
            continue;
        const std::string current = Value(entry.Control);
        // Letter case is ignored, so a hash supplied in lower case still equals the upper-case
        // digits of HashText.
        if (QString::fromStdString(current).compare(QString::fromStdString(entry.Hash), Qt::CaseInsensitive) == 0)
            continue;
        changed = true;
        // The handler may clear the flag to dismiss this change; the loop then goes on, and the
        // result is false if no other change stands.
        if (OnControlValueChanged)
            OnControlValueChanged(entry.Control, changed, entry.Hash, current);
        if (changed)
            break;
    }
    return changed;
}

// Compares one control without calling OnControlValueChanged, so a change dismissed there still
// shows here. A control that was not stored counts as unmodified.
bool TZELModify::IsControlModified(QWidget* control)
{
    for (const TModifyObject& entry : table_)
        if (entry.Control == control)
            return QString::fromStdString(Value(control))
                       .compare(QString::fromStdString(entry.Hash), Qt::CaseInsensitive)
                != 0;
    return false;
}

// Moves the reference point of one control. The hash must have the form Value returns for it, such
// as "1" for a ticked check box; passing the current Value makes the control unmodified. A control
// not in the table is ignored.
void TZELModify::SetStoredValue(QWidget* control, const std::string& hash)
{
    for (TModifyObject& entry : table_) {
        if (entry.Control == control) {
            entry.Hash = hash;
            return;
        }
    }
}

void TZELModify::EnableControls(bool enable)
{
    if (AnalyseObjectIn)
        EnableBelow(AnalyseObjectIn, enable);
}

void TZELModify::EnableBelow(QWidget* container, bool enable)
{
    for (QObject* child : container->children()) {
        if (!child->isWidgetType())
            continue;
        auto* control = static_cast<QWidget*>(child);
        // Goes by IsA, so subclasses that Value would not admit are enabled and disabled as well.
        const bool handled = std::any_of(
            Kinds().begin(), Kinds().end(), [&](const TKind& kind) { return kind.IsA(control) && Switch(kind); });
        if (handled) {
            // A fresh copy for each control: what the handler decides for one does not carry over
            // to its siblings, and the recursion below passes on the original request.
            bool doEnable = enable;
            if (OnEnableControls)
                OnEnableControls(*this, control, doEnable);
            control->setEnabled(doEnable);
            if (OnAfterEnableControls)
                OnAfterEnableControls(*this, control, doEnable);
        }
        // The inner widgets of a compound control are not set one by one; Qt passes the parent's
        // enabled state down to them.
        if (!IsCompound(control))
            EnableBelow(control, enable);
    }
}
