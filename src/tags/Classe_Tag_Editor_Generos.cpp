// The genre table: genre numbers and names.
#include "tags/Classe_Tag_Editor.h"

#include <array>

namespace {

// The position in the list is the genre number, the same one that Cauda_Escrita stores as the last
// byte of the ID3v1 tag and Valor_Frame writes in brackets, so entries must not be reordered or
// removed: "Rock" is 17 and "Synthpop", the last, is 147. Position 12 is also the catch-all that
// ToGenreID returns for an unknown name, and the writer tests for that number. The spellings are
// what GenreName returns, while lookups compare them in normalised form. A longer table also needs
// the fixed counts in ToGenreID changed.
constexpr std::array<const char *, 148> kGeneros = {"Blues",
                                                    "Classic Rock",
                                                    "Country",
                                                    "Dance",
                                                    "Disco",
                                                    "Funk",
                                                    "Grunge",
                                                    "Hip-Hop",
                                                    "Jazz",
                                                    "Metal",
                                                    "New Age",
                                                    "Oldies",
                                                    "Outro",
                                                    "Pop",
                                                    "R&B",
                                                    "Rap",
                                                    "Reggae",
                                                    "Rock",
                                                    "Techno",
                                                    "Industrial",
                                                    "Alternative",
                                                    "Ska",
                                                    "Death Metal",
                                                    "Pranks",
                                                    "Soundtrack",
                                                    "Euro-Techno",
                                                    "Ambient",
                                                    "Trip-Hop",
                                                    "Vocal",
                                                    "Jazz+Funk",
                                                    "Fusion",
                                                    "Trance",
                                                    "Classical",
                                                    "Instrumental",
                                                    "Acid",
                                                    "House",
                                                    "Game",
                                                    "Sound Clip",
                                                    "Gospel",
                                                    "Noise",
                                                    "AlternRock",
                                                    "Bass",
                                                    "Soul",
                                                    "Punk",
                                                    "Space",
                                                    "Meditative",
                                                    "Instrumental Pop",
                                                    "Instrumental Rock",
                                                    "Ethnic",
                                                    "Gothic",
                                                    "Darkwave",
                                                    "Techno-Industrial",
                                                    "Electronic",
                                                    "Pop-Folk",
                                                    "Eurodance",
                                                    "Dream",
                                                    "Southern Rock",
                                                    "Comedy",
                                                    "Cult",
                                                    "Gangsta",
                                                    "Top 40",
                                                    "Christian Rap",
                                                    "Pop/Funk",
                                                    "Jungle",
                                                    "Native American",
                                                    "Cabaret",
                                                    "New Wave",
                                                    "Psychedelic",
                                                    "Rave",
                                                    "Showtunes",
                                                    "Trailer",
                                                    "Lo-Fi",
                                                    "Tribal",
                                                    "Acid Punk",
                                                    "Acid Jazz",
                                                    "Polka",
                                                    "Retro",
                                                    "Musical",
                                                    "Rock & Roll",
                                                    "Hard Rock",
                                                    "Folk",
                                                    "Folk-Rock",
                                                    "National Folk",
                                                    "Swing",
                                                    "Fast Fusion",
                                                    "Bebob",
                                                    "Latin",
                                                    "Revival",
                                                    "Celtic",
                                                    "Bluegrass",
                                                    "Avantgarde",
                                                    "Gothic Rock",
                                                    "Progressive Rock",
                                                    "Psychedelic Rock",
                                                    "Symphonic Rock",
                                                    "Slow Rock",
                                                    "Big Band",
                                                    "Chorus",
                                                    "Easy Listening",
                                                    "Acoustic",
                                                    "Humor",
                                                    "Speech",
                                                    "Chanson",
                                                    "Opera",
                                                    "Chamber Music",
                                                    "Sonata",
                                                    "Symphony",
                                                    "Booty Bass",
                                                    "Primus",
                                                    "Porn Groove",
                                                    "Satire",
                                                    "Slow Jam",
                                                    "Club",
                                                    "Tango",
                                                    "Samba",
                                                    "Folklore",
                                                    "Ballad",
                                                    "Power Ballad",
                                                    "Rhythmic Soul",
                                                    "Freestyle",
                                                    "Duet",
                                                    "Punk Rock",
                                                    "Drum Solo",
                                                    "A Cappella",
                                                    "Euro-House",
                                                    "Dance Hall",
                                                    "Goa",
                                                    "Drum & Bass",
                                                    "Club-House",
                                                    "Hardcore",
                                                    "Terror",
                                                    "Indie",
                                                    "BritPop",
                                                    "Negerpunk",
                                                    "Polsk Punk",
                                                    "Beat",
                                                    "Christian Gangsta Rap",
                                                    "Heavy Metal",
                                                    "Black Metal",
                                                    "Crossover",
                                                    "Contemporary Christian",
                                                    "Christian Rock",
                                                    "Merengue",
                                                    "Salsa",
                                                    "Thrash Metal",
                                                    "Anime",
                                                    "JPop",
                                                    "Synthpop"};

// Reduces a genre name to a key in which case, spaces and the usual joining signs no longer count,
// so that different spellings of one genre meet. "Drum & Bass" and "Drum and Bass" both give
// "drumbass", and "Hip-Hop" and "hip hop" both give "hiphop". Table names and the searched text
// must go through this same function, or they would not compare equal. The key serves for
// comparison only; the text is taken by value, so the caller's name stays as it was.
QString Normalizar_Genero(QString t) {
  t.remove('/');
  // This has to come before the spaces are removed, because the surrounding spaces are what tell
  // the joining word from the same letters inside a name such as "Grand". The match is on lower
  // case, as the text is only lowered at the end.
  t.remove(QLatin1String(" and "));
  t.remove('&');
  t.remove('-');
  t.remove('+');
  t.remove(' ');
  return t.toLower();
}

} // namespace

// Gives the display name of a genre number. Numbers 0 to 147 come from the table; 255, -1 and -2
// have names of their own outside it; anything else, such as 148 or -3, gives an empty string.
// ToGenreID builds its search list from these results, so a name changed here also changes which
// text is recognised.
QString Classe_Tag_Editor::GenreName(int GenreID) {
  if (GenreID >= 0 && GenreID < int(kGeneros.size())) {
    return QString::fromLatin1(kGeneros[size_t(GenreID)]);
  }
  switch (GenreID) {
  // The number of a record without a genre: Repor_Valores sets it, and ToGenreID returns it for
  // blank text.
  case 255:
    return QStringLiteral("Não defenido");
  // The two negative numbers do not fit the single ID3v1 genre byte. Valor_Frame writes them as
  // "(RX)" and "(CR)" in the ID3v2 frame, while Cauda_Escrita turns both into 12.
  case -1:
    return QStringLiteral("Remix");
  case -2:
    return QStringLiteral("Cover");
  default:
    return {};
  }
}

// Finds the number of a genre name by comparing normalised keys, the reverse of GenreName. The
// result is always a number that GenreName can name: -2 to 147, or 255. For example, "drum and
// bass" becomes "drumbass", which matches slot 129 and gives 129 - 2 = 127. The match is on the
// whole key, so a text holding a number or two genres, such as "(17)" or "Rock, Pop", is not taken
// apart here and ends as 12.
int Classe_Tag_Editor::ToGenreID(const QString &Genre) {
  // Blank text means no genre, which is kept apart from an unknown one: without this test it would
  // match no key and come out as 12.
  if (Genre.trimmed().isEmpty()) {
    return 255;
  }
  // The keys are built on the first call that gets this far and kept for later ones, so a search
  // normalises only the text asked for. The 151 slots are the two negative numbers, the 148 table
  // entries and 255.
  static const std::array<QString, 151> nomes = [] {
    std::array<QString, 151> n;
    for (int i = 0; i < 151; ++i) {
      // Slot and number differ by two: slot 0 is -2, slot 1 is -1, slot 2 is 0 ("Blues") and slot
      // 149 is 147. Slot 150 breaks the run and stands for 255. If the table grows, 150 and 151
      // must grow with it here and in the search below, or the added names would never be found.
      n[size_t(i)] = Normalizar_Genero(GenreName(i < 150 ? i - 2 : 255));
    }
    return n;
  }();
  const QString chave = Normalizar_Genero(Genre);
  for (int i = 0; i < 151; ++i) {
    if (nomes[size_t(i)] == chave) {
      // The same mapping as when the keys were built; the two must stay alike, or a name would
      // bring back another genre's number.
      return i < 150 ? i - 2 : 255;
    }
  }
  // An unknown name gets the number of "Outro", and its text is not lost: for 12, Valor_Frame
  // writes a non-blank genre text alone, without a number. "Shoegaze" is therefore stored as
  // "Shoegaze", while "Rock" is stored as "(17)Rock". In the ID3v1 tag only the 12 remains, and
  // Cauda_Escrita does not count it as a value that by itself calls for such a tag.
  return 12;
}
