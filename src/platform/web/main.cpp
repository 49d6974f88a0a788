// brickfall in the browser: the game on the web machine, in the page's game directory.
#include "platform/web/page.h"
#include "platform/web/saved_files.h"
#include "shell/main_loop.h"

int main()
{
    webpage::startPage();
    webpage::useSavedGameDirectory();
    const int status = webpage::startGame() ? brickfallMain() : 1;
    webpage::gameEnded(status);
    return status;
}
