#pragma once
// The core's texts in the windows' language: each template translated by its context and
// source through the installed translation (the source itself when there is none).

#include "local_text.h"

#include <QString>

QString translated(const LocalText& text);
