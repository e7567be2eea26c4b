#pragma once

#include "crosspgui/addressbook/AddressBookEntry.h"
#include "crosspgui/common/BasicDialogWidget.h"

#include <QList>
#include <QModelIndex>

class AddressBookModel;
class AddressBookSortModel;
class FilterWidget;
class QCheckBox;
class QLabel;
class QPushButton;
class QSettings;
class TreeView;
class TreeViewColumnsMenu;

// The list of the address book's firewall entries with the buttons to add,
// edit, remove, import and export them.
class AddressBookWidget : public BasicDialogWidget {
    Q_OBJECT
public:
    // Without settings the widget keeps its column layout in its own.
    AddressBookWidget(bool multipleSelection, QSettings* settings);
    ~AddressBookWidget() override;

    // False when the user cancelled the editor of a proposed entry.
    bool prepare(const QList<AddressBookEntry>& proposedEntries, bool selectionMode);
    AddressBookEntry* currentEntry() const;
    QList<AddressBookEntry*> selectedEntries() const;
    QList<AddressBookEntry> chosenEntries() const;
    QStringList otherEntryNames(const QString& name) const;
    // After the book's entries were replaced: the list shows them anew.
    void entriesReplaced();

    // In selection mode OK needs a current entry; then the window saves
    // the book, and stays open when that fails.
    bool validate() override;
    void apply() override;
    void cancel() override;

public slots:
    void on_pushButtonAdd_clicked();
    void on_pushButtonModify_clicked();
    void on_pushButtonRemove_clicked();
    void on_treeView_doubleClicked(const QModelIndex& index);
    void on_checkBoxDisplayPasswords_clicked();
    void on_pushButtonImport_clicked();
    void on_pushButtonExport_clicked();
    void rowCountChanged();
    void enterActivated();
    void spaceActivated();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool addProposedEntries(const QList<AddressBookEntry>& proposedEntries);
    void addEntry();
    void editCurrentEntry();
    void removeSelectedEntries();
    void makeSourceRowCurrent(int sourceRow);
    void makeViewRowCurrent(int viewRow);
    void importBookFile(const QString& path);
    void importProject(const QString& path);

    bool selectionMode = false;
    AddressBookModel* model;
    AddressBookSortModel* sortModel;
    TreeViewColumnsMenu* columnsMenu;
    FilterWidget* filterWidget;
    TreeView* treeView;
    QPushButton* pushButtonAdd;
    QPushButton* pushButtonModify;
    QPushButton* pushButtonRemove;
    QCheckBox* checkBoxDisplayPasswords;
    QPushButton* pushButtonImport;
    QPushButton* pushButtonExport;
    QLabel* labelItemsNum;
};
