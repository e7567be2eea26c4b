#pragma once

#include "crosspgui/data/ThreadDecoderObject.h"
#include "crosspgui/kinds/traffic/MonHost.h"

#include <QHash>
#include <QList>

// The hosts of an appliance: decoded from "monitor host" (id HostAnswer),
// then completed with the lines of "monitor pvm host" (id PvmAnswer): a
// known host is updated and moves to the end, an unknown one is appended.
// An address is found in constant time: the lists hold tens of thousands
// of hosts, looked up per table cell.
class MonHosts : public ThreadDecoderObject, public QList<MonHost>
{
public:
    enum Answer { HostAnswer = 0, PvmAnswer = 1 };

    void decode(int id) override;
    // Empties the list.
    void clear();

    // The first host of that address (name); -1 for none or an empty text.
    int indexOfAddress(const QString& address) const;
    int indexOfName(const QString& name) const;
    // The description of the host of that address; empty when none.
    QString toolTip(const QString& address) const;

private:
    void decodeHosts();
    void mergeVulnerabilities();
    // The row of the first host of every address, made once per answer.
    void indexAddresses();

    QHash<QString, int> rowOfAddress;
};
