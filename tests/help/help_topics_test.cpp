// The two tables that lead to help pages: keyword topic codes and help menu commands.
#include "help/help_topics.h"

#include <QtTest>

// Pins down the page tables row by row. For the two slots with a _data partner, Qt Test runs the
// partner first and then calls the slot once per row, handing the values over through QFETCH. The
// third slot covers the ids that must give no page, so a range check that is one too wide in the
// command look-up shows up there.
class HelpTopicsTest : public QObject {
    Q_OBJECT

private slots:
    void topicPages_data() {
        QTest::addColumn<int>("topic");
        QTest::addColumn<QString>("page");
        const std::pair<int, const char*> rows[] = {
            {0, "sentence/number.htm"},
            {1, "sentence/formula/outputkey.htm"},
            {2, "sentence/text.htm"},
            {3, "sentence/define.htm"},
            {4, "function/bits.htm"},
            {5, "function/condition.htm"},
            {6, "function/logic.htm"},
            {7, "function/normal.htm"},
            {8, "function/point.htm"},
            {9, "function/statistics.htm"},
            {10, "function/string.htm"},
            {11, "function/vectormatrix.htm"},
            {12, "function/complex.htm"},
            {13, "function/operator.htm"},
            {14, "function/variable/series.htm"},
            {15, "function/variable/product.htm"},
            {16, "function/variable/locus.htm"},
            {17, "function/variable/equation.htm"},
            {18, "function/variable/Integral/area.htm"},
            {19, "function/variable/Integral/curve.htm"},
            // Codes the keyword table never holds fall back to the list of all functions.
            {-1, "function/function.htm"},
            {20, "function/function.htm"},
        };
        // Each row is named after its code, so a failure report tells which code went wrong.
        for (const auto& [topic, page] : rows)
            QTest::addRow("%d", topic) << topic << QString::fromLatin1(page);
    }

    void topicPages() {
        QFETCH(int, topic);
        QFETCH(QString, page);
        QCOMPARE(QString::fromStdString(HelpPageForTopic(topic)), page);
    }

    void commandPages_data() {
        // The column type has to be the one QFETCH asks for in commandPages; Qt Test stops with a
        // fatal error when the two differ.
        QTest::addColumn<uint>("command");
        QTest::addColumn<QString>("page");
        // Commands and topics are numbered independently and do not always meet on a page: command
        // 32833 opens the common integral.htm, while topics 18 and 19 open area.htm and curve.htm
        // below the Integral folder.
        const std::pair<uint, const char*> rows[] = {
            {32824, "function/function.htm"},
            {32825, "function/string.htm"},
            {32826, "function/bits.htm"},
            {32827, "function/logic.htm"},
            {32828, "function/condition.htm"},
            {32829, "function/normal.htm"},
            {32830, "function/statistics.htm"},
            {32831, "function/point.htm"},
            {32832, "function/vectormatrix.htm"},
            {32833, "function/variable/integral.htm"},
            {32834, "function/variable/series.htm"},
            {32835, "function/variable/product.htm"},
            {32836, "function/variable/equation.htm"},
            {32837, "function/variable/locus.htm"},
            {32838, "function/complex.htm"},
            {32839, "function/operator.htm"},
            {32850, "sentence/number.htm"},
            {32851, "sentence/operator.htm"},
            {32852, "sentence/formula/outputkey.htm"},
        };
        for (const auto& [command, page] : rows)
            QTest::addRow("%u", command) << command << QString::fromLatin1(page);
    }

    void commandPages() {
        QFETCH(uint, command);
        QFETCH(QString, page);
        const std::optional<std::string> found = HelpPageForCommand(command);
        // Must stay before the comparison: QVERIFY leaves the slot on failure, so the empty
        // optional is not dereferenced.
        QVERIFY(found.has_value());
        QCOMPARE(QString::fromStdString(*found), page);
    }

    // The ids between the help items, Help contents (a fixed page) and the neighbours of the
    // range open nothing through this table.
    void otherCommandsOpenNothing() {
        // These ten ids fill the gap between the last function page, 32839, and the first sentence
        // page, 32850.
        for (uint32_t id = 32840; id <= 32849; ++id)
            QVERIFY2(!HelpPageForCommand(id).has_value(), QByteArray::number(id));
        // 32823 and 32853 lie directly outside the first and last id that has a page, where an
        // error by one would show.
        for (uint32_t id : {0u, 32781u, 32823u, 32853u, 32924u, 32954u})
            QVERIFY2(!HelpPageForCommand(id).has_value(), QByteArray::number(id));
    }
};

QTEST_MAIN(HelpTopicsTest)
#include "help_topics_test.moc"
