/*
 * Maps grid cells to the fields of the included objects, working directly on the configuration's
 * list without a copy. Text is converted between the list's strings and Qt's in both directions.
 */
#include "firewall/modules/PVM/src/ODataSourceIncludedHosts.h"

#include "commonlib/AnsiText.h"

TIncludedHostsDataSource::TIncludedHostsDataSource(TRvaConfigutation& config, QObject* parent)
    : TRvaDataSource("TIncludedHostsDataSource", {"ID", "Name", "Profile"}, parent)
    , config_(config)
{
}

QVariant TIncludedHostsDataSource::GetValue(int record, int column) const
{
    const TRvaHostIncludedInformation& line = *config_.IncludedHosts.GetItem(record);
    switch (column) {
    case GridIncludedColLineID:
        return line.LineId;
    case GridIncludedColName:
        return AnsiToQString(line.Host);
    default:
        return AnsiToQString(line.Profile);
    }
}

void TIncludedHostsDataSource::SetValue(int record, int column, const QVariant& value)
{
    TRvaHostIncludedInformation& line = *config_.IncludedHosts.GetItem(record);
    // A value for the line number column is dropped: the list itself does the numbering.
    if (column == GridIncludedColName)
        line.Host = QStringToAnsi(value.toString());
    else if (column == GridIncludedColProfile)
        line.Profile = QStringToAnsi(value.toString());
}

bool TIncludedHostsDataSource::DeleteRecord(int record)
{
    config_.IncludedHosts.DeleteLine(config_.IncludedHosts.GetItem(record));
    return true;
}
