#pragma once

#include "crosspgui/data/ThreadDecoderObject.h"
#include "crosspgui/kinds/system/SlotItem.h"

#include <QHash>

// The policy slots of one kind, by slot number, decoded from the answer of a
// configuration list command: one section per slot, named by its number,
// with its "name" and "lastmod".
class SlotList : public ThreadDecoderObject, public QHash<int, SlotItem>
{
public:
    // Replaces the table with the slots of the kept answer.
    void decode(int id) override;
    // A copy of the slot; an item without name for a number not listed.
    SlotItem item(int number) const { return value(number); }
};
