// The SpriteList: sprites append themselves when constructed and unlink themselves when destroyed.
#include "world/sprite.h"

#include <algorithm>
#include <vector>

// Null before any constructor runs, so sprites of static storage can append in any unit.
constinit SpriteList spriteList{nullptr, nullptr};

namespace {

std::vector<Sprite*>& listOrder()
{
    // Made by the first sprite and never destroyed: the last sprites unlink themselves at exit.
    static auto* const sprites = new std::vector<Sprite*>;
    return *sprites;
}

}  // namespace

std::span<Sprite* const> spritesInListOrder() { return listOrder(); }

Sprite::Sprite()
{
    if (spriteList.head == nullptr) {
        spriteList.head = this;
        prev = nullptr;
    } else {
        spriteList.tail->next = this;
        prev = spriteList.tail;
    }
    next = nullptr;
    spriteList.tail = this;
    active = 1;
    listOrder().push_back(this);
    forgetCellGrid();
}

Sprite::~Sprite()
{
    if (spriteList.head == this)
        spriteList.head = next;
    if (spriteList.tail == this)
        spriteList.tail = prev;
    if (prev != nullptr)
        prev->next = next;
    if (next != nullptr)
        next->prev = prev;
    prev = nullptr;
    next = nullptr;
    forgetCellGrid();
    // Sprites mostly go in the reverse of their coming: look from the tail.
    std::vector<Sprite*>& order = listOrder();
    order.erase(std::find(order.rbegin(), order.rend(), this).base() - 1);
}
