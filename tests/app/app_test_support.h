#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <string>
#include <vector>

#include "platform/message_box.h"
#include "store/user_folders.h"
#include "support/program_folder.h"

namespace QTest {
template <> inline char* toString(const std::string& text) {
    return QTest::toString(QString::fromLatin1(text.data(), qsizetype(text.size())));
}
} // namespace QTest

// A folder laid out as the program's own (Setting/, Bitmaps/ with the button images), which the
// program takes for the folder of its executable while the object lives. Message boxes are
// answered here and remembered.
class ProgramFolder {
public:
    enum class Settings { kNone, kEmptyFile };

    explicit ProgramFolder(Settings settings = Settings::kEmptyFile) {
        QDir root(dir.path());
        root.mkpath(QStringLiteral("Setting"));
        root.mkpath(QStringLiteral("Bitmaps"));
        QString bitmaps = QStringLiteral(QUANTORA_TEST_DATA "/../../resources/Bitmaps/");
        for (const char* name : {"Base_111up.bmp", "Base_111dn.bmp"}) {
            QFile::copy(bitmaps + QLatin1String(name),
                        root.filePath(QStringLiteral("Bitmaps/") + QLatin1String(name)));
        }
        if (settings == Settings::kEmptyFile) {
            Write("Setting/Quantora.set", "");
        }
        OverrideExecutableDir(Path(""));
        SetMessageResponder([this](const MessageRequest& request) {
            messages.push_back(request);
            return answer;
        });
    }
    ~ProgramFolder() {
        SetMessageResponder({});
        UseTheProgramFolder();
    }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    std::string Path(const std::string& relative) const {
        std::string root = dir.path().toStdString();
        return relative.empty() ? root : root + "/" + relative;
    }
    bool Exists(const std::string& relative) const {
        return QFile::exists(QString::fromStdString(Path(relative)));
    }
    std::string Read(const std::string& relative) const {
        QFile file(QString::fromStdString(Path(relative)));
        if (!file.open(QIODevice::ReadOnly)) {
            return "<missing>";
        }
        QByteArray bytes = file.readAll();
        return std::string(bytes.constData(), size_t(bytes.size()));
    }
    void Write(const std::string& relative, const std::string& bytes) {
        QFile file(QString::fromStdString(Path(relative)));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes.data(), qint64(bytes.size()));
    }
    void Remove(const std::string& relative) {
        QFile::remove(QString::fromStdString(Path(relative)));
    }

    std::vector<MessageRequest> messages;
    MessageAnswer answer = MessageAnswer::Ok;

private:
    QTemporaryDir dir;
};

// A settings file holding one SECT_MAIN section with the given key lines ("[KEY]value" each) and
// the empty SECT_GLOBLE section, CR LF line ends as the program writes them.
inline std::string SettingsWithKeys(const std::vector<std::string>& keyLines) {
    std::string text = "\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n";
    for (const std::string& line : keyLines) {
        text += line + "\r\n";
    }
    text += "<LIST>\r\n\r\n\r\n{SECT_GLOBLE}\r\n<KEY>\r\n<LIST>\r\n";
    return text;
}

// The value of "[key]" in a settings text, or "<missing>".
inline std::string KeyValue(const std::string& settings, const std::string& key) {
    std::string marker = "[" + key + "]";
    size_t at = settings.find(marker);
    if (at == std::string::npos) {
        return "<missing>";
    }
    size_t start = at + marker.size();
    return settings.substr(start, settings.find("\r\n", start) - start);
}

// The output of quantora-calc for `text` with `arguments`.
inline std::string RunCalculator(const std::string& text, const QStringList& arguments) {
    QProcess calculator;
    calculator.start(QStringLiteral(QUANTORA_CALC_PATH), arguments);
    if (!calculator.waitForStarted()) {
        return "<quantora-calc did not start>";
    }
    calculator.write(text.data(), qint64(text.size()));
    calculator.closeWriteChannel();
    calculator.waitForFinished(60000);
    QByteArray out = calculator.readAllStandardOutput();
    return std::string(out.constData(), size_t(out.size()));
}
