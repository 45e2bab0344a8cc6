/*
 * Checks the two static genre conversions of Classe_Tag_Editor against fixed pairs, then against
 * each other by a round trip from number to name and back. The values outside the list of names
 * take part too: 255 stands for no genre, -1 for Remix and -2 for Cover.
 */
#include "tags/Classe_Tag_Editor.h"

#include <gtest/gtest.h>

TEST(GenreTable, NamesOfNumbers) {
  const std::pair<int, const char *> casos[] = {{0, "Blues"},      {12, "Outro"},
                                                {17, "Rock"},      {78, "Rock & Roll"},
                                                {147, "Synthpop"}, {255, "Não defenido"},
                                                {-1, "Remix"},     {-2, "Cover"},
                                                {148, ""},         {-3, ""},
                                                {254, ""}};
  for (const auto &[numero, nome] : casos) {
    EXPECT_EQ(Classe_Tag_Editor::GenreName(numero), QString::fromUtf8(nome)) << numero;
  }
}

TEST(GenreTable, NumbersOfTextsByTolerantComparison) {
  // Blank text gives 255, but text that matches no genre, such as Fado, gives 12. Case can still
  // matter: "rock and roll" gives 78 and "Rock And Roll" gives 12.
  const std::pair<const char *, int> casos[] = {
      {"", 255},       {"   ", 255},          {"Não defenido", 255},  {"hip hop", 7},
      {"R and B", 14}, {"jazz funk", 29},     {"Drum and Bass", 127}, {"POP/FUNK", 62},
      {"Cover", -2},   {"remix", -1},         {"Other", 12},          {"Fado", 12},
      {"-", 12},       {"rock and roll", 78}, {"RockRoll", 78},       {"Rock And Roll", 12},
      {"Rock", 17},    {"Synthpop", 147}};
  for (const auto &[texto, numero] : casos) {
    EXPECT_EQ(Classe_Tag_Editor::ToGenreID(QString::fromUtf8(texto)), numero) << texto;
  }
}

TEST(GenreTable, EveryNameFindsItsOwnNumber) {
  // The range ends at 147 because 148 has an empty name, which would come back as 255.
  for (int n = -2; n <= 147; ++n) {
    EXPECT_EQ(Classe_Tag_Editor::ToGenreID(Classe_Tag_Editor::GenreName(n)), n);
  }
}
