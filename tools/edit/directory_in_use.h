// The game directory in use for one piece of work, and the one before it given back after.
#pragma once

#include "platform/game_directory.h"

class DirectoryInUse {
public:
    explicit DirectoryInUse(GameDirectory directory) : before_(gameDirectory())
    {
        useGameDirectory(std::move(directory));
    }
    ~DirectoryInUse() { useGameDirectory(before_); }
    DirectoryInUse(const DirectoryInUse&) = delete;
    DirectoryInUse& operator=(const DirectoryInUse&) = delete;

private:
    GameDirectory before_;
};
