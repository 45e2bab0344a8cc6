/*
 * Declares medir for the engine folder; the shell folder has a Kit.h too.
 */
#pragma once

void medir();
