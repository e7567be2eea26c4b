/*
 * Shows the whole catalogue with a check box per row and keeps two records of what is ticked: the
 * list behind selection_, which callers work with, and the id set chosen_, which answers the check
 * column without a search of the list. SetSelection builds the set from the list, and SetValue
 * changes both together. A list altered elsewhere must be passed to SetSelection again, or the
 * boxes no longer match it.
 */
#include "firewall/modules/PVM/src/ODataSourceVulneratilities.h"

#include "firewall/modules/PVM/src/ODataSourceProfilesVulns.h"

#include "commonlib/AnsiText.h"

TVulnerabilitiesDataSource::TVulnerabilitiesDataSource(const TRvaConfigutation& config, QObject* parent)
    : TRvaDataSource("TVulnerabilitiesDataSource",
                     {"", "ID", "Discovered date", "Name", "Family", "Where", "Target", "Severity", "Help"}, parent)
    , config_(config)
{
}

void TVulnerabilitiesDataSource::SetSelection(TRvaProfileVulnList* selection)
{
    beginResetModel();
    // Null selects the source's own list; a list passed in must stay alive while it is selected.
    selection_ = selection ? selection : &own_;
    chosen_.clear();
    for (int i = 0; i < selection_->Count(); ++i)
        chosen_.insert(selection_->GetItem(i)->Id);
    endResetModel();
}

QVariant TVulnerabilitiesDataSource::GetValue(int record, int column) const
{
    const TRvaVulnInfo& vuln = *config_.Vulnerabilities.GetItem(record);
    switch (column) {
    case GridVulnerabilitiesColChecked:
        return chosen_.count(vuln.Id) != 0;
    case GridVulnerabilitiesColID:
        return vuln.Id;
    case GridVulnerabilitiesColDate:
        return AnsiToQString(vuln.Date);
    case GridVulnerabilitiesColName:
        return AnsiToQString(vuln.Name);
    case GridVulnerabilitiesColFamily:
        // This grid numbers its columns differently from VulnerabilityCell, so each shared column
        // is translated by name.
        return VulnerabilityCell(config_, vuln, TProfilesVulnsDataSource::GridProfilesVulnsFamily);
    case GridVulnerabilitiesColRemote:
        return VulnerabilityCell(config_, vuln, TProfilesVulnsDataSource::GridProfilesVulnsRemote);
    case GridVulnerabilitiesColClientServer:
        return VulnerabilityCell(config_, vuln, TProfilesVulnsDataSource::GridProfilesVulnsClientServer);
    case GridVulnerabilitiesColSeverity:
        return VulnerabilityCell(config_, vuln, TProfilesVulnsDataSource::GridProfilesVulnsSeverity);
    default:
        return QString();
    }
}

void TVulnerabilitiesDataSource::SetValue(int record, int column, const QVariant&)
{
    if (column != GridVulnerabilitiesColChecked)
        return;
    const int32_t id = config_.Vulnerabilities.GetItem(record)->Id;
    // With ids 5, 7, 5 in the list the set holds 5 and 7; unticking 5 removes both entries and
    // leaves 7.
    if (chosen_.erase(id) != 0) {
        // Every entry of the id goes: the column shows none of it any more.
        while (TRvaVulnInfoSimplified* chosen = selection_->FindById(id))
            selection_->Extract(chosen);
    } else {
        chosen_.insert(id);
        selection_->Add()->Id = id;
    }
}

QVariant TVulnerabilitiesDataSource::data(const QModelIndex& index, int role) const
{
    if (index.column() != GridVulnerabilitiesColChecked)
        return TRvaDataSource::data(index, role);
    if (role == Qt::CheckStateRole)
        return TRvaDataSource::data(index, Qt::EditRole).toBool() ? Qt::Checked : Qt::Unchecked;
    // Other roles get nothing, so no true or false text appears beside the box.
    return role == Qt::EditRole ? TRvaDataSource::data(index, role) : QVariant();
}

bool TVulnerabilitiesDataSource::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // A click on the box arrives under CheckStateRole and is passed on as an ordinary edit.
    return TRvaDataSource::setData(index, value, role == Qt::CheckStateRole ? Qt::EditRole : role);
}

Qt::ItemFlags TVulnerabilitiesDataSource::flags(const QModelIndex& index) const
{
    // QAbstractTableModel::flags does not include ItemIsEditable, so the check column toggles by
    // its box and opens no editor.
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.column() == GridVulnerabilitiesColChecked)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}
