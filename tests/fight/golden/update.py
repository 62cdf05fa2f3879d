#!/usr/bin/env python3
"""Writes the "expected" output of each golden battle from the engine's current output.

A golden battle is a battle file of fight-cli (see src/fight/cli/BATTLE_FILE.md) with the output
that the engine must give under "expected". Run this only after a reviewed change of the engine
or of the tables: every difference it writes is a change of the contract with the server.

    tests/fight/golden/update.py [build/release/bin/fight-cli] [FILE.json ...]
"""
import json
import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[3]
INPUT_KEYS = ("our", "peer", "mode", "seed", "attacker_power", "defender_power")


def compact(value):
    return json.dumps(value, separators=(",", ":"))


def render_side(side, indent):
    """One fighter record per line."""
    rest = {k: v for k, v in side.items() if k != "heros"}
    heros = ",\n".join(indent + " " + compact(hero) for hero in side.get("heros", []))
    tail = "".join(f", {json.dumps(k)}: {compact(v)}" for k, v in rest.items())
    return "{\"heros\": [\n" + heros + "\n" + indent + "]" + tail + "}"


def render(document):
    """Inputs indented, the expected packs one per line so that a diff names the changed pack."""
    lines = ["{"]
    for key in INPUT_KEYS:
        if key not in document:
            continue
        value = document[key]
        if key == "our":
            value = render_side(value, "  ")
        elif key == "peer":
            value = "[\n" + ",\n".join("  " + render_side(wave, "   ") for wave in value) + "\n ]"
        else:
            value = compact(value)
        lines.append(f' "{key}": {value},')
    expected = document["expected"]
    lines.append(' "expected": {')
    for key in ("result", "round", "detail"):
        lines.append(f'  "{key}": {compact(expected[key])},')
    waves = []
    for wave in expected["packs"]:
        waves.append("   [\n" + ",\n".join("    " + compact(pack) for pack in wave) + "\n   ]")
    lines.append('  "packs": [\n' + ",\n".join(waves) + "\n  ]")
    lines.append(" }")
    lines.append("}")
    return "\n".join(lines) + "\n"


def main():
    args = sys.argv[1:]
    cli = ROOT / "build/release/bin/fight-cli"
    if args and not args[0].endswith(".json"):
        cli = pathlib.Path(args.pop(0))
    files = [pathlib.Path(a) for a in args] or sorted(pathlib.Path(__file__).parent.glob("*.json"))
    for path in files:
        document = json.loads(path.read_text())
        run = subprocess.run([str(cli), "run", str(path), "--tables", str(ROOT / "res/data")],
                             capture_output=True, text=True, check=True)
        output = json.loads(run.stdout)
        if output["result"] == -1:
            sys.exit(f"{path}: the battle failed: {output.get('error')}")
        document["expected"] = output
        path.write_text(render(document))
        print(f"{path.name}: result {output['result']}, round {output['round']}, "
              f"{sum(len(w) for w in output['packs'])} packs")


if __name__ == "__main__":
    main()
