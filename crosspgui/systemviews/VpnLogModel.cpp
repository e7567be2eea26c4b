#include "crosspgui/systemviews/VpnLogModel.h"

#include "crosspgui/common/Formatters.h"
#include "crosspgui/data/MonSrcDst.h"

#include <QIcon>

namespace {

constexpr int ColumnCount = 15;

const char* const Titles[ColumnCount] = {
    QT_TRANSLATE_NOOP("VpnLogModel", "Date"),           QT_TRANSLATE_NOOP("VpnLogModel", "Error level"),
    QT_TRANSLATE_NOOP("VpnLogModel", "Phase"),          QT_TRANSLATE_NOOP("VpnLogModel", "Source"),
    QT_TRANSLATE_NOOP("VpnLogModel", "Source address"), QT_TRANSLATE_NOOP("VpnLogModel", "Destination"),
    QT_TRANSLATE_NOOP("VpnLogModel", "Destination address"), QT_TRANSLATE_NOOP("VpnLogModel", "Message"),
    QT_TRANSLATE_NOOP("VpnLogModel", "Peer identity"),  QT_TRANSLATE_NOOP("VpnLogModel", "In SPI"),
    QT_TRANSLATE_NOOP("VpnLogModel", "Out SPI"),        QT_TRANSLATE_NOOP("VpnLogModel", "Cookie (in/out)"),
    QT_TRANSLATE_NOOP("VpnLogModel", "Side"),           QT_TRANSLATE_NOOP("VpnLogModel", "Remote network"),
    QT_TRANSLATE_NOOP("VpnLogModel", "Local network"),
};

} // namespace

QStringList vpnLogDefaultHiddenColumns()
{
    return {QStringLiteral("Source address"), QStringLiteral("Destination address")};
}

int VpnLogModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

QVariant VpnLogModel::data(const QModelIndex& index, int role) const
{
    const MonVpnLog* log = index.isValid() ? line(index.row()) : nullptr;
    if (!log)
        return QString();
    if (role == Qt::BackgroundRole && log->dateChanged)
        return dateChangeColor();
    if (role == Qt::DecorationRole && index.column() == 1) {
        if (log->errorLevel == 1)
            return QIcon(QStringLiteral(":/Resources/16x16/flag_yellow.png"));
        if (log->errorLevel == 2)
            return QIcon(QStringLiteral(":/Resources/16x16/flag_red.png"));
        return ClientDataModel::data(index, role);
    }
    if (role != Qt::DisplayRole)
        return ClientDataModel::data(index, role);
    if (log->dateChanged) {
        if (index.column() == 0)
            return formatDate(log->time);
        return index.column() == 7 ? tr("Firewall date changed") : QString();
    }
    switch (index.column()) {
    case 0:
        return formatDate(log->time);
    case 1:
        switch (log->errorLevel) {
        case 0:
            return tr("Information");
        case 1:
            return tr("Warning");
        case 2:
            return tr("Error");
        default:
            return ClientDataModel::data(index, role);
        }
    case 2:
        return log->phase;
    case 3:
        return nameOrAddress(log->srcName, log->src);
    case 4:
        return log->src;
    case 5:
        return nameOrAddress(log->dstName, log->dst);
    case 6:
        return log->dst;
    case 7:
        return log->message;
    case 8:
        return log->peerIdentity;
    case 9:
        return log->spiIn;
    case 10:
        return log->spiOut;
    case 11:
        return log->initiatorCookie + QLatin1Char('/') + log->responderCookie;
    case 12:
        return log->side;
    case 13:
        return log->remoteNetwork;
    case 14:
        return log->localNetwork;
    default:
        return ClientDataModel::data(index, role);
    }
}

QVariant VpnLogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return titledHeader("VpnLogModel", Titles, ColumnCount, section, orientation, role);
}
