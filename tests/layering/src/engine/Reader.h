/*
 * Declares ler, which takes and returns nothing, for its includers.
 */
#pragma once

void ler();
