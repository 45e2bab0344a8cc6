/*
 * Resets the tag record and refills it from the file in filename_, and holds the identifier lists
 * the writer works through. Setting a name or refreshing ends in Ler_Tags_Ficheiro, which clears
 * the record, reads the ID3v2 tag, then the ID3v1 and Lyrics3 tags and, when asked, looks for the
 * first audio frame. The callers here drop its result, so a file that cannot be opened shows as an
 * emptied record.
 */
#include "tags/Classe_Tag_Editor.h"

#include "tags/Ficheiro_Binario.h"

Classe_Tag_Editor::Classe_Tag_Editor() = default;
Classe_Tag_Editor::~Classe_Tag_Editor() = default;

// The order counts: Corpo_Escrito appends values that had no frame in this order, and an
// identifier missing here gets no new frame.
const QStringList &Classe_Tag_Editor::Frames_V23() {
  static const QStringList ids = {"APIC", "COMM", "TALB", "TBPM", "TCOM", "TCON", "TCOP", "TENC",
                                  "TEXT", "TIT2", "TKEY", "TLAN", "TOAL", "TOFN", "TOLY", "TOPE",
                                  "TORY", "TOWN", "TPE1", "TPE2", "TPE3", "TPE4", "TPOS", "TPUB",
                                  "TRCK", "TRSN", "TRSO", "TSRC", "TYER", "USLT", "WCOM", "WCOP",
                                  "WOAF", "WOAR", "WOAS", "WORS", "WPAY", "WPUB"};
  return ids;
}

const QStringList &Classe_Tag_Editor::Frames_V22() {
  static const QStringList ids = {"COM", "PIC", "TAL", "TBP", "TCM", "TCO", "TCR", "TEN", "TXT",
                                  "TT2", "TKE", "TLA", "TOT", "TOF", "TOL", "TOA", "TOR", "TP1",
                                  "TP2", "TP3", "TP4", "TPA", "TPB", "TRK", "TRC", "TYE", "ULT",
                                  "WCM", "WCP", "WAF", "WAR", "WAS", "WPB"};
  return ids;
}

const QStringList &Classe_Tag_Editor::Campos_Lyrics3() {
  static const QStringList ids = {"LYR", "AUT", "EAL", "EAR", "ETT"};
  return ids;
}

void Classe_Tag_Editor::setfilename(const QString &caminho) {
  filename_ = caminho;
  Ler_Tags_Ficheiro();
}

void Classe_Tag_Editor::readTagsOnly(const QString &caminho) {
  filename_ = caminho;
  Ler_Tags_Ficheiro(false);
}

void Classe_Tag_Editor::RefreshID3Tags() {
  Ler_Tags_Ficheiro();
}

// Leaves filename_ and refusal_ alone, so a refresh still knows its file.
void Classe_Tag_Editor::Repor_Valores() {
  for (QString &t : textos_) {
    t.clear();
  }
  genreID_ = 255;
  id3v1Exists_ = id3v2Exists_ = lyrics3v1Exists_ = lyrics3v2Exists_ = false;
  id3RevisionV2_ = 3;
  dessincronizacao_ = false;
  marcasTempoLyrics3_ = false;
  id3v2Ilegivel_ = false;

  corpo_.clear();
  frames_.clear();
  padding_ = 0;
  textoGenero_.clear();
  partesFaixa_.clear();
  partesDisco_.clear();
  temFaixa_ = temDisco_ = false;
  inicioDados_ = fimDados_ = 0;
  // -1 marks the absence of a block, as 0 would pass the >= 0 test in Fim_Audio_Escrita.
  inicioLyrics3v1_ = -1;
  tamanhoFicheiro_ = 0;
  versaoCabecalho_ = 0;

  cabecalhoMPEG_ = {};
  inicioAudio_ = tamanhoAudio_ = 0;
  vbr_ = false;
  totalFrames_ = totalBytes_ = 0;
  toc_.clear();
  qualidade_ = entradasTocVBRI_ = tamanhoEntradaVBRI_ = 0;
}

bool Classe_Tag_Editor::Ler_Tags_Ficheiro(bool audio) {
  Ficheiro_Binario f;
  if (!f.abrir(filename_)) {
    Repor_Valores();
    return false;
  }
  return Ler_Tags_Ficheiro(f, audio);
}

// True means only that the file was open, not that a tag was found.
bool Classe_Tag_Editor::Ler_Tags_Ficheiro(Ficheiro_Binario &f, bool audio) {
  Repor_Valores();
  tamanhoFicheiro_ = f.tamanho();
  Ler_ID3v2(f);
  Ler_ID3v1_Lyrics3(f);
  if (audio) {
    Procurar_Frame_MPEG(f);
  }
  return true;
}
