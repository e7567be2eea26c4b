/*
 * Supplies the column table of the system log, which turns one log record into its date, service
 * and message.
 */
#include "crosspgui/systemviews/SystemLogModel.h"

#include "crosspgui/common/Formatters.h"

namespace {

using M = SystemLogModel;
using R = MonSystemLog;

// A record with dateChanged set shows a fixed message and an empty service. The date column orders
// by M::earlier rather than by its formatted text.
const M::ColumnEntry table[] = {
    {{QT_TRANSLATE_NOOP("SystemLogModel", "Date"), "Date"}, [](const M&, const R& log) -> QVariant { return formatDate(log.time); },
     0, M::earlier},
    {{QT_TRANSLATE_NOOP("SystemLogModel", "Service"), "Service"},
     [](const M&, const R& log) -> QVariant { return log.dateChanged ? QString() : log.service; }},
    {{QT_TRANSLATE_NOOP("SystemLogModel", "Message"), "Message"},
     [](const M&, const R& log) -> QVariant { return log.dateChanged ? M::tr("Firewall date changed") : log.message; }},
};

} // namespace

std::span<const SystemLogModel::ColumnEntry> SystemLogModel::columns()
{
    return table;
}
