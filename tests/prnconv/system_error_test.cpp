// SPDX-License-Identifier: GPL-3.0-or-later
// prnconv gives the reason of every failed file call in German, also for
// what is no file at all under a name (a socket, a device with nothing
// behind it).
#include "prnconv/system_error.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <string>

#include "platform/temp_directory.h"
#include "prnconv/conversion.h"
#include "prnconv/output_file.h"

namespace korvane::prnconv {
namespace {

// A socket bound under `path`, as a program that serves others leaves it.
class BoundSocket {
public:
    explicit BoundSocket(const std::string& path) : fd_(socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        bound_ = fd_ >= 0 && path.size() < sizeof address.sun_path &&
                 bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~BoundSocket() {
        if (fd_ >= 0) close(fd_);
    }
    bool bound() const { return bound_; }

private:
    int fd_;
    bool bound_ = false;
};

TEST(SystemErrors, ASocketUnderAFilesNameIsRefusedInGerman) {
    const test::TempDirectory temp;
    const std::string name = temp.path().string() + "/KORVANE.PRN";
    const BoundSocket socket(name);
    if (!socket.bound()) GTEST_SKIP() << "no socket can be bound in the temporary folder";

    std::string bytes;
    std::string reason;
    EXPECT_FALSE(readPrinterFile(name, bytes, reason));
    EXPECT_EQ(reason, "Kein solches Gerät oder keine solche Adresse");

    OutputFile output(name);
    EXPECT_FALSE(output.ok() && output.write("x") && output.commit());
    EXPECT_EQ(output.error(), "Ungültiges Argument");
}

// Whatever the system answers, the text is German: never the C library's
// English one, which is all prnconv would get, since it sets no locale.
TEST(SystemErrors, EveryErrorHasAGermanText) {
    ASSERT_STREQ(std::setlocale(LC_MESSAGES, nullptr), "C");
    for (int error = 1; error < 134; ++error) {
        const std::string text = systemErrorText(error);
        EXPECT_FALSE(text.empty()) << error;
        EXPECT_NE(text, std::strerror(error)) << error;
    }
}

}  // namespace
}  // namespace korvane::prnconv
