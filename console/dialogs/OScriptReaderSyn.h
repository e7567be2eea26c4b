#pragma once

// The colours of the script language in the script editor: comments, file
// functions, placeholders and the words of the language.

#include "compo/SynHighlighter.h"

namespace ScriptToken {
constexpr int Comment = 0, Function = 1, Identifier = 2, Keyword = 3, Placeholder = 4, Other = 6;
}
namespace ScriptRange {
constexpr int None = 0, InFunction = 1, InPlaceholder = 2;
}

// One line of a script; a file function or a placeholder left open carries over.
int ScanScriptLine(const QString& line, int range, std::vector<TSynToken>& tokens);
// The script highlighter on a document (owned by it).
TSynHighlighter* CreateScriptReaderSyn(QTextDocument* document);
