// SPDX-License-Identifier: GPL-3.0-or-later
// The save file KORVANE2.DTA: the nine saved blocks of the game state, their
// load and save, and the two screens around them.
#pragma once

#include <array>
#include <cstdint>

#include "core/file_names.h"
#include "core/game.h"

namespace korvane {

// A complete file: year, numSystems, numPlayers, mingHoldings (2 bytes each),
// playerStatus (22), playerNames (99), fleets (10000), systems (1000),
// rogueStar (10), one after the other without padding.
constexpr int SAVE_FILE_SIZE = 11139;

// Lays the saved fields of `state` out as the file holds them, every word in
// the byte order of this machine.
void encodeSave(const GameState& state, std::array<uint8_t, SAVE_FILE_SIZE>& image);

// Reads the file into a copy of the saved blocks and, when it was read whole
// and every value is one a game can have, replaces the saved fields of the
// game state. Returns 0 on success and a negative value otherwise; every
// problem is reported as a message line and leaves the game state untouched.
int16_t readSaveFile(Game& game, const char* fileName);

// The same without judging the values: the blocks of a whole file replace the
// saved fields as they are. For the converter, which can judge a file only
// after it has decided its byte order.
int16_t readSaveFileUnchecked(Game& game, const char* fileName);

// Writes the saved blocks in the byte order of this machine. The file is
// replaced only when every block was written in full; otherwise the former
// file stays as it was. Every problem is reported as a message line; returns
// true when the file was saved.
bool writeSaveFile(Game& game, const char* fileName);

// True when every saved field holds a value the game can produce: the table
// sizes, the grid and the 16-bit sums of the later years stay safe with it.
bool savedFieldsValid(const GameState& state);

// The message line of the save file routines: "\n <file> - <message>\n".
void printFileMessage(Game& game, const char* fileName, const char* message);

// The message (in UTF-8) when the save file cannot be opened, for reading
// or for writing.
inline constexpr char OPEN_FAILED_MESSAGE[] = "Fehler beim Öffnen der Datei!";

// Which program loads: the game judges the values at once; the converter,
// with its own header, judges them itself once it knows the byte order.
enum class LoadFor { Game, Converter };

// Clears the screen, loads KORVANE2.DTA under its header, shows the key
// prompt and waits. Returns 1 after a failed load, else 0.
int loadGameScreen(Game& game, LoadFor loader = LoadFor::Game);

// Clears the screen, saves to KORVANE2.DTA under its header, shows the key
// prompt and waits. Returns true when the file was saved.
bool saveGameScreen(Game& game);

}  // namespace korvane
