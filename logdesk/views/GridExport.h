#pragma once

// The exports of a grid's shown bands and columns, its rows in the grid's
// order: text with a separator (CSV with the comma), XML, an HTML page and
// a spreadsheet in the XML spreadsheet format of 2003 (the ".xls" file that
// spreadsheet programs open). Each file is written beside its name and
// renamed over it, so a failed export leaves the file as it was; false with
// the reason in error.
//
// Cells are text from outside: the XML, HTML and spreadsheet writers escape
// them (characters XML cannot hold become U+FFFD), and a spreadsheet cell is
// a number when its text is a plain decimal number, else a text, never a
// formula. The XML, HTML and spreadsheet files are UTF-8 and keep every
// character of the cells. The text export is 8-bit, in the code page, as the
// programs that read it expect: a character the code page lacks (a text of
// the appliance in UTF-8) is written as its mark "<U+hhhh>" (its code point in
// hexadecimal, at least four digits), and the export counts them.

#include "commonlib/FileSystemName.h"
#include "logdesk/views/GridTable.h"

#include <string>

// The header line of column captions, then one line per row, "\r\n" after
// each; a value holding the separator, a double quote or a line break is
// quoted, its double quotes doubled. marked: the characters written as marks.
bool ExportGridToText(const TGridTable& table, const TPath& fileName, const std::string& separator,
                      std::string& error, int* marked = nullptr);
// The text in the code page, each character the code page lacks as its mark
// "<U+hhhh>"; marked counts them.
std::string CodePageText(const QString& text, int& marked);
bool ExportGridToXml(const TGridTable& table, const TPath& fileName, std::string& error);
// The page's head takes kHtmlHeadLines lines and ends with "<body>"; the
// table of the bands, the column captions and the rows follows.
bool ExportGridToHtml(const TGridTable& table, const TPath& fileName, const std::string& title,
                      std::string& error);
constexpr int kHtmlHeadLines = 15;
// One sheet named after sheetName: a row of bands, a row of column captions,
// then the rows.
bool ExportGridToXls(const TGridTable& table, const TPath& fileName, const std::string& sheetName,
                     std::string& error);

// The 8-bit text as UTF-8 HTML text (markup characters escaped).
std::string HtmlText(const std::string& text);
