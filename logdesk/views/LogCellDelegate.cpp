/*
 * Paints the log grid's cells according to the row's kind and the picture number the model gives
 * through its roles. Group rows are left to the grid, footer rows go to PaintFooterCell, and cells
 * without a picture take the standard painting. For the others the style draws the cell without
 * its text, then the picture and the text are placed over it. LogIconPicture keeps the loaded
 * pictures for the whole run.
 */
#include "logdesk/views/LogCellDelegate.h"

#include "compo/IRes.h"
#include "logdesk/data/LogGroupModel.h"
#include "logdesk/data/LogModel.h"
#include "logdesk/data/LogTableModel.h"
#include "logdesk/views/GridFooter.h"

#include <QApplication>
#include <QPainter>

#include <map>
#include <utility>

namespace {

constexpr int kIconLeft = 4;
constexpr int kTextLeft = 20;
constexpr int kSeverityTextLeft = 22;

// The numbers the grid uses, each with the resource picture that shows it.
const std::map<std::pair<TIconList, int>, TTavrikRes>& Pictures()
{
    using L = TIconList;
    // The list is part of the key because the same number means different pictures: 43 is the
    // alarm in Common and the sheet in Hot.
    static const std::map<std::pair<TIconList, int>, TTavrikRes> pictures{
        {{L::Common, 5}, nrOk_16x16},            // pass
        {{L::Common, 9}, nrPlanete_16x16},       // from remote
        {{L::Common, 10}, nrNetwork_16x16},      // local
        {{L::Common, 15}, nrOk_16x16},           // solution: yes
        {{L::Common, 18}, nrAlarm_16x16},        // major
        {{L::Common, 19}, nrWarning_16x16},      // minor
        {{L::Common, 20}, nrForbidden_16x16},    // block
        {{L::Common, 29}, nrCancel_16x16},       // solution: no
        {{L::Common, 35}, nrInterrogation_16x16}, // help page
        {{L::Common, 38}, nrBe_Carefull_16x16},  // infected, ads
        {{L::Common, 39}, nrSwap_16x16},         // delegated
        {{L::Common, 43}, nrAlarm_16x16},        // critical
        {{L::Common, 44}, nrFlag_Red_16x16},     // high
        {{L::Common, 45}, nrWarning_16x16},      // medium
        {{L::Common, 46}, nrInformation_16x16},  // low
        {{L::Common, 47}, nrInterrogation_16x16}, // failed, unknown
        {{L::Hot, 30}, nrUser_Red_16x16},        // target
        {{L::Hot, 43}, nrSheet_16x16},           // packet
    };
    return pictures;
}

} // namespace

QPixmap LogIconPicture(TIconList list, int number)
{
    static std::map<std::pair<TIconList, int>, QPixmap> loaded;
    const std::pair<TIconList, int> key{list, number};
    if (const auto it = loaded.find(key); it != loaded.end())
        return it->second;
    const auto picture = Pictures().find(key);
    QImage image;
    // A failure is not stored in the cache, so the next call for this number tries to load the
    // picture again.
    if (picture == Pictures().end() || !LoadResLibrary()
        || !LoadResBitmap(picture->second, &image, rs16x16, false, false, clNone))
        return {};
    return loaded.emplace(key, QPixmap::fromImage(image)).first->second;
}

void TLogCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    switch (index.data(TLogGroupModel::RowKindRole).toInt()) {
    case TLogGroupModel::rkGroup:
        return; // the grid draws a group row across its cells
    case TLogGroupModel::rkFooter:
        // Only the summed columns have a footer cell.
        painter->fillRect(option.rect, option.palette.window());
        if (const QString text = index.data().toString(); !text.isEmpty())
            PaintFooterCell(*painter, option.rect, text, option.widget);
        return;
    default:
        break;
    }
    const QPixmap picture = LogIconPicture(static_cast<TIconList>(index.data(TLogTableModel::IconListRole).toInt()),
                                           index.data(TLogTableModel::IconRole).toInt());
    if (picture.isNull()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    // The text is taken out before the style draws, or it would appear twice: once at the style's
    // own place and once beside the picture. The style still draws the background and the
    // selection.
    const QString text = item.text;
    item.text.clear();
    QStyle* style = item.widget ? item.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);

    const QRect cell = option.rect;
    // In logical pixels, as the cell's rectangle is: a pixmap of 32 pixels at a ratio of 2 counts
    // as 16. In a cell 20 high its top is then 2 below the cell's.
    const QSize size = picture.deviceIndependentSize().toSize();
    const int top = cell.top() + (cell.height() - size.height()) / 2;
    if (index.data(TLogTableModel::CentredRole).toBool()) {
        painter->drawPixmap(cell.left() + (cell.width() - size.width()) / 2, top, picture);
        return;
    }
    painter->drawPixmap(cell.left() + kIconLeft, top, picture);
    // Looked up at the first cell that gets here and kept, as this runs for each painted cell.
    static const int severityColumn = LogFieldIndex("severity");
    const bool severity = index.column() == severityColumn;
    // A cell 100 wide leaves 78 for the text: 20 off the left and 2 off the right, or 76 in the
    // severity column.
    const QRect textArea = cell.adjusted(severity ? kSeverityTextLeft : kTextLeft, 0, -2, 0);
    // The view goes on to use this painter for other cells, so the pen and font set here must not
    // stay in it.
    painter->save();
    painter->setPen(item.palette.color(item.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(item.font);
    painter->drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter,
                      item.fontMetrics.elidedText(text, Qt::ElideRight, textArea.width()));
    painter->restore();
}

QSize TLogCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // The wider of the two text offsets is added for every column, so a column sized to its
    // contents has room for picture and text.
    if (index.data(TLogTableModel::IconRole).toInt() >= 0)
        size.rwidth() += kSeverityTextLeft;
    return size;
}
