#!/usr/bin/env python3
"""What the test command prints of each step's processor time: a step that ran in the background
beside a busy one counts its own programs only, not the busy step's, and the busy step counts
its own. Driven through a small test command built of the steps of scripts/test.sh
(scripts/test-steps.sh)."""

import pathlib
import re
import subprocess
import sys
import tempfile
import textwrap

ROOT = pathlib.Path(__file__).resolve().parents[2]

# A background step that sleeps beside a step that uses 3 s of processor time, then a
# second background step started and ended inside the first's time, the way test.sh runs the
# play-through beside the sanitizer steps.
TEST_COMMAND = textwrap.dedent("""\
    #!/usr/bin/env bash
    set -euo pipefail
    cd "{root}"
    source scripts/test-steps.sh
    start_background "quiet" sleep 5
    step "busy" python3 -c 'import time; end = time.process_time() + 3
    while time.process_time() < end: pass'
    start_background "inner" sleep 1
    finish_background "inner"
    finish_background "quiet"
    """)


def main():
    with tempfile.TemporaryDirectory() as work:
        script = pathlib.Path(work) / "steps.sh"
        script.write_text(TEST_COMMAND.format(root=ROOT))
        run = subprocess.run(["bash", str(script)], capture_output=True, text=True, timeout=60)
        if run.returncode != 0:
            print(run.stdout + run.stderr)
            return 1
        cost = {name: int(minutes) * 60 + int(seconds)
                for name, minutes, seconds in re.findall(r"^step (\S+): (\d+) min (\d+) s of processor time",
                                                         run.stdout, re.M)}
        failures = []
        if cost.get("busy", 0) < 2:
            failures.append(f"the busy step counted {cost.get('busy')} s of processor time, not about 3")
        for name in ("quiet", "inner"):
            if cost.get(name, 99) > 1:
                failures.append(f"the sleeping step {name} counted {cost.get(name)} s of processor time")
        if failures:
            print("\n".join(failures) + "\n" + run.stdout)
            return 1
        print(run.stdout, end="")
        return 0


if __name__ == "__main__":
    sys.exit(main())
