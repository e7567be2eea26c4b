/*
 * Keeps the slot's values in a heap record owned by one item alone, so assigning to an item leaves
 * its copies unchanged.
 */
#include "crosspgui/kinds/system/SlotItem.h"

struct SlotItem::Record {
    int number = 0;
    QString name;
    QDateTime lastModified;
};

SlotItem::SlotItem()
    : d(std::make_unique<Record>())
{
}

SlotItem::SlotItem(int number, const QString& name, const QDateTime& lastModified)
    : d(std::make_unique<Record>(Record { number, name, lastModified }))
{
}

// The other record can be dereferenced because every constructor creates one, and no move exists
// that could leave it null.
SlotItem::SlotItem(const SlotItem& other)
    : d(std::make_unique<Record>(*other.d))
{
}

SlotItem& SlotItem::operator=(const SlotItem& other)
{
    if (this != &other)
        *d = *other.d;
    return *this;
}

SlotItem::~SlotItem() = default;

int SlotItem::number() const
{
    return d->number;
}

const QString& SlotItem::name() const
{
    return d->name;
}

const QDateTime& SlotItem::lastModified() const
{
    return d->lastModified;
}
