// brickfall: the game on the SDL host. The game's own command line is ignored, as it always was.
#include <SDL.h>

#include "platform/sdl/host.h"
#include "shell/main_loop.h"

int main(int, char*[])
{
    return sdlhost::runHost(&brickfallMain);
}
