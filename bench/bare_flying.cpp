// bare-flying: the least a program does to show a ball flying across a 320 x 200 picture in a
// window of the game's size with SDL: 60 times a second, the ball's old and new squares drawn
// straight into the window's surface at four times the size, and only those two rectangles sent.
// The peer of brickfall's CPU with the ball flying at speed 0 in bench/report. Ends on SIGTERM.
#include <SDL.h>

#include <ctime>

namespace {

constexpr int kScale = 4;
constexpr int kBall = 6;
constexpr long kPeriodNs = 1000000000L / 60;

void sleepUntil(timespec& deadline)
{
    deadline.tv_nsec += kPeriodNs;
    if (deadline.tv_nsec >= 1000000000L) {
        deadline.tv_nsec -= 1000000000L;
        ++deadline.tv_sec;
    }
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr);
}

}  // namespace

int main(int, char**)
{
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // the surface in the X server's memory, no GL
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_Window* window = SDL_CreateWindow("bare-flying", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280, 960, 0);
    SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    if (surface == nullptr)
        return 1;
    const Uint32 background = SDL_MapRGB(surface->format, 0, 0, 64);
    const Uint32 ball = SDL_MapRGB(surface->format, 255, 255, 255);
    SDL_FillRect(surface, nullptr, background);
    SDL_UpdateWindowSurface(window);
    int x = 10, y = 10, dx = 3, dy = 2;  // the game's pixels
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    for (;;) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0)
            if (event.type == SDL_QUIT)
                return 0;
        SDL_Rect rects[2] = {{x * kScale, y * kScale, kBall * kScale, kBall * kScale}, {}};
        SDL_FillRect(surface, &rects[0], background);
        if (x + dx < 0 || x + dx + kBall > 320)
            dx = -dx;
        if (y + dy < 0 || y + dy + kBall > 200)
            dy = -dy;
        x += dx;
        y += dy;
        rects[1] = {x * kScale, y * kScale, kBall * kScale, kBall * kScale};
        SDL_FillRect(surface, &rects[1], ball);
        SDL_UpdateWindowSurfaceRects(window, rects, 2);
        sleepUntil(deadline);
    }
}
