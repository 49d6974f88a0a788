// The page's own JavaScript (page_library.js), as the web machine calls it.
#pragma once

extern "C" {

// Draws the newest frame (brickfall_page_frame_rgba) at the next animation frame, once.
void brickfall_page_request_frame();

// Puts the canvas at (x, y) in the screen area, w x h CSS pixels, with a backing store of
// backingW x backingH pixels into which the 320 x 200 frame is drawn with nearest neighbours;
// `smooth` lets the browser smooth the rest of the way.
void brickfall_page_place_canvas(double x, double y, double w, double h, int backingW, int backingH, int smooth);

// The status line under the canvas, the words over the game (none when empty), and the page's
// title ("brickfall (paused)").
void brickfall_page_show_status(const char* text, const char* veil, const char* title);

// Lines about the page's address that the player should read, under the game.
void brickfall_page_show_problems(const char* text);

// Lays the screen out again (brickfall_page_lay_out) whenever the screen area changes its size.
void brickfall_page_observe_screen();

// The game has ended: the page says so in `text` (the one line that says why start-up failed,
// where `failed`), and offers to play again.
void brickfall_page_show_end(const char* text, int failed);

// Fullscreen on and off, for the screen area with its letterbox.
void brickfall_page_toggle_fullscreen();

// The page's address's query ("?display.aspect=square"), at most `longest` characters of it
// and never part of an item (`*cut` is then 1), to be freed by the caller.
char* brickfall_page_query(int longest, int* cut);

// Stores the kept folder in IndexedDB.
void brickfall_page_store_saved_files();

// The game directory's folders: the player's files (kept in IndexedDB), and the content (the
// packed one, or the level pack in play laid over it); each to be freed by the caller.
char* brickfall_page_saved_folder();
char* brickfall_page_content_folder();

// Reads the pad in use at each animation frame (brickfall_page_gamepad) once the page sees one.
void brickfall_page_read_gamepads();

// A line for the browser's console, as a warning.
void brickfall_page_warn(const char* line);

// The recording of this game: a line (its '\n' included) to add to it, then its end, after which
// the page stores it whole and offers it for download.
void brickfall_page_record_line(const char* line);
void brickfall_page_recording_ended();

// The recording the player gave the page to play back: the path of its file and the name it came
// with, or empty; each to be freed by the caller.
char* brickfall_page_replay_file();
char* brickfall_page_replay_name();

// The name of the content in play, for a recording's first line: the pack's, or "game".
char* brickfall_page_content_name();
}
