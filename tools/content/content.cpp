// Making the default content from its sources and laying it out as the game reads it.
#include "content/content.h"

#include <filesystem>
#include <fstream>
#include <map>

#include "common/pcx_writer.h"
#include "content/asset_text.h"
#include "content/backgrounds.h"
#include "content/canvas.h"
#include "content/content_palette.h"
#include "content/dialogs.h"
#include "content/font.h"
#include "content/levels.h"
#include "content/sprites.h"
#include "content/status_bar.h"

namespace fs = std::filesystem;

namespace {

// Turns the text sources into the files the game reads. The five sources are parsed before the
// first folder or file is made, so a mistake found in parsing leaves the output as it was. After
// that the pictures are drawn and written one by one through PictureWriter, and DATA.BIN follows
// last. An exception in this second half, such as a missing sprite, leaves the files written so
// far in place.
const IndexedPicture& sprite(const std::map<std::string, IndexedPicture>& sprites, const std::string& name)
{
    const auto found = sprites.find(name);
    if (found == sprites.end())
        throw AssetError("sprites.txt has no sprite named " + name);
    return found->second;
}

class PictureWriter {
public:
    PictureWriter(const fs::path& gameDir, const PcxColourTable& colours) : dir_(gameDir), colours_(colours) {}

    void write(const std::string& relativeName, const IndexedPicture& picture) const
    {
        const fs::path path = dir_ / relativeName;
        if (!writePcx(path.string(), picture, colours_))
            throw std::runtime_error(path.string() + ": cannot write");
    }

private:
    fs::path dir_;
    // Held by reference, so the colour table must outlive the writer; writeContent keeps both as
    // locals, the table declared first.
    const PcxColourTable& colours_;
};

}  // namespace

int writeContent(const std::string& assetDir, const std::string& gameDir)
{
    const fs::path assets(assetDir);
    auto source = [&](const char* name) { return readAssetFile((assets / name).string()); };
    const ContentPalette palette = ContentPalette::fromAssets(source("palette.txt"));
    const BitmapFont font = BitmapFont::fromAssets(source("font.txt"));
    const std::map<std::string, IndexedPicture> sprites = spritesFromAssets(source("sprites.txt"), palette);
    const std::vector<DialogText> dialogTexts = dialogsFromAssets(source("dialogs.txt"));
    const std::vector<LevelSource> levels = levelsFromAssets(source("levels.txt"));

    fs::create_directories(fs::path(gameDir) / "data");
    const PcxColourTable colours = palette.fileTable();
    const PictureWriter out(gameDir, colours);

    out.write("data/STATUS.PCX", makeStatusBar(palette, font, sprite(sprites, "BALLE"), sprite(sprites, "SPEEDBOX")));
    for (const char* name : {"BARRE", "BALLE", "BRIQUE0", "BRIQUE1", "BRIQUE2", "SPEEDBOX"})
        out.write(std::string("data/") + name + ".PCX", sprite(sprites, name));
    const std::vector<IndexedPicture> dialogs = makeDialogs(dialogTexts, palette, font);
    // makeDialogs returns its pictures in the order of the texts, which is what lets index i pair
    // a picture with its name.
    for (std::size_t i = 0; i < dialogs.size(); ++i)
        out.write("data/" + dialogTexts[i].name + ".PCX", dialogs[i]);

    for (std::size_t i = 0; i < levels.size(); ++i) {
        // The recipe is called without a null test because levelsFromAssets has already refused
        // names that findBackgroundRecipe does not know.
        const IndexedPicture background = findBackgroundRecipe(levels[i].recipe)(palette);
        // Every erase copies the background and skips index 0, so a 0 here would leave trails.
        if (countIndex(background, 0) != 0)
            throw std::runtime_error("background recipe " + levels[i].recipe + " drew index 0");
        // The name comes from the same level index that levelFileText uses for its path lines, so
        // the two must keep the same order.
        out.write(backgroundFileName(static_cast<int>(i)), background);
    }

    const fs::path levelFile = fs::path(gameDir) / "DATA.BIN";
    // Binary mode keeps the "\r\n" line ends as they are; in text mode Windows would write
    // "\r\r\n".
    std::ofstream file(levelFile, std::ios::binary);
    file << levelFileText(levels);
    // A failed open leaves the stream in a failed state as well, so this test also catches a file
    // that could not be created.
    if (!file)
        throw std::runtime_error(levelFile.string() + ": cannot write");
    return static_cast<int>(levels.size());
}
