// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal_console.h"

#include <sys/select.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cwchar>

#include "core/cp437.h"
#include "platform/battle_pause.h"
#include "platform/key_translation.h"
#include "platform/terminal_signals.h"

// After the game's headers: curses defines KEY_ENTER and KEY_BACKSPACE as macros.
#include <curses.h>

namespace korvane {
namespace {

// What readTerminalCode returns when a signal ended the wait.
constexpr int INTERRUPTED = -2;

void putCell(cchar_t& cell, wchar_t glyph) {
    const wchar_t text[2] = {glyph, L'\0'};
    setcchar(&cell, text, A_NORMAL, 0, nullptr);
}

}  // namespace

struct TerminalGlyphs {
    std::array<cchar_t, 256> cells;
};

TerminalConsole::TerminalConsole(bool utf8) : utf8Terminal_(utf8), glyphs_(std::make_unique<TerminalGlyphs>()) {
    // Each code once, so that drawing a cell is a copy: the glyph of code
    // page 437 (0 shows as a blank), or ? where the terminal's locale gives
    // the character no single column.
    for (int code = 0; code < 256; ++code) {
        auto glyph = static_cast<wchar_t>(code == 0 ? U' ' : cp437ToUnicode(static_cast<uint8_t>(code)));
        if (wcwidth(glyph) != 1) glyph = L'?';
        putCell(glyphs_->cells[static_cast<size_t>(code)], glyph);
    }
}

TerminalConsole::~TerminalConsole() = default;

// The bottom right cell of the terminal holds a blank that curses may not
// clear with: a blank carrying an attribute the terminal cannot show (it is
// sent as a plain blank), or else an invisible one. When that cell is a
// plain blank, every update of the screen scans all blank rows at the
// bottom, cell by cell, to see whether they can be cleared at once, even
// when none of them changed; a battle step would spend two thirds of its
// work on that scan. The corner is marked once after each repaint and
// whenever the game's own drawing reaches it.
void TerminalConsole::markCorner() {
    cornerMarked_ = true;
    cchar_t cell;
    if (mvin_wch(LINES - 1, COLS - 1, &cell) == ERR) return;
    wchar_t text[CCHARW_MAX + 1];
    attr_t attrs = A_NORMAL;
    short pair = 0;
    if (getcchar(&cell, text, &attrs, &pair, nullptr) == ERR) return;
    if (text[0] != L' ' || text[1] != L'\0' || attrs != A_NORMAL || pair != 0) return;
    const attr_t mark = (termattrs() & A_PROTECT) == 0 ? A_PROTECT : A_INVIS;
    const wchar_t blank[2] = {L' ', L'\0'};
    setcchar(&cell, blank, mark, 0, nullptr);
    mvadd_wchnstr(LINES - 1, COLS - 1, &cell, 1);
}

void TerminalConsole::invalidate() {
    for (auto& row : shown_) row.clear();
    shownCursor_ = -1;
    upToDate_ = false;
    cornerMarked_ = false;
}

void TerminalConsole::drawRow(int row, std::string_view cells, std::string_view shown) {
    std::array<cchar_t, SCREEN_COLUMNS> line;  // filled as far as it is drawn
    if (utf8Terminal_) {
        // One glyph a cell: only the columns from the first to the last
        // that changed since the row was last drawn (a battle step changes a
        // few digits).
        int first = 0;
        int last = SCREEN_COLUMNS - 1;
        if (shown.size() == cells.size()) {
            while (cells[static_cast<size_t>(first)] == shown[static_cast<size_t>(first)]) ++first;
            while (cells[static_cast<size_t>(last)] == shown[static_cast<size_t>(last)]) --last;
        }
        for (int column = first; column <= last; ++column) {
            const auto code = static_cast<uint8_t>(cells[static_cast<size_t>(column)]);
            line[static_cast<size_t>(column - first)] = glyphs_->cells[code];
        }
        mvadd_wchnstr(row - 1, first, line.data(), last - first + 1);
        if (row == LINES && last == COLS - 1) cornerMarked_ = false;
        return;
    }
    // Without UTF-8 the terminal shows ASCII spellings; a row with
    // umlauts grows by their second letters and is cut at column 80.
    std::string ascii;
    for (char c : cells) ascii += cp437ToAscii(static_cast<uint8_t>(c));
    ascii.resize(SCREEN_COLUMNS, ' ');
    for (int column = 0; column < SCREEN_COLUMNS; ++column) {
        putCell(line[static_cast<size_t>(column)], static_cast<wchar_t>(ascii[static_cast<size_t>(column)]));
    }
    mvadd_wchnstr(row - 1, 0, line.data(), SCREEN_COLUMNS);
    if (row == LINES && COLS == SCREEN_COLUMNS) cornerMarked_ = false;
}

void TerminalConsole::showTooSmallNotice() {
    tooSmall_ = true;
    invalidate();
    erase();
    // Cut at the window's edge: a line wrapped into the next would be
    // overwritten by it.
    if (utf8Terminal_) {
        mvaddnwstr(0, 0, L"Bitte das Fenster auf mindestens", COLS);
        mvaddnwstr(1, 0, L"80 x 25 Zeichen vergrößern.", COLS);
    } else {
        mvaddnstr(0, 0, "Bitte das Fenster auf mindestens", COLS);
        mvaddnstr(1, 0, "80 x 25 Zeichen vergroessern.", COLS);
    }
    curs_set(0);
    refresh();
}

bool TerminalConsole::show() {
    if (LINES < SCREEN_ROWS || COLS < SCREEN_COLUMNS) {
        showTooSmallNotice();
        return true;
    }
    if (tooSmall_) {
        tooSmall_ = false;
        clear();  // the next refresh repaints the whole terminal
    }
    const Screen& model = screen();
    const int wanted = model.cursorVisible() ? 1 : 0;
    if (upToDate_ && model.version() == shownVersion_ && wanted == shownCursor_) return false;
    // Only the rows the game wrote to since the last drawing are compared
    // with what the terminal shows, and only those that differ reach curses.
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        const auto index = static_cast<size_t>(row - 1);
        auto& shown = shown_[index];
        if (!shown.empty() && model.rowVersion(row) == shownRowVersions_[index]) continue;
        const std::string_view cells = model.rowBytes(row);
        if (cells != shown) {
            drawRow(row, cells, shown);
            shown.assign(cells);
        }
        shownRowVersions_[index] = model.rowVersion(row);
    }
    if (!cornerMarked_) markCorner();
    move(model.cursorRow() - 1, model.cursorColumn() - 1);
    // Hide before drawing and show after it, so the cursor never flickers
    // over the old place.
    if (wanted == 0 && shownCursor_ != 0) cursorHides_ = curs_set(0) != ERR;
    // A hidden cursor may stay where the drawing ends: no move back to the
    // model's cursor after each battle step. Where the terminal cannot hide
    // it, it goes to its place as always.
    leaveok(stdscr, wanted == 0 && cursorHides_);
    refresh();
    if (wanted == 1 && shownCursor_ != 1) curs_set(1);
    shownCursor_ = wanted;
    shownVersion_ = model.version();
    upToDate_ = true;
    return true;
}

void TerminalConsole::suspend() {
    takeContinued();
    endwin();
    // Started by a script or `sh -c`, the game may have lost the terminal
    // already: Ctrl-Z stopped the shell around it at once, and its own shell
    // took the terminal back. Giving the terminal back then stopped the game
    // (SIGTTOU) until `fg` continued it; stopping once more would leave it
    // stopped where no one sees it.
    if (takeContinued()) {
        invalidate();
        clear();
        return;
    }
    stopUntilContinued();
    // The next refresh takes the terminal back; repaint it all.
    invalidate();
    clear();
}

// Stopped from outside (SIGSTOP, a debugger) and continued: the shell may
// have put its own modes on the terminal and written over the screen. The
// terminal is given back and taken again, as around Ctrl-Z, and all of it
// repainted.
void TerminalConsole::takeTerminalBack() {
    endwin();
    invalidate();
    clear();
}

void TerminalConsole::handlePendingSignal() {
    for (;;) {
        if (takeContinued()) takeTerminalBack();
        const int signal = takePendingSignal();
        if (signal == 0) return;
        if (signal != SIGTSTP) throw TerminalSignal{signal};
        suspend();
    }
}

int TerminalConsole::readTerminalCode() {
    // The signals are held off from the look at their flags until pselect
    // lets them in and waits in one step: a signal that comes in between
    // ends the wait at once instead of waiting for the next key.
    const sigset_t held = signalsAWaitMustSee();
    sigset_t open;
    sigprocmask(SIG_BLOCK, &held, &open);
    int code = INTERRUPTED;
    if (!signalWaiting()) {
        // ncurses may hold keys already read (the rest of a key sequence),
        // and notes a new window size itself: it is asked first, without
        // waiting.
        timeout(0);
        code = getch();
        if (code == ERR) {
            fd_set keyboard;
            FD_ZERO(&keyboard);
            FD_SET(STDIN_FILENO, &keyboard);
            const int ready = pselect(STDIN_FILENO + 1, &keyboard, nullptr, nullptr, nullptr, &open);
            if (ready < 0) {
                code = errno == EINTR ? INTERRUPTED : ERR;
            } else {
                // Readable but nothing to read: the end of the input.
                code = getch();
            }
        }
        timeout(-1);
    }
    sigprocmask(SIG_SETMASK, &open, nullptr);
    return code;
}

// The keyboard is read byte by byte and UTF-8 is put together here: a wide
// read would wait for ever to complete a byte that begins no character (a
// Latin-1 umlaut, a Meta key) and take every later key with it. The rest of
// a character is waited for as long as it takes (a slow line may split it);
// a byte that does not continue it ends the broken character, which is
// dropped, and counts on its own.
bool TerminalConsole::takeCode(int code, TerminalKey& key) {
    if (code >= KEY_MIN) {
        utf8_.reset();
        key = {true, static_cast<uint32_t>(code)};
        return true;
    }
    key = {false, static_cast<uint32_t>(code)};
    if (!utf8Terminal_) {
        // Without UTF-8 a byte above ASCII is a character the code page lacks, dropped.
        if (code >= 128) key.code = UNKNOWN_CHARACTER;
        return true;
    }
    for (;;) {
        switch (utf8_.take(static_cast<uint8_t>(code))) {
            case Utf8Decoder::Step::Pending:
                return false;
            case Utf8Decoder::Step::Character:
                key.code = utf8_.character();
                return true;
            case Utf8Decoder::Step::Invalid:
                key.code = UNKNOWN_CHARACTER;
                return true;
            case Utf8Decoder::Step::Broken:
                break;  // the byte once more, on its own
        }
    }
}

bool TerminalConsole::showChanges(ShowMoment /*moment*/) {
    handlePendingSignal();
    return show();
}

void TerminalConsole::sleepFor(int milliseconds) {
    sleepMilliseconds(milliseconds);
    handlePendingSignal();
}

void TerminalConsole::readKeys(KeyQueue& keys) {
    const int code = readTerminalCode();
    if (code == INTERRUPTED) return;  // acted on before the next show
    if (code == ERR) {
        // The end of the input or an error: the terminal is gone. A
        // game that is to end anyway ends for its signal.
        if (pendingEndSignal() != 0) return;
        throw TerminalLost{};
    }
    // A new size is no key, and leaves a character begun before it whole.
    if (code == KEY_RESIZE) {
        invalidate();
        clear();
        return;
    }
    TerminalKey key;
    if (!takeCode(code, key)) return;
    // Keys typed while the notice is shown go nowhere: the game is not visible.
    if (tooSmall_) return;
    keys.push_back(translateKey(key.isKeyCode, key.code));
}

void TerminalConsole::dropTypedInput() {
    flushinp();
    utf8_.reset();
}

}  // namespace korvane
