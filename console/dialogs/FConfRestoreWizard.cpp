/*
 * Guides the user from the choice of a backup to the appliances and categories to restore, then
 * stores the result in the project. PageChanging steers the forward path: it refreshes the
 * categories when the date or source page is left and jumps over pages that do not apply. The
 * category choices depend on the backup, so PrepareCategories reads the header of the file that
 * the current choices lead to. FilterByDay, ChooseSource and PrepareCategories share the project's
 * backup file list and its filter, and the latter two reset that filter when they are done with
 * it. On finish, Validate, Save and accept run in that order, and RunConfRestoreWizard then
 * rebuilds the restore update list.
 */
#include "console/dialogs/FConfRestoreWizard.h"

#include "console/dialogs/FGeneralSelection.h"
#include "console/dialogs/FGenericDispatch.h"

#include "console/project/OBackupFile.h"
#include "console/project/OConfig.h"
#include "console/project/OObjects.h"
#include "console/project/OProject.h"

#include "commonlib/AnsiEdits.h"
#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/Format.h"
#include "commonlib/MessageTable.h"
#include "commonlib/StringList.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelDateTime.h"
#include "commonlib/ZelFile.h"
#include "commonlib/ZelSection.h"
#include "commonlib/ZelString.h"
#include "compo/FRBackupCateg.h"
#include "compo/ZelMessageDlg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <tuple>

namespace {

QString Tr(const char* text)
{
    return AnsiToQString(TranslateResourceString(text, "TforConfRestoreWizard"));
}

std::string Message(int32_t number)
{
    return GlobalTranslationContainer().GetMessage(number);
}

QLabel* WrappedLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// A page of choices under its explanation, the choices on the rows from 1.
QGridLayout* NewChoicePage(QWidget* owner, const char* name, const QString& explanation)
{
    auto* page = new QWidget(owner);
    page->setObjectName(name);
    auto* grid = new QGridLayout(page);
    // The explanation spans the three columns of the page: choice, field and pick button. Only the
    // middle one stretches, so the fields take the spare width.
    grid->addWidget(WrappedLabel(explanation, page), 0, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    return grid;
}

// A choice of the page on its row; one without a field of its own takes the whole row.
QRadioButton* AddChoice(QGridLayout* grid, int row, const char* name, const QString& caption, bool wholeRow = false)
{
    auto* choice = new QRadioButton(caption, grid->parentWidget());
    choice->setObjectName(name);
    grid->addWidget(choice, row, 0, 1, wholeRow ? 3 : 1);
    return choice;
}

// A choice that names what it takes on its row: the read-only field that
// shows it and "..." that picks it.
std::pair<QLineEdit*, QPushButton*> AddPicked(QGridLayout* grid, int row, const char* fieldName, const char* pickName)
{
    auto* field = new QLineEdit(grid->parentWidget());
    field->setObjectName(fieldName);
    // The field can be filled only through its button, so its text has always passed the checks
    // made when something was picked. PageChanging counts on this and looks again only at whether
    // the file exists.
    field->setReadOnly(true);
    grid->addWidget(field, row, 1);
    auto* pick = new QPushButton("...", grid->parentWidget());
    pick->setObjectName(pickName);
    pick->setFixedWidth(32);
    grid->addWidget(pick, row, 2);
    return {field, pick};
}

} // namespace

TforConfRestoreWizard::TforConfRestoreWizard(TProject& project, const TGlobalConfig* config,
                                             const TClientList* clients, QWidget* owner)
    : TforCustomWizard(owner), project_(project), config_(config)
{
    setObjectName("forConfRestoreWizard");
    setWindowTitle(Tr("Configuration Restore Wizard"));

    // The six pages are added in the order of the TPage values, from pgDate as 0 to pgWarning as
    // 5. PageChanging and Validate use these values as page numbers, so a page added or moved here
    // needs the same change in the enum.
    QGridLayout* date = NewChoicePage(this, "tsDate",
                                      Tr("Choose a backup date. If you choose a date where not backup will be "
                                         "founded, you will have to set manually one."));
    QWidget* tsDate = date->parentWidget();
    rgLastBackup = AddChoice(date, 1, "rgLastBackup", Tr("Last backup"), true);
    rgLastFoundedBackupDay = AddChoice(date, 2, "rgLastFoundedBackupDay", Tr("Last founded backup made this day"));
    dtpLastFoundedBackupDay = new QDateEdit(QDate::currentDate(), tsDate);
    dtpLastFoundedBackupDay->setObjectName("dtpLastFoundedBackupDay");
    dtpLastFoundedBackupDay->setDisplayFormat("dd/MM/yyyy");
    dtpLastFoundedBackupDay->setCalendarPopup(true);
    date->addWidget(dtpLastFoundedBackupDay, 2, 1, 1, 2);
    rgFromSpecifiedFile = AddChoice(date, 3, "rgFromSpecifiedFile", Tr("From a specified file"));
    std::tie(edSpecifiedFile, BeSelectFile) = AddPicked(date, 3, "edSpecifiedFile", "BeSelectFile");
    SetEditHoldsPath(edSpecifiedFile);   // a file name: it keeps every letter
    date->setRowStretch(4, 1);
    AddPage(tsDate, "Date");

    QGridLayout* source = NewChoicePage(this, "tsSource",
                                        Tr("The backup of one Varnguard can be restored on many others, except on "
                                           "Varnguards in high availability."));
    cbFromOrigin = AddChoice(source, 1, "cbFromOrigin", Tr("From origin Varnguard"), true);
    cbOneFirewall = AddChoice(source, 2, "cbOneFirewall", Tr("From a specific Varnguard"));
    std::tie(ediSelectASource, butSelectASource) = AddPicked(source, 2, "ediSelectASource", "butSelectASource");
    source->setRowStretch(3, 1);
    AddPage(source->parentWidget(), "Source");

    auto* tsFirewall = new QWidget(this);
    tsFirewall->setObjectName("tsFirewall");
    auto* firewalls = new QVBoxLayout(tsFirewall);
    firewalls->addWidget(new QLabel(Tr("Choose firewalls you would like restore configuration. "), tsFirewall));
    frmClientList = new TfrmClientList(project, tsFirewall);
    frmClientList->setObjectName("frmClientList");
    frmClientList->OnChange = [this] { frmClientList->ShowFor(nullptr); };
    firewalls->addWidget(frmClientList, 1);
    cbRebootIfNeeded = new QCheckBox(Tr("Reboot if needed"), tsFirewall);
    cbRebootIfNeeded->setObjectName("cbRebootIfNeeded");
    firewalls->addWidget(cbRebootIfNeeded);
    AddPage(tsFirewall, "Firewall");

    auto* tsCategories = new QWidget(this);
    tsCategories->setObjectName("tsCategories");
    auto* categories = new QVBoxLayout(tsCategories);
    frBackupRestoreCategories = new TfrBackupRestoreCategories(tsCategories);
    frBackupRestoreCategories->setObjectName("frBackupRestoreCategories");
    categories->addWidget(frBackupRestoreCategories, 1);
    AddPage(tsCategories, "Categories");

    auto* tsHA = new QWidget(this);
    tsHA->setObjectName("tsHA");
    auto* ha = new QVBoxLayout(tsHA);
    ha->addWidget(WrappedLabel(Tr("Would you want to synchronize High Availibilty peer configuration ? Default is True."),
                               tsHA));
    cbSynchronizeHaPeer = new QCheckBox(Tr("Synchronize HA peer"), tsHA);
    cbSynchronizeHaPeer->setObjectName("cbSynchronizeHaPeer");
    cbSynchronizeHaPeer->setChecked(true);
    ha->addWidget(cbSynchronizeHaPeer);
    ha->addStretch(1);
    AddPage(tsHA, "High availability");

    auto* tsWarning = new QWidget(this);
    tsWarning->setObjectName("tsWarning");
    auto* warning = new QVBoxLayout(tsWarning);
    auto* text = new QPlainTextEdit(tsWarning);
    text->setReadOnly(true);
    text->setPlainText(
        Tr("A configuration restored on many firewalls needs the same functions, the same model limits and the same "
           "environment on each of them; otherwise applying it may fail.\n\n"
           "Users with rights on the source firewall get no rights on the destinations when they come from an "
           "external directory, and keep them on the source only when they come from the internal directory."));
    warning->addWidget(text, 1);
    AddPage(tsWarning, "Warning");

    auto* dateModes = new QButtonGroup(this);
    for (QRadioButton* mode : {rgLastBackup, rgLastFoundedBackupDay, rgFromSpecifiedFile})
        dateModes->addButton(mode);
    auto* sources = new QButtonGroup(this);
    for (QRadioButton* mode : {cbFromOrigin, cbOneFirewall})
        sources->addButton(mode);
    // The starting choices are set before the toggled signals are connected, so UpdateEnabled has
    // to be called by hand at the end of the setup.
    rgLastBackup->setChecked(true);
    cbFromOrigin->setChecked(true);
    for (QRadioButton* mode : {rgLastBackup, rgLastFoundedBackupDay, rgFromSpecifiedFile, cbFromOrigin, cbOneFirewall})
        connect(mode, &QRadioButton::toggled, this, &TforConfRestoreWizard::UpdateEnabled);
    connect(BeSelectFile, &QPushButton::clicked, this, [this] {
        if (ChooseBackupFile)
            SpecifiedFileChosen(ChooseBackupFile());
    });
    connect(butSelectASource, &QPushButton::clicked, this, [this] {
        // The folder is scanned on the first click only, and only if the project has no backup
        // files listed yet. scanned_ is set even when the folder is missing or holds nothing, so
        // later clicks do not wait for another scan.
        if (project_.BackupFiles.Count() == 0 && !scanned_) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            const TPath folder = BackupFolder();
            if (QFileInfo(PathToQString(folder)).isDir())
                project_.BackupFiles.ScanFolder(folder);
            QApplication::restoreOverrideCursor();
            scanned_ = true;
        }
        ChooseSource();
    });
    frmClientList->Init(clients);
    frBackupRestoreCategories->Init(Message(2209));
    UpdateEnabled();

    Warn = [](const std::string& message) { ZelShowMessage(message, kMessageWarning); };
    // These three callbacks hold the parts that open a window. The rest of the class goes through
    // them, so they can be replaced after construction to run the wizard's logic without a dialog.
    ChooseBackupFile = [this] {
        return QStringToPath(QFileDialog::getOpenFileName(this, Tr("Backup file"), PathToQString(BackupFolder()),
                                                          Tr("Backup file (*.tv)")));
    };
    ChooseSourceClient = [this](const TClientList& candidates) -> TClient* {
        // The selection window takes the clients to leave out, not the ones to offer, so the
        // candidates are turned into their complement: with clients A, B and C and only B a
        // candidate, A and C are excluded.
        std::vector<const void*> excluded;
        for (TClient* client : project_.Clients().Items())
            if (candidates.IndexOf(client) < 0)
                excluded.push_back(client);
        TClientList chosen;
        // A cancelled window and an empty selection both give null, which ChooseSource takes as
        // "keep the source as it is".
        if (!SelectClients(project_, chosen, excluded, false, kSelectClients, false, this) || chosen.Count() == 0)
            return nullptr;
        return chosen.GetClient(0);
    };
    resize(680, 500);
}

TPath TforConfRestoreWizard::BackupFolder() const
{
    return config_ ? config_->BackupFolder : TPath();
}

void TforConfRestoreWizard::UpdateEnabled()
{
    // Only the fields of the selected choice can be used. A change of choice toggles two buttons
    // and so runs this twice, which does no harm because the states are worked out afresh from the
    // buttons.
    dtpLastFoundedBackupDay->setEnabled(rgLastFoundedBackupDay->isChecked());
    edSpecifiedFile->setEnabled(rgFromSpecifiedFile->isChecked());
    BeSelectFile->setEnabled(rgFromSpecifiedFile->isChecked());
    ediSelectASource->setEnabled(cbOneFirewall->isChecked());
    butSelectASource->setEnabled(cbOneFirewall->isChecked());
}

void TforConfRestoreWizard::SpecifiedFileChosen(const TPath& path)
{
    // An empty path means the file dialog was cancelled, and the file chosen before stays. A path
    // that is not a file clears the field without a message.
    if (path.empty())
        return;
    if (!QFileInfo(PathToQString(path)).isFile()) {
        edSpecifiedFile->clear();
        return;
    }
    TSections header;
    header.SetTextStr(ReadBackupHeader(path));
    // A backup is recognised by a non-empty "content" entry in the BACKUP section of its header.
    // Any other file is refused and the field cleared, so an earlier valid choice is lost as well.
    if (header.ReadString("BACKUP", "content", "").empty()) {
        edSpecifiedFile->clear();
        Warn(Message(1699));
        return;
    }
    edSpecifiedFile->setText(PathToQString(path));
    edSpecifiedFile->selectAll();
}

void TforConfRestoreWizard::FilterByDay()
{
    TBackupFileList& files = project_.BackupFiles;
    // Starts from a clean filter so that no serial left by another caller narrows the result. The
    // date filter is switched on only in day mode, with the chosen day given as its midnight; in
    // "last backup" mode all dates remain.
    files.ResetFilter();
    files.SetFilterActive(true);
    files.SetDateFilter(rgLastFoundedBackupDay->isChecked(),
                        QDateTimeToDateTime(QDateTime(dtpLastFoundedBackupDay->date(), QTime(0, 0))));
}

void TforConfRestoreWizard::ChooseSource()
{
    TBackupFileList& files = project_.BackupFiles;
    // The day filter is set once and stays in force while the loop changes the serial, so each
    // count covers one appliance's backups of the chosen day. This order matters because
    // FilterByDay resets the filter first.
    FilterByDay();
    TClientList candidates;
    for (TClient* client : project_.Clients().Items()) {
        // Backups are matched by serial, so a client without one cannot be looked up. Disabled
        // clients are not offered either.
        if (!client->Enabled || client->GetSerial().empty())
            continue;
        files.SetSerialFilter(client->GetSerial(), std::string());
        if (files.VisibleCount() > 0)
            candidates.Add(client);
    }
    // The list belongs to the project, so the filter is removed before any message or window
    // appears and before the early return.
    files.ResetFilter();
    if (candidates.Count() == 0) {
        // The second message names the day, which makes sense only when a day limited the search.
        Warn(rgLastBackup->isChecked()
                 ? Message(2210)
                 : Format(Message(1572), {QStringToAnsi(dtpLastFoundedBackupDay->date().toString("dd/MM/yyyy"))}));
        return;
    }
    // When nothing is chosen, source_ and the shown name both keep their former values, so the two
    // stay in step.
    if (TClient* chosen = ChooseSourceClient(candidates)) {
        source_ = chosen;
        ediSelectASource->setText(AnsiToQString(chosen->Name()));
    }
}

void TforConfRestoreWizard::PrepareCategories()
{
    // Each call starts over: the version is forgotten and the three kinds are disabled, and each
    // branch below then enables the kinds its backup can offer.
    backupVersion_ = TVersion();
    TfrBackupRestoreCategories& frame = *frBackupRestoreCategories;
    for (QRadioButton* kind : {frame.rbCategoryALL, frame.rbCategorySimple, frame.rbCategoryAdvanced})
        kind->setEnabled(false);
    // With each appliance taking its own backup there is no single file to read, and the backups
    // may differ. The default set for version 0 is therefore offered with all three kinds.
    const bool ownBackups = cbFromOrigin->isChecked() && !rgFromSpecifiedFile->isChecked();
    if (ownBackups) {
        frame.SetCategorySource(DefaultBackupCategories(0), BackupChoice::Simple, false);
        frame.SetCategorySource(DefaultBackupCategories(0), BackupChoice::Advanced, false);
        for (QRadioButton* kind : {frame.rbCategoryALL, frame.rbCategorySimple, frame.rbCategoryAdvanced})
            kind->setEnabled(true);
        frame.ChooseKind(0);
        return;
    }
    // From here one file decides the choices: the one given by the user, or the first of the
    // source's backups left visible by the day and serial filters.
    TPath file;
    if (rgFromSpecifiedFile->isChecked()) {
        file = QStringToPath(edSpecifiedFile->text());
    } else {
        TBackupFileList& files = project_.BackupFiles;
        FilterByDay();
        // Without a source the serial filter is not set, and the first visible backup of any
        // appliance is used. Validate stops the wizard later if the source is still missing.
        if (source_)
            files.SetSerialFilter(source_->GetSerial(), std::string());
        if (files.VisibleCount() > 0)
            file = files.VisibleItems(0)->FileName;
        files.ResetFilter();
    }
    TSections header;
    // With no file the header stays empty, so the version and content read below are empty too and
    // the default set further down is used.
    if (!file.empty())
        header.SetTextStr(ReadBackupHeader(file));
    backupVersion_.SetAsString(header.ReadString("BACKUP", "version", ""));
    const std::string content = header.ReadString("BACKUP", "content", "");
    // The content is a comma-separated list compared in lower case: "Network,ALL" is split into
    // "network" and "all" and counts as a full backup, while "network,filter" does not.
    const bool hasAll = SplitString(",", LowerCaseStr(content), false).IndexOf("all") >= 0;
    // A partial backup can give back only what it holds, so both sources get the categories of its
    // content, and only the kind it was made with, advanced or simple, is enabled. "All" stays
    // disabled.
    if (!content.empty() && !hasAll) {
        const bool advanced = header.ReadInteger("BACKUP", "advanced", 0) == 2;
        bool advancedLine = false;
        const TSections description = BackupContentSections(content, advanced, advancedLine);
        frame.SetCategorySource(description, BackupChoice::Simple, false);
        frame.SetCategorySource(description, BackupChoice::Advanced, false);
        const int kind = advanced ? BackupChoice::Advanced : BackupChoice::Simple;
        (advanced ? frame.rbCategoryAdvanced : frame.rbCategorySimple)->setEnabled(true);
        frame.ChooseKind(kind);
        return;
    }
    // A version the command-version table does not know takes the "any other" set.
    TCommandVersion version = 0;
    // GetCommandVersion throws a logic_error for a version it does not know. That is no reason to
    // refuse the backup, so the exception ends here and 0 is used.
    try {
        version = backupVersion_.GetCommandVersion();
    } catch (const std::logic_error&) {
        version = 0;
    }
    const TSections& set = DefaultBackupCategories(version);
    frame.SetCategorySource(set, BackupChoice::Simple, false);
    // Command versions 1 to 3 get no advanced choice. Version 4 and above have it, and so does 0:
    // a backup of version 2 offers "all" and simple, one of version 5 offers all three kinds.
    if (version == 0 || version > 3) {
        frame.SetCategorySource(set, BackupChoice::Advanced, false);
        frame.rbCategoryAdvanced->setEnabled(true);
    }
    frame.rbCategoryALL->setEnabled(true);
    frame.rbCategorySimple->setEnabled(true);
    frame.ChooseKind(0);
}

bool TforConfRestoreWizard::PageChanging(int from, int to)
{
    // Going back is never held up, and it neither checks the fields nor rebuilds the categories.
    if (GoingBack())
        return true;
    // Returning false refuses the move that was asked for. Where a page is skipped, ShowPage has
    // already gone to the right one, so returning true would let the base class move on to the
    // page meant to be skipped.
    if (from == pgDate && rgFromSpecifiedFile->isChecked()) {
        // The file was checked when it was picked, but it may have been moved or deleted since
        // then.
        if (!QFileInfo(edSpecifiedFile->text()).isFile()) {
            edSpecifiedFile->setFocus();
            edSpecifiedFile->selectAll();
            Warn(Message(306));
            return false;
        }
        PrepareCategories();
        ShowPage(pgFirewall);   // a given file needs no source
        return false;
    }
    // Both pages influence which backup is used, so the categories are prepared again on leaving
    // either one. Going on from the date page covers a changed day, going on from the source page
    // a changed appliance.
    if (from == pgDate || from == pgSource)
        PrepareCategories();
    if (to == pgHA) {
        // The peer question concerns only appliances with the hsOn bit in their state. One such
        // appliance in the list is enough to show the page; otherwise the wizard goes straight to
        // the warning.
        bool anyPair = false;
        const TClientList listed = frmClientList->GetClients();
        for (const TClient* client : listed.Items())
            anyPair = anyPair || (client->GetHAState() & hsOn);
        if (!anyPair) {
            ShowPage(pgWarning);
            return false;
        }
    }
    return true;
}

bool TforConfRestoreWizard::Validate()
{
    // A source is needed only when the backup comes from one specific appliance and not from a
    // file. The date page may have been changed after the source page was filled in, so both
    // choices are looked at together.
    if (cbOneFirewall->isChecked() && !rgFromSpecifiedFile->isChecked() && !source_) {
        ShowPage(pgSource);
        butSelectASource->setFocus();
        Warn(Message(1541));
        return false;
    }
    if (frmClientList->GetClients().Count() == 0) {
        ShowPage(pgFirewall);
        frmClientList->bAdd->setFocus();
        Warn(Message(1541));
        return false;
    }
    // Checked last because the categories page comes after the other two; the first failure
    // decides which page is shown.
    if (frBackupRestoreCategories->GetSelection().empty()) {
        ShowPage(pgCategories);
        Warn(Message(1544));
        return false;
    }
    return true;
}

void TforConfRestoreWizard::Save()
{
    TRestoreInfo& settings = project_.RestoreInfo;
    settings.Categories = frBackupRestoreCategories->GetSelection();
    // Only the fields of the chosen mode are written. A given file leaves Day and the source
    // appliance as they were, so Source has to be read first to know which of the other fields
    // count.
    if (rgFromSpecifiedFile->isChecked()) {
        settings.Source = TRestoreInfo::rsSpecifiedFile;
        settings.SpecifiedFile = QStringToPath(edSpecifiedFile->text());
    } else {
        settings.Source = rgLastBackup->isChecked() ? TRestoreInfo::rsLastBackup : TRestoreInfo::rsLastBackupOfDay;
        // The day is stored as its midnight, the same value that FilterByDay uses for the search.
        if (settings.Source == TRestoreInfo::rsLastBackupOfDay)
            settings.Day = QDateTimeToDateTime(QDateTime(dtpLastFoundedBackupDay->date(), QTime(0, 0)));
        settings.FromOtherAppliance = cbOneFirewall->isChecked();
        // source_ may still hold an appliance picked before the user went back to "From origin",
        // so it is stored only while the specific source is selected. The pointer refers to a
        // client of the project and passes no ownership.
        settings.OtherAppliance = settings.FromOtherAppliance ? source_ : nullptr;
    }
    settings.SynchronizeHAPeer = cbSynchronizeHaPeer->isChecked();
}

void TforConfRestoreWizard::NextClicked(bool finish)
{
    // Save relies on Validate having run: a specific source is then known to be set. If a check
    // fails, nothing is stored and the dialog stays open.
    if (finish && Validate()) {
        Save();
        accept();
    }
}

bool RunConfRestoreWizard(TProject& project, const TGlobalConfig* config, const TClientList& clients,
                          bool& rebootIfNeeded, QWidget* owner)
{
    TforConfRestoreWizard wizard(project, config, &clients, owner);
    if (wizard.exec() != QDialog::Accepted)
        return false;
    // The reboot choice is not part of the project's restore settings and reaches the caller only
    // through this reference. After a cancel the caller's variable is unchanged.
    rebootIfNeeded = wizard.cbRebootIfNeeded->isChecked();
    TUpdateList& list = project.UpdateLists.GetList(ukRestore);
    // The chosen appliances replace those of an earlier run. Entries hold the client's ID, not a
    // pointer to it.
    list.Clear();
    const TClientList chosen = wizard.frmClientList->GetClients();
    for (const TClient* client : chosen.Items())
        AddUpdateItem(list)->ClientId = client->ID;
    project.SetModified(true);
    return true;
}
