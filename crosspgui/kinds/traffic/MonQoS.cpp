/*
 * Decodes the kept answer into the queue list and finds queues by position or exact name. Failed
 * look-ups return a shared empty queue, so callers need no null test; other references point into
 * the list and must not outlive its records.
 */
#include "crosspgui/kinds/traffic/MonQoS.h"

#include <algorithm>

void MonQoS::decode(int)
{
    decode(text(), true);
}

const MonQid& MonQoS::queueAt(int i) const
{
    return i < 0 || i >= count() ? emptyQueue() : at(i);
}

const MonQid& MonQoS::findByName(const QString& name) const
{
    const auto found = std::find_if(cbegin(), cend(), [&](const MonQid& queue) { return queue.name == name; });
    return found == cend() ? emptyQueue() : *found;
}

const MonQid& MonQoS::emptyQueue()
{
    static const MonQid empty{QString()};
    return empty;
}
