// Texts the core makes for the windows: templates filled in one pass, nested texts, and the
// translator reaching every template while plain texts stay as they are.

#include "local_text.h"

#include <gtest/gtest.h>

#include <map>

namespace {

const TextSource outer = LOCAL_TEXT("Test", "ファイル %1 の %2 行目: %3");
const TextSource inner = LOCAL_TEXT("Test", "%1 が負です");
const TextSource what = LOCAL_TEXT("Test", "フルエンス");

// Translates by looking up a template's source text. When the table lacks the text it returns the
// source itself, so plain texts and unknown templates pass through unchanged.
std::string english(const TextSource& source)
{
    static const std::map<std::string, std::string> table = {
        {"ファイル %1 の %2 行目: %3", "file %1, line %2: %3"},
        {"%1 が負です", "the %1 is negative"},
        {"フルエンス", "fluence"},
    };
    const auto found = table.find(source.source);
    return found == table.end() ? source.source : found->second;
}

} // namespace

TEST(LocalText, FillsTemplatesInTheDefaultLanguageAndTranslated)
{
    struct Case {
        const char* name;
        LocalText text;
        const char* japanese;
        const char* translated;
    };
    const Case cases[] = {
        {"plain stays", LocalText("a.csv"), "a.csv", "a.csv"},
        {"nested", LocalText(outer, {"a.csv", "12", LocalText(inner, {what})}),
         "ファイル a.csv の 12 行目: フルエンス が負です", "file a.csv, line 12: the fluence is negative"},
        {"a filled text holding %1 is not filled again", LocalText(outer, {"%2%1.csv", "3", "x"}),
         "ファイル %2%1.csv の 3 行目: x", "file %2%1.csv, line 3: x"},
        {"a place without its text stays", LocalText(inner), "%1 が負です", "the %1 is negative"},
        {"a lone percent stays", LocalText(LOCAL_TEXT("Test", "100 % と %1"), {"5"}), "100 % と 5", "100 % と 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // text() fills the Japanese templates as they are. render(english) translates each
        // template before filling it, nested ones included, as the nested case shows.
        EXPECT_EQ(c.text.text(), c.japanese);
        EXPECT_EQ(c.text.render(english), c.translated);
    }
}
