// bare-window: the least a program does to show a 320 x 200 picture in a window with SDL: a
// window of the game's first size, its surface filled and sent, then waiting for events until
// it is closed or ended. The peer of brickfall's start-up and memory in bench/report.
#include <SDL.h>

int main(int, char**)
{
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // the surface in the X server's memory, no GL
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_Window* window = SDL_CreateWindow("bare-window", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280, 960, 0);
    SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    if (surface == nullptr)
        return 1;
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 320, 200, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            static_cast<Uint32*>(picture->pixels)[y * picture->pitch / 4 + x] = 0xFF000000u | (x * 0x10203u + y * 0x30201u);
    SDL_BlitScaled(picture, nullptr, surface, nullptr);
    SDL_UpdateWindowSurface(window);
    SDL_Event event;
    while (SDL_WaitEvent(&event) != 0 && event.type != SDL_QUIT) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
            SDL_UpdateWindowSurface(window);
    }
    SDL_FreeSurface(picture);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
