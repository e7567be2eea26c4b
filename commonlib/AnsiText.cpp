/*
 * Converts between Windows-1252 bytes and QString and lists the letters that do not fit. ToAnsi
 * decides for single characters, and both QStringToAnsi and AnsiLackedLetters rest on it, so they
 * agree on what the page holds. The way back is not symmetric: marked UTF-8 runs are read into
 * letters, but QStringToAnsi writes no marks and gives "?" for letters outside the page.
 */
#include "commonlib/AnsiText.h"

#include "commonlib/ShiftedText.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>

namespace {

// Windows-1252 in 0x80..0x9F; the unassigned bytes keep their own code.
constexpr std::array<char16_t, 32> kHighTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char ToAnsi(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    // The index gives the byte: U+2026 stands at index 5 and becomes 0x85. The unassigned codes
    // are in the table too, so 0x81 comes back as 0x81.
    for (size_t i = 0; i < kHighTable.size(); ++i)
        if (kHighTable[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

// The letters of a run between the marks; false when the run is no UTF-8.
bool DecodeShifted(std::string_view run, QString& result)
{
    if (run.empty())
        return false;
    // Stateless makes a sequence cut off at the end of the run an error instead of holding it back
    // for a next call. The result is touched only after the check, so a failed run leaves it as it
    // was.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString letters = utf8(QByteArrayView(run.data(), static_cast<qsizetype>(run.size())));
    if (utf8.hasError())
        return false;
    result.append(letters);
    return true;
}

} // namespace

QString AnsiToQString(std::string_view text)
{
    // Outside 0x80..0x9F the code page is Latin-1.
    if (!text.empty() && std::none_of(text.begin(), text.end(), [](char ch) {
            const auto b = static_cast<unsigned char>(ch);
            return (b >= 0x80 && b <= 0x9F) || ch == kShiftOut;
        }))
        return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    QString result;
    result.reserve(static_cast<qsizetype>(text.size()));
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == kShiftOut) {
            const size_t end = text.find(kShiftIn, i + 1);
            // The bytes 0xD0 0xA8 between the marks give the one letter U+0428, and i = end lets
            // the loop step past the closing mark. With no closing mark, an empty run or bad
            // UTF-8, the opening mark is kept as a plain character and the bytes after it are read
            // one by one.
            if (end != std::string_view::npos && DecodeShifted(text.substr(i + 1, end - i - 1), result)) {
                i = end;
                continue;
            }
        }
        auto b = static_cast<unsigned char>(text[i]);
        result.append(QChar(b >= 0x80 && b <= 0x9F ? kHighTable[b - 0x80] : char16_t(b)));
    }
    return result;
}

std::string QStringToAnsi(const QString& text)
{
    std::string result;
    result.reserve(static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i; // one character outside the code page, one "?"
        result.push_back(ToAnsi(c.unicode()));
    }
    return result;
}

QString AnsiLackedLetters(const QString& text)
{
    QString lacked;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length
            = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
        const QString letter = text.mid(i, length);
        // Moves past the low half before either continue, so it is not looked at again as a letter
        // of its own.
        i += length - 1;
        if (length == 1 && ToAnsi(letter.at(0).unicode()) != '?')
            continue;
        // ToAnsi answers "?" for a real question mark as well, which the page does hold, so it is
        // let through here.
        if (letter == QLatin1String("?") || lacked.contains(letter))
            continue;
        lacked.append(letter);
    }
    return lacked;
}

std::string AnsiToLocal(std::string_view text)
{
    return AnsiToQString(text).toLocal8Bit().toStdString();
}
