// The victory log's entries in PALMAR.BIN.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/headless/headless_machine.h"
#include "rules/victory_log.h"
#include "support/game_fixture.h"

using namespace testing_support;

namespace {

// Checks that a victory appends one dated entry to PALMAR.BIN in the working directory, and that a
// failure leaves the earlier entries as they were and reports one error line. SetUp fixes the
// clock, so the expected entry is a constant: month, day and two-digit year, then the time.
// Ordinary files come first, then things that are not regular files, then writes that run out of
// room or permission. SmallDisk supplies a real full or read-only disk where the test may mount
// one.
const std::string kEntry = "// 03/04/05 - 09:07:05\r\nGagn\xE9 !\r\n\r\n";

class VictoryLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGame();
        headless::setClock({2005, 3, 4, 9, 7, 5});
    }
    // The tests name their files relative to this folder; one that changes directory goes back to
    // dir.path() before it reads them.
    TempGameDir dir;
};

TEST_F(VictoryLogTest, NewFileHoldsOneEntryOf35Bytes)
{
    appendVictoryLog();
    // 22 bytes of date line, 7 of text with the accented letter as one byte, and three CR LF
    // pairs: 22 + 7 + 6 = 35.
    EXPECT_EQ(kEntry.size(), 35u);
    EXPECT_EQ(readFile("PALMAR.BIN"), kEntry);
}

TEST_F(VictoryLogTest, ExistingFileGrowsAtItsEndAndLosesOnlyAFinal1Ah)
{
    writeFile("PALMAR.BIN", std::string("old\r\n\x1A", 6));
    appendVictoryLog();
    EXPECT_EQ(readFile("PALMAR.BIN"), "old\r\n" + kEntry);
    // Here 1Ah, the DOS end-of-text mark, is the first byte and not the last, so it stays.
    writeFile("PALMAR.BIN", "\x1A" "kept");
    appendVictoryLog();
    EXPECT_EQ(readFile("PALMAR.BIN"), "\x1A" "kept" + kEntry);
}

TEST_F(VictoryLogTest, TwoVictoriesInTheOrderWon)
{
    appendVictoryLog();
    headless::setClock({2099, 12, 31, 23, 59, 59});
    appendVictoryLog();
    EXPECT_EQ(readFile("PALMAR.BIN"), kEntry + "// 12/31/99 - 23:59:59\r\nGagn\xE9 !\r\n\r\n");
}

TEST_F(VictoryLogTest, ALogThatCannotBeOpenedIsLeftAlone)
{
    std::filesystem::create_directory("PALMAR.BIN");
    appendVictoryLog();
    EXPECT_TRUE(std::filesystem::is_directory("PALMAR.BIN"));
}

std::vector<std::string> errorLines()
{
    std::vector<std::string> lines;
    for (const headless::Event& event : headless::events())
        if (event.kind == headless::Event::Kind::ErrorLine)
            lines.push_back(event.text);
    return lines;
}

TEST_F(VictoryLogTest, ALogThroughASymbolicLinkGrowsTheFileItNames)
{
    writeFile("victories.txt", "old\r\n");
    std::filesystem::create_symlink("victories.txt", "PALMAR.BIN");
    appendVictoryLog();
    EXPECT_EQ(readFile("victories.txt"), "old\r\n" + kEntry);
    EXPECT_TRUE(errorLines().empty());
}

// make puts the obstacle in PALMAR.BIN's place once SetUp has run, and why is the end of the line
// the game must then say.
struct UnrecordedCase {
    const char* what;
    void (*make)();
    const char* why;
};

class UnrecordedVictoryTest : public VictoryLogTest, public ::testing::WithParamInterface<UnrecordedCase> {};

TEST_P(UnrecordedVictoryTest, IsSaidInOneLine)
{
    GetParam().make();
    appendVictoryLog();
    EXPECT_EQ(errorLines(),
              std::vector<std::string>{std::string("brickfall: the victory could not be recorded in PALMAR.BIN: ") +
                                       GetParam().why});
}

// /dev/full can be opened but refuses writes for lack of space, so the reason expected here shows
// that the kind of file is judged first.
INSTANTIATE_TEST_SUITE_P(
    Logs, UnrecordedVictoryTest,
    ::testing::Values(UnrecordedCase{"Folder", [] { std::filesystem::create_directory("PALMAR.BIN"); }, "it is a folder"},
                      UnrecordedCase{"Fifo", [] { ASSERT_EQ(::mkfifo("PALMAR.BIN", 0600), 0); }, "not a regular file"},
                      UnrecordedCase{"LinkToAFullDevice",
                                     [] { std::filesystem::create_symlink("/dev/full", "PALMAR.BIN"); },
                                     "not a regular file"}),
    [](const auto& param) { return std::string(param.param.what); });

const std::string kEarlierEntry = "// 01/01/00 - 00:00:00\r\nGagn\xE9 !\r\n\r\n";

// A file-size limit one byte above the log gives the write a full disk gives: one byte stored,
// then no more. The limit holds for everything the child writes, its stderr too, so the child
// tells by its exit status whether the game said the right line.
TEST_F(VictoryLogTest, AWriteCutShortLeavesTheLogAsItWasAndIsSaid)
{
    writeFile("PALMAR.BIN", kEarlierEntry + "\x1A");
    // The limit is 36 bytes. Without its 1Ah the log is 35, so the new entry's first byte fits and
    // the other 34 do not. SIGXFSZ is ignored because it would otherwise kill the child before the
    // write could report its error. The limit and the signal setting end with the child.
    EXPECT_EXIT(
        {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            limit.rlim_cur = limit.rlim_max = kEarlierEntry.size() + 1;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            appendVictoryLog();
            const std::vector<std::string> said{"brickfall: the victory could not be recorded in PALMAR.BIN: file too large"};
            std::_Exit(errorLines() == said ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(readFile("PALMAR.BIN"), kEarlierEntry);  // the 1Ah dropped as ever, nothing added
}

// A small tmpfs of the test's own, mounted in the game directory, where the test runs as root;
// problem() says why there is none.
class SmallDisk {
public:
    // The path is absolute, so it holds after a change of directory. A failed mount is kept in
    // problem_, which the test must check before using the disk.
    explicit SmallDisk(const char* options) : path_(std::filesystem::current_path() / "disk")
    {
        std::filesystem::create_directory(path_);
        if (::geteuid() != 0)
            problem_ = "mounting a small disk needs root (AWriteCutShortLeavesTheLogAsItWasAndIsSaid covers a "
                       "full disk without)";
        else if (::mount("tmpfs", path_.c_str(), "tmpfs", 0, options) != 0)
            problem_ = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
        else
            mounted_ = true;
    }
    // A mount that is a process's working directory is busy and cannot be unmounted, so a test
    // must leave the disk before this runs.
    ~SmallDisk()
    {
        if (mounted_)
            ::umount(path_.c_str());
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    void remountReadOnly()
    {
        // A disk that was never mounted keeps its first problem.
        if (mounted_ && ::mount("tmpfs", path_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            problem_ = std::string("cannot remount the tmpfs read-only: ") + std::strerror(errno);
    }
    const std::string& problem() const { return problem_; }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::string problem_;
    bool mounted_ = false;
};

TEST_F(VictoryLogTest, AFullDiskLeavesTheLogAsItWasAndIsSaid)
{
    // Two pages of 4 KiB; a log one byte short of filling them leaves room for one byte.
    SmallDisk disk("size=8k");
    if (!disk.problem().empty())
        GTEST_SKIP() << "skipped: " << disk.problem();
    // 8156 spaces and the 35-byte entry make 8191 of the 8192 bytes.
    const std::string log = std::string(8191 - kEarlierEntry.size(), ' ') + kEarlierEntry;
    writeFile("disk/PALMAR.BIN", log);
    std::filesystem::current_path(disk.path());
    appendVictoryLog();
    std::filesystem::current_path(dir.path());
    const std::string after = readFile("disk/PALMAR.BIN");
    EXPECT_EQ(after.size(), log.size());
    EXPECT_TRUE(after == log);  // 8 KiB: not printed
    EXPECT_EQ(errorLines(), std::vector<std::string>{
                                "brickfall: the victory could not be recorded in PALMAR.BIN: no space left on device"});
}

TEST_F(VictoryLogTest, AReadOnlyDiskIsSaid)
{
    SmallDisk disk("size=8k");
    // Written while the disk still takes writes, and not at all if the mount failed, as it would
    // then land in the plain folder.
    if (disk.problem().empty())
        writeFile("disk/PALMAR.BIN", kEarlierEntry);
    disk.remountReadOnly();
    if (!disk.problem().empty())
        GTEST_SKIP() << "skipped: " << disk.problem();
    std::filesystem::current_path(disk.path());
    appendVictoryLog();
    std::filesystem::current_path(dir.path());
    EXPECT_EQ(readFile("disk/PALMAR.BIN"), kEarlierEntry);
    EXPECT_EQ(errorLines(), std::vector<std::string>{
                                "brickfall: the victory could not be recorded in PALMAR.BIN: read-only file system"});
}

}  // namespace
