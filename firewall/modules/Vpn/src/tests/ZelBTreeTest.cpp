/*
 * Checks the section store through its text form: a slot's text is loaded, read or edited by
 * section and key, and written back, and the result is compared byte for byte. Each test builds
 * its own stores, so no state passes between them. The first test covers the round trip and the
 * sorted output, the second what loading drops or normalises, the third the edits and the place
 * where new or replaced sections land.
 */
#include "firewall/modules/Vpn/src/ZelBTree.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A slot as the appliance sends it: a foreign key, comments, a header with a
// comment, a lower-case header, a Windows-1252 name (0xE9) and blank lines
// closing each section.
const std::string kSlot = "[Global]\r\nTunnels=Tunnel_1,Tunnel_2\r\nFuture=kept\t# not ours\r\n\r\n"
                          "[Tunnel_1]\t# first\r\nName=R\xE9seau nord\r\nMethod=PSK\r\n\r\n"
                          "[tunnel_10]\r\nName=ten\r\n\r\n"
                          "# a comment line\r\n\r\n[Tunnel_2]\r\nName=south\r\n\r\n";

TEST(BTreeSections, LoadedTextComesBackAsLoaded)
{
    TBTreeSections store;
    store.LoadFromText(kSlot);
    EXPECT_EQ(store.GetText(false), kSlot);
    EXPECT_EQ(store.TextLength(), store.GetText(false).size());
    TBTreeSections again;
    // Loading the written text once more must change nothing, so a slot can be read and saved
    // repeatedly without drifting.
    again.LoadFromText(store.GetText(false));
    EXPECT_EQ(again.GetText(false), store.GetText(false));

    EXPECT_EQ(store.GetText(true).substr(0, 9), "[Global]\r");
    const std::string sorted = store.GetText(true);
    // The sort ignores case: compared by raw bytes, the lower-case t would put tunnel_10 behind
    // Tunnel_2.
    EXPECT_LT(sorted.find("[Tunnel_1]"), sorted.find("[tunnel_10]"));
    EXPECT_LT(sorted.find("[tunnel_10]"), sorted.find("[Tunnel_2]"));
    EXPECT_EQ(store.GetSectionNames(), (TStringList{"Global", "Tunnel_1", "tunnel_10", "Tunnel_2"}));
    // Lookups ignore case for section and key, while the value keeps its 0xE9 byte unconverted.
    EXPECT_EQ(store.ReadString("TUNNEL_1", "name", ""), "R\xE9seau nord");
    EXPECT_EQ(store.ReadString("Tunnel_10", "Name", ""), "ten");
}

TEST(BTreeSections, LoadingDropsWhatHasNoSectionOrComesTwice)
{
    struct Case {
        const char* name;
        std::string text, expected;
    };
    // The expected texts close each section with a blank line even where the input has none.
    const Case cases[] = {
        {"lines before the first header", "x=1\r\n\r\n[A]\r\ny=2\r\n", "[A]\r\ny=2\r\n\r\n"},
        {"no header at all", "x=1\r\ny=2\r\n", ""},
        {"a repeated name keeps its first block and place", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n[a]\r\nx=9\r\n",
         "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n\r\n"},
        // A header with blanks before it is kept trimmed, one with text after it as its name alone, so
        // that the section's keys are read.
        {"no closing bracket, or text before the bracket", "[A]\r\n[B\r\nx [C]\r\n  [D]  # note\r\nz=3\r\n",
         "[A]\r\n[B\r\nx [C]\r\n\r\n[D]  # note\r\nz=3\r\n\r\n"},
        {"text after the bracket", "[E]x\r\nz=4\r\n", "[E]\r\nz=4\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBTreeSections store;
        // Loaded first so that the second load must replace the content, not add to it.
        store.LoadFromText("[Old]\r\nk=v\r\n");
        store.LoadFromText(c.text);
        EXPECT_EQ(store.GetText(false), c.expected);
        EXPECT_FALSE(store.SectionExists("Old"));
    }
    TBTreeSections store;
    store.LoadFromText("\t[D]  # note\r\nz=3\r\n[E]x\r\nz=4\r\n");
    // The two values are joined so that one check proves both headers were recognised.
    EXPECT_EQ(store.ReadString("D", "z", "") + store.ReadString("E", "z", ""), "34");
}

TEST(BTreeSections, SectionsAreCreatedCopiedRenamedAndErased)
{
    TBTreeSections store;
    store.LoadFromText("[Global]\r\nTunnels=Tunnel_1\r\n\r\n[Tunnel_1]\r\nName=a\r\nX=foreign\r\n\r\n"
                       "[Tunnel_2]\r\nName=b\r\n");
    store.CopySection("tunnel_1", "Tunnel_3");
    EXPECT_EQ(store.FindSection("Tunnel_3")->Text(), "[Tunnel_3]\r\nName=a\r\nX=foreign\r\n\r\n");
    // The target name exists already, so its block gives way to the renamed one.
    store.RenameSection("Tunnel_2", "Tunnel_1");
    EXPECT_EQ(store.ReadString("Tunnel_1", "Name", ""), "b");
    EXPECT_FALSE(store.SectionExists("Tunnel_2"));
    // Writing to a section that does not exist creates it.
    store.WriteInteger("Tunnel_4", "Lifetime", 3600);
    store.WriteBool("Global", "DumpCA", true);
    store.AppendLine("Tunnel_4", "Extra=1");
    store.DeleteKey("Tunnel_3", "X");
    // With an absent source these three calls do nothing: neither Tunnel_9 nor Tunnel_8 appears
    // below.
    store.EraseSection("Absent");
    store.CopySection("Absent", "Tunnel_9");
    store.RenameSection("Absent", "Tunnel_8");
    // [Global] keeps its place; [Tunnel_1] was replaced in place, new ones come last.
    EXPECT_EQ(store.GetText(false), "[Global]\r\nTunnels=Tunnel_1\r\nDumpCA=1\r\n\r\n"
                                    "[Tunnel_1]\r\nName=b\r\n\r\n"
                                    "[Tunnel_3]\r\nName=a\r\n\r\n"
                                    "[Tunnel_4]\r\nLifetime=3600\r\nExtra=1\r\n\r\n");
    EXPECT_EQ(store.ReadSectionPairs("Tunnel_4"), (TStringList{"Lifetime=3600", "Extra=1"}));
    EXPECT_EQ(store.ReadInteger("Absent", "x", 7), 7);
    EXPECT_TRUE(store.ReadSectionLines("Absent").Empty());
    store.EraseSection("tunnel_3");
    EXPECT_EQ(store.FindSection("Tunnel_3"), nullptr);
}

} // namespace
