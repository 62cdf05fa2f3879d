#!/usr/bin/env python3
"""Makes the client's pictures: every picture name that layouts, tables and code refer to and
that the repository does not hold gets one, drawn by kind from the templates (templates.py,
kinds.py) as SVG and rendered to PNG with librsvg's rsvg-convert.

    art/build_art.py --root <repository> --work <build folder> --out <build folder>/res

The SVG sources go to <work>/svg/<name>.svg (open and change them there, or change a template);
the pictures go to <out>/<name>, the build tree's res/, which the client searches after the
repository's res/ (and which an install merges into the package's). A picture is rendered again
only when its SVG changed. A picture the repository holds in res/ is never drawn: the list of
pictures this script made is kept in <out>/.generated-art, and only those are rewritten.
The battle figures (figures.py) and the generated armatures (effects.py, screen_effects.py) are written first,
so their display pictures are counted too.
"""
import argparse
import concurrent.futures
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import app_icon  # noqa: E402
import effects  # noqa: E402
import figures  # noqa: E402
import kinds  # noqa: E402
import names  # noqa: E402
import screen_effects  # noqa: E402

MANIFEST = ".generated-art"


def read_manifest(res):
    try:
        with open(os.path.join(res, MANIFEST), encoding="utf-8") as f:
            return {line.strip() for line in f if line.strip()}
    except FileNotFoundError:
        return set()


def write_svg(svg_path, text):
    """Writes `text` to `svg_path` unless it holds it already; true when it changed."""
    os.makedirs(os.path.dirname(svg_path), exist_ok=True)
    old = None
    if os.path.exists(svg_path):
        with open(svg_path, encoding="utf-8") as f:
            old = f.read()
    if old != text:
        with open(svg_path, "w", encoding="utf-8") as f:
            f.write(text)
    return old != text


def render(rsvg, svg_path, png_path, w, h):
    os.makedirs(os.path.dirname(png_path), exist_ok=True)
    temp = png_path + ".part"
    subprocess.run([rsvg, "-w", str(w), "-h", str(h), "-f", "png", "-o", temp, svg_path], check=True)
    os.replace(temp, png_path)


def forget_pictures_drawn_into(source_res):
    """Removes the pictures an earlier build drew into the repository's res/ (listed there in the
    manifest), which would stand in front of the build tree's and pass for the repository's own."""
    earlier = read_manifest(source_res)
    for name in earlier:
        path = os.path.join(source_res, name)
        if os.path.isfile(path):
            os.remove(path)
    if earlier or os.path.exists(os.path.join(source_res, MANIFEST)):
        os.remove(os.path.join(source_res, MANIFEST))


def forget_figures_drawn_into(root, source_res):
    """Removes the figures' pictures an earlier build wrote into the repository's res/ (they were
    listed nowhere): those of this run's figures that git does not track. Without git nothing is
    removed."""
    try:
        tracked = subprocess.run(["git", "-C", root, "ls-files", "-z", "res"], check=True, capture_output=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return
    tracked = {os.path.relpath(name, "res") for name in tracked.decode("utf-8").split("\0") if name}
    for name in figures.WRITTEN - tracked:
        stale = os.path.join(source_res, name)
        if os.path.isfile(stale):
            os.remove(stale)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--out", required=True, help="the folder the pictures go to (a build tree's res/)")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--stamp")
    parser.add_argument("--app-id", required=True, help="the application ID the icons are named after")
    args = parser.parse_args()
    rsvg = shutil.which("rsvg-convert")
    if not rsvg:
        sys.exit("build_art: rsvg-convert not found (Debian package librsvg2-bin; scripts/setup.sh installs it)")

    root = os.path.abspath(args.root)
    source_res = os.path.join(root, "res")
    res = os.path.abspath(args.out)
    forget_pictures_drawn_into(source_res)
    figures.PICTURE_FOLDERS[source_res] = res
    cwd = os.getcwd()
    os.chdir(root)
    try:
        figures.main()
    finally:
        os.chdir(cwd)
    forget_figures_drawn_into(root, source_res)
    effects.write_all(root)
    screen_effects.write_all(root)

    uses, tables = names.census(root)
    made = read_manifest(res)
    jobs = []
    written = set()
    for name in sorted(uses):
        target = os.path.join(res, name)
        if os.path.exists(os.path.join(source_res, name)) or name in figures.WRITTEN:
            continue  # a picture of the repository's own, or a figure's
        text, w, h = kinds.plan(name, uses[name], tables)
        svg_path = os.path.join(args.work, "svg", name + ".svg")
        changed = write_svg(svg_path, text)
        written.add(name)
        if changed or not os.path.exists(target):
            jobs.append((svg_path, target, max(1, int(w)), max(1, int(h))))

    # The application's icon, one SVG rendered at every size.
    icon_svg = os.path.join(args.work, "svg", "icons", args.app_id + ".svg")
    icon_changed = write_svg(icon_svg, app_icon.svg())
    for name, side in app_icon.pictures(args.app_id):
        written.add(name)
        if icon_changed or not os.path.exists(os.path.join(res, name)):
            jobs.append((icon_svg, os.path.join(res, name), side, side))

    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for future in [pool.submit(render, rsvg, *job) for job in jobs]:
            future.result()
    # Pictures made before whose names are gone are removed with them.
    for name in made - written - figures.WRITTEN:
        stale = os.path.join(res, name)
        if os.path.exists(stale):
            os.remove(stale)
    with open(os.path.join(res, MANIFEST), "w", encoding="utf-8") as f:
        f.write("".join(name + "\n" for name in sorted(written)))
    if args.stamp:
        with open(args.stamp, "w", encoding="utf-8") as f:
            f.write("%d pictures, %d rendered\n" % (len(written), len(jobs)))
    print("art: %d pictures, %d rendered" % (len(written), len(jobs)))


if __name__ == "__main__":
    main()
