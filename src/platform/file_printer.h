// The printer as a file: KORVANE.PRN in the working directory, or whatever
// device the player links to that name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/printer.h"

namespace korvane {

constexpr const char* PRINTER_FILE_NAME = "KORVANE.PRN";

// Appends the bytes untouched. The file is opened on the first byte, so a
// run that prints nothing leaves no file behind. When the file cannot be
// opened or written the bytes are dropped, as a printer that is off line
// drops them; the game never hears of it.
class FilePrinter : public Printer {
public:
    explicit FilePrinter(std::string path = PRINTER_FILE_NAME);
    ~FilePrinter() override;
    FilePrinter(const FilePrinter&) = delete;
    FilePrinter& operator=(const FilePrinter&) = delete;

    void send(uint8_t byte) override;
    // True when the file can be opened for appending now and, on a disk,
    // the disk has room for the printout.
    bool ready() override;
    void flush() override;

private:
    std::string path_;
    int fd_ = -1;
    std::vector<uint8_t> pending_;
};

}  // namespace korvane
