/*
 * Lets the user pick one backup, either a row of the project's stored backups or a file on disk.
 * Setup keeps the current choice and the client, then LoadFilters copies the shared list's filter
 * state into the widgets and FillList shows the visible items. Later filter changes go through
 * ApplyFilters, which writes them back to project_.BackupFiles and refills the tree. While code
 * rather than the user changes the widgets, loading_ mutes ApplyFilters and NodeFocused. On OK,
 * CanClose checks the choice, and the caller then fetches it with GetSelectedBackup.
 */
#include "console/dialogs/FBackupSelection.h"

#include "console/project/OBackupFile.h"
#include "console/project/OProject.h"

#include "compo/ZelMessageDlg.h"
#include "compo/ZelVirtualTreeView.h"

#include "fwmodels/FirewallModels.h"

#include "commonlib/AnsiEdits.h"
#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelDateTime.h"
#include "commonlib/ZelFile.h"
#include "commonlib/ZelSection.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

enum Column { colSerial, colSource, colDate, colModel, colVersion };
// Column 0 of each row holds its TBackupFile pointer under this role, whichever column is sorted.
// The row does not own the file, so the file must live as long as the row.
constexpr int kFileRole = Qt::UserRole;

// Wraps a filter's control in a checkable box whose check mark switches that filter on. Qt
// disables the children of an unchecked box, so the control can be edited only while its filter is
// on.
QGroupBox* FilterBox(QWidget* parent, const char* name, const char* caption, QWidget* control)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    box->setCheckable(true);
    box->setChecked(false);
    auto* layout = new QHBoxLayout(box);
    layout->addWidget(control);
    return box;
}

// TDateTime counts days from 30 December 1899, with the time of day as the fraction. The cast
// drops that fraction: 2.75 gives 1 January 1900, and FromQDate turns that date back into 2.0.
QDate ToQDate(TDateTime moment)
{
    return QDate(1899, 12, 30).addDays(static_cast<qint64>(moment));
}

TDateTime FromQDate(const QDate& date)
{
    return static_cast<TDateTime>(QDate(1899, 12, 30).daysTo(date));
}

std::string Tr(const char* text)
{
    return TranslateResourceString(text, "Tasks");
}

// Sorts by the column's kind: dates newest first, versions by number, the rest as text without case.
class TBackupItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // The date test is reversed, so a newer backup counts as smaller and an ascending sort puts it
    // first. Versions go through Compare because text order would place 10.0 before 9.0. Both rows
    // must already carry their file pointer, as it is dereferenced without a test.
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const int column = treeWidget()->sortColumn();
        const auto* mine = static_cast<TBackupFile*>(data(0, kFileRole).value<void*>());
        const auto* theirs = static_cast<TBackupFile*>(other.data(0, kFileRole).value<void*>());
        if (column == colDate)
            return mine->Date > theirs->Date;
        if (column == colVersion)
            return mine->Version.Compare(theirs->Version) < 0;
        return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
    }
};

} // namespace

TforBackupSelection::TforBackupSelection(TProject& project, QWidget* owner) : TforBasic(owner), project_(project)
{
    setObjectName("forBackupSelection");
    setWindowTitle("Backup selection");
    auto* layout = new QVBoxLayout(ClientArea());
    auto* filters = new QHBoxLayout();
    cbModel = new QComboBox(ClientArea());
    cbModel->setObjectName("cbModel");
    cbModel->setMinimumWidth(110);
    for (std::string_view model : FirewallModelNames)
        if (!model.empty())
            cbModel->addItem(QString::fromLatin1(model.data(), static_cast<qsizetype>(model.size())));
    dtpDate = new QDateEdit(QDate::currentDate(), ClientArea());
    dtpDate->setObjectName("dtpDate");
    dtpDate->setCalendarPopup(true);
    dtpDate->setDisplayFormat("dd/MM/yyyy");
    dtpDate->setMinimumWidth(120);
    ediVersion = new QLineEdit(ClientArea());
    ediVersion->setObjectName("ediVersion");
    ediVersion->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9.]*"), ediVersion));
    ediNameFilter = new QLineEdit(ClientArea());
    ediNameFilter->setObjectName("ediNameFilter");
    // Qt makes radio buttons with the same parent exclude each other. A parent of their own keeps
    // Yes and No independent of the stored/custom pair created below.
    auto* validated = new QWidget(ClientArea());
    auto* validatedLayout = new QHBoxLayout(validated);
    validatedLayout->setContentsMargins(0, 0, 0, 0);
    rbValidatedYes = new QRadioButton("Yes", validated);
    rbValidatedYes->setObjectName("rbValidatedYes");
    rbValidatedYes->setChecked(true);
    rbValidatedNo = new QRadioButton("No", validated);
    rbValidatedNo->setObjectName("rbValidatedNo");
    validatedLayout->addWidget(rbValidatedYes);
    validatedLayout->addWidget(rbValidatedNo);
    gbModel = FilterBox(ClientArea(), "gbModel", "Model", cbModel);
    gbDate = FilterBox(ClientArea(), "gbDate", "Date", dtpDate);
    gbVersion = FilterBox(ClientArea(), "gbVersion", "Version", ediVersion);
    gbNameFilter = FilterBox(ClientArea(), "gbNameFilter", "Name filter", ediNameFilter);
    gbValidated = FilterBox(ClientArea(), "gbValidated", "Validated", validated);
    for (QGroupBox* box : {gbModel, gbDate, gbVersion, gbNameFilter, gbValidated})
        filters->addWidget(box);
    layout->addLayout(filters);

    tvMain = new QTreeWidget(ClientArea());
    tvMain->setObjectName("tvMain");
    tvMain->setHeaderLabels({"Serial", "Source", "Date", "Model", "Version"});
    tvMain->setRootIsDecorated(false);
    tvMain->setSelectionMode(QAbstractItemView::SingleSelection);
    tvMain->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Rows first appear in the order of the backup list; sorting starts with a header click,
    // handled by ToggleTreeSort. The header reports clicks only when its sections are clickable,
    // hence the next call.
    tvMain->setSortingEnabled(false);
    tvMain->header()->setSectionsClickable(true);
    layout->addWidget(tvMain, 1);

    auto* source = new QHBoxLayout();
    rbStoredFile = new QRadioButton("Stored backup file", ClientArea());
    rbStoredFile->setObjectName("rbStoredFile");
    rbStoredFile->setChecked(true);
    rbCustomFile = new QRadioButton("Custom file", ClientArea());
    rbCustomFile->setObjectName("rbCustomFile");
    edSpecifiedFile = new QLineEdit(ClientArea());
    SetEditHoldsPath(edSpecifiedFile);   // a file name: it keeps every letter
    edSpecifiedFile->setObjectName("edSpecifiedFile");
    edSpecifiedFile->setReadOnly(true);
    bSpecifiedFile = new QPushButton("...", ClientArea());
    bSpecifiedFile->setObjectName("bSpecifiedFile");
    bSpecifiedFile->setFixedWidth(32);
    auto* sources = new QButtonGroup(this);
    sources->addButton(rbStoredFile);
    sources->addButton(rbCustomFile);
    source->addWidget(rbStoredFile);
    source->addWidget(rbCustomFile);
    source->addWidget(edSpecifiedFile, 1);
    source->addWidget(bSpecifiedFile);
    layout->addLayout(source);

    Warn = [](const std::string& text) { ZelShowMessage(text, kMessageWarning); };
    ChooseFile = [this](const TPath& path) {
        return QStringToPath(QFileDialog::getOpenFileName(this, QString(), PathToQString(path),
                                                          "Backup file (*.tv)"));
    };

    // Connected after the widgets have their initial values, so building the dialog does not touch
    // the project's shared filters.
    for (QGroupBox* box : {gbModel, gbDate, gbVersion, gbNameFilter, gbValidated})
        connect(box, &QGroupBox::toggled, this, [this] { ApplyFilters(); });
    // Switching between Yes and No toggles both buttons, but clicked comes only from the one
    // pressed, so the list is refilled once. No test of gbValidated is needed: while it is
    // unchecked, its buttons are disabled and cannot be clicked.
    connect(rbValidatedYes, &QRadioButton::clicked, this, [this] { ApplyFilters(); });
    connect(rbValidatedNo, &QRadioButton::clicked, this, [this] { ApplyFilters(); });
    connect(cbModel, &QComboBox::currentIndexChanged, this, [this] {
        if (gbModel->isChecked())
            ApplyFilters();
    });
    connect(dtpDate, &QDateEdit::dateChanged, this, [this] {
        if (gbDate->isChecked())
            ApplyFilters();
    });
    connect(ediVersion, &QLineEdit::textChanged, this, [this] {
        if (gbVersion->isChecked())
            ApplyFilters();
    });
    connect(ediNameFilter, &QLineEdit::textChanged, this, [this] {
        if (gbNameFilter->isChecked())
            ApplyFilters();
    });
    // Selection, not the current item: the view makes a first item current when it gets the focus.
    connect(tvMain, &QTreeWidget::itemSelectionChanged, this, [this] { NodeFocused(); });
    connect(tvMain->header(), &QHeaderView::sectionClicked, this, [this](int column) { ToggleTreeSort(tvMain, column); });
    connect(bSpecifiedFile, &QPushButton::clicked, this, [this] { Browse(); });
    resize(760, 440);
}

// Defined here because custom_ is a unique_ptr to a type that the header only declares; deleting
// it needs the complete TBackupFile.
TforBackupSelection::~TforBackupSelection() = default;

// Both pointers are kept, not copied, so their objects must outlive their use by the dialog. The
// filters are loaded before the tree is filled, and the list itself still holds the filter state
// left by an earlier use.
void TforBackupSelection::Setup(TBackupFile* chosen, TClient* client)
{
    chosen_ = chosen;
    client_ = client;
    TBackupFileList& list = project_.BackupFiles;
    list.SetClientNames(project_.Clients());
    list.SetSerialFilter(std::string(), std::string());
    LoadFilters();
    FillList();
}

void TforBackupSelection::LoadFilters()
{
    // Every setChecked, setText or setDate below may emit a signal that leads to ApplyFilters.
    // Without this flag, the first one would overwrite the list's filters with half-loaded widgets
    // before the rest had been read.
    loading_ = true;
    const TBackupFileList& list = project_.BackupFiles;
    dtpDate->setDate(QDate::currentDate());
    // The filters are restored only for a stored backup. A chosen file with a non-zero Custom, or
    // a restore whose source is a specified file, selects the custom option and shows the path
    // instead.
    const bool stored = chosen_ != nullptr && chosen_->Custom == 0
                        && project_.RestoreInfo.Source != TRestoreInfo::rsSpecifiedFile;
    if (stored) {
        rbStoredFile->setChecked(true);
        edSpecifiedFile->clear();
        gbNameFilter->setChecked(list.FilterActive() && !list.ClientNameFilter().empty());
        ediNameFilter->setText(AnsiToQString(list.ClientNameFilter()));
        gbModel->setChecked(list.FilterActive() && !list.ModelFilter().empty());
        // MatchFixedString compares whole names without case. An unknown model gives -1, and the
        // first entry is then shown.
        const int model = cbModel->findText(AnsiToQString(list.ModelFilter()), Qt::MatchFixedString);
        cbModel->setCurrentIndex(model < 0 ? 0 : model);
        gbDate->setChecked(list.FilterActive() && list.DateFilterOn());
        if (list.DateFilterOn())
            dtpDate->setDate(ToQDate(list.FilterDate()));
        gbVersion->setChecked(list.FilterActive() && !list.VersionPart().empty());
        ediVersion->setText(AnsiToQString(list.VersionPart()));
    } else if (chosen_ != nullptr) {
        rbCustomFile->setChecked(true);
        edSpecifiedFile->setText(PathToQString(chosen_->FileName));
    } else {
        rbStoredFile->setChecked(true);
        edSpecifiedFile->clear();
    }
    loading_ = false;
}

void TforBackupSelection::ApplyFilters()
{
    if (loading_)
        return;
    TBackupFileList& list = project_.BackupFiles;
    list.ResetFilter();
    list.SetFilterActive(gbModel->isChecked() || gbDate->isChecked() || gbVersion->isChecked()
                         || gbNameFilter->isChecked() || gbValidated->isChecked());
    list.SetClientNameFilter(gbNameFilter->isChecked() ? QStringToAnsi(ediNameFilter->text()) : std::string());
    list.SetModelFilter(gbModel->isChecked() ? QStringToAnsi(cbModel->currentText()) : std::string());
    list.SetDateFilter(gbDate->isChecked(), FromQDate(dtpDate->date()));
    list.SetVersionPart(gbVersion->isChecked() ? QStringToAnsi(ediVersion->text()) : std::string());
    // The validated filter has three states: 0 when the box is unchecked, 1 for Yes and 2 for No.
    list.SetValidatedFilter(gbValidated->isChecked() ? (rbValidatedYes->isChecked() ? 1 : 2) : 0);
    FillList();
}

void TforBackupSelection::FillList()
{
    // The chosen backup stays selected when it was (or, on the first fill, when it is listed).
    const TBackupFile* remembered = tvMain->topLevelItemCount() == 0 ? chosen_ : CurrentFile();
    // The rows are about to be deleted, so the selection is read before clear. If the user had
    // selected nothing, CurrentFile gives null and nothing is selected again. An empty tree counts
    // as a first fill: when a filter hides every row, chosen_ is used, and the backup is selected
    // again once a later fill lists it.
    const bool reselect = remembered != nullptr && chosen_ != nullptr && remembered->SameAs(*chosen_);
    loading_ = true;
    tvMain->clear();
    const TBackupFileList& list = project_.BackupFiles;
    QTreeWidgetItem* selected = nullptr;
    for (int i = 0; i < list.VisibleCount(); ++i) {
        TBackupFile* file = list.VisibleItems(i);
        auto* node = new TBackupItem(tvMain);
        node->setData(0, kFileRole, QVariant::fromValue(static_cast<void*>(file)));
        node->setText(colSerial, AnsiToQString(file->Serial));
        node->setText(colSource, AnsiToQString(file->ClientName));
        node->setText(colDate, AnsiToQString(FormatDateTime("dd/mm/yyyy hh:nn:ss", file->Date)));
        node->setText(colModel, AnsiToQString(file->Model));
        node->setText(colVersion, AnsiToQString(file->Version.GetAsString()));
        if (reselect && selected == nullptr && file->SameAs(*chosen_))
            selected = node;
    }
    for (int column = 0; column < tvMain->columnCount(); ++column)
        tvMain->resizeColumnToContents(column);
    // Done while loading_ is still set. Otherwise the selection signal would reach NodeFocused,
    // which checks the stored option and would so undo a choice of custom file.
    if (selected) {
        tvMain->setCurrentItem(selected);
        tvMain->scrollToItem(selected);
    }
    loading_ = false;
}

TBackupFile* TforBackupSelection::CurrentFile() const
{
    const QList<QTreeWidgetItem*> selected = tvMain->selectedItems();
    return selected.isEmpty() ? nullptr
                              : static_cast<TBackupFile*>(selected.front()->data(0, kFileRole).value<void*>());
}

// Makes a row picked by the user the new choice and switches to the stored option. Clearing the
// selection leaves chosen_ as it was.
void TforBackupSelection::NodeFocused()
{
    if (loading_ || CurrentFile() == nullptr)
        return;
    rbStoredFile->setChecked(true);
    chosen_ = CurrentFile();
}

void TforBackupSelection::Browse()
{
    const TPath current = QStringToPath(edSpecifiedFile->text());
    // The file dialog starts on the current path only if that still exists. A cancelled dialog
    // returns an empty path, which leaves both the edit and the selected option unchanged.
    const TPath path = ChooseFile(QFileInfo::exists(edSpecifiedFile->text()) ? current : TPath());
    if (path.empty())
        return;
    edSpecifiedFile->setText(PathToQString(path));
    edSpecifiedFile->selectAll();
    rbCustomFile->setChecked(true);
}

bool TforBackupSelection::CanClose(int result)
{
    if (result != QDialog::Accepted)
        return true;
    if (rbCustomFile->isChecked()) {
        const TPath path = QStringToPath(edSpecifiedFile->text());
        if (path.empty() || !QFileInfo(edSpecifiedFile->text()).isFile()) {
            Warn(Tr("File does not exist, please select another one"));
            return false;
        }
        // A header that cannot be read or parsed is replaced by an empty one, so it fails the same
        // test as a readable header without a content entry. Both cases clear the path and show
        // one message.
        TSections header;
        try {
            header.SetTextStr(ReadBackupHeader(path));
        } catch (const std::exception&) {
            header.Clear();
        }
        if (header.ReadString("BACKUP", "content", "").empty()) {
            edSpecifiedFile->clear();
            Warn(Tr("Invalid format."));
            return false;
        }
        return true;
    }
    if (tvMain->selectedItems().isEmpty())
        return false;
    const TBackupFile* file = CurrentFile();
    if (file == nullptr || client_ == nullptr)
        return true;
    // A backup of the same or an older version passes: 3.1 can go to a 3.2 firewall, but 3.3
    // cannot. With no client there is nothing to compare with, and the method has already returned
    // true.
    if (file->Version.Compare(client_->GetFirmwareVersion()) > 0) {
        Warn(Tr("You can not restore a more recent firewall version backup"));
        return false;
    }
    return true;
}

bool TforBackupSelection::CloseQuery(int result)
{
    return CanClose(result) && TforBasic::CloseQuery(result);
}

// Gives null unless the dialog was accepted. It also sets Custom on the returned file, the mark
// LoadFilters reads to decide which option to show when that file is passed to Setup again.
TBackupFile* TforBackupSelection::GetSelectedBackup()
{
    if (result() != QDialog::Accepted)
        return nullptr;
    if (rbStoredFile->isChecked()) {
        TBackupFile* file = CurrentFile();
        if (file)
            file->Custom = 0;
        return file;
    }
    const TPath path = QStringToPath(edSpecifiedFile->text());
    // The dialog owns the custom file, so the returned pointer is valid only while the dialog
    // lives. A second call reads the new path into the same object, which changes what an earlier
    // returned pointer shows.
    if (!custom_)
        custom_ = std::make_unique<TBackupFile>(path);
    else
        custom_->ReadHeader(path);
    custom_->Custom = 1;
    return custom_.get();
}
