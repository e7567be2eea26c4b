/*
 * Reads and writes the excluded objects directly in the configuration's list, keeping no copy, so
 * an edit in the grid is at once an edit of the configuration. The column is ignored because there
 * is just one.
 */
#include "firewall/modules/PVM/src/ODataSourceExcludedHost.h"

#include "commonlib/AnsiText.h"

TExcludedHostsDataSource::TExcludedHostsDataSource(TRvaConfigutation& config, QObject* parent)
    : TRvaDataSource("TExcludedHostsDataSource", {"Name"}, parent)
    , config_(config)
{
}

QVariant TExcludedHostsDataSource::GetValue(int record, int) const
{
    return AnsiToQString(config_.ExcludedHosts.GetItem(record)->Host);
}

void TExcludedHostsDataSource::SetValue(int record, int, const QVariant& value)
{
    config_.ExcludedHosts.GetItem(record)->Host = QStringToAnsi(value.toString());
}

bool TExcludedHostsDataSource::DeleteRecord(int record)
{
    config_.ExcludedHosts.Extract(config_.ExcludedHosts.GetItem(record));
    return true;
}
