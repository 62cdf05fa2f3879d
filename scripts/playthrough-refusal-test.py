#!/usr/bin/env python3
"""The play-through fails on a reply the client refused: a refusal line planted in a client log."""
import importlib.util
import os
import tempfile
import unittest

loader_spec = importlib.util.spec_from_file_location(
    'playthrough', os.path.join(os.path.dirname(__file__), 'playthrough.py'))
playthrough = importlib.util.module_from_spec(loader_spec)
loader_spec.loader.exec_module(playthrough)

REFUSAL = 'refused reply: pro_hero.SHerosData hero[0].breakup_level = -1 (range 0..1000000)'


class RefusedReplies(unittest.TestCase):
    def test_the_line_is_found_after_the_level_prefix_only(self):
        self.assertEqual(playthrough.refused_reply(f'[info] login\n[warning] {REFUSAL}\n[info] home\n'), REFUSAL)
        self.assertIsNone(playthrough.refused_reply('[info] login\n[warning] a reply was late\n'))
        # Quoted inside another line it is no refusal of its own.
        self.assertIsNone(playthrough.refused_reply(f'[info] the text "{REFUSAL}" was shown\n'))

    def test_reading_a_log_with_a_refusal_fails_the_step(self):
        with tempfile.TemporaryDirectory() as folder:
            log = os.path.join(folder, 'client.log')
            with open(log, 'w', encoding='utf-8') as f:
                f.write(f'[info] screens laid out\n[warning] {REFUSAL}\n')
            window = object.__new__(playthrough.Window)
            window.log_pos, window.log_text, window.full_text = 0, '', ''
            saved = playthrough.CLIENT_LOG
            playthrough.CLIENT_LOG = log
            try:
                with self.assertRaises(playthrough.Failed) as failure:
                    window._read_log()
            finally:
                playthrough.CLIENT_LOG = saved
            self.assertIn(REFUSAL, str(failure.exception))


if __name__ == '__main__':
    unittest.main()
