#!/usr/bin/env python3
"""The play-through's tap on the notice's confirm is checked to have landed, and a client that
starts over inside a run fails the step at once: a client log written as scripted, and the
outcome of the step."""
import importlib.util
import io
import os
import tempfile
import unittest
from contextlib import redirect_stdout

loader_spec = importlib.util.spec_from_file_location(
    'playthrough', os.path.join(os.path.dirname(__file__), 'playthrough.py'))
playthrough = importlib.util.module_from_spec(loader_spec)
loader_spec.loader.exec_module(playthrough)

CHECK = '[info] update: checking the version at http://127.0.0.1:1/update/version.manifest\n'
LOGIN = '[info] scene entered: LoginScene\n'


class ScriptedWindow(playthrough.Window):
    """A window whose client writes, for each tap, the next lines of `answers` to its log."""

    class Running:
        def poll(self):
            return None

    def __init__(self, log, answers):
        super().__init__('', None)
        self.log, self.answers, self.taps = log, list(answers), 0
        self.process = self.Running()
        open(log, 'w').close()

    def node(self, layout, node, **placement):
        return (512, 560)

    def tap(self, x, y):
        self.taps += 1
        with open(self.log, 'a', encoding='utf-8') as f:
            f.write(self.answers.pop(0) if self.answers else '')


class NoticeConfirm(unittest.TestCase):
    def play(self, answers):
        with tempfile.TemporaryDirectory() as folder:
            window = ScriptedWindow(os.path.join(folder, 'client.log'), answers)
            saved = playthrough.CLIENT_LOG, playthrough.NOTICE_TAP_WAIT, playthrough.STEP_TIMEOUT
            playthrough.CLIENT_LOG, playthrough.NOTICE_TAP_WAIT, playthrough.STEP_TIMEOUT = window.log, 0.3, 0.5
            said = io.StringIO()
            try:
                with redirect_stdout(said):
                    playthrough.Play(window).confirm_notice()
                return window.taps, said.getvalue(), None
            except playthrough.Failed as failure:
                return window.taps, said.getvalue(), str(failure)
            finally:
                playthrough.CLIENT_LOG, playthrough.NOTICE_TAP_WAIT, playthrough.STEP_TIMEOUT = saved

    def test_a_tap_that_lands_goes_on_to_the_login_screen(self):
        self.assertEqual(self.play([CHECK + LOGIN]), (1, '', None))

    def test_a_lost_tap_is_said_and_made_once_more(self):
        taps, said, failure = self.play(['', CHECK + LOGIN])
        self.assertEqual((taps, failure), (2, None))
        self.assertIn('tapping it again once', said)

    def test_two_lost_taps_fail_naming_the_line_awaited(self):
        taps, _, failure = self.play(['', ''])
        self.assertEqual(taps, 2)
        self.assertIn('tapped twice', failure)
        self.assertIn('update: checking the version at', failure)

    def test_a_refused_check_fails_at_once_with_its_line(self):
        refused = '[warning] update check refused: the update manager has no local manifest\n'
        taps, _, failure = self.play([refused])
        self.assertEqual(taps, 1)
        self.assertIn(refused.strip(), failure)

    def test_a_check_without_a_login_screen_fails_with_the_update_lines(self):
        failed = '[warning] update: version: status 404\n'
        taps, _, failure = self.play([CHECK + failed])
        self.assertEqual(taps, 1)
        self.assertIn('LoginScene', failure)
        self.assertIn(CHECK.strip(), failure)


class StartOver(unittest.TestCase):
    def test_a_start_over_inside_a_run_fails_with_the_lines_before_it(self):
        out_of_step = '[warning] the server found the client out of step (NOT_SYNCHRONOUS): the box\'s OK starts over'
        with tempfile.TemporaryDirectory() as folder:
            window = ScriptedWindow(os.path.join(folder, 'client.log'), [
                '[info] scene entered: BattleScene\n' + out_of_step + '\n',
                '[info] restart: the client starts over from the launch scene\n[info] scene entered: LaunchScene\n'])
            saved = playthrough.CLIENT_LOG
            playthrough.CLIENT_LOG = window.log
            try:
                window.tap(0, 0)
                window._read_log()
                window.tap(0, 0)
                with self.assertRaises(playthrough.Failed) as failure:
                    window._read_log()
            finally:
                playthrough.CLIENT_LOG = saved
            self.assertIn('started over', str(failure.exception))
            self.assertIn(out_of_step, str(failure.exception))


if __name__ == '__main__':
    unittest.main()
