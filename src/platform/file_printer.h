// SPDX-License-Identifier: GPL-3.0-or-later
// The printer as a file: KORVANE.PRN in the working directory, or whatever
// device the player links to that name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/file_names.h"
#include "core/printer.h"

namespace korvane {

// How long a printer may take no byte at all before it counts as off line.
constexpr int PRINTER_PATIENCE_MS = 10000;

// Appends the bytes untouched. The file is opened on the first byte, so a
// run that prints nothing leaves no file behind. Each printout goes to what
// the name stands for when it begins: a printer file that the players moved
// away or deleted since the last printout is made anew, and a link turned to
// another device is followed; a pipe or a device that stays is kept open.
// When the file cannot be opened or written (a pipe whose reader went away,
// a full disk, the file size limit) the bytes are dropped, as a printer that
// is off line drops them, and flush says so. A printout that does not fit
// into a printer file on a disk is taken out again whole, so that no map is
// left half printed. A printer that blocks (a busy device, a pipe whose
// reader stops reading) is waited for as long as it takes bytes, but never
// past a Ctrl-C or another signal that ends the program, and for at most
// `patienceMs` without progress; the watcher hears of it as soon as a short
// wait has passed in vain. After that its printouts are dropped without
// waiting, and it is not ready, until it takes bytes again.
class FilePrinter : public Printer {
public:
    explicit FilePrinter(std::string path = PRINTER_FILE_NAME, int patienceMs = PRINTER_PATIENCE_MS);
    ~FilePrinter() override;
    FilePrinter(const FilePrinter&) = delete;
    FilePrinter& operator=(const FilePrinter&) = delete;

    void send(uint8_t byte) override;
    // True when the file can be opened for appending now and, on a disk,
    // the disk has room for the printout.
    bool ready() override;
    bool flush() override;
    // The first byte of a printout checks the name; so the check tells.
    bool printoutStarted() const override { return nameChecked_; }

private:
    // Waits until the device takes bytes again: false when it did not
    // within the patience left, or a signal ends the program.
    bool waitForDevice(int& patienceLeftMs);
    void writePending();
    void closeDevice();
    // Whether the open file is still the one the name stands for.
    bool nameStillLeadsHere() const;
    // Takes the part of the printout written so far out of a printer file
    // on a disk again.
    void takeBackPrintout();

    std::string path_;
    int patienceMs_;
    int fd_ = -1;
    bool stalled_ = false;  // the device took nothing for a whole wait
    bool nameChecked_ = false;  // since the last printout ended
    bool lost_ = false;         // bytes of this printout were dropped
    // The size of the printer file on a disk before this printout, -1 for
    // a device or not yet known.
    long long printoutStart_ = -1;
    bool startNoted_ = false;
    std::vector<uint8_t> pending_;
};

}  // namespace korvane
