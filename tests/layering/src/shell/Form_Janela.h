/*
 * Defines an empty class, complete here, so includers can create objects of it.
 */
#pragma once

class Form_Janela {};
