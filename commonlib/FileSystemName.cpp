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

namespace {

// The length of the UTF-8 sequence at the start of bytes: 0 when its first
// byte begins none (a stray byte, a sequence cut short, an overlong form, a
// surrogate or a code above U+10FFFF).
size_t Utf8SequenceLength(std::string_view bytes)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;   // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (bytes.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    return length;
}

// A name that is valid UTF-8 in 8-bit text: the letters the page has as its
// bytes, each run of the others between the marks.
std::string Utf8NameToAnsi(const QString& name)
{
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

} // namespace

std::string PathToAnsi(const TPath& path)
{
    // A byte that begins no UTF-8 sequence (left by an older system) shows as
    // its value, "\xE9", so that the user can tell which name it is.
    const std::string_view bytes = path.Bytes();
    std::string text;
    size_t run = 0;   // the start of the current valid run
    const auto endRun = [&](size_t end) {
        text += Utf8NameToAnsi(QString::fromUtf8(bytes.data() + run, static_cast<qsizetype>(end - run)));
    };
    for (size_t i = 0; i < bytes.size();) {
        const size_t length = Utf8SequenceLength(bytes.substr(i));
        if (length > 0) {
            i += length;
            continue;
        }
        endRun(i);
        static constexpr char kHex[] = "0123456789ABCDEF";
        const auto stray = static_cast<unsigned char>(bytes[i]);
        text += std::string("\\x") + kHex[stray >> 4] + kHex[stray & 0x0F];
        run = ++i;
    }
    endRun(bytes.size());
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
