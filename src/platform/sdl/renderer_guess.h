// Whether OpenGL would be drawn by the processor here, told without loading a GL driver where
// that can be: a GL driver and its compiler take a tenth of a second and tens of megabytes that
// stay mapped, which the window's surface, the processor's path, never needs.
#pragma once

namespace sdlhost {

enum class RendererGuess { Processor, Gpu, Unknown };

// Processor when the environment asks for software OpenGL or the machine has no graphics device
// to open (Linux); else the answer remembered for this display, or Unknown.
RendererGuess guessRenderer();

// Remembers for this display what the renderer turned out to be, for the next start.
void rememberRenderer(bool drawnByProcessor);

}  // namespace sdlhost
