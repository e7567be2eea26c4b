#include "compo/ZelHighlighters.h"

#include <map>

namespace {

std::map<std::string, THighlighterFactory>& Classes()
{
    static std::map<std::string, THighlighterFactory> classes;
    return classes;
}

} // namespace

void RegisterHighlighterClass(const std::string& name, THighlighterFactory factory)
{
    Classes()[name] = std::move(factory);
}

QSyntaxHighlighter* CreateHighlighter(const std::string& name, QTextDocument* document)
{
    const auto found = Classes().find(name);
    return found == Classes().end() ? nullptr : found->second(document);
}
