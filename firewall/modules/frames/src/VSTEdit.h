#pragma once

// The in-place editor of the rule grids: the grid asks its owner which
// control edits a cell (text, button, combo, number, date or time) and with what
// value; the value is written back when the edit ends by Return, Up, Down or
// the loss of the focus, and dropped on Escape.

#include <QIcon>
#include <QStringList>
#include <QStyledItemDelegate>

#include <functional>

enum TCellEditorKind { ekText = 1, ekButton = 2, ekCombo = 3, ekNumber = 4, ekDateTime = 6 };

// What edits one cell.
struct TCellEditor {
    TCellEditorKind Kind = ekText;
    QString Text;
    // The combo's items; with ListOnly the value is one of them.
    QStringList Items;
    // The pictures before the items' texts (may be fewer than the items).
    QList<QIcon> Icons;
    bool ListOnly = false;
    bool Required = false;
    // The button editor's action; it may change the editor's text.
    std::function<void(QWidget* editor)> OnButtonClick;
    // The date/time editor shows a time when set, else a date.
    bool TimeOnly = false;
    // The numeric editor's bounds, decimals and unit; it starts from the
    // number of Text and ends with the formatted value and its unit.
    double Minimum = 0, Maximum = 0;
    int Precision = 0;
    QString Unit;
};

class TVSTEditor : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TVSTEditor(QObject* parent = nullptr);

    // Whether the cell may be edited and with what; false: no edit.
    std::function<bool(const QModelIndex& index, TCellEditor& editor)> OnCreateEditor;
    // The edited value, given only when it changed.
    std::function<void(const QModelIndex& index, const QString& value)> OnApplyText;
    // After an edit that Return or Down (+1) or Up (-1) ended.
    std::function<void(int rows)> OnMoveAfterEdit;
    // Paints the cell itself; false: the default painting.
    std::function<bool(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index)> OnPaint;
    // The least row height.
    int MinimumRowHeight = 18;

    // The value of an editor made here, as text (a number formatted with its
    // unit, a date in short form).
    static QString EditorText(const QWidget* editor);
    // True while the editor's own pop-up (list, calendar, track bar, button action) is up.
    static bool IsBusy(const QWidget* editor);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
};
