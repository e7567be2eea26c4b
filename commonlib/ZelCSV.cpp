#include "commonlib/ZelCSV.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ZelString.h"

#include <QFile>
#include <QSaveFile>

#include <stdexcept>

namespace {

bool IsLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

// The line that starts at pos; pos moves past its line end (CR LF, LF or CR).
std::string ReadLine(const QByteArray& bytes, qsizetype& pos)
{
    const qsizetype start = pos;
    while (pos < bytes.size() && !IsLineEnd(bytes[pos]))
        ++pos;
    std::string line(bytes.constData() + start, size_t(pos - start));
    if (pos < bytes.size() && bytes[pos] == '\r')
        ++pos;
    if (pos < bytes.size() && bytes[pos] == '\n')
        ++pos;
    return line;
}

} // namespace

bool TZelCSV::LoadFromFile(const TPath& fileName)
{
    return LoadLinesFromFile(fileName, 0);
}

bool TZelCSV::LoadLinesFromFile(const TPath& fileName, int maxLines)
{
    Lines.Clear();
    lastError_.clear();
    QFile file(PathToQString(fileName));
    if (!file.open(QIODevice::ReadOnly)) {
        lastError_ = QStringToAnsi(file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        lastError_ = QStringToAnsi(file.errorString());
        return false;
    }
    qsizetype pos = 0;
    Lines.Add(ReadLine(bytes, pos));
    for (;;) {
        // Blanks and line ends before the next line are passed over.
        while (pos < bytes.size() && (bytes[pos] == ' ' || bytes[pos] == '\t' || IsLineEnd(bytes[pos])))
            ++pos;
        if (pos >= bytes.size() || (maxLines > 0 && Lines.Count() >= maxLines))
            break;
        Lines.Add(ReadLine(bytes, pos));
    }
    ParseLines();
    return true;
}

void TZelCSV::ParseLines()
{
    Clear();
    for (const std::string& line : Lines)
        Add(ParseLine(line));
}

std::unique_ptr<TZelCSVItem> TZelCSV::ParseLine(const std::string& line) const
{
    auto row = std::make_unique<TZelCSVItem>();
    std::string data = line;
    const size_t hash = FindComment(line);
    if (hash != std::string::npos) {
        data = Trim(line.substr(0, hash));
        row->Comment = Trim(line.substr(hash + 1));
    }
    for (const std::string& field : SplitFields(data))
        row->Add(UndoubleQuotes(UnquoteField(Trim(field))));
    return row;
}

size_t TZelCSV::FindComment(const std::string& line) const
{
    // Field by field: a quoted field runs to its closing quote, so only a
    // comment character outside quotes starts the comment.
    size_t pos = 0;
    for (;;) {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
            ++pos;
        if (pos < line.size() && line[pos] == QuoteChar) {
            pos += FindClosingQuote(line.substr(pos)) + 1;
            if (pos >= line.size())
                return std::string::npos;
        }
        const size_t next = line.find_first_of(std::string{Separator, CommentChar}, pos);
        if (next == std::string::npos || line[next] == CommentChar)
            return next;
        pos = next + 1;
    }
}

size_t TZelCSV::FindClosingQuote(const std::string& text) const
{
    size_t i = 1;
    while (i < text.size()) {
        if (text[i] != QuoteChar) {
            ++i;
            continue;
        }
        const size_t run = i;
        while (i < text.size() && text[i] == QuoteChar)
            ++i;
        if ((i - run) % 2 == 1)
            return i - 1;
    }
    return text.size();
}

TStringList TZelCSV::SplitFields(const std::string& text) const
{
    TStringList fields;
    std::string rest = Trim(text);
    while (!rest.empty()) {
        const size_t from = rest[0] == QuoteChar ? FindClosingQuote(rest) : 0;
        const size_t separator = from < rest.size() ? rest.find(Separator, from) : std::string::npos;
        if (separator == std::string::npos) {
            fields.Add(rest);
            break;
        }
        fields.Add(Trim(rest.substr(0, separator)));
        rest = Trim(rest.substr(separator + 1));
    }
    return fields;
}

void TZelCSV::SaveToFile(const TPath& fileName, const std::string& firstLine) const
{
    std::string text;
    if (!firstLine.empty())
        text += firstLine + "\r\n";
    for (int r = 0; r < Count(); ++r) {
        const TZelCSVItem& row = *GetItem(r);
        std::string line;
        for (int f = 0; f < row.Count(); ++f) {
            if (f > 0)
                line += Separator;
            line += QuoteField(row[f]);
        }
        // The reader drops an empty last field and passes over blank lines:
        // such a field is written as two quotes, such a row as its comment mark.
        if (row.Count() > 0 && row[row.Count() - 1].empty())
            line += std::string(2, QuoteChar);
        if (!row.Comment.empty()) {
            if (!line.empty())
                line += '\t';
            line += std::string(1, CommentChar) + " " + row.Comment;
        } else if (line.empty() && !(r == 0 && firstLine.empty())) {
            line += CommentChar;
        }
        text += line + "\r\n";
    }
    QSaveFile file(PathToQString(fileName));
    if (!file.open(QIODevice::WriteOnly)
        || (OwnerOnly && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        || file.write(text.data(), qint64(text.size())) != qint64(text.size()) || !file.commit())
        throw std::runtime_error("Cannot write " + PathToAnsi(fileName) + ": " + QStringToAnsi(file.errorString()));
}

std::string TZelCSV::QuoteField(const std::string& value) const
{
    // Reading trims a field of control characters too: a value that begins
    // or ends with one is quoted.
    const bool trimmedOnReading = !value.empty() && Trim(value).size() != value.size();
    if (!trimmedOnReading
        && value.find_first_of(std::string{QuoteChar, Separator, CommentChar, ' ', '\t'}) == std::string::npos)
        return value;
    return QuoteChar + DoubleQuotes(value) + QuoteChar;
}

std::string TZelCSV::DoubleQuotes(const std::string& text) const
{
    std::string result;
    for (char c : text) {
        result += c;
        if (c == QuoteChar)
            result += c;
    }
    return result;
}

std::string TZelCSV::UndoubleQuotes(const std::string& text) const
{
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        result += text[i];
        if (text[i] == QuoteChar && i + 1 < text.size() && text[i + 1] == QuoteChar)
            ++i;
    }
    return result;
}

std::string TZelCSV::UnquoteField(const std::string& text) const
{
    return UnquoteText(text, QuoteChar);
}
