// The level list, the brick kinds, the backgrounds, the level's facts and the pack's findings.
#include "edit/side_panels.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/globals.h"
#include "edit/edit_session.h"
#include "gfx/image.h"
#include "shell/startup.h"

namespace {

// Draws the editor's side panels with Dear ImGui, whose widgets are built anew each frame and
// report a click as their return value. The panels share one EditSession: `level` is the selected
// level and `kind` the chosen brick, while changes to the pack go through its Editor. The findings
// in `diagnostics` colour the rows of the level list and, when clicked, move the selection.
// PictureShelf turns DOS paths into textures for the brick and background buttons and keeps them
// between frames.
constexpr float kThumbnailWidth = 128;
constexpr ImU32 kErrorColour = IM_COL32(255, 110, 110, 255);
constexpr ImU32 kWarningColour = IM_COL32(240, 200, 90, 255);

// The worst finding of a level: 2 an error, 1 a warning, 0 none.
int worstFindingOf(const EditSession& session, int level)
{
    int worst = 0;
    // Findings that belong to no one level carry -1 and so match no row of the list.
    for (const LevelDiagnostic& d : session.diagnostics)
        if (d.level == level)
            worst = std::max(worst, d.severity == Severity::Error ? 2 : 1);
    return worst;
}

// The fixed picture the game draws a brick of `hitPoints` with.
std::string brickPictureFile(int hitPoints)
{
    // The match is by address: the fixed picture whose image is the brickImages entry for these
    // hit points. `hitPoints` must be at least 1, because entry 0 is for one hit point;
    // showBrickKinds asks for 1 to 3.
    for (const FixedPicture& picture : fixedPictures())
        if (picture.image == &brickImages[static_cast<std::size_t>(hitPoints - 1)])
            return picture.fileName;
    return {};
}

int bricksIn(const PackLevel& level)
{
    // A cell holding 0 has no brick; any other value counts as one brick, however many hit points
    // it has.
    return static_cast<int>(
        std::count_if(level.bricks.begin(), level.bricks.end(), [](std::uint8_t v) { return v != 0; }));
}

}  // namespace

PictureShelf::~PictureShelf()
{
    // SDL_DestroyRenderer frees the textures made with it, so the shelf has to be destroyed before
    // its renderer. Null entries stand for pictures that could not be made into textures.
    for (auto& [path, texture] : textures_)
        if (texture != nullptr)
            SDL_DestroyTexture(texture);
}

SDL_Texture* PictureShelf::texture(EditSession& session, const std::string& dosPath)
{
    // A stored null counts as found too, so an unreadable picture is not loaded again on every
    // frame. Entries stay for the life of the shelf.
    if (const auto found = textures_.find(dosPath); found != textures_.end())
        return found->second;
    SDL_Texture* texture = nullptr;
    if (const std::optional<RgbPicture> picture = session.view.picture(session.editor, dosPath)) {
        texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STATIC, picture->width,
                                    picture->height);
        if (texture != nullptr) {
            // RGB24 has three bytes to a pixel and the rows have no padding, so a picture 320 wide
            // has a pitch of 960 bytes.
            SDL_UpdateTexture(texture, nullptr, picture->rgb.data(), picture->width * 3);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        }
    }
    textures_[dosPath] = texture;
    return texture;
}

void showLevelList(EditSession& session)
{
    Editor& editor = session.editor;
    ImGui::TextUnformatted("Levels");
    // Room under the list for its two rows of buttons and the row of the pack's own.
    if (ImGui::BeginChild("level list", ImVec2(0, -ImGui::GetFrameHeightWithSpacing() * 3.4f), true)) {
        for (int i = 0; i < editor.levelCount(); ++i) {
            const PackLevel& level = editor.level(i);
            char label[400];
            // ImGui does not draw what follows "##" but makes it part of the row's identity. The
            // number shown counts from 1, while `i` and `session.level` count from 0.
            std::snprintf(label, sizeof label, "%2d  %s  (%d)##level%d", i + 1, level.backgroundPath.c_str(),
                          bricksIn(level), i);
            // The same unchanged value decides both the push and the pop below, which keeps
            // ImGui's style stack balanced.
            const int worst = worstFindingOf(session, i);
            if (worst > 0)
                ImGui::PushStyleColor(ImGuiCol_Text, worst == 2 ? kErrorColour : kWarningColour);
            if (ImGui::Selectable(label, session.level == i))
                session.level = i;
            if (worst > 0)
                ImGui::PopStyleColor();
        }
    }
    // EndChild must be called whatever BeginChild returned, so it stands outside the `if`.
    ImGui::EndChild();
    const bool some = editor.levelCount() > 0;
    if (ImGui::Button("Add")) {
        // On the background of the level it follows, or the first picture there is.
        const std::vector<std::string> choices = editor.backgroundChoices();
        const std::string background = some              ? editor.level(session.level).backgroundPath
                                       : choices.empty() ? std::string()
                                                         : choices.front();
        // addLevel may leave the list as it is, so the count tells whether a level was added. With
        // level 3 selected the new one goes in at 4 and becomes the selection; in an empty list it
        // goes in at 0.
        const int before = editor.levelCount();
        editor.addLevel(some ? session.level + 1 : 0, background);
        if (editor.levelCount() > before)  // not past the 25 levels the game reads
            session.level = some ? session.level + 1 : 0;
    }
    ImGui::SameLine();
    // The button stands first in the condition so that it is drawn even when there is no level to
    // act on.
    if (ImGui::Button("Duplicate") && some) {
        const int before = editor.levelCount();
        editor.duplicateLevel(session.level);
        if (editor.levelCount() > before)
            ++session.level;
    }
    ImGui::SameLine();
    if (ImGui::Button("Delete") && some)
        editor.deleteLevel(session.level);
    // The first level cannot go up. After a move the selection changes with it, so it stays on the
    // same level at its new place.
    if (ImGui::Button("Move up") && session.level > 0) {
        editor.moveLevel(session.level, -1);
        --session.level;
    }
    ImGui::SameLine();
    // With five levels, index 4 gives 5 < 5 and nothing moves; an empty list fails the test as
    // well.
    if (ImGui::Button("Move down") && session.level + 1 < editor.levelCount()) {
        editor.moveLevel(session.level, 1);
        ++session.level;
    }
}

void showBrickKinds(EditSession& session, PictureShelf& shelf)
{
    ImGui::TextUnformatted("Bricks (left paints, right clears)");
    for (int kind = 1; kind <= 9; ++kind) {
        // Gives each button an identity of its own, whatever texture or text it shows.
        ImGui::PushID(kind);
        // Kept in a variable because a press changes `session.kind` before the pop: testing the
        // kind again there could pop a colour that was never pushed.
        const bool chosen = session.kind == kind;
        if (chosen)
            ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive));
        // 1 to 3 show the picture the game draws them with; above 3 the game draws none.
        SDL_Texture* texture = kind <= 3 ? shelf.texture(session, brickPictureFile(kind)) : nullptr;
        bool pressed = false;
        if (texture != nullptr)
            pressed = ImGui::ImageButton(texture, ImVec2(32, 16));
        else
            pressed = ImGui::Button(std::to_string(kind).c_str(), ImVec2(38, 22));
        if (ImGui::IsItemHovered())
            ImGui::SetTooltip("%d hit point%s%s (key %d)", kind, kind == 1 ? "" : "s",
                              kind > 3 ? ": no picture in the game until 3 are left" : "", kind);
        if (pressed)
            session.kind = static_cast<std::uint8_t>(kind);
        if (chosen)
            ImGui::PopStyleColor();
        ImGui::PopID();
        // Breaks the row after 5 and ends it after 9, giving rows of five and four buttons.
        if (kind % 5 != 0 && kind != 9)
            ImGui::SameLine();
    }
    ImGui::Checkbox("Mirror left and right", &session.mirror);
    ImGui::Checkbox("Outline the cells", &session.outline);
}

void showBackgrounds(EditSession& session, PictureShelf& shelf)
{
    Editor& editor = session.editor;
    ImGui::TextUnformatted("Background");
    // Everything below needs a selected level to compare with or change.
    if (editor.levelCount() == 0)
        return;
    if (ImGui::BeginChild("backgrounds", ImVec2(0, -ImGui::GetFrameHeightWithSpacing() * 2.2f), true)) {
        // Each thumbnail is allowed 128 + 12 = 140 pixels: a panel 450 wide holds three, and one
        // narrower than 140 still gets one column.
        const float across = std::max(1.0f, std::floor(ImGui::GetContentRegionAvail().x / (kThumbnailWidth + 12)));
        int column = 0;
        for (const std::string& path : editor.backgroundChoices()) {
            ImGui::PushID(path.c_str());
            ImGui::BeginGroup();
            const bool chosen = editor.level(session.level).backgroundPath == path;
            SDL_Texture* texture = shelf.texture(session, path);
            if (chosen)
                ImGui::PushStyleColor(ImGuiCol_Button, IM_COL32(240, 200, 90, 255));
            const ImVec2 size(kThumbnailWidth, kThumbnailWidth * 3 / 4);
            // A picture that cannot be shown gets a "?" button of the same size, so the grid keeps
            // its shape and the path can still be chosen.
            const bool pressed = texture != nullptr ? ImGui::ImageButton(texture, size) : ImGui::Button("?", size);
            if (chosen)
                ImGui::PopStyleColor();
            ImGui::TextUnformatted(path.c_str());
            ImGui::EndGroup();
            if (pressed)
                editor.setBackground(session.level, path);
            ImGui::PopID();
            // With three across, the first two pictures are each followed by SameLine; the third
            // brings `column` to 3, which starts a new row and resets the count.
            if (++column < static_cast<int>(across))
                ImGui::SameLine();
            else
                column = 0;
        }
    }
    ImGui::EndChild();
    // A negative width makes the field end that many pixels before the right edge, which leaves
    // room for the Import button.
    ImGui::SetNextItemWidth(-90);
    ImGui::InputTextWithHint("##png", "a PNG file, or drop one here", &session.importPath);
    ImGui::SameLine();
    if (ImGui::Button("Import") && !session.importPath.empty()) {
        std::string message;
        // `message` is passed on after a success as well as after a failure; the second argument
        // of say tells the two apart.
        const bool imported = editor.importBackground(session.level, session.importPath, message);
        session.say(message, !imported);
    }
}

void showLevelFacts(const EditSession& session)
{
    // Until a level has been drawn, the numbers in `look` are only their defaults.
    if (!session.look.drawn)
        return;
    // A negative contrast is the mark for no brick seen, not a measurement.
    if (session.look.contrast < 0)
        ImGui::Text("%d bricks, none to be seen", session.look.bricks);
    else
        ImGui::Text("%d bricks; weakest brick contrast %.1f%s", session.look.bricks, session.look.contrast,
                    session.look.contrast < 10 ? " (10 or more reads well)" : "");
}

void showDiagnostics(EditSession& session)
{
    int errors = 0;
    for (const LevelDiagnostic& d : session.diagnostics)
        errors += d.severity == Severity::Error ? 1 : 0;
    // Whatever is not an error counts as a warning, the same split the colours below use: seven
    // findings with two errors make five warnings.
    const int warnings = static_cast<int>(session.diagnostics.size()) - errors;
    ImGui::Text("brickfall-check: %d error%s, %d warning%s", errors, errors == 1 ? "" : "s", warnings,
                warnings == 1 ? "" : "s");
    if (ImGui::BeginChild("diagnostics", ImVec2(0, 0), true)) {
        for (std::size_t i = 0; i < session.diagnostics.size(); ++i) {
            const LevelDiagnostic& d = session.diagnostics[i];
            ImGui::PushStyleColor(ImGuiCol_Text, d.severity == Severity::Error ? kErrorColour : kWarningColour);
            // The index keeps two findings with the same text apart for ImGui.
            ImGui::PushID(static_cast<int>(i));
            // A finding of the whole pack can be clicked too, but its level of -1 must not become
            // the selection.
            if (ImGui::Selectable(d.text.c_str(), false) && d.level >= 0)
                session.level = d.level;
            if (ImGui::IsItemHovered())
                ImGui::SetTooltip("%s", d.text.c_str());
            ImGui::PopID();
            ImGui::PopStyleColor();
        }
    }
    ImGui::EndChild();
}
