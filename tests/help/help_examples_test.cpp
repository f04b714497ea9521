// Every example of the manual, calculated by quantora-calc: each formula of a page must give the
// result text that the page shows beside it.
#include "help/chm_file.h"
#include "store/user_folders.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

struct Example {
    std::string page;
    // Command line arguments for the calculator, empty when the page gives none for this example.
    QStringList options;
    QString formula;
    QString output;
};

QString DecodeEntities(QString text) {
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&#9;"), QStringLiteral("\t"));
    // The ampersand has to be decoded last. Done first, it would turn &amp;lt; into &lt; and the
    // next step would make that a less-than sign, while the page means the literal text &lt;.
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

// Lines without their trailing blanks, TABs and carriage returns, and without empty lines at the
// end: the layout pads numbers on the right and ends ruler lines with CR LF.
QStringList NormalisedLines(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        // Moves end back over the trailing characters and cuts once: "1.50" followed by a blank
        // and CR becomes "1.50". Blanks at the start of a line stay and count in the comparison.
        qsizetype end = line.size();
        while (end > 0 &&
               (line[end - 1] == QLatin1Char(' ') || line[end - 1] == QLatin1Char('\t') ||
                line[end - 1] == QLatin1Char('\r')))
            --end;
        line.truncate(end);
    }
    // Only empty lines at the end go; one between two results still has to match.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

std::vector<Example> ExamplesOf(const std::string& page, const QString& html) {
    // Matches a formula block followed by its output block with only white space between them.
    // Capture 1 holds the options, 2 the formula and 3 the output. The dot also matches line
    // breaks, since both blocks can span several lines. The object is static so that the pattern
    // is built once and not for each page.
    static const QRegularExpression pair(
        QStringLiteral("<pre class=\"formula\"(?: data-options=\"([^\"]*)\")?>(.*?)</pre>\\s*"
                       "<pre class=\"output\">(.*?)</pre>"),
        QRegularExpression::DotMatchesEverythingOption);
    std::vector<Example> examples;
    for (const QRegularExpressionMatch& match : pair.globalMatch(html)) {
        Example example;
        example.page = page;
        // A page without the options attribute gives an empty capture and so an empty list.
        // Options are split at blanks, so a single option cannot contain one.
        example.options = match.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        example.formula = DecodeEntities(match.captured(2));
        example.output = DecodeEntities(match.captured(3));
        examples.push_back(std::move(example));
    }
    return examples;
}

} // namespace

class HelpExamplesTest : public QObject {
    Q_OBJECT

private slots:
    void everyExampleGivesTheResultThePageShows() {
        const QString calculator = QString::fromStdString(ExecutableDir() + "/quantora-calc");
        if (!QFileInfo(calculator).isExecutable())
            QSKIP("quantora-calc is not built");
        CChmFile file;
        QVERIFY(file.Open(ExecutableDir() + "/Quantora.chm"));

        int checked = 0;
        int unavailable = 0;
        for (const std::string& page : file.FilePaths()) {
            std::string html;
            // The length check comes first because size() is unsigned, and size() - 4 would wrap
            // round for a shorter path. The ending is compared with case, and a page that cannot
            // be read is passed over.
            if (page.size() < 4 || page.compare(page.size() - 4, 4, ".htm") != 0 ||
                !file.Read(page, html))
                continue;
            for (const Example& example : ExamplesOf(page, QString::fromLatin1(html.c_str()))) {
                QProcess process;
                // The formula travels through standard input, with the dash as the last argument,
                // so line breaks and quotes in it need no escaping.
                process.start(calculator, example.options + QStringList{QStringLiteral("-")});
                QVERIFY(process.waitForStarted());
                process.write(example.formula.toLatin1());
                // Closing the channel marks the end of the input; a calculator that reads to the
                // end would otherwise wait until the 30 second limit below.
                process.closeWriteChannel();
                QVERIFY(process.waitForFinished(30000));
                const QString result = QString::fromLatin1(process.readAllStandardOutput());
                // A build without some function family reports its calls as of an unknown type;
                // such examples wait for the family.
                if (result.contains(QStringLiteral("unknown function type"))) {
                    ++unavailable;
                    continue;
                }
                // Names the page and the formula in the failure message, as one test covers all
                // examples.
                const QByteArray where =
                    QByteArray::fromStdString(page) + ":\n" + example.formula.toLatin1();
                // Only exit code 2 fails outright. With other codes the text decides, so an
                // example may also show an error message as its result.
                QVERIFY2(process.exitCode() != 2, where);
                QCOMPARE(NormalisedLines(result), NormalisedLines(example.output));
                ++checked;
            }
        }
        // Reports the test as skipped and not as passed when some examples could not be
        // calculated. The ones counted in checked have all matched by then.
        if (unavailable > 0)
            QSKIP(qPrintable(QStringLiteral("%1 examples checked, %2 use functions this build "
                                            "cannot calculate")
                                 .arg(checked)
                                 .arg(unavailable)));
        // Guards against an empty success: if the pattern no longer fitted the pages, the loops
        // would find no examples and nothing would fail.
        QVERIFY(checked > 100);
    }
};

QTEST_MAIN(HelpExamplesTest)
#include "help_examples_test.moc"
