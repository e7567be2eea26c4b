#include "logdesk/reports/fReportList.h"

#include "logdesk/data/FilterLog.h"
#include "logdesk/reports/ConnAutoReport.h"
#include "logdesk/reports/ReportLists.h"
#include "logdesk/reports/fReportDef.h"
#include "logdesk/reports/oReportCtnrs.h"

#include "commonlib/AnsiText.h"
#include "commonlib/Format.h"
#include "commonlib/TranslationLookup.h"
#include "compo/ZelMessageDlg.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

std::string Tr(const char* text)
{
    return TranslateResourceString(text);
}

} // namespace

TforReportList::TforReportList(TConnAutoReport& link, const TStringList& appliances, TLogdeskConfiguration& settings,
                               QWidget* owner)
    : TforDefinitionList(link, {"Number", "Name", "Enabled"}, "Import reports and sections",
                         "Export reports and sections", owner)
    , appliances_(appliances)
    , settings_(settings)
{
    setObjectName("forReportList");
    setWindowTitle("Reports list");
    resize(560, 380);
    dxtList->header()->setSectionResizeMode(kEnabledColumn, QHeaderView::ResizeToContents);
    bExecuteNow = new QPushButton("&Execute now", panListAction);
    bExecuteNow->setObjectName("bExecuteNow");
    static_cast<QVBoxLayout*>(panListAction->layout())->insertWidget(5, bExecuteNow);
    connect(dxtList, &QTreeWidget::itemSelectionChanged, this,
            [this] { bExecuteNow->setEnabled(!dxtList->selectedItems().isEmpty()); });
    connect(bAdd, &QPushButton::clicked, this, [this] {
        Edit(LoadReportList(link_.DefinitionsDocument())->MaxNumber() + 1);
        RefillAndUpload(CurrentPosition());
    });
    connect(bModify, &QPushButton::clicked, this, [this] {
        if (QTreeWidgetItem* item = dxtList->currentItem()) {
            const int position = CurrentPosition();
            Edit(item->text(0).toInt());
            RefillAndUpload(position);
        }
    });
    connect(bExecuteNow, &QPushButton::clicked, this, &TforReportList::bExecuteNowClick);
}

void TforReportList::Fill()
{
    const std::unique_ptr<TListOfReport> reports = LoadReportList(link_.DefinitionsDocument());
    dxtList->clear();
    for (int i = 0; i < reports->Count(); ++i) {
        const TListOfReportItem* report = reports->Item(i);
        auto* item = new TNumberedItem(dxtList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setText(0, QString::number(report->number));
        item->setText(1, AnsiToQString(report->name));
        item->setCheckState(kEnabledColumn, report->enabled ? Qt::Checked : Qt::Unchecked);
    }
    const bool any = dxtList->topLevelItemCount() > 0;
    UpdateButtons();
    for (QPushButton* button : {bDelete, bModify, bExecuteNow})
        button->setVisible(any);
    bExecuteNow->setEnabled(!dxtList->selectedItems().isEmpty());
}

void TforReportList::Edit(int32_t number)
{
    TforReportDef editor(link_, appliances_, settings_, number, this);
    editor.exec();
}

void TforReportList::bDeleteClick()
{
    bool deleted = false;
    for (QTreeWidgetItem* item : dxtList->selectedItems()) {
        if (!ZelConfirm(Format(Tr("Do you really want to delete report \"%s %s\" ?"),
                               {QStringToAnsi(item->text(0)), QStringToAnsi(item->text(1))}),
                        kMessageWarning))
            continue;
        TListOfReport::DeleteReport(link_.DefinitionsDocument(), item->text(0).toInt());
        deleted = true;
    }
    if (deleted)
        RefillAndUpload(CurrentPosition());
}

void TforReportList::bExecuteNowClick()
{
    std::string failures;
    for (int32_t number : SelectedNumbers(*dxtList)) {
        if (number <= 0)
            continue;
        TReportCriteria report(link_.DefinitionsDocument());
        if (report.Load(number, false))
            link_.ExecuteNow(number);
        else
            failures += (failures.empty() ? "" : ",") + std::to_string(number);
    }
    if (!failures.empty())
        ZelShowMessage(Format(Tr("An error occurs while loading %s."), {failures}), kMessageError);
    else
        ZelShowMessage(Tr("The selection will be generated as soon as possible"));
}

void TforReportList::ImportFrom(const TPath& path)
{
    int total = 0, skipped = 0, rejected = 0;
    link_.DefinitionsDocument().ImportFile(path, total, skipped, DefinitionParses, &rejected);
    RefillAndUpload(CurrentPosition());
    ZelShowMessage(Format(Tr("There are %d reports and sections presents in file"), {total}) + ".\r\n"
                   + Format(Tr("There are %d doubles"), {skipped}) + ".");
    std::string filterError;
    const int filters = ImportFilterFile(link_.FiltersDocument(), path.WithSuffix(".filters"), filterError);
    if (filters < 0)
        ZelShowMessage(filterError, kMessageError);
    else if (filters > 0)
        link_.UploadFilters();
    const int imported = total - skipped - rejected;
    std::string result = imported <= 0 ? Tr("Nothing to import") + "."
                                       : Format(Tr("There are %d reports and sections really imported"), {imported}) + ".";
    if (rejected > 0)
        result += "\r\n" + Format(Tr("%d report(s) or section(s) left out: their values cannot be read."), {rejected});
    ZelShowMessage(result, imported <= 0 ? kMessageWarning : kMessageInformation);
}

void TforReportList::ExportTo(const TPath& path)
{
    if (!MayReplaceFile(path))
        return;
    if (!link_.DefinitionsDocument().WriteLinesToFile(path)) {
        ZelShowMessage(Tr("File export error: You should verify that you can write the file in that folder."),
                       kMessageError);
        return;
    }
    ExportFiltersBeside(link_, path);
}

void TforReportList::done(int result)
{
    if (result == mrOk) {
        for (int i = 0; i < dxtList->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = dxtList->topLevelItem(i);
            TReportCriteria report(link_.DefinitionsDocument());
            if (!report.Load(item->text(0).toInt(), false))
                continue;   // kept as it is
            report.enabled = item->checkState(kEnabledColumn) == Qt::Checked;
            report.Save();
        }
    }
    TforDefinitionList::done(result);
}
