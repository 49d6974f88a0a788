// The entry point: start-up, the main loop, and shutdown in the reverse order.
#include <array>

#include "base/game_state.h"
#include "base/globals.h"
#include "base/load_failure.h"
#include "base/random.h"
#include "gfx/image.h"
#include "gfx/palette.h"
#include "input/mouse.h"
#include "levels/level_set.h"
#include "platform/console.h"
#include "platform/video.h"
#include "rules/serve.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "shell/tick_timer.h"
#include "world/playfield.h"

namespace {

const std::array<FixedPicture, kFixedPictureCount> kFixedPictures{{
    {&statusImage, "data\\STATUS.PCX"},
    {&paddleImage, "data\\BARRE.PCX"},
    {&ballImage, "data\\BALLE.PCX"},
    {&brickImages[0], "data\\BRIQUE0.PCX"},
    {&brickImages[1], "data\\BRIQUE1.PCX"},
    {&brickImages[2], "data\\BRIQUE2.PCX"},
    {&dialogImages[0], "data\\DLG0.PCX"},
    {&dialogImages[1], "data\\DLG1.PCX"},
    {&dialogImages[2], "data\\DLG2.PCX"},
    {&speedBoxImage, "data\\SPEEDBOX.PCX"},
}};

}  // namespace

const std::array<FixedPicture, kFixedPictureCount>& fixedPictures() { return kFixedPictures; }

bool loadFixedPictures()
{
    for (const FixedPicture& picture : kFixedPictures)
        if (!picture.image->loadPcx(picture.fileName))
            return false;
    // The status bar's file is opened again for its colours alone; brickfallMain passes them to
    // the DAC afterwards.
    return palette.loadPcxPalette("data\\STATUS.PCX");
}

// Pictures never loaded are left alone.
void releasePictures()
{
    backgroundImage.freeImage();
    for (auto picture = kFixedPictures.rbegin(); picture != kFixedPictures.rend(); ++picture)
        picture->image->freeImage();
}

namespace {

// A practice run asked for a level that the level set does not have.
bool practiceLevelExists()
{
    // Levels count from 0: with 3 levels, 2 passes and 3 fails, reported as level 4. An empty set
    // fails even at 0.
    if (practiceStartLevel < levelCount)
        return true;
    noteLoadFailure("DATA.BIN", "holds " + std::to_string(levelCount) + (levelCount == 1 ? " level" : " levels") +
                                    ", so there is no level " + std::to_string(practiceStartLevel + 1) +
                                    " to start at");
    return false;
}

// Needs the reason already noted, since it prints lastLoadFailure. The video mode comes back
// before the line is written; a loaded level set is the caller's to free.
int failStartup()
{
    releasePictures();
    videoRestoreStartupMode();
    consoleWriteErrorLine(lastLoadFailure());
    return 1;
}

}  // namespace

int brickfallMain()
{
    videoEnterMode13h();
    mouseReset();
    mouseShowPointer(1);
    mouseShowPointer(0);
    seedRandom();
    if (!loadFixedPictures())
        return failStartup();
    palette.setDacPalette();
    // Takes its positions and sizes from the loaded pictures, so it must follow loadFixedPictures.
    layoutPlayfield();
    if (!loadLevelSet())
        return failStartup();
    if (!practiceLevelExists()) {
        freeLevelSet();
        return failStartup();
    }

    // serveBall takes a life first, so 0 becomes -1 and sets off its new-game branch, which
    // refills the lives and goes to the starting level.
    lives = 0;
    serveBall();
    // Hooked after the last failure exit, so failStartup has no timer to undo. mainLoop needs it
    // running: its wait ends only when the tick handler has counted tickCountdown down to 0.
    installTickTimer(kGameTickRate);
    mainLoop();
    // Puts the old interrupt vector back before the process ends, so no tick can reach a handler
    // that is gone.
    removeTickTimer();

    freeLevelSet();
    releasePictures();
    videoRestoreStartupMode();
    return 0;
}
