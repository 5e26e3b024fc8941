// SPDX-License-Identifier: GPL-3.0-or-later
// The printer in the browser: the printer file KORVANE.PRN in the browser's
// storage, which the page offers for download.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/file_names.h"
#include "core/printer.h"
#include "web/storage_files.h"

namespace korvane {

// Collects the bytes of a printout and appends them untouched to the
// printer file at the end of every report, then persists the storage, so
// that the printout of a reloaded page is still there. A run that prints
// nothing makes no file. When the file cannot be written the bytes are
// dropped, as a printer that is off line drops them, and the flush says so;
// so does a flush whose printout the browser's storage refused to keep.
class StoragePrinter : public Printer {
public:
    explicit StoragePrinter(PersistStorage persist, std::string path = PRINTER_FILE_NAME)
        : persist_(std::move(persist)), path_(std::move(path)) {}
    ~StoragePrinter() override;
    StoragePrinter(const StoragePrinter&) = delete;
    StoragePrinter& operator=(const StoragePrinter&) = delete;

    void send(uint8_t byte) override { pending_.push_back(byte); }
    // True when the printer file can be opened for appending, or made.
    bool ready() override;
    bool flush() override;
    bool printoutStarted() const override { return !pending_.empty(); }

private:
    PersistStorage persist_;
    std::string path_;
    std::vector<uint8_t> pending_;
};

}  // namespace korvane
