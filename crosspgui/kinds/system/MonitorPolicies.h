#pragma once

#include "crosspgui/data/MonObject.h"
#include "crosspgui/data/ThreadDecoderObject.h"

#include <QString>

// The slot of one policy kind that an appliance runs.
struct PolicySlotRef {
    QString name;
    QString active;
    bool sync = false;
};

// The name of a policy slot as shown: "<None>" for a slot without name.
QString slotDisplayName(const QString& name);

// The active policy slots of an appliance, from "monitor policy": one
// section per kind. A kind the answer leaves out keeps what it had.
class MonitorPolicies : public MonObject, public ThreadDecoderObject
{
public:
    void decode(const QString& text) override;
    void decode(int id) override;

    PolicySlotRef globalFilter;
    PolicySlotRef url;
    PolicySlotRef filter;
    PolicySlotRef nat;
    PolicySlotRef vpn;
};
