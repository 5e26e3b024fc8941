// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/line_keys.h"

#include <string_view>
#include <utility>
#include <vector>

#include "core/console.h"
#include "core/key_input.h"
#include "core/utf8.h"

namespace korvane {
namespace {

bool isNewline(char byte) { return byte == '\n' || byte == '\r'; }

// How many bytes at the end of `text` begin a character that is not
// complete yet: a read may end in the middle of one.
size_t unfinishedTail(std::string_view text) {
    Utf8Decoder decoder;
    size_t begun = 0;  // where the character being put together began
    bool pending = false;
    for (size_t at = 0; at < text.size(); ++at) {
        Utf8Decoder::Step step = decoder.take(static_cast<uint8_t>(text[at]));
        if (step == Utf8Decoder::Step::Broken) step = decoder.take(static_cast<uint8_t>(text[at]));
        if (step == Utf8Decoder::Step::Pending && !pending) begun = at;
        pending = step == Utf8Decoder::Step::Pending;
    }
    return pending ? text.size() - begun : 0;
}

// The newline that ends `text`: a line feed, a carriage return, or both as a
// terminal in its own line mode sends them; its length, 0 for none.
size_t newlineAtEnd(std::string_view text) {
    if (text.size() >= 2 && text.substr(text.size() - 2) == "\r\n") return 2;
    return !text.empty() && isNewline(text.back()) ? 1 : 0;
}

}  // namespace

void LineKeys::take(const uint8_t* bytes, size_t count, KeyQueue& keys) {
    heldNewline_ = false;
    std::string input = std::move(begun_);
    begun_.clear();
    for (size_t i = 0; i < count; ++i) {
        // Without UTF-8 a byte above ASCII is a character the code page lacks.
        if (utf8_ || bytes[i] < 0x80) input += static_cast<char>(bytes[i]);
    }
    const size_t tail = unfinishedTail(input);
    begun_ = input.substr(input.size() - tail);
    input.resize(input.size() - tail);

    const size_t newline = newlineAtEnd(input);
    const std::string_view before(input.data(), input.size() - newline);
    if (newline > 0 && !before.empty() && !isNewline(before.back())) {
        const std::vector<KeyCodes> single = terminalKeys(before);
        if (single.size() == 1 && single[0].count > 0) {
            keys.push_back(single[0]);
            heldNewline_ = true;
            keyBeforeNewline_ = single[0].count == 1 ? single[0].codes[0] : -1;
            return;
        }
    }
    for (const KeyCodes& key : terminalKeys(input)) keys.push_back(key);
}

void LineKeys::discard() {
    heldNewline_ = false;
    begun_.clear();
}

}  // namespace korvane
