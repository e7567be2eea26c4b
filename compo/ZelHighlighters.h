#pragma once

// The syntax highlighters that text editors ask for by class name: each
// highlighter class registers itself once at start, before any editor opens.

#include <functional>
#include <string>

class QSyntaxHighlighter;
class QTextDocument;

using THighlighterFactory = std::function<QSyntaxHighlighter*(QTextDocument* document)>;

// A second registration of a name replaces the first.
void RegisterHighlighterClass(const std::string& name, THighlighterFactory factory);
// A highlighter of the class on the document (owned by the document), or none
// when no class of that name is registered.
QSyntaxHighlighter* CreateHighlighter(const std::string& name, QTextDocument* document);
