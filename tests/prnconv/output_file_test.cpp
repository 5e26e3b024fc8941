// SPDX-License-Identifier: GPL-3.0-or-later
// An output appears under its name only when it is complete, and never over
// the input or a file of the game.
#include "prnconv/output_file.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "prnconv/conversion.h"

namespace korvane::prnconv {
namespace {

class OutputFiles : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/prnconv-out-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    void put(const std::string& name, const std::string& text) const {
        std::ofstream(path(name), std::ios::binary) << text;
    }
    std::string get(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::set<std::string> names() const {
        std::set<std::string> found;
        DIR* d = opendir(dir_.c_str());
        while (const dirent* entry = readdir(d)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") found.insert(name);
        }
        closedir(d);
        return found;
    }

    std::string dir_;
};

TEST_F(OutputFiles, AppearOnlyWhenCommitted) {
    put("out.pdf", "old");
    {
        OutputFile output(path("out.pdf"));
        ASSERT_TRUE(output.ok()) << output.error();
        EXPECT_TRUE(output.write("half"));
        EXPECT_EQ(names(), std::set<std::string>{"out.pdf"}) << "nothing shows while it is written";
    }
    EXPECT_EQ(get("out.pdf"), "old") << "an output never committed leaves the old file";
    EXPECT_EQ(names(), std::set<std::string>{"out.pdf"});

    const mode_t mask = umask(022);
    {
        OutputFile output(path("new.txt"));
        EXPECT_TRUE(output.write("whole"));
        EXPECT_TRUE(output.commit()) << output.error();
    }
    umask(mask);
    EXPECT_EQ(get("new.txt"), "whole");
    struct stat status {};
    ASSERT_EQ(stat(path("new.txt").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644u);
    EXPECT_EQ(names(), (std::set<std::string>{"new.txt", "out.pdf"}));

    // A file kept private stays private when it is written again.
    ASSERT_EQ(chmod(path("out.pdf").c_str(), 0600), 0);
    {
        OutputFile output(path("out.pdf"));
        EXPECT_TRUE(output.write("new"));
        EXPECT_TRUE(output.commit()) << output.error();
    }
    ASSERT_EQ(stat(path("out.pdf").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(get("out.pdf"), "new");
}

TEST_F(OutputFiles, FailWithTheReasonInGerman) {
    OutputFile missing(path("nowhere/out.pdf"));
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.error(), "Datei oder Verzeichnis nicht gefunden");
    mkdir(path("dir.pdf").c_str(), 0755);
    {
        OutputFile directory(path("dir.pdf"));
        EXPECT_FALSE(directory.write("x"));
        EXPECT_FALSE(directory.commit());
        EXPECT_EQ(directory.error(), "Ist ein Verzeichnis");
    }
    EXPECT_EQ(names(), std::set<std::string>{"dir.pdf"});

    // A device is written as it is.
    OutputFile null("/dev/null");
    EXPECT_TRUE(null.write("x"));
    EXPECT_TRUE(null.commit()) << null.error();
}

TEST_F(OutputFiles, NeverReplaceTheInputOrTheGamesFiles) {
    put("KORVANE.PRN", "printout");
    put("game.prn", "printout");
    ASSERT_EQ(link(path("game.prn").c_str(), path("same.pdf").c_str()), 0);
    ASSERT_EQ(symlink(path("game.prn").c_str(), path("link.pdf").c_str()), 0);
    ASSERT_EQ(link(path("KORVANE.PRN").c_str(), path("other.pdf").c_str()), 0);
    EXPECT_NE(refusedOutput(path("same.pdf"), path("game.prn")), "") << "a hard link is the input itself";
    EXPECT_NE(refusedOutput(path("game.prn"), path("game.prn")), "");
    EXPECT_NE(refusedOutput(path("other.pdf"), path("game.prn")), "") << "the game's printer file under another name";
    EXPECT_NE(refusedOutput(path("korvane2.dta"), path("game.prn")), "");
    EXPECT_NE(refusedOutput("KORVANE.PRN", "-"), "");
    // A symbolic link is replaced itself, not the file it points to.
    EXPECT_EQ(refusedOutput(path("link.pdf"), path("game.prn")), "");
    EXPECT_EQ(refusedOutput(path("new.pdf"), path("game.prn")), "");
    EXPECT_EQ(refusedOutput("-", "-"), "");
}

TEST(OutputNames, ThePdfTakesThePrinterFilesName) {
    const std::pair<const char*, const char*> cases[] = {
        {"KORVANE.PRN", "KORVANE.pdf"}, {"spiel/jahr12.prn", "spiel/jahr12.pdf"}, {"a.b/KORVANE", "a.b/KORVANE.pdf"},
        {".PRN", ".PRN.pdf"},           {"/tmp/x.tar.prn", "/tmp/x.tar.pdf"},
    };
    for (const auto& [input, pdf] : cases) EXPECT_EQ(defaultPdfName(input), pdf) << input;
}

}  // namespace
}  // namespace korvane::prnconv
