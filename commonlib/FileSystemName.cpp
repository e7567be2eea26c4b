#include "commonlib/FileSystemName.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ShiftedText.h"

#include <QFile>
#include <QStringDecoder>

#include <stdexcept>

QString PathToQString(const TPath& path)
{
    return QFile::decodeName(QByteArray(path.c_str(), static_cast<qsizetype>(path.Bytes().size())));
}

TPath QStringToPath(const QString& path)
{
    return TPath(QFile::encodeName(path).toStdString());
}

std::string PathToAnsi(const TPath& path)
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

bool PathFitsAnsi(const TPath& path)
{
    const QString name = PathToQString(path);
    return AnsiToQString(QStringToAnsi(name)) == name;
}

std::string PathToAnsiField(const TPath& name, TAnsiPeer peer, const TPath& file)
{
    if (!PathFitsAnsi(name)) {
        const int32_t message = peer == TAnsiPeer::Appliance ? 2500 : 2501;
        throw std::invalid_argument(
            GlobalTranslationContainer().GetMessageFmt(message, {PathToAnsi(file.empty() ? name : file)}));
    }
    return QStringToAnsi(PathToQString(name));
}

TPath AnsiToPath(std::string_view text)
{
    return QStringToPath(AnsiToQString(text));
}

std::string PathToStored(const TPath& path)
{
    return PathFitsAnsi(path) ? QStringToAnsi(PathToQString(path)) : path.Bytes();
}

TPath StoredPathToPath(std::string_view text)
{
    return IsUtf8Path(text) ? TPath(text) : AnsiToPath(text);
}

bool IsUtf8Path(const TPath& path)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString name = utf8(QByteArrayView(path.c_str(), static_cast<qsizetype>(path.Bytes().size())));
    return !utf8.hasError();
}
