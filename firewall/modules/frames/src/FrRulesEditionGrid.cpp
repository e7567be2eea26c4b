// What the rules grid shows and does with the mouse beyond the row
// operations: the painting of rule cells and separators, objects dragged out
// of cells or palettes onto cells, the incremental search and printing.

#include "firewall/modules/frames/src/FrRulesEdition.h"

#include "firewall/modules/frames/src/RulesImages.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"

#include "commonlib/AnsiText.h"
#include "commonlib/Format.h"
#include "commonlib/IDebug.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"
#include "compo/IRes.h"
#include "compo/ZelMessageDlg.h"

#include <QApplication>
#include <QDataStream>
#include <QDrag>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStyleOptionFocusRect>
#include <QTimer>
#include <QTreeWidget>
#include <qdrawutil.h>

#include <algorithm>

namespace {

// The fills of rule cells. PaintCell takes one of the three stripe shades by column place and row
// parity, then lets the selection or drop colours replace it. PaintUnreadLine uses kSelectedCell
// and kEvenColumn as well.
const QColor kSelectedCell(207, 207, 239);
const QColor kEvenColumn(0xF1, 0xF1, 0xF1);
const QColor kOddColumnOddRow(0xF4, 0xF4, 0xF4);
const QColor kOddColumnEvenRow(0xF2, 0xF2, 0xF2);
const QColor kDropCandidate(255, 255, 224);
const QColor kHotDropCell(223, 223, 192);

// Each channel stops at 0, because QColor takes a negative channel as an invalid colour: (10, 100,
// 207) becomes (0, 80, 187).
QColor Darkened(const QColor& colour)
{
    return QColor(std::max(0, colour.red() - 20), std::max(0, colour.green() - 20), std::max(0, colour.blue() - 20));
}

QColor Inverse(const QColor& colour)
{
    return QColor(255 - colour.red(), 255 - colour.green(), 255 - colour.blue());
}

// The text with each "<Any>" in an enabled rule drawn as the grids mark it:
// the brackets in black, the word in blue, regular; the rest in the cell's font.
void DrawCellText(QPainter& painter, const QRect& area, int flags, const QString& text, const QFont& font,
    const QColor& colour, bool marksAny)
{
    // The word to mark comes from the any pseudo-object itself, so the marking follows whatever
    // name it bears.
    const QString any = AnsiToQString(ObjectAny().GetName());
    // Right-aligned text is drawn in one call too, since the pieces below are laid out from the
    // left edge onwards and cannot be aligned to the right.
    if (!marksAny || !text.contains(any, Qt::CaseInsensitive) || (flags & Qt::AlignRight)) {
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(area, flags, text);
        return;
    }
    QFont regular = font;
    regular.setWeight(QFont::Normal);
    regular.setItalic(false);
    int x = area.left();
    // Draws one piece at x and moves x on by its width in its own font, so pieces of different
    // weights join without gaps. The width left is kept at 0 or more once the text runs past the
    // area.
    const auto piece = [&](const QString& part, const QFont& f, const QColor& c) {
        if (part.isEmpty())
            return;
        painter.setFont(f);
        painter.setPen(c);
        painter.drawText(QRect(x, area.top(), std::max(0, area.right() - x + 1), area.height()), flags, part);
        x += QFontMetrics(f).horizontalAdvance(part);
    };
    int from = 0;
    // With "A <Any>" the match is at 2: "A " goes out in the cell's font, "<" and ">" in black,
    // the three characters between them in blue, and the search resumes at 7. The match ignores
    // case, but the text is drawn with its own letters.
    for (int at = text.indexOf(any, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(any, from, Qt::CaseInsensitive)) {
        piece(text.mid(from, at - from), font, colour);
        piece(text.mid(at, 1), regular, Qt::black);
        piece(text.mid(at + 1, any.size() - 2), regular, Qt::blue);
        piece(text.mid(at + any.size() - 1, 1), regular, Qt::black);
        from = at + int(any.size());
    }
    piece(text.mid(from), font, colour);
}

// The kind a dragged URL group travels with: no object kind has it.
constexpr qint32 kUrlGroupDragKind = 64;

} // namespace

// ---- The dragged object

TFWObjectDrag::TFWObjectDrag(const std::string& caption, int imageIndex)
    : Caption(caption)
    , ImageIndex(imageIndex)
{
}

// The pixmap is at least one pixel wide, because an empty caption without an image would otherwise
// give a null pixmap that cannot be painted on.
QPixmap TFWObjectDrag::DragImage(const QFont& font) const
{
    const QFontMetrics metrics(font);
    const QString caption = AnsiToQString(Caption);
    const int left = ImageIndex >= 0 ? kRulesImageSize : 0;
    QPixmap pixmap(std::max(1, metrics.horizontalAdvance(caption) + left), std::max(kRulesImageSize, metrics.height()));
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    if (ImageIndex >= 0)
        painter.drawPixmap(0, (pixmap.height() - kRulesImageSize) / 2, RulesImage(ImageIndex));
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(left, 0, pixmap.width() - left, pixmap.height()), Qt::AlignLeft | Qt::AlignVCenter, caption);
    return pixmap;
}

// Writes process id, kind, name, caption and image index, with fixed integer widths. FromMimeData
// reads them back in exactly this order and these types, so both must change together. The object
// travels by name, not by address.
std::unique_ptr<QMimeData> TFWObjectDrag::ToMimeData() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // A URL group is tested first, as its Object is null and it would otherwise be written as the
    // any pseudo-object.
    const qint32 kind = IsUrlGroup() ? kUrlGroupDragKind : Object ? Object->Kind : fwoANY;
    const std::string name = IsUrlGroup() ? UrlGroup : Object ? Object->GetDisplayName() : ObjectAny().Value;
    out << qint64(QCoreApplication::applicationPid()) << kind << AnsiToQString(name)
        << AnsiToQString(Caption) << qint32(ImageIndex);
    auto data = std::make_unique<QMimeData>();
    data->setData(kObjectDragMime, bytes);
    return data;
}

// Rebuilds a drag by looking its object up anew in the given session. DragEvent calls it for each
// enter, move and drop, so the result lives only as long as one event. Every refusal gives null,
// never a half-filled drag.
std::unique_ptr<TFWObjectDrag> TFWObjectDrag::FromMimeData(const QMimeData& data, TFirewallSession* session)
{
    if (!data.hasFormat(kObjectDragMime))
        return nullptr;
    QDataStream in(data.data(kObjectDragMime));
    qint64 process = 0;
    qint32 kind = 0, image = -1;
    QString name, caption;
    in >> process >> kind >> name >> caption >> image;
    // Truncated data leaves the stream in an error state, and the values read from it are not used
    // then.
    if (in.status() != QDataStream::Ok || process != QCoreApplication::applicationPid())
        return nullptr;
    auto drag = std::make_unique<TFWObjectDrag>(QStringToAnsi(caption), image);
    // Object and UrlGroup stay empty here, which is just what IsAny() tests for.
    if (kind == fwoANY)
        return drag;
    if (kind == kUrlGroupDragKind) {
        // An empty group name must be refused: the drag would answer true to IsAny() and be
        // dropped as "any".
        if (name.isEmpty())
            return nullptr;
        drag->UrlGroup = QStringToAnsi(name);
        return drag;
    }
    // The kind is checked against the range of object kinds before it is cast to TFWObjectType for
    // the lookup.
    if (!session || kind <= fwoNONE || kind > fwoGROUP)
        return nullptr;
    // A failed load is logged and leaves Object null, so the drag is refused by the check that
    // follows and the exception does not reach the event handling.
    try {
        drag->Object = session->GetObjectList().FindObject(QStringToAnsi(name), TFWObjectType(kind), false);
    } catch (const EObjectLoadError& e) {
        DebugWriteLog("rules", std::string("Dropped object not loaded: ") + e.what(), 0);
    }
    // A null Object would make the drag pass for the any pseudo-object, so an object that was not
    // found must end here. The special any and none objects are refused as well when they come
    // under an ordinary kind.
    if (!drag->Object || drag->Object->IsAny || drag->Object->IsNone)
        return nullptr;
    return drag;
}

// ---- The drop candidates

void TTreeCells::Add(int row, int column)
{
    // A row has 64 bits, so a column from 64 on is ignored and can never become a drop target.
    if (row < 0 || column < 0 || column >= 64)
        return;
    // The vector grows only as far as the highest row added; Holds answers false for the rows
    // beyond it. Add(2, 3) on an empty set makes three rows and sets bit 3 of the last.
    if (rows_.size() <= size_t(row))
        rows_.resize(size_t(row) + 1);
    rows_[size_t(row)] |= uint64_t(1) << column;
}

// Any row and column may be asked, including the -1 that PaintCell passes above the first row and
// DragEvent passes for a point outside the rows. The range tests come before the shift, which is
// undefined for a negative count or one of 64 and more.
bool TTreeCells::Holds(int row, int column) const
{
    return row >= 0 && size_t(row) < rows_.size() && column >= 0 && column < 64
        && (rows_[size_t(row)] >> column & 1) != 0;
}

// ---- Base behaviour of the drag and search operations

std::vector<int> TfrmRulesEdition::AcceptingColumns(const TFWObjectDrag&) const
{
    // With no columns HighlightDropTargets asks no row, so a frame that does not override this
    // marks no cell and takes no object.
    return {};
}

bool TfrmRulesEdition::CanAcceptObject(const TFWObjectDrag&, const TRule&, int) const
{
    return false;
}

bool TfrmRulesEdition::DropObject(const TFWObjectDrag&, TRule&, int)
{
    // On false DragEvent ignores the drop and neither refreshes the row nor reports a change. An
    // override must return true once it has altered the rule.
    return false;
}

TFWObjectV2* TfrmRulesEdition::GetCellObject(const TRule&, int, std::string& text, int& imageIndex) const
{
    // Both results are set even without an object, because MousePress reads the text afterwards to
    // tell an "any" cell from a cell that holds nothing to drag.
    text.clear();
    imageIndex = -1;
    return nullptr;
}

bool TfrmRulesEdition::IsSearchableColumn(int) const
{
    // FindNext stops only at searchable columns, so the search finds nothing until a derived frame
    // overrides this.
    return false;
}

// ---- Painting

std::vector<int> TfrmRulesEdition::VisibleColumns() const
{
    // Goes through display positions and maps each to its logical column. If the header shows
    // columns 0, 2, 1 and column 2 is hidden, the result is 0, 1. Painting, search and printing
    // share this order.
    std::vector<int> columns;
    const QHeaderView* header = TreeRules->header();
    for (int position = 0; position < header->count(); ++position) {
        const int column = header->logicalIndex(position);
        if (!header->isSectionHidden(column))
            columns.push_back(column);
    }
    return columns;
}

// Paints from the row's cached Cells, not from the rule, so a changed rule shows only after its
// row was refreshed. Separators and unread lines fill the given rectangle whatever the column.
// Each way out after save() has to call restore(), or the painter's state leaks into the next
// cell.
void TfrmRulesEdition::PaintCell(QPainter& painter, const QRect& rect, int index, int column, bool printing) const
{
    const TTreeRule* row = Row(index);
    if (!row)
        return;
    painter.save();
    if (row->Rule->Separator) {
        PaintSeparator(painter, rect, index, printing);
        painter.restore();
        return;
    }
    if (row->Rule->IsUnread()) {
        PaintUnreadLine(painter, rect, index, printing);
        painter.restore();
        return;
    }
    const std::vector<int> visible = VisibleColumns();
    const auto position = [&](int c) {
        const auto at = std::find(visible.begin(), visible.end(), c);
        return at == visible.end() ? -1 : int(at - visible.begin());
    };
    // Stripes go by the place on screen, not the logical column, so they still alternate after
    // columns are moved or hidden. Place 1 in row 3 gets kOddColumnOddRow; places 0 and 2 get
    // kEvenColumn in every row.
    const int place = position(column);
    const TTreeRule* focused = FocusedRow();
    const int focusedColumn = GetFocusedColumn();
    const bool isFocusedRow = row == focused;

    // 1. Background
    QColor background = place % 2 == 0 ? kEvenColumn : (index % 2 == 1 ? kOddColumnOddRow : kOddColumnEvenRow);
    // Drop marks take precedence over the selection, which is not shown at all in drop mode.
    // Outside it, the focused row is shaded except for its focused cell, which keeps its stripe
    // and gets the focus frame.
    const bool candidate = !printing && IsDropCandidate(index, column);
    if (candidate)
        background = index == hotRow_ && column == hotColumn_ ? kHotDropCell : kDropCandidate;
    else if (!printing && !dropMode_
        && ((isFocusedRow && column != focusedColumn) || (row->isSelected() && !isFocusedRow)))
        background = kSelectedCell;
    painter.fillRect(rect, background);

    // 2. The frame of the drop candidates, where a neighbour is no candidate
    if (candidate) {
        painter.setPen(Qt::black);
        // Only edges towards a cell that is no candidate are drawn, so adjoining candidates share
        // one outline. Row 0 asks for row -1, which is never a candidate, and so gets its top
        // edge.
        if (!IsDropCandidate(index - 1, column))
            painter.drawLine(rect.topLeft(), rect.topRight());
        if (!IsDropCandidate(index + 1, column))
            painter.drawLine(rect.bottomLeft(), rect.bottomRight());
        // The neighbour is the next cell on screen, taken from the visible columns, as column - 1
        // may be hidden or stand elsewhere.
        if (place <= 0 || !IsDropCandidate(index, visible[size_t(place - 1)]))
            painter.drawLine(rect.topLeft(), rect.bottomLeft());
        if (place < 0 || place + 1 >= int(visible.size()) || !IsDropCandidate(index, visible[size_t(place + 1)]))
            painter.drawLine(rect.topRight(), rect.bottomRight());
    }

    // 3. Images, 4. text
    const TRuleCell& cell = row->Cells[size_t(column)];
    int left = rect.left();
    // Images stand side by side, centred in height. Each moves left on, and the text starts after
    // the last one.
    for (int image : cell.Images) {
        painter.drawPixmap(left, rect.top() + rect.height() / 2 - kRulesImageSize / 2, RulesImage(image));
        left += kRulesImageSize;
    }
    QFont font = TreeRules->font();
    QColor colour = cell.FontColor;
    // A disabled rule is grey in the grid's plain font; the colour, weight and slant of the cell
    // are left aside so that the whole row looks inactive.
    if (row->Rule->Enabled) {
        font.setWeight(cell.FontWeight);
        font.setItalic(cell.Italic);
    } else {
        colour = Qt::gray;
    }
    const bool right = IsCellRightAligned(*row->Rule, column);
    // Leaves two pixels free on both sides: a cell from 0 to 99 without images gets text from 2 to
    // 97. The width is held at 0 when the images fill the cell.
    const QRect text(left + 2, rect.top() + 2, std::max(0, rect.right() - left - 3), rect.height() - 2);
    const QString shown = AnsiToQString(cell.Text);
    DrawCellText(painter, text, (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, shown, font, colour,
        row->Rule->Enabled);

    // 6. The focused cell
    if (!printing && !dropMode_ && isFocusedRow && column == focusedColumn) {
        QStyleOptionFocusRect focus;
        focus.rect = rect.adjusted(0, 0, -1, -1);
        focus.backgroundColor = background;
        focus.state = QStyle::State_KeyboardFocusChange;
        TreeRules->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, TreeRules);
    }
    painter.restore();
}

// Paints the separator over the whole row: background, fold button, then caption. The row is read
// without a null check, so the index must be that of an existing row, as PaintCell has made sure.
void TfrmRulesEdition::PaintSeparator(QPainter& painter, const QRect& rect, int index, bool printing) const
{
    const TTreeRule* row = Row(index);
    const TRule& rule = *row->Rule;
    const bool selected = !printing && row->isSelected();
    QColor colour(ColorToRgb(rule.Color));
    if (selected)
        colour = Darkened(colour);
    painter.fillRect(rect, QColor(Qt::lightGray));
    // The colour leaves a grey line below the row and one above it. Under another separator the
    // upper line is left out, since that row already ends in one.
    const bool joinsAbove = index > 0 && Row(index - 1)->Rule->Separator;
    painter.fillRect(rect.adjusted(0, joinsAbove ? 0 : 1, 0, -1), colour);

    // The button is centred in the row's height. Its hit test in MousePress and MouseRelease looks
    // only at x, so the full height of the row reacts there.
    const QRect button(rect.left(), rect.top() + (rect.height() - kFoldButtonWidth) / 2, kFoldButtonWidth,
        kFoldButtonWidth);
    const bool hovered = !printing && button.contains(hoverPoint_);
    if (hovered)
        qDrawShadePanel(&painter, button, palette(), (QApplication::mouseButtons() & Qt::LeftButton) != 0, 1);
    // A folded separator always shows its image, an unfolded one only while the pointer is level
    // with the button, at any x. hoverPoint_ comes from MouseMove and starts at (-1, -1), before
    // the pointer has moved.
    const bool inBand = !printing && hoverPoint_.y() >= button.top() && hoverPoint_.y() <= button.bottom();
    if (rule.Collapsed)
        painter.drawPixmap(button.topLeft(), RulesImage(43));
    else if (inBand)
        painter.drawPixmap(button.topLeft(), RulesImage(44));

    std::string caption = rule.Comment;
    if (rule.Collapsed) {
        // Counts the rows up to the next separator or the end of the list: with separators at 2
        // and 6 a folded row 2 reports 3.
        int count = 0;
        for (int i = index + 1; i < RowCount() && !Row(i)->Rule->Separator; ++i)
            ++count;
        caption += " (" + Format(GlobalTranslationContainer().GetMessage(1917), { count }) + ")";
    }
    QFont font = TreeRules->font();
    font.setBold(rule.Collapsed != 0);
    painter.setFont(font);
    // White is kept for the focused, selected row while the grid has the keyboard focus. Otherwise
    // the caption is the inverse of the colour actually painted, which is the darkened one for a
    // selected row.
    const bool white = TreeRules->hasFocus() && selected && row == FocusedRow();
    painter.setPen(white ? QColor(Qt::white) : Inverse(colour));
    painter.drawText(rect.adjusted(kFoldButtonWidth + 2, 2, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
        AnsiToQString(caption));
}

// Draws the number in the width of column 0 and the raw line over the rest. As the row counts as
// one cell, selection and focus cover all of it, without the exception PaintCell makes for the
// focused cell.
void TfrmRulesEdition::PaintUnreadLine(QPainter& painter, const QRect& rect, int index, bool printing) const
{
    const TTreeRule* row = Row(index);
    const bool isFocusedRow = row == FocusedRow();
    const bool selected = !printing && !dropMode_ && (row->isSelected() || isFocusedRow);
    const QColor background = selected ? kSelectedCell : kEvenColumn;
    painter.fillRect(rect, background);
    const int numberWidth = std::min(rect.width(), TreeRules->columnWidth(0));
    QFont font = TreeRules->font();
    font.setBold(true);
    const QRect number(rect.left() + 2, rect.top() + 2, std::max(0, numberWidth - 5), rect.height() - 2);
    DrawCellText(painter, number, Qt::AlignRight | Qt::AlignVCenter, AnsiToQString(row->Cells[0].Text), font,
        Qt::black, false);
    font.setBold(false);
    font.setItalic(true);
    const QRect line(rect.left() + numberWidth + 2, rect.top() + 2, std::max(0, rect.width() - numberWidth - 3),
        rect.height() - 2);
    // The last argument is false so that an any word inside the raw line is not coloured as if it
    // had been understood.
    DrawCellText(painter, line, Qt::AlignLeft | Qt::AlignVCenter, AnsiToQString(row->Rule->UnreadLine), font,
        QColor(0x50, 0x50, 0x50), false);
    if (!printing && !dropMode_ && isFocusedRow) {
        QStyleOptionFocusRect focus;
        focus.rect = rect.adjusted(0, 0, -1, -1);
        focus.backgroundColor = background;
        focus.state = QStyle::State_KeyboardFocusChange;
        TreeRules->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, TreeRules);
    }
}

// ---- Drop mode

void TfrmRulesEdition::HighlightDropTargets(const TFWObjectDrag* drag)
{
    dropMode_ = true;
    candidates_.Clear();
    hotRow_ = hotColumn_ = -1;
    if (drag) {
        // The columns come once per drag; each row only answers for them.
        const std::vector<int> columns = AcceptingColumns(*drag);
        for (int i = 0; i < RowCount(); ++i) {
            const TRule& rule = *Row(i)->Rule;
            if (rule.IsPlainLine())
                continue;
            for (int column : columns)
                if (CanAcceptObject(*drag, rule, column))
                    candidates_.Add(i, column);
        }
    }
    TreeRules->viewport()->update();
}

void TfrmRulesEdition::EndDropHighlight()
{
    // Ending twice is harmless. That matters because a drop, the mouse release and StartCellDrag
    // each call this for the same drag.
    if (!dropMode_)
        return;
    dropMode_ = false;
    dropHighlightOwned_ = false;
    candidates_.Clear();
    hotRow_ = hotColumn_ = -1;
    TreeRules->viewport()->update();
}

// Handles enter, move, leave and drop, and returns true for each. Rule rows are recognised by
// their own MIME type first; whatever else arrives must decode as an object drag or is ignored.
bool TfrmRulesEdition::DragEvent(QEvent* event)
{
    // Leaving comes first because its event is no QDropEvent and the cast below would be wrong for
    // it. Marks set by StartCellDrag stay, so they are still there when the pointer comes back.
    if (event->type() == QEvent::DragLeave) {
        if (dropHighlightOwned_)
            EndDropHighlight();
        return true;
    }
    auto* move = static_cast<QDropEvent*>(event);
    if (move->mimeData()->hasFormat(kRowsMimeType)) {
        // Rows move only inside the frame they come from.
        if (move->mimeData()->data(kRowsMimeType) != QByteArray::number(quintptr(this)) || !editable_) {
            move->ignore();
            return true;
        }
        move->setDropAction(Qt::MoveAction);
        move->accept();
        if (event->type() == QEvent::Drop) {
            const QModelIndex index = TreeRules->indexAt(move->position().toPoint());
            // A drop below the last row has no valid index and moves the selection to the end:
            // with five rows the target is 5.
            MoveSelectionTo(index.isValid() ? index.row() : RowCount());
        }
        return true;
    }
    const std::unique_ptr<TFWObjectDrag> drag = TFWObjectDrag::FromMimeData(*move->mimeData(), session_);
    if (!drag || !editable_) {
        move->ignore();
        return true;
    }
    if (!dropMode_) {
        // A drag from another window of the program: nobody highlighted for it.
        HighlightDropTargets(drag.get());
        dropHighlightOwned_ = true;
    }
    const QModelIndex index = TreeRules->indexAt(move->position().toPoint());
    const int row = index.isValid() ? index.row() : -1;
    const int column = index.isValid() ? index.column() : -1;
    if (event->type() == QEvent::DragEnter) {
        // Entering is always allowed; the moves decide cell by cell.
        move->acceptProposedAction();
        return true;
    }
    if (event->type() == QEvent::DragMove) {
        // The grid is repainted only when the pointer enters another cell, not for every move
        // inside one.
        if (row != hotRow_ || column != hotColumn_) {
            hotRow_ = row;
            hotColumn_ = column;
            TreeRules->viewport()->update();
        }
        if (candidates_.Holds(row, column))
            move->acceptProposedAction();
        else
            move->ignore();
        return true;
    }
    // Drop
    const bool accepted = candidates_.Holds(row, column);
    TTreeRule* target = accepted ? Row(row) : nullptr;
    if (target && DropObject(*drag, *target->Rule, column)) {
        move->acceptProposedAction();
        // The order counts: RefreshRow renews the cells that FitRow then measures. Drop mode ends
        // before RulesChanged, so whatever that sets off finds the grid in its normal state.
        RefreshRow(target);
        FitRow(target);
        SelectRule(target->Rule);
        FocusColumn(column);
        EndDropHighlight();
        RulesChanged();
        return true;
    }
    move->ignore();
    EndDropHighlight();
    return true;
}

// ---- Mouse

bool TfrmRulesEdition::MousePress(QMouseEvent* event)
{
    pressedSeparator_ = nullptr;
    const QPoint point = event->position().toPoint();
    const QModelIndex index = TreeRules->indexAt(point);
    TTreeRule* row = index.isValid() ? Row(index.row()) : nullptr;
    if (row && row->Rule->Separator) {
        if (point.x() < kFoldButtonWidth) {
            pressedSeparator_ = row->Rule;
            TreeRules->viewport()->update();
            return true;
        }
        return false;
    }
    rowDragPending_ = false;
    // Only a plain left press can begin a drag; with a modifier key or another button held, no new
    // drag is prepared.
    if (!row || event->buttons() != Qt::LeftButton || event->modifiers() != Qt::NoModifier)
        return false;
    dragPending_ = false;
    std::string text;
    int image = -1;
    TFWObjectV2* object = row->Rule->IsUnread() ? nullptr : GetCellObject(*row->Rule, index.column(), text, image);
    // A null object has two meanings: with the any name as text the cell can still be dragged as
    // "any", with other text it can only serve to drag the row.
    if (!object && !SameText(text, ObjectAny().GetName())) {
        // A rule is dragged to another place from a cell after its number
        // (a kept line, which spans the row, from after its number).
        const bool afterNumber = row->Rule->IsUnread() ? point.x() >= TreeRules->columnWidth(0) : index.column() > 0;
        // Moving rows changes the list, so it needs an editable grid. Dragging an object out of a
        // cell does not, and is allowed in a read-only one.
        rowDragPending_ = editable_ && afterNumber;
        pressPoint_ = point;
        return false;
    }
    // The drag is kept in the frame because it is used later, when StartCellDrag builds its MIME
    // data, image and drop marks.
    dragObject_ = std::make_unique<TFWObjectDrag>(text, image);
    dragObject_->Object = object;
    dragPending_ = true;
    pressPoint_ = point;
    return false;
}

TfrmRulesEdition::TPendingDrag TfrmRulesEdition::PendingDrag() const
{
    return dragPending_ ? TPendingDrag::Object : rowDragPending_ ? TPendingDrag::Rows : TPendingDrag::None;
}

bool TfrmRulesEdition::MouseMove(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (event->buttons() == Qt::LeftButton && (dragPending_ || rowDragPending_)) {
        // More than two pixels along either axis start the drag. After a press at (10, 10) a move
        // to (12, 12) does nothing yet, while (13, 10) begins it.
        if (std::abs(point.x() - pressPoint_.x()) > 2 || std::abs(point.y() - pressPoint_.y()) > 2) {
            const bool cell = dragPending_;
            // Both flags are cleared before the drag starts, because QDrag::exec runs an event
            // loop of its own and further moves must not start a second drag.
            dragPending_ = rowDragPending_ = false;
            if (cell)
                StartCellDrag();
            else
                StartRowDrag();
        }
        return true;
    }
    // PaintSeparator takes the hover look of the fold button from this point, hence the repaint on
    // each free move.
    hoverPoint_ = point;
    TreeRules->viewport()->update();
    return false;
}

void TfrmRulesEdition::MouseRelease(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const QModelIndex index = TreeRules->indexAt(point);
    // The section folds only if the button is released over the same separator it was pressed on.
    // The rule is compared, not the row index; sliding off the button cancels the click.
    if (pressedSeparator_ && index.isValid() && Row(index.row())->Rule == pressedSeparator_
        && point.x() < kFoldButtonWidth)
        ToggleSection(pressedSeparator_);
    pressedSeparator_ = nullptr;
    dragPending_ = rowDragPending_ = false;
    EndDropHighlight();
    TreeRules->viewport()->update();
}

void TfrmRulesEdition::StartCellDrag()
{
    if (!dragObject_)
        return;
    // Neither the QDrag nor its data is deleted here: Qt disposes of the drag object, and
    // setMimeData takes over the data, hence the release().
    auto* drag = new QDrag(TreeRules->viewport());
    drag->setMimeData(dragObject_->ToMimeData().release());
    const QPixmap image = dragObject_->DragImage(TreeRules->font());
    if (!image.isNull())
        drag->setPixmap(image);
    // Marked before exec, which returns only when the drag is over. dropHighlightOwned_ stays
    // false, so DragEvent neither marks again nor ends the marks when the pointer leaves.
    HighlightDropTargets(dragObject_.get());
    drag->exec(Qt::CopyAction);
    EndDropHighlight();
}

void TfrmRulesEdition::StartRowDrag()
{
    auto* drag = new QDrag(TreeRules->viewport());
    auto mime = std::make_unique<QMimeData>();
    // The data names only the frame. Which rows move is settled at the drop, where MoveSelectionTo
    // takes the selection of that moment. DragEvent compares the address as text and never follows
    // it.
    mime->setData(kRowsMimeType, QByteArray::number(quintptr(this)));
    drag->setMimeData(mime.release());
    drag->exec(Qt::MoveAction);
}

// ---- Incremental search

bool ApplySearchKey(QKeyEvent* key, QTimer* timer, QWidget* bar, QString& text)
{
    // Key combinations with Ctrl are left for commands and never become search text.
    if (key->modifiers() & Qt::ControlModifier)
        return false;
    const QString typed = key->text();
    const bool backspace = key->key() == Qt::Key_Backspace;
    if (!backspace && (typed.isEmpty() || !typed.at(0).isPrint()))
        return false;
    // The running timer marks a search in progress: "a" then "b" gives "ab", but "c" after the
    // timer has stopped starts again with "c". Backspace as the first key opens the bar with an
    // empty text.
    if (!timer->isActive()) {
        text = backspace ? QString() : typed;
        timer->start();
        bar->show();
    } else if (backspace) {
        text.chop(1);
    } else {
        text += typed;
    }
    return true;
}

bool TfrmRulesEdition::HandleSearchKey(QKeyEvent* key)
{
    if (!ApplySearchKey(key, TimerSearch, panSearch, searchText_))
        return false;
    // SearchTimer lets one tick pass before it closes the bar, so a key typed just before a tick
    // does not lose the bar at once.
    searchCountdown_ = 1;
    const std::vector<int> visible = VisibleColumns();
    // Every key searches again from the first row and column, so a longer or shortened text finds
    // its first match in the grid and not the next one after the current cell.
    searchRow_ = 0;
    searchColumn_ = visible.empty() ? 0 : visible.front();
    panSearch->setText(
        AnsiToQString(GlobalTranslationContainer().GetMessage(1796)) + searchText_);
    FindNext();
    return true;
}

void TfrmRulesEdition::StartSearch()
{
    TimerSearch->start();
    panSearch->show();
    searchCountdown_ = 1;
    const std::vector<int> visible = VisibleColumns();
    searchRow_ = 0;
    searchColumn_ = visible.empty() ? 0 : visible.front();
    // Shows the prompt alone and places the start at the first cell. No search runs until a key is
    // typed or FindNext is called.
    panSearch->setText(AnsiToQString(GlobalTranslationContainer().GetMessage(1796)));
}

void TfrmRulesEdition::SearchTimer()
{
    // With the countdown at 1, the first tick only lowers it to 0 and the second stops the timer
    // and hides the bar. Each key and each match sets it back to 1.
    if (searchCountdown_ > 0) {
        --searchCountdown_;
        return;
    }
    TimerSearch->stop();
    panSearch->hide();
}

// Scans cell by cell from the stored position, along the visible columns and then down the rows,
// wrapping from the last to the first. A cell matches when its text begins with the search text.
// Without a match the selection and the stored position stay as they are.
void TfrmRulesEdition::FindNext()
{
    // searchRow_ is -1 until a search has been started, so a repeat before that does nothing.
    if (searchRow_ < 0 || searchText_.isEmpty() || RowCount() == 0)
        return;
    const std::vector<int> visible = VisibleColumns();
    if (visible.empty())
        return;
    // The list may have become shorter and the column hidden since the last match; the scan then
    // starts from the first row or the first visible column.
    int row = searchRow_ >= RowCount() ? 0 : searchRow_;
    auto place = std::find(visible.begin(), visible.end(), searchColumn_);
    size_t column = place == visible.end() ? 0 : size_t(place - visible.begin());
    const int startRow = row;
    const size_t startColumn = column;
    const std::string wanted = QStringToAnsi(searchText_);
    do {
        const TTreeRule* cells = Row(row);
        const int c = visible[column];
        // The cells of a plain line are not read; wanted is only a filler here, and the next
        // condition skips such rows.
        const std::string& text = cells->Rule->IsPlainLine() ? wanted : cells->Cells[size_t(c)].Text;
        if (!cells->Rule->IsPlainLine() && IsSearchableColumn(c) && text.size() >= wanted.size()
            && SameText(std::string_view(text).substr(0, wanted.size()), wanted)) {
            SelectRule(cells->Rule);
            FocusColumn(c);
            TreeRules->viewport()->update();
            // The stored position is the cell after the match, so that a repeat moves on. With
            // three visible columns, a match in the last one of row 4 continues at the first one
            // of row 5.
            if (++column == visible.size()) {
                column = 0;
                row = row + 1 >= RowCount() ? 0 : row + 1;
            }
            searchRow_ = row;
            searchColumn_ = visible[column];
            searchCountdown_ = 1;
            return;
        }
        if (++column == visible.size()) {
            column = 0;
            row = row + 1 >= RowCount() ? 0 : row + 1;
        }
    } while (row != startRow || column != startColumn);
}

// ---- Printing

void TfrmRulesEdition::PrintRules()
{
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        ZelShowMessage(GlobalTranslationContainer().GetMessage(1894), kMessageError);
        return;
    }
    QPrinter printer(QPrinterInfo::defaultPrinter());
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName("PrintDialog");
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The printer chosen in the dialog may still be unusable, so it is checked again before
    // painting starts.
    if (!printer.isValid()) {
        ZelShowMessage(GlobalTranslationContainer().GetMessage(1894), kMessageError);
        return;
    }
    PrintRulesTo(printer);
}

void TfrmRulesEdition::PrintRulesTo(QPrinter& printer)
{
    const std::vector<int> columns = VisibleColumns();
    int width = 0;
    for (int c : columns)
        width += TreeRules->columnWidth(c);
    QPainter painter(&printer);
    // A width of 0, with no visible column, would be divided by in the scale below.
    if (!painter.isActive() || width == 0)
        return;
    const QRect page = painter.viewport();
    // The grid's width fits the page's; the rows keep their height on screen.
    const double scale = std::min(1.0, double(page.width()) / width);
    painter.scale(scale, scale);
    // Heights are counted in the scaled units the painter now uses. A page 800 by 1000 for a grid
    // 1600 wide gives a scale of 0.5 and a usable height of 2000.
    const int pageHeight = int(page.height() / scale);
    const int headerHeight = TreeRules->header()->height();
    // One height, taken from the first row, serves all rows. When that row has no height to
    // measure, the editor's minimum is used, so y always advances.
    int rowHeight = TreeRules->visualItemRect(Row(0)).height();
    if (rowHeight <= 0)
        rowHeight = VSTEditor->MinimumRowHeight;
    // Draws at the top of the current page, so it has to follow newPage, and y must then restart
    // below it.
    const auto header = [&] {
        int x = 0;
        QFont font = TreeRules->header()->font();
        font.setBold(true);
        painter.setFont(font);
        for (int c : columns) {
            const QRect cell(x, 0, TreeRules->columnWidth(c), headerHeight);
            painter.fillRect(cell, QColor(0xE0, 0xE0, 0xE0));
            painter.setPen(Qt::darkGray);
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
            painter.setPen(Qt::black);
            painter.drawText(cell.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter, TreeRules->headerItem()->text(c));
            x += TreeRules->columnWidth(c);
        }
    };
    header();
    int y = headerHeight;
    for (int i = 0; i < RowCount(); ++i) {
        // Rows hidden on screen are not printed; a folded separator still tells in its caption how
        // many rows it holds.
        if (Row(i)->isHidden())
            continue;
        // A row that would cross the bottom goes to a new page whole. With a page of 100, a header
        // of 20 and rows of 25, three rows fit (the last ends at 95) and the fourth starts the
        // next page.
        if (y + rowHeight > pageHeight) {
            printer.newPage();
            header();
            y = headerHeight;
        }
        if (Row(i)->Rule->IsPlainLine()) {
            // A plain line is painted once across the full width. Calling PaintCell for every
            // column would repeat its caption in each of them.
            PaintCell(painter, QRect(0, y, width, rowHeight), i, 0, true);
        } else {
            int x = 0;
            // Uses the same columns and widths as the header, which keeps the cells under their
            // titles.
            for (int c : columns) {
                PaintCell(painter, QRect(x, y, TreeRules->columnWidth(c), rowHeight), i, c, true);
                x += TreeRules->columnWidth(c);
            }
        }
        y += rowHeight;
    }
}
