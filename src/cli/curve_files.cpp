/*
 * Writes a list of curves into a single folder, one CSV file per curve. WriteCurveFiles makes sure
 * of the folder first, then builds and writes the files in list order and stops at the first
 * failure, so the files written before it stay on disk. The helpers set the shared failure text
 * just when they return false.
 */
#include "cli/curve_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include "locus/curve_csv.h"
#include "locus/locus_curve.h"

namespace {

bool EnsureFolder(const std::string& folder, std::string& failure) {
    struct stat info {};
    if (stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return true;
    // mkdir adds one level: for "a/b" without "a" it fails with ENOENT.
    if (mkdir(folder.c_str(), 0777) == 0)
        return true;
    failure = "cannot create the curve folder '" + folder + "': " + std::strerror(errno);
    return false;
}

bool WriteFile(const std::string& path, const std::string& text, std::string& failure) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool written = file != nullptr && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose flushes the buffered bytes, so a write error may first show here.
    if (file != nullptr && std::fclose(file) != 0)
        written = false;
    if (!written)
        failure = "cannot write the curve file '" + path + "'";
    return written;
}

} // namespace

bool WriteCurveFiles(const LocusCurveList& curves, const std::string& folder,
                     std::string& failure) {
    if (!EnsureFolder(folder, failure))
        return false;
    for (int32_t i = 0; i < curves.Count(); ++i) {
        const LocusCurve& curve = curves.At(i);
        const std::string path = folder + "/" + CurveCsvFileName(i + 1, curve);
        if (!WriteFile(path, CurveCsvText(curve), failure))
            return false;
    }
    return true;
}
