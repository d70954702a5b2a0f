/*
 * Reads the spectrum program's file in two stages. The first line is kept as the comment. Every
 * later line is then split into comma-separated items, each tagged with its line and item number.
 * ItemReader hands these items out one by one in the layout's fixed order, and each number is
 * checked as it is taken, so the first bad item stops the read with a message naming its place. At
 * the end, the fluences of direction 0 are summed to confirm that the spectrum can be normalised,
 * and their largest value becomes the curve scale.
 */
#include "spectrum_data.h"

#include "run_limits.h"
#include "text_encoding.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <locale>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

LocalText openFailure(const std::string& path)
{
    // errno still holds the cause of the failed open, because nothing else is called in between.
    return {LOCAL_TEXT("SpectrumFile", "%1 を開けません（%2）"), {path, std::strerror(errno)}};
}

std::string stripCarriageReturn(std::string line)
{
    // Only one trailing CR is removed, so CR LF files split exactly like LF files.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

std::string trimBlanks(std::string_view text)
{
    // Only spaces and tabs count as blanks; an all-blank text gives an empty string.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

struct Item {
    std::string text; // blanks around removed, quotes removed
    bool quoted = false;
    int line = 0;
    int column = 0; // 1-based item number within its line
};

// Splits one line into items at commas outside quotes. A comma that ends the line does not
// start another item (spreadsheets often end rows with one).
void splitLine(const std::string& line, int lineNumber, std::vector<Item>& items)
{
    // A blank line adds no items, although the caller still counts it, so later line numbers stay
    // true to the file.
    if (trimBlanks(line).empty())
        return;
    std::vector<Item> lineItems;
    std::size_t i = 0;
    while (true) {
        Item item;
        item.line = lineNumber;
        item.column = static_cast<int>(lineItems.size()) + 1;
        std::string raw;
        bool inQuotes = false;
        // Quote characters toggle the quoted state and are dropped, so a comma between quotes
        // stays in the text. A quote anywhere in the item marks it as quoted.
        while (i < line.size() && (inQuotes || line[i] != ',')) {
            if (line[i] == '"') {
                inQuotes = !inQuotes;
                item.quoted = true;
            } else {
                raw += line[i];
            }
            ++i;
        }
        // Either way the stored text ends up trimmed at both ends, so blanks just inside the
        // quotes are dropped as well.
        item.text = item.quoted ? raw : trimBlanks(raw);
        if (item.quoted)
            item.text = trimBlanks(item.text);
        lineItems.push_back(std::move(item));
        if (i >= line.size())
            break;
        ++i; // the comma
        // A comma followed only by blanks also ends the line; "1, 2, " gives two items.
        if (i >= line.size() || trimBlanks(std::string_view(line).substr(i)).empty())
            break;
    }
    // The line's items are added only once the whole line has been split.
    items.insert(items.end(), lineItems.begin(), lineItems.end());
}


// Hands the items out in file order, moving forward only. The texts for messages are passed as
// callables and built only when a failure is reported.
class ItemReader {
public:
    ItemReader(std::string path, std::vector<Item> items, int lastLine)
        : path_(std::move(path)), items_(std::move(items)), lastLine_(lastLine)
    {
    }

    // A label item is consumed without looking at its content.
    void skipText(const LocalText& what) { next([&] { return what; }); }

    // The next item as a finite number; `where`, when given, receives its place for later
    // checks of the value. `what` names the item, made only for a message.
    template <typename What>
    double number(const What& what, const Item** where = nullptr)
    {
        const Item& item = next(what);
        double value = 0;
        const char* begin = item.text.data();
        const char* end = begin + item.text.size();
        // from_chars does not accept a leading plus sign, so it is stepped over here.
        if (!item.text.empty() && *begin == '+')
            ++begin;
        const auto [stop, error] = std::from_chars(begin, end, value);
        // The whole item must be the number: "1.5cm" stops before the "c" and is refused, and so
        // is an empty item.
        if (item.text.empty() || error != std::errc() || stop != end)
            fail(item, {LOCAL_TEXT("SpectrumFile", "%1 の数値がありません（\"%2\"）"), {what(), item.text}});
        // from_chars takes "nan" and "inf" too; no quantity of the file can be either.
        if (!std::isfinite(value))
            fail(item, {LOCAL_TEXT("SpectrumFile", "%1 が有限の数値ではありません（\"%2\"）"), {what(), item.text}});
        if (where)
            *where = &item;
        return value;
    }

    // Every item message is wrapped with the path, the item's line and its 1-based column.
    [[noreturn]] void fail(const Item& item, LocalText problem) const
    {
        throw SpectrumFileError({LOCAL_TEXT("SpectrumFile", "%1 の %2 行目、%3 項目: %4"),
                                 {path_, std::to_string(item.line), std::to_string(item.column), std::move(problem)}});
    }

private:
    template <typename What>
    const Item& next(const What& what)
    {
        // When the items run out, the message names the last line read and the quantity that was
        // expected next.
        if (position_ >= items_.size())
            throw SpectrumFileError({LOCAL_TEXT("SpectrumFile", "%1 は %2 行目で終わっていて、%3 がありません"),
                                     {path_, std::to_string(lastLine_), what()}});
        // The returned reference stays valid for the reader's life, because items_ is not changed
        // after construction; this is what lets callers keep the `where` pointer.
        return items_[position_++];
    }

    std::string path_;
    std::vector<Item> items_;
    int lastLine_;
    std::size_t position_ = 0;
};

std::string firstLine(std::istream& in, const std::string& path)
{
    std::string line;
    // getline fails only when not even one character can be read, i.e. the file is empty.
    if (!std::getline(in, line))
        throw SpectrumFileError({LOCAL_TEXT("SpectrumFile", "%1 は空のファイルです（コメント行がありません）"), {path}});
    // The comment is converted to UTF-8 after its CR is removed.
    return fileTextToUtf8(stripCarriageReturn(line));
}

std::string decimalText(double value)
{
    std::ostringstream text;
    // The classic locale keeps a '.' decimal point whatever the global locale is. The default six
    // significant digits print 0.1234567 as "0.123457".
    text.imbue(std::locale::classic());
    text << value;
    return text.str();
}

} // namespace

std::string readSpectrumComment(const std::string& path)
{
    // Binary mode lets any CR reach stripCarriageReturn unchanged on every platform.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw SpectrumFileError(openFailure(path));
    return firstLine(in, path);
}

SpectrumData readSpectrumFile(const std::string& path)
{
    namespace lim = orvell::limits;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw SpectrumFileError(openFailure(path));
    SpectrumData data;
    data.spectrumComment = firstLine(in, path);

    std::vector<Item> items;
    std::string line;
    int lineNumber = 1;
    while (std::getline(in, line))
        splitLine(stripCarriageReturn(line), ++lineNumber, items);
    // Only bad() means a read error; stopping at the end of the file just sets eof and fail.
    if (in.bad())
        throw SpectrumFileError(
            {LOCAL_TEXT("SpectrumFile", "%1 の %2 行目の後で読み込みエラーが発生しました"), {path, std::to_string(lineNumber)}});

    ItemReader reader(path, std::move(items), lineNumber);
    const Item* at = nullptr;
    // Checked as a double: a value beyond int must not reach the conversion.
    const double lastDirection = reader.number([] { return LocalText(LOCAL_TEXT("SpectrumFile", "最後の方向の番号 N")); }, &at);
    // The floor test refuses fractions such as 2.5. Because the check comes before the cast, a
    // value such as 1e12 never reaches static_cast<int>.
    if (!(lastDirection >= 0 && lastDirection <= SpectrumData::maxLastDirection)
        || lastDirection != std::floor(lastDirection))
        reader.fail(*at, {LOCAL_TEXT("SpectrumFile", "最後の方向の番号 N が %1 です。0 から %2 までの整数でなければなりません"),
                          {decimalText(lastDirection), std::to_string(SpectrumData::maxLastDirection)}});
    data.lastDirection = static_cast<int>(lastDirection);
    const int n = data.lastDirection;
    // "the <what> of direction i", made only for a message.
    const auto ofDirection = [](TextSource what, int i) {
        return [what, i] { return LocalText(LOCAL_TEXT("SpectrumFile", "方向 %1 の%2"), {std::to_string(i), what}); };
    };
    const TextSource distance = LOCAL_TEXT("SpectrumFile", "距離");
    const TextSource filtration = LOCAL_TEXT("SpectrumFile", "濾過");
    const TextSource fluence = LOCAL_TEXT("SpectrumFile", "フルエンス");

    // The filtration profile as joken.dat carries it: it starts on the central ray and goes
    // outward, each distance beyond the one before (the engine interpolates between them), and
    // every value fits its record's columns.
    reader.skipText(LOCAL_TEXT("SpectrumFile", "距離の行の見出し"));
    // One value for each of directions 0..N, i.e. N+1 items.
    for (int i = 0; i <= n; ++i) {
        const double d = data.directionDistance[i] = reader.number(ofDirection(distance, i), &at);
        if (i == 0 && d != 0)
            reader.fail(*at, {LOCAL_TEXT("SpectrumFile", "方向 0 の距離が %1 cm です。フィルタの形は中心（距離 0）から始まらなければなりません"),
                              {decimalText(d)}});
        // The distances must increase strictly: 0, 1, 1 is refused at direction 2.
        if (i > 0 && !(d > data.directionDistance[i - 1]))
            reader.fail(*at, {LOCAL_TEXT("SpectrumFile", "%1 %2 cm が、前の方向の距離 %3 cm より大きくありません。"
                                            "距離は外へ向かって増えなければなりません"),
                              {ofDirection(distance, i)(), decimalText(d), decimalText(data.directionDistance[i - 1])}});
        if (d > lim::maxFilterDistance)
            reader.fail(*at, {LOCAL_TEXT("SpectrumFile", "%1 %2 cm が上限 %3 cm を超えています"),
                              {ofDirection(distance, i)(), decimalText(d), decimalText(lim::maxFilterDistance)}});
    }
    reader.skipText(LOCAL_TEXT("SpectrumFile", "2 行目の見出し"));
    // These values are checked as numbers, so a malformed item still stops the read, but they are
    // then discarded.
    for (int i = 0; i <= n; ++i)
        reader.number(ofDirection(LOCAL_TEXT("SpectrumFile", "2 行目の値"), i));
    reader.skipText(LOCAL_TEXT("SpectrumFile", "濾過の行の見出し"));
    // The limit is given in cm and the path lengths are in mm, hence the factor 10.
    const double maxFiltrationMm = 10 * lim::maxFilterThicknessCm;
    for (int i = 0; i <= n; ++i) {
        const double f = data.filterPathLength[i] = reader.number(ofDirection(filtration, i), &at);
        // Both ends are allowed: 0 and the limit itself pass.
        if (!(f >= 0 && f <= maxFiltrationMm))
            reader.fail(*at, {LOCAL_TEXT("SpectrumFile", "%1 %2 mm Al が 0 から %3 mm の範囲にありません"),
                              {ofDirection(filtration, i)(), decimalText(f), decimalText(maxFiltrationMm)}});
    }
    // The line of the first energy item; the sum message reports the range from there to the last
    // fluence read.
    int firstFluenceLine = 0;
    for (int e = 1; e <= SpectrumData::binCount; ++e) {
        // "the <what> of energy bin e", made only for a message.
        const auto ofBin = [e](auto what) {
            return [e, what] { return LocalText(LOCAL_TEXT("SpectrumFile", "エネルギー区分 %1 の%2"), {std::to_string(e), what()}); };
        };
        // The energy is checked as a number and then discarded; the bin number alone gives the
        // energy.
        reader.number(ofBin([] { return LocalText(LOCAL_TEXT("SpectrumFile", "エネルギー")); }), &at);
        if (e == 1)
            firstFluenceLine = at->line;
        for (int i = 0; i <= n; ++i) {
            // Each direction's array is indexed by e from 1, so element 0 stays zero.
            const double f = data.directionFluence[i][e] = reader.number(ofBin(ofDirection(fluence, i)), &at);
            if (f < 0)
                reader.fail(*at, {LOCAL_TEXT("SpectrumFile", "%1が負です（%2）"), {ofBin(ofDirection(fluence, i))(), decimalText(f)}});
        }
    }

    // Only direction 0 is summed. fluenceMax stays 0 when every one of its fluences is 0.
    double sum = 0;
    data.fluenceMax = 0;
    for (int e = 1; e <= SpectrumData::binCount; ++e) {
        sum += data.directionFluence[0][e];
        if (data.directionFluence[0][e] > data.fluenceMax)
            data.fluenceMax = data.directionFluence[0][e];
    }
    // Negative fluences were refused earlier, so a sum that is not positive means every bin is
    // zero. Finite values can still add up to infinity, e.g. two values near 1e308. `at` points at
    // the last fluence item read.
    if (!(sum > 0) || !std::isfinite(sum))
        throw SpectrumFileError(
            {LOCAL_TEXT("SpectrumFile", "%1 の %2 行目から %3 行目: 方向 0 のフルエンスの合計が%4。スペクトルを正規化できません"),
             {path, std::to_string(firstFluenceLine), std::to_string(at->line),
              sum > 0 ? LocalText(LOCAL_TEXT("SpectrumFile", "大きすぎます"))
                      : LocalText(LOCAL_TEXT("SpectrumFile", "正ではありません（すべての区分で 0）"))}});
    return data;
}
