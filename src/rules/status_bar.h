// The status bar's two indicators: the spare balls and the speed gauge.
#pragma once

// One ball icon per spare ball, the free slots of the seven wiped.
void drawLives();

// 5 - speedSetting boxes, the free slots of the five wiped.
void drawSpeedGauge();
