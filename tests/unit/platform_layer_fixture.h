#pragma once
// The platform layer started on drives in a temporary directory: C: is
// root()/c, further drives are mapped with mapDrive, Z: is left out.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/platform_start.h"

namespace tarvex {

class PlatformLayer : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = std::filesystem::temp_directory_path().string() + "/tarvex-unit-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = std::filesystem::canonical(pattern).string();
        savedWorkingDirectory_ = std::filesystem::current_path();
        for (char letter = 'A'; letter <= 'Z'; ++letter) ::unsetenv(driveVariable(letter).c_str());
        mapDrive('C', "c");
        ::setenv("TARVEX_DRIVE_Z", host("z").c_str(), 1);  // not there
    }

    void TearDown() override {
        std::filesystem::current_path(savedWorkingDirectory_);
        for (char letter = 'A'; letter <= 'Z'; ++letter) ::unsetenv(driveVariable(letter).c_str());
        std::filesystem::remove_all(root_);
    }

    std::string host(const std::string& relative) const { return root_ + "/" + relative; }

    void makeDirs(const std::string& relative) const { std::filesystem::create_directories(host(relative)); }

    void makeFile(const std::string& relative, const std::string& bytes = "") const {
        std::ofstream(host(relative), std::ios::binary) << bytes;
    }

    void mapDrive(char letter, const std::string& relative) const {
        makeDirs(relative);
        ::setenv(driveVariable(letter).c_str(), host(relative).c_str(), 1);
    }

    // Starts the layer in the host directory root()/workDir with `arguments`.
    void start(const std::string& workDir, const std::vector<std::string>& arguments = {}) {
        std::filesystem::current_path(host(workDir));
        arguments_ = {"tarvex"};
        arguments_.insert(arguments_.end(), arguments.begin(), arguments.end());
        argv_.clear();
        for (std::string& argument : arguments_) argv_.push_back(argument.data());
        argv_.push_back(nullptr);
        startPlatform(static_cast<int>(arguments_.size()), argv_.data());
    }

private:
    static std::string driveVariable(char letter) { return std::string("TARVEX_DRIVE_") + letter; }

    std::string root_;
    std::filesystem::path savedWorkingDirectory_;
    std::vector<std::string> arguments_;
    std::vector<char*> argv_;
};

}  // namespace tarvex
