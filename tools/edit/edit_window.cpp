// The window's loop: events and shortcuts, the panels laid out, the title, the question before
// closing with unsaved changes.
#include "edit/edit_window.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <cstdio>
#include <memory>
#include <string>

#include "edit/edit_session.h"
#include "edit/level_canvas.h"
#include "edit/side_panels.h"
#include "edit/test_play.h"
#include "platform/host/display.h"

namespace {

// Runs the level editor's window on SDL and Dear ImGui. runEditorWindow starts SDL and hands over
// to EditorWindow::run, whose loop waits for events, passes them to handle and then draws one
// frame. The EditSession is the state shared with the panels: they and the shortcuts change it,
// and the next frame's refresh brings the derived views up to date. Closing and test play are only
// flagged when asked for, and the loop acts on the flags afterwards.
constexpr int kFirstWidth = 1280;
constexpr int kFirstHeight = 800;
constexpr float kSideWidth = 300;
constexpr float kToolsWidth = 330;
constexpr float kFindingsHeight = 160;
constexpr const char* kCloseQuestion = "Unsaved changes";

// Holds the session by reference, so the session must outlive it. The SDL handles are raw pointers
// that run creates and releases, and closed_ is not reset: one object serves one run.
class EditorWindow {
public:
    explicit EditorWindow(EditSession& session) : session_(session) {}
    int run();

private:
    void handle(const SDL_Event& event);
    void shortcut(const SDL_KeyboardEvent& key);
    void frame();
    void layout();
    void closeQuestion();
    bool save();
    void play();
    void askToClose();
    void retitle();

    EditSession& session_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<LevelCanvas> canvas_;
    std::unique_ptr<PictureShelf> shelf_;
    bool asking_ = false;  // the question before closing is to be shown
    bool closed_ = false;
    bool playAsked_ = false;
    std::string title_;
    // Negative until the first mouse event, which tells frame to leave ImGui's own position alone.
    ImVec2 pointer_{-1, -1};  // where the last mouse event put the pointer, in the window
};

int EditorWindow::run()
{
    window_ = SDL_CreateWindow("brickfall-edit", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kFirstWidth,
                               kFirstHeight, SDL_WINDOW_RESIZABLE);
    // A failed window also leaves the renderer null, so the one check below covers both.
    renderer_ = window_ == nullptr ? nullptr : SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ == nullptr) {
        std::fprintf(stderr, "brickfall-edit: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // nothing written beside the pack or in the working folder
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForSDLRenderer(window_);
    ImGui_ImplSDLRenderer_Init(renderer_);
    canvas_ = std::make_unique<LevelCanvas>(renderer_);
    shelf_ = std::make_unique<PictureShelf>(renderer_);
    while (!closed_) {
        SDL_Event event;
        // Asleep until something happens, but a few frames more after it for ImGui to settle.
        if (SDL_WaitEventTimeout(&event, 250) != 0) {
            handle(event);
            // Whatever else is queued is handled before the next frame, so a burst of mouse motion
            // costs one redraw, not one for each event.
            while (SDL_PollEvent(&event) != 0)
                handle(event);
        }
        frame();
        // Play starts here, after the frame is finished, because the button that asks for it is
        // handled between ImGui's NewFrame and Render. The flag is cleared first, so one request
        // plays once.
        if (playAsked_) {
            playAsked_ = false;
            play();
        }
    }
    // Teardown runs against the order of creation: the canvas and the shelf were given the
    // renderer, and the ImGui back-ends need their context, so each goes before what it depends
    // on.
    canvas_.reset();
    shelf_.reset();
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    return 0;
}

// ImGui gets each event first, but its answer is not used: a key typed into a text field still
// reaches shortcut, which has to sort that out itself.
void EditorWindow::handle(const SDL_Event& event)
{
    ImGui_ImplSDL2_ProcessEvent(&event);
    switch (event.type) {
    case SDL_MOUSEMOTION:
        pointer_ = ImVec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        pointer_ = ImVec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        break;
    case SDL_QUIT:
        askToClose();
        break;
    case SDL_WINDOWEVENT:
        // SDL also sends SDL_QUIT when the last window is closed. Asking twice does no harm, since
        // askToClose only sets flags.
        if (event.window.event == SDL_WINDOWEVENT_CLOSE)
            askToClose();
        break;
    case SDL_DROPFILE:
        if (event.drop.file != nullptr) {
            // This copies the name into a std::string before SDL_free releases the event's buffer,
            // which belongs to whoever receives the event. The path stays in the session even when
            // the import fails.
            session_.importPath = event.drop.file;
            std::string message;
            const bool imported = session_.editor.importBackground(session_.level, session_.importPath, message);
            session_.say(message, !imported);
            SDL_free(event.drop.file);
        }
        break;
    case SDL_KEYDOWN:
        shortcut(event.key);
        break;
    default:
        break;
    }
}

void EditorWindow::shortcut(const SDL_KeyboardEvent& key)
{
    // While the question before closing stands, no shortcut may change or save the pack behind it.
    if (asking_)
        return;
    const bool control = (key.keysym.mod & KMOD_CTRL) != 0;
    const bool shift = (key.keysym.mod & KMOD_SHIFT) != 0;
    Editor& editor = session_.editor;
    // While a text field has the keyboard, Ctrl+Z and Ctrl+Y are the field's.
    const bool typing = ImGui::GetIO().WantTextInput;
    // Ctrl+S and F5 work even while a text field has the keyboard; undo, redo and the digits do
    // not. The digit keys have consecutive codes, so SDLK_5 - SDLK_0 gives kind 5.
    if (control && !typing && key.keysym.sym == SDLK_z)
        shift ? editor.redo() : editor.undo();
    else if (control && !typing && key.keysym.sym == SDLK_y)
        editor.redo();
    else if (control && key.keysym.sym == SDLK_s)
        save();
    else if (key.keysym.sym == SDLK_F5)
        playAsked_ = true;
    else if (!control && !typing && key.keysym.sym >= SDLK_1 && key.keysym.sym <= SDLK_9)
        session_.kind = static_cast<std::uint8_t>(key.keysym.sym - SDLK_0);
}

void EditorWindow::askToClose()
{
    if (session_.editor.unsaved())
        asking_ = true;
    else
        closed_ = true;
}

// Returns true only when the editor reports the pack saved; closeQuestion relies on this to decide
// whether the window may go. Either way the outcome becomes the session's message.
bool EditorWindow::save()
{
    std::string problem;
    if (!session_.editor.save(problem)) {
        session_.say("Not saved: " + problem, true);
        return false;
    }
    session_.say("Saved " + session_.editor.directory().path + "/DATA.BIN", false);
    return true;
}

void EditorWindow::play()
{
    if (session_.editor.levelCount() == 0)
        return;
    // F5 can arrive in the middle of a drag, so an open stroke is ended before the level is
    // played.
    session_.editor.endStroke();
    std::string problem;
    if (playLevel(session_, window_, problem))
        session_.say("Played level " + std::to_string(session_.level + 1) + " as it stands", false);
    else
        session_.say("Not played: " + problem, true);
}

// Called for each frame, so the last title is kept and SDL is only told of a change.
void EditorWindow::retitle()
{
    // An asterisk in front while there is something to save, as editors show it.
    const std::string title = (session_.editor.unsaved() ? "*" : "") + session_.packName + " - brickfall-edit";
    if (title != title_) {
        SDL_SetWindowTitle(window_, title.c_str());
        title_ = title;
    }
}

void EditorWindow::frame()
{
    // This has to come before the panels: it brings the level number back into the pack's range
    // and updates the look and the findings they show.
    session_.refresh();
    retitle();
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // The back-end asks for the pointer's place on the whole screen, which some X servers (Xvfb
    // driven by XTest) do not update during a drag: the events' own place is always right.
    ImGuiIO& io = ImGui::GetIO();
    // ImGui marks a missing pointer with a hugely negative position, which is left as it is. The
    // override must stand between the back-end's NewFrame, which writes MousePos, and
    // ImGui::NewFrame, which reads it.
    if (io.MousePos.x > -1e30f && pointer_.x >= 0)
        io.MousePos = pointer_;
    ImGui::NewFrame();
    layout();
    closeQuestion();
    ImGui::Render();
    SDL_SetRenderDrawColor(renderer_, 20, 20, 20, 255);
    SDL_RenderClear(renderer_);
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
    SDL_RenderPresent(renderer_);
}

// One borderless window fills the viewport and holds three columns. ImGui wants End and EndChild
// called whatever Begin and BeginChild returned, so an early return in here would unbalance its
// window stack.
void EditorWindow::layout()
{
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(viewport->WorkPos);
    ImGui::SetNextWindowSize(viewport->WorkSize);
    ImGui::Begin("brickfall-edit", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoBringToFrontOnFocus |
                     ImGuiWindowFlags_NoSavedSettings);
    Editor& editor = session_.editor;

    ImGui::BeginChild("side", ImVec2(kSideWidth, 0));
    showLevelList(session_);
    ImGui::Separator();
    // The button comes first in the condition because calling it is also what draws it; with
    // canUndo in front, it would vanish when there is nothing to undo.
    if (ImGui::Button("Undo") && editor.canUndo())
        editor.undo();
    ImGui::SameLine();
    if (ImGui::Button("Redo") && editor.canRedo())
        editor.redo();
    ImGui::SameLine();
    if (ImGui::Button("Save"))
        save();
    ImGui::SameLine();
    if (ImGui::Button("Play (F5)"))
        playAsked_ = true;
    ImGui::EndChild();

    ImGui::SameLine();
    // A negative width reaches to that distance from the right edge, so the middle takes whatever
    // the two fixed columns leave.
    ImGui::BeginChild("middle", ImVec2(-kToolsWidth, 0));
    // refresh leaves level at 0 for an empty pack, so the number alone does not prove that there
    // is a level to read.
    if (editor.levelCount() > 0) {
        ImGui::Text("Level %d of %d: %s", session_.level + 1, editor.levelCount(),
                    editor.level(session_.level).backgroundPath.c_str());
        canvas_->show(session_, kFindingsHeight + ImGui::GetFrameHeightWithSpacing() * 2);
        showLevelFacts(session_);
    } else {
        ImGui::TextUnformatted("The pack has no level: Add makes one.");
    }
    if (!session_.message.empty()) {
        ImGui::PushStyleColor(ImGuiCol_Text,
                              session_.messageIsProblem ? IM_COL32(255, 110, 110, 255) : IM_COL32(150, 220, 150, 255));
        // The message may hold a path or an error text, so it goes through "%s": a percent sign in
        // it must not be read as a format.
        ImGui::TextWrapped("%s", session_.message.c_str());
        ImGui::PopStyleColor();
    }
    // Pins the findings to the bottom however much was drawn above: in a column 760 high they
    // start at 600.
    ImGui::SetCursorPosY(ImGui::GetWindowHeight() - kFindingsHeight);
    ImGui::BeginChild("findings", ImVec2(0, 0));
    showDiagnostics(session_);
    ImGui::EndChild();
    ImGui::EndChild();

    ImGui::SameLine();
    ImGui::BeginChild("tools", ImVec2(0, 0));
    showBrickKinds(session_, *shelf_);
    ImGui::Separator();
    showBackgrounds(session_, *shelf_);
    ImGui::EndChild();
    ImGui::End();
}

// asking_ stays set until a button or Escape settles the question, and the popup is opened only if
// it is not open yet. EndPopup belongs to a BeginPopupModal that returned true, hence the early
// return without it.
void EditorWindow::closeQuestion()
{
    if (asking_ && !ImGui::IsPopupOpen(kCloseQuestion))
        ImGui::OpenPopup(kCloseQuestion);
    if (!ImGui::BeginPopupModal(kCloseQuestion, nullptr, ImGuiWindowFlags_AlwaysAutoResize))
        return;
    ImGui::TextUnformatted("The pack has changes that are not saved. Save them before closing?");
    if (ImGui::Button("Save and close")) {
        asking_ = false;
        // A failed save leaves closed_ false, so the window stays open with the changes and the
        // reason shown.
        closed_ = save();
        ImGui::CloseCurrentPopup();
    }
    ImGui::SameLine();
    if (ImGui::Button("Close without saving")) {
        asking_ = false;
        closed_ = true;
        ImGui::CloseCurrentPopup();
    }
    ImGui::SameLine();
    if (ImGui::Button("Cancel") || ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape))) {
        asking_ = false;
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
}

}  // namespace

bool displayForTheWindow()
{
    if (host::displayToOpen())
        return true;
    std::fputs("brickfall-edit: no display to open a window on (is DISPLAY or WAYLAND_DISPLAY set?)\n", stderr);
    return false;
}

// The hint must precede SDL_Init, which is when SDL sets up its signal handling. The EditorWindow
// is a temporary, gone before SDL_Quit, and SDL_Quit is reached even when run returns 1.
int runEditorWindow(EditSession& session)
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "0");  // SIGINT and SIGTERM close the window, with the question
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "brickfall-edit: cannot start SDL's video: %s\n", SDL_GetError());
        return 1;
    }
    const int status = EditorWindow(session).run();
    SDL_Quit();
    return status;
}
