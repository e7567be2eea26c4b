/*
 * Keeps the command twice: as given, and as bytes that are used up while sending; isQuit compares
 * these bytes.
 */
#include "crosspgui/connection/FwConnCmdOrder.h"

FwConnCmdOrder::FwConnCmdOrder(int connId, const QString& command, int kind, quint32 orderId, bool expectsAnswer,
                               bool protectAfterAnswer, FwConnCommonOrder* parent)
    : FwConnCommonOrder(connId, kind, orderId, expectsAnswer, protectAfterAnswer, parent)
    , m_command(command)
    , m_data(command.toLatin1())
{
}
