#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <optional>
#include <vector>

class Ficheiro_Binario;

// The tag texts of a record, in the order of their properties.
#define CORVIDANE_TEXTOS_TAG(X)                                                                    \
  X(Comments)                                                                                      \
  X(album)                                                                                         \
  X(BeatsPerMinute)                                                                                \
  X(Composer)                                                                                      \
  X(Genre)                                                                                         \
  X(Copyright)                                                                                     \
  X(EncodedBy)                                                                                     \
  X(Lyricist)                                                                                      \
  X(Title)                                                                                         \
  X(InitialKey)                                                                                    \
  X(Languages)                                                                                     \
  X(OriginalAlbum)                                                                                 \
  X(OriginalFileName)                                                                              \
  X(OriginalLyricist)                                                                              \
  X(OriginalArtist)                                                                                \
  X(OriginalReleaseYear)                                                                           \
  X(FileOwner)                                                                                     \
  X(Artist)                                                                                        \
  X(Band)                                                                                          \
  X(Conductor)                                                                                     \
  X(InterpretedBy)                                                                                 \
  X(DiscNumber)                                                                                    \
  X(DiscsTotal)                                                                                    \
  X(Publisher)                                                                                     \
  X(TrackNumber)                                                                                   \
  X(TracksTotal)                                                                                   \
  X(InternetRadioStationName)                                                                      \
  X(InternetRadioStationOwner)                                                                     \
  X(ISRC)                                                                                          \
  X(Year)                                                                                          \
  X(Lyrics)                                                                                        \
  X(CopyrightInfo)                                                                                 \
  X(AudioURL)                                                                                      \
  X(AudioSourceURL)                                                                                \
  X(InternetRadioURL)                                                                              \
  X(PaymentURL)                                                                                    \
  X(PublisherURL)

// The tag record of one MP3 file: its ID3v2, Lyrics3 and ID3v1 values and the properties of
// its first MPEG audio frame. Setting filename reads the file at once; the setters of the
// tag values only change the values held here.
class Classe_Tag_Editor {
public:
  enum class Campo {
#define CORVIDANE_CAMPO(N) N,
    CORVIDANE_TEXTOS_TAG(CORVIDANE_CAMPO)
#undef CORVIDANE_CAMPO
        Total
  };
  static constexpr int Total_Textos = int(Campo::Total);

  Classe_Tag_Editor();
  ~Classe_Tag_Editor();

  // Genre table.
  static QString GenreName(int GenreID);
  static int ToGenreID(const QString &Genre);

  // Properties of the first audio frame.
  int Layer() const;
  int Padding() const;
  int MPEGVersion() const;
  int ChannelMode() const;
  int Encoding() const;
  int SamplingRateFrequency() const;
  double BitRate() const;
  double Framesize() const;
  int FrameSamples() const;
  double Length() const;

  // Tag values.
#define CORVIDANE_PROPRIEDADE(N)                                                                   \
  QString N() const {                                                                              \
    return textos_[size_t(Campo::N)];                                                              \
  }                                                                                                \
  void set##N(const QString &valor) {                                                              \
    textos_[size_t(Campo::N)] = valor;                                                             \
  }
  CORVIDANE_TEXTOS_TAG(CORVIDANE_PROPRIEDADE)
#undef CORVIDANE_PROPRIEDADE
  int GenreID() const {
    return genreID_;
  }
  void setGenreID(int valor) {
    genreID_ = valor;
  }
  QString Texto(Campo campo) const {
    return textos_[size_t(campo)];
  }
  void setTexto(Campo campo, const QString &valor) {
    textos_[size_t(campo)] = valor;
  }

  QString filename() const {
    return filename_;
  }
  void setfilename(const QString &caminho);
  // Reads the file's tags as setting filename does, but without the search for the first
  // audio frame, which may run through a whole file: the audio properties stay reset.
  void readTagsOnly(const QString &caminho);

  bool ID3v1Exists() const {
    return id3v1Exists_;
  }
  bool ID3v2Exists() const {
    return id3v2Exists_;
  }
  bool Lyrics3v1Exists() const {
    return lyrics3v1Exists_;
  }
  bool Lyrics3v2Exists() const {
    return lyrics3v2Exists_;
  }
  quint8 ID3RevisionV2() const {
    return id3RevisionV2_;
  }
  bool Marcas_Tempo_Lyrics3() const {
    return marcasTempoLyrics3_;
  }

  void RefreshID3Tags();
  // Write the values held here into the file, or strip every tag from it. The file is
  // rebuilt beside itself and replaces the original only when complete; false when the file
  // could not be rewritten (it is then unchanged), and refusal() tells why. UpdateID3Tags reads
  // the new file back first and keeps the original when a tag does not read as it was written.
  bool UpdateID3Tags();
  bool DeleteID3Tags();

  // Why the last UpdateID3Tags or DeleteID3Tags left the file as it was.
  struct Refusal {
    enum class Reason {
      None,
      NotRewritten,   // the file could not be opened, read or rewritten
      TagUnreadable,  // a tag of the file cannot be read, so it is not rewritten
      TagNotReadBack, // a tag of the new file did not read back as written
    };
    Reason reason = Reason::None;
    QString tag; // "ID3v2", "Lyrics3" or "ID3v1" for a reason about a tag
  };
  const Refusal &refusal() const {
    return refusal_;
  }

  // Identifier lists of the writer.
  static const QStringList &Frames_V23();
  static const QStringList &Frames_V22();
  static const QStringList &Campos_Lyrics3();

  // Where the audio lies in the file as last read (0-based offsets): its first byte after the
  // ID3v2 tag, and the byte after its last one (before a Lyrics3 block or ID3v1 tag).
  qint64 Inicio_Dados() const {
    return inicioDados_;
  }
  qint64 Fim_Dados() const {
    return fimDados_;
  }
  // The last read met an ID3v2 tag it could not read safely (a tag or frame size past the end
  // of the file, or an unknown version); such a tag is read as absent and never rewritten.
  bool ID3v2_Ilegivel() const {
    return id3v2Ilegivel_;
  }

  // A frame of the ID3v2 tag as it stood in the file (after the tag's own
  // unsynchronisation was undone), kept so that a rewrite can copy it unchanged.
  struct Frame {
    QByteArray id;
    quint8 estado = 0;  // status flags (2.3, 2.4)
    quint8 formato = 0; // format flags (2.3, 2.4)
    qint64 posicao = 0; // offset of the frame header in the body
    qint64 tamanho = 0; // payload bytes
  };
  const std::vector<Frame> &Frames() const {
    return frames_;
  }
  // The tag body the frames point into, and the bytes of padding after the last frame. Each
  // frame's size field holds its size as read (cut to the body, synchsafe in 2.4).
  const QByteArray &Corpo_ID3v2() const {
    return corpo_;
  }
  qint64 Padding_ID3v2() const {
    return padding_;
  }

private:
  // What a rewrite put into the new file, to read it back against.
  struct WrittenTag {
    struct Piece {
      qint64 position; // of the frame header in the new body
      qint64 length;   // of the whole frame
      qint64 oldFrame; // index of the old frame kept, -1 for a frame written anew
    };
    int revision = 3;
    std::vector<Piece> frames;
    // How the fields written or removed read back; none for a value that cannot be told.
    std::map<Campo, std::optional<QString>> values;
    qint64 tagLength = 0;
    qint64 audioLength = 0;
    bool id3v1 = false;
  };

  void Repor_Valores();
  bool Ler_Tags_Ficheiro(bool audio = true);
  bool Ler_Tags_Ficheiro(Ficheiro_Binario &f, bool audio);
  qint64 Fim_Audio_Escrita() const;
  QString Valor_Frame(const QByteArray &id) const;
  QByteArray Frame_Escrito(const QByteArray &id, int revisao) const;
  QByteArray Cauda_Escrita() const;
  QByteArray Corpo_Escrito(const Classe_Tag_Editor &lido, WrittenTag &escrito) const;
  static void expectReadBack(WrittenTag &escrito, const QByteArray &id, const QString &texto);
  // The refusal of a file whose tags, as read into `lido`, cannot be rewritten safely.
  static Refusal unreadableTag(const Classe_Tag_Editor &lido);
  QString tagNotAsWritten(const Classe_Tag_Editor &lido, const QByteArray &corpo,
                          const WrittenTag &escrito, int fd) const;
  void Ler_ID3v2(Ficheiro_Binario &f);
  bool Percorrer_Frames(int versao, qint64 depois);
  void Ler_Frame_ID3v2(int versao, const Frame &frame);
  void Ler_Texto_Genero(const QString &texto);
  void Ler_ID3v1_Lyrics3(Ficheiro_Binario &f);
  void Ler_Campo_Lyrics3(const QByteArray &bloco, qint64 posicao);
  void Procurar_Frame_MPEG(Ficheiro_Binario &f);

  std::array<QString, Total_Textos> textos_;
  int genreID_ = 0;
  QString filename_;
  bool id3v1Exists_ = false;
  bool id3v2Exists_ = false;
  bool lyrics3v1Exists_ = false;
  bool lyrics3v2Exists_ = false;
  quint8 id3RevisionV2_ = 3;
  bool dessincronizacao_ = false;
  bool marcasTempoLyrics3_ = false;
  bool id3v2Ilegivel_ = false;
  Refusal refusal_;

  // ID3v2 as read.
  QByteArray corpo_;
  std::vector<Frame> frames_;
  qint64 padding_ = 0;
  QString textoGenero_;
  QStringList partesFaixa_, partesDisco_;
  bool temFaixa_ = false, temDisco_ = false;

  // Audio as read.
  qint64 inicioDados_ = 0;
  qint64 fimDados_ = 0;
  qint64 inicioLyrics3v1_ = -1; // where a Lyrics3 version 1 block begins
  qint64 tamanhoFicheiro_ = 0;
  int versaoCabecalho_ = 0; // version byte of a valid ID3v2 header, 0 without one

  // First accepted MPEG audio frame.
  std::array<quint8, 3> cabecalhoMPEG_{};
  qint64 inicioAudio_ = 0;
  qint64 tamanhoAudio_ = 0;
  bool vbr_ = false;
  qint32 totalFrames_ = 0;
  qint32 totalBytes_ = 0;
  QByteArray toc_;
  qint32 qualidade_ = 0;
  qint32 entradasTocVBRI_ = 0;
  qint32 tamanhoEntradaVBRI_ = 0;

  friend class Classe_Tag_Editor_Teste;
};
