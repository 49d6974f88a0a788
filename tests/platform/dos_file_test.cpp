// DOS files on the host: the text rules of "rt" and "a+t", raw "rb", and DOS paths in any case.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos_file.h"
#include "platform/dos_path.h"
#include "platform/game_directory.h"
#include "platform/headless/headless_machine.h"
#include "support/game_fixture.h"

using namespace testing_support;

namespace {

class DosFileTest : public ::testing::Test {
protected:
    void SetUp() override { resetGame(); }

    // Every character that getChar gives, up to the end of the file; -1 marks the end.
    static std::vector<int> charactersOf(const std::string& name, const char* mode)
    {
        DosFile file;
        EXPECT_TRUE(file.open(name, mode));
        std::vector<int> read;
        for (int c = 0; c != DosFile::kEndOfFile && read.size() < 1000;) {
            c = file.getChar();
            read.push_back(c);
        }
        return read;
    }

    static std::vector<int> ints(const std::string& text)
    {
        std::vector<int> values(text.begin(), text.end());
        for (int& v : values)
            v &= 0xFF;
        values.push_back(DosFile::kEndOfFile);
        return values;
    }

    TempGameDir dir;
};

struct TextCase {
    const char* what;
    std::string stored;
    std::string read;  // what "rt" gives
};

class DosTextReadTest : public DosFileTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(DosTextReadTest, TextReadingAppliesTheDosRules)
{
    writeFile("t.txt", GetParam().stored);
    EXPECT_EQ(charactersOf("t.txt", "rt"), ints(GetParam().read));
}

TEST_P(DosTextReadTest, RawReadingGivesEveryByte)
{
    writeFile("t.txt", GetParam().stored);
    EXPECT_EQ(charactersOf("t.txt", "rb"), ints(GetParam().stored));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, DosTextReadTest,
    ::testing::Values(TextCase{"CrLfReadsAsLf", "ab\r\ncd\r\n", "ab\ncd\n"},
                      TextCase{"LfStaysLf", "ab\ncd\n", "ab\ncd\n"},
                      TextCase{"LoneCrIsOrdinary", "a\rb", "a\rb"},
                      TextCase{"CrBeforeCrLf", "a\r\r\nb", "a\r\nb"},
                      TextCase{"CrAtTheEnd", "ab\r", "ab\r"},
                      TextCase{"LfCr", "a\n\rb", "a\n\rb"},
                      TextCase{"EofMarkEndsTheFile", "ab\x1A" "cd\r\n", "ab"},
                      TextCase{"EofMarkAfterACr", "a\r\x1A" "b", "a\r"},
                      TextCase{"EofMarkFirst", "\x1A" "abc", ""},
                      TextCase{"HighBytesAndNul", std::string("\xFF\x80\x00z", 4), std::string("\xFF\x80\x00z", 4)},
                      TextCase{"Empty", "", ""}),
    [](const auto& param) { return std::string(param.param.what); });

TEST_F(DosFileTest, EndOfFileStaysTheEnd)
{
    writeFile("t.txt", "a\x1A" "b");
    DosFile file;
    ASSERT_TRUE(file.open("t.txt", "rt"));
    EXPECT_EQ(file.getChar(), 'a');
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(file.getChar(), DosFile::kEndOfFile);
}

TEST_F(DosFileTest, BlockReadAndSeeks)
{
    writeFile("b.bin", "0123456789");
    DosFile file;
    ASSERT_TRUE(file.open("b.bin", "rb"));
    std::uint8_t block[4] = {};
    EXPECT_EQ(file.read(block), 4u);
    EXPECT_EQ(std::string(block, block + 4), "0123");
    ASSERT_TRUE(file.seekFromEnd(-3));
    EXPECT_EQ(file.read(block), 3u);
    EXPECT_EQ(std::string(block, block + 3), "789");
    ASSERT_TRUE(file.seekFromStart(2));
    EXPECT_EQ(file.getChar(), '2');
    EXPECT_FALSE(file.seekFromEnd(-11));
    EXPECT_FALSE(file.seekFromStart(-1));
    EXPECT_EQ(file.size(), 10);
    file.close();
    EXPECT_EQ(file.size(), -1);
}

TEST_F(DosFileTest, MissingFileOrDirectoryDoesNotOpen)
{
    DosFile file;
    EXPECT_FALSE(file.open("none.txt", "rt"));
    EXPECT_FALSE(file.isOpen());
    EXPECT_FALSE(file.open("data", "rb"));
    EXPECT_FALSE(file.open("", "rb"));
    EXPECT_EQ(file.getChar(), DosFile::kEndOfFile);
    EXPECT_EQ(headless::events().back().kind, headless::Event::Kind::FailedOpen);
    EXPECT_EQ(headless::events().back().text, " rb");
}

// ----- files that cannot be used

struct RefusalCase {
    const char* what;
    void (*make)(const char* name);
    const char* mode;
    const char* failure;
};

void makeNothing(const char*) {}
void makeFolder(const char* name) { std::filesystem::create_directory(name); }
void makeFifo(const char* name) { ASSERT_EQ(::mkfifo(name, 0600), 0); }
void linkToDevZero(const char* name) { std::filesystem::create_symlink("/dev/zero", name); }

class DosFileRefusalTest : public DosFileTest, public ::testing::WithParamInterface<RefusalCase> {};

// open(2) of a FIFO waits for a writer, so the open runs in a child that an alarm ends: an open
// that blocks fails the test instead of hanging it.
TEST_P(DosFileRefusalTest, IsRefusedAtOnceSayingWhy)
{
    GetParam().make("X.BIN");
    EXPECT_EXIT(
        {
            ::alarm(5);
            DosFile file;
            const bool opened = file.open("X.BIN", GetParam().mode);
            std::fprintf(stderr, "[%s]\n", opened ? "opened" : file.openFailure().c_str());
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "\\[" + std::string(GetParam().failure) + "\\]");
}

INSTANTIATE_TEST_SUITE_P(
    Files, DosFileRefusalTest,
    ::testing::Values(RefusalCase{"Missing", makeNothing, "rb", "cannot open: no such file"},
                      RefusalCase{"Folder", makeFolder, "rb", "a folder, not a regular file"},
                      RefusalCase{"FolderToAppendTo", makeFolder, "a+t", "a folder, not a regular file"},
                      RefusalCase{"Fifo", makeFifo, "rb", "not a regular file"},
                      RefusalCase{"FifoToAppendTo", makeFifo, "a+t", "not a regular file"},
                      RefusalCase{"LinkToADevice", linkToDevZero, "rt", "not a regular file"}),
    [](const auto& param) { return std::string(param.param.what); });

TEST_F(DosFileTest, AFileThatMayNotBeReadSaysSo)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "skipped: root may read any file, so no file is refused for its permissions";
    writeFile("X.BIN", "x");
    std::filesystem::permissions("X.BIN", std::filesystem::perms::none);
    DosFile file;
    EXPECT_FALSE(file.open("X.BIN", "rb"));
    EXPECT_EQ(file.openFailure(), "cannot open: permission denied");
}

// A picture may be a link; the file the game writes in place never is.
TEST_F(DosFileTest, ASymbolicLinkToARegularFileOpensForReadingNotForAppending)
{
    writeFile("real.bin", "ab");
    std::filesystem::create_symlink("real.bin", "LINK.BIN");
    {
        DosFile file;
        ASSERT_TRUE(file.open("LINK.BIN", "rt"));
        EXPECT_EQ(file.getChar(), 'a');
        DosFile log;
        EXPECT_FALSE(log.open("LINK.BIN", "a+t"));
        EXPECT_TRUE(log.refusedSymbolicLink());
        EXPECT_EQ(log.failure(), "a symbolic link");
    }
    EXPECT_EQ(readFile("real.bin"), "ab");
    EXPECT_TRUE(std::filesystem::is_symlink("LINK.BIN"));
}

// Every file the game reads, not only a level's background, stays in its game directory, and that
// is checked at each open: a link that points out of it, made or swapped in after start-up, reads
// nothing outside.
TEST_F(DosFileTest, ALinkOutOfTheGameDirectoryIsNotReadWheneverItIsOpened)
{
    std::filesystem::create_directory("data");
    writeFile("data/STATUS.PCX", "inside");
    {
        DosFile file;
        ASSERT_TRUE(file.open("data\\STATUS.PCX", "rb"));
    }
    const std::filesystem::path outside = dir.path().string() + "-outside.pcx";
    writeFile(outside.string(), "outside");
    std::filesystem::remove("data/STATUS.PCX");
    std::filesystem::create_symlink(outside, "data/STATUS.PCX");
    DosFile file;
    EXPECT_FALSE(file.open("data\\STATUS.PCX", "rb"));
    EXPECT_EQ(file.openFailure(), "leads outside the game directory; a pack's files stay in its own folder");
    std::filesystem::remove(outside);
}

// ----- appending text

TEST_F(DosFileTest, AppendingCreatesTheFileAndWritesLfAsCrLf)
{
    {
        DosFile file;
        ASSERT_TRUE(file.open("LOG.BIN", "a+t"));
        const std::string line = "one\ntwo\n";
        EXPECT_EQ(file.write({reinterpret_cast<const std::uint8_t*>(line.data()), line.size()}), line.size());
    }
    EXPECT_EQ(readFile("LOG.BIN"), "one\r\ntwo\r\n");
}

TEST_F(DosFileTest, AppendingDropsAFinalEofMarkAndWritesAtTheEnd)
{
    writeFile("log.bin", std::string("old\r\n\x1A", 6));
    {
        DosFile file;
        ASSERT_TRUE(file.open("LOG.BIN", "a+t"));  // found in any case
        file.seekFromStart(0);                    // appending writes at the end all the same
        const std::string line = "new\n";
        file.write({reinterpret_cast<const std::uint8_t*>(line.data()), line.size()});
    }
    EXPECT_EQ(readFile("log.bin"), "old\r\nnew\r\n");
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("."))
        ++files;
    EXPECT_EQ(files, 2);  // data/ and log.bin: no second file in another case
}

TEST_F(DosFileTest, AppendingKeepsAnEofMarkThatIsNotLast)
{
    writeFile("log.bin", std::string("a\x1A" "b", 3));
    {
        DosFile file;
        ASSERT_TRUE(file.open("log.bin", "a+t"));
        const std::string line = "c";
        file.write({reinterpret_cast<const std::uint8_t*>(line.data()), line.size()});
    }
    EXPECT_EQ(readFile("log.bin"), std::string("a\x1A" "bc", 4));
}

// ----- DOS paths

TEST_F(DosFileTest, DosPathFindsTheFileInAnyLetterCase)
{
    writeFile("data/STATUS.PCX", "upper");
    writeFile("data/brique0.pcx", "lower");
    std::filesystem::create_directories("Sub/Deeper");
    writeFile("Sub/Deeper/Mixed.Txt", "mixed");

    const std::pair<const char*, const char*> cases[] = {
        {"data\\STATUS.PCX", "upper"}, {"data\\status.pcx", "upper"}, {"DATA\\Status.Pcx", "upper"},
        {"data/STATUS.PCX", "upper"},  {"data\\BRIQUE0.PCX", "lower"}, {"sub\\DEEPER\\mixed.txt", "mixed"},
        {"SUB\\deeper/MIXED.TXT", "mixed"},
    };
    for (const auto& [dosPath, content] : cases) {
        DosFile file;
        ASSERT_TRUE(file.open(dosPath, "rb")) << dosPath;
        std::string read;
        for (int c; (c = file.getChar()) != DosFile::kEndOfFile;)
            read.push_back(static_cast<char>(c));
        EXPECT_EQ(read, content) << dosPath;
    }
}

TEST_F(DosFileTest, ExactNameWinsOverAnotherCase)
{
    writeFile("data/back.pcx", "lower");
    writeFile("data/BACK.PCX", "upper");
    EXPECT_EQ(hostPathOf("data\\back.pcx"), "data/back.pcx");
    EXPECT_EQ(hostPathOf("data\\BACK.PCX"), "data/BACK.PCX");
}

TEST_F(DosFileTest, OfSeveralOtherCasesTheFirstInByteOrderIsTaken)
{
    // Eight spellings of each of a few names, none of them the one asked for, so that a folder's own
    // listing order cannot pass the test by chance.
    for (const std::string base : {"abcx", "defx", "ghix", "jklx"}) {
        for (int spelling = 0; spelling < 8; ++spelling) {
            std::string name = base;
            for (std::size_t k = 0; k < 3; ++k)
                if ((spelling >> k & 1) != 0)
                    name[k] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[k])));
            writeFile("data/" + name, name);
        }
        std::string upper = base;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(hostPathOf("data\\" + upper), "data/" + upper.substr(0, 3) + "x");
    }
}

TEST_F(DosFileTest, HostPathsOfDosPaths)
{
    writeFile("data/level1.pcx", "x");
    EXPECT_EQ(hostPathOf("DATA\\LEVEL1.PCX"), "data/level1.pcx");
    EXPECT_EQ(hostPathOf("data\\NEW.TXT"), "data/NEW.TXT");          // a file to be made stands as written
    EXPECT_EQ(hostPathOf("NOWHERE\\X.PCX"), "NOWHERE/X.PCX");
    EXPECT_EQ(hostPathOf("data\\level1.pcx  "), "data/level1.pcx  ");  // trailing blanks are part of it
    EXPECT_EQ(hostPathOf(".\\DATA\\level1.PCX"), "./data/level1.pcx");
    EXPECT_EQ(hostPathOf(dir.path().string() + "/DATA/LEVEL1.PCX"), (dir.path() / "data/level1.pcx").string());
    EXPECT_EQ(hostPathIn("data", "LEVEL1.PCX"), "data/level1.pcx");
    EXPECT_EQ(hostPathIn("data/", "LEVEL1.PCX"), "data/level1.pcx");
    EXPECT_EQ(hostPathIn("", "\\BRICKFALL-NOWHERE\\X"), "/BRICKFALL-NOWHERE/X");
}

TEST_F(DosFileTest, PathWithTrailingBlanksDoesNotOpenTheFileWithout)
{
    writeFile("data/level1.pcx", "x");
    DosFile file;
    EXPECT_FALSE(file.open("data\\level1.pcx ", "rb"));
}

}  // namespace
