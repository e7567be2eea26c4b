#pragma once

#include "crosspgui/data/ThreadDecoderObject.h"
#include "crosspgui/kinds/traffic/MonObjectListWithStats.h"
#include "crosspgui/kinds/traffic/MonQid.h"

// The QoS queues of an appliance, decoded from the answer to "monitor qos",
// in answer order, with the counter history of every queue seen (a queue
// that goes keeps its history, no longer pruned).
class MonQoS : public MonObjectListWithStats<MonQid, MonQid::VariableData>, public ThreadDecoderObject
{
public:
    // The decoder thread's entry: the kept answer text, the list cleared first.
    void decode(int id) override;
    using MonObjectListWithStats::decode;
    // On the user-interface thread: the queues of decoded become this
    // list's and are sampled into its histories.
    void takeDecoded(MonQoS& decoded) { takeRecords(decoded); }

    int count() const { return int(size()); }
    // Queue i; the empty queue outside 0 to count() - 1.
    const MonQid& queueAt(int i) const;
    // The first queue of that name; the empty queue when none has it.
    const MonQid& findByName(const QString& name) const;

    static const MonQid& emptyQueue();
};
