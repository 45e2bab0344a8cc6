/*
 * Declares desenhar for the shell folder; its body is in Kit.cpp.
 */
#pragma once

void desenhar();
