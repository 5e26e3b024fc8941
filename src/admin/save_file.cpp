// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/save_file.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "admin/save_fields.h"
#include "core/report.h"
#include "core/star_grid.h"

namespace korvane {
namespace {

// The nine blocks in file order.
struct Block {
    int offset;
    int size;
};
constexpr std::array<Block, 9> kBlocks{{
    {0, 2},         // year
    {2, 2},         // numSystems
    {4, 2},         // numPlayers
    {6, 2},         // mingHoldings
    {8, 22},        // playerStatus
    {30, 99},       // playerNames
    {129, 10000},   // fleets
    {10129, 1000},  // systems
    {11129, 10},    // rogueStar
}};
static_assert(kBlocks.back().offset + kBlocks.back().size == SAVE_FILE_SIZE);

using Image = std::array<uint8_t, SAVE_FILE_SIZE>;

// Lays the saved fields out one by one; every word goes in the byte order of
// this machine, the names as their bytes.
class ImageWriter {
public:
    explicit ImageWriter(Image& image) : at_(image.data()) {}
    void word(int16_t value) {
        std::memcpy(at_, &value, sizeof value);
        at_ += sizeof value;
    }
    void bytes(const char* data, size_t count) {
        std::memcpy(at_, data, count);
        at_ += count;
    }

private:
    uint8_t* at_;
};

class ImageReader {
public:
    explicit ImageReader(const Image& image) : at_(image.data()) {}
    void word(int16_t& value) {
        std::memcpy(&value, at_, sizeof value);
        at_ += sizeof value;
    }
    void bytes(char* data, size_t count) {
        std::memcpy(data, at_, count);
        at_ += count;
    }

private:
    const uint8_t* at_;
};

void decode(const Image& image, GameState& state) {
    ImageReader reader(image);
    visitSavedFields(reader, state);
}

// Copies the saved fields from one state to another, leaving the others.
void copySavedFields(const GameState& from, GameState& to) {
    to.year = from.year;
    to.numSystems = from.numSystems;
    to.numPlayers = from.numPlayers;
    to.mingHoldings = from.mingHoldings;
    to.playerStatus = from.playerStatus;
    to.playerNames = from.playerNames;
    to.fleets = from.fleets;
    to.systems = from.systems;
    to.rogueStar = from.rogueStar;
}

// The result of a load that met a file ending early, or a damaged one.
constexpr int16_t kFailedLoad = -1;

bool inRange(int value, int low, int high) { return value >= low && value <= high; }

bool rogueStarValid(const RogueStar& star) {
    if (!inRange(star.active, 0, 1)) return false;
    if (!inRange(star.dx, -1, 1) || !inRange(star.dy, -1, 1)) return false;
    // A star that has left stands at most one step beyond an edge.
    if (!inRange(star.x, -1, MAP_ROWS) || !inRange(star.y, -1, MAP_COLUMNS)) return false;
    if (star.active == 0) return true;
    // A star in the universe always moves, and stands inside the grid: its
    // entry and its first step come in the same year's event, so no save
    // ever sees it on the cell before the edge, and the star maps mark its
    // cell in the grid.
    if (star.dx == 0 && star.dy == 0) return false;
    return onGrid(star.x, star.y);
}

}  // namespace

void encodeSave(const GameState& state, Image& image) {
    ImageWriter writer(image);
    visitSavedFields(writer, state);
}

bool savedFieldsValid(const GameState& state) {
    // Any year: the year word counts round its circle (after 65535 comes 0
    // again), so a game that long still loads.
    if (!inRange(state.numSystems, 16, 96) || (state.numSystems - 16) % 10 != 0) return false;
    if (!inRange(state.mingHoldings, 0, state.numSystems + MAX_FLEET_MOVEMENTS)) return false;

    // Ming and the pirates are moved by the computer or are absent; the
    // players may also be played by a person.
    if (!inRange(state.playerStatus[PLAYER_MING], STATUS_ABSENT, STATUS_COMPUTER)) return false;
    if (!inRange(state.playerStatus[PLAYER_PIRATES], STATUS_ABSENT, STATUS_COMPUTER)) return false;
    int present = 0;
    for (PlayerId p = FIRST_PLAYER; p <= LAST_PLAYER; ++p) {
        const PlayerStatus status = state.playerStatus[static_cast<size_t>(p)];
        if (!inRange(status, STATUS_ABSENT, STATUS_PERSON)) return false;
        if (status != STATUS_ABSENT) ++present;
    }
    if (state.numPlayers != present) return false;

    for (const PlayerName& name : state.playerNames) {
        if (std::memchr(name.data(), 0, name.size()) == nullptr) return false;
    }

    for (int n = 1; n <= state.numSystems; ++n) {
        const StarSystem& system = systemAt(state, n);
        if (!onGrid(system.x, system.y)) return false;
        if (!inRange(system.owner, 0, PLAYER_SLOTS - 1)) return false;
        if (!inRange(system.shipyards, 0, MAX_SHIPYARDS_PER_SYSTEM)) return false;
        // Above 9999 only while the pirates hold it after a reinforcement.
        if (!inRange(system.ships, 0, mostShipsHeld(state.numSystems, system.owner))) return false;
        for (int m = 1; m < n; ++m) {
            const StarSystem& other = systemAt(state, m);
            if (other.x == system.x && other.y == system.y) return false;
        }
    }

    for (const FleetMovement& fleet : state.fleets) {
        if (!inRange(fleet.active, 0, 1)) return false;
        if (fleet.active == 0) continue;  // a free slot's other fields are never read
        if (!inRange(fleet.owner, 0, PLAYER_SLOTS - 1)) return false;
        if (!inRange(fleet.target, 1, state.numSystems)) return false;
        if (!inRange(fleet.ships, 0, mostShipsHeld(state.numSystems, fleet.owner))) return false;
    }

    return rogueStarValid(state.rogueStar);
}

void printFileMessage(Game& game, const char* fileName, const char* message) {
    game.console.print("\n %s - ", fileName);
    game.console.printText(message);
    game.console.printText("\n");
}

namespace {

// A failed call's result as the load's 16-bit result: it stays negative even
// where the call's value does not fit in 16 bits.
int16_t failedResult(int result) { return result >= INT16_MIN ? static_cast<int16_t>(result) : kFailedLoad; }

// Reads the nine blocks into a copy and hands it over only when the file was
// read whole (and, when asked, holds valid values). A load that stops early
// must not leave a half-loaded game behind.
int16_t readSaveFileInto(Game& game, const char* fileName, bool judge) {
    FileSystem& files = game.files;
    const int handle = files.open(fileName, OpenMode::Read);
    if (handle < 0) {
        printFileMessage(game, fileName, OPEN_FAILED_MESSAGE);
        return failedResult(handle);
    }
    Image image{};
    for (const Block& block : kBlocks) {
        const int result = files.read(handle, image.data() + block.offset, block.size);
        if (result < 0) {
            printFileMessage(game, fileName, "Fehler beim Lesen der Datei!");
            files.close(handle);
            return failedResult(result);
        }
        if (result < block.size) {
            printFileMessage(game, fileName, "Datei ist nicht lang genug!");
            files.close(handle);
            return kFailedLoad;
        }
    }
    const int closed = files.close(handle);
    if (closed < 0) {
        printFileMessage(game, fileName, "Fehler beim Schließen der Datei!");
        return failedResult(closed);
    }
    GameState loaded = game.state;
    decode(image, loaded);
    if (judge && !savedFieldsValid(loaded)) {
        printFileMessage(game, fileName, "Datei ist beschädigt!");
        return kFailedLoad;
    }
    copySavedFields(loaded, game.state);
    return 0;
}

}  // namespace

int16_t readSaveFile(Game& game, const char* fileName) { return readSaveFileInto(game, fileName, true); }

int16_t readSaveFileUnchecked(Game& game, const char* fileName) { return readSaveFileInto(game, fileName, false); }

bool writeSaveFile(Game& game, const char* fileName) {
    // The blocks go to a replacement of the file, which takes the old file's
    // place in one step only when it is complete: a failed save (a full disk,
    // a write error) never destroys the previous save.
    FileSystem& files = game.files;
    const int handle = files.open(fileName, OpenMode::Replace);
    if (handle < 0) {
        printFileMessage(game, fileName, OPEN_FAILED_MESSAGE);
        return false;
    }
    Image image{};
    encodeSave(game.state, image);
    bool complete = true;
    for (const Block& block : kBlocks) {
        const int result = files.write(handle, image.data() + block.offset, block.size);
        if (result < 0) {
            printFileMessage(game, fileName, "Fehler beim Schreiben der Datei!");
            complete = false;
        } else if (result < block.size) {
            printFileMessage(game, fileName, "Nicht genug Platz auf der Diskette!");
            complete = false;
        }
    }
    // Bytes that cannot be forced onto the disk are not written.
    if (complete && files.sync(handle) < 0) {
        printFileMessage(game, fileName, "Fehler beim Schreiben der Datei!");
        complete = false;
    }
    // If the old file's place cannot be taken (a directory put there in the
    // meantime, say), the file could not be opened there.
    if (complete && files.commit(handle) < 0) {
        printFileMessage(game, fileName, OPEN_FAILED_MESSAGE);
        complete = false;
    }
    // An uncommitted replacement is dropped here.
    if (files.close(handle) < 0) {
        printFileMessage(game, fileName, "Fehler beim Schließen der Datei!");
        complete = false;
    }
    return complete;
}

int loadGameScreen(Game& game, LoadFor loader) {
    ReportScreen screen(game, ReportFrame::ScreenOnly);
    int16_t result;
    if (loader == LoadFor::Converter) {
        screen.screen("\n Die Daten des Spieles werden geladen!\n");
        result = readSaveFileUnchecked(game, SAVE_FILE_NAME);
    } else {
        screen.screen("\n Die Daten des alten Spieles werden geladen!\n");
        result = readSaveFile(game, SAVE_FILE_NAME);
    }
    screen.waitForKey();
    return result < 0 ? 1 : 0;
}

bool saveGameScreen(Game& game) {
    ReportScreen screen(game, ReportFrame::ScreenOnly);
    screen.screen("\n Die Daten des Spieles werden gespeichert!\n");
    const bool saved = writeSaveFile(game, SAVE_FILE_NAME);
    screen.waitForKey();
    return saved;
}

}  // namespace korvane
