#include "logdesk/reports/fSectionList.h"

#include "logdesk/data/FilterLog.h"
#include "logdesk/reports/ConnAutoReport.h"
#include "logdesk/reports/ReportLists.h"
#include "logdesk/reports/fASectionDef.h"
#include "logdesk/reports/oReportCtnrs.h"

#include "commonlib/AnsiText.h"
#include "commonlib/Format.h"
#include "commonlib/MessageTable.h"
#include "commonlib/TranslationLookup.h"
#include "compo/ZelMessageDlg.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>

namespace {

std::string Tr(const char* text)
{
    return TranslateResourceString(text);
}

// The reports that hold the section, each loaded.
std::vector<std::unique_ptr<TReportCriteria>> ReportsHolding(TRemoteIniFile& document, int32_t number)
{
    std::vector<std::unique_ptr<TReportCriteria>> holding;
    const std::unique_ptr<TListOfReport> reports = LoadReportList(document);
    for (int i = 0; i < reports->Count(); ++i) {
        auto report = std::make_unique<TReportCriteria>(document);
        if (report->Load(reports->Item(i)->number, false) && report->HasSection(number))
            holding.push_back(std::move(report));
    }
    return holding;
}

} // namespace

TforSectionList::TforSectionList(TConnAutoReport& link, QWidget* owner)
    : TforDefinitionList(link, {"Number", "Name"}, "Import sections", "Export sections", owner)
{
    setObjectName("forSectionList");
    setWindowTitle("Sections list");
    resize(520, 380);
    connect(bAdd, &QPushButton::clicked, this, &TforSectionList::bAddClick);
    connect(bModify, &QPushButton::clicked, this, &TforSectionList::bModifyClick);
}

void TforSectionList::Fill()
{
    TListofSection sections;
    sections.LoadNames(link_.DefinitionsDocument());
    dxtList->clear();
    for (const std::string& line : sections) {
        const size_t equal = line.find('=');
        auto* item = new TNumberedItem(dxtList);
        item->setText(0, AnsiToQString(line.substr(0, equal)));
        item->setText(1, AnsiToQString(line.substr(equal + 1)));
    }
    const bool any = dxtList->topLevelItemCount() > 0;
    UpdateButtons();
    bDelete->setVisible(any);
    bModify->setVisible(any);
}

void TforSectionList::bAddClick()
{
    TListofSection sections;
    sections.LoadNames(link_.DefinitionsDocument());
    ShowSectionEditor(link_, sections.MaxNumber() + 1, this);
    RefillAndUpload(CurrentPosition());
}

void TforSectionList::bModifyClick()
{
    if (QTreeWidgetItem* item = dxtList->currentItem()) {
        ShowSectionEditor(link_, item->text(0).toInt(), this);
        RefillAndUpload(CurrentPosition());
    }
}

void TforSectionList::bDeleteClick()
{
    TRemoteIniFile& document = link_.DefinitionsDocument();
    for (QTreeWidgetItem* item : dxtList->selectedItems()) {
        const int32_t number = item->text(0).toInt();
        const std::string name = QStringToAnsi(item->text(1));
        std::vector<std::unique_ptr<TReportCriteria>> holding = ReportsHolding(document, number);
        std::string question = Format(Tr("Do you really want to delete section \"%s %s\" ?"), {std::to_string(number), name});
        if (!holding.empty())
            question += "\r\n" + Format(Tr("The section %s is include in %d reports."),
                                        {name, static_cast<int32_t>(holding.size())});
        if (!ZelConfirm(question, kMessageWarning))
            continue;
        for (const auto& report : holding) {
            report->RemoveSection(number);
            report->Save();
        }
        TListofSection::DeleteSection(document, number);
        deleted_ += std::to_string(number) + ",";
    }
    RefillAndUpload(CurrentPosition());
}

void TforSectionList::ImportFrom(const TPath& path)
{
    TRemoteIniFile& document = link_.DefinitionsDocument();
    TListofSection sections;
    int imported = 0;
    if (sections.LoadImportFile(path)) {
        sections.RefreshCurrent(document);
        const TStringList doubles = sections.FindDuplicates();
        int mode = TListofSection::AddNewOnly;
        if (!doubles.Empty()) {
            mode = -1;
            if (ZelConfirm(Format(Tr("There are %d doubles"), {doubles.Count()}) + ", "
                               + Tr("do you want to continue on a choice for append or replace sections."),
                           kMessageWarning)) {
                if (ZelConfirm(Format(Tr("Do you want to append new sections and renumber them starting at %d."),
                                      {sections.MaxCurrentNumber() + 1})))
                    mode = TListofSection::AppendRenumbered;
                else if (ZelConfirm(Tr("Do you want to replace all the sections by the news.")))
                    mode = TListofSection::Replace;
            }
        }
        if (mode >= 0 && sections.Import(document, imported, mode) && imported > 0) {
            std::string filterError;
            const int filters = ImportFilterFile(link_.FiltersDocument(), path.WithSuffix(".filters"), filterError);
            if (filters < 0)
                ZelShowMessage(filterError, kMessageError);
            else if (filters > 0)
                link_.UploadFilters();
            RefillAndUpload(CurrentPosition());
        }
    }
    std::string result = imported <= 0 ? Tr("Nothing to import") + "." : Format(Tr("%d imported section(s)"), {imported}) + ".";
    if (sections.RejectedCount() > 0)
        result += "\r\n" + Format(Tr("%d section(s) left out: their values cannot be read."), {sections.RejectedCount()});
    ZelShowMessage(result, imported <= 0 ? kMessageWarning : kMessageInformation);
}

void TforSectionList::ExportTo(const TPath& path)
{
    if (!MayReplaceFile(path))
        return;
    if (!TListofSection::ExportToFile(link_.DefinitionsDocument(), path)) {
        ZelShowMessage(Tr("File export error: You should verify that you can write the file in that folder."),
                       kMessageError);
        return;
    }
    ExportFiltersBeside(link_, path);
}

void TforSectionList::done(int result)
{
    if (result == mrOk)
        focusedNumber_ = dxtList->currentItem() ? dxtList->currentItem()->text(0).toInt() : 0;
    TforDefinitionList::done(result);
}

int32_t ShowSectionList(TConnAutoReport& link, std::string& deleted, QWidget* owner)
{
    TforSectionList list(link, owner);
    if (list.exec() != mrOk)
        return 0;
    deleted = list.DeletedText();
    return list.FocusedNumber();
}
