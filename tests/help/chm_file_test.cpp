// Reading the help file through chmlib: objects by path, listing, and damaged files, which must be
// refused or read in part but never crash the program.
#include "help/chm_file.h"
#include "store/user_folders.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Gives an empty array when the file cannot be opened; the size check in the damaged files test
// turns that into a failure.
QByteArray HelpFileBytes() {
    QFile file(QString::fromStdString(ExecutableDir() + "/Quantora.chm"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The path is returned even if the write fails. The QFile closes when the function ends, so the
// bytes are on disk before the caller opens the path.
std::string WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path.toStdString();
}

// Every object the file lists, read whole; returns how many could be read.
int ReadEverything(const CChmFile& file) {
    int read = 0;
    for (const std::string& path : file.FilePaths()) {
        std::string data;
        if (file.Read(path, data))
            ++read;
    }
    return read;
}

} // namespace

class ChmFileTest : public QObject {
    Q_OBJECT

private slots:
    void objectsAreReadByPathIgnoringCase() {
        CChmFile file;
        QVERIFY(file.Open(ExecutableDir() + "/Quantora.chm"));
        std::string page;
        QVERIFY(file.Read("/html/about/about.htm", page));
        QVERIFY(page.find("<title>Quantora help</title>") != std::string::npos);
        std::string sameWithOtherCase;
        QVERIFY(file.Read("/HTML/About/About.htm", sameWithOtherCase));
        QCOMPARE(sameWithOtherCase, page);
        QVERIFY(!file.Read("/html/about/none.htm", page));
        // page still held the about page before the failed read, so this shows that a failure
        // clears the output string.
        QVERIFY(page.empty());
        QVERIFY(!file.Contains("/html/about/none.htm"));
        QCOMPARE(ReadEverything(file), static_cast<int>(file.FilePaths().size()));
    }

    void aClosedOrMissingFileHasNothing() {
        CChmFile file;
        // A failed Open leaves the object usable but closed: reads return false and the list of
        // paths is empty.
        QVERIFY(!file.Open("/nonexistent/Quantora.chm"));
        QVERIFY(!file.IsOpen());
        std::string data;
        QVERIFY(!file.Read("/html/about/about.htm", data));
        QVERIFY(file.FilePaths().empty());
    }

    void damagedFilesAreRefusedOrReadInPart() {
        const QByteArray whole = HelpFileBytes();
        QVERIFY(whole.size() > 10000);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());

        // Starts with an empty file, a bare file signature and 5000 bytes without any structure.
        // Cut copies of the real file follow, down to 16 bytes and up to one byte short.
        std::vector<QByteArray> damaged = {QByteArray(), QByteArray("ITSF"),
                                           QByteArray(5000, '\xff')};
        for (qsizetype length : {qsizetype(16), qsizetype(96), qsizetype(600), qsizetype(3000),
                                 whole.size() / 4, whole.size() / 2, whole.size() - 1})
            damaged.push_back(whole.left(length));
        QByteArray flipped = whole;
        // Changes every 97th byte from offset 96 on: 96, 193, 290 and so forth. The first 96 bytes
        // stay intact, so the damage lies beyond the start of the file. XOR with a non-zero value
        // changes each byte it touches.
        for (qsizetype i = 0x60; i < flipped.size(); i += 97)
            flipped[i] = static_cast<char>(flipped[i] ^ 0x5a);
        damaged.push_back(flipped);

        int index = 0;
        for (const QByteArray& bytes : damaged) {
            const std::string path = WriteFile(dir, QString::number(index++), bytes);
            CChmFile file;
            // Nothing is checked about the outcome, because refusing the file and reading part of
            // it are both allowed. The test fails only if the program crashes or does not come
            // back.
            if (file.Open(path))
                ReadEverything(file);
        }
    }
};

QTEST_MAIN(ChmFileTest)
#include "chm_file_test.moc"
