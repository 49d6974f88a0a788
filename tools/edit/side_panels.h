// The panels around the level: the list of levels, the bricks and backgrounds to choose from, and
// the pack's findings.
#pragma once

#include <map>
#include <string>

struct EditSession;
struct SDL_Renderer;
struct SDL_Texture;

// Pictures of the pack as textures, each made once.
class PictureShelf {
public:
    explicit PictureShelf(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~PictureShelf();
    PictureShelf(const PictureShelf&) = delete;
    PictureShelf& operator=(const PictureShelf&) = delete;

    // Null when the picture cannot be read.
    SDL_Texture* texture(EditSession& session, const std::string& dosPath);

private:
    SDL_Renderer* renderer_;
    std::map<std::string, SDL_Texture*> textures_;
};

void showLevelList(EditSession& session);
void showBrickKinds(EditSession& session, PictureShelf& shelf);
void showBackgrounds(EditSession& session, PictureShelf& shelf);
void showLevelFacts(const EditSession& session);
void showDiagnostics(EditSession& session);
