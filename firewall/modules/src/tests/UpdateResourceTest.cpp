// Update resources: the update server's resource lines and the names of the
// downloaded files, read into items and written back.

#include "firewall/modules/src/webupdate/OUpdateResource.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/Format.h"
#include "commonlib/ZelString.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The tests here compare this hash as text; none of them computes it from a file.
const std::string kHash = "0beec7b5ea3f0fdbc95d0dd47f3c5bc275da8a33";

// The expected fields of an item, in the order the tables below fill them. An empty brace list
// stands in rows that expect an error, where the facts are not looked at.
struct Facts {
    int product;
    std::string version;
    int branding;
    int model;
    int branch;
    bool broken;
    std::string extension;
    bool patch;
};

// Uses EXPECT throughout, so one run reports every field that differs and not just the first.
void ExpectFacts(const TResourceItem& item, const Facts& want)
{
    EXPECT_EQ(item.Product, want.product);
    EXPECT_EQ(item.Version.GetAsString(), want.version);
    EXPECT_EQ(item.Branding, want.branding);
    EXPECT_EQ(item.Model, want.model);
    EXPECT_EQ(item.Branch, want.branch);
    EXPECT_EQ(item.FileBroken, want.broken);
    EXPECT_EQ(item.Extension, want.extension);
    EXPECT_EQ(item.Patch, want.patch);
}

TEST(ResourceItemTest, ResourceLinesGiveTheirItemOrTheFailingField)
{
    const std::string url = "https://updates.example.net/files/Firmware_9.1.2.0.maj";
    struct Case {
        std::string line;
        Facts want;        // when error is empty
        // A detail lists the fields read up to and including the failing one, then the reason,
        // then the whole line as it came.
        std::string error; // the whole detail; "-" for a rejected line without detail
    };
    // Blanks around fields are dropped and short versions are filled up, so 3.2 becomes 3.2.0.0.
    // Branding 3 is read as 2 and the unknown model 99 as 2, while branding 5 and branch 7 reject
    // the line. A file named BF_12-fix makes the item a patch and puts 12 in the last part of the
    // version: 9.1.2 becomes 9.1.2.12. An empty hash is accepted; an empty URL or a ninth field is
    // rejected without a detail.
    const Case cases[] = {
        {"firmware_update, 9.1.2.0, 1, 3, 1, 0, " + kHash + " , " + url, {1, "9.1.2.0", 1, 3, 1, false, "maj", false}, ""},
        {"ADMIN_CONSOLE,3.2,2,0,6,1," + kHash + ",https://updates.example.net/Console-3.2.exe",
         {6, "3.2.0.0", 1, 0, 6, true, "exe", false}, ""},
        {"firmware_update,9.1.2,3,99,0,0," + kHash + "," + url, {1, "9.1.2.0", 2, 2, 0, false, "maj", false}, ""},
        {"firmware_update,9.1.2,1,1,1,0,,https://updates.example.net/BF_12-fix.maj",
         {1, "9.1.2.12", 1, 1, 1, false, "maj", true}, ""},
        {"firmware_update,9.1.2,1,1,1,0," + kHash + ",", {}, "-"},
        {"firmware_update,9.1.2,1,1,1,0," + kHash + "," + url + ",extra", {}, "-"},
        {"toaster,1.0,1,1,1,0,h,u", {}, "(rfProduct=toaster) Invalid web product!. toaster,1.0,1,1,1,0,h,u"},
        {"vpn_client,1.0,5,1,1,0,h,u", {},
         "(rfProduct=vpn_client (VpnClient), rfVersion=1.0, rfBranding=5) Invalid branding: 5!. vpn_client,1.0,5,1,1,0,h,u"},
        {"vpn_client,1.0,1,1,7,0,h,u", {},
         "(rfProduct=vpn_client (VpnClient), rfVersion=1.0, rfBranding=1 (Tavrik), rfModel=1 (S), rfBranch=7) "
         "Invalid branch!. vpn_client,1.0,1,1,7,0,h,u"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A new item for each row, so fields set by an earlier line cannot hide one that this line
        // failed to set.
        TResourceItem item;
        std::string error;
        const bool parsed = item.ParseLine(c.line, error);
        if (c.error.empty()) {
            ASSERT_TRUE(parsed) << error;
            ExpectFacts(item, c.want);
        } else {
            EXPECT_FALSE(parsed);
            EXPECT_EQ(error, c.error == "-" ? "" : c.error);
        }
    }
    // The hash must come back without the blanks around it, or a later comparison with a computed
    // hash would fail.
    EXPECT_EQ(TResourceItem::CreateFromLine("firmware_update,9.1.2.0,1,3,1,0, " + kHash + " ," + url)->Hash, kHash);
    // Where ParseLine returns false and fills the detail, CreateFromLine throws, with the same
    // detail behind a fixed prefix. EXPECT_THROW would check the type only, so the text is
    // compared in the handler.
    try {
        TResourceItem::CreateFromLine("toaster,1.0,1,1,1,0,h,u");
        ADD_FAILURE() << "no error";
    } catch (const EParseError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Invalid format! (rfProduct=toaster) Invalid web product!. toaster,1.0,1,1,1,0,h,u");
    }
}

TEST(ResourceItemTest, FileNamesAreWrittenAndReadBack)
{
    struct Case {
        std::string name;
        Facts facts;
    };
    // A name is made of product, version, branding, model and branch, joined by underscores, with
    // BF in front for a patch. An empty branding gives 0 and keeps its place, hence the double
    // underscore in the Console name. Each row expects a broken file, since reading a name alone
    // does not mark the file as intact.
    const Case cases[] = {
        {"Firmware_9.1.2.0_Tavrik_L_Europe.maj", {1, "9.1.2.0", 1, 3, 1, true, "maj", false}},
        {"Console_3.2.0.5__M_Generic.exe", {6, "3.2.0.5", 0, 2, 6, true, "exe", false}},
        {"BF_Firmware_9.1.2.12_Partner_XL-64_Export3.maj", {1, "9.1.2.12", 2, 11, 5, true, "maj", true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TResourceItem item;
        // The folders in front, one of them named like a product, must affect neither the fields
        // nor the name written back.
        item.SetFileName("/home/admin/updates/Firmware/" + c.name);
        ExpectFacts(item, c.facts);
        EXPECT_EQ(item.GetFileName(), c.name);
    }
    TResourceItem unknown;
    // With no other field set, the patch mark stands alone, without an underscore after it.
    unknown.Patch = true;
    EXPECT_EQ(unknown.GetFileName(), "BF");
}

TEST(ResourceItemTest, MalformedFileNamesRaiseTheirError)
{
    // Turns the outcome into text whose prefix tells which exception type was raised. An exception
    // of another type is not caught here and fails the test.
    auto failure = [](const std::string& name) -> std::string {
        TResourceItem item;
        try {
            item.SetFileName(name);
        } catch (const EProductError& e) {
            return std::string("product: ") + e.what();
        } catch (const EConvertError& e) {
            return std::string("convert: ") + e.what();
        } catch (const EParseError& e) {
            return std::string("parse: ") + e.what();
        }
        return "none";
    };
    // Each row spoils one part of a name that is otherwise accepted. A missing branch leaves four
    // parts, which is an unknown format, and a second dot after the branch is an error of the
    // extension.
    const std::pair<std::string, std::string> cases[] = {
        {"Toaster_1.0.0.0_Tavrik_S_Europe.maj", "product: Invalid product!"},
        {"Firmware_9.1.2.0_Acme_S_Europe.maj", "convert: Invalid branding!"},
        {"Firmware_9.1.2.0_Tavrik_S_Mars.maj", "convert: Invalid branch!"},
        {"Firmware_9.1.2.0_Tavrik_S.maj", "parse: Invalid format! Unknown File format"},
        {"Firmware_9.1.2.0_Tavrik_S_Europe.old.maj", "parse: Invalid format! (gfExt)"},
        {"Firmware_9.1.2.0_Tavrik_Huge_Europe.maj", "none"},   // an unknown model is taken as "M"
    };
    for (const auto& [name, want] : cases)
        EXPECT_EQ(failure(name), want) << name;
}

TEST(ResourceItemTest, ProductCodesAreUniqueAndFitFileNames)
{
    // Entry 0 is not compared; the checks start at product 1. The inner loop stops before i, so
    // each pair is compared once and no entry with itself.
    for (size_t i = 1; i < ProductCodes.size(); ++i) {
        const TProductCodes& codes = ProductCodes[i];
        // An underscore in a product's file code would split the name into one part too many when
        // it is read back.
        EXPECT_EQ(codes.file.find('_'), std::string_view::npos) << codes.file;
        // BF marks a patch in file names, so no code may contain it at any position or in any
        // letter case.
        EXPECT_EQ(UpperCaseStr(codes.file).find("BF"), std::string::npos) << codes.file;
        for (size_t j = 1; j < i; ++j) {
            // The comparison ignores case, so two codes that differ only in capitals also count as
            // duplicates.
            EXPECT_FALSE(SameText(codes.list, ProductCodes[j].list)) << codes.list;
            EXPECT_FALSE(SameText(codes.file, ProductCodes[j].file)) << codes.file;
        }
    }
}

// Creates the folders on the way and replaces an existing file. Binary mode keeps line ends and
// zero bytes as given, which the header test below needs for its exact sizes.
void WriteFile(const TPath& path, const std::string& content)
{
    std::filesystem::create_directories(std::filesystem::path(path.Bytes()).parent_path());
    std::ofstream(path.Bytes(), std::ios::binary) << content;
}

TEST(ResourceListTest, TheLocalScanTakesTheUpdateFilesOfTheProductFoldersNewestFirst)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const TPath root = QStringToPath(dir.path());
    // Five of the eight files are to be taken. The product folder is found in either letter case,
    // the extension may be in capitals, and a file lying directly in the root counts too.
    // setup.exe and readme.txt do not have the form of an update name, and the folder Other
    // belongs to no product.
    for (const std::string name :
         {"Firmware/Firmware_9.1.2.0_Tavrik_L_Europe.maj", "firmware/Firmware_10.0.1.0_Tavrik_L_Europe.maj",
          "Firmware/Firmware_9.1.4.0_Tavrik_L_Europe.MAJ", "Firmware/Firmware_9.1.3.0_Partner_L_Europe.maj",
          "Console_3.2.0.5__M_Generic.exe", "setup.exe", "Firmware/readme.txt",
          "Other/Firmware_9.9.9.9_Tavrik_L_Europe.maj"})
        WriteFile(root / name, "x");
    TResourceList list;
    list.ScanFolder(root);
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); ++i)
        names.push_back(list[i].GetFileName());
    EXPECT_EQ(names, (std::vector<std::string>{"Firmware_10.0.1.0_Tavrik_L_Europe.maj",
                                               "Firmware_9.1.4.0_Tavrik_L_Europe.MAJ",
                                               "Firmware_9.1.3.0_Partner_L_Europe.maj",
                                               "Firmware_9.1.2.0_Tavrik_L_Europe.maj",
                                               "Console_3.2.0.5__M_Generic.exe"}));
    EXPECT_EQ(list.IndexOfFileName("Firmware_9.1.2.0_Tavrik_L_Europe.maj"), 3);
    // Unlike the folder match, the search for a file name respects letter case.
    EXPECT_EQ(list.IndexOfFileName("firmware_9.1.2.0_Tavrik_L_Europe.maj"), -1);
    EXPECT_EQ(list.FindResource(1, 1, 3, TVersion("9.1.2")), 3);
    EXPECT_EQ(list.FindResource(1, 1, 3, TVersion("9.1.3")), -1);   // only the partner brand has it

    // The return value and the item found are two separate answers, so each row states both.
    struct Case {
        std::string version;
        bool higherMajor;
        bool found;
        std::string newest;
    };
    const Case cases[] = {
        {"9.1.0", false, true, "9.1.4.0"},
        {"9.1.0", true, true, "9.1.4.0"},     // 10.0.1 is a higher major version
        {"10.0.0", true, false, "10.0.1.0"},  // nothing above major 10
        {"8.0.0", false, false, ""},
        {"0.0.0.7", false, false, ""},
    };
    for (const Case& c : cases) {
        // Reset for each row, so an empty text below means that FindNewest set no item in this
        // call.
        const TResourceItem* found = nullptr;
        EXPECT_EQ(list.FindNewest(TVersion(c.version), 1, 1, 3, found, c.higherMajor), c.found) << c.version;
        EXPECT_EQ(found ? found->Version.GetAsString() : "", c.newest) << c.version;
    }

    try {
        list.AddFromFile(root / "missing.maj");
        ADD_FAILURE() << "a missing file was taken";
    } catch (const std::runtime_error& missing) {
        // Named as the 8-bit text shows a path.
        EXPECT_EQ(missing.what(), "Cannot found file " + PathToAnsi(root / "missing.maj") + " !");
    }
    // This file exists, but its name cannot be read, so the error is about the format and not
    // about a missing file.
    EXPECT_THROW(list.AddFromFile(root / "setup.exe"), EParseError);
    // Neither failed call may leave a half-filled entry in the list.
    EXPECT_EQ(list.Count(), 5);
}

TEST(ResourceListTest, BrokenFilesOfTheServerAreDropped)
{
    TResourceList list;
    // The sixth field is the broken mark: 1 here and 0 in the next line, which is the only
    // difference that matters to RemoveBroken.
    list.AddFromLine("firmware_update,9.1.2,1,3,1,1," + kHash + ",https://updates.example.net/a.maj");
    list.AddFromLine("firmware_update,9.1.3,1,3,1,0," + kHash + ",https://updates.example.net/b.maj");
    EXPECT_THROW(list.AddFromLine("firmware_update,9.1.3"), EParseError);
    list.RemoveBroken();
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0].URL, "https://updates.example.net/b.maj");
}

TEST(ResourceListTest, AnApplianceIsOfferedTheNewerFilesOfItsBranchBrandingAndModel)
{
    // Published: version, branding, model, branch.
    TResourceList list;
    // The order is deliberately not by version: the offers below come in list order and are not
    // sorted.
    for (const char* line : {"9.1.2,1,3,6", "9.1.3,1,3,6", "9.1.4,1,4,6", "9.1.5,3,3,6", "9.1.6,1,3,1", "9.1.7,1,10,6",
                             "9.0.9,1,3,6", "9.2.0,1,11,6"})
        list.AddFromLine("firmware_update," + std::string(line) + ",0," + kHash + ",https://updates.example.net/f.maj");
    // The branch is fixed at 6, so the item published for branch 1, 9.1.6, must never be offered.
    // An empty firmware text gives a target whose version is unknown.
    auto target = [](const char* firmware, int branding, int model, int productModel) {
        TFirmwareTarget t;
        t.Firmware = TVersion(firmware);
        t.Branch = 6;
        t.Branding = branding;
        t.Model = model;
        t.ProductModel = productModel;
        return t;
    };
    struct Case {
        const char* what;
        TFirmwareTarget appliance;
        std::string offered;   // versions, in list order
    };
    // For the first row 9.1.2 is not newer, 9.0.9 is older, 9.1.4, 9.1.7 and 9.2.0 are for other
    // models, 9.1.5 is for another brand and 9.1.6 for another branch, which leaves 9.1.3. The
    // second row gets 9.1.5, since its published branding 3 is read as 2. Product model 57 uses
    // its own model 3 below 9.1.0 and model 10 from there on, so it gets 9.0.9 and 9.1.7 but not
    // 9.1.3.
    const Case cases[] = {
        {"its own model, brand and branch, newer only", target("9.1.2", 1, 3, 5), "9.1.3.0"},
        {"the partner brand", target("9.1.0", 2, 3, 5), "9.1.5.0"},
        {"product model 57 takes model 10 from 9.1.0 on", target("9.0.0", 1, 3, 57), "9.1.7.0 9.0.9.0"},
        {"product model 52 takes model 11 from 9.1.0 on", target("9.0.0", 1, 3, 52), "9.0.9.0 9.2.0.0"},
        {"an unknown branding", target("9.0.0", -1, 3, 5), ""},
        {"an unknown firmware", target("", 1, 3, 5), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string offered;
        for (const TResourceItem* item : CandidateVersions(list, c.appliance))
            offered += (offered.empty() ? "" : " ") + item->Version.GetAsString();
        EXPECT_EQ(offered, c.offered);
    }
    // The search for one exact version follows the same model rule: 9.1.7 is found as model 10,
    // while 9.1.3 exists only for model 3 and is refused to product model 57.
    const TResourceItem* found = FindTargetResource(list, target("9.0.0", 1, 3, 57), TVersion("9.1.7"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Model, 10);
    EXPECT_EQ(FindTargetResource(list, target("9.0.0", 1, 3, 57), TVersion("9.1.3")), nullptr);
    EXPECT_EQ(FindTargetResource(list, target("9.0.0", -1, 3, 5), TVersion("9.1.3")), nullptr);
}

TEST(ResourceItemTest, TheFirmwareHeaderGivesDateModelVersionAndBranch)
{
    QTemporaryDir dir;
    const TPath path = QStringToPath(dir.path()) / "fw.maj";
    // The blanks around the date must be dropped, and the type line, which is not among the four
    // values read, must do no harm.
    const std::string full = "[MAJ]\r\nversion=9.1.2.0\r\nDate= 2026-11-30 \r\nmodel=L\r\nbranch=Europe\r\ntype=Firewall\r\n";
    struct Case {
        std::string header;
        size_t size;
        std::string read;   // date|model|version|branch, or "error"
    };
    // A file of 1024 bytes leaves all four values empty and raises nothing, even though its text
    // is complete. In a larger file a single missing value, here the date, is already an error.
    const Case cases[] = {
        {full, 4096, "2026-11-30|L|9.1.2.0|Europe"},
        {full, 1024, "|||"},   // a file of the header's size alone is not read
        {"[MAJ]\r\nversion=9.1.2.0\r\nmodel=L\r\nbranch=Europe\r\n", 4096, "error"},
        {"[MAJ]\r\nversion=9.1.2.0\r\n", 4096, "error"},
    };
    for (const Case& c : cases) {
        std::string content = c.header;
        // Fills the rest with zero bytes, so the header text ends well before the header does.
        content.resize(c.size, '\0');
        content[c.size - 1] = 'z';   // firmware bytes after the header
        WriteFile(path, content);
        TResourceItem item;
        std::string read;
        try {
            item.ReadMajHeader(path);
            read = item.Date + "|" + item.ModelText + "|" + item.VersionText + "|" + item.BranchText;
        } catch (const EParseError& e) {
            read = "error";
            EXPECT_EQ(std::string(e.what()), "Invalid format! Empty Date, Model, Version or Branch");
        }
        EXPECT_EQ(read, c.read) << c.header << " " << c.size;
    }
    // A header that cannot be read for want of a file is passed over in silence, whereas
    // AddFromFile throws for a missing file.
    TResourceItem missing;
    EXPECT_NO_THROW(missing.ReadMajHeader(QStringToPath(dir.path()) / "none.maj"));
}

} // namespace
