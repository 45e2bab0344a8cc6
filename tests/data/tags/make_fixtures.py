#!/usr/bin/python3
"""Writes the hand-made tag fixtures of this folder (tag structures no tool here writes).
Run it again only to change them; the tests use the files as committed."""


def ss(n, width=4):  # synchsafe
    return bytes((n >> (7 * (width - 1 - i))) & 0x7F for i in range(width))


def be(n, width):
    return n.to_bytes(width, "big")


def unsync(b):
    out = bytearray()
    for i, c in enumerate(b):
        out.append(c)
        if c == 0xFF and (i + 1 == len(b) or b[i + 1] == 0 or b[i + 1] >= 0xE0):
            out.append(0)
    return bytes(out)


def f22(fid, payload):
    return fid + be(len(payload), 3) + payload


def f23(fid, payload, fmt=0):
    return fid + be(len(payload), 4) + b"\0" + bytes([fmt]) + payload


def f24(fid, payload, fmt=0):
    return fid + ss(len(payload)) + b"\0" + bytes([fmt]) + payload


def u16(s):
    return b"\xff\xfe" + s.encode("utf-16-le")


# Version 2.2: three-letter frames, a picture, UTF-16 and Latin-1 texts.
body = (f22(b"TT2", b"\0Twenty Two")
        + f22(b"TP1", b"\1" + u16("Artista Ção"))
        + f22(b"TAL", b"\0Album \xe9")
        + f22(b"TYE", b"\x001999")
        + f22(b"TCO", b"\0(8)Jazz")
        + f22(b"TRK", b"\x003/9")
        + f22(b"COM", b"\0eng\0comment two-two")
        + f22(b"PIC", b"\0JPG\x03\0" + b"\x89fakepicture")
        + f22(b"TEN", b"\0Encoder 2.2"))
open("v22.tag", "wb").write(b"ID3\x02\x00\x00" + ss(len(body) + 32) + body + b"\0" * 32)

# Version 2.3 with the whole tag unsynchronised and an extended header.
title = b"\0\xff\xff\xffTitle"            # y-umlauts: FF bytes in the text
pic = b"\0image/png\0\x03\0" + b"\xff\xe0\xff\x00\xff\xfb"
body = (b"\0\0\0\x06" + b"\0\0" + b"\0\0\0\0"  # extended header: size 6, no flags, padding 0
        + f23(b"TIT2", title)
        + f23(b"APIC", pic)
        + f23(b"TPE1", b"\x01" + u16("Unsync Artist"))
        + f23(b"COMM", b"\0eng\0unsynchronised comment"))
raw = unsync(body) + b"\0" * 20
open("v23_unsync.tag", "wb").write(b"ID3\x03\x00\x80" + ss(len(raw)) + raw)

# Version 2.4: extended header, a frame with its own unsynchronisation and data length,
# a grouped frame, and a footer.
payload = b"\x00Fra\xffme"
data = unsync(payload)
body = (ss(6) + b"\x01\x00"                                  # extended header, 6 bytes
        + f24(b"TIT2", ss(len(payload)) + data, fmt=0x03)   # unsynchronised, data length
        + f24(b"TPE1", b"\x07" + b"\x03" + "Grupo ação".encode(), fmt=0x40)
        + f24(b"TDRC", b"\x032011-02-03")
        + f24(b"TCON", b"\x03(RX)"))
size = len(body) + 16
open("v24_ext_footer.tag", "wb").write(
    b"ID3\x04\x00\x50" + ss(size) + body + b"\0" * 16 + b"3DI\x04\x00\x50" + ss(size))


def v1(title, artist, album, year, comment, track, genre):
    def field(v, n):
        return v[:n] + b"\0" * (n - len(v[:n]))
    t = b"TAG" + field(title, 30) + field(artist, 30) + field(album, 30) + field(year, 4)
    t += field(comment, 28) + b"\0" + bytes([track]) if track else field(comment, 30)
    return t + bytes([genre])


# Lyrics3 version 2 with an indication field, time-stamped lyrics and long texts, then ID3v1.
long_title = b"A Title Longer Than Thirty Characters Here"
fields = (b"IND" + b"00002" + b"11"
          + b"LYR" + b"%05d" % 44 + b"[00:12]First line[CR][LF][Chorus] [01:02]Two"
          + b"AUT" + b"%05d" % 9 + b"Lyr Ricist"[:9]
          + b"EAL" + b"%05d" % 16 + b"Album[LF]Line2ok"
          + b"ETT" + b"%05d" % len(long_title) + long_title)
block = b"LYRICSBEGIN" + fields
open("lyrics3v2.tail", "wb").write(
    block + b"%06d" % len(block) + b"LYRICS200"
    + v1(long_title[:30], b"Artist v1   ", b"Album v1", b"1987", b"comment v1", 7, 17))

# Lyrics3 version 1 of 5100 bytes before an ID3v1.0 tag.
lyrics = (b"la la la\r\n" * 510)[:5100]
open("lyrics3v1.tail", "wb").write(
    b"LYRICSBEGIN" + lyrics + b"LYRICSEND" + v1(b"V1 Title", b"", b"", b"", b"c" * 30, 0, 255))
