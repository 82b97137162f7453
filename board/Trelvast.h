#pragma once

// The board library: the acquisition card's 8-bit register bus carried over the digital ports of
// an I/O board. Up to four cards (index 0 to 3) share the bus. Nothing reaches the bus until
// TrelvastInitCard has found a board of an accepted type; a card index of 4 or more is ignored and
// getters then leave their output untouched. A card of version 2 is refused, but its board
// stays usable.

#define TRELVAST_API __attribute__((visibility("default")))

// 1 when the board and the card are accepted, 0 when refused.
TRELVAST_API int TrelvastInitCard(unsigned card, unsigned boardNumber, int fastRead);

TRELVAST_API void TrelvastSetSlit(unsigned card, unsigned short slit);
TRELVAST_API void TrelvastSetFine(unsigned card, unsigned short value);
TRELVAST_API void TrelvastSetGain(unsigned card, unsigned short code);

TRELVAST_API void TrelvastSetMemory(unsigned card, unsigned short memory);
TRELVAST_API void TrelvastSetFrequency(unsigned card, unsigned short frequency);
TRELVAST_API void TrelvastWriteData(unsigned card, unsigned short nibble);

TRELVAST_API void TrelvastGetHead(unsigned card, unsigned short* head);
TRELVAST_API void TrelvastGetBoardVer(unsigned card, short* version);
TRELVAST_API void TrelvastGetOverScale(unsigned card, int* overScale);

TRELVAST_API void TrelvastSpinMotor(unsigned card, int on);
TRELVAST_API void TrelvastIsReady(unsigned card, int* ready);
TRELVAST_API void TrelvastArmCard(unsigned card);
TRELVAST_API void TrelvastResetOverScale(unsigned card);

// Fills samples[0 .. count-1]; the first five hold the fifth lead-in read.
TRELVAST_API void TrelvastReadData(unsigned card, unsigned short count, unsigned short* samples);
