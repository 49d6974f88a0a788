// The level canvas: the game's own screen of the level, the cells' outline, and painting.
#include "edit/level_canvas.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cstdio>

#include "edit/brick_strokes.h"
#include "edit/edit_session.h"
#include "platform/video.h"
#include "world/playfield.h"

namespace {

// The cell under a point of the screen (320 x 200 units), or -1. The game shows its row y on
// screen row y + 1.
int cellAt(float screenX, float screenY)
{
    // The casts cut toward zero, so -0.5 would pass as column 0; that is why the test below looks
    // at screenX itself. For y the subtraction is enough: 0.5 and -0.5 both become 0, then -1, and
    // are refused, while 1.5 becomes 0, the top row of bricks.
    const int x = static_cast<int>(screenX);
    const int y = static_cast<int>(screenY) - 1;
    if (screenX < 0 || x >= kScreenWidth || y < 0 || y >= kGridRows * kBrickPitchY)
        return -1;
    // Whole-number division drops the position inside the brick; the row is then multiplied by the
    // columns in a row to give the index into the brick map.
    return y / kBrickPitchY * kGridColumns + x / kBrickPitchX;
}

// Columns and rows are shown counting from 1, so cell 0 reads "column 1, row 1". The cell must be
// a valid index, as -1 is not checked here.
void hoverNote(const EditSession& session, int cell)
{
    const int hitPoints = session.editor.level(session.level).bricks[static_cast<std::size_t>(cell)];
    char note[160];
    if (hitPoints == 0)
        std::snprintf(note, sizeof note, "column %d, row %d: no brick", cell % kGridColumns + 1,
                      cell / kGridColumns + 1);
    else
        std::snprintf(note, sizeof note, "column %d, row %d: %d hit point%s%s", cell % kGridColumns + 1,
                      cell / kGridColumns + 1, hitPoints, hitPoints == 1 ? "" : "s",
                      hitPoints > 3 ? " (the game shows no picture for it until 3 are left)" : "");
    ImGui::SetTooltip("%s", note);
}

}  // namespace

// The renderer is borrowed, the texture owned. SDL frees a renderer's textures along with it, so
// the canvas has to be destroyed before its renderer.
LevelCanvas::LevelCanvas(SDL_Renderer* renderer) : renderer_(renderer)
{
    texture_ =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
    if (texture_ != nullptr)
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
}

LevelCanvas::~LevelCanvas()
{
    if (texture_ != nullptr)
        SDL_DestroyTexture(texture_);
}

// Copies the session's picture to the texture only when its generation or its level differs from
// the last one taken. The level counts as well because another level can be chosen without any
// edit.
void LevelCanvas::upload(EditSession& session)
{
    if (texture_ == nullptr || (uploaded_ == session.lookGeneration && uploadedLevel_ == session.lookLevel))
        return;
    if (session.look.drawn)
        SDL_UpdateTexture(texture_, nullptr, session.look.screen.data(), kScreenWidth * 3);
    // Noted even when the level could not be drawn: the texture then keeps its old picture, which
    // show covers with a grey box instead.
    uploaded_ = session.lookGeneration;
    uploadedLevel_ = session.lookLevel;
}

void LevelCanvas::show(EditSession& session, float reserveBelow)
{
    upload(session);
    const ImVec2 room = ImGui::GetContentRegionAvail();
    // 4:3, as a VGA monitor showed mode 13h, each pixel a sharp block.
    const float width = std::max(160.0f, std::min(room.x, (room.y - reserveBelow) * 4.0f / 3.0f));
    // With 1000 x 700 free and 100 reserved, the height allows 600 * 4 / 3 = 800, so the picture
    // is 800 x 600. The floor of 160 keeps the size above zero in a tiny window, as the mouse
    // position is divided by it further down.
    const float height = width * 3.0f / 4.0f;
    const ImVec2 corner = ImGui::GetCursorScreenPos();
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const ImVec2 end(corner.x + width, corner.y + height);
    if (session.look.drawn)
        draw->AddImage(texture_, corner, end);
    else
        draw->AddRectFilled(corner, end, IM_COL32(40, 40, 40, 255));
    // Takes the mouse over the picture, so that a drag paints instead of moving the window. The
    // IsItem calls below ask about the last item submitted, so no other widget may come between.
    ImGui::InvisibleButton("level", ImVec2(width, height),
                           ImGuiButtonFlags_MouseButtonLeft | ImGuiButtonFlags_MouseButtonRight);
    // At 800 x 600 a unit is 2.5 pixels wide and 3 high, so the two directions need their own
    // scale.
    const float unitX = width / kScreenWidth;
    const float unitY = height / kScreenHeight;
    if (!session.look.drawn) {
        draw->AddText(ImVec2(corner.x + 12, corner.y + 12), IM_COL32(255, 160, 160, 255),
                      ("The game cannot draw this level: " + session.look.problem).c_str());
    }
    // The grid, and the hit points of the bricks that the game draws no picture for.
    if (session.outline)
        for (int cell = 0; cell < kBrickMapSize; ++cell) {
            const float x = corner.x + static_cast<float>(cell % kGridColumns * kBrickPitchX) * unitX;
            // The added 1 is the same one-row shift that cellAt takes off; the two must agree or
            // the outline would not match the cell painted.
            const float y = corner.y + static_cast<float>(cell / kGridColumns * kBrickPitchY + 1) * unitY;
            draw->AddRect(ImVec2(x, y), ImVec2(x + kBrickPitchX * unitX, y + kBrickPitchY * unitY),
                          IM_COL32(255, 255, 255, 70));
            const int hitPoints = session.editor.level(session.level).bricks[static_cast<std::size_t>(cell)];
            if (hitPoints > 3) {
                // One character is enough only for values up to 9: 7 gives "7".
                const char digit[2] = {static_cast<char>('0' + hitPoints), '\0'};
                const ImVec2 size = ImGui::CalcTextSize(digit);
                draw->AddText(ImVec2(x + (kBrickPitchX * unitX - size.x) / 2, y + (kBrickPitchY * unitY - size.y) / 2),
                              IM_COL32(255, 255, 255, 220), digit);
            }
        }

    const ImVec2 mouse = ImGui::GetIO().MousePos;
    // Window pixels become screen units: 100 pixels right of the corner at 2.5 pixels a unit is x
    // = 40.
    const int cell = cellAt((mouse.x - corner.x) / unitX, (mouse.y - corner.y) / unitY);
    Editor& editor = session.editor;
    // True only on the frame of the press, so a press that misses the cells starts no stroke, even
    // if it is then dragged onto them.
    if (ImGui::IsItemActivated() && cell >= 0) {
        // With both buttons down the stroke paints; only the right one alone clears.
        const bool clearing = ImGui::IsMouseDown(ImGuiMouseButton_Right) && !ImGui::IsMouseDown(ImGuiMouseButton_Left);
        editor.startStroke(session.level, cell, clearing ? 0 : session.kind, session.mirror);
    } else if (ImGui::IsItemActive() && editor.inStroke() && cell >= 0) {
        // Shift is read on each frame, so it can be pressed or let go in mid-stroke. While the
        // mouse is off the cells nothing is painted, and on its return the run goes on from the
        // last cell reached.
        editor.continueStroke(cell, ImGui::GetIO().KeyShift);
    }
    // Looks at the buttons, not at the cell, so a stroke also ends when they are let go outside
    // the picture.
    if (editor.inStroke() && !ImGui::IsMouseDown(ImGuiMouseButton_Left) && !ImGui::IsMouseDown(ImGuiMouseButton_Right))
        editor.endStroke();
    if (ImGui::IsItemHovered() && cell >= 0 && !editor.inStroke()) {
        const float x = corner.x + static_cast<float>(cell % kGridColumns * kBrickPitchX) * unitX;
        const float y = corner.y + static_cast<float>(cell / kGridColumns * kBrickPitchY + 1) * unitY;
        draw->AddRect(ImVec2(x, y), ImVec2(x + kBrickPitchX * unitX, y + kBrickPitchY * unitY),
                      IM_COL32(255, 255, 0, 200), 0, 0, 2);
        hoverNote(session, cell);
    }
}
