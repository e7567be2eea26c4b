#include "compo/SynHighlighter.h"

int SynTokenEnd(const QString& line, int from, int skip, const QString& closer, bool& finished)
{
    const int at = static_cast<int>(line.indexOf(closer, from + skip));
    finished = at >= 0;
    return finished ? at + static_cast<int>(closer.size()) : static_cast<int>(line.size());
}

int SynWordEnd(const QString& line, int from)
{
    int end = from;
    while (end < line.size()) {
        const QChar c = line[end];
        const bool word = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        if (!word)
            break;
        ++end;
    }
    return end;
}

TSynHighlighter::TSynHighlighter(QTextDocument* document, TSynScanner scanner, std::map<int, QTextCharFormat> looks)
    : QSyntaxHighlighter(document), scanner_(std::move(scanner)), looks_(std::move(looks))
{
}

void TSynHighlighter::highlightBlock(const QString& text)
{
    tokens_.clear();
    const int range = scanner_(text, std::max(0, previousBlockState()), tokens_);
    for (const TSynToken& token : tokens_)
        if (auto look = looks_.find(token.Kind); look != looks_.end())
            setFormat(token.Start, token.Length, look->second);
    setCurrentBlockState(range);
}
