// The diagnostics page of the manual against the program's own message tables: every message of
// the engine, every front-end check and every formula store message must stand on the page with
// the text the program writes, so that a message added to a table without its entry fails here.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/diagnostics.h"
#include "lang/check_messages.h"
#include "store/store_status.h"

namespace {

constexpr char kPagePath[] =
    QUANTORA_TEST_DATA "/../../resources/help/html/messages/diagnostics.htm";

std::string ReadPage() {
    std::ifstream file(kPagePath, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// "&lt;" at text[at] and the like; the page is Latin-1, so "&#182;" is the byte 182.
size_t DecodeEntity(std::string_view text, size_t at, std::string& out) {
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&nbsp;", ' '}};
    for (const auto& [name, c] : kNamed) {
        if (text.substr(at, name.size()) == name) {
            out += c;
            return name.size();
        }
    }
    const size_t end = text.find(';', at);
    if (text.substr(at, 2) == "&#" && end != std::string_view::npos && end - at <= 6) {
        out += static_cast<char>(std::stoi(std::string(text.substr(at + 2, end - at - 2))));
        return end - at + 1;
    }
    out += '&';
    return 1;
}

// What a reader sees of an HTML fragment: no tags, entities decoded, white space as single blanks.
std::string VisibleText(std::string_view html) {
    std::string text;
    for (size_t i = 0; i < html.size();) {
        const char c = html[i];
        if (c == '<') {
            const size_t close = html.find('>', i);
            i = close == std::string_view::npos ? html.size() : close + 1;
        } else if (c == '&') {
            i += DecodeEntity(html, i, text);
        } else {
            const bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
            if (!blank || (!text.empty() && text.back() != ' '))
                text += blank ? ' ' : c;
            ++i;
        }
    }
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// The visible texts of the table cells of an HTML fragment, in order.
std::vector<std::string> Cells(std::string_view html) {
    std::vector<std::string> cells;
    for (size_t at = html.find("<td"); at != std::string_view::npos; at = html.find("<td", at)) {
        const size_t begin = html.find('>', at) + 1;
        const size_t end = html.find("</td>", begin);
        if (begin == 0 || end == std::string_view::npos)
            break;
        cells.push_back(VisibleText(html.substr(begin, end - begin)));
        at = end;
    }
    return cells;
}

// A cell may name several messages, separated by "; ".
std::vector<std::string> Items(const std::string& cell) {
    std::vector<std::string> items;
    size_t begin = 0;
    for (size_t at = cell.find("; "); at != std::string::npos; at = cell.find("; ", begin)) {
        items.push_back(cell.substr(begin, at - begin));
        begin = at + 2;
    }
    items.push_back(cell.substr(begin));
    return items;
}

// The whole of `shown` is the message, where the page writes a number or a placeholder letter
// ("n", "k") for "%d" and any text without quotes ("x") for "%s".
bool ShowsMessage(std::string_view shown, std::string_view message) {
    size_t s = 0;
    for (size_t m = 0; m < message.size(); ++m) {
        const bool placeholder = message[m] == '%' && m + 1 < message.size();
        if (placeholder && message[m + 1] == 'd') {
            const size_t first = s;
            while (s < shown.size() && std::isalnum(static_cast<unsigned char>(shown[s])))
                ++s;
            if (s == first)
                return false;
            ++m;
        } else if (placeholder && message[m + 1] == 's') {
            while (s < shown.size() && shown[s] != '"')
                ++s;
            ++m;
        } else if (s < shown.size() && shown[s] == message[m]) {
            ++s;
        } else {
            return false;
        }
    }
    return s == shown.size();
}

class DiagnosticsPageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        page_ = ReadPage();
        for (const std::string& cell : Cells(page_)) {
            for (std::string& item : Items(cell))
                items_.push_back(std::move(item));
        }
    }

    void SetUp() override { ASSERT_FALSE(items_.empty()) << "no table cells in " << kPagePath; }

    static bool HasEntry(std::string_view message) {
        for (const std::string& item : items_) {
            if (ShowsMessage(item, message))
                return true;
        }
        return false;
    }

    // The cells of the table row that holds the anchor, empty when there is none.
    static std::vector<std::string> RowWithAnchor(const std::string& anchor) {
        const size_t at = page_.find("<a name=\"" + anchor + "\">");
        if (at == std::string::npos)
            return {};
        const size_t begin = page_.rfind("<tr", at);
        const size_t end = page_.find("</tr>", at);
        if (begin == std::string::npos || end == std::string::npos)
            return {};
        return Cells(std::string_view(page_).substr(begin, end - begin));
    }

    static inline std::string page_;
    static inline std::vector<std::string> items_;
};

TEST_F(DiagnosticsPageTest, EveryMessageOfTheEngineHasAnEntry) {
    for (int i = 0; i < static_cast<int>(DiagMessage::Count); ++i) {
        const std::string_view message = MessageText(static_cast<DiagMessage>(i));
        EXPECT_TRUE(HasEntry(message)) << "no entry for \"" << message << "\"";
    }
    EXPECT_FALSE(HasEntry("calculation was stopped early"));
    EXPECT_FALSE(HasEntry("more than %d"));
}

TEST_F(DiagnosticsPageTest, EveryCodePrefixHasASection) {
    for (int origin = 1; origin <= kErrorOriginCount; ++origin) {
        std::string_view prefix = ErrorPrefix(static_cast<ErrorOrigin>(origin));
        prefix.remove_suffix(1); // "E008-" has the anchor "E008"
        EXPECT_NE(page_.find("<a name=\"" + std::string(prefix) + "\">"), std::string::npos)
            << "no section for " << prefix;
    }
}

// A check's row: its code, with an anchor of that name, then its message.
TEST_F(DiagnosticsPageTest, EveryFrontEndCheckHasARowWithItsCodeAndMessage) {
    for (int i = 0; i < static_cast<int>(CheckMessage::Count); ++i) {
        const std::string_view text = CheckMessageText(static_cast<CheckMessage>(i));
        const size_t colon = text.find(": ");
        ASSERT_NE(colon, std::string_view::npos) << text;
        const std::string code(text.substr(0, colon));
        const std::string_view message = text.substr(colon + 2);
        const std::vector<std::string> row = RowWithAnchor(code);
        ASSERT_GE(row.size(), 2u) << "no row with the anchor " << code;
        EXPECT_EQ(row[0], code);
        EXPECT_TRUE(ShowsMessage(row[1], message))
            << code << " shows \"" << row[1] << "\", the program writes \"" << message << "\"";
    }
}

TEST_F(DiagnosticsPageTest, EveryMessageOfTheFormulaStoreHasAnEntry) {
    for (int i = static_cast<int>(StoreStatus::kOk) + 1; i <= static_cast<int>(StoreStatus::kBusy);
         ++i) {
        const std::string_view message = StoreStatusText(static_cast<StoreStatus>(i));
        EXPECT_TRUE(HasEntry(message)) << "no entry for \"" << message << "\"";
    }
}

} // namespace
