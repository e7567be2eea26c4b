#pragma once

// The colours of a script result file in the log reader: the entries of the
// lines sent ("<w>...</w>") and of the answers ("<r>...</r>"), which may run
// over several lines, and the words of the session's own lines.

#include "compo/SynHighlighter.h"

namespace LogToken {
constexpr int Identifier = 0, Keyword = 1, Read = 3, Other = 4, Write = 5;
}
namespace LogRange {
constexpr int None = 0, InRead = 1, InWrite = 2;
}

int ScanLogLine(const QString& line, int range, std::vector<TSynToken>& tokens);
TSynHighlighter* CreateLogReaderSyn(QTextDocument* document);
