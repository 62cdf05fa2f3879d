#!/usr/bin/env python3
"""The programs' command lines, as a person types them: help and version on the standard output
with status 0, a bad option named with status 2, a missing file or folder named with the reason,
the local server's default files found wherever it is started and a taken HTTP port refused; and
the version agrees with the packaged manifest and the changelog.

    command_lines.py ROOT PETCLIENT DEVSERVER FIGHT_CLI LAYOUT_POINT ENGINE_DEMO
"""
import glob
import json
import os
import re
import signal
import socket
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.request

ROOT, PETCLIENT, DEVSERVER, FIGHT_CLI, LAYOUT_POINT, ENGINE_DEMO = (os.path.abspath(path) for path in sys.argv[1:7])
del sys.argv[1:7]


def project_version():
    with open(os.path.join(ROOT, 'CMakeLists.txt')) as text:
        return re.search(r'project\(\w+ VERSION ([0-9.]+)', text.read()).group(1)


def run(program, *args, cwd=None):
    return subprocess.run([program, *args], capture_output=True, text=True, timeout=60, cwd=cwd,
                          env=dict(os.environ, SDL_VIDEODRIVER='dummy', SDL_AUDIODRIVER='dummy'))


class CommandLineTest(unittest.TestCase):
    def test_cases(self):
        version = project_version()
        cases = [
            # program, arguments, status, pattern of the standard output, of the error output
            (PETCLIENT, ['--help'], 0, r'^usage: petclient .*--resources DIR', r'^$'),
            (PETCLIENT, ['--version'], 0, r'^petclient %s \(native build \d+\)\n$' % re.escape(version), r'^$'),
            (PETCLIENT, ['--bogus'], 2, r'^$', r'^petclient: unknown option --bogus\nusage: petclient'),
            (PETCLIENT, ['--frames'], 2, r'^$', r'^petclient: --frames needs a value'),
            (PETCLIENT, ['--frames', '12x'], 2, r'^$', r'bad number for --frames: 12x'),
            (PETCLIENT, ['--resources', 'no-such-folder'], 1, r'^$',
             r'^petclient: cannot read the resources folder no-such-folder: No such file or directory\n$'),
            (PETCLIENT, ['--resources', 'CMakeLists.txt'], 1, r'^$',
             r'^petclient: cannot read the resources folder CMakeLists.txt: not a folder\n$'),
            (PETCLIENT, ['--settings', 'no-such.json'], 1, r'^$',
             r'^petclient: cannot read the settings file no-such.json: No such file or directory\n$'),
            (DEVSERVER, ['--help'], 0, r'^usage: devserver .*--http-port N', r'^$'),
            (DEVSERVER, ['--version'], 0, r'^devserver %s\n$' % re.escape(version), r'^$'),
            (DEVSERVER, ['--bogus', '1'], 2, r'^$', r'^unknown option --bogus\nusage: devserver'),
            (DEVSERVER, ['--port', '0', '--settings', 'no-such.json'], 1, r'^$',
             r'^cannot read settings no-such.json: No such file or directory\n$'),
            (FIGHT_CLI, ['--help'], 0, r'^usage: fight-cli run FILE.json', r'^$'),
            (FIGHT_CLI, ['--version'], 0, r'^fight-cli %s\n$' % re.escape(version), r'^$'),
            (FIGHT_CLI, ['--bogus'], 2, r'^$', r'^fight-cli: unknown command --bogus\nusage: fight-cli'),
            (FIGHT_CLI, ['run', 'no-such.json'], 1, r'^$', r'^fight-cli: cannot read no-such.json: No such file or directory\n$'),
            (LAYOUT_POINT, ['--help'], 0, r'^usage: layout-point ', r'^$'),
            (LAYOUT_POINT, ['--version'], 0, r'^layout-point %s\n$' % re.escape(version), r'^$'),
            (LAYOUT_POINT, ['--bogus', 'a.json', 'node'], 2, r'^$', r'^layout-point: unknown option --bogus\nusage:'),
            (LAYOUT_POINT, ['--window', '12', 'a.json', 'node'], 2, r'^$', r'^layout-point: bad value for --window: 12\n'),
            (LAYOUT_POINT, ['--resources', 'no-such-folder', 'a.json', 'node'], 1, r'^$',
             r'^layout-point: cannot read the resources folder no-such-folder: '),
            (ENGINE_DEMO, ['--help'], 0, r'^usage: engine-demo ', r'^$'),
            (ENGINE_DEMO, ['--version'], 0, r'^engine-demo %s\n$' % re.escape(version), r'^$'),
            (ENGINE_DEMO, ['--bogus'], 2, r'^$', r'^engine-demo: unknown option --bogus\nusage:'),
            (ENGINE_DEMO, ['--frames', 'x'], 2, r'^$', r'^engine-demo: bad number for --frames: x '),
        ]
        for program, args, status, out, err in cases:
            with self.subTest(' '.join([os.path.basename(program), *args])):
                result = run(program, *args, cwd=ROOT)
                self.assertEqual(result.returncode, status, result.stdout + result.stderr)
                self.assertRegex(result.stdout, re.compile(out, re.S))
                self.assertRegex(result.stderr, re.compile(err, re.S))

    def test_the_default_packaged_files_come_from_the_programs_place(self):
        # Started from a folder that holds nothing of the game, with no folder named.
        golden = os.path.join(ROOT, 'tests', 'fight', 'golden', 'mode5_cap_over_two_waves.json')
        cases = [
            (FIGHT_CLI, ['run', golden], r'^\{"result":'),
            (LAYOUT_POINT, ['--box', 'MainUIView', 'ScrollView_map_1'], r'^0 0 1024 640\n$'),
        ]
        for program, args, out in cases:
            with self.subTest(os.path.basename(program)):
                result = run(program, *args, cwd=tempfile.gettempdir())
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertRegex(result.stdout, out)

    def test_the_scripts_answer_help_before_doing_anything(self):
        scripts = ['scripts/run.sh', 'scripts/test.sh', 'scripts/build.sh', 'scripts/fuzz.sh', 'scripts/playthrough.sh',
                   'scripts/window-check.sh', 'scripts/rewrite-references.sh', 'scripts/bench-smoke.sh',
                   'bench/window/idle-cost.sh']
        for script in scripts:
            with self.subTest(script):
                # From another folder, so that a script that went on would fail or show it.
                result = run(os.path.join(ROOT, script), '--help', cwd=tempfile.gettempdir())
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertRegex(result.stdout, r'\S')
                self.assertNotRegex(result.stdout, r'^#|set -euo')
                self.assertEqual(result.stderr, '')

    def test_the_version_agrees_with_the_manifest_and_the_changelog(self):
        with open(os.path.join(ROOT, 'res', 'project.manifest')) as text:
            manifest = json.load(text)['version']
        with open(os.path.join(ROOT, 'CHANGELOG.md')) as text:
            changelog = re.search(r'^## ([0-9.]+)', text.read(), re.M).group(1)
        self.assertEqual((project_version(), changelog), (manifest, manifest))


class LocalServerTest(unittest.TestCase):
    """The local server started from a folder that is not the checkout."""

    def start(self, *args):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        self.log = open(os.path.join(self.folder.name, 'log'), 'w+')
        self.addCleanup(self.log.close)
        server = subprocess.Popen([DEVSERVER, '--port', '0', *args], cwd=self.folder.name, stdout=self.log,
                                  stderr=subprocess.STDOUT)
        self.addCleanup(server.wait)
        self.addCleanup(server.terminate)
        return server

    def wait_for(self, server, pattern):
        deadline = time.monotonic() + 120  # it reads every table first; a busy machine is slow
        while time.monotonic() < deadline and server.poll() is None:
            self.log.seek(0)
            found = re.search(pattern, self.log.read())
            if found:
                return found
            time.sleep(0.1)
        self.log.seek(0)
        self.fail('no %r from the local server: %s' % (pattern, self.log.read()))

    def test_its_default_files_come_from_its_data_folder(self):
        server = self.start('--http-port', '0')
        port = int(self.wait_for(server, r'bootstrap files on http://127.0.0.1:(\d+)/').group(1))
        with urllib.request.urlopen('http://127.0.0.1:%d/update/project.manifest' % port, timeout=30) as reply:
            served = json.load(reply)
        with open(os.path.join(ROOT, 'res', 'project.manifest')) as text:
            self.assertEqual(served, json.load(text))

    def test_a_taken_http_port_is_refused(self):
        # Taken as another HTTP server of the same library takes it, willing to share.
        taken = socket.socket()
        self.addCleanup(taken.close)
        taken.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEPORT, 1)
        taken.bind(('127.0.0.1', 0))
        taken.listen()
        port = taken.getsockname()[1]
        server = self.start('--http-port', str(port))
        self.assertEqual(server.wait(timeout=120), 1)
        self.log.seek(0)
        self.assertIn('cannot bind HTTP server to 127.0.0.1:%d' % port, self.log.read())


class ClientLogTest(unittest.TestCase):
    """The client's log file, its quiet terminal and its crash file, in a state folder of its own."""

    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.work = folder.name
        self.state = os.path.join(self.work, 'state', 'petclient')
        # No server to reach: the first screen is enough.
        self.settings = os.path.join(self.work, 'settings.json')
        with open(self.settings, 'w') as out:
            json.dump({'info': {'platform': 0, 'server_info': 'http://127.0.0.1:9/server_info.json',
                                'origin_url': 'http://127.0.0.1:9/origin_info.json'},
                       'config': {'developer': True, 'REMOTE_LOG': 0}}, out)
        self.env = dict(os.environ, XDG_STATE_HOME=os.path.join(self.work, 'state'), SDL_VIDEODRIVER='dummy',
                        SDL_AUDIODRIVER='dummy')

    def client(self, *args):
        return [PETCLIENT, '--headless', '--resources', ROOT, '--writable', os.path.join(self.work, 'writable'),
                '--settings', self.settings, *args]

    def test_the_log_file_holds_the_info_lines_and_the_terminal_does_not(self):
        os.makedirs(self.state)
        older = ['petclient-2000010%d-000000-1.log' % day for day in range(1, 7)]
        for name in older:
            open(os.path.join(self.state, name), 'w').close()
        result = subprocess.run(self.client('--frames', '30'), capture_output=True, text=True, timeout=120,
                                env=self.env, cwd=self.work)
        self.assertEqual(result.returncode, 0, result.stderr)
        logs = sorted(os.path.basename(path) for path in glob.glob(os.path.join(self.state, 'petclient-*.log')))
        # The last 5 runs kept, this one among them.
        self.assertEqual(len(logs), 5, logs)
        self.assertEqual(logs[:4], older[2:])
        with open(os.path.join(self.state, logs[4])) as text:
            log = text.read()
        self.assertIn('[info] scene entered: LaunchScene', log)
        self.assertNotIn('[info]', result.stderr)
        self.assertNotIn('ALSA lib', result.stderr)

    def test_a_fatal_signal_leaves_a_crash_file(self):
        if os.environ.get('PET_SANITIZE') == '1':
            self.skipTest("the sanitizer's handler takes the signal")
        log = os.path.join(self.work, 'client.log')
        client = subprocess.Popen(self.client('--log', log), env=self.env, cwd=self.work, stdout=subprocess.PIPE,
                                  stderr=subprocess.PIPE, text=True)
        self.addCleanup(client.kill)
        deadline = time.monotonic() + 120
        while time.monotonic() < deadline and client.poll() is None:
            if os.path.exists(log):
                with open(log) as text:
                    if 'scene entered: LaunchScene' in text.read():
                        break
            time.sleep(0.1)
        client.send_signal(signal.SIGSEGV)
        _, err = client.communicate(timeout=60)
        self.assertEqual(client.returncode, -signal.SIGSEGV)
        crashes = glob.glob(os.path.join(self.state, 'crash-*.txt'))
        self.assertEqual(len(crashes), 1, err)
        self.assertIn('the crash report is in ' + crashes[0], err)
        with open(crashes[0]) as text:
            report = text.read()
        self.assertIn('petclient ended on signal %d' % signal.SIGSEGV, report)
        self.assertIn('backtrace:', report)
        self.assertIn('[info] scene entered: LaunchScene', report)


if __name__ == '__main__':
    unittest.main()
