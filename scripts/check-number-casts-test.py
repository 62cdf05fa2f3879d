#!/usr/bin/env python3
"""Tests of check-number-casts.py on small trees written for each case."""
import importlib.util
import os
import tempfile
import unittest

loader_spec = importlib.util.spec_from_file_location('check_number_casts',
                                                     os.path.join(os.path.dirname(__file__), 'check-number-casts.py'))
check_number_casts = importlib.util.module_from_spec(loader_spec)
loader_spec.loader.exec_module(check_number_casts)

# A tree that reads every number through a checked reading, converts other numbers freely, and
# whose readers convert the raw readings themselves.
CLEAN = {
    'src/app/records/DataCenter/Table.h':
        'int whole(std::string_view c) const { return static_cast<int>((*this)[c].whole(INT_MIN, INT_MAX).value_or(0)); }\n',
    'src/app/records/DataCenter/ConstInteger.cpp': 'return static_cast<int>(config.constNumber(key));\n',
    'src/app/records/Tollgate/Stage.cpp': (
        'const int level = row.whole("level");\n'
        'const int capped = row.whole("level", 0, 1000);\n'
        'const auto kind = static_cast<Define::Chip_Type>(chip.whole("chip_type"));\n'
        'const float wait = constFloat(config, "heiping").value_or(0.0f);\n'
        'const std::int64_t id = row.integer("item_id");\n'
        'const double money = row.num("money");\n'
        'const bool over = config.constNumber("player_max_vigor") < gain;\n'
        'const float width = static_cast<float>(size.width) * 0.5f;\n'),
    'src/app/screens/Activity/SevenDay.cpp':
        'missions.push_back({static_cast<long long>(record.num())});  // a message field, no column\n',
    'src/app/screens/kit/Notes.cpp': (
        '// static_cast<int>(row.integer("level")) was the old way\n'
        '/* and (float)row.num("x") before it */\n'
        'const std::string text = "static_cast<int>(row.integer(";\n'),
    'tools/devserver/Rules.cpp': 'const int cap = static_cast<int>(row.integer("cap"));\n',
    'src/app/records/DataCenter/CMakeLists.txt': '# static_cast<int>(row.integer("level"))\n',
}

# Each case adds or replaces files of the clean tree and says whether the check must fail.
CASES = [
    ('an int of a row\'s integer', {'src/app/records/Tollgate/Stage.cpp': 'int a = static_cast<int>(row.integer("level"));\n'}, True),
    ('a cast over two lines', {
        'src/app/records/Call/Chest.cpp': 'cap_ = static_cast<int>(config->GetDoubleArray("st_vip", 1, vip)\n'
                                          '                            .integer("function_value"));\n'}, True),
    ('a float of a constant', {'src/app/screens/Battle/Scene.cpp': 'float w = static_cast<float>(config.constNumber("shanghai_jiange"));\n'}, True),
    ('a float of a row\'s number through a pointer', {'src/app/screens/Battle/Scene.cpp': 'float a = static_cast<float>(row->num("angle"));\n'}, True),
    ('a long long of an integer', {'src/app/screens/PayUI/Pay.cpp': 'fill({static_cast<long long>(row.integer("special"))});\n'}, True),
    ('an enum of an integer', {'src/app/controllers/BagCtrl.cpp': 'switch (static_cast<Define::ITEM_PROP_type>(prop.integer("item_type"))) {\n'}, True),
    ('a value\'s integer', {'src/app/records/Home/Home.cpp': 'int n = static_cast<int>(row["n"].integer());\n'}, True),
    ('a sum with a reading', {'src/app/records/hero/Growth.cpp': 'return static_cast<int>(learn.integer("a") + level * 2);\n'}, True),
    ('a reading handed to a call whose result is cast', {
        'src/app/screens/Master/Master.cpp': 'return static_cast<int>(bag.itemNum(chip.integer("config_id"), kind));\n'}, True),
    ('a C-style cast', {'src/app/screens/Bag/Bag.cpp': 'int n = (int)row.integer("n");\n'}, True),
    ('a C-style cast of a constant', {'src/app/screens/Bag/Bag.cpp': 'float n = (float) config->constNumber("x");\n'}, True),
    ('a functional cast', {'src/app/screens/Bag/Bag.cpp': 'auto n = std::int32_t(row.integer("n"));\n'}, True),
    ('a rounding of a constant', {'src/app/records/Strengthen/Treasure.cpp': 'auto level = std::llround(config.constNumber("zisebaoju"));\n'}, True),
    ('a file of another suffix', {'src/app/records/Tollgate/Stage.ipp': 'int a = static_cast<int>(row.integer("level"));\n'}, True),
    ('a C-style cast of another number next to a reading', {'src/app/screens/Bag/Bag.cpp': 'f((int)size, row.integer("n"));\n'}, False),
    ('a cast of a checked reading', {'src/app/screens/Bag/Bag.cpp': 'float n = static_cast<float>(row.whole("n") + 1);\n'}, False),
    ('a declaration that looks like a functional cast', {'src/app/screens/Bag/Bag.cpp': 'std::function<int(int)> f;\n'}, False),
]


def write_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, 'w') as out:
            out.write(text)


class NumberCastCheckTest(unittest.TestCase):
    def faults(self, files):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, files)
            return check_number_casts.check(root)

    def test_clean_tree_passes(self):
        self.assertEqual(self.faults(CLEAN), [])

    def test_each_case(self):
        for name, change, fails in CASES:
            with self.subTest(name):
                faults = self.faults({**CLEAN, **change})
                if fails:
                    self.assertEqual(len(faults), 1, faults)
                    self.assertTrue(faults[0].startswith('bare cast: ' + next(iter(change))), faults)
                else:
                    self.assertEqual(faults, [])

    def test_fault_gives_the_file_line_and_cast(self):
        faults = self.faults({**CLEAN, 'src/app/records/Tollgate/Stage.cpp': '#include "x.h"\n\n  int a = static_cast<int>(row.integer("level"));\n'})
        self.assertEqual(faults, ['bare cast: src/app/records/Tollgate/Stage.cpp:3: static_cast<int>(row.integer("level")); '
                                  '(read it through whole, floating, constInteger or constFloat)'])

    def test_exit_status(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, CLEAN)
            self.assertEqual(check_number_casts.main(['check', root]), 0)
            write_tree(root, {'src/app/screens/Bag/Bag.cpp': 'int n = static_cast<int>(row.integer("n"));\n'})
            self.assertEqual(check_number_casts.main(['check', root]), 1)


if __name__ == '__main__':
    unittest.main()
