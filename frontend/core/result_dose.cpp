/*
 * Reads a result file into a ResultDose table and a ResultHeader, and forms the total component. A
 * TokenReader walks the file: readHeader takes the title line and six numbers, then readResultFile
 * fills components 1 and 2 cell by cell in the file's order. The total stays zero until formTotals
 * is called. Every failure goes through fail, which puts a detail into the file-level message and
 * throws ResultFileError.
 */
#include "result_dose.h"

#include "number_format.h"
#include "run_limits.h"
#include "token_reader.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

ResultDose::ResultDose()
    : values_(static_cast<double*>(std::calloc(index(3, 0, 0, 0), sizeof(double))))
{
    if (!values_) {
        throw std::bad_alloc();
    }
}

// Releases with free because the table comes from calloc; the default deleter of
// unique_ptr<double[]> would use delete[].
void ResultDose::FreeValues::operator()(double* values) const
{
    std::free(values);
}

// Components 1 and 2 must already hold the read values. Each loop starts at 1, so the index-0
// slots stay zero, and x innermost walks memory in order.
void ResultDose::formTotals()
{
    for (int y = 1; y <= planes; ++y) {
        for (int z = 1; z <= depthCells; ++z) {
            for (int x = 1; x <= lateralCells; ++x) {
                (*this)(0, x, y, z) = (*this)(1, x, y, z) + (*this)(2, x, y, z);
            }
        }
    }
}

namespace {

// %1 takes the file name and %2 the detail passed to fail.
const TextSource resultFailure = LOCAL_TEXT("ResultFile", "結果ファイル %1 を読めません: %2");

[[noreturn]] void fail(const std::string& fileName, LocalText what)
{
    throw ResultFileError({resultFailure, {fileName, std::move(what)}});
}

// Kept in the same order as the fields array in readHeader, so headerNames[i] names the item being
// read.
const TextSource headerNames[6] = {
    LOCAL_TEXT("ResultFile", "焦点-回転中心間距離"), LOCAL_TEXT("ResultFile", "回転方向の線束の大きさ"),
    LOCAL_TEXT("ResultFile", "体軸方向の線束の大きさ"), LOCAL_TEXT("ResultFile", "ファントムサイズ a"),
    LOCAL_TEXT("ResultFile", "ファントムサイズ b"), LOCAL_TEXT("ResultFile", "ヒストリー数"),
};

LocalText atLine(const TokenReader& reader)
{
    return {LOCAL_TEXT("ResultFile", "（%1 行目）"), {std::to_string(reader.line())}};
}

// "component c, y = .., z = .., x = ..": the cell, in the file's order of indices.
LocalText cellText(int component, int y, int z, int x)
{
    return {LOCAL_TEXT("ResultFile", "成分 %1, y = %2, z = %3, x = %4"),
            {std::to_string(component), std::to_string(y), std::to_string(z), std::to_string(x)}};
}

// The title is a whole line, and the six numbers are read as tokens, so they may share a line or
// spread over several.
ResultHeader readHeader(const std::string& fileName, TokenReader& reader)
{
    ResultHeader header;
    if (!reader.readLine(header.title)) {
        fail(fileName, LOCAL_TEXT("ResultFile", "ファイルが空です"));
    }
    double* const fields[6] = {&header.sourceAxisDistance, &header.beamSizeRotation,
                               &header.beamSizeBodyAxis,   &header.phantomA,
                               &header.phantomB,           &header.historyCount};
    // The i < 5 test below checks only the five lengths; the history count is taken as read.
    // Writing the test as !(… <= …) also rejects NaN, because every comparison with NaN is false.
    for (int i = 0; i < 6; ++i) {
        switch (reader.readNumber(*fields[i])) {
        case TokenReader::Outcome::number:
            break;
        case TokenReader::Outcome::endOfFile:
            fail(fileName, {LOCAL_TEXT("ResultFile", "ヘッダーが途中で終わっています（%1 がありません）"), {headerNames[i]}});
        case TokenReader::Outcome::notANumber:
            fail(fileName, {LOCAL_TEXT("ResultFile", "%1 が数値ではありません: \"%2\"%3"),
                            {headerNames[i], reader.token(), atLine(reader)}});
        }
        // The five lengths stand in five-character fields; a larger one is no run's and would
        // take the drawings far beyond their pictures.
        if (i < 5 && !(std::fabs(*fields[i]) <= orvell::limits::maxGeometryValue)) {
            fail(fileName, {LOCAL_TEXT("ResultFile", "%1 が範囲外です（絶対値が %2 cm を超えています）%3"),
                            {headerNames[i], formatNumber(orvell::limits::maxGeometryValue, "0.0"), atLine(reader)}});
        }
    }
    return header;
}

} // namespace

// Opens its own reader and stops after the header; the dose values are never read.
ResultHeader readResultHeader(const std::string& fileName)
{
    TokenReader reader(fileName, resultFailure);
    return readHeader(fileName, reader);
}

ResultFile readResultFile(const std::string& fileName)
{
    // Header and grid share one reader, so the grid's first token is the one right after the sixth
    // header number.
    TokenReader reader(fileName, resultFailure);
    ResultFile result;
    result.header = readHeader(fileName, reader);
    for (int component = 1; component <= 2; ++component) {
        for (int y = 1; y <= ResultDose::planes; ++y) {
            for (int z = 1; z <= ResultDose::depthCells; ++z) {
                for (int x = 1; x <= ResultDose::lateralCells; ++x) {
                    // Writes straight into the table; the loops run component, y, z, x, so their
                    // nesting matches the file's order.
                    double& value = result.dose(component, x, y, z);
                    auto outcome = reader.readNumber(value);
                    // NaN and infinity fail the < test and end in the too-large branch below.
                    if (outcome == TokenReader::Outcome::number
                        && std::fabs(value) < maxResultValue) {
                        continue;
                    }
                    // The cell text is built only on the failing path.
                    const LocalText cell = cellText(component, y, z, x);
                    if (outcome == TokenReader::Outcome::number) {
                        fail(fileName, {LOCAL_TEXT("ResultFile", "線量データが大きすぎます（%1 の値の大きさが 1E+100 以上）%2"),
                                        {cell, atLine(reader)}});
                    }
                    if (outcome == TokenReader::Outcome::endOfFile) {
                        fail(fileName, {LOCAL_TEXT("ResultFile", "線量データが途中で終わっています（%1 以降の値がありません）"),
                                        {cell}});
                    }
                    fail(fileName, {LOCAL_TEXT("ResultFile", "線量データが数値ではありません: \"%1\"（%2）%3"),
                                    {reader.token(), cell, atLine(reader)}});
                }
            }
        }
    }
    return result;
}
