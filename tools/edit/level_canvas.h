// The level as the game draws it, at 4:3 and sharp, painted on with the mouse.
#pragma once

struct EditSession;
struct SDL_Renderer;
struct SDL_Texture;

class LevelCanvas {
public:
    explicit LevelCanvas(SDL_Renderer* renderer);
    ~LevelCanvas();
    LevelCanvas(const LevelCanvas&) = delete;
    LevelCanvas& operator=(const LevelCanvas&) = delete;

    // Draws the level into the space left in the current ImGui window, `reserveBelow` pixels
    // kept free under it, and turns the mouse over it into strokes.
    void show(EditSession& session, float reserveBelow);

private:
    void upload(EditSession& session);

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    unsigned long long uploaded_ = ~0ull;
    int uploadedLevel_ = -1;
};
