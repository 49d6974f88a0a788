// brickfall in the browser: the game on the web machine, in the page's game directory.
#include <unistd.h>

#include "platform/web/page.h"
#include "platform/web/saved_files.h"
#include "shell/main_loop.h"

int main()
{
    webpage::startPage();
    webpage::restoreSavedFiles();
    int status = 1;
    if (chdir(webpage::kGameDirectory) == 0)
        status = brickfallMain();
    else
        webpage::showErrorLine("brickfall: the page came without the game's files; load it again");
    webpage::gameEnded(status);
    return status;
}
