#include "firewall/modules/Comm/src/MiscFunc.h"

#include "commonlib/AnsiText.h"
#include "commonlib/StringList.h"
#include "commonlib/ZelString.h"
#include "commonlib/ZelUtils.h"

#include <QStringDecoder>

namespace {

bool isNameChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

} // namespace

bool GetKeyValue(std::string_view key, std::string_view text, std::string& value)
{
    const std::string upperText = UpperCaseStr(text);
    const std::string upperKey = UpperCaseStr(key) + "=";
    size_t start;
    if (size_t p = upperText.find(" " + upperKey); p != std::string::npos) {
        start = p + 1 + upperKey.size();
    } else {
        p = upperText.find(upperKey);
        if (p == std::string::npos || (p > 0 && isNameChar(upperText[p - 1])))
            return false;
        start = p + upperKey.size();
    }
    if (start < text.size() && text[start] == '"') {
        const size_t close = text.find('"', start + 1);
        value = std::string(
            text.substr(start + 1, close == std::string_view::npos ? std::string_view::npos : close - start - 1));
    } else {
        const size_t end = text.find_first_of("\r\n ,", start);
        value = std::string(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    }
    return true;
}

bool GetKeyBool(std::string_view key, std::string_view text)
{
    std::string value;
    return GetKeyValue(key, text, value) && (value == "1" || SameText(value, "on") || SameText(value, "true"));
}

bool GetKeyInt64(std::string_view key, std::string_view text, bool hexadecimal, int64_t& value, int64_t defaultValue)
{
    std::string found;
    if (!GetKeyValue(key, text, found))
        return false;
    if (!TryStrToInt64(hexadecimal ? "$" + found : found, value))
        value = defaultValue;
    return true;
}

void NextLine(std::string& text, size_t& position, std::string& line, bool cut)
{
    line.clear();
    if (position == 0)
        return;
    if (position > text.size()) {
        position = 0; // nothing is left: the rest is the empty line
        return;
    }
    const size_t from = position - 1;
    const size_t crlf = text.find("\r\n", from);
    if (crlf == std::string::npos) {
        line = text.substr(from);
        if (cut)
            text.clear();
        position = 0;
        return;
    }
    const size_t length = crlf + 2 - from;
    line = text.substr(from, length);
    if (cut)
        text.erase(from, length);
    else
        position += length;
}

std::string Utf8LineToAnsi(std::string_view line)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString wide = decoder.decode(QByteArrayView(line.data(), static_cast<qsizetype>(line.size())));
    if (decoder.hasError() || wide.isEmpty())
        return std::string(line);
    return QStringToAnsi(wide);
}

std::string Utf8LinesToAnsi(std::string_view text)
{
    std::string result;
    result.reserve(text.size() + 2);
    for (const std::string& line : SplitTextLines(text)) {
        result += Utf8LineToAnsi(line);
        result += "\r\n";
    }
    if (text.size() >= 2 && text.back() != '\r' && text.back() != '\n' && result.size() >= 2)
        result.resize(result.size() - 2);
    return result;
}

std::string ResultLineOf(std::string_view statusLine)
{
    std::string code, message;
    GetKeyValue("Code", statusLine, code);
    GetKeyValue("Msg", statusLine, message);
    return "Result_=" + std::to_string(GetResponseCode(statusLine)) + " Code_=" + code + " Msg_=\""
        + Utf8LineToAnsi(message) + "\"";
}

