#include "console/dialogs/FFirewallFileExport.h"

#include "console/project/OObjects.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "compo/ZelMessageDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

TforFirewallFileExport::TforFirewallFileExport(const TClientList& clients, QWidget* owner)
    : TforClientFile(owner, "If you want to change the writing order, you can drag the columns with a drag'n'drop "
                            "handling.")
    , clients_(clients)
{
    setObjectName("forFirewallFileExport");
    setWindowTitle("Client file export");
    auto* which = new QGroupBox("Clients", OptionsRow());
    which->setObjectName("gbClients");
    auto* whichLayout = new QHBoxLayout(which);
    rbAllClients = new QRadioButton("All clients", which);
    rbAllClients->setObjectName("rbAllClients");
    rbSelection = new QRadioButton("Only the selection", which);
    rbSelection->setObjectName("rbSelection");
    rbAllClients->setChecked(true);
    whichLayout->addWidget(rbAllClients);
    whichLayout->addWidget(rbSelection);
    static_cast<QHBoxLayout*>(OptionsRow()->layout())->insertWidget(0, which);

    btColumns = new QToolButton(OptionsRow());
    btColumns->setObjectName("btColumns");
    btColumns->setText("Co&lumns");
    btColumns->setPopupMode(QToolButton::InstantPopup);
    pmColumns = new QMenu(btColumns);
    pmColumns->setObjectName("pmColumns");
    pmColumns->addAction("&Customize", this, &TforFirewallFileExport::Customize);
    pmColumns->addAction("&Reset", this, [this] {
        if (ZelConfirm("Do you really want to reset the columns displaying?", kMessageWarning))
            ResetColumns();
    });
    btColumns->setMenu(pmColumns);
    OptionsRow()->layout()->addWidget(btColumns);
    bOK->setText("&Export");
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    resize(880, 420);
    ResetColumns();
}

void TforFirewallFileExport::ResetColumns()
{
    SetColumns(DefaultClientFileColumns());
    FillGrid();
}

void TforFirewallFileExport::FillGrid()
{
    const std::vector<TClientFileColumn> columns = DefaultClientFileColumns();
    grid->setRowCount(clients_.Count());
    for (int row = 0; row < clients_.Count(); ++row) {
        TZelCSV one;
        BuildClientTable({clients_.GetClient(row)}, columns, one);
        for (int c = 0; c < static_cast<int>(columns.size()); ++c)
            SetCell(row, c, (*one.GetItem(0))[c]);
    }
    grid->resizeColumnsToContents();
}

void TforFirewallFileExport::Customize()
{
    QDialog chooser(this);
    chooser.setWindowTitle("Customize");
    auto* layout = new QVBoxLayout(&chooser);
    std::vector<QCheckBox*> boxes;
    for (int c = 0; c < grid->columnCount(); ++c) {
        auto* box = new QCheckBox(grid->horizontalHeaderItem(c)->text(), &chooser);
        box->setChecked(!grid->isColumnHidden(c));
        layout->addWidget(box);
        boxes.push_back(box);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &chooser);
    connect(buttons, &QDialogButtonBox::accepted, &chooser, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &chooser, &QDialog::reject);
    layout->addWidget(buttons);
    if (chooser.exec() != QDialog::Accepted)
        return;
    for (int c = 0; c < grid->columnCount(); ++c)
        grid->setColumnHidden(c, !boxes[static_cast<size_t>(c)]->isChecked());
}

bool TforFirewallFileExport::CloseQuery(int result)
{
    if (result != QDialog::Accepted)
        return TforClientFile::CloseQuery(result);
    std::vector<int> rows;
    if (rbSelection->isChecked()) {
        for (const QModelIndex& index : grid->selectionModel()->selectedRows())
            rows.push_back(index.row());
        std::sort(rows.begin(), rows.end());
    } else {
        for (int row = 0; row < grid->rowCount(); ++row)
            rows.push_back(row);
    }
    if (rows.empty()) {
        ZelShowMessage("There are no selected clients", kMessageInformation);
        return false;
    }
    const std::vector<TClientFileColumn> columns = Columns();
    const bool passwordShown = std::any_of(columns.begin(), columns.end(), [](const TClientFileColumn& column) {
        return column.Visible && IsPasswordColumn(column.Name);
    });
    // Passwords go out in clear only when the user says so, and then into a
    // file that only its owner can read; No leaves their fields empty.
    int answer = mrYes;
    if (passwordShown) {
        bool doNotShow = false;
        answer = ZelMessageDlgEx("Passwords will be saved in their plain text form, do you want to continue?\n\n"
                                 "Yes: the file is written readable by you only. No: the password fields are left "
                                 "empty.",
                                 mtWarning, mbYesNoCancel, doNotShow, taCenter, std::string(), true, true, nullptr);
        if (answer == mrCancel || answer == mrNone)
            return false;
    }
    const bool withPasswords = passwordShown && answer != mrNo;   // Yes, or the box accepted with its default
    Table.Clear();
    Table.Separator = Separator();
    Table.QuoteChar = Delimiter();
    Table.OwnerOnly = withPasswords;
    const QHeaderView* header = grid->horizontalHeader();
    for (int row : rows) {
        TZelCSVItem* line = Table.Add();
        for (int visual = 0; visual < header->count(); ++visual) {
            const int logical = header->logicalIndex(visual);
            const bool written = !grid->isColumnHidden(logical)
                && (withPasswords || !IsPasswordColumn(columns[static_cast<size_t>(visual)].Name));
            line->Add(written ? Cell(row, logical) : std::string());
        }
    }
    return true;
}

bool ExportClientFile(const TClientList& clients, QWidget* owner)
{
    TforFirewallFileExport window(clients, owner);
    if (window.exec() != QDialog::Accepted)
        return false;
    QFileDialog sdFirewallFile(owner, QString(), QString(), "CSV File (*.csv);;Text file (*.txt)");
    sdFirewallFile.setObjectName("sdFirewallFile");
    sdFirewallFile.setAcceptMode(QFileDialog::AcceptSave);
    sdFirewallFile.setDefaultSuffix("csv");
    if (sdFirewallFile.exec() == QDialog::Accepted && !sdFirewallFile.selectedFiles().isEmpty()) {
        try {
            window.Table.SaveToFile(QStringToPath(sdFirewallFile.selectedFiles().front()), "");
        } catch (const std::exception& e) {
            ZelShowMessage(e.what(), kMessageError);
        }
    }
    return true;
}
