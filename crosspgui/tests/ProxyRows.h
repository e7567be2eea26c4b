#pragma once

#include <QSortFilterProxyModel>

#include <algorithm>
#include <vector>

// The source rows that pass a proxy's filter, ascending.
inline std::vector<int> visibleSourceRows(const QSortFilterProxyModel &proxy)
{
    std::vector<int> rows;
    for (int r = 0; r < proxy.rowCount(); ++r)
        rows.push_back(proxy.mapToSource(proxy.index(r, 0)).row());
    std::sort(rows.begin(), rows.end());
    return rows;
}
