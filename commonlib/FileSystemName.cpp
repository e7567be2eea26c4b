#include "commonlib/FileSystemName.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ShiftedText.h"

#include <QFile>
#include <QStringDecoder>

#include <stdexcept>

QString PathToQString(std::string_view path)
{
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string QStringToPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

std::string PathToAnsi(std::string_view path)
{
    const QString name = PathToQString(path);
    std::string text;
    QString foreign;   // the run of letters the page lacks
    const auto endRun = [&] {
        if (foreign.isEmpty())
            return;
        text += kShiftOut + foreign.toStdString() + kShiftIn;
        foreign.clear();
    };
    for (qsizetype i = 0; i < name.size(); ++i) {
        const qsizetype length = name.at(i).isHighSurrogate() && i + 1 < name.size() ? 2 : 1;
        const QString letter = name.mid(i, length);
        i += length - 1;
        const std::string ansi = QStringToAnsi(letter);
        if ((ansi == "?" && letter != u"?") || ansi[0] == kShiftOut || ansi[0] == kShiftIn) {
            foreign += letter;
            continue;
        }
        endRun();
        text += ansi;
    }
    endRun();
    return text;
}

bool PathFitsAnsi(std::string_view path)
{
    const QString name = PathToQString(path);
    return AnsiToQString(QStringToAnsi(name)) == name;
}

std::string PathToAnsiField(std::string_view name, TAnsiPeer peer, std::string_view file)
{
    if (!PathFitsAnsi(name)) {
        const int32_t message = peer == TAnsiPeer::Appliance ? 2500 : 2501;
        throw std::invalid_argument(
            GlobalTranslationContainer().GetMessageFmt(message, {PathToAnsi(file.empty() ? name : file)}));
    }
    return QStringToAnsi(PathToQString(name));
}

std::string AnsiToPath(std::string_view text)
{
    return QStringToPath(AnsiToQString(text));
}

std::string PathToStored(std::string_view path)
{
    return PathFitsAnsi(path) ? QStringToAnsi(PathToQString(path)) : std::string(path);
}

std::string StoredPathToPath(std::string_view text)
{
    return IsUtf8Path(text) ? std::string(text) : AnsiToPath(text);
}

bool IsUtf8Path(std::string_view path)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString name = utf8(QByteArrayView(path.data(), static_cast<qsizetype>(path.size())));
    return !utf8.hasError();
}
