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

void ResultDose::FreeValues::operator()(double* values) const
{
    std::free(values);
}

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

std::string resultFailurePrefix(const std::string& fileName)
{
    return "結果ファイル " + fileName + " を読めません: ";
}

[[noreturn]] void fail(const std::string& fileName, const std::string& what)
{
    throw ResultFileError(resultFailurePrefix(fileName) + what);
}

const char* const headerNames[6] = {
    "焦点-回転中心間距離", "回転方向の線束の大きさ", "体軸方向の線束の大きさ",
    "ファントムサイズ a",   "ファントムサイズ b",     "ヒストリー数",
};

std::string atLine(const TokenReader& reader)
{
    return "（" + std::to_string(reader.line()) + " 行目）";
}

ResultHeader readHeader(const std::string& fileName, TokenReader& reader)
{
    ResultHeader header;
    if (!reader.readLine(header.title)) {
        fail(fileName, "ファイルが空です");
    }
    double* const fields[6] = {&header.sourceAxisDistance, &header.beamSizeRotation,
                               &header.beamSizeBodyAxis,   &header.phantomA,
                               &header.phantomB,           &header.historyCount};
    for (int i = 0; i < 6; ++i) {
        switch (reader.readNumber(*fields[i])) {
        case TokenReader::Outcome::number:
            break;
        case TokenReader::Outcome::endOfFile:
            fail(fileName, std::string("ヘッダーが途中で終わっています（") + headerNames[i]
                               + " がありません）");
        case TokenReader::Outcome::notANumber:
            fail(fileName, std::string(headerNames[i]) + " が数値ではありません: \""
                               + reader.token() + "\"" + atLine(reader));
        }
        // The five lengths stand in five-character fields; a larger one is no run's and would
        // take the drawings far beyond their pictures.
        if (i < 5 && !(std::fabs(*fields[i]) <= orvell::limits::maxGeometryValue)) {
            fail(fileName, std::string(headerNames[i]) + " が範囲外です（絶対値が "
                               + formatNumber(orvell::limits::maxGeometryValue, "0.0")
                               + " cm を超えています）" + atLine(reader));
        }
    }
    return header;
}

} // namespace

ResultHeader readResultHeader(const std::string& fileName)
{
    TokenReader reader(fileName, resultFailurePrefix(fileName));
    return readHeader(fileName, reader);
}

ResultFile readResultFile(const std::string& fileName)
{
    TokenReader reader(fileName, resultFailurePrefix(fileName));
    ResultFile result;
    result.header = readHeader(fileName, reader);
    for (int component = 1; component <= 2; ++component) {
        for (int y = 1; y <= ResultDose::planes; ++y) {
            for (int z = 1; z <= ResultDose::depthCells; ++z) {
                for (int x = 1; x <= ResultDose::lateralCells; ++x) {
                    double& value = result.dose(component, x, y, z);
                    auto outcome = reader.readNumber(value);
                    if (outcome == TokenReader::Outcome::number
                        && std::fabs(value) < maxResultValue) {
                        continue;
                    }
                    std::string cell = "成分 " + std::to_string(component) + ", y = "
                                       + std::to_string(y) + ", z = " + std::to_string(z)
                                       + ", x = " + std::to_string(x);
                    if (outcome == TokenReader::Outcome::number) {
                        fail(fileName, "線量データが大きすぎます（" + cell + " の値の大きさが 1E+100 以上）"
                                           + atLine(reader));
                    }
                    if (outcome == TokenReader::Outcome::endOfFile) {
                        fail(fileName, "線量データが途中で終わっています（" + cell
                                           + " 以降の値がありません）");
                    }
                    fail(fileName, "線量データが数値ではありません: \"" + reader.token()
                                       + "\"（" + cell + "）" + atLine(reader));
                }
            }
        }
    }
    return result;
}
