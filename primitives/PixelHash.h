#pragma once
// The glyph hash of the digit reader: the reflected CRC-32 table of IEEE 802.3,
// but with the register inverted after every byte and no final inversion. The
// reader's table of known glyphs holds hashes made by exactly this function.
#include <windows.h>

#include <cstdint>

// register := NOT(T[(register XOR byte) AND 0xFF] XOR (register >> 8))
void Crc32Step(unsigned char byte, uint32_t* reg);

// Hashes the blue, green and red bytes of the bitmap's 24-bit copy, the top row
// first, each row left to right without its padding, from 0xFFFFFFFF. An
// indexed bitmap (8 bits per pixel or fewer) keeps 0xFFFFFFFF and gives true;
// a bitmap that cannot be read keeps 0xFFFFFFFF and gives false.
bool BitmapPixelHash(HBITMAP bitmap, uint32_t* hash);
