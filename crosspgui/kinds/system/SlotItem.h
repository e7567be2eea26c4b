#pragma once

#include <QDateTime>
#include <QString>

#include <memory>

// One numbered policy slot of an appliance (a security-inspection
// configuration, a mail, SSL or URL filtering policy): its number, name and
// last change. Copies never share their record.
class SlotItem
{
public:
    SlotItem();
    SlotItem(int number, const QString& name, const QDateTime& lastModified);
    SlotItem(const SlotItem& other);
    SlotItem& operator=(const SlotItem& other);
    virtual ~SlotItem();

    int number() const;
    const QString& name() const;
    const QDateTime& lastModified() const;

private:
    struct Record;
    std::unique_ptr<Record> d;
};
