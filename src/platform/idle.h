// The host's turn: called inside every loop where the original spun.
#pragma once

// Returns once a tick, an input event or a request to quit can have changed what the caller
// waits for. Callers test their condition first and call this only while it fails.
void machineIdle();
