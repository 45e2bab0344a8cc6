#pragma once

#include <QProcessEnvironment>

#include <initializer_list>

// The environment as the user gave it, for the programs the player starts: the
// player may set variables for itself alone (its display platform), and a
// browser or a program of the user's must not inherit them.
namespace UserEnvironment {

// Notes the user's value of each variable, or that it is unset, before the
// program changes it for itself. A later call notes those names afresh.
void remember(std::initializer_list<const char *> names);

// The process's environment now, with the noted variables as the user had them.
QProcessEnvironment forStartedPrograms();

} // namespace UserEnvironment
