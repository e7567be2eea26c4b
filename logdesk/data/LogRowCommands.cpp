/*
 * Turns a grid row's values into clipboard text, web addresses and a file name for its packet.
 * Both address builders return an empty QUrl unless the result is http or https with a host, so
 * callers must test for that.
 */
#include "logdesk/data/LogRowCommands.h"

#include "commonlib/AnsiText.h"

#include <QByteArray>

namespace {

std::string Trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

bool IsWebAddress(const QUrl& url)
{
    return url.isValid() && (url.scheme() == "http" || url.scheme() == "https") && !url.host().isEmpty();
}

} // namespace

std::string RowAsWelf(const std::vector<std::string>& fields,
                      const std::function<std::string(std::string_view field)>& value)
{
    std::string text;
    for (const std::string& field : fields) {
        const std::string shown = value(field);
        if (!shown.empty())
            text += field + " = " + shown + "\r\n";
    }
    return text;
}

QUrl DestinationUrl(std::string_view destination)
{
    std::string text = Trimmed(destination);
    if (text.empty())
        return {};
    if (text.compare(0, 4, "http") != 0) {
        if (text.find("://") != std::string::npos)
            return {}; // another scheme
        text = "http://" + text;
    }
    const QUrl url(AnsiToQString(text), QUrl::StrictMode);
    return IsWebAddress(url) ? url : QUrl();
}

QUrl CategorySubmissionUrl(std::string_view base, std::string_view destination, std::string_view argument)
{
    QUrl url(AnsiToQString(Trimmed(base)), QUrl::StrictMode);
    if (!IsWebAddress(url))
        return {};
    // Only the destination is trimmed; the argument follows it unchanged.
    const std::string submitted = Trimmed(destination) + std::string(argument);
    const QByteArray encoded = QByteArray(submitted.data(), qsizetype(submitted.size())).toBase64();
    // Base64 can contain "+", "/" and "=", hence the percent-encoding. setQuery replaces a query
    // that base already had.
    url.setQuery("url=" + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(encoded))), QUrl::StrictMode);
    return url;
}

TPath PacketFileName(std::string_view appliance, const QDateTime& recordedAt)
{
    std::string name(appliance);
    // Separators are replaced so that the appliance name can't add a folder to the path: "fw/1"
    // becomes "fw_1".
    for (char& c : name)
        if (c == '/' || c == '\\' || c == '\0' || c == ':')
            c = '_';
    // An invalid time leaves its place empty, as in "fw1__.dump".
    const std::string time = recordedAt.isValid() ? recordedAt.toString("yyyy-MM-dd_HH-mm-ss").toStdString() : "";
    return AnsiToPath(name + "_" + time + "_.dump");
}
