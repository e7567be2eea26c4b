#include "tests/protomgr/ProtomgrHarness.h"

#include "commonlib/FileSystemName.h"
#include "commonlib/StringList.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

using namespace protomgrtest;

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

std::string RandomBytes(size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

// While it lives, files of this process cannot grow past a limit: writes past
// it fail as on a full disk (the signal they would raise is ignored).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
        : signal_(::signal(SIGXFSZ, SIG_IGN))
    {
        ::getrlimit(RLIMIT_FSIZE, &former_);
        rlimit limited = former_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &former_);
        ::signal(SIGXFSZ, signal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    sighandler_t signal_;
    rlimit former_ {};
};

class TransferTest : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        // A folder of this test's own: test programs of other build trees
        // run at the same time and must not remove its files.
        std::string tmpl = (std::filesystem::temp_directory_path() / "protomgr-transfer-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        folder = tmpl;
        StartAppliance([](appliance::Config& c) {
            c.faults = { { "CONFIG FILE DOWNLOAD damaged.bin", appliance::FaultKind::BadCrc, 0 } };
        });
        ASSERT_EQ(Login(Key(0)), ConnectionStatus::Connected);
    }
    void TearDown() override
    {
        if (!folder.empty())
            std::filesystem::remove_all(folder);
    }

    std::string Path(const std::string& name) const { return (folder / name).string(); }

    std::filesystem::path folder;
    std::string answer;
    TResponseCategory category = Category::Unknown;
};

} // namespace

TEST_P(TransferTest, SendStringsUploadsSeveralMegabytesOfText)
{
    TStringList lines;
    std::string expected;
    for (int i = 0; lines.Count() < 60000; ++i) {
        std::string line = "line " + std::to_string(i) + " " + std::string(40, char('a' + i % 26));
        expected += line + "\n";
        lines.Add(line);
    }
    EXPECT_TRUE(library->SendStrings(Key(0), "CONFIG FILE UPLOAD big.txt", &lines, answer, category, false));
    EXPECT_EQ(category, Category::Ok);
    ASSERT_FALSE(emulator->uploads().empty());
    const appliance::UploadedFile upload = emulator->uploads().back();
    EXPECT_EQ(upload.name, "big.txt");
    EXPECT_TRUE(upload.crcOk);
    EXPECT_EQ(upload.content.size(), expected.size());
    EXPECT_TRUE(upload.content == expected);
    EXPECT_EQ(callbacks.progress.back(), std::make_pair(int64_t { 0 }, int64_t { 0 }));

    // An empty list sends the header with the "." line; its CRC is the initial register.
    TStringList none;
    EXPECT_TRUE(library->SendStrings(Key(0), "CONFIG FILE UPLOAD empty.txt", &none, answer, category, false));
    EXPECT_TRUE(emulator->uploads().back().crcOk);
    EXPECT_EQ(emulator->uploads().back().content, "");
    EXPECT_FALSE(library->SendStrings(Key(0), "CONFIG FILE UPLOAD x", nullptr, answer, category, false));
}

TEST_P(TransferTest, SendFilesUploadsFilesAndRefusesMissingOnesBeforeAsking)
{
    const std::string content = RandomBytes(3 * 1024 * 1024 + 17, 1);
    std::ofstream(Path("firmware.bin"), std::ios::binary) << content;
    const std::vector<TPath> files { Path("firmware.bin") };
    EXPECT_TRUE(library->SendFiles(Key(0), "CONFIG FILE UPLOAD firmware.bin", &files, answer, category, false));
    EXPECT_EQ(category, Category::Ok);
    EXPECT_TRUE(emulator->uploads().back().crcOk);
    EXPECT_TRUE(emulator->uploads().back().content == content);

    // Names that hold line breaks and letters the 8-bit page lacks are
    // opened as the file system names them, in their order.
    const TPath certificate = Path("\xd1\x81\xd0\xb5\xd1\x80\xd1\x82\n2026.pem");
    const TPath key = Path("\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87\r\nvpn.key");
    std::ofstream(certificate.Bytes(), std::ios::binary) << "-----BEGIN CERTIFICATE-----\n";
    std::ofstream(key.Bytes(), std::ios::binary) << "-----BEGIN PRIVATE KEY-----\n";
    const size_t uploads = emulator->uploads().size();
    const std::vector<TPath> pair { certificate, key };
    EXPECT_TRUE(library->SendFiles(Key(0), "CONFIG FILE UPLOAD pair files=2", &pair, answer, category, false));
    EXPECT_EQ(category, Category::Ok);
    ASSERT_EQ(emulator->uploads().size(), uploads + 2);
    EXPECT_EQ(emulator->uploads()[uploads].content, "-----BEGIN CERTIFICATE-----\n");
    EXPECT_EQ(emulator->uploads()[uploads + 1].content, "-----BEGIN PRIVATE KEY-----\n");

    // A missing file fails the call before the appliance is asked for an upload.
    const size_t before = emulator->commands().size();
    const std::vector<TPath> missing { Path("firmware.bin"), Path("absent.bin") };
    EXPECT_FALSE(library->SendFiles(Key(0), "CONFIG FILE UPLOAD other.bin", &missing, answer, category, false));
    EXPECT_EQ(category, Category::FileDoesNotExist);
    EXPECT_EQ(emulator->commands().size(), before);
    const std::vector<TPath> empty;
    EXPECT_FALSE(library->SendFiles(Key(0), "CONFIG FILE UPLOAD other.bin", &empty, answer, category, false));
    // The session is still in step.
    EXPECT_TRUE(library->SendCommand(Key(0), "MODIFY on", answer, category));
    EXPECT_EQ(category, Category::Ok);
}

TEST_P(TransferTest, GetFileDownloadsSeveralMegabytesWithTheirCrcChecked)
{
    const std::string content = RandomBytes(4 * 1024 * 1024 + 5, 2);
    emulator->setFile("backup.bin", content);
    EXPECT_TRUE(
        library->GetFile(Key(0), "CONFIG FILE DOWNLOAD backup.bin", Path("backup.bin"), 0, answer, category, false));
    EXPECT_EQ(category, Category::Download);
    EXPECT_TRUE(ReadFile(Path("backup.bin")) == content);
    EXPECT_EQ(Results(Key(0)).back(), "100 00000000 Ok");
}

TEST_P(TransferTest, GetFileInTextModeConvertsTheLinesFromUtf8)
{
    emulator->setFile("notes.txt", "caf\xc3\xa9\nsecond line\n");
    EXPECT_TRUE(
        library->GetFile(Key(0), "CONFIG FILE DOWNLOAD notes.txt", Path("notes.txt"), 1, answer, category, false));
    EXPECT_EQ(ReadFile(Path("notes.txt")), "caf\xe9\r\nsecond line\r\n");
}

TEST_P(TransferTest, ADownloadWithAWrongCrcWritesNoFile)
{
    emulator->setFile("damaged.bin", RandomBytes(100000, 3));
    std::ofstream(Path("damaged.bin"), std::ios::binary) << "kept";
    EXPECT_TRUE(
        library->GetFile(Key(0), "CONFIG FILE DOWNLOAD damaged.bin", Path("damaged.bin"), 0, answer, category, false));
    EXPECT_EQ(category, Category::DownloadCrcError);
    EXPECT_EQ(ReadFile(Path("damaged.bin")), "kept");
    // What was written as it came is gone with its temporary file.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(Path("damaged.bin")).parent_path()))
        files += entry.path().filename().string().rfind("damaged.bin", 0) == 0 ? 1 : 0;
    EXPECT_EQ(files, 1);
    // A local file that cannot be written fails the download; the session stays in step.
    emulator->setFile("backup.bin", RandomBytes(50000, 4));
    EXPECT_FALSE(library->GetFile(
        Key(0), "CONFIG FILE DOWNLOAD backup.bin", Path("missing/backup.bin"), 0, answer, category, false));
    EXPECT_TRUE(library->SendCommand(Key(0), "MODIFY on", answer, category));
    EXPECT_EQ(category, Category::Ok);
    // Nor does a download of a file the appliance lacks.
    EXPECT_TRUE(
        library->GetFile(Key(0), "CONFIG FILE DOWNLOAD nothing.bin", Path("nothing.bin"), 0, answer, category, false));
    EXPECT_EQ(category, Category::Error);
    EXPECT_FALSE(std::filesystem::exists(Path("nothing.bin")));
    EXPECT_FALSE(library->GetFile(Key(0), "", Path("x"), 0, answer, category, false));
    EXPECT_FALSE(library->GetFile(Key(0), "CONFIG FILE DOWNLOAD x", "", 0, answer, category, false));
}

TEST_P(TransferTest, ADownloadTheDiskCannotHoldFailsAndKeepsTheLocalFile)
{
    // The disk fills while the first megabytes are written as they come, and
    // once the rest goes to a writing thread of its own.
    struct Case {
        const char* name;
        size_t size;
        size_t limit;
    };
    const Case cases[] = {
        {"at the start", 3 * 1024 * 1024, 1024 * 1024},
        {"past the first megabytes", 6 * 1024 * 1024, 5 * 1024 * 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        emulator->setFile("large.bin", RandomBytes(c.size, 5));
        std::ofstream(Path("large.bin"), std::ios::binary) << "kept";
        bool ok = true;
        {
            const FileSizeLimit limit(c.limit);
            ok = library->GetFile(Key(0), "CONFIG FILE DOWNLOAD large.bin", Path("large.bin"), 0, answer, category,
                                  false);
        }
        EXPECT_FALSE(ok);
        EXPECT_EQ(ReadFile(Path("large.bin")), "kept");
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            files += entry.path().filename().string().rfind("large.bin", 0) == 0 ? 1 : 0;
        EXPECT_EQ(files, 1);
        // The rest of the payload was read: the session is still in step.
        EXPECT_TRUE(library->SendCommand(Key(0), "MODIFY on", answer, category));
        EXPECT_EQ(category, Category::Ok);
    }
}

TEST_P(TransferTest, AbortStopsAnUploadBetweenBlocks)
{
    const std::string content = RandomBytes(1024 * 1024, 4);
    std::ofstream(Path("big.bin"), std::ios::binary) << content;
    const std::vector<TPath> files { Path("big.bin") };
    // The session is aborted once the first blocks are out.
    callbacks.onProgress = [&](int64_t position) {
        if (position > 100000)
            library->Abort(Key(0));
    };
    EXPECT_FALSE(library->SendFiles(Key(0), "CONFIG FILE UPLOAD big.bin", &files, answer, category, false));
    EXPECT_LT(callbacks.progress.back().first, static_cast<int64_t>(content.size()));
    EXPECT_FALSE(library->StopSession(Key(0))); // no QUIT after an abort
    EXPECT_NE(Received().back(), "QUIT");
}

INSTANTIATE_TEST_SUITE_P(Generations, TransferTest, ::testing::Values(1, 2, 3, 4), GenerationName);
