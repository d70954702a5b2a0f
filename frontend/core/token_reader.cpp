/*
 * Reads a file through one buffer. next_ and end_ mark the unread bytes; readLine and readNumber
 * scan forward from next_ and call refill whenever they reach end_. Both count line ends in line_.
 * Every failure goes through fail, which fills the constructor's failure text with the file name
 * and the problem.
 */
#include "token_reader.h"

#include <charconv>
#include <cstring>

TokenReader::TokenReader(const std::string& fileName, TextSource failure)
    : fileName_(fileName), failure_(failure), file_(std::fopen(fileName.c_str(), "rb"), &std::fclose),
      buffer_(1 << 18)
{
    if (!file_) {
        fail(LOCAL_TEXT("ResultFile", "ファイルを開けません"));
    }
    // The buffer is empty until the first refill.
    next_ = end_ = buffer_.data();
}

void TokenReader::fail(LocalText what) const { throw ResultFileError({failure_, {fileName_, std::move(what)}}); }

bool TokenReader::readLine(std::string& line)
{
    std::size_t length = 0;
    for (;;) {
        // refill moves the unread bytes to the front and resets next_. Because length counts from
        // next_, a line split across two reads is kept whole.
        if (next_ + length == end_ && !refill()) {
            if (length == 0) {
                return false;
            }
            break;
        }
        if (next_[length] == '\n') {
            break;
        }
        ++length;
    }
    std::size_t kept = length;
    // A CR is dropped only when it comes just before the LF or at the very end of the file.
    if (kept != 0 && next_[kept - 1] == '\r') {
        --kept;
    }
    line.assign(next_, kept);
    next_ += length;
    // line_ advances only when an LF was consumed, so a last line without one does not count.
    if (next_ != end_) {
        ++next_; // the LF
        ++line_;
    }
    return true;
}

TokenReader::Outcome TokenReader::readNumber(double& value)
{
    for (;;) {
        while (next_ != end_ && isSeparator(*next_)) {
            line_ += *next_ == '\n';
            ++next_;
        }
        if (next_ != end_) {
            break;
        }
        if (!refill()) {
            return Outcome::endOfFile;
        }
    }
    std::size_t length = 0;
    // The token ends at a separator or at the end of the file; refill keeps a token that is split
    // across reads.
    while ((next_ + length != end_ || refill()) && !isSeparator(next_[length])) {
        ++length;
    }
    const bool ok = parse(next_, next_ + length, value);
    if (!ok) {
        // At most 24 characters are stored; token() shortens them further, to 20 plus "...".
        token_.assign(next_, length > 24 ? 24 : length);
    }
    next_ += length;
    return ok ? Outcome::number : Outcome::notANumber;
}

std::string TokenReader::token() const
{
    return token_.size() > 20 ? token_.substr(0, 20) + "..." : token_;
}

bool TokenReader::parse(const char* first, const char* last, double& value)
{
    if (first != last && *first == '+') {
        ++first;
    }
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    // The first character after the sign must be a digit or a point, so "nan" and "inf" are
    // refused while "-.5" is accepted.
    if (digits == last || !(*digits == '.' || (*digits >= '0' && *digits <= '9'))) {
        return false;
    }
    auto [stop, error] = std::from_chars(first, last, value);
    return error == std::errc() && stop == last;
}

// Keeps the unread bytes, moved to the front, and appends what the file has next; false when
// nothing more came. The buffer grows only for a run longer than itself.
bool TokenReader::refill()
{
    const std::size_t pending = static_cast<std::size_t>(end_ - next_);
    std::memmove(buffer_.data(), next_, pending);
    if (pending == buffer_.size()) {
        buffer_.resize(2 * buffer_.size());
    }
    const std::size_t got =
        std::fread(buffer_.data() + pending, 1, buffer_.size() - pending, file_.get());
    if (got == 0 && std::ferror(file_.get())) {
        fail(LOCAL_TEXT("ResultFile", "読み込み中にエラーが発生しました"));
    }
    next_ = buffer_.data();
    end_ = next_ + pending + got;
    return got != 0;
}
