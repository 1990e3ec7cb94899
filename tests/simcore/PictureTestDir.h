#pragma once
// A fresh folder in the temporary directory ($TMPDIR or /tmp) for one test, removed with
// everything in it afterwards.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

class PictureTestDir {
public:
    PictureTestDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "wt-picture-XXXXXX").string();
        // Without a folder of its own the test must stop: removing a shared folder is not an option.
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("cannot create a test folder from " + tmpl);
        path_ = tmpl;
    }
    ~PictureTestDir() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    PictureTestDir(const PictureTestDir&) = delete;
    PictureTestDir& operator=(const PictureTestDir&) = delete;

    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    static std::string Read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void Write(const std::string& file, const std::string& text) {
        std::ofstream out(file, std::ios::binary);
        out << text;
    }
    static bool Exists(const std::string& file) { return std::filesystem::exists(file); }

private:
    std::string path_;
};
