// The PCX reader decodes every file exactly as the first, byte-at-a-time reader did: the committed
// fixtures, the fuzzers' seeds, worst cases of each kind of run, files cut at every byte, and many
// random files. Pixels, sizes, refusals and their messages must all agree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "support/game_fixture.h"
#include "support/pcx_bytes.h"
#include "gfx/pcx_header.h"
#include "support/pcx_reference.h"

using namespace testing_support;
using Bytes = std::vector<std::uint8_t>;

namespace {

// A file of `count` pieces of encoded bytes, the i-th made by `next(i)`.
template <typename Next>
Bytes pcx(const PcxLayout& l, std::size_t count, Next next)
{
    Bytes encoded;
    for (std::size_t i = 0; i < count; ++i) {
        const Bytes more = next(i);
        encoded.insert(encoded.end(), more.begin(), more.end());
    }
    return pcxFile(l, encoded);
}

std::uint8_t byte(std::size_t value) { return static_cast<std::uint8_t>(value & 0xFF); }

void expectSameAsReference(const Bytes& file, const std::string& what)
{
    const PcxOutcome expected = referencePcxOutcome(file, "pic.pcx");
    EXPECT_EQ(pcxDifference(expected, decodePcxOutcome(file, "pic.pcx")), "") << what;
}

class PcxSameAsReference : public ::testing::Test {
protected:
    void SetUp() override { resetGame(); }
};

TEST_F(PcxSameAsReference, CommittedFixturesAndFuzzSeedsReadFromTheirFiles)
{
    int files = 0;
    for (const char* folder : {BRICKFALL_TEST_DATA "/pcx", BRICKFALL_FUZZ_CORPUS "/pcx"}) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() != ".pcx")
                continue;
            ++files;
            const std::string path = entry.path().string();
            const Bytes bytes = fileBytes(entry.path());
            const PcxOutcome expected = referencePcxOutcome(bytes, path.c_str());
            EXPECT_EQ(pcxDifference(expected, loadPcxOutcome(path.c_str())), "") << path;
            EXPECT_EQ(pcxDifference(expected, decodePcxOutcome(bytes, path.c_str())), "") << path;
        }
    }
    EXPECT_GE(files, 10);
}

// loadPcx reads its file in blocks: a run whose value lies in the next block, plain bytes and runs
// on both sides of a boundary, and pixels that only come blocks later, after zero-length runs.
TEST_F(PcxSameAsReference, RunsAcrossTheBlocksThatLoadPcxReadsDecodeAsOne)
{
    const TempGameDir dir;
    const std::size_t boundary = kPcxReadBlock;
    for (const std::size_t runAt : {boundary - 1, boundary - 2, boundary, 2 * boundary - 1, 3 * boundary + 5}) {
        Bytes data;
        data.push_back(0x05);  // one plain pixel, so that the run below may start at any offset
        while (kPcxHeaderSize + data.size() + 2 <= runAt)
            data.insert(data.end(), {0xC0, 0x00});  // a run of none: nothing stored
        if (kPcxHeaderSize + data.size() < runAt)
            data.push_back(0x06);
        data.insert(data.end(), {0xC5, 0x07, 0x08, 0xC3, 0x09});
        const Bytes file = pcxFile({10, 1}, data);
        writeFile("blocks.pcx", std::string(file.begin(), file.end()));
        const PcxOutcome expected = referencePcxOutcome(file, "blocks.pcx");
        EXPECT_EQ(pcxDifference(expected, loadPcxOutcome("blocks.pcx")), "") << "run at " << runAt;
        EXPECT_EQ(expected.pixels.size(), 10u);
    }
}

struct GeneratedCase {
    const char* what;
    Bytes file;
};

class PcxGeneratedCase : public PcxSameAsReference, public ::testing::WithParamInterface<GeneratedCase> {};

TEST_P(PcxGeneratedCase, DecodesAsTheReference) { expectSameAsReference(GetParam().file, GetParam().what); }

const PcxLayout kScreen{320, 200, 320};
const PcxLayout kOddWithSurplus{37, 9, 38};

INSTANTIATE_TEST_SUITE_P(
    WorstCases, PcxGeneratedCase,
    ::testing::Values(
        GeneratedCase{"OneByteRunsForEveryPixel", pcx(kScreen, 64000, [](std::size_t i) { return Bytes{0xC1, byte(0xC0 + i % 64)}; })},
        GeneratedCase{"RunsOfOneBrokenUpAcrossRowsWithSurplus",
                      pcx(kOddWithSurplus, 420, [](std::size_t i) { return i % 11 == 10 ? Bytes{byte(i % 0xC0)} : Bytes{0xC1, byte(0xC0 + i)}; })},
        GeneratedCase{"LiteralsForEveryPixel", pcx(kScreen, 64000, [](std::size_t i) { return Bytes{byte(i % 0xC0)}; })},
        GeneratedCase{"RunsOfSixtyThreeAcrossRows", pcx(kScreen, 1016, [](std::size_t i) { return Bytes{0xFF, byte(i)}; })},
        GeneratedCase{"RunsOfEveryLength", pcx(kScreen, 4000, [](std::size_t i) { return Bytes{byte(0xC0 + i % 64), byte(i * 7)}; })},
        GeneratedCase{"ZeroLengthRunsBetweenLiterals",
                      pcx(kOddWithSurplus, 400, [](std::size_t i) { return i % 3 == 0 ? Bytes{0xC0, byte(i)} : Bytes{byte(i % 0xC0)}; })},
        GeneratedCase{"LiteralsAndRunsIntoTheSurplus",
                      pcx(kOddWithSurplus, 300, [](std::size_t i) { return i % 5 == 0 ? Bytes{byte(0xC0 + i % 9), 0x77} : Bytes{byte(i % 50)}; })},
        GeneratedCase{"SurplusOfManyBytesEachRow",
                      pcx({5, 9, 4000, 1, 1}, 5000, [](std::size_t i) { return i % 2 == 0 ? Bytes{0xFF, byte(i)} : Bytes{byte(i % 0xC0), 0x01}; })},
        GeneratedCase{"RowOfOnePixel", pcx({1, 255, 3}, 600, [](std::size_t i) { return Bytes{byte(i % 0xC0)}; })},
        GeneratedCase{"LargestPictureCutShort", pcx({255, 257, 255}, 700, [](std::size_t i) { return Bytes{0xFF, byte(i)}; })},
        GeneratedCase{"RunByteLastInTheFile", pcx({4, 2, 4}, 2, [](std::size_t i) { return i == 0 ? Bytes{1, 2} : Bytes{0xC3}; })},
        GeneratedCase{"LastRunReachesPastThePicture", pcx({7, 3, 8}, 2, [](std::size_t) { return Bytes{0xFF, 0x42}; })}),
    [](const auto& param) { return std::string(param.param.what); });

TEST_F(PcxSameAsReference, EveryCutOfAFileOfEachKindOfRun)
{
    // Literals, runs of 1, 0 and 63, runs crossing rows, and each row's surplus byte: cut after
    // each of its bytes, header included.
    const Bytes whole = pcx({23, 7, 24}, 90, [](std::size_t i) {
        switch (i % 7) {
        case 0: return Bytes{byte(i)};
        case 1: return Bytes{0xC1, 0xE0};
        case 2: return Bytes{0xC0, 0x11};
        case 3: return Bytes{0xDA, byte(i * 3)};
        case 4: return Bytes{byte(0x30 + i % 16), byte(0x40 + i % 16)};
        case 5: return Bytes{0xFF, 0x05};
        default: return Bytes(i % 9 * 2 + 18, 0xC1);  // eight runs of one and more
        }
    });
    for (std::size_t size = 0; size <= whole.size(); ++size)
        expectSameAsReference(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)),
                              "cut to " + std::to_string(size) + " bytes");
}

TEST_F(PcxSameAsReference, RandomHeadersAndBytes)
{
    // Sizes, layouts and lengths around the limits, bytes leaning towards run markers.
    std::mt19937 random(14);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int n = 0; n < 3000; ++n) {
        const int width = pick(0, 3) == 0 ? pick(-2, 400) : pick(1, 40);
        const int height = pick(0, 3) == 0 ? pick(-2, 300) : pick(1, 12);
        const PcxLayout layout{width, height, std::max(0, width + pick(-1, 3)), std::array{8, 8, 1, 4, 0}[pick(0, 4)],
                               std::array{1, 1, 3, 4}[pick(0, 3)]};
        Bytes file = pcxFile(layout, {});
        const int length = pick(0, 2 * std::max(1, width) * std::max(1, height));
        for (int i = 0; i < length; ++i)
            file.push_back(byte(pick(0, 1) == 0 ? pick(0xC0, 0xFF) : pick(0, 0xFF)));
        expectSameAsReference(file, "random file " + std::to_string(n));
        if (HasFailure())
            return;
    }
}

}  // namespace
