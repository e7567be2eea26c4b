#pragma once

#include "crosspgui/data/ThreadDecoderObject.h"
#include "crosspgui/kinds/traffic/DhcpLeaseItem.h"

#include <QList>

// The leases of one answer, in answer order: one per non-empty line.
class DhcpLeaseList : public QList<DhcpLeaseItem>, public ThreadDecoderObject
{
public:
    void decode(int id) override;
};
