#pragma once
// Temporary folders and external tools for the output tests.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

// A fresh folder under the test's temporary folder, removed again on every path.
struct TTempFolder {
    fs::path Path;
    explicit TTempFolder(const char* name) {
        const char* base = std::getenv("TMPDIR");
        Path = fs::path(base && *base ? base : fs::temp_directory_path().c_str()) /
               (std::string("wt_panel_") + name + "_" + std::to_string(::getpid()));
        fs::remove_all(Path);
        fs::create_directories(Path);
    }
    ~TTempFolder() {
        std::error_code ignored;
        fs::remove_all(Path, ignored);
    }
};

// What a shell command writes to its standard output.
inline std::string RunCommand(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}
