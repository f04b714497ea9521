// The window as an installed program: no writable Setting folder beside the executable, the
// shipped files under share/quantora, the user's files in the XDG folders.
#include <sys/stat.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <csignal>
#include <map>

#include "app/file_commands.h"
#include "app/main_dlg.h"
#include "editor/formula_edit.h"
#include "platform/message_box.h"
#include "platform/termination_signal.h"
#include "store/formula_store_ops.h"
#include "store/sample_files_dlg.h"
#include "store/user_folders.h"
#include "support/program_folder.h"
#include "ui/about_dlg.h"

namespace {

// <root>/usr/bin as the executable's folder, with the shared folder beside it and a home folder
// whose XDG variables are set or not as a test chooses. Message boxes are answered and remembered.
using Environment = std::map<std::string, std::string>;

class InstalledProgram {
public:
    explicit InstalledProgram(Environment environment) {
        QDir(root.path()).mkpath(QStringLiteral("usr/bin"));
        QDir(root.path()).mkpath(QStringLiteral("usr/share/quantora/Setting"));
        OverrideExecutableDir(Path("usr/bin"));
        for (auto& [name, value] : environment) {
            value = Path(value);
        }
        OverrideEnvironment(
            EnvironmentLookup([environment](const char* name) -> std::optional<std::string> {
                auto found = environment.find(name);
                if (found == environment.end())
                    return std::nullopt;
                return found->second;
            }));
        SetMessageResponder([this](const MessageRequest& request) {
            messages.push_back(request);
            return answer;
        });
    }
    ~InstalledProgram() {
        SetMessageResponder({});
        UseTheProgramFolder();
        UseTheTestEnvironment();
    }
    InstalledProgram(const InstalledProgram&) = delete;
    InstalledProgram& operator=(const InstalledProgram&) = delete;

    std::string Path(const std::string& relative) const {
        return root.path().toStdString() + "/" + relative;
    }
    bool Exists(const std::string& relative) const {
        return QFile::exists(QString::fromStdString(Path(relative)));
    }
    unsigned Mode(const std::string& relative) const {
        struct stat info {};
        stat(Path(relative).c_str(), &info);
        return info.st_mode & 0777;
    }
    // A file replaced whole gets a new inode.
    ino_t Inode(const std::string& relative) const {
        struct stat info {};
        stat(Path(relative).c_str(), &info);
        return info.st_ino;
    }
    void Write(const std::string& relative, const std::string& bytes) const {
        QFile file(QString::fromStdString(Path(relative)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    std::string Read(const std::string& relative) const {
        QFile file(QString::fromStdString(Path(relative)));
        if (!file.open(QIODevice::ReadOnly))
            return "<missing>";
        return file.readAll().toStdString();
    }

    std::vector<MessageRequest> messages;
    MessageAnswer answer = MessageAnswer::Ok;

private:
    QTemporaryDir root;
};

} // namespace

class InstalledModeTest : public QObject {
    Q_OBJECT

private slots:
    // The first start makes the private folders and the user store; the first exit makes the
    // settings file from the shipped defaults; the next start reads it back.
    void theUserFilesAreMadeInTheXdgFoldersAndSettingsPersist() {
        InstalledProgram program(Environment{{"HOME", "home"}, {"XDG_CONFIG_HOME", "config"}});
        {
            CMainDlg dialog;
            QVERIFY(!dialog.SettingsFileFound());
            QVERIFY(program.messages.empty());
            QVERIFY(program.Exists("home/.local/share/quantora/user.file"));
            QCOMPARE(program.Mode("config/quantora"), 0700u);
            QCOMPARE(program.Mode("home/.local/share/quantora"), 0700u);
            QVERIFY(!program.Exists("config/quantora/Quantora.set"));
            dialog.PrecisionEdit()->setText(QStringLiteral("7"));
            dialog.reject();
        }
        const std::string settings = program.Read("config/quantora/Quantora.set");
        QVERIFY(settings.rfind("\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n[KEY_MAINCLRS]", 0) == 0);
        QVERIFY(settings.find("[KEY_PRECISION]7\r\n") != std::string::npos);
        QVERIFY(settings.find("{SECT_GLOBLE}") != std::string::npos);
        QVERIFY(!program.Exists("usr/bin/Setting"));
        QVERIFY(!program.Exists("usr/share/quantora/Setting/user.file"));

        CMainDlg again;
        QVERIFY(again.SettingsFileFound());
        QCOMPARE(again.PrecisionEdit()->text(), QStringLiteral("7"));
        again.reject();
    }

    // Without a home folder nothing can be kept: that is said once, the window runs with the
    // defaults, and the exit writes nothing.
    void aFolderThatCannotBeUsedIsReportedOnceAndDefaultsAreUsed() {
        InstalledProgram program(Environment{});
        CMainDlg dialog;
        QCOMPARE(program.messages.size(), size_t(1));
        QCOMPARE(program.messages[0].title, std::string("Message"));
        QVERIFY(program.messages[0].text.find("goes on with the defaults") != std::string::npos);
        QVERIFY(program.messages[0].text.find("HOME is not set") != std::string::npos);
        QCOMPARE(dialog.SystemBitsCombo()->currentText(), QStringLiteral("32"));
        dialog.reject();
        QCOMPARE(program.messages.size(), size_t(1));
    }

    // An existing settings file is read and kept, never replaced by a fresh one.
    void anExistingSettingsFileIsKept() {
        InstalledProgram program(Environment{{"HOME", "home"}});
        QDir(QString::fromStdString(program.Path("")))
            .mkpath(QStringLiteral("home/.config/quantora"));
        QFile file(QString::fromStdString(program.Path("home/.config/quantora/Quantora.set")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("keep me\r\n\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n[KEY_SYSBITS]6\r\n<LIST>\r\n");
        file.close();
        {
            CMainDlg dialog;
            QCOMPARE(dialog.SystemBitsCombo()->currentText(), QStringLiteral("8"));
            dialog.reject();
        }
        QVERIFY(program.Read("home/.config/quantora/Quantora.set").rfind("keep me\r\n", 0) == 0);
    }

    // The sample store in the shared folder is only read, even where that folder could be
    // written: restoring a sample at start and opening one leave no lock file beside it and
    // never replace it.
    void theSharedSampleStoreIsOnlyRead() {
        InstalledProgram program(Environment{{"HOME", "home"}});
        const std::string sample = "usr/share/quantora/Setting/sample.file";
        QVERIFY(CreateFormulaStore(program.Path(sample), false));
        QCOMPARE(SaveFormulaAs(program.Path(sample), "two", "b = 2;"), StoreStatus::kOk);
        QVERIFY(QFile::remove(QString::fromStdString(program.Path(sample + ".lock"))));
        const std::string bytes = program.Read(sample);
        const ino_t inode = program.Inode(sample);
        QDir(QString::fromStdString(program.Path("")))
            .mkpath(QStringLiteral("home/.config/quantora"));
        program.Write("home/.config/quantora/Quantora.set",
                      "\r\n\r\n\r\n{SECT_MAIN}\r\n<KEY>\r\n[KEY_FILETYPE]1\r\n"
                      "[KEY_SECTNAME]two\r\n<LIST>\r\n");
        {
            CMainDlg dialog;
            QCOMPARE(dialog.Editor()->GetText(), std::string("b = 2;"));
            QTimer chooser;
            QObject::connect(&chooser, &QTimer::timeout, [] {
                auto* samples = qobject_cast<CSampleFilesDlg*>(QApplication::activeModalWidget());
                if (samples != nullptr) {
                    samples->List()->setCurrentRow(0);
                    samples->OpenSelected();
                }
            });
            chooser.start(5);
            QVERIFY(dialog.FileCommands()->OpenSamples());
            QCOMPARE(dialog.FileState().formulaName, std::string("two"));
            dialog.reject();
        }
        QVERIFY(program.messages.empty());
        QVERIFY(!program.Exists(sample + ".lock"));
        QCOMPARE(program.Inode(sample), inode);
        QCOMPARE(program.Read(sample), bytes);
    }

    // The About box says where this run keeps its files.
    void theAboutBoxNamesTheFoldersOfThisRun() {
        InstalledProgram program(Environment{{"HOME", "home"}});
        CAboutDlg about(nullptr);
        const QString files = about.FilesLabel()->text();
        QVERIFY(files.startsWith(QStringLiteral("Installed")));
        QVERIFY(files.contains(QString::fromStdString(
            "Settings: " + program.Path("home/.config/quantora/Quantora.set"))));
        QVERIFY(files.contains(QString::fromStdString(
            "Formulas: " + program.Path("home/.local/share/quantora/user.file"))));
        UseTheProgramFolder();
        CAboutDlg portable(nullptr);
        QVERIFY(portable.FilesLabel()->text().contains(
            QString::fromStdString("Settings: " + TheProgramFolder() + "/Setting/Quantora.set")));
    }

    // SIGTERM closes the window as its close button does: a changed text is asked about first.
    void terminationClosesTheWindowAskingAboutAChangedText() {
        InstalledProgram program(Environment{{"HOME", "home"}});
        CMainDlg dialog;
        CloseOnTerminationSignal(&dialog);
        dialog.Commands().Register(BarCommand::Save, [] { return true; });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.Editor()->SetText("changed;");
        program.answer = MessageAnswer::Cancel;
        std::raise(SIGTERM);
        QTRY_COMPARE(program.messages.size(), size_t(1));
        QCOMPARE(program.messages[0].text, std::string("save the calculation?"));
        QVERIFY(dialog.isVisible());

        program.answer = MessageAnswer::No;
        std::raise(SIGTERM);
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(program.messages.size(), size_t(2));
        QVERIFY(program.Exists("home/.config/quantora/Quantora.set"));
    }

    // A signal that comes while the program starts up waits for the window and closes it then.
    void terminationDuringStartUpClosesTheWindowOnceItRuns() {
        InstalledProgram program(Environment{{"HOME", "home"}});
        CatchTerminationSignal();
        std::raise(SIGTERM);
        CMainDlg dialog;
        CloseOnTerminationSignal(&dialog);
        dialog.show();
        QTRY_VERIFY(!dialog.isVisible());
        QVERIFY(program.messages.empty());
        QVERIFY(program.Exists("home/.config/quantora/Quantora.set"));
    }
};

QTEST_MAIN(InstalledModeTest)
#include "installed_mode_test.moc"
