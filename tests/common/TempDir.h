/*
 * Gives a test its own scratch folder and simple text access inside it. The constructor makes the
 * folder and the destructor deletes the tree, while Write and Read join a name to the path and
 * pass it to the free functions WriteText and ReadText. When the folder can't be made, path()
 * stays empty and joined names start at the file system root, so check path() before use.
 */
#pragma once
// A fresh directory under the system temp folder, removed with its contents
// when the object goes away.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace lp::test {

class TempDir {
public:
    TempDir() {
        // mkdtemp overwrites the X's in place, so it needs a mutable string rather than a
        // temporary's c_str().
        std::string tmpl = (std::filesystem::temp_directory_path() / "lp-test-XXXXXX").string();
        if (char* made = ::mkdtemp(tmpl.data())) path_ = made;
    }
    ~TempDir() {
        // The error_code overload keeps a failed removal from throwing out of a destructor.
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the same folder a second time, while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    /// Writes a file in the folder and returns its path.
    std::string Write(const std::string& name, const std::string& text) const;
    std::string Read(const std::string& name) const;

private:
    std::string path_;
};

inline void WriteText(const std::string& file, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

inline std::string ReadText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that can't be opened reads as an empty string, the same as an empty file.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string TempDir::Write(const std::string& name, const std::string& text) const {
    WriteText(*this / name, text);
    return *this / name;
}

inline std::string TempDir::Read(const std::string& name) const { return ReadText(*this / name); }

}  // namespace lp::test
