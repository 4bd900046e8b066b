// SPDX-FileCopyrightText: 2026 Kopirex developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "correction/CorrectionTables.h"
#include "correction/Cutting.h"
#include "correction/WordAlignment.h"

namespace kx {

struct AlignedCuttingResult
{
    int firstBodyLine = 1; // B, as the line-preserving cutting finds it
    int workWords = 0; // words of the work's body lines
    int pairedWords = 0; // of them, those that copy an etalon word
    bool copiesEtalon = true; // at least a third of the words pair (isCopyOfEtalon)
};

// The body of a continuous etalon: the text once, where it holds the body twice.
std::string_view etalonBodyOnce(std::string_view continuousEtalon);

// Cuts the continuous etalon along the work's lines without following them line by line:
// the work's words are aligned with the etalon's words (alignWords), and each work line gets
// the etalon text of the words it copies. Where the cutting's own tests place a line near
// those words, the line is cut as the cutting cuts it (placeWorkLine), so that both ways
// agree where both work, and the cutting's conventions hold elsewhere: header lines get
// placeholders, an empty work line gets an empty etalon line (using up a "¶"), etalon text
// skipped at or within a line (20 characters or more) becomes an etalon line of its own
// before the line, a shorter gap at a line end stays with the line before it, a line that
// copies nothing (typed twice, or typed in addition) gets no etalon line, and up to two
// lines the tests cannot place before a line they place get none either. When the work
// does not copy the etalon, the etalon table is left empty.
AlignedCuttingResult cutEtalonAligned(CorrectionTables &tables,
                                      const CuttingInput &input,
                                      const AlignmentLimits &limits = {});

} // namespace kx
