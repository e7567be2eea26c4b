/*
 * Lets the user add, change and remove log filters in a list dialog, with a second dialog for one
 * filter's name, log family and conditions. TforFilterManager works on its own copy of the list,
 * and ShowFilterManager writes it back only when the dialog ends with OK. Edit opens
 * TforFilterEdit on one filter together with the other filters, which serve to refuse a duplicate
 * name. The editor builds its result in CloseQuery, and Edit takes it over only after mrOk.
 */
#include "logdesk/reports/FFilterManager.h"

#include "commonlib/AnsiText.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelString.h"
#include "compo/ZelMessageDlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

std::string S(const QString& text)
{
    return QStringToAnsi(text);
}

// tlNone stands for all log families here, so it gets its own caption instead of a display name.
QString LogCaption(TLog type)
{
    return type == tlNone ? AnsiToQString(TranslateResourceString("<All>"))
                          : AnsiToQString(TranslateResourceString(LogDisplayName(type)));
}

// The first two columns hold combo boxes set as cell widgets, the value column an ordinary table
// item; they are read back by different calls.
enum TConditionColumn { colField = 0, colOperator = 1, colValue = 2 };

} // namespace

TforFilterManager::TforFilterManager(const TFilterLogList& list, QWidget* owner)
    : TforBasicList(owner)
    , list_(list)
{
    setObjectName("forFilterManager");
    setWindowTitle("Filter manager");
    resize(640, 360);
    dxtList->setHeaderLabels({"Name", "Log", "Conditions"});
    dxtList->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    dxtList->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    dxtList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dxtList->setSelectionMode(QAbstractItemView::SingleSelection);
    bImport->hide();
    bExport->hide();
    // -1 is no valid index, which Edit takes as a new filter.
    connect(bAdd, &QPushButton::clicked, this, [this] { Edit(-1); });
    connect(bModify, &QPushButton::clicked, this, [this] {
        if (QTreeWidgetItem* item = dxtList->currentItem())
            Edit(dxtList->indexOfTopLevelItem(item));
    });
    connect(bDelete, &QPushButton::clicked, this, &TforFilterManager::bDeleteClick);
    Fill();
}

// Rebuilds the rows in the order of the filters. Edit and bDeleteClick use a row's number as the
// index into Filters(), so sorting or skipping rows here would make them act on the wrong filter.
// The selection goes back to the first row each time.
void TforFilterManager::Fill()
{
    dxtList->clear();
    for (const TFilterLog& filter : list_.Filters())
        AddRow({AnsiToQString(filter.Name), LogCaption(filter.LogType), AnsiToQString(filter.Text())});
    // The conditions text can be wider than its column, so the tooltip repeats it in full.
    for (int i = 0; i < dxtList->topLevelItemCount(); ++i)
        dxtList->topLevelItem(i)->setToolTip(2, dxtList->topLevelItem(i)->text(2));
    if (dxtList->topLevelItemCount() > 0)
        dxtList->setCurrentItem(dxtList->topLevelItem(0));
    UpdateButtons();
}

void TforFilterManager::Edit(int index)
{
    const TFilterLog blank;
    const bool adding = index < 0 || index >= static_cast<int>(list_.Filters().size());
    TFilterLogList others = list_;
    // The filter being edited is left out, otherwise keeping its own name would count as a
    // duplicate. With filters A, B and C, editing index 1 compares the name with A and C only.
    if (!adding)
        others.Filters().erase(others.Filters().begin() + index);
    TforFilterEdit editor(adding ? blank : list_.Filters()[static_cast<size_t>(index)], others, this);
    if (editor.exec() != mrOk)
        return;
    if (adding)
        list_.Filters().push_back(editor.Result());
    else
        list_.Filters()[static_cast<size_t>(index)] = editor.Result();
    Fill();
}

void TforFilterManager::bDeleteClick()
{
    QTreeWidgetItem* item = dxtList->currentItem();
    if (!item)
        return;
    const int index = dxtList->indexOfTopLevelItem(item);
    // The name is read from the list and not from the row, relying on both having the same order.
    if (!ZelConfirmFmt(TranslateResourceString("Remove %s ?"), {list_.Filters()[static_cast<size_t>(index)].Name}))
        return;
    list_.Filters().erase(list_.Filters().begin() + index);
    Fill();
}

TforFilterEdit::TforFilterEdit(const TFilterLog& filter, const TFilterLogList& others, QWidget* owner)
    : TforBasic(owner)
    , filter_(filter)
    , others_(others)
{
    setObjectName("forFilterEdit");
    setWindowTitle("Filter");
    resize(560, 320);
    auto* layout = new QVBoxLayout(ClientArea());
    auto* form = new QFormLayout;
    edName = new QLineEdit(AnsiToQString(filter.Name), ClientArea());
    edName->setObjectName("edName");
    cbLogType = new QComboBox(ClientArea());
    cbLogType->setObjectName("cbLogType");
    // The loop includes tlNone, and types without a display name are skipped. Index and type can
    // therefore differ: if type 2 had no name, type 3 would sit at index 2. The type is kept as
    // item data and looked up with findData for that reason.
    for (int type = 0; type <= tlNone; ++type)
        if (type == tlNone || !LogDisplayName(static_cast<TLog>(type)).empty())
            cbLogType->addItem(LogCaption(static_cast<TLog>(type)), type);
    cbLogType->setCurrentIndex(cbLogType->findData(static_cast<int>(filter.LogType)));
    form->addRow("Name", edName);
    form->addRow("Log", cbLogType);
    layout->addLayout(form);
    dxtConditions = new QTableWidget(0, 3, ClientArea());
    dxtConditions->setObjectName("dxtConditions");
    dxtConditions->setHorizontalHeaderLabels({"Field", "Operator", "Value"});
    dxtConditions->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    dxtConditions->verticalHeader()->hide();
    auto* row = new QHBoxLayout;
    row->addWidget(dxtConditions, 1);
    auto* buttons = new QVBoxLayout;
    auto* bAddCondition = new QPushButton("&Add", ClientArea());
    bAddCondition->setObjectName("bAddCondition");
    auto* bDeleteCondition = new QPushButton("&Delete", ClientArea());
    bDeleteCondition->setObjectName("bDeleteCondition");
    buttons->addWidget(bAddCondition);
    buttons->addWidget(bDeleteCondition);
    buttons->addStretch();
    row->addLayout(buttons);
    layout->addLayout(row, 1);
    // The log family must be selected before this loop, because AddCondition fills the field list
    // from it.
    for (const TFilterCondition& condition : filter.Conditions)
        AddCondition(condition);
    connect(bAddCondition, &QPushButton::clicked, this, [this] { AddCondition({}); });
    connect(bDeleteCondition, &QPushButton::clicked, this, [this] {
        // currentRow is -1 when no cell is current, and then nothing is removed.
        if (dxtConditions->currentRow() >= 0)
            dxtConditions->removeRow(dxtConditions->currentRow());
    });
    // A new family changes which fields are offered, so the field list of each existing condition
    // is filled again.
    connect(cbLogType, &QComboBox::currentIndexChanged, this, [this] {
        for (int r = 0; r < dxtConditions->rowCount(); ++r)
            FillFields(r);
    });
}

// Adds a row for an existing condition, or for an empty one from the Add button. The field box
// must be in its cell before FillFields, which fetches it from there, and filled before a field
// can be selected. findData and findText give -1 for an unknown or empty name, which max turns
// into 0, the first entry.
void TforFilterEdit::AddCondition(const TFilterCondition& condition)
{
    const int row = dxtConditions->rowCount();
    dxtConditions->insertRow(row);
    auto* field = new QComboBox(dxtConditions);
    dxtConditions->setCellWidget(row, colField, field);
    FillFields(row);
    field->setCurrentIndex(std::max(field->findData(AnsiToQString(condition.Field)), 0));
    auto* op = new QComboBox(dxtConditions);
    for (const std::string& name : FilterOperators())
        op->addItem(AnsiToQString(name));
    op->setCurrentIndex(std::max(op->findText(AnsiToQString(condition.Operator)), 0));
    dxtConditions->setCellWidget(row, colOperator, op);
    dxtConditions->setItem(row, colValue, new QTableWidgetItem(AnsiToQString(condition.Value)));
}

// The fields of the chosen family (every field for all families).
void TforFilterEdit::FillFields(int row)
{
    auto* field = static_cast<QComboBox*>(dxtConditions->cellWidget(row, colField));
    // Taken before clear(), which would lose the selection. A field that the new family also has
    // stays selected; otherwise the first one is.
    const QString kept = field->currentData().toString();
    const TLog type = static_cast<TLog>(cbLogType->currentData().toInt());
    const TCustomLog dictionary(type);
    field->clear();
    // The item shows the translated caption but carries the field's name as data, so a stored
    // condition does not depend on the language.
    for (const TLogField& f : LogFields())
        if (type == tlNone || dictionary.HasField(f.Name))
            field->addItem(AnsiToQString(TranslateResourceString(f.Caption)), QString(f.Name));
    field->setCurrentIndex(std::max(field->findData(kept), 0));
}

// Checks the name and collects the result only on OK; other ways of closing go straight to the
// base class. filter_ is touched only after both checks passed, so a refused OK leaves it
// unchanged and the dialog open.
bool TforFilterEdit::CloseQuery(int result)
{
    if (result == mrOk) {
        // The trimmed name is both compared and stored, so " Web " is refused when "Web" exists.
        const std::string name = Trim(S(edName->text()));
        if (name.empty()) {
            ZelShowMessage(TranslateResourceString("Please, enter a name"), kMessageError);
            return false;
        }
        if (others_.IndexOf(name) >= 0) {
            ZelShowMessage(TranslateResourceString("This rule name already exists. Please choose another."),
                           kMessageError);
            return false;
        }
        filter_.Name = name;
        filter_.LogType = static_cast<TLog>(cbLogType->currentData().toInt());
        // filter_ started as a copy with its old conditions; without this they would stay in front
        // of those read from the table.
        filter_.Conditions.clear();
        for (int r = 0; r < dxtConditions->rowCount(); ++r) {
            // item() gives null for a cell without an item, which is saved as an empty value.
            const QTableWidgetItem* value = dxtConditions->item(r, colValue);
            filter_.Conditions.push_back(
                {S(static_cast<QComboBox*>(dxtConditions->cellWidget(r, colField))->currentData().toString()),
                 S(static_cast<QComboBox*>(dxtConditions->cellWidget(r, colOperator))->currentText()),
                 value ? S(value->text()) : std::string()});
        }
    }
    return TforBasic::CloseQuery(result);
}

// The caller's list changes only when this returns true; after a cancel, edits and deletions made
// in the dialog are dropped with the manager's copy.
bool ShowFilterManager(TFilterLogList& list, QWidget* owner)
{
    TforFilterManager manager(list, owner);
    if (manager.exec() != mrOk)
        return false;
    list = manager.Result();
    return true;
}
