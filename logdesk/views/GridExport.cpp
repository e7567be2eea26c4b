/*
 * Writes the shown columns of a grid table to a file as separated text, plain XML, an HTML page or
 * an XML spreadsheet. The exports follow one path: OpenTarget opens a QSaveFile, the content is
 * streamed into it row by row, and Commit puts it in place of the target, so a failed export
 * leaves an existing file as it was. The text export stays in the ANSI code page and marks what
 * that lacks, while the others write Unicode and replace characters that XML cannot hold. Text and
 * HTML go through TWriter, which must be flushed before Commit.
 */
#include "logdesk/views/GridExport.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"

#include <QRegularExpression>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include <cstdio>

#include <utility>
#include <vector>

namespace {

// 1 MiB: TWriter hands its bytes to the file in pieces of about this size.
constexpr qsizetype kFlushSize = 1 << 20;

const QString kSpreadsheetNs = QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet");

bool OpenTarget(QSaveFile& file, std::string& error)
{
    if (file.open(QIODevice::WriteOnly))
        return true;
    error = QStringToAnsi(file.errorString());
    return false;
}

bool Commit(QSaveFile& file, std::string& error)
{
    // The single writes are not checked one by one; their errors stay on the file and are caught
    // here.
    if (file.error() == QFileDevice::NoError && file.commit())
        return true;
    // Read before cancelWriting, which sets an error text of its own.
    error = QStringToAnsi(file.errorString());
    file.cancelWriting();
    return false;
}

bool IsXmlChar(char16_t c)
{
    // Judges one UTF-16 unit. Both halves of a surrogate pair (0xD800 to 0xDFFF) fail, so XmlText
    // has to step over valid pairs before it asks.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD);
}

// The text with the characters XML cannot hold replaced (a pair of
// surrogates is one character beyond the first plane, which XML holds).
QString XmlText(QString value)
{
    // Replaces in place, one unit for one, so the length does not change: "A", 0x01, "B" becomes
    // "A", U+FFFD, "B". A surrogate without its partner is replaced as well.
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i].isHighSurrogate() && i + 1 < value.size() && value[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (!IsXmlChar(value[i].unicode()))
            value[i] = QChar(0xFFFD);
    }
    return value;
}

QString XmlText(const std::string& text)
{
    return XmlText(AnsiToQString(text));
}

bool IsPlainNumber(const QString& text)
{
    // At most 15 digits before the point, no leading zero: the value reads
    // back as it was written.
    static const QRegularExpression number(QStringLiteral("^-?(0|[1-9][0-9]{0,14})(\\.[0-9]{1,15})?$"));
    return number.match(text).hasMatch();
}

// Buffered writes into the target.
class TWriter {
public:
    // Keeps a reference, so the file must outlive the writer. There is no flush on destruction:
    // the caller calls Flush after its last Add, or the rest of the buffer is lost.
    explicit TWriter(QSaveFile& file) : file_(file) {}
    void Add(std::string_view bytes)
    {
        buffer_.append(bytes);
        // Checked after the append, so the buffer can exceed the limit by the last piece, and a
        // piece is never split.
        if (buffer_.size() >= size_t(kFlushSize))
            Flush();
    }
    void Flush()
    {
        // A failed write leaves its error on the file, which then does not commit.
        file_.write(buffer_.data(), qint64(buffer_.size()));
        buffer_.clear();
    }

private:
    QSaveFile& file_;
    std::string buffer_;
};

// The value, quoted when it holds the separator, a double quote or a line
// break (its double quotes doubled).
void AppendTextValue(std::string& out, const std::string& value, const std::string& separator)
{
    // An empty separator is found at position 0 of every text, so without the first test it would
    // have every value quoted.
    const bool quoted = (!separator.empty() && value.find(separator) != std::string::npos)
                        || value.find_first_of("\"\r\n") != std::string::npos;
    if (!quoted) {
        out += value;
        return;
    }
    // With the separator ";" the value a;"b" is written as "a;""b""".
    out += '"';
    for (char c : value) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

// The shown columns in order, each as its band and its index there.
std::vector<std::pair<int, int>> ShownColumns(const TGridTable& table)
{
    // A band 2 that shows its columns 0 and 3 gives the pairs (2, 0) and (2, 3). Captions and rows
    // walk the same list, which keeps them aligned.
    std::vector<std::pair<int, int>> columns;
    for (const TGridTable::TShownBand& band : table.ShownBands())
        for (int column : band.Columns)
            columns.emplace_back(band.Band, column);
    return columns;
}

} // namespace

std::string CodePageText(const QString& text, int& marked)
{
    // Converting there and back shows whether anything was lost. Most texts that fit the code page
    // are done here, with marked unchanged.
    std::string bytes = QStringToAnsi(text);
    if (AnsiToQString(bytes) == text)
        return bytes;
    // Character by character: those the code page lacks become their marks.
    bytes.clear();
    // By code points, not UTF-16 units, so a surrogate pair gives one mark. Where the code page
    // lacks U+0142, the text gets "<U+0142>".
    for (const char32_t c : text.toUcs4()) {
        const QString character = QString::fromUcs4(&c, 1);
        const std::string byte = QStringToAnsi(character);
        if (AnsiToQString(byte) == character) {
            bytes += byte;
            continue;
        }
        // Even eight hex digits make a mark of 12 characters, which fits with its ending zero.
        char mark[16];
        std::snprintf(mark, sizeof mark, "<U+%04X>", static_cast<unsigned>(c));
        bytes += mark;
        // Only added to, never reset, so one counter can run over all the cells of an export.
        ++marked;
    }
    return bytes;
}

std::string HtmlText(const std::string& text)
{
    // Takes ANSI text and returns UTF-8 with the markup characters escaped, so a result must not
    // be passed through here again.
    return XmlText(text).toHtmlEscaped().toStdString();
}

bool ExportGridToText(const TGridTable& table, const TPath& fileName, const std::string& separator,
                      std::string& error, int* marked)
{
    int marks = 0;
    QSaveFile file(PathToQString(fileName));
    if (!OpenTarget(file, error))
        return false;
    // Taken once, before the caption line, and used for every row. A table without rows still
    // gives a file with its caption line.
    const std::vector<std::pair<int, int>> columns = ShownColumns(table);
    TWriter out(file);
    std::string line;
    for (size_t index = 0; index < columns.size(); ++index) {
        if (index)
            line += separator;
        // Captions are ANSI strings already and need only the quoting. Cells are Unicode and pass
        // through CodePageText below, which counts the marks.
        AppendTextValue(line, table.Bands[size_t(columns[index].first)].Columns[size_t(columns[index].second)].Caption,
                        separator);
    }
    line += "\r\n";
    out.Add(line);
    for (int row = 0; row < table.RowCount; ++row) {
        line.clear();
        for (size_t index = 0; index < columns.size(); ++index) {
            if (index)
                line += separator;
            // Marks are set before the quoting, so a separator or quote inside the converted text
            // is still seen.
            AppendTextValue(line, CodePageText(table.Cell(row, columns[index].first, columns[index].second), marks),
                            separator);
        }
        line += "\r\n";
        out.Add(line);
    }
    // Must come before Commit: the last bytes, or the whole of a small export, are still in the
    // buffer.
    out.Flush();
    // Set even when the commit then fails, but left untouched when the target could not be opened.
    if (marked)
        *marked = marks;
    return Commit(file, error);
}

bool ExportGridToXml(const TGridTable& table, const TPath& fileName, std::string& error)
{
    QSaveFile file(PathToQString(fileName));
    if (!OpenTarget(file, error))
        return false;
    // The bands element and each row walk this same list. A cell carries no column name, so a
    // reader matches it by position: the third cell of a row belongs to the third column element,
    // counted across the bands.
    const std::vector<TGridTable::TShownBand> shown = table.ShownBands();
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    xml.writeStartElement("grid");
    xml.writeStartElement("bands");
    for (const TGridTable::TShownBand& band : shown) {
        xml.writeStartElement("band");
        xml.writeAttribute("caption", XmlText(table.Bands[size_t(band.Band)].Caption));
        for (int column : band.Columns) {
            // An empty element takes its attributes right after this call and needs no
            // writeEndElement.
            xml.writeEmptyElement("column");
            xml.writeAttribute("caption", XmlText(table.Bands[size_t(band.Band)].Columns[size_t(column)].Caption));
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeStartElement("rows");
    for (int row = 0; row < table.RowCount; ++row) {
        xml.writeStartElement("row");
        for (const TGridTable::TShownBand& band : shown)
            for (int column : band.Columns)
                xml.writeTextElement("cell", XmlText(table.Cell(row, band.Band, column)));
        xml.writeEndElement();
    }
    // Closes rows, then grid.
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return Commit(file, error);
}

bool ExportGridToHtml(const TGridTable& table, const TPath& fileName, const std::string& title,
                      std::string& error)
{
    QSaveFile file(PathToQString(fileName));
    if (!OpenTarget(file, error))
        return false;
    const std::vector<TGridTable::TShownBand> shown = table.ShownBands();
    TWriter out(file);
    // Fifteen lines up to "<body>": the header lines of the export go after them.
    const std::string head[kHtmlHeadLines] = {
        "<!DOCTYPE html>",
        "<html>",
        "<head>",
        "<meta charset=\"utf-8\">",
        "<title>" + HtmlText(title) + "</title>",
        "<style>",
        "body { font-family: sans-serif; font-size: 10pt; }",
        "table { border-collapse: collapse; }",
        "th, td { border: 1px solid #a0a0a0; padding: 2px 6px; white-space: nowrap; }",
        "th { background: #e8e8e8; }",
        "th.band { background: #d0d8e8; }",
        "tr:nth-child(even) td { background: #f4f4f4; }",
        "</style>",
        "</head>",
        "<body>",
    };
    // The array's size is fixed by kHtmlHeadLines: with fewer texts than that, the remaining
    // entries would be written here as blank lines.
    for (const std::string& line : head) {
        out.Add(line);
        out.Add("\r\n");
    }
    // Two caption rows: each band spans as many cells as it has shown columns, so a band with 3
    // gets colspan 3 above its three captions.
    out.Add("<table>\r\n<tr>");
    for (const TGridTable::TShownBand& band : shown)
        out.Add("<th class=\"band\" colspan=\"" + std::to_string(band.Columns.size()) + "\">"
                + HtmlText(table.Bands[size_t(band.Band)].Caption) + "</th>");
    out.Add("</tr>\r\n<tr>");
    for (const TGridTable::TShownBand& band : shown)
        for (int column : band.Columns)
            out.Add("<th>" + HtmlText(table.Bands[size_t(band.Band)].Columns[size_t(column)].Caption) + "</th>");
    out.Add("</tr>\r\n");
    // Cells are QStrings and are escaped directly instead of through HtmlText, whose ANSI
    // parameter would lose characters outside the code page.
    for (int row = 0; row < table.RowCount; ++row) {
        out.Add("<tr>");
        for (const TGridTable::TShownBand& band : shown)
            for (int column : band.Columns)
                out.Add("<td>" + XmlText(table.Cell(row, band.Band, column)).toHtmlEscaped().toStdString() + "</td>");
        out.Add("</tr>\r\n");
    }
    out.Add("</table>\r\n</body>\r\n</html>\r\n");
    out.Flush();
    return Commit(file, error);
}

bool ExportGridToXls(const TGridTable& table, const TPath& fileName, const std::string& sheetName,
                     std::string& error)
{
    QSaveFile file(PathToQString(fileName));
    if (!OpenTarget(file, error))
        return false;
    const std::vector<TGridTable::TShownBand> shown = table.ShownBands();
    // A sheet name holds at most 31 characters, none of []:*?/\.
    QString sheet = XmlText(sheetName);
    // Each forbidden character becomes one underscore, so "Traffic: 1/2" turns into "Traffic_
    // 1_2". The cut to 31 follows, and an empty name gets a default.
    sheet.replace(QRegularExpression(QStringLiteral("[\\[\\]:*?/\\\\]")), QStringLiteral("_"));
    sheet = sheet.left(31);
    if (sheet.isEmpty())
        sheet = QStringLiteral("Sheet1");
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    // Both declarations must come before the Workbook element to be written on it. The prefix is
    // needed besides the default namespace because an attribute without a prefix belongs to no
    // namespace.
    xml.writeNamespace(kSpreadsheetNs, "ss");
    xml.writeDefaultNamespace(kSpreadsheetNs);
    xml.writeStartElement(kSpreadsheetNs, "Workbook");
    xml.writeStartElement(kSpreadsheetNs, "Styles");
    xml.writeStartElement(kSpreadsheetNs, "Style");
    // This ID is what the caption cells name as their StyleID; the two must stay equal.
    xml.writeAttribute(kSpreadsheetNs, "ID", "caption");
    xml.writeEmptyElement(kSpreadsheetNs, "Font");
    xml.writeAttribute(kSpreadsheetNs, "Bold", "1");
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeStartElement(kSpreadsheetNs, "Worksheet");
    xml.writeAttribute(kSpreadsheetNs, "Name", sheet);
    xml.writeStartElement(kSpreadsheetNs, "Table");
    // Captions are bold texts; a row's cell is a number or a text.
    auto cell = [&](const QString& text, bool caption, int mergeAcross) {
        // mergeAcross counts the extra cells covered, not the whole width: a band with 3 columns
        // passes 2, a band with one passes 0 and gets no attribute.
        xml.writeStartElement(kSpreadsheetNs, "Cell");
        if (caption)
            xml.writeAttribute(kSpreadsheetNs, "StyleID", "caption");
        if (mergeAcross > 0)
            xml.writeAttribute(kSpreadsheetNs, "MergeAcross", QString::number(mergeAcross));
        xml.writeStartElement(kSpreadsheetNs, "Data");
        // A caption stays a String even when it looks like a number. A cell such as "007" is a
        // String too, which keeps its zeros.
        xml.writeAttribute(kSpreadsheetNs, "Type", !caption && IsPlainNumber(text) ? "Number" : "String");
        xml.writeCharacters(text);
        xml.writeEndElement();
        xml.writeEndElement();
    };
    xml.writeStartElement(kSpreadsheetNs, "Row");
    for (const TGridTable::TShownBand& band : shown)
        cell(XmlText(table.Bands[size_t(band.Band)].Caption), true, int(band.Columns.size()) - 1);
    xml.writeEndElement();
    xml.writeStartElement(kSpreadsheetNs, "Row");
    for (const TGridTable::TShownBand& band : shown)
        for (int column : band.Columns)
            cell(XmlText(table.Bands[size_t(band.Band)].Columns[size_t(column)].Caption), true, 0);
    xml.writeEndElement();
    for (int row = 0; row < table.RowCount; ++row) {
        xml.writeStartElement(kSpreadsheetNs, "Row");
        for (const TGridTable::TShownBand& band : shown)
            for (int column : band.Columns)
                cell(XmlText(table.Cell(row, band.Band, column)), false, 0);
        xml.writeEndElement();
    }
    // Closes Table, Worksheet and Workbook, in that order.
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return Commit(file, error);
}
