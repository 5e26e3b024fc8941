#include "platform/file_printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/temp_directory.h"

namespace korvane {
namespace {

// Runs each test in a fresh working directory, where the printer file goes.
class FilePrinterTest : public ::testing::Test {
protected:
    FilePrinterTest() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(dir.path()); }
    ~FilePrinterTest() override { std::filesystem::current_path(previous_); }

    static void sendAll(Printer& printer, const std::string& bytes) {
        for (char c : bytes) printer.send(static_cast<uint8_t>(c));
    }

    test::TempDirectory dir;

private:
    std::filesystem::path previous_;
};

TEST_F(FilePrinterTest, ARunThatPrintsNothingLeavesNoFile) {
    {
        FilePrinter printer;
        EXPECT_TRUE(printer.ready());
        printer.flush();
    }
    EXPECT_FALSE(std::filesystem::exists("KORVANE.PRN"));
}

TEST_F(FilePrinterTest, BytesAreAppendedUntouched) {
    test::writeWholeFile("KORVANE.PRN", "earlier run\n\r");
    // Line ends, a form feed, a zero byte, code-page letters: all go out as they are.
    std::string bytes = " Jahr 3\n\r\f";
    bytes += '\0';
    for (int i = 128; i < 256; ++i) bytes += static_cast<char>(i);
    FilePrinter printer;
    ASSERT_TRUE(printer.ready());
    sendAll(printer, bytes);
    printer.flush();
    // The bytes are in the file at the end of the report, not only when the program ends.
    EXPECT_EQ(test::readWholeFile("KORVANE.PRN"), "earlier run\n\r" + bytes);
}

TEST_F(FilePrinterTest, BytesStillBufferedReachTheFileAtTheEnd) {
    std::string many(10000, 'x');
    many += "Ende";
    {
        FilePrinter printer;
        sendAll(printer, many);
    }
    EXPECT_EQ(test::readWholeFile("KORVANE.PRN"), many);
}

TEST_F(FilePrinterTest, APrinterThatCannotTakeBytesIsNotReadyAndDropsThem) {
    struct Case {
        const char* name;
        void (*setUp)();
    };
    const Case cases[] = {
        {"a directory in the way", [] { std::filesystem::create_directory("KORVANE.PRN"); }},
        {"a link to a device that is not there",
         [] { std::filesystem::create_symlink("/nonexistent/lp0", "KORVANE.PRN"); }},
        {"a pipe nobody reads", [] { ASSERT_EQ(mkfifo("KORVANE.PRN", 0600), 0); }},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all("KORVANE.PRN");
        c.setUp();
        const auto type = std::filesystem::symlink_status("KORVANE.PRN").type();
        FilePrinter printer;
        EXPECT_FALSE(printer.ready()) << c.name;
        // Sending neither crashes nor waits, and changes nothing there.
        sendAll(printer, "Jahr 1\n\r");
        printer.flush();
        EXPECT_EQ(std::filesystem::symlink_status("KORVANE.PRN").type(), type) << c.name;
    }
}

// A player links the name to the printer's device; a pipe with a reader stands in for it.
TEST_F(FilePrinterTest, ALinkedDeviceGetsTheBytes) {
    ASSERT_EQ(mkfifo("printer", 0600), 0);
    std::filesystem::create_symlink("printer", "KORVANE.PRN");
    const int reader = open("printer", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    FilePrinter printer;
    EXPECT_TRUE(printer.ready());
    sendAll(printer, " Karte Nr.1\n\r\f");
    printer.flush();
    char got[64] = {};
    EXPECT_EQ(read(reader, got, sizeof got), 14);
    EXPECT_EQ(std::string(got), " Karte Nr.1\n\r\f");
    close(reader);
}

TEST_F(FilePrinterTest, AnExistingPrinterFileIsReady) {
    test::writeWholeFile("KORVANE.PRN", "");
    FilePrinter printer;
    EXPECT_TRUE(printer.ready());
}

}  // namespace
}  // namespace korvane
