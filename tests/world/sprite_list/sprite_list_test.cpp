// The SpriteList with no global sprite: sprites that link themselves in when built and unlink
// themselves, from wherever they stand, when destroyed.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <vector>

#include "world/sprite.h"

namespace {

// The limit of 100 is far above what these tests build. It makes a list that has been linked into
// a ring end in a failed comparison instead of an endless loop.
std::vector<const Sprite*> forward()
{
    std::vector<const Sprite*> sprites;
    for (const Sprite* s = spriteList.head; s != nullptr && sprites.size() < 100; s = s->next)
        sprites.push_back(s);
    return sprites;
}

// Follows prev from the tail but inserts at the front, so the result is in head-to-tail order and
// can be compared with forward() directly. A difference means that next and prev disagree.
std::vector<const Sprite*> backward()
{
    std::vector<const Sprite*> sprites;
    for (const Sprite* s = spriteList.tail; s != nullptr && sprites.size() < 100; s = s->prev)
        sprites.insert(sprites.begin(), s);
    return sprites;
}

TEST(SpriteList, IsEmptyWithoutSprites)
{
    EXPECT_EQ(spriteList.head, nullptr);
    EXPECT_EQ(spriteList.tail, nullptr);
}

TEST(SpriteList, SpritesJoinAtTheTailActive)
{
    {
        Sprite a;
        EXPECT_EQ(spriteList.head, &a);
        EXPECT_EQ(spriteList.tail, &a);
        EXPECT_EQ(a.prev, nullptr);
        EXPECT_EQ(a.next, nullptr);
        EXPECT_EQ(a.active, 1);
        Sprite b;
        Sprite c;
        // Both directions are checked because each link is stored twice, as the next of one sprite
        // and the prev of its neighbour.
        EXPECT_EQ(forward(), (std::vector<const Sprite*>{&a, &b, &c}));
        EXPECT_EQ(backward(), forward());
        EXPECT_EQ(b.prev, &a);
        EXPECT_EQ(b.next, &c);
        EXPECT_EQ(c.active, 1);
        // Nothing but the flag and the links is set: the rest starts at zero.
        EXPECT_EQ(c.x + c.y + c.width + c.height + c.value, 0);
        EXPECT_EQ(c.image, nullptr);
    }
    // Destroyed in the reverse of construction: each takes the tail, and the list ends empty.
    EXPECT_EQ(spriteList.head, nullptr);
    EXPECT_EQ(spriteList.tail, nullptr);
}

// The sprites are held by pointers so that they can be destroyed in an order of the test's
// choosing; locals would always go last to first.
TEST(SpriteList, DestroyingTheMiddleSpriteJoinsItsNeighbours)
{
    auto first = std::make_unique<Sprite>();
    auto second = std::make_unique<Sprite>();
    auto third = std::make_unique<Sprite>();
    second.reset();
    EXPECT_EQ(spriteList.head, first.get());
    EXPECT_EQ(first->next, third.get());
    EXPECT_EQ(third->prev, first.get());
    EXPECT_EQ(spriteList.tail, third.get());
    EXPECT_EQ(forward(), backward());
    third.reset();
    first.reset();
    EXPECT_EQ(spriteList.head, nullptr);
    EXPECT_EQ(spriteList.tail, nullptr);
}

// Removing an end sprite has to move the list's own pointer and also clear the neighbour's link,
// or the walk would run on into a destroyed sprite. The last reset takes a sprite that is head and
// tail at once.
TEST(SpriteList, DestroyingTheHeadOrTheTailMovesIt)
{
    std::optional<Sprite> a, b, c;
    a.emplace();
    b.emplace();
    c.emplace();
    a.reset();
    EXPECT_EQ(spriteList.head, &*b);
    EXPECT_EQ(b->prev, nullptr);
    c.reset();
    EXPECT_EQ(spriteList.tail, &*b);
    EXPECT_EQ(b->next, nullptr);
    b.reset();
    EXPECT_EQ(spriteList.head, nullptr);
    EXPECT_EQ(spriteList.tail, nullptr);
}

TEST(SpriteList, SpriteBuiltAfterAnotherWasDestroyedJoinsAtTheTail)
{
    auto a = std::make_unique<Sprite>();
    auto b = std::make_unique<Sprite>();
    a.reset();
    Sprite c;
    EXPECT_EQ(forward(), (std::vector<const Sprite*>{b.get(), &c}));
    EXPECT_EQ(backward(), forward());
}

TEST(SpriteList, TheArrayOfTheListHoldsItsSpritesInItsOrder)
{
    // Copies the span into a vector, both to compare it with forward() and so as not to hold a
    // view of the array while sprites come and go.
    const auto inArray = [] {
        const std::span<Sprite* const> sprites = spritesInListOrder();
        return std::vector<const Sprite*>(sprites.begin(), sprites.end());
    };
    EXPECT_TRUE(inArray().empty());
    std::vector<std::unique_ptr<Sprite>> sprites;
    for (int i = 0; i < 6; ++i)
        sprites.push_back(std::make_unique<Sprite>());
    EXPECT_EQ(inArray(), forward());
    // The middle, the head and the tail go; one more comes.
    for (const std::size_t gone : {2u, 0u, 5u}) {
        // The emptied slots stay in the vector as null pointers, so the indices 2, 0 and 5 still
        // mean the sprites first built there. Six less three plus one gives the 4 expected below.
        sprites[gone].reset();
        EXPECT_EQ(inArray(), forward());
    }
    sprites.push_back(std::make_unique<Sprite>());
    EXPECT_EQ(inArray(), forward());
    EXPECT_EQ(inArray().size(), 4u);
    sprites.clear();
    EXPECT_TRUE(inArray().empty());
}

// The query as first written: along the links, the four corners in turn with containsPoint.
Sprite* fourCornerWalk(Sprite& mover, std::int16_t x, std::int16_t y)
{
    // The sum is made in int and then cut to 16 bits, so it can wrap: x = 32767 with a width of 2
    // gives -32768. A width of 0 puts the right corner at x - 1.
    const auto right = static_cast<std::int16_t>(x + mover.width - 1);
    const auto bottom = static_cast<std::int16_t>(y + mover.height - 1);
    // The mover is left out by its address, so its own flag plays no part. The first match in list
    // order wins, whichever corner touched it.
    for (Sprite* s = spriteList.head; s != nullptr; s = s->next)
        if (s != &mover && s->active != 0 &&
            (containsPoint(*s, x, y) || containsPoint(*s, x, bottom) || containsPoint(*s, right, y) ||
             containsPoint(*s, right, bottom)))
            return s;
    return nullptr;
}

TEST(SpriteList, QueryFindsWhatTheFourCornerWalkFinds)
{
    // Sizes of 0, negative ones and sums that wrap past 16 bits among them.
    std::mt19937 random(14);
    // Both bounds are included. The fixed seed repeats the same sequence on each run, so a failing
    // query number can be found again.
    auto any = [&](int low, int high) { return static_cast<std::int16_t>(std::uniform_int_distribution<int>(low, high)(random)); };
    auto edge = [&] { return std::array<std::int16_t, 4>{-32768, 32767, 0, -1}[static_cast<std::size_t>(any(0, 3))]; };
    std::vector<std::unique_ptr<Sprite>> sprites;
    for (int i = 0; i < 40; ++i) {
        auto& s = *sprites.emplace_back(std::make_unique<Sprite>());
        // About one field in ten takes an extreme value, 0 or -1; the others stay around the
        // screen, where hits are frequent enough to matter.
        s.x = any(0, 9) == 0 ? edge() : any(-20, 340);
        s.y = any(0, 9) == 0 ? edge() : any(-20, 220);
        s.width = any(0, 9) == 0 ? edge() : any(-2, 60);
        s.height = any(0, 9) == 0 ? edge() : any(-2, 30);
        s.active = static_cast<std::uint8_t>(any(0, 3) != 0);
    }
    for (int n = 0; n < 20000; ++n) {
        Sprite& mover = *sprites[static_cast<std::size_t>(any(0, 39))];
        const std::int16_t x = any(0, 19) == 0 ? edge() : any(-30, 350);
        const std::int16_t y = any(0, 19) == 0 ? edge() : any(-30, 230);
        // Compares the sprite returned, not just whether there was a hit, so a wrong priority
        // among overlapping sprites fails too.
        ASSERT_EQ(findCollision(mover, x, y), fourCornerWalk(mover, x, y)) << "query " << n;
    }
}

TEST(SpriteList, QueryWithACellGridFindsWhatTheFourCornerWalkFinds)
{
    // Grids of cells narrower, as wide and wider than their pitch (overlapping), empty cells, a
    // last row part full, a sprite before the cells and two after, movers inside and outside.
    std::mt19937 random(27);
    auto any = [&](int low, int high) { return static_cast<std::int16_t>(std::uniform_int_distribution<int>(low, high)(random)); };
    for (int layout = 0; layout < 60; ++layout) {
        // The order of the declarations is the order of the list: the ball, the 23 cells, then the
        // two walls. All of them unlink at the end of each round, so the next layout starts from
        // an empty list.
        Sprite ball;
        ball.width = any(-1, 12);
        ball.height = any(-1, 12);
        auto cells = std::make_unique<std::array<Sprite, 23>>();
        Sprite wallA, wallB;
        for (Sprite* wall : {&wallA, &wallB}) {
            wall->x = any(-10, 200);
            wall->y = any(-10, 150);
            wall->width = any(0, 80);
            wall->height = any(0, 40);
        }
        // 23 is prime, so any number of columns from 2 to 7 leaves the last row part full; with 7
        // columns it holds 2 cells.
        const std::int16_t columns = any(1, 7);
        const std::int16_t pitchX = any(1, 20), pitchY = any(1, 12);
        const std::int16_t width = any(0, 25), height = any(0, 15);
        const std::int16_t left = any(-30, 100), top = any(-30, 100);
        for (std::size_t i = 0; i < cells->size(); ++i) {
            Sprite& cell = (*cells)[i];
            // Row by row from the top left: with 4 columns, cell 9 is in column 1 of row 2.
            cell.x = static_cast<std::int16_t>(left + static_cast<int>(i) % columns * pitchX);
            cell.y = static_cast<std::int16_t>(top + static_cast<int>(i) / columns * pitchY);
            cell.width = width;
            cell.height = height;
            cell.active = static_cast<std::uint8_t>(any(0, 2) != 0);
        }
        // Called once the cells have their places and sizes, since it is the finished grid that is
        // to be indexed.
        indexCellGrid(*cells, columns);
        // Done in 6 of the 60 layouts, after the indexing, so the cells no longer form the grid
        // that was indexed. The answers must still match the plain walk.
        if (layout % 10 == 9)  // a cell moved: the walk takes over
            setPosition((*cells)[static_cast<std::size_t>(any(0, 22))], any(-20, 200), any(-20, 150));
        for (int n = 0; n < 400; ++n) {
            // Every fourth query moves a cell instead of the ball, which checks that a mover
            // inside the grid is passed over.
            Sprite& mover = n % 4 == 0 ? (*cells)[static_cast<std::size_t>(any(0, 22))] : ball;
            const std::int16_t x = any(-40, 260), y = any(-40, 200);
            ASSERT_EQ(findCollision(mover, x, y), fourCornerWalk(mover, x, y)) << "layout " << layout << " query " << n;
        }
    }
}

TEST(SpriteList, QueryOnAListOfTheMoverAloneFindsNothing)
{
    EXPECT_EQ(spriteList.head, nullptr);
    Sprite mover;
    mover.width = 10;
    mover.height = 10;
    EXPECT_EQ(findCollision(mover, 0, 0), nullptr);  // never itself
    EXPECT_EQ(mover.active, 1);
    Sprite other;
    other.width = 2;
    other.height = 2;
    // The mover's far corner is at -9 + 10 - 1 = 0, so it just touches the top left pixel of the
    // other sprite, which stands at (0, 0).
    EXPECT_EQ(findCollision(mover, -9, -9), &other);
}

}  // namespace
