#pragma once

// Runs the messages and events waiting now, without waiting for more: a long operation on the
// GUI thread calls it between its steps so that its own box (a Cancel button) stays alive.
void PumpWaitingMessages();
