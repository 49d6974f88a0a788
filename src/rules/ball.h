// Ball flight: one step of the launched ball.
#pragma once

// One step of the launched ball, with all that a hit brings about.
void stepBall();
