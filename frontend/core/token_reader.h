#pragma once
// Free-format tokens streamed from a file through one small buffer, as the result file and
// its uncertainty sidecar are read: a token ends at a blank, comma or line end. Numbers are
// converted in place, without a string per token, and the buffer stays in cache instead of
// holding a whole 14 MB file.

#include "result_file_error.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class TokenReader {
public:
    // Every ResultFileError the reader throws is `failure` with the file's name (%1) and what
    // went wrong (%2).
    TokenReader(const std::string& fileName, TextSource failure);

    // Everything up to the next line end (LF or CR LF); false at the end of the file.
    bool readLine(std::string& line);

    enum class Outcome { number, endOfFile, notANumber };
    // The next token as a number: decimal and exponent forms, with or without a digit before
    // the point; "nan" and "inf" are no numbers.
    Outcome readNumber(double& value);

    // The line the reader stands on, counted from 1.
    int line() const { return line_; }
    // The last token that was no number, shortened, for messages.
    std::string token() const;

private:
    [[noreturn]] void fail(LocalText what) const;
    static bool isSeparator(char c)
    {
        return c == ' ' || c == ',' || c == '\n' || c == '\r' || c == '\t';
    }
    static bool parse(const char* first, const char* last, double& value);
    bool refill();

    std::string fileName_;
    TextSource failure_;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
    std::vector<char> buffer_;
    const char* next_;
    const char* end_;
    std::string token_;
    int line_ = 1;
};
