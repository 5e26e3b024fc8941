// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/page_bridge.h"

#include <emscripten.h>

#include <array>

#include "core/key_input.h"

namespace korvane {
namespace {

// The page (korvane.js) keeps its side of the calls in Module.korvanePage.

EM_JS(void, pageWrite, (const char* text, int length), {
    Module.korvanePage.write(UTF8ToString(text, length));
});

// Asks for one byte less than the buffer holds, because stringToUTF8 also writes a closing NUL.
// The length it returns does not count that NUL.
EM_ASYNC_JS(int, pageInput, (char* buffer, int size), {
    const input = await Module.korvanePage.nextInput(size - 1);
    return stringToUTF8(input, buffer, size);
});

EM_ASYNC_JS(int, pagePersist, (), {
    return await Module.korvanePage.persist();
});

EM_ASYNC_JS(int, pageRefresh, (const char* name), {
    return await Module.korvanePage.refresh(UTF8ToString(name));
});

EM_JS(void, pageDiscardInput, (), {
    Module.korvanePage.discardInput();
});

// 0 while the page's reading mode is off, 1 while it is on, 2 the first
// time it is asked after the mode was switched on.
EM_JS(int, pageReadingMode, (), {
    return Module.korvanePage.readingMode();
});

EM_JS(void, pageReadAloud, (const char* text, int length), {
    Module.korvanePage.readAloud(UTF8ToString(text, length));
});

EM_JS(void, pageWatchSaves, (const void* watch), {
    Module.korvanePage.watchSaves(watch);
});

// Leaves room for 255 bytes of input per call and the NUL.
constexpr int INPUT_BUFFER_SIZE = 256;

}  // namespace

void writeToPage(std::string_view output) {
    // The length goes along because a string_view need not end in a NUL.
    if (!output.empty()) pageWrite(output.data(), static_cast<int>(output.size()));
}

std::string waitForPageInput() {
    std::array<char, INPUT_BUFFER_SIZE> buffer{};
    const int length = pageInput(buffer.data(), static_cast<int>(buffer.size()));
    // A length of 0 or less gives an empty string.
    return std::string(buffer.data(), static_cast<size_t>(length > 0 ? length : 0));
}

void sleepInPage(int milliseconds) { emscripten_sleep(static_cast<unsigned>(milliseconds)); }

int persistPageStorage() { return pagePersist(); }

void refreshPageStorage(const std::string& name) { pageRefresh(name.c_str()); }

void tellPageOfSaveWatch(const void* watch) { pageWatchSaves(watch); }

bool PageConsole::showChanges(ShowMoment moment) {
    const std::string output = writer_.update(screen());
    writeToPage(output);
    readAloud(moment);
    return !output.empty();
}

// While the mode is off the lines are not kept up; switched on, the screen
// the game stands on is read whole, then what changes.
void PageConsole::readAloud(ShowMoment moment) {
    const int mode = pageReadingMode();
    if (mode == 0) return;
    if (mode == 2) lines_.forget();
    std::string text;
    const bool wrote =
        moment == ShowMoment::KeyWait ? lines_.atKeyWait(screen(), text) : lines_.atPause(screen(), text);
    if (wrote) pageReadAloud(text.data(), static_cast<int>(text.size()));
}

void PageConsole::sleepFor(int milliseconds) { sleepInPage(milliseconds); }

void PageConsole::readKeys(KeyQueue& keys) {
    for (const KeyCodes& key : terminalKeys(waitForPageInput())) keys.push_back(key);
}

void PageConsole::dropTypedInput() { pageDiscardInput(); }

}  // namespace korvane
