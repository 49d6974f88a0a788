// Writing the previews: the opening screens, the dialogs, a full status bar and the contact
// sheets.
#include "preview/previews.h"

#include <cstdio>
#include <string>
#include <vector>

#include "base/load_failure.h"
#include "common/tool_files.h"
#include "platform/png_file.h"
#include "preview/game_screens.h"
#include "preview/screen_pictures.h"

namespace fs = std::filesystem;

namespace {

// Starts the game, asks it for one screen after another and hands each picture to a PreviewWriter,
// which encodes and writes the PNGs. The level screens are also kept, as drawn and at 4:3, because
// the contact sheets can only be laid out once all are there. The first write that fails is
// reported and stops all later writes, and the exit status is taken from that at the end. Screens
// are drawn between startGameUpToTheLevels and stopGame.
constexpr int kSheetColumns = 5;
constexpr int kSheetGap = 4;

class PreviewWriter {
public:
    explicit PreviewWriter(fs::path outDir) : outDir_(std::move(outDir)) {}

    // NAME.png and, enlarged to 4:3, NAME-4x3.png.
    void writeScreen(const std::string& name, const RgbPicture& screen)
    {
        write(name + ".png", screen);
        write(name + "-4x3.png", enlarged(screen, 5, 6));
    }

    void write(const std::string& fileName, const RgbPicture& picture)
    {
        // After one failure nothing more is written, so a full disk gives one message instead of
        // one for each picture.
        if (!ok_)
            return;
        const fs::path path = outDir_ / fileName;
        std::string problem;
        if (!writeFileWhole(path.string(), encodePng(picture.width, picture.height, 3, picture.rgb), problem)) {
            std::fprintf(stderr, "brickfall-preview: %s: %s\n", path.string().c_str(), problem.c_str());
            ok_ = false;
        }
    }

    bool ok() const { return ok_; }

private:
    fs::path outDir_;
    bool ok_ = true;
};

std::string numbered(const char* stem, int n, int digits)
{
    char name[40];
    // The star takes the width from `digits`: numbered("level", 3, 2) gives "level03". A result of
    // more than 39 characters would be cut.
    std::snprintf(name, sizeof name, "%s%0*d", stem, digits, n);
    return name;
}

}  // namespace

int writePreviews(const fs::path& outDir)
{
    std::error_code error;
    fs::create_directories(outDir, error);
    if (error) {
        std::fprintf(stderr, "brickfall-preview: %s: cannot make the folder: %s\n", outDir.string().c_str(),
                     error.message().c_str());
        return 1;
    }
    if (!startGameUpToTheLevels()) {
        std::fprintf(stderr, "brickfall-preview: the game would not start: %s (brickfall-check tells every problem)\n",
                     lastLoadFailure().c_str());
        // A start that failed part way is also followed by stopGame.
        stopGame();
        return 1;
    }

    PreviewWriter out(outDir);
    std::vector<RgbPicture> levels;
    std::vector<RgbPicture> levelsAt43;
    for (int level = 0; level < levelsToShow() && out.ok(); ++level) {
        const RgbPicture screen = screenPicture(openingScreen(level));
        out.writeScreen(numbered("level", level + 1, 2), screen);
        // It takes no level, so it has to be called after openingScreen(level) and before another
        // screen is drawn. A negative result means no brick was found.
        const double contrast = weakestBrickContrast();
        if (contrast < 0)
            std::printf("level %2d  %-18s  no brick to be seen\n", level + 1, backgroundPathOf(level).c_str());
        else
            std::printf("level %2d  %-18s  weakest brick contrast %5.1f\n", level + 1, backgroundPathOf(level).c_str(),
                        contrast);
        levels.push_back(screen);
        levelsAt43.push_back(fourByThree(screen));
    }
    for (int n = 0; n < 3; ++n) {
        bool wipesMore = false;
        // dialogScreen sets wipesMore through its reference, so the flag is read only after this
        // call.
        out.writeScreen(numbered("dialog", n, 1), screenPicture(dialogScreen(n, wipesMore)));
        if (wipesMore)
            std::printf("dialog %d: taking it away wipes more than the background\n", n);
    }
    out.writeScreen("indicators-full", screenPicture(fullIndicatorsScreen()));
    out.write("contact-sheet.png", contactSheet(levels, kSheetColumns, kSheetGap));
    out.write("contact-sheet-4x3.png", contactSheet(levelsAt43, kSheetColumns, kSheetGap));
    stopGame();
    if (!out.ok())
        return 1;
    std::printf("brickfall-preview: %zu levels, 3 dialogs, the full status bar and the contact sheets in %s\n",
                levels.size(), outDir.string().c_str());
    return 0;
}
