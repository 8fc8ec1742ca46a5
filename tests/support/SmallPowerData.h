// The hit points and to-hit tables of a hand-made comparison, for tests that
// build their few powers by hand: 1000 hit points (2000 at most) for every
// class and level, and a plain accuracy table.
#pragma once

#include "model/Workspace.h"

namespace vt::test {

inline void FillSmallPowerData(Workspace& ws, int c) {
    for (int k = 1; k <= ClassCount; ++k)
        for (int level = 1; level <= MaxPlayerLevel; ++level) {
            ws.HealthTable[c][k][level] = 1000;
            ws.MaxHealthTable[c][k][level] = 2000;
        }
    ws.AccuracyTable[c] = {{{0.5, 0.55, 0.6, 0.65, 0.7},
                            {0.55, 0.6, 0.65, 0.7, 0.75},
                            {0.6, 0.65, 0.7, 0.75, 0.8},
                            {0.65, 0.7, 0.75, 0.8, 0.85},
                            {0.75, 0.65, 0.56, 0.48, 0.39},
                            {1, 0.9, 0.8, 0.65, 0.48}}};
}

} // namespace vt::test
