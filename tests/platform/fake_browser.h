// A temporary PATH holding a fake `xdg-open` that writes its arguments, one per line, to a file.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace kwtest {

class FakeBrowser : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("kw_links_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        out_ = dir_ / "args.txt";
        oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    }
    void TearDown() override {
        setenv("PATH", oldPath_.c_str(), 1);
        std::filesystem::remove_all(dir_);
    }

    void InstallProgram(const std::string& name, const std::string& body) {
        const std::filesystem::path p = dir_ / name;
        std::ofstream(p) << "#!/bin/sh\n" << body << "\n";
        chmod(p.c_str(), 0755);
        setenv("PATH", dir_.c_str(), 1);
    }
    // The file appears whole (written aside, then moved), so a reader never sees half of it.
    void InstallRecorder() {
        InstallProgram("xdg-open", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                                       out_.string() + ".tmp'; /bin/mv '" + out_.string() +
                                       ".tmp' '" + out_.string() + "'");
    }

    // Waits (a few seconds at most) for the child to write its file; returns its text.
    std::string AwaitOutput() {
        for (int i = 0; i < 500 && !std::filesystem::exists(out_); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::stringstream text;
        text << std::ifstream(out_).rdbuf();
        return text.str();
    }

    // Whether the process is gone from the process table (a zombie stays there, state Z).
    static bool AwaitReaped(int pid) {
        const std::filesystem::path stat = "/proc/" + std::to_string(pid);
        for (int i = 0; i < 500; ++i) {
            if (!std::filesystem::exists(stat)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    std::filesystem::path dir_;
    std::filesystem::path out_;
    std::string oldPath_;
};

}  // namespace kwtest
