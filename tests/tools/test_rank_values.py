#!/usr/bin/env python3
"""The ranking of power data numbers on the shipped Issue 11 default: a number
that decides how long a heal is away ranks above one no level-50 figure uses.

Usage:  test_rank_values.py SOURCE_DIR VELTRANE_CLI"""

import os
import sys
import unittest

SOURCE, CLI = sys.argv[1], sys.argv[2]
sys.path.insert(0, os.path.join(SOURCE, "tools"))
import rank_values  # noqa: E402


class RankValuesTest(unittest.TestCase):
    def test_a_number_that_matters_ranks_above_one_that_does_not(self):
        comparison = os.path.join(SOURCE, "data", "I11 Default.cohset")
        rows = rank_values.rank(CLI, [comparison], sections=r"^(Dull Pain \(Tanker\)|Tanker Health)$")
        order = [(section, keys[0]) for _, _, section, _, keys, _ in rows]
        score = {(section, keys[0]): change for change, _, section, _, keys, _ in rows}
        self.assertLess(order.index(("Dull Pain (Tanker)", "Recharge")), order.index(("Tanker Health", "1")))
        self.assertGreater(score[("Dull Pain (Tanker)", "Recharge")], 0.05)
        # The defaults are level 50: a level-1 hit point figure moves nothing.
        self.assertEqual(score[("Tanker Health", "1")], 0)
        # Hit points scale every entry's sustainable damage in proportion.
        self.assertAlmostEqual(score[("Tanker Health", "50")], 0.1, places=6)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
