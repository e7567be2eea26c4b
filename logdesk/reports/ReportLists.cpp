#include "logdesk/reports/ReportLists.h"

#include "logdesk/reports/ConnAutoReport.h"

#include "commonlib/MessageTable.h"
#include "compo/FNewWaitForm.h"

#include <QTreeWidget>

bool TNumberedItem::operator<(const QTreeWidgetItem& other) const
{
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    if (column != 0)
        return QTreeWidgetItem::operator<(other);
    return text(0).toInt() < other.text(0).toInt();
}

std::vector<int32_t> SelectedNumbers(const QTreeWidget& grid)
{
    std::vector<int32_t> numbers;
    for (int i = 0; i < grid.topLevelItemCount(); ++i)
        if (grid.topLevelItem(i)->isSelected())
            numbers.push_back(grid.topLevelItem(i)->text(0).toInt());
    return numbers;
}

void FocusRow(QTreeWidget& grid, int position)
{
    const int count = grid.topLevelItemCount();
    if (count == 0)
        return;
    QTreeWidgetItem* item = grid.topLevelItem(std::clamp(position, 0, count - 1));
    grid.clearSelection();
    grid.setCurrentItem(item);
    item->setSelected(true);
}

bool UploadWaiting(TConnAutoReport& link, QObject* owner)
{
    TWaitObjectForm wait(owner, true);
    wait.ShowWait(GlobalTranslationContainer().GetMessage(728));
    const bool sent = link.UploadDatas();
    wait.HideWait(true);
    return sent;
}
