#include "commonlib/AnsiText.h"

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
    for (size_t i = 0; i < kHighTable.size(); ++i)
        if (kHighTable[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

QString AnsiToQString(std::string_view text)
{
    // Outside 0x80..0x9F the code page is Latin-1.
    if (!text.empty() && std::none_of(text.begin(), text.end(), [](char ch) {
            const auto b = static_cast<unsigned char>(ch);
            return b >= 0x80 && b <= 0x9F;
        }))
        return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    QString result;
    result.reserve(static_cast<qsizetype>(text.size()));
    for (char ch : text) {
        auto b = static_cast<unsigned char>(ch);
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
        i += length - 1;
        if (length == 1 && ToAnsi(letter.at(0).unicode()) != '?')
            continue;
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
