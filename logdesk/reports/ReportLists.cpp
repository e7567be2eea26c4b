/*
 * Gives the numbered lists their common behaviour: sorting and selecting by number, the file
 * dialogs, the keys and the sending of the documents. The base form handles the buttons and keys
 * itself and passes the real work to the overrides of the derived class. RefillAndUpload ties the
 * pieces together: it rebuilds the rows, restores a position and then sends behind a wait window.
 */
#include "logdesk/reports/ReportLists.h"

#include "logdesk/reports/ConnAutoReport.h"

#include "commonlib/MessageTable.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelFile.h"
#include "compo/ZelMessageDlg.h"
#include "compo/FNewWaitForm.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"

bool TNumberedItem::operator<(const QTreeWidgetItem& other) const
{
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    if (column != 0)
        return QTreeWidgetItem::operator<(other);
    // Text order would put "10" before "9"; as numbers 9 comes first.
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
    // Leaving here also protects the clamp below, whose upper bound would be -1 for an empty grid.
    if (count == 0)
        return;
    // With three rows, position 5 gives row 2 and position -1 gives row 0, so a position taken
    // before rows were deleted can still be used.
    QTreeWidgetItem* item = grid.topLevelItem(std::clamp(position, 0, count - 1));
    grid.clearSelection();
    grid.setCurrentItem(item);
    item->setSelected(true);
}

bool MayReplaceFile(const TPath& path)
{
    // The question is put only when the file exists; a new file is accepted without a word.
    return !SafeFileExists(path)
           || ZelConfirm(GlobalTranslationContainer().GetMessageFmt(1064, {PathToAnsi(path)}), kMessageWarning);
}

void ExportFiltersBeside(TConnAutoReport& link, const TPath& path)
{
    const TPath filters = path.WithSuffix(".filters");
    if (!link.FiltersDocument().WriteLinesToFile(filters)) {
        ZelShowMessage(TranslateResourceString("File export error: You should verify that you can write the file in that folder."),
                       kMessageError);
        return;
    }
    ZelShowMessage(TranslateResourceString("Take care, filters have been exported in another file named") + " " + PathToAnsi(filters),
                   kMessageWarning);
}

bool UploadWaiting(TConnAutoReport& link, QObject* owner)
{
    TWaitObjectForm wait(owner, true);
    wait.ShowWait(GlobalTranslationContainer().GetMessage(728));
    // The result is held back so that the wait window is hidden before the caller goes on, whether
    // the upload worked or not.
    const bool sent = link.UploadDatas();
    wait.HideWait(true);
    return sent;
}

// The button handlers keep the two titles as bare pointers, so the texts must outlive the form, as
// string literals do.
TforDefinitionList::TforDefinitionList(TConnAutoReport& link, const QStringList& columns, const char* importTitle,
                                       const char* exportTitle, QWidget* owner)
    : TforBasicList(owner)
    , link_(link)
{
    static constexpr const char* kFileFilter = "Text file (*.txt);;All file (*.*)";
    dxtList->setHeaderLabels(columns);
    dxtList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dxtList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    dxtList->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    dxtList->setSortingEnabled(true);
    dxtList->sortByColumn(0, Qt::AscendingOrder);
    dxtList->installEventFilter(this);
    connect(bDelete, &QPushButton::clicked, this, [this] { bDeleteClick(); });
    connect(bImport, &QPushButton::clicked, this, [this, importTitle] {
        const QString path = QFileDialog::getOpenFileName(this, importTitle, QString(), kFileFilter);
        if (!path.isEmpty())
            ImportFrom(QStringToPath(path));
    });
    connect(bExport, &QPushButton::clicked, this, [this, exportTitle] {
        QFileDialog dialog(this, exportTitle, QString(), kFileFilter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix("txt");
        dialog.setOption(QFileDialog::DontConfirmOverwrite);   // asked before the export itself
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            ExportTo(QStringToPath(dialog.selectedFiles().front()));
    });
}

void TforDefinitionList::showEvent(QShowEvent* event)
{
    TforBasicList::showEvent(event);
    // Fill is pure virtual here and cannot be called from this class's constructor, so the first
    // show runs it. Later shows leave the rows and the selection alone.
    if (!shown_) {
        shown_ = true;
        Fill();
        FocusRow(*dxtList, 0);
    }
}

bool TforDefinitionList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dxtList && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete) {
            bDeleteClick();
            // Returning true ends the event here, so the grid does not handle the same key a
            // second time.
            return true;
        }
        if (key->matches(QKeySequence::SelectAll)) {
            dxtList->selectAll();
            return true;
        }
    }
    return TforBasicList::eventFilter(watched, event);
}

// Takes a position rather than an item, because the items may no longer exist once Fill has
// rebuilt the grid.
void TforDefinitionList::RefillAndUpload(int position)
{
    Fill();
    FocusRow(*dxtList, position);
    UploadWaiting(link_, this);
}

int TforDefinitionList::CurrentPosition() const
{
    // Without a current row the position is 0, which FocusRow accepts even when the grid is empty.
    return dxtList->currentItem() ? dxtList->indexOfTopLevelItem(dxtList->currentItem()) : 0;
}
