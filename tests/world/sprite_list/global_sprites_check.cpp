// The game's global sprites: 206 of them in the list once constructed, ball first and the last
// wall at the tail, and an empty list after the process has destroyed them. Exits non-zero on
// the first thing out of place.
#include <cstdio>
#include <cstdlib>

#include "base/globals.h"
#include "world/sprite.h"

namespace {

void fail(const char* what)
{
    std::fprintf(stderr, "global_sprites_check: %s\n", what);
    std::_Exit(1);
}

// Runs after the destructors of every object constructed after ListCheck below: the atexit
// call comes before their construction ends.
void checkEmptyAfterDestruction()
{
    if (spriteList.head != nullptr || spriteList.tail != nullptr)
        fail("the sprite list is not empty after the global sprites were destroyed");
    std::puts("global_sprites_check: the list is empty after destruction");
    std::fflush(stdout);
}

struct ListCheck {
    ListCheck()
    {
        if (spriteList.head != nullptr)
            fail("the sprite list is not empty before the global sprites are constructed");
        std::atexit(checkEmptyAfterDestruction);
    }
};

// Initialised before every object of ordinary priority, the game's globals among them.
__attribute__((init_priority(101))) ListCheck listCheck;

}  // namespace

int main()
{
    const Sprite* s = spriteList.head;
    auto expect = [&](const Sprite* sprite, const char* what) {
        if (s != sprite)
            fail(what);
        if (s->active != 1)
            fail("a sprite is not active after construction");
        s = s->next;
    };
    expect(&ballSprite, "ballSprite is not first");
    expect(&paddleSprite, "paddleSprite is not second");
    for (const Sprite& brick : brickSprites)
        expect(&brick, "the bricks do not follow in index order");
    for (const Sprite& wall : wallSprites)
        expect(&wall, "the walls do not follow in index order");
    if (s != nullptr || spriteList.tail != &wallSprites[3])
        fail("wallSprites[3] is not the last sprite");
    int count = 0;
    for (const Sprite* back = spriteList.tail; back != nullptr; back = back->prev)
        ++count;
    if (count != 206)
        fail("walking back from the tail does not give 206 sprites");
    std::puts("global_sprites_check: 206 sprites in construction order");
    return 0;
}
