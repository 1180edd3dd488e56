"""What the balance tool reads from a history: gaps, the share of time tracks carry trains, the
milestones of one run and the medians of several."""
import unittest

import balance


def moment(t, kind, level=2, price=None, cash=0.0, upgrade=None):
    entry = {"t": t, "kind": kind, "level": level, "price": price, "cash": cash}
    if upgrade:
        entry["upgrade"] = upgrade
    return entry


class Milestones(unittest.TestCase):
    def test_the_longest_gap_counts_the_window_edges(self):
        cases = [
            ([10, 50, 60], 0, 100, 40),  # the stretch after the last one
            ([30, 35], 0, 100, 65),
            ([70], 0, 100, 70),  # the wait for the first one
            ([], 0, 900, 900),
            ([5, 950], 0, 900, 895),  # one after the window does not end the gap
        ]
        for times, start, end, expected in cases:
            with self.subTest(times=times):
                self.assertEqual(balance.longest_gap(times, start, end), expected)

    def test_tracks_carry_trains_while_none_is_bare(self):
        cases = [
            ([], 1.0),
            ([moment(100, "bare", 1), moment(700, "bare", 0), moment(1000, "bare", 2)], 0.5),
            ([moment(650, "bare", 1), moment(900, "bare", 1), moment(950, "bare", 0)], 0.5),
            ([moment(100, "bare", 1)], 0.0),  # bare since before the window
        ]
        for history, expected in cases:
            with self.subTest(history=history):
                self.assertAlmostEqual(balance.carried_share(history, 600, 1200), expected)
        self.assertIsNone(balance.carried_share([], 600, 500), "a run shorter than the settling time")

    def test_one_runs_milestones(self):
        history = [
            moment(4, "WeaponBuildUp", price=0.5), moment(4, "tower"),
            moment(8, "Train", price=0.5), moment(8, "track", 1),
            moment(60, "Train", 3, 25.0), moment(61, "merge", 1),
            moment(200, "Track", price=25.0), moment(200, "track", 2),
            moment(300, "merge", 2), moment(1000, "Fence", price=25.0), moment(1000, "fence"),
            moment(1000, "maxed", 2, upgrade="Fence"),
        ]
        rows = dict(balance.milestones(history, 3600))
        self.assertEqual(rows["first purchase"], 4)
        self.assertEqual(rows["purchases in the first 15 min"], 4)
        self.assertEqual(rows["longest gap in the first 15 min"], 900 - 200)
        self.assertEqual(rows["longest gap until all is bought"], 3600 - 1000, "only one upgrade maxed")
        self.assertEqual(rows["purchases in all"], 5)
        self.assertEqual((rows["first Medium"], rows["first Large"], rows["first SuperLarge"]), (61, 300, None))
        self.assertEqual((rows["track 1"], rows["track 2"], rows["tower model 2"], rows["fence 2"]), (8, 200, 4, 1000))
        self.assertEqual((rows["Fence maxed"], rows["Train maxed"]), (1000, None))

    def test_the_median_counts_a_milestone_not_reached_as_the_latest(self):
        runs = [[("first Large", 100)], [("first Large", None)], [("first Large", 200)]]
        self.assertIn("| first Large | 0:01:40 | — | 0:03:20 | 0:03:20 |", balance.table(runs, [1, 2, 3], 3600))
        runs = [[("first Large", None)], [("first Large", None)], [("first Large", 5)]]
        self.assertIn("| first Large | — | — | 0:00:05 | — |", balance.table(runs, [1, 2, 3], 3600))


if __name__ == "__main__":
    unittest.main()
