/*
 * Runs one cell edit from opening to write-back for a grid whose owner answers through hooks.
 * createEditor asks OnCreateEditor for a TCellEditor, builds the matching control and connects its
 * change signal to a flag on the widget. eventFilter decides which keys and focus changes end the
 * edit, and setModelData then hands the text to OnApplyText if the flag is set. The model itself
 * is not written here; the owner does that in its hook.
 */
#include "firewall/modules/frames/src/VSTEdit.h"

#include "firewall/modules/frames/src/MFEdit.h"
#include "firewall/modules/frames/src/MFNumEdit.h"

#include "compo/TypedTextCheck.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLocale>

#include <algorithm>

namespace {

// Name of the dynamic property that marks an editor as changed. It lives on the widget because the
// delegate's methods are const and one delegate serves every cell.
constexpr const char* kModified = "cellModified";

void MarkModified(QWidget* editor)
{
    editor->setProperty(kModified, true);
}

} // namespace

TVSTEditor::TVSTEditor(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

void TVSTEditor::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // OnPaint returning true means the cell is fully drawn; with no hook, or false, the standard
    // drawing runs.
    if (!OnPaint || !OnPaint(painter, option, index))
        QStyledItemDelegate::paint(painter, option, index);
}

QSize TVSTEditor::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(std::max(size.height(), MinimumRowHeight));
    return size;
}

QWidget* TVSTEditor::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    TCellEditor cell;
    cell.Text = index.data(Qt::DisplayRole).toString();
    // A null editor tells the view to open nothing, so a refusal by the owner leaves the cell
    // read-only.
    if (!OnCreateEditor || !OnCreateEditor(index, cell))
        return nullptr;
    QWidget* editor = nullptr;
    switch (cell.Kind) {
    case ekText:
    case ekButton: {
        TMFEdit* edit = nullptr;
        if (cell.Kind == ekButton) {
            auto* buttonEdit = new TMFButtonEdit(parent);
            // The action is copied into the lambda because cell is a local that is gone by the
            // time the button is clicked.
            if (cell.OnButtonClick)
                buttonEdit->OnButtonClick = [buttonEdit, action = cell.OnButtonClick] { action(buttonEdit); };
            edit = buttonEdit;
        } else {
            edit = new TMFEdit(parent);
        }
        edit->setObjectName(cell.Kind == ekButton ? "ButtonEditor" : "Editor");
        edit->setText(cell.Text);
        edit->SetRequired(cell.Required);
        // Connected after the first setText, so that filling the editor does not count as a
        // change. The other kinds keep the same order.
        connect(edit, &QLineEdit::textChanged, edit, [edit] { MarkModified(edit); });
        editor = edit;
        break;
    }
    case ekCombo: {
        auto* combo = new TMFComboEdit(parent);
        combo->setObjectName("ComboEditor");
        combo->setEditable(!cell.ListOnly);
        combo->addItems(cell.Items);
        bool pictures = false;
        for (int i = 0; i < cell.Icons.size() && i < combo->count(); ++i) {
            combo->setItemIcon(i, cell.Icons[i]);
            pictures = pictures || !cell.Icons[i].isNull();
        }
        // The list is as wide as its widest item, pictures included.
        int widest = 0;
        for (const QString& item : cell.Items)
            widest = std::max(widest, combo->fontMetrics().horizontalAdvance(item));
        // A widest text of 100 pixels gives a list at least 132 wide, or 148 once one item has a
        // picture.
        combo->view()->setMinimumWidth(widest + 16 + (pictures ? 16 : 0) + 16);
        combo->SetValueText(cell.Text);
        combo->SetRequired(cell.Required);
        connect(combo, &QComboBox::currentTextChanged, combo, [combo] { MarkModified(combo); });
        editor = combo;
        break;
    }
    case ekNumber: {
        auto* number = new TMFNumEdit(parent);
        number->setObjectName("NumEditor");
        number->SetMinValue(cell.Minimum);
        number->SetMaxValue(cell.Maximum);
        number->SetPrecision(cell.Precision);
        number->SetValueUnit(cell.Unit);
        // Text that does not parse as a number starts the editor at the minimum.
        number->SetValue(number->Parse(cell.Text).value_or(cell.Minimum));
        number->SetRequired(cell.Required);
        connect(number, &QLineEdit::textChanged, number, [number] { MarkModified(number); });
        editor = number;
        break;
    }
    case ekDateTime: {
        auto* picker = new TMFDateTimeEdit(parent);
        picker->setObjectName("DateTimeEditor");
        const QLocale locale;
        if (cell.TimeOnly) {
            picker->setDisplayFormat(locale.timeFormat(QLocale::ShortFormat));
            picker->setTime(locale.toTime(cell.Text, QLocale::ShortFormat));
        } else {
            picker->setDisplayFormat(locale.dateFormat(QLocale::ShortFormat));
            // The calendar pop-up also serves as the mark of a date editor: EditorText and IsBusy
            // read it to tell a date from a time.
            picker->setCalendarPopup(true);
            picker->setDate(locale.toDate(cell.Text, QLocale::ShortFormat));
        }
        connect(picker, &QDateTimeEdit::dateTimeChanged, picker, [picker] { MarkModified(picker); });
        editor = picker;
        break;
    }
    }
    editor->setProperty(kModified, false);
    return editor;
}

void TVSTEditor::setEditorData(QWidget*, const QModelIndex&) const
{
    // The editor got its value when it was made; a later model change does not reach it.
}

QString TVSTEditor::EditorText(const QWidget* editor)
{
    // The numeric edit is also a QLineEdit, so it must be tested first or its raw text would be
    // returned. Unreadable typing falls back to LastValue().
    if (const auto* number = qobject_cast<const TMFNumEdit*>(editor))
        return number->Format(number->Clamped(number->Parse(number->text()).value_or(number->LastValue())));
    if (const auto* edit = qobject_cast<const QLineEdit*>(editor))
        return edit->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(editor))
        return combo->currentText();
    if (const auto* picker = qobject_cast<const QDateTimeEdit*>(editor)) {
        const QLocale locale;
        return picker->calendarPopup() ? locale.toString(picker->date(), QLocale::ShortFormat)
                                       : locale.toString(picker->time(), QLocale::ShortFormat);
    }
    return {};
}

bool TVSTEditor::IsBusy(const QWidget* editor)
{
    if (const auto* buttonEdit = qobject_cast<const TMFButtonEdit*>(editor))
        return buttonEdit->InButtonClick();
    if (const auto* combo = qobject_cast<const TMFComboEdit*>(editor))
        return combo->IsDroppedDown();
    if (const auto* picker = qobject_cast<const QDateTimeEdit*>(editor))
        return picker->calendarPopup() && picker->calendarWidget() && picker->calendarWidget()->isVisible();
    if (const auto* number = qobject_cast<const TMFNumEdit*>(editor))
        return number->DroppedDown();
    return false;
}

void TVSTEditor::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    // Opening and leaving a cell without a change must not reach OnApplyText.
    if (!editor->property(kModified).toBool())
        return;
    // Cleared before the write, so a second commit of the same text does nothing until the user
    // changes it again.
    editor->setProperty(kModified, false);
    // The rule keeps 8-bit text: a letter the page lacks is refused here, the
    // cell keeps what it held.
    const QString text = EditorText(editor);
    QAbstractItemView* grid = nullptr;
    // The editor's direct parent is the view's viewport, so the grid is found by climbing the
    // parents. If there is none, the 8-bit check is skipped.
    for (QWidget* w = editor->parentWidget(); w && !grid; w = w->parentWidget())
        grid = qobject_cast<QAbstractItemView*>(w);
    if (grid && !CellTextFitsAnsi(grid, index, text))
        return;
    if (OnApplyText)
        OnApplyText(index, text);
}

void TVSTEditor::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // A combo or picker keeps room for its arrow even in a narrow column.
    QRect bounds = option.rect;
    bounds.setWidth(std::max(bounds.width(), editor->sizeHint().width()));
    editor->setGeometry(bounds);
}

bool TVSTEditor::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(object);
    if (!editor)
        return QStyledItemDelegate::eventFilter(object, event);
    // Opening a pop-up can take the focus from the editor. The base class would then commit and
    // close it, so the event is kept from it; false still lets the editor see the event.
    if (event->type() == QEvent::FocusOut && IsBusy(editor))
        return false;
    if (event->type() != QEvent::KeyPress)
        return QStyledItemDelegate::eventFilter(object, event);
    // A busy editor (its pop-up open, its button pressed) takes every key itself.
    if (IsBusy(editor))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Keys with Shift, Ctrl or Alt keep their standard handling. The keypad modifier is not in the
    // mask, so Enter on the keypad still ends the edit.
    if (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return QStyledItemDelegate::eventFilter(object, event);
    int rows = 0;
    switch (key->key()) {
    case Qt::Key_Escape:
        // No commitData is emitted here, which is what drops the typed value.
        emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        rows = 1;
        break;
    case Qt::Key_Up:
        rows = -1;
        break;
    default:
        return QStyledItemDelegate::eventFilter(object, event);
    }
    // The commit must come before the close, since the view disposes of the editor when it closes.
    // NoHint keeps the view from opening a neighbouring cell by itself; the move is left to
    // OnMoveAfterEdit, once the editor is closed.
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (OnMoveAfterEdit)
        OnMoveAfterEdit(rows);
    return true;
}
