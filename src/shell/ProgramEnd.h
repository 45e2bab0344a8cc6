#pragma once

class EndSignals;
class QSessionManager;

// The ways the program ends from outside, each of which calls fromOutside: the signals
// EndSignals takes (a logout, a shutdown, a terminal), the session manager's request to
// save and its "die", and the display going away. The close button and the windows'
// own ways out call the main window's close (Form_Principal::Botao_Fechar_Click).
namespace ProgramEnd {

enum class Cause {
  Signal,      // SIGTERM, SIGINT or SIGHUP
  SessionSave, // the session manager asks to save before the session ends
  SessionDie,  // the session manager ends the program
  DisplayLost, // the connection to the X server broke
};

// Connects every way to fromOutside; main calls it once, after the application is made.
// The signals come while ends lives.
void install(EndSignals &ends);

// What the program does for each cause. None waits for a person: no box opens (what one
// would say goes on the error output), and each file not written is named there. Until the
// main window has finished loading, nothing is saved. Signal and SessionDie run the main
// window's close without its box, close the library's connection and end the process, so
// that nothing of a modal box or a long action they came in runs on: with status 0, or 1 when
// a file was not written or the start was refused. SessionSave writes what the close writes
// and the program goes on; a file not written is named on the error output, told in a box too
// when the manager allows it, and the manager is answered that the save failed. DisplayLost
// writes what the close writes from what the program holds, with no call that needs the
// display, closes the library's connection and ends the process with status 1.
void fromOutside(Cause cause, QSessionManager *manager = nullptr);

} // namespace ProgramEnd
