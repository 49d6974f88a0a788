// The PCX reader: decoding checked against ImageMagick, the layouts of the format, the colour
// table, and the files that are refused or cut short.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <array>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "base/load_failure.h"
#include "gfx/image.h"
#include "gfx/palette.h"
#include "platform/headless/headless_machine.h"
#include "support/game_fixture.h"
#include "support/pcx_bytes.h"

using namespace testing_support;
using Bytes = std::vector<std::uint8_t>;

namespace {

// The trailing slash lets the tests append a bare fixture name.
const std::string kPcxData = std::string(BRICKFALL_TEST_DATA) + "/pcx/";

// The string is built from a pair of iterators, so zero bytes inside a file are written too
// instead of ending it.
void writeBytes(const std::string& path, const Bytes& bytes) { writeFile(path, std::string(bytes.begin(), bytes.end())); }

// Copies width * height bytes from the picture's own block, so the picture must hold one.
// freeImage() leaves the size and the pointer as they were, so calling this after it would read a
// block already given back. The cast makes the product wider than int where the platform allows.
Bytes pixelsOf(const Image& image)
{
    return Bytes(image.pixels, image.pixels + static_cast<std::ptrdiff_t>(image.width) * image.height);
}

// Counts over the whole event log. The tests compare these counts with absolute numbers, so they
// rely on the log holding no allocation or release when a test begins.
int count(headless::Event::Kind kind)
{
    const auto& events = headless::events();
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.kind == kind; }));
}

// Gives a test a temporary game directory and two pictures. The directory is a member, so it
// exists before SetUp() runs, and it is destroyed after the pictures because it is declared before
// them.
class PcxTest : public ::testing::Test {
protected:
    void SetUp() override { resetGame(); }
    // Runs after a failed ASSERT too, so a test that stops early still gives its blocks back. A
    // picture that is empty or already freed may be freed again without effect.
    void TearDown() override
    {
        picture.freeImage();
        other.freeImage();
    }

    // Writes `bytes` as pic.pcx and decodes it into `picture`.
    bool load(const Bytes& bytes)
    {
        // The same name is used by each call, so a second load in one test overwrites the first
        // file.
        writeBytes("pic.pcx", bytes);
        return picture.loadPcx("pic.pcx");
    }

    TempGameDir dir;
    Image picture;
    // Decoded from bytes in memory, to compare with what `picture` read from disk.
    Image other;
};

// ----- against a third-party encoder and decoder

class PcxAgainstImageMagick : public PcxTest, public ::testing::WithParamInterface<const char*> {};

// The .rgb file holds three bytes a pixel, while the reader gives one index a pixel. The indices
// are therefore looked up in the colour table at the end of the .pcx file, and the resulting
// colours are compared.
TEST_P(PcxAgainstImageMagick, DecodesToWhatImageMagickDecodes)
{
    const std::string name = kPcxData + GetParam();
    const Bytes file = fileBytes(name + ".pcx");
    const Bytes expected = fileBytes(name + ".rgb");
    // 128 bytes of header, and 769 for the colour table and the byte before it. Stopping here also
    // keeps `file.size() - 768` below from wrapping round when a fixture is missing or short.
    ASSERT_GT(file.size(), 128u + 769u) << "fixture missing: " << name;

    ASSERT_TRUE(picture.loadPcx((name + ".pcx").c_str()));
    const auto* table = file.data() + file.size() - 768;
    Bytes decoded;
    // The index is widened to int before the multiplication, so index 255 takes bytes 765 to 767
    // and the end pointer is exactly the end of the file.
    for (const std::uint8_t index : pixelsOf(picture))
        decoded.insert(decoded.end(), table + index * 3, table + index * 3 + 3);
    ASSERT_EQ(decoded.size(), expected.size());
    // Compared one pixel at a time so that a failure names the place: in a picture 37 wide, i =
    // 114 is pixel 38, which is x 1, y 1.
    for (std::size_t i = 0; i < expected.size(); i += 3)
        ASSERT_TRUE(std::equal(expected.begin() + static_cast<std::ptrdiff_t>(i),
                               expected.begin() + static_cast<std::ptrdiff_t>(i + 3), decoded.begin() + static_cast<std::ptrdiff_t>(i)))
            << "pixel " << i / 3 << " (x " << (i / 3) % picture.width << ", y " << (i / 3) / picture.width
            << ") is index " << int(picture.pixels[i / 3]);

    // The colour table of the same file, each intensity cut to 6 bits.
    Palette palette{};
    ASSERT_TRUE(palette.loadPcxPalette((name + ".pcx").c_str()));
    // Eight bits become six by dropping the low two: 255 gives 63, and 3 gives 0.
    for (std::size_t k = 0; k < 768; ++k)
        ASSERT_EQ(palette.rgb[k], table[k] >> 2) << k;
}

// Test names may not contain '-', so "im-odd-37x9" runs as "im_odd_37x9".
INSTANTIATE_TEST_SUITE_P(Fixtures, PcxAgainstImageMagick,
                         ::testing::Values("im-odd-37x9", "im-even-64x7", "im-long-runs-200x3",
                                           "hand-across-rows-5x4", "hand-surplus-3x3", "hand-offset-16x2"),
                         [](const auto& param) {
                             std::string name = param.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// Both ends of the header's window count, so x 10 to 25 is 25 - 10 + 1 = 16 pixels. The second
// load goes into the same picture and must replace both sizes.
TEST_F(PcxTest, FixtureSizesComeFromTheHeaderWindow)
{
    ASSERT_TRUE(picture.loadPcx((kPcxData + "hand-offset-16x2.pcx").c_str()));
    EXPECT_EQ(picture.width, 16);  // x 10 to 25
    EXPECT_EQ(picture.height, 2);  // y 3 to 4
    EXPECT_EQ(picture.pixels[0], 42);  // stored from its first decoded pixel
    ASSERT_TRUE(picture.loadPcx((kPcxData + "im-odd-37x9.pcx").c_str()));
    EXPECT_EQ(picture.width, 37);
    EXPECT_EQ(picture.height, 9);
}

// ----- the layouts of the format

struct DecodeCase {
    // Becomes the test's name, so it must be unique in the suite and made of letters, digits and
    // underscores.
    const char* what;
    PcxLayout header;
    Bytes encoded;
    Bytes pixels;
};

class PcxDecodeTest : public PcxTest, public ::testing::WithParamInterface<DecodeCase> {};

TEST_P(PcxDecodeTest, Decodes)
{
    const DecodeCase& c = GetParam();
    ASSERT_TRUE(load(pcxFile(c.header, c.encoded, true)));
    EXPECT_EQ(picture.width, c.header.width);
    EXPECT_EQ(picture.height, c.header.height);
    EXPECT_EQ(picture.loaded, 1);
    EXPECT_EQ(pixelsOf(picture), c.pixels);
}

// A byte from 0xC0 up is a run: its low six bits are the length and the next byte is the value,
// whatever that value is. In RunOfLengthZeroGivesNothing, C0 09 gives nothing, 04 is a pixel, C0
// C0 is again an empty run whose value happens to look like a run byte, and 06 is the second
// pixel. In SurplusByteOfEachRowDropped, 09 is the fourth byte of row 0; the run of five 7s then
// fills row 1, its surplus byte, and one byte beyond the picture.
INSTANTIATE_TEST_SUITE_P(
    Layouts, PcxDecodeTest,
    ::testing::Values(
        DecodeCase{"TwoPixelsFromOneRun", {2, 1}, {0xC2, 0x05}, {5, 5}},
        DecodeCase{"PlainBytesBelow192", {3, 1}, {0x00, 0x7F, 0xBF}, {0, 127, 191}},
        DecodeCase{"HighValuesAsRunsOfOne", {3, 1}, {0xC1, 0xC0, 0xC1, 0xFF, 0xC1, 0xC1}, {192, 255, 193}},
        DecodeCase{"RunOfLengthZeroGivesNothing", {2, 1}, {0xC0, 0x09, 0x04, 0xC0, 0xC0, 0x06}, {4, 6}},
        DecodeCase{"RunOfSixtyThree", {63, 1}, {0xFF, 0x11}, Bytes(63, 0x11)},
        DecodeCase{"RunEndsOneRowAndStartsTheNext", {3, 2}, {0xC4, 0x08, 0x01, 0x02}, {8, 8, 8, 8, 1, 2}},
        DecodeCase{"OneRunFillsThreeRows", {2, 3}, {0xC6, 0x0E}, Bytes(6, 0x0E)},
        // 3 wide, 4 bytes a line: the fourth byte of each row is dropped, in mid-run too.
        DecodeCase{"SurplusByteOfEachRowDropped", {3, 2, 4}, {0x01, 0x02, 0x03, 0x09, 0xC5, 0x07}, {1, 2, 3, 7, 7, 7}},
        DecodeCase{"SurplusAcrossARun", {3, 2, 4}, {0xC8, 0x0A}, {10, 10, 10, 10, 10, 10}},
        // Other layouts are stored byte for byte, without unpacking: 1 bit, 1 plane, 2 bytes a
        // line gives a row of 16 bytes, of which the first 3 are kept.
        DecodeCase{"OtherLayoutsStoredUnchanged", {3, 1, 2, 1, 1}, {0x0F, 0x10, 0x11, 0xCD, 0x00}, {15, 16, 17}},
        DecodeCase{"WindowFromTenToTwentyFive", {16, 1, -1, 8, 1, 10, 0}, {0xD0, 0x03}, Bytes(16, 3)},
        // The part of a run past the last pixel is not stored anywhere.
        DecodeCase{"RunPastTheLastPixelDropped", {3, 1}, {0x01, 0xFF, 0x02}, {1, 2, 2}}),
    [](const auto& param) { return std::string(param.param.what); });

TEST_F(PcxTest, LargestPictureOf65535PixelsLoads)
{
    Bytes encoded;
    // 65535 / 63 is 1040, and 1040 runs of 63 give 65520 pixels, 15 too few. The extra run brings
    // the total to 65583, and the 48 past the last pixel are dropped.
    for (int i = 0; i < 65535 / 63 + 1; ++i)
        encoded.insert(encoded.end(), {0xFF, 0x21});
    ASSERT_TRUE(load(pcxFile({255, 257}, encoded)));
    EXPECT_EQ(pixelsOf(picture), Bytes(65535, 0x21));
}

TEST_F(PcxTest, RowOfManyMoreBytesThanPixelsLoads)
{
    // 1 bit, 5,000 bytes a line: each row decodes to 40,000 bytes, of which 3 are the picture.
    // More bytes than the width is never a reason to refuse, however many more.
    Bytes encoded;
    // Row 0 starts with pixels 1, 2, 3 and row 1 with 4, 5, 6. The 0x55 filler would show up in
    // the comparison if surplus bytes were taken for pixels.
    for (int row = 0; row < 2; ++row) {
        encoded.insert(encoded.end(), {static_cast<std::uint8_t>(row * 3 + 1), static_cast<std::uint8_t>(row * 3 + 2),
                                       static_cast<std::uint8_t>(row * 3 + 3)});
        // The 39,997 surplus bytes take 634 runs of 63 and a last one of 55, so the runs end
        // exactly with the row and the next row's plain bytes start in its first column.
        for (int left = 40000 - 3; left > 0; left -= 63)
            encoded.insert(encoded.end(), {static_cast<std::uint8_t>(0xC0 | std::min(left, 63)), 0x55});
    }
    ASSERT_TRUE(load(pcxFile({3, 2, 5000, 1}, encoded)));
    EXPECT_EQ(pixelsOf(picture), (Bytes{1, 2, 3, 4, 5, 6}));
}

TEST_F(PcxTest, BytesPerRowAreCountedInSixteenBits)
{
    // 8 bits and 8,200 bytes a line: 65,600 bits, which in 16 bits are 64, so 8 bytes a row.
    ASSERT_TRUE(load(pcxFile({3, 2, 8200}, {0x01, 0x02, 0x03, 0xC5, 0x09, 0x04, 0x05, 0x06})));
    // Row 0 is 1, 2, 3 and five surplus 9s, eight bytes in all, so 4, 5, 6 open row 1. Were all
    // 8,200 bytes counted, they would still be surplus of row 0, and row 1 would be 255s from past
    // the end of the file.
    EXPECT_EQ(pixelsOf(picture), (Bytes{1, 2, 3, 4, 5, 6}));
}

// ----- replacing, keeping and freeing a picture

TEST_F(PcxTest, SecondSmallerPictureReplacesSizeAndBlock)
{
    ASSERT_TRUE(load(pcxFile({4, 3}, {0xCC, 0x01})));
    // Kept as an address to compare with the release event. The next load gives this block back,
    // so it must not be read afterwards.
    const std::uint8_t* first = picture.pixels;
    ASSERT_TRUE(load(pcxFile({2, 1}, {0x07, 0x08})));
    EXPECT_EQ(picture.width, 2);
    EXPECT_EQ(picture.height, 1);
    EXPECT_EQ(pixelsOf(picture), (Bytes{7, 8}));
    EXPECT_EQ(count(headless::Event::Kind::Alloc), 2);
    // ASSERT rather than EXPECT: without a release in the log, the search below would return the
    // end iterator, which must not be dereferenced.
    ASSERT_EQ(count(headless::Event::Kind::Free), 1);
    const auto freed = std::find_if(headless::events().begin(), headless::events().end(),
                                    [](const auto& e) { return e.kind == headless::Event::Kind::Free; });
    EXPECT_EQ(freed->block, first);
    EXPECT_EQ(headless::liveBlocks(), 1u);
}

TEST_F(PcxTest, MissingFileLeavesALoadedPictureAsItWasAndDrawable)
{
    ASSERT_TRUE(load(pcxFile({2, 2}, {0xC4, 0x09})));
    const std::uint8_t* block = picture.pixels;
    // The message repeats the path as the caller wrote it, backslash and capitals included.
    EXPECT_FALSE(picture.loadPcx("data\\NOWHERE.PCX"));
    EXPECT_EQ(lastLoadFailure(), "data\\NOWHERE.PCX: cannot open: no such file");
    EXPECT_EQ(picture.loaded, 1);
    EXPECT_EQ(picture.pixels, block);
    EXPECT_EQ(pixelsOf(picture), Bytes(4, 9));
    picture.drawImage(0, 0);
    // The blitter draws one row lower, so pixel (0, 0) lands at 1 * 320 + 0.
    EXPECT_EQ(headless::screen()[320], 9);
}

TEST_F(PcxTest, MissingFileLeavesAnEmptyPictureEmpty)
{
    EXPECT_FALSE(picture.loadPcx("nothing.pcx"));
    EXPECT_EQ(picture.loaded, 0);
    EXPECT_EQ(picture.width, 0);
    EXPECT_EQ(picture.height, 0);
    EXPECT_EQ(picture.pixels, nullptr);
    // A file that cannot be opened is refused before a block is asked for.
    EXPECT_EQ(count(headless::Event::Kind::Alloc), 0);
}

TEST_F(PcxTest, FreeImageOnAnEmptyPictureAndTwiceDoesNothing)
{
    picture.freeImage();
    EXPECT_EQ(count(headless::Event::Kind::Free), 0);
    ASSERT_TRUE(load(pcxFile({2, 1}, {0x01, 0x02})));
    const std::uint8_t* block = picture.pixels;
    picture.freeImage();
    picture.freeImage();
    EXPECT_EQ(count(headless::Event::Kind::Free), 1);
    // After a release, `loaded` is what tells that no block is held; `pixels` still has the old
    // address and is no sign of one.
    EXPECT_EQ(picture.loaded, 0);
    // Size and reference stay as they were.
    EXPECT_EQ(picture.width, 2);
    EXPECT_EQ(picture.height, 1);
    EXPECT_EQ(picture.pixels, block);
}

TEST_F(PcxTest, DestroyedPictureGivesItsBlockBack)
{
    {
        // A local picture, since the fixture's own would not be destroyed until after the test
        // body. Its block must be given back by the destructor, with no call to freeImage().
        Image local;
        writeBytes("pic.pcx", pcxFile({2, 1}, {0x01, 0x02}));
        ASSERT_TRUE(local.loadPcx("pic.pcx"));
        EXPECT_EQ(headless::liveBlocks(), 1u);
    }
    EXPECT_EQ(headless::liveBlocks(), 0u);
}

TEST_F(PcxTest, ReadsThroughADosPathInAnyCase)
{
    // Stored in lower case with a forward slash and asked for in capitals with a backslash, so
    // both the case and the separator have to be matched.
    writeBytes("data/status.pcx", pcxFile({2, 1}, {0x03, 0x04}));
    ASSERT_TRUE(picture.loadPcx("DATA\\STATUS.PCX"));
    EXPECT_EQ(pixelsOf(picture), (Bytes{3, 4}));
}

// ----- files cut short

TEST_F(PcxTest, FileEndingMidPictureFillsTheRestWith255)
{
    // 4 x 2: two pixels, then the file ends.
    ASSERT_TRUE(load(pcxFile({4, 2}, {0x05, 0x06})));
    // A file that ends early is not refused: the load succeeds, and the 8 - 2 = 6 pixels without
    // data become 255.
    EXPECT_EQ(pixelsOf(picture), (Bytes{5, 6, 255, 255, 255, 255, 255, 255}));
}

TEST_F(PcxTest, FileEndingAfterARunByteGivesThatRunThe255)
{
    // The run's value is read past the end: 3 pixels of 255, then the rest as 255 too.
    ASSERT_TRUE(load(pcxFile({5, 1}, {0x01, 0xC3})));
    EXPECT_EQ(pixelsOf(picture), (Bytes{1, 255, 255, 255, 255}));
}

TEST_F(PcxTest, HeaderAloneGivesAPictureOf255)
{
    // 71 bytes a row for 70 pixels: the surplus column must not be counted, so 2 * 70 = 140 pixels
    // are expected, not 142.
    ASSERT_TRUE(load(pcxFile({70, 2, 71}, {})));
    EXPECT_EQ(pixelsOf(picture), Bytes(140, 255));
}

// ----- headers that make no sense

struct RefusedCase {
    const char* what;
    Bytes file;
    // The end of the expected message; the test puts the file name and the common wording before
    // it.
    const char* problem;
};

Bytes cutTo(Bytes file, std::size_t size)
{
    file.resize(size);
    return file;
}

class PcxRefusedTest : public PcxTest, public ::testing::WithParamInterface<RefusedCase> {};

// A good picture is loaded first, so that a refusal has something to spoil. The bad file gets its
// own name, which the message must begin with.
TEST_P(PcxRefusedTest, IsRefusedAndLeavesThePictureAsItWas)
{
    const RefusedCase& c = GetParam();
    ASSERT_TRUE(load(pcxFile({2, 2}, {0xC4, 0x33})));
    const std::uint8_t* block = picture.pixels;
    // Taken after the good load. An unchanged count later shows that the refused file asked for no
    // block, not even one released again at once.
    const int allocations = count(headless::Event::Kind::Alloc);

    writeBytes("bad.pcx", c.file);
    EXPECT_FALSE(picture.loadPcx("bad.pcx"));
    EXPECT_EQ(lastLoadFailure(), std::string("bad.pcx: not a usable PCX picture: ") + c.problem);
    EXPECT_EQ(picture.loaded, 1);
    EXPECT_EQ(picture.width, 2);
    EXPECT_EQ(picture.height, 2);
    EXPECT_EQ(picture.pixels, block);
    EXPECT_EQ(pixelsOf(picture), Bytes(4, 0x33));
    EXPECT_EQ(count(headless::Event::Kind::Alloc), allocations);
}

// Each file has one thing wrong, so the message does not depend on the order in which the reader
// makes its tests. The limits are tried from just outside: 127 bytes of a 128-byte header, 256 *
// 256 = 65536 pixels where 65535 still load, and 3 bytes a row for a width of 4.
INSTANTIATE_TEST_SUITE_P(
    Headers, PcxRefusedTest,
    ::testing::Values(
        RefusedCase{"Empty", {}, "shorter than its 128-byte header"},
        RefusedCase{"ShorterThanHeader", cutTo(pcxFile({2, 2}, {}), 127), "shorter than its 128-byte header"},
        RefusedCase{"BitsPerPixelZero", pcxFile({2, 2, 2, 0}, {0xC4, 1}), "bits per pixel 0"},
        RefusedCase{"WidthZero", pcxFile({0, 2, 2}, {0xC4, 1}), "width 0"},
        RefusedCase{"WidthNegative", pcxFile({-3, 2, 2}, {0xC4, 1}), "width -3"},
        RefusedCase{"HeightZero", pcxFile({2, 0}, {0xC4, 1}), "height 0"},
        RefusedCase{"HeightNegative", pcxFile({2, -1}, {0xC4, 1}), "height -1"},
        RefusedCase{"MoreThan65535Pixels", pcxFile({256, 256}, {0xFF, 1}), "65536 pixels, more than 65535"},
        RefusedCase{"FewerBytesPerRowThanTheWidth", pcxFile({4, 2, 3}, {0xC8, 1}), "fewer bytes per row than its width"}),
    [](const auto& param) { return std::string(param.param.what); });

// A picture renamed .PCX rather than converted is named as what it is.
TEST_F(PcxTest, APictureOfAnotherKindIsRefusedNamingItsKind)
{
    const struct {
        Bytes start;
        const char* kind;
    } cases[] = {{{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, "PNG"},
                 {{'B', 'M', 0x36, 0x0C}, "BMP"},
                 {{'G', 'I', 'F', '8', '9', 'a'}, "GIF"},
                 {{0xFF, 0xD8, 0xFF, 0xE0}, "JPEG"}};
    for (const auto& c : cases) {
        Bytes file = c.start;
        // Longer than the 128-byte header, so the file cannot be refused as too short and its
        // first bytes have to decide.
        file.resize(300, 0);
        EXPECT_FALSE(load(file)) << c.kind;
        EXPECT_EQ(lastLoadFailure(),
                  std::string("pic.pcx: is a ") + c.kind + " picture, not a PCX: convert it with brickfall-pcx");
    }
}

TEST_F(PcxTest, BytesPastThePictureAreNeverReadHoweverManyThereAre)
{
    writeBytes("huge.pcx", pcxFile({2, 2}, {0xC4, 0x44}));
    // 5 GiB, a size that does not fit in 32 bits. The shift is done in uintmax_t because 5 << 30
    // overflows a 32-bit int. The four pixels come from the first run, so the load has no need of
    // what follows.
    std::filesystem::resize_file("huge.pcx", std::uintmax_t{5} << 30);  // sparse: no disk written
    ASSERT_TRUE(picture.loadPcx("huge.pcx"));
    EXPECT_EQ(pixelsOf(picture), Bytes(4, 0x44));
}

TEST_F(PcxTest, FilesLoadedAgainGiveWhatTheirBytesDecodeTo)
{
    // A few files loaded again and again, as they were or changed by a byte, cut short or longer
    // than one read: every load gives the picture that decoding its bytes in memory gives.
    std::mt19937 random(27);
    auto any = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    auto anyFile = [&] {
        const int width = any(1, 320);
        // Keeps the picture within the 65535 pixels that the reader accepts; the largest made here
        // is 320 x 200 = 64000.
        const int height = any(1, std::min(200, 65535 / width));
        Bytes encoded;
        // About a quarter of the files get 60,000 to 70,000 encoded bytes. The others get at most
        // about half a byte a pixel, so some end before their picture is full.
        const int length = any(0, 3) == 0 ? any(60000, 70000) : any(0, width * height / 2 + 8);
        while (static_cast<int>(encoded.size()) < length) {
            // About one piece in three is a run of 0 to 63 with any value. Plain bytes stop at
            // 0xBF, since a higher one would be read as the start of a run. A run adds two bytes,
            // so the data may end one byte past `length`.
            if (any(0, 2) == 0) {
                encoded.push_back(static_cast<std::uint8_t>(0xC0 | any(0, 63)));
                encoded.push_back(static_cast<std::uint8_t>(any(0, 255)));
            } else {
                encoded.push_back(static_cast<std::uint8_t>(any(0, 0xBF)));
            }
        }
        return pcxFile({width, height}, encoded);
    };
    // Kept from one round to the next, so a name is loaded again with the same bytes, with one
    // byte changed, or with a new file.
    std::array<Bytes, 3> files;
    for (int n = 0; n < 200; ++n) {
        const auto which = static_cast<std::size_t>(any(0, 2));
        Bytes& file = files[which];
        // The test for an empty file comes first: each slot starts empty, and size() - 1 below
        // needs at least one byte.
        if (file.empty() || any(0, 3) == 0) {
            file = anyFile();
        } else if (any(0, 1) == 0) {  // a byte anywhere, or the last: what ends the picture or the file
            const auto anywhere = static_cast<std::size_t>(any(0, static_cast<int>(file.size()) - 1));
            // Half of the changes go to the last byte. The mask is never 0, so the byte always
            // becomes a different one.
            file[any(0, 1) == 0 ? file.size() - 1 : anywhere] ^= static_cast<std::uint8_t>(any(1, 255));
        }
        const std::string name = "pic" + std::to_string(which) + ".pcx";
        writeBytes(name, file);
        const bool loaded = picture.loadPcx(name.c_str());
        // A changed byte may lie in the header and make the file unusable, so refusal is a valid
        // result as long as both ways of reading agree on it.
        ASSERT_EQ(loaded, other.decodePcx(file, name.c_str())) << "load " << n;
        if (!loaded)
            continue;
        ASSERT_EQ(picture.width, other.width);
        ASSERT_EQ(picture.height, other.height);
        ASSERT_EQ(pixelsOf(picture), pixelsOf(other)) << "load " << n;
        // Nonzero when no pixel has index 0. The blitter relies on it to copy without looking for
        // holes, so a wrong value would draw wrongly even with the right pixels.
        ASSERT_EQ(picture.opaque, other.opaque);
    }
}

TEST_F(PcxTest, FailedAllocationLoadsNothing)
{
    ASSERT_TRUE(load(pcxFile({2, 2}, {0xC4, 0x33})));
    // Set after the first load, which needs a block of its own; from here the next allocation
    // fails.
    headless::failAllocationsAfter(0);
    EXPECT_FALSE(load(pcxFile({3, 3}, {0xC9, 0x44})));
    EXPECT_EQ(lastLoadFailure(), "pic.pcx: out of memory");
    // Unlike a missing or refused file, a failed allocation costs the old picture: its block has
    // been given back and the image is empty.
    EXPECT_EQ(picture.loaded, 0);
    EXPECT_EQ(headless::liveBlocks(), 0u);
    // An Image that holds no block draws nothing.
    picture.drawImage(0, 0);
    EXPECT_TRUE(std::all_of(headless::screen().begin(), headless::screen().end(), [](auto p) { return p == 0; }));
}

// ----- the colour table

TEST_F(PcxTest, PaletteTakesTheLast768BytesCutToSixBits)
{
    Bytes file = pcxFile({1, 1}, {0x01});
    file.push_back(0x0C);
    const Bytes first = {255, 128, 4, 3, 2, 1};
    file.insert(file.end(), first.begin(), first.end());
    // Starts at 6 because `first` holds the first six entries, which makes 768 in all. Values wrap
    // at 256, so entry 300 is 44 and is expected as 11.
    for (int k = 6; k < 768; ++k)
        file.push_back(static_cast<std::uint8_t>(k));
    writeBytes("pal.pcx", file);

    Palette palette{};
    ASSERT_TRUE(palette.loadPcxPalette("pal.pcx"));
    EXPECT_EQ(palette.rgb[0], 63);
    EXPECT_EQ(palette.rgb[1], 32);
    EXPECT_EQ(palette.rgb[2], 1);
    EXPECT_EQ(palette.rgb[3], 0);
    for (std::size_t k = 6; k < 768; ++k)
        ASSERT_EQ(palette.rgb[k], (k & 0xFF) >> 2) << k;
}

TEST_F(PcxTest, PaletteOfAnExactly768ByteFileIsTheWholeFile)
{
    // No header and no pixels: the palette reader needs nothing but the 768 bytes. The first byte,
    // 255, must give 63 and the last, 0, must give 0, which fixes both ends of the table.
    Bytes file(768);
    for (int k = 0; k < 768; ++k)
        file[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(255 - k % 256);
    writeBytes("pal.pcx", file);
    Palette palette{};
    ASSERT_TRUE(palette.loadPcxPalette("pal.pcx"));
    EXPECT_EQ(palette.rgb[0], 63);
    EXPECT_EQ(palette.rgb[767], (255 - 767 % 256) >> 2);
}

TEST_F(PcxTest, PaletteOfAMissingOrShortFileIsRefusedAndLeftUnchanged)
{
    Palette palette{};
    // A value that the file could not produce: its bytes of 200 would become 50, so even a partly
    // copied table would show.
    palette.rgb.fill(17);
    EXPECT_FALSE(palette.loadPcxPalette("none.pcx"));
    EXPECT_EQ(lastLoadFailure(), "none.pcx: cannot open: no such file");
    writeBytes("short.pcx", Bytes(767, 200));
    EXPECT_FALSE(palette.loadPcxPalette("short.pcx"));
    EXPECT_EQ(lastLoadFailure(), "short.pcx: no 768-byte colour table at its end");
    EXPECT_TRUE(std::all_of(palette.rgb.begin(), palette.rgb.end(), [](auto v) { return v == 17; }));
}

}  // namespace
