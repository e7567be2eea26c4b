#include "crosspgui/kinds/traffic/MonHosts.h"

#include "crosspgui/common/KeyValueLine.h"

#include <QHash>
#include <QStringList>

#include <deque>
#include <optional>
#include <vector>

void MonHosts::decode(int id)
{
    if (id == HostAnswer)
        decodeHosts();
    else if (id == PvmAnswer)
        mergeVulnerabilities();
    indexAddresses();
}

void MonHosts::clear()
{
    QList<MonHost>::clear();
    rowOfAddress.clear();
}

void MonHosts::indexAddresses()
{
    rowOfAddress.clear();
    rowOfAddress.reserve(size());
    for (int row = int(size()) - 1; row >= 0; --row) {
        if (!at(row).address().isEmpty())
            rowOfAddress.insert(at(row).address(), row);
    }
}

void MonHosts::decodeHosts()
{
    clear();
    const QStringList lines = text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines)
        append(MonHost(line.trimmed()));
}

// As if each known host were taken out and appended anew, line by line, but
// with one look-up per line: the hosts sit in a growing array of places (a
// moved host leaves an empty place behind) and each address keeps the
// places of its hosts in list order, so its first host is the front one.
void MonHosts::mergeVulnerabilities()
{
    std::vector<std::optional<MonHost>> placed;
    placed.reserve(size_t(size()));
    QHash<QString, std::deque<size_t>> placesOfAddress;
    for (MonHost& host : *this) {
        if (!host.address().isEmpty())
            placesOfAddress[host.address()].push_back(placed.size());
        placed.emplace_back(std::move(host));
    }
    const QStringList lines = text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const QString address = KeyValueLine(line).getString(QStringLiteral("hostid"));
        const auto known = address.isEmpty() ? placesOfAddress.end() : placesOfAddress.find(address);
        MonHost host;
        if (known != placesOfAddress.end() && !known->empty()) {
            std::optional<MonHost>& place = placed.at(known->front());
            host = std::move(*place);
            place.reset();
            known->pop_front();
        }
        host.mergeVulnerabilityLine(line.trimmed());
        if (!host.address().isEmpty()) {
            std::deque<size_t>& hostPlaces = placesOfAddress[host.address()];
            hostPlaces.push_back(placed.size());
        }
        placed.emplace_back(std::move(host));
    }
    clear();
    for (std::optional<MonHost>& place : placed) {
        if (place)
            append(std::move(*place));
    }
}

int MonHosts::indexOfAddress(const QString& address) const
{
    if (address.isEmpty())
        return -1;
    return rowOfAddress.value(address, -1);
}

int MonHosts::indexOfName(const QString& name) const
{
    if (name.isEmpty())
        return -1;
    for (int i = 0; i < size(); ++i) {
        if (at(i).name() == name)
            return i;
    }
    return -1;
}

QString MonHosts::toolTip(const QString& address) const
{
    const int index = indexOfAddress(address);
    return index < 0 ? QString() : at(index).toolTip();
}
