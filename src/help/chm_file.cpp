/*
 * Wraps one chmlib handle and copies stored objects out of it. A null handle means closed, and in
 * that state lookups fail and the path list is empty without a call to the library. The handle
 * belongs to the object, which closes it on reopening and on destruction.
 */
#include "help/chm_file.h"

#include <chm_lib.h>

namespace {

// Objects larger than this are not help pages; refusing them keeps a damaged file from asking for
// an absurd allocation.
constexpr LONGUINT64 kMaxObjectSize = 64u * 1024u * 1024u;

int CollectFilePath(chmFile*, chmUnitInfo* unit, void* context) {
    auto* paths = static_cast<std::vector<std::string>*>(context);
    paths->emplace_back(unit->path);
    return CHM_ENUMERATOR_CONTINUE;
}

} // namespace

CChmFile::~CChmFile() {
    Close();
}

bool CChmFile::Open(const std::string& path) {
    // Closing first releases an earlier handle, so a failed open leaves the object closed with an
    // empty path.
    Close();
    handle_ = chm_open(path.c_str());
    if (handle_ == nullptr)
        return false;
    path_ = path;
    return true;
}

void CChmFile::Close() {
    if (handle_ != nullptr)
        chm_close(handle_);
    handle_ = nullptr;
    path_.clear();
}

bool CChmFile::Read(const std::string& objectPath, std::string& data) const {
    data.clear();
    if (handle_ == nullptr)
        return false;
    chmUnitInfo unit;
    if (chm_resolve_object(handle_, objectPath.c_str(), &unit) != CHM_RESOLVE_SUCCESS)
        return false;
    // The length comes from the file, so it is checked before the buffer is sized by it.
    if (unit.length > kMaxObjectSize)
        return false;
    data.resize(static_cast<size_t>(unit.length));
    if (unit.length == 0)
        return true;
    const LONGINT64 read =
        chm_retrieve_object(handle_, &unit, reinterpret_cast<unsigned char*>(data.data()), 0,
                            static_cast<LONGINT64>(unit.length));
    // A short read leaves no partial data behind: the caller gets false and an empty string.
    if (read != static_cast<LONGINT64>(unit.length)) {
        data.clear();
        return false;
    }
    return true;
}

bool CChmFile::Contains(const std::string& objectPath) const {
    if (handle_ == nullptr)
        return false;
    chmUnitInfo unit;
    return chm_resolve_object(handle_, objectPath.c_str(), &unit) == CHM_RESOLVE_SUCCESS;
}

std::vector<std::string> CChmFile::FilePaths() const {
    std::vector<std::string> paths;
    if (handle_ != nullptr)
        chm_enumerate(handle_, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, CollectFilePath, &paths);
    return paths;
}
