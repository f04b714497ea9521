/*
 * Serves help pages to a Qt text browser out of the compiled file. A clicked link arrives in the
 * link handler, which passes addresses of the browser's own scheme to setSource; Qt then asks
 * loadResource for the page and for the style sheets and images it names. Both places resolve
 * relative addresses against the current source.
 */
#include "help/help_browser.h"

#include "help/chm_file.h"
#include "platform/latin1_text.h"

#include <QDesktopServices>
#include <QTextDocument>

CHelpBrowser::CHelpBrowser(QWidget* parent) : QTextBrowser(parent) {
    // Links are followed here, so that a page can never make the browser read a local file.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &CHelpBrowser::FollowLink);
}

QUrl CHelpBrowser::UrlFor(const std::string& objectPath, const std::string& anchor) {
    QUrl url;
    url.setScheme(QString::fromLatin1(kScheme));
    url.setPath(Latin1(objectPath));
    if (!anchor.empty())
        url.setFragment(Latin1(anchor));
    return url;
}

std::string CHelpBrowser::ObjectPathOf(const QUrl& url) {
    // Decoding undoes percent escapes, so "/html/a%20b.htm" looks up "/html/a b.htm".
    return url.path(QUrl::FullyDecoded).toLatin1().toStdString();
}

void CHelpBrowser::FollowLink(const QUrl& link) {
    const QUrl url = link.isRelative() ? source().resolved(link) : link;
    if (url.scheme() == QLatin1String(kScheme)) {
        setSource(url);
        return;
    }
    // Web and mail links go to the desktop's handler; a link with another scheme does nothing.
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
        scheme == QLatin1String("mailto"))
        QDesktopServices::openUrl(url);
}

QVariant CHelpBrowser::loadResource(int type, const QUrl& name) {
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    if (url.scheme() != QLatin1String(kScheme))
        return {};
    std::string data;
    if (file_ == nullptr || !file_->Read(ObjectPathOf(url), data)) {
        // Only a missing page gets a substitute text; a missing style sheet or image yields an
        // empty result.
        if (type == QTextDocument::HtmlResource)
            return MissingPageHtml(url);
        return {};
    }
    switch (type) {
    case QTextDocument::HtmlResource:
    case QTextDocument::StyleSheetResource:
        return Latin1(data);
    default:
        return QByteArray(data.data(), static_cast<qsizetype>(data.size()));
    }
}

QString CHelpBrowser::MissingPageHtml(const QUrl& url) const {
    const QString file = QString::fromLatin1(filePath_.c_str()).toHtmlEscaped();
    const QString message =
        file_ == nullptr || !file_->IsOpen()
            ? tr("The help file %1 could not be opened.").arg(file)
            : tr("The page %1 is not in the help file %2.").arg(url.path().toHtmlEscaped(), file);
    // The two-argument arg() fills all places in one pass, so a "%1" inside the message is not
    // replaced again.
    return QStringLiteral("<html><head><title>%1</title></head><body><h2>%1</h2><p>%2</p>"
                          "</body></html>")
        .arg(tr("Page not found"), message);
}
