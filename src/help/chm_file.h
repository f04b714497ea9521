#pragma once

#include <string>
#include <vector>

struct chmFile;

// A compiled HTML help file opened for reading through chmlib. Object paths start with "/"
// ("/html/about/about.htm"); lookups ignore case as the help viewer's addresses do.
class CChmFile {
public:
    CChmFile() = default;
    ~CChmFile();
    CChmFile(const CChmFile&) = delete;
    CChmFile& operator=(const CChmFile&) = delete;

    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return handle_ != nullptr; }
    const std::string& Path() const { return path_; }

    // The whole object at `objectPath` into `data`; false when there is no such object.
    bool Read(const std::string& objectPath, std::string& data) const;
    bool Contains(const std::string& objectPath) const;

    // The paths of all stored files (not folders, not the file's own system objects), spelt
    // exactly as they are stored.
    std::vector<std::string> FilePaths() const;

private:
    chmFile* handle_ = nullptr;
    std::string path_;
};
