#pragma once

// What the report list and the section list share: rows sorted by their
// number, the numbers of the selected rows, and the upload of the documents
// behind a wait window.

#include <QTreeWidgetItem>

#include <cstdint>
#include <vector>

class QObject;
class QTreeWidget;
class TConnAutoReport;

// A row whose first column sorts by its number (0 when it is no number), the
// other columns as text.
class TNumberedItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override;
};

// The numbers of the selected rows, in the grid's order.
std::vector<int32_t> SelectedNumbers(const QTreeWidget& grid);
// Selects and focuses the row at the position (the last one beyond the end).
void FocusRow(QTreeWidget& grid, int position);

// "Sending configuration..." while the link sends its documents.
bool UploadWaiting(TConnAutoReport& link, QObject* owner);
