// The SpriteList: sprites append themselves when constructed and unlink themselves when destroyed.
#include "world/sprite.h"

// Null before any constructor runs, so sprites of static storage can append in any unit.
constinit SpriteList spriteList{nullptr, nullptr};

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
}
