/*
 * Turns VPN log records into table cells. The column table gives the text of each cell, with
 * unlessDateChange blanking most columns of a record that only marks a change of the firewall's
 * date. recordData adds a flag to the error level column and leaves every other role and column to
 * RankedLogModel.
 */
#include "crosspgui/systemviews/VpnLogModel.h"

#include "crosspgui/common/Formatters.h"
#include "crosspgui/data/MonSrcDst.h"

#include <QIcon>

namespace {

// The position of "Error level" in the table below, counted from 0. Moving that entry without
// changing this number would put the flags in another column.
constexpr int ErrorLevelColumn = 1;

using M = VpnLogModel;
using R = MonVpnLog;

// The text of a line's column; a line of a date change has its date and
// its message only.
template <QVariant (*text)(const R&)>
QVariant unlessDateChange(const M&, const R& log)
{
    // The text function is a template argument, so each use becomes a plain function that fits the
    // table entry. On a date change it is not called at all, and the cell holds an empty string.
    return log.dateChanged ? QVariant(QString()) : text(log);
}

QVariant errorLevelText(const R& log)
{
    // A level outside 0 to 2 gives an invalid QVariant, so the cell has no text instead of a wrong
    // one.
    switch (log.errorLevel) {
    case 0:
        return M::tr("Information");
    case 1:
        return M::tr("Warning");
    case 2:
        return M::tr("Error");
    default:
        return QVariant();
    }
}

// Date and Message are the two columns that skip unlessDateChange, because a date change still has
// a time and gets a fixed message. Only the date has a comparison of its own, so that it orders by
// time and not by its formatted text.
const M::ColumnEntry table[] = {
    {{QT_TRANSLATE_NOOP("VpnLogModel", "Date"), "Date"}, [](const M&, const R& log) -> QVariant { return formatDate(log.time); }, 0,
     M::earlier},
    {{QT_TRANSLATE_NOOP("VpnLogModel", "Error level"), "Error level"}, unlessDateChange<errorLevelText>},
    {{QT_TRANSLATE_NOOP("VpnLogModel", "Phase"), "Phase"}, unlessDateChange<[](const R& log) -> QVariant { return log.phase; }>},
    {{QT_TRANSLATE_NOOP("VpnLogModel", "Source"), "Source"},
     unlessDateChange<[](const R& log) -> QVariant { return nameOrAddress(log.srcName, log.src); }>},
    {{QT_TRANSLATE_NOOP("VpnLogModel", "Source address"), "Source address"},
     unlessDateChange<[](const R& log) -> QVariant { return log.src; }>},
    {{QT_TRANSLATE_NOOP("VpnLogModel", "Destination"), "Destination"},
     unlessDateChange<[](const R& log) -> QVariant { return nameOrAddress(log.dstName, log.dst); }>},
    {{QT_TRANSLATE_NOOP("VpnLogModel", "Destination address"), "Destination address"},
     unlessDateChange<[](const R& log) -> QVariant { return log.dst; }>},
    {{QT_TRANSLATE_NOOP("VpnLogModel", "Message"), "Message"},
     [](const M&, const R& log) -> QVariant { return log.dateChanged ? M::tr("Firewall date changed") : log.message; }},
    {{QT_TRANSLATE_NOOP("VpnLogModel", "Peer identity"), "Peer identity"},
     unlessDateChange<[](const R& log) -> QVariant { return log.peerIdentity; }>},
    {{QT_TRANSLATE_NOOP("VpnLogModel", "In SPI"), "In SPI"}, unlessDateChange<[](const R& log) -> QVariant { return log.spiIn; }>},
    {{QT_TRANSLATE_NOOP("VpnLogModel", "Out SPI"), "Out SPI"}, unlessDateChange<[](const R& log) -> QVariant { return log.spiOut; }>},
    {{QT_TRANSLATE_NOOP("VpnLogModel", "Cookie (in/out)"), "Cookie (in/out)"},
     unlessDateChange<[](const R& log) -> QVariant { return log.initiatorCookie + QLatin1Char('/') + log.responderCookie; }>},
    {{QT_TRANSLATE_NOOP("VpnLogModel", "Side"), "Side"}, unlessDateChange<[](const R& log) -> QVariant { return log.side; }>},
    {{QT_TRANSLATE_NOOP("VpnLogModel", "Remote network"), "Remote network"},
     unlessDateChange<[](const R& log) -> QVariant { return log.remoteNetwork; }>},
    {{QT_TRANSLATE_NOOP("VpnLogModel", "Local network"), "Local network"},
     unlessDateChange<[](const R& log) -> QVariant { return log.localNetwork; }>},
};

} // namespace

// These are the untranslated names from the second string of the table's entries, so they do not
// vary with the language. Renaming a column there means renaming it here too.
QStringList vpnLogDefaultHiddenColumns()
{
    return {QStringLiteral("Source address"), QStringLiteral("Destination address")};
}

std::span<const VpnLogModel::ColumnEntry> VpnLogModel::columns()
{
    return table;
}

QVariant VpnLogModel::recordData(const QModelIndex& index, const MonVpnLog& log, int role) const
{
    // Level 1 gets the yellow flag and level 2 the red one. Level 0 and unknown levels fall
    // through to the base class.
    if (role == Qt::DecorationRole && index.column() == ErrorLevelColumn) {
        if (log.errorLevel == 1)
            return QIcon(QStringLiteral(":/Resources/16x16/flag_yellow.png"));
        if (log.errorLevel == 2)
            return QIcon(QStringLiteral(":/Resources/16x16/flag_red.png"));
    }
    return RankedLogModel::recordData(index, log, role);
}
