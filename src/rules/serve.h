// Serving a ball.
#pragma once

// Takes a life (starting a new game when none is left) and puts the ball on the centred paddle.
void serveBall();
