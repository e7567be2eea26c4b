/*
 * Runs the address-book window's list: showing, filtering, adding, editing, removing, importing
 * and exporting firewall entries. The tree shows a sort model laid over AddressBookModel, which
 * reads the AddressBook singleton, so a row in the view must be mapped to its source row before
 * the book is asked for an entry. prepare() opens an edit on the book and has to run before the
 * window is used; validate() leads to saving and cancel() calls cancelEdit(). Changes go into the
 * book first, then the model is notified so that the view follows.
 */
#include "crosspgui/addressbook/AddressBookWidget.h"

#include "commonlib/AnsiField.h"
#include "commonlib/AnsiText.h"

#include "crosspgui/addressbook/AddressBook.h"
#include "crosspgui/addressbook/AddressBookDialog.h"
#include "crosspgui/addressbook/AddressBookItemDialog.h"
#include "crosspgui/addressbook/AddressBookModel.h"
#include "crosspgui/addressbook/AddressBookSortModel.h"
#include "crosspgui/addressbook/EnvelopeCipher.h"
#include "crosspgui/addressbook/PasswordDialog.h"
#include "crosspgui/common/FilterWidget.h"
#include "crosspgui/common/MessageDialogs.h"
#include "crosspgui/common/TreeView.h"
#include "crosspgui/common/TreeViewColumnsMenu.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

namespace {

AddressBook* book()
{
    return AddressBook::instance();
}

QString bookTitle()
{
    return AddressBookWidget::tr("Address book");
}

// The text after the last dot of the file name; dots in folder names do not count. "book.old.dat"
// gives "dat", while "book" and "book." both give an empty text.
QString suffixOf(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QPushButton* makeButton(
    QWidget* parent, const char* name, const QString& text, const QString& toolTip, const char* icon)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(toolTip);
    button->setIcon(QIcon(QString::fromLatin1(icon)));
    return button;
}

} // namespace

// The model gets no parent here, so the destructor has to delete it.
AddressBookWidget::AddressBookWidget(bool multipleSelection, QSettings* settings)
    : model(new AddressBookModel)
{
    // Without settings from the caller, a default QSettings owned by this widget serves the
    // columns menu.
    if (!settings)
        settings = new QSettings(this);
    resize(691, 370);
    auto* gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(6);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    filterWidget = new FilterWidget(this);
    filterWidget->setObjectName(QStringLiteral("filterWidget"));
    gridLayout->addWidget(filterWidget, 0, 0);
    treeView = new TreeView(this);
    treeView->setObjectName(QStringLiteral("treeView"));
    treeView->setUniformRowHeights(true);
    treeView->setItemsExpandable(false);
    treeView->setSortingEnabled(true);
    treeView->header()->setSectionsMovable(false);
    if (multipleSelection)
        treeView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    gridLayout->addWidget(treeView, 1, 0);

    auto* vboxLayout = new QVBoxLayout;
    vboxLayout->setObjectName(QStringLiteral("vboxLayout"));
    vboxLayout->setSpacing(6);
    vboxLayout->setContentsMargins(0, 0, 0, 0);
    pushButtonAdd = makeButton(
        this, "pushButtonAdd", tr("&Add"), tr("Create a new address"), ":/Resources/16x16/addrbook_add.png");
    pushButtonModify = makeButton(this, "pushButtonModify", tr("&Modify"), tr("Modify the focused address"),
        ":/Resources/16x16/addrbook_edit.png");
    pushButtonRemove = makeButton(this, "pushButtonRemove", tr("&Remove"), tr("Remove the focus address"),
        ":/Resources/16x16/addrbook_remove.png");
    checkBoxDisplayPasswords = new QCheckBox(tr("Display passwords"), this);
    checkBoxDisplayPasswords->setObjectName(QStringLiteral("checkBoxDisplayPasswords"));
    checkBoxDisplayPasswords->setToolTip(tr("Display all addresses passwords"));
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::HLine);
    frame->setFrameShadow(QFrame::Raised);
    pushButtonImport = makeButton(this, "pushButtonImport", tr("&Import"), tr("Import a formatted address book file"),
        ":/Resources/16x16/import.png");
    pushButtonImport->setIconSize(QSize(16, 16));
    pushButtonExport = makeButton(this, "pushButtonExport", tr("&Export"), tr("Export a formatted address book file"),
        ":/Resources/16x16/export.png");
    // The text is a placeholder until rowCountChanged() writes the count.
    labelItemsNum = new QLabel(tr("<to fill>"), this);
    labelItemsNum->setObjectName(QStringLiteral("labelItemsNum"));
    labelItemsNum->setFrameShape(QFrame::Panel);
    labelItemsNum->setFrameShadow(QFrame::Sunken);
    // The casts give the braced list a single element type, without which the loop would not
    // compile.
    for (QWidget* widget : { static_cast<QWidget*>(pushButtonAdd), static_cast<QWidget*>(pushButtonModify),
             static_cast<QWidget*>(pushButtonRemove), static_cast<QWidget*>(checkBoxDisplayPasswords),
             static_cast<QWidget*>(frame), static_cast<QWidget*>(pushButtonImport),
             static_cast<QWidget*>(pushButtonExport) })
        vboxLayout->addWidget(widget);
    vboxLayout->addItem(new QSpacerItem(128, 131, QSizePolicy::Minimum, QSizePolicy::Expanding));
    vboxLayout->addWidget(labelItemsNum);
    gridLayout->addLayout(vboxLayout, 1, 1);
    setTabOrder(treeView, pushButtonAdd);
    setTabOrder(pushButtonAdd, pushButtonModify);
    setTabOrder(pushButtonModify, pushButtonRemove);
    setTabOrder(pushButtonRemove, checkBoxDisplayPasswords);
    setTabOrder(checkBoxDisplayPasswords, pushButtonImport);
    setTabOrder(pushButtonImport, pushButtonExport);

    // The filter acts on the sort model, not on the book: a hidden entry still counts in the book
    // and keeps its source row.
    sortModel = new AddressBookSortModel(this);
    sortModel->setSourceModel(model);
    treeView->setModel(sortModel);
    filterWidget->setProxyModel(sortModel);
    columnsMenu
        = new TreeViewColumnsMenu(treeView, QStringLiteral("AddressBook"), QStringLiteral("treeView"), settings);
    // In ascending order of names until the user sorts otherwise.
    treeView->sortByColumn(0, Qt::AscendingOrder);
    columnsMenu->restoreColumns(QStringList());

    auto* modifyAction = new QAction(tr("&Modify", "Address book contextual menu"), this);
    modifyAction->setObjectName(QStringLiteral("actionModify"));
    connect(modifyAction, &QAction::triggered, this, &AddressBookWidget::editCurrentEntry);
    auto* removeAction = new QAction(tr("&Remove", "Address book contextual menu"), this);
    removeAction->setObjectName(QStringLiteral("actionRemove"));
    connect(removeAction, &QAction::triggered, this, &AddressBookWidget::removeSelectedEntries);
    treeView->addMenuAction(modifyAction);
    treeView->addMenuAction(removeAction);
    // Lets eventFilter() see the keys pressed in the list before the tree handles them.
    treeView->installEventFilter(this);

    auto* enter = new QShortcut(QKeySequence(Qt::Key_Return), this);
    // Window-wide, so the key works wherever the focus is in the window, not just in the list.
    enter->setContext(Qt::WindowShortcut);
    connect(enter, &QShortcut::activated, this, &AddressBookWidget::enterActivated);
    auto* space = new QShortcut(QKeySequence(Qt::Key_Space), this);
    space->setContext(Qt::WindowShortcut);
    connect(space, &QShortcut::activated, this, &AddressBookWidget::spaceActivated);
    connect(model, &QAbstractItemModel::rowsInserted, this, &AddressBookWidget::rowCountChanged);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &AddressBookWidget::rowCountChanged);
    // A save, of this window or another part of the program, took in or let go of entries.
    connect(book(), &AddressBook::entriesChangedBySave, this, &AddressBookWidget::entriesReplaced);
    // Connects the on_<object name>_<signal> slots. It finds the children by the object names set
    // above, so it must come after their creation, and renaming a button or the tree without its
    // slot leaves that slot unconnected.
    QMetaObject::connectSlotsByName(this);
}

// The view and the sort model are children and outlive this body, so both are detached before the
// model they read is deleted.
AddressBookWidget::~AddressBookWidget()
{
    treeView->setModel(nullptr);
    sortModel->setSourceModel(nullptr);
    delete model;
}

bool AddressBookWidget::prepare(const QList<AddressBookEntry>& proposedEntries, bool selection)
{
    selectionMode = selection;
    model->refresh();
    // Comes before the proposals are added, so that those additions fall within the edit that
    // cancel() gives up.
    book()->beginEdit();
    if (proposedEntries.isEmpty())
        makeViewRowCurrent(0);
    else if (!addProposedEntries(proposedEntries))
        return false;
    // Needed even though the model's signals are connected: when no entry is added, no signal
    // comes and the label would keep its placeholder.
    rowCountChanged();
    // The slot is looked up by name at run time, so the compiler will not notice if it is renamed.
    QMetaObject::invokeMethod(columnsMenu, "autoResizeColumnsToContents");
    return true;
}

// Offers each proposal in turn for editing, passing over those whose address and login the book
// already has. Cancelling one ends the whole run: with three proposals and a cancel at the second,
// the first stays in the book being edited, the second is taken out and the third is not shown.
bool AddressBookWidget::addProposedEntries(const QList<AddressBookEntry>& proposedEntries)
{
    for (const AddressBookEntry& proposal : proposedEntries) {
        if (!book()->find(proposal.address(), proposal.login(), KindFirewall).isEmpty())
            continue;
        AddressBookEntry* entry = book()->newFirewall();
        // A proposal without a name keeps the one that newFirewall() gave the entry.
        if (!proposal.name().isEmpty())
            entry->setName(proposal.name());
        entry->setAddress(proposal.address());
        entry->setLogin(proposal.login());
        entry->setSerial(proposal.serial());
        AddressBookItemDialog dialog(entry, otherEntryNames(entry->name()), QApplication::activeWindow());
        if (dialog.exec() != QDialog::Accepted) {
            // The entry went into the book before the dialog opened, so a refusal has to take it
            // out again. The model has not been told of it yet and needs no notice.
            book()->remove(entry);
            return false;
        }
        model->entryAppended();
        makeSourceRowCurrent(model->rowCount() - 1);
    }
    return true;
}

void AddressBookWidget::makeViewRowCurrent(int viewRow)
{
    // Rows out of range are ignored, so callers may pass 0 for an empty list or -1 after the last
    // entry is gone.
    if (viewRow < 0 || viewRow >= sortModel->rowCount())
        return;
    treeView->selectionModel()->setCurrentIndex(
        sortModel->index(viewRow, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void AddressBookWidget::makeSourceRowCurrent(int sourceRow)
{
    const QModelIndex index = sortModel->mapFromSource(model->index(sourceRow, 0));
    // The index is invalid when the filter hides the row; the current row then stays as it was.
    if (index.isValid())
        makeViewRowCurrent(index.row());
}

AddressBookEntry* AddressBookWidget::currentEntry() const
{
    const QModelIndex current = treeView->currentIndex();
    if (!current.isValid())
        return nullptr;
    // The view's row follows the sorting, while nthOfKind() counts in book order, hence the
    // mapping.
    return book()->nthOfKind(sortModel->mapToSource(current).row(), KindFirewall);
}

// Walks the visible rows from top to bottom and gives the book's own entries, not copies. The
// pointers must not be used once their entry has been removed.
QList<AddressBookEntry*> AddressBookWidget::selectedEntries() const
{
    QList<AddressBookEntry*> result;
    for (int row = 0; row < sortModel->rowCount(); ++row) {
        const QModelIndex index = sortModel->index(row, 0);
        if (treeView->selectionModel()->isSelected(index))
            result << book()->nthOfKind(sortModel->mapToSource(index).row(), KindFirewall);
    }
    return result;
}

QList<AddressBookEntry> AddressBookWidget::chosenEntries() const
{
    QList<AddressBookEntry> result;
    for (const QModelIndex& index : treeView->selectionModel()->selectedIndexes()) {
        // A selected row yields one index per column; taking the first column alone keeps an entry
        // from being returned several times.
        if (index.column() != 0)
            continue;
        // Copied by value, so the result does not depend on the book's later changes.
        if (const AddressBookEntry* entry = book()->nthOfKind(sortModel->mapToSource(index).row(), KindFirewall))
            result << *entry;
    }
    return result;
}

// Names the edited entry may not take. Names equal to the given one in any letter case are left
// out, so an entry can keep its own name or change just its case: for "Paris", a stored "PARIS" is
// left out as well.
QStringList AddressBookWidget::otherEntryNames(const QString& name) const
{
    QStringList names;
    const QString upper = name.toUpper();
    for (int i = 0; i < book()->countOfKind(KindFirewall); ++i) {
        const QString other = book()->nthOfKind(i, KindFirewall)->name();
        if (other.toUpper() != upper)
            names << other;
    }
    return names;
}

// Rows and entries from before no longer count after an import or a save, so the list is read
// afresh and the first row becomes current.
void AddressBookWidget::entriesReplaced()
{
    model->refresh();
    makeViewRowCurrent(0);
    rowCountChanged();
}

void AddressBookWidget::rowCountChanged()
{
    // Counts the firewalls of the book, not the visible rows: with ten entries and a filter
    // showing three, it reads "10 items".
    labelItemsNum->setText(tr("%1 items").arg(book()->countOfKind(KindFirewall)));
}

void AddressBookWidget::addEntry()
{
    AddressBookEntry* entry = book()->newFirewall();
    entry->setLogin(QStringLiteral("admin"));
    // An empty name excludes no named entry, so the new one, already in the book, is in the list
    // too. Removing its name once frees it for this entry, while the same name on another entry
    // would still be refused.
    QStringList names = otherEntryNames(QString());
    names.removeOne(entry->name());
    AddressBookItemDialog dialog(entry, names, this);
    if (dialog.exec() != QDialog::Accepted) {
        book()->remove(entry);
        return;
    }
    model->entryAppended();
    makeSourceRowCurrent(model->rowCount() - 1);
}

void AddressBookWidget::editCurrentEntry()
{
    AddressBookEntry* entry = currentEntry();
    if (!entry)
        return;
    AddressBookItemDialog dialog(entry, otherEntryNames(entry->name()), this);
    // The form has written into the entry itself by then; the model just has the row redrawn.
    // After a cancel nothing has changed.
    if (dialog.exec() == QDialog::Accepted)
        model->entryChanged(entry);
}

void AddressBookWidget::removeSelectedEntries()
{
    // Fetched before anything is removed, since the view's rows shift with each removal.
    const QList<AddressBookEntry*> entries = selectedEntries();
    const int n = int(entries.size());
    if (n == 0)
        return;
    const QString question
        = n == 1 ? tr("Do you really want to remove this item?") : tr("Do you really want to remove those items?");
    if (!MessageDialogs::question(this, question, bookTitle()))
        return;
    // The lowest selected row on screen, needed below to choose the next current row. It must be
    // read now, because the selection goes away with the rows.
    int highest = -1;
    for (const QModelIndex& index : treeView->selectionModel()->selectedIndexes())
        highest = std::max(highest, index.row());
    for (AddressBookEntry* entry : entries) {
        // Asked before remove(), while the entry still has a position, and again for each entry,
        // because earlier removals move the later ones up.
        const int row = book()->indexWithinKind(entry);
        book()->remove(entry);
        model->entriesRemoved(row, row);
    }
    // The row that followed the selection, less the removed ones. Of six rows, removing 2 and 4
    // gives 4 - 2 + 1 = 3, where old row 5 now stands. Removing 4 and 5 gives 4, past the four
    // left, so the last row, 3, is taken. When none is left the result is -1, which
    // makeViewRowCurrent() ignores.
    int next = highest - n + 1;
    if (next >= book()->countOfKind(KindFirewall))
        --next;
    makeViewRowCurrent(next);
}

void AddressBookWidget::on_pushButtonAdd_clicked()
{
    addEntry();
}

void AddressBookWidget::on_pushButtonModify_clicked()
{
    editCurrentEntry();
}

void AddressBookWidget::on_pushButtonRemove_clicked()
{
    removeSelectedEntries();
}

void AddressBookWidget::on_treeView_doubleClicked(const QModelIndex&)
{
    // When the window serves to pick entries, a double click accepts it as OK would; otherwise it
    // opens the editor.
    if (!selectionMode) {
        editCurrentEntry();
    } else if (BasicDialog* dialog = BasicDialog::fromWidget(this)) {
        dialog->accept();
    }
}

void AddressBookWidget::on_checkBoxDisplayPasswords_clicked()
{
    model->setDisplayPasswords(checkBoxDisplayPasswords->isChecked());
}

void AddressBookWidget::on_pushButtonImport_clicked()
{
    const QString path = QFileDialog::getOpenFileName(
        this, tr("Address book import"), QString(), tr("Address book file  (*.dat);;Tavrik Quillon project (*.ckp)"));
    // A null path means that the file dialog was cancelled.
    if (path.isNull())
        return;
    // The suffix alone decides how the file is treated; its content is not looked at here.
    if (suffixOf(path) == QStringLiteral("dat"))
        importBookFile(path);
    else
        importProject(path);
}

void AddressBookWidget::importBookFile(const QString& path)
{
    QString password;
    const bool asked = isEncryptedFile(path);
    if (asked) {
        PasswordDialog dialog(QString(), QCoreApplication::translate("", "Address book"), this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        password = dialog.password();
    }
    // The message speaks of the password, so it is shown just when one was asked for.
    if (book()->importFile(path, password))
        entriesReplaced();
    else if (asked)
        MessageDialogs::error(this, tr("Wrong password, importation failed"), bookTitle());
}

void AddressBookWidget::importProject(const QString& path)
{
    QString password;
    // For an archive that is not encrypted the password stays empty and no prompt appears.
    if (AddressBook::isArchiveEncrypted(path)) {
        PasswordDialog dialog(QString(), QCoreApplication::translate("", "Tavrik Quillon project password"),
            QApplication::activeWindow());
        if (dialog.exec() != QDialog::Accepted)
            return;
        password = dialog.password();
    }
    if (book()->importFile(path, password))
        entriesReplaced();
}

void AddressBookWidget::on_pushButtonExport_clicked()
{
    QString path
        = QFileDialog::getSaveFileName(this, tr("Address book export"), QString(), tr("Address book file (*.dat)"));
    if (path.isNull())
        return;
    // "book" and "book." both become "book.dat"; a name with another suffix, such as "book.txt",
    // is kept.
    if (suffixOf(path).isEmpty()) {
        if (!path.endsWith(QLatin1Char('.')))
            path += QLatin1Char('.');
        path += QStringLiteral("dat");
    }
    QString password;
    // Declining encryption leaves the password empty, and that is what exportIni() receives.
    // Cancelling the password prompt gives up the export instead of writing the file in clear.
    if (MessageDialogs::question(this, tr("Do you want to encrypt this file?"), bookTitle())) {
        PasswordDialog dialog(QString(), QCoreApplication::translate("", "Address book"), this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        password = dialog.password();
        // The returned text is the reason for the refusal, shown to the user as it is; empty means
        // that the pass phrase is accepted. The check comes before exportIni(), so a refused pass
        // phrase writes no file.
        const std::string refusal = NewPassPhraseRefusal(password, tr("Pass phrase"));
        if (!refusal.empty()) {
            MessageDialogs::error(this, AnsiToQString(refusal), bookTitle());
            return;
        }
    }
    if (!book()->exportIni(path, password))
        MessageDialogs::error(this, tr("Exportation failed"), bookTitle());
}

void AddressBookWidget::enterActivated()
{
    if (BasicDialog* dialog = BasicDialog::fromWidget(this))
        dialog->accept();
}

void AddressBookWidget::spaceActivated()
{
    editCurrentEntry();
}

// Adds list keys: plus adds an entry, minus and Delete remove the selected ones. Returning true
// keeps the tree from handling the key as well.
bool AddressBookWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == treeView && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Plus) {
            addEntry();
            return true;
        }
        if (key->key() == Qt::Key_Minus || key->key() == Qt::Key_Delete) {
            removeSelectedEntries();
            return true;
        }
    }
    return BasicDialogWidget::eventFilter(watched, event);
}

bool AddressBookWidget::validate()
{
    // The selection is checked first, so nothing is saved when the user has yet to pick an entry.
    if (selectionMode && !currentEntry()) {
        MessageDialogs::information(this, tr("You must select an item"), bookTitle());
        return false;
    }
    auto* dialog = qobject_cast<AddressBookDialog*>(BasicDialog::fromWidget(this));
    // Saving is part of validation so that a failed save can refuse the OK. In a dialog of another
    // type there is nothing to save here, and validation passes.
    return !dialog || dialog->saveBook();
}

// Empty because validate() has already had the book saved.
void AddressBookWidget::apply()
{
}

// Gives up the edit that prepare() began.
void AddressBookWidget::cancel()
{
    book()->cancelEdit();
}
