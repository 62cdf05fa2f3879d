#!/usr/bin/env python3
"""Tests of the dealing of a split test program's cases in test-piece.py."""
import importlib.util
import os
import unittest

loader_spec = importlib.util.spec_from_file_location('test_piece', os.path.join(os.path.dirname(__file__), 'test-piece.py'))
test_piece = importlib.util.module_from_spec(loader_spec)
loader_spec.loader.exec_module(test_piece)


class DealTest(unittest.TestCase):
    def test_pieces_even_out_by_time_and_keep_the_programs_order(self):
        cases = ['Unit.a', 'Unit.b', 'Road.long', 'Road.c', 'Road.d', 'Road.e']
        times = {'Unit.a': 1, 'Unit.b': 1, 'Road.long': 9, 'Road.c': 3, 'Road.d': 3, 'Road.e': 3}
        dealt = test_piece.deal(cases, times, 2)
        self.assertEqual(dealt, [['Unit.a', 'Road.long'], ['Unit.b', 'Road.c', 'Road.d', 'Road.e']])
        self.assertEqual([sum(times[c] for c in piece) for piece in dealt], [10, 10])

    def test_every_case_is_dealt_once_including_those_not_measured(self):
        cases = [f'S.c{i}' for i in range(11)]
        times = {'S.c0': 50, 'S.c1': 10, 'S.gone': 99}
        dealt = test_piece.deal(cases, times, 4)
        self.assertEqual(sorted(c for piece in dealt for c in piece), sorted(cases))
        # The unmeasured count the median of the measured (30), the gone case nothing.
        cost = {**{c: 30 for c in cases}, 'S.c0': 50, 'S.c1': 10}
        self.assertEqual([sum(cost[c] for c in piece) for piece in dealt], [80, 90, 90, 70])

    def test_without_times_the_pieces_get_as_many_cases_each(self):
        dealt = test_piece.deal([f'S.c{i}' for i in range(8)], {}, 4)
        self.assertEqual([len(piece) for piece in dealt], [2, 2, 2, 2])

    def test_an_empty_piece_selects_no_case(self):
        self.assertEqual(test_piece.gtest_filter([]), '--gtest_filter=-*')
        self.assertEqual(test_piece.gtest_filter(['A.b', 'C.d']), '--gtest_filter=A.b:C.d')


if __name__ == '__main__':
    unittest.main()
