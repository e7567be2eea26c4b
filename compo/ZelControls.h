#pragma once

#include <QPointer>
#include <QStringList>
#include <string>
#include <vector>

class QAction;
class QBoxLayout;
class QCheckBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QTreeWidget;
class QRect;
class QTabWidget;
class QWidget;

// ---- Controls

// Disables a button while its click runs; re-enables it however the click
// ends and gives it the focus, unless the button went away meanwhile.
class TClickGuard {
public:
    explicit TClickGuard(QWidget* button);
    ~TClickGuard();
    TClickGuard(const TClickGuard&) = delete;
    TClickGuard& operator=(const TClickGuard&) = delete;

private:
    QPointer<QWidget> button_;
};

// True while the reference designates a live component with a name.
bool IsComponentAlive(const QPointer<QObject>& component);
// Asks every form but the main form to close, the last first, without the base
// forms' cancel question; forms whose class name is in keep stay open.
void CloseOtherForms(const QStringList& keep = QStringList());
// Edits, lists and date pickers below container (down to depth, -1 all; the
// deepest first), then container: the window colour when enabled, the button
// face when not. Excluded controls keep their colours (their children do not).
void UpdateEnabledColors(QWidget* container, int depth, const std::vector<QWidget*>& excluded = {});
// Focuses the first control of the sheet's tab order that takes the focus.
void FocusFirstControl(QWidget* sheet);
void LockRedraw(QWidget* control);
// Redraws the control and all its children.
void UnlockRedraw(QWidget* control);
// The last control first.
void SetControlsEnabled(const std::vector<QWidget*>& controls, bool enabled);
// The controls below container (down to depth) and container take enabled;
// an excluded control keeps its state, and so do the plain controls directly
// inside it; the containers inside it are walked only with visitInsideExcluded.
void EnableChildControls(QWidget* container, bool enabled, int depth, const std::vector<QWidget*>& excluded = {},
    bool visitInsideExcluded = false);
void SafeSetFocus(QWidget* control);
// A line edit with its object name, masked for a password.
QLineEdit* NewNamedEdit(QWidget* parent, const char* name, bool masked = false);
void SetTabsVisible(QTabWidget* pages, bool visible);

// A row of form: caption in a label named name (so that the form's translator
// reaches it), then field.
void AddNamedRow(QFormLayout* form, const QString& name, const char* caption, QWidget* field);
// The same with the label named after the field: "lab" and the field's name
// without its lower-case prefix (butRadiusServer gives labRadiusServer).
void AddFieldRow(QFormLayout* form, const char* caption, QWidget* field);
// field followed by a label (a unit, a hint) named labelName, in a panel of
// their own named "pan" and the field's name without its lower-case prefix;
// a hint's label is greyed and leaves the width to the field.
enum class TLabelKind : bool { Unit, Hint };
QWidget* WithLabel(QWidget* field, const char* labelName, const QString& text, TLabelKind kind = TLabelKind::Unit);
// A push button of a form: its object name, caption and the forms' minimum width.
QPushButton* NamedButton(const char* name, const char* caption, QWidget* parent);
// A check box of a form with its object name and caption.
QCheckBox* NamedCheckBox(const char* name, const char* caption, QWidget* parent);
// A note of a form: a label with its object name whose text wraps.
QLabel* NamedNote(const char* name, const QString& text, QWidget* parent);
// The OK and Cancel buttons of a small dialog ("bOK", the default one, and
// "bCancel"), at the right of a row added to layout.
void AddOkCancelRow(QBoxLayout* layout, QWidget* dialog, const char* okCaption, QPushButton*& ok, QPushButton*& cancel);
// A flat table of a form (no tree decoration, alternating rows) with its columns.
QTreeWidget* PlainTable(const char* name, const QStringList& columns, QWidget* parent);

// ---- Menus (an item is an action; its sub-items are those of its menu)

// The sub-items down to depth first, then the item.
void SetMenuItemEnabled(QAction* item, bool enabled, int depth);
bool IsMenuSeparator(const QAction* item);
// Hides leading and trailing separators among the visible sub-items and all
// but the last of each run of separators, down to depth.
void TidyMenuSeparators(QAction* item, int depth);
// A new item of the same owner with the item's caption, state, picture,
// short-cut, tag and visibility; triggering it triggers the item (sub-items are not copied).
QAction* CopyMenuItem(QAction* item);
std::string StripAmpersands(const std::string& text);
// A menu title: the tool-tip colours, the caption in bold, centred, 2 pixels below the top.
void DrawMenuHeaderItem(const QAction* item, QPainter& canvas, const QRect& rectangle);
