#pragma once

// A syntax highlighter made of a line scanner and a look per token kind: the
// scanner cuts one line into tokens, starting in the range the previous line
// ended in (a construct left open carries over), and says the range the line
// ends in.

#include <QString>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include <functional>
#include <map>
#include <vector>

struct TSynToken {
    int Start = 0;
    int Length = 0;
    int Kind = 0;
    bool operator==(const TSynToken&) const = default;
};

// Tokens of line starting in range; returns the range at its end.
using TSynScanner = std::function<int(const QString& line, int range, std::vector<TSynToken>& tokens)>;

// The end of a token that starts at from and runs through the first closer
// after skip characters, or to the end of the line (finished false).
int SynTokenEnd(const QString& line, int from, int skip, const QString& closer, bool& finished);
// The end of the run of word characters (letters and "_") from from.
int SynWordEnd(const QString& line, int from);

class TSynHighlighter : public QSyntaxHighlighter {
public:
    // Kinds without a look keep the document's own.
    TSynHighlighter(QTextDocument* document, TSynScanner scanner, std::map<int, QTextCharFormat> looks);

protected:
    void highlightBlock(const QString& text) override;

private:
    TSynScanner scanner_;
    std::map<int, QTextCharFormat> looks_;
    std::vector<TSynToken> tokens_;   // of the line being highlighted, kept to spare allocations
};
