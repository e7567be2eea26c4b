#include "console/dialogs/FFirewallFileImport.h"

#include "console/project/OProject.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelFile.h"
#include "compo/ZelMessageDlg.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TforFirewallFileImport::TforFirewallFileImport(const TPath& fileName, TProject& project, QWidget* owner)
    : TforClientFile(owner, "if you want to change the reading order to adapt it to the file format, you must change "
                            "the columns order with a drag'n'drop handling.")
    , fileName_(fileName)
    , project_(project)
{
    setObjectName("forFirewallFileImport");
    setWindowTitle("Client file import");
    bOK->setText("Imp&ort");
    auto* layout = static_cast<QVBoxLayout*>(ClientArea()->layout());
    gbPreview = new QGroupBox(ClientArea());
    gbPreview->setObjectName("gbPreview");
    gbPreview->setTitle(AnsiToQString(" " + GlobalTranslationContainer().GetMessageFmt(1502, {kPreviewLines}) + " "));
    auto* previewLayout = new QVBoxLayout(gbPreview);
    layout->removeWidget(grid);
    grid->setParent(gbPreview);
    previewLayout->addWidget(grid);
    layout->insertWidget(1, gbPreview, 1);
    SetColumns(DefaultClientFileColumns());
}

bool TforFirewallFileImport::LoadPreview()
{
    preview_.Separator = Separator();
    preview_.QuoteChar = Delimiter();
    if (!preview_.LoadLinesFromFile(fileName_, kPreviewLines) && preview_.Lines.Empty())
        return false;
    OptionsChanged();
    return true;
}

void TforFirewallFileImport::OptionsChanged()
{
    preview_.Separator = Separator();
    preview_.QuoteChar = Delimiter();
    preview_.ParseLines();
    const QHeaderView* header = grid->horizontalHeader();
    grid->setRowCount(preview_.Count());
    for (int row = 0; row < preview_.Count(); ++row) {
        const TZelCSVItem& fields = *preview_.GetItem(row);
        for (int visual = 0; visual < header->count(); ++visual)   // field j goes to the column shown at j
            SetCell(row, header->logicalIndex(visual), visual < fields.Count() ? fields[visual] : std::string());
    }
    grid->resizeColumnsToContents();
}

bool TforFirewallFileImport::CloseQuery(int result)
{
    if (result != QDialog::Accepted)
        return TforClientFile::CloseQuery(result);
    TZelCSV table;
    table.Separator = Separator();
    table.QuoteChar = Delimiter();
    if (!table.LoadFromFile(fileName_) && table.Lines.Empty()) {
        ZelShowMessage(GlobalTranslationContainer().GetMessageFmt(1628, {PathToAnsi(fileName_)}), kMessageError);
        done(QDialog::Rejected);
        return false;
    }
    imported_ = ImportClientRows(table, Columns(), project_);
    return true;
}

bool ImportClientFile(const TPath& fileName, TProject& project, QWidget* owner)
{
    if (!SafeFileExists(fileName))
        return false;
    TforFirewallFileImport window(fileName, project, owner);
    if (!window.LoadPreview()) {
        ZelShowMessage(GlobalTranslationContainer().GetMessageFmt(1628, {PathToAnsi(fileName)}), kMessageError);
        return false;
    }
    return window.exec() == QDialog::Accepted;
}
