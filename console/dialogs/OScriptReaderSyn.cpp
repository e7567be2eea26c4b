/*
 * Splits a script line into coloured tokens and sets their formats. ScanScriptLine first finishes
 * a function or placeholder left open by the line before, then picks each token by its first
 * character, and returns the range that is still open at the end.
 */
#include "console/dialogs/OScriptReaderSyn.h"

#include <QApplication>
#include <QPalette>

namespace {

const char* const kKeywords[] = {
    "NOW",         "FW_NAME",     "FW_MODEL",    "APP_PATH",       "FW_SERIAL",      "FW_ADDRESS",      "SCRIPT_PATH",
    "FW_COMPANY",  "FW_LOCATION", "FW_VERSION",  "NOW_AS_DATE",    "FW_ZIP_CODE",    "FROM_DATA_FILE",  "FW_COUNTRY",
    "FW_CITY",     "NOW_AS_TIME", "FW_DESCRIPTION", "FROM_TEXT_FILE", "SAVE_TO_DATA_FILE", "SAVE_TO_TEXT_FILE"};

// Compares whole words in any case, so NOW does not match inside NOW_AS_DATE and the order of the
// table does not matter.
bool IsKeyword(QStringView word)
{
    for (const char* keyword : kKeywords)
        if (word.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

int ScanScriptLine(const QString& line, int range, std::vector<TSynToken>& tokens)
{
    int at = 0;
    auto add = [&](int end, int kind) {
        tokens.push_back({at, end - at, kind});
        at = end;
    };
    bool finished = true;
    if (range == ScriptRange::InFunction || range == ScriptRange::InPlaceholder) {
        const bool function = range == ScriptRange::InFunction;
        // Nothing is skipped here, since the opening character stood on an earlier line; a closing
        // one may be the first character of this line.
        add(SynTokenEnd(line, 0, 0, function ? ")" : "%", finished),
            function ? ScriptToken::Function : ScriptToken::Placeholder);
        if (!finished)
            return range;
    }
    while (at < line.size()) {
        const QChar c = line[at];
        // A comment takes the rest of the line: in "x = 1 # note" it starts at 6 and is 6 long. A
        // "#" inside a function or placeholder does not get here, because those tokens are taken
        // whole.
        if (c == '#') {
            add(static_cast<int>(line.size()), ScriptToken::Comment);
        } else if (c == '$' || c == '%') {
            const bool function = c == '$';
            // Skipping one character matters for "%", which both opens and closes a placeholder
            // and would otherwise end at itself.
            add(SynTokenEnd(line, at, 1, function ? ")" : "%", finished),
                function ? ScriptToken::Function : ScriptToken::Placeholder);
            if (!finished)
                return function ? ScriptRange::InFunction : ScriptRange::InPlaceholder;
        } else if (const int end = SynWordEnd(line, at); end > at) {
            add(end, IsKeyword(QStringView(line).mid(at, end - at)) ? ScriptToken::Keyword : ScriptToken::Identifier);
        } else {
            // Anything else advances by one character, so the loop comes to an end.
            add(at + 1, ScriptToken::Other);
        }
    }
    return ScriptRange::None;
}

TSynHighlighter* CreateScriptReaderSyn(QTextDocument* document)
{
    // The palette is read once, so the formats keep these backgrounds if the application's palette
    // changes later.
    const QPalette palette = QApplication::palette();
    QTextCharFormat comment, function, keyword, placeholder;
    comment.setForeground(QColor(110, 110, 110));   // the grey of an inactive caption, readable on the memo
    comment.setBackground(palette.color(QPalette::ToolTipBase));
    function.setForeground(Qt::blue);
    function.setBackground(palette.color(QPalette::ToolTipBase));
    keyword.setFontWeight(QFont::Bold);
    placeholder = function;
    return new TSynHighlighter(document, ScanScriptLine,
                               {{ScriptToken::Comment, comment},
                                {ScriptToken::Function, function},
                                {ScriptToken::Keyword, keyword},
                                {ScriptToken::Placeholder, placeholder}});
}
