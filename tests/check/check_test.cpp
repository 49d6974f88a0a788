// brickfall-check: a small game directory with one mistake at a time, and the exact lines that
// the checker reports for it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "check/diagnostics.h"
#include "check/game_directory_check.h"
#include "check/picture_checks.h"
#include "platform/png_file.h"
#include "support/game_fixture.h"

using namespace testing_support;

namespace {

// Two levels on data\BACK1.PCX and data\BACK2.PCX: DATA.BIN's line 3 is the first path, lines
// 4 to 13 its map, line 14 the second path and lines 15 to 24 its map.
std::vector<std::string> goodLevelLines()
{
    std::vector<std::string> lines{"2", "", "data\\BACK1.PCX"};
    for (int row = 0; row < 10; ++row)
        lines.push_back(row < 3 ? "11111111111111111111" : "00000000000000000000");
    lines.push_back("data\\BACK2.PCX");
    // The second map differs from the first on purpose: two equal maps would bring the warning
    // about a repeated level into every test.
    for (int row = 0; row < 10; ++row)
        lines.push_back(row == 4 ? "00002222222222220000" : "00000000000000000000");
    return lines;
}

void writeLevelLines(const std::vector<std::string>& lines)
{
    // Each line ends in carriage return and line feed, the last one too. The text is put together
    // whole and written once, so an earlier DATA.BIN leaves nothing behind.
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    writeFile("DATA.BIN", text);
}

// Starts from a fresh copy of the good lines on each call, so changes never add up: a test that
// needs two mistakes in DATA.BIN has to make both in one call.
void changeLevelLines(const std::function<void(std::vector<std::string>&)>& change)
{
    std::vector<std::string> lines = goodLevelLines();
    change(lines);
    writeLevelLines(lines);
}

void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    // Built from a range and not from a pointer, so zero bytes inside a picture are kept and do
    // not end the string.
    writeFile(path, std::string(bytes.begin(), bytes.end()));
}

// Stores a 16-bit number low byte first, as PCX headers hold them: 319 is 0x013F and becomes 3F
// 01. The value must lie in 0 to 65535, and `at + 1` must be inside the vector.
void putWord(std::vector<std::uint8_t>& bytes, std::size_t at, int value)
{
    bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// A 24-bit PCX as image editors save it: three planes of 8 bits, each row red, green, blue.
void writeThreePlanePcx(const std::string& path, int width, int height, bool colourTable)
{
    // A row of three planes is stored as three stretches of `width` bytes, so a one-plane picture
    // three times as wide has the same row data. Only the header then has to be changed: for width
    // 320 the rows are encoded as 960 pixels, and the fields below turn them into 3 planes of 320
    // bytes.
    std::vector<std::uint8_t> bytes = encodePcx(solidPicture(width * 3, height, 10), fixtureColours());
    // Offset 8 is the last column and not the width, hence the minus 1: 320 pixels end at column
    // 319.
    putWord(bytes, 8, width - 1);
    // Byte 65 is the number of planes and the word at 66 the bytes in one row of one plane. Both
    // must agree with the encoded rows: 3 x 320 = 960.
    bytes[65] = 3;
    putWord(bytes, 66, width);
    // The colour table of a PCX is the last 769 bytes of the file: one marker byte and 256 colours
    // of 3 bytes.
    if (!colourTable)
        bytes.resize(bytes.size() - 769);
    writeBytes(path, bytes);
}

// A valid PNG of a background's usual size, 3 bytes to a pixel, so that its format is all the
// checker can object to.
void writePng(const std::string& path) { writePngRgb(path, 320, 200, std::vector<std::uint8_t>(320 * 200 * 3, 90)); }

void writeBackgroundWithOwnColours(const std::string& path)
{
    PcxColourTable own = fixtureColours();
    // Flipping the top bit moves every component by 128, 10 to 138 or 200 to 72, so no colour can
    // stay equal to the fixture's. That is why the expected line counts 50 of the 50 colours.
    for (std::uint8_t& v : own)
        v = static_cast<std::uint8_t>(v ^ 0x80);
    IndexedPicture picture = patternPicture(320, 200, 100, 50);
    writeBytes(path, encodePcx(picture, own));
}

// One row of the table in mistakes(): `make` spoils a good set in the current directory, and
// `lines` holds all that the checker must then report, in its order. `name` is only shown when the
// case fails.
struct Mistake {
    const char* name;
    std::function<void()> make;
    std::vector<std::string> lines;
};

// Writes a complete set with nothing to report, which GoodSetHasNothingToReport makes sure of.
// Whatever another test sees reported therefore comes from its own change. The paths are relative,
// so the set lands in the directory that is current at the call.
void writeGoodSet()
{
    writeFixedPictures();
    writeBackground("data/BACK1.PCX");
    writeBackground("data/BACK2.PCX");
    writeLevelLines(goodLevelLines());
}

// Gives each test a directory of its own with the good set in it. A test then changes files there
// and calls reported(), which looks at the directory as it is at that moment.
class CheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGame();
        writeGoodSet();
    }

    static std::vector<std::string> reported()
    {
        std::vector<std::string> lines;
        // Runs the full check again on each call, so it has to come after the last change to the
        // files. The false below keeps warnings printed as warnings, as without --werror.
        for (const Diagnostic& diagnostic : checkGameDirectory().report.inOrder())
            lines.push_back(formatDiagnostic(diagnostic, false));
        return lines;
    }

    TempGameDir dir;
};

TEST_F(CheckTest, GoodSetHasNothingToReport)
{
    // The result is kept here, not just its lines: an empty report alone would also come from a
    // check that read no levels, so the count is tested as well.
    const CheckResult result = checkGameDirectory();
    EXPECT_TRUE(result.report.inOrder().empty());
    EXPECT_EQ(result.levels, 2);
}

// The table is built on the first call and lives until the program ends, so the reference stays
// valid. Building it touches no file: each lambda runs only when the loop over the cases calls it.
// A new case needs the full list of lines, including those that follow from the mistake, such as a
// background that can no longer be opened.
const std::vector<Mistake>& mistakes()
{
    static const std::vector<Mistake> cases{
        {"a 24-bit background", [] { writeThreePlanePcx("data/BACK2.PCX", 320, 200, true); },
         {"data/BACK2.PCX: warning: 24-bit colour (3 planes): the game shows it as noise; convert it with brickfall-pcx"}},
        {"a PNG renamed as a background", [] { writePng("data/BACK2.PCX"); },
         {"data/BACK2.PCX: error: is a PNG picture, not a PCX: convert it with brickfall-pcx (the background of level 2, "
          "DATA.BIN line 14)"}},
        {"a 640 x 400 background", [] { writePicture("data/BACK2.PCX", solidPicture(640, 400, 120)); },
         {"data/BACK2.PCX: error: not a usable PCX picture: 256000 pixels, more than 65535 (the background of level 2, "
          "DATA.BIN line 14)"}},
        {"a background taller than the screen", [] { writePicture("data/BACK2.PCX", solidPicture(320, 204, 120)); },
         {"data/BACK2.PCX: warning: is 320 x 204: the game shows only its top-left 320 x 179"}},
        {"a background smaller than the playfield", [] { writePicture("data/BACK2.PCX", solidPicture(160, 100, 120)); },
         {"data/BACK2.PCX: warning: is 160 x 100, smaller than the 320 x 179 that the game draws of a background, so it "
          "draws none of it: make it 320 x 200"}},
        {"a background with its own palette", [] { writeBackgroundWithOwnColours("data/BACK2.PCX"); },
         {"data/BACK2.PCX: warning: 50 of the 50 colours it uses are not those of STATUS.PCX's palette, which the game "
          "shows it in; convert it with brickfall-pcx"}},
        {"a 24-bit status bar", [] { writeThreePlanePcx("data/STATUS.PCX", 320, 20, false); },
         {"data/STATUS.PCX: warning: 24-bit colour (3 planes): the game shows it as noise; convert it with brickfall-pcx"}},
        {"a status bar without its colour table",
         [] {
             std::vector<std::uint8_t> bytes = encodePcx(patternPicture(320, 20, 1, 150), fixtureColours());
             // Cuts the marker byte and the 768 bytes of colours, so the file now ends in pixel
             // data, and that is what would be taken for the palette.
             bytes.resize(bytes.size() - 769);
             writeBytes("data/STATUS.PCX", bytes);
         },
         {"data/STATUS.PCX: warning: has no 256-colour table at its end: the game takes its last 768 bytes as the "
          "palette of every picture; convert it with brickfall-pcx"}},
        {"the letter O for a 0", [] { changeLevelLines([](auto& lines) { lines[4] = "1111O111111111111111"; }); },
         {"DATA.BIN:5: error: map row holds the letter O in column 5, which the game reads as an empty cell: write a "
          "digit 0 to 9"}},
        {"a map row written with dots", [] { changeLevelLines([](auto& lines) { lines[7] = "....1111....1111...."; }); },
         {"DATA.BIN:8: error: map row holds 12 characters that are not digits, the first a dot in column 1; the game "
          "reads each as an empty cell: write digits 0 to 9"}},
        {"a map row of 19 digits", [] { changeLevelLines([](auto& lines) { lines[4].pop_back(); }); },
         {"DATA.BIN:5: error: map row has 19 digits, 20 expected: the game reads on into the next line for the missing "
          "cell, so every cell after it moves one place left",
          "DATA.BIN:14: error: the game reads the background path of level 2 as \"ta\\BACK2.PCX\", not this line: the "
          "map before it is not 10 rows of 20 cells",
          "ta/BACK2.PCX: error: cannot open: no such file (the background of level 2, DATA.BIN line 14)"}},
        {"a map row of 21 digits", [] { changeLevelLines([](auto& lines) { lines[4] += "1"; }); },
         {"DATA.BIN:5: error: map row has 21 digits, 20 expected: the game carries one cell over into the next row, so "
          "every cell after it moves one place right"}},
        {"a map of 11 rows", [] { changeLevelLines([](auto& lines) { lines.insert(lines.begin() + 13, "00000000000000000003"); }); },
         {"DATA.BIN:3: error: the map of level 1 has 11 rows, 10 expected",
          "DATA.BIN:15: error: the game reads the background path of level 2 as \"00000000000000000003\", not this line: "
          "the map before it is not 10 rows of 20 cells",
          "00000000000000000003: error: cannot open: no such file (the background of level 2, DATA.BIN line 14)"}},
        {"a trailing space after a path", [] { changeLevelLines([](auto& lines) { lines[13] += " "; }); },
         {"DATA.BIN:14: error: the background path \"data\\BACK2.PCX \" ends with a blank, which the game takes as part "
          "of the file's name",
          "\"data/BACK2.PCX \": error: cannot open: no such file (the background of level 2, DATA.BIN line 14)"}},
        {"a count line above the levels written", [] { changeLevelLines([](auto& lines) { lines[0] = "3"; }); },
         {"DATA.BIN:1: error: the count line says 3 levels, but 2 are written",
          "DATA.BIN:25: error: level 3 of 3 is incomplete"}},
        {"a byte-order mark before the count", [] { changeLevelLines([](auto& lines) { lines[0] = "\xEF\xBB\xBF" "2"; }); },
         {"DATA.BIN:1: error: the file starts with a UTF-8 byte-order mark, which the game reads as part of the count "
          "line: save it without one"}},
        {"a count in words", [] { changeLevelLines([](auto& lines) { lines[0] = "two"; }); },
         {"DATA.BIN:1: error: the count line \"two\" is not a number, and the game reads it as no levels: write the "
          "number of levels in digits, 1 to 25"}},
        {"a count line below the levels written", [] { changeLevelLines([](auto& lines) { lines[0] = "1"; }); },
         {"DATA.BIN:1: error: the count line says one level, but 2 are written: the game plays only the first level"}},
        {"a level without bricks",
         [] { changeLevelLines([](auto& lines) { std::fill(lines.begin() + 3, lines.begin() + 13, std::string(20, '0')); }); },
         {"DATA.BIN:3: error: level 1 has no bricks: the game shows it, but it can never be cleared, so the levels "
          "after it are never reached"}},
        {"a level repeated", [] { changeLevelLines([](auto& lines) { std::copy(lines.begin() + 3, lines.begin() + 13, lines.begin() + 14); }); },
         {"DATA.BIN:14: warning: level 2 repeats the bricks of level 1 exactly"}},
        {"colour index 0 in a background",
         [] {
             IndexedPicture picture = patternPicture(320, 200, 100, 50);
             // With 320 pixels to a row these are column 5 of row 0, column 1 of row 1 and column
             // 0 of row 2. Spreading them over three rows shows that the count of 3 covers the
             // whole picture and not one row.
             picture.pixels[5] = picture.pixels[321] = picture.pixels[640] = 0;
             writePicture("data/BACK2.PCX", picture);
         },
         {"data/BACK2.PCX: warning: 3 pixels of colour index 0: the game erases the ball and the paddle by copying the "
          "background, leaving index 0 out, so they leave trails there; convert it with brickfall-pcx, which never uses "
          "index 0"}},
        {"a PNG as BARRE.PCX", [] { writePng("data/BARRE.PCX"); },
         {"data/BARRE.PCX: error: is a PNG picture, not a PCX: convert it with brickfall-pcx"}},
        {"no DATA.BIN", [] { std::filesystem::remove("DATA.BIN"); }, {"DATA.BIN: error: cannot open: no such file"}},
        {"a missing brick picture", [] { std::filesystem::remove("data/BRIQUE1.PCX"); },
         {"data/BRIQUE1.PCX: error: cannot open: no such file"}},
        {"bricks of 20 x 8", [] { writeFixedPictures({.brickW = 20}); },
         {"data/BRIQUE0.PCX: warning: is 20 x 8: bricks stand in cells of 16 x 8, so this one overlaps its neighbours"}},
        {"a brick with see-through pixels",
         [] {
             // The right size and one solid colour, so the single pixel set to 0 below is the only
             // thing to report: one see-through pixel is enough.
             IndexedPicture brick = solidPicture(16, 8, 42);
             brick.pixels[0] = 0;
             writePicture("data/BRIQUE1.PCX", brick);
         },
         {"data/BRIQUE1.PCX: warning: has see-through pixels (colour index 0): after a hit the game draws the next "
          "picture over this one without erasing it, so this one shows through"}},
        {"a ball too wide for the lives", [] { writeFixedPictures({.ballW = 12}); },
         {"data/BALLE.PCX: warning: is 12 pixels wide: the seven slots of the lives, 2 pixels apart from x 10, run "
          "into the speed gauge at x 100"}},
        {"a speed box too tall for the bar", [] { writeFixedPictures({.boxH = 17}); },
         {"data/SPEEDBOX.PCX: warning: is 17 rows high: the five slots of the speed gauge, 4 rows below the status "
          "bar's top, reach below its 20 rows"}},
        {"a dialog over the bricks", [] { writePicture("data/DLG1.PCX", solidPicture(120, 150, 51)); },
         {"data/DLG1.PCX: warning: is 150 rows high, so it stands from row 31 over the bricks' rows: taking it away "
          "brings back only the background, not the bricks"}},
        {"a FIFO as a background", [] { std::filesystem::remove("data/BACK2.PCX"), ::mkfifo("data/BACK2.PCX", 0600); },
         {"data/BACK2.PCX: error: not a regular file (the background of level 2, DATA.BIN line 14)"}},
        {"an absolute background path", [] { changeLevelLines([](auto& lines) { lines[13] = "\\etc\\passwd"; }); },
         {"/etc/passwd: error: leads outside the game directory; a pack's files stay in its own folder (the background "
          "of level 2, DATA.BIN line 14)"}},
        {"a background path above the game directory",
         [] { changeLevelLines([](auto& lines) { lines[13] = "data\\..\\..\\BACK2.PCX"; }); },
         {"data/../../BACK2.PCX: error: leads outside the game directory; a pack's files stay in its own folder (the "
          "background of level 2, DATA.BIN line 14)"}},
        {"a background linked out of the game directory",
         [] { std::filesystem::remove("data/BACK2.PCX"), std::filesystem::create_symlink("/etc/passwd", "data/BACK2.PCX"); },
         {"data/BACK2.PCX: error: leads outside the game directory; a pack's files stay in its own folder (the "
          "background of level 2, DATA.BIN line 14)"}},
        {"two spellings of a background", [] { writeBackground("data/back2.pcx"); },
         {"data/BACK2.PCX: error: differs only in letter case from data/back2.pcx: the game reads this one for "
          "data\\BACK2.PCX; keep one of them"}},
        {"two spellings of a folder", [] { std::filesystem::create_directory("DATA"); },
         {"data: error: differs only in letter case from DATA: the game reads this one for data\\STATUS.PCX; keep "
          "one of them"}},
        {"a background cut to a third",
         [] {
             std::vector<std::uint8_t> bytes = encodePcx(patternPicture(320, 200, 100, 50), fixtureColours());
             // Keeps the 128 bytes of header and a third of the pixel data, without the 769 bytes
             // of the colour table. A third of 200 rows is 66.7, so with rows of about equal
             // length the data stops within the 67th, the row that the message names.
             bytes.resize(128 + (bytes.size() - 128 - 769) / 3);
             writeBytes("data/BACK2.PCX", bytes);
         },
         {"data/BACK2.PCX: warning: its pixel data ends in row 67 of 200: the file is cut short, and the game draws "
          "the rows after it in one colour"}},
        {"a FIFO as DATA.BIN", [] { std::filesystem::remove("DATA.BIN"), ::mkfifo("DATA.BIN", 0600); },
         {"DATA.BIN: error: not a regular file"}},
    };
    return cases;
}

TEST_F(CheckTest, EachMistakeIsReportedWithItsLines)
{
    for (const Mistake& mistake : mistakes()) {
        // Adds the case's name to a failure; without it all cases would fail at the same line with
        // nothing to tell them apart.
        SCOPED_TRACE(mistake.name);
        // A new directory for each case, gone at the end of its turn. Some cases leave things that
        // writing the good set again would not remove, such as the folder DATA or the file
        // back2.pcx, and the next case would report them too.
        const TempGameDir own;
        // Must come before make(), which removes or overwrites parts of this set; the other way
        // round the good files would cover the mistake.
        writeGoodSet();
        mistake.make();
        // Compares the whole list, so a line too many or in another order fails as well. A failure
        // does not end the loop, and the remaining cases still run.
        EXPECT_EQ(reported(), mistake.lines);
    }
}

TEST_F(CheckTest, SeveralMistakesAreReportedAtOnceFileByFile)
{
    changeLevelLines([](auto& lines) {
        lines[6] = "111111111111111111111";
        lines[13] += " ";
    });
    writePng("data/BARRE.PCX");
    // The colour table is kept, so the three planes are the only thing wrong with this picture.
    writeThreePlanePcx("data/BACK1.PCX", 320, 200, true);
    // The picture meant by the path with a blank is checked too, though the game cannot open it.
    IndexedPicture meant = patternPicture(320, 200, 100, 50);
    // One pixel only, which also tests the singular "1 pixel" in the message.
    meant.pixels[7] = 0;
    // Written under the name without the blank, so the path in DATA.BIN still opens nothing while
    // the picture is there to be checked.
    writePicture("data/BACK2.PCX", meant);
    // The order is not that in which the mistakes were made: DATA.BIN comes first by line, with
    // the failed path right after the line that causes it, then the fixed picture BARRE.PCX, then
    // the backgrounds in level order.
    EXPECT_EQ(reported(),
              (std::vector<std::string>{
                  "DATA.BIN:7: error: map row has 21 digits, 20 expected: the game carries one cell over into the next "
                  "row, so every cell after it moves one place right",
                  "DATA.BIN:14: error: the background path \"data\\BACK2.PCX \" ends with a blank, which the game takes as "
                  "part of the file's name",
                  "\"data/BACK2.PCX \": error: cannot open: no such file (the background of level 2, DATA.BIN line 14)",
                  "data/BARRE.PCX: error: is a PNG picture, not a PCX: convert it with brickfall-pcx",
                  "data/BACK1.PCX: warning: 24-bit colour (3 planes): the game shows it as noise; convert it with "
                  "brickfall-pcx",
                  "data/BACK2.PCX: warning: 1 pixel of colour index 0: the game erases the ball and the paddle by "
                  "copying the background, leaving index 0 out, so they leave trails there; convert it with "
                  "brickfall-pcx, which never uses index 0",
              }));
}

TEST(CheckPictureFormats, OtherPicturesAreNamedByTheirFirstBytes)
{
    // None of these literals holds a zero byte, so each reaches the function whole even if it is
    // measured as a C string.
    EXPECT_EQ(otherPictureFormat("\x89PNG\r\n\x1a\n"), "PNG");
    EXPECT_EQ(otherPictureFormat("BM6\x0c"), "BMP");
    EXPECT_EQ(otherPictureFormat("GIF89a"), "GIF");
    EXPECT_EQ(otherPictureFormat("\xFF\xD8\xFF\xE0"), "JPEG");
    // These are the first bytes of a PCX itself. It is no other format, so the answer is an empty
    // name and not "PCX".
    EXPECT_EQ(otherPictureFormat("\x0A\x05\x01\x08"), "");
}

TEST(CheckReport, WarningsPrintAsErrorsWithWerrorAndTheSummaryCountsThem)
{
    Report report;
    report.warning("data/BACK1.PCX", 0, "is 320 x 204");
    report.error("DATA.BIN", 5, "map row has 19 digits");
    report.error("DATA.BIN", 2, "no levels");
    const std::vector<Diagnostic> ordered = report.inOrder();
    // An ASSERT and not an EXPECT, because the lines below index up to ordered[1] and must not run
    // on a shorter list.
    ASSERT_EQ(ordered.size(), 3u);
    EXPECT_EQ(formatDiagnostic(ordered[0], false), "data/BACK1.PCX: warning: is 320 x 204");
    EXPECT_EQ(formatDiagnostic(ordered[0], true), "data/BACK1.PCX: error: is 320 x 204");
    EXPECT_EQ(formatDiagnostic(ordered[1], false), "DATA.BIN:2: error: no levels");
    // Errors are named first. With the flag set the warning counts as an error, 2 + 1 = 3, and the
    // part about warnings disappears.
    EXPECT_EQ(summaryOf(report, false), "2 errors and 1 warning");
    EXPECT_EQ(summaryOf(report, true), "3 errors");
    EXPECT_EQ(summaryOf(Report{}, false), "no problems");
    // Control bytes from a file's text are printed as \x and two capital hex digits, escape as
    // \x1B and tab as \x09, so they cannot act on the terminal. Quotes and other printable
    // characters stay as they are.
    EXPECT_EQ(formatDiagnostic({"DATA.BIN", 3, Severity::Error, "the path \"\x1b[2J\tx\""}, false),
              "DATA.BIN:3: error: the path \"\\x1B[2J\\x09x\"");
}

}  // namespace
