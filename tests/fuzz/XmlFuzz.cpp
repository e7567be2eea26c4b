// XML configuration files: a file that loads, saved and loaded again, gives
// the same tree; one that does not load is refused with a reason.

#include "tests/fuzz/FuzzTarget.h"

#include "commonlib/ZelXML.h"

namespace {

void Dump(const TZelXmlNode& node, int depth, std::string& out)
{
    out += std::string(size_t(depth), ' ') + "<" + node.Name + ">" + node.Value + "\n";
    for (const auto& child : node.Children)
        Dump(*child, depth + 1, out);
}

std::string Tree(const TZelXmlFiller& file)
{
    std::string out;
    Dump(*file.Root(), 0, out);
    return out;
}

} // namespace

TAVRIK_FUZZ_TARGET(xml)
{
    EnsureQtApplication();
    TZelXmlFiller first;
    first.SetFilename(WriteFuzzFile("config.xml", FuzzText(data, size)));
    if (!first.Reload()) {
        FUZZ_CHECK(!first.LastError().empty(), "a refused file gives its reason");
        return;
    }
    const std::string tree = Tree(first);
    const std::string saved = FuzzFolder() + "/saved.xml";
    first.SetFilename(saved); // the tree stays, to be saved there
    first.Save();
    TZelXmlFiller second;
    second.SetFilename(saved);
    FUZZ_CHECK(second.Reload(), "the saved file does not load: " + second.LastError());
    FUZZ_CHECK(Tree(second) == tree, "read:\n" + tree + "read again:\n" + Tree(second));
}
