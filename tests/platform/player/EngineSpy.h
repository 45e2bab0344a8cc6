#pragma once

#include <mpv/client.h>

// The calls of libmpv made in this test program pass through the definitions of
// EngineSpy.cpp, which take the library's place and pass every call on to it.
// They count the calls that wait on the engine, and can hold a player's events
// back from a given one on, as if the engine were slow to send them.
namespace enginespy {

// The calls that wait on the engine, counted while counting is on.
void countCalls(bool on);
int calls();
void resetCalls();

// The next player that is handed an event of this kind is handed no event after
// it until release(): it has taken that one, and the engine keeps the rest.
void holdAfter(mpv_event_id id);
// That event has been handed out, and the ones after it are held.
bool holding();
// Hands the held events on: the player is woken to take them.
void release();

} // namespace enginespy
