#include "fonts.h"

#include "interface_language.h"

#include <QStringList>

#include <cmath>

namespace {

QFont fontOf(const QStringList& families, double points)
{
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(static_cast<int>(std::lround(points * 96 / 72)));
    return font;
}

// English texts in a Latin face of the same kind: the Japanese faces set Latin letters wide
// and, in the rounded face, in fixed widths. Japanese keeps its faces, Latin letters and all.
QStringList latinFirst(const char* latin, QStringList families)
{
    if (currentInterfaceLanguage() == InterfaceLanguage::english)
        families.prepend(QString::fromLatin1(latin));
    return families;
}

} // namespace

QFont roundedGothicFont(double points)
{
    return fontOf(latinFirst("Liberation Sans", {"HG丸ｺﾞｼｯｸM-PRO", "MotoyaLMaru", "IPAexGothic", "IPAPGothic"}),
                  points);
}

QFont proportionalGothicFont(double points)
{
    return fontOf(latinFirst("Liberation Sans", {"IPAPGothic", "IPAexGothic", "MS PGothic"}), points);
}

QFont monospacedGothicFont(double points)
{
    return fontOf(latinFirst("Liberation Mono", {"IPAGothic", "MS Gothic", "Monospace"}), points);
}

QFont timesFont(double points)
{
    return fontOf({"Times New Roman", "Liberation Serif", "Serif"}, points);
}
