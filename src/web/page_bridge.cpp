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

EM_JS(void, pageWatchSaves, (const void* watch), {
    Module.korvanePage.watchSaves(watch);
});

constexpr int INPUT_BUFFER_SIZE = 256;

}  // namespace

void writeToPage(std::string_view output) {
    if (!output.empty()) pageWrite(output.data(), static_cast<int>(output.size()));
}

std::string waitForPageInput() {
    std::array<char, INPUT_BUFFER_SIZE> buffer{};
    const int length = pageInput(buffer.data(), static_cast<int>(buffer.size()));
    return std::string(buffer.data(), static_cast<size_t>(length > 0 ? length : 0));
}

void sleepInPage(int milliseconds) { emscripten_sleep(static_cast<unsigned>(milliseconds)); }

int persistPageStorage() { return pagePersist(); }

void refreshPageStorage(const std::string& name) { pageRefresh(name.c_str()); }

void tellPageOfSaveWatch(const void* watch) { pageWatchSaves(watch); }

bool PageConsole::showChanges(ShowMoment /*moment*/) {
    const std::string output = writer_.update(screen());
    writeToPage(output);
    return !output.empty();
}

void PageConsole::sleepFor(int milliseconds) { sleepInPage(milliseconds); }

void PageConsole::readKeys(KeyQueue& keys) {
    for (const KeyCodes& key : terminalKeys(waitForPageInput())) keys.push_back(key);
}

void PageConsole::dropTypedInput() { pageDiscardInput(); }

}  // namespace korvane
