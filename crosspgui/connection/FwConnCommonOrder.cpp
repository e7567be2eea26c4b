#include "crosspgui/connection/FwConnCommonOrder.h"

FwConnCommonOrder::FwConnCommonOrder(int connId, int kind, quint32 orderId, bool expectsAnswer,
                                     bool protectAfterAnswer, FwConnCommonOrder* parent)
    : m_connId(connId)
    , m_kind(kind)
    , m_expectsAnswer(expectsAnswer)
    , m_orderId(orderId)
    , m_protectAfterAnswer(protectAfterAnswer)
    , m_parent(parent)
{
    // Orders live and die in the communication thread: the parent's end is
    // seen at once, whichever thread made the order.
    if (parent)
        connect(parent, &QObject::destroyed, this, &FwConnCommonOrder::parentDestroyed, Qt::DirectConnection);
}

void FwConnCommonOrder::start()
{
    m_stage = Running;
    m_timer.start();
}

void FwConnCommonOrder::parentDestroyed()
{
    m_parent = nullptr;
}
