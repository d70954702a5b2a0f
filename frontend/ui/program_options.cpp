/*
 * Supplies the two texts that main prints for --version and --help before any application object
 * exists.
 */
#include "program_options.h"

// ORVELL_VERSION is a macro from the build, appended to a std::string, so it must expand to a
// string.
std::string versionText() { return std::string("Orvell-22 (Orvell) ") + ORVELL_VERSION + "\n"; }

std::string helpText()
{
    // The usage lines mirror the three modes that main dispatches. The final paragraph's order
    // (--lang, then ORVELL_LANG, then the remembered choice) is the order of the list that main
    // and render mode pass to chooseInterfaceLanguage, so changing one means changing the other.
    // The range of 1 to 40 given for --plane is the one render mode's parser checks.
    return "Usage: Orvell-22 [--user-directory] [--lang en|ja]\n"
           "  or:  Orvell-22 --render RESULT.orv2 [--plane P] --out FILE.png [--lang en|ja]\n"
           "  or:  Orvell-22 --export RESULT.orv2 [--summary F.csv] [--profiles F.csv [--point X,Y,Z]] "
           "[--volume F.mhd|F.nrrd] [--rtdose F.dcm] [--kerma-mgy K]\n"
           "Desktop front end of Orvell, the Monte Carlo dose calculation for cone-beam CT:\n"
           "prepares a run of the engine orvcalc from a spectrum file and shows the absorbed\n"
           "dose in the soft-tissue phantom as maps, profiles and read-outs.\n"
           "\n"
           "Without options it opens the start window in the working directory.\n"
           "\n"
           "Options:\n"
           "  --user-directory   work in the per-user working directory (~/Orvell unless\n"
           "                     another was chosen in the set-up window), made on first\n"
           "                     start with the sample spectra; the desktop menu starts so\n"
           "  --lang en|ja       the windows' language: English or Japanese (the default)\n"
           "  --render RESULT    draw the results window of RESULT.orv2 into a PNG, without a\n"
           "                     display; --plane P chooses the axial plane (1 to 40)\n"
           "  --export RESULT    write the dose summary, profiles (CSV), 3-D dose (MetaImage or\n"
           "                     NRRD) or DICOM RT Dose of RESULT.orv2, without a display;\n"
           "                     --kerma-mgy K gives the doses in mGy\n"
           "  --help             print this text and exit\n"
           "  --version          print the version and exit\n"
           "\n"
           "Environment:\n"
           "  ORVELL_LANG        en or ja: the windows' language when --lang is not given\n"
           "\n"
           "The language is taken from --lang, then ORVELL_LANG, then the choice remembered\n"
           "from the start window, and is otherwise Japanese.\n";
}
