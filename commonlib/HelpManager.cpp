/*
 * Turns alarm and vulnerability identifiers into online page addresses and local help file paths.
 * The three address methods each build a key with its own prefix and pass it to PageOf, while the
 * free functions work on the disk alone.
 */
#include "commonlib/HelpManager.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ZelConfig.h"

#include <QCryptographicHash>
#include <QFileInfo>

THelpManager::THelpManager(std::string context, std::string baseAddress, std::string_view languageExtension)
    : context_(std::move(context))
    , base_(std::move(baseAddress))
    , language_(QString::fromLatin1(languageExtension.data(), qsizetype(languageExtension.size()))
                        .compare("FRA", Qt::CaseInsensitive) == 0
                    ? "fr"
                    : "us")
{
}

std::string THelpManager::PageOf(std::string_view key) const
{
    // The digest only names the page: 16 hexadecimal digits are its first 8 bytes. Any change in a
    // key's spelling or case leads to another address.
    const QByteArray digest
        = QCryptographicHash::hash(QByteArray(key.data(), qsizetype(key.size())), QCryptographicHash::Md5).toHex();
    return base_ + "/" + language_ + "/" + digest.left(16).toStdString() + ".html";
}

std::string THelpManager::GetAlarmUrl(int32_t alarm, std::string_view category) const
{
    // Category "x" and alarm 12 give the key "ALARMx.12".
    return PageOf("ALARM" + std::string(category) + "." + std::to_string(alarm));
}

std::string THelpManager::GetProtocolAlarmUrl(int32_t alarm) const
{
    return PageOf("ALARMprotocol_" + std::to_string(alarm));
}

std::string THelpManager::GetVulnerabilityUrl(std::string_view identifier) const
{
    return PageOf("VULN" + std::string(identifier));
}

TPath AlarmHelpFileNameIn(const TPath& programFolder, std::string_view name, int32_t alarm, std::string_view folder)
{
    std::string safe(name);
    // With "/" replaced as well, the name cannot add a folder level: "a/b" with alarm 7 becomes
    // "a_b_7".
    for (char& c : safe)
        if (std::string_view("\"*/:<>?\\|").find(c) != std::string_view::npos)
            c = '_';
    const TPath stem = programFolder / "Documents/Alarms" / TPath(folder) / AnsiToPath(safe + "_" + std::to_string(alarm));
    const TPath html = stem.WithSuffix(".html");
    // The ".htm" path is returned without a look at the disk, so callers may get a file that does
    // not exist.
    return QFileInfo::exists(PathToQString(html)) ? html : stem.WithSuffix(".htm");
}

TPath AlarmHelpFileName(std::string_view name, int32_t alarm, std::string_view folder)
{
    return AlarmHelpFileNameIn(TTavrikConfiguration::ProgramFolder(), name, alarm, folder);
}
