#pragma once
// How the results window shows a dose, which the result holds as a fraction of the air kerma
// at the rotation centre without phantom: in percent (the default), or in mGy once the user
// has given that air kerma as measured free in air for the scan.

#include <string>

class DoseUnit {
public:
    // Percent: 100 x the fraction, read-outs "##0.0".
    static DoseUnit percent() { return DoseUnit(100, false); }
    // mGy: the fraction x the free-in-air kerma at the rotation centre, read-outs "##0.00".
    static DoseUnit milligray(double airKermaMilligray) { return DoseUnit(airKermaMilligray, true); }

    bool isMilligray() const { return milligray_; }
    // The shown value of a dose fraction.
    double shown(double doseFraction) const { return scale_ * doseFraction; }
    // The dose fraction of a shown value.
    double fraction(double shownValue) const { return shownValue / scale_; }
    // "%" or "mGy".
    const char* symbol() const { return milligray_ ? "mGy" : "%"; }
    // A read-out of a dose fraction: "12.3" (percent) or "4.56" (mGy).
    std::string text(double doseFraction) const;
    // A read-out with its standard error: "12.3 ±0.4".
    std::string textWithError(double doseFraction, double standardError) const;

    friend bool operator==(const DoseUnit&, const DoseUnit&) = default;

private:
    DoseUnit(double scale, bool milligray) : scale_(scale), milligray_(milligray) {}
    double scale_;
    bool milligray_;
};

// The air kerma a user may give, in mGy: above 0 and at most this (far beyond any scan, and
// small enough that no shown value overflows).
inline constexpr double maxAirKermaMilligray = 1e6;

// The air kerma in a typed text, or 0 when the text is empty or not a usable value (the
// window then shows percent).
double airKermaFromText(const std::string& text);

// A colour-scale label for a shown value: whole numbers without decimals ("100", "90"),
// others with one ("37.5").
std::string scaleLabelText(double shownValue);
