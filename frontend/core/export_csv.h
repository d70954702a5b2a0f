#pragma once
// The CSV exports (UTF-8, one header line, "," between fields, "." as decimal point, lines
// ending in CR LF): the dose summary and the three profiles, in the shown unit ("%": percent
// of the free-in-air kerma at the rotation centre, the result's own normalisation; or "mGy"
// once that kerma is given). Standard-error columns come only with a run's sidecar.
//
// Summary: figure,unit,primary,scattered,total[,primary_sigma,scattered_sigma,total_sigma],
//          x_mm,y_mm,z_mm
//   figures centre, periphery_top, periphery_side, periphery_mean, weighted, phantom_mean,
//   maximum_primary, maximum_scattered, maximum_total; a figure beyond the grid has empty
//   values; x, y, z are the volume's centre or the maximum cell's centre (|x|, |y|, |z|).
// Profiles: profile,x_mm,y_mm,z_mm,phantom_fraction,unit,primary,scattered,total
//          [,primary_sigma,scattered_sigma,total_sigma]

#include "dose_profiles.h"
#include "dose_summary.h"
#include "dose_unit.h"

#include <string>
#include <vector>

std::string summaryCsv(const DoseSummary& summary, const DoseUnit& unit);

std::string profilesCsv(const std::vector<ProfileRow>& rows, const DoseUnit& unit);
