/*
 * Groups of Qt widgets and menu actions are enabled, recoloured, focused, closed or tidied here,
 * and the small named parts of forms are built. The walks through widgets and menus share one
 * depth rule: a negative depth has no limit, and 0 stops at the object passed in. Colours follow
 * the enabled state at the time of the call, so UpdateEnabledColors must run after
 * EnableChildControls or SetControlsEnabled. The builders that derive names read the field's
 * object name, which must be set first. Nothing is kept between calls; the widgets and actions
 * hold the result.
 */
#include "compo/ZelControls.h"

#include "commonlib/AnsiText.h"
#include "commonlib/ZelString.h"
#include "compo/FormList.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <algorithm>

namespace {

// The list is a copy, so a caller can change the tree while looping over it. Dialogs and popups
// owned by the container are windows and are left out.
std::vector<QWidget*> childWidgets(QWidget* container)
{
    std::vector<QWidget*> children;
    for (QObject* child : container->children())
        if (child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow())
            children.push_back(static_cast<QWidget*>(child));
    return children;
}

bool contains(const std::vector<QWidget*>& list, const QWidget* widget)
{
    return std::find(list.begin(), list.end(), widget) != list.end();
}

// A control of its own window: one that holds controls or takes the focus
// (labels, bevels and pictures do neither).
bool isWindowed(QWidget* widget)
{
    return widget->focusPolicy() != Qt::NoFocus || !childWidgets(widget).empty();
}

bool takesEnabledColors(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractItemView*>(widget)
        || qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QComboBox*>(widget)
        || qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget);
}

void applyEnabledColor(QWidget* widget)
{
    if (!takesEnabledColors(widget))
        return;
    // isEnabled is also false below a disabled ancestor, so the colour shows the effective state.
    // Only the Base role changes; the rest of the widget's own palette survives.
    const QPalette standard = QApplication::palette();
    QPalette palette = widget->palette();
    palette.setColor(
        QPalette::Base, widget->isEnabled() ? standard.color(QPalette::Base) : standard.color(QPalette::Button));
    widget->setPalette(palette);
}

void recolour(QWidget* container, int depth, const std::vector<QWidget*>& excluded)
{
    // Depth 1 colours the direct children, then the container. A negative depth is passed on
    // unchanged, so it never reaches 0.
    if (depth != 0)
        for (QWidget* child : childWidgets(container))
            recolour(child, depth < 0 ? depth : depth - 1, excluded);
    if (!contains(excluded, container))
        applyEnabledColor(container);
}

// The rule of EnableChildControls for one control at level (1: directly in the container).
struct ChildEnabler {
    bool enabled;
    int depth;
    const std::vector<QWidget*>& excluded;
    bool visitInsideExcluded;

    // With depth 0 even level 1 is outside, so EnableChildControls then changes the container
    // alone.
    bool Within(int level) const { return depth < 0 || level <= depth; }
    void Walk(QWidget* control, int level) const
    {
        if (!Within(level))
            return;
        if (contains(excluded, control)) {
            // Inside an excluded control the walk resumes only at windowed children. They count as
            // one level deeper, so depth limits them too.
            if (visitInsideExcluded)
                for (QWidget* inner : childWidgets(control))
                    if (isWindowed(inner))
                        Walk(inner, level + 1);
            return;
        }
        // Each child gets a flag of its own. Qt keeps an explicitly disabled child disabled when
        // its parent is enabled again, so undoing a call takes one that reaches the same depth.
        for (QWidget* child : childWidgets(control))
            Walk(child, level + 1);
        control->setEnabled(enabled);
    }
};

QList<QAction*> subItems(const QAction* item)
{
    return item->menu() ? item->menu()->actions() : QList<QAction*>();
}

} // namespace

TClickGuard::TClickGuard(QWidget* button)
    : button_(button)
{
    button_->setEnabled(false);
}

// The QPointer is null if the button was destroyed during the click. Otherwise the button is
// enabled whatever its state was before the guard, so code that wants it disabled must do that
// after the guard ends.
TClickGuard::~TClickGuard()
{
    if (!button_)
        return;
    button_->setEnabled(true);
    if (button_->focusPolicy() != Qt::NoFocus && button_->isVisible())
        button_->setFocus();
}

bool IsComponentAlive(const QPointer<QObject>& component)
{
    return component && !component->objectName().isEmpty();
}

void CloseOtherForms(const QStringList& keep)
{
    std::vector<QWidget*> forms = ScreenForms();
    // The targets are collected before the first close request and held as QPointers: closing one
    // form may destroy another, whose entry is then null and skipped.
    std::vector<QPointer<QWidget>> targets;
    for (QWidget* form : forms)
        if (form != MainForm() && form->isVisible()
            && !keep.contains(QString::fromLatin1(form->metaObject()->className())))
            targets.emplace_back(form);
    for (auto it = targets.rbegin(); it != targets.rend(); ++it)
        if (*it)
            SendCloseRequest(*it, 1);
}

void UpdateEnabledColors(QWidget* container, int depth, const std::vector<QWidget*>& excluded)
{
    recolour(container, depth, excluded);
}

void FocusFirstControl(QWidget* sheet)
{
    // The focus chain is a ring through the whole window, so widgets outside the sheet are stepped
    // over and the loop ends back at the sheet. isVisibleTo disregards whether the sheet itself is
    // shown, so a hidden page can be searched. Without a match the focus stays where it was.
    for (QWidget* w = sheet->nextInFocusChain(); w && w != sheet; w = w->nextInFocusChain()) {
        if (sheet->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(sheet)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void LockRedraw(QWidget* control)
{
    control->setUpdatesEnabled(false);
}

void UnlockRedraw(QWidget* control)
{
    control->setUpdatesEnabled(true);
    control->update();
    for (QWidget* child : control->findChildren<QWidget*>())
        child->update();
}

void SetControlsEnabled(const std::vector<QWidget*>& controls, bool enabled)
{
    for (auto it = controls.rbegin(); it != controls.rend(); ++it)
        (*it)->setEnabled(enabled);
}

void EnableChildControls(
    QWidget* container, bool enabled, int depth, const std::vector<QWidget*>& excluded, bool visitInsideExcluded)
{
    const ChildEnabler enabler { enabled, depth, excluded, visitInsideExcluded };
    for (QWidget* child : childWidgets(container))
        enabler.Walk(child, 1);
    container->setEnabled(enabled);
}

QLineEdit* NewNamedEdit(QWidget* parent, const char* name, bool masked)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    if (masked)
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}

void SafeSetFocus(QWidget* control)
{
    // isVisible is false while an ancestor is hidden, so a call made before the form is shown does
    // nothing. Null is accepted.
    if (control && control->isVisible() && control->isEnabled() && control->focusPolicy() != Qt::NoFocus)
        control->setFocus();
}

void SetTabsVisible(QTabWidget* pages, bool visible)
{
    pages->tabBar()->setVisible(visible);
}

void SetMenuItemEnabled(QAction* item, bool enabled, int depth)
{
    if (depth != 0)
        for (QAction* sub : subItems(item))
            SetMenuItemEnabled(sub, enabled, depth < 0 ? depth : depth - 1);
    item->setEnabled(enabled);
}

bool IsMenuSeparator(const QAction* item)
{
    return item->isSeparator() || item->text().trimmed().compare("-", Qt::CaseInsensitive) == 0;
}

void TidyMenuSeparators(QAction* item, int depth)
{
    // Hidden items are dropped first, so separators on both sides of a hidden item count as
    // neighbours. Separators are hidden here but not shown again: when items reappear, the caller
    // must show them before the next pass.
    std::vector<QAction*> visible;
    for (QAction* sub : subItems(item))
        if (sub->isVisible())
            visible.push_back(sub);
    auto first = visible.begin();
    for (; first != visible.end() && IsMenuSeparator(*first); ++first)
        (*first)->setVisible(false);
    auto last = visible.end();
    for (; last != first && IsMenuSeparator(*(last - 1)); --last)
        (*(last - 1))->setVisible(false);
    // Of the visible items A, dash, dash, B, the first dash has a separator next and is hidden;
    // the second stays.
    for (auto it = first; it != last; ++it) {
        if (IsMenuSeparator(*it) && it + 1 != last && IsMenuSeparator(*(it + 1)))
            (*it)->setVisible(false);
        else if (!IsMenuSeparator(*it) && (*it)->menu() && depth != 0)
            TidyMenuSeparators(*it, depth < 0 ? depth : depth - 1);
    }
}

QAction* CopyMenuItem(QAction* item)
{
    auto* copy = new QAction(item->parent());
    copy->setText(item->text());
    copy->setEnabled(item->isEnabled());
    copy->setIcon(item->icon());
    copy->setShortcut(item->shortcut());
    copy->setData(item->data());
    copy->setVisible(item->isVisible());
    copy->setSeparator(item->isSeparator());
    // Qt ignores setChecked on an action that is not checkable, so this comes first. The group
    // comes last: checking the copy as a member of an exclusive group would uncheck the original.
    copy->setCheckable(item->isCheckable());
    copy->setChecked(item->isChecked());
    copy->setActionGroup(item->actionGroup());
    // With item as the context object, Qt drops the connection when the item is destroyed.
    QObject::connect(copy, &QAction::triggered, item, [item] { item->trigger(); });
    return copy;
}

std::string StripAmpersands(const std::string& text)
{
    return ReplaceAllText("&", "", text);
}

void DrawMenuHeaderItem(const QAction* item, QPainter& canvas, const QRect& rectangle)
{
    const QPalette palette = QApplication::palette();
    canvas.fillRect(rectangle, palette.color(QPalette::ToolTipBase));
    // The bold font must be set before the caption is measured, as the metrics follow the canvas's
    // current font. Font and pen stay changed on return.
    QFont font = canvas.font();
    font.setBold(true);
    canvas.setFont(font);
    canvas.setPen(palette.color(QPalette::ToolTipText));
    const QString caption = AnsiToQString(StripAmpersands(QStringToAnsi(item->text())));
    const int left = rectangle.left() + (rectangle.width() - canvas.fontMetrics().horizontalAdvance(caption)) / 2;
    canvas.drawText(left, rectangle.top() + 2 + canvas.fontMetrics().ascent(), caption);
}

void AddNamedRow(QFormLayout* form, const QString& name, const char* caption, QWidget* field)
{
    auto* label = new QLabel(caption, field->parentWidget());
    label->setObjectName(name);
    form->addRow(label, field);
}

namespace {

// A field's name without its lower-case prefix.
QString NameStem(const QWidget* field)
{
    const QString name = field->objectName();
    qsizetype start = 0;
    // Any character but a lower-case letter ends the prefix, so ip4Address gives 4Address. An
    // entirely lower-case name gives an empty stem.
    while (start < name.size() && name[start].isLower())
        ++start;
    return name.mid(start);
}

} // namespace

void AddFieldRow(QFormLayout* form, const char* caption, QWidget* field)
{
    AddNamedRow(form, "lab" + NameStem(field), caption, field);
}

QWidget* WithLabel(QWidget* field, const char* labelName, const QString& text, TLabelKind kind)
{
    // The field's parent is read here, before the field moves into the panel. The caller places
    // the returned panel, not the field, in its layout.
    auto* line = new QWidget(field->parentWidget());
    line->setObjectName("pan" + NameStem(field));
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    field->setParent(line);
    // A hint's field takes the spare width through its stretch of 1; for a unit the stretch after
    // the label takes it, keeping the label beside the field.
    layout->addWidget(field, kind == TLabelKind::Hint ? 1 : 0);
    auto* label = new QLabel(text, line);
    label->setObjectName(labelName);
    label->setEnabled(kind == TLabelKind::Unit);
    layout->addWidget(label);
    if (kind == TLabelKind::Unit)
        layout->addStretch();
    return line;
}

QPushButton* NamedButton(const char* name, const char* caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setMinimumWidth(89);
    return button;
}

QCheckBox* NamedCheckBox(const char* name, const char* caption, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

QLabel* NamedNote(const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

// The dialog owns the buttons and layout owns the row. No click is connected here; the caller does
// that through the two references.
void AddOkCancelRow(QBoxLayout* layout, QWidget* dialog, const char* okCaption, QPushButton*& ok, QPushButton*& cancel)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    ok = new QPushButton(okCaption, dialog);
    ok->setObjectName("bOK");
    ok->setDefault(true);
    cancel = new QPushButton("&Cancel", dialog);
    cancel->setObjectName("bCancel");
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
}

QTreeWidget* PlainTable(const char* name, const QStringList& columns, QWidget* parent)
{
    auto* table = new QTreeWidget(parent);
    table->setObjectName(name);
    table->setHeaderLabels(columns);
    table->setRootIsDecorated(false);
    table->setAlternatingRowColors(true);
    return table;
}
