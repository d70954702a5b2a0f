#pragma once
// "Orvell-22 --export RESULT.orv2 [--summary F.csv] [--profiles F.csv [--point X,Y,Z]]
//  [--volume F.mhd|F.nrrd] [--rtdose F.dcm] [--kerma-mgy K]": the results window's exports
// without a window or a display. Any subset of the outputs, at least one. Doses in percent of
// the free-in-air kerma at the rotation centre, or in mGy with --kerma-mgy; the standard
// errors of the run's uncertainty sidecar when it belongs to the result.
//
// Exit status 0 when every file was written; 1 with a message naming the file for anything
// else (a wrong command line, a missing or damaged result, a point outside the phantom, a
// target that cannot be written), and then none of the files is written.

int runExportMode(int argc, char* argv[]);
