/*
 * Stores one serial per address in a settings object that it uses but does not own, and words the
 * trust question. Asking and storing are separate: question() changes nothing, so an accepted
 * serial is known later only if remember() is called.
 */
#include "crosspgui/datasource/KnownSerials.h"

#include <QCoreApplication>
#include <QSettings>
#include <QUrl>

namespace {

const QString Group = QStringLiteral("KnownSerials");

} // namespace

KnownSerials::KnownSerials(QSettings* settings)
    : file(settings)
{
}

// Reading and writing share this key: " FW.Example/1 " and "fw.example/1" both give
// "fw.example%2F1".
QString KnownSerials::keyOf(const QString& address)
{
    // Host names are case-insensitive; percent-encoding keeps "/" and "\" from
    // being read as groups by the settings format.
    return QString::fromLatin1(QUrl::toPercentEncoding(address.trimmed().toLower()));
}

QString KnownSerials::serialOf(const QString& address) const
{
    return file->value(Group + QLatin1Char('/') + keyOf(address)).toString();
}

void KnownSerials::remember(const QString& address, const QString& serial)
{
    file->setValue(Group + QLatin1Char('/') + keyOf(address), serial);
}

QString KnownSerials::question(const QString& address, const QString& known, const QString& serial)
{
    // Tested first, so two empty serials raise no question either.
    if (known == serial)
        return {};
    if (known.isEmpty())
        return QCoreApplication::translate("DataSourceModel",
            "Its seems to be the first time you're connecting on "
            "this firewall (%1), do you want to continue the "
            "connection?")
            .arg(serial);
    // The three-argument arg() replaces all markers in one pass, so a "%1" inside an address is
    // not taken for a marker.
    return QCoreApplication::translate(
        "DataSourceModel", "The %1 serial has changed from %2 to %3, do you want to continue the connection?")
        .arg(address, known, serial);
}
