/*
 * Serves the rows of a data set to Qt views through a small store of rendered rows. data() and
 * multiData() lead through RoleValue to Shown, which renders a cell on first demand into the row
 * slot that Kept supplies. The store is mutable and changes inside const methods, so a reference
 * to a kept cell holds only until its slot is filled again or the store is forgotten. The data set
 * is not owned, and a new stamp on it makes the kept rows void.
 */
#include "logdesk/data/LogTableModel.h"

#include "commonlib/AnsiText.h"
#include "logdesk/data/LogCellText.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

// The shown text of a cell's text in the code page (utf8: decoded from
// UTF-8, every character kept), cut after the longest shown number of
// characters. Plain ASCII, the same in both, is written over the cell's own
// string, whose room serves again.
void SetShownText(QString& shown, std::string_view text, bool utf8 = false)
{
    constexpr qsizetype longest = TLogTableModel::MaxShownLength;
    const QLatin1StringView cut("...");
    if (IsAsciiText(text)) {
        shown = QLatin1StringView(text.data(), std::min(static_cast<qsizetype>(text.size()), longest));
        // In ASCII one byte is one character, so a text of 2500 bytes shows its first 2000 and the
        // dots.
        if (static_cast<qsizetype>(text.size()) > longest)
            shown += cut;
        return;
    }
    shown = utf8 ? DecodeUtf8Text(text) : AnsiToQString(text);
    // The size counts UTF-16 units, of which there are never fewer than characters, so a string
    // this short needs no counting.
    if (shown.size() <= longest)
        return;
    // A character beyond the first plane takes two units of the string.
    qsizetype end = 0;
    // A surrogate pair counts as one character and is stepped over whole, so the cut cannot split
    // it: 2000 such pairs take 4000 units and stay uncut.
    for (qsizetype characters = 0; characters < longest && end < shown.size(); ++characters)
        end += shown[end].isHighSurrogate() && end + 1 < shown.size() && shown[end + 1].isLowSurrogate() ? 2 : 1;
    if (end < shown.size()) {
        shown.truncate(end);
        shown += cut;
    }
}

} // namespace

TLogTableModel::TLogTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{
    // How each column's cells are made, decided once for its field.
    kinds_.reserve(LogFields().size());
    // The position in kinds_ is the column number, and its size is the limit that index() checks
    // columns against.
    for (size_t field = 0; field < LogFields().size(); ++field)
        kinds_.push_back(LogCellKind(static_cast<int>(field)));
}

void TLogTableModel::SetDataSet(const TSimpleDataSet* dataSet)
{
    beginResetModel();
    // Without this, changes to the former data set would go on resetting the model.
    if (dataSet_)
        disconnect(dataSet_, nullptr, this, nullptr);
    dataSet_ = dataSet;
    // Has to follow the assignment, because Forget takes the stamp of the new data set. Comparing
    // stamps alone would not do, as two data sets might carry the same one.
    Forget();
    if (dataSet_) {
        // The data set's two signals bracket the model reset, so they have to come in pairs. The
        // kept rows need no clearing here: Kept notices the new stamp.
        connect(dataSet_, &TSimpleDataSet::AboutToChange, this, &TLogTableModel::beginResetModel);
        connect(dataSet_, &TSimpleDataSet::Changed, this, &TLogTableModel::endResetModel);
    }
    endResetModel();
}

void TLogTableModel::Forget() const
{
    // Row numbers start at 0, so -1 matches none and the slot is filled anew on next use. Its
    // strings and vectors stay allocated.
    for (TKeptRow& kept : kept_)
        kept.Row = -1;
    keptStamp_ = dataSet_ ? dataSet_->Stamp() : 0;
}

QModelIndex TLogTableModel::index(int row, int column, const QModelIndex& parent) const
{
    // A row of the data set and a field of the log model; no children.
    return !parent.isValid() && dataSet_ && row >= 0 && column >= 0 && row < dataSet_->RowCount()
                   && static_cast<size_t>(column) < kinds_.size()
               ? createIndex(row, column)
               : QModelIndex();
}

int TLogTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !dataSet_ ? 0 : dataSet_->RowCount();
}

int TLogTableModel::columnCount(const QModelIndex& parent) const
{
    static const int count = static_cast<int>(LogFields().size());
    return parent.isValid() ? 0 : count;
}

void TLogTableModel::SetView(TView view)
{
    view_ = std::move(view);
    // The kept contexts were filled from the old view and must be gone before dataChanged makes
    // the views ask again.
    Forget();
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// The context points into the source, and a row's own number is a view of source.Line, so the
// source must stay in place and unchanged as long as the context is used.
TLogRowContext TLogTableModel::RowContext(TRowSource& source) const
{
    TLogRowContext context;
    context.Type = view_.Type;
    context.TimeMode = view_.TimeMode;
    context.StationOffset = view_.StationOffset;
    context.ApplianceOffset = view_.ApplianceOffset;
    context.DatabaseSource = view_.DatabaseSource;
    context.ApplianceName = view_.ApplianceName;
    static const int lineField = LogFieldIndex("line");
    source.DataSet->RowValues(source.Row, source.Values);
    // A row without a "line" value is numbered by the data set.
    if (lineField >= 0 && source.Values[static_cast<size_t>(lineField)].empty()) {
        source.Line = source.DataSet->ValueText(source.Row, lineField);
        source.Values[static_cast<size_t>(lineField)] = source.Line;
    }
    context.Values = &source.Values;
    return context;
}

// Renders afresh from a source of its own and leaves the kept rows alone. A data set must be
// attached and the row must exist, as neither is checked.
TLogCellLook TLogTableModel::Look(int row, int column) const
{
    TRowSource source;
    source.DataSet = dataSet_;
    source.Row = row;
    return RenderLogCell(column, RowContext(source));
}

// Needs an attached data set, which Holds has checked for data() and multiData().
TLogTableModel::TKeptRow& TLogTableModel::Kept(int row) const
{
    if (dataSet_->Stamp() != keptStamp_)
        Forget();
    // Sized once and never again: moving the slots would break the contexts that point into their
    // own sources.
    if (kept_.empty())
        kept_.resize(kKeptRows);
    // Rows 5 and 37 share slot 5, so any 32 rows in sequence fit together, and a row further off
    // replaces an older one.
    TKeptRow& kept = kept_[static_cast<size_t>(row % kKeptRows)];
    if (kept.Row != row) {
        kept.Row = row;
        // A number not used before makes every cell of the slot outdated at once, without clearing
        // them. It starts at 1, since 0 marks a cell never filled.
        kept.Filled = ++fillings_;
        kept.Source.DataSet = dataSet_;
        kept.Source.Row = row;
        kept.Context = RowContext(kept.Source);
        LogRowFacts(kept.Context, kept.Facts);
        kept.Hint = kept.Facts.Hint.empty() ? QString() : AnsiToQString(kept.Facts.Hint);
        kept.Cells.resize(LogFields().size());
    }
    return kept;
}

const TLogTableModel::TShownCell& TLogTableModel::Shown(int row, int column) const
{
    TKeptRow& kept = Kept(row);
    TShownCell& cell = kept.Cells[static_cast<size_t>(column)];
    // The cell was already rendered for this filling of the row, perhaps for another role.
    if (cell.Filled == kept.Filled)
        return cell;
    cell.Filled = kept.Filled;
    const TLogCellKind kind = kinds_[static_cast<size_t>(column)];
    // Ordinary columns skip RenderLogCell and use facts worked out once per row. Every member has
    // to be set, because the cell may still hold what another row left in it.
    if (kind != TLogCellKind::Special) {
        // The row's value as it is, the row's background and hint.
        SetShownText(cell.Text, TrimmedLogValue(kept.Context.Value(column)), kind == TLogCellKind::Utf8);
        // With both hints null the assignment would change nothing.
        if (!cell.Hint.isNull() || !kept.Hint.isNull())
            cell.Hint = kept.Hint;
        cell.Background = kept.Facts.Background;
        cell.Icons = TIconList::None;
        cell.Icon = -1;
        cell.Centred = false;
        return cell;
    }
    // One look per row is used again for each of its special cells, so its content counts only
    // until the next one is rendered.
    TLogCellLook& look = kept.Look;
    RenderLogCell(column, kept.Context, kept.Facts, look);
    SetShownText(cell.Text, look.Text, look.Utf8);
    cell.Hint = look.Hint.empty() ? QString() : AnsiToQString(look.Hint);
    cell.Background = look.Background;
    cell.Icons = look.Icons;
    cell.Icon = look.Icon;
    cell.Centred = look.Centred;
    return cell;
}

QVariant TLogTableModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::DisplayRole)
        return Holds(index) ? QVariant(Shown(index.row(), index.column()).Text) : QVariant();
    const TShownCell* cell = nullptr;
    return Holds(index) ? RoleValue(index, role, cell) : QVariant();
}

void TLogTableModel::multiData(const QModelIndex& index, QModelRoleDataSpan roleDataSpan) const
{
    const bool held = Holds(index);
    // Shared by all roles of the call: the first that needs the rendered cell looks it up, the
    // rest use the same pointer.
    const TShownCell* cell = nullptr;
    for (QModelRoleData& roleData : roleDataSpan)
        if (held)
            roleData.setData(RoleValue(index, roleData.role(), cell));
        else
            roleData.clearData();
}

QVariant TLogTableModel::RoleValue(const QModelIndex& index, int role, const TShownCell*& shown) const
{
    // Alignment, the raw value and unknown roles are settled here, before any cell is rendered.
    switch (role) {
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(LogFields()[static_cast<size_t>(index.column())].Kind == TFieldKind::Number
                                       ? Qt::AlignRight | Qt::AlignVCenter
                                       : Qt::AlignLeft | Qt::AlignVCenter);
    case RawValueRole:
        // Read from the data set each time, neither trimmed nor cut.
        return AnsiToQString(dataSet_->ValueText(index.row(), index.column()));
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
    case Qt::BackgroundRole:
    case IconListRole:
    case IconRole:
    case CentredRole:
        break;
    default:
        return {};
    }
    if (!shown)
        shown = &Shown(index.row(), index.column());
    const TShownCell& cell = *shown;
    switch (role) {
    case IconListRole:
        return static_cast<int>(cell.Icons);
    case IconRole:
        // Without an icon list a number would mean nothing, so -1 is given whatever the cell
        // holds.
        return cell.Icons == TIconList::None ? -1 : cell.Icon;
    case CentredRole:
        return cell.Centred;
    case Qt::BackgroundRole:
        // An invalid colour becomes an empty value, which leaves the background to the view.
        return cell.Background.isValid() ? QVariant(cell.Background) : QVariant();
    case Qt::ToolTipRole:
        // Without a hint the tooltip falls through to the shown text, cut as in the cell.
        if (!cell.Hint.isEmpty())
            return cell.Hint;
        break;
    default:
        break;
    }
    return cell.Text;
}

QVariant TLogTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers, other roles and sections out of range are left to Qt's default.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= static_cast<int>(LogFields().size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromLatin1(LogFields()[static_cast<size_t>(section)].Caption);
}
