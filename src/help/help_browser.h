#pragma once

#include <QTextBrowser>

#include <string>

class CChmFile;

// The page pane of the help viewer: a text browser that reads pages, style sheets and images from
// a compiled help file. Its addresses use the scheme "quantora-help" with the object path of the
// help file as path, so that relative links resolve as they do inside the file.
class CHelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    static constexpr const char kScheme[] = "quantora-help";

    explicit CHelpBrowser(QWidget* parent = nullptr);

    // The help file to read from, owned by the caller, and the path it was opened from; a file that
    // is not open shows an error page.
    void SetHelpFile(const CChmFile* file, const std::string& path) {
        file_ = file;
        filePath_ = path;
    }

    static QUrl UrlFor(const std::string& objectPath, const std::string& anchor = {});
    // The object path ("/html/...") and anchor of one of our addresses.
    static std::string ObjectPathOf(const QUrl& url);

    QVariant loadResource(int type, const QUrl& name) override;

private:
    void FollowLink(const QUrl& link);
    QString MissingPageHtml(const QUrl& url) const;

    const CChmFile* file_ = nullptr;
    std::string filePath_;
};
