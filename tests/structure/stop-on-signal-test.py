#!/usr/bin/env python3
"""The test command stops when asked: SIGINT, SIGTERM and SIGHUP, sent to the script or to its
process group, end it within 10 s with status 130, 143 or 129, with every process its steps
started gone (one of which ignores SIGTERM) and no later step started.

Two scripts are driven, each with a stand-in for ctest that starts children and records their
ids: scripts/busy-step.sh with two loops, and a small test command built of the steps of
scripts/test.sh (scripts/test-steps.sh): a step in the background (one of whose children leaves
its process group), the busy step, then a step that must never run."""

import os
import pathlib
import signal
import subprocess
import sys
import tempfile
import textwrap
import time

ROOT = pathlib.Path(__file__).resolve().parents[2]
SIGNALS = {signal.SIGINT: 130, signal.SIGTERM: 143, signal.SIGHUP: 129}
LIMIT_SECONDS = 10

# Starts a child that sleeps, one that ignores SIGTERM, with "leave" one more that sleeps in a
# session of its own (out of the step's group, as the play-through starts the client), and records
# them, itself and its group.
STAND_IN = textwrap.dedent("""\
    #!/usr/bin/env bash
    record=$1
    sleep 300 &
    echo "$!" >>"$record"
    bash -c 'trap "" TERM; while :; do sleep 0.2; done' &
    echo "$!" >>"$record"
    if [[ ${2:-} == leave ]]; then
      setsid sleep 300 &
      echo "$!" >>"$record"
    fi
    echo "$$" >>"$record"
    echo "ready" >>"$record.ready"
    wait
    """)

# The steps of scripts/test.sh around the busy step; the last step must not start.
TEST_COMMAND = textwrap.dedent("""\
    #!/usr/bin/env bash
    set -euo pipefail
    cd "{root}"
    source scripts/test-steps.sh
    start_background "play-through" "{stand_in}" "{work}/background" leave
    step "busy" scripts/busy-step.sh 2 "{stand_in}" "{work}/busy"
    step "later" touch "{work}/later-step-ran"
    finish_background "play-through"
    """)


def live_processes(mark):
    """The processes but zombies whose environment holds `mark`: all that a run started, whatever
    group or session they took, and the orphans (the busy loops) too."""
    found = set()
    for entry in pathlib.Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            stat = (entry / "stat").read_text()
            environment = (entry / "environ").read_bytes()
        except OSError:
            continue
        if stat[stat.rindex(")") + 2] != "Z" and mark in environment.split(b"\0"):
            found.add(int(entry.name))
    return found


def recorded(work):
    pids = set()
    for record in work.glob("*"):
        if record.suffix == "" and record.name != "later-step-ran" and record.is_file():
            pids.update(int(line) for line in record.read_text().split())
    return pids


def wait_ready(work, count, process):
    end = time.monotonic() + 30
    while time.monotonic() < end:
        ready = sum(len(f.read_text().split()) for f in work.glob("*.ready"))
        if ready >= count:
            return True
        if process.poll() is not None:
            return False
        time.sleep(0.05)
    return False


def run_case(script, stand_ins, sig, to_group):
    """Starts `script` in a session of its own, signals it once its stand-ins run, and returns
    what went wrong (empty when nothing did)."""
    with tempfile.TemporaryDirectory() as folder:
        work = pathlib.Path(folder)
        command = script(work)
        mark = f"PET_STOP_TEST={work.name}"
        environment = dict(os.environ, PET_STOP_TEST=work.name)
        process = subprocess.Popen(command, start_new_session=True, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, env=environment)
        if not wait_ready(work, stand_ins, process):
            process.kill()
            return [f"the stand-ins did not start (status {process.poll()})"], 0
        time.sleep(0.3)  # the busy loops are up
        group = os.getpgid(process.pid)
        started = live_processes(mark.encode())
        sent = time.monotonic()
        if to_group:
            os.killpg(group, sig)
        else:
            os.kill(process.pid, sig)
        try:
            status = process.wait(timeout=LIMIT_SECONDS + 20)
        except subprocess.TimeoutExpired:
            process.kill()
            status = None
        took = time.monotonic() - sent
        time.sleep(0.2)  # orphans are reaped by the system
        problems = []
        if status != SIGNALS[sig]:
            problems.append(f"status {status}, not {SIGNALS[sig]}")
        if took > LIMIT_SECONDS:
            problems.append(f"took {took:.1f} s")
        alive = live_processes(mark.encode())
        if not recorded(work) <= started:
            problems.append("the recorded processes were not all seen running")
        # The script and the busy loops besides what the stand-ins recorded.
        if len(started) < len(recorded(work)) + 3:
            problems.append(f"only {len(started)} processes were seen running")
        left = sorted(alive)
        if left:
            problems.append(f"processes left: {left}")
            for pid in left:
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
        if (work / "later-step-ran").exists():
            problems.append("a later step ran")
        return problems, took


def busy_step(work):
    return [str(ROOT / "scripts/busy-step.sh"), "2", str(work / "stand-in.sh"), str(work / "busy")]


def test_command(work):
    stand_in = work / "stand-in.sh"
    driver = work / "test-command.sh"
    driver.write_text(TEST_COMMAND.format(root=ROOT, stand_in=stand_in, work=work))
    driver.chmod(0o755)
    return [str(driver)]


def with_stand_in(script):
    def make(work):
        stand_in = work / "stand-in.sh"
        stand_in.write_text(STAND_IN)
        stand_in.chmod(0o755)
        return script(work)
    return make


def main():
    failures = []
    for name, script, stand_ins in (("busy step", busy_step, 1), ("test command", test_command, 2)):
        for sig in SIGNALS:
            for to_group in (False, True):
                case = f"{name}, {sig.name} to the {'group' if to_group else 'script'}"
                problems, took = run_case(with_stand_in(script), stand_ins, sig, to_group)
                print(f"{case}: {'; '.join(problems) or 'ok'} ({took:.1f} s)")
                if problems:
                    failures.append(case)
    if failures:
        print(f"{len(failures)} cases failed", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
