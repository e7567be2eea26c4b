#pragma once

// What the report list and the section list share: rows sorted by their
// number, the numbers of the selected rows, and the upload of the documents
// behind a wait window.

#include "commonlib/FileSystemName.h"
#include "compo/BasicList.h"

#include <QTreeWidgetItem>

#include <cstdint>
#include <string>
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

// Asks before a file is replaced (numbered message 1064); true when it may be written.
bool MayReplaceFile(const TPath& path);
// The ".filters" file written beside an export, with the warning that tells its name.
void ExportFiltersBeside(TConnAutoReport& link, const TPath& path);

// "Sending configuration..." while the link sends its documents.
bool UploadWaiting(TConnAutoReport& link, QObject* owner);

// The base of the report and section lists: rows sorted by number, several
// selected at once (Ctrl+A all), the Delete key, and the file dialogs of
// "Import..." and "Export...".
class TforDefinitionList : public TforBasicList {
    Q_OBJECT
public:
    TforDefinitionList(TConnAutoReport& link, const QStringList& columns, const char* importTitle,
                       const char* exportTitle, QWidget* owner);

    // What "Import..." and "Export..." do once the file is chosen.
    virtual void ImportFrom(const TPath& path) = 0;
    virtual void ExportTo(const TPath& path) = 0;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    virtual void Fill() = 0;
    virtual void bDeleteClick() = 0;
    // The grid refilled, the row at the position focused, the documents sent.
    void RefillAndUpload(int position);
    int CurrentPosition() const;

    TConnAutoReport& link_;

private:
    bool shown_ = false;
};
